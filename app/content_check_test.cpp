// The game's content holds together: every id a table, a story, a guide or the test server names
// has its row in the table that describes that kind of thing, each thing is named alike
// wherever two tables name it, and every place a scene puts something can be walked to. The
// check follows the references of every content table; a table a later feature adds gets its
// own collecting function below.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "activities/activities.h"
#include "activities/boss_data.h"
#include "app/local_server.h"
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "battle/battle_types.h"
#include "battle/screen.h"
#include "devserver/activity.h"
#include "devserver/bosses.h"
#include "devserver/dungeons.h"
#include "devserver/shop.h"
#include "devserver/tower.h"
#include "dungeons/rewards.h"
#include "dungeons/tower.h"
#include "growth/skill_data.h"
#include "hud/guide.h"
#include "items/item_tables.h"
#include "model/char_data.h"
#include "model/city_data.h"
#include "model/dungeon_table.h"
#include "model/mount_data.h"
#include "model/partner_data.h"
#include "model/robot_player.h"
#include "model/tower_table.h"
#include "quests/activity_points.h"
#include "quests/task_data.h"
#include "runtime/logic.h"
#include "scene/scene.h"
#include "scene/scene_npc_tables.h"
#include "scene/scene_tables.h"
#include "shop/gifts.h"
#include "shop/shop_data.h"
#include "smithy/smithy_data.h"
#include "smithy/synthesis_data.h"
#include "social/share_data.h"
#include "testsupport/scene_battles.h"
#include "testsupport/world.h"
#include "ui/anim_conf.h"
#include "ui/res_conf.h"
#include "ui/static_data.h"

namespace qm::app {
namespace {

// References of the content to its tables, and the facts two tables must agree on.
class ContentCheck {
 public:
  using Has = std::function<bool(std::int64_t)>;
  // Registers the test that tells whether a named table has a row for an id. A second call with
  // the same name replaces the first. The test is stored, not run: it is called from faults(), so
  // whatever it captures must still be alive then.
  void table(const std::string& name, Has has) { tables_[name] = std::move(has); }
  // `place` names `id`, which `table` must hold.
  void ref(const std::string& place, const std::string& table, std::int64_t id) {
    // Only records the reference. The look-up waits for faults(), so references may be collected
    // before or after their table is registered.
    refs_.push_back({place, table, id});
  }
  // The condition is judged here, by the caller, and `what` is kept only when it fails. A true
  // fact leaves no trace and is not counted by references().
  void expect(bool holds, const std::string& what) {
    if (!holds) faults_.push_back(what);
  }
  // Gives the failed facts first, in the order they were told, then the dangling references in the
  // order they were recorded. It changes nothing, so a caller may add references and ask again,
  // and a repeated call does not double a fault.
  std::vector<std::string> faults() const {
    std::vector<std::string> out = faults_;
    for (const Ref& r : refs_) {
      auto t = tables_.find(r.table);
      // A misspelt or unregistered table name becomes a fault of its own. Passing over it silently
      // would let a whole group of references go unchecked.
      if (t == tables_.end()) {
        out.push_back(r.place + " names the table " + r.table + ", which the check does not know");
      } else if (!t->second(r.id)) {
        out.push_back(r.place + " names " + std::to_string(r.id) + ", which " + r.table +
                      " has no row of");
      }
    }
    return out;
  }
  // Counts recorded references with repeats. The first test uses it to tell a content without
  // faults from tables that were walked while empty.
  std::size_t references() const { return refs_.size(); }

