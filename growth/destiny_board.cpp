// The divination board: twelve orb cells, the five star levels with their costs, the player's
// figures, the buttons; and the orb pop-up box the board and the orb bag share.
#include "growth/destiny.h"
#include "host/ops_destiny.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr const char* kFont = "Helvetica";
constexpr double kLift = 22;  // the board's content sits this much above the window's place
// These numbers go with every guide target registered here: 6 for buttons and orbs on the board, 7
// for buttons inside the pop-up box.
constexpr int kGuideInterfaceLayer = 6, kGuideMsgBoxLayer = 7;
}  // namespace

std::int64_t Destiny::char_money() const {
  return L.golbalCharData().money;
}
std::int64_t Destiny::char_diamond() const {
  return L.golbalCharData().diamond;
}

// QMGetYS_effect gives nothing for an orb without a resource row or with unusable effect fields;
// the sprite then simply stays without effects. The file names arrive with their folder already in
// front.
void Destiny::attach_effects(int sprite, std::int64_t orbId) {
  auto effects = QMGetYS_effect(orbId, tables());
  if (!effects) return;
  for (const OrbEffect& e : *effects) L.host.destiny.CFShowEffectOnSprite(sprite, e.file, e.x, e.y);
}

// Builds the whole board under one root sprite and keeps the ids that later calls need: divineData
// for the figures, divineLv for the stars, boardButtons for the guide. Orb cells are not made
// here; QMCreateDivineLB adds them one at a time once divineInterface is set.
int Destiny::QMCreateDestinyInterface() {
  // Paired with release_sheet in QMDestinyScriptDestructor under the same "board" name; a change
  // to one needs the same change to the other.
  hold_sheet(kDestinySheet, "board");
  Host& h = L.host;
  auto& ui = L.ui;
  int root = h.CQMSpriteNew(false);
  divineInterface = root;
  UiPair big = ui.ShowPublicSceneBigBox(root);
  h.CQMAddSpriteToInterFaceLayer(root);
  h.CQMCreateSceneMask(root);
  int content = big.first;
  // Buttons.
  boardButtons = {};
  boardButtons.quality =
      ui._creatUi_Button("newUI_bt_quality_00%d.png", "", content, "QMDestinyClickQuality", 0.5,
                         0.5, 900, 560 + kLift, {}, 2);
  boardButtons.energy =
      ui._creatUi_Button("newUI_obt_transform_00%d.png", "", content, "QMDestinyOneButtonEnergy",
                         0.5, 0.5, 900, 430 + kLift, {}, 2);
  boardButtons.onekey =
      ui._creatUi_Button("newUI_obt_divine_00%d.png", "", content, "QMDestinyOneButtonDivine", 0.5,
                         0.5, 900, 300 + kLift, {}, 2);
  boardButtons.divine =
      ui._creatUi_Button("newUI_bt_divine_00%d.png", "", content, "MsgClientClickDivineButton", 0.5,
                         0.5, 900, 170 + kLift, {}, 2);
  boardButtons.close = ui._creatUi_Button("button/btnclose_00%d.png", "", content,
                                          "QMDestinyCloseBtn", 0.5, 0.5, 975, 725, {}, 2);
  // These two registrations outlive the sprites unless they are deleted by object id, which
  // QMDestinyScriptDestructor does from boardButtons.
  L.guide.QMGuideRegTargetWithObjId(boardButtons.divine, 371, kGuideInterfaceLayer);
  L.guide.QMGuideRegTargetWithObjId(boardButtons.quality, 373, kGuideInterfaceLayer);
  // Backgrounds and figures.
  ui._uiCreatePicture("newUI_box.png", content, 0.5, 0.5, 430, 400 + kLift);
  ui._uiCreateScale9Sprite(430, 380 + kLift, 0.5, 0.5, 771, 594,
                           "public_public_9scale_Background.png", content);
  // Slots are fixed by index: 0 energy, 1 points, 3 money, 4 diamonds. Slot 2 stays zeroed.
  // QMRefreshDivineData writes to the same indexes, so both places must change together.
  divineData = {};
  // Energy and points, side by side above the star row.
  const char* icons[2] = {"newUI_energy.png", "newUI_point.png"};
  double widths[2] = {118, 114};
  // Figures that have not been set yet show as 0.
  std::int64_t values[2] = {destinyDivine.divEnergy.value_or(0),
                            destinyDivine.divPoints.value_or(0)};
  for (int k = 0; k < 2; ++k) {
    double x = 300 + 200 * k, y = 350 + kLift;
    int box = ui.ShowProgressBarWith3Part("newUI_value_box_3X3.png", x, y, 0.5, 0.5, widths[k], 10,
                                          widths[k] - 20, 10, content, 1);
    // The icon is placed at the left end of its value box: for energy that is x = 300 - 118 / 2 =
    // 241.
    ui._uiCreatePicture(icons[k], content, 1, 0.5, x - widths[k] / 2, y);
    divineData[k].bgid = box;
    divineData[k].text = ui._uiCreateQMLabelTTF(content, std::to_string(values[k]), kFont, 20,
                                                RGBColorWhite, x, y, 0.5, 0.5);
  }
  // Spirit stones and diamonds at the bottom.
  const char* flags[2] = {"public_moneyflag.png", "public_diamondflag.png"};
  std::int64_t purse[2] = {char_money(), char_diamond()};
  for (int k = 0; k < 2; ++k) {
    double x = 200 + 260 * k, y = 60 + kLift;
    int box = ui._uiCreatePicture("public_itemcountbox_mid.png", content, 0.5, 0.5, x, y);
    ui._uiCreatePicture(flags[k], content, 1, 0.5, x - 70, y);
    divineData[3 + k].bgid = box;
    divineData[3 + k].text = ui._uiCreateQMLabelTTF(content, std::to_string(purse[k]), kFont, 20,
                                                    RGBColorWhite, x, y, 0.5, 0.5);
  }
  // The star row with its costs.
  divineLv = {};
  // Star levels count from 1 while divineLv counts from 0, hence i - 1. Columns stand 150 apart,
  // from x = 130 to x = 730, and the arrow at x + 75 falls halfway to the next star, so the fifth
  // star has none.
  for (int i = 1; i <= 5; ++i) {
    double x = 130 + 150 * (i - 1), y = 230 + kLift;
    ui._uiCreatePicture("quality_box_001.png", content, 0.5, 0.5, x, y);
    char pic[32];
    std::snprintf(pic, sizeof pic, "newUI_quality_%03d.png", i);
    divineLv[i - 1] = ui._uiCreatePicture(pic, content, 0.5, 0.5, x, y, 1, true);
    if (i < 5) ui._uiCreatePicture("newUI_arrow.png", content, 0.5, 0.5, x + 75, y);
    ui._uiCreatePicture("newUI_value_box_001.png", content, 0.5, 0.5, x, y - 70);
    ui._uiCreatePicture("public_moneyflag.png", content, 1, 0.5, x - 30, y - 70);
    auto row = tables().divination.find(i);
    // A star level without a row in the table is drawn with a cost of 0 instead of being left out.
    int cost = row == tables().divination.end() ? 0 : row->second.divination_cost;
    ui._uiCreateQMLabelTTF(content, std::to_string(cost), kFont, 18, RGBColorYellow, x, y - 70, 0.5,
                           0.5);
  }
  // Must come after the loop, because it greys the sprites whose ids the loop has just stored. An
  // unset quality lights the first star.
  QMSetDivineLv(destinyDivine.divQuality.value_or(1));
  // Ties the cleanup to root by name, so the string has to match the method. The close handlers
  // allow for it having run already by testing divineInterface after they remove root.
  h.CQMsetScriptDestructor(root, "QMDestinyScriptDestructor");
  return root;
}

