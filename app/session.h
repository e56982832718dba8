// A scripted session: steps a person would take on the screen (touch a control found by its
// text, picture or handler; type into an edit box; wait; expect a text), played against the
// logic in the headless host, with the screen's text dump after each step.
//
// Steps file: one step a line; blank lines and lines starting with "#" are skipped. The steps
// that touch (touch, type, answer, close-tip, drag, swipe, walk, touch-figure, battle) go
// through the hit test a finger goes through: a step naming a control puts the finger on a
// point of it the hit test gives to it, and fails, naming what stands over it, when there is
// none; a walk, a figure's touch and a battle need the walking scene under the finger.
//   touch text|picture|handler WHAT   touch the shown control (a label touches its button)
//   touch guided                      touch the control that shows the guide's pointer
//   touch at X Y                      touch the point (X, Y) of the screen (origin bottom left):
//                                     the topmost touchable thing there, as a finger would
//   type N TEXT                       type TEXT into the Nth shown edit box (from 1), then
//                                     end editing; "" types nothing
//   wait MS                           run frames for MS milliseconds
//   expect TEXT                       wait until a shown text, box, edit box's text, the host's
//                                     reconnect box or a new floating text holds TEXT
//   expect-ingame                     wait until the hand-over into the game has run
//   answer ok|cancel                  answer the message box on top
//   reconnect                         answer the host's reconnect box: the host starts a fresh
//                                     logic, which takes the login handed over and reconnects
//   png FILE                          draw the screen into a PNG file
//   open N [TEXT]                     open the screen of router type N, as a feature would,
//                                     with TEXT as its value (open 109 7|2 plays that plot)
//   call HANDLER [N]                  the host calls a handler of the logic by name, with N:
//                                     its own callbacks; a control's handler is refused
//   close-tip                         a touch anywhere: closes the newest tip layer
//   server COMMAND                    ask the local test server to act: give-piece TEMPLATE,
//                                     level N, currency GOLD DIAMONDS, vip N, and the fault
//                                     switches drop, silent on|off, refuse on|off, web-slow MS,
//                                     web-error on|off (devserver/faults.h)
//   walk TX TY                        the player's figure walks to that tile of the scene; a
//                                     monster met on the way is touched. Fails, naming why,
//                                     unless the figure comes to stand on the tile (or stood
//                                     there): no way, a blocked tile, a battle or another scene
//   touch-figure NAME                 the player's figure walks to the figure of that name in
//                                     the scene and touches it; fails when no way leads beside it
//                                     or another monster is met on the way
//   expect-scene TEMPLATE             wait until the scene of that template stands: its change
//                                     run to its end, the player's figure placed in it
//   dump                              nothing but the dump
//   battle MODULE ACTOR [GROUP]       enters a battle of that module against the actor, as
//                                     the walking scene's monster touch does
//   battle-over                       waits until the battle has ended and been left
//   drag FROM TO [N]                  drags the shown draggable cell showing picture FROM and
//                                     lets it go over the Nth (from 1) shown object showing
//                                     picture TO; "-" for TO lets it go outside every target
//   swipe X0 Y0 X1 Y1                 a finger drawn from (X0, Y0) to (X1, Y1) over a page or
//                                     scroll view: the page view turns to its next page
//                                     (drawn leftwards) or its last (rightwards), the scroll view
//                                     moves its content with the finger, within its reach
//   land PICTURE                      ends the host's flight of the newest shown picture
//   if TEXT / else / end              the steps up to else (or end) play when TEXT is shown
//                                     now, the steps from else to end when it is not; they
//                                     nest, and a file closes every if it opens
//   if-touchable text|picture|handler WHAT
//                                     an if decided by whether a finger reaches that control
//                                     now (a folded bar's icon does not)
// touch, type, answer, reconnect and expect wait for what they need, at most the step limit.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {
class Logic;
}
namespace qm::headless {
class HeadlessHost;
}

