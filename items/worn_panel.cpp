/*
 * Draws a character's worn pieces into eight fixed slot boxes and turns touches and drags on them
 * into tooltips and take-off requests. Opening builds the boxes first, then fills them at once
 * from the own list or later, when another character's list is handed in. The object id kept in a
 * slot links an event back to its piece, and closing the scene clears the open state.
 */
#include "items/worn_panel.h"

#include "items/items.h"
#include "runtime/logic.h"

namespace qm {

namespace {
struct SlotPlace {
  double x, y;
  const char* picture;
};
constexpr SlotPlace kSlots[8] = {
    {53, 598, "itemBox_wearBox_2.png"},  {53, 482, "itemBox_wearBox_5.png"},
    {53, 366, "itemBox_wearBox_3.png"},  {53, 250, "itemBox_wearBox_4.png"},
    {359, 598, "itemBox_wearBox_1.png"}, {359, 482, "itemBox_wearBox_1.png"},
    {359, 366, "itemBox_wearBox_0.png"}, {359, 250, "itemBox_wearBox_0.png"},
};
constexpr const char* kTouch = "___nDrawEquipListFuncTouch";
constexpr const char* kMoveOut = "___nDrawEquipListFuncMoveOut";
constexpr const char* kPick = "___nDrawEquipListFuncPick";
constexpr const char* kExit = "___nDrawEquipListFuncExit";
}  // namespace

WornPanel::WornPanel(Logic& logic) : L(logic) {
  for (int k = 0; k < 8; ++k) {
    Icon[k].part = k + 1;
    Icon[k].x = kSlots[k].x;
    Icon[k].y = kSlots[k].y;
    Icon[k].box_picture = kSlots[k].picture;
  }
}

void WornPanel::init() {
  HandlerRegistry& r = L.handlers;
  r.add(kTouch, [this](int id) { touch(id); });
  r.add(kMoveOut, [this](int id) { moveOut(id); });
  r.add(kPick, [this](int id, int copy) { pick(id, copy); });
  r.add("___nDrawEquipListFuncDrag", [this](int id, int target) { drag(id, target); });
  r.add(kExit, [this] { exit(); });
}

void WornPanel::GetEquipList(std::int64_t who, int parent, int kind) {
  showType = kind;
  pScene = parent;
  charId = who;
  drawBox();
  // The boxes must exist before this point, since drawList returns while the panel is not open.
  // For another character a request is sent and the boxes stay empty until a list comes in.
  if (who == L.g.globalCharId) {
    drawList(L.items.bag.myWearEquipList);
  } else {
    L.items.msgs.sGetCharWearList(who);
  }
}

void WornPanel::drawBox() {
  int s = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(s, 0, 0);
  L.host.CQMSetSpritePosition(s, 0, 0);
  if (pScene) L.host.CQMAddSpriteToSprite(*pScene, s, std::nullopt, std::nullopt);
  // Ties exit to the sprite's destruction, so the open flag and scene ids are cleared however the
  // panel is closed.
  L.host.CQMsetScriptDestructor(s, kExit);
  scene = s;
  for (auto& slot : Icon) {
    slot.boxObjectId = L.ui._uiCreatePicture(slot.box_picture, s, 0, 1, slot.x, slot.y);
    slot.objectId.reset();
  }
  isOpen = true;
}

void WornPanel::drawList(const std::vector<WornEquipEntry>& list) {
  if (!isOpen) return;
  for (auto& slot : Icon) {
    if (!slot.boxObjectId) continue;
    // Old children go first so that a redraw replaces the icons instead of stacking them. A slot
    // with no entry then stays an empty box. equipId and info are rewritten just when a piece is
    // drawn, so objectId is what tells whether a slot is filled.
    L.ui._uiRemoveAllChildren(slot.boxObjectId);
    slot.objectId.reset();
    const WornEquipEntry* entry = nullptr;
    for (const auto& e : list) {
      // The first entry for a part wins; later duplicates and parts outside 1 to 8 are not drawn.
      if (e.part == slot.part) {
        entry = &e;
        break;
      }
    }
    if (!entry) continue;
    int box = *slot.boxObjectId;
    Point size = L.host.CQMGetSpriteConSize(box);
    std::string icon = L.ui.getResourcesIcon(entry->id);
    int obj;
    if (showType == kPanelBag) {
      obj = L.ui._uiCreateDraggingButton(icon, box, kTouch, "", kMoveOut, size.x / 2, size.y / 2,
                                         0.5, 0.5, std::nullopt, true, false, kPick);
      L.ui._uiSetDraggingTarget(obj, box);
      if (pScene) L.host.CQMSetCellMoveScene(obj, *pScene);
    } else {
      obj = L.ui._creatUi_Button(icon, "", box, kTouch, 0.5, 0.5, size.x / 2, size.y / 2);
    }
    L.ui.QMDrawItemQualityBox(entry->id, obj);
    drawEffect(obj, entry->dId);
    slot.objectId = obj;
    slot.equipId = entry->dId;
    slot.info = *entry;
  }
}

void WornPanel::drawListOf(std::int64_t who, const std::vector<WornEquipEntry>& list) {
  // A list arriving after the panel was reopened for another character is dropped here, so it
  // cannot fill the wrong boxes.
  if (isOpen && charId == who) drawList(list);
}

void WornPanel::drawEffect(int icon, std::int64_t pieceId) {
  std::int64_t templateId = L.items.GetEquipTMId(pieceId);
  if (templateId == -1) return;
  std::optional<int> limit = getEquipData_StrengthenLimit(templateId);
  // The glow needs a known template, a limit for it and a level exactly equal to that limit: with
  // a limit of 10, level 9 shows nothing.
  if (!limit || L.items.GetStrengthenLv(pieceId) != *limit) return;
  int glow = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteLoadFrames(glow, "tx002_0000%d.png", 10);
  L.host.CQMSpritePlayWith(glow, 0, 10);
  L.host.CQMSetSpriteAnchorPoint(glow, 0.5, 0.5);
  Point size = L.host.CQMGetSpriteConSize(icon);
  L.host.CQMSetSpritePosition(glow, size.x / 2, size.y / 2);
  L.host.CQMAddSpriteToSprite(icon, glow, 3, std::nullopt);
}

WornSlot* WornPanel::slot_of_object(int id) {
  for (auto& slot : Icon) {
    if (slot.objectId && *slot.objectId == id) return &slot;
  }
  return nullptr;
}

void WornPanel::touch(int id) {
  WornSlot* slot = slot_of_object(id);
  if (!slot || !pScene) return;
  int kind = showType == kPanelOwn ? kEquipTipsOwnCharScreen : kEquipTipsWornInBag;
  L.items.equipTips.QMShowEquipDetailsInfo(slot->equipId, id, charId, kind, *pScene);
}

void WornPanel::moveOut(int id) {
  WornSlot* slot = slot_of_object(id);
  if (!slot) return;
  // Sends the request and leaves the slot as drawn; the picture changes when drawList runs again.
  L.items.msgs.sTakeDownEquip(slot->equipId);
}

void WornPanel::drag(int id, int) {
  moveOut(id);
}

void WornPanel::pick(int id, int copyId) {
  WornSlot* slot = slot_of_object(id);
  if (!slot) return;
  // The quality box is a child of the original icon, so the copy made for dragging gets its own.
  L.ui.QMDrawItemQualityBox(slot->info.id, copyId);
}

void WornPanel::exit() {
  // Must run before pScene is reset, because the tooltip code is given the scene that is closing.
  L.items.equipTips.parent_closing(pScene);
  isOpen = false;
  scene.reset();
  pScene.reset();
}

}  // namespace qm
