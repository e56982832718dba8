/*
 * Runs the tower: entering floors, guards and chests, revives, auto-climbs, the coin exchange and
 * the ranking. A character's progress sits in one TowerRecord, where floor, inside and opened
 * describe the run on foot and the auto_ fields an auto-climb; neither can be started while the
 * other is going on. A run goes from C2S_Enter through enter_floor(), which builds the scene, to
 * the battle hooks, which clear the guard and so open the way to the next floor, until C2S_Quit
 * resets it. An auto-climb is set up by C2S_Auto and moved on by climb(). serve_on() chains itself
 * onto the battle service's existing hooks.
 */
#include "devserver/tower.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "dungeons/tower.h"
#include "model/tower_table.h"
#include "scene/scene_tables.h"
#include "ui/res_conf.h"

namespace qm::devserver {

namespace {
using namespace maze_ids;
// The scene a player is sent to on leaving the tower.
constexpr std::int64_t kCity = 14000;

// Climbers the ranking lists beside the player: name, level, class, best floor template id.
struct Climber {
  const char* name;
  int level, job;
  std::int64_t floorId;
};
// The entry with floor id 0 has no best floor and sorts below the others.
constexpr Climber kClimbers[] = {
    {"剑魔", 45, 2, 15039},   {"云_中客", 40, 1, 15029}, {"青衫客", 38, 3, 15019},
    {"白衣女", 30, 2, 15004}, {"赤面汉", 25, 1, 0},
};

// The chest's items as the collector reply's reward string.
std::string chest_reward(int floor) {
  std::string out;
  for (const auto& [id, count] : TowerService::chest_items(floor)) {
    // Each item is -17, id and count, with a bar between items: item 5 twice and item 6 once give
    // -17,5,2|-17,6,1.
    out += (out.empty() ? "" : "|") + std::string("-17,") + std::to_string(id) + "," +
           std::to_string(count);
  }
  return out.empty() ? "empty" : out;
}
}  // namespace

// RecordIo sees only the fields named here, so a new field of TowerRecord needs an entry too.
void describe(RecordIo& io, TowerRecord& r) {
  io("top", r.top)("floor", r.floor)("inside", r.inside)("relive", r.relive);
  io("is_double", r.is_double)("toggle", r.toggle)("run_exp", r.run_exp)("opened", r.opened);
  io("climbing", r.climbing)("auto_from", r.auto_from)("auto_target", r.auto_target);
  io("auto_climbed", r.auto_climbed)("auto_exp", r.auto_exp)("auto_items", r.auto_items);
}

// Pairs each reward icon with the description at the same index. The count is the number after the
// last x in that text, so a text ending in x20 gives 20. Without a description, an x or a positive
// number the count is 1. An unknown floor gives an empty list.
std::vector<std::pair<std::int64_t, std::int64_t>> TowerService::chest_items(int floor) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  const maze::BattleRow* row = maze::floor_row(0, floor);
  if (!row) return out;
  for (std::size_t k = 0; k < row->reward_icon.size(); ++k) {
    std::int64_t count = 1;
    if (k < row->reward_description.size()) {
      const std::string& text = row->reward_description[k].text;
      const std::size_t x = text.rfind('x');
      if (x != std::string::npos)
        count = std::max<std::int64_t>(1, std::atoll(text.c_str() + x + 1));
    }
    out.push_back({row->reward_icon[k], count});
  }
  return out;
}

// Both lambdas hold chars by reference, so the character service must outlive this one.
TowerService::TowerService(CharacterService& chars, SceneService& scene, BattleService& battle,
                           BagService& bag)
    : scene_(scene), battle_(battle), bag_(bag) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// A connection without a character gets the record of id 0, so callers always have a record to
// work on but must still test me() before using the sheet.
TowerRecord& TowerService::record(int conn) {
  CharacterSheet* c = me(conn);
  return records_.of(c ? c->charId : 0);
}

