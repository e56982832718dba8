// The public boss over the wire: the ready phase's lock and its end, the battle check that
// lets one battle through, death and the revive wait, the paid revive, buffs, the HP rule, the
// overlay's sheets, and the next opening in the server's time of day.
#include "activities/public_boss.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "activities/activities_test_world.h"
#include "model/char_data.h"
#include "scene/scene.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"

namespace qm::activities_test {
namespace {

class PublicBossTest : public BossFixture {
 protected:
  // An enter reply, then the server's scene change into the boss scene.
  void enter_boss(std::int64_t isbegin, std::int64_t distanceBattle, std::int64_t hp = 400000) {
    L.router.QMgameOpenOneFunction(302);
    w.deliver(3901, {{"errcode", 0},
                     {"openTime", kNoon},
                     {"closeTime", kNoon + 3600},
                     {"bossid", 25990},
                     {"monsterGroupId", 22900},
                     {"bossSurplusHp", hp},
                     {"distanceclosetime", 3600},
                     {"isbegin", isbegin},
                     {"distanceBattle", distanceBattle},
                     {"curBuffTimes", 0},
                     {"ranklist", std::string("1,云游侠,1250|2,青衣剑客,800")},
                     {"myrank", std::string("1,云游侠,1250")},
                     {"msg", std::string("empty")}});
    ASSERT_TRUE(enter(17000));
    settle();
  }
  scene::PublicBossVars& v() { return L.scene.state.globalPublicBossVars; }
};

TEST_F(PublicBossTest, TheReadyPhaseLocksTheSceneUntilTheFightBegins) {
  enter_boss(-1, 300);
  EXPECT_TRUE(hh.busy == false);
  EXPECT_EQ(seconds_of(pb().publicBossUIVars.startFightCountDownLabelId), 300);
  EXPECT_TRUE(shows("少侠莫急,稍等片刻后有他好看的!"));
  EXPECT_TRUE(hh.scene.locked);
  EXPECT_FALSE(v().isDead);
  EXPECT_FALSE(touch_boss(kPublicBossActor));  // the host takes no touch
  w.gateway().send(0, 3916, {{"errcode", 0}});
  settle();
  EXPECT_FALSE(hh.scene.locked);
  EXPECT_FALSE(shows("少侠莫急,稍等片刻后有他好看的!"));
  EXPECT_EQ(v().isbegin, 0);
  EXPECT_EQ(v().distanceBattleTime, 0);
}

TEST_F(PublicBossTest, TheEnterReplyDecidesLifeAndARefusalChangesNothing) {
  struct Case {
    std::int64_t isbegin, distance;
    bool dead;
    std::int64_t stored;
  } cases[] = {{-1, 300, false, 300}, {0, 12, true, 12}, {0, -5, false, 0}, {0, 0, false, 0}};
  for (const Case& c : cases) {
    w.deliver(3901, {{"errcode", 0},
                     {"isbegin", c.isbegin},
                     {"distanceBattle", c.distance},
                     {"curBuffTimes", 0}});
    EXPECT_EQ(v().isDead, c.dead) << c.isbegin << " " << c.distance;
    EXPECT_EQ(v().distanceBattleTime, c.stored) << c.isbegin << " " << c.distance;
  }
  w.deliver(3901, {{"errcode", 3900003}, {"isbegin", -1}});
  EXPECT_TRUE(toast("未到达开放时间"));
  EXPECT_EQ(v().isbegin, 0);
  // Nothing is built while the player still stands elsewhere.
  EXPECT_FALSE(pb().publicBossUIVars.reliveBTId);
}

TEST_F(PublicBossTest, TwoQuickTouchesSendOneBattleCheck) {
  enter_boss(0, 0);
  ASSERT_TRUE(touch_boss(kPublicBossActor));
  settle(20);
  w.run_until([&] { return sent(3910) > 0; }, 400);
  ASSERT_EQ(sent(3910), 1);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kPublicBossActor);  // the second touch
  settle();
  EXPECT_EQ(sent(3910), 1);
  w.deliver(3911, {{"errcode", 3900002}});
  EXPECT_TRUE(toast("上古魔神已死"));
  EXPECT_TRUE(battles.empty());
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kPublicBossActor);
  settle();
  EXPECT_EQ(sent(3910), 2);
  w.deliver(3911, {{"errcode", 0}});
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].module, 5);
  EXPECT_EQ(battles[0].actor, kPublicBossActor);
  EXPECT_EQ(battles[0].group, 25990);
}

