// The battle's parts on their own: formation geometry, the queue, buffs and their round
// count, speech lines, the animation lookups and the two small effects.
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "battle/battle_test_world.h"

namespace qm::test {
namespace {

// Checks pieces of Battle by calling them directly, with no scripted server battle behind them.
// Tests that need no figures use a plain World; those that act on combatants use FigureWorld,
// which sets up tables, scene, combatants and figures in that order. A test usually writes its
// inputs into b.st or a combatant, calls one method, then reads the result from the same state or
// from what the headless host w.hh recorded. The cases with bare Formation, ActionDeque and
// BattleTables objects need no world at all.
TEST(BattleFormation, SlotPositionsFollowTheBaseScale) {
  struct Case {
    double scale;
    int side, slot;
    double x, y;
  };
  // Slots lie in rows of three, and the step between neighbours grows with the scale: at 1.25,
  // slots 8 and 9 are 125 apart. The x values are not simply multiplied, though: right slot 9 goes
  // from 160 at scale 1 to 120 at 0.8, not 128. The y values stay the same.
  for (const Case& c :
       {Case{1, 0, 3, -160, -50}, Case{1, 1, 3, 200, -50}, Case{1, 1, 1, 400, -50},
        Case{1, 0, 7, -400, -200}, Case{1, 1, 9, 160, -200}, Case{1, 0, 5, -280, -125},
        Case{0.8, 0, 1, -280, -50}, Case{0.8, 1, 9, 120, -200}, Case{1.25, 0, 9, -250, -200},
        Case{1.25, 0, 8, -375, -200}}) {
    const Formation f = Formation::at_scale(c.scale);
    const BatPos p = c.side == 0 ? f.FormationLeftPos[c.slot] : f.FormationRightPos[c.slot];
    EXPECT_EQ(p.x, c.x) << c.scale << " " << c.side << "_" << c.slot;
    EXPECT_EQ(p.y, c.y) << c.scale << " " << c.side << "_" << c.slot;
  }
}

TEST(BattleFormation, BaseScaleHandlerRebuildsFromTheBaseValues) {
  World w;
  Battle& b = w.L.battle;
  w.hh.call("QMBatSetCharBasicScale", {Value(0.8)});
  // If scales compounded, 0.8 times 1.25 would give the layout of scale 1. The expected -250 and
  // -375 are those of at_scale(1.25) alone.
  w.hh.call("QMBatSetCharBasicScale", {Value(1.25)});
  EXPECT_EQ(b.QMBatSceneGetFormationPostion(0, 9)->x, -250);
  EXPECT_EQ(b.QMBatSceneGetFormationPostion(0, 8)->x, -375);
  w.hh.call("QMBatSetCharBasicScale", {Value(-3)});  // refused, logged
  EXPECT_EQ(b.globalBatCharBasicScale, 1.25);
  // Sides are 0 and 1 and slots end at 9; a key outside that yields an empty result instead of a
  // position.
  EXPECT_FALSE(b.QMBatSceneGetFormationPostion(2, 1));
  EXPECT_FALSE(b.QMBatSceneGetFormationPostion(0, 10));
}

TEST(BattleFormation, ReferencePointsOfAnimationRecords) {
  World w;
  Battle& b = w.L.battle;
  // Attacker on the left and defender on the right, so that the sign of dx is tested for both
  // sides.
  const CharKey atk{0, 4}, def{1, 3};
  struct Case {
    int ref;
    double dx, dy, x, y;
  };
  // Reference 3 starts from right slot 5 at (280, -125): dx 10 points left and gives 270, while dy
  // 20 is added as it is and gives -105. Reference 7 shows that numbers above 5 act as 5.
  for (const Case& c : {Case{1, 10, 0, -370, -125},  // the attacker's own slot, dx forward
                        Case{2, 10, 0, 190, -50},    // the defender's slot, dx towards the left
                        Case{0, 0, 0, 200, -50},     // below 1 as 2
                        Case{3, 10, 20, 270, -105},  // the middle of the defender's side
                        Case{4, 0, 0, 300, -50},     // the middle of its row (slot 2)
                        Case{5, 0, 0, 180, -125},    // the middle row of its column (slot 6)
                        Case{7, 0, 0, 180, -125}}) {
    const BatPos p = b._batGetScenePosOnBatTable(c.ref, atk, def, c.dx, c.dy);
    EXPECT_EQ(p.x, c.x) << c.ref;
    EXPECT_EQ(p.y, c.y) << c.ref;
  }
}

TEST(BattleFormation, BackgroundByModuleAndDungeonRow) {
  World w;
  Battle& b = w.L.battle;
  struct Case {
    int module;
    std::optional<std::int64_t> scene;
    int background;
  };
  for (const Case& c : {Case{1, {}, 3}, Case{21, {}, 3}, Case{3, {}, 2}, Case{4, {}, 2},
                        Case{5, {}, 2}, Case{22, {}, 2}, Case{23, {}, 2}, Case{2, 12000, 0},
                        Case{2, 12999, 2}, Case{2, {}, 2}, Case{77, {}, 2}}) {
    // The chooser takes no arguments and reads both values from the state. The dungeon row matters
    // for module 2, where 12000 gives background 0; a row without a match, no row at all and an
    // unknown module such as 77 end at 2.
    b.st.globalBattleModuleId = c.module;
    b.st.globalBattleOnSceneTempId = c.scene;
    EXPECT_EQ(b.QMBatSceneIdChoose(), c.background) << c.module;
  }
  // The background number is padded to three digits in the file name, so 12 becomes 012.
  b.QMBatSceneCreate(12, 0);
  EXPECT_EQ(w.hh.battle.entries("CQMBattleSceneNew", "batScene_012.jpg").size(), 1u);
  b.QMBatSceneCreate(0, 0);
  EXPECT_EQ(w.hh.battle.entries("CQMBattleSceneNew", "batScene_000.jpg").size(), 1u);
}

// Builds a step that differs from a default one just by tick and owner, the two things that
// sorting and removal look at.
BatStep at(std::int64_t tick, CharKey key = {0, 1}) {
  BatStep e;
  e.beginTick = tick;
  e.charKey = key;
  return e;
}

TEST(BattleQueue, CountersPushFrontPopAdjustAndRemove) {
  ActionDeque q;
  EXPECT_EQ(q.pop(), nullptr);  // popping an empty queue resets it
  EXPECT_EQ(q.first_index(), 0u);
  q.push(at(10));
  q.push(at(20));
  q.push(at(30));
  // Counting starts at 1 with the first push; 0 for both ends means empty.
  EXPECT_EQ(q.first_index(), 1u);
  EXPECT_EQ(q.last_index(), 3u);
  EXPECT_EQ(q.pop()->beginTick, 10);
  q.push_front(at(5));  // ahead of what remains, not of what was popped
  EXPECT_EQ(q.first()->beginTick, 5);
  EXPECT_EQ(q.size_count(), 3u);
  // Pushed at the end, 15 is out of order: 5, 20, 30, 15. The adjustment moves just this last step
  // forward, so it must run after each push that may be early.
  q.push(at(15));
  q.adjust_last_by_tick();  // moves past 30 and 20, stops at 5
  std::vector<std::int64_t> ticks;
  q.for_each([&](const BatStep& e) { ticks.push_back(e.beginTick); });
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{5, 15, 20, 30}));
  // The new 20 belongs to 1_1, passes 30 and stops behind the 20 of 0_1, giving 5, 15, 20, 20, 30.
  q.push(at(20, {1, 1}));
  q.adjust_last_by_tick();  // equal ticks keep their order
  EXPECT_EQ(q.last()->beginTick, 30);
  // Removal needs both a matching owner and a tick of at least 15. So 15, 20 and 30 of 0_1 go, its
  // 5 stays for being earlier, and the other 20 stays because 1_1 owns it.
  q.remove_from(CharKey{0, 1}, 15);
  ticks.clear();
  q.for_each([&](const BatStep& e) { ticks.push_back(e.beginTick); });
  EXPECT_EQ(ticks, (std::vector<std::int64_t>{5, 20}));
  EXPECT_EQ(q.pop()->beginTick, 5);
  EXPECT_EQ(q.pop()->beginTick, 20);
  EXPECT_TRUE(q.empty());
  // Once drained, the queue reads 0 again like a new one.
  EXPECT_EQ(q.last_index(), 0u);
}

