#include "host/message.h"

#include <algorithm>

namespace qm {

Schema::Schema(int id, std::vector<FieldDecl> fields) : id_(id), fields_(std::move(fields)) {
  std::vector<std::string_view> names;
  names.reserve(fields_.size() + 1);
  names.push_back("protId");
  for (const auto& f : fields_) names.push_back(f.name);
  std::sort(names.begin(), names.end());
  wire_.resize(fields_.size());
  text_.resize(fields_.size());
  by_wire_.assign(names.size() + 2, -1);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    auto pos = std::lower_bound(names.begin(), names.end(), std::string_view(fields_[i].name));
    wire_[i] = static_cast<std::uint16_t>(2 + (pos - names.begin()));
    text_[i] = fields_[i].def.is_text() ? 1 : 0;
  }
  // A name declared twice keeps the number of its first place; the later one is never read.
  for (std::size_t i = fields_.size(); i-- > 0;) {
    by_wire_[wire_[i]] = static_cast<std::int32_t>(2 * i + text_[i]);
  }
  // The wire types are those of docs/protocol.md: 1 a 32-bit whole number, 3 a text.
  planned_ = true;
  plan_.reserve(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Value& def = fields_[i].def;
    planned_ = planned_ && (def.is_int() || def.is_text()) && by_wire_[wire_[i]] >> 1 == int(i);
    plan_.push_back(wire_[i] | (def.is_text() ? 3u : 1u) << 16);
  }
  if (!planned_) plan_.clear();
}

int Schema::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

Message::Message(const Schema* schema) : schema_(schema) {
  values_.reserve(schema_->fields().size());
  for (const auto& f : schema_->fields()) values_.push_back(f.def);
}

Value& Message::operator[](std::string_view name) {
  int idx = schema_->index_of(name);
  if (idx >= 0) return values_[idx];
  for (auto& e : extras_) {
    if (e.first == name) return e.second;
  }
  extras_.emplace_back(std::string(name), Value());
  return extras_.back().second;
}

const Value& Message::get(std::string_view name) const {
  static const Value kNil;
  int idx = schema_->index_of(name);
  if (idx >= 0) return values_[idx];
  for (const auto& e : extras_) {
    if (e.first == name) return e.second;
  }
  return kNil;
}

Message& Message::set(std::initializer_list<std::pair<std::string_view, Value>> fields) {
  for (const auto& [name, v] : fields) (*this)[name] = v;
  return *this;
}

}  // namespace qm
