// The action player: each action record, as it arrives, becomes timed steps in the twelve
// queues, placed against the sync tick left by the record before.
#include <cmath>

#include "battle/battle.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Length of the whole animation in ticks. The count is widened to 64 bits before the product, so a
// long animation can't overflow int. 12 frames at a frameSpeed of 80 give 960.
std::int64_t play_time(const BasicAnim& a) {
  return static_cast<std::int64_t>(a.frameCount) * a.frameSpeed;
}
// Offset from an animation's start to its key frame, the moment the next thing is hung on: a
// launch, a blow or the victim's reaction. Key frame 5 at a frameSpeed of 80 gives 400.
std::int64_t key_time(const BasicAnim& a) {
  return static_cast<std::int64_t>(a.frameKey) * a.frameSpeed;
}
}  // namespace

// Replaces the whole player state at once: waiting steps are dropped without being played, and the
// sync tick, the last action id and the stored damage and buff ticks go with them, so the next
// record counts as a new action.
void Battle::QMBatAtionPlayerInit() {
  ap = ActionPlayerState{};
}

// Looks at the queues alone; a pending bat_deleteLeaderUsingSkillIconTick does not make the result
// false.
bool Battle::queues_empty() const {
  for (const auto& q : ap.queues)
    if (!q.empty()) return false;
  return true;
}

