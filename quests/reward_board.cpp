// The reward task board's requests, replies and counters, and the rules of its slots.
#include "quests/reward_board.h"

#include <algorithm>

#include "battle/battle.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "model/vip_table.h"
#include "quests/quests.h"
#include "quests/reward_messages.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {

namespace {
constexpr const char* kTag = "【悬赏】";
constexpr const char* kShortage = "灵钻不足，是否充值";
// Shared by the check in _onClickAccept, made before anything is sent, and by refusal_text for
// ERROR_HAD_REWARDTASK, so the player reads the same words whichever side notices the running
// task.
constexpr const char* kOneAtATime = "已接取悬赏任务，请完成或放弃后再重新接取";

// What a refused accept or free refresh tells the player.
std::string refusal_text(Logic& L, std::int64_t result) {
  switch (result) {
    case ERROR_NO_THIS_TASK:
      return "没有该任务";
    case ERROR_TASK_STAT_WRONG:
      return "任务状态错误";
    case ERROR_HAD_REWARDTASK:
      return kOneAtATime;
    case ERROR_NO_REFRESH_CHANCE:
      return "今日免费刷新次数已用完";
    case ERROR_NO_RMB_REFRESH_CHANCE:
      return "今日刷新次数已用完";
    case ERROR_DONT_REFRESH:
      return "当前不能刷新";
    default:
      return L.net.QMGetErrstr(result);
  }
}

// A count from the server: kept when in range, else the fallback and a log line.
std::int64_t count_or(Logic& L, const Message& m, const char* field, std::int64_t fallback) {
  // The board's counters pass their current value as the fallback, so an unusable number leaves
  // the counter as it was; the task node passes 0 instead, because a new slot has no earlier value
  // to keep.
  std::int64_t v = m.i(field, -1);
  if (ranges::count(v)) return v;
  L._LogInfo(kTag, std::string(field) + "超出范围，保留原值: " + m.s(field));
  return fallback;
}
}  // namespace

