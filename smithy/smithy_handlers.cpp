// The handler names the smithy's screens give the host, and what each does.
#include <algorithm>

#include "hud/guide_targets.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "smithy/reiki_messages.h"
#include "smithy/smithy.h"
#include "ui/ui.h"

namespace qm {

// Ties each handler name to a lambda that captures this, so the Smithy object has to outlive its
// entries in L.handlers. List handlers turn the touched icon into a grid entry, then change the
// tab's choice and redraw, or send a request. The names must match the strings given to the
// buttons and edit box when they are created, some of them further down in this function.
void Smithy::register_handlers() {
  auto& h = L.handlers;
  h.add("clickSmithySceneButton", [this](int id) { clickSmithySceneButton(id); });
  h.add("QMEditSmithyScene", [this](int id) { QMEditSmithyScene(id); });

  // ---- Tab 1 ----
  h.add("_qmSmithyStrengthenNoFuncExit", [this](int) {
    // The exit can run more than once. logicNo.cost is shared by the tabs, so without this guard a
    // late second run could wipe the cost another tab has just set.
    if (!strengthenNo.isOpen) return;
    strengthenNo = SmithyStrengthenNo{};
    logicNo.cost = 0;
  });
  h.add("_qmSmithyStrengthenNoFuncTouchList",
        [this](int icon) { strengthen_touch_list(icon, true); });
  // The drop target is ignored here, unlike in the mosaic and convert tabs.
  h.add("_qmSmithyStrengthenNoFuncDragList",
        [this](int icon, int) { strengthen_touch_list(icon, false); });
  h.add("_qmSmithyStrengthenNoFuncPickList", [this](int icon, int copy) {
    if (const GridEntry* e = strengthenObj.grid.entry_of(icon))
      L.ui.QMDrawItemQualityBox(e->id, copy);
  });
  h.add("_qmSmithyStrengthenNoFuncTouchEquip", [this](int) {
    obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(0, obj.selectBox);
    strengthenNo.selectEquip.reset();
    // The item was chosen to go with the piece, so it is dropped together with it.
    strengthenNo.selectItem.reset();
    logicNo.cost = 0;
    strengthen_show();
  });
  h.add("_qmSmithyStrengthenNoFuncTouchItem", [this](int) {
    // Only the item goes; the piece and its cost stay.
    strengthenNo.selectItem.reset();
    strengthen_show();
  });
  h.add("_qmSmithyStrengthenNoFuncTouchStrengthen", [this](int) { sStrengthen(); });

  // ---- Tab 2 ----
  h.add("_qmSmithyMosaicNoFuncExit", [this](int) {
    if (!mosaicNo.isOpen) return;
    mosaicNo.isOpen = false;
    mosaicNo.selectEquip.reset();
    mosaicNo.removeGem.reset();
    mosaicNo.count = 1;
  });
  auto mosaicTouch = [this](int icon, bool tip) {
    const GridEntry* found = mosaicObj.grid.entry_of(icon);
    if (!found) return;
    // A copy, so the entry stays usable even if the calls below rebuild the grid that found points
    // into.
    GridEntry e = *found;
    if (e.piece()) {
      mosaic_choose_piece(*e.dId, icon, tip);
      return;
    }
    // Kept because the tip's button reports only its own id; _qmSmithyMosaicNoFuncMosaic reads the
    // gem from here.
    mosaicNo.clickItem = e;
    auto t = L.items.storeTips.QMDrawTowerShopTips(e.id, icon, obj.scene, true);
    if (!t) return;
    int b = L.ui._creatUi_Button("smithy_smithy_equip_mosaicgembtv_%d.png", "", t->frame,
                                 "_qmSmithyMosaicNoFuncMosaic", 0.5, 0, t->width / 2, 10, 5, 2);
    mosaicObj.tip = t->layer;
    // Each tip brings a new button, so the guide must let go of the former one before the new one
    // is registered. An id of 0 means none is registered.
    if (mosaicObj.tipMosaicBtv != 0) L.guide.QMGuideDeleteTargetWithObjId(mosaicObj.tipMosaicBtv);
    L.guide.QMGuideRegTargetWithObjId(b, 235, guideInterfaceLayer);
    mosaicObj.tipMosaicBtv = b;
  };
  h.add("_qmSmithyMosaicNoFuncTouchList", [mosaicTouch](int icon) { mosaicTouch(icon, true); });
  h.add("_qmSmithyMosaicNoFuncDragList", [this](int icon, int target) {
    const GridEntry* found = mosaicObj.grid.entry_of(icon);
    if (!found) return;
    GridEntry e = *found;
    if (e.piece()) {
      // A piece counts only when dropped on the equipment box; dropped elsewhere it changes
      // nothing.
      if (target == mosaicObj.equipBox) mosaic_choose_piece(*e.dId, icon, false);
      return;
    }
    // Any socket box will do: the target only decides whether the drop counts, and which socket it
    // was is not passed to sMosaic.
    if (std::find(mosaicObj.socketBox.begin(), mosaicObj.socketBox.end(), target) ==
        mosaicObj.socketBox.end()) {
      return;
    }
    // The guide hears of the drop before the check for a chosen piece, so a drop that ends in text
    // 17 reaches it too.
    L.guide.QMGuideTargetEventHandler(34200);
    if (!mosaicNo.selectEquip) {
      toast(17, 1);
      return;
    }
    sMosaic(mosaicNo.selectEquip->dId, e.id, e.bind);
  });
  h.add("_qmSmithyMosaicNoFuncPickUpList", [this](int icon, int copy) {
    if (const GridEntry* e = mosaicObj.grid.entry_of(icon)) L.ui.QMDrawItemQualityBox(e->id, copy);
  });
  h.add("_qmSmithyMosaicNoFuncEquipDown", [this](int) {
    logicNo.cost = 0;
    // The choices are cleared before the list is refilled and the tab redrawn, so both work from
    // the state without a piece.
    mosaicNo.selectEquip.reset();
    mosaicNo.removeGem.reset();
    mosaic_fill(false);
    mosaic_show();
  });
  h.add("_qmSmithyMosaicNoFuncGem", [this](int button) {
    // Finds the gem behind the button and makes its removal cost the one shown. A button no longer
    // in the list does nothing.
    for (const auto& [b, s] : mosaicObj.gemButtons) {
      if (b != button) continue;
      mosaicNo.removeGem = s;
      logicNo.cost = s.removeCost;
      mosaic_show();
      return;
    }
  });
  h.add("_qmSmithyMosaicNoFuncMosaic", [this](int) {
    // The tip and its guide target go first, so they disappear even when no piece is chosen.
    // Zeroing both ids keeps a second touch from removing them again.
    if (mosaicObj.tipMosaicBtv != 0) L.guide.QMGuideDeleteTargetWithObjId(mosaicObj.tipMosaicBtv);
    mosaicObj.tipMosaicBtv = 0;
    if (mosaicObj.tip != 0) L.ui._uiRemoveFromParent(mosaicObj.tip);
    mosaicObj.tip = 0;
    if (!mosaicNo.selectEquip) {
      toast(17, 1);
      return;
    }
    if (!mosaicNo.clickItem) return;
    sMosaic(mosaicNo.selectEquip->dId, mosaicNo.clickItem->id, mosaicNo.clickItem->bind);
  });
  h.add("_qmSmithyMosaicNoFuncRemove", [this](int) {
    if (!mosaicNo.selectEquip) return toast(52, 1);
    if (!mosaicNo.removeGem) return toast(53, 1);
    // The gem is named by its id and not by its socket. Two gems of the same attribute are refused
    // on one piece (text 32), so the id is enough.
    send(protEquipInlayClickRemoveEx_C2S_Id,
         {{"equipId", mosaicNo.selectEquip->dId}, {"gemId", mosaicNo.removeGem->id}});
  });
  h.add("_qmSmithyMosaicNoFuncRemoveAll", [this](int) {
    if (!mosaicNo.selectEquip) return toast(52, 1);
    send(protEquipInlayClickRemoveAll_C2S_Id, {{"equipId", mosaicNo.selectEquip->dId}});
  });

  // ---- Tab 3 ----
  h.add("_qmSmithyBaptizeNoFuncExit", [this](int) {
    if (!baptizeNo.isOpen) return;
    // Replacing the whole state also drops the locks, which live in the chosen piece's oldArr.
    baptizeNo = SmithyBaptizeNo{};
  });
  auto baptizeTouch = [this](int icon, bool tip) {
    const GridEntry* found = baptizeObj.grid.entry_of(icon);
    if (!found) return;
    GridEntry e = *found;
    if (e.piece()) {
      baptize_choose(*e.dId, icon, tip);
    } else if (tip) {
      // Anything that is not a piece can only be looked at: a touch opens its tip, a drag does
      // nothing.
      L.items.storeTips.QMDrawTowerShopTips(e.id, icon, obj.scene);
    }
  };
  h.add("_qmSmithyBaptizeNoFuncTouchList", [baptizeTouch](int icon) { baptizeTouch(icon, true); });
  h.add("_qmSmithyBaptizeNoFuncDragList",
        [baptizeTouch](int icon, int) { baptizeTouch(icon, false); });
  h.add("_qmSmithyBaptizeNoFuncPickUpList", [this](int icon, int copy) {
    if (const GridEntry* e = baptizeObj.grid.entry_of(icon)) L.ui.QMDrawItemQualityBox(e->id, copy);
  });
  h.add("_qmSmithyBaptizeNoFuncEquipDown", [this](int) {
    baptizeNo.selectEquip.reset();
    obj.selectBox = QMShowSmithyCheckSelcetBoxEffect(0, obj.selectBox);
    baptize_show();
  });
  h.add("_qmSmithyBaptizeNoFuncTouchItem", [this](int button) {
    // A piece without a wash material has id -1, for which there is no tip to open.
    if (baptizeNo.selectEquip && baptizeNo.selectEquip->material.id >= 0) {
      L.items.storeTips.QMDrawTowerShopTips(baptizeNo.selectEquip->material.id, button, obj.scene);
    }
  });
  h.add("_qmSmithyBaptizeNoFuncTouchBaptize", [this](int) {
    if (!baptizeNo.selectEquip) return;
    // The locks travel as attribute type ids, each followed by a bar, such as "2001|2005|";
    // without locks the text is empty.
    send(protEquipPolishClickPolishEx_C2S_Id,
         {{"equipId", baptizeNo.selectEquip->dId}, {"lockId", lock_text()}});
  });
  h.add("_qmSmithyBaptizeNoFuncTouchReplace", [this](int) {
    if (!baptizeNo.selectEquip) return;
    send(protEquipPolishClickReplaceEx_C2S_Id, {{"equipId", baptizeNo.selectEquip->dId}});
  });
  h.add("_qmSmithyBaptizeNoFuncEquipArrLock", [this](int) { baptize_lock_box(); });
  h.add("_qmSmithyBaptizeNoFuncEquipArrLockCheck", [this](int box) {
    auto& o = baptizeObj;
    auto it = std::find(o.lockRows.begin(), o.lockRows.end(), box);
    if (it == o.lockRows.end()) return;
    // lockRows and ticks run in parallel, so the position of the touched box is also the index of
    // its tick.
    std::size_t row = static_cast<std::size_t>(it - o.lockRows.begin());
    if (o.ticks[row]) {
      o.ticks[row] = false;
      // Tag 7 is the one the tick picture is given below; the two must stay equal or the tick
      // would remain on screen.
      L.ui._uiRemoveChildByTag(box, 7);
      return;
    }
    std::size_t others = 0;
    for (std::size_t k = 0; k < o.ticks.size(); ++k) others += k != row && o.ticks[k] ? 1 : 0;
    // At least one row must stay free. With three rows and two ticked, 2 + 1 reaches 3 and the
    // tick is refused; a single row can never be ticked.
    if (others + 1 >= o.ticks.size()) {
      toast(21, 1);
      return;
    }
    o.ticks[row] = true;
    L.ui._uiCreatePicture("public_check_tick_000.png", box, 0, 0, 0, 0, 1, false, 7);
  });
  h.add("_qmSmithyBaptizeNoFuncEquipArrLockOk", [this](int) {
    auto& o = baptizeObj;
    std::int64_t n = std::count(o.ticks.begin(), o.ticks.end(), true);
    // Having no ticks costs nothing, so the old locks are lifted at once without asking.
    if (n == 0) {
      if (baptizeNo.selectEquip) {
        for (WashAttr& a : baptizeNo.selectEquip->oldArr) a.isLock = false;
      }
      baptize_lock_close();
      baptize_show();
      return;
    }
    // Asks before anything is locked, naming the price: two ticks give 20. The locks are set in
    // the handler of the answer.
    L.ui.QMMsgBoxCreateWithString(fmt_int(20, data_random_lock_cost(n).value_or(0)), 1,
                                  "_qmSmithyBaptizeNoFuncEquipArrLockOkBox");
  });
  h.add("_qmSmithyBaptizeNoFuncEquipArrLockOkBox", [this](int, int result) {
    // Any answer but 1 leaves the lock box and its ticks as they are. The piece and the box are
    // checked again because either may have gone while the question stood.
    if (result != 1 || !baptizeNo.selectEquip || baptizeObj.lockBox == 0) return;
    auto& attrs = baptizeNo.selectEquip->oldArr;
    std::vector<std::int64_t> types;
    for (std::size_t k = 0; k < baptizeObj.ticks.size() && k < attrs.size(); ++k) {
      if (baptizeObj.ticks[k]) types.push_back(attrs[k].typeId);
    }
    // Old locks are cleared first, so rows that are no longer ticked end up unlocked. Then each
    // collected type locks the first attribute that has it.
    for (WashAttr& a : attrs) a.isLock = false;
    for (std::int64_t t : types) {
      for (WashAttr& a : attrs) {
        if (a.typeId == t) {
          a.isLock = true;
          break;
        }
      }
    }
    baptize_lock_close();
    baptize_show();
  });
  h.add("_qmSmithyBaptizeNoFuncEquipArrLockClose", [this](int) { baptize_lock_close(); });

  // ---- Tab 4 ----
  h.add("_qmReikLogicFuncExit", [this](int) {
    reikiNo.isOpen = false;
    // Fresh ids make the tab count as gone, which the scene check of the pop-up below relies on.
    // The level and experience in reikiNo are kept.
    reikiObj = QMReikiSceneObjeId{};
  });
  h.add("_qmReikLogicFuncTouchDealButton", [this](int) {
    const CharData& c = L.golbalCharData();
    // At the character's level the experience stops one point short of the need, the same limit
    // cap_bound sets. At level 1 that is 19 of 20, and nothing is sent.
    if (reikiNo.level == c.lv && reikiNo.nowExp == getReikiData_Exp(reikiNo.level) - 1) {
      return toast(55, 1);
    }
    if (reikiNo.SendCount == 0) {
      std::string s = str(47);
      auto at = s.find("%s");
      // The placeholder is replaced by hand, and a text without one is shown unchanged.
      if (at != std::string::npos) s.replace(at, 2, reikiNo.ItemName);
      return L.ui.QMMsgTextCreateWithString(s, 1);
    }
    send(protReiki_C2S_Id, {{"itemCount", reikiNo.SendCount}});
  });
  h.add("_qmReikLogicFuncTouchChangeButton", [this](int) {
    // Allows one pop-up at a time, and none while the tab has no scene.
    if (reikiObj.popBox != 0 || reikiObj.scene == 0) return;
    // Starts at 0 to agree with the "0" written into the edit box below.
    reikiNo.changeCount = 0;
    auto [pop, frame] = L.ui._uiCreatePopBox(360, 240, reikiObj.scene);
    (void)frame;
    reikiObj.popBox = pop;
    int p = reikiObj.popBox;
    L.ui._uiCreatePicture("public_line.png", p, 0.5, 0.5, 512, 440, 1);
    L.ui._creatUi_Button("button/btnclose_00%d.png", "", p, "_qmReikLogicFuncTouchPopClose", 1, 1,
                         692, 504, 5, 2);
    L.ui._uiCreateQMLabelTTF(p, str(48), "", 20, RGBColorYellow, 512, 470, 0.5, 0.5);
    L.ui._uiCreatePicture("smithy_smithy_riki_numbox.png", p, 0.5, 0.5, 512, 390, 1);
    L.ui._creatUi_Button("sceneLoadTexture/btn_OK_000%d.png", "", p, "_qmReikLogicFuncTouchPopOk",
                         0.5, 0.5, 512, 310, 5, 2);
    int e = L.host.CQMCreateEditBox(160, 40, 5, "");
    L.host.CQMSetEditboxinputMode(e, 2);
    L.host.CQMsetEditBoxEndCallBack(e, "_qmReikiSceneFuncSetCountCallBack");
    L.host.CQMSetEditboxContent(e, "0");
    L.host.CQMSetSpriteAnchorPoint(e, 0.5, 0.5);
    L.host.CQMSetSpritePosition(e, 512, 390);
    L.host.CQMAddSpriteToSprite(p, e, 3, {});
    reikiObj.editBox = e;
  });
  // When typing ends, setCount turns the box's text into changeCount; SendCount does not move
  // until OK is pressed.
  h.add("_qmReikiSceneFuncSetCountCallBack", [this](int box) { setCount(box); });
  h.add("_qmReikLogicFuncTouchPopOk", [this](int) {
    // The typed count is taken over before the forecast runs again, so the new forecast can use
    // it. Closing the pop-up by its other button leaves SendCount as it was.
    reikiNo.SendCount = reikiNo.changeCount;
    reiki_forecast();
    if (reikiObj.popBox != 0) L.ui._uiRemoveFromParent(reikiObj.popBox);
    // Both ids must return to 0, or the check on popBox would keep the pop-up from opening again.
    reikiObj.popBox = reikiObj.editBox = 0;
  });
  h.add("_qmReikLogicFuncTouchPopClose", [this](int) {
    if (reikiObj.popBox != 0) L.ui._uiRemoveFromParent(reikiObj.popBox);
    reikiObj.popBox = reikiObj.editBox = 0;
  });

  // ---- Tab 5 ----
  h.add("_qmSmithyConvertNoFuncExit", [this](int) {
    convertNo.isOpen = false;
    convertNo.selectGem.reset();
    convertNo.productGem.reset();
  });
  h.add("_qmSmithyConvertNoFuncTouchList", [this](int icon) {
    if (const GridEntry* e = convertObj.grid.entry_of(icon))
      convert_choose(GridEntry(*e), icon, true);
  });
  h.add("_qmSmithyConvertNoFuncDragList", [this](int icon, int target) {
    // Only a drop on the gem box chooses the gem.
    if (target != convertObj.gemBox) return;
    if (const GridEntry* e = convertObj.grid.entry_of(icon))
      convert_choose(GridEntry(*e), icon, false);
  });
  h.add("_qmSmithyConvertNoFuncPickUpList", [this](int icon, int copy) {
    if (const GridEntry* e = convertObj.grid.entry_of(icon)) L.ui.QMDrawItemQualityBox(e->id, copy);
  });
  h.add("_qmSmithyConvertNoFuncDownGem", [this](int) {
    convert_drop_choice();
    convert_show();
  });
  h.add("_qmSmithyConvertNoFuncTargetGem", [this](int button) {
    for (const auto& [b, p] : convertObj.pGemInfo) {
      if (b != button) continue;
      // Touching the product already chosen ends here, so the selection effect is not built again.
      if (convertNo.productGem && convertNo.productGem->id == p.id) return;
      convertNo.productGem = p;
      convertObj.productGemEffBox =
          QMShowSmithyCheckSelcetBoxEffect(b, convertObj.productGemEffBox);
      return;
    }
  });
  auto step = [this](int delta) {
    const auto& g = convertNo.selectGem;
    if (!g) return;
    std::int64_t next = convertNo.count + delta;
    // The count stays between 1 and the number in the chosen stack; a step beyond either end is
    // ignored.
    if (next < 1 || next > g->count) return;
    convertNo.count = next;
    // The cost is per gem: five gems at 4000 make 20000, and one step down makes 16000.
    logicNo.cost = g->tranformCost * convertNo.count;
    convert_show();
  };
  h.add("_qmSmithyConvertNoFuncMinus", [step](int) { step(-1); });
  h.add("_qmSmithyConvertNoFuncAdd", [step](int) { step(1); });
  h.add("_qmSmithyConvertNoFuncConvert", [this](int) {
    if (!convertNo.selectGem || !convertNo.productGem) return;
    // The bind flag goes along because one gem id can lie in the bag as a bound and an unbound
    // stack, and it tells which of them is meant.
    send(protEquipTransitionClickTransitionEx_C2S_Id, {{"gemId", convertNo.selectGem->id},
                                                       {"isbind", convertNo.selectGem->bind},
                                                       {"gemIdOther", convertNo.productGem->id},
                                                       {"count", convertNo.count}});
  });
}

}  // namespace qm