// Turns one record into steps. A record whose actid differs from the last one gets a full movie
// through QMBatInsertBatActionMovie; one with the same actid is a further hit of that action and
// is placed from the ticks or queue ends the earlier records left. Nothing plays here:
// QMBatLoopAction does that when the ticks come due.
void Battle::QMBatInsertAction(int atkSide, int atkForm, int defSide, int defForm,
                               std::int64_t actid, std::int64_t skillId, int actionType,
                               std::int64_t dmg, int crit, int parry, std::int64_t /*atkMp*/,
                               std::int64_t defMp, int isdead) {
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  // A new action starts when the one before has finished, or now if that is already past. With a
  // sync tick of 5000, a record arriving at 4200 starts at 5000 and one arriving at 5600 starts at
  // 5600.
  const std::int64_t T = ap.shared_sync_tick > now ? ap.shared_sync_tick : now;
  const CharKey atkKey{atkSide, atkForm}, defKey{defSide, defForm};
  const Combatant* attacker = _get_batchar(atkKey);
  const Combatant* defender = _get_batchar(defKey);
  if (!defender) {
    warn("action skipped: no combatant " + defKey.text());
    return;
  }
  // Counts boss damage that is queued but not yet shown; QMBatLoopAction takes the same dmg off
  // again when it plays the number.
  if (defKey == st.bat_archenemy_charkey.value_or(CharKey{}) && actionType == 1 &&
      st.globalBattleModuleId == bat_module::publicBoss) {
    st.globalBatPublicBossSurplusDmgToShowInRound += dmg;
  }
  // A type 2 record with no amount has no number to show; it serves to give the buff changes that
  // follow a tick.
  const bool pureRelease = actionType == 2 && dmg == 0;
  const bool helpful = pureRelease && defSide == atkSide;

  // Without a skill there is no movie, just the number and, on a death, the victim's death step.
  // This branch returns before the last-action fields are written, so the skill action before it
  // stays the reference for later records.
  if (skillId <= 0) {
    if (actid != ap.bat_last_action_id) {
      QMBatInsertSameCharJumpDmgAction(T, *defender, isdead, actionType, dmg, crit, parry, defMp,
                                       nullptr, nullptr, false);
    } else {
      // A skill-less record of the same action comes one interval after the last skill number, or
      // at T if no such tick is stored.
      const std::int64_t at = ap.bat_action_withskill_jump_dmg_tick
                                  ? *ap.bat_action_withskill_jump_dmg_tick +
                                        bat_continue_action_nonskill_jumpdmg_time_interval
                                  : T;
      QMBatInsertSameCharJumpDmgAction(at, *defender, isdead, actionType, dmg, crit, parry, defMp,
                                       nullptr, nullptr, false);
    }
    return;
  }
  // Checked this late because the skill-less branch above works without an attacker, while the
  // movie and the follow-up hits read its key.
  if (!attacker) {
    warn("action skipped: no attacker " + atkKey.text());
    return;
  }

  // Set when a follow-up could not be placed, so that the action id and defender of the record
  // before stay in force.
  bool keepLast = false;
  const SkillResRow* row = _batSkillGetResConfSkill(skillId);
  std::optional<ActionInfo> info;
  if (row && row->bat_anim_id) info = _batActionConfGetInfo(*row->bat_anim_id, attacker->charAnim);
  if (!info) {
    warn("skill " + std::to_string(skillId) + " has no battle action");
  } else if (actid != ap.bat_last_action_id) {
    // First record of an action: the full movie. All three ticks are stored, since later records
    // of the same action and the buff records are placed by them. The first damage tick stays
    // fixed until the next new action, while the other two move on with each follow-up that is
    // queued.
    auto [dmgTick, buffTick] = QMBatInsertBatActionMovie(
        T, *attacker, *defender, info->skillAnim, info->castId, info->runId, info->runDes,
        info->attackId, isdead, actionType, dmg, crit, parry, false, defMp, info->attackSound,
        info->hitSound, pureRelease, helpful, info->dark, info->blink, info->shock);
    ap.bat_per_action_first_jump_dmg_tick = dmgTick;
    ap.bat_action_withskill_jump_dmg_tick = dmgTick;
    ap.bat_action_buff_play_tick = buffTick;
  } else {
    const SkillAnimRow* sa = info->skillAnim;
    // Places a follow-up relative to the last step of a queue, or at T when that queue holds
    // nothing.
    auto back_tick = [&](BatQueue q, std::int64_t plus) {
      const BatStep* b = queue(q).last();
      return b ? b->beginTick + plus : T;
    };
    // Plays a movie without the attacker's part: the cast, run and attack ids are -1, so neither
    // the figure nor the skill's cast effect plays, and flight, hit and reaction run from s0.
    // bAfter is true, which keeps a second attacker end out of the queue.
    auto follow = [&](std::int64_t s0, const SkillAnimRow* anim, bool shock) {
      auto [dmgTick, buffTick] =
          QMBatInsertBatActionMovie(s0, *attacker, *defender, anim, -1, -1, PosTriple{}, -1, isdead,
                                    actionType, dmg, crit, parry, true, defMp, info->attackSound,
                                    info->hitSound, pureRelease, helpful, false, false, shock);
      ap.bat_action_withskill_jump_dmg_tick = dmgTick;
      ap.bat_action_buff_play_tick = buffTick;
    };
    // Adds a number, and a death if there is one, with no new effect. Both ticks move to s0, so
    // buffs that follow appear with this hit.
    auto more_hits = [&](std::int64_t s0) {
      QMBatInsertSameCharJumpDmgAction(s0, *defender, isdead, actionType, dmg, crit, parry, defMp,
                                       attacker, info->hitSound, info->shock);
      ap.bat_action_withskill_jump_dmg_tick = s0;
      ap.bat_action_buff_play_tick = s0;
    };
    // row can't be null here, because info is filled only through it. anim_time chooses how
    // further hits of one action are spread: 1 adds numbers, 2 repeats the effect after a gap, 4
    // repeats it at the same tick, 3 depends on whether the defender changed.
    switch (row->anim_time) {
      case 1:
        more_hits(back_tick(dq_jump_dmg, bat_continue_action_jumpdmg_time_interval));
        break;
      case 2:
      case 4: {
        if (!sa) break;
        const std::int64_t gap = row->anim_time == 2 ? bat_continue_action_skill_time_interval : 0;
        std::int64_t s0;
        // The start must come from the queue of the movie's first effect. With a flight, s0 is the
        // launch and the hit effect is placed at its end; with a hit effect alone, s0 is the hit
        // itself. For anim_time 4 with the last flight at 2000, the new one also gets 2000, though
        // the step player launches one flight a frame.
        if (sa->fly_id >= 0) {
          s0 = back_tick(dq_skill_fly, gap);
        } else if (sa->hit_id >= 0) {
          s0 = back_tick(dq_skill_hit, gap);
        } else {
          keepLast = true;
          break;
        }
        // The repeats of anim_time 4 share a tick, so they don't shake the scene again.
        follow(s0, sa, row->anim_time == 2 && info->shock);
        break;
      }
      case 3:
        // The same defender again means one more number after the last. Another defender reacts at
        // the action's first damage tick without an effect of its own, so several victims are
        // struck together.
        if (ap.bat_last_defer_charkey == defKey) {
          // Read before adjust_last_by_tick works on the same queue; afterwards the last step may
          // not carry this tick any more.
          const std::int64_t s0 = back_tick(dq_jump_dmg, bat_continue_action_jumpdmg_time_interval);
          queue(dq_jump_dmg).adjust_last_by_tick();
          more_hits(s0);
        } else {
          follow(ap.bat_per_action_first_jump_dmg_tick.value_or(T), nullptr, false);
        }
        break;
      default:
        break;
    }
  }
  if (!keepLast) {
    ap.bat_last_defer_charkey = defKey;
    ap.bat_last_action_id = actid;
  }
}

