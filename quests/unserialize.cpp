// The table text reader: one literal value in the form of a table constructor, read by a single
// pass with one character of look-ahead. Nothing in the text is run or looked up: a name is a
// key, and true, false and nil are values; anything else makes the whole text unreadable.
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "quests/quests.h"

namespace qm {
namespace {

// Server texts beyond these bounds are refused whole.
constexpr std::size_t kMaxLength = 64 * 1024;
// The outermost table is depth 1, so 32 nested braces are read and the 33rd is refused. The reader
// calls itself for each level, and this bound keeps a deeply nested text from using up the stack.
constexpr int kMaxDepth = 32;

// Thrown from any depth of the reader and caught only in unserialize, so a half-read table is
// dropped whole and callers never see the exception.
struct Unreadable {};

// Holds a view, not a copy: the text must outlive the reader. The position only moves forward, so
// one reader reads one text.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  // Only white space may follow the value: "{1}{2}" is refused although its first table reads
  // well.
  Value whole() {
    Value v = value(0);
    space();
    if (i_ != s_.size()) throw Unreadable{};
    return v;
  }

 private:
  bool at_end() const { return i_ >= s_.size(); }
  // Past the end this gives '\0', which matches no mark of the syntax, so most tests need no
  // bounds check. A zero byte inside the text looks the same, hence at_end() where the two must
  // differ.
  char peek(std::size_t k = 0) const { return i_ + k < s_.size() ? s_[i_ + k] : '\0'; }
  static bool name_start(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  }
  static bool name_char(char c) { return name_start(c) || (c >= '0' && c <= '9'); }
  static bool digit(char c) { return c >= '0' && c <= '9'; }

  void space() {
    while (!at_end() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r')) {
      ++i_;
    }
  }

  Value value(int depth) {
    space();
    if (at_end()) throw Unreadable{};
    const char c = peek();
    if (c == '{') return table(depth + 1);
    if (c == '"' || c == '\'') return Value(quoted());
    if (c == '[' && (peek(1) == '[' || peek(1) == '=')) return Value(long_text());
    if (c == '-' || digit(c) || (c == '.' && digit(peek(1)))) return number();
    // A word other than the three constants falls through to the throw, which is how "os.exit()"
    // is refused: the name stops at the point and "os" is no value.
    if (name_start(c)) {
      std::string w = name();
      if (w == "true") return Value(true);
      if (w == "false") return Value(false);
      if (w == "nil") return Value();
    }
    throw Unreadable{};
  }

  std::string name() {
    std::size_t b = i_;
    while (!at_end() && name_char(peek())) ++i_;
    return std::string(s_.substr(b, i_ - b));
  }

  Value table(int depth) {
    if (depth > kMaxDepth) throw Unreadable{};
    ++i_;  // "{"
    TablePtr t = Table::make();
    // Counts only the entries without a key; keyed ones leave it alone. In "{x=0x1F, 'a'}" the
    // text 'a' gets key 1.
    std::int64_t next = 1;
    for (;;) {
      space();
      if (peek() == '}') {
        ++i_;
        return Value(t);
      }
      // "[[" and "[=" open a long text, which is a value, so they must not be taken for a
      // bracketed key.
      if (peek() == '[' && peek(1) != '[' && peek(1) != '=') {
        ++i_;
        Value k = value(depth);
        space();
        if (peek() != ']') throw Unreadable{};
        ++i_;
        expect_equals();
        Value v = value(depth);
        put(*t, key_of(k), std::move(v));
      } else if (name_start(peek()) && names_a_key()) {
        std::string k = name();
        expect_equals();
        Value v = value(depth);
        put(*t, Key{std::move(k)}, std::move(v));
      } else {
        Value v = value(depth);
        // The number is used up even by nil: "{nil, 5}" leaves key 1 without an entry and puts 5
        // at key 2.
        put(*t, Key{next++}, std::move(v));
      }
      space();
      // One separator after the last entry is allowed, as the loop then meets "}". In "{1,,2}" the
      // second comma reaches value() and is refused.
      if (peek() == ',' || peek() == ';') {
        ++i_;
      } else if (peek() != '}') {
        throw Unreadable{};
      }
    }
  }

  // A name followed by "=" (and not "==") is a key.
  bool names_a_key() const {
    // Looks ahead on a copy of the position, because a word that is no key must still be read from
    // its start by value().
    std::size_t k = i_;
    while (k < s_.size() && name_char(s_[k])) ++k;
    while (k < s_.size() && (s_[k] == ' ' || s_[k] == '\t' || s_[k] == '\n' || s_[k] == '\r')) ++k;
    return k < s_.size() && s_[k] == '=' && (k + 1 >= s_.size() || s_[k + 1] != '=');
  }

  void expect_equals() {
    space();
    if (peek() != '=' || peek(1) == '=') throw Unreadable{};
    ++i_;
  }

  static Key key_of(const Value& k) {
    // Text and number keys stay apart: ["2"] and [2] are two entries, while [2.0] and [2] are the
    // same one.
    if (k.is_text()) return Key{k.as_text()};
    if (k.is_int()) return Key{k.as_int()};
    if (k.is_real()) {
      double d = k.as_real();
      // The limit lies below 2^53 (about 9.007e15), where a double still holds every whole number
      // exactly, so the cast neither overflows nor merges neighbouring keys.
      if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15) {
        return Key{static_cast<std::int64_t>(d)};
      }
    }
    // nil, a table, or a fraction: no key this reader can keep.
    throw Unreadable{};
  }

