// The local test server's part of the new-player guide and the assistant screen: it keeps the
// guide records the client reports (3502, answered with 3503) and hands them back when the
// client asks at login (3500, answered with 3501); it answers the assistant's query (3750)
// with the cards' progress (3751).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/gateway.h"

namespace qm::devserver {

class GuideService {
 public:
  void serve_on(Gateway& gateway);

  // "guide-records TEXT" (records "guide,step" joined by "|", "-" for none) replaces the kept
  // records; "guide-refuse on|off" refuses the reports that follow; "helper TEXT" sets the
  // progress the assistant's query is answered with. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(const std::string& command);

  // The records kept, by guide id, and every report as it came ("13,2").
  std::map<int, int> records;
  std::vector<std::string> reports;
  bool refuse = false;
  std::string helper_progress = "1_3_8|2_0|4_2|25_3_5|26_0_5|30_1_5|16_5_5";
};

}  // namespace qm::devserver
