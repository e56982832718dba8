/*
 * Puts a character into a city or dungeon by sending one actor message for its leader, then the
 * scene's other riders, then the monsters still standing. Fixed plans describe the scenes; each
 * connection's place holds the live state (scene, tile, monsters left), while the scene a
 * character stands in is kept by character id and outlives the connection's place. enter() is the
 * one way in: quitting, game entry, rebuilding and leaving the tutorial go through it. serve_on()
 * must run before it, since without a leader every entry fails. follow_tasks() links the quests,
 * whose needs decide the monsters' order and which beaten ones come back.
 */
#include "devserver/scene.h"

#include <algorithm>
#include <sstream>

#include "model/monster_table.h"
#include "scene/scene_tables.h"
#include "ui/res_conf.h"

namespace qm::devserver {

namespace {

// Carries one actor per message. Its type field is 1 for an actor put in place, 2 for a rider that
// walked, and 3 just before a 1 when a monster's index changed.
constexpr int kUpdateScene = 3009;
constexpr int kEnterAgain = 3011;
constexpr int kQuitScene = 3002;
constexpr int kChangePos = 3006;
constexpr int kFBScore = 1522;
constexpr int kFBScoreReply = 1523;
constexpr int kFeedbackList = 4204;
constexpr int kFeedbackReply = 4205;
constexpr std::int64_t kCity = 14000;
constexpr std::int64_t kTutorial = 12000;

// Actor type 1, a figure that is not a monster: it has index -1 and takes no part in the monsters'
// order.
SceneActor rider(std::int64_t id, std::int64_t tmpl, const char* name, std::int64_t mount, int tx,
                 int ty) {
  return SceneActor{1, id, tmpl, name, -1, mount, tx, ty};
}

// A monster group placed in a dungeon, under the group's name.
SceneActor monster(std::int64_t id, std::int64_t group, std::int64_t index, int tx, int ty) {
  // A group without a row is still placed, under an empty name.
  const ResFigureRow* row = resourceConf_monster_group(group);
  return SceneActor{2, id, group, row ? row->name : std::string(), index, 0, tx, ty};
}

// Both ends count, so the tutorial 12000 is a dungeon too: it can be scored, rebuilt and given
// monsters back.
bool is_dungeon(std::int64_t t) {
  return t >= 12000 && t <= 12999;
}

// Whether beating the group counts for a task that counts those monsters.
bool counts(std::int64_t group, const std::vector<std::int64_t>& monsters) {
  // One wanted monster in any wave is enough. A group the table lacks, or an empty list of
  // monsters, counts for nothing.
  const auto& groups = MonsterTables::standard().groups;
  auto it = groups.find(static_cast<int>(group));
  if (it == groups.end()) return false;
  for (const auto& wave : it->second.mainmon_group) {
    for (const auto& [slot, monster] : wave) {
      if (std::find(monsters.begin(), monsters.end(), monster) != monsters.end()) return true;
    }
  }
  return false;
}

// The actor ids a stood-up monster takes, past every id a plan gives.
constexpr std::int64_t kRespawnedActors = 6000000;

}  // namespace

// Actor ids differ between the plans and stay below kRespawnedActors, so an id names one actor.
// The monsters' indices here are placeholders: ordered() numbers them again before they are sent.
SceneService::SceneService() {
  plans[kCity] = ScenePlan{kCity,
                           11000,
                           15,
                           47,
                           {rider(900001, 100001, "云中客", 40000, 18, 45),
                            rider(900002, 100002, "青衫客", 40112, 21, 48),
                            rider(900003, 100003, "白衣女", 40113, 24, 46),
                            rider(900004, 100004, "赤面汉", 40112, 19, 50)}};
  plans[12000] =
      ScenePlan{12000,
                11200,
                66,
                45,
                {monster(5000001, 22000, 1, 60, 40), monster(5000002, 22001, 2, 50, 42),
                 monster(5000003, 22002, 3, 44, 44), monster(5000004, 22003, 4, 24, 40)}};
  plans[12001] =
      ScenePlan{12001,
                11229,
                43,
                20,
                {monster(5001001, 22004, 1, 42, 26), monster(5001002, 22005, 2, 38, 34),
                 monster(5001003, 22006, 3, 56, 40), monster(5001004, 22007, 4, 64, 42)}};
}

// The handlers keep this service by pointer, so it must live as long as the gateway can call them.
void SceneService::serve_on(Gateway& g, LeaderOf leader) {
  leader_ = std::move(leader);
  sheets_.keep_in(g.characters);
  g.on(kChangePos, [this](Gateway&, const Received& r) {
    Place& p = places_[r.conn];
    if (r.i("scene_template_id") != p.template_id) return;  // a tile of a scene left behind
    p.tx = static_cast<int>(r.i("tx"));
    p.ty = static_cast<int>(r.i("ty"));
  });
  g.on(kQuitScene, [this](Gateway& gw, const Received& r) { enter(gw, r.conn, kCity); });
  g.on(kFBScore, [this](Gateway& gw, const Received& r) {
    Place& p = places_[r.conn];
    ++p.scores;
    // Cleared means a dungeon with no monster left in the connection's list: with one of four
    // still standing the reply is result -1 and no rank or experience. A city has no monsters
    // either, hence the check on the scene.
    bool cleared = is_dungeon(p.template_id) && p.monsters.empty();
    gw.send(r.conn, kFBScoreReply,
            {{"result", cleared ? 0 : -1},
             {"scorerank", cleared ? 3 : 0},
             {"round", cleared ? 4 : 0},
             {"experience", cleared ? 120 : 0},
             {"reward", std::string("empty")}});
  });
  g.on(kFeedbackList, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, kFeedbackReply, {{"result", 0}});
    if (place_after_handover) enter_game(gw, r.conn);
  });
}

