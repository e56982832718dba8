/*
 * Runs the mall screen, with its four tabs, and the recharge screen, both fed by server replies
 * and by product rows the host stores. Opening a tab clears the goods, draws and then asks for
 * data; the reply handler parses the answer, fills goods or rechargeRows and draws again. Drawing
 * fills maps from button handle to shop id or product id, and the click handlers registered in
 * init look there before calling buy or recharge. Recharge rows are shared by the two screens:
 * timeKey 0 goes to the recharge screen, other values to tab 2.
 */
#include "shop/mall.h"

#include <algorithm>
#include <ctime>

#include "account/account.h"
#include "host/ops_account.h"
#include "host/ops_main_screen.h"
#include "host/ops_shop.h"
#include "net/net.h"
#include "quests/reward_board.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/screen_kit.h"
#include "shop/shop_data.h"
#include "shop/shop_messages.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kTag = "【商城】";
constexpr int kTabs = 4;
const char* const kTabNames[kTabs] = {"优惠", "限时", "道具", "宝石"};
// The list asked for each tab; tab 2 lists the timed recharge offers the host holds.
constexpr int kTabIdx[kTabs] = {4, 0, 2, 3};
constexpr int kGold = 0xFFD700;
constexpr int kGrey = 0x9A9A9A;

// Reads an optional trailing field of a mall record. A missing field, an empty one, "-1" and a
// number outside ranges::count all come back as nullopt, so callers see one kind of "not given".
std::optional<std::int64_t> field_number(const std::vector<std::string>& f, std::size_t k) {
  if (k >= f.size() || f[k].empty() || f[k] == "-1") return std::nullopt;
  std::int64_t v = number_or(f[k], -1);
  if (!ranges::count(v)) return std::nullopt;
  return v;
}

// Turns server seconds into a local HH:MM; the day is dropped. The second modulo keeps a negative
// sum inside the day: at 3600 with offset -18000 gives -14400, then 72000, so "20:00".
std::string clock_of(std::int64_t at, int offset) {
  std::int64_t s = ((at + offset) % 86400 + 86400) % 86400;
  char b[16];
  std::snprintf(b, sizeof b, "%02d:%02d", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60));
  return b;
}
}  // namespace

// Fields are shop id, item, price, then optionally current price, end time and count left.
// "12,3001,50,-1,-1,5" gives price 50, no discount, no end time and 5 left; "12,3001" is too short
// and is skipped without ending the loop.
std::vector<MallEntry> parse_mall_list(const std::string& info) {
  std::vector<MallEntry> out;
  if (info.empty() || info == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit2(info, ";")) {
    auto f = QMUtilStringSplit(rec, ",");
    if (f.size() < 3) continue;
    const std::int64_t id = number_or(f[0], -1), item = number_or(f[1], -1),
                       price = number_or(f[2], -1);
    if (!ranges::count(id) || !ranges::count(item) || !ranges::count(price)) continue;
    MallEntry e;
    e.shopId = static_cast<int>(id);
    e.itemId = item;
    e.price = price;
    e.currentPrice = field_number(f, 3);
    e.endTime = field_number(f, 4);
    e.countLeft = field_number(f, 5);
    out.push_back(e);
  }
  return out;
}

// The field count must be exactly seven because the records are handed to the host as they are,
// with no check of single values here. A record of another length is skipped and reading goes on.
std::vector<std::vector<std::string>> parse_recharge_list(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& rec : QMUtilStringSplit(text, ";")) {
    if (rec.empty()) break;
    auto f = QMUtilStringSplit(rec, ",");
    if (f.size() != 7) continue;
    out.push_back(std::move(f));
  }
  return out;
}

