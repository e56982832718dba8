/*
 * Builds the main screen out of host sprites and buttons, keeps its figures current and turns
 * touches into opened pages or scene changes. Two structs carry the state: logic says what should
 * be shown and survives a rebuild, while ids holds the objects of the present build and is emptied
 * with it. QMCreateMainUI sets logic first and then runs the draw methods, which return early when
 * their part is switched off. Buttons call back through handler names registered in init, and the
 * bars translate the touched object back into a function id. Objects bound to the guide are
 * tracked so that they can be released before their ids are lost.
 */
#include "hud/main_ui.h"

#include <algorithm>
#include <string>

#include "account/char_module.h"
#include "account/char_tables.h"
#include "host/ops_main_screen.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {
namespace {

constexpr int kGuideFirstHeadTemplate = 100000;

// The info strip's currencies by scene kind; the world boss (4) has no row and shows none.
bool face_has_row(int sceneType) {
  return sceneType == 1 || sceneType == 2 || sceneType == 3 || sceneType == 5;
}

// Amounts from one million up are cut to whole units of ten thousand: 999999 stays as it is,
// 1234567 becomes 123万. The remainder is dropped, not rounded. A translation without %d is
// returned unchanged.
std::string number_text(const Core& c, std::int64_t v) {
  if (v < 1000000) return std::to_string(v);
  std::string f = c.NSLocalizedString("%d万", "主界面");
  auto at = f.find("%d");
  if (at != std::string::npos) f.replace(at, 2, std::to_string(v / 10000));
  return f;
}

// Ties a bottom function id to its guide target and its flag slot. Target and id are equal except
// for 24, whose target is 16.
struct BottomTouch {
  int id;
  int guide;
  int icon;  // main icon, 0 none
};
constexpr BottomTouch kBottom[] = {{9, 9, 0},    {4, 4, 15}, {7, 7, 0}, {6, 6, 21}, {5, 5, 16},
                                   {24, 16, 29}, {3, 3, 0},  {2, 2, 3}, {1, 1, 1}};

// Guide targets of the main screen.
constexpr int kGuideToggle = 10;
constexpr int kGuideCityIntoOwnCity = 8;
constexpr int kGuideCity = 13;
constexpr int kGuideTaskButton = 14;
constexpr int kGuideMagicChest = 15;
constexpr int kFuncMagicChest = 38;

int bottom_guide_target(int id) {
  for (const auto& b : kBottom) {
    if (b.id == id) return b.guide;
  }
  // 0 stands for no target; QMDrawBottomBtv tests for it and then binds nothing.
  return 0;
}

int bottom_icon_slot(int id) {
  for (const auto& b : kBottom) {
    if (b.id == id) return b.icon;
  }
  return 0;
}

// Flag slot of a right bar function. 0 means the button shows no flag from here; the feedback
// button registers its slot 30 separately in QMDrawMainUIRightBar.
int right_icon_slot(int id) {
  switch (id) {
    case 14:
      return 10;
    case 10:
      return 11;
    case 44:
      return 12;
    case 45:
      return 13;
    case 50:
      return 17;
    default:
      return 0;
  }
}

}  // namespace

// The names must match the strings given to the buttons below letter for letter. Every callback
// captures this, so the object has to stay in place for as long as the registries can call it.
void MainUi::init() {
  L.handlers.add("_qmMainUIButtonTouchCharHead", [this](int) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openCharView,
                                   {Value(L.g.globalCharId), Value(1)});
  });
  L.handlers.add("_qmMainUIButtonTouchVip",
                 [this](int) { L.router.QMgameOpenOneFunction(QMgameFunctionType::openVIP); });
  L.handlers.add("_qmMainUIButtonTouchMail", [this](int) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openMail);
    L.hud.icons.QMResetMainUIIconFlag(2, 0, 0);
  });
  L.handlers.add("_qmMainUIButtonTouchTask",
                 [this](int) { L.router.QMgameOpenOneFunction(QMgameFunctionType::openTaskView); });
  L.handlers.add("_qmMainUIButtonTouchMainBuff",
                 [this](int id) { QMmainUIExorcismBuffTipsShow(id); });
  L.handlers.add("_qmMainUIButtonTouchBuySinew",
                 [this](int) { L.character.stamina.QMMainUIshowPopBoxBuysinew(); });
  L.handlers.add("_qmMainUIButtonTouchCosume",
                 [this](int) { L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume); });
  L.handlers.add("_qmTouchMainOpenButton", [this](int) {
    if (logic.isBarOpen) {
      QMMainUiCloseBottomBar();
    } else {
      // Chat moves up only for a bar of seven or more buttons, the same threshold
      // QMDrawMainUIBottomBar applies when it draws a bar that is already open.
      QMMainUiOpenBottomBar(ids.bottomBarBtv.size() >= 7);
    }
  });
  L.handlers.add("_qmMainUIButtonTouchBottomBar", [this](int id) { touch_bottom(id); });
  L.handlers.add("_qmMainUIButtonTouchRightBar", [this](int id) { touch_right(id); });
  L.handlers.add("_qmMainUIButtonTouchCity", [this](int id) { touch_city(id); });
  L.handlers.add("ReconfirmBackPublicCity",
                 [this](int box, int button) { ReconfirmBackPublicCity(box, button); });
  // Once the menu layer is reset, the stored ids refer to objects that are gone, so they are
  // forgotten here.
  L.handlers.add("dealWithResetMenuLayer", [this] { QMDeleteMainUIid(); });

  CharListeners& cl = L.character.listeners;
  cl.QMUiSetMainCharInfo = [this] { QMUiSetMainCharInfo(); };
  cl.QMDrawMainUIMailVipButton = [this](std::int64_t vip) { QMDrawMainUIMailVipButton(vip); };
  cl.qmEnterCityBuildingHand = [this] { qmEnterCityBuildingHand(); };
  FunctionOpen& fo = L.hud.functionOpen;
  fo.QMRegisterfunctionOpen("QMMainLogicFunctionOpenPushMycityBuilding",
                            [this](int id) { QMMainLogicFunctionOpenPushMycityBuilding(id); });
  // The list of opened functions is ignored, since the city count is worked out afresh on each
  // call.
  fo.QMRegisterLoginfunctionOpen("qmEnterCityBuildingHand",
                                 [this](const std::vector<int>&) { qmEnterCityBuildingHand(); });
}

