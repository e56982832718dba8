/*
 * Two pure judges scan a text for characters first and measure its bytes second; show() then turns
 * the verdict into 1 or 0 and raises the matching failure text. Character names take their own
 * path: the host counts the characters, and its word filter is consulted only when the caller
 * asks.
 */
#include "account/login_checks.h"

#include "account/login_texts.h"
#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Bytes of a multi-byte UTF-8 character are 0x80 or higher and fall outside all three ranges.
bool ascii_alnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
}  // namespace

InputVerdict judge_account(std::string_view text) {
  for (unsigned char c : text) {
    if (!ascii_alnum(c) && c != '_' && c != '.' && c != '@') return InputVerdict::BadCharacters;
  }
  // Both bounds pass. A text such as "a-" never gets here, although it is also too short.
  if (text.size() < 5 || text.size() > 20) return InputVerdict::BadLength;
  return InputVerdict::Pass;
}

InputVerdict judge_psw(std::string_view text) {
  for (unsigned char c : text) {
    if (!ascii_alnum(c)) return InputVerdict::BadCharacters;
  }
  if (text.size() < 6 || text.size() > 12) return InputVerdict::BadLength;
  return InputVerdict::Pass;
}

int LoginChecks::show(InputVerdict v) {
  switch (v) {
    case InputVerdict::Pass:
      return 1;
    case InputVerdict::BadCharacters:
      login_failure(L, 9);
      return 0;
    case InputVerdict::BadLength:
      login_failure(L, 10);
      return 0;
    case InputVerdict::BannedWord:
      login_failure(L, 15);
      return 0;
  }
  // Reached only by a value outside the enum, which fails without a text.
  return 0;
}

int LoginChecks::QMJugdeAccount(const std::string& text) {
  return show(judge_account(text));
}

int LoginChecks::QMJugdePsw(const std::string& text) {
  return show(judge_psw(text));
}

int LoginChecks::QMJugdeName(const std::string& text, bool test_banned_words) {
  int chars = L.host.CQMLabelCalculateSizeOfUtf8(text);
  if (chars < 2 || chars > 6) {
    login_failure(L, 11);
    return 0;
  }
  if (test_banned_words && L.host.account.CQMishaveandShield(text).first)
    return show(InputVerdict::BannedWord);
  return 1;
}

}  // namespace qm
