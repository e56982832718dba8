// The README as a newcomer follows it: its table of sessions names every steps file with the
// command that plays it, and its lists of steps, server commands and options are those the
// program's --help lists and its session runner reads; the play page's address line is one the
// program prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/session.h"
#include "testsupport/steps_run.h"
#include "testsupport/wall_clock_guard.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

fs::path root() {
  return test::source_file(__FILE__).parent_path().parent_path();
}

std::string readme() {
  std::ifstream in(root() / "README.md");
  return {std::istreambuf_iterator<char>(in), {}};
}

// The text from the heading `from` (a whole line) to the next heading of its level or above.
std::string section(const std::string& text, const std::string& from) {
  const std::size_t at = text.find("\n" + from + "\n");
  if (at == std::string::npos) return {};
  const std::size_t level = from.find(' ');
  std::size_t end = at + from.size() + 2;
  for (;;) {
    end = text.find("\n#", end);
    if (end == std::string::npos) break;
    const std::size_t hashes = text.find_first_not_of('#', end + 1) - end - 1;
    if (hashes <= level) break;
    ++end;
  }
  return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at);
}

// The first word of every `span` of a text.
std::set<std::string> first_words_in_ticks(const std::string& text) {
  std::set<std::string> out;
  static const std::regex tick("`([^` ]+)[^`]*`");
  for (std::sregex_iterator i(text.begin(), text.end(), tick), e; i != e; ++i) {
    out.insert((*i)[1]);
  }
  return out;
}

// The help's lines between the one starting with `from` and the next unindented one: of each,
// the left column (up to a gap of two spaces), split at ", ", first word of each part.
std::set<std::string> help_words(const std::string& help, const std::string& from) {
  std::set<std::string> out;
  std::istringstream in(help.substr(help.find("\n" + from) + 1));
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line) && line.rfind("  ", 0) == 0) {
    if (line[2] == ' ') continue;  // a description's next line
    std::string left = line.substr(2, line.find("  ", 2) - 2);
    // "stamina N, exp N" names two; "if TEXT, else, end the steps to else play" three, and its
    // description follows the last with one space.
    for (std::size_t at = 0; at != std::string::npos;) {
      const std::size_t comma = left.find(", ", at);
      const std::string part = left.substr(at, comma == std::string::npos ? comma : comma - at);
      out.insert(part.substr(0, part.find(' ')));
      if (std::count(part.begin(), part.end(), ' ') > 3) break;
      at = comma == std::string::npos ? comma : comma + 2;
    }
  }
  return out;
}

TEST(Readme, TheSessionsTableNamesEveryStepsFileWithTheCommandThatPlaysIt) {
  const std::string table = section(readme(), "## The sessions");
  static const std::regex row(R"re(\n\| `(app/[a-z_]+\.steps)` \|[^\n]*\| ([^|\n]+) \|)re");
  std::vector<std::string> files, commands;
  for (std::sregex_iterator i(table.begin(), table.end(), row), e; i != e; ++i) {
    files.push_back((*i)[1]);
    commands.push_back((*i)[2]);
  }
  std::set<std::string> shipped;
  for (const auto& e : fs::directory_iterator(root() / "app")) {
    if (e.path().extension() == ".steps") shipped.insert("app/" + e.path().filename().string());
  }
  EXPECT_EQ(std::set<std::string>(files.begin(), files.end()), shipped)
      << "a row for every steps file of app/, and none for a file that is gone";
  const std::vector<std::string> whole = default_script_names();
  ASSERT_GE(files.size(), whole.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (i < whole.size()) {
      EXPECT_EQ(files[i], whole[i]) << "the default session's files first, in the order it plays";
      EXPECT_EQ(commands[i], i == 0 ? "`bash scripts/run.sh` (the default session, in this order)"
                                    : "default session")
          << files[i];
    } else {
      EXPECT_EQ(commands[i],
                "`bash scripts/run.sh --script app/road.steps --script " + files[i] + "`")
          << "a side session plays after the road";
    }
  }
}

TEST(Readme, ItsStepsServerCommandsAndOptionsAreThoseOfTheProgram) {
  const std::string text = readme();
  const std::string help = client_usage();
  // One line of each kind of step the runner reads; every kind must have one.
  const char* examples[] = {"touch text 确定",
                            "type 1 甲",
                            "wait 10",
                            "expect 甲",
                            "expect-ingame",
                            "answer ok",
                            "png a.png",
                            "open 1",
                            "server level 2",
                            "dump",
                            "call QMTick",
                            "close-tip",
                            "reconnect",
                            "walk 1 2",
                            "touch-figure 甲",
                            "expect-scene 14000",
                            "battle 1 2",
                            "battle-over",
                            "drag a b",
                            "swipe 0 0 1 1",
                            "land a.png",
                            "if 甲",
                            "else",
                            "end",
                            "if-touchable text 甲"};
  std::set<int> kinds;
  std::set<std::string> words;
  for (const char* line : examples) {
    const ParsedLine p = parse_step(line);
    ASSERT_TRUE(p.step) << line << ": " << p.error;
    kinds.insert(static_cast<int>(p.step->op));
    words.insert(std::string(line).substr(0, std::string(line).find(' ')));
  }
  for (int k = 0; k <= static_cast<int>(Step::Op::End); ++k) {
    EXPECT_TRUE(kinds.count(k)) << "step kind " << k << " has no line here, nor maybe in the "
                                << "README's and the help's lists";
  }
  std::set<std::string> listed;
  for (const std::string& w : first_words_in_ticks(section(text, "## Steps"))) {
    const ParsedLine p = parse_step(w);
    if (p.step || (!p.error.empty() && p.error.rfind("unknown step", 0) != 0)) listed.insert(w);
  }
  EXPECT_EQ(listed, words) << "the README's steps";
  EXPECT_EQ(help_words(help, "steps ("), words) << "the help's steps";

  EXPECT_EQ(first_words_in_ticks(section(text, "### Server commands")),
            help_words(help, "server commands"))
      << "the README's server commands, against the help's";

  std::set<std::string> options, help_options;
  for (const std::string& w : first_words_in_ticks(section(text, "### Options"))) {
    if (w.rfind("--", 0) == 0) options.insert(w);
  }
  for (const std::string& w : help_words(help, "options")) help_options.insert(w);
  help_options.insert("--record");  // told below the help's lists
  EXPECT_EQ(options, help_options) << "the README's options, against the help's";
}

// The address line the README shows is the program's, but for the port, which is any free one.
TEST(Readme, ThePlayPagesAddressLineIsTheOneThePlayPrints) {
  static const std::regex port("127\\.0\\.0\\.1:[0-9]+/");
  const std::string text = section(readme(), "## The play page");
  static const std::regex sample("`(play: open [^`]*)`");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(text, m, sample));
  test::wall::Allowance serves("the play page serves a real socket in real time");
  ClientOptions o;
  o.play = true;
  std::istringstream in("quit\n");
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str();
  const std::string printed = std::regex_replace(out.str(), port, "127.0.0.1:PORT/");
  EXPECT_NE(printed.find(std::regex_replace(m[1].str(), port, "127.0.0.1:PORT/") + "\n"),
            std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace qm::app
