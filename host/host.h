// The host boundary: every operation the logic asks of the native host, by family, and the
// entry through which the host calls the logic back. The core's and the screen's families, which
// nearly every unit reads, are bases of Host; each subsystem's family is a member named after its
// header (host.mail is the family of host/ops_mail.h), declared here only by name, so that a
// change to one subsystem's operations recompiles only the units that include its header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "host/ops_core.h"
#include "host/ops_ui.h"
#include "host/value.h"

namespace qm {

struct AccountOps;
struct BattleOps;
struct CityOps;
struct DestinyOps;
struct DungeonOps;
struct GameOps;
struct GardenOps;
struct GrowthOps;
struct GuideOps;
struct LoginScreenOps;
struct MailWindowOps;
struct MainScreenOps;
struct PartnerOps;
struct QuestOps;
struct SceneOps;
struct ShopOps;
struct SocialOps;
struct TaskOps;
struct TowerOps;

// What the host calls: the frame function and the handlers named to it.
class LogicEntry {
 public:
  virtual ~LogicEntry() = default;
  virtual void loop() = 0;
  // Calls the handler of that name with the event's arguments; a name naming no handler
  // calls nothing and yields nil.
  virtual Value call(std::string_view handler, std::span<const Value> args) = 0;
  virtual bool has_handler(std::string_view handler) const = 0;
  // The handler of that name found once, for a host that calls it every frame: null when none
  // is registered. It stays that name's handler for as long as handlers_version() is the same.
  virtual const std::function<Value(std::span<const Value>)>* resolve(
      std::string_view handler) const {
    (void)handler;
    return nullptr;
  }
  // Moves on whenever a handler is registered or removed.
  virtual std::uint64_t handlers_version() const { return 0; }
  // Moves on whenever a handler ran or the frame function ran its steps: while it stands,
  // nothing the logic did can have changed what the host's own steps read. 0: the logic does
  // not tell, and the host runs its steps every frame.
  virtual std::uint64_t activity() const { return 0; }
};

struct Host : MemoryOps,
              SocketOps,
              CodecOps,
              ClockOps,
              LogOps,
              WindowOps,
              BusyOps,
              ReconnectOps,
              LayerOps,
              UiOps {
  // A call of an op no one provided is reported in the host's own log, whatever its family.
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

 private:
  struct Subsystems;
  // Declared before the families below: they are its parts, bound in this order.
  std::unique_ptr<Subsystems> subsystems_;

 public:
  AccountOps& account;
  BattleOps& battle;
  CityOps& city;
  DestinyOps& destiny;
  DungeonOps& dungeons;
  GameOps& game;
  GardenOps& garden;
  GrowthOps& growth;
  GuideOps& guide;
  LoginScreenOps& login_screens;
  MailWindowOps& mail;
  MainScreenOps& main_screen;
  PartnerOps& partner;
  QuestOps& quests;
  SceneOps& scene;
  ShopOps& shop;
  SocialOps& social;
  TaskOps& tasks;
  TowerOps& tower;
};

}  // namespace qm
