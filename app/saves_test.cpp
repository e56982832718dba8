// What the program keeps between runs, played through the real wire: a flush of the test
// server is one transaction (a kill at any record boundary leaves all or nothing), a new
// account or character is kept with its id counters (a run killed at any write point of one
// gives no id twice), --fresh forgets all or nothing, what the server told the client is
// stored before it is told and the account a registration made before it is shown, a save
// that fails fails the run (at the prompt too), one run holds a data folder at a time, a
// re-entry answers with the character it entered, and a character enters where it was: a new
// one in the tutorial dungeon, one that left it in the city.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "account/account.h"
#include "app/client.h"
#include "app/local_server.h"
#include "devserver/account_web.h"
#include "devserver/character_store.h"
#include "headless/headless_host.h"
#include "items/bag_protocol.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;
using Fault = devserver::CharacterStore::Fault;
using Rows = devserver::CharacterStore::Rows;

fs::path app_dir() {
  return test::source_file(__FILE__).parent_path();
}

struct Played {
  int rc = -1;
  std::string out, err;
};

struct Saves : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::temp_directory_path() /
          ("qm-saves-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path data() const { return dir / "data"; }
  std::string book() const { return (data() / devserver::AccountBook::kFileName).string(); }
  // A steps file of the test's own, beside the run.
  std::string steps(const std::string& name, const std::string& text) const {
    fs::path p = dir / name;
    std::ofstream(p) << text;
    return p.string();
  }
  ClientOptions options(const std::vector<std::string>& files) const {
    ClientOptions o;
    for (const std::string& f : files) {
      o.scripts.push_back(fs::path(f).is_absolute() ? f : (app_dir() / f).string());
    }
    o.data_dir = data().string();
    o.png_dir = (dir / "png").string();
    o.frame_ms = 2;
    o.step_limit_ms = 30000;
    return o;
  }
  Played play(const ClientOptions& o) const {
    Played r;
    std::istringstream in;
    std::ostringstream out, err;
    r.rc = run_client(o, in, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
  }
  Rows stored() const {
    Rows rows;
    EXPECT_EQ(devserver::CharacterStore::read_file(book(), rows), std::nullopt);
    return rows;
  }
};

// How a run played in a child process ended.
enum class Ended { Killed, Passed, Failed };

// Plays a run in a child process, which the run's hooks may kill with kill_this_process(): the
// files are then left as a kill -9 at that moment leaves them.
Ended play_in_child(const ClientOptions& o) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::istringstream in;
    std::ostringstream out, err;
    const int rc = run_client(o, in, out, err);
    ::_exit(rc == 0 ? 0 : 1);  // no destructor of the test program runs in the child
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return Ended::Failed;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Ended::Killed;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Ended::Passed : Ended::Failed;
}

void kill_this_process() {
  ::kill(::getpid(), SIGKILL);
}

bool holds_all(const std::vector<devserver::PendingRecord>& records,
               const std::set<std::string>& services) {
  std::set<std::string> in;
  for (const auto& r : records) in.insert(r.service);
  for (const std::string& s : services) {
    if (!in.count(s)) return false;
  }
  return true;
}

// A request that changes several records (a mail's attachments taken: the money and the mail;
// a mall purchase: the bag and the diamonds) is stored whole or not at all, wherever the
// server is killed in its flush; the next start reads one state or the other.
TEST_F(Saves, AKillAtEveryRecordBoundaryOfARequestsFlushLeavesAllOrNothing) {
  struct Case {
    const char* what;
    const char* file;
    std::set<std::string> services;
  };
  const Case cases[] = {
      {"a mail's attachments taken", "mail.steps", {"mail", "character"}},
      {"a mall purchase", "shop.steps", {"bag", "character"}},
  };
  for (const Case& c : cases) {
    for (int kill_at = 0;; ++kill_at) {
      SCOPED_TRACE(std::string(c.what) + ", killed at boundary " + std::to_string(kill_at));
      fs::remove_all(data());
      ClientOptions o = options({"road.steps", c.file});
      bool armed = false, hit = false;
      int records = 0;
      Rows before, after;
      o.after_step = [&](const std::string& where, Logic&, headless::HeadlessHost&) {
        armed = armed || where.find(c.file) != std::string::npos;
      };
      o.on_local_server = [&](LocalServer& s) {
        s.dev.gateway.characters.fault =
            [&, path = book()](int boundary, const std::vector<devserver::PendingRecord>& r) {
              if (!armed || (!hit && !holds_all(r, c.services))) return Fault::None;
              if (!hit) {
                hit = true;
                records = static_cast<int>(r.size());
                EXPECT_EQ(devserver::CharacterStore::read_file(path, before), std::nullopt);
                after = before;
                for (const auto& p : r) after[{p.charId, p.service}] = p.text;
              }
              return boundary == kill_at ? Fault::Kill : Fault::None;
            };
      };
      play(o);
      ASSERT_TRUE(hit) << "no flush held " << c.what;
      // The next start of the server reads the file the kill left.
      Rows found = stored();
      EXPECT_TRUE(found == (kill_at <= records ? before : after));
      auto next = std::make_unique<LocalServer>("next-start");
      EXPECT_EQ(next->dev.gateway.characters.keep_in(book()), std::nullopt);
      if (kill_at > records) break;  // killed after the commit
    }
  }
}

