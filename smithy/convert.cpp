// Tab 5, gem conversion: a gem stack chosen from the grid, one of the other gems of its row as
// the product, the count and the price per gem; 5163 out, 5164 back.
#include <algorithm>

#include "hud/guide_targets.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "smithy/smithy.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kConvert = "_qmSmithyConvertNoFunc";
}

// Does nothing while the tab is open, so a second call cannot stack another scene on the first.
// The order matters: the boxes come first, then the bag list, whose page count sizes the scroll.
// convert_fill then needs both the grid and gemBox, and convert_show draws what depends on the
// choice.
void Smithy::convert_create(int root) {
  if (convertNo.isOpen) return;
  convertObj = SmithyConvertUIObj{};
  convertObj.pScene = root;
  convertNo.isOpen = true;
  int tab = smithyCreateScene(root, "_qmSmithyConvertNoFuncExit");
  convertObj.scene = tab;
  L.ui._uiCreatePicture("smithy_smithygemchangebox.png", tab, 0.5, 0.5, 770, 420, 1);
  convertObj.gemBox = L.ui._uiCreatePicture("public_gembox.png", tab, 0.5, 0.5, 770, 600, 2);
  for (int i = 0; i < 8; ++i) {
    // Four columns by two rows: index 5 gives x = 620 + 100 = 720 and y = 440 - 110 = 330.
    // convert_show repeats this arithmetic to put the product icons over these boxes, so both
    // places must change together.
    double x = 620 + 100 * (i % 4), y = 440 - 110 * (i / 4);
    convertObj.targetBox.push_back(
        L.ui._uiCreatePicture("public_gembox.png", tab, 0.5, 0.5, x, y, 2));
  }
  convertObj.minusBtv =
      L.ui._creatUi_Button("button/btn_leftarrow_000%d.png", "", tab, "_qmSmithyConvertNoFuncMinus",
                           0.5, 0.5, 680, 530, 3, 2);
  convertObj.addBtv = L.ui._creatUi_Button("button/btn_rightarrow_000%d.png", "", tab,
                                           "_qmSmithyConvertNoFuncAdd", 0.5, 0.5, 860, 530, 3, 2);
  convertObj.convertBtv =
      L.ui._creatUi_Button("smithy_smithy_gem_change_%d.png", "", tab,
                           "_qmSmithyConvertNoFuncConvert", 0.5, 0.5, 770, 150, 3, 2);
  convertNo.bagList = GetGem();
  convertNo.pageCount = QMGetBagPageCount(convertNo.bagList);
  convertObj.grid = smithyCreateScroll(tab, convertNo.pageCount);
  convert_fill();
  convert_show();
}

void Smithy::convert_fill() {
  QMGetBagPageCount(convertNo.bagList);
  draw_grid(convertObj.grid, convertNo.bagList, kConvert, false, true);
  // Works on the records draw_grid has just left in the grid, so it must follow that call. Each
  // cell becomes a guide target under its item id and can be dragged onto gemBox.
  for (const CellRecord& r : convertObj.grid.list) {
    L.guide.QMGuideRegTargetWithObjId(r.object, r.info.id, guideInterfaceLayer);
    L.ui._uiSetDraggingTarget(r.object, convertObj.gemBox);
  }
}

void Smithy::convert_choose(const GridEntry& e, int cell, bool tip) {
  if (tip) L.items.storeTips.QMDrawTowerShopTips(e.id, cell, obj.scene);
  const auto& s = convertNo.selectGem;
  // A stack is identified by id and bind together, so bound and unbound gems of one id count as
  // different choices. Choosing the same stack again shows the tip at most and keeps the count and
  // product already set.
  if (s && s->id == e.id && s->bind == e.bind) return;
  obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(cell, obj.selectBox);
  ConvertGem g;
  g.id = e.id;
  g.count = e.count;
  g.bind = e.bind;
  g.name = L.ui.getResourcesName(e.id);
  g.picId = L.ui.getResourcesIcon(e.id);
  // An id without gem data falls back to quality 1 and kind 0 instead of stopping the choice.
  g.quality = getGemData_Quality(e.id).value_or(1);
  g.kind = getGemData_Kind(e.id).value_or(0);
  GemTransform t = GetDataGemTransformIdListAndCost(e.id);
  g.tranformCost = t.cost;
  for (std::int64_t id : t.list) {
    g.tranformList.push_back({id, L.ui.getResourcesName(id), L.ui.getResourcesIcon(id),
                              getGemData_Quality(id).value_or(1), getGemData_Kind(id).value_or(0)});
  }
  convertNo.selectGem = g;
  // The count starts at the whole stack and the product at the first entry of the list. With no
  // entries the product is cleared, so that one from an earlier gem does not linger.
  convertNo.count = e.count;
  if (g.tranformList.empty()) {
    convertNo.productGem.reset();
  } else {
    convertNo.productGem = g.tranformList.front();
  }
  // Price per gem times count: 200 for each of 12 gems gives 2400. It has to be set before
  // convert_show, which compares it with the money held.
  logicNo.cost = g.tranformCost * convertNo.count;
  convert_show();
}

