/*
 * Runs the level-up window in a headless world. Each test delivers character records through
 * detail(), which also plays the host's part of asking for the window, then lets frames run until
 * the queue opens it and reads the resulting screen tree. The first record only sets the level to
 * compare with, so a test needs a second, higher one to get a window. Covered are the levels that
 * queue it, its content by level and class, its layout, and how touches and time-outs free the
 * queue.
 */
#include "account/char_upgrade.h"

#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// The references point into w, so w has to stay the first member: members are initialised in the
// order they are declared.
struct UpgradeWorld {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  CharUpgrade& up = L.character.upgrade;
  headless::Screen& s = hh.screen;

  UpgradeWorld() {
    L.start();
    w.use_plain_connect_slots();
    // The same id as in the records of detail().
    L.g.globalCharId = 7;
  }
  // The attribute values are fixed, so the tests can expect exact texts. The image is the class's
  // template of sex 0: class 2 gives 100002.
  void detail(std::int64_t lv, std::int64_t cls = 1) {
    devserver::Fields m{{"charId", 7},
                        {"charLevel", lv},
                        {"charJobs", cls},
                        {"charSex", 0},
                        {"charImage", 100000 + 2 * (cls - 1)},
                        {"Atk", 120},
                        {"Def", 40},
                        {"Matk", 30},
                        {"Mdef", 20},
                        {"Spd", 33},
                        {"Crit", 44},
                        {"Blk", 11},
                        {"charMaxHP", 900},
                        {"BattleEff", 1620}};
    // Counted before the delivery, so that an effect left from an earlier record does not ask for
    // a window again.
    const std::size_t effects = s.msg_effects.size();
    w.deliver(protCharDetailInfo_S2C_Id, m);
    // As the host does: once its level-up effect has played it asks for the level-up window.
    if (s.msg_effects.size() > effects && s.msg_effects.back() == 0)
      hh.call("QMCharShowUpgradeView");
  }
  std::size_t queued_windows() const {
    std::size_t n = 0;
    for (const auto& e : L.ui.deque().UIdequeDataTable)
      n += e.kind == UIdequetypeTable::upgradePromptView;
    return n;
  }
  // The walking scene with the own figure standing; frames until the window opens.
  bool open_in_scene() {
    L.g.globalBeInGameScene = true;
    // With this flag set the default _get_scene_player finds a figure; without it the opener
    // builds nothing.
    L.g.globalFinishCreatedLeadChar = true;
    // Gives up after five frames and reports the outcome, so a window that never opens fails the
    // caller's assertion and does not hang the test.
    for (int i = 0; i < 5 && !up.charUpgrade; ++i) {
      hh.advance_ms(16);
      hh.frame();
    }
    return up.charUpgrade.has_value();
  }
  // Needs an open window, as the root id is read without a check.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (int id : s.find_by_kind(headless::Kind::Label, *up.charUpgrade))
      out.push_back(s.node(id)->text);
    return out;
  }
  bool has_text(const std::string& t) const {
    auto all = texts();
    return std::find(all.begin(), all.end(), t) != all.end();
  }
};

struct UpgradeFixture : ::testing::Test, UpgradeWorld {};

TEST_F(UpgradeFixture, OnlyALevelUpAboveTenQueuesTheWindow) {
  // The cases sit around the limit: 9 to 10 is a rise that ends too low, 12 to 12 is high enough
  // but no rise, and 10 to 13 gains three levels in one record yet queues one window.
  const struct {
    std::int64_t from, to;
    std::size_t queued;
  } cases[] = {{9, 10, 0}, {8, 9, 0}, {10, 11, 1}, {10, 13, 1}, {12, 12, 0}};
  for (auto c : cases) {
    UpgradeWorld f;  // a fresh logic per sequence
    f.detail(c.from);
    f.detail(c.to);
    EXPECT_EQ(f.queued_windows(), c.queued) << c.from << "->" << c.to;
  }
}