// Looks up without making an entry, unlike places_[conn]. It takes the number as given, so callers
// that accept a default connection resolve it first.
const SceneService::Place* SceneService::place(int conn) const {
  auto it = places_.find(conn);
  return it == places_.end() ? nullptr : &it->second;
}

// Standing monsters are searched first because a respawned id, from 6000001 on, is in no plan. A
// planned one is found even after its defeat: 5000002 in the tutorial still gives 22001.
std::optional<std::int64_t> SceneService::group_of(int conn, std::int64_t actor) const {
  const Place* p = place(conn);
  if (!p) return std::nullopt;
  for (const SceneActor& a : p->monsters) {
    if (a.actor_id == actor) return a.template_id;
  }
  // A monster beaten already is still its group to a battle that names it.
  auto plan = plans.find(p->template_id);
  if (plan == plans.end()) return std::nullopt;
  for (const SceneActor& a : plan->second.actors) {
    if (a.actor_type == 2 && a.actor_id == actor) return a.template_id;
  }
  return std::nullopt;
}

void SceneService::send_actor(Gateway& g, int conn, std::int64_t templateId, int mapId, int type,
                              const SceneActor& a) {
  g.send(conn, kUpdateScene,
         {{"scene_template_id", templateId},
          {"mapid", mapId},
          {"type", type},
          {"actor_type", a.actor_type},
          {"actor_id", a.actor_id},
          {"actor_template_id", a.template_id},
          {"actory_name", a.name},
          {"index", a.index},
          {"magic_weapon_id", a.mount},
          {"tx", a.tx},
          {"ty", a.ty}});
}

// A lower rank comes first: 0 for a main task, 1 for another, 2 when no task counts the group. The
// first task in the list that counts it decides.
std::size_t SceneService::rank(const std::vector<TaskNeed>& want, std::int64_t group) const {
  for (std::size_t i = 0; i < want.size(); ++i) {
    if (counts(group, want[i].monsters)) return want[i].main ? 0 : 1;
  }
  return 2;
}

