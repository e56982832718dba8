// The mall's shop table and restock rule, the recharge product table and timed-offer texts,
// the market's filters and listing fees, and the chest lottery's card table: static data.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qm {

// When the limit of a shop row is restocked. type 0 never; 1 daily (at the start of the next
// day); 2 every period_minutes counted from start ("year:month:day:hour:minute"); 3 at each
// listed time of day ("hour:minute"); 4 at each listed weekday (1 Sunday to 7 Saturday) and
// time of day.
struct RestockRule {
  int type = 0;
  std::string start;
  int period_minutes = 0;
  std::vector<std::string> times;
  std::vector<std::pair<int, std::string>> weekly;
};

struct ShopRow {
  int itemId = 0;
  int bind = 2;
  std::pair<int, int> price{-100, 0};  // reward type code, amount
  int title = 0;
  int index = 0;
  int totalLimit = 0;
  int myLimit = 0;
  RestockRule totalUpdate, myUpdate;
  int condition = 0;
  std::vector<int> occupation{0};
  std::string discount, discountPrice;
  int push = 0;
};

// data_shop.shop, keyed by shop row id.
const std::map<int, ShopRow>& data_shop();

struct RestockTime {
  std::optional<std::int64_t> at;  // server seconds; none: no restock
  int kind = 1;                    // 1 none or daily, 2 scheduled
};

// The next restock of a row after now (server seconds); utc_offset is the device's offset
// from UTC in seconds, the calendar the rule's dates and times are read in.
RestockTime QMGetGoodsIUpdateTime(const ShopRow& row, std::int64_t now, int utc_offset);

// data_recharge.common_recharge; empty texts where the table sets nothing.
struct RechargeProduct {
  int channel_currency = 0;
  int game_currency = 0;
  std::string product_icon;
  std::optional<int> special, cooltime, versions, discount;
};
const std::vector<RechargeProduct>& data_recharge();
inline constexpr int recharge_present = 10;

// data_feedback.Sheet1, by time key.
struct TimedOfferText {
  std::string desc1, desc2, desc3;
};
const std::map<int, TimedOfferText>& data_feedback();

// marketKind.k1: a category and its three filter lists of {caption, value}.
struct MarketKind {
  int id = 0;
  std::string desc;
  std::vector<std::pair<std::string, int>> kind_2, kind_3, kind_4;
};
const std::vector<MarketKind>& marketKind();

// data_stall.stall: listing fee in spirit stones by duration in hours; none for another.
std::optional<int> stall_cost_gold(int hours);
// data_stall.base: the market's commission and listing limit. Only the server applies them; no
// feature of ours reads the row.
struct StallBase {
  double cost_rate;
  int limit;
};
const StallBase& data_stall_base();

// data_box: the chest table of the lottery (chest ids 0 low, 1 middle, 2 high).
struct BoxConf {
  int costItem[3] = {31071, 31072, 31073};
  int costDiamondOne[3] = {10, 30, 50};
  int costDiamondFifty[3] = {450, 1350, 2250};
  int boxLevel[3] = {1, 40, 70};
};
struct BoxTier {
  int dropId1, dropId2, freeProbability, probability, notice;
};
struct BoxShowItem {
  int boxLevel;  // 1 low, 2 middle, 3 high
  int itemId1;   // shown to class 2
  int itemId2;   // shown to every other class
  const char* itemName;
  int mark;  // badge kind; 0 none
};
const BoxConf& data_box_cardconf();
// lowbox, midbox, highbox: six tiers each, data for the server's draw.
const std::vector<BoxTier>& data_box_tiers(int chest);
const std::vector<BoxShowItem>& data_box_showitem();

// data_card.cardconf.
struct CardConf {
  int cost_item = 31071;
  int notice_quality = 4;
  std::string notice_des = "[1]人品大爆发,在幸运抽奖中抽到[2]";
  int card_num = 12;
  int open_diamond = 800;
};
inline const CardConf& data_card_conf() {
  static const CardConf c;
  return c;
}
// data_card.checkcost: the price of the next check by the checks already made, and the drop
// packages drawn from. The card lottery has no screen: no feature reads the rows, which the
// server's draw shares with us.
struct CardCheckCost {
  int check_time, check_cost, cost_checkall, store1, store2;
};
const std::vector<CardCheckCost>& data_card_checkcost();  // rows 1 to 16, in row order
// data_card.treasurebox: the twelve prize kinds of the card lottery (weights out of 10000).
// Read by no feature, like the rest of the card table.
struct CardTreasure {
  const char* desc;
  int icon, probability, dropId, dropThingType;
};
const std::vector<CardTreasure>& data_card_treasurebox();  // rows 1 to 12, in row order

}  // namespace qm
