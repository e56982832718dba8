// The program playing shipped steps files (app/*.steps) against the local test server, as the
// run command does, in a directory of its own below the temporary one: the tests of a session's
// steps files read its exit code, its output and the pictures it wrote. After every step the
// new-player guide's bindings are checked against the screen (testsupport/guide_check.h).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::app {
struct ClientOptions;
}

namespace qm::test {

// The source file a test names with __FILE__, wherever the test binary runs from: a relative
// path (as the compiler cache's base directory leaves it) is taken from the build directory,
// where the binary stands, rather than from the current one.
std::filesystem::path source_file(const char* file);

struct StepsRun {
  std::filesystem::path dir;  // data/ and png/ below it; removed with the run
  int rc = -1;
  std::string out;
  std::string err;
  // Each guide binding left on an object the screen no longer has, once, with the step that
  // left it ("file:line: target 288 on object #123 (layer 5)").
  std::vector<std::string> dead_bindings;

  StepsRun() = default;
  StepsRun(const StepsRun&) = delete;
  StepsRun& operator=(const StepsRun&) = delete;
  ~StepsRun();

  // Whether the run wrote this picture.
  bool has_png(const std::string& name) const;
};

// Plays the steps files of app/ (by file name, in turn), 2 ms a frame and 30 s of the host's
// clock at most a step. `tag` names the run's directory.
void play_steps(StepsRun& run, const std::string& tag, const std::vector<std::string>& files,
                bool verbose = false);
// The same for the login road (app/road.steps), then `steps`, written to after_road_steps(tag).
void play_steps_after_road(StepsRun& run, const std::string& tag, const std::string& steps);

// Where play_after_road writes the steps of the run tagged `tag`: the "file:line" a step is
// reported at names it.
std::filesystem::path after_road_steps(const std::string& tag);

// Plays the login road (app/road.steps), then `steps`, written to after_road_steps(tag), with
// the test's own options (its frame, its limits, what it watches after each step): only the
// scripts and the data and picture folders, in the run's directory, are set here.
void play_after_road(StepsRun& run, const std::string& tag, const std::string& steps,
                     app::ClientOptions o);

}  // namespace qm::test
