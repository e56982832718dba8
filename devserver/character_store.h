// What the local test server keeps of each character, shared by every service behind the
// gateway: one record per character and service, kept across connections and, once the store
// is kept in a file, across runs.
//
// A service keeps its own plain struct per character in a PerCharacter<T> table (in place of
// a std::map by character id), joins the gateway's store in serve_on, and describes the struct
// once for reading and writing:
//
//   struct SmithySheet { int forges = 0; std::map<int, int> levels; };
//   inline void describe(RecordIo& io, SmithySheet& s) { io("forges", s.forges); io("levels",
//   s.levels); }
//
//   PerCharacter<SmithySheet> sheets_{"smithy"};
//   void SmithyService::serve_on(Gateway& g) { sheets_.keep_in(g.characters); ... }
//   SmithySheet& s = sheets_.of(charId, start);   // kept, stored, or a copy of start
//
// Changed records are written back when the gateway has handled what arrived and before it
// sends anything (and by flush()), all of one flush in one transaction; nothing else needs
// saving by hand. Fields are written by name: a field added later reads its
// default from an older record, one no longer described is skipped.
#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm::devserver {

// Reads or writes the fields of a record by name. A struct is described by a function
// `void describe(RecordIo&, T&)` found beside it; whole numbers, booleans, decimals, texts,
// vectors, arrays, maps, pairs and described structs nest as fields.
class RecordIo {
 public:
  template <class T>
  static std::string save(const T& value) {
    RecordIo io;
    io.write(value);
    return std::move(io.out_);
  }
  // Fills value from a saved text; false (value as far as it was read) when the text is not a
  // record. Values out of a field's range keep the field's default.
  template <class T>
  static bool load(std::string_view text, T& value) {
    RecordIo io;
    io.reading_ = true;
    Tree t;
    std::size_t at = 0;
    if (!parse(text, at, t)) return false;
    skip_space(text, at);
    if (at != text.size()) return false;
    return io.read(t, value);
  }

  bool reading() const { return reading_; }

  template <class T>
  RecordIo& operator()(const char* name, T& value) {
    if (reading_) {
      if (const Tree* t = field(name)) read(*t, value);
    } else {
      out_ += ' ';
      out_ += name;
      out_ += ' ';
      write(value);
    }
    return *this;
  }

 private:
  struct Tree {
    bool list = false;
    std::string atom;
    std::vector<Tree> items;
  };

  template <class T>
  struct is_vector : std::false_type {};
  template <class T, class A>
  struct is_vector<std::vector<T, A>> : std::true_type {};
  template <class T>
  struct is_array : std::false_type {};
  template <class T, std::size_t N>
  struct is_array<std::array<T, N>> : std::true_type {};
  template <class T>
  struct is_map : std::false_type {};
  template <class K, class V, class C, class A>
  struct is_map<std::map<K, V, C, A>> : std::true_type {};
  template <class T>
  struct is_pair : std::false_type {};
  template <class A, class B>
  struct is_pair<std::pair<A, B>> : std::true_type {};
  template <class T>
  struct is_set : std::false_type {};
  template <class K, class C, class A>
  struct is_set<std::set<K, C, A>> : std::true_type {};

  static void skip_space(std::string_view s, std::size_t& at) {
    while (at < s.size() && s[at] == ' ') ++at;
  }
  // One value: an atom up to a space or bracket, or "(" values ")". Depth is bounded so that
  // no stored text can run the stack out.
  static bool parse(std::string_view s, std::size_t& at, Tree& t, int depth = 0) {
    skip_space(s, at);
    if (at >= s.size() || depth > 32) return false;
    if (s[at] == ')') return false;
    if (s[at] == '(') {
      ++at;
      t.list = true;
      for (;;) {
        skip_space(s, at);
        if (at >= s.size()) return false;
        if (s[at] == ')') {
          ++at;
          return true;
        }
        t.items.emplace_back();
        if (!parse(s, at, t.items.back(), depth + 1)) return false;
      }
    }
    std::size_t start = at;
    while (at < s.size() && s[at] != ' ' && s[at] != '(' && s[at] != ')') ++at;
    t.atom = std::string(s.substr(start, at - start));
    return true;
  }

