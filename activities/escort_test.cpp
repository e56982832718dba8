// The escort over the wire: the login query, the load of the escort scene, the robbery battle
// and its way back, the result texts of the replies and the gates of closed screens.
#include "activities/escort.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "activities/activities.h"
#include "battle/battle.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// A connected world with character 7001, whose helpers bring the escort to the point where a test
// starts.
class EscortWorld : public test::World {
 public:
  EscortWorld() {
    use_plain_connect_slots();
    L.g.globalFd = connect();
    L.g.globalCharId = 7001;
  }
  Escort& e() { return L.activities.escort; }
  // Runs three frames, for work that is not done within the call that starts it.
  void settle() {
    for (int k = 0; k < 3; ++k) frame();
  }
  // Opens feature 47, the escort's id in the activities hub; without it the router answers 404
  // with a toast and sends nothing.
  void open_feature() {
    deliver(3201, {{"result", 0}, {"quickbarstr", std::string("47")}});
    settle();
  }
  // The escort scene open, with one other player's runner on the road.
  void open_scene() {
    // The order matters: feature, request, reply. The own run's state is 0 and the single runner
    // belongs to 900002, so a runner added later for 7001 can be counted.
    open_feature();
    L.router.QMgameOpenOneFunction(404);
    deliver(5901, {{"result", 0},
                   {"interceptTodayRemainCount", 5},
                   {"escortTodayRemainCount", 3},
                   {"helpFriendTodayCount", 2},
                   {"state", 0},
                   {"emissary", 2},
                   {"charList", std::string("900002;3;2000000000;1800|")}});
  }
  // Looks through all toasts shown so far, while last_toast sees only the newest and gives an
  // empty text if there is none.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  std::string last_toast() const {
    return hh.screen.toasts.empty() ? "" : hh.screen.toasts.back().text;
  }
};

// A refresh for diamonds asks through the check-box gate with its flag; ticked and answered,
// the next refresh of the day goes at once. A free refresh never asks.
TEST(EscortRefresh, ForDiamondsItAsksThroughTheGate) {
  EscortWorld w;
  // Set before the scene opens, as a fixed clock for the comparison with the stored time below.
  w.hh.server_seconds = 1'798'776'000;  // noon, UTC+8
  w.open_scene();
  w.deliver(5905, {{"result", 0},
                   {"emissary", 2},
                   {"flushDiamond", 0},
                   {"flushTodayCount", 0},
                   {"recentInviteFriends", std::string("900001;游方道人;2")}});
  ASSERT_TRUE(w.e().escortStartLogicNo.isOpen);
  w.clear_sent();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "escortRefreshBtnClick"));
  EXPECT_EQ(w.hh.screen.top_box(), 0) << "a free refresh asks nothing";
  EXPECT_EQ(w.sent(5926).size(), 1u);
  // The price in a reply is that of the next refresh: the free one has just been used, and the 10
  // given here is what the box asks for.
  w.deliver(5927, {{"result", 0}, {"emissary", 3}, {"flushDiamond", 10}, {"flushTodayCount", 1}});

  ASSERT_TRUE(test::touch_handler(w.hh.screen, "escortRefreshBtnClick"));
  const int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "是否花费10灵钻刷新小鬼？");
  // Still one request: the second waits for the answer to the box.
  EXPECT_EQ(w.sent(5926).size(), 1u);
  ASSERT_TRUE(w.hh.screen.tick_box(box, true));
  ASSERT_TRUE(w.hh.screen.answer_box(box, 1));
  EXPECT_EQ(w.sent(5926).size(), 2u);
  // The gate stores its tick per character and flag, here under "msgbox7001EscortSceneRefBox"; a
  // time later than now means it still holds.
  const std::string key = "msgbox" + std::to_string(w.L.g.globalCharId) + "EscortSceneRefBox";
  EXPECT_GT(w.hh.host.CQMGetNextTime(key), w.hh.server_seconds);
  // The price goes up to 20, yet no box comes: the tick covers the question, not the amount.
  w.deliver(5927, {{"result", 0}, {"emissary", 4}, {"flushDiamond", 20}, {"flushTodayCount", 2}});
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "escortRefreshBtnClick"));
  EXPECT_EQ(w.hh.screen.top_box(), 0) << "ticked away for today";
  EXPECT_EQ(w.sent(5926).size(), 3u);
}

