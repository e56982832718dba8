// The local test server's account web service: accounts kept for the run, the game servers
// behind the gateway and the characters on them, answered over HTTP on loopback.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/digest.h"

namespace qm::devserver {

// A game server as the account web service lists it.
struct GameServer {
  std::string sname;  // the name the gateway knows it by
  std::string sdesc;  // the name shown
  std::string ip;     // its gateway
  int port = 0;
  int sfd = 0;     // the id under which the gateway serves it
  int status = 1;  // 0 closed
  int isbusy = 0;
  std::string opentime;  // shown while closed
  int iconflag = 0;      // 1 marked hot
};

// An open server that is not busy.
inline GameServer open_server(std::string sname, std::string sdesc, std::string ip, int port,
                              int sfd) {
  GameServer s;
  s.sname = std::move(sname);
  s.sdesc = std::move(sdesc);
  s.ip = std::move(ip);
  s.port = port;
  s.sfd = sfd;
  return s;
}

struct CharacterRow {
  std::int64_t charid = 0;
  std::int64_t userid = 0;
  std::string server;
  std::string name;
  int occupation = 1;
  int sex = 0;
  int level = 1;
};

struct AccountRow {
  std::string name;
  // The password digest the client signs in with is kept only as a salted SHA-256 of it.
  std::string salt;
  std::string secret;
  std::int64_t userid = 0;
  std::vector<std::string> recent;  // servers entered, most recent first
};

// What the account web service and the gateway share. Safe to use from both their threads.
class AccountBook {
 public:
  explicit AccountBook(std::uint32_t seed = 7);
  ~AccountBook();
  AccountBook(const AccountBook&) = delete;
  AccountBook& operator=(const AccountBook&) = delete;

  // Keeps the accounts and characters in a SQLite file (created when missing), so that the
  // next run of the server finds them; every change is written at once, in one transaction
  // with the id counters it moved. The next ids follow both the counters and the highest ids
  // the rows hold, so that no id a row holds is handed out again (a file whose counters fell
  // behind its rows has them set right). The reason when the file cannot be used. Without it
  // the book lives for the run.
  std::optional<std::string> keep_in(const std::string& path);
  static constexpr const char* kFileName = "devserver-accounts.sqlite";
  // Why writes to the file failed since the last call, oldest first.
  std::vector<std::string> take_save_failures();
  // A point for tests, called on the writing thread at each write point of a change to the
  // file: before statement `point` of its transaction (the statements' count: before the
  // commit; one more: after it), with the change's name ("account" for an account made,
  // "character" for a character created, "password", "login", "level", "delete", and
  // "counters" for counters a start set right). A test that kills the process there leaves
  // the file as a kill at that moment would.
  void at_write_point(std::function<void(std::string_view change, int point)> hook);

  // Results of the account requests.
  static constexpr int kOk = 0;
  static constexpr int kEmpty = -2;
  static constexpr int kRefused = -1;

  int register_account(const std::string& name, const std::string& digest);
  // The user id on success.
  int login(const std::string& name, const std::string& digest, std::int64_t* userid);
  // A new account with a name and a password the service makes up.
  std::pair<std::string, std::string> autoregister();
  int modify_password(const std::string& name, const std::string& digest);
  int record_login(const std::string& name, const std::string& digest, const std::string& server,
                   std::int64_t charid);
  std::optional<AccountRow> account(const std::string& name) const;

  void add_server(GameServer s);
  std::vector<GameServer> servers() const;
  std::optional<GameServer> server_by_sfd(int sfd) const;
  std::optional<GameServer> server_by_name(const std::string& sname) const;

  std::optional<CharacterRow> character_of(std::int64_t userid, const std::string& server) const;
  std::optional<CharacterRow> character(std::int64_t charid) const;
  // The level the lists show of a character, as the game left it.
  void set_level(std::int64_t charid, int level);
  // Deletes the characters of an account; their ids.
  std::vector<std::int64_t> delete_characters(std::int64_t userid);
  // Creates a character: 0 and the row, or the create result: -2 the name is taken, -5 its
  // length is not 2 to 6 characters, -1 the account already has one on that server.
  int create_character(std::int64_t userid, const std::string& server, const std::string& name,
                       int occupation, int sex, CharacterRow* out);
  // A name no character has, for a sex (0 male, 1 female).
  std::string random_name(int sex);
  bool user_exists(std::int64_t userid) const;

 private:
  struct File;
  void set_secret(AccountRow& row, const std::string& digest);
  static bool matches(const AccountRow& row, const std::string& digest);
  // Writes a row as one change; a new one with the counters that gave its id, in one
  // transaction.
  template <class Row>
  void save(const Row& row, std::string_view change, bool fresh = false);

  mutable std::mutex mu_;
  std::unique_ptr<File> file_;
  std::map<std::string, AccountRow> accounts_;
  std::vector<GameServer> servers_;
  std::vector<CharacterRow> characters_;
  std::int64_t next_userid_ = 10001;
  std::int64_t next_charid_ = 2000001;
  int next_guest_ = 1;
  std::mt19937 rng_;
  std::function<void(std::string_view, int)> write_point_;
};

// The HTTP side: one handler per request kind, in the reply formats the client reads.
class AccountWebService {
 public:
  AccountWebService(AccountBook& book, std::string signing_key);
  ~AccountWebService();
  AccountWebService(const AccountWebService&) = delete;
  AccountWebService& operator=(const AccountWebService&) = delete;

  // Listens on 127.0.0.1 at a free port, serving on its own thread. The port, or -1.
  int start();
  // Faults for tests and sessions: every answer this many milliseconds late, and every
  // request answered with this HTTP status instead (0: none).
  std::atomic<int> delay_ms{0};
  std::atomic<int> error_status{0};
  void stop();
  int port() const { return port_; }

  // The reply to one request of a kind; the service's handlers call it, and so can tests.
  // params are the decoded query values.
  std::string answer(const std::string& kind, const std::multimap<std::string, std::string>& q);

 private:
  struct Impl;
  AccountBook& book_;
  std::string key_;
  std::unique_ptr<Impl> impl_;
  int port_ = -1;
};

// Lowercase hexadecimal HMAC-SHA256, as the client's host signs.
inline std::string sign_hex(const std::string& key, const std::string& text) {
  return wire::hmac_sha256_hex(key, text);
}

}  // namespace qm::devserver
