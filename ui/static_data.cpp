// Shared static tables: the attribute names, the drop packages, the loading-screen tips and the
// bag pages by VIP level.
#include "ui/static_data.h"

#include <algorithm>
#include <map>

#include "ui/conf_rows.h"

namespace qm {

// The ids have gaps, for example 3003 and 3009, so a row's position can't be derived from its id.
// Names are not unique either: 2008 and 6004 carry the same one. Look rows up by id only.
const std::vector<AttributeRow>& staticData_definition_attribute_rows() {
  static const std::vector<AttributeRow> rows = {
      // Base attributes.
      {1001, "力量", ""},
      {1002, "身法", ""},
      {1003, "精神", ""},
      {1004, "体质", ""},
      // Combat attributes.
      {2001, "物攻", ""},
      {2002, "物防", ""},
      {2003, "法攻", ""},
      {2004, "法防", ""},
      {2005, "生命", ""},
      {2006, "爆击值", ""},
      {2007, "格挡值", ""},
      {2008, "爆击率", ""},
      {2009, "格挡率", ""},
      {2010, "速度", ""},
      {2011, "爆伤倍率", ""},
      {2012, "受爆率减免", ""},
      {2013, "攻击方最终伤害增(比率)", ""},
      {2014, "攻击方最终伤害增(实值)", ""},
      {2015, "忽略敌方防御值", ""},
      {2016, "防御方最终伤害减(比率)", ""},
      {2017, "防御方最终伤害减(实值)", ""},
      {2018, "增怒（行动增加）", ""},
      {2019, "增怒（初始）", ""},
      {2020, "物攻百分比", ""},
      {2021, "物防百分比", ""},
      {2022, "法攻百分比", ""},
      {2023, "法防百分比", ""},
      {2024, "生命百分比", ""},
      {2025, "爆击值百分比", ""},
      {2026, "格挡值百分比", ""},
      {2027, "治疗效果加成-总", ""},
      {2028, "受治疗系数-总", ""},
      {2029, "速度百分比", ""},
      // States and lasting effects.
      {3001, "眩晕", ""},
      {3002, "禁魔", ""},
      {3004, "定值持续伤害", ""},
      {3005, "血量上限百分比持续伤害", ""},
      {3006, "物攻百分比持续伤害", ""},
      {3007, "魔攻百分比持续伤害", ""},
      {3008, "生命上限比例恢复生命", ""},
      {3011, "抵伤护盾", ""},
      {3012, "定值反伤", ""},
      {3013, "耗怒减少（实值）", ""},
      {3014, "耗怒减少（比例）", ""},
      {3021, "具体技能耗怒减少（比例）", ""},
      {3022, "免疫状态", ""},
      // Gains.
      {4001, "经验增加", ""},
      {4002, "黄金时产-比例", ""},
      {4003, "黄金时产-实值", ""},
      // Privileges and special items.
      {5001, "治疗之力", ""},
      {5002, "免费扫荡", ""},
      {5003, "悬赏助手", ""},
      {5004, "时间之神", ""},
      {5005, "专属buff", ""},
      {5006, "随身市场", ""},
      {5007, "变身卡", ""},
      {5008, "vip", ""},
      // Skill effect parameters.
      {6001, "伤害比例", ""},
      {6002, "定值伤害", ""},
      {6003, "额外伤害", ""},
      {6004, "爆击率", ""},
      {6005, "驱散目标对象buff", ""},
      {6006, "减少目标对象怒气", ""},
      {6007, "为作用对象添加buff", ""},
      {6008, "吸血比例", ""},
      {6009, "生命上限恢复系数", ""},
      {6010, "攻击力恢复系数", ""},
      {6011, "恢复定值", ""},
      {6012, "为作用对象恢复怒气", ""},
      {6013, "节省怒气", ""},
      {6014, "为自己添加buff", ""},
      {6015, "为己方全体添加buff", ""},
      {6016, "恢复自身怒气", ""},
      {6017, "为自身恢复生命上限比例系数", ""},
      {6018, "受治疗系数", ""},
      {6019, "治疗效果加成", ""},
      // Trigger moments.
      {7001, "爆击后", ""},
      {7002, "格挡后", ""},
      {7003, "行动后", ""},
      {7004, "造成伤害后", ""},
      // Special chances.
      {8001, "几率无视伤害", ""},
      {8002, "攻击几率恢复生命", ""},
      {8003, "攻击几率吸血", ""},
      {8004, "几率反弹伤害", ""},
      {8005, "不爆", ""},
      {8006, "伤害浮动扩大", ""},
  };
  return rows;
}

// Scans the rows from the front and returns a pointer into the static table, which stays valid for
// the rest of the program. An id in a gap, such as 3003, gives nullptr.
const AttributeRow* staticData_definition_attribute(std::int64_t id) {
  const auto& rows = staticData_definition_attribute_rows();
  auto it =
      std::find_if(rows.begin(), rows.end(), [&](const AttributeRow& r) { return r.id == id; });
  return it == rows.end() ? nullptr : &*it;
}

namespace {

// The values follow the field order type, matID, bind, count, value. An item leaves value at 0 and
// keeps the default weights: item(30002, 5) becomes {-17, 30002, 2, 5, 0}.
DropEntry item(int id, int count) {
  return DropEntry{-17, id, 2, count, 0};
}
// A currency fills value and leaves matID and count at 0, so a reader must look at type before
// choosing the amount: currency(-1, 20000) has count 0 and value 20000.
DropEntry currency(int type, int value) {
  return DropEntry{type, 0, 2, 0, value};
}

const std::map<int, DropPackage>& drops() {
  // The lambda runs once, on the first call. The map is const afterwards, so pointers to its
  // packages stay valid.
  static const std::map<int, DropPackage> rows = [] {
    std::map<int, DropPackage> m;
    // Puts every entry into a group of its own, in the order given: package 50021 with four
    // entries gets four groups, and its currency is group 3.
    auto add = [&m](int id, std::vector<DropEntry> entries) {
      DropPackage p;
      p.id = id;
      for (DropEntry& e : entries) p.ids.push_back({e});
      // emplace keeps the first package of an id and silently drops a later one, so an id added
      // twice would lose its second contents.
      m.emplace(id, std::move(p));
    };
    add(50018, {item(31231, 1), currency(-2, 500)});
    add(50019, {item(30002, 5), currency(-3, 800)});
    add(50020, {item(31000, 3), item(31231, 3), item(38053, 1), currency(-1, 10000)});
    add(50021, {item(30001, 5), item(31000, 2), item(34000, 1), currency(-1, 20000)});
    // The activity-point gift tiers.
    add(54920, {currency(-1, 5000), item(30002, 2)});
    add(54921, {currency(-1, 10000), item(31000, 2), currency(-3, 500)});
    add(54922, {currency(-1, 20000), item(31231, 2), currency(-2, 1000)});
    add(54923, {currency(-100, 20), item(34000, 1), currency(-1, 30000)});
    add(56712, {item(31232, 1), item(34001, 2), currency(-100, 50)});
    // The login run's gifts of days 1 to 7, growing with the run.
    add(54907, {currency(-1, 2000), item(31100, 1)});
    add(54908, {currency(-1, 3000), item(31100, 2)});
    add(54909, {currency(-1, 4000), item(30002, 2), currency(-3, 200)});
    add(54910, {currency(-1, 5000), item(31100, 2), currency(-2, 300)});
    add(54911, {currency(-1, 6000), item(31101, 1), currency(-3, 400)});
    add(54912, {currency(-1, 8000), item(31000, 2), currency(-2, 500)});
    add(54913, {currency(-100, 20), item(31231, 2), currency(-1, 10000)});
    // The consume and first recharge gifts.
    add(54914, {item(31100, 3), currency(-1, 5000)});
    add(54915, {item(31101, 2), currency(-1, 10000)});
    add(54916, {item(31231, 2), currency(-1, 20000)});
    add(54917, {item(30002, 5), currency(-100, 10)});
    // The monthly sign-in's five tiers.
    add(50206, {currency(-1, 5000), item(31100, 1)});
    add(50207, {currency(-1, 10000), item(30002, 2)});
    add(50208, {currency(-3, 1000), item(31101, 1), currency(-1, 15000)});
    add(50209, {currency(-2, 1000), item(31000, 3), currency(-1, 20000)});
    add(50210, {currency(-100, 50), item(31231, 2), currency(-1, 30000)});
    // The share milestones: the level shares grow with the level, the others give one pack.
    for (int k = 0; k < 6; ++k)
      add(56400 + k, {currency(-1, 5000 * (k + 1)), currency(-100, 10 * (k + 1))});
    // Both ends are included, which makes ten equal packs. They continue right after the level
    // shares, whose last one, 56405, holds 30000 of currency -1 and 60 of currency -100.
    for (int id = 56406; id <= 56415; ++id) add(id, {currency(-1, 8000), currency(-100, 20)});
    // A share of no milestone names this package: it rewards nothing.
    add(50000, {});
    // The chest lottery's tiers, rarest first: a tier of two packages holds the one shown to
    // class 2 and the one shown to every other class, as the chest's show list.
    const int tiers[3][6][2] = {
        {{38856, 38864},
         {38834, 38842},
         {30504, 30504},
         {31074, 31074},
         {31800, 31800},
         {31700, 31700}},
        {{38952, 38960},
         {38906, 38914},
         {30507, 30507},
         {31074, 31074},
         {31801, 31801},
         {31700, 31700}},
        {{39000, 39008},
         {30705, 30705},
         {30508, 30508},
         {31074, 31074},
         {31802, 31802},
         {31700, 31700}},
    };
    // One counter runs through all three chests, so every id depends on the tiers before it. The
    // first chest takes 56200 to 56207, the second 56208 to 56215 and the third 56216 to 56222.
    // Turning a single tier into a pair shifts all later ids by one.
    int next = 56200;
    for (const auto& chest : tiers) {
      for (const auto& tier : chest) {
        add(next++, {item(tier[0], 1)});
        // Equal numbers in a tier mean that all classes share one package. The first chest's
        // opening tier takes 56200 and 56201, while its tier of 30504 takes 56204 alone.
        if (tier[1] != tier[0]) add(next++, {item(tier[1], 1)});
      }
    }
    // The card lottery's prize kinds, in the order of its table.
    add(56100, {currency(-1, 5000)});
    add(56101, {currency(-2, 1000)});
    add(56102, {currency(-3, 1000)});
    // The position decides the package id: 31050 becomes 56103 and 34011, the ninth, becomes
    // 56111. Reordering the array would give existing ids other prizes.
    const int prizes[9] = {31050, 30706, 30500, 30515, 30731, 31008, 31051, 31054, 34011};
    for (int k = 0; k < 9; ++k) add(56103 + k, {item(prizes[k], 1)});
    return m;
  }();
  return rows;
}

}  // namespace

// An unknown id gives nullptr, whereas 50000 gives a real package without groups. Callers need to
// handle both: test the pointer first, then expect that ids may be empty.
const DropPackage* DropDB(std::int64_t id) {
  return find_conf_row(drops(), id);
}

// The random draw picks by position and not by the id column, so the two agree only while the ids
// run from 1 without gaps. The first row also serves as the answer when the drawn number is out of
// range.
const std::vector<HelpTextRow>& Help_text_Sheet1() {
  static const std::vector<HelpTextRow> rows = {
      {1, "强化装备时放入幸运符，可以提高强化的成功率。"},
      {2, "高级幸运符比普通幸运符更能提高强化成功率。"},
      {3, "强化失败不会让装备损坏，放心大胆地强化吧。"},
      {4, "把宝石拖到装备的孔上，就能完成镶嵌。"},
      {5, "宝石可以从装备上拆下，再镶嵌到新的装备上。"},
      {6, "同色宝石镶嵌越多，装备的属性提升越明显。"},
      {7, "洗练时锁定满意的属性，它就不会被洗掉。"},
      {8, "锁定的属性越多，洗练需要的灵钻也越多。"},
      {9, "一键占卜可以连续占卜，直到灵石不足或命珠背包已满。"},
      {10, "占卜到的高品质命珠，记得及时装备到命盘上。"},
      {11, "成为VIP可以获得更多的体力购买次数。"},
      {12, "VIP等级越高，背包可以开启的页数越多。"},
      {13, "VIP玩家可以免费扫荡副本，节省大量时间。"},
      {14, "VIP等级提升后，每天可以领取更丰厚的礼包。"},
      {15, "首次充值可以获得超值的首充大礼包。"},
      {16, "首充礼包中有珍贵的装备和大量灵石。"},
      {17, "充值任意金额即可获得首充奖励，机会只有一次。"},
      {18, "充值获得的灵钻可以在商城购买各种道具。"},
  };
  return rows;
}

// Levels above 2 have no row here. getStaticDataCharBagCount then falls back to one page, fewer
// than the two of level 0.
const std::vector<VipBagRow>& default_vip_itembag_rows() {
  static const std::vector<VipBagRow> rows = {{0, 2}, {1, 3}, {2, 4}};
  return rows;
}

}  // namespace qm
