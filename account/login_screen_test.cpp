/*
 * Drives the login screen through a ScreenWorld that saves accounts, types into boxes, touches
 * buttons by handler name and answers web requests. A test saves its slots first and then calls
 * start, so that the screen opens with them. What is checked is the boxes on screen,
 * login_register.psw and the request that goes out. The password tests belong together: psw holds
 * the digest last filled in or sent, and box text equal to it goes out as it is, while other text
 * is digested first.
 */
#include "account/login_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

// The fixture leaves the world unstarted, because a slot saved after start would miss the first
// filling of the boxes.
class LoginScreenTest : public ::testing::Test {
 protected:
  // The helpers below read the ids anew at each call, so they follow boxes that were removed and
  // built again. They dereference the id, so the boxes must exist when they are called.
  LoginScreen& screen() { return w.L().account_screens.login; }
  std::string name_box() { return w.text_of(*screen().LogInEditboxName); }
  std::string pass_box() { return w.text_of(*screen().LogInEditboxPass); }
  void type_name(const std::string& t) { w.hh.screen.type_text(*screen().LogInEditboxName, t); }
  void type_pass(const std::string& t) { w.hh.screen.type_text(*screen().LogInEditboxPass, t); }
  ScreenWorld w;
};

// A saved slot holds a digest, not the password. The box shows "d1gest" and psw remembers the same
// text, so an untouched box must send "d1gest" itself; digesting it again would send a different
// value.
TEST_F(LoginScreenTest, OpensWithSlotOneAndSendsItsDigestUnchanged) {
  w.save_slot(1, "alice", "d1gest");
  w.start();
  ASSERT_TRUE(screen().SceneLoginId);
  EXPECT_EQ(name_box(), "alice");
  EXPECT_EQ(pass_box(), "d1gest");
  EXPECT_EQ(w.L().account.login_register.psw, "d1gest");
  ASSERT_TRUE(w.touch("QMLogInbtn"));
  const auto* call = w.last_web("login");
  ASSERT_NE(call, nullptr);
  EXPECT_EQ(call->query("account"), "alice");
  EXPECT_EQ(call->query("password"), "d1gest");  // no second digest
}

// Typing replaces the saved digest in the box, so the text no longer equals psw and is digested on
// the way out. psw then takes the new digest as well.
TEST_F(LoginScreenTest, TypedPasswordIsDigestedBeforeItIsSent) {
  w.save_slot(1, "alice", "d1gest");
  w.start();
  type_pass("secret1");
  ASSERT_TRUE(w.touch("QMLogInbtn"));
  std::string digest = w.hh.host.account.CQMMD5Digest("secret1");
  EXPECT_EQ(w.last_web("login")->query("password"), digest);
  EXPECT_EQ(w.L().account.login_register.psw, digest);
  // The whole address is searched, since the check of the password field alone would not notice
  // the plain text in another part of it.
  EXPECT_EQ(w.last_web("login")->address.find("secret1"), std::string::npos);
}

// Either box being empty is enough to stop the login, so both single cases are tried as well as
// the pair.
TEST_F(LoginScreenTest, EmptyBoxesSendNothing) {
  struct Case {
    const char *account, *password;
  } cases[] = {{"", "pw"}, {"bob", ""}, {"", ""}};
  for (const auto& c : cases) {
    // Each case gets its own world; otherwise a toast left by an earlier case could satisfy the
    // check of a later one.
    ScreenWorld fresh;
    fresh.start();
    auto& s = fresh.L().account_screens.login;
    fresh.hh.screen.type_text(*s.LogInEditboxName, c.account);
    fresh.hh.screen.type_text(*s.LogInEditboxPass, c.password);
    fresh.touch("QMLogInbtn");
    EXPECT_TRUE(fresh.toasted("帐号密码不能为空")) << c.account << "/" << c.password;
    EXPECT_EQ(fresh.web_count("login"), 0);
  }
}

