// The headless host's plot pages and NPC dialogs: the page panels of narration and dialogue
// (QMClickPageTurn is called with the seconds passed while one is shown), comic pages that a
// touch turns (QMClickPlot) and whose turn ends after its seconds with the page's handler, the
// menu layer shown or hidden, the NPC dialog box (closed by a touch outside its buttons), and
// the stories' played flags kept per character in the settings store.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class PlotPages {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Host time passes: due page turns end, and a shown panel hears the seconds passed.
  void step(std::int64_t tick_ms);
  // The tick from which step() has work (headless/step_due.h); resume() as the scene's.
  std::int64_t next_due() const;
  void resume(std::int64_t last_tick_ms) { last_tick_ = last_tick_ms; }

  // ---- Reading ----------------------------------------------------------------------------
  std::vector<int> panels();       // page panels still shown, oldest first
  std::vector<int> comic_pages();  // comic pages still shown, oldest first
  int turning() const { return static_cast<int>(turns_.size()); }
  bool menu_layer_visible = true;
  int dialogs = 0;  // NPC dialog boxes opened

 private:
  struct Turn {
    int page = 0;
    std::int64_t due_ms = 0;
    std::string handler;
  };
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::vector<int> panels_, pages_;
  std::vector<std::pair<int, std::string>> page_handlers_;
  std::vector<Turn> turns_;
  std::optional<std::int64_t> last_tick_;
};

}  // namespace qm::headless
