// The server clock as the heartbeat's reply sets it, over loopback against the test server's
// gateway: a time beyond any sane date is refused, so the deadlines built on it stay sound.
#include <gtest/gtest.h>

#include <cstdint>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;

// Connected to the gateway, the character known, and the clock set by a heartbeat's reply.
void connect_at(test::World& w, std::int64_t t) {
  w.use_plain_connect_slots();
  ASSERT_GT(w.connect(), 0);
  w.L.g.globalCharId = kMe;
  ASSERT_TRUE(w.gateway().send(0, 3401, {{"systemtime", t}}));
  ASSERT_TRUE(w.run_until([&] { return w.hh.server_seconds == t; }));
}

TEST(ServerClock, ATimeBeyondAnySaneDateLeavesTheClockAndTheDeadlinesOnIt) {
  test::World w;
  ASSERT_NO_FATAL_FAILURE(connect_at(w, 1'900'000'000));
  for (std::int64_t t : {INT64_MAX - 10, std::int64_t{1} << 62, std::int64_t{253402300800}}) {
    SCOPED_TRACE(t);
    w.hh.log_lines.clear();
    ASSERT_TRUE(w.gateway().send(0, 3401, {{"systemtime", t}}));
    ASSERT_TRUE(w.run_until([&] { return w.hh.logged("recv 3401 " + std::to_string(t)); }));
    EXPECT_EQ(w.hh.server_seconds, 1'900'000'000);
  }
  // The stamina timer and a check box's gate are reckoned from the sane clock.
  ASSERT_TRUE(w.gateway().send(0, protCharDetailInfo_S2C_Id,
                               {{"charId", kMe}, {"vp", 10}, {"charVPUpdateLeftTime", 200}}));
  ASSERT_TRUE(w.run_until([&] { return w.L.character.stamina.charVpUpEndtime != 0; }));
  EXPECT_EQ(w.L.character.stamina.charVpUpEndtime, 1'900'000'200);
  ASSERT_TRUE(w.L.ui._uiCreateCheckMsgBox("今日不再提示", 2, "", "gate", 1));
  // The player ticks the box's "not again today".
  ASSERT_TRUE(w.hh.screen.tick_box(w.hh.screen.top_box(), true));
  w.L.ui.QMSetNextTime("gate", "05:00:00");
  const std::int64_t next = w.hh.host.CQMGetNextTime(w.L.ui.msgbox_key("gate"));
  EXPECT_GT(next, 1'900'000'000);
  EXPECT_LE(next, 1'900'000'000 + 86400);
  // A sane time after them still sets the clock.
  ASSERT_TRUE(w.gateway().send(0, 3401, {{"systemtime", 1'900'000'500}}));
  EXPECT_TRUE(w.run_until([&] { return w.hh.server_seconds == 1'900'000'500; }));
}

// Between heartbeats the clock runs on with the host's, so a countdown built on it reads the
// same whether the heartbeat's reply came in before it was drawn or after.
TEST(ServerClock, ACountdownReadsTheSameWhereverTheHeartbeatsReplyFalls) {
  test::World w;
  ASSERT_NO_FATAL_FAILURE(connect_at(w, 1'900'000'000));
  const std::int64_t set_at = w.hh.tick_ms;
  ASSERT_TRUE(w.gateway().send(0, protCharDetailInfo_S2C_Id,
                               {{"charId", kMe}, {"vp", 10}, {"charVPUpdateLeftTime", 360}}));
  ASSERT_TRUE(w.run_until([&] { return w.L.character.stamina.charVpUpEndtime != 0; }));
  const std::int64_t end = w.L.character.stamina.charVpUpEndtime;
  EXPECT_EQ(end, 1'900'000'360);
  while (w.hh.tick_ms - set_at < 15'000) w.frame(500);
  const std::int64_t left = end - w.hh.host.CQMUtilGetServerTime();
  EXPECT_EQ(left, 345);
  // The reply of the heartbeat sent then tells the same time: the countdown stands.
  ASSERT_TRUE(w.gateway().send(0, 3401, {{"systemtime", 1'900'000'015}}));
  ASSERT_TRUE(w.run_until([&] { return w.hh.logged("recv 3401 1900000015"); }));
  EXPECT_EQ(end - w.hh.host.CQMUtilGetServerTime(), left);
}

}  // namespace
}  // namespace qm
