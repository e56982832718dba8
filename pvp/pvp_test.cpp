// The tournament over the wire: the screen load and its reply, the replay's return, the times
// of day, and the currency names of the reward types.
#include "pvp/pvp.h"

#include <gtest/gtest.h>

#include <array>

#include "battle/battle.h"
#include "pvp/pvp_names.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class PvpWorld : public test::World {
 public:
  PvpWorld() {
    use_plain_connect_slots();
    L.g.globalFd = connect();
    L.pvp.QMCloseSlendidUI = [this] { ++hubClosed; };
  }
  int hubClosed = 0;
};

TEST(PvpSceneLoad, SendsTheLoadAndItsReplyOpensTheScreenOrSaysNotStarted) {
  PvpWorld w;
  w.L.pvp.QMPvpSceneLoad(false);
  EXPECT_EQ(w.sent(8060).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  w.deliver(8061, {{"state", -1}});
  EXPECT_FALSE(w.hh.busy);
  EXPECT_FALSE(w.L.pvp.scene.isOpen);
  ASSERT_FALSE(w.hh.screen.toasts.empty());
  EXPECT_EQ(w.hh.screen.toasts.back().text, "真君斗法尚未开始");
  EXPECT_EQ(w.hubClosed, 0);

  w.L.pvp.QMPvpSceneLoad(false);
  w.deliver(8061, {{"state", 0}});
  EXPECT_TRUE(w.L.pvp.scene.isOpen);
  EXPECT_EQ(w.hubClosed, 1);
  // Asked again while open: the page changes, the hub is not closed twice.
  w.L.pvp.QMPvpSceneLoad(false);
  w.deliver(8061, {{"state", 1}});
  EXPECT_EQ(w.hubClosed, 1);
  EXPECT_EQ(w.L.pvp.scene.state, 1);
  // A state that makes no sense is dropped.
  w.deliver(8061, {{"state", 77}});
  EXPECT_EQ(w.L.pvp.scene.state, 1);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMPvpSceneClose"));
  EXPECT_FALSE(w.L.pvp.scene.isOpen);
}

TEST(PvpSceneLoad, TheReplaysExitAsksForTheTournamentAgain) {
  PvpWorld w;
  w.L.battle.st.globalBattleModuleId = bat_module::tournamentReplay;
  w.L.battle.QMBatReplayerExit();
  EXPECT_EQ(w.sent(8060).size(), 1u);
  EXPECT_TRUE(w.L.pvp.scene.fromFight);
  // The exit showed the loading view; the tournament screen takes its place.
  EXPECT_TRUE(w.hh.loading_view_open);
  w.deliver(8061, {{"state", 0}});
  EXPECT_TRUE(w.L.pvp.scene.isOpen);
  EXPECT_FALSE(w.hh.loading_view_open);
}

// A replay watched from the tournament screen clears the layers, the screen with them: the
// way back builds it again in place of the exit's loading view.
TEST(PvpSceneLoad, AReplayFromTheOpenScreenComesBackToItWithoutTheLoadingView) {
  PvpWorld w;
  w.L.pvp.QMPvpSceneLoad(false);
  w.deliver(8061, {{"state", 0}});
  ASSERT_TRUE(w.L.pvp.scene.isOpen);
  w.L.battle.QMEnterBattleNew(bat_module::tournamentReplay, 0, std::nullopt);
  EXPECT_TRUE(w.hh.screen.find_by_handler("QMPvpSceneClose").empty());
  w.L.battle.QMBatReplayerExit();
  ASSERT_TRUE(w.hh.loading_view_open);
  w.deliver(8061, {{"state", 0}});
  EXPECT_FALSE(w.hh.loading_view_open);
  ASSERT_TRUE(w.L.pvp.scene.isOpen);
  EXPECT_EQ(w.hh.screen.find_by_text("真君斗法").size(), 1u);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMPvpSceneClose"));
  EXPECT_FALSE(w.L.pvp.scene.isOpen);
}

// Back from a replay with no tournament to show, the player is not left before the loading
// view: the walking scene is built again.
TEST(PvpSceneLoad, AReplayExitIntoNoTournamentClosesTheLoadingView) {
  PvpWorld w;
  w.L.battle.st.globalBattleModuleId = bat_module::tournamentReplay;
  w.L.battle.QMBatReplayerExit();
  ASSERT_TRUE(w.hh.loading_view_open);
  w.deliver(8061, {{"state", -1}});
  EXPECT_FALSE(w.L.pvp.scene.isOpen);
  EXPECT_FALSE(w.hh.loading_view_open);
}

TEST(PvpTimes, TheTournamentsDayAndTheTimeOfDay) {
  const auto* c = data_deathmatch::dmconf(1);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ((std::array{c->applyTime, c->applyTimeMinute, c->applyTimeSecond}),
            (std::array{12, 0, 0}));
  EXPECT_EQ((std::array{c->applyEndtime, c->applyEndtimeMinute, c->applyEndtimeSecond}),
            (std::array{19, 0, 0}));
  EXPECT_EQ((std::array{c->openTime, c->openTimeMinute, c->openTimeSecond}),
            (std::array{19, 30, 0}));
  EXPECT_EQ(data_deathmatch::dmconf(2), nullptr);

  PvpWorld w;
  w.L.ui.local_utc_offset = 3600;
  // 2026-12-31 18:29:05 UTC is 19:29:05 at UTC+1.
  w.L.host.CQMUtilSetServerTime(1798741745);
  EXPECT_EQ(w.L.pvp.QMPvpGetCurrentTime(), 192905);
  w.L.host.CQMUtilSetServerTime(1798741745 - 18 * 3600 - 29 * 60 + 60 * 60 * 5);
  EXPECT_EQ(w.L.pvp.QMPvpGetCurrentTime(), 60005);
}

TEST(PvpNames, EveryCurrencyCodeHasItsNameAndOtherCodesNone) {
  PvpWorld w;
  struct Case {
    std::int64_t type;
    const char* name;
  };
  for (const Case& c : {Case{-100, "灵钻"}, Case{-1, "灵石"}, Case{-2, "战魂"}, Case{-3, "阅历"},
                        Case{-7, "声望"}, Case{-8, "战场积分"}, Case{-15, "经验"}, Case{-12, ""},
                        Case{0, ""}, Case{30522, ""}, Case{-4, ""}}) {
    EXPECT_EQ(GetNameFromType(w.L, c.type), c.name) << c.type;
  }
}

}  // namespace
}  // namespace qm
