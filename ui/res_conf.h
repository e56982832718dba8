// The display data of the global id space (resourceConf): one typed section per kind of id,
// and the range table that tells an id's kind. Static; loaded once and only read. A range whose
// owner holds a table answers from that table alone: an id it has no row of has none here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

struct DestinyRes;  // model/destiny_table.h: a unit that reads an orb's row includes it

// Sections of resourceConf reached by id range, in the order the ranges are tested.
enum class ResSection {
  fb,             // 12000-12999 dungeons
  buliding,       // 13000-13999 buildings of the personal city
  npc,            // 20000-21999
  monster_group,  // 22000-23999
  monster,        // 24000-25999
  item,           // 30000-32999 plain items
  gem,            // 34000-35999
  destiny,        // 36000-37999 destiny orbs
  equip,          // 38000-39999
  fabao,          // 40000-40999 magic weapons (the mounts)
  huoban,         // 41000-41999 partners
  skilltree,      // 42000-44999
  tech,           // 46000-46999 techs of the personal city
  buff,           // 60000-69999
  fashion,        // 80000-82999
};

// The section whose range holds id (both ends included), or none.
std::optional<ResSection> resource_section_of(std::int64_t id);
std::string_view resource_section_name(ResSection s);

struct ResItemRow {
  int id;
  std::string name, icon, desc;
  std::string add;  // picture drawn over the icon inside its quality frame; "" or " " for none
};

// The dungeon range (12000-12999) has no rows here: what a dungeon is called and shows is the
// dungeon table's (model/dungeon_table.h; its icon lives in "res/FBIcon/").

// Figures: npc, monster, monster_group, huoban, fabao.
struct ResFigureRow {
  int id;
  std::string name, icon;
  std::string pictrue;           // portrait, "res/pic/" + pictrue + ".pvr.ccz"
  std::string iden_icon;         // over a functional NPC's head
  std::optional<int> animation;  // action set; a mount without one uses 5001
  std::optional<double> scale;   // drawing scale; mounts take 1 when none
};

// The orbs' rows are the destiny table's own resource rows (model/destiny_table.h).
using ResDestinyRow = DestinyRes;

struct ResBuffRow {
  int id;
  std::string name, icon, description;
  double effect1 = 0;  // value per stack
};

// gem, equip, buliding, skilltree, tech, fashion.
struct ResNamedRow {
  int id;
  std::string name, icon;
};

// Character templates: 100000 + 2 x (occupation - 1) + sex.
struct CharTemplateRow {
  int id;
  std::string name, icon, icon2, pictrue;
  int animation;
  int occupation, sex;
  std::string picbg, bagpic, description;
};

// Sections the owning features read directly by their own ids.
struct ResIconRow {  // pskill, mix
  int id;
  std::string icon;
};

// One accessor per section: the row of that id, or nullptr.
const ResItemRow* resourceConf_item(std::int64_t id);
const ResFigureRow* resourceConf_npc(std::int64_t id);
const ResFigureRow* resourceConf_monster(std::int64_t id);
const ResFigureRow* resourceConf_monster_group(std::int64_t id);
const ResFigureRow* resourceConf_huoban(std::int64_t id);
const ResFigureRow* resourceConf_fabao(std::int64_t id);
const ResDestinyRow* resourceConf_destiny(std::int64_t id);
const ResBuffRow* resourceConf_buff(std::int64_t id);
const ResNamedRow* resourceConf_gem(std::int64_t id);
const ResNamedRow* resourceConf_equip(std::int64_t id);
const ResNamedRow* resourceConf_buliding(std::int64_t id);
const ResNamedRow* resourceConf_skilltree(std::int64_t id);
const ResNamedRow* resourceConf_tech(std::int64_t id);
const ResNamedRow* resourceConf_fashion(std::int64_t id);
const CharTemplateRow* resourceConf_char(std::int64_t id);
const ResIconRow* resourceConf_pskill(std::int64_t id);
const ResIconRow* resourceConf_mix(std::int64_t id);

// The ids that have a row in a section, ascending (none for the dungeon range).
std::vector<std::int64_t> resourceConf_ids(ResSection s);

// Name and icon name of an id through its range, or none when the range or the row is missing
// (always none for the dungeon range, whose rows are the dungeon table's).
struct ResNameIcon {
  std::string_view name, icon;
};
std::optional<ResNameIcon> resource_name_icon(std::int64_t id);

// The template row, falling back to 100000 for an id without a row.
const CharTemplateRow& char_template_or_default(std::int64_t id);

}  // namespace qm
