// Tab 2, gem inlay: a piece's sockets from its cached details, gems dragged onto a socket box or
// inlaid from their tip, one gem or all removed; 5151, 5153 and 5175 out, their results back.
#include <algorithm>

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
constexpr const char* kMosaic = "_qmSmithyMosaicNoFunc";
// Both arrays are indexed by socket number and read as pairs, forming a two by two block: socket 2
// sits at 820, 500.
constexpr double kSocketX[4] = {820, 920, 820, 920};
constexpr double kSocketY[4] = {600, 600, 500, 500};
}  // namespace

// Builds a snapshot of a piece from the cached details and returns nullopt if they are not in the
// cache. The copy does not follow later changes to the cache, which is why mosaic_refresh calls
// this again after a result.
std::optional<MosaicPiece> Smithy::mosaic_piece(std::int64_t dId) const {
  auto it = L.items.bag.equipAttributeList.find(dId);
  if (it == L.items.bag.equipAttributeList.end()) return std::nullopt;
  const EquipDetail& d = it->second;
  MosaicPiece p;
  p.dId = dId;
  p.id = d.id;
  p.gemflag = d.hasGem;
  p.name = L.ui.getResourcesName(d.id);
  for (std::int64_t g : d.gem) {
    MosaicPiece::Socket s;
    s.id = g;
    // A negative id marks an open socket without a gem, so no removal price is looked up for it.
    if (g >= 0) s.removeCost = getGemData_RemoveCost(g).value_or(0);
    // The sum is the price of taking out all gems: two gems at 30 and 50 give 80. It is the cost
    // used while no single gem is marked for removal.
    p.cost += s.removeCost;
    p.gem.push_back(s);
  }
  return p;
}

// The equipment box and the socket boxes must exist before mosaic_fill, which makes them the drag
// targets of the cells. The bag is read here for its page count, because the scroll has to be
// sized before it can be filled.
void Smithy::mosaic_create(int root) {
  if (mosaicNo.isOpen) return;
  mosaicObj = SmithyMosaicObj{};
  mosaicNo.isOpen = true;
  mosaicObj.pScene = root;
  int tab = smithyCreateScene(root, "_qmSmithyMosaicNoFuncExit");
  mosaicObj.scene = tab;
  mosaicObj.equipBox = L.ui._uiCreatePicture("public_equipbox.png", tab, 0.5, 0.5, 640, 560, 1);
  for (int i = 0; i < 4; ++i) {
    int box =
        L.ui._uiCreatePicture("public_iconbox.png", tab, 0.5, 0.5, kSocketX[i], kSocketY[i], 1);
    mosaicObj.socketBox.push_back(box);
  }
  L.ui._uiCreatePicture("smithy_geminfobox.png", tab, 0.5, 0.5, 760, 300, 1);
  mosaicObj.removeBtv =
      L.ui._creatUi_Button("smithy_btv_gemdown_%d.png", "", tab, "_qmSmithyMosaicNoFuncRemove", 0.5,
                           0.5, 700, 140, 2, 2);
  mosaicObj.removeAllBtv =
      L.ui._creatUi_Button("smithy_btv_gemdownall_%d.png", "", tab,
                           "_qmSmithyMosaicNoFuncRemoveAll", 0.5, 0.5, 880, 140, 2, 2);
  mosaicNo.bagList = GetMosaicBag(false);
  mosaicNo.count = QMGetBagPageCount(mosaicNo.bagList);
  mosaicObj.grid = smithyCreateScroll(tab, mosaicNo.count);
  mosaic_fill(false);
  mosaic_show();
}

// Reads the bag anew in the order asked for, so callers pass only the flag and need not update
// bagList themselves. It does not resize the scroll; mosaic_refresh does that beforehand when
// pages are added.
void Smithy::mosaic_fill(bool gemsFirst) {
  mosaicNo.bagList = GetMosaicBag(gemsFirst);
  QMGetBagPageCount(mosaicNo.bagList);
  draw_grid(mosaicObj.grid, mosaicNo.bagList, kMosaic, true, true);
  bool first = true;
  for (const CellRecord& r : mosaicObj.grid.list) {
    L.guide.QMGuideRegTargetWithItem(r.object, r.info.id, guideInterfaceLayer, 4);
    if (r.info.piece()) {
      L.ui._uiSetDraggingTarget(r.object, mosaicObj.equipBox);
      L.items.panel.drawEffect(r.object, *r.info.dId);
      // Target 230 goes to the very first cell, and only if that cell holds a piece. The flag is
      // cleared after each cell of either sort, so a piece that follows a gem does not get it.
      if (first) L.guide.QMGuideRegTargetWithObjId(r.object, 230, guideInterfaceLayer);
      // A new order moves the chosen piece to another cell, so the selection frame is placed again
      // by matching dId.
      if (mosaicNo.selectEquip && *r.info.dId == mosaicNo.selectEquip->dId) {
        obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(r.object, 0);
      }
    } else {
      for (int box : mosaicObj.socketBox) L.ui._uiSetDraggingTarget(r.object, box);
    }
    first = false;
  }
}

