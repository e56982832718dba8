// Tab 3, washing: a piece's current and new random attributes, locks paid in diamonds by their
// number, the wash stones needed and held; 5155 on opening, 5157 to wash, 5159 to replace.
#include <algorithm>
#include <cstdio>

#include "hud/guide_targets.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "smithy/smithy.h"
#include "ui/ui.h"

namespace qm {

namespace {
// The common beginning of this tab's handler names; draw_grid gets it bare.
constexpr const char* kBaptize = "_qmSmithyBaptizeNoFunc";

// Prints up to 14 significant digits without trailing zeros: 12.0 becomes 12 and 0.5 stays 0.5,
// where std::to_string would give 12.000000.
std::string wash_number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.14g", v);
  return b;
}
}  // namespace

// Reads records split by # with the fields type, value and star split by _. From 3_12.5_4#7_20_2
// come type 3 with 12.5 and star 4, then type 7 with 20 and star 2. A malformed record is skipped
// and the others are kept; an empty text, "empty" or "n" gives no attributes. Without a name
// function the label stays empty.
std::vector<WashAttr> Smithy::parse_attrs(const std::string& text,
                                          const std::function<std::string(std::int64_t)>& name) {
  std::vector<WashAttr> out;
  if (text.empty() || text == "empty" || text == "n") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, "#")) {
    std::vector<std::string> f = QMUtilStringSplit(rec, "_");
    if (f.size() < 3) continue;
    const std::optional<std::int64_t> type = whole_number(f[0]), star = whole_number(f[2]);
    if (!type || !star || !ranges::count(*type) || !ranges::within(*star, 0, 10)) continue;
    char* end = nullptr;
    double value = std::strtod(f[1].c_str(), &end);
    // The number must use up the whole field, so 12x is refused. The range test is written as a
    // negation so that NaN, which fails every comparison, is refused along with the infinities.
    if (f[1].empty() || end != f[1].c_str() + f[1].size() || !(value >= -1e9 && value <= 1e9)) {
      continue;
    }
    out.push_back({*type, name ? name(*type) : "", value, *star, false});
  }
  return out;
}

// Builds a fresh snapshot of a piece: current attributes from the bag, waiting new ones from
// arrList, name and material from the item data. It returns nothing when the bag has no details
// for dId. Every lock starts off, so a caller that wants to keep the locks must carry them over
// itself, as rBaptize does.
std::optional<BaptizePiece> Smithy::baptize_piece(std::int64_t dId) const {
  auto it = L.items.bag.equipAttributeList.find(dId);
  if (it == L.items.bag.equipAttributeList.end()) return std::nullopt;
  const EquipDetail& d = it->second;
  BaptizePiece p;
  p.dId = dId;
  p.id = d.id;
  for (const RandomAttr& a : d.arr) {
    p.oldArr.push_back({a.type, L.items.neighbours.getAttributeData_AttributeName(a.type), a.value,
                        a.star, false});
  }
  // A piece without an entry keeps an empty newArr, which is what holds the replace button back in
  // baptize_show.
  for (const auto& n : baptizeNo.arrList) {
    if (n.dId == dId) p.newArr = n.newArr;
  }
  p.name = L.ui.getResourcesName(d.id);
  p.quality = getEquipData_Quality(d.id).value_or(0);
  p.uselevel = getEquipData_UseLevel(d.id).value_or(0);
  // The material depends on level and quality, so both must be filled in first; a value missing
  // from the item data counts as 0.
  p.material = GetDataEquipWashRawMaterials(p.uselevel, p.quality);
  return p;
}

