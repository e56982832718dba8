// The reply watchdog, the reconnect box and the heartbeat, over a real loopback connection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "headless/screen.h"
#include "testsupport/core_rig.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

// Both ids are declared by the fixture: the request has no fields, the answer has result with
// default -1.
constexpr int kAsk = 990300;  // a request the player waits on
constexpr int kAnswer = 990301;

// The arguments of one CQMSetLoginData call, in call order.
struct LoginCall {
  std::string servername, ip;
  int port;
  std::int64_t userid;
  std::string name, psw;
};

// Device time is set by hand, so no test sleeps through the 3 s and 15 s limits. The connection is
// real, however, and arriving bytes have to be awaited with run_until.
struct Watchdog : ::testing::Test {
  test::CoreWorld w;
  int fd = -1;
  std::int64_t S = 0;  // the second of the request
  std::vector<LoginCall> login_calls;

  void SetUp() override {
    // 100 is declared as well so that it can be sent; it is the request that arms nothing.
    w.L.net.QMProtInclude("testAsk", {{kAsk, {}}, {kAnswer, {{"result", -1}}}, {100, {}}});
    w.use_plain_connect_slots();
    fd = w.connect();
    ASSERT_GT(fd, 0);
    // The account the reconnect box hands to the host, as the account module answers it.
    w.L.net.login_data = [] {
      ReconnectData lr;
      lr.servername = "s1";
      lr.ip = "10.0.0.9";
      lr.port = 8801;
      lr.userid = 4242;
      lr.name = "player";
      lr.psw = "digest";
      return lr;
    };
    // Taken before the slot is replaced, so that the wrapper calls the host's own function and not
    // itself.
    auto keep = w.hh.host.CQMSetLoginData.fn();
    w.hh.host.CQMSetLoginData = [this, keep](const std::string& sn, const std::string& ip, int port,
                                             std::int64_t uid, const std::string& name,
                                             const std::string& psw) {
      login_calls.push_back({sn, ip, port, uid, name, psw});
      keep(sn, ip, port, uid, name, psw);
    };
  }
  // Raises the busy flag as a waiting screen would, so that a test can see the watchdog lower it,
  // and notes the second the send is stamped with. Tests then count from S.
  void request(int id = kAsk) {
    w.hh.busy = true;
    S = w.hh.device_seconds;
    ASSERT_GT(w.L.net.send(id), 0);
  }
  // One poll at second S + k.
  void poll_at(std::int64_t k) {
    // The clock moves before the frame runs, so the check in that frame sees S + k.
    w.hh.device_seconds = S + k;
    w.frame(0);
  }
  // 0 when no such sprite is on screen.
  int indicator() const { return w.hh.screen.first_by_picture("public_delay_box.png"); }
};

TEST_F(Watchdog, SilenceShowsTheIndicatorAfter3sAndTheHostBoxAfter15s) {
  request();
  // The limit is strict: a wait of 3 is not more than 3, so the indicator comes at 4.
  poll_at(3);
  EXPECT_EQ(indicator(), 0);
  EXPECT_TRUE(w.hh.busy);

  poll_at(4);
  int ind = indicator();
  ASSERT_NE(ind, 0);
  EXPECT_TRUE(w.hh.screen.shown(ind));
  EXPECT_EQ(w.hh.screen.node(ind)->parent, w.hh.screen.layer(headless::Layer::MsgBox));
  EXPECT_NE(w.hh.screen.first_by_text("网络不给力，正努力连接", ind), 0);
  EXPECT_NE(w.hh.screen.first_by_picture("public_delay_load.png", ind), 0);
  EXPECT_FALSE(w.hh.busy) << "the indicator replaces the busy indicator";
  EXPECT_EQ(w.L.net.watchdog().reconnect_delay, ind);

  // Strict here too: 15 s keeps the indicator and 16 s replaces it with the box.
  poll_at(15);
  EXPECT_EQ(w.hh.reconnect_boxes, 0);
  EXPECT_NE(indicator(), 0);

  poll_at(16);
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
  EXPECT_EQ(indicator(), 0);
  ASSERT_EQ(login_calls.size(), 1u);
  const LoginCall& c = login_calls[0];
  EXPECT_EQ(c.servername, "s1");
  EXPECT_EQ(c.ip, "10.0.0.9");
  EXPECT_EQ(c.port, 8801);
  EXPECT_EQ(c.userid, 4242);
  EXPECT_EQ(c.name, "player");
  EXPECT_EQ(c.psw, "digest");

  // The stored reconnectId holds back a second box and a new indicator at each later poll.
  for (int k = 17; k < 40; ++k) poll_at(k);
  EXPECT_EQ(w.hh.reconnect_boxes, 1) << "once per run";
  EXPECT_EQ(indicator(), 0);
  EXPECT_EQ(login_calls.size(), 1u);
}