// The login road's texts, each read through the context it belongs to, as the player meets
// them: the login and registration checks, the account service's answers and the password
// change's hint.
TEST(LoginTexts, EachTextReadsThroughItsContext) {
  // reach is a plain function pointer, so the lambdas in the table can capture nothing and get the
  // world as their argument.
  struct Case {
    const char* context;
    const char* text;
    void (*reach)(ScreenWorld&);
  };
  // Being static lets the captureless lambdas below call it. It goes from the login screen to the
  // registration screen, fills both boxes and confirms.
  static auto register_as = [](ScreenWorld& w, const char* account, const char* password) {
    ASSERT_TRUE(w.touch("QMRegisterbtn"));
    auto& r = w.L().account_screens.reg;
    w.hh.screen.type_text(*r.RegisterEditboxName, account);
    w.hh.screen.type_text(*r.RegisterEditboxPass, password);
    ASSERT_TRUE(w.touch("QMRegisterOkbtn"));
  };
  // The first three rows are checks made before any request and are reached by touching buttons;
  // the reply rows feed a result code straight in. For a login, -1 gives the general failure text
  // while -2 has a text of its own.
  const Case cases[] = {
      {"注册登陆", "帐号密码不能为空", [](ScreenWorld& w) { ASSERT_TRUE(w.touch("QMLogInbtn")); }},
      {"注册登陆", "帐号或密码不能包含特殊字符",
       [](ScreenWorld& w) { register_as(w, "al-ice", "abcdef"); }},
      {"注册登陆", "帐号或密码长度不合规格",
       [](ScreenWorld& w) { register_as(w, "abcd", "abcdef"); }},
      {"注册登陆", "注册成功", [](ScreenWorld& w) { w.reply("register", "result=0"); }},
      {"注册登陆", "注册失败", [](ScreenWorld& w) { w.reply("register", "result=3"); }},
      {"注册登陆", "登陆成功",
       [](ScreenWorld& w) { w.reply("login", "result=0;userid=5;s1;uid="); }},
      {"注册登陆", "登陆失败", [](ScreenWorld& w) { w.reply("login", "result=-1"); }},
      {"注册登陆", "帐号或密码为空", [](ScreenWorld& w) { w.reply("login", "result=-2"); }},
      {"注册登陆", "重置密码成功", [](ScreenWorld& w) { w.reply("modifypwd", "result=0"); }},
      {"注册登陆", "重置密码失败", [](ScreenWorld& w) { w.reply("modifypwd", "result=9"); }},
      {"注册登陆", "选服异常", [](ScreenWorld& w) { w.reply("changeserver", "result=4"); }},
      {"重设密码界面", "限6-12个字母，数字，区分大小写",
       [](ScreenWorld& w) {
         // The hint belongs to the password-change screen, which is reached from the start screen,
         // so that one is put up first.
         w.L().account_screens.start.QMCreateStart();
         ASSERT_TRUE(w.touch("QMResetPassword"));
       }},
  };
  // Besides the cases, the helper takes the check that the translated text is on screen and the
  // step that starts the login road.
  test::expect_each_read_through_its_context<ScreenWorld>(
      cases,
      [](ScreenWorld& w, const Case& c) { return test::shows_translated(w.hh.screen, c.text); },
      [](ScreenWorld& w) { w.start(); });
}

// With a single saved account there is nothing to choose from, so the touch must leave both the
// flag and the screen as they were.
TEST_F(LoginScreenTest, DropDownNeedsTwoSavedAccounts) {
  w.save_slot(1, "alice", "da");
  w.start();
  w.touch("QMChooseId");
  EXPECT_FALSE(screen()._isShowChoose);
  EXPECT_TRUE(w.with_handler("QMSelectId").empty());
}

// Slot 1 must give the first row and slot 2 the second. While the list is open the password box is
// parked at -500, -500 instead of being removed, so its id stays usable.
TEST_F(LoginScreenTest, DropDownListsSlotsInOrderAndHidesThePasswordBox) {
  w.save_slot(1, "alice", "da");
  w.save_slot(2, "bob", "db");
  w.start();
  ASSERT_TRUE(w.touch("QMChooseId"));
  auto rows = w.with_handler("QMSelectId");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_FALSE(w.hh.screen.find_text_containing("alice", rows[0]).empty());
  EXPECT_FALSE(w.hh.screen.find_text_containing("bob", rows[1]).empty());
  const auto* pass = w.hh.screen.node(*screen().LogInEditboxPass);
  EXPECT_EQ(pass->x, -500);
  EXPECT_EQ(pass->y, -500);

  // Choosing a row does three things together: it closes the list, fills both boxes from that slot
  // and sets psw to the slot's digest. Without the last, the digest in the box would be digested
  // again at login.
  ASSERT_TRUE(w.hh.screen.touch(rows[1]));
  EXPECT_FALSE(screen()._isShowChoose);
  EXPECT_TRUE(w.with_handler("QMSelectId").empty());
  EXPECT_EQ(name_box(), "bob");
  EXPECT_EQ(pass_box(), "db");
  EXPECT_EQ(w.L().account.login_register.psw, "db");
  // 514, 295 is the home place of the password box, to which closing the list must return it.
  pass = w.hh.screen.node(*screen().LogInEditboxPass);
  EXPECT_EQ(pass->x, 514);
  EXPECT_EQ(pass->y, 295);

  // Opening and closing with the button puts the box back as well.
  w.touch("QMChooseId");
  // The first touch opens the list and this second one closes it without a choice.
  w.touch("QMChooseId");
  EXPECT_FALSE(screen()._isShowChoose);
  EXPECT_EQ(w.hh.screen.node(*screen().LogInEditboxPass)->x, 514);
}

// Ending the edit of the account box looks the name up in all saved slots, here slot 3 for
// "carol". An unknown name empties the password box but leaves psw at "dc", so "newpass" differs
// from it and is sent as a digest.
TEST_F(LoginScreenTest, TypedAccountFillsItsSavedDigestOrEmptiesTheBox) {
  w.save_slot(1, "alice", "da");
  w.save_slot(2, "bob", "db");
  w.save_slot(3, "carol", "dc");
  w.start();
  type_name("carol");
  EXPECT_EQ(pass_box(), "dc");
  EXPECT_EQ(w.L().account.login_register.psw, "dc");
  type_name("nobody");
  EXPECT_EQ(pass_box(), "");
  EXPECT_EQ(w.L().account.login_register.psw, "dc");  // kept: what is typed next is digested
  type_pass("newpass");
  w.touch("QMLogInbtn");
  EXPECT_EQ(w.last_web("login")->query("password"), w.hh.host.account.CQMMD5Digest("newpass"));
}

