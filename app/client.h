// The main program's run: the local test server on loopback (unless an account web service is
// named), the settings store, the logic in the headless host, and a scripted session, then
// the prompt when asked.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace qm::app {

struct ClientOptions {
  // The steps files to play, one after the other; none plays nothing.
  std::vector<std::string> scripts;
  // After the script, read steps one by one at a prompt.
  bool interactive = false;
  // An account web service to use instead of the local test server: "host:port". Its
  // signing key then comes from signing_key.
  std::optional<std::string> web;
  std::string signing_key;
  // Where the settings and the saved accounts are kept; "" keeps them in memory.
  std::string data_dir;
  // Forget what data_dir holds before starting.
  bool fresh = false;
  // Where png steps write files named without a folder.
  std::string png_dir;
  // Real milliseconds per frame.
  int frame_ms = 16;
  // The longest touch, type and expect wait.
  std::int64_t step_limit_ms = 10000;
  // The version the host reports (the local gateway accepts 1.0.0 and later).
  std::optional<std::string> client_version;
  // Where the bytes received from the gateway are recorded; "" records nothing.
  std::string record_file;
  // Print the host log as it comes.
  bool verbose = false;
};

// 0 when every step passed, 1 when a step failed, 2 when the run could not start.
int run_client(const ClientOptions& options, std::istream& in, std::ostream& out,
               std::ostream& err);

// Reads the command line; the reason when it cannot, or "help" for --help.
std::optional<ClientOptions> parse_client_args(int argc, const char* const* argv,
                                               std::string* error);
const char* client_usage();

}  // namespace qm::app
