// The personal city against a started logic over loopback: the tables and formulas, the city
// load and the building clocks, the rise and clear replies with the do-not-remind gate, the
// building status and main icon 4, the collection, the warehouse and stove, the tech tower, and
// the gather exchange.
#include "city/city.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "account/account.h"
#include "growth/growth.h"
#include "growth/partners.h"
#include "host/ops_main_screen.h"
#include "host/ops_scene.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kNow = 1'700'000'000;

class CityWorld : public ::testing::Test {
 public:
  CityWorld() {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    L.g.globalCharId = kMe;
    hh.server_seconds = kNow;
    CharData& c = L.golbalCharData();
    c.lv = 30;
    c.money = 100000;
    c.knowledge = 5000;
    c.diamond = 100;
    c.soul = 10;
  }
  City& city() { return L.city; }
  void open_features(const std::string& ids) {
    w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", Value(ids)}, {"result", 0}});
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  bool shows(const std::string& text) const {
    for (int id : hh.screen.find_by_text(text)) {
      if (hh.screen.shown(id)) return true;
    }
    return false;
  }
  bool shown(const std::optional<int>& id) const { return id && hh.screen.shown(*id); }
  int clear_button() const {
    for (int id : hh.screen.find_by_picture("cave_cancelTime_0.png")) {
      if (hh.screen.shown(id)) return id;
    }
    return 0;
  }
  std::optional<int> main_rise() const {
    return hh.city.main_window ? hh.city.rise_button(*hh.city.main_window) : std::nullopt;
  }
  // The host's building tick, which it calls by this fixed name once a second while the city
  // stands.
  void tick(int n) {
    for (int i = 0; i < n; ++i) hh.call("QMTick", {Value(1)});
  }
  // Touches, as a player, the one shown control of that handler.
  ::testing::AssertionResult press(std::string_view handler) {
    return test::touch_handler(hh.screen, handler);
  }

  test::World w;
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
};

// ---- Tables and formulas ----------------------------------------------------------------------

TEST(CityTables, FormulasAndRows) {
  EXPECT_EQ(QMGetBuildingRiseStone(13000, 0), 0);
  EXPECT_EQ(QMGetBuildingRiseStone(13004, 0), 0);
  EXPECT_EQ(MyCityTechProductivity(1), 60);
  EXPECT_EQ(MyCityTechProductivity(5), 300);
  EXPECT_EQ(MyCityStoveProductivity(3), 300);
  EXPECT_EQ(MyCityWareHouseCopacity(10), 1000000);
  EXPECT_EQ(main_income(3, 2), 960 + 120);
  // 130 x 1.25 = 162.5 is rounded down.
  EXPECT_EQ(tech_rise_cost(46001, 2), 162);
  // Rows above 11 keep the form: income and storage by their formulas.
  ASSERT_NE(MyCityCostAndCool(40), nullptr);
  EXPECT_EQ(MyCityCostAndCool(40)->mainbuild_gold, 240 * 41);
  EXPECT_EQ(MyCityCostAndCool(40)->gold_limit, 500000 + 5000 * 40 * 40);
  EXPECT_GT(MyCityCostAndCool(12)->cost, MyCityCostAndCool(11)->cost);
  EXPECT_EQ(MyCityCostAndCool(kTopLevel + 1), nullptr);
  for (int t = kFirstTech; t <= kLastTech; ++t) EXPECT_NE(TechCoefficient(t), nullptr) << t;
  EXPECT_EQ(QMGetTimeText(0), "00:00:00");
  EXPECT_EQ(QMGetTimeText(3600 + 120 + 5), "01:02:05");
  EXPECT_EQ(QMGetTimeText(100 * 3600), "100:00:00");
  EXPECT_EQ(City::QMChangToMillion(1000000, "万"), "1000000");
  EXPECT_EQ(City::QMChangToMillion(1000001, "万"), "100万");
}

TEST_F(CityWorld, MinVipLevelAndFreeCoolGetters) {
  EXPECT_EQ(city().QMGetCoolTimeMinVipLv(), 2);  // the VIP table frees cool-downs from VIP 2
  city().neighbours.free_buildingcd = [](std::int64_t) { return 0; };
  EXPECT_EQ(city().QMGetCoolTimeMinVipLv(), 9);
  city().neighbours.free_buildingcd = [](std::int64_t lv) { return lv >= 2 ? 1 : 0; };
  EXPECT_EQ(city().QMGetCoolTimeMinVipLv(), 2);
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=3600},elapsedTime=0}"}});
  w.deliver(1207, {{"leftTime", kNow + 500}, {"goldCount", 10}, {"errorCode", 0}});
  EXPECT_EQ(city().QMGetMainBuildingCoolingTimeToC(), 3600);
  L.golbalCharData().vipLevel = 2;
  EXPECT_EQ(city().QMGetMainBuildingCoolingTimeToC(), 0);
  EXPECT_EQ(city().QMGetCollectMaxToC(), 500);
}

// The host asks by name how long spirit stones have gathered since the last collect state: up
// to now, and no further than the window's end.
TEST_F(CityWorld, TheCollectTimeRunsFromTheLastStateToNowOrTheWindowsEnd) {
  w.deliver(1207, {{"leftTime", kNow + 500}, {"goldCount", 10}, {"errorCode", 0}});
  EXPECT_EQ(hh.call("QMGetCollectTimeDis").as_int(-1), 0);
  hh.server_seconds = kNow + 120;
  EXPECT_EQ(hh.call("QMGetCollectTimeDis").as_int(-1), 120);
  hh.server_seconds = kNow + 900;
  EXPECT_EQ(hh.call("QMGetCollectTimeDis").as_int(-1), 500);
  // A window already over when the state came has gathered no time since.
  w.deliver(1207, {{"leftTime", kNow + 100}, {"goldCount", 10}, {"errorCode", 0}});
  EXPECT_EQ(hh.call("QMGetCollectTimeDis").as_int(-1), 0);
}

