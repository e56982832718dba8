// The world boss over the wire: the fight count and the no-fights box, the battle check, the
// revive wait that locks and greys the scene (and survives a reset), the fight-begins push
// that lifts the ready phase, bought fights and the kill reward.
#include "activities/world_boss.h"

#include <gtest/gtest.h>

#include "activities/activities_test_world.h"
#include "scene/scene.h"
#include "testsupport/touch.h"

namespace qm::activities_test {
namespace {

// Plays the world boss against a test world. enter_boss opens it through the router, answers with
// a 3801 of the test's choosing and walks into the scene; the tests then touch buttons or trigger
// the boss, deliver the server's messages, and check the screen, the state record and the number
// of requests sent. Requests are counted after settle().
class WorldBossTest : public BossFixture {
 protected:
  // The defaults describe an open boss with no wait, a VIP level that may buy, and three fights
  // for sale. An isbegin of -1 gives the ready phase, and an isvip of -1 a player who may not buy.
  void enter_boss(std::int64_t left, std::int64_t isbegin = 0, std::int64_t distance = 0,
                  std::int64_t isvip = 0, std::int64_t buy = 3) {
    L.router.QMgameOpenOneFunction(303);
    w.deliver(3801, {{"errCode", 0},
                     {"bossId", 25991},
                     {"monsterGroupId", 22901},
                     {"bossSurplusHp", 150000},
                     {"openTime", kNoon},
                     {"closeTime", kNoon + 1800},
                     {"distanceclosetime", 1800},
                     {"isbegin", isbegin},
                     {"distanceBattle", distance},
                     {"leftTimes", left},
                     {"curBuffTimes", 0},
                     {"isvip", isvip},
                     {"buyTimes", buy}});
    // A failed assertion here leaves only this helper; the calling test runs on.
    ASSERT_TRUE(enter(16000));
    settle();
  }
  scene::SceneBossVars& v() { return L.scene.state.globalSceneBossVars; }
  int button_with(const std::string& picture) {
    for (int id : hh.screen.find_by_picture(picture)) {
      if (hh.screen.shown(id)) return id;
    }
    return 0;
  }
};

TEST_F(WorldBossTest, TheRouterEntersAndNoFightsLeftShowsTheBoxThatLeaves) {
  // With no fights left, no reward and no closing, the build falls through to its last branch.
  enter_boss(0);
  EXPECT_EQ(sent(3800), 1);
  EXPECT_TRUE(shows("本次次数已用尽,请少侠下次再接再厉!"));
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMSceneWorldBossOnClickKillRewardBoxCloseBT"));
  settle();
  EXPECT_EQ(sent(3802), 1);
  EXPECT_FALSE(shows("本次次数已用尽,请少侠下次再接再厉!"));
}

TEST_F(WorldBossTest, ASuccessfulCheckUsesAFightAndAFailedOneFreesTheNext) {
  enter_boss(5);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kWorldBossActor);
  // The second trigger comes before the first is answered and must send nothing.
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kWorldBossActor);
  settle();
  EXPECT_EQ(sent(3812), 1);
  // A refused check starts no battle and costs no fight, but it lets the next request out.
  w.deliver(3813, {{"errCode", 3800003}});
  EXPECT_TRUE(toast("复活时间未到"));
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kWorldBossActor);
  settle();
  EXPECT_EQ(sent(3812), 2);
  w.deliver(3813, {{"errCode", 0}});
  ASSERT_EQ(battles.size(), 1u);
  EXPECT_EQ(battles[0].module, 4);
  // Only the accepted check takes a fight: 5 becomes 4.
  EXPECT_EQ(v().battleLeftTimes, 4);
}