void Smithy::baptize_create(int root) {
  if (baptizeNo.isOpen) return;
  // Starting from an empty object matters because baptize_show removes every id listed in drawn,
  // and ids from an earlier opening must not be among them.
  baptizeObj = SmithyBaptizeObj{};
  baptizeNo.isOpen = true;
  baptizeObj.pScene = root;
  int tab = smithyCreateScene(root, "_qmSmithyBaptizeNoFuncExit");
  baptizeObj.scene = tab;
  baptizeObj.equipBox = L.ui._uiCreatePicture("public_equipbox.png", tab, 0.5, 0.5, 640, 600, 1);
  baptizeObj.materialBox =
      L.ui._uiCreatePicture("smithy_washitembox.png", tab, 0.5, 0.5, 900, 600, 1);
  L.ui._uiCreatePicture("smithy_washbox.png", tab, 0.5, 0.5, 760, 400, 1);
  L.ui._uiCreatePicture("smithy_washarr.png", tab, 0.5, 0.5, 760, 300, 1);
  baptizeObj.washBtv =
      L.ui._creatUi_Button("smithy_btv_wash_%d.png", "", tab, "_qmSmithyBaptizeNoFuncTouchBaptize",
                           0.5, 0.5, 640, 120, 2, 2);
  baptizeObj.replaceBtv =
      L.ui._creatUi_Button("smithy_btv_replace_%d.png", "", tab,
                           "_qmSmithyBaptizeNoFuncTouchReplace", 0.5, 0.5, 800, 120, 2, 2);
  baptizeObj.lockBtv =
      L.ui._creatUi_Button("smithy_smithy_equip_lock_%d.png", "", tab,
                           "_qmSmithyBaptizeNoFuncEquipArrLock", 0.5, 0.5, 950, 120, 2, 2);
  L.guide.QMGuideRegTargetWithObjId(baptizeObj.washBtv, 226, guideInterfaceLayer);
  L.guide.QMGuideRegTargetWithObjId(baptizeObj.replaceBtv, 227, guideInterfaceLayer);
  // GetBaptizeBag also writes the number of stones held through the pointer. The list has to come
  // before the page count, and the count before the scroll that is sized by it.
  baptizeNo.bagList = GetBaptizeBag(&baptizeNo.myMaterialCount);
  baptizeNo.count = QMGetBagPageCount(baptizeNo.bagList);
  baptizeObj.grid = smithyCreateScroll(tab, baptizeNo.count);
  draw_grid(baptizeObj.grid, baptizeNo.bagList, kBaptize, true, false);
  bool first = true;
  for (const CellRecord& r : baptizeObj.grid.list) {
    L.guide.QMGuideRegTargetWithItem(r.object, r.info.id, guideInterfaceLayer, 3);
    // Only cells holding a piece can be dragged onto the equipment box.
    if (r.info.piece()) {
      L.ui._uiSetDraggingTarget(r.object, baptizeObj.equipBox);
      L.items.panel.drawEffect(r.object, *r.info.dId);
      if (first) L.guide.QMGuideRegTargetWithObjId(r.object, 225, guideInterfaceLayer);
    }
    first = false;
  }
  baptize_show();
  // isOpen is already set by now, which rGetArr needs, since it drops the reply of a closed tab. A
  // piece chosen after that reply finds its new attributes in arrList.
  send(protEquipPolishGetAllNewAttr_C2S_Id, {});
}

void Smithy::baptize_choose(std::int64_t dId, int cell, bool tip) {
  L.guide.QMGuideTargetEventHandler(225);
  // Choosing a piece, even the same one again, takes a new snapshot and so clears its locks. If
  // the bag has no details for it the selection becomes empty, and baptize_show then draws no
  // piece.
  baptizeNo.selectEquip = baptize_piece(dId);
  if (tip) L.items.equipTips.QMShowEquipDetailsInfo(dId, cell, std::nullopt, 2, obj.scene);
  obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(cell, obj.selectBox);
  baptize_show();
}

// Redraws the selection from nothing: whatever the last call drew is removed by its id, then drawn
// again. Anything new drawn here on the scene must be added to drawn, or it would stay behind and
// pile up with each call.
void Smithy::baptize_show() {
  auto& o = baptizeObj;
  for (int id : o.drawn) L.ui._uiRemoveFromParent(id);
  o.drawn.clear();
  const auto& p = baptizeNo.selectEquip;
  if (p) {
    o.drawn.push_back(icon_button(p->id, o.scene, "_qmSmithyBaptizeNoFuncEquipDown", 640, 600));
    // A negative material id shows neither the stone nor the count held.
    if (p->material.id >= 0) {
      o.drawn.push_back(
          icon_button(p->material.id, o.scene, "_qmSmithyBaptizeNoFuncTouchItem", 900, 600));
      std::string held =
          std::to_string(baptizeNo.myMaterialCount) + "/" + std::to_string(p->material.count);
      // 3 held of 5 needed shows 3/5 in red; 5 of 5 is already green.
      int colour = baptizeNo.myMaterialCount < p->material.count ? RGBColorRed : RGBColorGreen;
      o.drawn.push_back(
          L.ui._uiCreateQMLabelTTF(o.scene, held, "", 14, colour, 940, 560, 1, 0, true, 6));
    }
    double y = 470;
    // Each call draws one attribute and moves y down by 28, so the current ones stand at 470, 442,
    // 414 and so on. Resetting y to 280 starts the block of new ones. Ticks are asked for only on
    // the current attributes, the ones that can be locked.
    auto row = [&](const WashAttr& a, bool tick) {
      o.drawn.push_back(
          L.ui._uiCreateQMLabelTTF(o.scene, a.type, "", 16, RGBColorWhite, 620, y, 0, 0.5));
      o.drawn.push_back(
          L.ui._uiCreateQMLabelTTF(o.scene, "+", "", 16, RGBColorYellow, 700, y, 0, 0.5));
      o.drawn.push_back(L.ui._uiCreateQMLabelTTF(o.scene, wash_number(a.value), "", 16,
                                                 RGBColorWhite, 720, y, 0, 0.5));
      o.drawn.push_back(L.ui._uiCreateQMLabelTTF(o.scene, fmt_int(22, a.star), "", 16,
                                                 RGBColorYellow, 800, y, 0, 0.5));
      if (tick && a.isLock) {
        int t = L.ui._uiCreatePicture("public_check_tick_000.png", o.scene, 0.5, 0.5, 600, y, 3);
        L.host.CQMSetSpriteScale(t, 0.5);
        o.drawn.push_back(t);
      }
      y -= 28;
    };
    for (const WashAttr& a : p->oldArr) row(a, true);
    y = 280;
    for (const WashAttr& a : p->newArr) row(a, false);
  }
  // The flag is 0 where the button applies and 1 where it does not. Washing needs a chosen piece,
  // replacing also needs waiting new attributes, and locking needs at least two current ones.
  L.host.CQMButtonEnable(o.washBtv, p ? 0 : 1);
  L.host.CQMButtonEnable(o.replaceBtv, p && !p->newArr.empty() ? 0 : 1);
  L.host.CQMButtonEnable(o.lockBtv, p && p->oldArr.size() >= 2 ? 0 : 1);
}

