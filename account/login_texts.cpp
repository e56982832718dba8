/*
 * Looks up login texts by number, localises them in one context and passes them to the UI as
 * notices, failures of kind 1 or message boxes.
 */
#include "account/login_texts.h"

#include "runtime/logic.h"

namespace qm {

namespace {
// A number outside the table gives an empty string, which takes the same path.
std::string localized(Logic& L, int no) {
  return L.NSLocalizedString(std::string(TextRegister(no)), "注册登陆");
}
}  // namespace

void login_notice(Logic& L, int text_no) {
  L.ui.QMMsgTextCreateWithString(localized(L, text_no));
}

void login_failure(Logic& L, int text_no) {
  show_failure_text(L, localized(L, text_no));
}

void show_failure_text(Logic& L, const std::string& text) {
  L.ui.QMMsgTextCreateWithString(text, 1);
}

void show_message_box(Logic& L, const std::string& text, int type, const std::string& handler) {
  L.ui.QMMsgBoxCreateWithString(text, type, handler);
}

}  // namespace qm
