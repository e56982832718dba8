// Host operations of the shops: the recharge products the host keeps for the channel's
// payment, and the payment itself.
#pragma once

#include <string>
#include <vector>

#include "host/ops_core.h"

namespace qm {

struct ShopOps : virtual OpFamily {
  // True while the host holds no recharge product rows.
  HostOp<bool()> CQMisNeedRequestRechargeData{"CQMisNeedRequestRechargeData", this};
  // Stores one product row: its seven fields as the server sent them.
  HostOp<void(const std::vector<std::string>& fields)> CQMAddRechargeData{"CQMAddRechargeData",
                                                                          this};
  // Replays every stored row, before it returns, into the handler "QMGetConsumeInfo__" with
  // product id, diamonds, money, restock time, discount mark and time key.
  HostOp<void()> CQMGetRechargeData{"CQMGetRechargeData", this};
  // The unit text of the channel's money.
  HostOp<std::string()> CQMMarketRechargeType{"CQMMarketRechargeType", this};
  // Starts the channel's payment of a product; the server reports a completed one (9008).
  HostOp<void(const std::string& productId)> CQMMarketRecharge{"CQMMarketRecharge", this};
};

}  // namespace qm
