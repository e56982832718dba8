// The player's own character record and the features that follow its changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/slot.h"

namespace qm {

// Every whole field is -1 until the first character detail of the own character arrives,
// except the VIP level and the experience-buff coefficient, which start at 0.
struct CharData {
  std::string name;
  std::int64_t classId = -1;   // 1 明王, 2 剑侠, 3 天师
  std::int64_t sexId = -1;     // 0 male, 1 female
  std::int64_t avatarId = -1;  // character template 100000 to 100005
  std::string title;
  std::int64_t honor = -1;
  std::int64_t lv = -1;
  std::int64_t money = -1;
  std::int64_t diamond = -1;
  std::int64_t soul = -1;
  std::int64_t knowledge = -1;
  std::int64_t liveStatus = -1;  // 0 alive, 1 dead
  std::int64_t vipLevel = 0;
  std::int64_t vp = -1;
  std::int64_t vpBuyCount = -1;  // stamina purchases made today
  std::int64_t currentExp = -1;
  std::int64_t maxExp = -1;
  std::int64_t currentHp = -1;
  std::int64_t maxHp = -1;
  std::int64_t attStr = -1;
  std::int64_t attInt = -1;
  std::int64_t attDex = -1;
  std::int64_t attVit = -1;
  std::int64_t attack = -1;
  std::int64_t defense = -1;
  std::int64_t mAttack = -1;
  std::int64_t mDefense = -1;
  std::int64_t speed = -1;
  std::int64_t block = -1;
  std::int64_t crit = -1;
  std::int64_t battleEff = -1;
  std::int64_t reikiLv = -1;
  std::int64_t exorcism = 0;  // experience-buff coefficient; 0 or less: no buff

  bool operator==(const CharData&) const = default;
};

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
  // Another player's reiki level, for the equipment tooltips.
  Slot<void(std::int64_t reikiLv)> _getOtherCharDataReikiLevel{"_getOtherCharDataReikiLevel"};
};

}  // namespace qm
