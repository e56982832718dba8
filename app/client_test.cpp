#include "app/client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace qm::app {
namespace {

namespace fs = std::filesystem;

fs::path steps(const char* name) {
  return fs::path(__FILE__).parent_path() / name;
}

// The program's default session, as the run command plays it: the road into the game, then the
// character and the bag there, against the local test server.
TEST(ClientProgram, PlaysTheRoadTheCharacterAndTheBag) {
  fs::path dir = fs::temp_directory_path() / ("qm-client-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {steps("road.steps").string(), steps("character.steps").string(),
               steps("bag.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 5000;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("road played:"), std::string::npos);
  for (const char* png : {"05-in-game.png", "21-character.png", "25-level-up.png", "11-bag.png",
                          "12-better-piece.png", "14-compared.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

// The walking scene after the road: the city with its riders, the portal, a dungeon fought
// monster by monster with the test server standing in for the battle, and the city again.
TEST(ClientProgram, PlaysTheRoadAndTheWalkingScene) {
  fs::path dir = fs::temp_directory_path() / ("qm-client-scene-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {steps("road.steps").string(), steps("scene.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 20000;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  for (const char* png : {"31-city.png", "33-dungeon-choice.png", "34-dungeon.png",
                          "36-dungeon-cleared.png", "37-back-in-city.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
