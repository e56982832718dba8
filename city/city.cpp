// The city's state, messages, building status, the city scene and the cool-down window.
#include "city/city.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "account/account.h"
#include "account/char_module.h"
#include "city/garden_data.h"
#include "growth/growth.h"
#include "growth/partners.h"
#include "host/ops_city.h"
#include "host/ops_partner.h"
#include "host/ops_tasks.h"
#include "hud/function_open.h"
#include "hud/helper.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "model/vip_table.h"
#include "net/net.h"
#include "quests/find_road.h"
#include "quests/quests.h"
#include "quests/task_window_screens.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {

// Keeps the level, cool-down and entered-status records of the buildings, fills them from the
// server's load and replies, and pushes them into whichever building windows are open. init wires
// it up with message handlers, router openers and the callbacks through which the hud, helper,
// quests and partners reach it. A cool-down is held in two forms, endTime on the server clock and
// intervalTime counted down by the tick; set_cool writes both, and QMSetTableTime derives the
// second from the first. Sprite ids are optionals that say which windows stand, so updates test
// them before drawing.
constexpr const char* kTag = "【家园】";
constexpr int kPartnerRoomFunction = 21;

// Null covers both a value that is no table and a missing key, so callers can chain lookups on
// server data with one test. Integer keys and text keys are different entries; named builds the
// text form.
const Value* field(const Value& t, const Key& k) {
  return t.is_table() ? t.table()->find(k) : nullptr;
}
const Value* named(const Value& t, const char* name) {
  return field(t, Key(std::string(name)));
}
// The function-open feature of each building with a status.
std::optional<int> feature_of(int building) {
  // An empty result means the building has no status at all. 0 means it is known but has no
  // feature; QMGetBuildingStatusById answers -1 for both.
  switch (building) {
    case MyCityBuildingType::Main:
      return 20;
    case MyCityBuildingType::BookRoom:
      return 22;
    case MyCityBuildingType::WareHouse:
      return 0;  // no feature has id 0: the warehouse never blinks
    case MyCityBuildingType::Freind:
      return kPartnerRoomFunction;
    case MyCityBuildingType::Garden:
      return 23;
    default:
      return std::nullopt;
  }
}
// Walked to count opened but unentered buildings, and searched backwards through feature_of when a
// feature opens. A building missing here takes part in neither.
constexpr int kStatusBuildings[] = {13000, 13001, 13002, 13003, 13005};

}  // namespace

City::City(Logic& logic) : garden(logic, *this), L(logic) {
  // Until init installs the VIP table lookup no level frees a cool-down, so free_cool is false and
  // QMGetCoolTimeMinVipLv gives 9.
  neighbours.free_buildingcd = [](std::int64_t) { return 0; };
}

void City::on_game_entered() {
  // Windows left from the previous character go first, then the records are replaced whole, so
  // levels, cool-downs, entered buildings and queued sessions start from their defaults.
  if (caveViewId_) L.host.CQMDelSprite(*caveViewId_);
  if (caveBookId_) L.host.CQMDelSprite(*caveBookId_);
  if (subRoomId_) L.host.CQMDelSprite(*subRoomId_);
  if (waveHouseId_) L.host.CQMDelSprite(*waveHouseId_);
  s = CityState{};
  // The parsed load is dropped along with its text, so the next load is read afresh even if its
  // text is the same.
  loaded_.reset();
  loadedText_.clear();
  gather_ = GatherInfo{};
  garden.on_game_entered();
}

std::string City::loc(const char* text) const {
  return L.NSLocalizedString(text, "洞府");
}

// Runs first in init, before handlers are registered for these ids. Each entry pairs a message id
// with its fields and their default values.
void City::declare_messages() {
  using namespace Prot_MyCity_Id;
  L.net.QMProtInclude(
      "Prot_MyCity",
      {
          {CS_UpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}}},
          {SC_OnUpGrade, {{"charId", -1}, {"buildingType", -1}, {"index", -1}, {"errorCode", -1}}},
          {CS_Test, {{"charId", -1}, {"cmdId", 1}, {"p1", 0}, {"desc", "this is test Task"}}},
          {SC_Loaded, {{"charId", -1}, {"data", ""}, {"collecttime", -1}, {"errorCode", -1}}},
          {CS_Collect, {{"charId", -1}}},
          {SC_OnCollect, {{"charId", -1}, {"errorCode", -1}}},
          {CS_GetCollectInfo, {{"charId", -1}}},
          {SC_GetCollectInfo,
           {{"charId", -1}, {"leftTime", -1}, {"goldCount", -1}, {"errorCode", -1}}},
          {SC_OpenList, {{"charId", -1}, {"buildingList", "empty"}, {"errorCode", -1}}},
          {SC_Open, {{"charId", -1}, {"status", -1}, {"buildingid", -1}, {"errorCode", -1}}},
          {CS_ChangeStatus, {{"buildingId", -1}}},
          {SC_ChangeStatus, {{"result", -1}}},
          {CS_CancelCoolTime, {{"charId", -1}, {"buildingId", -1}, {"index", -1}}},
          {SC_CancelCoolTime,
           {{"charId", -1}, {"buildingId", -1}, {"index", -1}, {"errorCode", -1}}},
          {CS_BuildOpenNotice, {{"buildingId", -1}}},
          {SC_BuildOpenNotice, {{"errorCode", -1}}},
          {SC_OpenNotice, {{"buildingIdStr", ""}}},
      });
  using namespace prot_gather;
  L.net.QMProtInclude("protGather", {
                                        {LoadFace_C2S, {}},
                                        {LoadFace_S2C,
                                         {{"diamondForGold", -1},
                                          {"diamondForSoul", -1},
                                          {"diamondForKnow", -1},
                                          {"gold", -1},
                                          {"soul", -1},
                                          {"know", -1},
                                          {"goldnum", 0},
                                          {"soulnum", 0},
                                          {"knownum", 0}}},
                                        {Gold_C2S, {}},
                                        {Gold_S2C, {{"diamondForGold", -1}, {"result", -1}}},
                                        {Soul_C2S, {}},
                                        {Soul_S2C, {{"result", -1}, {"diamondForSoul", -1}}},
                                        {Know_C2S, {}},
                                        {Know_S2C, {{"result", -1}, {"diamondForKnow", -1}}},
                                    });
  // The garden's messages are declared here too, ahead of garden.init, which init calls later.
  declare_garden_messages(L.net);
}