// One id serves as the chest's actor id, the client's collector_id and the entry in opened: floor
// 12 has 7000012. 0 means that the floor has no chest.
std::int64_t TowerService::chest_id(int floor) {
  const maze::BattleRow* row = maze::floor_row(0, floor);
  return row && row->collector ? 7000000 + floor : 0;
}

// Goes by the scene the player stands in, not by the record's inside flag: a tower scene has one
// of the 200 template ids from kNormalBase on.
bool TowerService::in_tower(int conn) const {
  const SceneService::Place* p = scene_.place(conn);
  return p && p->template_id >= maze::kNormalBase && p->template_id < maze::kNormalBase + 200;
}

// The floor's plan: its guard where the table puts it, its chest unless opened.
void TowerService::enter_floor(Gateway& g, int conn, TowerRecord& r) {
  const maze::BattleRow* row = maze::floor_row(0, r.floor);
  // A floor without a row leaves the record and the scene untouched.
  if (!row) return;
  const scene::MapLayout* m = scene::mapConf(row->map_id);
  // A map without a layout falls back to the entrance 6, 16.
  ScenePlan p{row->id, row->map_id, m ? m->entrance_pos.x : 6, m ? m->entrance_pos.y : 16, {}};
  for (const maze::Spot& s : row->monster_groups) {
    SceneActor a;
    a.actor_type = 2;
    a.actor_id = 6000000 + r.floor;
    a.template_id = s.id;
    const ResFigureRow* look = resourceConf_monster_group(s.id);
    a.name = look ? look->name : std::string();
    a.index = 1;
    a.tx = s.tx;
    a.ty = s.ty;
    p.actors.push_back(a);
  }
  const std::int64_t chest = chest_id(r.floor);
  // An opened chest is left out, so coming back to the floor does not show it again.
  if (row->collector && std::find(r.opened.begin(), r.opened.end(), chest) == r.opened.end()) {
    SceneActor c;
    c.actor_type = 4;
    c.actor_id = chest;
    c.template_id = row->collector->id;
    c.name = "第" + std::to_string(r.floor) + "层宝箱";
    c.tx = row->collector->tx;
    c.ty = row->collector->ty;
    p.actors.push_back(c);
  }
  // The plan must be stored before enter() is called for its id.
  scene_.plans[row->id] = p;
  r.inside = true;
  // The best floor rises on arrival, before the guard is beaten.
  r.top = std::max(r.top, r.floor);
  scene_.enter(g, conn, row->id);
}

// A tower key is tried first, and diamonds are charged only when none could be taken. False means
// that neither was enough.
bool TowerService::pay_double(Gateway& g, int conn) {
  if (bag_.take_items(g, conn, maze::kTowerKey, 1)) return true;
  CharacterSheet* c = me(conn);
  const std::int64_t cost = maze::maze_base().expx2_cost;
  if (!c || c->diamond < cost) return false;
  c->diamond -= cost;
  send_detail(g, conn);
  return true;
}

// Advances the climb by at most the given number of floors. From 5 to target 7, a call with 2
// handles floors 5 and 6 and leaves the climb running; one more call handles 7 and ends it.
// Nothing is waited for here: cost_time only enters the times reported to the client.
void TowerService::climb(Gateway& g, int conn, TowerRecord& r, int floors) {
  for (int k = 0; k < floors && r.climbing; ++k) {
    // The next floor follows from the count, so this must be read before auto_climbed goes up.
    const int floor = r.auto_from + r.auto_climbed;
    if (floor > r.auto_target) break;
    ++r.auto_climbed;
    const std::int64_t exp = floor_exp(floor) * (r.is_double == 1 ? 2 : 1);
    r.auto_exp += exp;
    // The experience is paid floor by floor, so cancelling later does not take it back; auto_exp
    // just keeps the total for display.
    if (CharacterSheet* c = me(conn)) c->exp += exp;
    r.top = std::max(r.top, floor);
    if (chest_id(floor) != 0) {
      // Integer division: floor 9 gives 2 coins, floor 25 gives 4.
      const std::int64_t coins = 2 + floor / 10;
      r.auto_items += "31050," + std::to_string(coins) + ";";
      bag_.give_items(g, conn, maze::kTowerCoin, coins);
    }
    if (floor == r.auto_target) r.climbing = false;
  }
  // Sent once after the loop, so that a long climb does not send the sheet for every floor.
  send_detail(g, conn);
}

