/*
 * Shows finished tasks one window at a time and claims each reward when its window goes away. A
 * finish first waits in the UI's own deque, then gets a numbered position in taskProtDeque;
 * queueing only stores it and draws nothing. The accept button merely deletes the window. The
 * window's destructor then sends the claim, gives back the UI key, runs the callback, moves the
 * index on and builds the next window, so closing a window is what keeps the queue going.
 */
#include "host/ops_scene.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "quests/quests.h"
#include "runtime/logic.h"

namespace qm {

using namespace quests;

namespace {

constexpr const char* kTaskSheet = "uitexture/task/task_ui.plist";
constexpr int kGuideAcceptButton = 282;
constexpr int kGuideMsgBoxLayer = 7;
constexpr double kWinWidth = 527;
constexpr double kWinHeight = 380;

// The instance id counts as well, so two instances of one task id each get their own window.
bool same_task(const FinishRecord& a, const FinishRecord& b) {
  return a.taskId == b.taskId && a.memId == b.memId;
}

}  // namespace

void Quests::QMPushTaskProtDeque(const FinishRecord& record, std::function<void()> callBack) {
  for (const auto& [pos, e] : st.taskProtDeque) {
    if (same_task(e.record, record)) return;
  }
  // The UI may call back later, when the caller's record is gone, so the lambda holds copies of
  // the record and the callback.
  L.ui.openYouLayerForDeque(UIdequetypeTable::taskComplete,
                            [this, record, callBack](int key, std::span<const Value>) {
                              QMPushTaskProtDequeManagered(key, record, callBack);
                            });
}

void Quests::QMPushTaskProtDequeManagered(int key, const FinishRecord& record,
                                          std::function<void()> callBack) {
  // A second finish queued before the first reached the task-complete queue: one window.
  for (const auto& [pos, e] : st.taskProtDeque) {
    if (same_task(e.record, record)) {
      // This key was opened for the duplicate, so it is given back before the record is dropped;
      // the entry already queued keeps its own key.
      L.ui.closeYouLayerForDeque(key);
      return;
    }
  }
  // Positions start at 1, and taskProtDequeLen is the last position handed out, not the number of
  // entries left. With two finishes queued and one already closed, the length is still 2 and the
  // map holds one entry, so a new finish goes to 3.
  st.taskProtDeque[st.taskProtDequeLen + 1] = QueuedFinish{record, std::move(callBack), key};
  ++st.taskProtDequeLen;
}

// Tells how much to take off the full window height of 380 when there is no item row to show. A
// daily task or a story task without items gets 280, and a reward task, with a single row of
// values, gets 230.
int Quests::finished_height_cut(const FinishRecord& r) const {
  switch (task_kind(r.taskId)) {
    case TaskKind::main:
    case TaskKind::branch:
      return QMGetTaskRewards(r.taskId, player_class()).second == 0 ? 100 : 0;
    case TaskKind::reward:
      return 150;
    case TaskKind::daily:
      return 100;
    case TaskKind::none:
      break;
  }
  return 100;
}

void Quests::QMCreateTaskFinished(const QueuedFinish& entry) {
  const FinishRecord rec = entry.record;
  const int sceneType = L.hud.scene.globalSceneType();
  if ((sceneType == 1 || sceneType == 2) && !neighbours.QMIsPersonalCity() &&
      L.g.globalCharObjectId) {
    L.host.scene.CQMStopMove(*L.g.globalCharObjectId);
  }
  // Each window loads the sheet once, and its destructor removes it once.
  L.host.CQMaddSpriteFramesWithFile(kTaskSheet);
  const double h = kWinHeight - finished_height_cut(rec);
  const auto& w = L.g.win;
  const int win = L.ui._uiCreateScale9Sprite(w.globalWinCenterX, w.globalWinCenterY, 0.5, 0.5,
                                             kWinWidth, h, "public_public_9scale_Background_1.png");
  L.host.CQMAddSpriteToMsgBoxLayer(win);
  L.host.CQMCreateSceneMask(win);
  // The destructor is named by this string, so the spelling here has to match the name it is known
  // by; otherwise no claim is sent when the window closes.
  L.host.CQMsetScriptDestructor(win, "QMTaskFinishedDestuctor");
  // Kept as a copy, because the destructor needs the record, key and callback later. It returns
  // without claiming unless both this and the window id are set.
  st.curTaskProt = entry;
  st.taskFinishedWinObjectId = win;

  const TaskKind kind = task_kind(rec.taskId);
  std::string name;
  std::vector<std::string> values;  // experience, money, war soul, insight
  // A reward column that is empty in the row is shown as 0.
  auto text = [](std::optional<std::int64_t> v) { return std::to_string(v.value_or(0)); };
  if (kind == TaskKind::reward) {
    auto info = neighbours.reward_task_row(rec.taskId);
    if (info) name = info->name;
    const std::int64_t colour = rec.taskColor.value_or(0);
    // A reward task has two figures only, so they fill one row of boxes.
    values = {std::to_string(QMTaskExCalcRewardTaskExp(player_level(), colour)),
              std::to_string(QMTaskExCalcRewardTaskGold(player_level(), colour))};
  } else if (const TaskRow* row = task_gettable(rec.taskId)) {
    name = row->name;
    if (kind == TaskKind::daily) {
      auto r = QMGetTaskRewardsBytaskId(rec.taskId).value_or(Rewards3{});
      values = {std::to_string(r.exp), std::to_string(r.money), std::to_string(r.soul), "0"};
    } else {
      values = {text(row->rewardExp), text(row->rewardGold), text(row->rewardsoul),
                text(row->rewardknowledge)};
    }
  }
  const std::string title = tr(std::string(kind_tag(kind))) + name + tr("(已完成)");
  L.ui._uiCreateQMLabelTTF(win, title, "Helvetica", 30, RGBColorYellow, kWinWidth / 2, h - 40, 0.5,
                           0.5);

  // The value boxes, two a row.
  static constexpr const char* kFlags[] = {"public_expflag.png", "public_moneyflag.png",
                                           "public_soulflag.png", "public_yueli.png"};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const double x = i % 2 == 0 ? 140 : 390;
    // The integer division comes before the cast and puts two boxes on a line: values 0 and 1
    // stand at h - 100, values 2 and 3 at h - 150. kFlags has four entries, so values may never
    // hold more than four.
    const double y = h - 100 - 50 * static_cast<double>(i / 2);
    int box = L.ui._uiCreatePicture("public_itemcountbox.png", win, 0.5, 0.5, x, y);
    // The flag stands at the box's left end, beside the figure, not over the box.
    L.ui._uiCreatePicture(kFlags[i], box, 1, 0.5, 0, 16);
    L.ui._uiCreateQMLabelTTF(box, values[i], "Helvetica", 24, RGBColorYellow, 90, 16, 0.5, 0.5);
  }
  if (kind != TaskKind::reward) {
    L.ui._uiCreatePicture("public_decorate_3.png", win, 0, 1, 8, h - 8);  // the corner ornament
  }

