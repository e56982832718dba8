// The garden scene's logic over the real wire: entering from the city, the load handed to the
// host scene in its order, the tree, herb, plant, quicken, uproot and farm replies, the
// getters the scene calls by fixed name, and the top farm level.
#include "city/garden.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "account/account.h"
#include "city/city.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"
#include "ui/function_types.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kFriend = 42;
constexpr std::int64_t kNow = 1'700'000'000;

class GardenWorld : public ::testing::Test {
 public:
  GardenWorld() {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    L.g.globalCharId = kMe;
    hh.server_seconds = kNow;
    L.golbalCharData().lv = 30;
  }
  Garden& garden() { return L.city.garden; }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  void load(std::int64_t next, std::int64_t lv = 20, std::int64_t canCharge = 1,
            std::int64_t isGain = 0) {
    w.deliver(5801, {{"gardenExp", 70},
                     {"gardenLv", lv},
                     {"farmLv", 3},
                     {"treeChargeCount", 4},
                     {"treeCanCharge", canCharge},
                     {"nextChargeTime", next},
                     {"treeSelfChargeCount", 2},
                     {"treeIsGain", isGain},
                     {"drug", "1,50001,300"},
                     {"result", 0},
                     {"nickname", "青云"}});
  }

  // The host enters a garden by this fixed name (the city's building, a friend's row of its
  // list); the load builds the scene.
  void enter(std::int64_t owner) {
    hh.call("GardenLoadFace", {Value(owner)});
    load(0);
  }
  // Touches, as a player, a control of the host's garden scene; the plot the player acts on is
  // the scene's choice.
  ::testing::AssertionResult press(std::string_view handler, std::int64_t plot = 1) {
    hh.garden.plot = plot;
    return test::touch_handler(hh.screen, handler);
  }

  test::World w;
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
};

TEST_F(GardenWorld, EnteringSendsLoadAndStatusThenFeedsSceneInOrder) {
  L.hud.mainUi.logic.ifPersonalCity = true;
  w.clear_sent();
  // The city's garden building enters by this fixed name.
  hh.call("QMGardenCreate");
  ASSERT_EQ(w.sent(5800).size(), 1u);
  EXPECT_EQ(w.sent(5800).back().i("charId"), kMe);
  ASSERT_EQ(w.sent(1214).size(), 1u);
  EXPECT_EQ(w.sent(1214).back().i("buildingId"), 13005);

  load(kNow + 90);
  ASSERT_EQ(hh.garden.loads.size(), 1u);
  const auto& g = hh.garden.loads.back();
  EXPECT_EQ(g.exp, 70);
  EXPECT_EQ(g.level, 20);
  EXPECT_EQ(g.farm, 3);
  EXPECT_EQ(g.charges, 4);
  EXPECT_EQ(g.canCharge, 1);
  EXPECT_EQ(g.drug, "1,50001,300");
  EXPECT_EQ(g.nickname, "青云");
  EXPECT_EQ(g.owner, kMe);
  EXPECT_EQ(g.treeCool, 90);
  EXPECT_EQ(g.selfCharges, 2);
  EXPECT_EQ(g.gained, 0);
  EXPECT_EQ(g.plots, 8);
  EXPECT_FALSE(L.hud.mainUi.logic.ifPersonalCity);
}

TEST_F(GardenWorld, LoadEdges) {
  // A cool-down already past is 0.
  hh.call("GardenLoadFace", {Value(kMe)});
  load(kNow - 500);
  ASSERT_EQ(hh.garden.loads.size(), 1u);
  EXPECT_EQ(hh.garden.loads.back().treeCool, 0);
  // A failed load or nonsense figures change nothing.
  w.deliver(5801, {{"result", 3}});
  load(kNow, 999);
  EXPECT_EQ(hh.garden.loads.size(), 1u);
}

