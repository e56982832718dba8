#include "runtime/due.h"
// The battle-power change: noted when a character detail brings a new power, shown in the
#include "runtime/due.h"
// walking scene as a host effect in which the number rolls from the last shown power.
#include "runtime/due.h"
#pragma once
#include <cstdint>
#include <optional>

#include "runtime/due.h"
namespace qm {
#include "runtime/due.h"
class Logic;
#include "runtime/due.h"
class CharPower {
#include "runtime/due.h"
 public:
#include "runtime/due.h"
  explicit CharPower(Logic& logic) : L(logic) {}
#include "runtime/due.h"
  void init();
#include "runtime/due.h"
  // Called before the record takes a character detail; power is -1 when the message carried
#include "runtime/due.h"
  // none.
#include "runtime/due.h"
  void QMListenCharPower(std::int64_t power);
#include "runtime/due.h"
  bool QMGetCharPowerFlag() const {
    return change_flag_;
  }
#include "runtime/due.h"
  void QMSetCharPowerFlag(bool flag) {
    change_flag_ = flag;
  }
#include "runtime/due.h"
  // The scene step's part: once the own figure stands, no window covers the scene and 100 ms
#include "runtime/due.h"
  // have passed since those held, the pending change is shown.
#include "runtime/due.h"
  void scene_step(std::int64_t tick);
#include "runtime/due.h"
  void frame_due(FrameDue& due) const;
#include "runtime/due.h"
  void QMMainCharPowerChangeShow();
#include "runtime/due.h"
  // Handlers of the effect (also registered by name).
#include "runtime/due.h"
  void build_number(int parent);
#include "runtime/due.h"
  void number_stopped(int numberId);
#include "runtime/due.h"
  void effect_freed(int effectId);
#include "runtime/due.h"
  std::int64_t old_power() const {
    return old_;
  }
#include "runtime/due.h"
  std::int64_t new_power() const {
    return new_;
  }
#include "runtime/due.h"
  std::int64_t showing_power() const {
    return showing_;
  }
#include "runtime/due.h"
  std::optional<int> effect() const {
    return effect_;
  }
#include "runtime/due.h"
  std::optional<std::int64_t> globalCharPowerChangeShowTick;
#include "runtime/due.h"
 private:
#include "runtime/due.h"
  Logic& L;
#include "runtime/due.h"
  std::int64_t old_ = 0;
#include "runtime/due.h"
  std::int64_t new_ = 0;
#include "runtime/due.h"
  std::int64_t showing_ = 0;
#include "runtime/due.h"
  std::optional<int> effect_;
#include "runtime/due.h"
  bool seen_ = false;
#include "runtime/due.h"
  bool change_flag_ = false;
#include "runtime/due.h"
};
#include "runtime/due.h"
}  // namespace qm
