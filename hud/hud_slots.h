// What the main screen asks of subsystems built elsewhere (the walking scene, quests, growth,
// shops, social, the personal city, the activities, the tower), each a named slot with a
// harmless default: until its subsystem fills it the main screen counts the player as in the
// public city, draws nothing of that subsystem, and logs one line for a touch that would open
// a screen not built yet.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/slot.h"

namespace qm {

struct HudSceneSlots {
  // The walking scene's kind: 1 public city, 2 dungeon, 3 tower floor, 4 world boss, 5 public
  // boss. Default: the public city.
  Slot<int()> globalSceneType{"globalSceneType", [] { return 1; }};
  // Leaves a scene other than a dungeon, the tower or the world boss.
  Slot<void()> QMSceneQuit{"QMSceneQuit"};
  // Restores the walking scene after a full-screen window (ends in a new main screen).
  Slot<void()> QMSceneRecover{"QMSceneRecover"};
  // Stops the dungeon auto-walk while a new feature flies in.
  Slot<void()> QMSceneAutoGuideStop{"QMSceneAutoGuideStop"};
};

struct HudNeighbours {
  explicit HudNeighbours(std::function<void(const std::string&)> notBuilt);

  // Social: the chat button and box on the main screen (ids handed back through the slot's
  // caller). Default: none.
  Slot<void()> QMDrawMainUIChatInfo{"QMDrawMainUIChatInfo"};
  // Tower and world boss quits from the city button's box.
  Slot<void()> qmMsgSendExitTower;
  Slot<void()> QMSceneWorldBossSendProtExit;
  // Personal city: leaving it, and the figures of the city button's badge.
  Slot<void()> QMRemovePersonalCity{"QMRemovePersonalCity"};
  Slot<int()> QMBuildingStatusGetOpeningCount{"QMBuildingStatusGetOpeningCount"};
  Slot<int()> QMGetCityIconCount{"QMGetCityIconCount"};
  // Reward-back activities: how many were received, how many can be claimed (-1 unknown).
  Slot<int()> QMGetFeedbackActivityNum{"QMGetFeedbackActivityNum"};
  Slot<int()> isRewardNum{"isRewardNum", [] { return -1; }};
  Slot<void(int buttonId)> QMGetBackToUIButtonPoint{"QMGetBackToUIButtonPoint"};
  // Screens the bar buttons open directly (not through the router).
  Slot<void()> MsgClientClickUIDivineButton;
  Slot<void(int page)> QMPartnerScene;
  Slot<void()> QMDailyGuideShowView;
  Slot<void()> QMCreateSignRender;
  Slot<void()> QMShowGiftLoginView;
  Slot<void()> MsgFeedBackLoadFaceToc;
  Slot<void()> QMSlendidEntryBack;
  // The activities hub's rows, fed by the icon push.
  Slot<void(int id, std::int64_t count)> QMSetSplendidCount{"QMSetSplendidCount"};
  Slot<void(int id, bool flag)> QMSetSplendidReward{"QMSetSplendidReward"};
  Slot<void(int id, bool flag)> QMSetSplendidEffect{"QMSetSplendidEffect"};
  Slot<void()> QMSetSplendidCountFlag{"QMSetSplendidCountFlag"};
  Slot<void(bool flag)> QMSetZhenJunStatus{"QMSetZhenJunStatus"};
  Slot<void(bool flag)> QMSetZhenjunBaomingStatus{"QMSetZhenjunBaomingStatus"};
  // The host's older guide on the skills button.
  Slot<bool(int guide, int step)> QMIsNowStep{"QMIsNowStep"};
  Slot<void(int guide, int step)> QMNextStep{"QMNextStep"};
};

}  // namespace qm