// Redraws the sockets, the piece and its gem rows from mosaicNo. The grid and the frames of the
// four socket boxes stay; everything placed on them is listed in drawn and goes at the next call.
void Smithy::mosaic_show() {
  auto& o = mosaicObj;
  for (int id : o.drawn) L.ui._uiRemoveFromParent(id);
  o.drawn.clear();
  o.gemButtons.clear();
  o.gemEffect = 0;
  const auto& p = mosaicNo.selectEquip;
  bool hasGem = p && std::any_of(p->gem.begin(), p->gem.end(), [](auto& s) { return s.id >= 0; });
  // As in the other tabs, 0 lets the button be used. Removing one gem needs a marked gem, removing
  // all needs at least one filled socket.
  L.host.CQMButtonEnable(o.removeBtv, p && mosaicNo.removeGem ? 0 : 1);
  L.host.CQMButtonEnable(o.removeAllBtv, hasGem ? 0 : 1);
  for (int i = 0; i < 4; ++i) {
    // The length of the gem list is the number of open sockets: with two entries, boxes 0 and 1
    // are shown open and boxes 2 and 3 get a lock.
    bool open = p && static_cast<std::size_t>(i) < p->gem.size();
    L.host.CQMSpriteLoadFrame(o.socketBox[i], open ? "public_gembox.png" : "public_iconbox.png",
                              {});
    L.host.CQMSpritePauseAt(o.socketBox[i], 0);
    if (!open) {
      double w = L.host.CQMGetSpriteConSizeW(o.socketBox[i]);
      double h = L.host.CQMGetSpriteConSizeH(o.socketBox[i]);
      o.drawn.push_back(
          L.ui._uiCreatePicture("public_iconlock.png", o.socketBox[i], 0.5, 0.5, w / 2, h / 2, 2));
    }
  }
  if (p) {
    o.drawn.push_back(icon_button(p->id, o.scene, "_qmSmithyMosaicNoFuncEquipDown", 640, 560));
    o.drawn.push_back(
        L.ui._uiCreateQMLabelTTF(o.scene, p->name, "", 18, RGBColorGreen, 640, 490, 0.5, 0.5));
    for (int i = 0; i < 4; ++i) {
      double y = 380 - 36 * i;
      o.drawn.push_back(
          L.ui._uiCreatePicture("itemBox_tipsgembox.png", o.scene, 0, 0.5, 600, y, 1));
      // The rows tell three cases apart: past the end of the list there is no socket, a negative
      // id is an open but empty one, and the rest hold a gem. The first test must stay ahead of
      // the index into the list.
      if (static_cast<std::size_t>(i) >= p->gem.size()) {
        o.drawn.push_back(
            L.ui._uiCreateQMLabelTTF(o.scene, str(19), "", 16, RGBColorGray, 640, y, 0, 0.5));
        continue;
      }
      const MosaicPiece::Socket& s = p->gem[i];
      if (s.id < 0) {
        o.drawn.push_back(
            L.ui._uiCreateQMLabelTTF(o.scene, str(18), "", 16, RGBColorWhite, 640, y, 0, 0.5));
        continue;
      }
      int small = L.ui._uiCreatePicture(L.ui.getResourcesIcon(s.id), o.scene, 0, 0.5, 606, y, 2);
      double w = L.host.CQMGetSpriteConSizeW(small);
      // Scales the icon to 20 units wide, so one of 80 gets 0.25. The test avoids a division by
      // zero when the picture reports no width.
      if (w > 0) L.host.CQMSetSpriteScale(small, 20 / w);
      o.drawn.push_back(small);
      std::string values = "+";
      int kind = getGemData_Kind(s.id).value_or(0);
      AttrValues av = getGemData_Atrribute(s.id);
      // Only the values stored under the gem's own kind are shown, cut to whole numbers: 15.7
      // reads "+15".
      if (auto it = av.find(kind); it != av.end()) {
        for (double v : it->second) values += std::to_string(static_cast<std::int64_t>(v));
      }
      o.drawn.push_back(L.ui._uiCreateQMLabelTTF(o.scene, L.ui.getResourcesName(s.id), "", 16,
                                                 RGBColorWhite, 640, y, 0, 0.5));
      o.drawn.push_back(L.ui._uiCreateQMLabelTTF(
          o.scene, values + " " + L.items.neighbours.getAttributeData_AttributeName(kind), "", 16,
          RGBColorYellow, 800, y, 0, 0.5));
      double bw = L.host.CQMGetSpriteConSizeW(o.socketBox[i]);
      double bh = L.host.CQMGetSpriteConSizeH(o.socketBox[i]);
      // The button is a child of the socket box, so half the box's size is its centre; scene
      // coordinates would put it elsewhere.
      int b = icon_button(s.id, o.socketBox[i], "_qmSmithyMosaicNoFuncGem", bw / 2, bh / 2);
      o.gemButtons.push_back({b, s});
      if (mosaicNo.removeGem && mosaicNo.removeGem->id == s.id) {
        o.gemEffect = QMShowSmithyCheckSelcetBoxEffect(b, 0);
      }
      o.drawn.push_back(b);
    }
  }
  QMShowSmithyCost(false);
}

