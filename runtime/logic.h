// A running logic: every module's state, start-up in its fixed order, and the frame function.
// The host makes one per start; a reconnect, and every test, makes a new one.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "account/account.h"
#include "account/char_module.h"
#include "account/screens.h"
#include "activities/activities.h"
#include "battle/battle.h"
#include "city/city.h"
#include "host/host.h"
#include "hud/hud.h"
#include "items/items.h"
#include "net/net.h"
#include "quests/quests.h"
#include "runtime/config.h"
#include "runtime/globals.h"
#include "runtime/handlers.h"
#include "scene/scene.h"
#include "ui/ui.h"

namespace qm {

class Logic final : public LogicEntry {
 public:
  explicit Logic(Host& host, Config config = {});
  Logic(const Logic&) = delete;
  Logic& operator=(const Logic&) = delete;
  ~Logic() override;

  // Start-up: reads the window geometry, initialises every module in order, runs the first-run
  // branch (the login screen, or the reconnect), then runs the frame function once.
  void start();

  // LogicEntry
  void loop() override;
  Value call(std::string_view handler, std::span<const Value> args) override;
  bool has_handler(std::string_view handler) const override { return handlers.has(handler); }

  // The host log, and the log with a bracketed tag at the head ("【网络】" and the like).
  void debug(const std::string& line) const { host.CQMLogDebug(line); }
  void _LogInfo(std::string_view tag, const std::string& line) const;
  // Every text shown passes through the host's localisation.
  std::string NSLocalizedString(const std::string& text, const std::string& context) const {
    return host.CQMNSLocalizedString.bound() ? host.CQMNSLocalizedString(text, context) : text;
  }

  Host& host;
  const Config config;
  HandlerRegistry handlers;
  Globals g;

  // Modules, in the order start-up initialises them.
  Net net;
  Ui ui;
  Hud hud;
  Battle battle;
  Scene scene;
  Account account;
  AccountScreens account_screens;  // the login road's screens and the settings screen
  Character character;             // the player's character record and its screens
  Items items;
  Quests quests;
  City city;
  Activities activities;

 private:
  void read_window_geometry();
  void check_bindings() const;
  void register_fixed_handlers();
  void first_run();
  bool started_ = false;
};

}  // namespace qm
