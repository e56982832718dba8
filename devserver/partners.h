// The local test server's partners: each character's partners with their levels, skills and
// fight flags, its formation, and its partner room with the room's level and upgrade cooldown.
// It answers the formation request 7008 with the partner list 7000, the city load 1203 and the
// formation 7009, and every partner and partner-room request with its reply and result code,
// sending the changed partners (7001) and the character's detail after a payment as the game
// server does.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct OwnedPartner {
  std::int64_t level = 1;
  int fight = 0;
  std::int64_t active = 0, passive = 0;
};

// A new character owns the first partner, in the fight and in the formation, and a room of
// level 5 without cooldown.
struct PartnerSheet {
  std::map<std::int64_t, OwnedPartner> partners;
  std::map<std::int64_t, std::int64_t> formation;  // partner id -> place 1-9
  std::int64_t roomLevel = 5;
  std::int64_t roomCoolEnd = 0;  // server time the cooldown ends; 0 for none
  std::int64_t visits = 0;       // 1214 notices of the room
};
inline void describe(RecordIo& io, OwnedPartner& p) {
  io("level", p.level)("fight", p.fight)("active", p.active)("passive", p.passive);
}
inline void describe(RecordIo& io, PartnerSheet& s) {
  io("partners", s.partners)("formation", s.formation)("roomLevel", s.roomLevel);
  io("roomCoolEnd", s.roomCoolEnd)("visits", s.visits);
}

class PartnerService {
 public:
  explicit PartnerService(CharacterService& chars);
  PartnerService();
  // Scripts 7002, 7004, 7006, 7008, 7010, 1200, 1212 and 1214 on the gateway.
  void serve_on(Gateway& gateway);

  PartnerSheet& sheet(int conn);
  // A command of the main program's session, on the latest connection: "resources SOUL HONOR"
  // adds war soul and prestige to the own character and sends its detail. The reason when it
  // cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);
  PartnerSheet start;

  // Texts of the wire forms.
  static std::string list_text(const std::map<std::int64_t, OwnedPartner>& partners);
  static std::string formation_text(const std::map<std::int64_t, std::int64_t>& formation);
  std::string city_load(const PartnerSheet& s, std::int64_t now) const;

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // The city load's text sent with the partner list; empty: the partner room's own load.
  std::function<std::string(int conn, std::int64_t now)> city_text;

 private:
  void send_update(Gateway& g, int conn, std::int64_t id, const OwnedPartner& p);
  PerCharacter<PartnerSheet> sheets_{"partners"};  // by character id
};

}  // namespace qm::devserver