// A change the server makes by itself (a server command: money given) is stored before the
// client is told of it, so that nothing the client was shown is lost when the run ends
// before the client speaks again.
TEST_F(Saves, WhatTheServerTellsByItselfIsStoredBeforeItIsTold) {
  std::string pay = steps("pay.steps", "expect-ingame\nserver currency 777 33\nwait 100\n");
  ClientOptions o = options({"road.steps", pay});
  std::int64_t shown_gold = -1, shown_diamond = -1, stored_gold = -2, stored_diamond = -2;
  o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost&) {
    if (where.find("pay.steps:2") == std::string::npos) return;
    shown_gold = L.golbalCharData().money;
    shown_diamond = L.golbalCharData().diamond;
    for (const auto& [key, text] : stored()) {
      if (key.second != "character") continue;
      devserver::CharacterSheet sheet;
      ASSERT_TRUE(devserver::RecordIo::load(text, sheet));
      stored_gold = sheet.gold;
      stored_diamond = sheet.diamond;
    }
  };
  Played r = play(o);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_GT(shown_gold, 777);
  EXPECT_EQ(stored_gold, shown_gold);
  EXPECT_EQ(stored_diamond, shown_diamond);
}

// A save that fails fails the step, the run's summary and its exit status say so, and what was
// stored before stays as it was.
TEST_F(Saves, ASaveThatFailsFailsTheRunAndLeavesWhatWasStored) {
  ClientOptions o = options({"road.steps", "mail.steps"});
  bool full = false;
  Rows before;
  o.after_step = [&](const std::string& where, Logic&, headless::HeadlessHost&) {
    if (full || where.find("mail.steps") == std::string::npos) return;
    full = true;  // the disk is full from here on
    before = stored();
  };
  o.on_local_server = [&full](LocalServer& s) {
    s.dev.gateway.characters.fault = [&full](int, const std::vector<devserver::PendingRecord>&) {
      return full ? Fault::Fail : Fault::None;
    };
  };
  Played failing = play(o);
  EXPECT_EQ(failing.rc, 1);
  EXPECT_NE(failing.out.find("road stopped at"), std::string::npos) << failing.out;
  EXPECT_EQ(failing.out.find("road played"), std::string::npos);
  EXPECT_NE(failing.err.find("a save failed: characters: database or disk is full"),
            std::string::npos)
      << failing.err;
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(stored() == before);

  // The store is sound: the next run signs in and enters the game.
  Played next = play(options({"road.steps"}));
  EXPECT_EQ(next.rc, 0) << next.err;
}

// Where an account entered the game: the account's id and the character's.
struct Entered {
  std::int64_t userid = -1, charid = -1;
};

ClientOptions noting_entry(ClientOptions o, Entered* entered) {
  o.after_step = [entered](const std::string&, Logic& L, headless::HeadlessHost&) {
    if (L.g.globalBeFinishLogin) *entered = {L.account.login_register.userid, L.g.globalCharId};
  };
  return o;
}

