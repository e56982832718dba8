/*
 * Joins the parts of the bag feature to each other and to the rest of the client. The constructor
 * hands each part the shared Logic, and init declares the messages, starts the parts and fills the
 * hooks through which the account, character and interface code reach the bag. Change listeners
 * and localised texts are also served from here.
 */
#include "items/items.h"

#include "account/account.h"
#include "account/char_module.h"
#include "items/bag_protocol.h"
#include "items/bag_texts.h"
#include "items/equip_messages.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

// L is initialised last, so the parts take the constructor's argument instead of L.
Items::Items(Logic& logic)
    : bag([&logic](const std::string& line) { logic._LogInfo("【背包】", line); }),
      msgs(logic),
      panel(logic),
      scene(logic),
      itemTips(logic),
      equipTips(logic),
      storeTips(logic),
      prompts(logic),
      L(logic) {}

void Items::init() {
  declare_bag_messages(L.net, [this](const std::string& line) { L.debug(line); });
  declare_equip_messages(L.net);
  msgs.init();
  prompts.init();
  panel.init();
  equipTips.init();
  itemTips.init();
  scene.init();

  // Ids that the type check rejects get no quality, so the lookup is not asked about them.
  L.ui.neighbours.getStaticDataQuality = [](std::int64_t id) -> std::optional<int> {
    if (!judgmentItemType(id)) return std::nullopt;
    return getStaticDataQuality(id);
  };
  // These hooks capture this, so the object must stay at its address while they can be called.
  L.account.handover.steps.sGetBagInfo = [this] { msgs.sGetBagInfo(); };
  L.character.screen.services.GetEquipList = [this](std::int64_t charId, int parent, int kind) {
    panel.GetEquipList(charId, parent, kind);
  };
  L.character.listeners._getOtherCharDataReikiLevel = [this](std::int64_t lv) {
    equipTips._getOtherCharDataReikiLevel(lv);
  };
}

void Items::QMRegisterBagItemVariationHander(std::function<void()> listener) {
  if (listener) _BagItemVariationHander.push_back(std::move(listener));
}

void Items::QMBagItemVariationHander() {
  // A listener may register another; that one runs from the next change on.
  const std::size_t n = _BagItemVariationHander.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (_BagItemVariationHander[i]) _BagItemVariationHander[i]();
  }
}

std::string Items::QMBagPstr(int n) const {
  const BagText& t = bag_text(n);
  return L.NSLocalizedString(t.text, t.context);
}

const CharData& Items::me() const {
  return L.golbalCharData();
}

void Items::log(const std::string& line) const {
  L._LogInfo("【背包】", line);
}

}  // namespace qm
