// The action player's timings, read from the host's journal to the millisecond: a melee
// action, a spell with two area targets, the round end, a wave change, a win and a loss.
#include "battle/battle.h"
#include "battle/battle_test_world.h"

namespace qm::test {
namespace {

using devserver::ScriptedBattle;
using devserver::ScriptedHit;
using devserver::ScriptedRound;

ScriptedBattle one_round(std::vector<ScriptedHit> hits,
                         std::vector<devserver::ScriptedCombatant> enemies) {
  ScriptedBattle b;
  b.combatants = {leader()};
  for (auto& e : enemies) b.combatants.push_back(e);
  ScriptedRound r;
  r.hits = std::move(hits);
  b.rounds = {r, ScriptedRound{}};
  b.waitTick = 2500;
  return b;
}

// The ticks of the journal entries of op whose text holds part, relative to t0.
std::vector<std::int64_t> rel(const BattleWorld& w, std::string_view op, std::string_view part,
                              std::int64_t t0) {
  auto out = w.ticks(op, part);
  for (auto& t : out) t -= t0;
  return out;
}

using Ticks = std::vector<std::int64_t>;

TEST(BattleTiming, MeleeActionStepsAtTheirMilliseconds) {
  BattleWorld w;
  w.service.next = one_round({{0, 5, 1, 5, 50, 501, 1, 1, false}}, {monster(24500, 5)});
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.hides().empty(); }));
  const std::int64_t T = w.hides().front();
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 2; }));

  EXPECT_EQ(rel(w, "CQMCharMovieRunToDestion", "剑仙#", T), (Ticks{0, 1360}));
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "剑仙#", T).size(), 5u);  // stand + 4
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 1 atk_", T), (Ticks{560}));
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 5 hit_", T), (Ticks{1060}));
  EXPECT_EQ(rel(w, "CQMTempBattle", "怪5#", T), (Ticks{1060}));
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 3 run_", T), (Ticks{0, 1360}));
  auto ready = rel(w, "CQMCharMovieLoadMovieWithPath", "state 4 prepare_", T);
  EXPECT_EQ(ready, (Ticks{1660, 1760}));  // the defender, then the attacker
  EXPECT_EQ(rel(w, "CQMplayEffect", "atk.mp3", T), (Ticks{560}));
  EXPECT_EQ(rel(w, "CQMplayEffect", "hit.mp3", T), (Ticks{1060}));
  // The round ends at the sync tick: the countdown restarts and 105 goes.
  ASSERT_GE(w.countdowns.size(), 3u);
  EXPECT_EQ(w.countdowns.back(), std::make_pair(T + 1760, 1));
  EXPECT_TRUE(w.received(105, {{"charId", BattleWorld::kCharId}, {"finish", 0}}));
  EXPECT_DOUBLE_EQ(w.L.battle.countdown_seconds(), 3.499);
  EXPECT_EQ(w.L.battle.st.bat_client_playing_cur_round, 2);
  EXPECT_EQ(w.L.battle._get_batchar(CharKey{1, 5})->hp, 150);
}

TEST(BattleTiming, SpellWithTwoAreaTargetsAndAFollowUpHit) {
  BattleWorld w;
  w.service.next = one_round({{0, 5, 1, 3, 30, 502, 1, 1, false},
                              {0, 5, 1, 9, 30, 502, 1, 1, false},
                              {0, 5, 1, 9, 20, 502, 1, 1, false}},
                             {monster(24500, 3), monster(24501, 9)});
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.hides().empty(); }));
  const std::int64_t T = w.hides().front();
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 2; }));

  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 1 cast_", T), (Ticks{0}));
  EXPECT_EQ(rel(w, "CQMBattleSkillCreateAndLoadMoive", "skillcast_", T), (Ticks{0}));
  EXPECT_EQ(rel(w, "CQMBattleSkillCreateAndLoadMoive", "skillfly_", T), (Ticks{600}));
  EXPECT_EQ(rel(w, "CQMBattleSkillCreateAndLoadMoive", "skillhit_", T), (Ticks{900}));
  EXPECT_EQ(rel(w, "CQMTempBattle", "怪3#", T), (Ticks{1080}));
  EXPECT_EQ(rel(w, "CQMTempBattle", "怪9#", T), (Ticks{1080, 1280}));
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 5 hit_", T), (Ticks{1080, 1080}));
  EXPECT_EQ(rel(w, "CQMCharMovieLoadMovieWithPath", "state 4 prepare_", T),
            (Ticks{800, 1680, 1680}));
  EXPECT_EQ(w.countdowns.back(), std::make_pair(T + 1680, 1));
  EXPECT_EQ(w.L.battle._get_batchar(CharKey{1, 9})->hp, 150);
  // The fly starts where the skill animation's triple puts it: 60 ahead and 80 up of the
  // caster; it lands 60 above the target.
  auto fly = w.scene().entries("CQMBattleSkillCreateAndLoadMoive", "skillfly_");
  ASSERT_EQ(fly.size(), 1u);
  EXPECT_NE(fly[0].text.find("at (-220, -45) to (200, 10)"), std::string::npos) << fly[0].text;
}