// The tree's two flags are yes-or-no: a load whose flags carry another number still builds
// the scene, reading any non-zero as yes.
TEST_F(GardenWorld, TheTreesFlagsReadAnyNonZeroAsYes) {
  struct Case {
    std::int64_t canCharge, isGain, wantCanCharge, wantGained;
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 0, 1, 0}, {0, -1, 0, 1}, {-7, 9, 1, 1}};
  std::size_t built = 0;
  for (const Case& c : cases) {
    load(kNow + 10, 20, c.canCharge, c.isGain);
    ASSERT_EQ(hh.garden.loads.size(), ++built) << c.canCharge << "/" << c.isGain;
    EXPECT_EQ(hh.garden.loads.back().canCharge, c.wantCanCharge) << c.canCharge;
    EXPECT_EQ(hh.garden.loads.back().gained, c.wantGained) << c.isGain;
  }
}

TEST_F(GardenWorld, HerbReplyInOwnAndFriendsGarden) {
  hh.call("GardenLoadFace", {Value(kMe)});
  load(0);
  // A harvest in the own garden redraws and shows no text.
  w.deliver(5805, {{"result", 0}, {"idx", 1}, {"product", 12}, {"nowLv", 20}, {"nowExp", 71}});
  ASSERT_EQ(hh.garden.redraws.size(), 1u);
  EXPECT_EQ(hh.garden.redraws[0].kind, 3);
  EXPECT_EQ(hh.garden.redraws[0].b, 12);
  EXPECT_EQ(hh.garden.garden.exp, 71);
  EXPECT_FALSE(toast("药园经验值+1"));
  // Product 0 draws nothing.
  w.deliver(5805, {{"result", 0}, {"idx", 1}, {"product", 0}, {"nowLv", 20}, {"nowExp", 90}});
  EXPECT_EQ(hh.garden.redraws.size(), 1u);
  EXPECT_EQ(hh.garden.garden.exp, 71);
  // A theft in a friend's garden shows the experience notice.
  w.clear_sent();
  hh.call("GardenLoadFace", {Value(kFriend)});
  EXPECT_EQ(w.sent(5800).back().i("charId"), kFriend);
  load(0);
  EXPECT_EQ(hh.garden.garden.owner, kFriend);
  EXPECT_EQ(garden().GardenGetCharId(), kMe);
  w.deliver(5805, {{"result", 0}, {"idx", 2}, {"product", 3}, {"nowLv", 20}, {"nowExp", 72}});
  EXPECT_TRUE(toast("药园经验值+1"));
  // A refused theft shows the code's text.
  w.deliver(5805, {{"result", 5800007}});
  EXPECT_TRUE(toast("大侠!你已经偷过了!"));
}

TEST_F(GardenWorld, PlotTouchesAndActionsSendTheirMessages) {
  enter(kMe);
  w.clear_sent();
  // The own plot with nothing to take waits; a friend's plot always sends.
  ASSERT_TRUE(press("host:gardenPlot", 1));
  EXPECT_TRUE(toast("仙药需要时间来茁壮成长，请少侠30秒之后再来吧！"));
  EXPECT_TRUE(w.sent(5804).empty());
  // The host plants the seed its storage box handed it by this fixed name.
  hh.call("GardenPlant", {Value(50001), Value(3)});
  EXPECT_EQ(w.sent(5812).back().i("drugId"), 50001);
  EXPECT_EQ(w.sent(5812).back().i("idx"), 3);
  ASSERT_TRUE(press("host:gardenQuicken", 3));
  EXPECT_EQ(w.sent(5806).back().i("idx"), 3);
  ASSERT_TRUE(press("host:gardenUproot", 4));
  EXPECT_EQ(w.sent(5808).back().i("idx"), 4);
  ASSERT_TRUE(press("host:gardenFarm"));
  EXPECT_EQ(w.sent(5820).size(), 1u);
  enter(kFriend);
  ASSERT_TRUE(press("host:gardenPlot", 2));
  ASSERT_EQ(w.sent(5804).size(), 1u);
  EXPECT_EQ(w.sent(5804).back().i("charId"), kFriend);
  EXPECT_EQ(w.sent(5804).back().i("idx"), 2);
  ASSERT_TRUE(press("host:gardenTree"));
  EXPECT_EQ(w.sent(5802).back().i("charId"), kFriend);
}