 private:
  // The table is held by name instead of as its test, which is what lets faults() tell an unknown
  // table from a missing row.
  struct Ref {
    std::string place, table;
    std::int64_t id;
  };
  std::map<std::string, Has> tables_;
  std::vector<Ref> refs_;
  // Holds the failed facts alone. Missing rows are worked out anew in each call of faults() and
  // never stored here.
  std::vector<std::string> faults_;
};

// Builds the place a fault is reported at: at("drfb", 12000, "map_id") gives "drfb[12000].map_id",
// and without a field "drfb[12000]".
std::string at(const std::string& table, std::int64_t id, const std::string& field = "") {
  return table + "[" + std::to_string(id) + "]" + (field.empty() ? "" : "." + field);
}

// The mounts' materials have their own rows.
bool is_item(std::int64_t id) {
  // The kinds of item are spread over several tables, so one hit is enough. The references to the
  // table "item" are answered by this function.
  return data_item_Item(id) || data_equip_equip(id) || data_gem_gem(id) || mount_material(id);
}

// The table that names an id of the global id space, by its range.
std::string name_table(std::int64_t id) {
  // The ranges include both ends and do not overlap, so the order of the tests does not matter.
  // For instance 24999 gives "resourceConf.monster" and 31302 gives "item".
  if (id >= 20000 && id <= 21999) return "resourceConf.npc";
  if (id >= 22000 && id <= 23999) return "resourceConf.monster_group";
  if (id >= 24000 && id <= 25999) return "resourceConf.monster";
  if (id >= 30000 && id <= 39999) return "item";
  if (id >= 40000 && id <= 40999) return "resourceConf.fabao";
  if (id >= 41000 && id <= 41999) return "resourceConf.huoban";
  if (id >= 12000 && id <= 12999) return "drfb";
  // This is the name of a registered table that holds nothing (see known_tables), so an id outside
  // the ranges above is reported as a fault instead of being dropped.
  return "a table of the id space";
}

// The runs of digits in a text, each a number ("3|4" and "a_12_b" hold two).
std::vector<std::int64_t> numbers_in(const std::string& text) {
  // Any character that is not a digit ends a number, a minus sign included, so signs are lost. An
  // empty text gives an empty list.
  std::vector<std::int64_t> out;
  std::string cur;
  // The added "|" ends a number that stands last in the text. "3|4" is read as "3|4|", and without
  // the addition the 4 would stay in `cur` and be lost.
  for (char c : text + "|") {
    if (c >= '0' && c <= '9') {
      cur += c;
    } else if (!cur.empty()) {
      // std::stoll is given nothing but digits here, so it can fail only by overflow, for a run
      // too long for 64 bits.
      out.push_back(std::stoll(cur));
      cur.clear();
    }
  }
  return out;
}

// The ids between "<" and ">" of a text with marks ("a_b_c" stands for three).
std::vector<std::int64_t> marked_ids(const std::string& text) {
  std::vector<std::int64_t> out;
  // The search goes on just after the "<" it found, so several marks in one text are all read.
  // "<24001_30005> and <20002>" gives 24001, 30005 and 20002.
  for (std::size_t open = text.find('<'); open != std::string::npos;
       open = text.find('<', open + 1)) {
    const std::size_t close = text.find('>', open);
    // A "<" that is never closed ends the scan, and the numbers after it are not taken as ids.
    if (close == std::string::npos) break;
    for (std::int64_t id : numbers_in(text.substr(open + 1, close - open - 1))) out.push_back(id);
  }
  return out;
}

// The session ids of a story text ("3|4", "7").
std::vector<std::int64_t> sessions_of(const std::string& story) {
  // An empty text gives no sessions, so a task without words adds no references.
  return numbers_in(story);
}

// Registers the names that the ref() calls use. A new collecting function that refers to a table
// not listed here gets a fault for each of its references until the table is added.
void known_tables(ContentCheck& c) {
  // The lambdas below keep a reference to these tables and run later, from faults(), after this
  // function has returned. The object that standard() gives must therefore outlive the
  // ContentCheck.
  const BattleTables& bt = BattleTables::standard();
  c.table("data_task", [](std::int64_t id) { return quests::task_gettable(id) != nullptr; });
  c.table("drNPC", [](std::int64_t id) { return scene::drNPC(id) != nullptr; });
  c.table("drfb", [](std::int64_t id) { return drfb::scene_battle_row(id) != nullptr; });
  c.table("mapConf", [](std::int64_t id) { return scene::mapConf(id) != nullptr; });
  c.table("mapdata", [](std::int64_t id) { return scene::mapdata_config(id) != nullptr; });
  c.table("TaskStoryWords", [](std::int64_t id) { return scene::TaskStoryWords(id) != nullptr; });
  c.table("data_monster", [&bt](std::int64_t id) { return bt.monster(id) != nullptr; });
  c.table("data_monster_group", [&bt](std::int64_t id) { return bt.group(id) != nullptr; });
  c.table("item", is_item);
  c.table("resourceConf.npc", [](std::int64_t id) { return resourceConf_npc(id) != nullptr; });
  c.table("resourceConf.monster",
          [](std::int64_t id) { return resourceConf_monster(id) != nullptr; });
  c.table("resourceConf.monster_group",
          [](std::int64_t id) { return resourceConf_monster_group(id) != nullptr; });
  c.table("resourceConf.item", [](std::int64_t id) { return resourceConf_item(id) != nullptr; });
  c.table("resourceConf.equip", [](std::int64_t id) { return resourceConf_equip(id) != nullptr; });
  c.table("resourceConf.gem", [](std::int64_t id) { return resourceConf_gem(id) != nullptr; });
  c.table("resourceConf.buliding",
          [](std::int64_t id) { return resourceConf_buliding(id) != nullptr; });
  c.table("resourceConf.tech", [](std::int64_t id) { return resourceConf_tech(id) != nullptr; });
  c.table("resourceConf.fabao", [](std::int64_t id) { return resourceConf_fabao(id) != nullptr; });
  c.table("resourceConf.huoban",
          [](std::int64_t id) { return resourceConf_huoban(id) != nullptr; });
  c.table("resourceConf.buff", [](std::int64_t id) { return resourceConf_buff(id) != nullptr; });
  c.table("resourceConf.char", [](std::int64_t id) { return resourceConf_char(id) != nullptr; });
  c.table("charAnimConf", [](std::int64_t id) { return charAnimConf(id) != nullptr; });
  c.table("basicAnimConf", [](std::int64_t id) { return basicAnimConf(id) != nullptr; });
  c.table("data_ride", [](std::int64_t id) { return DataRide::standard().base(id) != nullptr; });
  c.table("battle skill_res", [&bt](std::int64_t id) { return bt.skill_res.count(id) > 0; });
  c.table("battle buff_res", [&bt](std::int64_t id) { return bt.buff_res.count(id) > 0; });
  // An action counts as known when either the battle tables or batActionConf has it. The skill
  // animations below have two sources in the same way.
  c.table("battle actions",
          [&bt](std::int64_t id) { return bt.actions.count(id) || batActionConf(id); });
  c.table("battle skill_anims",
          [&bt](std::int64_t id) { return bt.skill_anims.count(id) || skiilAnimConf(id); });
  // Not a table of the content but a question put to two scene templates, 14000 and 12000. An NPC
  // that stands only in some other template is not found, and a talk task that targets it becomes
  // a fault.
  c.table("a scene's NPCs", [](std::int64_t id) {
    for (std::int64_t t : {std::int64_t{14000}, std::int64_t{12000}}) {
      auto row = scene::scene_template_row(t);
      // A template without a row is passed over here; scenes() reports a missing template for the
      // ones it walks.
      if (!row) continue;
      for (const scene::NpcPlace& n : row->npcs) {
        if (n.npcId == id) return true;
      }
    }
    return false;
  });
  c.table("DropDB", [](std::int64_t id) { return DropDB(id) != nullptr; });
  c.table("data_skill", [](std::int64_t id) { return DataSkill::standard().row(id) != nullptr; });
  c.table("resourceConf.skilltree",
          [](std::int64_t id) { return resourceConf_skilltree(id) != nullptr; });
  c.table("data_equip", [](std::int64_t id) { return data_equip_equip(id) != nullptr; });
  c.table("data_gem", [](std::int64_t id) { return data_gem_gem(id) != nullptr; });
  // Here the row comes as an optional rather than as a pointer, hence has_value().
  c.table("a scene template",
          [](std::int64_t id) { return scene::scene_template_row(id).has_value(); });
  // Never has a row. name_table() gives this name to an id outside its ranges, and the refusal
  // here turns that into a fault that shows the id.
  c.table("a table of the id space", [](std::int64_t) { return false; });
}

// Checks the task tables row by row, then the older table against the current one. What a target
// refers to depends on the task's type, while words, rewards and chain links are followed for
// every type.
void tasks(ContentCheck& c) {
  std::vector<const quests::TaskRow*> rows;
  for (const quests::TaskRow& r : quests::data_task_rows()) rows.push_back(&r);
  // Everyday tasks go through the same checks as the others. Their faults are labelled "data_task"
  // too, so the id tells which table to open.
  for (const quests::TaskRow& r : quests::data_everydaytask_rows()) rows.push_back(&r);
  for (const quests::TaskRow* r : rows) {
    const std::string place = at("data_task", r->id);
    for (std::int64_t t : r->target) {
      // The same field holds an NPC, an item or a monster depending on the type. Types without a
      // case have their targets left unchecked, so a new type that names ids needs its own case
      // here.
      switch (r->taskType) {
        case 1:
          // The target is looked up three times because each table serves another need: the NPC's
          // own row, its figure, and its place in a scene. One bad id can therefore give up to
          // three faults.
          c.ref(place + ".target", "drNPC", t);
          c.ref(place + ".target", "resourceConf.npc", t);
          // A talk is reported at the NPC: it must stand in a scene.
          c.ref(place + ".target", "a scene's NPCs", t);
          break;
        case 3:
          c.ref(place + ".target", "item", t);
          break;
        case quests::CONST_TASK_TYPE_KILL_MONSTER:
          c.ref(place + ".target", "data_monster", t);
          c.ref(place + ".target", "resourceConf.monster", t);
          break;
        default:
          break;
      }
    }
    // Each number between the marks is taken as an id and its table is chosen by range. A number
    // in no known range becomes a fault, so the marks must hold ids alone.
    for (std::int64_t id : marked_ids(r->targetDesc)) {
      c.ref(place + ".targetDesc", name_table(id), id);
    }
    // A type 3 target is an item, which does not say where to get it. The description has to
    // supply that with at least one id from 24000 to 25999, the range name_table() gives to
    // monsters.
    if (r->taskType == 3) {
      const auto ids = marked_ids(r->targetDesc);
      c.expect(std::any_of(ids.begin(), ids.end(),
                           [](std::int64_t v) { return v >= 24000 && v <= 25999; }),
               place + ".targetDesc names no monster to collect from");
    }
    // The four reward lists share one label, so a fault names the task and the item but not which
    // of the lists holds it.
    for (const auto* list :
         {&r->rewardItems0, &r->rewardItems1, &r->rewardItems2, &r->rewardItems3}) {
      for (const quests::RewardItem& item : *list) c.ref(place + ".rewardItems", "item", item.id);
    }
    for (const std::string* words : {&r->startWords, &r->endWords, &r->enterPersonCityWords}) {
      for (std::int64_t s : sessions_of(*words)) c.ref(place + " words", "TaskStoryWords", s);
    }
    // The first number of an entry is the dungeon the words belong to and the rest are story
    // sessions. {12000, 3, 4} refers to drfb 12000 and to TaskStoryWords 3 and 4.
    for (const auto* bound : {&r->enterCopyWords, &r->leaveCopyWords}) {
      for (const auto& entry : *bound) {
        // front() of an empty entry would be undefined behaviour, so an entry without numbers is
        // passed over without a fault.
        if (entry.empty()) continue;
        c.ref(place + " copy words", "drfb", entry.front());
        for (std::size_t i = 1; i < entry.size(); ++i)
          c.ref(place + " copy words", "TaskStoryWords", entry[i]);
      }
    }
    // Laid out like the copy words, except that the first number is a monster group instead of a
    // dungeon.
    for (const auto* bound : {&r->startBattleWords, &r->endBattleWords}) {
      for (const auto& entry : *bound) {
        if (entry.empty()) continue;
        c.ref(place + " battle words", "data_monster_group", entry.front());
        for (std::size_t i = 1; i < entry.size(); ++i)
          c.ref(place + " battle words", "TaskStoryWords", entry[i]);
      }
    }
    for (int next : r->branchTasks) c.ref(place + ".branchTasks", "data_task", next);
    // A task without a predecessor holds no value here and adds no reference.
    if (r->preTaskId) c.ref(place + ".preTaskId", "data_task", *r->preTaskId);
  }
  // The older table tells the same tasks as the current one.
  for (const quests::LegacyTaskRow& l : quests::TaskDBEx_rows()) {
    const std::string place = at("TaskDBEx", l.id);
    // An old task that is gone from the current table is reported by this reference. The
    // comparisons below then have nothing to compare with and are skipped.
    c.ref(place, "data_task", l.id);
    const quests::TaskRow* now = quests::task_gettable(l.id);
    if (!now) continue;
    c.expect(now->name == l.name, place + " is named apart from data_task");
    // The current target is a list and the old one a single id, so the current list must hold
    // exactly that one id. A task that gained a second target fails here even when the first one
    // still agrees.
    c.expect(now->target == std::vector<std::int64_t>{l.targetId} && now->targetCount == l.count,
             place + "'s target is not data_task's");
  }
}

// Follows the battle tables downwards: a group to the monsters of its waves, a monster to its
// figure and its dungeon.
void monsters(ContentCheck& c) {
  const BattleTables& bt = BattleTables::standard();
  for (const auto& [id, m] : bt.monsters) {
    const std::string place = at("data_monster", id);
    // A missing figure row is told once, by this reference. The name is compared only when the row
    // exists, so one gap does not give two faults.
    c.ref(place, "resourceConf.monster", id);
    if (const ResFigureRow* look = resourceConf_monster(id))
      c.expect(look->name == m.mon_name, place + " is named apart from resourceConf.monster");
    // 0 means that the monster belongs to no dungeon. task_roads() later uses this same field to
    // find where a task's monsters stand.
    if (m.belongffb != 0) c.ref(place + ".belongffb", "drfb", m.belongffb);
  }
  for (const auto& [id, g] : bt.groups) {
    const std::string place = at("data_monster_group", id);
    c.ref(place, "resourceConf.monster_group", id);
    c.ref(place + ".animation_id", "charAnimConf", g.animation_id);
    // The first wave must have someone in it, because other code here reads its leader without
    // asking again. Empty later waves are not reported.
    c.expect(!g.mainmon_group.empty() && !g.mainmon_group.front().empty(),
             place + " has no monsters");
    for (const auto& wave : g.mainmon_group) {
      // The slot is not checked; what matters here is that the monster in it has a row.
      for (const auto& [slot, monster] : wave)
        c.ref(place + ".mainmon_group", "data_monster", monster);
    }
  }
}

// Checks each dungeon's map, boss and rewards. The map is looked up in two tables because walks()
// needs both: mapConf for the entrance and the portal, mapdata for the tiles.
void dungeons(ContentCheck& c) {
  for (const drfb::SceneBattleRow& d : drfb::scene_battle()) {
    const std::string place = at("drfb", d.id);
    c.ref(place + ".map_id", "mapConf", d.map_id);
    c.ref(place + ".map_id", "mapdata", d.map_id);
    c.ref(place + ".pass_monster", "data_monster_group", d.pass_monster);
    // Type 1 is what the check takes for a boss group; bosses() asks for the same value. A missing
    // group is left to the reference above.
    if (const MonsterGroupRow* boss = BattleTables::standard().group(d.pass_monster))
      c.expect(boss->mainmon_type == 1, place + ".pass_monster is no boss group");
    // 0 means that no dungeon comes before this one.
    if (d.prefix != 0) c.ref(place + ".prefix", "drfb", d.prefix);
    for (const auto& group : drfb::pass_reward_groups(d)) {
      for (const drfb::RewardTriple& t : group) {
        // With code -17 the field `a` is an item id. With other codes it is an amount, as
        // add_triple() reads it, and looking it up as an item would give false faults.
        if (t.code == -17) c.ref(place + ".pass_reward", "item", t.a);
      }
    }
  }
}

void scenes(ContentCheck& c) {
  // The rows are reached by id, so the whole NPC range is tried and the gaps are skipped. A row
  // outside 20000 to 21999 would not be visited by this loop.
  for (std::int64_t id = 20000; id <= 21999; ++id) {
    const scene::NpcRow* npc = scene::drNPC(id);
    if (!npc) continue;
    c.ref(at("drNPC", id), "resourceConf.npc", id);
    if (const ResFigureRow* look = resourceConf_npc(id))
      c.expect(look->name == npc->name, at("drNPC", id) + " is named apart from resourceConf.npc");
  }
  // The scenes that are no dungeons are listed by hand, and the dungeons are added from their
  // table because a dungeon's id is also the id of its scene template. A further scene that is no
  // dungeon has to be added here to be checked.
  std::vector<std::int64_t> templates = {14000, 15000, 16000, 17000};
  for (const drfb::SceneBattleRow& d : drfb::scene_battle()) templates.push_back(d.id);
  for (std::int64_t t : templates) {
    const std::string place = "scene template " + std::to_string(t);
    auto row = scene::scene_template_row(t);
    c.expect(row.has_value(), place + " has no row");
    // The missing row has just been recorded. The lines below read through `row`, so they must not
    // be reached without it.
    if (!row) continue;
    c.ref(place + ".map_id", "mapConf", row->map_id);
    c.ref(place + ".map_id", "mapdata", row->map_id);
    for (const scene::NpcPlace& n : row->npcs) c.ref(place + ".npcs", "drNPC", n.npcId);
  }
  for (const scene::MapLayout& m : scene::mapConf_rows()) {
    // A portal is placed as an NPC and needs a drNPC row. 0 means that the map has no portal.
    if (m.portal_id != 0) c.ref(at("mapConf", m.map_id, "transfer_matrix"), "drNPC", m.portal_id);
  }
}

void stories(ContentCheck& c) {
  // Sessions are looked up by id from 1 to 9999 and the gaps are skipped, so a session numbered
  // higher would not be checked.
  for (std::int64_t id = 1; id <= 9999; ++id) {
    const scene::PlotSessionRow* s = scene::TaskStoryWords(id);
    if (!s) continue;
    const std::string place = at("TaskStoryWords", id);
    for (std::string_view line : s->lines) {
      // A dialogue line opens with its speaker: "[20002_1]...".
      if (s->type != 2 || line.empty()) continue;
      const std::size_t close = line.find(']');
      // Asks for both brackets' ends: the "[" as the very first character and a "]" somewhere
      // after it. A line that fails is reported with its session, not with its position in it.
      c.expect(line.front() == '[' && close != std::string_view::npos,
               place + " has a dialogue line without its speaker");
      // Without the closing bracket there is no speaker to read, and the number below is not
      // tried.
      if (close == std::string_view::npos) continue;
      // Cuts out what stands between the "[" and the first "_": in "[20002_1]..." the "_" is at 6,
      // so 5 characters from 1 give "20002". The text must open with digits, since std::stoll
      // throws on anything else.
      const std::string who(line.substr(1, line.find('_') - 1));
      const std::int64_t speaker = std::stoll(who);
      // A speaker may be an NPC, a monster or another kind of figure, so its range chooses the
      // table. 20002 is looked up in resourceConf.npc.
      c.ref(place + " speaker", name_table(speaker), speaker);
    }
    for (int npc : s->npc_id) c.ref(place + ".npc_id", "resourceConf.npc", npc);
    // The two lists belong together by position, an NPC with its tile. With different lengths one
    // of them would have entries without a partner.
    c.expect(s->npc_id.size() == s->appear_pos.size(),
             place + "'s NPCs and tiles differ in number");
  }
}

void guides(ContentCheck& c) {
  for (const data_guide::GuideStatus& g : data_guide::status()) {
    const std::string place = at("data_guide.status", g.guideId);
    // Both quests are optional, and a guide without them refers to no task.
    if (g.activeQuestId) c.ref(place + ".activeQuestId", "data_task", *g.activeQuestId);
    if (g.reachQuest) c.ref(place + ".reachQuest", "data_task", *g.reachQuest);
  }
  for (const data_guide::GuideInfo& step : data_guide::guideInfo()) {
    const std::string place = at("data_guide.guideInfo", step.key);
    for (const auto* ids : {&step.targetId, &step.extraTarget}) {
      for (std::int64_t id : *ids) {
        // A step's targets may be things other than ids of NPCs or items, so only numbers in these
        // two ranges are followed. Unlike name_table(), a number outside them is no fault here.
        if (id >= 20000 && id <= 21999) c.ref(place, "drNPC", id);
        if (id >= 30000 && id <= 39999) c.ref(place, "item", id);
      }
    }
  }
}

// Follows each figure to its pictures: the figure's animation, the action set of that animation,
// then the basic animation of each action. A break at any step is reported at the figure it
// started from.
void figures(ContentCheck& c) {
  // `lookup` is generic so that one body serves the five sections, each with its own look-up
  // function. It must be the function of the section `s`, because the id's row is used without
  // asking whether it is there.
  auto figure = [&c](ResSection s, auto lookup) {
    for (std::int64_t id : resourceConf_ids(s)) {
      const ResFigureRow* row = lookup(id);
      const std::string place = at("resourceConf." + std::string(resource_section_name(s)), id);
      c.expect(row->animation.has_value(), place + " has no animation");
      // The missing animation has been recorded above, and reading the empty optional below would
      // be undefined behaviour.
      if (!row->animation) continue;
      c.ref(place + ".animation", "charAnimConf", *row->animation);
      if (const ActionSet* set = charAnimConf(*row->animation)) {
        for (const auto& [action, anim] : *set) {
          // A negative number marks an action without an animation, which is allowed.
          if (anim >= 0) c.ref(place + " " + action, "basicAnimConf", anim);
        }
      }
    }
  };
  figure(ResSection::npc, resourceConf_npc);
  figure(ResSection::monster, resourceConf_monster);
  figure(ResSection::monster_group, resourceConf_monster_group);
  figure(ResSection::fabao, resourceConf_fabao);
  figure(ResSection::huoban, resourceConf_huoban);
}

// Ties the items, the equipment and the gems each to their own section of the resource table.
// Names are not compared here; pictures() looks at names and pictures.
void items(ContentCheck& c) {
  // What an item is called is the resource table's.
  for (const auto& [id, row] : data_item_Item_rows())
    c.ref(at("data_item", id), "resourceConf.item", id);
  for (const auto& [id, row] : data_equip_equip_rows())
    c.ref(at("data_equip", id), "resourceConf.equip", id);
  for (const auto& [id, row] : data_gem_gem_rows())
    c.ref(at("data_gem", id), "resourceConf.gem", id);
}

// `place` names `id` of a resource table, which calls it `name` too (`look`: that table's row,
// none when it has none).
template <class Row>
void named_alike(ContentCheck& c, const std::string& place, const std::string& table,
                 std::int64_t id, const Row* look, const std::string& name) {
  // A missing row gives this one fault. The name is compared only when `look` is there, so callers
  // pass the look-up's result as it is, null included.
  c.ref(place, table, id);
  if (look) c.expect(look->name == name, place + " is named apart from " + table);
}

// A partner's name is kept in both tables and has to be the same in each.
void partners(ContentCheck& c) {
  for (const auto& [id, p] : DataPartner::standard().partner) {
    named_alike(c, at("data_partner", id), "resourceConf.huoban", id, resourceConf_huoban(id),
                p.partner_name);
  }
}

// Mounts find their name and figure in resourceConf.fabao; there is no section of their own in
// this check. The label says unlockNum, while the id followed is the one in unlockItem.
void mounts(ContentCheck& c) {
  for (const auto& [id, m] : DataRide::standard().ridebase) {
    const std::string place = at("data_ride.ridebase", id);
    c.ref(place + ".unlockNum", "item", m.unlockItem);
    named_alike(c, place, "resourceConf.fabao", id, resourceConf_fabao(id), m.name);
  }
}

void buffs(ContentCheck& c) {
  const BattleTables& bt = BattleTables::standard();
  for (const auto& [id, row] : data_buff()) {
    const std::string place = at("data_buff", id);
    c.ref(place, "resourceConf.buff", id);
    c.ref(place, "battle buff_res", id);
    // rfind with position 0 asks whether the resource text begins with the buff's description. The
    // resource text may therefore go on with more words, but may not start differently.
    if (const ResBuffRow* look = resourceConf_buff(id))
      c.expect(look->description.rfind(row.buff_description, 0) == 0,
               place + " describes another buff than resourceConf.buff");
  }
  // The battle's buff rows are walked as well, since a buff may stand there without being in
  // data_buff.
  for (const auto& [id, row] : bt.buff_res) {
    named_alike(c, at("battle buff_res", id), "resourceConf.buff", id, resourceConf_buff(id),
                row.name);
  }
}

// Follows a skill to its action, the action to its skill animation, and that to the basic
// animations. An id that is found only through batActionConf or skiilAnimConf is accepted, but its
// own links are not followed, as the loops walk the battle tables.
void skills(ContentCheck& c) {
  const BattleTables& bt = BattleTables::standard();
  for (const auto& [id, s] : bt.skill_res) {
    // A skill may have no battle animation, in which case the optional is empty and nothing is
    // referred to.
    if (s.bat_anim_id) c.ref(at("battle skill_res", id), "battle actions", *s.bat_anim_id);
  }
  for (const auto& [id, a] : bt.actions) {
    if (a.skill_anim >= 0) c.ref(at("battle actions", id), "battle skill_anims", a.skill_anim);
  }
  for (const auto& [id, a] : bt.skill_anims) {
    // A skill animation has up to three parts, and a negative number stands for a part that is
    // left out.
    for (int anim : {a.cast_id, a.fly_id, a.hit_id}) {
      if (anim >= 0) c.ref(at("battle skill_anims", id), "basicAnimConf", anim);
    }
  }
}

// Asks whether products and materials exist as items. Whether they also have a resource row is
// asked separately, in pictures().
void synthesis(ContentCheck& c) {
  for (const auto& [index, r] : data_compose_hecheng()) {
    const std::string place = at("data_compose.hecheng", index);
    c.ref(place + ".product_id", "item", r.product_id);
    for (const auto& [id, count] : r.material) c.ref(place + ".material", "item", id);
  }
}

void city(ContentCheck& c) {
  for (std::int64_t id = 13000; id <= 13999; ++id) {
    // The building ids are tried one after another, and numbers without a row are simply unused.
    const MainCoefficientRow* b = MainCoefficient(id);
    if (!b) continue;
    named_alike(c, at("MainCoefficient", id), "resourceConf.buliding", id,
                resourceConf_buliding(id), b->name);
  }
  for (std::int64_t id = kFirstTech; id <= kLastTech; ++id) {
    // A tech without its row is the tech table's own fault; its name is not compared.
    const TechCoefficientRow* t = TechCoefficient(id);
    // Without a tech row the null `look` keeps named_alike() from comparing names, but the
    // reference to resourceConf.tech is still recorded.
    named_alike(c, at("TechCoefficient", id), "resourceConf.tech", id,
                t ? resourceConf_tech(id) : nullptr, t ? t->name : std::string());
  }
}

// A row of data_box.showitem offers two items, which go to different classes (see promises), so
// both are followed. Its faults are labelled by the item name instead of by a row id.
void shops(ContentCheck& c) {
  for (const auto& [id, r] : data_shop()) c.ref(at("data_shop", id, "itemId"), "item", r.itemId);
  for (const BoxShowItem& b : data_box_showitem()) {
    c.ref("data_box.showitem " + std::string(b.itemName), "item", b.itemId1);
    c.ref("data_box.showitem " + std::string(b.itemName), "item", b.itemId2);
  }
}

void gifts(ContentCheck& c) {
  for (const auto& [id, g] : data_gift_gift()) {
    for (const GiftReward& r : gift_rewards(g)) {
      // -17 marks a reward that is an item, with matID as its id. Rewards of other types hold an
      // amount and refer to no item.
      if (r.type == -17) c.ref(at("data_gift.gift", id), "item", r.matID);
    }
  }
}

// The numbers of a text joined by `sep`, each the first field of its entry ("a_1_1|b_1_1").
std::vector<std::int64_t> leading_numbers(std::string_view text, char sep) {
  // Reads "36001_1_1|36002_1_1" as 36001 and 36002. The later fields of an entry are not looked
  // at.
  std::vector<std::int64_t> out;
  std::size_t at = 0;
  while (at < text.size()) {
    // find() gives npos after the last separator, and the min turns that into the end of the text,
    // so the last entry is read like the others.
    const std::size_t end = std::min(text.find(sep, at), text.size());
    const std::string entry(text.substr(at, end - at));
    // Empty entries, as in "a||b" or after a closing separator, are passed over, because
    // std::stoll throws on an empty text. An entry without "_" is read whole.
    if (!entry.empty()) out.push_back(std::stoll(entry.substr(0, entry.find('_'))));
    // Steps over the separator. After the last entry this lies beyond the end, which stops the
    // loop.
    at = end + 1;
  }
  return out;
}

// A skill a robot player knows: a row of the skill table, named as the resource table names it.
void robot_skill(ContentCheck& c, const std::string& place, std::int64_t skill) {
  // A skill unknown to both tables gives two faults, one for each. The second test plants 42999
  // and expects exactly those two.
  c.ref(place, "data_skill", skill);
  const SkillRow* row = DataSkill::standard().row(skill);
  // When data_skill has no such row the name compared is empty, so a resource row with a name is
  // reported as named apart in addition to the missing row.
  named_alike(c, place, "resourceConf.skilltree", skill, resourceConf_skilltree(skill),
              row ? row->skill_name : std::string());
}

// What the robot players wear and know.
void robots(ContentCheck& c) {
  for (const data_robotplayer::RobotRow& r : data_robotplayer::robotplayer_info()) {
    const std::string place = at("data_robotplayer", r.id);
    const auto equip = leading_numbers(r.equip, '|');
    // The row states the number of pieces beside the list itself, and the two must agree. The
    // skills below are held to the same rule.
    c.expect(static_cast<int>(equip.size()) == r.equip_num,
             place + " wears another number of pieces than its num");
    for (std::int64_t e : equip) {
      c.ref(place + ".equip", "data_equip", e);
      c.ref(place + ".equip", "resourceConf.equip", e);
    }
    const auto skills = leading_numbers(r.skill, '|');
    c.expect(static_cast<int>(skills.size()) == r.skill_num,
             place + " knows another number of skills than its num");
    for (std::int64_t k : skills) robot_skill(c, place + ".skill", k);
    // A robot's partner is looked up by its figure and not in the partner table.
    c.ref(place + ".partner_id", "resourceConf.huoban", r.partner_id);
  }
}

// What the resource table names an id of an item, an equipment or a gem.
std::string resource_table(std::int64_t id) {
  // Equipment and gems are asked for first and everything else is taken for an item. An id of no
  // kind at all thus goes to resourceConf.item, where the missing row makes it a fault.
  if (data_equip_equip(id)) return "resourceConf.equip";
  if (data_gem_gem(id)) return "resourceConf.gem";
  return "resourceConf.item";
}

// The conversion table's gems, each of its row's level.
void conversion(ContentCheck& c, const std::array<TransitionRow, 12>& rows) {
  int level = 0;
  for (const TransitionRow& row : rows) {
    // The level follows from the row's position and is counted up before use: the first row is
    // level 1, the twelfth level 12. Reordering the rows would therefore change what is demanded
    // of them.
    ++level;
    for (std::int64_t gem : row.object_id) {
      const std::string place = at("data_transition.Sheet1", level, "object_id");
      c.ref(place, "data_gem", gem);
      c.ref(place, "resourceConf.gem", gem);
      // A gem without a row is told by the references above; its level can be compared only when
      // the row exists.
      if (const GemRow* g = data_gem_gem(gem))
        c.expect(g->search_lv == level, place + " names " + std::to_string(gem) +
                                            ", a gem of level " + std::to_string(g->search_lv));
    }
  }
}

// One name a thing: no two items, gems or pieces are called alike.
void one_name_a_thing(ContentCheck& c,
                      const std::vector<std::pair<std::int64_t, std::string>>& names) {
  // Maps a name to the first id that had it.
  std::map<std::string, std::int64_t> named;
  for (const auto& [id, name] : names) {
    // emplace() does not overwrite, so `it` still shows the first owner when the name is taken.
    // With 31302 and 32999 both called the same, the second finds the first and the fault names
    // both. A third would be reported against the first again.
    auto [it, fresh] = named.emplace(name, id);
    c.expect(fresh, "\"" + name + "\" names both " + std::to_string(it->second) + " and " +
                        std::to_string(id));
  }
}

// Two things of different names never share a picture: the picture shows what it stands for,
// on a device as its art and in the headless host's drawing as the thing's name.
void one_picture_a_thing(ContentCheck& c,
                         const std::vector<std::pair<std::string, std::string>>& pictured) {
  // Maps a picture to the first name it was seen with.
  std::map<std::string, std::string> shows;
  for (const auto& [picture, name] : pictured) {
    auto [it, fresh] = shows.emplace(picture, name);
    // Several ids may share a picture as long as they have the same name. Only a second, different
    // name is a fault.
    c.expect(fresh || it->second == name,
             "\"" + picture + "\" shows both " + it->second + " and " + name);
  }
}

// Every item shows its picture, and what a recipe makes and takes has its resource name.
void pictures(ContentCheck& c) {
  for (const auto& [id, row] : data_item_Item_rows()) {
    if (const ResItemRow* look = resourceConf_item(id))
      c.expect(!look->icon.empty(), at("resourceConf.item", id) + " has no picture");
  }
  for (const auto& [index, r] : data_compose_hecheng()) {
    const std::string place = at("data_compose.hecheng", index);
    // synthesis() has asked whether these ids are items. Here the id must also have a row in the
    // resource section that fits its kind.
    c.ref(place + ".product_id", resource_table(r.product_id), r.product_id);
    for (const auto& [id, count] : r.material) c.ref(place + ".material", resource_table(id), id);
  }
  conversion(c, data_transition());
  std::vector<std::pair<std::int64_t, std::string>> names;
  // Names have to be unique across these three sections taken together. The destiny and fashion
  // sections are left out here and join only for the pictures below.
  for (ResSection s : {ResSection::item, ResSection::gem, ResSection::equip}) {
    for (std::int64_t id : resourceConf_ids(s)) {
      if (const auto look = resource_name_icon(id)) names.push_back({id, std::string(look->name)});
    }
  }
  one_name_a_thing(c, names);
  // Starts from the currencies' pictures, so that an item drawn with a currency's picture is
  // caught as well.
  std::vector<std::pair<std::string, std::string>> pictured = currency_pictures();
  for (ResSection s : {ResSection::item, ResSection::gem, ResSection::destiny, ResSection::equip,
                       ResSection::fashion}) {
    for (std::int64_t id : resourceConf_ids(s)) {
      const auto look = resource_name_icon(id);
      // The first item rows give the herb the insight's big picture: the one picture two things
      // share, which the headless host titles with both names.
      if (look && !look->icon.empty() && id != 30001) {
        // The key is the whole path, so that it compares with the pictures that do not come from
        // this loop.
        pictured.emplace_back("res/icon/" + std::string(look->icon) + ".png",
                              std::string(look->name));
      }
    }
  }
  one_picture_a_thing(c, pictured);
  // The garden stands in the personal city as its building.
  c.ref("the garden", "resourceConf.buliding", 13005);
}

// A drop package a reward names, and the items its entries give.
void drop(ContentCheck& c, const std::string& place, std::int64_t id) {
  // Records the package first and then follows its entries. The items' faults are labelled with
  // the package and not with `place`, so a package named from two places reports a bad item twice
  // with the same words.
  c.ref(place, "DropDB", id);
  const DropPackage* p = DropDB(id);
  if (!p) return;
  for (const auto& group : p->ids) {
    for (const DropEntry& e : group) {
      // As with the gifts, -17 marks an entry that gives an item; other entries carry an amount.
      if (e.type == -17) c.ref(at("DropDB", id), "item", e.matID);
    }
  }
}

// Every drop package a reward names: the gifts, the shares, the chests, the month's sign-in.
void drops(ContentCheck& c) {
  for (const auto& [id, g] : data_gift_gift()) {
    // A gift with drop_data does not use its drop_id here, so the package is followed only for a
    // gift without it.
    if (!g.drop_data) drop(c, at("data_gift.gift", id, "drop_id"), g.drop_id);
  }
  for (const auto& [days, id] : data_gift_month_gift())
    drop(c, at("data_gift.month_gift", days, "drop_id"), id);
  for (const data_share::ShareRow& r : data_share::Sheet1())
    drop(c, at("data_share.Sheet1", r.id, "dropId"), r.dropId);
  // What a share of no milestone names.
  drop(c, "the share of no milestone", 50000);
  // Chests are counted from 0, which is also their position in costItem.
  for (int chest = 0; chest <= 2; ++chest) {
    int n = 0;
    for (const BoxTier& t : data_box_tiers(chest)) {
      // The tier is counted from 1 for the label and raised while the text is built, so `place`
      // has to be made once per tier and shared by both packages.
      const std::string place =
          "data_box chest " + std::to_string(chest) + " tier " + std::to_string(++n);
      drop(c, place, t.dropId1);
      drop(c, place, t.dropId2);
    }
    c.ref("data_box.cardconf.costItem", "item", data_box_cardconf().costItem[chest]);
  }
  int n = 0;
  for (const CardTreasure& t : data_card_treasurebox()) {
    // The ++n here counts the box up, and the next statement uses the same n again. Swapping the
    // two would label the icon with the previous box.
    drop(c, at("data_card.treasurebox", ++n, "dropId"), t.dropId);
    c.ref(at("data_card.treasurebox", n, "icon"), "item", t.icon);
  }
  c.ref("data_card.cardconf.cost_item", "item", data_card_conf().cost_item);
}

// Every tower floor: its map, its guard's group with its figure, and what its chest shows.
void tower(ContentCheck& c) {
  for (const maze::BattleRow& r : maze::maze_battle()) {
    const std::string place = at("data_maze.battle", r.id);
    c.ref(place + ".map_id", "mapConf", r.map_id);
    c.ref(place + ".map_id", "mapdata", r.map_id);
    // A floor's id is also the id of its scene template, as with the dungeons.
    c.ref(place, "a scene template", r.id);
    c.expect(!r.monster_groups.empty(), place + " has no guard");
    // A guard needs its group both for the fight and as a figure, hence the two tables.
    for (const maze::Spot& g : r.monster_groups) {
      c.ref(place + ".monster_groups", "data_monster_group", g.id);
      c.ref(place + ".monster_groups", "resourceConf.monster_group", g.id);
    }
    for (std::int64_t icon : r.reward_icon) c.ref(place + ".reward_icon", "item", icon);
    // Icons and lines belong together by position. promises() reads them in pairs and stops at the
    // shorter list, so a difference in length has to be told here.
    c.expect(r.reward_icon.size() == r.reward_description.size(),
             place + "'s chest shows another number of icons than of lines");
  }
  // A row of the exchange table has the id of the item it is about, so the id itself is what gets
  // looked up.
  for (const maze::ExchangeRow& e : maze::maze_exchange())
    c.ref(at("data_maze.exchange", e.id), "item", e.id);
}

// What a screen shows a reward gives and what the test server gives for it, each summed by item
// id or reward type code: they must agree.
using Amounts = std::map<std::int64_t, std::int64_t>;
// The map is ordered by id, so equal amounts always give the same text, which the second test
// compares word for word. One item gives "{31700 x1}" and none gives "{}".
std::string amounts_text(const Amounts& a) {
  std::string out;
  for (const auto& [id, n] : a)
    out += (out.empty() ? "" : ", ") + std::to_string(id) + " x" + std::to_string(n);
  return "{" + out + "}";
}
void promised(ContentCheck& c, const std::string& place, const Amounts& shown,
              const Amounts& given) {
  // The maps must have the same keys as well as the same sums. An entry of amount 0 is still an
  // entry and differs from a missing one.
  c.expect(shown == given, place + " shows " + amounts_text(shown) + " and the test server gives " +
                               amounts_text(given));
}
// Adds up what a list gives: items under their id, other rewards under their type code. Two
// entries of the same item become one sum, so a reward split over two lines equals the same reward
// in one.
Amounts amounts_of(const std::vector<GiftReward>& rewards) {
  Amounts out;
  for (const GiftReward& r : rewards) {
    if (r.type == -17) {
      out[r.matID] += r.count;
    } else {
      // A reward without a value counts as 0 but still makes an entry under its type.
      out[r.type] += r.value.value_or(0);
    }
  }
  return out;
}
Amounts amounts_of(const DropPackage* p) {
  Amounts out;
  // A missing package gives an empty map instead of a failure, so the comparison shows it as "{}".
  if (!p) return out;
  for (const auto& group : p->ids) {
    for (const DropEntry& e : group) {
      if (e.type == -17) {
        out[e.matID] += e.count;
      } else {
        out[e.type] += e.value;
      }
    }
  }
  return out;
}
// An item's id stands in `a` and its count in `b`, while for other codes `a` is the amount itself.
// An item without a count is added as 0.
void add_triple(Amounts& a, const drfb::RewardTriple& t) {
  if (t.code == kRewardItemCode) {
    a[t.a] += t.b.value_or(0);
  } else {
    a[t.code] += t.a;
  }
}

// Every reward a screen names from the tables, against what the test server gives for it: a
// dungeon page's area reward, every gift of the gift table, the month's sign-in tiers, the
// activity points' tiers, and what each chest of the lottery shows a class against what its
// draw can give.
void promises(ContentCheck& c) {
  // `shown` is read from the table as the page does, and `given` is what the server's own service
  // answers for the same dungeon.
  for (const drfb::SceneBattleRow& d : drfb::scene_battle()) {
    Amounts shown, given;
    drfb::each_pass_reward_group_last(
        d, [&shown](const drfb::RewardTriple& t) { add_triple(shown, t); });
    for (const drfb::RewardTriple& t : devserver::DungeonService::area_reward(d.id))
      add_triple(given, t);
    promised(c, at("drfb", d.id, "pass_reward"), shown, given);
  }
  for (const auto& [id, g] : data_gift_gift()) {
    promised(c, at("data_gift.gift", id), amounts_of(gift_rewards(g)),
             amounts_of(devserver::ShopService::gift_rewards_of(id)));
  }
  for (const auto& [days, drop] : data_gift_month_gift()) {
    promised(c, at("data_gift.month_gift", days), amounts_of(DropDB(drop)),
             amounts_of(devserver::ShopService::sign_in_rewards(days)));
  }
  for (const ActiveGiftRow& t : DataAp::standard().ActiveGift) {
    // Compares what the two packages contain and not their ids, so the table and the server may
    // name different packages as long as these give the same.
    promised(c, at("data_ap.ActiveGift", t.tier), amounts_of(DropDB(t.gift_content)),
             amounts_of(DropDB(devserver::ActivityService::tier_gift(t.tier))));
  }
  for (int chest = 0; chest <= 2; ++chest) {
    for (int job = 1; job <= 3; ++job) {
      Amounts shown, given;
      for (const BoxShowItem& b : data_box_showitem()) {
        // Chests count from 0 here and boxLevel from 1, hence the + 1. Class 2 is shown itemId1,
        // classes 1 and 3 are shown itemId2.
        if (b.boxLevel == chest + 1) shown[job == 2 ? b.itemId1 : b.itemId2] = 1;
      }
      // A draw gives one of several prizes, so only which items can come matters. Amounts are set
      // to 1 on both sides instead of summed, and a prize listed twice does not make a difference.
      for (std::int64_t id : devserver::ShopService::chest_prizes(chest, job)) given[id] = 1;
      promised(c, "data_box chest " + std::to_string(chest) + " to class " + std::to_string(job),
               shown, given);
    }
  }
  // A tower floor's chest: the start screen's icons, each with its line ("一级宝石x1") that
  // gives its count.
  for (int floor = 1; floor <= maze::kMaxFloor; ++floor) {
    const maze::BattleRow* row = maze::floor_row(0, floor);
    // Only a floor with a collector has a chest to compare.
    if (!row || !row->collector) continue;
    const maze::BattleRow& r = *row;
    const std::string place = at("data_maze.battle", r.id, "reward_description");
    Amounts shown, given;
    // The bound is the shorter of the two lists, because both are read at k.
    for (std::size_t k = 0; k < r.reward_icon.size() && k < r.reward_description.size(); ++k) {
      const std::string& line = r.reward_description[k].text;
      // Takes the last "x", after which the count stands. Bytes of Chinese characters in UTF-8 are
      // never ASCII, so this cannot hit the middle of one.
      const std::size_t x = line.rfind('x');
      // "一级宝石x1" gives 1, and a line without an "x" counts as one piece. The "0" in front keeps
      // std::stoll from throwing when nothing follows the "x", and "0" + "12" is still 12.
      shown[r.reward_icon[k]] += x == std::string::npos ? 1 : std::stoll("0" + line.substr(x + 1));
    }
    for (const auto& [id, n] : devserver::TowerService::chest_items(floor)) given[id] += n;
    promised(c, place, shown, given);
  }
}

// Every boss row: its scene, its group and the monster leading it, and the buffs of the tables.
void bosses(ContentCheck& c) {
  // First the boss table's own rows, then the rows the test server fights with, which must lead to
  // existing scenes, groups and monsters.
  for (const data_publicboss::BossInfo& b : data_publicboss::boss_info()) {
    c.ref(at("data_publicboss.boss_info", b.id), "a scene template", b.id);
    c.ref(at("data_publicboss.boss_info", b.id, "map_id"), "mapConf", b.map_id);
  }
  for (const auto* rows :
       {&devserver::BossService::public_rows(), &devserver::BossService::world_rows()}) {
    for (const devserver::BossRow& b : *rows) {
      const std::string place = "the test server's boss of scene " + std::to_string(b.scene);
      c.ref(place, "a scene template", b.scene);
      if (auto row = scene::scene_template_row(b.scene))
        c.ref(place + " map", "mapConf", row->map_id);
      c.ref(place, "data_monster_group", b.group);
      c.ref(place, "resourceConf.monster_group", b.group);
      c.ref(place, "data_monster", b.monster);
      c.ref(place, "resourceConf.monster", b.monster);
      // A missing group is told by the reference above. These two facts can be asked only of a
      // group that is there.
      if (const MonsterGroupRow* g = BattleTables::standard().group(b.group)) {
        c.expect(g->mainmon_type == 1, place + " fights no boss group");
        // The leader is the first monster of the first wave. The emptiness tests come first, so
        // that front() is never called on an empty list.
        c.expect(!g->mainmon_group.empty() && !g->mainmon_group.front().empty() &&
                     g->mainmon_group.front().front().second == b.monster,
                 place + "'s group is led by another monster");
      }
    }
  }
  // One set for the public and the world bosses together, so no group may serve two rows even when
  // one row is of each kind.
  std::set<int> groups;
  for (const auto* rows :
       {&devserver::BossService::public_rows(), &devserver::BossService::world_rows()}) {
    // insert() reports false for a group that is already in the set, so the fault falls on the
    // later of the two rows.
    for (const devserver::BossRow& b : *rows)
      c.expect(groups.insert(b.group).second,
               "the boss of scene " + std::to_string(b.scene) + " fights another row's group");
  }
  // Buffs are looked up by number from 1 to 10, and numbers that have none are skipped.
  for (std::int64_t n = 1; n <= 10; ++n) {
    if (auto b = data_publicboss::buff(n))
      c.ref(at("data_publicboss.buff", n), "resourceConf.buff", *b);
    if (auto b = data_worldboss::buff(n))
      c.ref(at("data_worldboss.buff", n), "resourceConf.buff", *b);
  }
}

// The tiles a scene puts things on lie inside its map, free, and within walking reach of its
// entrance.
void walks(ContentCheck& c, std::int64_t templateId,
           std::vector<std::pair<std::string, scene::Tile>> spots) {
  // `row` may be empty, so the layout and the grid are looked up only through an existing one. A
  // null in either stops the check below.
  auto row = scene::scene_template_row(templateId);
  const scene::MapLayout* layout = row ? scene::mapConf(row->map_id) : nullptr;
  const scene::MapGridEntry* grid = row ? scene::mapdata_config(row->map_id) : nullptr;
  if (!layout || !grid) return;  // told by the references
  // Map sizes are in pixels and are divided down to whole tiles: a width of 1000 with tiles of 60
  // gives 16 columns, and the rest at the edge is no tile.
  const int cols = grid->info.width / grid->info.titleW,
            rows = grid->info.height / grid->info.titleH;
  // Says whether a tile can be stood on. The bounds are tested first, which also keeps the search
  // below from running off the map.
  auto free = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= cols || y >= rows) return false;
    // The grid lists the blocked tiles and counts from 1, while tiles here count from 0. Tile
    // (0,0) is blocked when grid[1] holds 1, and a column without an entry is free throughout.
    auto r = grid->info.grid.find(x + 1);
    return r == grid->info.grid.end() || r->second.count(y + 1) == 0;
  };
  // Holds the tiles that can be reached from the entrance. It is filled once, after which each
  // spot is a simple look-up.
  std::set<std::pair<int, int>> reached;
  std::deque<std::pair<int, int>> todo;
  // With a blocked entrance the search does not start and `reached` stays empty, so the entrance
  // and everything else in the scene is reported.
  if (free(layout->entrance_pos.x, layout->entrance_pos.y)) {
    todo.push_back({layout->entrance_pos.x, layout->entrance_pos.y});
    reached.insert(todo.back());
  }
  while (!todo.empty()) {
    auto [x, y] = todo.front();
    todo.pop_front();
    // Steps go to the four neighbours and never diagonally, so two areas that touch only at a
    // corner count as separate.
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
      // A tile is marked when it is queued and not when it is taken out. insert() succeeds once
      // per tile, so none is queued twice and the loop ends.
      if (free(x + dx, y + dy) && reached.insert({x + dx, y + dy}).second)
        todo.push_back({x + dx, y + dy});
    }
  }
  const std::string place =
      "scene template " + std::to_string(templateId) + " (map " + std::to_string(row->map_id) + ")";
  // `spots` is the function's own copy, so the template's places can be added to those of the
  // caller. The entrance is among them and fails only when it is itself blocked.
  spots.push_back({"its entrance", layout->entrance_pos});
  if (layout->portal_id != 0) spots.push_back({"its portal", layout->portal_pos});
  for (const scene::NpcPlace& n : row->npcs)
    spots.push_back({"NPC " + std::to_string(n.npcId), {n.tx, n.ty}});
  for (const auto& [what, tile] : spots) {
    c.expect(reached.count({tile.x, tile.y}) > 0,
             place + ": " + what + " at " + std::to_string(tile.x) + "," + std::to_string(tile.y) +
                 " cannot be walked to");
  }
}

