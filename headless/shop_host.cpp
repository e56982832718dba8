/*
 * Binds the host's recharge calls to the rows, payments and money unit kept here. The handlers
 * hold this object and the owner by address, so both must outlive their use.
 */
#include "headless/shop_host.h"

#include "headless/headless_host.h"
#include "host/ops_shop.h"

namespace qm::headless {

void ShopHost::bind(Host& h, HeadlessHost& o) {
  h.shop.CQMisNeedRequestRechargeData = [this] { return rows.empty(); };
  h.shop.CQMAddRechargeData = [this](const std::vector<std::string>& fields) {
    // The replay reads six fields by index, so a row of another length is never stored.
    if (fields.size() != 7) return;
    // A product listed again replaces its row.
    for (auto& r : rows) {
      if (r[0] == fields[0]) {
        r = fields;
        return;
      }
    }
    rows.push_back(fields);
  };
  // The seventh field is not passed on.
  h.shop.CQMGetRechargeData = [this, &o] {
    const auto copy = rows;  // a handler may store rows while they are replayed
    for (const auto& r : copy) {
      o.call("QMGetConsumeInfo__",
             {Value(r[0]), Value(r[1]), Value(r[2]), Value(r[3]), Value(r[4]), Value(r[5])});
    }
  };
  h.shop.CQMMarketRechargeType = [this] { return money_unit; };
  h.shop.CQMMarketRecharge = [this](const std::string& productId) {
    payments.push_back(productId);
  };
}

}  // namespace qm::headless
