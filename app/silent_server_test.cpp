// A server gone silent at a point of each subsystem, played by the program with the host's
// heartbeat running: the reconnect box opens 16 s (of the device clock) after the oldest
// request left unanswered, whatever is sent meanwhile (the heartbeat above all).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/local_server.h"
#include "devserver/gateway.h"
#include "headless/headless_host.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// Whether a step's place ("../app/x.steps:12") is the mark ("x.steps:12").
bool at(const std::string& where, const std::string& mark) {
  return where.size() >= mark.size() &&
         where.compare(where.size() - mark.size(), mark.size(), mark) == 0;
}

// Calls seen when the host opens its first reconnect box.
void on_first_box(headless::HeadlessHost& hh, std::function<void()> seen) {
  auto open = hh.host.CQMCreateReconnectBox.fn();
  hh.host.CQMCreateReconnectBox = [open, seen = std::move(seen), done = false]() mutable {
    if (!done) {
      done = true;
      seen();
    }
    return open();
  };
}

// The road and one steps file played fast on the host's clock, in a folder of its own, with
// room in a step for the reconnect box's wait.
struct SilentRun {
  fs::path dir;
  ClientOptions o;
  SilentRun(const std::string& tag, const std::string& file)
      : dir(fs::temp_directory_path() / (tag + std::to_string(::getpid()))) {
    const fs::path app = test::source_file(__FILE__).parent_path();
    fs::remove_all(dir);
    o.scripts = {(app / "road.steps").string(), (app / file).string()};
    o.data_dir = (dir / "data").string();
    o.png_dir = (dir / "png").string();
    o.frame_ms = 2;
    o.step_limit_ms = 40000;  // the step after the silence waits for the box
  }
  SilentRun(const SilentRun&) = delete;
  SilentRun& operator=(const SilentRun&) = delete;
  ~SilentRun() { fs::remove_all(dir); }
  Logic* logic = nullptr;  // the logic of the last step
  // Calls `step` after each step, and `box` when the host opens its first reconnect box.
  void watch(std::function<void(const std::string&, Logic&, headless::HeadlessHost&)> step,
             std::function<void(headless::HeadlessHost&)> box) {
    o.after_step = [this, step = std::move(step), box = std::move(box), wrapped = false](
                       const std::string& where, Logic& L, headless::HeadlessHost& hh) mutable {
      logic = &L;
      if (!wrapped) {
        wrapped = true;
        on_first_box(hh, [box, host = &hh] { box(*host); });
      }
      step(where, L, hh);
    };
  }
  // Plays the steps; what the program wrote on standard error.
  std::string play() {
    std::istringstream in;
    std::ostringstream out, err;
    run_client(o, in, out, err);
    return err.str();
  }
};

