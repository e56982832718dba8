// Numbers far out of range in the character messages, sent by the test server's gateway over
// loopback: the record keeps what it held, logs the field, and nothing computed from it wraps.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;

struct RangeWorld : ::testing::Test {
  test::World w;
  void SetUp() override {
    w.use_plain_connect_slots();
    ASSERT_GT(w.connect(), 0);
    w.L.g.globalCharId = kMe;
    // A sound first detail that every case starts from.
    send({{"charJobs", 2},
          {"charSex", 1},
          {"charLevel", 30},
          {"charGold", 5000},
          {"charDiamond", 300},
          {"charVIPLevel", 3},
          {"charVP", 120},
          {"charTodayBuyVPCount", 2},
          {"BattleEff", 9000}});
    ASSERT_EQ(rec().lv, 30);
  }
  void send(devserver::Fields fields) {
    fields.emplace_back("charId", kMe);
    int before = detail_count;
    ASSERT_TRUE(w.gateway().send(0, protCharDetailInfo_S2C_Id, fields));
    ASSERT_TRUE(w.run_until([&] { return detail_count > before; }));
  }
  const CharData& rec() const { return w.L.golbalCharData(); }
  int detail_count = 0;
  RangeWorld() {
    w.L.character.listeners.QMUiSetMainCharInfo = [this] { ++detail_count; };
  }
};

TEST_F(RangeWorld, AFieldOutOfItsRangeKeepsTheOldValueAndIsLogged) {
  const std::int64_t huge = 4'000'000'000'000'000'000;
  struct Case {
    const char* wire;
    Value sent;
    std::int64_t CharData::*field;
    std::int64_t kept;
  } cases[] = {
      {"charTodayBuyVPCount", Value(huge), &CharData::vpBuyCount, 2},
      {"charTodayBuyVPCount", Value(std::int64_t{1} << 31), &CharData::vpBuyCount, 2},
      {"charGold", Value(huge), &CharData::money, 5000},
      {"charDiamond", Value(-5), &CharData::diamond, 300},
      {"charVIPLevel", Value(10), &CharData::vipLevel, 3},
      {"charJobs", Value(4), &CharData::classId, 2},
      {"charSex", Value(2), &CharData::sexId, 1},
      {"charLevel", Value(huge), &CharData::lv, 30},
      {"charVP", Value(huge), &CharData::vp, 120},
      {"BattleEff", Value(huge), &CharData::battleEff, 9000},
  };
  for (const auto& c : cases) {
    w.hh.log_lines.clear();
    send({{c.wire, c.sent}});
    EXPECT_EQ(rec().*c.field, c.kept) << c.wire << " " << c.sent.as_text();
    EXPECT_TRUE(w.hh.logged(std::string("保留原值：") + c.wire)) << c.wire;
  }
  // The price still follows the purchases kept: 10 + 2 x 10.
  EXPECT_EQ(w.L.character.stamina.price(), 30);
  // The largest sound values are taken.
  send({{"charTodayBuyVPCount", std::int64_t{2147483647}},
        {"charGold", (std::int64_t{1} << 53) - 1}});
  EXPECT_EQ(rec().vpBuyCount, std::int64_t{2147483647});
  EXPECT_EQ(rec().money, (std::int64_t{1} << 53) - 1);
  EXPECT_GT(w.L.character.stamina.price(), 0);
}

}  // namespace
}  // namespace qm
