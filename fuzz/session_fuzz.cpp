// The shipped sessions played by the main program against the in-process test server, with a
// hostile network between them: each message the server sends is passed on, lost, doubled or
// changed as the input chooses. The first byte picks the session (the road alone, or a steps
// file played after it); each later byte decides for the next message sent: below 0xA0 it
// goes as it is, 0xA0 to 0xBF it is lost, 0xC0 to 0xDF it comes twice, and from 0xE0 one byte
// of its body is changed (the next input byte picks which, the one after gives the value).
// With the input spent, the rest of the session goes through untouched.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/local_server.h"

namespace {

// Where the steps files are: the source tree the target was built from.
std::filesystem::path steps_dir() {
  return std::filesystem::path(QM_SOURCE_DIR) / "app";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The road alone, then the road before each side session.
  static const char* const kSessions[] = {
      "",           "smithy.steps", "synthesis.steps", "dungeons.steps",
      "city.steps", "shop.steps",   "garden.steps",    "tower.steps",
      "mail.steps", "social.steps", "battle.steps",    "reconnect.steps"};
  constexpr std::size_t kCount = sizeof kSessions / sizeof kSessions[0];
  const std::string side = kSessions[data[0] % kCount];
  qm::app::ClientOptions o;
  o.scripts.push_back((steps_dir() / "road.steps").string());
  if (!side.empty()) o.scripts.push_back((steps_dir() / side).string());
  const std::filesystem::path png =
      std::filesystem::temp_directory_path() / ("qm-session-fuzz-" + std::to_string(::getpid()));
  o.png_dir = png.string();  // the accounts and characters stay in memory
  o.frame_ms = 16;
  o.step_limit_ms = 3000;  // a lost reply ends the session at the step that waits for it
  std::size_t at = 1;
  auto next = [&]() -> int { return at < size ? data[at++] : 0; };
  o.on_local_server = [&](qm::app::LocalServer& s) {
    s.dev.gateway.tamper = [&](int, std::vector<std::uint8_t>& bytes) {
      if (at >= size) return;
      const int choice = next();
      if (choice < 0xA0) return;
      if (choice < 0xC0) {
        bytes.clear();
      } else if (choice < 0xE0) {
        const std::vector<std::uint8_t> once = bytes;
        bytes.insert(bytes.end(), once.begin(), once.end());
      } else {
        // The length and the id stay (the short form's 6 bytes, the long form's 10): the
        // stream goes on, the message's fields do not.
        const std::size_t head = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFF ? 10 : 6;
        if (bytes.size() <= head) return;
        const std::size_t pos = head + static_cast<std::size_t>(next()) % (bytes.size() - head);
        bytes[pos] = static_cast<std::uint8_t>(next());
      }
    };
  };
  std::istringstream in;
  std::ostringstream out, err;
  qm::app::run_client(o, in, out, err);
  std::error_code ec;
  std::filesystem::remove_all(png, ec);
  return 0;
}