// What the test server places and fights: its scenes' monsters and riders, its battles.
void test_server(ContentCheck& c, const LocalServer& server) {
  // Reads the plans of a started server; ContentFixture starts it before this runs.
  for (const auto& [id, plan] : server.scene.plans) {
    const std::string place = "the test server's scene " + std::to_string(id);
    auto row = scene::scene_template_row(id);
    // Also fails when the template has no row, since `row` is asked first and the map is read only
    // after that.
    c.expect(row && row->map_id == plan.map_id, place + " is on another map than its template");
    std::vector<std::pair<std::string, scene::Tile>> spots;
    for (const devserver::SceneActor& a : plan.actors) {
      spots.push_back({"actor " + std::to_string(a.actor_id), {a.tx, a.ty}});
      // The actor type decides what template_id means: for type 2 a monster group, otherwise the
      // figure of a rider.
      if (a.actor_type == 2) {
        c.ref(place + " monster", "data_monster_group", a.template_id);
        if (const ResFigureRow* look = resourceConf_monster_group(a.template_id))
          c.expect(look->name == a.name,
                   place + " names group " + std::to_string(a.template_id) + " apart");
      } else {
        c.ref(place + " rider", "resourceConf.char", a.template_id);
        // 0 stands for a rider on foot. A mount needs both its own row and its figure.
        if (a.mount != 0) {
          c.ref(place + " rider's mount", "data_ride", a.mount);
          c.ref(place + " rider's mount", "resourceConf.fabao", a.mount);
        }
      }
    }
    // Checks the actors together with the NPCs and the portal of the scene's template, which
    // walks() adds itself.
    walks(c, id, spots);
  }
  // The list has one battle today. The loop lets another be checked by adding a name and its
  // address.
  for (const auto& [what, battle] : {std::pair<std::string, const devserver::ScriptedBattle*>{
           "the next battle", &server.battle.next}}) {
    for (const devserver::ScriptedCombatant& f : battle->combatants) {
      const std::string place = "the test server's " + what;
      // The type chooses the table: 2 is a monster, 3 a partner. A player, type 1, has no table
      // row, and its picture is looked up only when one is set.
      if (f.actorType == 2) c.ref(place, "data_monster", f.id);
      if (f.actorType == 3) c.ref(place, "resourceConf.huoban", f.id);
      if (f.actorType == 1 && f.imageId > 0) c.ref(place, "resourceConf.char", f.imageId);
    }
    // The leader's skills: "id,cooldown,slot,cost;...".
    for (std::size_t at = 0; at < battle->skills.size();) {
      const std::size_t end = std::min(battle->skills.find(';', at), battle->skills.size());
      const std::string entry = battle->skills.substr(at, end - at);
      if (!entry.empty())
        c.ref("the test server's " + what + " skill bar", "battle skill_res",
              std::stoll(entry.substr(0, entry.find(','))));
      at = end + 1;
    }
    for (const auto& [wave, list] : battle->waveBuffs) {
      for (const devserver::ScriptedBuff& b : list)
        c.ref("the test server's " + what, "battle buff_res", b.buffId);
    }
    for (const devserver::ScriptedRound& r : battle->rounds) {
      for (const devserver::ScriptedBuff& b : r.buffs)
        c.ref("the test server's " + what, "battle buff_res", b.buffId);
      for (const devserver::ScriptedHit& h : r.hits)
        if (h.skillId > 0) c.ref("the test server's " + what, "battle skill_res", h.skillId);
    }
  }
}

