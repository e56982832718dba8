/*
 * Holds the bosses' fixed numbers and turns server time into times of the server's day. Midnight
 * and HHMMSS both build on server_seconds_of_day, so the time zone offset is applied in that one
 * place.
 */
#include "activities/boss_data.h"

#include <algorithm>

#include "runtime/logic.h"
#include "ui/res_conf.h"

namespace qm {

namespace {
constexpr std::int64_t kDay = 86400;
}

namespace data_publicboss {
const Set& set() {
  static constexpr Set kSet{30, 5, 5};
  return kSet;
}
// Layer 1 gives 62850 and layer 10 gives 62859.
std::optional<int> buff(std::int64_t n) {
  if (n < 1 || n > 10) return std::nullopt;
  return 62850 + static_cast<int>(n) - 1;
}
std::span<const BossInfo> boss_info() {
  static constexpr BossInfo kRows[] = {{17000, 13, 0, 0, 11800}, {17001, 22, 0, 0, 11800}};
  return kRows;
}
}  // namespace data_publicboss

namespace data_worldboss {
const Set& set() {
  static const Set kSet{20, 10, 5, 5, std::nullopt};
  return kSet;
}
std::optional<int> buff(std::int64_t n) {
  if (n < 1 || n > 10) return std::nullopt;
  return 62860 + static_cast<int>(n) - 1;
}
}  // namespace data_worldboss

std::optional<std::string> boss_buff_text(std::optional<int> buffId) {
  if (!buffId) return std::nullopt;
  const ResBuffRow* row = resourceConf_buff(*buffId);
  // A row with an empty description counts as missing, so callers never get an empty text.
  if (!row || row->description.empty()) return std::nullopt;
  return row->description;
}

std::int64_t server_seconds_of_day(const Logic& L, std::int64_t t) {
  // The second modulo keeps the result in 0 to 86399 even when the shifted time is negative, where
  // % alone would give a negative remainder.
  return ((t + L.config.CONF_SERVER_UTC_OFFSET) % kDay + kDay) % kDay;
}
int boss_countdown_label(Logic& L, double seconds, const std::string& handler) {
  // Clamped before the cast, since a double too large for int has no defined conversion.
  const int whole = static_cast<int>(std::clamp(seconds, 0.0, 30.0 * 86400));
  const int id =
      handler.empty()
          ? L.host.CQMLabelTimerTTF(whole, "Helvetica", 28, 0xFFFFFF, 6, true, std::nullopt, "")
          : L.host.CQMLabelTimerTTF(whole, "Helvetica", 28, 0xFFFFFF, 6, true, 0, handler);
  L.host.CQMAddSpriteToUILayer(id);
  return id;
}

std::int64_t server_midnight(const Logic& L, std::int64_t t) {
  return t - server_seconds_of_day(L, t);
}
std::int64_t server_hhmmss(const Logic& L, std::int64_t t) {
  const std::int64_t s = server_seconds_of_day(L, t);
  // For 45296 seconds: 12 * 10000 + 34 * 100 + 56 = 123456.
  return s / 3600 * 10000 + s % 3600 / 60 * 100 + s % 60;
}

}  // namespace qm
