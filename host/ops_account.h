// Host operations of the login road: account web requests, digests and signatures, the channel
// and its platform login, version and device data.
#pragma once

#include "host/ops_core.h"

namespace qm {

struct AccountOps {};

}  // namespace qm
