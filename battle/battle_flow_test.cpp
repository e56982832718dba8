// Battles end to end over TCP against the local test server: the delayed start message, a
// scripted battle of three rounds and two waves, replays, and what a server may send wrong.
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "battle/battle_test_world.h"

namespace qm::test {
namespace {

using devserver::ScriptedBattle;
using devserver::ScriptedHit;
using devserver::ScriptedRound;

// The wait is strict: the message leaves once the clock is past entry time plus ten, not when it
// reaches it. Entering again restarts that wait, so with entries at t0 and t0 + 5 nothing may
// leave at t0 + 15, and the first frame that may send is t0 + 16.
TEST(BattleEntry, StartMessageLeavesOnceAfterTenMsWithTheLatestEntry) {
  BattleWorld w;
  const std::int64_t t0 = w.hh.tick_ms;
  w.L.battle.QMEnterBattleNew(2, 3001, 22000);
  EXPECT_TRUE(w.hh.loading_view_open);
  EXPECT_TRUE(w.hh.busy);
  w.frame(5);  // t0 + 5: a second entry replaces the first
  // All three arguments differ from the first call, so any value left over from 2, 3001 or 22000
  // would show up in the checks at the end.
  w.L.battle.QMEnterBattleNew(3, 3099, 22003);
  w.frame(5);
  w.frame(5);
  EXPECT_NE(w.L.g.globalEnterBatDelay, 0);  // t0 + 15 is not past t0 + 5 + 10
  w.frame(1);
  EXPECT_EQ(w.L.g.globalEnterBatDelay, 0);
  EXPECT_EQ(w.hh.tick_ms, t0 + 16);
  ASSERT_TRUE(w.until([&] { return w.gateway().count(101) >= 1; }, 20));
  // The wait above stops at the first 101, so these extra steps give a duplicate time to arrive
  // before the count is checked.
  for (int i = 0; i < 10; ++i) w.step();
  EXPECT_EQ(w.gateway().count(101), 1);
  EXPECT_TRUE(w.received(101, {{"monstergroupid", 3099},
                               {"battletype", 1},
                               {"id", BattleWorld::kCharId},
                               {"moduleId", 3}}));
  // The third argument stays in the client's state. What goes out as monstergroupid is the second
  // argument, 3099 here.
  EXPECT_EQ(w.L.battle.st.globalBatToMonsterGroupId, 22003);
}

// The start message shares its record with the fighters the server sends: after a battle, the
// next request carries nothing of the last fighter read.
TEST(BattleEntry, TheStartMessageCarriesNothingOfThePreviousBattlesFighters) {
  BattleWorld w;
  w.L.battle.use_tables(BattleTables::standard());
  ScriptedBattle b;
  b.moduleId = 2;
  // The fifth and sixth values are side and slot, followed by the health. This fighter stands in
  // 1_5 with 414, and the single hit of 414 below finishes the battle in one round.
  b.combatants = {leader(), {3099, -1, "守塔妖兵", 2, 1, 5, 414, 414, 0, 0, 12, 1, false}};
  ScriptedRound r;
  r.hits = {{0, 5, 1, 5, 414, 501, 1, 1, false}};
  b.rounds = {r};
  w.service.next = b;
  w.L.battle.QMEnterBattleNew(2, 3099, 22003);
  ASSERT_TRUE(w.until([&] { return w.returns == 1; }, 600));
  // Forgets the first battle's start message; otherwise the wait for a 101 would succeed at once
  // and the old message would be the one examined.
  w.clear_sent();
  w.L.battle.QMEnterBattleNew(5, 8100001, 25990);
  ASSERT_TRUE(w.until([&] { return w.gateway().count(101) >= 1; }, 20));
  const Message* base = w.L.net.QMProtGetBase(101);
  ASSERT_NE(base, nullptr);
  const test::Sent start = w.sent_one(101);
  // Walking the schema instead of a fixed list means a field added to the record later is checked
  // too. Apart from the four fields a start request fills, each one must hold its declared
  // default, so a name, slot or health left from the last fighter fails here and is reported by
  // field name.
  for (const FieldDecl& f : base->schema().fields()) {
    if (f.name == "monstergroupid" || f.name == "battletype" || f.name == "id" ||
        f.name == "moduleId") {
      continue;
    }
    EXPECT_EQ(start.get(f.name), f.def) << f.name;
  }
  EXPECT_TRUE(w.received(101, {{"monstergroupid", 8100001},
                               {"battletype", 1},
                               {"id", BattleWorld::kCharId},
                               {"moduleId", 5}}));
}

TEST(BattleFlow, ScriptedDungeonBattleOfThreeRoundsAndTwoWaves) {
  BattleWorld w;
  w.L.battle.use_tables(BattleTables::standard());
  w.service.next = ScriptedBattle::sample_dungeon();
  ASSERT_TRUE(w.enter());
  Battle& b = w.L.battle;
  EXPECT_EQ(b.st.globalBatMonsterMaxWaveNum, 2);
  // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
  // inside the braces.
  EXPECT_EQ(b.st.bat_leader_charkey, (CharKey{0, 5}));
  EXPECT_EQ(b.batchar_count(), 4u);
  EXPECT_TRUE(b.shared_batchar_101prot_array.empty());  // wave 2 comes with round 2
  EXPECT_EQ(b.shared_batUISkill_deque.size(), 2u);
  EXPECT_EQ(b.st.bat_round_wait_tick, 30000);
  EXPECT_EQ(b.st.globalBatSkillBarStatus[4], 0);
  EXPECT_EQ(w.hh.screen.loaded_plists.empty(), false);
  EXPECT_FALSE(w.hh.loading_view_open);
  // The group's speech lines of wave 1, round 1.
  EXPECT_EQ(w.scene().entries("CQMShowBubblingText").size(), 2u);
  EXPECT_EQ(w.scene().first_tick("CQMplayBgSound", "battle.mp3").has_value(), true);

  // The result list fills before the return to the caller is over, but the state checked below
  // outlives the battle, so the fighters can still be read by key.
  ASSERT_TRUE(w.until([&] { return !w.results.empty(); }, 1000));
  EXPECT_EQ(w.gateway().count(105), 3);  // ready, after round 1, after the wave's fade-in
  EXPECT_EQ(w.service.rounds_sent, 3);
  EXPECT_EQ(b.st.globalBatMonsterCurWaveCount, 2);
  EXPECT_EQ(b.st.bat_archenemy_charkey, (CharKey{1, 5}));
  // Fatal on purpose: the checks that follow dereference this fighter, and a null pointer would
  // crash the whole test program instead of failing one test.
  ASSERT_NE(b._get_batchar(CharKey{1, 5}), nullptr);
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->hp, 0);
  // Two blood bars show that the enemy leader of wave 2 is treated as a boss here, although its
  // actor type is not raised to 4 as it is for a boss of the first wave.
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->bloodNum, 2);
  EXPECT_EQ(b._get_batchar(CharKey{1, 5})->actorType, 2);  // a later wave keeps its actor type
  EXPECT_TRUE(b._get_batchar(CharKey{1, 5})->isDead);
  EXPECT_EQ(b._get_batchar(CharKey{0, 5})->hp, 450);
  EXPECT_TRUE(b._get_batchar(CharKey{0, 5})->buffs.empty());  // added in round 1, removed in 3
  EXPECT_EQ(w.returned_won, true);
  EXPECT_FALSE(w.L.g.globalBattling);
  // The skill-name effect shows the spell and not the plain attack.
  EXPECT_EQ(w.hh.screen.find_by_text("剑气纵横").size(), 0u);  // the exit cleared the UI layer
  EXPECT_GE(w.scene().entries("CQMBattleSkillWordAction").size(), 1u);
  // Every sheet the battle loaded is released again.
  EXPECT_TRUE(w.L.ui.res.sharedResBatCharAnims.empty());
  for (const auto& [id, loaded] : w.L.ui.res.sharedResFinishedAnims) {
    // Sheets with a srcModule from 5 to 7 must be gone after the battle. Sheets of other modules
    // may stay loaded, so the list as a whole need not be empty.
    EXPECT_TRUE(loaded.srcModule < 5 || loaded.srcModule > 7) << id;
  }
}

