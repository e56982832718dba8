// Divination: the state record, the requests the board and the orb bag send, the checks made
// before sending, and what each reply changes and shows.
#include "growth/destiny.h"

#include "battle/battle.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "net/errcode_table.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Prefix of the debug lines this module writes, so that a refused figure in the log can be traced
// to divination.
constexpr const char* kTag = "【占卜】";

// The index is the key that qualityText takes. Entry 0 is a blank so that keys start at 1; callers
// use bare numbers such as 3 or 5, so a new text goes at the end and the bound in qualityText
// moves with it.
constexpr const char* kQualityText[] = {
    "",
    "升级成功",
    "卖出成功，获得能量%d点",
    "没有星运可以卖出",
    "没有星运可以拾取",
    "没有足够的星运格子",
    "厄运不幸降临",
    "把运数装备到角色身上即生效",
    "不能装备同种品质的星运",
    "幸运格未开放",
    "能量星运不可装备",
    "星运背包已满，不能卸下",
    "不能装备更多星运",
    "星运不存在",
    "异常了亲",
    "能量",
    "积分",
    "VIP%d免费开放",
    "免费开放此功能",
    "免费开放",
    "%d级开放",
    "您卖出的运数包含有紫色品质以上的运数，确定卖出吗？",
    "灵石",
};
// Indexed by the key of redeemText in the same way: entry 0 is blank, and 11 is both the last
// index and the bound checked there.
constexpr const char* kRedeemText[] = {
    "",     "积分兑换", "升级能量:", "1级",          "花费",     "兑换",
    "积分", "兑换成功", "兑换失败",  "命数背包已满", "数据错误", "积分不足",
};

// A figure the server reports: below 0 is out of range, keeps the old value and is logged.
void take(Logic& L, std::optional<std::int64_t>& dst, std::int64_t v, const char* name) {
  // Zero passes as a real figure. A field that was never reported stays unset after a refused
  // value, which is why readers use value_or.
  if (v < 0) {
    L.debug(std::string(kTag) + name + "超出范围: " + std::to_string(v));
    return;
  }
  dst = v;
}

// Only the first "%d" is replaced, and a pattern without one comes back unchanged. With n = 30,
// "卖出成功，获得能量%d点" becomes "卖出成功，获得能量30点".
std::string fill_d(std::string pattern, std::int64_t n) {
  std::size_t at = pattern.find("%d");
  if (at != std::string::npos) pattern.replace(at, 2, std::to_string(n));
  return pattern;
}
}  // namespace

// A key outside 1 to 22 gives an empty text instead of reading past the table.
std::string Destiny::qualityText(int key) const {
  if (key < 1 || key > 22) return "";
  return L.NSLocalizedString(kQualityText[key], "占卜系统");
}

std::string Destiny::redeemText(int key) const {
  if (key < 1 || key > 11) return "";
  return L.NSLocalizedString(kRedeemText[key], "占卜积分兑换");
}

