// Host operations of the battle scene: the battle background, figures with their movies,
// moves, fades and head heights, floating numbers and speech bubbles, skill effects, the
// scene's darkening, flashing and shaking, the skill-name words, looping effects, the skill
// buttons, the battle screen's bars and countdown, and the scene-layer reset with the loading
// view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/op.h"

namespace qm {

struct BattleOps : virtual OpFamily {
  // Clears the scene layer and shows the loading view (it stays until CQMcloseLoadingView).
  HostOp<void()> CQMResetSceneLayerAndShowLoading{"CQMResetSceneLayerAndShowLoading", this};
  // The battle scene object with that background picture.
  HostOp<int(const std::string& backgroundPath)> CQMBattleSceneNew{"CQMBattleSceneNew", this};
  // A figure with its name and an HP bar.
  HostOp<int(const std::string& name, int kind, std::int64_t maxhp, std::int64_t hp)>
      CQMCharMovieNew{"CQMCharMovieNew", this};
  HostOp<void(int figure, double x, double y)> CQMCharMovieSetPostion{"CQMCharMovieSetPostion",
                                                                      this};
  // Loads and plays an animation on the figure from then on, mirrored for side 1.
  HostOp<void(int figure, const std::string& pattern, int frameCount, double secondsPerFrame,
              int state, double anchorX, double anchorY, int side, double scale)>
      CQMCharMovieLoadMovieWithPath{"CQMCharMovieLoadMovieWithPath", this};
  HostOp<void(int figure, double seconds, double x, double y)> CQMCharMovieRunToDestion{
      "CQMCharMovieRunToDestion", this};
  HostOp<void(int figure, double seconds)> CQMCharMovieLoadFadeIn{"CQMCharMovieLoadFadeIn", this};
  HostOp<void(int figure, double seconds)> CQMCharMovieLoadDeadMovieOnFadeOut{
      "CQMCharMovieLoadDeadMovieOnFadeOut", this};
  // Height of the figure's head above its feet.
  HostOp<double(int figure)> CQMCharMovieGetRoleHeadHeight{"CQMCharMovieGetRoleHeadHeight", this};
  HostOp<void(int figure, const std::string& text)> CQMShowBubblingText{"CQMShowBubblingText",
                                                                        this};
  // The floating number over a figure (kind 0 damage, 1 healing) and its HP bar set to newHp.
  HostOp<void(int figure, std::int64_t amount, int kind, int crit, int parry, std::int64_t newHp)>
      CQMTempBattle{"CQMTempBattle", this};
  // A skill effect over the battle scene: mode 0 in place at (x, y), 1 flying from (x, y) to
  // (desX, desY). The host ends it; returns its object id.
  HostOp<int(int side, const std::string& pattern, int frameCount, double secondsPerFrame, int mode,
             double anchorX, double anchorY, double x, double y, double desX, double desY,
             std::optional<int> scene)>
      CQMBattleSkillCreateAndLoadMoive{"CQMBattleSkillCreateAndLoadMoive", this};
  HostOp<void()> CQMBattleOpenSceneDark{"CQMBattleOpenSceneDark", this};
  HostOp<void()> CQMBattleCancelSceneDark{"CQMBattleCancelSceneDark", this};
  HostOp<void()> CQMBattleSceneBlink{"CQMBattleSceneBlink", this};
  HostOp<void()> CQMBattleSceneRunShocking{"CQMBattleSceneRunShocking", this};
  // Fades the label in, holds it and fades it out (milliseconds each).
  HostOp<void(int label, double inMs, double holdMs, double outMs)> CQMBattleSkillWordAction{
      "CQMBattleSkillWordAction", this};
  // A looping effect, and the animation it plays.
  HostOp<int()> CQMEffectMovieCreate{"CQMEffectMovieCreate", this};
  HostOp<void(int effect, const std::string& pattern, int frameCount, double secondsPerFrame,
              double anchorX, double anchorY, double scale, const std::string& sheet)>
      CQMEffectMovieLoadMovieWithPath{"CQMEffectMovieLoadMovieWithPath", this};
  HostOp<double()> CQMGetClientMovieScale{"CQMGetClientMovieScale", this};
  // The battle's skill buttons: status 1 usable, 0 not; the cooldown in rounds.
  HostOp<int(int skillId, const std::string& iconPath)> CQMUISkillBTCreate{"CQMUISkillBTCreate",
                                                                           this};
  HostOp<void(int button, int status)> CQMUISkillBTSetStatus{"CQMUISkillBTSetStatus", this};
  HostOp<void(int button, int rounds)> CQMUISkillBTSetCDNum{"CQMUISkillBTSetCDNum", this};
  // 1: the button takes no presses until unblocked with 0.
  HostOp<void(int button, int blocked)> CQMUISkllBTSetClosedActively{"CQMUISkllBTSetClosedActively",
                                                                     this};
  // A bitmap-font label counting from seconds (down when countDown).
  HostOp<int(const std::string& font, double seconds, int format, bool countDown)>
      CQMLabelTimerBMFontCreate{"CQMLabelTimerBMFontCreate", this};
  // An HP or MP bar: alignment 0 left, 1 right; several bars for a boss, the second picture
  // then drawn under the first ("" for none).
  HostOp<int(std::int64_t max, std::int64_t current, int alignment, int bars, int showType,
             const std::string& picture, const std::string& background,
             const std::string& secondPicture)>
      CQMCreateUIBlood{"CQMCreateUIBlood", this};
  HostOp<void(int bar, std::int64_t value)> CQMUIBloodChangeToValue{"CQMUIBloodChangeToValue",
                                                                    this};
  // An effect from the leader's figure to the MP bar.
  HostOp<void(int figure, int bar, std::int64_t mp)> CQMBattlePlayAddMPEffect{
      "CQMBattlePlayAddMPEffect", this};
  HostOp<void(int figure, std::int64_t hp)> CQMCharMovieSetCurrentHp{"CQMCharMovieSetCurrentHp",
                                                                     this};
  // The touch area of an invisible button, from its anchor point.
  HostOp<void(int button, double x, double y, double w, double h)> CQMSetNewButtionTouchRect{
      "CQMSetNewButtionTouchRect", this};
};

}  // namespace qm
