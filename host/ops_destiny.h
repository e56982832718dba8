// Host operations of the destiny screens: the orb description at a level, particle effects on
// an orb icon, the touch-state resets of the board and the orb bag, and the points exchange's
// balance and data refresh.
#pragma once

#include <string>

#include "host/op.h"

namespace qm {

struct DestinyOps : virtual OpFamily {
  // The orb's description with the attribute value of that level filled in.
  HostOp<std::string(int orbId, int level)> CQMGetQualityDes{"CQMGetQualityDes", this};
  // Attaches a particle effect file to the sprite at the offset.
  HostOp<void(int sprite, const std::string& file, double x, double y)> CFShowEffectOnSprite{
      "CFShowEffectOnSprite", this};
  HostOp<void()> CQMReinitClickstatus{"CQMReinitClickstatus", this};
  HostOp<void()> CQMReinitClickStatusq{"CQMReinitClickStatusq", this};
  // The exchange list's root and the balance to show on it, when the count picker closes.
  HostOp<void(int listRoot, const std::string& balance)> CQMRedeemRefreshPoint{
      "CQMRedeemRefreshPoint", this};
  HostOp<void()> CQMRefreshData{"CQMRefreshData", this};
};

}  // namespace qm
