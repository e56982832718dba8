/*
 * Reads a script of one-line steps and plays it against the headless host and the logic.
 * parse_script turns the text into Step values and checks that if, else and end pair up; run_all
 * picks the steps whose branch holds; run numbers, prints and dumps around do_step, which acts and
 * returns nothing on success or the reason for failure. Waiting goes through frames_until, which
 * calls frame() so that host, peers and logic keep moving. condition_ carries an if's result to
 * run_all, note_ carries a remark to run, and logic_ may point to another logic after any frame.
 */
#include "app/session.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <ostream>
#include <thread>

#include "battle/battle.h"
#include "headless/headless_host.h"
#include "headless/layout_check.h"
#include "headless/render.h"
#include "runtime/logic.h"
#include "runtime/util.h"
#include "scene/scene.h"

namespace qm::app {

namespace {

// The result is a view into the caller's text, so that text must outlive it; blanks alone give an
// empty view.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A carriage return is dropped at the end, so a script with CRLF line ends parses like one with
  // plain newlines.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The first word and what follows it.
std::pair<std::string_view, std::string_view> word(std::string_view s) {
  // Trimming first means a blank found below ends a real word and is not at position 0. " type 2
  // a b " gives "type" and "2  a b": blanks inside the rest stay as they are. An empty text gives
  // two empty views.
  s = trim(s);
  std::size_t sp = s.find_first_of(" \t");
  if (sp == std::string_view::npos) return {s, {}};
  return {s.substr(0, sp), trim(s.substr(sp + 1))};
}

// A finite decimal number, the whole text.
std::optional<double> decimal(std::string_view s) {
  // Without the check for empty, strtod would read nothing, end would equal the start, which is
  // also the end, and "" would pass as 0.
  if (s.empty() || s.size() > 32) return std::nullopt;
  // A string_view need not end in a null character, which strtod relies on, so it reads from a
  // copy.
  std::string t(s);
  char* end = nullptr;
  double v = std::strtod(t.c_str(), &end);
  // The whole text must be used up: "12px" stops at the p and is refused. strtod also reads "inf"
  // and turns 1e999 into infinity; isfinite turns both away.
  if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

// How a step names a control: by its text, its picture or its touch handler.
std::optional<Step::By> control_by(std::string_view by) {
  if (by == "text") return Step::By::Text;
  if (by == "picture") return Step::By::Picture;
  if (by == "handler") return Step::By::Handler;
  // An empty result is no error yet: touch goes on to try guided and at, while if-touchable
  // refuses the line.
  return std::nullopt;
}

// Handler is what remains, so At and Guided would come out as "handler" too; describe deals with
// those two before it calls this for a touch.
const char* control_by_name(Step::By by) {
  return by == Step::By::Text ? "text" : by == Step::By::Picture ? "picture" : "handler";
}

std::string number_text(double v) {
  char buf[32];
  // %g keeps six significant digits and drops trailing zeros: 56.0 prints as 56 and 100.25 as
  // 100.25. It serves messages and step texts, not calculation.
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

std::int64_t real_ms() {
  using namespace std::chrono;
  // The steady clock does not jump when the system time is set, so differences between two calls
  // hold; a single value says nothing about the time of day.
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// For as long as this object lives, the edit boxes that hide their text hold six asterisks,
// whatever the length of the real text, so neither the text nor its length gets into a dump or
// picture.
MaskedSecrets::MaskedSecrets(headless::HeadlessHost& hh) : hh_(hh) {
  for (int id : hh.screen.find_by_kind(headless::Kind::EditBox)) {
    const headless::Node* n = hh.screen.node(id);
    // An empty box is left empty, so a dump still tells a field not filled in from one that is.
    if (!n->hides_text() || n->text.empty()) continue;
    // The text is copied before the next call overwrites it in the node.
    saved_.emplace_back(id, n->text);
    hh.host.CQMSetEditboxContent(id, "******");
  }
}

// Puts the real texts back at the end of the scope. No frame may run before that, or the logic
// would work with asterisks in its boxes; the places that use this class only draw, dump or write
// files meanwhile.
MaskedSecrets::~MaskedSecrets() {
  for (const auto& [id, text] : saved_) hh_.host.CQMSetEditboxContent(id, text);
}

// Three results are possible: a step; an error; or neither, for a blank line or one that starts
// with #. A step and an error do not come together, as fail is called before out.step is set.
ParsedLine parse_step(std::string_view line, int line_no) {
  ParsedLine out;
  std::string_view s = trim(line);
  if (s.empty() || s.front() == '#') return out;
  auto [op, rest] = word(s);
  Step st;
  // The line number travels with the step, so that run can name the place in its header and in the
  // error.
  st.line = line_no;
  auto fail = [&](std::string why) {
    out.error = std::move(why);
    return out;
  };
  if (op == "touch") {
    auto [by, what] = word(rest);
    if (auto named = control_by(by)) {
      st.by = *named;
    } else if (by == "guided" && what.empty()) {
      // There is no control to name, so this leaves before the check below that asks for one.
      // "touch guided x" does not come here but ends in the refusal.
      st.op = Step::Op::Touch;
      st.by = Step::By::Guided;
      out.step = std::move(st);
      return out;
    } else if (by == "at") {
      // ys takes all that follows the first number, so "touch at 10 20 30" has "20 30" as its y,
      // which decimal refuses because of the blank.
      auto [xs, ys] = word(what);
      auto x = decimal(xs), y = decimal(ys);
      if (!x || !y) return fail("touch at needs the point's x and y on the screen");
      st.op = Step::Op::Touch;
      st.by = Step::By::At;
      st.x = *x;
      st.y = *y;
      out.step = std::move(st);
      return out;
    } else {
      return fail("touch needs text, picture or handler, then what to touch; at X Y; or guided");
    }
    if (what.empty()) return fail("touch " + std::string(by) + " needs what to touch");
    st.op = Step::Op::Touch;
    st.what = std::string(what);
  } else if (op == "type") {
    auto [n, text] = word(rest);
    auto box = whole_number(n);
    if (!box || *box < 1) return fail("type needs the edit box's number (from 1), then the text");
    st.op = Step::Op::Type;
    st.box = static_cast<int>(*box);
    // Two quote marks alone stand for an empty text, and so does leaving the text out: "type 1"
    // and "type 1 \"\"" give the same step. Blanks between words are typed as written.
    st.text = text == "\"\"" ? std::string() : std::string(text);
  } else if (op == "wait") {
    auto ms = whole_number(rest);
    if (!ms || *ms < 0) return fail("wait needs a number of milliseconds");
    st.op = Step::Op::Wait;
    st.ms = *ms;
  } else if (op == "expect") {
    if (rest.empty()) return fail("expect needs a text");
    st.op = Step::Op::Expect;
    // The whole rest of the line is the text, blanks inside included, so a phrase needs no quotes.
    st.what = std::string(rest);
  } else if (op == "expect-ingame") {
    if (!rest.empty()) return fail("expect-ingame takes nothing more");
    st.op = Step::Op::ExpectInGame;
  } else if (op == "answer") {
    if (rest == "ok") {
      // 1 and 0 are what do_step turns into the box's first and second button.
      st.answer = 1;
    } else if (rest == "cancel") {
      st.answer = 0;
    } else {
      return fail("answer needs ok or cancel");
    }
    st.op = Step::Op::Answer;
  } else if (op == "png") {
    if (rest.empty()) return fail("png needs a file name");
    st.op = Step::Op::Png;
    st.what = std::string(rest);
  } else if (op == "open") {
    auto [n, more] = word(rest);
    auto type = whole_number(n);
    if (!type) return fail("open needs a router type");
    st.op = Step::Op::Open;
    st.router = static_cast<int>(*type);
    st.text = std::string(more);  // a value handed to the screen, as a feature would
  } else if (op == "server") {
    if (rest.empty()) return fail("server needs a command");
    st.op = Step::Op::Server;
    st.what = std::string(rest);
  } else if (op == "dump") {
    if (!rest.empty()) return fail("dump takes nothing more");
    st.op = Step::Op::Dump;
  } else if (op == "call") {
    auto [name, n] = word(rest);
    if (name.empty()) return fail("call needs a handler name, then maybe a number");
    st.op = Step::Op::Call;
    st.what = std::string(name);
    // Without a number arg stays unset, which differs from 0: do_step then calls the handler with
    // no argument at all.
    if (!n.empty()) {
      auto v = whole_number(n);
      if (!v) return fail("call takes a whole number after the handler name");
      st.arg = *v;
    }
  } else if (op == "drag") {
    // Both names are cut at blanks, so neither the picture dragged nor the target's may contain
    // one.
    auto [from, tail] = word(rest);
    auto [to, more] = word(tail);
    if (from.empty() || to.empty()) return fail("drag needs a picture to drag and a target");
    st.op = Step::Op::Drag;
    st.what = std::string(from);
    st.text = std::string(to);
    // box, the edit box number in a type step, here counts the shown targets from 1. "drag a.png
    // b.png" means the first b.png, "drag a.png b.png 2" the second.
    st.box = 1;
    if (!more.empty()) {
      auto v = whole_number(more);
      if (!v || *v < 1) return fail("drag takes a number from 1 after the target");
      st.box = static_cast<int>(*v);
    }
  } else if (op == "swipe") {
    double v[4];
    std::string_view more = rest;
    // Each pass takes one word and leaves the rest for the next. With three numbers given, the
    // fourth word is empty and decimal refuses it; a fifth number is left in more and refused
    // after the loop.
    for (double& d : v) {
      auto [w, tail] = word(more);
      auto n = decimal(w);
      if (!n) return fail("swipe needs where the finger goes down and comes up: X0 Y0 X1 Y1");
      d = *n;
      more = tail;
    }
    if (!more.empty()) return fail("swipe takes four numbers: X0 Y0 X1 Y1");
    st.op = Step::Op::Swipe;
    st.x = v[0];
    st.y = v[1];
    st.x1 = v[2];
    st.y1 = v[3];
  } else if (op == "land") {
    if (rest.empty()) return fail("land needs a picture or the handler a flight ends in");
    st.op = Step::Op::Land;
    st.what = std::string(rest);
  } else if (op == "close-tip") {
    if (!rest.empty()) return fail("close-tip takes nothing more");
    st.op = Step::Op::CloseTip;
  } else if (op == "battle") {
    std::string_view more = rest;
    while (!more.empty()) {
      auto [w, tail] = word(more);
      auto v = whole_number(w);
      if (!v) return fail("battle takes whole numbers: module, actor and maybe a group");
      st.numbers.push_back(*v);
      more = tail;
    }
    // The numbers are collected first and counted here, so do_step may read numbers[0] and
    // numbers[1] without asking and needs to test only for the third, the group.
    if (st.numbers.size() < 2 || st.numbers.size() > 3) {
      return fail("battle needs a module and an actor, then maybe a monster group");
    }
    st.op = Step::Op::Battle;
  } else if (op == "battle-over") {
    if (!rest.empty()) return fail("battle-over takes nothing more");
    st.op = Step::Op::BattleOver;
  } else if (op == "walk") {
    auto [x, y] = word(rest);
    auto tx = whole_number(x), ty = whole_number(y);
    if (!tx || !ty || *tx < 0 || *ty < 0) return fail("walk needs a tile: TX TY");
    st.op = Step::Op::Walk;
    st.tx = static_cast<int>(*tx);
    st.ty = static_cast<int>(*ty);
  } else if (op == "touch-figure") {
    if (rest.empty()) return fail("touch-figure needs the figure's name");
    st.op = Step::Op::TouchFigure;
    st.what = std::string(rest);
  } else if (op == "expect-scene") {
    auto t = whole_number(rest);
    if (!t) return fail("expect-scene needs a scene template id");
    st.op = Step::Op::ExpectScene;
    st.arg = *t;
  } else if (op == "reconnect") {
    if (!rest.empty()) return fail("reconnect takes nothing more");
    st.op = Step::Op::Reconnect;
  } else if (op == "if") {
    if (rest.empty()) return fail("if needs the text whose showing decides");
    st.op = Step::Op::If;
    st.what = std::string(rest);
  } else if (op == "if-touchable") {
    auto [by, what] = word(rest);
    auto named = control_by(by);
    if (!named) return fail("if-touchable needs text, picture or handler, then the control");
    st.by = *named;
    if (what.empty()) return fail("if-touchable " + std::string(by) + " needs the control");
    st.op = Step::Op::If;
    // if-touchable is the same operation as if with this flag set, so the pairing in parse_script
    // and the branching in run_all treat both alike.
    st.reach = true;
    st.what = std::string(what);
  } else if (op == "else" || op == "end") {
    // Whether an else or end belongs to an if cannot be seen from one line; parse_script checks
    // that.
    if (!rest.empty()) return fail(std::string(op) + " takes nothing more");
    st.op = op == "else" ? Step::Op::Else : Step::Op::End;
  } else {
    return fail("unknown step \"" + std::string(op) + "\"");
  }
  out.step = std::move(st);
  return out;
}

// Reads on after an error, so one pass reports all of them. Steps from the good lines are kept
// even then, so steps can be filled while errors is not empty.
Script parse_script(std::string_view text) {
  Script sc;
  int line_no = 0;
  std::vector<std::pair<int, bool>> open_ifs;  // the line of each if open, and whether in else
  // The test on line_no lets an empty text through once, as a single blank line that gives neither
  // step nor error.
  while (!text.empty() || line_no == 0) {
    ++line_no;
    std::size_t nl = text.find('\n');
    // Without a newline nl is npos, and substr then takes all that is left, so the last line needs
    // no newline at its end.
    std::string_view line = text.substr(0, nl);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    ParsedLine p = parse_step(line, line_no);
    auto error = [&](const std::string& why) {
      sc.errors.push_back("line " + std::to_string(line_no) + ": " + why);
    };
    if (p.step && p.step->op == Step::Op::If) open_ifs.push_back({line_no, false});
    if (p.step && p.step->op == Step::Op::Else) {
      // The flag catches a second else for the same if: in "if a, else, else, end" the second else
      // is the error, and the end still closes the if.
      if (open_ifs.empty() || open_ifs.back().second) {
        error("else without its if");
      } else {
        open_ifs.back().second = true;
      }
    }
    if (p.step && p.step->op == Step::Op::End) {
      if (open_ifs.empty()) {
        error("end without its if");
      } else {
        // Ifs nest, so an end closes the innermost one open, which is the last in the list.
        open_ifs.pop_back();
      }
    }
    // The step is moved out after the checks above, since they still read its op.
    if (p.step) sc.steps.push_back(std::move(*p.step));
    if (!p.error.empty()) error(p.error);
    if (text.empty()) break;
  }
  // What is left are ifs no end has closed. They are reported under their own lines, the outermost
  // first, after the errors found on the way.
  for (const auto& [at, in_else] : open_ifs) {
    sc.errors.push_back("line " + std::to_string(at) + ": if without its end");
  }
  return sc;
}

// A new step needs its line here, a branch in parse_step, a case in describe and one in do_step;
// the four have to agree on its words.
const char* steps_help() {
  return "  touch text|picture|handler WHAT  touch the shown control (a label touches its button)\n"
         "  touch guided       touch the control that shows the guide's pointer\n"
         "  touch at X Y       touch the point (X, Y) of the screen, origin bottom left: the\n"
         "                     topmost touchable thing there, as a finger would\n"
         "  type N TEXT        type TEXT into the Nth shown edit box (from 1); \"\" types nothing\n"
         "  wait MS            run frames for MS milliseconds\n"
         "  expect TEXT        wait until a shown text, edit box, the host's reconnect box or a\n"
         "                     new floating text holds TEXT\n"
         "  expect-ingame      wait until the hand-over into the game has run\n"
         "  answer ok|cancel   answer the message box on top\n"
         "  reconnect          answer the host's reconnect box: a fresh logic reconnects\n"
         "  png FILE           draw the screen into FILE (in the png folder when no folder)\n"
         "  open N [TEXT]      open the screen of router type N, with TEXT as its value\n"
         "  call HANDLER [N]   the host calls a handler of the logic, with the number N (its\n"
         "                     own callbacks: a control's handler is refused)\n"
         "  close-tip          a touch anywhere closes the newest tip layer\n"
         "  drag FROM TO [N]   drags the cell showing picture FROM onto the Nth shown TO (\"-\": "
         "outside)\n"
         "  swipe X0 Y0 X1 Y1  a finger drawn across a page view (to its next or last page) or a\n"
         "                     scroll view (its content moves along, within its reach)\n"
         "  land PICTURE|HANDLER  ends the host's flight of the newest shown PICTURE, or of the\n"
         "                     shown node whose flight ends in HANDLER\n"
         "  walk TX TY         the player's figure walks to that tile of the scene (fails when\n"
         "                     it does not come to stand there)\n"
         "  touch-figure NAME  the player's figure walks to that figure and touches it\n"
         "  expect-scene T     wait until the scene of template T stands, its change run to its\n"
         "                     end and the player's figure placed in it\n"
         "  server COMMAND     the local test server acts (commands below)\n"
         "  dump               nothing but the dump\n"
         "  battle MODULE ACTOR [GROUP]  enter a battle as the walking scene's monster touch\n"
         "  battle-over        wait until the battle has ended and been left (with --verbose\n"
         "                     its timeline: every battle call of the host with its tick)\n"
         "  if TEXT, else, end the steps to else play when TEXT is shown now, the steps from\n"
         "                     else to end when it is not\n"
         "  if-touchable text|picture|handler WHAT  an if decided by whether a finger reaches\n"
         "                     that control now\n"
         "touch, type, answer, reconnect and expect wait at most the step limit.\n";
}

// Gives the step back in the form a script has, with defaults filled in: "drag a b" comes back as
// "drag a b 1". run uses it for headers and for error lines.
std::string describe(const Step& s) {
  switch (s.op) {
    case Step::Op::Touch: {
      if (s.by == Step::By::At) return "touch at " + number_text(s.x) + " " + number_text(s.y);
      if (s.by == Step::By::Guided) return "touch guided";
      return std::string("touch ") + control_by_name(s.by) + " " + s.what;
    }
    case Step::Op::Type:
      // An empty text is written as two quote marks, the form parse_step reads as empty.
      return "type " + std::to_string(s.box) + " " + (s.text.empty() ? "\"\"" : s.text);
    case Step::Op::Wait:
      return "wait " + std::to_string(s.ms);
    case Step::Op::Expect:
      return "expect " + s.what;
    case Step::Op::ExpectInGame:
      return "expect-ingame";
    case Step::Op::Answer:
      return s.answer == 1 ? "answer ok" : "answer cancel";
    case Step::Op::Png:
      return "png " + s.what;
    case Step::Op::Open:
      return "open " + std::to_string(s.router) + (s.text.empty() ? "" : " " + s.text);
    case Step::Op::Server:
      return "server " + s.what;
    case Step::Op::Dump:
      return "dump";
    case Step::Op::Call:
      // This tests whether a number was given and not its value, so "call X 0" keeps its 0.
      return "call " + s.what + (s.arg ? " " + std::to_string(*s.arg) : std::string());
    case Step::Op::Battle: {
      std::string out = "battle";
      for (auto n : s.numbers) out += " " + std::to_string(n);
      return out;
    }
    case Step::Op::BattleOver:
      return "battle-over";
    case Step::Op::CloseTip:
      return "close-tip";
    case Step::Op::Drag:
      return "drag " + s.what + " " + s.text + " " + std::to_string(s.box);
    case Step::Op::Swipe:
      return "swipe " + number_text(s.x) + " " + number_text(s.y) + " " + number_text(s.x1) + " " +
             number_text(s.y1);
    case Step::Op::Land:
      return "land " + s.what;
    case Step::Op::Reconnect:
      return "reconnect";
    case Step::Op::If: {
      if (!s.reach) return "if " + s.what;
      return std::string("if-touchable ") + control_by_name(s.by) + " " + s.what;
    }
    case Step::Op::Else:
      return "else";
    case Step::Op::End:
      return "end";
    case Step::Op::Walk:
      return "walk " + std::to_string(s.tx) + " " + std::to_string(s.ty);
    case Step::Op::TouchFigure:
      return "touch-figure " + s.what;
    case Step::Op::ExpectScene:
      return "expect-scene " + std::to_string(s.arg.value_or(0));
  }
  // Reached only with a value outside the cases above. Leaving out a default label lets a compiler
  // warn when a new operation has no case.
  return {};
}

// The host and the stream are held by reference and have to outlive the session. The logic is held
// by pointer, since restart_if_asked puts another one in its place.
Session::Session(headless::HeadlessHost& hh, Logic& logic, Options options, std::ostream& out)
    : hh_(hh), logic_(&logic), opt_(std::move(options)), out_(out) {}

void Session::frame() {
  if (!opt_.real_time) {
    // The host's own clock: what the peers have for us is taken without waiting for the
    // wall, once the kernel has handed it on; only the account web service, on its own
    // thread, is waited for.
    peers_now();
    if (hh_.web.pending() > 0) {
      hh_.web.wait(opt_.frame_ms);
    } else {
      hh_.web.poll();
    }
    // The clock moves by the fixed step however long the work took on the wall, so a wait of 1000
    // ms with frames of 20 ms is 50 frames on any machine.
    hh_.advance_ms(opt_.frame_ms);
    // Delays and countdowns come after the clock has moved and before the frame, so what falls due
    // at this tick is already done when the frame runs.
    hh_.screen.run_delays();
    hh_.screen.count_down();
    hh_.frame();
    peers_now();  // what the frame sent is answered in the next
    // A restart asked for during the frame is carried out here, after hh_.frame() has returned,
    // and not while that call is still running.
    restart_if_asked();
    return;
  }
  std::int64_t now = real_ms();
  std::int64_t step = opt_.frame_ms;
  // The first frame in real time has no predecessor: it waits for nothing and counts as frame_ms
  // long.
  if (last_frame_real_ms_ >= 0) {
    std::int64_t due = last_frame_real_ms_ + opt_.frame_ms;
    // Let the account web transfers move while the frame's time runs out.
    while (now < due) {
      int left = static_cast<int>(due - now);
      if (opt_.peers) {
        // Peers are run in slices of at most 2 ms, so that the web transfers get their poll in
        // between until the frame is due.
        opt_.peers(std::min(left, 2));
        hh_.web.poll();
      } else if (hh_.web.pending() > 0) {
        hh_.web.wait(left);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(left));
      }
      now = real_ms();
    }
    // The clock follows real time, but a long pause (a person at the prompt) is not a frame.
    step = std::clamp<std::int64_t>(now - last_frame_real_ms_, 1, 100);
  }
  // The time kept is when the frame really began, not when it was due, so a late frame is not
  // caught up. With frames of 16 ms, one due at 1016 but begun at 1021 puts the next at 1037.
  last_frame_real_ms_ = now;
  hh_.advance_ms(step);
  hh_.screen.run_delays();
  hh_.screen.count_down();
  hh_.frame();
  if (opt_.peers) opt_.peers(0);  // what the frame sent is answered in the next
  restart_if_asked();
}

// Settling comes on both sides of the exchange: what was sent has to be there before the peers
// run, and what they answer has to be there before the host polls. The 0 tells the peers not to
// wait for more.
void Session::peers_now() {
  if (!opt_.peers) return;
  if (opt_.settle) opt_.settle();
  opt_.peers(0);
  if (opt_.settle) opt_.settle();
}

void Session::restart_if_asked() {
  if (!hh_.restart_pending) return;
  if (!opt_.restart) {
    // Cleared so that the following frames do not log the same request again; the run goes on with
    // the logic it has.
    hh_.restart_pending = false;
    hh_.host.CQMLogDebug("【网络】no fresh start of the logic here: the reconnect goes nowhere");
    return;
  }
  // Added on a new line, because the step may already have left its own remark, such as what it
  // touched.
  note_ += (note_.empty() ? "" : "\n") +
           std::string(hh_.reconnect_flag ? "a fresh logic starts for the reconnect"
                                          : "a fresh logic starts at the login screen");
  // What was taken from the old logic does not belong to the new one. Conditions that wait over
  // several frames therefore read logic_ afresh at each look.
  logic_ = opt_.restart();
  // This is an index into the screen's list of toasts; with 0, sees searches that list from its
  // beginning again.
  toast_seen_ = 0;
}

// Runs frames until cond holds or limit_ms have passed on the host's clock, not on the wall. cond
// is asked before the first frame, so what holds already costs no time. Without a cond it is a
// plain wait and returns false.
bool Session::frames_until(const std::function<bool()>& cond, std::int64_t limit_ms) {
  std::int64_t start = hh_.tick_ms;
  for (;;) {
    if (cond && cond()) return true;
    // cond is asked once more at the limit. Time is checked between frames, so a limit of 50 with
    // frames of 20 ms ends at 60.
    if (hh_.tick_ms - start >= limit_ms) return cond && cond();
    frame();
  }
}

// Finds the controls a step means: first the nodes that match its name, then for each the node
// that takes the touch. It does not wait, and it does not ask whether something lies on top; that
// is what reach is for.
std::vector<int> Session::touch_targets(const Step& step) const {
  const auto& scr = hh_.screen;
  // Climbs from the node found, such as a label or an icon, to the nearest one with a touch
  // handler, and stops at a layer.
  auto touchable = [&](int id) -> std::optional<int> {
    for (const headless::Node* n = scr.node(id); n && n->kind != headless::Kind::Layer;
         n = scr.node(n->parent)) {
      auto h = n->handlers.find("touch");
      if (h != n->handlers.end() && !h->second.empty()) {
        // The first node with a handler decides. If it is hidden, disabled or not touchable the
        // search ends with nothing, and a parent with a handler of its own is not taken instead.
        if (scr.shown(n->id) && n->enabled && n->touchable) return n->id;
        return std::nullopt;
      }
    }
    return std::nullopt;
  };
  std::vector<int> found;
  switch (step.by) {
    case Step::By::Text:
      found = scr.find_by_text(step.what);
      // The looser search runs only when the first finds nothing, so a longer text that merely
      // contains the words does not compete with a direct match.
      if (found.empty()) found = scr.find_text_containing(step.what);
      break;
    case Step::By::Picture:
      found = scr.find_by_picture(step.what);
      break;
    case Step::By::Handler:
      for (int id : scr.find_by_handler(step.what)) {
        const headless::Node* n = scr.node(id);
        // A node can carry the name under another role, such as the end of a flight, so the touch
        // role is checked by itself.
        auto h = n->handlers.find("touch");
        if (h != n->handlers.end() && h->second == step.what) found.push_back(id);
      }
      break;
    case Step::By::At:
      break;  // a point, not a control: the hit test finds it
    case Step::By::Guided:
      for (const auto& p : hh_.guide.pointers()) found.push_back(p.object);
      break;
  }
  std::vector<int> out;
  for (int id : found) {
    // A button's label and its picture both lead to the same button; it is listed once, in the
    // place where it was first found.
    if (auto t = touchable(id); t && std::find(out.begin(), out.end(), *t) == out.end()) {
      out.push_back(*t);
    }
  }
  return out;
}

// Waits until a finger reaches one of the controls find returns, and then fills target and at. The
// result is empty on success; an empty string means nothing was there at the last look; any other
// text says what was in the way. Callers word the empty string themselves.
std::optional<std::string> Session::wait_for_reach(const std::function<std::vector<int>()>& find,
                                                   std::int64_t limit, int& target,
                                                   std::pair<double, double>& at) {
  // Looking for a point a finger reaches runs the hit test over the control: done again when
  // the screen's tree changed, or a moment after the last look (a window sliding in).
  constexpr std::int64_t kLookAgainMs = 200;
  std::uint64_t seen_changes = 0;
  std::int64_t looked_ms = -1;
  std::vector<int> last;
  std::string why;
  const bool found = frames_until(
      [&] {
        std::vector<int> now = find();
        if (now.empty()) {
          // Forgetting the last list makes a control that went and came back be looked at at once.
          // It also lets the end of this method tell "nothing there" from "there but covered".
          last.clear();
          return false;
        }
        // The look is skipped only while all three hold. After one at tick 1000 with the same
        // controls and an unchanged tree, the next is at 1200; if either changes it comes at the
        // next frame.
        if (now == last && hh_.screen.tree_changes() == seen_changes &&
            hh_.tick_ms - looked_ms < kLookAgainMs) {
          return false;
        }
        last = now;
        seen_changes = hh_.screen.tree_changes();
        looked_ms = hh_.tick_ms;
        why.clear();
        for (int id : now) {
          headless::Screen::Reach r = hh_.screen.reach(id);
          if (r.at) {
            target = id;
            at = *r.at;
            return true;
          }
          // With several controls covered, the reason kept is that of the first. Each look starts
          // it anew, so it tells the state at the last look.
          if (why.empty()) {
            // The hit is built by hand only to get the screen's wording for this control.
            headless::Screen::Hit self;
            self.what = headless::Screen::Hit::What::Control;
            self.id = id;
            why = hh_.screen.describe(self) + ": " + r.why;
          }
        }
        return false;
      },
      limit);
  if (found) return std::nullopt;
  if (last.empty()) return std::string();
  return "a finger cannot reach " + why;
}

// Counts the shown edit boxes from 1 in the order of the screen's nodes. The number therefore
// shifts when a box before it appears or goes, and the type step asks again at each frame.
std::optional<int> Session::edit_box(int n) const {
  int seen = 0;
  for (int id : hh_.screen.all()) {
    const headless::Node* node = hh_.screen.node(id);
    if (node->kind != headless::Kind::EditBox || !hh_.screen.shown(id)) continue;
    if (++seen == n) return id;
  }
  return std::nullopt;
}

// Tells whether the text can be read now in a node, in the reconnect box or in a toast. It is more
// than a question: a toast that matches is used up.
bool Session::sees(const std::string& text) {
  const auto& scr = hh_.screen;
  for (int id : scr.find_text_containing(text)) {
    const headless::Node* n = scr.node(id);
    // What the player typed is no answer; what the logic put in an edit box is (a proposed
    // name).
    if (n->kind == headless::Kind::EditBox && (n->hides_text() || typed_.count(id))) continue;
    if (scr.shown(id)) return true;
  }
  // The reconnect box belongs to the host and is not looked for among the nodes; its fixed texts
  // are searched instead.
  auto shown = scr.host_shown();
  if (shown.reconnect_box &&
      (std::string_view(headless::kReconnectBoxText).find(text) != std::string_view::npos ||
       std::string_view(headless::kReconnectButtonText).find(text) != std::string_view::npos)) {
    return true;
  }
  // The search begins after the last toast matched. With toasts A, B, A, expecting A twice moves
  // the index to 1 and then to 3, and a B expected afterwards is not found among them. Toasts have
  // to be expected in the order they come.
  for (std::size_t i = toast_seen_; i < scr.toasts.size(); ++i) {
    // A toast the queue holds is not on the screen yet: it shows when its turn comes.
    if (scr.toasts[i].held) continue;
    if (scr.toasts[i].text.find(text) != std::string::npos) {
      toast_seen_ = i + 1;
      return true;
    }
  }
  return false;
}

// Plays one step and returns nothing when it passed, or the reason as text. Branches that act end
// in a frame, so the dump made by run shows the effect.
std::optional<std::string> Session::do_step(const Step& step) {
  switch (step.op) {
    case Step::Op::Touch: {
      // The look before the touch is part of the step's time.
      const std::int64_t pace = std::clamp<std::int64_t>(opt_.touch_pace_ms, 0, opt_.step_limit_ms);
      if (pace > 0) frames_until(nullptr, pace);
      const std::int64_t limit = opt_.step_limit_ms - pace;
      if (step.by == Step::By::At) {
        using What = headless::Screen::Hit::What;
        headless::Screen::Hit hit;
        frames_until(
            [&] {
              hit = hh_.screen.hit_test(step.x, step.y);
              return hit.what != What::Nothing && hit.what != What::Blocked;
            },
            limit);
        // hit still holds the last look, so it both decides here and words the failure.
        if (hit.what == What::Nothing || hit.what == What::Blocked) {
          return "nothing to touch at (" + number_text(step.x) + ", " + number_text(step.y) +
                 "): " + hh_.screen.describe(hit);
        }
        note_ = "touched " + hh_.screen.describe(hit);  // told first: an answered box goes
        hh_.screen.touch_at(step.x, step.y);
        // Flushed before the frame, so what the touch stored is written out before the logic runs
        // on.
        hh_.store.flush();
        frame();
        return std::nullopt;
      }
      int target = 0;
      std::pair<double, double> at;
      // The names are looked up again at each frame, so a control that appears during the wait is
      // found.
      auto failed = wait_for_reach([&] { return touch_targets(step); }, limit, target, at);
      if (failed && failed->empty()) {
        if (step.by == Step::By::Guided) return std::string("no guide pointer shown to touch");
        return "nothing shown to touch for \"" + step.what + "\"";
      }
      // A reason with words in it tells what covers the control and goes out as it is.
      if (failed) return failed;
      // The finger lands where the hit test gives the control, as a click on the picture.
      note_ = "touched " + hh_.screen.describe(hh_.screen.hit_test(at.first, at.second));
      hh_.screen.touch_at(at.first, at.second);
      hh_.store.flush();
      frame();
      return std::nullopt;
    }
    case Step::Op::Type: {
      int box = 0;
      std::pair<double, double> at;
      auto failed = wait_for_reach(
          [&] {
            auto b = edit_box(step.box);
            return b ? std::vector<int>{*b} : std::vector<int>{};
          },
          opt_.step_limit_ms, box, at);
      if (failed && failed->empty()) return "no edit box " + std::to_string(step.box) + " is shown";
      if (failed) return failed;
      // A finger gives the box the focus, then the keyboard types.
      hh_.screen.touch_at(at.first, at.second);
      typed_.insert(box);
      hh_.screen.type_text(box, step.text);
      frame();
      return std::nullopt;
    }
    case Step::Op::Wait:
      frames_until(nullptr, step.ms);
      return std::nullopt;
    case Step::Op::Expect:
      if (!frames_until([&] { return sees(step.what); }, opt_.step_limit_ms)) {
        return "\"" + step.what + "\" did not show";
      }
      return std::nullopt;
    case Step::Op::ExpectInGame:
      // logic_ is read inside the condition because a restart during the wait points it to another
      // logic.
      if (!frames_until([&] { return logic_->g.globalBeFinishLogin; }, opt_.step_limit_ms)) {
        return "the game was not entered";
      }
      return std::nullopt;
    case Step::Op::Answer: {
      int box = 0;
      // The assignment inside the condition keeps the id of the box found; after a wait in vain it
      // is 0.
      frames_until([&] { return (box = hh_.screen.top_box()) != 0; }, opt_.step_limit_ms);
      if (box == 0) return "no message box to answer";
      // The finger on the box's own button.
      const auto buttons = hh_.screen.box_buttons(box);
      // The first button is ok and the second cancel. A box with one button has no index 1, so
      // "answer cancel" fails there.
      const std::size_t which = step.answer == 1 ? 0 : 1;
      if (which >= buttons.size()) return std::string("the message box has no cancel button");
      const double x = buttons[which].x + buttons[which].w / 2;
      const double y = buttons[which].y + buttons[which].h / 2;
      const auto hit = hh_.screen.hit_test(x, y);
      // The middle of the button must lead back to this very box; if something lies over it, the
      // step fails at once instead of touching that.
      if (hit.what != headless::Screen::Hit::What::BoxAnswer || hit.id != box) {
        return "a finger cannot reach the message box's button: " + hh_.screen.describe(hit);
      }
      hh_.screen.touch_at(x, y);
      frame();
      return std::nullopt;
    }
    case Step::Op::Png: {
      std::string path = step.what;
      // Any name that does not start with a slash goes under the png folder, also one with a
      // folder in it: "a/b.png" becomes png_dir/a/b.png.
      if (!opt_.png_dir.empty() && !path.empty() && path.front() != '/') {
        path = opt_.png_dir + "/" + path;
      }
      // It lives to the end of this case, so the picture, the text and the layout beside it are
      // all written with the asterisks.
      MaskedSecrets masked(hh_);
      std::string error;
      if (!headless::write_png(hh_.screen, path, 0, &error)) return "png: " + error;
      note_ = "wrote " + path;
      // The pictured screen's text beside it (name.txt), what the golden dumps compare.
      std::string text = path;
      // "shot.png" gives shot.txt and shot.layout; a name without that ending keeps all of itself,
      // so "shot" gives the same two.
      if (text.size() > 4 && text.compare(text.size() - 4, 4, ".png") == 0)
        text.resize(text.size() - 4);
      std::ofstream(text + ".txt") << hh_.screen.dump();
      // What a person would find wrong in it, beside it (name.layout), for the tests.
      std::ofstream layout(text + ".layout");
      for (const std::string& f : headless::check_layout(hh_.screen)) layout << f << "\n";
      return std::nullopt;
    }
    case Step::Op::Open:
      if (step.text.empty()) {
        logic_->router.QMgameOpenOneFunction(step.router);
      } else {
        logic_->router.QMgameOpenOneFunction(step.router, {Value(step.text)});
      }
      logic_->handlers.wake();  // as the handler of the feature that opens it would
      hh_.store.flush();
      frame();
      return std::nullopt;
    case Step::Op::Server: {
      if (!opt_.server) return std::string("no local test server to ask");
      // The frame runs whether or not the command failed, so the dump shows what it brought about.
      auto failed = opt_.server(step.what);
      frame();
      return failed;
    }
    case Step::Op::Dump:
      return std::nullopt;
    case Step::Op::If:
      if (step.reach) {
        // Decided at this moment, with no wait, and without failing when nothing is found. One
        // control within reach is enough, and after it no further hit test is run.
        condition_ = false;
        for (int id : touch_targets(step)) condition_ = condition_ || hh_.screen.reach(id).at;
        note_ = condition_ ? "a finger reaches it: the steps to else play"
                           : "no finger reaches it: the steps after else play";
        return std::nullopt;
      }
      // As sees uses up a toast it matches, an expect of the same words after this if needs
      // another toast or a node that shows them.
      condition_ = sees(step.what);
      note_ = condition_ ? "shown: the steps to else play" : "not shown: the steps after else play";
      return std::nullopt;
    case Step::Op::Else:
    case Step::Op::End:
      return std::nullopt;
    case Step::Op::Call: {
      if (!logic_->has_handler(step.what)) return "the logic has no handler " + step.what;
      // The step is the host's own call (its effects' ends, its services' answers): a
      // control's handler is a finger's to run, through the hit test.
      for (int id : hh_.screen.find_by_handler(step.what)) {
        const headless::Node* n = hh_.screen.node(id);
        // These are the roles refused. A name held in another role, such as "end" for a flight's
        // end, can still be called.
        for (const char* role : {"touch", "drop", "move_out", "pick_up"}) {
          auto h = n->handlers.find(role);
          if (h == n->handlers.end() || h->second != step.what) continue;
          headless::Screen::Hit control;
          control.what = headless::Screen::Hit::What::Control;
          control.id = id;
          return "\"" + step.what + "\" is the " + role + " handler of " +
                 hh_.screen.describe(control) + ": a finger runs it, by a touch step";
        }
      }
      if (step.arg) {
        hh_.call(step.what, {Value(*step.arg)});
      } else {
        hh_.call(step.what);
      }
      hh_.store.flush();
      frame();
      return std::nullopt;
    }
    case Step::Op::Drag: {
      auto& sc = hh_.screen;
      int cell = 0;
      std::pair<double, double> from;
      auto failed = wait_for_reach(
          [&] {
            // Only shown cells are candidates; the picture may also appear on nodes that are not
            // cells.
            std::vector<int> cells;
            for (int id : sc.find_by_picture(step.what)) {
              const headless::Node* n = sc.node(id);
              if (n && n->kind == headless::Kind::Cell && sc.shown(id)) cells.push_back(id);
            }
            return cells;
          },
          opt_.step_limit_ms, cell, from);
      if (failed && failed->empty()) return "no shown cell shows " + step.what;
      if (failed) return failed;
      // Where the finger lets go: the middle of what shows of the target, or for "-" a place
      // on none of the cell's targets.
      auto targets_of_cell = sc.cell_targets.find(cell);
      // A box may have a negative width or height, hence the min and max: x 100 with width -40
      // covers 60 up to but not including 100. Hidden targets do not count.
      auto on_a_target = [&](double x, double y) {
        if (targets_of_cell == sc.cell_targets.end()) return false;
        for (int t : targets_of_cell->second) {
          if (!sc.shown(t)) continue;
          const auto b = sc.world_box(t);
          if (x >= std::min(b.x, b.x + b.w) && x < std::max(b.x, b.x + b.w) &&
              y >= std::min(b.y, b.y + b.h) && y < std::max(b.y, b.y + b.h))
            return true;
        }
        return false;
      };
      std::optional<std::pair<double, double>> to;
      if (step.text == "-") {
        // Tries a grid of 9 by 7 points, x from 56 to 968 and y from 54 to 714, column by column
        // from the lower left, and takes the first that lies on none of the cell's targets.
        for (int i = 0; i < 9 && !to; ++i) {
          for (int j = 0; j < 7 && !to; ++j) {
            const double x = 56 + 114 * i, y = 54 + 110 * j;
            if (!on_a_target(x, y)) to = std::pair{x, y};
          }
        }
        if (!to) return std::string("no place on the screen is off the cell's targets");
      } else {
        std::vector<int> targets;
        for (int id : sc.find_by_picture(step.text)) {
          if (sc.shown(id)) targets.push_back(id);
        }
        // Checked before the list is read with the step's number, which counts from 1 while the
        // list counts from 0.
        if (static_cast<int>(targets.size()) < step.box) {
          return "fewer than " + std::to_string(step.box) + " shown " + step.text;
        }
        const int target = targets[step.box - 1];
        // The target must be one registered for this cell. Otherwise the step fails here, before
        // anything is picked up.
        if (targets_of_cell == sc.cell_targets.end() ||
            std::find(targets_of_cell->second.begin(), targets_of_cell->second.end(), target) ==
                targets_of_cell->second.end()) {
          return std::string("the cell could not be let go there");
        }
        auto b = sc.world_box(target);
        auto seen = sc.seen_through(target);
        double x0 = std::min(b.x, b.x + b.w), x1 = std::max(b.x, b.x + b.w);
        double y0 = std::min(b.y, b.y + b.h), y1 = std::max(b.y, b.y + b.h);
        // Cuts the target down to the part its surroundings let through. A target from 0 to 200
        // seen through 150 to 400 leaves 150 to 200, and the finger lets go at 175, not at 100.
        if (seen) {
          x0 = std::max(x0, seen->x), x1 = std::min(x1, seen->x + seen->w);
          y0 = std::max(y0, seen->y), y1 = std::min(y1, seen->y + seen->h);
        }
        // An edge that meets or passes the opposite one means that nothing of the target shows.
        if (!seen || x1 <= x0 || y1 <= y0) return "the target " + step.text + " is out of sight";
        to = std::pair{(x0 + x1) / 2, (y0 + y1) / 2};
      }
      if (!sc.drag(from.first, from.second, to->first, to->second)) {
        return std::string("the cell could not be picked up");
      }
      hh_.store.flush();
      frame();
      return std::nullopt;
    }
    case Step::Op::Swipe: {
      const std::int64_t pace = std::clamp<std::int64_t>(opt_.touch_pace_ms, 0, opt_.step_limit_ms);
      if (pace > 0) frames_until(nullptr, pace);
      auto& sc = hh_.screen;
      // The outcome of the wait is not looked at: with no view there, swipe returns 0 and the
      // failure is told below.
      frames_until([&] { return sc.view_at(step.x, step.y) != 0; }, opt_.step_limit_ms - pace);
      const int view = sc.swipe(step.x, step.y, step.x1, step.y1);
      if (view == 0) {
        return "no page or scroll view a finger moves at (" + number_text(step.x) + ", " +
               number_text(step.y) + "): " + sc.describe(sc.hit_test(step.x, step.y));
      }
      note_ = "swiped " + sc.describe_view(view);
      hh_.store.flush();
      frame();
      return std::nullopt;
    }
    case Step::Op::Land: {
      auto& sc = hh_.screen;
      // A flight is named by the picture flying, or by the handler its end calls: a window
      // that flies back to its icon is a node with no picture of its own.
      auto found = sc.find_by_picture(step.what);
      if (found.empty()) {
        // Only nodes with this name under "end" are flights; a button whose touch runs the same
        // handler is passed over.
        for (int id : sc.find_by_handler(step.what)) {
          const headless::Node* n = sc.node(id);
          auto end = n->handlers.find("end");
          if (end != n->handlers.end() && end->second == step.what) found.push_back(id);
        }
      }
      // Goes from the back of the list and ends the first flight that is shown and can be
      // finished; others with the same picture fly on.
      for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (sc.shown(*it) && sc.finish_action(*it)) {
          hh_.store.flush();
          frame();
          return std::nullopt;
        }
      }
      return "no shown " + step.what + " on its way";
    }
    case Step::Op::CloseTip: {
      // A touch beside the tip's own controls closes it, as the host does.
      auto& sc = hh_.screen;
      int tip = 0;
      // The last shown tip layer in the list is kept, so with several open one step closes one of
      // them.
      for (int id : sc.find_by_kind(headless::Kind::TipLayer)) {
        if (sc.shown(id)) tip = id;
      }
      if (tip == 0) return std::string("no tip to close");
      std::optional<std::pair<double, double>> at;
      // Tries the same grid of points as a drag to nowhere. A point serves only when the hit test
      // says a touch there closes this very tip, which rules out the tip's own controls and
      // whatever lies over it.
      for (int i = 0; i < 9 && !at; ++i) {
        for (int j = 0; j < 7 && !at; ++j) {
          const double x = 56 + 114 * i, y = 54 + 110 * j;
          const auto hit = sc.hit_test(x, y);
          if (hit.what == headless::Screen::Hit::What::TipClose && hit.id == tip) at = {x, y};
        }
      }
      if (!at) {
        return "a finger cannot reach the tip layer #" + std::to_string(tip) + ": " +
               sc.describe(sc.hit_test(512, 384));
      }
      note_ = "touched at (" + number_text(at->first) + ", " + number_text(at->second) + ")";
      sc.touch_at(at->first, at->second);
      hh_.store.flush();
      frame();
      return std::nullopt;
    }
    case Step::Op::Battle: {
      // It stands for a finger on a monster: the walking scene must take the touch. A scene on
      // its way is waited for, and then a window that goes by itself, for a moment only: a
      // scene a window holds would otherwise cost a reach check at every frame of the limit.
      frames_until([&] { return hh_.scene.leader() != nullptr; }, opt_.step_limit_ms);
      std::optional<std::string> blocked;
      // scene_reach returns a reason while the scene is covered and nothing once it is free, so
      // blocked ends up holding the last reason.
      frames_until([&] { return !(blocked = hh_.screen.scene_reach(0, -1, -1, 0, 0)); },
                   std::min<std::int64_t>(opt_.step_limit_ms, 2000));
      if (blocked) return blocked;
      std::optional<std::int64_t> group;
      if (step.numbers.size() > 2) group = step.numbers[2];
      // Kept for battle-over, which prints the timeline from this tick on.
      battle_from_ms_ = hh_.tick_ms;
      logic_->battle.QMEnterBattleNew(static_cast<int>(step.numbers[0]), step.numbers[1], group);
      logic_->handlers.wake();
      frame();
      return std::nullopt;
    }
    case Step::Op::BattleOver: {
      // A battle asked for a moment ago may still be on its way; with none, nothing to wait.
      const auto on = [&] { return logic_->g.globalBattling || logic_->battle.st.bat_end_started; };
      if (!frames_until(on, std::min<std::int64_t>(opt_.step_limit_ms, 2000))) {
        return std::string("no battle to wait for");
      }
      // Over means that the end has begun and the battling flag is down; either alone also holds
      // at other times. A battle gets six times the step limit, so 10000 ms become 60000.
      bool over = frames_until(
          [&] { return logic_->battle.st.bat_end_started && !logic_->g.globalBattling; },
          opt_.step_limit_ms * 6);
      // Printed before the failure is returned, so a battle that does not end shows its calls too.
      if (opt_.battle_timeline) {
        out_ << "== battle timeline\n" << hh_.battle.timeline(battle_from_ms_);
      }
      if (!over) return std::string("the battle did not end");
      return std::nullopt;
    }
    case Step::Op::Reconnect: {
      frames_until([&] { return hh_.reconnect_box.has_value(); }, opt_.step_limit_ms);
      if (!hh_.answer_reconnect_box()) return std::string("no reconnect box to answer");
      // frame() ends in restart_if_asked, so a restart asked for by the answer is done before the
      // step returns.
      frame();
      return std::nullopt;
    }
    case Step::Op::Walk:
    case Step::Op::TouchFigure: {
      auto& sc = hh_.scene;
      // The host's loading view takes every touch: a scene on its way is waited for.
      frames_until([&] { return sc.leader() != nullptr && !hh_.screen.host_shown().loading_view; },
                   opt_.step_limit_ms);
      if (step.op == Step::Op::Walk) return walk(step);
      const headless::Figure* f = nullptr;
      frames_until([&] { return (f = sc.find_by_name(step.what)) != nullptr; }, opt_.step_limit_ms);
      if (!f) return "no figure \"" + step.what + "\" in the scene";
      const headless::Screen::Box box = hh_.screen.world_box(f->id);
      if (auto blocked = hh_.screen.scene_reach(f->id, box.x, box.y, box.w, box.h)) return blocked;
      // Taken before the walk, since figures may be gone once a battle has begun and the message
      // needs their names and tiles.
      const std::vector<MonsterSeen> monsters = monsters_seen();
      // -1 for a figure that is not a monster, so that a battle entered on the way to it counts as
      // one with somebody else.
      const std::int64_t target = f->kind == headless::FigureKind::Monster ? f->actor : -1;
      // Tells a battle begun by this walk from one entered earlier.
      const bool battle_before = logic_->battle.st.bat_entered;
      if (!sc.touch_figure(f->id)) return "the player cannot reach \"" + step.what + "\"";
      hh_.store.flush();
      // The frames may remove figures, so f is not used from here on; the name and the target
      // copied above are enough.
      if (!frames_until([&] { return !sc.leader_walking(); }, opt_.step_limit_ms)) {
        return std::string("the walk did not end");
      }
      // Another monster on the way is met instead of the figure asked for.
      if (!battle_before && logic_->battle.st.bat_entered &&
          logic_->battle.st.globalEnterBatCharId != target) {
        return "the walk to \"" + step.what + "\" ended " + battle_met(monsters);
      }
      frame();
      return std::nullopt;
    }
    case Step::Op::ExpectScene: {
      std::string why;
      // Each look overwrites why, so a failure names what was still missing at the end of the
      // wait.
      if (!frames_until([&] { return (why = scene_stands(step.arg.value_or(0))).empty(); },
                        opt_.step_limit_ms)) {
        return "the scene " + std::to_string(step.arg.value_or(0)) + " did not stand: " + why;
      }
      frame();
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// Returns an empty string when the scene of this template stands ready, or else the first thing
// that is missing. It looks at the present state and does not wait; the step calls it at each
// frame.
std::string Session::scene_stands(std::int64_t template_id) {
  const Logic& L = *logic_;
  const auto& st = L.scene.state;
  auto& sc = hh_.scene;
  if (st.globalCurSceneTempId != template_id) {
    return st.globalCurSceneTempId
               ? "the scene shown is " + std::to_string(*st.globalCurSceneTempId)
               : std::string("no scene is shown");
  }
  // The flags of the scene left, and its figures, stay until the change has run to its end:
  // each part of the change is waited for, not the first that looks done.
  if (st.globalSceneBeginLoadDelay != 0 || st.globalBeWaittingChangeScene ||
      st.globalGotoSceneTempId != st.globalCurSceneTempId) {
    return "a change of scene is under way";
  }
  if (L.g.globalBattling) return "a battle stands in its place";
  if (hh_.screen.host_shown().loading_view) return "the loading view stands over it";
  // The logic and the host each hold an id for the scene object, and both must name the same one;
  // while they differ, one side is ahead of the other.
  if (!L.g.globalFinishCreatedLeadChar || !st.globalCurSceneObjectId ||
      *st.globalCurSceneObjectId != sc.scene_object()) {
    return "it is not built yet";
  }
  const headless::Figure* lead = sc.leader();
  if (!lead || L.g.globalCharObjectId != lead->id) return "the player's figure is not placed";
  // Climbs from the player's figure through its parents. The figure stands in the scene only if
  // the climb meets the scene object; a figure left in another tree runs out of parents first.
  for (const headless::Node* n = hh_.screen.node(lead->id); n; n = hh_.screen.node(n->parent)) {
    if (n->id == sc.scene_object()) return hh_.screen.shown(n->id) ? "" : "it is hidden";
  }
  return "the player's figure stands in no scene";
}

// Copies actor, name and tile instead of keeping pointers, because the list is read after frames
// in which the figures may have gone.
std::vector<Session::MonsterSeen> Session::monsters_seen() {
  std::vector<MonsterSeen> out;
  for (const headless::Figure* f : hh_.scene.figures()) {
    if (f->kind == headless::FigureKind::Monster && f->visible) {
      const headless::SceneTile t = hh_.scene.tile_of(*f);
      out.push_back({f->actor, f->name, {t.x, t.y}});
    }
  }
  return out;
}

// Looks up the actor of the battle among the monsters noted before the walk. One that was not in
// view then is not in the list, and the message goes without a name.
std::string Session::battle_met(const std::vector<MonsterSeen>& monsters) const {
  for (const MonsterSeen& m : monsters) {
    if (m.actor == logic_->battle.st.globalEnterBatCharId) {
      return "in a battle: the monster " + m.name + " at " + std::to_string(m.at.first) + "," +
             std::to_string(m.at.second) + " was met on the way";
    }
  }
  return "in a battle";
}

// Starts the walk, waits for its end and then asks where the figure is, rather than trusting that
// the walk was accepted. The failures are checked from the clearest cause to the vaguest.
std::optional<std::string> Session::walk(const Step& step) {
  auto& sc = hh_.scene;
  const headless::SceneTile asked{step.tx, step.ty};
  const auto tile_text = [](headless::SceneTile t) {
    return std::to_string(t.x) + "," + std::to_string(t.y);
  };
  const headless::Figure* lead = sc.leader();
  if (!lead) return std::string("no scene with the player's figure stands");
  const headless::SceneTile from = sc.tile_of(*lead);
  // Checked before anything else, so the step passes here without a touch, even when a window
  // covers the scene.
  if (from == asked) {
    note_ = "the player's figure stands on " + tile_text(asked) + " already";
    frame();
    return std::nullopt;
  }
  const std::vector<MonsterSeen> monsters = monsters_seen();
  // The scene's id, like the figure's below, is kept to notice afterwards that the walk led into
  // another scene.
  const int scene = sc.scene_object();
  const headless::Screen::Box ground = hh_.screen.world_box(scene);
  const headless::MapGrid& grid = sc.grid();
  // Asks for a small box of 2 by 2 around the tile's point: for a point at 320,240 it runs from
  // 319,239 to 321,241. So the tile itself must be open to the finger, not just some part of the
  // scene.
  if (auto blocked = hh_.screen.scene_reach(0, ground.x + grid.px(step.tx) - 1,
                                            ground.y + grid.py(step.ty) - 1, 2, 2)) {
    return blocked;
  }
  const int figure = lead->id;
  const bool battle_before = logic_->battle.st.bat_entered;
  if (!sc.walk_leader_to(step.tx, step.ty)) return "no way to the tile " + tile_text(asked);
  // Where the way found ends: a blocked tile asked for gives way to a free one nearby, which
  // may be the one the figure stands on.
  lead = sc.leader();
  // The last tile of the path is where the figure is heading. Without a path it stays where it is,
  // and from stands in for the end.
  const headless::SceneTile way_end =
      lead && lead->on_path && !lead->path.empty() ? lead->path.back() : from;
  // Told at once, as no walk begins. From 15,45 towards a blocked 15,44 the way found ends at
  // 15,45 itself.
  if (way_end == from) {
    return "the player's figure cannot go anywhere towards " + tile_text(asked) +
           ": the way ends at " + tile_text(from) + ", where it stands";
  }
  hh_.store.flush();
  if (!frames_until([&] { return !sc.leader_walking(); }, opt_.step_limit_ms)) {
    return std::string("the walk did not end");
  }
  const std::string why = "the walk to " + tile_text(asked) + " ended ";
  // Asked before the scene is compared, because a battle may take the figure or the scene away as
  // well, and "in another scene" would then hide the cause.
  if (!battle_before && logic_->battle.st.bat_entered) return why + battle_met(monsters);
  lead = sc.leader();
  if (!lead || lead->id != figure || sc.scene_object() != scene) return why + "in another scene";
  // The tile is read before the frame below, so it is the one on which the walk ended.
  const headless::SceneTile at = sc.tile_of(*lead);
  frame();
  if (at == asked) return std::nullopt;
  for (const MonsterSeen& m : monsters) {
    // Beside means at most one tile away in both directions, corners included: 43,34 counts for a
    // figure at 42,33, while 44,33 does not. The monsters' tiles are those from before the walk.
    if (std::abs(m.at.first - at.x) <= 1 && std::abs(m.at.second - at.y) <= 1) {
      return why + "at " + tile_text(at) + ", stopped by the monster " + m.name + " beside it";
    }
  }
  // The way led to a free tile near the one asked for: asked 16,44 with the way ending at 16,45,
  // the message names both.
  if (way_end != asked) {
    return why + "at " + tile_text(at) + ": the tile is blocked, the way led to " +
           tile_text(way_end);
  }
  return why + "at " + tile_text(at);
}

std::optional<std::string> Session::run(const Step& step) {
  // Happens once: after the switch real_time is set and the test fails from then on.
  if (!opt_.real_time && !opt_.real_time_from.empty() && step.file == opt_.real_time_from) {
    set_real_time(true);
    out_ << "the clock follows the wall from here on\n";
  }
  ++steps_run_;
  std::string where;
  if (step.line > 0)
    where = (step.file.empty() ? "line " : step.file + ":") + std::to_string(step.line);
  // The counter has already gone up, so the first step gets number_base_ itself: with a base of 0
  // the steps are 0, 1, 2.
  const int number = steps_run_ - 1 + number_base_;
  std::string header = "== step " + std::to_string(number);
  if (!where.empty()) header += " (" + where + ")";
  // Must be found out before the step runs, as the header is written first. A box not shown yet
  // cannot be asked whether it hides its text.
  bool hidden = step.op == Step::Op::Type && step.box > 0 && [&] {
    auto box = edit_box(step.box);
    return box && hh_.screen.node(*box)->hides_text();
  }();
  // A password is not printed.
  header += hidden ? ": type " + std::to_string(step.box) + " ******" : ": " + describe(step);
  // With the dumps, the header comes first, so that what the step does (its wire lines)
  // stands below it; else one line tells the step and how it went.
  if (opt_.print_dump) {
    out_ << header << "\n";
    out_.flush();
  }
  auto failed = do_step(step);
  // Asked after each step. A failed save makes a step that passed fail, and is added to the reason
  // of one that failed already.
  if (opt_.save_failures) {
    if (auto why = opt_.save_failures()) {
      ++saves_failed_;
      failed = (failed ? *failed + "; " : std::string()) + "a save failed: " + *why;
    }
  }
  // Emptied here, because write_after_step uses note_ for its own trouble, which is printed at the
  // end.
  std::string note = std::move(note_);
  note_.clear();
  const bool branch =
      step.op == Step::Op::If || step.op == Step::Op::Else || step.op == Step::Op::End;
  std::string dump;
  // if, else and end change nothing on the screen, so they get neither a dump nor a call of
  // after_step.
  if (!branch && (opt_.print_dump || !opt_.dump_dir.empty())) {
    // The block ends the masking right after the dump, so after_step and the next step find the
    // real texts in the boxes.
    MaskedSecrets masked(hh_);
    dump = hh_.screen.dump();
  }
  if (opt_.print_dump) {
    if (!note.empty()) out_ << note << "\n";
    out_ << dump;
  } else {
    out_ << header << (failed ? ": failed" : ": passed");
    // Which way an if went.
    if (branch && !note.empty()) out_ << " (" << note << ")";
    out_ << "\n";
  }
  if (!opt_.dump_dir.empty() && !branch) {
    char name[32];
    // Three digits at least, so that files sort in the order played: step 7 goes to step-007.txt.
    std::snprintf(name, sizeof name, "/step-%03d.txt", number);
    std::ofstream f(opt_.dump_dir + name);
    f << header << "\n" << (note.empty() ? "" : note + "\n") << dump;
    if (failed) f << "!! " << *failed << "\n";
  }
  write_after_step();
  // where has the form "scene.steps:3", file and line, or is empty for a step that has no line.
  if (opt_.after_step && !branch) opt_.after_step(where);
  if (failed) {
    // Points to the caller's step, so the list of steps has to stay in place for as long as this
    // pointer is used.
    failed_ = &step;
    out_ << "!! " << *failed << "\n";
    if (opt_.errors) {
      *opt_.errors << (where.empty() ? std::string("step ") + std::to_string(number) : where)
                   << ": " << describe(step) << ": " << *failed << "\n";
      opt_.errors->flush();
    }
  } else {
    ++steps_passed_;
  }
  if (!note_.empty()) {  // what writing the step's files had to say
    out_ << note_ << "\n";
    note_.clear();
  }
  out_.flush();
  return failed;
}

void Session::write_after_step() {
  // Returns before the boxes are masked, so a run that wants neither kind of file pays nothing
  // here.
  if (opt_.json_dir.empty() && !opt_.png_every_step) return;
  char name[32];
  std::snprintf(name, sizeof name, "step-%03d", steps_run_ - 1 + number_base_);
  MaskedSecrets masked(hh_);
  if (!opt_.json_dir.empty()) {
    std::ofstream f(opt_.json_dir + "/" + name + ".json");
    f << hh_.screen.json() << "\n";
    // The stream is tested after writing, which covers both a file that did not open and one that
    // could not be filled. The step still counts as passed; run prints the note.
    if (!f) note_ = std::string("cannot write ") + opt_.json_dir + "/" + name + ".json";
  }
  if (opt_.png_every_step) {
    // Without a png folder the pictures go into the current one.
    std::string path =
        (opt_.png_dir.empty() ? std::string(".") : opt_.png_dir) + "/" + name + ".png";
    std::string error;
    if (!headless::write_png(hh_.screen, path, 0, &error)) {
      out_ << "cannot write " << path << ": " << error << "\n";
    }
  }
}

// Plays the list up to the first failure and returns false there. Skipped steps are counted, so a
// run can tell what it did not play.
bool Session::run_all(const std::vector<Step>& steps) {
  struct Open {
    bool outer;  // whether the steps around the if play
    bool shown;  // what the if found
    bool in_else = false;
  };
  std::vector<Open> open;
  auto playing = [&] {
    if (open.empty()) return true;
    const Open& o = open.back();
    // Both must hold: the steps around the if play, and this half is the one chosen. An if inside
    // a skipped half has outer false, so neither of its halves plays.
    return o.outer && (o.in_else ? !o.shown : o.shown);
  };
  for (const Step& s : steps) {
    if (s.op == Step::Op::If) {
      const bool outer = playing();
      if (!outer) ++steps_skipped_;
      if (outer && run(s)) return false;
      // Pushed also when the if itself is skipped, so that its own else and end find it and do not
      // close the one around it. condition_ is read only if this if has just run.
      open.push_back({outer, outer && condition_});
      continue;
    }
    // An else or end with no if open is not taken here and goes on as an ordinary step, which does
    // nothing.
    if ((s.op == Step::Op::Else || s.op == Step::Op::End) && !open.empty()) {
      // Copied before the pop below removes the entry. Whether else and end are played depends on
      // the steps around the if, not on the half chosen, so they show in the output either way.
      const bool outer = open.back().outer;
      if (s.op == Step::Op::Else) {
        open.back().in_else = true;
      } else {
        open.pop_back();
      }
      if (!outer) ++steps_skipped_;
      if (outer && run(s)) return false;
      continue;
    }
    if (!playing()) {
      ++steps_skipped_;
      continue;
    }
    if (run(s)) return false;
  }
  return true;
}

}  // namespace qm::app
