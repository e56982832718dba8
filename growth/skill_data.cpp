/*
 * Builds one shared table of skills from compact class definitions and answers lookups on it. Each
 * definition is spread into one row per level, plus an entry that holds its icon and place in the
 * tree. The table is made on first use and only read afterwards. The free functions fetch single
 * fields and turn a failed lookup into 0 or an empty text, so callers need no null checks. Partner
 * skills from 70000 up are read from the partner data instead.
 */
#include "growth/skill_data.h"

#include <cstdio>

#include "model/partner_data.h"
#include "model/skill_table.h"
#include "ui/static_data.h"

namespace qm {

namespace {

// The pattern has to take exactly one int, and a percent sign meant as text must be doubled in it.
// Anything past 255 bytes is cut off.
std::string format_figure(const char* pattern, int figure) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern, figure);
  return buf;
}

// Rows are stored under their own key, and by_level leads from skill id and level to that key. A
// row missing from by_level could not be found by DataSkill::row.
DataSkill build() {
  DataSkill t;
  SkillRow basic;
  basic.key = basic.skill_id = 42000;
  basic.skill_maxlv = 1;
  basic.skill_type = 0;
  basic.skill_name = "普通攻击";
  basic.skill_cd = 0;
  basic.skill_costenergy = -2;
  basic.skill_description = "对单个敌人造成100%的物理伤害";
  basic.skill_passive_type = -1;
  basic.skill_target = 3;
  basic.target_chinese = "敌方";
  t.skill[basic.key] = basic;
  t.by_level[{42000, 1}] = 42000;
  t.skilltree[42000] = {42000, "普通攻击", "jn000", "jn000", 0, 0, 0, 0};
  for (const ClassSkill& s : class_skills()) {
    for (int lv = 1; lv <= s.maxlv; ++lv) {
      SkillRow r;
      // Levels take consecutive keys: id 43100 at level 3 gets 43102. Ids must therefore lie at
      // least maxlv apart, or a later skill would overwrite rows of an earlier one.
      r.key = s.id + lv - 1;
      r.skill_id = s.id;
      r.skill_maxlv = s.maxlv;
      r.skill_type = s.type;
      r.skill_name = s.name;
      r.skill_lv = lv;
      // With learn1 10 and learnStep 3, level 4 needs character level 19.
      r.skill_learnlv = s.learn1 + s.learnStep * (lv - 1);
      // The level asked of a required skill rises along with this one: 2 at the first level
      // becomes 4 at the third.
      for (auto [pid, plv] : s.prefix)
        r.skill_prefix.push_back({pid, lv == 1 ? plv : plv + lv - 1});
      r.skill_cd = s.cd;
      r.skill_costenergy = s.energy;
      // A base of 120 and a step of 10 put 140 into the text at level 3.
      r.skill_description = format_figure(s.effect, s.base + s.step * (lv - 1));
      r.skill_target = s.kind == 2 ? 8 : 3;
      r.target_chinese = s.target;
      t.skill[r.key] = r;
      t.by_level[{s.id, lv}] = r.key;
    }
    SkillTreeRes res;
    res.id = s.id;
    res.name = s.name;
    if (s.icon) {
      res.icon = s.icon;
    } else {
      // A skill without an icon of its own gets a name made from its id and its a value. The
      // division drops the last two digits, so 43200 with a = 3 gives 200 / 100 * 10 + 3, or
      // "tf023".
      char icon[16];
      std::snprintf(icon, sizeof icon, "tf%03d", (s.id - 43000) / 100 * 10 + s.a);
      res.icon = icon;
    }
    res.baticon = res.icon;
    res.occupation = s.occupation;
    res.kind = s.kind;
    res.a = s.a;
    res.b = s.b;
    t.skilltree[s.id] = res;
  }
  t.skillbar = {{1, {1, 0, 0}}, {2, {10, 1, 0}}, {3, {20, 2, 0}}, {4, {30, 3, 0}}, {5, {40, 5, 1}}};
  // Levels run from 1 to 20; the last one holds 20000, 10000 and 69.
  for (int lv = 1; lv <= 20; ++lv) t.gift[lv] = {1000LL * lv, 500LL * lv, 49 + lv};
  t.giftconf = {30, 50, 100, 50};
  return t;
}

}  // namespace

// The static is built once, on the first call, and lives until the program ends, so pointers to
// its rows stay valid.
const DataSkill& DataSkill::standard() {
  static const DataSkill t = build();
  return t;
}

