// What the login road asks of the login screens. The road runs without them (an empty slot
// does nothing); the screens fill the slots when their module loads.
#pragma once

#include <string>

#include "runtime/slot.h"

namespace qm {

struct LoginScreenSlots {
  // Login screen: its two text boxes; its root and background; the login sprite sheet.
  Slot<void()> remove_login_boxes{"remove_login_boxes"};
  Slot<void()> remove_login_screen{"remove_login_screen"};
  Slot<void()> release_login_sheet{"release_login_sheet"};
  // Registration screen with its two text boxes.
  Slot<void()> remove_register_screen{"remove_register_screen"};
  // Password-change screen with its boxes and background; the start screen shown again (1) or
  // hidden (0).
  Slot<void()> remove_reset_screen{"remove_reset_screen"};
  Slot<void(int state)> QMStartGoback{"QMStartGoback"};
  // Server selection: the two lists of a server-list reply; the screen removed, the busy
  // indicator hidden and the state cleared.
  Slot<void(const std::string& recent)> QMInitServerL1{"QMInitServerL1"};
  Slot<void(const std::string& all)> QMInitServerL2{"QMInitServerL2"};
  Slot<void()> QMCleanSwitchScene{"QMCleanSwitchScene"};
  // The older server list: opened with a whole reply; its state cleared.
  Slot<void(const std::string& reply)> QMCreateSelectServer{"QMCreateSelectServer"};
  Slot<void()> QMSelectClean{"QMSelectClean"};
};

}  // namespace qm
