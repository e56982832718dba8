/*
 * Builds the settings box on the interface layer, the contact and quit boxes on the message layer,
 * and the framed panel that the first two stand on. Buttons carry handler names as strings, which
 * init() ties to methods, so a press comes back through L.handlers. Opening the box reads the
 * three stored switches into systemInfo and asks the server for the quit counters; the reply fills
 * ssExit, which the quit box prints when it is next built. The ids box and contact_box also guard
 * against a second copy, so closing must reset the id as well as remove the node.
 */
#include "account/settings_screen.h"

#include "account/account.h"
#include "account/char_messages.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "host/ops_login_screens.h"
#include "hud/router.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {

constexpr int kChannelOwn = 100;
constexpr int kChannelKx = 102;
constexpr int kChannelUc = 103;
constexpr int kChannelTor = 106;
constexpr double kBoxW = 712, kBoxH = 312;
constexpr std::int64_t kShownIdModulo = 10000000;
constexpr const char* kContext = "系统设置界面";

// These three arrays share one index, which is the switch number less one: kMusic (1) is at 0 and
// kScreen (3) at 2. Reorder them together.
constexpr const char* kSwitchKeys[3] = {"Music", "SoundEffect", "Screen"};
constexpr const char* kSwitchLabels[3] = {
    "systemSetting_bgmusic.png", "systemSetting_soundeffect.png", "systemSetting_screen.png"};
constexpr const char* kSwitchHandlers[3] = {"QMClickMusic", "QMClickSoundEffect", "QMClickScreen"};

// A stored switch: 0 or 1 as it is; anything else (never written included) as -1.
int read_switch(const Value& v) {
  // A stored 1 stays 1 and a stored 7 becomes -1, which QMSSSetStatus later turns away, leaving
  // the box without a tick.
  std::int64_t n = v.as_int(-1);
  return (n == 0 || n == 1) ? static_cast<int>(n) : -1;
}

}  // namespace

// The slot's default body only stores the flag. L is declared after the slot and so is initialised
// later, which is fine because the lambda reads it when called, not when made.
SettingsScreen::SettingsScreen(Logic& logic)
    : QMSceneSetOtherPlayersBeShow(
          "QMSceneSetOtherPlayersBeShow",
          [this](int flag) { L.host.account.CQMSetXMLData("Screen", flag); }),
      contact(default_contacts()),
      L(logic) {}

// The lambdas keep this, so the object must stay where it is for as long as they are registered.
// The names must match the strings given to the buttons; some differ from the method they run,
// such as QMConnectUs and QMExitGame.
void SettingsScreen::init() {
  L.handlers.add("QMSSCloseBtn", [this] { QMSSCloseBtn(); });
  L.handlers.add("QMClickMusic", [this] { QMClickMusic(); });
  L.handlers.add("QMClickSoundEffect", [this] { QMClickSoundEffect(); });
  L.handlers.add("QMClickScreen", [this] { QMClickScreen(); });
  L.handlers.add("QMSwitchA", [this] { QMSwitchA(); });
  L.handlers.add("QMUcButtonBackToLogin", [this] { QMUcButtonBackToLogin(); });
  L.handlers.add("QMConnectUs", [this] { QMSSCreateContact(); });
  L.handlers.add("QMSSCloseContact", [this] { QMSSCloseContact(); });
  L.handlers.add("QMExitGame", [this] { QMCreateQuitGame(); });
  L.handlers.add("QMSSCloseQuit", [this] { QMSSCloseQuit(); });
  L.net.QMProtRegHandler(protCharInfoLast_S2C_Id,
                         [this](int fd, Message& m) { SC_GetCharInfoLast(fd, m); });
  L.router.register_opener(QMgameFunctionType::openSystemSet, [this](std::span<const Value>) {
    QMCreateSystemSetting();
    return Value();
  });
}

