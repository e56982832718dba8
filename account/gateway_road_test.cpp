/*
 * Runs the gateway road against a test gateway, from the hello to the hand-over into the game. The
 * fixture wraps the host's send, close and login-data calls, so that the order of messages and
 * host calls can be compared as one list, and replaces the screen openers with counters. A test
 * connects, pushes the server's replies by message id and checks what the road sends, closes or
 * opens in answer. The road keeps state between replies, such as globalFd, globalCharId and
 * whether a selection is awaited, so the order of the pushes matters.
 */
#include "account/gateway_road.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "headless/web.h"
#include "host/ops_account.h"
#include "testsupport/world.h"
#include "wire/codec.h"

namespace qm {
namespace {

// The logic on the test server's gateway, the road's own connect slots in place. Every send
// is noted in order with the host calls the test follows; what was sent reads back from the
// gateway by field name.
struct RoadFixture : ::testing::Test {
  test::World w{test::World::Options{false}};
  // hh and L refer into w, so w has to stay declared before them: members are initialised in the
  // order of their declaration.
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  std::vector<std::string> events;  // sends and host calls, in order
  int closed = 0;
  int fd = -1;  // the socket of the last connect
  // How often each screen was asked for, by function type; the replaced openers build nothing.
  std::map<int, int> opened;
  std::vector<std::string> screen_calls;

  RoadFixture() {
    // The same key as in sign(), so that a test can work out the signature it expects.
    hh.web.set_signing_key("road-key");
    hh.web.market_cid = 100;
    auto& h = hh.host;
    // The host's own function is kept before the slot is replaced; the wrapper notes the call and
    // passes it on, so the bytes still reach the gateway.
    auto send = h.CQMSocketSend.fn();
    h.CQMSocketSend = [this, send](int s, HostAddr addr, int length) {
      note_sends(addr, length);
      return send(s, addr, length);
    };
    auto close = h.CQMSocketClose.fn();
    h.CQMSocketClose = [this, close](int s) {
      ++closed;
      close(s);
    };
    auto set_login = h.CQMSetLoginData.fn();
    h.CQMSetLoginData = [this, set_login](const std::string& s, const std::string& ip, int port,
                                          std::int64_t uid, const std::string& n,
                                          const std::string& p) {
      events.push_back("setLoginData");
      set_login(s, ip, port, uid, n, p);
    };
    L.start();
    // After start-up, so that these replace the screens' own openers.
    for (int type : {QMgameFunctionType::openCreateChar, QMgameFunctionType::openSelectServer,
                     QMgameFunctionType::openLogin}) {
      L.router.register_opener(type, [this, type](std::span<const Value>) {
        ++opened[type];
        return Value();
      });
    }
    // Noted instead of run.
    L.account.screens.QMCleanSwitchScene = [this] { screen_calls.push_back("clean switch"); };
    // The login that the login screen would have left behind. The road looks for servername in the
    // gateway's list, and name and psw must be filled for a failed connect to lead to server
    // selection and not to the login screen.
    auto& lr = L.account.login_register;
    lr.servername = "s2";
    lr.name = "abcde";
    lr.psw = "digest";
    lr.userid = 77;
    lr.ip = "127.0.0.1";
    lr.port = w.gateway().port();
  }

  // The ids of the whole messages in bytes the logic hands its socket.
  void note_sends(HostAddr addr, int length) {
    // One send may hold several messages. With frames of 12 and 20 bytes, at goes from 0 to 12 to
    // 32; a frame that is not whole ends the walk.
    int at = 0;
    while (at < length) {
      wire::Frame fr = wire::pick(addr + at, length - at);
      if (fr.state != wire::Frame::State::Whole) break;
      events.push_back("send " + std::to_string(fr.id));
      at += fr.length;
    }
  }

  // The server sends a message of the logic's catalogue with these fields.
  void push(int id, const devserver::Fields& fields) { w.deliver(id, fields); }

