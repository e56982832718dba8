#include "shop/vip_table.h"

namespace qm {

const VipRow* DataVip::at(int k) const {
  if (k < 1 || k > static_cast<int>(vip.size())) return nullptr;
  return &vip[k - 1];
}

const VipRow* DataVip::by_level(int level) const {
  for (const VipRow& r : vip) {
    if (r.vip_lv == level) return &r;
  }
  return nullptr;
}

const DataVip& DataVip::standard() {
  // Free instant finishes come at VIP 5 and the one-key orange refresh at VIP 4, as the reward
  // board's header advertises them; the purchase tips name the next level that buys more.
  static const DataVip table = [] {
    DataVip t;
    t.vip = {
        {0, 0, 10, 0, "成为VIP2可以增加购买次数2次", 0, 0, 2},
        {1, 0, 10, 0, "提升VIP等级到VIP2可以增加购买次数2次", 0, 0, 3},
        {2, 0, 10, 2, "提升VIP等级到VIP3可以增加购买次数5次", 0, 0, 4},
        {3, 0, 10, 5, "提升VIP等级到VIP4可以增加购买次数8次", 0, 0, 4},
        {4, 0, 10, 8, "提升VIP等级到VIP5可以增加购买次数10次", 1, 50, 5},
        {5, 1, 0, 10, "提升VIP等级到VIP6可以增加购买次数12次", 1, 50, 5},
        {6, 1, 0, 12, "提升VIP等级到VIP7可以增加购买次数15次", 1, 40, 6},
        {7, 1, 0, 15, "提升VIP等级到VIP8可以增加购买次数18次", 1, 40, 6},
        {8, 1, 0, 18, "提升VIP等级到VIP9可以增加购买次数20次", 1, 30, 7},
        {9, 1, 0, 20, "今日购买次数已达VIP上限", 1, 30, 7},
    };
    t.vipconf.clear1_viplv = 2;
    // From VIP 1 a sweep finishes at once and the experience bonus is 10 %.
    for (VipRow& r : t.vip) {
      r.exp = r.vip_lv >= 1 ? 0.1 : 0;
      r.clean_soon = r.vip_lv >= 1 ? 1 : 0;
    }
    return t;
  }();
  return table;
}

}  // namespace qm
