#include "account/gateway_road.h"

#include <gtest/gtest.h>

#include <deque>

#include "headless/headless_host.h"
#include "headless/web.h"
#include "runtime/logic.h"
#include "wire/codec.h"

namespace qm {
namespace {

// What left on the gateway socket, by message, with field names from the client's schemas.
struct Out {
  int id = 0;
  std::map<std::string, Value> f;
};

// The logic on a gateway socket the test plays: connects at once, keeps every message sent,
// and hands the logic the messages the test pushes.
struct RoadFixture : ::testing::Test {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  std::vector<Out> out;
  std::vector<std::string> events;  // sends and host calls, in order
  std::deque<std::uint8_t> in;
  int closed = 0;
  std::map<int, int> opened;
  std::vector<std::string> screen_calls;

  RoadFixture() {
    hh.attach(&L);
    hh.web.set_signing_key("road-key");
    hh.web.market_cid = 100;
    auto& h = hh.host;
    h.CQMClientSockCreate = [] { return 7; };
    h.CQMClientSockConnect = [](int fd, const std::string&, int) { return fd; };
    h.CQMNetCheckEventConnect = [](int) { return 1; };
    h.CQMNetCheckEventRecv = [this](int) { return in.empty() ? 0 : 1; };
    h.CQMSocketRecv = [this](int fd, HostAddr addr, int room) {
      hh.sockets.note_read(fd);
      int n = 0;
      while (n < room && !in.empty()) {
        addr[n++] = in.front();
        in.pop_front();
      }
      return n;
    };
    h.CQMSocketSend = [this](int, HostAddr addr, int length) {
      record(addr, length);
      return length;
    };
    h.CQMSocketClose = [this](int) { ++closed; };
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
      L.hud.register_opener(type, [this, type](std::span<const Value>) {
        ++opened[type];
        return Value();
      });
    }
    L.account.screens.QMCleanSwitchScene = [this] { screen_calls.push_back("clean switch"); };
    auto& lr = L.account.login_register;
    lr.servername = "s2";
    lr.name = "abcde";
    lr.psw = "digest";
    lr.userid = 77;
    lr.ip = "127.0.0.1";
    lr.port = 4001;
  }

  void record(HostAddr addr, int length) {
    int at = 0;
    while (at < length) {
      wire::Frame fr = wire::pick(addr + at, length - at);
      if (fr.state != wire::Frame::State::Whole) break;
      wire::RawMessage raw;
      if (!wire::parse(addr + at, fr.length, raw)) break;
      Out o;
      o.id = raw.id;
      const Message* rec = L.net.QMProtGet(raw.id);
      for (const auto& [num, v] : raw.fields) {
        int idx = rec ? rec->schema().index_of_wire(num) : -1;
        if (idx >= 0) o.f[rec->schema().fields()[idx].name] = v;
      }
      out.push_back(o);
      events.push_back("send " + std::to_string(raw.id));
      at += fr.length;
    }
  }

  // Pushes a server message: the record of id with these fields, encoded as the gateway does.
  void push(int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
    const Message* base = L.net.QMProtGetBase(id);
    ASSERT_NE(base, nullptr) << id;
    Message m(&base->schema());
    m.set(fields);
    std::uint8_t buf[4096];
    int n = wire::encode(buf, sizeof buf, m);
    ASSERT_GT(n, 0);
    in.insert(in.end(), buf, buf + n);
  }

  void connect() {
    L.net.QMNetStart("127.0.0.1", 4001);
    hh.frame();
  }
  std::vector<int> ids() const {
    std::vector<int> v;
    for (const auto& o : out) v.push_back(o.id);
    return v;
  }
  const Out* last(int id) const {
    for (auto it = out.rbegin(); it != out.rend(); ++it) {
      if (it->id == id) return &*it;
    }
    return nullptr;
  }
  std::string sign(const std::string& t) { return headless::hmac_sha256_hex("road-key", t); }
};

using Ids = std::vector<int>;

TEST_F(RoadFixture, HelloThenTheChosenServerVersionAndCharacterList) {
  connect();
  EXPECT_EQ(L.g.globalFd, 7);
  EXPECT_EQ(ids(), (Ids{100, 5}));
  EXPECT_EQ(out[0].f["device"], Value("ios"));
  out.clear();
  events.clear();
  push(6, {{"srvList", "3|s1;7|s2;9|s2"}});
  hh.frame();
  EXPECT_EQ(events, (std::vector<std::string>{"send 7", "setLoginData", "send 90", "send 2"}));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].f["sfd"], Value(7));
  EXPECT_EQ(out[1].f["cid"], Value(100));
  EXPECT_EQ(out[1].f["version"], Value("1.0.0"));
  EXPECT_EQ(out[1].f["sign"], Value(sign("1.0.0100")));
  EXPECT_EQ(out[2].f["userid"], Value(77));
  EXPECT_EQ(L.g.globalUserId, 77);
  EXPECT_EQ(hh.reconnect_data.servername, "s2");
  EXPECT_EQ(hh.reconnect_data.psw, "digest");
}

TEST_F(RoadFixture, TheFirstRecordOfTheNameIsSelected) {
  connect();
  out.clear();
  push(6, {{"srvList", "3|s2;7|s2"}});
  hh.frame();
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out[0].f["sfd"], Value(3));
}