TEST(BattleTiming, WaveChangeFadesInAndReportsReadyAfterASecond) {
  BattleWorld w;
  ScriptedBattle b;
  b.combatants = {leader(), monster(24500, 5, 50), monster(24501, 3, 80, 2)};
  ScriptedRound r1;
  r1.hits = {{0, 5, 1, 5, 50, 501, 1, 1, true}};
  r1.clearsWave = true;
  ScriptedRound r2;
  r2.hits = {{0, 5, 1, 3, 80, 501, 1, 1, true}};
  b.rounds = {r1, r2};
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.hides().empty(); }));
  const std::int64_t T = w.hides().front();
  ASSERT_TRUE(w.until([&] { return !w.scene().entries("CQMCharMovieLoadFadeIn").empty(); }));
  const std::int64_t R = T + 1760;  // the round's sync tick: the attacker's ready pose
  EXPECT_EQ(w.scene().first_tick("CQMCharMovieLoadFadeIn"), R);
  EXPECT_EQ(w.scene().first_tick("CQMSpriteDelete", "怪5#"), R);
  EXPECT_EQ(w.scene().entries("CQMCharMovieLoadFadeIn")[0].text.find("怪3#"), 0u);
  EXPECT_EQ(w.gateway().count(105), 1);  // no 105 at the round end itself
  EXPECT_EQ(w.L.battle.st.bat_last_wave_the_last_round, 1);
  ASSERT_TRUE(w.until([&] { return w.gateway().count(105) >= 2; }));
  EXPECT_EQ(w.countdowns.back(), std::make_pair(R + 1020, 1));  // first frame past R + 1000
  EXPECT_EQ(w.L.battle.st.globalBatMonsterCurWaveCount, 2);
}

struct EndCase {
  bool won;
  const char* effect;
  const char* sound;
  std::int64_t exitAfter;  // play time of the effect + 200
};

class BattleEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(BattleEnd, EffectSoundAndResultAtTheExitTick) {
  const EndCase c = GetParam();
  BattleWorld w;
  auto b = one_round({{0, 5, 1, 5, 200, 501, 1, 1, true}}, {monster(24500, 5)});
  b.rounds.resize(1);
  b.won = c.won;
  w.service.next = b;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return !w.results.empty(); }));
  const auto E = w.scene().first_tick("CQMBattleSkillCreateAndLoadMoive", c.effect);
  ASSERT_TRUE(E);
  EXPECT_EQ(w.scene().first_tick("CQMplayEffect", c.sound), E);
  EXPECT_EQ(w.results.front(), *E + c.exitAfter + BattleWorld::kFrameMs);
  // The box's default leaves the battle for the scene, with the result.
  EXPECT_FALSE(w.L.g.globalBattling);
  EXPECT_EQ(w.returns, 1);
  EXPECT_EQ(w.returned_won, c.won);
  EXPECT_EQ(w.gateway().count(105), 1);
  EXPECT_EQ(w.scene().entries("CQMplayEffect", "lvup").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, BattleEnd,
                         ::testing::Values(EndCase{true, "batWin_", "batwin.mp3", 1400},
                                           EndCase{false, "batLose_", "batlose.mp3", 1200}));

}  // namespace
}  // namespace qm::test
