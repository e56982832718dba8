// The tables the game ships as fixed data hold exactly their published rows: each is written
// out below as its rows were given, and compared with what the accessors answer, field by
// field, so that a changed price, weight or gift id is named where it differs.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "shop/gifts.h"
#include "shop/shop_data.h"
#include "social/share_data.h"

namespace qm::app {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Rows written as "| a | b | c |" lines; a cell in double quotes is the text between them.
Rows given(const std::string& text) {
  Rows rows;
  std::size_t at = 0;
  while (at < text.size()) {
    // The last line may have no newline. find then gives npos, which the min clamps to the text
    // size, so at moves past the end and the loop stops.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    // Skips lines without a bar. The raw literals below start with a newline, and without this
    // skip that empty first line would become a row of its own and shift the rest.
    if (line.find('|') == std::string::npos) continue;
    std::vector<std::string> cells;
    std::size_t c = line.find('|') + 1;
    while (c < line.size()) {
      const std::size_t next = line.find('|', c);
      // A cell needs a bar on both sides, so whatever follows the last bar of a line is dropped
      // instead of becoming an extra cell.
      if (next == std::string::npos) break;
      std::string cell = line.substr(c, next - c);
      while (!cell.empty() && cell.front() == ' ') cell.erase(cell.begin());
      while (!cell.empty() && cell.back() == ' ') cell.pop_back();
      // Quotes come off after the trimming, so spaces inside them survive. A cell written as ""
      // becomes the empty string, as for levels 25 to 50 of playerLv_gift. The split at bars has
      // already happened, so a quoted text must not contain one.
      if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
        cell = cell.substr(1, cell.size() - 2);
      cells.push_back(cell);
      c = next + 1;
    }
    rows.push_back(cells);
  }
  return rows;
}

// The %g format keeps six significant digits and drops trailing zeros, so a rate of 0.2 is written
// as 0.2 and matches the published text.
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}
// The integer overloads print every digit. A std::size_t would fit the three overloads equally
// well and not compile, which is why row counts are cast to int before they come here.
std::string num(std::int64_t v) {
  return std::to_string(v);
}
std::string num(int v) {
  return std::to_string(v);
}

// Where `ours` and `published` differ: a row too many or too few, or a field of another value.
std::vector<std::string> differences(const std::string& table,
                                     const std::vector<std::string>& fields, const Rows& ours,
                                     const Rows& published) {
  std::vector<std::string> out;
  // A wrong row count is reported first, and the rows both sides have are still compared below, so
  // one missing row does not hide changed fields.
  if (ours.size() != published.size())
    out.push_back(table + " holds " + num(static_cast<int>(ours.size())) + " rows, given " +
                  num(static_cast<int>(published.size())));
  for (std::size_t r = 0; r < std::min(ours.size(), published.size()); ++r) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
      // A row shorter than the field list yields (none) for the missing cell, which keeps the
      // index in range and makes the gap show up as a difference.
      const std::string a = f < ours[r].size() ? ours[r][f] : "(none)";
      const std::string b = f < published[r].size() ? published[r][f] : "(none)";
      if (a != b)
        out.push_back(table + " row " + num(static_cast<int>(r + 1)) + " " + fields[f] + ": ours " +
                      a + ", given " + b);
    }
  }
  return out;
}

// One table to check. The names in fields must stand in the same order as the cells that ours
// builds and the cells in published, since cells are matched by position alone.
struct Table {
  std::string name;
  std::vector<std::string> fields;
  std::function<Rows()> ours;
  std::string published;
};