void TowerService::send_state(Gateway& g, int conn, int type) {
  TowerRecord& r = record(conn);
  // During or after a climb this is the last floor done: from 5 with two climbed it is 6. Before
  // the first step it is the floor below the start, which is 0 for a character who has never
  // climbed, hence the -1 and 0 below.
  const int shown = r.climbing || r.auto_climbed > 0 ? r.auto_from + r.auto_climbed - 1 : r.floor;
  // With target 7 and floor 6 done, one floor's cost_time is left.
  const std::int64_t left = r.climbing ? (r.auto_target - shown) * maze::maze_base().cost_time : 0;
  g.send(conn, S2C_QueryAutoExp,
         {{"result", 0},
          {"type", type},
          {"round", shown > 0 ? maze::floor_template_id(0, shown) : -1},
          {"exp", shown > 0 ? floor_exp(shown) : 0},
          {"item", r.auto_items.empty() ? std::string("empty") : r.auto_items},
          {"total_exp", r.climbing || r.auto_climbed > 0 ? r.auto_exp : r.run_exp},
          {"left_time", left},
          {"auto_round", r.auto_climbed}});
}

void TowerService::entered(Gateway& g, int conn) {
  TowerRecord& r = record(conn);
  if (!r.climbing) return;
  // A climb that starts at floor 1 and has done nothing yet would give 0, so floor 1 is named
  // instead.
  const int current = std::max(1, r.auto_from + r.auto_climbed - 1);
  g.send(conn, S2C_CheckAutoing,
         {{"result", 0},
          {"type", 0},
          {"round", maze::floor_template_id(0, current)},
          {"top_round", maze::floor_template_id(0, r.auto_target)},
          {"total_exp", r.auto_exp},
          {"left_time", (r.auto_target - current) * maze::maze_base().cost_time},
          {"auto_round", r.auto_climbed}});
}

