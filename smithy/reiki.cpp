// Tab 4, reiki infusion: the reiki level and its experience, the gem bonus now and next, the
// infusion item held and the forecast of the chosen count, changed in a count pop-up; 5200 on
// opening, 5202 to infuse.
#include <algorithm>
#include <cstdio>

#include "items/items.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "smithy/reiki_messages.h"
#include "smithy/smithy.h"
#include "ui/ui.h"

namespace qm {

namespace {
// Prints up to 14 significant digits without trailing zeros, so 12.5 stays "12.5" and 3.0 becomes
// "3".
std::string g14(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.14g", v);
  return b;
}
// Each step replaces the first match still in the text, so the second number finds the second %d
// only because the first is already gone. With 5, "X" and 3, "%d %s to %d" becomes "5 X to 3". A
// tag that is absent is skipped.
std::string fill(std::string s, std::int64_t a, const std::string& b, std::int64_t c) {
  auto put = [&s](const std::string& tag, const std::string& v) {
    auto at = s.find(tag);
    if (at != std::string::npos) s.replace(at, tag.size(), v);
  };
  put("%d", std::to_string(a));
  put("%s", b);
  put("%d", std::to_string(c));
  return s;
}
}  // namespace

void Smithy::reiki_create(int root) {
  if (reikiNo.isOpen) return;
  // Both structures are reset before use, so no id or count from an earlier opening survives;
  // isOpen has to be set after the reset, which would otherwise overwrite it.
  reikiNo = QMReikLogicNo{};
  reikiNo.isOpen = true;
  reikiObj = QMReikiSceneObjeId{};
  int node = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(node, 0, 0);
  L.host.CQMSetSpritePosition(node, 0, 0);
  L.host.CQMsetScriptDestructor(node, "_qmReikLogicFuncExit");
  L.host.CQMAddSpriteToSprite(root, node, 2, {});
  reikiObj.scene = node;
  reikiObj.expBar = L.ui.ShowProgressBarWith3Part("public_scheduleBar.png", 512, 600, 0.5, 0.5, 600,
                                                  10, 580, 10, node, 0, 2);
  reikiObj.expTTF =
      L.ui._uiCreateQMLabelTTF(node, "0 / 0", "", 16, RGBColorWhite, 512, 600, 0.5, 0.5, true, 4);
  reikiObj.lvTTF =
      L.ui._uiCreateQMLabelTTF(node, "LV : 0", "", 18, RGBColorYellow, 512, 640, 0.5, 0.5, true, 4);
  L.ui._uiCreatePicture("smithy_smithy_riki_ssicon.png", node, 0.5, 0.5, 200, 450, 2);
  reikiObj.itemBox = L.ui._uiCreatePicture("public_iconbox.png", node, 0.5, 0.5, 820, 450, 2);
  reikiObj.sendTTF = L.ui._uiCreateQMLabelTTF(node, fill(str(44), 0, str(45), 0), "", 16,
                                              RGBColorWhite, 512, 330, 0.5, 0.5, false, 4);
  reikiObj.changeBtv =
      L.ui._creatUi_Button("smithy_smithy_riki_ssbtv_%d.png", "", node,
                           "_qmReikLogicFuncTouchChangeButton", 0.5, 0.5, 800, 330, 4, 2);
  L.ui._uiCreatePicture("smithy_smithy_riki_valuebox.png", node, 0.5, 0.5, 380, 220, 2);
  L.ui._uiCreatePicture("smithy_smithy_riki_nowlv.png", node, 0.5, 0.5, 380, 270, 3);
  L.ui._uiCreatePicture("smithy_smithy_riki_valuebox.png", node, 0.5, 0.5, 650, 220, 2);
  L.ui._uiCreatePicture("smithy_smithy_riki_nextlv.png", node, 0.5, 0.5, 650, 270, 3);
  reikiObj.nowvalueTTF = L.ui._uiCreateQMLabelTTF(node, str(46) + "0%", "", 16, RGBColorWhite, 380,
                                                  220, 0.5, 0.5, false, 4);
  reikiObj.nextvalueTTF = L.ui._uiCreateQMLabelTTF(node, str(46) + "0%", "", 16, RGBColorWhite, 650,
                                                   220, 0.5, 0.5, false, 4);
  reikiObj.dealBtv =
      L.ui._creatUi_Button("smithy_smithy_riki_btv_%d.png", "", node,
                           "_qmReikLogicFuncTouchDealButton", 0.5, 0.5, 512, 120, 4, 2);
  // The labels above hold placeholders until the reply reaches enterReiki, which fills in the
  // state and draws the item.
  send(protReikiInfoGet_C2S_Id, {});
}

// Computes the forecast from the level, the chosen count, the experience and the character's
// level. The count it returns is written back to SendCount, so the label and a later infusion use
// the same number, even if it differs from the one asked for.
void Smithy::reiki_forecast() {
  ReikiForecast f =
      getReikiData_UpLevel(reikiNo.level, reikiNo.SendCount, reikiNo.nowExp, L.golbalCharData().lv);
  reikiNo.SendCount = f.count;
  reikiNo.allCost = f.allCost;
  L.ui._uiSetQMLabelTTFString(reikiObj.sendTTF,
                              fill(str(44), reikiNo.SendCount, reikiNo.ItemName, f.level));
}

void Smithy::reiki_refresh(bool first) {
  auto& o = reikiObj;
  // Comes first because it writes the forecast into sendTTF; at the top level the text is replaced
  // further down, and the reverse order would bring the forecast back.
  reiki_forecast();
  L.ui._uiSetQMLabelTTFString(o.itemCount, std::to_string(reikiNo.ItemCount));
  L.ui._uiSetQMLabelTTFString(o.nowvalueTTF, str(46) + g14(reikiNo.nowvalue) + "%");
  // At the top level the bar is full and both buttons are blocked. The MAX mark is made once, and
  // expTTF is zeroed after its removal, so a repeated refresh neither adds a second mark nor
  // removes the label twice.
  if (reikiNo.level == kReikiTop) {
    L.host.CQMProgressBarSetPercent(o.expBar, 1);
    if (o.maxMark == 0) {
      o.maxMark = L.ui._uiCreateQMLabelTTF(o.scene, "MAX", "", 18, RGBColorRed, 512, 600, 0.5, 0.5,
                                           true, 5);
    }
    L.ui._uiSetQMLabelTTFString(o.nextvalueTTF, "MAX");
    if (o.expTTF != 0) L.ui._uiRemoveFromParent(o.expTTF);
    o.expTTF = 0;
    L.ui._uiSetQMLabelTTFString(o.sendTTF, str(54));
    L.host.CQMButtonEnable(o.dealBtv, 1);
    L.host.CQMButtonEnable(o.changeBtv, 1);
    L.host.CQMSetNewButtonIndex(o.changeBtv, 2);
  } else {
    L.ui._uiSetQMLabelTTFString(
        o.expTTF, std::to_string(reikiNo.nowExp) + " / " + std::to_string(reikiNo.maxExp));
    // 150 of 600 gives 0.25. A maximum of zero yields an empty bar instead of a division by zero,
    // and the clamp below keeps experience beyond the maximum from overfilling it.
    double frac = reikiNo.maxExp > 0
                      ? static_cast<double>(reikiNo.nowExp) / static_cast<double>(reikiNo.maxExp)
                      : 0;
    L.host.CQMProgressBarSetPercent(o.expBar, std::clamp(frac, 0.0, 1.0));
    L.ui._uiSetQMLabelTTFString(o.nextvalueTTF, str(46) + g14(reikiNo.nextvalue) + "%");
  }
  L.ui._uiSetQMLabelTTFString(o.lvTTF, "LV. " + std::to_string(reikiNo.level));
  if (first) {
    // The state received again draws the item anew in place of the one standing.
    if (o.itemIcon != 0) L.ui._uiRemoveFromParent(o.itemIcon);
    int icon = L.ui._uiCreatePicture(reikiNo.pic, o.itemBox, 0.5, 0.5,
                                     L.host.CQMGetSpriteConSizeW(o.itemBox) / 2,
                                     L.host.CQMGetSpriteConSizeH(o.itemBox) / 2, 1);
    L.ui.QMDrawItemQualityBox(reikiNo.ItemId, icon);
    o.itemIcon = icon;
    // The count label is created on the icon, so its id is renewed together with the icon's.
    o.itemCount =
        L.ui._uiCreateQMLabelTTF(icon, std::to_string(reikiNo.ItemCount), "", 14, RGBColorGreen,
                                 L.host.CQMGetSpriteConSizeW(icon), 0, 1, 0, true, 5);
  }
}

void Smithy::enterReiki(Message& m) {
  stop_busy();
  if (!reikiNo.isOpen || m.i("result") != 0) return;
  std::int64_t lv = m.i("lv"), exp = m.i("experince"), item = m.i("itemId"), n = m.i("itemCount");
  // All four numbers are checked before the first assignment, so a message with one bad value
  // leaves the earlier state whole.
  if (!ranges::within(lv, 0, kReikiTop) || !ranges::count(exp) || !ranges::count(item) ||
      !ranges::count(n)) {
    log("reiki state out of range dropped");
    return;
  }
  reikiNo.level = lv;
  reikiNo.ItemId = item;
  reikiNo.ItemName = L.ui.getResourcesName(item);
  reikiNo.pic = L.ui.getResourcesIcon(item);
  reikiNo.ItemCount = n;
  reikiNo.nowExp = exp;
  reikiNo.maxExp = getReikiData_Exp(lv);
  reikiNo.nowvalue = getReikiData_Value(lv);
  reikiNo.maxLevel = kReikiTop;
  // The table is not asked for a level above kReikiTop; reiki_refresh shows MAX there and does not
  // use the 0.
  reikiNo.nextvalue = lv < kReikiTop ? getReikiData_Value(lv + 1) : 0;
  // The whole stock is proposed at first, and the forecast run by reiki_refresh may change that
  // count.
  reikiNo.SendCount = n;
  reikiNo.shown = true;
  reiki_refresh(true);
}

void Smithy::reiki(Message& m) {
  stop_busy();
  if (!reikiNo.isOpen) return;
  std::int64_t r = m.i("result");
  if (r == 0) {
    std::int64_t exp = m.i("experince"), lv = m.i("lv");
    if (!ranges::count(exp) || !ranges::within(lv, 0, kReikiTop)) {
      log("infusion result out of range dropped");
      return;
    }
    // This reply carries no item count, so the held number is the one already in reikiNo. If 10
    // were chosen and 4 are held, the next proposal is 4.
    reikiNo.SendCount = std::min(reikiNo.SendCount, reikiNo.ItemCount);
    reikiNo.nowExp = exp;
    // The bonus and the experience needed depend on the level alone, so they are looked up again
    // only when it rises. At the top nextvalue keeps its old number, which is no longer displayed.
    if (lv > reikiNo.level) {
      reikiNo.level = lv;
      reikiNo.nowvalue = getReikiData_Value(lv);
      if (lv < kReikiTop) reikiNo.nextvalue = getReikiData_Value(lv + 1);
      reikiNo.maxExp = getReikiData_Exp(lv);
    }
    // Passing false keeps the item icon and renews only the text of its count.
    reiki_refresh(false);
    L.ui.QMMsgTextCreateWithString(str(49), 0);
  } else if (r == -1) {
    toast(50, 1);
  } else if (r == -2) {
    std::string s = str(51);
    auto at = s.find("%s");
    if (at != std::string::npos) s.replace(at, 2, reikiNo.ItemName);
    L.ui.QMMsgTextCreateWithString(s, 1);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), 1);
  }
}

// Turns the typed text into an allowed count and writes it back to the box, so the player sees
// what was accepted. The result goes to changeCount; SendCount is not touched here.
void Smithy::setCount(int editBox) {
  std::string t = L.host.CQMGetEditboxContent(editBox);
  const std::optional<std::int64_t> typed = whole_number(t);
  // Text that is no whole number, is negative or exceeds the stock becomes the whole stock: with
  // 20 held, "7" gives 7, while "25", "-3" and "abc" give 20.
  std::int64_t n = typed && *typed >= 0 && *typed <= reikiNo.ItemCount ? *typed : reikiNo.ItemCount;
  // The second limit is what get_MaxCost allows for the present level, experience and character
  // level, so the result can be below the number typed.
  n = std::min(
      n, get_MaxCost(reikiNo.level, reikiNo.ItemCount, reikiNo.nowExp, L.golbalCharData().lv));
  // With nothing held the count is 0, whatever the limit above returned.
  if (reikiNo.ItemCount <= 0) n = 0;
  reikiNo.changeCount = n;
  L.host.CQMSetEditboxContent(editBox, std::to_string(n));
}

}  // namespace qm
