// The text of every pictured screen of the default session, compared with its golden dump in
// app/golden/, so that an unintended change to any screen fails with the lines that moved.
// After an intended change: bash scripts/refresh-golden.sh, and review the diff.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "app/client.h"
#include "testsupport/layout_allow.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// A mail's send time is a date on the test server's clock, which runs from the moment the run
// began: it is compared as a date of the right form, not as that moment.
std::vector<std::string> lines_of(const fs::path& f) {
  static const std::regex send_time("[0-9]{4}年[0-9]{2}月[0-9]{2}号   [0-9]{2}:[0-9]{2}:[0-9]{2}");
  std::ifstream in(f);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    out.push_back(std::regex_replace(l, send_time, "<send time>"));
  }
  return out;
}

// A countdown the server's schedule starts reads the server's clock, which runs on its own
// thread beside the session: it may have turned one second more or less when the server
// answered. Two lines are the same when they are, or when they are that one countdown a second
// apart.
bool same_line(const std::string& a, const std::string& b) {
  if (a == b) return true;
  static const std::regex countdown(R"re(countdown text="[^"]*"(.*) seconds=(-?[0-9]+)(.*))re");
  std::smatch ma, mb;
  if (!std::regex_search(a, ma, countdown) || !std::regex_search(b, mb, countdown)) return false;
  if (ma.prefix() != mb.prefix() || ma[1] != mb[1] || ma[3] != mb[3]) return false;
  const long long sa = std::stoll(ma[2]), sb = std::stoll(mb[2]);
  return sa - sb <= 1 && sb - sa <= 1;
}

bool same_text(const std::vector<std::string>& want, const std::vector<std::string>& got) {
  if (want.size() != got.size()) return false;
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (!same_line(want[i], got[i])) return false;
  }
  return true;
}

// The first lines where two texts part, as a person reads a diff.
std::string first_difference(const std::vector<std::string>& want,
                             const std::vector<std::string>& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && same_line(want[i], got[i])) ++i;
  std::ostringstream d;
  d << "from line " << i + 1 << ":\n";
  for (std::size_t k = i; k < i + 4 && k < want.size(); ++k) d << "- " << want[k] << "\n";
  for (std::size_t k = i; k < i + 4 && k < got.size(); ++k) d << "+ " << got[k] << "\n";
  return d.str();
}

TEST(GoldenDumps, ACountdownOfTheServersScheduleMayReadASecondApart) {
  const std::string at =
      R"(    countdown text="05:00:00" size=28 pos=(206,736) seconds=18000 format="6")";
  EXPECT_TRUE(same_line(
      at, R"(    countdown text="04:59:59" size=28 pos=(206,736) seconds=17999 format="6")"));
  EXPECT_FALSE(same_line(
      at, R"(    countdown text="04:59:58" size=28 pos=(206,736) seconds=17998 format="6")"));
  EXPECT_FALSE(same_line(
      at, R"(    countdown text="04:59:59" size=28 pos=(206,737) seconds=17999 format="6")"));
  EXPECT_FALSE(same_line(R"(    label text="05:00:00")", R"(    label text="04:59:59")"));
}

// Plays the run command's own session at its own pace, from a fresh start, and compares every
// pictured screen with its golden dump.
void expect_golden_screens(bool every_step_each_frame) {
  const fs::path app = fs::path(__FILE__).parent_path();
  const fs::path golden = app / "golden";
  fs::path dir = fs::temp_directory_path() / ("qm-golden-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.every_step_each_frame = every_step_each_frame;
  o.scripts = default_scripts(app.string());
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str();
  int compared = 0;
  for (const auto& e : fs::directory_iterator(golden)) {
    if (e.path().extension() != ".txt") continue;
    const fs::path got = dir / "png" / e.path().filename();
    ASSERT_TRUE(fs::exists(got)) << e.path().filename() << " was not pictured";
    const auto want = lines_of(e.path()), now = lines_of(got);
    EXPECT_TRUE(same_text(want, now))
        << e.path().filename() << " changed " << first_difference(want, now)
        << "(bash scripts/refresh-golden.sh writes them again)";
    ++compared;
  }
  for (const auto& e : fs::directory_iterator(dir / "png")) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".txt" || name.rfind("step-", 0) == 0) continue;
    EXPECT_TRUE(fs::exists(golden / name)) << name << " has no golden dump yet";
  }
  EXPECT_GT(compared, 50);
  for (const std::string& f :
       test::unallowed_findings(dir / "png", test::LayoutAllowList::shipped())) {
    ADD_FAILURE() << "layout: " << f << " (mend it, or say why in app/layout-allow.txt)";
  }
  fs::remove_all(dir);
}

TEST(ClientProgram, PicturedScreensMatchTheirGoldenDumps) {
  expect_golden_screens(false);
}

// A frame with nothing come in and nothing due ends after the network's poll; one that runs
// every step all the same must show the very same screens.
TEST(ClientProgram, RunningEveryStepEachFrameShowsTheSameScreens) {
  expect_golden_screens(true);
}

}  // namespace
}  // namespace qm::app
