// The host boundary: every operation the logic asks of the native host, by family, and the
// entry through which the host calls the logic back.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "host/ops_account.h"
#include "host/ops_battle.h"
#include "host/ops_city.h"
#include "host/ops_core.h"
#include "host/ops_destiny.h"
#include "host/ops_dungeons.h"
#include "host/ops_game.h"
#include "host/ops_garden.h"
#include "host/ops_growth.h"
#include "host/ops_guide.h"
#include "host/ops_login_screens.h"
#include "host/ops_mail.h"
#include "host/ops_main_screen.h"
#include "host/ops_partner.h"
#include "host/ops_quests.h"
#include "host/ops_scene.h"
#include "host/ops_shop.h"
#include "host/ops_social.h"
#include "host/ops_tasks.h"
#include "host/ops_tower.h"
#include "host/ops_ui.h"
#include "host/value.h"

namespace qm {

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
              UiOps,
              AccountOps,
              LoginScreenOps,
              GameOps,
              SceneOps,
              BattleOps,
              DestinyOps,
              DungeonOps,
              MainScreenOps,
              GrowthOps,
              GuideOps,
              QuestOps,
              PartnerOps,
              TaskOps,
              SocialOps,
              MailWindowOps,
              CityOps,
              GardenOps,
              ShopOps,
              TowerOps {
  // A call of an op no one provided is reported in the host's own log.
  Host() { report_through(&CQMLogDebug); }
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
};

}  // namespace qm