TEST_F(RoadFixture, AGatewayWithoutTheServerEndsTheRoadForARetry) {
  hh.busy = true;
  connect();
  out.clear();
  push(6, {{"srvList", "3|s1"}});
  hh.frame();
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(L.g.globalFd, -1);
  EXPECT_FALSE(hh.busy);
  ASSERT_FALSE(hh.screen.toasts.empty());
  EXPECT_EQ(hh.screen.toasts.back().text, "选服异常");
}

TEST_F(RoadFixture, AFailedConnectLetsThePlayerConfirmAgain) {
  hh.host.CQMNetCheckEventConnect = [](int) { return -1; };
  hh.busy = true;
  connect();
  EXPECT_TRUE(hh.logged("【网络】连接服务器失败"));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(L.g.globalFd, -1);
  EXPECT_FALSE(hh.busy);
}

TEST_F(RoadFixture, ChangeServerFlagIsClearedOnConnect) {
  L.account.road.globalChangeSrvFlag = true;
  connect();
  EXPECT_EQ(ids(), (Ids{100, 5}));
  EXPECT_FALSE(L.account.road.globalChangeSrvFlag);
}

TEST_F(RoadFixture, ACharacterIsSelectedWithItsSignature) {
  connect();
  out.clear();
  push(2, {{"result", 0}, {"charList", "123,abc,2,0"}});
  hh.frame();
  EXPECT_EQ(ids(), (Ids{3400, 4}));
  EXPECT_EQ(L.g.globalCharId, 123);
  EXPECT_EQ(L.g.globalCharName, "abc");
  const Out* sel = last(4);
  ASSERT_NE(sel, nullptr);
  EXPECT_EQ(sel->f.at("charid"), Value(123));
  EXPECT_EQ(sel->f.at("accountid"), Value(77));
  EXPECT_EQ(sel->f.at("cid"), Value(100));
  EXPECT_EQ(sel->f.at("sign"), Value(sign("12377100")));
  EXPECT_TRUE(hh.busy);
  EXPECT_EQ(L.net.QMProtGet(2)->s("charList"), "");
  EXPECT_EQ(opened[QMgameFunctionType::openCreateChar], 0);
}

TEST_F(RoadFixture, AnEmptyListOpensCreation) {
  connect();
  out.clear();
  push(2, {{"result", 0}, {"charList", ""}});
  hh.frame();
  EXPECT_EQ(ids(), (Ids{3400}));
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"clean switch"}));
  EXPECT_EQ(opened[QMgameFunctionType::openCreateChar], 1);
}

TEST_F(RoadFixture, ARefusedListShowsItsErrorAndAllowsARetry) {
  hh.busy = true;
  connect();
  out.clear();
  push(2, {{"result", -1}, {"charList", "123,abc,2,0"}});
  hh.frame();
  EXPECT_EQ(ids(), (Ids{3400}));  // no selection, no creation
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
    hh.busy = true;
    hh.screen.toasts.clear();
    push(4, {{"result", c.result}});
    hh.frame();
    EXPECT_FALSE(hh.busy) << c.result;
    ASSERT_FALSE(hh.screen.toasts.empty()) << c.result;
    EXPECT_EQ(hh.screen.toasts.back().text, L.net.QMGetErrstr(c.result));
    EXPECT_EQ(closed, c.closes ? 1 : 0) << c.result;
    EXPECT_EQ(L.g.globalFd, c.closes ? -1 : 7) << c.result;
    EXPECT_FALSE(L.g.globalBeFinishLogin);
  }
}

TEST_F(RoadFixture, AnOutdatedVersionGetsABoxWhoseOkQuits) {
  connect();
  push(89, {{"result", 7}});
  hh.frame();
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
  hh.frame();
  EXPECT_EQ(hh.screen.top_box(), 0);
}

TEST_F(RoadFixture, HandOverAsksForTheFirstScreensInOrder) {
  connect();
  L.g.globalCharId = 123;
  std::vector<std::string> web;
  hh.host.CQMLIRegister = [&](const std::string& kind, const std::string&, const std::string&,
                              const std::string&, const std::string&) {
    web.push_back(kind);
    events.push_back("web " + kind);
  };
  out.clear();
  events.clear();
  push(4, {{"result", 0}});
  hh.frame();
  EXPECT_EQ(ids(), (Ids{5023, 5025, 5146, 5006, 3200, 5930, 58000, 3500, 7008, 8051, 4204}));
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.front(), "web recordloginlog");
  EXPECT_EQ(last(5006)->f.at("charId"), Value(123));
  EXPECT_EQ(last(58000)->f.at("charId"), Value(123));
  EXPECT_TRUE(L.g.globalBeFinishLogin);
  EXPECT_TRUE(L.account.handover.isFirstRequestFeedBack);
  EXPECT_EQ(hh.web.host_char_id, 123);
  EXPECT_EQ(hh.web.host_server_name, "s2");
  EXPECT_EQ(hh.web.chat_id, 123);
  EXPECT_EQ(hh.web.servers_selected, 1);
}

TEST_F(RoadFixture, AReconnectStartStillSignsWithTheChannel) {
  // After a reconnect start the login screen never ran: the channel record is unset.
  L.account.platform_info.Cid.reset();
  connect();
  push(6, {{"srvList", "7|s2"}});
  push(2, {{"result", 0}, {"charList", "5,x,1,1"}});
  hh.frame();
  EXPECT_EQ(last(90)->f.at("cid"), Value(100));
  EXPECT_EQ(last(4)->f.at("cid"), Value(100));
}

}  // namespace
}  // namespace qm
