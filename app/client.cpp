#include "app/client.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <sstream>

#include "account/char_tables.h"
#include "app/local_server.h"
#include "app/play.h"
#include "app/session.h"
#include "devserver/account_web.h"
#include "devserver/faults.h"
#include "dungeons/rewards.h"
#include "growth/destiny_data.h"
#include "headless/headless_host.h"
#include "headless/render.h"
#include "headless/store.h"
#include "host/ops_destiny.h"
#include "net/schema_cache.h"
#include "runtime/logic.h"
#include "ui/res_conf.h"

namespace qm::app {

namespace {

// A key for one run of the local test server, known to nobody else.
std::string fresh_key() {
  std::random_device rd;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string key;
  for (int i = 0; i < 32; ++i) key.push_back(kHex[rd() & 15]);
  return key;
}

bool split_address(const std::string& a, std::string* host, int* port) {
  std::size_t colon = a.rfind(':');
  if (colon == std::string::npos || colon == 0) return false;
  try {
    std::size_t used = 0;
    int p = std::stoi(a.substr(colon + 1), &used);
    if (used != a.size() - colon - 1 || p <= 0 || p > 65535) return false;
    *host = a.substr(0, colon);
    *port = p;
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

std::optional<std::string> InputLines::next() {
  for (;;) {
    if (auto nl = buf_.find('\n'); nl != std::string::npos) {
      std::string line = buf_.substr(0, nl);
      buf_.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return line;
    }
    if (eof_) {
      if (buf_.empty()) return std::nullopt;
      std::string last = std::move(buf_);
      buf_.clear();
      return last;
    }
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return std::nullopt;
    if (n <= 0) {
      eof_ = true;
      continue;
    }
    buf_.append(chunk, static_cast<std::size_t>(n));
  }
}

namespace {

// The next line of the input: on standard input (live) as it arrives, running frames while
// none is whole; else read from the stream. None at the input's end.
std::optional<std::string> next_line(Session& session, std::istream& in, InputLines& live_in,
                                     bool live) {
  if (!live) {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    return line;
  }
  for (;;) {
    if (auto line = live_in.next()) return line;
    if (live_in.ended()) return std::nullopt;
    session.frame();
  }
}

// Runs a line typed at the prompt or the play page's input; false for "quit".
bool run_typed(Session& session, const std::string& line, std::ostream& out) {
  if (line == "quit" || line == "exit") return false;
  if (line == "help") {
    out << steps_help();
    return true;
  }
  ParsedLine p = parse_step(line);
  if (!p.error.empty()) out << "!! " << p.error << "\n";
  if (p.step) session.run(*p.step);
  return true;
}

void prompt_loop(Session& session, std::istream& in, std::ostream& out) {
  out << "steps one a line; \"help\" lists them, \"quit\" ends\n";
  // On a terminal the client and the server go on running while the prompt waits.
  const bool live = &in == &std::cin;
  InputLines live_in(STDIN_FILENO);
  for (;;) {
    out << "> " << std::flush;
    std::optional<std::string> got = next_line(session, in, live_in, live);
    if (!got || !run_typed(session, *got, out)) break;
  }
}

// Plays by hand: frames in real time, the page's touches between them, and steps typed at
// the input as at the prompt. Ends at "quit", or at the end of an input that is not the
// terminal's (standard input's end only stops reading it).
void play_loop(Session& session, PlayServer& play, headless::HeadlessHost& hh, std::istream& in,
               std::ostream& out) {
  const bool live = &in == &std::cin;
  InputLines live_in(STDIN_FILENO);
  bool reading = true;
  for (;;) {
    session.frame();
    play.pump(hh, session.logic(), out);
    // Every whole line come since the last frame runs now, one after the other.
    while (reading) {
      std::optional<std::string> got;
      if (live) {
        got = live_in.next();
        if (!got) {
          reading = !live_in.ended();
          break;
        }
      } else {
        std::string line;
        if (!std::getline(in, line)) return;
        got = std::move(line);
      }
      if (!run_typed(session, *got, out)) return;
      out.flush();
      if (!live) break;  // a stream given by a test: a line a frame, as typed
    }
  }
}

// What --fresh forgets: the stores' files with their journals.
constexpr const char* kForgotten[] = {headless::Store::kSettingsFile,
                                      headless::Store::kAccountsFile,
                                      devserver::AccountBook::kFileName};
constexpr const char* kJournals[] = {"", "-wal", "-shm", "-journal"};

// Makes the folder's names as they stand survive a crash: what was created, renamed or
// removed in it.
void sync_folder(const std::filesystem::path& dir) {
  if (!headless::Store::syncs()) return;
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Removes what --fresh forgets, then the mark that said it was to go. Each removal can be
// repeated, so a run that finds the mark carries on wherever the last one stopped.
std::optional<std::string> finish_forgetting(const std::filesystem::path& dir,
                                             const std::function<void(const std::string&)>& step) {
  std::error_code ec;
  for (const char* file : kForgotten) {
    for (const char* journal : kJournals) {
      const std::filesystem::path p = dir / (std::string(file) + journal);
      if (!std::filesystem::exists(std::filesystem::symlink_status(p, ec))) continue;
      if (step) step("remove " + p.filename().string());
      if (!std::filesystem::remove(p, ec) && ec) {
        return "cannot remove " + p.string() + ": " + ec.message();
      }
    }
  }
  sync_folder(dir);
  if (step) step("unmark");
  if (!std::filesystem::remove(dir / kForgettingFile, ec) && ec) {
    return "cannot remove " + (dir / kForgettingFile).string() + ": " + ec.message();
  }
  sync_folder(dir);
  return std::nullopt;
}

// Forgets the stores all or nothing: the mark is made first, so that a run that ends before
// every file went leaves a folder the next run finishes forgetting before it opens anything.
std::optional<std::string> forget(const std::filesystem::path& dir,
                                  const std::function<void(const std::string&)>& step) {
  const std::filesystem::path mark = dir / kForgettingFile;
  if (step) step("mark");
  int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot write " + mark.string() + ": " + std::strerror(errno);
  ::close(fd);
  sync_folder(dir);
  return finish_forgetting(dir, step);
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // the lock goes with the descriptor
}

std::optional<std::string> DataFolderLock::take(const std::string& dir) {
  if (fd_ >= 0) return std::nullopt;
  const std::string path = (std::filesystem::path(dir) / kFileName).string();
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return "cannot open " + path + ": " + std::strerror(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    char holder[32] = {};
    ssize_t n = ::pread(fd, holder, sizeof holder - 1, 0);
    ::close(fd);
    if (why != EWOULDBLOCK) return "cannot lock " + path + ": " + std::strerror(why);
    std::string pid = n > 0 ? std::string(holder, static_cast<std::size_t>(n)) : "";
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return "the data folder " + dir + " is in use by another run" +
           (pid.empty() ? std::string() : " (process " + pid + ")") +
           "; wait for it to end, or give this run a folder of its own";
  }
  const std::string me = std::to_string(::getpid()) + "\n";
  // The pid only names the holder to a refused run; the lock holds without it.
  if (::ftruncate(fd, 0) == 0) {
    ssize_t written = ::pwrite(fd, me.data(), me.size(), 0);
    (void)written;
  }
  fd_ = fd;
  return std::nullopt;
}

namespace {
constexpr const char* kDefaultSession[] = {
    "road.steps",       "scene.steps",  "npc.steps",      "character.steps", "bag.steps",
    "mainscreen.steps", "skills.steps", "battle.steps",   "destiny.steps",   "mounts.steps",
    "quests.steps",     "reward.steps", "partners.steps", "tasks.steps",     "escort.steps",
    "social.steps",     "mail.steps",   "bosses.steps"};
}  // namespace

std::vector<std::string> default_scripts(const std::string& steps_dir) {
  std::vector<std::string> out;
  for (const char* f : kDefaultSession) {
    out.push_back((std::filesystem::path(steps_dir) / f).string());
  }
  return out;
}

std::vector<std::string> default_script_names() {
  std::vector<std::string> out;
  for (const char* f : kDefaultSession) out.push_back(std::string("app/") + f);
  return out;
}

std::string client_usage() {
  // The default session's files are listed from the one list the run plays, so that what the
  // help names (and fuzz/record_sessions.sh reads from it) cannot drift from it.
  std::string u =
      "usage: qmclient [options]\n"
      "Plays a scripted session against the logic in the headless host, with the local test\n"
      "server on loopback: the steps of each --script FILE, or, when none is named, the\n"
      "default session (";
  std::size_t column = std::string("default session (").size();
  const std::vector<std::string> names = default_script_names();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string word = names[i] + (i + 1 < names.size() ? "," : "):");
    if (i > 0 && column + 1 + word.size() > 88) {
      u += "\n";
      column = 0;
    } else if (i > 0) {
      u += " ";
      ++column;
    }
    u += word;
    column += word.size();
  }
  u += "\nthe login road into the game and through the tutorial to the city, the walking scene,\n"
       "NPCs and stories, the character, the bag, the main screen, the skills and talents, a\n"
       "dungeon battle, the destiny orbs, the mounts, a kill task and a talk task claimed, the\n"
       "reward task board and the activity points, the partners and the partner room, the task "
       "tracker and window, the\n"
       "escort, the friends, the chat box, a share, mail, the activities hub and the bosses.\n"
       "One line a step, with whether it passed, and the screen's text dump after it in\n"
       "step-NNN.txt beside the pictures (with --verbose the header before the step and the\n"
       "dump after it, on standard output); failures also on standard error with their file\n"
       "and line; a summary at the end.\n"
       "\n"
       "options (defaults in brackets):\n"
       "  --script FILE        play FILE; may be given again [the default session]\n"
       "  --interactive        after the steps, read steps at a prompt; the client and the\n"
       "                       server keep running while it waits [off]\n"
       "  --data DIR           keep the settings, the saved accounts and the local test\n"
       "                       server's accounts and characters in DIR [in memory]\n"
       "  --fresh              forget what DIR holds before starting, all or nothing: a run\n"
       "                       that finds a forgetting cut short finishes it [off]\n"
       "  --png-dir DIR        where pictures go [png/ in the data folder; without one,\n"
       "                       qmclient-png/ in the temporary folder]\n"
       "  --png-every-step     a picture after every step, step-NNN.png in the png folder [off]\n"
       "  --json-dir DIR       a JSON screen tree after every step, step-NNN.json in DIR [none]\n"
       "  --web HOST:PORT      use that account web service instead of the local test server;\n"
       "                       its signing key comes from the environment's QM_SIGNING_KEY\n"
       "                       [the local test server]\n"
       "  --gateway HOST:PORT  connect every gateway connection there instead of where the\n"
       "                       server list says [where the server list says]\n"
       "  --frame-ms N         milliseconds of the host's clock per frame, 1 to 1000 [16]\n"
       "  --real-time          the session follows the wall clock, each frame waiting its\n"
       "                       time, as --play does [the host's own clock, as fast as the\n"
       "                       logic and the test server go]\n"
       "  --real-time-from FILE  the scripts before FILE (one of the --script files) play on\n"
       "                       the host's own clock, FILE and those after it on the wall\n"
       "                       clock [none]\n"
       "  --limit-ms N         the longest a step waits for what it needs [30000]\n"
       "  --client-version V   the version the host reports [1.0.0]\n"
       "  --verbose            print the whole host log on standard error, and each step's\n"
       "                       dump on standard output [only the network lines and\n"
       "                       warnings; one line a step]\n"
       "  --play               after the scripts (none unless named), play by hand in a\n"
       "                       browser: the screen live, clicks as touches, the host's\n"
       "                       states, the dump and the wire log; the address to open is\n"
       "                       printed; steps typed here run too, \"quit\" ends [off]\n"
       "  --play-port N        serve the page on 127.0.0.1:N [a free port]\n"
       "  --help               this text\n"
       "\n"
       "steps (one a line in a steps file; \"#\" starts a comment):\n";
  u += steps_help();
  u += "\nserver commands of the local test server (server COMMAND):\n"
       "  give-piece TEMPLATE  give the player a piece of equipment\n"
       "  give-items ITEM N    give the player N of an item\n"
       "  level N              set the character's level\n"
       "  currency GOLD DIAMONDS  add money (may be negative)\n"
       "  vip N                set the VIP level\n"
       "  stamina N, exp N     add stamina, experience (may be negative)\n"
       "  new-character ACCOUNT  delete the account's characters and what the server kept of\n"
       "                       them: its next entry creates a new one\n"
       "  smithy-roll N        the next strengthening rolls N of 100 (above the chance fails)\n"
       "  enter-city, enter-dungeon TEMPLATE, leave-dungeon\n"
       "                       place the player in the city or a dungeon (12000-12999)\n"
       "  rebuild-dungeon      start the dungeon the player is in again\n"
       "  others-walk          the other players in the scene walk a few tiles\n"
       "  battle win|lose      how the next scripted battle ends\n"
       "  icon ICON VALUE FLAG [TYE]  push a main-screen badge\n"
       "  expbuff BUFF COEFFICIENT    push the experience buff\n"
       "  daily RESULT         the daily-task notice (0 opened, 1 refreshed)\n"
       "  open-list IDS        send the list of open features (ids joined by \"|\")\n"
       "  tasks                send the character's tasks (a new one gets task 1001)\n"
       "  task-give ID, task-finish ID  give a task; bring it to its target\n"
       "  task-legacy ID STATE TARGET   send the older progress push of a task\n"
       "  reward-complete      the accepted reward task reaches its target\n"
       "  activity-done THING  the activity thing is done as often as the day asks\n"
       "  pay PRODUCT          the channel's payment of a recharge product went through\n"
       "  feedback-ready ACTIVITY THING  a reward-back thing becomes ready to claim\n"
       "  garden-level N       set the level of the player's garden (1-51)\n"
       "  destiny-points N, destiny-energy N  set the destiny points, the destiny energy\n"
       "  destiny-seed N       seed the divination's draws, so that they play again alike\n"
       "  dungeon-pass FIRST LAST STARS  mark the dungeons FIRST to LAST (12001-12049) passed\n"
       "                       with STARS stars\n"
       "  dungeon-rounds N     the dungeon run under way took N rounds more\n"
       "  tower-floor N, tower-climb N  the tower run stands on floor N; the auto-climb under\n"
       "                       way climbs N floors\n"
       "  friend-request NAME  that player asks the character to become friends\n"
       "  mail-gift            a system mail with 500 spirit stones and 20 diamonds\n"
       "  resources SOUL HONOR  add war soul and prestige\n"
       "  insight N            add insight\n"
       "  guide-records TEXT   the guide's records (\"guide,step\" joined by \"|\", \"-\" none)\n"
       "  guide-refuse on|off  refuse the guide's reports that follow\n"
       "  helper TEXT          the progress the assistant screen's query is answered with\n"
       "  bosses clock HH:MM:SS  move the server's clock on to that time of day\n"
       "  bosses hp N          set the public boss's HP\n";
  u += devserver::fault_commands_help();
  return u;
}

void add_item_titles(headless::Screen& screen) {
  std::map<std::string, std::vector<std::string>> names;
  auto title = [&](const std::string& picture, const std::string& name) {
    std::vector<std::string>& n = names[picture];
    if (std::find(n.begin(), n.end(), name) == n.end()) n.push_back(name);
  };
  for (ResSection section : {ResSection::item, ResSection::gem, ResSection::destiny,
                             ResSection::equip, ResSection::fashion}) {
    for (std::int64_t id : resourceConf_ids(section)) {
      auto row = resource_name_icon(id);
      if (!row || row->icon.empty() || row->name.empty()) continue;
      title("res/icon/" + std::string(row->icon) + ".png", std::string(row->name));
    }
  }
  // The currencies' big pictures, which rewards show without a name beside them.
  for (const auto& [picture, name] : currency_pictures()) title(picture, name);
  // A picture two things of different names share stands for either: it shows both names.
  for (const auto& [picture, n] : names) {
    std::string shown;
    for (const std::string& name : n) shown += (shown.empty() ? "" : "/") + name;
    screen.picture_titles[picture] = shown;
  }
}

std::optional<ClientOptions> parse_client_args(int argc, const char* const* argv,
                                               std::string* error) {
  ClientOptions o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      *error = std::string(flag) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  auto number = [&](const char* v, const char* flag, std::int64_t* out) {
    try {
      std::size_t used = 0;
      long long n = std::stoll(v, &used);
      if (used != std::string(v).size() || n <= 0) throw 0;
      *out = n;
      return true;
    } catch (...) {
      *error = std::string(flag) + " needs a positive number";
      return false;
    }
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    std::int64_t n = 0;
    if (a == "--help" || a == "-h") {
      *error = "help";
      return std::nullopt;
    } else if (a == "--script") {
      if (!(v = need(i, "--script"))) return std::nullopt;
      o.scripts.push_back(v);
    } else if (a == "--interactive") {
      o.interactive = true;
    } else if (a == "--data") {
      if (!(v = need(i, "--data"))) return std::nullopt;
      o.data_dir = v;
    } else if (a == "--fresh") {
      o.fresh = true;
    } else if (a == "--png-dir") {
      if (!(v = need(i, "--png-dir"))) return std::nullopt;
      o.png_dir = v;
    } else if (a == "--png-every-step") {
      o.png_every_step = true;
    } else if (a == "--json-dir") {
      if (!(v = need(i, "--json-dir"))) return std::nullopt;
      o.json_dir = v;
    } else if (a == "--web") {
      if (!(v = need(i, "--web"))) return std::nullopt;
      o.web = v;
    } else if (a == "--gateway") {
      if (!(v = need(i, "--gateway"))) return std::nullopt;
      o.gateway = v;
    } else if (a == "--frame-ms") {
      if (!(v = need(i, "--frame-ms")) || !number(v, "--frame-ms", &n)) return std::nullopt;
      if (n > 1000) {
        *error = "--frame-ms needs 1 to 1000 milliseconds";
        return std::nullopt;
      }
      o.frame_ms = static_cast<int>(n);
    } else if (a == "--real-time") {
      o.real_time = true;
    } else if (a == "--real-time-from") {
      if (!(v = need(i, "--real-time-from"))) return std::nullopt;
      o.real_time_from = v;
    } else if (a == "--limit-ms") {
      if (!(v = need(i, "--limit-ms")) || !number(v, "--limit-ms", &n)) return std::nullopt;
      o.step_limit_ms = n;
    } else if (a == "--client-version") {
      if (!(v = need(i, "--client-version"))) return std::nullopt;
      o.client_version = v;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--play") {
      o.play = true;
    } else if (a == "--play-port") {
      if (!(v = need(i, "--play-port"))) return std::nullopt;
      if (std::string(v) == "0") {
        n = 0;  // a free port
      } else if (!number(v, "--play-port", &n) || n > 65535) {
        *error = "--play-port needs a port from 0 to 65535";
        return std::nullopt;
      }
      o.play_port = static_cast<int>(n);
    } else {
      *error = "unknown argument \"" + a + "\"";
      return std::nullopt;
    }
  }
  return o;
}

int run_client(const ClientOptions& o, std::istream& in, std::ostream& out, std::ostream& err) {
  Script script;
  auto name_of = [&o](std::size_t i) {
    return i < o.script_names.size() && !o.script_names[i].empty() ? o.script_names[i]
                                                                   : o.scripts[i];
  };
  // The file the wall clock is followed from, by the name its steps carry.
  std::string real_time_from;
  for (std::size_t i = 0; i < o.scripts.size() && real_time_from.empty(); ++i) {
    if (o.real_time_from == o.scripts[i] || o.real_time_from == name_of(i))
      real_time_from = name_of(i);
  }
  if (!o.real_time_from.empty() && real_time_from.empty()) {
    err << "--real-time-from names no --script: " << o.real_time_from << "\n";
    return 2;
  }
  for (std::size_t i = 0; i < o.scripts.size(); ++i) {
    const std::string& file = o.scripts[i];
    std::ifstream f(file);
    if (!f) {
      err << "cannot read the steps file " << file << "\n";
      return 2;
    }
    std::stringstream text;
    text << f.rdbuf();
    Script one = parse_script(text.str());
    for (const auto& e : one.errors) err << name_of(i) << ": " << e << "\n";
    if (!one.errors.empty()) return 2;
    for (Step& s : one.steps) s.file = name_of(i);
    script.steps.insert(script.steps.end(), one.steps.begin(), one.steps.end());
  }

  headless::HeadlessHost hh;
  hh.echo_log = o.verbose;
  // What crosses the wire, what goes wrong with the connection and the logic's warnings are
  // always shown; the rest of the log only with --verbose.
  hh.sockets.trace_wire = true;
  hh.echo_prefixes = {"【网络】", "【Warning】"};
  add_item_titles(hh.screen);
  hh.heartbeat_ms = 15000;  // so that the reply watchdog hears a silent server in a battle too
  hh.host.destiny.CQMGetQualityDes = [](int orb, int lv) { return destiny_description(orb, lv); };
  DataFolderLock data_lock;
  if (!o.data_dir.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(o.data_dir, ec);
    // Before anything in it is read or forgotten: a run on a folder another run is writing
    // would delete or tear what that one writes.
    if (auto e = data_lock.take(o.data_dir)) {
      err << *e << "\n";
      return 2;
    }
    // A forgetting an earlier run began is finished before anything in the folder is read:
    // half of it forgotten would sign in with an account the test server no longer knows.
    const std::filesystem::path dir = o.data_dir;
    if (std::filesystem::exists(dir / kForgettingFile, ec)) {
      if (auto e = finish_forgetting(dir, o.at_forget_step)) {
        err << "cannot finish forgetting what " << o.data_dir << " held: " << *e << "\n";
        return 2;
      }
      out << "an earlier --fresh on " << o.data_dir
          << " ended before it forgot everything: forgot the rest\n";
    }
    if (o.fresh) {
      if (auto e = forget(dir, o.at_forget_step)) {
        err << "cannot forget what " << o.data_dir << " holds: " << *e << "\n";
        return 2;
      }
    }
    if (auto e = hh.store.open(o.data_dir)) {
      err << "cannot open the store in " << o.data_dir << ": " << *e << "\n";
      return 2;
    }
  }
  if (o.client_version) hh.web.game_version = *o.client_version;
  if (o.gateway) {
    std::string host;
    int port = 0;
    if (!split_address(*o.gateway, &host, &port)) {
      err << "--gateway needs HOST:PORT, not " << *o.gateway << "\n";
      return 2;
    }
    hh.sockets.redirect = std::pair{host, port};
  }
  std::ofstream record;
  if (!o.record_file.empty()) {
    record.open(o.record_file, std::ios::binary | std::ios::trunc);
    if (!record) {
      err << "cannot write the recording " << o.record_file << "\n";
      return 2;
    }
    hh.sockets.record = &record;
  }

  if (o.on_host) o.on_host(hh);

  Config config;
  std::unique_ptr<LocalServer> local;
  std::unique_ptr<Logic> logic;
  if (o.web) {
    if (!split_address(*o.web, &config.CONF_WEBSERVER_IP, &config.CONF_WEBSERVER_PORT)) {
      err << "--web needs HOST:PORT, not " << *o.web << "\n";
      return 2;
    }
    hh.web.set_signing_key(o.signing_key);
  } else {
    std::string key = fresh_key();
    hh.web.set_signing_key(key);
    local = std::make_unique<LocalServer>(key);
    if (!o.data_dir.empty()) {
      auto path = (std::filesystem::path(o.data_dir) / devserver::AccountBook::kFileName).string();
      if (auto e = local->peers.book.keep_in(path)) {
        err << "cannot keep the test server's accounts in " << path << ": " << *e << "\n";
        return 2;
      }
      // The characters as the game left them, beside the accounts.
      if (auto e = local->dev.gateway.characters.keep_in(path)) {
        err << "cannot keep the test server's characters in " << path << ": " << *e << "\n";
        return 2;
      }
    }
    auto schemas = [&logic](int id) -> const Schema* {
      const Message* m = logic ? logic->net.QMProtGetBase(id) : nullptr;
      return m ? &m->schema() : nullptr;
    };
    local->dev.gateway.use_schemas(schemas);
    // The test server's time runs on the host's clock, from the moment the run began. On the
    // host's own clock the session starts at 10:00:00 of the server's day, so that what the
    // server's schedules show (the tournament, the bosses) is the same whenever it runs.
    std::int64_t began = local->dev.gateway.clock();
    if (!o.real_time && !o.play) {
      const std::int64_t zone = Config{}.CONF_SERVER_UTC_OFFSET;
      began = began - ((began + zone) % 86400 + 86400) % 86400 + 10 * 3600;
    }
    local->dev.gateway.clock = [&hh, began] { return began + hh.tick_ms / 1000; };
    // Read live, so that a step moving the server's clock moves the heartbeat's replies too.
    local->peers.road.server_time = [gateway = &local->dev.gateway] { return gateway->clock(); };
    if (!local->start(schemas)) {
      err << "cannot start the local test server on loopback\n";
      return 2;
    }
    if (o.on_local_server) o.on_local_server(*local);
    config.CONF_WEBSERVER_IP = "127.0.0.1";
    config.CONF_WEBSERVER_PORT = local->peers.web_port();
    out << "local test server: account web service on 127.0.0.1:" << local->peers.web_port()
        << ", gateway on 127.0.0.1:" << local->dev.gateway.port() << "\n";
  }

  // Every logic of the run (a reconnect builds a new one) declares into one schema cache.
  auto schema_cache = std::make_shared<SchemaCache>();
  auto start_logic = [&] {
    logic = std::make_unique<Logic>(hh.host, config, schema_cache);
    logic->skip_quiet_frames(!o.every_step_each_frame);
    hh.attach(logic.get());
    logic->start();
    hh.store.flush();
    return logic.get();
  };
  start_logic();

  Session::Options so;
  so.frame_ms = o.frame_ms;
  // Servers elsewhere answer on the wall's time, not the host's.
  so.real_time = o.real_time || o.play || !local;
  so.real_time_from = real_time_from;
  so.step_limit_ms = o.step_limit_ms;
  // Without a folder named, the pictures go beside the data, never into the current folder.
  std::string png_dir = o.png_dir;
  if (png_dir.empty()) {
    png_dir = (o.data_dir.empty() ? std::filesystem::temp_directory_path() / "qmclient-png"
                                  : std::filesystem::path(o.data_dir) / "png")
                  .string();
  }
  so.png_dir = png_dir;
  so.print_dump = o.print_dumps || o.verbose;
  if (!so.print_dump) so.dump_dir = png_dir;
  so.battle_timeline = o.verbose;
  so.json_dir = o.json_dir;
  so.png_every_step = o.png_every_step;
  so.errors = &err;
  if (o.after_step) {
    so.after_step = [&](const std::string& where) { o.after_step(where, *logic, hh); };
  }
  // The host's fresh start for a reconnect: the old logic ends, a new one starts and finds the
  // login the old one handed over.
  so.restart = [&]() -> Logic* {
    hh.begin_fresh_start();
    logic.reset();
    return start_logic();
  };
  // Every store's failed writes since the last look, joined; none when all went in.
  auto save_failures = [&]() -> std::optional<std::string> {
    std::vector<std::string> all = hh.store.take_failures();
    if (local) {
      for (std::string& f : local->dev.gateway.take_save_failures()) {
        all.push_back("characters: " + f);
      }
      for (std::string& f : local->peers.book.take_save_failures()) all.push_back("accounts: " + f);
    }
    if (all.empty()) return std::nullopt;
    std::string out;
    for (const std::string& f : all) out += (out.empty() ? "" : "; ") + f;
    return out;
  };
  so.save_failures = save_failures;
  if (local) {
    so.peers = [&local](int ms) { local->dev.wait(ms); };
    // On the host's clock the local peers' answers arrive in the frame after the request,
    // whatever the machine's load: a frame does not begin before they have. What either side
    // sent and the other has neither read nor has waiting on its socket is still in the
    // kernel; bytes that never arrive (a connection closed with them on the way) are written
    // off after a while, so that later frames wait only for their own. A reply of the account
    // web service is waited for too, unless the service is told to be slow (a time-out to see).
    if (!o.gateway && !o.real_time) {
      so.settle = [&local, &hh, lost_up = 0LL, lost_down = 0LL]() mutable {
        const devserver::Gateway& g = local->dev.gateway;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
        while (hh.web.pending() > 0 && local->peers.web.delay_ms == 0 &&
               std::chrono::steady_clock::now() < until + std::chrono::milliseconds(900)) {
          hh.web.wait(10);
        }
        for (;;) {
          const long long up = hh.sockets.bytes_sent - lost_up - g.bytes_read - g.unread();
          const long long down =
              g.bytes_written - lost_down - hh.sockets.bytes_received - hh.sockets.unread();
          if (up <= 0 && down <= 0) return;
          if (std::chrono::steady_clock::now() > until) {
            lost_up += std::max(0LL, up);
            lost_down += std::max(0LL, down);
            return;
          }
          // The server takes what reaches it as its next poll would.
          if (down > 0) {
            hh.sockets.wait_readable(1);
          } else {
            local->dev.wait(1);
          }
        }
      };
    }
    so.server = [&local](const std::string& c) { return local->command(c); };
  }
  for (const std::string& dir : {png_dir, o.json_dir}) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  }
  Session session(hh, *logic, so, out);
  // The first screen, as start-up left it, is step 0: the script's steps count from 1.
  session.number_next(0);
  session.run(Step{});

  bool passed = session.run_all(script.steps);
  int played = session.steps_run() - 1, ok = session.steps_passed() - 1;
  // The steps of the branches not taken are not the session's.
  int total = static_cast<int>(script.steps.size()) - session.steps_skipped();
  if (passed) {
    out << "road played: " << ok << " of " << total << " steps passed\n";
  } else {
    const Step* failed = session.failed_step();
    std::string where =
        failed ? failed->file + ":" + std::to_string(failed->line) : std::string("a step");
    std::string summary = "road stopped at " + where + ": " + std::to_string(ok) + " of " +
                          std::to_string(total) + " steps passed, " +
                          std::to_string(std::max(0, total - played)) + " not played\n";
    out << summary;
    err << summary;
  }
  if (o.interactive && !o.play) {
    session.set_real_time(true);  // the client and the server run on while a person types
    prompt_loop(session, in, out);
  }
  if (o.play) {
    PlayServer play;
    if (auto e = play.start(o.play_port)) {
      err << "cannot serve the play page: " << *e << "\n";
      return 2;
    }
    out << "play: open " << play.address()
        << " in a browser (steps typed here run too; \"quit\" ends)" << std::endl;
    play_loop(session, play, hh, in, out);
    play.stop();
    headless::release_render_caches();
  }
  hh.store.flush();
  if (local) local->dev.gateway.save();
  if (auto why = save_failures()) {
    err << "the run's last saves failed: " << *why << "\n";
    return 1;
  }
  // A step typed at the prompt or on the page fails its save as a scripted one does: the run
  // did not keep what it showed.
  if (passed && session.saves_failed() > 0) {
    err << "saves failed in " << session.saves_failed() << " of the run's steps\n";
    return 1;
  }
  return passed ? 0 : 1;
}
}  // namespace qm::app
