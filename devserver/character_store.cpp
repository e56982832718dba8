/*
 * Joins the in-memory records of the service tables to one map of saved texts and, once a file is
 * kept, to a SQLite table behind it. A table registers itself with the store, reads a record
 * through stored() and hands over changed texts through changes(). flush() gathers these from the
 * registered tables and passes them to write(), which updates the map first and then the file in
 * one transaction. Tables hear through stored_as() that a text is kept only after write() reports
 * no error. Reads are served from the map, which keep_in() fills from the file.
 */
#include "devserver/character_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace qm::devserver {

StoreTable::~StoreTable() {
  // The store holds bare pointers to its tables, so a table must take itself out before it goes,
  // or the next flush would call through a dangling one.
  if (store_) std::erase(store_->tables_, this);
}

void StoreTable::keep_in(CharacterStore& store) {
  if (store_ == &store) return;
  if (store_) std::erase(store_->tables_, this);
  store_ = &store;
  store.tables_.push_back(this);
}

std::optional<std::string> StoreTable::stored(std::int64_t charId) const {
  return store_ ? store_->get(charId, service_) : std::nullopt;
}

void StoreTable::write_back() {
  if (!store_) return;
  std::vector<PendingRecord> records;
  changes(records);
  // write() returns a reason on failure and nothing on success, so the texts are marked as stored
  // only when it returned nothing.
  if (records.empty() || store_->write(records)) return;
  for (const PendingRecord& r : records) stored_as(r.charId, r.text);
}

// The store's file: one table of texts by character and service, written through prepared
// statements.
struct CharacterStore::File {
  sqlite3* db = nullptr;
  ~File() {
    if (db) sqlite3_close(db);
  }
  // Runs a statement that yields no rows, since only SQLITE_DONE counts as success. The id is
  // always parameter 1; service and text may be null for a statement without parameters 2 and 3,
  // as the DELETE in forget().
  bool run(const char* sql, std::int64_t id, const std::string* service, const std::string* text) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_int64(st, 1, id);
    if (service) {
      sqlite3_bind_text(st, 2, service->c_str(), static_cast<int>(service->size()),
                        SQLITE_TRANSIENT);
    }
    if (text) {
      sqlite3_bind_text(st, 3, text->c_str(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
  }
  bool exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  std::string error() const { return sqlite3_errmsg(db); }
};

CharacterStore::CharacterStore() = default;

bool CharacterStore::syncs() {
  // Only the exact value "off" turns syncing off; unset or any other text keeps it on.
  const char* s = std::getenv("QM_STORE_SYNC");
  return !s || std::string_view(s) != "off";
}

CharacterStore::~CharacterStore() {
  flush();
  // Tables may outlive the store: with a null store_ their own destructors neither write back nor
  // unregister.
  for (StoreTable* t : tables_) t->store_ = nullptr;
}

std::optional<std::string> CharacterStore::read_file(const std::string& path, Rows& rows) {
  sqlite3* db = nullptr;
  std::optional<std::string> why;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db, "SELECT charid, service, record FROM character_records", -1, &st,
                         nullptr) != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "cannot open";
  } else {
    // Cleared only once the file has opened and the query is prepared, so an earlier failure
    // leaves the caller's rows untouched.
    rows.clear();
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      const unsigned char* s = sqlite3_column_text(st, 1);
      const unsigned char* r = sqlite3_column_text(st, 2);
      if (!s || !r) continue;
      rows[{sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(s)}] =
          reinterpret_cast<const char*>(r);
    }
    if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
  }
  // The statement goes before its connection, which would otherwise refuse to close; both calls
  // accept null after a failed open.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return why;
}

