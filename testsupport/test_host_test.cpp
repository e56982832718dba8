// The test host's own rules, on a core with the network alone: deliveries go over the wire and
// through the decoder, wrong deliveries fail the test, what the logic sent reads back by name,
// and each fault switch does what it says.
#include "testsupport/test_host.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "host/ops_account.h"
#include "testsupport/core_rig.h"
#include "testsupport/touch.h"

namespace qm::test {
namespace {

constexpr int kNews = 9001;    // declared, with a handler
constexpr int kSilent = 9002;  // declared, no handler
constexpr int kAsk = 9003;     // what the logic sends

struct HostTest : ::testing::Test {
  TestHost host;
  CoreRig rig{host};
  std::vector<std::pair<std::int64_t, std::string>> seen;

  void SetUp() override {
    rig.start();
    rig.net.QMProtInclude("host_test", {{kNews, {{"count", Value(0)}, {"text", Value("")}}},
                                        {kSilent, {{"count", Value(0)}}},
                                        {kAsk, {{"count", Value(0)}, {"who", Value("")}}}});
    rig.net.QMProtRegHandler(
        kNews, [this](int, Message& m) { seen.emplace_back(m.i("count"), m.s("text")); });
    host.use_plain_connect_slots();
    ASSERT_GT(host.connect(), 0);
  }
};

TEST_F(HostTest, ADeliveryCrossesTheSocketAndTheDecoder) {
  const long long before = host.hh.sockets.bytes_received;
  host.deliver(kNews, {{"count", 7}, {"text", "七"}});
  host.deliver(kNews, {{"text", "b"}});  // the others at their defaults
  EXPECT_GT(host.hh.sockets.bytes_received, before);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], (std::pair<std::int64_t, std::string>{7, "七"}));
  EXPECT_EQ(seen[1], (std::pair<std::int64_t, std::string>{0, "b"}));
}

TEST_F(HostTest, ADeliveryOfAnUndeclaredFieldFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(host.deliver(kNews, {{"count", 3}, {"cuont", 4}}),
                          "message 9001 declares no field \"cuont\"");
  // The declared fields still arrive.
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].first, 3);
}

TEST_F(HostTest, ADeliveryToAnIdWithoutAHandlerOrSchemaFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(host.deliver(kSilent, {{"count", 1}}),
                          "the logic has no handler for message 9002");
  EXPECT_NONFATAL_FAILURE(host.deliver(9999), "the logic declares no message 9999");
  rig.net.QMProtRegHandler(kNews, nullptr);
  EXPECT_NONFATAL_FAILURE(host.deliver(kNews), "no handler for message 9001");
  EXPECT_TRUE(seen.empty());
}

TEST_F(HostTest, WhatTheLogicSentReadsBackByFieldName) {
  rig.net.send(kAsk, {{"count", 5}, {"who", "ann"}});
  rig.net.send(kAsk, {{"count", 6}});
  EXPECT_EQ(host.sent_ids(), (std::vector<int>{kAsk, kAsk}));
  EXPECT_EQ(host.sent_one(kAsk, 0).i("count"), 5);
  EXPECT_EQ(host.sent_one(kAsk, 1).s("who"), "ann");  // kept from the record's last send
  EXPECT_TRUE(host.received(kAsk, {{"count", 6}}));
  EXPECT_FALSE(host.received(kAsk, {{"count", 8}}));
  EXPECT_NONFATAL_FAILURE(host.sent_one(kAsk, 2), "message 9003 #2 was not sent");
  host.clear_sent();
  EXPECT_TRUE(host.sent().empty());
  rig.net.send(kAsk, {{"count", 9}});
  EXPECT_EQ(host.sent(kAsk).size(), 1u);
}

TEST_F(HostTest, FailNextSendBreaksOneSendAlone) {
  host.fail_next_send();
  rig.net.send(kAsk, {{"count", 1}});
  EXPECT_TRUE(host.sent().empty());
  EXPECT_EQ(host.hh.reconnect_boxes, 1);  // a socket error on send asks for a reconnect
  rig.net.send(kAsk, {{"count", 2}});     // the failed one never goes out
  EXPECT_EQ(host.sent_ids(), (std::vector<int>{kAsk}));
  EXPECT_EQ(host.sent_one(kAsk).i("count"), 2);
}

TEST_F(HostTest, CutClosesTheConnectionFromTheServerSide) {
  EXPECT_TRUE(host.cut());
  EXPECT_EQ(rig.net.connection_count(), 0u);
  EXPECT_EQ(host.hh.reconnect_boxes, 1);
  EXPECT_FALSE(host.connected());
  EXPECT_GT(host.connect(), 0);  // a new connection comes up as before
  host.deliver(kNews, {{"count", 2}});
  EXPECT_EQ(seen.size(), 1u);
}

