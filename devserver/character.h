// The local test server's side of the player's character: the own character's detail after the
// selection and after every change (level, currencies, stamina), the stamina purchase with its
// rising price and the day's limit by VIP level, and other players' details, partners in use
// and relationships.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/account_web.h"
#include "devserver/bag.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

// What the server keeps of a character.
struct CharacterSheet {
  std::int64_t charId = 0;
  std::string name;
  int job = 1;  // class 1 to 3
  int sex = 0;
  int level = 1;
  std::string title;
  std::int64_t honor = 0;
  std::int64_t exp = 0;
  std::int64_t gold = 5000;
  std::int64_t diamond = 100;
  std::int64_t soul = 0;
  std::int64_t knowledge = 0;
  int vip = 0;
  std::int64_t vp = 120;
  int buyCount = 0;  // stamina purchases today
  int reiki = 0;
  int status = 0;  // 0 alive
  // Seconds to the next stamina point.
  std::int64_t vpLeft = 360;
};
void describe(RecordIo& io, CharacterSheet& c);

struct PartnerInUse {
  std::int64_t id = 0;
  int level = 1;
};

struct OtherPlayer {
  CharacterSheet sheet;
  std::vector<PartnerInUse> partners;
  int relationship = 3;  // to the own character: 1 friend, 2 blacklisted, 3 neither
};

// The attributes of a class at a level: the class's base values and growth, with the battle
// power weighed from them.
struct CharacterAttributes {
  std::int64_t atk, def, matk, mdef, maxHp, crit, block, spd, power;
};
CharacterAttributes attributes_of(int job, int level);

// Stamina purchases a VIP level allows a day.
int stamina_purchases_allowed(int vip);

// Experience that fills the character's level raises it, the rest carried into the next, as
// the level table says; the top level of the table keeps what it has. The levels gained.
int settle_experience(CharacterSheet& c);

// A reward of a currency, by its reward type code, added to the character, the sum saturating:
// spirit stones, diamonds, war soul, insight, prestige, stamina and experience. False for a
// code the character holds none of (an item, battlefield points, the tournament score), which
// the caller gives its own way or not at all.
bool add_reward(CharacterSheet& c, std::int64_t code, std::int64_t amount);

class CharacterService {
 public:
  // Other players: one the own character may look at, and the first robot player.
  CharacterService();

  // Scripts the character's requests on the gateway: the detail request 12, the stamina
  // purchase 200, the partners in use 7012, the relationship 1818, and the hand-over's
  // open-feature query 3200, after which the own detail goes out. The characters come from
  // the book the road selects them from.
  void serve_on(Gateway& gateway, AccountBook& book);

  // The bag becomes the characters': each connection's character has its own, and a stamina
  // potion used restores the character's stamina (refused at its cap), with its detail sent.
  void keep_bags_of(BagService& bag);

  // The own character of a connection: the one it entered the game with (its selection the
  // road accepted), whatever the connection asks first; none before. The sheet is the
  // character's, kept in the gateway's store: a reconnect or the next run finds it as it was.
  CharacterSheet* me(int conn);
  // The id of the connection's own character, none before its selection.
  std::optional<std::int64_t> char_of(int conn);
  // Deletes an account's characters with every service's record of them, so that its next
  // entry creates a new character. The number deleted, none for an unknown account.
  std::optional<int> retire(Gateway& gateway, const std::string& account);
  // Sends the own character's detail on the connection.
  void send_detail(Gateway& gateway, int conn);
  // Changes of the own character, each followed by its detail.
  void set_level(Gateway& gateway, int conn, int level);
  void add_currency(Gateway& gateway, int conn, std::int64_t gold, std::int64_t diamond);
  void set_vip(Gateway& gateway, int conn, int vip);
  // Stamina and experience gained (may be negative), each followed by the detail. Whatever
  // changed the experience, the detail sent after it carries the levels it filled.
  void add_stamina(Gateway& gateway, int conn, std::int64_t vp);
  void add_exp(Gateway& gateway, int conn, std::int64_t exp);
  // Told when a detail carried a higher level than the character had (by experience or by
  // the level command), once the detail has gone out.
  std::function<void(Gateway&, int conn, int level)> level_rose = [](Gateway&, int, int) {};

  // A command of the main program's session, on the latest connection: "level N",
  // "currency GOLD DIAMONDS" (added, may be negative), "vip N", "stamina N" (added), "exp N"
  // (added), "new-character ACCOUNT" (see retire). The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::map<std::int64_t, OtherPlayer> others;
  // What a new character starts with (its id, name, class, sex and level come from the book).
  CharacterSheet start;

 private:
  void buy_stamina(Gateway& gateway, int conn);
  CharacterSheet* select(Gateway& gateway, int conn);
  Fields detail_fields(const CharacterSheet& c) const;

  AccountBook* book_ = nullptr;
  Gateway* gateway_ = nullptr;
  std::map<int, std::int64_t> selected_;  // character id by connection
  PerCharacter<CharacterSheet> sheets_{"character"};
};

}  // namespace qm::devserver
