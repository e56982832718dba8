// The bosses' tables and the times of day of the game server: the public boss's revive, buff
// and opening rows, the world boss's costs, and the seconds of the server's day, read in the
// server's time zone from the configuration (never the device's).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qm {

class Logic;

namespace data_publicboss {
struct Set {
  int revive_time, revive_cost, buff_cost;
};
struct BossInfo {
  int id;  // the scene template
  int opening_hour, opening_minute, opening_sec;
  int map_id;
};
const Set& set();
// buffid_buy of layer n (1 to 10); none outside.
std::optional<int> buff(std::int64_t n);
std::span<const BossInfo> boss_info();
}  // namespace data_publicboss

namespace data_worldboss {
struct Set {
  int challenge_timemax, revive_time, battle_cost, buff_cost;
  std::optional<int> revive_cost;  // the table carries none
};
const Set& set();
std::optional<int> buff(std::int64_t n);
}  // namespace data_worldboss

// The text of a buff row for n layers of a boss's buff table: none when either row is missing.
std::optional<std::string> boss_buff_text(std::optional<int> buffId);

// Seconds since midnight of the game server's day at server time t.
std::int64_t server_seconds_of_day(const Logic& L, std::int64_t t);

// The sprite sheets both boss overlays draw from (the world boss's and the battle's).
inline constexpr const char* kBossOverlaySheet = "uitexture/uiWorldBoss/uiWorldBoss.plist";
inline constexpr const char* kBossBattleSheet = "uitexture/battle/uiBattle.plist";
// A boss overlay's countdown label on the UI layer: seconds counted down in the overlays' one
// style, at most a month, so that a server's nonsense does not overflow the label; a handler,
// when named, is called when it runs out.
int boss_countdown_label(Logic& L, double seconds, const std::string& handler = "");
// Server time of midnight of the server's day holding t.
std::int64_t server_midnight(const Logic& L, std::int64_t t);
// The time of day as the whole number HHMMSS.
std::int64_t server_hhmmss(const Logic& L, std::int64_t t);

}  // namespace qm
