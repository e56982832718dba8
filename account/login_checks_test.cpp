#include "account/login_checks.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm {
namespace {

struct ChecksFixture : ::testing::Test {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  ChecksFixture() {
    hh.attach(&L);
    L.start();
    hh.screen.toasts.clear();
  }
  // The failure text shown, "" when none.
  std::string shown() const {
    return hh.screen.toasts.empty() ? std::string() : hh.screen.toasts.back().text;
  }
};

struct Case {
  const char* text;
  int pass;
  const char* why;  // the failure text, "" when it passes
};

constexpr const char* kChars = "帐号或密码不能包含特殊字符";
constexpr const char* kLength = "帐号或密码长度不合规格";
constexpr const char* kName = "昵称长度不合规格";

TEST_F(ChecksFixture, Accounts) {
  const Case cases[] = {
      {"a_b.c", 1, ""},                 // five bytes of letters, "_" and "."
      {"abcd", 0, kLength},             // four
      {"abcdefghijklmnopqrst", 1, ""},  // twenty
      {"abcdefghijklmnopqrstu", 0, kLength},
      {"me@example.com", 1, ""},  // an e-mail address
      {"ab-cd", 0, kChars},       // "-" fails on characters whatever the length
      {"a-", 0, kChars},          // the character rule goes first
      {"帐号帐号帐号", 0, kChars},
      {"", 0, kLength},
      {"abc de", 0, kChars},
  };
  for (const auto& c : cases) {
    hh.screen.toasts.clear();
    EXPECT_EQ(L.account.checks.QMJugdeAccount(c.text), c.pass) << c.text;
    EXPECT_EQ(shown(), c.why) << c.text;
    if (!c.pass) {
      EXPECT_EQ(hh.screen.toasts.back().kind, 1) << c.text;
    }
  }
}

TEST_F(ChecksFixture, Passwords) {
  const Case cases[] = {
      {"abcdef", 1, ""},
      {"abcdefghijkl", 1, ""},
      {"Ab3De6", 1, ""},
      {"abcde", 0, kLength},
      {"abcdefghijklm", 0, kLength},
      {"abc!ef", 0, kChars},
      {"abc_ef", 0, kChars},
      {"a!", 0, kChars},
  };
  for (const auto& c : cases) {
    hh.screen.toasts.clear();
    EXPECT_EQ(L.account.checks.QMJugdePsw(c.text), c.pass) << c.text;
    EXPECT_EQ(shown(), c.why) << c.text;
  }
}

TEST_F(ChecksFixture, CharacterNames) {
  const Case cases[] = {
      {"张", 0, kName},
      {"张三", 1, ""},
      {"一二三四五六", 1, ""},  // six characters, eighteen bytes
      {"一二三四五六七", 0, kName},
      {"ab", 1, ""},
      {"管理员小号", 0, "名称不合法"},  // a banned word of the host
  };
  for (const auto& c : cases) {
    hh.screen.toasts.clear();
    EXPECT_EQ(L.account.checks.QMJugdeName(c.text, true), c.pass) << c.text;
    EXPECT_EQ(shown(), c.why) << c.text;
  }
  // Without the banned-word test only the length counts.
  EXPECT_EQ(L.account.checks.QMJugdeName("管理员小号", false), 1);
}

}  // namespace
}  // namespace qm
