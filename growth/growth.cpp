#include "growth/growth.h"

#include "growth/skill_data.h"
#include "runtime/logic.h"

namespace qm {

void Growth::init() {
  skills.init();
  destiny.init();
  mounts.init();
  L.items.neighbours.getAttributeData_AttributeName = [](std::int64_t id) {
    return getAttributeData_AttributeName(id);
  };
}

}  // namespace qm