// ---- The city load and the clocks -------------------------------------------------------------

TEST_F(CityWorld, LoadedCooldownCountsDownOnTheMainBuildingWindow) {
  w.deliver(1203, {{"data", "{[13000]={level=3,goldHourly=960,leftTime=100},elapsedTime=30}"}});
  EXPECT_EQ(city().s.mainBuildingTable.level, 3);
  EXPECT_EQ(city().s.mainBuildingTable.endTime, kNow + 70);
  L.router.QMgameOpenOneFunction(111);
  ASSERT_TRUE(city().caveViewId());
  EXPECT_TRUE(shows("00:01:10"));
  EXPECT_NE(clear_button(), 0);
  ASSERT_TRUE(main_rise());
  EXPECT_FALSE(shown(main_rise()));
  hh.server_seconds += 70;
  tick(70);
  EXPECT_TRUE(shows("00:00:00"));
  EXPECT_FALSE(shown(main_rise()));  // the swap comes with the next tick
  tick(1);
  EXPECT_TRUE(shown(main_rise()));
  EXPECT_EQ(clear_button(), 0);
  // Opening it again while it is open does nothing.
  const int window = *city().caveViewId();
  L.router.QMgameOpenOneFunction(111);
  EXPECT_EQ(*city().caveViewId(), window);
}

// The building screens' tick swaps the clear button for the rise button when the count-down it
// runs has reached zero, whatever the server clock says: a clock that lags the ticks does not
// hold the rise back.
TEST_F(CityWorld, TheTickSwapsToRiseWhenItsCountDownEnds) {
  w.deliver(1203, {{"data",
                    "{[13000]={level=3,leftTime=3},[13001]={level=3,leftTime=3,"
                    "subRoom={[46001]=1,leftTime={[46001]=7}}},"
                    "elapsedTime=0}"}});
  struct Case {
    int router;
    std::optional<Value> arg;
    std::optional<int> headless::CityScreensHost::*window;
  };
  // The tech's cool-down runs on the tower screen too: 4 of its 7 seconds go there.
  const Case cases[] = {{111, std::nullopt, &headless::CityScreensHost::main_window},
                        {112, std::nullopt, &headless::CityScreensHost::book_window},
                        {113, Value(46001), &headless::CityScreensHost::sub_box}};
  for (const Case& c : cases) {
    if (c.arg) {
      L.router.QMgameOpenOneFunction(c.router, {*c.arg});
    } else {
      L.router.QMgameOpenOneFunction(c.router);
    }
    const std::optional<int> window = hh.city.*c.window;
    ASSERT_TRUE(window) << c.router;
    const std::optional<int> rise = hh.city.rise_button(*window);
    ASSERT_TRUE(rise) << c.router;
    EXPECT_FALSE(shown(rise)) << c.router;
    tick(3);  // the server clock stands still
    EXPECT_FALSE(shown(rise)) << c.router;
    tick(1);
    EXPECT_TRUE(shown(rise)) << c.router;
  }
}

TEST_F(CityWorld, ATickOfAnyLengthKeepsLabelAndTimeLeftTogether) {
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=10},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  hh.call("QMTick", {Value(3)});  // a tick of three seconds, as a host late by two calls it
  EXPECT_EQ(city().s.mainBuildingTable.intervalTime, 7);
  EXPECT_TRUE(shows("00:00:07"));
}

TEST_F(CityWorld, LoadEdges) {
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=20},elapsedTime=30}"}});
  EXPECT_EQ(city().s.mainBuildingTable.intervalTime, 0);
  w.deliver(1203, {{"data",
                    "{[13001]={level=4,subRoom={[46003]=2,[46008]=3,leftTime={[46003]=50,[46008]="
                    "120}}},elapsedTime=20}"}});
  EXPECT_EQ(city().s.bookSubRoomTable[46003].intervalTime, 30);
  EXPECT_EQ(city().s.bookSubRoomTable[46008].intervalTime, 100);
  EXPECT_EQ(city().s.subRoomInfo.intervalTime, 100);
  EXPECT_EQ(city().s.subRoomInfo.index, 46008);
  EXPECT_EQ(city().tech_level(46008), 3);
  // Without a leftTime the tech cool-down stays as it was.
  w.deliver(1203, {{"data", "{[13001]={level=4,subRoom={[46003]=2}},elapsedTime=0}"}});
  EXPECT_EQ(city().s.subRoomInfo.index, 46008);
  // Code-like, malformed or empty loads read as nothing and change no record.
  for (const char* bad : {"os.exit(1)", "{[13000]={level=9", "", "return {[13000]={level=9}}",
                          "{[13000]={level=-4}}"}) {
    w.deliver(1203, {{"data", bad}});
    EXPECT_EQ(city().s.mainBuildingTable.level, 3) << bad;
    EXPECT_EQ(city().s.bookRoomTable.level, 4) << bad;
  }
}

// ---- Rise and clear ---------------------------------------------------------------------------

TEST_F(CityWorld, MainRiseStartsTheCooldownOfTheOldLevel) {
  open_features("20");
  w.deliver(1203, {{"data", "{[13000]={level=3},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  ASSERT_TRUE(press("QMOnClickRise"));
  EXPECT_TRUE(w.received(1200, {{"charId", kMe}, {"buildingType", 13000}, {"index", -1}}));
  const std::int64_t icons_before = L.hud.icons.QMGetMainIconVulae(4);
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(city().s.mainBuildingTable.level, 4);
  EXPECT_TRUE(toast("升级成功"));
  EXPECT_EQ(city().s.mainBuildingTable.intervalTime, 30);  // coolTime 30 of row 3 x 1
  EXPECT_NE(clear_button(), 0);
  EXPECT_TRUE(shows("4"));
  // Icon 4 counts the main building that can still rise (30 > 4), and the entered building.
  EXPECT_EQ(L.hud.icons.QMGetMainIconVulae(4), city().QMGetCityIconCount());
  (void)icons_before;
  // The cool-down refuses the next rise before sending: its button gives way to the clear.
  w.clear_sent();
  EXPECT_FALSE(press("QMOnClickRise"));
  EXPECT_TRUE(w.sent(1200).empty());
  // A refused rise shows the code's text and changes nothing.
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 1200004}});
  EXPECT_TRUE(toast("灵石不够"));
  EXPECT_EQ(city().s.mainBuildingTable.level, 4);
}