// Every task a battle counts for finds its monsters where its find-road leads: in the dungeon its
// target belongs to, which the city's dungeon map enters (the tutorial dungeon only for the
// tutorial's own tasks, the main chain's from the first while the tutorial serves them), in a
// group the test server stands there.
void task_roads(ContentCheck& c, const LocalServer& server) {
  // The tasks that the tutorial dungeon serves. It is needed before the main loop, which accepts
  // dungeon 12000 only for a task in this set.
  std::set<std::int64_t> tutorial;
  // Walks the main chain from task 1001. The look-up in the loop's condition ends the walk when
  // the next id has no row.
  for (std::int64_t id = 1001; const quests::TaskRow* r = quests::task_gettable(id);) {
    // Describes what the task wants of a scene: the monsters it counts and, for a talk task, the
    // NPC it leads to. The flag is true here and false in the look-up at the end of this function.
    const devserver::TaskNeed need{id, true, devserver::counted_monsters(*r),
                                   r->taskType == 1 && !r->target.empty()
                                       ? std::optional<std::int64_t>(r->target.front())
                                       : std::nullopt};
    // The first task the tutorial does not serve ends the set, so a later task of the chain is not
    // added even if the tutorial would serve it.
    if (!server.scene.serves(12000, need)) break;
    tutorial.insert(id);
    // A task may branch into side tasks as well, so the next step is the first branch that is a
    // main task. Without one the chain ends.
    auto next = std::find_if(r->branchTasks.begin(), r->branchTasks.end(),
                             [](int t) { return quests::is_main(t); });
    if (next == r->branchTasks.end()) break;
    id = *next;
  }
  std::vector<const quests::TaskRow*> rows;
  for (const quests::TaskRow& r : quests::data_task_rows()) rows.push_back(&r);
  for (const quests::TaskRow& r : quests::data_everydaytask_rows()) rows.push_back(&r);
  for (const quests::TaskRow* r : rows) {
    const std::vector<std::int64_t> monsters = devserver::counted_monsters(*r);
    // A task that counts no monsters has no battle to lead to.
    if (monsters.empty()) continue;
    const std::string place = at("data_task", r->id);
    // The first monster alone decides which dungeon the task leads to; the others must then be
    // served by that same dungeon. An unknown monster gives dungeon 0.
    const MonsterRow* m = BattleTables::standard().monster(monsters.front());
    const std::int64_t dungeon = m ? m->belongffb : 0;
    const bool reached =
        dungeon == 12000 ? tutorial.count(r->id) > 0 : drfb::scene_battle_row(dungeon) != nullptr;
    // The server is asked only when the dungeon can be entered at all. It must then serve this
    // task with the counted monsters, and no NPC is asked for.
    c.expect(reached && server.scene.serves(dungeon, {r->id, false, monsters, std::nullopt}),
             place + "'s monsters stand nowhere its find-road reaches (dungeon " +
                 std::to_string(dungeon) + ")");
  }
}

