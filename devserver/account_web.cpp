/*
 * Keeps accounts, characters and game servers in memory, stores the first two in an SQLite file,
 * and answers a client's HTTP requests about them on the local machine. A request goes from the
 * route set up in start to answer, which picks the branch for its kind, calls the book and turns
 * the outcome into a line of text. The book works under its lock mu_: a change is made to the rows
 * in memory first and then written by save as one transaction. keep_in loads the file and attaches
 * it; until it has succeeded, changes live in memory alone. The server list is not stored and has
 * to be added on each run.
 */
#include "devserver/account_web.h"

#include <httplib.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <thread>
#include <variant>

#include "devserver/character_store.h"
#include "runtime/util.h"

namespace qm::devserver {

namespace {

int utf8_length(const std::string& s) {
  int n = 0;
  // Counts the bytes that do not continue a character (continuation bytes have the form 10xxxxxx),
  // so a name of three Chinese characters, nine bytes long, counts as 3.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
  return n;
}

// The service's own account rule: what the client's registration screen enforces.
bool valid_account(const std::string& s) {
  if (s.size() < 5 || s.size() > 20) return false;
  // Taking the byte as unsigned char matters: isalnum is undefined for negative values, which
  // bytes above 127 can be as plain char.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '_' || c == '.' || c == '@';
  });
}

constexpr const char* kSurnames[] = {"李", "王", "张", "刘", "陈", "杨", "赵", "林"};
constexpr const char* kMaleNames[] = {"逍遥", "子墨", "天行", "长风", "云飞", "少卿"};
constexpr const char* kFemaleNames[] = {"若雪", "灵儿", "紫嫣", "梦瑶", "婉清", "青鸾"};

// The stored form of an account's recent servers, read back by split. Nothing is escaped, so a
// server name must not contain a comma.
std::string join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : ",") + s;
  return out;
}

}  // namespace

// The book's file: three tables, written through prepared statements, each change in a
// transaction of its own.
struct AccountBook::File {
  using Arg = std::variant<std::string, std::int64_t>;
  // One SQL text and its values in placeholder order. The text is held by pointer only, so it must
  // outlive the statement; string literals do.
  struct Statement {
    const char* sql;
    std::vector<Arg> args;
  };