// A logic with a battle scene and two figures, for the parts that act on figures.
struct FigureWorld : World {
  // The battle keeps reading this object after use_tables, so a test may add rows later and the
  // lookups find them. It has to live as long as the battle uses it.
  BattleTables tables = timing_tables();
  FigureWorld() {
    tables.buff_res[60000] = BuffResRow{"a", "i1", 1};
    tables.buff_res[60001] = BuffResRow{"b", "i2", 2};
    tables.buff_res[60002] = BuffResRow{"c", "i3", 3};
    // The effect kind is the text "1" here, not the number, to show that a text is not converted.
    tables.buff_res[60003] = BuffResRow{"d", "i4", "1"};
    // timing_tables turns the shared fallback off, so the animations that batBuffMovieConf names
    // for kinds 1 and 2 must be supplied here.
    tables.basic[30511] = BasicAnim{30511, 8, 100, 0, 0, 0, "up_%04d.png", "up.plist"};
    tables.basic[30461] = BasicAnim{30461, 8, 100, 0, 0, 0, "sh_%04d.png", "sh.plist"};
    Battle& b = L.battle;
    b.use_tables(tables);
    b.QMBatSceneCreate(2, 0);
    for (CharKey k : {CharKey{0, 5}, CharKey{1, 5}, CharKey{1, 3}}) {
      Combatant c;
      c.side = k.side;
      c.formation = k.slot;
      c.name = k.text();
      c.maxhp = c.hp = 100;
      // Points into the map of sets; adding other sets later does not move this one.
      c.charAnim = &tables.sets[900];
      b._insert_batchar(c);
    }
    // These two keys decide which icon bar a buff change touches: bar 1 for 0_5 and bar 2 for 1_5.
    // The third combatant, 1_3, is neither.
    b.st.bat_leader_charkey = CharKey{0, 5};
    b.st.bat_archenemy_charkey = CharKey{1, 5};
    b.QMBatCreateAllChars();
  }
  // Dereferences without a check, so the key must be one of the three inserted above.
  Combatant& c(CharKey k) { return *L.battle._get_batchar(k); }
};

