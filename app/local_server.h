// The local test server the client program plays against: the gateway, the login road's
// peers and every game service behind it, wired as the game server would be.
#pragma once

#include <optional>
#include <string>

#include "devserver/activity.h"
#include "devserver/bag.h"
#include "devserver/battle.h"
#include "devserver/bosses.h"
#include "devserver/character.h"
#include "devserver/city.h"
#include "devserver/destiny.h"
#include "devserver/devserver.h"
#include "devserver/dungeons.h"
#include "devserver/escort.h"
#include "devserver/garden.h"
#include "devserver/gateway.h"
#include "devserver/gateway_road.h"
#include "devserver/guide.h"
#include "devserver/mail.h"
#include "devserver/mainui.h"
#include "devserver/mounts.h"
#include "devserver/partners.h"
#include "devserver/pvp.h"
#include "devserver/quests.h"
#include "devserver/reward.h"
#include "devserver/scene.h"
#include "devserver/shop.h"
#include "devserver/skills.h"
#include "devserver/smithy.h"
#include "devserver/social.h"
#include "devserver/tower.h"

namespace qm::app {

// The local test server: the gateway, and the login road's peers behind it.
struct LocalServer {
  explicit LocalServer(const std::string& key) : peers(key) {}
  devserver::DevServer dev;
  devserver::LoginPeers peers;
  devserver::BagService bag;
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::MainUiService mainui;
  devserver::GuideService guide;
  devserver::SkillsService skills{chars};
  devserver::DestinyService destiny{chars};
  devserver::MountsService mounts{chars, bag};
  devserver::SmithyService smithy{chars, bag};
  devserver::QuestService quests;
  devserver::RewardService reward{chars};
  devserver::ActivityService activity{chars, bag};
  devserver::PartnerService partners{chars};
  devserver::DungeonService dungeons{chars, scene, battle, bag};
  devserver::TowerService tower{chars, scene, battle, bag};
  devserver::EscortService escort{chars};
  devserver::BossService bosses{chars, scene, battle};
  devserver::PvpService pvp;
  devserver::SocialService social{chars};
  devserver::MailService mail;
  devserver::CityService city{chars, partners};
  devserver::ShopService shop{chars, bag};
  devserver::GardenService garden{chars};

  // Listens on loopback and puts every service behind the gateway; the schemas are the
  // client's catalogue. False when a port cannot be had.
  bool start(const devserver::SchemaLookup& schemas);

  // A server step's command: nothing when done, else why not.
  std::optional<std::string> command(const std::string& c);
};

}  // namespace qm::app