// The root is a bare sprite of the panel's size, centred in the window, and the frame and
// ornaments are its children. Positions inside the panel therefore count from 0 to w and 0 to h.
UiPair SettingsScreen::QMCreateBgBy9(double w, double h) {
  const auto& win = L.g.win;
  int root = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteSetContentSize(root, w, h);
  L.host.CQMSetSpriteAnchorPoint(root, 0.5, 0.5);
  L.host.CQMSetSpritePosition(root, win.globalWinCenterX, win.globalWinCenterY);
  int frame = L.ui._uiCreateScale9Sprite(w / 2, h / 2, 0.5, 0.5, w, h,
                                         "public_public_9scale_Background_2.png", root);
  // Both ranges leave out their ends: 814 gets the first ornament, 815 none and 980 the second.
  const char* top = nullptr;
  if (w > 799 && w < 815) top = "public_decorate_4.png";
  if (w > 970 && w < 981) top = "public_decorate_2.png";
  if (top) {
    // Both pictures are placed at the middle of the top edge; anchors 1 and 0 make one reach left
    // from there and the other right.
    L.ui._uiCreatePicture(top, root, 1, 0.5, w / 2, h, 1);
    L.ui._uiCreatePicture(top, root, 0, 0.5, w / 2, h, 1, false, std::nullopt, true);
  }
  L.ui._uiCreatePicture("public_decorate_3.png", root, 0.5, 0.5, 0, h, 2);
  L.ui._uiCreatePicture("public_equipPopBoxdecorate.png", root, 0.5, 0.5, w, h, 2);
  return UiPair{root, frame};
}

void SettingsScreen::QMSSGetXMLData() {
  systemInfo.music = read_switch(L.host.account.CQMGetXMLData(kSwitchKeys[0]));
  systemInfo.soundEffect = read_switch(L.host.account.CQMGetXMLData(kSwitchKeys[1]));
  systemInfo.screen = read_switch(L.host.account.CQMGetXMLData(kSwitchKeys[2]));
}

void SettingsScreen::QMCreateSystemSetting() {
  if (box) return;  // one settings box at a time
  // Loaded after the guard, so a refused second opening does not load it again; QMSSCloseBtn
  // releases it.
  L.host.CQMaddSpriteFramesWithFile(kSettingsSheet);
  UiPair bg = QMCreateBgBy9(kBoxW, kBoxH);
  int root = bg.first;
  L.host.CQMAddSpriteToInterFaceLayer(root);
  L.host.CQMCreateSceneMask(root);
  box = root;
  box_w = kBoxW;
  box_h = kBoxH;
  // Asked on opening so that the counters can arrive before the player presses the exit button.
  // Until they do, the quit box shows the previous ones.
  CS_GetCharInfoLast();
  // Must come before the switch rows below, which copy systemInfo into states.
  QMSSGetXMLData();

  L.ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMSSCloseBtn", 1, 1, kBoxW, kBoxH, 5,
                       2);
  int cid = L.account.platform_info.cid();
  const double bottom = 45, centre = kBoxW / 2;
  const char* back_login = "button/btn_back_login_00%d.png";
  // Three channels use a button with a handler of this class. The rest, the default included, get
  // one made by the host, which takes no handler name here.
  switch (cid) {
    case kChannelKx:
      L.ui._creatUi_Button("KXCenter_00%d.png", "", root, "QMSwitchA", 0.5, 0.5, centre, bottom,
                           std::nullopt, 2);
      break;
    case kChannelTor:
      L.ui._creatUi_Button("82torCenter_00%d.png", "", root, "QMSwitchA", 0.5, 0.5, centre, bottom,
                           std::nullopt, 2);
      break;
    case kChannelUc:
      L.ui._creatUi_Button(back_login, "", root, "QMUcButtonBackToLogin", 0.5, 0.5, centre, bottom,
                           std::nullopt, 2);
      break;
    case kChannelOwn:
      L.host.login_screens.CQMCreateSwitchBtn(root, centre + 110, bottom, back_login);
      break;
    default:
      L.host.login_screens.CQMCreateSwitchBtn(root, centre, bottom, back_login);
      break;
  }
  // With the centre at 356, channel 100 has contacts at 246 and the switch button at 466, and no
  // exit button. Elsewhere contacts stand at 130 and exit at 582.
  double contact_x = cid == kChannelOwn ? centre - 110 : 130;
  L.ui._creatUi_Button("systemContact_00%d.png", "", root, "QMConnectUs", 0.5, 0.5, contact_x,
                       bottom, std::nullopt, 2);
  if (cid != kChannelOwn) {
    L.ui._creatUi_Button("systemSetting_exitgame_00%d.png", "", root, "QMExitGame", 0.5, 0.5,
                         kBoxW - 130, bottom, std::nullopt, 2);
  }
  const int states[3] = {systemInfo.music, systemInfo.soundEffect, systemInfo.screen};
  for (int i = 0; i < 3; ++i) {
    double y = 225 - 55 * i;
    L.ui._uiCreatePicture(kSwitchLabels[i], root, 0, 0.5, 90, y);
    check_boxes[i] = L.ui._creatUi_Button("public_check_box_000.png", "", root, kSwitchHandlers[i],
                                          0.5, 0.5, 320, y);
    // The check box id must be stored first, since the tick is made as its child. The rows stand
    // at 225, 170 and 115.
    QMSSSetStatus(i + 1, states[i]);
  }
  L.ui._uiCreatePicture("systemSetting_systemset.png", root, 0.5, 1, centre, kBoxH - 12, 3);
  // Adding the modulus keeps the result from 0 to 9999999 even for a negative id: -3 gives
  // 9999997. No zeros are padded, so 100000123 shows as 123.
  std::int64_t shown = ((L.g.globalCharId % kShownIdModulo) + kShownIdModulo) % kShownIdModulo;
  L.ui._uiCreateQMLabelTTF(root, L.NSLocalizedString("玩家ID:", kContext) + std::to_string(shown),
                           "Helvetica", 26, RGBColorWhite, 420, 225, 0, 0.5);
}

