/*
 * Builds the character's parts around one shared Logic, starts them with the message schemas
 * declared first, and takes the experience-buff push.
 */
#include "account/char_module.h"

#include "account/char_messages.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {
Character::Character(Logic& logic)
    : listeners([&logic](int kind) { logic.ui.QMMsgEffcetCreate(kind); }),
      record(logic),
      stamina(logic),
      power(logic),
      screen(logic),
      upgrade(logic),
      playerInfo(logic),
      L(logic) {}

void Character::init() {
  declare_char_messages(L.net);
  record.init();
  stamina.init();
  power.init();
  screen.init();
  upgrade.init();
  playerInfo.init();
}

// An absent coefficient keeps the old one silently; a non-number or one beyond kCountMax either
// way keeps it with a warning. BuffId is taken independently.
void Character::QMS2CExpBuff(int, Message& m) {
  const Value& c = m.get("Coefficient");
  if (c.is_number() && ranges::within(c.as_int(), -ranges::kCountMax, ranges::kCountMax)) {
    L.golbalCharData().exorcism = c.as_int();
  } else if (!c.is_nil()) {
    L._LogInfo("【Warning】", "经验加成系数无效，保留原值：" + c.as_text());
  }
  const Value& b = m.get("BuffId");
  if (b.is_number()) globalBufferId = b.as_int();
}

}  // namespace qm
