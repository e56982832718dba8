// Message ids of the mounts: the whole mount state and the four actions of the mount screen
// (unlock, train, rank up, ride), each with its reply.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace qm {

class Net;

inline constexpr int protRideDataReqId = 58000;
inline constexpr int protRideDataBackId = 58001;
inline constexpr int protRideUnlockReqId = 58002;
inline constexpr int protRideUnlockBackId = 58003;
inline constexpr int protRideUpgradeReqId = 58004;
inline constexpr int protRideUpgradeBackId = 58005;
inline constexpr int protRideReplaceReqId = 58006;
inline constexpr int protRideReplaceBackId = 58007;
inline constexpr int protRideUnlockItemId = 58008;
inline constexpr int protRideUpStageReqId = 58009;
inline constexpr int protRideUpStageBackId = 58010;

// Enters the eleven schemas into the catalogue.
void declare_mount_messages(Net& net);

// One record of ridedata: a mount the player has unlocked, its stage, level and ridden flag.
struct RideRecord {
  std::int64_t id = 0;
  std::int64_t up = 1;
  std::int64_t lv = 0;
  std::int64_t use = 0;
};
// "id,stage,level,ridden|..." ("empty" or "": none). A record whose fields are not four numbers
// is skipped.
std::vector<RideRecord> parse_ride_data(std::string_view text);
// The same form, written.
std::string format_ride_data(const std::vector<RideRecord>& records);

}  // namespace qm
