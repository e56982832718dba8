// The escort's thin screens: each shows what its record holds and offers the actions its
// messages allow.
#include <algorithm>
#include <string>

#include "activities/escort.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
// The context handed to NSLocalizedString with the texts of these screens.
constexpr const char* kContext = "escortPromptStr";
// Lane n has its y at 600 - 90 * n, so lanes 0 to 4 lie at 600, 510, 420, 330 and 240. Runners
// start at x 100.
constexpr double kLaneTop = 600, kLaneStep = 90, kLaneLeft = 100;
}  // namespace

// Builds the scene once and only redraws it afterwards: while isOpen is set, a new load refreshes
// runners, money and counts and leaves the root and its buttons alone. The record must be filled
// before the call, since all that is shown is read from it.
void Escort::buildScene() {
  auto& o = escortSceneObjecte;
  if (escort_conf_No.isOpen) {
    drawRunners();
    showMoney(false);
    showEscortNum();
    return;
  }
  // Back from a robbery battle the walking scene is already gone.
  if (escort_conf_No.enterArg != 1) L.scene.QMSceneRemove();
  L.scene.QMSceneSetBeInGameScene(true);
  UiPair win = L.ui.ShowPublicSceneBigBox();
  o.root = win.first;
  L.host.CQMAddSpriteToInterFaceLayer(o.root);
  L.ui._uiCreateQMLabelTTF(o.root, L.NSLocalizedString("五鬼运财", kContext), "", 30,
                           RGBColorYellow, 512, 720, 0.5, 0.5, true);
  o.countsLabel = L.ui._uiCreateQMLabelTTF(o.root, "", "", 20, RGBColorWhite, 60, 120, 0, 0.5);
  o.moneyLabel = L.ui._uiCreateQMLabelTTF(o.root, "", "", 20, RGBColorWhite, 60, 90, 0, 0.5);
  o.startBtv = L.ui._creatUi_NewButton(
      "button/btn_escort_start_0.png", "button/btn_escort_start_1.png",
      "button/btn_escort_start_2.png", o.root, "escortStartBtnClick", 0.5, 0.5, 800, 100);
  L.ui._creatUi_Button("button/btn_pray_00%d.png", "", o.root, "escortPrayBtnClick", 0.5, 0.5, 650,
                       100, 5, 2);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", o.root, "escortBackBtnClick", 1, 1, 990, 740,
                       5, 2);
  // Set before the three draw calls below, because each of them returns at once while the scene
  // counts as closed.
  escort_conf_No.isOpen = true;
  if (escort_conf_No.state == 1) L.host.CQMSetNewButtonIndex(o.startBtv, 2);
  drawRunners();
  showMoney(false);
  showEscortNum();
}

// The button ids live in the runner records, so call this before the runner list is replaced or
// emptied; afterwards the old buttons could no longer be found. Entries are erased one by one
// because buttonChar also holds the friend buttons, which must stay.
void Escort::clear_runner_objects() {
  auto& o = escortSceneObjecte;
  for (auto& r : escort_conf_No.runners) {
    if (r.object) L.ui._uiRemoveFromParent(r.object);
    o.buttonChar.erase(r.object);
    r.object = 0;
  }
}

// Draws all runners anew rather than patching single ones. Old buttons are removed first, so
// repeated calls do not stack them, and each record receives the id of its new button.
void Escort::drawRunners() {
  auto& o = escortSceneObjecte;
  if (!escort_conf_No.isOpen) return;
  clear_runner_objects();
  int lane = 0;
  // The others take lanes 1 to 4 in list order and then start over: five of them get 1, 2, 3, 4
  // and 1, at y 510, 420, 330, 240 and 510. The own runner does not advance the counter, so its
  // place in the list does not shift the others.
  for (auto& r : escort_conf_No.runners) {
    // The own runner runs on lane 1.
    const int at = r.charId == L.g.globalCharId ? 0 : 1 + lane++ % 4;
    r.object = L.ui._creatUi_Button("escort/ghost_" + std::to_string(r.emissary) + "_00%d.png", "",
                                    o.root, "escortGhostClick", 0.5, 0.5, kLaneLeft,
                                    kLaneTop - at * kLaneStep, 5, 1);
    o.buttonChar[r.object] = r.charId;
  }
  // The buttons were all created at the left end; this puts them where the server's clock says
  // they are, before the next regular move.
  QMEscortGhostMove();
}

