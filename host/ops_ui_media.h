// Host operations of effects and animations, sprite sheets and retained images, the loading
// screen, sound, random numbers and the per-device store of confirmation times.
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct EffectOps : virtual OpFamily {
  // The host's message effect of that kind (0 level up).
  HostOp<void(int kind)> CQMUIMsgEffectNew{"CQMUIMsgEffectNew", this};
  // Plays the held level-up or quest effect for the pop-up queue entry of that key.
  HostOp<void(int key)> CQMPlayLevelUpEffectQueue{"CQMPlayLevelUpEffectQueue", this};
  HostOp<void(int key)> CQMPlayQuestEffectQueue{"CQMPlayQuestEffectQueue", this};
  // Moves the node towards the target point, then calls handler().
  HostOp<void(int id, double x, double y, const std::string& handler)> CQMBackToUIButton{
      "CQMBackToUIButton", this};
  // A picture the host loads and animates (a spinner), added to parent.
  HostOp<int(int parent, const std::string& picture, double x, double y, double anchorX,
             double anchorY)>
      CQMDelayLoad{"CQMDelayLoad", this};
  // Calls handler() after seconds while node lives.
  HostOp<void(int node, double seconds, const std::string& handler)> CQMDelayCall{"CQMDelayCall",
                                                                                  this};
  // Plays the node's frames repeatedly (secondsPerFrame, times), then calls handler().
  HostOp<void(int id, double secondsPerFrame, int times, const std::string& handler)>
      CQMAnimateRepeat{"CQMAnimateRepeat", this};
  HostOp<void(int id, double seconds, int times, const std::string& handler)> CQMRotateRepeat{
      "CQMRotateRepeat", this};
  HostOp<void(int id, double x, double y, double seconds)> CQMSpriteMoveTo{"CQMSpriteMoveTo", this};
  HostOp<void(int id)> CQMSpriteStopAllAction{"CQMSpriteStopAllAction", this};
  // Plays count frames from firstFrame, secondsPerFrame each, then removes the sprite.
  HostOp<void(int id, int firstFrame, int count, double secondsPerFrame)> CQMPlayOnceAndRemove{
      "CQMPlayOnceAndRemove", this};
  // The battle-power effect: built by the named handler; ended with the CallBack.
  HostOp<int(const std::string& builder)> CQMCreateCharPowerShowEff{"CQMCreateCharPowerShowEff",
                                                                    this};
  HostOp<void(int id)> CQMCreateCharPowerShowEffCallBack{"CQMCreateCharPowerShowEffCallBack", this};
  // A rolling number's target value and the handler called when it stops.
  HostOp<void(int id, std::int64_t value)> CQMSetJumpNumBmpValue{"CQMSetJumpNumBmpValue", this};
  HostOp<void(int id, const std::string& handler)> CQMSetJumpNumStopCall{"CQMSetJumpNumStopCall",
                                                                         this};
};

struct SheetOps : virtual OpFamily {
  HostOp<void(const std::string& plist)> CQMaddSpriteFramesWithFile{"CQMaddSpriteFramesWithFile",
                                                                    this};
  HostOp<void(const std::string& plist)> CQMremoveSpriteFramesFromFile{
      "CQMremoveSpriteFramesFromFile", this};
  HostOp<void(const std::string& plist)> CQMaddRetainPlist{"CQMaddRetainPlist", this};
  HostOp<void(const std::string& plist)> CQMdeleteRetainPlist{"CQMdeleteRetainPlist", this};
  HostOp<void(const std::string& image)> CQMaddRetainImage{"CQMaddRetainImage", this};
  HostOp<void(const std::string& image)> CQMdeleteReatainImage{"CQMdeleteReatainImage", this};
};

// The loading screen (CQMcloseLoadingView is in BusyOps).
struct LoadingOps : virtual OpFamily {
  HostOp<void()> CQMinitLoadingData{"CQMinitLoadingData", this};
  HostOp<void(const std::string& image)> CQMNeedLoadingAddImage{"CQMNeedLoadingAddImage", this};
  HostOp<void(const std::string& plist)> CQMNeedLoadingAddSpriteFramesWithFile{
      "CQMNeedLoadingAddSpriteFramesWithFile", this};
  // Shows the loading screen over the loading lists; calls handler() once all is loaded.
  HostOp<void(const std::string& handler, int kind)> CQMstartLoading{"CQMstartLoading", this};
};

struct SoundOps : virtual OpFamily {
  HostOp<void(const std::string& path)> CQMplayBgSound{"CQMplayBgSound", this};
  HostOp<int(const std::string& path)> CQMplayEffect{"CQMplayEffect", this};  // play id
  HostOp<void(int on)> CQMSetBGSoundIsPlay{"CQMSetBGSoundIsPlay", this};
  HostOp<void(int on)> CQMSetEffectIsPlay{"CQMSetEffectIsPlay", this};
};

struct RandomOps : virtual OpFamily {
  // A whole number from low to high, both included.
  HostOp<int(int low, int high)> CQMgetRandNum{"CQMgetRandNum", this};
};

// The per-device store of the confirmation gate's next-show times (server-clock seconds).
struct SettingsOps : virtual OpFamily {
  // A key never written reads as 0.
  HostOp<std::int64_t(const std::string& key)> CQMGetNextTime{"CQMGetNextTime", this};
  HostOp<void(const std::string& key, std::int64_t seconds)> CQMSetInterDataForKey{
      "CQMSetInterDataForKey", this};
};

}  // namespace qm