  sqlite3* db = nullptr;
  // Also closes the handle after a failed open, which SQLite requires whenever it has returned
  // one.
  ~File() {
    if (db) sqlite3_close(db);
  }
  bool exec(const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  // Runs one statement with its parameters bound in order (texts and whole numbers).
  bool run(const Statement& s) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, s.sql, -1, &st, nullptr) != SQLITE_OK) {
      failures.push_back(sqlite3_errmsg(db));
      return false;
    }
    // SQLite numbers its parameters from 1.
    int i = 1;
    for (const auto& a : s.args) {
      if (const auto* t = std::get_if<std::string>(&a)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does not
        // depend on how long the argument lives.
        sqlite3_bind_text(st, i++, t->c_str(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_int64(st, i++, std::get<std::int64_t>(a));
      }
    }
    // These statements return no rows, so a single step finishes them and anything but SQLITE_DONE
    // is a failure.
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) failures.push_back(sqlite3_errmsg(db));
    return rc == SQLITE_DONE;
  }
  // Writes a change's statements in one transaction: all of them are stored, or none.
  bool write(std::string_view change, const std::vector<Statement>& statements,
             const std::function<void(std::string_view, int)>& point) {
    // IMMEDIATE takes the write lock at the start, so a file locked by another connection fails
    // here, after the busy timeout, and not halfway through the change.
    if (!exec("BEGIN IMMEDIATE")) {
      failures.push_back(sqlite3_errmsg(db));
      return false;
    }
    // The hook's step numbers: i just before statement i, n after the last statement but before
    // the commit, n + 1 once the commit has succeeded. With two statements that is 0, 1, 2 and
    // then 3.
    const int n = static_cast<int>(statements.size());
    for (int i = 0; i < n; ++i) {
      if (point) point(change, i);
      if (!run(statements[static_cast<std::size_t>(i)])) {
        // The reason has already been recorded by run.
        exec("ROLLBACK");
        return false;
      }
    }
    if (point) point(change, n);
    if (!exec("COMMIT")) {
      failures.push_back(sqlite3_errmsg(db));
      // A failed commit can leave the transaction open, and the next BEGIN would then be refused.
      exec("ROLLBACK");
      return false;
    }
    if (point) point(change, n + 1);
    return true;
  }
  // A row's statement. A new row takes no other's place: a clash fails the write.
  static Statement row(const AccountRow& r, bool fresh) {
    // The values go in by position, so their order must follow the columns in keep_in's CREATE
    // TABLE, here and for characters below.
    return {fresh ? "INSERT INTO accounts VALUES (?, ?, ?, ?, ?)"
                  : "INSERT OR REPLACE INTO accounts VALUES (?, ?, ?, ?, ?)",
            {r.name, r.salt, r.secret, r.userid, join(r.recent)}};
  }
  static Statement row(const CharacterRow& c, bool fresh) {
    return {fresh ? "INSERT INTO characters VALUES (?, ?, ?, ?, ?, ?, ?)"
                  : "INSERT OR REPLACE INTO characters VALUES (?, ?, ?, ?, ?, ?, ?)",
            {c.charid, c.userid, c.server, c.name, std::int64_t{c.occupation}, std::int64_t{c.sex},
             std::int64_t{c.level}}};
  }
  // The counters as they stand, written with the change that moved them.
  static Statement counters(std::int64_t userid, std::int64_t charid, std::int64_t guest) {
    // The three keys are the ones keep_in looks for when it loads the counters.
    return {"INSERT OR REPLACE INTO counters VALUES ('userid', ?), ('charid', ?), ('guest', ?)",
            {userid, charid, guest}};
  }
  std::vector<std::string> failures;  // why writes failed, oldest first
};

AccountBook::AccountBook(std::uint32_t seed) : rng_(seed) {}

std::vector<std::string> AccountBook::take_save_failures() {
  std::lock_guard lock(mu_);
  // Taking the list leaves it empty, so each failure is reported once. Without a file there is
  // nothing to report.
  return file_ ? std::exchange(file_->failures, {}) : std::vector<std::string>{};
}

void AccountBook::at_write_point(std::function<void(std::string_view, int)> hook) {
  std::lock_guard lock(mu_);
  // The hook is called from inside write, while mu_ is held.
  write_point_ = std::move(hook);
}

// Defined here because File is a complete type only in this source, and destroying file_ needs
// that.
AccountBook::~AccountBook() = default;

namespace {

// Empty pieces are dropped: "a,,b" gives a and b, and an empty text gives no entries.
std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < s.size()) {
    std::size_t end = s.find(',', start);
    if (end == std::string::npos) end = s.size();
    if (end > start) out.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string column_text(sqlite3_stmt* st, int i) {
  const unsigned char* t = sqlite3_column_text(st, i);
  // A NULL column yields a null pointer, which must not be used to build a string.
  return t ? reinterpret_cast<const char*>(t) : "";
}

}  // namespace

// Draws a new salt on each call, so equal passwords give different secrets and a changed password
// never keeps its old salt.
void AccountBook::set_secret(AccountRow& row, const std::string& digest) {
  unsigned char raw[16];
  if (RAND_bytes(raw, sizeof raw) != 1) {
    for (auto& b : raw) b = static_cast<unsigned char>(rng_() & 0xFF);
  }
  row.salt = wire::hex(raw, sizeof raw);
  // The salt's hex text is hashed, not its raw bytes, so matches can repeat the sum from the
  // stored row alone.
  row.secret = wire::sha256_hex(row.salt + digest);
}

bool AccountBook::matches(const AccountRow& row, const std::string& digest) {
  // A row with an empty secret, such as one loaded from a NULL column, matches no password.
  return !row.secret.empty() && wire::sha256_hex(row.salt + digest) == row.secret;
}

