// The settings box: music, sound effects and other players' display, the player's id, the
// channel's account button, the customer contacts and the quit box; and the framed panel that
// other screens build their boxes on.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "account/contacts.h"
#include "runtime/slot.h"
#include "ui/ui_types.h"

namespace qm {

class Logic;
class Message;

inline constexpr const char* kSettingsSheet = "uitexture/uiSystemSetting/systemSetting.plist";

// The three switches: 0 off, 1 on; any other value is what the store held (no tick).
struct SystemInfo {
  int music = -1;
  int soundEffect = -1;
  int screen = -1;  // 1: other players hidden
};

// The quit box's counters, -1 until the first reply; kept between openings.
struct QuitCounters {
  std::int64_t vp = -1, maze = -1, arena = -1, reward = -1;
};

class SettingsScreen {
 public:
  static constexpr int kMusic = 1, kSoundEffect = 2, kScreen = 3;

  explicit SettingsScreen(Logic& logic);
  // Registers the handlers, the reply handler of the counters and the router entry.
  void init();

  void QMCreateSystemSetting();
  // {root, frame}: a framed panel w x h centred in the window; the caller adds the root.
  UiPair QMCreateBgBy9(double w, double h);

  void QMClickMusic();
  void QMClickSoundEffect();
  void QMClickScreen();
  void QMSSSetStatus(int which, int state);
  void QMSSGetXMLData();
  void QMCleanSSData();
  void QMSSCloseBtn();
  void QMSwitchA();
  void QMUcButtonBackToLogin();
  void QMSSCreateContact();
  void QMSSCloseContact();
  int QMCreateQuitGame();
  void QMSSCloseQuit();
  void CS_GetCharInfoLast();
  void SC_GetCharInfoLast(int fd, Message& msg);

  // What the walking scene does with the players switch; its module replaces this. Until then
  // only the setting is stored.
  Slot<void(int flag)> QMSceneSetOtherPlayersBeShow;

  ContactTables contact;
  SystemInfo systemInfo;
  QuitCounters ssExit;

  // Screen state.
  UiId box;
  double box_w = 0, box_h = 0;
  std::array<UiId, 3> check_boxes, ticks;
  UiId quit_box, contact_box;

 private:
  void toggle(int which, int& state);
  Logic& L;
};

}  // namespace qm
