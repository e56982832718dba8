/*
 * Runs a small HTTP server on its own thread and joins it to the frame loop through one mutex. A
 * POST handler checks its input, queues a closure through ask() and blocks until pump(), on the
 * logic's thread, has run it and fulfilled its promise. After the queue is empty, pump() calls
 * publish(), which compares the screen with the last one seen and stores a fresh picture, dump,
 * tree and state under the mutex. GET handlers copy that snapshot and never reach the host or the
 * logic, and /events streams wait on a condition variable for news. start() must come before
 * address() is of use, and stop() releases whoever still waits.
 */
#include "app/play.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <ostream>
#include <thread>
#include <vector>

#include "app/session.h"
#include "headless/headless_host.h"
#include "headless/render.h"
#include "runtime/logic.h"

namespace qm::app {

using headless::json_text;

namespace {

using Clock = std::chrono::steady_clock;
using headless::Screen;

// The longest a request waits for the logic's thread to carry it out.
constexpr auto kCommandWait = std::chrono::seconds(5);
// Pictures follow a changing screen at most this often.
constexpr auto kPictureEvery = std::chrono::milliseconds(100);
// Wire log lines the page can still be sent.
constexpr std::size_t kLogKept = 400;

// "%g" keeps whole coordinates short in the printed lines: 150 comes out as "150", where
// std::to_string would give "150.000000".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// A screen coordinate from a request: a finite number within reach of the screen.
std::optional<double> coordinate(const httplib::Request& req, const char* key) {
  // Nullopt stands for a missing key as well as a bad value, so the handlers have one test to make
  // and answer 400 for both.
  if (!req.has_param(key)) return std::nullopt;
  std::string v = req.get_param_value(key);
  if (v.empty() || v.size() > 24) return std::nullopt;
  char* end = nullptr;
  double d = std::strtod(v.c_str(), &end);
  // strtod must have used up the whole text, so "12px" fails at the "p". The range is written as a
  // negated "within" because NaN makes both comparisons false and is refused by it; infinity and
  // 1e9 fall outside the range.
  if (end != v.c_str() + v.size() || !(d >= -10000 && d <= 10000)) return std::nullopt;
  return d;
}

}  // namespace

// Shared by the server's threads and the logic's thread. The mutex mu guards stopping, the command
// queue, the snapshot and the log tail. The logic's bookkeeping further down is used by publish()
// alone and needs no lock. port and host_header are written before the server thread starts and
// only read after that.
struct PlayServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  std::string host_header;  // "127.0.0.1:PORT"

  // What the page asked, carried out on the logic's thread.
  struct Command {
    std::function<std::string(headless::HeadlessHost&, Logic&, std::ostream&)> run;
    // Fulfilled once: by pump() after taking the command off the queue, or by stop() for a command
    // still in it. Both take it out under mu, so they cannot both set it.
    std::promise<std::string> done;
  };

  std::mutex mu;
  // Notified by publish() when there is a picture or a log line, and by stop(); the /events
  // streams wait on it.
  std::condition_variable changed;
  bool stopping = false;
  // Shared ownership, because ask() may give up and return while the command is still queued or
  // running; the promise has to outlive that.
  std::deque<std::shared_ptr<Command>> commands;
  // The snapshot the page reads.
  std::int64_t frame = 0;  // bumps with every new picture
  std::string png, dump, tree, state;
  std::deque<std::string> log;  // the latest lines, log_first the number of the first
  std::int64_t log_first = 0;

  // The logic's thread's own bookkeeping.
  std::string last_key;
  // Stays true while a change waits for its picture, so a change that comes too soon after the
  // last picture is drawn by a later pump and not lost.
  bool dirty = true;
  Clock::time_point last_picture{};
  std::size_t log_read = 0;

  // Queues a command and waits for its answer.
  std::optional<std::string> ask(
      std::function<std::string(headless::HeadlessHost&, Logic&, std::ostream&)> run) {
    // Belongs on a server thread. On the logic's thread it would block the pump() it is waiting
    // for and end in nullopt after the full wait.
    auto c = std::make_shared<Command>();
    c->run = std::move(run);
    std::future<std::string> answer = c->done.get_future();
    {
      std::lock_guard<std::mutex> lk(mu);
      // Checked under the same lock that stop() holds while it empties the queue, so no command
      // can slip in afterwards and wait for a pump that will not come.
      if (stopping) return std::nullopt;
      commands.push_back(c);
    }
    if (answer.wait_for(kCommandWait) != std::future_status::ready) return std::nullopt;
    return answer.get();
  }

