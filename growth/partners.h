// Partners: what the client computes from the partner table for the host-built partner screens,
// the partner window and its two pages, the partner room with its upgrade and cooldown, and the
// partner messages with the two records the client keeps (the known partner ids and the saved
// formation). The host keeps the partner list itself; the server decides every outcome.
//
// Slots it asks for (filled by their owners once built; the defaults keep the screens working):
//   clear1_viplv               the VIP table's free-cooldown level: 2, the shipped value
//   tech_level                 the city's tech levels the partners' attributes grow with: 1
//   sendBuildingStatus         the city's report of the room entered: nothing
// The partner room is home building 13003 of the personal city, which stands above: the city
// hands it its record of the load and its rise and clear replies.
// Slots it fills: the hand-over's formation request, the character record's resource push, the
// character screen's partner lookups, and the openers of the main screen, the battle's defeat
// advice and the router (103, 104).
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "growth/partner_messages.h"
#include "host/message.h"
#include "model/partner_data.h"
#include "runtime/slot.h"
#include "ui/anim_conf.h"

namespace qm {

class Logic;
struct CharData;

// Router types of the partner room and the formation page; the function-open id of the partner
// room; guide targets the window reports.
inline constexpr int kRouterPartnerRoom = 103;
inline constexpr int kRouterPartnerFormat = 104;
inline constexpr int kFunctionPartnerRoom = 21;
inline constexpr int kGuidePartnerDetail = 134;
inline constexpr int kGuidePartnerFormat = 138;
inline constexpr int kPartnerPageDetail = 1;
inline constexpr int kPartnerPageFormat = 2;

// The partner room's record of the city load, as the city hands it over.
struct PartnerRoomRecord {
  std::int64_t level = 0;
  std::optional<std::int64_t> leftTime;  // seconds of cooldown left when taken
};

struct PartnersNeighbours {
  Slot<std::optional<int>()> clear1_viplv{"clear1_viplv", [] { return std::optional<int>(2); }};
  // The level of a tech of the city's tech tower; 1, a tech never risen, until the city tells.
  Slot<std::int64_t(int techId)> tech_level{"tech_level", [](int) { return std::int64_t{1}; }};
  // Tells the server a city building was entered, once a game entry.
  Slot<void(int buildingId)> sendBuildingStatus{"sendBuildingStatus"};
};

// The partner window (one at a time); ids of none while not there.
struct PartnerWindowState {
  std::optional<int> window, detail, format;
  std::optional<int> page;  // the page last asked for
  PathList plists, icons;   // loaded for the window
};

class Partners {
 public:
  explicit Partners(Logic& logic) : L(logic) {}
  // Declares the partner and magic-weapon messages, registers the handlers, the fixed names the
  // host's partner screens call, and fills the slots listed above.
  void init();

  PartnersNeighbours neighbours;

  // ---- Partner data (plain queries) ------------------------------------------------------------
  double QMPartnerGetPartnerAtt(std::int64_t id, double lv, int index) const;
  double QMPartnerGetUpgrade(std::int64_t id, double lv, int index) const;
  std::int64_t QMPartnerGetUnlock(std::int64_t id, int index) const;
  std::int64_t QMPartnerGetNextUnlockLevel() const;
  bool QMPartnerGetPartnerAvailable(std::int64_t id) const;
  PartnerDefaultSkills QMPartnerGetDefaultSkillId(std::int64_t id) const;
  std::string QMPartnerGetSkillNameById(std::int64_t skillId) const;
  std::string QMPartnerGetSkillDescById(std::int64_t skillId) const;
  std::string QMPartnerGetSkillIconById(std::int64_t skillId) const;
  std::string QMPartnerGetPartnerName(std::int64_t id) const;
  std::string QMPartnerGetPartnerIcon(std::int64_t id) const;
  std::string QMPartnerGetCharAvatar(std::int64_t classId, std::int64_t sexId) const;
  std::string QMPartnerGetMyAvatar() const;
  // The stand animation of a partner, or of the own character for id 0; nullptr for none.
  const BasicAnim* stand_animation(std::int64_t id) const;
  std::string QMPartnerGetAnimFormat(std::int64_t id) const;
  std::string QMPartnerGetAnimPlist(std::int64_t id) const;
  int QMPartnerGetAnimFrameCount(std::int64_t id) const;
  std::pair<double, double> QMPartnerGetAnimAnchor(std::int64_t id) const;
  int QMPartnerGetAnimFrameSpeed(std::int64_t id) const;
  std::string QMPartnerGetPartnerAtkTypeName(std::int64_t id) const;
  std::string QMPartnerGetPartnerTypeResById(std::int64_t id) const;
  int QMPartnerGetRewardLevel(std::int64_t id) const;
  std::string QMPartnerGetRewardString(std::int64_t id) const;
  int QMPartnerGetFreeCoolVipLevel() const;

