// The points exchange: the list of the exchange table's orbs in pages of nine, the selected
// orb's details, the balance, the confirm box that buys one orb and the count picker that buys
// several. One purchase at a time: a tap while one waits for its reply sends nothing.
#include <algorithm>

#include "growth/destiny.h"
#include "host/ops_destiny.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr double kLift = 22;
}  // namespace

// An id without a table row takes the bad-luck orb's name; the empty text is left for a table that
// lacks that row too.
std::string Destiny::QMRedeemGetName(std::int64_t id) const {
  const DestinyRow* r = tables().row(id);
  if (!r) r = tables().row(kOrbBadLuck);
  return r ? r->destiny_name : "";
}

// Ids outside the orb range are turned into the bad-luck orb before the lookup, so the picture
// asked for is an orb's whatever id comes in.
std::string Destiny::QMRedeemGetIcon(std::int64_t id) const {
  return QMGetYS(is_orb_id(id) ? id : kOrbBadLuck, tables());
}

// The key is narrowed to int for the lookup, while is_orb_id tests the full 64-bit id, so a wide
// id that narrows to an existing key still gives 0. Zero also stands for "no price": the picker
// tests for it before it divides.
int Destiny::QMRedeemGetPoint(std::int64_t id) const {
  auto it = tables().change.find(static_cast<int>(id));
  return is_orb_id(id) && it != tables().change.end() ? it->second.point : 0;
}

// This number is the list's sort key, lower first; a missing row gives 0.
int Destiny::QMRedeemGetNum(std::int64_t id) const {
  auto it = tables().change.find(static_cast<int>(id));
  return is_orb_id(id) && it != tables().change.end() ? it->second.num : 0;
}

// The order matters. The sheet is held before pictures are made from it, destinyRedeemId is set
// before the three builders that use it as their parent, and totalPoint is filled before
// QMRedeemShow2 prints it. The destructor registered at the end undoes all of this through
// QMRedeemCleanData.
void Destiny::QMDestinyRedeem() {
  hold_sheet(kRedeemSheet, "redeem");
  Host& h = L.host;
  int root = h.CQMSpriteNew(false);
  destinyRedeemId = root;
  L.ui.ShowPublicSceneBigBox(root);
  h.CQMAddSpriteToInterFaceLayer(root);
  // The scene works on its own copy of the balance. While it is open the copy holds a value, 0 if
  // no balance has arrived yet; after the clean-up it is empty, and the reply handler tells the
  // two cases apart.
  totalPoint = destinyDivine.divPoints.value_or(0);
  QMRedeemShow2();
  QMRedeemCreateList();
  QMRedeemButton();
  h.CQMCreateSceneMask(root);
  h.CQMsetScriptDestructor(root, "QMDestinyRedeemScriptDestructor");
}

void Destiny::QMRedeemShow2() {
  auto& ui = L.ui;
  int root = destinyRedeemId;
  ui._uiCreatePicture("shop_seekline.png", root, 0.5, 0.5, 512, 115);
  // The lift and the 22 cancel out, so the box stands at y 680, the same height as the two labels
  // below.
  ui._uiCreatePicture("public_itemcountbox_mid.png", root, 0.5, 0.5, 160, 680 + kLift - 22);
  // The label's id is kept because a successful purchase rewrites this figure in place.
  redeemDesc.textpoint =
      ui._uiCreateQMLabelTTF(root, std::to_string(totalPoint.value_or(0)), "Helvetica", 22,
                             RGBColorYellow, 160, 680, 0.5, 0.5);
  ui._uiCreateQMLabelTTF(root, redeemText(6), "Helvetica", 22, RGBColorWhite, 240, 680, 0, 0.5);
}