// A run killed at any write point of player01's registration or of its character's creation
// leaves the test server handing out no id a row holds: player02 registering and creating a
// character afterwards gets ids of its own, and player01 then enters its own character (the
// one the killed run created, when the server kept it), never player02's.
TEST_F(Saves, AKillAtEveryWritePointOfANewAccountOrCharacterGivesNoIdTwice) {
  const std::string create = "expect 一区\ntouch text 一区\nexpect 攻击高\nwait 300\n";
  const std::string second = steps("second.steps",
                                   "touch picture button_register_00%d.png\n"
                                   "type 1 player02\ntype 2 secret02\n"
                                   "touch picture sceneLoadTexture/btn_OK_000%d.png\n"
                                   "expect 注册成功\nexpect 登陆成功\n" +
                                       create +
                                       "type 1 云游客\ntouch picture button_startgame_00%d.png\n"
                                       "expect-ingame\n");
  // player01 signs in where the server kept its account, else registers it again; it creates
  // a character where the server list shows none.
  const std::string first =
      steps("first.steps",
            "type 1 player01\ntype 2 secret01\n"
            "touch handler QMLogInbtn\nwait 1000\n"
            "if 登陆成功\n"
            "expect 一区\ntouch text 一区\nwait 1000\n"
            "if 攻击高\n"
            "wait 300\ntype 1 云游侠\ntouch picture button_startgame_00%d.png\n"
            "end\n"
            "else\n"
            "touch picture button_register_00%d.png\n"
            "type 1 player01\ntype 2 secret01\n"
            "touch picture sceneLoadTexture/btn_OK_000%d.png\n"
            "expect 注册成功\nexpect 登陆成功\n" +
                create +
                "type 1 云游侠\ntouch picture button_startgame_00%d.png\n"
                "end\n"
                "expect-ingame\n");
  struct Case {
    const char* what;
    const char* change;  // the book's change the kill falls in
  };
  const Case cases[] = {{"player01's registration", "account"},
                        {"player01's character's creation", "character"}};
  for (const Case& c : cases) {
    int kills = 0;
    for (int kill_at = 0;; ++kill_at) {
      SCOPED_TRACE(std::string(c.what) + ", killed at write point " + std::to_string(kill_at));
      fs::remove_all(data());
      ClientOptions o = options({"road.steps"});
      o.on_local_server = [&c, kill_at](LocalServer& s) {
        s.peers.book.at_write_point([&c, kill_at, seen = 0](std::string_view change, int) mutable {
          if (change == c.change && seen++ == kill_at) kill_this_process();
        });
      };
      const Ended ended = play_in_child(o);
      if (ended == Ended::Passed) break;  // past the change's last write point
      ASSERT_EQ(ended, Ended::Killed);
      ++kills;
      // The character the next start of the server finds for player01, if any.
      std::optional<std::int64_t> kept;
      {
        devserver::AccountBook found;
        ASSERT_EQ(found.keep_in(book()), std::nullopt);
        if (auto a = found.account("player01")) {
          if (auto ch = found.character_of(a->userid, "s1")) kept = ch->charid;
        }
      }
      Entered two, one;
      Played r2 = play(noting_entry(options({second}), &two));
      ASSERT_EQ(r2.rc, 0) << r2.err << r2.out;
      Played r1 = play(noting_entry(options({first}), &one));
      ASSERT_EQ(r1.rc, 0) << r1.err << r1.out;
      EXPECT_NE(one.userid, two.userid);
      EXPECT_NE(one.charid, two.charid);
      // Each entered the character its account created, as the server keeps it.
      devserver::AccountBook after;
      ASSERT_EQ(after.keep_in(book()), std::nullopt);
      for (auto [entered, name] : {std::pair{one, "云游侠"}, std::pair{two, "云游客"}}) {
        auto ch = after.character(entered.charid);
        ASSERT_TRUE(ch) << name;
        EXPECT_EQ(ch->name, name);
        EXPECT_EQ(ch->userid, entered.userid) << name;
      }
      if (kept) {
        EXPECT_EQ(one.charid, *kept) << "player01's character was replaced";
      }
    }
    EXPECT_GE(kills, 3) << c.what;  // its row, its counters, its commit
  }
}

