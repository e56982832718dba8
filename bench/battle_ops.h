// The battle's host operations as a benchmark wants them: each does nothing, so a frame measures
// the logic alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/host.h"

namespace qm::bench {

inline void silence_battle_ops(Host& h) {
  h.CQMCharMovieLoadMovieWithPath = [](int, const std::string&, int, double, int, double, double,
                                       int, double) {};
  h.CQMCharMovieRunToDestion = [](int, double, double, double) {};
  h.CQMCharMovieLoadDeadMovieOnFadeOut = [](int, double) {};
  h.CQMBattleSkillCreateAndLoadMoive = [](int, const std::string&, int, double, int, double, double,
                                          double, double, double, double,
                                          std::optional<int>) { return 0; };
  h.CQMBattleOpenSceneDark = [] {};
  h.CQMBattleCancelSceneDark = [] {};
  h.CQMBattleSceneBlink = [] {};
  h.CQMBattleSceneRunShocking = [] {};
  h.CQMTempBattle = [](int, std::int64_t, int, int, int, std::int64_t) {};
  h.CQMplayEffect = [](const std::string&) { return 0; };
  h.CQMSpriteDelete = [](int) {};
  h.CQMEffectMovieCreate = [] { return 0; };
  h.CQMEffectMovieLoadMovieWithPath = [](int, const std::string&, int, double, double, double,
                                         double, const std::string&) {};
  h.CQMAddSpriteToSprite = [](int, int, std::optional<int>, std::optional<int>) {};
  h.CQMSpriteFlipX = [](int, bool) {};
  h.CQMSpriteSetPostion = [](int, double, double) {};
  h.CQMCharMovieGetRoleHeadHeight = [](int) { return 120.0; };
  h.CQMGetClientMovieScale = [] { return 1.0; };
}

}  // namespace qm::bench
