// The battle's static tables: monsters and monster groups (the model layer's), and the animation
// tables of battles (skill animations, battle actions, the skill, skill-tree and buff rows they
// name). Basic animations and action sets come from the shared animation configuration; a table set
// may add rows of its own, which are looked at first.
#pragma once

#include <cstdint>
#include <map>

#include "battle/battle_rows.h"
#include "model/monster_table.h"

namespace qm {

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