TEST_F(CityWorld, FreeCooldownAtVipTwo) {
  city().neighbours.free_buildingcd = [](std::int64_t lv) { return lv >= 2 ? 1 : 0; };
  L.golbalCharData().vipLevel = 2;
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=500},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  EXPECT_TRUE(shows("00:00:00"));
  EXPECT_TRUE(shown(main_rise()));
  EXPECT_EQ(city().s.mainBuildingTable.endTime, kNow);
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(city().s.mainBuildingTable.level, 4);
  EXPECT_EQ(city().s.mainBuildingTable.intervalTime, 0);
  EXPECT_TRUE(shown(main_rise()));
}

TEST_F(CityWorld, PaidClearBehindTheDoNotRemindGate) {
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=300},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  ASSERT_TRUE(hh.screen.touch(clear_button()));
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_TRUE(shows("是否花费10灵钻消除冷却时间？"));
  ASSERT_TRUE(hh.screen.tick_box(box, true));
  ASSERT_TRUE(hh.screen.answer_box(box, 1));
  EXPECT_TRUE(w.received(1212, {{"charId", kMe}, {"buildingId", 13000}, {"index", -1}}));
  w.deliver(1213, {{"buildingId", 13000}, {"index", -1}, {"errorCode", 0}});
  EXPECT_TRUE(toast("消除冷却成功"));
  EXPECT_TRUE(shows("00:00:00"));
  EXPECT_TRUE(shown(main_rise()));
  // The next cool-down clears without a box.
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 0}});
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(clear_button()));
  EXPECT_EQ(hh.screen.top_box(), 0);
  EXPECT_TRUE(w.received(1212, {{"buildingId", 13000}}));
  // A new login opens the gate again.
  L.account.handover.steps.QMResetMsgBoxTimeOnLogin();
  ASSERT_TRUE(hh.screen.touch(clear_button()));
  EXPECT_NE(hh.screen.top_box(), 0);
  // A refused clear changes nothing.
  w.deliver(1213, {{"buildingId", 13000}, {"index", -1}, {"errorCode", 1200017}});
  EXPECT_TRUE(toast("灵钻不足"));
  EXPECT_GT(city().s.mainBuildingTable.intervalTime, 0);
}

// ---- Building status --------------------------------------------------------------------------

TEST_F(CityWorld, BlinkingBuildingsAndTheEnteredList) {
  open_features("20|22");
  EXPECT_EQ(city().QMBuildingStatusGetOpeningCount(), 2);
  EXPECT_EQ(city().QMGetBuildingStatusById(13002), -1);  // the warehouse never blinks
  w.deliver(1216, {{"buildingIdStr", "13000,13001,"}});
  EXPECT_EQ(city().QMBuildingStatusGetOpeningCount(), 0);
  EXPECT_EQ(city().QMGetBuildingStatusById(13000), 1);
  w.deliver(1216, {{"buildingIdStr", "x,,99999999999999999999"}});  // skipped pieces
  EXPECT_EQ(city().QMBuildingStatusGetOpeningCount(), 0);
}

TEST_F(CityWorld, EnteringABuildingIsReportedOnce) {
  open_features("20|22");
  city().sendBuildingStatus(13000);
  city().sendBuildingStatus(13000);
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(1214) >= 1; }));
  w.frame();
  EXPECT_EQ(w.gateway().count(1214), 1);
  EXPECT_EQ(city().QMBuildingStatusGetOpeningCount(), 1);
  // A feature opening during play makes its building blink again; the scene is told.
  open_features("20|22|37");
  L.hud.functionOpen.QMRegisterfunctionOpen("probe", [](int) {});
  EXPECT_TRUE(hh.city.opened.empty());
}

// ---- Collection -------------------------------------------------------------------------------

TEST_F(CityWorld, CollectButtonAmountsAndTheIconLight) {
  L.router.QMgameOpenOneFunction(105);
  ASSERT_TRUE(hh.city.city);
  w.frame();
  ASSERT_TRUE(city().collectObjectId());
  // Before any 1207: the full window at 540 an hour (level 1, gold tech 1).
  EXPECT_TRUE(shows("+4320"));
  w.deliver(1207, {{"leftTime", kNow + 3600}, {"goldCount", 77}, {"errorCode", 0}});
  EXPECT_TRUE(shows("+77"));
  for (int i = 0; i < 7; ++i) w.frame(1000);
  EXPECT_TRUE(shows("+3780"));  // (28800 - 3600) x 540 / 3600
  // An end further off than one window has gathered nothing, never a negative amount.
  city().s.restTime = kNow + 10 * kCollectWindow;
  EXPECT_EQ(city().QMGetCollectAllProduct(), 0);
  // A window already ended lights icon 4 once.
  L.hud.icons.QMResetMainUIIconFlag(4, 0);
  w.deliver(1207, {{"leftTime", kNow - 1}, {"goldCount", 5}, {"errorCode", 0}});
  w.frame();
  EXPECT_EQ(L.hud.icons.QMGetMainIconFlag(4), 1);
  L.hud.icons.QMResetMainUIIconFlag(4, 0);
  w.frame();
  EXPECT_EQ(L.hud.icons.QMGetMainIconFlag(4), 0);
  // A tap sends 1204 and hides the button for about 5 s.
  ASSERT_TRUE(press("OnMsgClickMainBuildingCollect"));
  EXPECT_TRUE(w.received(1204, {{"charId", kMe}}));
  EXPECT_FALSE(shown(city().collectObjectId()));
  w.deliver(1205, {{"errorCode", 0}});
  EXPECT_TRUE(toast("征收成功"));
  EXPECT_EQ(city().s.restTime, hh.server_seconds + kCollectWindow);
  for (int i = 0; i < 7; ++i) w.frame(1000);
  EXPECT_TRUE(shown(city().collectObjectId()));
  w.deliver(1207, {{"errorCode", 1}});
  EXPECT_TRUE(toast("征收失败"));
  // Over the storage limit the question comes first.
  L.golbalCharData().money = 505000;  // the limit at level 1
  ASSERT_TRUE(press("OnMsgClickMainBuildingCollect"));
  EXPECT_TRUE(shows("强行征收将会超过当前的存储上限，超出的部分无法获取，是否继续？"));
}