// Puts both structs back to their defaults, including the open bar and the personal city state. It
// does not release guide targets or the stamina labels; QMDeleteMainUIid does that.
void MainUi::reset() {
  logic = MainUiLogic{};
  ids = MainUiObjects{};
}

// ---- Build --------------------------------------------------------------------------------

void MainUi::QMCreateMainUI(bool head, bool charInfo, bool right, bool task) {
  if (!L.g.globalBeInGameScene) return;
  // The screen built before went with the menu layer's reset: its targets are free again.
  guide_unbind_all();
  // Must follow guide_unbind_all, because the list of bound objects is itself part of ids.
  ids = MainUiObjects{};
  // Set before any drawing: several of the draw methods below return at once while isCreate is
  // false.
  logic.isCreate = true;
  logic.head = head;
  logic.charInfo = charInfo;
  logic.right = right;
  logic.task = task;
  QMDrawMainUiOpenButton();
  L.hud.neighbours.QMDrawMainUIChatInfo();
  QMDrawMainUICityButtom();
  QMDrawMainUICharData(true);
  QMDrawMainUICharHead();
  drawExpBar(true);
  drawTaskButton();
  QMDrawMainUIRightBar();
  QMDrawMainUIBottomBar();
  // These three calls come after both bars, so that the button lists are already filled when they
  // run.
  L.hud.mainOpen.QMLoginGetFunctionOpenStateSceond();
  L.hud.mainOpen.qmMainUIOpenEffectBottom();
  L.hud.mainOpen.qmMainUIOpenEffectRight();
}

// Scene types 4 and 5 get the info strip without head, right bar or task button. Types 2 and 3
// lose only the right bar, and the other types show everything. The layer is cleared first so that
// the new build does not land on top of the old one.
void MainUi::QMCreateMainUIForScene() {
  const int type = L.hud.scene.globalSceneType();
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  if (type == 4 || type == 5) {
    QMCreateMainUI(false, true, false, false);
  } else {
    QMCreateMainUI(true, true, type != 2 && type != 3, true);
  }
  L.hud.functionOpen.QMJumpSceneOpenFunction();
}

// Forgets the objects without removing them from the host. The bar contents, isBarOpen and
// ifPersonalCity stay in logic, so the next build comes up in the same state.
void MainUi::QMDeleteMainUIid() {
  guide_unbind_all();
  ids = MainUiObjects{};
  logic.isCreate = false;
  // The stamina record holds its own copies of these two ids, handed over in QMDrawMainUICharHead.
  // Left set, its countdown would go on addressing labels of a discarded build.
  L.character.stamina.vp_timer_label.reset();
  L.character.stamina.vp_label.reset();
}

void MainUi::QMUiSetMainCharInfo() {
  // The character record can change while no main screen exists, so the listener must tolerate
  // that.
  if (!L.g.globalBeInGameScene || !logic.isCreate) return;
  drawExpBar(false);
  QMDrawMainUICharData(false);
}

// With isCreate the base, bar and frame are built first; both paths then set the fill, so a new
// bar starts at the right value.
void MainUi::drawExpBar(bool isCreate) {
  const WindowGeometry& w = L.g.win;
  Ui& ui = L.ui;
  if (isCreate) {
    int base = L.host.CQMSpritePictureCreate("main_p_exp_botton.png", 0.5, 0);
    L.host.CQMSetSpritePosition(base, w.globalWinBottomX, w.globalWinBottomY);
    L.host.CQMAddSpriteToMenuLayer(base);
    const Point size = L.host.CQMGetSpriteConSize(base);
    ids.expBase = base;
    ids.exp = ui.ShowProgressBarWith3Part("main_p_exp.png", size.x / 2, 26, 0.5, 1, 1020, 1, 1, 1,
                                          base, 0);
    ui._uiCreatePicture("main_p_exp_box.png", base, 0.5, 0, size.x / 2, 5);
  }
  // Empty until a build has created the bar, in which case there is nothing to fill.
  if (!ids.exp) return;
  const CharData& d = L.golbalCharData();
  // 250 of 1000 gives 0.25. A maximum of 0 gives an empty bar instead of a division by zero, and
  // experience beyond the maximum stops at 1.
  const double fill =
      d.maxExp > 0
          ? std::clamp(static_cast<double>(d.currentExp) / static_cast<double>(d.maxExp), 0.0, 1.0)
          : 0.0;
  L.host.CQMProgressBarSetPercent(*ids.exp, fill);
}

void MainUi::drawTaskButton() {
  if (!logic.isCreate || !logic.task) return;
  const WindowGeometry& w = L.g.win;
  const std::string pic = "main_icon_iconTop_task_0.png";
  // Stands at cell 0 of the right bar's grid, which is why that bar starts counting at 1.
  int b = L.ui._creatUi_NewButton(pic, pic, pic, {}, "_qmMainUIButtonTouchTask", 0.5, 0.5,
                                  w.globalWinRightTopX - 50, w.globalWinRightTopY - 90, 2, 1.1);
  L.host.CQMAddSpriteToMenuLayer(b);
  ids.taskButton = b;
  L.hud.icons.QMMainIconFlagRegHandler(8, b);
  guide_bind(b, kGuideTaskButton);
}