std::vector<SceneActor> SceneService::ordered(int conn, const ScenePlan& plan) const {
  const std::vector<TaskNeed> want = needs ? needs(conn) : std::vector<TaskNeed>{};
  std::vector<SceneActor> out;
  for (const SceneActor& a : plan.actors) {
    if (a.actor_type == 2) out.push_back(a);
  }
  // The sort is stable, so equal ranks keep the plan's order. If a main task in the tutorial
  // counts group 22002 alone, the order is 22002, 22000, 22001, 22003, numbered 1 to 4.
  std::stable_sort(out.begin(), out.end(), [&](const SceneActor& a, const SceneActor& b) {
    return rank(want, a.template_id) < rank(want, b.template_id);
  });
  std::int64_t n = 0;
  for (SceneActor& a : out) a.index = ++n;
  return out;
}

bool SceneService::enter(Gateway& g, int conn, std::int64_t templateId) {
  conn = resolve(g, conn);
  auto plan = plans.find(templateId);
  std::optional<SceneLeader> me = leader_ ? leader_(conn) : std::nullopt;
  // Refused before anything is changed, so a failed entry leaves the character where it was.
  if (plan == plans.end() || !me) return false;
  Place& p = places_[conn];
  const ScenePlan& s = plan->second;
  // Must be read before last_scene is overwritten below, or every entry would look like a repeat.
  bool again = p.last_scene == templateId;
  p.template_id = templateId;
  p.tx = s.enter_tx;
  p.ty = s.enter_ty;
  p.scores = 0;
  // A scene entered anew brings all its monsters; one entered again keeps those left.
  p.last_scene = templateId;
  // With two monsters left in 12001, entering 12001 again keeps those two; going by way of the
  // city first brings back all four. A dungeon already emptied is filled again as well.
  if (!again || p.monsters.empty()) p.monsters = ordered(conn, s);
  SceneActor lead{1, me->charId, me->template_id, me->name, -1, me->mount, s.enter_tx, s.enter_ty};
  // Noted under the character, not the connection, for enter_game() to read when the character
  // comes back.
  sheets_.of(me->charId).stands = templateId;
  send_actor(g, conn, templateId, s.map_id, 1, lead);
  for (const SceneActor& a : s.actors) {
    if (a.actor_type != 2) send_actor(g, conn, templateId, s.map_id, 1, a);
  }
  // Sent from the connection's list, not the plan, so beaten monsters stay away and respawned ones
  // appear.
  for (const SceneActor& a : p.monsters) send_actor(g, conn, templateId, s.map_id, 1, a);
  return true;
}

bool SceneService::enter_game(Gateway& g, int conn) {
  conn = resolve(g, conn);
  std::optional<SceneLeader> me = leader_ ? leader_(conn) : std::nullopt;
  if (!me) return false;
  // Only the tutorial holds a character across entries: from any other scene a game server
  // brings it back to the city.
  bool tutorial = sheets_.of(me->charId).stands == kTutorial;
  return enter(g, conn, tutorial ? kTutorial : kCity);
}

bool SceneService::rebuild(Gateway& g, int conn) {
  conn = resolve(g, conn);
  auto it = places_.find(conn);
  if (it == places_.end() || !is_dungeon(it->second.template_id)) return false;
  std::int64_t t = it->second.template_id;
  // The reply goes out before enter() sends the actors of the rebuilt dungeon.
  g.send(conn, kEnterAgain, {{"result", 0}});
  it->second.monsters.clear();
  // No plan has the id -1, so enter() takes this for a scene entered anew.
  it->second.last_scene = -1;
  return enter(g, conn, t);
}

std::optional<SceneActor> SceneService::monster_beaten(int conn, std::int64_t actorId) {
  auto it = places_.find(conn);
  if (it == places_.end()) return std::nullopt;
  auto& m = it->second.monsters;
  auto found =
      std::find_if(m.begin(), m.end(), [&](const SceneActor& a) { return a.actor_id == actorId; });
  if (found == m.end()) return std::nullopt;
  // Copied before the erase, which would leave the iterator dangling. The copy keeps the group and
  // tile that stand_wanted() needs to put the monster back.
  SceneActor beaten = *found;
  m.erase(found);
  return beaten;
}