TEST(BattleReplay, PlaysAStoredReportAndSendsNothing) {
  BattleWorld w;
  devserver::StoredReport rep;
  rep.moduleId = 23;
  // The last two arguments of monster are health and wave. 24500 with 60 stands in wave 1 and
  // 24501 with 40 in wave 2, and each falls to one hit of exactly its health.
  rep.battle.combatants = {leader(), monster(24500, 5, 60), monster(24501, 3, 40, 2)};
  ScriptedRound r1;
  r1.hits = {{0, 5, 1, 5, 60, 501, 1, 1, true}};
  r1.clearsWave = true;
  ScriptedRound r2;
  r2.hits = {{0, 5, 1, 3, 40, 501, 1, 1, true}};
  rep.battle.rounds = {r1, r2};
  w.service.reports["r-1"] = rep;
  bool back = false;
  // A replay ends through this hook. It stores the argument it is given, so the wait below
  // succeeds only if the battle reports that it came from a replay.
  w.L.battle.neighbours.QMPvpSceneLoad = [&](bool fromReplay) { back = fromReplay; };
  w.L.battle.QMBatReplayerEnter(Value("r-1"));
  ASSERT_TRUE(w.until([&] { return back; }, 1000));
  EXPECT_EQ(w.L.battle.st.globalBattlePlayerType, 2);
  EXPECT_EQ(w.L.battle.st.globalBatSkillBoxNum, 3);
  EXPECT_EQ(w.gateway().count(116), 1);
  EXPECT_EQ(w.gateway().count(105), 0);
  EXPECT_EQ(w.gateway().count(102), 0);
  // The total over all message types is one, so the request for the report is the sole thing sent.
  // This also catches types that the counts above do not name.
  EXPECT_EQ(w.gateway().received().size(), 1u);
  EXPECT_EQ(w.L.battle.st.globalBatMonsterCurWaveCount, 2);
  EXPECT_EQ(w.scene().entries("CQMTempBattle").size(), 2u);
  EXPECT_TRUE(w.scene().first_tick("CQMBattleSkillCreateAndLoadMoive", "batWin_"));
  // The second round was fed only once the wave had faded in.
  const auto fade = w.scene().first_tick("CQMCharMovieLoadFadeIn");
  const auto second = w.scene().first_tick("CQMCharMovieRunToDestion", "");
  // Both lookups can come back empty. The next line dereferences the fade and takes the last run
  // entry, so the test has to stop here if either is absent.
  ASSERT_TRUE(fade && second);
  EXPECT_GT(w.scene().entries("CQMCharMovieRunToDestion").back().tick, *fade + 1000);
}