// Called with true it builds the info strip once per screen; with false it only rewrites labels
// that exist, including the stamina number on the head bar. The update half therefore works for
// every scene kind without asking which labels were drawn.
void MainUi::QMDrawMainUICharData(bool isCreate) {
  if (!logic.isCreate) return;
  const CharData& d = L.golbalCharData();
  const int sceneType = L.hud.scene.globalSceneType();
  Ui& ui = L.ui;
  if (isCreate) {
    if (!logic.charInfo) return;
    const WindowGeometry& w = L.g.win;
    int root = L.host.CQMSpriteNew(false);
    L.host.CQMSetSpriteAnchorPoint(root, 0, 0);
    L.host.CQMSetSpritePosition(root, w.globalWinLeftTopX, w.globalWinLeftTopY);
    L.host.CQMAddSpriteToMenuLayer(root);
    ids.infoStrip = root;
    int bg = ui._uiCreatePicture("main_charInfoBottom.png", root, 0, 1, 0, 0);
    const double bw = L.host.CQMGetSpriteConSizeW(bg);
    // Stretches the background over the whole window: a picture 480 wide in a window of 960 gets
    // scale 2. A width of 0 is skipped because it cannot be divided by.
    if (bw > 0) L.host.CQMSetSpriteScaleX(bg, w.globalWinWidth / bw);
    const double y = -19;
    // With the head shown, the name starts at 110 to clear the portrait, otherwise at 10.
    int name = ui._uiCreateQMLabelTTF(root, d.name, "", 24, RGBColorWhite, logic.head ? 110 : 10, y,
                                      0, 0.5, true);
    ids.charName = name;
    // The level follows the measured width of the name, so a long name pushes it and the
    // currencies to the right.
    const double lvX = (logic.head ? 110 : 10) + ui._uiGetQMLabelTTFWidth(name) + 20;
    int lv = ui._uiCreateQMLabelTTF(root, "LV." + std::to_string(d.lv), "", 24, RGBColorYellow, lvX,
                                    y, 0, 0.5, true);
    ids.charLv = lv;
    // Scene kinds without a row end with name and level. Their currency labels stay empty, and the
    // update below passes over them.
    if (!face_has_row(sceneType)) return;
    struct Cur {
      // Points into ids, so the loop can store each new label in its own field.
      std::optional<int>* label;
      std::int64_t value;
      const char* icon;
      int colour;
    };
    // money, diamond, honor, yueli (not shown by any row), soul
    const Cur cur[] = {{&ids.charMoney, d.money, "public_moneyflag.png", RGBColorWhite},
                       {&ids.charDiamond, d.diamond, "public_diamondflag.png", RGBColorYellow},
                       {&ids.charHonor, d.honor, "public_honorflag.png", RGBColorWhite},
                       {&ids.charSoul, d.soul, "public_soulflag.png", RGBColorWhite}};
    double x = lvX + ui._uiGetQMLabelTTFWidth(lv) + 50;
    for (const Cur& c : cur) {
      int icon = ui._uiCreatePicture(c.icon, root, 0, 0.5, x, y);
      const double iw = L.host.CQMGetSpriteConSizeW(icon);
      const double nx = x + iw + 10;
      *c.label =
          ui._uiCreateQMLabelTTF(root, number_text(L, c.value), "", 21, c.colour, nx, y, 0, 0.5);
      // The step after a number is fixed: a 30 wide icon at x 300 puts its number at 340 and the
      // next icon at 460. Later updates can therefore change a number without moving its
      // neighbours.
      x = nx + 120;
    }
    return;
  }
  if (logic.charInfo) {
    if (ids.charLv) ui._uiSetQMLabelTTFString(ids.charLv, "LV." + std::to_string(d.lv));
    for (auto [label, v] :
         {std::pair{&ids.charMoney, d.money}, std::pair{&ids.charDiamond, d.diamond},
          std::pair{&ids.charHonor, d.honor}, std::pair{&ids.charYueli, d.knowledge},
          std::pair{&ids.charSoul, d.soul}}) {
      // charYueli is in the list although the build above creates no label for it, so this test
      // leaves it out.
      if (*label) ui._uiSetQMLabelTTFString(*label, number_text(L, v));
    }
  }
  if (logic.head && ids.charSinewLabel) {
    const auto& vp = data_VP::VP();
    ui._uiSetQMLabelTTFString(ids.charSinewLabel, std::to_string(d.vp));
    // Red only above the limit: with a limit of 100, 100 is white and 101 is red.
    // QMDrawMainUICharHead uses the same rule for the first drawing.
    ui._uiSetQMLabelTTFColor(ids.charSinewLabel, d.vp > vp.limit ? RGBColorRed : RGBColorWhite);
    if (ids.charSinewLabelall) {
      // The limit label is placed right behind the current number, so it has to move when the
      // number changes width, as from 99 to 100.
      const Point p = L.host.CQMGetSpritePosition(*ids.charSinewLabel);
      L.host.CQMSetSpritePosition(*ids.charSinewLabelall,
                                  p.x + ui._uiGetQMLabelTTFWidth(ids.charSinewLabel), p.y);
    }
    // Unlike the first drawing, this passes on the plain difference, which is negative once the
    // end time lies behind the server clock.
    const std::int64_t left = L.character.stamina.charVpUpEndtime - L.host.CQMUtilGetServerTime();
    L.character.stamina.GetCharVPUpDateTime(left);
  }
}