// Connects the module to the network, the HUD, the battle view, the router and the named handlers.
// The callbacks installed here capture this, so the object must stay at its address for as long as
// any of them can still be called.
void Destiny::init() {
  declare_destiny_messages(L.net);
  for (const ErrcodeRow& c : errcode_rows()) {
    // The error table covers more than divination; both ends of the code range are included.
    // Registration attaches the localized text, which is what fail() later asks the net layer for.
    if (c.code < kDestinyCodeFirst || c.code > kDestinyCodeLast) continue;
    L.net.QMRegErrcode(c.name, c.code, L.NSLocalizedString(c.text, "Errcode"));
  }
  // Wraps a member function in a callable bound to this object, so every reply handler listed
  // below must have the signature (int, Message&).
  auto reg = [this](int id, void (Destiny::*fn)(int, Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protDivineOperId, &Destiny::MsgOnUIDivine);
  reg(protDivineHandleId, &Destiny::MsgOnDivine);
  reg(protDivineCharLotId, &Destiny::MsgOnQuality);
  reg(protDivinePickId, &Destiny::MsgOnPickup);
  reg(protDivineEnergyConvertId, &Destiny::MsgOnTransformIntoEnergy);
  reg(protDivineOneKeyConvertId, &Destiny::MsgOnOnebuttonIntoEnergy);
  reg(protDivineOneKeyPickId, &Destiny::MsgOnOnebuttonPickup);
  reg(protDivineOneKeyHandleId, &Destiny::MsgOnOnebuttonDivine);
  reg(protDivineUpgradeId, &Destiny::MsgOnUpgrade);
  reg(protDivineEquipId, &Destiny::MsgOnUselb);
  reg(protDivineEquipMoveId, &Destiny::QMMove_S2C);
  reg(S2C_protDivineMoveToId, &Destiny::QMMove2_S2C);
  reg(protDivinePointsExchangeId, &Destiny::_MsgReceiveToRedeem);
  register_handlers();
  // The HUD button does not open the board itself: it sends a request, and the board is built when
  // MsgOnUIDivine gets a successful reply.
  L.hud.neighbours.MsgClientClickUIDivineButton = [this] { MsgClientClickUIDivineButton(); };
  // The defeat advice's divination card opens the same board.
  L.battle.view.neighbours.MsgClientClickUIDivineButton = [this] {
    MsgClientClickUIDivineButton();
  };
  // Opening through the router skips the server: the interface is created at once from whatever
  // state the record holds, and the call's arguments are ignored.
  L.router.register_opener(kRouterOpenDestiny, [this](std::span<const Value>) -> Value {
    destinyInterfaceObjectId = QMCreateDestinyInterface();
    return Value();
  });
  L.router.register_opener(kRouterOpenQuailty, [this](std::span<const Value>) -> Value {
    qualityInterfaceObjectId = QMCreateQualityInterface();
    return Value();
  });
  L.router.register_opener(kRouterOpenDestinyRedeem, [this](std::span<const Value>) -> Value {
    QMDestinyRedeem();
    return Value();
  });
}

// Binds the names by which screen controls call back to the methods here. The strings must match
// the names the controls use, and some differ from the method they reach, as QMDestinyClickQuality
// does.
void Destiny::register_handlers() {
  auto& h = L.handlers;
  h.add("MsgClientClickUIDivineButton", [this] { MsgClientClickUIDivineButton(); });
  h.add("MsgClientClickDivineButton", [this] { MsgClientClickDivineButton(); });
  h.add("MsgClientClickOnebuttonPickup", [this] { MsgClientClickOnebuttonPickup(); });
  h.add("QMDestinyCloseBtn", [this] { QMDestinyCloseBtn(); });
  h.add("QMDestinyClickQuality", [this] { MsgClientQualityButton(); });
  h.add("QMDestinyOneButtonEnergy", [this] { QMDestinyOneButtonEnergy(); });
  // The answer of the confirmation box arrives as the second argument. Orbs are converted only on
  // kBoxOk; any other answer sends nothing.
  h.add("QMDestinyOneBtnEnergyOK", [this](int, int result) {
    if (result == kBoxOk) MsgClientClickOnebuttonIntoEnergy();
  });
  h.add("QMDestinyOneButtonDivine", [this] { MsgClientClickOnebuttonDivine(); });
  h.add("QMDivineLBBtn", [this](int id) { QMDivineLBBtn(id); });
  h.add("QMDestinyPopboxCloseBtn", [this] { QMDestinyPopboxCloseBtn(); });
  // The orb box's buttons carry no arguments, so seat, orb and type are read from destinyPopbox at
  // the moment of the click. With no box standing, the click does nothing.
  h.add("QMDivineClickTF", [this] {
    if (destinyPopbox) {
      MsgClientClickTransformIntoEnergy(destinyPopbox->positionId, destinyPopbox->lbId,
                                        destinyPopbox->type);
    }
  });
  h.add("QMDivineClickPU", [this] {
    if (destinyPopbox) MsgClientClickPickupButton(destinyPopbox->positionId);
  });
  h.add("QMDivineClickUpgrade", [this] {
    if (destinyPopbox) MsgClientClickUpgrade(destinyPopbox->positionId, destinyPopbox->type);
  });
  h.add("QMDivineClickUse", [this] {
    if (destinyPopbox) MsgClientClickUselb(destinyPopbox->positionId, destinyPopbox->type);
  });
  h.add("QMDestinyScriptDestructor", [this] { QMDestinyScriptDestructor(); });
  h.add("MsgClientClickClosedestiny", [this] { MsgClientClickClosedestiny(); });
  h.add("MsgClientClickClosepbone", [this](int type) { MsgClientClickClosepbone(type); });
  h.add("QMGetEnergy", [this] { return Value(QMGetEnergy()); });
  // The orb bag.
  h.add("QMQualityCloseBtn", [this] { QMQualityCloseBtn(); });
  h.add("QMDestinyClickRedeem", [this] { QMDestinyClickRedeem(); });
  h.add("MsgClientClickBackDestiny", [this] { MsgClientClickBackDestiny(); });
  h.add("QMDestinyClickUnopenLeft", [this](int id) { QMDestinyClickUnopenLeft(id); });
  h.add("QMDestinyClickUnopenRight", [this](int id) { QMDestinyClickUnopenRight(id); });
  h.add("QMQualityClick", [this](int id) { QMQualityClick(id); });
  h.add("QMQualityMove1", [this](int id, int target) { QMQualityMove1(id, target); });
  h.add("QMQualityMove2", [this](int id, int target) { QMQualityMove2(id, target); });
  h.add("QMQualityScriptDestructor", [this] { QMQualityScriptDestructor(); });
  h.add("MsgClientClickClosequality", [this] { MsgClientClickClosequality(); });
  h.add("QMGetPPid", [this](int id) { QMGetPPid(id); });
  // The points exchange.
  h.add("QMRedeemClickClose", [this] { QMRedeemClickClose(); });
  h.add("QMRedeemClickRedeem", [this] { QMRedeemClickRedeem(); });
  h.add("QMRedeemChange", [this](int id) { QMRedeemChange(id); });
  h.add("QMRedeemClickRedeemOk", [this] { QMRedeemClickRedeemOk(); });
  h.add("QMRedeemClickCancel", [this] { QMRedeemClickCancel(); });
  h.add("QMDestinyRedeemScriptDestructor", [this] { QMDestinyRedeemScriptDestructor(); });
  h.add("QMExchaneShowScene", [this](int orb) { QMExchaneShowScene(orb); });
  h.add("_click_exchange_closeScene", [this] { _click_exchange_closeScene(); });
  h.add("_click_exchange_add_btv", [this] { _click_exchange_add_btv(); });
  h.add("_click_exchange_minus_btv", [this] { _click_exchange_minus_btv(); });
  h.add("_click_exchange_max_btv", [this] { _click_exchange_max_btv(); });
  h.add("_click_exchange_exchange_btv", [this] { _click_exchange_exchange_btv(); });
}

// ---- Sheets ---------------------------------------------------------------------------------

void Destiny::hold_sheet(const std::string& plist, const std::string& owner) {
  // Sprite sheets are shared between owners. The first holder loads the sheet and later ones only
  // add their name; indexing the map creates the empty holder list that marks a sheet as not yet
  // loaded.
  auto& holders = sheetHolders_[plist];
  if (holders.empty()) L.host.CQMaddSpriteFramesWithFile(plist);
  holders.insert(owner);
}

void Destiny::release_sheet(const std::string& plist, const std::string& owner) {
  // An unknown sheet, or an owner that does not hold it, changes nothing, so a second release by
  // the same owner cannot take the sheet from the others.
  auto it = sheetHolders_.find(plist);
  if (it == sheetHolders_.end() || it->second.erase(owner) == 0) return;
  if (!it->second.empty()) return;
  // The entry goes together with the sheet, so the next hold finds no holders and loads it again.
  sheetHolders_.erase(it);
  L.host.CQMremoveSpriteFramesFromFile(plist);
}

// ---- Requests -------------------------------------------------------------------------------

void Destiny::request(int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
  // Without a message for this id nothing is sent and the busy state is not started, since no
  // reply would come to end it.
  Message* m = L.net.QMProtGet(id);
  if (!m) return;
  m->set(fields);
  L.net.QMNetSendProt(L.g.globalFd, *m);
  // Starts the busy state that the reply handlers below end through stop_busy, on success and on
  // failure alike. A handler with a path that skips it would leave the request marked as running.
  L.host.CQMStartRequestRunning();
}

void Destiny::stop_busy() {
  L.host.CQMStopRequestRunning();
}

void Destiny::fail(std::int64_t result) {
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

// Asks for the board. The field divNoPickIds goes out as the word "empty" and comes back in the
// reply holding the orbs that lie on the board.
void Destiny::MsgClientClickUIDivineButton() {
  request(protDivineOperId, {{"charId", Value(L.g.globalCharId)}, {"divNoPickIds", "empty"}});
}

void Destiny::MsgClientClickDivineButton() {
  // The board holds 12 orbs. With 12 or more the player gets the "no free slot" text and the
  // server is not asked.
  if (destinyDivine.divLuckballNumber >= 12) {
    L.ui.QMMsgTextCreateWithString(qualityText(5), kToastFailure);
    return;
  }
  // Sends the star level last reported by the server, or 1 while none is known.
  request(protDivineHandleId, {{"charId", Value(L.g.globalCharId)},
                               {"divLv", Value(destinyDivine.divQuality.value_or(1))}});
}

void Destiny::MsgClientClickOnebuttonDivine() {
  if (destinyDivine.divLuckballNumber >= 12) {
    L.ui.QMMsgTextCreateWithString(qualityText(5), kToastFailure);
    return;
  }
  request(protDivineOneKeyHandleId, {{"charId", Value(L.g.globalCharId)}});
}

void Destiny::MsgClientClickPickupButton(int position) {
  // Seats count from 1 and the list from 0, so seat 3 reads divLuckball[2]. A seat outside the
  // list sends an empty orb id, and the answer is left to the server.
  std::string orb = position >= 1 && position <= static_cast<int>(destinyDivine.divLuckball.size())
                        ? destinyDivine.divLuckball[position - 1]
                        : "";
  request(protDivinePickId,
          {{"charId", Value(L.g.globalCharId)}, {"seatId", position}, {"divId", orb}});
}

void Destiny::MsgClientClickTransformIntoEnergy(int position, std::int64_t orbId, int boxType) {
  // Kept for MsgOnTransformIntoEnergy, which decides by this value, not by the reply, which list
  // changed: 0 is the board, 2 the unworn orbs of the bag. It must be set before the reply can
  // arrive.
  luckballTpye = boxType;
  request(protDivineEnergyConvertId, {{"charId", Value(L.g.globalCharId)},
                                      {"seatId", position},
                                      {"divId", Value(orbId)},
                                      {"divIds", "empty"},
                                      {"divType", boxType}});
}

void Destiny::MsgClientClickOnebuttonIntoEnergy() {
  // An empty board is answered here with a toast and costs no request.
  if (destinyDivine.divLuckballNumber <= 0) {
    L.ui.QMMsgTextCreateWithString(qualityText(3), kToastFailure);
    return;
  }
  request(protDivineOneKeyConvertId, {{"charId", Value(L.g.globalCharId)}});
}

void Destiny::MsgClientClickOnebuttonPickup() {
  if (destinyDivine.divLuckballNumber <= 0) {
    L.ui.QMMsgTextCreateWithString(qualityText(4), kToastFailure);
    return;
  }
  request(protDivineOneKeyPickId, {{"charId", Value(L.g.globalCharId)}});
}

void Destiny::MsgClientQualityButton() {
  request(protDivineCharLotId, {{"charId", Value(L.g.globalCharId)}});
}

// ---- Replies --------------------------------------------------------------------------------

void Destiny::take_board(const std::string& text) {
  // The count is kept beside the list because the checks before a request read the count. Set both
  // together, or those checks judge an old board.
  destinyDivine.divLuckball = parse_board_list(text);
  destinyDivine.divLuckballNumber = static_cast<int>(destinyDivine.divLuckball.size());
}

void Destiny::redraw_board() {
  // The drawn orbs go first, so an empty list ends as an empty board and a shorter one leaves no
  // stale orbs behind.
  QMCleanDivineLB();
  if (!destinyDivine.divLuckball.empty()) QMShowlb(destinyDivine.divLuckball);
}

std::vector<OrbRecord> Destiny::records(const std::string& text) const {
  return parse_orb_records(text);
}

// The first part is the text built from the tables for this orb and level, the second the energy
// in hand, which counts as 0 until the server has reported it.
std::pair<std::string, std::int64_t> Destiny::FDGetEXP(std::int64_t orbId,
                                                       std::int64_t level) const {
  return {FDGetEXP_text(orbId, level, tables()), destinyDivine.divEnergy.value_or(0)};
}

void Destiny::QMShowlb(const std::vector<std::string>& list) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    // An empty entry is skipped but still takes its seat: the list {"5", "", "7"} draws at seats 1
    // and 3.
    if (list[k].empty()) continue;
    std::int64_t id = 0;
    // stoll throws on text that is no number or does not fit. Such an entry is handled as id 0, so
    // one bad entry does not stop the rest of the board from being drawn.
    try {
      id = std::stoll(list[k]);
    } catch (...) {
      id = 0;
    }
    const DestinyRow* row = tables().row(id);
    QMCreateDivineLB(list[k], row ? row->destiny_name : "", static_cast<int>(k + 1),
                     QMGetYS(id, tables()));
  }
}

