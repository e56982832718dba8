// The main screen over a running logic, with every server message going through the local test
// server's gateway and the real receive path: the login list of open features, the client's own
// openings, the fly-ins, the icon pushes, the stamina purchase reply and a second entry into the
// game.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/account.h"
#include "account/char_module.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_stamina.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct MainScreenWorld {
  test::World w;
  Logic& L = w.L;
  headless::HeadlessHost& hh = w.hh;
  headless::Screen& s = w.hh.screen;

  MainScreenWorld() {
    w.use_plain_connect_slots();
    EXPECT_GE(w.connect(), 0);
    L.g.globalBeInGameScene = true;
  }
  // The server's message, received and handled.
  void push(int id, const devserver::Fields& fields) {
    const int before = received_count();
    ASSERT_TRUE(w.gateway().send(0, id, fields));
    ASSERT_TRUE(w.run_until([&] { return received_count() > before; }));
  }
  int received_count() const { return handled_; }
  void list(const std::string& ids) {
    push(protMainUIOpen_S2C_Id, {{"quickbarstr", Value(ids)}, {"result", Value(0)}});
  }
  int sent_openings(int id) const {
    const auto& got = w.server.gateway.received();
    return static_cast<int>(std::count_if(got.begin(), got.end(), [id](const auto& r) {
      return r.id == protMainUIOpenNotice_C2S_Id && r.i("type") == id;
    }));
  }
  // Every handled message counts, so that push() knows its message arrived.
  int handled_ = 0;
  void count_handled() {
    for (int id :
         {protMainUIOpen_S2C_Id, Prot_IconPushMSG_ID::S2C_Push, 201, protTaskOfDailyPush_S2C_Id}) {
      auto inner = *L.net.QMProtGetHandler(id);
      L.net.QMProtRegHandler(id, [this, inner](int fd, Message& m) {
        inner(fd, m);
        ++handled_;
      });
    }
  }
};

struct MainScreenFixture : ::testing::Test, MainScreenWorld {
  MainScreenFixture() { count_handled(); }
  const MainIconSlot& slot(int n) { return *L.hud.icons.slot(n); }
  bool glows(int button) {
    for (int c : s.node(button)->children) {
      const auto* n = s.node(c);
      if (n && n->tag == 533) return true;
    }
    return false;
  }
};

TEST_F(MainScreenFixture, TheLoginListOpensItsFeaturesAndTheNextPassTellsTheServer) {
  std::vector<int> heard;
  L.hud.functionOpen.QMRegisterLoginfunctionOpen("probe",
                                                 [&](const std::vector<int>& ids) { heard = ids; });
  // Before the list no pass opens anything.
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(9, 0);
  EXPECT_FALSE(L.hud.functionOpen.QMGetFunctonOpenState(1));

  list("3|8|99");
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(3));
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(8));
  EXPECT_FALSE(L.hud.functionOpen.QMGetFunctonOpenState(99));
  EXPECT_EQ(heard, (std::vector<int>{3, 8, 99}));

  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(9, 0);
  ASSERT_TRUE(w.run_until([&] { return sent_openings(1) == 1; }));
  EXPECT_TRUE(w.received(protMainUIOpenNotice_C2S_Id, {{"type", Value(30)}}));
  EXPECT_TRUE(w.received(protMainUIOpenNotice_C2S_Id, {{"type", Value(43)}}));
  EXPECT_EQ(sent_openings(3), 0);  // the list had it
  EXPECT_EQ(sent_openings(8), 0);
  EXPECT_EQ(sent_openings(15), 0);  // level 16
}

TEST_F(MainScreenFixture, AListAfterTheFirstBuildRebuildsTheScreenWithItsButtons) {
  L.hud.mainUi.QMCreateMainUIForScene();
  EXPECT_TRUE(L.hud.mainUi.logic.isCreate);
  EXPECT_TRUE(L.hud.mainUi.ids.bottomBarBtv.empty());
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protMainUIOpen_C2S_Id) > 0; }));
  list("1|9|41");
  const auto& ids = L.hud.mainUi.ids;
  ASSERT_EQ(ids.bottomBarBtv.size(), 2u);
  EXPECT_EQ(ids.bottomBarBtv[0].id, 9);  // the lowest place stands next to the toggle
  EXPECT_EQ(ids.bottomBarBtv[1].id, 1);
  ASSERT_EQ(ids.rightBarBtv.size(), 1u);
  EXPECT_TRUE(s.shown(*ids.rightBarBtv[0].object));
}