TEST_F(Watchdog, AReplyAfterTheIndicatorRemovesItAndNoBoxFollows) {
  request();
  poll_at(4);
  ASSERT_NE(indicator(), 0);
  ASSERT_TRUE(w.gateway().send(0, kAnswer, {{"result", 0}}));
  // The reply is stamped S + 5, later than the send at S, which is what lets the check remove the
  // indicator.
  w.hh.device_seconds = S + 5;
  ASSERT_TRUE(w.run_until([&] { return indicator() == 0; }, 50, 0));
  // Runs well past the 15 s limit to show that the answered request no longer counts.
  for (int k = 6; k < 30; ++k) poll_at(k);
  EXPECT_EQ(w.hh.reconnect_boxes, 0);
  EXPECT_EQ(indicator(), 0);
}

TEST_F(Watchdog, BytesInTheSecondOfTheRequestAnswerItButRemoveNoIndicator) {
  request();
  ASSERT_TRUE(w.gateway().send(0, kAnswer, {{"result", 0}}));
  // The clock has not moved since the request, so both stamps are S. The next test but one has
  // equal stamps with the opposite outcome: the order of arrival decides, not the seconds.
  ASSERT_TRUE(w.run_until([&] { return w.L.net.watchdog().recv_time == S; }, 50, 0));
  poll_at(4);
  EXPECT_EQ(indicator(), 0) << "received at S, not before it: the request counts as answered";
}

// The wait runs from the oldest request still unanswered: the heartbeat the host sends every
// 15 s, or another request, while it waits starts nothing again, so a silent server is heard.
TEST_F(Watchdog, RequestsSentWhileOneWaitsLeaveTheWaitRunningFromTheOldest) {
  // With the id at -1 CS_judgeConnect returns without sending, and no heartbeat would be tested.
  w.L.g.globalCharId = 12;
  // A reply to the heartbeat would count as the answer and end the wait.
  w.gateway().silent = true;
  request();
  for (int k : {1, 5, 10, 15}) {
    poll_at(k);
    if (k == 5) {
      ASSERT_GT(w.L.net.send(kAsk), 0);
    }
    if (k == 1 || k == 15) w.hh.call("CS_judgeConnect");  // the heartbeat
  }
  // Had the heartbeat at 15 s restarted the wait, the poll at 16 s would see 1 s of silence and
  // open nothing.
  EXPECT_EQ(w.L.net.watchdog().send_time, S);
  EXPECT_EQ(w.hh.reconnect_boxes, 0);
  poll_at(16);
  EXPECT_EQ(w.hh.reconnect_boxes, 1) << "16 s after the first unanswered request";
}

// A request sent in the very second bytes came (by the handler of what arrived, say) is not
// answered by them: only bytes that come after it are.
TEST_F(Watchdog, BytesHeardBeforeARequestInItsSecondDoNotAnswerIt) {
  ASSERT_TRUE(w.gateway().send(0, kAnswer, {{"result", 0}}));
  ASSERT_TRUE(w.run_until([&] { return w.L.net.watchdog().recv_time.has_value(); }, 50, 0));
  // The clock still stands at the second the bytes came, so the request gets the same stamp.
  request();
  ASSERT_EQ(w.L.net.watchdog().recv_time, S);
  poll_at(4);
  EXPECT_NE(indicator(), 0);
  poll_at(16);
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
}