namespace qm::app {

struct Step {
  enum class Op {
    Touch,
    Type,
    Wait,
    Expect,
    ExpectInGame,
    Answer,
    Png,
    Open,
    Server,
    Dump,
    Call,
    CloseTip,
    Reconnect,
    Walk,
    TouchFigure,
    ExpectScene,
    Battle,
    BattleOver,
    Drag,
    Swipe,
    Land,
    If,
    Else,
    End
  };
  enum class By { Text, Picture, Handler, At, Guided };
  Op op = Op::Dump;
  By by = By::Text;
  std::string what;       // touch: the text, picture or handler; expect: the text; png: the
                          // file; server: the command
  double x = 0, y = 0;    // touch at: the point; swipe: where the finger goes down
  double x1 = 0, y1 = 0;  // swipe: where it comes up
  int box = 0;            // type: the edit box, from 1
  std::string text;       // type: what is typed
  std::int64_t ms = 0;    // wait
  int answer = 1;         // answer: 1 OK, 0 cancel
  int router = 0;         // open: the router type
  std::optional<std::int64_t> arg;    // call: the number handed to the handler;
                                      // expect-scene: the template
  int tx = 0, ty = 0;                 // walk: the tile
  int line = 0;                       // where it stood in its file
  std::string file;                   // and the file, when it came from one
  std::vector<std::int64_t> numbers;  // battle: module, actor and maybe the monster group
  bool reach = false;                 // if-touchable: what decides is whether a finger reaches
                                      // the control (by, what), not a text shown
};

// One line: a step, nothing (blank or comment), or the reason it is not a step.
struct ParsedLine {
  std::optional<Step> step;
  std::string error;
};
ParsedLine parse_step(std::string_view line, int line_no = 0);

struct Script {
  std::vector<Step> steps;
  std::vector<std::string> errors;  // "line N: reason"
};
Script parse_script(std::string_view text);

class Session {
 public:
  struct Options {
    // Each frame moves the headless clock by this much. The session runs on that clock, as
    // fast as the logic and the peers go; a web transfer under way is waited for in real time
    // (at most a frame's time each frame), as it runs elsewhere.
    int frame_ms = 16;
    // The clock follows the real one instead: each frame waits until frame_ms of real time
    // has passed since the last, then moves the clock by what passed (playing by hand).
    bool real_time = false;
    // From the first step of this steps file on (a Step's file), the clock follows the real one;
    // "" never.
    std::string real_time_from;
    // The longest touch, type and expect wait for their target.
    std::int64_t step_limit_ms = 30000;
    // A player's pace: the host's clock runs this long before each touch, as a person looks
    // at the screen before touching it, so that what the host times (a floating text) has
    // its time on the screen and leaves as it would.
    std::int64_t touch_pace_ms = 800;
    // Where png steps with a relative file name write; "" the current directory.
    std::string png_dir;
    // Print the header before each step and the dump after it; else one line a step, with
    // whether it passed.
    bool print_dump = true;
    // Where each step's header, note and dump go as step-NNN.txt; "" nowhere.
    std::string dump_dir;
    // Lets peers run in this process (the local test server): called while a frame waits
    // for its time, with the longest it may take.
    std::function<void(int timeout_ms)> peers;
    // On the host's clock, waits until what the logic and the peers have sent each other has
    // reached the other side's socket: on a loaded machine the kernel hands loopback bytes on
    // a moment later, and a frame that went on without them would move every count-down of
    // the session. None: nothing to wait for.
    std::function<void()> settle;
    // Carries out a server step's command; the reason when it cannot. None: no server here.
    std::function<std::optional<std::string>(const std::string& command)> server;
    // A fresh start of the logic, when the host was asked for one (its reconnect box was
    // answered): ends the old logic and returns the new one, started. None: no restart here.
    std::function<Logic*()> restart;
    // Where a failed step is told, with its file and line; none: with the dump.
    std::ostream* errors = nullptr;
    // After every step: the screen as a JSON tree (step-NNN.json) in this folder, and a PNG
    // (step-NNN.png) in png_dir; "" and false for none.
    std::string json_dir;
    bool png_every_step = false;
    // battle-over prints the battle's timeline from the host's journal.
    bool battle_timeline = false;
    // Called after every step with where it stands ("file:line"): a test's look at the logic
    // between steps.
    std::function<void(const std::string& where)> after_step;
    // Why the run's saves failed since the last call (the stores of the test server and of
    // the host); none when they did not. A step during which a save failed has failed.
    std::function<std::optional<std::string>()> save_failures;
  };

  Session(headless::HeadlessHost& hh, Logic& logic, Options options, std::ostream& out);

