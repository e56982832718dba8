// Host operations of the host-drawn garden scene: the logic feeds the scene the garden it
// loaded and the outcome of each reply; the scene keeps what it shows and calls the logic's
// fixed names for its figures and actions.
#pragma once

#include <cstdint>
#include <string>

#include "host/op.h"

namespace qm {

struct GardenOps : virtual OpFamily {
  // Builds the scene for a garden, or shows the new garden in the standing scene.
  HostOp<void(std::int64_t exp, std::int64_t level, std::int64_t farmLevel,
              std::int64_t treeChargeCount, std::int64_t treeCanCharge, const std::string& drug,
              const std::string& nickname, std::int64_t charId, std::int64_t treeCool,
              std::int64_t treeSelfChargeCount, std::int64_t treeIsGain)>
      CQMIniGardenData{"CQMIniGardenData", this};
  HostOp<void(std::int64_t level, std::int64_t exp, std::int64_t plots)> CQMUpdateGardenExp{
      "CQMUpdateGardenExp", this};
  // Kind 3 after a harvest or theft (plot, produce), 2 after planting (the time left), 1 after
  // uprooting (0); kinds 2 and 1 redraw the plot of the scene's last planting or uprooting.
  HostOp<void(int kind, std::int64_t a, std::int64_t b)> CQMRefreshOneField{"CQMRefreshOneField",
                                                                            this};
  HostOp<void(std::int64_t seconds)> CQMShowChargeProgress{"CQMShowChargeProgress", this};
  HostOp<void()> CQMHandleGet{"CQMHandleGet", this};
  HostOp<void()> CQMUpdateFarm{"CQMUpdateFarm", this};
  HostOp<void(std::int64_t seconds)> CQMUpdateMatureTime{"CQMUpdateMatureTime", this};
  // The level of the garden shown.
  HostOp<std::int64_t()> CQMGetGardenLevel{"CQMGetGardenLevel", this};
  // The scene takes that seed for the planting it started.
  HostOp<void(std::int64_t seedId)> CQMSelectSeed{"CQMSelectSeed", this};
  // The friend strip hands the scene the character whose garden to show.
  HostOp<void(std::int64_t charId)> CQMClickFriend{"CQMClickFriend", this};
};

}  // namespace qm