void Smithy::mosaic_choose_piece(std::int64_t dId, int cell, bool tip) {
  L.guide.QMGuideTargetEventHandler(230);
  bool hadPiece = mosaicNo.selectEquip.has_value();
  // Only a change from one piece to another moves the frame here. For the first piece, mosaic_fill
  // below brings the gems to the front and frames the piece's new cell itself.
  if (hadPiece) obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(cell, obj.selectBox);
  mosaicNo.selectEquip = mosaic_piece(dId);
  mosaicNo.removeGem.reset();
  logicNo.cost = mosaicNo.selectEquip ? mosaicNo.selectEquip->cost : 0;
  // The tip is opened on the cell before mosaic_fill can draw the grid again.
  if (tip) L.items.equipTips.QMShowEquipDetailsInfo(dId, cell, std::nullopt, 2, obj.scene);
  if (!hadPiece && mosaicNo.selectEquip) mosaic_fill(true);
  mosaic_show();
}

// Only sends the request; the piece and the bag on screen stay as they are until rMosaic receives
// the result.
void Smithy::sMosaic(std::int64_t equipId, std::int64_t gemId, std::int64_t bind) {
  send(protEquipInlayClickInlayEx_C2S_Id,
       {{"equipId", equipId}, {"gemId", gemId}, {"gemBind", bind}});
}

// Shared by inlay and removal. The order of the bag is decided before the piece is read again,
// since mosaic_piece may return nothing, and the scroll is settled before mosaic_fill draws into
// it.
void Smithy::mosaic_refresh(bool removal) {
  bool gemsFirst = mosaicNo.selectEquip.has_value();
  int shownPage = mosaicObj.grid.view ? L.host.CQMGetScrollCurPage(mosaicObj.grid.view) : 1;
  if (removal) mosaicNo.removeGem.reset();
  if (mosaicNo.selectEquip) {
    mosaicNo.selectEquip = mosaic_piece(mosaicNo.selectEquip->dId);
    // After an inlay with a gem still marked for removal, the cost is left as it stands; otherwise
    // it returns to the sum for the whole piece.
    if (mosaicNo.selectEquip && (removal || !mosaicNo.removeGem)) {
      logicNo.cost = mosaicNo.selectEquip->cost;
    }
  }
  std::vector<GridEntry> next = GetMosaicBag(gemsFirst);
  int pages = QMGetBagPageCount(next);
  // Gems taken out go back to the bag and may need another page, while an inlay uses one up, so
  // only a removal checks for growth. The page shown is restored on the new scroll.
  if (removal && pages > mosaicNo.count) {
    L.ui._uiRemoveFromParent(mosaicObj.grid.view);
    mosaicObj.grid = smithyCreateScroll(mosaicObj.scene, pages);
    L.host.CQMSetScrollCurPage(mosaicObj.grid.view, shownPage);
    mosaicNo.count = pages;
  }
  mosaic_fill(gemsFirst);
  mosaic_show();
  drawSmithyMoneyAndDiamond(false);
}

namespace {
int code_text(std::int64_t r, const int (&texts)[4]) {
  // Maps -1 to -4 onto indexes 0 to 3: in rMosaic, -3 picks index 2, which is text 31. The range
  // test keeps other codes away from the array and gives them text 25.
  if (r >= -4 && r <= -1) return texts[-r - 1];
  return 25;
}
}  // namespace

void Smithy::rMosaic(Message& m) {
  stop_busy();
  if (!mosaicNo.isOpen) return;
  std::int64_t r = m.i("result");
  if (r == 0) {
    toast(29, 0);
    mosaic_refresh(false);
    return;
  }
  toast(code_text(r, {26, 30, 31, 32}), 1);
}

// One gem or all of them taken out: the same reply, but for the text of its second failure.
void Smithy::gems_removed(Message& m, int second_failure_text) {
  stop_busy();
  if (!mosaicNo.isOpen) return;
  std::int64_t r = m.i("result");
  if (r == 0) {
    toast(33, 0);
    mosaic_refresh(true);
  } else if (r == -4) {
    L.ui.QMJumptoHelperSceneWithoutResource(1, obj.scene);
  } else {
    // Code -4 has been handled above, so the fourth entry only fills the array to the size
    // code_text requires.
    toast(code_text(r, {26, second_failure_text, 34, 25}), 1);
  }
}

void Smithy::rRemoveGem(Message& m) {
  gems_removed(m, 30);
}

void Smithy::rRemoveAllGem(Message& m) {
  gems_removed(m, 35);
}

}  // namespace qm
