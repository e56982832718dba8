// The messages that come often, each through the whole receive path (its bytes read from an
// in-memory socket, picked, decoded, dispatched) into a logic standing in the game: the city
// with its main screen and task tracker, every feature open, the bag holding items and a
// branch task on the tracker. Reports heap allocations per message, which must be 0 once the
// records' texts have their capacity; the frame that follows each message is part of the
// measure, as the screens are drawn in it. Beside them, a battle's action, and the frame in
// which a battle's first messages arrive with the allocations of building its screen.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "bench/bench.h"
#include "bench/city.h"
#include "bench/memory_socket.h"
#include "headless/headless_host.h"
#include "hud/function_open.h"
#include "items/bag_protocol.h"
#include "model/char_data.h"
#include "quests/task_messages.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "wire/codec.h"

namespace qm {
namespace {

using bench::kCity;
using bench::kFd;
using bench::kGatherTask;
using bench::kMe;

using Bytes = std::vector<std::uint8_t>;

struct Rig {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  bench::MemorySocket socket;

  Rig() {
    socket.enter_game(hh, L, kFd, kMe);
    L.golbalCharData().lv = 40;

    std::string open;
    for (const auto& row : data_functionopen::func()) open += std::to_string(row.id) + "|";
    deliver(protMainUIOpen_S2C_Id, [&](Message& m) {
      m["result"].set_int(0);
      m["quickbarstr"].set_text(open);
    });
    deliver(protBagGetAllItemEx_S2C_Id, [](Message& m) {
      m["result"].set_int(0);
      m["itemStr"].set_text("30001|5|0;30002|3|1;38001|2|0;40100|4|0;40101|9|0");
    });
    scene(1, kMe, 100000, 15, 47);
    for (int i = 0; i < 10; ++i) scene(1, 900000 + i, 100000 + i % 6, 10 + i % 40, 42 + i % 9);
    task(kGatherTask, 0);
    for (int i = 0; i < 120; ++i) frame();
  }