// Ties the board to its three callers: server messages by id, interface callbacks by name, and the
// quest core through its slots. The registered lambdas hold this board's address, so it has to
// outlive the registrations.
void RewardBoard::init() {
  auto reg = [this](int id, void (RewardBoard::*fn)(int, Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protRewardTaskDetailId, &RewardBoard::_onRewardTaskDetail);
  reg(protRewardTaskNodeId, &RewardBoard::_onRewardTaskNode);
  reg(protPlayerReceiveTaskResultId, &RewardBoard::_onPlayerReceiveTaskResult);
  reg(protRewardTaskNoRMBRefreshId, &RewardBoard::_onClickRefreshResult);
  reg(protResRewardRefreshAllId, &RewardBoard::QMHandleOneKeyOrangeMsg);
  reg(protResAddRewardTimesId, &RewardBoard::QMAnswerAddRewardsTask);
  reg(protResFastRewardTaskId, &RewardBoard::QMFinishedResult);
  reg(protPlayerFinishTaskResultId, &RewardBoard::_onFinishRewardTask);
  register_handlers();
  fill_quest_slots();
  L.router.register_opener(kRouterOpenRewardTask, [this](std::span<const Value>) {
    QMRewardTaskCreateUI();
    return Value();
  });
}

// Replaces the defaults in the quest core's neighbours with this board's functions. The quest code
// can then update the board without including it, while the board includes the quests directly.
void RewardBoard::fill_quest_slots() {
  auto& q = L.quests.neighbours;
  q._isRewardTaskUIOpen = [this] { return _isRewardTaskUIOpen(); };
  q._changeTaskState = [this](std::int64_t memId) { _changeTaskState(memId); };
  q._setTaskProgress = [this](std::int64_t memId, std::int64_t done, std::int64_t target) {
    _setTaskProgress(memId, done, target);
  };
  q._addTaskCount = [this] { _addTaskCount(); };
  // The quest core's slot takes no argument, so the current accept count is turned into text here
  // at the moment of the call.
  q._setTaskCountString = [this] { _setTaskCountString(std::to_string(rewardtask_accept_count)); };
  q.QMSetRefreshButtonVis = [this] { QMSetRefreshButtonVis(); };
  q.reward_task_row = [this](std::int64_t taskId) -> std::optional<quests::RewardTaskInfo> {
    const RewardTaskRow* r = data->row(taskId);
    if (!r) return std::nullopt;
    // The row's single target becomes a one-element list, and desc is passed twice because it
    // fills two fields of the RewardTaskInfo.
    return quests::RewardTaskInfo{r->name, r->desc, r->taskType, {r->target}, r->desc, r->desc2};
  };
  q.reward_level = [this](std::int64_t level) -> std::optional<quests::RewardLevelInfo> {
    auto it = data->reward_level.find(static_cast<int>(level));
    // The table is keyed by int, so the level is narrowed for the lookup and compared again at
    // full width. Level 4294967297 narrows to 1 and would find row 1; the comparison then rejects
    // it.
    if (it == data->reward_level.end() || it->first != level) return std::nullopt;
    return quests::RewardLevelInfo{it->second.reward_exp, it->second.reward_gold};
  };
  neighbours.InsertTaskFontToRewardTable = [this](const Message& reply, const RewardSlot& slot) {
    insert_reward_row(reply, slot);
  };
}

// Lists an accepted reward task in the quest state. Identity comes from the reply, while target,
// rewards and colour come from the board's slot. It does not look for an existing row:
// _onPlayerReceiveTaskResult has to rule out a repeated reply before calling.
void RewardBoard::insert_reward_row(const Message& reply, const RewardSlot& slot) {
  auto& st = L.quests.st;
  quests::TaskListRow row;
  row.memId = reply.i("memId");
  row.taskId = reply.i("taskId");
  row.protId = protPlayerReceiveTaskResultId;
  row.taskStat = slot.stat;  // the reply carries none: the slot's accepted state
  row.target = slot.target;
  row.targetDesc = slot.content;
  row.rewardGold = slot.gold;
  row.rewardExp = slot.exp;
  row.taskColor = slot.color;
  row.state = 0;
  // A task without a table row is still listed, with its name and description left at their
  // defaults.
  if (const RewardTaskRow* r = data->row(row.taskId)) {
    row.name = r->name;
    row.desc = r->desc;
  }
  // Each list has its own running index, and both grow by one here. The row goes into the two
  // lists before the tracker and window calls below, so that those calls find the task already
  // listed.
  st.fontRewardsTable[st.fontRewardsTableIndex++] = row;
  st.taskTable[st.taskIndex++] =
      quests::TaskTableEntry{row.protId, row.taskId, row.memId, 0, row.target};
  L.quests.neighbours.QMAddTaskDeque(row.taskId, row.memId, 0, row.target);
  L.quests.QMSetCurTaskPage(row.taskId, row.memId);
  L.quests.QMSetTaskUIInfo();
}

// The names are the link between a control or message box and its code: a string passed to
// _creatUi_Button or to a box has to match one registered here exactly. Handlers of boxes take the
// box and its result, those of slot buttons the id of the control.
void RewardBoard::register_handlers() {
  auto& h = L.handlers;
  h.add("_onCloseRewardTask", [this] { _onCloseRewardTask(); });
  h.add("QMRewardsDestructor", [this] { QMRewardsDestructor(); });
  h.add("onClickRewardsButton", [this](int id) {
    for (int k = 1; k <= 5; ++k) {
      // Slots are numbered 1 to 5 and stored at 0 to 4. An id of 0 is refused, since it would
      // otherwise match a slot whose button is also 0.
      if (id != 0 && slots[k - 1].button == id) _changeDesc(k);
    }
  });
  h.add("_onClickAccept", [this](int id) { _onClickAccept(id); });
  h.add("_onClickRefresh", [this] { _onClickRefresh(); });
  h.add("_onClickRefreshRMB", [this](int box, int result) { _onClickRefreshRMB(box, result); });
  h.add("_onRefreshCDTimeOver", [this] { _onRefreshCDTimeOver(); });
  h.add("QMOneKeyOrange", [this] { QMOneKeyOrange(); });
  h.add("QMOneKeyOrangeBox", [this](int box, int result) { QMOneKeyOrangeBox(box, result); });
  h.add("onClickAddTask", [this] { onClickAddTask(); });
  // Shared by the two buy buttons and the close button. Setting buyBox back to 0 is what lets
  // QMCreateAddTaskMsgBox open the box again, and it makes a second close do nothing.
  auto closeBuyBox = [this] {
    if (ids.buyBox != 0) L.ui._uiRemoveFromParent(ids.buyBox);
    ids.buyBox = 0;
  };
  h.add("onClickBuyOnce", [this, closeBuyBox] {
    closeBuyBox();
    QMAddRewardsTask(0, 1);
  });
  h.add("onClickBuyMax", [this, closeBuyBox] {
    closeBuyBox();
    QMAddRewardsMax(0, 1);
  });
  h.add("_onCloseRewardBuyMsgBox", closeBuyBox);
  h.add("QMAddRewardsTask", [this](int box, int result) { QMAddRewardsTask(box, result); });
  h.add("QMAddRewardsMax", [this](int box, int result) { QMAddRewardsMax(box, result); });
  h.add("_onFinishedNow", [this](int id) { _onFinishedNow(id); });
  h.add("QMFinishedNow", [this](int box, int result) { QMFinishedNow(box, result); });
  h.add("QMLinkToChonzhi", [this](int box, int result) { QMLinkToChonzhi(box, result); });
  // Does nothing on purpose of its own: QMRecharResult names it as the callback of a plain notice,
  // so the name has to exist.
  h.add("QMRecharSuccess", [] {});
}

// ---- The player's VIP row -------------------------------------------------------------------

const VipRow* RewardBoard::vip_row() const {
  // The result can be null when no row fits the player's level; callers check it and fall back to
  // a fixed price or to the raw level.
  return QMGetVipTableByVipLevel(L.data_vip(), L.golbalCharData().vipLevel);
}

int RewardBoard::vip_level() const {
  const VipRow* r = vip_row();
  return r ? r->vip_lv : static_cast<int>(L.golbalCharData().vipLevel);
}

// Returns true when the purchase must stop, and by then the recharge question is already on
// screen, so callers simply return. Owning exactly the price is enough: 10 diamonds pay for a
// price of 10.
bool RewardBoard::short_of_diamonds(std::int64_t price) {
  if (L.golbalCharData().diamond >= price) return false;
  L.ui.QMMsgBoxCreateWithString(kShortage, kBoxQuestion, "QMLinkToChonzhi");
  return true;
}

// ---- Slots ------------------------------------------------------------------------------------

void RewardBoard::QMRewardTaskClear() {
  // Empties the texts, rewards and state and sets the count back to 0, so that the next push fills
  // slot 1. The ids, colour and progress are left for the push to overwrite, and the slots'
  // controls are not touched.
  for (RewardSlot& s : slots) {
    s.name.clear();
    s.content.clear();
    s.targetDesc.clear();
    s.exp = 0;
    s.gold = 0;
    s.stat = 0;
  }
  reward_task_count = 0;
}

// Fills the next free slot with one task of a run. The position comes from the order of arrival,
// so the count must be cleared between runs; the fifth task completes the run and chooses which
// slot is shown.
void RewardBoard::QMRewardTaskPushNodeContent(std::int64_t taskId, std::int64_t memId,
                                              const std::string& name, std::int64_t exp,
                                              std::int64_t gold, std::int64_t stat,
                                              std::int64_t color, std::int64_t done,
                                              std::int64_t target) {
  if (reward_task_count >= 5) return;  // a sixth task of a run has no slot
  const int k = ++reward_task_count;
  RewardSlot& s = slots[k - 1];
  s.exp = exp;
  s.gold = gold;
  s.stat = stat;
  s.taskId = taskId;
  s.memId = memId;
  s.color = color;
  s.done = done;
  s.target = target;
  s.name = name;
  const RewardTaskRow* row = data->row(taskId);
  // Without a table row the texts are blank but the slot is still taken. The run therefore still
  // reaches five, which is the count that makes _onRewardTaskNode start the next one.
  s.content = row ? reward_task_intro(*row, target) : "";
  s.targetDesc = row ? reward_task_condition(*row, done, target) : "";
  if (s.nameLabel) L.ui._uiSetQMLabelTTFString(s.nameLabel, s.name);
  _setTaskContentColor(k);
  show_pane(k);
  _setTaskStat(k, stat);
  // Moves a task of colour 4 to the front. If the third task has it, it goes to slot 1 and the
  // task that was there moves to slot 3; a later one of that colour takes slot 1 in turn. In slot
  // 1 already, there is nothing to swap.
  if (k > 1 && color == 4) QMSwapRewardsIndex(1, k);
  _setflag(k);
  if (k == 5) {
    // Once all five are in, the first slot with state 1, an accepted task, is opened; with none
    // accepted, slot 1 is. Doing this earlier could pick a slot that a later swap still changes.
    int pick = 1;
    for (int j = 1; j <= 5; ++j) {
      if (slots[j - 1].stat == 1) {
        pick = j;
        break;
      }
    }
    _changeDesc(pick);
  }
  L.host.CQMStopRequestRunning();
}

// Exchanges two slots' tasks while the screen layout stays fixed. Numbers outside 1 to 5, or the
// same number twice, change nothing.
void RewardBoard::QMSwapRewardsIndex(int a, int b) {
  if (a < 1 || a > 5 || b < 1 || b > 5 || a == b) return;
  RewardSlot& x = slots[a - 1];
  RewardSlot& y = slots[b - 1];
  // The data moves; each slot keeps its own controls.
  auto swap_data = [](RewardSlot& p, RewardSlot& q) {
    std::swap(p.taskId, q.taskId);
    std::swap(p.memId, q.memId);
    std::swap(p.name, q.name);
    std::swap(p.content, q.content);
    std::swap(p.targetDesc, q.targetDesc);
    std::swap(p.exp, q.exp);
    std::swap(p.gold, q.gold);
    std::swap(p.stat, q.stat);
    std::swap(p.color, q.color);
    std::swap(p.done, q.done);
    std::swap(p.target, q.target);
    std::swap(p.monsterName, q.monsterName);
  };
  swap_data(x, y);
  // The labels still show the old tasks after the data has moved, so both slots are redrawn from
  // their new contents. The pane is then shown for a, the slot the caller wanted the task in.
  for (int k : {b, a}) {
    RewardSlot& s = slots[k - 1];
    if (s.nameLabel) L.ui._uiSetQMLabelTTFString(s.nameLabel, s.name);
    _setTaskContentColor(k);
    _setTaskStat(k, s.stat);
    _setflag(k);
  }
  show_pane(a);
}

// Finds a slot by memId rather than by position, because a swap can move a task after it was
// pushed. The loop runs through all five, so of two equal ids the higher slot number is returned.
std::optional<int> RewardBoard::slot_of_memId(std::int64_t memId) const {
  std::optional<int> found;
  for (int k = 1; k <= 5; ++k) {
    if (slots[k - 1].memId == memId) found = k;
  }
  return found;
}

// Called by the quest core through its slot. Sets the progress to full and the state to 40, then
// selects the slot so the player sees the change. A memId not on the board is ignored.
void RewardBoard::_changeTaskState(std::int64_t memId) {
  std::optional<int> k = slot_of_memId(memId);
  if (!k) return;
  RewardSlot& s = slots[*k - 1];
  s.done = s.target;
  s.stat = 40;
  _setflag(*k);
  _changeDesc(*k);
}

void RewardBoard::_setTaskProgress(std::int64_t memId, std::int64_t done, std::int64_t target) {
  std::optional<int> k = slot_of_memId(memId);
  if (!k) return;
  RewardSlot& s = slots[*k - 1];
  done = std::max<std::int64_t>(0, done);
  target = std::max<std::int64_t>(0, target);
  // The comparison comes after the clamping, so a done of -1 against a stored 0 counts as
  // unchanged.
  if (s.done == done && s.target == target) return;  // the same count again: nothing to show
  s.done = done;
  s.target = target;
  if (const RewardTaskRow* row = data->row(s.taskId)) {
    // The condition text has the counts written into it, so it is rebuilt whenever they change.
    // The pane below is redrawn only if this slot is the selected one; the others just keep the
    // new text.
    s.targetDesc = reward_task_condition(*row, s.done, s.target);
  }
  if (selected == *k) show_pane(*k);
}

// ---- Counters -----------------------------------------------------------------------------------

std::int64_t RewardBoard::_addTaskCount() {
  return _addTaskCountEx(1);
}

std::int64_t RewardBoard::_addTaskCountEx(std::int64_t n) {
  rewardtask_accept_count += n;
  return rewardtask_accept_count;
}

// The accept count shows in two places, its label and the state of the refresh button, so code
// that changes the count calls this to keep them together.
void RewardBoard::redraw_count() {
  _setTaskCountString(std::to_string(rewardtask_accept_count));
  QMSetRefreshButtonVis();
}

// ---- Accepting and giving up -------------------------------------------------------------------

void RewardBoard::_onClickAccept(int button) {
  // One button both accepts and gives up, depending on the slot's state: 0 sends an accept, 1 a
  // cancel, and any other state, such as 40, does nothing.
  int k = 0;
  for (int j = 1; j <= 5; ++j) {
    if (button != 0 && slots[j - 1].accept == button) k = j;
  }
  if (k == 0) return;
  RewardSlot& s = slots[k - 1];
  if (s.stat == 0) {
    // This is checked before the slots are searched, so with no accepts left the player is told
    // that even while another task is running.
    if (rewardtask_accept_count == 0) {
      L.ui.QMMsgTextCreateWithString("今日领取次数已经用完");
      return;
    }
    for (const RewardSlot& o : slots) {
      if (o.stat == 1) {
        L.ui.QMMsgTextCreateWithString(kOneAtATime);
        return;
      }
    }
    // The slot is marked accepted before the server answers, so a second click meanwhile is not
    // taken as another accept. A refusal puts it back to 0 in _onPlayerReceiveTaskResult.
    _setTaskStat(k, 1);
    L.net.send(protPlayerReceiveTaskId, {{"taskId", s.taskId}, {"memId", s.memId}});
    L.host.CQMStartRequestRunning();
    L.guide.QMGuideTargetEventHandler(286);
  } else if (s.stat == 1) {
    _setTaskStat(k, 0);
    _setflag(k);
    // The base message is copied and the copy filled in, so this task's ids do not stay behind in
    // the shared base. The buy and finish requests do the same.
    Message fresh = *L.net.QMProtGetBase(protPlayerCancelTaskId);
    fresh.set({{"taskId", s.taskId}, {"memId", s.memId}});
    L.net.QMNetSendProt(L.g.globalFd, fresh);
    L.host.CQMStartRequestRunning();
  }
}

// Answers the accept sent by _onClickAccept. The waiting indicator stops first, so even a reply
// for a memId that is on no slot releases the screen.
void RewardBoard::_onPlayerReceiveTaskResult(int, Message& m) {
  L.host.CQMStopRequestRunning();
  std::optional<int> k = slot_of_memId(m.i("memId"));
  if (!k) return;
  RewardSlot& s = slots[*k - 1];
  const std::int64_t result = m.i("result");
  if (result == RET_SUCCESSED) {
    // Accepted already (the answer received again): the tracker lists the task once, the day's
    // accepts are counted once.
    for (const auto& [pos, row] : L.quests.st.fontRewardsTable) {
      // Compared by memId and not by taskId, so the same task offered again under a new memId
      // counts as a new accept. The check must stay ahead of the insert below, which would itself
      // add the matching row.
      if (row.memId == s.memId) {
        L._LogInfo(kTag, "悬赏任务已接受, 回复不再处理 memId:" + std::to_string(s.memId));
        return;
      }
    }
    neighbours.InsertTaskFontToRewardTable(m, s);
    // The count and the slot's look change only while the board is open. With it closed the task
    // is still listed and the effect still played.
    if (globalIsRTaskUIOpen) {
      --rewardtask_accept_count;
      redraw_count();
      s.stat = 1;
      _setflag(*k);
    }
    L.guide.QMGuideSetStatusWithQuest(m.i("taskId"), 0);
    L.ui.QMMsgEffcetCreate(1);
    L.ui.QMMsgEffectPlayQuestEffect();
    return;
  }
  // Refused, whatever the reason: the slot is receivable again, so that the next accept is
  // not blocked by an accept the server never took.
  _setTaskStat(*k, 0);
  _setflag(*k);
  L.ui.QMMsgTextCreateWithString(refusal_text(L, result), kToastFailure);
}

// ---- Board data
// -----------------------------------------------------------------------------------

void RewardBoard::_onRewardTaskDetail(int, Message& m) {
  // With the board closed the message is dropped whole and the counters keep their values.
  if (!globalIsRTaskUIOpen) return;
  rewardtask_refresh_left = count_or(L, m, "refreshLeft", rewardtask_refresh_left);
  if (ids.refreshLabel) {
    L.ui._uiSetQMLabelTTFString(ids.refreshLabel,
                                rewardtask_refresh_left == 0
                                    ? "立即刷新"
                                    : "免费刷新(" + std::to_string(rewardtask_refresh_left) + ")");
  }
  const Value& left = m.get("rewardLeftTimes");
  // An empty text means no accepts are left. It is handled apart from count_or, which would treat
  // it as a number to be read.
  if (left.is_text() && left.as_text().empty()) {
    rewardtask_accept_count = 0;
  } else {
    rewardtask_accept_count = count_or(L, m, "rewardLeftTimes", rewardtask_accept_count);
  }
  redraw_count();
  // The countdown comes as minutes and seconds: "12:30" gives 12 * 60 + 30 = 750 seconds. A part
  // that is absent or unreadable becomes -1 and fails the check below, leaving the running
  // countdown alone. The upper limits keep the sum at most 6086399, well inside an int.
  auto cd = QMUtilStringSplit2(m.s("refreshCD"), ":");
  std::int64_t mins = cd.size() >= 2 ? number_or(cd[0], -1) : -1;
  std::int64_t secs = cd.size() >= 2 ? number_or(cd[1], -1) : -1;
  if (mins >= 0 && secs >= 0 && mins <= 100000 && secs < 60 * 60 * 24) {
    set_countdown(static_cast<int>(mins * 60 + secs));
  } else {
    L._LogInfo(kTag, "刷新倒计时无法读取: " + m.s("refreshCD"));
  }
  rewardtask_buy_counts = count_or(L, m, "BuyRewardTimes", rewardtask_buy_counts);
}

// Receives one task of the board per message. Nothing marks the start of a run, so a full board is
// taken as the sign: the node arriving when five are held clears them and becomes the first of the
// new run.
void RewardBoard::_onRewardTaskNode(int, Message& m) {
  if (!globalIsRTaskUIOpen) return;
  if (QMRewardTaskCount() == 5) {
    QMRewardTaskClear();
    // A new run answers the refresh that rolled it.
    inflight.refresh = inflight.paidRefresh = false;
  }
  const std::int64_t taskId = m.i("taskId");
  const RewardTaskRow* row = data->row(taskId);
  if (!row) L._LogInfo(kTag, "悬赏任务表中没有任务" + std::to_string(taskId));
  std::int64_t color = m.i("taskColor");
  const std::int64_t done = std::max<std::int64_t>(0, count_or(L, m, "taskTgtCntCalc", 0));
  const std::int64_t target = std::max<std::int64_t>(0, count_or(L, m, "taskRandTgtCnt", 0));
  if (color < 1 || color > 5) {
    L._LogInfo(kTag, "任务颜色超出范围: " + m.s("taskColor"));
    // Below the range becomes 0 and above it 6, so -3 turns into 0 and 9 into 6. The task keeps
    // its slot either way.
    color = std::clamp<std::int64_t>(color, 0, 6);  // drawn white, without flag
  }
  const std::int64_t level = L.golbalCharData().lv;
  const std::int64_t gold = QMTaskExCalcRewardTaskGold(*data, level, color);
  const std::int64_t exp = QMTaskExCalcRewardTaskExp(*data, level, color);
  // Stays empty for tasks that are not monster hunts, and is written to the slot below all the
  // same, so a name from the slot's previous task does not remain.
  std::string monster;
  if (row && row->taskType == CONST_TASK_TYPE_KILL_MONSTER) {
    monster = QMTaskExGetMonsterNameById(L.battle.tables(), m.i("taskRandTgt"));
  }
  QMRewardTaskPushNodeContent(taskId, m.i("memId"), row ? row->name : "", exp, gold,
                              m.i("taskStat"), color, done, target);
  // The slot that took it (a purple one moved to slot 1) keeps the monster's name.
  if (std::optional<int> k = slot_of_memId(m.i("memId"))) slots[*k - 1].monsterName = monster;
}

// ---- Refreshes ----------------------------------------------------------------------------------

void RewardBoard::_onClickRefresh() {
  // Free refreshes are used up before a paid one is offered. Each kind has its own in-flight flag,
  // set until a new run or a refusal arrives, so repeated clicks send one request.
  if (rewardtask_refresh_left != 0) {
    if (inflight.refresh) return;
    inflight.refresh = true;
    L.net.send(protRewardTaskNoRMBRefreshId);
    L.host.CQMStartRequestRunning();
    return;
  }
  if (inflight.paidRefresh) return;
  // When the check box call returns false, the box's handler is called directly with kBoxOk, so
  // both ways go through the same diamond check. One-key orange and instant finish follow the same
  // pattern.
  if (!L.ui._uiCreateCheckMsgBox(
          "是否使用" + std::to_string(kRewardRefreshPrice) + "灵钻立即刷新当前悬赏任务？",
          kBoxQuestion, "_onClickRefreshRMB", "rewardsRefresh")) {
    _onClickRefreshRMB(0, kBoxOk);
  }
}

void RewardBoard::_onClickRefreshRMB(int, int result) {
  if (result != kBoxOk) return;
  if (short_of_diamonds(kRewardRefreshPrice)) return;
  send_refresh_paid();
}

void RewardBoard::send_refresh_paid() {
  if (inflight.paidRefresh) return;
  inflight.paidRefresh = true;
  L.net.send(protRewardTaskRMBRefreshId);
  L.host.CQMStartRequestRunning();
  L.ui.QMSetNextTime("rewardsRefresh", "00:00:00");
}

// On success the flags stay set until the first node of the new run clears them in
// _onRewardTaskNode. A refusal brings no new run, so both flags have to be released here.
void RewardBoard::_onClickRefreshResult(int, Message& m) {
  if (!globalIsRTaskUIOpen) return;
  const std::int64_t result = m.i("result");
  if (result == RET_SUCCESSED) return;  // the new run follows and hides the indicator
  inflight.refresh = inflight.paidRefresh = false;
  L.host.CQMStopRequestRunning();
  L.ui.QMMsgTextCreateWithString(refusal_text(L, result), kToastFailure);
}

// Asks for the whole board when the countdown ends, except while a one-key request is waiting for
// its answer.
void RewardBoard::_onRefreshCDTimeOver() {
  if (rewardtask_isOneKeyOrangeIng) return;
  L.net.send(protPlayerRequestRewardTaskAllDataId);
  L.host.CQMStartRequestRunning();
}

// ---- One-key orange -----------------------------------------------------------------------------

void RewardBoard::QMOneKeyOrange() {
  const int needed = QMOneKeyOrangeVip(L.data_vip());
  if (vip_level() < needed) {
    L.ui.QMMsgTextCreateWithString(
        "VIP" + std::to_string(needed) + "的侠士才能使用这个高端的功能哦", kToastFailure);
    return;
  }
  if (rewardtask_isOneKeyOrangeIng) return;
  const int price = QMOneKeyOrangeCost(L.data_vip(), L.golbalCharData().vipLevel);
  // A price of 0 skips both the question and the diamond check.
  if (price == 0) {
    send_one_key();
    return;
  }
  if (!L.ui._uiCreateCheckMsgBox("是否使用" + std::to_string(price) + "灵钻立即刷新当前悬赏任务？",
                                 kBoxQuestion, "QMOneKeyOrangeBox", "oneKeyOrange")) {
    QMOneKeyOrangeBox(0, kBoxOk);
  }
}

void RewardBoard::QMOneKeyOrangeBox(int, int result) {
  if (result != kBoxOk) return;
  // The price is worked out again when the box is answered, since the player's level and diamonds
  // may have changed while it was open.
  const int price = QMOneKeyOrangeCost(L.data_vip(), L.golbalCharData().vipLevel);
  if (short_of_diamonds(price)) return;
  send_one_key();
}

void RewardBoard::send_one_key() {
  if (rewardtask_isOneKeyOrangeIng) return;
  L.net.send(protReqRewardRefreshAllId);
  // Set from here until QMHandleOneKeyOrangeMsg. It blocks a second one-key request and also the
  // automatic reload in _onRefreshCDTimeOver.
  rewardtask_isOneKeyOrangeIng = true;
  L.host.CQMStartRequestRunning();
}

void RewardBoard::QMHandleOneKeyOrangeMsg(int, Message& m) {
  L.host.CQMStopRequestRunning();
  // Released on success and failure alike; otherwise one refusal would block further one-key
  // requests and the countdown's reload.
  rewardtask_isOneKeyOrangeIng = false;
  const std::int64_t result = m.i("result");
  if (result == 0) {
    L.ui.QMSetNextTime("oneKeyOrange", "00:00:00");
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
  }
}

// ---- Buying accepts
// -------------------------------------------------------------------------------

void RewardBoard::onClickAddTask() {
  const std::int64_t vip = L.golbalCharData().vipLevel;
  if (vip == 0) {
    L.ui.QMMsgTextCreateWithString(QMGetAddRewardsTip(L.data_vip(), 0));
    return;
  }
  // Bought as many as the level allows (or more, by an older row): the tip, no box.
  if (rewardtask_buy_counts >= QMGetRewardsAddMaxCounts(L.data_vip(), vip)) {
    L.ui.QMMsgTextCreateWithString(QMGetAddRewardsTip(L.data_vip(), vip));
    return;
  }
  QMCreateAddTaskMsgBox();
}

void RewardBoard::QMCreateAddTaskMsgBox() {
  // A box already open is kept, so repeated clicks do not stack a second one whose id would
  // replace the first.
  if (ids.buyBox != 0) return;
  auto& ui = L.ui;
  auto& host = L.host;
  int box = host.CQMSpriteNew(false);
  host.CQMAddSpriteToMsgBoxLayer(box);
  ids.buyBox = box;
  const auto& w = L.g.win;
  const double cx = w.globalWinCenterX, cy = w.globalWinCenterY;
  int frame = ui._uiCreateScale9Sprite(cx, cy, 0.5, 0.5, 450, 230,
                                       "public_public_9scale_Background_1.png", box);
  (void)frame;
  ui._uiCreateQMLabelTTF(box, "使用10灵钻购买1次悬赏任务次数", "Helvetica", 22, RGBColorWhite, cx,
                         cy + 60, 0.5, 0.5);
  // The caller has already refused a player who bought up to the limit, so this is at least 1 when
  // the box is opened from onClickAddTask.
  const std::int64_t left =
      QMGetRewardsAddMaxCounts(L.data_vip(), L.golbalCharData().vipLevel) - rewardtask_buy_counts;
  ui._uiCreateQMLabelTTF(box, "今日还可购买" + std::to_string(left) + "次", "Helvetica", 22,
                         RGBColorWhite, cx, cy + 20, 0.5, 0.5);
  ui._creatUi_Button("button/btnclose_000.png", "", box, "_onCloseRewardBuyMsgBox", 0.5, 0.5,
                     cx + 215, cy + 105);
  ui._creatUi_Button("buy_once_%d.png", "", box, "onClickBuyOnce", 0.5, 0.5, cx - 100, cy - 60, {},
                     2);
  ui._creatUi_Button("max_buy_%d.png", "", box, "onClickBuyMax", 0.5, 0.5, cx + 100, cy - 60, {},
                     2);
}

void RewardBoard::QMAddRewardsTask(int, int result) {
  if (result != kBoxOk || inflight.buy) return;
  if (short_of_diamonds(QMAddRewardsCost())) return;
  inflight.buy = true;
  Message fresh = *L.net.QMProtGetBase(protReqAddRewardTimesId);
  fresh.set({{"times", 1}});
  L.net.QMNetSendProt(L.g.globalFd, fresh);
  L.host.CQMStartRequestRunning();
  // The server's answer is read for its result alone, so the number bought is remembered here and
  // added in QMAnswerAddRewardsTask.
  rewardtask_buy_times = 1;
}

void RewardBoard::QMAddRewardsMax(int, int result) {
  if (result != kBoxOk || inflight.buy) return;
  if (short_of_diamonds(QMAddRewardsCost())) return;
  inflight.buy = true;
  Message fresh = *L.net.QMProtGetBase(protReqAddRewardTimesId);
  // A times of 0 asks for as many as possible, so the client works out the number itself below.
  fresh.set({{"times", 0}});
  L.net.QMNetSendProt(L.g.globalFd, fresh);
  L.host.CQMStartRequestRunning();
  // The smaller of what the diamonds pay for and what the level still allows. At a cost of 10,
  // with 35 diamonds, a limit of 5 and 3 already bought, it is min(3, 2) = 2. The lower bound of 0
  // covers a player who has bought more than the limit.
  const std::int64_t byPurse = L.golbalCharData().diamond / QMAddRewardsCost();
  const std::int64_t byLevel =
      QMGetRewardsAddMaxCounts(L.data_vip(), L.golbalCharData().vipLevel) - rewardtask_buy_counts;
  rewardtask_buy_times = std::max<std::int64_t>(0, std::min(byPurse, byLevel));
}

// The in-flight flag is released before the result is checked, so a refused purchase can be tried
// again. The counters move only on success, and the remembered number is then reset so it cannot
// be added twice.
void RewardBoard::QMAnswerAddRewardsTask(int, Message& m) {
  L.host.CQMStopRequestRunning();
  inflight.buy = false;
  const std::int64_t result = m.i("result");
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
    return;
  }
  _addTaskCountEx(rewardtask_buy_times);
  rewardtask_buy_counts += rewardtask_buy_times;
  rewardtask_buy_times = 0;
  redraw_count();
}