void City::init() {
  declare_messages();
  L.account.handover.game_entered.push_back([this] { on_game_entered(); });
  // Which VIP levels free the buildings' cool-downs is the VIP table's.
  neighbours.free_buildingcd = [](std::int64_t vipLevel) {
    // The range is tested on the 64-bit value before the cast to int. Without it 4294967297 would
    // narrow to 1 and be looked up as VIP level 1.
    if (vipLevel < 0 || vipLevel > 99) return 0;
    return vip_free_buildingcd(DataVip::standard(), static_cast<int>(vipLevel));
  };
  garden.init();
  // Money changes reach the open windows through this callback; a rise reply itself does not bring
  // the new amount.
  L.character.listeners.QMCaveShowMoney = [this] { show_means_in_windows(); };
  using namespace Prot_MyCity_Id;
  Net& n = L.net;
  n.QMProtRegHandler(SC_Loaded, [this](int, Message& m) { HandlerInitData(m); });
  n.QMProtRegHandler(SC_OnUpGrade, [this](int, Message& m) { HandlerMainRise(m); });
  n.QMProtRegHandler(SC_CancelCoolTime, [this](int, Message& m) { OnMsgCancelCoolingTime(m); });
  n.QMProtRegHandler(SC_GetCollectInfo, [this](int, Message& m) { OnCollectInfo(m); });
  n.QMProtRegHandler(SC_OnCollect, [this](int, Message& m) { OnCollectResult(m); });
  // Nothing is left to do on this reply: sendBuildingStatus has already marked the building as
  // entered when it sent the notice.
  n.QMProtRegHandler(SC_BuildOpenNotice, [](int, Message&) {});
  n.QMProtRegHandler(SC_OpenNotice, [this](int, Message& m) { QMMsgOnBuildingStatusList(m); });
  using namespace prot_gather;
  n.QMProtRegHandler(LoadFace_S2C, [this](int, Message& m) { MsgGatherLoadFaceToc(m); });
  // The three exchange replies share one handler, and the first argument tells gold (0), soul (1)
  // and know (2) apart.
  n.QMProtRegHandler(Gold_S2C, [this](int, Message& m) { gather_reply(0, m); });
  n.QMProtRegHandler(Soul_S2C, [this](int, Message& m) { gather_reply(1, m); });
  n.QMProtRegHandler(Know_S2C, [this](int, Message& m) { gather_reply(2, m); });

  L.hud.functionOpen.QMRegisterfunctionOpen("QMMsgOnBuildingStatusUpdate",
                                            [this](int id) { QMMsgOnBuildingStatusUpdate(id); });

  namespace T = QMgameFunctionType;
  Hud& hud = L.hud;
  L.router.register_opener(T::openPersonalCityView, [this](std::span<const Value>) {
    QMCreatePersonalCity();
    return Value();
  });
  L.router.register_opener(T::openCaveMainBuilding, [this](std::span<const Value>) {
    OnMsgClickMainBuilding();
    return Value();
  });
  L.router.register_opener(T::openBookRoom, [this](std::span<const Value>) {
    OnMsgClickBookRoom();
    return Value();
  });
  L.router.register_opener(T::openSubRoom, [this](std::span<const Value> a) {
    // The first argument is the tech whose window to open. Without an integer there the request is
    // logged and an empty value returned, so a[0] is not read from an empty span.
    if (a.empty() || !a[0].is_int()) {
      L._LogInfo("【Warning】", "路由类型" + std::to_string(T::openSubRoom) + "：没有玄术可开");
      return Value();
    }
    QMCreateSubRoom(static_cast<int>(a[0].as_int()));
    return Value();
  });
  L.router.register_opener(T::openJuLing, [this](std::span<const Value> a) {
    // Here the first argument must be a table, which is handed on whole to QMCreateLingHunServer.
    if (a.empty() || !a[0].is_table()) {
      L._LogInfo("【Warning】", "路由类型" + std::to_string(T::openJuLing) + "：没有兑换数据");
      return Value();
    }
    QMCreateLingHunServer(a[0]);
    return Value();
  });

  // From here on other modules are given lambdas that hold this City by pointer, so it must stay
  // at its address and alive for as long as they can call them.
  hud.neighbours.QMRemovePersonalCity = [this] { QMRemovePersonalCity(); };
  hud.neighbours.QMBuildingStatusGetOpeningCount = [this] {
    return QMBuildingStatusGetOpeningCount();
  };
  hud.neighbours.QMGetCityIconCount = [this] { return QMGetCityIconCount(); };
  HelperNeighbours& help = hud.helper.neighbours;
  // The cool-down getters count in 64 bits while the helper takes int, hence the casts here and
  // below.
  help.QMGetMainBuildingCoolingTimeToC = [this] {
    return static_cast<int>(QMGetMainBuildingCoolingTimeToC());
  };
  help.QMGetBookRoomCoolingTimeToC = [this] {
    return static_cast<int>(QMGetBookRoomCoolingTimeToC());
  };
  help.QMGetTechCoolingTimeToC = [this] { return static_cast<int>(QMGetTechCoolingTimeToC()); };
  L.taskScreens.city.OnMsgClickWaveHouse = [this] { OnMsgClickWaveHouse(); };
  L.taskScreens.city.QMGardenCreate = [this] { garden.QMGardenCreate(); };
  help.QMGardenCreate = [this] { garden.QMGardenCreate(); };
  L.quests.neighbours.QMPushEnterCaveSessionDeque = [this](std::int64_t task,
                                                           const std::string& story) {
    QMPushEnterCaveSessionDeque(task, story);
  };
  PartnersNeighbours& partners = L.growth.partners.neighbours;
  // Partners read tech levels and mark their building as entered through these two, without
  // touching the city's records directly.
  partners.tech_level = [this](int techId) { return tech_level(techId); };
  partners.sendBuildingStatus = [this](int buildingId) { sendBuildingStatus(buildingId); };
  register_handlers();
}