// Rebuilds the entries from the exchange table, sorts them, works out the page count and only then
// draws, since the drawing places an entry by its index in the sorted list.
void Destiny::QMRedeemCreateList() {
  redeemData.clear();
  for (const auto& [id, row] : tables().change) {
    RedeemEntry e;
    e.itemid = id;
    e.point = QMRedeemGetPoint(id);
    e.num = QMRedeemGetNum(id);
    e.pic = QMRedeemGetIcon(id);
    e.name = QMRedeemGetName(id);
    e.energy = FDGetEXP(id, 1).first;
    e.desc = L.host.destiny.CQMGetQualityDes(id, 1);
    redeemData.push_back(e);
  }
  // The stable sort leaves entries of equal num in the order the table gave them, so the list
  // looks the same at each opening.
  std::stable_sort(redeemData.begin(), redeemData.end(),
                   [](const RedeemEntry& a, const RedeemEntry& b) { return a.num < b.num; });
  int n = static_cast<int>(redeemData.size());
  // Rounds up to whole pages: 27 orbs give 26 / 9 + 1 = 3, and 28 would give 4. An empty table
  // still gets one page.
  redeemPages = n == 0 ? 1 : (n - 1) / 9 + 1;
  QMRedeemShow();
}

void Destiny::QMRedeemShow() {
  auto& ui = L.ui;
  Host& h = L.host;
  redeemScroll = h.CQMCreateScrollPageView(destinyRedeemId, redeemPages.value_or(1), 1024, 930, 530,
                                           false, 40, 125);
  for (std::size_t i = 0; i < redeemData.size(); ++i) {
    RedeemEntry& e = redeemData[i];
    // Pages count from 1, columns and rows from 0. Index 13 lands on page 2, column 1, row 1,
    // which is x 467 and y 285.
    int page = static_cast<int>(i / 9) + 1, col = static_cast<int>(i % 3),
        row = static_cast<int>((i % 9) / 3);
    double x = 162 + 305 * col, y = 440 - 155 * row;
    int btn =
        ui._creatUi_Button("shop_btv_%d.png", "", {}, "QMRedeemChange", 0.5, 0.5, x, y, {}, 3);
    h.CQMAddChildToScrollPage(redeemScroll, btn, page);
    // QMRedeemChange finds the entry by this id, so a button whose id is not stored here could not
    // be selected.
    e.btnid = btn;
    int icon = ui._uiCreatePicture(e.pic, btn, 0.5, 0.5, 60, 70, 1);
    attach_effects(icon, e.itemid);
    ui._uiCreateQMLabelTTF(btn, e.name, "Helvetica", 20, QMGetColorById(e.itemid), 120, 90, 0, 0.5);
    ui._uiCreateQMLabelTTF(btn, std::to_string(e.point) + redeemText(6), "Helvetica", 18,
                           RGBColorYellow, 120, 50, 0, 0.5);
  }
  // Selecting the first orb fills the details at once and gives the redeem button something to
  // buy. With an empty list itemid stays 0 and that button does nothing.
  if (!redeemData.empty()) QMRedeemChange(redeemData.front().btnid);
}

void Destiny::QMRedeemButton() {
  auto& ui = L.ui;
  redeemButtons.close = ui._creatUi_Button("button/btnclose_00%d.png", "", destinyRedeemId,
                                           "QMRedeemClickClose", 0.5, 0.5, 975, 725, {}, 2);
  redeemButtons.redeem = ui._creatUi_Button("button/btn_redeem_00%d.png", "", destinyRedeemId,
                                            "QMRedeemClickRedeem", 0.5, 0.5, 900, 65, {}, 2);
}

// Selects the entry whose button was tapped; an unknown button leaves the earlier selection
// standing. The entry is copied into redeemDesc, which the confirm box and the purchase read
// afterwards.
void Destiny::QMRedeemChange(int buttonId) {
  const RedeemEntry* e = nullptr;
  for (const RedeemEntry& r : redeemData) {
    if (r.btnid == buttonId) e = &r;
  }
  if (!e) return;
  RedeemDesc& d = redeemDesc;
  d.itemid = e->itemid;
  d.btnid = e->btnid;
  d.name = e->name;
  d.energy = e->energy;
  d.desc = e->desc;
  d.point = e->point;
  auto& ui = L.ui;
  // The frame is a child of the button selected before, so it has to be taken off there before a
  // new one is put on this button.
  if (d.select != 0) ui._uiRemoveFromParent(d.select);
  Point size = L.host.CQMSpriteGetSize(e->btnid);
  d.select =
      ui._uiCreatePicture("shop_selectbox.png", e->btnid, 0.5, 0.5, size.x / 2, size.y / 2, 5);
  std::string name = d.name + redeemText(3);
  std::string energy = redeemText(2) + d.energy;
  // A zero id means the labels of this scene are not made yet. The first selection creates all
  // three and later ones rewrite them; the clean-up zeroes the ids so that the next scene makes
  // its own.
  if (d.textname == 0) {
    d.textname = ui._uiCreateQMLabelTTF(destinyRedeemId, name, "Helvetica", 20, RGBColorWhite, 60,
                                        90, 0, 0.5);
    d.textenergy = ui._uiCreateQMLabelTTF(destinyRedeemId, energy, "Helvetica", 20, RGBColorWhite,
                                          60, 60, 0, 0.5);
    d.textdesc = ui._uiCreateQMLabelTTF(destinyRedeemId, d.desc, "Helvetica", 20, RGBColorWhite,
                                        360, 75, 0, 0.5);
  } else {
    ui._uiSetQMLabelTTFString(d.textname, name);
    ui._uiSetQMLabelTTFString(d.textenergy, energy);
    ui._uiSetQMLabelTTFString(d.textdesc, d.desc);
  }
}

