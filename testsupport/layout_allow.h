// The layout check's findings of a session's pictured screens (name.layout beside name.png),
// held against the allow list app/layout-allow.txt: what is left is what a person would find
// wrong in a picture and nobody has said why it is so.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace qm::test {

struct LayoutAllowList {
  struct Entry {
    std::string picture;  // a picture's name without ".png", or "*" for every one
    std::string finding;  // the finding; "*" stands for any run of characters
    std::string reason;   // the comment above it
    int line = 0;         // where it stands in the file
  };
  std::vector<Entry> entries;
  // Lines of the file that are no entry, have no reason above them or a reason that tells of a
  // fault still to mend ("Not mended yet"): a finding is mended, or allowed for a reason.
  std::vector<std::string> errors;

  static LayoutAllowList parse(const std::string& text);
  static LayoutAllowList shipped();  // app/layout-allow.txt
  bool allows(const std::string& picture, const std::string& finding) const;
};

// "picture: finding" for every finding of the pictures in png_dir that the list does not allow
// (pictures written at every step, step-NNN, are not looked at).
std::vector<std::string> unallowed_findings(const std::filesystem::path& png_dir,
                                            const LayoutAllowList& allow);

// "line N: PICTURE FINDING" for every entry that no finding of the pictures in png_dirs matches:
// an entry outliving what it allowed would allow the next fault of its kind unseen.
std::vector<std::string> unmatched_entries(const std::vector<std::filesystem::path>& png_dirs,
                                           const LayoutAllowList& allow);

// Whether text matches pattern, "*" in it standing for any run of characters.
bool wildcard_match(const std::string& pattern, const std::string& text);

}  // namespace qm::test
