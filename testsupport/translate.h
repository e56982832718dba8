// A host localiser for tests of a screen's texts: it translates a text only when it is asked
// under the context given here, so a screen that shows the translation read the text through
// that context, and one that shows the text as written read it through another.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "headless/headless_host.h"

namespace qm::test {

// What the localiser makes of a text it translates.
inline std::string translated(const std::string& text) {
  return "译:" + text;
}

// Texts by context; every other text comes back as it was asked.
inline void translate_in_context(headless::HeadlessHost& hh,
                                 std::multimap<std::string, std::string> texts_by_context) {
  hh.host.CQMNSLocalizedString = [texts = std::move(texts_by_context)](const std::string& text,
                                                                       const std::string& context) {
    auto [from, to] = texts.equal_range(context);
    for (auto it = from; it != to; ++it) {
      if (it->second == text) return translated(text);
    }
    return text;
  };
}

// Whether the translation of a text stands anywhere on the screen (within a longer text too: a
// label made of several texts) or in a floating text. A text with a number filled in is
// looked for filled: the localiser translated its format, and the screen shows
// translated(filled).
inline bool shows_translated(const headless::Screen& screen, const std::string& text) {
  const std::string t = translated(text);
  if (!screen.find_text_containing(t).empty()) return true;
  for (const auto& toast : screen.toasts) {
    if (toast.text.find(t) != std::string::npos) return true;
  }
  return false;
}

// Plays each case in a world of its own whose localiser knows every case's text (`text`) under
// its context (`context`): ready(w) once the localiser stands, then the case's way to its text
// (`reach`), then seen(w, case) says whether the screen shows it translated.
template <class World, class Cases, class Seen, class Ready = void (*)(World&)>
void expect_each_read_through_its_context(
    const Cases& cases, Seen seen, Ready ready = [](World&) {}) {
  std::multimap<std::string, std::string> texts;
  for (const auto& c : cases) texts.emplace(c.context, c.text);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    World w;
    translate_in_context(w.hh, texts);
    ready(w);
    c.reach(w);
    EXPECT_TRUE(seen(w, c));
  }
}

// The same localiser, for a world to install before its logic starts (World::Options).
inline std::function<void(headless::HeadlessHost&)> translate_from_start(
    std::multimap<std::string, std::string> texts_by_context) {
  return [texts = std::move(texts_by_context)](headless::HeadlessHost& hh) {
    translate_in_context(hh, texts);
  };
}

}  // namespace qm::test
