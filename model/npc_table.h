// The NPC table (drNPC): every NPC that stands in a scene, with its name, its dialog and the
// display row its figure, its dialog and the stories show it with. The one source of what an
// NPC of the table is called and how it looks: the resource table's NPC section reads it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace qm::scene {

// How an NPC is drawn: its icon, its portrait ("res/pic/" + pictrue + ".pvr.ccz"), the mark
// over a functional NPC's head, its figure's action set and drawing scale.
struct NpcLook {
  std::string_view icon, pictrue, iden_icon;
  int animation = 101;
  double scale = 1.0;
};

struct NpcRow {
  int id;
  std::string_view name;
  int animation_id;
  std::vector<int> func_type;  // function-open ids of its dialog's buttons; {0} for none
  std::string_view default_dialog;
  NpcLook look{};
};
const NpcRow* drNPC(std::int64_t npcId);
// Every row, ascending id.
std::span<const NpcRow> drNPC_rows();

}  // namespace qm::scene