// Adds one orb cell, made of a frame and a button with the icon. Without an open board, or with a
// position outside 1 to 12, nothing is created or recorded.
void Destiny::QMCreateDivineLB(const std::string& orbId, const std::string& name, int position,
                               const std::string& iconPath) {
  if (divineInterface == 0 || position < 1 || position > 12) return;
  // Positions fill two rows of six from the top left. Position 8 gives row 1 and column 1, so x =
  // 115 + 125 = 240 and y = 590 - 160 = 430.
  int row = (position - 1) / 6, col = (position - 1) % 6;
  double x = 115 + 125 * col, y = 590 - 160 * row;
  DivineCell c{orbId, name, position, iconPath};
  c.bgid = L.ui._uiCreatePicture("newUI_luckball_box.png", divineInterface, 0.5, 0.5, x, y);
  c.btnid = L.ui._creatUi_Button(iconPath, "", divineInterface, "QMDivineLBBtn", 0.5, 0.5, x, y, 2);
  // Text that can't be read as a number leaves id at 0; the cell is still built and listed, and
  // only the effect and guide calls see the 0.
  std::int64_t id = 0;
  try {
    id = std::stoll(orbId);
  } catch (...) {
  }
  attach_effects(c.btnid, id);
  L.guide.QMGuideRegTargetWithItem(c.btnid, id, kGuideInterfaceLayer, guideModuleDivine);
  // Stored last because the list takes a copy: bgid and btnid must be filled in by now, or the
  // click lookup and the cleanup would work with wrong ids.
  divineLuckballList.push_back(c);
}

