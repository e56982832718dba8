// The login road against its real peers on loopback: the account web service over HTTP and
// the gateway over TCP, with the logic and its screens in the headless host.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "account/account.h"
#include "devserver/gateway_road.h"
#include "headless/web.h"
#include "host/ops_account.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// Given to the peers and to the headless web client alike, so that both sides work with one key.
constexpr const char* kKey = "e2e-signing-key";

// One test's client together with the servers it talks to. Member order matters: w comes first
// because L and hh refer into it, and the peers, which are started on its gateway, are destroyed
// before it.
struct RoadWorld {
  test::World w{test::World::Options{false}};
  // The peers stay at version 1.0.0; the constructor's version argument changes the client alone.
  devserver::LoginPeers peers{kKey, "1.0.0"};
  Logic& L = w.L;
  headless::HeadlessHost& hh = w.hh;

  explicit RoadWorld(const std::string& store_dir = "", const std::string& version = "1.0.0") {
    hh.web.set_signing_key(kKey);
    hh.web.game_version = version;
    // With an empty store_dir no store is opened. A value returned by open() counts as a failure.
    if (!store_dir.empty()) {
      EXPECT_FALSE(hh.store.open(store_dir).has_value());
    }
    // The peers get the client's own message schemas by id, and null for an id the client does not
    // know.
    bool up = peers.start(w.gateway(), [this](int id) -> const Schema* {
      const Message* base = L.net.QMProtGetBase(id);
      return base ? &base->schema() : nullptr;
    });
    // A constructor cannot hold a fatal ASSERT, so a failed start is recorded and construction
    // carries on.
    EXPECT_TRUE(up);
    L.start();
    // The account web endpoint of this run's service.
    L.account.login_register.target = "http://127.0.0.1:" + std::to_string(peers.web_port());
  }

  // Frames until cond holds, giving HTTP and TCP on loopback their moments; bounded.
  bool until(const std::function<bool()>& cond, int max_frames = 3000) {
    return w.run_until(cond, max_frames);
  }
  // Searches the whole list, so a text still counts after later ones have followed it. The list is
  // not cleared between steps: waiting for a text that was shown earlier succeeds at once.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  bool shows(const std::string& text) const { return hh.screen.first_by_text(text) != 0; }

  // Bypasses the edit boxes and does the digesting that the login button would otherwise do.
  void sign_in(const std::string& name, const std::string& password) {
    L.account.web.QMPrettyLogin(name, headless::md5_hex(password), 0);
  }
  // send_register() takes no arguments, so the record has to be filled before the call.
  void register_account(const std::string& name, const std::string& password) {
    L.account.login_register.name = name;
    L.account.login_register.psw = headless::md5_hex(password);
    L.account.web.send_register();
  }
  // Server selection shows the server; the player confirms it.
  bool pick_server(const std::string& shown_name) {
    // The server list arrives over the network, so a touch before the name is on screen would find
    // nothing.
    if (!until([&] { return shows(shown_name); })) return false;
    return hh.screen.touch_text(shown_name);
  }
};

