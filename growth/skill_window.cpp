// The skill window: its shell with the two tab buttons, the skill tab's tree, bar and detail
// column, the fly animation and the badge of the other tab.
#include <cstdlib>
#include <vector>

#include "growth/skill_data.h"
#include "growth/skills.h"
#include "host/ops_growth.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "runtime/globals.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Loaded when the window is built and released in QMEditSkillsScene.
constexpr const char* kSheet = "uitexture/skillSceneRes.plist";
// The detail column: left-aligned lines start at 673, the skill's target ends at 970. Descriptions
// wrap at 288, so they reach 961 and stay inside.
constexpr double kColumnLeft = 673, kColumnRight = 970;
constexpr int kGuideMenuLayer = 5;
}  // namespace

// ---- Shell ----------------------------------------------------------------------------------

void Skills::QMCreateSkillScene(bool ifExist, int tab) {
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  // A value other than 2 opens the skill tab, so currentTab_ is 1 or 2 from here on.
  currentTab_ = tab == 2 ? 2 : 1;
  // With ifExist the root is kept and only its children are replaced, which is how a tab switch
  // works; a root of 0 gets a new scene even then.
  if (!ifExist || scene_.scene == 0) {
    scene_.scene = L.host.CQMCreateSceneBgPic("QMEditSkillsScene");
  } else {
    // The guide targets must go while the ids of the old buttons and icons are still recorded; the
    // resets further down forget those ids.
    unbind_skill_window_targets();
    L.ui._uiRemoveAllChildren(scene_.scene);
  }
  int root = scene_.scene;
  scene_.labelBtv = {};
  scene_.closeBtv = 0;
  // On a rebuild the badge went with the tab button it hung on, so its id is just forgotten here.
  badges_.clear();
  L.host.CQMCreateSceneMask(root);
  L.ui.ShowPublicSceneBigBox(root);
  scene_.closeBtv = L.ui._creatUi_Button("button/btnclose_00%d.png", "", root,
                                         "_skillSceneClickLabelButton", 0.5, 0.5, 975, 725, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(scene_.closeBtv, 253, kGuideMenuLayer);
  const char* normal[2] = {"skill_SkillSceneLabelButton_1_0.png",
                           "skill_SkillSceneLabelButton_2_0.png"};
  const char* selected[2] = {"skill_SkillSceneLabelButton_1_1.png",
                             "skill_SkillSceneLabelButton_2_1.png"};
  for (int k = 0; k < 2; ++k) {
    int b = L.ui._creatUi_NewButton(normal[k], selected[k], "", root, "_skillSceneClickLabelButton",
                                    0.5, 0.5, 160 + 170 * k, 712);
    L.host.CQMSetNewButtonAnPic(b, normal[k], selected[k], "");
    // Index 2 marks the current tab's button and index 1 the other: with currentTab_ 2, the first
    // button gets 1 and the second gets 2.
    L.host.CQMSetNewButtonIndex(b, currentTab_ == k + 1 ? 2 : 1);
    scene_.labelBtv[k] = b;
  }
  L.guide.QMGuideRegTargetWithObjId(scene_.labelBtv[1], 256, kGuideMenuLayer);
  if (currentTab_ == 1) {
    QMShowSkillScene();
  } else {
    QMShowTalentScene();
  }
}

void Skills::_skillSceneClickLabelButton(int buttonId) {
  // closeBtv is 0 while no window is built, so an id of 0 must not pass for the close button.
  if (buttonId == scene_.closeBtv && buttonId != 0) {
    // The root id is copied because the removal can run QMEditSkillsScene, which resets scene_ to
    // zeros.
    int root = scene_.scene;
    L.ui._uiRemoveFromParent(root);
    // The destructor has run when the host freed the root; run it here when it did not.
    if (scene_.scene != 0) QMEditSkillsScene(root);
    return;
  }
  // An id that belongs to neither tab button gives 0 and is dropped by the next test, as is a
  // click on the tab already shown.
  int tab = buttonId == scene_.labelBtv[0] ? 1 : buttonId == scene_.labelBtv[1] ? 2 : 0;
  if (tab == 0 || tab == currentTab_) return;
  // A locked talent tab is answered with a toast naming its opening level, and the current tab
  // stays as it is.
  if (tab == 2 && !L.hud.functionOpen.QMGetFunctonOpenState(kFunctionTalents)) {
    L.ui.QMMsgTextCreateWithString(
        fmt(15, L.hud.functionOpen.QMGetFunctonOpenLevel(kFunctionTalents)), kToastFailure);
    return;
  }
  // The opener registered in init turns these values into QMCreateSkillScene(true, tab), so the
  // same root is filled with the other tab.
  L.router.QMgameOpenOneFunction(kRouterOpenSkill, {Value(true), Value(tab)});
}

// Ends the window, called through the handler of the same name or directly by the close button.
// The targets are unbound first, since that step reads the ids that the following lines clear. The
// cleared scene_ also tells the close button that this has already run.
void Skills::QMEditSkillsScene(int) {
  unbind_skill_window_targets();
  scene_ = {};
  badges_.clear();
  QMEditSkillSceneSkill();
  QMEditTalentScene();
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

// The badge shows what remains of the main icon's value once the given points are taken off: a
// value of 7 with 3 points puts 4 on the tab. A remainder of 0 or less shows no badge.
void Skills::QMSkillShowLabelPoint(int tab, std::int64_t points) {
  if (tab < 1 || tab > 2 || scene_.labelBtv[tab - 1] == 0) return;
  std::int64_t count = neighbours.QMGetMainIconVulae(kMainIconSkillPoints) - points;
  // The old badge goes before the count is tested, so a count that fell to 0 clears it too.
  for (int b : badges_) L.ui._uiRemoveFromParent(b);
  badges_.clear();
  if (count <= 0) return;
  int badge = L.host.growth.CQMcreateCountPrompt(static_cast<int>(count));
  if (badge == 0) return;
  L.host.CQMAddSpriteToSprite(scene_.labelBtv[tab - 1], badge, 10, std::nullopt);
  L.host.CQMSpriteSetPostion(badge, 130, 50);
  badges_.push_back(badge);
}

// ---- Skill tab ------------------------------------------------------------------------------

void Skills::icon_place(int kind, int skillType, double x, double y, double ax, double ay,
                        int parent, Place& out) {
  // The kind is tested before the skill type, so a talent place gets its own pictures whatever
  // type is passed; type 2 is a passive skill.
  const char* bottom;
  const char* frame;
  if (kind == 2) {
    bottom = "skill_TalentIconBottom_0.png";
    frame = "skill_TalentIconBox_%d.png";
  } else if (skillType == 2) {
    bottom = "public_PassiveSkillBottom_0.png";
    frame = "public_PassiveSkillIconBox_%d.png";
  } else {
    bottom = "public_InitiativeSkillBottom_0.png";
    frame = "public_InitiativeSkillIconBox_%d.png";
  }
  out.bottom = L.ui._uiCreatePicture(bottom, parent, ax, ay, x, y);
  // The picture starts from the pattern with 0 in place of %d. Both frames are then loaded from
  // the same pattern: frame 0 is the plain box, frame 1 the selected one, and
  // setSkillSceneIconBoxState switches between them.
  out.frame =
      L.ui._uiCreatePicture(std::string(frame).replace(std::string(frame).find("%d"), 2, "0"),
                            out.bottom, 0.5, 0.5, 0, 0, 5);
  // The frame is a child of the bottom picture, so it is centred by half the bottom's own size,
  // which can be read only after that picture exists.
  Point size = L.host.CQMSpriteGetSize(out.bottom);
  L.host.CQMSpriteSetPostion(out.frame, size.x / 2, size.y / 2);
  L.host.CQMSpriteLoadFrames(out.frame, frame, 2);
  L.host.CQMSpritePauseAt(out.frame, 0);
}

// Resets the state, draws the fixed parts of the tab and asks for the tree. The skill icons are
// not drawn here: they follow with the tree reply and the bar reply.
void Skills::QMShowSkillScene() {
  QMSkillSceneInit_();
  QMTalentSceneInit__();
  skillPart_ = {};
  talentPart_ = {};
  auto& st = SkillLogicNo_;
  // Set after QMSkillSceneInit_, which resets the whole state. While this is false the skill
  // replies are dropped, so it must be true before the request at the end.
  st.ifOpen = true;
  // With "empty" the call fills in the opening rules and isOpen of the five slots, which the locks
  // below need before the server has sent the bar.
  GetWearingSkillListLogic("empty");
  int root = scene_.scene;
  auto& ui = L.ui;
  ui._uiCreateScale9Sprite(345, 290, 0.5, 0.5, 605, 438, "skill_skillBottom.png", root);
  ui._uiCreateScale9Sprite(512, 375, 0.5, 0.5, 943, 638, "public_public_9scale_Background.png",
                           root, -1);
  int divider = ui._uiCreatePicture("public_decorate_line.png", root, 0.5, 0.5, 650, 375);
  L.host.CQMSetSpriteScaleY(divider, 2.5);
  ui._uiCreatePicture("skill_useskill.png", root, 0.5, 0.5, 345, 670);
  ui._uiCreatePicture("skill_line.png", root, 0.5, 0.5, 345, 545);
  ui._uiCreatePicture("skill_line.png", root, 0.5, 0.5, 820, 420);
  ui._uiCreatePicture("skill_TalentSceneInteriornextlvevl.png", root, 0, 0.5, kColumnLeft, 400);
  ui._uiCreatePicture("skill_skillDivisionline.png", root, 0.5, 0.5, 820, 220);
  // The bar.
  for (int k = 1; k <= 5; ++k) {
    Place& p = skillPart_.wearBox[k - 1];
    // The slots stand 111 apart: slot 1 at x 125, slot 5 at 125 + 444 = 569.
    icon_place(1, 0, 125 + 111 * (k - 1), 606, 0.5, 0.5, root, p);
    if (k == 2) L.guide.QMGuideRegTargetWithObjId(p.bottom, 252, kGuideMenuLayer);
    if (!st.wearList[k - 1].isOpen) {
      int lock = ui._creatUi_Button("public_iconlock.png", "", p.bottom,
                                    "clickWearingSkillIconWithLock", 0.5, 0.5, 45, 45);
      // The lock is stored with its slot number, so that a click on it can be traced back to the
      // slot whose condition is to be shown.
      skillPart_.wearBoxLock.push_back({lock, k});
      if (k == 5) ui._uiCreatePicture("public_vip_flag_0.png", p.bottom, 1, 1, 90, 90, 6);
    }
  }
  // Buttons.
  skillPart_.upLevelBtv =
      ui._creatUi_Button("skill_SkillsUpgradeButton_%d.png", "", root,
                         "clickSkillSceneUpgradeLevelButton", 0.5, 0.5, 745, 95, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(skillPart_.upLevelBtv, 254, kGuideMenuLayer);
  skillPart_.useBtv = ui._creatUi_Button("skill_SkillsUseButton_%d.png", "", root,
                                         "clickSkillSceneUseSkillButton", 0.5, 0.5, 895, 95, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(skillPart_.useBtv, 255, kGuideMenuLayer);
  // Stands at the same place as the use button; setSkillSceneButtonState shows one of the two and
  // hides the other.
  skillPart_.downBtv =
      ui._creatUi_Button("skill_SkillsDownButton_%d.png", "", root,
                         "clickSkillSceneDownSkillButton", 0.5, 0.5, 895, 95, {}, 2);
  skillPart_.clearBtv = ui._creatUi_Button("skill_SkillWashPointsButton_%d.png", "", root,
                                           "clickWashSkillPointsButton", 0.5, 0.5, 420, 45, {}, 2);
  int box = ui._uiCreatePicture("skill_RemainingSkillPointsBox.png", root, 0.5, 0.5, 170, 45);
  Point bs = L.host.CQMSpriteGetSize(box);
  skillPart_.surplusPoints =
      ui._uiCreateQMLabelTTF(box, "0", "", 22, RGBColorYellow, bs.x * 0.75, bs.y / 2, 0.5, 0.5);
  // Number and text are two labels because they differ in colour; the second starts where the
  // measured width of the first ends.
  int wash = ui._uiCreateQMLabelTTF(root, std::to_string(getStaticDataFreeClearSkillLevelLimit()),
                                    "", 20, RGBColorYellow, 490, 45, 0, 0.5);
  ui._uiCreateQMLabelTTF(root, text(34), "", 20, RGBColorWhite,
                         490 + ui._uiGetQMLabelTTFWidth(wash), 45, 0, 0.5);
  setSkillSceneButtonState();
  // The tree.
  st.skillTree = GetstaticDataSkillTreeInfo();
  int view = ui._uiCreateUiSlide(root, 42, 72, 0, 0, 608, 435, false, true, 1);
  skillPart_.treeView = view;
  int content = L.host.CQMSpriteNew(false);
  ui._uiSlideAddChild(view, content);
  int highest = 0;
  skillPart_.treeBox.resize(st.skillTree.size());
  for (std::size_t i = 0; i < st.skillTree.size(); ++i) {
    const TreeCell& c = st.skillTree[i];
    highest = std::max(highest, c.posX);
    // posX is the row and posY the column, both from 1. Row 2, column 3 gives x = 50 + 282 = 332
    // and y = 424 - 128 = 296; anchor 0, 1 makes this the top left corner.
    double x = 50 + 141 * (c.posY - 1), y = 424 - 128 * (c.posX - 1);
    icon_place(1, getStaticDataSkillType(c.id, 1), x, y, 0, 1, content, skillPart_.treeBox[i]);
    if (c.posX >= 1 && c.posX <= 4) {
      int bottom = skillPart_.treeBox[i].bottom;
      Point size = L.host.CQMSpriteGetSize(bottom);
      // In row 4 the outer columns get the bent arrow, moved 35 inwards: to the right in column 1,
      // to the left in column 4. Other cells of rows 1 to 4 get the short one, and later rows
      // none.
      if (c.posX == 4 && (c.posY == 1 || c.posY == 4)) {
        double dx = c.posY == 1 ? 35 : -35;
        ui._uiCreatePicture("skill_SkillSceneBendArrow_0.png", bottom, 0.5, 1, size.x / 2 + dx, -2,
                            0, false, {}, c.posY == 1);
      } else {
        ui._uiCreatePicture("skill_SkillSceneShortArrow_0.png", bottom, 0.5, 1, size.x / 2, -2);
      }
    }
  }
  // The scroll range is what the rows need beyond 450: five rows give 640 - 450 = 190, three rows
  // give 384 and so 0.
  ui._uiSlideSetRect(view, 0, 0, 0, std::max(0, 128 * highest - 450));
  // Comes last because the reply fills the cells and draws into the boxes made above.
  SendMessageGetSkillTree();
}

// Rebuilds the tree icons from the cells after a tree reply. The new icons have new ids, so a
// selection that pointed at an old one is moved to its successor.
void Skills::QMDrawSkillTreeIconInfo() {
  auto& st = SkillLogicNo_;
  auto& ui = L.ui;
  // A selection with a slot points at a bar icon; QMshowWearingSkills looks after that one.
  bool selectedTree = st.clickSkill && !st.clickSkill->info.slot;
  std::optional<int> selectedId;
  if (selectedTree) selectedId = st.clickSkill->info.id;
  for (const auto& icon : skillPart_.skillIcon) {
    // The guide's target is taken back before its object goes, so that no guide step keeps an id
    // of a removed icon.
    L.guide.QMGuideDeleteTargetWithObjId(icon.object);
    ui._uiRemoveFromParent(icon.object);
  }
  skillPart_.skillIcon.clear();
  for (int m : skillPart_.selectInfo) (void)m;
  for (std::size_t i = 0; i < st.skillTree.size() && i < skillPart_.treeBox.size(); ++i) {
    const TreeCell& c = st.skillTree[i];
    int frame = skillPart_.treeBox[i].frame;
    // Clears the level box and the upgrade mark of the last drawing along with the icon.
    ui._uiRemoveAllChildren(frame);
    bool passive = getStaticDataSkillType(c.id, 1) == 2;
    // A skill can be dragged once it is learned and if it is not passive, as passive skills have
    // no place on the bar.
    bool movable = c.ifBright && !passive && c.level > 0;
    Point fs = L.host.CQMSpriteGetSize(frame);
    int icon = ui._uiCreateDraggingButton(skill_icon_path(c.id), frame, "clickWearingSkillIcon",
                                          "DragSkillTreeMoveto", "", fs.x / 2, fs.y / 2, 0.5, 0.5,
                                          -1, movable, movable, "DragSkillTreeIconPicUp");
    L.host.CQMSetCellMoveScene(icon, scene_.scene);
    // Locked slots are drop targets too; DragSkillTreeMoveto answers a drop there with the slot's
    // opening condition.
    for (const Place& p : skillPart_.wearBox) ui._uiSetDraggingTarget(icon, p.bottom);
    skillPart_.skillIcon.push_back({icon, static_cast<int>(i)});
    if (st.msgType == SkillMsgType::firstLoad && c.posX == 1 && c.posY == 3) {
      st.clickSkill =
          SkillLogicNo::Click{icon, SkillInfo{c.id, c.level, c.maxLevel, c.canUp, c.ifBright, {}}};
    }
    if (c.posX == 2 && c.posY == 3) {
      L.guide.QMGuideRegTargetWithObjId(icon, 251, kGuideMenuLayer);
    }
    if (!c.ifBright) {
      L.host.CQMSetSpriteGray(icon, true);
    } else {
      int lvBox = ui._uiCreatePicture("skill_SkillsSceneSkillPointsLevelBox_00.png", frame, 1, 0,
                                      fs.x, 0, 6);
      Point ls = L.host.CQMSpriteGetSize(lvBox);
      // The two labels meet in the middle of the box, the level ending there and the maximum
      // starting there, so "3" and "/5" read as 3/5 in two colours.
      int lv = ui._uiCreateQMLabelTTF(lvBox, std::to_string(c.level), "", 21, RGBColorYellow,
                                      ls.x / 2, ls.y / 2, 1, 0.5);
      (void)lv;
      ui._uiCreateQMLabelTTF(lvBox, "/" + std::to_string(c.maxLevel), "", 21, RGBColorWhite,
                             ls.x / 2, ls.y / 2, 0, 0.5);
      if (c.canUp) {
        int mark = ui._uiCreatePicture("skill_skill_upflag_000.png", frame, 1, 1, fs.x, fs.y, 5);
        L.host.CQMSpriteLoadFrames(mark, "skill_skill_upflag_00%d.png", 4);
        L.host.CQMSpritePlayWith(mark, 0, 4);
      }
    }
    // On the first load the selection has been set above with its new icon, so only later drawings
    // need this.
    if (selectedId && *selectedId == c.id && st.msgType != SkillMsgType::firstLoad) {
      st.clickSkill->object = icon;
    }
  }
  if (skillPart_.surplusPoints) {
    ui._uiSetQMLabelTTFString(skillPart_.surplusPoints, std::to_string(st.studyCount));
  }
  setSkillSceneButtonState();
  // Tab 2 is the talent tab: with the skill points taken off, the rest of the main icon's value is
  // shown there.
  QMSkillShowLabelPoint(2, st.studyCount);
}

// Redraws the bar icons from wearList and keeps the selection on the right icon, which may move
// from tree to bar or back.
void Skills::QMshowWearingSkills() {
  auto& st = SkillLogicNo_;
  auto& ui = L.ui;
  for (const auto& icon : skillPart_.weaeIcon) ui._uiRemoveFromParent(icon.object);
  skillPart_.weaeIcon.clear();
  for (const BarSlot& s : st.wearList) {
    if (!s.id) continue;
    const Place& p = skillPart_.wearBox[s.pos - 1];
    if (p.frame == 0) continue;
    Point fs = L.host.CQMSpriteGetSize(p.frame);
    // A bar icon has one handler for a drop on a slot and another for being pulled out, which
    // takes the skill off the bar.
    int icon = ui._uiCreateDraggingButton(skill_icon_path(*s.id), p.frame, "clickWearingSkillIcon",
                                          "click__SkillWearMoveChange",
                                          "click_WearSkillTreeMoveOut", fs.x / 2, fs.y / 2, 0.5,
                                          0.5, -1, true, false, "DragSkillTreeIconPicUp");
    L.host.CQMSetCellMoveScene(icon, scene_.scene);
    for (const Place& t : skillPart_.wearBox) ui._uiSetDraggingTarget(icon, t.bottom);
    skillPart_.weaeIcon.push_back({icon, s.pos});
    // Matched by skill id, not by icon: a skill selected in the tree that has since reached the
    // bar is now selected there, with its slot noted.
    if (st.clickSkill && st.clickSkill->info.id == *s.id) {
      st.clickSkill->object = icon;
      st.clickSkill->info.slot = s.pos;
    }
  }
  if (st.clickSkill && !slot_of_skill(st.clickSkill->info.id) && st.clickSkill->info.slot) {
    // The selected skill left the bar: the selection goes back to its tree icon.
    st.clickSkill->info.slot.reset();
    for (const auto& icon : skillPart_.skillIcon) {
      if (st.skillTree[icon.index].id == st.clickSkill->info.id)
        st.clickSkill->object = icon.object;
    }
  }
  setSkillSceneButtonState();
}

void Skills::DragSkillTreeIconPicUp(int, int copyId) {
  L.ui._uiCreatePicture("public_InitiativeSkillIconBox_0.png", copyId, 0.5, 0.5, 0, 0, 5);
}

// Shows the selected frame on the box whose icon is the selection; the bool serves as frame number
// 0 or 1. Icons are compared by object id, so this must run after they are redrawn and the
// selection points at the new one, or no box lights up.
void Skills::setSkillSceneIconBoxState() {
  auto& st = SkillLogicNo_;
  for (std::size_t i = 0; i < skillPart_.treeBox.size(); ++i) {
    bool sel = false;
    for (const auto& icon : skillPart_.skillIcon) {
      if (icon.index == static_cast<int>(i) && st.clickSkill &&
          st.clickSkill->object == icon.object)
        sel = true;
    }
    if (skillPart_.treeBox[i].frame) L.host.CQMSpritePauseAt(skillPart_.treeBox[i].frame, sel);
  }
  for (int k = 0; k < 5; ++k) {
    bool sel = false;
    for (const auto& icon : skillPart_.weaeIcon) {
      // Bar icons carry the slot number from 1, tree icons an index from 0.
      if (icon.index == k + 1 && st.clickSkill && st.clickSkill->object == icon.object) sel = true;
    }
    if (skillPart_.wearBox[k].frame) L.host.CQMSpritePauseAt(skillPart_.wearBox[k].frame, sel);
  }
}

void Skills::setSkillSceneButtonState() {
  auto& p = skillPart_;
  // Without the upgrade button the skill tab is not built, and the other button ids are 0 as well.
  if (!p.upLevelBtv) return;
  auto& st = SkillLogicNo_;
  if (!st.clickSkill) {
    // The value 1 is the one passed below when an action is not possible, so with nothing selected
    // neither upgrade nor use is offered.
    L.host.CQMButtonEnable(p.upLevelBtv, 1);
    L.host.CQMButtonEnable(p.useBtv, 1);
    L.host.CQMSpriteVisible(p.useBtv, 1);
    L.host.CQMSpriteVisible(p.downBtv, 0);
    return;
  }
  const SkillInfo& info = st.clickSkill->info;
  bool noUp = info.level >= info.maxLevel || !info.canUp;
  L.host.CQMButtonEnable(p.upLevelBtv, noUp ? 1 : 0);
  bool onBar = slot_of_skill(info.id) != nullptr;
  // Not usable are passive skills, skills at level 0 and skills already on the bar; for the last
  // the take-off button replaces this one.
  bool noUse = getStaticDataSkillType(info.id, 1) == 2 || info.level <= 0 || onBar;
  L.host.CQMButtonEnable(p.useBtv, noUse ? 1 : 0);
  L.host.CQMSpriteVisible(p.useBtv, onBar ? 0 : 1);
  L.host.CQMSpriteVisible(p.downBtv, onBar ? 1 : 0);
}

void Skills::clear_select_info() {
  for (int id : skillPart_.selectInfo) L.ui._uiRemoveFromParent(id);
  skillPart_.selectInfo.clear();
}

// Name, level, target, cooldown, energy and description of a skill at a level, downwards from y.
void Skills::draw_level_lines(int skillId, int level, double& y, bool grey) {
  auto& ui = L.ui;
  int root = scene_.scene;
  // Each object drawn for the column is noted in selectInfo, so that clear_select_info can remove
  // it before the next drawing.
  auto keep = [this](int id) {
    skillPart_.selectInfo.push_back(id);
    return id;
  };
  // An unlearned skill has level 0, while table levels start at 1, so its name is read from level
  // 1.
  int name = keep(ui._uiCreateQMLabelTTF(root, getStaticDataSkillName(skillId, std::max(1, level)),
                                         "", 24, RGBColorWhite, kColumnLeft, y, 0, 0.5));
  keep(ui._uiCreateQMLabelTTF(root, fmt(11, level), "", 24, RGBColorYellow,
                              kColumnLeft + ui._uiGetQMLabelTTFWidth(name) + 15, y, 0, 0.5));
  // Level 0 has no values to show: the "not learned" line stands in for them and y ends 60 lower.
  if (level <= 0) {
    y -= 30;
    keep(ui._uiCreateQMLabelTTF(root, text(6), "", 22, RGBColorWhite, kColumnLeft, y, 0, 0.5));
    y -= 30;
    return;
  }
  keep(ui._uiCreateQMLabelTTF(root, "(" + getStaticDataSkillTarget(skillId, level) + ")", "", 20,
                              RGBColorWhite, kColumnRight, y, 1, 0.5));
  // From y = 640 the cooldown stands at 612, the energy at 586 and the top of the description at
  // 570.
  y -= 28;
  keep(ui._uiCreateQMLabelTTF(root, fmt(35, getStaticDataSkillCdtime(skillId, level)), "", 20,
                              RGBColorWhite, kColumnLeft, y, 0, 0.5));
  y -= 26;
  // The sign is dropped, so -30 and 30 in the table both read 30.
  keep(ui._uiCreateQMLabelTTF(
      root, text(36) + std::to_string(std::abs(getStaticDataSkillCostenergy(skillId, level))), "",
      20, RGBColorWhite, kColumnLeft, y, 0, 0.5));
  y -= 16;
  std::string desc = text(37) + getStaticDataSkillDesc(skillId, level);
  int colour = grey ? RGBColorGray : RGBColorYellow;
  // Made without a parent, because its wrapped height decides whether it goes into the window or
  // into a scroll view.
  int label = ui._uiCreateQMLabelTTFWithRect({}, desc, "", 20, 288, 0, 0, 0, colour, 0, 0, 0, 1);
  double h = ui._uiGetQMLabelTTFHeight(label);
  // A text of height 150 gets a view 105 high with a scroll range of 45, and y falls by 115; one
  // of height 60 is placed directly and y falls by 70. In the view the label is not noted by
  // itself, since it goes with the view.
  if (h > 105) {
    int view =
        keep(ui._uiCreateUiSlide(root, kColumnLeft, y - 105, 0, 0, 288, 105, false, true, 1));
    L.host.CQMSpriteSetPostion(label, 0, 105);
    ui._uiSlideAddChild(view, label);
    ui._uiSlideSetRect(view, 0, 0, 0, h - 105);
    y -= 115;
  } else {
    L.host.CQMSpriteAddChild(root, label);
    L.host.CQMSpriteSetPostion(label, kColumnLeft, y);
    keep(label);
    y -= h + 10;
  }
}

void Skills::QMDrawSelectSkillDesInfo() {
  // Clearing comes before the tests, so a dropped selection leaves the column empty.
  clear_select_info();
  auto& st = SkillLogicNo_;
  if (!st.clickSkill || !scene_.scene || !st.ifOpen) {
    setSkillSceneButtonState();
    return;
  }
  const SkillInfo& info = st.clickSkill->info;
  auto& ui = L.ui;
  int root = scene_.scene;
  double y = 640;
  draw_level_lines(info.id, info.level, y, false);
  // The next level starts at a fixed height, however much the current level took up.
  y = 370;
  // A maximum of 0 must not count as reached, or a skill at level 0 without a known maximum would
  // be called complete.
  if (info.maxLevel > 0 && info.level >= info.maxLevel) {
    skillPart_.selectInfo.push_back(
        ui._uiCreateQMLabelTTF(root, text(39), "", 22, RGBColorWhite, kColumnLeft, y, 0, 0.5));
  } else {
    int next = info.level + 1;
    draw_level_lines(info.id, next, y, true);
    y = 200;
    skillPart_.selectInfo.push_back(
        ui._uiCreateQMLabelTTF(root, text(7), "", 24, RGBColorWhite, kColumnLeft, y, 0, 0.5));
    y -= 28;
    // The conditions are those of the next level: a skill at 2 shows what level 3 asks for.
    int need = getStaticDataSkillStudyLevel(info.id, next);
    skillPart_.selectInfo.push_back(ui._uiCreateQMLabelTTF(
        root, fmt(9, need), "", 20, char_level() < need ? RGBColorRed : RGBColorWhite, kColumnLeft,
        y, 0, 0.5));
    for (const SkillPrefix& pre : getStaticDataSkillPreFix(info.id, next)) {
      y -= 25;
      const TreeCell* c = cell_of(pre.id);
      // A required skill without a cell in this tree cannot be judged and stays white; one below
      // the needed level is red.
      bool short_ = c && c->level < pre.level;
      skillPart_.selectInfo.push_back(
          ui._uiCreateQMLabelTTF(root, fmt_named(10, getStaticDataSkillName(pre.id), pre.level), "",
                                 20, short_ ? RGBColorRed : RGBColorWhite, kColumnLeft, y, 0, 0.5));
    }
  }
  setSkillSceneButtonState();
}

// ---- Fly animation ----------------------------------------------------------------------------

void Skills::QMShowSkillAutomayicUse(int skillId, int slot) {
  int from = 0;
  for (const auto& icon : skillPart_.skillIcon) {
    if (SkillLogicNo_.skillTree[icon.index].id == skillId) from = icon.object;
  }
  int to = slot >= 1 && slot <= 5 ? skillPart_.wearBox[slot - 1].bottom : 0;
  std::string path = skill_icon_path(skillId);
  // Without both ends or a picture there is no flight, so the bar is drawn at once; otherwise that
  // waits for the callback.
  if (from == 0 || to == 0 || path.empty()) {
    after_bar_reply();
    return;
  }
  skillPart_.flying =
      L.host.growth.CQMShowSkillAutomayicUse(path, from, to, "QMShowSkillAutomayicUseCallBack");
}

void Skills::QMShowSkillAutomayicUseCallBack(int flyingId) {
  // The id kept at the start of the flight serves when the callback brings 0, so the flying
  // picture is removed either way.
  int id = flyingId != 0 ? flyingId : skillPart_.flying;
  if (id != 0) L.ui._uiRemoveFromParent(id);
  skillPart_.flying = 0;
  after_bar_reply();
}

void Skills::unbind_skill_window_targets() {
  // wearBox[1] is slot 2. The list mirrors the targets registered while drawing, so a newly
  // registered button needs its entry here as well; parts that are not built have id 0 and are
  // skipped.
  std::vector<int> guided = {
      scene_.closeBtv,        scene_.labelBtv[1], skillPart_.wearBox[1].bottom,
      skillPart_.upLevelBtv,  skillPart_.useBtv,  talentPart_.upLevelBtv,
      talentPart_.addPointBtv};
  for (const auto& icon : skillPart_.skillIcon) guided.push_back(icon.object);
  for (const TalentPlace& p : TalentLogicNo_.talentList) guided.push_back(p.objectId);
  for (int id : guided) {
    if (id != 0) L.guide.QMGuideDeleteTargetWithObjId(id);
  }
}

}  // namespace qm
