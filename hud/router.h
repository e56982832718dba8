// The feature router: each feature tells it how to open its screen under a router type, and a
// screen of any layer opens another by its type without including it. It sits below every
// subsystem, beside the guide's interface.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <string_view>
#include <unordered_map>

#include "host/value.h"
#include "ui/function_types.h"

namespace qm {

class Logic;

namespace QMgameFunctionType {
struct Entry {
  int type;
  std::string_view name;
};
// Every router type with its name, in the order of their numbers.
std::span<const Entry> all();
}  // namespace QMgameFunctionType

class Router {
 public:
  using Opener = std::function<Value(std::span<const Value>)>;

  explicit Router(Logic& logic) : L(logic) {}

  // A later registration of a type wins.
  void register_opener(int type, Opener open) { openers_[type] = std::move(open); }
  // Opens the screen of that router type with the further arguments. A type of the table whose
  // screen is not built yet logs one line; 0, 511, 513, 514 and numbers not in the table do
  // nothing. Returns what the opener returns for the character screen, else nil.
  Value QMgameOpenOneFunction(int type, std::span<const Value> args = {});
  Value QMgameOpenOneFunction(int type, std::initializer_list<Value> args) {
    return QMgameOpenOneFunction(type, std::span<const Value>(args.begin(), args.size()));
  }

 private:
  Logic& L;
  std::unordered_map<int, Opener> openers_;
};

}  // namespace qm