void TowerService::serve_on(Gateway& g) {
  records_.keep_in(g.characters);
  // A lost fight on a floor leaves the leader dead until a revive or the way out.
  // A floor's battle gives the experience the floor's tracker counts for it.
  auto cast_before = battle_.cast;
  battle_.cast = [this, cast_before, &g](ScriptedBattle& b, std::int64_t actor) {
    if (cast_before) cast_before(b, actor);
    const int conn = g.latest();
    // The hook gets no connection, so the latest one is taken. Set after the earlier hook, so the
    // tower's value is the one that stays.
    if (in_tower(conn)) b.exp = floor_exp(record(conn).floor);
  };
  auto before = battle_.on_finished;
  battle_.on_finished = [this, before, &g](int conn, std::int64_t opponent, bool won) {
    if (before) before(conn, opponent, won);
    if (!in_tower(conn)) return;
    TowerRecord& r = record(conn);
    if (won) {
      // Needed for going on: C2S_Enter refuses the next floor while the scene still lists
      // monsters.
      scene_.monster_beaten(conn, opponent);
      r.run_exp += floor_exp(r.floor);
      return;
    }
    if (CharacterSheet* c = me(conn)) {
      c->status = 1;
      send_detail(g, conn);
    }
  };

  g.on(C2S_Query, [this](Gateway& gw, const Received& in) {
    const std::int64_t type = in.i("type");
    TowerRecord& r = record(in.conn);
    if (type != 0) {
      gw.send(in.conn, S2C_Query, {{"type", type}, {"curr_time", 0}});
      return;
    }
    gw.send(in.conn, S2C_Query,
            {{"top_round", r.top > 0 ? maze::floor_template_id(0, r.top) : -1},
             {"curr_round", r.floor > 0 ? maze::floor_template_id(0, r.floor) : -1},
             {"curr_time", r.top > 0 ? 1 : 0},
             {"is_fight", r.inside ? 1 : 0},
             {"relive", r.relive},
             {"auto_round", r.climbing ? maze::floor_template_id(0, r.auto_target) : -1},
             {"auto_left_time", r.climbing ? (r.auto_target - r.auto_from - r.auto_climbed + 1) *
                                                 maze::maze_base().cost_time
                                           : 0},
             {"is_double", r.toggle},
             {"challenge_times", 1},
             {"type", 0},
             {"is_inprocess", r.floor > 0 ? 1 : 0}});
  });
  g.on(C2S_QueryAutoExp, [this](Gateway& gw, const Received& in) {
    send_state(gw, in.conn, in.i("type") == 0 ? 0 : 1);
  });
  // Flag 0 starts a run or returns to the one under way; flag 1 goes up one floor. The refusals
  // come before the record changes, so a refused request leaves the run as it was.
  g.on(C2S_Enter, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    const std::int64_t flag = in.i("flag"), type = in.i("type");
    auto refuse = [&](int code) {
      gw.send(in.conn, S2C_Enter, {{"result", code}, {"type", type}});
    };
    if (type != 0 || (flag != 0 && flag != 1)) return refuse(tower_errors::kBadParam);
    if (r.climbing) return refuse(tower_errors::kClimbing);
    if (flag == 0) {
      if (in.i("is_double") == 1 && !pay_double(gw, in.conn)) {
        return refuse(tower_errors::kMoneyLess);
      }
      r.is_double = in.i("is_double") == 1 ? 1 : 0;
      // Floor 0 means that no run is open. Otherwise the run resumes on its floor with its
      // revives, experience and opened chest kept.
      if (r.floor == 0) {
        r.floor = 1;
        r.relive = 0;
        r.run_exp = 0;
        r.opened.clear();
      }
    } else {
      if (!r.inside || !in_tower(in.conn)) return refuse(tower_errors::kNotInTower);
      const SceneService::Place* p = scene_.place(in.conn);
      // The guard has to be beaten before the player may go up.
      if (p && !p->monsters.empty()) return refuse(tower_errors::kMonstersLeft);
      if (r.floor >= maze::kMaxFloor) return refuse(tower_errors::kTopFloor);
      ++r.floor;
      // opened matters for the present floor only, so it starts empty on the next.
      r.opened.clear();
    }
    gw.send(in.conn, S2C_Enter,
            {{"result", 0}, {"type", 0}, {"round", maze::floor_template_id(0, r.floor)}});
    enter_floor(gw, in.conn, r);
  });
  g.on(C2S_Collector, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    const std::int64_t id = in.i("collector_id");
    // The test for 0 is needed because chest_id() returns 0 on a floor without a chest, and a
    // request for 0 would otherwise match.
    if (!r.inside || id == 0 || id != chest_id(r.floor) ||
        std::find(r.opened.begin(), r.opened.end(), id) != r.opened.end()) {
      gw.send(in.conn, S2C_Collector, {{"result", tower_errors::kNoChest}, {"collector_id", id}});
      return;
    }
    // Marked before the items are given, so a repeated request is turned down.
    r.opened.push_back(id);
    for (const auto& [item, count] : chest_items(r.floor))
      bag_.give_items(gw, in.conn, item, count);
    gw.send(in.conn, S2C_Collector,
            {{"box_item", chest_reward(r.floor)}, {"result", 0}, {"collector_id", id}});
  });
  g.on(protCharRelive_C2S_Id, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    CharacterSheet* c = me(in.conn);
    const maze::BaseRow& base = maze::maze_base();
    // The first relive_times revives are free and the following relive_limit cost diamonds. With 3
    // free ones, relive counts 0, 1 and 2 pay nothing and the fourth revive is charged.
    const std::int64_t all = base.relive_times + base.relive_limit;
    if (!c || c->status != 1 || !r.inside || r.relive >= all || in.i("relivetype") != 1) {
      gw.send(in.conn, protCharRelive_S2C_Id, {{"result", tower_errors::kNoRevive}});
      return;
    }
    if (r.relive >= base.relive_times) {
      if (c->diamond < base.relive_diamond) {
        gw.send(in.conn, protCharRelive_S2C_Id, {{"result", tower_errors::kMoneyLess}});
        return;
      }
      c->diamond -= base.relive_diamond;
    }
    ++r.relive;
    c->status = 0;
    send_detail(gw, in.conn);
    gw.send(in.conn, protCharRelive_S2C_Id, {{"result", 0}});
  });
  // Ends the run but keeps top. run_exp also stays, so it can still be queried, until the next run
  // starts from floor 0.
  g.on(C2S_Quit, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    if (!in_tower(in.conn)) {
      gw.send(in.conn, S2C_Quit, {{"result", tower_errors::kNotInTower}});
      return;
    }
    r.inside = false;
    r.floor = 0;
    r.relive = 0;
    r.opened.clear();
    // Leaving also brings a dead leader back to life, without using a revive.
    if (CharacterSheet* c = me(in.conn); c && c->status != 0) {
      c->status = 0;
      send_detail(gw, in.conn);
    }
    gw.send(in.conn, S2C_Quit, {{"result", 0}});
    scene_.enter(gw, in.conn, kCity);
  });
  g.on(C2S_Auto, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    const std::int64_t type = in.i("type");
    const std::int64_t target = maze::QMTowerGetFloorById(in.i("round"));
    auto refuse = [&](int code) { gw.send(in.conn, S2C_Auto, {{"result", code}, {"type", type}}); };
    if (type != 0 || !maze::maze_battle_row(in.i("round"))) return refuse(tower_errors::kBadParam);
    if (r.climbing) return refuse(tower_errors::kClimbing);
    if (r.inside) return refuse(tower_errors::kNotInTower);
    if (target >= maze::kMaxFloor) return refuse(tower_errors::kLastFloorNoAuto);
    // A climb must aim beyond the best floor reached, since it starts right above it.
    if (target <= r.top) return refuse(tower_errors::kNotReached);
    // Payment is the last check, so a request refused for another reason costs nothing.
    if (in.i("is_double") == 1 && !pay_double(gw, in.conn)) {
      return refuse(tower_errors::kMoneyLess);
    }
    r.is_double = in.i("is_double") == 1 ? 1 : 0;
    r.climbing = true;
    // With top 4 and target 7, the climb covers floors 5, 6 and 7.
    r.auto_from = r.top + 1;
    r.auto_target = static_cast<int>(target);
    r.auto_climbed = 0;
    r.auto_exp = 0;
    r.auto_items.clear();
    gw.send(in.conn, S2C_Auto, {{"result", 0}, {"type", 0}});
  });
  g.on(C2S_Fast, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    if (!r.climbing) {
      gw.send(in.conn, S2C_Fast, {{"result", tower_errors::kClimbOver}, {"type", in.i("type")}});
      return;
    }
    // kMaxFloor is just a bound no climb can exceed; climb() stops by itself at the target.
    climb(gw, in.conn, r, maze::kMaxFloor);
    gw.send(in.conn, S2C_Fast, {{"result", 0}, {"type", 0}});
    send_state(gw, in.conn, 0);
  });
  g.on(C2S_Cancel, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    const int code = r.climbing ? 0 : tower_errors::kClimbOver;
    // The totals are left in place, so send_state() can still show what was gained before the
    // stop.
    r.climbing = false;
    gw.send(in.conn, S2C_Cancel, {{"result", code}, {"type", in.i("type")}});
  });
  g.on(C2S_QueryAutoItem, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    // The list goes out as it is, so it is blank when there are no items, where send_state()
    // writes the word empty.
    gw.send(in.conn, S2C_QueryAutoItem,
            {{"result", 0}, {"type", in.i("type")}, {"item_list", r.auto_items}});
  });
  g.on(C2S_Double, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    const std::int64_t action = in.i("action_type"), type = in.i("type");
    if (type != 0 || (action != 0 && action != 1)) {
      gw.send(in.conn, S2C_Double, {{"result", tower_errors::kBadParam}, {"type", type}});
      return;
    }
    // Stores the choice only; payment is taken in C2S_Enter and C2S_Auto.
    r.toggle = static_cast<int>(action);
    gw.send(in.conn, S2C_Double, {{"result", 0}, {"action_type", action}, {"type", type}});
  });
  g.on(C2S_Exchange, [this](Gateway& gw, const Received& in) {
    const maze::ExchangeRow* row = maze::maze_exchange_row(in.i("id", 0));
    const std::int64_t num = in.i("num", 0);
    CharacterSheet* c = me(in.conn);
    int code = 0;
    // Occupation 0 suits every job. The order of this chain matters: row must be tested before
    // srcnum is read, and take_items() comes last because it changes the bag. With srcnum 10 and
    // num 3, 30 coins are taken and 3 items given.
    if (!row || !c || (row->occupation != 0 && row->occupation != c->job)) {
      code = tower_errors::kBadParam;
    } else if (num < 1 || num > 200) {
      code = tower_errors::kBadAmount;
    } else if (!bag_.take_items(gw, in.conn, maze::kTowerCoin, row->srcnum * num)) {
      code = tower_errors::kCoinsLess;
    }
    if (code != 0) {
      gw.send(in.conn, S2C_Exchange, {{"result", code}});
      return;
    }
    bag_.give_items(gw, in.conn, row->id, num);
    gw.send(in.conn, S2C_Exchange, {{"result", 0}, {"reason", ""}});
  });
  g.on(C2S_RankingList, [this](Gateway& gw, const Received& in) {
    TowerRecord& r = record(in.conn);
    CharacterSheet* c = me(in.conn);
    struct Row {
      std::string name;
      int level, job;
      std::int64_t floorId;
      bool mine;
    };
    std::vector<Row> rows;
    for (const Climber& k : kClimbers) rows.push_back({k.name, k.level, k.job, k.floorId, false});
    // A character who has not reached any floor is not listed, and myrank stays -1.
    if (c && r.top > 0) {
      rows.push_back({c->name, c->level, c->job, maze::floor_template_id(0, r.top), true});
    }
    // The sort is stable, so on equal floors the player, added last, comes after the listed
    // climber: with floor id 15019 the rank is 4.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.floorId > b.floorId; });
    std::string list;
    std::int64_t mine = -1;
    for (std::size_t k = 0; k < rows.size(); ++k) {
      const Row& w = rows[k];
      if (w.mine) mine = static_cast<std::int64_t>(k + 1);
      // An entry looks like 1_剑魔_45_2_15039 followed by a bar. A name may hold an underscore
      // itself, as 云_中客 does, so counting fields from the left is not enough.
      list += std::to_string(k + 1) + "_" + w.name + "_" + std::to_string(w.level) + "_" +
              std::to_string(w.job) + "_" + std::to_string(w.floorId) + "|";
    }
    gw.send(in.conn, S2C_RankingList, {{"rankingList", list}, {"myrank", mine}, {"result", 0}});
  });
}

bool TowerService::knows(const std::string& command) {
  // The number is not required here, so a bare tower-floor is accepted and gets the usage message
  // from command().
  return command.rfind("tower-floor", 0) == 0 || command.rfind("tower-climb", 0) == 0;
}

std::optional<std::string> TowerService::command(Gateway& g, const std::string& command) {
  std::istringstream w(command);
  std::string verb;
  int n = 0;
  w >> verb;
  // eof() demands that the number ends the text: 5 passes, while 5 followed by a blank or another
  // word is refused.
  if (!(w >> n) || !w.eof() || n < 1 || n > maze::kMaxFloor) {
    return verb + " needs N (1-100)";
  }
  const int conn = g.latest();
  TowerRecord& r = record(conn);
  if (verb == "tower-climb") {
    if (!r.climbing) return std::string("no auto-climb runs");
    climb(g, conn, r, n);
    return std::nullopt;
  }
  // Jumps straight to the floor without payment or a check of the guard below; enter_floor() then
  // sets inside and top as for a normal entry.
  r.floor = n;
  r.opened.clear();
  enter_floor(g, conn, r);
  return std::nullopt;
}

}  // namespace qm::devserver
