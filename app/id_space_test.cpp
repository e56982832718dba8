// The names and pictures of the id space come from the tables of the ranges' owners: every NPC
// a scene, a task or a story names is shown with its own name and portrait, and every mount,
// monster group, monster, partner and orb is answered with its own table's name and look.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "model/destiny_table.h"
#include "model/dungeon_table.h"
#include "model/monster_table.h"
#include "model/mount_data.h"
#include "model/npc_table.h"
#include "model/partner_data.h"
#include "quests/task_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "scene/scene_npc_tables.h"
#include "scene/scene_tables.h"
#include "testsupport/world.h"
#include "ui/res_conf.h"

namespace qm::app {
namespace {

constexpr const char* kDefaultIcon = "res/icon/djtb084.png";

// Every NPC the content names: the NPC table's, those the scenes place, the talk tasks'
// targets and the stories' speakers and story NPCs, each with where it was named.
std::map<std::int64_t, std::string> named_npcs() {
  std::map<std::int64_t, std::string> out;
  auto add = [&out](std::int64_t id, const std::string& where) { out.emplace(id, where); };
  for (const scene::NpcRow& n : scene::drNPC_rows()) add(n.id, "drNPC");
  for (std::int64_t t = 14000; t <= 14999; ++t) {
    if (auto row = scene::scene_template_row(t)) {
      for (const scene::NpcPlace& p : row->npcs) add(p.npcId, "scene " + std::to_string(t));
    }
  }
  for (const drfb::SceneBattleRow& d : drfb::scene_battle()) {
    if (auto row = scene::scene_template_row(d.id)) {
      for (const scene::NpcPlace& p : row->npcs) add(p.npcId, "dungeon " + std::to_string(d.id));
    }
  }
  for (auto rows : {quests::data_task_rows(), quests::data_everydaytask_rows()}) {
    for (const quests::TaskRow& r : rows) {
      if (r.taskType != 1) continue;
      for (std::int64_t t : r.target) add(t, "task " + std::to_string(r.id));
    }
  }
  for (std::int64_t s = 1; s <= 9999; ++s) {
    const scene::PlotSessionRow* row = scene::TaskStoryWords(s);
    if (!row) continue;
    const std::string where = "story " + std::to_string(s);
    for (int npc : row->npc_id) add(npc, where);
    for (std::string_view line : row->lines) {
      if (row->type != 2 || line.size() < 2 || line.front() != '[') continue;
      const std::int64_t who = std::stoll(std::string(line.substr(1, line.find('_') - 1)));
      if (who >= 20000 && who <= 21999) add(who, where);
    }
  }
  return out;
}

TEST(OwnedNames, EveryNpcTheContentNamesShowsItsOwnNameAndPortrait) {
  test::World w;
  const Scene& scene = w.L.scene;
  const std::string hero = scene.QMGetpng(100002);
  const std::map<std::int64_t, std::string> npcs = named_npcs();
  ASSERT_GT(npcs.size(), 20u);
  for (const auto& [id, where] : npcs) {
    const ResFigureRow* row = resourceConf_npc(id);
    ASSERT_TRUE(row) << id << " named by " << where << " has no display row";
    EXPECT_FALSE(row->name.empty()) << id;
    EXPECT_FALSE(row->pictrue.empty()) << id << " named by " << where << " has no portrait";
    // Dialogs and plots show the NPC's own portrait, never the hero's in its place.
    EXPECT_EQ(scene.QMGetpng(id), "res/pic/" + row->pictrue + ".pvr.ccz") << id;
    EXPECT_NE(scene.QMGetpng(id), hero) << id;
    EXPECT_EQ(w.L.ui.getResourcesName(id), row->name) << id;
    EXPECT_NE(w.L.ui.getResourcesIcon(id), kDefaultIcon) << id;
    if (const scene::NpcRow* npc = scene::drNPC(id)) {
      // The table's own name and look, wherever the NPC is shown.
      EXPECT_EQ(row->name, npc->name) << id;
      EXPECT_EQ(row->pictrue, npc->look.pictrue) << id;
      EXPECT_EQ(scene.QMGetname(std::to_string(id)), npc->name) << id;
      auto figure = w.L.ui.QMResOperateGetTargetInfo(id);
      ASSERT_TRUE(figure) << id;
      EXPECT_EQ(figure->animation, npc->look.animation) << id;
      EXPECT_DOUBLE_EQ(figure->scale, npc->look.scale) << id;
    }
  }
}

// One owned section: the ids of its owner's table with the name and icon the owner gives.
struct Owned {
  const char* owner;
  ResSection section;
  std::map<std::int64_t, std::pair<std::string, std::string>> rows;  // id -> name, icon stem
};

std::vector<Owned> owned_sections() {
  std::vector<Owned> out;
  Owned npcs{"drNPC", ResSection::npc, {}};
  for (const scene::NpcRow& n : scene::drNPC_rows())
    npcs.rows[n.id] = {std::string(n.name), std::string(n.look.icon)};
  out.push_back(npcs);
  Owned mounts{"ridebase", ResSection::fabao, {}};
  for (const auto& [id, r] : DataRide::standard().ridebase) mounts.rows[id] = {r.name, r.icon};
  out.push_back(mounts);
  Owned groups{"data_monster_group", ResSection::monster_group, {}};
  for (const auto& [id, g] : MonsterTables::standard().groups)
    groups.rows[id] = {g.mainmon_name, g.look.icon};
  out.push_back(groups);
  Owned monsters{"data_monster", ResSection::monster, {}};
  for (const auto& [id, m] : MonsterTables::standard().monsters)
    monsters.rows[id] = {m.mon_name, m.look.icon};
  out.push_back(monsters);
  Owned partners{"data_partner", ResSection::huoban, {}};
  for (const auto& [id, p] : DataPartner::standard().partner)
    partners.rows[id] = {p.partner_name, p.look.icon};
  out.push_back(partners);
  Owned orbs{"data_destiny", ResSection::destiny, {}};
  for (const auto& [id, r] : DestinyTables::standard().resources) orbs.rows[id] = {r.name, r.icon};
  out.push_back(orbs);
  return out;
}

TEST(OwnedNames, EveryOwnedIdIsAnsweredWithItsOwnTablesNameAndIconAndNoOtherIdIs) {
  test::World w;
  // The story's teller stands in no scene: the one NPC the stories show from a row of their own.
  const std::set<std::int64_t> own_rows = {20000};
  for (const Owned& o : owned_sections()) {
    SCOPED_TRACE(o.owner);
    ASSERT_FALSE(o.rows.empty());
    for (const auto& [id, look] : o.rows) {
      EXPECT_EQ(resource_section_of(id), o.section) << id << " lies outside its owner's range";
      EXPECT_FALSE(look.first.empty()) << id;
      EXPECT_EQ(w.L.ui.getResourcesName(id), look.first) << id;
      EXPECT_EQ(w.L.ui.getResourcesIcon(id), "res/icon/" + look.second + ".png") << id;
    }
    // No row of the section speaks for an id its owner does not hold.
    for (std::int64_t id : resourceConf_ids(o.section)) {
      EXPECT_TRUE(o.rows.count(id) || own_rows.count(id)) << id << " has a row of its own";
    }
  }
  // Orbs the orb table names are named alike in its orb rows and its resource rows.
  for (const auto& [id, r] : DestinyTables::standard().destiny) {
    EXPECT_EQ(w.L.ui.getResourcesName(id), r.destiny_name) << id;
  }
}

}  // namespace
}  // namespace qm::app
