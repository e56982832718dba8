// The local test server's escort: each character's own run (grade, arrival, the day's runs,
// robberies and refreshes left, today's incense) and the runners of the test server's own
// players on the road. It answers every escort request with the results and errors the game
// server gives, and pushes the own run's arrival (5925) when it is asked after the arrival.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct EscortSheet {
  int state = 0;  // 1 while the own run is on the road
  std::int64_t endTime = 0, needTime = 0;
  int emissary = 1;  // grade on offer, or of the run
  int runsLeft = 3, robsLeft = 5, helpsLeft = 3;
  int refreshes = 0;
  int incense = 0;  // today's incense kind, 0 none
};
inline void describe(RecordIo& io, EscortSheet& s) {
  io("state", s.state)("endTime", s.endTime)("needTime", s.needTime)("emissary", s.emissary)(
      "runsLeft", s.runsLeft)("robsLeft", s.robsLeft)("helpsLeft", s.helpsLeft)(
      "refreshes", s.refreshes)("incense", s.incense);
}

// A runner of another player on the road.
struct EscortRoadRunner {
  std::int64_t charId;
  const char* name;
  int level, emissary;
  std::int64_t needTime;
  int robbed;
};

class EscortService {
 public:
  explicit EscortService(CharacterService& chars);
  EscortService() = default;
  // Scripts 5900-5930.
  void serve_on(Gateway& gateway);
  EscortSheet& sheet(int conn);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // The other players' runners, each started when the server started.
  std::map<std::int64_t, EscortRoadRunner> road;
  std::int64_t roadStart = 0;
  int incenseValue = 40;
  EscortSheet start;

 private:
  std::int64_t char_id(int conn);
  std::string char_list(Gateway& g, int conn);
  PerCharacter<EscortSheet> sheets_{"escort"};  // by character id
};

}  // namespace qm::devserver