// Collects everything into one check and returns it unjudged, so that the second test can add
// planted faults before asking for them. `server` must have been started. The order of the calls
// settles only the order in which faults are listed.
ContentCheck game_content(const LocalServer& server) {
  ContentCheck c;
  known_tables(c);
  tasks(c);
  monsters(c);
  dungeons(c);
  scenes(c);
  stories(c);
  guides(c);
  figures(c);
  items(c);
  partners(c);
  mounts(c);
  buffs(c);
  skills(c);
  synthesis(c);
  city(c);
  shops(c);
  gifts(c);
  drops(c);
  promises(c);
  tower(c);
  bosses(c);
  robots(c);
  pictures(c);
  test_server(c, server);
  task_roads(c, server);
  return c;
}

// One fault a line, for the message of a failed test.
std::string lines(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += f + "\n";
  return out;
}

struct ContentFixture : ::testing::Test {
  // The test server's dungeons place their monsters once it serves.
  LocalServer server{"content-key"};
  // The schema look-up given here always answers null. ASSERT_TRUE ends the set-up when the server
  // does not start, so the tests do not run on scenes that were never placed.
  void SetUp() override {
    ASSERT_TRUE(server.start([](int) -> const Schema* { return nullptr; }));
  }
};

TEST_F(ContentFixture, EveryIdTheContentNamesHasItsRowAndEveryPlaceCanBeWalkedTo) {
  ContentCheck c = game_content(server);
  // A content whose tables were empty would have no faults either. The lower bound on the
  // references makes such a run fail.
  EXPECT_GT(c.references(), 1000u);
  const std::vector<std::string> faults = c.faults();
  EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << lines(faults);
}