// Works in two steps: first it stands up a monster for each task that has none, then it renumbers
// those standing if the tasks want another order. Without a beaten monster, as when a task is
// given, the first step picks from the dungeon's plan.
void SceneService::stand_wanted(Gateway& g, int conn, const std::optional<SceneActor>& beaten) {
  conn = resolve(g, conn);
  auto it = places_.find(conn);
  if (it == places_.end() || !is_dungeon(it->second.template_id) || !needs) return;
  Place& p = it->second;
  auto plan = plans.find(p.template_id);
  if (plan == plans.end()) return;
  const std::vector<TaskNeed> want = needs(conn);
  auto stand = [&](SceneActor a) {
    // A fresh id each time, starting at 6000001, keeps the new monster apart from the beaten one.
    // The actor is taken by value, so the entry in the order keeps its own id.
    a.actor_id = kRespawnedActors + ++respawned_;
    p.monsters.push_back(a);
    send_actor(g, conn, p.template_id, plan->second.map_id, 1, a);
  };
  const std::vector<SceneActor> order = ordered(conn, plan->second);
  // The same monster at the same place, in the order the tasks now give it.
  auto again = [&](const SceneActor& a) {
    // Matched by group and tile, since a monster that was itself respawned no longer has its
    // plan's id. Taking the entry from the order gives it the current index; without a match it
    // returns with its old one.
    for (const SceneActor& o : order) {
      if (o.template_id == a.template_id && o.tx == a.tx && o.ty == a.ty) return stand(o);
    }
    stand(a);
  };
  // A task that no standing monster counts for gets one: the one just beaten when it counts,
  // else the first of the dungeon's that does. While others stand for it, none comes back, so
  // that a dungeon is cleared all the same.
  for (const TaskNeed& n : want) {
    // A task that names no monsters, such as one for an npc, asks for nothing here.
    if (n.monsters.empty()) continue;
    // Checked afresh for each task, so a monster just stood up for one task also serves a later
    // one.
    const bool standing =
        std::any_of(p.monsters.begin(), p.monsters.end(),
                    [&](const SceneActor& a) { return counts(a.template_id, n.monsters); });
    if (standing) continue;
    if (beaten && counts(beaten->template_id, n.monsters)) {
      again(*beaten);
      continue;
    }
    for (const SceneActor& o : order) {
      if (counts(o.template_id, n.monsters)) {
        stand(o);
        break;
      }
    }
  }
  // A task given meanwhile may ask for another monster first: those standing take the order
  // the tasks now give, each one whose order changed told anew (a boss so told is where the
  // client's guide goes).
  std::vector<SceneActor> now = p.monsters;
  std::stable_sort(now.begin(), now.end(),
                   [](const SceneActor& a, const SceneActor& b) { return a.index < b.index; });
  std::vector<SceneActor> wanted_first = now;
  std::stable_sort(wanted_first.begin(), wanted_first.end(),
                   [&](const SceneActor& a, const SceneActor& b) {
                     return rank(want, a.template_id) < rank(want, b.template_id);
                   });
  bool same = true;
  for (std::size_t k = 0; k < now.size(); ++k)
    same = same && now[k].actor_id == wanted_first[k].actor_id;
  // Gaps alone are no reason to send anything: monsters left with indices 2, 3 and 4 keep them
  // while their order suits the tasks.
  if (same) return;
  std::int64_t n = 0;
  // Say A, B and C stand with indices 2, 3 and 4 and a task now wants C. The order becomes C, A, B
  // with 1, 2 and 3, so C alone has changed and is told anew.
  for (SceneActor& a : wanted_first) a.index = ++n;
  for (SceneActor& a : p.monsters) {
    // The search finds its actor because wanted_first is a reordered copy of this same list.
    auto it = std::find_if(wanted_first.begin(), wanted_first.end(),
                           [&](const SceneActor& o) { return o.actor_id == a.actor_id; });
    if (it->index == a.index) continue;
    a.index = it->index;
    send_actor(g, conn, p.template_id, plan->second.map_id, 3, a);
    send_actor(g, conn, p.template_id, plan->second.map_id, 1, a);
  }
}

