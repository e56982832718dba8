// A scene to stand in, reached only as a host reaches it (by handlers and messages), and a
// way to tell a frame that ended after the network's poll from one that ran its steps.
#pragma once

#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {

struct QuietFrames : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    L.scene.quests.QMAutoClickTaskMenu = [this] { ++idle_walks; };
    // The main screen asks for the open features while none came: answered, nothing waits.
    w.gateway().reply(3200, 3201, {{"quickbarstr", Value("")}, {"result", Value(0)}});
    enter_game();
    // From here the logic is reached only as a host reaches it.
    w.wake_each_frame = false;
    hh.host.CQMUtilGetSysTick = [this] {
      ++clock_reads;
      return hh.tick_ms;
    };
  }
  // Whether the next frame ended after the poll: it reads the clock once, a frame that runs
  // its steps many times.
  bool quiet_frame() {
    clock_reads = 0;
    w.frame();
    return clock_reads == 1;
  }
  // Frames over ms of the host's clock; how many of them were quiet.
  int quiet_frames_over(std::int64_t ms) {
    int quiet = 0;
    for (std::int64_t t = 0; t < ms; t += 16) quiet += quiet_frame() ? 1 : 0;
    return quiet;
  }
  int idle_walks = 0;
  int clock_reads = 0;
};

}  // namespace qm::scene_test
