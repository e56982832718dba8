// Shared by the tests of the test server's shops and gifts: the logic over loopback against a
// shop service on the test host's gateway, with one character whose purse, level and VIP level
// a test sets, and the items the service handed to the bag.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "devserver/shop.h"
#include "testsupport/world.h"

namespace qm::test {

class ServedShop : public World {
 public:
  ServedShop() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    svc.give_items = [this](devserver::Gateway&, int, std::int64_t item, std::int64_t n) {
      given.push_back({item, n});
    };
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalBeInGameScene = true;
  }
  // Frames until the busy indicator is gone: the last request answered.
  bool settle() {
    return run_until([&] { return !hh.busy; }, 300);
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  devserver::ShopService svc;
  devserver::CharacterSheet sheet;
  std::vector<std::pair<std::int64_t, std::int64_t>> given;
  int fd = -1;
};

}  // namespace qm::test