// Places each runner by the share of its travel time already gone. The position is computed from
// the clock on each call and never added up, so skipped calls cause no drift.
void Escort::QMEscortGhostMove() {
  if (!escort_conf_No.isOpen) return;
  // Leaves 100 at both ends: x runs from kLaneLeft to the window's width less 100.
  const double width = L.g.win.globalWinWidth - 200;
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  for (const auto& r : escort_conf_No.runners) {
    // A runner without a button has nothing to move, and a needTime of 0 would divide by zero
    // below.
    if (!r.object || r.needTime <= 0) continue;
    // The time left is held between 0 and needTime. A runner past its endTime waits at the right
    // end, and one whose endTime lies further ahead than needTime waits at the start.
    const double left = std::clamp<double>(static_cast<double>(r.endTime - now), 0,
                                           static_cast<double>(r.needTime));
    // In a window 1200 wide the road is 1000 long. With needTime 1800 and 450 seconds left, x is
    // (1 - 0.25) * 1000 = 750, so the button goes to 850.
    const double x = (1 - left / static_cast<double>(r.needTime)) * width;
    L.host.CQMSetSpritePosition(r.object, kLaneLeft + x, L.host.CQMGetSpritePosition(r.object).y);
  }
}

// Replaces or removes one character's runner. All records of charId go first, so a character never
// appears twice; then a copy of info is added at the end, or nothing if info is null. info must
// not point into the runner list, since the erasing would invalidate it before the copy is made.
void Escort::afreshMessenger(std::int64_t charId, const EscortRunner* info) {
  auto& list = escort_conf_No.runners;
  for (auto it = list.begin(); it != list.end();) {
    if (it->charId != charId) {
      ++it;
      continue;
    }
    // The button has to go together with its record: drawRunners clears only the buttons of
    // records still in the list.
    if (it->object) {
      L.ui._uiRemoveFromParent(it->object);
      escortSceneObjecte.buttonChar.erase(it->object);
    }
    it = list.erase(it);
  }
  if (info) list.push_back(*info);
  drawRunners();
}

// The flag is ignored. Amounts below zero are shown as 0.
void Escort::showMoney(bool) {
  if (!escort_conf_No.isOpen) return;
  const auto& c = L.golbalCharData();
  L.ui._uiSetQMLabelTTFString(escortSceneObjecte.moneyLabel,
                              L.NSLocalizedString("灵石", kContext) + " " +
                                  std::to_string(std::max<std::int64_t>(c.money, 0)) + "  " +
                                  L.NSLocalizedString("灵钻", kContext) + " " +
                                  std::to_string(std::max<std::int64_t>(c.diamond, 0)));
}

// Reads the three counts from the record, so a handler that changes one calls this to make it
// visible.
void Escort::showEscortNum() {
  if (!escort_conf_No.isOpen) return;
  const auto& c = escort_conf_No;
  L.ui._uiSetQMLabelTTFString(
      escortSceneObjecte.countsLabel,
      L.NSLocalizedString("今日运财", kContext) + " " + std::to_string(c.escortTodayRemainCount) +
          "  " + L.NSLocalizedString("今日打劫", kContext) + " " +
          std::to_string(c.interceptTodayRemainCount) + "  " +
          L.NSLocalizedString("今日护送", kContext) + " " + std::to_string(c.helpFriendTodayCount));
}

// Shows the details held in tips, which must be filled first. A box still standing is removed, so
// there is one at a time.
void Escort::buildTips() {
  auto& o = escortSceneObjecte;
  if (o.tips) L.ui._uiRemoveFromParent(o.tips);
  UiPair box = L.ui._uiCreatePopBox(460, 320, o.root);
  o.tips = box.first;
  // A guardId of 0 or less, such as the default -1, means no guard, and the word for none takes
  // the place of the name.
  const std::string lines[] = {
      tips.name + "  Lv." + std::to_string(tips.level),
      L.NSLocalizedString("被劫次数", kContext) + " " + std::to_string(tips.robbed) + "/" +
          std::to_string(tips.robLimit),
      L.NSLocalizedString("护送好友", kContext) + " " +
          (tips.guardId > 0 ? tips.guardName : L.NSLocalizedString("无", kContext)),
      L.NSLocalizedString("打劫可得", kContext) + " " + std::to_string(tips.gainMoney) + " " +
          L.NSLocalizedString("灵石", kContext) + " " + std::to_string(tips.gainSoul) + " " +
          L.NSLocalizedString("战魂", kContext),
  };
  double y = 500;
  for (const std::string& line : lines) {
    L.ui._uiCreateQMLabelTTF(box.second, line, "", 20, RGBColorWhite, 40, y, 0, 0.5);
    y -= 40;
  }
  // Robbing is not offered on the own runner, nor on one that is being robbed at the moment.
  if (tips.charId != L.g.globalCharId && !tips.isBeIntercepting)
    L.ui._creatUi_Button("button/btn_rob_00%d.png", "", box.second, "escortRobBtnClick", 0.5, 0.5,
                         230, 330, 5, 2);
  L.ui._creatUi_Button("button/btnclose_00%d.png", "", box.second, "escortTipsClose", 1, 1, 460,
                       320, 5, 2);
}

