// The personal city: the building records with their cool-downs on the server clock, the city
// load and the rise and clear replies, the building status and main icon 4, the city scene,
// the cool-down window, the main building with its collection and the city-entry stories, the
// tech tower with its 13 techs, the warehouse and stove, and the gather exchange. The host
// draws the city scene and the building windows; the logic places its figures on them.
//
// The partner room (home building 13003) is the partners' (growth/partners.h, below the city):
// the city hands it its record of the load, its rise and clear replies, and asks it for its
// level, cost and cool-down.
//
// Slots it asks for:
//   neighbours.free_buildingcd (the VIP privilege of the VIP table; default: no VIP level has
//     it)
// Slots it fills: the partners' tech_level and sendBuildingStatus, the main screen's
// QMRemovePersonalCity, QMBuildingStatusGetOpeningCount and QMGetCityIconCount, the assistant's
// three cool-down getters, and router types 105, 111, 112, 113 and 116.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "city/garden.h"
#include "host/message.h"
#include "host/value.h"
#include "model/city_data.h"
#include "runtime/due.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

struct CityNeighbours {
  // Not 0 when the VIP level frees the city's building cool-downs.
  Slot<int(std::int64_t vipLevel)> free_buildingcd{"free_buildingcd"};
};

// A building's or tech's level and rise cool-down.
struct BuildingRecord {
  std::int64_t level = 1;
  std::int64_t endTime = 0;           // server second the cool-down ends
  std::int64_t intervalTime = 0;      // seconds left as last computed; 0 none
  std::optional<int> caveId, fontId;  // the window showing its clock, and the clock label
  double incomeNow = 0, needStone = 0, canStore = 0;
};

struct TechRecord : BuildingRecord {
  int page = 1;
  double x = 0, y = 0;
  std::string str;  // icon path
  std::optional<int> spriteId, levelId;
};

struct TechCoolRecord : BuildingRecord {
  std::int64_t index = 0;  // the tech whose rise started it
};

// Everything of one character's city, reset at each entry into the game.
struct CityState {
  BuildingRecord mainBuildingTable, bookRoomTable, storgeTable, stoveTable;
  std::map<int, TechRecord> bookSubRoomTable;
  TechCoolRecord subRoomInfo;
  std::int64_t restTime = 0;  // end of the collect window
  int buildingShow = -1;
  std::set<int> entered;  // buildings recorded as entered
  // Collection.
  double collectTotal = 0, goTime = 0, collectCoolingTime = 0;
  bool isClickCollect = false, collectCanLight = false;
  std::int64_t collectRecordTime = 0;
  // City-entry stories, in the order queued.
  std::deque<std::pair<std::int64_t, std::string>> enterCaveSessionDeque;
  std::int64_t enterCaveIndex = 1;
};

// The gather exchange's window record, empty while the window is closed.
struct GatherInfo {
  std::int64_t diamandForGold = 0, diamandForSoul = 0, diamandForYueli = 0;
  std::int64_t gold = 0, soul = 0, yueli = 0;
  std::int64_t goldNum = 0, soulNum = 0, yueliNum = 0;
  std::int64_t charDiamond = 0, charGold = 0, charYueli = 0;
};

namespace prot_gather {
inline constexpr int Gold_C2S = 5770;
inline constexpr int Gold_S2C = 5771;
inline constexpr int Soul_C2S = 5772;
inline constexpr int Soul_S2C = 5773;
inline constexpr int LoadFace_C2S = 5774;
inline constexpr int LoadFace_S2C = 5775;
inline constexpr int Know_C2S = 5776;
inline constexpr int Know_S2C = 5777;
}  // namespace prot_gather

class City {
 public:
  explicit City(Logic& logic);
  // Runs while the logic starts: declares messages, registers handlers, openers and slots.
  void init();
  // A character enters the game: the city of the one before is forgotten.
  void on_game_entered();
  // Frame steps, each with when it next has work.
  void QMGatherUpdate(std::int64_t tick);
  void gather_due(FrameDue& due) const;
  void QMCollectLoop();
  void collect_due(FrameDue& due) const;

