// The ground the UI services' tests stand on: the headless host with a logic attached and the
// UI services started. A test that needs more of the world derives from it.
#pragma once

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::testkit {

struct UiWorld {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  Ui& ui = L.ui;
  headless::Screen& screen = hh.screen;
  UiWorld() {
    hh.attach(&L);
    ui.init();
  }
};

}  // namespace qm::testkit
