// The public city the scene benchmarks play in: the player's character, the socket's number,
// the gathering task the tracker shows, and the scene update that stands another player there.
#pragma once

#include <cstdint>

#include "host/message.h"

namespace qm::bench {

inline constexpr std::int64_t kMe = 7001;
inline constexpr std::int64_t kCity = 14000;
inline constexpr int kFd = 7;
inline constexpr std::int64_t kGatherTask = 2002;

// The city's scene update of a rider (an add, a move, a ride ... by `type`) at a tile.
inline void rider_update(Message& m, int type, std::int64_t id, std::int64_t tmpl, int tx, int ty,
                         std::int64_t mount) {
  m["scene_template_id"].set_int(kCity);
  m["type"].set_int(type);
  m["actor_type"].set_int(1);
  m["actor_id"].set_int(id);
  m["actor_template_id"].set_int(tmpl);
  m["actory_name"].set_text("骑手");
  m["magic_weapon_id"].set_int(mount);
  m["tx"].set_int(tx);
  m["ty"].set_int(ty);
}

}  // namespace qm::bench