  // Runs one step and prints the dump after it. The reason when it failed.
  std::optional<std::string> run(const Step& step);
  // Runs the steps in order; stops at the first that fails. True when all passed.
  bool run_all(const std::vector<Step>& steps);
  // One frame of the host: clock, peers, delayed calls, the frame function.
  void frame();
  // Frames until cond holds or limit_ms of the clock passed; whether it held.
  bool frames_until(const std::function<bool()>& cond, std::int64_t limit_ms);

  // From now on the clock follows the wall (a prompt waiting for a person) or not.
  void set_real_time(bool on) {
    opt_.real_time = on;
    last_frame_real_ms_ = -1;
  }

  int steps_run() const { return steps_run_; }
  // The number the next step's line and files carry: 1 by default; a session that shows its
  // start screen first as step 0 numbers its script's steps from 1, as its summary counts them.
  void number_next(int n) { number_base_ = n - steps_run_; }
  int steps_passed() const { return steps_passed_; }
  // Steps of a branch not taken (run_all plays them not).
  int steps_skipped() const { return steps_skipped_; }
  // Steps during which a save failed, wherever they came from (a script, the prompt).
  int saves_failed() const { return saves_failed_; }
  // The step that failed last, none while every step passed.
  const Step* failed_step() const { return failed_; }
  // The logic now running (a fresh start replaces it).
  Logic& logic() const { return *logic_; }

 private:
  // The peers take what was sent to them and answer, with the bytes on both ways arrived.
  void peers_now();
  void restart_if_asked();
  void write_after_step();
  // The controls a touch step names, shown, enabled and touchable, in the screen's order.
  std::vector<int> touch_targets(const Step& step) const;
  // Frames until a finger reaches one of the nodes find gives (the first it reaches: target,
  // and at, the point): none then; "" when find gave nothing to the end, else why a finger
  // could not reach the first.
  std::optional<std::string> wait_for_reach(const std::function<std::vector<int>()>& find,
                                            std::int64_t limit, int& target,
                                            std::pair<double, double>& at);
  std::optional<int> edit_box(int n) const;
  bool sees(const std::string& text);
  std::optional<std::string> do_step(const Step& step);
  // "" when the scene of that template stands, built to its end with the player's figure
  // placed in it; else what it still waits for.
  std::string scene_stands(std::int64_t template_id);
  // The monsters of the walking scene now, to name the one a walk meets (the battle may take
  // the scene away with it), and the battle just begun against one of them.
  struct MonsterSeen {
    std::int64_t actor;
    std::string name;
    std::pair<int, int> at;
  };
  std::vector<MonsterSeen> monsters_seen();
  std::string battle_met(const std::vector<MonsterSeen>& monsters) const;
  // The walk step: the reason when the figure did not come to stand on the tile asked.
  std::optional<std::string> walk(const Step& step);

  headless::HeadlessHost& hh_;
  Logic* logic_;
  Options opt_;
  std::ostream& out_;
  std::size_t toast_seen_ = 0;  // floating texts before this one were matched already
  std::int64_t last_frame_real_ms_ = -1;
  std::set<int> typed_;  // edit boxes the player typed into
  std::string note_;     // what the last step has to say besides the dump
  int steps_run_ = 0;
  int number_base_ = 1;  // the number of a step is steps_run_ - 1 + number_base_
  int steps_passed_ = 0;
  int steps_skipped_ = 0;
  int saves_failed_ = 0;
  const Step* failed_ = nullptr;
  bool condition_ = false;           // what the last if found
  std::int64_t battle_from_ms_ = 0;  // where the running battle's timeline starts
};

// While it lives, the hidden-text edit boxes (passwords and their digests) show bullets, so
// that no dump or picture of the screen carries them in the clear.
class MaskedSecrets {
 public:
  explicit MaskedSecrets(headless::HeadlessHost& hh);
  ~MaskedSecrets();
  MaskedSecrets(const MaskedSecrets&) = delete;
  MaskedSecrets& operator=(const MaskedSecrets&) = delete;

 private:
  headless::HeadlessHost& hh_;
  std::vector<std::pair<int, std::string>> saved_;
};

// The text form of a step, as a steps file writes it.
std::string describe(const Step& step);
// Every step, one a line, for help texts.
const char* steps_help();

}  // namespace qm::app
