// Tab 1, strengthening: a piece chosen from the grid, a luck stone added or not, its attribute
// values now and at the next level, the cost and the shown chance; 5149 out, 5150 back.
#include <algorithm>
#include <cmath>

#include "hud/guide_targets.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "smithy/smithy.h"
#include "ui/ui.h"

namespace qm {

namespace {
std::string shortest(double v) {
  if (v == std::floor(v) && std::abs(v) < 1e15) return std::to_string(static_cast<std::int64_t>(v));
  char b[32];
  std::snprintf(b, sizeof b, "%.14g", v);
  return b;
}
}  // namespace

void Smithy::strengthen_create(int root) {
  // A second call while the tab is open does nothing, so its widgets and guide targets are not
  // created twice.
  if (strengthenNo.isOpen) return;
  strengthenNo.isOpen = true;
  strengthenObj = SmithyStrengthenUIObj{};
  strengthenObj.pScene = root;
  int tab = smithyCreateScene(root, "_qmSmithyStrengthenNoFuncExit");
  strengthenObj.scene = tab;
  strengthenObj.equipBox = L.ui._uiCreatePicture("public_equipbox.png", tab, 0.5, 0.5, 640, 560, 1);
  strengthenObj.itemBox =
      L.ui._uiCreatePicture("smithy_xinyunshibox.png", tab, 0.5, 0.5, 640, 330, 1);
  L.ui._uiCreatePicture("smithy_probabilitybox.png", tab, 0.5, 0.5, 760, 200, 1);
  strengthenObj.probabilityBar = L.ui.ShowProgressBarWith3Part(
      "public_scheduleBar.png", 760, 200, 0.5, 0.5, 300, 10, 280, 10, tab, 0, 2);
  L.ui._uiCreatePicture("smithy_nexlevel.png", tab, 0.5, 0.5, 860, 560, 1);
  strengthenObj.strengthenBtv =
      L.ui._creatUi_Button("smithy_btv_equipup_%d.png", "", tab,
                           "_qmSmithyStrengthenNoFuncTouchStrengthen", 0.5, 0.5, 890, 330, 2, 2);
  L.guide.QMGuideRegTargetWithObjId(strengthenObj.strengthenBtv, 223, guideInterfaceLayer);
  strengthenNo.bagList = GetStrengthenBag();
  strengthenNo.count = QMGetBagPageCount(strengthenNo.bagList);
  strengthenObj.grid = smithyCreateScroll(tab, strengthenNo.count);
  // Needs the scene, probability bar and button made above, since it draws into them even when no
  // piece is chosen.
  strengthen_show();
  draw_grid(strengthenObj.grid, strengthenNo.bagList, "_qmSmithyStrengthenNoFunc", true, true);
  for (const CellRecord& r : strengthenObj.grid.list) {
    L.guide.QMGuideRegTargetWithItem(r.object, r.info.id, guideInterfaceLayer, 2);
    // Entries that are pieces carry a dId, which is why it can be dereferenced here. Pieces drag
    // to the upper box, everything else to the stone box.
    if (r.info.piece()) {
      L.ui._uiSetDraggingTarget(r.object, strengthenObj.equipBox);
      L.items.panel.drawEffect(r.object, *r.info.dId);
    } else {
      L.ui._uiSetDraggingTarget(r.object, strengthenObj.itemBox);
    }
  }
}

// Gives the shown chance in whole percent, 0 to 100. With no piece, or one at its limit, it is 0.
// A level 3 piece gives 100 - 30 = 70, and a stone whose value is 0.15 raises that to 85.
int Smithy::Probability() const {
  const auto& p = strengthenNo.selectEquip;
  if (!p || p->level >= p->maxlevel) return 0;
  // The base never drops below 10: level 9 gives 10, and level 12 would give -20 but is lifted to
  // 10. The stone's bonus is added after this floor.
  double chance = std::max<double>(100 - 10 * static_cast<double>(p->level), 10);
  if (strengthenNo.selectItem)
    chance += getItemData_Value(strengthenNo.selectItem->id).value_or(0) * 100;
  return static_cast<int>(std::min<double>(std::round(chance), 100));
}

// Takes a snapshot of the piece, so the level, cost and attributes held here go stale once the
// piece changes; strengthen_over calls this again for that reason. The chosen stone is left as it
// is.
void Smithy::strengthen_choose_piece(std::int64_t dId) {
  StrengthenPiece p;
  p.dId = dId;
  p.id = L.items.GetEquipTMId(dId);
  p.level = L.items.GetStrengthenLv(dId);
  p.maxlevel = getEquipData_StrengthenLimit(p.id).value_or(0);
  p.name = L.ui.getResourcesName(p.id);
  // The cost is asked for only while a next level exists; at the limit it stays 0.
  p.cost = p.level >= 0 && p.level < p.maxlevel ? GetStrengthMoney(dId) : 0;
  for (const EquipBaseAttr& a : getEquipData_Attribute1(p.id)) {
    p.arr.push_back(
        {a.id, L.items.neighbours.getAttributeData_AttributeName(a.id), a.base, a.gain});
  }
  if (p.id < 0) {
    // Without its details the piece's level and limit are unknown: nothing can be sent for it.
    p.level = 0;
    // Equal level and limit make every level < maxlevel test false, so the piece is handled like
    // one at its limit: zero chance and no next-level column.
    p.maxlevel = 0;
  }
  strengthenNo.selectEquip = p;
  logicNo.cost = p.cost;
}

// Redraws the details from the current choice. Everything made by the previous call is removed
// first, otherwise old icons and labels would pile up under the new ones, so call it after each
// change to the piece or stone.
void Smithy::strengthen_show() {
  auto& o = strengthenObj;
  for (int id : o.equipInfo) L.ui._uiRemoveFromParent(id);
  for (int id : o.itemInfo) L.ui._uiRemoveFromParent(id);
  o.equipInfo.clear();
  o.itemInfo.clear();
  const auto& p = strengthenNo.selectEquip;
  if (p) {
    o.equipInfo.push_back(
        icon_button(p->id, o.scene, "_qmSmithyStrengthenNoFuncTouchEquip", 640, 560));
    std::string title = p->name + (p->level > 0 ? "  +" + std::to_string(p->level) : "");
    o.equipInfo.push_back(
        L.ui._uiCreateQMLabelTTF(o.scene, title, "", 18, RGBColorWhite, 640, 490, 0.5, 0.5));
    o.equipInfo.push_back(
        L.ui._uiCreateQMLabelTTF(o.scene, title, "", 18, RGBColorWhite, 760, 640, 0.5, 0.5));
    double y = 610;
    for (const auto& a : p->arr) {
      // Only the growth is rounded down, not the base. With base 10, gain 2.5 and level 3 this is
      // 10 + floor(7.5) = 17, and the next level shows 10 + 10 = 20.
      double now = a.BasicValue + std::floor(a.UpValue * static_cast<double>(p->level));
      o.equipInfo.push_back(L.ui._uiCreateQMLabelTTF(o.scene, a.TypeName + " " + shortest(now), "",
                                                     16, RGBColorWhite, 760, y, 0.5, 0.5));
      y -= 24;
    }
    if (p->level < p->maxlevel) {
      std::string next = p->name + "  +" + std::to_string(p->level + 1);
      o.equipInfo.push_back(
          L.ui._uiCreateQMLabelTTF(o.scene, next, "", 18, RGBColorGreen, 960, 640, 0.5, 0.5));
      y = 610;
      for (const auto& a : p->arr) {
        double nx = a.BasicValue + std::floor(a.UpValue * static_cast<double>(p->level + 1));
        o.equipInfo.push_back(L.ui._uiCreateQMLabelTTF(o.scene, a.TypeName + " " + shortest(nx), "",
                                                       16, RGBColorGreen, 960, y, 0.5, 0.5));
        y -= 24;
      }
    } else {
      o.equipInfo.push_back(
          L.ui._uiCreateQMLabelTTF(o.scene, str(15), "", 16, RGBColorRed, 860, 480, 0.5, 0.5));
    }
  }
  // A stone is drawn only beside a piece.
  if (p && strengthenNo.selectItem) {
    const GridEntry& s = *strengthenNo.selectItem;
    o.itemInfo.push_back(
        icon_button(s.id, o.scene, "_qmSmithyStrengthenNoFuncTouchItem", 640, 330));
    o.itemInfo.push_back(L.ui._uiCreateQMLabelTTF(o.scene, L.ui.getResourcesName(s.id), "", 16,
                                                  RGBColorWhite, 640, 270, 0.5, 0.5));
  }
  int chance = Probability();
  // The bar takes a fraction, so a chance of 70 is passed as 0.7.
  L.host.CQMProgressBarSetPercent(o.probabilityBar, chance / 100.0);
  if (o.probabilityLabel != 0) L.ui._uiRemoveFromParent(o.probabilityLabel);
  // Zero means there is no label. Without this reset, a redraw with zero chance would keep an id
  // that is already removed, and the next call would remove it again.
  o.probabilityLabel = 0;
  if (chance != 0) {
    o.probabilityLabel = L.ui._uiCreateQMLabelTTF(o.scene, std::to_string(chance) + "/100", "", 16,
                                                  RGBColorWhite, 760, 200, 0.5, 0.5, true, 3);
  }
  QMShowSmithyCost(false);
  bool usable = p && p->level < p->maxlevel;
  L.host.CQMButtonEnable(o.strengthenBtv, usable ? 0 : 1);
}

// Finds the entry behind the touched icon and makes it the chosen piece or stone; an icon not in
// the grid is ignored.
void Smithy::strengthen_touch_list(int icon, bool tip) {
  const GridEntry* found = strengthenObj.grid.entry_of(icon);
  if (!found) return;
  GridEntry e = *found;
  if (e.piece()) {
    L.guide.QMGuideObjEventHandler(icon);
    strengthen_choose_piece(*e.dId);
    obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(icon, obj.selectBox);
    if (tip) L.items.equipTips.QMShowEquipDetailsInfo(*e.dId, icon, std::nullopt, 2, obj.scene);
  } else {
    const auto& chosen = strengthenNo.selectItem;
    // A stone is taken only once a piece is chosen. The same id with a different bind counts as
    // another stone, because both values go into the request.
    if (strengthenNo.selectEquip && (!chosen || chosen->id != e.id || chosen->bind != e.bind)) {
      strengthenNo.selectItem = e;
    }
    if (tip) L.items.storeTips.QMDrawTowerShopTips(e.id, icon, obj.scene);
  }
  strengthen_show();
}

void Smithy::sStrengthen() {
  const auto& p = strengthenNo.selectEquip;
  if (!p || p->dId < 0) return;
  // Remembered at send time because the stone selection may change before the reply, and
  // strengthen_over uses it to decide whether the grid must be rebuilt.
  strengthenNo.isUseItem = strengthenNo.selectItem.has_value();
  const auto& s = strengthenNo.selectItem;
  // Without a stone, both stone fields are sent as -1.
  send(protStrengthEquipEx_C2S_Id, {{"equipId", p->dId},
                                    {"luckStoneId", s ? s->id : -1},
                                    {"luckStoneIsbind", s ? s->bind : -1}});
}

void Smithy::rStrengthen(Message& m) {
  // Comes before the open check so that the busy state also ends when the tab was closed while
  // waiting.
  stop_busy();
  if (!strengthenNo.isOpen) return;
  std::int64_t r = m.i("result");
  // Results 0 and 1 both refresh the piece and grid through strengthen_over. The others leave the
  // current choice untouched.
  switch (r) {
    case 0:
      toast(13, 0);
      L.ui.QMAudioSoundPlaying(kStrengthenSound);
      strengthen_over();
      break;
    case 1:
      toast(14, 1);
      strengthen_over();
      break;
    case -1:
      toast(26, 1);
      break;
    case -2:
      L.ui.QMJumptoHelperSceneWithoutResource(1, obj.scene);
      break;
    case -3:
      toast(27, 1);
      break;
    case -4:
      toast(28, 1);
      break;
    default:
      toast(25, 1);
      break;
  }
}

void Smithy::strengthen_over() {
  if (!strengthenNo.selectEquip) return;  // the choice went while the request was out
  std::int64_t dId = strengthenNo.selectEquip->dId;
  // A request with a stone can change the bag's contents, so the list is read again and the grid
  // redrawn. Without one, only the piece's own effect is refreshed.
  if (strengthenNo.isUseItem) {
    strengthenNo.bagList = GetStrengthenBag();
    QMGetBagPageCount(strengthenNo.bagList);
    draw_grid(strengthenObj.grid, strengthenNo.bagList, "_qmSmithyStrengthenNoFunc", true, true);
    for (const CellRecord& r : strengthenObj.grid.list) {
      if (r.info.piece()) {
        L.ui._uiSetDraggingTarget(r.object, strengthenObj.equipBox);
        L.items.panel.drawEffect(r.object, *r.info.dId);
        if (*r.info.dId == dId) obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(r.object, 0);
      } else {
        L.ui._uiSetDraggingTarget(r.object, strengthenObj.itemBox);
      }
    }
    // The stone stays chosen only if the fresh bag still holds one with the same id and bind. If
    // the last one is gone, the choice becomes empty and its bonus leaves the shown chance.
    std::optional<GridEntry> again;
    if (strengthenNo.selectItem) {
      for (const GridEntry& e : strengthenNo.bagList) {
        if (!e.piece() && e.id == strengthenNo.selectItem->id &&
            e.bind == strengthenNo.selectItem->bind) {
          again = e;
        }
      }
    }
    strengthenNo.selectItem = again;
  } else {
    for (const CellRecord& r : strengthenObj.grid.list) {
      // Entries without a dId compare unequal here, so stones are skipped.
      if (r.info.dId == dId) L.items.panel.drawEffect(r.object, dId);
    }
  }
  // Reads the new level and cost before strengthen_show, which draws from this snapshot; in the
  // other order the old level would be shown.
  strengthen_choose_piece(dId);
  strengthen_show();
  drawSmithyMoneyAndDiamond(false);
  mainUIFlagEquipStrengthenMoneySP(dId);
}

}  // namespace qm