TEST_F(MainScreenFixture, PartsFollowTheSceneKind) {
  list("1|41");
  const struct {
    int sceneType;
    bool head, right, task, currencies;
  } cases[] = {{1, true, true, true, true},
               {2, true, false, true, true},
               {3, true, false, true, true},
               {4, false, false, false, false},
               {5, false, false, false, true}};
  for (const auto& c : cases) {
    L.hud.scene.globalSceneType = [&] { return c.sceneType; };
    L.hud.mainUi.QMCreateMainUIForScene();
    const auto& ids = L.hud.mainUi.ids;
    EXPECT_EQ(ids.charHeadBar.has_value(), c.head) << c.sceneType;
    EXPECT_EQ(ids.rightBar.has_value(), c.right) << c.sceneType;
    EXPECT_EQ(ids.taskButton.has_value(), c.task) << c.sceneType;
    EXPECT_EQ(ids.charMoney.has_value(), c.currencies) << c.sceneType;
    EXPECT_TRUE(ids.charLv) << c.sceneType;
  }
}

TEST_F(MainScreenFixture, FlyInsFollowOneAnotherFiveSecondsApart) {
  list("8");
  L.hud.mainUi.QMCreateMainUIForScene();
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(5, 0);  // bag 1, skills 2, settings 9
  auto& flights = hh.main_screen.flights;
  ASSERT_TRUE(w.run_until([&] { return flights.size() == 3 && flights[2].landed; }, 1200, 20));
  for (std::size_t i = 1; i < flights.size(); ++i) {
    const std::int64_t gap = flights[i].lands_ms - flights[i - 1].lands_ms;
    EXPECT_GE(gap, 5000) << i;
    EXPECT_LT(gap, 5100) << i;
  }
  // Each landing added its button to the bar, in place order.
  const auto& btv = L.hud.mainUi.ids.bottomBarBtv;
  ASSERT_EQ(btv.size(), 3u);
  std::vector<int> order;
  for (const auto& b : L.hud.mainUi.logic.bottomInfo) order.push_back(b.id);
  EXPECT_EQ(order, (std::vector<int>{9, 2, 1}));
  EXPECT_TRUE(L.hud.mainUi.logic.isBarOpen);  // a bottom fly-in opens the bar
}

// A main screen built anew while a feature's icon flies (the player enters the personal city)
// draws the feature's button from the bar's entries; the landing adds no second one.
TEST_F(MainScreenFixture, AScreenBuiltWhileAnIconFliesKeepsOneButtonOfIt) {
  list("8");
  L.hud.mainUi.QMCreateMainUIForScene();
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(3, 0);  // the bag
  auto& flights = hh.main_screen.flights;
  ASSERT_TRUE(w.run_until([&] { return flights.size() == 1; }, 1200, 20));
  ASSERT_FALSE(flights[0].landed);
  L.hud.mainUi.QMCreateMainUIForScene();
  ASSERT_TRUE(w.run_until([&] { return flights[0].landed; }, 1200, 20));
  int bags = 0;
  for (int id : s.find_by_picture("main_icon_iconBottom_001.png")) bags += s.shown(id);
  EXPECT_EQ(bags, 1);
  EXPECT_EQ(L.hud.mainUi.ids.bottomBarBtv.size(), 1u);
}

// A battle's entry resets the menu layer the main screen stands on: the host tells the logic,
// and a push that would redraw the right bar draws nothing over the battle.
TEST_F(MainScreenFixture, AMenuLayerResetLeavesNoBarForAPushToRedraw) {
  list("1|41");
  L.hud.mainUi.QMCreateMainUIForScene();
  ASSERT_TRUE(L.hud.mainUi.ids.rightBar);
  hh.host.CQMResetMenuLayer();
  EXPECT_FALSE(L.hud.mainUi.logic.isCreate);
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(10)}, {"flag", Value(1)}});
  EXPECT_TRUE(s.node(s.layer(headless::Layer::Menu))->children.empty())
      << s.dump(s.layer(headless::Layer::Menu));
}