// The entry opened twice before its answer asks once; opened again from inside the boss's
// scene, it asks nothing and leaves the one overlay standing.
TEST_F(PublicBossTest, TheEntryAsksOnceAndNotAgainFromInside) {
  L.router.QMgameOpenOneFunction(302);
  L.router.QMgameOpenOneFunction(302);
  settle();
  EXPECT_EQ(sent(3900), 1);
  enter_boss(0, 0);  // its own opening still waits for the answer, which comes
  EXPECT_EQ(sent(3900), 1);
  const std::size_t overlay = hh.screen.find_by_handler("MsgPublicBossOnClickMainUIButton").size();
  ASSERT_GT(overlay, 0u);
  L.router.QMgameOpenOneFunction(302);
  settle();
  EXPECT_EQ(sent(3900), 1);
  EXPECT_FALSE(hh.busy);
  EXPECT_EQ(hh.screen.find_by_handler("MsgPublicBossOnClickMainUIButton").size(), overlay);
}

TEST_F(PublicBossTest, ALossAsksTheReviveTimeThenTheRankingAndWaitsItOut) {
  enter_boss(0, 0);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kPublicBossActor);
  settle();
  w.deliver(3911, {{"errcode", 0}});
  ASSERT_EQ(battles.size(), 1u);
  w.gateway().clear_received();
  end_battle(false);
  ASSERT_TRUE(stands(17000));
  settle();
  std::vector<int> order;
  for (const auto& r : w.gateway().received()) {
    if (r.id == 3913 || r.id == 3908) order.push_back(r.id);
  }
  EXPECT_EQ(order, (std::vector<int>{3913, 3908}));
  EXPECT_TRUE(v().isDead);
  EXPECT_TRUE(hh.scene.dead_effect);
  EXPECT_DOUBLE_EQ(pb().reliveCountdownSeconds, 30.88);
  // Dead: a touch says so and asks nothing.
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kPublicBossActor);
  settle();
  EXPECT_TRUE(toast("等待复活"));
  EXPECT_EQ(sent(3910), 0);
  // The countdown's end brings the player back.
  call("MsgPublicBossReliveCallBack", {});
  EXPECT_FALSE(v().isDead);
  EXPECT_FALSE(hh.scene.dead_effect);
}

TEST_F(PublicBossTest, TheServersReviveTimeCountsWhenItComesFirst) {
  enter_boss(0, 0);
  pb().QMScenePublicBossExitBattleInFalied();
  w.deliver(3914, {{"revivetime", kNoon + 12}, {"curtime", kNoon}, {"errcode", 0}});
  EXPECT_EQ(v().distanceBattleTime, 12);
  w.deliver(3914, {{"revivetime", kNoon - 40}});
  EXPECT_EQ(v().distanceBattleTime, 0);
}

TEST_F(PublicBossTest, TheReviveButtonByVipAndLife) {
  enter_boss(0, 12);
  ASSERT_TRUE(v().isDead);
  ASSERT_TRUE(pb().publicBossUIVars.reliveBTId);
  const int button = *pb().publicBossUIVars.reliveBTId;
  L.golbalCharData().vipLevel = 0;
  ASSERT_TRUE(test::finger(hh.screen, button));
  EXPECT_TRUE(toast("Vip1开放此功能"));
  EXPECT_FALSE(shows_part("立即复活"));
  L.golbalCharData().vipLevel = 1;
  ASSERT_TRUE(test::finger(hh.screen, button));
  EXPECT_TRUE(shows_part("是否消耗5灵钻立即复活"));
  ASSERT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  settle();
  EXPECT_EQ(sent(3906), 1);
  w.deliver(3907, {{"errcode", 0}});
  EXPECT_FALSE(v().isDead);
  EXPECT_TRUE(toast("复活成功!"));
  // Alive again, the button is grey and takes a touch without acting on it.
  EXPECT_FALSE(hh.screen.node(button)->enabled);
  ASSERT_TRUE(test::finger(hh.screen, button));
  EXPECT_FALSE(shows_part("立即复活"));
}

TEST_F(PublicBossTest, HpPushesOnlyLowerTheHp) {
  enter_boss(0, 0, 4000);
  for (std::int64_t hp : {5000, -1, 4000}) {
    w.deliver(3918, {{"bosshp", hp}, {"errcode", 0}});
    EXPECT_EQ(v().bossSurplusHp, 4000) << hp;
  }
  w.deliver(3918, {{"bosshp", 0}, {"errcode", 0}});
  EXPECT_EQ(v().bossSurplusHp, 0);
}

