// Lookups on the animation tables and the skill and buff rows; the skill-name effect and the
// buff effect over a figure.
#include <cstdio>

#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Id in the basic animation table of the backdrop drawn behind the skill name.
constexpr int kSkillNameBackdrop = 50231;

// A cell that is not a number counts as off, and so do 0 and negative values.
bool flag_on(const Value& v) {
  return v.is_number() && v.as_real() > 0;
}

// Builds the key under which an action set lists its attacks. Three digits are the minimum width:
// 7 gives attack_007 and 1234 gives attack_1234.
std::string attack_key(int n) {
  char key[24];  // room for any int, so the name is never cut
  std::snprintf(key, sizeof key, "attack_%03d", n);
  return key;
}
}  // namespace

// The result points into a table, or is null if the id is unknown. The battle table is asked
// first, and the shared one just when shared_fallback is on.
const BasicAnim* Battle::_batGetBasicAnim(std::int64_t id) const {
  auto it = tables().basic.find(static_cast<int>(id));
  // The table is keyed by int, so a wide id is cut for the search and then compared in full.
  // 4294967297 would be cut to 1 and find row 1, and the comparison rejects it.
  if (it != tables().basic.end() && it->first == id) return &it->second;
  return tables().shared_fallback ? basicAnimConf(id) : nullptr;
}

// Goes from figure to set id to set. Each of the two steps prefers the battle tables and falls
// back to the shared ones separately, so a set id from one source may be resolved in the other.
const ActionSet* Battle::action_set_of(std::int64_t figureId) const {
  std::optional<int> setId;
  auto f = tables().figures.find(figureId);
  if (f != tables().figures.end()) setId = f->second.animation;
  if (!setId && tables().shared_fallback) setId = Ui::animation_of(figureId);
  if (!setId) return nullptr;
  auto s = tables().sets.find(*setId);
  if (s != tables().sets.end()) return &s->second;
  return tables().shared_fallback ? charAnimConf(*setId) : nullptr;
}

// A figure row without a scale is treated like a missing row, so the shared data can still supply
// one.
std::optional<double> Battle::figure_scale_of(std::int64_t id) const {
  auto f = tables().figures.find(id);
  if (f != tables().figures.end() && f->second.scale) return f->second.scale;
  if (!tables().shared_fallback) return std::nullopt;
  auto info = L.ui.QMResOperateGetTargetInfo(id);
  if (!info) return std::nullopt;
  return info->scale;
}

// Null covers a combatant without an action set, a key the set lacks, a negative entry and an
// unknown animation. Callers read it as "no such pose" and choose a substitute or leave the step
// out.
const BasicAnim* Battle::anim_of(const Combatant& c, const char* key) const {
  if (!c.charAnim) return nullptr;
  auto it = c.charAnim->find(key);
  if (it == c.charAnim->end() || it->second < 0) return nullptr;
  return _batGetBasicAnim(it->second);
}

const SkillResRow* Battle::_batSkillGetResConfSkill(std::int64_t skillId) const {
  auto it = tables().skill_res.find(static_cast<int>(skillId));
  // The same full comparison as in _batGetBasicAnim, so an id too wide for int finds nothing.
  return it == tables().skill_res.end() || it->first != skillId ? nullptr : &it->second;
}

std::optional<int> Battle::_batSkillGetSkillTreeId(std::int64_t skillId) const {
  auto it = tables().skill_data.find(static_cast<int>(skillId));
  if (it == tables().skill_data.end() || it->first != skillId) return std::nullopt;
  return it->second;
}

// Follows skill to tree to icon name; a gap at either link gives no path.
std::optional<std::string> Battle::_batSkillGetIconPathOnSkillId(std::int64_t skillId) const {
  auto tree = _batSkillGetSkillTreeId(skillId);
  if (!tree) return std::nullopt;
  auto it = tables().skill_tree.find(*tree);
  if (it == tables().skill_tree.end()) return std::nullopt;
  return Ui::QMResBuildupIconPath(it->second.baticon, ".png");
}

// Resolves a sound name once and keeps the path. Queued steps hold the returned pointer until they
// play, so entries must not be removed or moved while steps wait. A name that can't be resolved is
// not stored and is tried again next time.
const std::string* Battle::sound_path(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sound_paths_.find(name);
  if (it == sound_paths_.end()) {
    auto path = Ui::QMAudioSoundNameTransformToPath(Value(name));
    if (!path) return nullptr;
    it = sound_paths_.emplace(name, *path).first;
  }
  return &it->second;
}

const SkillAnimRow* Battle::skill_anim_of(int actionId) const {
  auto it = tables().actions.find(actionId);
  // A negative skill_anim means that the action has no effect rows.
  if (it == tables().actions.end() || it->second.skill_anim < 0) return nullptr;
  auto sa = tables().skill_anims.find(it->second.skill_anim);
  return sa == tables().skill_anims.end() ? nullptr : &sa->second;
}