// ---- Records and clock ------------------------------------------------------------------------

std::int64_t City::tech_level(int techId) const {
  // A tech without a record counts as level 1. The lookup uses find because operator[] would add a
  // record, which a const method cannot do.
  auto it = s.bookSubRoomTable.find(techId);
  return it == s.bookSubRoomTable.end() ? 1 : it->second.level;
}

std::int64_t City::QMGetServerTime() const {
  return L.host.CQMUtilGetServerTime();
}

bool City::free_cool() const {
  return neighbours.free_buildingcd(L.golbalCharData().vipLevel) != 0;
}

int City::QMGetCoolTimeMinVipLv() const {
  // Probes VIP levels 0 to 8 in order and returns the first that frees cool-downs: if 0 to 4 give
  // 0 and 5 does not, the result is 5. When none does, 9 is returned without being probed.
  for (int lv = 0; lv < 9; ++lv) {
    if (neighbours.free_buildingcd(lv) != 0) return lv;
  }
  return 9;
}

// Re-derives the count-down from the server clock, needed because a record is not ticked while its
// screen is not the one shown. With endTime 1000 and the clock at 940 it gives 60; at 1010 it
// gives 0.
void City::QMSetTableTime(BuildingRecord& r) const {
  const std::int64_t left = r.endTime - QMGetServerTime();
  r.intervalTime = left > 0 ? left : 0;
}

// The opposite direction to QMSetTableTime: takes a time left and sets both forms. Negative input
// counts as none, so -30 gives intervalTime 0 and endTime equal to now.
void City::set_cool(BuildingRecord& r, std::int64_t seconds) const {
  r.intervalTime = seconds > 0 ? seconds : 0;
  r.endTime = QMGetServerTime() + r.intervalTime;
}

// Reads endTime rather than intervalTime, so the answer holds even when no window is open and
// nothing ticks. A VIP with free cool-downs gets 0 whatever the record says.
std::int64_t City::QMGetMainBuildingCoolingTimeToC() const {
  if (free_cool()) return 0;
  return std::max<std::int64_t>(0, s.mainBuildingTable.endTime - QMGetServerTime());
}
std::int64_t City::QMGetBookRoomCoolingTimeToC() const {
  if (free_cool()) return 0;
  return std::max<std::int64_t>(0, s.bookRoomTable.endTime - QMGetServerTime());
}
// Techs share one cool-down, kept in subRoomInfo, so this is not the time of one chosen tech.
std::int64_t City::QMGetTechCoolingTimeToC() const {
  if (free_cool()) return 0;
  return std::max<std::int64_t>(0, s.subRoomInfo.endTime - QMGetServerTime());
}
// Unlike the building getters this one ignores the VIP's free cool-downs.
std::int64_t City::QMGetCollectMaxToC() const {
  return std::max<std::int64_t>(0, s.restTime - QMGetServerTime());
}

void City::set_label(const std::optional<int>& screen, const std::optional<int>& label,
                     const std::string& text) {
  // Both ids are needed. A record whose window has not been drawn has none, so callers may update
  // labels without checking that the window is open.
  if (screen && label) L.host.city.CQMModifyLabelInTaskView(text, *screen, *label);
}

// The time left is what counts; the label is written from it, so a tick of any length keeps
// the two in step.
void City::updateCoolingTime(BuildingRecord& r, double dt) {
  // A finished count-down returns before touching the label, so idle records cost nothing per
  // tick.
  if (r.intervalTime <= 0) return;
  // The step is dt rounded to a whole number but at least 1: 0.3 counts as 1 and 2.6 as 3. A step
  // beyond what is left stops at 0, so 2 left with a step of 3 gives 0. endTime is not changed
  // here.
  const std::int64_t step = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::lround(dt)));
  r.intervalTime = r.intervalTime > step ? r.intervalTime - step : 0;
  set_label(r.caveId, r.fontId, QMGetTimeText(r.intervalTime));
}

// The count-down the tick runs is what ends a cool-down on screen: once it reaches zero the
// rise button stands, whether or not the server clock has come as far.
void City::QMTick(double dt) {
  // buildingShow picks the screen being ticked: 0 the main building, 1 the book room with its
  // techs, 2 the wave house. Records of the other screens stand still until HandlerRequstSeverTime
  // refreshes them.
  switch (s.buildingShow) {
    case 0:
      // The visible flag is tested so that the rise button is not asked for again when it is
      // already showing.
      if (s.mainBuildingTable.intervalTime > 0) {
        updateCoolingTime(s.mainBuildingTable, dt);
      } else if (!mainRiseVis_) {
        show_main_rise(true);
      }
      break;
    case 1:
      if (s.bookRoomTable.intervalTime > 0) {
        updateCoolingTime(s.bookRoomTable, dt);
      } else if (!bookRiseVis_) {
        show_book_rise(true);
      }
      // The tech cool-down runs as soon as the book room is shown, but its rise button belongs to
      // the sub-room window, so that window must be open as well.
      if (s.subRoomInfo.intervalTime > 0) {
        updateCoolingTime(s.subRoomInfo, dt);
      } else if (subRoomId_ && !subRiseVis_) {
        show_sub_rise(true);
      }
      break;
    case 2:
      // The wave house's two records only count down; no rise button is switched here when they
      // reach zero.
      updateCoolingTime(s.storgeTable, dt);
      updateCoolingTime(s.stoveTable, dt);
      break;
    default:
      break;
  }
}

void City::start_tick(int screen) {
  // The tick is a sprite hung on the screen it serves before it is started, and its id is kept so
  // end_tick can stop it.
  const int tick = L.host.city.CQMCreateTick();
  L.host.tasks.CQMAddSpriteAToSpriteB(tick, screen);
  tickId_ = tick;
  L.host.city.CQMCaveStartTick(tick, 1);
}

