/*
 * Turns a task into a walk, a screen or a question. QMFindRoadFunctionEx weighs the task's type
 * against the scene type and the personal-city flag, then starts the walk, hands over to the
 * building or operation methods, or puts up a box through ask. The answer arrives later through a
 * handler looked up by name, so the names passed to ask must match those registered in init.
 * Between question and answer the task survives in lastTask_, which resume_after_leaving reads
 * before the exit itself is called.
 */
#include "quests/find_road.h"

#include <algorithm>

#include "host/ops_main_screen.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_ui.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"

namespace qm {

namespace {

constexpr const char* kExitCity = "当前任务必须退出洞府，你确定退出？";
constexpr const char* kOtherDungeonPlain = "当前任务不在同一副本，你确定退出";
constexpr const char* kOtherDungeon = "当前任务不在同一副本，你确定退出？";
constexpr const char* kSameScene = "已经在当前场景";
constexpr const char* kExitDungeon = "当前任务必须退出副本，你确定退出？";
constexpr const char* kExitTower = "当前任务必须退出通天塔，你确定退出？";
constexpr const char* kNotOpen = "功能暂未开放，敬请期待！";

constexpr std::int64_t kWalkGuideTarget = 321;

// Type 43 has a branch of its own in QMFindRoadFunctionEx and all other unlisted types fall
// through to QMOperationTask, so a type added here no longer reaches either.
bool is_walking_type(int t) {
  switch (t) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 16:
    case 20:
    case 23:
    case 24:
    case 45:
    case 47:
      return true;
    default:
      return false;
  }
}

}  // namespace

void FindRoad::init() {
  L.handlers.add("QMContinueFindRoadExitCity",
                 [this](int box, int b) { QMContinueFindRoadExitCity(box, b); });
  L.handlers.add("QMExitPersonCity", [this](int box, int b) { QMExitPersonCity(box, b); });
  L.handlers.add("QMContinueFindRoadExitFB",
                 [this](int box, int b) { QMContinueFindRoadExitFB(box, b); });
  L.handlers.add("QMClickTaskMenuExitFB",
                 [this](int box, int b) { QMClickTaskMenuExitFB(box, b); });
  L.handlers.add("QMReconfirmBackPublicCityEx",
                 [this](int box, int b) { QMReconfirmBackPublicCityEx(box, b); });
  L.handlers.add("QMExitAnthor", [this](int box, int b) { QMExitAnthor(box, b); });
}

int FindRoad::scene_type() const {
  return L.hud.scene.globalSceneType();
}

bool FindRoad::QMIsPersonalCity() const {
  return L.hud.mainUi.logic.ifPersonalCity;
}

void FindRoad::ask(const char* text, const char* handler) {
  L.ui.QMMsgBoxCreateWithString(S.loc(text), 1, handler);
}

std::optional<int> FindRoad::task_type(std::int64_t taskId) const {
  if (!task_ids::is_task(taskId)) return std::nullopt;
  const auto st = S.core.task_static(taskId);
  if (!st) return std::nullopt;
  return st->taskType;
}

bool FindRoad::QMFindTaskIdIsInAutoList(std::int64_t taskId) {
  // The list is not in ascending order (1012 stands before 1009), so a linear search is needed; a
  // binary search could miss entries.
  return std::find(taskNeedAutoFindRoad.begin(), taskNeedAutoFindRoad.end(), taskId) !=
         taskNeedAutoFindRoad.end();
}

void FindRoad::QMAutoClickTaskMenu() {
  const auto main = S.core.main_row();
  // Does nothing without a main task, or when the main task is outside the list.
  if (main && QMFindTaskIdIsInAutoList(main->taskId)) QMFindRoadFunctionEx(main->taskId);
}

