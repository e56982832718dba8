/*
 * Keeps a board of reward tasks for each character and serves its listing, accepting, giving up,
 * refreshing, finishing and claiming. A task goes from stat 0 (open) to 1 (accepted), 10
 * (finished) and 40 (claimed); a roll replaces only tasks that are neither accepted nor finished.
 * The handlers that work on a board reach it through sheet(), which rolls it on first use, and
 * anything with a price goes through pay() before the board changes. Claims and give-ups that are
 * not for the board go to the scripts serve_on took from the gateway before it registered its own
 * handlers.
 */
#include "devserver/reward.h"

#include <algorithm>

#include "model/vip_table.h"
#include "quests/reward_data.h"
#include "quests/reward_messages.h"

namespace qm::devserver {

namespace {
constexpr int kRefreshSeconds = 1800;
constexpr int kFreeRefreshes = 2;
constexpr int kPaidRefreshPrice = 10;

const DataVip& vip() {
  return DataVip::standard();
}
const DataRewardTask& tasks() {
  return DataRewardTask::standard();
}

Fields node_fields(const BoardTask& t) {
  return {{"taskId", t.taskId},       {"memId", t.memId},         {"taskColor", t.color},
          {"taskTgtCntCalc", t.done}, {"taskRandTgt", t.randTgt}, {"taskRandTgtCnt", t.target},
          {"taskStat", t.stat}};
}
}  // namespace

// Both callbacks hold a reference to the character service, so it must outlive this one.
RewardService::RewardService(CharacterService& chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

BoardSheet& RewardService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  // Connections without a character share the sheet under id 0.
  BoardSheet& s = sheets_[c ? c->charId : 0];
  if (!s.rolled) {
    s.rolled = true;
    roll(conn);
    for (std::size_t k = 0; k < first_roll.size() && k < 5; ++k) {
      // The preset tasks replace the rolled ones but keep the rolled memId, so ids stay unique
      // across the boards.
      std::int64_t memId = s.tasks[k].memId;
      s.tasks[k] = first_roll[k];
      s.tasks[k].memId = memId;
    }
  }
  return s;
}

void RewardService::roll(int conn, bool orange) {
  CharacterSheet* c = me(conn);
  BoardSheet& s = sheets_[c ? c->charId : 0];
  const int level = c ? c->level : 1;
  std::vector<int> ids;
  for (const auto& [id, row] : tasks().RewardTaskDB) {
    if (row.levelLimit <= level) ids.push_back(id);
  }
  // Without a fallback an empty list would make the modulo below divide by zero.
  if (ids.empty()) ids.push_back(4001);
  for (BoardTask& t : s.tasks) {
    if (t.stat == 1 || t.stat == 10) continue;  // an accepted or finished task stays
    const int id = ids[rng_() % ids.size()];
    const RewardTaskRow& row = tasks().RewardTaskDB.at(id);
    t = BoardTask{};
    t.taskId = id;
    // The counter is shared by all boards, and a replaced task's memId is not used again, so a
    // late request for it finds nothing.
    t.memId = ++nextMemId_;
    const int roll = static_cast<int>(rng_() % 100);
    // Out of 100 the colors 1 to 5 take 40, 30, 20, 7 and 3 parts: 89 gives 3, 90 gives 4 and 97
    // gives 5. An orange roll sets 5 whatever the number.
    t.color = orange ? 5 : roll < 40 ? 1 : roll < 70 ? 2 : roll < 90 ? 3 : roll < 97 ? 4 : 5;
    // Both bounds can come up: 3 to 5 takes a remainder of 0 to 2. The row's maximum must not be
    // below its minimum.
    t.target = row.targetCountMin +
               static_cast<int>(rng_() % (row.targetCountMax - row.targetCountMin + 1));
    // count() reads 0 as no particular monster.
    t.randTgt = row.taskType == CONST_TASK_TYPE_KILL_MONSTER ? 24001 : 0;
  }
}

void RewardService::regain(BoardSheet& s, std::int64_t now) {
  if (s.refreshLeft >= kFreeRefreshes) {
    s.nextFreeAt = 0;
    return;
  }
  // 0 means that no timer runs, so one starts now.
  if (s.nextFreeAt == 0) s.nextFreeAt = now + kRefreshSeconds;
  // Catches up on all periods that have passed: with none left, nextFreeAt 1800 and now 4000, the
  // first pass gives one and moves the timer to 3600, the second gives the other and stops it.
  while (s.nextFreeAt != 0 && now >= s.nextFreeAt && s.refreshLeft < kFreeRefreshes) {
    ++s.refreshLeft;
    s.nextFreeAt = s.refreshLeft < kFreeRefreshes ? s.nextFreeAt + kRefreshSeconds : 0;
  }
}

void RewardService::send_detail_of(Gateway& g, int conn) {
  BoardSheet& s = sheet(conn);
  const std::int64_t now = g.clock ? g.clock() : 0;
  regain(s, now);
  // The time to the next free refresh; with every free refresh there, a whole period.
  std::int64_t left =
      s.nextFreeAt != 0 ? std::max<std::int64_t>(1, s.nextFreeAt - now) : kRefreshSeconds;
  // The seconds carry no leading zero: 65 left goes out as "1:5", a whole period as "30:0".
  g.send(conn, protRewardTaskDetailId,
         {{"refreshLeft", s.refreshLeft},
          {"refreshLeftRMB", s.refreshLeftRMB},
          {"refreshCD", std::to_string(left / 60) + ":" + std::to_string(left % 60)},
          {"rewardLeftTimes", s.acceptsLeft},
          {"BuyRewardTimes", s.bought}});
}

void RewardService::send_board(Gateway& g, int conn) {
  send_detail_of(g, conn);
  for (const BoardTask& t : sheet(conn).tasks) g.send(conn, protRewardTaskNodeId, node_fields(t));
}

BoardTask* RewardService::by_memId(BoardSheet& s, std::int64_t memId) {
  for (BoardTask& t : s.tasks) {
    if (t.memId == memId) return &t;
  }
  return nullptr;
}

BoardTask* RewardService::accepted(BoardSheet& s) {
  for (BoardTask& t : s.tasks) {
    if (t.stat == 1) return &t;
  }
  return nullptr;
}

// On false nothing was taken. A price of 0 succeeds without sending the detail, but still needs a
// character.
bool RewardService::pay(Gateway& g, int conn, std::int64_t diamonds) {
  CharacterSheet* c = me(conn);
  if (!c || c->diamond < diamonds) return false;
  if (diamonds > 0) {
    c->diamond -= diamonds;
    send_detail(g, conn);
  }
  return true;
}

bool RewardService::complete(Gateway& g, int conn) {
  BoardSheet& s = sheet(conn);
  BoardTask* t = accepted(s);
  if (!t) return false;
  // Fills the count whatever it was, since the fast finish and the reward-complete command come
  // here with the target unmet.
  t->done = t->target;
  t->stat = 10;
  Fields f = node_fields(*t);
  g.send(conn, protUpdateTaskStatusId, f);
  g.send(conn, protPlayerFinishTaskResultId,
         {{"taskId", t->taskId}, {"memId", t->memId}, {"taskColor", t->color}});
  return true;
}

void RewardService::count(Gateway& g, int conn, int taskType, std::int64_t times,
                          std::int64_t monster) {
  // A board never asked for holds no accepted task: it is not rolled here.
  CharacterSheet* c = me(conn);
  auto board = sheets_.find(c ? c->charId : 0);
  BoardTask* t = board == sheets_.end() ? nullptr : accepted(board->second);
  const RewardTaskRow* row = t ? tasks().row(t->taskId) : nullptr;
  if (!row || row->taskType != taskType || times <= 0) return;
  if (t->randTgt != 0 && t->randTgt != monster) return;
  // With target 5 and 3 done, 2 more completes the task and 1 more makes it 4. Anything beyond the
  // target is dropped, and the sum left for the cast below is under the target, so it fits an int.
  if (t->done + times >= t->target) {
    complete(g, conn);
    return;
  }
  t->done += static_cast<int>(times);
  g.send(conn, protUpdateTaskStatusId, node_fields(*t));
}

bool RewardService::knows(const std::string& command) {
  return command == "reward-complete";
}

std::optional<std::string> RewardService::command(Gateway& g, const std::string& command) {
  if (command == "reward-complete") {
    if (complete(g, g.latest())) return std::nullopt;
    return "no reward task is accepted on the board";
  }
  return "the reward service knows no \"" + command + "\" (it knows reward-complete)";
}

void RewardService::serve_on(Gateway& gateway) {
  other_claim_ = gateway.script(protPlayerGetTaskAwardId);
  other_give_up_ = gateway.script(protPlayerCancelTaskId);
  gateway.on(protPlayerRequestRewardTaskAllDataId,
             [this](Gateway& g, const Received& r) { send_board(g, r.conn); });
  gateway.on(protPlayerReceiveTaskId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    BoardTask* t = by_memId(s, r.i("memId"));
    std::int64_t result = 0;
    // Both ids must match. A board holds one accepted task at a time, and that is tested before
    // the stat, so accepting the running task again gives ERROR_HAD_REWARDTASK.
    if (!t || t->taskId != r.i("taskId")) {
      result = ERROR_NO_THIS_TASK;
    } else if (accepted(s)) {
      result = ERROR_HAD_REWARDTASK;
    } else if (t->stat != 0 || s.acceptsLeft <= 0) {
      result = ERROR_TASK_STAT_WRONG;
    }
    g.send(r.conn, protPlayerReceiveTaskResultId,
           {{"taskId", r.i("taskId")}, {"memId", r.i("memId")}, {"result", result}});
    if (result != 0) return;
    t->stat = 1;
    --s.acceptsLeft;
    g.send(r.conn, protUpdateTaskStatusId, node_fields(*t));
  });
  gateway.on(protPlayerCancelTaskId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    BoardTask* t = by_memId(s, r.i("memId"));
    if (!t && other_give_up_) {
      other_give_up_(g, r);
      return;
    }
    std::int64_t result = 0;
    if (!t) {
      result = ERROR_NO_THIS_TASK;
    } else if (t->stat != 1) {
      result = ERROR_TASK_STAT_WRONG;
    } else {
      // The task goes back to open with its memId and color and can be accepted again; the accept
      // it used is returned.
      t->stat = 0;
      t->done = 0;
      ++s.acceptsLeft;
    }
    g.send(r.conn, protPlayerCancelTaskResultId,
           {{"taskId", r.i("taskId")}, {"memId", r.i("memId")}, {"result", result}});
  });
  gateway.on(protRewardTaskNoRMBRefreshId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    // Brought up to date first, so a refresh that came due since the last request can be spent
    // now.
    regain(s, g.clock ? g.clock() : 0);
    if (s.refreshLeft <= 0) {
      g.send(r.conn, protRewardTaskNoRMBRefreshId, {{"result", ERROR_NO_REFRESH_CHANCE}});
      return;
    }
    // Only spending from a full stock starts the timer: a refresh at 1000 sets it to 2800, and a
    // second one at 1500 leaves it there.
    if (s.refreshLeft == kFreeRefreshes) s.nextFreeAt = (g.clock ? g.clock() : 0) + kRefreshSeconds;
    --s.refreshLeft;
    roll(r.conn);
    g.send(r.conn, protRewardTaskNoRMBRefreshId, {{"result", 0}});
    send_board(g, r.conn);
  });
  gateway.on(protRewardTaskRMBRefreshId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    // The count is tested before pay(), so no diamonds go when no paid refresh is left.
    if (s.refreshLeftRMB <= 0 || !pay(g, r.conn, kPaidRefreshPrice)) {
      // No reply of its own: the refusal comes as the refresh reply's.
      g.send(r.conn, protRewardTaskNoRMBRefreshId, {{"result", ERROR_NO_RMB_REFRESH_CHANCE}});
      return;
    }
    --s.refreshLeftRMB;
    roll(r.conn);
    send_board(g, r.conn);
  });
  gateway.on(protReqRewardRefreshAllId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    const VipRow* row = c ? vip().by_level(c->vip) : nullptr;
    if (!row || row->rewardrefreshall_viplvl != 1) {
      g.send(r.conn, protResRewardRefreshAllId, {{"result", -1}});
      return;
    }
    if (!pay(g, r.conn, row->rewardrefreshall_price)) {
      g.send(r.conn, protResRewardRefreshAllId, {{"result", -1}});
      return;
    }
    // Accepted and finished tasks keep their color, as roll() passes over them.
    roll(r.conn, true);
    g.send(r.conn, protResRewardRefreshAllId, {{"result", 0}});
    send_board(g, r.conn);
  });
  gateway.on(protReqAddRewardTimesId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    CharacterSheet* c = me(r.conn);
    const int limit = c ? QMGetRewardsAddMaxCounts(vip(), c->vip) : 0;
    const int room = limit - s.bought;
    const std::int64_t times = r.i("times");
    // A request for 0 times buys as many as room and diamonds allow, at 10 each: room for 3 with
    // 25 diamonds buys 2 for 20.
    std::int64_t n = times == 0 ? std::min<std::int64_t>(room, c ? c->diamond / 10 : 0) : times;
    std::int64_t result = 0;
    if (room <= 0) {
      result = 10000000;
    } else if (n <= 0 || n > room) {
      result = 10000002;
    } else if (!pay(g, r.conn, n * 10)) {
      result = 10000002;
    } else {
      s.bought += static_cast<int>(n);
      s.acceptsLeft += static_cast<int>(n);
    }
    g.send(r.conn, protResAddRewardTimesId, {{"result", result}});
  });
  gateway.on(protReqFastRewardTaskId, [this](Gateway& g, const Received& r) {
    BoardSheet& s = sheet(r.conn);
    CharacterSheet* c = me(r.conn);
    BoardTask* t = by_memId(s, r.i("memId"));
    const VipRow* row = c ? vip().by_level(c->vip) : nullptr;
    // Only a row whose clear_rewardtask is 0 charges for this; otherwise the finish is free.
    const int cost = row && row->clear_rewardtask == 0 ? row->clear_cost : 0;
    if (!t || t->stat != 1) {
      g.send(r.conn, protResFastRewardTaskId, {{"result", 10000001}});
      return;
    }
    if (!pay(g, r.conn, cost)) {
      g.send(r.conn, protResFastRewardTaskId, {{"result", -1}});
      return;
    }
    g.send(r.conn, protResFastRewardTaskId, {{"result", 0}});
    // complete() looks up the accepted task itself; it is this one, because the accept handler
    // refuses a second.
    complete(g, r.conn);
  });
  gateway.on(protPlayerGetTaskAwardId, [this](Gateway& g, const Received& r) {
    const std::int64_t taskId = r.i("taskId");
    BoardSheet& s = sheet(r.conn);
    // The id range is checked before the memId, so a claim for a task such as 1001 goes to the
    // other script even if its memId matches one on the board.
    BoardTask* t = taskId >= 4001 && taskId <= 4999 ? by_memId(s, r.i("memId")) : nullptr;
    if (!t && other_claim_) {
      other_claim_(g, r);
      return;
    }
    // Result 2 means on the board but not finished, or already claimed; 1 means not found.
    if (!t || t->stat != 10) {
      g.send(r.conn, protPlayerGetTaskAwardResultId,
             {{"taskId", taskId}, {"memId", r.i("memId")}, {"result", t ? 2 : 1}});
      return;
    }
    // Marked as claimed before the reward is added, so a repeated claim gets 2. The task stays on
    // the board until the next roll replaces it.
    t->stat = 40;
    if (CharacterSheet* c = me(r.conn)) {
      c->gold += QMTaskExCalcRewardTaskGold(tasks(), c->level, t->color);
      c->exp += QMTaskExCalcRewardTaskExp(tasks(), c->level, t->color);
      send_detail(g, r.conn);
    }
    g.send(r.conn, protPlayerGetTaskAwardResultId,
           {{"taskId", taskId}, {"memId", t->memId}, {"result", 0}});
    thing_done(g, r.conn, 10006);
  });
}

}  // namespace qm::devserver
