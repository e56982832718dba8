// The talent tab of the skill window: the nine talent places, the talent level with its price
// and conditions, the talent pop-up, the upgrades and the reset.
#include "growth/skill_data.h"
#include "growth/skills.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr int kGuideMenuLayer = 5;
// Centre points of the places in the scene, indexed by place number minus one. The first sits on
// the middle of the bottom picture at (348, 418) and the other eight form a ring around it, so
// reordering the rows moves talents to other spots.
constexpr double kPlaces[9][2] = {{348, 418}, {348, 616}, {493, 556}, {543, 418}, {493, 278},
                                  {348, 222}, {216, 278}, {149, 418}, {210, 556}};
}  // namespace

// Replaces the whole record, so the level, points, costs, selection and places all go back to
// their defaults. Anything that must survive opening the tab has to be set after this call.
void Skills::QMTalentSceneInit__() {
  TalentLogicNo_ = {};
}

// Drops the ids of the tab's controls without removing anything from the scene. The level, points
// and places stay in TalentLogicNo_; with the ids gone, _showLevel() returns at its first check.
void Skills::QMEditTalentScene() {
  TalentLogicNo_.ifOpen = false;
  talentPart_ = {};
}

// Rebuilds the places from the static skill table alone. Level, brightness and the upgrade flag of
// each place fall back to their defaults, so they have to be filled in again before the tree is
// drawn.
void Skills::QMNewGetTalentLogicInfo() {
  auto& list = TalentLogicNo_.talentList;
  for (int k = 0; k < 9; ++k) {
    list[k] = {};
    list[k].x = kPlaces[k][0];
    list[k].y = kPlaces[k][1];
  }
  for (const auto& [id, res] : DataSkill::standard().skilltree) {
    // The range check on a also guards the array index below. A row with a = 3 goes into list[2]
    // and so stands at (493, 556); a place that no row matches keeps its default id and is drawn
    // as an empty frame.
    if (res.occupation != char_class() || res.kind != 2 || res.a < 1 || res.a > 9) continue;
    list[res.a - 1].id = id;
    list[res.a - 1].maxLevel = getStaticDataSkillMaxLevel(id);
  }
}