// Creates the window on the first call; while it is open, further calls only rewrite its text, so
// a refresh reply does not stack a second box.
void Escort::buildStart() {
  auto& o = escortSceneObjecte;
  if (!escortStartLogicNo.isOpen) {
    UiPair box = L.ui._uiCreatePopBox(560, 400, o.root);
    o.start = box.first;
    o.startLabel = L.ui._uiCreateQMLabelTTF(box.second, "", "", 20, RGBColorWhite, 40, 340, 0, 0.5);
    L.ui._creatUi_Button("button/btn_refresh_00%d.png", "", box.second, "escortRefreshBtnClick",
                         0.5, 0.5, 120, 80, 5, 2);
    L.ui._creatUi_Button("button/btn_call_00%d.png", "", box.second, "escortCallBtnClick", 0.5, 0.5,
                         240, 80, 5, 2);
    L.ui._creatUi_Button("button/btn_friend_00%d.png", "", box.second, "escortFriendBtnClick", 0.5,
                         0.5, 360, 80, 5, 2);
    L.ui._creatUi_Button("button/btn_start_00%d.png", "", box.second, "escortStartRunClick", 0.5,
                         0.5, 480, 80, 5, 2);
    L.ui._creatUi_Button("button/btnclose_00%d.png", "", box.second, "escortStartClose", 1, 1, 560,
                         400, 5, 2);
    // Must precede refreshStart, which does nothing while the window is closed.
    escortStartLogicNo.isOpen = true;
  }
  refreshStart();
}

// escortStartSceneFunc.refresh: the runner on offer, the next refresh's cost, the guard.
void Escort::refreshStart() {
  const auto& s = escortStartLogicNo;
  if (!s.isOpen) return;
  std::string guard = L.NSLocalizedString("无", kContext);
  // The guard's name is looked up in both lists without stopping at a hit; someone in both is
  // shown with the name from recentFriends. A chosenFriend that is in neither list, such as the
  // initial -1, leaves the word for none.
  for (const auto* list : {&s.friends, &s.recentFriends}) {
    for (const EscortFriend& f : *list) {
      if (f.charId == s.chosenFriend) guard = f.name;
    }
  }
  // The cost is kept in escort_conf_No, not in the start window's record. Zero or less reads as
  // free.
  const std::string cost =
      escort_conf_No.refCost <= 0
          ? L.NSLocalizedString("免费", kContext)
          : std::to_string(escort_conf_No.refCost) + " " + L.NSLocalizedString("灵钻", kContext);
  L.ui._uiSetQMLabelTTFString(escortSceneObjecte.startLabel,
                              L.NSLocalizedString("小鬼品质", kContext) + " " +
                                  std::to_string(s.messengerId) + "  " +
                                  L.NSLocalizedString("刷新", kContext) + " " + cost + "  " +
                                  L.NSLocalizedString("护送好友", kContext) + " " + guard);
}

void Escort::buildFriendBox() {
  auto& o = escortSceneObjecte;
  if (o.friendBox) L.ui._uiRemoveFromParent(o.friendBox);
  const auto& list = escortStartLogicNo.friends;
  // At most eight friends get a row of 50 each. Three friends make a box 230 high with rows at y
  // 190, 140 and 90; an empty list leaves a box of 80 without rows.
  UiPair box = L.ui._uiCreatePopBox(460, 80 + 50 * std::min<std::size_t>(list.size(), 8), o.root);
  o.friendBox = box.first;
  double y = 40 + 50 * std::min<std::size_t>(list.size(), 8);
  for (std::size_t i = 0; i < list.size() && i < 8; ++i, y -= 50) {
    const EscortFriend& f = list[i];
    int b = L.ui._creatUi_Button("button/btn_list_00%d.png", "", box.second, "escortFriendPick", 0,
                                 0.5, 20, y, 5, 1);
    // Friend buttons share the map with the runners' buttons, so a click on either is turned into
    // a character the same way.
    escortSceneObjecte.buttonChar[b] = f.charId;
    L.ui._uiCreateQMLabelTTF(
        box.second, f.name + "  Lv." + std::to_string(f.level) + "  " + std::to_string(f.count), "",
        20, RGBColorWhite, 40, y, 0, 0.5);
  }
}