TEST(BattleReplay, RefusedOrMalformedRequestsStartNothing) {
  BattleWorld w;
  w.L.battle.QMBatReplayerEnter(Value(12));  // not a text
  w.step();
  EXPECT_EQ(w.gateway().count(116), 0);
  // Unlike the number above, this is a well-formed request that is refused. The client has to undo
  // what it set up: the busy state ends, the player type is back at 1 instead of the replay's 2,
  // and the user sees a toast.
  w.L.battle.QMBatReplayerEnter(Value("unknown"));
  ASSERT_TRUE(w.until([&] { return !w.hh.busy; }));
  EXPECT_EQ(w.L.battle.st.globalBattlePlayerType, 1);
  EXPECT_FALSE(w.hh.screen.toasts.empty());
  EXPECT_FALSE(w.L.g.globalBattling);
}

// ---- What the server may send wrong -------------------------------------------------------------

TEST(BattleBrokenInput, OutOfRangeKeysAndAbsentCombatantsAreSkipped) {
  BattleWorld w;
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5)};
  b.combatants.push_back(monster(24501, 12));                 // no such slot
  b.combatants.push_back({24502, -1, "x", 2, 4, 3, 10, 10});  // no such side
  ScriptedRound r;
  r.hits = {{0, 5, 1, 7, 50, 501, 1, 1, false},  // nobody stands in 1_7
            {0, 9, 1, 5, 50, 501, 2, 1, false},  // nor in 0_9
            {0, 5, 1, 5, 30, 0, 3, 1, false}};   // a plain number on 1_5
  // The last two values name the target, side 3 slot 3, which does not exist. The change must be
  // logged and dropped without holding up the round.
  r.buffs = {devserver::ScriptedBuff{1, 60000, 1, 2, 0, 5, 3, 3}};
  b.rounds = {r, ScriptedRound{}};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  EXPECT_EQ(w.L.battle.batchar_count(), 2u);
  // The second 105 follows the end of round 1, so reaching it proves that the skipped actions did
  // not leave the round waiting for something that never plays.
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 2; }));
  // Only the plain hit of 30 counts. Had the blow from the absent 0_9 landed as well, another 50
  // would be gone and 120 left.
  EXPECT_EQ(w.L.battle._get_batchar(CharKey{1, 5})->hp, 170);
  EXPECT_TRUE(w.hh.logged("combatant skipped: side 1 slot 12"));
  EXPECT_TRUE(w.hh.logged("combatant skipped: side 4 slot 3"));
  EXPECT_TRUE(w.hh.logged("action skipped: no combatant 1_7"));
  EXPECT_TRUE(w.hh.logged("action skipped: no attacker 0_9"));
  EXPECT_TRUE(w.hh.logged("buff change skipped: side 3 slot 3"));
}

