/*
 * Plays the registration screen by touches and typed text, then looks at the toasts, the web calls
 * and the saved slots. Web replies are fed in by the test, so the state between a request and its
 * answer can be examined. Slots a test needs are saved before start().
 */
#include "account/register_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"
#include "host/ops_account.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

// Opens the registration screen from the login screen and types into its two boxes.
void open_and_type(ScreenWorld& w, const std::string& account, const std::string& password) {
  // The touch must come first: it creates the boxes whose ids are dereferenced below.
  w.touch("QMRegisterbtn");
  auto& r = w.L().account_screens.reg;
  w.hh.screen.type_text(*r.RegisterEditboxName, account);
  w.hh.screen.type_text(*r.RegisterEditboxPass, password);
}

// Counts toasts of kind 1, so a test can tell one failure from two shown for the same press.
int failure_toasts(const ScreenWorld& w) {
  int n = 0;
  for (const auto& t : w.hh.screen.toasts) n += t.kind == 1 ? 1 : 0;
  return n;
}

// The rows sit on both sides of the limits: a name of 4 characters is too short and 5 passes, a
// password of 5 is too short and 6 passes. "@", "." and "_" are accepted in a name, "-" is not.
TEST(RegisterScreen, ChecksBeforeAnythingIsSent) {
  struct Case {
    const char *account, *password;
    const char* text;  // the one failure shown; nullptr: the request goes
  } cases[] = {
      {"", "abcdef", "帐号密码不能为空"},
      {"alice", "", "帐号密码不能为空"},
      {"abcd", "abcdef", "帐号或密码长度不合规格"},
      {"abcd", "a!", "帐号或密码长度不合规格"},  // the password is not tested
      {"al-ice", "abcdef", "帐号或密码不能包含特殊字符"},
      {"alice", "abcde", "帐号或密码长度不合规格"},
      {"alice", "abc!def", "帐号或密码不能包含特殊字符"},
      {"a@b.cd", "abcdef", nullptr},
      {"alice_01", "Abc123456789", nullptr},
  };
  for (const auto& c : cases) {
    // A new world for each row, so toasts and web calls count from zero.
    ScreenWorld w;
    w.start();
    open_and_type(w, c.account, c.password);
    ASSERT_TRUE(w.touch("QMRegisterOkbtn"));
    if (c.text) {
      EXPECT_TRUE(w.toasted(c.text)) << c.account << "/" << c.password;
      EXPECT_EQ(failure_toasts(w), 1) << c.account << "/" << c.password;
      EXPECT_EQ(w.web_count("register"), 0) << c.account;
      // A refused press leaves the screen up for another try.
      EXPECT_TRUE(w.L().account_screens.reg.SceneRegisterId);
    } else {
      ASSERT_EQ(w.web_count("register"), 1) << c.account;
      const auto* call = w.last_web("register");
      // The request carries the digest, not the typed text.
      EXPECT_EQ(call->query("password"), w.hh.host.account.CQMMD5Digest(c.password));
      EXPECT_EQ(call->query("type"), "client");
      EXPECT_EQ(call->query("cid"), "100");
      EXPECT_EQ(w.L().account.login_register.name, c.account);
    }
  }
}

TEST(RegisterScreen, BackShowsLoginWithSlotOne) {
  ScreenWorld w;
  w.save_slot(1, "alice", "da");
  w.start();
  open_and_type(w, "newbie", "abcdef");
  ASSERT_TRUE(w.touch("QMRegisterBackbtn"));
  EXPECT_FALSE(w.L().account_screens.reg.SceneRegisterId);
  auto& login = w.L().account_screens.login;
  EXPECT_EQ(w.text_of(*login.LogInEditboxName), "alice");
  EXPECT_EQ(w.text_of(*login.LogInEditboxPass), "da");
  // Two boxes are the login screen's own; a registration box left behind would raise the count.
  EXPECT_EQ(w.edit_boxes().size(), 2u);
}

TEST(RegisterScreen, SuccessSignsInAndSavesTheAccountFirst) {
  ScreenWorld w;
  w.save_slot(1, "alice", "da");
  w.start();
  open_and_type(w, "newbie", "abcdef");
  w.touch("QMRegisterOkbtn");
  w.reply("register", "result=0");
  EXPECT_TRUE(w.toasted("注册成功"));
  EXPECT_FALSE(w.L().account_screens.reg.SceneRegisterId);
  EXPECT_FALSE(w.L().account_screens.login.SceneLoginId);
  const auto* login = w.last_web("login");
  // The login call exists although no login button was touched: the register reply alone led to
  // it, with the new name and digest.
  ASSERT_NE(login, nullptr);  // no second press
  EXPECT_EQ(login->query("account"), "newbie");
  EXPECT_EQ(login->query("password"), w.hh.host.account.CQMMD5Digest("abcdef"));

  w.reply("login", "result=0;userid=5;server=s1");
  EXPECT_TRUE(w.L().account_screens.server.SceneServerLBG);
  // After the login reply the new account holds slot 1 and alice has moved from 1 to 2.
  EXPECT_EQ(w.hh.host.account.CQMGetDefaultString("account1"), "newbie");
  EXPECT_EQ(w.hh.host.account.CQMGetDefaultString("account2"), "alice");
}

TEST(RegisterScreen, FailedReplyKeepsWhatWasTyped) {
  ScreenWorld w;
  w.start();
  open_and_type(w, "taken1", "abcdef");
  w.touch("QMRegisterOkbtn");
  w.reply("register", "result=1");
  EXPECT_TRUE(w.toasted("注册失败"));
  auto& r = w.L().account_screens.reg;
  ASSERT_TRUE(r.SceneRegisterId);
  EXPECT_EQ(w.text_of(*r.RegisterEditboxName), "taken1");
  // Pressing again without retyping sends a second request, so the count goes from 1 to 2.
  w.touch("QMRegisterOkbtn");
  EXPECT_EQ(w.web_count("register"), 2);
}

}  // namespace
}  // namespace qm
