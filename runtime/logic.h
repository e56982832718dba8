// A running logic: the core every layer sees, every module's state, start-up in its fixed
// order, and the frame function. The host makes one per start; a reconnect, and every test,
// makes a new one. Only subsystem modules, app/ and tests include this; net/, ui/ and host/ see
// runtime/core.h alone.
//
// The subsystem modules are owned through forward declarations, so this header pulls in none
// of them: a unit that calls `L.battle` includes battle/battle.h itself, and touching one
// subsystem's header recompiles only the units that include it.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "host/host.h"
#include "hud/guide_targets.h"
#include "hud/router.h"
#include "net/net.h"
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

class Standins;
class Hud;
class Battle;
class Scene;
class Account;
class AccountScreens;
class Character;
class Items;
class Quests;
struct TaskScreens;
class Shop;
class RewardBoard;
class ActivityPoints;
class Growth;
class City;
class Activities;
class Smithy;
class Dungeons;
class Tower;
class Pvp;
class Social;
struct DataVip;
struct CharData;

class Logic final : public LogicEntry, public Core {
 public:
  // schemas: the message schemas and defaults shared by the logics an embedding builds
  // (net/schema_cache.h); none given, the logic keeps its own.
  explicit Logic(Host& host, Config config = {}, std::shared_ptr<SchemaCache> schemas = nullptr);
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
  const Handler* resolve(std::string_view handler) const override { return handlers.find(handler); }
  std::uint64_t handlers_version() const override { return handlers.version(); }
  std::uint64_t activity() const override { return handlers.wakes() + steps_run_; }

  // Modules. The UI services come first, as the network builds its reconnect boxes with them;
  // start-up initialises them in the order of start().
  Ui ui;
  Net net;

 private:
  // When the frame's steps next have work, read after the last frame that ran them; beside
  // the network, which a quiet frame reads too.
  FrameDue due_;
  bool due_read_ = false;
  bool skip_quiet_frames_ = true;
  std::uint64_t steps_run_ = 0;         // frames that ran their steps
  int calls_running_ = 0;               // the host's handler calls under way (nested ones too)
  std::int64_t due_read_server_s_ = 0;  // the server's second when due_ was read

  // The player's character record, built before every module so any of them may bind it.
  std::unique_ptr<CharData> char_data_;
  // Owners of the modules below, declared first so each is built before its reference is bound.
  std::unique_ptr<Standins> standins_;
  std::unique_ptr<Hud> hud_;
  std::unique_ptr<Battle> battle_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<Account> account_;
  std::unique_ptr<AccountScreens> account_screens_;
  std::unique_ptr<Character> character_;
  std::unique_ptr<Items> items_;
  std::unique_ptr<Quests> quests_;
  std::unique_ptr<TaskScreens> taskScreens_;
  std::unique_ptr<Shop> shop_;
  std::unique_ptr<RewardBoard> rewardBoard_;
  std::unique_ptr<ActivityPoints> activityPoints_;
  std::unique_ptr<Growth> growth_;
  std::unique_ptr<City> city_;
  std::unique_ptr<Activities> activities_;
  std::unique_ptr<Smithy> smithy_;
  std::unique_ptr<Dungeons> dungeons_;
  std::unique_ptr<Tower> tower_;
  std::unique_ptr<Pvp> pvp_;
  std::unique_ptr<Social> social_;

 public:
  Standins& standins;  // what subsystems not built yet stand for; loaded before every subsystem
  Hud& hud;
  GuideRelay guide;  // the new-player guide, as every screen tells it its targets
  Router router;     // the feature router: every screen opens another by its type
  Battle& battle;
  Scene& scene;
  Account& account;
  AccountScreens& account_screens;  // the login road's screens and the settings screen
  Character& character;             // the handlers of the character record, its screens
  Items& items;
  Quests& quests;
  TaskScreens& taskScreens;        // the task tracker, find-road, the task window and its pane
  Shop& shop;                      // the VIP table, the recharge result
  RewardBoard& rewardBoard;        // the reward task board
  ActivityPoints& activityPoints;  // the day's activity points and gifts
  Growth& growth;                  // skills and talents
  City& city;
  Activities& activities;
  Smithy& smithy;      // strengthening, inlay, washing, reiki, conversion; main icon 16
  Dungeons& dungeons;  // the dungeon map, choice box, result, sweep and raiding menu
  Tower& tower;        // the tower: runs, auto-climb, revives, chests, store and ranking
  Pvp& pvp;            // the tournament's times and screen load, currency names
  Social& social;      // friends, sharing, chat and mail

  // The VIP table in use, read by every feature that grants a privilege: the game's own unless
  // a test hands in its own (it must outlive the logic). Held here, not by the shop, so a
  // feature below the shop reads it without reaching the shop's screens.
  const DataVip& data_vip() const { return *vip_table_; }
  void use_vip_table(const DataVip& table) { vip_table_ = &table; }
  // The player's own character record (model/char_data.h), written by the character module's
  // handlers. Held here, not by the character module, so a feature reads it without reaching
  // the module that keeps it current.
  CharData& golbalCharData() { return *char_data_; }
  const CharData& golbalCharData() const { return *char_data_; }

  // Whether a frame with nothing come in and nothing due ends after the network's poll (the
  // default) or runs every step all the same, for a check that the two show the same.
  void skip_quiet_frames(bool skip) { skip_quiet_frames_ = skip; }

 private:
  bool quiet(std::int64_t now);
  void read_due();
  void read_window_geometry();
  void check_bindings() const;
  void register_fixed_handlers();
  void first_run();
  const DataVip* vip_table_;
  bool started_ = false;
};

}  // namespace qm
