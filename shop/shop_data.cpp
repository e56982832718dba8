/*
 * Holds the shop's static tables and works out when a limited row is restocked. Each table is a
 * function-local static, built at the first call and then handed out by const reference, so
 * callers may keep the reference but cannot change the rows. The restock calculation picks one
 * rule from a row, shifts the server time into the device's calendar to find the local day, and
 * returns its answer in server seconds again.
 */
#include "shop/shop_data.h"

#include <algorithm>
#include <array>

#include "runtime/util.h"

namespace qm {

namespace {

constexpr std::int64_t kDay = 86400;

// Sets the price as an amount of reward code -100 and leaves the other fields at their defaults:
// no limits and rules of type 0, so a plain row has no restock time.
ShopRow plain(int itemId, int price, int title, int index) {
  ShopRow r;
  r.itemId = itemId;
  r.price = {-100, price};
  r.title = title;
  r.index = index;
  return r;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the very end of a counted year.
  y -= m <= 2;
  // Works in cycles of 400 years, 146097 days each; subtracting 399 first makes the division round
  // down for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // With March as month 0, (153 * month + 2) / 5 gives the days before that month. For March the
  // -3 wraps as unsigned and the sum still comes out as 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count of 1970-01-01 in this scheme: 4 cycles are 584388 days, the rest of
  // that date is 135080, and the result is 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// C++ division truncates towards zero; this rounds down, so -1 second belongs to day -1 and not to
// day 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Seconds into the day of "hour:minute"; none when it is not a time of day.
std::optional<std::int64_t> time_of_day(const std::string& text) {
  auto f = QMUtilStringSplit(text, ":");
  if (f.size() != 2) return std::nullopt;
  // The fallback -1 lies outside both ranges, so a field that yields it is refused by the check
  // below. "24:00" is refused too.
  std::int64_t h = number_or(f[0], -1), m = number_or(f[1], -1);
  if (h < 0 || h > 23 || m < 0 || m > 59) return std::nullopt;
  return h * 3600 + m * 60;
}

}  // namespace

const std::map<int, ShopRow>& data_shop() {
  static const std::map<int, ShopRow> rows = [] {
    std::map<int, ShopRow> t;
    t[2] = plain(31051, 18, 10, 2);
    t[5] = plain(31002, 40, 10, 3);
    t[12] = plain(30730, 5, 10, 4);
    t[13] = plain(34000, 5, 11, 1);
    t[14] = plain(34050, 5, 11, 2);
    t[15] = plain(34100, 5, 11, 3);
    t[16] = plain(34150, 5, 11, 4);
    t[17] = plain(34200, 5, 11, 5);
    // Tools beyond the given ones.
    t[18] = plain(31230, 10, 10, 5);
    t[19] = plain(31231, 20, 10, 6);
    t[20] = plain(31200, 15, 10, 7);
    t[21] = plain(31100, 30, 10, 8);
    // Offers of tab 1: limited, restocked by each kind of rule.
    ShopRow lucky = plain(31101, 60, 1, 1);
    // A total limit makes totalUpdate the rule in force; a row with only myLimit, like the next
    // one, uses myUpdate.
    lucky.totalLimit = 200;
    lucky.totalUpdate.type = 3;
    lucky.totalUpdate.times = {"12:00", "20:00"};
    lucky.discount = "8折";
    lucky.discountPrice = "48";
    t[101] = lucky;
    ShopRow stamina = plain(31231, 15, 1, 2);
    stamina.myLimit = 5;
    stamina.myUpdate.type = 1;
    t[102] = stamina;
    ShopRow gift = plain(31300, 100, 1, 3);
    gift.myLimit = 1;
    gift.myUpdate.type = 4;
    // Weekdays count from Sunday as 1, so these are Monday and Wednesday at 10:00.
    gift.myUpdate.weekly = {{2, "10:00"}, {4, "10:00"}};
    t[103] = gift;
    ShopRow stones = plain(31302, 8, 1, 4);
    stones.totalLimit = 1000;
    stones.totalUpdate.type = 2;
    // Starting at midnight with a period of 360 minutes, the restocks fall at 0:00, 6:00, 12:00
    // and 18:00 local time.
    stones.totalUpdate.start = "2026:1:1:0:0";
    stones.totalUpdate.period_minutes = 360;
    t[104] = stones;
    ShopRow crystal = plain(31001, 25, 1, 5);
    t[105] = crystal;
    return t;
  }();
  return rows;
}

RestockTime QMGetGoodsIUpdateTime(const ShopRow& row, std::int64_t now, int utc_offset) {
  const RestockRule* rule = nullptr;
  // The total limit wins when a row has both limits; the player's own limit is looked at only
  // without one.
  if (row.totalLimit > 0) {
    rule = &row.totalUpdate;
  } else if (row.myLimit > 0) {
    rule = &row.myUpdate;
  }
  if (!rule || rule->type == 0) return {std::nullopt, 1};
  const std::int64_t local = now + utc_offset;
  const std::int64_t today = floor_div(local, kDay);  // local days since the epoch
  // Local midnight expressed in server seconds. With an offset of 8 hours and now at 20:00 UTC, it
  // is 4:00 of the next local day, and that day's midnight is 16:00 UTC.
  const std::int64_t midnight = today * kDay - utc_offset;
  switch (rule->type) {
    case 1:
      // A daily limit comes back with the next day; taken as "now" it would read as refilled
      // the moment it ran out.
      return {midnight + kDay, 1};
    case 2: {
      auto f = QMUtilStringSplit(rule->start, ":");
      // Widened before the multiplication so that a long period cannot overflow int.
      const std::int64_t period = static_cast<std::int64_t>(rule->period_minutes) * 60;
      if (f.size() != 5 || period <= 0) return {std::nullopt, 2};
      std::array<std::int64_t, 5> n{};
      for (std::size_t k = 0; k < 5; ++k) n[k] = number_or(f[k], -1);
      if (n[1] < 1 || n[1] > 12 || n[2] < 1 || n[2] > 31 || n[3] < 0 || n[3] > 23 || n[4] < 0 ||
          n[4] > 59 || n[0] < 1970 || n[0] > 9999) {
        return {std::nullopt, 2};
      }
      const std::int64_t start =
          days_from_civil(n[0], static_cast<unsigned>(n[1]), static_cast<unsigned>(n[2])) * kDay +
          n[3] * 3600 + n[4] * 60 - utc_offset;
      // The second modulo keeps the remainder between 0 and period - 1 even when start is still
      // ahead. At 15:20 with an hourly rule it is 1200, giving 16:00; exactly on the hour it is 0,
      // giving the next hour.
      const std::int64_t into = ((now - start) % period + period) % period;
      return {now + period - into, 2};
    }
    case 3: {
      std::optional<std::int64_t> best, first;
      for (const std::string& t : rule->times) {
        auto s = time_of_day(t);
        if (!s) continue;
        // first is the earliest valid time of the day whether or not it has passed, so the list
        // need not be sorted.
        if (!first || *s < *first) first = s;
        const std::int64_t at = midnight + *s;
        // Strictly later than now: at 12:00 sharp the noon entry is over and 20:00 is next.
        if (at > now && (!best || at < *best)) best = at;
      }
      if (best) return {best, 2};
      // Past the day's last time: the first time of tomorrow.
      if (first) return {midnight + kDay + *first, 2};
      return {std::nullopt, 2};
    }
    case 4: {
      // 1970-01-01 was a Thursday: weekday 5 counting Sunday as 1.
      const int weekday = static_cast<int>(((today + 4) % 7 + 7) % 7) + 1;
      std::optional<std::int64_t> best;
      for (const auto& [wd, t] : rule->weekly) {
        auto s = time_of_day(t);
        if (!s || wd < 1 || wd > 7) continue;
        // The second week serves an entry whose weekday is today but whose time has passed. On
        // Monday at 10:00 sharp a Monday 10:00 rule gives the Monday after.
        for (int week = 0; week < 2; ++week) {
          const int ahead = ((wd - weekday) % 7 + 7) % 7 + 7 * week;
          const std::int64_t at = midnight + ahead * kDay + *s;
          if (at > now && (!best || at < *best)) best = at;
        }
      }
      return {best, 2};
    }
    // An unknown rule type reads like no restock at all.
    default:
      return {std::nullopt, 1};
  }
}

const std::vector<RechargeProduct>& data_recharge() {
  static const std::vector<RechargeProduct> rows = {
      {6, 60, "sc01", {}, {}, {}, {}},       {68, 700, "sc02", {}, {}, {}, {}},
      {188, 2000, "sc03", {}, {}, {}, {}},   {258, 2800, "sc04", {}, {}, {}, {}},
      {518, 5800, "sc05", {}, {}, {}, 9},    {998, 11500, "sc06", {}, {}, {}, {}},
      {1598, 19000, "sc07", {}, {}, {}, {}}, {2998, 37500, "sc08", {}, {}, {}, 8},
      {30, 300, "sc06", 33, 168, 1, {}},     {68, 800, "sc08", 34, 720, 1, {}},
  };
  return rows;
}

const std::map<int, TimedOfferText>& data_feedback() {
  static const std::map<int, TimedOfferText> t = {
      {33,
       {"周基金（点我）", "当前可购买，每7天补货一次",
        "购买立即获得300灵钻，每日上线领取100灵钻礼包，持续7天，可与月基金效果叠加。"}},
      {34,
       {"月基金（点我）", "当前可购买，每30天补货一次",
        "购买立即获得800灵钻，每日上线领取200灵钻礼包，持续30天，可与周基金效果叠加。"}},
  };
  return t;
}

const std::vector<MarketKind>& marketKind() {
  // The value -1 means unrestricted and stands first in every filter list, so position 0 is the
  // state without a filter.
  static const std::vector<MarketKind> k = [] {
    std::vector<MarketKind> v;
    v.push_back({0,
                 "装备",
                 {{"不限", -1},
                  {"武器", 101},
                  {"头饰", 102},
                  {"衣服", 103},
                  {"鞋子", 104},
                  {"饰品", 105},
                  {"戒指", 106}},
                 {{"不限", -1},
                  {"20级", 20},
                  {"30级", 30},
                  {"40级", 40},
                  {"50级", 50},
                  {"60级", 60},
                  {"70级", 70}},
                 {{"不限", -1}, {"白", 1}, {"绿", 2}, {"蓝", 3}, {"紫", 4}, {"橙", 5}}});
    v.push_back({1,
                 "道具",
                 {{"不限", -1}, {"升星", 1}, {"材料", 2}, {"其他", 3}},
                 {{"不限", -1}},
                 {{"不限", -1}}});
    MarketKind gems{2,
                    "宝石",
                    {{"不限", -1},
                     {"物攻", 2001},
                     {"物防", 2002},
                     {"法攻", 2003},
                     {"法防", 2004},
                     {"气血", 2005},
                     {"暴击", 2006},
                     {"格挡", 2007},
                     {"速度", 2010}},
                    {{"不限", -1}},
                    {{"不限", -1}}};
    // The levels follow the unrestricted entry already in the list, so level 1 sits at position 1
    // and level 12 at position 12.
    for (int lv = 1; lv <= 12; ++lv) gems.kind_3.push_back({std::to_string(lv) + "级", lv});
    v.push_back(gems);
    return v;
  }();
  return k;
}

const BoxConf& data_box_cardconf() {
  static const BoxConf c;
  return c;
}

const std::vector<BoxTier>& data_box_tiers(int chest) {
  // Within each chest both the freeProbability and the probability column add up to 10000; a
  // changed tier needs a matching change in another.
  static const std::vector<BoxTier> t[3] = {
      {{56200, 56201, 0, 200, 1},
       {56202, 56203, 0, 500, 1},
       {56204, 56204, 500, 500, 1},
       {56205, 56205, 1000, 1000, 1},
       {56206, 56206, 3000, 3000, 0},
       {56207, 56207, 5500, 4800, 0}},
      {{56208, 56209, 0, 50, 1},
       {56210, 56211, 0, 100, 1},
       {56212, 56212, 500, 500, 1},
       {56213, 56213, 1000, 1000, 1},
       {56214, 56214, 3000, 3000, 0},
       {56215, 56215, 5500, 5350, 0}},
      {{56216, 56217, 0, 25, 1},
       {56218, 56218, 500, 500, 0},
       {56219, 56219, 500, 500, 1},
       {56220, 56220, 1000, 1000, 1},
       {56221, 56221, 2000, 2000, 0},
       {56222, 56222, 6000, 5975, 0}},
  };
  // Returned for a chest id outside 0 to 2. Being static, it keeps the returned reference valid.
  static const std::vector<BoxTier> none;
  return chest >= 0 && chest <= 2 ? t[chest] : none;
}

const std::vector<BoxShowItem>& data_box_showitem() {
  // boxLevel counts the chests from 1, while data_box_tiers counts them from 0.
  static const std::vector<BoxShowItem> rows = {
      {1, 38856, 38864, "40级套装", 2},   {1, 38834, 38842, "30级套装", 2},
      {1, 30504, 30504, "白玉精魂", 0},   {1, 31074, 31074, "炼魂石", 1},
      {1, 31800, 31800, "一级宝石箱", 0}, {1, 31700, 31700, "灵石", 0},
      {2, 38952, 38960, "60级套装", 2},   {2, 38906, 38914, "50级套装", 2},
      {2, 30507, 30507, "两仪精魂", 0},   {2, 31074, 31074, "炼魂石", 1},
      {2, 31801, 31801, "二级宝石箱", 0}, {2, 31700, 31700, "灵石", 0},
      {3, 39000, 39008, "70级套装", 2},   {3, 30705, 30705, "70级魔晶石", 0},
      {3, 30508, 30508, "龙雀精魂", 0},   {3, 31074, 31074, "炼魂石", 1},
      {3, 31802, 31802, "三级宝石箱", 0}, {3, 31700, 31700, "灵石", 0},
  };
  return rows;
}

std::optional<int> stall_cost_gold(int hours) {
  switch (hours) {
    case 8:
      return 2000;
    case 24:
      return 8000;
    case 48:
      return 20000;
    default:
      return std::nullopt;
  }
}

const StallBase& data_stall_base() {
  static const StallBase row{0.2, 5};
  return row;
}

// check_time equals the row's position, 0 to 15, so the number of checks made can serve as the
// index.
const std::vector<CardCheckCost>& data_card_checkcost() {
  static const std::vector<CardCheckCost> rows = {
      {0, 5, 300, 55000, 55008},  {1, 5, 300, 55000, 55008},   {2, 8, 290, 55001, 55009},
      {3, 10, 280, 55002, 55010}, {4, 13, 270, 55003, 55011},  {5, 15, 250, 55004, 55012},
      {6, 18, 230, 55005, 55013}, {7, 20, 210, 55006, 55013},  {8, 23, 190, 55007, 55000},
      {9, 25, 170, 55008, 55001}, {10, 28, 145, 55009, 55002}, {11, 30, 120, 55010, 55003},
      {12, 30, 95, 55011, 55004}, {13, 30, 70, 55012, 55005},  {14, 30, 45, 55013, 55006},
      {15, 30, 30, 55013, 55007},
  };
  return rows;
}

// The probabilities of the twelve rows add up to 10000.
const std::vector<CardTreasure>& data_card_treasurebox() {
  static const std::vector<CardTreasure> rows = {
      {"灵石", 31211, 3000, 56100, -1},       {"战魂", 31221, 2500, 56101, -2},
      {"阅历", 31377, 2000, 56102, -3},       {"古殿铜钱", 31050, 500, 56103, -17},
      {"魔晶石", 30706, 200, 56104, -17},     {"炼器石", 30500, 200, 56105, -17},
      {"坐骑碎片", 30515, 50, 56106, -17},    {"洗炼石", 30731, 500, 56107, -17},
      {"幸运符", 31008, 500, 56108, -17},     {"古塔钥匙", 31051, 200, 56109, -17},
      {"灵魂祝福石", 31054, 100, 56110, -17}, {"宝石", 34011, 250, 56111, -17},
  };
  return rows;
}

}  // namespace qm