TEST(BattleBrokenInput, RoundWithoutActionsEndsOnceItsCompleteMessageIsIn) {
  BattleWorld w;
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5)};
  b.rounds = {ScriptedRound{}, ScriptedRound{}, ScriptedRound{}};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  // Three 105s mean ready, after round 1 and after round 2, which puts the client in round 3. With
  // nothing to animate, the small limit of 50 steps also shows that an empty round does not wait
  // out a timer.
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 3; }, 50));
  EXPECT_EQ(w.L.battle.st.bat_client_playing_cur_round, 3);
}

TEST(BattleBrokenInput, MissingEndEffectStillReachesTheResult) {
  BattleWorld w;
  // Takes away the table row the end effect needs. The result normally comes after that effect, so
  // the battle must go on to it without the effect instead of waiting for one that cannot play.
  w.tables.basic.erase(50111);
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5, 10)};
  ScriptedRound r;
  r.hits = {{0, 5, 1, 5, 10, 501, 1, 1, true}};
  b.rounds = {r};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.results.empty(); }));
  EXPECT_TRUE(w.hh.logged("the end effect is missing"));
  EXPECT_EQ(w.returned_won, true);
}

TEST(BattleBrokenInput, StepsOfCombatantsAWaveChangeRemovedNeverPlay) {
  BattleWorld w;
  w.tables.skill_res[503] = SkillResRow{1, 3};  // a melee blow on several targets
  ScriptedBattle b;
  // 24500 and 24501 both use slot 1_5, in waves 1 and 2. A step left in a queue under that key
  // would therefore find the newcomer and play on it, which is the mix-up this test looks for.
  b.combatants = {leader(),
                  {41000, -1, "伙伴", 3, 0, 2, 300, 300},
                  monster(24500, 5),
                  monster(24501, 5, 90, 2)};
  w.tables.figures[41000] = FigureRow{900, 1};
  ScriptedRound r1;
  // The area follow-up ends the round at its own end, before the attacker's run back and
  // ready pose, which the wave change then finds still queued.
  r1.hits = {{1, 5, 0, 5, 10, 503, 1, 1, false}, {1, 5, 0, 2, 10, 503, 1, 1, false}};
  r1.clearsWave = true;
  ScriptedRound r2;
  r2.hits = {{0, 5, 1, 5, 90, 501, 1, 1, true}};
  b.rounds = {r1, r2};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.scene().entries("CQMCharMovieLoadFadeIn").empty(); }));
  // The wait above guarantees an entry, so the optional holds a value. Its tick divides what the
  // old fighter in 1_5 did from what the new one does.
  const std::int64_t change = *w.scene().first_tick("CQMCharMovieLoadFadeIn");
  EXPECT_TRUE(w.L.battle.queue(dq_atker_end).empty());
  EXPECT_TRUE(w.L.battle.queue(dq_atker_runback).empty());
  // Empty queues alone do not prove that nothing was already under way, so the battle runs on for
  // a while before the scene log is read.
  for (int i = 0; i < 40; ++i) w.step();
  // The newcomer in slot 1_5 only stood up; it never ran back nor took the old ready pose.
  for (const auto& e : w.scene().entries("CQMCharMovieLoadMovieWithPath", "怪5#")) {
    // Both fighters of slot 1_5 log under the same name, so entries from before the change belong
    // to the old one and are left out.
    if (e.tick >= change) {
      EXPECT_NE(e.text.find("state 2"), std::string::npos) << e.text;
    }
  }
  for (const auto& e : w.scene().entries("CQMCharMovieRunToDestion", "怪5#")) {
    EXPECT_LT(e.tick, change) << e.text;
  }
}