// Takes the orbs off a board that stays open. Each guide target is deleted while its button still
// exists, and the list is cleared at the end so that no removed id can match a later click.
void Destiny::QMCleanDivineLB() {
  for (const DivineCell& c : divineLuckballList) {
    L.guide.QMGuideDeleteTargetWithObjId(c.btnid);
    L.ui._uiRemoveFromParent(c.btnid);
    L.ui._uiRemoveFromParent(c.bgid);
  }
  divineLuckballList.clear();
}

// Rewrites the labels in place from the current figures and the character's purse, then lights the
// star again. Does nothing while the board is closed, so it can be called after any change of the
// data.
void Destiny::QMRefreshDivineData() {
  if (divineInterface == 0) return;
  auto set = [&](int slot, std::int64_t v) {
    if (divineData[slot].text != 0)
      L.ui._uiSetQMLabelTTFString(divineData[slot].text, std::to_string(v));
  };
  set(0, destinyDivine.divEnergy.value_or(0));
  set(1, destinyDivine.divPoints.value_or(0));
  set(3, char_money());
  set(4, char_diamond());
  QMSetDivineLv(destinyDivine.divQuality.value_or(1));
}

// Leaves the star at the given level in colour and greys the other four: level 3 greys 1, 2, 4 and
// 5. A level outside 1 to 5 greys the whole row.
void Destiny::QMSetDivineLv(std::int64_t level) {
  for (int i = 1; i <= 5; ++i) {
    if (divineLv[i - 1] != 0) L.host.CQMSetSpriteGray(divineLv[i - 1], i != level);
  }
}

// Forgets the ids and deletes the guide targets, but removes no sprites itself, unlike
// QMCleanDivineLB and close_popbox. The targets go first because their ids are read from the very
// records cleared below.
void Destiny::QMDestinyDataClean() {
  for (const DivineCell& c : divineLuckballList) L.guide.QMGuideDeleteTargetWithObjId(c.btnid);
  if (destinyPopbox && destinyPopbox->guided != 0) {
    L.guide.QMGuideDeleteTargetWithObjId(destinyPopbox->guided);
  }
  divineLuckballList.clear();
  divineData = {};
  destinyPopbox.reset();
  divineLv = {};
}

