// Buff changes and their round count, the round end, the end effect and the exit countdown.
#include "battle/battle.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm {

// Keeps the buff lists of the combatants and carries the battle from one round to the next or to
// its end. Buff messages add, refresh or remove records, and the round end counts their remaining
// rounds down. _msg_deque_empty decides when a round is over, clears the per-round state, then
// goes on to the end, the next wave or the next round, with separate paths for live play and
// replay (player type 2). QMBatCreateGradeResult sets exitBattleTick, and QMBatExitCountDown waits
// for that tick before it shows the result or leaves.
void Battle::_batUpdateCharBuff(CharKey deferKey, CharKey casterKey, int buffId, std::int64_t round,
                                int addType, std::int64_t buffCount, std::int64_t surplusRound) {
  Combatant* c = _get_batchar(deferKey);
  if (!c) {
    warn("buff " + std::to_string(buffId) + " for no combatant " + deferKey.text());
    return;
  }
  // Runs only when a record is added or removed, so that the icon bar of a leader or archenemy is
  // rebuilt.
  auto touched = [&] {
    if (is_leader(deferKey)) {
      screen._deleteBuffIconsBar(1);
      ap.bat_bUpdateLeaderBuffsShow = true;
    }
    if (is_archenemy(deferKey)) {
      screen._deleteBuffIconsBar(2);
      ap.bat_bUpdateArchenemyBuffShow = true;
    }
  };
  auto it = std::find_if(c->buffs.begin(), c->buffs.end(),
                         [&](const BuffRecord& b) { return b.buffId == buffId; });
  if (addType == 1) {
    // A buff already held is overwritten in place, which keeps one record per buffId and leaves
    // its running effect movie and icon alone.
    if (it != c->buffs.end()) {
      it->round = round;
      it->casterKey = casterKey;
      it->surplusRound = surplusRound;
      it->buffCount = buffCount;
      return;
    }
    BuffRecord b{buffId, round, casterKey, surplusRound, buffCount, std::nullopt};
    if (c->movieId) b.effectMovieId = QMBatBuffMovieCreate(buffId, c->movieId, c->side);
    c->buffs.push_back(b);
    touched();
    return;
  }
  if (it == c->buffs.end()) {
    warn("removal of buff " + std::to_string(buffId) + " that " + deferKey.text() + " lacks");
    return;
  }
  // The movie id lives in the record, so the sprite has to go before erase destroys it and
  // invalidates the iterator.
  if (it->effectMovieId) L.host.CQMSpriteDelete(*it->effectMovieId);
  c->buffs.erase(it);
  touched();
}

void Battle::_batCalculateCharBuffRound(Combatant& c) {
  if (c.buffUpadteCurRound) return;
  for (auto& b : c.buffs) {
    // A buff that its owner cast on itself this round is not counted yet: cast in round 5 with 3
    // left, it still has 3 after round 5 and 2 after round 6.
    if (b.casterKey == c.key() && b.round == st.bat_client_playing_cur_round) continue;
    b.surplusRound -= 1;
    // The count stops at 1 (2, 1, 1, ...), since running out does not remove a buff here; only a
    // removal through _batUpdateCharBuff does.
    if (b.surplusRound == 0) b.surplusRound = 1;
  }
  c.buffUpadteCurRound = true;
}

void Battle::_batCalculateAllCharBuffRoundInEnd() {
  for (auto& c : chars_) {
    if (!c) continue;
    _batCalculateCharBuffRound(*c);
    // The flag makes a combatant already counted this round be skipped above; clearing it lets the
    // next round count again.
    c->buffUpadteCurRound = false;
  }
}

