#include "growth/growth.h"

#include "growth/skill_data.h"
#include "runtime/logic.h"

namespace qm {

void Growth::init() {
  skills.init();
  destiny.init();
  mounts.init();
  partners.init();
  L.scene.neighbours.ride = [this](std::int64_t id) -> std::optional<scene::RideInfo> {
    if (auto bonus = mounts.ride_info(id)) return scene::RideInfo{*bonus};
    return std::nullopt;
  };
  L.items.neighbours.getAttributeData_AttributeName = [](std::int64_t id) {
    return getAttributeData_AttributeName(id);
  };
}

}  // namespace qm