TEST(BattleBuffs, AddRefreshRemoveAndTheBarsTheyTouch) {
  FigureWorld w;
  Battle& b = w.L.battle;
  std::vector<int> deleted;
  // Replaces the screen's slot with a recorder, so each bar deletion can be counted.
  b.screen._deleteBuffIconsBar = [&](int which) { deleted.push_back(which); };
  b._batUpdateCharBuff({0, 5}, {0, 5}, 60000, 1, 1, 1, 3);
  EXPECT_EQ(deleted, (std::vector<int>{1}));
  ASSERT_EQ(w.c({0, 5}).buffs.size(), 1u);
  EXPECT_TRUE(w.c({0, 5}).buffs[0].effectMovieId);
  // The same buff id from another caster updates the existing record; the last two arguments
  // become buffCount 4 and surplusRound 5.
  b._batUpdateCharBuff({0, 5}, {1, 5}, 60000, 2, 1, 4, 5);  // refresh: no bar touched
  EXPECT_EQ(deleted.size(), 1u);
  EXPECT_EQ(w.c({0, 5}).buffs[0].buffCount, 4);
  EXPECT_EQ(w.c({0, 5}).buffs[0].surplusRound, 5);
  b._batUpdateCharBuff({1, 5}, {0, 5}, 60001, 1, 1, 1, 2);
  EXPECT_EQ(deleted.back(), 2);
  // Copied before the removal, because the record holding the id disappears with the buff.
  const int effect = *w.c({1, 5}).buffs[0].effectMovieId;
  b._batUpdateCharBuff({1, 5}, {0, 5}, 60001, 1, 0, 0, 0);  // removal deletes the effect
  EXPECT_TRUE(w.c({1, 5}).buffs.empty());
  EXPECT_FALSE(w.hh.screen.exists(effect));
  b._batUpdateCharBuff({1, 5}, {0, 5}, 60001, 1, 0, 0, 0);  // nothing to remove
  b._batUpdateCharBuff({1, 7}, {0, 5}, 60001, 1, 1, 1, 1);  // nobody there
  // Both useless calls leave a log line and change nothing else that is checked here.
  EXPECT_TRUE(w.hh.logged("removal of buff 60001 that 1_5 lacks"));
  EXPECT_TRUE(w.hh.logged("buff 60001 for no combatant 1_7"));
}