void Mall::init() {
  // The mall owns 2000 to 2049: an id declared there already belongs to someone else.
  for (int id = 2000; id <= 2049; ++id) {
    // A clash is logged and setup continues. The scan has to run before the QMProtInclude calls
    // below, or the mall's own messages would be reported as taken.
    if (L.net.QMProtGetBase(id)) L._LogInfo(kTag, "消息号已被占用: " + std::to_string(id));
  }
  L.net.QMProtInclude("protShop",
                      {
                          {protShopLoadFace_C2S_Id, {{"idx", -1}}},
                          {protShopLoadFace_S2C_Id, {{"info", "empty"}, {"result", -1}}},
                          {protShopBuy_C2S_Id, {{"id", -1}, {"count", -1}}},
                          {protShopBuy_S2C_Id, {{"result", -1}}},
                      });
  L.net.QMProtInclude("recharge",
                      {
                          {protRechargeList_C2S_Id, {{"platformcode", ""}, {"serverName", ""}}},
                          {protRechargeList_S2C_Id, {{"rechargeList", ""}}},
                          {protRechargeResult_S2C_Id, {{"count", -1}}},
                      });
  L.net.QMProtRegHandler(protShopLoadFace_S2C_Id,
                         [this](int fd, Message& m) { MsgShopLoadFace(fd, m); });
  L.net.QMProtRegHandler(protShopBuy_S2C_Id, [this](int fd, Message& m) { MsgShopBuy(fd, m); });
  L.net.QMProtRegHandler(protRechargeList_S2C_Id,
                         [this](int fd, Message& m) { MsgOnRechargeListData(fd, m); });
  // The box that tells the credited diamonds is the reward board's.
  L.net.QMProtRegHandler(protRechargeResult_S2C_Id,
                         [this](int fd, Message& m) { L.rewardBoard.QMRecharResult(fd, m); });
  auto& h = L.handlers;
  // Tags 101 to 104 are given to the tab buttons by QMCreateMallUIInQueue; this loop maps the tag
  // back to tabs 1 to 4.
  h.add("QMMallClickTab", [this](int button) {
    for (int t = 1; t <= kTabs; ++t) {
      if (L.host.CQMSpriteGetTag(button) == 100 + t) open_tab(t);
    }
  });
  // The map holds just the buttons of the latest draw, so a handle from an earlier one is ignored.
  // The count is left at its default of 1.
  h.add("QMMallClickBuy", [this](int button) {
    auto it = buyButtons.find(button);
    if (it != buyButtons.end()) buy(it->second);
  });
  h.add("QMMallGoodsRestocked", [this](int shopId) { QMGoodsRestocked(shopId); });
  // Removes the root and nothing else. Handles, button maps and the queue key are cleared in
  // QMMallDestructor, which is given to open_thin_screen along with this handler.
  h.add("QMMallClose", [this] {
    if (mallUI) L.ui._uiRemoveFromParent(mallUI);
  });
  h.add("QMMallDestructor", [this] {
    mallUI = mallList_ = 0;
    buyButtons.clear();
    offerButtons.clear();
    L.ui.closeYouLayerForDeque(queueKey_);
    queueKey_ = -1;
  });
  // Takes the raw argument span because the host passes a product row as positional values;
  // replay_recharge_rows sets this going.
  h.add("QMGetConsumeInfo__", [this](std::span<const Value> a) -> Value {
    QMGetConsumeInfo__(a);
    return Value();
  });
  h.add("QMConsumeClickBuy", [this](int button) {
    auto it = rechargeButtons.find(button);
    if (it != rechargeButtons.end()) recharge(it->second);
  });
  h.add("QMMallClickOffer", [this](int button) {
    auto it = offerButtons.find(button);
    if (it != offerButtons.end()) recharge(it->second);
  });
  h.add("QMConsumeClose", [this] {
    if (consumeUI) L.ui._uiRemoveFromParent(consumeUI);
  });
  h.add("QMConsumeDestructor", [this] {
    consumeUI = 0;
    rechargeButtons.clear();
  });
  namespace T = QMgameFunctionType;
  // A first argument other than 0 sends the mall through the layer queue; none or 0 opens it at
  // once.
  L.router.register_opener(T::openShop, [this](std::span<const Value> a) {
    QMCreateMallUI(!a.empty() && a[0].as_int(0) != 0);
    return Value();
  });
  L.router.register_opener(T::openConsume, [this](std::span<const Value>) {
    // That channel's platform runs its own recharge screen.
    if (L.host.account.CQMGetMarketCid() == 106) {
      L.host.main_screen.CQMMarketRandomRecharge();
    } else {
      QMCreateConsumeScene();
    }
    return Value();
  });
}

// Drops the screens and the lists held here. The host's own store of recharge products is not
// cleared by this method.
void Mall::reset_for_entry() {
  if (mallUI) L.ui._uiRemoveFromParent(mallUI);
  if (consumeUI) L.ui._uiRemoveFromParent(consumeUI);
  goods.clear();
  rechargeRows.clear();
  tab = 1;
}

std::int64_t Mall::now() const {
  return L.host.CQMUtilGetServerTime();
}

int Mall::utc_offset() const {
  return L.ui.device_utc_offset(now());
}

// ---- Mall ---------------------------------------------------------------------------------------

void Mall::QMCreateMallUI(bool isQueue) {
  // In the queue, the screen is built when the callback runs, and its key is kept so that
  // QMMallDestructor can give the place back. The direct path uses -1 for "no place in the queue".
  if (isQueue) {
    L.ui.openYouLayerForDeque(UIdequetypeTable::shopScene, [this](int key, std::span<const Value>) {
      QMCreateMallUIInQueue(key);
    });
    return;
  }
  QMCreateMallUIInQueue(-1);
}