  if (kind == TaskKind::main || kind == TaskKind::branch) {
    auto [items, n] = QMGetTaskRewards(rec.taskId, player_class());
    if (n > 0) {
      const double rowWidth = 130.0 * (n - 1) + 108;
      // Centres the item row. One item is 108 wide and lands at 263.5, the middle of the window;
      // two take 238 and land at 198.5 and 328.5.
      const double left = (kWinWidth - rowWidth) / 2 + 54;
      for (int i = 0; i < n; ++i) {
        int box =
            L.ui._uiCreatePicture("public_iconbox.png", win, 0.5, 0.5, left + 130.0 * i, h - 235);
        int icon = L.ui._uiCreatePicture(L.ui.getResourcesIcon(items[i].id), box, 0.5, 0.5, 54, 54);
        L.ui.QMDrawItemQualityBox(items[i].id, icon);
      }
    }
  }

  const int button =
      L.ui._creatUi_NewButton("task_taskGetRewards002.png", "task_taskGetRewards001.png", "", win,
                              "QMAcceptRewards", 0.5, 0, kWinWidth / 2, 20);
  L.guide.QMGuideRegTargetWithObjId(button, kGuideAcceptButton, kGuideMsgBoxLayer);
  // The destructor needs this id to take the button out of the guide again.
  st.taskFinishedAcceptButton = button;
}

void Quests::QMAcceptRewards(int) {
  // Without a window on record a press does nothing.
  if (!st.taskFinishedWinObjectId) return;
  // The mask is the window's own child: it goes with it, and the destructor claims.
  L.host.CQMDelSprite(*st.taskFinishedWinObjectId);
}

void Quests::QMSendAcceptRewards(const FinishRecord& record) {
  L.net.send(protPlayerGetTaskAwardId,
             {{"taskId", Value(record.taskId)}, {"memId", Value(record.memId)}});
  L.host.CQMStartRequestRunning();
}

void Quests::QMTaskFinishedDestuctor() {
  // The guide target is removed before the check below, so it goes even when there is no finish to
  // claim.
  if (st.taskFinishedAcceptButton)
    L.guide.QMGuideDeleteTargetWithObjId(*st.taskFinishedAcceptButton);
  st.taskFinishedAcceptButton.reset();
  if (!st.taskFinishedWinObjectId || !st.curTaskProt) return;
  // The entry is copied and the state cleared before the calls below. If the destructor ran again
  // during one of them, it would find nothing to claim, so the reward is requested once.
  const QueuedFinish shown = *st.curTaskProt;
  st.curTaskProt.reset();
  QMSendAcceptRewards(shown.record);
  if (shown.closekey) L.ui.closeYouLayerForDeque(shown.closekey);
  if (shown.callBack) shown.callBack();
  // This has to come before the next window is built, since that one loads the same sheet again
  // and would lose it.
  L.host.CQMremoveSpriteFramesFromFile(kTaskSheet);
  st.taskProtDeque.erase(st.taskProtDequeIndex);
  ++st.taskProtDequeIndex;
  // Once the index passes the last position the queue is drained, and numbering starts over. After
  // the second of two windows the index is 3 and the length 2, so they return to 1 and 0.
  if (st.taskProtDequeIndex > st.taskProtDequeLen) {
    st.taskProtDeque.clear();
    st.taskProtDequeLen = 0;
    st.taskProtDequeIndex = 1;
    st.taskFinishedWinObjectId.reset();
    return;
  }
  // Cleared before the next window is built, which stores its own id; clearing it afterwards would
  // make that window's button dead.
  st.taskFinishedWinObjectId.reset();
  auto it = st.taskProtDeque.find(st.taskProtDequeIndex);
  if (it != st.taskProtDeque.end()) QMCreateTaskFinished(it->second);
}

}  // namespace qm