  // Connects to the gateway and lets the road greet it; keeps the socket id (-1 on failure).
  void connect() {
    fd = L.net.QMNetStart("127.0.0.1", w.gateway().port());
    // Waits until both ends see the connection, or until the client has dropped it. Without the
    // second way out a failed connect would never meet the condition.
    w.run_until([&] {
      auto c = L.net.connection(fd);
      return !c || (c->open && w.gateway().connections() > 0);
    });
  }
  const std::vector<test::Sent>& out() { return w.sent(); }
  void clear_out() { w.clear_sent(); }
  std::vector<int> ids() { return w.sent_ids(); }
  const test::Sent* last(int id) {
    w.sent();
    return w.gateway().last(id);
  }
  std::string sign(const std::string& t) { return headless::hmac_sha256_hex("road-key", t); }
};

using Ids = std::vector<int>;

TEST_F(RoadFixture, HelloThenTheChosenServerVersionAndCharacterList) {
  connect();
  EXPECT_EQ(L.g.globalFd, fd);
  EXPECT_EQ(ids(), (Ids{100, 5}));
  EXPECT_EQ(out()[0].get("device"), Value("ios"));
  clear_out();
  events.clear();
  // The chosen server is s2, so the record 7|s2 matches and 9|s2 is not reached. The login data
  // goes to the host after the selection and before the version check.
  push(6, {{"srvList", "3|s1;7|s2;9|s2"}});
  EXPECT_EQ(events, (std::vector<std::string>{"send 7", "setLoginData", "send 90", "send 2"}));
  ASSERT_EQ(out().size(), 3u);
  EXPECT_EQ(out()[0].get("sfd"), Value(7));
  EXPECT_EQ(out()[1].get("cid"), Value(100));
  EXPECT_EQ(out()[1].get("version"), Value("1.0.0"));
  // The signature covers the version followed directly by the channel, "1.0.0" and "100", with no
  // separator.
  EXPECT_EQ(out()[1].get("sign"), Value(sign("1.0.0100")));
  EXPECT_EQ(out()[2].get("userid"), Value(77));
  EXPECT_EQ(L.g.globalUserId, 77);
  EXPECT_EQ(hh.reconnect_data.servername, "s2");
  EXPECT_EQ(hh.reconnect_data.psw, "digest");
}

TEST_F(RoadFixture, TheFirstRecordOfTheNameIsSelected) {
  connect();
  clear_out();
  // Two records share the name; the road returns after the first match, so 3 is sent and 7 is not.
  push(6, {{"srvList", "3|s2;7|s2"}});
  ASSERT_FALSE(out().empty());
  EXPECT_EQ(out()[0].get("sfd"), Value(3));
}

TEST_F(RoadFixture, AGatewayWithoutTheServerEndsTheRoadForARetry) {
  // Set beforehand, so that the check below shows the road itself ending the wait.
  hh.busy = true;
  connect();
  clear_out();
  // No record is named s2, so the loop runs out, the road closes the connection and shows the
  // failure text.
  push(6, {{"srvList", "3|s1"}});
  EXPECT_TRUE(out().empty());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(L.g.globalFd, -1);
  EXPECT_FALSE(hh.busy);
  ASSERT_FALSE(hh.screen.toasts.empty());
  EXPECT_EQ(hh.screen.toasts.back().text, "选服异常");
}

TEST_F(RoadFixture, AFailedConnectLetsThePlayerConfirmAgain) {
  hh.sockets.fail_next_connect = true;
  hh.busy = true;
  connect();
  EXPECT_TRUE(hh.logged("【网络】连接服务器失败"));
  EXPECT_TRUE(out().empty());
  EXPECT_EQ(L.g.globalFd, -1);
  EXPECT_FALSE(hh.busy);
}

TEST_F(RoadFixture, ChangeServerFlagIsClearedOnConnect) {
  // Set as if a change of server were under way; the new connection ends that state and the hello
  // goes out as usual.
  L.account.road.globalChangeSrvFlag = true;
  connect();
  EXPECT_EQ(ids(), (Ids{100, 5}));
  EXPECT_FALSE(L.account.road.globalChangeSrvFlag);
}

TEST_F(RoadFixture, ACharacterIsSelectedWithItsSignature) {
  connect();
  clear_out();
  // The fields are id, name, occupation and sex; the last two go just to the log. The heartbeat
  // 3400 is sent first, whatever the result is.
  push(2, {{"result", 0}, {"charList", "123,abc,2,0"}});
  EXPECT_EQ(ids(), (Ids{3400, 4}));
  EXPECT_EQ(L.g.globalCharId, 123);
  EXPECT_EQ(L.g.globalCharName, "abc");
  const test::Sent* sel = last(4);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->get("charid"), Value(123));
  EXPECT_EQ(sel->get("accountid"), Value(77));
  EXPECT_EQ(sel->get("cid"), Value(100));
  // Character 123, account 77 and channel 100 are joined without separators, in this order.
  EXPECT_EQ(sel->get("sign"), Value(sign("12377100")));
  EXPECT_TRUE(hh.busy);
  // The handler empties the list once it has used it, so the stored message no longer names a
  // character.
  EXPECT_EQ(L.net.QMProtGet(2)->s("charList"), "");
  EXPECT_EQ(opened[QMgameFunctionType::openCreateChar], 0);
}

TEST_F(RoadFixture, AnEmptyListOpensCreation) {
  connect();
  clear_out();
  // Result 0 with no characters is a new account, unlike a refused list, which must not open
  // creation.
  push(2, {{"result", 0}, {"charList", ""}});
  EXPECT_EQ(ids(), (Ids{3400}));
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"clean switch"}));
  EXPECT_EQ(opened[QMgameFunctionType::openCreateChar], 1);
}

