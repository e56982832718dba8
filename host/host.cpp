/*
 * Builds the object behind the host's subsystem families and binds each of Host's family
 * references to its part of it. It is the one place that needs every family's full definition,
 * which lets the header get by with their names. Both this object and Host itself report missing
 * calls through the same log operation.
 */
#include "host/host.h"

#include "host/ops_account.h"
#include "host/ops_battle.h"
#include "host/ops_city.h"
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

namespace qm {

// Every subsystem family in one block, sharing one OpFamily, so that they report a missing
// call through the host's log as the bases of Host do.
struct Host::Subsystems : AccountOps,
                          BattleOps,
                          CityOps,
                          DestinyOps,
                          DungeonOps,
                          GameOps,
                          GardenOps,
                          GrowthOps,
                          GuideOps,
                          LoginScreenOps,
                          MailWindowOps,
                          MainScreenOps,
                          PartnerOps,
                          QuestOps,
                          SceneOps,
                          ShopOps,
                          SocialOps,
                          TaskOps,
                          TowerOps {
  // Takes the log operation's address, not a copy, so a log function installed after construction
  // is the one used.
  explicit Subsystems(const LogOp* log) { report_through(log); }
};

// The log operation belongs to a base of Host and so exists before any member. The subsystems come
// next, being declared ahead of the references that are bound to them here.
Host::Host()
    : subsystems_(std::make_unique<Subsystems>(&CQMLogDebug)),
      account(*subsystems_),
      battle(*subsystems_),
      city(*subsystems_),
      destiny(*subsystems_),
      dungeons(*subsystems_),
      game(*subsystems_),
      garden(*subsystems_),
      growth(*subsystems_),
      guide(*subsystems_),
      login_screens(*subsystems_),
      mail(*subsystems_),
      main_screen(*subsystems_),
      partner(*subsystems_),
      quests(*subsystems_),
      scene(*subsystems_),
      shop(*subsystems_),
      social(*subsystems_),
      tasks(*subsystems_),
      tower(*subsystems_) {
  report_through(&CQMLogDebug);
}

// Defined here because destroying the owned block needs its complete type, which the header does
// not have.
Host::~Host() = default;

}  // namespace qm