// Builds the head bar from the top left corner. Portrait, costume button and buff hang on the
// plate, while stamina, VIP and mail hang on the root, so the latter can be rebuilt without
// touching the portrait.
void MainUi::QMDrawMainUICharHead() {
  if (!logic.isCreate || !logic.head) return;
  const WindowGeometry& w = L.g.win;
  const CharData& d = L.golbalCharData();
  Ui& ui = L.ui;
  int root = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(root, 0, 0);
  L.host.CQMSetSpritePosition(root, 3, w.globalWinLeftTopY - 3);
  L.host.CQMAddSpriteToMenuLayer(root);
  ids.charHeadBar = root;
  int plate = ui._uiCreatePicture("main_charHeadBottom.png", root, 0, 1, 0, 0);
  ids.headBottom = plate;
  const Point ps = L.host.CQMGetSpriteConSize(plate);
  // An avatarId of -1 stands for no chosen avatar, and the portrait of template 100000 is used in
  // its place.
  const std::string head =
      ui.getCharHeadIcon(d.avatarId == -1 ? kGuideFirstHeadTemplate : d.avatarId);
  ui._creatUi_NewButton(head, head, head, plate, "_qmMainUIButtonTouchCharHead", 0.5, 0.5, ps.x / 2,
                        ps.y / 2);
  ui._uiCreatePicture("main_charHeadbox.png", plate, 0.5, 0.5, ps.x / 2, ps.y / 2);
  // Shown only in the public city, which is scene type 1 while the personal city is not entered.
  // The buff icon follows the same rule.
  if (L.hud.scene.globalSceneType() == 1 && !logic.ifPersonalCity) {
    const std::string c = "main_cosume_button.png";
    ui._creatUi_NewButton(c, c, c, plate, "_qmMainUIButtonTouchCosume", 0.5, 0.5, ps.x / 2 + 10,
                          -38);
  }
  // Needs ids.headBottom from above; without a plate it draws nothing.
  QMDrawMainUIExorcismBuff();
  int box = ui._uiCreatePicture("main_sinewBox.png", root, 0, 0, 100, -80);
  ui._uiCreatePicture("public_sinewflag.png", box, 0.5, 0.5, 0, 0);
  ui._creatUi_Button("button/btn_add_100%d.png", "", box, "_qmMainUIButtonTouchBuySinew", 0, 0.5,
                     120, 10, {}, 2);
  const auto& vp = data_VP::VP();
  int sinew =
      ui._uiCreateQMLabelTTF(box, std::to_string(d.vp), "", 18,
                             d.vp > vp.limit ? RGBColorRed : RGBColorWhite, 35, 8, 0, 0.5, true);
  ids.charSinewLabel = sinew;
  ids.charSinewLabelall =
      ui._uiCreateQMLabelTTF(box, "/" + std::to_string(vp.limit), "", 18, RGBColorWhite,
                             35 + ui._uiGetQMLabelTTFWidth(sinew), 8, 0, 0.5, true);
  // An end time already past counts as 0, so the label never starts from a negative time. The
  // upper bound of 1 << 30 below keeps the cast to int within range.
  const std::int64_t left = std::max<std::int64_t>(
      0, L.character.stamina.charVpUpEndtime - L.host.CQMUtilGetServerTime());
  ids.charVpUpTTF =
      ui._uiCreateTimerLabelTTF(static_cast<int>(std::min<std::int64_t>(left, 1 << 30)), "", 18,
                                RGBColorYellow, 2, true, 70, 5, 0.5, 1, box, 0, "__reSetCharVpTTF");
  // From here on the stamina record updates these labels itself, so both ids must be withdrawn
  // again when the screen goes.
  L.character.stamina.vp_timer_label = ids.charVpUpTTF;
  L.character.stamina.vp_label = ids.charSinewLabel;
  // Comes last because it hangs its buttons on ids.charHeadBar.
  QMDrawMainUIMailVipButton();
}

// Doubles as the listener for a changed VIP level, which it then gets as an argument; without one
// it reads the record. Both buttons are rebuilt each time, because the mail button's place depends
// on whether the VIP button is there: x 400 beside it, x 280 without it.
void MainUi::QMDrawMainUIMailVipButton(std::optional<std::int64_t> vipLevel) {
  if (!logic.isCreate || !logic.head) return;
  Ui& ui = L.ui;
  for (auto* b : {&ids.vipButton, &ids.mailButton}) {
    if (*b) ui._uiRemoveFromParent(*b);
    b->reset();
  }
  if (!ids.charHeadBar) return;
  const std::int64_t vip = vipLevel.value_or(L.golbalCharData().vipLevel);
  double mailX = 280;
  if (L.hud.functionOpen.QMGetFunctonOpenState(kFuncVip)) {
    const std::string p = "main_vipButton.png";
    int b =
        ui._creatUi_NewButton(p, p, p, ids.charHeadBar, "_qmMainUIButtonTouchVip", 0, 1, 280, -43);
    ids.vipButton = b;
    const Point s = L.host.CQMGetSpriteConSize(b);
    // Level 0 shows the flag centred and alone. Levels 1 to 9 move it left and add a digit
    // picture, for level 3 publicNum_00_1_3.png. Any other level leaves the button bare.
    if (vip == 0) {
      ui._uiCreatePicture("main_vip_flagShow.png", b, 0.5, 0.5, s.x / 2, s.y / 2);
    } else if (vip >= 1 && vip <= 9) {
      ui._uiCreatePicture("main_vip_flagShow.png", b, 0, 0.5, 22, s.y / 2);
      ui._uiCreatePicture("publicNum_00_1_" + std::to_string(vip) + ".png", b, 0, 0.5, 65, s.y / 2);
    }
    mailX = 400;
  }
  const std::string m = "main_mailButton.png";
  int mail =
      ui._creatUi_NewButton(m, m, m, ids.charHeadBar, "_qmMainUIButtonTouchMail", 0, 1, mailX, -43);
  ids.mailButton = mail;
  // The new button is a new object, so flag slot 2 has to be pointed at it after every rebuild.
  L.hud.icons.QMMainIconFlagRegHandler(2, mail);
}

