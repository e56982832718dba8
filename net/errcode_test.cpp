#include <gtest/gtest.h>

#include "testsupport/core_rig.h"

namespace qm {
namespace {

struct Errcodes : ::testing::Test {
  test::CoreWorld w;
  std::size_t unregistered_logs() const {
    std::size_t n = 0;
    for (const auto& l : w.hh.log_lines) n += l == "Unregistered Errcode" ? 1 : 0;
    return n;
  }
};

TEST_F(Errcodes, TextsByCodeWithLaterRegistrationsWinning) {
  struct Case {
    std::int64_t code;
    const char* text;
  };
  const Case cases[] = {
      {1, "系统错误"},
      {7, "版本过低，请更新客户端"},
      {40003, "服务器人数爆满，请稍后再试"},
      {200001, "今日购买次数使用完了"},
      {1102003, "您的灵石不多了，留着下次再来吧"},
      {1400012, "获取公共主城场景失败"},
      {5800010, "充能次数已达上限"},
      {2300005, "物品数量不足"},
      {2300015, "物品数量不足"},
      {5000002, "已使用%s%d个,体力已达上限！"},
      {50000003, "异常，请求某页所有道具提取 page不合法"},
  };
  for (const Case& c : cases) EXPECT_EQ(w.L.net.QMGetErrstr(c.code), c.text) << c.code;
  EXPECT_EQ(unregistered_logs(), 0u);
  EXPECT_EQ(w.L.net.errcode_codes(), 280u);
  EXPECT_EQ(w.L.net.errcode_names(), 281u);
  EXPECT_EQ(w.L.net.QMErrcodeByName("Exchange_LessCount"), 2300015);
  EXPECT_EQ(w.L.net.QMErrcodeByName("QUILL_VERSION"), 7);
}

TEST_F(Errcodes, CodesNotInTheTableYieldTheGeneralTextAndALogLine) {
  const Value lookups[] = {Value(0), Value(), Value("40001"), Value(123456789), Value(-1)};
  for (const Value& v : lookups) {
    std::size_t before = unregistered_logs();
    EXPECT_EQ(w.L.net.QMGetErrstr(v), "系统错误") << v.as_text();
    EXPECT_EQ(unregistered_logs(), before + 1) << v.as_text();
  }
  EXPECT_EQ(w.L.net.QMGetErrstr(Value(40001)), "登录失败");
  EXPECT_EQ(w.L.net.QMGetErrstr(Value(40001.0)), "登录失败") << "a whole number however held";
}

TEST_F(Errcodes, TextsPassThroughLocalisationWithTheirContext) {
  test::CoreWorld fresh({.start = false});
  std::vector<std::string> contexts;
  fresh.hh.host.CQMNSLocalizedString = [&](const std::string& text, const std::string& ctx) {
    contexts.push_back(ctx);
    return text == "登录失败" ? std::string("Login failed") : text;
  };
  fresh.L.start();
  EXPECT_EQ(fresh.L.net.QMGetErrstr(40001), "Login failed");
  EXPECT_NE(std::find(contexts.begin(), contexts.end(), "Errcode"), contexts.end());
}

TEST_F(Errcodes, RepeatedTextsAreSeparateEntries) {
  w.L.net.QMRegErrcode("CharVP_Buy_DiamondLess", 200000, "changed");
  EXPECT_EQ(w.L.net.QMGetErrstr(200000), "changed");
  EXPECT_EQ(w.L.net.QMGetErrstr(800000), "灵钻不足");
  EXPECT_EQ(w.L.net.QMGetErrstr(1200017), "灵钻不足");
}

TEST_F(Errcodes, RegistrationsAtRunTimeStandOverTheTableAndAreCountedOnce) {
  const std::size_t codes = w.L.net.errcode_codes(), names = w.L.net.errcode_names();
  w.L.net.QMRegErrcode("Login_Failed", 40001, "again");  // a row of the table, replaced
  EXPECT_EQ(w.L.net.errcode_codes(), codes);
  EXPECT_EQ(w.L.net.errcode_names(), names);
  EXPECT_EQ(w.L.net.QMGetErrstr(40001), "again");
  w.L.net.QMRegErrcode("Login_Failed", 40009, "moved");  // the name to a new code
  EXPECT_EQ(w.L.net.QMErrcodeByName("Login_Failed"), 40009);
  EXPECT_EQ(w.L.net.errcode_codes(), codes + 1);
  EXPECT_EQ(w.L.net.errcode_names(), names);
  w.L.net.QMRegErrcode("Test_New", 990001, "new");
  EXPECT_EQ(w.L.net.QMErrcodeByName("Test_New"), 990001);
  EXPECT_EQ(w.L.net.QMGetErrstr(990001), "new");
  EXPECT_EQ(w.L.net.errcode_codes(), codes + 2);
  EXPECT_EQ(w.L.net.errcode_names(), names + 1);
  EXPECT_EQ(w.L.net.QMErrcodeByName("Test_Absent"), std::nullopt);
  EXPECT_EQ(unregistered_logs(), 0u);

  test::CoreWorld other;
  EXPECT_EQ(other.L.net.QMGetErrstr(40001), "登录失败") << "another logic keeps the table's";
  EXPECT_EQ(other.L.net.QMErrcodeByName("Login_Failed"), 40001);
}

}  // namespace
}  // namespace qm
