// The skill table: every skill of the game, one row per skill and level, the rules of the
// five bar slots, the prices of the talent levels and of the resets; the skill tree's display
// rows (name, icon, class, place); and the accessors the skill window asks them through.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// One row of data_skill.skill: one skill at one level. skill_prefix maps a skill id to the
// level it must have (the first number of its list); empty for none.
struct SkillRow {
  int key = 0;  // the skill level id
  int skill_id = 0;
  int skill_icon = 0;
  int bat_anim_id = 1;
  int skill_postion = 0;
  int skill_maxlv = 1;
  int skill_type = 0;  // 2 passive
  std::string skill_name;
  int skill_lv = 1;
  int skill_learnlv = 1;
  std::vector<std::pair<int, int>> skill_prefix;  // {skill id, level needed}, in the row's order
  int skill_piority = 0;
  int skill_cost = 0;
  int skill_cd = 0;
  int skill_costenergy = 0;
  std::string skill_description;
  int skill_passive_type = 0;
  int skill_use_limit = 0;
  int skill_atttype = 2001;
  int skill_target = 3;
  std::string target_chinese;
};

struct SkillBarRow {
  int char_lv = 0;
  int vip_lv = 0;
  int opentype = 0;  // 0: level OR VIP level; other: both
};

struct GiftRow {
  std::int64_t cost_money = 0;
  std::int64_t cost_exp = 0;
  int lv_limit = 0;
};

struct GiftConfRow {
  int free_wash_lv = 0;
  int wash_cost1 = 0;
  int wash_cost2 = 0;
  int gift_openlv = 0;
};

// A skill-tree display row (resourceConf.skilltree): position kind 1 is a tree cell at row a,
// column b; kind 2 is talent place a.
struct SkillTreeRes {
  int id = 0;
  std::string name, icon, baticon;
  int occupation = 0;  // class 1-3, 0 none
  int kind = 0, a = 0, b = 0;
};

struct DataSkill {
  std::map<int, SkillRow> skill;        // by skill level id
  std::map<int, SkillBarRow> skillbar;  // slots 1-5
  std::map<int, GiftRow> gift;          // by talent level
  GiftConfRow giftconf;                 // row 1
  std::map<int, SkillTreeRes> skilltree;
  // (skill id, level) -> skill level id, so that a lookup never scans.
  std::map<std::pair<int, int>, int> by_level;

  static const DataSkill& standard();
  const SkillRow* row(std::int64_t skillId, std::optional<std::int64_t> level = {}) const;
  const SkillTreeRes* tree(std::int64_t skillId) const;
};

// The accessors of the skill window. A (skill id, level) pair without a row gives 0 or "".
int getStaticDataSkillMaxLevel(std::int64_t id, std::optional<std::int64_t> lv = {});
std::string getStaticDataSkillDesc(std::int64_t id, std::optional<std::int64_t> lv = {});
std::string getStaticDataSkillName(std::int64_t id, std::optional<std::int64_t> lv = {});
int getStaticDataSkillCdtime(std::int64_t id, std::optional<std::int64_t> lv = {});
int getStaticDataSkillStudyLevel(std::int64_t id, std::optional<std::int64_t> lv = {});
int getStaticDataSkillCostenergy(std::int64_t id, std::optional<std::int64_t> lv = {});
std::string getStaticDataSkillTarget(std::int64_t id, std::optional<std::int64_t> lv = {});
int getStaticDataSkillType(std::int64_t id, std::optional<std::int64_t> lv = {});
struct SkillPrefix {
  int id = 0;
  int level = 0;
};
std::vector<SkillPrefix> getStaticDataSkillPreFix(std::int64_t id,
                                                  std::optional<std::int64_t> lv = {});
std::int64_t getStaticDataSkillCostMoney(std::int64_t talentLevel);
std::int64_t getStaticDataSkillCostExp(std::int64_t talentLevel);
int getStaticDataSkillUpLvLimit(std::int64_t talentLevel);
int getStaticDataFreeClearSkillLevelLimit();
int getStaticDataSkillClearCostDiamond();
int getStaticDataTalentClearCostDiamond();

std::string getAttributeData_AttributeName(std::int64_t attributeId);

// "res/icon/<icon>.png" of a skill's display row; the shared default icon without one.
std::string skill_icon_path(std::int64_t skillId);

// Names and descriptions of skills: from 70000 the partner skills, 42000-69999 the skill table,
// "" below.
std::string partner_skill_name(std::int64_t skillId);
std::string partner_skill_desc(std::int64_t skillId);

}  // namespace qm
