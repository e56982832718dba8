// The test server's battle against a running logic over loopback: the player's own character
// takes the leader's place, with its figure, name, level and the skills of its bar.
#include "devserver/battle.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle.h"
#include "devserver/skills.h"
#include "runtime/logic.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct OwnCharacterBattle : ::testing::Test {
  test::World w;
  Logic& L = w.L;
  devserver::BattleService battle;
  devserver::CharacterSheet me;
  devserver::SkillSheet skills;

  void SetUp() override {
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    ASSERT_GT(L.g.globalFd, 0);
    L.g.globalCharId = 7301;
    me.charId = 7301;
    me.name = "刘灵儿";
    me.job = 3;
    me.sex = 1;
    me.level = 12;
    battle.serve_on(w.gateway());
    battle.cast = [this](devserver::ScriptedBattle& b, std::int64_t) {
      devserver::field_leader(b, devserver::fielded(me, skills));
    };
  }
  // The battle entered, its first round played to its end.
  bool fight() {
    L.battle.QMEnterBattleNew(2, 3001, 22000);
    return w.run_until([&] { return battle.rounds_sent >= 1 && !battle.holding(); }, 400, 20) &&
           w.run_until(
               [&] { return !L.battle.shared_batUISkill_deque.empty() || skills.bar[0] == 0; }, 100,
               20);
  }
  std::vector<std::int64_t> buttons() const {
    std::vector<std::int64_t> out;
    for (const SkillButtonRecord& r : L.battle.shared_batUISkill_deque) out.push_back(r.skillId);
    return out;
  }
};

TEST_F(OwnCharacterBattle, TheLeaderIsThePlayersCharacterWithTheSkillsOfItsBar) {
  skills.skills = {{42201, 2}, {42251, 1}};
  skills.bar = {42201, 0, 42251, 0, 0};
  ASSERT_TRUE(fight());
  const Combatant* lead = L.battle._get_batchar(CharKey{0, 5});
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->name, "刘灵儿");
  EXPECT_EQ(lead->imageId, 100005);
  // Each skill at its level, in its bar place: no other class's button.
  EXPECT_EQ(buttons(), (std::vector<std::int64_t>{42202, 42251}));
  EXPECT_EQ(battle.running().skills, "42202,0,1,0;42251,0,3,3");  // id, usable, place, MP
  // The leader casts its own skills.
  for (const devserver::ScriptedRound& r : battle.running().rounds) {
    for (const devserver::ScriptedHit& h : r.hits) {
      if (h.atkSide != 0 || h.atkSlot != 5) continue;
      EXPECT_TRUE(h.skillId == 42202 || h.skillId == 42251) << h.skillId;
    }
  }
}

TEST_F(OwnCharacterBattle, ACharacterWithNoSkillOnItsBarFightsWithThePlainAttack) {
  ASSERT_TRUE(fight());
  EXPECT_TRUE(buttons().empty());
  EXPECT_EQ(battle.running().skills, "empty");
  for (const devserver::ScriptedRound& r : battle.running().rounds) {
    for (const devserver::ScriptedHit& h : r.hits) {
      if (h.atkSide == 0 && h.atkSlot == 5) {
        EXPECT_EQ(h.skillId, 42000);
      }
    }
  }
  const Combatant* lead = L.battle._get_batchar(CharKey{0, 5});
  ASSERT_NE(lead, nullptr);
  EXPECT_EQ(lead->name, "刘灵儿");
}

}  // namespace
}  // namespace qm
