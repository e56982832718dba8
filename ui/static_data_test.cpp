/*
 * Checks how ids turn into names and icons, how character templates give pictures and class names,
 * and what the static tables return. Most tests compare a list of ids with expected results, among
 * them range ends, gaps and unknown ids, where the fallbacks matter most. The static tables are
 * shared by the whole program, while the log, the host functions and the neighbour hooks belong to
 * the World a test creates. Replacing a hook therefore affects that test alone.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

using World = testkit::UiWorld;

TEST(IdSpace, EveryRangeGivesItsRowsNameAndIcon) {
  World w;
  // One id with the name and the full icon path expected for it.
  struct Case {
    std::int64_t id;
    const char* name;
    const char* icon;
  };
  // Several ranges are probed at both ends, such as 30000 with 32999 and 41000 with 41999. The
  // icon of 30000 equals the fallback picture, so for that row only the name proves that it was
  // found.
  const Case cases[] = {
      {13000, "洞天福地", "res/icon/jz001.png"},   {20000, "王天师", "res/icon/npc001.png"},
      {20025, "南极仙翁", "res/icon/npc025.png"},  {22000, "山贼团", "res/icon/mg001.png"},
      {24000, "山贼", "res/icon/gw001.png"},       {25999, "妖王", "res/icon/gw999.png"},
      {30000, "钱财", "res/icon/djtb084.png"},     {30001, "贤明草", "res/icon/djtb162.png"},
      {32999, "大灵石袋", "res/icon/djtb300.png"}, {34000, "一级物攻石", "res/icon/bs001.png"},
      {36000, "厄运", "res/icon/ys36000.png"},     {38053, "玄铁甲", "res/icon/zb053.png"},
      {39999, "轩辕剑", "res/icon/zb999.png"},     {40000, "七彩祥云", "res/icon/zq001.png"},
      {41000, "小青", "res/icon/hb001.png"},       {41999, "紫霞", "res/icon/hb999.png"},
      {42000, "烈焰斩", "res/icon/jn001.png"},     {46000, "聚灵术", "res/icon/kj001.png"},
      {60000, "眩晕", "res/icon/buff010.png"},     {69999, "鼓舞", "res/icon/buff999.png"},
      {80000, "青衫", "res/icon/sz001.png"},       {82999, "霓裳", "res/icon/sz999.png"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.ui.getResourcesName(c.id), c.name) << c.id;
    EXPECT_EQ(w.ui.getResourcesIcon(c.id), c.icon) << c.id;
  }
}

// The gems of the conversion table are named by their level in words, the kind and "石".
TEST(IdSpace, GemsAreNamedByLevelAndKind) {
  World w;
  // Each kind starts 50 ids after the previous one, and the offset within the kind is the level
  // minus one. 34204 is 34200 plus 4, a level five life gem; 34361 is 34350 plus 11, a level
  // twelve speed gem.
  const std::pair<std::int64_t, const char*> cases[] = {
      {34000, "一级物攻石"}, {34001, "二级物攻石"},   {34011, "十二级物攻石"},
      {34050, "一级物防石"}, {34109, "十级法攻石"},   {34150, "一级法防石"},
      {34204, "五级生命石"}, {34258, "九级爆击石"},   {34310, "十一级格挡石"},
      {34350, "一级速度石"}, {34361, "十二级速度石"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(w.ui.getResourcesName(id), name) << id;
}

TEST(IdSpace, TheDungeonRangeAsksTheDungeonTable) {
  World w;
  EXPECT_EQ(w.ui.getResourcesName(12003), "黑风岭");
  EXPECT_EQ(w.ui.getResourcesIcon(12003), "res/FBIcon/fb004.png");
  // An id of the range the table has no row of falls back.
  EXPECT_EQ(w.ui.getResourcesName(12500), "");
  // The fallback picture comes from res/icon/ even though the id lies in the dungeon range.
  EXPECT_EQ(w.ui.getResourcesIcon(12500), "res/icon/djtb084.png");
}

TEST(IdSpace, IdsOutsideTheRangesOrWithoutRowsFallBack) {
  World w;
  // 21999, 23799, 37999 and 40999 lie in the ranges of the NPCs, the groups, the orbs and the
  // mounts, whose tables have no row of them.
  const std::int64_t outside[] = {-17,   -1,    0,     11999, 14000, 26000, 29999,
                                  33000, 12500, 45000, 47000, 70000, 83000, 100001,
                                  31999, 21999, 23799, 37999, 40999};
  for (std::int64_t id : outside) {
    w.hh.log_lines.clear();
    EXPECT_EQ(w.ui.getResourcesIcon(id), "res/icon/djtb084.png") << id;
    // Checked before the name is asked for, because getResourcesName logs the same text and would
    // hide a missing message from the icon lookup.
    EXPECT_TRUE(w.hh.logged("未找到id，出错了！")) << id;
    EXPECT_EQ(w.ui.getResourcesName(id), "") << id;
  }
  w.hh.log_lines.clear();
  EXPECT_EQ(w.ui.getResourcesIcon(std::nullopt), "res/icon/djtb084.png");
  EXPECT_TRUE(w.hh.logged("id为nil出错了"));
  EXPECT_EQ(w.ui.getResourcesName(std::nullopt), "");
  EXPECT_EQ(w.ui.getResourcesIcon(30003), "res/icon/djtb084.png") << "a row with an empty icon";
  // The name shows that the row exists, so the default icon above comes from its empty icon field
  // and not from a failed lookup.
  EXPECT_EQ(w.ui.getResourcesName(30003), "神秘令牌");
}

TEST(IdSpace, RangeEndsBelongToTheirRangeOnly) {
  // The ends are tested with their outer neighbours: 32999 is still an item, 33000 belongs to
  // nothing.
  const std::pair<std::int64_t, std::optional<ResSection>> cases[] = {
      {30000, ResSection::item},    {32999, ResSection::item}, {29999, std::nullopt},
      {33000, std::nullopt},        {12000, ResSection::fb},   {11999, std::nullopt},
      {82999, ResSection::fashion}, {83000, std::nullopt},
  };
  for (const auto& [id, section] : cases) EXPECT_EQ(resource_section_of(id), section) << id;
}

TEST(CharacterTemplates, PicturesAndClassNamesFallBackToTheFirstTemplate) {
  World w;
  EXPECT_EQ(w.ui.getStaticDataPlayerBagPic(100003), "res/playershow/jx1.png");
  // 999 is no template, so the picture is that of the default one.
  EXPECT_EQ(w.ui.getStaticDataPlayerBagPic(999), "res/playershow/mw0.png");
  EXPECT_EQ(w.ui.getStaticDataPlayerPicbg(100004), "res/pic/TS0.pvr.ccz");
  EXPECT_EQ(w.ui.getStaticDataPlayerPicbg(100006), "res/pic/MW0.pvr.ccz");
  EXPECT_EQ(w.ui.getCharHeadIcon(100005), "res/icon/C005T2.png");
  EXPECT_EQ(w.ui.getCharHeadIcon(-1), "res/icon/C000T2.png");
  EXPECT_EQ(w.ui.getCharRoundIcon(100002), "res/icon/C002T1.png");
  const std::pair<int, const char*> names[] = {
      {1, "明王"}, {2, "剑仙"}, {3, "天师"}, {0, ""}, {4, ""}};
  for (const auto& [occ, name] : names) EXPECT_EQ(w.ui.getOccData_OccName(occ), name) << occ;
  // The template id of a class and sex.
  for (int occ = 1; occ <= 3; ++occ) {
    for (int sex = 0; sex <= 1; ++sex) {
      // Every class takes two consecutive ids, sex 0 first: class 2 with sex 1 is 100000 + 2 * 1 +
      // 1 = 100003.
      const CharTemplateRow* row = resourceConf_char(100000 + 2 * (occ - 1) + sex);
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(row->occupation, occ);
      EXPECT_EQ(row->sex, sex);
    }
  }
}

TEST(StaticData, BagPagesByVipLevel) {
  World w;
  // 99 and -1 have no row and give the one-page minimum.
  const std::pair<int, int> cases[] = {{0, 2}, {1, 3}, {2, 4}, {99, 1}, {-1, 1}};
  for (const auto& [vip, pages] : cases) EXPECT_EQ(w.ui.getStaticDataCharBagCount(vip), pages);
  // The shop's VIP table replaces the source.
  w.ui.neighbours.vip_itembag = [](int vip) -> std::optional<int> {
    if (vip == 9) return 10;
    return std::nullopt;
  };
  EXPECT_EQ(w.ui.getStaticDataCharBagCount(9), 10);
  // Level 0 had two pages before; the replaced source knows only level 9, so 1 shows that the
  // default rows are no longer consulted.
  EXPECT_EQ(w.ui.getStaticDataCharBagCount(0), 1);
}

TEST(StaticData, EveryTipCanBeDrawnAndADrawOutOfRangeIsSafe) {
  World w;
  int low = 0, high = 0;
  // Answering with the upper bound must select the last tip, and the captured bounds show which
  // range was requested.
  w.hh.host.CQMgetRandNum = [&](int lo, int hi) {
    low = lo;
    high = hi;
    return hi;
  };
  EXPECT_EQ(w.hh.call("QMGetRandomHelpText"), Value(Help_text_Sheet1().back().Help_text));
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 18);
  // 99 lies beyond the 18 tips, so the first one is expected instead of an access past the end.
  w.hh.host.CQMgetRandNum = [](int, int) { return 99; };
  EXPECT_EQ(w.ui.QMGetRandomHelpText(), Help_text_Sheet1().front().Help_text);
}

TEST(StaticData, AttributeNamesCarryEveryRow) {
  // Adding or removing an attribute row requires changing this number too.
  EXPECT_EQ(staticData_definition_attribute_rows().size(), 86u);
  const std::pair<int, const char*> cases[] = {
      {1001, "力量"},       {2013, "攻击方最终伤害增(比率)"},
      {2029, "速度百分比"}, {3022, "免疫状态"},
      {5008, "vip"},        {6019, "治疗效果加成"},
      {7004, "造成伤害后"}, {8006, "伤害浮动扩大"}};
  for (const auto& [id, name] : cases) {
    ASSERT_NE(staticData_definition_attribute(id), nullptr) << id;
    EXPECT_EQ(staticData_definition_attribute(id)->attribute, name);
  }
  // 3003 falls in the gap between 3002 and 3004.
  EXPECT_EQ(staticData_definition_attribute(3003), nullptr);
}

TEST(StaticData, DropPackagesListTheirEntriesInGroupOrder) {
  const DropPackage* p = DropDB(50021);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->ids.size(), 4u);
  int items = 0;
  for (const auto& group : p->ids) {
    // Every group holds exactly one entry, which makes group[0] valid in the next step.
    ASSERT_EQ(group.size(), 1u);
    if (group[0].type == -17) ++items;
  }
  EXPECT_EQ(items, 3);
  // The currency was listed last, so it is found at group 3 after the three items.
  EXPECT_EQ(p->ids[3][0].type, -1);
  EXPECT_EQ(p->ids[3][0].value, 20000);
  const DropPackage* q = DropDB(50020);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->ids[0][0].matID, 31000);
  EXPECT_EQ(q->ids[0][0].count, 3);
  EXPECT_EQ(q->ids[2][0].matID, 38053);
  EXPECT_EQ(DropDB(1), nullptr);
}

}  // namespace
}  // namespace qm