TEST_F(CityWorld, EntryStoriesPlayOncePerCharacter) {
  city().QMPushEnterCaveSessionDeque(10001, "7|2");
  city().QMPushEnterCaveSessionDeque(10001, "7|2");
  EXPECT_EQ(city().s.enterCaveIndex, 3);
  L.router.QMgameOpenOneFunction(105);
  w.frame(100);  // the scene puts the collect button up
  w.frame(100);  // and calls its update
  EXPECT_TRUE(city().s.enterCaveSessionDeque.empty());
  EXPECT_TRUE(hh.host.scene.CQMGetWordsFlag("7", "enterPersonCityWords", 10001, "7|2"));
  // A second city scene is refused while one stands.
  const std::optional<int> scene = city().globalPersonCityId();
  L.router.QMgameOpenOneFunction(105);
  EXPECT_EQ(city().globalPersonCityId(), scene);
  EXPECT_TRUE(hh.logged("洞府已经存在"));
}

TEST_F(CityWorld, CooldownWindowListsWhatCools) {
  L.router.QMgameOpenOneFunction(105);
  ASSERT_TRUE(press("host:cityCoolWindow"));
  EXPECT_TRUE(toast("当前冷却队列已清空"));
  // Only the partner room cooling: one row, 15 + 60 high.
  w.deliver(1203, {{"data", "{[13003]={level=4,leftTime=300},elapsedTime=0}"}});
  ASSERT_TRUE(press("host:cityCoolWindow"));
  const int frame = hh.screen.first_by_picture("public_public_9scale_Background_2.png");
  ASSERT_NE(frame, 0);
  EXPECT_EQ(hh.screen.node(frame)->h, 75);
  // (The city's buildings stand below the window with their names.)
  auto listed = [&](const char* name) {
    for (int id : hh.screen.find_by_text(name, frame)) {
      if (hh.screen.shown(id)) return true;
    }
    return false;
  };
  EXPECT_TRUE(listed("妖仙阁"));
  EXPECT_FALSE(listed("洞天福地"));
  ASSERT_TRUE(hh.screen.touch_picture("button/btn_clear_0000.png"));
  EXPECT_EQ(hh.partners.cool_clears, 1);
  // A successful clear of the main building closes the window.
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=300},elapsedTime=0}"}});
  w.deliver(1213, {{"buildingId", 13000}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(hh.screen.first_by_picture("public_public_9scale_Background_2.png"), 0);
}

// ---- Warehouse and stove ----------------------------------------------------------------------

TEST_F(CityWorld, WarehouseAndStoveRiseAndShowTheNewLevel) {
  // The warehouse opens from its building in the city (which this world builds under the
  // login screen it never leaves: the building is touched through its own control).
  L.router.QMgameOpenOneFunction(105);
  ASSERT_TRUE(hh.city.city);
  w.frame();
  const std::vector<int> building = test::controls(hh.screen, "OnMsgClickWaveHouse");
  ASSERT_EQ(building.size(), 1u);
  w.deliver(1203, {{"data",
                    "{[13000]={level=4},[13002]={level=4},[13004]={level=3,leftTime=60},"
                    "elapsedTime=0}"}});
  ASSERT_TRUE(hh.screen.touch(building[0]));
  ASSERT_TRUE(city().waveHouseId());
  EXPECT_TRUE(shows("300/小时"));
  EXPECT_TRUE(shows("400/小时"));
  EXPECT_TRUE(shows("00:01:00"));
  ASSERT_TRUE(press("MsgOnStorgeRise"));
  EXPECT_TRUE(toast("仓库等级不能超过主建筑"));
  ASSERT_TRUE(press("MsgOnStoveRise"));
  EXPECT_TRUE(toast("冷却时间还没过"));
  w.deliver(1203, {{"data", "{[13002]={level=3},[13004]={level=3},elapsedTime=0}"}});
  L.golbalCharData().money = 0;
  ASSERT_TRUE(press("MsgOnStorgeRise"));  // no stone test: the server refuses what cannot be paid
  EXPECT_TRUE(w.received(1200, {{"buildingType", 13002}, {"index", -1}}));
  w.deliver(1201, {{"buildingType", 13002}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(city().s.storgeTable.level, 4);
  EXPECT_EQ(city().s.storgeTable.intervalTime, 30);  // coolTime 30 of row 3 x 1
  EXPECT_TRUE(shows("00:00:30"));
  ASSERT_TRUE(press("QMHideWaveHouse"));
  EXPECT_FALSE(city().waveHouseId());
  ASSERT_TRUE(hh.screen.touch(building[0]));
  EXPECT_TRUE(city().waveHouseId());
}

// ---- Tech tower -------------------------------------------------------------------------------

TEST_F(CityWorld, TechRiseRulesAndTheSharedCooldown) {
  w.deliver(1203, {{"data",
                    "{[13000]={level=3},[13001]={level=3,subRoom={[46001]=3,[46002]=2,"
                    "[46003]=1}},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(112);
  ASSERT_TRUE(city().caveBookId());
  L.router.QMgameOpenOneFunction(113, {Value(46001)});
  ASSERT_TRUE(city().subRoomId());
  ASSERT_TRUE(press("QMSubRoomRise"));
  EXPECT_TRUE(toast("不能超过玄术楼等级"));
  ASSERT_TRUE(press("QMHideSubRoom"));
  // Insight exactly the cost lets the rise go.
  L.golbalCharData().knowledge = tech_rise_cost(46002, 2);
  L.router.QMgameOpenOneFunction(113, {Value(46002)});
  w.clear_sent();
  ASSERT_TRUE(press("QMSubRoomRise"));
  EXPECT_TRUE(w.received(1200, {{"buildingType", 13001}, {"index", 46002}}));
  w.deliver(1201, {{"buildingType", 13001}, {"index", 46002}, {"errorCode", 0}});
  EXPECT_EQ(city().tech_level(46002), 3);
  EXPECT_EQ(city().s.subRoomInfo.index, 46002);
  EXPECT_EQ(city().s.subRoomInfo.intervalTime, 15);  // tech_coolTime 15 of row 2 x 1
  EXPECT_TRUE(shows("伙伴物防+12"));                 // 4 x 3
  // Any tech box clears the cool-down of the tech that caused it, without a busy indicator.
  ASSERT_TRUE(press("QMHideSubRoom"));
  L.router.QMgameOpenOneFunction(113, {Value(46003)});
  ASSERT_TRUE(press("OnCancelTech"));
  const int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  ASSERT_TRUE(hh.screen.answer_box(box, 1));
  EXPECT_TRUE(w.received(1212, {{"buildingId", 13001}, {"index", 46002}}));
  w.deliver(1213, {{"buildingId", 13001}, {"index", 46002}, {"errorCode", 0}});
  EXPECT_EQ(city().s.subRoomInfo.intervalTime, 0);
  // One insight short opens the assistant's jump instead of sending.
  L.golbalCharData().knowledge = tech_rise_cost(46003, 1) - 1;
  w.clear_sent();
  ASSERT_TRUE(press("QMSubRoomRise"));
  w.frame();
  EXPECT_TRUE(w.sent(1200).empty());
}

TEST_F(CityWorld, TowerRiseChecksInOrderAndStartsItsCooldown) {
  w.deliver(1203, {{"data", "{[13000]={level=3},[13001]={level=3,leftTime=20},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(112);
  // The cool-down is tested before the level: its rise button gives way to the clear.
  w.clear_sent();
  EXPECT_FALSE(press("QMBookRoomRise"));
  EXPECT_TRUE(w.sent(1200).empty());
  // Without the cool-down (the tower opened again after the load), the level is tested.
  w.deliver(1203, {{"data", "{[13001]={level=3},elapsedTime=0}"}});
  ASSERT_TRUE(press("QMHideBookRoom"));
  L.router.QMgameOpenOneFunction(112);
  ASSERT_TRUE(press("QMBookRoomRise"));
  EXPECT_TRUE(toast("不能超过洞天福地等级"));
  ASSERT_TRUE(press("QMHideBookRoom"));
  w.deliver(1203, {{"data", "{[13001]={level=2},elapsedTime=0}"}});
  L.golbalCharData().money = 299;  // the rise costs 250 x 1.2
  L.router.QMgameOpenOneFunction(112);
  w.clear_sent();
  ASSERT_TRUE(press("QMBookRoomRise"));
  w.frame();
  EXPECT_TRUE(w.sent(1200).empty());
  L.golbalCharData().money = 300;
  ASSERT_TRUE(press("QMBookRoomRise"));
  EXPECT_TRUE(w.received(1200, {{"buildingType", 13001}, {"index", -1}}));
  w.deliver(1201, {{"buildingType", 13001}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(city().s.bookRoomTable.level, 3);
  EXPECT_EQ(city().s.bookRoomTable.intervalTime, 30);  // coolTime 20 of row 2 x 1.5
  EXPECT_TRUE(shows("00:00:30"));
  EXPECT_TRUE(toast("升级成功"));
  // A rise reply naming the single-tech type changes nothing.
  w.deliver(1201, {{"buildingType", 5}, {"index", -1}, {"errorCode", 0}});
  EXPECT_EQ(city().s.bookRoomTable.level, 3);
}

// The tech tower's and the tech box's captions, hints, refusals and clear question, each read
// through the city's context, met as a player meets them.
TEST_F(CityWorld, TheTechTowersTextsReadThroughTheCitysContext) {
  struct Case {
    const char* text;
    const char* shown;  // as the screen fills it in
  };
  const Case cases[] = {
      {"玄术楼", "玄术楼"},  // 0: the tower screen
      {"可以在玄术楼里学习并升级各种玄术，点击玄术图标即可产看详情",
       "可以在玄术楼里学习并升级各种玄术，点击玄术图标即可产看详情"},
      {"洞天福地等级影响玄术楼最高等级，玄术楼等级影响玄术最高等级",
       "洞天福地等级影响玄术楼最高等级，玄术楼等级影响玄术最高等级"},
      {"成为VIP%d后即可免除建筑升级冷却时间哦", "成为VIP2后即可免除建筑升级冷却时间哦"},
      {"升级需要", "升级需要"},
      {"升级冷却", "升级冷却"},
      {"玄术升级冷却", "玄术升级冷却"},
      {"等级:", "等级:"},
      {"是否花费10灵钻消除冷却时间？", "是否花费10灵钻消除冷却时间？"},  // 8: the clear
      {"玄术冷却时间已过", "玄术冷却时间已过"},
      {"不能超过洞天福地等级", "不能超过洞天福地等级"},  // 10: the tower's rise
      {"当前等级", "当前等级"},                          // 11: the tech box
      {"下一等级", "下一等级"},
      {"升级所需:", "升级所需:"},
      {"不能超过玄术楼等级", "不能超过玄术楼等级"},
  };
  std::multimap<std::string, std::string> texts = {{"洞府", "等级"}};
  for (const Case& c : cases) texts.emplace("洞府", c.text);
  test::translate_in_context(hh, texts);
  auto shows_cases = [&](int from, int to) {
    for (int k = from; k <= to; ++k) {
      SCOPED_TRACE(cases[k].text);
      EXPECT_TRUE(test::shows_translated(hh.screen, cases[k].shown));
    }
  };
  w.deliver(1203, {{"data",
                    "{[13000]={level=3},[13001]={level=3,leftTime=20,subRoom={[46001]=3}},"
                    "elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(112);
  shows_cases(0, 7);
  EXPECT_TRUE(shows(test::translated("等级")));
  // The clear asked, and the cool-down over before the answer.
  ASSERT_TRUE(press("OnCancelBook"));
  shows_cases(8, 8);
  tick(20);
  ASSERT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  shows_cases(9, 9);
  tick(1);  // the next tick shows the rise in the clear's place
  ASSERT_TRUE(press("QMBookRoomRise"));
  shows_cases(10, 10);
  L.router.QMgameOpenOneFunction(113, {Value(46001)});
  ASSERT_TRUE(press("QMSubRoomRise"));
  shows_cases(11, 14);
}

// The main building's captions, title and hints are read through the city's context; its
// level caption is shown as it is.
TEST_F(CityWorld, TheMainBuildingsTextsReadThroughTheCitysContext) {
  const char* const localised[] = {
      "灵石收入",
      "存储上限",
      "升级需要",
      "升级冷却",
      "洞天福地",
      "洞天福地等级影响征收的收入，洞天福地影响玩家灵石存储上限。",
      "主角等级影响福地洞天最高等级，洞天福地等级影响其他建筑最高等级"};
  std::multimap<std::string, std::string> texts = {{"洞府", "等级"}};
  for (const char* t : localised) texts.emplace("洞府", t);
  test::translate_in_context(hh, texts);
  open_features("20");
  w.deliver(1203, {{"data", "{[13000]={level=3},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  ASSERT_TRUE(main_rise());
  for (const char* t : localised) EXPECT_TRUE(shows(test::translated(t))) << t;
  EXPECT_TRUE(shows("等级"));
  EXPECT_FALSE(shows(test::translated("等级")));
}

// A rise is paid by the character's detail after its reply: the window's spirit stones follow
// it, and so does the colour of the next rise's cost.
TEST_F(CityWorld, TheMainBuildingsStonesFollowTheRecordAfterARise) {
  open_features("20");
  w.deliver(1203, {{"data", "{[13000]={level=3},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  const std::optional<int> rise = main_rise();
  ASSERT_TRUE(rise);
  EXPECT_TRUE(shows("100000"));
  ASSERT_TRUE(hh.screen.touch(*rise));
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 0}});
  w.deliver(13, {{"charId", kMe}, {"charGold", 99700}});
  EXPECT_TRUE(shows("99700"));
  EXPECT_FALSE(shows("100000"));
  w.deliver(13, {{"charId", kMe}, {"charGold", 10}});
  EXPECT_TRUE(shows("10"));
}

// A city load that ends a cool-down while the building's window stands shows its rise at once,
// its clock at zero; one that starts a cool-down shows the clear, in the tech tower and the main
// building alike.
TEST_F(CityWorld, ALoadWhileAWindowStandsShowsItsRiseOrClear) {
  struct Case {
    const char* name;
    int opener, building;
    const char* rise;
    const char* hide;
    const char* cooling;
    const char* done;
  };
  const Case cases[] = {
      {"tech tower", 112, 13001, "QMBookRoomRise", "QMHideBookRoom",
       "{[13000]={level=5},[13001]={level=3,leftTime=20},elapsedTime=0}",
       "{[13000]={level=5},[13001]={level=3},elapsedTime=0}"},
      {"main building", 111, 13000, "QMOnClickRise", "OnMsgClickMainBuildingClose",
       "{[13000]={level=3,leftTime=20},elapsedTime=0}", "{[13000]={level=3},elapsedTime=0}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open_features("20");
    w.deliver(1203, {{"data", c.cooling}});
    L.router.QMgameOpenOneFunction(c.opener);
    EXPECT_TRUE(test::controls(hh.screen, c.rise).empty()) << "the cool-down hides the rise";
    EXPECT_NE(clear_button(), 0);
    EXPECT_TRUE(shows("00:00:20"));
    w.deliver(1203, {{"data", c.done}});
    EXPECT_EQ(test::controls(hh.screen, c.rise).size(), 1u) << "the load ended the cool-down";
    EXPECT_EQ(clear_button(), 0);
    EXPECT_FALSE(shows("00:00:20"));
    w.clear_sent();
    ASSERT_TRUE(press(c.rise));
    w.frame();
    EXPECT_EQ(w.sent(1200).size(), 1u);
    w.deliver(1201, {{"buildingType", c.building}, {"index", -1}, {"errorCode", 1200004}});
    // And back: a load with a cool-down hides it again.
    w.deliver(1203, {{"data", c.cooling}});
    EXPECT_TRUE(test::controls(hh.screen, c.rise).empty());
    EXPECT_NE(clear_button(), 0);
    ASSERT_TRUE(press(c.hide));
  }
}

TEST_F(CityWorld, TechListShowsOnePageAtATime) {
  L.router.QMgameOpenOneFunction(112);
  const auto icon_shown = [&](const char* picture) {
    for (int id : hh.screen.find_by_picture(picture)) {
      if (hh.screen.shown(id)) return true;
    }
    return false;
  };
  EXPECT_TRUE(icon_shown("res/icon/kj001.png"));   // 46000 on page 1
  EXPECT_FALSE(icon_shown("res/icon/kj007.png"));  // 46006 on page 2
  // Techs 46007-46012 show the icons of rows 46100-46105.
  EXPECT_FALSE(hh.screen.find_by_picture("res/icon/kj113.png").empty());
  EXPECT_TRUE(hh.screen.find_by_picture("res/icon/kj013.png").empty());
  ASSERT_TRUE(hh.screen.touch_picture("cave_page_next.png"));
  EXPECT_FALSE(icon_shown("res/icon/kj001.png"));
  EXPECT_TRUE(icon_shown("res/icon/kj007.png"));
  // Opening the tower while it is open does nothing.
  const int tower = *city().caveBookId();
  L.router.QMgameOpenOneFunction(112);
  EXPECT_EQ(*city().caveBookId(), tower);
}

// ---- Gather exchange --------------------------------------------------------------------------

// Its texts are read through the exchange's context.
TEST_F(CityWorld, ExchangeOpensTradesAndLocksItsButtons) {
  test::translate_in_context(hh, {{"兑换", "成功获得"},
                                  {"兑换", "万"},
                                  {"兑换", "洞天福地的等级越高，兑换的灵石、战魂、阅历越多"}});
  hh.host.main_screen.CQMCreateLingHun();
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(5774) == 1; }));
  w.deliver(5775, {{"diamondForGold", 10},
                   {"diamondForSoul", 10},
                   {"diamondForKnow", 10},
                   {"gold", 3000},
                   {"soul", 150},
                   {"know", 300},
                   {"goldnum", 1},
                   {"soulnum", 20},
                   {"knownum", 20}});
  ASSERT_TRUE(city().gatherWindow());
  EXPECT_TRUE(shows(test::translated("洞天福地的等级越高，兑换的灵石、战魂、阅历越多")));
  EXPECT_EQ(city().gatherInfo().goldNum, 1);
  ASSERT_TRUE(press("QMClickJuLingButton"));
  EXPECT_TRUE(w.received(5770, {}));
  w.deliver(5771, {{"diamondForGold", 10}, {"result", 0}});
  EXPECT_TRUE(toast(test::translated("成功获得") + "3000灵石"));
  EXPECT_EQ(city().gatherInfo().goldNum, 0);
  EXPECT_EQ(hh.screen.find_by_text("0").empty(), false);
  for (int b : hh.screen.find_by_handler("QMClickJuHunButton")) {
    EXPECT_FALSE(hh.screen.node(b)->enabled);
  }
  // The fire's animation ends.
  ASSERT_EQ(hh.screen.find_by_handler("emptyFnc").size(), 1u);
  ASSERT_TRUE(hh.screen.finish_action(hh.screen.find_by_handler("emptyFnc")[0]));
  for (int b : hh.screen.find_by_handler("QMClickJuHunButton")) {
    EXPECT_TRUE(hh.screen.node(b)->enabled);
  }
  w.deliver(5771, {{"diamondForGold", 10}, {"result", 5770001}});
  EXPECT_TRUE(toast("今日次数使用完了"));
  EXPECT_EQ(city().gatherInfo().goldNum, 0);
  // The footer follows the character record at most once a second.
  L.golbalCharData().diamond = 1000001;
  w.frame(1100);
  EXPECT_TRUE(shows("100" + test::translated("万")));
  ASSERT_TRUE(press("QMClickCloseButton"));
  EXPECT_FALSE(city().gatherWindow());
}

// The partner room's building of the host's city scene opens the room.
TEST_F(CityWorld, ThePartnerRoomsBuildingOpensTheRoom) {
  L.router.QMgameOpenOneFunction(105);
  w.frame();
  ASSERT_FALSE(L.growth.partners.room());
  ASSERT_TRUE(press("host:cityPartnerRoom"));
  EXPECT_TRUE(L.growth.partners.room());
  EXPECT_FALSE(hh.logged("QMPartnerRoomCreate"));
}

// The exchange opened twice before its values come (its button touched twice in one frame,
// each opening answered): the second answer builds the window in place of the first, and one
// touch of its close leaves nothing of either.
TEST_F(CityWorld, ExchangeOpenedTwiceStandsOnce) {
  L.router.QMgameOpenOneFunction(105);
  w.frame();
  w.clear_sent();
  const std::vector<int> exchange = test::controls(hh.screen, "host:cityExchange");
  ASSERT_EQ(exchange.size(), 1u);
  ASSERT_TRUE(test::finger(hh.screen, exchange[0]));
  ASSERT_TRUE(test::finger(hh.screen, exchange[0]));
  ASSERT_TRUE(w.run_until([&] { return w.sent(5774).size() == 2; }));
  const devserver::Fields values = {
      {"diamondForGold", 10}, {"gold", 3000}, {"goldnum", 2}, {"soulnum", 2}, {"knownum", 2}};
  w.deliver(5775, values);
  ASSERT_TRUE(city().gatherWindow());
  const int first = *city().gatherWindow();
  w.deliver(5775, values);
  ASSERT_TRUE(city().gatherWindow());
  EXPECT_FALSE(hh.screen.exists(first));
  EXPECT_EQ(hh.screen.find_by_picture("LingHun_panel.png").size(), 3u);
  EXPECT_EQ(test::controls(hh.screen, "QMClickJuLingButton").size(), 1u);
  // The one window trades as a fresh one does.
  ASSERT_TRUE(press("QMClickJuLingButton"));
  EXPECT_TRUE(w.received(5770, {}));
  w.deliver(5771, {{"diamondForGold", 10}, {"result", 0}});
  EXPECT_EQ(city().gatherInfo().goldNum, 1);
  ASSERT_TRUE(press("QMClickCloseButton"));
  EXPECT_FALSE(city().gatherWindow());
  EXPECT_TRUE(hh.screen.find_by_picture("LingHun_panel.png").empty());
  EXPECT_TRUE(test::controls(hh.screen, "QMClickCloseButton").empty());
}

// The main building's rise button touched twice in one frame: one 1200 until its answer, which
// lets the next touch through (here refused by the cool-down before anything is sent).
TEST_F(CityWorld, TheRiseTouchedTwiceInOneFrameSendsOnce) {
  open_features("20");
  w.deliver(1203, {{"data", "{[13000]={level=3},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  const std::optional<int> rise = main_rise();
  ASSERT_TRUE(rise);
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(*rise));
  hh.screen.touch(*rise);
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1200).size(), 1u);
  w.deliver(1201, {{"buildingType", 13000}, {"index", -1}, {"errorCode", 1200004}});
  ASSERT_TRUE(hh.screen.touch(*rise));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1200).size(), 2u);
}

TEST_F(CityWorld, TheRiseRefusedByTheSocketLeavesNothingRaised) {
  open_features("20");
  w.deliver(1203, {{"data", "{[13000]={level=3},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  const std::optional<int> rise = main_rise();
  ASSERT_TRUE(rise);
  test::expect_failed_send_raises_nothing(w, *rise, 1200);
}

// The main building's paid clear, touched and confirmed twice in one frame: one 1212 until its
// answer, which lets the next touch through.
TEST_F(CityWorld, TheClearTouchedTwiceInOneFrameSendsOnce) {
  w.deliver(1203, {{"data", "{[13000]={level=3,leftTime=300},elapsedTime=0}"}});
  L.router.QMgameOpenOneFunction(111);
  const int clear = clear_button();
  ASSERT_TRUE(hh.screen.touch(clear));
  const int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  ASSERT_TRUE(hh.screen.tick_box(box, true));
  ASSERT_TRUE(hh.screen.answer_box(box, 1));
  // The question may come again while the first clear is unanswered: confirmed, it sends
  // nothing.
  ASSERT_TRUE(hh.screen.touch(clear));
  if (const int again = hh.screen.top_box()) {
    ASSERT_TRUE(hh.screen.answer_box(again, 1));
  }
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1212).size(), 1u);
  w.deliver(1213, {{"buildingId", 13000}, {"index", -1}, {"errorCode", 1200017}});
  ASSERT_TRUE(hh.screen.touch(clear_button()));
  if (const int again = hh.screen.top_box()) {
    ASSERT_TRUE(hh.screen.answer_box(again, 1));
  }
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1212).size(), 2u);
}

// The collect button tapped twice in one frame: the first tap takes it away, so the second
// meets nothing that sends and one 1204 goes; a failed answer brings the button back and the
// next touch goes through.
TEST_F(CityWorld, TheCollectTouchedTwiceInOneFrameSendsOnce) {
  L.router.QMgameOpenOneFunction(105);
  w.frame();
  ASSERT_TRUE(city().collectObjectId());
  const int collect = *city().collectObjectId();
  w.clear_sent();
  const auto part = test::seen_part(hh.screen, collect);
  ASSERT_TRUE(part);
  const double x = part->x + part->w / 2, y = part->y + part->h / 2;
  ASSERT_EQ(hh.screen.touch_at(x, y).id, collect);
  EXPECT_NE(hh.screen.touch_at(x, y).id, collect);
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1204).size(), 1u);
  w.deliver(1205, {{"errorCode", 1}});
  for (int i = 0; i < 7; ++i) w.frame(1000);
  ASSERT_TRUE(shown(city().collectObjectId()));
  ASSERT_TRUE(test::finger(hh.screen, collect));
  for (int k = 0; k < 5; ++k) w.frame();
  EXPECT_EQ(w.sent(1204).size(), 2u);
}

// Each of the gather exchange's three buttons touched twice in one frame: one request and one
// busy indicator until its answer, which lets the next touch through.
TEST_F(CityWorld, EachGatherTouchedTwiceInOneFrameSendsOnce) {
  const std::pair<const char*, int> rows[] = {
      {"QMClickJuLingButton", 5770}, {"QMClickJuHunButton", 5772}, {"QMClickYueliButton", 5776}};
  for (const auto& [handler, request] : rows) {
    SCOPED_TRACE(handler);
    w.deliver(5775, {{"diamondForGold", 2},
                     {"diamondForSoul", 2},
                     {"diamondForKnow", 2},
                     {"gold", 100},
                     {"soul", 10},
                     {"know", 10},
                     {"goldnum", 5},
                     {"soulnum", 5},
                     {"knownum", 5}});
    ASSERT_TRUE(city().gatherWindow());
    const auto buttons = hh.screen.find_by_handler(handler);
    ASSERT_EQ(buttons.size(), 1u);
    w.clear_sent();
    const int starts = hh.busy_starts;
    ASSERT_TRUE(hh.screen.touch(buttons[0]));
    hh.screen.touch(buttons[0]);
    for (int k = 0; k < 5; ++k) w.frame();
    EXPECT_EQ(w.sent(request).size(), 1u);
    EXPECT_EQ(hh.busy_starts, starts + 1) << "the busy indicator rises with the send only";
    w.deliver(request + 1, {{"result", 1}});
    EXPECT_FALSE(hh.busy);
    ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler(handler).at(0)));
    for (int k = 0; k < 5; ++k) w.frame();
    EXPECT_EQ(w.sent(request).size(), 2u);
    w.deliver(request + 1, {{"result", 1}});
    ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickCloseButton").at(0)));
  }
}

TEST(CityGather, EachGatherRefusedByTheSocketLeavesNothingRaised) {
  for (const auto& [handler, request] : {std::pair<const char*, int>{"QMClickJuLingButton", 5770},
                                         {"QMClickJuHunButton", 5772},
                                         {"QMClickYueliButton", 5776}}) {
    SCOPED_TRACE(handler);
    test::World w;
    w.use_plain_connect_slots();
    w.L.g.globalFd = w.connect();
    w.L.g.globalCharId = kMe;
    w.L.golbalCharData().diamond = 100;
    w.deliver(5775, {{"diamondForGold", 2},
                     {"diamondForSoul", 2},
                     {"diamondForKnow", 2},
                     {"gold", 100},
                     {"soul", 10},
                     {"know", 10},
                     {"goldnum", 5},
                     {"soulnum", 5},
                     {"knownum", 5}});
    const auto buttons = w.hh.screen.find_by_handler(handler);
    ASSERT_EQ(buttons.size(), 1u);
    test::expect_failed_send_raises_nothing(w, buttons[0], request);
  }
}

}  // namespace
}  // namespace qm