// In the personal city the buildings' names stand clear of the bottom bar and of the count
// badges on its icons' corners (the garden's stands over the strengthening icon's badge).
TEST_F(MainScreenFixture, ThePersonalCitysNamesStandClearOfTheBottomBarsBadges) {
  list("9|4|7|5|24|2|1|37");
  L.hud.scene.globalSceneType = [] { return 1; };
  L.hud.mainUi.QMCreateMainUIForScene();
  if (!L.hud.mainUi.logic.isBarOpen) {
    ASSERT_TRUE(test::finger(s, *L.hud.mainUi.ids.openToolBtv));
  }
  for (int icon = 1; icon <= 29; ++icon) {
    push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(icon)}, {"value", Value(12)}});
  }
  L.hud.mainUi.QMPlayerEnterMyCity();
  ASSERT_TRUE(L.hud.mainUi.logic.ifPersonalCity);
  const int menu = s.layer(headless::Layer::Menu);
  int badges = 0;
  for (int id : s.find_by_picture("public_countPrompt.png", menu)) badges += s.shown(id) ? 1 : 0;
  EXPECT_GE(badges, 3);
  for (const char* name : {"洞天福地", "玄术楼", "万宝阁", "妖仙阁", "药园"}) {
    const int label = s.first_by_text(name);
    ASSERT_NE(label, 0) << name;
    const headless::Screen::Box t = s.world_box(label);
    for (int id : s.all(menu)) {
      const headless::Node* n = s.node(id);
      if (!n || n->picture.empty() || !s.shown(id)) continue;
      const headless::Screen::Box b = s.world_box(id);
      const bool apart =
          b.x + b.w <= t.x || t.x + t.w <= b.x || b.y + b.h <= t.y || t.y + t.h <= b.y;
      EXPECT_TRUE(apart) << name << " under " << n->picture;
    }
  }
}

TEST_F(MainScreenFixture, APushLightsItsBadgeAndABarSlotLightsTheClosedBarsToggle) {
  list("1|4|5|14");
  L.hud.mainUi.QMCreateMainUIForScene();
  const int toggle = *L.hud.mainUi.ids.openToolBtv;
  ASSERT_FALSE(L.hud.mainUi.logic.isBarOpen);
  EXPECT_FALSE(glows(toggle));

  // Strengthen (slot 16) sits on the bar: its count lights the toggle.
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(16)}, {"value", Value(3)}});
  ASSERT_TRUE(slot(16).valueObjectId);
  EXPECT_TRUE(s.exists(*slot(16).valueObjectId));
  EXPECT_EQ(slot(9).flag, 1);
  EXPECT_TRUE(glows(toggle));

  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(16)}, {"value", Value(0)}});
  EXPECT_EQ(slot(9).flag, 0);
  // Friends (slot 15) is no bar slot: its glow stays on its own button.
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(15)}, {"flag", Value(1)}});
  EXPECT_EQ(slot(15).flag, 1);
  EXPECT_EQ(slot(9).flag, 0);
  EXPECT_FALSE(glows(toggle));

  // Server icon 8 is the activity points' slot 10, never the task button's 8.
  push(Prot_IconPushMSG_ID::S2C_Push,
       {{"icon", Value(8)}, {"value", Value(4)}, {"flag", Value(1)}});
  EXPECT_EQ(slot(10).flag, 1);
  EXPECT_EQ(slot(8).value, 0);
  // Slot 5 keeps the push's tye as its count.
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(5)}, {"value", Value(7)}, {"tye", Value(2)}});
  EXPECT_EQ(slot(5).value, 2);
}