TEST(SilentServer, TheReconnectBoxOpensInTimeWhereverTheServerFallsSilent) {
  struct Case {
    const char* where;
    const char* file;
    int after_line;  // the server falls silent after this step; the next one sends a request
  };
  const Case cases[] = {
      {"in a battle, before the skill is chosen", "battle.steps", 32},
      {"entering a dungeon", "dungeons.steps", 24},
      {"starting a tower climb", "tower.steps", 35},
      {"asking for the friend list", "social.steps", 14},
      {"raising a city building", "city.steps", 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SilentRun run("qm-silent-", c.file);
    LocalServer* server = nullptr;
    std::optional<std::int64_t> silent_at, box_at, waited_from;
    run.o.on_local_server = [&](LocalServer& s) { server = &s; };
    const std::string mark = std::string(c.file) + ":" + std::to_string(c.after_line);
    run.watch(
        [&](const std::string& where, Logic&, headless::HeadlessHost& hh) {
          if (!silent_at && at(where, mark)) {
            server->dev.gateway.silent = true;
            silent_at = hh.device_seconds;
          }
        },
        [&](headless::HeadlessHost& hh) {
          box_at = hh.device_seconds;
          waited_from = run.logic->net.watchdog().send_time;
        });
    const std::string err = run.play();
    ASSERT_TRUE(silent_at) << "the steps never reached " << mark << "\n" << err;
    ASSERT_TRUE(box_at) << "no reconnect box\n" << err;
    ASSERT_TRUE(waited_from);
    EXPECT_GE(*waited_from, *silent_at) << "the wait runs from a request the silence left";
    EXPECT_EQ(*box_at - *waited_from, 16) << "the box at the first poll 16 s after the request";
    // Bytes that were on their way when the server fell silent answer the first request (any
    // bytes after a request do); the heartbeat, 15 s at most later, then waits unanswered.
    EXPECT_LE(*box_at - *silent_at, 15 + 16 + 1);
  }
}

// A monster touched while the server is silent: the scene is gone for the battle to come, and
// when the battle never comes (the server answers again, but not that request) the reconnect
// box opens 16 s after it was asked for, though the heartbeat's replies still come.
TEST(SilentServer, AMonsterTouchedWhileTheServerIsSilentEndsInTheReconnectBox) {
  SilentRun run("qm-silent-monster-", "dungeons.steps");
  LocalServer* server = nullptr;
  std::optional<std::int64_t> silent_at, heard_at, box_at, asked_at;
  int starts = -1;
  run.o.on_local_server = [&](LocalServer& s) { server = &s; };
  run.watch(
      [&](const std::string& where, Logic&, headless::HeadlessHost& hh) {
        if (at(where, "dungeons.steps:28")) {  // before the first monster's touch
          server->dev.gateway.silent = true;
          silent_at = hh.device_seconds;
          starts = server->dev.gateway.count(101);
        }
        if (at(where, "dungeons.steps:30") && silent_at && !heard_at) {  // 6 s later
          EXPECT_EQ(server->dev.gateway.count(101), starts + 1) << "the battle was asked for";
          server->dev.gateway.silent = false;
          heard_at = hh.device_seconds;
        }
      },
      [&](headless::HeadlessHost& hh) {
        box_at = hh.device_seconds;
        asked_at = run.logic->net.watchdog().awaited_since;
      });
  const std::string err = run.play();
  ASSERT_TRUE(heard_at) << err;
  ASSERT_TRUE(box_at) << "no reconnect box\n" << err;
  ASSERT_TRUE(asked_at) << "the box opened for another reason";
  EXPECT_EQ(*box_at - *asked_at, 16);
  EXPECT_GT(*box_at, *heard_at);
}

// A request after which the screen waits for its answer (the scene to change, a dungeon or a
// floor to open) while the server answers the heartbeat but not that request: the reconnect
// box opens 16 s after it was sent. Answered late instead, within that time, the screen ends
// in the answer's state and no box opens. An answer whose scene never follows opens the box
// 16 s after the answer. A case a test of its own: each plays the road and its steps twice.
struct AwaitedCase {
  const char* name;
  const char* file;
  int after_line;           // the next step sends the request
  std::vector<int> ids;     // the request (the first of these the client sends)
  int reached_line;         // answered late, the steps go on past this one
  bool scene_lost = false;  // the request is answered, but the scene's update is lost
};

const AwaitedCase kAwaited[] = {
    {"EnteringADungeon", "dungeons.steps", 24, {1500}, 27},
    {"LeavingADungeon", "dungeons.steps", 68, {1502}, 70},
    {"StartingATowerClimb", "tower.steps", 35, {1400}, 38},
    {"ClimbingToTheNextFloor", "tower.steps", 47, {1400}, 50},
    {"LeavingTheTowerAfterADeath", "tower.steps", 76, {1412}, 78},
    {"EnteringTheAncientDemonsScene", "bosses.steps", 29, {3900}, 31},
    {"LeavingTheBossesSceneForTheCity", "bosses.steps", 57, {3802, 3902, 3002}, 59},
    {"EnteringTheGarden", "garden.steps", 19, {5800}, 21},
    {"EnteringADungeonWhoseSceneIsLost", "dungeons.steps", 24, {1500}, 0, true},
    {"ClimbingToAFloorWhoseSceneIsLost", "tower.steps", 47, {1400}, 0, true},
};

struct SilentServerAwaited : ::testing::TestWithParam<AwaitedCase> {};

TEST_P(SilentServerAwaited, ARequestTheScreenWaitsForEndsInItsReplyOrTheReconnectBox) {
  const AwaitedCase& c = GetParam();
  for (bool late : {false, true}) {
    if (late && c.scene_lost) continue;
    SCOPED_TRACE(late ? "answered late" : "never answered");
    SilentRun run("qm-awaited-", c.file);
    LocalServer* server = nullptr;
    std::optional<devserver::Received> held;
    std::optional<std::int64_t> held_at, box_at, asked_at;
    std::map<int, devserver::Gateway::Script> scripts;
    int beats = 0, beats_at_box = 0;
    bool clocked = false, answered = false, reached = false, scene_lost = false;
    run.o.on_local_server = [&](LocalServer& s) { server = &s; };
    const std::string mark = std::string(c.file) + ":" + std::to_string(c.after_line);
    const std::string goal = std::string(c.file) + ":" + std::to_string(c.reached_line);
    const auto box = [&](headless::HeadlessHost& hh) {
      box_at = hh.device_seconds;
      asked_at = run.logic->net.watchdog().awaited_since;
      beats_at_box = server->dev.gateway.count(3400);
    };
    run.watch(
        [&](const std::string& where, Logic&, headless::HeadlessHost& hh) {
          if (at(where, goal)) reached = true;
          if (!clocked) {
            clocked = true;
            // The late answer goes out 8 s (of the device clock) after the request came.
            auto now = hh.host.CQMUtilGetDeviceTime.fn();
            hh.host.CQMUtilGetDeviceTime = [&, now] {
              std::int64_t t = now();
              if (late && held && !answered && t >= *held_at + 8) {
                answered = true;
                if (auto& script = scripts.at(held->id)) script(server->dev.gateway, *held);
              }
              return t;
            };
          }
          if (!scripts.empty() || !at(where, mark)) return;
          devserver::Gateway& g = server->dev.gateway;
          beats = g.count(3400);
          g.tamper = [&](int id, std::vector<std::uint8_t>& bytes) {
            if (scene_lost && id == 3009) bytes.clear();
          };
          for (int id : c.ids) scripts[id] = g.script(id);
          for (int id : c.ids) {
            g.on(id, [&, host = &hh](devserver::Gateway& gw, const devserver::Received& in) {
              held = in;
              held_at = host->device_seconds;
              for (auto& [i, script] : scripts) gw.on(i, script);  // later ones are answered
              if (!c.scene_lost) return;
              scene_lost = true;
              if (auto& script = scripts.at(in.id)) script(gw, in);
            });
          }
        },
        box);
    const std::string err = run.play();
    // Each case is checked to its end, whatever an earlier one showed.
    if (scripts.empty() || !held) {
      ADD_FAILURE() << (scripts.empty() ? "the steps never reached " + mark
                                        : std::string("the request was not sent"))
                    << "\n"
                    << err;
      continue;
    }
    if (late) {
      EXPECT_TRUE(answered);
      EXPECT_FALSE(box_at) << "a reconnect box for an answer that came";
      EXPECT_TRUE(reached) << "the answer's state never stood\n" << err;
    } else {
      if (!box_at || !asked_at) {
        ADD_FAILURE() << (box_at ? "the box opened for another reason" : "no reconnect box");
        continue;
      }
      EXPECT_GE(*asked_at, *held_at - 1);
      EXPECT_EQ(*box_at - *asked_at, 16);
      EXPECT_GT(beats_at_box, beats) << "the heartbeat went on meanwhile";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SilentServer, SilentServerAwaited, ::testing::ValuesIn(kAwaited),
                         [](const ::testing::TestParamInfo<AwaitedCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qm::app
