// The step player: once a frame it starts the steps whose tick has come, queue by queue, at
// most one per frame of the six kinds that move a figure or launch an effect.
#include "battle/battle.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm {

// A combatant without a movie is passed over silently, and the callers still make their own
// changes to HP, death and MP. Frame speed is kept in milliseconds and handed over in seconds.
void Battle::play_anim(const Combatant& c, const BasicAnim& a, int state, int side) {
  if (!c.movieId) return;
  L.host.battle.CQMCharMovieLoadMovieWithPath(*c.movieId, a.path, a.frameCount,
                                              a.frameSpeed / 1000.0, state, a.anchorX, a.anchorY,
                                              side, c.scale * globalBatCharBasicScale);
}

// Mode 1 is used for flights and takes dx, dy as the destination; the calls with mode 0 pass zeros
// there, as the effect stays where it starts.
void Battle::create_effect(int side, const BasicAnim& a, int mode, double x, double y, double dx,
                           double dy) {
  L.host.battle.CQMBattleSkillCreateAndLoadMoive(side, a.path, a.frameCount, a.frameSpeed / 1000.0,
                                                 mode, a.anchorX, a.anchorY, x, y, dx, dy,
                                                 st.globalBattleSceneObjectId);
}

void Battle::QMBatLoopAction(std::int64_t) {
  // Read once, so that all queues are judged by the same time within a frame.
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  // Looks at the head alone, so a queue must be in tick order; an early step behind a later one
  // would wait for it.
  auto due = [&](BatQueue q) {
    const BatStep* f = queue(q).first();
    return f && f->beginTick <= now;
  };
  // The combatant of a popped step; a step for one that is gone is dropped with a warning.
  auto who = [&](const BatStep& e) -> Combatant* {
    Combatant* c = _get_batchar(e.charKey);
    if (!c) warn("step dropped: no combatant " + e.charKey.text());
    return c;
  };
  auto play_sound = [&](const BatStep& e) {
    if (e.sound) L.host.CQMplayEffect(*e.sound);
  };
  // Entry 0 holds the leader's MP before the action and entry 1 the value after it. A short list
  // gives a warning, which counts from 1, and leaves the bar as it is.
  auto leader_mp = [&](std::size_t n, bool before) {
    if (ap.bat_leader_curMp_actInRound.size() > n) {
      screen._updateBatLeaderMp(ap.bat_leader_curMp_actInRound[n], before);
    } else {
      warn("no MP value " + std::to_string(n + 1) + " for the leader's action");
    }
  };

  // 0. The leader's chosen-skill icon.
  if (ap.bat_deleteLeaderUsingSkillIconTick && *ap.bat_deleteLeaderUsingSkillIconTick <= now) {
    // Cleared so that the next action of the leader's can set it again.
    ap.bat_deleteLeaderUsingSkillIconTick.reset();
    screen._batuiDeleteUsingSkillIcon();
  }
  // 1. Defender ready poses.
  while (due(dq_defer_echo_end)) {
    const BatStep e = *queue(dq_defer_echo_end).pop();
    if (Combatant* c = who(e); c && e.anim) play_anim(*c, *e.anim, charTypePrepare, e.side);
  }
  // 2. Attacker ends.
  while (due(dq_atker_end)) {
    const BatStep e = *queue(dq_atker_end).pop();
    Combatant* c = who(e);
    if (!c) continue;
    if (e.anim) play_anim(*c, *e.anim, charTypePrepare, e.side);
    // Runs even for a step without an animation, since this is what marks the attacker's action as
    // over.
    _batCalculateCharBuffRound(*c);
    // Done for each attacker, whether or not the action darkened the scene, so the dark can't
    // outlast an action whose run, flight or hit didn't lift it.
    L.host.battle.CQMBattleCancelSceneDark();
    if (is_leader(e.charKey)) {
      ap.bat_leaderDidActionCurRound = true;
      leader_mp(1, false);
      screen._batuiOpenActivelyAllSkillButton();
    }
  }
  // 3. Attacker casts.
  if (due(dq_atker_cast)) {
    const BatStep e = *queue(dq_atker_cast).pop();
    if (Combatant* c = who(e)) {
      if (e.anim) play_anim(*c, *e.anim, charTypeAttack, e.side);
      if (e.bDark) L.host.battle.CQMBattleOpenSceneDark();
      if (is_leader(e.charKey)) {
        // Called again from the run step for actions that have no cast; the first call uses up the
        // skill id, so the name shows once.
        _batPlayingSkillNameEffectMovie();
        leader_mp(0, true);
      }
    }
  }
  // 4. Skill cast effects.
  if (due(dq_skill_cast)) {
    const BatStep e = *queue(dq_skill_cast).pop();
    if (e.anim) create_effect(e.side, *e.anim, 0, e.startX, e.startY, 0, 0);
    play_sound(e);
  }
  // 5. Attacker runs.
  if (due(dq_atker_run)) {
    const BatStep e = *queue(dq_atker_run).pop();
    if (Combatant* c = who(e)) {
      if (e.anim) play_anim(*c, *e.anim, charTypeRun, e.side);
      if (c->movieId) {
        L.host.battle.CQMCharMovieRunToDestion(*c->movieId, e.duration / 1000.0, e.desX, e.desY);
      }
      // The dark opened by the cast ends with the next visible part of the action, which may be
      // this run, a flight or a hit effect.
      if (e.bDark) L.host.battle.CQMBattleCancelSceneDark();
      if (is_leader(e.charKey)) _batPlayingSkillNameEffectMovie();
    }
  }
  // 6. Flying effects.
  if (due(dq_skill_fly)) {
    const BatStep e = *queue(dq_skill_fly).pop();
    if (e.anim) create_effect(e.side, *e.anim, 1, e.startX, e.startY, e.desX, e.desY);
    play_sound(e);
    if (e.bBlink) L.host.battle.CQMBattleSceneBlink();
    if (e.bDark) L.host.battle.CQMBattleCancelSceneDark();
  }
  // 7. Attacks after a run.
  if (due(dq_atker_attack)) {
    const BatStep e = *queue(dq_atker_attack).pop();
    if (Combatant* c = who(e)) {
      if (e.anim) play_anim(*c, *e.anim, charTypeAttack, e.side);
      play_sound(e);
      if (is_leader(e.charKey)) leader_mp(0, true);
    }
  }
  // 8. Hit effects.
  while (due(dq_skill_hit)) {
    const BatStep e = *queue(dq_skill_hit).pop();
    if (e.anim) create_effect(e.side, *e.anim, 0, e.startX, e.startY, 0, 0);
    play_sound(e);
    if (e.bBlink) L.host.battle.CQMBattleSceneBlink();
    if (e.bDark) L.host.battle.CQMBattleCancelSceneDark();
  }
  // 9. Defender reactions.
  while (due(dq_defer_echo)) {
    const BatStep e = *queue(dq_defer_echo).pop();
    Combatant* c = who(e);
    if (!c) continue;
    int state = charTypeHited;
    // 0 means death here as well. The combatant is marked dead when the step plays, not when the
    // record arrives, so it counts as living until then.
    if (e.isdead == 0) {
      c->isDead = true;
      state = charTypeDead;
      if (is_leader(e.charKey)) {
        st.globalBatLeaderBeDeaded = true;
        // Attacker ends were handled earlier in the frame, so if one of them has just opened the
        // buttons, this closes them again.
        screen._batuiClosedActivelyAllSkillButton();
      }
    }
    if (e.anim) play_anim(*c, *e.anim, state, e.side);
    if (e.bCFuncCall && c->movieId) {
      L.host.battle.CQMCharMovieLoadDeadMovieOnFadeOut(*c->movieId, e.duration / 1000.0);
    }
    play_sound(e);
    if (e.bShock) L.host.battle.CQMBattleSceneRunShocking();
    // Shows the leader's MP after the action as soon as the blow lands, without waiting for the
    // attacker's end.
    if (e.atkCharKey && is_leader(*e.atkCharKey)) leader_mp(1, false);
  }
  // 10. Numbers and HP.
  while (due(dq_jump_dmg)) {
    const BatStep e = *queue(dq_jump_dmg).pop();
    Combatant* c = who(e);
    if (!c) continue;
    // Type 1 takes HP away and any other type adds it. The result is held between 0 and maxhp: 300
    // HP with 450 damage gives 0, and 900 of 1000 with 200 healed gives 1000.
    const std::int64_t hp = e.actionType == 1 ? c->hp - e.dmg : c->hp + e.dmg;
    c->hp = std::clamp<std::int64_t>(hp, 0, c->maxhp);
    if (c->movieId) {
      // The host gets the full amount for the number but the clamped HP, so an overkill still
      // shows its real size.
      L.host.battle.CQMTempBattle(*c->movieId, e.dmg, e.actionType - 1, e.crit, e.parry, c->hp);
    }
    if (is_leader(e.charKey)) screen._updateBatLeaderHp(c->hp);
    if (is_archenemy(e.charKey)) {
      // Counterpart of the addition in QMBatInsertAction: this damage is now on screen and no
      // longer outstanding.
      if (e.actionType == 1 && st.globalBattleModuleId == bat_module::publicBoss) {
        st.globalBatPublicBossSurplusDmgToShowInRound -= e.dmg;
      }
      screen._updateBatArchenemyHp(c->hp);
    }
  }
  // 11. Run backs.
  if (due(dq_atker_runback)) {
    // One run back a frame; the figure's position is driven by the host over e.duration.
    const BatStep e = *queue(dq_atker_runback).pop();
    if (Combatant* c = who(e)) {
      if (e.anim) play_anim(*c, *e.anim, charTypeRun, e.side);
      if (c->movieId) {
        L.host.battle.CQMCharMovieRunToDestion(*c->movieId, e.duration / 1000.0, e.desX, e.desY);
      }
    }
  }
  // 12. Buff changes, and 13. the bars they touched.
  ap.bat_bUpdateLeaderBuffsShow = false;
  ap.bat_bUpdateArchenemyBuffShow = false;
  while (due(dq_buff_control)) {
    const BatStep e = *queue(dq_buff_control).pop();
    _batUpdateCharBuff(e.charKey, e.casterKey, e.buffId, e.round, e.addType, e.buffCount,
                       e.surplusRound);
  }
  if (ap.bat_bUpdateLeaderBuffsShow) {
    if (const Combatant* c = _get_batchar(st.bat_leader_charkey))
      screen._showLeaderBuffIconsBar(*c);
  }
  if (ap.bat_bUpdateArchenemyBuffShow) {
    // Looked up anew, as the buff steps carry keys and the combatant may be gone by now.
    if (const Combatant* c = _get_batchar(st.bat_archenemy_charkey)) {
      screen._showArchenemyBuffIconsBar(*c);
    }
  }
  // 14. The round end.
  _msg_deque_empty();
}

}  // namespace qm
