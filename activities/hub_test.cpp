// The activities hub over the wire: the order of its rows, icon 17's glow and number kept by
// the frame rule, counts pushed before their feature opens, the tournament's phases at the
// edges of its times, the entry buttons, and the substitute through its states and purchase.
#include "activities/hub.h"

#include <gtest/gtest.h>

#include <limits>

#include "activities/activities.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// 12:00:00 of a day in the server's zone (UTC+8).
constexpr std::int64_t kNoon = 1798776000;

class HubWorld : public test::World {
 public:
  explicit HubWorld(Options o = {}) : test::World(std::move(o)) {
    use_plain_connect_slots();
    L.g.globalFd = connect();
    L.g.globalCharId = 7001;
    L.host.CQMUtilSetServerTime(kNoon);
  }
  Hub& hub() { return L.activities.hub; }
  void settle() {
    for (int k = 0; k < 3; ++k) frame();
  }
  void open_features(const std::string& ids) {
    deliver(3201, {{"result", 0}, {"quickbarstr", ids}});
    settle();
  }
  void at(std::int64_t secondsAfterNoon) {
    L.host.CQMUtilSetServerTime(kNoon + secondsAfterNoon);
    settle();
  }
  void icon_push(int icon, std::int64_t value, std::int64_t flag, std::int64_t tye = 0) {
    deliver(2451, {{"icon", icon}, {"value", value}, {"flag", flag}, {"tye", tye}});
  }
  std::vector<int> order() {
    std::vector<int> ids;
    for (const auto& r : hub().slendid_data) ids.push_back(r.openID);
    return ids;
  }
  std::int64_t icon_flag() { return L.hud.icons.QMGetMainIconFlag(17); }
  std::int64_t icon_count() { return L.hud.icons.QMGetMainIconVulae(17); }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int status_reply(std::int64_t isapply, const std::string& timestr) {
    deliver(3925, {{"isapply", isapply}, {"timestr", timestr}});
    return hub().avatarFightData.status.value_or(-1);
  }
};

constexpr const char* kWindows = "13,0,0;14,0,0|22,0,0;23,0,0";

TEST(HubOrder, TheEightCasesOfPriorityAndTheirTies) {
  struct Case {
    bool bossOpen, bossRuns, tournamentLit;
    std::vector<int> rows;
  } cases[] = {
      {false, false, false, {47, 48, 11, 51}}, {false, false, true, {51, 47, 48, 11}},
      {false, true, false, {11, 47, 48, 51}},  {false, true, true, {51, 11, 48, 47}},
      {true, false, false, {11, 47, 48, 51}},  {true, false, true, {11, 51, 48, 47}},
      {true, true, false, {11, 47, 48, 51}},   {true, true, true, {11, 51, 48, 47}},
  };
  for (const Case& c : cases) {
    HubWorld w;
    w.open_features(c.bossOpen ? "11|47|48|51" : "47|48|51");
    if (c.bossRuns) w.deliver(3915, {{"errcode", 0}});
    // 20:00 the tournament runs and wants the player; 19:10 it waits for its start.
    w.at(c.tournamentLit ? 8 * 3600 : 7 * 3600 + 600);
    w.L.hud.neighbours.QMSlendidEntryBack();
    EXPECT_EQ(w.order(), c.rows) << c.bossOpen << c.bossRuns << c.tournamentLit;
  }
}

TEST(HubIcon, TheFrameRuleWritesOnlyWhenTheLitStateChanges) {
  HubWorld w;
  w.settle();
  EXPECT_EQ(w.icon_flag(), 0);
  EXPECT_EQ(w.icon_count(), 0);
  w.open_features("11|47|48");
  w.icon_push(18, 2, 0);
  w.deliver(3915, {{"errcode", 0}});
  w.settle();
  EXPECT_EQ(w.icon_flag(), 1);
  EXPECT_EQ(w.icon_count(), 3);  // two escort runs and the public boss
  // Opening the hub puts the glow out and keeps the number; frames do not light it again
  // while the lit state holds.
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.settle();
  EXPECT_EQ(w.icon_flag(), 0);
  EXPECT_EQ(w.icon_count(), 3);
  // The next push lights it again.
  w.icon_push(18, 1, 0);
  EXPECT_EQ(w.icon_flag(), 1);
  EXPECT_EQ(w.icon_count(), 2);
  // The entrance closing puts it out, counted without the boss.
  w.deliver(3917, {{"errcode", 0}});
  w.settle();
  EXPECT_EQ(w.icon_flag(), 0);
  EXPECT_EQ(w.icon_count(), 1);
}

