// Host operations of the new-player guide and the assistant screen: the guide pointer on an
// object and the walk to an NPC that opens its dialogue on arrival.
//
// The host reports a touch on an object that shows a pointer by calling the logic's
// "QMGuideObjEventHandler" with the object's id.
#pragma once

#include <optional>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct GuideOps : virtual OpFamily {
  // Shows (flag 0) or removes (flag 1) the guide pointer of a kind with its description on an
  // object; the guide layer and the node that holds the object when the registration gave them.
  HostOp<void(int object, int type, const std::string& description, int flag,
              std::optional<int> guideLayer, std::optional<int> node)>
      CQMGuideRender{"CQMGuideRender", this};
  // Walks the hero to the NPC's tile and opens the NPC's dialogue on arrival.
  HostOp<void(std::int64_t npcId, int tx, int ty)> CQMMoveAndTalkWithNpc{"CQMMoveAndTalkWithNpc",
                                                                         this};
};

}  // namespace qm
