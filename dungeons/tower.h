// The tower: a run's state and its road (the host's start screen, the key and diamond
// questions for double experience, entering the first floor and each next one through the
// transfer circle, the in-tower overlay, leaving), the auto-climb with its setup and progress
// panels and its reward list, failure and revive (free ones first, then paid ones), the chests
// of a floor and their content screen, the tower store and the cached ranking. The host builds
// every tower screen and calls the logic back by fixed names; the server decides every
// outcome.
//
// Slots it fills: the scene's tower calls (transfer circle, chests, overlay, auto-climb panel,
// auto-climb state after a tower fight, the store from the NPC), the battle screen's
// currentTowerFloor, the main screen's qmMsgSendExitTower, and the router's type 106.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "host/message.h"

namespace qm {

class Logic;

namespace scene {
struct MapLayout;
}

namespace maze_ids {
inline constexpr int C2S_Enter = 1400;
inline constexpr int S2C_Enter = 1401;
inline constexpr int C2S_Query = 1402;
inline constexpr int S2C_Query = 1403;
inline constexpr int C2S_Auto = 1404;
inline constexpr int S2C_Auto = 1405;
inline constexpr int C2S_Fast = 1406;
inline constexpr int S2C_Fast = 1407;
inline constexpr int C2S_Cancel = 1408;
inline constexpr int S2C_Cancel = 1409;
inline constexpr int C2S_Reset = 1410;
inline constexpr int S2C_Reset = 1411;
inline constexpr int C2S_Quit = 1412;
inline constexpr int S2C_Quit = 1413;
inline constexpr int C2S_Exchange = 1414;
inline constexpr int S2C_Exchange = 1415;
inline constexpr int C2S_QueryAutoExp = 1416;
inline constexpr int S2C_QueryAutoExp = 1417;
inline constexpr int C2S_QueryAutoItem = 1418;
inline constexpr int S2C_QueryAutoItem = 1419;
inline constexpr int C2S_Collector = 1420;
inline constexpr int S2C_Collector = 1421;
inline constexpr int C2S_Double = 1422;
inline constexpr int S2C_Double = 1423;
inline constexpr int C2S_Relive = 1424;
inline constexpr int S2C_Relive = 1425;
inline constexpr int S2C_Ranking = 1426;
inline constexpr int C2S_RankingList = 1427;
inline constexpr int S2C_RankingList = 1428;
inline constexpr int C2S_CheckAutoing = 1429;
inline constexpr int S2C_CheckAutoing = 1430;
// The revive request and its reply.
inline constexpr int protCharRelive_C2S_Id = 95;
inline constexpr int protCharRelive_S2C_Id = 94;
}  // namespace maze_ids

// The revive question kinds, kept as the box's tag.
inline constexpr int kReviveFree = 1;
inline constexpr int kRevivePaid = 2;
inline constexpr int kReviveNone = 3;
// The lead figure's actions around a death on a floor.
inline constexpr int kActionDead = 6;
inline constexpr int kActionStand = 2;
inline constexpr int kGuideTowerChest = 392;

class Tower {
 public:
  explicit Tower(Logic& logic);
  void init();

  // ---- Run state -----------------------------------------------------------------------------
  struct TowerData {
    std::int64_t currentTowerId = 0;
    int currentTowerType = 0;
    std::int64_t currentTowerFloor = 0;
    std::int64_t currentExp = 0;
    std::int64_t reliveTimes = 0;
    std::int64_t freeReliveTimes = 0;
  } globalTowerData;
  // Whether reliveTimes holds the server's count for this character's run: false after every
  // entry into the game until a tower query answers.
  bool reliveKnown = false;
  std::int64_t globalMaxReliveTimes = 0;
  std::int64_t globalMyKeyCount = 0;
  bool globalTowerIsFail = false;
  std::optional<int> SceneTowerId, qmTowerSceneUIId;
  std::string dataTowerWords1, dataTowerWords2;