// Lays one action out on separate clocks, all starting at startTick: A for the attacker, S for
// effects, F for the launch, H for the hit effect, D for the defender and J for the number. Each
// block reads the clocks the blocks before it moved, so their order matters. Returns the tick of
// the number and the tick for buff changes.
std::pair<std::int64_t, std::int64_t> Battle::QMBatInsertBatActionMovie(
    std::int64_t startTick, const Combatant& attacker, const Combatant& defender,
    const SkillAnimRow* skillAnim, int castId, int runId, const PosTriple& runDes, int attackId,
    int isdead, int actionType, std::int64_t dmg, int crit, int parry, bool bAfter,
    std::int64_t defMp, const std::string* attackSound, const std::string* hitSound,
    bool pureRelease, bool helpful, bool bDark, bool bBlink, bool bShock) {
  std::int64_t A = startTick, S = startTick, D = startTick, F = startTick, H = startTick,
               J = startTick;
  const CharKey atkKey = attacker.key(), defKey = defender.key();
  auto pos = [&](const PosTriple& p) {
    return _batGetScenePosOnBatTable(p.ref, atkKey, defKey, p.dx, p.dy);
  };
  auto step = [](std::int64_t tick, const BasicAnim* a, int side, CharKey key) {
    BatStep e;
    e.beginTick = tick;
    e.anim = a;
    e.side = side;
    e.charKey = key;
    return e;
  };
  // Set while no removal is pending, so a further movie of the leader's doesn't postpone the
  // icon's removal; QMBatLoopAction clears the tick when it acts on it.
  if (is_leader(atkKey) && !ap.bat_deleteLeaderUsingSkillIconTick) {
    ap.bat_deleteLeaderUsingSkillIconTick = A + 280;
  }
  if (castId >= 0) {
    if (const BasicAnim* a = _batGetBasicAnim(castId)) {
      BatStep e = step(A, a, attacker.side, atkKey);
      e.bDark = bDark;
      queue(dq_atker_cast).push(e);
      // The attacker is busy for the whole cast, but the rest starts at its key frame. From 1000,
      // a cast of 10 frames at 100 with key frame 6 gives A = 2000 and F = H = D = 1600.
      A += play_time(*a);
      F = S + key_time(*a);
      H = F;
      D = F;
    } else {
      warn("cast animation " + std::to_string(castId) + " is missing");
    }
  }
  // The cast effect runs beside the figure's cast from the same start, which is why it uses S and
  // not A, and it needs a cast to go with.
  if (skillAnim && castId >= 0 && skillAnim->cast_id >= 0) {
    if (const BasicAnim* a = _batGetBasicAnim(skillAnim->cast_id)) {
      BatStep e = step(S, a, attacker.side, atkKey);
      const BatPos p = pos(skillAnim->cast_init_pos);
      e.startX = p.x;
      e.startY = p.y;
      e.sound = sound_path(skillAnim->cast_sound);
      queue(dq_skill_cast).push(e);
      S += play_time(*a);
    }
  }
  if (skillAnim && skillAnim->fly_id >= 0) {
    if (const BasicAnim* a = _batGetBasicAnim(skillAnim->fly_id)) {
      BatStep e = step(F, a, attacker.side, atkKey);
      const BatPos p0 = pos(skillAnim->fly_init_pos), p1 = pos(skillAnim->fly_end_pos);
      e.startX = p0.x;
      e.startY = p0.y;
      e.desX = p1.x;
      e.desY = p1.y;
      e.bDark = bDark;
      e.bBlink = bBlink;
      e.sound = sound_path(skillAnim->fly_sound);
      queue(dq_skill_fly).push(e);
      // The hit effect waits for the end of the flight: launched at 1600 and lasting 500, it gives
      // H = 2100.
      H = F + play_time(*a);
    }
  }
  if (runId >= 0) {
    // The run id acts as a switch; the animation is the attacker's own "run". If that is missing,
    // both run steps are left out and the attack plays on the spot.
    const BasicAnim* run = anim_of(attacker, "run");
    if (run) {
      BatStep e = step(A, run, attacker.side, atkKey);
      const BatPos p = pos(runDes);
      e.duration = bat_char_run_forward_duration;
      e.desX = p.x;
      e.desY = p.y;
      e.bDark = bDark;
      queue(dq_atker_run).push(e);
      A += bat_char_run_forward_duration;
    }
    if (attackId >= 0) {
      if (const BasicAnim* a = _batGetBasicAnim(attackId)) {
        BatStep e = step(A, a, attacker.side, atkKey);
        e.sound = attackSound;
        queue(dq_atker_attack).push(e);
        // The blow replaces what the cast set: hit effect and reaction now go by the key frame of
        // the attack, while A runs on to its end.
        H = A + key_time(*a);
        D = A + key_time(*a);
        A += play_time(*a);
      }
    }
    if (run) {
      // The step has the attacker's key but the defender's side; play_anim hands that side to the
      // host for the way back.
      BatStep e = step(A, run, defender.side, atkKey);
      const BatPos home =
          QMBatSceneGetFormationPostion(attacker.side, attacker.formation).value_or(BatPos{});
      e.duration = bat_char_run_back_duration;
      e.desX = home.x;
      e.desY = home.y;
      queue(dq_atker_runback).push(e);
      A += bat_char_run_back_duration;
    }
  }
  if (skillAnim && skillAnim->hit_id >= 0) {
    if (const BasicAnim* a = _batGetBasicAnim(skillAnim->hit_id)) {
      BatStep e = step(H, a, attacker.side, atkKey);
      const BatPos p = pos(skillAnim->hit_init_pos);
      e.startX = p.x;
      e.startY = p.y;
      e.bDark = bDark;
      e.bBlink = bBlink;
      e.sound = sound_path(skillAnim->hit_sound);
      queue(dq_skill_hit).push(e);
      // The defender reacts at the key frame of the hit effect, while S runs to its end so that
      // the next action waits for it. With H = 2100, 6 frames at 100 and key frame 2, D is 2300
      // and S is 2700.
      D = H + key_time(*a);
      S = H + play_time(*a);
    }
  }
  if (actionType != 2) {
    // An earlier hit of this action may have queued a reaction, a ready pose or a run back for the
    // same defender. They are cleared from the first damage tick on, before the new reaction is
    // pushed, so that they don't play over it.
    if (bAfter && ap.bat_per_action_first_jump_dmg_tick) {
      for (BatQueue q : {dq_defer_echo, dq_defer_echo_end, dq_atker_runback}) {
        queue(q).remove_from(defKey, *ap.bat_per_action_first_jump_dmg_tick);
      }
    }
    const BasicAnim* a = nullptr;
    bool fade = false;
    // isdead is inverted: 0 means the defender dies from this hit, any other value that it lives.
    if (isdead != 0) {
      a = anim_of(defender, "hited");
    } else {
      // Combatants of actorType 2, and those with no "dead" animation, die in the "hited" one and
      // are then faded out through bCFuncCall.
      const BasicAnim* dead = defender.actorType != 2 ? anim_of(defender, "dead") : nullptr;
      a = dead ? dead : anim_of(defender, "hited");
      fade = dead == nullptr;
    }
    if (a) {
      BatStep e = step(D, a, defender.side, defKey);
      e.isdead = isdead;
      e.bCFuncCall = fade;
      e.duration = isdead == 0 ? play_time(*a) : 0;
      e.atkCharKey = atkKey;
      e.bShock = bShock;
      e.sound = hitSound;
      queue(dq_defer_echo).push(e);
      // The number pops as the reaction starts, and D moves on to its end, where the ready pose
      // begins. A reaction of 400 from 2300 gives J = 2300 and D = 2700.
      J = D;
      D += play_time(*a);
    } else if (isdead == 0) {
      // Without any animation the death still shows, as a fade-out.
      BatStep e = step(D, nullptr, defender.side, defKey);
      e.isdead = 0;
      e.bCFuncCall = true;
      e.atkCharKey = atkKey;
      queue(dq_defer_echo).push(e);
    }
  } else {
    // Type 2 has no reaction, so the number shows at the moment the effect reaches the target.
    J = D;
  }
  std::optional<std::int64_t> buffTick;
  if (!pureRelease) {
    BatStep e = step(J, nullptr, defender.side, defKey);
    e.actionType = actionType;
    e.dmg = dmg;
    e.crit = crit;
    e.parry = parry;
    e.deferMp = defMp;
    queue(dq_jump_dmg).push(e);
  } else {
    buffTick = helpful ? D : J;
  }
  // A survivor goes back to the ready pose; a dead defender must not, or it would stand up again.
  if (isdead != 0) {
    if (const BasicAnim* a = anim_of(defender, "prepare")) {
      queue(dq_defer_echo_end).push(step(D, a, defender.side, defKey));
    }
  }
  // Queued once per action, by its first movie. The step player counts down the attacker's buff
  // rounds on this step, so a second one would count the action twice.
  if (!bAfter) {
    if (const BasicAnim* a = anim_of(attacker, "prepare")) {
      queue(dq_atker_end).push(step(A, a, attacker.side, atkKey));
    } else {
      // The end of the action still counts (buff rounds, the leader's skill buttons).
      queue(dq_atker_end).push(step(A, nullptr, attacker.side, atkKey));
    }
  }
  // Apart from pure releases, buffs change when the attacker has finished.
  if (!buffTick) buffTick = A;
  // The next action has to wait for the slowest of attacker, effects and defender: with A = 2000,
  // S = 2700 and D = 2700 it is 2700.
  ap.shared_sync_tick = std::max({A, S, D});
  return {J, *buffTick};
}

