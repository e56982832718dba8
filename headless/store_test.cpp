/*
 * Drives the store through the host's operations, first in memory and then over a directory on
 * disk. A second HeadlessHost opened on the same directory plays the next run, so whatever it
 * reads back must have come from the files. In these tests open() holds a value only when it
 * failed, and flush() ends a step by committing its writes. The remaining cases check the accounts
 * file's permission bits, a directory that cannot be made, and a process that dies in the middle
 * of a step.
 */
#include "headless/store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "headless/headless_host.h"
#include "host/ops_account.h"

namespace qm::headless {
namespace {

// The process id and the object's address make the name, so test processes running side by side do
// not share a directory. The constructor only clears the path and does not create it; most tests
// leave that to open().
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    path = std::filesystem::temp_directory_path() /
           ("qm-store-" + std::to_string(::getpid()) + "-" +
            std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::remove_all(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string str() const { return path.string(); }
};

TEST(Store, InMemoryUntilOpened) {
  HeadlessHost hh;
  EXPECT_TRUE(hh.host.account.CQMGetXMLData("LastLandDate").is_nil());
  EXPECT_FALSE(hh.host.account.CQMGetDefaultBool("accountInfo1"));
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("account1"), "");
  hh.host.account.CQMSetXMLData("Music", 1);
  hh.host.account.CQMSetXMLData("Name", "x");
  hh.host.account.CQMSetXMLData("Rate", 0.5);
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Music"), Value(1));
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Name"), Value("x"));
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Rate"), Value(0.5));
  // Writing a nil value clears the key: it reads back as nil, just like a key that was never set.
  hh.host.account.CQMSetXMLData("Name", Value());
  EXPECT_TRUE(hh.host.account.CQMGetXMLData("Name").is_nil());
}

TEST(Store, SoundSwitchesAreKeptAsSettings) {
  HeadlessHost hh;
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Music"), Value(1));
  EXPECT_EQ(hh.host.account.CQMGetXMLData("SoundEffect"), Value(1));
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Screen"), Value(0));
  hh.host.CQMSetBGSoundIsPlay(0);
  hh.host.CQMSetEffectIsPlay(0);
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Music"), Value(0));
  EXPECT_EQ(hh.host.account.CQMGetXMLData("SoundEffect"), Value(0));
  EXPECT_FALSE(hh.screen.music_on);
  hh.host.CQMSetBGSoundIsPlay(1);
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Music"), Value(1));
  EXPECT_TRUE(hh.screen.music_on);
}

TEST(Store, ConfirmationTimesHoldAcrossRuns) {
  // Declared before the hosts, so it is destroyed after them and the directory goes only once the
  // store is closed.
  TempDir dir;
  {
    HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.str()).has_value());
    // A key without a stored time reads as 0, which keeps "never set" apart from the 1234 expected
    // below.
    EXPECT_EQ(hh.host.CQMGetNextTime("msgbox7QMBookClear"), 0);
    hh.host.CQMSetInterDataForKey("msgbox7QMBookClear", 1234);
    hh.store.flush();
  }
  HeadlessHost hh;
  ASSERT_FALSE(hh.store.open(dir.str()).has_value());
  EXPECT_EQ(hh.host.CQMGetNextTime("msgbox7QMBookClear"), 1234);
}

TEST(Store, PersistsAcrossRunsAndKeepsAccountsPrivate) {
  TempDir dir;
  {
    HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.str()).has_value());
    hh.host.account.CQMSetXMLData("Screen", 1);
    hh.host.account.CQMSetDefaultBool("accountInfo1", true);
    hh.host.account.CQMSetDefaultString("account1", "abcde");
    hh.store.flush();
  }
  struct stat st {};
  ASSERT_EQ(::stat((dir.path / Store::kAccountsFile).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // These are the side files SQLite keeps in write-ahead mode. They may be gone once the last
  // connection closes, so a missing one passes; one that is there must give group and others no
  // rights.
  for (const char* suffix : {"-wal", "-shm"}) {
    auto p = dir.path / (std::string(Store::kAccountsFile) + suffix);
    if (::stat(p.c_str(), &st) == 0) {
      EXPECT_EQ(st.st_mode & 0077, 0u) << suffix;
    }
  }
  {
    HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.str()).has_value());
    EXPECT_EQ(hh.host.account.CQMGetXMLData("Screen"), Value(1));
    EXPECT_TRUE(hh.host.account.CQMGetDefaultBool("accountInfo1"));
    EXPECT_EQ(hh.host.account.CQMGetDefaultString("account1"), "abcde");
    // The saved accounts are not in plain settings.
    EXPECT_TRUE(hh.host.account.CQMGetXMLData("account1").is_nil());
  }
}

TEST(Store, AnExistingAccountsFileLosesOthersRights) {
  TempDir dir;
  // The file has to exist before open() runs, so the test makes the directory itself.
  std::filesystem::create_directories(dir.path);
  auto p = dir.path / Store::kAccountsFile;
  {
    std::FILE* f = std::fopen(p.c_str(), "w");
    std::fclose(f);
  }
  ::chmod(p.c_str(), 0644);
  HeadlessHost hh;
  ASSERT_FALSE(hh.store.open(dir.str()).has_value());
  struct stat st {};
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(Store, AnUnusableDirectoryIsAnError) {
  HeadlessHost hh;
  // Ordinary directories cannot be created under /proc, not even by root, so this fails whatever
  // user runs the test.
  auto err = hh.store.open("/proc/definitely/not/here");
  EXPECT_TRUE(err.has_value());
  hh.host.account.CQMSetXMLData("Music", 1);  // the memory store still works
  EXPECT_EQ(hh.host.account.CQMGetXMLData("Music"), Value(1));
}

// Writes of one step commit together: a process that dies before its step returns leaves
// the store as the last step left it.
TEST(Store, AStepKilledHalfWayLeavesNoHalfWrite) {
  TempDir dir;
  {
    HeadlessHost hh;
    ASSERT_FALSE(hh.store.open(dir.str()).has_value());
    hh.host.account.CQMSetDefaultString("account1", "old");
    hh.host.account.CQMSetDefaultString("psw1", "dold");
    hh.store.flush();
  }
  // The first host is already destroyed here, so the child inherits no open database connection
  // across the fork.
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    HeadlessHost hh;
    // Status 2 tells a failed open apart from the planned death with 0. Leaving through _exit
    // skips destructors, so nothing in the child gets a chance to commit on the way out.
    if (hh.store.open(dir.str())) ::_exit(2);
    hh.host.account.CQMSetDefaultString("account1", "new");
    ::_exit(0);  // dies before psw1 is written and before the step commits
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 0);
  HeadlessHost hh;
  ASSERT_FALSE(hh.store.open(dir.str()).has_value());
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("account1"), "old");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("psw1"), "dold");
}

}  // namespace
}  // namespace qm::headless
