/*
 * Moves each character's tasks from running (1) to finished (10) and then out of the task map into
 * the claimed list. Talks, won battles and the task-finish command all go through advance, which
 * counts and decides when a task is finished. A claim pays the reward and passes the tasks its row
 * names to give_next, which parks those above the character's level until give_waiting releases
 * them. serve_on has to run first: it sets who_, without which no connection has a character here,
 * and ties the sheets to the gateway's store.
 */
#include "devserver/quests.h"

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "quests/task_data.h"

namespace qm::devserver {
namespace {

constexpr int kStatus = 10026;
// Sent by advance for whatever task finishes, main or not.
constexpr int kFinishedMain = 10024;
constexpr int kClaim = 10011;
constexpr int kClaimReply = 10021;
constexpr int kGiveUp = 10012;
constexpr int kGiveUpReply = 10022;
constexpr int kNpcTalk = 1019;
constexpr int kLegacyProgress = 1010;

// The member id the server gives a task of that kind.
std::int64_t mem_id_of(std::int64_t taskId) {
  // The id is shared by all tasks of a kind, so it cannot tell two of them apart; claim and
  // give-up compare it in addition to the task id.
  return quests::is_daily(taskId) ? quests::kMemIdDaily : quests::kMemIdMainBranch;
}

// A held task whose id has no row needs one step, so advance can still finish it.
std::int64_t needed(std::int64_t taskId) {
  const quests::TaskRow* row = quests::task_gettable(taskId);
  return row ? row->targetCount : 1;
}

// The NPC a talk task is reported at: the row's target for the class-free rows.
std::optional<std::int64_t> talk_npc(std::int64_t taskId) {
  const quests::TaskRow* row = quests::task_gettable(taskId);
  if (!row || row->taskType != 1 || row->target.empty()) return std::nullopt;
  return row->target.front();
}

}  // namespace

std::vector<std::int64_t> counted_monsters(const quests::TaskRow& row) {
  if (row.taskType == quests::CONST_TASK_TYPE_KILL_MONSTER) return row.target;
  if (row.taskType != 3) return {};
  const std::string& text = row.targetDesc;
  // The search restarts just after the last '<', not after its '>', so an id behind a stray mark
  // is still found: "<b<24001>" fails as "b<24001" and then gives 24001.
  for (std::size_t open = text.find('<'); open != std::string::npos;
       open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    const std::string id = text.substr(open + 1, close - open - 1);
    // Only five plain digits reach stoll, which would throw on empty or non-numeric text. An id
    // such as 20001 passes here but not the range test below, and the search goes on.
    if (id.size() != 5 ||
        !std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const std::int64_t v = std::stoll(id);
    if (v >= 24000 && v <= 25999) return {v};
  }
  return {};
}

void QuestService::send_status(Gateway& g, int conn, std::int64_t taskId, const Task& t) {
  g.send(conn, kStatus,
         {{"taskId", Value(taskId)},
          {"memId", Value(t.memId)},
          {"taskTgtCntCalc", Value(t.count)},
          {"taskStat", Value(t.stat)}});
}

void QuestService::give(Gateway& g, int conn, std::int64_t who, std::int64_t taskId) {
  if (!quests::task_gettable(taskId)) return;
  Task& t = tasks_of(who)[taskId];
  // A task that is already held starts again at count 0, running.
  t = Task{mem_id_of(taskId), 0, 1};
  send_status(g, conn, taskId, t);
  given(g, conn);
}

void QuestService::give_next(Gateway& g, int conn, std::int64_t who, std::int64_t taskId) {
  const quests::TaskRow* row = quests::task_gettable(taskId);
  if (!row) return;
  if (level_of && level_of(conn) < row->minLevel) {
    auto& waiting = sheets_.of(who).waiting;
    // Each id waits once: give_waiting gives every due entry, and a second one would restart the
    // task.
    if (std::find(waiting.begin(), waiting.end(), taskId) == waiting.end())
      waiting.push_back(taskId);
    return;
  }
  give(g, conn, who, taskId);
}

void QuestService::give_waiting(Gateway& g, int conn, std::int64_t who, int level) {
  std::vector<std::int64_t> due;
  // The due ids are only collected here and given after the sweep, because give calls the given
  // hook, and a hook that touched the waiting list would change it under erase_if. At level 5 a
  // row asking 5 is due and one asking 6 stays; an id without a row is dropped.
  std::erase_if(sheets_.of(who).waiting, [&](std::int64_t id) {
    const quests::TaskRow* row = quests::task_gettable(id);
    if (row && level < row->minLevel) return false;
    if (row) due.push_back(id);
    return true;
  });
  for (std::int64_t id : due) give(g, conn, who, id);
}

void QuestService::entered(Gateway& g, int conn) {
  auto me = who_ ? who_(conn) : std::nullopt;
  if (!me) return;
  QuestSheet& s = sheets_.of(*me);
  // All three lists must be empty: a character that claimed its last task, or whose next one still
  // waits, has no running task either, and must not start again at 1001.
  if (s.tasks.empty() && s.claimed.empty() && s.waiting.empty()) {
    give(g, conn, *me, 1001);
    return;
  }
  for (const auto& [id, t] : s.tasks) send_status(g, conn, id, t);
  // Comes after the listing, so a task given here has its status sent by give alone and not twice.
  give_waiting(g, conn, *me, level_of ? level_of(conn) : std::numeric_limits<int>::max());
}

void QuestService::level_reached(Gateway& g, int conn, int level) {
  auto me = who_ ? who_(conn) : std::nullopt;
  if (me) give_waiting(g, conn, *me, level);
}

void QuestService::advance(Gateway& g, int conn, std::int64_t who, std::int64_t taskId,
                           std::int64_t by) {
  auto& mine = tasks_of(who);
  auto it = mine.find(taskId);
  // Finished tasks are left alone, so further battles or talks neither raise the count nor send
  // 10024 again.
  if (it == mine.end() || it->second.stat != 1) return;
  Task& t = it->second;
  // The count stops at the target: at 2 of 3, a step of 3 gives 3 and not 5, and the task is
  // finished.
  t.count = std::min(t.count + by, needed(taskId));
  if (t.count >= needed(taskId)) t.stat = 10;
  send_status(g, conn, taskId, t);
  if (t.stat == 10) g.send(conn, kFinishedMain, {{"taskId", Value(taskId)}});
}

std::vector<TaskNeed> QuestService::needs(int conn) {
  auto me = who_ ? who_(conn) : std::nullopt;
  std::vector<TaskNeed> out;
  if (!me) return out;
  for (const auto& [id, t] : tasks_of(*me)) {
    const quests::TaskRow* row = quests::task_gettable(id);
    if (t.stat != 1 || !row) continue;
    TaskNeed n{id, quests::is_main(id), counted_monsters(*row), talk_npc(id)};
    if (n.monsters.empty() && !n.npc) continue;
    // Main tasks go in at the front and the others at the end, so the others keep the map's id
    // order.
    out.insert(n.main ? out.begin() : out.end(), std::move(n));
  }
  return out;
}

std::map<std::int64_t, QuestService::Task>& QuestService::tasks_of(std::int64_t charId) {
  return sheets_.of(charId).tasks;
}

std::vector<std::int64_t>& QuestService::claimed_of(std::int64_t charId) {
  return sheets_.of(charId).claimed;
}

void QuestService::serve_on(Gateway& g, WhoIs who) {
  who_ = std::move(who);
  sheets_.keep_in(g.characters);
  g.on(kNpcTalk, [this](Gateway& gw, const Received& r) {
    auto me = who_ ? who_(r.conn) : std::nullopt;
    if (!me || r.i("status") != 1) return;
    std::vector<std::int64_t> talked;
    for (const auto& [id, t] : tasks_of(*me)) {
      // An empty optional never equals a number, so tasks that are not talks drop out here.
      if (t.stat == 1 && talk_npc(id) == r.i("npcId")) talked.push_back(id);
    }
    for (std::int64_t id : talked) advance(gw, r.conn, *me, id, 1);
  });
  g.on(kClaim, [this](Gateway& gw, const Received& r) {
    auto me = who_ ? who_(r.conn) : std::nullopt;
    const std::int64_t taskId = r.i("taskId"), memId = r.i("memId");
    auto reply = [&](int result) {
      gw.send(r.conn, kClaimReply,
              {{"taskId", Value(taskId)}, {"memId", Value(memId)}, {"result", Value(result)}});
    };
    // Result 1 covers no character, a task not held and a wrong memId; 2 means held but not
    // finished.
    if (!me) return reply(1);
    const std::int64_t who = *me;
    auto& mine = tasks_of(who);
    auto it = mine.find(taskId);
    if (it == mine.end() || it->second.memId != memId) return reply(1);
    if (it->second.stat != 10) return reply(2);
    // The task leaves the map before anything is paid, so a repeated claim gets 1 and no second
    // reward. The iterator is dead from here on; the code below uses taskId.
    mine.erase(it);
    claimed_of(who).push_back(taskId);
    const quests::TaskRow* row = quests::task_gettable(taskId);
    if (row && reward) reward(gw, r.conn, row->rewardGold.value_or(0), row->rewardExp.value_or(0));
    // Answered before the next tasks are given, so their 10026 follow this 10021.
    reply(0);
    // The chain goes on with the tasks the row names next, each once its level is reached.
    if (row) {
      for (int next : row->branchTasks) give_next(gw, r.conn, who, next);
    }
    claimed(gw, r.conn, taskId);
  });
  g.on(kGiveUp, [this](Gateway& gw, const Received& r) {
    auto me = who_ ? who_(r.conn) : std::nullopt;
    const std::int64_t taskId = r.i("taskId"), memId = r.i("memId");
    int result = 1;
    // Only ids that is_reward accepts can be given up; others get 1 even when held. The stat is
    // not looked at, so a finished task can go too.
    if (me && quests::is_reward(taskId)) {
      auto& mine = tasks_of(*me);
      auto it = mine.find(taskId);
      if (it != mine.end() && it->second.memId == memId) {
        mine.erase(it);
        result = 0;
      }
    }
    gw.send(r.conn, kGiveUpReply,
            {{"taskId", Value(taskId)}, {"memId", Value(memId)}, {"result", Value(result)}});
  });
}

void QuestService::battle_won(Gateway& g, int conn, const std::vector<std::int64_t>& beaten) {
  // Connection 0 stands for the latest one.
  if (conn == 0) conn = g.latest();
  auto me = who_ ? who_(conn) : std::nullopt;
  if (!me) return;
  std::vector<std::int64_t> kills;
  for (const auto& [id, t] : tasks_of(*me)) {
    const quests::TaskRow* row = quests::task_gettable(id);
    if (t.stat != 1 || !row) continue;
    const std::vector<std::int64_t> counted = counted_monsters(*row);
    // A battle adds one per task, however many of its monsters were beaten: {24001, 24001} takes a
    // count from 0 to 1.
    const bool hit = std::any_of(counted.begin(), counted.end(), [&](std::int64_t m) {
      return std::find(beaten.begin(), beaten.end(), m) != beaten.end();
    });
    if (hit) kills.push_back(id);
  }
  for (std::int64_t id : kills) advance(g, conn, *me, id, 1);
}

bool QuestService::knows(const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  words >> verb;
  return verb == "tasks" || verb == "task-give" || verb == "task-finish" || verb == "task-legacy";
}

std::optional<std::string> QuestService::command(Gateway& g, const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  words >> verb;
  std::vector<std::int64_t> n;
  for (std::int64_t x; words >> x;) n.push_back(x);
  // Reading stops at the first word that is no number, and then the end is not reached: "task-give
  // 10x" reads 10, fails at the x and is refused.
  if (!words.eof()) return "\"" + c + "\": numbers expected";
  const int conn = g.latest();
  auto me = who_ ? who_(conn) : std::nullopt;
  if (!me) return "no character in the game";
  if (verb == "tasks" && n.empty()) {
    auto& mine = tasks_of(*me);
    if (mine.empty() && claimed_of(*me).empty()) {
      give(g, conn, *me, 1001);
      return std::nullopt;
    }
    for (const auto& [id, t] : mine) send_status(g, conn, id, t);
    return std::nullopt;
  }
  if (verb == "task-give" && n.size() == 1) {
    if (!quests::task_gettable(n[0])) return "no task " + std::to_string(n[0]);
    give(g, conn, *me, n[0]);
    return std::nullopt;
  }
  if (verb == "task-finish" && n.size() == 1) {
    if (!tasks_of(*me).count(n[0])) return "task " + std::to_string(n[0]) + " is not given";
    // A step of the whole need finishes the task from whatever count it has. For a finished task
    // advance does nothing, and the command still reports success.
    advance(g, conn, *me, n[0], needed(n[0]));
    return std::nullopt;
  }
  if (verb == "task-legacy" && n.size() == 3) {
    std::ostringstream text;
    text << "{state=" << n[1] << ", target=" << n[2] << "}";
    g.send(conn, kLegacyProgress, {{"taskId", Value(n[0])}, {"targetStatus", Value(text.str())}});
    return std::nullopt;
  }
  return "\"" + c + "\": tasks | task-give ID | task-finish ID | task-legacy ID STATE TARGET";
}

}  // namespace qm::devserver
