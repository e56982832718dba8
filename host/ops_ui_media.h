// Host operations of effects and animations, sprite sheets and retained images, the loading
// screen, sound, random numbers and the per-device store of confirmation times.
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct EffectOps {
  // The host's message effect of that kind (0 level up).
  HostOp<void(int kind)> CQMUIMsgEffectNew{"CQMUIMsgEffectNew"};
  // Plays the held level-up or quest effect for the pop-up queue entry of that key.
  HostOp<void(int key)> CQMPlayLevelUpEffectQueue{"CQMPlayLevelUpEffectQueue"};
  HostOp<void(int key)> CQMPlayQuestEffectQueue{"CQMPlayQuestEffectQueue"};
  // Moves the node towards the target point, then calls handler().
  HostOp<void(int id, double x, double y, const std::string& handler)> CQMBackToUIButton{
      "CQMBackToUIButton"};
  // A picture the host loads and animates (a spinner), added to parent.
  HostOp<int(int parent, const std::string& picture, double x, double y, double anchorX,
             double anchorY)>
      CQMDelayLoad{"CQMDelayLoad"};
  // Calls handler() after seconds while node lives.
  HostOp<void(int node, double seconds, const std::string& handler)> CQMDelayCall{"CQMDelayCall"};
  // Plays the node's frames repeatedly (secondsPerFrame, times), then calls handler().
  HostOp<void(int id, double secondsPerFrame, int times, const std::string& handler)>
      CQMAnimateRepeat{"CQMAnimateRepeat"};
  HostOp<void(int id, double seconds, int times, const std::string& handler)> CQMRotateRepeat{
      "CQMRotateRepeat"};
  HostOp<void(int id, double x, double y, double seconds)> CQMSpriteMoveTo{"CQMSpriteMoveTo"};
  HostOp<void(int id)> CQMSpriteStopAllAction{"CQMSpriteStopAllAction"};
  // Plays count frames from firstFrame, secondsPerFrame each, then removes the sprite.
  HostOp<void(int id, int firstFrame, int count, double secondsPerFrame)> CQMPlayOnceAndRemove{
      "CQMPlayOnceAndRemove"};
  // The battle-power effect: built by the named handler; ended with the CallBack.
  HostOp<int(const std::string& builder)> CQMCreateCharPowerShowEff{"CQMCreateCharPowerShowEff"};
  HostOp<void(int id)> CQMCreateCharPowerShowEffCallBack{"CQMCreateCharPowerShowEffCallBack"};
  // A rolling number's target value and the handler called when it stops.
  HostOp<void(int id, std::int64_t value)> CQMSetJumpNumBmpValue{"CQMSetJumpNumBmpValue"};
  HostOp<void(int id, const std::string& handler)> CQMSetJumpNumStopCall{"CQMSetJumpNumStopCall"};
};

struct SheetOps {
  HostOp<void(const std::string& plist)> CQMaddSpriteFramesWithFile{"CQMaddSpriteFramesWithFile"};
  HostOp<void(const std::string& plist)> CQMremoveSpriteFramesFromFile{
      "CQMremoveSpriteFramesFromFile"};
  HostOp<void(const std::string& plist)> CQMaddRetainPlist{"CQMaddRetainPlist"};
  HostOp<void(const std::string& plist)> CQMdeleteRetainPlist{"CQMdeleteRetainPlist"};
  HostOp<void(const std::string& image)> CQMaddRetainImage{"CQMaddRetainImage"};
  HostOp<void(const std::string& image)> CQMdeleteReatainImage{"CQMdeleteReatainImage"};
};

// The loading screen (CQMcloseLoadingView is in BusyOps).
struct LoadingOps {
  HostOp<void()> CQMinitLoadingData{"CQMinitLoadingData"};
  HostOp<void(const std::string& image)> CQMNeedLoadingAddImage{"CQMNeedLoadingAddImage"};
  HostOp<void(const std::string& plist)> CQMNeedLoadingAddSpriteFramesWithFile{
      "CQMNeedLoadingAddSpriteFramesWithFile"};
  // Shows the loading screen over the loading lists; calls handler() once all is loaded.
  HostOp<void(const std::string& handler, int kind)> CQMstartLoading{"CQMstartLoading"};
};

struct SoundOps {
  HostOp<void(const std::string& path)> CQMplayBgSound{"CQMplayBgSound"};
  HostOp<int(const std::string& path)> CQMplayEffect{"CQMplayEffect"};  // play id
  HostOp<void(int on)> CQMSetBGSoundIsPlay{"CQMSetBGSoundIsPlay"};
  HostOp<void(int on)> CQMSetEffectIsPlay{"CQMSetEffectIsPlay"};
};

struct RandomOps {
  // A whole number from low to high, both included.
  HostOp<int(int low, int high)> CQMgetRandNum{"CQMgetRandNum"};
};

// The per-device store of the confirmation gate's next-show times (server-clock seconds).
struct SettingsOps {
  // A key never written reads as 0.
  HostOp<std::int64_t(const std::string& key)> CQMGetNextTime{"CQMGetNextTime"};
  HostOp<void(const std::string& key, std::int64_t seconds)> CQMSetInterDataForKey{
      "CQMSetInterDataForKey"};
};

}  // namespace qm
