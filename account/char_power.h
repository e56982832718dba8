// The battle-power change: noted when a character detail brings a new power, shown in the
// walking scene as a host effect in which the number rolls from the last shown power.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/due.h"

namespace qm {

class Logic;

class CharPower {
 public:
  explicit CharPower(Logic& logic) : L(logic) {}
  void init();

  // Called before the record takes a character detail; power is -1 when the message carried
  // none.
  void QMListenCharPower(std::int64_t power);
  bool QMGetCharPowerFlag() const { return change_flag_; }
  void QMSetCharPowerFlag(bool flag) { change_flag_ = flag; }
  // The scene step's part: once the own figure stands, no window covers the scene and 100 ms
  // have passed since those held, the pending change is shown.
  void scene_step(std::int64_t tick);
  void frame_due(FrameDue& due) const;  // when the step above next has work
  void QMMainCharPowerChangeShow();

  // Handlers of the effect (also registered by name).
  void build_number(int parent);
  void number_stopped(int numberId);
  void effect_freed(int effectId);

  std::int64_t old_power() const { return old_; }
  std::int64_t new_power() const { return new_; }
  std::int64_t showing_power() const { return showing_; }
  std::optional<int> effect() const { return effect_; }
  std::optional<std::int64_t> globalCharPowerChangeShowTick;

 private:
  Logic& L;
  std::int64_t old_ = 0;
  std::int64_t new_ = 0;
  std::int64_t showing_ = 0;
  std::optional<int> effect_;
  bool seen_ = false;
  bool change_flag_ = false;
};

}  // namespace qm