TEST_F(WorldBossTest, ALostBattleLocksAndGreysForTheReviveWaitEvenAcrossAReset) {
  enter_boss(5);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kWorldBossActor);
  settle();
  w.deliver(3813, {{"errCode", 0}});
  end_battle(false);
  ASSERT_TRUE(stands(16000));
  settle();
  EXPECT_TRUE(shows("复活倒计时"));
  // The lost battle sets a wait of 10, and the build adds 0.99.
  EXPECT_DOUBLE_EQ(wb().reviveCountdownSeconds, 10.99);
  EXPECT_EQ(v().distanceBattleTime, 0);
  EXPECT_TRUE(hh.scene.locked);
  EXPECT_TRUE(hh.scene.dead_effect);
  // A full-screen window takes the scene away four seconds in and gives it back: the wait
  // goes on with what is left, and the scene is not left locked once it is over.
  w.frame(4000);
  L.scene.QMSceneRemove();
  // About 6.99 seconds are left of 10.99, saved rounded up to 7.
  EXPECT_EQ(v().distanceBattleTime, 7);
  L.scene.QMSceneRecover();
  ASSERT_TRUE(stands(16000));
  settle();
  EXPECT_TRUE(shows("复活倒计时"));
  EXPECT_TRUE(hh.scene.locked);
  // Called by hand while time is still left, so the callback must also drop the stored end tick;
  // otherwise the next removal would save the rest and bring the countdown back.
  call("QMSceneWorldBossCountDownCallBack", {});
  EXPECT_FALSE(shows("复活倒计时"));
  EXPECT_FALSE(hh.scene.locked);
  EXPECT_FALSE(hh.scene.dead_effect);
  // A rebuild now shows no countdown and leaves the scene free.
  L.scene.QMSceneRemove();
  L.scene.QMSceneRecover();
  ASSERT_TRUE(stands(16000));
  settle();
  EXPECT_FALSE(shows("复活倒计时"));
  EXPECT_FALSE(hh.scene.locked);
}

TEST_F(WorldBossTest, TheHpBarHangsOnTheUiLayer) {
  enter_boss(1);
  const int bar = hh.screen.first_by_picture("uiBattle_headBg.png");
  // 0 means no such picture, and the next line needs a real node.
  ASSERT_NE(bar, 0);
  EXPECT_EQ(hh.screen.node(bar)->parent, hh.screen.layer(headless::Layer::UI));
}

TEST_F(WorldBossTest, AResetReleasesOnlyWhatTheOverlayLoaded) {
  int released = 0;
  // Counts releases of the overlay's own sheet only.
  hh.host.CQMremoveSpriteFramesFromFile = [&](const std::string& f) {
    if (f == "uitexture/uiWorldBoss/uiWorldBoss.plist") ++released;
  };
  // Nothing has been loaded yet, so this reset has nothing to give back.
  wb().QMSceneWorldBossUIInit();
  EXPECT_EQ(released, 0);
  enter_boss(1);
  wb().QMSceneWorldBossUIInit();
  // The second reset in a row must not release the sheet again.
  wb().QMSceneWorldBossUIInit();
  EXPECT_EQ(released, 1);
}

TEST_F(WorldBossTest, TheFightBeginsPushLiftsTheReadyPhase) {
  // The ready phase, with 120 seconds to go.
  enter_boss(5, -1, 120);
  EXPECT_TRUE(shows("少侠莫急,稍等片刻后有他好看的!"));
  EXPECT_TRUE(hh.scene.locked);
  w.gateway().send(0, 3815, {{"errCode", 0}});
  settle();
  EXPECT_FALSE(shows("少侠莫急,稍等片刻后有他好看的!"));
  EXPECT_FALSE(hh.scene.locked);
  EXPECT_EQ(v().isbegin, 0);
}

TEST_F(WorldBossTest, TheOverPushShowsTheEndedBoxUntilANewOpening) {
  enter_boss(5);
  w.gateway().send(0, 3816, {{"errCode", 0}});
  settle();
  EXPECT_TRUE(shows("世界BOSS已结束,请少侠下次再接再厉!"));
  EXPECT_TRUE(v().beClosed);
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMSceneWorldBossOnClickKillRewardBoxCloseBT"));
  settle();
  EXPECT_EQ(sent(3802), 1);
  // A fresh enter answer is what clears beClosed.
  w.deliver(3801, {{"errCode", 0},
                   {"isbegin", 0},
                   {"leftTimes", 5},
                   {"curBuffTimes", 0},
                   {"isvip", 0},
                   {"buyTimes", 0}});
  EXPECT_FALSE(v().beClosed);
}