TEST_F(PublicBossTest, ABoughtBuffReplacesTheTextAndTheBadge) {
  enter_boss(0, 0);
  EXPECT_TRUE(shows("全属性+0%"));
  const int buff = *pb().publicBossUIVars.addBuffBTId;
  ASSERT_TRUE(test::finger(hh.screen, buff));
  EXPECT_FALSE(test::finger(hh.screen, buff));  // the box's mask takes a second touch
  EXPECT_EQ(hh.screen.find_by_text("是否消耗5灵钻购买属性增益").size(), 1u);
  ASSERT_TRUE(test::touch_handler(hh.screen, "MsgPublicBossOnClickBuyBuffOKBT"));
  settle();
  EXPECT_EQ(sent(3904), 1);
  EXPECT_FALSE(shows("是否消耗5灵钻购买属性增益"));
  w.deliver(3905, {{"curbufftimes", 1}, {"errcode", 0}});
  EXPECT_TRUE(toast("购买成功!"));
  EXPECT_TRUE(shows("全属性+5%"));
  EXPECT_FALSE(shows("全属性+0%"));
}

TEST_F(PublicBossTest, AResetReleasesOnlyWhatTheOverlayLoaded) {
  int released = 0;
  hh.host.CQMremoveSpriteFramesFromFile = [&](const std::string& f) {
    if (f == "uitexture/battle/uiBattle.plist") ++released;
  };
  pb().QMScenePublicBossUIInit();
  EXPECT_EQ(released, 0);
  enter_boss(0, 0);
  pb().QMScenePublicBossUIInit();
  pb().QMScenePublicBossUIInit();  // the battle's sheet, loaded since, stays
  EXPECT_EQ(released, 1);
}

TEST_F(PublicBossTest, TheHpBarHangsOnTheMenuLayer) {
  enter_boss(0, 0);
  const int bar = hh.screen.first_by_picture("uiBattle_headBg.png");
  ASSERT_NE(bar, 0);
  EXPECT_EQ(hh.screen.node(bar)->parent, hh.screen.layer(headless::Layer::Menu));
  EXPECT_EQ(pb().publicBossUIVars.bossHpBarUiId, bar);
  EXPECT_TRUE(pb().publicBossUIVars.bossHpPicId);
}

TEST_F(PublicBossTest, TheRewardPushQueuesOneNoticeAtATime) {
  enter_boss(0, 0);
  w.deliver(3912, {{"errcode", 0}});
  w.deliver(3912, {{"errcode", 0}});
  w.deliver(3912, {{"errcode", 7}});
  settle();
  const std::string notice = "你在上古魔神战役中表现出色,获得了丰富的额外奖励,快点去邮箱看看";
  EXPECT_EQ(hh.screen.find_by_text(notice).size(), 1u);
  ASSERT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 1));
  EXPECT_EQ(L.ui.deque().UIdequeDataTable.size(), 1u);
}