std::vector<Table> tables() {
  std::vector<Table> t;
  t.push_back({"data_card.checkcost",
               {"row", "check_time", "check_cost", "cost_checkall", "store1", "store2"},
               [] {
                 Rows rows;
                 // The row number is counted while iterating, not read from the data. It lines up
                 // with the first published column, and a reordered table shows up through its
                 // other fields.
                 int n = 0;
                 for (const CardCheckCost& r : data_card_checkcost())
                   rows.push_back({num(++n), num(r.check_time), num(r.check_cost),
                                   num(r.cost_checkall), num(r.store1), num(r.store2)});
                 return rows;
               },
               R"(
| 1 | 0 | 5 | 300 | 55000 | 55008 |
| 2 | 1 | 5 | 300 | 55000 | 55008 |
| 3 | 2 | 8 | 290 | 55001 | 55009 |
| 4 | 3 | 10 | 280 | 55002 | 55010 |
| 5 | 4 | 13 | 270 | 55003 | 55011 |
| 6 | 5 | 15 | 250 | 55004 | 55012 |
| 7 | 6 | 18 | 230 | 55005 | 55013 |
| 8 | 7 | 20 | 210 | 55006 | 55013 |
| 9 | 8 | 23 | 190 | 55007 | 55000 |
| 10 | 9 | 25 | 170 | 55008 | 55001 |
| 11 | 10 | 28 | 145 | 55009 | 55002 |
| 12 | 11 | 30 | 120 | 55010 | 55003 |
| 13 | 12 | 30 | 95 | 55011 | 55004 |
| 14 | 13 | 30 | 70 | 55012 | 55005 |
| 15 | 14 | 30 | 45 | 55013 | 55006 |
| 16 | 15 | 30 | 30 | 55013 | 55007 |
)"});
  t.push_back({"data_card.treasurebox",
               {"row", "desc", "icon", "probability", "dropId", "dropThingType"},
               [] {
                 Rows rows;
                 int n = 0;
                 for (const CardTreasure& r : data_card_treasurebox())
                   rows.push_back({num(++n), r.desc, num(r.icon), num(r.probability), num(r.dropId),
                                   num(r.dropThingType)});
                 return rows;
               },
               R"(
| 1 | "灵石" | 31211 | 3000 | 56100 | -1 |
| 2 | "战魂" | 31221 | 2500 | 56101 | -2 |
| 3 | "阅历" | 31377 | 2000 | 56102 | -3 |
| 4 | "古殿铜钱" | 31050 | 500 | 56103 | -17 |
| 5 | "魔晶石" | 30706 | 200 | 56104 | -17 |
| 6 | "炼器石" | 30500 | 200 | 56105 | -17 |
| 7 | "坐骑碎片" | 30515 | 50 | 56106 | -17 |
| 8 | "洗炼石" | 30731 | 500 | 56107 | -17 |
| 9 | "幸运符" | 31008 | 500 | 56108 | -17 |
| 10 | "古塔钥匙" | 31051 | 200 | 56109 | -17 |
| 11 | "灵魂祝福石" | 31054 | 100 | 56110 | -17 |
| 12 | "宝石" | 34011 | 250 | 56111 | -17 |
)"});
  t.push_back({"data_card.cardconf",
               {"cost_item", "notice_quality", "notice_des", "card_num", "open_diamond"},
               [] {
                 const CardConf& c = data_card_conf();
                 return Rows{{num(c.cost_item), num(c.notice_quality), c.notice_des,
                              num(c.card_num), num(c.open_diamond)}};
               },
               R"(| 31071 | 4 | "[1]人品大爆发,在幸运抽奖中抽到[2]" | 12 | 800 |)"});
  t.push_back({"data_stall.stall",
               {"hours", "cost_gold"},
               [] {
                 Rows rows;
                 // Only these three durations are asked for. One without a price becomes -1, which
                 // differs from the published cost and is reported as such.
                 for (int h : {8, 24, 48})
                   rows.push_back({num(h), num(stall_cost_gold(h).value_or(-1))});
                 return rows;
               },
               "| 8 | 2000 |\n| 24 | 8000 |\n| 48 | 20000 |"});
  t.push_back({"data_stall.base",
               {"cost_rate", "limit"},
               [] {
                 return Rows{{num(data_stall_base().cost_rate), num(data_stall_base().limit)}};
               },
               "| 0.2 | 5 |"});
  // Shared by the gift tables that have a description. std::map iterates by ascending key, so the
  // published rows must be listed in ascending key order too.
  auto kinds = [](const std::map<int, GiftOfKind>& m) {
    Rows rows;
    for (const auto& [key, g] : m) rows.push_back({num(key), num(g.gift_id), g.desc});
    return rows;
  };
  // The lambda is stored in the table and runs after this function has returned, so kinds is
  // captured by copy; a reference would dangle.
  t.push_back({"data_gift.login_gift",
               {"day", "gift_id", "desc"},
               [kinds] { return kinds(data_gift_login_gift()); },
               R"(
| 1 | 1 | "登陆礼包1" |
| 2 | 2 | "登陆礼包2" |
| 3 | 3 | "登陆礼包3" |
| 4 | 4 | "登陆礼包4" |
| 5 | 5 | "登陆礼包5" |
| 6 | 6 | "登陆礼包6" |
| 7 | 7 | "登陆礼包7" |
)"});
  t.push_back({"data_gift.diamondConsume_gift",
               {"diamonds", "gift_id", "desc"},
               [kinds] { return kinds(data_gift_diamondConsume_gift()); },
               R"(
| 200 | 8 | "消费200灵钻" |
| 400 | 9 | "消费400灵钻" |
| 800 | 10 | "消费800灵钻" |
)"});
  t.push_back({"data_gift.diamondCharge_gift",
               {"diamonds", "gift_id", "desc"},
               [kinds] { return kinds(data_gift_diamondCharge_gift()); },
               R"(
| 100 | 11 | "充值购买100灵钻" |
| 300 | 12 | "充值购买300灵钻" |
| 500 | 13 | "充值购买500灵钻" |
)"});
  t.push_back({"data_gift.everyday_gift",
               {"row", "gift_id"},
               [] {
                 Rows rows;
                 for (const auto& [key, id] : data_gift_everyday_gift())
                   rows.push_back({num(key), num(id)});
                 return rows;
               },
               "| 1 | 23 |"});
  t.push_back({"data_gift.playerLv_gift",
               {"level", "gift_id", "desc"},
               [kinds] { return kinds(data_gift_playerLv_gift()); },
               R"(
| 10 | 24 | "5级" |
| 15 | 25 | "10级" |
| 20 | 26 | "20级" |
| 25 | 27 | "" |
| 30 | 28 | "" |
| 35 | 29 | "" |
| 40 | 30 | "" |
| 45 | 31 | "" |
| 50 | 32 | "" |
)"});
  t.push_back({"data_gift.specialCharge_gift",
               {"amount", "gift_id", "continue_days"},
               [] {
                 Rows rows;
                 for (const auto& [key, g] : data_gift_specialCharge_gift())
                   rows.push_back({num(key), num(g.gift_id), num(g.continue_days)});
                 return rows;
               },
               "| 30 | 33 | 7 |\n| 68 | 34 | 30 |"});
  t.push_back(
      {"data_share.share2",
       {"entry", "share_des", "share_reward", "share_limit"},
       [] {
         Rows rows;
         for (int e = 2; e <= 5; ++e) {
           const data_share::Share2Entry* s = data_share::share2(e);
           std::string des, reward;
           // The lines of a description are joined with a slash to fit one cell, so the four lines
           // of entry 4 are published as one text with three slashes.
           for (std::string_view line : s->share_des)
             des += (des.empty() ? "" : "/") + std::string(line);
           // Each reward becomes id,count with a space between rewards, such as 31050,10 -1,10000.
           for (const ShareReward& r : s->share_reward)
             reward += (reward.empty() ? "" : " ") + num(r.id) + "," + num(r.count);
           // An entry with no rewards is published as 0, so an empty list is written that way
           // here.
           rows.push_back({num(e), des, reward.empty() ? "0" : reward, num(s->share_limit)});
         }
         return rows;
       },
       R"(
| 2 | "你已经成功邀请1位好友进入山海行旅的世界，他/她的名字为%s，这是你的奖励，请查收哦!" | 0 | 0 |
| 3 | "受%s的邀请，你已经成功进入山海行旅的世界，这是你的奖励，请查收哦!" | 0 | 0 |
| 4 | "1.玩家可以通过分享功能来邀请好友加入山海行旅的世界/2.玩家可以记下自己的邀请码然后发送给好友进行邀请/3.玩家可以输入好友的邀请码来领取礼包/4.每成功邀请1位好友，玩家和好友都可获得以下丰富的奖励" | 31050,10 -1,10000 -2,5000 0,0 | 10 |
| 5 | "我在山海行旅里的副本里顺利通关，获得%s的评价，狂霸酷炫屌炸天有木有！" | 0 | 0 |
)"});
  return t;
}

TEST(PublishedTables, EveryTableHoldsItsGivenRowsFieldByField) {
  for (const Table& t : tables()) {
    const std::vector<std::string> diff =
        differences(t.name, t.fields, t.ours(), given(t.published));
    // The differences of a table go into one message, and EXPECT lets the loop go on, so a single
    // run names the mismatches of every table.
    std::string all;
    for (const std::string& d : diff) all += d + "\n";
    EXPECT_TRUE(diff.empty()) << all;
  }
}

// A change planted in any field of any table is named with its table, row and field.
TEST(PublishedTables, APlantedChangeIsNamedAtItsField) {
  for (const Table& t : tables()) {
    const Rows ours = t.ours();
    // An empty table would make the modulo below divide by zero and leave pop_back nothing to
    // remove.
    ASSERT_FALSE(ours.empty()) << t.name;
    for (std::size_t f = 0; f < t.fields.size(); ++f) {
      // A fresh copy for each field keeps earlier plants out, so exactly one difference is
      // expected.
      Rows planted = ours;
      // Varies the row with the field. The 12 rows of the treasurebox table get plants at indexes
      // 0, 7, 2, 9, 4 and 11; a table of one row gets index 0 each time.
      const std::size_t r = (f * 7) % planted.size();
      // Appending a character changes any cell, even an empty one, and needs no knowledge of its
      // type: 5 becomes 59.
      planted[r][f] += "9";
      const std::vector<std::string> diff =
          differences(t.name, t.fields, planted, given(t.published));
      // This also relies on the unplanted rows matching the published ones, so a real mismatch
      // fails here as well as in the test above.
      ASSERT_EQ(diff.size(), 1u) << t.name << " " << t.fields[f];
      // Searching backwards from position 0 can only match at the start, so this tests for a
      // prefix. Rows are named from 1, hence r + 1.
      EXPECT_EQ(diff.front().rfind(
                    t.name + " row " + num(static_cast<int>(r + 1)) + " " + t.fields[f] + ":", 0),
                0u)
          << diff.front();
    }
    Rows shorter = ours;
    // With the last row gone the remaining rows still agree, so it is the row count check that has
    // to notice.
    shorter.pop_back();
    EXPECT_FALSE(differences(t.name, t.fields, shorter, given(t.published)).empty()) << t.name;
  }
}

}  // namespace
}  // namespace qm::app