void City::end_tick() {
  // Without a running tick this does nothing, so it can be called twice. The tick is stopped
  // before its sprite is deleted, and the id is dropped last because both calls need it.
  if (!tickId_) return;
  L.host.city.CQMCaveEndTick(*tickId_);
  L.host.CQMDelSprite(*tickId_);
  tickId_.reset();
}

void City::HandlerRequstSeverTime() {
  std::optional<int> screen;
  // The order matters in each case: the time left is refreshed from the server clock first, then
  // the screen is shown with it, and only then is the screen's id read, as showing it may be what
  // sets the id.
  switch (s.buildingShow) {
    case 0:
      QMSetTableTime(s.mainBuildingTable);
      QMShowMainBuilding();
      screen = caveViewId_;
      break;
    case 1:
      QMSetTableTime(s.bookRoomTable);
      QMSetTableTime(s.subRoomInfo);
      QMShowBookRoom();
      screen = caveBookId_;
      break;
    case 2:
      QMSetWaveRoomTime();
      QMShowWaveHouse();
      screen = waveHouseId_;
      break;
    default:
      return;
  }
  // If no screen stands after the show call, no tick is started, since it would have nothing to
  // hang on.
  if (screen) start_tick(*screen);
}

int City::place_label(int screen, const std::string& text, double x, double y, double size) {
  // Creates the label, attaches it to the screen and returns its id, for callers that need to
  // rewrite the text later.
  const int label = L.host.tasks.CQMLabelNew(text, "Helvetica", size);
  L.host.tasks.CQMSetLabelToSprite(label, screen, x, y);
  return label;
}

// ---- The city load and the replies ------------------------------------------------------------

void City::load_building(const Value& entry, std::int64_t elapsed, BuildingRecord& r) {
  // A building entry that is no table, or whose level is missing or out of range, leaves the
  // record exactly as it was.
  if (!entry.is_table()) return;
  const Value* lv = named(entry, "level");
  if (!lv || !lv->is_int() || !ranges::count(lv->as_int())) {
    L._LogInfo("【Warning】", std::string(kTag) + "建筑等级无效");
    return;
  }
  r.level = lv->as_int();
  const Value* left = named(entry, "leftTime");
  if (left && left->is_int() && ranges::count(left->as_int())) {
    // The server's leftTime is reduced by the time that passed since it was taken: 600 left with
    // 45 elapsed starts a cool-down of 555. More elapsed than left ends at 0 through set_cool.
    set_cool(r, left->as_int() - elapsed);
  } else {
    set_cool(r, 0);
  }
}

void City::load_techs(const Value& sub, std::int64_t elapsed) {
  // First pass: levels, stored under integer tech keys. A tech that is absent is skipped silently,
  // one out of range with a warning, and the others still load.
  for (int tech = kFirstTech; tech <= kLastTech; ++tech) {
    const Value* lv = field(sub, Key(std::int64_t{tech}));
    if (!lv || !lv->is_int()) continue;
    if (!ranges::count(lv->as_int())) {
      L._LogInfo("【Warning】", std::string(kTag) + "科技等级无效：" + std::to_string(tech));
      continue;
    }
    TechRecord& t = s.bookSubRoomTable[tech];
    t.level = lv->as_int();
    t.intervalTime = 0;
    // Page and position come from the coefficient table, where pos[2] moves right by 280 and
    // pos[1] moves down by 130, both counted from 1. Values of 2 and 2 give x 430 and y 110.
    if (const TechCoefficientRow* row = TechCoefficient(tech)) {
      t.page = row->pos[0];
      t.x = 150 + (row->pos[2] - 1) * 280.0;
      t.y = 240 - (row->pos[1] - 1) * 130.0;
    }
  }
  const Value* lefts = named(sub, "leftTime");
  // Without a table of times the levels read above stand, and the shared tech cool-down is left as
  // it was.
  if (!lefts || !lefts->is_table()) return;
  std::int64_t most = 0, index = 0;
  // Second pass: each tech gets its own time left, and the longest is remembered for the shared
  // clock. With 0, 90 and 40 left the shared cool-down is 90; on a tie the lower tech id wins.
  for (int tech = kFirstTech; tech <= kLastTech; ++tech) {
    const Value* left = field(*lefts, Key(std::int64_t{tech}));
    auto it = s.bookSubRoomTable.find(tech);
    if (!left || !left->is_int() || !ranges::count(left->as_int()) ||
        it == s.bookSubRoomTable.end()) {
      continue;
    }
    set_cool(it->second, left->as_int() - elapsed);
    if (it->second.intervalTime > most) most = it->second.intervalTime, index = tech;
  }
  set_cool(s.subRoomInfo, most);
  // Index 0 means that no tech is cooling down.
  s.subRoomInfo.index = index;
}

