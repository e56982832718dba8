/*
 * Defines the partners, their skill texts and the formulas that read them. Each other row starts
 * as a copy of row_41000 and overwrites what differs, so a change there reaches every partner that
 * does not override the field. build() gathers the rows by id, and standard() builds them once.
 * The free functions keep no changing state: they work on the row passed in, and stats and upgrade
 * costs run through the same level cubic.
 */
#include "model/partner_data.h"

#include <cstdio>

namespace qm {

namespace {

// The two rows every partner table starts with.
PartnerRow row_41000() {
  PartnerRow r;
  r.id = 41000;
  r.partner_name = "小青";
  r.animation_id = 9999;
  r.partner_appearance = {{kPartnerCodeLevel, {1}}};
  // Each list holds the coefficients for partner_level_cubic. Money at level 3 comes to 20 + 2 x 4
  // + 2 x 2 = 32.
  r.partner_cost = {{kPartnerCodeMoney, {20, 4, 2, 1}}, {kPartnerCodeSoul, {100, 80, 5, 1}}};
  r.partner_attack = kPartnerAttackPhysical;
  r.partner_fatt = {90, 22.5, 0, 0};
  r.partner_fdef = {20, 20, 0, 0};
  r.partner_matt = {0, 0, 0, 0};
  r.partner_mdef = {16, 16, 0, 0};
  r.partner_life = {300, 70, 0, 0};
  r.partner_speed = {8, 4.8, 0, 0};
  r.partner_criticalp = 0.07;
  r.partner_parryp = 0;
  r.partner_default_skill = 44038;
  r.default_attack = 44034;
  r.partner_skill_count = 2;
  r.partner_skill = {{{44038, 1}, {44034, 1}, {44038, 1}}};
  r.partner_useskillp = {44003, 10000};
  r.partner_aurerole = {{44015, 5000}, {44025, 5000}};
  r.partner_type_descript_new = 2;
  r.partner_unlock_reward_kind = 2005;
  r.partner_unlock_reward_atrribute = 200;
  r.unlock_att = {{20, {{2005, 200}}}};
  r.unlock_describe = "伙伴达到20级奖励";
  r.quality = 3;
  r.sequence = 1;
  r.look = {"hb001", "hbM001", 301, 0.9};
  return r;
}

PartnerRow row_41001() {
  PartnerRow r = row_41000();
  r.id = 41001;
  r.partner_name = "白素";
  r.partner_appearance = {{kPartnerCodeLevel, {1000}}};
  r.partner_criticalp = 0.02;
  r.partner_parryp = 0.05;
  // Drops the skill copied from the first row, so that partner_default_skills reports 0 for it.
  r.partner_default_skill.reset();
  r.partner_default_aurerole = 70060;
  r.default_attack = 44033;
  r.partner_skill = {{{44033, 1}, {44033, 1}, {44033, 1}}};
  r.partner_useskillp = {44000, 10000};
  r.partner_type_descript_new = 1;
  r.sequence = 2;
  r.look = {"hb002", "hbM002", 301, 0.9};
  return r;
}

// Partners offered for prestige or diamonds from a character level on.
PartnerRow offered(int id, const char* name, int level, double prestige, double diamond, int attack,
                   int sequence, PartnerLook look) {
  PartnerRow r = row_41000();
  r.id = id;
  r.partner_name = name;
  r.partner_appearance = {{kPartnerCodeLevel, {static_cast<double>(level)}}};
  r.partner_price = std::map<int, std::vector<double>>{{kPartnerCodePrestige, {prestige}},
                                                       {kPartnerCodeDiamond, {diamond}}};
  r.partner_attack = attack;
  // A physical partner keeps the copied attack columns; a magic one swaps them, so only the column
  // matching its attack kind grows.
  if (attack == kPartnerAttackMagic) {
    r.partner_matt = {100, 25, 0.5, 0};
    r.partner_fatt = {0, 0, 0, 0};
  }
  r.partner_life = {280 + 10.0 * sequence, 65, 0.5, 0};
  r.partner_default_skill = 42031;
  // Sequence 3 gives 70030, a key of the skill texts in build(), so a new sequence number needs a
  // text there too.
  r.partner_default_aurerole = 70000 + 10 * sequence;
  r.partner_type_descript_new = attack == kPartnerAttackMagic ? 3 : 2;
  r.partner_unlock_reward_kind = attack == kPartnerAttackMagic ? 2003 : 2001;
  r.partner_unlock_reward_atrribute = 50.0 * sequence;
  // Must follow the two assignments above, which it reads. Sequence 3 gets 20 at level 10 and 150
  // at level 30; the description below names that last level in plain text and has to change with
  // it.
  r.unlock_att = {{10, {{r.partner_unlock_reward_kind, 20}}},
                  {30, {{r.partner_unlock_reward_kind, r.partner_unlock_reward_atrribute}}}};
  r.unlock_describe = "伙伴达到30级奖励";
  // Whole-number division: sequences 3, 4 and 5 all come out at quality 4.
  r.quality = 3 + sequence / 3;
  r.sequence = sequence;
  r.look = std::move(look);
  return r;
}

DataPartner build() {
  DataPartner d;
  for (PartnerRow r :
       {row_41000(), row_41001(),
        offered(41002, "赤炎", 10, 500, 50, kPartnerAttackMagic, 3, {"hb003", "hbM003", 301, 1.0}),
        offered(41003, "阿福", 30, 2000, 200, kPartnerAttackPhysical, 4,
                {"hb004", "hbM004", 301, 0.9}),
        offered(41999, "紫霞", 60, 8000, 800, kPartnerAttackMagic, 5,
                {"hb999", "hbM999", 301, 0.9})}) {
    // Keyed by the row's own id, so a repeated id would replace the earlier partner.
    d.partner[r.id] = r;
  }
  d.skill = {
      {70000, {"灵蛇护体", "战斗开始时全体友方物防提高10%"}},
      {70030, {"赤炎灼心", "攻击时有20%几率使目标灼烧两回合"}},
      {70040, {"福泽绵长", "每回合恢复自身5%生命"}},
      {70050, {"紫霞仙光", "全体友方法攻提高8%"}},
      {70060, {"白素清心", "全体友方生命上限提高5%"}},
  };
  return d;
}

}  // namespace

const DataPartner& DataPartner::standard() {
  static const DataPartner d = build();
  return d;
}

const PartnerRow* DataPartner::row(std::int64_t id) const {
  auto it = partner.find(static_cast<int>(id));
  return it == partner.end() ? nullptr : &it->second;
}

// Returns a copy, empty for an unknown key. The text of key 100 still holds a %d for the caller to
// fill in.
std::string partner_words(int key) {
  static const std::map<int, std::string> words = {
      {1, "声望"},         {2, "要求声望"},       {3, "消耗灵钻"},
      {4, "升级成功！"},   {5, "妖仙阁升级成功"}, {6, "阵型设置成功！"},
      {7, "阵型设置失败"}, {8, "功能未开放"},     {9, "是否花费10灵钻消除冷却时间？"},
      {10, "无需消除"},    {11, "物理攻击"},      {12, "法术攻击"},
      {100, "主角增加%d"}, {2001, "物攻"},        {2002, "物防"},
      {2003, "法攻"},      {2004, "法防"},        {2005, "生命"},
      {2006, "爆击值"},    {2007, "格挡值"},      {2008, "爆击率"},
      {2009, "格挡率"},    {2010, "速度"},
  };
  auto it = words.find(key);
  return it == words.end() ? std::string() : it->second;
}

// Each further coefficient joins one level later: level 1 gives c[0], level 2 adds c[1], c[2]
// counts from level 3 and c[3] from level 4. Levels are meant to start at 1; at level 0 the
// factors turn negative and the result is c[0] - c[1] + 2c[2] - 6c[3].
double partner_level_cubic(const PartnerColumn& c, double lv) {
  const double a = lv - 1, b = lv - 2, d = lv - 3;
  return c[0] + a * c[1] + a * b * c[2] + a * b * d * c[3];
}

double partner_base_att(const PartnerRow& row, double lv, int index) {
  switch (index) {
    case 0:
      return partner_level_cubic(row.partner_life, lv);
    case 1:
      // Attack is one index for both kinds, so the row's attack kind picks the column, and another
      // kind gives 0.
      if (row.partner_attack == kPartnerAttackPhysical) {
        return partner_level_cubic(row.partner_fatt, lv);
      }
      if (row.partner_attack == kPartnerAttackMagic) {
        return partner_level_cubic(row.partner_matt, lv);
      }
      return 0;
    case 2:
      return partner_level_cubic(row.partner_fdef, lv);
    case 3:
      return partner_level_cubic(row.partner_mdef, lv);
    case 4:
      return partner_level_cubic(row.partner_speed, lv);
    default:
      return 0;
  }
}

// Takes the same indexes as partner_base_att, and answers nothing where that function has no
// column to read. The ids do not follow index order, so they cannot be computed from it.
std::optional<int> partner_att_tech(const PartnerRow& row, int index) {
  switch (index) {
    case 0:
      return 46005;
    case 1:
      if (row.partner_attack == kPartnerAttackPhysical) return 46001;
      if (row.partner_attack == kPartnerAttackMagic) return 46003;
      return std::nullopt;
    case 2:
      return 46002;
    case 3:
      return 46004;
    case 4:
      return 46006;
    default:
      return std::nullopt;
  }
}

double partner_upgrade_cost(const PartnerRow& row, double lv, int index) {
  // Cost keys are the negated index. A cost the row lacks comes back as 0, which a caller cannot
  // tell from a free upgrade.
  auto it = row.partner_cost.find(-index);
  if (it == row.partner_cost.end()) return 0;
  return partner_level_cubic(it->second, lv);
}

// Index 1 is the prestige price, 2 the diamond price and 3 the level of appearance: partner 41002
// gives 500, 50 and 10. A missing entry gives 0, and a fraction is cut off.
std::int64_t partner_unlock_value(const PartnerRow& row, int index) {
  const std::map<int, std::vector<double>>* entries = nullptr;
  int code = 0;
  if (index == 1 || index == 2) {
    if (!row.partner_price) return 0;
    entries = &*row.partner_price;
    code = index == 1 ? kPartnerCodePrestige : kPartnerCodeDiamond;
  } else if (index == 3) {
    entries = &row.partner_appearance;
    code = kPartnerCodeLevel;
  } else {
    return 0;
  }
  auto it = entries->find(code);
  if (it == entries->end() || it->second.empty()) return 0;
  return static_cast<std::int64_t>(it->second.front());
}

PartnerDefaultSkills partner_default_skills(const PartnerRow& row) {
  return {row.partner_default_skill.value_or(0), row.partner_default_aurerole.value_or(0)};
}

std::int64_t partner_char_res_id(std::int64_t classId, std::int64_t sexId) {
  if (classId < 1 || classId > 3) return 100000;
  // Two ids for each class: class 2 gives 100002 for sex 0 and 100003 for any other value. A class
  // outside 1 to 3 falls back to 100000 whatever the sex.
  return 100000 + 2 * (classId - 1) + (sexId == 0 ? 0 : 1);
}

std::string partner_type_res(const PartnerRow& row) {
  char buf[40];
  // Type 2 gives "uiPartner_class_002.png". The buffer has room for the longest int, at 32 bytes
  // with the terminator.
  std::snprintf(buf, sizeof buf, "uiPartner_class_%03d.png", row.partner_type_descript_new);
  return buf;
}

int partner_reward_level(const PartnerRow& row) {
  // The last key is the highest reward level: 20 for partner 41000, 30 for those made by
  // offered().
  return row.unlock_att.empty() ? 0 : row.unlock_att.rbegin()->first;
}

}  // namespace qm
