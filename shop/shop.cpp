#include "shop/shop.h"

#include "runtime/logic.h"

namespace qm {

void Shop::init() {
  L.net.QMProtInclude("recharge", {{protRechargeResult_S2C_Id, {{"count", -1}}}});
}

}  // namespace qm
