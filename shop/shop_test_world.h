// Shared by the shops' tests: a started logic connected to the test server's gateway and in the
// game, messages delivered over the wire; with the toasts it showed.
#pragma once

#include <string>

#include "testsupport/world.h"

namespace qm::test {

class ShopTestWorld : public World {
 public:
  explicit ShopTestWorld(Options o = {}) : World(o) {
    use_plain_connect_slots();
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalBeInGameScene = true;
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  bool shows(const std::string& text) const { return !hh.screen.find_by_text(text).empty(); }
  int fd = -1;
};

}  // namespace qm::test
