// A message schema and its one live record. Both sides of the host boundary use them: the
// logic fills and reads records, the host's encoder and decoder move them to and from bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/value.h"

namespace qm {

struct FieldDecl {
  std::string name;
  Value def;  // a whole number or a text; its kind is the field's type
};

// The declared form of one message id. Fields keep their declaration order; each also has the
// wire field number: 1 is protId, the others count from 2 in byte order of all names with
// protId's own place left unused.
class Schema {
 public:
  Schema(int id, std::vector<FieldDecl> fields);

  int id() const { return id_; }
  const std::vector<FieldDecl>& fields() const { return fields_; }
  // Index of a declared field, or -1.
  int index_of(std::string_view name) const;
  std::uint16_t wire_number(int index) const { return wire_[index]; }
  // Index of the field with that wire number, or -1 (protId and unknown numbers included).
  int index_of_wire(std::uint16_t number) const;

 private:
  int id_;
  std::vector<FieldDecl> fields_;
  std::vector<std::uint16_t> wire_;
};

// The record of one message id: one value slot per declared field, plus fields a sender set
// that the schema does not declare (normalisation removes those before encoding).
class Message {
 public:
  explicit Message(const Schema* schema);

  int id() const { return schema_->id(); }
  const Schema& schema() const { return *schema_; }

  // Field access by name. Writing an undeclared name keeps it aside until the next send.
  Value& operator[](std::string_view name);
  const Value& get(std::string_view name) const;
  std::int64_t i(std::string_view name, std::int64_t fallback = -1) const {
    const Value& v = get(name);
    return v.as_int(fallback);
  }
  double r(std::string_view name, double fallback = -1) const {
    return get(name).as_real(fallback);
  }
  std::string s(std::string_view name) const { return get(name).as_text(); }

  // Fast access by declared index (the decoder and encoder use these).
  Value& at(int index) { return values_[index]; }
  const Value& at(int index) const { return values_[index]; }
  std::size_t size() const { return values_.size(); }

  const std::vector<std::pair<std::string, Value>>& extras() const { return extras_; }
  void drop_extras() { extras_.clear(); }

  // Sets several fields in one statement: msg.set({{"charId", 5}, {"name", "a"}}).
  Message& set(std::initializer_list<std::pair<std::string_view, Value>> fields);

 private:
  const Schema* schema_;
  std::vector<Value> values_;
  std::vector<std::pair<std::string, Value>> extras_;
};

}  // namespace qm