// Side 1 is the worn orbs, side 2 the unworn ones. Each record carries its own seat, so unlike on
// the board the position in the list does not matter.
void Destiny::QMShowlbQuality(const std::vector<OrbRecord>& recs, int side) {
  for (const OrbRecord& r : recs) {
    // Only a record with neither seat nor id is passed over; one with a seat but no usable id is
    // still drawn, without a name.
    if (r.seat.empty() && r.id.empty()) continue;
    std::int64_t id = r.id_n();
    const DestinyRow* row = tables().row(id);
    QMCreateQualityLB(r.seat_n(), id, r.lv_n(), r.exp, side, id > 0 && row ? row->destiny_name : "",
                      QMGetYS(id, tables()));
  }
}

void Destiny::MsgOnUIDivine(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    // A success that comes after the player has left the walking scene opens nothing and
    // says nothing: it is no error.
    if (L.g.globalBeInGameScene) {
      // The board received again is built anew in place of the standing one, never over it.
      QMDestinyCloseBtn();
      take(L, destinyDivine.divEnergy, m.i("divEnergy"), "divEnergy");
      take(L, destinyDivine.divPoints, m.i("divPoints"), "divPoints");
      std::int64_t lv = m.i("divLv");
      // Star levels run from 1 to 5. Another value is logged and the former level stays, so the
      // next divination request does not send it back.
      if (lv >= 1 && lv <= 5) {
        destinyDivine.divQuality = lv;
      } else {
        L.debug(std::string(kTag) + "星级超出范围: " + std::to_string(lv));
      }
      // These point into the shared tables and copy nothing.
      destinyDivine.divQualityInfo = &tables().divination;
      destinyDivine.divLuckballInfo = &tables().destiny;
      // Energy, points and level are stored before the interface is created; the orbs are drawn
      // after it, as they need a board to stand on.
      destinyInterfaceObjectId = QMCreateDestinyInterface();
      take_board(m.s("divNoPickIds"));
      if (!destinyDivine.divLuckball.empty()) QMShowlb(destinyDivine.divLuckball);
    }
  } else {
    fail(result);
  }
  stop_busy();
}