  void routes();
  void publish(headless::HeadlessHost& hh, Logic& logic);
};

namespace {

// What the page shows beside the picture: the host's own states and what answers them.
std::string state_json(headless::HeadlessHost& hh, Logic& logic, std::int64_t frame) {
  // The JSON is put together by hand; whatever text comes from the screen goes through json_text,
  // which has to quote it. publish() calls this with mu held and the frame already raised, so the
  // number inside matches the stored picture.
  const Screen& s = hh.screen;
  Screen::HostShown hs = s.host_shown();
  std::string out = "{\"frame\":" + std::to_string(frame);
  out += std::string(",\"busy\":") + (hs.busy ? "true" : "false");
  out += std::string(",\"slow\":") + (logic.net.watchdog().reconnect_delay ? "true" : "false");
  out += std::string(",\"loading\":") + (hs.loading_view ? "true" : "false");
  out += std::string(",\"reconnect\":") + (hs.reconnect_box ? "true" : "false");
  int box = s.top_box();
  // A top box that is not shown is reported as null, the same as no box.
  if (box != 0 && s.shown(box)) {
    const headless::Node* b = s.node(box);
    out += ",\"box\":{\"id\":" + std::to_string(box) + ",\"text\":" + json_text(b->text) +
           ",\"cancel\":" + (b->box_type == 1 ? "true" : "false") + "}";
  } else {
    out += ",\"box\":null";
  }
  auto tips = s.find_by_kind(headless::Kind::TipLayer);
  out += std::string(",\"tip\":") + (!tips.empty() && s.shown(tips.back()) ? "true" : "false");
  int focus = s.focused_edit_box();
  if (focus != 0) {
    const headless::Node* e = s.node(focus);
    // For an edit box that hides its text the page learns that it is hidden and gets an empty
    // string, not the contents.
    out += ",\"focus\":{\"id\":" + std::to_string(focus) +
           ",\"hidden\":" + (e->hides_text() ? "true" : "false") +
           ",\"text\":" + json_text(e->hides_text() ? std::string() : e->text) + "}";
  } else {
    out += ",\"focus\":null";
  }
  out += ",\"caption\":" + json_text(s.caption) + "}";
  return out;
}

}  // namespace

void PlayServer::Impl::publish(headless::HeadlessHost& hh, Logic& logic) {
  // The wire log's new lines: what standard error shows.
  std::vector<std::string> fresh;
  // log_read remembers how far earlier pumps came, so each line is looked at once. With echo_log
  // off, a line still passes if it starts with one of the echo prefixes.
  for (; log_read < hh.log_lines.size(); ++log_read) {
    const std::string_view line = hh.log_lines[log_read];
    bool shown = hh.echo_log;
    for (const std::string& p : hh.echo_prefixes) shown = shown || line.rfind(p, 0) == 0;
    if (shown) fresh.emplace_back(line);
  }
  // The screen changed when its tree, its floating texts still shown or the focus did.
  const Screen& s = hh.screen;
  std::string key;
  std::string tree_now;
  {
    // Masked for the length of this block, since the tree is handed to the page as /screen.json.
    MaskedSecrets masked(hh);
    tree_now = s.json();
  }
  int toasts = 0;
  for (const headless::Toast& t : s.toasts) {
    // Counting the texts still within their time makes the key change when one runs out, even if
    // the tree stays the same.
    toasts += !t.held && s.now_ms() - t.shown_ms < headless::kToastShowMs;
  }
  // The slow state is part of the key because it comes from the logic's watchdog and not from the
  // screen; without it the page would not hear of it until something else changed.
  key = tree_now + "|" + std::to_string(toasts) + "|" + std::to_string(s.focused_edit_box()) + "|" +
        (logic.net.watchdog().reconnect_delay ? "slow" : "");
  if (key != last_key) {
    last_key = key;
    dirty = true;
  }
  auto now = Clock::now();
  // Example: a picture at 0 ms and a change at 30 ms leave dirty set, and the first pump at 100 ms
  // or later draws it. Several changes in between share that one picture.
  bool picture = dirty && now - last_picture >= kPictureEvery;
  // New log lines go out even when no picture is due; frame then keeps its value and the streams
  // send the lines with the old state.
  if (!picture && fresh.empty()) return;
  std::string png_now, dump_now, state_now;
  if (picture) {
    MaskedSecrets masked(hh);
    // Drawn before mu is taken, so requests do not wait for the rendering, only for the moves
    // below.
    png_now = headless::png_data(s);
    dump_now = s.dump(0, true);
    dirty = false;
    last_picture = now;
  }
  std::lock_guard<std::mutex> lk(mu);
  // The parts are replaced together under one lock, so picture, dump, tree and state belong to the
  // same frame.
  if (picture) {
    ++frame;
    png = std::move(png_now);
    dump = std::move(dump_now);
    tree = std::move(tree_now);
    state = state_json(hh, logic, frame);
  }
  for (std::string& l : fresh) log.push_back(std::move(l));
  // log_first grows with each line dropped, so a line keeps its number for good. With 400 lines
  // from number 0, three more push out 0 to 2, log_first becomes 3, and line i is found at log[i -
  // log_first].
  while (log.size() > kLogKept) {
    log.pop_front();
    ++log_first;
  }
  changed.notify_all();
}

