// The ground the UI services' tests stand on: the headless host with a core holding the UI
// services (testsupport/core_rig.h), started, and nothing of the subsystems. A test that needs
// more of the world derives from it.
#pragma once

#include "headless/headless_host.h"
#include "testsupport/core_rig.h"

namespace qm::testkit {

struct UiWorld {
  headless::HeadlessHost hh;
  test::CoreRig L{hh};
  Ui& ui = L.ui;
  headless::Screen& screen = hh.screen;
  UiWorld() { ui.init(); }
};

}  // namespace qm::testkit