void MainUi::QMDrawMainUIExorcismBuff() {
  const CharData& d = L.golbalCharData();
  const std::int64_t buff = L.character.globalBufferId;
  // Both 0 and -1 count as no buff. The plate is missing when the scene was built without a head.
  if (!ids.headBottom || buff == 0 || buff == -1 || d.exorcism <= 0) return;
  if (L.hud.scene.globalSceneType() != 1 || logic.ifPersonalCity) return;
  const Point ps = L.host.CQMGetSpriteConSize(*ids.headBottom);
  const std::string icon = L.ui.getResourcesIcon(buff);
  int b = L.ui._creatUi_NewButton(icon, icon, icon, ids.headBottom, "_qmMainUIButtonTouchMainBuff",
                                  0, 0.5, ps.x + 20, -38);
  L.host.CQMSetSpriteScale(b, 0.5);
  ids.BuffObj = b;
}

// Brings the icon in line with the remaining exorcism value: at 0 or less it is removed, otherwise
// it is drawn if absent. An icon already on screen is left alone, so repeated calls do not stack
// copies.
void MainUi::QMResetMainUIExorcismBuff() {
  if (L.golbalCharData().exorcism <= 0) {
    if (ids.BuffObj) L.ui._uiRemoveFromParent(ids.BuffObj);
    ids.BuffObj.reset();
    return;
  }
  if (!ids.BuffObj) QMDrawMainUIExorcismBuff();
}

void MainUi::QMmainUIExorcismBuffTipsShow(int buttonId) {
  int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMSetSpritePosition(layer, 0, 0);
  L.host.CQMAddSpriteToMenuLayer(layer);
  // The tip opens at the touched button, so its place is taken in world coordinates, not relative
  // to the plate.
  const Point at = L.host.CQMGetSpriteWorldPostion(buttonId);
  int frame = L.ui._uiCreateScale9Sprite(at.x, at.y, 0, 1, 300, 120,
                                         "public_public_9scale_tips.png", layer);
  const std::string icon = L.ui.getResourcesIcon(L.character.globalBufferId);
  int pic = L.ui._uiCreatePicture(icon, frame, 0, 0.5, 15, 60);
  const double iw = L.host.CQMGetSpriteConSizeW(pic);
  L.ui._uiCreatePicture("public_InitiativeSkillIconBox_0.png", frame, 0.5, 0.5, 15 + iw / 2, 60);
  std::string text;
  // A buff without a table row leaves the text empty, and the tip then shows just the icon.
  if (const ResBuffRow* row = resourceConf_buff(L.character.globalBufferId)) {
    text = row->description;
  }
  const std::string exo = std::to_string(L.golbalCharData().exorcism);
  // Only the first |2| is replaced: with exorcism 5, a text "a |2| b" reads "a 5 b".
  auto pos = text.find("|2|");
  if (pos != std::string::npos) text.replace(pos, 3, exo);
  L.ui._uiCreateQMLabelTTFWithRect(frame, text, "", 21, 300 - iw - 40, 120, 0, 1, RGBColorWhite,
                                   15 + iw + 30, 60, 0, 0.5);
}

// ---- Bottom bar ---------------------------------------------------------------------------

double MainUi::bottom_closed_x(std::size_t n) const {
  // Button i sits 72 * (i + 1) left of the bar's origin, so the origin must move out by 72 per
  // button to hide them all. With 7 buttons it lies 1004 right of the corner and the leftmost
  // button 500 right of it, a distance that is the same for any count.
  return static_cast<double>(n) * 72 + L.g.win.globalWinRightBottomX + 500;
}

void MainUi::QMDrawMainUiOpenButton() {
  const WindowGeometry& w = L.g.win;
  int t = L.ui._creatUi_NewButton("main_btv_2.png", "main_btv_2_1.png", "main_btv_2.png", {},
                                  "_qmTouchMainOpenButton", 1, 0, w.globalWinRightBottomX,
                                  w.globalWinRightBottomY + 35, 0);
  L.host.CQMSetNewButtonAnPic(t, "main_btv_1.png", "main_btv_1_1.png", "main_btv_1.png");
  L.host.CQMAddSpriteToMenuLayer(t);
  L.host.CQMSpriteReSetZorder(t, 3);
  // A new button starts with its first picture, so a bar kept open across a rebuild needs one
  // switch to match.
  if (logic.isBarOpen) L.host.CQMSetNewButtonChangeState(t);
  ids.openToolBtv = t;
  L.hud.icons.QMMainIconFlagRegHandler(9, t);
  guide_bind(t, kGuideToggle);
}