TEST_F(UpgradeFixture, WindowOfLevelElevenWithItsDungeon) {
  detail(10);
  detail(11);
  ASSERT_TRUE(open_in_scene());
  const int root = *up.charUpgrade;
  EXPECT_EQ(s.node(root)->parent, s.layer(headless::Layer::Interface));
  // One picture for each digit of 11.
  EXPECT_EQ(s.find_by_picture("upgrade_num_1.png", root).size(), 2u);
  EXPECT_NE(s.first_by_picture("res/pic/MW0.pvr.ccz", root), 0);
  // Three panels, each made of an upper and a lower half.
  EXPECT_EQ(s.find_by_picture("upgrade_bg.png", root).size(), 6u);
  // Class 1 grows in physical attack, defence and hit points.
  for (const char* t : {"物攻 120", "(+8)", "物防 40", "(+2)", "生命值 900", "(+60)", "1620",
                        "开放新副本:", "黑风岭"}) {
    EXPECT_TRUE(has_text(t)) << t;
  }
  EXPECT_FALSE(has_text("本级内开放:"));
  EXPECT_EQ(s.find_by_picture("public_iconbox.png", root).size(), 1u);
  // A touch anywhere closes it, and the queue is free again.
  EXPECT_TRUE(L.ui.deque().open);
  ASSERT_TRUE(s.touch(root));
  EXPECT_FALSE(s.exists(root));
  EXPECT_FALSE(up.charUpgrade);
  EXPECT_FALSE(up.charUpgradeCloseKey);
  EXPECT_FALSE(L.ui.deque().open);
  EXPECT_EQ(queued_windows(), 0u);
}

TEST_F(UpgradeFixture, LevelTwentyListsItsFeaturesAndDungeon) {
  detail(19);
  detail(20);
  ASSERT_TRUE(open_in_scene());
  EXPECT_TRUE(has_text("本级内开放:"));
  // The names are joined into one label with four spaces between them, so the whole string has to
  // match, order included.
  EXPECT_TRUE(has_text("洞府    日常任务    神奇宝箱    上古魔神"));
  EXPECT_TRUE(has_text("赤焰山"));
}

TEST_F(UpgradeFixture, ALevelWithNothingNewShowsHeaderAndAttributesOnly) {
  detail(11);
  detail(12);
  ASSERT_TRUE(open_in_scene());
  EXPECT_FALSE(has_text("开放新副本:"));
  EXPECT_FALSE(has_text("本级内开放:"));
  EXPECT_TRUE(has_text("物攻 120"));
}

// Class 7 has no row in the table and must give an empty list.
TEST_F(UpgradeFixture, AttributeRowsFollowTheClass) {
  const struct {
    std::int64_t cls;
    std::vector<std::string> texts;
  } cases[] = {
      {1, {"物攻", "物防", "生命值"}},
      {2, {"物攻", "物防", "爆击值", "速度", "生命值"}},
      {3, {"法攻", "法防", "生命值"}},
      {7, {}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& r : up.attribute_rows(c.cls)) got.push_back(r.text);
    EXPECT_EQ(got, c.texts) << c.cls;
  }
}

// The window's attribute rows read their names through the level-up's context, for every name
// a class of the table grows.
TEST(CharUpgradeTexts, TheAttributeRowsReadThroughTheLevelUpsContext) {
  const struct {
    std::int64_t cls;
    std::vector<const char*> shown;
  } cases[] = {
      {1, {"物攻 120", "物防 40", "生命值 900"}},
      {2, {"物攻 120", "物防 40", "爆击值 44", "速度 33", "生命值 900"}},
      {3, {"法攻 30", "法防 20", "生命值 900"}},
  };
  // A multimap, because the one context key carries all eight names.
  std::multimap<std::string, std::string> texts;
  for (const char* t : {"物攻", "物防", "法攻", "法防", "爆击值", "格挡值", "速度", "生命值"}) {
    texts.emplace("升级", t);
  }
  for (const auto& c : cases) {
    // A fresh world per class, so that each one goes through its own rise from 10 to 11.
    UpgradeWorld w;
    test::translate_in_context(w.hh, texts);
    w.detail(10, c.cls);
    w.detail(11, c.cls);
    ASSERT_TRUE(w.open_in_scene()) << c.cls;
    for (const char* t : c.shown) EXPECT_TRUE(w.has_text(test::translated(t))) << c.cls << t;
  }
}

