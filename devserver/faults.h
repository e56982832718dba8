// Fault switches of the local test server, by a command a session's server step or a test
// gives, so that the client's failure paths can be played and seen:
//   drop               cut the latest gateway connection
//   silent on|off      the gateway takes messages and answers none (the reply watchdog's case)
//   refuse on|off      the gateway refuses new connections
//   web-slow MS        the account web service answers every request MS milliseconds late
//   web-error on|off   the account web service answers every request with HTTP 500
#pragma once

#include <optional>
#include <string>

#include "devserver/account_web.h"
#include "devserver/gateway.h"

namespace qm::devserver {

// Whether the command is one of the fault switches.
bool is_fault_command(const std::string& command);
// Carries the command out; the reason when it cannot. web may be null (no web service here).
std::optional<std::string> apply_fault(Gateway& gateway, AccountWebService* web,
                                       const std::string& command);
// The commands, one a line, for help texts.
const char* fault_commands_help();

}  // namespace qm::devserver
