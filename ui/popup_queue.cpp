// The pop-up queue: windows that must not overlap wait their turn, lowest kind first, one at
// a time, and only while the walking scene is shown.
#include <algorithm>

#include "host/ops_account.h"
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr std::int64_t kOpenTimeoutMs = 5000;
}

std::optional<int> Ui::openYouLayerForDeque(std::optional<int> kind, DequeOpenFn openFn,
                                            std::vector<Value> params) {
  if (!kind || !openFn) {
    L.debug("出错啦 参数传入错误啦");
    return std::nullopt;
  }
  DequeEntry e;
  // A key is never handed out twice, so a late close from a window that timed out cannot
  // reach whichever entry came after it.
  e.key = deque_.next_key++;
  e.kind = *kind;
  e.open = std::move(openFn);
  for (std::size_t i = 0; i < params.size() && i < e.params.size(); ++i) e.params[i] = params[i];
  auto& list = deque_.UIdequeDataTable;
  auto at = std::upper_bound(list.begin(), list.end(), e.kind,
                             [](int k, const DequeEntry& x) { return k < x.kind; });
  int key = e.key;
  list.insert(at, std::move(e));
  return key;
}

void Ui::closeYouLayerForDeque(std::optional<int> key) {
  if (!key || *key == -1) return;
  auto& list = deque_.UIdequeDataTable;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const DequeEntry& e) { return e.key == *key; });
  if (it == list.end()) return;
  list.erase(it);
  // Only the open entry's close frees the queue; a waiting entry just leaves it.
  if (deque_.open && deque_.open_key == *key) remove_open(*key);
}

void Ui::remove_open(int /*key*/) {
  deque_.open = false;
  deque_.open_key = -1;
  deque_.open_kind = -1;
  deque_.deadline.reset();
}

void Ui::uiDequeManagerUpdate(std::int64_t tick) {
  const Globals& g = L.g;
  if (deque_.open) {
    if (!g.globalScenePopWinBeExist && g.globalBeInGameScene) {
      if (!deque_.deadline) {
        deque_.deadline = L.host.CQMUtilGetSysTick() + kOpenTimeoutMs;
      } else if (*deque_.deadline < tick) {
        // The window itself stays; the queue goes on without it.
        closeYouLayerForDeque(deque_.open_key);
      }
    }
    return;
  }
  auto& list = deque_.UIdequeDataTable;
  if (list.empty() || !g.globalBeInGameScene) return;
  const DequeEntry& head = list.front();
  if (head.kind == UIdequetypeTable::mainuiButtonOpen && g.globalScenePopWinBeExist) return;
  deque_.open = true;
  deque_.open_key = head.key;
  deque_.open_kind = head.kind;
  deque_.deadline.reset();
  // The open function may queue or close entries, so it runs from copies.
  DequeOpenFn fn = head.open;
  std::array<Value, 10> params = head.params;
  fn(deque_.open_key, std::span<const Value>(params.data(), params.size()));
}

void Ui::deque_due(FrameDue& due) const {
  const Globals& g = L.g;
  if (deque_.open) {
    if (g.globalScenePopWinBeExist || !g.globalBeInGameScene) return;
    if (!deque_.deadline) {
      due.now();
    } else {
      due.after(*deque_.deadline);
    }
    return;
  }
  const auto& list = deque_.UIdequeDataTable;
  if (list.empty() || !g.globalBeInGameScene) return;
  if (list.front().kind == UIdequetypeTable::mainuiButtonOpen && g.globalScenePopWinBeExist) return;
  due.now();
}

std::string Ui::QMgetPayUrlByCid() {
  int cid = L.host.account.CQMGetMarketCid();
  if (auto addr = neighbours.CONF_PAYMENTADDR(cid)) return *addr;
  return default_payment_endpoint;
}

}  // namespace qm
