// What the login road asks of the login screens. The road runs without them (each slot starts
// empty and an empty slot does nothing); the screens fill the slots when their module loads.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace qm {

struct LoginScreenSlots {
  // Login screen: its two text boxes; its root and background; the login sprite sheet.
  std::function<void()> remove_login_boxes;
  std::function<void()> remove_login_screen;
  std::function<void()> release_login_sheet;
  // Registration screen with its two text boxes.
  std::function<void()> remove_register_screen;
  // Password-change screen with its boxes and background; the start screen shown again (1) or
  // hidden (0).
  std::function<void()> remove_reset_screen;
  std::function<void(int state)> QMStartGoback;
  // Server selection: the two lists of a server-list reply; the screen removed, the busy
  // indicator hidden and the state cleared.
  std::function<void(const std::string& recent)> QMInitServerL1;
  std::function<void(const std::string& all)> QMInitServerL2;
  std::function<void()> QMCleanSwitchScene;
  // The older server list: opened with a whole reply; its state cleared.
  std::function<void(const std::string& reply)> QMCreateSelectServer;
  std::function<void()> QMSelectClean;
};

// Calls a slot when it is filled.
template <class F, class... A>
void call_slot(const F& slot, A&&... args) {
  if (slot) slot(std::forward<A>(args)...);
}

}  // namespace qm
