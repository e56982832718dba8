/*
 * Picks a fixed Chinese key for a reward type code, then localises it. Codes outside the switch
 * return early, so the lookup never receives a null name.
 */
#include "pvp/pvp_names.h"

#include "runtime/core.h"

namespace qm {

std::string GetNameFromType(const Core& core, std::int64_t type) {
  const char* name = nullptr;
  switch (type) {
    case -100:
      name = "灵钻";
      break;
    case -1:
      name = "灵石";
      break;
    case -2:
      name = "战魂";
      break;
    case -3:
      name = "阅历";
      break;
    case -7:
      name = "声望";
      break;
    case -8:
      name = "战场积分";
      break;
    case -15:
      name = "经验";
      break;
    default:
      return "";
  }
  return core.NSLocalizedString(name, "竞技场");
}

}  // namespace qm
