// The local test server's part of the quests: it keeps each character's tasks as data, lists
// them with 10026 (a new character gets the first main task as it enters the game), counts NPC
// talks (1019) and won battles against the running kill tasks' monsters, sends 10026 and 10024 as
// they reach their targets, answers the claim 10011 with 10021 and the give-up 10012 with 10022,
// and then gives the next task of the main chain. It tells what each running task needs of a
// scene (the monsters it counts, the NPC it is talked at), so that the scene keeps them standing.
// On a session's command it sends the current tasks, gives a task, or sends a legacy progress
// push.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "quests/task_data.h"

namespace qm::devserver {

struct QuestTask {
  std::int64_t memId = -1;
  std::int64_t count = 0;
  std::int64_t stat = 1;  // 1 running, 10 finished and not claimed
};
// A character's tasks by task id, the tasks it claimed, and the tasks of the chain that wait
// for the level their row asks.
struct QuestSheet {
  std::map<std::int64_t, QuestTask> tasks;
  std::vector<std::int64_t> claimed;
  std::vector<std::int64_t> waiting;
};
inline void describe(RecordIo& io, QuestTask& t) {
  io("memId", t.memId)("count", t.count)("stat", t.stat);
}
inline void describe(RecordIo& io, QuestSheet& s) {
  io("tasks", s.tasks)("claimed", s.claimed)("waiting", s.waiting);
}

// What a running task needs of the scenes: the monsters whose beating counts for it (a kill
// task's target, a collect task's monster) or the NPC it is talked at.
struct TaskNeed {
  std::int64_t taskId = 0;
  bool main = false;
  std::vector<std::int64_t> monsters;
  std::optional<std::int64_t> npc;
};
// The monsters a task's battles count against: the target of a kill task; for a collect task
// the first monster its target text names, whose beating drops what it collects.
std::vector<std::int64_t> counted_monsters(const quests::TaskRow& row);

class QuestService {
 public:
  using Task = QuestTask;
  // The character playing on a connection; none before its hand-over.
  using WhoIs = std::function<std::optional<std::int64_t>(int conn)>;

  void serve_on(Gateway& gateway, WhoIs who);

  // The game entered on that connection: a new character gets the first main task, one that
  // played before gets its tasks sent as they stand, with those of the chain its level has
  // reached meanwhile.
  void entered(Gateway& gateway, int conn);
  // The connection's character rose to that level: the tasks of the chain that waited for it
  // are given.
  void level_reached(Gateway& gateway, int conn, int level);
  // The level of the connection's character; without one every task's level counts as reached.
  std::function<int(int conn)> level_of;

  // A won battle on that connection counts for the character's running kill tasks whose
  // target is among the monsters beaten (their template ids).
  void battle_won(Gateway& gateway, int conn, const std::vector<std::int64_t>& beaten);

  // "tasks" (sends the character's tasks, giving the first main task to a new character),
  // "task-give ID", "task-finish ID", "task-legacy ID STATE TARGET"; on the latest
  // connection. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // What the connection's running tasks need, the main task's first.
  std::vector<TaskNeed> needs(int conn);
  // Told after a task was given (its 10026 sent) and after a claim was answered and the
  // chain's next tasks given.
  std::function<void(Gateway&, int conn)> given = [](Gateway&, int) {};
  std::function<void(Gateway&, int conn, std::int64_t taskId)> claimed = [](Gateway&, int,
                                                                            std::int64_t) {};

  // A claimed task's reward (its row's money and experience) goes to the character: the
  // main program hands it to the character service, which sends the detail.
  std::function<void(Gateway&, int conn, std::int64_t gold, std::int64_t exp)> reward;
  // A character's tasks, by task id, and the tasks it claimed: kept in the gateway's store.
  std::map<std::int64_t, Task>& tasks_of(std::int64_t charId);
  std::vector<std::int64_t>& claimed_of(std::int64_t charId);

 private:
  void send_status(Gateway& g, int conn, std::int64_t taskId, const Task& t);
  void give(Gateway& g, int conn, std::int64_t who, std::int64_t taskId);
  // The chain's next task: given now, or kept waiting for the level its row asks.
  void give_next(Gateway& g, int conn, std::int64_t who, std::int64_t taskId);
  void give_waiting(Gateway& g, int conn, std::int64_t who, int level);
  void advance(Gateway& g, int conn, std::int64_t who, std::int64_t taskId, std::int64_t by);
  WhoIs who_;
  PerCharacter<QuestSheet> sheets_{"quests"};
};

}  // namespace qm::devserver