// The tree's notices and the farm's texts are read through the garden's context; the plant,
// quicken and uproot replies show their texts as they are.
TEST_F(GardenWorld, ReplyTexts) {
  struct Case {
    int id;
    int result;
    const char* text;
    bool localised;
  };
  const Case cases[] = {
      {5807, 0, "加速仙药成功", false},
      {5807, 1, "灵钻不足,加速仙药失败", false},
      {5807, 2, "仙药已经成熟", false},
      {5807, 3, "已加速过,不能再加速", false},
      {5807, 4, "种植时间超过所需时间的一半，无法进行加速", false},
      {5813, 1, "种植失败", false},
      {5809, 1, "铲除仙药失败", false},
      {5821, 0, "升级药田成功", true},
      {5821, 1, "升级药田失败,灵钻不足", true},
      {5821, 2, "升级药田失败,药田未开放", true},
      {5821, 3, "升级药田失败,达到最高级", true},
  };
  std::multimap<std::string, std::string> texts = {{"药园garden", "你获得了 灵石 × %d"},
                                                   {"药园garden", "你获得了 阅历 × %d"},
                                                   {"药园garden", "药园经验值+1"}};
  for (const Case& c : cases) texts.emplace("药园garden", c.text);
  test::translate_in_context(hh, texts);
  const GardenTreeRow& t = DataGarden::standard().tree;
  w.deliver(5803, {{"type", 0}, {"result", 0}, {"nowLv", 20}, {"nowExp", 75}});
  EXPECT_EQ(hh.garden.charge_progress, t.ChargeTime);
  EXPECT_TRUE(toast(test::translated("你获得了 灵石 × ") + std::to_string(t.chargeGetStone * 30)));
  EXPECT_TRUE(toast(test::translated("药园经验值+1")));
  w.deliver(5803, {{"type", 1}, {"result", 0}, {"nowLv", 20}, {"nowExp", 75}});
  EXPECT_EQ(hh.garden.gains, 1);
  EXPECT_TRUE(
      toast(test::translated("你获得了 阅历 × ") + std::to_string(t.gainTreeGetCrystal * 30)));
  w.deliver(5803, {{"result", 5800010}});
  EXPECT_TRUE(toast("充能次数已达上限"));

  for (const Case& c : cases) {
    hh.screen.toasts.clear();
    if (c.id == 5807 || c.id == 5813) {
      w.deliver(c.id, {{"result", c.result}, {"remainTime", 600}, {"nowLv", 20}, {"nowExp", 80}});
    } else {
      w.deliver(c.id, {{"result", c.result}, {"nowLv", 20}, {"nowExp", 80}});
    }
    EXPECT_TRUE(toast(c.localised ? test::translated(c.text) : c.text)) << c.id << " " << c.result;
  }
  EXPECT_EQ(hh.garden.mature_left, 600);
  EXPECT_EQ(hh.garden.garden.farm, 1);  // one successful upgrade
  // Outside their lists the quicken and farm replies show nothing.
  hh.screen.toasts.clear();
  w.deliver(5807, {{"result", 9}});
  w.deliver(5821, {{"result", 9}});
  EXPECT_TRUE(hh.screen.toasts.empty());
  // Plant and uproot redraw the scene's plot.
  w.deliver(5813, {{"result", 0}, {"remainTime", 3600}, {"nowLv", 20}, {"nowExp", 80}});
  w.deliver(5809, {{"result", 0}, {"nowLv", 20}, {"nowExp", 80}});
  ASSERT_GE(hh.garden.redraws.size(), 2u);
  EXPECT_EQ(hh.garden.redraws[hh.garden.redraws.size() - 2].kind, 2);
  EXPECT_EQ(hh.garden.redraws.back().kind, 1);
}