TEST_F(WorldBossTest, BuyingFightsCountsWithinTheLimit) {
  enter_boss(2, 0, 0, -1);
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMSceneWolrdBossOnClickBuyFightNumBT"));
  EXPECT_TRUE(toast("VIP1后开启"));
  // Set straight in the record: the button reads it at each press, so no rebuild is needed.
  v().isvip = 0;
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMSceneWolrdBossOnClickBuyFightNumBT"));
  auto& b = wb().worldBossBuyBattleNo;
  ASSERT_TRUE(b.objectId);
  EXPECT_EQ(b.sendCount, 1);
  // One fight at a price of 5.
  EXPECT_TRUE(shows("5"));
  EXPECT_FALSE(hh.screen.node(*b.minuseBtv)->enabled);
  // From 1 the count goes to 2 and 3, and the third touch finds it at the limit.
  for (int k = 0; k < 3; ++k) ASSERT_TRUE(test::finger(hh.screen, *b.addBtv));
  EXPECT_EQ(b.sendCount, 3);
  EXPECT_TRUE(shows("15"));
  EXPECT_FALSE(hh.screen.node(*b.addBtv)->enabled);
  ASSERT_TRUE(test::finger(hh.screen, *b.okBtv));
  settle();
  ASSERT_EQ(sent(3809), 1);
  EXPECT_EQ(w.gateway().last(3809)->i("times"), 3);
  // Two fights and the three bought make 5, with none left to buy, so the next press ends in the
  // toast and not in a box.
  w.deliver(3810, {{"totalTimes", 5}, {"leftbuytimes", 0}, {"errCode", 0}});
  EXPECT_TRUE(shows("5"));
  EXPECT_EQ(v().battleLeftTimes, 5);
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMSceneWolrdBossOnClickBuyFightNumBT"));
  EXPECT_TRUE(toast("本场额外购买战斗次数已用尽"));
}

TEST_F(WorldBossTest, AKillRewardWaitsForTheSceneAndComesBeforeAnyPrompt) {
  enter_boss(5);
  L.scene.MsgSceneMonsterExecuteTrigerEvent(kWorldBossActor);
  settle();
  w.deliver(3813, {{"errCode", 0}});
  w.deliver(3811, {{"extraReward", std::string("-1,800;-2,60")}, {"errCode", 0}});
  // Replaces the reward before it was shown, so the box has 1000 and 80, not 800 and 60.
  w.deliver(3811, {{"extraReward", std::string("-1,1000;-2,80;-17,30001,1")}, {"errCode", 0}});
  end_battle(false);
  ASSERT_TRUE(stands(16000));
  settle();
  EXPECT_TRUE(shows("成功击杀!你获得了以下的额外奖励!"));
  EXPECT_TRUE(shows("获得1000灵石"));
  EXPECT_TRUE(shows("获得80战魂"));
  EXPECT_FALSE(shows("复活倒计时"));
  EXPECT_FALSE(v().killReward);
  // The wait from the lost battle is untouched, because the reward took the build's only place for
  // a box or prompt.
  EXPECT_EQ(v().distanceBattleTime, 10);
  EXPECT_FALSE(WorldBoss::GetDataWorldBossReviveCost());
}

// The buff's OK and the bought fights' OK, each reached twice before its answer: one request
// crosses the wire; the answer lets the next go out.
TEST_F(WorldBossTest, TheBuffAndTheFightsBoughtTwiceBeforeTheirAnswerSendOnce) {
  enter_boss(2);
  const int buff = *wb().sceneWorldBossUIVars.attributeBuffBTId;
  auto buy_buff = [&] {
    // Each purchase opens the box afresh, since pressing OK has closed the one before.
    ASSERT_TRUE(hh.screen.touch(buff));
    ASSERT_TRUE(
        hh.screen.touch(hh.screen.find_by_handler("QMSceneWorldBossOnClickBuyBuffOkBT").at(0)));
  };
  buy_buff();
  buy_buff();
  settle();
  EXPECT_EQ(sent(3804), 1);
  w.deliver(3805, {{"bufftimes", 1}, {"errCode", 0}});
  buy_buff();
  settle();
  EXPECT_EQ(sent(3804), 2);

  const int fights = *wb().sceneWorldBossUIVars.buyFightNumBTId;
  auto buy_fights = [&] {
    ASSERT_TRUE(hh.screen.touch(fights));
    // The record is emptied with each box, so the OK id is read again every time.
    auto& b = wb().worldBossBuyBattleNo;
    ASSERT_TRUE(b.okBtv);
    ASSERT_TRUE(hh.screen.touch(*b.okBtv));
  };
  buy_fights();
  buy_fights();
  settle();
  EXPECT_EQ(sent(3809), 1);
  // One fight bought brings 2 to 3 and leaves 2 of the 3 for sale, so another purchase is still
  // allowed.
  w.deliver(3810, {{"totalTimes", 3}, {"leftbuytimes", 2}, {"errCode", 0}});
  buy_fights();
  settle();
  EXPECT_EQ(sent(3809), 2);
}

}  // namespace
}  // namespace qm::activities_test
