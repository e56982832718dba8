// A message schema and its one live record. Both sides of the host boundary use them: the
// logic fills and reads records, the host's encoder and decoder move them to and from bytes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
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
// protId's own place left unused. The numbers are dense, so a table indexed by wire number
// finds a field in constant time.
class Schema {
 public:
  Schema(int id, std::vector<FieldDecl> fields);

  int id() const { return id_; }
  const std::vector<FieldDecl>& fields() const { return fields_; }
  // Index of a declared field, or -1.
  int index_of(std::string_view name) const;
  std::uint16_t wire_number(int index) const { return wire_[index]; }
  // Index of the field with that wire number, or -1 (protId and unknown numbers included).
  int index_of_wire(std::uint16_t number) const {
    return number < by_wire_.size() ? by_wire_[number] >> 1 : -1;
  }
  // Whether the field at index is of text type (its default is a text).
  bool text_field(int index) const { return text_[index] != 0; }
  // The decoder's table, by wire number: the field's index times two, plus one for a field of
  // text type; -1 for a number the schema lacks.
  std::span<const std::int32_t> wire_table() const { return by_wire_; }
  // The layout the encoder gives a record whose fields all hold values of their declared
  // kinds: every field in declaration order after protId, a whole number as 32 bits, a text as
  // a text. The decoder's plan of it is worked out here once: the fields are cut into runs,
  // each the whole numbers that follow one another (protId opening the first run) and the text
  // that ends it, if any. Every place in a run is known from the run's start, so the decoder
  // checks a run's field numbers, types and protId with one bounds check and a few masked
  // words, and only a text's length moves the next run. Empty unless planned(): a schema with
  // a name declared twice or a default that is neither a whole number nor a text has none.
  struct PlanRun {
    std::uint32_t fixed = 0;    // bytes from the run's start up to its text's bytes, or its end
    std::uint32_t ints_at = 0;  // where its first whole-number field starts (7 after protId)
    std::uint32_t ints = 0;     // whole-number fields, one after another, 7 bytes each
    bool text = false;          // ends with a text field, whose length is its last two bytes
    std::uint32_t word = 16;    // bytes a check word covers: 16, or 8 or 4 in a shorter run
    std::uint32_t first_word = 0, words = 0;  // its check words in plan_words()
  };
  // The bytes at `at` in a run, loaded as the machine loads them (two 8-byte halves), must
  // equal `want` where `mask` is set (a field's number and type, protId's value).
  struct PlanWord {
    std::uint64_t want[2] = {}, mask[2] = {};
    std::uint32_t at = 0;
  };
  bool planned() const { return planned_; }
  std::span<const PlanRun> plan_runs() const { return runs_; }
  std::span<const PlanWord> plan_words() const { return words_; }

 private:
  int id_;
  std::vector<FieldDecl> fields_;
  std::vector<std::uint16_t> wire_;
  std::vector<std::int32_t> by_wire_;
  std::vector<std::uint8_t> text_;
  std::vector<PlanRun> runs_;
  std::vector<PlanWord> words_;
  bool planned_ = false;

  void make_plan();
};

// A field named once and found by index afterwards: the way a hot handler reads its message
// without comparing names per read. Keep it beside the handler (a member of its module) and
// name it with text that outlives it, usually a literal:
//   Field hp_{"hp"};                     // in the module
//   std::int64_t hp = msg.i(hp_);        // in the handler: an index read once resolved
// The index is looked up by name on first use with a schema and again whenever the record's
// schema is another one (an id declared anew); a schema lives as long as the schema cache of
// every logic that declared it, so the one it remembers is not reused under it. A name the
// schema lacks reads like the by-name form (nil, or an undeclared value kept until a send).
class Field {
 public:
  constexpr explicit Field(std::string_view name) : name_(name) {}
  std::string_view name() const { return name_; }
  // Index of the field in schema, or -1 when it declares no such name.
  int index(const Schema& schema) const {
    if (&schema == schema_) [[likely]] {
      return index_;
    }
    index_ = schema.index_of(name_);
    schema_ = &schema;
    return index_;
  }

 private:
  std::string_view name_;
  mutable const Schema* schema_ = nullptr;
  mutable int index_ = -1;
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

  // The same reads through a field handle (see Field): no name compared once it is resolved.
  Value& operator[](const Field& f) {
    const int idx = f.index(*schema_);
    if (idx >= 0) [[likely]] {
      return values_[idx];
    }
    return (*this)[f.name()];
  }
  const Value& get(const Field& f) const {
    const int idx = f.index(*schema_);
    if (idx >= 0) [[likely]] {
      return values_[idx];
    }
    return get(f.name());
  }
  std::int64_t i(const Field& f, std::int64_t fallback = -1) const {
    return get(f).as_int(fallback);
  }
  double r(const Field& f, double fallback = -1) const { return get(f).as_real(fallback); }
  std::string s(const Field& f) const { return get(f).as_text(); }
  // The text held, without a copy ("" when the field holds no text).
  const std::string& text(const Field& f) const { return get(f).text_ref(); }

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
