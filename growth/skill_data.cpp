#include "growth/skill_data.h"

#include <cstdio>

#include "model/partner_data.h"
#include "ui/static_data.h"

namespace qm {

namespace {

// One skill of the content: its levels are generated from these figures.
struct SkillDef {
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

// Skill ids are the keys of their level-1 rows; level k of a skill is keyed id + k - 1, so the
// ids below leave room for each skill's levels.
std::vector<SkillDef> content() {
  std::vector<SkillDef> d;
  // Class 1, 明王: the tree.
  d.push_back({42001,
               "明王印",
               "jn001",
               1,
               1,
               1,
               3,
               30,
               3,
               1,
               2,
               2,
               0,
               "敌方",
               "对单个敌人造成%d%%的物理伤害",
               110,
               3,
               {}});
  d.push_back({42031,
               "金刚体",
               "jn002",
               1,
               1,
               2,
               1,
               10,
               2,
               5,
               3,
               0,
               0,
               "自身",
               "永久提升%d点防御",
               20,
               10,
               {{42001, 1}}});
  d.push_back({42041,
               "伏魔斩",
               "jn003",
               1,
               1,
               2,
               3,
               10,
               0,
               5,
               3,
               3,
               2,
               "敌方",
               "对一排敌人造成%d%%的物理伤害",
               80,
               5,
               {{42001, 2}}});
  d.push_back({42051,
               "狮子吼",
               "jn004",
               1,
               1,
               3,
               2,
               10,
               0,
               10,
               3,
               4,
               3,
               "敌方",
               "对全体敌人造成%d%%的物理伤害，30%%几率眩晕",
               60,
               4,
               {{42041, 1}}});
  d.push_back({42061,
               "不动明王",
               "jn005",
               1,
               1,
               3,
               4,
               10,
               0,
               12,
               3,
               5,
               2,
               "自身",
               "三回合内受到的伤害减少%d%%",
               20,
               2,
               {{42041, 1}}});
  d.push_back({42071,
               "怒目",
               "jn006",
               1,
               1,
               4,
               1,
               10,
               2,
               15,
               3,
               0,
               0,
               "自身",
               "永久提升%d点暴击",
               10,
               5,
               {{42031, 2}}});
  d.push_back({42081,
               "大威天龙",
               "jn007",
               1,
               1,
               5,
               3,
               10,
               0,
               20,
               4,
               6,
               4,
               "敌方",
               "对全体敌人造成%d%%的物理伤害",
               120,
               8,
               {{42051, 2}, {42061, 1}}});
  // Class 2, 剑侠.
  d.push_back({42101,
               "御剑术",
               "jn011",
               2,
               1,
               1,
               3,
               30,
               0,
               1,
               2,
               2,
               0,
               "敌方",
               "对单个敌人造成%d%%的法术伤害",
               110,
               3,
               {}});
  d.push_back({42131,
               "剑心",
               "jn012",
               2,
               1,
               2,
               1,
               10,
               2,
               5,
               3,
               0,
               0,
               "自身",
               "永久提升%d点法攻",
               20,
               10,
               {{42101, 1}}});
  d.push_back({42141,
               "万剑诀",
               "jn013",
               2,
               1,
               2,
               3,
               10,
               0,
               5,
               3,
               3,
               2,
               "敌方",
               "对一排敌人造成%d%%的法术伤害",
               80,
               5,
               {{42101, 2}}});
  d.push_back({42151,
               "剑气纵横",
               "jn014",
               2,
               1,
               3,
               2,
               10,
               0,
               10,
               3,
               4,
               3,
               "敌方",
               "对全体敌人造成%d%%的法术伤害",
               60,
               4,
               {{42141, 1}}});
  d.push_back({42161,
               "清风步",
               "jn015",
               2,
               1,
               3,
               4,
               10,
               0,
               12,
               3,
               5,
               2,
               "自身",
               "三回合内闪避提升%d%%",
               20,
               2,
               {{42141, 1}}});
  d.push_back({42171,
               "剑魄",
               "jn016",
               2,
               1,
               4,
               1,
               10,
               2,
               15,
               3,
               0,
               0,
               "自身",
               "永久提升%d点速度",
               10,
               5,
               {{42131, 2}}});
  d.push_back({42181,
               "天外飞仙",
               "jn017",
               2,
               1,
               5,
               3,
               10,
               0,
               20,
               4,
               6,
               4,
               "敌方",
               "对全体敌人造成%d%%的法术伤害",
               120,
               8,
               {{42151, 2}, {42161, 1}}});
  // Class 3, 天师.
  d.push_back({42201,
               "天雷符",
               "jn021",
               3,
               1,
               1,
               3,
               30,
               0,
               1,
               2,
               2,
               0,
               "敌方",
               "对单个敌人造成%d%%的法术伤害",
               110,
               3,
               {}});
  d.push_back({42231,
               "道心",
               "jn022",
               3,
               1,
               2,
               1,
               10,
               2,
               5,
               3,
               0,
               0,
               "自身",
               "永久提升%d点法防",
               20,
               10,
               {{42201, 1}}});
  d.push_back({42241,
               "回春术",
               "jn023",
               3,
               1,
               2,
               3,
               10,
               0,
               5,
               3,
               3,
               2,
               "我方",
               "为全体队友恢复%d点生命",
               300,
               60,
               {{42201, 2}}});
  d.push_back({42251,
               "五雷轰顶",
               "jn024",
               3,
               1,
               3,
               2,
               10,
               0,
               10,
               3,
               4,
               3,
               "敌方",
               "对全体敌人造成%d%%的法术伤害",
               60,
               4,
               {{42241, 1}}});
  d.push_back({42261,
               "护体金光",
               "jn025",
               3,
               1,
               3,
               4,
               10,
               0,
               12,
               3,
               5,
               2,
               "我方",
               "三回合内全体队友受到的伤害减少%d%%",
               15,
               2,
               {{42241, 1}}});
  d.push_back({42271,
               "聚灵",
               "jn026",
               3,
               1,
               4,
               1,
               10,
               2,
               15,
               3,
               0,
               0,
               "自身",
               "永久提升%d点生命",
               100,
               50,
               {{42231, 2}}});
  d.push_back({42281,
               "九天玄雷",
               "jn027",
               3,
               1,
               5,
               3,
               10,
               0,
               20,
               4,
               6,
               4,
               "敌方",
               "对全体敌人造成%d%%的法术伤害",
               120,
               8,
               {{42251, 2}, {42261, 1}}});
  // The robot players' skills: one level each, in no class's tree (kind 0), so that the skill
  // window never lists them.
  d.push_back({42339,
               "裂地斩",
               "jn339",
               0,
               0,
               0,
               0,
               1,
               0,
               1,
               0,
               3,
               2,
               "敌方",
               "对一列敌人造成%d%%的物理伤害",
               120,
               0,
               {}});
  d.push_back({42344,
               "破军击",
               "jn344",
               0,
               0,
               0,
               0,
               1,
               0,
               1,
               0,
               4,
               3,
               "敌方",
               "对单个敌人造成%d%%的物理伤害",
               160,
               0,
               {}});
  d.push_back({42639,
               "五雷咒",
               "jn639",
               0,
               0,
               0,
               0,
               1,
               0,
               1,
               0,
               4,
               3,
               "敌方",
               "对全体敌人造成%d%%的法术伤害",
               70,
               0,
               {}});
  d.push_back({42658,
               "回春术",
               "jn658",
               0,
               0,
               0,
               0,
               1,
               0,
               1,
               0,
               3,
               2,
               "友方",
               "为全体友方恢复%d点生命",
               300,
               0,
               {}});
  // Talents: nine places per class, five levels each.
  static const char* kTalentNames[3][9] = {
      {"根骨", "力量", "坚韧", "迅捷", "会心", "格挡", "气血", "破甲", "不屈"},
      {"灵慧", "剑意", "护心", "身法", "锋芒", "守拙", "元气", "穿云", "剑胆"},
      {"悟性", "雷法", "玄甲", "疾风", "天眼", "金钟", "灵泉", "破法", "道骨"}};
  static const char* kTalentEffects[9] = {"提升%d点全属性", "提升%d点攻击", "提升%d点防御",
                                          "提升%d点速度",   "提升%d点暴击", "提升%d点格挡",
                                          "提升%d点生命",   "提升%d点穿透", "提升%d点韧性"};
  for (int c = 0; c < 3; ++c) {
    for (int p = 1; p <= 9; ++p) {
      int id = 43000 + c * 100 + (p - 1) * 5;
      int centre = 43000 + c * 100;
      std::vector<std::pair<int, int>> prefix;
      if (p > 1) prefix.push_back({centre, 1});
      // The last place needs three talents, so that a pop-up lays out three conditions.
      if (p == 9) {
        prefix.push_back({centre + 5, 2});
        prefix.push_back({centre + 10, 1});
      }
      // No icon name: talent icons are numbered by class and place (see build()).
      d.push_back({id, kTalentNames[c][p - 1], nullptr, c + 1, 2, p, 0, 5, 2, 50, 1, 0, 0, "天赋",
                   kTalentEffects[p - 1], 10, 10, prefix});
    }
  }
  return d;
}

std::string format_figure(const char* pattern, int figure) {
  char buf[256];
  std::snprintf(buf, sizeof buf, pattern, figure);
  return buf;
}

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
  for (const SkillDef& s : content()) {
    for (int lv = 1; lv <= s.maxlv; ++lv) {
      SkillRow r;
      r.key = s.id + lv - 1;
      r.skill_id = s.id;
      r.skill_maxlv = s.maxlv;
      r.skill_type = s.type;
      r.skill_name = s.name;
      r.skill_lv = lv;
      r.skill_learnlv = s.learn1 + s.learnStep * (lv - 1);
      for (auto [pid, plv] : s.prefix)
        r.skill_prefix.push_back({pid, lv == 1 ? plv : plv + lv - 1});
      r.skill_cd = s.cd;
      r.skill_costenergy = s.energy;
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
  for (int lv = 1; lv <= 20; ++lv) t.gift[lv] = {1000LL * lv, 500LL * lv, 49 + lv};
  t.giftconf = {30, 50, 100, 50};
  return t;
}

}  // namespace

const DataSkill& DataSkill::standard() {
  static const DataSkill t = build();
  return t;
}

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
  const SkillTreeRes* t = DataSkill::standard().tree(skillId);
  if (!t || t->icon.empty()) return "res/icon/djtb084.png";
  return "res/icon/" + t->icon + ".png";
}

std::string partner_skill_name(std::int64_t skillId) {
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
