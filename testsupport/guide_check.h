// Whether the new-player guide holds a binding to an object the screen no longer has: the
// guide would draw its pointer on a destroyed object, or on another the host builds under the
// same id. Empty when every bound object is still in the headless host's object tree.
#pragma once

#include <string>
#include <vector>

#include "headless/screen.h"
#include "hud/guide.h"

namespace qm::test {

// One line a dead binding: "target 288 on object #123 (layer 5)".
inline std::vector<std::string> dead_guide_bindings(const Guide& guide,
                                                    const headless::Screen& screen) {
  std::vector<std::string> out;
  for (const Guide::Binding& b : guide.bindings()) {
    if (screen.exists(b.object)) continue;
    out.push_back("target " + std::to_string(b.target) + " on object #" + std::to_string(b.object) +
                  " (layer " + std::to_string(b.layer) + ")");
  }
  return out;
}

}  // namespace qm::test
