// The partner table (data_partner): one row per partner with its look, the one source of what a
// partner is called and how it is drawn, the partner skills, the partner texts,
// and the lookups computed from a row alone: the level cubic of the attribute and cost columns,
// unlock prices and levels, default skills, skill names, icons and descriptions, the character
// resource of a class and sex, the growth reward. Static; loaded once and only read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// A column {c1, c2, c3, c4} of the level cubic.
using PartnerColumn = std::array<double, 4>;

// Condition and price codes of the partner table.
inline constexpr int kPartnerCodeLevel = -16;     // required character level
inline constexpr int kPartnerCodePrestige = -7;   // prestige price
inline constexpr int kPartnerCodeDiamond = -100;  // diamond price
inline constexpr int kPartnerCodeMoney = -1;      // spirit-stone cost column
inline constexpr int kPartnerCodeSoul = -2;       // war-soul cost column

// Attack types.
inline constexpr int kPartnerAttackPhysical = 2001;
inline constexpr int kPartnerAttackMagic = 2003;

// How a partner is drawn outside battle: its icon, its portrait ("res/pic/" + pictrue +
// ".pvr.ccz"), its action set and drawing scale.
struct PartnerLook {
  std::string icon, pictrue;
  int animation = 301;
  double scale = 1.0;
};

struct PartnerRow {
  int id = 0;
  std::string partner_name;
  int animation_id = 0;
  std::string partner_look, partner_icon;
  int partner_type = 1;
  std::map<int, std::vector<double>> partner_appearance;
  // None: the empty text, a partner that cannot be bought.
  std::optional<std::map<int, std::vector<double>>> partner_price;
  int partner_maxlv = 999;
  std::map<int, PartnerColumn> partner_cost;
  int partner_attack = kPartnerAttackPhysical;
  PartnerColumn partner_fatt{}, partner_fdef{}, partner_matt{}, partner_mdef{}, partner_life{},
      partner_speed{};
  double partner_criticalp = 0, partner_parryp = 0;
  std::optional<int> partner_default_skill, partner_default_aurerole;  // none: the empty text
  int default_attack = 0;
  // 1 -> the count, then three {skill id, level} pairs.
  int partner_skill_count = 0;
  std::array<std::pair<int, int>, 3> partner_skill{};
  std::pair<int, int> partner_useskillp{};
  std::vector<std::pair<int, int>> partner_aurerole;
  int partner_type_descript_new = 1;
  int partner_unlock_reward_kind = 0;
  double partner_unlock_reward_atrribute = 0;
  std::map<int, std::vector<std::pair<int, double>>> unlock_att;
  std::string unlock_describe;
  int quality = 1;
  int sequence = 0;
  PartnerLook look{};
};

struct PartnerSkillRow {
  std::string skill_name, skill_description;
};

struct DataPartner {
  std::map<int, PartnerRow> partner;
  std::map<int, PartnerSkillRow> skill;  // partner skills from 70000

  static const DataPartner& standard();
  const PartnerRow* row(std::int64_t id) const;
};

// The partner texts by key ("伙伴系统partner"), before localisation; "" for a key without one.
std::string partner_words(int key);

// c1 + (lv-1)c2 + (lv-1)(lv-2)c3 + (lv-1)(lv-2)(lv-3)c4, unrounded.
double partner_level_cubic(const PartnerColumn& c, double lv);

// Base attribute of a row at a level: 0 life, 1 attack (by attack type), 2 physical defence,
// 3 magic defence, 4 speed; 0 for another index or attack type.
double partner_base_att(const PartnerRow& row, double lv, int index);
// The tech that strengthens an attribute of a row, or none.
std::optional<int> partner_att_tech(const PartnerRow& row, int index);
// Upgrade cost: index 1 spirit stones, 2 war soul; 0 for a row without that column.
double partner_upgrade_cost(const PartnerRow& row, double lv, int index);
// 1 prestige price, 2 diamond price, 3 required level; 0 when absent.
std::int64_t partner_unlock_value(const PartnerRow& row, int index);

struct PartnerDefaultSkills {
  std::int64_t active = 0, passive = 0;
};
PartnerDefaultSkills partner_default_skills(const PartnerRow& row);

// Character resource of a class and sex (100000-100005).
std::int64_t partner_char_res_id(std::int64_t classId, std::int64_t sexId);

// "uiPartner_class_%03d.png" of the row's class picture.
std::string partner_type_res(const PartnerRow& row);
// The highest level of unlock_att; 0 for none.
int partner_reward_level(const PartnerRow& row);

}  // namespace qm