  template <class Fill>
  Bytes encoded(int id, Fill&& fill) {
    Message& m = *L.net.QMProtGet(id);
    fill(m);
    std::uint8_t buf[2048];
    const int n = wire::encode(buf, sizeof buf, m);
    if (n <= 0) return {};
    return Bytes(buf, buf + n);
  }
  // Encodes straight into what the socket holds: the benchmark itself allocates nothing per
  // message once that has its capacity.
  template <class Fill>
  void feed_encoded(int id, Fill&& fill) {
    Message& m = *L.net.QMProtGet(id);
    fill(m);
    std::uint8_t buf[2048];
    const int n = wire::encode(buf, sizeof buf, m);
    if (n > 0) socket.append(buf, static_cast<std::size_t>(n));
  }
  template <class Fill>
  void deliver(int id, Fill&& fill) {
    feed(encoded(id, fill));
    frame();
  }
  void feed(const Bytes& b) { socket.append(b.data(), b.size()); }
  void frame() {
    hh.advance_ms(16);
    hh.frame();
  }
  // The rig stands as a session's city does: the tracker shows the task, the figures stand.
  void check(benchmark::State& state) {
    state.counters["tracker rows"] = static_cast<double>(hh.tasks.rows().size());
    state.counters["figures"] = static_cast<double>(hh.scene.figures().size());
    if (hh.tasks.rows().empty()) state.SkipWithError("the tracker stands with no row");
  }
  Bytes scene_bytes(int type, std::int64_t id, std::int64_t tmpl, int tx, int ty) {
    return encoded(Prot_SceneMSG_ID::S2C_UpdateScene,
                   [&](Message& m) { bench::rider_update(m, type, id, tmpl, tx, ty, 0); });
  }
  void scene(int type, std::int64_t id, std::int64_t tmpl, int tx, int ty) {
    feed(scene_bytes(type, id, tmpl, tx, ty));
    frame();
  }
  Bytes task_bytes(std::int64_t taskId, std::int64_t reached) {
    return encoded(quests::protUpdateTaskStatusId, [&](Message& m) {
      m["taskId"].set_int(taskId);
      m["memId"].set_int(-1);
      m["taskTgtCntCalc"].set_int(reached);
      m["taskStat"].set_int(1);
    });
  }
  void task(std::int64_t taskId, std::int64_t reached) {
    feed(task_bytes(taskId, reached));
    frame();
  }
};

// Messages of a cycle fed one a frame: allocations per message.
void cycle(benchmark::State& state, Rig& rig, const std::vector<Bytes>& msgs) {
  rig.check(state);
  std::size_t k = 0;
  for (int i = 0; i < 200; ++i) {  // every text and table takes its capacity
    rig.feed(msgs[k++ % msgs.size()]);
    rig.frame();
  }
  bench::measure(state, 1, [&](long long) {
    rig.feed(msgs[k++ % msgs.size()]);
    rig.frame();
  });
}

// The same city's frame with no message: what the frame itself allocates (the tracker's
// attention glow is made again each time it has played its rounds), to be taken from the
// figures above.
void BM_HotNoMessage(benchmark::State& state) {
  Rig rig;
  rig.check(state);
  for (int i = 0; i < 200; ++i) rig.frame();
  bench::measure(state, 1, [&](long long) { rig.frame(); });
}
BENCHMARK(BM_HotNoMessage)->Iterations(200000);

void BM_HotBagChange(benchmark::State& state) {
  Rig rig;
  const Bytes add =
      rig.encoded(protBagItemAdd_S2C_Id, [](Message& m) { m["addstr"].set_text("30001|1|0"); });
  const Bytes del =
      rig.encoded(protBagItemDel_S2C_Id, [](Message& m) { m["delstr"].set_text("30001|1|0"); });
  cycle(state, rig, {add, del});
}
BENCHMARK(BM_HotBagChange)->Iterations(200000);

void BM_HotTaskProgress(benchmark::State& state) {
  Rig rig;
  // The count only grows, as a gathering task's does; it stays within the accepted range for every
  // iteration the run makes.
  std::int64_t reached = 0;
  for (int i = 0; i < 200; ++i) rig.task(kGatherTask, ++reached);
  rig.check(state);
  bench::measure(state, 1, [&](long long) {
    const std::int64_t n = ++reached;
    rig.feed_encoded(quests::protUpdateTaskStatusId, [&](Message& m) {
      m["taskId"].set_int(kGatherTask);
      m["memId"].set_int(-1);
      m["taskTgtCntCalc"].set_int(n);
      m["taskStat"].set_int(1);
    });
    rig.frame();
  });
}
BENCHMARK(BM_HotTaskProgress)->Iterations(200000);

void BM_HotSceneMove(benchmark::State& state) {
  Rig rig;
  std::vector<Bytes> moves;
  for (int round = 0; round < 8; ++round) {
    for (int i = 0; i < 10; ++i) {
      moves.push_back(rig.scene_bytes(2, 900000 + i, 100000 + i % 6, 10 + i % 40 + (round % 2) * 2,
                                      42 + i % 9));
    }
  }
  cycle(state, rig, moves);
}
BENCHMARK(BM_HotSceneMove)->Iterations(200000);

// The battle's first messages as the server sends them together: the preload list, the four
// combatants, a buff, the skill list and the confirmation that builds the battle screen.
Bytes battle_start(Rig& rig) {
  Bytes out;
  auto put = [&](const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); };
  put(rig.encoded(108, [](Message& m) {
    m["skillList"].set_text("42001;42010");
    m["playerList"].set_text("100002;24000;24001");
    m["monsterCount"].set_int(1);
  }));
  struct One {
    std::int64_t id, image;
    const char* name;
    int actor, side, slot;
    bool leader;
  };
  const One ones[] = {{kMe, 100002, "剑仙", 1, 0, 5, true},
                      {24000, -1, "山贼", 2, 1, 4, false},
                      {24000, -1, "山贼", 2, 1, 5, false},
                      {24001, -1, "山贼头目", 2, 1, 6, false}};
  for (const One& o : ones) {
    put(rig.encoded(101, [&](Message& m) {
      m["id"].set_int(o.id);
      m["imageId"].set_int(o.image);
      m["name"].set_text(o.name);
      m["actorType"].set_int(o.actor);
      m["formationside"].set_int(o.side);
      m["formation"].set_int(o.slot);
      m["maxhp"].set_int(500);
      m["hp"].set_int(500);
      m["mp"].set_int(40);
      m["maxmp"].set_int(100);
      m["level"].set_int(12);
      m["monsternum"].set_int(1);
      m["protagonist"].set_int(o.leader ? 1 : 0);
    }));
  }
  put(rig.encoded(111, [](Message& m) {
    m["round"].set_int(1);
    m["addType"].set_int(1);
    m["buffId"].set_int(60000);
    m["buffCount"].set_int(1);
    m["buffDuration"].set_int(2);
    m["formationside_attacker"].set_int(0);
    m["formation_attacker"].set_int(5);
    m["formationside_defender"].set_int(0);
    m["formation_defender"].set_int(5);
  }));
  put(rig.encoded(104, [](Message& m) { m["skilllist"].set_text("42001,0,1,0;42010,0,2,20"); }));
  put(rig.encoded(107, [](Message& m) {
    m["charId"].set_int(kMe);
    m["waitTick"].set_int(15000);
    m["skillCount"].set_int(3);
    m["skillBarStatus"].set_text("1,1;2,1;3,0");
  }));
  return out;
}

// The frame in which the battle's first messages arrive, entered from the city each time; the
// counters give the allocations of that frame and of every frame until the battle screen
// stands, which must stay under their bound.
void BM_BattleFirstFrame(benchmark::State& state) {
  Rig rig;
  const Bytes start = battle_start(rig);
  Battle& b = rig.L.battle;
  long long first = 0, built = 0, battles = 0;
  bool stood = true;
  for (auto _ : state) {
    state.PauseTiming();
    b.QMEnterBattleNew(2, 3001, 22000);
    for (int i = 0; i < 4; ++i) rig.frame();  // the start request goes out
    rig.feed(start);
    rig.hh.advance_ms(16);
    const long long a0 = bench::heap_allocations();
    state.ResumeTiming();
    rig.hh.frame();
    state.PauseTiming();
    const long long a1 = bench::heap_allocations();
    for (int i = 0; i < 60 && !b.st.globalBattleSceneFinishCreatedShow; ++i) rig.frame();
    stood = stood && b.st.globalBattleSceneFinishCreatedShow;
    first += a1 - a0;
    built += bench::heap_allocations() - a0;
    ++battles;
    b.OnBattleExit();
    for (int i = 0; i < 20; ++i) rig.frame();
    state.ResumeTiming();
  }
  if (!stood) state.SkipWithError("the battle screen did not stand");
  const double per_first = static_cast<double>(first) / static_cast<double>(battles);
  const double per_built = static_cast<double>(built) / static_cast<double>(battles);
  state.counters["allocs first frame"] = per_first;
  state.counters["allocs to the screen"] = per_built;
  // The bound of building a battle screen: a new figure, control or text is a node of the
  // screen, so the count grows with what is shown, not with the messages.
  constexpr double kBound = 1500;
  if (per_built > kBound)
    state.SkipWithError("building the battle screen allocates beyond its bound");
}
BENCHMARK(BM_BattleFirstFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

// One action of a round in a battle that stands: the 103 message through the receive path.
void BM_HotBattleAction(benchmark::State& state) {
  Rig rig;
  const Bytes start = battle_start(rig);
  Battle& b = rig.L.battle;
  b.QMEnterBattleNew(2, 3001, 22000);
  for (int i = 0; i < 4; ++i) rig.frame();
  rig.feed(start);
  for (int i = 0; i < 60 && !b.st.globalBattleSceneFinishCreatedShow; ++i) rig.frame();
  if (!b.st.globalBattleSceneFinishCreatedShow) state.SkipWithError("the battle did not stand");
  const Bytes action = rig.encoded(103, [](Message& m) {
    m["round"].set_int(1);
    m["formationside_attacker"].set_int(0);
    m["formation_attacker"].set_int(5);
    m["formationside_defender"].set_int(1);
    m["formation_defender"].set_int(4);
    m["damage"].set_int(0);
    m["crit"].set_int(0);
    m["parry"].set_int(0);
    m["formation_defender_dead"].set_int(1);
    m["actionId"].set_int(1);
    m["result"].set_int(0);
    m["skillId"].set_int(42001);
    m["actionType"].set_int(1);
  });
  // The message alone, its round's playing apart: the queues are emptied between messages.
  auto clear_queues = [&b] {
    for (int q = 0; q < dq_count; ++q) b.queue(static_cast<BatQueue>(q)).reset();
  };
  HostAddr buf = rig.hh.host.CQMMemAlloc(static_cast<int>(action.size()));
  std::memcpy(buf, action.data(), action.size());
  const int n = static_cast<int>(action.size());
  rig.L.net.MsgNetOnRecv(buf, n);
  std::size_t queued = 0;
  for (int q = 0; q < dq_count; ++q) queued += b.queue(static_cast<BatQueue>(q)).size_count();
  state.counters["steps queued"] = static_cast<double>(queued);
  if (queued == 0) state.SkipWithError("the action queued no step");
  for (int i = 0; i < 200; ++i) {
    clear_queues();
    rig.L.net.MsgNetOnRecv(buf, n);
  }
  bench::measure(state, 1, [&](long long) {
    rig.L.net.MsgNetOnRecv(buf, n);
    clear_queues();
  });
  rig.hh.host.CQMMemFree(buf);
}
BENCHMARK(BM_HotBattleAction);

}  // namespace
}  // namespace qm
