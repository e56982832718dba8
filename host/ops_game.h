// Host operations of the game features (character, items and the screens the host builds).
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct GameOps : virtual OpFamily {
  // A rolling bitmap number of the digit pictures named by frameFormat (one "%d" field),
  // showing value; CQMSetJumpNumBmpValue gives the value it rolls to.
  HostOp<int(const std::string& frameFormat, std::int64_t value)> CQMCreateJumpNumBmp{
      "CQMCreateJumpNumBmp", this};
  // Stops the walk of a figure of the walking scene.
  HostOp<void(int figureId)> CQMStopMove{"CQMStopMove", this};
};

}  // namespace qm
