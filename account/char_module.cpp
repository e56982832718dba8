#include "account/char_module.h"

#include "account/char_messages.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {
namespace {
constexpr int protExpBuff_S2C_Id = 2457;
}  // namespace

void Character::init() {
  declare_char_messages(L.net);
  record.init();
  stamina.init();
  power.init();
  screen.init();
  upgrade.init();
  playerInfo.init();

  // Neighbours already built answer at once; a feature loaded later replaces its slot.
  if (!listeners.QMMsgEffcetCreate) {
    listeners.QMMsgEffcetCreate = [this](int kind) { L.ui.QMMsgEffcetCreate(kind); };
  }
  if (!listeners.QMMonitorPlayerLevelFunctionOpen) {
    listeners.QMMonitorPlayerLevelFunctionOpen = [this](std::int64_t lv, std::int64_t vip) {
      L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(lv, vip);
    };
  }

  // The head bar's portrait and stamina buttons, until the main screen names its own.
  if (!L.handlers.has("_qmMainUIButtonTouchCharHead")) {
    L.handlers.add("_qmMainUIButtonTouchCharHead", [this](int) {
      L.hud.QMgameOpenOneFunction(QMgameFunctionType::openCharView,
                                  {Value(L.g.globalCharId), Value(1)});
    });
  }
  if (!L.handlers.has("_qmMainUIButtonTouchBuySinew")) {
    L.handlers.add("_qmMainUIButtonTouchBuySinew",
                   [this](int) { stamina.QMMainUIshowPopBoxBuysinew(); });
  }

  // The experience-buff push belongs to the battle; it is declared and handled here while the
  // battle holds no handler of its own.
  if (!L.net.QMProtGet(protExpBuff_S2C_Id)) {
    L.net.QMProtInclude("protExpBuff",
                        {{protExpBuff_S2C_Id, {{"BuffId", -1}, {"Coefficient", 0}}}});
  }
  if (!L.net.QMProtGetHandler(protExpBuff_S2C_Id)) {
    L.net.QMProtRegHandler(protExpBuff_S2C_Id, [this](int fd, Message& m) { QMS2CExpBuff(fd, m); });
  }
}

void Character::QMS2CExpBuff(int, Message& m) {
  const Value& c = m.get("Coefficient");
  if (c.is_number() && ranges::within(c.as_int(), -ranges::kCountMax, ranges::kCountMax)) {
    golbalCharData.exorcism = c.as_int();
  } else if (!c.is_nil()) {
    L._LogInfo("【Warning】", "经验加成系数无效，保留原值：" + c.as_text());
  }
  const Value& b = m.get("BuffId");
  if (b.is_number()) globalBufferId = b.as_int();
}

}  // namespace qm
