// The combatant table, the figures and the monster speech lines.
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm {

// Keeps the combatants in chars_, indexed by side * 10 + slot, so 0_5 is entry 5 and 1_5 entry 15.
// Records are inserted first; QMBatCreateAllChars then gives them figures, whose movieId ties a
// record to the host. Speech lines are loaded from the monster group and shown through the same
// table when their wave and round come.
void Battle::_insert_batchar(const Combatant& c) {
  if (!c.key().valid()) return;
  auto& slot = chars_[static_cast<std::size_t>(c.key().index())];
  if (slot && slot->movieId) {
    // A figure already stands in the slot: the new record takes it over with its buffs, so
    // later numbers and effects still land on what is shown.
    Combatant next = c;
    // Both values must be taken over before the assignment to slot, which overwrites the old
    // record.
    next.movieId = slot->movieId;
    next.buffs = std::move(slot->buffs);
    slot = std::move(next);
    return;
  }
  slot = c;
}

// Empties the table entry only; the host is not told, so a figure is not taken down here.
void Battle::_remove_batchar(CharKey key) {
  if (key.valid()) chars_[static_cast<std::size_t>(key.index())].reset();
}

// The check must precede the index: a default key would give -11. The pointer refers into the
// table and is dead once the slot is removed.
Combatant* Battle::_get_batchar(CharKey key) {
  if (!key.valid()) return nullptr;
  auto& slot = chars_[static_cast<std::size_t>(key.index())];
  return slot ? &*slot : nullptr;
}

const Combatant* Battle::_get_batchar(CharKey key) const {
  if (!key.valid()) return nullptr;
  const auto& slot = chars_[static_cast<std::size_t>(key.index())];
  return slot ? &*slot : nullptr;
}

std::size_t Battle::batchar_count() const {
  std::size_t n = 0;
  for (const auto& c : chars_) n += c ? 1 : 0;
  return n;
}

void Battle::QMBatCreateAllChars() {
  for (auto& c : chars_)
    if (c) QMBatCreateBatChar(*c);
}

// A missing position, scene or animation does not stop the figure from being made; the position
// falls back to BatPos's default.
void Battle::QMBatCreateBatChar(Combatant& c) {
  const BatPos pos = QMBatSceneGetFormationPostion(c.side, c.formation).value_or(BatPos{});
  const int movie = L.host.battle.CQMCharMovieNew(c.name, 1, c.maxhp, c.hp);
  c.movieId = movie;
  if (st.globalBattleSceneObjectId) {
    L.host.CQMAddSpriteToSprite(*st.globalBattleSceneObjectId, movie, std::nullopt, std::nullopt);
  } else {
    warn("figure " + c.key().text() + " made with no battle scene to stand in");
  }
  if (const BasicAnim* a = anim_of(c, "prepare")) {
    play_anim(c, *a, charTypeStand, c.side);
  } else {
    warn("figure " + c.key().text() + " has no prepare animation");
  }
  L.host.battle.CQMCharMovieSetPostion(movie, pos.x, pos.y);
  if (is_leader(c.key())) {
    globalBatLeaderRoleHeadHeight = L.host.battle.CQMCharMovieGetRoleHeadHeight(movie);
  }
}

void Battle::QMBatCharAddMonsterDialogs() {
  if (!st.globalBatToMonsterGroupId) return;
  const MonsterGroupRow* row = tables().group(*st.globalBatToMonsterGroupId);
  if (!row || !row->dialogue2) return;
  for (const auto& e : *row->dialogue2) {
    if (e.size() < 4) continue;
    // A slot that is no number becomes -1, an invalid key, so the line finds no speaker later and
    // is dropped unspoken.
    const std::int64_t slot = e[2].as_int(-1);
    shared_batchar_dialogs.push_back(BattleSpeechLine{
        e[0].as_int(), e[1].as_int(), CharKey{1, static_cast<int>(slot)}, e[3].as_text()});
  }
}

// A line whose turn has come is erased even if its speaker is dead or absent, so it is never made
// up for later.
void Battle::QMBatCharDialogPlaying(std::int64_t wave, std::int64_t round) {
  auto& lines = shared_batchar_dialogs;
  for (auto it = lines.begin(); it != lines.end();) {
    if (it->wave != wave || it->round != round) {
      ++it;
      continue;
    }
    const Combatant* c = _get_batchar(it->charKey);
    if (c && c->movieId && !c->isDead) L.host.battle.CQMShowBubblingText(*c->movieId, it->content);
    it = lines.erase(it);
  }
}

}  // namespace qm