TEST_F(HostTest, DropNextWebReplyDropsOneReplyAlone) {
  std::vector<std::string> replies;
  rig.handlers.add("QMHandleLogIn",
                   [&](std::string, std::string kind) { replies.push_back(kind); });
  host.record_web();
  host.hh.host.account.CQMLIRegister("login", "", "", "", "http://x/login?name=ann&psw=p");
  EXPECT_EQ(host.web_count("login"), 1);
  ASSERT_NE(host.last_web("login"), nullptr);
  EXPECT_EQ(host.last_web("login")->query("name"), "ann");
  EXPECT_EQ(host.last_web("login")->query("psw"), "p");
  host.drop_next_web_reply();
  host.reply_web("login", "{}");
  host.reply_web("register", "{}");
  EXPECT_EQ(replies, (std::vector<std::string>{"register"}));
  EXPECT_EQ(host.web_replies_dropped(), 1);
}

TEST_F(HostTest, AWaitOnTheWallWithNothingInFlightFailsTheTest) {
  ASSERT_FALSE(host.in_flight());
  EXPECT_NONFATAL_FAILURE(std::this_thread::sleep_for(std::chrono::milliseconds(1)),
                          "waited on the wall clock (sleep) with nothing in flight");
  EXPECT_NONFATAL_FAILURE(host.server.wait(1),
                          "waited on the wall clock (poll) with nothing in flight");
  // A message on its way is what a wait is for.
  ASSERT_TRUE(host.gateway().send(0, kNews, {{"count", 5}}));
  EXPECT_TRUE(host.in_flight());
  host.server.wait(1);
  EXPECT_TRUE(host.run_until([&] { return !seen.empty(); }));
  EXPECT_FALSE(host.in_flight());
}

TEST_F(HostTest, FramesRunWithoutWaitingWhileNothingIsInFlight) {
  const int waits = host.wall_waits();
  const std::int64_t tick = host.hh.tick_ms;
  EXPECT_FALSE(host.run_until([] { return false; }, 500));
  EXPECT_EQ(host.wall_waits(), waits);
  EXPECT_EQ(host.hh.tick_ms, tick + 500 * 16);  // the host's clock moved, the wall need not
  host.wait_in_flight();                        // no wait, and no failure either
  EXPECT_EQ(host.wall_waits(), waits);
}

TEST_F(HostTest, BytesReadableOnTheLogicsSideAreTakenWithoutAWait) {
  ASSERT_TRUE(host.gateway().send(0, kNews, {{"count", 6}}));
  host.server.poll();
  ASSERT_TRUE(host.hh.sockets.readable());  // loopback hands them over as they are written
  const int waits = host.wall_waits();
  host.wait_in_flight();
  EXPECT_EQ(host.wall_waits(), waits);
  host.frame(0);
  EXPECT_EQ(seen.size(), 1u);
}

// A control's handler is the finger's: called by name while the control stands, hidden or
// shown, it fails the test; touched, or once the control is gone, it runs. What the host calls
// on its own (a box's answer, a countdown's end) is no control's touch.
TEST_F(HostTest, AControlsHandlerCalledByNameFailsTheTest) {
  int pressed = 0, answered = 0;
  rig.handlers.add("onPress", [&](int) { ++pressed; });
  rig.handlers.add("onAnswer", [&](int, int) { ++answered; });
  headless::HeadlessHost& hh = host.hh;
  const int button = hh.host.CQMButtonNew("b.png", 2, "onPress");
  hh.host.CQMSpriteSetContentSize(button, 80, 40);
  hh.host.CQMSetSpritePosition(button, 512, 384);
  hh.host.CQMAddSpriteToInterFaceLayer(button);
  EXPECT_NONFATAL_FAILURE(hh.call("onPress", {Value(button)}),
                          "\"onPress\" was called by name, and it is the touch handler of button");
  hh.host.CQMSpriteVisible(button, 0);
  EXPECT_NONFATAL_FAILURE(hh.call("onPress", {Value(button)}), "was called by name");
  hh.host.CQMSpriteVisible(button, 1);
  ASSERT_TRUE(finger(hh.screen, button));
  hh.call("onAnswer", {Value(0), Value(1)});
  EXPECT_EQ(answered, 1);
  hh.host.CQMRemoveChildFromParent(button);
  hh.call("onPress", {Value(button)});  // a late touch of a control the host took away
  EXPECT_EQ(pressed, 4);
}

TEST(TestHostAlone, ADeliveryConnectsFirstWithTheClockHeld) {
  TestHost host;
  CoreRig rig{host};
  rig.start();
  rig.net.QMProtInclude("host_test", {{kNews, {{"count", Value(0)}}}});
  std::int64_t got = -1;
  rig.net.QMProtRegHandler(kNews, [&](int, Message& m) { got = m.i("count"); });
  host.use_plain_connect_slots();
  const std::int64_t tick = host.hh.tick_ms;
  host.deliver(kNews, {{"count", 4}});
  EXPECT_EQ(got, 4);
  EXPECT_TRUE(host.connected());
  EXPECT_EQ(host.hh.tick_ms, tick);
}

}  // namespace
}  // namespace qm::test
