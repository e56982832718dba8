// The rows of the battle's animation tables (skill animations, battle actions, the skill,
// skill-tree and buff rows they name), apart from the tables that hold them, so that what reads a
// row does not recompile when a table of the model layer changes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"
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

}  // namespace qm