void Mall::QMCreateMallUIInQueue(int queueKey) {
  // The old screen goes before the new key is stored: QMMallDestructor closes queueKey_ and sets
  // it to -1, so a key stored earlier would be exposed to that reset.
  if (mallUI) L.ui._uiRemoveFromParent(mallUI);
  queueKey_ = queueKey;
  ThinScreen s = open_thin_screen(L, "商城", "QMMallClose", "QMMallDestructor");
  mallUI = s.root;
  for (int t = 1; t <= kTabs; ++t) {
    int b = thin_button(L, s.root, kTabNames[t - 1], "QMMallClickTab", 130, 640 - 80.0 * (t - 1));
    L.host.CQMSpriteSetTag(b, 100 + t);
  }
  // The list gets a sprite of its own, so draw_mall can empty it without removing the tab buttons,
  // which hang on the root.
  mallList_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(s.root, mallList_, std::nullopt, std::nullopt);
  open_tab(1);
}

// Draws before the answer arrives, so the new caption shows over an empty list, not over the
// previous tab's goods. Tabs outside 1 to 4 are ignored.
void Mall::open_tab(int t) {
  if (t < 1 || t > kTabs) return;
  tab = t;
  goods.clear();
  if (t == 2) {
    // The server is asked just when the host says it lacks the products; otherwise the stored rows
    // are replayed. After a request, the draw below shows the rows already held, and
    // MsgOnRechargeListData draws again.
    if (L.host.shop.CQMisNeedRequestRechargeData()) {
      RequestRechargeData();
    } else {
      replay_recharge_rows();
    }
    draw_mall();
    return;
  }
  draw_mall();
  L.host.CQMStartRequestRunning();
  // Tab 1 asks list 4, tab 3 list 2 and tab 4 list 3. Tab 2 has returned above, so its 0 in
  // kTabIdx is a placeholder that is not sent.
  L.net.send(protShopLoadFace_C2S_Id, {{"idx", kTabIdx[t - 1]}});
}

// A failed result leaves goods and the drawn list as they are. On success the entries get their
// restock time and limit kind from the shop table, are put in table order and drawn.
void Mall::MsgShopLoadFace(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  goods = parse_mall_list(m.s("info"));
  const auto& table = data_shop();
  for (MallEntry& e : goods) {
    auto row = table.find(e.shopId);
    // Unlimited entries and those without a table row keep limitKind 0 and no restock time.
    if (!e.countLeft || row == table.end()) continue;
    RestockTime r = QMGetGoodsIUpdateTime(row->second, now(), utc_offset());
    e.restockAt = r.at;
    // A server-wide limit takes precedence: a row with totalLimit 100 and myLimit 5 is marked 1.
    e.limitKind = row->second.totalLimit > 0 ? 1 : 2;
  }
  auto index_of = [&table](const MallEntry& e) {
    auto row = table.find(e.shopId);
    return row == table.end() ? 0 : row->second.index;
  };
  // Entries without a table row count as index 0. The stable sort keeps the server's order among
  // equals: A(5), B(no row), C(5) becomes B, A, C.
  std::stable_sort(goods.begin(), goods.end(), [&](const MallEntry& a, const MallEntry& b) {
    return index_of(a) < index_of(b);
  });
  draw_mall();
}

// Refills the count locally, without asking the server: totalLimit 0 and myLimit 5 put the entry
// back to 5 left. The next restock time is then worked out from now. Unlimited entries are passed
// over.
void Mall::QMGoodsRestocked(int shopId) {
  auto row = data_shop().find(shopId);
  if (row == data_shop().end()) return;
  for (MallEntry& e : goods) {
    if (e.shopId != shopId || !e.countLeft) continue;
    const ShopRow& r = row->second;
    e.countLeft = r.totalLimit > 0 ? r.totalLimit : r.myLimit;
    e.restockAt = QMGetGoodsIUpdateTime(r, now(), utc_offset()).at;
  }
  draw_mall();
}

// Counts outside 1 to 999 are refused before anything is sent.
void Mall::buy(int shopId, int count) {
  if (count < 1 || count > 999) return;
  if (L.net.send_once(protShopBuy_C2S_Id, {protShopBuy_S2C_Id},
                      {{"id", shopId}, {"count", count}}) <= 0) {
    return;
  }
  // Remembered because the buy answer declares just a result, with no shop id or count. They are
  // set after a successful send, so a refused click does not overwrite what the pending answer
  // refers to.
  lastBought_ = shopId;
  lastCount_ = count;
  L.host.CQMStartRequestRunning();
}