// Proves that the check can fail: one planted fault of each kind is added to the real content, and
// its exact wording is looked for among the faults.
TEST_F(ContentFixture, TheCheckNamesADanglingIdItsTableAndThePlaceThatNamesIt) {
  ContentCheck c = game_content(server);
  c.ref("a planted task target", "data_monster", 24999);
  c.ref("a planted story", "TaskStoryWords", 5001);
  // No table of this name is registered, so this must give the message about an unknown table and
  // not the one about a missing row.
  c.ref("a planted look-up", "data_quest", 1);
  c.expect(false, "a planted disagreement");
  promised(c, "a planted chest", {{31700, 1}}, {{31701, 1}});
  // One of each kind the check follows besides: a reward's drop package, a tower floor's guard,
  // a boss's scene, its group and its figure.
  drop(c, "a planted gift", 59999);
  c.ref("a planted floor's guard", "data_monster_group", 23799);
  c.ref("a planted floor's guard", "resourceConf.monster_group", 23799);
  c.ref("a planted boss", "a scene template", 16006);
  c.ref("a planted boss's figure", "resourceConf.monster", 25998);
  c.ref("a planted robot's piece", "data_equip", 38999);
  robot_skill(c, "a planted robot's skill", 42999);
  // A copy, so the real table stays as it is for other tests.
  std::array<TransitionRow, 12> rows = data_transition();
  // The first row is level 1 and gets a gem without a row, which must be reported at Sheet1[1].
  rows[0].object_id[0] = 34999;
  // The second row wants gems of level 2. The gem 34050 exists but is of level 1, so the fault
  // must be about the level and not about a missing row.
  rows[1].object_id[1] = 34050;
  conversion(c, rows);
  one_name_a_thing(c, {{31302, "灵石袋"}, {32999, "灵石袋"}});
  one_picture_a_thing(c,
                      {{"res/icon/djtb202.png", "高级洗炼石"}, {"res/icon/djtb202.png", "灵气石"}});
  // Takes a partner that really exists, so that its resource row is found and the wrong name is
  // the only thing to report.
  const std::int64_t partner = DataPartner::standard().partner.begin()->first;
  named_alike(c, "a planted partner", "resourceConf.huoban", partner, resourceConf_huoban(partner),
              "无名之辈");
  const std::vector<std::string> faults = c.faults();
  for (const char* f :
       {"a planted gift names 59999, which DropDB has no row of",
        "a planted floor's guard names 23799, which data_monster_group has no row of",
        "a planted floor's guard names 23799, which resourceConf.monster_group has no row of",
        "a planted boss names 16006, which a scene template has no row of",
        "a planted boss's figure names 25998, which resourceConf.monster has no row of",
        "a planted robot's piece names 38999, which data_equip has no row of",
        "a planted robot's skill names 42999, which resourceConf.skilltree has no row of",
        "a planted robot's skill names 42999, which data_skill has no row of",
        "data_transition.Sheet1[1].object_id names 34999, which data_gem has no row of",
        "data_transition.Sheet1[2].object_id names 34050, a gem of level 1",
        "\"灵石袋\" names both 31302 and 32999",
        "\"res/icon/djtb202.png\" shows both 高级洗炼石 and 灵气石",
        "a planted partner is named apart from resourceConf.huoban",
        "a planted task target names 24999, which data_monster has no row of",
        "a planted story names 5001, which TaskStoryWords has no row of",
        "a planted look-up names the table data_quest, which the check does not know",
        "a planted disagreement",
        "a planted chest shows {31700 x1} and the test server gives {31701 x1}"}) {
    // The text must match a fault completely. A change to the wording in ContentCheck or in a
    // collecting function has to be made in the list above too.
    EXPECT_NE(std::find(faults.begin(), faults.end(), f), faults.end()) << f << "\n"
                                                                        << lines(faults);
  }
}

