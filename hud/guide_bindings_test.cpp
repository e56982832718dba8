// The guide's registry against the objects of the screen: every screen that binds guide
// targets, opened and closed as a player does against the local test server; after each step
// no binding may stand on an object the screen no longer has (the guide would draw its
// pointer on a destroyed object, or on another the host builds under the same id). The
// shipped sessions are checked so too where they are played: each steps file in
// app/shipped_steps_test.cpp, the default session in app/default_session_test.cpp.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "headless/headless_host.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "testsupport/guide_check.h"
#include "testsupport/steps_run.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

const fs::path kApp = qm::test::source_file(__FILE__).parent_path().parent_path() / "app";

// Plays the steps files against the local test server, checking the guide's bindings after
// every step; the dead ones, each once, with the step that left them.
struct CheckedRun {
  int rc = -1;
  std::string err;
  std::vector<std::string> dead;
};

CheckedRun play_checked(const std::string& tag, const std::vector<std::string>& scripts) {
  const fs::path dir =
      fs::temp_directory_path() / ("qm-guide-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  app::ClientOptions o;
  o.scripts = scripts;
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  CheckedRun run;
  std::set<std::string> seen;
  o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost& hh) {
    for (const std::string& d : test::dead_guide_bindings(L.hud.guide, hh.screen)) {
      if (seen.insert(d).second) run.dead.push_back(where + ": " + d);
    }
  };
  std::istringstream in;
  std::ostringstream out, err;
  run.rc = app::run_client(o, in, out, err);
  // What went wrong, without the wire's log around it.
  std::istringstream log(err.str());
  for (std::string l; std::getline(log, l);) {
    if (l.rfind("【网络】", 0) != 0) run.err += l + "\n";
  }
  fs::remove_all(dir);
  return run;
}

std::string lines(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& l : v) s += l + "\n";
  return s;
}

// A screen that binds guide targets, and how a player opens it, uses what it shows and
// closes it. Each leaves the game as it found it, in the city.
struct ScreenCase {
  const char* screen;
  const char* steps;
};