void Destiny::MsgOnDivine(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    std::int64_t lv = m.i("divLv");
    if (lv >= 1 && lv <= 5) destinyDivine.divQuality = lv;
    // Zero means the bad-luck orb came up. No orb joins the board; the toast joins notice 3, the
    // orb's price and the currency word, so a price of 500 ends in "500灵石". A missing notice or
    // row gives an empty head or a price of 0.
    if (m.i("divIsWhite") == 0) {
      const DestinyRow* bad = tables().row(kOrbBadLuck);
      auto n = tables().notice.find(3);
      std::string head = n == tables().notice.end() ? "" : n->second.notice_content;
      L.ui.QMMsgTextCreateWithString(
          head + std::to_string(bad ? bad->destiny_price : 0) + qualityText(22), kToastFailure);
    } else {
      std::vector<std::string> list = parse_board_list(m.s("divLotId"));
      if (!list.empty()) {
        // The old count tells whether the list grew. Going from 3 orbs to 4, only the last one is
        // drawn, at seat 4, and the three standing orbs are left alone.
        std::size_t before = static_cast<std::size_t>(destinyDivine.divLuckballNumber);
        destinyDivine.divLuckball = list;
        if (list.size() > before) {
          destinyDivine.divLuckballNumber = static_cast<int>(list.size());
          std::int64_t id = 0;
          try {
            id = std::stoll(list.back());
          } catch (...) {
          }
          const DestinyRow* row = tables().row(id);
          QMCreateDivineLB(list.back(), row ? row->destiny_name : "",
                           destinyDivine.divLuckballNumber, QMGetYS(id, tables()));
        }
      }
    }
    take(L, destinyDivine.divPoints, m.i("divPoints"), "divPoints");
    take(L, destinyDivine.divCoins, m.i("divCoins"), "divCoins");
    // Comes after the new points and coins are stored, so that the refresh has them to show.
    QMRefreshDivineData();
  } else {
    fail(result);
    if (result == 1102003) L.ui.QMJumptoHelperSceneWithoutResource(1, divineInterface);
  }
  stop_busy();
}