void City::HandlerInitData(Message& m) {
  const Value& data = m.get("data");
  // An empty text carries no load and returns without a warning, keeping the records and the
  // earlier parse.
  if (data.is_text() && data.text_ref().empty()) return;
  // Read by the quests' table text reader, which runs nothing: a text that is no table literal
  // reads as an empty table.
  if (!data.is_text() || !loaded_ || data.text_ref() != loadedText_) {
    // Reached only when the data differs from the last parse, so a repeated text reuses its table.
    // Resetting first means data that is no text leaves nothing loaded and ends at the warning
    // below.
    loaded_.reset();
    if (data.is_text()) {
      loaded_ = QMUnserialize(data);
      loadedText_ = data.text_ref();
    }
  }
  const std::optional<Value>& load = loaded_;
  if (!load || !load->is_table() || load->table()->empty()) {
    L._LogInfo("【Warning】", std::string(kTag) + "家园数据无法读取");
    return;
  }
  // A missing or out-of-range elapsedTime counts as 0, so the times left are then taken as sent.
  std::int64_t elapsed = 0;
  if (const Value* e = named(*load, "elapsedTime");
      e && e->is_int() && ranges::count(e->as_int())) {
    elapsed = e->as_int();
  }
  // Gives each tech a record before load_techs runs, as that skips times for techs without one.
  // try_emplace leaves existing records alone.
  for (int tech = kFirstTech; tech <= kLastTech; ++tech) s.bookSubRoomTable.try_emplace(tech);
  // Buildings are looked up one by one by their type id. One that the load leaves out keeps the
  // record it had.
  if (const Value* e = field(*load, Key(std::int64_t{MyCityBuildingType::Main}))) {
    load_building(*e, elapsed, s.mainBuildingTable);
    if (const Value* g = named(*e, "goldHourly"); g && g->is_number()) {
      s.mainBuildingTable.incomeNow = g->as_real();
    }
    // The rise cost is not taken from the load but worked out from the level now in the record, so
    // it must follow load_building.
    s.mainBuildingTable.needStone =
        QMGetBuildingRiseStone(MyCityBuildingType::Main, s.mainBuildingTable.level);
  }
  if (const Value* e = field(*load, Key(std::int64_t{MyCityBuildingType::BookRoom}))) {
    load_building(*e, elapsed, s.bookRoomTable);
    if (const Value* sub = named(*e, "subRoom"); sub && sub->is_table()) load_techs(*sub, elapsed);
    s.bookRoomTable.needStone =
        QMGetBuildingRiseStone(MyCityBuildingType::BookRoom, s.bookRoomTable.level);
  }
  if (const Value* e = field(*load, Key(std::int64_t{MyCityBuildingType::WareHouse}))) {
    load_building(*e, elapsed, s.storgeTable);
  }
  if (const Value* e = field(*load, Key(std::int64_t{MyCityBuildingType::Stove}))) {
    load_building(*e, elapsed, s.stoveTable);
  }
  // Stays empty when the load has no usable partner room. Partners are told either way, and get
  // leftTime as sent together with elapsed, not the difference.
  std::optional<PartnerRoomRecord> room;
  if (const Value* r = field(*load, Key(std::int64_t{MyCityBuildingType::Freind}));
      r && r->is_table()) {
    PartnerRoomRecord rec;
    const Value* lv = named(*r, "level");
    if (!lv || !lv->is_int() || !ranges::count(lv->as_int())) {
      L._LogInfo("【Warning】", std::string(kTag) + "妖仙阁等级无效");
    } else {
      rec.level = lv->as_int();
      if (const Value* left = named(*r, "leftTime"); left && left->is_int()) {
        rec.leftTime = left->as_int();
      }
      room = rec;
    }
  }
  L.growth.partners.QMPartnerInitRoomInfo(room, elapsed);
  // Comes last, once the records and the partner room are filled, so that open windows draw from
  // one consistent load.
  show_load_in_windows();
}

// A building window standing when a load comes shows what the load says at once: its figures,
// its cool-down clock, and the rise or the clear by the cool-down left, as one opened after it
// would.
void City::show_load_in_windows() {
  if (caveViewId_) {
    BuildingRecord& r = s.mainBuildingTable;
    // For a VIP with free cool-downs the loaded time is cleared before the clock and the choice
    // between rise and clear are drawn from it.
    if (free_cool()) set_cool(r, 0);
    fill_main_figures();
    set_label(r.caveId, r.fontId, QMGetTimeText(r.intervalTime));
    QMSetMainBuildingRiseOrCancel();
  }
  if (caveBookId_) {
    BuildingRecord& r = s.bookRoomTable;
    if (free_cool()) {
      set_cool(r, 0);
      set_cool(s.subRoomInfo, 0);
    }
    fill_book_figures();
    set_label(r.caveId, r.fontId, QMGetTimeText(r.intervalTime));
    set_label(s.subRoomInfo.caveId, s.subRoomInfo.fontId,
              QMGetTimeText(s.subRoomInfo.intervalTime));
    QMSetBookRoomRiseOrCancel();
  }
  if (subRoomId_) QMSetBookSubRoomRiseOrCancel();
}

// The money and insight a building window shows, and the rise costs they colour, follow the
// record: a rise is paid by the character's detail that comes after its reply.
void City::show_means_in_windows() {
  if (caveViewId_) fill_main_figures();
  if (caveBookId_) fill_book_figures();
  if (waveHouseId_) fill_wave_house();
  if (subRoomId_) fill_sub_room();
}