// The scene asks these by their fixed names.
TEST_F(GardenWorld, GettersAndTheTopFarmLevel) {
  const DataGarden& d = DataGarden::standard();
  EXPECT_EQ(hh.call("GetGardenTotalExp", {Value(50)}).as_int(), 900);
  EXPECT_EQ(hh.call("GetGardenTotalExp", {Value(52)}).as_int(), -1);
  EXPECT_EQ(hh.call("GetFieldNum", {Value(40)}).as_int(), 12);
  EXPECT_EQ(hh.call("GetMaxFarmLV").as_int(), d.tree.FarmMaxLV);
  EXPECT_EQ(hh.call("GetCircleGainCount", {Value(9), Value(1)}).as_int(), 0);
  const double base = static_cast<double>(d.resland.at(0).gain_count);
  EXPECT_DOUBLE_EQ(hh.call("GetProducePreHour", {Value(1), Value(10)}).as_real(), base * 1.5);
  EXPECT_DOUBLE_EQ(hh.call("GetProducePreHour", {Value(1), Value(1)}).as_real(), base);
  EXPECT_EQ(hh.call("GetProducePreHour", {Value(999), Value(1)}).as_real(), 0);

  const std::string des = garden().GetFarmUpDes(2);
  EXPECT_NE(des.find("当前药田等级2"), std::string::npos);
  EXPECT_NE(des.find("下一等级3"), std::string::npos);
  EXPECT_NE(des.find("是否消耗60灵钻升级?"), std::string::npos);
  const auto up = garden().GetFarmUpData(2);
  EXPECT_DOUBLE_EQ(up[0], 0.1);
  EXPECT_DOUBLE_EQ(up[3], 0.04);
  EXPECT_DOUBLE_EQ(up[4], 60);
  // At the top there is no next level: a max-level text and zeros.
  EXPECT_EQ(garden().GetFarmUpDes(kFarmTopLevel), "药田已达最高等级");
  for (double v : garden().GetFarmUpData(kFarmTopLevel)) EXPECT_EQ(v, 0);
  const Value top = hh.call("GetFarmUpData", {Value(kFarmTopLevel)});
  ASSERT_TRUE(top.is_table());
  EXPECT_EQ(top.table()->find(Key(std::int64_t{5}))->as_real(), 0);
}

TEST_F(GardenWorld, LeavingReturnsToTheCity) {
  enter(kMe);
  L.hud.mainUi.logic.ifPersonalCity = false;
  ASSERT_TRUE(press("host:gardenExit"));
  EXPECT_TRUE(L.hud.mainUi.logic.ifPersonalCity);
  EXPECT_TRUE(L.city.QMIsPersonalCity());
}

// The city builds its main screen anew when the player comes back from the garden: the one the
// garden stood under goes first, so that one main screen stands over the city.
TEST_F(GardenWorld, BackFromTheGardenOneMainScreenStandsOverTheCity) {
  L.g.globalBeInGameScene = true;
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openPersonalCityView);
  auto main_screens = [&] {
    int n = 0;
    for (int id : hh.screen.find_by_handler("_qmTouchMainOpenButton")) n += hh.screen.shown(id);
    return n;
  };
  ASSERT_EQ(main_screens(), 1);
  ASSERT_TRUE(press("host:cityGarden"));
  load(0);
  EXPECT_FALSE(L.city.QMIsPersonalCity());
  EXPECT_EQ(main_screens(), 1);
  ASSERT_TRUE(press("host:gardenExit"));
  EXPECT_TRUE(L.city.QMIsPersonalCity());
  EXPECT_EQ(main_screens(), 1);
}

