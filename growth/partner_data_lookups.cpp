// The partner lookups that need the running logic: tech levels of the city, the character's
// level, class and sex, the VIP table, and the resource and animation tables.
#include <cmath>
#include <cstdio>

#include "growth/partners.h"
#include "growth/skill_data.h"
#include "model/char_data.h"
#include "model/city_data.h"
#include "runtime/logic.h"

namespace qm {

// The partner's own value for this level and index comes first, then the city tech that raises the
// same index is added. An index without a tech keeps the plain value, and an unknown id gives 0.
double Partners::QMPartnerGetPartnerAtt(std::int64_t id, double lv, int index) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  if (!row) return 0;
  double value = partner_base_att(*row, lv, index);
  if (std::optional<int> tech = partner_att_tech(*row, index)) {
    // The bonus is the tech's level times its coefficient: level 4 with a coefficient of 2.5 adds
    // 10. A tech without a coefficient adds nothing.
    value +=
        static_cast<double>(neighbours.tech_level(*tech)) * TechCoefficient_att2(*tech).value_or(0);
  }
  return value;
}

// An unknown id costs 0, so a caller cannot tell it from a free upgrade by the result alone.
double Partners::QMPartnerGetUpgrade(std::int64_t id, double lv, int index) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  return row ? partner_upgrade_cost(*row, lv, index) : 0;
}

std::int64_t Partners::QMPartnerGetUnlock(std::int64_t id, int index) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  return row ? partner_unlock_value(*row, index) : 0;
}

// Finds the lowest unlock level still above the character's. At level 30, with partners at 25, 30,
// 40 and 50, the answer is 40, because the comparison is strict and leaves out what the current
// level already reaches. When no partner is left above, the starting value 10000000 is returned.
std::int64_t Partners::QMPartnerGetNextUnlockLevel() const {
  std::int64_t next = 10000000;
  const std::int64_t lv = L.golbalCharData().lv;
  for (const auto& [id, row] : DataPartner::standard().partner) {
    // Rows with no price take no part in the search, so they never set the next level.
    if (!row.partner_price) continue;
    std::int64_t need = partner_unlock_value(row, 3);
    if (need > lv && need < next) next = need;
  }
  return next;
}

// Covers the partners already reached and the next group to come: at level 30 with 40 as the next
// level, a partner at 40 passes and one at 50 does not.
bool Partners::QMPartnerGetPartnerAvailable(std::int64_t id) const {
  return QMPartnerGetUnlock(id, 3) <= QMPartnerGetNextUnlockLevel();
}

PartnerDefaultSkills Partners::QMPartnerGetDefaultSkillId(std::int64_t id) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  return row ? partner_default_skills(*row) : PartnerDefaultSkills{};
}

// The second argument is the translation context, which the descriptions and the words below
// share. It has to match the one in the translation table.
std::string Partners::QMPartnerGetSkillNameById(std::int64_t skillId) const {
  return L.NSLocalizedString(partner_skill_name(skillId), "伙伴系统partner");
}

std::string Partners::QMPartnerGetSkillDescById(std::int64_t skillId) const {
  return L.NSLocalizedString(partner_skill_desc(skillId), "伙伴系统partner");
}

// Ids below 42000 give an empty path without a log line. From 70000 on only the partner skill
// table is asked; in between, the skill tree resources come first and the skill data is the
// fallback.
std::string Partners::QMPartnerGetSkillIconById(std::int64_t skillId) const {
  if (skillId < 42000) return {};
  std::string icon;
  if (skillId >= 70000) {
    if (const ResIconRow* r = resourceConf_pskill(skillId)) icon = r->icon;
  } else if (const ResNamedRow* r = resourceConf_skilltree(skillId)) {
    icon = r->icon;
  } else if (const SkillTreeRes* t = DataSkill::standard().tree(skillId)) {
    icon = t->icon;
  }
  // A missing row and a row with an empty icon both end here. The message is at most 43 bytes in
  // UTF-8 with a 19-digit id, so it fits the buffer.
  if (icon.empty()) {
    char line[64];
    std::snprintf(line, sizeof line, "找不到skillId=%lld的icon", static_cast<long long>(skillId));
    L.debug(line);
    return {};
  }
  return Ui::QMResBuildupIconPath(icon, ".png");
}

// The name is returned as the table holds it, without the translation that skill names go through.
std::string Partners::QMPartnerGetPartnerName(std::int64_t id) const {
  const ResFigureRow* r = resourceConf_huoban(id);
  return r ? r->name : std::string();
}