// A missing level counts as level 1. A level above the skill's maximum gives null, not the highest
// row.
const SkillRow* DataSkill::row(std::int64_t skillId, std::optional<std::int64_t> level) const {
  auto it = by_level.find({static_cast<int>(skillId), static_cast<int>(level.value_or(1))});
  if (it == by_level.end()) return nullptr;
  auto r = skill.find(it->second);
  return r == skill.end() ? nullptr : &r->second;
}

const SkillTreeRes* DataSkill::tree(std::int64_t skillId) const {
  auto it = skilltree.find(static_cast<int>(skillId));
  return it == skilltree.end() ? nullptr : &it->second;
}

namespace {
const SkillRow* row_of(std::int64_t id, std::optional<std::int64_t> lv) {
  return DataSkill::standard().row(id, lv);
}
const GiftRow* gift_of(std::int64_t lv) {
  const auto& g = DataSkill::standard().gift;
  auto it = g.find(static_cast<int>(lv));
  return it == g.end() ? nullptr : &it->second;
}
// A field of the row; for a row not found, 0 or the empty text.
template <class T>
T skill_field(std::int64_t id, std::optional<std::int64_t> lv, T SkillRow::*field) {
  const SkillRow* r = row_of(id, lv);
  return r ? r->*field : T{};
}
template <class T>
T gift_field(std::int64_t lv, T GiftRow::*field) {
  const GiftRow* g = gift_of(lv);
  return g ? g->*field : T{};
}
}  // namespace

// The maximum is the same in each row of a skill, but a level outside its range still gives 0.
int getStaticDataSkillMaxLevel(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_maxlv);
}
std::string getStaticDataSkillDesc(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_description);
}
std::string getStaticDataSkillName(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_name);
}
int getStaticDataSkillCdtime(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_cd);
}
int getStaticDataSkillStudyLevel(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_learnlv);
}
int getStaticDataSkillCostenergy(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_costenergy);
}
std::string getStaticDataSkillTarget(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::target_chinese);
}
int getStaticDataSkillType(std::int64_t id, std::optional<std::int64_t> lv) {
  return skill_field(id, lv, &SkillRow::skill_type);
}
std::vector<SkillPrefix> getStaticDataSkillPreFix(std::int64_t id, std::optional<std::int64_t> lv) {
  std::vector<SkillPrefix> out;
  if (const SkillRow* r = row_of(id, lv)) {
    for (auto [pid, plv] : r->skill_prefix) out.push_back({pid, plv});
  }
  return out;
}
// Outside levels 1 to 20 the cost is 0, which a caller must not take for a free upgrade.
std::int64_t getStaticDataSkillCostMoney(std::int64_t lv) {
  return gift_field(lv, &GiftRow::cost_money);
}
std::int64_t getStaticDataSkillCostExp(std::int64_t lv) {
  return gift_field(lv, &GiftRow::cost_exp);
}
int getStaticDataSkillUpLvLimit(std::int64_t lv) {
  return gift_field(lv, &GiftRow::lv_limit);
}
int getStaticDataFreeClearSkillLevelLimit() {
  return DataSkill::standard().giftconf.free_wash_lv;
}
int getStaticDataSkillClearCostDiamond() {
  return DataSkill::standard().giftconf.wash_cost1;
}
int getStaticDataTalentClearCostDiamond() {
  return DataSkill::standard().giftconf.wash_cost2;
}

std::string getAttributeData_AttributeName(std::int64_t id) {
  const AttributeRow* row = staticData_definition_attribute(id);
  return row ? row->attribute : "";
}

std::string skill_icon_path(std::int64_t skillId) {
  // No tree entry and an entry with an empty icon both end in the default picture, so the path is
  // never empty.
  const SkillTreeRes* t = DataSkill::standard().tree(skillId);
  if (!t || t->icon.empty()) return "res/icon/djtb084.png";
  return "res/icon/" + t->icon + ".png";
}

std::string partner_skill_name(std::int64_t skillId) {
  // The higher bound has to be tested first, since ids from 70000 also pass the second test. A
  // miss in the partner table gives an empty text and does not fall through to the class skills.
  if (skillId >= 70000) {
    const auto& s = DataPartner::standard().skill;
    auto it = s.find(static_cast<int>(skillId));
    return it == s.end() ? std::string() : it->second.skill_name;
  }
  if (skillId >= 42000) return getStaticDataSkillName(skillId);
  return {};
}

std::string partner_skill_desc(std::int64_t skillId) {
  if (skillId >= 70000) {
    const auto& s = DataPartner::standard().skill;
    auto it = s.find(static_cast<int>(skillId));
    return it == s.end() ? std::string() : it->second.skill_description;
  }
  if (skillId >= 42000) return getStaticDataSkillDesc(skillId);
  return {};
}

}  // namespace qm
