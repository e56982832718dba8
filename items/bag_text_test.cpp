/*
 * Feeds literal texts to the bag parsers and compares the records they give, their length or
 * single fields. The issue list is the parsers' second result: readable text must leave it empty,
 * while a skipped record or a missing field must fill it. Detail texts are read through
 * explainEquipInfo, and the round trip also runs a filled record through format_equip_detail. The
 * last test covers fill_text, which puts arguments into the displayed texts.
 */
#include "items/bag_text.h"

#include <gtest/gtest.h>

#include "items/bag_texts.h"

namespace qm {
namespace {

TEST(BagText, StacksPiecesAndWornLists) {
  TextIssues issues;
  EXPECT_EQ(parse_item_stacks("30001|5|1;30001|3|2;", &issues),
            (std::vector<BagItemEntry>{{30001, 5, 1}, {30001, 3, 2}}));
  EXPECT_EQ(parse_equip_list("38000|7|0", &issues), (std::vector<BagEquipEntry>{{38000, 7, 0}}));
  EXPECT_EQ(parse_worn_list("38000|7|1;38001|8|2", &issues),
            (std::vector<WornEquipEntry>{{38000, 7, 1}, {38001, 8, 2}}));
  EXPECT_TRUE(issues.empty());
  for (const char* none : {"", "empty"}) EXPECT_TRUE(parse_item_stacks(none, &issues).empty());
}

// kept and reported are checked apart, because one bad record must not cost its neighbours: the
// first case reports its empty middle record and still keeps two.
TEST(BagText, UnreadableRecordsAreSkippedAndReported) {
  struct Case {
    const char* text;
    std::size_t kept;
    bool reported;
  };
  const Case cases[] = {
      {"30001|5|1;;30002|1|1", 2, true},  // an empty record
      {"30001|x|1;30002|1|1", 1, true},   // a count that is no number
      {"30001|5", 0, true},               // too few fields
      {"a;b;c", 0, true},
      {"30001|5|1|9", 1, false},  // a field too many: the three known ones are read
  };
  for (const auto& c : cases) {
    // A fresh list per case, so that a report from one text cannot satisfy the next.
    TextIssues issues;
    EXPECT_EQ(parse_item_stacks(c.text, &issues).size(), c.kept) << c.text;
    EXPECT_EQ(!issues.empty(), c.reported) << c.text;
  }
}

TEST(BagText, EquipmentDetail) {
  TextIssues issues;
  // The fifth field is the level 3 and the sixth the price 250. In 34000#b the b is an open
  // socket, read as -1. The suit field starts with the suit id 47000 and goes on with piece ids.
  // An attribute is type_value_star, so 2005_80_1 gives {2005, 80, 1}.
  EquipDetail d = explainEquipInfo(
      "38020;901;120;30;3;250;34000#b;47000#38020#38021;2001_12_2#2005_80_1", &issues);
  EXPECT_TRUE(issues.empty());
  EXPECT_EQ(d.id, 38020);
  EXPECT_EQ(d.dId, 901);
  EXPECT_EQ(d.enhancedLevel, 3);
  EXPECT_EQ(d.price, 250);
  EXPECT_EQ(d.gem, (std::vector<std::int64_t>{34000, -1}));
  EXPECT_TRUE(d.hasGem);
  EXPECT_EQ(d.suitId, 47000);
  EXPECT_EQ(d.suit, (std::vector<std::int64_t>{38020, 38021}));
  // An ASSERT, since arr[1] would be read past the end if fewer than two attributes came back.
  ASSERT_EQ(d.arr.size(), 2u);
  EXPECT_EQ(d.arr[1], (RandomAttr{2005, 80, 1}));
}

TEST(BagText, EquipmentDetailFields) {
  struct Case {
    const char* gems;
    std::vector<std::int64_t> gem;
    bool hasGem;
  };
  const Case cases[] = {
      {"n", {}, false},
      {"b#b", {-1, -1}, false},
      {"34000#b", {34000, -1}, true},
      {"zz#34001", {-1, 34001}, true},  // an unreadable socket shows as open
  };
  for (const auto& c : cases) {
    std::string text = std::string("38000;5;0;0;0;0;") + c.gems + ";n;n";
    EquipDetail d = explainEquipInfo(text, nullptr);
    EXPECT_EQ(d.gem, c.gem) << c.gems;
    EXPECT_EQ(d.hasGem, c.hasGem) << c.gems;
    EXPECT_EQ(d.suitId, -1);
    EXPECT_TRUE(d.arr.empty());
  }
}

TEST(BagText, MalformedDetailsGiveNoPieceOrDefaults) {
  // The text of eight semicolons has all nine fields, but its ids are empty; 38000 has a template
  // id and no piece id.
  for (const char* text : {"", "empty", "x;y", ";;;;;;;;", "38000"}) {
    TextIssues issues;
    EXPECT_EQ(explainEquipInfo(text, &issues).dId, -1) << text;
  }
  // Fields missing at the end keep their defaults; the shortfall is reported.
  TextIssues issues;
  EquipDetail d = explainEquipInfo("38000;5;1;2", &issues);
  EXPECT_EQ(d.dId, 5);
  EXPECT_TRUE(d.gem.empty());
  EXPECT_EQ(d.suitId, -1);
  EXPECT_FALSE(issues.empty());
  // A bad attribute is dropped, the good ones stay.
  d = explainEquipInfo("38000;5;0;0;0;0;n;n;2001_1_1#oops#2002_2_2", &issues);
  EXPECT_EQ(d.arr.size(), 2u);
}

TEST(BagText, DetailRoundTrip) {
  EquipDetail d;
  d.id = 38030;
  d.dId = 77;
  d.basicScroe = 10;
  d.enhancedLevel = 4;
  d.price = 800;
  // hasGem must agree with this list, as the reader derives it from the sockets: one id among them
  // makes it true.
  d.gem = {34001, -1, -1};
  d.hasGem = true;
  d.suitId = 47001;
  d.suit = d.suit_sent = {38030};
  // The fraction in 33.5 has to survive both writing and reading.
  d.arr = {{2001, 33.5, 3}};
  EXPECT_EQ(explainEquipInfo(format_equip_detail(d), nullptr), d);
}

TEST(BagText, FillText) {
  EXPECT_EQ(fill_text("已使用%s%d个,体力已达上限！", {"小体力丹", "3"}),
            "已使用小体力丹3个,体力已达上限！");
  EXPECT_EQ(fill_text("%d级", {"30"}), "30级");
  // Fields without an argument stay empty; other percent signs stay as they are.
  EXPECT_EQ(fill_text("%s and %d, 5%% or 5%x", {"a"}), "a and , 5% or 5%x");
}

}  // namespace
}  // namespace qm
