// Requests that spend, claim or buy go out once while their answer is pending, over a real
// loopback connection: what releases the wait (the answer, a failed send, a lost connection,
// the time-out) and what does not (another answer, another request, another key).
#include <gtest/gtest.h>

#include "testsupport/core_rig.h"

namespace qm {
namespace {

constexpr int kBuy = 990400;  // a purchase
constexpr int kBought = 990401;
constexpr int kClaim = 990402;  // a claim of one of several things, by key
constexpr int kClaimed = 990403;
constexpr int kOther = 990404;  // an answer of something else

struct PendingRequests : ::testing::Test {
  test::CoreWorld w;
  int fd = -1;

  void SetUp() override {
    w.L.net.QMProtInclude("testPending", {{kBuy, {{"n", -1}}},
                                          {kBought, {{"result", -1}}},
                                          {kClaim, {{"what", -1}}},
                                          {kClaimed, {{"result", -1}}},
                                          {kOther, {{"result", -1}}}});
    for (int id : {kBought, kClaimed, kOther}) w.L.net.QMProtRegHandler(id, [](int, Message&) {});
    w.use_plain_connect_slots();
    fd = w.connect();
    ASSERT_GT(fd, 0);
  }
  // Two touches in one frame, then frames until the wire is quiet.
  int buy_twice() {
    int sent = 0;
    for (int k = 0; k < 2; ++k) sent += w.L.net.send_once(kBuy, {kBought}, {{"n", k}}) > 0;
    for (int k = 0; k < 5; ++k) w.frame();
    return sent;
  }
  std::size_t bought() { return w.sent(kBuy).size(); }
};

TEST_F(PendingRequests, TheAnswerOfAnyResultReleasesItAndNothingElseDoes) {
  EXPECT_EQ(buy_twice(), 1);
  EXPECT_EQ(bought(), 1u);
  EXPECT_EQ(w.sent_one(kBuy).i("n"), 0);
  EXPECT_TRUE(w.L.net.request_pending(kBuy));
  // Another message arriving, or a plain send of another id, leaves it waiting.
  w.deliver(kOther, {{"result", 0}});
  w.L.net.send(kClaim, {{"what", 1}});
  EXPECT_EQ(buy_twice(), 0);
  EXPECT_EQ(bought(), 1u);
  // A refusal is an answer too.
  w.deliver(kBought, {{"result", 7}});
  EXPECT_FALSE(w.L.net.request_pending(kBuy));
  EXPECT_EQ(buy_twice(), 1);
  EXPECT_EQ(bought(), 2u);
  w.deliver(kBought, {{"result", 0}});
  EXPECT_EQ(buy_twice(), 1);
  EXPECT_EQ(bought(), 3u);
}

TEST_F(PendingRequests, AFailedSendALostConnectionAndTheTimeOutRelease) {
  // A send the socket refuses releases what it held: the reconnect box takes over.
  w.fail_next_send();
  w.L.net.send_once(kBuy, {kBought}, {{"n", 1}});
  EXPECT_FALSE(w.L.net.request_pending(kBuy));
  for (int k = 0; k < 5; ++k) w.frame();

  // A connection lost while the answer is awaited: the request is never answered.
  w.clear_sent();
  EXPECT_EQ(buy_twice(), 1);
  ASSERT_TRUE(w.cut());
  EXPECT_FALSE(w.L.net.request_pending(kBuy));
  fd = w.connect();
  ASSERT_GT(fd, 0);
  EXPECT_EQ(buy_twice(), 1);
  EXPECT_EQ(bought(), 2u);

  // An answer that never comes lets the touch go again once the wait is over.
  w.hh.device_seconds += Net::kPendingExpiry;
  EXPECT_EQ(buy_twice(), 0);
  w.hh.device_seconds += 1;
  EXPECT_EQ(buy_twice(), 1);
  EXPECT_EQ(bought(), 3u);
}

TEST_F(PendingRequests, AnAnswerNamingItsKeyReleasesThatKeyAlone) {
  w.L.net.QMProtInclude("testPendingNamed", {{kClaimed, {{"result", -1}, {"what", -1}}}});
  w.L.net.reply_names_key(kClaimed, "what");
  auto claim = [&](int what) {
    return w.L.net.send_once(kClaim, what, {kClaimed}, {{"what", what}});
  };
  EXPECT_GT(claim(1), 0);
  EXPECT_GT(claim(2), 0);
  w.deliver(kClaimed, {{"result", 0}, {"what", 2}});
  EXPECT_EQ(claim(1), 0);
  EXPECT_GT(claim(2), 0);
  // An answer for a key nothing waits for releases nothing; one naming none, the oldest.
  w.deliver(kClaimed, {{"result", 0}, {"what", 7}});
  EXPECT_EQ(claim(1), 0);
  EXPECT_EQ(claim(2), 0);
  w.deliver(kClaimed, {{"result", 0}});
  EXPECT_GT(claim(1), 0);
  EXPECT_EQ(claim(2), 0);
}

TEST_F(PendingRequests, KeysWaitApartAndAnAnswerReleasesTheOldest) {
  auto claim = [&](int what) {
    return w.L.net.send_once(kClaim, what, {kClaimed}, {{"what", what}});
  };
  EXPECT_GT(claim(1), 0);
  EXPECT_EQ(claim(1), 0);
  EXPECT_GT(claim(2), 0);
  for (int k = 0; k < 5; ++k) w.frame();
  ASSERT_EQ(w.sent(kClaim).size(), 2u);
  w.deliver(kClaimed, {{"result", 0}});
  EXPECT_GT(claim(1), 0);
  EXPECT_EQ(claim(2), 0);
  // The host-side wait of a payment: held until its answer arrives.
  EXPECT_TRUE(w.L.net.hold_request(kBought, 0, {kBought}));
  EXPECT_FALSE(w.L.net.hold_request(kBought, 0, {kBought}));
  w.deliver(kBought, {{"result", 0}});
  EXPECT_TRUE(w.L.net.hold_request(kBought, 0, {kBought}));
}

}  // namespace
}  // namespace qm