// Opens or creates the file, loads it into the book and attaches it. Returns nothing on success
// and the error text on failure; in that case the book is unchanged and the handle is closed with
// f.
std::optional<std::string> AccountBook::keep_in(const std::string& path) {
  auto f = std::make_unique<File>();
  if (sqlite3_open_v2(path.c_str(), &f->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite leaves the handle null when it could not even allocate one, and then there is no
    // message to ask for.
    return std::string(f->db ? sqlite3_errmsg(f->db) : "cannot open");
  }
  sqlite3_busy_timeout(f->db, 2000);
  // With synchronous off, commits do not wait for the disk: faster, but a power failure can lose
  // or damage recent writes.
  if (!CharacterStore::syncs()) f->exec("PRAGMA synchronous=OFF");
  if (!f->exec("CREATE TABLE IF NOT EXISTS accounts (name TEXT PRIMARY KEY, salt TEXT, "
               "secret TEXT, userid INTEGER, recent TEXT)") ||
      !f->exec(
          "CREATE TABLE IF NOT EXISTS characters (charid INTEGER PRIMARY KEY, userid "
          "INTEGER, server TEXT, name TEXT, occupation INTEGER, sex INTEGER, level INTEGER)") ||
      !f->exec("CREATE TABLE IF NOT EXISTS counters (key TEXT PRIMARY KEY, value INTEGER)")) {
    // The message belongs to the connection, so it is copied into a string before f closes it.
    return std::string(sqlite3_errmsg(f->db));
  }
  std::lock_guard lock(mu_);
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(f->db, "SELECT name, salt, secret, userid, recent FROM accounts", -1, &st,
                         nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      AccountRow r{column_text(st, 0), column_text(st, 1), column_text(st, 2),
                   sqlite3_column_int64(st, 3), split(column_text(st, 4))};
      accounts_[r.name] = r;
    }
  }
  sqlite3_finalize(st);
  if (sqlite3_prepare_v2(f->db,
                         "SELECT charid, userid, server, name, occupation, sex, level FROM "
                         "characters ORDER BY charid",
                         -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      CharacterRow c{sqlite3_column_int64(st, 0), sqlite3_column_int64(st, 1),
                     column_text(st, 2),          column_text(st, 3),
                     sqlite3_column_int(st, 4),   sqlite3_column_int(st, 5),
                     sqlite3_column_int(st, 6)};
      // Characters are appended without a look at those already held, so the book must not yet
      // contain any from this file.
      characters_.push_back(c);
    }
  }
  sqlite3_finalize(st);
  // A counter missing from the file stays 0 and so loses to the ids found in the rows.
  std::int64_t counted_user = 0, counted_char = 0;
  if (sqlite3_prepare_v2(f->db, "SELECT key, value FROM counters", -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string key = column_text(st, 0);
      std::int64_t v = sqlite3_column_int64(st, 1);
      if (key == "userid") counted_user = v;
      if (key == "charid") counted_char = v;
      // A guest counter that lags behind does no harm, since autoregister skips names already
      // taken.
      if (key == "guest") next_guest_ = std::max<int>(next_guest_, static_cast<int>(v));
    }
  }
  sqlite3_finalize(st);
  // The rows hold the ids given out, whatever the counters say: a file an earlier server
  // left with a row written and its counters not would hand that row's id out again.
  std::int64_t top_user = 0, top_char = 0;
  for (const auto& [name, a] : accounts_) top_user = std::max(top_user, a.userid);
  for (const CharacterRow& c : characters_) top_char = std::max(top_char, c.charid);
  // A counter holds the next id to give, while the rows hold ids already used, hence the + 1. With
  // a stored counter of 12 and a highest userid of 14, a new book continues at 15.
  next_userid_ = std::max({next_userid_, counted_user, top_user + 1});
  next_charid_ = std::max({next_charid_, counted_char, top_char + 1});
  file_ = std::move(f);
  // Stores the corrected counters at once if the file's were behind. A file without rows is left
  // alone. file_ has to be attached before this, as the write goes through it.
  if ((top_user > 0 && counted_user < next_userid_) ||
      (top_char > 0 && counted_char < next_charid_)) {
    file_->write("counters", {File::counters(next_userid_, next_charid_, next_guest_)},
                 write_point_);
  }
  return std::nullopt;
}