// Going to registration removes the login boxes but merely hides the root, so SceneLoginId can
// still be dereferenced. Coming back builds new boxes from slot 1, and the text "typed" is lost.
TEST_F(LoginScreenTest, RegistrationAndBackRebuildBoxesFromSlotOne) {
  w.save_slot(1, "alice", "da");
  w.start();
  type_name("typed");
  ASSERT_TRUE(w.touch("QMRegisterbtn"));
  EXPECT_FALSE(screen().LogInEditboxName);
  EXPECT_FALSE(w.hh.screen.shown(*screen().SceneLoginId));
  ASSERT_TRUE(w.L().account_screens.reg.SceneRegisterId);
  ASSERT_TRUE(w.touch("QMRegisterBackbtn"));
  EXPECT_FALSE(w.L().account_screens.reg.SceneRegisterId);
  EXPECT_TRUE(w.hh.screen.shown(*screen().SceneLoginId));
  EXPECT_EQ(name_box(), "alice");
  EXPECT_EQ(pass_box(), "da");
}

// A result of 0 takes down root, background, pictures and boxes, then opens server selection,
// which must ask for its list exactly once.
TEST_F(LoginScreenTest, SuccessfulLoginLeavesForServerSelection) {
  w.save_slot(1, "alice", "da");
  w.start();
  w.touch("QMLogInbtn");
  w.reply("login", "result=0;userid=77;server=s1");
  EXPECT_FALSE(screen().SceneLoginId);
  EXPECT_FALSE(screen().SceneLoginBG);
  EXPECT_FALSE(w.shown_picture("newUI_account_input.png"));
  EXPECT_TRUE(w.edit_boxes().empty());
  EXPECT_TRUE(w.L().account_screens.server.SceneServerLBG);
  EXPECT_EQ(w.web_count("getserverplist"), 1);
  EXPECT_TRUE(w.toasted("登陆成功"));
}

// The account name has to survive a refused login so that the player can try again without typing
// it anew.
TEST_F(LoginScreenTest, FailedLoginKeepsTheScreen) {
  w.start();
  type_name("alice");
  type_pass("wrongpw");
  w.touch("QMLogInbtn");
  w.reply("login", "result=1");
  EXPECT_TRUE(w.toasted("登陆失败"));
  EXPECT_TRUE(screen().SceneLoginId);
  EXPECT_EQ(name_box(), "alice");
}

// The channel number given to the world decides the layout. Platform channels get buttons and no
// text boxes: 106 has two login buttons, and of these four 101 and 102 also have the market
// button.
TEST(LoginScreenChannels, PlatformButtonsByChannel) {
  struct Case {
    int cid;
    int login_buttons;   // QMOpenLoginInterface
    int market_buttons;  // QMOpenMarketInterface
  } cases[] = {{101, 1, 1}, {103, 1, 0}, {106, 2, 0}, {102, 1, 1}};
  for (const auto& c : cases) {
    ScreenWorld w(c.cid);
    w.start();
    EXPECT_EQ(static_cast<int>(w.with_handler("QMOpenLoginInterface").size()), c.login_buttons)
        << c.cid;
    EXPECT_EQ(static_cast<int>(w.with_handler("QMOpenMarketInterface").size()), c.market_buttons)
        << c.cid;
    EXPECT_TRUE(w.edit_boxes().empty()) << c.cid;
    EXPECT_TRUE(w.with_handler("QMLogInbtn").empty()) << c.cid;
  }
  // These are the own-account channels, which show the two text boxes and one registration button.
  for (int own : {100, 107, 800, 801}) {
    ScreenWorld w(own);
    w.start();
    EXPECT_EQ(w.edit_boxes().size(), 2u) << own;
    EXPECT_EQ(w.with_handler("QMRegisterbtn").size(), 1u) << own;
  }
}

// The page is opened through the router entry that init registers. The address is still a template
// here, so the three %d places are searched for as they stand; their order must match the values
// put in later.
TEST(LoginAnnouncement, AddressCarriesTypeChannelAndSizeInOrder) {
  ScreenWorld w;
  w.start();
  w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openGameAnnouncement);
  const std::string& t = w.hh.web.announcement_template;
  EXPECT_NE(t.find("/notice?type=client&cid=%d&width=%d&height=%d"), std::string::npos) << t;
  // rfind with position 0 can match at the very start alone, which makes this a test of the
  // prefix.
  EXPECT_EQ(t.rfind("http://", 0), 0u);
  EXPECT_TRUE(w.L().g.globalScenePopWinBeExist);
  // The host clears the mark when the page closes.
  w.hh.call("QMSceneSetPopWinBeExist", {false});
  EXPECT_FALSE(w.L().g.globalScenePopWinBeExist);
}

}  // namespace
}  // namespace qm