TEST(EscortLogin, TheHandOverAsksTheOwnRunAndItsReplyGivesTheArrival) {
  EscortWorld w;
  // Nobody opens the escort here; the hand-over at the start of the game sends 5930 by itself.
  w.L.account.handover.QMDoSomethingWhenGameStart();
  w.settle();
  EXPECT_EQ(w.sent(5930).size(), 1u);
  // A fixed server time makes the remaining seconds exact: endTime is now + 120, so the push time
  // must be 120.
  w.L.host.CQMUtilSetServerTime(1798741745);
  const std::int64_t now = w.L.host.CQMUtilGetServerTime();
  w.deliver(5931, {{"result", 0}, {"state", 1}, {"endTime", now + 120}});
  EXPECT_EQ(w.e().escort_conf_No.state, 1);
  EXPECT_EQ(w.e().QMGetEscortEndTimePush(), 120);
  EXPECT_FALSE(w.hh.busy);
  // An arrival already past gives none.
  w.deliver(5931, {{"result", 0}, {"state", 1}, {"endTime", now - 5}});
  EXPECT_EQ(w.e().QMGetEscortEndTimePush(), -1);
  // A nonsense state is refused and the record keeps what it had.
  w.deliver(5931, {{"result", 0}, {"state", 99}, {"endTime", now + 50}});
  // The refused reply would have set now + 50. Keeping now - 5 shows that it is dropped as a
  // whole, not field by field.
  EXPECT_EQ(w.e().escort_conf_No.escort_endTime, now - 5);
}

TEST(EscortScene, OpensOnlyWithItsFeatureAndLoadsItsRunners) {
  EscortWorld w;
  // Tried before the feature is open: no request goes out, only the toast.
  w.L.router.QMgameOpenOneFunction(404);
  EXPECT_TRUE(w.sent(5900).empty());
  EXPECT_TRUE(w.toast("功能暂未开放"));
  w.open_scene();
  EXPECT_EQ(w.sent(5900).size(), 1u);
  ASSERT_TRUE(w.e().escort_conf_No.isOpen);
  ASSERT_EQ(w.e().escort_conf_No.runners.size(), 1u);
  EXPECT_EQ(w.e().escort_conf_No.runners[0].charId, 900002);
  EXPECT_EQ(w.e().escort_conf_No.escortTodayRemainCount, 3);
}

TEST(EscortScene, ALoadThatFailsBuildsNothingAndSaysNothing) {
  EscortWorld w;
  w.open_feature();
  w.L.router.QMgameOpenOneFunction(404);
  // Counted before the reply, so that only toasts caused by the failure would make a difference.
  const std::size_t toasts = w.hh.screen.toasts.size();
  w.deliver(5901, {{"result", 3}});
  EXPECT_FALSE(w.e().escort_conf_No.isOpen);
  EXPECT_EQ(w.hh.screen.toasts.size(), toasts);
}

TEST(EscortRobbery, ASuccessfulRobberyFightsAndItsExitReopensTheEscort) {
  EscortWorld w;
  w.open_scene();
  w.e().sendMessageInterceptChar(900002);
  EXPECT_EQ(w.sent_one(5914).i("beInterceptCharId"), 900002);
  w.deliver(5915, {{"result", 0}, {"battleCharId", 900002}});
  EXPECT_EQ(w.L.battle.st.globalBattleModuleId, 21);
  EXPECT_EQ(w.L.battle.st.globalEnterBatCharId, 900002);
  // Forgets the first load, so the single 5900 found below is the one sent after the battle.
  w.clear_sent();
  w.L.battle.QMBatNormalPlayerExit();
  w.settle();
  EXPECT_EQ(w.sent(5900).size(), 1u);
  // With 1 here buildScene does not call QMSceneRemove again.
  EXPECT_EQ(w.e().escort_conf_No.enterArg, 1);
}