std::string Partners::QMPartnerGetPartnerIcon(std::int64_t id) const {
  const ResFigureRow* r = resourceConf_huoban(id);
  return r ? Ui::QMResBuildupIconPath(r->icon, ".png") : std::string();
}

std::string Partners::QMPartnerGetCharAvatar(std::int64_t classId, std::int64_t sexId) const {
  const CharTemplateRow* r = resourceConf_char(partner_char_res_id(classId, sexId));
  return r ? Ui::QMResBuildupIconPath(r->icon2, ".png") : std::string();
}

std::string Partners::QMPartnerGetMyAvatar() const {
  const CharData& c = L.golbalCharData();
  return QMPartnerGetCharAvatar(c.classId, c.sexId);
}

// Resolves an id to its standing animation for the getters below, which turn null into an empty
// string or zeros. Id 0 means the player's own character, looked up by class and sex; other ids
// are partners.
const BasicAnim* Partners::stand_animation(std::int64_t id) const {
  std::optional<int> set;
  if (id == 0) {
    const CharData& c = L.golbalCharData();
    if (const CharTemplateRow* r = resourceConf_char(partner_char_res_id(c.classId, c.sexId))) {
      set = r->animation;
    }
  } else if (const ResFigureRow* r = resourceConf_huoban(id)) {
    set = r->animation;
  }
  // Each step of the chain from figure to action set to animation can be missing, and each gap
  // ends in null.
  if (!set) return nullptr;
  const ActionSet* actions = charAnimConf(*set);
  if (!actions) return nullptr;
  auto it = actions->find("stand");
  // An entry of -1 marks a set that lists the action but has no animation for it.
  if (it == actions->end() || it->second == -1) return nullptr;
  return basicAnimConf(it->second);
}

std::string Partners::QMPartnerGetAnimFormat(std::int64_t id) const {
  const BasicAnim* a = stand_animation(id);
  return a ? a->path : std::string();
}

std::string Partners::QMPartnerGetAnimPlist(std::int64_t id) const {
  const BasicAnim* a = stand_animation(id);
  return a ? a->plist : std::string();
}

int Partners::QMPartnerGetAnimFrameCount(std::int64_t id) const {
  const BasicAnim* a = stand_animation(id);
  return a ? a->frameCount : 0;
}

std::pair<double, double> Partners::QMPartnerGetAnimAnchor(std::int64_t id) const {
  const BasicAnim* a = stand_animation(id);
  return a ? std::pair{a->anchorX, a->anchorY} : std::pair{0.0, 0.0};
}

int Partners::QMPartnerGetAnimFrameSpeed(std::int64_t id) const {
  const BasicAnim* a = stand_animation(id);
  return a ? a->frameSpeed : 0;
}

// An attack kind other than physical or magic gives an empty name, as an unknown id does.
std::string Partners::QMPartnerGetPartnerAtkTypeName(std::int64_t id) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  if (!row) return {};
  if (row->partner_attack == kPartnerAttackPhysical) return word(11);
  if (row->partner_attack == kPartnerAttackMagic) return word(12);
  return {};
}

std::string Partners::QMPartnerGetPartnerTypeResById(std::int64_t id) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  return row ? partner_type_res(*row) : std::string();
}

int Partners::QMPartnerGetRewardLevel(std::int64_t id) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  return row ? partner_reward_level(*row) : 0;
}

// Puts the amount into the translated sentence, then appends the word for the reward's kind.
std::string Partners::QMPartnerGetRewardString(std::int64_t id) const {
  const PartnerRow* row = DataPartner::standard().row(id);
  if (!row) return {};
  std::string text = word(100);
  const auto at = text.find("%d");
  const std::string amount =
      std::to_string(static_cast<long long>(row->partner_unlock_reward_atrribute));
  // Only the first placeholder is replaced, by plain text search, so other percent signs in a
  // translation stay untouched. A translation without the placeholder simply shows no amount.
  if (at != std::string::npos) text.replace(at, 2, amount);
  return text + word(row->partner_unlock_reward_kind);
}

int Partners::QMPartnerGetFreeCoolVipLevel() const {
  // With no level in the VIP table the result is 1024 rather than 0, so a missing entry is not
  // taken for VIP level 0.
  return neighbours.clear1_viplv().value_or(1024);
}

std::string Partners::word(int key) const {
  std::string w = partner_words(key);
  // An unknown key stays empty and is not sent to the translation.
  return w.empty() ? w : L.NSLocalizedString(w, "伙伴系统partner");
}

}  // namespace qm
