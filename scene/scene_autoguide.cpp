// The dungeon auto-walk: the button shown while the leader stands in a dungeon with a guide
// tile, keep-walking that walks on to the next guide tile after every pause, the prompt with
// its three dots while a walk is under way, the city's idle walk to the main task, and the flag
// of a window over the scene that holds them all back.
#include "host/ops_scene.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {

constexpr int kAutoGuideTarget = 321;
constexpr int kGuideMenuLayer = 5;
constexpr std::int64_t kButtonDelayMs = 100;
constexpr std::int64_t kCityIdleMs = 5000;
constexpr std::int64_t kDotStepMs = 200;

}  // namespace

void Scene::QMSceneAutoGuideInit() {
  autoGuide = scene::AutoGuideState{};
  state.globalSceneAutoGuideButtonShowTick = 0;
}

void Scene::QMSceneAutoGuidePause() {
  state.globalSceneAutoGuideButtonShowTick = 0;
  autoGuide.globalSceneTaskBarAITick.reset();
  autoGuide.globalSceneAutoGuideBeRunning = false;
  if (autoGuide.globalSceneAutoGuideButtonBeShow) {
    QMSceneAutoGuideButtonHide();
    autoGuide.globalSceneAutoGuideButtonBeShow = false;
  }
}

void Scene::QMSceneAutoGuideStop() {
  state.globalSceneAutoGuideRunBeStill = false;
  QMSceneAutoGuidePause();
}

void Scene::QMSceneSetAutoGuideRunBeStill(bool still) {
  state.globalSceneAutoGuideRunBeStill = still;
  if (!still) autoGuide.globalSceneAutoGuideBeRunning = false;
}

void Scene::QMSceneAtuoGuideRunStill() {
  if (!L.g.globalFinishCreatedLeadChar || !state.globalSceneAutoGuideRunBeStill ||
      autoGuide.globalSceneAutoGuideBeRunning || L.g.globalScenePopWinBeExist) {
    return;
  }
  auto tile = QMSceneReturnFBGuideDestination();
  if (!tile) {
    state.globalSceneAutoGuideRunBeStill = false;
    return;
  }
  if (!L.host.scene.CQMStartSearch(tile->x, tile->y)) {
    // No way leads there: the walk ends as if no guide tile were left.
    warn("no way to the guide tile " + std::to_string(tile->x) + "," + std::to_string(tile->y));
    state.globalSceneAutoGuideRunBeStill = false;
    return;
  }
  autoGuide.globalSceneAutoGuideBeRunning = true;
  L.guide.QMGuideTargetEventHandler(kAutoGuideTarget);
}

void Scene::QMSceneAutoGuideButtonShow() {
  auto& a = autoGuide;
  if (a.globalSceneAutoGuideButtonId) {
    L.host.CQMSpriteVisible(*a.globalSceneAutoGuideButtonId, 1);
    return;
  }
  // The host's effect node takes no touch handler: the button plays the effect's frames.
  int id = L.host.CQMButtonNew("sceneAutoGuideButton_0001.png", 1, "QMSceneAutoGuideButtonOnClick");
  L.host.CQMSpriteLoadFrames(id, "sceneAutoGuideButton_%04d.png", 12);
  L.host.CQMAddSpriteToMenuLayer(id);
  L.ui.QMRenderAlignCenterNew(id, 0, 0);
  a.globalSceneAutoGuideButtonId = id;
  L.guide.QMGuideRegTargetWithObjId(id, kAutoGuideTarget, kGuideMenuLayer);
}

void Scene::QMSceneAutoGuideButtonHide() {
  if (autoGuide.globalSceneAutoGuideButtonId) {
    L.host.CQMSpriteVisible(*autoGuide.globalSceneAutoGuideButtonId, 0);
  }
}

