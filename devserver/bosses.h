// The local test server's bosses: the public boss (its two openings a day, the ready phase, the
// shared HP pool, deaths and revives, buffs, the damage ranking, the rewards, the entrance
// pushes) with its paid substitute, and the world boss (fights per opening, bought fights,
// buffs, the revive wait and the kill reward). Both run on the server's clock in the server's
// time zone; a test or a session step sets the time of day ("bosses clock HH:MM:SS"), which
// moves the whole server's clock and tells the client with the heartbeat's reply. What it keeps
// of a character is in the per-character store; the pools, the ranking and the clock are the
// service's own.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/battle.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "devserver/scene.h"
#include "shop/gifts.h"

namespace qm::devserver {

struct BossSheet {
  std::int64_t day = -1;  // the server day the counts below belong to
  int publicBuffs = 0;
  std::int64_t reviveAt = 0;  // public boss: dead until then
  int substitute = 0;         // the grade bought for the day, 0 none
  int worldFights = 20, worldBuysLeft = 3, worldBuffs = 0;
  std::int64_t worldReviveAt = 0;
};
inline void describe(RecordIo& io, BossSheet& s) {
  io("day", s.day)("publicBuffs", s.publicBuffs)("reviveAt", s.reviveAt)(
      "substitute", s.substitute)("worldFights", s.worldFights)("worldBuysLeft", s.worldBuysLeft)(
      "worldBuffs", s.worldBuffs)("worldReviveAt", s.worldReviveAt);
}

// A boss row as the server fights it: the scene it opens, its group and the monster leading it.
struct BossRow {
  std::int64_t scene;
  int group, monster;
  int from;  // world boss: the least level of its bracket; public boss: its opening, seconds
};

class BossService {
 public:
  // The world boss's rows by level bracket (16000 for 20-39, then one a ten levels to 16005 from
  // 80), the public boss's by opening (17000 at 13:00, 17001 at 22:00).
  static const std::vector<BossRow>& world_rows();
  static const std::vector<BossRow>& public_rows();
  // The world boss a character of that level meets; the public boss of the opening holding the
  // time of day t (the first row outside every opening).
  static const BossRow& world_row(std::int64_t level);
  static const BossRow& public_row(std::int64_t t);
  // What a row's boss is called: its group's name.
  static std::string name_of(const BossRow& row);

  BossService(CharacterService& chars, SceneService& scene, BattleService& battle);
  // Scripts 3800-3816 and 3900-3925, plans the two boss scenes, and follows the battles.
  void serve_on(Gateway& gateway);

  static constexpr int kZone = 8 * 3600;  // the server's time zone, seconds east of UTC
  static constexpr std::int64_t kPublicHp = 500000, kWorldHp = 200000;
  static constexpr int kReady = 600, kWorldReady = 300;  // seconds of the ready phases
  static constexpr std::int64_t kDamage = 40000;         // what one battle takes off a boss

  // The server's time of day now, in seconds.
  std::int64_t seconds_of_day(const Gateway& g) const;
  // The public boss's phase: 0 closed, 1 ready, 2 fighting.
  int public_phase(const Gateway& g) const;
  int world_phase(const Gateway& g) const;

  // "bosses clock HH:MM:SS" moves the server's clock to that time of day (later today, or
  // tomorrow); "bosses hp N" sets the public boss's pool. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // What the server keeps of a character today (a new day starts its counts again).
  BossSheet& sheet_of(const Gateway& g, std::int64_t charId);

  std::int64_t publicHp = kPublicHp, worldHp = kWorldHp;
  std::map<std::int64_t, std::int64_t> damage;  // character -> damage on the public boss
  std::map<std::int64_t, std::string> names;    // character -> name, for the ranking
  std::int64_t shift = 0;                       // seconds added to the gateway's own clock
  // The character a connection plays (the character service's, unless a test says).
  std::function<CharacterSheet*(int conn)> me;
  std::function<void(Gateway&, int conn)> send_detail;
  // Posts a system mail with the rewards as attachments to a character: the bosses' rewards
  // come by mail. Default: none is posted.
  std::function<void(Gateway&, std::int64_t charId, const std::string& title,
                     const std::string& content, const std::vector<GiftReward>& rewards)>
      post = [](Gateway&, std::int64_t, const std::string&, const std::string&,
                const std::vector<GiftReward>&) {};

 private:
  BossSheet& sheet(Gateway& g, int conn);
  std::int64_t now(const Gateway& g) const { return g.clock(); }
  // Pushes what a change of phase tells the client (3915, 3916, 3917; 3808, 3815, 3816).
  void follow_phases(Gateway& g);
  void follow_world_phase(Gateway& g);
  // The public boss is down: the notice to everyone, and each fighter's rewards by mail.
  void public_boss_killed(Gateway& g, const CharacterSheet* killer);
  // Each fighter of the opening, once, its rewards by mail: for its damage, its rank among
  // the first ten, and the last blow when killer names it.
  void reward_ranking(Gateway& g, const CharacterSheet* killer);
  std::string ranklist() const;
  std::string myrank(std::int64_t charId) const;
  void fight(Gateway& g, int conn, int module, std::int64_t hp, std::int64_t maxhp,
             std::int64_t boss, const std::string& name);
  void finished(Gateway& g, int conn, bool won);

  SceneService& scene_;
  BattleService& battle_;
  Gateway* gateway_ = nullptr;
  PerCharacter<BossSheet> sheets_{"bosses"};
  int lastPublicPhase_ = -1, lastWorldPhase_ = -1;
  bool rewarded_ = false;   // the opening's ranking has had its rewards
  int fightingModule_ = 0;  // the boss battle running, 4 or 5
  std::optional<ScriptedBattle> saved_;
};

}  // namespace qm::devserver
