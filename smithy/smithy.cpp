// The smithy's frame: opening, rebuilding in place and closing the window, the tab row, the
// money and cost labels, the paged grids and their lists, the strengthen cost and badge, and
// the registration of every tab's messages and handler names.
#include "smithy/smithy.h"

#include <algorithm>
#include <cmath>

#include "account/char_module.h"
#include "growth/growth.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/bag_sort.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "smithy/reiki_messages.h"
#include "ui/ui.h"

namespace qm {

namespace {

// One row per tab: the feature whose open state gates it, then the numbers of its hint and cost
// caption texts, both read through str().
struct TabRow {
  int functionId;
  int hint;
  int caption;  // 0: no cost row
};
// Row order is the tab number minus one, and labelState is filled in the same order, so tab 3 is
// row 2 in both. The two rows with caption 0 are the tabs QMShowSmithyCost skips.
constexpr TabRow kTabs[5] = {
    {kFuncStrengthen, 3, 8}, {kFuncMosaic, 4, 9},   {kFuncBaptize, 5, 0},
    {kFuncReiki, 6, 0},      {kFuncConvert, 7, 11},
};
constexpr const char* kSheet = "uitexture/smithySceneRes.plist";

}  // namespace

// Returns a pointer into list, so it lasts only until the grid is cleared or redrawn. Null means
// the object has no record here.
const GridEntry* SmithyGrid::entry_of(int object) const {
  for (const CellRecord& r : list) {
    if (r.object == object) return &r.info;
  }
  return nullptr;
}

Smithy::Smithy(Logic& logic) : synthesis(logic), L(logic) {}

// An unknown text number gives an empty string, so callers can draw or toast the result without
// checking it.
std::string Smithy::str(int n) const {
  const SmithyText* t = SmithySceneStr(n);
  return t ? L.NSLocalizedString(t->text, t->context) : "";
}

// A text of the table with its one %d filled.
std::string Smithy::fmt_int(int n, std::int64_t v) const {
  std::string s = str(n);
  auto at = s.find("%d");
  // Only the first placeholder is filled; a text without one comes back unchanged.
  if (at != std::string::npos) s.replace(at, 2, std::to_string(v));
  return s;
}

void Smithy::log(const std::string& line) const {
  L.debug("【铁匠铺】" + line);
}

void Smithy::toast(int n, int kind) {
  L.ui.QMMsgTextCreateWithString(str(n), kind);
}

// The host's running mark goes up only when send_once returns a positive value, and stop_busy
// takes it down again.
void Smithy::send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
  // Every request of the smithy is answered by the id after it; a touch while it is pending
  // sends nothing.
  if (L.net.send_once(id, {id + 1}, fields) > 0) L.host.CQMStartRequestRunning();
}

void Smithy::stop_busy() {
  L.host.CQMStopRequestRunning();
}

// Prices the next strengthening from the piece's use level, its current level and a factor of its
// quality, rounded down. A result of 0 can also mean that the piece's data is not known, so a
// caller that must tell the two apart checks the level first, as the badge recount does.
std::int64_t Smithy::GetStrengthMoney(std::int64_t dId) const {
  std::int64_t tm = L.items.GetEquipTMId(dId);
  std::int64_t lv = L.items.GetStrengthenLv(dId);
  if (tm < 0 || lv < 0) return 0;
  std::optional<int> use = getEquipData_UseLevel(tm);
  std::optional<int> quality = getEquipData_Quality(tm);
  if (!use || !quality) return 0;
  // A quality without a factor is priced with 0 instead of ending the calculation.
  double factor = getQualityData_RandomNum(*quality).value_or(0);
  return static_cast<std::int64_t>(std::floor(NewEquipStrengthPrice(*use, lv, factor)));
}