void Mall::MsgShopBuy(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  switch (result) {
    case 0: {
      std::string name;
      // The name comes from the goods now held; if they no longer contain the bought entry, the
      // name stays empty.
      for (const MallEntry& e : goods) {
        if (e.shopId == lastBought_) name = L.ui.getResourcesName(e.itemId);
      }
      L.ui.QMMsgTextCreateWithString("你获得了" + name + " * " + std::to_string(lastCount_));
      // A limited entry has one fewer left.
      for (MallEntry& e : goods) {
        // Takes off the whole bought count and stops at 0: 5 left and 3 bought gives 2. The list
        // is not asked for again, so this keeps the shown stock in step.
        if (e.shopId == lastBought_ && e.countLeft) {
          e.countLeft = std::max<std::int64_t>(0, *e.countLeft - lastCount_);
        }
      }
      draw_mall();
      return;
    }
    case -2:
      L.ui.QMMsgTextCreateWithString("商城货物不足", kToastFailure);
      return;
    case -3:
      L.ui.QMMsgTextCreateWithString("背包空间不足，请清理背包重试", kToastFailure);
      return;
    case -4:
      L.ui.QMMsgTextCreateWithString("灵钻不足", kToastFailure);
      return;
    case -5:
      L.ui.QMMsgTextCreateWithString("该商品已经下架，请少侠留意下次活动哦！", kToastFailure);
      return;
    default:
      L.ui.QMMsgTextCreateWithString("购买失败", kToastFailure);
  }
}

// Rebuilds the list from goods or rechargeRows. Handlers may call it with the mall closed, as it
// then returns at once. The button maps are cleared along with the sprites, since their handles
// belong to the removed buttons.
void Mall::draw_mall() {
  if (!mallUI || !mallList_) return;
  L.ui._uiRemoveAllChildren(mallList_);
  buyButtons.clear();
  offerButtons.clear();
  double y = 650;
  thin_label(L, mallList_, kTabNames[tab - 1], 260, y, kGold, 24);
  y -= 50;
  if (tab == 2) {
    for (const RechargeRow& r : rechargeRows) {
      // Ordinary cards, timeKey 0, are drawn by draw_consume.
      if (r.timeKey == 0) continue;
      auto text = data_feedback().find(r.timeKey);
      const std::string caption = text == data_feedback().end() ? r.productId : text->second.desc1;
      // A time of 0, meaning no restock wait, counts as ready. The button is drawn for waiting
      // rows too; recharge() refuses those on click.
      const bool ready = r.time <= now();
      thin_label(L, mallList_, caption, 260, y);
      thin_label(L, mallList_,
                 ready && text != data_feedback().end()
                     ? text->second.desc2
                     : "补货时间 " + clock_of(r.time, utc_offset()),
                 260, y - 28, kGrey, 18);
      int b =
          thin_button(L, mallList_, std::to_string(r.money) + L.host.shop.CQMMarketRechargeType(),
                      "QMMallClickOffer", 880, y - 14);
      offerButtons[b] = r.productId;
      y -= 80;
    }
    return;
  }
  for (const MallEntry& e : goods) {
    std::string line = L.ui.getResourcesName(e.itemId);
    if (line.empty()) line = std::to_string(e.itemId);
    std::string price = std::to_string(e.price) + "灵钻";
    // The right side is built while price still holds the original text: price 100 with current
    // price 80 reads "80灵钻（原价100灵钻）".
    if (e.currentPrice) price = std::to_string(*e.currentPrice) + "灵钻（原价" + price + "）";
    thin_label(L, mallList_, line + "  " + price, 260, y);
    if (e.countLeft) {
      std::string limit =
          std::string(e.limitKind == 1 ? "全服" : "个人") + "剩余" + std::to_string(*e.countLeft);
      if (e.restockAt) limit += "  " + clock_of(*e.restockAt, utc_offset()) + "补货";
      thin_label(L, mallList_, limit, 260, y - 28, kGrey, 18);
    }
    buyButtons[thin_button(L, mallList_, "购买", "QMMallClickBuy", 880, y - 14)] = e.shopId;
    y -= 70;
  }
}

// ---- Recharge -----------------------------------------------------------------------------------