std::optional<std::string> CharacterStore::keep_in(const std::string& path) {
  // Held locally until the file has been read, so an early return closes it and leaves the store's
  // current file in place.
  auto f = std::make_unique<File>();
  if (sqlite3_open_v2(path.c_str(), &f->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return std::string(f->db ? sqlite3_errmsg(f->db) : "cannot open");
  }
  sqlite3_busy_timeout(f->db, 2000);
  if (!syncs()) f->exec("PRAGMA synchronous=OFF");
  if (sqlite3_exec(f->db,
                   "CREATE TABLE IF NOT EXISTS character_records (charid INTEGER, service TEXT, "
                   "record TEXT, PRIMARY KEY (charid, service))",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    return std::string(sqlite3_errmsg(f->db));
  }
  Rows stored;
  if (auto why = read_file(path, stored)) return why;
  // What was kept before the file joins it, where the file holds nothing of its own.
  std::vector<PendingRecord> before;
  for (const auto& [key, text] : rows_) {
    // The file wins over memory: if both hold character 7's "bag", the file's text replaces the
    // one in rows_, and only keys missing from the file are written to it.
    if (!stored.count(key)) before.push_back({key.first, key.second, text});
  }
  for (auto& [key, text] : stored) rows_[key] = std::move(text);
  file_ = std::move(f);
  killed_ = false;
  if (!before.empty()) {
    if (auto why = write(before)) {
      file_.reset();
      return why;
    }
  }
  return std::nullopt;
}

std::optional<std::string> CharacterStore::get(std::int64_t charId,
                                               const std::string& service) const {
  auto it = rows_.find({charId, service});
  if (it == rows_.end()) return std::nullopt;
  return it->second;
}

CharacterStore::Fault CharacterStore::fault_at(int boundary,
                                               const std::vector<PendingRecord>& records) {
  Fault f = fault ? fault(boundary, records) : Fault::None;
  if (f == Fault::Kill) {
    // Closing with the transaction open rolls it back, as the next start of a killed process
    // would from its journal.
    file_.reset();
    killed_ = true;
  }
  return f;
}

std::optional<std::string> CharacterStore::write(const std::vector<PendingRecord>& records) {
  // What a dead store is asked to write is lost with it, as it is with a killed process.
  if (killed_) return std::nullopt;
  for (const PendingRecord& r : records) rows_[{r.charId, r.service}] = r.text;
  if (!file_) return std::nullopt;
  const std::string full = "database or disk is full (a fault of the test)";
  // Takes the write lock at the start, so a competing writer shows up here and not halfway through
  // the records.
  if (!file_->exec("BEGIN IMMEDIATE")) return file_->error();
  const int n = static_cast<int>(records.size());
  // One pass more than there are records: with two, passes 0 and 1 write them and pass 2 commits.
  for (int i = 0; i <= n; ++i) {
    Fault f = fault_at(i, records);
    // The kill has already released file_, so nothing below may touch it.
    if (f == Fault::Kill) return std::nullopt;
    bool ok = f == Fault::None;
    if (ok && i < n) {
      const PendingRecord& r = records[static_cast<std::size_t>(i)];
      ok = file_->run("INSERT OR REPLACE INTO character_records VALUES (?, ?, ?)", r.charId,
                      &r.service, &r.text);
    } else if (ok) {
      ok = file_->exec("COMMIT");
    }
    if (!ok) {
      // The message is read before the rollback, which would overwrite it; an injected failure
      // never reached SQLite and brings its own text.
      std::string why = f == Fault::Fail ? full : file_->error();
      file_->exec("ROLLBACK");
      return why;
    }
  }
  fault_at(n + 1, records);  // once committed, only a kill is left to happen
  return std::nullopt;
}

std::optional<std::string> CharacterStore::flush() {
  std::vector<PendingRecord> records;
  std::vector<StoreTable*> owners;
  for (StoreTable* t : tables_) {
    std::size_t before = records.size();
    t->changes(records);
    // Keeps owners parallel to records: a first table adding two and a second adding one gives
    // first, first, second.
    owners.insert(owners.end(), records.size() - before, t);
  }
  if (records.empty()) return std::nullopt;
  if (auto why = write(records)) return why;
  for (std::size_t i = 0; i < records.size(); ++i) {
    owners[i]->stored_as(records[i].charId, records[i].text);
  }
  return std::nullopt;
}

std::optional<std::string> CharacterStore::forget(std::int64_t charId) {
  // Kept records go too, otherwise a changed one would be written back by the next flush.
  for (StoreTable* t : tables_) t->drop(charId);
  for (auto it = rows_.begin(); it != rows_.end();) {
    it = it->first.first == charId ? rows_.erase(it) : std::next(it);
  }
  if (!file_ || killed_) return std::nullopt;
  if (!file_->run("DELETE FROM character_records WHERE charid = ?", charId, nullptr, nullptr)) {
    return file_->error();
  }
  return std::nullopt;
}

}  // namespace qm::devserver
