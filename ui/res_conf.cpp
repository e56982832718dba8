// resourceConf: the display rows of the id space. The character templates are the game's six
// figures; the other sections carry a row for every id the item tables hold, so no bag cell or
// tooltip is left nameless, and a few further sample rows.
#include "ui/res_conf.h"

#include <map>

#include "ui/conf_rows.h"

namespace qm {

namespace {

template <class Row>
std::map<int, Row> by_id(std::initializer_list<Row> rows) {
  std::map<int, Row> out;
  for (const Row& r : rows) out.emplace(r.id, r);
  return out;
}

struct Range {
  std::int64_t lo, hi;
  ResSection section;
  const char* name;
};

constexpr Range kRanges[] = {
    {12000, 12999, ResSection::fb, "fb"},
    {13000, 13999, ResSection::buliding, "buliding"},
    {20000, 21999, ResSection::npc, "npc"},
    {22000, 23999, ResSection::monster_group, "monster_group"},
    {24000, 25999, ResSection::monster, "monster"},
    {30000, 32999, ResSection::item, "item"},
    {34000, 35999, ResSection::gem, "gem"},
    {36000, 37999, ResSection::destiny, "destiny"},
    {38000, 39999, ResSection::equip, "equip"},
    {40000, 40999, ResSection::fabao, "fabao"},
    {41000, 41999, ResSection::huoban, "huoban"},
    {42000, 44999, ResSection::skilltree, "skilltree"},
    {46000, 46999, ResSection::tech, "tech"},
    {60000, 69999, ResSection::buff, "buff"},
    {80000, 82999, ResSection::fashion, "fashion"},
};

const std::map<int, ResItemRow>& items() {
  static const auto rows = by_id<ResItemRow>({
      {30000, "钱财", "djtb084", "村民们辛苦得来的钱财，被王天师所抢夺。", ""},
      {30001, "贤明草", "djtb162", "据说可以用来作为医治长期寒冰毒的草药。", ""},
      {30002, "回春丹", "djtb010", "服用后可恢复少量体力。", ""},
      {30003, "神秘令牌", "", "来历不明的令牌，上面的花纹已经模糊。", ""},
      {31000, "初级魔晶石", "djtb101", "合成装备所需的魔晶石。", ""},
      {31001, "中级魔晶石", "djtb102", "合成装备所需的魔晶石。", ""},
      {31050, "古塔铜钱", "djtb150", "通天塔商店的货币。", ""},
      {31051, "通天塔钥匙", "djtb151", "开启通天塔宝箱的钥匙。", ""},
      {31052, "玉牌", "djtb152", "竞技场商店的货币。", ""},
      {30730, "洗炼石", "djtb201", "洗炼装备随机属性所需的石头。", ""},
      {30740, "灵气石", "djtb202", "灵气灌注所需的石头。", ""},
      {31100, "幸运符", "djtb110", "强化时放入可提高5%成功率。", ""},
      {31101, "高级幸运符", "djtb111", "强化时放入可提高10%成功率。", ""},
      {31102, "祝福符", "djtb112", "强化时放入可提高5%成功率。", ""},
      {31103, "天赐幸运符", "djtb113", "强化时放入可提高20%成功率。", ""},
      {31200, "洗练石", "djtb200", "洗练装备随机属性所需的石头。", ""},
      {31230, "小体力丹", "djtb230", "使用后恢复20点体力。", ""},
      // The bag's stamina prompts use this id as the large stamina pill.
      {31231, "大体力丹", "djtb231", "使用后恢复50点体力。", ""},
      {31232, "高级幸运符", "djtb232", "强化装备时放入，可大幅提高强化成功率。", "djtb_add01"},
      {31300, "三十级礼包", "djtb310", "达到30级可开启，内含丰厚奖励。", ""},
      {31301, "新手礼包", "djtb311", "达到10级可开启，内含新手奖励。", ""},
      {31302, "灵石袋", "djtb302", "打开可获得1000灵石。", ""},
      {32000, "紫晶矿", "djtb320", "珍贵的紫色矿石，可以卖个好价钱。", ""},
      {32001, "金乌羽", "djtb321", "传说中金乌的羽毛。", ""},
      {32999, "灵石袋", "djtb300", "打开后可获得大量灵石。", " "},
  });
  return rows;
}

const std::map<int, ResFigureRow>& npcs() {
  static const auto rows = by_id<ResFigureRow>({
      {20000, "王天师", "npc001", "npcM001", "", 101, 1.0},
      {20001, "铁匠", "npc002", "npcM002", "iden_smithy", 101, 1.0},
      {21999, "守塔人", "npc999", "npcM999", "iden_tower", 101, 0.9},
  });
  return rows;
}

const std::map<int, ResFigureRow>& monster_groups() {
  static const auto rows = by_id<ResFigureRow>({
      {22000, "山贼团", "mg001", "", "", 201, 1.0},
      {22010, "上古魔神", "mg010", "", "", 201, 1.6},
      {22011, "噬天魔王", "mg011", "", "", 201, 1.6},
      {23999, "妖王亲卫", "mg999", "", "", 201, 1.2},
  });
  return rows;
}

const std::map<int, ResFigureRow>& monsters() {
  static const auto rows = by_id<ResFigureRow>({
      {24000, "山贼", "gw001", "gwM001", "", 201, 1.0},
      {24001, "山贼头目", "gw002", "gwM002", "", 201, 1.2},
      {25990, "上古魔神", "gw990", "gwM990", "", 201, 1.6},
      {25991, "噬天魔王", "gw991", "gwM991", "", 201, 1.6},
      {25999, "妖王", "gw999", "gwM999", "", 201, 1.5},
  });
  return rows;
}

const std::map<int, ResFigureRow>& huobans() {
  static const auto rows = by_id<ResFigureRow>({
      {41000, "小青", "hb001", "hbM001", "", 301, 0.9},
      {41001, "白素", "hb002", "hbM002", "", 301, 0.9},
      {41002, "赤炎", "hb003", "hbM003", "", 301, 1.0},
      {41003, "阿福", "hb004", "hbM004", "", 301, 0.9},
      {41999, "紫霞", "hb999", "hbM999", "", 301, 0.9},
  });
  return rows;
}

const std::map<int, ResFigureRow>& fabaos() {
  static const auto rows = by_id<ResFigureRow>({
      {40000, "白鹤", "zq001", "", "", std::nullopt, std::nullopt},
      {40001, "火麒麟", "zq002", "", "", 5002, 1.2},
      {40999, "应龙", "zq999", "", "", 5002, 1.0},
  });
  return rows;
}

const std::map<int, ResDestinyRow>& destinies() {
  static const auto rows = by_id<ResDestinyRow>({
      {36000, "力量命珠", "mz001", "mzEffect01", 0, 10},
      {37999, "天命珠", "mz999", "mzEffect09", 0, 12},
  });
  return rows;
}

const std::map<int, ResBuffRow>& buffs() {
  static const auto rows = by_id<ResBuffRow>({
      {60000, "攻击提升", "buff001", "物攻提高5%，可叠加。", 5},
      {60001, "护体", "buff002", "受到的伤害降低3%，可叠加。", 3},
      {62850, "魔神之力", "buff850", "全属性+5%", 5},
      {62851, "魔神之力", "buff851", "全属性+10%", 10},
      {62852, "魔神之力", "buff852", "全属性+15%", 15},
      {62853, "魔神之力", "buff853", "全属性+20%", 20},
      {62854, "魔神之力", "buff854", "全属性+25%", 25},
      {62855, "魔神之力", "buff855", "全属性+30%", 30},
      {62856, "魔神之力", "buff856", "全属性+35%", 35},
      {62857, "魔神之力", "buff857", "全属性+40%", 40},
      {62858, "魔神之力", "buff858", "全属性+45%", 45},
      {62859, "魔神之力", "buff859", "全属性+50%", 50},
      {62860, "屠魔之力", "buff860", "全属性+4%", 4},
      {62861, "屠魔之力", "buff861", "全属性+8%", 8},
      {62862, "屠魔之力", "buff862", "全属性+12%", 12},
      {62863, "屠魔之力", "buff863", "全属性+16%", 16},
      {62864, "屠魔之力", "buff864", "全属性+20%", 20},
      {62865, "屠魔之力", "buff865", "全属性+24%", 24},
      {62866, "屠魔之力", "buff866", "全属性+28%", 28},
      {62867, "屠魔之力", "buff867", "全属性+32%", 32},
      {62868, "屠魔之力", "buff868", "全属性+36%", 36},
      {62869, "屠魔之力", "buff869", "全属性+40%", 40},
      {69999, "鼓舞", "buff999", "全场战斗加成，每层提高攻击2%。", 2},
  });
  return rows;
}

const std::map<int, ResNamedRow>& gems() {
  static const auto rows = by_id<ResNamedRow>({
      {34000, "物攻宝石(1级)", "bs001"},
      {34001, "物攻宝石(2级)", "bs002"},
      // Picture numbers continue the first rows' count from 1 at 34000.
      {34002, "物攻宝石(3级)", "bs003"},
      {34003, "物攻宝石(4级)", "bs004"},
      {34004, "物攻宝石(5级)", "bs005"},
      {34010, "法攻宝石(1级)", "bs011"},
      {34011, "法攻宝石(2级)", "bs012"},
      {34012, "法攻宝石(3级)", "bs013"},
      {34013, "法攻宝石(4级)", "bs014"},
      {34014, "法攻宝石(5级)", "bs015"},
      {34020, "生命宝石(1级)", "bs021"},
      {34021, "生命宝石(2级)", "bs022"},
      {34022, "生命宝石(3级)", "bs023"},
      {34023, "生命宝石(4级)", "bs024"},
      {34024, "生命宝石(5级)", "bs025"},
      {34050, "物防宝石(1级)", "bs031"},
      {34051, "物防宝石(2级)", "bs032"},
      {34052, "物防宝石(3级)", "bs033"},
      {34053, "物防宝石(4级)", "bs034"},
      {34054, "物防宝石(5级)", "bs035"},
      {34100, "法攻宝石(1级)", "bs011"},
      {34101, "法攻宝石(2级)", "bs012"},
      {34102, "法攻宝石(3级)", "bs013"},
      {34103, "法攻宝石(4级)", "bs014"},
      {34104, "法攻宝石(5级)", "bs015"},
      {34150, "法防宝石(1级)", "bs041"},
      {34151, "法防宝石(2级)", "bs042"},
      {34152, "法防宝石(3级)", "bs043"},
      {34153, "法防宝石(4级)", "bs044"},
      {34154, "法防宝石(5级)", "bs045"},
      {34200, "生命宝石(1级)", "bs021"},
      {34201, "生命宝石(2级)", "bs022"},
      {34202, "生命宝石(3级)", "bs023"},
      {34203, "生命宝石(4级)", "bs024"},
      {34204, "生命宝石(5级)", "bs025"},
      {34250, "爆击宝石(1级)", "bs051"},
      {34251, "爆击宝石(2级)", "bs052"},
      {34252, "爆击宝石(3级)", "bs053"},
      {34253, "爆击宝石(4级)", "bs054"},
      {34254, "爆击宝石(5级)", "bs055"},
      {34300, "格挡宝石(1级)", "bs061"},
      {34301, "格挡宝石(2级)", "bs062"},
      {34302, "格挡宝石(3级)", "bs063"},
      {34303, "格挡宝石(4级)", "bs064"},
      {34304, "格挡宝石(5级)", "bs065"},
      {34350, "速度宝石(1级)", "bs071"},
      {34351, "速度宝石(2级)", "bs072"},
      {34352, "速度宝石(3级)", "bs073"},
      {34353, "速度宝石(4级)", "bs074"},
      {34354, "速度宝石(5级)", "bs075"},
      {35999, "七彩宝石(10级)", "bs999"},
  });
  return rows;
}

const std::map<int, ResNamedRow>& equips() {
  static const auto rows = by_id<ResNamedRow>({
      {38000, "新手木剑", "zb001"},
      // Picture numbers follow the templates' appearance ids (id - 38000 + 1).
      {38001, "新手布帽", "zb002"},
      {38002, "新手布衣", "zb003"},
      {38003, "新手布鞋", "zb004"},
      {38004, "护身符", "zb005"},
      {38005, "铜戒指", "zb006"},
      {38006, "银戒指", "zb007"},
      {38010, "明王战斧", "zb011"},
      {38011, "剑仙长剑", "zb012"},
      {38012, "天师法杖", "zb013"},
      {38020, "青云冠", "zb021"},
      {38021, "青云袍", "zb022"},
      {38022, "青云履", "zb023"},
      {38023, "青云佩", "zb024"},
      {38024, "青云玉冠", "zb025"},
      {38030, "紫霄剑", "zb031"},
      {38031, "紫霄冠", "zb032"},
      {38053, "玄铁甲", "zb053"},
      {38060, "红莲战甲", "zb061"},
      {39000, "玄武战甲", "zb1001"},
      {39010, "玄武战盔", "zb1011"},
      {39020, "玄武战靴", "zb1021"},
      {39030, "玄武护符", "zb1031"},
      {39040, "破军战斧", "zb1041"},
      {39041, "破军战盔", "zb1042"},
      {39050, "破军战甲", "zb1051"},
      {39060, "破军战靴", "zb1061"},
      {39110, "玄武神盔", "zb1111"},
      {39120, "玄武神靴", "zb1121"},
      {39130, "玄武神符", "zb1131"},
      {39140, "破军神斧", "zb1141"},
      {39150, "破军神甲", "zb1151"},
      {39160, "破军神靴", "zb1161"},
      {39999, "轩辕剑", "zb999"},
  });
  return rows;
}

const std::map<int, ResNamedRow>& bulidings() {
  static const auto rows = by_id<ResNamedRow>({
      {13000, "主殿", "jz001"},
      {13001, "藏经阁", "jz002"},
      {13999, "炼丹炉", "jz999"},
  });
  return rows;
}

const std::map<int, ResNamedRow>& skilltrees() {
  static const auto rows = by_id<ResNamedRow>({
      {42000, "烈焰斩", "jn001"},
      {44999, "天雷诀", "jn999"},
  });
  return rows;
}

const std::map<int, ResNamedRow>& techs() {
  static const auto rows = by_id<ResNamedRow>({
      {46000, "聚灵术", "kj001"},
      {46001, "伙伴攻击", "kj002"},
      {46002, "伙伴物防", "kj003"},
      {46003, "伙伴法攻", "kj004"},
      {46004, "伙伴法防", "kj005"},
      {46005, "伙伴生命", "kj006"},
      {46006, "伙伴速度", "kj007"},
      {46007, "物攻", "kj008"},
      {46008, "物防", "kj009"},
      {46009, "法攻", "kj010"},
      {46010, "法防", "kj011"},
      {46011, "生命", "kj012"},
      {46012, "速度", "kj013"},
      // The own-attribute techs 46007-46012 show the icons of these rows.
      {46100, "物攻", "kj108"},
      {46101, "物防", "kj109"},
      {46102, "法攻", "kj110"},
      {46103, "法防", "kj111"},
      {46104, "生命", "kj112"},
      {46105, "速度", "kj113"},
      {46999, "点金术", "kj999"},
  });
  return rows;
}

const std::map<int, ResNamedRow>& fashions() {
  static const auto rows = by_id<ResNamedRow>({
      {80000, "青衫", "sz001"},
      {82999, "霓裳", "sz999"},
  });
  return rows;
}

const std::map<int, CharTemplateRow>& chars() {
  static const auto rows = by_id<CharTemplateRow>({
      {100000, "明王", "C000T1", "C000T2", "C000M", 10, 1, 0, "MW0", "mw0",
       "血量高，防御厚，肉盾型职业"},
      {100001, "明王", "C001T1", "C001T2", "C001M", 11, 1, 1, "MW1", "mw1",
       "血量高，防御厚，肉盾型职业"},
      {100002, "剑仙", "C002T1", "C002T2", "C002M", 12, 2, 0, "JX0", "jx0",
       "物理攻击高，暴击率高，单体技能伤害高，伤害输出型职业"},
      {100003, "剑仙", "C003T1", "C003T2", "C003M", 13, 2, 1, "JX1", "jx1",
       "物理攻击高，暴击率高，单体技能伤害高，伤害输出型职业"},
      {100004, "天师", "C004T1", "C004T2", "C004M", 14, 3, 0, "TS0", "ts0",
       "法术攻击高，擅长群体攻击，有回复血气技能，平衡型职业"},
      {100005, "天师", "C005T1", "C005T2", "C005M", 15, 3, 1, "TS1", "ts1",
       "法术攻击高，擅长群体攻击，有回复血气技能，平衡型职业"},
  });
  return rows;
}

const std::map<int, ResSkillRow>& skills() {
  static const auto rows = by_id<ResSkillRow>({{1001, 1}, {1002, 2}});
  return rows;
}
const std::map<int, ResIconRow>& pskills() {
  static const auto rows = by_id<ResIconRow>({{2001, "hbjn001"},
                                              {70000, "hbjn000"},
                                              {70030, "hbjn030"},
                                              {70040, "hbjn040"},
                                              {70050, "hbjn050"},
                                              {70060, "hbjn060"}});
  return rows;
}
const std::map<int, ResIconRow>& moneys() {
  static const auto rows = by_id<ResIconRow>({{1, "cz001"}, {2, "cz002"}});
  return rows;
}
const std::map<int, ResIconRow>& mixes() {
  static const auto rows = by_id<ResIconRow>({{1, "sbjy001"}});
  return rows;
}
}  // namespace

std::optional<ResSection> resource_section_of(std::int64_t id) {
  for (const Range& r : kRanges) {
    if (id >= r.lo && id <= r.hi) return r.section;
  }
  return std::nullopt;
}

std::string_view resource_section_name(ResSection s) {
  for (const Range& r : kRanges) {
    if (r.section == s) return r.name;
  }
  return "";
}

const ResItemRow* resourceConf_item(std::int64_t id) {
  return find_conf_row(items(), id);
}
const ResFigureRow* resourceConf_npc(std::int64_t id) {
  return find_conf_row(npcs(), id);
}
const ResFigureRow* resourceConf_monster(std::int64_t id) {
  return find_conf_row(monsters(), id);
}
const ResFigureRow* resourceConf_monster_group(std::int64_t id) {
  return find_conf_row(monster_groups(), id);
}
const ResFigureRow* resourceConf_huoban(std::int64_t id) {
  return find_conf_row(huobans(), id);
}
const ResFigureRow* resourceConf_fabao(std::int64_t id) {
  return find_conf_row(fabaos(), id);
}
const ResDestinyRow* resourceConf_destiny(std::int64_t id) {
  return find_conf_row(destinies(), id);
}
const ResBuffRow* resourceConf_buff(std::int64_t id) {
  return find_conf_row(buffs(), id);
}
const ResNamedRow* resourceConf_gem(std::int64_t id) {
  return find_conf_row(gems(), id);
}
const ResNamedRow* resourceConf_equip(std::int64_t id) {
  return find_conf_row(equips(), id);
}
const ResNamedRow* resourceConf_buliding(std::int64_t id) {
  return find_conf_row(bulidings(), id);
}
const ResNamedRow* resourceConf_skilltree(std::int64_t id) {
  return find_conf_row(skilltrees(), id);
}
const ResNamedRow* resourceConf_tech(std::int64_t id) {
  return find_conf_row(techs(), id);
}
const ResNamedRow* resourceConf_fashion(std::int64_t id) {
  return find_conf_row(fashions(), id);
}
const CharTemplateRow* resourceConf_char(std::int64_t id) {
  return find_conf_row(chars(), id);
}
const ResSkillRow* resourceConf_skill(std::int64_t id) {
  return find_conf_row(skills(), id);
}
const ResIconRow* resourceConf_pskill(std::int64_t id) {
  return find_conf_row(pskills(), id);
}
const ResIconRow* resourceConf_money(std::int64_t id) {
  return find_conf_row(moneys(), id);
}
const ResIconRow* resourceConf_mix(std::int64_t id) {
  return find_conf_row(mixes(), id);
}

std::optional<ResNameIcon> resource_name_icon(std::int64_t id) {
  auto section = resource_section_of(id);
  if (!section) return std::nullopt;
  auto named = [](const auto* row) -> std::optional<ResNameIcon> {
    if (!row) return std::nullopt;
    return ResNameIcon{row->name, row->icon};
  };
  switch (*section) {
    case ResSection::fb:
      return std::nullopt;  // the dungeon table's
    case ResSection::buliding:
      return named(resourceConf_buliding(id));
    case ResSection::npc:
      return named(resourceConf_npc(id));
    case ResSection::monster_group:
      return named(resourceConf_monster_group(id));
    case ResSection::monster:
      return named(resourceConf_monster(id));
    case ResSection::item:
      return named(resourceConf_item(id));
    case ResSection::gem:
      return named(resourceConf_gem(id));
    case ResSection::destiny:
      return named(resourceConf_destiny(id));
    case ResSection::equip:
      return named(resourceConf_equip(id));
    case ResSection::fabao:
      return named(resourceConf_fabao(id));
    case ResSection::huoban:
      return named(resourceConf_huoban(id));
    case ResSection::skilltree:
      return named(resourceConf_skilltree(id));
    case ResSection::tech:
      return named(resourceConf_tech(id));
    case ResSection::buff:
      return named(resourceConf_buff(id));
    case ResSection::fashion:
      return named(resourceConf_fashion(id));
  }
  return std::nullopt;
}

const CharTemplateRow& char_template_or_default(std::int64_t id) {
  const CharTemplateRow* row = resourceConf_char(id);
  return row ? *row : *resourceConf_char(100000);
}

}  // namespace qm
