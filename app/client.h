// The main program's run: the local test server on loopback (unless an account web service is
// named), the settings store, the logic in the headless host and a scripted session, then the
// prompt when asked.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qm {
class Logic;
}

namespace qm::headless {
class Screen;
class HeadlessHost;
}  // namespace qm::headless

namespace qm::app {

struct LocalServer;

// The lines written to a file descriptor (standard input), taken as they arrive: whatever
// waits there is read at once, so that lines written together are all at hand, not each only
// when the next write comes.
class InputLines {
 public:
  explicit InputLines(int fd) : fd_(fd) {}
  // The next whole line come so far (without its end, nor a carriage return), reading what
  // waits without blocking; at the input's end, what is left of a last line; none else.
  std::optional<std::string> next();
  // The input ended and every line was taken.
  bool ended() const { return eof_ && buf_.empty(); }

 private:
  int fd_;
  std::string buf_;
  bool eof_ = false;
};

struct ClientOptions {
  // The steps files to play, one after the other. None named: the default session (the login
  // road, the character and the bag: default_scripts()).
  std::vector<std::string> scripts;
  // How the step lines name each of them, by place; none (or "") names a file as scripts
  // gives it.
  std::vector<std::string> script_names;
  // After the script, read steps one by one at a prompt; the client and the server go on
  // running while it waits.
  bool interactive = false;
  // An account web service to use instead of the local test server: "host:port". Its
  // signing key then comes from signing_key.
  std::optional<std::string> web;
  std::string signing_key;
  // Every gateway connection goes to "host:port" instead of the address the server list names.
  std::optional<std::string> gateway;
  // Where the settings, the saved accounts and the local test server's accounts are kept;
  // "" keeps them in memory.
  std::string data_dir;
  // Forget what data_dir holds before starting.
  bool fresh = false;
  // Called before each step of forgetting what data_dir holds ("mark", "remove FILE",
  // "unmark"): a test's way to end the run there.
  std::function<void(const std::string& step)> at_forget_step;
  // Where pictures go: png steps with a file named without a folder, and the pictures of
  // every step; "" the current directory.
  std::string png_dir;
  // A picture after every step (step-NNN.png in png_dir).
  bool png_every_step = false;
  // A JSON screen tree after every step (step-NNN.json) in this folder; "" for none.
  std::string json_dir;
  // Milliseconds of the host's clock per frame (1 to 1000).
  int frame_ms = 16;
  // The session follows the wall clock (as --play does) instead of the host's own.
  bool real_time = false;
  // One of the scripts: from its first step on the session follows the wall clock, the scripts
  // before it play on the host's own ("" none). The steps under test then run on real time
  // without waiting the wall's time for the road that leads to them.
  std::string real_time_from;
  // The longest touch, type, answer, reconnect and expect wait.
  std::int64_t step_limit_ms = 30000;  // a battle with a wave change runs longer than 10 s
  // The version the host reports (the local gateway accepts 1.0.0 and later).
  std::optional<std::string> client_version;
  // Where the bytes received from the gateway are recorded; "" records nothing.
  std::string record_file;
  // Every frame runs every step of the logic, a quiet one too: a test's way to show that a
  // frame ending early changes nothing a player sees.
  bool every_step_each_frame = false;
  // Print the host log as it comes, and every step's dump (as print_dumps).
  bool verbose = false;
  // Print every step's header before it and its dump after it; else one line a step, and the
  // dumps go to step-NNN.txt beside the pictures.
  bool print_dumps = false;
  // After the scripts (none by default), play by hand: the client runs in real time and a
  // page on 127.0.0.1:play_port (0: a free port) shows the screen live and takes clicks as
  // touches (app/play.h); steps typed at standard input run too, "quit" ends.
  bool play = false;
  int play_port = 0;
  // Called once the host is set up, before the first logic starts: a benchmark's way to wrap
  // the host's operations (the socket's) and its frame (HeadlessHost::run_loop).
  std::function<void(headless::HeadlessHost&)> on_host;
  // Called once the local test server is wired, before the first step: a test's way to watch
  // what crosses it.
  std::function<void(LocalServer&)> on_local_server;
  // Called after every step with where it stands ("file:line"), the logic then running and
  // the host: a test's way to check the logic between steps.
  std::function<void(const std::string& where, Logic& logic, headless::HeadlessHost& hh)>
      after_step;
};

// The steps files of the default session, in the folder of the program's steps.
std::vector<std::string> default_scripts(const std::string& steps_dir);
// How the step lines name the default session's files: by their place in the sources
// ("app/road.steps"), as a run from there gives them.
std::vector<std::string> default_script_names();

// Holds a data folder for one run, so that two runs never write one folder at once: a second
// take of the same folder, by this process or another, is refused while the first is held.
class DataFolderLock {
 public:
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Takes the folder (it must exist); the reason when it cannot, naming the run holding it.
  std::optional<std::string> take(const std::string& dir);
  static constexpr const char* kFileName = "run.lock";

 private:
  int fd_ = -1;
};

// The mark --fresh leaves in the data folder while it forgets: a run that finds it finishes
// the forgetting before it opens anything there.
inline constexpr const char* kForgettingFile = "forgetting";

// 0 when every step passed, 1 when a step failed or a save did, 2 when the run could not
// start.
int run_client(const ClientOptions& options, std::istream& in, std::ostream& out,
               std::ostream& err);

// Names the item icons (plain items, gems, orbs, pieces, fashions) for the drawn pictures, so
// that a cell without art shows what it holds; the first id of an icon names it.
void add_item_titles(headless::Screen& screen);

// Reads the command line; the reason when it cannot, or "help" for --help.
std::optional<ClientOptions> parse_client_args(int argc, const char* const* argv,
                                               std::string* error);
// Every option and step with its default.
std::string client_usage();

}  // namespace qm::app