// A reply a screen waits for: other messages do not stand for it; it, or the box at 16 s.
TEST_F(Watchdog, AnAwaitedReplyIsWaitedForThoughOtherMessagesCome) {
  // The round with the reply has to come first: both share one World, its box count adds up, and
  // the box opens once per run.
  for (bool comes : {true, false}) {
    SCOPED_TRACE(comes ? "the reply comes" : "other messages only");
    request();
    w.L.net.await_reply({kAnswer});
    for (int k = 1; k <= 16; ++k) {
      w.hh.device_seconds = S + k;
      // Each of these answers the counted send, so the ordinary wait stays quiet and only the
      // awaited reply can open the box.
      ASSERT_TRUE(w.gateway().send(0, 3401, {{"systemtime", 1}}));
      if (comes && k == 10) {
        ASSERT_TRUE(w.gateway().send(0, kAnswer, {{"result", 0}}));
      }
      // Lets the bytes of this second be read before the clock moves on.
      ASSERT_TRUE(w.run_until([&] { return w.L.net.watchdog().recv_time == S + k; }, 50, 0));
    }
    EXPECT_EQ(w.hh.reconnect_boxes, comes ? 0 : 1);
  }
}

// Once answered, the next request starts a wait of its own.
TEST_F(Watchdog, AnAnsweredWaitLetsTheNextRequestStartAnother) {
  request();
  poll_at(2);
  ASSERT_TRUE(w.gateway().send(0, kAnswer, {{"result", 0}}));
  ASSERT_TRUE(w.run_until([&] { return w.L.net.watchdog().recv_time == S + 2; }, 50, 0));
  poll_at(10);
  // request() overwrites S, so the old value is kept for the comparison.
  std::int64_t first = S;
  request();  // at first + 10
  EXPECT_EQ(w.L.net.watchdog().send_time, first + 10);
  // Counted from the new S, this is 25 s after the first request; a wait still running from that
  // one would have opened the box.
  poll_at(15);
  EXPECT_EQ(w.hh.reconnect_boxes, 0);
  poll_at(16);
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
}

TEST_F(Watchdog, RequestsTheServerNeverAnswersArmNothing) {
  request(100);
  EXPECT_FALSE(w.L.net.watchdog().send_time.has_value());
  // Goes past both limits, up to 19 s.
  for (int k = 1; k < 20; ++k) poll_at(k);
  EXPECT_EQ(indicator(), 0);
  EXPECT_EQ(w.hh.reconnect_boxes, 0);
  EXPECT_TRUE(QMIsUnResponseProt(3006));
  // The heartbeat does expect a reply, so it is a counted request.
  EXPECT_FALSE(QMIsUnResponseProt(3400));
}

TEST_F(Watchdog, AReceiveFailureRemovesTheIndicatorAndOpensTheBoxInTheSamePoll) {
  request();
  poll_at(4);
  ASSERT_NE(indicator(), 0);
  w.gateway().close();
  w.hh.device_seconds = S + 5;
  // Only 5 s have passed, so the box comes from the socket failure and not from the 15 s limit.
  ASSERT_TRUE(w.run_until([&] { return w.hh.reconnect_boxes > 0; }, 50, 0));
  EXPECT_EQ(indicator(), 0);
  EXPECT_FALSE(w.L.net.connection(fd).has_value());
  EXPECT_EQ(login_calls.size(), 1u);

  // A second failure after the box is open shows nothing more.
  int again = w.connect();
  ASSERT_GT(again, 0);
  w.gateway().close();
  // Nothing on screen marks the second failure, so the test waits for the connection to disappear.
  ASSERT_TRUE(w.run_until([&] { return !w.L.net.connection(again).has_value(); }, 50, 0));
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
  EXPECT_EQ(indicator(), 0);
}

