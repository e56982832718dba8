// What a server may send a battle out of turn or out of range, over TCP against the local test
// server: numbers that do not fit, messages with no battle to take them, repeated messages.
#include <cstdint>

#include "battle/battle_test_world.h"
#include "model/char_data.h"

namespace qm::test {
namespace {

using devserver::ScriptedBattle;
using devserver::ScriptedRound;

// Scripted battles play in a BattleWorld while raw numbered messages go in through its gateway, at
// moments or with values the battle must refuse. After stepping frames the tests read the
// combatant table, the host's journal and the log together: an unchanged table shows that nothing
// was applied, the log line that the message did arrive. This constant is the distance at which a
// 64-bit number wraps when narrowed to an int: k2p32 + 5 becomes 5.
constexpr std::int64_t k2p32 = std::int64_t{1} << 32;

// The one scripted hit takes exactly the monster's hp, 200 of 200 by default, so a battle left to
// run is over after one round. Tests that need it to stay open set awaitCommand.
ScriptedBattle one_monster(std::int64_t hp = 200) {
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5, hp)};
  ScriptedRound r;
  r.hits = {{0, 5, 1, 5, hp, 501, 1, 1, true}};
  b.rounds = {r};
  return b;
}

// Side and slot are 64 bits wide so a test can send values an int cannot hold. The default hp of
// 80 differs from one_monster's 200, so a wrongly stored record shows in maxhp.
devserver::Fields combatant(std::int64_t side, std::int64_t slot, std::int64_t hp = 80) {
  return {{"formationside", side}, {"formation", slot}, {"id", 24501}, {"actorType", 2},
          {"name", "怪x"},         {"maxhp", hp},       {"hp", hp},    {"monsternum", 1}};
}

// A battle action of the player's leader on the monster in 1_5 (or the slot given).
devserver::Fields action(std::int64_t type, std::int64_t damage, std::int64_t side = 1,
                         std::int64_t slot = 5) {
  return {
      {"formationside_attacker", 0}, {"formation_attacker", 5}, {"formationside_defender", side},
      {"formation_defender", slot},  {"actionId", 9},           {"skillId", 0},
      {"actionType", type},          {"damage", damage},        {"round", 1}};
}

// A round without a hit has no attack whose end could close it, so the buff change alone must
// carry the replay on to round 2.
TEST(BattleReplayRounds, ARoundOfOnlyABuffChangeEndsAndTheReplayGoesOn) {
  BattleWorld w;
  devserver::StoredReport rep;
  rep.battle.combatants = {leader(), monster(24500, 5, 60)};
  ScriptedRound buffOnly;
  buffOnly.buffs = {devserver::ScriptedBuff{1, 60000, 1, 2, 0, 5, 0, 5}};
  ScriptedRound kill;
  kill.hits = {{0, 5, 1, 5, 60, 501, 1, 1, true}};
  rep.battle.rounds = {buffOnly, kill};
  w.service.reports["r-2"] = rep;
  bool back = false;
  w.L.battle.neighbours.QMPvpSceneLoad = [&](bool) { back = true; };
  w.L.battle.neighbours.QMSceneReturnFromBattleReplayer = [&](int) { back = true; };
  w.L.battle.QMBatReplayerEnter(Value("r-2"));
  ASSERT_TRUE(w.until([&] { return back; }, 1000));
  EXPECT_EQ(w.L.battle.st.bat_client_playing_cur_round, 2);
  // The buff round shows no number; the single entry is the kill's 60 damage, which proves that
  // the second round played.
  EXPECT_EQ(w.scene().entries("CQMTempBattle").size(), 1u);
}

TEST(BattleNarrowing, SidesSlotsAndKindsBeyondAnIntAreRefusedNotWrapped) {
  BattleWorld w;
  w.service.next = one_monster();
  w.service.next.awaitCommand = true;
  ASSERT_TRUE(w.enter());
  Battle& b = w.L.battle;
  ASSERT_EQ(b.batchar_count(), 2u);
  // 2^32 + 1 and 2^32 + 3 read as ints would be side 1, slot 3: an empty slot.
  w.gateway().send(0, 101, combatant(k2p32 + 1, k2p32 + 3));
  // 2^32 + 1 and 2^32 + 5 would be the monster standing in 1_5.
  w.gateway().send(0, 103, action(1, 50, k2p32 + 1, k2p32 + 5));
  w.gateway().send(0, 111,
                   {{"formationside_attacker", 0},
                    {"formation_attacker", 5},
                    {"formationside_defender", k2p32 + 1},
                    {"formation_defender", k2p32 + 5},
                    {"buffId", 60000},
                    {"addType", 1},
                    {"round", 1},
                    {"buffDuration", 2}});
  // A wrongly accepted action would land some frames after its arrival, so reading hp at once
  // would miss it.
  for (int i = 0; i < 120; ++i) w.step();
  EXPECT_EQ(b.batchar_count(), 2u);
  EXPECT_EQ(b._get_batchar(CharKey{1, 3}), nullptr);
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->hp, 200);
  EXPECT_TRUE(b._get_batchar(CharKey{1, 5})->buffs.empty());
  EXPECT_TRUE(w.hh.logged("combatant skipped"));
  EXPECT_TRUE(w.hh.logged("action skipped: a side, slot or kind out of range"));
  EXPECT_TRUE(w.hh.logged("buff change skipped: a number out of range"));
}

