#include "ui/ui.h"

#include "runtime/core.h"

namespace qm {

Ui::Ui(Core& core) : L(core) {}

std::string Ui::loc(const std::string& text, const std::string& context) const {
  return L.NSLocalizedString(text, context);
}

void Ui::init() {
  HandlerRegistry& r = L.handlers;
  // Asked by the host before it shows an effect or a toast.
  r.add("QMCharGetLevelUpEffEnable", [this] { return QMCharGetLevelUpEffEnable(); });
  r.add("QMCharGetQuestEffEnable", [this] { return QMCharGetQuestEffEnable(); });
  r.add("QMCharGetMsgTextEnable", [this] { return QMCharGetMsgTextEnable(); });
  // The loading screen's tip and the payment endpoint.
  r.add("QMGetRandomHelpText", [this] { return QMGetRandomHelpText(); });
  r.add("QMgetPayUrlByCid", [this] { return QMgetPayUrlByCid(); });
  // The confirm box's tick, and the close of a queue entry from the host's own effects.
  r.add("QMSetCheckBoxFlag",
        [this](std::string key, Value ticked) { QMSetCheckBoxFlag(key, ticked.as_int(0) != 0); });
  r.add("closeYouLayerForDeque", [this](Value key) {
    closeYouLayerForDeque(key.is_number() ? std::optional<int>(static_cast<int>(key.as_int()))
                                          : std::nullopt);
  });
  // Handler names these services give to the boxes and buttons they make.
  r.add("_____JumptoHelperSceneWithoutResource",
        [this](int box, int result) { _____JumptoHelperSceneWithoutResource(box, result); });
  r.add("QMDTCloseBtn", [this](int button) { QMDTCloseBtn(button); });
}

}  // namespace qm
