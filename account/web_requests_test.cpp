/*
 * Checks the account web requests from both ends: the address each request builds, and what a
 * reply does to the login record, the saved account, the toasts and the screens. The fixture puts
 * a recorder in place of the host's request hook, so a request ends in `sent` and a test plays the
 * service's answer itself through reply(). Screen callbacks and three router openers are replaced
 * by recorders as well, which lets tests compare the order of screen calls. Tests whose outcome
 * depends on the channel set market_cid and then call QMPlatformData(), which brings platform_info
 * up to date.
 */
#include "account/web_requests.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "headless/headless_host.h"
#include "host/ops_account.h"
#include "testsupport/world.h"

namespace qm {
namespace {

Config test_config() {
  Config c;
  c.CONF_WEBSERVER_IP = "acct.test";
  return c;
}

// One call of the request hook. The hook fills it by position, so the fields must stay in the
// order of the hook's arguments.
struct Sent {
  std::string kind, name, psw, endpoint, address;
};

// `w` has to stay the first member: hh, L and lr are references into it and are bound in
// declaration order.
struct WebFixture : ::testing::Test {
  test::World w{test::World::Options{false, false, test_config()}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  LoginRegister& lr = L.account.login_register;
  std::vector<Sent> sent;
  std::map<int, int> opened;  // router type -> times
  std::vector<std::string> screen_calls;

  WebFixture() {
    // The same key is used by sign() below; if the two differ, every comparison of a signature
    // fails.
    hh.web.set_signing_key("test-key");
    hh.web.market_cid = 100;
    // The recorder sends nothing on and no answer arrives by itself, so state after a request is
    // state before its reply until the test calls reply().
    hh.host.account.CQMLIRegister = [this](const std::string& kind, const std::string& name,
                                           const std::string& psw, const std::string& endpoint,
                                           const std::string& address) {
      sent.push_back({kind, name, psw, endpoint, address});
    };
    L.start();
    // After start-up, so that these replace the screens' own openers.
    for (int type : {QMgameFunctionType::openSelectServer, QMgameFunctionType::openGameAnnouncement,
                     QMgameFunctionType::openLogin}) {
      // `type` is captured by value, since the loop variable is gone by the time the opener runs.
      L.router.register_opener(type, [this, type](std::span<const Value>) {
        ++opened[type];
        return Value();
      });
    }
    auto& s = L.account.screens;
    // Each callback keeps only the pointer to its text, so note() must be given string literals or
    // other text that outlives the fixture.
    auto note = [this](const char* what) { return [this, what] { screen_calls.push_back(what); }; };
    s.remove_login_boxes = note("login boxes");
    s.remove_login_screen = note("login screen");
    s.remove_register_screen = note("register screen");
    s.remove_reset_screen = note("reset screen");
    s.release_login_sheet = note("login sheet");
    s.QMStartGoback = [this](int st) { screen_calls.push_back("start " + std::to_string(st)); };
    s.QMInitServerL1 = [this](const std::string& t) { screen_calls.push_back("L1 " + t); };
    s.QMInitServerL2 = [this](const std::string& t) { screen_calls.push_back("L2 " + t); };
    s.QMCreateSelectServer = [this](const std::string& t) { screen_calls.push_back("old " + t); };
    // A toast shown during start-up must not be taken for the effect of a reply.
    hh.screen.toasts.clear();
  }
  // The order of arguments is turned round: body first here, kind first in reply_web.
  void reply(const std::string& body, const std::string& kind) { w.reply_web(kind, body); }
  // Gives the newest toast only; "(none)" is the same word the reply table uses for a silent
  // reply.
  std::string toast() const {
    return hh.screen.toasts.empty() ? std::string("(none)") : hh.screen.toasts.back().text;
  }
  std::string sign(const std::string& text) { return headless::hmac_sha256_hex("test-key", text); }
};

// Encoding works on UTF-8 bytes: the one Chinese character becomes three groups, E5, B8 and 90. A
// space becomes %20 rather than a plus, and a plus itself is encoded as %2B.
TEST(PercentEncode, KeepsUnreservedAndEncodesTheRest) {
  EXPECT_EQ(percent_encode("aZ09-._~"), "aZ09-._~");
  EXPECT_EQ(percent_encode("a b&c=d/e?f#g%"), "a%20b%26c%3Dd%2Fe%3Ff%23g%25");
  EXPECT_EQ(percent_encode("帐"), "%E5%B8%90");
  EXPECT_EQ(percent_encode("me@x+y"), "me%40x%2By");
}

// The name, digest and server name hold characters that need encoding, so a field put into an
// address raw would show up as a difference.
TEST_F(WebFixture, EveryKindHasItsAddressWithKeysInOrder) {
  lr.name = "me@x y";
  lr.psw = "d1g&st";
  lr.servername = "s 2";
  L.g.globalCharId = 123;
  const std::string t = "http://acct.test:12100/";
  const std::string acc = "account=me%40x%20y&password=d1g%26st&type=client";
  struct Case {
    std::function<void()> send;
    const char* kind;
    std::string address;
  };
  // The login signature covers the raw values run together without separators, "me@x y" + "d1g&st"
  // + "100", while the address carries them encoded. modifypwd sends the new digest in place of
  // lr.psw. autoregister sends an empty account and password, yet the requests after it still
  // carry the old ones, so QMQuickLand must leave the login record alone.
  const Case cases[] = {
      {[&] { L.account.web.send_register(); }, "register", t + "register?" + acc + "&cid=100"},
      {[&] { L.account.web.send_login(); }, "login",
       t + "login?" + acc + "&cid=100&sign=" + sign("me@x yd1g&st100")},
      {[&] { L.account.web.send_modifypwd("n&w"); }, "modifypwd",
       t + "modifypwd?account=me%40x%20y&password=n%26w&type=client"},
      {[&] { L.account.web.QMQuickLand(); }, "autoregister",
       t + "autoregister?account=&password=&type=client&cid=100"},
      {[&] { L.account.web.send_getserverlist(); }, "getserverlist", t + "getserverlist?" + acc},
      {[&] { L.account.web.send_changeserver("s 3"); }, "changeserver",
       t + "changeserver?" + acc + "&sername=s%203"},
      {[&] { L.account.web.send_getserverplist(); }, "getserverplist",
       t + "getserverplist?" + acc + "&cid=100"},
      {[&] { L.account.web.send_recordloginlog(); }, "recordloginlog",
       t + "recordloginlog?" + acc + "&cid=100&servername=s%202&charid=123"},
  };
  for (const auto& c : cases) {
    sent.clear();
    c.send();
    // An ASSERT, because sent[0] is read next and would not exist after a request that was not
    // sent.
    ASSERT_EQ(sent.size(), 1u) << c.kind;
    EXPECT_EQ(sent[0].kind, c.kind);
    EXPECT_EQ(sent[0].address, c.address) << c.kind;
    EXPECT_EQ(sent[0].endpoint, "http://acct.test:12100");
    // The kind's number is stored when the request goes out, before any reply.
    EXPECT_EQ(lr.nowConnecttype, connect_kind_no(c.kind));
  }
}

// The channel in the address and in the signature is the 107 that QMPlatformData recorded; the 999
// passed as third argument appears in neither. With an empty password the signed text is "abcde" +
// "" + "107".
TEST_F(WebFixture, PrettyLoginSignsWithTheChannelRecord) {
  hh.web.market_cid = 107;
  L.account.web.QMPlatformData();
  L.account.web.QMPrettyLogin("abcde", "", 999);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].address,
            "http://acct.test:12100/login?account=abcde&password=&type=client"
            "&cid=107&sign=" +
                sign("abcde107"));
  EXPECT_EQ(lr.name, "abcde");
}

// Channels 100, 107, 800 and 801 give pType 0, while 101 and 102 give 1. The value decides whether
// a login is saved, as the two login success tests show.
TEST_F(WebFixture, PlatformDataTellsOwnAccountChannels) {
  for (auto [cid, ptype] : {std::pair{100, 0}, {107, 0}, {800, 0}, {801, 0}, {101, 1}, {102, 1}}) {
    hh.web.market_cid = cid;
    L.account.web.QMPlatformData();
    EXPECT_EQ(L.account.platform_info.Cid, cid);
    EXPECT_EQ(L.account.platform_info.pType, ptype) << cid;
  }
  // The loop ended on channel 102, whose pType is 1, so the 0 expected below can only come from
  // the debug flag.
  L.account.web.QMGameLoginDebug = true;
  L.account.web.QMPlatformData();
  EXPECT_EQ(L.account.platform_info.pType, 0);
}

TEST_F(WebFixture, RepliesShowTheirTexts) {
  struct Case {
    const char* kind;
    const char* body;
    const char* text;  // "(none)" when nothing shows
    std::optional<int> toast_kind;
  };
  // An empty body or a result that is no number counts as a failure, like an unlisted code. Code
  // -2 has its own text for login and recordloginlog, but getserverplist and an unknown kind stay
  // silent on it. Success toasts carry no kind, failure toasts carry 1.
  const Case cases[] = {
      {"register", "result=0", "注册成功", std::nullopt},
      {"register", "result=3", "注册失败", 1},
      {"register", "", "注册失败", 1},
      {"login", "result=0;userid=5;s1;uid=", "登陆成功", std::nullopt},
      {"login", "result=-1", "登陆失败", 1},
      {"login", "result=x", "登陆失败", 1},
      {"login", "result=-2", "帐号或密码为空", 1},
      {"modifypwd", "result=0", "重置密码成功", std::nullopt},
      {"modifypwd", "result=9", "重置密码失败", 1},
      {"changeserver", "result=4", "选服异常", 1},
      {"autoregister", "result=1", "(none)", std::nullopt},
      {"getserverlist", "result=1|x", "(none)", std::nullopt},
      {"recordloginlog", "result=-2", "帐号或密码为空", 1},
      {"recordloginlog", "result=0", "(none)", std::nullopt},
      {"recordloginlog", "result=1", "(none)", std::nullopt},
      {"getserverplist", "result=-2#", "(none)", std::nullopt},
      {"nosuchkind", "result=-2", "(none)", std::nullopt},
  };
  for (const auto& c : cases) {
    // Without this a silent reply would be judged by the toast of the case before it.
    hh.screen.toasts.clear();
    reply(c.body, c.kind);
    EXPECT_EQ(toast(), c.text) << c.kind << " " << c.body;
    if (!hh.screen.toasts.empty()) {
      EXPECT_EQ(hh.screen.toasts.back().kind, c.toast_kind);
    }
  }
}

// The login that follows takes name and digest from lr, so both must still be there when the
// register reply arrives.
TEST_F(WebFixture, RegisterSuccessSignsInAtOnce) {
  lr.name = "newbie";
  lr.psw = "dn";
  reply("result=0", "register");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, "login");
  EXPECT_NE(sent[0].address.find("account=newbie&password=dn"), std::string::npos);
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"register screen", "login screen"}));
}

