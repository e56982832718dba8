// Shared by the bosses' and the hub's tests: the scene fixture with the boss scenes planned on
// the test server (the public boss 17000, the world boss 16000, each with its boss standing),
// the player's open features, and readers of the toasts and the screen.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "activities/activities.h"
#include "scene/scene_test_world.h"

namespace qm::activities_test {

inline constexpr std::int64_t kPublicBossActor = 8100001, kWorldBossActor = 8200001;

class BossFixture : public scene_test::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    enter_game();
    server.plans[17000] = {
        17000, 11800, 12, 30, {{2, kPublicBossActor, 22900, "上古魔神", -1, 0, 20, 30}}};
    server.plans[16000] = {
        16000, 11800, 12, 30, {{2, kWorldBossActor, 22901, "噬天魔王", -1, 0, 20, 30}}};
    L.host.CQMUtilSetServerTime(kNoon);
  }
  // 12:00:00 of a day in the server's zone (UTC+8).
  static constexpr std::int64_t kNoon = 1798776000;

  void open_features(const std::string& ids) {
    w.deliver(3201, {{"result", 0}, {"quickbarstr", ids}});
    settle();
  }
  // The host calling a handler by its name (a countdown's end, a time it asks for).
  Value call(const std::string& handler, std::initializer_list<Value> args = {}) {
    return hh.call(handler, args);
  }
  PublicBoss& pb() { return L.activities.publicBoss; }
  WorldBoss& wb() { return L.activities.worldBoss; }
  Hub& hub() { return L.activities.hub; }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  bool shows(const std::string& text) const { return !hh.screen.find_by_text(text).empty(); }
  bool shows_part(const std::string& text) const {
    return !hh.screen.find_text_containing(text).empty();
  }
  int seconds_of(std::optional<int> label) const {
    const auto* n = label ? hh.screen.node(*label) : nullptr;
    return n ? n->seconds : -1;
  }
  // Touches the boss standing in the scene; false when the host took no touch.
  bool touch_boss(std::int64_t actor) {
    const headless::Figure* f = hh.scene.find(headless::FigureKind::Monster, actor);
    return f && hh.scene.touch_figure(f->id);
  }
};

}  // namespace qm::activities_test
