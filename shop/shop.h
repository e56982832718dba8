// Shops, recharge and rewards: the VIP table every feature reads and the VIP screens, the
// reward-back activities, the mall and the real-money recharge, the chest lottery, the player
// market, the prize warehouse, the gifts and the monthly sign-in.
//
// Slots it fills: the UI services' `vip_itembag` and `CONF_PAYMENTADDR`, the battle screen's
// `vip_exp_ratio`, the main screen's `QMGetFeedbackActivityNum`, `isRewardNum` and
// `MsgFeedBackLoadFaceToc`, `QMShowGiftLoginView`, `QMGetBackToUIButtonPoint` and
// `QMCreateSignRender`, the hand-over's `MsgFeedBackLoadFaceToc`; router types 107, 402,
// 403, 410, 414, 505, 506, 512 and 4200. Slots it asks for: `vipUpgradeForShare` (vip_screens.h).
#pragma once

#include "model/vip_table.h"
#include "shop/feedback.h"
#include "shop/gifts.h"
#include "shop/lottery.h"
#include "shop/mall.h"
#include "shop/market.h"
#include "shop/shop_messages.h"
#include "shop/storage.h"
#include "shop/vip_screens.h"

namespace qm {

class Logic;

class Shop {
 public:
  explicit Shop(Logic& logic)
      : feedback(logic),
        mall(logic),
        vip(logic),
        lottery(logic),
        market(logic),
        storage(logic),
        gifts(logic),
        L(logic) {}
  // Declares the shop's messages, registers its handlers and openers, fills its slots.
  void init();
  // A new entry into the game: nothing of the previous character's shops is kept.
  void reset_for_entry();

  // The VIP table in use (the logic holds it); a test may hand in its own (it must outlive the
  // logic).
  const DataVip& data_vip() const;
  void use_vip_table(const DataVip& table);

  Feedback feedback;
  Mall mall;
  VipScreens vip;
  Lottery lottery;
  Market market;
  Storage storage;  // the prize warehouse
  Gifts gifts;      // the gift centre and the login gifts

 private:
  Logic& L;
};

}  // namespace qm
