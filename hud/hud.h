// Main screen and navigation: the main screen with its bars, badges, fly-ins and stamina, the
// feature router, feature opening.
//
// Slots this subsystem asks for (hud_slots.h): of the walking scene `globalSceneType`,
// `QMSceneQuit`, `QMSceneRecover`, `QMSceneAutoGuideStop` (scene.*); of later subsystems the
// fields of `neighbours`. A router type whose screen belongs to a subsystem not built yet logs
// one line naming the type until that subsystem registers its opener.
#pragma once

#include <memory>

namespace qm {

class Logic;
class FunctionOpen;
class MainIcons;
class MainUi;
class MainOpen;
class MainStamina;
class Guide;
class Helper;
struct HudSceneSlots;
struct HudNeighbours;

// The parts are held out of line: a reader includes the header of the part it uses (hud/main_ui.h
// for `hud.mainUi`, ...), so a touch of one part recompiles its readers only.
class Hud {
 public:
  explicit Hud(Logic& logic);
  ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;
  // Declares the main screen's messages, registers its handlers and listeners and fills the
  // slots the router and feature opening answer for.
  void init();
  // A new entry into the game: badges, the open features and the main screen's records start
  // afresh, so that a second character inherits nothing of the first.
  void reset_for_entry();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;

 public:
  HudSceneSlots& scene;        // hud/hud_slots.h
  HudNeighbours& neighbours;   // hud/hud_slots.h
  FunctionOpen& functionOpen;  // hud/function_open.h: the feature-open table and the open features
  MainIcons& icons;            // hud/main_icons.h: the 30 badge slots
  MainUi& mainUi;              // hud/main_ui.h: the main screen's build, bars and buttons
  MainOpen& mainOpen;          // hud/main_open.h: new features on the bars
  MainStamina& stamina;        // hud/main_stamina.h: reminders, stamina purchase, daily-task notice
  Guide& guide;                // hud/guide.h: the new-player guide and its target registry
  Helper& helper;              // hud/helper.h: the assistant screen

  void QMCreateMainUI(bool head = true, bool charInfo = true, bool right = true, bool task = true);

 private:
  void register_own_openers();
  void fill_guide_slots();
  void fill_helper_slots();
  Logic& L;
};

}  // namespace qm
