// Host operations of the main screen: the new-feature flight, delayed and
// relative moves, the host-drawn screens the main screen's buttons and router open (chat,
// exchange, channel recharge) and the dungeon exit.
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct MainScreenOps : virtual OpFamily {
  // Flies the picture to (x, y) on the main screen, then calls the named handler with the
  // flight's id.
  HostOp<int(const std::string& picture, double x, double y, const std::string& handler)>
      CreateIconOpenEff{"CreateIconOpenEff", this};
  // Queues a pause before the node's next move, and a move by (dx, dy).
  HostOp<void(int id, double seconds)> CQMSpriteDelayTime{"CQMSpriteDelayTime", this};
  HostOp<void(int id, double dx, double dy, double seconds)> CQMSpriteMoveBy{"CQMSpriteMoveBy",
                                                                             this};
  // Leaves the dungeon the player stands in.
  HostOp<void()> CQMExitDuplicate{"CQMExitDuplicate", this};
  // The host-drawn exchange screen.
  HostOp<void()> CQMCreateLingHun{"CQMCreateLingHun", this};
  // The host-drawn chat view, and the chat view whispering to a character.
  HostOp<void()> QMcreateChatView{"QMcreateChatView", this};
  HostOp<void(std::int64_t charId, const std::string& name)> QMcreateChatViewAndsetChar{
      "QMcreateChatViewAndsetChar", this};
  // The channel's own recharge flow.
  HostOp<void()> CQMMarketRandomRecharge{"CQMMarketRandomRecharge", this};
};

}  // namespace qm