// Hooks the smithy into the network, router, feature, bag, mount and character modules. Most of
// the callbacks capture this, so the object must stay at its address and outlive those modules'
// use of them.
void Smithy::init() {
  declare_reiki_messages(L, L.net);
  // Adapts a member function to the network's handler shape; the message id is dropped because
  // each handler serves one id.
  auto reg = [this](int id, void (Smithy::*fn)(Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  reg(protStrengthEquipEx_S2C_Id, &Smithy::rStrengthen);
  reg(protEquipInlayClickInlayEx_S2C_Id, &Smithy::rMosaic);
  reg(protEquipInlayClickRemoveEx_S2C_Id, &Smithy::rRemoveGem);
  reg(protEquipInlayClickRemoveAll_S2C_Id, &Smithy::rRemoveAllGem);
  reg(protEquipPolishGetAllNewAttr_S2C_Id, &Smithy::rGetArr);
  reg(protEquipPolishClickPolishEx_S2C_Id, &Smithy::rBaptize);
  reg(protEquipPolishClickReplaceEx_S2C_Id, &Smithy::rReplace);
  reg(protEquipTransitionClickTransitionEx_S2C_Id, &Smithy::rConvert);
  reg(protReikiInfoGet_S2C_Id, &Smithy::enterReiki);
  reg(protReiki_S2C_Id, &Smithy::reiki);
  register_handlers();
  synthesis.init();

  // Both arguments are optional: with none, tab 1 is asked for. The tab's range is checked in
  // QMCreateSmithyScene, not here.
  L.router.register_opener(kRouterOpenSmithy, [this](std::span<const Value> a) -> Value {
    bool ifExist = !a.empty() && a[0].as_int(0) != 0;
    int tab = a.size() > 1 ? static_cast<int>(a[1].as_int(1)) : 1;
    QMCreateSmithyScene(ifExist, tab);
    return {};
  });
  L.hud.functionOpen.QMRegisterfunctionOpen("QMshowSimthyLabelButton",
                                            [this](int id) { QMshowSimthyLabelButton(id); });
  L.hud.functionOpen.QMRegisterfunctionOpen("QMGetEquipStrengthenCountOpenState", [this](int id) {
    QMGetEquipStrengthenCountOpenState(id);
  });
  // At login no single feature is meant, so an empty id is passed, which gets past the feature
  // check and refreshes the badge.
  L.hud.functionOpen.QMRegisterLoginfunctionOpen(
      "QMGetEquipStrengthenCountOpenState",
      [this](const std::vector<int>&) { QMGetEquipStrengthenCountOpenState(std::nullopt); });
  // Bag changes touch the reiki count and its label only while that tab's state is open.
  L.items.QMRegisterBagItemVariationHander([this] {
    if (!reikiNo.isOpen) return;
    reikiNo.ItemCount = L.items.QMGetBagItemCount(reikiNo.ItemId);
    L.ui._uiSetQMLabelTTFString(reikiObj.itemCount, std::to_string(reikiNo.ItemCount));
  });

  L.growth.mounts.neighbours.QMShowSmithyCheckSelcetBoxEffect = [this](int target, int old) {
    return QMShowSmithyCheckSelcetBoxEffect(target, old);
  };
  L.items.neighbours.mainUIFlagEquipStrengthenMoneySP = [this](std::optional<std::int64_t> p) {
    mainUIFlagEquipStrengthenMoneySP(p);
  };
  L.items.neighbours.getReikiData_Value = [](std::int64_t lv) { return getReikiData_Value(lv); };
  L.character.listeners.QMGetEquipStrengthenCount = [this](std::int64_t money) {
    QMGetEquipStrengthenCount(money);
  };
}

// ---- Frame ------------------------------------------------------------------------------------

void Smithy::QMCreateSmithyScene(bool ifExist, int tab) {
  // Must come before any use of tab - 1 as an index into kTabs or labelState.
  if (tab < 1 || tab > 5) return;
  // Read anew at each opening, so features opened while no window stood are picked up here.
  logicNo.labelState.clear();
  for (const TabRow& t : kTabs) {
    logicNo.labelState.push_back(
        {t.functionId, L.hud.functionOpen.QMGetFunctonOpenState(t.functionId)});
  }
  // A closed tab ends the call before any object is touched, so a standing window stays on the tab
  // it shows.
  if (!logicNo.labelState[tab - 1].isOpen) {
    toast(2, 1);
    return;
  }
  // One window at a time: an opening with one standing (from a box over it, from another
  // screen) brings the standing one to its tab; with none standing there is nothing to rebuild.
  ifExist = obj.scene != 0;
  // Standing under synthesis opened after it: the window opened comes to the top, so the
  // standing one goes and is built again over synthesis.
  if (ifExist && synthesis.obj.scene != 0 && synthesis.obj.built > obj.built) {
    // The id is copied first because QMEditSmithyScene resets obj. Clearing ifExist afterwards
    // sends the rest down the path for a new root.
    const int standing = obj.scene;
    L.ui._uiRemoveFromParent(standing);
    QMEditSmithyScene(standing);
    ifExist = false;
  }
  // A rebuild in place keeps its rank, a new root takes the next number. With the smithy built as
  // 1 and synthesis as 2, opening the smithy again removes it and builds it as 3, which ranks it
  // above synthesis.
  const std::uint64_t built = ifExist ? obj.built : ++windows_built;
  // Has to follow the removal above, whose QMEditSmithyScene call drops this same sheet.
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  // Set before anything is drawn: the tab row and the cost label both read nowLabel, and the tab
  // row also needs ifOpen.
  logicNo.nowLabel = tab;
  logicNo.cost = 0;
  logicNo.ifOpen = true;
  int root = obj.scene;
  if (!ifExist) {
    root = L.host.CQMCreateSceneBgPic("QMEditSmithyScene");
  } else {
    // Comes before the children go and before obj is reset, since the ids to unbind are read from
    // obj and the tabs' own object records.
    unbind_guide_targets();
    L.ui._uiRemoveAllChildren(root);
  }
  // The old child ids are void after a rebuild. Resetting them, nowScene above all, keeps
  // smithyCreateScene from removing a node that is already gone; only the root and its rank carry
  // over.
  obj = SmithyObject{};
  obj.scene = root;
  obj.built = built;

  L.host.CQMCreateSceneMask(root);
  L.ui.ShowPublicSceneBigBox(root);
  if (tab != 4) L.ui._uiCreatePicture("smithy_line.png", root, 0.5, 0, 530, 60, 1);
  L.ui._uiCreatePicture("smithy_innerbox.png", root, 0, 0, 540, 110, 1);
  obj.closeBtv = L.ui._creatUi_Button("button/btnclose_00%d.png", "", root,
                                      "clickSmithySceneButton", 1, 1, 1000, 760, 5, 2);
  L.guide.QMGuideRegTargetWithObjId(obj.closeBtv, 221, guideInterfaceLayer);
  // The empty id draws the row from labelState as it was just read, without marking a feature
  // open.
  QMshowSimthyLabelButton(std::nullopt);
  L.ui._uiCreatePicture("smithy_moneybox.png", root, 0, 0, 40, 20, 1);
  L.ui._uiCreatePicture("public_money.png", root, 0, 0, 44, 24, 2);
  L.ui._uiCreatePicture("smithy_moneybox.png", root, 0, 0, 240, 20, 1);
  L.ui._uiCreatePicture("public_diamond.png", root, 0, 0, 244, 24, 2);
  L.ui._uiCreatePicture("public_hint.png", root, 0, 0, 440, 24, 2);
  L.ui._uiCreateQMLabelTTF(root, str(kTabs[tab - 1].hint), "", 16, RGBColorWhite, 480, 36, 0, 0.5,
                           false, 2);
  if (kTabs[tab - 1].caption != 0) {
    L.ui._uiCreatePicture("smithy_costbox.png", root, 0, 0, 600, 70, 1);
    L.ui._uiCreateQMLabelTTF(root, str(kTabs[tab - 1].caption), "", 18, RGBColorWhite, 610, 86, 0,
                             0.5, false, 2);
    L.ui._uiCreatePicture("public_money.png", root, 0, 0.5, 700, 86, 2);
  }
  // Shows 0 until the tab sets a cost; on tabs 3 and 4 it returns without making a label.
  QMShowSmithyCost(true);
  drawSmithyMoneyAndDiamond(true);
  // The tab builders run last, when the frame's root, labels and buttons are all in obj.
  switch (tab) {
    case 1:
      strengthen_create(root);
      break;
    case 2:
      mosaic_create(root);
      break;
    case 3:
      baptize_create(root);
      break;
    case 4:
      reiki_create(root);
      break;
    // Only tab 5 can reach this, because the range was checked at the top.
    default:
      convert_create(root);
      break;
  }
}

void Smithy::clickSmithySceneButton(int buttonId) {
  if (buttonId == obj.closeBtv && obj.scene != 0) {
    int root = obj.scene;
    L.ui._uiRemoveFromParent(root);
    QMEditSmithyScene(root);  // at once; the host's own call after the free finds it done
    return;
  }
  for (const SmithyObject::Tab& t : obj.LabelBtv) {
    if (t.object != buttonId) continue;
    // A touch on the tab already shown is ignored, so it does not rebuild the window and lose the
    // choices made in it.
    if (t.index == logicNo.nowLabel) return;
    // The router leads back into QMCreateSmithyScene, which can replace LabelBtv while t still
    // refers into it; the return keeps the loop from going on over the old list.
    L.router.QMgameOpenOneFunction(kRouterOpenSmithy, {Value(true), Value(t.index)});
    return;
  }
}

// The frame's destructor: the close button runs it and the host runs it again when it frees
// the root; its work is done once, for the root it was made for.
void Smithy::QMEditSmithyScene(int nodeId) {
  // A call naming any root but the current one is ignored, so the late free of a replaced window
  // does not wipe the one built after it.
  if (obj.scene == 0 || nodeId != obj.scene) return;
  // Needs the ids still held in obj, so it runs before the reset.
  unbind_guide_targets();
  obj = SmithyObject{};
  logicNo.ifOpen = false;
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

// Gathers the close button, the tab buttons, the action buttons and every grid icon. An object
// newly bound to the guide must be added here or released by its own tab, or its target outlives
// the window.
void Smithy::unbind_guide_targets() {
  std::vector<int> guided = {obj.closeBtv, strengthenObj.strengthenBtv, baptizeObj.washBtv,
                             baptizeObj.replaceBtv, mosaicObj.tipMosaicBtv};
  for (const auto& t : obj.LabelBtv) guided.push_back(t.object);
  for (const SmithyGrid* g :
       {&strengthenObj.grid, &mosaicObj.grid, &baptizeObj.grid, &convertObj.grid}) {
    for (const CellRecord& r : g->list) guided.push_back(r.object);
  }
  for (int id : guided) {
    // 0 stands for an object that was never made.
    if (id != 0) L.guide.QMGuideDeleteTargetWithObjId(id);
  }
}

// Redraws the tab row, first marking the given feature open if there is one. With no window
// standing it does nothing, since the next opening reads the states itself.
void Smithy::QMshowSimthyLabelButton(std::optional<int> functionId) {
  if (!logicNo.ifOpen || obj.scene == 0) return;
  if (functionId) {
    for (auto& l : logicNo.labelState) {
      if (l.id == *functionId) l.isOpen = true;
    }
  }
  // The whole row is replaced because one more open tab shifts the position of every button.
  for (const auto& t : obj.LabelBtv) {
    L.guide.QMGuideDeleteTargetWithObjId(t.object);
    L.ui._uiRemoveFromParent(t.object);
  }
  obj.LabelBtv.clear();
  // Holds tab numbers counted from 1, closed tabs left out.
  std::vector<int> open;
  for (std::size_t i = 0; i < logicNo.labelState.size(); ++i) {
    if (logicNo.labelState[i].isOpen) open.push_back(static_cast<int>(i) + 1);
  }
  int n = static_cast<int>(open.size());
  for (int i = 1; i <= n; ++i) {
    int tab = open[i - 1];
    std::string normal = "smithy_labelS_" + std::to_string(tab) + "_0.png";
    std::string second = "smithy_labelS_" + std::to_string(tab) + "_1.png";
    // The row is centred on x = 512 with a step of 136: three open tabs start at 308, 444 and 580
    // and end at 716, five start at 172.
    int b = L.ui._creatUi_NewButton(normal, second, "", obj.scene, "clickSmithySceneButton", 0, 1,
                                    512 - 68 * n + 136 * (i - 1), 736);
    L.host.CQMSetNewButtonAnPic(b, normal, second, second);
    L.host.CQMSetNewButtonIndex(b, tab == logicNo.nowLabel ? 2 : 1);
    // Stores the tab number, not the place in the row. With only tabs 1 and 4 open, the second
    // button carries 4.
    obj.LabelBtv.push_back({b, tab});
    // Tabs 4 and 5 have no guide target.
    int target = tab == 1 ? 222 : tab == 2 ? 229 : tab == 3 ? 224 : 0;
    if (target != 0) L.guide.QMGuideRegTargetWithObjId(b, target, guideInterfaceLayer);
  }
}

// Creates both labels, or rewrites those an earlier creating call left in obj.
void Smithy::drawSmithyMoneyAndDiamond(bool ifCreate) {
  if (obj.scene == 0) return;
  auto text = [this](std::int64_t v) {
    // Up to and including 1000000 the amount is written in full. Above that it is cut to whole
    // ten-thousands with text 1 behind it, so 1234567 gives 123 and the suffix.
    if (v <= 1000000) return std::to_string(v);
    return std::to_string(v / 10000) + str(1);
  };
  const CharData& c = L.golbalCharData();
  // A negative amount in the record is shown as 0.
  std::int64_t money = std::max<std::int64_t>(c.money, 0);
  std::int64_t diamond = std::max<std::int64_t>(c.diamond, 0);
  if (ifCreate) {
    obj.money = L.ui._uiCreateQMLabelTTF(obj.scene, text(money), "", 18, RGBColorWhite, 84, 40, 0,
                                         0.5, false, 3);
    obj.diamond = L.ui._uiCreateQMLabelTTF(obj.scene, text(diamond), "", 18, RGBColorWhite, 284, 40,
                                           0, 0.5, false, 3);
  } else {
    L.ui._uiSetQMLabelTTFString(obj.money, text(money));
    L.ui._uiSetQMLabelTTFString(obj.diamond, text(diamond));
  }
}

// Draws logicNo.cost, which the caller sets beforehand. Tabs 3 and 4 have no cost row, so nothing
// is drawn for them.
void Smithy::QMShowSmithyCost(bool ifCreate) {
  if (logicNo.nowLabel == 3 || logicNo.nowLabel == 4 || obj.scene == 0) return;
  // Money equal to the cost is enough and stays yellow; only less turns the label red.
  int colour = L.golbalCharData().money < logicNo.cost ? RGBColorRed : RGBColorYellow;
  std::string t = std::to_string(logicNo.cost);
  // Also creates the label when none exists yet, so an update cannot address object 0.
  if (ifCreate || obj.cost == 0) {
    obj.cost = L.ui._uiCreateQMLabelTTF(obj.scene, t, "", 18, colour, 730, 86, 0, 0.5, false, 3);
  } else {
    L.ui._uiSetQMLabelTTFString(obj.cost, t);
    L.ui._uiSetQMLabelTTFColor(obj.cost, colour);
  }
}

// Replaces the node that holds the current tab's content, so one such node stands at a time. The
// name passed in is the script destructor the host is given for it.
int Smithy::smithyCreateScene(int root, const std::string& destructor) {
  if (obj.nowScene != 0) L.ui._uiRemoveFromParent(obj.nowScene);
  int node = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(node, 0, 0);
  L.host.CQMSetSpritePosition(node, 0, 0);
  L.host.CQMsetScriptDestructor(node, destructor);
  L.host.CQMAddSpriteToSprite(root, node, 3, {});
  obj.nowScene = node;
  return node;
}

SmithyGrid Smithy::smithyCreateScroll(int tabNode, int pages) {
  // An empty list still gets one page of empty cells.
  pages = std::max(pages, 1);
  SmithyGrid g;
  g.view = L.host.CQMCreateScrollPageView(tabNode, pages, 478, 476, 612, true, 43, 65);
  L.host.CQMSetScrollPageChildMove(g.view, true);
  L.host.CQMSetPageIndex(g.view, true, 5);
  for (int p = 1; p <= pages; ++p) {
    for (int i = 1; i <= SingleBagIconCount; ++i) {
      // Columns are 110 apart and rows 111, counted from the top left cell at 20, 581. The first
      // cell of the second row is back at x = 20 with y = 470.
      double x = 20 + 110 * ((i - 1) % conf_bag_columns);
      double y = 581 - 111 * ((i - 1) / conf_bag_columns);
      int cell = L.ui._uiCreatePicture("public_iconbox.png", {}, 0, 1, x, y);
      L.host.CQMAddChildToScrollPage(g.view, cell, p);
      // Cells are kept page after page, so the index in cells equals the index in the list;
      // draw_grid depends on this order.
      g.cells.push_back(cell);
    }
  }
  return g;
}

// Empties the cells but keeps them for the next drawing. Pointers obtained from entry_of are void
// afterwards.
void Smithy::smithySceneClearGaid(SmithyGrid& grid) {
  for (const CellRecord& r : grid.list) L.guide.QMGuideDeleteTargetWithObjId(r.object);
  for (int c : grid.cells) L.ui._uiRemoveAllChildren(c);
  grid.list.clear();
  // The selection effect hangs on an object in the grid and goes with it. A stale id here would
  // later be passed on as the old effect to remove.
  obj.selectBox = 0;
}

void Smithy::smithySceneEquipWearFlag(int icon, int ifwear) {
  if (ifwear != 1) return;
  double w = L.host.CQMGetSpriteConSizeW(icon), h = L.host.CQMGetSpriteConSizeH(icon);
  // Anchored by its own top right corner to the icon's, while the count label below uses the
  // bottom right.
  L.ui._uiCreateQMLabelTTF(icon, str(16), "", 14, RGBColorYellow, w, h, 1, 1, true, 5);
}

void Smithy::smithySceneItemCountFlag(int icon, std::int64_t count) {
  double w = L.host.CQMGetSpriteConSizeW(icon);
  L.ui._uiCreateQMLabelTTF(icon, std::to_string(count), "", 14, RGBColorGreen, w, 0, 1, 0, true, 5);
}

// Moves the selection effect: the old one goes first, then a new one is made on target. The caller
// keeps the returned id and hands it back as old next time; target 0 only removes and returns 0.
int Smithy::QMShowSmithyCheckSelcetBoxEffect(int target, int old) {
  if (old != 0) L.ui._uiRemoveFromParent(old);
  if (target == 0) return 0;
  int node = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteLoadFrames(node, "eff_icon_select_%03d.png", 6);
  L.host.CQMSpritePlayWith(node, 0, 6);
  L.host.CQMSetSpriteAnchorPoint(node, 0.5, 0.5);
  // Half the target's size centres the effect whatever the size of the icon.
  L.host.CQMSetSpritePosition(node, L.host.CQMGetSpriteConSizeW(target) / 2,
                              L.host.CQMGetSpriteConSizeH(target) / 2);
  L.host.CQMAddSpriteToSprite(target, node, 10, {});
  return node;
}

// Writes each entry's page and place into the list, both counted from 1, and returns the number of
// pages, which is 1 for an empty list.
int Smithy::QMGetBagPageCount(std::vector<GridEntry>& list) {
  int i = 0;
  for (GridEntry& e : list) {
    ++i;
    e.pageId = (i + SingleBagIconCount - 1) / SingleBagIconCount;
    // A remainder of 0 means the last cell of a page: entry number SingleBagIconCount sits last on
    // page 1, and the next one is page 2, place 1.
    e.pageIndex = i % SingleBagIconCount == 0 ? SingleBagIconCount : i % SingleBagIconCount;
  }
  return list.empty() ? 1 : list.back().pageId;
}

// Works only on a list that QMGetBagPageCount has numbered, as the fields are 0 before that. The
// pointer lasts until the list changes; null means the place is empty.
const GridEntry* Smithy::QMgetGridItem(const std::vector<GridEntry>& list, int pageId,
                                       int pageIndex) {
  for (const GridEntry& e : list) {
    if (e.pageId == pageId && e.pageIndex == pageIndex) return &e;
  }
  return nullptr;
}

// ---- Lists ------------------------------------------------------------------------------------

namespace {
// The vector is taken by value, so sorting leaves the bag's own order alone. All entries get the
// same ifwear, hence worn and carried pieces are built in separate calls.
std::vector<GridEntry> pieces(std::vector<BagEquipEntry> v, int ifwear) {
  std::sort(v.begin(), v.end(), equipSortFunc);
  std::vector<GridEntry> out;
  for (const BagEquipEntry& e : v) {
    GridEntry g;
    g.id = e.id;
    g.dId = e.dId;
    g.bind = e.bind;
    g.ifwear = ifwear;
    out.push_back(g);
  }
  return out;
}
// Leaves dId empty, which is what makes piece() false and has draw_grid write a count instead of
// the worn mark.
std::vector<GridEntry> stacks(std::vector<BagItemEntry> v,
                              bool (*order)(const BagItemEntry&, const BagItemEntry&)) {
  std::sort(v.begin(), v.end(), order);
  std::vector<GridEntry> out;
  for (const BagItemEntry& e : v) {
    GridEntry g;
    g.id = e.id;
    g.count = e.count;
    g.bind = e.bind;
    out.push_back(g);
  }
  return out;
}
// The order of the parts is the order on the grid; nothing is sorted across them.
std::vector<GridEntry> joined(std::initializer_list<std::vector<GridEntry>> parts) {
  std::vector<GridEntry> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}
// Gems are ruled out first, so a gem whose type number happens to match is not listed among the
// plain items.
bool plain_of_type(std::int64_t id, int type) {
  return judgmentItemType(id) != kItemGem && getItemData_Type(id) == type;
}
}  // namespace

std::vector<GridEntry> Smithy::GetWearEquip() const {
  std::vector<BagEquipEntry> v;
  // Worn records are turned into bag entries so that pieces() can sort and convert both kinds
  // alike.
  for (const WornEquipEntry& w : L.items.bag.myWearEquipList) v.push_back({w.id, w.dId, 2});
  return pieces(std::move(v), 1);
}

std::vector<GridEntry> Smithy::GetBagEquip() const {
  return pieces(L.items.bag.myBagItemEquip, 0);
}

std::vector<GridEntry> Smithy::GetXinYun() const {
  std::vector<BagItemEntry> v;
  for (const BagItemEntry& e : L.items.bag.myBagItem) {
    if (plain_of_type(e.id, 6)) v.push_back(e);
  }
  return stacks(std::move(v), itemXinYunSortFunc);
}

std::vector<GridEntry> Smithy::GetGem() const {
  std::vector<BagItemEntry> v;
  for (const BagItemEntry& e : L.items.bag.myBagItem) {
    if (judgmentItemType(e.id) == kItemGem) v.push_back(e);
  }
  return stacks(std::move(v), itenGemSortFunc);
}

std::vector<GridEntry> Smithy::GetBaptizeStone() const {
  std::vector<BagItemEntry> v;
  for (const BagItemEntry& e : L.items.bag.myBagItem) {
    if (plain_of_type(e.id, 12)) v.push_back(e);
  }
  return stacks(std::move(v), itemSortByIDFunc);
}

// Each part is sorted by itself, so worn pieces lead even where a carried one would sort ahead of
// them.
std::vector<GridEntry> Smithy::GetStrengthenBag() const {
  return joined({GetWearEquip(), GetBagEquip(), GetXinYun()});
}

// Pieces keep their order among themselves either way; the flag only decides whether the gems
// stand before or after them.
std::vector<GridEntry> Smithy::GetMosaicBag(bool gemsFirst) const {
  if (gemsFirst) return joined({GetGem(), GetWearEquip(), GetBagEquip()});
  return joined({GetWearEquip(), GetBagEquip(), GetGem()});
}

// The stone total is an optional second result, taken from the same list that goes on the grid;
// pass null when it is not needed.
std::vector<GridEntry> Smithy::GetBaptizeBag(std::int64_t* stones) const {
  std::vector<GridEntry> s = GetBaptizeStone();
  if (stones) {
    *stones = 0;
    // Sums over stacks: two stacks of 5 and 7 give 12.
    for (const GridEntry& e : s) *stones += e.count;
  }
  return joined({GetWearEquip(), GetBagEquip(), s});
}

// ---- Grid drawing shared by the tabs -------------------------------------------------------

// Fills the grid with list: entry k in cell k, each a draggable icon over the frame root whose
// handlers are prefix + "TouchList", "DragList" and "PickUpList".
void Smithy::draw_grid(SmithyGrid& grid, const std::vector<GridEntry>& list,
                       const std::string& prefix, bool pieceTarget, bool stackTargets) {
  (void)pieceTarget;
  (void)stackTargets;
  // Clearing first drops the old icons, their guide targets and their records, so list and cells
  // match again after the loop.
  smithySceneClearGaid(grid);
  // Entries beyond the last cell are not drawn, so the grid's page count has to fit the list.
  for (std::size_t k = 0; k < list.size() && k < grid.cells.size(); ++k) {
    int cell = grid.cells[k];
    const GridEntry& e = list[k];
    double w = L.host.CQMGetSpriteConSizeW(cell), h = L.host.CQMGetSpriteConSizeH(cell);
    // The handler names are put together from prefix, so each tab must have registered its own
    // names under the same spelling.
    int icon = L.ui._uiCreateDraggingButton(L.ui.getResourcesIcon(e.id), cell, prefix + "TouchList",
                                            prefix + "DragList", "", w / 2, h / 2, 0.5, 0.5, 1,
                                            true, true, prefix + "PickUpList");
    L.host.CQMSetCellMoveScene(icon, obj.scene);
    L.ui.QMDrawItemQualityBox(e.id, icon);
    if (e.piece()) {
      smithySceneEquipWearFlag(icon, e.ifwear);
    } else {
      smithySceneItemCountFlag(icon, e.count);
    }
    // The record is keyed by the icon, not the cell, because entry_of compares against the icon's
    // object id.
    grid.list.push_back({icon, e});
  }
}

// Makes an item's icon, with its quality frame, as a button centred on x, y, and returns its id
// for the caller to keep.
int Smithy::icon_button(std::int64_t itemId, int parent, const std::string& handler, double x,
                        double y) {
  int b =
      L.ui._creatUi_Button(L.ui.getResourcesIcon(itemId), "", parent, handler, 0.5, 0.5, x, y, 5);
  L.ui.QMDrawItemQualityBox(itemId, b);
  return b;
}

// ---- Strengthen badge -------------------------------------------------------------------------

void Smithy::QMGetEquipStrengthenCount(std::int64_t money) {
  std::int64_t count = 0;
  // Each cost is held against the full money on its own, not against what is left after the
  // others: with 500 money, costs of 200, 500 and 900 count as 2.
  for (std::int64_t c : EquipStrengthenCostMoney) count += c <= money ? 1 : 0;
  // While the feature is closed the main icon is left as it is.
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncStrengthen)) return;
  L.hud.icons.QMResetMainUIIconFlag(kMainIconStrengthen, count > 0 ? 1 : 0, count);
}

// Recounts with the costs already stored, without pricing the pieces anew. An empty id always
// passes; otherwise only the strengthen feature does.
void Smithy::QMGetEquipStrengthenCountOpenState(std::optional<int> functionId) {
  if (functionId && *functionId != kFuncStrengthen) return;
  QMGetEquipStrengthenCount(L.golbalCharData().money);
}

// A worn piece whose details have not arrived yet has no known level or cost: it is left out
// until they do, rather than counted as affordable at cost 0.
void Smithy::mainUIFlagEquipStrengthenMoneySP(std::optional<std::int64_t> pieceId) {
  const auto& worn = L.items.bag.myWearEquipList;
  // A change to a piece that is not worn cannot alter the badge, so it ends here; an empty id
  // always recounts.
  if (pieceId && std::none_of(worn.begin(), worn.end(),
                              [&](const WornEquipEntry& w) { return w.dId == *pieceId; })) {
    return;
  }
  // Built anew from every worn piece, so costs of pieces taken off or since strengthened do not
  // linger.
  EquipStrengthenCostMoney.clear();
  for (const WornEquipEntry& w : worn) {
    std::int64_t level = L.items.GetStrengthenLv(w.dId);
    if (level < 0) continue;
    std::int64_t tm = L.items.GetEquipTMId(w.dId);
    // The worn record's own id is preferred; the one from the details steps in when the record's
    // is negative.
    std::optional<int> limit = getEquipData_StrengthenLimit(w.id >= 0 ? w.id : tm);
    // A piece at its limit is left out, as is one whose limit is unknown: level 10 of 10 adds no
    // cost, level 9 of 10 does.
    if (limit && level < *limit) EquipStrengthenCostMoney.push_back(GetStrengthMoney(w.dId));
  }
  // Runs even when no cost was stored, so the badge falls back to 0.
  QMGetEquipStrengthenCount(L.golbalCharData().money);
}

}  // namespace qm