// Every locked type id is followed by a bar, the last one too: types 3 and 7 give 3|7| and no lock
// gives an empty text.
std::string Smithy::lock_text() const {
  std::string s;
  if (!baptizeNo.selectEquip) return s;
  for (const WashAttr& a : baptizeNo.selectEquip->oldArr) {
    if (a.isLock) s += std::to_string(a.typeId) + "|";
  }
  return s;
}

void Smithy::baptize_lock_box() {
  // A non-zero lockBox means the box is already up, so a second touch does not stack another one
  // over it.
  if (!baptizeNo.selectEquip || baptizeObj.lockBox != 0) return;
  const auto& attrs = baptizeNo.selectEquip->oldArr;
  // The box grows by 56 for each attribute and stays centred on 384. Three attributes give a
  // height of 258 and a top of 513, with rows at 463, 407 and 351 and the OK button at 265.
  double h = 90 + 56 * static_cast<double>(attrs.size());
  auto [pop, frame] = L.ui._uiCreatePopBox(400, h, baptizeObj.scene);
  (void)frame;
  auto& o = baptizeObj;
  o.lockBox = pop;
  L.host.CQMCreateSceneMask(o.lockBox);
  double top = 384 + h / 2;
  o.lockClose =
      L.ui._creatUi_Button("button/btnclose_00%d.png", "", o.lockBox,
                           "_qmSmithyBaptizeNoFuncEquipArrLockClose", 1, 1, 712, top, 5, 2);
  o.lockOk =
      L.ui._creatUi_Button("sceneLoadTexture/btn_OK_000%d.png", "", o.lockBox,
                           "_qmSmithyBaptizeNoFuncEquipArrLockOk", 0.5, 0, 512, top - h + 10, 5, 2);
  o.lockRows.clear();
  o.ticks.clear();
  double y = top - 50;
  for (const WashAttr& a : attrs) {
    int box = L.ui._creatUi_Button("public_check_box_00%d.png", "", o.lockBox,
                                   "_qmSmithyBaptizeNoFuncEquipArrLockCheck", 0.5, 0.5, 360, y, 5);
    // lockRows and ticks run parallel to oldArr: entry k of each belongs to attribute k. ticks is
    // a copy, so filling it changes no lock.
    o.lockRows.push_back(box);
    o.ticks.push_back(a.isLock);
    if (a.isLock) {
      L.ui._uiCreatePicture("public_check_tick_000.png", box, 0, 0, 0, 0, 1, false, 7);
    }
    L.ui._uiCreateQMLabelTTF(o.lockBox,
                             a.type + " + " + wash_number(a.value) + " " + fmt_int(22, a.star), "",
                             18, RGBColorWhite, 400, y, 0, 0.5);
    y -= 56;
  }
}

// Does not copy ticks back to the attributes, so closing by itself changes no lock. Zeroing
// lockBox is what lets baptize_lock_box open the box again.
void Smithy::baptize_lock_close() {
  if (baptizeObj.lockBox != 0) L.ui._uiRemoveFromParent(baptizeObj.lockBox);
  baptizeObj.lockBox = 0;
  baptizeObj.lockRows.clear();
  baptizeObj.ticks.clear();
}