// A scene serves a task through a monster in its plan, beaten or not, or through the npc the task
// names in the scene table. A scene without a plan can still serve by its npc.
bool SceneService::serves(std::int64_t templateId, const TaskNeed& need) const {
  auto plan = plans.find(templateId);
  if (plan != plans.end()) {
    for (const SceneActor& a : plan->second.actors) {
      if (a.actor_type == 2 && counts(a.template_id, need.monsters)) return true;
    }
  }
  if (!need.npc) return false;
  const auto row = scene::scene_template_row(templateId);
  return row && std::any_of(row->npcs.begin(), row->npcs.end(),
                            [&](const scene::NpcPlace& n) { return n.npcId == *need.npc; });
}

// The callbacks refer to both services, so each must outlive the other's use of them. They replace
// whatever needs, given and claimed held before.
void SceneService::follow_tasks(QuestService& quests) {
  needs = [&quests](int conn) { return quests.needs(conn); };
  quests.given = [this](Gateway& g, int conn) { stand_wanted(g, conn, std::nullopt); };
  quests.claimed = [this](Gateway& g, int conn, std::int64_t) { leave_tutorial(g, conn); };
}

bool SceneService::leave_tutorial(Gateway& g, int conn) {
  conn = resolve(g, conn);
  const Place* p = place(conn);
  if (!p || p->template_id != kTutorial) return false;
  const std::vector<TaskNeed> want = needs ? needs(conn) : std::vector<TaskNeed>{};
  // The character stays while the first task in the list is a main one the tutorial can serve.
  // With no tasks, a side task in front, or a main task that leads elsewhere, it goes to the city.
  if (!want.empty() && want.front().main && serves(kTutorial, want.front())) return false;
  return enter(g, conn, kCity);
}

std::vector<std::int64_t> SceneService::monster_ids(int conn) const {
  std::vector<std::int64_t> out;
  if (const Place* p = place(conn)) {
    for (const SceneActor& a : p->monsters) out.push_back(a.actor_id);
  }
  return out;
}

void SceneService::others_walk(Gateway& g, int conn) {
  conn = resolve(g, conn);
  auto it = places_.find(conn);
  if (it == places_.end()) return;
  auto plan = plans.find(it->second.template_id);
  if (plan == plans.end()) return;
  ++walk_round_;
  // Odd rounds add 3 and even ones take it back, so a rider at 18 goes to 21 and then returns to
  // 18.
  int step = walk_round_ % 2 == 1 ? 3 : -3;
  for (SceneActor& a : plan->second.actors) {
    if (a.actor_type != 1) continue;
    // Changes the plan itself, which all connections share: whoever enters later finds the riders
    // at their new tiles.
    a.tx += step;
    send_actor(g, conn, plan->first, plan->second.map_id, 2, a);
  }
}

bool SceneService::knows(const std::string& c) {
  std::istringstream w(c);
  std::string verb;
  w >> verb;
  // These verbs must match the branches of command(). Only the first word is looked at, so a bad
  // argument is left for command() to report.
  return verb == "enter-city" || verb == "enter-dungeon" || verb == "leave-dungeon" ||
         verb == "rebuild-dungeon" || verb == "others-walk";
}

// Returns nothing on success and a message on failure. Connection 0 leaves the choice of
// connection to resolve().
std::optional<std::string> SceneService::command(Gateway& g, const std::string& c) {
  std::istringstream w(c);
  std::string verb;
  w >> verb;
  if (verb == "enter-city" || verb == "leave-dungeon") {
    if (!enter(g, 0, kCity)) return std::string("no player to place in the city");
    return std::nullopt;
  }
  if (verb == "enter-dungeon") {
    std::int64_t t = 0;
    if (!(w >> t) || !is_dungeon(t))
      return std::string("enter-dungeon needs a dungeon 12000-12999");
    if (!enter(g, 0, t)) return "the server has no dungeon " + std::to_string(t);
    return std::nullopt;
  }
  if (verb == "rebuild-dungeon") {
    if (!rebuild(g, 0)) return std::string("the player is in no dungeon");
    return std::nullopt;
  }
  if (verb == "others-walk") {
    others_walk(g, 0);
    return std::nullopt;
  }
  return "the scene knows no \"" + c + "\"";
}

}  // namespace qm::devserver
