// Shops, recharge and rewards. Built so far: the VIP table that other features read, and the
// recharge-result message, whose handler the reward task board registers.
#pragma once

#include "shop/vip_table.h"

namespace qm {

class Logic;

// The recharge-result push: {count}, the diamonds just credited.
inline constexpr int protRechargeResult_S2C_Id = 9008;

class Shop {
 public:
  explicit Shop(Logic& logic) : L(logic) {}
  // Declares the shop's messages.
  void init();

  // The VIP table in use; a test may hand in its own (it must outlive the logic).
  const DataVip& data_vip() const { return *vip_; }
  void use_vip_table(const DataVip& table) { vip_ = &table; }

 private:
  Logic& L;
  const DataVip* vip_ = &DataVip::standard();
};

}  // namespace qm