void PlayServer::Impl::routes() {
  // Only requests that name this address: a page elsewhere reaching loopback through a name
  // of its own (DNS rebinding) is turned away.
  server.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Content-Security-Policy", "frame-ancestors 'none'");
    res.set_header("Cache-Control", "no-store");
    // An exact match, port included: "localhost" with the right port is refused too, though it
    // leads to the same socket. Handled ends the request here, before any route sees it.
    if (req.get_header_value("Host") != host_header) {
      res.status = 403;
      res.set_content("this page answers only at http://" + host_header + "/\n", "text/plain");
      return httplib::Server::HandlerResponse::Handled;
    }
    if (req.method == "POST") {
      // A form or a plain request from another page cannot set this header, and a request
      // that could would need a preflight this server never grants.
      std::string origin = req.get_header_value("Origin");
      // A missing Origin is let through, as clients other than browsers send none; one that is
      // present must be this address.
      if (req.get_header_value("X-Play") != "1" ||
          (!origin.empty() && origin != "http://" + host_header)) {
        res.status = 403;
        res.set_content("only the page itself may act\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });

  server.Get("/", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(play_page(), "text/html; charset=utf-8");
  });
  // Makes one handler from a pointer to a snapshot string, so the three routes share the lock and
  // the 503 given until the first picture exists.
  auto snapshot = [this](std::string Impl::*field, const char* type) {
    return [this, field, type](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lk(mu);
      if ((this->*field).empty()) {
        res.status = 503;
        res.set_content("the screen is not drawn yet\n", "text/plain");
        return;
      }
      res.set_content(this->*field, type);
    };
  };
  server.Get("/screen.png", snapshot(&Impl::png, "image/png"));
  server.Get("/dump", snapshot(&Impl::dump, "text/plain; charset=utf-8"));
  server.Get("/screen.json", snapshot(&Impl::tree, "application/json"));

  server.Get("/events", [this](const httplib::Request&, httplib::Response& res) {
    struct Seen {
      // A frame of -1 and a log of 0 match no stored state, so a new stream starts with the
      // current state and the whole tail that is kept.
      std::int64_t frame = -1;
      std::int64_t log = 0;
    };
    auto seen = std::make_shared<Seen>();
    res.set_header("X-Accel-Buffering", "no");
    res.set_chunked_content_provider(
        "text/event-stream", [this, seen](std::size_t, httplib::DataSink& sink) {
          std::unique_lock<std::mutex> lk(mu);
          auto news = [&] {
            return stopping || (frame != seen->frame && !state.empty()) ||
                   log_first + static_cast<std::int64_t>(log.size()) > seen->log;
          };
          // Wakes for news or after five seconds. The timeout writes an event-stream comment,
          // which the browser ignores; the write fails if the connection is gone, and that ends
          // the stream.
          if (!changed.wait_for(lk, std::chrono::seconds(5), news)) {
            lk.unlock();
            return sink.write(": still here\n\n", 14);  // finds a page that went away
          }
          // Returning false ends the stream, so stop() need not wait for the page to close it.
          if (stopping) return false;
          std::string lines = "[";
          std::int64_t from = std::max(seen->log, log_first);
          for (std::int64_t i = from; i < log_first + static_cast<std::int64_t>(log.size()); ++i) {
            if (lines.size() > 1) lines += ",";
            lines += json_text(log[static_cast<std::size_t>(i - log_first)]);
          }
          lines += "]";
          seen->log = log_first + static_cast<std::int64_t>(log.size());
          seen->frame = frame;
          std::string st = state.empty() ? "{}" : state;
          // Everything needed has been copied, so a slow browser holds up only its own write and
          // not publish().
          lk.unlock();
          std::string event = "data: {\"state\":" + st + ",\"log\":" + lines + "}\n\n";
          return sink.write(event.data(), event.size());
        });
  });

  // Status 200 means the command ran or the client ended, not that it had an effect; "nothing to
  // answer with ok" also arrives as 200 and tells it in the text.
  auto act = [](httplib::Response& res, std::optional<std::string> answer) {
    if (!answer) {
      res.status = 503;
      res.set_content("the client did not take it in time\n", "text/plain");
      return;
    }
    res.set_content(*answer + "\n", "text/plain; charset=utf-8");
  };
  server.Post("/touch", [this, act](const httplib::Request& req, httplib::Response& res) {
    auto x = coordinate(req, "x"), y = coordinate(req, "y");
    if (!x || !y) {
      res.status = 400;
      res.set_content("touch needs x and y, numbers on the screen\n", "text/plain");
      return;
    }
    act(res, ask([x = *x, y = *y](headless::HeadlessHost& hh, Logic&, std::ostream& out) {
          // Told before it acts: a box it answers is gone after.
          std::string what = hh.screen.describe(hh.screen.hit_test(x, y));
          hh.screen.touch_at(x, y);
          hh.store.flush();
          out << "== page: touch at " << num(x) << " " << num(y) << ": " << what << "\n";
          return what;
        }));
  });
  server.Post("/drag", [this, act](const httplib::Request& req, httplib::Response& res) {
    auto x0 = coordinate(req, "x0"), y0 = coordinate(req, "y0"), x1 = coordinate(req, "x1"),
         y1 = coordinate(req, "y1");
    if (!x0 || !y0 || !x1 || !y1) {
      res.status = 400;
      res.set_content("drag needs x0, y0, x1 and y1, numbers on the screen\n", "text/plain");
      return;
    }
    act(res, ask([=](headless::HeadlessHost& hh, Logic&, std::ostream& out) {
          // A drag that starts on a cell carries the cell; one that starts elsewhere swipes the
          // page or scroll view under the finger.
          std::string what;
          // swipe() is tried only after drag() found no cell; it gives the view it moved, or 0 for
          // none.
          if (hh.screen.drag(*x0, *y0, *x1, *y1)) {
            what = "dragged a cell";
          } else if (int view = hh.screen.swipe(*x0, *y0, *x1, *y1)) {
            what = "swiped " + hh.screen.describe_view(view);
          } else {
            what = "no cell to drag and no view to swipe there";
          }
          hh.store.flush();
          out << "== page: drag " << num(*x0) << " " << num(*y0) << " to " << num(*x1) << " "
              << num(*y1) << ": " << what << "\n";
          return what;
        }));
  });
  server.Post("/type", [this, act](const httplib::Request& req, httplib::Response& res) {
    if (req.body.size() > 4096) {
      res.status = 413;
      res.set_content("too long to type\n", "text/plain");
      return;
    }
    act(res, ask([text = req.body](headless::HeadlessHost& hh, Logic&, std::ostream& out) {
          int box = hh.screen.focused_edit_box();
          if (box == 0) return std::string("no edit box has the focus: touch one first");
          // Read before typing, so that the line on out shows asterisks for a hidden box. The
          // answer names just the box's id, so the typed text does not come back either way.
          bool hidden = hh.screen.node(box)->hides_text();
          hh.screen.type_focused(text);
          hh.store.flush();
          std::string what = "typed into editbox #" + std::to_string(box);
          out << "== page: type " << (hidden ? std::string("******") : text) << ": " << what
              << "\n";
          return what;
        }));
  });
  server.Post("/answer", [this, act](const httplib::Request& req, httplib::Response& res) {
    std::string what = req.get_param_value("what");
    // Only these five words go further, which lets the last branch below take what is left as
    // close-tip.
    if (what != "ok" && what != "cancel" && what != "reconnect" && what != "loaded" &&
        what != "close-tip") {
      res.status = 400;
      res.set_content("answer needs what=ok, cancel, reconnect, loaded or close-tip\n",
                      "text/plain");
      return;
    }
    act(res, ask([what](headless::HeadlessHost& hh, Logic&, std::ostream& out) {
          Screen& s = hh.screen;
          bool done = false;
          if (what == "ok" || what == "cancel") {
            int box = s.top_box();
            // The box is looked up when the command runs, not when the button was pressed, so the
            // answer goes to whichever box is on top by then. ok is 1 and cancel 0.
            done = box != 0 && s.answer_box(box, what == "ok" ? 1 : 0);
          } else if (what == "reconnect") {
            done = hh.answer_reconnect_box();
          } else if (what == "loaded") {
            done = s.finish_loading();
          } else {
            auto tips = s.find_by_kind(headless::Kind::TipLayer);
            // Touches the last tip found, the same one state_json() goes by when it reports a tip.
            done = !tips.empty() && s.touch(tips.back());
          }
          hh.store.flush();
          std::string said = done ? "answered " + what : "nothing to answer with " + what;
          out << "== page: answer " << what << ": " << said << "\n";
          return said;
        }));
  });
}

PlayServer::PlayServer() : impl_(std::make_unique<Impl>()) {}

PlayServer::~PlayServer() {
  // A std::thread destroyed while joinable ends the program, so the server is stopped and joined
  // here.
  stop();
}

std::optional<std::string> PlayServer::start(int port) {
  Impl& m = *impl_;
  // Routes are registered before the socket is bound, so the first request already finds them and
  // the Host check.
  m.routes();
  if (port == 0) {
    m.port = m.server.bind_to_any_port("127.0.0.1");
  } else {
    // bind_to_port only tells whether it worked, so success is turned into the port and failure
    // into -1, as bind_to_any_port gives for its own failure.
    m.port = m.server.bind_to_port("127.0.0.1", port) ? port : -1;
  }
  if (m.port <= 0) {
    return "cannot listen on 127.0.0.1" + (port ? ":" + std::to_string(port) : std::string());
  }
  // Set before the thread starts, since the handlers compare against it without a lock.
  m.host_header = "127.0.0.1:" + std::to_string(m.port);
  m.thread = std::thread([&m] { m.server.listen_after_bind(); });
  return std::nullopt;
}

int PlayServer::port() const {
  return impl_->port;
}

std::string PlayServer::address() const {
  return "http://" + impl_->host_header + "/";
}

// May be called more than once, as the destructor does after an explicit call: the queue is then
// empty and the thread no longer joinable. Waiting requests and streams are released first,
// because the join needs their handlers to return.
void PlayServer::stop() {
  Impl& m = *impl_;
  {
    std::lock_guard<std::mutex> lk(m.mu);
    m.stopping = true;
    for (auto& c : m.commands) c->done.set_value("the client ended");
    m.commands.clear();
  }
  m.changed.notify_all();
  if (m.thread.joinable()) {
    m.server.stop();
    m.thread.join();
  }
}

void PlayServer::pump(headless::HeadlessHost& hh, Logic& logic, std::ostream& out) {
  Impl& m = *impl_;
  // Commands run in the order they came, and those queued meanwhile are taken in the same pump.
  // The lock is dropped while one runs, so handlers can go on queueing and reading.
  for (;;) {
    std::shared_ptr<Impl::Command> c;
    {
      std::lock_guard<std::mutex> lk(m.mu);
      if (m.commands.empty()) break;
      c = m.commands.front();
      m.commands.pop_front();
    }
    // The answer leaves before publish() runs, so a page that asks for the dump straight after a
    // touch may still get the screen from before it.
    c->done.set_value(c->run(hh, logic, out));
    out.flush();
  }
  m.publish(hh, logic);
}

}  // namespace qm::app