// Codes with a row show their own text. For a code without one, 5915 falls back to the error
// table, while 5911 has a general text of its own.
TEST(EscortResults, EveryReplyShowsItsRowsAndTheErrorTableForTheRest) {
  struct Case {
    int id;
    std::int64_t result;
    std::string text;
  };
  const std::string unknown = "系统错误";
  for (const Case& c : {
           Case{5915, -1, "哎呀呀，怎么能打自己呢"},
           Case{5915, -4, "他已经被抢过无数次了，留点钱给他吧"},
           Case{5915, -6, "该玩家正被打劫，请稍后重试"},
           Case{5915, -9, unknown},
           Case{5911, -3, "您并没有在运财，试试开始运财吧"},
           Case{5911, -9, "立即完成失败"},
           Case{5903, -7, "找不到小鬼了，关闭系统再试试吧"},
       }) {
    // A fresh world for each case, so that last_toast cannot return the text of an earlier one.
    EscortWorld w;
    w.open_scene();
    w.deliver(c.id, {{"result", c.result}});
    EXPECT_EQ(w.last_toast(), c.text) << c.id << " " << c.result;
    EXPECT_FALSE(w.hh.busy);
  }
}

TEST(EscortResults, TheStartWindowsRepliesNeedItOpen) {
  EscortWorld w;
  w.open_scene();
  // The scene is open but the start window is not, and that alone is enough for the reply to be
  // dropped.
  w.deliver(5927, {{"result", -1}});
  EXPECT_NE(w.last_toast(), "灵钻不足，请充值购买后重试") << "dropped: the start window is closed";
  w.deliver(5905, {{"result", 0},
                   {"emissary", 2},
                   {"flushDiamond", 0},
                   {"flushTodayCount", 0},
                   {"recentInviteFriends", std::string("900001;游方道人;2")}});
  ASSERT_TRUE(w.e().escortStartLogicNo.isOpen);
  // A failed refresh changes nothing; unlisted codes show the error table's text.
  w.deliver(5927, {{"result", -1}});
  EXPECT_EQ(w.last_toast(), "灵钻不足，请充值购买后重试");
  EXPECT_EQ(w.e().escortStartLogicNo.messengerId, 2);
  w.deliver(5909, {{"result", -8}});
  EXPECT_EQ(w.last_toast(), "系统错误");
  w.deliver(5927, {{"result", 0}, {"emissary", 4}, {"flushDiamond", 10}, {"flushTodayCount", 1}});
  EXPECT_EQ(w.e().escortStartLogicNo.messengerId, 4);
  EXPECT_EQ(w.e().escort_conf_No.refCost, 10);
  // The run starts: the window closes and the own runner joins the road.
  w.deliver(
      5909,
      {{"result", 0}, {"state", 1}, {"endTime", 2000000000}, {"emissary", 4}, {"needTime", 1800}});
  EXPECT_FALSE(w.e().escortStartLogicNo.isOpen);
  // One of the three runs loaded by open_scene is used up.
  EXPECT_EQ(w.e().escort_conf_No.escortTodayRemainCount, 2);
  EXPECT_EQ(w.e().escort_conf_No.runners.size(), 2u);
  // Its arrival while the scene is open.
  w.deliver(5925, {{"result", 0}});
  EXPECT_EQ(w.e().escort_conf_No.state, 0);
  // Only the own runner leaves; that of 900002 stays on the road.
  EXPECT_EQ(w.e().escort_conf_No.runners.size(), 1u);
}

TEST(EscortGates, RepliesForAClosedSceneOnlyHideTheBusyIndicator) {
  EscortWorld w;
  // Set by hand with the scene closed, so a handler that ran in spite of the gate would be seen to
  // change it.
  w.e().escort_conf_No.state = 1;
  w.e().sendMessage(5904);
  EXPECT_TRUE(w.hh.busy);
  w.deliver(5925, {{"result", 0}});
  EXPECT_FALSE(w.hh.busy);
  EXPECT_EQ(w.e().escort_conf_No.state, 1);
  w.e().sendMessage(5904);
  w.deliver(5913, {{"result", 0}, {"oldCharId", 1}, {"newCharId", -1}});
  EXPECT_TRUE(w.hh.busy) << "a push leaves the indicator alone";
  // Even a successful robbery reply starts no battle while the scene is closed.
  w.deliver(5915, {{"result", 0}, {"battleCharId", 900002}});
  EXPECT_NE(w.L.battle.st.globalBattleModuleId, 21);
}

}  // namespace
}  // namespace qm