  CityNeighbours neighbours;
  CityState s;
  Garden garden;

  // ---- Records and clock ----------------------------------------------------------------------
  std::int64_t tech_level(int techId) const;
  std::int64_t QMGetServerTime() const;
  bool free_cool() const;  // the character's VIP level frees building cool-downs
  int QMGetCoolTimeMinVipLv() const;
  void QMSetTableTime(BuildingRecord& r) const;
  std::int64_t QMGetMainBuildingCoolingTimeToC() const;
  std::int64_t QMGetBookRoomCoolingTimeToC() const;
  std::int64_t QMGetTechCoolingTimeToC() const;
  std::int64_t QMGetCollectMaxToC() const;
  // Seconds from the last collect state to now, or to the window's end when that came first;
  // never below 0. Asked by the host by name.
  std::int64_t QMGetCollectTimeDis() const;
  void QMTick(double dt);

  // ---- Counts and status ----------------------------------------------------------------------
  int QMGetMainBuildingInfo() const;
  int QMGetBookBuildingInfo() const;
  int QMGetPartnerInfo() const;
  int QMGetCityIconCount() const;
  // -1 while the building's feature is closed, 0 open and not yet entered, 1 entered.
  int QMGetBuildingStatusById(int buildingId) const;
  int QMBuildingStatusGetOpeningCount() const;
  // Reports the building as entered once (1214).
  void sendBuildingStatus(int buildingId);

  // ---- The city scene and the cool-down window -------------------------------------------------
  void QMCreatePersonalCity();
  void QMRemovePersonalCity();
  bool QMIsPersonalCity() const { return cityId_.has_value(); }
  std::optional<int> globalPersonCityId() const { return cityId_; }
  void QMPushEnterCaveSessionDeque(std::int64_t taskId, const std::string& story);
  void QMCreateCoolQueWin();

  // ---- Buildings ------------------------------------------------------------------------------
  void OnMsgClickMainBuilding();
  void OnMsgClickBookRoom();
  void OnMsgClickWaveHouse();
  void QMCreateSubRoom(int techId);
  std::optional<int> caveViewId() const { return caveViewId_; }
  std::optional<int> caveBookId() const { return caveBookId_; }
  std::optional<int> subRoomId() const { return subRoomId_; }
  std::optional<int> waveHouseId() const { return waveHouseId_; }
  std::optional<int> collectObjectId() const { return collectObjectId_; }
  double QMGetCollectAllProduct() const;
  double QMCollectProductSeconds() const;

  // ---- The gather exchange --------------------------------------------------------------------
  void MsgGatherLoadFace();
  std::optional<int> gatherWindow() const { return lingHunUi_; }
  const GatherInfo& gatherInfo() const { return gather_; }
  static std::string QMChangToMillion(std::int64_t amount, const std::string& wan);

