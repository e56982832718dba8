#include "growth/growth.h"

#include "growth/skill_data.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/items.h"
#include "model/vip_table.h"
#include "runtime/logic.h"
#include "scene/scene.h"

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
  // The VIP table's rows of the orb bag and the partner room's free cool-down, the main icons'
  // counts for the skill tabs' badges.
  destiny.neighbours.destinybag = [this](int vip) -> std::optional<int> {
    const VipRow* row = L.data_vip().by_level(vip);
    if (!row) return std::nullopt;
    return row->destinybag;
  };
  partners.neighbours.clear1_viplv = [this]() -> std::optional<int> {
    return L.data_vip().vipconf.clear1_viplv;
  };
  skills.neighbours.QMGetMainIconVulae = [this](int icon) {
    return static_cast<int>(L.hud.icons.QMGetMainIconVulae(icon));
  };
  L.items.neighbours.getAttributeData_AttributeName = [](std::int64_t id) {
    return getAttributeData_AttributeName(id);
  };
}

}  // namespace qm
