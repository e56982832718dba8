#include "growth/destiny_data.h"

#include <cstdio>

#include "net/net.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {

constexpr int kExpBase[] = {50, 200, 600, 1200, 2400, 4800, 9600, 19200, 38400};
constexpr const char* kTypeDesc[] = {"物攻+[0]", "物防+[0]", "法攻+[0]", "法防+[0]",
                                     "生命+[0]", "速度+[0]", "暴击+[0]", "命中+[0]"};

// The orbs of one quality block: names in id order, first id, the attribute value at level 1,
// the energy it converts to, its price and the factor of its upgrade energy.
struct Block {
  int quality;
  int first;
  std::vector<const char*> names;
  int value, energy, price, expFactor;
};

const std::vector<Block>& blocks() {
  static const std::vector<Block> b = {
      {2,
       36010,
       {"降龙伏虎", "铜身铁臂", "呼风唤雨", "倒倾五岳", "生生不息", "疾风迅雷", "破军杀将",
        "百步穿杨"},
       85,
       10,
       3600,
       1},
      {3,
       36100,
       {"青龙之魂", "白虎之魄", "朱雀之羽", "玄武之甲", "麒麟之角", "腾蛇之鳞", "勾陈之心",
        "天狗之目"},
       150,
       30,
       7200,
       2},
      {4,
       36200,
       {"天罡星", "地煞星", "紫微星", "太阴星", "太阳星", "贪狼星", "巨门星", "禄存星", "文曲星",
        "廉贞星", "武曲星", "破军星", "天机星", "天梁星", "天同星", "七杀星", "天府星", "天相星"},
       260,
       90,
       14400,
       3},
      {5,
       36300,
       {"天罡神运", "地煞神运", "紫微神运", "太阴神运", "太阳神运", "贪狼神运", "巨门神运",
        "禄存神运", "文曲神运", "廉贞神运", "武曲神运", "破军神运", "天机神运", "天梁神运",
        "天同神运", "七杀神运", "天府神运", "天相神运"},
       420,
       270,
       28800,
       4},
      {6,
       36400,
       {"混元天命", "鸿蒙天命", "太初天命", "太始天命", "太素天命", "太极天命", "无极天命",
        "造化天命"},
       700,
       810,
       57600,
       6},
  };
  return b;
}

ResField text_field(std::string s) {
  ResField f;
  f.kind = ResField::Kind::text;
  f.text = std::move(s);
  return f;
}
ResField number_field(double n) {
  ResField f;
  f.kind = ResField::Kind::number;
  f.number = n;
  return f;
}
ResField list_field(std::vector<std::string> l) {
  ResField f;
  f.kind = ResField::Kind::list;
  f.list = std::move(l);
  return f;
}

std::string stem(int id) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "ys%05d", id);
  return buf;
}

