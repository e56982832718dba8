// The headless host's battle scene: the battle background, figures with their movies, states,
// positions, fades, head heights, speech bubbles and floating numbers; skill effects; the
// scene's darkening, flashes and shakes; the loader, which calls the named handler back when
// loading ends; and a journal of every battle call with the tick at which it happened, so that
// a test reads a round as a timeline.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

struct FloatingNumber {
  std::int64_t tick = 0;
  std::int64_t amount = 0;
  int kind = 0;  // 0 damage, 1 healing
  int crit = 0, parry = 0;
  std::int64_t newHp = 0;
};

struct BattleFigure {
  int id = 0;
  std::string name;
  std::int64_t maxhp = 0, hp = 0;
  // The animation shown now.
  std::string movie;
  int frames = 0;
  double secondsPerFrame = 0;
  int state = 0;  // 1 attack, 2 stand, 3 run, 4 prepare, 5 hit, 6 dead
  int side = 0;
  double scale = 1;
  double x = 0, y = 0;  // relative to the battle scene's centre
  double fadeIn = 0;    // seconds of the last fade-in, 0 for none
  bool fadedOut = false;
  double headHeight = 120;
  std::vector<std::string> bubbles;
  std::vector<FloatingNumber> numbers;
  int nameLabel = 0, hpLabel = 0, numberLabel = 0, bubbleLabel = 0;
};

struct BattleEffect {
  int id = 0;
  int side = 0;
  std::string pattern;
  int frames = 0;
  double secondsPerFrame = 0;
  int mode = 0;  // 0 in place, 1 flying; -1 a looping effect
  double x = 0, y = 0, desX = 0, desY = 0;
  std::int64_t startTick = 0;
};

struct JournalEntry {
  std::int64_t tick = 0;
  std::string op;    // the host operation
  std::string text;  // its arguments as a person reads them
};

// A skill button's settings as the host keeps them.
struct SkillButton {
  bool usable = true, blocked = false;
  int cooldown = 0;
  int cdLabel = 0;
};

class BattleScene {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // Runs before each frame of the host: the loader ends when its time has come, and effects
  // whose play time is over leave the screen.
  void step();
  // The tick from which step() has work (headless/step_due.h).
  std::int64_t next_due() const;
  // Forgets the battle's figures, effects, skill buttons and bars (its journal stays): after
  // the battle scene has left the screen, and at a fresh start of the logic.
  void clear();

  std::map<int, BattleFigure> figures;
  std::map<int, BattleEffect> effects;
  std::optional<int> scene;  // the battle scene object
  bool dark = false;
  int blinks = 0, shocks = 0;

  // How long the loader takes (ms of the tick); with auto_loading false it waits for a test.
  std::int64_t load_ms = 0;
  bool auto_loading = true;
  // The head height the host reports for a new figure.
  double head_height = 120;

  std::map<int, SkillButton> skill_buttons;
  std::map<int, std::int64_t> blood_bars;  // bar -> its maximum

  std::vector<JournalEntry> journal;
  // Entries of an operation, optionally only those whose text holds part.
  std::vector<JournalEntry> entries(std::string_view op, std::string_view part = {}) const;
  // The tick of the first entry of op (whose text holds part), or none.
  std::optional<std::int64_t> first_tick(std::string_view op, std::string_view part = {}) const;
  // The journal as lines "tick ms  op  text", from the tick given on.
  std::string timeline(std::int64_t from = 0) const;

 private:
  void note(const char* op, std::string text);
  std::string who(int id) const;

  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::optional<std::int64_t> loading_since_;
};

}  // namespace qm::headless
