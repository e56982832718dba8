/*
 * Tests the allow list from its parts up to the real sessions. Small literal lists and .layout
 * files written to a temporary directory check the parsing, the matching and the two reports. The
 * shipped list is then read whole, and finally held against pictures made by playing the steps
 * files, which makes that last test by far the heaviest.
 */
#include "testsupport/layout_allow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "testsupport/steps_run.h"

namespace qm::test {
namespace {

namespace fs = std::filesystem;

TEST(LayoutAllowList, EntriesNeedAReasonAndMatchByPictureAndPattern) {
  const auto list = LayoutAllowList::parse(
      "# the rows stand left of their list,\n"
      "# as the tracker places them\n"
      "* outside: button \"main_taskButton.png\" out of its scrolling list\n"
      "111-reward-board overlap: label \"免费刷新(2)\" over countdown \"*\"\n"
      "\n"
      "081-divination overlap: label \"4\" over label \"4\"\n"
      "nothing\n"
      "\n"
      "# Not mended yet: the rows overlap\n"
      "151-friends over: button \"*\" over *\n");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].reason,
            "the rows stand left of their list, as the tracker places them");
  // Line numbers count from 1 and include comments and blank lines.
  EXPECT_EQ(list.entries[1].line, 4);
  ASSERT_EQ(list.errors.size(), 3u);
  EXPECT_NE(list.errors[0].find("6: no reason above"), std::string::npos) << list.errors[0];
  EXPECT_NE(list.errors[1].find("7: no picture and finding"), std::string::npos);
  EXPECT_NE(list.errors[2].find("10: a fault to mend, not a reason"), std::string::npos)
      << list.errors[2];
  EXPECT_TRUE(list.allows("131-task-tracker",
                          "outside: button \"main_taskButton.png\" out of its scrolling list"));
  EXPECT_TRUE(list.allows("111-reward-board",
                          "overlap: label \"免费刷新(2)\" over countdown \"00:29:59\""));
  // The finding fits the entry, but the picture's name differs.
  EXPECT_FALSE(list.allows("112-reward-accepted",
                           "overlap: label \"免费刷新(2)\" over countdown \"00:29:59\""));
  // A refused line allows nothing, even where its text fits exactly.
  EXPECT_FALSE(list.allows("081-divination", "overlap: label \"4\" over label \"4\""));
}

TEST(LayoutAllowList, TheShippedListReadsWhole) {
  const auto list = LayoutAllowList::shipped();
  // front() is evaluated only when the expectation fails, and then there is an error to show.
  EXPECT_TRUE(list.errors.empty()) << list.errors.front();
}

TEST(LayoutAllowList, FindingsOfEveryPictureButTheStepsAreHeldAgainstIt) {
  // The process id keeps test processes running at the same time out of each other's directory.
  const fs::path dir = fs::temp_directory_path() / ("qm-layout-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // The unnamed stream closes at the end of the statement, so the text is on disk before it is
  // read back.
  std::ofstream(dir / "041-bag.layout") << "cut: label \"a\" of 2 lines in a box of 1\n"
                                        << "off-screen: label \"b\" beyond the screen's edge\n";
  std::ofstream(dir / "step-007.layout") << "cut: label \"c\" of 2 lines in a box of 1\n";
  const auto list = LayoutAllowList::parse("# said why\n041-bag cut: label \"a\"*\n");
  const auto left = unallowed_findings(dir, list);
  // Removed before the assertions, since a failing ASSERT returns at once and would leave the
  // directory behind.
  fs::remove_all(dir);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], "041-bag: off-screen: label \"b\" beyond the screen's edge");
}

// An entry no finding of any of the sessions' pictures matches is told with its line.
TEST(LayoutAllowList, AnEntryThatMatchesNothingIsTold) {
  const fs::path dir = fs::temp_directory_path() / ("qm-unmatched-" + std::to_string(::getpid()));
  fs::create_directories(dir / "a");
  fs::create_directories(dir / "b");
  std::ofstream(dir / "a" / "041-bag.layout") << "cut: label \"a\" of 2 lines in a box of 1\n";
  std::ofstream(dir / "b" / "161-mail-list.layout") << "covered: label \"x\" under floating text "
                                                       "\"y\"\n";
  std::ofstream(dir / "b" / "step-003.layout") << "off-screen: label \"z\" beyond the screen's "
                                                  "edge\n";
  const auto list = LayoutAllowList::parse(
      "# said why\n"
      "041-bag cut: label \"a\"*\n"
      "* covered: label \"*\" under floating text \"*\"\n"
      "044-compared cut: label \"a\"*\n"
      "* off-screen: label \"z\" beyond the screen's edge\n");
  const auto left = unmatched_entries({dir / "a", dir / "b"}, list);
  fs::remove_all(dir);
  EXPECT_EQ(left, (std::vector<std::string>{"line 4: 044-compared cut: label \"a\"*",
                                            "line 5: * off-screen: label \"z\" beyond the "
                                            "screen's edge"}));
}

// Every entry of the shipped list allows what some picture of the shipped sessions shows: the
// default session and every steps file played after the road.
TEST(LayoutAllowList, EveryShippedEntryMatchesAFindingOfTheShippedSessions) {
  const fs::path app = source_file(__FILE__).parent_path().parent_path() / "app";
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(app)) {
    const std::string name = e.path().filename().string();
    // road.steps is left out because it is played ahead of each of the others below.
    if (e.path().extension() == ".steps" && name != "road.steps") files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  // Guards against a wrong or nearly empty directory, where too few sessions would be played.
  ASSERT_GT(files.size(), 20u);
  // The pictures are read only after the last session, so every run is held until then.
  std::vector<std::unique_ptr<StepsRun>> runs;
  std::vector<fs::path> dirs;
  std::vector<std::string> whole;
  for (const std::string& f : app::default_scripts(app.string())) {
    // default_scripts() is given the app directory, and its results are cut down to bare file
    // names, the form the other sessions pass too.
    whole.push_back(fs::path(f).filename().string());
  }
  runs.push_back(std::make_unique<StepsRun>());
  play_steps(*runs.back(), "allow-default", whole);
  dirs.push_back(runs.back()->dir / "png");
  for (const std::string& f : files) {
    runs.push_back(std::make_unique<StepsRun>());
    play_steps(*runs.back(), "allow-" + fs::path(f).stem().string(), {"road.steps", f});
    // A session that broke off may lack pictures, and good entries would then look unmatched; so
    // the test stops here.
    ASSERT_EQ(runs.back()->rc, 0) << f << runs.back()->err;
    dirs.push_back(runs.back()->dir / "png");
  }
  // All directories go in together, because an entry needs a match in just one session.
  for (const std::string& e : unmatched_entries(dirs, LayoutAllowList::shipped())) {
    ADD_FAILURE() << "app/layout-allow.txt " << e << " allows nothing the sessions show";
  }
}

// A star may stand for nothing ("a*" on "a"), and a pattern must cover the whole text: "abc" does
// not match "abcd". In "a*c" on "abd" the star takes all that is left and the "c" stays unmatched.
TEST(LayoutAllowList, WildcardsStandForAnyRun) {
  EXPECT_TRUE(wildcard_match("a*c", "abbbc"));
  EXPECT_TRUE(wildcard_match("a*", "a"));
  EXPECT_TRUE(wildcard_match("[主]*", "[主]深入山寨"));
  EXPECT_FALSE(wildcard_match("a*c", "abd"));
  EXPECT_FALSE(wildcard_match("abc", "abcd"));
}

}  // namespace
}  // namespace qm::test