// A logic in the game past the tutorial's hidden groups, its scenes served through the wire:
// what the dungeon, boss and tower walks below share.
struct InTheGame : ::testing::Test {
  // The world owns the logic, and `L` is a short name for the one inside it.
  test::World w;
  Logic& L = w.L;

  // The character, its state and the main task are set before on_game_entered(), which must find
  // them in place. The main task is answered as 1007 throughout, instead of being asked from a
  // task list.
  void enter_game(std::int64_t me) {
    L.g.globalCharId = me;
    L.golbalCharData().liveStatus = 0;
    L.scene.neighbours.QMTaskGetMainTaskId = [] { return std::optional<std::int64_t>(1007); };
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
  }
  // The scene of that template built, its leader standing in it.
  bool stands(std::int64_t templateId) {
    // Runs the world until the scene is ready and gives false when it does not get there in the
    // steps allowed.
    return w.run_until(
        [&] {
          // The flags can still be those of the scene before, so the template id is compared as
          // well. The leader must be drawn and the loading view gone, or a touch might come too
          // early.
          return L.g.globalFinishCreatedLeadChar &&
                 L.scene.state.globalCurSceneTempId == templateId && w.hh.scene.leader() &&
                 !w.hh.loading_view_open;
        },
        300, 50);
  }
  // A battle begun by touching the monster, played to its result box: the box's close. Empty
  // (with the test's failure) when no battle began or none came to its result.
  std::vector<int> fight_to_result(
      const headless::Figure& f, const std::string& at,
      const std::function<bool()>& finished = [] { return true; }) {
    std::vector<int> close;
    // This function returns a value, and gtest's ASSERT macros work only in functions returning
    // void. Failures are therefore recorded with EXPECT and ADD_FAILURE, and the empty list tells
    // the caller to stop.
    EXPECT_TRUE(w.hh.scene.touch_figure(f.id)) << at;
    if (!w.run_until([&] { return L.g.globalBattling; }, 600, 100)) {
      ADD_FAILURE() << at << ": no battle";
      return {};
    }
    if (!w.run_until(
            [&] {
              // The box is known by its close button, found through the button's handler.
              // `finished` lets a caller wait for something more, such as the server's own end of
              // the battle.
              close = w.hh.screen.find_by_handler("QMExitBat");
              return finished() && !close.empty();
            },
            600, 100)) {
      ADD_FAILURE() << at << " plays no battle to its result";
      return {};
    }
    return close;
  }
  // The result box closed, the battle left.
  void leave_battle(const std::vector<int>& close, const std::string& at) {
    // An ASSERT here ends only this helper. The test goes on after the call and has to check what
    // it needs next.
    ASSERT_FALSE(close.empty()) << at;
    ASSERT_TRUE(w.hh.screen.touch(close.front())) << at;
    ASSERT_TRUE(w.run_until([&] { return !L.g.globalBattling; }, 200, 100)) << at;
  }
};

// Every dungeon of the table entered through the wire: its scene is built with its monsters
// under their groups' names, and its boss, touched, is fought as its group in a battle that is
// built, played to its result box and left back into the rebuilt dungeon.
struct EveryDungeon : InTheGame {
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::BagService bag;
  // Built from the four services above and therefore declared after them, since members are
  // constructed in the order of their declaration.
  devserver::DungeonService dungeons{chars, scene, battle, bag};
  static constexpr std::int64_t kMe = 7001;

  void SetUp() override {
    ASSERT_TRUE(test::serve_scenes_and_battles(w, scene, battle, kMe, 100000));
    // A won battle takes the monster out of the scene. Without this the beaten monster would still
    // stand in the rebuilt dungeon, which the test checks at the end of each fight.
    battle.on_finished = [this](int conn, std::int64_t opponent, bool won) {
      if (won) scene.monster_beaten(conn, opponent);
    };
    dungeons.serve_on(w.gateway());
    enter_game(kMe);
  }
};