// The combatant table outlives the battle, so the old monster can still be read after the return.
// Its maxhp of 200 rather than the sent 80 shows that the stray record was not stored.
TEST(BattleOutOfTurn, AStrayCombatantAfterTheExitMarksNoBattle) {
  BattleWorld w;
  w.service.next = one_monster();
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return w.returns == 1; }, 1000));
  ASSERT_FALSE(w.L.g.globalBattling);
  w.gateway().send(0, 101, combatant(1, 5));
  for (int i = 0; i < 5; ++i) w.step();
  EXPECT_FALSE(w.L.g.globalBattling);
  EXPECT_EQ(w.L.battle._get_batchar(CharKey{1, 5})->maxhp, 200);
  EXPECT_TRUE(w.hh.logged("combatant message with no battle being entered dropped"));
  // A battle entered afterwards still takes its combatants.
  w.service.next = one_monster();
  ASSERT_TRUE(w.enter());
  EXPECT_TRUE(w.L.g.globalBattling);
  EXPECT_EQ(w.L.battle.batchar_count(), 2u);
}

// No battle is entered here at all. Besides a silent scene, the received flag must stay false, so
// the message leaves no state behind for a later battle.
TEST(BattleOutOfTurn, AnEndWithNoBattleRunningPlaysNothing) {
  BattleWorld w;
  w.gateway().send(0, 106, {{"vitory", 0}, {"exp", 100}, {"moduleId", 2}});
  for (int i = 0; i < 200; ++i) w.step();
  EXPECT_TRUE(w.hh.logged("battle end with no battle running dropped"));
  EXPECT_TRUE(w.scene().entries("CQMBattleSkillCreateAndLoadMoive").empty());
  EXPECT_TRUE(w.scene().entries("CQMplayEffect").empty());
  EXPECT_TRUE(w.results.empty());
  EXPECT_FALSE(w.L.battle.ap.globalReceivedBatEndProt);
}

// The repeat carries values that differ from those in force, 9000 against 30000 for the wait and 5
// against 3 for the skill boxes, so an overwrite would show as surely as a second countdown.
TEST(BattleOutOfTurn, ASecondStartConfirmationBuildsNothingAgain) {
  BattleWorld w;
  w.L.battle.view.init();  // the real screen, whose build a second 107 would repeat
  w.L.golbalCharData().lv = 30;
  w.service.next = one_monster();
  w.service.next.awaitCommand = true;
  ASSERT_TRUE(w.enter());
  const auto countdowns = w.scene().entries("CQMLabelTimerBMFontCreate").size();
  const auto boxes = w.hh.screen.find_by_text("第1回合").size();
  ASSERT_EQ(countdowns, 1u);
  w.gateway().send(0, 107, {{"waitTick", 9000}, {"skillCount", 5}, {"skillBarStatus", ""}});
  for (int i = 0; i < 60; ++i) w.step();
  EXPECT_EQ(w.scene().entries("CQMLabelTimerBMFontCreate").size(), countdowns);
  EXPECT_EQ(w.hh.screen.find_by_text("第1回合").size(), boxes);
  EXPECT_EQ(w.gateway().count(105), 1);
  EXPECT_EQ(w.L.battle.st.bat_round_wait_tick, 30000);
  EXPECT_EQ(w.L.battle.st.globalBatSkillBoxNum, 3);
  EXPECT_TRUE(w.hh.logged("repeated battle start confirmation dropped"));
}

