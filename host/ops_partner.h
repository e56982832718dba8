// Host operations of the host-built partner screens: the partner window with its detail and
// formation pages, the partner list the host keeps for them, and the partner room with the
// upgrade cooldown the host counts down. A screen id of none stands for a screen not open.
#pragma once

#include <cstdint>
#include <optional>

#include "host/op.h"

namespace qm {

// The two partners in battle use as the host reports them; an id 0 for an empty place.
struct HostUsingPartners {
  std::int64_t demonId = 0, demonLv = 0, fairyId = 0, fairyLv = 0;
};

struct PartnerOps : virtual OpFamily {
  // ---- The partner list the host keeps for its screens --------------------------------------
  HostOp<void(std::int64_t id, std::int64_t level, int fight, int owned, std::int64_t active,
              std::int64_t passive)>
      CQMPartnerOnGetPartnerList{"CQMPartnerOnGetPartnerList", this};
  // Updates (or adds) an owned partner and refreshes the detail page when one is given.
  HostOp<void(std::int64_t id, std::int64_t level, int fight, int owned, std::int64_t active,
              std::int64_t passive, std::optional<int> detailPage)>
      CQMPartnerOnGetPartnerUpdate{"CQMPartnerOnGetPartnerUpdate", this};
  HostOp<void(std::optional<int> detailPage, int flag, std::int64_t id)>
      CQMPartnerOnGetPartnerUpgrade{"CQMPartnerOnGetPartnerUpgrade", this};
  HostOp<void(std::optional<int> detailPage, int flag, std::int64_t id)>
      CQMPartnerOnGetPartnerUnlock{"CQMPartnerOnGetPartnerUnlock", this};

  // ---- The partner window ---------------------------------------------------------------------
  HostOp<int()> CQMPartnerUINew{"CQMPartnerUINew", this};
  // Shows the page (1 detail, 2 formation), then calls QMPartnerSceneSetUI with it.
  HostOp<void(int window, std::optional<int> page)> CQMPartnerUISetPageWithUIType{
      "CQMPartnerUISetPageWithUIType", this};
  HostOp<int()> CQMPartnerSceneNew{"CQMPartnerSceneNew", this};
  HostOp<int()> CQMPartnerFormatNew{"CQMPartnerFormatNew", this};
  HostOp<void(int formatPage, std::int64_t id, std::int64_t position)> CQMPartnerOnGetFormation{
      "CQMPartnerOnGetFormation", this};
  HostOp<void(int formatPage)> CQMPartnerFormatGuideReg{"CQMPartnerFormatGuideReg", this};
  // kind 1 spirit stones, 2 war soul, 3 prestige, 4 diamonds.
  HostOp<void(std::optional<int> window, int kind, std::int64_t value)>
      CQMPartnerUIUpdateMyResources{"CQMPartnerUIUpdateMyResources", this};
  HostOp<void()> CQMPartnerUpdatePageInfo{"CQMPartnerUpdatePageInfo", this};
  HostOp<HostUsingPartners()> CQMPartnerGetUsingPartner{"CQMPartnerGetUsingPartner", this};

  // ---- The partner room -----------------------------------------------------------------------
  HostOp<int()> CQMPartnerRoomNew{"CQMPartnerRoomNew", this};
  // kind is always 1 (spirit stones).
  HostOp<void(std::optional<int> room, int kind, std::int64_t value)>
      CQMPartnerRoomUpdateMyResources{"CQMPartnerRoomUpdateMyResources", this};
  // The host keeps the cooldown and counts it down on the server clock.
  HostOp<void(std::int64_t seconds)> CQMPartnerRoomInitTime{"CQMPartnerRoomInitTime", this};
  HostOp<void(std::optional<int> room, std::int64_t seconds)> CQMPartnerRoomUpdateCoolTime{
      "CQMPartnerRoomUpdateCoolTime", this};
  HostOp<std::int64_t()> CQMPartnerRoomGetCoolTime{"CQMPartnerRoomGetCoolTime", this};
  HostOp<void()> CQMPartnerRoomClearCoolTime{"CQMPartnerRoomClearCoolTime", this};
};

}  // namespace qm