TEST(HubIcon, ACountPushedWhileItsFeatureIsClosedShowsOnceItOpens) {
  HubWorld w;
  w.open_features("11");
  w.icon_push(18, 4, 0);
  EXPECT_EQ(w.hub().slendid_anthor_info[47].count, 0);
  w.L.hud.functionOpen.QMSendOpenFunction(47);
  w.settle();
  EXPECT_EQ(w.hub().slendid_anthor_info[47].count, 4);
  EXPECT_EQ(w.icon_count(), 4);
  // The next character's login list restores its own counts, not these.
  w.icon_push(19, 2, 1);
  EXPECT_EQ(w.hub().slendid_anthor_info[48].count, 0);
  w.open_features("11|47|48");
  EXPECT_EQ(w.hub().slendid_anthor_info[48].count, 2);
  EXPECT_TRUE(w.hub().slendid_anthor_info[48].isReward);
}

// The icon adds the counts the server pushes: one that no count can be is refused and the
// count held before stays.
TEST(HubIcon, PushedCountsOutsideTheirRangeAreRefused) {
  HubWorld w;
  w.open_features("11|47|48");
  w.icon_push(18, 3, 0);
  w.icon_push(19, 2, 0);
  EXPECT_EQ(w.icon_count(), 5);
  w.icon_push(18, std::numeric_limits<std::int64_t>::max(), 0);
  EXPECT_EQ(w.icon_count(), 5);
  w.icon_push(19, -5, 0);
  EXPECT_EQ(w.icon_count(), 5);
  EXPECT_EQ(w.hub().slendid_anthor_info[48].count, 2);
  w.icon_push(18, 2147483647, 0);
  w.icon_push(19, 1, 0);
  EXPECT_EQ(w.icon_count(), 2147483648);
}

TEST(HubTournament, PhasesChangeOnlyStrictlyInsideTheirTimes) {
  HubWorld w;
  w.open_features("51");
  struct Step {
    std::int64_t at;  // after noon
    int phase;
    bool lit;
  } steps[] = {
      {-3600, 3, true},             // 11:00 the day's tournament still runs
      {0, 3, false},                // 12:00:00 exactly: no phase changes, the highlight goes
      {1, 1, true},                 // sign-up open
      {7 * 3600, 1, false},         // 19:00:00 exactly
      {7 * 3600 + 1, 2, false},     // sign-up closed, not started
      {7 * 3600 + 1800, 2, false},  // 19:30:00 exactly
      {7 * 3600 + 1801, 3, true},
  };
  for (const Step& s : steps) {
    w.at(s.at);
    EXPECT_EQ(w.hub().zhenjunStatus, s.phase) << s.at;
    EXPECT_EQ(w.hub().slendid_anthor_info[51].isEffect, s.lit) << s.at;
  }
  // Signed up during sign-up: neither highlighted nor counted.
  w.at(3600);
  w.icon_push(20, 0, 0, 1);
  w.settle();
  EXPECT_EQ(w.hub().zhenjunStatus, 1);
  EXPECT_FALSE(w.hub().QMSplendEntryisLight());
  EXPECT_EQ(w.hub().QMGetSplendidCount(), 0);
}

