// The features that follow the changes of the character record.
#pragma once

#include <cstdint>
#include <functional>

#include "model/char_data.h"
#include "runtime/slot.h"

namespace qm {

// The features that follow the record, each filled at start-up by the feature that owns it.
// An empty slot is a feature this logic does not hold; the record goes on without it (the
// level-up effect defaults to the UI services' own). The
// slots that get (old, next) run before the copy, while the record still holds old.
struct CharListeners {
  explicit CharListeners(std::function<void(int kind)> levelUpEffect)
      : QMMsgEffcetCreate("QMMsgEffcetCreate", std::move(levelUpEffect)) {}
  // The host's full-screen level-up effect (kind 0).
  Slot<void(int kind)> QMMsgEffcetCreate;
  Slot<void(std::int64_t level)> QMGuideSetStatusWithLevel{"QMGuideSetStatusWithLevel"};
  Slot<void(std::int64_t level)> charLvUpgradeForShare{"charLvUpgradeForShare"};
  Slot<void(std::int64_t level, std::int64_t vipLevel)> QMMonitorPlayerLevelFunctionOpen{
      "QMMonitorPlayerLevelFunctionOpen"};
  Slot<void(std::int64_t money)> QMGetEquipStrengthenCount{"QMGetEquipStrengthenCount"};
  Slot<void(std::int64_t newLevel)> QMCharUpLevelGetSynthesisCont{"QMCharUpLevelGetSynthesisCont"};
  Slot<void(std::int64_t vipLevel)> QMDrawMainUIMailVipButton{"QMDrawMainUIMailVipButton"};
  Slot<void(const CharData& old, const CharData& next)> QMPartnerOnUpdateMyResources{
      "QMPartnerOnUpdateMyResources"};
  Slot<void(const CharData& old, const CharData& next)> QMDupRaidUpdateCostInfo{
      "QMDupRaidUpdateCostInfo"};
  // After the copy: the head bar figures and the personal-city badge.
  Slot<void()> QMUiSetMainCharInfo{"QMUiSetMainCharInfo"};
  Slot<void()> qmEnterCityBuildingHand{"qmEnterCityBuildingHand"};
  // After the copy, when the money or the insight changed: the personal city's building
  // windows show what the record holds now.
  Slot<void()> QMCaveShowMoney{"QMCaveShowMoney"};
  // Another player's reiki level, for the equipment tooltips.
  Slot<void(std::int64_t reikiLv)> _getOtherCharDataReikiLevel{"_getOtherCharDataReikiLevel"};
};

}  // namespace qm