void Scene::QMSceneAutoGuideButtonOnClick() {
  if (auto tile = QMSceneReturnFBGuideDestination()) {
    if (L.host.scene.CQMStartSearch(tile->x, tile->y)) {
      autoGuide.globalSceneAutoGuideBeRunning = true;
      state.globalSceneAutoGuideRunBeStill = true;
    } else {
      warn("no way to the guide tile " + std::to_string(tile->x) + "," + std::to_string(tile->y));
    }
  }
  QMSceneAutoGuideButtonHide();
}

void Scene::QMSceneAutoGuideInRuningPromptCreate() {
  auto& a = autoGuide;
  int id = L.host.CQMSpritePictureCreate("uitexture/sceneChar/autoRunPrompt.png", 0, 0);
  L.host.CQMAddSpriteToMenuLayer(id);
  L.ui.QMRenderAlignTopMiddleNew(id, 0, 116);
  a.sceneInAutoRunningPromptId = id;
  a.sceneInAutoRunningPromptChildrenId.clear();
  for (int x : {170, 185, 200}) {
    int dot = L.host.CQMSpritePictureCreate("uitexture/sceneChar/autoRunPromptPoint.png", 0, 0);
    L.host.CQMSpriteSetPostion(dot, x, 15);
    L.host.CQMAddSpriteToSprite(id, dot, std::nullopt, std::nullopt);
    a.sceneInAutoRunningPromptChildrenId.push_back(dot);
  }
}

void Scene::QMSceneAutoGuideInRuningPromptUpdate(std::int64_t tick) {
  auto& a = autoGuide;
  if (!a.globalSceneAutoGuideBeRunning) {
    if (a.sceneInAutoRunningPromptAppearTick) {
      if (a.sceneInAutoRunningPromptId) L.host.CQMSpriteVisible(*a.sceneInAutoRunningPromptId, 0);
      for (int dot : a.sceneInAutoRunningPromptChildrenId) L.host.CQMSpriteVisible(dot, 0);
      a.sceneInAutoRunningPromptAppearTick.reset();
    }
    return;
  }
  if (!a.sceneInAutoRunningPromptAppearTick && a.sceneInAutoRunningPromptId) {
    L.host.CQMSpriteVisible(*a.sceneInAutoRunningPromptId, 1);
  }
  if (!a.sceneInAutoRunningPromptAppearTick ||
      tick - *a.sceneInAutoRunningPromptAppearTick > kDotStepMs) {
    a.sceneInAutoRunningPromptAppearTick = tick;
  }
  if (!a.sceneInAutoRunningPromptId) QMSceneAutoGuideInRuningPromptCreate();
  if (*a.sceneInAutoRunningPromptAppearTick != tick) return;
  int step = a.sceneInAutoRunningPromptUpdatePointCount % 4;
  for (std::size_t i = 0; i < a.sceneInAutoRunningPromptChildrenId.size(); ++i) {
    L.host.CQMSpriteVisible(a.sceneInAutoRunningPromptChildrenId[i],
                            static_cast<int>(i) + 1 == step ? 1 : 0);
  }
  ++a.sceneInAutoRunningPromptUpdatePointCount;
}