void Destiny::QMDestinyCloseBtn() {
  if (divineInterface == 0) return;
  // Copied because the cleanup may run during the removal and set the member to 0.
  int root = divineInterface;
  L.ui._uiRemoveFromParent(root);
  // Still non-zero means the removal did not run the cleanup, so it is called here; otherwise a
  // second call would release the sheet twice.
  if (divineInterface != 0) QMDestinyScriptDestructor();
}

void Destiny::MsgClientClickClosedestiny() {
  int root = destinyInterfaceObjectId;
  // Cleared before the removal, so that a repeated call during it finds 0 and returns.
  destinyInterfaceObjectId = 0;
  if (root == 0) return;
  L.ui._uiRemoveFromParent(root);
  if (divineInterface != 0) QMDestinyScriptDestructor();
}

// Undoes what the board holds besides its sprites: guide targets, stored ids and the sheet.
// Setting divineInterface to 0 tells the close handlers that this work is done and makes the
// refresh and cell calls return early.
void Destiny::QMDestinyScriptDestructor() {
  for (int guided : {boardButtons.divine, boardButtons.quality}) {
    if (guided != 0) L.guide.QMGuideDeleteTargetWithObjId(guided);
  }
  divineInterface = 0;
  destinyInterfaceObjectId = 0;
  QMDestinyDataClean();
  release_sheet(kDestinySheet, "board");
}

// Converts all orbs to energy, but asks first if at least one is of quality 4 or higher. The
// question is given the name of the handler for consent, so this method returns without
// converting.
void Destiny::QMDestinyOneButtonEnergy() {
  if (divineLuckballList.empty()) {
    MsgClientClickOnebuttonIntoEnergy();
    return;
  }
  for (const DivineCell& c : divineLuckballList) {
    std::int64_t id = 0;
    try {
      id = std::stoll(c.id);
    } catch (...) {
    }
    const DestinyRow* row = tables().row(id);
    // One such orb is enough to ask. An orb with no table row can't trigger the question.
    if (row && row->destiny_quality > 3) {
      L.ui.QMMsgBoxCreateWithString(qualityText(21), kBoxQuestion, "QMDestinyOneBtnEnergyOK");
      return;
    }
  }
  MsgClientClickOnebuttonIntoEnergy();
}

// Every orb button shares this handler, so the cell is found by the button's id; an id that is not
// in the list does nothing.
void Destiny::QMDivineLBBtn(int buttonId) {
  for (const DivineCell& c : divineLuckballList) {
    if (c.btnid != buttonId) continue;
    std::int64_t id = 0;
    try {
      id = std::stoll(c.id);
    } catch (...) {
    }
    // Box type 0 selects the transform and pick-up buttons. Orbs on the board are shown at level
    // 1.
    QMDestinyPopbox(0, id, 1, c.positionId);
    return;
  }
}

// The slash is part of the result: 250 energy gives "/250", and an unset figure gives "/0".
std::string Destiny::QMGetEnergy() const {
  return "/" + std::to_string(destinyDivine.divEnergy.value_or(0));
}

// ---- The orb pop-up box ---------------------------------------------------------------------

void Destiny::close_popbox() {
  // Copes with no box at all and with one whose sprite QMDestinyPopboxCloseBtn has removed, since
  // that method sets both ids to 0 but leaves the record in place.
  if (destinyPopbox && destinyPopbox->guided != 0) {
    L.guide.QMGuideDeleteTargetWithObjId(destinyPopbox->guided);
  }
  if (destinyPopbox && destinyPopbox->id != 0) L.ui._uiRemoveFromParent(destinyPopbox->id);
  destinyPopbox.reset();
}

void Destiny::QMDestinyPopboxCloseBtn() {
  if (!destinyPopbox || destinyPopbox->id == 0) return;
  if (destinyPopbox->guided != 0) L.guide.QMGuideDeleteTargetWithObjId(destinyPopbox->guided);
  destinyPopbox->guided = 0;
  L.ui._uiRemoveFromParent(destinyPopbox->id);
  destinyPopbox->id = 0;
}