// Stores a row already changed in memory; the caller holds mu_. A failed write does not undo the
// change in memory, and its reason waits in take_save_failures.
template <class Row>
void AccountBook::save(const Row& row, std::string_view change, bool fresh) {
  if (!file_) return;
  std::vector<File::Statement> statements{File::row(row, fresh)};
  // Ids and guest numbers move only when a row is created. Writing the counters in the same
  // transaction keeps a stored row from getting ahead of them.
  if (fresh) statements.push_back(File::counters(next_userid_, next_charid_, next_guest_));
  file_->write(change, statements, write_point_);
}

int AccountBook::register_account(const std::string& name, const std::string& digest) {
  if (name.empty() || digest.empty()) return kEmpty;
  if (!valid_account(name)) return kRefused;
  std::lock_guard lock(mu_);
  // The lock is held from this check to the insertion, so two registrations cannot both take the
  // name.
  if (accounts_.count(name)) return kRefused;
  // The id is advanced before save runs, so the counter written with the row is already the next
  // free one.
  AccountRow& row = accounts_[name] = AccountRow{name, "", "", next_userid_++, {}};
  set_secret(row, digest);
  save(row, "account", true);
  return kOk;
}

int AccountBook::login(const std::string& name, const std::string& digest, std::int64_t* userid) {
  if (name.empty() || digest.empty()) return kEmpty;
  std::lock_guard lock(mu_);
  auto it = accounts_.find(name);
  // An unknown name and a wrong password get the same answer, and userid is written only on
  // success.
  if (it == accounts_.end() || !matches(it->second, digest)) return kRefused;
  if (userid) *userid = it->second.userid;
  return kOk;
}

std::pair<std::string, std::string> AccountBook::autoregister() {
  std::lock_guard lock(mu_);
  std::string name;
  // Guest names fit the rule for chosen names, so a player may already have registered one; such
  // numbers are skipped.
  do {
    name = "guest" + std::to_string(next_guest_++);
  } while (accounts_.count(name));
  unsigned char raw[16];
  for (auto& b : raw) b = static_cast<unsigned char>(rng_() & 0xFF);
  std::string password = wire::hex(raw, sizeof raw);
  AccountRow& row = accounts_[name] = AccountRow{name, "", "", next_userid_++, {}};
  // The generated text takes the place of the digest, so the client must later sign in with
  // exactly this string.
  set_secret(row, password);
  save(row, "account", true);
  return {name, password};
}

int AccountBook::modify_password(const std::string& name, const std::string& digest) {
  if (name.empty() || digest.empty()) return kEmpty;
  std::lock_guard lock(mu_);
  auto it = accounts_.find(name);
  if (it == accounts_.end()) return kRefused;
  set_secret(it->second, digest);
  save(it->second, "password");
  return kOk;
}

int AccountBook::record_login(const std::string& name, const std::string& digest,
                              const std::string& server, std::int64_t charid) {
  if (name.empty() || digest.empty()) return kEmpty;
  std::lock_guard lock(mu_);
  auto it = accounts_.find(name);
  if (it == accounts_.end() || !matches(it->second, digest)) return kRefused;
  bool known = std::any_of(servers_.begin(), servers_.end(),
                           [&](const GameServer& s) { return s.sname == server; });
  // The character must belong to this account and live on the server named; otherwise the login is
  // not recorded.
  bool own = std::any_of(characters_.begin(), characters_.end(), [&](const CharacterRow& c) {
    return c.charid == charid && c.userid == it->second.userid && c.server == server;
  });
  if (!known || !own) return kRefused;
  auto& recent = it->second.recent;
  // Removing the name before putting it in front keeps the list free of duplicates, newest first:
  // A, B, C becomes C, A, B after a login to C. The login answer names the first entry.
  recent.erase(std::remove(recent.begin(), recent.end(), server), recent.end());
  recent.insert(recent.begin(), server);
  save(it->second, "login");
  return kOk;
}