// A count that moves, goes to 0 and comes back keeps one badge on its button: its figure
// follows, it is hidden while there is nothing to count, and nothing is built again.
TEST_F(MainScreenFixture, ABadgeFollowsItsCountOnOneNodeHiddenWhileItCountsNothing) {
  list("1|4|5|14");
  L.hud.mainUi.QMCreateMainUIForScene();
  auto badges = [&] { return s.find_by_picture("public_countPrompt.png", *slot(16).objectId); };
  auto figure = [&](int badge) { return s.node(s.node(badge)->children.front())->text; };
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(16)}, {"value", Value(3)}});
  ASSERT_EQ(badges().size(), 1u);
  const int badge = badges().front();
  EXPECT_EQ(figure(badge), "3");
  struct Case {
    int value;
    bool visible;
    const char* figure;
  };
  for (const Case& c : {Case{12, true, "12"}, Case{0, false, "12"}, Case{2, true, "2"}}) {
    // What the bar's toggle shows may change with it, the badge stands.
    const auto made = s.nodes_made();
    push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(16)}, {"value", Value(c.value)}});
    ASSERT_EQ(badges(), std::vector<int>{badge}) << c.value;
    EXPECT_EQ(s.node(badge)->visible, c.visible) << c.value;
    EXPECT_EQ(figure(badge), c.figure) << c.value;
    if (c.value == 12) {
      EXPECT_EQ(s.nodes_made(), made);
    }
  }
  EXPECT_EQ(slot(9).flag, 1);

  // The bag's full mark alike, its text read through the mark's context.
  ASSERT_TRUE(slot(1).objectId);
  test::translate_in_context(w.hh, {{"背包满标记", "满"}});
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(1)}, {"flag", Value(1)}});
  const std::vector<int> full = s.find_by_text(test::translated("满"));
  ASSERT_EQ(full.size(), 1u);
  const int mark = s.node(full.front())->parent;
  const auto marked = s.nodes_made();
  for (int flag : {0, 1}) {
    push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(1)}, {"flag", Value(flag)}});
    EXPECT_EQ(s.find_by_text(test::translated("满")), full);
    EXPECT_EQ(s.node(mark)->visible, flag == 1);
  }
  EXPECT_EQ(s.nodes_made(), marked);
}

TEST_F(MainScreenFixture, BarEdges) {
  list("1|4|5|52");
  // The reward-back button stands only while activities were received.
  L.hud.neighbours.QMGetFeedbackActivityNum = [] { return 0; };
  L.hud.mainUi.QMCreateMainUIForScene();
  auto& ids = L.hud.mainUi.ids;
  ASSERT_EQ(ids.rightBarBtv.size(), 1u);
  EXPECT_FALSE(ids.rightBarBtv[0].object);
  L.hud.neighbours.QMGetFeedbackActivityNum = [] { return 2; };
  L.hud.mainUi.QMCreateMainUIForScene();
  ASSERT_TRUE(ids.rightBarBtv[0].object);
  EXPECT_TRUE(s.shown(*ids.rightBarBtv[0].object));

  // The toggle's badge: cleared while the bar is open, lit again on closing over a lit slot.
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(16)}, {"value", Value(2)}});
  EXPECT_EQ(slot(9).flag, 1);
  ASSERT_TRUE(test::finger(hh.screen, *ids.openToolBtv));
  EXPECT_TRUE(L.hud.mainUi.logic.isBarOpen);
  EXPECT_EQ(slot(9).flag, 0);
  ASSERT_TRUE(test::finger(hh.screen, *ids.openToolBtv));
  EXPECT_FALSE(L.hud.mainUi.logic.isBarOpen);
  EXPECT_EQ(slot(9).flag, 1);

  // The experience bar stays in its range whatever the record holds.
  CharData& d = L.golbalCharData();
  const struct {
    std::int64_t current, max;
    double fill;
  } cases[] = {{50, 100, 0.5}, {0, 0, 0}, {300, 100, 1}, {-5, 100, 0}};
  for (const auto& c : cases) {
    d.currentExp = c.current;
    d.maxExp = c.max;
    L.hud.mainUi.drawExpBar(false);
    EXPECT_DOUBLE_EQ(s.node(*ids.exp)->percent, c.fill) << c.current << "/" << c.max;
  }
}

