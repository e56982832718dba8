/*
 * Lays the bag over the character screen and keeps its cells in step with the stored bag. create
 * builds a layer and the page cells once per opening, and drawItemList refills those same cells at
 * each change. itemList ties every drawn object to its entry; the touch, drop and pick handlers
 * receive object ids and look the entry up there. exit runs as the layer's destructor script and
 * clears what create set up, so closing the character screen closes the bag as well.
 */
#include "items/bag_scene.h"

#include <algorithm>

#include "account/char_module.h"
#include "hud/guide_targets.h"
#include "hud/router.h"
#include "items/bag_sort.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr const char* kExit = "_QMBagSceneFuncExit";
constexpr const char* kTouch = "_QMBagSceneFuncTouchItem";
constexpr const char* kDrag = "_QMBagSceneFuncDragEquip";
constexpr const char* kPick = "_QMBagSceneFuncPickEquip";
}  // namespace

void BagScene::init() {
  HandlerRegistry& r = L.handlers;
  r.add(kExit, [this](int id) { exit(id); });
  r.add(kTouch, [this](int id) { touchItem(id); });
  r.add(kDrag, [this](int cell, int target) { dragEquip(cell, target); });
  r.add(kPick, [this](int cell, int copy) { pickEquip(cell, copy); });
  L.router.register_opener(QMgameFunctionType::openBag, [this](std::span<const Value>) {
    create();
    return Value();
  });
  L.items.QMRegisterBagItemVariationHander([this] { drawItemList(); });
}

void BagScene::create() {
  // ifOpen goes up before the character screen is built and is taken back when no root comes, so a
  // failed opening can be tried again.
  if (ifOpen) return;
  ifOpen = true;
  pScene.reset();
  scene.reset();
  pageView.reset();
  cellList.clear();
  itemList.clear();
  std::optional<int> root = L.character.screen.QMCharScene(L.g.globalCharId, 3);
  if (!root) {
    L.items.log("the bag found no character screen to open on");
    ifOpen = false;
    return;
  }
  pScene = root;
  int layer = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(layer, 0, 0);
  L.host.CQMSetSpritePosition(layer, 0, 0);
  L.host.CQMAddSpriteToSprite(*root, layer, 3, std::nullopt);
  L.host.CQMsetScriptDestructor(layer, kExit);
  scene = layer;
  // The cells have to exist first: drawItemList fills what cellList holds and adds no cells of its
  // own.
  drawScroll();
  drawItemList();
}

void BagScene::exit(int) {
  // Both calls need the old state: the first walks itemList, the second is given pScene. The
  // resets therefore come after them.
  unbindGuideTargets();
  L.items.equipTips.parent_closing(pScene);
  pScene.reset();
  scene.reset();
  pageView.reset();
  cellList.clear();
  itemList.clear();
  ifOpen = false;
}

void BagScene::drawScroll() {
  if (!pScene) return;
  int pages = std::max(1, L.ui.getStaticDataCharBagCount(static_cast<int>(L.items.me().vipLevel)));
  int view = L.host.CQMCreateScrollPageView(*pScene, pages, 485, 455, 600, true, 510, 90);
  L.host.CQMSetPageIndex(view, true, -4);
  L.host.CQMSetScrollPageChildMove(view, true);
  pageView = view;
  for (int j = 1; j <= pages; ++j) {
    for (int i = 1; i <= SingleBagIconCount; ++i) {
      // With four columns, i = 6 is column 1 of row 1, counted from 0: x = 9 + 110 = 119 and y =
      // 560 - 105 = 455.
      double x = 9 + 110 * ((i - 1) % conf_bag_columns);
      double y = 560 - 105 * ((i - 1) / conf_bag_columns);
      int cell = L.ui._uiCreatePicture("public_iconbox.png", std::nullopt, 0, 1, x, y);
      L.host.CQMAddChildToScrollPage(view, cell, j);
      cellList.push_back(cell);
    }
  }
}

std::vector<BagSceneEntry> BagScene::getItemInfo() const {
  std::vector<BagSceneEntry> out;
  for (const auto& e : sortEquips(L.items.bag.myBagItemEquip)) {
    out.push_back({e.id, e.dId, 1, e.bind});
  }
  // Stacks are cut before they are sorted, so the order is one of cells. dId stays unset here,
  // which makes equip() false.
  for (const auto& e : bagSortFunc(QMArrangeBagItem(L.items.bag.myBagItem))) {
    out.push_back({e.id, std::nullopt, e.count, e.bind});
  }
  return out;
}

