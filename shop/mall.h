// The mall (four tabs of goods for diamonds, limited goods restocked on a schedule) and the
// real-money recharge: the product rows the server lists are kept by the host, which starts
// the channel's payment; the server alone credits diamonds, reported by 9008.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/value.h"

namespace qm {

class Logic;
class Message;

// One entry of the mall's list (2001).
struct MallEntry {
  int shopId = 0;
  std::int64_t itemId = 0;
  std::int64_t price = 0;
  std::optional<std::int64_t> currentPrice;  // discounted
  std::optional<std::int64_t> endTime;       // of the offer
  std::optional<std::int64_t> countLeft;     // none: unlimited
  std::optional<std::int64_t> restockAt;
  int limitKind = 0;  // 1 server-wide, 2 personal, 0 none
};

// A recharge product as the host replays it.
struct RechargeRow {
  std::string productId;
  std::int64_t diamonds = 0;
  std::int64_t money = 0;
  std::int64_t time = 0;  // restock time, server seconds; 0 none
  int scale = 0;          // discount mark
  int timeKey = 0;        // 0 an ordinary card, else a timed offer
};

// The mall entries of an info text ("empty" or "" for none); malformed entries are left out.
std::vector<MallEntry> parse_mall_list(const std::string& info);
// The valid records of a rechargeList text, each its seven fields; stops at the first empty.
std::vector<std::vector<std::string>> parse_recharge_list(const std::string& text);

class Mall {
 public:
  explicit Mall(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();

  // ---- Mall ----
  void QMCreateMallUI(bool isQueue);
  void QMCreateMallUIInQueue(int queueKey);
  void open_tab(int tab);
  void buy(int shopId, int count = 1);
  // The restock time of a listed row (the host's restock callback asks again when it is due).
  void QMGoodsRestocked(int shopId);
  bool mall_open() const { return mallUI != 0; }
  int tab = 1;
  std::vector<MallEntry> goods;
  std::map<int, int> buyButtons;            // button -> shop row id
  std::map<int, std::string> offerButtons;  // tab 2: button -> product id

  // ---- Recharge ----
  void QMCreateConsumeScene();
  void RequestRechargeData();
  void QMGetConsumeInfo__(std::span<const Value> args);
  void recharge(const std::string& productId);
  bool consume_open() const { return consumeUI != 0; }
  std::vector<RechargeRow> rechargeRows;       // as the host last replayed them
  std::map<int, std::string> rechargeButtons;  // button -> product id

  int mallUI = 0;
  int consumeUI = 0;

 private:
  void MsgShopLoadFace(int fd, Message& m);
  void MsgShopBuy(int fd, Message& m);
  void MsgOnRechargeListData(int fd, Message& m);
  void draw_mall();
  void draw_consume();
  void replay_recharge_rows();
  std::int64_t now() const;
  int utc_offset() const;
  int mallList_ = 0;
  int queueKey_ = -1;
  int lastBought_ = 0;
  int lastCount_ = 0;
  Logic& L;
};

}  // namespace qm