// Draws the bar directly in its open or closed place, without the slide, according to the state
// kept in logic.
void MainUi::QMDrawMainUIBottomBar() {
  const WindowGeometry& w = L.g.win;
  int bar = L.host.CQMSpriteNew(false);
  const double x =
      logic.isBarOpen ? w.globalWinRightBottomX - 115 : bottom_closed_x(logic.bottomInfo.size());
  L.host.CQMSetSpritePosition(bar, x, w.globalWinRightBottomY + 25);
  L.host.CQMAddSpriteToMenuLayer(bar);
  ids.bottomBar = bar;
  // QMDrawBottomBtv appends to this list, and touch_bottom searches it.
  ids.bottomBarBtv.clear();
  for (std::size_t i = 0; i < logic.bottomInfo.size(); ++i) {
    const BarEntry& e = logic.bottomInfo[i];
    // The first entry ends up rightmost, next to the toggle button, and later ones go on to the
    // left.
    QMDrawBottomBtv(-72.0 * static_cast<double>(i + 1), 0, e.id, e.pos);
  }
  // A bar that is already open never passes through the moving part of QMMainUiOpenBottomBar, so
  // the chat is put in place here.
  if (logic.isBarOpen) place_chat(ids.bottomBarBtv.size() >= 7);
}

// Returns the new object, or 0 when no bar exists to hold it. A function without a table row still
// gets a button, with icon number 0 in its picture name.
int MainUi::QMDrawBottomBtv(double x, double y, int id, int pos) {
  if (!ids.bottomBar) return 0;
  const auto* row = data_functionopen::main_pos(id);
  const std::string pic = "main_icon_iconBottom_00" + std::to_string(row ? row->icon : 0) + ".png";
  int b = L.ui._creatUi_NewButton(pic, pic, pic, ids.bottomBar, "_qmMainUIButtonTouchBottomBar", 0,
                                  0, x, y, 1);
  ids.bottomBarBtv.push_back({pos, id, b});
  if (int slot = bottom_icon_slot(id)) L.hud.icons.QMMainIconFlagRegHandler(slot, b);
  if (int target = bottom_guide_target(id)) guide_bind(b, target);
  return b;
}

// The one place where this class binds a target, so that guide_unbind_all can find every bound
// object again.
void MainUi::guide_bind(int object, int targetId) {
  L.guide.QMGuideRegTargetWithObjId(object, targetId, guide_layer::guideMenulayer);
  ids.guideBound.push_back(object);
}

// Accepts an empty id, so callers can pass a button that may not have been drawn. It has to run
// while the id is still stored.
void MainUi::guide_unbind(std::optional<int> object) {
  if (!object) return;
  L.guide.QMGuideDeleteTargetWithObjId(*object);
  std::erase(ids.guideBound, *object);
}

void MainUi::guide_unbind_all() {
  // Calls the guide directly instead of guide_unbind, which would erase from the list while this
  // loop walks over it.
  for (int object : ids.guideBound) L.guide.QMGuideDeleteTargetWithObjId(object);
  ids.guideBound.clear();
}

void MainUi::place_chat(bool up) {
  const WindowGeometry& w = L.g.win;
  if (ids.chatbox) {
    // Ends a slide still in progress, so that quick open and close touches do not leave two moves
    // pulling at the same sprite.
    L.host.CQMSpriteStopAllAction(*ids.chatbox);
    L.host.CQMSpriteMoveTo(*ids.chatbox, w.globalWinLeftBottomX + 62,
                           w.globalWinLeftBottomY + (up ? 120 : 35), 0.15);
  }
  if (ids.chatbtv) {
    L.host.CQMSpriteVisible(*ids.chatbtv, up ? 0 : 1);
    L.host.CQMButtonEnable(*ids.chatbtv, up ? 1 : 0);
  }
}

void MainUi::QMMainUiOpenBottomBar(bool moveChat) {
  // Nothing happens on a bar already open. This matters for the toggle below, whose picture would
  // otherwise be switched once too often and show the wrong direction.
  if (logic.isBarOpen) return;
  if (moveChat) place_chat(true);
  if (ids.bottomBar) {
    L.host.CQMSpriteStopAllAction(*ids.bottomBar);
    L.host.CQMSpriteMoveTo(*ids.bottomBar, L.g.win.globalWinRightBottomX - 115,
                           L.g.win.globalWinRightBottomY + 25, 0.15);
  }
  logic.isBarOpen = true;
  if (ids.openToolBtv) L.host.CQMSetNewButtonChangeState(*ids.openToolBtv);
  // The toggle's flag is cleared while the bar is open, as the buttons are then visible with their
  // own flags. Closing the bar works the flag out again.
  L.hud.icons.QMResetMainUIIconFlag(9, 0);
}

void MainUi::QMMainUiCloseBottomBar() {
  if (!logic.isBarOpen) return;
  place_chat(false);
  if (ids.bottomBar) {
    L.host.CQMSpriteStopAllAction(*ids.bottomBar);
    // Counts the drawn buttons, while the first drawing counts bottomInfo. QMDrawMainUIBottomBar
    // adds one button per entry, so both lead to the same closed place.
    L.host.CQMSpriteMoveTo(*ids.bottomBar, bottom_closed_x(ids.bottomBarBtv.size()),
                           L.g.win.globalWinRightBottomY + 25, 0.15);
  }
  logic.isBarOpen = false;
  if (ids.openToolBtv) L.host.CQMSetNewButtonChangeState(*ids.openToolBtv);
  // Brought up to date before the draw of slot 9 that follows.
  L.hud.icons._OpenBattonFlag();
  L.hud.icons.draw(9);
}

