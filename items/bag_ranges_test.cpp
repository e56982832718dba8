// Bag pushes whose numbers lie far out of range, sent by the test server's gateway over
// loopback: the copy keeps what it held, the refusal is logged, and no stack arithmetic wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "items/bag_protocol.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct BagRangeWorld : ::testing::Test {
  test::World w;
  void SetUp() override {
    w.use_plain_connect_slots();
    ASSERT_GT(w.connect(), 0);
    w.L.items.QMRegisterBagItemVariationHander([this] { ++changes; });
    push(protBagGetAllItemEx_S2C_Id, {{"result", 0}, {"itemStr", "30001|5|0;30002|7|1"}});
  }
  // Sends one push, then an empty item push; the messages arrive in order, so once the bag
  // has handled the second the first was handled too.
  void push(int id, const devserver::Fields& fields) {
    int before = changes;
    ASSERT_TRUE(w.gateway().send(0, id, fields));
    ASSERT_TRUE(w.gateway().send(0, protBagItemAdd_S2C_Id, {{"addstr", "empty"}}));
    ASSERT_TRUE(w.run_until([&] {
      return changes > before + (id == protBagItemAdd_S2C_Id || id == protBagItemDel_S2C_Id ||
                                 id == protBagGetAllItemEx_S2C_Id);
    })) << id;
  }
  std::int64_t count(std::int64_t item) { return w.L.items.bag.QMGetBagItemCount(item); }
  int changes = 0;
};

TEST_F(BagRangeWorld, AddsAndRemovesOutOfRangeKeepTheStacks) {
  const std::string near_max = std::to_string(INT64_MAX - 2);
  const std::string near_min = std::to_string(INT64_MIN + 2);
  struct Case {
    int id;
    const char* field;
    std::string text;
  } cases[] = {
      {protBagItemAdd_S2C_Id, "addstr", "30001|" + near_max + "|0"},
      {protBagItemAdd_S2C_Id, "addstr", "30001|" + near_min + "|0"},
      {protBagItemDel_S2C_Id, "delstr", "30001|" + near_min + "|0"},
      {protBagItemDel_S2C_Id, "delstr", "30001|" + near_max + "|0"},
      {protBagItemAdd_S2C_Id, "addstr", "30001|2147483647|0"},  // sound alone, too much with 5
  };
  for (const auto& c : cases) {
    w.hh.log_lines.clear();
    push(c.id, {{c.field, c.text}});
    EXPECT_EQ(count(30001), 5) << c.text;
    EXPECT_TRUE(w.hh.logged("30001")) << c.text;
  }
  // The other stack and sound changes still go through.
  push(protBagItemAdd_S2C_Id, {{"addstr", "30001|3|0;30003|2147483647|0"}});
  EXPECT_EQ(count(30001), 8);
  EXPECT_EQ(count(30003), 2147483647);
  push(protBagItemDel_S2C_Id, {{"delstr", "30002|7|1"}});
  EXPECT_EQ(count(30002), 0);
  // A full list with a stack out of range leaves that stack out and keeps the others.
  push(protBagGetAllItemEx_S2C_Id,
       {{"result", 0}, {"itemStr", "30004|" + near_max + "|0;30005|1|0"}});
  EXPECT_EQ(count(30004), 0);
  EXPECT_EQ(count(30005), 1);
}

TEST_F(BagRangeWorld, DetailsAndWornSlotsOutOfRangeAreRefused) {
  w.hh.log_lines.clear();
  push(protBagGetAllEquipEx_S2C_Id, {{"result", 0}, {"itemStr", "38001|900|0"}});
  const std::string huge = std::to_string(INT64_MAX - 2);
  // Template, piece, scores, strengthen level, price, gems, suit, attributes.
  push(protEquipInfoUpdate_S2C_Id, {{"info", "38001;900;10;5;" + huge + ";" + huge + ";" + huge +
                                                 ";n;" + huge + "_1_" + huge}});
  ASSERT_EQ(w.L.items.bag.GetEquipTMId(900), 38001);
  const EquipDetail* d = w.L.items.bag.GetEquipAttribute(900);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->enhancedLevel, 0);
  EXPECT_EQ(d->price, 0);
  EXPECT_EQ(d->gem, std::vector<std::int64_t>{-1});  // an unreadable socket shows open
  EXPECT_TRUE(d->arr.empty());
  EXPECT_TRUE(w.hh.logged("strengthen level of piece 900"));
  EXPECT_TRUE(w.hh.logged("price of piece 900"));

  // A slot change for a slot the panel does not have changes nothing.
  push(protBodyPosEquipUpdate_S2C_Id, {{"pos", 3}, {"equipId", 900}});
  ASSERT_EQ(w.L.items.bag.myWearEquipList.size(), 1u);
  for (std::int64_t pos : {std::int64_t{9}, std::int64_t{-3}, INT64_MAX}) {
    w.hh.log_lines.clear();
    push(protBodyPosEquipUpdate_S2C_Id, {{"pos", pos}, {"equipId", 900}});
    EXPECT_EQ(w.L.items.bag.myWearEquipList.size(), 1u) << pos;
    EXPECT_TRUE(w.hh.logged("out of range")) << pos;
  }
}

}  // namespace
}  // namespace qm
