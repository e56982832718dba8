// A logic of the world connected to the test server's walking scenes and battles over loopback,
// wired as the main program's test server wires them for a monster touched in a scene.
#pragma once

#include <cstdint>
#include <optional>

#include "devserver/battle.h"
#include "devserver/scene.h"
#include "runtime/logic.h"
#include "testsupport/world.h"

namespace qm::test {

// Connects the logic to the gateway (recording the socket only), stands the leader `me` with
// the figure `figure` in whatever scene the test enters (none is placed at the hand-over), and
// fights a touched monster as its group. False when the connection does not come.
inline bool serve_scenes_and_battles(World& w, devserver::SceneService& scene,
                                     devserver::BattleService& battle, std::int64_t me,
                                     std::int64_t figure) {
  w.use_plain_connect_slots();
  const int fd = w.connect();
  if (fd <= 0) return false;
  w.L.g.globalFd = fd;
  scene.serve_on(w.gateway(), [me, figure](int) -> std::optional<devserver::SceneLeader> {
    return devserver::SceneLeader{me, "云游侠", figure, 0};
  });
  scene.place_after_handover = false;
  battle.serve_on(w.gateway());
  battle.cast = [&w, &scene](devserver::ScriptedBattle& b, std::int64_t actor) {
    if (auto g = scene.group_of(w.gateway().latest(), actor)) devserver::field_group(b, *g);
  };
  return true;
}

}  // namespace qm::test