void Scene::QMSceneAutoGuideLoop(std::int64_t tick) {
  auto& s = state;
  auto& a = autoGuide;
  if (!L.g.globalFinishCreatedLeadChar) return;
  bool covered = L.g.globalScenePopWinBeExist;
  std::int64_t now = L.host.CQMUtilGetSysTick();
  if (s.globalSceneType == scene::kDungeon && s.globalFBGuideDestination.x) {
    if (!s.globalSceneAutoGuideRunBeStill && !covered) {
      if (QMScenePlayerGetLeaderStatus() == 2) {
        if (!a.globalSceneAutoGuideButtonBeShow) {
          if (s.globalSceneAutoGuideButtonShowTick == 0) {
            s.globalSceneAutoGuideButtonShowTick = now + kButtonDelayMs;
          } else if (s.globalSceneAutoGuideButtonShowTick < tick) {
            QMSceneAutoGuideButtonShow();
            s.globalSceneAutoGuideButtonShowTick = 0;
            a.globalSceneAutoGuideButtonBeShow = true;
          }
        }
      } else {
        s.globalSceneAutoGuideButtonShowTick = 0;
        a.globalSceneAutoGuideBeRunning = false;
        if (a.globalSceneAutoGuideButtonBeShow) {
          QMSceneAutoGuideButtonHide();
          a.globalSceneAutoGuideButtonBeShow = false;
        }
      }
    }
    QMSceneAutoGuideInRuningPromptUpdate(tick);
  }
  // The idle walk belongs to the public city: the personal city and its garden stand over the
  // city's scene, and a walk from there would only ask the player to leave them.
  if (s.globalSceneType == scene::kPublicCity) {
    if (QMScenePlayerGetLeaderStatus() == 2 && !s.globalSceneAutoGuideRunBeStill && !covered &&
        !windowOverScene && !L.hud.mainUi.logic.ifPersonalCity) {
      if (!a.globalSceneTaskBarAITick) {
        a.globalSceneTaskBarAITick = now + kCityIdleMs;
      } else if (*a.globalSceneTaskBarAITick < tick) {
        a.globalSceneTaskBarAITick.reset();
        quests.QMAutoClickTaskMenu();
      }
    } else {
      a.globalSceneTaskBarAITick.reset();
    }
  }
  // The battle-power block of this hook is the character's power step (character.power).
}

// The loop above with its changes taken out: whether and when it would change something.
void Scene::autoguide_due(FrameDue& due) const {
  const auto& s = state;
  const auto& a = autoGuide;
  if (!L.g.globalFinishCreatedLeadChar) return;
  const bool covered = L.g.globalScenePopWinBeExist;
  const auto& players = s.shared_scene_player_deque.deque;
  auto lead = players.find(L.g.globalCharId);
  const bool standing = lead != players.end() && lead->second.status == 2;
  if (s.globalSceneType == scene::kDungeon && s.globalFBGuideDestination.x) {
    if (!s.globalSceneAutoGuideRunBeStill && !covered) {
      if (standing) {
        if (!a.globalSceneAutoGuideButtonBeShow) {
          if (s.globalSceneAutoGuideButtonShowTick == 0) {
            due.now();
          } else {
            due.after(s.globalSceneAutoGuideButtonShowTick);
          }
        }
      } else if (s.globalSceneAutoGuideButtonShowTick != 0 || a.globalSceneAutoGuideBeRunning ||
                 a.globalSceneAutoGuideButtonBeShow) {
        due.now();
      }
    }
    if (!a.globalSceneAutoGuideBeRunning) {
      if (a.sceneInAutoRunningPromptAppearTick) due.now();
    } else if (!a.sceneInAutoRunningPromptAppearTick || !a.sceneInAutoRunningPromptId) {
      due.now();
    } else {
      due.after(*a.sceneInAutoRunningPromptAppearTick + kDotStepMs);
    }
  }
  if (s.globalSceneType == scene::kPublicCity) {
    if (standing && !s.globalSceneAutoGuideRunBeStill && !covered && !windowOverScene &&
        !L.hud.mainUi.logic.ifPersonalCity) {
      if (!a.globalSceneTaskBarAITick) {
        due.now();
      } else {
        due.after(*a.globalSceneTaskBarAITick);
      }
    } else if (a.globalSceneTaskBarAITick) {
      due.now();
    }
  }
}

void Scene::QMSetglobalScenePopWinBeExist(bool exist) {
  L.g.globalScenePopWinBeExist = exist;
}

void Scene::QMSceneSetWindowOverScene(bool over) {
  windowOverScene = over;
  // The idle deadline is dropped under a window: the full five seconds start once it goes.
  if (over) autoGuide.globalSceneTaskBarAITick.reset();
}

void Scene::QMSceneSetPopWinBeExist(bool exist) {
  L.g.globalScenePopWinBeExist = exist;
  if (exist) {
    QMSceneAutoGuidePause();
  } else {
    QMSceneAtuoGuideRunStill();
  }
}

}  // namespace qm
