// Dynamic values: what crosses the host boundary untyped (handler arguments, message fields)
// and the table type used for message records and key-ordered walks.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace qm {

// Copies n bytes between areas that do not overlap; more than 64 through memcpy.
void copy_long(char* dst, const char* src, std::size_t n);

// Copies n bytes between areas that do not overlap. The texts of messages are short: up to
// 64 bytes are moved as two overlapping blocks, without a call.
inline void copy_bytes(char* dst, const char* src, std::size_t n) {
  auto blocks = [&](auto block) {
    decltype(block) head, tail;
    std::memcpy(&head, src, sizeof head);
    std::memcpy(&tail, src + n - sizeof tail, sizeof tail);
    std::memcpy(dst, &head, sizeof head);
    std::memcpy(dst + n - sizeof tail, &tail, sizeof tail);
  };
  struct B16 {
    char b[16];
  };
  struct B32 {
    char b[32];
  };
  if (n > 64) {
    copy_long(dst, src, n);
  } else if (n >= 32) {
    blocks(B32{});
  } else if (n >= 16) {
    blocks(B16{});
  } else if (n >= 8) {
    blocks(std::uint64_t{});
  } else if (n >= 4) {
    blocks(std::uint32_t{});
  } else {
    for (std::size_t i = 0; i < n; ++i) dst[i] = src[i];
  }
}

class Table;
using TablePtr = std::shared_ptr<Table>;

// Nil, a whole number, a number with a fraction, a text, or a shared table.
class Value {
 public:
  enum class Kind { Nil, Int, Real, Text, Table };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : v_(static_cast<std::int64_t>(b ? 1 : 0)) {}
  Value(int i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(long long i) : v_(static_cast<std::int64_t>(i)) {}
  Value(unsigned i) : v_(static_cast<std::int64_t>(i)) {}
  Value(double d) : v_(d) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(TablePtr t) : v_(std::move(t)) {}

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_nil() const { return kind() == Kind::Nil; }
  bool is_int() const { return kind() == Kind::Int; }
  bool is_real() const { return kind() == Kind::Real; }
  bool is_number() const { return is_int() || is_real(); }
  bool is_text() const { return kind() == Kind::Text; }
  bool is_table() const { return kind() == Kind::Table; }

  // Numeric reading: numbers as they are, texts that read whole as a number, else fallback.
  // A whole number is read inline; the rest takes the general path.
  std::int64_t as_int(std::int64_t fallback = 0) const {
    if (const auto* i = std::get_if<std::int64_t>(&v_)) [[likely]] {
      return *i;
    }
    return as_int_slow(fallback);
  }
  double as_real(double fallback = 0) const;
  // Text form: texts as they are, numbers as their digits, nil as "".
  std::string as_text() const;
  // The text held, or "" when the value is not a text (no conversion, no allocation).
  const std::string& text_ref() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    return empty_text();
  }
  const TablePtr& table() const;

  // Assigns a text in place, reusing the held string's capacity when it already holds one.
  void set_text(std::string_view s) {
    auto* held = std::get_if<std::string>(&v_);
    // The common case inline: a text of the held length, from bytes apart from it.
    if (held && s.size() == held->size() &&
        (s.data() >= held->data() + s.size() || s.data() + s.size() <= held->data())) {
      copy_bytes(held->data(), s.data(), s.size());
    } else {
      set_text_slow(s);
    }
  }
  void set_int(std::int64_t i) {
    if (auto* held = std::get_if<std::int64_t>(&v_)) {
      *held = i;
    } else {
      v_ = i;
    }
  }
  void set_real(double d) {
    if (auto* held = std::get_if<double>(&v_)) {
      *held = d;
    } else {
      v_ = d;
    }
  }
  void clear() { v_ = std::monostate{}; }

  bool operator==(const Value& o) const;
  bool operator!=(const Value& o) const { return !(*this == o); }

 private:
  std::int64_t as_int_slow(std::int64_t fallback) const;
  void set_text_slow(std::string_view s);
  static const std::string& empty_text();
  std::variant<std::monostate, std::int64_t, double, std::string, TablePtr> v_;
};

// Parses a whole text as a number the way a message field is normalised: optional sign,
// digits, optional fraction. Returns false for anything else (letters, empty, trailing junk).
bool parse_number(std::string_view s, Value& out);

// Table keys are whole numbers or texts; numbers sort before texts, numbers by value,
// texts by byte order.
using Key = std::variant<std::int64_t, std::string>;

class Table {
 public:
  Value& operator[](const Key& k) { return map_[k]; }
  const Value* find(const Key& k) const {
    auto it = map_.find(k);
    return it == map_.end() ? nullptr : &it->second;
  }
  void erase(const Key& k) { map_.erase(k); }
  std::size_t size() const { return map_.size(); }
  bool empty() const { return map_.empty(); }
  auto begin() const { return map_.begin(); }
  auto end() const { return map_.end(); }
  auto begin() { return map_.begin(); }
  auto end() { return map_.end(); }

  static TablePtr make() { return std::make_shared<Table>(); }

 private:
  std::map<Key, Value> map_;
};

}  // namespace qm
