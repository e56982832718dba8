/*
 * Expands one literal list of mounts into the tables that lookups read. build() turns each base
 * row into a hundred training rows and nine rank-up rows, and standard() keeps the result in a
 * local static, made on first use and not changed afterwards. The material table is derived from
 * the same base rows, so a changed unlock item or price reaches both, while the skill rows are a
 * list of their own. Lookups answer null for an id, level or stage without a row, and the pointers
 * they return stay valid because the static maps are never altered.
 */
#include "model/mount_data.h"

#include <algorithm>

namespace qm {

namespace {

// Building and lookup both form their keys here, so the format stays the same on both sides: 40000
// and 1 give "40000_1". The maps sort these keys as text, so a walk over them meets "40000_10"
// before "40000_2".
std::string key(std::int64_t id, std::int64_t n) {
  return std::to_string(id) + "_" + std::to_string(n);
}

// Returns a fresh vector on each call, which lets build() move rows out without emptying what
// mount_material reads. The rows are filled by position, so a field inserted into RideBaseRow
// shifts the values after it.
std::vector<RideBaseRow> base_rows() {
  return {
      {40000,
       "七彩祥云",
       30522,
       10,
       0.2,
       {{2005, 208}, {2007, 62}, {2010, 166}},
       {{44520, 50}},
       1,
       "zq001",
       5001,
       1.0},
      {40100,
       "五行衍阵图",
       30501,
       10,
       0.2,
       {{2002, 41}, {2004, 41}},
       {{44540, 50}},
       2,
       "zq100",
       5001,
       1.0},
      {40110,
       "仙鹤",
       30523,
       10,
       0.2,
       {{2001, 50}, {2003, 50}, {2006, 55}},
       {{44510, 50}},
       3,
       "zq110",
       5001,
       1.0},
      {40101,
       "斩仙葫芦",
       30502,
       20,
       0.3,
       {{2005, 416}, {2007, 125}, {2010, 333}},
       {{44500, 50}},
       4,
       "zq101",
       5002,
       1.0},
      {40102,
       "金霞风火轮",
       30503,
       20,
       0.3,
       {{2002, 83}, {2004, 83}},
       {{44550, 50}},
       5,
       "zq102",
       5002,
       1.0},
      {40103,
       "白玉紫晶琴",
       30504,
       20,
       0.3,
       {{2001, 100}, {2003, 100}, {2006, 111}},
       {{44521, 50}},
       6,
       "zq103",
       5001,
       1.0},
      {40104,
       "玄冰金莲",
       30505,
       30,
       0.4,
       {{2005, 833}, {2007, 250}, {2010, 666}},
       {{44522, 50}},
       7,
       "zq104",
       5001,
       1.0},
      {40105,
       "清明上河图",
       30506,
       30,
       0.4,
       {{2002, 166}, {2004, 166}},
       {{44570, 50}},
       8,
       "zq105",
       5001,
       1.0},
      {40106,
       "两仪分光剑",
       30507,
       30,
       0.4,
       {{2001, 200}, {2003, 200}, {2006, 222}},
       {{44501, 50}},
       9,
       "zq106",
       5002,
       1.0},
      {40107,
       "龙雀扇",
       30508,
       40,
       0.5,
       {{2005, 2083}, {2007, 625}, {2010, 1666}},
       {{44523, 50}},
       10,
       "zq107",
       5001,
       1.0},
      {40108,
       "乾坤易文盘",
       30509,
       40,
       0.5,
       {{2002, 416}, {2004, 416}},
       {{44530, 50}},
       11,
       "zq108",
       5001,
       1.0},
      {40109,
       "招财元宝",
       30510,
       40,
       0.5,
       {{2001, 500}, {2003, 500}, {2006, 555}},
       {{44502, 50}},
       12,
       "zq109",
       5002,
       1.0},
      {40112,
       "白虎",
       30525,
       40,
       0.5,
       {{2002, 208}, {2004, 208}},
       {{44503, 50}},
       13,
       "zq112",
       5002,
       1.1},
      {40113,
       "凤凰",
       30526,
       40,
       0.5,
       {{2001, 500}, {2003, 500}, {2006, 555}},
       {{44560, 50}},
       14,
       "zq113",
       5002,
       1.2},
  };
}

// Our own training and rank-up content, of one rule for every mount: a mount of unlock price
// 10 x t trains with its own fragments, t of them a level up to level 20 and one more every
// further 20 levels; each level adds a twentieth of every base value; ranking up to stage s
// takes (s - 1) x t rank stones.
int bonus(int base, int lv) {
  // Multiplies before dividing so that only the final result is cut: base 50 gives 2 at level 1, 5
  // at level 2 and 50 at level 20. Level 0 gives 0.
  return base * lv / 20;
}

DataRide build() {
  DataRide d;
  // A non-const reference, because the row is moved into the map at the end of the pass; the
  // temporary vector lives until the loop ends.
  for (RideBaseRow& r : base_rows()) {
    // Prices 10 to 40 give tiers 1 to 4. The floor of 1 keeps a price below 10 from making
    // rank-ups and the first twenty levels free.
    int tier = std::max(1, r.unlockCount / 10);
    for (int lv = 1; lv <= kMountLevelTop; ++lv) {
      RideFosterRow f;
      f.fragItem = r.unlockItem;
      // At tier 1, levels 1 to 20 take one fragment, 21 to 40 take two, and level 100 takes five.
      f.fragCount = tier + (lv - 1) / 20;
      for (auto [attr, base] : r.baseProp) {
        f.fosterProp[attr] = bonus(base, lv);
        // The difference of two cut totals, not a cut twentieth, so that the steps add up exactly
        // to fosterProp: base 50 gains 2 at level 1 and 3 at level 2, together 5.
        f.fosterEffect[attr] = bonus(base, lv) - bonus(base, lv - 1);
      }
      d.ridefoster.emplace(key(r.id, lv), std::move(f));
    }
    // Stage 1 is where a mount starts, so it has no row and rank() answers null for it. Tier 4
    // pays 4 stones for stage 2 and 36 for stage 10.
    for (int s = 2; s <= kMountStageTop; ++s) {
      d.riderank.emplace(key(r.id, s), RideRankRow{kRankStone, (s - 1) * tier});
    }
    // The move must come last, since the loops above still read the row.
    int id = r.id;
    d.ridebase.emplace(id, std::move(r));
  }
  return d;
}

}  // namespace

const DataRide& DataRide::standard() {
  static const DataRide d = build();
  return d;
}

const RideBaseRow* DataRide::base(std::int64_t id) const {
  auto it = ridebase.find(static_cast<int>(id));
  // The cast can fold a wide id onto an existing key; comparing with the full id turns such a hit
  // into null.
  return it == ridebase.end() || it->first != id ? nullptr : &it->second;
}

const RideFosterRow* DataRide::foster(std::int64_t id, std::int64_t lv) const {
  auto it = ridefoster.find(key(id, lv));
  return it == ridefoster.end() ? nullptr : &it->second;
}

const RideRankRow* DataRide::rank(std::int64_t id, std::int64_t stage) const {
  auto it = riderank.find(key(id, stage));
  return it == riderank.end() ? nullptr : &it->second;
}

const MountMaterialRow* mount_material(std::int64_t itemId) {
  static const std::map<int, MountMaterialRow> rows = [] {
    std::map<int, MountMaterialRow> m;
    const char* sources[] = {"205", "206", "207", "208"};
    int k = 0;
    // Sources are dealt out in list order, not id order: the first and fifth mounts both get
    // "205". Reordering the base rows therefore changes where fragments are said to come from.
    for (const RideBaseRow& r : base_rows()) {
      int tier = std::max(1, r.unlockCount / 10);
      m[r.unlockItem] = {r.unlockItem, r.name + "碎片", 5 * tier, sources[k++ % 4]};
    }
    m[kRankStone] = {kRankStone, "炼魂石", 20, "207"};
    return m;
  }();
  auto it = rows.find(static_cast<int>(itemId));
  return it == rows.end() || it->first != itemId ? nullptr : &it->second;
}

const MountSkillRow* mount_skill(std::int64_t skillId) {
  static const std::map<int, MountSkillRow> rows = [] {
    std::vector<MountSkillRow> v = {
        {44500, "葫芦收魂", "zqjn001", "攻击时有10%几率吸取目标5%的生命。"},
        {44501, "两仪剑气", "zqjn002", "普通攻击有15%几率追加一次剑气，造成50%伤害。"},
        {44502, "招财进宝", "zqjn003", "战斗胜利后获得的灵石提高10%。"},
        {44503, "白虎啸", "zqjn004", "战斗开始时降低全体敌人8%物防，持续2回合。"},
        {44510, "鹤鸣九天", "zqjn005", "战斗开始时自身速度提高15%，持续3回合。"},
        {44520, "祥云护体", "zqjn006", "战斗开始时为自身增加10%生命上限。"},
        {44521, "清心琴音", "zqjn007", "每回合开始时有20%几率解除自身一个不良状态。"},
        {44522, "冰莲绽放", "zqjn008", "受到攻击时有10%几率冰冻攻击者1回合。"},
        {44523, "龙雀扇风", "zqjn009", "暴击时额外造成20%伤害。"},
        {44530, "乾坤挪移", "zqjn010", "受到致命伤害时有15%几率免疫此次伤害。"},
        {44540, "五行阵", "zqjn011", "战斗开始时全体队友物防和法防提高5%。"},
        {44550, "风火轮转", "zqjn012", "每回合有10%几率获得一次额外行动。"},
        {44560, "凤凰涅槃", "zqjn013", "每场战斗第一次死亡时以30%生命复活。"},
        {44570, "上河图卷", "zqjn014", "受到的法术伤害降低8%。"},
    };
    std::map<int, MountSkillRow> m;
    // emplace keeps the first row if an id is listed twice.
    for (auto& r : v) m.emplace(r.id, r);
    return m;
  }();
  auto it = rows.find(static_cast<int>(skillId));
  return it == rows.end() || it->first != skillId ? nullptr : &it->second;
}

// The number is the mount's place in the list, not its id or icon field: index 14 gives "zq014".
// An unknown id gets the same stem as index 1.
std::string mount_icon_stem(std::int64_t mountId) {
  const RideBaseRow* r = DataRide::standard().base(mountId);
  if (!r) return "zq001";
  std::string n = std::to_string(r->index);
  // The min stops the unsigned subtraction from wrapping once the index has more than three
  // digits.
  return "zq" + std::string(3 - std::min<std::size_t>(3, n.size()), '0') + n;
}

}  // namespace qm
