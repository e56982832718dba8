// Static tables of the player's character: classes and their growth, the experience of each
// level, the character templates, the stamina settings and the features named by the level-up
// window. Loaded with the logic and never written.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace qm {

namespace data_charconf {

// Base values and per-level growth of a class.
struct JobBaseRow {
  int id;
  int str, dex, int_, vit, arm;
  int Atk, Def, Matk, Mdef, MaxHP, Crit, Parry, Spd;
  int strLvlup, dexLvlup, vitLvlup, intLvlup, armLvlup;
  int AtkLvlup, DefLvlup, MatkLvlup, MdefLvlup, MaxHPLvlup, CritLvlup, ParryLvlup, SpdLvlup;
};

struct BattleEffRow {
  int id;
  std::string_view attr;
  double ratio;
};

const JobBaseRow* job_base(std::int64_t classId);
std::span<const BattleEffRow> dataBattleEffFoumula();

}  // namespace data_charconf

namespace data_charexp {

struct CharExpRow {
  int level;
  std::int64_t exp;  // experience that fills the level
  int vp;
};

std::span<const CharExpRow> charexp();
// The row of a level, or nullptr for a level without one (below 1, above 80).
const CharExpRow* level_row(std::int64_t level);

}  // namespace data_charexp

namespace charConf {

struct CharRow {
  int id;  // character template 100000 to 100005
  int occupation;
  int sex;
  std::string_view description;
  std::string_view icon;
  std::string_view pictrue;
  int animation;
};

std::span<const CharRow> char_rows();

}  // namespace charConf

namespace data_VP {

struct RestoreTime {
  int hour, minute, second, points;
};

struct VPRow {
  int limit;
  int limit2;
  int default_point;
  int natrualgrowth_time;
  int natrualgrowth_point;
  int buy_limit;
  int buy_cost1;
  int buy_cost2;
  int buy_point;
  RestoreTime restore_time[2];
};

// Row 1, the only one.
const VPRow& VP();

}  // namespace data_VP

namespace data_charupgradefunc {

struct Sheet1Row {
  int level;
  std::span<const std::string_view> func;  // feature names, shown as they stand
};

std::span<const Sheet1Row> Sheet1();
// The names of the features that open at level, empty for a level without a row.
std::span<const std::string_view> funcs_at(std::int64_t level);

}  // namespace data_charupgradefunc

// The character template of a class and sex: 100000 + 2 x (class - 1) + sex for class 1 to 3;
// 0 for any other class.
int QMGetHeroHeadId(std::int64_t classId, std::int64_t sexId);

}  // namespace qm