// ---- Instant finish
// ---------------------------------------------------------------------------------

void RewardBoard::_onFinishedNow(int control) {
  int k = 0;
  for (int j = 1; j <= 5; ++j) {
    if (control != 0 && slots[j - 1].finish == control) k = j;
  }
  if (k == 0 || inflight.finish) return;
  // Remembered now because the question box hands back only its result. Keeping the memId rather
  // than the slot number means a later swap cannot redirect the request to another task.
  finishMemId = slots[k - 1].memId;
  const VipRow* row = vip_row();
  // A level whose row has clear_rewardtask set finishes at once, with no question and no diamond
  // check.
  if (row && row->clear_rewardtask != 0) {
    send_finish(finishMemId);
    return;
  }
  const int cost = row ? row->clear_cost : 10;
  if (!L.ui._uiCreateCheckMsgBox("使用" + std::to_string(cost) + "个灵钻立即完成任务(达到VIP" +
                                     std::to_string(QMGetFreeFinishedVipLowLV(L.data_vip())) +
                                     "此功能免费)",
                                 kBoxQuestion, "QMFinishedNow", "finishedRewards")) {
    QMFinishedNow(0, kBoxOk);
  }
}

void RewardBoard::QMFinishedNow(int, int result) {
  if (result != kBoxOk) return;
  const VipRow* row = vip_row();
  // Without a VIP row the price is 10, the same fallback as in the question's text; the two have
  // to be changed together.
  if (short_of_diamonds(row ? row->clear_cost : 10)) return;
  send_finish(finishMemId);
}