// Clears the choice, its count and its cost together, since the cost is derived from the other
// two. It does not redraw the tab: the caller runs convert_show afterwards, as rConvert does.
void Smithy::convert_drop_choice() {
  convertNo.selectGem.reset();
  convertNo.productGem.reset();
  convertObj.productGemEffBox = 0;
  convertNo.count = 0;
  logicNo.cost = 0;
  obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(0, obj.selectBox);
}

// Redraws all that depends on the choice from convertNo. The nodes of the last pass are listed in
// drawn and removed first; a new node left out of that list would pile up with each call. The ids
// of removed buttons are zeroed or cleared so that they are not used again.
void Smithy::convert_show() {
  auto& o = convertObj;
  for (int id : o.drawn) L.ui._uiRemoveFromParent(id);
  o.drawn.clear();
  o.pGemInfo.clear();
  o.productGemEffBox = 0;
  o.gemPic = 0;
  const auto& g = convertNo.selectGem;
  if (g) {
    o.gemPic = icon_button(g->id, o.scene, "_qmSmithyConvertNoFuncDownGem", 770, 600);
    o.drawn.push_back(o.gemPic);
    smithySceneItemCountFlag(o.gemPic, convertNo.count);
    // Stops at eight because convert_create lays out eight target boxes; further products in the
    // list are not drawn.
    for (std::size_t i = 0; i < g->tranformList.size() && i < 8; ++i) {
      const ConvertProduct& p = g->tranformList[i];
      // The row is divided as an integer before the cast: i = 5 gives row 1, whereas casting first
      // would give 1.25 and an icon between the rows.
      double x = 620 + 100 * static_cast<double>(i % 4), y = 440 - 110 * static_cast<double>(i / 4);
      int b = icon_button(p.id, o.scene, "_qmSmithyConvertNoFuncTargetGem", x, y);
      smithySceneItemCountFlag(b, convertNo.count);
      o.drawn.push_back(b);
      o.drawn.push_back(L.ui._uiCreateQMLabelTTF(
          o.scene, L.items.neighbours.getAttributeData_AttributeName(p.kind), "", 14, RGBColorWhite,
          x, y - 50, 0.5, 0.5));
      o.pGemInfo.push_back({b, p});
      if (convertNo.productGem && convertNo.productGem->id == p.id) {
        o.productGemEffBox = QMShowSmithyCheckSelcetBoxEffect(b, 0);
      }
    }
  }
  QMShowSmithyCost(false);
  // The argument is 0 where the button may be used and 1 where it may not. For a stack of 12, a
  // count of 12 blocks only the add button and a count of 1 only the minus button; a stack of one
  // blocks both.
  L.host.CQMButtonEnable(o.minusBtv, g && convertNo.count > 1 ? 0 : 1);
  L.host.CQMButtonEnable(o.addBtv, g && convertNo.count < g->count ? 0 : 1);
  L.host.CQMButtonEnable(o.convertBtv, g ? 0 : 1);
  if (g) {
    // Short of money the button only looks grey: the server says whether it is enough.
    bool short_ = L.golbalCharData().money < logicNo.cost;
    L.host.CQMSetNewButtonIndex(o.convertBtv, short_ ? 2 : 1);
  }
}

void Smithy::rConvert(Message& m) {
  // The busy state ends before the check for an open tab, so a reply that arrives after closing
  // still releases it.
  stop_busy();
  if (!convertNo.isOpen) return;
  std::int64_t r = m.i("result");
  switch (r) {
    case 0: {
      toast(41, 0);
      // The page is read before the grid can be replaced, because it comes from the old view;
      // without a view it is 1.
      int shown = convertObj.grid.view ? L.host.CQMGetScrollCurPage(convertObj.grid.view) : 1;
      convertNo.bagList = GetGem();
      // The chosen gem is a copy holding the old stack's count, so it is dropped once the bag has
      // been read again.
      convert_drop_choice();
      drawSmithyMoneyAndDiamond(false);
      int pages = QMGetBagPageCount(convertNo.bagList);
      // The scroll is rebuilt only when the list needs more pages. Going from 2 to 3 makes a new
      // grid and returns to the page shown; going from 3 to 2 keeps the old grid, and pageCount
      // stays 3 to match it.
      if (pages > convertNo.pageCount) {
        L.ui._uiRemoveFromParent(convertObj.grid.view);
        convertObj.grid = smithyCreateScroll(convertObj.scene, pages);
        L.host.CQMSetScrollCurPage(convertObj.grid.view, shown);
      }
      convertNo.pageCount = std::max(pages, convertNo.pageCount);
      convert_fill();
      convert_show();
      break;
    }
    case -1:
      toast(43, 1);
      break;
    case -2:
      toast(42, 1);
      break;
    case -3:
      toast(34, 1);
      break;
    case -4:
      L.ui.QMJumptoHelperSceneWithoutResource(1, obj.scene);
      break;
    default:
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), 1);
      break;
  }
}

}  // namespace qm
