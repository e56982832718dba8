// A running logic: the core every layer sees, every module's state, start-up in its fixed
// order, and the frame function. The host makes one per start; a reconnect, and every test,
// makes a new one. Only subsystem modules, app/ and tests include this; net/, ui/ and host/ see
// runtime/core.h alone.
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
#include "growth/growth.h"
#include "host/host.h"
#include "hud/hud.h"
#include "items/items.h"
#include "net/net.h"
#include "quests/activity_points.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/task_window_screens.h"
#include "runtime/core.h"
#include "scene/scene.h"
#include "shop/shop.h"
#include "social/social.h"
#include "standins/standins.h"
#include "ui/ui.h"

namespace qm {

class Logic final : public LogicEntry, public Core {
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

  // Modules. The UI services come first, as the network builds its reconnect boxes with them;
  // start-up initialises them in the order of start().
  Ui ui;
  Net net;
  Standins standins;  // what subsystems not built yet stand for; loaded before every subsystem
  Hud hud;
  Battle battle;
  Scene scene;
  Account account;
  AccountScreens account_screens;  // the login road's screens and the settings screen
  Character character;             // the player's character record and its screens
  Items items;
  Quests quests;
  TaskScreens taskScreens;        // the task tracker, find-road, the task window and its pane
  Shop shop;                      // the VIP table, the recharge result
  RewardBoard rewardBoard;        // the reward task board
  ActivityPoints activityPoints;  // the day's activity points and gifts
  Growth growth;                  // skills and talents
  City city;
  Activities activities;
  Social social;  // friends, sharing and the chat box

 private:
  void read_window_geometry();
  void check_bindings() const;
  void register_fixed_handlers();
  void first_run();
  bool started_ = false;
};

}  // namespace qm
