/*
 * Hooks the main screen's operations up to the headless host and, between frames, carries out what
 * they leave pending. The bound operations place or move a picture, raise a counter or set a flag;
 * step() later lands the flights whose tick has come and makes the dungeon exit asked for.
 * next_due() reads the same flights and flag, so it answers "now" or a tick just when step() has
 * something waiting.
 */
#include "headless/main_screen.h"

#include "headless/headless_host.h"
#include "host/ops_main_screen.h"

namespace qm::headless {

void MainScreenHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  h.main_screen.CreateIconOpenEff = [this](const std::string& picture, double x, double y,
                                           const std::string& handler) {
    const int id = host_->CQMSpritePictureCreate(picture, 0.5, 0.5);
    host_->CQMSetSpritePosition(id, x, y);
    host_->CQMAddSpriteToMenuLayer(id);
    flights.push_back({id, picture, x, y, handler, owner_->tick_ms + flight_ms, false});
    return id;
  };
  h.main_screen.CQMSpriteDelayTime = [](int, double) {};
  h.main_screen.CQMSpriteMoveBy = [this](int id, double dx, double dy, double) {
    // No animation here: the node stands where the move ends.
    Point p = host_->CQMGetSpritePosition(id);
    host_->CQMSetSpritePosition(id, p.x + dx, p.y + dy);
  };
  h.main_screen.CQMExitDuplicate = [this] {
    ++dungeon_exits;
    exit_asked_ = true;
  };
  h.main_screen.CQMCreateLingHun = [this] { ++exchange_screens; };
  h.main_screen.QMcreateChatView = [this] { ++chat_views; };
  h.main_screen.QMcreateChatViewAndsetChar = [this](std::int64_t, const std::string&) {
    ++whispers;
  };
  h.main_screen.CQMMarketRandomRecharge = [this] { ++channel_recharges; };
}

std::int64_t MainScreenHost::next_due() const {
  if (exit_asked_) return kStepNow;
  std::int64_t due = kStepNever;
  for (const IconFlight& f : flights) {
    if (!f.landed) due = std::min(due, f.lands_ms);
  }
  return due;
}

void MainScreenHost::step() {
  if (exit_asked_) {
    // The dungeon is left through the server, which answers with the city's scene.
    exit_asked_ = false;
    // The flag is already down, so an exit asked for during this call stays pending for the next
    // step.
    owner_->call("MsgLeaveDup", {});
  }
  for (std::size_t i = 0; i < flights.size(); ++i) {
    IconFlight& f = flights[i];
    if (f.landed || owner_->tick_ms < f.lands_ms) continue;
    f.landed = true;
    // Copied because the handler called below may push onto flights, and a reallocation would
    // leave f dangling.
    const int id = f.id;
    const std::string handler = f.handler;
    host_->CQMRemoveChildFromParent(id);
    if (!handler.empty()) owner_->call(handler, {Value(id)});  // may start further flights
  }
}

}  // namespace qm::headless
