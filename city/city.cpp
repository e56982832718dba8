#include "city/city.h"

#include <string>

#include "hud/hud.h"
#include "quests/quests.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {

constexpr const char* kTag = "【家园】";
constexpr int kPartnerRoomFunction = 21;
const Value* field(const Value& t, const Key& k) {
  return t.is_table() ? t.table()->find(k) : nullptr;
}

}  // namespace

void City::init() {
  using namespace Prot_MyCity_Id;
  L.net.QMProtInclude(
      "Prot_MyCity",
      {
          {CS_UpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}}},
          {SC_OnUpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}, {"errorCode", -1}}},
          {SC_Loaded, {{"charId", -1}, {"data", ""}, {"collecttime", -1}, {"errorCode", -1}}},
          {CS_CancelCoolTime, {{"charId", -1}, {"buildingId", -1}, {"index", -1}}},
          {SC_CancelCoolTime,
           {{"charId", -1}, {"buildingId", -1}, {"index", -1}, {"errorCode", -1}}},
          {CS_BuildOpenNotice, {{"buildingId", -1}}},
      });
  L.net.QMProtRegHandler(SC_Loaded, [this](int, Message& m) { HandlerInitData(m); });
  L.net.QMProtRegHandler(SC_OnUpGrade, [this](int, Message& m) { HandlerMainRise(m); });
  L.net.QMProtRegHandler(SC_CancelCoolTime, [this](int, Message& m) { OnMsgCancelCoolingTime(m); });
}

std::int64_t City::tech_level(int techId) const {
  auto it = bookSubRoomTable.find(techId);
  return it == bookSubRoomTable.end() ? 1 : it->second;
}

int City::QMGetBuildingStatusById(int buildingId) const {
  if (buildingId == MyCityBuildingType::Freind &&
      !L.hud.functionOpen.QMGetFunctonOpenState(kPartnerRoomFunction)) {
    return -1;
  }
  return visited_.count(buildingId) ? 1 : 0;
}

void City::sendBuildingStatus(int buildingId) {
  if (visited_.count(buildingId)) return;
  L.net.send(Prot_MyCity_Id::CS_BuildOpenNotice, {{"buildingId", buildingId}});
  visited_.insert(buildingId);
}

void City::HandlerInitData(Message& m) {
  const Value& data = m.get("data");
  // Read by the quests' table text reader, which runs nothing.
  std::optional<Value> load;
  if (data.is_text()) load = QMUnserialize(data);
  if (!load || !load->is_table()) {
    L._LogInfo("【Warning】", std::string(kTag) + "家园数据无法读取");
    return;
  }
  std::int64_t elapsed = 0;
  if (const Value* e = field(*load, Key(std::string("elapsedTime"))); e && e->is_number()) {
    elapsed = e->as_int();
  }
  // Tech levels out of range keep their old values.
  if (const Value* book = field(*load, Key(std::int64_t{MyCityBuildingType::BookRoom}))) {
    if (const Value* sub = field(*book, Key(std::string("subRoom")))) {
      for (int tech = kFirstTech; tech <= kLastTech; ++tech) {
        const Value* lv = field(*sub, Key(std::int64_t{tech}));
        if (!lv || !lv->is_int()) continue;
        if (!ranges::count(lv->as_int())) {
          L._LogInfo("【Warning】", std::string(kTag) + "科技等级无效：" + std::to_string(tech));
          continue;
        }
        bookSubRoomTable[tech] = lv->as_int();
      }
    }
  }
  std::optional<CityBuildingRecord> room;
  if (const Value* r = field(*load, Key(std::int64_t{MyCityBuildingType::Freind}));
      r && r->is_table()) {
    CityBuildingRecord rec;
    const Value* lv = field(*r, Key(std::string("level")));
    if (!lv || !lv->is_int() || !ranges::count(lv->as_int())) {
      L._LogInfo("【Warning】", std::string(kTag) + "妖仙阁等级无效");
    } else {
      rec.level = lv->as_int();
      if (const Value* left = field(*r, Key(std::string("leftTime"))); left && left->is_number()) {
        rec.leftTime = left->as_int();
      }
      room = rec;
    }
  }
  partner.QMPartnerInitRoomInfo(room, elapsed);
}

void City::HandlerMainRise(Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("buildingType") == MyCityBuildingType::Freind) partner.MsgOnPartnerRoomSendUpgrade(m);
}

void City::OnMsgCancelCoolingTime(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
    return;
  }
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("消除冷却成功", "家园"), 0);
  if (m.i("buildingId") == MyCityBuildingType::Freind) partner.QMPartnerRoomOnSendClear(m);
}

}  // namespace qm
