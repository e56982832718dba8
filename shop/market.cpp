/*
 * Runs the exchange screen, whose one list node shows the market (tab 1), the player's own
 * listings (tab 2) or the bag goods that can be put up for sale (tab 3). Switching a view or
 * filter sends a request; the reply handlers parse the text into listings or sellable and call
 * draw, which rebuilds the buttons and their maps. Click handlers go from button to entry through
 * those maps and send the buy, cancel or sell message. The bag list arrives in batches, joined in
 * batch_ while sellWait_ watches for a lost transfer, so transfer_step has to be called with the
 * current tick.
 */
#include "shop/market.h"

#include <algorithm>

#include "items/item_tables.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/screen_kit.h"
#include "shop/shop_data.h"
#include "shop/shop_messages.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kTag = "【交易所】";
constexpr int kGold = 0xFFD700;
constexpr int kRed = 0xFF3030;
// The hours sent by the sell button. The caption in draw() writes 8 and works out the fee from a
// literal 8, so the two must change together.
constexpr int kSellHours = 8;

// Parses t and tells whether it lies in lo to hi. The fallback lo - 1 makes text that is no number
// fail the same check: with lo -1 it becomes -2, while a real "-1" passes. out is written on
// failure too, so callers drop the record.
bool whole(const std::string& t, std::int64_t& out, std::int64_t lo, std::int64_t hi) {
  out = number_or(t, lo - 1);
  return out >= lo && out <= hi;
}
}  // namespace

// Reads nine fields split by "|", in the order shown by the SendGoodsString default in init; field
// 6, the level, is not kept. One bad field drops its whole record, and the others are still read.
std::vector<MarketListing> parse_listings(const std::string& text) {
  std::vector<MarketListing> out;
  if (text.empty() || text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, ";")) {
    auto f = QMUtilStringSplit(rec, "|");
    if (f.size() < 9) continue;
    MarketListing l;
    // The declared default of SendGoodsString is a line of field names; its first field is no
    // number, so it yields no listing. EquipDynamicId may be -1, the mark of goods that are not
    // equipment.
    if (!whole(f[0], l.ExchangeId, 0, ranges::kAmountMax) ||
        !whole(f[1], l.CharId, 0, ranges::kAmountMax) ||
        !whole(f[3], l.TemplateId, 0, ranges::kCountMax) ||
        !whole(f[4], l.EquipDynamicId, -1, ranges::kAmountMax) ||
        !whole(f[5], l.Count, 1, ranges::kCountMax) ||
        !whole(f[7], l.EndTime, 0, ranges::kAmountMax) ||
        !whole(f[8], l.Price, 0, ranges::kCountMax)) {
      continue;
    }
    l.SellerName = f[2];
    out.push_back(l);
  }
  return out;
}

// Fields are template, equipment id, count and bind mark, the last being 0 or 1. A count below 1
// or another bind value drops the record.
std::vector<SellableGoods> parse_sellable(const std::string& text) {
  std::vector<SellableGoods> out;
  if (text.empty() || text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(text, ";")) {
    auto f = QMUtilStringSplit(rec, "|");
    if (f.size() < 4) continue;
    SellableGoods g;
    std::int64_t bind = 0;
    if (!whole(f[0], g.TemplateId, 0, ranges::kCountMax) ||
        !whole(f[1], g.EquipDynamicId, -1, ranges::kAmountMax) ||
        !whole(f[2], g.Count, 1, ranges::kCountMax) || !whole(f[3], bind, 0, 1)) {
      continue;
    }
    g.isbind = static_cast<int>(bind);
    out.push_back(g);
  }
  // Equipment first, the other goods after, each in bag order.
  std::stable_sort(out.begin(), out.end(), [](const SellableGoods& a, const SellableGoods& b) {
    // Compares two booleans, so just the kind decides and the stable sort keeps the rest:
    // equipment ids -1, 7, -1, 9 become 7, 9, -1, -1.
    return (a.EquipDynamicId != -1) > (b.EquipDynamicId != -1);
  });
  return out;
}

// The limits are strict: 43200 seconds is "长" and 43201 "非常长"; 7200 is "中" and 1800 "短". A listing
// already past its end gives a negative number and also reads "短".
std::string listing_time_left(std::int64_t s) {
  if (s > 12 * 3600) return "非常长";
  if (s > 2 * 3600) return "长";
  if (s > 1800) return "中";
  return "短";
}

