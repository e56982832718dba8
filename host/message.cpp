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
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    auto pos = std::lower_bound(names.begin(), names.end(), std::string_view(fields_[i].name));
    wire_[i] = static_cast<std::uint16_t>(2 + (pos - names.begin()));
  }
}

int Schema::index_of(std::string_view name) const {
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (fields_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Schema::index_of_wire(std::uint16_t number) const {
  for (std::size_t i = 0; i < wire_.size(); ++i) {
    if (wire_[i] == number) return static_cast<int>(i);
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
