/*
 * Draws the task window and handles its tabs, row selection and closing. Opening builds the frame,
 * draws the rows of all lists once and then shows one tab; changing tabs afterwards only switches
 * visibility, selection and scroll range. Row data is read through S.core, while the chosen task,
 * the current tab and the open flag live in L.quests.st, shared with the message handlers. The
 * sprite ids of drawn rows are also written into the quest rows, so that a give-up reply can
 * delete them. Ids of window parts are optional and are cleared on closing, so code that may run
 * while the window is closed tests them first.
 */
#include "quests/task_window.h"

#include <algorithm>

#include "host/ops_growth.h"
#include "host/ops_tasks.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "quests/quests.h"
#include "quests/reward_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"

namespace qm {

namespace {

constexpr double kListHeight = 600;  // scrollHeight
constexpr double kRowGap = 15;
constexpr double kBodyW = 943, kBodyH = 626;
constexpr const char* kTaskSheet = "uitexture/task/task_ui.plist";
constexpr const char* kGiftSheet = "uitexture/QMGift.plist";

// Gives the sort key for branch tasks. Type 6 becomes 9000 and so sorts behind the other types,
// and a task without static data counts as type 0.
int story_type(const TaskCoreView& core, std::int64_t taskId) {
  const auto st = core.task_static(taskId);
  const int t = st ? st->taskType : 0;
  return t == 6 ? 9000 : t;
}

}  // namespace

// Registers the handler names that buttons and sprite destructors below refer to as strings, so a
// name changed here must also change where build_frame or draw_row uses it.
void TaskWindow::init() {
  L.handlers.add("MsgOnClickChangeTaskStatus", [this] { MsgOnClickChangeTaskStatus(); });
  L.handlers.add("QMShowMainTable", [this] { QMShowMainTable(); });
  L.handlers.add("QMShowDailyTable", [this] { QMShowDailyTable(); });
  L.handlers.add("QMShowRewardsTable", [this] { QMShowRewardsTable(); });
  L.handlers.add("MsgClickTaskTableOthers", [this](double, double) { MsgClickTaskTableOthers(); });
  L.handlers.add("MsgCloseTaskView", [this](int) { MsgCloseTaskView(); });
  L.handlers.add("MsgClickTaksTableEx", [this](int id) { MsgClickTaksTableEx(id); });
  // Runs when the host destroys the frame, also when that did not start in QMHideTaskView. With
  // both ids empty, draw_lists and show_tab return at once instead of using dead sprites.
  L.handlers.add("QMTaskViewDestructor", [this](int) {
    taskFrame.reset();
    taskView.reset();
  });
  L.handlers.add("QMTaskViewDescDestructor", [this](int) { taskDescViewId.reset(); });
  L.router.register_opener(QMgameFunctionType::openTaskView, [this](std::span<const Value>) {
    MsgOnClickChangeTaskStatus();
    return Value();
  });
}

// Returns the quest module's own state, not a copy, so a const method can still write through it.
quests::QuestState& TaskWindow::st() const {
  return L.quests.st;
}

// ---- Counts and the badge -----------------------------------------------------------------

int TaskWindow::QMGetStoryCount() const {
  // The story tab holds the main task and the branch tasks together: one main and two branches
  // give 3.
  return (S.core.main_row() ? 1 : 0) + static_cast<int>(S.core.branch_rows().size());
}
int TaskWindow::QMGetDailyCount() const {
  return static_cast<int>(S.core.daily_rows().size());
}
int TaskWindow::QMGetRewardCount() const {
  return static_cast<int>(S.core.reward_rows().size());
}
int TaskWindow::QMGetTaskCount() const {
  return QMGetStoryCount() + QMGetDailyCount() + QMGetRewardCount();
}

// ---- Texts --------------------------------------------------------------------------------

std::int64_t TaskWindow::needed(const TaskRowView& row) const {
  // A reward task carries its needed count in the row, since it is set per instance. The others
  // take it from the static data and fall back to the row when there is none.
  if (task_ids::is_reward(row.taskId)) return row.target;
  const auto st = S.core.task_static(row.taskId);
  return st ? st->targetCount : row.target;
}

// Builds tag, name and completion mark. Task 1001 at 1 of 1 gives "[主]初入江湖(已完成)"; a daily task has
// no tag.
std::string TaskWindow::row_title(const TaskRowView& row) const {
  std::string tag;
  std::string name;
  const std::int64_t id = row.taskId;
  if (task_ids::is_reward(id)) {
    tag = S.loc("[悬]");
    name = row.name;
  } else {
    if (task_ids::is_main(id)) tag = S.loc("[主]");
    if (task_ids::is_branch(id)) tag = S.loc("[支]");
    const auto st = S.core.task_static(id);
    name = st ? st->name : "";
  }
  return tag + name + S.loc(row.state >= needed(row) ? "(已完成)" : "(未完成)");
}

std::string TaskWindow::row_condition(const TaskRowView& row) const {
  // A reward text still holds its count placeholder, which is filled here with the reached and
  // needed counts in brackets, so the line follows progress each time it is drawn.
  if (task_ids::is_reward(row.taskId)) {
    return replace_count(row.desc, "(" + task_text::count_pair(row.state, row.target) + ")");
  }
  const auto st = S.core.task_static(row.taskId);
  if (!st) return "";
  // Daily tasks show their general description, main and branch tasks their target description.
  const std::string& text = task_ids::is_daily(row.taskId) ? st->desc : st->targetDesc;
  return task_text::condition(S.core, text, row.state, st->targetCount);
}

// ---- Opening ------------------------------------------------------------------------------

void TaskWindow::build_frame() {
  Host& h = L.host;
  Ui& ui = L.ui;
  // The sheet has to be loaded before pictures are made from its frames.
  h.CQMaddSpriteFramesWithFile(kTaskSheet);
  const UiPair box = ui.ShowPublicSceneBigBox();
  taskFrame = box.first;
  h.CQMsetScriptDestructor(*taskFrame, "QMTaskViewDestructor");
  h.CQMCreateSceneMask(*taskFrame);
  const WindowGeometry& w = L.g.win;
  h.CQMSetSpritePosition(*taskFrame, 0, 0);
  taskView = ui._uiCreateScale9Sprite(w.globalWinCenterX, w.globalWinCenterY - 20, 0.5, 0.5, kBodyW,
                                      kBodyH, "public_public_9scale_Background.png", taskFrame);
  ui._uiCreatePicture("public_decorate_line.png", taskView, 0.5, 0, kBodyW / 2, 0);
  // The pane: the host's, in the right half.
  taskDescViewId = h.tasks.CQMCreateTaskDescView();
  h.tasks.CQMSetTaskDescViewVisible(*taskDescViewId, 1);
  h.CQMsetScriptDestructor(*taskDescViewId, "QMTaskViewDescDestructor");
  h.CQMSetSpriteAnchorPoint(*taskDescViewId, 0, 0);
  h.CQMSetSpritePosition(*taskDescViewId, kBodyW / 2 + 10, 70);
  h.CQMAddSpriteToSprite(*taskView, *taskDescViewId, std::nullopt, std::nullopt);
  // The pane stays hidden until a task is known; MsgOnClickChangeTaskStatus or select shows it.
  h.CQMSpriteVisible(*taskDescViewId, 0);
  // Four lists in the left half: story, activity, daily, reward.
  auto list = [&](std::optional<int>& scroll, std::optional<int>& content) {
    // Each list is a scroll area with one content sprite inside. Rows are attached to the content
    // sprite, so they move together when the player scrolls.
    scroll = ui._uiCreateUiSlide(taskView, -10, 8, 0, 0, 500, kListHeight, false, true, 0);
    content = h.CQMSpriteNew(false);
    h.CQMSetSpriteAnchorPoint(*content, 0, 0);
    ui._uiSlideAddChild(scroll, content);
  };
  list(storyScrollId, taskStorySprite);
  list(activeScrollId, taskActiveSprite);
  list(dailyScrollId, taskDailySprite);
  list(rewardsScrollId, taskRewardsSprite);
  // The host's tab buttons above the lists, each with its count badge.
  auto tab = [&](std::optional<int>& button, std::optional<int>& badge, int made, double x) {
    button = made;
    h.CQMSetSpriteAnchorPoint(made, 0.5, 0);
    h.CQMSetSpritePosition(made, x, kBodyH - 14);
    h.CQMAddSpriteToSprite(*taskView, made, std::nullopt, std::nullopt);
    const Point size = h.CQMGetSpriteConSize(made);
    badge = h.growth.CQMcreateCountPrompt(0);
    // Puts the badge 6 units in from the button's top right corner, whatever the button's size.
    h.CQMSetSpritePosition(*badge, size.x - 6, size.y - 6);
    h.CQMAddSpriteToSprite(made, *badge, std::nullopt, std::nullopt);
  };
  // 90, 240 and 390 are the places for three visible tabs; QMSetTaskButtonPos moves them when a
  // list is empty.
  tab(taskStoryButtonId, storyBadge, h.tasks.CQMCreateMainTaskButton(), 90);
  tab(taskDailyButtonId, dailyBadge, h.tasks.CQMCreateDailyTaskButton(), 240);
  tab(taskRewardsButtonId, rewardsBadge, h.tasks.CQMCreateRewardsTaskButton(), 390);
  // A target registered with the guide here must be taken out again in QMHideTaskView, before its
  // id is cleared.
  L.guide.QMGuideRegTargetWithObjId(*taskRewardsButtonId, 290, kTaskGuideInterfaceLayer,
                                    *taskFrame);
  ui._creatUi_NewButton("button/btnclose_000.png", "button/btnclose_001.png", "", taskView,
                        "MsgCloseTaskView", 1, 1, kBodyW + 10, kBodyH + 10, 0, 1.0);
  // show_tab sets the previously selected tab button back to its normal picture, so an id from an
  // earlier window must not remain here.
  taskSelectedBtnId.reset();
  // The badge numbers are set only while the window is being built. show_tab later changes just
  // their visibility.
  h.tasks.CQMsetCountPromptCount(*storyBadge, QMGetStoryCount());
  h.tasks.CQMsetCountPromptCount(*dailyBadge, QMGetDailyCount());
  h.tasks.CQMsetCountPromptCount(*rewardsBadge, QMGetRewardCount());
  // The find-road button with its glow behind it, in the pane's half.
  findRoadButton =
      ui._creatUi_NewButton("task_findRoad_00.png", "task_findRoad_01.png", "", taskView,
                            "MsgClickFindRoadButton", 0.5, 0, kBodyW * 3 / 4, 12, 0, 1.0);
  L.guide.QMGuideRegTargetWithObjId(*findRoadButton, 289, kTaskGuideInterfaceLayer, *taskFrame);
  const Point fs = h.CQMGetSpriteConSize(*findRoadButton);
  findRoadGlow = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrames(*findRoadGlow, "tx005_%05d.png", 10);
  h.CQMSetSpriteAnchorPoint(*findRoadGlow, 0.5, 0.5);
  h.CQMSetSpritePosition(*findRoadGlow, fs.x / 2, fs.y / 2);
  h.CQMAddSpriteToSprite(*findRoadButton, *findRoadGlow, -1, std::nullopt);
  h.CQMSpritePlayWith(*findRoadGlow, 0, 10);
  h.CQMAddSpriteToInterFaceLayer(*taskFrame);
}

// Opens the window, or rebuilds it from fresh data if it is open. The order matters: the frame
// holds the lists, the lists must be drawn before a row can be selected, and the tabs are placed
// last, from the current counts.
void TaskWindow::MsgOnClickChangeTaskStatus() {
  Host& h = L.host;
  if (taskFrame) QMHideTaskView();  // one window at a time
  h.CQMStartRequestRunning();
  taskDailyHeight = 0;
  build_frame();
  // A task chosen earlier is kept. After a successful claim none is chosen, and the default task
  // is taken, if there is one.
  if (!st().taskShowTaskId) {
    if (const auto def = S.core.QMGetDefaultTaskId())
      L.quests.QMSetCurTaskPage(def->first, def->second);
  }
  if (st().taskShowTaskId && taskDescViewId) h.CQMSpriteVisible(*taskDescViewId, 1);
  h.CQMSpriteVisible(*taskFrame, 1);
  h.CQMSpriteVisible(*taskView, 1);
  h.tasks.CQMSpriteTouches(*taskView, 1);
  draw_lists();
  QMShowTaskOneTable();
  // While this flag is set, a finished daily task opens no reward window and a give-up reply also
  // removes the drawn row.
  st().winShow = true;
  h.CQMStopRequestRunning();
  QMSetTaskButtonPos();
  L.hud.icons.QMResetMainUIIconFlag(8, 0, QMGetTaskCount());
}

// ---- Lists --------------------------------------------------------------------------------

void TaskWindow::draw_row(std::vector<DrawnTaskRow>& list, int content, const TaskRowView& row,
                          double o) {
  // The offset o is the space already used from the top of the list. With rows 100 high, the first
  // has o = 0 and y = 600 - 100 - 0 = 500, the second o = 115 and y = 385.
  Host& h = L.host;
  DrawnTaskRow d;
  d.row = row;
  d.titleId = h.tasks.CQMLabelNew(row_title(row), "Helvetica", 20);
  d.fontId = h.tasks.CQMLabelNew(row_condition(row), "Helvetica", 20);
  const double titleH = h.tasks.CQMGetLabelSize(d.titleId).y;
  const double fontH = h.tasks.CQMGetLabelSize(d.fontId).y;
  // The button has two pictures: 0 for a normal row and 1 for the selected one, switched in
  // select.
  d.buttonId =
      L.ui._creatUi_Button("task_select%d.png", "", {}, "MsgClickTaksTableEx", 0, 0, 0, 0, {}, 2);
  const Point size = h.CQMGetSpriteConSize(d.buttonId);
  d.width = size.x;
  d.height = size.y;
  d.x = 0;
  d.y = kListHeight - d.height - o;
  // The space left over is split evenly above and below the two labels. In a row 100 high with
  // labels of 24 each, gap is 26, the condition is set at d.y + 50 and the title at d.y + 74.
  d.gap = (d.height - titleH - fontH) / 2;
  h.tasks.CQMAddSpriteAToSpriteB(d.buttonId, content);
  h.CQMSetSpritePosition(d.buttonId, d.x, d.y);
  h.tasks.CQMSetLabelToSprite(d.titleId, content, 50, d.y + d.gap + fontH + titleH);
  h.tasks.CQMSetLabelToSprite(d.fontId, content, 50, d.y + d.gap + fontH);
  if (row.state >= needed(row)) h.tasks.CQMModifyLabelColor(d.fontId, 1);
  // Hands the ids and the position to the quest row, because MsgOnGiveupTask knows only that row
  // and deletes the sprites through it.
  if (quests::TaskListRow* core = core_row(row)) {
    core->titleId = d.titleId;
    core->fontId = d.fontId;
    core->buttonId = d.buttonId;
    core->x = d.x;
    core->y = d.y;
    core->width = d.width;
    core->height = d.height;
  }
  list.push_back(d);
}

// Finds the quest row behind a drawn one, or null if it has gone. Reward rows are compared by
// memId, since two instances can share a taskId. The pointer is good only until that row is
// erased, so use it at once and do not store it.
quests::TaskListRow* TaskWindow::core_row(const TaskRowView& row) const {
  quests::QuestState& q = st();
  if (task_ids::is_main(row.taskId)) {
    return q.fontMainTable && q.fontMainTable->taskId == row.taskId ? &*q.fontMainTable : nullptr;
  }
  const bool reward = task_ids::is_reward(row.taskId);
  std::map<int, quests::TaskListRow>& list = reward                           ? q.fontRewardsTable
                                             : task_ids::is_daily(row.taskId) ? q.fontDailyTable
                                                                              : q.fontBranchTable;
  for (auto& [k, r] : list) {
    if (reward ? r.memId == row.memId : r.taskId == row.taskId) return &r;
  }
  return nullptr;
}

void TaskWindow::draw_lists() {
  if (!taskView) return;
  // Only the records are dropped here. Labels and buttons of an earlier drawing must already have
  // been deleted by delete_rows, which QMHideTaskView does before a rebuild.
  storyRows.clear();
  dailyRows.clear();
  rewardRows.clear();
  const auto table = S.core.task_table();
  auto listed = [&](std::int64_t taskId) {
    return std::any_of(table.begin(), table.end(),
                       [&](const auto& e) { return e.first == taskId; });
  };
  double o = 0;
  // The main row is drawn only if the task table also has an entry for it, and it always takes the
  // top place.
  if (const auto main = S.core.main_row(); main && listed(main->taskId)) {
    draw_row(storyRows, *taskStorySprite, *main, o);
    o += storyRows.back().height + kRowGap;
  }
  std::vector<TaskRowView> branches = S.core.branch_rows();
  // The sort is stable, so branch tasks of the same type keep the order in which they were listed.
  std::stable_sort(branches.begin(), branches.end(), [&](const auto& a, const auto& b) {
    return story_type(S.core, a.taskId) < story_type(S.core, b.taskId);
  });
  for (const TaskRowView& r : branches) {
    draw_row(storyRows, *taskStorySprite, r, o);
    o += storyRows.back().height + kRowGap;
  }
  const auto rewards = S.core.reward_rows();
  const auto dailies = S.core.daily_rows();
  double ro = 0, dd = 0;
  // Reward and daily rows follow the order of the task table, and a row without an entry there is
  // not drawn. Each list has its own offset, so both start at the top.
  for (const auto& [taskId, memId] : table) {
    for (const TaskRowView& r : rewards) {
      if (r.memId != memId || !task_ids::is_reward(taskId)) continue;
      draw_row(rewardRows, *taskRewardsSprite, r, ro);
      ro += rewardRows.back().height + kRowGap;
      break;
    }
    for (const TaskRowView& r : dailies) {
      if (r.taskId != taskId) continue;
      draw_row(dailyRows, *taskDailySprite, r, dd);
      dd += dailyRows.back().height + kRowGap;
      break;
    }
  }
  taskDailyHeight = dd;
}

// Expects 1 for story, 2 for daily or 3 for reward; the value is used as an array index below and
// is not checked.
void TaskWindow::show_tab(int tab) {
  Host& h = L.host;
  if (!taskView) return;
  // Has to come first, or the selection and the scroll range could still count a reward task that
  // was given up.
  prune_gone();
  const std::optional<int> scrolls[] = {storyScrollId, dailyScrollId, rewardsScrollId};
  for (int i = 0; i < 3; ++i) {
    if (scrolls[i]) h.CQMSpriteVisible(*scrolls[i], i + 1 == tab ? 1 : 0);
  }
  if (activeScrollId) h.CQMSpriteVisible(*activeScrollId, 0);
  const std::optional<int> buttons[] = {taskStoryButtonId, taskDailyButtonId, taskRewardsButtonId};
  if (taskSelectedBtnId) h.CQMSpritePauseAt(*taskSelectedBtnId, 0);
  taskSelectedBtnId = buttons[tab - 1];
  if (taskSelectedBtnId) h.CQMSpritePauseAt(*taskSelectedBtnId, 1);
  st().taskTableId = tab;
  // Selection.
  const std::vector<DrawnTaskRow>& rows =
      tab == 1 ? storyRows : (tab == 2 ? dailyRows : rewardRows);
  // Changing tabs selects the first row. An empty daily or reward tab hides the pane, while an
  // empty story tab leaves it as it is.
  if (!rows.empty()) {
    select(rows.front());
  } else if (tab != 1 && taskDescViewId) {
    h.CQMSpriteVisible(*taskDescViewId, 0);
  }
  // Scroll extent.
  double content = 0;
  for (const DrawnTaskRow& r : rows) {
    // The main row adds no gap, so the sum matches the drawn height: a main row and five branches,
    // all 100 high, give 100 + 5 * 115 = 675 and a scroll range of 75. Lists that fit into 600 get
    // a range of 0.
    const bool isMain = tab == 1 && task_ids::is_main(r.row.taskId);
    content += r.height + (isMain ? 0 : kRowGap);
  }
  const std::optional<int>& scroll = scrolls[tab - 1];
  L.ui._uiSlideSetRect(scroll, 0, 0, 0, std::max(0.0, content - kListHeight));
  // Counts.
  const int counts[] = {QMGetStoryCount(), QMGetDailyCount(), QMGetRewardCount()};
  const std::optional<int> badges[] = {storyBadge, dailyBadge, rewardsBadge};
  for (int i = 0; i < 3; ++i) {
    if (badges[i]) h.CQMSpriteVisible(*badges[i], counts[i] > 0 ? 1 : 0);
  }
  if (findRoadButton) h.CQMSpriteVisible(*findRoadButton, counts[tab - 1] > 0 ? 1 : 0);
}

void TaskWindow::QMShowMainTable() {
  show_tab(1);
}
void TaskWindow::QMShowDailyTable() {
  show_tab(2);
}
void TaskWindow::QMShowRewardsTable() {
  show_tab(3);
}

// Makes a row the chosen task: stores its ids in the shared state, fills the pane and moves the
// highlight.
void TaskWindow::select(const DrawnTaskRow& d) {
  Host& h = L.host;
  st().taskShowTaskId = d.row.taskId;
  st().taskMemId = d.row.memId;
  st().taskShowProtId = d.row.protId;
  if (taskDescViewId) h.CQMSpriteVisible(*taskDescViewId, 1);
  S.pane.QMShowTaskDescView(taskDescViewId, d.row.taskId, d.row.memId);
  // The old button is released before the new one is pressed, so selecting the same row twice
  // still leaves it highlighted.
  if (st().taskButtonId) h.CQMSpritePauseAt(*st().taskButtonId, 0);
  h.CQMSpritePauseAt(d.buttonId, 1);
  st().taskButtonId = d.buttonId;
}

void TaskWindow::QMShowTaskOneTable() {
  auto find = [&](const std::vector<DrawnTaskRow>& rows) -> const DrawnTaskRow* {
    for (const DrawnTaskRow& r : rows) {
      // Both ids must match. A missing memId counts as -1, which is what main and branch tasks
      // carry.
      if (st().taskShowTaskId && r.row.taskId == *st().taskShowTaskId &&
          r.row.memId == st().taskMemId.value_or(-1))
        return &r;
    }
    return nullptr;
  };
  if (st().taskShowTaskId && st().taskTableId >= 1 && st().taskTableId <= 3) {
    const std::vector<DrawnTaskRow>& rows =
        st().taskTableId == 1 ? storyRows : (st().taskTableId == 2 ? dailyRows : rewardRows);
    if (const DrawnTaskRow* r = find(rows)) {
      // A copy is needed because show_tab calls prune_gone, which can erase from rewardRows and
      // leave the pointer dangling. show_tab also selects the first row, so the wanted one is
      // selected after it.
      const DrawnTaskRow chosen = *r;
      show_tab(st().taskTableId);
      select(chosen);
      return;
    }
  }
  // Reached when nothing is chosen or the chosen task has no drawn row in the stored tab.
  QMShowMainTable();
}

void TaskWindow::MsgClickTaksTableEx(int buttonId) {
  // Only rows of the current tab are searched, and a button id that belongs to none of them is
  // ignored.
  const std::vector<DrawnTaskRow>& rows =
      st().taskTableId == 1 ? storyRows : (st().taskTableId == 2 ? dailyRows : rewardRows);
  for (const DrawnTaskRow& r : rows) {
    if (r.buttonId == buttonId) {
      const DrawnTaskRow chosen = r;
      select(chosen);
      return;
    }
  }
}

// Spreads the visible tabs around x = 240: story alone stands at 240, two tabs at 165 and 315,
// three at 90, 240 and 390. The story tab stays visible even when it is empty.
void TaskWindow::QMSetTaskButtonPos() {
  Host& h = L.host;
  if (!taskStoryButtonId || !taskDailyButtonId || !taskRewardsButtonId) return;
  const bool rewards = QMGetRewardCount() > 0, dailies = QMGetDailyCount() > 0;
  const double centre = 240, left = 165, right = 315;
  auto place = [&](int id, bool visible, double x) {
    h.CQMSpriteVisible(id, visible ? 1 : 0);
    // Only x changes; the height set in build_frame is kept, and a hidden tab is not moved.
    if (visible) h.CQMSetSpritePosition(id, x, h.CQMGetSpritePosition(id).y);
  };
  if (!rewards && !dailies) {
    place(*taskDailyButtonId, false, centre);
    place(*taskStoryButtonId, true, centre);
    place(*taskRewardsButtonId, false, centre);
  } else if (rewards && !dailies) {
    place(*taskDailyButtonId, false, centre);
    place(*taskStoryButtonId, true, left);
    place(*taskRewardsButtonId, true, right);
  } else if (!rewards && dailies) {
    place(*taskDailyButtonId, true, right);
    place(*taskStoryButtonId, true, left);
    place(*taskRewardsButtonId, false, centre);
  } else {
    place(*taskStoryButtonId, true, 90);
    place(*taskDailyButtonId, true, centre);
    place(*taskRewardsButtonId, true, 390);
  }
}

// Looks the row up by its button id in all three lists; an id that is not drawn moves nothing.
void TaskWindow::setFontTableY(int buttonId, double dy) {
  for (auto* list : {&storyRows, &dailyRows, &rewardRows}) {
    for (DrawnTaskRow& r : *list) {
      if (r.buttonId == buttonId) setFontTableY(r, dy);
    }
  }
}

// Drops the records of reward rows whose memId is no longer listed. It deletes no sprites; for a
// task given up while the window is open, MsgOnGiveupTask has done so.
void TaskWindow::prune_gone() {
  const auto rewards = S.core.reward_rows();
  std::erase_if(rewardRows, [&](const DrawnTaskRow& d) {
    return std::none_of(rewards.begin(), rewards.end(),
                        [&](const TaskRowView& r) { return r.memId == d.row.memId; });
  });
}

// Moves the button and both labels together. Rows are laid out downwards from high y values, so a
// positive dy moves the row up. The new y is also written to the quest row to keep both copies
// equal.
void TaskWindow::setFontTableY(DrawnTaskRow& row, double dy) {
  Host& h = L.host;
  row.y += dy;
  h.CQMSetSpritePosition(row.buttonId, row.x, row.y);
  if (quests::TaskListRow* core = core_row(row.row)) core->y = row.y;
  const double titleH = h.tasks.CQMGetLabelSize(row.titleId).y;
  const double fontH = h.tasks.CQMGetLabelSize(row.fontId).y;
  const double gap = (row.height - titleH - fontH) / 2;
  // The labels keep the offset they were drawn at.
  h.tasks.CQMSetLabelPos(row.fontId, 50, row.y + gap + fontH);
  h.tasks.CQMSetLabelPos(row.titleId, 50, row.y + gap + fontH + titleH);
}

// ---- Closing ------------------------------------------------------------------------------

void TaskWindow::delete_rows() {
  Host& h = L.host;
  for (auto* list : {&storyRows, &dailyRows, &rewardRows}) {
    for (const DrawnTaskRow& r : *list) {
      h.tasks.CQMDelLabel(r.titleId);
      h.tasks.CQMDelLabel(r.fontId);
      h.CQMDelSprite(r.buttonId);
    }
    list->clear();
  }
}

// Closes the window and may be called when none is open. The chosen task and tab stay in the
// shared state, so the next opening can return to them.
void TaskWindow::QMHideTaskView() {
  Host& h = L.host;
  if (taskFrame) h.CQMSpriteVisible(*taskFrame, 0);
  if (taskView) {
    h.CQMSpriteVisible(*taskView, 0);
    h.tasks.CQMSpriteTouches(*taskView, 0);
  }
  // The rows are deleted while the frame still exists. If the host has already destroyed it,
  // taskFrame is empty and this step is left out.
  if (taskFrame) delete_rows();
  st().winShow = false;
  // Deleting the frame leads to QMTaskViewDestructor, which resets taskFrame, so the id is copied
  // first.
  const std::optional<int> root = taskFrame;
  if (root) h.CQMDelSprite(*root);
  taskFrame.reset();
  taskView.reset();
  taskDescViewId.reset();
  // The scroll areas, tabs, badges and buttons hang below the frame and go with it, so their ids
  // only need clearing.
  storyScrollId = dailyScrollId = rewardsScrollId = activeScrollId = std::nullopt;
  taskStorySprite = taskDailySprite = taskRewardsSprite = taskActiveSprite = std::nullopt;
  // The guide keeps its targets by sprite id, so they are removed while the two ids are still
  // known.
  for (const std::optional<int>& guided : {taskRewardsButtonId, findRoadButton}) {
    if (guided) L.guide.QMGuideDeleteTargetWithObjId(*guided);
  }
  taskStoryButtonId = taskDailyButtonId = taskRewardsButtonId = std::nullopt;
  storyBadge = dailyBadge = rewardsBadge = std::nullopt;
  findRoadButton = findRoadGlow = std::nullopt;
  taskSelectedBtnId.reset();
  // Without this, select in the next window would switch the picture of a row button that no
  // longer exists.
  st().taskButtonId.reset();
  S.pane.giveUpButton.reset();
}

void TaskWindow::MsgClickTaskTableOthers() {
  QMHideTaskView();
}

// Unlike MsgClickTaskTableOthers, this also unloads the picture sheets, and only after hiding has
// deleted the sprites that use them. The next opening loads the task sheet again in build_frame.
void TaskWindow::MsgCloseTaskView() {
  QMHideTaskView();
  L.host.CQMremoveSpriteFramesFromFile(kGiftSheet);
  L.host.CQMremoveSpriteFramesFromFile(kTaskSheet);
}

}  // namespace qm