// Its refusals read through the hub's context.
TEST(HubEntry, ARowExplainsWhyItDoesNotOpen) {
  HubWorld w;
  test::translate_in_context(
      w.hh, {{"精彩活动ui", "未达到相应的等级"}, {"精彩活动ui", "未到达开放时间"}});
  w.open_features("47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  // Touches an entry's row as a player does.
  auto entry = [&](int id) {
    return test::finger(w.hh.screen, *w.hub().slendid_anthor_info[id].but);
  };
  ASSERT_TRUE(entry(48));
  EXPECT_TRUE(w.toast(test::translated("未达到相应的等级")));
  ASSERT_TRUE(entry(47));
  w.settle();
  EXPECT_EQ(w.sent(5900).size(), 1u);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "_onClickSplendid"));
  EXPECT_FALSE(w.hub().slendid_entry_object);
  // The public boss opens while its entrance is open.
  w.open_features("11|47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  EXPECT_FALSE(entry(11));  // takes no touch: grey until a status
  w.deliver(3925, {{"isapply", 0}, {"timestr", std::string(kWindows)}});
  ASSERT_TRUE(entry(11));
  EXPECT_TRUE(w.toast(test::translated("未到达开放时间")));
  w.deliver(3915, {{"errcode", 0}});
  w.settle();
  ASSERT_TRUE(entry(11));
  w.settle();
  EXPECT_EQ(w.sent(3900).size(), 1u);
}

TEST(HubSubstitute, ThroughItsStatesAndBoughtAtItsPrice) {
  HubWorld w;
  test::translate_in_context(
      w.hh, {{"精彩活动ui", "未达到相应的等级"}, {"精彩活动ui", "活动已经开始，无法使用"}});
  w.open_features("47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.settle();
  EXPECT_EQ(w.sent(3924).size(), 1u);
  EXPECT_EQ(w.hub().avatarFightData.status, avatarStatus::kDefault);
  EXPECT_FALSE(w.hh.screen.shown(*w.hub().avatarFightData.buttonObjId));
  EXPECT_EQ(w.status_reply(0, kWindows), avatarStatus::disable);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSplendAvatarButtonHandler"));
  EXPECT_TRUE(w.toast(test::translated("未达到相应的等级")));

  w.open_features("11|47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.at(3600 + 1800);  // 13:30, inside a window
  EXPECT_EQ(w.status_reply(0, kWindows), avatarStatus::cannotUse);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSplendAvatarButtonHandler"));
  EXPECT_TRUE(w.toast(test::translated("活动已经开始，无法使用")));

  w.L.hud.neighbours.QMSlendidEntryBack();
  w.at(3600);  // 13:00:00 exactly is outside
  EXPECT_EQ(w.status_reply(0, kWindows), avatarStatus::canUse);

  // 10:00: the grades, the second charged at its last entry.
  w.at(-2 * 3600);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSplendAvatarButtonHandler"));
  w.settle();
  EXPECT_EQ(w.sent(3922).size(), 1u);
  w.deliver(3923, {{"pricestr", std::string("1,20|2,100;3,60;3,50|3,200")}});
  EXPECT_EQ(w.hub().avatarPriceData[2], 50);
  EXPECT_TRUE(!w.hh.screen.find_by_text("仅需:20").empty());
  EXPECT_TRUE(!w.hh.screen.find_by_text("现价:60").empty());
  EXPECT_TRUE(w.hh.screen.find_by_text("现价:50").empty());
  const int bar2 = w.hub().avatarData.bars.at(2);
  int tick2 = 0;
  for (int id : w.hh.screen.find_by_handler("QMAvatarBarhandler", bar2)) tick2 = id;
  ASSERT_TRUE(test::finger(w.hh.screen, tick2));
  EXPECT_EQ(w.hub().avatarData.selectedAvatar, 2);
  w.L.golbalCharData().diamond = 49;
  ASSERT_TRUE(test::finger(w.hh.screen, *w.hub().avatarData.buttonUse));
  EXPECT_FALSE(w.hh.screen.find_by_text("灵钻不足，是否进行充值？").empty());
  w.settle();
  EXPECT_TRUE(w.sent(3920).empty());
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 0));  // no recharge
  w.L.golbalCharData().diamond = 50;                              // exactly the price
  ASSERT_TRUE(test::finger(w.hh.screen, *w.hub().avatarData.buttonUse));
  w.settle();
  ASSERT_EQ(w.sent(3920).size(), 1u);
  EXPECT_EQ(w.sent_one(3920).i("substype"), 2);
  w.deliver(3921, {{"lefttime", 0}, {"errcode", 0}});
  EXPECT_TRUE(w.toast("你使用了替身!"));
  EXPECT_FALSE(w.hub().avatarData.uiObjId);
  EXPECT_EQ(w.hub().avatarFightData.status, avatarStatus::isUsing);
  // The countdown runs to the close of the first window ahead: 14:00 from 10:00.
  ASSERT_TRUE(w.hub().avatarFightData.buttonTime);
  EXPECT_EQ(w.hh.screen.node(*w.hub().avatarFightData.buttonTime)->seconds, 4 * 3600);
  ASSERT_TRUE(w.hh.screen.end_countdown(*w.hub().avatarFightData.buttonTime));
  EXPECT_EQ(w.hub().avatarFightData.status, avatarStatus::canUse);
}

