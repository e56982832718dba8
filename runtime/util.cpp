/*
 * Cuts list texts into parts, copies tables and message records, walks tables by sorted key and
 * fills text fields. Both QMUtil splits share one loop and differ only in an empty last part. The
 * deep copies call one another, so a table inside a record is copied as fully as one on its own. A
 * walk fixes its keys at the start but reads values from the live table.
 */
#include "runtime/util.h"

#include <algorithm>

namespace qm {

namespace {

// The one character a separator stands for, or none for an empty separator.
std::string_view literal_of(std::string_view separator) {
  if (separator.size() >= 2 && separator[0] == '%') return separator.substr(1, 1);
  return separator;
}

std::vector<std::string> split(std::string_view text, std::string_view separator,
                               bool keep_last_empty) {
  std::vector<std::string> out;
  std::string_view sep = literal_of(separator);
  std::string_view rest = text;
  // An empty separator is found at position 0 of whatever is left, so without this check the loop
  // would never run out of matches.
  if (!sep.empty()) {
    for (std::size_t at = rest.find(sep); at != std::string_view::npos; at = rest.find(sep)) {
      out.emplace_back(rest.substr(0, at));
      rest.remove_prefix(at + 1);  // one character, whatever the separator's length
    }
  }
  // Only the last part is tested here; empty parts before it were added in the loop, so "1||2"
  // keeps its middle one either way.
  if (keep_last_empty || !rest.empty()) out.emplace_back(rest);
  return out;
}

// Item holds references, so a step whose key is gone needs a nil that outlives the call.
const Value kNil;

}  // namespace

std::vector<std::string_view> split_pieces(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  while (!s.empty()) {
    std::size_t at = s.find(sep);
    std::string_view piece = s.substr(0, at);
    if (!piece.empty()) out.push_back(piece);
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
  return out;
}

std::vector<std::string> QMUtilStringSplit(std::string_view text, std::string_view separator) {
  return split(text, separator, true);
}

std::vector<std::string> QMUtilStringSplit2(std::string_view text, std::string_view separator) {
  return split(text, separator, false);
}

std::int64_t number_or(std::string_view text, std::int64_t fallback) {
  Value v;
  if (!parse_number(text, v)) return fallback;
  return v.as_int(fallback);
}

TablePtr QMUtilDeepCopyTable(const TablePtr& table, int depth) {
  if (!table) return nullptr;
  TablePtr copy = Table::make();
  for (const auto& [key, value] : *table) {
    // With depth 1 the nested table is copied at depth 0, and that call shares the tables it finds
    // inside.
    if (value.is_table() && depth > 0) {
      (*copy)[key] = Value(QMUtilDeepCopyTable(value.table(), depth - 1));
    } else {
      (*copy)[key] = value;
    }
  }
  return copy;
}

TablePtr QMDeepCopy(const TablePtr& table) {
  if (!table) return nullptr;
  TablePtr copy = Table::make();
  for (const auto& [key, value] : *table) {
    (*copy)[key] = value.is_table() ? Value(QMDeepCopy(value.table())) : value;
  }
  return copy;
}

Value QMDeepCopy(const Value& value) {
  return value.is_table() ? Value(QMDeepCopy(value.table())) : value;
}

Message QMDeepCopy(const Message& record) {
  Message copy(&record.schema());
  for (std::size_t i = 0; i < record.size(); ++i) {
    copy.at(static_cast<int>(i)) = QMDeepCopy(record.at(static_cast<int>(i)));
  }
  for (const auto& [name, value] : record.extras()) copy[name] = QMDeepCopy(value);
  return copy;
}

KeyOrderedWalk::KeyOrderedWalk(TablePtr table, const KeyOrder& order) : table_(std::move(table)) {
  if (!table_) return;
  keys_.reserve(table_->size());
  for (const auto& entry : *table_) keys_.push_back(entry.first);
  // Keys the order ranks as equal keep the table's own ascending order.
  if (order) std::stable_sort(keys_.begin(), keys_.end(), order);
  // Without an order the table's own order is already ascending.
}

KeyOrderedWalk::Item KeyOrderedWalk::Iterator::operator*() const {
  const Key& key = walk_->keys_[at_];
  const Value* v = walk_->table_->find(key);
  return Item{key, v ? *v : kNil};
}

KeyOrderedWalk QMUtilPairsByKeys(const TablePtr& table, const KeyOrder& order) {
  return KeyOrderedWalk(table, order);
}

std::string fill_text(std::string_view text, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(text.size() + 16);
  auto next = args.begin();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '%' || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    char f = text[i + 1];
    if (f == '%') {
      out += '%';
      ++i;
    } else if (f == 's' || f == 'd' || f == 'c') {
      // Once the arguments run out, a field is dropped and leaves nothing; arguments left over are
      // ignored. An inserted "%d" is not scanned again.
      if (next != args.end()) out.append(*next++);
      ++i;
    } else {
      // Only the "%" is written here; the next character takes its own turn, so "%5d" comes out
      // unchanged.
      out += c;
    }
  }
  return out;
}

}  // namespace qm
