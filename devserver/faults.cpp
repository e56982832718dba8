/*
 * Parses the text commands that switch faults on and off in the test server and carries them out.
 * A caller can ask is_fault_command whether the first word belongs here, then hand the whole line
 * to apply_fault. That sets switches on the gateway or the account web service and returns nothing
 * on success or a readable reason on failure.
 */
#include "devserver/faults.h"

#include <sstream>

namespace qm::devserver {

namespace {

// No value for any other word, the empty one included, so a switch given without its argument is
// reported too.
std::optional<bool> on_off(const std::string& w) {
  if (w == "on") return true;
  if (w == "off") return false;
  return std::nullopt;
}

}  // namespace

bool is_fault_command(const std::string& command) {
  // Only the first word counts, so "drop now" is still claimed here and apply_fault can explain
  // what is wrong with it.
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  return verb == "drop" || verb == "silent" || verb == "refuse" || verb == "web-slow" ||
         verb == "web-error";
}

const char* fault_commands_help() {
  return "  drop               cut the gateway connection\n"
         "  silent on|off      the gateway answers nothing (the watchdog's case)\n"
         "  refuse on|off      the gateway refuses new connections\n"
         "  web-slow MS        the account web service answers MS milliseconds late (0: at once)\n"
         "  web-error on|off   the account web service answers every request with HTTP 500\n";
}

std::optional<std::string> apply_fault(Gateway& gateway, AccountWebService* web,
                                       const std::string& command) {
  std::istringstream words(command);
  std::string verb, arg, more;
  // The third word is read only to detect surplus input.
  words >> verb >> arg >> more;
  if (!more.empty()) return "\"" + verb + "\" takes one word at most";
  if (verb == "drop") {
    if (!arg.empty()) return std::string("drop takes nothing more");
    if (gateway.connections() == 0) return std::string("no gateway connection to drop");
    gateway.close(0);
    return std::nullopt;
  }
  if (verb == "silent" || verb == "refuse" || verb == "web-error") {
    auto v = on_off(arg);
    if (!v) return verb + " needs on or off";
    if (verb == "silent") {
      gateway.silent = *v;
    } else if (verb == "refuse") {
      // Unlike the other switches this one can fail, since turning it off means listening again.
      if (!gateway.refuse_connects(*v)) return std::string("the gateway cannot listen again");
    } else {
      if (!web) return std::string("no account web service here");
      web->error_status = *v ? 500 : 0;
    }
    return std::nullopt;
  }
  if (verb == "web-slow") {
    if (!web) return std::string("no account web service here");
    // stoi throws on an empty or non-numeric word. The used count catches a tail as in "250ms",
    // and the throw sends that and out-of-range values to the same message.
    try {
      std::size_t used = 0;
      int ms = std::stoi(arg, &used);
      if (used != arg.size() || ms < 0 || ms > 60000) throw 0;
      web->delay_ms = ms;
    } catch (...) {
      return std::string("web-slow needs milliseconds from 0 to 60000");
    }
    return std::nullopt;
  }
  return "not a fault: \"" + command + "\"";
}

}  // namespace qm::devserver