TEST(BattleBuffs, EffectKindsSitAtTheirHeights) {
  FigureWorld w;
  w.hh.battle.figures.begin()->second.headHeight = 100;
  Battle& b = w.L.battle;
  const int fig = *w.c({1, 3}).movieId;
  // The effect's height derives from the figure's head height, so it is fixed at 100: kind 1 then
  // sits at 100 and kind 2 at 60.
  w.hh.battle.figures[fig].headHeight = 100;
  auto y = [&](std::optional<int> id) { return w.hh.screen.node(*id)->y; };
  auto k1 = b.QMBatBuffMovieCreate(60000, fig, 1);
  auto k2 = b.QMBatBuffMovieCreate(60001, fig, 1);
  // The lambda y dereferences its optional, so the test must stop here if either effect is absent.
  ASSERT_TRUE(k1 && k2);
  EXPECT_EQ(y(k1), 100);
  EXPECT_EQ(y(k2), 60);
  EXPECT_TRUE(w.hh.screen.node(*k1)->flip_x);
  EXPECT_FALSE(b.QMBatBuffMovieCreate(60002, fig, 1));  // kind 3 has no effect
  EXPECT_FALSE(b.QMBatBuffMovieCreate(60003, fig, 1));  // a text is no kind
  EXPECT_FALSE(b.QMBatBuffMovieCreate(60000, std::nullopt, 1));
}

TEST(BattleBuffs, RoundCountSkipsOwnBuffsOfTheRoundAndNeverShowsZero) {
  FigureWorld w;
  Battle& b = w.L.battle;
  b.st.bat_client_playing_cur_round = 4;
  Combatant& me = w.c({0, 5});
  // The current round is 4. The first record was cast by the combatant on itself in round 4 and is
  // skipped; the second dates from round 3 and drops from 3 to 2; the third came from the enemy in
  // round 4 and would drop from 1 to 0, but is held at 1.
  me.buffs = {BuffRecord{1, 4, {0, 5}, 3, 0, {}}, BuffRecord{2, 3, {1, 5}, 3, 0, {}},
              BuffRecord{3, 4, {1, 5}, 1, 0, {}}};
  b._batCalculateCharBuffRound(me);
  b._batCalculateCharBuffRound(me);        // once a round
  EXPECT_EQ(me.buffs[0].surplusRound, 3);  // cast on itself this round
  EXPECT_EQ(me.buffs[1].surplusRound, 2);
  EXPECT_EQ(me.buffs[2].surplusRound, 1);
  b._batCalculateAllCharBuffRoundInEnd();  // counted already; the flag clears
  EXPECT_EQ(me.buffs[1].surplusRound, 2);
  EXPECT_FALSE(me.buffUpadteCurRound);
  // In round 5 the self-cast buff of round 4 is no longer new, so it counts too, from 3 to 2. The
  // cleared flag is what lets this count happen.
  b.st.bat_client_playing_cur_round = 5;
  b._batCalculateAllCharBuffRoundInEnd();
  EXPECT_EQ(me.buffs[0].surplusRound, 2);
  EXPECT_EQ(me.buffs[1].surplusRound, 1);
}

TEST(BattleSpeech, LinesShowOnceOverLivingSpeakers) {
  FigureWorld w;
  Battle& b = w.L.battle;
  w.c({1, 3}).isDead = true;
  // Both leading numbers must match the call's arguments; the line with 1, 2 therefore waits.
  b.shared_batchar_dialogs = {{1, 1, {1, 5}, "a"},
                              {1, 1, {1, 3}, "dead"},
                              {1, 1, {1, 8}, "nobody"},
                              {1, 2, {1, 5}, "later"},
                              {1, 1, {1, 5}, "b"}};
  b.QMBatCharDialogPlaying(1, 1);
  auto shown = w.hh.battle.entries("CQMShowBubblingText");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_NE(shown[0].text.find("\"a\""), std::string::npos);
  EXPECT_NE(shown[1].text.find("\"b\""), std::string::npos);
  // Lines of a dead or absent speaker are dropped along with the shown ones, so they can't appear
  // at a later call.
  ASSERT_EQ(b.shared_batchar_dialogs.size(), 1u);
  EXPECT_EQ(b.shared_batchar_dialogs[0].content, "later");
}

TEST(BattleSpeech, GroupRowsGiveTheBattleItsLines) {
  World w;
  Battle& b = w.L.battle;
  for (auto [group, lines] : {std::pair{22000, 2}, {22004, 0}, {99999, 0}}) {
    // Cleared before each group so that the size counts the lines of this group alone.
    b.shared_batchar_dialogs.clear();
    b.st.globalBatToMonsterGroupId = group;
    b.QMBatCharAddMonsterDialogs();
    EXPECT_EQ(b.shared_batchar_dialogs.size(), static_cast<std::size_t>(lines)) << group;
  }
  b.st.globalBatToMonsterGroupId.reset();
  b.QMBatCharAddMonsterDialogs();
  EXPECT_TRUE(b.shared_batchar_dialogs.empty());
  b.st.globalBatToMonsterGroupId = 22000;
  b.QMBatCharAddMonsterDialogs();
  // The second line of group 22000 is spoken by the enemy in slot 9.
  EXPECT_EQ(b.shared_batchar_dialogs[1].charKey, (CharKey{1, 9}));
}

