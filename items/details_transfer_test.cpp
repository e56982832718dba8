// The all-details transfer (5146, answered by batches of 5147) against the test server's
// gateway over loopback: a transfer is delimited soundly when a failed batch lacks its count,
// and one that never completes is bounded.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "items/equip_messages.h"
#include "items/items.h"
#include "testsupport/world.h"

namespace qm {
namespace {

std::string detail(int tm, int piece) {
  return std::to_string(tm) + ";" + std::to_string(piece) + ";10;5;0;100;n;n;n";
}

struct TransferWorld : ::testing::Test {
  test::World w;
  void SetUp() override {
    w.use_plain_connect_slots();
    ASSERT_GT(w.connect(), 0);
    w.L.items.msgs.sGetBagInfo();
    ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protEquipInfoGetAllEx_C2S_Id) == 1; }));
  }
  // Sends the batches, then a 5148 push of a piece nobody holds; once the logic holds its
  // details, every batch before it was handled.
  void batches(const std::vector<devserver::Fields>& list) {
    for (const auto& f : list) ASSERT_TRUE(w.gateway().send(0, protEquipInfoGetAllEx_S2C_Id, f));
    ++marker;
    ASSERT_TRUE(w.gateway().send(0, protEquipInfoUpdate_S2C_Id,
                                 {{"info", detail(38999, 990000 + marker)}}));
    ASSERT_TRUE(w.run_until([&] { return w.L.items.bag.GetEquipTMId(990000 + marker) == 38999; },
                            static_cast<int>(list.size()) * 4 + 100));
    w.L.items.bag.equipAttributeList.erase(990000 + marker);
  }
  int asked() { return w.gateway().count(protEquipInfoGetAllEx_C2S_Id); }
  BagLogic& bag() { return w.L.items.bag; }
  int marker = 0;
};

// The three pieces of one transfer, cut into three batches.
devserver::Fields part(int k, std::int64_t count = 3, std::int64_t result = 0) {
  const std::string all = detail(38001, 901) + "|" + detail(38002, 902) + "|" + detail(38003, 903);
  const std::size_t third = all.size() / 3;
  std::string piece = all.substr(k * third, k == 2 ? std::string::npos : third);
  devserver::Fields f{{"result", result}, {"info", piece}};
  if (count >= 0) f.emplace_back("batchCount", count);
  return f;
}

TEST_F(TransferWorld, AFailedFirstBatchWithoutItsCountWaitsForTheTransfersEnd) {
  // The first batch failed and carries no count; the old transfer's two other batches follow.
  batches({part(0, -1, 1), part(1), part(2)});
  // Only now, at the old transfer's end, is the transfer asked for again.
  EXPECT_TRUE(w.run_until([&] { return asked() == 2; }));
  EXPECT_TRUE(bag().equipAttributeList.empty());
  // The new transfer's three batches replace the details whole.
  batches({part(0), part(1), part(2)});
  ASSERT_EQ(bag().equipAttributeList.size(), 3u);
  EXPECT_EQ(bag().GetEquipTMId(901), 38001);
  EXPECT_EQ(bag().GetEquipTMId(902), 38002);
  EXPECT_EQ(bag().GetEquipTMId(903), 38003);
  EXPECT_EQ(bag().detail_batches_seen(), 0);  // no transfer left open
  EXPECT_EQ(asked(), 2);
}

TEST_F(TransferWorld, AFailedBatchWithItsCountIsAskedAgainAtTheEnd) {
  batches({part(0), part(1, 3, 5), part(2)});
  EXPECT_TRUE(w.run_until([&] { return asked() == 2; }));
  batches({part(0), part(1), part(2)});
  EXPECT_EQ(bag().equipAttributeList.size(), 3u);
  EXPECT_EQ(bag().detail_batches_seen(), 0);
}