// The host reports the touched object, so the list is searched for it to learn the function id. An
// object that is not in the present build is ignored.
void MainUi::touch_bottom(int buttonId) {
  const BarButton* hit = nullptr;
  for (const auto& b : ids.bottomBarBtv) {
    if (b.object == buttonId) hit = &b;
  }
  if (!hit) return;
  namespace T = QMgameFunctionType;
  Hud& hud = L.hud;
  switch (hit->id) {
    case 9:
      L.router.QMgameOpenOneFunction(T::openSystemSet);
      break;
    case 4:
      L.router.QMgameOpenOneFunction(T::openFriends);
      break;
    case 7:
      hud.neighbours.MsgClientClickUIDivineButton();
      break;
    case 6:
      L.router.QMgameOpenOneFunction(T::openSynthesis, {Value(false), Value(1)});
      break;
    case 5:
      L.router.QMgameOpenOneFunction(T::openSmithy, {Value(false), Value(1)});
      break;
    case 24:
      L.router.QMgameOpenOneFunction(T::openTrumpView);
      break;
    case 3:
      hud.neighbours.QMPartnerScene(2);
      break;
    case 2:
      L.router.QMgameOpenOneFunction(T::openSkill, {Value(false), Value(1)});
      // Moves step 1003, 1 on only if it is the current one, so an ordinary touch leaves the steps
      // as they are.
      if (hud.neighbours.QMIsNowStep(1003, 1)) hud.neighbours.QMNextStep(1003, 1);
      break;
    case 1:
      L.router.QMgameOpenOneFunction(T::openBag, {Value(false)});
      break;
    default:
      break;
  }
}

// ---- Right bar ----------------------------------------------------------------------------

std::pair<double, double> MainUi::right_cell(int i) const {
  const WindowGeometry& w = L.g.win;
  // Cells run leftwards in rows of five, 85 apart, starting at the task button. Cell 7 is column 2
  // of row 1, thus 220 left of the corner and 175 below it.
  return {w.globalWinRightTopX - 50 - 85.0 * (i % 5), w.globalWinRightTopY - 90 - 85.0 * (i / 5)};
}

// Can be called again at any time on a built screen; the former bar is taken down first and a new
// one filled from rightInfo.
void MainUi::QMDrawMainUIRightBar() {
  if (!logic.isCreate || !logic.right) return;
  // The buttons go with their bar, so their guide targets are released before it is removed.
  for (const BarButton& b : ids.rightBarBtv) guide_unbind(b.object);
  if (ids.rightBar) L.ui._uiRemoveFromParent(ids.rightBar);
  const WindowGeometry& w = L.g.win;
  int bar = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(bar, 0, 0);
  L.host.CQMSetSpritePosition(bar, w.globalWinRightTopX - 50, w.globalWinRightTopY - 90);
  L.host.CQMAddSpriteToMenuLayer(bar);
  ids.rightBar = bar;
  ids.rightBarBtv.clear();
  int i = 0;
  for (const BarEntry& e : logic.rightInfo) {
    // With no feedback activity the entry is kept without an object and takes no cell, so no gap
    // appears and the next button moves up.
    if (e.id == kFuncFeedback && L.hud.neighbours.QMGetFeedbackActivityNum() <= 0) {
      ids.rightBarBtv.push_back({e.pos, e.id, std::nullopt});
      continue;
    }
    // Counted up before use, which leaves cell 0 to the task button. The fifth button has i = 5
    // and so starts the second row, right below the task button.
    ++i;
    const auto* row = data_functionopen::main_pos(e.id);
    const std::string base = "main_icon_iconTop_" + std::to_string(row ? row->icon : 0);
    int b = L.ui._creatUi_NewButton(base + "_0.png", base + "_1.png", base + "_0.png", bar,
                                    "_qmMainUIButtonTouchRightBar", 0.5, 0.5, -85.0 * (i % 5),
                                    -85.0 * (i / 5), 2, 1.1);
    ids.rightBarBtv.push_back({e.pos, e.id, b});
    if (int slot = right_icon_slot(e.id)) L.hud.icons.QMMainIconFlagRegHandler(slot, b);
    // Function 10 has its button passed on, and the call repeats on each redraw because the object
    // is new.
    if (e.id == 10) L.hud.neighbours.QMGetBackToUIButtonPoint(b);
    if (e.id == kFuncMagicChest) guide_bind(b, kGuideMagicChest);
    if (e.id == 12) {
      const Point s = L.host.CQMGetSpriteConSize(b);
      L.ui._uiCreatePicture("public_flag_hot_en.png", b, 0, 1, s.x / 2, s.y);
    }
    if (e.id == kFuncFeedback) {
      // The flag is raised before the button is registered for slot 30; touch_right lowers it when
      // no reward is left.
      L.hud.icons.QMResetMainUIIconFlag(30, 1);
      L.hud.icons.QMMainIconFlagRegHandler(30, b);
    }
  }
}

void MainUi::touch_right(int buttonId) {
  const BarButton* hit = nullptr;
  for (const auto& b : ids.rightBarBtv) {
    // Entries without an object, such as a hidden feedback button, can match no touch.
    if (b.object && *b.object == buttonId) hit = &b;
  }
  if (!hit) return;
  namespace T = QMgameFunctionType;
  Hud& hud = L.hud;
  switch (hit->id) {
    case 41:
      L.router.QMgameOpenOneFunction(T::openHelper);
      break;
    case 14:
      hud.neighbours.QMDailyGuideShowView();
      break;
    case 13:
      L.host.main_screen.CQMCreateLingHun();
      break;
    case 12:
      L.router.QMgameOpenOneFunction(T::openShop);
      break;
    case 10:
      L.router.QMgameOpenOneFunction(T::openGift);
      break;
    case 38:
      L.router.QMgameOpenOneFunction(T::openLotteryView);
      break;
    case 44:
      hud.neighbours.QMCreateSignRender();
      break;
    case 45:
      hud.neighbours.QMShowGiftLoginView();
      break;
    case 52:
      hud.neighbours.MsgFeedBackLoadFaceToc();
      // The flag stays up as long as rewards remain to be collected.
      if (hud.neighbours.isRewardNum() <= 0) hud.icons.QMResetMainUIIconFlag(30, 0);
      break;
    case 50:
      hud.neighbours.QMSlendidEntryBack();
      break;
    default:
      break;
  }
}