  // ---- The start screen and the run ----------------------------------------------------------
  void QMTowerStartUICreate();
  void QMTowerUpdateKeyCount();
  void QMTowerStartNewPro(int isDouble);
  void QMSendEnterTower(int towerType, int flag = 0, int isDouble = 0);
  void MsgSendUseKeyAction(int towerType, int actionType);
  void QMMsgBoxBuyKeyHandler(int box, int result);
  void QMMsgBoxBuyDiamondHandler(int box, int result);
  void QMTowerStartUISetChestDes(std::int64_t tag, int towerType, int parent);
  int QMTowerStartGetRewardCount(std::int64_t tag, int towerType) const;
  std::optional<std::int64_t> QMTowerStartGetRewardIcon(std::int64_t tag, int towerType,
                                                        std::int64_t index) const;
  void QMGetTowerInfo(int towerType);
  void QMTowerSceneUICreate();
  void qmTowerTransferCreate(const scene::MapLayout& map);
  void qmTowerSelectTransferHandler();
  void qmMsgSendExitTower();

  // ---- Auto-climb ----------------------------------------------------------------------------
  int isDoubleChecked = 0;
  int autoIsNewPro = 0;
  std::pair<int, std::int64_t> lastAuto{0, 0};  // tower type, floor number
  std::optional<int> qmTowerRaidObjId, qmTowerRaidingObjId, qmTowerRewarduiId;
  std::optional<int> chestScreen_;  // the chest content standing
  void QMTowerUIRaidCreate(int newPro);
  void QMTowerAuto(int towerType, std::int64_t round);
  void QMTowerSendAuto(int towerType, std::int64_t round);
  void QMTowerAutoMsgBoxBuyKeyHandler(int box, int result);
  void QMTowerUIRaidingCreate(bool needSendProt);
  void QMTowerUIRaidingShow();
  void QMGetTowerAutoInfo(int towerType);
  void QMTowerRewardUICreate();
  std::int64_t QMTowerGetNormalExpByCurrentExp(double currentExp) const;
  std::int64_t QMTowerGetVipExpByCurrentExp(double currentExp) const;

  // ---- Failure and revive --------------------------------------------------------------------
  std::pair<int, int> reviveBox{0, 0};  // the open question and its kind
  void QMTowerFailHandler();
  void QMTowerFailMsgBoxHandler(int box, int result);
  void QMTowerSendRelive(int reliveType);

  // ---- Chests --------------------------------------------------------------------------------
  struct Chest {
    std::int64_t chestId = 0, templateId = 0;
    std::string name;
    int tx = 0, ty = 0;
    std::optional<int> objectId;
  };
  std::map<std::int64_t, Chest> globalTowerChestTable;
  void QMTowerChestDataSave(int opType, std::int64_t chestId, std::int64_t templateId,
                            const std::string& name, int tx, int ty);
  void QMTowerChestDataClear() { globalTowerChestTable.clear(); }
  void QMTowerCreateChestInScene(int sceneId);
  void QMTowerChestHandler(std::int64_t chestId);
  void QMTowerCheckChestOnClickReward();

  // ---- Store and ranking ---------------------------------------------------------------------
  std::optional<int> storeId, rankId;
  bool globalTowerGetRank = true;
  std::int64_t globalTowerMyRank = -1;
  std::string globalTowerRankList;
  void QMTowerStoreUICreate();
  void qmTowerMsgSendBuy(std::int64_t itemId, std::int64_t itemNum);
  void QMTowerStoreUpdateItemCount();
  void qmMsgGetTowerRankList();
  void QMTowerRankUICreate();
  void QMTowerRankUIInit();
  void QMTowerUISetMyRank(std::int64_t myRank);

 private:
  void declare_messages();
  void register_handlers();
  void fill_slots();
  void forget_character();
  void on_enter(Message& m);
  void on_query(Message& m);
  void on_auto(Message& m);
  void on_fast(Message& m);
  void on_quit(Message& m);
  void on_exchange(Message& m);
  void on_auto_exp(Message& m);
  void on_auto_items(Message& m);
  void on_collector(Message& m);
  void on_double(Message& m);
  void on_ranking(Message& m);
  void on_raiding_push(Message& m);
  void on_relive(Message& m);
  void give_up();
  void play(int action);
  void warn(const std::string& text);
  Logic& L;
};

}  // namespace qm