void City::HandlerMainRise(Message& m) {
  // Called ahead of the branches, so a failed reply ends the running request as well as a good
  // one.
  L.host.CQMStopRequestRunning();
  const std::int64_t type = m.i("buildingType");
  const std::int64_t code = m.i("errorCode");
  if (type == MyCityBuildingType::Freind) {
    // The partner room's record belongs to Partners, who get the reply even when it failed; only a
    // success changes what the city counts.
    L.growth.partners.MsgOnPartnerRoomSendUpgrade(m);
    if (code == 0) recount();
    return;
  }
  // A refused rise shows the server's error text and changes no record.
  if (code != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
    return;
  }
  const bool free = free_cool();
  const std::string done = loc("升级成功");
  auto rise = [&](BuildingRecord& r, int building) {
    // The next level must have a row in the cost table before anything changes. At the last level
    // the record stays as it is and the caller skips its window update.
    if (!MyCityCostAndCool(r.level + 1)) {
      L._LogInfo("【Warning】", std::string(kTag) + "等级超出表格：" + std::to_string(building));
      return false;
    }
    // The cool-down is that of the level being left and the cost that of the level reached: from 4
    // to 5, building_cool_time gets 4 and QMGetBuildingRiseStone gets 5. Fractions of the time are
    // rounded up.
    const std::int64_t before = r.level++;
    set_cool(r,
             free ? 0 : static_cast<std::int64_t>(std::ceil(building_cool_time(building, before))));
    r.needStone = QMGetBuildingRiseStone(building, r.level);
    // The clock shows the new cool-down at once, not only from the next tick.
    set_label(r.caveId, r.fontId, QMGetTimeText(r.intervalTime));
    return true;
  };
  switch (type) {
    case MyCityBuildingType::Main: {
      if (!rise(s.mainBuildingTable, MyCityBuildingType::Main)) break;
      if (caveViewId_) {
        fill_main_figures();
        L.ui.QMMsgTextCreateWithString(done, 0);
        QMSetMainBuildingRiseOrCancel();
      }
      break;
    }
    case MyCityBuildingType::BookRoom: {
      // In a book room reply index -1 means the room itself, and any other value names a tech.
      const std::int64_t index = m.i("index");
      if (index == -1) {
        if (!rise(s.bookRoomTable, MyCityBuildingType::BookRoom)) break;
        if (caveBookId_) {
          fill_book_figures();
          L.ui.QMMsgTextCreateWithString(done, 0);
          QMSetBookRoomRiseOrCancel();
        }
        break;
      }
      // Checked before the narrowing to int and before operator[], which would otherwise add a
      // record for an unknown tech.
      if (index < kFirstTech || index > kLastTech) {
        L._LogInfo("【Warning】", std::string(kTag) + "科技无效：" + std::to_string(index));
        return;
      }
      TechRecord& t = s.bookSubRoomTable[static_cast<int>(index)];
      if (!MyCityCostAndCool(t.level + 1)) break;
      const std::int64_t before = t.level++;
      const std::int64_t cool =
          free ? 0 : static_cast<std::int64_t>(std::ceil(tech_cool_time(index, before)));
      set_cool(t, cool);
      // The raised tech takes over the shared cool-down, and its index tells which tech that clock
      // now belongs to.
      s.subRoomInfo.index = index;
      set_cool(s.subRoomInfo, cool);
      set_label(s.subRoomInfo.caveId, s.subRoomInfo.fontId, QMGetTimeText(cool));
      if (caveBookId_) {
        fill_book_figures();
        // Only the raised tech's level label is rewritten, and only if the book room has drawn one
        // for it.
        if (t.levelId) {
          L.ui._uiSetQMLabelTTFString(t.levelId, std::to_string(t.level));
        }
        L.ui.QMMsgTextCreateWithString(done, 0);
      }
      if (subRoomId_) {
        fill_sub_room();
        QMSetBookSubRoomRiseOrCancel();
      }
      break;
    }
    case MyCityBuildingType::WareHouse:
    case MyCityBuildingType::Stove: {
      // Raised as the main building is, so the screen shows the new level and its cool-down.
      BuildingRecord& r = type == MyCityBuildingType::WareHouse ? s.storgeTable : s.stoveTable;
      if (!rise(r, static_cast<int>(type))) break;
      if (waveHouseId_) {
        fill_wave_house();
        L.ui.QMMsgTextCreateWithString(done, 0);
      }
      break;
    }
    case MyCityBuildingType::SubBookRoom:
      break;
    default:
      L._LogInfo("【Warning】", std::string(kTag) + "建筑类型无效：" + std::to_string(type));
      return;
  }
  // Levels and costs decide whether a building can be raised, so the main icon is refreshed after
  // them. The paths that break out with nothing raised reach this too.
  recount();
}

void City::OnMsgCancelCoolingTime(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
    return;
  }
  const std::int64_t building = m.i("buildingId");
  // Branches by building. Each known one reports success and ends its cool-down; an unknown id is
  // logged and returns before the shared steps at the end.
  if (building == MyCityBuildingType::Freind) {
    L.ui.QMMsgTextCreateWithString(loc("消除冷却成功"), 0);
    L.growth.partners.QMPartnerRoomOnSendClear(m);
  } else if (building == MyCityBuildingType::Main) {
    L.ui.QMMsgTextCreateWithString(loc("消除冷却成功"), 0);
    set_cool(s.mainBuildingTable, 0);
    if (!coolWin_) {
      set_label(s.mainBuildingTable.caveId, s.mainBuildingTable.fontId, QMGetTimeText(0));
      if (caveViewId_) QMSetMainBuildingRiseOrCancel();
    }
    L.ui.QMSetMsgBoxTimeCheckBlock("QMMainBuildingClear");
  } else if (building == MyCityBuildingType::BookRoom) {
    L.ui.QMMsgTextCreateWithString(loc("消除冷却成功"), 0);
    const std::int64_t index = m.i("index");
    if (index == -1) {
      set_cool(s.bookRoomTable, 0);
      if (!coolWin_) {
        set_label(s.bookRoomTable.caveId, s.bookRoomTable.fontId, QMGetTimeText(0));
        if (caveBookId_) QMSetBookRoomRiseOrCancel();
      }
      L.ui.QMSetMsgBoxTimeCheckBlock("QMBookClear");
    } else {
      // Uses find so that an index without a record adds none. The shared tech cool-down is
      // cleared below in either case.
      if (auto it = s.bookSubRoomTable.find(static_cast<int>(index));
          it != s.bookSubRoomTable.end()) {
        set_cool(it->second, 0);
      }
      set_cool(s.subRoomInfo, 0);
      if (!coolWin_) set_label(s.subRoomInfo.caveId, s.subRoomInfo.fontId, QMGetTimeText(0));
      if (subRoomId_) QMSetBookSubRoomRiseOrCancel();
      L.ui.QMSetMsgBoxTimeCheckBlock("QMTechClear");
    }
  } else {
    L._LogInfo("【Warning】", std::string(kTag) + "建筑类型无效：" + std::to_string(building));
    return;
  }
  // The cool-down window's rows are fixed when it is built, so it is closed rather than updated.
  // Its id is cleared by its script destructor, not here.
  if (coolWin_) L.host.CQMDelSprite(*coolWin_);
  recount();
}

// ---- Building status and main icon 4 ----------------------------------------------------------

int City::QMGetMainBuildingInfo() const {
  // Answers 1 when a rise is possible: enough money, character level above the building's, feature
  // 20 open. Money equal to the cost is enough, but the level must be strictly higher, so a
  // building at 10 needs a character at 11. A running cool-down is not considered.
  const CharData& c = L.golbalCharData();
  const std::int64_t lv = s.mainBuildingTable.level;
  if (static_cast<double>(c.money) < QMGetBuildingRiseStone(MyCityBuildingType::Main, lv) ||
      c.lv <= lv || !L.hud.functionOpen.QMGetFunctonOpenState(20)) {
    return 0;
  }
  return 1;
}