  static std::string escape(const std::string& s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (unsigned char c : s) {
      if (c <= ' ' || c == '(' || c == ')' || c == '%' || c >= 0x7F) {
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 15];
      } else {
        out += static_cast<char>(c);
      }
    }
    return out;
  }
  static std::optional<std::string> unescape(const std::string& a) {
    if (a.empty() || a[0] != '\'') return std::nullopt;
    std::string out;
    for (std::size_t i = 1; i < a.size(); ++i) {
      if (a[i] != '%') {
        out += a[i];
        continue;
      }
      if (i + 2 >= a.size()) return std::nullopt;
      int v = 0;
      auto [p, ec] = std::from_chars(a.data() + i + 1, a.data() + i + 3, v, 16);
      if (ec != std::errc() || p != a.data() + i + 3) return std::nullopt;
      out += static_cast<char>(v);
      i += 2;
    }
    return out;
  }

  const Tree* field(const char* name) const {
    if (!cur_ || !cur_->list) return nullptr;
    for (std::size_t i = 0; i + 1 < cur_->items.size(); i += 2) {
      if (!cur_->items[i].list && cur_->items[i].atom == name) return &cur_->items[i + 1];
    }
    return nullptr;
  }

  template <class T>
  void write(const T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      out_ += v ? "1" : "0";
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      out_ += std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_floating_point_v<T>) {
      char buf[40];
      std::snprintf(buf, sizeof buf, "%.17g", static_cast<double>(v));
      out_ += buf;
    } else if constexpr (std::is_same_v<T, std::string>) {
      out_ += escape(v);
    } else if constexpr (is_vector<T>::value || is_array<T>::value || is_set<T>::value) {
      out_ += '(';
      bool first = true;
      for (const auto& e : v) {
        if (!first) out_ += ' ';
        first = false;
        write(e);
      }
      out_ += ')';
    } else if constexpr (is_map<T>::value) {
      out_ += '(';
      bool first = true;
      for (const auto& [k, e] : v) {
        if (!first) out_ += ' ';
        first = false;
        write(k);
        out_ += ' ';
        write(e);
      }
      out_ += ')';
    } else if constexpr (is_pair<T>::value) {
      out_ += '(';
      write(v.first);
      out_ += ' ';
      write(v.second);
      out_ += ')';
    } else {
      out_ += '(';
      describe(*this, const_cast<T&>(v));
      out_ += ')';
    }
  }

  template <class T>
  bool read(const Tree& t, T& v) {
    if constexpr (std::is_same_v<T, bool>) {
      if (t.list || (t.atom != "0" && t.atom != "1")) return false;
      v = t.atom == "1";
      return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
      if (t.list) return false;
      long long n = 0;
      auto [p, ec] = std::from_chars(t.atom.data(), t.atom.data() + t.atom.size(), n);
      if (ec != std::errc() || p != t.atom.data() + t.atom.size()) return false;
      using U = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                            std::type_identity<T>>::type;
      if (!std::in_range<U>(n)) return false;
      v = static_cast<T>(n);
      return true;
    } else if constexpr (std::is_floating_point_v<T>) {
      if (t.list || t.atom.empty() || t.atom.size() > 40) return false;
      char* end = nullptr;
      double d = std::strtod(t.atom.c_str(), &end);
      if (end != t.atom.c_str() + t.atom.size()) return false;
      v = static_cast<T>(d);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (t.list) return false;
      auto s = unescape(t.atom);
      if (!s) return false;
      v = std::move(*s);
      return true;
    } else if constexpr (is_vector<T>::value || is_set<T>::value) {
      if (!t.list) return false;
      T out;
      for (const Tree& e : t.items) {
        typename T::value_type x{};
        if (!read(e, x)) return false;
        if constexpr (is_vector<T>::value) {
          out.push_back(std::move(x));
        } else {
          out.insert(std::move(x));
        }
      }
      v = std::move(out);
      return true;
    } else if constexpr (is_array<T>::value) {
      if (!t.list || t.items.size() != v.size()) return false;
      T out = v;
      for (std::size_t i = 0; i < out.size(); ++i) {
        if (!read(t.items[i], out[i])) return false;
      }
      v = std::move(out);
      return true;
    } else if constexpr (is_map<T>::value) {
      if (!t.list || t.items.size() % 2 != 0) return false;
      T out;
      for (std::size_t i = 0; i + 1 < t.items.size(); i += 2) {
        typename T::key_type k{};
        typename T::mapped_type e{};
        if (!read(t.items[i], k) || !read(t.items[i + 1], e)) return false;
        out[std::move(k)] = std::move(e);
      }
      v = std::move(out);
      return true;
    } else if constexpr (is_pair<T>::value) {
      if (!t.list || t.items.size() != 2) return false;
      T out = v;
      if (!read(t.items[0], out.first) || !read(t.items[1], out.second)) return false;
      v = std::move(out);
      return true;
    } else {
      if (!t.list) return false;
      const Tree* outer = cur_;
      cur_ = &t;
      describe(*this, v);
      cur_ = outer;
      return true;
    }
  }

  bool reading_ = false;
  std::string out_;
  const Tree* cur_ = nullptr;
};

class CharacterStore;

// One record a flush writes: the saved text of a service's record of a character.
struct PendingRecord {
  std::int64_t charId = 0;
  std::string service;
  std::string text;
};

// One service's records in a store, keyed by character id.
class StoreTable {
 public:
  explicit StoreTable(std::string service) : service_(std::move(service)) {}
  virtual ~StoreTable();
  StoreTable(const StoreTable&) = delete;
  StoreTable& operator=(const StoreTable&) = delete;

  // Joins a store: records not kept yet are read from it, changed ones written to it. A table
  // in no store keeps its records for its own life.
  void keep_in(CharacterStore& store);

