// The game fuzz target starts from the recorded sessions of fuzz/sessions/game/: the default
// session, and each steps file outside it played after the road. A session that now receives
// a message its recording lacks leaves that message's handler to chance; the recordings are
// made anew by `bash fuzz/record_sessions.sh`.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "testsupport/steps_run.h"
#include "wire/codec.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// Walks the file as back-to-back wire frames and keeps each id once, so order and repeats are
// lost. A file that can't be opened reads as no bytes and gives an empty set.
std::set<int> ids_in(const fs::path& file) {
  std::ifstream f(file, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                                  std::istreambuf_iterator<char>());
  std::set<int> ids;
  std::size_t at = 0;
  while (at < bytes.size()) {
    wire::Frame fr = wire::pick(bytes.data() + at, static_cast<int>(bytes.size() - at));
    // A cut-off or malformed tail ends the walk without an error; the ids gathered before it still
    // count.
    if (fr.state != wire::Frame::State::Whole) break;
    ids.insert(fr.id);
    // The frame's own length leads to the next one: after frames of 12 and 20 bytes, `at` is 32.
    at += static_cast<std::size_t>(fr.length);
  }
  return ids;
}

TEST(FuzzSeeds, EveryIdTodaysSessionsReceiveIsInTheirRecordedSeed) {
  const fs::path root = test::source_file(__FILE__).parent_path().parent_path();
  const fs::path app = root / "app", seeds = root / "fuzz" / "sessions" / "game";
  struct Session {
    std::string name;
    std::vector<std::string> scripts;
  };
  // An empty script list marks the default session; the loop below fills it in from
  // default_scripts.
  std::vector<Session> sessions{{"default", {}}};
  std::set<std::string> in_default;
  // Compared by file name alone, so the two listings need not spell their directories alike.
  for (const std::string& s : default_scripts(app.string())) {
    in_default.insert(fs::path(s).filename().string());
  }
  std::vector<fs::path> side;
  for (const auto& e : fs::directory_iterator(app)) {
    if (e.path().extension() == ".steps" && !in_default.count(e.path().filename().string())) {
      side.push_back(e.path());
    }
  }
  // Directory iteration has no promised order; sorting makes the sessions run in the same order
  // everywhere.
  std::sort(side.begin(), side.end());
  for (const fs::path& s : side) {
    // The stem also picks the seed: garden.steps is checked against garden.bin.
    sessions.push_back({s.stem().string(), {(app / "road.steps").string(), s.string()}});
  }
  fs::path dir = fs::temp_directory_path() / ("qm-fuzz-seeds-" + std::to_string(::getpid()));
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    // Nothing saved or recorded by the session before may reach this one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    ClientOptions o;
    o.scripts = s.scripts.empty() ? default_scripts(app.string()) : s.scripts;
    o.data_dir = (dir / "data").string();
    o.png_dir = (dir / "png").string();
    o.record_file = (dir / "received.bin").string();
    o.frame_ms = 2;
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(run_client(o, in, out, err), 0) << err.str();
    const fs::path seed = seeds / (s.name + ".bin");
    ASSERT_TRUE(fs::exists(seed)) << "no recorded seed " << seed
                                  << ": run bash fuzz/record_sessions.sh";
    const std::set<int> recorded = ids_in(seed);
    std::string missing;
    // Checked one way only: received {3, 5, 9} against recorded {3, 5} reports " 9", while ids
    // found only in the seed pass.
    for (int id : ids_in(dir / "received.bin")) {
      if (!recorded.count(id)) missing += " " + std::to_string(id);
    }
    EXPECT_TRUE(missing.empty()) << seed << " lacks ids the session receives today:" << missing
                                 << "; run bash fuzz/record_sessions.sh";
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