int City::QMGetBookBuildingInfo() const {
  const CharData& c = L.golbalCharData();
  const std::int64_t lv = s.bookRoomTable.level;
  if (static_cast<double>(c.money) < QMGetBuildingRiseStone(MyCityBuildingType::BookRoom, lv) ||
      c.lv <= lv || !L.hud.functionOpen.QMGetFunctonOpenState(22)) {
    return 0;
  }
  return 1;
}

int City::QMGetPartnerInfo() const {
  const CharData& c = L.golbalCharData();
  const Partners& partners = L.growth.partners;
  // Works like the two above but takes level and cost from Partners. A level of 0 or less also
  // answers 0, whatever the money.
  const std::int64_t lv = partners.QMPartnerRoomGetLevel();
  const auto cost = static_cast<double>(partners.QMPartnerRoomUpgradeMoney());
  if (lv <= 0 || static_cast<double>(c.money) < cost || c.lv <= lv ||
      !L.hud.functionOpen.QMGetFunctonOpenState(kPartnerRoomFunction)) {
    return 0;
  }
  return 1;
}

int City::QMGetCityIconCount() const {
  // The sum of three yes-or-no answers, so 0 to 3.
  return QMGetMainBuildingInfo() + QMGetBookBuildingInfo() + QMGetPartnerInfo();
}

int City::QMGetBuildingStatusById(int buildingId) const {
  std::optional<int> feature = feature_of(buildingId);
  // Three answers: -1 for a building without a feature or whose feature is closed, 0 for open but
  // not yet entered, 1 for entered.
  if (!feature || *feature == 0 || !L.hud.functionOpen.QMGetFunctonOpenState(*feature)) return -1;
  return s.entered.count(buildingId) ? 1 : 0;
}

int City::QMBuildingStatusGetOpeningCount() const {
  int n = 0;
  for (int b : kStatusBuildings) n += QMGetBuildingStatusById(b) == 0 ? 1 : 0;
  return n;
}

void City::recount() {
  L.hud.mainUi.qmEnterCityBuildingHand();
}

void City::sendBuildingStatus(int buildingId) {
  // The notice goes out once per building; later calls stop here. The insert has to come before
  // recount, so that the building no longer counts as unentered.
  if (s.entered.count(buildingId)) return;
  L.net.send(Prot_MyCity_Id::CS_BuildOpenNotice, {{"buildingId", buildingId}});
  s.entered.insert(buildingId);
  recount();
}

