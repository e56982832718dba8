#include "quests/task_window_screens.h"

#include <cstdio>

#include "runtime/logic.h"

namespace qm {

TaskCitySlots::TaskCitySlots(const std::function<void(const std::string&)>& notBuilt)
    : QMPartnerRoomCreate("QMPartnerRoomCreate", [notBuilt] { notBuilt("QMPartnerRoomCreate"); }),
      OnMsgClickWaveHouse("OnMsgClickWaveHouse", [notBuilt] { notBuilt("OnMsgClickWaveHouse"); }),
      QMGardenCreate("QMGardenCreate", [notBuilt] { notBuilt("QMGardenCreate"); }) {}

TaskScreens::TaskScreens(Logic& logic)
    : city([&logic](const std::string& what) {
        logic._LogInfo("【流程】", what + "：所属功能尚未构建");
      }),
      tracker(logic, *this),
      findRoad(logic, *this),
      window(logic, *this),
      pane(logic, *this),
      L(logic) {}

void TaskScreens::init() {
  tracker.init();
  findRoad.init();
  window.init();
  pane.init();
}

std::string TaskScreens::loc(const std::string& text) const {
  return L.NSLocalizedString(text, "任务");
}

namespace task_text {

std::optional<std::pair<std::string, std::string>> split_state(const std::string& text) {
  const auto open = text.find('{');
  if (open == std::string::npos) return std::nullopt;
  const auto close = text.find('}', open);
  if (close == std::string::npos) return std::nullopt;
  return std::pair{text.substr(0, open), text.substr(close + 1)};
}

std::string replace_count_mark(const std::string& text, const std::string& what) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const auto at = text.find("[n]", from);
    if (at == std::string::npos) break;
    out.append(text, from, at - from);
    out += what;
    from = at + 3;
  }
  out.append(text, from, std::string::npos);
  return out;
}

std::string count_pair(std::int64_t reached, std::int64_t needed) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%lld/%lld", static_cast<long long>(reached),
                static_cast<long long>(needed));
  return buf;
}

std::string condition(const TaskCoreView& core, const std::string& targetText,
                      std::optional<std::int64_t> reached, std::int64_t needed) {
  const std::string text = core.QMAnalysisStr(targetText);
  const auto parts = split_state(text);
  if (!parts) return text;
  const std::string count =
      reached ? "(" + count_pair(*reached, needed) + ")" : std::to_string(needed);
  return parts->first + count + parts->second;
}

}  // namespace task_text

}  // namespace qm