// Battle::_insert_batchar keeps the movieId and buffs of a standing figure and takes the rest from
// the new record. Hence the same movieId with a maxhp of 300, and a later hit of 20 leaves 300 -
// 20 = 280.
TEST(BattleOutOfTurn, ASecondRecordForAStandingFigureKeepsTheFigure) {
  BattleWorld w;
  w.service.next = one_monster();
  w.service.next.awaitCommand = true;
  ASSERT_TRUE(w.enter());
  Battle& b = w.L.battle;
  const auto figure = b._get_batchar(CharKey{1, 5})->movieId;
  ASSERT_TRUE(figure);
  w.gateway().send(0, 101, combatant(1, 5, 300));
  for (int i = 0; i < 5; ++i) w.step();
  ASSERT_NE(b._get_batchar(CharKey{1, 5}), nullptr);
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->movieId, figure);
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->maxhp, 300);
  // A later number lands on the figure shown.
  w.gateway().send(0, 103, action(1, 20));
  ASSERT_TRUE(w.until([&] { return !w.scene().entries("CQMTempBattle").empty(); }));
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->hp, 280);
}

// Refusal has to come before any arithmetic: an action of kind 1 lowers hp, and 200 - INT64_MIN
// would be 2^63 + 200, beyond an int64. A refused waiting time leaves the stored one at 0, and the
// battle is still entered.
TEST(BattleRanges, NumbersThatWouldOverflowAreRefusedWhereTheyEnter) {
  BattleWorld w;
  w.service.next = one_monster();
  w.service.next.awaitCommand = true;
  w.service.next.waitTick = 5'000'000'000'000;
  ASSERT_TRUE(w.enter());
  Battle& b = w.L.battle;
  EXPECT_TRUE(w.hh.logged("round waiting time out of range: 5000000000000"));
  EXPECT_EQ(b.st.bat_round_wait_tick, 0);
  for (std::int64_t dmg : {INT64_MIN, INT64_MAX}) {
    w.gateway().send(0, 103, action(dmg == INT64_MIN ? 1 : 2, dmg));
  }
  for (int i = 0; i < 100; ++i) w.step();
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->hp, 200);
  EXPECT_TRUE(w.scene().entries("CQMTempBattle").empty());
  EXPECT_TRUE(w.hh.logged("action skipped: damage -9223372036854775808 out of range"));
  EXPECT_TRUE(w.hh.logged("action skipped: damage 9223372036854775807 out of range"));
  // A kind the host would be told less one, at the bottom of the range.
  w.gateway().send(0, 103, action(INT32_MIN, 20));
  for (int i = 0; i < 100; ++i) w.step();
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->hp, 200);
  EXPECT_TRUE(w.scene().entries("CQMTempBattle").empty());
  EXPECT_TRUE(w.hh.logged("action skipped: kind -2147483648 out of range"));
}

TEST(BattleRanges, AnExperienceBeyondTheRangeIsNoRewardOnTheBox) {
  BattleWorld w;
  w.L.battle.view.init();
  w.L.golbalCharData().lv = 30;
  w.gateway().send(0, 2457, {{"BuffId", 5}, {"Coefficient", 10000}});  // the experience buff
  w.service.next = one_monster();
  // Fits an int64, whose maximum is about 9.2e18, so it arrives intact and only a range check can
  // stop it; tripled, it would no longer fit.
  w.service.next.exp = 4'000'000'000'000'000'000;
  w.service.next.gold = 120;
  std::optional<int> box;
  w.L.battle.screen.QMCreateBatFinished = [&](const Message& m) {
    box = w.L.battle.view.QMCreateBatFinished(m);
  };
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return box.has_value(); }, 1000));
  EXPECT_TRUE(w.hh.logged("reward exp out of range: 4000000000000000000"));
  EXPECT_TRUE(w.hh.screen.first_by_text("120", *box));
  EXPECT_TRUE(w.hh.screen.find_by_text("40000000000000万", *box).empty());
}

// The seconds are (waitTick + 999) / 1000 without rounding: 1500 gives 2.499, where whole seconds
// would give 2 or 3.
TEST(BattleCountdown, TheRestartTakesTheSecondsUnrounded) {
  BattleWorld w;
  w.L.battle.view.init();
  w.L.golbalCharData().lv = 30;
  std::vector<double> given;
  auto shown = w.hh.host.CQMLabelTimerResetTime.fn();
  w.hh.host.CQMLabelTimerResetTime = [&, shown](int id, double s, int f, bool c) {
    given.push_back(s);
    shown(id, s, f, c);
  };
  w.service.next = one_monster();
  w.service.next.waitTick = 1500;
  ASSERT_TRUE(w.enter());
  ASSERT_FALSE(given.empty());
  EXPECT_DOUBLE_EQ(given.front(), 2.499);
}

}  // namespace
}  // namespace qm::test