std::optional<AccountRow> AccountBook::account(const std::string& name) const {
  std::lock_guard lock(mu_);
  auto it = accounts_.find(name);
  if (it == accounts_.end()) return std::nullopt;
  // A copy, so the caller can read it after the lock is released.
  return it->second;
}

void AccountBook::add_server(GameServer s) {
  std::lock_guard lock(mu_);
  servers_.push_back(std::move(s));
}

std::vector<GameServer> AccountBook::servers() const {
  std::lock_guard lock(mu_);
  return servers_;
}

std::optional<GameServer> AccountBook::server_by_sfd(int sfd) const {
  std::lock_guard lock(mu_);
  for (const auto& s : servers_) {
    if (s.sfd == sfd) return s;
  }
  return std::nullopt;
}

std::optional<GameServer> AccountBook::server_by_name(const std::string& sname) const {
  std::lock_guard lock(mu_);
  for (const auto& s : servers_) {
    if (s.sname == sname) return s;
  }
  return std::nullopt;
}

std::optional<CharacterRow> AccountBook::character_of(std::int64_t userid,
                                                      const std::string& server) const {
  std::lock_guard lock(mu_);
  for (const auto& c : characters_) {
    // The first match is enough, because create_character allows an account one character per
    // server.
    if (c.userid == userid && c.server == server) return c;
  }
  return std::nullopt;
}

std::optional<CharacterRow> AccountBook::character(std::int64_t charid) const {
  std::lock_guard lock(mu_);
  for (const auto& c : characters_) {
    if (c.charid == charid) return c;
  }
  return std::nullopt;
}

void AccountBook::set_level(std::int64_t charid, int level) {
  std::lock_guard lock(mu_);
  for (auto& c : characters_) {
    // An unchanged level causes no write, so repeated reports of the same level cost no
    // transaction.
    if (c.charid != charid || c.level == level) continue;
    c.level = level;
    save(c, "level");
  }
}

// Returns the ids removed, so the caller can clear what it holds for them. next_charid_ stays
// where it is, so these ids are not given out again.
std::vector<std::int64_t> AccountBook::delete_characters(std::int64_t userid) {
  std::lock_guard lock(mu_);
  std::vector<std::int64_t> gone;
  std::erase_if(characters_, [&](const CharacterRow& c) {
    if (c.userid != userid) return false;
    gone.push_back(c.charid);
    return true;
  });
  // One statement covers all the user's characters; it is skipped when none were found.
  if (file_ && !gone.empty()) {
    file_->write("delete", {{"DELETE FROM characters WHERE userid = ?", {userid}}}, write_point_);
  }
  return gone;
}

int AccountBook::create_character(std::int64_t userid, const std::string& server,
                                  const std::string& name, int occupation, int sex,
                                  CharacterRow* out) {
  int len = utf8_length(name);
  // The limits count characters, not bytes, and are tested before the lock is needed.
  if (len < 2 || len > 6) return -5;
  std::lock_guard lock(mu_);
  for (const auto& c : characters_) {
    // Names are unique across all servers, not just within one. The first row that clashes decides
    // the code, -2 for the name or -1 for a second character on the server.
    if (c.name == name) return -2;
    if (c.userid == userid && c.server == server) return -1;
  }
  CharacterRow row{next_charid_++, userid, server, name, occupation, sex, 1};
  characters_.push_back(row);
  save(row, "character", true);
  if (out) *out = row;
  return 0;
}

