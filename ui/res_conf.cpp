// resourceConf: the display rows of the id space. The sections of the ranges whose owners hold a
// table (the NPCs, the monsters and their groups, the orbs, the mounts, the partners) are those
// tables' rows, read from the model layer, so a thing is named and drawn alike wherever it shows;
// the dungeons' are the dungeon table's, asked through Ui::neighbours. The character templates
// are the game's six figures; the other sections carry a row for every id the item tables hold,
// so no bag cell or tooltip is left nameless, and a few further sample rows.
#include "ui/res_conf.h"

#include <map>

#include "model/destiny_table.h"
#include "model/garden_seeds.h"
#include "model/monster_table.h"
#include "model/mount_data.h"
#include "model/npc_table.h"
#include "model/partner_data.h"
#include "ui/conf_rows.h"

namespace qm {

namespace {

// Builds a map from a literal list of rows. The key is read from the row's own id, so key and row
// cannot disagree.
template <class Row>
std::map<int, Row> by_id(std::initializer_list<Row> rows) {
  std::map<int, Row> out;
  // emplace leaves an existing key alone: if an id is listed twice, the first row stays and the
  // second is dropped silently.
  for (const Row& r : rows) out.emplace(r.id, r);
  return out;
}

// One block of ids and the section that owns it. Both ends belong to the block, and the ends are
// 64-bit so that an id can be compared before it is narrowed.
struct Range {
  std::int64_t lo, hi;
  ResSection section;
  const char* name;
};

// The blocks do not overlap, so the order of the search does not change its answer. There are gaps
// between them: 33000, 45000 and 47000, for example, belong to no section. Character templates,
// passive skill icons and mixes are left out too, so they are reached through their own lookups.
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

// The hand-written rows hold id, name, icon, description and overlay. The overlay is a second
// picture drawn under the quality frame; an empty string or the single blank of 32999 means none.
// Some rows, such as 30003, have no icon, so a caller must cope with an empty icon name.
const std::map<int, ResItemRow>& item_rows() {
  static const auto rows = by_id<ResItemRow>({
      {30000, "钱财", "djtb084", "村民们辛苦得来的钱财，被王天师所抢夺。", ""},
      {30001, "贤明草", "djtb162", "据说可以用来作为医治长期寒冰毒的草药。", ""},
      {30002, "回春丹", "djtb010", "服用后可恢复少量体力。", ""},
      {30003, "神秘令牌", "", "来历不明的令牌，上面的花纹已经模糊。", ""},
      {31000, "初级魔晶石", "djtb101", "合成装备所需的魔晶石。", ""},
      {31001, "中级魔晶石", "djtb102", "合成装备所需的魔晶石。", ""},
      {31002, "高级魔晶石", "djtb1002", "合成装备所需的魔晶石。", ""},
      {31074, "炼魂石", "djtb174", "坐骑进阶所需的石头。", ""},
      {31071, "低级宝箱钥匙", "djtb171", "开启低级宝箱的钥匙。", ""},
      {31072, "中级宝箱钥匙", "djtb172", "开启中级宝箱的钥匙。", ""},
      {31073, "高级宝箱钥匙", "djtb173", "开启高级宝箱的钥匙。", ""},
      {31211, "灵石匣", "djtb1211", "装满灵石的木匣。", ""},
      {31221, "战魂匣", "djtb1221", "封存着战魂的木匣。", ""},
      {31377, "阅历卷轴", "djtb1377", "记载着前人心得的卷轴。", ""},
      {30500, "炼器石", "djtb500", "炼制法器所需的石头。", ""},
      {30515, "坐骑碎片", "djtb515", "集齐后可换取坐骑的碎片。", ""},
      {30731, "高级洗炼石", "djtb202", "洗炼装备随机属性所需的上品石头。", ""},
      {31008, "小幸运符", "djtb108", "强化时放入可略微提高成功率。", ""},
      {31054, "灵魂祝福石", "djtb154", "蕴含灵魂之力的祝福石。", ""},
      {31050, "古塔铜钱", "djtb150", "通天塔商店的货币。", ""},
      {31051, "通天塔钥匙", "djtb151", "开启通天塔宝箱的钥匙。", ""},
      {31052, "玉牌", "djtb152", "竞技场商店的货币。", ""},
      {30705, "70级魔晶石", "djtb105", "合成70级套装所需的魔晶石。", ""},
      {30706, "魔晶石", "djtb103", "合成套装所需的魔晶石。", ""},
      {30730, "洗炼石", "djtb201", "洗炼装备随机属性所需的石头。", ""},
      {30824, "破军战斧图纸", "djtb824", "合成破军战斧所需的图纸。", ""},
      {30825, "破军战盔图纸", "djtb825", "合成破军战盔所需的图纸。", ""},
      {30826, "破军战甲图纸", "djtb826", "合成破军战甲所需的图纸。", ""},
      {30827, "破军战靴图纸", "djtb827", "合成破军战靴所需的图纸。", ""},
      {30740, "灵气石", "djtb740", "灵气灌注所需的石头。", ""},
      {31100, "幸运符", "djtb110", "强化时放入可提高5%成功率。", ""},
      {31101, "高级幸运符", "djtb111", "强化时放入可提高10%成功率。", ""},
      {31102, "祝福符", "djtb112", "强化时放入可提高5%成功率。", ""},
      {31103, "天赐幸运符", "djtb113", "强化时放入可提高20%成功率。", ""},
      {31200, "洗练石", "djtb200", "洗练装备随机属性所需的石头。", ""},
      {31230, "小体力丹", "djtb230", "使用后恢复20点体力。", ""},
      // The bag's stamina prompts use this id as the large stamina pill.
      {31231, "大体力丹", "djtb231", "使用后恢复50点体力。", ""},
      {31232, "精良幸运符", "djtb232", "强化装备时放入，可大幅提高强化成功率。", "djtb_add01"},
      {31300, "三十级礼包", "djtb310", "达到30级可开启，内含丰厚奖励。", ""},
      {31301, "新手礼包", "djtb311", "达到10级可开启，内含新手奖励。", ""},
      {31302, "灵石袋", "djtb302", "打开可获得1000灵石。", ""},
      // The garden's seeds.
      {31700, "灵石", "djtb1700", "打开可获得灵石。", ""},
      {31800, "一级宝石箱", "djtb180", "打开可获得一颗一级宝石。", ""},
      {31801, "二级宝石箱", "djtb181", "打开可获得一颗二级宝石。", ""},
      {31802, "三级宝石箱", "djtb182", "打开可获得一颗三级宝石。", ""},
      {32000, "紫晶矿", "djtb320", "珍贵的紫色矿石，可以卖个好价钱。", ""},
      {32001, "金乌羽", "djtb321", "传说中金乌的羽毛。", ""},
      {32999, "大灵石袋", "djtb300", "打开后可获得大量灵石。", " "},
  });
  // The map is built on the first call and lives until the program ends, so the reference stays
  // valid.
  return rows;
}

// The item rows and, named as the mount table names them, the mounts' materials: the recipes
// and the bag show those by their resource names too.
const std::map<int, ResItemRow>& items() {
  // The merged map is built once, on first use, so the seed and mount tables are read then and not
  // during program start.
  static const auto rows = [] {
    // Works on a copy, so item_rows() keeps the hand-written rows alone. Because they are in the
    // map first, they win over a seed with the same id.
    std::map<int, ResItemRow> m = item_rows();
    for (const GardenSeed& g : garden_seeds())
      m.emplace(static_cast<int>(g.id),
                ResItemRow{static_cast<int>(g.id), g.name, g.icon, g.desc, ""});
    // Walks the whole item block, since mount_material is asked one id at a time. The bounds
    // repeat those of the item range and have to change with it.
    for (int id = 30000; id <= 32999; ++id) {
      const MountMaterialRow* mat = mount_material(id);
      // An id that is no mount material, or that already has a row, is skipped. A hand-written row
      // or a seed thus keeps its own name and description.
      if (!mat || m.count(id)) continue;
      // The icon number is the id's offset in the block: 31500 would give djtb1500. The
      // description stays empty, so a tooltip has just the name to show for these.
      m.emplace(id, ResItemRow{id, mat->name, "djtb" + std::to_string(id - 30000), "", ""});
    }
    return m;
  }();
  return rows;
}

// The NPCs: the NPC table's rows, as it names and draws them, and the story's teller 20000,
// whom only the stories show: he stands in no scene, so the NPC table has no row of him.
const std::map<int, ResFigureRow>& npcs() {
  static const auto rows = [] {
    // The teller goes in before the table's rows, so his row would stay even if the table held id
    // 20000.
    auto m = by_id<ResFigureRow>({
        {20000, "王天师", "npc001", "npcM001", "", 101, 1.0},
    });
    for (const scene::NpcRow& n : scene::drNPC_rows()) {
      // The text fields are turned into strings of the row's own, so this map does not depend on
      // how the NPC table stores its text.
      m.emplace(n.id, ResFigureRow{n.id, std::string(n.name), std::string(n.look.icon),
                                   std::string(n.look.pictrue), std::string(n.look.iden_icon),
                                   n.look.animation, n.look.scale});
    }
    return m;
  }();
  return rows;
}

// The monsters and their groups: the monster tables' rows, as they name and draw them.
const std::map<int, ResFigureRow>& monster_groups() {
  // The map holds whatever ids the group table has, without a check against 22000 to 23999. An id
  // outside that block would be found by resourceConf_monster_group but not by resource_name_icon,
  // which picks the section by range first.
  static const auto rows = [] {
    std::map<int, ResFigureRow> m;
    for (const auto& [id, g] : MonsterTables::standard().groups) {
      // A group goes by the name of its main monster. It has no large picture or identity icon
      // here, so both fields are empty.
      m.emplace(id, ResFigureRow{id, g.mainmon_name, g.look.icon, "", "", g.look.animation,
                                 g.look.scale});
    }
    return m;
  }();
  return rows;
}

// Single monsters are kept apart from groups because the two have separate id blocks and separate
// source tables.
const std::map<int, ResFigureRow>& monsters() {
  static const auto rows = [] {
    std::map<int, ResFigureRow> m;
    for (const auto& [id, r] : MonsterTables::standard().monsters) {
      // Unlike a group, a monster also brings its pictrue; the identity icon stays empty, as just
      // the NPC rows fill it.
      m.emplace(id, ResFigureRow{id, r.mon_name, r.look.icon, r.look.pictrue, "", r.look.animation,
                                 r.look.scale});
    }
    return m;
  }();
  return rows;
}

// The partners: the partner table's rows, as it names and draws them.
const std::map<int, ResFigureRow>& huobans() {
  // Copied once on first use, so a later change to the partner table would not show up in these
  // rows.
  static const auto rows = [] {
    std::map<int, ResFigureRow> m;
    for (const auto& [id, r] : DataPartner::standard().partner) {
      m.emplace(id, ResFigureRow{id, r.partner_name, r.look.icon, r.look.pictrue, "",
                                 r.look.animation, r.look.scale});
    }
    return m;
  }();
  return rows;
}

// The mounts: the mount table's rows, as it names and draws them.
const std::map<int, ResFigureRow>& fabaos() {
  static const auto rows = [] {
    std::map<int, ResFigureRow> m;
    for (const auto& [id, r] : DataRide::standard().ridebase) {
      // Mounts have no pictrue and no identity icon, and their picture fields sit directly in the
      // table row instead of under a look member.
      m.emplace(id, ResFigureRow{id, r.name, r.icon, "", "", r.animation, r.scale});
    }
    return m;
  }();
  return rows;
}

// The buffs, one family after another as the buff definition table holds them: stuns, locked
// skills, then the battles' raised attack and guard, and the field-wide cheer that ends the
// range.
const std::map<int, ResBuffRow>& buffs() {
  // The last column repeats the number in the description: 60051 locks 2 skills and holds 2, 62852
  // raises by 15% and holds 15. The stuns hold 0 although their text names a number of rounds.
  // From 62850 the value grows by 5 per id, from 62860 by 4, so text and value must be changed
  // together.
  static const auto rows = by_id<ResBuffRow>({
      {60000, "眩晕", "buff010", "眩晕，本回合无法行动。", 0},
      {60001, "眩晕", "buff010", "眩晕，两回合无法行动。", 0},
      {60002, "眩晕", "buff010", "眩晕，五回合无法行动。", 0},
      {60050, "封技", "buff011", "随机1个技能不能使用", 1},
      {60051, "封技", "buff011", "随机2个技能不能使用", 2},
      {60052, "封技", "buff011", "随机3个技能不能使用", 3},
      {60100, "攻击提升", "buff001", "物攻提高5%，可叠加。", 5},
      {60101, "护体", "buff002", "受到的伤害降低3%，可叠加。", 3},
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

// The gems of the conversion table's eight columns, levels 1 to 12 (34000 + 50 x column + level
// - 1), named the level in words, "级", the kind and "石" ("一级物攻石"). Levels 1 to 9 show
// "bs0" + the kind's picture digit + the level, 10 to 12 "bs1" + the digit + the level's last
// digit.
const std::map<int, ResNamedRow>& gems() {
  // The gem rows are computed, so a new kind or level needs a change to the arrays and to the loop
  // bounds as well.
  static const auto rows = [] {
    struct Kind {
      const char* name;
      int picture;
    };
    // The position in this array is the column and thus decides the id; the number beside the name
    // decides the picture. The two differ, as for 法攻 in column 2 with picture 1, so reordering the
    // array would move gems to other ids.
    constexpr Kind kKinds[8] = {{"物攻", 0}, {"物防", 3}, {"法攻", 1}, {"法防", 4},
                                {"生命", 2}, {"爆击", 5}, {"格挡", 6}, {"速度", 7}};
    constexpr const char* kLevels[12] = {"一", "二", "三", "四", "五",   "六",
                                         "七", "八", "九", "十", "十一", "十二"};
    std::map<int, ResNamedRow> m;
    for (int c = 0; c < 8; ++c) {
      for (int lv = 1; lv <= 12; ++lv) {
        // A column takes up 50 ids and uses the first 12. Column 2, level 11 gives 34000 + 100 +
        // 11 - 1 = 34110, and the last computed id is 34000 + 350 + 11 = 34361.
        const int id = 34000 + 50 * c + lv - 1;
        const std::string pic = std::to_string(kKinds[c].picture);
        // Keeps the icon at three digits when the level has two. With picture 1, level 9 gives
        // bs019, level 10 gives bs110 and level 12 gives bs112.
        const std::string icon =
            lv < 10 ? "bs0" + pic + std::to_string(lv) : "bs1" + pic + std::to_string(lv - 10);
        m.emplace(
            id, ResNamedRow{id, std::string(kLevels[lv - 1]) + "级" + kKinds[c].name + "石", icon});
      }
    }
    // The last id of the block lies outside the column scheme, so its row is written by hand.
    m.emplace(35999, ResNamedRow{35999, "七彩宝石(10级)", "bs999"});
    return m;
  }();
  return rows;
}

// The rows are sparse: 38007, for example, lies in the equipment block but has no row, so its
// lookup gives nullptr. Being in the section is no promise that a name exists.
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
      {38008, "青铜剑", "zb009"},
      {38010, "明王战斧", "zb011"},
      {38011, "剑仙长剑", "zb012"},
      {38012, "天师法杖", "zb013"},
      {38020, "青云冠", "zb021"},
      {38021, "青云袍", "zb022"},
      {38022, "青云履", "zb023"},
      {38023, "青云佩", "zb024"},
      {38024, "青云玉冠", "zb025"},
      {38026, "青云剑", "zb027"},
      {38030, "紫霄剑", "zb031"},
      {38031, "紫霄冠", "zb032"},
      {38053, "玄铁甲", "zb053"},
      {38060, "红莲战甲", "zb061"},
      {38834, "紫电剑", "zb835"},
      {38842, "开山斧", "zb843"},
      {38856, "霜华剑", "zb857"},
      {38864, "裂地斧", "zb865"},
      {38906, "流光剑", "zb907"},
      {38914, "断岳斧", "zb915"},
      {38952, "青冥剑", "zb953"},
      {38960, "镇岳斧", "zb961"},
      {39000, "玄武战甲", "zb1001"},
      {39008, "玄武法袍", "zb1009"},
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

// These rows carry just a name and an icon; the spelling of the function matches the section's
// name in kRanges.
const std::map<int, ResNamedRow>& bulidings() {
  static const auto rows = by_id<ResNamedRow>({
      // The personal city's buildings, as the city's tables name them; 13999 ends the range.
      {13000, "洞天福地", "jz001"},
      {13001, "玄术楼", "jz002"},
      {13002, "仓库", "jz003"},
      {13003, "妖仙阁", "jz004"},
      {13004, "精炼炉", "jz005"},
      {13005, "药园", "jz006"},
      {13999, "炼丹炉", "jz999"},
  });
  return rows;
}

// Six rows for a block of 3000 ids, so most skill ids find a section but no row.
const std::map<int, ResNamedRow>& skilltrees() {
  static const auto rows = by_id<ResNamedRow>({
      {42000, "烈焰斩", "jn001"},
      // What the robot players know.
      {42339, "裂地斩", "jn339"},
      {42344, "破军击", "jn344"},
      {42639, "五雷咒", "jn639"},
      {42658, "回春术", "jn658"},
      {44999, "天雷诀", "jn999"},
  });
  return rows;
}

// Names are not unique here: 物攻 stands at both 46007 and 46100, with different icons. A tech has
// to be found by its id, not by its name.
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

// Holds the first and the last id of the fashion block; the ids between them give nullptr.
const std::map<int, ResNamedRow>& fashions() {
  static const auto rows = by_id<ResNamedRow>({
      {80000, "青衫", "sz001"},
      {82999, "霓裳", "sz999"},
  });
  return rows;
}

// The ids come in pairs that share a name and a description, such as 100000 and 100001. They lie
// beyond the last block of kRanges, so resource_section_of finds no section for them. The row
// 100000 must stay, because char_template_or_default falls back on it.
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

// Icons without names. Neither 2001 nor the ids from 70000 up lie in a block of kRanges, so
// resource_name_icon cannot return them; resourceConf_pskill is the way in.
const std::map<int, ResIconRow>& pskills() {
  static const auto rows = by_id<ResIconRow>({{2001, "hbjn001"},
                                              {70000, "hbjn000"},
                                              {70030, "hbjn030"},
                                              {70040, "hbjn040"},
                                              {70050, "hbjn050"},
                                              {70060, "hbjn060"}});
  return rows;
}
// A table keyed by a small number of its own, here 1, and not by an id of the shared id space.
const std::map<int, ResIconRow>& mixes() {
  static const auto rows = by_id<ResIconRow>({{1, "sbjy001"}});
  return rows;
}
}  // namespace

// Tells which block an id falls into, without looking for a row. 12999 gives fb, while 33000 falls
// into a gap and gives nullopt.
std::optional<ResSection> resource_section_of(std::int64_t id) {
  for (const Range& r : kRanges) {
    // The comparison is made in 64 bits, so an id too large for int matches no block instead of
    // wrapping into one.
    if (id >= r.lo && id <= r.hi) return r.section;
  }
  return std::nullopt;
}

// The reverse search, from section to name. The view points at a string literal in kRanges, so it
// stays valid after the call.
std::string_view resource_section_name(ResSection s) {
  for (const Range& r : kRanges) {
    if (r.section == s) return r.name;
  }
  // Reached when no block carries the section, so a new section needs its line in kRanges to have
  // a name.
  return "";
}

// Like the lookups after it, returns a pointer into a table that lives as long as the program, so
// the caller does not free it. A missing id gives nullptr, which the caller has to test for.
const ResItemRow* resourceConf_item(std::int64_t id) {
  return find_conf_row(items(), id);
}
// The range is not checked here: an id of another section simply has no row in this map and gives
// nullptr.
const ResFigureRow* resourceConf_npc(std::int64_t id) {
  return find_conf_row(npcs(), id);
}
const ResFigureRow* resourceConf_monster(std::int64_t id) {
  return find_conf_row(monsters(), id);
}
// Takes a group's id; a single monster's id belongs to resourceConf_monster.
const ResFigureRow* resourceConf_monster_group(std::int64_t id) {
  return find_conf_row(monster_groups(), id);
}
const ResFigureRow* resourceConf_huoban(std::int64_t id) {
  return find_conf_row(huobans(), id);
}
const ResFigureRow* resourceConf_fabao(std::int64_t id) {
  return find_conf_row(fabaos(), id);
}
// Asks the destiny tables directly, because they already hold rows of the display type and no copy
// is kept here.
const ResDestinyRow* resourceConf_destiny(std::int64_t id) {
  return DestinyTables::standard().res(id);
}
const ResBuffRow* resourceConf_buff(std::int64_t id) {
  return find_conf_row(buffs(), id);
}
// For 34110 this finds the computed row 十一级法攻石 with icon bs111.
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
// Gives nullptr for an unknown template; a caller that must have a figure uses
// char_template_or_default instead.
const CharTemplateRow* resourceConf_char(std::int64_t id) {
  return find_conf_row(chars(), id);
}
const ResIconRow* resourceConf_pskill(std::int64_t id) {
  return find_conf_row(pskills(), id);
}
const ResIconRow* resourceConf_mix(std::int64_t id) {
  return find_conf_row(mixes(), id);
}

// Lists the ids that have a row, which can be far fewer than the block has room for: fashion gives
// 80000 and 82999.
std::vector<std::int64_t> resourceConf_ids(ResSection s) {
  std::vector<std::int64_t> out;
  // A generic lambda, since the sections' maps hold different row types. For the maps built here
  // the ids come out in ascending order, as std::map keeps its keys sorted.
  auto keys = [&out](const auto& rows) {
    for (const auto& [id, row] : rows) out.push_back(id);
  };
  switch (s) {
    // The dungeon section has no table here, so the list stays empty; an empty result does not
    // mean that there are no dungeons.
    case ResSection::fb:
      break;
    case ResSection::buliding:
      keys(bulidings());
      break;
    case ResSection::npc:
      keys(npcs());
      break;
    case ResSection::monster_group:
      keys(monster_groups());
      break;
    case ResSection::monster:
      keys(monsters());
      break;
    case ResSection::item:
      keys(items());
      break;
    case ResSection::gem:
      keys(gems());
      break;
    case ResSection::destiny:
      // Reads the same tables as resourceConf_destiny, so the destiny list needs no map of its own
      // in this place.
      keys(DestinyTables::standard().resources);
      break;
    case ResSection::equip:
      keys(equips());
      break;
    case ResSection::fabao:
      keys(fabaos());
      break;
    case ResSection::huoban:
      keys(huobans());
      break;
    case ResSection::skilltree:
      keys(skilltrees());
      break;
    case ResSection::tech:
      keys(techs());
      break;
    case ResSection::buff:
      keys(buffs());
      break;
    case ResSection::fashion:
      keys(fashions());
      break;
  }
  return out;
}

// Gives a name and an icon for an id without the caller knowing its section. It first picks the
// section by range and then asks that section's lookup, so nullopt can mean a gap between blocks,
// a missing row or a dungeon id.
std::optional<ResNameIcon> resource_name_icon(std::int64_t id) {
  auto section = resource_section_of(id);
  if (!section) return std::nullopt;
  // Works for any row type with a name and an icon, which lets figures, items, buffs and plain
  // named rows share one conversion.
  auto named = [](const auto* row) -> std::optional<ResNameIcon> {
    // A lookup gives nullptr for an id without a row, so this test has to come before the fields
    // are read.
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
    // The item's description and overlay are lost on this path; a caller that needs them uses
    // resourceConf_item.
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
  // The switch has no default label, so a new section without a case ends up here and counts as
  // unnamed.
  return std::nullopt;
}

// Returns a reference, so a caller needs no null test: 100007 has no row and gives the row of
// 100000.
const CharTemplateRow& char_template_or_default(std::int64_t id) {
  const CharTemplateRow* row = resourceConf_char(id);
  // The fallback is dereferenced without a test and relies on 100000 being present in chars().
  return row ? *row : *resourceConf_char(100000);
}

}  // namespace qm