// A run killed at any step of --fresh leaves the data folder whole or forgotten whole: the
// next run without --fresh plays the road, signing in with the saved account when nothing was
// forgotten and registering it anew when the forgetting began, which it then finishes.
TEST_F(Saves, AKillAtEveryStepOfFreshForgetsAllOrNothing) {
  int kills = 0;
  for (int kill_at = 0;; ++kill_at) {
    SCOPED_TRACE("killed at step " + std::to_string(kill_at) + " of forgetting");
    fs::remove_all(data());
    ASSERT_EQ(play(options({"road.steps"})).rc, 0);
    ClientOptions o = options({"road.steps"});
    o.fresh = true;
    o.at_forget_step = [kill_at, seen = 0](const std::string&) mutable {
      if (seen++ == kill_at) kill_this_process();
    };
    const Ended ended = play_in_child(o);
    if (ended == Ended::Passed) break;
    ASSERT_EQ(ended, Ended::Killed);
    ++kills;
    Played next = play(options({"road.steps"}));
    EXPECT_EQ(next.rc, 0) << next.err << next.out;
    const bool registered = next.out.find("expect 注册成功: passed") != std::string::npos;
    const bool finished = next.out.find("forgot the rest") != std::string::npos;
    // The mark comes before anything goes: killed there, nothing is forgotten.
    EXPECT_EQ(registered, kill_at > 0) << next.out;
    EXPECT_EQ(finished, kill_at > 0) << next.out;
    EXPECT_FALSE(fs::exists(data() / kForgettingFile));
  }
  EXPECT_GE(kills, 5);  // the mark, the three stores, the mark's removal
}

// The account a registration made is saved before "注册成功" shows: a run killed as it shows,
// before the sign-in that follows has answered, leaves it offered on the next start, which
// signs in with it.
TEST_F(Saves, AKillAsTheRegistrationIsToldLeavesTheAccountSaved) {
  ClientOptions o = options({"road.steps"});
  o.after_step = [](const std::string&, Logic&, headless::HeadlessHost& hh) {
    for (const headless::Toast& t : hh.screen.toasts) {
      if (!t.held && t.text == "注册成功") kill_this_process();
    }
  };
  ASSERT_EQ(play_in_child(o), Ended::Killed);
  Played next = play(options({"road.steps"}));
  EXPECT_EQ(next.rc, 0) << next.err << next.out;
  EXPECT_NE(next.out.find("if player01: passed (shown"), std::string::npos) << next.out;
  EXPECT_EQ(next.out.find("expect 注册成功"), std::string::npos) << next.out;
}

// A save that fails during a step typed at the prompt fails the run's exit status, though the
// next save writes what it lost.
TEST_F(Saves, ASaveThatFailsAtThePromptFailsTheRun) {
  ClientOptions o = options({"road.steps"});
  o.interactive = true;
  bool road = false, prompt = false, failed_once = false;
  o.after_step = [&](const std::string& where, Logic&, headless::HeadlessHost&) {
    // A typed step stands at no file's line, as the start screen before the road does.
    road = road || !where.empty();
    prompt = road && where.empty();
  };
  o.on_local_server = [&](LocalServer& s) {
    s.dev.gateway.characters.fault = [&](int, const std::vector<devserver::PendingRecord>&) {
      if (!prompt || failed_once) return Fault::None;
      failed_once = true;  // the disk is full for a moment
      return Fault::Fail;
    };
  };
  std::istringstream in("wait 10\nserver currency 5 5\nquit\n");
  std::ostringstream out, err;
  EXPECT_EQ(run_client(o, in, out, err), 1) << out.str();
  EXPECT_TRUE(failed_once);
  EXPECT_NE(err.str().find("a save failed: characters: database or disk is full"),
            std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("road played"), std::string::npos);
}

