// Message ids of the skill window: the skill tree and points, the skill bar, the talent tree
// with its points and level, and the requests that change them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Net;

inline constexpr int protCharSkillListGet_C2S_Id = 800;
inline constexpr int protCharSkillListGet_S2C_Id = 801;
inline constexpr int protCharSkillListSet_C2S_Id = 802;
inline constexpr int protCharSkillListSet_S2C_Id = 803;
inline constexpr int protCharSkillTreeGet_C2S_Id = 804;
inline constexpr int protCharSkillTreeGet_S2C_Id = 805;
inline constexpr int protCharSkillUpdate_C2S_Id = 806;
inline constexpr int protCharSkillUpdate_S2C_Id = 807;
inline constexpr int protCharSkillClearTree_C2S_Id = 808;
inline constexpr int protCharSkillClearTree_S2C_Id = 809;
inline constexpr int protCharTalentTreeGet_C2S_Id = 810;
inline constexpr int protCharTalentTreeGet_S2C_Id = 811;
inline constexpr int protCharTalentUpdate_C2S_Id = 812;
inline constexpr int protCharTalentUpdate_S2C_Id = 813;
inline constexpr int protCharTalentClearTree_C2S_Id = 814;
inline constexpr int protCharTalentClearTree_S2C_Id = 815;
inline constexpr int protCharSkillExchangeSet_C2S_Id = 816;
inline constexpr int protCharSkillExchangeSet_S2C_Id = 817;

// Enters the eighteen schemas into the catalogue.
void declare_skill_messages(Net& net);

// One record of a tree list: a skill (or talent), its level, its highest level and whether the
// server lets it be raised now.
struct TreeRecord {
  int id = 0;
  int level = 0;
  int maxLevel = 0;
  bool canUp = false;
};
// "id,level,max,state;..." ("empty": none); reading stops at the first empty record; a state of
// 1 means it cannot be raised now.
std::vector<TreeRecord> parse_tree_list(std::string_view text);

// One record of a bar list: the skill and the slot (field 3) it stands in.
struct BarRecord {
  int id = 0;
  int slot = 0;
};
// "id,x,slot;..." ("empty": none).
std::vector<BarRecord> parse_bar_list(std::string_view text);

}  // namespace qm