// The garden's actions, as the host's scene hands on a double touch in one frame: one request
// per plot (and per action) until its answer; another plot may be touched meanwhile.
TEST_F(GardenWorld, EachActionTouchedTwiceInOneFrameSendsOnce) {
  struct Row {
    const char* name;
    std::function<void()> touch;
    int request, reply;
  };
  enter(kFriend);
  const Row rows[] = {
      {"harvest", [&] { EXPECT_TRUE(press("host:gardenPlot", 2)); }, 5804, 5805},
      // The host plants the seed its storage box handed it by this fixed name.
      {"plant",
       [&] {
         hh.call("GardenPlant", {Value(50001), Value(3)});
       },
       5812, 5813},
      {"quicken", [&] { EXPECT_TRUE(press("host:gardenQuicken", 3)); }, 5806, 5807},
      {"uproot", [&] { EXPECT_TRUE(press("host:gardenUproot", 4)); }, 5808, 5809},
      {"tree", [&] { EXPECT_TRUE(press("host:gardenTree")); }, 5802, 5803},
      {"farm", [&] { EXPECT_TRUE(press("host:gardenFarm")); }, 5820, 5821},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    w.clear_sent();
    r.touch();
    r.touch();
    for (int k = 0; k < 5; ++k) w.frame();
    EXPECT_EQ(w.sent(r.request).size(), 1u);
    w.deliver(r.reply, {{"result", 1}});
    r.touch();
    for (int k = 0; k < 5; ++k) w.frame();
    EXPECT_EQ(w.sent(r.request).size(), 2u);
    w.deliver(r.reply, {{"result", 1}});
  }
  // Two plots harvested at once each send.
  w.clear_sent();
  ASSERT_TRUE(press("host:gardenPlot", 1));
  ASSERT_TRUE(press("host:gardenPlot", 2));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(5804).size(), 2u);
}

// Waits of several plots at once: the harvest's answer names its plot and lets that plot's
// harvest go again alone; planting's names none and answers the plot planted first.
TEST_F(GardenWorld, AnAnswerReleasesThePlotItNamesOrElseTheFirstAsked) {
  enter(kFriend);
  auto count = [&](int request, std::int64_t plot) {
    std::size_t n = 0;
    for (const auto& m : w.sent(request)) n += m.i("idx") == plot;
    return n;
  };
  auto settle = [&] {
    for (int k = 0; k < 5; ++k) w.frame();
  };
  w.clear_sent();
  ASSERT_TRUE(press("host:gardenPlot", 1));
  ASSERT_TRUE(press("host:gardenPlot", 2));
  settle();
  w.deliver(5805, {{"result", 1}, {"idx", 2}});
  ASSERT_TRUE(press("host:gardenPlot", 1));
  ASSERT_TRUE(press("host:gardenPlot", 2));
  settle();
  EXPECT_EQ(count(5804, 1), 1u) << "plot 1's harvest still waits for its answer";
  EXPECT_EQ(count(5804, 2), 2u) << "plot 2's answer lets its harvest go again";

  auto plant = [&](int plot) { hh.call("GardenPlant", {Value(50001), Value(plot)}); };
  plant(3);
  plant(4);
  settle();
  w.deliver(5813, {{"result", 1}});
  plant(3);
  plant(4);
  settle();
  EXPECT_EQ(count(5812, 3), 2u) << "the answer naming no plot answers the first planted";
  EXPECT_EQ(count(5812, 4), 1u);
}

// The farm upgrade through the host's own scene button, touched twice in one frame: one 5820
// until its answer, which lets the next touch through.
TEST_F(GardenWorld, TheSceneFarmUpgradeTouchedTwiceInOneFrameSendsOnce) {
  load(kNow + 90);
  const auto farm = hh.screen.find_by_handler("host:gardenFarm");
  ASSERT_EQ(farm.size(), 1u);
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(farm[0]));
  hh.screen.touch(farm[0]);
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(5820).size(), 1u);
  w.deliver(5821, {{"result", 1}});
  ASSERT_TRUE(hh.screen.touch(farm[0]));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(5820).size(), 2u);
}

}  // namespace
}  // namespace qm
