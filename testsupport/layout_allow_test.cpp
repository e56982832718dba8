#include "testsupport/layout_allow.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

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
      "nothing\n");
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_EQ(list.entries[0].reason,
            "the rows stand left of their list, as the tracker places them");
  ASSERT_EQ(list.errors.size(), 2u);
  EXPECT_NE(list.errors[0].find("6: no reason above"), std::string::npos) << list.errors[0];
  EXPECT_NE(list.errors[1].find("7: no picture and finding"), std::string::npos);
  EXPECT_TRUE(list.allows("131-task-tracker",
                          "outside: button \"main_taskButton.png\" out of its scrolling list"));
  EXPECT_TRUE(list.allows("111-reward-board",
                          "overlap: label \"免费刷新(2)\" over countdown \"00:29:59\""));
  EXPECT_FALSE(list.allows("112-reward-accepted",
                           "overlap: label \"免费刷新(2)\" over countdown \"00:29:59\""));
  EXPECT_FALSE(list.allows("081-divination", "overlap: label \"4\" over label \"4\""));
}

TEST(LayoutAllowList, TheShippedListReadsWhole) {
  const auto list = LayoutAllowList::shipped();
  EXPECT_TRUE(list.errors.empty()) << list.errors.front();
}

TEST(LayoutAllowList, FindingsOfEveryPictureButTheStepsAreHeldAgainstIt) {
  const fs::path dir = fs::temp_directory_path() / ("qm-layout-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "041-bag.layout") << "cut: label \"a\" of 2 lines in a box of 1\n"
                                        << "off-screen: label \"b\" beyond the screen's edge\n";
  std::ofstream(dir / "step-007.layout") << "cut: label \"c\" of 2 lines in a box of 1\n";
  const auto list = LayoutAllowList::parse("# said why\n041-bag cut: label \"a\"*\n");
  const auto left = unallowed_findings(dir, list);
  fs::remove_all(dir);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], "041-bag: off-screen: label \"b\" beyond the screen's edge");
}

TEST(LayoutAllowList, WildcardsStandForAnyRun) {
  EXPECT_TRUE(wildcard_match("a*c", "abbbc"));
  EXPECT_TRUE(wildcard_match("a*", "a"));
  EXPECT_TRUE(wildcard_match("[主]*", "[主]深入山寨"));
  EXPECT_FALSE(wildcard_match("a*c", "abd"));
  EXPECT_FALSE(wildcard_match("abc", "abcd"));
}

}  // namespace
}  // namespace qm::test
