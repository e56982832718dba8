// The key-value settings store and the protected store of saved accounts, in SQLite.
//
// Plain settings and the saved-account defaults live in two database files; the second is
// created readable and writable by the user only. The writes made while the host runs one
// frame or one handler of the logic form one transaction, committed when that call returns:
// a kill in the middle of a step loses that step's writes and never leaves half of them, so
// a saved account is never lost or torn. Without open() both stores live in memory.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Store {
  // Whether a write was made since the last flush: a frame that wrote nothing commits nothing.
  bool written_ = false;

 public:
  Store();
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  void bind(Host& host, HeadlessHost& owner);

  // Opens (creating when missing) the stores in that directory; the error text on failure,
  // when the stores stay as they were.
  std::optional<std::string> open(const std::string& dir);
  // Commits the writes made since the last commit; a frame that wrote nothing reads one flag.
  void flush() {
    if (written_) commit();
  }
  // Why writes and commits failed since the last call, oldest first: the writes made since
  // the last commit are then lost, what was committed before stays.
  std::vector<std::string> take_failures();

  // Plain settings: nil when never written; writing nil removes the key.
  Value get_setting(const std::string& key);
  void set_setting(const std::string& key, const Value& value);
  // Saved-account defaults; a key the protected store lacks is read from plain settings.
  bool get_default_bool(const std::string& key);
  std::string get_default_string(const std::string& key);
  void set_default_bool(const std::string& key, bool value);
  void set_default_string(const std::string& key, const std::string& value);

  // Whether a commit waits until the disk holds it (a commit that returned survives a power
  // loss). QM_STORE_SYNC=off in the environment leaves the writing to the kernel, for runs
  // whose folders are thrown away: the tests make thousands of commits, and each wait is on a
  // disk that the machine's other work shares.
  static bool syncs();

  // File names inside the directory.
  static constexpr const char* kSettingsFile = "settings.db";
  static constexpr const char* kAccountsFile = "accounts.db";

 private:
  struct Db;
  void commit();
  std::unique_ptr<Db> settings_, accounts_;
  HeadlessHost* owner_ = nullptr;
};

}  // namespace qm::headless
