// The magic-weapon table (data_fabao): refining settings, the magic weapons (the ids and names of
// the mounts), spirit grades and the texts of where fragments come from. Static data that no
// operation of the client reads; its messages stand in the catalogue (growth/partner_messages.h).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct FabaoConf {
  int normal_spirit = 0, crit_spirit = 0;
  std::pair<int, int> stuff_num, refine_rmb, advrefine_rmb;
  std::vector<std::pair<int, int>> refine_crit, advrefine_crit;
};

struct FabaoRow {
  int id = 0;
  std::string name;
  int icon = 1;
  int look = 0;
  std::string description;
  bool description_listed = false;  // held as the list {text, 1}
  int unlock_lv = 1;
  int unlock_spiritlv = 0;
  std::optional<std::pair<int, int>> unlock_item;  // none: the empty text
  int str = 0, int_ = 0, agi = 0, sta = 0;
  double move_speed = 0;
  int spirit = 0;
  int att_max_lv = 0;
  int skill1 = 0;
  std::string descriptions;
  std::vector<int> source;
};

struct FabaoSpirit {
  int spirit = 0, charlv = 0, attribute_max_lv = 0, skill_lv = 0;
};

struct DataFabao {
  FabaoConf fbconf;  // row 1
  std::map<int, FabaoRow> fabao;
  std::map<int, FabaoSpirit> spirit;  // grades 1-10
  std::map<int, std::string> source;

  static const DataFabao& standard();
};

}  // namespace qm