// One run holds a data folder at a time: a second run on it, --fresh too, is refused with a
// message and deletes nothing; once the first ends, the folder is free.
TEST_F(Saves, ASecondRunOnAFolderInUseIsRefusedAndTouchesNothing) {
  fs::create_directories(data());
  std::ofstream(data() / devserver::AccountBook::kFileName) << "the other run's";
  ClientOptions o = options({"road.steps"});
  o.fresh = true;
  {
    DataFolderLock other;
    ASSERT_EQ(other.take(data().string()), std::nullopt);
    Played r = play(o);
    EXPECT_EQ(r.rc, 2);
    EXPECT_NE(r.err.find("is in use by another run (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::exists(data() / devserver::AccountBook::kFileName));
  }
  Played r = play(o);
  EXPECT_EQ(r.rc, 0) << r.err;
}

// After a re-entry the bag and equipment answers are those of the character the connection
// entered with, whatever it asks first: what was given before a drop is there after it.
TEST_F(Saves, AReentryAnswersTheBagAndEquipmentOfTheCharacterItEntered) {
  std::string again = steps("again.steps",
                            "expect-ingame\n"
                            "server give-items 31230 20\n"
                            "server give-piece 38030\n"
                            "wait 200\n"
                            "server drop\n"
                            "expect 与服务器的连接已断开\n"
                            "reconnect\n"
                            "expect-ingame\n"
                            "wait 500\n");
  ClientOptions o = options({"road.steps", again});
  std::int64_t given = -1, after = -1;
  std::vector<std::string> lines;
  o.on_local_server = [&](LocalServer& s) {
    auto keep = s.dev.gateway.trace;
    s.dev.gateway.trace = [&lines, keep](const std::string& line) {
      lines.push_back(line);
      if (keep) keep(line);
    };
  };
  o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost&) {
    if (where.find("again.steps:4") != std::string::npos) {
      given = L.items.QMGetBagItemCount(31230);
      lines.clear();
    }
    if (where.find("again.steps:9") != std::string::npos) {
      after = L.items.QMGetBagItemCount(31230);
    }
  };
  Played r = play(o);
  ASSERT_EQ(r.rc, 0) << r.err;
  EXPECT_GE(given, 20);
  EXPECT_EQ(after, given);
  // The equipment list of the new connection holds the piece given before the drop.
  std::string equip;
  const std::string answer = "-> " + std::to_string(protBagGetAllEquipEx_S2C_Id) + " ";
  for (const std::string& line : lines) {
    if (line.find(answer) != std::string::npos) equip = line;
  }
  EXPECT_NE(equip.find("38030"), std::string::npos) << equip;
}

// A new character's first entry stands in the tutorial dungeon at its entry tile, by the woman
// at the pond its first task names; an entry while it is still there finds it there again, and
// once it has left, the next entry stands in the city.
TEST_F(Saves, ACharacterEntersInTheTutorialUntilItHasLeftIt) {
  std::string again = steps("again.steps",
                            "expect-ingame\n"
                            "server enter-dungeon 12000\n"
                            "expect-scene 12000\n"
                            "server drop\n"
                            "expect 与服务器的连接已断开\n"
                            "reconnect\n"
                            "expect-ingame\n"
                            "expect-scene 12000\n"
                            "server leave-dungeon\n"
                            "expect-scene 14000\n"
                            "server drop\n"
                            "expect 与服务器的连接已断开\n"
                            "reconnect\n"
                            "expect-ingame\n"
                            "expect-scene 14000\n");
  struct Stood {
    std::string where;
    std::int64_t scene = -1;
    headless::SceneTile tile;
    bool pond_woman = false, city_npc = false;
  };
  std::vector<Stood> stood;
  ClientOptions o = options({"road.steps", again});
  o.after_step = [&](const std::string& where, Logic& L, headless::HeadlessHost& hh) {
    const headless::Figure* lead = hh.scene.leader();
    if (!L.g.globalFinishCreatedLeadChar || !lead) return;
    std::int64_t scene = L.scene.state.globalCurSceneTempId.value_or(-1);
    if (!stood.empty() && stood.back().scene == scene) return;
    const headless::Figure* woman = hh.scene.find_by_name("池中女子");
    const headless::Figure* yuanfang = hh.scene.find_by_name("元芳");
    stood.push_back({where, scene, hh.scene.tile_of(*lead),
                     woman && woman->kind == headless::FigureKind::Npc,
                     yuanfang && yuanfang->kind == headless::FigureKind::Npc});
  };
  Played r = play(o);
  ASSERT_EQ(r.rc, 0) << r.err << r.out;
  // The scenes as they stood, each once in a row: the entry, the road's way to the city, then
  // the test's tutorial, its re-entry (the same scene, not listed again) and the city.
  ASSERT_EQ(stood.size(), 4u);
  EXPECT_NE(stood[0].where.find("road.steps"), std::string::npos) << stood[0].where;
  EXPECT_EQ(stood[0].scene, 12000);
  EXPECT_EQ(stood[0].tile, (headless::SceneTile{66, 45}));
  EXPECT_TRUE(stood[0].pond_woman);
  EXPECT_FALSE(stood[0].city_npc);
  EXPECT_EQ(stood[1].scene, 14000);
  EXPECT_EQ(stood[2].scene, 12000);
  EXPECT_EQ(stood[3].scene, 14000);
  EXPECT_TRUE(stood[3].city_npc);
  EXPECT_FALSE(stood[3].pond_woman);
  // The entries themselves: the server placed the re-entered character in the tutorial, then,
  // after it had left, in the city.
  EXPECT_NE(r.out.find("again.steps:8): expect-scene 12000: passed"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("again.steps:15): expect-scene 14000: passed"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace qm::app