DestinyTables build() {
  DestinyTables t;
  // The two special orbs.
  t.destiny[36000] = {36000, "厄运", -1, 1, 0, 1, 1200, {}, 0, {}, 0, 0, 0, ""};
  t.destiny[36001] = {36001, "太虚", -1, 6, 500, 1, 5000, {}, 0, {}, 0, 0, 0, "能转化出500点能量"};
  t.resources[36000] = {"厄运", stem(36000), {}, {}, {}};
  t.resources[36001] = {"太虚", stem(36001), list_field({"orb_glow_red.plist", "orb_ring.plist"}),
                        list_field({"0", "0"}), list_field({"0", "-4"})};
  for (const Block& b : blocks()) {
    for (std::size_t i = 0; i < b.names.size(); ++i) {
      int id = b.first + static_cast<int>(i);
      int type = 2001 + static_cast<int>(i % 8);
      DestinyRow r;
      r.id = id;
      r.destiny_name = b.names[i];
      r.destiny_type = type;
      r.destiny_quality = b.quality;
      r.destiny_energy = b.energy;
      r.destiny_maxlv = 10;
      r.destiny_price = b.price;
      for (int e : kExpBase) r.destiny_exp.push_back(e * b.expFactor);
      r.destiny_attribute_type = 1;
      std::vector<int> values;
      for (int lv = 1; lv <= 10; ++lv) values.push_back(b.value * lv);
      r.destiny_attribute[type] = values;
      r.replace1 = b.value;
      r.description = kTypeDesc[i % 8];
      t.destiny[id] = r;
      DestinyRes res{b.names[i], stem(id), {}, {}, {}};
      if (b.quality == 5) {
        res.effect = text_field("orb_glow_gold.plist");
        res.x = text_field("0");
        res.y = text_field("2");
      } else if (b.quality == 6) {
        res.effect = list_field({"orb_glow_red.plist", "orb_ring.plist"});
        res.x = list_field({"0", "0"});
        res.y = list_field({"0", "-4"});
      } else if (b.quality == 4) {
        res.effect = text_field("orb_glow_purple.plist");
        res.x = number_field(0);
        res.y = number_field(0);
      }
      t.resources[id] = res;
    }
  }
  // The exchange: the energy orb, then the quality 6 and quality 5 orbs in id order.
  t.change[36001] = {1000, 1};
  int num = 2;
  for (int id = 36400; id <= 36407; ++id) t.change[id] = {15000, num++};
  for (int id = 36300; id <= 36317; ++id) t.change[id] = {7500, num++};
  // The divination rows; the pools are the same in all five.
  auto pool = [](int first, int last, int weight) {
    std::string s;
    for (int id = first; id <= last; ++id) {
      if (!s.empty()) s += ';';
      s += std::to_string(id) + "," + std::to_string(weight);
    }
    return s;
  };
  std::vector<std::string> pools = {
      "36000,10000",
      pool(36010, 36017, 1250),
      pool(36100, 36107, 1250),
      pool(36200, 36215, 550) + ";36216,600;36217,600",
      pool(36300, 36315, 550) + ";36316,600;36317,600",
      pool(36400, 36406, 1100) + ";36407,1150;36001,1150",
  };
  const char* quality[] = {"2000,5000,3000,0,0,0", "3000,4500,2500,0,0,0", "0,5500,4000,500,0,0",
                           "0,2950,5000,2000,50,0", "0,0,6000,3700,100,200"};
  const int up[] = {5000, 4000, 3000, 2000, 0};
  for (int lv = 1; lv <= 5; ++lv) {
    t.divination[lv] = {lv,         std::to_string(lv) + "星", 3000 + 1000 * lv, lv,
                        up[lv - 1], 10000 - up[lv - 1],        quality[lv - 1],  pools};
  }
  t.divinegridopen = {{25, 3}, {40, 1}, {50, 1}, {60, 1}, {70, 1}, {80, 1}};
  t.notice[1] = {"[~]在占卜时居然占到一个千年难遇的[!]，真是酷炫狂霸拽啊", "6"};
  t.notice[2] = {"您被禁言[1]分钟", "5"};
  t.notice[3] = {"大侠什么也没占卜到，返还", ""};
  t.destinyText = {"转为能量", "拾取",         "升级",     "装备",   "卸下", "积分兑换",
                   "一键转能", "一键拾取",     "一键占卜", "总积分", "花费", "积分",
                   "能量",     "升级需要能量", "下一级",   "级"};
  return t;
}

double to_number(const std::string& s) {
  try {
    return std::stod(s);
  } catch (...) {
    return 0;
  }
}

}  // namespace

const DestinyTables& DestinyTables::standard() {
  static const DestinyTables t = build();
  return t;
}

const DestinyRow* DestinyTables::row(std::int64_t id) const {
  auto it = destiny.find(static_cast<int>(id));
  return is_orb_id(id) && it != destiny.end() ? &it->second : nullptr;
}

const DestinyRes* DestinyTables::res(std::int64_t id) const {
  auto it = resources.find(static_cast<int>(id));
  return is_orb_id(id) && it != resources.end() ? &it->second : nullptr;
}

std::string QMGetYS(std::int64_t id, const DestinyTables& t) {
  const DestinyRes* r = t.res(id);
  if (!r) r = t.res(kOrbBadLuck);
  return "res/icon/" + (r ? r->icon : std::string()) + ".png";
}

