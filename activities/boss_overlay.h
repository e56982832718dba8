// What the public and the world boss overlays draw alike: the sheets they share, the buttons of
// their left column, the boss's HP bar, the prompt that holds the scene before the fight and the
// frame and buttons of their boxes. Each overlay keeps its own record of what it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

struct Host;
class Logic;

// The two sheets an overlay's build loads. Only what a build loaded is released: a second
// reset, or one while the battle holds its own sheet, releases nothing of another's.
class BossOverlaySheets {
 public:
  void load(Host& h);
  void release(Host& h);
  // A new game's host holds no sheet of the last one: nothing is left to release.
  void forget() { loaded_ = false; }

 private:
  bool loaded_ = false;
};

// A row of the left column: its title picture at (dx, dy) from the window's top-left corner,
// and what it names placed beside the title.
int boss_column_title(Logic& L, const std::string& picture, double dx, double dy);
void boss_place_beside_title(Logic& L, int id, double titleDx, double titleDy);
// A white text for beside a title, on the UI layer.
int boss_column_text(Logic& L, const std::string& text, int size);

// A two-picture button of the left column's button row, dx from the window's left edge.
int boss_column_button(Logic& L, const std::string& handler, const std::string& normal,
                       const std::string& pressed, double dx);
// A button the player's VIP level does not open yet: grey with the VIP mark, and still
// pressable, so that a press can tell why.
void boss_mark_vip_only(Logic& L, int button);

struct BossHpBar {
  int background = 0;
  int bar = 0;
};
// The boss's HP bar at the window's top-right corner, with the boss's icon and level: none when
// the group or monster row is missing or the boss has no HP left. `boss` names the boss in the
// warning a missing icon logs.
std::optional<BossHpBar> boss_hp_bar(Logic& L, std::optional<std::int64_t> groupId,
                                     std::optional<std::int64_t> monsterId, std::int64_t hp,
                                     bool onMenuLayer, const std::string& boss);

// The prompt above the window's centre that holds the scene until the fight begins; the scene
// is locked while it shows.
int boss_ready_prompt(Logic& L, const std::string& text);

// A box's frame above the window's centre, with the mask that keeps the scene's touches off.
int boss_box_frame(Logic& L, double width, double height);
// OK and cancel side by side at the bottom of a 500-wide box.
void boss_box_ok_cancel(Logic& L, int box, const std::string& okHandler,
                        const std::string& cancelHandler);

}  // namespace qm
