/*
 * Turns a changed battle power into a rolling number on a host effect. QMListenCharPower notes the
 * change, scene_step waits and starts the effect, and the host then calls back by the registered
 * names to build the number, report its stop and report the effect's end. old_ is where the next
 * roll starts, new_ its target, showing_ the target of the number last built.
 */
#include "account/char_power.h"

#include "account/char_module.h"
#include "host/ops_game.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {
namespace {
constexpr const char* kBuilder = "_______________CharPowerChangJumpShowNum";
constexpr const char* kStop = "_______CharPowerChangJumpShowStop";
constexpr const char* kFreed = "_______DelCharPowerChangJumpShow";
}  // namespace

void CharPower::init() {
  L.handlers.add(kBuilder, [this](int parent) { build_number(parent); });
  L.handlers.add(kStop, [this](int numberId) { number_stopped(numberId); });
  L.handlers.add(kFreed, [this](int effectId) { effect_freed(effectId); });
}

// Compares with the record, so it must run before the detail is copied. With 1500, 1620, 1500 the
// flag stays set, and QMMainCharPowerChangeShow drops it on finding old_ equal to new_.
void CharPower::QMListenCharPower(std::int64_t power) {
  if (power == -1) return;
  if (!seen_) {
    old_ = power;
    seen_ = true;
  }
  if (power != L.golbalCharData().battleEff) {
    new_ = power;
    if (old_ != new_) change_flag_ = true;
  }
}

void CharPower::scene_step(std::int64_t tick) {
  if (!L.g.globalFinishCreatedLeadChar || !change_flag_) return;
  if (L.g.globalScenePopWinBeExist) {
    // Forgetting the deadline makes the full 100 ms start again once the window has gone.
    globalCharPowerChangeShowTick.reset();
    return;
  }
  if (!globalCharPowerChangeShowTick) {
    globalCharPowerChangeShowTick = tick + 100;
    return;
  }
  if (tick > *globalCharPowerChangeShowTick) {
    QMMainCharPowerChangeShow();
    QMSetCharPowerFlag(false);
    globalCharPowerChangeShowTick.reset();
  }
}

void CharPower::frame_due(FrameDue& due) const {
  if (!L.g.globalFinishCreatedLeadChar || !change_flag_) return;
  if (L.g.globalScenePopWinBeExist) {
    // One more step is needed to clear the deadline; after that nothing is due until something
    // else wakes the loop.
    if (globalCharPowerChangeShowTick) due.now();
  } else if (!globalCharPowerChangeShowTick) {
    due.now();
  } else {
    due.after(*globalCharPowerChangeShowTick);
  }
}

void CharPower::QMMainCharPowerChangeShow() {
  if (old_ == new_) {
    change_flag_ = false;
    return;
  }
  if (effect_) {
    int running = *effect_;
    effect_.reset();  // its destructor must not take it for the running one
    // The interrupted roll counts as finished: 1500 to 1620 cut short by 1800 continues from 1620.
    old_ = showing_;
    L.host.CQMRemoveChildFromParent(running);
  }
  int id = L.host.CQMCreateCharPowerShowEff(kBuilder);
  if (id <= 0) return;
  effect_ = id;
  L.host.CQMsetScriptDestructor(id, kFreed);
}

void CharPower::build_number(int parent) {
  // The rolling bitmap number: anchored at its bottom-left corner on the effect.
  int num = L.host.game.CQMCreateJumpNumBmp("publicNum_00_%d.png", old_);
  if (num > 0) {
    L.host.CQMSetSpriteAnchorPoint(num, 0, 0);
    L.host.CQMSetSpritePosition(num, 0, 0);
    if (parent > 0) L.host.CQMAddSpriteToSprite(parent, num, std::nullopt, std::nullopt);
    L.host.CQMSetJumpNumBmpValue(num, new_);
    L.host.CQMSetJumpNumStopCall(num, kStop);
  }
  showing_ = new_;
}

void CharPower::number_stopped(int) {
  if (effect_) L.host.CQMCreateCharPowerShowEffCallBack(*effect_);
  old_ = showing_;
}

void CharPower::effect_freed(int effectId) {
  // The id check ignores the late end of an effect already replaced.
  if (effect_ && *effect_ == effectId) {
    old_ = showing_;
    effect_.reset();
  }
}

}  // namespace qm