TEST_F(RoadFixture, ARefusedListShowsItsErrorAndAllowsARetry) {
  hh.busy = true;
  connect();
  // Drops the hello and the server list request that connecting has noted.
  events.clear();
  // The list is filled on purpose: the result comes first, and with -1 the character in it must
  // not be selected.
  push(2, {{"result", -1}, {"charList", "123,abc,2,0"}});
  // Read at the socket: the gateway drops what a client sent just before it closed.
  EXPECT_EQ(events, (std::vector<std::string>{"send 3400"}));  // no selection, no creation
  EXPECT_EQ(opened[QMgameFunctionType::openCreateChar], 0);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(L.g.globalFd, -1);
  EXPECT_FALSE(hh.busy);
  ASSERT_FALSE(hh.screen.toasts.empty());
  EXPECT_EQ(hh.screen.toasts.back().text, L.net.QMGetErrstr(-1));
  EXPECT_EQ(hh.screen.toasts.back().kind, 1);
}

TEST_F(RoadFixture, SelectionVerdicts) {
  struct Case {
    std::int64_t result;
    bool closes;
  };
  for (const Case c :
       {Case{40001, false}, Case{40002, false}, Case{40003, true}, Case{99, false}}) {
    closed = 0;
    connect();
    // Needed in each round: a verdict is taken only while a selection is awaited, and the first
    // one ends the waiting. 40003, the full server, is the one case here that also closes the
    // connection.
    L.account.road.MsgClientClickSelectCharButton();
    EXPECT_TRUE(hh.busy);
    hh.screen.toasts.clear();
    push(4, {{"result", c.result}});
    EXPECT_FALSE(hh.busy) << c.result;
    ASSERT_FALSE(hh.screen.toasts.empty()) << c.result;
    EXPECT_EQ(hh.screen.toasts.back().text, L.net.QMGetErrstr(c.result));
    EXPECT_EQ(closed, c.closes ? 1 : 0) << c.result;
    EXPECT_EQ(L.g.globalFd, c.closes ? -1 : fd) << c.result;
    EXPECT_FALSE(L.g.globalBeFinishLogin);
  }
}

TEST_F(RoadFixture, AnOutdatedVersionGetsABoxWhoseOkQuits) {
  connect();
  // The road treats a result other than 0 as a refused version. The box is tied to
  // GameVersionReconnectHandle, which acts on answer 1 alone: it opens the links, then asks the
  // host to exit.
  push(89, {{"result", 7}});
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_FALSE(hh.screen.find_by_text("版本过低，请更新客户端").empty());
  hh.screen.answer_box(box, 1);
  EXPECT_EQ(hh.web.links_opened, 1);
  EXPECT_TRUE(hh.web.exit_requested);
}

TEST_F(RoadFixture, AcceptedVersionShowsNothing) {
  connect();
  push(89, {{"result", 0}});
  EXPECT_EQ(hh.screen.top_box(), 0);
}

TEST_F(RoadFixture, HandOverAsksForTheFirstScreensInOrder) {
  connect();
  L.g.globalCharId = 123;
  std::vector<std::string> web;
  hh.host.account.CQMLIRegister = [&](const std::string& kind, const std::string&,
                                      const std::string&, const std::string&, const std::string&) {
    web.push_back(kind);
    events.push_back("web " + kind);
  };
  L.account.road.MsgClientClickSelectCharButton();
  // Clears the selection request itself, so that the lists below start with what the verdict sets
  // off.
  clear_out();
  events.clear();
  push(4, {{"result", 0}});
  EXPECT_EQ(ids(), (Ids{5023, 5025, 5146, 5006, 3200, 5930, 58000, 3500, 7008, 8051, 4204}));
  ASSERT_FALSE(events.empty());
  // The login is recorded on the web before the first request leaves the socket.
  EXPECT_EQ(events.front(), "web recordloginlog");
  EXPECT_EQ(last(5006)->get("charId"), Value(123));
  EXPECT_EQ(last(58000)->get("charId"), Value(123));
  EXPECT_TRUE(L.g.globalBeFinishLogin);
  EXPECT_TRUE(L.account.handover.isFirstRequestFeedBack);
  EXPECT_EQ(hh.web.host_char_id, 123);
  EXPECT_EQ(hh.web.host_server_name, "s2");
  EXPECT_EQ(hh.web.chat_id, 123);
  EXPECT_EQ(hh.web.servers_selected, 1);
  // The verdict received again enters the game no second time: nothing more is asked.
  clear_out();
  events.clear();
  // The first verdict has cleared the awaiting flag, so this one returns before the hand-over.
  push(4, {{"result", 0}});
  EXPECT_TRUE(ids().empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(hh.web.servers_selected, 1);
}

TEST_F(RoadFixture, AReconnectStartStillSignsWithTheChannel) {
  // After a reconnect start the login screen never ran: the channel record is unset.
  L.account.platform_info.Cid.reset();
  connect();
  push(6, {{"srvList", "7|s2"}});
  push(2, {{"result", 0}, {"charList", "5,x,1,1"}});
  EXPECT_EQ(last(90)->get("cid"), Value(100));
  EXPECT_EQ(last(4)->get("cid"), Value(100));
}

}  // namespace
}  // namespace qm