// The process id keeps parallel runs apart, and remove_all clears what an earlier process with the
// same id may have left. The directory is not created here.
std::string temp_dir(const char* tag) {
  auto p = std::filesystem::temp_directory_path() /
           (std::string("qm-e2e-") + tag + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  return p.string();
}

// Follows one account through registration, server choice, character creation and the hand-over,
// then checks in a second host that the account was saved.
TEST(LoginRoad, NewPlayerRegistersCreatesACharacterAndEntersTheGame) {
  std::string dir = temp_dir("new");
  {
    // The inner scope destroys this world before the second host opens the same directory.
    RoadWorld rw(dir);
    rw.register_account("player01", "secret1");
    ASSERT_TRUE(rw.until([&] { return rw.toast("登陆成功"); }));
    EXPECT_TRUE(rw.toast("注册成功"));
    ASSERT_TRUE(rw.pick_server("一区"));
    // No character on s1: creation opens and proposes a name.
    ASSERT_TRUE(rw.until([&] { return !rw.hh.screen.find_by_handler("QMCreateOkbtn").empty(); }));
    // The gateway having counted the message does not mean that its answer is back, hence the
    // extra frames that follow.
    ASSERT_TRUE(rw.until([&] { return rw.w.gateway().count(3600) > 0; }));
    for (int i = 0; i < 5; ++i) rw.w.frame();  // the proposed name arrives
    int ok = rw.hh.screen.find_by_handler("QMCreateOkbtn").front();
    ASSERT_TRUE(rw.hh.screen.touch(ok));
    ASSERT_TRUE(rw.until([&] { return rw.L.g.globalBeFinishLogin; }));

    // The service's own book is the reference here: the ids and the name held by the client must
    // equal what the servers stored.
    auto acc = rw.peers.book.account("player01");
    ASSERT_TRUE(acc.has_value());
    auto ch = rw.peers.book.character_of(acc->userid, "s1");
    ASSERT_TRUE(ch.has_value());
    EXPECT_EQ(rw.L.g.globalCharId, ch->charid);
    EXPECT_EQ(rw.L.g.globalCharName, ch->name);
    EXPECT_EQ(rw.L.g.globalUserId, acc->userid);
    // The hand-over's login record reached the service.
    ASSERT_TRUE(rw.until([&] {
      // The record travels over HTTP and may land after globalBeFinishLogin is set. The account is
      // read anew at each poll, and a missing one counts as not yet.
      auto a = rw.peers.book.account("player01");
      return a && !a->recent.empty();
    }));
    EXPECT_EQ(rw.peers.book.account("player01")->recent.front(), "s1");
    EXPECT_TRUE(rw.w.received(4, {{"charid", ch->charid}}));
    // These are the values of handover_ids from main_ui_open to feedback_list.
    for (int id : {3200, 5930, 58000, 3500, 7008, 8051, 4204}) {
      EXPECT_TRUE(rw.w.received(id)) << id;
    }
    // Once the replies are in, nothing keeps the player waiting.
    EXPECT_TRUE(rw.until([&] { return !rw.hh.busy; }, 200));
  }
  // The next run finds the account first among the saved accounts.
  headless::HeadlessHost hh;
  // No peers run for this host, so whatever it finds must come from the store.
  ASSERT_FALSE(hh.store.open(dir).has_value());
  Logic L(hh.host);
  hh.attach(&L);
  L.account.saved.QMRecordInit();
  // Fatal on purpose: the next lines index the first record.
  ASSERT_GE(L.account.saved.QMGetRecordAccountNum(), 1);
  EXPECT_EQ(L.account.saved.login_record[0].account, "player01");
  EXPECT_EQ(L.account.saved.login_record[0].psw, headless::md5_hex("secret1"));
  std::filesystem::remove_all(dir);
}

TEST(LoginRoad, AnAccountWithACharacterSelectsItWithoutCreation) {
  RoadWorld rw;
  // Writes straight into the service's book, where 0 means success, so the test starts at the
  // sign-in.
  ASSERT_EQ(rw.peers.book.register_account("veteran", headless::md5_hex("pw1234")), 0);
  std::int64_t uid = rw.peers.book.account("veteran")->userid;
  devserver::CharacterRow row;
  ASSERT_EQ(rw.peers.book.create_character(uid, "s2", "老玩家", 3, 1, &row), 0);
  int creations = 0;
  // Turns a request for character creation into a number that can be compared with 0.
  rw.L.router.register_opener(QMgameFunctionType::openCreateChar, [&](std::span<const Value>) {
    ++creations;
    return Value();
  });
  rw.sign_in("veteran", "pw1234");
  ASSERT_TRUE(rw.pick_server("二区"));
  ASSERT_TRUE(rw.until([&] { return rw.L.g.globalBeFinishLogin; }));
  EXPECT_EQ(creations, 0);
  EXPECT_EQ(rw.L.g.globalCharId, row.charid);
  EXPECT_EQ(rw.L.g.globalCharName, "老玩家");
  EXPECT_EQ(rw.w.gateway().count(3), 0);
}

TEST(LoginRoad, AWrongPasswordIsRefused) {
  RoadWorld rw;
  ASSERT_EQ(rw.peers.book.register_account("someone", headless::md5_hex("right1")), 0);
  rw.sign_in("someone", "wrong1");
  ASSERT_TRUE(rw.until([&] { return rw.toast("登陆失败"); }));
  // Checked after the refusal has arrived; any earlier, the missing success text would prove
  // nothing.
  EXPECT_FALSE(rw.toast("登陆成功"));
  // A refused account must not end up in the first saved slot.
  EXPECT_FALSE(rw.hh.host.account.CQMGetDefaultBool("accountInfo1"));
}

TEST(LoginRoad, APasswordChangeTakesEffectOnlyWhenTheServiceConfirmsIt) {
  RoadWorld rw;
  ASSERT_EQ(rw.peers.book.register_account("changer", headless::md5_hex("oldpw1")), 0);
  rw.sign_in("changer", "oldpw1");
  ASSERT_TRUE(rw.until([&] { return rw.toast("登陆成功"); }));
  const std::string old_digest = headless::md5_hex("oldpw1");
  const std::string new_digest = headless::md5_hex("newpw1");
  ASSERT_EQ(rw.hh.host.account.CQMGetDefaultString("psw1"), old_digest);

  rw.L.account.web.send_modifypwd("");  // refused by the service
  ASSERT_TRUE(rw.until([&] { return rw.toast("帐号或密码为空"); }));
  // Both copies are checked, the live record and the saved slot: a write before the confirmation
  // would leave a digest that the service does not accept.
  EXPECT_EQ(rw.L.account.login_register.psw, old_digest);
  EXPECT_EQ(rw.hh.host.account.CQMGetDefaultString("psw1"), old_digest);

  rw.L.account.web.send_modifypwd(new_digest);
  ASSERT_TRUE(rw.until([&] { return rw.toast("重置密码成功"); }));
  EXPECT_EQ(rw.L.account.login_register.psw, new_digest);
  EXPECT_EQ(rw.hh.host.account.CQMGetDefaultString("psw1"), new_digest);
  std::int64_t uid = 0;
  // Asks the book directly, which shows that the service changed the password too and not just the
  // client.
  EXPECT_EQ(rw.peers.book.login("changer", new_digest, &uid), 0);
}

TEST(LoginRoad, ARefusedCharacterListLeavesTheServerToConfirmAgain) {
  RoadWorld rw;
  ASSERT_EQ(rw.peers.book.register_account("retrier", headless::md5_hex("pw1234")), 0);
  rw.sign_in("retrier", "pw1234");
  ASSERT_TRUE(rw.until([&] { return rw.toast("登陆成功"); }));
  // Kept so that the second attempt can run with the real id.
  std::int64_t uid = rw.L.account.login_register.userid;
  rw.L.account.login_register.userid = 424242;  // a user the gateway does not know
  ASSERT_TRUE(rw.pick_server("一区"));
  ASSERT_TRUE(rw.until([&] { return rw.toast(rw.L.net.QMGetErrstr(-1)); }));
  EXPECT_EQ(rw.w.gateway().count(3), 0);
  EXPECT_TRUE(rw.hh.screen.find_by_handler("QMCreateOkbtn").empty());
  // The refused attempt must leave no busy sign and no reconnect box behind, since the player is
  // expected to pick again from this state.
  EXPECT_EQ(rw.L.g.globalFd, -1);
  EXPECT_FALSE(rw.hh.busy);
  EXPECT_EQ(rw.hh.reconnect_boxes, 0);

  rw.L.account.login_register.userid = uid;
  // Works without a new sign-in because the server is still on offer.
  ASSERT_TRUE(rw.pick_server("一区"));
  EXPECT_TRUE(rw.until([&] { return !rw.hh.screen.find_by_handler("QMCreateOkbtn").empty(); }));
}

TEST(LoginRoad, AnOutdatedClientIsToldToUpdate) {
  // The client reports 0.9.0 against the peers' 1.0.0, and the empty first argument leaves the
  // store unopened.
  RoadWorld rw("", "0.9.0");
  ASSERT_EQ(rw.peers.book.register_account("oldclient", headless::md5_hex("pw1234")), 0);
  rw.sign_in("oldclient", "pw1234");
  ASSERT_TRUE(rw.pick_server("一区"));
  ASSERT_TRUE(rw.until([&] { return rw.shows("版本过低，请更新客户端"); }));
  int box = rw.hh.screen.top_box();
  ASSERT_NE(box, 0);
  // Answer 1 accepts the update, which must open one link and ask the client to exit.
  rw.hh.screen.answer_box(box, 1);
  EXPECT_EQ(rw.hh.web.links_opened, 1);
  EXPECT_TRUE(rw.hh.web.exit_requested);
}

}  // namespace
}  // namespace qm
