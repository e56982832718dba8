// The local test server's reward task boards, one per character: five rolled tasks with their
// colours and counts, the free refreshes (regained one per half hour) and the paid ones, the
// accepts left today and those bought, the one-key orange refresh and the instant finish. It
// answers the board request 10025 with the detail 10006 and five 10001, accepts (10010 ->
// 10020 and the task's 10026), give-ups (10012 -> 10022), refreshes (10002, 10004), purchases
// (10031 -> 10032), one-key orange (10033 -> 10034), instant finish (10029 -> 10030), and the
// claim of a finished reward task (10011 -> 10021), with the refusals the client lists. The
// accepted task counts what the character does of its kind (count()), as the other services
// report it, and completes at its target, or when the session says so (complete()): its
// progress 10026, then 10023.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct BoardTask {
  int taskId = 4001;
  std::int64_t memId = 0;
  int color = 1;
  int done = 0;
  int target = 1;
  int stat = 0;  // 0 receivable, 1 accepted, 10 finished, 40 claimed
  int randTgt = 0;
};

struct BoardSheet {
  std::array<BoardTask, 5> tasks{};
  bool rolled = false;
  int refreshLeft = 2;          // free refreshes
  int refreshLeftRMB = 20;      // paid refreshes
  int acceptsLeft = 20;         // today
  int bought = 0;               // accepts bought today
  std::int64_t nextFreeAt = 0;  // server time of the next free refresh regained
};

class RewardService {
 public:
  // Purses and VIP levels come from the character service, which sends the details after a
  // payment.
  explicit RewardService(CharacterService& chars);
  RewardService() = default;
  // Scripts the board's ids on the gateway. Claims (10011) and give-ups (10012) of tasks not on
  // the board go to the scripts those ids had before (the quests' service).
  void serve_on(Gateway& gateway);

  BoardSheet& sheet(int conn);
  // The accepted task of the connection's board reaches its target: its 10026, then 10023.
  // False when no task is accepted.
  bool complete(Gateway& gateway, int conn);
  // The task types of the board's table that the other services report.
  enum Deed : int {
    kClearDungeon = 2,
    kKill = 4,
    kStrengthen = 9,
    kWash = 10,
    kInlay = 11,
    kMakeGem = 13,
    kDivine = 34,
    kCollect = 36,
    kMallBuy = 50,
  };
  // The character did `times` of what tasks of a type ask (a divination, a strengthening, a
  // purchase ...; a kill of `monster`): the accepted task of that type (and of that monster,
  // for a task that names one) counts them, its progress 10026, and at its target it
  // completes. Nothing for another type, or with no task accepted.
  void count(Gateway& gateway, int conn, int taskType, std::int64_t times = 1,
             std::int64_t monster = 0);
  // Rolls every receivable slot anew; orange gives every one colour 5.
  void roll(int conn, bool orange = false);

  // A command of the main program's session: "reward-complete" (on the latest connection).
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // A claimed reward task counts towards the day's activity thing 10006.
  std::function<void(Gateway&, int conn, int thingId)> thing_done = [](Gateway&, int, int) {};
  // The first five tasks a new board rolls; empty: random.
  std::vector<BoardTask> first_roll;

 private:
  void send_board(Gateway& g, int conn);
  void send_detail_of(Gateway& g, int conn);
  void regain(BoardSheet& s, std::int64_t now);
  BoardTask* by_memId(BoardSheet& s, std::int64_t memId);
  BoardTask* accepted(BoardSheet& s);
  bool pay(Gateway& g, int conn, std::int64_t diamonds);

  Gateway::Script other_claim_, other_give_up_;
  std::map<std::int64_t, BoardSheet> sheets_;  // by character id
  std::int64_t nextMemId_ = 1000;
  std::mt19937 rng_{4001};
};

}  // namespace qm::devserver
