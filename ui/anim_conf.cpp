// animMagerConf: the frame animations, action sets, skill animations and battle actions. The
// first rows of the frame animations are the game's; the others are coherent sample rows.
#include "ui/anim_conf.h"

#include "ui/conf_rows.h"

namespace qm {

namespace {

// The figure names both the folder and the file prefix: "jianxianM" with "atk" gives
// texturePvr/animation/Protagonist/jianxianM/jianxianM_atk.plist.
std::string hero(const char* fig, const char* action) {
  return std::string("texturePvr/animation/Protagonist/") + fig + "/" + fig + "_" + action +
         ".plist";
}

// The %04d stays in the result as a printf pattern for a frame number; filled with 3,
// "jianxianM_atk_%04d.png" becomes jianxianM_atk_0003.png.
std::string frames(const char* fig, const char* action) {
  return std::string(fig) + "_" + action + "_%04d.png";
}

// Pattern and sheet path come from the same two words, so they cannot drift apart. It fits the
// Protagonist folder alone, which is why the rows for other folders spell both strings out.
BasicAnim anim(int id, int count, int speed, int key, double ax, double ay, const char* fig,
               const char* action) {
  return BasicAnim{id, count, speed, key, ax, ay, frames(fig, action), hero(fig, action)};
}

// Unlike a hero's, the file name here does not repeat the folder, so several effects share one
// folder; key, ax and ay are zero for all of them.
BasicAnim effect(int id, int count, int speed, const char* name, const char* folder) {
  return BasicAnim{id,
                   count,
                   speed,
                   0,
                   0,
                   0,
                   std::string(name) + "_%04d.png",
                   std::string("texturePvr/animation/") + folder + "/" + name + ".plist"};
}

// The table is built on the first call and is const from then on, so a row's address holds until
// the program's static objects are destroyed.
const std::map<int, BasicAnim>& basics() {
  static const std::map<int, BasicAnim> rows = [] {
    std::map<int, BasicAnim> m;
    for (BasicAnim a : {
             anim(1, 8, 100, 7, 84, 296, "jianxianM", "atk"),
             anim(2, 8, 100, 6, 84, 296, "jianxianM", "cast1"),
             anim(3, 8, 100, 5, 86, 292, "jianxianM", "cast2"),
             anim(4, 6, 100, 0, 84, 296, "jianxianM", "dead"),
             anim(5, 6, 100, 0, 84, 296, "jianxianM", "hit"),
             anim(6, 6, 160, 0, 84, 296, "jianxianM", "prepare"),
             anim(7, 8, 100, 0, 64, 294, "jianxianM", "run"),
             anim(8, 6, 160, 0, 67, 293, "jianxianM", "stand"),
             anim(11, 8, 100, 5, 166, 257, "mingwangM", "atk"),
             anim(12, 8, 100, 7, 166, 257, "mingwangM", "cast1"),
             anim(13, 8, 100, 6, 166, 257, "mingwangM", "cast2"),
             anim(14, 6, 100, 0, 166, 257, "mingwangM", "dead"),
             anim(15, 6, 100, 0, 166, 257, "mingwangM", "hit"),
             anim(16, 6, 160, 0, 166, 257, "mingwangM", "prepare"),
             anim(17, 8, 100, 0, 150, 255, "mingwangM", "run"),
             anim(18, 6, 160, 0, 150, 255, "mingwangM", "stand"),
             anim(21, 8, 100, 6, 90, 300, "tianshiM", "atk"),
             anim(24, 6, 100, 0, 90, 300, "tianshiM", "dead"),
             anim(25, 6, 100, 0, 90, 300, "tianshiM", "hit"),
             anim(26, 6, 160, 0, 90, 300, "tianshiM", "prepare"),
             anim(27, 8, 100, 0, 80, 298, "tianshiM", "run"),
             anim(28, 6, 160, 0, 80, 298, "tianshiM", "stand"),
             BasicAnim{101, 6, 160, 0, 60, 200, "npc_common_stand_%04d.png",
                       "texturePvr/animation/Npc/npc_common/npc_common_stand.plist"},
             BasicAnim{201, 6, 160, 0, 70, 180, "shanzei_stand_%04d.png",
                       "texturePvr/animation/Monster/shanzei/shanzei_stand.plist"},
             BasicAnim{202, 8, 100, 0, 70, 180, "shanzei_run_%04d.png",
                       "texturePvr/animation/Monster/shanzei/shanzei_run.plist"},
             BasicAnim{203, 8, 100, 6, 70, 180, "shanzei_atk_%04d.png",
                       "texturePvr/animation/Monster/shanzei/shanzei_atk.plist"},
             BasicAnim{301, 6, 160, 0, 60, 220, "xiaoqing_stand_%04d.png",
                       "texturePvr/animation/Partner/xiaoqing/xiaoqing_stand.plist"},
             BasicAnim{5001, 6, 120, 0, 100, 120, "baihe_ride_%04d.png",
                       "texturePvr/animation/Mount/baihe/baihe_ride.plist"},
             BasicAnim{5002, 6, 120, 0, 110, 130, "huoqilin_ride_%04d.png",
                       "texturePvr/animation/Mount/huoqilin/huoqilin_ride.plist"},
             effect(50101, 12, 100, "batLose", "BattleEffects"),
             effect(50111, 12, 100, "batWin", "BattleEffects"),
             effect(50231, 10, 100, "skillName", "BattleEffects"),
             effect(60001, 8, 80, "jianqi_cast", "SkillEffects"),
             effect(60002, 6, 60, "jianqi_fly", "SkillEffects"),
             effect(60003, 6, 80, "jianqi_hit", "SkillEffects"),
         }) {
      // The key is taken from the row itself, so the two cannot disagree. emplace keeps the first
      // row of a repeated id and drops the later one without a word.
      m.emplace(a.id, a);
    }
    return m;
  }();
  return rows;
}

// All eight arguments are ints, so a swapped pair still compiles: the order is the one of the
// parameters, not of the animation ids. An action without an animation gets -1, an id no row of
// basics() has; the last two attacks get it in every set.
ActionSet hero_set(int stand, int prepare, int run, int hited, int dead, int a1, int a2, int a3) {
  return ActionSet{{"stand", stand},   {"prepare", prepare}, {"run", run},       {"hited", hited},
                   {"dead", dead},     {"attack_001", a1},   {"attack_002", a2}, {"attack_003", a3},
                   {"attack_004", -1}, {"attack_005", -1}};
}

// Set ids and animation ids are separate numberings: set 11 stands with animation 18, while
// animation 11 is its first attack. Every id here other than -1 needs a row in basics(). Sets 14
// and 15 have one attack because basics() has no rows 22 and 23.
const std::map<int, ActionSet>& action_sets() {
  static const std::map<int, ActionSet> rows = {
      {10, hero_set(18, 16, 17, 15, 14, 11, 12, 13)},
      {11, hero_set(18, 16, 17, 15, 14, 11, 12, 13)},
      {12, hero_set(8, 6, 7, 5, 4, 1, 2, 3)},
      {13, hero_set(8, 6, 7, 5, 4, 1, 2, 3)},
      {14, hero_set(28, 26, 27, 25, 24, 21, -1, -1)},
      {15, hero_set(28, 26, 27, 25, 24, 21, -1, -1)},
      {101, hero_set(101, -1, -1, -1, -1, -1, -1, -1)},
      {201, hero_set(201, 201, 202, -1, -1, 203, -1, -1)},
      {301, hero_set(301, 301, -1, -1, -1, -1, -1, -1)},
      {5001, hero_set(5001, -1, 5001, -1, -1, -1, -1, -1)},
      {5002, hero_set(5002, -1, 5002, -1, -1, -1, -1, -1)},
  };
  return rows;
}

// The id is written twice, as key and as the row's first field, and nothing checks that they
// match. The 6000x numbers are rows of basics(); -1 and "" fill the places a skill leaves unused.
const std::map<int, SkillAnim>& skill_anims() {
  static const std::map<int, SkillAnim> rows = {
      {1, SkillAnim{1, 60001, 60002, 60003, "jianxian_cast", "", "hit_cast"}},
      {2, SkillAnim{2, -1, -1, 60003, "", "", "hit_atk"}},
  };
  return rows;
}

// The action is held by its name in an ActionSet, not by an animation id, so one row serves every
// figure; the spelling must match a key written in hero_set.
const std::map<int, BatAction>& bat_actions() {
  static const std::map<int, BatAction> rows = {
      {1, BatAction{1, 2, "attack_001", 1, "jianxian_atk", "hit_atk"}},
      {2, BatAction{2, 1, "attack_002", 0, "jianxian_cast", "hit_cast"}},
  };
  return rows;
}

}  // namespace

const BasicAnim* basicAnimConf(std::int64_t id) {
  return find_conf_row(basics(), id);
}
// Gives animation ids, not frames, so a second lookup follows: set 12 has "run" at 7, and
// basicAnimConf(7) is the jianxianM run row.
const ActionSet* charAnimConf(std::int64_t id) {
  return find_conf_row(action_sets(), id);
}
const SkillAnim* skiilAnimConf(std::int64_t id) {
  return find_conf_row(skill_anims(), id);
}
// The row's action leads on through a figure's set: row 2 names attack_002, which is animation 2
// in set 12, 12 in set 10 and -1 in set 14, so a caller has to be ready for a figure without it.
const BatAction* batActionConf(std::int64_t id) {
  return find_conf_row(bat_actions(), id);
}

}  // namespace qm
