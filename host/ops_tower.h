// Host operations of the tower, whose screens the host builds itself: the start screen, the
// in-tower overlay, the auto-climb setup and progress panels, the auto-climb reward list, the
// chests drawn in a floor's scene and the chest content screen, the tower store and the
// ranking. Each screen calls the logic back by fixed names (QMTowerStartNewPro,
// MsgSendUseKeyAction, QMTowerAuto, QMTowerChestHandler, qmTowerMsgSendBuy, ...).
//
// An id given as std::optional may be nothing: the logic feeds the overlay, the start screen
// and the ranking also while they are not open, and the host then does nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/op.h"

namespace qm {

struct TowerOps : virtual OpFamily {
  // ---- The start screen ----------------------------------------------------------------------
  HostOp<int()> CQMTowerUIStartNew{"CQMTowerUIStartNew", this};
  HostOp<void(std::optional<int> screen, std::int64_t keys)> CQMTowerUISetMyKeyCount{
      "CQMTowerUISetMyKeyCount", this};
  // The tower state in one of its forms, told by how many values follow the screen's id:
  // 11 from the tower query (type, top floor, challenges, current floor, double flag,
  // in-progress flag, fight flag, cost time, cost gold, auto-climb time left, auto-climb
  // floor), 6 from the auto-climb state (type, experience, current floor, cost time, total
  // experience, time left), 7 from the auto-climb notice (type, 0, current floor, cost time,
  // total experience, time left, target floor).
  HostOp<void(std::optional<int> screen, const std::vector<std::int64_t>& values)>
      CQMTowerOnGetTowerInfo{"CQMTowerOnGetTowerInfo", this};
  // The double-experience toggle of a tower type; action 0 switches it off.
  HostOp<void(std::optional<int> screen, int towerType, int action)> CQMTowerOnSendUseKeyAction{
      "CQMTowerOnSendUseKeyAction", this};
  HostOp<void(std::optional<int> screen, const std::string& text)> CQMTowerStartUISetMyRank{
      "CQMTowerStartUISetMyRank", this};

  // ---- The in-tower overlay ------------------------------------------------------------------
  HostOp<int()> CQMTowerUINew{"CQMTowerUINew", this};
  HostOp<void(std::optional<int> overlay, std::int64_t floor)> CQMTowerSetCurrentFloor{
      "CQMTowerSetCurrentFloor", this};
  HostOp<void(std::optional<int> overlay, std::int64_t exp)> CQMTowerSetCurrentExp{
      "CQMTowerSetCurrentExp", this};

  // ---- Auto-climb ----------------------------------------------------------------------------
  HostOp<int()> CQMTowerUIRaidCreate{"CQMTowerUIRaidCreate", this};
  HostOp<int()> CQMTowerUIRaidingCreate{"CQMTowerUIRaidingCreate", this};
  // Refreshes the progress panel: the reward text, 1 when restored from a notice, the floors
  // climbed.
  HostOp<void(const std::string& reward, int restored, std::int64_t climbed)> CQMRefshTowerAutoUI{
      "CQMRefshTowerAutoUI", this};
  HostOp<void(int on)> CQMTowerSetInRaiding{"CQMTowerSetInRaiding", this};
  HostOp<void(std::int64_t floor)> CQMTowerSetStartFloor{"CQMTowerSetStartFloor", this};
  HostOp<int()> CQMTowerRewardNew{"CQMTowerRewardNew", this};
  // One row of the reward list, positions from 1.
  HostOp<void(int list, std::int64_t id, std::int64_t count, int position)> CQMTowerRewardOnGetList{
      "CQMTowerRewardOnGetList", this};

  // ---- Chests --------------------------------------------------------------------------------
  // Draws a chest in the scene; touching it makes the host call QMTowerChestHandler(chestId).
  HostOp<int(int scene, std::int64_t chestId, const std::string& name, double x, double y,
             int group)>
      CQMCreateChestPushBg{"CQMCreateChestPushBg", this};
  HostOp<void(int chest)> CQMRemoveTowerChest{"CQMRemoveTowerChest", this};
  // The content screen of an opened chest; its button calls QMTowerCheckChestOnClickReward.
  HostOp<int(std::int64_t chestId)> CQMTowerCheckChestNew{"CQMTowerCheckChestNew", this};
  // One reward row of the content screen, positions from 0.
  HostOp<void(int screen, std::int64_t id, std::int64_t count, int position)>
      CQMTowerCheckChestList{"CQMTowerCheckChestList", this};

  // ---- The store -----------------------------------------------------------------------------
  HostOp<int()> CQMTowerStoreNew{"CQMTowerStoreNew", this};
  HostOp<void(int store, std::int64_t itemId, std::int64_t price, const std::string& title,
              int sortIndex)>
      CQMTowerStoreStaticData{"CQMTowerStoreStaticData", this};
  HostOp<void(int store)> CQMTowerStoreListSort{"CQMTowerStoreListSort", this};
  HostOp<void(int store, std::int64_t coins)> CQMTowerOnGetCoinCount{"CQMTowerOnGetCoinCount",
                                                                     this};

  // ---- The ranking ---------------------------------------------------------------------------
  HostOp<int()> CQMTowerRankNew{"CQMTowerRankNew", this};
  HostOp<void(std::optional<int> ranking, std::int64_t rank, const std::string& name,
              std::int64_t level, const std::string& className, std::int64_t floor)>
      CQMTowerRankOnGetList{"CQMTowerRankOnGetList", this};
  HostOp<void(std::optional<int> ranking, const std::string& text)> CQMTowerRankSetMyRank{
      "CQMTowerRankSetMyRank", this};
};

}  // namespace qm