TEST(BattleFlow, FirstWaveBossesAndTheEnemyLeader) {
  BattleWorld w;
  ScriptedBattle b;
  // The boss row 24503 is in two slots of side 1. Both fighters become type 4, but there is one
  // enemy leader, and 1_9 wins over 1_3 because it was sent later.
  b.combatants = {leader(), monster(24503, 3), monster(24503, 9), monster(24500, 5)};
  b.combatants.push_back({24503, -1, "友", 2, 0, 1, 10, 10});  // a boss row on side 0
  b.rounds = {ScriptedRound{}};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  Battle& bt = w.L.battle;
  EXPECT_EQ(bt._get_batchar(CharKey{1, 3})->actorType, 4);
  EXPECT_EQ(bt._get_batchar(CharKey{1, 9})->actorType, 4);
  EXPECT_EQ(bt._get_batchar(CharKey{1, 9})->bloodNum, 2);
  EXPECT_EQ(bt.st.bat_archenemy_charkey, (CharKey{1, 9}));  // the last received
  // The boss row does not raise a fighter on the player's own side: it keeps the type 2 it was
  // sent with.
  EXPECT_EQ(bt._get_batchar(CharKey{0, 1})->actorType, 2);
  EXPECT_EQ(bt._get_batchar(CharKey{1, 5})->bloodNum, 1);
}

TEST(BattleFlow, PreloadSkillListAndBarEdges) {
  BattleWorld w;
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5)};
  // In "502,3,2,30" the second number is the status and the fourth the mana cost. The item for 9
  // comes after the empty one and is never read, which leaves two skills.
  b.skills = "501,0,1,0;502,3,2,30;;9,0,3,0";  // stops at the empty item
  b.skillBarStatus = "1,1;x,0;4,0;12,0;-1,0";  // boxes no bar has are dropped
  b.rounds = {ScriptedRound{}};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  Battle& bt = w.L.battle;
  ASSERT_EQ(bt.shared_batUISkill_deque.size(), 2u);
  EXPECT_EQ(bt.shared_batUISkill_deque[1].status, 3);
  EXPECT_EQ(bt.shared_batUISkill_deque[1].castMp, 30);
  EXPECT_EQ(bt.shared_batUISkill_deque[0].iconPath, "res/icon/pg.png");
  // Boxes 1 and 4 remain. "x" is not a number, and 12 and -1 lie outside the bar; those two are
  // also logged.
  EXPECT_EQ(bt.st.globalBatSkillBarStatus.size(), 2u);
  EXPECT_EQ(bt.st.globalBatSkillBarStatus[4], 0);
  EXPECT_EQ(bt.st.globalBatSkillBarStatus[12], std::nullopt);
  EXPECT_TRUE(w.hh.logged("skill bar box out of range: 12"));
  EXPECT_TRUE(w.hh.logged("skill bar box out of range: -1"));
  EXPECT_EQ(bt.st.globalBattlePreLoadSkills, (std::vector<std::int64_t>{}));  // no hit used one
  EXPECT_EQ(bt.st.globalBattlePreLoadChars, (std::vector<std::int64_t>{100002, 24500}));
  // A later 104 changes only the status of a known skill.
  w.gateway().send(0, 104, {{"skilllist", "502,0,2,30;"}});
  ASSERT_TRUE(w.until([&] { return bt.shared_batUISkill_deque[1].status == 0; }, 20));
  EXPECT_EQ(bt.shared_batUISkill_deque.size(), 2u);
  // This text contains no skill entry, and the list must survive it unchanged. There is no change
  // to wait for, so two fixed steps let the message arrive.
  w.gateway().send(0, 104, {{"skilllist", "empty"}});
  w.step();
  w.step();
  EXPECT_EQ(bt.shared_batUISkill_deque.size(), 2u);
}