TEST_F(WebFixture, LoginSuccessSavesTheServiceNameAndOpensServerSelection) {
  // Channel 100 gives pType 0, which the saving checked below depends on; a pType of 1 saves
  // nothing.
  L.account.web.QMPlatformData();
  lr.name = "typed";
  lr.psw = "dt";
  // The uid replaces the typed name before the account is saved: account1 holds "channelname", not
  // "typed", while psw1 keeps the digest "dt" from the login record.
  reply("result=0;userid=77;s1;uid=channelname", "login");
  EXPECT_EQ(lr.userid, 77);
  EXPECT_EQ(lr.name, "channelname");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("account1"), "channelname");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("psw1"), "dt");
  EXPECT_EQ(opened[QMgameFunctionType::openSelectServer], 1);
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"register screen", "login boxes",
                                                    "login screen", "login sheet"}));
  // A fourth field without a value keeps the name.
  reply("result=0;userid=78;s1;uid=", "login");
  EXPECT_EQ(lr.name, "channelname");
  // A reply of only two fields is still a success, and its userid is taken.
  reply("result=0;userid=79", "login");
  EXPECT_EQ(lr.userid, 79);
}

// With pType 1 the uid still becomes the name and server selection still opens; only the saved
// account slot stays unset.
TEST_F(WebFixture, PlatformChannelsSaveNoAccount) {
  hh.web.market_cid = 101;
  L.account.web.QMPlatformData();
  lr.psw = "";
  reply("result=0;userid=8;s1;uid=chan42", "login");
  EXPECT_EQ(lr.name, "chan42");
  EXPECT_FALSE(hh.host.account.CQMGetDefaultBool("accountInfo1"));
  EXPECT_EQ(opened[QMgameFunctionType::openSelectServer], 1);
}

