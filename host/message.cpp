#include "host/message.h"

#include <algorithm>
#include <cstring>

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
  planned_ = true;
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const Value& def = fields_[i].def;
    planned_ = planned_ && (def.is_int() || def.is_text()) && by_wire_[wire_[i]] >> 1 == int(i);
  }
  if (planned_) make_plan();
}

void Schema::make_plan() {
  // The wire types are those of docs/protocol.md: 1 a 32-bit whole number, 3 a text. A run's
  // bytes are laid out as they will stand, with a mask of those known before a message comes.
  std::vector<std::uint8_t> image, known;
  auto put = [&](std::uint32_t v, int bytes, bool is_known) {
    for (int b = 0; b < bytes; ++b) {
      image.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
      known.push_back(is_known ? 0xFF : 0);
    }
  };
  auto put_tag = [&](std::uint16_t number, std::uint8_t type) {
    put(number, 2, true);
    put(type, 1, true);
  };
  PlanRun run;
  auto close = [&] {
    run.fixed = static_cast<std::uint32_t>(image.size());
    run.word = run.fixed >= 16 ? 16 : run.fixed >= 8 ? 8 : 4;
    const std::uint32_t size = run.word;
    run.first_word = static_cast<std::uint32_t>(words_.size());
    // Words laid from the first known byte not yet covered; the last one ends at the run's end,
    // so none reads past it (two may overlap).
    for (std::uint32_t b = 0; b < run.fixed;) {
      if (known[b] == 0) {
        ++b;
        continue;
      }
      PlanWord w;
      w.at = std::min(b, run.fixed - size);
      std::memcpy(w.want, image.data() + w.at, size);
      std::memcpy(w.mask, known.data() + w.at, size);
      for (int h = 0; h < 2; ++h) w.want[h] &= w.mask[h];
      words_.push_back(w);
      b = w.at + size;
    }
    run.words = static_cast<std::uint32_t>(words_.size()) - run.first_word;
    runs_.push_back(run);
    run = PlanRun{};
    image.clear();
    known.clear();
  };
  put_tag(1, 1);  // protId
  put(static_cast<std::uint32_t>(id_), 4, true);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (text_[i]) {
      put_tag(wire_[i], 3);
      put(0, 2, false);
      run.text = true;
      close();
    } else {
      if (run.ints == 0) run.ints_at = static_cast<std::uint32_t>(image.size());
      put_tag(wire_[i], 1);
      put(0, 4, false);
      ++run.ints;
    }
  }
  if (runs_.empty() || !image.empty()) close();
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