// Queues a bare number at the given tick and, if the defender dies, its death. attacker and
// hitSound may be null, as they are for skill-less records.
void Battle::QMBatInsertSameCharJumpDmgAction(std::int64_t tick, const Combatant& defender,
                                              int isdead, int actionType, std::int64_t dmg,
                                              int crit, int parry, std::int64_t defMp,
                                              const Combatant* attacker,
                                              const std::string* hitSound, bool bShock) {
  const CharKey key = defender.key();
  std::int64_t finish = tick;
  if (isdead == 0) {
    // With no first damage tick in the round, the victim's steps from this death on go.
    const std::int64_t from = ap.bat_per_action_first_jump_dmg_tick.value_or(tick);
    // The victim may itself have acted this round, so its own run back and attacker end go too, or
    // they would move the dead figure. This has to come before the push below, as the new death
    // step sits in one of these queues.
    for (BatQueue q : {dq_defer_echo, dq_defer_echo_end, dq_atker_runback, dq_atker_end}) {
      queue(q).remove_from(key, from);
    }
    const BasicAnim* dead = anim_of(defender, "dead");
    const BasicAnim* a = dead ? dead : anim_of(defender, "hited");
    BatStep e;
    e.beginTick = tick;
    e.anim = a;
    e.side = defender.side;
    e.charKey = key;
    e.isdead = 0;
    e.bCFuncCall = dead == nullptr;
    e.duration = a ? play_time(*a) : 0;
    // Lets the step player refresh the leader's MP when the killing hit is the leader's.
    if (attacker) e.atkCharKey = attacker->key();
    e.bShock = bShock;
    e.sound = hitSound;
    queue(dq_defer_echo).push(e);
    finish = tick + e.duration;
  }
  BatStep n;
  n.beginTick = tick;
  n.side = defender.side;
  n.charKey = key;
  n.actionType = actionType;
  n.dmg = dmg;
  n.crit = crit;
  n.parry = parry;
  n.deferMp = defMp;
  queue(dq_jump_dmg).push(n);
  // The sync tick moves just when the death outlasts it, and then with 50 to spare. With 2700
  // stored, a death of 400 from 2600 ends at 3000 and moves it to 3050; one that ends at 2700
  // leaves it alone.
  if (ap.shared_sync_tick < finish) ap.shared_sync_tick = finish + 50;
}