 private:
  void register_handlers();
  void register_main_handlers();
  void register_book_handlers();
  void register_gather_handlers();
  void declare_messages();
  // Messages.
  void HandlerInitData(Message& m);
  void show_load_in_windows();
  void show_means_in_windows();
  // The city's data text last read and what it read as: the same text sent again is not read
  // again (the reads from it run as before, on this arrival's clock).
  std::string loadedText_;
  std::optional<Value> loaded_;
  void HandlerMainRise(Message& m);
  void OnMsgCancelCoolingTime(Message& m);
  void OnCollectInfo(Message& m);
  void OnCollectResult(Message& m);
  void QMMsgOnBuildingStatusList(Message& m);
  void QMMsgOnBuildingStatusUpdate(int functionOpenId);
  void recount();  // main icon 4
  // Load pieces.
  void load_building(const Value& entry, std::int64_t elapsed, BuildingRecord& r);
  void load_techs(const Value& sub, std::int64_t elapsed);
  // Opening a building window and its tick.
  void HandlerRequstSeverTime();
  void start_tick(int screen);
  void end_tick();
  void set_cool(BuildingRecord& r, std::int64_t seconds) const;
  void updateCoolingTime(BuildingRecord& r, double dt);
  int place_label(int screen, const std::string& text, double x, double y, double size = 25);
  void set_label(const std::optional<int>& screen, const std::optional<int>& label,
                 const std::string& text);
  std::string loc(const char* text) const;
  // The main building.
  void QMShowMainBuilding();
  // By the end time against the server clock (set-up and replies); the show_ ones set the
  // buttons as told (the tick, whose count-down has ended).
  void QMSetMainBuildingRiseOrCancel();
  void show_main_rise(bool rise);
  void fill_main_figures();
  void QMOnClickRise();
  void OnCancelMainBuilding();
  void QMCancelMainBuilding(int result);
  void QMHideMainBuilding();
  void QMCreateCollectButton(int sprite);
  void QMCollectUpdate(double dt);
  void OnMsgClickMainBuildingCollect();
  void collect_now();
  void QMPersonCityUpdate();
  // The tech tower.
  void QMShowBookRoom();
  void QMSetBookRoomRiseOrCancel();
  void QMSetBookSubRoomRiseOrCancel();
  void show_book_rise(bool rise);
  void show_sub_rise(bool rise);
  void fill_book_figures();
  void fill_sub_room();
  void draw_tech_list(int screen);
  void QMBookRoomRise();
  void QMSubRoomRise();
  void OnCancelBook();
  void QMCancelBook(int result);
  void OnCancelTech();
  void QMCancelTech(int result);
  void QMHideBookRoom();
  // The warehouse and stove.
  void QMSetWaveRoomTime();
  void QMShowWaveHouse();
  void fill_wave_house();
  void MsgOnStorgeRise();
  void MsgOnStoveRise();
  // The gather exchange.
  void MsgGatherLoadFaceToc(Message& m);
  void QMCreateLingHunServer(const Value& reply);
  void QMCreateGatherMainUI();
  void gather_row(int kind);
  void gather_reply(int kind, Message& m);
  void QMRefshLingHunUI(int kind, std::int64_t price, std::int64_t gold, std::int64_t soul,
                        std::int64_t know);
  void QMLingHunClean();
  void gather_footer();

  Logic& L;
  std::optional<int> cityId_, tickId_, coolWin_;
  std::map<int, std::pair<int, int>> coolRows_;  // building -> clear and enter button
  // Main building window.
  std::optional<int> caveViewId_, caveMoneyId_, mainRiseBut_, mainCancelBut_;
  bool mainRiseVis_ = true;
  std::optional<int> nowIncomeFontId_, needStoneFontId_, canStoreFontId_, mainLevelFontId_;
  std::optional<int> collectObjectId_, collectFontId_, collectEffect_, mainBuildingObjectId_;
  // Tech tower and tech box.
  std::optional<int> caveBookId_, bookRiseBut_, bookCancelBut_, bookStoneFontId_, bookLevelFontId_,
      caveKnowledge_;
  bool bookRiseVis_ = true;
  std::optional<int> subRoomId_, subRiseBut_, subCancelBut_, subNowFont_, subNextFont_,
      subLevelFont_, subCostFont_;
  int subRoomIndex_ = 0;
  bool subRiseVis_ = true;
  // Warehouse and stove.
  std::optional<int> waveHouseId_;
  std::map<std::string, int> waveLabels_;
  // Gather exchange.
  std::int64_t GatherGold_ = 0, GatherSoul_ = 0, GatherYueli_ = 0;
  std::int64_t GatherChardiamond_ = 0, GatherCharGold_ = 0, GatherCharYueli_ = 0;
  GatherInfo gather_;
  std::optional<int> lingHunUi_, fireEffect_;
  std::map<int, int> gatherButtons_;  // kind -> button
  std::map<int, int> footer_;         // 0 gold, 1 soul, 2 insight, 3 diamonds -> label
  std::optional<std::int64_t> lastFooterTick_;
};

}  // namespace qm
