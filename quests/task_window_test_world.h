// A world for the quest screens' tests: a whole logic in the headless host, in the game scene,
// with a small table of tasks and task lists behind the screens' core slots.
#pragma once

#include <map>
#include <vector>

#include "account/account.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "model/char_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"
#include "testsupport/world.h"

namespace qm::test {

// Backs the quest screens with plain public fields that a test can set and read. The constructor
// puts lambdas into the core, scene and hud slots, and these look at the fields when called, so a
// change to a field shows at the next call. A test fills statics through task() and sends rows in
// through arrive(), which also feeds the tracker's queue. Calls going outward leave their trace in
// walks, goMaxFB and towerQuits. The lambdas capture this object, so it has to stay at its address
// for as long as the logic may call them.
class TaskScreensWorld : public World {
 public:
  TaskScreensWorld() {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    L.g.globalBeInGameScene = true;
    L.golbalCharData().lv = 10;
    L.golbalCharData().classId = 1;
    TaskCoreView& c = L.taskScreens.core;
    c.task_static = [this](std::int64_t id) -> std::optional<TaskStaticView> {
      auto it = statics.find(id);
      if (it == statics.end()) return std::nullopt;
      return it->second;
    };
    c.main_row = [this] { return main; };
    c.branch_rows = [this] { return branches; };
    c.daily_rows = [this] { return dailies; };
    c.reward_rows = [this] { return rewards; };
    c.reward_row = [this](std::int64_t taskId, std::int64_t memId) -> std::optional<TaskRowRef> {
      for (const TaskRowView& r : rewards) {
        if (r.taskId == taskId && r.memId == memId)
          return TaskRowRef{r.name, r.desc, r.state, r.target};
      }
      return std::nullopt;
    };
    // The main task comes first, then branches, dailies and rewards, each in order of arrival.
    c.task_table = [this] {
      std::vector<std::pair<std::int64_t, std::int64_t>> t;
      if (main) t.emplace_back(main->taskId, main->memId);
      for (auto* l : {&branches, &dailies, &rewards}) {
        for (const auto& r : *l) t.emplace_back(r.taskId, r.memId);
      }
      return t;
    };
    c.QMSetTaskIsFindRoading = [this](bool f) { findRoading = f; };
    c.QMGetTaskIsFindRoading = [this] { return findRoading; };
    c.QMGetTargetByTaskId = [this](std::int64_t id) -> std::optional<std::int64_t> {
      auto it = targets.find(id);
      if (it == targets.end()) return std::nullopt;
      return it->second;
    };
    // Falls back from the main task to the first branch, then to the first reward. Dailies are
    // passed over, so a world holding only dailies gives nullopt.
    c.QMGetDefaultTaskId = [this]() -> std::optional<std::pair<std::int64_t, std::int64_t>> {
      if (main) return std::pair{main->taskId, main->memId};
      if (!branches.empty()) return std::pair{branches[0].taskId, branches[0].memId};
      if (!rewards.empty()) return std::pair{rewards[0].taskId, rewards[0].memId};
      return std::nullopt;
    };
    TaskSceneSlots& s = L.taskScreens.scene;
    s.startSearchRoud = [this](std::int64_t id) { walks.push_back(id); };
    s.GoMaxFB = [this] { ++goMaxFB; };
    L.hud.scene.globalSceneType = [this] { return sceneType; };
    L.hud.neighbours.qmMsgSendExitTower = [this] { ++towerQuits; };
  }
  void task(std::int64_t id, int type, const std::string& name, bool leadsOn = false) {
    TaskStaticView st;
    st.name = name;
    st.taskType = type;
    st.targetDesc = "击败{2}个";
    st.desc = "击败{2}个";
    st.targetCount = 2;
    st.leadsOn = leadsOn;
    statics[id] = st;
  }
  // A task arriving as the quest core reports it.
  void arrive(std::int64_t id, std::int64_t memId = -1, std::int64_t state = 0) {
    TaskRowView r;
    r.taskId = id;
    r.memId = memId;
    r.state = state;
    r.target = 2;
    // The count check keeps operator[] from inserting an empty entry for an unknown id, which
    // task_static would then report as an existing task.
    r.name = statics.count(id) ? statics[id].name : "";
    r.desc = "击败[n]只";
    // A second main task replaces the first, while the other lists append, so the same id arriving
    // twice leaves two rows.
    if (task_ids::is_main(id)) main = r;
    if (task_ids::is_branch(id)) branches.push_back(r);
    if (task_ids::is_daily(id)) dailies.push_back(r);
    if (task_ids::is_reward(id)) rewards.push_back(r);
    // Comes after the lists are filled, so a lookup through the core slots already finds the row.
    L.taskScreens.tracker.QMAddTaskDeque(id, memId, state, 2);
  }

  std::map<std::int64_t, TaskStaticView> statics;
  std::map<std::int64_t, std::int64_t> targets;
  std::optional<TaskRowView> main;
  std::vector<TaskRowView> branches, dailies, rewards;
  bool findRoading = false;
  std::vector<std::int64_t> walks;
  int goMaxFB = 0, towerQuits = 0;
  int sceneType = 1;
};

}  // namespace qm::test
