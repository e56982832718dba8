/*
 * Connects the quests to the server messages, the scene, the interface and the character data, and
 * answers questions about tasks from their static rows. init declares the message schemas and
 * fills the slots through which scene and quests call each other, while late_init attaches the
 * message handlers. What is kept for the character sits in st, including a queue of finished tasks
 * that frame_step turns into reward windows one at a time. Entering the game closes what is open
 * and replaces st as a whole, so nothing in it carries over to the next character.
 */
#include "quests/quests.h"

#include "account/account.h"
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "host/ops_scene.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "model/dungeon_table.h"
#include "quests/activity_points.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "ui/res_conf.h"

namespace qm {

using namespace quests;

namespace {

// A row's bound words {key, plot, plot, ...} as the story manager files them.
std::vector<scene::WordEntry> word_entries(const BoundWords& bound) {
  std::vector<scene::WordEntry> out;
  for (const auto& list : bound) {
    // An empty list has no key, and calling front() on it would be undefined, so it is skipped. A
    // list such as {5, 11, 12} becomes key 5 with sessions "11" and "12"; one with a key alone
    // gives an entry without sessions.
    if (list.empty()) continue;
    scene::WordEntry e{list.front(), {}};
    for (std::size_t i = 1; i < list.size(); ++i) e.sessions.push_back(std::to_string(list[i]));
    out.push_back(std::move(e));
  }
  return out;
}

// The word fields of a task row; none for an id without a row.
std::optional<scene::TaskWords> task_words(std::int64_t taskId) {
  const TaskRow* row = task_gettable(taskId);
  if (!row) return std::nullopt;
  scene::TaskWords w;
  w.startWords = row->startWords;
  w.endWords = row->endWords;
  w.enterCopyWords = word_entries(row->enterCopyWords);
  w.leaveCopyWords = word_entries(row->leaveCopyWords);
  w.startBattleWords = word_entries(row->startBattleWords);
  w.endBattleWords = word_entries(row->endBattleWords);
  return w;
}

}  // namespace

// These are starting bodies for the slots; fill_scene_slots assigns over finishing a task, monster
// control and plot sessions. Until then a finished task goes straight into the reward queue with
// no story between, and a plot session plays nothing.
QuestNeighbours::QuestNeighbours(Logic& logic)
    : QMStoryManagerFinishTask("QMStoryManagerFinishTask",
                               [&logic](std::int64_t, const FinishRecord& r) {
                                 logic.quests.QMPushTaskProtDeque(r, {});
                               }),
      QMSceneMonsterControlShow(
          "QMSceneMonsterControlShow",
          [&logic](std::int64_t taskId) { logic.scene.QMSceneMonsterControlShow(taskId); }),
      setFontTableY("setFontTableY", [](TaskListRow& row, double dy) { row.y += dy; }),
      openPlotSession("openPlotSession", [](const std::string&, std::function<void()> next, int) {
        // Calling next at once keeps the caller's chain going when no plot is played; an empty
        // callback is allowed.
        if (next) next();
      }) {}

Quests::Quests(Logic& logic) : neighbours(logic), L(logic) {}

// Several of the closures stored here capture this, so the object must stay at its address for as
// long as those slots and handlers can be called.
void Quests::init() {
  declare_messages();
  register_legacy_handlers();
  L.handlers.add("QMAcceptRewards", [this](int buttonId) { QMAcceptRewards(buttonId); });
  L.handlers.add("QMTaskFinishedDestuctor", [this] { QMTaskFinishedDestuctor(); });
  L.handlers.add("QMFinishNPCTalk", [this](std::int64_t taskId, std::int64_t npcId) {
    QMFinishNPCTalk(taskId, npcId);
  });
  // What the scene already asks of the quests.
  L.scene.neighbours.QMTaskGetMainTaskId = [this] { return QMTaskGetMainTaskId(); };
  L.scene.neighbours.QMGoingToFindRoad = [this] { QMGoingToFindRoad(); };
  // The story manager's and the plot player's reads of the task rows and lists, and the
  // reward window it queues once a finished task's end words are filed.
  L.scene.quests.task_words = [](std::int64_t taskId) { return task_words(taskId); };
  L.scene.quests.QMGetBranchTaskTable = [this] {
    // The ids are copied out in the branch table's own order, so the caller holds no reference
    // into quest state that may be replaced.
    std::vector<std::int64_t> ids;
    for (const auto& [pos, row] : QMGetBranchTaskTable()) ids.push_back(row.taskId);
    return ids;
  };
  // Closes the loop opened in fill_scene_slots: a finished task goes to the scene's story manager,
  // and the scene hands the record back here for the reward queue.
  L.scene.quests.QMPushTaskProtDeque = [this](const FinishRecord& r) {
    QMPushTaskProtDeque(r, {});
  };
  fill_scene_slots();
  L.account.handover.game_entered.push_back([this] { on_game_entered(); });
}

void Quests::fill_scene_slots() {
  // The story manager, the task NPCs and the plot player live in the scene, below the quests.
  Scene& sc = L.scene;
  auto& q = neighbours;
  // The closures outlive this call. That is sound because sc is a reference to L.scene, so they
  // refer to the scene itself and not to a local object.
  q.QMStoryManagerAcceptTask = [&sc](std::int64_t t) { sc.QMStoryManagerAcceptTask(t); };
  q.QMStoryManagerFinishTask = [&sc](std::int64_t t, const FinishRecord& r) {
    sc.QMStoryManagerFinishTask(t, r);
  };
  q.QMNpcInsertTaskNpc = [&sc](std::int64_t t, std::int64_t n) { sc.QMNpcInsertTaskNpc(t, n); };
  q.QMNpcDeleteTaskNpc = [&sc](std::int64_t n) { sc.QMNpcDeleteTaskNpc(n); };
  q._get_scene_npc = [&sc](std::int64_t n) -> std::optional<int> {
    const scene::SceneNpc* r = sc._get_scene_npc(n);
    // No such NPC and an NPC that has no object yet both come back as none, so a caller cannot
    // tell the two apart.
    return r ? r->objectId : std::nullopt;
  };
  q.QMNPCSetIshaveDialog = [this](int obj, bool on) {
    L.host.scene.CQMNPCSetIshaveDialog(obj, on);
  };
  q.taskTip = [&sc](std::int64_t t, std::int64_t n) { sc.npcTalk.taskTip = {t, n}; };
  q.QMSceneMonsterControlShow = [&sc](std::int64_t t) { sc.QMSceneMonsterControlShow(t); };
  q.openPlotSession = [&sc](const std::string& plot, std::function<void()> next, int type) {
    sc.QMBattleSession(plot, std::move(next), type);
  };
  // What the scene's NPCs and task walk ask of the quests.
  sc.quests.QMGetTargetByTaskId = [this](std::int64_t t) { return QMGetTargetByTaskId(t); };
  sc.quests.QMFinishNPCTalk = [this](std::int64_t t, std::int64_t n) { QMFinishNPCTalk(t, n); };
  sc.quests.QMGetCurTask = [this] { return QMGetCurTask(); };
}

void Quests::declare_messages() {
  L.net.QMProtInclude("protTask", protTask_schemas());
  L.net.QMProtInclude("protTaskEx", protTaskEx_schemas());
}

void Quests::late_init() {
  L.net.QMProtRegHandler(protUpdateTaskStatusId,
                         [this](int fd, Message& m) { UpdateTaskStatusEx(fd, m); });
  L.net.QMProtRegHandler(protPlayerFinishMainTaskResultId,
                         [this](int fd, Message& m) { MsgOnTaskExFinish(fd, m); });
  L.net.QMProtRegHandler(protPlayerGetTaskAwardResultId,
                         [this](int fd, Message& m) { MsgOnCommitSuccessTaskEx(fd, m); });
  L.net.QMProtRegHandler(protPlayerCancelTaskResultId,
                         [this](int fd, Message& m) { MsgOnGiveupTask(fd, m); });
}

void Quests::on_game_entered() {
  // An open reward window belongs to the character before: it goes without a claim.
  if (st.taskFinishedWinObjectId) {
    // The id is copied because the next line empties the optional, and the window is deleted
    // further down.
    const int win = *st.taskFinishedWinObjectId;
    st.taskFinishedWinObjectId.reset();
    st.curTaskProt.reset();
    if (st.taskFinishedMaskId) L.host.CQMDelSprite(*st.taskFinishedMaskId);
    L.host.CQMDelSprite(win);
  }
  // This must run before st is replaced, since the close keys are held in the queue entries. A key
  // of zero means there is nothing to close.
  for (auto& [pos, e] : st.taskProtDeque) {
    if (e.closekey) L.ui.closeYouLayerForDeque(e.closekey);
  }
  st = QuestState{};
  L.taskScreens.tracker.on_game_entered();
  L.activityPoints.on_game_entered();
  // Comes after the reset so that the count is taken from the emptied tables, which turns the task
  // icon's flag off.
  QMSetTaskUIInfo();
}

// Opens the reward window for the entry at the current index, provided no other window is open.
// The entry is looked up with find, so an index without an entry opens nothing and adds nothing to
// the queue.
void Quests::frame_step() {
  if (L.g.globalBeInGameScene && !st.taskFinishedWinObjectId && st.taskProtDequeLen > 0) {
    auto it = st.taskProtDeque.find(st.taskProtDequeIndex);
    if (it != st.taskProtDeque.end()) QMCreateTaskFinished(it->second);
  }
}

void Quests::frame_due(FrameDue& due) const {
  // The same condition as in frame_step, tested without side effects. The two must change
  // together, or a waiting reward would not ask for its frame, or frames would be asked for with
  // nothing to do.
  if (L.g.globalBeInGameScene && !st.taskFinishedWinObjectId && st.taskProtDequeLen > 0 &&
      st.taskProtDeque.count(st.taskProtDequeIndex) > 0) {
    due.now();
  }
}

std::int64_t Quests::player_class() const {
  return L.golbalCharData().classId;
}
std::int64_t Quests::player_level() const {
  return L.golbalCharData().lv;
}
std::string Quests::tr(const std::string& text) const {
  return L.NSLocalizedString(text, "任务");
}

// ---- Static data accessors ------------------------------------------------------------------

std::pair<std::vector<RewardItem>, int> Quests::QMGetTaskRewards(std::int64_t taskId,
                                                                 std::int64_t classId) const {
  std::vector<RewardItem> out;
  const TaskRow* row = task_gettable(taskId);
  if (row && !is_daily(taskId)) {
    // Common items come first and the class's own follow. Two common items and one for class 2
    // give that class three, with its own last; a class outside 1 to 3 gets the common ones. Daily
    // tasks and unknown ids give an empty list and 0.
    out = row->rewardItems0;
    const std::vector<RewardItem>* own = classId == 1   ? &row->rewardItems1
                                         : classId == 2 ? &row->rewardItems2
                                         : classId == 3 ? &row->rewardItems3
                                                        : nullptr;
    if (own) out.insert(out.end(), own->begin(), own->end());
  }
  // The size is read before out is moved into the result; afterwards it could no longer be relied
  // on.
  const int n = static_cast<int>(out.size());
  return {std::move(out), n};
}

std::optional<Quests::Rewards3> Quests::QMGetTaskRewardsBytaskId(std::int64_t taskId) const {
  const TaskRow* row = task_gettable(taskId);
  if (!row) return std::nullopt;
  if (is_daily(taskId)) {
    // Daily rewards scale with the player's current level: the level's base times the task's rate,
    // with the fraction cut off. A base of 1001 and a rate of 0.5 give 500. A level without a row
    // counts as zero for all three.
    DailyReward base = data_everydayreward(player_level()).value_or(DailyReward{0, 0, 0});
    return Rewards3{static_cast<std::int64_t>(row->exp_rate * static_cast<double>(base.exp)),
                    static_cast<std::int64_t>(row->money_rate * static_cast<double>(base.money)),
                    static_cast<std::int64_t>(row->ghost_rate * static_cast<double>(base.ghost))};
  }
  return Rewards3{row->rewardExp.value_or(0), row->rewardGold.value_or(0),
                  row->rewardsoul.value_or(0)};
}

std::int64_t Quests::QMTaskExCalcRewardTaskExp(std::int64_t level, std::int64_t colour) const {
  auto row = neighbours.reward_level(level);
  // A level reward of 200 with colour 3 gives 600; a level without a row gives 0. The gold below
  // is worked out the same way.
  return row ? row->reward_exp * colour : 0;
}

std::int64_t Quests::QMTaskExCalcRewardTaskGold(std::int64_t level, std::int64_t colour) const {
  auto row = neighbours.reward_level(level);
  return row ? row->reward_gold * colour : 0;
}

std::string Quests::QMTaskExGetMonsterNameById(std::int64_t monsterId) const {
  const auto* row = L.battle.tables().monster(monsterId);
  // A monster without a row is shown by its id in digits, so the text is not left blank.
  return row ? row->mon_name : std::to_string(monsterId);
}

std::optional<int> Quests::QMTaskExGetRewardTaskType(std::int64_t taskId) const {
  auto row = neighbours.reward_task_row(taskId);
  if (!row) return std::nullopt;
  return row->taskType;
}

std::string Quests::QMTaskExGetRewardTaskName(std::int64_t) const {
  return " ";
}

std::string Quests::QMTaskExGetRewardTaskContent(std::int64_t taskId) const {
  auto row = neighbours.reward_task_row(taskId);
  return row ? row->desc : "";
}

std::int64_t Quests::QMTaskExGetRewardTaskTgtCount(std::int64_t) const {
  return 1;
}

std::vector<RewardItem> Quests::QMTaskExGetTaskRewardsTable(std::int64_t) const {
  return {};
}

// ---- Window helpers ------------------------------------------------------------------------

int Quests::QMGetStoryCount() const {
  // The main task is a single optional and adds 0 or 1. With a main task and two branch tasks this
  // is 3; four daily and one reward task raise QMGetTaskCount to 8.
  return (st.fontMainTable ? 1 : 0) + QMGetTableCount(st.fontBranchTable);
}

int Quests::QMGetTaskCount() const {
  return QMGetStoryCount() + QMGetTableCount(st.fontDailyTable) +
         QMGetTableCount(st.fontRewardsTable);
}

// Call this after any change to the task tables: the icon gets the count passed here and does not
// follow the tables by itself.
void Quests::QMSetTaskUIInfo() {
  const int count = QMGetTaskCount();
  if (count > 0) {
    L.hud.icons.QMResetMainUIIconFlag(8, 1, count);
  } else {
    L.hud.icons.QMResetMainUIIconFlag(8, 0, 0);
  }
}

// Picks the window's page from the id: 1 for main and branch, 2 for daily, 3 for 4000 to 4999 with
// both ends included, so 4001 lands on page 3. An id of no known kind leaves the page as it was,
// but the selected task and memId are still replaced.
void Quests::QMSetCurTaskPage(std::int64_t taskId, std::int64_t memId) {
  if (is_main(taskId) || is_branch(taskId)) {
    st.taskTableId = 1;
  } else if (is_daily(taskId)) {
    st.taskTableId = 2;
  } else if (taskId >= 4000 && taskId <= 4999) {
    st.taskTableId = 3;
  }
  st.taskShowTaskId = taskId;
  st.taskMemId = memId;
}

}  // namespace qm