void Destiny::MsgOnOnebuttonDivine(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    std::int64_t lv = m.i("divLv");
    if (lv >= 1 && lv <= 5) destinyDivine.divQuality = lv;
    take(L, destinyDivine.divPoints, m.i("divPoints"), "divPoints");
    take(L, destinyDivine.divCoins, m.i("divCoins"), "divCoins");
    QMRefreshDivineData();
    // One reply can bring several orbs at once, so the whole board is redrawn, where MsgOnDivine
    // adds a single one.
    take_board(m.s("divIds"));
    redraw_board();
  } else {
    fail(result);
  }
  stop_busy();
}

void Destiny::MsgOnPickup(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    take_board(m.s("divIds"));
    QMCleanDivineLB();
    // The box remembers a seat of the list that was just replaced, so it closes before the new
    // orbs are drawn.
    close_popbox();
    if (!destinyDivine.divLuckball.empty()) QMShowlb(destinyDivine.divLuckball);
  } else {
    close_popbox();
    fail(result);
  }
  stop_busy();
}

void Destiny::MsgOnTransformIntoEnergy(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    // Read before take() overwrites it, because the toast shows the gain: 120 before and 150 after
    // reads as 30. A refused negative figure leaves the energy as it was and shows 0.
    std::int64_t before = destinyDivine.divEnergy.value_or(0);
    take(L, destinyDivine.divEnergy, m.i("divEnergy"), "divEnergy");
    // The same reply field has two formats: a plain board list for type 0, and orb records with
    // seat, level and experience for type 2.
    if (luckballTpye == 0) {
      take_board(m.s("divIds"));
    } else if (luckballTpye == 2) {
      destinyDivine.divUnWearlb = records(m.s("divIds"));
    }
    close_popbox();
    if (luckballTpye == 0) {
      QMCleanDivineLB();
      QMRefreshDivineData();
      if (!destinyDivine.divLuckball.empty()) QMShowlb(destinyDivine.divLuckball);
    } else if (luckballTpye == 2) {
      // The orb that ppId referred to may be gone after the sale, so the choice is dropped. Only
      // side 2 is cleared and redrawn; worn orbs cannot change here.
      ppId.reset();
      QMCleanQualityLB(2);
      QMRefreshQualityData();
      QMShowlbQuality(destinyDivine.divUnWearlb, 2);
    }
    L.ui.QMMsgTextCreateWithString(
        fill_d(qualityText(2), destinyDivine.divEnergy.value_or(0) - before), kToastNotice);
  } else {
    fail(result);
    // The box closes on failure too, and the choice in the bag is dropped, so the player starts
    // again from a fresh click.
    close_popbox();
    if (luckballTpye == 2) ppId.reset();
  }
  stop_busy();
}

