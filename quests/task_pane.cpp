/*
 * Draws the chosen task into the description pane and carries out the window's commit, give-up and
 * find-road clicks. QMShowTaskDescView gathers texts, count and rewards by the kind of task, then
 * draws them the same way for all kinds, with QMCreateRewardData making each reward icon. The
 * click handlers do not use the ids that were drawn: they read the selected task from the quest
 * state, so that selection must be set to the shown task before a button is pressed. init must run
 * first, because buttons reach their handlers by name.
 */
#include "quests/task_pane.h"

#include "host/ops_tasks.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "quests/quests.h"
#include "quests/reward_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"

namespace qm {

namespace {

constexpr double kPaneW = 430, kPaneH = 520;
constexpr const char* kGiftSheet = "uitexture/QMGift.plist";

}  // namespace

// The names are plain strings, matched at run time. The give-up button below asks for
// "MsgClickAbondonButton", so its spelling must stay the same in both places.
void TaskPane::init() {
  L.handlers.add("MsgClickCommitButton", [this] { MsgClickCommitButton(); });
  L.handlers.add("MsgClickAbondonButton", [this](int id) { MsgClickAbondonButton(id); });
  L.handlers.add("MsgClickFindRoadButton", [this](int id) { MsgClickFindRoadButton(id); });
}

// Draws an icon centred on (x, y) with a count box against its right side, and returns the icon's
// sprite id so that the caller can add to it. Naming a back picture also shrinks the icon to 0.35.
int TaskPane::QMCreateRewardData(const std::string& icon, const std::string& back, int parent,
                                 double x, double y, const std::string& figure) {
  Host& h = L.host;
  const int id = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(id, icon, std::nullopt);
  h.CQMSpritePauseAt(id, 0);
  h.CQMSpriteSetScale(id, 1);
  double scale = 1;
  if (!back.empty()) {
    const Point size = h.CQMGetSpriteConSize(id);
    L.ui._uiCreatePicture(back, id, 0.5, 0.5, size.x / 2, size.y / 2, -1);
    scale = 0.35;
    h.CQMSpriteSetScale(id, scale);
  }
  const Point size = h.CQMGetSpriteConSize(id);
  // The box starts at the icon's right edge. An icon 100 wide at x = 90 puts it at 140, or at
  // 107.5 when scaled to 0.35.
  const int box =
      L.ui._uiCreatePicture("public_itemcountbox.png", parent, 0, 0.5, x + size.x * scale / 2, y);
  const Point bs = h.CQMGetSpriteConSize(box);
  L.ui._uiCreateQMLabelTTF(box, figure, "Helvetica", 20, RGBColorWhite, bs.x / 2, bs.y / 2, 0.5,
                           0.5);
  h.CQMSetSpriteAnchorPoint(id, 0.5, 0.5);
  h.CQMSetSpritePosition(id, x, y);
  h.CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
  return id;
}

void TaskPane::QMShowTaskDescView(UiId pane, std::int64_t taskId, std::int64_t memId) {
  Host& h = L.host;
  Ui& ui = L.ui;
  // Cleared before any return, so a missing pane or an unknown task leaves no id of a button drawn
  // for an earlier task.
  giveUpButton.reset();
  if (!pane) return;
  h.tasks.CQMRemoveTaskDescViewChildren(*pane);
  h.CQMaddSpriteFramesWithFile(kGiftSheet);
  // Decorations, from the top down.
  const double cx = kPaneW / 2;
  ui._uiCreatePicture("gift_title_up.png", pane, 0.5, 1, cx, kPaneH);
  const int foot = ui._uiCreatePicture("gift_title_up.png", pane, 0.5, 0, cx, 0);
  h.CQMSpriteFlipY(foot, true);
  // Heights count from the bottom of the pane: the introduction heading is at 520 - 40 = 480,
  // above the condition at 230 and the rewards at 150.
  const double introY = kPaneH - 40, condY = 230, rewardY = 150;
  for (auto [y, text] : {std::pair{introY, "任务介绍"}, std::pair{condY, "完成条件"},
                         std::pair{rewardY, "任务奖励"}}) {
    const int head = ui._uiCreatePicture("gift_title_small.png", pane, 0.5, 0.5, cx, y);
    const Point hs = h.CQMGetSpriteConSize(head);
    ui._uiCreateQMLabelTTF(head, S.loc(text), "Helvetica", 20, RGBColorWhite, hs.x / 2, hs.y / 2,
                           0.5, 0.5);
  }
  ui._uiCreatePicture("gift_title_middle.png", pane, 0.5, 0.5, cx, (condY + rewardY) / 2);

  // The task's data by its kind.
  std::string intro, conditionSource;
  std::int64_t needed = 0, gold = 0, exp = 0;
  // A story task is shown as one only when no memId comes with it. The returns in the branches
  // below leave the pane with its headings but no texts.
  const bool story = task_ids::is_story(taskId) && memId == -1;
  if (story) {
    const auto st = S.core.task_static(taskId);
    if (!st) return;
    intro = st->desc;
    conditionSource = st->targetDesc;
    needed = st->targetCount;
    gold = st->rewardGold;
    exp = st->rewardExp;
  } else if (task_ids::is_reward(taskId)) {
    std::optional<TaskRowView> row;
    // The row is found by memId alone and the first match is taken; taskId serves for the static
    // texts.
    for (const TaskRowView& r : S.core.reward_rows()) {
      if (r.memId == memId) row = r;
      if (row) break;
    }
    const auto st = S.core.task_static(taskId);
    if (!row || !st) return;
    needed = row->target;
    // The count comes from the row, not the static data, and fills the count mark in both texts.
    // Here desc2 is the introduction and desc the condition.
    intro = replace_count(st->desc2, std::to_string(needed));
    conditionSource = replace_count(st->desc, std::to_string(needed));
    const auto ge =
        S.core.reward_task_gold_exp(static_cast<int>(L.golbalCharData().lv), row->taskColor);
    gold = ge.first;
    exp = ge.second;
  } else if (task_ids::is_daily(taskId)) {
    const auto st = S.core.task_static(taskId);
    if (!st) return;
    conditionSource = st->desc;
    needed = st->targetCount;
    // This pair holds experience first, the reverse of the reward task's pair above.
    const auto eg = S.core.daily_exp_gold(taskId);
    exp = eg.first;
    gold = eg.second;
  } else {
    return;
  }
  const std::string condition = task_text::condition(S.core, conditionSource, std::nullopt, needed);
  // The daily branch sets no introduction, so the finished condition text fills both places.
  if (task_ids::is_daily(taskId)) intro = condition;
  ui._uiCreateQMLabelTTFWithRect(pane, intro, "Helvetica", 20, 350, 415, 1, 1, RGBColorWhite, cx,
                                 introY - 25, 0.5, 1);
  const int cond = h.tasks.CQMLabelNew(condition, "Helvetica", 20);
  h.tasks.CQMSetLabelToSprite(cond, *pane, 40, condY - 30);
  // Money and experience, then the items of the player's class.
  QMCreateRewardData("public_moneyflag.png", "", *pane, 90, rewardY - 40, std::to_string(gold));
  QMCreateRewardData("public_expflag.png", "", *pane, 280, rewardY - 40, std::to_string(exp));
  if (task_ids::is_story(taskId)) {
    const auto items =
        S.core.QMGetTaskRewards(taskId, static_cast<int>(L.golbalCharData().classId));
    for (std::size_t i = 0; i < items.size(); ++i) {
      // Two columns: items 0 and 1 stand at x = 90 and 280 with y = 60, and item 2 starts the next
      // line at y = 10.
      const double x = i % 2 == 0 ? 90 : 280;
      const double y = rewardY - 90 - static_cast<double>(i / 2) * 50;
      const int icon =
          QMCreateRewardData(ui.getResourcesIcon(items[i].itemId), "public_iconbox.png", *pane, x,
                             y, std::to_string(items[i].count));
      ui.QMDrawItemQualityBox(items[i].itemId, icon);
    }
  }
  if (task_ids::is_reward(taskId)) {
    giveUpButton = ui._creatUi_NewButton("task_giveUp001.png", "task_giveUp002.png", "", pane,
                                         "MsgClickAbondonButton", 0.5, 0, kPaneW - 80, 10, 0, 1.0);
  }
}

// Sends a message that names the selected task, with -1 for a part that is not set. An id without
// a message sends nothing.
void TaskPane::send(int id) {
  Message* m = L.net.QMProtGet(id);
  if (!m) return;
  (*m)["taskId"] = Value(L.quests.st.taskShowTaskId.value_or(-1));
  (*m)["memId"] = Value(L.quests.st.taskMemId.value_or(-1));
  L.net.QMNetSendProt(L.g.globalFd, *m);
}

void TaskPane::MsgClickCommitButton() {
  // Sent before the window is hidden, since send still needs the selection.
  send(quests::protPlayerGetTaskAwardId);
  S.window.QMHideTaskView();
}

// Unlike a commit, this does not hide the window; it drops the chosen button and hides find-road.
void TaskPane::MsgClickAbondonButton(int) {
  send(quests::protPlayerCancelTaskId);
  L.quests.st.taskButtonId.reset();
  if (S.window.findRoadButton) L.host.CQMSpriteVisible(*S.window.findRoadButton, 0);
  L.host.CQMStartRequestRunning();
}

void TaskPane::MsgClickFindRoadButton(int) {
  // Copied before the window closes, so the guide and the find-road get the task whatever closing
  // does to the selection. With no task the guide is skipped, but find-road is still called.
  const std::optional<std::int64_t> task = L.quests.st.taskShowTaskId;
  S.window.MsgCloseTaskView();
  if (task) L.guide.QMGuideTargetEventHandler(*task);
  S.findRoad.QMFindRoadFunctionEx(task);
}

}  // namespace qm