TEST_F(PublicBossTest, TheNextOpeningIsInTheServersDayWhateverTheDevicesZone) {
  // A device five hours behind UTC, both as the logic's setting and as the process's own zone:
  // its day is not the server's.
  L.ui.local_utc_offset = -5 * 3600;
  const char* zone = std::getenv("TZ");
  const std::string before = zone ? zone : "";
  ::setenv("TZ", "EST5", 1);
  ::tzset();
  EXPECT_EQ(pb().QMPublicBossCalculateNextOpenIntervalTime(), 0);  // not open for the player
  open_features("11");
  struct Case {
    std::int64_t at;  // seconds after the server's noon
    std::int64_t next;
  } cases[] = {
      {0, 3600},                             // 12:00:00 -> 13:00:00
      {3600, 9 * 3600},                      // exactly 13:00:00 -> 22:00:00
      {-12 * 3600, 13 * 3600},               // 00:00:00 -> 13:00:00
      {11 * 3600 + 1800, 13 * 3600 + 1800},  // 23:30:00 -> tomorrow's 13:00:00
  };
  for (const Case& c : cases) {
    L.host.CQMUtilSetServerTime(kNoon + c.at);
    EXPECT_EQ(pb().QMPublicBossCalculateNextOpenIntervalTime(), c.next) << c.at;
    EXPECT_EQ(call("QMPublicBossCalculateNextOpenIntervalTime", {}).as_int(), c.next);
  }
  if (zone) {
    ::setenv("TZ", before.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

// The buff bought through its box, and the box opened and confirmed again before the answer
// came: one purchase crosses the wire until its answer, which lets the next through.
TEST_F(PublicBossTest, ABuffConfirmedTwiceBeforeItsAnswerIsBoughtOnce) {
  enter_boss(0, 0);
  const int buff = *pb().publicBossUIVars.addBuffBTId;
  auto buy = [&] {
    ASSERT_TRUE(hh.screen.touch(buff));
    ASSERT_TRUE(
        hh.screen.touch(hh.screen.find_by_handler("MsgPublicBossOnClickBuyBuffOKBT").at(0)));
  };
  buy();
  buy();
  settle();
  EXPECT_EQ(sent(3904), 1);
  w.deliver(3905, {{"curbufftimes", 1}, {"errcode", 0}});
  buy();
  settle();
  EXPECT_EQ(sent(3904), 2);
}

// The paid revive touched and confirmed twice before its answer: one revive crosses the wire.
// A refusal leaves the character dead, and the next confirmed touch sends again.
TEST_F(PublicBossTest, TheReviveConfirmedTwiceBeforeItsAnswerIsBoughtOnce) {
  enter_boss(0, 12);
  ASSERT_TRUE(v().isDead);
  L.golbalCharData().vipLevel = 1;
  const int button = *pb().publicBossUIVars.reliveBTId;
  auto revive = [&] {
    ASSERT_TRUE(hh.screen.touch(button));
    // The question may stand aside once confirmed; the touch then revives at once.
    if (const int box = hh.screen.top_box()) {
      ASSERT_TRUE(hh.screen.answer_box(box, 1));
    }
  };
  revive();
  revive();
  settle();
  EXPECT_EQ(sent(3906), 1);
  w.deliver(3907, {{"errcode", 1}});
  ASSERT_TRUE(v().isDead);
  revive();
  settle();
  EXPECT_EQ(sent(3906), 2);
}

// Every text of the overlay and the boss's touch, read through the boss's context, met as a
// player meets them: the ready phase, the buff box, the revive rules dead and alive, the touch
// on the boss while dead and the reward notice.
TEST_F(PublicBossTest, EachTextReadsThroughTheBossContext) {
  struct Case {
    const char* text;
    const char* shown;  // as the screen fills it in
  };
  const Case cases[] = {
      {"少侠莫急,稍等片刻后有他好看的!", "少侠莫急,稍等片刻后有他好看的!"},  // 0
      {"全属性+0%", "全属性+0%"},
      {"是否消耗%d灵钻购买属性增益", "是否消耗5灵钻购买属性增益"},
      {"你已获得%d层属性增益", "你已获得0层属性增益"},
      {"Vip1开放此功能", "Vip1开放此功能"},
      {"是否消耗%d灵钻立即复活", "是否消耗5灵钻立即复活"},  // 5
      {"等待复活", "等待复活"},
      {"无需复活", "无需复活"},
      {"你在上古魔神战役中表现出色,获得了丰富的额外奖励,快点去邮箱看看",
       "你在上古魔神战役中表现出色,获得了丰富的额外奖励,快点去邮箱看看"},
  };
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) texts.emplace("上古魔神", c.text);
  test::translate_in_context(hh, texts);
  auto shows_case = [&](int k) {
    SCOPED_TRACE(cases[k].text);
    EXPECT_TRUE(test::shows_translated(hh.screen, cases[k].shown));
  };
  L.golbalCharData().vipLevel = 0;
  enter_boss(-1, 300);
  shows_case(0);
  shows_case(1);
  w.gateway().send(0, 3916, {{"errcode", 0}});
  settle();
  ASSERT_TRUE(test::finger(hh.screen, *pb().publicBossUIVars.addBuffBTId));
  shows_case(2);
  shows_case(3);
  ASSERT_TRUE(test::touch_handler(hh.screen, "MsgPublicBossOnClickBuyBuffCancelBT"));
  const int revive = *pb().publicBossUIVars.reliveBTId;
  ASSERT_TRUE(test::finger(hh.screen, revive));
  shows_case(4);
  pb().QMScenePublicBossExitBattleInFalied();  // as a lost fight leaves the player
  settle();
  L.golbalCharData().vipLevel = 1;
  ASSERT_TRUE(test::finger(hh.screen, revive));
  shows_case(5);
  ASSERT_TRUE(hh.screen.answer_box(hh.screen.top_box(), 0));
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kPublicBossActor);
  settle();
  shows_case(6);
  call("MsgPublicBossReliveCallBack", {});
  ASSERT_TRUE(test::finger(hh.screen, revive));
  shows_case(7);
  w.deliver(3912, {{"errcode", 0}});
  settle();
  shows_case(8);
}

}  // namespace
}  // namespace qm::activities_test