// The password in the reply goes into lr.psw unchanged, with no hashing on the way, and the login
// is sent without a step by the player.
TEST_F(WebFixture, QuickAccountSignsInWithWhatTheServiceGave) {
  reply("result=0;account=guest1;password=abc", "autoregister");
  EXPECT_EQ(lr.name, "guest1");
  EXPECT_EQ(lr.psw, "abc");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, "login");
}

// The new digest is held apart from lr.psw between request and reply. Success moves it into the
// login record and the saved account; failure drops it.
TEST_F(WebFixture, PasswordChangeKeepsTheOldDigestUntilConfirmed) {
  L.account.web.QMPlatformData();
  lr.name = "abcde";
  lr.psw = "old";
  // Puts "old" into psw1 first, so that the checks can tell an untouched save from a replaced one.
  L.account.saved.QMRecordAP("abcde", "old");
  L.account.web.send_modifypwd("new");
  EXPECT_EQ(lr.psw, "old");
  reply("result=5", "modifypwd");
  EXPECT_EQ(lr.psw, "old");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("psw1"), "old");
  // A confirmation after a failed try changes nothing: the failed digest is gone.
  reply("result=0", "modifypwd");
  EXPECT_EQ(lr.psw, "old");

  // The request has to be sent again, because the failed reply has discarded the digest that a
  // success would confirm.
  L.account.web.send_modifypwd("new");
  reply("result=0", "modifypwd");
  EXPECT_EQ(lr.psw, "new");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("psw1"), "new");
  EXPECT_EQ(screen_calls.back(), "start 1");
}

