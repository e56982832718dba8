/*
 * Keeps two SQLite key-value tables, one for plain settings and one for saved accounts, and wires
 * the host's data operations to them. The first write after a commit opens a transaction on its
 * database, and flush commits both, so writes between two flushes land together within each
 * database. Reads go through the same connection and see writes not yet committed. Until open
 * succeeds, both tables live in memory. Errors from running a write or a commit gather in lists
 * that take_failures empties.
 */
#include "headless/store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "headless/headless_host.h"
#include "host/ops_account.h"

namespace qm::headless {

// Only the exact text "off" turns syncing off; unset or anything else keeps it on.
bool Store::syncs() {
  const char* s = std::getenv("QM_STORE_SYNC");
  return !s || std::string_view(s) != "off";
}

// One database connection and its open transaction, if any. It owns the handle and closes it when
// destroyed.
struct Store::Db {
  sqlite3* db = nullptr;
  bool in_txn = false;

  ~Db() { close(); }
  void close() {
    if (!db) return;
    // Closing a connection with a transaction still open would roll it back, so pending writes are
    // committed first.
    commit();
    sqlite3_close(db);
    db = nullptr;
  }

  bool exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }

  // Sets the new database up fully in fresh before giving up the current one. On an error fresh's
  // destructor closes the new handle and this object keeps what it had.
  std::optional<std::string> open(const std::string& path) {
    sqlite3* h = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      std::string why = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
      // SQLite can hand back a handle even when opening failed, and it still has to be closed;
      // closing null does nothing.
      sqlite3_close(h);
      return why;
    }
    // When another connection holds the lock, calls retry for up to 2000 ms before they report
    // busy.
    sqlite3_busy_timeout(h, 2000);
    Db fresh;
    fresh.db = h;
    // WAL with a sync at every commit: a commit that returned survives a crash or power loss.
    if ((path != ":memory:" && !fresh.exec("PRAGMA journal_mode=WAL")) ||
        !fresh.exec(syncs() ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF") ||
        !fresh.exec("CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, value)")) {
      std::string why = sqlite3_errmsg(h);
      return why;
    }
    close();
    db = fresh.db;
    // Keeps fresh's destructor from closing the handle that was just taken over.
    fresh.db = nullptr;
    return std::nullopt;
  }

  // IMMEDIATE takes the write lock at the start, so a clash with another writer shows here and not
  // halfway through the writes. If it fails, in_txn stays false and the next set tries again.
  void begin() {
    if (in_txn) return;
    in_txn = exec("BEGIN IMMEDIATE");
  }
  void commit() {
    if (!in_txn) return;
    in_txn = false;
    if (!exec("COMMIT")) {
      // The text is taken before the rollback, which would replace SQLite's last error. The
      // rollback drops every write since begin and ends a transaction that a failed COMMIT may
      // leave open, so that the next BEGIN can work.
      failures.push_back(sqlite3_errmsg(db));
      exec("ROLLBACK");
    }
  }
  std::vector<std::string> failures;  // why commits and writes failed, oldest first

  // The stored value, nil when the key is absent.
  Value get(const std::string& key) {
    sqlite3_stmt* st = nullptr;
    Value out;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) !=
        SQLITE_OK) {
      return out;
    }
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(st) == SQLITE_ROW) {
      // The value column has no declared type, so a value comes back in the class it was bound
      // with: the integer 1 stays an integer and the text "1" stays text. Other classes give nil.
      switch (sqlite3_column_type(st, 0)) {
        case SQLITE_INTEGER:
          out = Value(static_cast<long long>(sqlite3_column_int64(st, 0)));
          break;
        case SQLITE_FLOAT:
          out = Value(sqlite3_column_double(st, 0));
          break;
        case SQLITE_TEXT:
          out = Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(st, 0))));
          break;
        default:
          break;
      }
    }
    sqlite3_finalize(st);
    return out;
  }

  bool set(const std::string& key, const Value& value) {
    begin();
    sqlite3_stmt* st = nullptr;
    // Nil removes the row, so a nil from get can stand for "absent". The upsert keeps one row for
    // each key.
    const char* sql = value.is_nil() ? "DELETE FROM kv WHERE key = ?1"
                                     : "INSERT INTO kv (key, value) VALUES (?1, ?2) "
                                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) return false;
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // For nil no branch runs: the DELETE has no second parameter to bind.
    if (value.is_int()) {
      sqlite3_bind_int64(st, 2, value.as_int());
    } else if (value.is_real()) {
      sqlite3_bind_double(st, 2, value.as_real());
    } else if (!value.is_nil()) {
      std::string t = value.as_text();
      sqlite3_bind_text(st, 2, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    // Neither statement returns rows, so success is SQLITE_DONE and not SQLITE_ROW.
    bool ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) failures.push_back(sqlite3_errmsg(db));
    sqlite3_finalize(st);
    return ok;
  }
};

namespace {

// Creates the file for the user alone, and takes rights from anyone else on one that exists.
std::optional<std::string> make_private_file(const std::string& path) {
  // The mode given to open counts only when the file is created, hence the fchmod for one that
  // exists. O_NOFOLLOW refuses a path whose last part is a symbolic link.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return std::string(std::strerror(errno));
  int rc = ::fchmod(fd, 0600);
  ::close(fd);
  if (rc != 0) return std::string(std::strerror(errno));
  return std::nullopt;
}

// Text counts as true only when it is exactly "1" or "true"; "True", "yes" and nil are false.
bool truthy(const Value& v) {
  if (v.is_number()) return v.as_real() != 0;
  if (v.is_text()) return v.text_ref() == "1" || v.text_ref() == "true";
  return false;
}

}  // namespace