TEST_F(UpgradeFixture, FiveAttributeRowsMakeTheFirstPanelTaller) {
  auto panel_tops = [this] {
    std::vector<double> ys;
    for (int id : s.find_by_picture("upgrade_bg.png", *up.charUpgrade)) {
      const auto* n = s.node(id);
      // Takes the upper half of each panel only, which gives one height per panel. The height is
      // read from the parent node, where the panel is placed.
      if (!n->flip_y) ys.push_back(s.node(n->parent)->y);
    }
    return ys;
  };
  detail(11, 1);
  detail(12, 1);
  ASSERT_TRUE(open_in_scene());
  auto three = panel_tops();
  // Closing the first window frees the queue for the second one.
  s.touch(*up.charUpgrade);

  // One record is enough here, as level 12 is already known. Class 2 grows five attributes where
  // class 1 grows three.
  detail(13, 2);
  for (int i = 0; i < 10 && !up.charUpgrade; ++i) {
    hh.advance_ms(16);
    hh.frame();
  }
  ASSERT_TRUE(up.charUpgrade);
  auto five = panel_tops();
  ASSERT_EQ(three.size(), 3u);
  ASSERT_EQ(five.size(), 3u);
  // The dungeon panel keeps its height of 150, so its middle moves by the full step, from -43 to
  // -68.
  EXPECT_DOUBLE_EQ(five[1], three[1] - 25);  // the dungeon panel moved down one step
  EXPECT_TRUE(has_text("速度 33"));
}

TEST_F(UpgradeFixture, NoFigureInTheSceneNoWindowAndTheQueueGoesOn) {
  detail(10);
  detail(11);
  L.g.globalBeInGameScene = true;
  L.g.globalFinishCreatedLeadChar = false;
  hh.frame();
  EXPECT_FALSE(up.charUpgrade);
  // The entry holds the queue although no window was built; only the time-out below lets it go.
  EXPECT_TRUE(L.ui.deque().open);
  for (int i = 0; i < 10; ++i) {
    hh.advance_ms(1000);
    hh.frame();
  }
  EXPECT_FALSE(L.ui.deque().open);
  EXPECT_EQ(queued_windows(), 0u);
}

TEST_F(UpgradeFixture, AWindowPastItsTimeOutClosesWithoutFreeingTheNext) {
  detail(10);
  detail(11);
  ASSERT_TRUE(open_in_scene());
  const int first = *up.charUpgrade;
  for (int i = 0; i < 7; ++i) {  // the queue lets the entry go after 5 s
    hh.advance_ms(1000);
    hh.frame();
  }
  EXPECT_FALSE(L.ui.deque().open);
  // The first window is still on screen while this level-up queues the second.
  detail(12);
  // The field keeps the first window's id until the second opens, so waiting for it to be set
  // would end at once.
  for (int i = 0; i < 5 && up.charUpgrade == first; ++i) {
    hh.advance_ms(16);
    hh.frame();
  }
  ASSERT_NE(up.charUpgrade, first);
  const int second = *up.charUpgrade;
  // The id passed to the destructor handler is no longer the current one, so the second window's
  // key must stay untouched.
  s.touch(first);
  EXPECT_TRUE(L.ui.deque().open);  // the second window's entry stays open
  EXPECT_EQ(up.charUpgrade, second);
  s.touch(second);
  EXPECT_FALSE(L.ui.deque().open);
  EXPECT_FALSE(up.charUpgrade);
}

TEST_F(UpgradeFixture, TheSceneTellsWhereTheFigureIs) {
  // The record says 100000 and the slot says 100005; the portrait has to follow the slot.
  up._get_scene_player = [](std::int64_t) { return std::optional<std::int64_t>(100005); };
  detail(10);
  detail(11);
  ASSERT_TRUE(open_in_scene());
  EXPECT_NE(s.first_by_picture("res/pic/TS1.pvr.ccz", *up.charUpgrade), 0);
}

}  // namespace
}  // namespace qm