// Builds the fixed parts of the tab once: pictures, buttons, labels and empty frames. The icons
// are not made here but by QMDrawTalentTreeInfo(), which needs the frames from this method.
void Skills::QMShowTalentScene() {
  QMSkillSceneInit_();
  QMTalentSceneInit__();
  skillPart_ = {};
  talentPart_ = {};
  // Has to follow QMTalentSceneInit__(), which would otherwise overwrite the flag with its
  // default.
  TalentLogicNo_.ifOpen = true;
  auto& ui = L.ui;
  auto& tp = talentPart_;
  int root = scene_.scene;
  ui._uiCreatePicture("skill_talentBottom.png", root, 0.5, 0.5, 348, 418);
  ui._uiCreateScale9Sprite(512, 375, 0.5, 0.5, 943, 638, "public_public_9scale_Background.png",
                           root, -1);
  int divider = ui._uiCreatePicture("public_decorate_line.png", root, 0.5, 0.5, 650, 375);
  L.host.CQMSetSpriteScaleY(divider, 2.5);
  ui._uiCreatePicture("skill_line.png", root, 0.5, 0.5, 820, 420);
  // Shares its click handler with the button in the pop-up. The handler tells the two apart by
  // comparing the pressed id with upLevelBtv.
  tp.upLevelBtv = ui._creatUi_Button("button/TalentUpgradeButton_%d.png", "", root,
                                     "clickTalentSceneUplevelButton", 0.5, 0.5, 745, 95, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(tp.upLevelBtv, 257, kGuideMenuLayer);
  tp.clearBtv = ui._creatUi_Button("skill_SkillWashPointsButton_%d.png", "", root,
                                   "clickTalentSceneClearButton", 0.5, 0.5, 895, 95, {}, 2);
  int lvBox =
      ui._uiCreatePicture("skill_TalentSceneInteriorlevelbox.png", root, 0.5, 0.5, 745, 640);
  Point ls = L.host.CQMSpriteGetSize(lvBox);
  tp.levelTTF =
      ui._uiCreateQMLabelTTF(lvBox, "0", "", 22, RGBColorYellow, ls.x * 0.75, ls.y / 2, 0.5, 0.5);
  int ptBox =
      ui._uiCreatePicture("skill_TalentSceneInteriorPointsBox.png", root, 0.5, 0.5, 895, 640);
  Point ps = L.host.CQMSpriteGetSize(ptBox);
  tp.pointTTF =
      ui._uiCreateQMLabelTTF(ptBox, "0", "", 22, RGBColorYellow, ps.x * 0.75, ps.y / 2, 0.5, 0.5);
  ui._uiCreatePicture("public_informationpromptPoint.png", root, 0.5, 0.5, 60, 55);
  ui._uiCreateQMLabelTTF(root, text(1), "", 18, RGBColorWhite, 80, 55, 0, 0.5);
  // Two groups of three lines: what the next level needs, what the character has.
  auto line = [&](double y, const std::string& picture, const std::string& label, int& value) {
    // One row at height y. The label starts at 685, or at 725 when an icon comes before it, and
    // the number ends at 960. The number's label id is returned through value, so _showLevel() can
    // later change its text and colour.
    ui._uiCreatePicture("skill_TalentExtraLongBottom.png", root, 0, 0.5, 675, y);
    double x = 685;
    if (!picture.empty()) {
      ui._uiCreatePicture(picture, root, 0, 0.5, x, y);
      x += 40;
    }
    ui._uiCreateQMLabelTTF(root, label, "", 20, RGBColorWhite, x, y, 0, 0.5);
    value = ui._uiCreateQMLabelTTF(root, "0", "", 20, RGBColorWhite, 960, y, 1, 0.5);
  };
  ui._uiCreateQMLabelTTF(root, text(2), "", 24, RGBColorWhite, 675, 570, 0, 0.5);
  line(530, "", text(41), tp.lvLimitTTF);
  line(490, "public_expflag.png", text(4), tp.costexpTTF);
  line(450, "public_moneyflag.png", text(4), tp.costmoneyTTF);
  ui._uiCreateQMLabelTTF(root, text(3), "", 24, RGBColorWhite, 675, 380, 0, 0.5);
  line(340, "", text(41), tp.mylvTTF);
  line(300, "public_expflag.png", text(5), tp.myexpTTF);
  line(260, "public_moneyflag.png", text(5), tp.mymoneyTTF);
  // The places must be filled first, because the frames below are put at their coordinates.
  QMNewGetTalentLogicInfo();
  for (int k = 0; k < 9; ++k) {
    const TalentPlace& p = TalentLogicNo_.talentList[k];
    icon_place(2, 0, p.x, p.y, 0.5, 0.5, root, tp.treeBox[k]);
  }
  // Shows the freshly reset values, so the labels agree with the record until talent data is
  // filled in.
  _showLevel();
  sendMsgToGetTalentTree();
}

// Redraws the contents of the nine frames from talentList. It can run again at any time: old marks
// and icons are removed first, while the frames themselves stay. Places whose frame was never
// created are skipped.
void Skills::QMDrawTalentTreeInfo() {
  auto& ui = L.ui;
  auto& tp = talentPart_;
  for (int m : tp.marks) ui._uiRemoveFromParent(m);
  tp.marks.clear();
  for (int k = 0; k < 9; ++k) {
    TalentPlace& p = TalentLogicNo_.talentList[k];
    int frame = tp.treeBox[k].frame;
    if (frame == 0) continue;
    // The guide target is dropped while objectId still names the old icon; after the next two
    // steps that id is lost.
    if (p.objectId != 0) L.guide.QMGuideDeleteTargetWithObjId(p.objectId);
    ui._uiRemoveAllChildren(frame);
    p.objectId = 0;
    // An empty place ends here with objectId 0, a value that clickTalentSceneTreeIcon() refuses to
    // match.
    if (p.id == 0) continue;
    Point fs = L.host.CQMSpriteGetSize(frame);
    int icon = ui._uiCreateDraggingButton(skill_icon_path(p.id), frame, "clickTalentSceneTreeIcon",
                                          "", "", fs.x / 2, fs.y / 2, 0.5, 0.5, -1, false, false);
    L.host.CQMSetCellMoveScene(icon, scene_.scene);
    L.guide.QMGuideRegTargetWithObjId(icon, p.id, kGuideMenuLayer);
    p.objectId = icon;
    // A dim talent keeps its objectId, so its pop-up still opens, but it gets neither a level box
    // nor an upgrade mark, even if canUp is set.
    if (!p.ifBright) {
      L.host.CQMSetSpriteGray(icon, true);
      continue;
    }
    int box = ui._uiCreatePicture("skill_SkillsSceneSkillPointsLevelBox_01.png", frame, 0.5, 0,
                                  fs.x / 2, 0, 6);
    Point bs = L.host.CQMSpriteGetSize(box);
    // The number ends at the middle of the box and the text after it starts there, so the two stay
    // joined however many digits the level has.
    ui._uiCreateQMLabelTTF(box, std::to_string(p.level), "", 21, RGBColorYellow, bs.x / 2, bs.y / 2,
                           1, 0.5);
    ui._uiCreateQMLabelTTF(box, text(40), "", 21, RGBColorWhite, bs.x / 2, bs.y / 2, 0, 0.5);
    if (p.canUp) {
      int mark = ui._uiCreatePicture("skill_skill_upflag_000.png", frame, 1, 1, fs.x, fs.y, 5);
      L.host.CQMSpriteLoadFrames(mark, "skill_skill_upflag_00%d.png", 4);
      L.host.CQMSpritePlayWith(mark, 0, 4);
    }
  }
  _showLevel();
  QMSkillShowLabelPoint(1, TalentLogicNo_.talentPoint);
}

// Brings the labels, their colours and both buttons in line with the talent record and the
// character data. Without the upgrade button the tab is not built, and the call does nothing.
void Skills::_showLevel() {
  auto& tp = talentPart_;
  if (!tp.upLevelBtv) return;
  auto& ui = L.ui;
  const auto& t = TalentLogicNo_;
  const auto& ch = L.golbalCharData();
  // The requirement belongs to the level about to be bought: at talent level 4 this asks for the
  // limit of level 5.
  int need = getStaticDataSkillUpLvLimit(t.talentLevel + 1);
  ui._uiSetQMLabelTTFString(tp.levelTTF, std::to_string(t.talentLevel));
  ui._uiSetQMLabelTTFString(tp.pointTTF, std::to_string(t.talentPoint));
  ui._uiSetQMLabelTTFString(tp.costexpTTF, std::to_string(t.costExp));
  ui._uiSetQMLabelTTFString(tp.costmoneyTTF, std::to_string(t.costMoney));
  // Negative amounts are shown as 0, but the comparisons below use the raw values. With money at
  // -20 and a cost of 0 the label reads 0 and the cost still turns red.
  ui._uiSetQMLabelTTFString(tp.myexpTTF, std::to_string(std::max<std::int64_t>(0, ch.currentExp)));
  ui._uiSetQMLabelTTFString(tp.mymoneyTTF, std::to_string(std::max<std::int64_t>(0, ch.money)));
  ui._uiSetQMLabelTTFString(tp.mylvTTF, std::to_string(std::max<std::int64_t>(0, ch.lv)));
  ui._uiSetQMLabelTTFString(tp.lvLimitTTF, std::to_string(need));
  bool moneyShort = ch.money < t.costMoney;
  bool levelShort = ch.lv < need;
  bool expShort = ch.currentExp < t.costExp;
  ui._uiSetQMLabelTTFColor(tp.costmoneyTTF, moneyShort ? RGBColorRed : RGBColorWhite);
  ui._uiSetQMLabelTTFColor(tp.lvLimitTTF, levelShort ? RGBColorRed : RGBColorWhite);
  ui._uiSetQMLabelTTFColor(tp.costexpTTF, expShort ? RGBColorRed : RGBColorWhite);
  // CQMButtonEnable takes 0 for a usable button and 1 for a disabled one. A single shortage is
  // enough to disable the upgrade.
  L.host.CQMButtonEnable(tp.upLevelBtv, moneyShort || levelShort || expShort ? 1 : 0);
  // Equal level and free points are taken to mean that no point is placed. Level 7 with 7 points
  // disables the reset, level 7 with 5 points allows it.
  bool noneSpent = t.talentLevel == 0 || t.talentLevel == t.talentPoint;
  L.host.CQMButtonEnable(tp.clearBtv, noneSpent ? 1 : 0);
}

void Skills::clickTalentSceneTreeIcon(int iconId) {
  for (int k = 0; k < 9; ++k) {
    const TalentPlace& p = TalentLogicNo_.talentList[k];
    // Empty places hold objectId 0, so an icon id of 0 must not count as a match.
    if (p.objectId == iconId && iconId != 0) {
      // The selection is the place number counted from 1, so index 2 is stored as 3; no selection
      // is an empty optional.
      TalentLogicNo_.selectTalent = k + 1;
      QMDrawSelectTalentDDInfo(true);
      // The frames are marked after the pop-up is built, because removing an earlier pop-up can
      // clear the selection and set every frame back.
      setTalentIconBoxState(true);
      return;
    }
  }
}

void Skills::setTalentIconBoxState(bool refresh) {
  for (int k = 0; k < 9; ++k) {
    int frame = talentPart_.treeBox[k].frame;
    // Frame 1 marks the selected place and frame 0 the rest. An empty selection equals no number,
    // so it unmarks them all.
    if (frame) L.host.CQMSpritePauseAt(frame, TalentLogicNo_.selectTalent == k + 1 ? 1 : 0);
  }
  if (refresh) _showLevel();
}

// With create set, an open pop-up is replaced by a new box; without it, the box stays and only its
// contents are rebuilt. Without a selection nothing is done.
void Skills::QMDrawSelectTalentDDInfo(bool create) {
  auto& tp = talentPart_;
  auto& ui = L.ui;
  auto& t = TalentLogicNo_;
  if (!t.selectTalent) return;
  const TalentPlace& p = t.talentList[*t.selectTalent - 1];
  if (create) {
    if (tp.popBoxId) {
      int old = tp.popBoxId;
      ui._uiRemoveFromParent(old);
    }
    // Removing the old box can run setTalentPopBoxClosess(), which clears the selection. It is
    // worked out again from where p stands in the array: talentList[4] gives 5.
    t.selectTalent = static_cast<int>(&p - &t.talentList[0]) + 1;
    tp.popBoxId = L.host.CQMCreateMarketDropDownBox("setTalentPopBoxClosess");
    L.host.CQMAddSpriteToSprite(scene_.scene, tp.popBoxId, 999, std::nullopt);
    // Registered as destructor so that the selection and the stored ids are cleared even when the
    // box goes away by some other route than its close button.
    L.host.CQMsetScriptDestructor(tp.popBoxId, "setTalentPopBoxClosess");
    tp.popBoxIdxx = ui._uiCreateScale9Sprite(
        512, 384, 0.5, 0.5, 458, 460, "public_public_9scale_Background_1.png", tp.popBoxId, 9999);
  } else {
    // The button is itself listed in selectInfo, so its guide target has to go before the loop
    // removes the button.
    if (tp.addPointBtv != 0) L.guide.QMGuideDeleteTargetWithObjId(tp.addPointBtv);
    for (int id : tp.selectInfo) ui._uiRemoveFromParent(id);
    tp.selectInfo.clear();
  }
  if (!tp.popBoxIdxx) return;
  int box = tp.popBoxIdxx;
  // Records every control put on the box, so the next refresh can remove it. A control added
  // without keep would stay and lie beneath its successor.
  auto keep = [&tp](int id) {
    tp.selectInfo.push_back(id);
    return id;
  };
  const auto& ch = L.golbalCharData();
  // These follow the size of the box, 458 by 460: half is 458 / 2, and the text width of 428 used
  // below leaves the margin of 15 on both sides.
  const double top = 460, left = 15, half = 229;
  keep(ui._uiCreatePicture("public_decorate_line.png", box, 0.5, 0.5, half, top - 10));
  // An unlearned talent has level 0 and takes its name from level 1.
  int title = keep(ui._uiCreateQMLabelTTF(box, getStaticDataSkillName(p.id, std::max(1, p.level)),
                                          "", 24, RGBColorWhite, half, top - 35, 0.5, 0.5));
  if (p.level > 0) {
    keep(ui._uiCreateQMLabelTTF(box, fmt(11, p.level), "", 18, RGBColorYellow,
                                half + ui._uiGetQMLabelTTFWidth(title) / 2 + 8, top - 35, 0, 0.5));
  }
  keep(ui._creatUi_Button("button/btnclose_00%d.png", "", box, "clickTalentScenePopBoxClose", 0.5,
                          0.5, 448, 450, {}, 2));
  // y is the running height and moves down as rows are added. Descriptions vary in height: one 50
  // high placed at 385 leaves the next row at 385 - 50 - 15 = 320.
  double y = top - 75;
  if (p.level <= 0) {
    keep(ui._uiCreateQMLabelTTF(box, text(6), "", 24, RGBColorWhite, left, y, 0, 0.5));
    y -= 35;
  } else {
    int d = keep(ui._uiCreateQMLabelTTFWithRect(box, getStaticDataSkillDesc(p.id, p.level), "", 21,
                                                428, 0, 0, 0, RGBColorYellow, left, y, 0, 1));
    y -= ui._uiGetQMLabelTTFHeight(d) + 15;
  }
  keep(ui._uiCreatePicture("skill_TalentSceneInteriornextlvevl1.png", box, 0, 0.5, left, y));
  y -= 25;
  int next = p.level + 1;
  // A maxLevel of 0 counts as unknown rather than reached. With maxLevel 5, level 5 is the top and
  // level 4 still shows the needs of level 5.
  bool atTop = p.maxLevel > 0 && p.level >= p.maxLevel;
  if (atTop) {
    // No row beyond the highest level: the pop-up says so, as the skill tab does.
    keep(ui._uiCreateQMLabelTTF(box, text(39), "", 21, RGBColorGray, left, y, 0, 1));
    y -= 35;
  } else {
    int d = keep(
        ui._uiCreateQMLabelTTFWithRect(box, getStaticDataSkillDesc(p.id, next), "", 21, 428, 0, 0,
                                       0, p.canUp ? RGBColorYellow : RGBColorGray, left, y, 0, 1));
    y -= ui._uiGetQMLabelTTFHeight(d) + 15;
    keep(ui._uiCreateQMLabelTTF(box, text(7), "", 24, RGBColorWhite, left, y, 0, 0.5));
    y -= 32;
    // The red colours below only tell the player which condition fails; the button at the end
    // follows canUp alone.
    int need = getStaticDataSkillStudyLevel(p.id, next);
    keep(ui._uiCreateQMLabelTTF(box, fmt(9, need), "", 20,
                                ch.lv < need ? RGBColorRed : RGBColorWhite, left, y, 0, 0.5));
    keep(ui._uiCreateQMLabelTTF(box, fmt(8, 1), "", 20,
                                t.talentPoint < 1 ? RGBColorRed : RGBColorWhite, left + half, y, 0,
                                0.5));
    y -= 30;
    int n = 0;
    for (const SkillPrefix& pre : getStaticDataSkillPreFix(p.id, next)) {
      // A required talent that is not among the nine places counts as level 0, so its line shows
      // red for any required level above 0.
      int have = 0;
      for (const TalentPlace& q : t.talentList) {
        if (q.id == pre.id) have = q.level;
      }
      keep(ui._uiCreateQMLabelTTF(box, fmt_named(10, getStaticDataSkillName(pre.id), pre.level), "",
                                  20, have < pre.level ? RGBColorRed : RGBColorWhite,
                                  n % 2 == 0 ? left : left + half, y, 0, 0.5));
      ++n;
    }
  }
  tp.addPointBtv =
      keep(ui._creatUi_Button("skill_TalentaddPoinsButton_%d.png", "", box,
                              "clickTalentSceneUplevelButton", 0.5, 0.5, half, 40, {}, 2));
  L.guide.QMGuideRegTargetWithObjId(tp.addPointBtv, 258, kGuideMenuLayer);
  L.host.CQMButtonEnable(tp.addPointBtv, p.canUp ? 0 : 1);
}

// Removing the box normally runs setTalentPopBoxClosess() as its destructor, which sets popBoxId
// to 0 and makes the second check fail.
void Skills::clickTalentScenePopBoxClose() {
  if (talentPart_.popBoxId) L.ui._uiRemoveFromParent(talentPart_.popBoxId);
  // A host that frees the tip layer without its destructor still leaves no selection behind.
  if (talentPart_.popBoxId) setTalentPopBoxClosess();
}

// Clears what belongs to the pop-up but does not remove the box itself, since it also runs while
// the box is being destroyed. The selection is reset before the frames are updated, so that none
// stays marked.
void Skills::setTalentPopBoxClosess() {
  if (talentPart_.addPointBtv != 0) L.guide.QMGuideDeleteTargetWithObjId(talentPart_.addPointBtv);
  TalentLogicNo_.selectTalent.reset();
  talentPart_.popBoxId = 0;
  talentPart_.popBoxIdxx = 0;
  talentPart_.addPointBtv = 0;
  talentPart_.selectInfo.clear();
  setTalentIconBoxState(false);
}

// Serves both upgrade buttons. The one on the tab asks for the talent level by sending 0, the one
// in the pop-up sends the id of the selected talent, and only if canUp allows it.
void Skills::clickTalentSceneUplevelButton(int buttonId) {
  if (buttonId == talentPart_.upLevelBtv && buttonId != 0) {
    sendMsgToUpdateTalent(0);
    return;
  }
  auto& t = TalentLogicNo_;
  if (!t.selectTalent) return;
  const TalentPlace& p = t.talentList[*t.selectTalent - 1];
  if (!p.canUp) return;
  sendMsgToUpdateTalent(p.id);
}

// Only asks the question, with the price in its text. Nothing is reset here; the message box is
// given the name of the handler that goes with it.
void Skills::clickTalentSceneClearButton() {
  L.ui.QMMsgBoxCreateWithString(fmt(38, getStaticDataTalentClearCostDiamond()), kBoxQuestion,
                                "skillTalentClearAllSkillMsgBox_");
}

}  // namespace qm