// Makes the tick agree with state and records it in systemInfo. A wrong switch number or a state
// other than 0 and 1 changes nothing.
void SettingsScreen::QMSSSetStatus(int which, int state) {
  if (which < 1 || which > 3 || (state != 0 && state != 1)) return;
  int i = which - 1;
  if (state == 1) {
    // An existing tick is kept, so setting 1 twice does not stack two pictures.
    if (!ticks[i] && check_boxes[i]) {
      Point s = L.host.CQMGetSpriteConSize(*check_boxes[i]);
      ticks[i] = L.ui._uiCreatePicture("public_check_tick_000.png", check_boxes[i], 0.5, 0.5,
                                       s.x / 2, s.y / 2, 1);
    }
  } else if (ticks[i]) {
    L.ui._uiRemoveFromParent(ticks[i]);
    ticks[i].reset();
  }
  (which == kMusic         ? systemInfo.music
   : which == kSoundEffect ? systemInfo.soundEffect
                           : systemInfo.screen) = state;
}

void SettingsScreen::toggle(int which, int& state) {
  // (state + 1) mod 2 for the stored 0 and 1; a value the store should not hold counts as off.
  int next = state == 1 ? 0 : 1;
  // This call also writes the field that state refers to, which is why next is worked out
  // beforehand.
  QMSSSetStatus(which, next);
  state = next;
}

void SettingsScreen::QMClickMusic() {
  toggle(kMusic, systemInfo.music);
  L.host.CQMSetBGSoundIsPlay(systemInfo.music);
}

void SettingsScreen::QMClickSoundEffect() {
  toggle(kSoundEffect, systemInfo.soundEffect);
  L.host.CQMSetEffectIsPlay(systemInfo.soundEffect);
}

// Goes through the slot, so whatever is installed there receives the new value, 1 for hidden.
void SettingsScreen::QMClickScreen() {
  toggle(kScreen, systemInfo.screen);
  QMSceneSetOtherPlayersBeShow(systemInfo.screen);
}

// Forgets the ids without removing any node. The check boxes and ticks are children of the box, so
// it must run once the box is removed, or the next opening would take old ticks for its own.
void SettingsScreen::QMCleanSSData() {
  box.reset();
  box_w = box_h = 0;
  check_boxes = {};
  ticks = {};
}

void SettingsScreen::QMSSCloseBtn() {
  if (box) L.ui._uiRemoveFromParent(box);
  QMCleanSSData();
  L.host.CQMremoveSpriteFramesFromFile(kSettingsSheet);
}

// The box is closed and its sheet released before the host's interface opens.
void SettingsScreen::QMSwitchA() {
  QMSSCloseBtn();
  L.host.account.CQMOpenMarketInterface();
}

void SettingsScreen::QMUcButtonBackToLogin() {
  L.account_screens.login.QMOpenMarketInterface();
}