void BagScene::drawItemList() {
  if (!ifOpen) return;
  unbindGuideTargets();
  itemList.clear();
  list = getItemInfo();
  for (std::size_t k = 0; k < cellList.size(); ++k) {
    int frame = cellList[k];
    L.ui._uiRemoveAllChildren(frame);
    // No break here: cells beyond the last entry still have to lose the icons of the previous
    // draw.
    if (k >= list.size()) continue;
    const BagSceneEntry& e = list[k];
    int object = e.equip() ? drawEquip(frame, e, kTouch, kDrag, kPick) : drawItem(frame, e, kTouch);
    itemList.push_back({e, object});
  }
}

// The cells go with the screen or its redraw: their guide targets are free for the new cells.
void BagScene::unbindGuideTargets() {
  for (const auto& shown : itemList) L.guide.QMGuideDeleteTargetWithObjId(shown.object);
}

int BagScene::drawItem(int cellFrame, const BagSceneEntry& e, const char* touchHandler) {
  Point fs = L.host.CQMGetSpriteConSize(cellFrame);
  int button = L.ui._creatUi_Button(L.ui.getResourcesIcon(e.id), "", cellFrame, touchHandler, 0.5,
                                    0.5, fs.x / 2, fs.y / 2);
  L.ui.QMDrawItemQualityBox(e.id, button);
  L.guide.QMGuideRegTargetWithObjId(button, e.id * guideModuleBag, guideInterfaceLayer);
  Point bs = L.host.CQMGetSpriteConSize(button);
  L.ui._uiCreateQMLabelTTF(button, std::to_string(e.count), "Arial", 20, RGBColorGreen, bs.x - 5, 0,
                           1, 0);
  return button;
}

// The entry must be a piece, as dId is read unchecked. Each worn box becomes a drop target
// whatever the piece's own position; dragEquip later turns the box into a slot.
int BagScene::drawEquip(int cellFrame, const BagSceneEntry& e, const char* touchHandler,
                        const char* dropHandler, const char* pickHandler) {
  Point fs = L.host.CQMGetSpriteConSize(cellFrame);
  int cell = L.ui._uiCreateDraggingButton(L.ui.getResourcesIcon(e.id), cellFrame, touchHandler,
                                          dropHandler, "", fs.x / 2, fs.y / 2, 0.5, 0.5,
                                          std::nullopt, true, true, pickHandler);
  if (scene) L.host.CQMSetCellMoveScene(cell, *scene);
  for (const auto& slot : L.items.panel.Icon) L.ui._uiSetDraggingTarget(cell, slot.boxObjectId);
  L.guide.QMGuideRegTargetWithObjId(cell, e.id * guideModuleBag, guideInterfaceLayer);
  uiDrawBagEquipDisableWear(cell, e.id);
  L.ui.QMDrawItemQualityBox(e.id, cell);
  L.items.panel.drawEffect(cell, *e.dId);
  return cell;
}

// Adds a picture and blocks no touch or drag. A piece without a known level counts as level 0; a
// level 20 piece is masked for a character of level 15.
void BagScene::uiDrawBagEquipDisableWear(int icon, std::int64_t templateId) {
  const CharData& me = L.items.me();
  bool may = equip_class_allowed(templateId, me.classId);
  if (me.lv < getEquipData_UseLevel(templateId).value_or(0)) may = false;
  if (may) return;
  Point s = L.host.CQMGetSpriteConSize(icon);
  L.ui._uiCreatePicture("itemBox_mask.png", icon, 0.5, 0.5, s.x / 2, s.y / 2);
}

// Null when the object is not in the present draw. The result points into itemList, so it is
// invalid after the next redraw.
const BagSceneCell* BagScene::cell_of(int object) const {
  for (const auto& c : itemList) {
    if (c.object == object) return &c;
  }
  return nullptr;
}

void BagScene::touchItem(int id) {
  const BagSceneCell* c = cell_of(id);
  if (!c) return;
  if (!c->info.equip()) {
    if (scene) L.items.itemTips.create({c->info.id, c->info.count, c->info.bind}, id, *scene);
    return;
  }
  if (pScene) {
    L.items.equipTips.QMShowEquipDetailsInfo(*c->info.dId, id, L.g.globalCharId, 1, *pScene);
  }
}

// Finds the slot whose box was hit and sends the request to wear; no cell is changed here. A
// target that is no worn box is ignored.
void BagScene::dragEquip(int cellId, int targetId) {
  const BagSceneCell* c = cell_of(cellId);
  if (!c || !c->info.equip()) return;
  for (const auto& slot : L.items.panel.Icon) {
    if (slot.boxObjectId == targetId) {
      L.items.msgs.sDragWearEquip(*c->info.dId, slot.part);
      return;
    }
  }
}

// The dragged copy is an object of its own, so the frame that drawEquip put on the cell is drawn
// again on the copy.
void BagScene::pickEquip(int cellId, int copyId) {
  const BagSceneCell* c = cell_of(cellId);
  if (c) L.ui.QMDrawItemQualityBox(c->info.id, copyId);
}

}  // namespace qm