void Smithy::rGetArr(Message& m) {
  // The busy indicator comes down before the open check, so a reply arriving after the tab was
  // closed still ends the wait.
  stop_busy();
  if (!baptizeNo.isOpen) return;
  baptizeNo.arrList.clear();
  std::string ids = m.s("equipIdStr"), attrs = m.s("newAttributeStr");
  std::vector<std::string> idList, attrList;
  // Ids and attribute texts come as two parallel lists split by bars. Ids 11|12 with
  // 3_5_2#4_6_1|7_8_3 give piece 11 two attributes and piece 12 one. An id beyond the end of the
  // attribute list gets none.
  if (!ids.empty() && ids != "empty") idList = QMUtilStringSplit(ids, "|");
  if (!attrs.empty() && attrs != "empty") attrList = QMUtilStringSplit(attrs, "|");
  std::size_t k = 0;
  for (const std::string& s : idList) {
    const std::optional<std::int64_t> id = whole_number(s);
    if (!id) continue;
    std::string text = k < attrList.size() ? attrList[k] : "";
    ++k;
    baptizeNo.arrList.push_back({*id, parse_attrs(text, [this](std::int64_t t) {
                                   return L.items.neighbours.getAttributeData_AttributeName(t);
                                 })});
  }
}

void Smithy::rBaptize(Message& m) {
  stop_busy();
  if (!baptizeNo.isOpen) return;
  std::int64_t r = m.i("result");
  switch (r) {
    case 0: {
      toast(36, 0);
      std::string text = m.s("newAttribute");
      std::int64_t dId = m.i("equipId");
      // An empty text leaves the waiting attributes as they were. Otherwise the piece's entry is
      // overwritten, or added if there was none, so a repeated wash does not add a second entry.
      if (!text.empty() && text != "empty") {
        auto attrs = parse_attrs(text, [this](std::int64_t t) {
          return L.items.neighbours.getAttributeData_AttributeName(t);
        });
        auto it = std::find_if(baptizeNo.arrList.begin(), baptizeNo.arrList.end(),
                               [&](const auto& n) { return n.dId == dId; });
        if (it != baptizeNo.arrList.end()) {
          it->newArr = attrs;
        } else {
          baptizeNo.arrList.push_back({dId, attrs});
        }
      }
      if (!baptizeNo.selectEquip) return;
      // The locks are noted before the snapshot is rebuilt, because baptize_piece returns every
      // attribute unlocked.
      std::vector<std::int64_t> locked;
      for (const WashAttr& a : baptizeNo.selectEquip->oldArr) {
        if (a.isLock) locked.push_back(a.typeId);
      }
      baptizeNo.selectEquip = baptize_piece(baptizeNo.selectEquip->dId);
      if (baptizeNo.selectEquip) {
        for (std::int64_t t : locked) {
          for (WashAttr& a : baptizeNo.selectEquip->oldArr) {
            // Each noted type marks one attribute not yet marked and then stops. Two locks on type
            // 3 are noted twice and so mark two attributes of type 3, not the same one twice.
            if (a.typeId == t && !a.isLock) {
              a.isLock = true;
              break;
            }
          }
        }
      }
      // The stones are counted again before baptize_show, which takes the held number and its
      // colour from myMaterialCount.
      baptizeNo.bagList = GetBaptizeBag(&baptizeNo.myMaterialCount);
      QMGetBagPageCount(baptizeNo.bagList);
      draw_grid(baptizeObj.grid, baptizeNo.bagList, kBaptize, true, false);
      for (const CellRecord& c : baptizeObj.grid.list) {
        if (!c.info.piece()) continue;
        L.ui._uiSetDraggingTarget(c.object, baptizeObj.equipBox);
        // The selected cell is found again by dId in the redrawn grid. The selection is tested
        // first because the rebuild above may have come back empty.
        if (baptizeNo.selectEquip && *c.info.dId == baptizeNo.selectEquip->dId) {
          obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(c.object, 0);
        }
      }
      baptize_show();
      drawSmithyMoneyAndDiamond(false);
      break;
    }
    // The failure codes only tell the player; selection, locks and waiting attributes stay as they
    // were.
    case -1:
      toast(26, 1);
      break;
    case -2:
      L.ui.QMJumptoHelperSceneWithoutResource(1, obj.scene);
      break;
    case -3:
      toast(28, 1);
      break;
    case -4:
      toast(37, 1);
      break;
    default:
      // Not a code of the wash's own: the general error table says what it is.
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), 1);
      break;
  }
}

void Smithy::rReplace(Message& m) {
  stop_busy();
  if (!baptizeNo.isOpen) return;
  if (m.i("result") != 0) {
    toast(39, 1);
    return;
  }
  toast(38, 0);
  if (!baptizeNo.selectEquip) return;
  std::int64_t dId = baptizeNo.selectEquip->dId;
  // The waiting entry must go before the snapshot is taken, or baptize_piece would copy the
  // replaced attributes into newArr again and the replace button would stay usable. The new
  // snapshot also starts without locks.
  std::erase_if(baptizeNo.arrList, [&](const auto& n) { return n.dId == dId; });
  baptizeNo.selectEquip = baptize_piece(dId);
  baptize_show();
}

}  // namespace qm
