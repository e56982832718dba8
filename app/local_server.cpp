#include "app/local_server.h"

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <vector>

#include "account/char_tables.h"
#include "battle/screen.h"
#include "devserver/faults.h"
#include "model/robot_player.h"

namespace qm::app {

bool LocalServer::start(const devserver::SchemaLookup& schemas) {
  if (!dev.start(0) || !peers.start(dev.gateway, schemas)) return false;
  bag.serve_on(dev.gateway);
  chars.serve_on(dev.gateway, peers.book);
  LocalServer* ls = this;
  chars.keep_bags_of(bag);
  scene.serve_on(dev.gateway, [ls](int conn) -> std::optional<devserver::SceneLeader> {
    const devserver::CharacterSheet* me = ls->chars.me(conn);
    if (!me) return std::nullopt;
    return devserver::SceneLeader{me->charId, me->name, QMGetHeroHeadId(me->job, me->sex),
                                  ls->mounts.ridden(conn)};
  });
  battle.serve_on(dev.gateway);
  // A scene monster is fought as its group, by the player's own character with the skills of
  // its bar.
  battle.cast = [ls](devserver::ScriptedBattle& b, std::int64_t actor) {
    const int conn = ls->dev.gateway.latest();
    if (auto group = ls->scene.group_of(conn, actor)) devserver::field_group(b, *group);
    if (const devserver::CharacterSheet* me = ls->chars.me(conn))
      devserver::field_leader(b, devserver::fielded(*me, ls->skills.sheet(conn)));
  };
  // A monster beaten in a won battle is gone from the server's scene.
  battle.on_finished = [ls](int conn, std::int64_t opponent, bool won) {
    if (!won) return;
    const std::optional<devserver::SceneActor> fought = ls->scene.monster_beaten(conn, opponent);
    // What the battle's result box shows is the character's: its money, experience, war soul,
    // insight and prestige, pushed with the character's detail, and its items in the bag.
    const devserver::ScriptedBattle& b = ls->battle.running();
    if (devserver::CharacterSheet* me = ls->chars.me(conn)) {
      for (const auto& [code, amount] :
           {std::pair{-2, b.soul}, {-7, b.honor}, {-15, b.exp}, {-3, b.know}, {-1, b.gold}})
        devserver::add_reward(*me, code, amount);
      ls->chars.send_detail(ls->dev.gateway, conn);
    }
    if (b.itemList != "empty" && b.itemList != "-1") {
      for (const BatItemEntry& e : QMGetItemList(b.itemList)) {
        if (e.count > 0) ls->bag.give_items(ls->dev.gateway, conn, e.itemId, e.count);
      }
    }

    // The kill tasks count the monsters of the battle the server played.
    std::vector<std::int64_t> beaten = b.monsters();
    ls->quests.battle_won(ls->dev.gateway, conn, beaten);
    // A reward task's kill counts a won battle that fought its monster, as a main task's does.
    std::sort(beaten.begin(), beaten.end());
    beaten.erase(std::unique(beaten.begin(), beaten.end()), beaten.end());
    for (std::int64_t monster : beaten)
      ls->reward.count(ls->dev.gateway, conn, devserver::RewardService::kKill, 1, monster);
    // What the tasks still ask for stands again.
    ls->scene.stand_wanted(ls->dev.gateway, conn, fought);
  };
  mainui.serve_on(dev.gateway);
  guide.serve_on(dev.gateway);
  skills.serve_on(dev.gateway);
  destiny.serve_on(dev.gateway);
  mounts.serve_on(dev.gateway);
  // A ride shows in the scene the player stands in, as the game server's scene update.
  mounts.on_ride = [ls](devserver::Gateway& g, int conn, std::int64_t mount) {
    const devserver::CharacterSheet* me = ls->chars.me(conn);
    const devserver::SceneService::Place* p = ls->scene.place(conn);
    if (!me || !p) return;
    auto plan = ls->scene.plans.find(p->template_id);
    if (plan == ls->scene.plans.end()) return;
    g.send(conn, 3009,
           {{"scene_template_id", p->template_id},
            {"mapid", plan->second.map_id},
            {"type", 4},
            {"actor_type", 1},
            {"actor_id", me->charId},
            {"actor_template_id", QMGetHeroHeadId(me->job, me->sex)},
            {"actory_name", me->name},
            {"index", -1},
            {"magic_weapon_id", mount},
            {"tx", p->tx},
            {"ty", p->ty}});
  };
  quests.reward = [ls](devserver::Gateway& g, int conn, std::int64_t gold, std::int64_t exp) {
    if (devserver::CharacterSheet* me = ls->chars.me(conn))
      me->exp += std::max<std::int64_t>(0, exp);
    ls->chars.add_currency(g, conn, std::max<std::int64_t>(0, gold), 0);
  };
  // The scene keeps standing what the running tasks ask for, and the tutorial holds a
  // character while its main task is done there.
  scene.follow_tasks(quests);
  quests.serve_on(dev.gateway, [ls](int conn) -> std::optional<std::int64_t> {
    const devserver::CharacterSheet* me = ls->chars.me(conn);
    if (!me) return std::nullopt;
    return me->charId;
  });
  // The chain's tasks wait for the level their rows ask, and come as it is reached.
  quests.level_of = [ls](int conn) {
    const devserver::CharacterSheet* me = ls->chars.me(conn);
    return me ? me->level : 1;
  };
  chars.level_rose = [ls](devserver::Gateway& g, int conn, int level) {
    ls->quests.level_reached(g, conn, level);
  };
  // After the quests' service: the board's hands on the claims and give-ups of other tasks.
  reward.thing_done = [ls](devserver::Gateway& g, int conn, int thing) {
    ls->activity.thing_done(g, conn, thing);
  };
  reward.serve_on(dev.gateway);
  // The accepted reward task counts what the character does of its kind.
  using Deed = devserver::RewardService::Deed;
  destiny.divined = [ls](devserver::Gateway& g, int conn, int times) {
    ls->reward.count(g, conn, Deed::kDivine, times);
  };
  smithy.did = [ls](devserver::Gateway& g, int conn, devserver::SmithyService::Deed d,
                    std::int64_t times) {
    using S = devserver::SmithyService::Deed;
    const int type = d == S::strengthen ? Deed::kStrengthen
                     : d == S::inlay    ? Deed::kInlay
                     : d == S::wash     ? Deed::kWash
                                        : Deed::kMakeGem;
    ls->reward.count(g, conn, type, times);
  };
  shop.bought_in_mall = [ls](devserver::Gateway& g, int conn, std::int64_t count) {
    ls->reward.count(g, conn, Deed::kMallBuy, count);
  };
  city.collected = [ls](devserver::Gateway& g, int conn) {
    ls->reward.count(g, conn, Deed::kCollect);
  };
  dungeons.run_cleared = [ls](devserver::Gateway& g, int conn, std::int64_t runs) {
    ls->reward.count(g, conn, Deed::kClearDungeon, runs);
  };
  activity.serve_on(dev.gateway);
  partners.serve_on(dev.gateway);
  city.serve_on(dev.gateway);  // after the partners': it hands the room on
  // After the scene's: the shop answers the hand-over's reward-back list, and the scene then
  // places the character where it enters the game, as it did on that request.
  shop.serve_on(dev.gateway);
  shop.after_first_list = [ls](devserver::Gateway& g, int conn) {
    if (ls->scene.place_after_handover) ls->scene.enter_game(g, conn);
    ls->tower.entered(g, conn);
    // The game server hands a character its tasks as it enters: a new one the first of the
    // main chain.
    ls->quests.entered(g, conn);
  };
  smithy.serve_on(dev.gateway);
  dungeons.serve_on(dev.gateway);  // after the scene's and the battle's
  tower.serve_on(dev.gateway);     // after the dungeons': it hands the battles' ends on
  escort.serve_on(dev.gateway);
  bosses.serve_on(dev.gateway);  // after the scene's and the battle's
  pvp.serve_on(dev.gateway);
  // After the characters': the friend lists answer the relationship query.
  social.pay = [ls](devserver::Gateway& g, int conn, std::int64_t gold, std::int64_t diamond) {
    ls->chars.add_currency(g, conn, gold, diamond);
  };
  social.serve_on(dev.gateway);
  mail.me = [ls](int conn) { return ls->chars.me(conn); };
  mail.pay = [ls](devserver::Gateway& g, int conn, std::int64_t gold, std::int64_t diamond) {
    ls->chars.add_currency(g, conn, gold, diamond);
  };
  mail.give = [ls](devserver::Gateway& g, int conn, std::int64_t item, std::int64_t count,
                   std::int64_t bind) {
    ls->bag.give_items(g, conn, item, count, bind);
    return true;
  };
  mail.char_named = [ls](const std::string& name) -> std::optional<std::int64_t> {
    const devserver::SocialPlayer* p = ls->social.player_named(name);
    if (!p) return std::nullopt;
    return p->charId;
  };
  mail.friends_of = [ls](std::int64_t charId) {
    std::vector<devserver::MailFriend> out;
    for (const devserver::SocialFriend& f : ls->social.sheet(charId).friends) {
      if (const devserver::SocialPlayer* p = ls->social.player(f.charId)) {
        out.push_back({p->name, p->level, p->job});
      }
    }
    return out;
  };
  mail.now = [ls] { return ls->dev.gateway.clock(); };
  mail.char_known = [ls](std::int64_t charId) { return ls->social.player(charId) != nullptr; };
  bosses.post = [ls](devserver::Gateway& g, std::int64_t charId, const std::string& title,
                     const std::string& content, const std::vector<GiftReward>& rewards) {
    devserver::MailEntry m;
    m.title = title;
    m.sender = "系统";
    m.content = content;
    m.attach = devserver::MailService::attachments_of(rewards);
    ls->mail.put(g, charId, m);
  };
  shop.mail_rewards = [ls](devserver::Gateway& g, int conn, const std::string& title,
                           const std::string& content, const std::vector<GiftReward>& rewards) {
    const devserver::CharacterSheet* me = ls->chars.me(conn);
    if (!me) return;
    devserver::MailEntry m;
    m.title = title;
    m.sender = "系统";
    m.content = content;
    m.attach = devserver::MailService::attachments_of(rewards);
    ls->mail.put(g, me->charId, m);
  };
  mail.serve_on(dev.gateway);
  // The garden strip lists the character's friends; a robot player shows as sex 3.
  garden.friends_of = [ls](std::int64_t charId) {
    std::vector<devserver::GardenFriend> out;
    for (const devserver::SocialFriend& f : ls->social.sheet(charId).friends) {
      const devserver::SocialPlayer* p = ls->social.player(f.charId);
      if (!p) continue;
      bool robot = false;
      for (const auto& r : data_robotplayer::robotplayer_info()) robot = robot || r.name == p->name;
      out.push_back({p->charId, robot ? 3 : p->sex, p->job, p->level});
    }
    return out;
  };
  garden.name_of = [ls](std::int64_t charId) {
    const devserver::SocialPlayer* p = ls->social.player(charId);
    return p ? p->name : std::string();
  };
  garden.serve_on(dev.gateway);
  return true;
}

std::optional<std::string> LocalServer::command(const std::string& c) {
  // What a command changes is stored before the client is told of it.
  auto hold = dev.gateway.hold();
  std::istringstream words(c);
  std::string verb;
  std::int64_t n = 0;
  words >> verb;
  if (verb == "give-piece" && (words >> n) && words.eof()) {
    bag.give_piece(dev.gateway, dev.gateway.latest(), n);
    return std::nullopt;
  }
  if (std::int64_t count = 0; verb == "give-items" && (words >> n >> count) && words.eof()) {
    if (count < 1) return std::string("give-items needs a count of at least 1");
    bag.give_items(dev.gateway, dev.gateway.latest(), n, count);
    return std::nullopt;
  }
  if (devserver::CharacterService::knows(c)) return chars.command(dev.gateway, c);
  if (devserver::BattleService::knows(c)) return battle.command(c);
  if (devserver::MainUiService::knows(c)) return mainui.command(dev.gateway, c);
  if (devserver::GuideService::knows(c)) return guide.command(c);
  if (devserver::is_fault_command(c)) return devserver::apply_fault(dev.gateway, &peers.web, c);
  if (devserver::SceneService::knows(c)) return scene.command(dev.gateway, c);
  if (devserver::DestinyService::knows(c)) return destiny.command(dev.gateway, c);
  if (devserver::QuestService::knows(c)) return quests.command(dev.gateway, c);
  if (devserver::RewardService::knows(c)) return reward.command(dev.gateway, c);
  if (devserver::ActivityService::knows(c)) return activity.command(dev.gateway, c);
  if (devserver::PartnerService::knows(c)) return partners.command(dev.gateway, c);
  if (devserver::SmithyService::knows(c)) return smithy.command(c);
  if (devserver::DungeonService::knows(c)) return dungeons.command(dev.gateway, c);
  if (devserver::TowerService::knows(c)) return tower.command(dev.gateway, c);
  if (devserver::SocialService::knows(c)) return social.command(dev.gateway, c);
  if (devserver::MailService::knows(c)) return mail.command(dev.gateway, c);
  if (devserver::CityService::knows(c)) return city.command(dev.gateway, c);
  if (devserver::ShopService::knows(c)) return shop.command(dev.gateway, c);
  if (devserver::GardenService::knows(c)) return garden.command(dev.gateway, c);
  if (devserver::BossService::knows(c)) return bosses.command(dev.gateway, c);
  return "the local test server knows no \"" + c + "\" (see --help)";
}

}  // namespace qm::app