TEST_F(EveryDungeon, BuildsItsSceneAndFightsEachMonsterAsItsGroup) {
  // For each dungeon: enter it, compare its monsters with the server's plan, then fight them one
  // by one. Each fight ends in a rebuilt scene, which is where the next monster is touched.
  for (const drfb::SceneBattleRow& d : drfb::scene_battle()) {
    ASSERT_TRUE(scene.enter(w.gateway(), 0, d.id)) << d.id;
    ASSERT_TRUE(stands(d.id)) << d.id << " builds no scene";
    const devserver::ScenePlan& plan = scene.plans.at(d.id);
    // The game must hold as many monsters as the server placed before any of them is touched.
    ASSERT_EQ(L.scene.state.shared_scene_monster_deque.size_count,
              static_cast<int>(plan.actors.size()))
        << d.id;
    EXPECT_EQ(plan.actors.back().template_id, d.pass_monster) << d.id << ": the boss stands last";
    // On the road from the entrance, nearest first.
    for (const devserver::SceneActor& a : plan.actors) {
      const std::string at = std::to_string(d.id) + " group " + std::to_string(a.template_id);
      const headless::Figure* f = w.hh.scene.find(headless::FigureKind::Monster, a.actor_id);
      ASSERT_TRUE(f) << at;
      EXPECT_EQ(f->name, a.name) << at;
      // Remembered before the touch, so that afterwards exactly one new request can be asked for,
      // and that request must name the monster that was touched.
      const std::size_t asked = battle.start_requests.size();
      // Waits for the server's battle to be finished as well as for the result box.
      const std::vector<int> close = fight_to_result(*f, at, [&] { return battle.finished; });
      ASSERT_FALSE(close.empty()) << at;
      ASSERT_EQ(battle.start_requests.size(), asked + 1) << at;
      EXPECT_EQ(battle.start_requests.back(), a.actor_id) << at << ": another monster was met";
      // The enemy leading the battle is the group's own.
      const MonsterGroupRow* group = BattleTables::standard().group(a.template_id);
      ASSERT_TRUE(group) << at;
      // The monster expected at the enemy's place 5, which is read below. It is the one the group
      // puts in slot 5, or the first of the wave when that slot is not used.
      std::int64_t lead = group->mainmon_group.front().front().second;
      for (const auto& [slot, monster] : group->mainmon_group.front()) {
        if (slot == 5) lead = monster;
      }
      const Combatant* shown = L.battle._get_batchar(CharKey{1, 5});
      ASSERT_TRUE(shown) << at;
      EXPECT_EQ(shown->charId, lead) << at;
      EXPECT_EQ(shown->name, BattleTables::standard().monster(lead)->mon_name) << at;
      leave_battle(close, at);
      // Must hold before the next round of the loop, which looks for its figure in the new scene.
      ASSERT_TRUE(stands(d.id)) << at << ": the dungeon is not rebuilt after the battle";
      // The beaten monster is gone from the rebuilt dungeon.
      EXPECT_FALSE(w.hh.scene.find(headless::FigureKind::Monster, a.actor_id)) << at;
    }
  }
}

// The bosses and the tower played through the wire: every boss row opens its scene, where its
// own group stands drawn as its figure, and every floor of a tower run shows its guard.
struct BossesAndTower : InTheGame {
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::BagService bag;
  devserver::BossService bosses{chars, scene, battle};
  devserver::TowerService tower{chars, scene, battle, bag};
  devserver::CharacterSheet sheet;
  static constexpr std::int64_t kMe = 9;

  void SetUp() override {
    w.use_plain_connect_slots();
    // One sheet stands for the player in both services, which reach it through `me`. A test that
    // changes its level changes it for the bosses and the tower alike.
    sheet.charId = kMe;
    sheet.name = "云游侠";
    sheet.level = 30;
    sheet.diamond = 100;
    bosses.me = [this](int) { return &sheet; };
    bosses.send_detail = [](devserver::Gateway&, int) {};
    tower.me = [this](int) { return &sheet; };
    tower.send_detail = [](devserver::Gateway&, int) {};
    // A fixed time keeps the run independent of the real clock. The boss test moves the server's
    // time of day from here with clock().
    w.gateway().clock = [] { return std::int64_t{1798776000}; };  // 12:00 of the server's day
    scene.serve_on(w.gateway(), [](int) {
      return std::optional<devserver::SceneLeader>(devserver::SceneLeader{kMe, "云游侠"});
    });
    battle.serve_on(w.gateway());
    bag.serve_on(w.gateway());
    bosses.serve_on(w.gateway());
    tower.serve_on(w.gateway());
    // Connects after the services are set up on the gateway, and enters the game last, when
    // someone is there to answer.
    L.g.globalFd = w.connect();
    // The game keeps its own copy of the level and has to agree with the sheet's 30.
    L.golbalCharData().lv = 30;
    enter_game(kMe);
  }
  void clock(const std::string& at) {
    // The command's answer must test false for the time to count as set. The frames after it let
    // the change reach the game before the test goes on.
    ASSERT_FALSE(bosses.command(w.gateway(), "bosses clock " + at));
    for (int k = 0; k < 5; ++k) w.frame();
  }
  // Puts the leader back in scene 14000, so that the next boss is entered from the same place as
  // the first.
  void back_to_city() {
    ASSERT_TRUE(scene.enter(w.gateway(), 0, 14000));
    ASSERT_TRUE(stands(14000));
  }
  // The monster the scene stands for the actor: under its group's name, drawn as a figure.
  void shows_group(std::int64_t actor, std::int64_t group, const std::string& at) {
    // Looked up again in each step, because the figure may appear before its movie does. The
    // result of the wait is not tested: the checks after it tell whether the figure or its movie
    // is missing.
    const headless::Figure* f = nullptr;
    w.run_until(
        [&] {
          f = w.hh.scene.find(headless::FigureKind::Monster, actor);
          return f && !f->movie.empty();
        },
        60);
    ASSERT_TRUE(f) << at << ": no figure of group " << group;
    const ResFigureRow* look = resourceConf_monster_group(group);
    ASSERT_TRUE(look) << at;
    EXPECT_EQ(f->name, look->name) << at;
    EXPECT_FALSE(f->movie.empty()) << at << ": the figure has no movie";
  }
  // Looks for the line logged when a character's animation is not found. The tests ask once at
  // their end, which covers the scenes they went through.
  bool anim_missing() const { return w.hh.logged("QMResAnimGetCharAnimOnResConf查找目标为空"); }
  // Touching the boss fights its own monster, played to the result and left.
  void fights(std::int64_t actor, const devserver::BossRow& row, const std::string& at) {
    const headless::Figure* f = w.hh.scene.find(headless::FigureKind::Monster, actor);
    ASSERT_TRUE(f) << at;
    // No extra condition is given, so the result box alone ends the wait.
    const std::vector<int> close = fight_to_result(*f, at);
    ASSERT_FALSE(close.empty()) << at;
    // The boss is read at the enemy's place 5, as in the dungeons, and must be the row's own
    // monster under the name the server has for it.
    const Combatant* shown = L.battle._get_batchar(CharKey{1, 5});
    ASSERT_TRUE(shown) << at;
    EXPECT_EQ(shown->charId, row.monster) << at;
    EXPECT_EQ(shown->name, devserver::BossService::name_of(row)) << at;
    leave_battle(close, at);
  }
};

TEST_F(BossesAndTower, EachBossOpeningAndEachWorldBossRowBuildsItsSceneWithItsFigure) {
  ASSERT_TRUE(scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(stands(14000));
  // The public boss of each opening, in its fighting phase.
  for (const auto& [at, scene_id] :
       {std::pair<std::string, std::int64_t>{"13:10:00", 17000}, {"22:10:00", 17001}}) {
    clock(at);
    // Asks the server for its row at the time just set, so the group and the monster expected
    // below come from the same row the server uses.
    const devserver::BossRow& row =
        devserver::BossService::public_row(bosses.seconds_of_day(w.gateway()));
    ASSERT_EQ(row.scene, scene_id) << at;
    L.activities.publicBoss.QMScenePublicBossSendProtEnter();
    ASSERT_TRUE(stands(scene_id)) << at << ": the public boss builds no scene";
    shows_group(8100001, row.group, "public boss " + at);
    fights(8100001, row, "public boss " + at);
    back_to_city();
  }
  // The world boss of each level bracket.
  clock("11:10:00");
  for (const devserver::BossRow& row : devserver::BossService::world_rows()) {
    // The lowest level of the bracket, but at least 20: a bracket from 1 is played at level 20,
    // one from 40 at level 40.
    sheet.level = std::max(20, row.from);
    // The game's own level follows the sheet, so both sides choose by the same number.
    L.golbalCharData().lv = sheet.level;
    // Compares addresses, so it must be this very row of the list and not one that looks like it.
    ASSERT_EQ(&devserver::BossService::world_row(sheet.level), &row);
    L.activities.worldBoss.QMSceneWorldBossSendProtEnter();
    ASSERT_TRUE(stands(row.scene)) << row.scene << " builds no scene";
    shows_group(8200001, row.group, "world boss " + std::to_string(row.scene));
    // A fight that leaves the boss standing is lost and locks the scene for the revive: each
    // bracket's fight is the one that kills its boss.
    bosses.worldHp = devserver::BossService::kDamage;
    fights(8200001, row, "world boss " + std::to_string(row.scene));
    // The next bracket's boss stands whole, and the leader its lost fight felled stands again.
    bosses.worldHp = devserver::BossService::kWorldHp;
    bosses.sheet_of(w.gateway(), sheet.charId).worldReviveAt = 0;
    back_to_city();
  }
  EXPECT_FALSE(anim_missing());
}

TEST_F(BossesAndTower, ATowerRunShowsEveryFloorsGuardAndChest) {
  ASSERT_TRUE(scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(stands(14000));
  // Starts the run. The later calls, with 1 in the second place, go on to the next floor.
  L.tower.QMSendEnterTower(0, 0, 0);
  for (int floor = 1; floor <= maze::kMaxFloor; ++floor) {
    const maze::BattleRow* row = maze::floor_row(0, floor);
    ASSERT_TRUE(row);
    const std::string at = "floor " + std::to_string(floor);
    ASSERT_TRUE(stands(row->id)) << at << " builds no scene";
    // The guard of a floor is the actor 6000000 plus the floor's number, so floor 3 has 6000003.
    shows_group(6000000 + floor, row->monster_groups.front().id, at);
    if (row->collector) {
      // The chest may come some frames after the scene, so its id is waited for in the tower's
      // table instead of being read once.
      EXPECT_TRUE(w.run_until(
          [&] {
            return L.tower.globalTowerChestTable.count(devserver::TowerService::chest_id(floor)) >
                   0;
          },
          30))
          << at << ": its chest is not shown";
    }
    // There is no floor after the last, so the run ends before its guard is beaten and another
    // floor is asked for.
    if (floor == maze::kMaxFloor) break;
    // The guards are reported as beaten directly, without a fight, because this test is about what
    // the floors show. It has to happen before the next floor is asked for.
    for (auto id : scene.monster_ids(w.gateway().latest()))
      scene.monster_beaten(w.gateway().latest(), id);
    L.tower.QMSendEnterTower(0, 1, 0);
  }
  EXPECT_FALSE(anim_missing());
}

}  // namespace
}  // namespace qm::app
