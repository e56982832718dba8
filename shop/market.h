// The player market: pages of listings filtered by category, sub-type, level and quality, the
// player's own listings, buying, withdrawing, and listing bag goods for a fee.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "runtime/list_wait.h"

namespace qm {

class Logic;
class Message;

struct MarketListing {
  std::int64_t ExchangeId = 0;
  std::int64_t CharId = 0;
  std::string SellerName;
  std::int64_t TemplateId = 0;
  std::int64_t EquipDynamicId = -1;
  std::int64_t Count = 0;
  std::int64_t EndTime = 0;
  std::int64_t Price = 0;  // a unit's
};

struct SellableGoods {
  std::int64_t TemplateId = 0;
  std::int64_t EquipDynamicId = -1;
  std::int64_t Count = 0;
  int isbind = 0;
};

std::vector<MarketListing> parse_listings(const std::string& text);
std::vector<SellableGoods> parse_sellable(const std::string& text);
// "非常长", "长", "中" or "短" for the time left of a listing.
std::string listing_time_left(std::int64_t secondsLeft);

class Market {
 public:
  explicit Market(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();

  // tab 1 the market, 2 the player's own listings.
  void QMCreateBourseListScene(bool rebuild, int tab);
  void SendMesgToInquireBourseList(int page, int kind);
  // dir false the next page, true the previous; wraps round; nothing for a single page.
  void updateGoodsListMessage(bool dir);
  // Picks a filter: column 0 category, 1 sub-type, 2 level, 3 quality; the entry's position.
  void choose_filter(int column, int entry);
  void open_sell();
  void sell(std::size_t goodsIndex, int hours, std::int64_t unitPrice);
  // The goods to sell come in batches; a list whose batches stop coming ends at its time-out.
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const { sellWait_.due(due); }

  int tab = 1;
  int curPage = 1, allPages = 1;
  std::array<int, 4> filter{0, 0, 0, 0};  // positions in the filter lists
  std::vector<MarketListing> listings;
  std::vector<SellableGoods> sellable;
  std::map<int, std::int64_t> buyButtons, cancelButtons;  // button -> exchange id
  std::map<int, std::size_t> sellButtons;                 // button -> sellable index
  int bourseUI = 0;

 private:
  void OnGetExchangeList(int fd, Message& m);
  void OnBuyGoods(int fd, Message& m);
  void OnSellGoods(int fd, Message& m);
  void OnCancelSelling(int fd, Message& m);
  void OnGetBagGoods(int fd, Message& m);
  void draw();
  void error_text(std::int64_t result);
  std::string batch_;
  ListWait sellWait_;
  int listNode_ = 0;
  Logic& L;
};

}  // namespace qm
