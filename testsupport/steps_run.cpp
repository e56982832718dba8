/*
 * Plays steps files through app::run_client inside the test's own process and keeps the exit code,
 * both output streams and the run's directory in a StepsRun. play_steps and play_steps_after_road
 * go through play_checked, which sets the options and adds the guide and layout checks;
 * play_after_road calls the client itself with the caller's options and adds neither. The
 * directory is named by tag and process id and emptied before playing, so two runs alive at once
 * in a process need different tags.
 */
#include "testsupport/steps_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "app/client.h"
#include "headless/headless_host.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "testsupport/guide_check.h"
#include "testsupport/layout_allow.h"

namespace qm::test {

namespace fs = std::filesystem;

StepsRun::~StepsRun() {
  if (!dir.empty()) fs::remove_all(dir);
}

// With the binary at /b/bin/t, "../src/x.cpp" becomes /b/src/x.cpp. When the link cannot be read,
// the relative path comes back unchanged.
fs::path source_file(const char* file) {
  fs::path p(file);
  if (p.is_absolute()) return p;
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return p;
  return (exe.parent_path() / p).lexically_normal();
}

bool StepsRun::has_png(const std::string& name) const {
  return fs::exists(dir / "png" / name);
}

namespace {

// Plays the files (by path) into the run's directory, checking after every step what the run
// checks, and every picture it wrote once it is over.
void play_checked(StepsRun& run, const std::vector<std::string>& paths, bool verbose) {
  app::ClientOptions o;
  o.scripts = paths;
  o.data_dir = (run.dir / "data").string();
  o.png_dir = (run.dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 30000;  // the host's clock: a long wait costs no wall time
  o.verbose = verbose;
  o.print_dumps = true;  // the tests read the dumps
  std::set<std::string> dead;
  o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost& hh) {
    for (const std::string& d : dead_guide_bindings(L.hud.guide, hh.screen)) {
      // Keyed by the text without the step, so a binding still dead ten steps later stays one
      // entry, under the step that first showed it.
      if (dead.insert(d).second) run.dead_bindings.push_back(where + ": " + d);
    }
  };
  std::istringstream in;
  std::ostringstream out, err;
  run.rc = app::run_client(o, in, out, err);
  run.out = out.str();
  run.err = err.str();
  // Every pictured screen as a person would look at it.
  for (const std::string& f : unallowed_findings(run.dir / "png", LayoutAllowList::shipped())) {
    ADD_FAILURE() << "layout: " << f << " (mend it, or say why in app/layout-allow.txt)";
  }
}

fs::path app_dir() {
  // /s/testsupport/steps_run.cpp gives /s/app: one parent_path drops the file name, the next its
  // folder.
  return source_file(__FILE__).parent_path().parent_path() / "app";
}

// The run's own steps file, written into its directory made anew.
fs::path write_after_road(StepsRun& run, const std::string& tag, const std::string& steps) {
  const fs::path file = after_road_steps(tag);
  run.dir = file.parent_path();
  fs::remove_all(run.dir);
  fs::create_directories(run.dir);
  // The temporary stream closes at the end of this statement, so the steps are written out before
  // the client opens the file.
  std::ofstream(file) << steps;
  return file;
}

}  // namespace

void play_steps(StepsRun& run, const std::string& tag, const std::vector<std::string>& files,
                bool verbose) {
  run.dir = fs::temp_directory_path() / ("qm-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(run.dir);
  std::vector<std::string> paths;
  for (const std::string& f : files) paths.push_back((app_dir() / f).string());
  play_checked(run, paths, verbose);
}

void play_steps_after_road(StepsRun& run, const std::string& tag, const std::string& steps) {
  const fs::path file = write_after_road(run, tag, steps);
  play_checked(run, {(app_dir() / "road.steps").string(), file.string()}, false);
}

fs::path after_road_steps(const std::string& tag) {
  return fs::temp_directory_path() / ("qm-" + tag + "-" + std::to_string(::getpid())) /
         (tag + ".steps");
}

void play_after_road(StepsRun& run, const std::string& tag, const std::string& steps,
                     app::ClientOptions o) {
  const fs::path file = write_after_road(run, tag, steps);
  // Replaces whatever scripts and folders the caller put in o; its after_step stays, and
  // run.dead_bindings is not filled here.
  o.scripts = {(app_dir() / "road.steps").string(), file.string()};
  o.data_dir = (run.dir / "data").string();
  o.png_dir = (run.dir / "png").string();
  std::istringstream in;
  std::ostringstream out, err;
  run.rc = app::run_client(o, in, out, err);
  run.out = out.str();
  run.err = err.str();
}

}  // namespace qm::test
