// The skills and talents of the three classes: each with its place in the tree, the figures
// its levels are made from, and what it needs. The skill table builds its levels from them and
// the battle its skill rows, so that a skill shows and fights under one name. Static; only
// read.
#pragma once

#include <utility>
#include <vector>

namespace qm {

// One skill of the content: its levels are generated from these figures.
struct ClassSkill {
  int id;
  const char* name;
  const char* icon;
  int occupation;
  int kind, a, b;  // tree cell (1, row, column) or talent place (2, place, 0)
  int maxlv;
  int type;       // 2 passive
  int learn1;     // character level of level 1
  int learnStep;  // more per level
  int cd;
  int energy;
  const char* target;
  const char* effect;                       // "%d" takes the level's figure
  int base, step;                           // the figure at level 1 and its growth per level
  std::vector<std::pair<int, int>> prefix;  // needed at every level from 2 (level 1: the first)
};

// Skill ids are the keys of their level-1 rows; level k of a skill is keyed id + k - 1.
const std::vector<ClassSkill>& class_skills();

}  // namespace qm