void Mall::QMCreateConsumeScene() {
  // An open recharge screen is replaced, not reused. If a request is needed, the first draw shows
  // the rows at hand and the reply draws the list again.
  if (consumeUI) L.ui._uiRemoveFromParent(consumeUI);
  ThinScreen s = open_thin_screen(L, "充值", "QMConsumeClose", "QMConsumeDestructor");
  consumeUI = s.root;
  if (L.host.shop.CQMisNeedRequestRechargeData()) {
    RequestRechargeData();
  } else {
    replay_recharge_rows();
  }
  draw_consume();
}

// Sends the request and does not draw. The answer comes to MsgOnRechargeListData, which serves the
// recharge screen and tab 2 alike.
void Mall::RequestRechargeData() {
  L.host.CQMStartRequestRunning();
  L.net.send(protRechargeList_C2S_Id,
             {{"platformcode", std::to_string(L.host.account.CQMGetMarketCid())},
              {"serverName", L.account.login_register.servername}});
}

// Records go into the host first and are then read back by replay_recharge_rows, so rechargeRows
// is filled by the same route whether the products are new or stored. Drawing before the replay
// would show the old rows.
void Mall::MsgOnRechargeListData(int, Message& m) {
  L.host.CQMStopRequestRunning();
  for (const auto& fields : parse_recharge_list(m.s("rechargeList"))) {
    L.host.shop.CQMAddRechargeData(fields);
  }
  replay_recharge_rows();
  draw_consume();
  if (mallUI && tab == 2) draw_mall();
}

void Mall::replay_recharge_rows() {
  // Rows come back through QMGetConsumeInfo__, which appends, so without this clear a second
  // replay would list the products twice.
  rechargeRows.clear();
  L.host.shop.CQMGetRechargeData();
}

// Positions are product id, diamonds, money, time, scale and key. Fewer than six values are
// dropped silently, while a row with an empty id or a number out of range is logged and skipped.
// The casts to int come after the range checks.
void Mall::QMGetConsumeInfo__(std::span<const Value> a) {
  if (a.size() < 6) return;
  RechargeRow r;
  r.productId = a[0].as_text();
  const std::int64_t diamonds = a[1].as_int(-1), money = a[2].as_int(-1), time = a[3].as_int(-1),
                     scale = a[4].as_int(-1), key = a[5].as_int(-1);
  if (r.productId.empty() || !ranges::amount(diamonds) || !ranges::amount(money) ||
      !ranges::amount(time) || !ranges::count(scale) || !ranges::count(key)) {
    L._LogInfo(kTag, "充值商品记录无效，略过: " + r.productId);
    return;
  }
  r.diamonds = diamonds;
  r.money = money;
  r.time = time;
  r.scale = static_cast<int>(scale);
  r.timeKey = static_cast<int>(key);
  rechargeRows.push_back(r);
}

void Mall::draw_consume() {
  if (!consumeUI) return;
  rechargeButtons.clear();
  constexpr int kListTag = 7;
  // The cards hang under one sprite tagged 7, so a redraw takes them away together and leaves the
  // rest of the screen alone.
  L.ui._uiRemoveChildByTag(consumeUI, kListTag);
  int list = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(consumeUI, list, std::nullopt, kListTag);
  double y = 640;
  int k = 0;
  for (const RechargeRow& r : rechargeRows) {
    if (r.timeKey != 0) continue;
    // Three cards to a row: k 0, 1, 2 stand at x 200, 500, 800, and k 3 starts again at 200, with
    // y down from 640 to 510. k counts drawn cards, so skipped offers leave no gap.
    const double x = 200 + 300.0 * (k % 3);
    std::string caption = std::to_string(r.diamonds) + "灵钻";
    if (r.scale == 9 || r.scale == 8) caption += r.scale == 9 ? "（9折）" : "（8折）";
    thin_label(L, list, caption, x - 80, y);
    int b = thin_button(L, list, std::to_string(r.money) + L.host.shop.CQMMarketRechargeType(),
                        "QMConsumeClickBuy", x, y - 45);
    rechargeButtons[b] = r.productId;
    if (++k % 3 == 0) y -= 130;
  }
}

// Shared by the recharge screen and tab 2. An id that is not in rechargeRows does nothing. The
// restock time is checked again at the click, as waiting rows have a button too.
void Mall::recharge(const std::string& productId) {
  for (const RechargeRow& r : rechargeRows) {
    if (r.productId != productId) continue;
    if (r.time > now()) {
      L.ui.QMMsgTextCreateWithString("补货时间未到，暂不能购买", kToastFailure);
      return;
    }
    // One payment at a time: the server's credit (9008) or the time-out lets the next go.
    if (!L.net.hold_request(protRechargeResult_S2C_Id, 0, {protRechargeResult_S2C_Id})) return;
    L.host.shop.CQMMarketRecharge(productId);
    return;
  }
}

}  // namespace qm