TEST_F(Watchdog, ASocketErrorOnSendOpensTheBoxAndDropsWhatWasQueued) {
  w.hh.host.CQMSocketSend = [](int, HostAddr, int) { return -1; };
  EXPECT_EQ(w.L.net.send(kAsk), 0) << "a failed send is no send";
  EXPECT_EQ(w.hh.reconnect_boxes, 1);
  // Unlike after a failed receive, the connection is still listed here, with its buffer emptied.
  EXPECT_EQ(w.L.net.connection(fd)->sendBufferLength, 0);
  EXPECT_FALSE(w.L.net.connection(fd)->unsent);
  EXPECT_FALSE(w.L.net.watchdog().waiting()) << "nothing went out to wait for";
}

TEST_F(Watchdog, HeartbeatOnlyOnceACharacterIsSelectedAndItsReplySetsTheServerClock) {
  w.gateway().clock = [] { return std::int64_t{1'900'000'123}; };
  w.hh.call("CS_judgeConnect");
  // Gives a heartbeat, had one been sent, time to reach the gateway.
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_EQ(w.gateway().count(3400), 0) << "no character selected yet";

  w.L.g.globalCharId = 12;
  w.hh.call("CS_judgeConnect");
  ASSERT_TRUE(w.run_until([&] { return w.hh.server_seconds == 1'900'000'123; }));
  EXPECT_TRUE(w.received(3400));
  EXPECT_TRUE(w.hh.logged("recv 3401 1900000123"));
}

// The slow-network indicator's text and the connection-lost box's, read through the
// reconnect's context.
TEST_F(Watchdog, ItsTextsReadThroughTheReconnectContext) {
  test::translate_in_context(w.hh, {{"断线重连相关", "网络不给力，正努力连接"},
                                    {"断线重连相关", "您已经断开连接，请重新连接"}});
  request();
  poll_at(4);
  ASSERT_NE(indicator(), 0);
  EXPECT_NE(w.hh.screen.first_by_text(test::translated("网络不给力，正努力连接"), indicator()), 0);
  // Called directly, because the watchdog opens the host's box through CQMCreateReconnectBox and
  // never this one.
  w.L.net.QMReconnectShowbox();
  const int box = w.hh.screen.first_by_picture("reconnect/reconnect_box.png");
  ASSERT_NE(box, 0);
  EXPECT_NE(w.hh.screen.first_by_text(test::translated("您已经断开连接，请重新连接"), box), 0);
}

TEST_F(Watchdog, HeartbeatReplyWithoutAUsableTimeLeavesTheClock) {
  // A preset value, so that any write to the clock would show.
  w.hh.server_seconds = 1000;
  ASSERT_TRUE(w.gateway().send(0, 3401, {}));  // systemtime left at its default -1
  // The handler logs before it checks the range, so the log line proves that the reply was handled
  // and -1 turned away.
  ASSERT_TRUE(w.run_until([&] { return w.hh.logged("recv 3401 -1"); }));
  EXPECT_EQ(w.hh.server_seconds, 1000);
}

TEST_F(Watchdog, FixedNameHandlers) {
  EXPECT_EQ(w.hh.call("QMGetGlobalFd").as_int(), fd);
  w.L.net.QMReconnectShowbox();
  int box = w.hh.screen.first_by_picture("reconnect/reconnect_box.png");
  ASSERT_NE(box, 0);
  EXPECT_NE(w.hh.screen.first_by_text("您已经断开连接，请重新连接", box), 0);
  // Stored where the watchdog looks, so this box also keeps it from opening another.
  EXPECT_EQ(w.L.net.watchdog().reconnectId, box);
  // The button runs QMReconnectDo, which clears the layers, this box included, and then asks the
  // host to reconnect.
  ASSERT_TRUE(w.hh.screen.touch_picture("sceneLoadTexture/btn_OK_000%d.png"));
  EXPECT_EQ(w.hh.reconnect_requests, 1);
  EXPECT_EQ(w.hh.screen.first_by_picture("reconnect/reconnect_box.png"), 0) << "layers reset";
}

}  // namespace
}  // namespace qm