void Destiny::MsgOnOnebuttonIntoEnergy(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    std::int64_t before = destinyDivine.divEnergy.value_or(0);
    // This reply names its field "energy", where the single conversion uses "divEnergy"; both feed
    // the same figure.
    take(L, destinyDivine.divEnergy, m.i("energy"), "divEnergy");
    // No list is read from this reply: success means the board is empty, so list and count are
    // cleared here, together.
    destinyDivine.divLuckball.clear();
    destinyDivine.divLuckballNumber = 0;
    QMCleanDivineLB();
    QMRefreshDivineData();
    L.ui.QMMsgTextCreateWithString(
        fill_d(qualityText(2), destinyDivine.divEnergy.value_or(0) - before), kToastNotice);
  } else {
    fail(result);
  }
  stop_busy();
}

void Destiny::MsgOnOnebuttonPickup(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    take_board(m.s("divIds"));
    // Picking up everything can still leave orbs on the board, so what the reply lists is drawn
    // again.
    redraw_board();
  } else {
    fail(result);
  }
  stop_busy();
}

void Destiny::MsgOnQuality(int, Message& m) {
  std::int64_t result = m.i("result");
  if (result == 0) {
    // The orb bag received again is built anew in place of the standing one, never over it.
    QMQualityCloseBtn();
    take(L, destinyDivine.divEnergy, m.i("energy"), "divEnergy");
    // Both lists are stored before the interface is created and drawn only at the end, once the
    // board has been taken down.
    destinyDivine.divUnWearlb = records(m.s("unusedIds"));
    destinyDivine.divWearlb = records(m.s("useIds"));
    qualityInterfaceObjectId = QMCreateQualityInterface();
    if (destinyInterfaceObjectId != 0) {
      // The id is copied and zeroed before the removal, so that code run while the root is being
      // freed already finds no board registered.
      int board = destinyInterfaceObjectId;
      destinyInterfaceObjectId = 0;
      L.ui._uiRemoveFromParent(board);
      // The destructor runs when the host frees the root; run it here when it did not.
      if (divineInterface != 0) QMDestinyScriptDestructor();
    }
    divineInterface = 0;
    QMDestinyDataClean();
    // The numbers are the sides QMShowlbQuality expects: 1 for worn orbs, 2 for unworn ones.
    // Swapping them would put the orbs on the wrong half.
    QMShowlbQuality(destinyDivine.divWearlb, 1);
    QMShowlbQuality(destinyDivine.divUnWearlb, 2);
  } else {
    fail(result);
    close_popbox();
  }
  stop_busy();
}

}  // namespace qm