TEST(BattleExit, ModulesGoBackWhereTheyCameFrom) {
  struct Case {
    int module;
    std::string where;
  };
  for (const Case& c : {Case{1, "arena"}, Case{21, "router 404"}, Case{22, "router 409"},
                        Case{4, "scene"}, Case{99, "scene"}}) {
    BattleWorld w;
    std::string went;
    // Stays at -1 unless the hook runs, so a call for a module other than 4 is noticed too.
    std::int64_t bossHp = -1;
    // The hook's argument is recorded less one, so the expected "arena0" means it was called with
    // 1.
    w.L.battle.neighbours.QMCreateArena = [&](int a) { went = "arena" + std::to_string(a - 1); };
    w.L.router.register_opener(404, [&](std::span<const Value> a) {
      went = "router 404";
      EXPECT_EQ(a[0].as_int(), 1);
      return Value();
    });
    w.L.router.register_opener(409, [&](std::span<const Value>) {
      went = "router 409";
      return Value();
    });
    w.L.battle.neighbours.QMSceneReturnFromBattle = [&](std::int64_t, std::optional<bool>, int) {
      went = "scene";
    };
    w.L.battle.neighbours.QMSceneWorldBossSetBossSurplusHp = [&](std::int64_t hp) { bossHp = hp; };
    ScriptedBattle b;
    b.moduleId = c.module;
    b.combatants = {leader(), monster(24503, 5, 400)};
    ScriptedRound r;
    r.hits = {{0, 5, 1, 5, 150, 501, 1, 1, false}};
    b.rounds = {r};
    w.service.next = b;
    w.L.battle.QMEnterBattleNew(c.module, 5, std::nullopt);
    // Waits for both the end of the battle and a hook, since either one alone would let the checks
    // run before the return is complete.
    ASSERT_TRUE(w.until([&] { return !w.L.g.globalBattling && !went.empty(); }, 600)) << c.module;
    EXPECT_EQ(went, c.where == "arena" ? "arena0" : c.where) << c.module;
    // For module 4 the surplus is the boss's 400 less the one hit of 150, which is 250.
    EXPECT_EQ(bossHp, c.module == 4 ? 250 : -1) << c.module;
  }
}

}  // namespace
}  // namespace qm::test