TEST_F(TransferWorld, ATransferBeyondItsBoundsIsDroppedAndHoldsNoMemory) {
  batches({part(0), part(1), part(2)});
  ASSERT_EQ(bag().equipAttributeList.size(), 3u);
  ASSERT_EQ(asked(), 1);
  // A count no bag can need: dropped at its first batch, nothing of it kept.
  const std::string filler(3000, 'x');
  w.hh.log_lines.clear();
  batches({{{"result", 0}, {"info", filler}, {"batchCount", 2147483647}},
           {{"result", 0}, {"info", filler}, {"batchCount", 2147483647}}});
  EXPECT_TRUE(w.hh.logged("exceed the bound"));
  EXPECT_EQ(bag().equipAttributeList.size(), 3u);  // the details held stay
  EXPECT_EQ(bag().batch_bytes_held(), 0u);
  // A sound count whose parts grow past what a bag can hold: dropped once the bytes exceed.
  bag().begin_details_transfer();
  std::vector<devserver::Fields> many;
  for (int k = 0; k < 400; ++k)
    many.push_back({{"result", 0}, {"info", filler}, {"batchCount", 1000}});
  batches(many);
  EXPECT_LE(bag().batch_bytes_held(), BagLogic::kMaxDetailBytes);
  EXPECT_EQ(bag().equipAttributeList.size(), 3u);
  // Each dropped transfer was asked for again once: the first over-long count, then the
  // bytes past the bound; the rest of that transfer falls silent and is closed unasked.
  EXPECT_EQ(asked(), 3);
  EXPECT_TRUE(w.run_until([&] { return bag().detail_batches_seen() == 0; }, 400, 20));
  EXPECT_EQ(bag().batch_bytes_held(), 0u);
  EXPECT_EQ(asked(), 3);
}

TEST_F(TransferWorld, ADroppedTransferIsClosedSoTheNextOneIsWhole) {
  // An over-long count is dropped at once and asked for again; the server's next transfer,
  // sound, is no part of the dropped one.
  batches({{{"result", 0}, {"info", detail(38009, 909)}, {"batchCount", 2147483647}}});
  EXPECT_TRUE(w.hh.logged("exceed the bound"));
  EXPECT_EQ(bag().detail_batches_seen(), 0);
  EXPECT_EQ(asked(), 2);
  batches({part(0), part(1), part(2)});
  ASSERT_EQ(bag().equipAttributeList.size(), 3u);
  EXPECT_EQ(bag().GetEquipTMId(903), 38003);
  EXPECT_EQ(bag().detail_batches_seen(), 0);
  EXPECT_EQ(asked(), 2);
}

TEST_F(TransferWorld, ALoneFailedBatchWithoutItsCountIsAskedAgainOnce) {
  batches({part(0, -1, 1)});
  EXPECT_EQ(asked(), 1);  // its later batches may still come
  ASSERT_TRUE(w.run_until([&] { return asked() == 2; }, 400, 20));
  EXPECT_TRUE(w.hh.logged("the transfer is closed"));
  batches({part(0), part(1), part(2)});
  EXPECT_EQ(bag().equipAttributeList.size(), 3u);
  // Failing again: asked again once more, and a failure of that asking is the last.
  batches({part(0, -1, 1)});
  ASSERT_TRUE(w.run_until([&] { return asked() == 3; }, 400, 20));
  batches({part(0, -1, 1)});
  for (int i = 0; i < 250; ++i) w.frame(20);
  EXPECT_EQ(bag().detail_batches_seen(), 0);
  EXPECT_EQ(asked(), 3);
  EXPECT_EQ(bag().equipAttributeList.size(), 3u);
}

// With nothing coming in, only the transfer's own time-out wakes the frame that closes it.
TEST_F(TransferWorld, ALoneFailedBatchIsClosedWhileTheFramesAreQuiet) {
  batches({part(0, -1, 1)});
  w.wake_each_frame = false;
  EXPECT_TRUE(w.run_until([&] { return asked() == 2; }, 400, 20));
  EXPECT_EQ(bag().detail_batches_seen(), 0);
}

}  // namespace
}  // namespace qm