 protected:
  friend class CharacterStore;
  // Adds the records whose saved text changed since they were last stored.
  virtual void changes(std::vector<PendingRecord>& out) = 0;
  // The record's text is stored now.
  virtual void stored_as(std::int64_t charId, const std::string& text) = 0;
  // Drops what is kept of a character.
  virtual void drop(std::int64_t charId) = 0;
  std::optional<std::string> stored(std::int64_t charId) const;
  // Writes what changed at once (a table about to leave its store).
  void write_back();

  CharacterStore* store_ = nullptr;
  std::string service_;
};

// A plain struct per character, kept in the store it joins.
template <class T>
class PerCharacter : public StoreTable {
 public:
  explicit PerCharacter(std::string service) : StoreTable(std::move(service)) {}
  ~PerCharacter() override { write_back(); }

  // The character's record: the one kept, else the one stored, else a copy of start.
  T& of(std::int64_t charId, const T& start = T{}) {
    if (T* t = find(charId)) return *t;
    return kept_.emplace(charId, Kept{start, {}}).first->second.value;
  }
  // The record kept or stored; none for a character this service never kept.
  T* find(std::int64_t charId) {
    auto it = kept_.find(charId);
    if (it != kept_.end()) return &it->second.value;
    auto text = stored(charId);
    if (!text) return nullptr;
    Kept k;
    if (!RecordIo::load(*text, k.value)) k.value = T{};
    k.saved = *text;
    return &kept_.emplace(charId, std::move(k)).first->second.value;
  }
  // Replaces the character's record.
  T& put(std::int64_t charId, T value) {
    auto it = kept_.find(charId);
    if (it == kept_.end()) {
      find(charId);
      it = kept_.find(charId);
    }
    if (it == kept_.end()) it = kept_.emplace(charId, Kept{}).first;
    it->second.value = std::move(value);
    return it->second.value;
  }
  // Every record kept now, by character id (read-only: for tests and listings).
  std::map<std::int64_t, const T*> kept() const {
    std::map<std::int64_t, const T*> out;
    for (const auto& [id, k] : kept_) out[id] = &k.value;
    return out;
  }

 protected:
  void changes(std::vector<PendingRecord>& out) override {
    for (auto& [id, k] : kept_) {
      std::string text = RecordIo::save(k.value);
      if (text != k.saved) out.push_back({id, service_, std::move(text)});
    }
  }
  void stored_as(std::int64_t charId, const std::string& text) override {
    auto it = kept_.find(charId);
    if (it != kept_.end()) it->second.saved = text;
  }
  void drop(std::int64_t charId) override { kept_.erase(charId); }

 private:
  struct Kept {
    T value;
    std::string saved;  // the text last written or read; "" for none
  };
  std::map<std::int64_t, Kept> kept_;
};

// The records of every service, by character and service; in memory, and in a SQLite file
// once kept in one.
class CharacterStore {
 public:
  CharacterStore();
  ~CharacterStore();
  CharacterStore(const CharacterStore&) = delete;
  CharacterStore& operator=(const CharacterStore&) = delete;

  // Whether a commit to the server's files waits until the disk holds it (the default).
  // QM_STORE_SYNC=off in the environment leaves the writing to the kernel, for runs whose
  // folders are thrown away (the tests', whose many commits would each wait on a disk the
  // machine's other work shares).
  static bool syncs();

  // Keeps the records in a SQLite file (created when missing; it may be the account book's),
  // reading what it holds. The reason when the file cannot be used.
  std::optional<std::string> keep_in(const std::string& path);

  using Rows = std::map<std::pair<std::int64_t, std::string>, std::string>;
  // Every record a file holds, as the next start of the server reads it; the reason when it
  // cannot be read.
  static std::optional<std::string> read_file(const std::string& path, Rows& rows);

  std::optional<std::string> get(std::int64_t charId, const std::string& service) const;
  // Writes back what every table changed in one transaction: all of it is stored, or none of
  // it. The reason when the file refused it: what it held before stays as it was, and the
  // records stay changed, so that the next flush writes them again.
  std::optional<std::string> flush();
  // Forgets every service's record of a character, kept and stored: it starts again.
  std::optional<std::string> forget(std::int64_t charId);

  // A fault point for tests, asked at each record boundary of a flush's transaction: before
  // record `boundary` is written (records.size(): before the commit; records.size() + 1:
  // after it). Kill stops the store there as a kill of the process would: what the
  // transaction began is never committed, and nothing more is written by this store. Fail
  // makes that write (before the commit) fail, as a full disk would.
  enum class Fault { None, Kill, Fail };
  std::function<Fault(int boundary, const std::vector<PendingRecord>& records)> fault;
  bool killed() const { return killed_; }

 private:
  friend class StoreTable;
  struct File;
  std::optional<std::string> write(const std::vector<PendingRecord>& records);
  Fault fault_at(int boundary, const std::vector<PendingRecord>& records);
  std::unique_ptr<File> file_;
  Rows rows_;
  std::vector<StoreTable*> tables_;
  bool killed_ = false;
};

}  // namespace qm::devserver
