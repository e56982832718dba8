/*
 * Connects the shop features to the rest of the program. init starts the seven features and then
 * fills slots of the UI services, the battle view and the account hand-over with callbacks that
 * read shop data when called. Those callbacks capture this, so the Shop has to live as long as
 * they can be called.
 */
#include "shop/shop.h"

#include "account/account.h"
#include "account/handover.h"
#include "battle/battle.h"
#include "runtime/logic.h"
#include "ui/ui.h"

namespace qm {

void Shop::init() {
  feedback.init();
  mall.init();
  vip.init();
  lottery.init();
  market.init();
  storage.init();
  gifts.init();
  L.ui.neighbours.vip_itembag = [this](int level) -> std::optional<int> {
    return vip_itembag(data_vip(), level);
  };
  L.battle.view.neighbours.vip_exp_ratio = [this](int level) { return vip_exp(data_vip(), level); };
  L.ui.neighbours.CONF_PAYMENTADDR = [this](int cid) -> std::optional<std::string> {
    auto it = L.config.CONF_PAYMENTADDR.find(cid);
    // An address that is present but empty counts as no entry, so callers need not test for blank
    // text.
    if (it == L.config.CONF_PAYMENTADDR.end() || it->second.empty()) return std::nullopt;
    return it->second;
  };
  if (!L.config.CONF_PAYMENT_DEFAULT.empty()) {
    L.ui.default_payment_endpoint = L.config.CONF_PAYMENT_DEFAULT;
  }
  // A new entry into the game: the previous character's shops go before the hand-over asks.
  L.account.handover.game_entered.push_back([this] { reset_for_entry(); });
  L.account.handover.steps.MsgFeedBackLoadFaceToc = [this] { feedback.MsgFeedBackLoadFaceToc(); };
}

const DataVip& Shop::data_vip() const {
  return L.data_vip();
}
void Shop::use_vip_table(const DataVip& table) {
  L.use_vip_table(table);
}

void Shop::reset_for_entry() {
  feedback.reset_for_entry();
  mall.reset_for_entry();
  vip.reset_for_entry();
  lottery.reset_for_entry();
  market.reset_for_entry();
  storage.reset_for_entry();
  gifts.reset_for_entry();
}

}  // namespace qm