std::optional<std::vector<OrbEffect>> QMGetYS_effect(std::int64_t id, const DestinyTables& t) {
  const DestinyRes* r = t.res(id);
  if (!r) return std::nullopt;
  using K = ResField::Kind;
  const ResField &e = r->effect, &x = r->x, &y = r->y;
  if (e.kind == K::missing || x.kind == K::missing || y.kind == K::missing) return std::nullopt;
  std::vector<OrbEffect> out;
  if (e.kind == K::list && x.kind == K::list && y.kind == K::list) {
    if (e.list.size() > x.list.size() || e.list.size() > y.list.size()) return std::nullopt;
    for (std::size_t i = 0; i < e.list.size(); ++i) {
      if (e.list[i].empty()) continue;
      out.push_back({"particle_effect/" + e.list[i], to_number(x.list[i]), to_number(y.list[i])});
    }
    return out;
  }
  if (e.kind == K::text && !e.text.empty()) {
    if (x.kind == K::text && y.kind == K::text) {
      out.push_back({"particle_effect/" + e.text, to_number(x.text), to_number(y.text)});
      return out;
    }
    if (x.kind == K::number && y.kind == K::number) {
      out.push_back({"particle_effect/" + e.text, x.number, y.number});
      return out;
    }
  }
  return std::nullopt;
}

std::string FDGetEXP_text(std::int64_t id, std::int64_t level, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  if (!r) return "50";
  if (r->destiny_type == -1 || r->destiny_exp.empty()) return "0";
  if (level >= 1 && level <= static_cast<std::int64_t>(r->destiny_exp.size())) {
    return std::to_string(r->destiny_exp[level - 1]);
  }
  return "50";
}

int QMGetColorById(std::int64_t id, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  return Ui::quality_colour(r ? std::optional<int>(r->destiny_quality) : std::nullopt);
}

std::string destiny_description(std::int64_t id, std::int64_t level, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  if (!r) return "";
  std::string d = r->description;
  std::size_t at = d.find("[0]");
  if (at == std::string::npos) return d;
  int value = r->replace1;
  auto it = r->destiny_attribute.find(r->destiny_type);
  if (it != r->destiny_attribute.end() && level >= 1 &&
      level <= static_cast<std::int64_t>(it->second.size())) {
    value = it->second[level - 1];
  }
  return d.replace(at, 3, std::to_string(value));
}

int destiny_slot_level(int slot, const DestinyTables& t) {
  int sum = 0;
  for (const auto& [level, n] : t.divinegridopen) {
    sum += n;
    if (sum >= slot) return level;
  }
  return 0;
}

void declare_destiny_messages(Net& net) {
  const char* e = "empty";
  net.QMProtInclude(
      "destiny",
      {
          {protDivineOperId,
           {{"charId", -1},
            {"divNoPickIds", e},
            {"divPoints", -1},
            {"divEnergy", -1},
            {"divLv", -1},
            {"result", -1}}},
          {protDivineHandleId,
           {{"charId", -1},
            {"divLotId", e},
            {"divIsWhite", -1},
            {"divLv", -1},
            {"divPoints", -1},
            {"divCoins", -1},
            {"result", -1}}},
          {protDivineEnergyConvertId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"divIds", e},
            {"divEnergy", -1},
            {"result", -1},
            {"message", e}}},
          {protDivineOneKeyHandleId,
           {{"charId", -1},
            {"divIds", e},
            {"divLv", -1},
            {"divPoints", -1},
            {"divCoins", -1},
            {"result", -1}}},
          {protDivinePickId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divIds", e},
            {"result", -1},
            {"message", e}}},
          {protDivineCharLotId,
           {{"charId", -1}, {"useIds", e}, {"unusedIds", e}, {"energy", -1}, {"result", -1}}},
          {protDivineUpgradeId,
           {{"charId", -1},
            {"divSeatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"divLv", -1},
            {"divExp", -1},
            {"divEnergy", -1},
            {"result", -1}}},
          {protDivineEquipId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"useIds", e},
            {"unusedIds", e},
            {"result", -1}}},
          {protDivineOneKeyPickId, {{"charId", -1}, {"divIds", e}, {"result", -1}}},
          {protDivineOneKeyConvertId,
           {{"charId", -1}, {"energy", -1}, {"result", -1}, {"message", e}}},
          {protDivinePointsExchangeId,
           {{"charId", -1}, {"divId", -1}, {"divNum", -1}, {"result", -1}}},
          {protDivineEquipMoveId, {{"bodySeatId", -1}, {"bagSeatId", -1}, {"result", -1}}},
          {C2S_protDivineMoveToId, {{"typeId", -1}, {"firstSeatId", -1}, {"secondSeatId", -1}}},
          {S2C_protDivineMoveToId,
           {{"typeId", -1}, {"firstSeatId", -1}, {"secondSeatId", -1}, {"result", -1}}},
      });
}

