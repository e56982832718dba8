#include "growth/mount_messages.h"

#include <charconv>
#include <string>

#include "net/net.h"
#include "runtime/util.h"

namespace qm {

void declare_mount_messages(Net& net) {
  net.QMProtInclude("protRide",
                    {
                        {protRideDataReqId, {{"charId", -1}}},
                        {protRideDataBackId, {{"ridedata", "empty"}}},
                        {protRideUnlockReqId, {{"charId", -1}, {"rideId", -1}}},
                        {protRideUnlockBackId, {{"rideId", -1}, {"ridelv", -1}, {"result", -1}}},
                        {protRideUpgradeReqId, {{"charId", -1}, {"rideId", -1}}},
                        {protRideUpgradeBackId, {{"result", -1}}},
                        {protRideReplaceReqId, {{"charId", -1}, {"rideId", -1}}},
                        {protRideReplaceBackId, {{"result", -1}}},
                        {protRideUnlockItemId, {{"itemId", -1}, {"itemNum", -1}}},
                        {protRideUpStageReqId, {{"charId", -1}, {"rideId", -1}}},
                        {protRideUpStageBackId, {{"result", -1}}},
                    });
}

namespace {
bool number(const std::string& s, std::int64_t& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && !s.empty();
}
}  // namespace

std::vector<RideRecord> parse_ride_data(std::string_view text) {
  std::vector<RideRecord> out;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, "|")) {
    std::vector<std::string> f = QMUtilStringSplit2(rec, ",");
    RideRecord r;
    if (f.size() != 4 || !number(f[0], r.id) || !number(f[1], r.up) || !number(f[2], r.lv) ||
        !number(f[3], r.use)) {
      continue;
    }
    out.push_back(r);
  }
  return out;
}

std::string format_ride_data(const std::vector<RideRecord>& records) {
  std::string out;
  for (const RideRecord& r : records) {
    if (!out.empty()) out += '|';
    out += std::to_string(r.id) + "," + std::to_string(r.up) + "," + std::to_string(r.lv) + "," +
           std::to_string(r.use);
  }
  return out.empty() ? "empty" : out;
}

}  // namespace qm