void Battle::_msg_deque_empty() {
  const bool live = st.globalBattlePlayerType != 2;
  if (!st.globalBatBeReceivedAllProtCurRound && live) return;
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  bool ends = ap.shared_sync_tick != 0 && now >= ap.shared_sync_tick;
  // A round that scheduled no action record (only buff changes) leaves the sync tick at 0; it
  // ends once nothing is left to play: a live one after its round-complete message, a replay
  // one once fed, unless a wave is still fading in or the end has begun.
  if (!ends && ap.shared_sync_tick == 0 && queues_empty()) {
    ends = live || (!st.globalBatNextWaveBeginTick && !st.bat_end_started &&
                    (replay_feed_position <= sharedBatReplayerProtsStore.size() ||
                     ap.globalReceivedBatEndProt));
  }
  if (!ends) return;

  ap.shared_sync_tick = 0;
  ap.bat_leader_curMp_actInRound.clear();
  ap.bat_last_action_id.reset();
  ap.bat_last_defer_charkey.reset();
  ap.bat_per_action_first_jump_dmg_tick.reset();
  st.globalBatBeReceivedAllProtCurRound = false;
  // Compares buffs with the round just played, so it comes before QMBatUpdateRoundInfo is given
  // the next one.
  _batCalculateAllCharBuffRoundInEnd();

  const std::int64_t next = st.bat_client_playing_cur_round + 1;
  if (live) {
    if (ap.globalReceivedBatEndProt) {
      start_end();
      return;
    }
    QMBatUpdateRoundInfo(next);
    if (!ap.bat_leaderDidActionCurRound && !st.globalBatLeaderBeDeaded) {
      screen._batuiOpenActivelyAllSkillButton();
      screen._batuiDeleteUsingSkillIcon();
    }
    ap.bat_leaderDidActionCurRound = false;
    if (!shared_batchar_101prot_array.empty()) {
      // Stores the last round of the old wave, from which the dialog call below numbers rounds
      // within the wave: with 4 stored, the end of round 5 passes 6 - 4 = 2.
      st.bat_last_wave_the_last_round = next - 1;
      QMBatEnterNextWave();
      return;
    }
    screen._visibleWatiCoundDownBar(1);
    send_ready();
    QMBatCharDialogPlaying(st.globalBatMonsterCurWaveCount, next - st.bat_last_wave_the_last_round);
    return;
  }
  if (ap.globalReceivedBatEndProt) {
    if (!st.bat_end_started) {
      st.bat_end_started = true;
      QMBatCreateGradeResult();
    }
    return;
  }
  QMBatUpdateRoundInfo(next);
  ap.bat_leaderDidActionCurRound = false;
  if (!shared_batchar_101prot_array.empty()) {
    st.bat_last_wave_the_last_round = next - 1;
    QMBatEnterNextWave();
  } else {
    QMBatReplayerDoNextRoundAction();
  }
}

void Battle::start_end() {
  if (st.bat_end_started) return;
  st.bat_end_started = true;
  flow(std::string("battle over: ") + (ap.bat_result_info.bWin.value_or(false) ? "won" : "lost"));
  neighbours.QMBattleEndPlayingTaskStory();
}

void Battle::_bat_already_befinished() {
  // While a sync tick is pending the actions are still playing, and the end is left to
  // _msg_deque_empty.
  if (ap.shared_sync_tick == 0) start_end();
}

void Battle::QMBatCreateGradeResult() {
  const bool won = ap.bat_result_info.bWin.value_or(false);
  // A defeat plays the defeat sound of the sound list, the level-up sound only when the
  // list has none.
  const auto& sounds = Ui::shared_audio_always_sound_deque();
  const bool hasLoseSound = sounds.size() >= 3 && sounds[2].find("batlose") != std::string::npos;
  L.ui.QMAudioSoundPlaying(won ? 2 : (hasLoseSound ? 3 : 1));
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  const BasicAnim* a = _batGetBasicAnim(won ? 50111 : 50101);
  if (!a) {
    // Without its effect the battle still goes on to its result.
    warn("the end effect is missing");
    ap.bat_result_info.exitBattleTick = now + 200;
    return;
  }
  const int id = L.host.battle.CQMBattleSkillCreateAndLoadMoive(
      0, a->path, a->frameCount, a->frameSpeed / 1000.0, 0, a->anchorX, a->anchorY, 0, 0, 0, 0,
      std::nullopt);
  L.ui.QMRenderAlignCenterNew(id, 0, 100);
  // Leaves time for the whole effect plus 200 ticks: 10 frames at speed 100 give now + 1200.
  ap.bat_result_info.exitBattleTick =
      now + static_cast<std::int64_t>(a->frameCount) * a->frameSpeed + 200;
}

void Battle::QMBatExitCountDown(std::int64_t tick) {
  auto& r = ap.bat_result_info;
  if (r.exitBattleTick == 0 || r.exitBattleTick >= tick) return;
  // Zero means no exit is pending; clearing it before the handlers run makes the exit happen once.
  r.exitBattleTick = 0;
  if (!r.resultProt) {
    OnBattleExit();
    return;
  }
  // Copied, so the message outlives any change to bat_result_info during the call.
  const Message end = *r.resultProt;
  if (end.i("moduleId") == bat_module::trials) {
    neighbours.QMtrialsSceneBatResult(end);
  } else {
    screen.QMCreateBatFinished(end);
  }
}

}  // namespace qm