// Only suggests a name and reserves nothing, so create_character can still answer -2 if someone
// else takes it first.
std::string AccountBook::random_name(int sex) {
  std::lock_guard lock(mu_);
  auto taken = [&](const std::string& n) {
    return std::any_of(characters_.begin(), characters_.end(),
                       [&](const CharacterRow& c) { return c.name == n; });
  };
  // Both lists must have the same length: with different sizes the choice would decay to a pointer
  // and std::size below would not compile.
  const auto& given = sex == 1 ? kFemaleNames : kMaleNames;
  std::string name;
  // Each sex has 8 x 6 = 48 combinations, which can all be in use, so the random tries are
  // limited.
  for (int tries = 0; tries < 64; ++tries) {
    name = std::string(kSurnames[rng_() % std::size(kSurnames)]) + given[rng_() % std::size(given)];
    if (!taken(name)) return name;
  }
  // Falls back to the last name tried plus a number. The names have three characters, so numbers
  // up to 999 stay within the six that create_character accepts.
  for (int n = 1;; ++n) {
    std::string numbered = name + std::to_string(n);
    if (!taken(numbered)) return numbered;
  }
}

bool AccountBook::user_exists(std::int64_t userid) const {
  std::lock_guard lock(mu_);
  return std::any_of(accounts_.begin(), accounts_.end(),
                     [&](const auto& a) { return a.second.userid == userid; });
}

struct AccountWebService::Impl {
  httplib::Server server;
  std::thread thread;
};

AccountWebService::AccountWebService(AccountBook& book, std::string signing_key)
    : book_(book), key_(std::move(signing_key)), impl_(std::make_unique<Impl>()) {}

AccountWebService::~AccountWebService() {
  // Destroying a thread that is still joinable would end the program, so it is stopped and joined
  // first.
  stop();
}

int AccountWebService::start() {
  if (port_ > 0) return port_;
  for (const char* kind : {"register", "login", "modifypwd", "autoregister", "getserverlist",
                           "changeserver", "getserverplist", "recordloginlog"}) {
    std::string k = kind;
    // The route outlives the loop, so it keeps its own copy of the kind.
    impl_->server.Get("/" + k, [this, k](const httplib::Request& req, httplib::Response& res) {
      // The delay and the error status are read on each request, so a change takes effect while
      // the service runs. An error status is answered before the book is touched.
      if (int ms = delay_ms.load(); ms > 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
      }
      if (int status = error_status.load(); status != 0) {
        res.status = status;
        res.set_content("", "text/plain; charset=utf-8");
        return;
      }
      res.set_content(answer(k, req.params), "text/plain; charset=utf-8");
    });
  }
  // One request per connection: requests are rare, and stopping need not wait on idle ones.
  impl_->server.set_keep_alive_max_count(1);
  // The system picks a free port, and binding before the thread starts means the number is known
  // when start returns. Only the local machine can connect.
  port_ = impl_->server.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    port_ = -1;
    return -1;
  }
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  // Waits until the server is running, so a caller can use the port at once; the bound keeps a
  // server that never comes up from hanging start.
  for (int i = 0; i < 1000000 && !impl_->server.is_running(); ++i) std::this_thread::yield();
  return port_;
}

void AccountWebService::stop() {
  // Nothing to do if the thread never started or has already been joined.
  if (!impl_->thread.joinable()) return;
  impl_->server.stop();
  impl_->thread.join();
}

