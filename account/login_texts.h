// The texts of the login road and how they reach the screen.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qm {

class Logic;

struct LoginText {
  int no;
  std::string_view text;
};
// TextRegister: each passes through localisation with the context "注册登陆".
inline constexpr std::array<LoginText, 15> kTextRegister{{
    {1, "可以输入邮箱，4-20个字符，也可以使用默认分配的帐号"},
    {2, "限6-12个字母，数字，区分大小写"},
    {3, "帐号密码不能为空"},
    {4, "注册成功"},
    {5, "注册失败"},
    {6, "登陆成功"},
    {7, "登陆失败"},
    {8, "帐号或密码为空"},
    {9, "帐号或密码不能包含特殊字符"},
    {10, "帐号或密码长度不合规格"},
    {11, "昵称长度不合规格"},
    {12, "重置密码成功"},
    {13, "重置密码失败"},
    {14, "选服异常"},
    {15, "名称不合法"},
}};
// The text of an entry, "" for a number outside the table.
constexpr std::string_view TextRegister(int no) {
  for (const auto& t : kTextRegister) {
    if (t.no == no) return t.text;
  }
  return {};
}

// A gateway connection that could not be made, and an account web request that got no reply
// (context "注册登陆").
inline constexpr std::string_view kConnectFailedText = "连接服务器失败，请稍后再试";

// Floating texts: a notice has no kind, a failure is kind 1.
void login_notice(Logic& L, int text_no);
void login_failure(Logic& L, int text_no);
// A failure floating text of an already localised text (error texts of result codes).
void show_failure_text(Logic& L, const std::string& text);
// A message box of the given type whose answer goes to the handler of that name.
void show_message_box(Logic& L, const std::string& text, int type, const std::string& handler);

}  // namespace qm