// The window's price lines and the bought toast read through the hub's context, the shortage
// prompt through the tower's, whose shared text it is.
TEST(HubSubstitute, ItsTextsReadThroughTheirContexts) {
  HubWorld w(
      {.before_start = test::translate_from_start({{"精彩活动ui", "仅需:%d"},
                                                   {"精彩活动ui", "现价:%d"},
                                                   {"精彩活动ui", "你使用了替身!"},
                                                   {"通天塔ui", "灵钻不足，是否进行充值？"}})});
  w.open_features("11|47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.at(-2 * 3600);
  ASSERT_EQ(w.status_reply(0, kWindows), avatarStatus::canUse);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSplendAvatarButtonHandler"));
  w.settle();
  w.deliver(3923, {{"pricestr", std::string("1,20|3,100|3,200")}});
  EXPECT_EQ(w.hh.screen.find_by_text(test::translated("仅需:") + "20").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text(test::translated("现价:") + "100").size(), 1u);
  const int bar = w.hub().avatarData.bars.at(1);
  ASSERT_TRUE(
      test::finger(w.hh.screen, w.hh.screen.find_by_handler("QMAvatarBarhandler", bar).back()));
  w.L.golbalCharData().diamond = 10;
  ASSERT_TRUE(test::finger(w.hh.screen, *w.hub().avatarData.buttonUse));
  ASSERT_NE(w.hh.screen.top_box(), 0);
  EXPECT_EQ(w.hh.screen.node(w.hh.screen.top_box())->text,
            test::translated("灵钻不足，是否进行充值？"));
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 0));
  w.L.golbalCharData().diamond = 20;
  ASSERT_TRUE(test::finger(w.hh.screen, *w.hub().avatarData.buttonUse));
  w.deliver(3921, {{"lefttime", 0}, {"errcode", 0}});
  EXPECT_TRUE(w.toast(test::translated("你使用了替身!")));
}

