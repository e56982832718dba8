// Shared by the quest tests: a started logic connected to the local test server's gateway over
// loopback, in the game scene, with the scene's task NPC and guide calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "quests/quests.h"
#include "testsupport/guide_spy.h"
#include "testsupport/world.h"

namespace qm::test {

struct QuestWorld {
  World w;
  Logic& L = w.L;
  headless::HeadlessHost& hh = w.hh;
  headless::Screen& s = w.hh.screen;
  Quests& q = w.L.quests;
  GuideSpy guide{L};
  std::vector<std::string> calls;  // task NPC, story and guide calls, in order

  static constexpr std::int64_t kMe = 70001;

  explicit QuestWorld(int classId = 1) {
    w.use_plain_connect_slots();
    const int fd = w.connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    L.g.globalCharId = kMe;
    L.g.globalBeInGameScene = true;
    L.golbalCharData().classId = classId;
    L.golbalCharData().lv = 10;
    auto& n = q.neighbours;
    n.QMNpcInsertTaskNpc = [this](std::int64_t t, std::int64_t npc) {
      calls.push_back("npc+ " + std::to_string(t) + " " + std::to_string(npc));
    };
    n.QMNpcDeleteTaskNpc = [this](std::int64_t npc) {
      calls.push_back("npc- " + std::to_string(npc));
    };
    n.QMStoryManagerAcceptTask = [this](std::int64_t t) {
      calls.push_back("accept " + std::to_string(t));
    };
    guide.onQuest = [this](std::int64_t t, std::int64_t status) {
      calls.push_back("guide " + std::to_string(t) + " " + std::to_string(status));
    };
  }

  // The server's status of a main, branch or daily task.
  void status(std::int64_t taskId, std::int64_t reached, std::int64_t stat,
              std::int64_t memId = -1) {
    w.deliver(10026, {{"taskId", Value(taskId)},
                      {"memId", Value(memId)},
                      {"taskTgtCntCalc", Value(reached)},
                      {"taskStat", Value(stat)}});
  }
  void finished(std::int64_t taskId) { w.deliver(10024, {{"taskId", Value(taskId)}}); }
  void claim_reply(std::int64_t taskId, std::int64_t memId, std::int64_t result) {
    w.deliver(10021,
              {{"taskId", Value(taskId)}, {"memId", Value(memId)}, {"result", Value(result)}});
  }
  // The open reward window, or 0.
  int window() const { return q.st.taskFinishedWinObjectId.value_or(0); }
  double window_height() const { return s.exists(window()) ? s.node(window())->h : -1; }
  // Touches the open window's accept button.
  bool accept() {
    auto b = s.find_by_handler("QMAcceptRewards", window());
    return !b.empty() && s.touch(b.front());
  }
  std::int64_t icon8() const { return L.hud.icons.QMGetMainIconVulae(8); }
};

}  // namespace qm::test