// The memory databases give every method a connection to work on before open is called.
Store::Store() : settings_(std::make_unique<Db>()), accounts_(std::make_unique<Db>()) {
  settings_->open(":memory:");
  accounts_->open(":memory:");
}

Store::~Store() = default;

std::optional<std::string> Store::open(const std::string& dir) {
  // A directory that exists is accepted with the rights it has. Only the last level is created, so
  // its parent must exist.
  if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return std::string(std::strerror(errno));
  std::string accounts_path = dir + "/" + kAccountsFile;
  // Done before SQLite opens the path, which would otherwise create the file with its default
  // rights.
  if (auto err = make_private_file(accounts_path)) return err;
  // The write-ahead files take the rights of their database; make sure stale ones do too.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::string p = accounts_path + suffix;
    if (::access(p.c_str(), F_OK) == 0) ::chmod(p.c_str(), 0600);
  }
  // Both are opened as new objects first, so a failure of the second leaves both current stores in
  // place.
  auto settings = std::make_unique<Db>();
  auto accounts = std::make_unique<Db>();
  if (auto err = settings->open(dir + "/" + kSettingsFile)) return err;
  if (auto err = accounts->open(accounts_path)) return err;
  // Pending writes go to the stores being replaced; their contents are not carried over to the new
  // ones.
  flush();
  settings_ = std::move(settings);
  accounts_ = std::move(accounts);
  return std::nullopt;
}

void Store::commit() {
  // Cleared whatever the outcome: a failed commit is rolled back, so nothing is left to retry.
  written_ = false;
  settings_->commit();
  accounts_->commit();
}

// Empties both lists, so each failure is handed out once.
std::vector<std::string> Store::take_failures() {
  std::vector<std::string> out = std::exchange(settings_->failures, {});
  for (std::string& f : accounts_->failures) out.push_back(std::move(f));
  accounts_->failures.clear();
  return out;
}

Value Store::get_setting(const std::string& key) {
  return settings_->get(key);
}

void Store::set_setting(const std::string& key, const Value& value) {
  written_ = true;
  if (!settings_->set(key, value) && owner_) owner_->host.CQMLogDebug("【Warning】设置写入失败");
}

bool Store::get_default_bool(const std::string& key) {
  Value v = accounts_->get(key);
  // The fallback depends on nil, not on false: a stored 0 in the protected store wins over an
  // older 1 in plain settings.
  if (v.is_nil()) v = settings_->get(key);
  return truthy(v);
}

std::string Store::get_default_string(const std::string& key) {
  Value v = accounts_->get(key);
  if (v.is_nil()) v = settings_->get(key);
  return v.as_text();
}

void Store::set_default_bool(const std::string& key, bool value) {
  written_ = true;
  bool ok = accounts_->set(key, Value(value ? 1 : 0));
  // Once the protected store holds the key, a copy in plain settings has no reader left.
  if (ok) settings_->set(key, Value());
  if (!ok && owner_) owner_->host.CQMLogDebug("【Warning】帐号记录写入失败");
}

void Store::set_default_string(const std::string& key, const std::string& value) {
  written_ = true;
  bool ok = accounts_->set(key, Value(value));
  if (ok) settings_->set(key, Value());
  if (!ok && owner_) owner_->host.CQMLogDebug("【Warning】帐号记录写入失败");
}

void Store::bind(Host& host, HeadlessHost& owner) {
  owner_ = &owner;
  // The sound switches are the host's: their state is kept in the settings (the host writes
  // it as the switches move), on until the player turns them off; the settings screen reads
  // them back as 0 or 1.
  host.account.CQMGetXMLData = [this](const std::string& key) {
    // The defaults apply only while nothing is stored: a saved 0 for "Music" is returned as 0.
    // Other keys never written stay nil.
    Value v = get_setting(key);
    if (v.is_nil() && (key == "Music" || key == "SoundEffect")) return Value(1);
    if (v.is_nil() && key == "Screen") return Value(0);
    return v;
  };
  host.account.CQMSetXMLData = [this](const std::string& key, const Value& v) {
    set_setting(key, v);
  };
  // The confirmation gate's times are settings too, so that a tick holds across runs.
  {
    // The handlers set earlier are copied out before the slots are replaced, because the new ones
    // call them; calling through the slot instead would make them call themselves.
    auto get_next = host.CQMGetNextTime.fn();
    auto set_next = host.CQMSetInterDataForKey.fn();
    host.CQMGetNextTime = [this, get_next](const std::string& key) -> std::int64_t {
      // A stored number wins, then the earlier handler, then 0.
      Value v = get_setting(key);
      if (v.is_number()) return v.as_int();
      return get_next ? get_next(key) : 0;
    };
    host.CQMSetInterDataForKey = [this, set_next](const std::string& key, std::int64_t seconds) {
      if (set_next) set_next(key, seconds);
      set_setting(key, Value(static_cast<long long>(seconds)));
    };
  }
  host.account.CQMGetDefaultBool = [this](const std::string& key) { return get_default_bool(key); };
  host.account.CQMGetDefaultString = [this](const std::string& key) {
    return get_default_string(key);
  };
  host.account.CQMSetDefaultBool = [this](const std::string& key, bool v) {
    set_default_bool(key, v);
  };
  host.account.CQMSetDefaultString = [this](const std::string& key, const std::string& v) {
    set_default_string(key, v);
  };
}

}  // namespace qm::headless