  // The last entry for a key wins, and a nil removes an earlier one: "{a=1, a=nil}" ends with no
  // entry for a.
  static void put(Table& t, const Key& k, Value v) {
    if (v.is_nil()) {
      t.erase(k);
    } else {
      t[k] = std::move(v);
    }
  }

  std::string quoted() {
    const char q = peek();
    ++i_;
    std::string out;
    for (;;) {
      if (at_end()) throw Unreadable{};
      char c = peek();
      ++i_;
      if (c == q) return out;
      // A bare line break ends the reading; one after a backslash is kept as a newline by the
      // switch below.
      if (c == '\n' || c == '\r') throw Unreadable{};
      if (c != '\\') {
        out.push_back(c);
        continue;
      }
      if (at_end()) throw Unreadable{};
      char e = peek();
      ++i_;
      switch (e) {
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'a':
          out.push_back('\a');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'v':
          out.push_back('\v');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '"':
          out.push_back('"');
          break;
        case '\'':
          out.push_back('\'');
          break;
        case '\n':
          out.push_back('\n');
          break;
        default: {
          if (!digit(e)) throw Unreadable{};
          int v = e - '0';
          // Takes at most three decimal digits, so "\0651" gives 'A' (65) followed by the
          // character '1'. peek() stops the loop at the end of the text before s_ is indexed.
          for (int n = 1; n < 3 && digit(peek()); ++n) v = v * 10 + (s_[i_++] - '0');
          if (v > 255) throw Unreadable{};
          out.push_back(static_cast<char>(v));
        }
      }
    }
  }

  std::string long_text() {
    ++i_;  // "["
    std::size_t level = 0;
    while (peek() == '=') {
      ++level;
      ++i_;
    }
    if (peek() != '[') throw Unreadable{};
    ++i_;
    // A line break straight after the opening bracket, as LF, CR or CRLF, is not part of the text.
    if (peek() == '\r') ++i_;
    if (peek() == '\n') ++i_;
    // Only a bracket of the same level closes: after "[==[" that is "]==]", so a "]]" inside stays
    // text.
    const std::string close = "]" + std::string(level, '=') + "]";
    std::size_t end = s_.find(close, i_);
    if (end == std::string_view::npos) throw Unreadable{};
    std::string out(s_.substr(i_, end - i_));
    i_ = end + close.size();
    return out;
  }

  Value number() {
    std::size_t b = i_;
    bool neg = false;
    if (peek() == '-') {
      neg = true;
      ++i_;
    }
    if (peek() == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
      i_ += 2;
      std::size_t h = i_;
      std::uint64_t v = 0;
      while (std::isxdigit(static_cast<unsigned char>(peek()))) {
        // Fifteen hex digits fill 60 bits, so the value fits a signed 64-bit integer and can be
        // negated without overflow.
        if (i_ - h >= 15) throw Unreadable{};
        char c = peek();
        // Setting bit 0x20 turns an upper-case letter into lower case: 'F' gives 15, and "1F"
        // becomes 1 * 16 + 15 = 31.
        v = v * 16 + static_cast<std::uint64_t>(digit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
        ++i_;
      }
      if (i_ == h) throw Unreadable{};
      auto iv = static_cast<std::int64_t>(v);
      return Value(neg ? -iv : iv);
    }
    bool whole = true;
    std::size_t digits = 0;
    while (digit(peek())) {
      ++i_;
      ++digits;
    }
    if (peek() == '.') {
      whole = false;
      ++i_;
      while (digit(peek())) {
        ++i_;
        ++digits;
      }
    }
    // Digits on both sides of the point count, so ".5" and "5." are numbers, while a lone "-" as
    // in "-b" is not.
    if (digits == 0) throw Unreadable{};
    if (peek() == 'e' || peek() == 'E') {
      whole = false;
      ++i_;
      if (peek() == '+' || peek() == '-') ++i_;
      if (!digit(peek())) throw Unreadable{};
      while (digit(peek())) ++i_;
    }
    if (name_char(peek())) throw Unreadable{};
    const std::string text(s_.substr(b, i_ - b));
    // Eighteen digits always fit a signed 64-bit integer, whose limit is about 9.22e18. Longer
    // whole numbers become doubles and may lose their last digits.
    if (whole && digits <= 18)
      return Value(static_cast<std::int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
    double d = std::strtod(text.c_str(), nullptr);
    // An exponent too large for a double, as in "1e999", comes back infinite and is refused.
    if (!std::isfinite(d)) throw Unreadable{};
    return Value(d);
  }

  std::string_view s_;
  std::size_t i_ = 0;
};

}  // namespace

// Nil in, or the text "nil", gives nil; whatever cannot be read gives a new empty table. A caller
// can thus tell "no value" from "unreadable", but not "unreadable" from "{}".
Value unserialize(const Value& text) {
  if (text.is_nil()) return Value();
  if (!text.is_text()) return Value(Table::make());
  const std::string& s = text.text_ref();
  if (s == "nil") return Value();
  if (s.empty() || s.size() > kMaxLength) return Value(Table::make());
  try {
    Value v = Reader(s).whole();
    // A whole text holding one plain value: that value (none for "nil" alone).
    return v;
  } catch (const Unreadable&) {
    return Value(Table::make());
  }
}

}  // namespace qm
