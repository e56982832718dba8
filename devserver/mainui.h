// The local test server's part of the main screen: it keeps the features a character's client
// reports open (3202, answered with 3203), and on a session's command sends the icon push 2451,
// the experience-buff push 2457, the daily-task notice 10028 and the list of open features 3201.
// The list the hand-over asks for, the level changes and the stamina purchase 201 are the
// character service's (devserver/character.h).
#pragma once

#include <optional>
#include <set>
#include <string>

#include "devserver/gateway.h"

namespace qm::devserver {

class MainUiService {
 public:
  void serve_on(Gateway& gateway);

  // "icon ICON VALUE FLAG [TYE]", "expbuff BUFF COEFFICIENT", "daily RESULT",
  // "open-list IDS" (ids joined by "|"), on the latest connection. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // Feature ids the clients reported open.
  std::set<int> reported;
};

}  // namespace qm::devserver
