/*
 * Enters the mount message schemas into the net catalogue and converts the ridedata text to
 * records and back. Both converters share one field order, id, up, lv, use, so a change to one
 * must be matched in the other.
 */
#include "growth/mount_messages.h"

#include <string>

#include "net/net.h"
#include "runtime/util.h"

namespace qm {

void declare_mount_messages(Net& net) {
  // The default of result is -1 because the handlers in mount_screen.cpp take 0 as success.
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

std::vector<RideRecord> parse_ride_data(std::string_view text) {
  std::vector<RideRecord> out;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, "|")) {
    std::vector<std::string> f = QMUtilStringSplit2(rec, ",");
    // A wrong field count drops this record alone and the loop goes on: "1,2,3|40000,1,5,1" gives
    // one record.
    if (f.size() != 4) continue;
    auto id = whole_number(f[0]), up = whole_number(f[1]), lv = whole_number(f[2]);
    auto use = whole_number(f[3]);
    if (id && up && lv && use) out.push_back({*id, *up, *lv, *use});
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
  // No records are written as the word parse_ride_data tests for first, so the text reads back as
  // an empty list.
  return out.empty() ? "empty" : out;
}

}  // namespace qm
