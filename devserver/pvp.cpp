/*
 * Works out the tournament state afresh for each screen load, from the gateway's clock and the
 * times in row 1 of dmconf.
 */
#include "devserver/pvp.h"

#include <ctime>

#include "pvp/pvp.h"
#include "pvp/pvp_messages.h"

namespace qm::devserver {

int PvpService::state_at(std::int64_t s) {
  const auto* c = data_deathmatch::dmconf(1);
  const std::int64_t applyFrom = c->applyTime * 3600 + c->applyTimeMinute * 60 + c->applyTimeSecond;
  const std::int64_t applyTo =
      c->applyEndtime * 3600 + c->applyEndtimeMinute * 60 + c->applyEndtimeSecond;
  const std::int64_t open = c->openTime * 3600 + c->openTimeMinute * 60 + c->openTimeSecond;
  // The end second is already outside: with sign-up until 19:00, 68399 gives 0 and 68400 gives -1.
  if (s >= applyFrom && s < applyTo) return 0;
  if (s >= open) return 1;
  return -1;
}

void PvpService::serve_on(Gateway& gateway) {
  gateway.on(protPvpLoadScene_C2S_Id, [this](Gateway& g, const Received& in) {
    const std::int64_t t = g.clock();
    std::int64_t s;
    if (utc_offset) {
      // The second modulo lifts negative sums: t = 0 with offset -3600 gives 82800.
      s = ((t + *utc_offset) % 86400 + 86400) % 86400;
    } else {
      std::time_t tt = static_cast<std::time_t>(t);
      std::tm tm{};
      localtime_r(&tt, &tm);
      s = tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
    }
    g.send(in.conn, protPvpLoadScene_S2C_Id, {{"state", state_at(s)}});
  });
}

}  // namespace qm::devserver
