/*
 * Parses the allow list and holds the findings in the .layout files against it, one finding a
 * line. Both reports go through matches(), so an entry covers a finding in one exactly when it
 * counts as used in the other. unallowed_findings() asks which findings no entry covers, and
 * unmatched_entries() asks which entries cover no finding.
 */
#include "testsupport/layout_allow.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "testsupport/steps_run.h"

namespace qm::test {

namespace fs = std::filesystem;

// Greedy match that goes back only to the latest star. For "a*c" on "abbbc" the star first takes
// nothing; each "b" that is not "c" makes it take one character more, until the last "c" fits.
bool wildcard_match(const std::string& pattern, const std::string& text) {
  std::size_t p = 0, t = 0, star = std::string::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p, ++t;
    } else if (star != std::string::npos) {
      // Retrying the latest star is enough: an earlier one taking more text could only leave less
      // for the rest of the pattern.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Pattern left over here, beyond trailing stars, means the text ended too soon.
  return p == pattern.size();
}

namespace {

// The .layout files of the pictures in png_dir, by picture name (pictures written at every step,
// step-NNN, are not looked at).
std::vector<fs::path> layout_files(const fs::path& png_dir) {
  std::vector<fs::path> files;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(png_dir, ec)) {
    const std::string name = e.path().filename().string();
    if (e.path().extension() == ".layout" && name.rfind("step-", 0) != 0) files.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the reports in a steady order.
  std::sort(files.begin(), files.end());
  return files;
}

// The picture is compared whole: "*" alone means every picture, but "04*" is no pattern here.
bool matches(const LayoutAllowList::Entry& e, const std::string& picture,
             const std::string& finding) {
  return (e.picture == "*" || e.picture == picture) && wildcard_match(e.finding, finding);
}

}  // namespace

// An entry is "PICTURE FINDING"; the lines of "#" comments just above it give its reason, and
// a blank line ends a reason.
LayoutAllowList LayoutAllowList::parse(const std::string& text) {
  LayoutAllowList list;
  std::istringstream in(text);
  std::string reason;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty()) {
      reason.clear();
      continue;
    }
    if (line[0] == '#') {
      std::string r = line.substr(1);
      r.erase(0, r.find_first_not_of(' '));
      reason += (reason.empty() ? "" : " ") + r;
      continue;
    }
    // The first space ends the picture's name, so the name cannot hold one while the finding may.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos || space + 1 >= line.size()) {
      list.errors.push_back(std::to_string(number) + ": no picture and finding: " + line);
      continue;
    }
    if (reason.empty()) {
      list.errors.push_back(std::to_string(number) + ": no reason above: " + line);
      continue;
    }
    if (reason.rfind("Not mended yet", 0) == 0) {
      list.errors.push_back(std::to_string(number) + ": a fault to mend, not a reason: " + line);
      continue;
    }
    // The reason is kept after an entry, so entries directly below one another share it until a
    // blank line.
    list.entries.push_back(Entry{line.substr(0, space), line.substr(space + 1), reason, number});
  }
  return list;
}

LayoutAllowList LayoutAllowList::shipped() {
  const fs::path f = source_file(__FILE__).parent_path().parent_path() / "app" / "layout-allow.txt";
  std::ifstream in(f);
  std::stringstream text;
  if (in.is_open()) text << in.rdbuf();
  LayoutAllowList list = parse(text.str());
  // An unreadable file parses as empty text, which is no error in itself, so it is told here.
  if (!in.is_open()) list.errors.push_back(f.string() + " cannot be read");
  return list;
}

bool LayoutAllowList::allows(const std::string& picture, const std::string& finding) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& e) { return matches(e, picture, finding); });
}

std::vector<std::string> unmatched_entries(const std::vector<fs::path>& png_dirs,
                                           const LayoutAllowList& allow) {
  // One flag an entry, shared by all directories: a match in any one of them is enough.
  std::vector<bool> used(allow.entries.size(), false);
  for (const fs::path& dir : png_dirs) {
    for (const fs::path& f : layout_files(dir)) {
      const std::string picture = f.stem().string();
      std::ifstream in(f);
      for (std::string line; std::getline(in, line);) {
        for (std::size_t i = 0; i < allow.entries.size(); ++i) {
          if (!used[i] && !line.empty() && matches(allow.entries[i], picture, line)) used[i] = true;
        }
      }
    }
  }
  std::vector<std::string> out;
  for (std::size_t i = 0; i < allow.entries.size(); ++i) {
    const auto& e = allow.entries[i];
    if (!used[i])
      out.push_back("line " + std::to_string(e.line) + ": " + e.picture + " " + e.finding);
  }
  return out;
}

std::vector<std::string> unallowed_findings(const fs::path& png_dir, const LayoutAllowList& allow) {
  std::vector<std::string> out;
  for (const fs::path& f : layout_files(png_dir)) {
    const std::string picture = f.stem().string();
    std::ifstream in(f);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && !allow.allows(picture, line)) out.push_back(picture + ": " + line);
    }
  }
  return out;
}

}  // namespace qm::test
