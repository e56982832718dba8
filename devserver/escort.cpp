/*
 * Answers the escort requests on the local test server and pays out the runs. serve_on sets up the
 * road runners and registers one handler for each request. A handler looks up the escort sheet and
 * the character sheet of the connection, tests the refusals in a fixed order, changes the sheets
 * only when none applies, and then replies. Runs have no timer: the stored arrival time is
 * compared with the gateway clock after a handler has replied. The road and the incense value
 * belong to the service and are shared by all characters, while run state and counters are kept
 * per character.
 */
#include "devserver/escort.h"

#include <string>

#include "activities/escort_messages.h"

namespace qm::devserver {

namespace {
constexpr std::int64_t kRunSeconds = 1800;  // a grade-1 run; each grade adds a fifth
constexpr std::int64_t kRefreshCost = 10;   // diamonds after the free refreshes
constexpr int kFreeRefreshes = 2;
constexpr std::int64_t kCallCost = 50;
constexpr std::int64_t kFinishCost = 20;
// Counted per road runner, not per robber. The runner that starts with three robberies is
// therefore refused from the beginning.
constexpr int kRobLimit = 3;
// Both tables are indexed by the incense kind, 1 to 3. Slot 0 only pads them, as kind 0 is refused
// before the lookup. Kinds 1 and 2 cost gold and kind 3 costs diamonds.
constexpr std::int64_t kIncenseStones[] = {0, 1000, 5000, 0};
constexpr std::int64_t kIncenseDiamonds[] = {0, 0, 0, 20};

// Grade 1 takes 1800 seconds, grade 3 takes 1800 + 1800 * 2 / 5 = 2520 and grade 5 takes 3240. The
// multiplication comes before the division, so no fraction of a grade is lost.
std::int64_t run_seconds(int grade) {
  return kRunSeconds + kRunSeconds * (grade - 1) / 5;
}
}  // namespace

// Both hooks hold a reference to chars, which must outlive this service. The default constructor
// leaves stubs in place instead, and a test can put its own hooks there.
EscortService::EscortService(CharacterService& chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// A connection without a character gives id 0, so such connections all ask for the same sheet.
std::int64_t EscortService::char_id(int conn) {
  CharacterSheet* c = me(conn);
  return c ? c->charId : 0;
}

EscortSheet& EscortService::sheet(int conn) {
  return sheets_.of(char_id(conn), start);
}

// The runners on the road: the others', then the own run.
std::string EscortService::char_list(Gateway& g, int conn) {
  std::string out;
  // The clock is read once, so that all the arrivals in one list are reckoned from the same
  // moment.
  const std::int64_t now = g.clock();
  for (const auto& [id, r] : road) {
    if (!out.empty()) out += "|";
    // The others' runners go round: each starts again when it arrives.
    const std::int64_t into = (now - roadStart) % r.needTime;
    // The arrival is the end of the current lap. With a start at 1000, a lap of 1800 and now at
    // 3300, the runner is 500 seconds into its lap and arrives at 4600, which is two laps after
    // the start.
    out += std::to_string(id) + ";" + std::to_string(r.emissary) + ";" +
           std::to_string(now - into + r.needTime) + ";" + std::to_string(r.needTime);
  }
  // The own run has the same four fields but a fixed arrival, since it is run once and does not go
  // round. It is listed only while state is 1.
  EscortSheet& s = sheet(conn);
  if (s.state == 1) {
    if (!out.empty()) out += "|";
    out += std::to_string(char_id(conn)) + ";" + std::to_string(s.emissary) + ";" +
           std::to_string(s.endTime) + ";" + std::to_string(s.needTime);
  }
  return out.empty() ? "empty" : out;
}

void EscortService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  // A road filled before this call is kept. Each needTime must be above zero, because the lap is
  // computed modulo it. These laps are set by hand and do not follow run_seconds: grade 3 takes
  // 2400 seconds here.
  if (road.empty()) {
    road[900001] = {900001, "游方道人", 32, 3, 2400, 0};
    road[900002] = {900002, "青衣剑客", 28, 1, 1800, 1};
    road[900003] = {900003, "紫霞仙子", 35, 5, 3000, 3};
  }
  // The common starting point of all the laps, for the list and for the click on a runner alike.
  roadStart = gateway.clock();
  // An arrival the game server would push the moment it happens: here it is found on the next
  // request of the character.
  auto arrived = [this](Gateway& g, int conn) {
    EscortSheet& s = sheet(conn);
    // A run whose endTime equals the clock has arrived.
    if (s.state != 1 || s.endTime > g.clock()) return;
    // The state is cleared before the payment, so the next request finds no run and cannot pay it
    // again.
    s.state = 0;
    if (CharacterSheet* c = me(conn)) {
      // The reward grows with the grade: a grade-3 run brings 6000 gold and 300 soul.
      c->gold += 2000 * s.emissary;
      c->soul += 100 * s.emissary;
      send_detail(g, conn);
    }
    g.send(conn, protEscortMineComplete_S2C_Id, {{"result", 0}});
  };
  // Runs the handler first and the arrival check second, so the client gets the answer to its
  // request before the arrival message. A request that comes just after the arrival can thus still
  // be answered with state 1. The stored handlers hold this service's pointer, so the service must
  // stay alive as long as the gateway may call them.
  auto on = [&gateway, arrived](int id, std::function<void(Gateway&, const Received&)> fn) {
    gateway.on(id, [fn, arrived](Gateway& g, const Received& in) {
      fn(g, in);
      arrived(g, in.conn);
    });
  };
  on(protEscortLoadEscortFace_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    g.send(in.conn, protEscortLoadEscortFace_S2C_Id,
           {{"interceptTodayRemainCount", s.robsLeft},
            {"escortTodayRemainCount", s.runsLeft},
            {"helpFriendTodayCount", s.helpsLeft},
            {"charList", char_list(g, in.conn)},
            {"state", s.state},
            {"endTime", s.endTime},
            {"needTime", s.needTime},
            {"emissary", s.emissary},
            {"isAdditionalToday", s.incense},
            {"result", 0}});
  });
  on(protEscortClickEmissary_C2S_Id, [this](Gateway& g, const Received& in) {
    const std::int64_t id = in.i("clickedCharId");
    auto it = road.find(id);
    // An id that is not on the road can only be the character's own run. A foreign id, an own run
    // that is not under way and a missing character all get -1.
    if (it == road.end()) {
      EscortSheet& s = sheet(in.conn);
      CharacterSheet* c = me(in.conn);
      if (id != char_id(in.conn) || s.state != 1 || !c) {
        g.send(in.conn, protEscortClickEmissary_S2C_Id, {{"result", -1}});
        return;
      }
      g.send(in.conn, protEscortClickEmissary_S2C_Id,
             {{"charName", c->name},
              {"charLevel", c->level},
              {"beInterceptedCount", 0},
              {"endTime", s.endTime},
              {"helpFriendCharId", -1},
              {"helpFriendCharName", "empty"},
              {"beinterceptedGain", "empty"},
              {"isBeIntercepting", 0},
              {"result", 0}});
      return;
    }
    const EscortRoadRunner& r = it->second;
    const std::int64_t now = g.clock();
    // The arrival uses the same lap arithmetic as char_list, so that the list and the details
    // agree. The gain text scales with the grade: grade 3 gives "900|45".
    g.send(in.conn, protEscortClickEmissary_S2C_Id,
           {{"charName", r.name},
            {"charLevel", r.level},
            {"beInterceptedCount", r.robbed},
            {"endTime", now - (now - roadStart) % r.needTime + r.needTime},
            {"helpFriendCharId", -1},
            {"helpFriendCharName", "empty"},
            {"beinterceptedGain",
             std::to_string(300 * r.emissary) + "|" + std::to_string(15 * r.emissary)},
            {"isBeIntercepting", 0},
            {"result", 0}});
  });
  on(protEscortLoadLearnManFace_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    // flushDiamond is the price of the next refresh: 0 while fewer than two have been made, then
    // 10.
    g.send(in.conn, protEscortLoadLearnManFace_S2C_Id,
           {{"recentInviteFriends", "900001;游方道人;2"},
            {"emissary", s.emissary},
            {"flushDiamond", s.refreshes < kFreeRefreshes ? 0 : kRefreshCost},
            {"flushTodayCount", s.refreshes},
            {"result", 0}});
  });
  // A fixed list. Both ids in it are also on the default road, so the start request accepts either
  // of them as a guard.
  on(protEscortClickMoreFriend_C2S_Id, [](Gateway& g, const Received& in) {
    g.send(in.conn, protEscortClickMoreFriend_S2C_Id,
           {{"friends", "900001;游方道人;32;1;2;12000;0|900003;紫霞仙子;35;2;2;15000;0"},
            {"result", 0}});
  });
  on(protEscortClickStartEscort_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    const std::int64_t guard = in.i("inviteFriendCharId");
    std::int64_t r = 0;
    // The first refusal that applies wins: a run already under way, then no runs left, then a
    // guard who is not on the road. A guard id of -1 means that nobody was invited and skips the
    // last test.
    if (s.state == 1) {
      r = -4;
    } else if (s.runsLeft <= 0) {
      r = -5;
    } else if (guard != -1 && !road.count(guard)) {
      r = -3;
    }
    if (r != 0) {
      g.send(in.conn, protEscortClickStartEscort_S2C_Id, {{"result", r}});
      return;
    }
    // The run is used up at the start, not on arrival. The arrival is stored as an absolute time,
    // so it needs no updating while the run lasts.
    --s.runsLeft;
    s.state = 1;
    s.needTime = run_seconds(s.emissary);
    s.endTime = g.clock() + s.needTime;
    g.send(in.conn, protEscortClickStartEscort_S2C_Id,
           {{"state", 1},
            {"endTime", s.endTime},
            {"emissary", s.emissary},
            {"needTime", s.needTime},
            {"result", 0}});
  });
  on(protEscortClickImmediateComplete_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    CharacterSheet* c = me(in.conn);
    if (s.state != 1) {
      g.send(in.conn, protEscortClickImmediateComplete_S2C_Id, {{"result", -3}});
      return;
    }
    // A missing character shares the refusal for too few diamonds, which also keeps the lines
    // below from using a null pointer.
    if (!c || c->diamond < kFinishCost) {
      g.send(in.conn, protEscortClickImmediateComplete_S2C_Id, {{"result", -2}});
      return;
    }
    c->diamond -= kFinishCost;
    c->gold += 2000 * s.emissary;
    // The arrival check runs right after this handler. With the state cleared it finds no run and
    // pays nothing on top.
    s.state = 0;
    send_detail(g, in.conn);
    g.send(in.conn, protEscortClickImmediateComplete_S2C_Id,
           {{"state", 0}, {"endTime", s.endTime}, {"emissary", s.emissary}, {"result", 0}});
  });
  on(protEscortClickIntercept_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    const std::int64_t id = in.i("beInterceptCharId");
    auto it = road.find(id);
    std::int64_t r = 0;
    // The own id is tested before the road lookup. It is not on the road, so it would otherwise be
    // answered with -3 instead of -1.
    if (id == char_id(in.conn)) {
      r = -1;
    } else if (it == road.end()) {
      r = -3;
    } else if (it->second.robbed >= kRobLimit) {
      r = -4;
    } else if (s.robsLeft <= 0) {
      r = -5;
    }
    if (r != 0) {
      g.send(in.conn, protEscortClickIntercept_S2C_Id, {{"result", r}});
      return;
    }
    // Both sides are counted: the robber loses one of the day's robberies, and the runner comes
    // closer to the limit for every character, as the road is shared.
    --s.robsLeft;
    ++it->second.robbed;
    g.send(in.conn, protEscortClickIntercept_S2C_Id, {{"battleCharId", id}, {"result", 0}});
  });
  on(protEscortLoadCliffordFace_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    g.send(in.conn, protEscortLoadCliffordFace_S2C_Id,
           {{"isAdditionalToday", s.incense},
            {"isBuddha", 0},
            {"endTimeBuddha", -1},
            {"incenseValue", incenseValue},
            {"result", 0}});
  });
  on(protEscortClickIncense_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    CharacterSheet* c = me(in.conn);
    const std::int64_t kind = in.i("incenseId");
    std::int64_t r = 0;
    // The range test must come first, because kind is used as an index into the price tables
    // below. The gold test also catches a missing character, so the diamond test after it can use
    // c.
    if (kind < 1 || kind > 3) {
      r = -5;
    } else if (s.incense != 0) {
      r = -4;
    } else if (!c || c->gold < kIncenseStones[kind]) {
      r = -2;
    } else if (c->diamond < kIncenseDiamonds[kind]) {
      r = -3;
    }
    if (r != 0) {
      g.send(in.conn, protEscortClickIncense_S2C_Id, {{"result", r}});
      return;
    }
    // Both prices can be taken without looking at the kind, since the one that does not apply is
    // 0.
    c->gold -= kIncenseStones[kind];
    c->diamond -= kIncenseDiamonds[kind];
    s.incense = static_cast<int>(kind);
    // The shared value rises by five per kind: incense of kind 3 takes it from 40 to 55.
    incenseValue += static_cast<int>(kind) * 5;
    send_detail(g, in.conn);
    g.send(in.conn, protEscortClickIncense_S2C_Id, {{"result", 0}});
    g.send(in.conn, protEscortHaveCharIncense_S2C_Id,
           {{"incenseCharId", c->charId},
            {"incenseCharName", c->name},
            {"incenseType", kind},
            {"incenseValue", incenseValue},
            {"isBuddha", 0},
            {"endTimeBuddha", -1},
            {"result", 0}});
  });
  on(protEscortExitCliffordFace_C2S_Id, [](Gateway& g, const Received& in) {
    g.send(in.conn, protEscortExitCliffordFace_S2C_Id, {{"result", 0}});
  });
  on(protEscortExitEscort_C2S_Id, [](Gateway& g, const Received& in) {
    g.send(in.conn, protEscortExitEscort_S2C_Id, {{"result", 0}});
  });
  on(protEscortRefresh_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    CharacterSheet* c = me(in.conn);
    // The price is fixed before the counter moves. The second refresh is still free, but its reply
    // already names 10 diamonds, the price of the third.
    const std::int64_t cost = s.refreshes < kFreeRefreshes ? 0 : kRefreshCost;
    if (s.runsLeft <= 0) {
      g.send(in.conn, protEscortRefresh_S2C_Id, {{"result", -5}});
      return;
    }
    if (!c || c->diamond < cost) {
      g.send(in.conn, protEscortRefresh_S2C_Id, {{"result", -1}});
      return;
    }
    c->diamond -= cost;
    if (cost > 0) send_detail(g, in.conn);
    ++s.refreshes;
    // Grades go round in order: 3 becomes 4, and 5 becomes 1 again.
    s.emissary = s.emissary % 5 + 1;
    g.send(in.conn, protEscortRefresh_S2C_Id,
           {{"emissary", s.emissary},
            {"flushDiamond", s.refreshes < kFreeRefreshes ? 0 : kRefreshCost},
            {"flushTodayCount", s.refreshes},
            {"result", 0}});
  });
  on(protEscortCallGhost_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    CharacterSheet* c = me(in.conn);
    std::int64_t r = 0;
    // The refusals run from no runs left, through a vip level below 4, to too few diamonds. A
    // missing character falls under the vip refusal, so c is valid in the diamond test.
    if (s.runsLeft <= 0) {
      r = -5;
    } else if (!c || c->vip < 4) {
      r = -3;
    } else if (c->diamond < kCallCost) {
      r = -2;
    }
    if (r != 0) {
      g.send(in.conn, protEscortCallGhost_S2C_Id, {{"result", r}});
      return;
    }
    c->diamond -= kCallCost;
    // Goes straight to the top grade, without touching the refresh counter or its price.
    s.emissary = 5;
    send_detail(g, in.conn);
    g.send(in.conn, protEscortCallGhost_S2C_Id, {{"emissary", 5}, {"result", 0}});
  });
  // The login query answers before any arrival is pushed.
  gateway.on(protEscortLoginGetState_C2S_Id, [this](Gateway& g, const Received& in) {
    EscortSheet& s = sheet(in.conn);
    if (s.state == 1 && s.endTime <= g.clock()) s.state = 0;
    g.send(in.conn, protEscortLoginGetState_S2C_Id,
           {{"state", s.state}, {"endTime", s.endTime}, {"result", 0}});
  });
}

}  // namespace qm::devserver
