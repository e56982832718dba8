// The partner room: home building 13003 of the personal city, whose level caps the partners'
// levels. The host builds the room's screen and keeps its upgrade cooldown.
#include <cmath>

#include "growth/partners.h"
#include "host/ops_partner.h"
#include "model/char_data.h"
#include "model/city_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// The same key goes to the check box when it is created and to QMSetMsgBoxTimeCheckBlock once it
// is confirmed; the two uses must agree for the setting to be found again.
constexpr const char* kClearFlag = "QMPartnerRoomClear";
}  // namespace

std::int64_t Partners::vip_level() const {
  return L.golbalCharData().vipLevel;
}

void Partners::QMPartnerRoomCreate() {
  // A room that is still there is removed first, so room_ names the one room on screen.
  if (room_) QMPartnerRoomRemove();
  const int id = L.host.partner.CQMPartnerRoomNew();
  room_ = id;
  L.host.CQMsetScriptDestructor(id, "QMPartnerRoomDestructor");
  L.host.CQMAddSpriteToInterFaceLayer(id);
  if (vip_level() >= QMPartnerGetFreeCoolVipLevel())
    L.host.partner.CQMPartnerRoomUpdateCoolTime(room_, 0);
  neighbours.sendBuildingStatus(MyCityBuildingType::Freind);
}

void Partners::QMPartnerRoomRemove() {
  if (!room_) return;
  const int id = *room_;
  // room_ is emptied before the sprite is deleted, so code that runs during the deletion, such as
  // the QMPartnerRoomDestructor handler, already finds no room. The id is kept in a local for the
  // delete.
  room_.reset();
  L.host.CQMDelSprite(id);
}

void Partners::QMPartnerInitRoomInfo(std::optional<PartnerRoomRecord> room, std::int64_t elapsed) {
  // Without a record the level and the host's cooldown stay as they are.
  if (!room) return;
  roomLevel_ = room->level;
  // The record's time is as old as the load, so the seconds passed since are taken off: 300 left
  // with 120 elapsed gives 180, while 300 with 400 elapsed would be negative and is passed on as
  // 0.
  std::int64_t left = room->leftTime ? *room->leftTime - elapsed : 0;
  L.host.partner.CQMPartnerRoomInitTime(left < 0 ? 0 : left);
}

// The price is the cost of the current level's row times the building's factor, rounded down: 101
// at a factor of 0.5 gives 50. A result of 0 can also mean that a row is missing.
std::int64_t Partners::QMPartnerRoomUpgradeMoney() const {
  const CostAndCoolRow* step = MyCityCostAndCool(roomLevel_);
  const MainCoefficientRow* factors = MainCoefficient(MyCityBuildingType::Freind);
  if (!step || !factors) return 0;
  return static_cast<std::int64_t>(std::floor(step->cost * factors->cost));
}

void Partners::QMPartnerRoomSendUpgrade() {
  L.net.send(Prot_MyCity_Id::CS_UpGrade, {{"charId", Value(L.g.globalCharId)},
                                          {"buildingType", MyCityBuildingType::Freind},
                                          {"index", -1}});
  // The waiting display started here is ended by MsgOnPartnerRoomSendUpgrade, whatever the reply's
  // code.
  L.host.CQMStartRequestRunning();
}

void Partners::MsgOnPartnerRoomSendUpgrade(Message& reply) {
  L.host.CQMStopRequestRunning();
  const std::int64_t code = reply.i("errorCode");
  if (code == 0) {
    L.ui.QMMsgTextCreateWithString(word(5), 0);
    // The reply's level is not read: the client raises its own by one. The cooldown must come from
    // the row of the level before the rise, the same row that priced the upgrade, so that level is
    // kept.
    const std::int64_t before = roomLevel_;
    ++roomLevel_;
    std::int64_t cool = 0;
    if (vip_level() < QMPartnerGetFreeCoolVipLevel()) {
      const CostAndCoolRow* step = MyCityCostAndCool(before);
      const MainCoefficientRow* factors = MainCoefficient(MyCityBuildingType::Freind);
      if (step && factors) {
        // Cooldowns round up where prices round down: 45 at a factor of 0.5 is 22.5 and becomes
        // 23.
        cool = static_cast<std::int64_t>(std::ceil(step->coolTime * factors->coolTime));
      }
    }
    L.host.partner.CQMPartnerRoomUpdateCoolTime(room_, cool);
  } else if (code == 1200004 && room_) {
    // Type 1 is the helper scene that partner replies also open when gold is short. It needs the
    // room to stand on, so without a room this code falls to the plain error text.
    L.ui.QMJumptoHelperSceneWithoutResource(1, room_);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
  }
}

void Partners::QMPartnerRoomClearMsgBoxCreate() {
  if (!L.ui._uiCreateCheckMsgBox(word(9), 1, "QMPartnerRoomClearMsgBoxHandler", kClearFlag, 1)) {
    // When no box is created, the handler is called directly with result 1, as if the player had
    // confirmed.
    QMPartnerRoomClearMsgBoxHandler(0, 1);
  }
}

void Partners::QMPartnerRoomClearMsgBoxHandler(int, int result) {
  if (result == 0) return;
  // The cooldown may run out while the box is open, so it is read again here before anything is
  // sent.
  if (QMPartnerRoomGetCoolTime() == 0) {
    L.ui.QMMsgTextCreateWithString(word(10), 1);
  } else {
    QMPartnerRoomSendClear();
  }
  L.ui.QMSetMsgBoxTimeCheckBlock(kClearFlag);
}

void Partners::QMPartnerRoomSendClear() {
  L.net.send(Prot_MyCity_Id::CS_CancelCoolTime, {{"charId", Value(L.g.globalCharId)},
                                                 {"buildingId", MyCityBuildingType::Freind},
                                                 {"index", -1}});
}

void Partners::QMPartnerRoomOnSendClear(Message& reply) {
  if (reply.i("errorCode") != 0) return;
  // The cooldown is set to zero only on success; another code leaves the host's countdown running.
  L.host.partner.CQMPartnerRoomUpdateCoolTime(room_, 0);
}

std::int64_t Partners::QMPartnerRoomGetCoolTime() const {
  std::int64_t left = L.host.partner.CQMPartnerRoomGetCoolTime();
  // Negative values become 0, so the handler's test for 0 also covers a countdown that has passed
  // its end.
  return left < 0 ? 0 : left;
}

}  // namespace qm