// The screen type decides which click state is reset after closing: 0 and 1 each have their own
// host call, 1 also drops ppId, and other values only close the box.
void Destiny::MsgClientClickClosepbone(int screenType) {
  close_popbox();
  if (screenType == 0) {
    L.host.destiny.CQMReinitClickstatus();
  } else if (screenType == 1) {
    ppId.reset();
    L.host.destiny.CQMReinitClickStatusq();
  }
}

void Destiny::QMDestinyPopbox(int boxType, std::int64_t orbId, int level, int position) {
  // A second orb touched replaces the open box.
  close_popbox();
  // Filled as a local and stored in destinyPopbox on the last line, so the member stays empty
  // until every label id is known.
  DestinyPopbox box;
  box.type = boxType;
  box.lbId = orbId;
  box.lblv = level;
  box.positionId = position;
  Host& h = L.host;
  auto& ui = L.ui;
  int root = ui._uiCreatePicture("newUI_popbox_bg.png", {}, 0.5, 0.5, L.g.win.globalWinCenterX,
                                 L.g.win.globalWinCenterY);
  h.CQMAddSpriteToMsgBoxLayer(root);
  box.id = root;
  Point size = h.CQMSpriteGetSize(root);
  // Fallback measures for a background that reports no size; the layout below is worked out from w
  // and hh.
  double w = size.x > 0 ? size.x : 460, hh = size.y > 0 ? size.y : 300;
  ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMDestinyPopboxCloseBtn", 0.5, 0.5,
                     w - 20, hh - 20, {}, 2);
  const DestinyRes* res = tables().res(orbId);
  const DestinyRow* row = tables().row(orbId);
  box.name = res ? res->name : "";
  bool top = false;
  // Three cases. Type -1 shows the table's plain description and a blank energy. Below the top
  // level, the upgrade energy is shown. Otherwise the energy is empty: with destiny_maxlv 10,
  // level 9 still shows a figure and level 10 doesn't.
  if (row && row->destiny_type == -1) {
    box.energy = " ";
    box.desc = row->description;
  } else if (row && level < row->destiny_maxlv) {
    box.energy = FDGetEXP(orbId, level).first;
    box.desc = h.destiny.CQMGetQualityDes(static_cast<int>(orbId), level);
  } else {
    box.energy = "";
    box.desc = h.destiny.CQMGetQualityDes(static_cast<int>(orbId), level);
    // An orb without a row also lands in this branch, but keeps the ordinary energy title, as its
    // top level is unknown.
    top = row != nullptr;
  }
  box.nametext = ui._uiCreateQMLabelTTF(root, box.name, "Helvetica", 24, QMGetColorById(orbId), 150,
                                        hh - 50, 0, 0.5);
  box.lvtext =
      ui._uiCreateQMLabelTTF(root, std::to_string(level) + L.NSLocalizedString("级", "占卜ui"),
                             "Helvetica", 20, RGBColorWhite, 150, hh - 85, 0, 0.5);
  box.energyTitle = ui._uiCreateQMLabelTTF(
      root, L.NSLocalizedString(top ? "当前已是最高等级" : "升级能量", "占卜ui"), "Helvetica", 20,
      RGBColorYellow, 150, hh - 120, 0, 0.5);
  // Starts 8 beyond the measured end of the title, so the title must be created first; its width
  // depends on which of the two texts was chosen.
  box.energytext =
      ui._uiCreateQMLabelTTF(root, box.energy, "Helvetica", 20, RGBColorWhite,
                             150 + ui._uiGetQMLabelTTFWidth(box.energyTitle) + 8, hh - 120, 0, 0.5);
  // The text box's height follows the text (height 0).
  box.desctext = ui._uiCreateQMLabelTTFWithRect(root, box.desc, "Helvetica", 18, w - 60, 0, 0, 0,
                                                RGBColorWhite, 30, hh - 150, 0, 1);
  // The orb on the left.
  ui._uiCreatePicture("newUI_luckball_box.png", root, 0.5, 0.5, 80, hh - 80);
  int icon = ui._uiCreatePicture(QMGetYS(orbId, tables()), root, 0.5, 0.5, 80, hh - 80, 1);
  attach_effects(icon, orbId);
  // Buttons along the bottom.
  if (boxType == 0) {
    ui._creatUi_Button("newUI_transform_00%d.png", "", root, "QMDivineClickTF", 0.5, 0.5, w * 0.3,
                       45, {}, 2);
    int pick = ui._creatUi_Button("newUI_pickup_00%d.png", "", root, "QMDivineClickPU", 0.5, 0.5,
                                  w * 0.7, 45, {}, 2);
    L.guide.QMGuideRegTargetWithObjId(pick, 372, kGuideMsgBoxLayer);
    // Remembered so that each way of closing the box can delete the target. Type 1 registers none.
    box.guided = pick;
  } else if (boxType == 1) {
    ui._creatUi_Button("button/btv_down_%d.png", "", root, "QMDivineClickUse", 0.5, 0.5, w * 0.3,
                       45, {}, 2);
    ui._creatUi_Button("button/TalentUpgradeButton_%d.png", "", root, "QMDivineClickUpgrade", 0.5,
                       0.5, w * 0.7, 45, {}, 2);
  } else {
    int wear = ui._creatUi_Button("button/btv_wear_%d.png", "", root, "QMDivineClickUse", 0.5, 0.5,
                                  w * 0.2, 45, {}, 2);
    L.guide.QMGuideRegTargetWithObjId(wear, 376, kGuideMsgBoxLayer);
    box.guided = wear;
    ui._creatUi_Button("newUI_transform_00%d.png", "", root, "QMDivineClickTF", 0.5, 0.5, w * 0.5,
                       45, {}, 2);
    ui._creatUi_Button("button/TalentUpgradeButton_%d.png", "", root, "QMDivineClickUpgrade", 0.5,
                       0.5, w * 0.8, 45, {}, 2);
  }
  destinyPopbox = box;
}