void RewardBoard::send_finish(std::int64_t memId) {
  if (inflight.finish) return;
  inflight.finish = true;
  Message fresh = *L.net.QMProtGetBase(protReqFastRewardTaskId);
  fresh.set({{"memId", memId}});
  L.net.QMNetSendProt(L.g.globalFd, fresh);
  L.host.CQMStartRequestRunning();
}

// Success shows nothing here: the completed task is handled by _onFinishRewardTask, which has its
// own message.
void RewardBoard::QMFinishedResult(int, Message& m) {
  L.host.CQMStopRequestRunning();
  inflight.finish = false;
  const std::int64_t result = m.i("result");
  if (result != 0) L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

// ---- A reward task done, and recharges
// --------------------------------------------------------------

void RewardBoard::_onFinishRewardTask(int, Message& m) {
  // The record carries taskId, memId and colour through the story manager, so that the end words
  // can come first and the completion window after them.
  quests::FinishRecord record{m.i("taskId"), m.i("memId"), m.i("taskColor")};
  L.quests.neighbours.QMStoryManagerFinishTask(record.taskId, record);
  L.ui.QMMsgEffcetCreate(2);
  L.guide.QMGuideTargetEventHandler(288);
  L.ui.QMSetNextTime("finishedRewards", "00:00:00");
  L.guide.QMGuideReachGuide(m.i("taskId"));
}

void RewardBoard::QMLinkToChonzhi(int, int result) {
  if (result == kBoxOk) L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
}

void RewardBoard::QMRecharResult(int, Message& m) {
  // The indicator stops before the count is checked, so a rejected number does not leave the
  // screen waiting.
  L.host.CQMStopRequestRunning();
  const std::int64_t count = m.i("count");
  // The box tells what was credited; a count no recharge credits tells nothing true.
  if (count <= 0 || !ranges::amount(count)) {
    L._LogInfo("【Warning】", "充值数额无效: " + std::to_string(count));
    return;
  }
  L.ui.QMMsgBoxCreateWithString("你已成功充值" + std::to_string(count) + "灵钻", kBoxNotice,
                                "QMRecharSuccess");
}

}  // namespace qm