// Needs a selection and no confirm box standing. redeemPopbox is both the box's id and that guard,
// so whatever removes the box must also zero it.
void Destiny::QMRedeemClickRedeem() {
  if (redeemDesc.itemid == 0 || redeemPopbox != 0) return;
  auto& ui = L.ui;
  UiPair box = ui._uiCreatePopBox(362, 161, {}, "public_public_9scale_Background_1.png");
  L.host.CQMAddSpriteToMsgBoxLayer(box.first);
  L.host.CQMCreateSceneMask(box.first);
  redeemPopbox = box.first;
  double cx = L.g.win.globalWinCenterX, cy = L.g.win.globalWinCenterY;
  ui._uiCreateQMLabelTTF(box.first, redeemDesc.name + redeemText(3), "Helvetica", 22,
                         QMGetColorById(redeemDesc.itemid), cx, cy + 50, 0.5, 0.5);
  // For an orb of 15000 points the pieces join to "花费15000积分兑换" followed by the orb's name.
  ui._uiCreateQMLabelTTF(box.first,
                         redeemText(4) + std::to_string(redeemDesc.point) + redeemText(6) +
                             redeemText(5) + redeemDesc.name,
                         "Helvetica", 20, RGBColorWhite, cx, cy + 5, 0.5, 0.5);
  redeemButtons.ok = ui._creatUi_Button("sceneLoadTexture/btn_OK_000%d.png", "", box.first,
                                        "QMRedeemClickRedeemOk", 0.5, 0.5, cx + 80, cy - 45, {}, 2);
  redeemButtons.cancel =
      ui._creatUi_Button("sceneLoadTexture/btn_cancel_000%d.png", "", box.first,
                         "QMRedeemClickCancel", 0.5, 0.5, cx - 80, cy - 45, {}, 2);
}

// The box stays up until the reply takes it down, so a second tap can arrive here; redeemPending
// stops it in _MsgSendToRedeem.
void Destiny::QMRedeemClickRedeemOk() {
  if (redeemDesc.itemid == 0) return;
  _MsgSendToRedeem(redeemDesc.itemid, 1);
}

// Takes down the box only. A purchase already sent stays pending and its reply is still handled.
void Destiny::QMRedeemClickCancel() {
  if (redeemPopbox != 0) L.ui._uiRemoveFromParent(redeemPopbox);
  redeemPopbox = 0;
  redeemButtons.ok = redeemButtons.cancel = 0;
}

void Destiny::QMRedeemClickClose() {
  int root = destinyRedeemId;
  if (root != 0) {
    L.ui._uiRemoveFromParent(root);
    // Removing the root may already have run the registered destructor, which zeroes
    // destinyRedeemId. It is called by hand only when that has not happened, so the sheet is
    // released once.
    if (destinyRedeemId != 0) QMDestinyRedeemScriptDestructor();
  }
  MsgClientQualityButton();
}

void Destiny::QMRedeemCleanData() {
  // The confirm box hangs in the message box layer, not under the exchange's root, so it would
  // outlive the scene if it were not removed here.
  if (redeemPopbox != 0) L.ui._uiRemoveFromParent(redeemPopbox);
  totalPoint.reset();
  redeemPopbox = 0;
  redeemPages.reset();
  redeemScroll = 0;
  redeemData.clear();
  redeemDesc = {};
  redeemButtons = {};
  // Pairs with hold_sheet in QMDestinyRedeem. redeemPending is left alone above, because a reply
  // may still come after the scene has closed.
  release_sheet(kRedeemSheet, "redeem");
}

