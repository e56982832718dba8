// Main screen and navigation: the main screen with its bars, badges, fly-ins and stamina, the
// feature router, feature opening.
//
// Slots this subsystem asks for (hud_slots.h): of the walking scene `globalSceneType`,
// `QMSceneQuit`, `QMSceneRecover`, `QMSceneAutoGuideStop` (scene.*); of later subsystems the
// fields of `neighbours`. A router type whose screen belongs to a subsystem not built yet logs
// one line naming the type until that subsystem registers its opener.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>

#include "host/value.h"
#include "hud/function_open.h"
#include "hud/guide.h"
#include "hud/helper.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "hud/main_stamina.h"
#include "hud/main_ui.h"
#include "hud/router.h"
#include "ui/function_types.h"

namespace qm {

class Logic;

class Hud {
 public:
  explicit Hud(Logic& logic);
  // Declares the main screen's messages, registers its handlers and listeners and fills the
  // slots the router and feature opening answer for.
  void init();
  // A new entry into the game: badges, the open features and the main screen's records start
  // afresh, so that a second character inherits nothing of the first.
  void reset_for_entry();

  HudSceneSlots scene;
  HudNeighbours neighbours;
  FunctionOpen functionOpen;  // the feature-open table and the features open for the character
  MainIcons icons;            // the 30 badge slots
  MainUi mainUi;              // the main screen's build, bars and buttons
  MainOpen mainOpen;          // new features on the bars
  MainStamina stamina;        // reminders, the stamina purchase reply, the daily-task notice
  Guide guide;                // the new-player guide and its target registry
  Helper helper;              // the assistant screen

  // Forgets the main screen's object ids so that it is built again when next needed.
  void QMDeleteMainUIid() { mainUi.QMDeleteMainUIid(); }
  void QMCreateMainUI(bool head = true, bool charInfo = true, bool right = true, bool task = true) {
    mainUi.QMCreateMainUI(head, charInfo, right, task);
  }

 private:
  void register_own_openers();
  void fill_guide_slots();
  void fill_helper_slots();
  Logic& L;
};

}  // namespace qm
