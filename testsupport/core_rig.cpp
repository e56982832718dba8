/*
 * Joins core, UI services and network into one logic: a constructor attaches it to its host,
 * start() registers handlers before any frame runs, and the destructor detaches it.
 */
#include "testsupport/core_rig.h"

namespace qm::test {

CoreRig::CoreRig(TestHost& host, Config config)
    : Core(host.hh.host, std::move(config)), ui(*this), net(*this, ui), test_host_(&host) {
  host.attach(*this, *this, net);
}

CoreRig::CoreRig(headless::HeadlessHost& hh, Config config)
    : Core(hh.host, std::move(config)), ui(*this), net(*this, ui), hh_(&hh) {
  hh.attach(this);
}

CoreRig::~CoreRig() {
  // The constructor used sets one of these two pointers; the other stays null.
  if (test_host_) test_host_->detach();
  if (hh_) hh_->attach(nullptr);
}

void CoreRig::start() {
  handlers.add("MsgOnSocketDisconnect", [this] { g.globalFd = -1; });
  net.init();
  ui.init();
}

void CoreRig::loop() {
  net.QMNetLoop();
  ui.uiDequeManagerUpdate(host.CQMUtilGetSysTick());
}

Value CoreRig::call(std::string_view handler, std::span<const Value> args) {
  return handlers.call(handler, args);
}

}  // namespace qm::test
