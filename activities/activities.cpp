#include "activities/activities.h"

#include "activities/boss_messages.h"
#include "battle/battle_tables.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

void Activities::init() {
  escort.init();
  declare_boss_messages(L.net);
  publicBoss.init();
  worldBoss.init();
  ranking.init();
  hub.init();
  // The scene learns the bosses' groups from the battle's table; the dungeons' groups keep the
  // scene's own rows.
  L.scene.neighbours.monster_group = [](std::int64_t id) -> std::optional<scene::MonsterGroupInfo> {
    if (auto own = scene::default_monster_group(id)) return own;
    const MonsterGroupRow* g = BattleTables::standard().group(id);
    if (!g) return std::nullopt;
    return scene::MonsterGroupInfo{g->mainmon_type, g->dialogue1};
  };
}

}  // namespace qm