// Works in any state: ids of 0 are skipped, and zeroing them afterwards makes a second call
// harmless. The friend lists and the chosen friend are kept.
void Escort::closeStart() {
  auto& o = escortSceneObjecte;
  if (o.friendBox) L.ui._uiRemoveFromParent(o.friendBox);
  if (o.start) L.ui._uiRemoveFromParent(o.start);
  o.friendBox = o.start = o.startLabel = 0;
  escortStartLogicNo.isOpen = false;
}

// As with the start window, an open prayer window is only redrawn.
void Escort::buildPray() {
  auto& o = escortSceneObjecte;
  if (!escortPrayLogicNo.isOpen) {
    UiPair box = L.ui._uiCreatePopBox(560, 400, o.root);
    o.pray = box.first;
    o.prayLabel = L.ui._uiCreateQMLabelTTFWithRect(box.second, "", "", 20, 500, 220, 0, 0,
                                                   RGBColorWhite, 30, 360, 0, 1);
    // The three kinds stand at x 140, 280 and 420. The map is what ties a clicked button to its
    // kind.
    for (int kind = 1; kind <= 3; ++kind) {
      int b =
          L.ui._creatUi_Button("button/btn_incense_" + std::to_string(kind) + "_00%d.png", "",
                               box.second, "escortIncenseClick", 0.5, 0.5, 140.0 * kind, 80, 5, 2);
      o.buttonIncense[b] = kind;
    }
    L.ui._creatUi_Button("button/btnclose_00%d.png", "", box.second, "escortPrayClose", 1, 1, 560,
                         400, 5, 2);
    escortPrayLogicNo.isOpen = true;
  }
  drawPray();
}

// The incense progress, the God of Wealth's state, the last offerings; the prayer buttons go
// grey once today's incense is offered.
void Escort::drawPray() {
  const auto& p = escortPrayLogicNo;
  if (!p.isOpen) return;
  std::string t = L.NSLocalizedString("香火", kContext) + " " + std::to_string(p.incenseValue) +
                  "/" + std::to_string(p.maxIncense) + "  " +
                  (p.isBuddha ? L.NSLocalizedString("财神显灵中", kContext)
                              : L.NSLocalizedString("财神未显灵", kContext));
  for (const EscortOffering& f : p.offerings) t += "\n" + f.name + " " + std::to_string(f.type);
  L.ui._uiSetQMLabelTTFString(escortSceneObjecte.prayLabel, t);
  // The flag for today's incense comes from escort_conf_No, so it must be up to date there before
  // this is called.
  for (const auto& [button, kind] : escortSceneObjecte.buttonIncense)
    L.host.CQMSetNewButtonIndex(button, escort_conf_No.isAdditionalToday != 0 ? 2 : 1);
}

void Escort::closePray() {
  auto& o = escortSceneObjecte;
  if (o.pray) L.ui._uiRemoveFromParent(o.pray);
  o.pray = o.prayLabel = 0;
  // drawPray walks this map; entries left behind would make it address buttons that went with the
  // window.
  o.buttonIncense.clear();
  escortPrayLogicNo.isOpen = false;
}

// escortLogicFunc.exit
void Escort::closeScene() {
  // Both windows go while the root they were created on still stands. Their closing also resets
  // their isOpen flags, without which the next visit would take them for open and not build them.
  closeStart();
  closePray();
  if (escortSceneObjecte.root) L.ui._uiRemoveFromParent(escortSceneObjecte.root);
  escort_conf_No.isOpen = false;
  escort_conf_No.runners.clear();
  // Forgets the remaining ids, including the details box, which has no removal of its own here and
  // was created on the root. Counts, costs and the own run's state are kept in escort_conf_No.
  escortSceneObjecte = {};
  L.host.CQMResetInterFaceLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  L.scene.QMSceneRecover();
}

}  // namespace qm