// Queues one buff change without looking up the combatant; just the key's range is checked here.
void Battle::QMBatInsertBuffAction(int atkSide, int atkForm, int defSide, int defForm,
                                   std::int64_t status, int buffId, std::int64_t round, int addType,
                                   std::int64_t buffCount, std::int64_t duration) {
  const CharKey def{defSide, defForm};
  if (!def.valid()) {
    warn("buff change skipped: side " + std::to_string(defSide) + " slot " +
         std::to_string(defForm) + " out of range");
    return;
  }
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  BatStep e;
  // Buff records have no time of their own, so they use the tick left by the last skill action.
  // Before there is one, the rule for new actions applies: the sync tick or now, whichever is
  // later.
  e.beginTick = ap.bat_action_buff_play_tick
                    ? *ap.bat_action_buff_play_tick
                    : (ap.shared_sync_tick > now ? ap.shared_sync_tick : now);
  e.atkerKey = CharKey{atkSide, atkForm};
  e.casterKey = e.atkerKey;
  e.charKey = def;
  e.side = defSide;
  e.status = status;
  e.buffId = buffId;
  e.round = round;
  e.addType = addType;
  e.buffCount = buffCount;
  // The parameter called duration becomes the step's surplusRound, separate from round.
  e.surplusRound = duration;
  queue(dq_buff_control).push(e);
}

}  // namespace qm