// The reply is split at '#': the first part goes to QMInitServerL1, the second to QMInitServerL2,
// and a third part such as "extra" is ignored. An empty first part skips the L1 call, but a
// missing second part still makes the L2 call, with empty text.
TEST_F(WebFixture, ServerListReplyFillsTheListsAndOpensTheAnnouncement) {
  // Raised by hand, since the reply is expected to lower it again.
  hh.busy = true;
  reply("sname=r1#sname=a1|sname=a2#extra", "getserverplist");
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"L1 sname=r1", "L2 sname=a1|sname=a2"}));
  EXPECT_FALSE(hh.busy);
  EXPECT_EQ(opened[QMgameFunctionType::openGameAnnouncement], 1);
  screen_calls.clear();
  reply("#sname=a1", "getserverplist");
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"L2 sname=a1"}));
  screen_calls.clear();
  reply("sname=r1", "getserverplist");  // no list of all servers: an empty grid
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"L1 sname=r1", "L2 "}));
  EXPECT_EQ(lr.nowConnecttype, 7);
}

// Unlike getserverplist, nothing is split or cut off here: even the leading "result=0|" reaches
// the screen.
TEST_F(WebFixture, OlderServerListGetsTheWholeReply) {
  reply("result=0|sname=s1,sdesc=一区", "getserverlist");
  EXPECT_EQ(screen_calls, (std::vector<std::string>{"old result=0|sname=s1,sdesc=一区"}));
}

TEST_F(WebFixture, ChangeServerReconnectsUnderTheNewName) {
  // The gateway is this machine, so a connection opened by the change of server stays local.
  L.g.CONF_GATEWAY_IP = "127.0.0.1";
  L.g.CONF_GATEWAY_PORT = 1;
  reply("result=0;servername=s9", "changeserver");
  EXPECT_EQ(lr.servername, "s9");
  EXPECT_TRUE(L.account.road.globalChangeSrvFlag);
}

// The request goes out under the kind "login", so its reply would be handled as a login reply. It
// also overwrites the login record: the server name becomes lr.name and the MD5 of the character
// id becomes lr.psw.
TEST_F(WebFixture, DebugLoginOnlyWhileTheFlagIsSet) {
  L.account.web.send_masterlogin("s1", "42");
  EXPECT_TRUE(sent.empty());
  L.account.web.QMGameLoginDebug = true;
  L.account.web.send_masterlogin("s1", "42");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].kind, "login");
  EXPECT_EQ(sent[0].name, "Useless");
  // The signed text has another order than the address: character id, server name, channel, thus
  // "42" + "s1" + "100".
  EXPECT_EQ(sent[0].address,
            "http://acct.test:12100/masterlogin?charid=42&server_name=s1"
            "&cid=100&sign=" +
                sign("42s1100"));
  EXPECT_EQ(lr.name, "s1");
  EXPECT_EQ(lr.psw, headless::md5_hex("42"));
}

TEST_F(WebFixture, NoLogLineCarriesTheAccount) {
  lr.name = "secretname";
  // The hex digest does not contain the word "secret", so it is searched for as a value of its own
  // below.
  lr.psw = headless::md5_hex("secretpass");
  L.account.web.send_login();
  L.account.web.send_getserverplist();
  reply("result=0;userid=77;s1;uid=", "login");
  reply("result=-1;secretbody", "login");
  reply("recentsecret#allsecret", "getserverplist");
  // Equals the signature that send_login sent, because the login reply had an empty uid and so
  // left lr.name as it was.
  std::string s = sign(lr.name + lr.psw + "100");
  for (const auto& line : hh.log_lines) {
    // The plain word "secret" also covers the reply bodies, such as "secretbody" and "allsecret",
    // so logging a raw reply fails the test too.
    for (const std::string& secret :
         {std::string("secretname"), lr.psw, s, std::string("acct.test"), std::string("secret")}) {
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
  }
}

}  // namespace
}  // namespace qm