const ScreenCase kScreens[] = {
    {"character", "open 100\nwait 300\ntouch picture button/btnclose_%03d.png\n"},
    {"bag",
     "open 401\nexpect 51\ntouch handler _QMBagSceneFuncTouchItem\nwait 200\nclose-tip\n"
     "touch picture button/btnclose_%03d.png\n"},
    {"skills",
     "open 406\nexpect 御剑术\ntouch picture skill_SkillSceneLabelButton_2_0.png\n"
     "touch picture res/icon/tf011.png\nexpect 未学习\ntouch handler clickTalentScenePopBoxClose\n"
     "touch picture skill_SkillSceneLabelButton_1_0.png\nwait 200\n"
     "touch picture button/btnclose_00%d.png\n"},
    {"destiny",
     "server destiny-points 20000\nserver destiny-seed 7\n"
     "call MsgClientClickUIDivineButton\nexpect 8000\n"
     "touch handler MsgClientClickDivineButton\nwait 200\n"
     "touch handler MsgClientClickDivineButton\nwait 200\n"
     "touch handler MsgClientClickDivineButton\nwait 200\n"
     "touch handler QMDivineLBBtn\nexpect 升级能量\n"
     "touch handler QMDestinyPopboxCloseBtn\n"
     "touch handler QMDivineLBBtn\nexpect 升级能量\ntouch handler QMDivineClickPU\nwait 200\n"
     "touch handler QMDestinyClickQuality\nexpect 能量\n"
     "touch handler QMQualityClick\nexpect 升级能量\n"
     "touch handler QMDestinyPopboxCloseBtn\ntouch handler QMQualityCloseBtn\n"},
    {"mounts",
     "server give-items 30522 20\nopen 101\nexpect 本次解锁需要消耗：七彩祥云碎片X10\n"
     "touch handler QMZQClickLockBtn\nexpect 解锁成功\n"
     "touch handler QMZQClickTrainBtn\nexpect 培养成功\n"
     "touch handler QMZuoqiCloseBtn\n"},
    {"friends",
     "open 500\nexpect 青禾\ntouch handler QMRecommendBtn\nwait 300\n"
     "touch handler QMCloseRecommendInterface\ntouch handler QMCloseFriendInterface\n"},
    {"task-window",
     "server tasks\nserver task-give 3001\nwait 300\nopen 108\nexpect 任务介绍\n"
     "touch handler QMShowDailyTable\ntouch handler MsgCloseTaskView\n"},
    {"reward-board", "open 110\nexpect 接受任务\ntouch handler _onCloseRewardTask\n"},
    {"npc-dialog", "touch-figure 守塔使者\nexpect 进入通天塔\nclose-tip\n"},
    {"plot",
     "open 109 7|2\nexpect 三百年前，天庭与妖界一战，\nwait 3100\nwait 3100\nwait 3100\n"
     "expect 大人，前方山谷里有妖物作祟。\ntouch handler QMClickPlot\n"
     "touch handler QMClickPlot\ntouch handler QMClickPlot\ntouch handler QMClickPlot\n"},
    {"smithy",
     "open 407\nexpect 幸运符可以增加强化的成功率，等级越高的幸运符成功率越高。\n"
     "touch picture smithy_labelS_2_0.png\nwait 200\n"
     "touch picture smithy_labelS_3_0.png\nwait 200\n"
     "touch picture button/btnclose_00%d.png\n"},
    {"synthesis",
     "open 408\nexpect 合成的装备会比一般副本掉落的装备属性要高，还附带套装属性。\n"
     "touch picture button/label_2_0.png\nwait 200\n"
     "touch picture button/btnclose_00%d.png\n"},
    {"dungeon-map",
     "walk 25 36\nwalk 36 25\ntouch-figure 传送阵\nexpect 张家庄\ntouch picture "
     "res/FBIcon/fb002.png\n"
     "expect 请选择操作\ntouch handler QMMsgOnClickCloseMsg\n"
     "touch picture res/FBIcon/fb002.png\nexpect 请选择操作\n"
     "touch handler QMMsgOnClickDupEnter\nexpect-scene 12001\n"
     "server leave-dungeon\nexpect-scene 14000\n"},
    {"battle",
     "battle 2 3001 22000\nwait 1200\ntouch handler _onClickAutoButton\nwait 7000\n"
     "touch handler QMExitBat\nbattle-over\nexpect-scene 14000\n"},
    // The personal city and its garden come last: the session stays in them.
    {"personal-city",
     "open 105\nexpect 玄术楼\nopen 111\nexpect 灵石收入\n"
     "touch handler OnMsgClickMainBuildingClose\nopen 112\nexpect 玄术升级冷却\n"
     "touch picture res/icon/kj001.png\nexpect 升级所需:\ntouch handler QMHideSubRoom\n"
     "touch handler QMHideBookRoom\n"},
    {"garden",
     "server garden-level 5\ntouch handler host:cityGarden\nexpect 的药园  等级5\nwait 300\n"
     "touch handler QMCreateGardenShop\nexpect 生长周期： 1小时\n"
     "touch picture button/btv_buy_%d.png\ntype 1 3\n"
     "touch picture sceneLoadTexture/btn_OK_0000.png\nexpect 购买成功！\ntouch at 985 720\n"
     "touch handler host:gardenPlant\nexpect 成熟时间1小时\ntouch handler clickSeekToPlanting\n"
     "expect 地块1:31501 还需\n"},
};

TEST(GuideBindings, EveryScreenThatBindsTargetsUnbindsTheObjectsItDestroys) {
  const fs::path dir = fs::temp_directory_path() / ("qm-guide-steps-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::vector<std::string> scripts = {(kApp / "road.steps").string()};
  const fs::path setup = dir / "setup.steps";
  std::ofstream(setup) << "expect-ingame\nexpect-scene 14000\ncall QMSceneSetPopWinBeExist 0\n"
                          "server level 60\nserver currency 100000 1000\nwait 3000\n";
  scripts.push_back(setup.string());
  for (const ScreenCase& c : kScreens) {
    const fs::path f = dir / (std::string(c.screen) + ".steps");
    std::ofstream(f) << c.steps;
    scripts.push_back(f.string());
  }
  CheckedRun run = play_checked("screens", scripts);
  fs::remove_all(dir);
  EXPECT_EQ(run.rc, 0) << run.err;
  EXPECT_TRUE(run.dead.empty()) << lines(run.dead);
}

}  // namespace
}  // namespace qm
