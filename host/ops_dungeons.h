// Host operations of the dungeons: the host's dungeon chooser fed with the dungeon rows and
// their area rewards, paging of the dungeon map, the area reward button's taken mark, the
// dungeon result's panel slides, star, grade, banner and card animations, the sweep's reward
// list and reward screen, the upper menu layer and the bobbing tip.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/op.h"

namespace qm {

struct DungeonOps : virtual OpFamily {
  // ---- The dungeon chooser -------------------------------------------------------------------
  // One dungeon row; passReward is the row's area reward text ("" none).
  HostOp<void(int dungeonId, const std::string& name, const std::string& level, int enterLevel,
              const std::string& passReward)>
      CQMIniFbSingleData{"CQMIniFbSingleData", this};
  // One reward triple of the area reward of the row counted `row` (from 0); b absent for a
  // currency.
  HostOp<void(int row, std::int64_t code, std::int64_t a, std::optional<std::int64_t> b)>
      CQMIniOneAreaReward{"CQMIniOneAreaReward", this};
  // Groups the rows fed by bands of that many levels.
  HostOp<void(int levels)> CQMClassifyFbData{"CQMClassifyFbData", this};
  HostOp<void()> CQMReshDuplicateUI{"CQMReshDuplicateUI", this};
  HostOp<void()> CQMHandleDupPageInfo{"CQMHandleDupPageInfo", this};

  // ---- The dungeon map -----------------------------------------------------------------------
  // One page to the right (true) or left of a page view.
  HostOp<void(int view, bool right)> CQMTurnPageButton{"CQMTurnPageButton", this};
  // Marks an area reward button as taken.
  HostOp<void(int button)> CQMDuplicateArenaReward{"CQMDuplicateArenaReward", this};
  // Moves a sprite up and down without end.
  HostOp<void(int sprite)> CQMTipMoveDownAndUpThreeSecond{"CQMTipMoveDownAndUpThreeSecond", this};

  // ---- The dungeon result --------------------------------------------------------------------
  HostOp<void()> CQMRemoveDuplicateResult{"CQMRemoveDuplicateResult", this};
  HostOp<void(int panel)> CQMDupResultMoveToHalfCenter{"CQMDupResultMoveToHalfCenter", this};
  // Once the panel stands the host calls StartStarScale.
  HostOp<void(int panel)> CQMDupResultMoveToCenter{"CQMDupResultMoveToCenter", this};
  // Shows star n of the panel; then the host calls updateStarScale.
  HostOp<void(int panel, int n, int content)> CQMDupResultStarScale{"CQMDupResultStarScale", this};
  HostOp<void(int picture, int content, int stars)> CQMDupResultShowAssessPic{
      "CQMDupResultShowAssessPic", this};
  HostOp<void(int banner, int number, int content, int stars)> CQMDupResultCardNumAction{
      "CQMDupResultCardNumAction", this};
  // Turns a card; then the host calls showDupReward (mine) or showNotBelongYouReward.
  HostOp<void(int card, bool mine)> CQMDupResultShowReward{"CQMDupResultShowReward", this};

  // ---- The sweep -----------------------------------------------------------------------------
  HostOp<void()> CQMDupClearRewardsList{"CQMDupClearRewardsList", this};
  HostOp<void(const std::string& rewardStr)> CQMGetSaoDangReward{"CQMGetSaoDangReward", this};
  // The host's reward screen of the sweep total handed over last.
  HostOp<int()> CQMDupRewardCreate{"CQMDupRewardCreate", this};
  HostOp<void(int id)> CQMAddSpriteToUpMenuLayer{"CQMAddSpriteToUpMenuLayer", this};
};

}  // namespace qm