void City::QMMsgOnBuildingStatusList(Message& m) {
  for (const std::string& piece : QMUtilStringSplit(m.s("buildingIdStr"), ",")) {
    // Only pieces of 1 to 9 digits are taken, so stoi can neither fail nor overflow: the largest
    // is 999999999. From "13001,,x7" just 13001 is entered.
    if (piece.empty() || piece.size() > 9 ||
        !std::all_of(piece.begin(), piece.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      continue;
    }
    s.entered.insert(std::stoi(piece));
  }
  recount();
}

void City::QMMsgOnBuildingStatusUpdate(int functionOpenId) {
  // Only features 20 to 23 belong to buildings with a status, which also keeps out the 0 that
  // feature_of gives the warehouse.
  if (functionOpenId < 20 || functionOpenId > 23) return;
  int building = 0;
  for (int b : kStatusBuildings) {
    if (feature_of(b) == functionOpenId) building = b;
  }
  // A building whose feature has just opened is treated as not entered, so its status becomes 0
  // and it joins the opening count.
  s.entered.erase(building);
  L.host.city.CQMOnBuildingStatusOpen(cityId_, building);
  recount();
}

// ---- The city scene ---------------------------------------------------------------------------

void City::QMCreatePersonalCity() {
  // One city scene at a time: a second request is logged and leaves the standing one alone.
  if (cityId_) {
    L._LogInfo("【Warning】", std::string(kTag) + "洞府已经存在");
    return;
  }
  const int id = L.host.city.CQMCreatePersonalCity();
  cityId_ = id;
  // If the host destroys the scene itself, this handler clears cityId_, so a new city can be
  // created afterwards.
  L.host.CQMsetScriptDestructor(id, "QMPersonalCityDestructor");
  L.hud.QMCreateMainUI(true, true, false, true);
}

void City::QMRemovePersonalCity() {
  if (!cityId_) return;
  // The id is copied and cleared before the host call, so code that runs during the removal
  // already sees no city, and a repeated call returns at once.
  const int id = *cityId_;
  cityId_.reset();
  L.host.city.CQMRemovePersonalCity(id);
}

void City::QMPushEnterCaveSessionDeque(std::int64_t taskId, const std::string& story) {
  s.enterCaveSessionDeque.emplace_back(taskId, story);
  // Goes up with every session pushed, together with the queue.
  ++s.enterCaveIndex;
}

// ---- The cool-down window ---------------------------------------------------------------------

void City::QMCreateCoolQueWin() {
  if (coolWin_) return;
  struct Row {
    int building;
    const char* name;
    std::int64_t left;
  };
  // The clock is read once so that the rows are measured from the same moment. The partner room
  // below already reports a time left and needs no subtraction.
  const std::int64_t now = QMGetServerTime();
  const std::int64_t room = L.growth.partners.QMPartnerRoomGetCoolTime();
  const Row rows[] = {
      {MyCityBuildingType::Main, "洞天福地",
       std::max<std::int64_t>(0, s.mainBuildingTable.endTime - now)},
      {MyCityBuildingType::BookRoom, "玄术",
       std::max<std::int64_t>(0, s.bookRoomTable.endTime - now)},
      {MyCityBuildingType::Freind, "妖仙阁", room > 0 ? room : 0},
  };
  int shown = 0;
  // Rows are counted before anything is created because the window's height depends on them, and
  // with none there is only a message. Two rows give a height of 135, with the rows at y 95 and
  // 35.
  for (const Row& r : rows) shown += r.left > 0 ? 1 : 0;
  if (shown == 0) {
    L.ui.QMMsgTextCreateWithString(loc("当前冷却队列已清空"), 1);
    return;
  }
  const double h = 15 + 60.0 * shown;
  L.host.CQMaddSpriteFramesWithFile("uitexture/QMDailyGuide.plist");
  const Point centre = L.host.CQMWinCenter();
  const int win = L.ui._uiCreateScale9Sprite(centre.x, centre.y, 0.5, 0.5, 700, h,
                                             "public_public_9scale_Background_2.png");
  coolWin_ = win;
  // The handler under this name clears coolWin_ and coolRows_, however the window comes to be
  // deleted.
  L.host.CQMsetScriptDestructor(win, "QMCaveShortcutsDestuctor");
  L.ui._uiCreatePicture("public_decorate_3.png", win, 0.5, 1, 350, h);
  L.ui._creatUi_Button("button/btnclose_000.png", "", win, "_onCloseCaveShortcuts", 0.5, 0.5, 690,
                       h - 10);
  coolRows_.clear();
  double y = h - 40;
  for (const Row& r : rows) {
    if (r.left <= 0) continue;
    L.ui._uiCreateQMLabelTTF(win, loc(r.name), "Helvetica", 25, RGBColorWhite, 40, y, 0, 0.5);
    // The time is capped at kCountMax before it is narrowed to the int the timer label takes.
    L.ui._uiCreateTimerLabelTTF(static_cast<int>(std::min<std::int64_t>(r.left, ranges::kCountMax)),
                                "Helvetica", 25, RGBColorWhite, 6, true, 260, y, 0, 0.5, win);
    const int clear =
        L.ui._creatUi_NewButton("button/btn_clear_0000.png", "button/btn_clear_0001.png", "", win,
                                "OnCancelCoolShortcuts", 0.5, 0.5, 480, y);
    const int enter =
        L.ui._creatUi_NewButton("daily_guide_enter_00.png", "daily_guide_enter_01.png", "", win,
                                "OnEnterPersonCity", 0.5, 0.5, 600, y);
    // Keeps the row's two button ids, clear first and enter second. The button handlers get just
    // an id and search here for the building it belongs to.
    coolRows_[r.building] = {clear, enter};
    y -= 60;
  }
  L.host.CQMCreateSceneMask(win);
  L.host.CQMAddSpriteToMsgBoxLayer(win);
}

void City::register_handlers() {
  // Handlers are found by name, so the texts here must match those given to the host when buttons
  // and destructors are set up, unusual spellings included.
  HandlerRegistry& h = L.handlers;
  h.add("QMTick", [this](double dt) { QMTick(dt); });
  h.add("QMGetCollectMaxToC", [this] { return QMGetCollectMaxToC(); });
  h.add("QMGetCollectTimeDis", [this] { return QMGetCollectTimeDis(); });
  h.add("QMGetTechEndTime", [this] {
    // Entry 1 is the end of the shared tech cool-down and entry 2 the time left. Entry 2 is not
    // held at 0: with the end at 1000 and the clock at 1060 it is -60.
    TablePtr t = Table::make();
    (*t)[Key(std::int64_t{1})] = Value(s.subRoomInfo.endTime);
    (*t)[Key(std::int64_t{2})] = Value(s.subRoomInfo.endTime - QMGetServerTime());
    return Value(std::move(t));
  });
  h.add("QMGetCityIconCount", [this] { return QMGetCityIconCount(); });
  h.add("QMCreateCoolQueWin", [this] { QMCreateCoolQueWin(); });
  h.add("QMPersonalCityDestructor", [this] { cityId_.reset(); });
  h.add("QMCaveShortcutsDestuctor", [this] {
    coolWin_.reset();
    coolRows_.clear();
  });
  h.add("_onCloseCaveShortcuts", [this] {
    if (coolWin_) L.host.CQMDelSprite(*coolWin_);
    L.host.CQMremoveSpriteFramesFromFile("uitexture/QMDailyGuide.plist");
  });
  h.add("OnCancelCoolShortcuts", [this](int button) {
    for (const auto& [building, ids] : coolRows_) {
      // A button that belongs to no row falls through the loop and does nothing. Main building and
      // book room ask for confirmation first, while the partner room is passed to the host.
      if (ids.first != button) continue;
      if (building == MyCityBuildingType::Main) {
        L.ui.QMMsgBoxCreateWithString(loc("消除冷却需花10个灵钻"), 1, "QMCancelMainBuilding");
      } else if (building == MyCityBuildingType::BookRoom) {
        L.ui.QMMsgBoxCreateWithString(loc("消除冷却需花10个灵钻"), 1, "QMCancelBook");
      } else {
        L.host.partner.CQMPartnerRoomClearCoolTime();
      }
      return;
    }
  });
  h.add("OnEnterPersonCity", [this](int button) {
    // The building is copied out of coolRows_, which the window's destructor clears, so nothing
    // below depends on the rows.
    std::optional<int> building;
    for (const auto& [b, ids] : coolRows_) {
      if (ids.second == button) building = b;
    }
    if (!building) return;
    // Inside the city the building's window opens directly; elsewhere QMShowPersonCity is called
    // with 0 for the main building, 2 for the book room and 1 for the partner room.
    const bool inside = L.quests.neighbours.QMIsPersonalCity();
    namespace T = QMgameFunctionType;
    if (*building == MyCityBuildingType::Main) {
      if (inside) {
        L.router.QMgameOpenOneFunction(T::openCaveMainBuilding);
      } else {
        L.taskScreens.findRoad.QMShowPersonCity(0);
      }
    } else if (*building == MyCityBuildingType::BookRoom) {
      if (inside) {
        L.router.QMgameOpenOneFunction(T::openBookRoom);
      } else {
        L.taskScreens.findRoad.QMShowPersonCity(2);
      }
    } else if (inside) {
      L.growth.partners.QMPartnerRoomCreate();
    } else {
      L.taskScreens.findRoad.QMShowPersonCity(1);
    }
    // The shortcut window is closed whichever way was taken; only an unknown button returns
    // earlier and leaves it open.
    if (coolWin_) L.host.CQMDelSprite(*coolWin_);
  });
  register_main_handlers();
}

}  // namespace qm