std::string AccountWebService::answer(const std::string& kind,
                                      const std::multimap<std::string, std::string>& q) {
  auto get = [&](const char* key) {
    auto it = q.find(key);
    // A missing parameter reads as empty, which the book reports as kEmpty for the account and
    // password.
    return it == q.end() ? std::string() : it->second;
  };
  auto result = [](int r) { return "result=" + std::to_string(r); };
  const std::string account = get("account");
  const std::string password = get("password");

  if (kind == "register") return result(book_.register_account(account, password));
  if (kind == "login") {
    // Checked before the signature, so an incomplete request gets kEmpty and not kRefused.
    if (account.empty() || password.empty()) return result(AccountBook::kEmpty);
    // The client must sign the same text: account, password and cid joined in this order with
    // nothing between them.
    if (sign_hex(key_, account + password + get("cid")) != get("sign")) {
      return result(AccountBook::kRefused);
    }
    std::int64_t userid = 0;
    int r = book_.login(account, password, &userid);
    if (r != 0) return result(r);
    auto row = book_.account(account);
    // Stays empty until record_login has stored a first server for the account.
    std::string last = row && !row->recent.empty() ? row->recent.front() : std::string();
    return result(0) + ";userid=" + std::to_string(userid) + ";servername=" + last + ";uid=";
  }
  if (kind == "modifypwd") return result(book_.modify_password(account, password));
  if (kind == "autoregister") {
    auto [name, pass] = book_.autoregister();
    return result(0) + ";account=" + name + ";password=" + pass;
  }

  // The rest ask about a signed-in account.
  std::int64_t userid = 0;
  // Only computed here; each branch below decides how a refusal is worded.
  int auth = book_.login(account, password, &userid);

  if (kind == "getserverlist") {
    if (auth != 0) return result(auth);
    std::string out = result(0);
    for (const auto& s : book_.servers()) {
      auto c = book_.character_of(userid, s.sname);
      // Each entry begins with a bar, the first one too, since it follows the result. A server
      // where the account has no character is marked by cname=-1, with job and sex 0.
      out += "|sname=" + s.sname + ",sdesc=" + s.sdesc + ",status=" + std::to_string(s.status) +
             ",sisitop=0,cname=" + (c ? c->name : std::string("-1")) +
             ",cjob=" + std::to_string(c ? c->occupation : 0) +
             ",csex=" + std::to_string(c ? c->sex : 0);
    }
    return out;
  }
  if (kind == "changeserver") {
    if (auth != 0) return result(auth);
    // The parameter read here is sername, while recordloginlog reads servername.
    auto s = book_.server_by_name(get("sername"));
    if (!s) return result(AccountBook::kRefused);
    return result(0) + ";servername=" + s->sname;
  }
  if (kind == "getserverplist") {
    // This kind carries no result: a refused account sees no servers.
    if (auth != 0) return "#";
    std::string recent, all;
    auto row = book_.account(account);
    for (const auto& sname : row ? row->recent : std::vector<std::string>{}) {
      auto s = book_.server_by_name(sname);
      auto c = book_.character_of(userid, sname);
      // The stored list may name a server that has not been added in this run, or one whose
      // character has been deleted; both are left out.
      if (!s || !c) continue;
      if (!recent.empty()) recent += '|';
      recent += "sname=" + s->sname + ",sdesc=" + s->sdesc + ",sip=" + s->ip +
                ",sport=" + std::to_string(s->port) + ",status=" + std::to_string(s->status) +
                ",cname=" + c->name + ",cjob=" + std::to_string(c->occupation) +
                ",csex=" + std::to_string(c->sex) + ",clevel=" + std::to_string(c->level) +
                ",isbusy=" + std::to_string(s->isbusy);
    }
    for (const auto& s : book_.servers()) {
      if (!all.empty()) all += '|';
      all += "sdesc=" + s.sdesc + ",sname=" + s.sname + ",sip=" + s.ip +
             ",sport=" + std::to_string(s.port) + ",status=" + std::to_string(s.status) +
             ",isbusy=" + std::to_string(s.isbusy);
      // An icon flag brings opentime with it even when that is empty, so iconflag is always
      // preceded by opentime.
      if (!s.opentime.empty() || s.iconflag) all += ",opentime=" + s.opentime;
      if (s.iconflag) all += ",iconflag=" + std::to_string(s.iconflag);
    }
    // The recent servers stand before the # and the full list after it. An account with no recent
    // logins gets a text that starts with #.
    return recent + "#" + all;
  }
  if (kind == "recordloginlog") {
    if (auth != 0) return result(auth);
    const std::optional<std::int64_t> id = whole_number(get("charid"));
    // A charid that is not a whole number is refused here, before the book is asked.
    if (!id) return result(AccountBook::kRefused);
    return result(book_.record_login(account, password, get("servername"), *id));
  }
  return result(AccountBook::kRefused);
}

}  // namespace qm::devserver
