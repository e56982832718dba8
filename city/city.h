// The personal city, the garden and the gather exchange. Built so far: what the partners need of
// it: the tech levels, the city load's partner-room record, the forwarding of the partner room's
// upgrade and cooldown replies, and the partner room's building status.
//
// Slots it asks for (filled by the partners; the defaults do nothing):
//   QMPartnerInitRoomInfo, MsgOnPartnerRoomSendUpgrade, QMPartnerRoomOnSendClear
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "city/city_data.h"
#include "host/message.h"
#include "host/value.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// A building's record of the city load.
struct CityBuildingRecord {
  std::int64_t level = 0;
  std::optional<std::int64_t> leftTime;  // seconds of cooldown left when taken
};

struct CityPartnerSlots {
  // The partner room's record of the city load (none when the load has none) and its
  // elapsedTime.
  Slot<void(std::optional<CityBuildingRecord> room, std::int64_t elapsed)> QMPartnerInitRoomInfo{
      "QMPartnerInitRoomInfo"};
  Slot<void(Message& reply)> MsgOnPartnerRoomSendUpgrade{"MsgOnPartnerRoomSendUpgrade"};
  Slot<void(Message& reply)> QMPartnerRoomOnSendClear{"QMPartnerRoomOnSendClear"};
};

class City {
 public:
  explicit City(Logic& logic) : L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init();
  void QMGatherUpdate(std::int64_t /*tick*/) {}
  void QMCollectLoop() {}

  CityPartnerSlots partner;

  // Tech levels by tech id (46000-46012); every tech is at level 1 until the city load.
  std::map<int, std::int64_t> bookSubRoomTable;
  std::int64_t tech_level(int techId) const;

  // -1 while the building's feature is closed, 0 open and not yet visited, 1 visited.
  int QMGetBuildingStatusById(int buildingId) const;
  // Reports the building as visited once (1214).
  void sendBuildingStatus(int buildingId);

  void HandlerInitData(Message& m);
  void HandlerMainRise(Message& m);
  void OnMsgCancelCoolingTime(Message& m);

 private:
  Logic& L;
  std::set<int> visited_;
};

}  // namespace qm
