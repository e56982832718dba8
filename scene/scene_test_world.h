// Shared by the scene's tests: a started logic in the headless host connected to the local
// test server's gateway over loopback, the server's scene service behind it, and helpers to
// enter the game, send scene updates and run frames until a scene stands.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/account.h"
#include "devserver/scene.h"
#include "model/char_data.h"
#include "scene/scene.h"
#include "testsupport/world.h"

namespace qm::scene_test {

inline constexpr std::int64_t kMe = 7001;

// A battle in the stand-in's hands: what the scene's touch asked for.
struct BattleAsk {
  int module = 0;
  std::int64_t actor = 0, group = 0;
};

class SceneFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    w.use_plain_connect_slots();
    fd = w.connect();
    ASSERT_GT(fd, 0) << "no connection to the test server";
    L.g.globalFd = fd;
    L.g.globalCharId = kMe;
    L.golbalCharData().liveStatus = 0;
    server.serve_on(w.gateway(), [this](int) -> std::optional<devserver::SceneLeader> {
      return devserver::SceneLeader{L.g.globalCharId, "云游侠", 100000, leader_mount};
    });
    server.place_after_handover = false;
    // Unless a test fights the real battle, a stand-in takes the touch, removes the scene and
    // is ended by the test.
    if (real_battle) return;
    L.scene.neighbours.QMEnterBattleNew = [this](int module, std::int64_t actor,
                                                 std::int64_t group) {
      battles.push_back({module, actor, group});
      L.scene.QMSceneRemove();
      L.g.globalBattling = true;
    };
  }

  // What the hand-over into the game does for the scene.
  void enter_game() {
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
  }
  void end_battle(bool win) {
    ASSERT_FALSE(battles.empty());
    L.g.globalBattling = false;
    if (win) server.monster_beaten(0, battles.back().actor);
    L.scene.QMSceneReturnFromBattle(battles.back().actor, win, battles.back().module);
  }

  // Frames until the scene of that template stands with the leader's figure.
  bool stands(std::int64_t templateId, int max_frames = 200) {
    return w.run_until(
        [&] {
          return L.g.globalFinishCreatedLeadChar &&
                 L.scene.state.globalCurSceneTempId == templateId && hh.scene.leader() &&
                 w.server.gateway.connections() > 0;
        },
        max_frames);
  }
  bool enter(std::int64_t templateId) {
    return server.enter(w.gateway(), 0, templateId) && stands(templateId);
  }
  // A scene update from the server, through the wire.
  void update(std::int64_t templateId, int type, int actorType, std::int64_t actor,
              std::int64_t actorTemplate, int tx, int ty, std::int64_t mount = 0,
              std::int64_t index = -1, const std::string& name = "某人") {
    w.gateway().send(0, 3009,
                     {{"scene_template_id", templateId},
                      {"type", type},
                      {"actor_type", actorType},
                      {"actor_id", actor},
                      {"actor_template_id", actorTemplate},
                      {"actory_name", name},
                      {"index", index},
                      {"magic_weapon_id", mount},
                      {"tx", tx},
                      {"ty", ty}});
  }
  // Frames until the logic has taken every message the server sent.
  void settle(int frames = 4) {
    for (int i = 0; i < frames; ++i) {
      w.frame();
      w.wait_in_flight();
    }
  }
  int sent(int id) const { return w.server.gateway.count(id); }

  test::World w;
  Logic& L = w.L;
  headless::HeadlessHost& hh = w.hh;
  devserver::SceneService server;
  std::vector<BattleAsk> battles;
  std::int64_t leader_mount = 0;
  bool real_battle = false;  // set before SetUp: the touch enters the battle module
  int fd = -1;
};

}  // namespace qm::scene_test
