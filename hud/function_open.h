// Feature opening: the feature-open table by function-open id, the features open for the
// character, the server's list of them at login and the openings the client's own rules make
// as the character grows.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

namespace data_functionopen {

struct FuncRow {
  int id;
  std::string_view text;
  int Lv;
  int vip;
  int condition;  // 0 the level or the VIP level reached, 1 both
  int scene;      // 0 anywhere, 1 the public city outside the own city, 2 the own city
  std::string_view tips;
  int isShow;
  int moudle;
};

std::span<const FuncRow> func();
const FuncRow* func_row(std::int64_t id);

// Where an open feature's button stands on the main screen.
struct MainPosRow {
  int id;
  std::string_view text;
  int types;  // 1 the bottom bar, 2 the right bar
  int pos;    // place on that bar, smaller first
  int icon;   // picture number of the bar button
};
const MainPosRow* main_pos(std::int64_t id);

}  // namespace data_functionopen

inline constexpr int protMainUIOpen_C2S_Id = 3200;
inline constexpr int protMainUIOpen_S2C_Id = 3201;
inline constexpr int protMainUIOpenNotice_C2S_Id = 3202;
inline constexpr int protMainUIOpenNotice_S2C_Id = 3203;

// The features of the table that the main screen treats apart from the rest.
inline constexpr int kFuncGifts = 10;
inline constexpr int kFuncPublicCity = 36;
inline constexpr int kFuncOwnCity = 37;
inline constexpr int kFuncVip = 39;
inline constexpr int kFuncFeedback = 52;

class FunctionOpen {
 public:
  explicit FunctionOpen(Logic& logic) : L(logic) {}
  // Declares the messages of the unlocked-feature list and registers the list's handler.
  void init();
  // A new entry into the game: every feature closed again and the login gate shut, so that a
  // second character starts from its own list, not from the first one's features.
  void reset();

  bool QMGetFunctonOpenState(std::int64_t id) const;
  // The opening level of that row, 0 for an id not in the table.
  int QMGetFunctonOpenLevel(std::int64_t id) const;
  // Opening passes: every closed feature whose rule holds at that level and VIP level and
  // whose scene allows it opens. Nothing opens before the login list has arrived.
  void QMMonitorPlayerLevelFunctionOpen(std::int64_t level, std::int64_t vipLevel);
  // A pass with the record's level and VIP level, only in the public city (or the own city).
  void QMJumpSceneOpenFunction();
  // Opens one feature: tells the server, marks it open, calls the open listeners.
  void QMSendOpenFunction(std::int64_t id);
  void sendMsgToQueryMainUIOpen();
  // The server's list: feature ids joined by "|".
  void on_open_list(int fd, Message& m);

  // Called with each feature id that opens. A listener stands at most once.
  void QMRegisterfunctionOpen(const std::string& name, std::function<void(int id)> fn);
  // Called with the ids of each successful login list, in the list's order, rows or not.
  void QMRegisterLoginfunctionOpen(const std::string& name,
                                   std::function<void(const std::vector<int>& ids)> fn);
  // Called after the login listeners of a successful list (the main screen's rebuild).
  Slot<void()> QMCreateMainUISceond{"QMCreateMainUISceond"};
  // The scene the opening takes place in; the main screen fills both.
  Slot<int()> scene_type{"scene_type", [] { return 1; }};
  Slot<bool()> in_own_city{"in_own_city"};

  bool login_list_arrived() const { return list_arrived_; }

 private:
  bool scene_allows(int scene) const;
  Logic& L;
  std::set<int> open_;
  bool list_arrived_ = false;  // the login gate
  std::vector<std::pair<std::string, std::function<void(int)>>> open_listeners_;
  std::vector<std::pair<std::string, std::function<void(const std::vector<int>&)>>>
      login_listeners_;
};

}  // namespace qm