namespace qm::test {
namespace {

TEST(BattleEntry, RouterTypeThreeHundredOneEntersABattle) {
  BattleWorld w;
  w.L.router.QMgameOpenOneFunction(301, {Value(3), Value(4321)});
  EXPECT_NE(w.L.g.globalEnterBatDelay, 0);
  EXPECT_EQ(w.L.battle.st.globalBattleModuleId, 3);
  EXPECT_EQ(w.L.battle.st.globalEnterBatCharId, 4321);
  EXPECT_FALSE(w.L.battle.st.globalBatToMonsterGroupId);  // no fourth argument, no group
  // Replaces the pending entry before it has left, so the message that arrives carries 5 and 2 and
  // not 4321 and 3.
  w.L.router.QMgameOpenOneFunction(301, {Value(2), Value(5), Value(22003)});
  EXPECT_EQ(w.L.battle.st.globalBatToMonsterGroupId, 22003);
  ASSERT_TRUE(w.until([&] { return w.gateway().count(101) >= 1; }, 20));
  EXPECT_TRUE(w.received(101, {{"monstergroupid", 5}, {"moduleId", 2}}));
}

TEST(BattleFlow, SkillChoiceAnswersAndARefusedChoice) {
  BattleWorld w;
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5)};
  b.skills = "501,0,1,0;502,0,2,30";
  ScriptedRound r;
  r.hits = {{0, 5, 1, 5, 10, 501, 1, 1, false}};
  b.rounds = {r, ScriptedRound{}};
  w.service.next = b;
  std::vector<int> shown;
  int blocked = 0, removed = 0;
  Battle& bt = w.L.battle;
  // The hooks are set before entering, so calls made while the battle screen is built are counted
  // as well.
  bt.screen._batuiShowUsingSkillIcon = [&](int s) { shown.push_back(s); };
  bt.screen._batuiBlockAllSkillButton = [&] { ++blocked; };
  bt.screen._batuiDeleteUsingSkillIcon = [&] { ++removed; };
  ASSERT_TRUE(w.enter());
  w.gateway().send(0, 110, {{"skillId", 502}, {"useRound", 2}, {"skillCD", 3}, {"result", 0}});
  ASSERT_TRUE(w.until([&] { return blocked == 1; }, 20));
  EXPECT_EQ(shown, (std::vector<int>{502}));
  EXPECT_EQ(bt.st.globalBatLeaderUsingSkillId, 502);
  EXPECT_EQ(bt.shared_batUISkill_deque[1].cdNum, 3);
  EXPECT_EQ(bt.shared_batUISkill_deque[1].surplusCDNum, 3);
  EXPECT_EQ(bt.shared_batUISkill_deque[1].useRound, 2);
  // Any refusal still blocks the buttons, and the failed flag stays up until the leader's next
  // action arrives.
  w.gateway().send(0, 110, {{"skillId", 501}, {"result", 7}});
  ASSERT_TRUE(w.until([&] { return blocked == 2; }, 20));
  EXPECT_TRUE(bt.st.globalBatLeaderUsingSkillBeFailed);
  // The icon may already have been removed earlier in the battle, so the check is for growth and
  // not for a fixed count.
  const int before = removed;
  // An action by the leader, 0_5, with skill 0, a plain attack. Its arrival settles the refused
  // choice: the flag drops, the icon goes and no skill is marked as in use.
  w.gateway().send(0, 103,
                   {{"round", 1},
                    {"formationside_attacker", 0},
                    {"formation_attacker", 5},
                    {"formationside_defender", 1},
                    {"formation_defender", 5},
                    {"damage", 1},
                    {"formation_defender_dead", 1},
                    {"actionId", 9},
                    {"skillId", 0},
                    {"actionType", 1}});
  ASSERT_TRUE(w.until([&] { return !bt.st.globalBatLeaderUsingSkillBeFailed; }, 20));
  EXPECT_GT(removed, before);
  EXPECT_FALSE(bt.st.globalBatLeaderUsingSkillId);
}

TEST(BattleFlow, PublicBossDamageScheduledThenShown) {
  BattleWorld w;
  ScriptedBattle b;
  b.moduleId = 5;
  b.combatants = {leader(), monster(24503, 5, 400)};
  ScriptedRound r;
  r.hits = {{0, 5, 1, 5, 150, 501, 1, 1, false}};
  b.rounds = {r, ScriptedRound{}};
  w.service.next = b;
  std::vector<std::int64_t> bossHp;
  w.L.battle.screen.QMBatUpdatePublicBossCurHp = [&](std::int64_t hp) { bossHp.push_back(hp); };
  w.L.battle.QMEnterBattleNew(5, 77, std::nullopt);
  ASSERT_TRUE(w.until([&] { return !w.hides().empty(); }));
  // The hit's 150 is held back here as damage still to be shown in this round.
  EXPECT_EQ(w.L.battle.st.globalBatPublicBossSurplusDmgToShowInRound, 150);
  // Sent while the 150 is still pending, so the server's figure and the held damage describe the
  // same loss.
  w.gateway().send(0, 115, {{"hp", 250}});
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 2; }));
  EXPECT_EQ(w.L.battle.st.globalBatPublicBossSurplusDmgToShowInRound, 0);
  EXPECT_EQ(bossHp, (std::vector<std::int64_t>{250}));
  // 400 less 150 agrees with the 250 from the server. Taking the damage off a second time would
  // leave 100.
  EXPECT_EQ(w.L.battle._get_batchar(CharKey{1, 5})->hp, 250);
}

}  // namespace
}  // namespace qm::test
