// The local test server's part of the quests: it keeps each character's tasks as data, lists
// them with 10026, counts NPC talks (1019) and won battles against the running kill tasks'
// monsters, sends 10026 and 10024 as they reach their targets, answers the claim 10011 with
// 10021 and the give-up 10012 with 10022, and then gives the next task of the main chain. On a
// session's command it sends the current tasks, gives a task, or sends a legacy progress push.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/gateway.h"

namespace qm::devserver {

class QuestService {
 public:
  struct Task {
    std::int64_t memId = -1;
    std::int64_t count = 0;
    std::int64_t stat = 1;  // 1 running, 10 finished and not claimed
  };
  // The character playing on a connection; none before its hand-over.
  using WhoIs = std::function<std::optional<std::int64_t>(int conn)>;

  void serve_on(Gateway& gateway, WhoIs who);

  // A won battle on that connection counts for the character's running kill tasks whose
  // target is among the monsters beaten (their template ids).
  void battle_won(Gateway& gateway, int conn, const std::vector<std::int64_t>& beaten);

  // "tasks" (sends the character's tasks, giving the first main task to a new character),
  // "task-give ID", "task-finish ID", "task-legacy ID STATE TARGET"; on the latest
  // connection. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // Each character's tasks, by character id and task id.
  std::map<std::int64_t, std::map<std::int64_t, Task>> tasks;
  // Tasks claimed, by character.
  std::map<std::int64_t, std::vector<std::int64_t>> claimed;

 private:
  void send_status(Gateway& g, int conn, std::int64_t taskId, const Task& t);
  void give(Gateway& g, int conn, std::int64_t who, std::int64_t taskId);
  void advance(Gateway& g, int conn, std::int64_t who, std::int64_t taskId, std::int64_t by);
  WhoIs who_;
};

}  // namespace qm::devserver