// The host asks for its reminders by these fixed names.
TEST_F(MainScreenFixture, TheFullStaminaReminderAtASetClock) {
  L.ui.local_utc_offset = 0;
  const std::int64_t day = 1'800'000'000 / 86400 * 86400;
  const struct {
    int hour;
    std::int64_t vp, left, expect;
  } cases[] = {
      {20, 250, 100, 30 * 60},
      {10, 100, 200, 10 * 3600 + 3 * 60 + 20},
      {21, 0, 300, 20 * 3600 + 5 * 60},
      {12, 0, 360, 10 * 3600 + 6 * 60},
      {12, 300, 120, -1},
      {12, -1, 120, -1},
  };
  for (const auto& c : cases) {
    hh.server_seconds = day + c.hour * 3600;
    L.golbalCharData().vp = c.vp;
    L.character.stamina.charVpUpEndtime = hh.server_seconds + c.left;
    EXPECT_EQ(hh.call("getCharVpFullTimePush").as_int(), c.expect) << c.hour << " " << c.vp;
  }
}

TEST_F(MainScreenFixture, TheLoginGiftReminder) {
  L.ui.local_utc_offset = 0;
  const std::int64_t day = 1'800'000'000 / 86400 * 86400;
  hh.server_seconds = day + 9 * 3600 + 59 * 60;
  EXPECT_EQ(hh.call("QMGetLoginGiftOfflinePush").as_int(), 0);  // closed
  list("45");
  EXPECT_EQ(hh.call("QMGetLoginGiftOfflinePush").as_int(), 86400 + 60);  // not on the bar
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(10)}, {"flag", Value(1)}});
  EXPECT_EQ(hh.call("QMGetLoginGiftOfflinePush").as_int(), 60);
  hh.server_seconds = day + 10 * 3600;
  EXPECT_EQ(hh.call("QMGetLoginGiftOfflinePush").as_int(), 86400);
}

TEST_F(MainScreenFixture, ThePurchaseCountStaysInTheRangeTheDayAllows) {
  CharData& d = L.golbalCharData();
  const struct {
    const char* name;
    std::int64_t before;
    Value limit;
    std::int64_t after;
  } cases[] = {
      {"seven left of ten", 2, Value(7), 3},
      {"still allowed, how many not said", 2, Value(-1), 3},
      {"still allowed at the day's last", 10, Value(-1), 10},
      {"beyond the day's", 2, Value(40), 3},
  };
  for (const auto& c : cases) {
    d.vpBuyCount = c.before;
    push(201, {{"result", Value(0)}, {"limit", c.limit}});
    EXPECT_EQ(d.vpBuyCount, c.after) << c.name;
  }
}

TEST_F(MainScreenFixture, ASecondEntryIntoTheGameInheritsNothing) {
  list("1|4|39");
  L.hud.mainUi.QMCreateMainUIForScene();
  push(Prot_IconPushMSG_ID::S2C_Push, {{"icon", Value(2)}, {"value", Value(5)}});
  L.hud.icons.QMResetMainUIIconFlag(4, 1, 2);
  ASSERT_EQ(L.hud.icons.QMGetMainIconVulae(2), 5);

  // The next character enters the game: its hand-over asks for its own list.
  L.account.handover.steps.sendMsgToQueryMainUIOpen();
  EXPECT_FALSE(L.hud.functionOpen.QMGetFunctonOpenState(1));
  EXPECT_FALSE(L.hud.functionOpen.login_list_arrived());
  EXPECT_EQ(L.hud.icons.QMGetMainIconVulae(2), 0);
  EXPECT_EQ(L.hud.icons.QMGetMainIconFlag(4), 0);
  EXPECT_TRUE(L.hud.mainUi.logic.bottomInfo.empty());
  list("8");
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(8));
  EXPECT_FALSE(L.hud.functionOpen.QMGetFunctonOpenState(4));
  EXPECT_TRUE(L.hud.mainUi.logic.bottomInfo.empty());
}

