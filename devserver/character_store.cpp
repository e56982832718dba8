#include "devserver/character_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace qm::devserver {

StoreTable::~StoreTable() {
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

void StoreTable::store(std::int64_t charId, const std::string& text) {
  if (store_) store_->put(charId, service_, text);
}

// The store's file: one table of texts by character and service, written through prepared
// statements.
struct CharacterStore::File {
  sqlite3* db = nullptr;
  ~File() {
    if (db) sqlite3_close(db);
  }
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
};

CharacterStore::CharacterStore() = default;

CharacterStore::~CharacterStore() {
  flush();
  for (StoreTable* t : tables_) t->store_ = nullptr;
}

std::optional<std::string> CharacterStore::keep_in(const std::string& path) {
  auto f = std::make_unique<File>();
  if (sqlite3_open_v2(path.c_str(), &f->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return std::string(f->db ? sqlite3_errmsg(f->db) : "cannot open");
  }
  sqlite3_busy_timeout(f->db, 2000);
  if (sqlite3_exec(f->db,
                   "CREATE TABLE IF NOT EXISTS character_records (charid INTEGER, service TEXT, "
                   "record TEXT, PRIMARY KEY (charid, service))",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    return std::string(sqlite3_errmsg(f->db));
  }
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(f->db, "SELECT charid, service, record FROM character_records", -1, &st,
                         nullptr) != SQLITE_OK) {
    return std::string(sqlite3_errmsg(f->db));
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    const unsigned char* s = sqlite3_column_text(st, 1);
    const unsigned char* r = sqlite3_column_text(st, 2);
    if (!s || !r) continue;
    rows_[{sqlite3_column_int64(st, 0), reinterpret_cast<const char*>(s)}] =
        reinterpret_cast<const char*>(r);
  }
  sqlite3_finalize(st);
  file_ = std::move(f);
  // What was kept before the file joins it.
  for (const auto& [key, text] : rows_) {
    file_->run("INSERT OR REPLACE INTO character_records VALUES (?, ?, ?)", key.first, &key.second,
               &text);
  }
  return std::nullopt;
}

std::optional<std::string> CharacterStore::get(std::int64_t charId,
                                               const std::string& service) const {
  auto it = rows_.find({charId, service});
  if (it == rows_.end()) return std::nullopt;
  return it->second;
}

void CharacterStore::put(std::int64_t charId, const std::string& service, const std::string& text) {
  rows_[{charId, service}] = text;
  if (file_) {
    file_->run("INSERT OR REPLACE INTO character_records VALUES (?, ?, ?)", charId, &service,
               &text);
  }
}

void CharacterStore::flush() {
  for (StoreTable* t : tables_) t->write_back();
}

void CharacterStore::forget(std::int64_t charId) {
  for (StoreTable* t : tables_) t->drop(charId);
  for (auto it = rows_.begin(); it != rows_.end();) {
    it = it->first.first == charId ? rows_.erase(it) : std::next(it);
  }
  if (file_) file_->run("DELETE FROM character_records WHERE charid = ?", charId, nullptr, nullptr);
}

}  // namespace qm::devserver