  // ---- Partner window ------------------------------------------------------------------------
  void QMPartnerScene(int page);
  void QMPartnerSceneCreate();
  void QMPartnerSceneSetUI(int page);
  void QMPartnerDetailCreate();
  void QMPartnerDetailRemove();
  void QMPartnerFormatCreate();
  void QMPartnerFormatRemove();
  void QMPartnerSceneDestructor();
  // The character detail's resource push, before the record takes the new values.
  void QMPartnerOnUpdateMyResources(const CharData& old, const CharData& next);
  const PartnerWindowState& window() const { return win_; }

  // ---- Partner room --------------------------------------------------------------------------
  void QMPartnerRoomCreate();
  void QMPartnerRoomRemove();
  void QMPartnerInitRoomInfo(std::optional<PartnerRoomRecord> room, std::int64_t elapsed);
  std::int64_t QMPartnerRoomGetLevel() const { return roomLevel_; }
  std::int64_t QMPartnerRoomUpgradeMoney() const;
  void QMPartnerRoomSendUpgrade();
  void MsgOnPartnerRoomSendUpgrade(Message& reply);
  void QMPartnerRoomClearMsgBoxCreate();
  void QMPartnerRoomClearMsgBoxHandler(int box, int result);
  void QMPartnerRoomSendClear();
  void QMPartnerRoomOnSendClear(Message& reply);
  std::int64_t QMPartnerRoomGetCoolTime() const;
  std::optional<int> room() const { return room_; }

  // ---- Partner messages and state ------------------------------------------------------------
  void MsgSendPartnerUpgrade(std::int64_t id);
  void MsgSendPartnerUnlock(std::int64_t id);
  void MsgSendPartnerSetFight(std::int64_t id);
  void QMPartnerSendFormation(const std::string& formation);
  void MsgSendGetPartnerFormation();
  void QMPartnerSavePartnerFormation(const std::string& formation);
  std::int64_t QMPartnerGetMyResourcesValue(int index) const;

  void MsgOnPartnerInfo(int fd, Message& m);
  void MsgOnPartnerUpdate(int fd, Message& m);
  void MsgOnPartnerUpgrade(int fd, Message& m);
  void MsgOnSendPartnerUnlock(int fd, Message& m);
  void MsgOnGetPartnerFormation(int fd, Message& m);
  void MsgOnSendPartnerFormation(int fd, Message& m);

  // Every partner id known in this game entry (owned or offered), each mapped to 0.
  std::map<std::int64_t, int> globalPartnerIdList;
  // Partner id -> formation place, as the server last accepted it.
  std::map<std::int64_t, std::int64_t> globalPartnerFormat;

 private:
  void register_handlers();
  void fill_slots();
  std::string word(int key) const;
  void shortage_or_text(bool prompt, int type, std::int64_t code);
  std::int64_t vip_level() const;

  Logic& L;
  PartnerWindowState win_;
  std::optional<int> room_;
  std::int64_t roomLevel_ = 0;
  // Formations sent and not yet answered, oldest first.
  std::deque<std::string> pendingFormations_;
};

}  // namespace qm