void FindRoad::QMFindRoadFunctionEx(std::optional<std::int64_t> taskId) {
  L.guide.QMGuideTargetEventHandler(kWalkGuideTarget);
  // Each new request drops a mark left by an earlier accepted box, and lastTask_ is overwritten
  // even by an empty id, so a later answer cannot resume a task from an older request.
  S.core.QMSetTaskIsFindRoading(false);
  lastTask_ = taskId;
  if (!taskId) return;
  const auto type = task_type(*taskId);
  if (!type) return;
  const int t = *type;
  const int scene = scene_type();
  // This test must precede the walking one, because 2 and 4 are walking types too. With the player
  // outside the city and the tower, reward task 4001 of type 4 goes to GoMaxFB, while main task
  // 1002 of the same type goes to QMFindRoadTask.
  if ((task_ids::is_daily(*taskId) || task_ids::is_reward(*taskId)) && (t == 2 || t == 4)) {
    if (QMIsPersonalCity()) {
      ask(kExitCity, "QMContinueFindRoadExitCity");
    } else if (scene == 3) {
      ask(kOtherDungeonPlain, "QMContinueFindRoadExitFB");
    } else {
      S.scene.GoMaxFB();
    }
    return;
  }
  if (is_walking_type(t)) {
    // The city flag is tested before the scene type: with the flag set and scene type 1 the player
    // is asked to leave the city, though scene type 1 alone would let the walk start.
    if (QMIsPersonalCity()) {
      ask(kExitCity, "QMContinueFindRoadExitCity");
    } else if (scene == 3) {
      // Types 20 and 45 count as already in place in scene 3, so this box offers no leaving; the
      // other walking types must leave first.
      if (t == 20 || t == 45) {
        ask(kSameScene, "");
      } else {
        ask(kOtherDungeon, "QMContinueFindRoadExitFB");
      }
    } else {
      QMFindRoadTask(*taskId);
    }
    return;
  }
  if (t == 43) {
    const int tag = QMFindBuildingTag(*taskId);
    if (QMIsPersonalCity()) {
      QMShowBuildingTag(tag);
    } else {
      QMShowPersonCity(tag);
    }
    return;
  }
  QMOperationTask(t, S.core.QMGetTargetByTaskId(*taskId).value_or(0));
}

// Maps a task's target to the tag QMShowBuildingTag understands. Target 46005 lies within 46000 to
// 46012 and gives 2; a missing target becomes 0, matches no case and ends as tag 0.
int FindRoad::QMFindBuildingTag(std::int64_t taskId) const {
  const std::int64_t target = S.core.QMGetTargetByTaskId(taskId).value_or(0);
  switch (target) {
    case 13000:
      return 0;
    case 13003:
      return 1;
    case 13001:
      return 2;
    case 13002:
    case 13004:
      return 3;
    case 13005:
      return 4;
    default:
      return target >= 46000 && target <= 46012 ? 2 : 0;
  }
}

// Outside the personal city the search starts at once. Inside it no search starts here: scene type
// 1 returns untouched, and any other type clears the flag and calls the exit that fits the scene.
void FindRoad::QMFindRoadTask(std::int64_t taskId) {
  if (!QMIsPersonalCity()) {
    S.scene.startSearchRoud(taskId);
    return;
  }
  const int scene = scene_type();
  if (scene == 1) return;
  L.hud.mainUi.logic.ifPersonalCity = false;
  if (scene == 2) {
    L.host.main_screen.CQMExitDuplicate();
  } else if (scene == 3) {
    L.hud.neighbours.qmMsgSendExitTower();
  } else {
    L.hud.scene.QMSceneQuit();
  }
}

// Building tags can be opened from scene type 1 alone, after entering the city. Elsewhere the tag
// is not kept while the box is open; an accepted leave comes back to the building through the task
// in lastTask_. Every scene type other than 1 and 2 gets the tower's text.
void FindRoad::QMShowPersonCity(int tag, bool params) {
  const int scene = scene_type();
  if (scene != 1) {
    L.hud.mainUi.logic.ifPersonalCity = false;
    ask(scene == 2 ? kExitDungeon : kExitTower, "QMReconfirmBackPublicCityEx");
    return;
  }
  L.hud.mainUi.QMPlayerEnterMyCity();
  QMShowBuildingTag(tag, params);
}

// Tag -1 opens nothing, which lets a caller enter the city without a building, and an unknown tag
// such as 9 shows a toast. The params flag matters for tag 1 alone, where it picks the partner
// scene over the partner room.
void FindRoad::QMShowBuildingTag(int tag, bool params) {
  switch (tag) {
    case 0:
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openCaveMainBuilding);
      break;
    case 1:
      if (params) {
        L.hud.neighbours.QMPartnerScene(1);
      } else {
        S.city.QMPartnerRoomCreate();
      }
      break;
    case 2:
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openBookRoom);
      break;
    case 3:
      S.city.OnMsgClickWaveHouse();
      break;
    case 4:
      S.city.QMGardenCreate();
      break;
    case 5:
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
      break;
    case -1:
      break;
    default:
      L.ui.QMMsgTextCreateWithString(S.loc(kNotOpen));
      break;
  }
}

