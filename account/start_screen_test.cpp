/*
 * Drives the start and password-change screens by touching buttons in a ScreenWorld, then checks
 * the sprites, toasts, web requests and stored slots that result. The fixture opens the
 * password-change screen for each of its tests, while the two plain tests build only the start
 * screen. Replies are fed in by hand, which lets a test look at the state between a request and
 * its answer.
 */
#include "account/start_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"
#include "host/ops_account.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

class PasswordChangeTest : public ::testing::Test {
 protected:
  // Signs in as alice, whose digest "old" is in slot one, with bob in slot two, and leaves the
  // password-change screen open. If the touch finds no button, the fatal assertion keeps the test
  // body from running on empty ids.
  void SetUp() override {
    w.save_slot(1, "alice", "old");
    w.save_slot(2, "bob", "dbob");
    w.start();
    auto& lr = w.L().account.login_register;
    lr.name = "alice";
    lr.psw = "old";
    w.L().account.saved.QMRecordInit();
    w.L().account_screens.start.QMCreateStart();
    ASSERT_TRUE(w.touch("QMResetPassword"));
  }
  StartScreen& s() { return w.L().account_screens.start; }
  // Needs the password-change screen open, since both box ids are dereferenced.
  void type(const std::string& account, const std::string& password) {
    w.hh.screen.type_text(*s().ResetEditboxName, account);
    w.hh.screen.type_text(*s().ResetEditboxPass, password);
  }
  ScreenWorld w;
};

TEST_F(PasswordChangeTest, OpensOverTheHiddenStartScreenWithSlotOne) {
  EXPECT_FALSE(w.hh.screen.shown(*s().SceneStartId));
  EXPECT_EQ(w.text_of(*s().ResetEditboxName), "alice");
  EXPECT_EQ(w.hh.screen.find_by_text("限6-12个字母，数字，区分大小写").size(), 1u);
}

TEST_F(PasswordChangeTest, AnotherAccountDoesNothing) {
  type("bob", "newpass1");
  w.touch("QMResetOkbtn");
  // The absence of a toast is checked as well: a wrong account name is ignored silently, unlike an
  // empty password.
  EXPECT_EQ(w.web_count("modifypwd"), 0);
  EXPECT_TRUE(w.hh.screen.toasts.empty());
}

TEST_F(PasswordChangeTest, EmptyNewPasswordIsRefused) {
  type("alice", "");
  w.touch("QMResetOkbtn");
  EXPECT_EQ(w.web_count("modifypwd"), 0);
  EXPECT_TRUE(w.toasted("帐号密码不能为空"));
}

TEST_F(PasswordChangeTest, DigestAndSlotChangeOnlyWhenTheServiceConfirms) {
  type("alice", "newpass1");
  w.touch("QMResetOkbtn");
  std::string fresh = w.hh.host.account.CQMMD5Digest("newpass1");
  // Fatal on purpose, because the next line dereferences the last request.
  ASSERT_EQ(w.web_count("modifypwd"), 1);
  EXPECT_EQ(w.last_web("modifypwd")->query("password"), fresh);
  auto& lr = w.L().account.login_register;
  EXPECT_EQ(lr.psw, "old");  // until the reply

  // Any result other than 0 is a refusal; it drops the pending digest and leaves both the record
  // and slot one at "old".
  w.reply("modifypwd", "result=1");
  EXPECT_TRUE(w.toasted("重置密码失败"));
  EXPECT_EQ(lr.psw, "old");
  EXPECT_EQ(w.hh.host.account.CQMGetDefaultString("psw1"), "old");
  EXPECT_TRUE(s().SceneResetId);  // the screen stays for another try

  // The boxes still hold the typed text, so a second touch sends the same digest and sets it
  // pending again.
  w.touch("QMResetOkbtn");
  w.reply("modifypwd", "result=0");
  EXPECT_TRUE(w.toasted("重置密码成功"));
  EXPECT_EQ(lr.psw, fresh);
  EXPECT_EQ(w.hh.host.account.CQMGetDefaultString("psw1"), fresh);
  EXPECT_EQ(w.hh.host.account.CQMGetDefaultString("account2"), "bob");  // the order stays
  EXPECT_FALSE(s().SceneResetId);
  EXPECT_TRUE(w.hh.screen.shown(*s().SceneStartId));
}

TEST_F(PasswordChangeTest, BackShowsTheStartScreenAgain) {
  // The id is copied first, because going back empties ResetEditboxName.
  int box = *s().ResetEditboxName;
  w.touch("QMResetBackbtn");
  EXPECT_FALSE(s().SceneResetId);
  EXPECT_FALSE(w.hh.screen.exists(box));
  EXPECT_TRUE(w.hh.screen.shown(*s().SceneStartId));
}

TEST(StartScreen, ServerButtonShowsTheServersNameAndAsksTheOlderList) {
  ScreenWorld w;
  w.start();
  auto& lr = w.L().account.login_register;
  // The labels take their text when the screen is created, so these fields are set before
  // QMCreateStart.
  lr.name = "alice";
  lr.psw = "d";
  lr.servername = "s9";
  w.L().g.globalCharName = "hero";
  w.L().account_screens.start.QMCreateStart();
  EXPECT_EQ(w.hh.screen.find_by_text("s9").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text("101区").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_text("hero").size(), 1u);
  w.touch("QMStartServerListbtn");
  ASSERT_EQ(w.web_count("getserverlist"), 1);
  EXPECT_EQ(w.last_web("getserverlist")->query("account"), "alice");
}

TEST(StartScreen, SwitchAccountClosesTheGatewayAndRebuildsLogin) {
  ScreenWorld w;
  w.start();
  w.L().account_screens.start.QMCreateStart();
  // A made-up descriptor; closed starts at -1, so a 7 proves that the close hook ran with this
  // value.
  w.L().g.globalFd = 7;
  int closed = -1;
  w.hh.host.CQMSocketClose = [&](int fd) { closed = fd; };
  w.touch("QMStartSwitchIDbtn");
  EXPECT_EQ(closed, 7);
  EXPECT_EQ(w.L().g.globalFd, -1);
  EXPECT_FALSE(w.L().account_screens.start.SceneStartId);
  // The old start button must be gone and exactly one login button present, which shows that the
  // layers were cleared before the login screen was built.
  EXPECT_TRUE(w.with_handler("QMStartGamebtn").empty());
  EXPECT_EQ(w.with_handler("QMLogInbtn").size(), 1u);
}

}  // namespace
}  // namespace qm