TEST_F(MainScreenFixture, TheExperienceBuffPushShowsItsIconOnTheHeadBar) {
  list("8");
  L.hud.mainUi.QMCreateMainUIForScene();
  EXPECT_FALSE(L.hud.mainUi.ids.BuffObj);
  ASSERT_TRUE(w.gateway().send(0, Prot_IconPushMSG_ID::S2C_ExpBuff,
                               {{"BuffId", Value(60001)}, {"Coefficient", Value(20)}}));
  ASSERT_TRUE(w.run_until([&] { return L.hud.mainUi.ids.BuffObj.has_value(); }));
  EXPECT_TRUE(s.shown(*L.hud.mainUi.ids.BuffObj));
  // In a dungeon the icon is not drawn.
  L.hud.scene.globalSceneType = [] { return 2; };
  L.hud.mainUi.QMCreateMainUIForScene();
  EXPECT_FALSE(L.hud.mainUi.ids.BuffObj);
}

// Each of the two notices reads its text through its own context.
TEST_F(MainScreenFixture, TheDailyTaskNoticeQueuesItsText) {
  test::translate_in_context(w.hh,
                             {{"开放提示", "日常任务已开放"}, {"任务提示", "日常任务已刷新"}});
  struct Case {
    int result;
    const char* text;
  } cases[] = {{0, "日常任务已开放"}, {1, "日常任务已刷新"}};
  for (const Case& c : cases) {
    push(protTaskOfDailyPush_S2C_Id, {{"result", Value(c.result)}});
    const std::string shown = test::translated(c.text);
    EXPECT_TRUE(w.run_until([&] {
      return std::any_of(s.toasts.begin(), s.toasts.end(),
                         [&](const auto& t) { return t.text == shown; });
    })) << c.text;
  }
}

// Every router type either opens its screen or says in one line that its screen is not built
// yet; none crashes, in a fresh logic and again after every layer has been reset.
TEST(MainScreenRouter, EveryTypeOpensOrSaysWhy) {
  for (const auto& e : QMgameFunctionType::all()) {
    MainScreenWorld m;
    for (int round = 0; round < 2; ++round) {
      const std::string before = m.s.dump();
      const std::size_t lines = m.hh.log_lines.size();
      const auto hostBefore = m.hh.main_screen;
      if (e.type == QMgameFunctionType::enterBattle) {
        m.L.router.QMgameOpenOneFunction(e.type, {Value(2), Value(1)});  // a dungeon battle
      } else {
        m.L.router.QMgameOpenOneFunction(e.type);
      }
      m.w.frame();
      const bool drew = m.s.dump() != before;
      bool said = false;
      for (std::size_t i = lines; i < m.hh.log_lines.size(); ++i) {
        said = said ||
               m.hh.log_lines[i].find("路由类型" + std::to_string(e.type)) != std::string::npos;
      }
      const auto& hs = m.hh.main_screen;
      const bool host =
          hs.chat_views != hostBefore.chat_views || hs.whispers != hostBefore.whispers;
      const bool quiet = e.type == QMgameFunctionType::openLoginGift ||
                         e.type == QMgameFunctionType::openGardenFriendList ||
                         e.type == QMgameFunctionType::openRide;
      const bool busy = m.hh.busy_starts > 0;  // sent its request; the screen comes with the reply
      const bool web = e.type == QMgameFunctionType::openGameAnnouncement;
      const bool loading = m.hh.loading_view_open;
      // The world boss asks the server without the busy indicator; its scene comes with the
      // reply.
      const bool asked = e.type == QMgameFunctionType::enterWorldBoss && !m.w.sent(3800).empty();
      EXPECT_TRUE(drew || said || host || quiet || busy || web || loading || asked)
          << e.name << " (" << e.type << ") in round " << round;
      if (quiet) {
        EXPECT_EQ(m.s.dump(), before) << e.name;
      }
      for (HostOp<void()>* reset : {&m.hh.host.CQMResetInterFaceLayer,
                                    &m.hh.host.CQMResetSceneLayer, &m.hh.host.CQMResetCharLayer,
                                    &m.hh.host.CQMResetEffectLayer, &m.hh.host.CQMResetUILayer,
                                    &m.hh.host.CQMResetMenuLayer, &m.hh.host.CQMResetMsgBoxLayer}) {
        (*reset)();
      }
      m.w.frame();
    }
  }
}

}  // namespace
}  // namespace qm
