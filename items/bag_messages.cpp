/*
 * Sends bag and equipment requests and turns the answers into toasts, redraws and changes to the
 * client copy in L.items.bag. The replies to using, selling or wearing something only show a text
 * here; the contents change through separate pushes. Some handlers take no id from the reply, so
 * the request leaves a note for them: pending_sales_, own_list_ or the bag's otherCharId. The
 * details of all pieces arrive in batches, and a failed or silent transfer leads back to
 * ask_all_details. init must run before messages can reach the handlers.
 */
#include "items/bag_messages.h"

#include "items/bag_protocol.h"
#include "items/bag_texts.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr int kUseSound = 7;
}  // namespace

void BagMessages::init() {
  // The registered lambda keeps this, so the object has to stay alive and at the same address for
  // as long as the net layer can deliver messages.
  auto reg = [this](int id, void (BagMessages::*fn)(int, Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protUseItem_S2C_Id, &BagMessages::rUseItem);
  reg(protSellItem_S2C_Id, &BagMessages::rSellItem);
  reg(protEquipBagInfoGet_S2C_Id, &BagMessages::rGetWearEquipList);
  reg(protPutOnEquip_S2C_Id, &BagMessages::rWearEquip);
  reg(protPutOffEquip_S2C_Id, &BagMessages::rTakeDownEquip);
  reg(protSellEquip_S2C_Id, &BagMessages::rSellEquip);
  reg(protPutOnEquipEx_S2C_Id, &BagMessages::rDragWearEquip);
  reg(protBagGetAllItemEx_S2C_Id, &BagMessages::rGetBagInfoItem);
  reg(protBagGetAllEquipEx_S2C_Id, &BagMessages::rGetBagInfoEquip);
  reg(protBagItemAdd_S2C_Id, &BagMessages::rGetNewItem);
  reg(protBagItemDel_S2C_Id, &BagMessages::rDelItem);
  reg(protBagEquipAdd_S2C_Id, &BagMessages::rGetNewEquip);
  reg(protBagEquipDel_S2C_Id, &BagMessages::rDelEquip);
  reg(protBodyPosEquipUpdate_S2C_Id, &BagMessages::rEquipWearPush);
  reg(protEquipBagInfoGetEx_S2C_Id, &BagMessages::rGetCharWearList);
  reg(protEquipInfoGet_S2C_Id, &BagMessages::rGetEquipDetails);
  reg(protEquipInfoGetAllEx_S2C_Id, &BagMessages::rGetEquipAttribute);
  reg(protEquipInfoUpdate_S2C_Id, &BagMessages::rEquipAttributeModifyPush);
  reg(protPutOnBetterEquip_S2C_Id, &BagMessages::QMOnBetterEquipWear);
  reg(protTellYouBagIsFull_S2C_Id, &BagMessages::____bagFullPush);
}

// ---- Requests ------------------------------------------------------------------------------

void BagMessages::sGetBagInfo() {
  // The hand-over's step: the details of the character before are not this one's.
  L.items.bag.equipAttributeList.clear();
  // The two full lists replace what the previous character held once their replies arrive, while
  // the details are cleared above without waiting for an answer.
  L.net.send(protBagGetAllItemEx_C2S_Id);
  L.net.send(protBagGetAllEquipEx_C2S_Id);
  ask_all_details(false);
  // This is the one request of the four that starts the wait state, so the wait of the login fill
  // ends with the worn-list reply.
  sGetWearEquipList(L.g.globalCharId);
}

// retry tells the bag that this attempt follows a failed one. The bag bounds how often that may
// happen and then answers GiveUp, which starts no new request.
void BagMessages::ask_all_details(bool retry) {
  // A request remembers what it asked only once it went out: no answer comes for one that
  // did not.
  if (L.net.send(protEquipInfoGetAllEx_C2S_Id) > 0) L.items.bag.begin_details_transfer(retry);
}

void BagMessages::sUseItem(std::int64_t itemId, std::int64_t count, std::int64_t bind) {
  L.net.send(protUseItem_C2S_Id, {{"itemId", itemId}, {"count", count}, {"bind", bind}});
  L.host.CQMStartRequestRunning();
}

// A sale that could not be sent is reported at once and starts no wait, because there would be no
// reply to end it.
void BagMessages::sSellItem(std::int64_t itemId, std::int64_t count, std::int64_t bind) {
  if (L.net.send(protSellItem_C2S_Id, {{"itemId", itemId}, {"count", count}, {"bind", bind}}) <=
      0) {
    toast(30, false);  // no answer will come: the sale failed
    return;
  }
  // Queued only after a successful send: rSellItem pairs replies with sales by order alone, so an
  // entry without a reply would shift every later sale onto the wrong money.
  pending_sales_.push_back({itemId, count});
  L.host.CQMStartRequestRunning();
}

// pieceId names the single piece, not its template. The worn list is not touched here or in the
// reply; it changes when the slot push reaches rEquipWearPush.
void BagMessages::sWearEquip(std::int64_t pieceId) {
  L.net.send(protPutOnEquip_C2S_Id, {{"equipId", pieceId}});
  L.host.CQMStartRequestRunning();
}

void BagMessages::sDragWearEquip(std::int64_t pieceId, std::int64_t pos) {
  L.net.send(protPutOnEquipEx_C2S_Id, {{"equipId", pieceId}, {"pos", pos}});
  L.host.CQMStartRequestRunning();
}

void BagMessages::sTakeDownEquip(std::int64_t pieceId) {
  L.net.send(protPutOffEquip_C2S_Id, {{"equipId", pieceId}});
  L.host.CQMStartRequestRunning();
}

void BagMessages::sSellEquip(std::int64_t pieceId) {
  L.net.send(protSellEquip_C2S_Id, {{"equipId", pieceId}});
  L.host.CQMStartRequestRunning();
}

void BagMessages::sGetWearEquipList(std::int64_t charId) {
  // The reply handler reads own_list_ to tell whose list arrived. A request that was not sent
  // returns before changing the flag, so it still describes the last one that was.
  if (L.net.send(protEquipBagInfoGet_C2S_Id, {{"charId", charId}}) <= 0) return;
  own_list_ = charId == L.g.globalCharId;
  L.host.CQMStartRequestRunning();
}

void BagMessages::sGetCharWearList(std::int64_t charId) {
  if (L.net.send(protEquipBagInfoGetEx_C2S_Id, {{"charId", charId}}) <= 0) return;
  // rGetCharWearList draws the list under this id, so it is set when the request goes out and not
  // when the answer comes.
  L.items.bag.otherCharId = charId;
  L.host.CQMStartRequestRunning();
}

// ---- Reply texts ---------------------------------------------------------------------------

void BagMessages::toast(int textNo, bool ok) {
  // ok picks only the kind of toast; the text depends on textNo alone.
  L.ui.QMMsgTextCreateWithString(L.items.QMBagPstr(textNo), ok ? kToastNotice : kToastFailure);
}

void BagMessages::rUseItem(int, Message& m) {
  std::int64_t result = m.i("result");
  std::int64_t itemId = m.i("itemId");
  switch (result) {
    case 0:
      toast(14, true);
      L.ui.QMAudioSoundPlaying(kUseSound);
      break;
    case -1:
      toast(15, false);
      break;
    case -2:
      toast(16, false);
      break;
    case -3:
      toast(17, false);
      break;
    case -4:
      // Items of type 15 name the level they need: 31300 shows "30级才可开启". An item without a use
      // level in the static data would show 0.
      if (getItemData_Type(itemId) == 15) {
        std::string lv = std::to_string(getStaticDataUseLevel(itemId).value_or(0));
        L.ui.QMMsgTextCreateWithString(fill_text(L.items.QMBagPstr(19), {lv}), kToastFailure);
      } else {
        toast(18, false);
      }
      break;
    case -5: {
      // With nothing used, a fixed text is enough. After a partial use the text comes from the
      // server's error code, and its blanks take the item name first and the used count second, so
      // the order of the two values matters.
      std::int64_t used = m.i("usedCount");
      if (used == 0) {
        toast(22, false);
      } else {
        std::string text = fill_text(L.net.QMGetErrstr(m.get("errorCode")),
                                     {L.ui.getResourcesName(itemId), std::to_string(used)});
        L.ui.QMMsgTextCreateWithString(text, kToastFailure);
      }
      break;
    }
    case -6:
      toast(20, false);
      break;
    default:
      toast(21, false);
      break;
  }
  // Reached for every result, since each case leaves the switch by break; a return inside a case
  // would leave the wait running.
  L.host.CQMStopRequestRunning();
}

void BagMessages::rSellItem(int, Message& m) {
  std::int64_t result = m.i("result");
  std::optional<PendingSale> sale;
  // The oldest sale is taken off before the result is looked at, because a refused sale has been
  // answered too. If it stayed queued, the next successful sale would show its money.
  if (!pending_sales_.empty()) {
    sale = pending_sales_.front();
    pending_sales_.pop_front();
  }
  switch (result) {
    case 0: {
      std::int64_t money = 0;
      if (sale) {
        // The money is worked out from the static price, not read from the reply: 3 pieces at 20
        // give 60. An item without a price counts as 0.
        money = getStaticDataPrice(sale->itemId).value_or(0) * sale->count;
      } else {
        L.items.log("a sale was answered that was not asked for");
      }
      L.ui.QMMsgTextCreateWithString(fill_text(L.items.QMBagPstr(27), {std::to_string(money)}),
                                     kToastNotice);
      break;
    }
    case -1:
      toast(28, false);
      break;
    case -2:
      toast(29, false);
      break;
    case -3:
      toast(17, false);
      break;
    default:
      toast(30, false);
      break;
  }
  L.host.CQMStopRequestRunning();
}

// Shared by the replies to wearing, dragging and wearing better equipment, so the three show the
// same texts. It ends the wait itself; callers need not.
void BagMessages::show_wear_result(std::int64_t result) {
  L.host.CQMStopRequestRunning();
  switch (result) {
    case 0:
      toast(9, true);
      break;
    case -1:
      toast(2, false);
      break;
    case -2:
      toast(10, false);
      break;
    case -3:
      toast(11, false);
      break;
    default:
      toast(12, false);
      break;
  }
}

void BagMessages::rWearEquip(int, Message& m) {
  show_wear_result(m.i("result"));
}
void BagMessages::rDragWearEquip(int, Message& m) {
  show_wear_result(m.i("result"));
}

// Shows the outcome and ends the wait. The emptied slot arrives separately, as a push with equipId
// 0.
void BagMessages::rTakeDownEquip(int, Message& m) {
  L.host.CQMStopRequestRunning();
  switch (m.i("result")) {
    case 0:
      toast(6, true);
      break;
    case -1:
      toast(2, false);
      break;
    case -2:
      toast(7, false);
      break;
    default:
      toast(8, false);
      break;
  }
}

void BagMessages::rSellEquip(int, Message& m) {
  L.host.CQMStopRequestRunning();
  switch (m.i("result")) {
    case 0:
      toast(1, true);
      break;
    case -1:
      toast(2, false);
      break;
    case -2:
      toast(3, false);
      break;
    case -3:
      toast(4, false);
      break;
    default:
      toast(5, false);
      break;
  }
}

void BagMessages::QMOnBetterEquipWear(int, Message& m) {
  // Position 0 ends the wait without a text, whatever the result says. Any other position goes
  // through show_wear_result, which ends the wait as well, so both paths stop it exactly once.
  if (m.i("position") != 0) {
    show_wear_result(m.i("result"));
  } else {
    L.host.CQMStopRequestRunning();
  }
}

void BagMessages::____bagFullPush(int, Message&) {
  // The last argument makes the toast a held one, which waits in the UI's queue. No wait is ended,
  // as this push answers no request.
  L.ui.QMMsgTextCreateWithString(L.items.QMBagPstr(43), kToastFailure, true);
}

// ---- The copy ------------------------------------------------------------------------------

void BagMessages::rGetBagInfoItem(int, Message& m) {
  // On failure the stacks held stay as they are and the listeners are not called.
  if (m.i("result") != 0) return;
  L.items.bag.GetBagInfoItem(m.get("itemStr").as_text());
  L.items.QMBagItemVariationHander();
}

void BagMessages::rGetBagInfoEquip(int, Message& m) {
  if (m.i("result") != 0) return;
  // Replaces the whole list of bag pieces; "empty" or an empty text clears it. Unlike the fill of
  // the stacks, this does not call the listeners.
  L.items.bag.GetBagInfoEquip(m.get("itemStr").as_text());
}

void BagMessages::rGetNewItem(int, Message& m) {
  L.items.bag.getNewItem(m.text(addstr_));
  // Called after the copy has changed, so a listener that counts items sees the new number. It
  // runs once per message, even when the text changed nothing.
  L.items.QMBagItemVariationHander();
}

void BagMessages::rDelItem(int, Message& m) {
  L.items.bag.delItem(m.text(delstr_));
  L.items.QMBagItemVariationHander();
}

void BagMessages::rGetNewEquip(int, Message& m) {
  // Pieces and bind flags are two lists matched by position. Without flags no piece is added,
  // though the listeners still run.
  L.items.bag.getNewEquip(m.get("info").as_text(), m.get("bind").as_text());
  L.items.QMBagItemVariationHander();
}

void BagMessages::rDelEquip(int, Message& m) {
  // The text lists piece ids, as in "1|99"; ids not held are skipped. The details of a removed
  // piece stay in equipAttributeList.
  L.items.bag.delEquip(m.get("equipIdTblStr").as_text());
  L.items.QMBagItemVariationHander();
}

void BagMessages::after_worn_change() {
  L.items.panel.drawListOf(L.g.globalCharId, L.items.bag.myWearEquipList);
  L.items.neighbours.mainUIFlagEquipStrengthenMoneySP(std::nullopt);
}

void BagMessages::rGetWearEquipList(int, Message& m) {
  if (m.i("result") == 0) {
    // The bag keeps the parsed list only when own_list_ is true. For another character the
    // returned entries are drawn and then dropped.
    std::vector<WornEquipEntry> entries =
        L.items.bag.getWearList(m.get("equipBagInfo").as_text(), own_list_);
    if (own_list_) {
      after_worn_change();
    } else {
      L.items.panel.drawList(entries);
      L.items.neighbours.mainUIFlagEquipStrengthenMoneySP(std::nullopt);
    }
  }
  L.host.CQMStopRequestRunning();
}

void BagMessages::rEquipWearPush(int, Message& m) {
  // equipId 0 empties the slot. A piece whose details are not held yet enters with template -1:
  // pos 6 with piece 41 becomes {-1, 41, 6}.
  L.items.bag.referWearList(m.i("pos", 0), m.i("equipId", 0));
  after_worn_change();
}

void BagMessages::rGetCharWearList(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  // The details and the slots are two texts matched by position; a piece without a slot is left
  // out of the list.
  L.items.bag.getOherList(m.get("equipInfoStr").as_text(), m.get("posStr").as_text());
  L.items.panel.drawListOf(L.items.bag.otherCharId, L.items.bag.otherEquipList);
}

void BagMessages::rGetEquipDetails(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  L.items.equipTips.getInfo(m.get("info").as_text());
}

void BagMessages::rGetEquipAttribute(int, Message& m) {
  // A failed result is passed on instead of returning early, because the bag counts the failed
  // batch towards batchCount and asks again only when the transfer has ended.
  DetailBatch step = L.items.bag.on_details_batch(m.i("result"), m.get("info").text_ref(),
                                                  m.i("batchCount", 0), L.host.CQMUtilGetSysTick());
  if (step == DetailBatch::AskAgain) ask_all_details(true);
}

// rGetEquipAttribute runs only when a message arrives, so a transfer whose last batch is lost can
// be closed only from here.
void BagMessages::frame_step(std::int64_t now) {
  if (L.items.bag.close_quiet_transfer(now) == DetailBatch::AskAgain) ask_all_details(true);
}

void BagMessages::rEquipAttributeModifyPush(int, Message& m) {
  // Reads the details over the records held and leaves other pieces alone. A text that cannot be
  // read keeps the old record.
  L.items.bag.explainEquip(m.get("info").text_ref());
}

}  // namespace qm
