// What every layer of the logic sees: the host, the handler registry, the shared globals, the
// host log and the configuration. net/ and ui/ hold a Core& and nothing of the subsystems;
// what they need of a subsystem is a slot (runtime/slot.h) the subsystem fills.
#pragma once

#include <string>
#include <string_view>

#include "host/host.h"
#include "runtime/config.h"
#include "runtime/due.h"
#include "runtime/globals.h"
#include "runtime/handlers.h"
#include "runtime/slot.h"

namespace qm {

class Core {
 public:
  Core(Host& h, Config c) : host(h), config(std::move(c)) {}
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;

  // The host log, and the log with a bracketed tag at the head ("【网络】" and the like).
  void debug(const std::string& line) const { host.CQMLogDebug(line); }
  void _LogInfo(std::string_view tag, const std::string& line) const;
  // Every text shown passes through the host's localisation.
  std::string NSLocalizedString(const std::string& text, const std::string& context) const {
    return host.CQMNSLocalizedString.bound() ? host.CQMNSLocalizedString(text, context) : text;
  }

  Host& host;
  const Config config;
  HandlerRegistry handlers;
  Globals g;

 protected:
  ~Core() = default;
};

}  // namespace qm