// Fails only when the action itself is unknown. Missing animations or sounds leave -1 or null in
// the result, and QMBatInsertBatActionMovie skips those parts one by one.
std::optional<Battle::ActionInfo> Battle::_batActionConfGetInfo(int actionId,
                                                                const ActionSet* set) {
  auto it = tables().actions.find(actionId);
  if (it == tables().actions.end()) return std::nullopt;
  const BatActionRow& row = it->second;
  ActionInfo info;
  if (row.skill_anim >= 0) {
    auto sa = tables().skill_anims.find(row.skill_anim);
    if (sa != tables().skill_anims.end()) info.skillAnim = &sa->second;
  }
  // Translates an attack number into this figure's own animation id, so one action row serves
  // figures with different sets. If the row says 3 and the set has attack_003 = 1203, the result
  // is 1203; without a set or entry it is -1.
  auto set_value = [set](int n) {
    if (!set || n < 0) return -1;
    auto v = set->find(attack_key(n));
    return v == set->end() ? -1 : v->second;
  };
  info.castId = row.atker_cast == -1 ? -1 : set_value(row.atker_cast);
  // Passed on untranslated, because the movie just tests its sign and takes the figure's "run"
  // animation.
  info.runId = row.atker_run;
  // The attack is looked up just for actions with a run; it is the blow struck at the end of it.
  if (row.atker_run != -1) {
    info.runDes = row.run_despos;
    info.attackId = set_value(row.atker_attack);
  }
  info.dark = flag_on(row.bDark);
  info.blink = flag_on(row.bBlink);
  info.shock = flag_on(row.bShock);
  info.attackSound = sound_path(row.attack_sound);
  info.hitSound = sound_path(row.hited_sound);
  return info;
}

void Battle::_batPlayingSkillNameEffectMovie() {
  if (!st.globalBatLeaderSeverRealUsingSkillId) return;
  const int skill = *st.globalBatLeaderSeverRealUsingSkillId;
  // Cleared before any lookup, so the name is tried once per skill use even if a row or the
  // backdrop turns out to be missing.
  st.globalBatLeaderSeverRealUsingSkillId.reset();
  auto tree = _batSkillGetSkillTreeId(skill);
  if (!tree) return;
  auto row = tables().skill_tree.find(*tree);
  if (row == tables().skill_tree.end()) {
    warn("skill " + std::to_string(skill) + " has no skill tree row");
    return;
  }
  const std::string& name = row->second.name;
  // The plain attack has a tree row like other skills, but its name is not announced.
  if (name == "普攻") return;
  const BasicAnim* a = _batGetBasicAnim(kSkillNameBackdrop);
  if (!a) {
    warn("the skill-name backdrop is missing");
    return;
  }
  const int backdrop = L.host.battle.CQMBattleSkillCreateAndLoadMoive(
      0, a->path, a->frameCount, a->frameSpeed / 1000.0, 0, a->anchorX, a->anchorY, 0, 0, 0, 0,
      std::nullopt);
  L.ui.QMRenderAlignCenterNew(backdrop, 2, 80);
  // The label is made once and its id kept in the battle state; later skills just change its text.
  // The backdrop is created anew each time.
  if (!st.bat_skillNameEffectNameObjId) {
    const int label =
        L.host.CQMQMLabelTFFCreate(name, "Helvetica", 28, 16767535, 0, 0, 1, 0.5, 0.5);
    L.host.CQMAddSpriteToUILayer(label);
    L.ui.QMRenderAlignCenterNew(label, -5, 85);
    st.bat_skillNameEffectNameObjId = label;
  } else {
    L.host.CQMQMLabelTFFSetString(*st.bat_skillNameEffectNameObjId, name);
  }
  const int label = *st.bat_skillNameEffectNameObjId;
  const double width = L.host.CQMSpriteGetSize(label).x;
  // Stretches the backdrop for long names: a label 210 wide scales it by 2, while one of 105 or
  // less leaves it at its own size.
  if (width > 105) L.host.CQMSpriteSetScale(backdrop, width / 105);
  // The three phases of the label are counted in frames of the backdrop so that both keep pace. At
  // a frameSpeed of 100 they last 400, 900 and 300.
  const double fs = a->frameSpeed;
  L.host.battle.CQMBattleSkillWordAction(label, 4 * fs, 9 * fs, 3 * fs);
}

// Hangs a buff's effect on a figure's sprite and returns the effect's id, which the caller needs
// to refer to it later. No id comes back if the buff has no row or no positive movie number, if
// there is no figure, or if the animation can't be found.
std::optional<int> Battle::QMBatBuffMovieCreate(int buffId, std::optional<int> figure, int side) {
  auto row = tables().buff_res.find(buffId);
  if (row == tables().buff_res.end() || !figure) return std::nullopt;
  const Value& movie = row->second.movie;
  if (!movie.is_number() || movie.as_real() <= 0) return std::nullopt;
  // The movie number is a kind, not an animation id; batBuffMovieConf maps it to one.
  const int kind = static_cast<int>(movie.as_int());
  auto anim_id = tables().batBuffMovieConf.find(kind);
  if (anim_id == tables().batBuffMovieConf.end()) return std::nullopt;
  const BasicAnim* a = _batGetBasicAnim(anim_id->second);
  if (!a) {
    warn("buff effect animation " + std::to_string(anim_id->second) + " is missing");
    return std::nullopt;
  }
  const int effect = L.host.battle.CQMEffectMovieCreate();
  L.host.battle.CQMEffectMovieLoadMovieWithPath(effect, a->path, a->frameCount,
                                                a->frameSpeed / 1000.0, a->anchorX, a->anchorY,
                                                L.host.battle.CQMGetClientMovieScale(), a->plist);
  // The animation is drawn for one side, so it is mirrored for side 1.
  if (side == 1) L.host.CQMSpriteFlipX(effect, true);
  L.host.CQMAddSpriteToSprite(*figure, effect, 100, std::nullopt);
  const double head = L.host.battle.CQMCharMovieGetRoleHeadHeight(*figure);
  // Positions are relative to the figure. Kind 2 sits on the body at 0.6 of the head height, the
  // others at the head: for a height of 200 that is 120 against 200.
  L.host.CQMSpriteSetPostion(effect, 0, kind == 2 ? head * 0.6 : head);
  return effect;
}

}  // namespace qm
