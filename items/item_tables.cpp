/*
 * Holds the item model's fixed data and finds its rows by number. Each table is a static local of
 * its own function, built on the first call and constant afterwards, so the pointers and
 * references handed out stay good until the program ends. Small builders turn positional arguments
 * into rows, some tables compute their rows by rule, and the public functions at the end pass an
 * id through one shared search that gives null for a missing row. Tables refer to each other by
 * plain numbers, such as a suit id or a source number, and nothing here checks that the target
 * exists.
 */
#include "items/item_tables.h"

#include <algorithm>

#include "model/garden_seeds.h"

namespace qm {
namespace {

// Shared search behind the public lookups. The pointer aims at the row inside the map, so it stays
// valid only while that map lives unchanged, which the static tables guarantee.
template <class Row, class Key>
const Row* find_row(const std::map<int, Row>& rows, Key id) {
  // The round trip through int catches ids that would be cut down to a valid one. 4294997296 is
  // 2^32 + 30000 and would otherwise narrow to 30000 and find that item's row.
  if (static_cast<std::int64_t>(static_cast<int>(id)) != static_cast<std::int64_t>(id)) {
    return nullptr;  // outside int: no row can have it
  }
  auto it = rows.find(static_cast<int>(id));
  return it == rows.end() ? nullptr : &it->second;
}

// Indexes a list of rows by their own id. A duplicate id raises no error: emplace keeps the first
// row and the later one is dropped, so a new row needs an unused id.
template <class Row>
std::map<int, Row> keyed(std::vector<Row> rows) {
  std::map<int, Row> out;
  for (auto& r : rows) {
    // Copying the key out first keeps it independent of the moment at which emplace moves the row.
    int key = r.id;
    out.emplace(key, std::move(r));
  }
  return out;
}

// Builds one item row from positional arguments. Several neighbours are plain ints, so swapping
// two of them compiles without complaint; check the order here before adding a row.
ItemRow item(int id, std::string name, int quality, int type, int uselv, int price, int sell,
             int effect, int batch, std::string script, std::string desc = "", double value = 0,
             int lowPrice = 0, int type2 = 0) {
  ItemRow r;
  r.id = id;
  r.item_name = std::move(name);
  r.item_quality = quality;
  r.item_type = type;
  r.item_uselv = uselv;
  r.item_price = price;
  r.item_sell = sell;
  r.item_effect = effect;
  r.item_batch = batch;
  // The text that describes the item goes into item_script. item_desc holds a source number
  // written as text instead: 31052 has "205", which leads to row 205 of item_sources, and an empty
  // string means no source text.
  r.item_script = std::move(script);
  r.item_desc = std::move(desc);
  r.item_value = value;
  r.item_low_price = lowPrice;
  r.item_type2 = type2;
  return r;
}

// The garden's seeds: planted from the garden's storage, never used from the bag.
std::map<int, ItemRow> with_seeds(std::map<int, ItemRow> rows) {
  for (const GardenSeed& g : garden_seeds()) {
    const int id = static_cast<int>(g.id);
    // emplace leaves an item already listed under the seed's id as it is, so the hand-written
    // table wins. The seed's description fills item_script, and item_desc stays empty, which gives
    // seeds no source text.
    rows.emplace(id, item(id, g.name, g.quality, 1, 1, 0, 0, 0, 1, g.desc));
  }
  return rows;
}

const std::map<int, ItemRow>& items() {
  // garden_seeds() runs while this static is being built, so it must not look up items itself:
  // entering the initialization again from within it is undefined behaviour.
  static const std::map<int, ItemRow> rows = with_seeds(keyed<ItemRow>({
      item(30000, "钱财", 1, 1, 1, 0, 1, 1, 1, "村民们辛苦得来的钱财，被王天师所抢夺。"),
      item(30001, "贤明草", 1, 1, 1, 10, 0, 1, 1, "据说可以用来作为医治长期寒冰毒的草药。"),
      item(30002, "回春丹", 1, 1, 1, 20, 0, 1, 1, "服用后可恢复少量体力。"),
      item(30706, "魔晶石", 2, 5, 1, 50, 0, 1, 1, "合成套装所需的魔晶石。", "1", 0, 100, 2),
      item(30705, "70级魔晶石", 4, 5, 70, 500, 0, 1, 1, "合成70级套装所需的魔晶石。", "1", 0, 1000,
           2),
      item(30730, "洗炼石", 2, 12, 1, 50, 0, 1, 1, "洗炼装备随机属性所需的石头。", "204", 0, 100,
           4),
      item(30740, "灵气石", 2, 1, 1, 50, 0, 1, 1, "灵气灌注所需的石头。", "201", 0, 100, 4),
      item(30824, "破军战斧图纸", 3, 5, 80, 0, 1, 1, 1, "合成破军战斧所需的图纸。", "7"),
      item(30825, "破军战盔图纸", 3, 5, 80, 0, 1, 1, 1, "合成破军战盔所需的图纸。", "7"),
      item(30826, "破军战甲图纸", 3, 5, 90, 0, 1, 1, 1, "合成破军战甲所需的图纸。", "7"),
      item(30827, "破军战靴图纸", 3, 5, 100, 0, 1, 1, 1, "合成破军战靴所需的图纸。", "7"),
      item(31000, "初级魔晶石", 2, 5, 1, 50, 0, 1, 1, "合成装备所需的魔晶石。", "1", 0, 100, 2),
      item(31001, "中级魔晶石", 3, 5, 30, 150, 0, 1, 1, "合成装备所需的魔晶石。", "2", 0, 300, 2),
      item(31002, "高级魔晶石", 4, 5, 50, 400, 0, 1, 1, "合成装备所需的魔晶石。", "201", 0, 800, 2),
      item(31050, "古塔铜钱", 2, 1, 1, 0, 1, 1, 1, "通天塔商店的货币。", "203", 0, 0, 1),
      item(31051, "通天塔钥匙", 2, 1, 1, 0, 1, 1, 1, "开启通天塔宝箱的钥匙。", "101", 0, 0, 1),
      item(31052, "玉牌", 3, 1, 1, 0, 1, 1, 1, "竞技场商店的货币。", "205", 0, 0, 1),
      item(31074, "炼魂石", 3, 1, 1, 0, 1, 1, 1, "坐骑进阶所需的石头。", "207", 0, 0, 1),
      // The chest lottery's keys, low, middle and high.
      item(31071, "低级宝箱钥匙", 2, 1, 1, 0, 1, 0, 1, "开启低级宝箱的钥匙。", "101", 0, 0, 1),
      item(31072, "中级宝箱钥匙", 3, 1, 1, 0, 1, 0, 1, "开启中级宝箱的钥匙。", "101", 0, 0, 1),
      item(31073, "高级宝箱钥匙", 4, 1, 1, 0, 1, 0, 1, "开启高级宝箱的钥匙。", "101", 0, 0, 1),
      // What the card lottery's prizes show and give.
      item(31211, "灵石匣", 2, 1, 1, 0, 1, 0, 1, "装满灵石的木匣。"),
      item(31221, "战魂匣", 2, 1, 1, 0, 1, 0, 1, "封存着战魂的木匣。"),
      item(31377, "阅历卷轴", 2, 1, 1, 0, 1, 0, 1, "记载着前人心得的卷轴。"),
      item(30500, "炼器石", 2, 1, 1, 50, 0, 1, 1, "炼制法器所需的石头。", "", 0, 100, 4),
      item(30515, "坐骑碎片", 3, 1, 1, 0, 1, 1, 1, "集齐后可换取坐骑的碎片。"),
      item(30731, "高级洗炼石", 3, 12, 1, 100, 0, 1, 1, "洗炼装备随机属性所需的上品石头。", "204",
           0, 200, 4),
      item(31008, "小幸运符", 1, 6, 1, 50, 0, 1, 1, "强化时放入可略微提高成功率。", "201", 0.02,
           100, 3),
      item(31054, "灵魂祝福石", 4, 1, 1, 0, 1, 1, 1, "蕴含灵魂之力的祝福石。"),
      item(31100, "幸运符", 2, 6, 10, 100, 0, 1, 1, "强化时放入可提高5%成功率。", "201", 0.05, 200,
           3),
      item(31101, "高级幸运符", 3, 6, 20, 300, 0, 1, 1, "强化时放入可提高10%成功率。", "201", 0.1,
           600, 3),
      item(31102, "祝福符", 3, 6, 20, 300, 0, 1, 1, "强化时放入可提高5%成功率。", "202", 0.05, 600,
           3),
      item(31103, "天赐幸运符", 4, 6, 30, 800, 0, 1, 1, "强化时放入可提高20%成功率。", "201", 0.2,
           1600, 3),
      item(31232, "精良幸运符", 3, 6, 20, 300, 0, 1, 1, "强化装备时放入，可大幅提高强化成功率。",
           "201", 0.1, 600, 3),
      item(31200, "洗练石", 2, 12, 20, 80, 0, 1, 1, "洗练装备随机属性所需的石头。", "204", 0, 150,
           4),
      item(31230, "小体力丹", 1, 3, 1, 20, 0, 0, 0, "使用后恢复20点体力。", "201", 20, 50, 5),
      item(31231, "大体力丹", 2, 3, 1, 50, 0, 0, 1, "使用后恢复50点体力。", "201", 50, 100, 5),
      item(31300, "三十级礼包", 3, 15, 30, 0, 1, 0, 1, "达到30级可开启，内含丰厚奖励。"),
      item(31301, "新手礼包", 2, 15, 10, 0, 1, 0, 1, "达到10级可开启，内含新手奖励。"),
      item(31302, "灵石袋", 2, 1, 1, 100, 0, 0, 0, "打开可获得1000灵石。"),
      item(31700, "灵石", 2, 1, 1, 0, 1, 0, 1, "打开可获得灵石。"),
      item(31800, "一级宝石箱", 2, 15, 1, 0, 1, 0, 1, "打开可获得一颗一级宝石。", "208"),
      item(31801, "二级宝石箱", 3, 15, 1, 0, 1, 0, 1, "打开可获得一颗二级宝石。", "208"),
      item(31802, "三级宝石箱", 4, 15, 1, 0, 1, 0, 1, "打开可获得一颗三级宝石。", "208"),
      item(32000, "紫晶矿", 4, 1, 1, 500, 0, 1, 1, "珍贵的紫色矿石，可以卖个好价钱。", "", 0, 1000,
           6),
      item(32001, "金乌羽", 5, 1, 1, 2000, 0, 1, 1, "传说中金乌的羽毛。", "", 0, 4000, 6),
  }));
  return rows;
}

// Texts telling where an item comes from, keyed by the number that item_desc spells out. Rows 205
// to 208 contain a %s that the source lookup returns unfilled, so the caller has to format it;
// those same rows also carry a number in their third field, which the others leave empty.
const std::map<int, SourceRow>& item_sources() {
  static const std::map<int, SourceRow> rows = [] {
    std::vector<SourceRow> v = {
        {1, "1~29级副本通关奖励、通天塔宝箱奖励", {}},
        {2, "30~39级副本通关奖励、通天塔宝箱奖励", {}},
        {3, "40~49级副本通关奖励、通天塔宝箱奖励", {}},
        {4, "50~59级副本通关奖励、通天塔宝箱奖励", {}},
        {5, "60~69级副本通关奖励、通天塔宝箱奖励", {}},
        {6, "70~79级副本通关奖励、通天塔宝箱奖励", {}},
        {7, "80~89级副本通关奖励、通天塔宝箱奖励", {}},
        {101, "40级以下副本通关翻牌奖励、通天塔通关宝箱", {}},
        {102, "40级以上副本通关翻牌奖励、通天塔通关宝箱", {}},
        {201,
         "商城限时抢购、竞技场商店玉牌兑换、仙人试炼奖励、真君斗法积分商店兑换、神奇宝箱抽奖获得",
         {}},
        {202, "仙人试炼排名奖励、真君斗法积分商店兑换", {}},
        {203, "通天塔商店古殿铜钱兑换", {}},
        {204, "竞技场商店玉牌兑换", {}},
        {205, "%s不足，前往竞技场商店消耗玉牌可以兑换！", 7001},
        {206, "%s不足，前往真君斗法积分商店消耗积分可以兑换！", 7002},
        {207, "%s不足，前往仙人试炼赢得积分可以获得！", 7003},
        {208, "%s不足，前往神奇宝箱消耗灵钻可以获得！", 7004},
    };
    std::map<int, SourceRow> m;
    for (auto& r : v) m.emplace(r.n, r);
    return m;
  }();
  return rows;
}

// Builds one equipment row. suit is 0 for a piece outside any suit; otherwise it must name a row
// of suits(), and that row must list the piece in turn, because the link is stored on both sides.
EquipRow equip(int id, std::string name, int position, int quality, int uselv,
               std::vector<std::optional<int>> occ, int limit, int slots,
               std::vector<EquipBaseAttr> attrs, int score, int price, int suit = 0,
               std::string desc = "", std::string description = "") {
  EquipRow r;
  r.id = id;
  r.equip_name = std::move(name);
  r.equip_position = position;
  r.equip_quality = quality;
  r.equip_userlv = uselv;
  // The class list ends at its first empty entry, and 0 stands for any class. {O(1), O(2), O()}
  // therefore admits classes 1 and 2, and {O(0), O()} admits everyone.
  r.equip_opccupation = std::move(occ);
  r.equip_strengthenlimit = limit;
  r.equip_slotnumber = slots;
  r.equip_attribute1 = std::move(attrs);
  r.score = score;
  r.equip_price = price;
  // Derived, not listed: a price of 20 gives 40 here.
  r.equip_lowprice = price * 2;
  r.suitid = suit;
  r.desc = std::move(desc);
  r.equip_description = std::move(description);
  // Counts from 1 at id 38000, so 38010 gets 11. It follows from the id alone, and adding or
  // removing other rows does not shift it.
  r.equip_appearance = id - 38000 + 1;
  return r;
}

const std::map<int, EquipRow>& equips() {
  using O = std::optional<int>;
  // O(0) and O() are different entries: the first holds the class value 0, the second holds
  // nothing and closes the list. A piece's name does not decide its suit either, as 38026 shares
  // the 青云 prefix but has suit 0 and is in no part list.
  static const std::map<int, EquipRow> rows = keyed<EquipRow>({
      // Starter pieces every class may wear.
      equip(38000, "新手木剑", 101, 1, 1, {O(0), O()}, 3, 0, {{2001, 20, 5}}, 10, 20),
      equip(38001, "新手布帽", 102, 1, 1, {O(0), O()}, 3, 0, {{2002, 10, 3}}, 8, 15),
      equip(38002, "新手布衣", 103, 1, 1, {O(0), O()}, 3, 0, {{2005, 100, 20}}, 8, 15),
      equip(38003, "新手布鞋", 104, 1, 1, {O(0), O()}, 3, 0, {{2010, 5, 1}}, 8, 15),
      equip(38004, "护身符", 105, 1, 1, {O(0), O()}, 3, 0, {{2006, 10, 2}}, 8, 15),
      equip(38005, "铜戒指", 106, 1, 1, {O(0), O()}, 3, 0, {{2003, 10, 3}}, 50, 15),
      equip(38006, "银戒指", 106, 2, 9, {O(0), O()}, 5, 1, {{2003, 30, 6}}, 80, 60, 0, "1"),
      equip(38008, "青铜剑", 101, 2, 5, {O(0), O()}, 5, 1, {{2001, 40, 10}}, 60, 50, 0, "1"),
      // Class weapons.
      equip(38010, "明王战斧", 101, 2, 10, {O(1), O()}, 10, 1, {{2001, 60, 18.6}, {2005, 200, 30}},
            120, 100, 0, "1"),
      equip(38011, "剑仙长剑", 101, 2, 10, {O(2), O()}, 10, 1, {{2001, 70, 20}, {2006, 30, 5}}, 120,
            100, 0, "1"),
      equip(38012, "天师法杖", 101, 3, 10, {O(3), O()}, 10, 1, {{2003, 70, 20}, {2004, 30, 6}}, 150,
            120, 0, "1"),
      // The four pieces of suit 47000; 38024 counts as its first part too.
      equip(38020, "青云冠", 102, 4, 20, {O(0), O()}, 15, 2, {{2002, 60, 12}, {2004, 60, 12}}, 200,
            300, 47000, "2"),
      equip(38021, "青云袍", 103, 4, 20, {O(0), O()}, 15, 2, {{2005, 600, 80}}, 200, 300, 47000,
            "2"),
      equip(38022, "青云履", 104, 4, 20, {O(0), O()}, 15, 2, {{2010, 20, 3}}, 200, 300, 47000, "2"),
      equip(38023, "青云佩", 105, 4, 20, {O(0), O()}, 15, 2, {{2006, 60, 10}}, 200, 300, 47000,
            "2"),
      equip(38026, "青云剑", 101, 4, 20, {O(0), O()}, 15, 2, {{2001, 120, 24}}, 200, 300, 0, "2"),
      equip(38024, "青云玉冠", 102, 5, 25, {O(0), O()}, 20, 3, {{2002, 90, 15}, {2004, 90, 15}},
            320, 500, 47000, "3"),
      // Higher pieces.
      equip(38030, "紫霄剑", 101, 5, 25, {O(2), O()}, 20, 3, {{2001, 180, 30}, {2008, 5, 0.5}}, 400,
            800, 47001, "3", "紫霄剑宗的镇派之剑。"),
      equip(38031, "紫霄冠", 102, 5, 25, {O(2), O()}, 20, 3, {{2002, 120, 20}}, 380, 800, 47001,
            "3"),
      equip(38053, "玄铁甲", 103, 3, 20, {O(0), O()}, 10, 2, {{2005, 400, 50}, {2002, 40, 8}}, 150,
            200, 0, "2"),
      equip(38060, "红莲战甲", 103, 6, 40, {O(1), O(2), O()}, 30, 4,
            {{2005, 1500, 150}, {2002, 150, 20}}, 800, 2000, 0, "101"),
      // Synthesis products: suit pieces by level, and the epic pieces they advance into.
      // The chests' suit pieces: the swordsman's blade, and the weapon of the other classes.
      equip(38834, "紫电剑", 101, 4, 30, {O(2), O()}, 20, 2, {{2001, 160, 20}}, 300, 600),
      equip(38842, "开山斧", 101, 4, 30, {O(1), O(3), O()}, 20, 2, {{2001, 160, 20}}, 300, 600),
      equip(38856, "霜华剑", 101, 4, 40, {O(2), O()}, 25, 3, {{2001, 220, 26}}, 400, 800),
      equip(38864, "裂地斧", 101, 4, 40, {O(1), O(3), O()}, 25, 3, {{2001, 220, 26}}, 400, 800),
      equip(38906, "流光剑", 101, 5, 50, {O(2), O()}, 30, 3, {{2001, 290, 34}}, 500, 1000),
      equip(38914, "断岳斧", 101, 5, 50, {O(1), O(3), O()}, 30, 3, {{2001, 290, 34}}, 500, 1000),
      equip(38952, "青冥剑", 101, 5, 60, {O(2), O()}, 30, 4, {{2001, 350, 42}}, 600, 1200),
      equip(38960, "镇岳斧", 101, 5, 60, {O(1), O(3), O()}, 30, 4, {{2001, 350, 42}}, 600, 1200),
      equip(39008, "玄武法袍", 103, 4, 70, {O(1), O(3), O()}, 30, 3, {{2005, 1200, 140}}, 800,
            1600),
      equip(39000, "玄武战甲", 103, 4, 40, {O(0), O()}, 25, 3, {{2005, 900, 100}}, 500, 1000),
      equip(39010, "玄武战盔", 102, 4, 50, {O(0), O()}, 25, 3, {{2002, 160, 24}}, 600, 1200),
      equip(39020, "玄武战靴", 104, 4, 60, {O(0), O()}, 30, 3, {{2010, 40, 5}}, 700, 1400),
      equip(39030, "玄武护符", 105, 4, 70, {O(0), O()}, 30, 3, {{2006, 120, 16}}, 800, 1600),
      equip(39040, "破军战斧", 101, 5, 80, {O(1), O()}, 35, 4, {{2001, 420, 50}}, 1000, 2000),
      equip(39041, "破军战盔", 102, 5, 80, {O(1), O()}, 35, 4, {{2002, 260, 32}}, 1000, 2000),
      equip(39050, "破军战甲", 103, 5, 90, {O(0), O()}, 40, 4, {{2005, 2000, 200}}, 1200, 2400),
      equip(39060, "破军战靴", 104, 5, 90, {O(0), O()}, 40, 4, {{2010, 60, 8}}, 1400, 2800),
      equip(39110, "玄武神盔", 102, 6, 50, {O(0), O()}, 30, 4, {{2002, 240, 30}}, 900, 2400),
      equip(39120, "玄武神靴", 104, 6, 60, {O(0), O()}, 35, 4, {{2010, 60, 7}}, 1000, 2800),
      equip(39130, "玄武神符", 105, 6, 70, {O(0), O()}, 35, 4, {{2006, 180, 22}}, 1100, 3200),
      equip(39140, "破军神斧", 101, 6, 80, {O(0), O()}, 40, 4, {{2001, 600, 70}}, 1300, 3600),
      equip(39150, "破军神甲", 103, 6, 90, {O(0), O()}, 40, 4, {{2005, 2800, 260}}, 1500, 4000),
      equip(39160, "破军神靴", 104, 6, 90, {O(0), O()}, 40, 4, {{2010, 90, 11}}, 1700, 4400),
  });
  return rows;
}

// Keyed by the number in a piece's desc, just as for items, but the numbering is separate: "1"
// means one text for an item and another for a piece of equipment.
const std::map<int, SourceRow>& equip_sources() {
  static const std::map<int, SourceRow> rows = [] {
    std::map<int, SourceRow> m;
    for (int i = 1; i <= 5; ++i) {
      // Row 1 speaks of level 40 and row 5 of level 80, so a piece with desc "2", such as 38053,
      // gets the level 50 text.
      std::string lv = std::to_string(30 + 10 * i);
      m.emplace(i, SourceRow{i, "收集" + lv + "级魔晶石、" + lv + "级部件碎片合成装备", {}});
    }
    m.emplace(101, SourceRow{101, "通天塔商店使用[古塔铜钱]兑换", {}});
    return m;
  }();
  return rows;
}

// A gem line: one kind, levels 1 to 12, at 34000 + 50 x its column of the conversion table +
// level - 1.
void gem_line(std::vector<GemRow>& out, int column, int kind, double value1,
              const std::string& name) {
  // Indexed by level - 1: levels 3 to 5 share quality 3, and levels 9 to 12 share quality 5. The
  // array and the loop below must keep the same length.
  static constexpr int quality[12] = {1, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5};
  for (int lv = 1; lv <= 12; ++lv) {
    GemRow g;
    // Column 2 at level 3 gives 34000 + 100 + 2 = 34102. Only twelve of a column's fifty ids are
    // used. Adding levels would run into ids that kept_item_id redirects, since level 13 of column
    // 0 would be 34012.
    g.id = 34000 + 50 * column + lv - 1;
    g.gem_name = std::to_string(lv) + "级" + name;
    g.gem_quality = quality[lv - 1];
    g.gem_kind = kind;
    // This is the figure the business price lookup gives, 900 at level 3; gem_price is a separate
    // and smaller one.
    g.gem_floor_price = 300 * lv;
    g.gem_price = 100 * lv;
    g.gem_inlay_price = 400 + 100 * lv;
    g.gem_remove_price = 400 + 100 * lv;
    // Cuts the last six bytes, which are the two characters 宝石 at three bytes each in UTF-8, so
    // 物攻宝石 leaves 物攻. The name must end in those characters. With fewer than six bytes the
    // unsigned subtraction would wrap and the whole name would be kept.
    g.gem_description = "镶嵌后增加" + name.substr(0, name.size() - 6) + "。";
    // The value doubles with each level: 34 at level 1, 136 at level 3 and 34 x 2048 = 69632 at
    // level 12. The map has one entry, under the gem's own kind.
    g.gem_atrribute = {{kind, {value1 * (1 << (lv - 1))}}};
    // Level 1 is set apart because the rule would give 0; level 2 needs 10 and level 12 needs 110.
    g.gem_uselv = lv == 1 ? 1 : 10 * (lv - 1);
    g.search_lv = lv;
    // Two more bits a level means four times the cost, reaching 5 << 22 = 20971520 at level 12.
    // That fits an int, but the same rule would overflow at level 16.
    g.gem_rmb = 5 << (2 * (lv - 1));
    g.desc = "1";
    out.push_back(std::move(g));
  }
}

// Eight lines of twelve levels make 96 rows. Each line needs its own column: two lines on one
// column would produce the same ids, and keyed would silently keep only the first line's gems.
const std::map<int, GemRow>& gems() {
  static const std::map<int, GemRow> rows = [] {
    std::vector<GemRow> v;
    gem_line(v, 0, 2001, 34, "物攻宝石");
    gem_line(v, 1, 2002, 20, "物防宝石");
    gem_line(v, 2, 2003, 34, "法攻宝石");
    gem_line(v, 3, 2004, 20, "法防宝石");
    gem_line(v, 4, 2005, 200, "生命宝石");
    gem_line(v, 5, 2006, 15, "爆击宝石");
    gem_line(v, 6, 2007, 15, "格挡宝石");
    // The column is passed separately because it does not follow from the kind: kinds jump from
    // 2007 to 2010 while the columns run on from 6 to 7.
    gem_line(v, 7, 2010, 5, "速度宝石");
    return keyed<GemRow>(std::move(v));
  }();
  return rows;
}

// Every gem is built with desc "1", so this single row serves them all.
const std::map<int, SourceRow>& gem_sources() {
  static const std::map<int, SourceRow> rows = {{1, {1, "商城购买，通天塔通关宝箱", {}}}};
  return rows;
}

// The first number after the name is how many attributes a piece of that quality counts, 0 for
// quality 1 and 4 for both 5 and 6. The last number is the strengthen price factor, 0.8 for
// quality 3, not to be confused with the 0.78 before it.
const std::map<int, QualityRow>& qualities() {
  static const std::map<int, QualityRow> rows = keyed<QualityRow>({
      {1, "白", 0, 0, 0.5},
      {2, "绿", 1, 0.7, 0.6},
      {3, "蓝", 2, 0.78, 0.8},
      {4, "紫", 3, 0.85, 1},
      {5, "橙", 4, 1, 1},
      {6, "红", 4, 1, 1},
  });
  return rows;
}

StrengthPriceRow price_row(int step, std::vector<int> prices) {
  StrengthPriceRow r;
  r.step = step;
  // The count is the smaller of both sizes, so a long list is cut to the row and a short one
  // leaves the remaining places at their initial value. Nothing reports a list of the wrong
  // length.
  std::copy_n(prices.begin(), std::min(prices.size(), r.strength.size()), r.strength.begin());
  return r;
}

// Rows from use level 20 on follow the rule of the first rows: the row of ten use levels k
// costs k times row 10's price, which rises by 562.5 a level from 750. Every level a piece of
// the equipment table can be strengthened to has its price.
StrengthPriceRow scaled_price_row(int step) {
  StrengthPriceRow r;
  r.step = step;
  // Whole division: step 20 gives 2. A step below 10 would give 0 and make every price zero, which
  // is why row 1 is written out by hand.
  int k = step / 10;
  for (std::size_t lv = 0; lv < r.strength.size(); ++lv) {
    // The fraction is dropped only after multiplying. At index 1 the base is 1312.5, so step 20
    // costs 2625, not twice the 1312 listed in row 10; step 30 costs 3937.
    r.strength[lv] = static_cast<int>(k * (750 + 562.5 * static_cast<double>(lv)));
  }
  return r;
}

// Only the keys 1, 10, 20 and so on up to 90 exist, and the search wants an exact match. A use
// level of 25 finds nothing, so callers must first bring it to one of these steps. Equipment above
// use level 90 would need a further row.
const std::map<int, StrengthPriceRow>& strength_prices() {
  static const std::map<int, StrengthPriceRow> rows = [] {
    std::map<int, StrengthPriceRow> m;
    m.emplace(1, price_row(1, {375, 918, 2437, 4931, 8400, 12843, 18262, 24656, 32025, 40368, 49687,
                               59981}));
    m.emplace(
        10, price_row(10, {750, 1312, 1875, 2437, 3000, 3562, 4125, 4687, 5250, 5812, 6375, 6937}));
    for (int step = 20; step <= 90; step += 10) m.emplace(step, scaled_price_row(step));
    return m;
  }();
  return rows;
}

const std::map<int, SuitRow>& suits() {
  static const std::map<int, SuitRow> rows = [] {
    std::map<int, SuitRow> m;
    SuitRow a;
    a.id = 47000;
    a.set_name = "青云套装";
    // Each inner list is one part, and its ids are alternatives for that part. 38020 and 38024
    // both fill the first, so five templates make four parts and wearing both still covers only
    // one.
    a.set_equip = {{38020, 38024}, {38021}, {38022}, {38023}};
    // Index 0 is the bonus for two pieces, index 1 for three and index 2 for four. The later
    // places stay unset, which is why this suit has no text for five pieces.
    a.set_quality[0] = {{2005, {1000}}};
    a.set_quality[1] = {{2019, {30}}};
    a.set_quality[2] = {{2015, {600}}};
    // The text is written separately from the numbers above and not generated from them, so a
    // changed bonus has to be edited in both places.
    a.set_description[0] = "生命+1000";
    a.set_description[1] = "出场元气下限+30";
    a.set_description[2] = "忽略敌方防御值600";
    m.emplace(a.id, a);
    SuitRow b;
    b.id = 47001;
    b.set_name = "紫霄套装";
    b.set_equip = {{38030}, {38031}};
    b.set_quality[0] = {{2001, {300}}};
    b.set_description[0] = "物攻+300";
    m.emplace(b.id, b);
    return m;
  }();
  return rows;
}

// Codes 107 to 110 have names here although no row of the equipment table uses them. A code
// outside 101 to 110 has no row.
const std::map<int, EquipPositionRow>& positions() {
  static const std::map<int, EquipPositionRow> rows = [] {
    std::map<int, EquipPositionRow> m;
    // The temporary list lives until the loop ends, so the references into it are valid while each
    // row is copied into the map.
    for (const auto& r : std::vector<EquipPositionRow>{{101, "武器"},
                                                       {102, "头饰"},
                                                       {103, "衣服"},
                                                       {104, "鞋子"},
                                                       {105, "饰品"},
                                                       {106, "戒指"},
                                                       {107, "时装-武器"},
                                                       {108, "时装-头"},
                                                       {109, "时装-身"},
                                                       {110, "时装-翅膀"}}) {
      m.emplace(r.code, r);
    }
    return m;
  }();
  return rows;
}

// A few partner cards; the partner table itself belongs to the partners' feature.
const std::map<int, int>& partner_qualities() {
  static const std::map<int, int> rows = {{41000, 3}, {41001, 4}, {41002, 5}, {41003, 2}};
  return rows;
}

}  // namespace

// Null means there is no such row, so test the result before reading it. The row belongs to the
// table: the caller must not free it, but may keep the pointer.
const ItemRow* data_item_Item(std::int64_t id) {
  return find_row(items(), id);
}
// Gives the table itself for walking, in ascending id order and with the garden seeds included.
const std::map<int, ItemRow>& data_item_Item_rows() {
  return items();
}
const SourceRow* data_item_source(std::int64_t n) {
  return find_row(item_sources(), n);
}
// The ids are not one unbroken range: 31511 to 31599 are absent, and so are 31604 and 31605.
// Membership has to be tested by searching, not by comparing with the ends.
const std::vector<int>& data_item_Item_remind() {
  static const std::vector<int> ids = {31500, 31501, 31502, 31503, 31504, 31505, 31506,
                                       31507, 31508, 31509, 31510, 31600, 31601, 31602,
                                       31603, 31606, 31607, 31608, 31609};
  return ids;
}
const EquipRow* data_equip_equip(std::int64_t id) {
  return find_row(equips(), id);
}
const std::map<int, EquipRow>& data_equip_equip_rows() {
  return equips();
}
const SourceRow* data_equip_source(std::int64_t n) {
  return find_row(equip_sources(), n);
}
const GemRow* data_gem_gem(std::int64_t id) {
  return find_row(gems(), id);
}
const std::map<int, GemRow>& data_gem_gem_rows() {
  return gems();
}
const SourceRow* data_gem_source(std::int64_t n) {
  return find_row(gem_sources(), n);
}
const QualityRow* data_quality_quality(std::int64_t quality) {
  return find_row(qualities(), quality);
}
// step is a key of the price table, not a piece's raw use level; anything but an exact key gives
// null.
const StrengthPriceRow* data_quality_strengthpric(std::int64_t step) {
  return find_row(strength_prices(), step);
}
const SuitRow* data_suit_suit(std::int64_t id) {
  return find_row(suits(), id);
}
const EquipPositionRow* staticDatadefinition_equip_position(std::int64_t code) {
  return find_row(positions(), code);
}
// Returns a copy of the quality instead of a row pointer. An empty result also tells that no such
// card exists, so probing the id range finds the cards: 41001 gives 4, while 41004 gives nothing.
std::optional<int> data_partner_quality(std::int64_t id) {
  const int* q = find_row(partner_qualities(), id);
  if (!q) return std::nullopt;
  return *q;
}

// Translates retired ids to the ones in use and returns every other id unchanged, including ids
// without a row. None of the results falls under a rule again, so applying it twice does no harm.
std::int64_t kept_item_id(std::int64_t id) {
  // The mounts' advance stone stood under a second id; the magic-attack and life gems of
  // levels 3 to 5 had a second line before the conversion table's places.
  if (id == 30530) return 31074;
  // 34012 to 34014 become 34102 to 34104, which are levels 3 to 5 of column 2. The old ids lie
  // just past the twelve levels of column 0, so no current gem is caught.
  if (id >= 34012 && id <= 34014) return id + 90;
  // 34020 becomes 34200 and 34024 becomes 34204, the first five levels of column 4.
  if (id >= 34020 && id <= 34024) return id + 180;
  return id;
}

}  // namespace qm
