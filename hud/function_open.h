// Feature opening: the feature-open table by function-open id, the features open for the
// character, the server's list of them at login and the openings the client's own rules make
// as the character grows.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string_view>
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

}  // namespace data_functionopen

inline constexpr int protMainUIOpen_C2S_Id = 3200;
inline constexpr int protMainUIOpen_S2C_Id = 3201;
inline constexpr int protMainUIOpenNotice_C2S_Id = 3202;

class FunctionOpen {
 public:
  explicit FunctionOpen(Logic& logic) : L(logic) {}
  // Declares the messages of the unlocked-feature list and registers the list's handler.
  void init();

  bool QMGetFunctonOpenState(std::int64_t id) const;
  // The opening level of that row, 0 for an id not in the table.
  int QMGetFunctonOpenLevel(std::int64_t id) const;
  // Opens every closed feature whose rule holds and whose scene allows it; tells the server of
  // each (once the login list has arrived) and calls the open listeners.
  void QMMonitorPlayerLevelFunctionOpen(std::int64_t level, std::int64_t vipLevel);
  void sendMsgToQueryMainUIOpen();
  // The server's list: feature ids joined by "|".
  void on_open_list(int fd, Message& m);

  // Called with each feature id that opens.
  std::vector<std::function<void(int id)>> open_listeners;
  // Called with the login list of open features.
  std::vector<std::function<void(const std::set<int>& open)>> login_listeners;
  // The scene the opening takes place in; filled by the walking scene. While empty the player
  // counts as in the public city, outside the own city.
  Slot<int()> scene_type{"scene_type", [] { return 1; }};
  Slot<bool()> in_own_city{"in_own_city"};

  const std::set<int>& open() const { return open_; }
  bool login_list_arrived() const { return list_arrived_; }

 private:
  bool scene_allows(int scene) const;
  Logic& L;
  std::set<int> open_;
  bool list_arrived_ = false;
};

}  // namespace qm
