// Shared utilities: the two list-text splits, a text read as a whole number, a reply field read as
// a number, deep copies of tables
// and message records, and walks over a table in key order. Pure functions; nothing here keeps
// state.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "host/message.h"
#include "host/value.h"

namespace qm {

// Splits a list text at a separator. Separators are single characters; "%" followed by a
// character stands for that character ("%#" is "#"). After each match exactly one character
// is dropped. QMUtilStringSplit keeps a final empty part ("1|2|" gives 1, 2 and ""; ""
// gives one empty part); QMUtilStringSplit2 drops it ("1|2|" gives 1 and 2; "" gives none).
// An empty separator matches nothing: the whole text is the one part.
std::vector<std::string> QMUtilStringSplit(std::string_view text, std::string_view separator);
std::vector<std::string> QMUtilStringSplit2(std::string_view text, std::string_view separator);
// Splits at one plain character, empty pieces skipped, as views into text (no "%" escapes).
std::vector<std::string_view> split_pieces(std::string_view text, char sep);
// The same pieces handed to fn one by one, no list built: for texts read on every message.
// Stops as soon as fn returns false, and returns whether it went through.
template <class Fn>
bool each_split_piece(std::string_view s, char sep, Fn&& fn) {
  while (!s.empty()) {
    const std::size_t at = s.find(sep);
    const std::string_view piece = s.substr(0, at);
    if (!piece.empty() && !fn(piece)) return false;
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return true;
}

// The first N pieces of a text as each_split_piece cuts it, read in place into out; returns how
// many pieces the text has in all (more than N when it has more).
template <std::size_t N>
int first_pieces(std::string_view s, char sep, std::string_view (&out)[N]) {
  int n = 0;
  each_split_piece(s, sep, [&](std::string_view piece) {
    if (n < static_cast<int>(N)) out[n] = piece;
    ++n;
    return true;
  });
  return n;
}

// Fills the fields of a text shown to the player: each "%s", "%d" or "%c" takes the next
// argument as it stands; "%%" is a "%"; any other "%" stays. The text is never handed to a
// formatter, so a text from the server or a table cannot make it read what it was not given.
std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args);

// The whole number the whole text spells, a minus its only sign; none for anything else (an
// empty text, a blank, a fraction, something after the digits) and for a number T cannot hold.
template <class T = std::int64_t>
std::optional<T> whole_number(std::string_view text) {
  T v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return v;
}

// The whole number a reply field reads as, a fraction cut towards zero; fallback when the text is
// no number or one too large for a whole number.
std::int64_t number_or(std::string_view text, std::int64_t fallback);

// A copy in which every nested table, at every depth, is new; other values are the same.
// nullptr gives nullptr. REQUIRES: the table does not contain itself at any depth.
TablePtr QMDeepCopy(const TablePtr& table);
// A copy whose nested tables are new down to depth (depth 0: only the top table is new);
// deeper tables are shared with the source.
TablePtr QMUtilDeepCopyTable(const TablePtr& table, int depth = 1);
// A value with its tables copied the same ways.
Value QMDeepCopy(const Value& value);
// A message record that a handler keeps past its return: every field copied, tables deeply.
// The copy shares the schema, which lives as long as the logic.
Message QMDeepCopy(const Message& record);

// Orders two keys; true when a comes before b.
using KeyOrder = std::function<bool(const Key& a, const Key& b)>;

// An iteration over a table's pairs in key order. The keys are collected and sorted once, when
// the walk is made; each step gives the key and the table's value for it at that moment (nil
// once the key is gone). Keys added during the walk are not visited. Ascending by default:
// numbers by value before texts in byte order.
class KeyOrderedWalk {
 public:
  KeyOrderedWalk(TablePtr table, const KeyOrder& order);

  struct Item {
    const Key& key;
    const Value& value;
  };
  class Iterator {
   public:
    Iterator(const KeyOrderedWalk* walk, std::size_t at) : walk_(walk), at_(at) {}
    Item operator*() const;
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    bool operator!=(const Iterator& o) const { return at_ != o.at_; }

   private:
    const KeyOrderedWalk* walk_;
    std::size_t at_;
  };
  Iterator begin() const { return {this, 0}; }
  Iterator end() const { return {this, keys_.size()}; }
  std::size_t size() const { return keys_.size(); }

 private:
  TablePtr table_;
  std::vector<Key> keys_;
};

// for (auto [key, value] : QMUtilPairsByKeys(t)) ...; a null table gives an empty walk.
KeyOrderedWalk QMUtilPairsByKeys(const TablePtr& table, const KeyOrder& order = {});

}  // namespace qm