void Destiny::QMDestinyRedeemScriptDestructor() {
  // The cleared id is what tells QMRedeemClickClose that the clean-up has run.
  destinyRedeemId = 0;
  QMRedeemCleanData();
}

// ---- The count picker -----------------------------------------------------------------------

void Destiny::QMExchaneShowScene(int orbId) {
  auto& ui = L.ui;
  Host& h = L.host;
  ExchangeObjects& o = Redeem_Exchange_objectId;
  // A picker still standing is removed before its ids are wiped by the next line; after that there
  // would be no id left to remove it by.
  if (o.sceneId != 0) ui._uiRemoveFromParent(o.sceneId);
  o = {};
  o.qualityId = orbId;
  o.sceneId = h.CQMCreateSceneBgPic("");
  int root = o.sceneId;
  ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 520, 360, "public_public_9scale_Background_1.png",
                           root);
  o.close = ui._creatUi_Button("button/btnclose_00%d.png", "", root, "_click_exchange_closeScene",
                               0.5, 0.5, 750, 540, {}, 2);
  o.minus = ui._creatUi_Button("public_btn_minus_00%d.png", "", root, "_click_exchange_minus_btv",
                               0.5, 0.5, 400, 330, {}, 2);
  o.add = ui._creatUi_Button("public_btn_add_00%d.png", "", root, "_click_exchange_add_btv", 0.5,
                             0.5, 590, 330, {}, 2);
  o.max = ui._creatUi_Button("public_btn_max_00%d.png", "", root, "_click_exchange_max_btv", 0.5,
                             0.5, 680, 330, {}, 2);
  o.sell = ui._creatUi_Button("public_btn_common_00%d.png", "destiny/redeem.png", root,
                              "_click_exchange_exchange_btv", 0.5, 0.5, 512, 250, {}, 2);
  int icon = ui._uiCreatePicture(QMRedeemGetIcon(orbId), root, 0.5, 0.5, 330, 470);
  attach_effects(icon, orbId);
  ui._uiCreateQMLabelTTF(root, QMRedeemGetName(orbId), "Helvetica", 22, QMGetColorById(orbId), 390,
                         490, 0, 0.5);
  ui._uiCreateQMLabelTTF(root, "所需积分", "Helvetica", 20, RGBColorWhite, 390, 450, 0, 0.5);
  qualityInfo = {};
  qualityInfo.singlepoint = QMRedeemGetPoint(orbId);
  // Whole orbs the balance pays for: 15000 points at 7500 each give 2. A price of 0 gives 0 and
  // avoids a division by zero.
  qualityInfo.count =
      qualityInfo.singlepoint > 0 ? totalPoint.value_or(0) / qualityInfo.singlepoint : 0;
  o.needpointId = ui._uiCreateQMLabelTTF(root, std::to_string(qualityInfo.singlepoint), "Helvetica",
                                         20, RGBColorYellow, 490, 450, 0, 0.5);
  std::string desc = h.destiny.CQMGetQualityDes(orbId, 1);
  if (!desc.empty()) {
    ui._uiCreateQMLabelTTF(root, desc, "Helvetica", 18, RGBColorWhite, 390, 410, 0, 0.5);
  }
  qualityInfo.sendcount = 1;
  o.sendcount =
      ui._uiCreateQMLabelTTF(root, "1", "Helvetica", 24, RGBColorWhite, 495, 330, 0.5, 0.5);
  // The count shown starts at 1 even if nothing can be paid for; then the exchange button is
  // disabled, and its handler refuses as well.
  if (qualityInfo.count < 1) h.CQMButtonEnable(o.sell, 1);
}

// Writes the chosen count and its total price. The product is taken in 64 bits, since 300000 orbs
// at 15000 make 4500000000, more than a 32-bit int holds.
void Destiny::redeem_rewrite_picker() {
  ExchangeObjects& o = Redeem_Exchange_objectId;
  if (o.sendcount != 0) {
    L.ui._uiSetQMLabelTTFString(o.sendcount, std::to_string(qualityInfo.sendcount));
  }
  if (o.needpointId != 0) {
    L.ui._uiSetQMLabelTTFString(
        o.needpointId,
        std::to_string(static_cast<std::int64_t>(qualityInfo.sendcount) * qualityInfo.singlepoint));
  }
}

