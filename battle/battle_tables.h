// The battle's static tables: monsters and monster groups (the model layer's), and the animation
// tables of battles (skill animations, battle actions, the skill, skill-tree and buff rows they
// name). Basic animations and action sets come from the shared animation configuration; a table set
// may add rows of its own, which are looked at first.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"
#include "model/monster_table.h"
#include "ui/anim_conf.h"

namespace qm {

// {reference type, dx, dy}: a point relative to the attacker or the defender.
struct PosTriple {
  int ref = 1;
  double dx = 0, dy = 0;
};

struct SkillAnimRow {
  int cast_id = -1, fly_id = -1, hit_id = -1;
  PosTriple cast_init_pos, fly_init_pos, fly_end_pos, hit_init_pos;
  std::string cast_sound, fly_sound, hit_sound;
};

struct BatActionRow {
  int skill_anim = -1;
  int atker_cast = -1;  // N: the action key "attack_" + N in three digits
  int atker_run = -1;   // -1: the attacker stays
  PosTriple run_despos;
  int atker_attack = -1;
  Value bDark, bBlink, bShock;  // a number above 0 is on; anything else off
  std::string attack_sound, hited_sound;
};

struct SkillResRow {
  std::optional<int> bat_anim_id;
  int anim_time = 0;  // follow-up kind 1..4
};

struct SkillTreeRow {
  std::string name, baticon;
};

struct BuffResRow {
  std::string name, icon;
  Value movie;  // effect kind 1 or 2
};

// A figure's display row as the battle needs it (overrides the shared resource table).
struct FigureRow {
  std::optional<int> animation;  // action set id
  std::optional<double> scale;
};

struct BattleTables {
  std::map<int, BasicAnim> basic;
  std::map<int, ActionSet> sets;
  std::map<std::int64_t, FigureRow> figures;
  std::map<int, SkillAnimRow> skill_anims;
  std::map<int, BatActionRow> actions;
  std::map<int, SkillResRow> skill_res;
  std::map<int, int> skill_data;  // skill id -> skill tree id
  std::map<int, SkillTreeRow> skill_tree;
  std::map<int, BuffResRow> buff_res;
  std::map<int, MonsterRow> monsters;
  std::map<int, MonsterGroupRow> groups;
  std::map<int, int> batBuffMovieConf{{1, 30511}, {2, 30461}};
  // Look in the shared animation and resource tables for what these lack.
  bool shared_fallback = true;

  // The game's own tables.
  static const BattleTables& standard();

  const MonsterRow* monster(std::int64_t id) const;
  const MonsterGroupRow* group(std::int64_t id) const;
};

}  // namespace qm
