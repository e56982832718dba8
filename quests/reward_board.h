// The reward task board: five slots of rolled reward tasks with their colours, a detail pane with
// the selected task's texts, rewards and accept button, the day's accepts with the purchase of
// more, the free and paid refreshes with their countdown, the one-key orange refresh and the
// instant finish. The server rolls, counts, charges and pays; the board asks and shows.
//
// Slots it asks for (defaults keep the board working alone):
//   InsertTaskFontToRewardTable the task window's reward row of an accepted slot; until the
//                              window is built the board fills the quest lists' row itself
// A finished reward task goes to the story manager through the quest core's slot
// (Quests::neighbours.QMStoryManagerFinishTask), which queues its task-complete window.
// Slots it fills: the router's type 110 and the quest core's reward-board slots
// (_isRewardTaskUIOpen, _changeTaskState, _addTaskCount, _setTaskCountString,
// QMSetRefreshButtonVis, reward_task_row, reward_level).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "host/message.h"
#include "quests/reward_data.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

inline constexpr int kRouterOpenRewardTask = 110;

// One board slot: the rolled task, its texts and rewards as the board computed them, and the
// UI ids drawing it.
struct RewardSlot {
  std::int64_t taskId = -1;
  std::int64_t memId = -1;
  std::string name = "加载中...";
  std::string content = "加载中...";     // introduction
  std::string targetDesc = "加载中...";  // completion condition
  std::int64_t exp = 0;
  std::int64_t gold = 0;
  std::int64_t stat = 1;  // 0 receivable, 1 accepted, 10 finished, 40 closed
  std::int64_t color = 1;
  std::int64_t done = 1;    // reward_task_taskTgtCntCalc
  std::int64_t target = 1;  // reward_task_taskRandTgtCnt
  std::string monsterName;  // of a kill-monster task's rolled monster
  // UI ids.
  int button = 0, flag = 0, status = 0, nameLabel = 0, accept = 0, acceptLabel = 0, finish = 0;
};

struct RewardBoardNeighbours {
  Slot<void(const Message& reply, const RewardSlot& slot)> InsertTaskFontToRewardTable{
      "InsertTaskFontToRewardTable"};
};

class RewardBoard {
 public:
  explicit RewardBoard(Logic& logic) : L(logic) {}
  // Declares the board's messages, registers their handlers, the board's handler names and
  // its router entry.
  void init();

  RewardBoardNeighbours neighbours;
  // The static table in use; a test may hand in its own (it must outlive the logic).
  const DataRewardTask* data = &DataRewardTask::standard();

  // ---- Opening and closing -----------------------------------------------------------------
  void QMRewardTaskCreateUI();
  void _onCloseRewardTask();
  void QMRewardsDestructor();
  bool _isRewardTaskUIOpen() const { return globalIsRTaskUIOpen; }

  // ---- Slots ---------------------------------------------------------------------------------
  void QMRewardTaskPushNodeContent(std::int64_t taskId, std::int64_t memId, const std::string& name,
                                   std::int64_t exp, std::int64_t gold, std::int64_t stat,
                                   std::int64_t color, std::int64_t done, std::int64_t target);
  void QMRewardTaskClear();
  int QMRewardTaskCount() const { return reward_task_count; }
  void QMSwapRewardsIndex(int a, int b);
  void _changeDesc(int slot);
  void _setTaskStat(int slot, std::int64_t stat);
  void _setflag(int slot);
  void _setTaskContentColor(int slot);
  void _changeTaskState(std::int64_t memId);
  // A task's count pushed while the board stands: its slot shows it.
  void _setTaskProgress(std::int64_t memId, std::int64_t done, std::int64_t target);
  // The slot 1-5 holding that memId (the last one), or none.
  std::optional<int> slot_of_memId(std::int64_t memId) const;

  // ---- Counters ------------------------------------------------------------------------------
  void _setTaskCountString(const std::string& text);
  std::int64_t _addTaskCount();
  std::int64_t _addTaskCountEx(std::int64_t n);
  void QMSetRefreshButtonVis();

  // ---- Actions -------------------------------------------------------------------------------
  void _onClickAccept(int button);
  void _onClickRefresh();
  void _onClickRefreshRMB(int box, int result);
  void _onRefreshCDTimeOver();
  void QMOneKeyOrange();
  void QMOneKeyOrangeBox(int box, int result);
  void onClickAddTask();
  void QMCreateAddTaskMsgBox();
  void QMAddRewardsTask(int box, int result);
  void QMAddRewardsMax(int box, int result);
  void _onFinishedNow(int control);
  void QMFinishedNow(int box, int result);
  void QMLinkToChonzhi(int box, int result);

  // ---- Replies -------------------------------------------------------------------------------
  void _onRewardTaskDetail(int fd, Message& m);
  void _onRewardTaskNode(int fd, Message& m);
  void _onPlayerReceiveTaskResult(int fd, Message& m);
  void _onClickRefreshResult(int fd, Message& m);
  void QMHandleOneKeyOrangeMsg(int fd, Message& m);
  void QMAnswerAddRewardsTask(int fd, Message& m);
  void QMFinishedResult(int fd, Message& m);
  void _onFinishRewardTask(int fd, Message& m);
  // The recharge result 9008, which the shop hands on: the box with the credited diamonds.
  void QMRecharResult(int fd, Message& m);

  // ---- VIP privileges of the player --------------------------------------------------------
  const VipRow* vip_row() const;
  int vip_level() const;

  // ---- State ---------------------------------------------------------------------------------
  std::array<RewardSlot, 5> slots{};  // slot k at index k - 1
  int reward_task_count = 5;
  std::int64_t rewardtask_refresh_left = 3;
  std::int64_t rewardtask_accept_count = 20;
  std::int64_t rewardtask_buy_counts = 0;
  std::int64_t rewardtask_buy_times = 0;
  bool rewardtask_isOneKeyOrangeIng = false;
  bool globalIsRTaskUIOpen = false;
  std::optional<int> selected;  // the slot the pane shows
  // Requests waiting for their reply, one per action: a second press before the reply sends
  // nothing.
  struct InFlight {
    bool refresh = false, paidRefresh = false, buy = false, finish = false;
  } inflight;
  std::int64_t finishMemId = -1;  // the slot an instant-finish box is about

  // UI ids.
  struct Ids {
    int root = 0, list = 0, countLabel = 0, cdLabel = 0, addButton = 0, refreshButton = 0,
        refreshLabel = 0, title = 0, intro = 0, condition = 0, money = 0, exp = 0, oneKey = 0,
        oneKeyLabel = 0, selectFrame = 0, buyBox = 0, cdBack = 0, close = 0;
  } ids;

 private:
  void register_handlers();
  void fill_quest_slots();
  // The reward task list row of an accepted slot, and its task table entry.
  void insert_reward_row(const Message& reply, const RewardSlot& slot);
  void build();
  void show_pane(int slot);
  void send_refresh_paid();
  void send_one_key();
  void send_finish(std::int64_t memId);
  bool short_of_diamonds(std::int64_t price);
  void redraw_count();
  void set_countdown(int seconds);
  Logic& L;
};

}  // namespace qm