void Destiny::_click_exchange_add_btv() {
  if (qualityInfo.sendcount >= qualityInfo.count) return;
  ++qualityInfo.sendcount;
  redeem_rewrite_picker();
}

void Destiny::_click_exchange_minus_btv() {
  if (qualityInfo.sendcount <= 1) return;
  --qualityInfo.sendcount;
  redeem_rewrite_picker();
}

// Jumps to the highest count the balance pays for, capped at 1 << 30 so that it fits an int. With
// nothing payable the count becomes 1, the lowest the picker shows.
void Destiny::_click_exchange_max_btv() {
  if (qualityInfo.sendcount == qualityInfo.count) return;
  qualityInfo.sendcount = qualityInfo.count > 0
                              ? static_cast<int>(std::min<std::int64_t>(qualityInfo.count, 1 << 30))
                              : 1;
  redeem_rewrite_picker();
}

void Destiny::_click_exchange_exchange_btv() {
  // Checked here as well as on the button: with a count of 0 the picker still shows 1, and 1 > 0
  // stops the request.
  if (qualityInfo.sendcount < 1 || qualityInfo.sendcount > qualityInfo.count) return;
  _MsgSendToRedeem(Redeem_Exchange_objectId.qualityId, qualityInfo.sendcount);
}

void Destiny::_click_exchange_closeScene() {
  ExchangeObjects& o = Redeem_Exchange_objectId;
  L.host.destiny.CQMRedeemRefreshPoint(destinyRedeemId, std::to_string(totalPoint.value_or(0)));
  if (o.sceneId != 0) L.ui._uiRemoveFromParent(o.sceneId);
  // Only the scene's id is cleared here; the other ids are reset when QMExchaneShowScene next
  // runs.
  o.sceneId = 0;
  L.host.destiny.CQMRefreshData();
}

// ---- The purchase ---------------------------------------------------------------------------

bool Destiny::_MsgSendToRedeem(int orbId, int count) {
  // Repeated taps before the reply would buy again: one purchase waits at a time.
  if (redeemPending) return false;
  Message* m = L.net.QMProtGet(protDivinePointsExchangeId);
  if (!m) return false;
  m->set({{"charId", Value(L.g.globalCharId)}, {"divId", orbId}, {"divNum", count}});
  if (L.net.QMNetSendProt(L.g.globalFd, *m) == 0) return false;
  // Noted only once the send has succeeded, so a failed send does not block the next tap. The orb
  // and count are kept because the reply handler works out the cost from them.
  redeemPending = PendingRedeem{orbId, count};
  L.host.CQMStartRequestRunning();
  return true;
}

// Ends the purchase whatever the result: the pending note is cleared, the confirm box goes and the
// busy state stops. Only a success changes the balance.
void Destiny::_MsgReceiveToRedeem(int, Message& m) {
  std::int64_t result = m.i("result");
  std::optional<PendingRedeem> sent = redeemPending;
  redeemPending.reset();
  if (result == 0) {
    L.ui.QMMsgTextCreateWithString(redeemText(7));
    // A success with no purchase noted shows its message but leaves the balance alone, as there is
    // no count to charge.
    if (sent) {
      std::int64_t cost = static_cast<std::int64_t>(sent->count) * QMRedeemGetPoint(sent->orb);
      // The open exchange's balance comes first and the board's stands in once the exchange is
      // closed. Two orbs at 7500 from 15000 leave 0, and the result is kept from going below 0.
      std::int64_t base = totalPoint.value_or(destinyDivine.divPoints.value_or(0));
      std::int64_t left = std::max<std::int64_t>(0, base - cost);
      // Written only while the exchange holds a balance, so a late reply does not give a closed
      // scene a value again.
      if (totalPoint) totalPoint = left;
      destinyDivine.divPoints = left;
      if (redeemDesc.textpoint != 0) {
        L.ui._uiSetQMLabelTTFString(redeemDesc.textpoint, std::to_string(left));
      }
    }
  } else {
    fail(result);
  }
  if (redeemPopbox != 0) {
    L.ui._uiRemoveFromParent(redeemPopbox);
    redeemPopbox = 0;
    redeemButtons.ok = redeemButtons.cancel = 0;
  }
  stop_busy();
}

}  // namespace qm
