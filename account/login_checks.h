// Input rules for account names, passwords and character names. Each check shows the reason
// of a failure as a failure floating text and answers 1 when the text passes, else 0.
#pragma once

#include <string>
#include <string_view>

namespace qm {

class Logic;

// Which rule a text breaks, without showing anything.
enum class InputVerdict { Pass, BadCharacters, BadLength, BannedWord };

InputVerdict judge_account(std::string_view text);
InputVerdict judge_psw(std::string_view text);

class LoginChecks {
 public:
  explicit LoginChecks(Logic& logic) : L(logic) {}

  // Letters, digits, "_", "." and "@"; then 5 to 20 bytes.
  int QMJugdeAccount(const std::string& text);
  // Letters and digits; then 6 to 12 bytes.
  int QMJugdePsw(const std::string& text);
  // 2 to 6 UTF-8 characters; then, when asked, no banned word.
  int QMJugdeName(const std::string& text, bool test_banned_words);

 private:
  int show(InputVerdict v);
  Logic& L;
};

}  // namespace qm
