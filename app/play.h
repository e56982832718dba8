// Playing by hand in a browser: a page served on loopback shows the headless screen live (a
// picture pushed over server-sent events whenever the screen changes), the host-owned states
// with their answers as buttons, the text dump on demand and a tail of the wire log; a click on
// the picture touches the screen at that point, a drag drags a cell, typing goes to the edit
// box a touch focused.
//
// Only the logic's thread touches the host and the logic: the page's requests are queued and
// carried out by pump(), which the frame loop calls between frames, and the screen is handed
// back as a snapshot. The server answers only on 127.0.0.1 and only to requests whose Host
// header names the address it serves on; what acts (POST) must also carry "X-Play: 1" and no
// foreign Origin, so that no page elsewhere can drive it or frame it.
//
//   GET  /              the page            GET  /events       server-sent states
//   GET  /screen.png    the latest picture  GET  /dump         the text dump (secrets masked)
//   GET  /screen.json   the screen tree     POST /touch?x=&y=  a touch at a screen point
//   POST /drag?x0=&y0=&x1=&y1=               POST /type         the body into the focused box
//   POST /answer?what=ok|cancel|reconnect|loaded|close-tip
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace qm {
class Logic;
}
namespace qm::headless {
class HeadlessHost;
}

namespace qm::app {

// The page, as built into the program.
const char* play_page();

class PlayServer {
 public:
  PlayServer();
  ~PlayServer();
  PlayServer(const PlayServer&) = delete;
  PlayServer& operator=(const PlayServer&) = delete;

  // Serves on 127.0.0.1:port (0: a free port); the reason when it cannot.
  std::optional<std::string> start(int port);
  int port() const;
  // "http://127.0.0.1:PORT/"
  std::string address() const;
  void stop();

  // On the logic's thread: carries out what the page asked (a line for each on out), then
  // hands the page the screen when it changed.
  void pump(headless::HeadlessHost& hh, Logic& logic, std::ostream& out);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm::app
