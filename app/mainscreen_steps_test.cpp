// The main screen's session as the program plays it after the road, against the local test
// server: the screen in the city with its bars and badges, a fly-in, the screens reached by
// touch from it, and the screen in a dungeon.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "app/client.h"

namespace qm::app {
namespace {

TEST(MainScreenSteps, ProgramReachesTheMainScreenAndItsScreens) {
  namespace fs = std::filesystem;
  const fs::path here = fs::path(__FILE__).parent_path();
  fs::path dir = fs::temp_directory_path() / ("qm-mainscreen-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {(here / "road.steps").string(), (here / "mainscreen.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 5000;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  for (const char* png :
       {"31-main-screen-city.png", "32-bag-from-main-screen.png", "33-main-screen-dungeon.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