TEST(BattleTables, MonsterAndGroupRowsOfTheFirstDungeon) {
  const BattleTables& t = BattleTables::standard();
  ASSERT_TRUE(t.monster(24044));
  EXPECT_EQ(t.monster(24044)->mon_type, 1);
  EXPECT_EQ(t.monster(24044)->mon_blood, 2);
  EXPECT_EQ(t.monster(24044)->mon_life, 414);
  EXPECT_EQ(t.monster(24044)->belongffb, 12000);
  EXPECT_EQ(t.monster(24001)->mon_type, 0);
  EXPECT_EQ(t.group(22003)->mainmon_lv, 4);
  EXPECT_EQ(t.group(22003)->mainmon_exp, 48);
  EXPECT_FALSE(t.group(22004)->dialogue2);
  EXPECT_FALSE(t.group(0));
  // Cut to a 32-bit int this id would become 24000. find_row compares the key it found with the
  // full id, so a wrapped id never matches a row.
  EXPECT_FALSE(t.monster(24000 + (std::int64_t{1} << 32)));
}

TEST(BattleAnimations, ActionLookupsAndSkillNames) {
  FigureWorld w;
  Battle& b = w.L.battle;
  w.tables.sets[901] = ActionSet{{"attack_002", 17}};
  w.tables.basic[17] = BasicAnim{17, 4, 100, 2, 0, 0, "c_%04d.png", "c.plist"};
  // Here bDark holds a text, atker_run is -1 and atker_attack is set, which covers the three rules
  // checked below in one row.
  w.tables.actions[9] = BatActionRow{-1, 2, -1, {2, 0, 0}, 1, "x", 0, 1, "", ""};
  EXPECT_EQ(b._batGetBasicAnim(17)->frameCount, 4);
  // atker_cast 2 names the set's attack_002; no run means no attack whatever atker_attack
  // holds; a flag holding a text is off.
  w.tables.skill_res[509] = SkillResRow{9, 1};
  w.c({0, 5}).charAnim = &w.tables.sets[901];
  b.QMBatInsertAction(0, 5, 1, 5, 1, 509, 1, 10, 0, 0, 0, 0, 1);
  ASSERT_FALSE(b.queue(dq_atker_cast).empty());
  // The lookup runs from skill 509 to action 9, from its atker_cast 2 to the key attack_002, and
  // through set 901 to animation 17.
  EXPECT_EQ(b.queue(dq_atker_cast).first()->anim->id, 17);
  EXPECT_FALSE(b.queue(dq_atker_cast).first()->bDark);
  EXPECT_TRUE(b.queue(dq_atker_attack).empty());
  EXPECT_TRUE(b.queue(dq_atker_run).empty());
  EXPECT_TRUE(b.queue(dq_defer_echo).first()->bShock);
  // Goes from skill 502 through skill_data to tree row 42010, whose baticon is jq; 777 has no such
  // row.
  EXPECT_EQ(b._batSkillGetIconPathOnSkillId(502), "res/icon/jq.png");
  EXPECT_FALSE(b._batSkillGetIconPathOnSkillId(777));
  // The plain attack shows no name; another skill its name once for a cast and a run.
  b.st.globalBatLeaderSeverRealUsingSkillId = 501;
  b._batPlayingSkillNameEffectMovie();
  // The id is used up even when no name is shown.
  EXPECT_FALSE(b.st.globalBatLeaderSeverRealUsingSkillId);
  EXPECT_TRUE(w.hh.battle.entries("CQMBattleSkillWordAction").empty());
  b.st.globalBatLeaderSeverRealUsingSkillId = 502;
  b._batPlayingSkillNameEffectMovie();
  // The first call cleared the id, so this one finds nothing to show.
  b._batPlayingSkillNameEffectMovie();
  auto words = w.hh.battle.entries("CQMBattleSkillWordAction");
  ASSERT_EQ(words.size(), 1u);
  EXPECT_NE(words[0].text.find("in 400 hold 900 out 300 ms"), std::string::npos) << words[0].text;
  EXPECT_EQ(w.hh.screen.find_by_text("剑气纵横").size(), 1u);
}

}  // namespace
}  // namespace qm::test
