// Snapshots of screens built with the shared functions, compared with committed dumps.
// Run with QM_UPDATE_SNAPSHOTS=1 to write the dumps again after an intended change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "headless/headless_host.h"
#include "testsupport/core_rig.h"
#include "testsupport/steps_run.h"

namespace qm {
namespace {

// The directory is taken from this source file's own path, so the dumps are found whatever the
// working directory is: ".../ui/screen_snapshot_test.cpp" with "a.txt" gives
// ".../ui/testdata/a.txt".
std::string snapshot_path(const std::string& name) {
  std::string here = test::source_file(__FILE__).string();
  return here.substr(0, here.find_last_of('/')) + "/testdata/" + name;
}

void expect_snapshot(const std::string& name, const std::string& dump) {
  std::string path = snapshot_path(name);
  const char* update = std::getenv("QM_UPDATE_SNAPSHOTS");
  // Only the exact value "1" rewrites the dump. An update run returns before the comparison, so it
  // doesn't report differences.
  if (update && std::string(update) == "1") {
    std::ofstream out(path);
    out << dump;
    ASSERT_TRUE(out.good()) << "cannot write " << path;
    return;
  }
  std::ifstream in(path);
  // A missing dump stops here with a hint instead of being compared as empty text.
  ASSERT_TRUE(in) << "missing " << path << " (run with QM_UPDATE_SNAPSHOTS=1)";
  std::stringstream want;
  want << in.rdbuf();
  EXPECT_EQ(dump, want.str()) << "screen differs from " << path;
}

TEST(ScreenSnapshot, MessageBoxOverAStandardWindow) {
  headless::HeadlessHost hh;
  test::CoreRig L(hh);
  L.ui.init();
  // A fixed quality for every id keeps the drawn frame independent of item data.
  L.ui.neighbours.getStaticDataQuality = [](std::int64_t) { return 3; };
  UiPair win = L.ui.ShowPublicSceneBigBox();
  hh.host.CQMAddSpriteToInterFaceLayer(win.first);
  L.ui._uiCreateQMLabelTTF(win.first, "背包", "", 30, RGBColorYellow, 512, 700, 0.5, 0.5, true);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", win.first, "OnClose", 1, 1, 990, 740, 5, 2);
  // The button's node id is kept because the quality box is drawn onto this cell.
  int cell = L.ui._creatUi_Button("public_iconbox.png", L.ui.getResourcesIcon(31231), win.first,
                                  "OnItem", 0.5, 0.5, 200, 560);
  L.ui.QMDrawItemQualityBox(31231, cell);
  L.ui.ShowProgressBarWith3Part("public_scheduleBar.png", 512, 420, 0.5, 0.5, 600, 8, 16, 8,
                                win.first, 0.5);
  // The message box is created last, when the window below it is complete.
  L.ui.QMMsgBoxCreateWithString("确定要花费10灵钻刷新悬赏任务吗？", kBoxQuestion, "OnAnswer");
  expect_snapshot("msgbox_over_window.txt", hh.screen.dump());
}

}  // namespace
}  // namespace qm