void FindRoad::QMOperationTask(int taskType, std::int64_t) {
  namespace F = QMgameFunctionType;
  Hud& hud = L.hud;
  const bool inCity = QMIsPersonalCity();
  // The tab travels as the second argument, after a false. Type 10, for example, opens the smithy
  // with {false, 3}.
  auto smithy = [&](int tab) {
    L.router.QMgameOpenOneFunction(F::openSmithy, {Value(false), Value(tab)});
  };
  auto synthesis = [&](int tab) {
    L.router.QMgameOpenOneFunction(F::openSynthesis, {Value(false), Value(tab)});
  };
  switch (taskType) {
    case 6:
      L.router.QMgameOpenOneFunction(F::openHelper);
      break;
    case 7:
    case 36:
      if (!inCity) QMShowPersonCity(-1);
      break;
    case 8:
    case 9:
      smithy(1);
      break;
    case 10:
      smithy(3);
      break;
    case 11:
      smithy(2);
      break;
    case 18:
      smithy(4);
      break;
    case 12:
    case 13:
      synthesis(2);
      break;
    case 49:
      synthesis(1);
      break;
    case 14:
      hud.neighbours.QMPartnerScene(2);
      break;
    case 15:
    case 46:
      hud.neighbours.QMPartnerScene(1);
      break;
    case 17:
      L.router.QMgameOpenOneFunction(F::openFriends);
      break;
    case 19:
      L.router.QMgameOpenOneFunction(F::openTrumpView);
      break;
    case 26:
      if (inCity) {
        L.router.QMgameOpenOneFunction(F::openBookRoom);
      } else {
        // From outside, tag 2 leads to the same book room once the city is entered, and
        // QMShowPersonCity adds the question when the player is in a dungeon or the tower. The
        // garden types below do the same with tag 4.
        QMShowPersonCity(2);
      }
      break;
    case 30:
    case 31:
    case 32:
    case 33:
    case 44:
      if (inCity) {
        S.city.QMGardenCreate();
      } else {
        QMShowPersonCity(4);
      }
      break;
    case 34:
      hud.neighbours.MsgClientClickUIDivineButton();
      break;
    case 40:
    case 41:
    case 50:
      L.router.QMgameOpenOneFunction(F::openShop);
      break;
    case 48:
      L.router.QMgameOpenOneFunction(F::openVIPAD);
      break;
    default:
      break;
  }
}

// ---- Confirm boxes ------------------------------------------------------------------------

void FindRoad::resume_after_leaving() {
  // The callers run this before their exit call, so the mark is already set when the leaving
  // starts.
  S.core.QMSetTaskIsFindRoading(true);
  // The task the player asked the road for, a tracker row's too: the window's selection may
  // be another, the task last listed.
  if (lastTask_) S.core.resume_find_road_for(*lastTask_);
}

// Any button other than 1 counts as a refusal and clears the mark; the other two resuming handlers
// follow the same rule.
void FindRoad::QMContinueFindRoadExitCity(int box, int button) {
  if (button == 1) {
    resume_after_leaving();
    QMExitPersonCity(box, 1);
  } else {
    S.core.QMSetTaskIsFindRoading(false);
  }
}

void FindRoad::QMExitPersonCity(int, int button) {
  // The city's exit brings the public city scene back itself; no second recovery.
  if (button == 1) L.hud.mainUi.QMPlayerExitMyCity();
}

void FindRoad::QMContinueFindRoadExitFB(int box, int button) {
  if (button == 1) {
    resume_after_leaving();
    QMClickTaskMenuExitFB(box, 1);
  } else {
    S.core.QMSetTaskIsFindRoading(false);
  }
}

void FindRoad::QMClickTaskMenuExitFB(int, int button) {
  if (!L.g.globalBeInGameScene || button != 1) return;
  // The scene type is read when the answer comes, not when the question was asked, so the exit
  // fits the place the player is in by then.
  if (scene_type() == 3) {
    L.hud.neighbours.qmMsgSendExitTower();
  } else {
    L.host.main_screen.CQMExitDuplicate();
  }
}

void FindRoad::QMReconfirmBackPublicCityEx(int box, int button) {
  if (button == 1) {
    resume_after_leaving();
    L.hud.mainUi.ReconfirmBackPublicCity(box, 1);
  } else {
    S.core.QMSetTaskIsFindRoading(false);
  }
}

void FindRoad::QMExitAnthor(int, int button) {
  if (!L.g.globalBeInGameScene || button != 1) return;
  L.hud.scene.QMSceneQuit();
}

}  // namespace qm
