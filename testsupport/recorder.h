// A logic stand-in for the tests of the headless host alone: it has every handler, records
// each call as one line (the handler's name, then its arguments as text) and may run a hook.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"

namespace qm::test {

class Recorder : public LogicEntry {
 public:
  void loop() override {}
  Value call(std::string_view handler, std::span<const Value> args) override {
    std::string line(handler);
    for (const Value& a : args) line += " " + a.as_text();
    calls.push_back(line);
    if (on_call) on_call(handler);
    return Value();
  }
  bool has_handler(std::string_view) const override { return true; }
  std::vector<std::string> calls;
  std::function<void(std::string_view)> on_call;
};

}  // namespace qm::test
