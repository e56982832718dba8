// Main screen and navigation: the feature router, feature opening, the guide, the assistant.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <unordered_map>

#include "host/value.h"
#include "hud/function_open.h"

namespace qm {

class Logic;

// Router types of QMgameFunctionType used so far.
namespace QMgameFunctionType {
inline constexpr int openChatView = 1;
inline constexpr int openChatViewAndWhisper = 2;
inline constexpr int openCharView = 100;
inline constexpr int openBag = 401;
inline constexpr int openConsume = 403;
inline constexpr int openHelper = 411;
inline constexpr int openSystemSet = 504;
inline constexpr int openLogin = 507;
inline constexpr int openRegister = 508;
inline constexpr int openCreateChar = 509;
inline constexpr int openSelectServer = 510;
inline constexpr int openGameAnnouncement = 1000;
}  // namespace QMgameFunctionType

class Hud {
 public:
  using Opener = std::function<Value(std::span<const Value>)>;

  explicit Hud(Logic& logic) : functionOpen(logic), L(logic) {}
  // Declares the feature-open messages and fills the slots the router and feature opening
  // answer for.
  void init();

  FunctionOpen functionOpen;  // the feature-open table and the features open for the character

  // Each feature tells the router how to open its screen; a later registration of a type wins.
  void register_opener(int type, Opener open) { openers_[type] = std::move(open); }
  // Opens the screen of that router type with the further arguments; an unknown type does
  // nothing. Returns what the opener returns (the character screen's root), else nil.
  Value QMgameOpenOneFunction(int type, std::span<const Value> args = {});
  Value QMgameOpenOneFunction(int type, std::initializer_list<Value> args) {
    return QMgameOpenOneFunction(type, std::span<const Value>(args.begin(), args.size()));
  }

  // Forgets the main screen's object ids so that it is built again when next needed.
  void QMDeleteMainUIid() {}

 private:
  Logic& L;
  std::unordered_map<int, Opener> openers_;
};

}  // namespace qm