// The substitute's button touched twice before the prices come: one price query crosses the
// wire, and its answer opens one window.
TEST(HubSubstitute, TouchedTwiceBeforeThePricesItAsksOnce) {
  HubWorld w;
  w.open_features("11|47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.at(-2 * 3600);
  ASSERT_EQ(w.status_reply(0, kWindows), avatarStatus::canUse);
  const int button = *w.hub().avatarFightData.buttonObjId;
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(button));
  w.hh.screen.touch(button);
  w.settle();
  EXPECT_EQ(w.sent(3922).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  w.deliver(3923, {{"pricestr", std::string("1,20|2,100|3,200")}});
  EXPECT_FALSE(w.hh.busy);
  ASSERT_TRUE(w.hub().avatarData.uiObjId);
}

// The help of the substitute's window: five points, each read through its context, each on a
// line of its own with a blank line after it; closed, the window stands again.
TEST(HubSubstitute, TheHelpShowsItsFivePoints) {
  const char* const points[] = {
      "1.使用替身后可以返回主界面处理其他事情",
      "2.替身可以获取最后一击奖励，也可以获取伤害排名奖励",
      "3.替身可以获取全场战斗BUFF，也可以提供全场战斗BUFF",
      // One point, too long for a line.
      ("4.普通版替身没有任何属性增益，需要等待复活；强化版替身自带10层属性增益，需要等待复活；"
       "超强版替身自带10层属性增益，没有复活等待时间"),
      "5.使用替身后无法进入场景，可以离线进行替身战斗",
  };
  HubWorld w;
  std::multimap<std::string, std::string> texts;
  for (const char* p : points) texts.emplace("替身描述", p);
  test::translate_in_context(w.hh, texts);
  w.open_features("11|47");
  w.L.hud.neighbours.QMSlendidEntryBack();
  w.at(-2 * 3600);
  ASSERT_EQ(w.status_reply(0, kWindows), avatarStatus::canUse);
  ASSERT_TRUE(w.hh.screen.touch(*w.hub().avatarFightData.buttonObjId));
  w.settle();
  w.deliver(3923, {{"pricestr", std::string("1,20|2,100|3,200")}});
  ASSERT_TRUE(w.hub().avatarData.buttonHelp);
  ASSERT_TRUE(test::finger(w.hh.screen, *w.hub().avatarData.buttonHelp));
  std::string help;
  for (std::size_t k = 0; k < std::size(points); ++k) {
    help += test::translated(points[k]) + (k + 1 < std::size(points) ? "\n \n" : "\n ");
  }
  const auto shown = w.hh.screen.find_by_text(help);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_FALSE(w.hh.screen.shown(*w.hub().avatarData.uiObjId));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMDTCloseBtn"));
  EXPECT_FALSE(w.hh.screen.exists(shown[0]));
  EXPECT_TRUE(w.hh.screen.shown(*w.hub().avatarData.uiObjId));
}

// The substitute's use touched twice before its answer: one purchase crosses the wire; a
// refusal keeps the window, and the next touch sends again.
TEST(HubSubstitute, TheUseTouchedTwiceInOneFrameBuysOnce) {
  // The window opened and the first grade chosen: its use button.
  auto open = [](HubWorld& w) {
    w.open_features("11|47");
    w.L.hud.neighbours.QMSlendidEntryBack();
    w.at(-2 * 3600);
    EXPECT_EQ(w.status_reply(0, kWindows), avatarStatus::canUse);
    EXPECT_TRUE(w.hh.screen.touch(*w.hub().avatarFightData.buttonObjId));
    w.settle();
    w.deliver(3923, {{"pricestr", std::string("1,20|2,100|3,200")}});
    const int bar1 = w.hub().avatarData.bars.at(1);
    const auto ticks = w.hh.screen.find_by_handler("QMAvatarBarhandler", bar1);
    if (ticks.empty() || !w.hh.screen.touch(ticks.back())) return 0;
    EXPECT_EQ(w.hub().avatarData.selectedAvatar, 1);
    w.L.golbalCharData().diamond = 1000;
    return w.hub().avatarData.buttonUse.value_or(0);
  };
  HubWorld failing;
  test::expect_failed_send_raises_nothing(failing, open(failing), 3920);

  HubWorld w;
  const int use = open(w);
  ASSERT_NE(use, 0);
  ASSERT_TRUE(w.hh.screen.touch(use));
  w.hh.screen.touch(use);
  w.settle();
  EXPECT_EQ(w.sent(3920).size(), 1u);
  w.deliver(3921, {{"lefttime", 0}, {"errcode", 1}});
  ASSERT_TRUE(w.hub().avatarData.uiObjId);
  ASSERT_TRUE(w.hh.screen.touch(use));
  w.settle();
  EXPECT_EQ(w.sent(3920).size(), 2u);
}

TEST(HubSubstitute, EmptyWindowsAndPricesAreNone) {
  HubWorld w;
  w.open_features("11");
  w.L.hud.neighbours.QMSlendidEntryBack();
  EXPECT_EQ(w.status_reply(0, "empty"), avatarStatus::canUse);
  EXPECT_TRUE(w.hub().splendBossTimeData.empty());
  EXPECT_EQ(w.hub().QMSplendAvatarGetDeltaTime(), 0);
  w.deliver(3923, {{"pricestr", std::string("empty")}});
  EXPECT_FALSE(w.hub().avatarData.uiObjId);
  // After the last close of the day the countdown runs to tomorrow's first close.
  w.status_reply(0, kWindows);
  w.at(11 * 3600 + 1800);
  EXPECT_EQ(w.hub().QMSplendAvatarGetDeltaTime(), 14 * 3600 + 1800);
}

}  // namespace
}  // namespace qm