std::span<const DestinyCode> destiny_codes() {
  static constexpr DestinyCode kCodes[] = {
      {"Divine_DataError", 1101001, "占卜数据错误"},
      {"Divine_StaticDataError", 1101002, "静态数据错误"},
      {"Divine_GoldNotEnough", 1102003, "您的灵石不多了，留着下次再来吧"},
      {"Divine_OperateInvalid", 1102004, "您当前的操作无效"},
      {"Divine_SpaceIsFull", 1102005, "占卜格子已满，请拾取或卖出后继续占卜"},
      {"Divine_NotExist", 1103006, "命数不存在"},
      {"Divine_VIPLevelNotEnough", 1104007, "您当前VIP等级不够，开通VIP4后才能使用"},
      {"Divine_BagIsFull", 1105008, "命数背包已满"},
      {"Divine_PlayerNotOnline", 1107009, "玩家不在线"},
      {"Divine_UpgradeFail", 1107010, "命数升级失败"},
      {"Divine_EnergyNotEnough", 1107011, "您的能量不足"},
      {"Divine_LevelLimit", 1107012, "等级已经达到上限"},
      {"Divine_EnergyBallNotUpg", 1107013, "能量球不能升级"},
      {"Divine_EnergyBallNotEquip", 1108014, "能量球不能装备"},
      {"Divine_NotEquipSameType", 1108015, "不能装备同类型的命数"},
      {"Divine_UpdateDataError", 1108016, "命数移动失败"},
      {"Divine_BagIsFullNotUnload", 1108017, "命数背包已满，不能卸下"},
      {"Divine_NotEquipMore", 1108018, "不能装备更多的运数"},
      {"Divine_OnKeyPickError", 1109019, "拾取失败"},
      {"Divine_NoneCanPickUp", 1109020, "没有可以拾取的命数"},
      {"Divine_PointsNotEnough", 1111021, "积分不足"},
      {"Divine_SpaceIsLocked", 1114022, "不能移动到未解锁的格子中"},
  };
  return kCodes;
}

std::vector<std::string> parse_board_list(std::string_view text) {
  if (text == " " || text == "empty" || text.empty()) return {};
  return QMUtilStringSplit2(text, ",");
}

namespace {
std::int64_t number_of(const std::string& s) {
  try {
    return std::stoll(s);
  } catch (...) {
    return 0;
  }
}
}  // namespace

int OrbRecord::seat_n() const {
  return static_cast<int>(number_of(seat));
}
std::int64_t OrbRecord::id_n() const {
  return number_of(id);
}
int OrbRecord::lv_n() const {
  return static_cast<int>(number_of(lv));
}

std::vector<OrbRecord> parse_orb_records(std::string_view text) {
  std::vector<OrbRecord> out;
  if (text == " " || text == "empty") return out;
  for (const std::string& piece : QMUtilStringSplit2(text, ";")) {
    if (piece.empty()) continue;
    std::vector<std::string> f = QMUtilStringSplit2(piece, ",");
    f.resize(4);
    out.push_back({f[0], f[1], f[2], f[3]});
  }
  return out;
}

}  // namespace qm
