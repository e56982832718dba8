/*
 * Does the slower work of the dynamic value: parsing numbers, converting between kinds, replacing
 * texts of another length and comparing. The inline members in the header answer the common cases
 * and hand the rest over. Both numeric readers pass texts through parse_number, so they accept the
 * same spellings.
 */
#include "host/value.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace qm {

namespace {
const std::string kEmpty;
const TablePtr kNoTable;
}  // namespace

void copy_long(char* dst, const char* src, std::size_t n) {
  std::memcpy(dst, src, n);
}

// Tries a whole number first and a floating one second, each time requiring that the text is used
// up to its end; out is written only on success.
bool parse_number(std::string_view s, Value& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = s.data() + s.size();
  const char* p = b;
  if (*p == '+') ++p;  // from_chars rejects a leading plus
  std::int64_t i = 0;
  auto [ip, iec] = std::from_chars(p, e, i);
  if (iec == std::errc() && ip == e) {
    out.set_int(i);
    return true;
  }
  double d = 0;
  auto [dp, dec] = std::from_chars(p, e, d);
  if (dec == std::errc() && dp == e && std::isfinite(d)) {
    // A result without a fraction becomes a whole number, so "3.0" yields Int 3 while "3.5" stays
    // Real; the bound keeps the cast inside the 64-bit range.
    if (d == std::floor(d) && std::fabs(d) < 9.2e18) {
      out.set_int(static_cast<std::int64_t>(d));
    } else {
      out.set_real(d);
    }
    return true;
  }
  return false;
}

std::int64_t Value::as_int_slow(std::int64_t fallback) const {
  switch (kind()) {
    case Kind::Int:
      return std::get<std::int64_t>(v_);
    case Kind::Real: {
      double d = std::get<double>(v_);
      if (!std::isfinite(d) || std::fabs(d) > 9.2e18) return fallback;
      return static_cast<std::int64_t>(d);
    }
    case Kind::Text: {
      Value n;
      if (parse_number(std::get<std::string>(v_), n)) return n.as_int(fallback);
      return fallback;
    }
    default:
      return fallback;
  }
}

double Value::as_real(double fallback) const {
  switch (kind()) {
    case Kind::Int:
      return static_cast<double>(std::get<std::int64_t>(v_));
    case Kind::Real:
      return std::get<double>(v_);
    case Kind::Text: {
      Value n;
      if (parse_number(std::get<std::string>(v_), n)) return n.as_real(fallback);
      return fallback;
    }
    default:
      return fallback;
  }
}

std::string Value::as_text() const {
  switch (kind()) {
    case Kind::Int:
      return std::to_string(std::get<std::int64_t>(v_));
    case Kind::Real: {
      double d = std::get<double>(v_);
      char buf[64];
      // Fourteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
      std::snprintf(buf, sizeof buf, "%.14g", d);
      return buf;
    }
    case Kind::Text:
      return std::get<std::string>(v_);
    default:
      return {};
  }
}

const std::string& Value::empty_text() {
  return kEmpty;
}

const TablePtr& Value::table() const {
  if (auto* t = std::get_if<TablePtr>(&v_)) return *t;
  return kNoTable;
}

void Value::set_text_slow(std::string_view s) {
  auto* held = std::get_if<std::string>(&v_);
  if (!held) {
    v_ = std::string(s);
  } else if (s.size() <= held->capacity() &&
             (s.data() >= held->data() + held->capacity() || s.data() + s.size() <= held->data())) {
    // Within capacity and apart from the held text: the length set, then the bytes copied.
    held->resize(s.size());
    copy_bytes(held->data(), s.data(), s.size());
  } else {
    // Taken when the text exceeds the capacity or is a view into the held string itself, where a
    // plain byte copy could overlap.
    held->assign(s.data(), s.size());
  }
}

// Int 2 equals Real 2.0, but Text "2" equals neither, since texts are not converted here; tables
// compare by pointer, not by content.
bool Value::operator==(const Value& o) const {
  if (is_number() && o.is_number()) {
    if (is_int() && o.is_int()) return std::get<std::int64_t>(v_) == std::get<std::int64_t>(o.v_);
    return as_real() == o.as_real();
  }
  return v_ == o.v_;
}

}  // namespace qm