void SettingsScreen::QMSSCreateContact() {
  if (contact_box) return;
  int cid = L.account.platform_info.cid();
  const auto& rows = contact_rows(contact, cid);
  double n = static_cast<double>(rows.size());
  // Each row adds 45 to the height: four rows give 375 and five give 420.
  double w = 500, h = 195 + 45 * n;
  UiPair bg = QMCreateBgBy9(w, h);
  int root = bg.first;
  L.host.CQMAddSpriteToMsgBoxLayer(root);
  L.host.CQMCreateSceneMask(root);
  contact_box = root;
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMSSCloseContact", 1, 1, w, h, 5, 2);
  std::string sep = L.host.account.CQMJudgePlatform() ? ":    " : ":";
  for (std::size_t k = 0; k < rows.size(); ++k) {
    int i = static_cast<int>(k) + 1;
    // On channel 102 the slots run 0, 1, 2, 4, so in a box 375 high the rows stand at 285, 240,
    // 195 and 105.
    double slot = (cid == kChannelKx && i >= 4) ? i : i - 1;  // a gap above row 4 on 102
    double y = h - 90 - 45 * slot;
    L.ui._uiCreateQMLabelTTFWithRect(root, contact_line(rows[k], i, cid, sep), "Helvetica", 26, 415,
                                     0, 1, 2, RGBColorWhite, w / 2, y, 0.5, 0.5);
  }
}

void SettingsScreen::QMSSCloseContact() {
  if (contact_box) L.ui._uiRemoveFromParent(contact_box);
  contact_box.reset();
}

// The counters are turned into text here, so a reply that arrives while the box is open shows only
// at the next opening. The frame is itself the box's root, unlike the panels from QMCreateBgBy9.
int SettingsScreen::QMCreateQuitGame() {
  const auto& win = L.g.win;
  const double w = 360, h = 160 + 37 * 4;
  int frame = L.ui._uiCreateScale9Sprite(win.globalWinCenterX, win.globalWinCenterY, 0.5, 0.5, w, h,
                                         "public_public_9scale_Background_1.png");
  L.host.CQMAddSpriteToMsgBoxLayer(frame);
  L.host.CQMCreateSceneMask(frame);
  quit_box = frame;
  L.ui._uiCreatePicture("public_divisionline.png", frame, 0.5, 0.5, w / 2, h - 55, 1, false,
                        std::nullopt, false, true);
  L.ui._uiCreateQMLabelTTF(frame, L.NSLocalizedString("是否退出游戏", kContext), "", 22,
                           RGBColorWhite, w / 2, h - 30, 0.5, 0.5);
  const std::pair<const char*, std::int64_t> lines[4] = {{"体力剩余： ", ssExit.vp},
                                                         {"通天塔剩余： ", ssExit.maze},
                                                         {"剩余挑战次数： ", ssExit.arena},
                                                         {"剩余悬赏次数： ", ssExit.reward}};
  // With h at 308 the lines stand at 218, 183, 148 and 113, above the buttons at 40.
  for (int i = 0; i < 4; ++i) {
    L.ui._uiCreateQMLabelTTF(
        frame, L.NSLocalizedString(lines[i].first, kContext) + std::to_string(lines[i].second), "",
        24, RGBColorWhite, 40, h - 90 - 35 * i, 0, 0.5);
  }
  L.ui._creatUi_Button("sceneLoadTexture/btn_cancel_000%d.png", "", frame, "QMSSCloseQuit", 0.5,
                       0.5, w * 0.75, 40, std::nullopt, 2);
  L.host.login_screens.CQMCreateExitBtn(frame, w * 0.25, 40, "sceneLoadTexture/btn_OK_000%d.png");
  return frame;
}

void SettingsScreen::QMSSCloseQuit() {
  if (quit_box) L.ui._uiRemoveFromParent(quit_box);
  quit_box.reset();
}

// Starts the busy indicator that SC_GetCharInfoLast stops.
void SettingsScreen::CS_GetCharInfoLast() {
  L.net.send(protCharInfoLast_C2S_Id, {{"charId", L.g.globalCharId}});
  L.host.CQMStartRequestRunning();
}

void SettingsScreen::SC_GetCharInfoLast(int, Message& msg) {
  // A counter out of range keeps what the box would have shown.
  for (auto [field, counter] :
       {std::pair{"vp", &ssExit.vp}, std::pair{"maze", &ssExit.maze},
        std::pair{"arena", &ssExit.arena}, std::pair{"reward", &ssExit.reward}}) {
    // Each counter is judged by itself, so one bad field does not keep the others from being
    // updated.
    const Value& v = msg.get(field);
    if (v.is_number() && (ranges::count(v.as_int()) || v.as_int() == -1)) {
      *counter = v.as_int();  // -1: the server did not say
    } else {
      L._LogInfo("【Warning】", std::string("退出提示计数无效，保留原值：") + field);
    }
  }
  // Reached whatever the fields held, so a reply with bad counters still ends the busy state.
  L.host.CQMStopRequestRunning();
}

}  // namespace qm
