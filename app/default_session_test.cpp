// The default session, played for all the checks below (and again with every step run each
// frame, against the same golden dumps): the text of every pictured screen, compared with its
// golden dump in app/golden/, so that an unintended change to any screen fails with the lines
// that moved (after an intended change: bash scripts/refresh-golden.sh, and review the diff);
// every request the logic sends that expects a reply gets one from the local test server; no
// step leaves a guide binding on an object the screen no longer has; and the README's samples
// of the run's summary and of the wire are lines it prints.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/local_server.h"
#include "headless/headless_host.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "testsupport/guide_check.h"
#include "testsupport/layout_allow.h"
#include "testsupport/steps_run.h"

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

// A countdown the server's schedule starts reads the server's clock, which runs on the host's:
// a run frames the same whatever the load, unless a peer's answer came later than a frame
// waits for it (a machine far over its load), and then the server's clock may have turned one
// second more or less when the server answered. Two lines are the same when they are, or when
// they are that one countdown a second apart.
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

// Requests that expect a reply the local test server does not give yet, each with what it
// asks for; a request of the list answered after all fails the test, so the list only shrinks.
const std::map<int, std::string> kNotAnsweredYet = {
    {7, "the server chosen: the road keeps it and answers the character list asked next"},
    {8051, "the hand-over's share records: no module declares its reply 8053 yet"},
};

// One play of the run command's own session at its own pace, from a fresh start.
struct DefaultSession {
  fs::path dir = fs::temp_directory_path() / ("qm-default-" + std::to_string(::getpid()));
  int rc = -1;
  std::string out, err;
  std::string wire;  // the host's wire lines, which the run echoes on the process's own stderr
  // Read from the gateway's wire trace: a message received, then something sent before the
  // next one arrives, is a request and its answer (the gateway handles one message at a time).
  std::set<int> sent, answered;
  std::vector<std::string> dead_bindings;  // with the step that left each, once

  explicit DefaultSession(bool every_step_each_frame) {
    fs::remove_all(dir);
    ClientOptions o;
    o.every_step_each_frame = every_step_each_frame;
    o.scripts = default_scripts(test::source_file(__FILE__).parent_path().string());
    o.data_dir = (dir / "data").string();
    o.png_dir = (dir / "png").string();
    int pending = -1;
    o.on_local_server = [&](LocalServer& server) {
      devserver::Gateway& g = server.dev.gateway;
      auto before = g.trace;
      g.trace = [this, &pending, before](const std::string& line) {
        if (before) before(line);
        const std::string in = "[gateway] <- ", out = "[gateway] -> ";
        if (line.rfind(in, 0) == 0) {
          pending = std::stoi(line.substr(in.size()));
          sent.insert(pending);
        } else if (line.rfind(out, 0) == 0 && pending >= 0) {
          answered.insert(pending);
          pending = -1;
        }
      };
    };
    std::set<std::string> dead;
    std::size_t logged = 0;
    o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost& hh) {
      for (; logged < hh.log_lines.size(); ++logged) {
        const std::string_view l = hh.log_lines[logged];
        if (l.rfind("【网络】", 0) == 0) wire.append(l).append("\n");
      }
      for (const std::string& d : test::dead_guide_bindings(L.hud.guide, hh.screen)) {
        if (dead.insert(d).second) dead_bindings.push_back(where + ": " + d);
      }
    };
    std::istringstream in;
    std::ostringstream outs, errs;
    rc = run_client(o, in, outs, errs);
    out = outs.str();
    err = errs.str();
  }
  ~DefaultSession() { fs::remove_all(dir); }
};

// Every pictured screen of the session against its golden dump.
void expect_golden_screens(const DefaultSession& run) {
  const fs::path golden = test::source_file(__FILE__).parent_path() / "golden";
  int compared = 0;
  for (const auto& e : fs::directory_iterator(golden)) {
    if (e.path().extension() != ".txt") continue;
    const fs::path got = run.dir / "png" / e.path().filename();
    ASSERT_TRUE(fs::exists(got)) << e.path().filename() << " was not pictured";
    const auto want = lines_of(e.path()), now = lines_of(got);
    EXPECT_TRUE(same_text(want, now))
        << e.path().filename() << " changed " << first_difference(want, now)
        << "(bash scripts/refresh-golden.sh writes them again)";
    ++compared;
  }
  for (const auto& e : fs::directory_iterator(run.dir / "png")) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() != ".txt" || name.rfind("step-", 0) == 0) continue;
    EXPECT_TRUE(fs::exists(golden / name)) << name << " has no golden dump yet";
  }
  EXPECT_GT(compared, 50);
  for (const std::string& f :
       test::unallowed_findings(run.dir / "png", test::LayoutAllowList::shipped())) {
    ADD_FAILURE() << "layout: " << f << " (mend it, or say why in app/layout-allow.txt)";
  }
}

TEST(DefaultSession, ScreensMatchTheirGoldenDumpsRequestsAreAnsweredAndNoBindingOutlivesItsObject) {
  const DefaultSession run(false);
  ASSERT_EQ(run.rc, 0) << run.err;
  expect_golden_screens(run);

  // The logic names its own one-way requests; every other one gets an answer.
  ASSERT_GT(run.sent.size(), 20u);
  std::vector<int> unanswered, answered_now;
  for (int id : run.sent) {
    if (QMIsUnResponseProt(id)) continue;  // the logic waits for nothing
    const bool answered = run.answered.count(id) > 0;
    const bool listed = kNotAnsweredYet.count(id) > 0;
    if (!answered && !listed) unanswered.push_back(id);
    if (answered && listed) answered_now.push_back(id);
  }
  EXPECT_TRUE(unanswered.empty()) << ::testing::PrintToString(unanswered)
                                  << ": sent, expect a reply, and nothing answered them";
  EXPECT_TRUE(answered_now.empty()) << ::testing::PrintToString(answered_now)
                                    << ": answered now; take them off the not-answered list";

  std::string dead;
  for (const std::string& d : run.dead_bindings) dead += d + "\n";
  EXPECT_TRUE(run.dead_bindings.empty()) << dead;

  // The README shows what this run prints: its summary, and lines of the wire.
  std::ifstream readme(test::source_file(__FILE__).parent_path().parent_path() / "README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)), {});
  static const std::regex sample("`((road played: |【网络】)[^`]*)`");
  int samples = 0;
  for (std::sregex_iterator i(text.begin(), text.end(), sample), e; i != e; ++i, ++samples) {
    const std::string line = (*i)[1].str() + "\n";
    const bool summary = (*i)[2] == "road played: ";
    EXPECT_NE((summary ? run.out : run.wire).find(line), std::string::npos)
        << "README.md shows " << line << "which the default session does not print"
        << (summary ? "; its summary: " + run.out.substr(run.out.rfind("road played: ")) : "");
  }
  EXPECT_GE(samples, 2);
}

// A frame with nothing come in and nothing due ends after the network's poll; one that runs
// every step all the same must show the very same screens.
TEST(ClientProgram, RunningEveryStepEachFrameShowsTheSameScreens) {
  const DefaultSession run(true);
  ASSERT_EQ(run.rc, 0) << run.err;
  expect_golden_screens(run);
}

}  // namespace
}  // namespace qm::app
