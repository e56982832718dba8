/*
 * Builds the destiny orb tables in memory once and answers lookups by orb id. Ordinary orbs come
 * from compact quality blocks, expanded into one attribute row and one picture row per name, while
 * the two special orbs are written out by hand. The exchange, divination, slot and text tables are
 * then filled with ids that must match those blocks. Callers share one constant instance, so
 * returned row pointers stay valid.
 */
#include "model/destiny_table.h"

#include <cstdio>

namespace qm {

namespace {

// Nine steps lead through ten levels, so the count must stay one below destiny_maxlv.
constexpr int kExpBase[] = {50, 200, 600, 1200, 2400, 4800, 9600, 19200, 38400};
constexpr const char* kTypeDesc[] = {"物攻+[0]", "物防+[0]", "法攻+[0]", "法防+[0]",
                                     "生命+[0]", "速度+[0]", "暴击+[0]", "命中+[0]"};

// The orbs of one quality block: names in id order, first id, the attribute value at level 1,
// the energy it converts to, its price and the factor of its upgrade energy.
struct Block {
  // An orb's id is first plus its position in names, so inserting or reordering a name changes the
  // ids after it, which the exchange and pools below refer to.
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
  // Type -1 and an empty experience list mark an orb that cannot be upgraded or worn.
  t.destiny[36001] = {36001, "太虚", -1, 6, 500, 1, 5000, {}, 0, {}, 0, 0, 0, "能转化出500点能量"};
  t.resources[36000] = {"厄运", stem(36000), {}, {}, {}};
  t.resources[36001] = {"太虚", stem(36001), list_field({"orb_glow_red.plist", "orb_ring.plist"}),
                        list_field({"0", "0"}), list_field({"0", "-4"})};
  for (const Block& b : blocks()) {
    for (std::size_t i = 0; i < b.names.size(); ++i) {
      int id = b.first + static_cast<int>(i);
      // Types repeat every eight names. In a block of eighteen, 36208 is at i = 8 and gets type
      // 2001 again, and 36217 at i = 17 gets 2002. kTypeDesc uses the same remainder, so text and
      // type agree.
      int type = 2001 + static_cast<int>(i % 8);
      DestinyRow r;
      r.id = id;
      r.destiny_name = b.names[i];
      r.destiny_type = type;
      r.destiny_quality = b.quality;
      r.destiny_energy = b.energy;
      r.destiny_maxlv = 10;
      r.destiny_price = b.price;
      // A quality 4 orb has factor 3, so its steps run from 50 * 3 = 150 to 38400 * 3 = 115200.
      for (int e : kExpBase) r.destiny_exp.push_back(e * b.expFactor);
      r.destiny_attribute_type = 1;
      std::vector<int> values;
      // The value grows linearly and level lv sits at index lv - 1: quality 5 runs from 420 to
      // 4200.
      for (int lv = 1; lv <= 10; ++lv) values.push_back(b.value * lv);
      r.destiny_attribute[type] = values;
      r.replace1 = b.value;
      r.description = kTypeDesc[i % 8];
      t.destiny[id] = r;
      DestinyRes res{b.names[i], stem(id), {}, {}, {}};
      // The picture fields differ in kind by quality: texts for 5, lists for 6, a text with
      // numeric offsets for 4, and missing for 2 and 3. Readers must check kind before using a
      // field.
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
  // Numbering goes on from the energy orb's 1 across both loops: 36400 to 36407 take 2 to 9, and
  // 36300 to 36317 take 10 to 27.
  int num = 2;
  for (int id = 36400; id <= 36407; ++id) t.change[id] = {15000, num++};
  for (int id = 36300; id <= 36317; ++id) t.change[id] = {7500, num++};
  // The divination rows; the pools are the same in all five.
  auto pool = [](int first, int last, int weight) {
    // Writes id,weight pairs joined by semicolons, both ends included: pool(36010, 36011, 1250)
    // gives "36010,1250;36011,1250".
    std::string s;
    for (int id = first; id <= last; ++id) {
      if (!s.empty()) s += ';';
      s += std::to_string(id) + "," + std::to_string(weight);
    }
    return s;
  };
  // One pool per quality, 1 to 6 in order, each with weights adding up to 10000. For quality 4
  // that is 16 * 550 + 2 * 600; for quality 6 it is 7 * 1100 + 2 * 1150, the energy orb included.
  // Adding an orb means sharing the weights out again.
  std::vector<std::string> pools = {
      "36000,10000",
      pool(36010, 36017, 1250),
      pool(36100, 36107, 1250),
      pool(36200, 36215, 550) + ";36216,600;36217,600",
      pool(36300, 36315, 550) + ";36316,600;36317,600",
      pool(36400, 36406, 1100) + ";36407,1150;36001,1150",
  };
  // Each row's six weights also add up to 10000, in the same quality order as the pools.
  const char* quality[] = {"2000,5000,3000,0,0,0", "3000,4500,2500,0,0,0", "0,5500,4000,500,0,0",
                           "0,2950,5000,2000,50,0", "0,0,6000,3700,100,200"};
  const int up[] = {5000, 4000, 3000, 2000, 0};
  // Row 1 costs 4000 with 5000 up and 5000 down. Row 5 costs 8000 with 0 up and 10000 down, so no
  // step leads past the last row.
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

}  // namespace

const DestinyTables& DestinyTables::standard() {
  // Built on the first call; later calls return the same object.
  static const DestinyTables t = build();
  return t;
}

const DestinyRow* DestinyTables::row(std::int64_t id) const {
  auto it = destiny.find(static_cast<int>(id));
  // The range test uses the full 64-bit id, because the cast for the lookup can wrap: 4294967296 +
  // 36000 would otherwise find orb 36000. Ids in range but without a row give nullptr.
  return is_orb_id(id) && it != destiny.end() ? &it->second : nullptr;
}

const DestinyRes* DestinyTables::res(std::int64_t id) const {
  auto it = resources.find(static_cast<int>(id));
  return is_orb_id(id) && it != resources.end() ? &it->second : nullptr;
}

}  // namespace qm
