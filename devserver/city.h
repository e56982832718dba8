// The local test server's personal city: each character's buildings with their levels and
// rise cool-downs on the server clock, the 13 techs with their shared cool-down, the collect
// window with its gathered spirit stones, the buildings already entered, and the gather
// exchange's uses of the day. It sends the city load 1203 (with the partner room of the
// partners' service), the collect state 1207 and the entered list 1216 after the hand-over's
// partner request, and answers the rises 1200, the clears 1212, the entries 1214, the collect
// 1204 and the exchange 5770-5777 with their result codes, sending the character's detail after
// each payment as the game server does. The partner room's rises and clears go on to the
// partners' service.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "devserver/partners.h"

namespace qm::devserver {

// One character's city. A new character's main building stands at level 3, the tech tower,
// warehouse and stove at level 2 and every tech at level 1, none cooling.
struct CitySheet {
  std::map<int, std::int64_t> levels{{13000, 3}, {13001, 2}, {13002, 2}, {13004, 2}};
  std::map<int, std::int64_t> coolEnds;  // building -> server time its cool-down ends
  std::map<int, std::int64_t> techs;     // tech id -> level (1 when absent)
  std::map<int, std::int64_t> techEnds;  // tech id -> server time its cool-down ends
  std::int64_t collectEnd = 0;           // end of the collect window; 0 none yet
  std::set<int> entered;
  std::int64_t gatherDay = -1;             // the day (server time / 86400) the uses count for
  std::map<int, std::int64_t> gatherUsed;  // kind 0-2 -> uses today
};
inline void describe(RecordIo& io, CitySheet& s) {
  io("levels", s.levels);
  io("coolEnds", s.coolEnds);
  io("techs", s.techs);
  io("techEnds", s.techEnds);
  io("collectEnd", s.collectEnd);
  io("entered", s.entered);
  io("gatherDay", s.gatherDay);
  io("gatherUsed", s.gatherUsed);
}

class CityService {
 public:
  CityService(CharacterService& chars, PartnerService& partners);
  // Without a character service: a test gives the character through me and send_detail.
  explicit CityService(PartnerService& partners);
  // Scripts 1200, 1204, 1212, 1214 and 5770-5777, and follows the partners' 7008 with 1207 and
  // 1216; the partners' 1203 carries this service's load. After the partners' serve_on.
  void serve_on(Gateway& gateway);

  CitySheet& sheet(int conn);
  // The city load's text at server time now.
  std::string load_text(const CitySheet& s, const PartnerSheet& room, std::int64_t now) const;

  // A command of the main program's session, on the latest connection: "insight N" adds
  // insight to the own character and sends its detail. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // After the reply to a collection of the gathered spirit stones that went through.
  std::function<void(Gateway&, int conn)> collected = [](Gateway&, int) {};

  static constexpr std::int64_t kClearPrice = 10;   // diamonds
  static constexpr std::int64_t kGatherPrice = 10;  // diamonds per exchange
  static constexpr std::int64_t kGatherUses = 20;   // uses of each exchange a day

 private:
  std::int64_t tech_level(const CitySheet& s, int tech) const;
  int cooling(const CitySheet& s, std::int64_t now) const;
  void send_collect(Gateway& g, int conn, const CitySheet& s) const;
  std::int64_t gathered(const CitySheet& s, std::int64_t now) const;

  PartnerService& partners_;
  PerCharacter<CitySheet> sheets_{"city"};
};

}  // namespace qm::devserver
