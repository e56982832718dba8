// The steps as the program plays them after the road, against the local test server: a walk
// passes only when the player's figure comes to stand on the tile asked (or stood there), and
// fails naming why when the way goes nowhere, ends beside it or is cut by a monster;
// expect-scene passes only once the scene named stands, built to its end with the player's
// figure placed in it; no step reaches what a finger could not.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/client.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

// The road, then these steps; after_step sees the logic and the host between steps.
void play_after_road(
    test::StepsRun& run, const std::string& tag, const std::string& steps,
    std::function<void(const std::string&, Logic&, headless::HeadlessHost&)> after_step = {}) {
  ClientOptions o;
  o.frame_ms = 2;
  o.print_dumps = true;  // the steps' notes
  o.after_step = std::move(after_step);
  test::play_after_road(run, tag, steps, std::move(o));
}

// The city's map: the figure enters at 15,47; the houses' wall runs along row 44 from column 14
// to 20, and the shrine's ring walls in the tiles around 6,46. The first dungeon's figure
// enters at 43,20 with a wolf at 42,26 on the way south, and the wolf king's guard at 56,40
// stands between 52,38 and the king.
TEST(SceneSteps, AWalkPassesOnlyOnTheTileAsked) {
  struct Case {
    const char* what;
    const char* steps;
    const char* failure;  // what the run's error names; "" when every step passes
  } cases[] = {
      {"the figure stands there already", "walk 16 47\nwalk 16 47\n", ""},
      {"a blocked tile beside the figure", "walk 15 45\nwalk 15 44\n",
       "walk 15 44: the player's figure cannot go anywhere towards 15,44: the way ends at "
       "15,45, where it stands"},
      {"a blocked tile further off", "walk 16 47\nwalk 16 44\n",
       "walk 16 44: the walk to 16,44 ended at 16,45: the tile is blocked, the way led to 16,45"},
      {"a tile no way leads to", "walk 6 46\n", "walk 6 46: no way to the tile 6,46"},
      {"a monster on the way", "server enter-dungeon 12001\nexpect-scene 12001\nwalk 42 34\n",
       "walk 42 34: the walk to 42,34 ended in a battle: the monster "},
      {"another monster on the way to the one touched",
       "server enter-dungeon 12001\nexpect-scene 12001\nwalk 52 38\ntouch-figure 狼王\n",
       "touch-figure 狼王: the walk to \"狼王\" ended in a battle: the monster 狼王亲卫 at 56,40 "
       "was met on the way"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::StepsRun p;
    play_after_road(p, "walk", std::string("expect-scene 14000\n") + c.steps);
    if (*c.failure == 0) {
      EXPECT_EQ(p.rc, 0) << p.err;
      EXPECT_NE(p.out.find("stands on 16,47 already"), std::string::npos) << p.out;
      continue;
    }
    EXPECT_EQ(p.rc, 1);
    EXPECT_NE(p.err.find(c.failure), std::string::npos) << p.err;
  }
}

// Every expect-scene of a run through the scene changes (into a dungeon, the same dungeon
// started again, back to the city) passes on the scene the change built: the logic's scene
// object and the host's are one and new, the player's figure is the logic's and stands in it,
// and nothing of the change is left to run.
TEST(SceneSteps, ExpectSceneWaitsForTheChangeToItsEnd) {
  int before = 0, checked = 0;
  std::vector<std::string> wrong;
  test::StepsRun p;
  play_after_road(
      p, "scene",
      "expect-scene 14000\nserver enter-dungeon 12001\nexpect-scene 12001\n"
      "server rebuild-dungeon\nexpect-scene 12001\nserver leave-dungeon\nexpect-scene 14000\n",
      [&](const std::string& where, Logic& L, headless::HeadlessHost& hh) {
        const int now = hh.scene.scene_object();
        if (where.find("scene.steps:") == std::string::npos) return;
        // Lines 3, 5 and 7 wait for a scene; the steps before each start its change.
        const int line = std::stoi(where.substr(where.rfind(':') + 1));
        if (line == 1 || line % 2 == 0) {
          before = now;
          return;
        }
        ++checked;
        const auto& st = L.scene.state;
        const headless::Figure* lead = hh.scene.leader();
        if (now == 0 || now == before || st.globalCurSceneObjectId != now || !lead ||
            L.g.globalCharObjectId != lead->id || hh.screen.host_shown().loading_view ||
            st.globalSceneBeginLoadDelay != 0 ||
            st.globalGotoSceneTempId != st.globalCurSceneTempId) {
          wrong.push_back(where);
        }
      });
  ASSERT_EQ(p.rc, 0) << p.err;
  EXPECT_EQ(checked, 3);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// A step reaches only what a finger would: the share prompt the level brings lays its backdrop
// over the main screen, and the task tracker's row under it is refused, naming the prompt,
// until the prompt is closed; the bag standing over the walking scene holds the walk, the
// touch of a figure and the battle that stands for a monster's; and a control's handler is no
// host's call to make by name.
// A case a test of its own: each plays the road first.
struct FingerCase {
  const char* name;
  std::string steps;
  std::vector<std::string> failure;  // what the run's error names, in turn; none: passes
};

const std::string kSharePrompt =
    "call QMSceneSetPopWinBeExist 0\n"
    "server open-list 1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|"
    "28|29|30|32|33|34|35|36|37|38|39|41|42|43|44|45|46|47|48|49|50|51|52\n"
    "server level 40\nexpect 恭喜少侠顺利升到40级\n";

const FingerCase kFinger[] = {
    {"TheTrackerUnderTheSharePromptsBackdrop",
     kSharePrompt + "touch handler _onClickTaskIcon\n",
     {"touch handler _onClickTaskIcon: a finger cannot reach button #", "_onClickTaskIcon",
      "blocked by mask #", "of popbox #", "QMWeiboSharedDestuctor"}},
    {"TheTrackerOnceThePromptIsClosed",
     kSharePrompt + "touch handler OnCloseWeiboShared\ntouch handler _onClickTaskIcon\n",
     {}},
    {"AWalkUnderTheBag",
     "open 401\nexpect 99\nwalk 16 47\n",
     {"walk 16 47: a finger cannot reach the scene"}},
    {"AFigureUnderTheBag",
     "open 401\nexpect 99\ntouch-figure 传送阵\n",
     {"touch-figure 传送阵: a finger cannot reach the scene"}},
    {"ABattleUnderTheBag",
     "open 401\nexpect 99\nbattle 2 3001 22000\n",
     {"battle 2 3001 22000: a finger cannot reach the scene"}},
    {"AControlsHandlerCalledByName",
     "call _onClickTaskIcon\n",
     {"call _onClickTaskIcon: \"_onClickTaskIcon\" is the touch handler of button #",
      "main_taskButton.png"}},
};

struct FingerSteps : ::testing::TestWithParam<FingerCase> {};

TEST_P(FingerSteps, NoStepReachesWhatAFingerCannot) {
  const FingerCase& c = GetParam();
  test::StepsRun p;
  play_after_road(p, "finger", "expect-scene 14000\n" + c.steps);
  if (c.failure.empty()) {
    EXPECT_EQ(p.rc, 0) << p.err;
    return;
  }
  EXPECT_EQ(p.rc, 1);
  std::size_t at = 0;
  for (const std::string& part : c.failure) {
    at = p.err.find(part, at);
    EXPECT_NE(at, std::string::npos) << part << "\n" << p.err;
    if (at == std::string::npos) break;
  }
}

INSTANTIATE_TEST_SUITE_P(Finger, FingerSteps, ::testing::ValuesIn(kFinger),
                         [](const ::testing::TestParamInfo<FingerCase>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
}  // namespace qm::app
