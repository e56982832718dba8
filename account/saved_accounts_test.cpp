/*
 * Checks how the saved-account slots change as accounts log in, by writing through the logic or
 * straight into the host's settings and then reading the slots back. stored() is the tests' own
 * reader, so the checks see what the store holds and not only the copy in login_record. The
 * fixture's tests share one way of building a host with a logic on it; the last test uses a real
 * store in a temporary directory, kills a forked child during a save and reopens the store in the
 * parent.
 */
#include "account/saved_accounts.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "account/account.h"
#include "headless/headless_host.h"
#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm {
namespace {

struct Slot {
  std::string account, psw;
};

// Stops at the first slot whose flag is false, so a gap hides whatever is stored behind it: with
// flags on 1, 2 and 4 it returns two slots.
std::vector<Slot> stored(headless::HeadlessHost& hh) {
  std::vector<Slot> out;
  for (int k = 1; k <= 5; ++k) {
    if (!hh.host.account.CQMGetDefaultBool("accountInfo" + std::to_string(k))) break;
    out.push_back({hh.host.account.CQMGetDefaultString("account" + std::to_string(k)),
                   hh.host.account.CQMGetDefaultString("psw" + std::to_string(k))});
  }
  return out;
}

std::vector<std::string> names(const std::vector<Slot>& slots) {
  std::vector<std::string> out;
  for (const auto& s : slots) out.push_back(s.account);
  return out;
}

struct SavedFixture : ::testing::Test {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  SavedAccounts& saved = L.account.saved;
  SavedFixture() { hh.attach(&L); }
  // The digest is made from the name, so a slot alone shows whether its name and digest still
  // belong together.
  void save(const std::string& account) { saved.QMRecordAP(account, "d-" + account); }
};

using V = std::vector<std::string>;

TEST_F(SavedFixture, SlotMoves) {
  struct Case {
    const char* what;
    V before;
    std::string login;
    V after;
  };
  const Case cases[] = {
      {"first account", {}, "a", {"a"}},
      {"new account goes first", {"a", "b"}, "c", {"c", "a", "b"}},
      {"a sixth pushes out slot 5", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
      {"a returning account moves up", {"a", "b", "c", "d", "e"}, "c", {"c", "a", "b", "d", "e"}},
      {"slot 1 logging in again", {"a", "b"}, "a", {"a", "b"}},
  };
  for (const auto& c : cases) {
    saved.QMCleanAccountInfo();
    // Each save puts its account in slot 1, so saving from last to first gives the order of
    // before: for {a, b}, b is saved and then a.
    for (auto it = c.before.rbegin(); it != c.before.rend(); ++it) save(*it);
    ASSERT_EQ(names(stored(hh)), c.before) << c.what;
    // This digest differs from the one save() writes, so a returning account must get the new
    // digest and not just move.
    saved.QMRecordAP(c.login, "new-" + c.login);
    EXPECT_EQ(names(stored(hh)), c.after) << c.what;
    EXPECT_EQ(stored(hh)[0].psw, "new-" + c.login) << c.what;
    EXPECT_EQ(saved.QMGetRecordAccountNum(), static_cast<int>(c.after.size())) << c.what;
    // The others keep their digests.
    for (const auto& s : stored(hh)) {
      if (s.account != c.login) {
        EXPECT_EQ(s.psw, "d-" + s.account) << c.what;
      }
    }
  }
}

TEST_F(SavedFixture, ReadingStopsAtTheFirstFreeSlot) {
  // Slot 3 stays free: slot 4 is filled but must not be counted, and login_record[2], which is
  // slot 3, keeps status 0.
  for (int k : {1, 2, 4}) {
    hh.host.account.CQMSetDefaultBool("accountInfo" + std::to_string(k), true);
    hh.host.account.CQMSetDefaultString("account" + std::to_string(k), "acc" + std::to_string(k));
  }
  saved.QMRecordInit();
  EXPECT_EQ(saved.QMGetRecordAccountNum(), 2);
  EXPECT_EQ(saved.login_record[1].account, "acc2");
  EXPECT_EQ(saved.login_record[2].status, 0);
}

TEST_F(SavedFixture, SavingBeforeTheSlotsWereReadKeepsThem) {
  for (const char* a : {"c", "b", "a"}) save(a);
  Logic fresh(hh.host);  // a new run whose login screen never read the slots
  fresh.account.saved.QMRecordAP("z", "dz");
  EXPECT_EQ(names(stored(hh)), (V{"z", "a", "b", "c"}));
}

TEST_F(SavedFixture, SlotsWrittenByPlainSettingsAreStillRead) {
  hh.host.account.CQMSetXMLData("accountInfo1", 1);
  hh.host.account.CQMSetXMLData("account1", "old");
  hh.host.account.CQMSetXMLData("psw1", "dold");
  saved.QMRecordInit();
  ASSERT_EQ(saved.QMGetRecordAccountNum(), 1);
  EXPECT_EQ(saved.login_record[0].psw, "dold");
  save("new");
  EXPECT_EQ(names(stored(hh)), (V{"new", "old"}));
  // Once rewritten, the protected store holds them and plain settings no longer do.
  EXPECT_TRUE(hh.host.account.CQMGetXMLData("psw1").is_nil());
  // The move to slot 2 must not leave the old account in plain settings either.
  EXPECT_TRUE(hh.host.account.CQMGetXMLData("account2").is_nil());
}

TEST_F(SavedFixture, UpdateDigestKeepsTheOrder) {
  for (const char* a : {"c", "b", "a"}) save(a);
  EXPECT_TRUE(saved.update_digest("b", "nb"));
  EXPECT_FALSE(saved.update_digest("x", "nx"));
  auto s = stored(hh);
  EXPECT_EQ(names(s), (V{"a", "b", "c"}));
  EXPECT_EQ(s[1].psw, "nb");
}

// A saved-account write killed half-way: the child opens the real store, saves a sixth
// account and dies between two of its writes. No account saved before may be lost or torn.
TEST(SavedAccountsStore, KillBetweenWritesLosesNoAccount) {
  auto dir = std::filesystem::temp_directory_path() /
             ("qm-saved-" + std::to_string(::getpid()) + "-" + std::to_string(std::rand()));
  std::filesystem::remove_all(dir);
  {
    // This host is destroyed at the end of the block, before the first fork, so child and parent
    // each open the store themselves.
    headless::HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.string()).has_value());
    Logic L(hh.host);
    hh.attach(&L);
    for (const char* a : {"e", "d", "c", "b", "a"})
      L.account.saved.QMRecordAP(a, "d-" + std::string(a));
    hh.store.flush();
  }
  // A kill at the n-th write of the save; the last case dies only after the save is done.
  constexpr int kAfterTheSave = 1000;
  // The finished save comes last because it changes the store; each case before it must leave a to
  // e for the next.
  for (int writes_before_kill : {1, 2, 3, 4, 8, 14, kAfterTheSave}) {
    int pipefd[2];
    ASSERT_EQ(::pipe(pipefd), 0);
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(pipefd[0]);
      headless::HeadlessHost hh;
      if (hh.store.open(dir.string())) ::_exit(2);
      Logic L(hh.host);
      int writes = 0;
      auto count = [&] {
        // The count rises after a write has gone through, so 1 stops the child with one write
        // made. The byte on the pipe tells the parent that this point is reached.
        if (++writes == writes_before_kill) {
          char c = 'k';
          (void)!::write(pipefd[1], &c, 1);
          ::pause();  // wait here for the kill
        }
      };
      auto set_bool = hh.host.account.CQMSetDefaultBool.fn();
      auto set_string = hh.host.account.CQMSetDefaultString.fn();
      hh.host.account.CQMSetDefaultBool = [&](const std::string& k, bool v) {
        set_bool(k, v);
        count();
      };
      hh.host.account.CQMSetDefaultString = [&](const std::string& k, const std::string& v) {
        set_string(k, v);
        count();
      };
      L.account.saved.QMRecordAP("f", "d-f");
      hh.store.flush();  // the host commits when the logic's step returns
      // Moves the target to the next count, so the child stops here however many writes the save
      // took: after 15 writes the target is 16, and count() reaches it.
      writes_before_kill = writes + 1;
      count();
      ::_exit(0);
    }
    ::close(pipefd[1]);
    char c = 0;
    // The parent has closed its own write end, so a child that exits early gives end of file: read
    // returns 0 and the test fails instead of hanging.
    ASSERT_EQ(::read(pipefd[0], &c, 1), 1);
    ::close(pipefd[0]);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    headless::HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.string()).has_value());
    auto s = stored(hh);
    // Before the commit the old five must stand; after it f is in front and e has dropped out.
    V expected = writes_before_kill == kAfterTheSave ? V{"f", "a", "b", "c", "d"}
                                                     : V{"a", "b", "c", "d", "e"};
    EXPECT_EQ(names(s), expected) << writes_before_kill;
    for (const auto& slot : s) EXPECT_EQ(slot.psw, "d-" + slot.account);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qm