// Declares the messages, then ties replies, clicks and the screen's opener to this object. The
// handler names must match the strings given to thin_button and open_thin_screen further down.
void Market::init() {
  namespace P = Prot_Exchange_Id;
  L.net.QMProtInclude(
      "Prot_Exchange_Id",
      {
          {P::CS_GetExchangeList,
           {{"CharId", -1},
            {"Type", -1},
            {"SubType", -1},
            {"Level", -1},
            {"Color", -1},
            {"page", 1}}},
          {P::SC_OnGetExchangeList,
           {{"SendGoodsString",
             "ExchangeId|CharId|SellerName|TemplateId|EquipDynamicId|Count|Level|EndTime|Price"},
            {"TotalCount", 0},
            {"AllPages", 1},
            {"CurPage", 1},
            {"result", -1}}},
          {P::CS_BuyGoods, {{"CharId", -1}, {"ExchangeId", -1}, {"Count", -1}}},
          {P::SC_OnBuyGoods, {{"result", -1}}},
          {P::CS_SellGoods,
           {{"CharId", -1},
            {"TemplateId", -1},
            {"EquipDynamicId", -1},
            {"Count", -1},
            {"Price", -1},
            {"LeftTime", -1}}},
          {P::SC_OnSellGoods, {{"result", -1}}},
          {P::CS_CancelSelling, {{"CharId", -1}, {"ExchangeId", -1}, {"Count", -1}}},
          {P::SC_OnCancelSelling, {{"Count", -1}, {"result", -1}}},
          {P::CS_GetBagGoods, {{"CharId", -1}}},
          {P::SC_OnGetBagGoods,
           {{"SendGoodsString", "empty"},
            {"AllTimes", 1},
            {"CurTimes", 1},
            {"TotalCount", 0},
            {"result", -1}}},
      });
  L.net.QMProtRegHandler(P::SC_OnGetExchangeList,
                         [this](int fd, Message& m) { OnGetExchangeList(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnBuyGoods, [this](int fd, Message& m) { OnBuyGoods(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnSellGoods, [this](int fd, Message& m) { OnSellGoods(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnCancelSelling,
                         [this](int fd, Message& m) { OnCancelSelling(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnGetBagGoods, [this](int fd, Message& m) { OnGetBagGoods(fd, m); });
  auto& h = L.handlers;
  // A value other than 0 means the previous page, 0 or none the next.
  h.add("updateGoodsListMessage",
        [this](Value dir) { updateGoodsListMessage(dir.as_int(0) != 0); });
  h.add("QMBourseNextPage", [this] { updateGoodsListMessage(false); });
  h.add("QMBoursePrevPage", [this] { updateGoodsListMessage(true); });
  // draw() tags the four filter buttons 200 to 203. A click moves that column one entry on, and
  // choose_filter wraps it back to the first after the last.
  h.add("QMBourseFilter", [this](int button) {
    const int tag = L.host.CQMSpriteGetTag(button);
    const int column = tag - 200;
    if (column < 0 || column > 3) return;
    choose_filter(column, filter[static_cast<std::size_t>(column)] + 1);
  });
  // Goes from button to ExchangeId and then to the listing, so nothing is sent if the listing has
  // left the list. The whole count of the listing is bought.
  h.add("QMBourseBuy", [this](int button) {
    auto it = buyButtons.find(button);
    if (it == buyButtons.end()) return;
    for (const MarketListing& l : listings) {
      if (l.ExchangeId != it->second) continue;
      if (L.net.send_once(
              Prot_Exchange_Id::CS_BuyGoods, {Prot_Exchange_Id::SC_OnBuyGoods},
              {{"CharId", L.g.globalCharId}, {"ExchangeId", l.ExchangeId}, {"Count", l.Count}}) >
          0) {
        // Started just when the message really went out; otherwise no reply would come from this
        // click to stop it.
        L.host.CQMStartRequestRunning();
      }
    }
  });
  h.add("QMBourseCancel", [this](int button) {
    auto it = cancelButtons.find(button);
    if (it == cancelButtons.end()) return;
    for (const MarketListing& l : listings) {
      if (l.ExchangeId != it->second) continue;
      if (L.net.send_once(
              Prot_Exchange_Id::CS_CancelSelling, {Prot_Exchange_Id::SC_OnCancelSelling},
              {{"CharId", L.g.globalCharId}, {"ExchangeId", l.ExchangeId}, {"Count", l.Count}}) >
          0) {
        L.host.CQMStartRequestRunning();
      }
    }
  });
  h.add("QMBourseSell", [this](int button) {
    auto it = sellButtons.find(button);
    // The map holds positions, not ids, so the position is checked against the present size before
    // it is used.
    if (it == sellButtons.end() || it->second >= sellable.size()) return;
    const ItemRow* row = data_item_Item(sellable[it->second].TemplateId);
    // The asking price per piece is the item's table value, at least 1; an item without a row is
    // offered at 1.
    const std::int64_t unit =
        row ? std::max<std::int64_t>(1, static_cast<std::int64_t>(row->item_value)) : 1;
    sell(it->second, kSellHours, unit);
  });
  // With rebuild true an open screen stays and just its list changes. The opener below passes
  // false and gets a fresh screen.
  h.add("QMBourseTabMarket", [this] { QMCreateBourseListScene(true, 1); });
  h.add("QMBourseTabMine", [this] { QMCreateBourseListScene(true, 2); });
  h.add("QMBourseTabSell", [this] { open_sell(); });
  h.add("QMBourseClose", [this] {
    if (bourseUI) L.ui._uiRemoveFromParent(bourseUI);
  });
  h.add("QMBourseDestructor", [this] {
    // With listNode_ at 0, draw() returns at once, so a reply that arrives after closing changes
    // data but no sprites.
    bourseUI = listNode_ = 0;
    buyButtons.clear();
    cancelButtons.clear();
    sellButtons.clear();
  });
  L.router.register_opener(QMgameFunctionType::openBourse, [this](std::span<const Value>) {
    QMCreateBourseListScene(false, 1);
    return Value();
  });
}

void Market::reset_for_entry() {
  if (bourseUI) L.ui._uiRemoveFromParent(bourseUI);
  listings.clear();
  sellable.clear();
  batch_.clear();
  // Ends a running bag transfer, so that transfer_step does not report a list asked for before the
  // reset as lost.
  sellWait_.end();
  filter = {0, 0, 0, 0};
  curPage = allPages = 1;
  tab = 1;
}

// Shows view 1 or 2; view 3 is reached through open_sell. The old entries are cleared and the
// empty list drawn before page 1 is asked for.
void Market::QMCreateBourseListScene(bool rebuild, int t) {
  if (t != 1 && t != 2) return;
  if (bourseUI && !rebuild) L.ui._uiRemoveFromParent(bourseUI);
  tab = t;
  // After a removal above, this relies on QMBourseDestructor having set bourseUI to 0; with a
  // handle left in place no new screen would be built.
  if (!bourseUI) {
    ThinScreen s = open_thin_screen(L, "交易所", "QMBourseClose", "QMBourseDestructor");
    bourseUI = s.root;
    thin_button(L, s.root, "市场", "QMBourseTabMarket", 130, 640);
    thin_button(L, s.root, "我的出售", "QMBourseTabMine", 130, 560);
    thin_button(L, s.root, "出售物品", "QMBourseTabSell", 130, 480);
    thin_button(L, s.root, "上一页", "QMBoursePrevPage", 420, 70);
    thin_button(L, s.root, "下一页", "QMBourseNextPage", 720, 70);
    listNode_ = L.host.CQMSpriteNew(false);
    L.host.CQMAddSpriteToSprite(s.root, listNode_, std::nullopt, std::nullopt);
  }
  listings.clear();
  sellable.clear();
  draw();
  SendMesgToInquireBourseList(1, tab);
}

// Turns the filter positions into the server's codes; a position outside its list is sent as -1.
// Kind 2 sends the player's own id to get their listings, other kinds send -1. A page below 1
// becomes 1.
void Market::SendMesgToInquireBourseList(int page, int kind) {
  const MarketKind& k = marketKind()[static_cast<std::size_t>(filter[0])];
  auto value = [](const std::vector<std::pair<std::string, int>>& list, int pos) {
    return pos >= 0 && pos < static_cast<int>(list.size())
               ? list[static_cast<std::size_t>(pos)].second
               : -1;
  };
  L.host.CQMStartRequestRunning();
  L.net.send(Prot_Exchange_Id::CS_GetExchangeList,
             {{"CharId", kind == 2 ? Value(L.g.globalCharId) : Value(-1)},
              {"Type", k.id},
              {"SubType", value(k.kind_2, filter[1])},
              {"Level", value(k.kind_3, filter[2])},
              {"Color", value(k.kind_4, filter[3])},
              {"page", std::max(1, page)}});
}

// true goes back, false forward, and both wrap: with 5 pages, back from 1 gives 5 and forward from
// 5 gives 1. With a single page the result equals curPage and nothing is sent.
void Market::updateGoodsListMessage(bool dir) {
  int page =
      dir ? (curPage <= 1 ? allPages : curPage - 1) : (curPage >= allPages ? 1 : curPage + 1);
  if (page == curPage) return;
  SendMesgToInquireBourseList(page, tab);
}

void Market::choose_filter(int column, int entry) {
  const auto& kinds = marketKind();
  if (column == 0) {
    // The other three lists belong to the chosen kind, so their positions go back to 0; an old
    // position could lie beyond the new kind's list.
    filter = {entry % static_cast<int>(kinds.size()), 0, 0, 0};
  } else {
    const MarketKind& k = kinds[static_cast<std::size_t>(filter[0])];
    const auto& list = column == 1 ? k.kind_2 : column == 2 ? k.kind_3 : k.kind_4;
    // Wraps the position: entry 4 in a list of 4 becomes 0. The list must not be empty, as its
    // size is the divisor.
    filter[static_cast<std::size_t>(column)] = entry % static_cast<int>(list.size());
  }
  // Starts at page 1, as the old page number belonged to another result.
  SendMesgToInquireBourseList(1, tab);
}

void Market::open_sell() {
  if (!bourseUI) QMCreateBourseListScene(false, 1);
  // Set after the call above, which leaves tab at 1. A reply or redraw from here on uses the
  // selling view.
  tab = 3;
  listings.clear();
  batch_.clear();
  draw();
  // The wait starts before the request goes out, with the same tick clock that transfer_step is
  // compared against.
  sellWait_.start(L.host.CQMUtilGetSysTick());
  L.host.CQMStartRequestRunning();
  L.net.send(Prot_Exchange_Id::CS_GetBagGoods, {{"CharId", L.g.globalCharId}});
}

// Gives up a bag list that did not arrive in full. Ending the wait means the loss is reported
// once, and the partial text is dropped so it cannot mix with the next transfer.
void Market::transfer_step(std::int64_t tick) {
  if (!sellWait_.lost(tick)) return;
  L._LogInfo(kTag, "出售物品列表未收全，已放弃");
  sellWait_.end();
  batch_.clear();
  L.host.CQMStopRequestRunning();
  L.net.tell_list_lost("出售物品列表");
}

// Puts up the whole stack at position k. hours must be a duration for which stall_cost_gold gives
// a fee, or nothing is sent. unitPrice is per piece: 3 pieces at 5 are later listed for 15.
void Market::sell(std::size_t k, int hours, std::int64_t unitPrice) {
  if (k >= sellable.size() || !stall_cost_gold(hours) || !ranges::count(unitPrice)) return;
  const SellableGoods& g = sellable[k];
  if (L.net.send_once(Prot_Exchange_Id::CS_SellGoods, {Prot_Exchange_Id::SC_OnSellGoods},
                      {{"CharId", L.g.globalCharId},
                       {"TemplateId", g.TemplateId},
                       {"EquipDynamicId", g.EquipDynamicId},
                       {"Count", g.Count},
                       {"Price", unitPrice},
                       {"LeftTime", hours}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Market::error_text(std::int64_t result) {
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

// On failure the listings and page numbers on screen stay as they were.
void Market::OnGetExchangeList(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  if (result != 0) {
    error_text(result);
    return;
  }
  const std::int64_t all = m.i("AllPages", 1), cur = m.i("CurPage", 1);
  // allPages is settled first because it is the upper bound for curPage: AllPages 0 becomes 1, and
  // CurPage 7 of 3 becomes 3. The clamp before the cast also keeps the number within int.
  allPages = static_cast<int>(std::clamp<std::int64_t>(all, 1, 100000));
  curPage = static_cast<int>(std::clamp<std::int64_t>(cur, 1, allPages));
  listings = parse_listings(m.s("SendGoodsString"));
  draw();
}

void Market::OnBuyGoods(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  if (result == 0) {
    L.ui.QMMsgTextCreateWithString("购买成功，物品已经邮件发送给您了！");
  } else {
    error_text(result);
  }
  // Asked for after a failure as well, so the page on screen is brought up to date either way.
  SendMesgToInquireBourseList(curPage, tab);
}

void Market::OnSellGoods(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  if (result != 0) {
    error_text(result);
    return;
  }
  L.ui.QMMsgTextCreateWithString("上架成功");
  // Asks for the bag again, since the stack just put up should no longer be offered. After a
  // failure the list stays as it is.
  open_sell();
}

void Market::OnCancelSelling(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  if (result == 0) {
    L.ui.QMMsgTextCreateWithString("下架成功，物品已发送至邮箱，请注意查收！");
  } else {
    error_text(result);
  }
  // The player's own listings are loaded from page 1 whatever the result, and tab is set first so
  // the reply is drawn with cancel buttons.
  tab = 2;
  SendMesgToInquireBourseList(1, 2);
}

// Collects the batches: with AllTimes 3, batch 1 clears the buffer, 1 and 2 are appended and
// return, and 3 is appended and leads to parsing. The failure paths also end the wait and the
// running mark, as no further batch is expected.
void Market::OnGetBagGoods(int, Message& m) {
  const std::int64_t result = m.i("result");
  if (result != 0) {
    sellWait_.end();
    batch_.clear();
    L.host.CQMStopRequestRunning();
    error_text(result);
    return;
  }
  const std::int64_t cur = m.i("CurTimes"), all = m.i("AllTimes");
  if (!ranges::within(all, 1, 1000) || !ranges::within(cur, 1, all)) {
    // No list can be read from it: the list ends, to be asked for again.
    L._LogInfo(kTag, "出售物品批次无效，略过");
    sellWait_.end();
    batch_.clear();
    L.host.CQMStopRequestRunning();
    return;
  }
  if (cur == 1) batch_.clear();
  // The raw text is joined and parsed once at the end, so a record cut at the border of two
  // batches is read whole.
  batch_ += m.s("SendGoodsString");
  if (cur != all) return;
  sellWait_.end();
  L.host.CQMStopRequestRunning();
  sellable = parse_sellable(batch_);
  batch_.clear();
  draw();
}

// Rebuilds the list node for the current tab. The maps are cleared with the sprites, because they
// are keyed by the handles of the removed buttons.
void Market::draw() {
  if (!listNode_) return;
  L.ui._uiRemoveAllChildren(listNode_);
  buyButtons.clear();
  cancelButtons.clear();
  sellButtons.clear();
  double y = 650;
  if (tab == 3) {
    // The fee is read without a check, so 8 hours must stay a duration stall_cost_gold knows. Red
    // shows that the player's money is below the fee; the buttons are drawn all the same.
    thin_label(L, listNode_,
               "出售物品（上架8小时，手续费" + std::to_string(*stall_cost_gold(8)) + "灵石）", 260,
               y, L.golbalCharData().money < *stall_cost_gold(8) ? kRed : kGold);
    // Shows at most 20 goods. The map stores the position in sellable, so a change of that list
    // has to be followed by a draw, as in OnGetBagGoods.
    for (std::size_t k = 0; k < sellable.size() && k < 20; ++k) {
      y -= 50;
      const SellableGoods& g = sellable[k];
      thin_label(L, listNode_,
                 L.ui.getResourcesName(g.TemplateId) + " × " + std::to_string(g.Count), 260, y);
      sellButtons[thin_button(L, listNode_, "上架", "QMBourseSell", 880, y)] = k;
    }
    return;
  }
  const MarketKind& k = marketKind()[static_cast<std::size_t>(filter[0])];
  // These indexes are not checked here. They hold because choose_filter wraps positions to the
  // list size and sets the lower columns to 0 when the kind changes.
  const std::string captions[4] = {k.desc, k.kind_2[static_cast<std::size_t>(filter[1])].first,
                                   k.kind_3[static_cast<std::size_t>(filter[2])].first,
                                   k.kind_4[static_cast<std::size_t>(filter[3])].first};
  for (int c = 0; c < 4; ++c) {
    int b = thin_button(L, listNode_, captions[c], "QMBourseFilter", 320 + 160.0 * c, y);
    L.host.CQMSpriteSetTag(b, 200 + c);
  }
  thin_label(L, listNode_, std::to_string(curPage) + "/" + std::to_string(allPages), 560, 110);
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  for (const MarketListing& l : listings) {
    y -= 55;
    // Price is per piece and the line shows the total: 20 each for 5 pieces reads 100.
    thin_label(L, listNode_,
               L.ui.getResourcesName(l.TemplateId) + " × " + std::to_string(l.Count) + "  " +
                   l.SellerName + "  " + std::to_string(l.Price * l.Count) + "灵石  " +
                   listing_time_left(l.EndTime - now),
               260, y);
    if (tab == 2) {
      cancelButtons[thin_button(L, listNode_, "下架", "QMBourseCancel", 900, y)] = l.ExchangeId;
    } else {
      buyButtons[thin_button(L, listNode_, "购买", "QMBourseBuy", 900, y)] = l.ExchangeId;
    }
  }
}

}  // namespace qm