// ---- City button --------------------------------------------------------------------------

void MainUi::QMDrawMainUICityButtom() {
  if (!logic.isCreate) return;
  const int sceneType = L.hud.scene.globalSceneType();
  FunctionOpen& fo = L.hud.functionOpen;
  // 0 draws no button, 1 leads back to the public city from another scene, 2 switches between
  // public and personal city. State 2 also requires that ___getMyCityPushState is false.
  int state = 0;
  if (fo.QMGetFunctonOpenState(kFuncPublicCity) && sceneType != 1) {
    state = 1;
  } else if (fo.QMGetFunctonOpenState(kFuncOwnCity) && sceneType == 1 &&
             !L.hud.mainOpen.___getMyCityPushState()) {
    state = 2;
  }
  // Unbinding needs the old id, so it comes before the removal and the reset.
  guide_unbind(ids.cityButton);
  if (ids.cityButton) L.ui._uiRemoveFromParent(ids.cityButton);
  ids.cityButton.reset();
  // Tested after the removal, so a button that no longer applies disappears as well.
  if (state == 0) return;
  const WindowGeometry& w = L.g.win;
  const std::string p = "main_icon_iconBottom_city_1.png";
  int b = L.ui._creatUi_NewButton(p, p, p, {}, "_qmMainUIButtonTouchCity", 0, 0,
                                  w.globalWinRightBottomX - 92, w.globalWinRightBottomY + 110, 1);
  const std::string q = "main_icon_iconBottom_city_0.png";
  L.host.CQMSetNewButtonAnPic(b, q, q, q);
  // The second picture marks the way into the personal city. The way back, from there or from
  // another scene, keeps the first one.
  if (state == 2 && !logic.ifPersonalCity) L.host.CQMSetNewButtonChangeState(b);
  L.host.CQMAddSpriteToMenuLayer(b);
  ids.cityButton = b;
  L.hud.icons.QMMainIconFlagRegHandler(4, b);
  // Entering the personal city is its own guide target, 8; both ways back share 13.
  guide_bind(b, state == 2 && !logic.ifPersonalCity ? kGuideCityIntoOwnCity : kGuideCity);
}

// Outside the city a message box asks first, and its answer arrives in ReconfirmBackPublicCity.
// Within scene type 1 the button switches between the two cities without asking.
void MainUi::touch_city(int) {
  if (L.hud.scene.globalSceneType() != 1) {
    logic.ifPersonalCity = false;
    L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString("你是否要回到公共主城？", "主界面"), 1,
                                  "ReconfirmBackPublicCity");
  } else if (!logic.ifPersonalCity) {
    QMPlayerEnterMyCity();
  } else {
    QMPlayerExitMyCity();
  }
}

void MainUi::ReconfirmBackPublicCity(int, int button) {
  if (button != 1 || !L.g.globalBeInGameScene) return;
  // The scene type is read again here, since it may have changed while the box was open. Types 2,
  // 3 and 4 each have their own way out; the others quit the scene directly.
  switch (L.hud.scene.globalSceneType()) {
    case 2:
      L.host.main_screen.CQMExitDuplicate();
      break;
    case 3:
      L.hud.neighbours.qmMsgSendExitTower();
      break;
    case 4:
      L.hud.neighbours.QMSceneWorldBossSendProtExit();
      break;
    default:
      L.hud.scene.QMSceneQuit();
      break;
  }
}

void MainUi::QMPlayerEnterMyCity() {
  if (L.hud.scene.globalSceneType() != 1 || logic.ifPersonalCity) return;
  // Set before the view opens, because the head bar, the buff and the city button all read it when
  // they are drawn.
  logic.ifPersonalCity = true;
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openPersonalCityView);
  L.hud.functionOpen.QMJumpSceneOpenFunction();
  // QMCreateMainUI and QMUiSetMainCharInfo do nothing while this is false.
  L.g.globalBeInGameScene = true;
  // Entering the city answers the flag on its button, so it is lowered.
  L.hud.icons.QMResetMainUIIconFlag(4, 0);
}

void MainUi::QMPlayerExitMyCity() {
  if (!logic.ifPersonalCity) return;
  // Cleared first, so that anything this class draws during the steps below already counts as the
  // public city. The scene is recovered last, after the personal city's view is gone.
  logic.ifPersonalCity = false;
  L.hud.neighbours.QMRemovePersonalCity();
  L.hud.functionOpen.QMJumpSceneOpenFunction();
  L.hud.scene.QMSceneRecover();
}

void MainUi::qmEnterCityBuildingHand() {
  const std::int64_t n =
      L.hud.neighbours.QMBuildingStatusGetOpeningCount() + L.hud.neighbours.QMGetCityIconCount();
  // Passes the present flag back in, so only the count changes and the flag is neither raised nor
  // lowered.
  L.hud.icons.QMResetMainUIIconFlag(4, L.hud.icons.QMGetMainIconFlag(4), n);
}

void MainUi::QMMainLogicFunctionOpenPushMycityBuilding(int id) {
  // Functions 20 to 23 raise the flag on the city button. Inside the personal city it is not
  // needed, as the player is already there.
  if (id >= 20 && id <= 23 && !logic.ifPersonalCity) L.hud.icons.QMResetMainUIIconFlag(4, 1);
}

}  // namespace qm