// Updates the open box after a level change without rebuilding it. The same level again returns at
// once.
void Destiny::QMDestinyPopboxRefresh(int level) {
  if (!destinyPopbox || destinyPopbox->lblv == level) return;
  DestinyPopbox& box = *destinyPopbox;
  box.lblv = level;
  const DestinyRow* row = tables().row(box.lbId);
  box.desc = L.host.destiny.CQMGetQualityDes(static_cast<int>(box.lbId), level);
  box.energy = FDGetEXP(box.lbId, level).first;
  // Runs after the energy has been looked up, to blank it at the top level, where no further
  // upgrade exists.
  if (row && level >= row->destiny_maxlv) {
    box.energy = "";
    if (box.energyTitle != 0) {
      L.ui._uiSetQMLabelTTFString(box.energyTitle,
                                  L.NSLocalizedString("当前已是最高等级", "占卜ui"));
    }
  }
  if (box.energytext != 0) L.ui._uiSetQMLabelTTFString(box.energytext, box.energy);
  if (box.desctext != 0) L.ui._uiSetQMLabelTTFString(box.desctext, box.desc);
  if (box.lvtext != 0) {
    L.ui._uiSetQMLabelTTFString(box.lvtext,
                                std::to_string(level) + L.NSLocalizedString("级", "占卜ui"));
  }
  // Passes the new level on to the cell the box was opened from, found by box type and position,
  // so that reopening it starts from the right level. A missing cell is skipped.
  if (QualityCell* c = cell_at(box.type, box.positionId)) c->lblv = level;
}

}  // namespace qm
