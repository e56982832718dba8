// The local test server's activity points: each character's count of every activity thing
// today, the points they add once done and the gift tiers claimed. It answers the data request
// 3700 with 3701 and the claims 3702 with 3703 (and the refusals the client lists), and pushes
// 3707 when a thing reaches its day's count. Logging in is the first thing done each day. A
// tier claimed gives the drop package its window shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct ActivitySheet {
  std::map<int, int> counts;   // thing id -> times today
  std::map<int, int> claimed;  // tier -> 1
  bool loggedIn = false;
};

class ActivityService {
 public:
  ActivityService(CharacterService& chars, BagService& bag);
  ActivityService() = default;
  // Scripts 3700 and 3702.
  void serve_on(Gateway& gateway);

  ActivitySheet& sheet(int conn);
  // The day's points of a sheet.
  int points(const ActivitySheet& s) const;
  // One more of a thing done on the connection; 3707 when it reaches its count.
  void thing_done(Gateway& gateway, int conn, int thingId);

  // The drop package a tier's claim gives, the one its window shows; 0 for no tier.
  static int tier_gift(std::int64_t tier);

  // A command of the main program's session: "activity-done THING" does the thing as often
  // as its day's count asks, on the latest connection.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  std::function<void(Gateway&, int conn, std::int64_t item, std::int64_t count)> give_items =
      [](Gateway&, int, std::int64_t, std::int64_t) {};

 private:
  // A drop package's entries: the items into the bag, the currencies to the character.
  void give_package(Gateway& g, int conn, int dropId);
  std::map<std::int64_t, ActivitySheet> sheets_;  // by character id
};

}  // namespace qm::devserver
