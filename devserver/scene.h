// The local test server's side of the walking scene: it places the player in scenes with the
// scene updates (the leader, other players on their mounts, the monsters of a dungeon with
// their order), follows the leader's tiles, answers leaving a scene and the dungeon's score
// request, rebuilds a dungeon, and moves the other players about. As a game server does, it
// keeps a monster a running task asks for standing in its dungeon until the task is done (one
// beaten comes back when no other stands for the task, one beaten earlier stands again when a
// task asks for it), orders a dungeon's monsters so that the dungeon's guide leads first to
// what the main task asks, and brings a character out of the tutorial dungeon once its main
// task is done elsewhere.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "devserver/quests.h"

namespace qm::devserver {

struct SceneActor {
  int actor_type = 1;  // 1 player, 2 monster
  std::int64_t actor_id = 0;
  std::int64_t template_id = 0;  // character template or monster group
  std::string name;
  std::int64_t index = -1;  // a monster's order in its dungeon
  std::int64_t mount = 0;   // a player's mount, 0 none
  int tx = 0, ty = 0;
};

// A scene as the server fills it: where the leader enters and who else stands there.
struct ScenePlan {
  std::int64_t template_id = 0;
  int map_id = 0;
  int enter_tx = 0, enter_ty = 0;
  std::vector<SceneActor> actors;
};

// The player a connection plays.
struct SceneLeader {
  std::int64_t charId = 0;
  std::string name;
  std::int64_t template_id = 100000;
  std::int64_t mount = 0;
};

// Where a character stands between its entries into the game: a new character stands in the
// tutorial dungeon until it leaves it.
struct SceneSheet {
  std::int64_t stands = 12000;
};
inline void describe(RecordIo& io, SceneSheet& s) {
  io("stands", s.stands);
}

class SceneService {
 public:
  // The city 14000 with four riders about, the tutorial dungeon 12000 and the dungeon 12001
  // with their monsters.
  SceneService();

  using LeaderOf = std::function<std::optional<SceneLeader>(int conn)>;
  // Scripts the scene's requests on the gateway: the leader's tile 3006, leaving a scene 3002
  // and the dungeon score 1522. After the hand-over's last request (4204, answered as the road
  // answers it) the player is placed where it enters the game (enter_game).
  void serve_on(Gateway& gateway, LeaderOf leader);

  // Places the player of the connection where a game server enters it: a character's first
  // entry into the game (and every entry while it has not left it) in the tutorial dungeon
  // 12000 at its entry tile, where the first task's NPC stands; any later one in the city.
  // False as enter() is.
  bool enter_game(Gateway& gateway, int conn);

  // Places the player of the connection (0: the latest) in a scene: the leader's add first,
  // then everyone else's. False for a template without a plan or a connection without a
  // player.
  bool enter(Gateway& gateway, int conn, std::int64_t templateId);
  // The dungeon is started again: 3011, then the scene's adds anew.
  bool rebuild(Gateway& gateway, int conn);
  // A monster beaten in a battle the player won: it is gone from the server's scene. What it
  // was, when it stood there.
  std::optional<SceneActor> monster_beaten(int conn, std::int64_t actorId);
  // The monsters the connection's running tasks ask for, stood up in the dungeon it stands
  // in: for each task that no standing monster counts for, the one beaten when it counts, else
  // the first of the dungeon's groups that does, each as a new actor told to the client; then
  // the standing monsters take the order the tasks now give.
  void stand_wanted(Gateway& gateway, int conn, const std::optional<SceneActor>& beaten);
  // What the running tasks of a connection's character need, the main task's first; unset,
  // nothing is needed.
  std::function<std::vector<TaskNeed>(int conn)> needs;
  // Whether a task is done in that scene: one of its monsters stands in one of the scene's
  // groups, or its NPC stands there.
  bool serves(std::int64_t templateId, const TaskNeed& need) const;
  // The tutorial holds a character while its main task is done there: past it (its main
  // task done elsewhere, or none running), the character standing in it is brought to the
  // city. Whether it was.
  bool leave_tutorial(Gateway& gateway, int conn);
  // Keeps standing what the quest service's running tasks ask for, and leaves the tutorial
  // once a claim takes its main task elsewhere.
  void follow_tasks(QuestService& quests);
  // The other players walk a few tiles (move updates).
  void others_walk(Gateway& gateway, int conn);

  // A command of the main program's session, on the latest connection: "enter-city",
  // "enter-dungeon TEMPLATE", "leave-dungeon", "rebuild-dungeon", "others-walk". The reason
  // when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // What the server keeps of a connection's scene.
  struct Place {
    std::int64_t template_id = -1;
    int tx = -1, ty = -1;              // the leader's last reported tile
    std::vector<SceneActor> monsters;  // monsters still standing, as the client was told
    int scores = 0;                    // score requests of this dungeon visit
    std::int64_t last_scene = -1;
  };
  const Place* place(int conn) const;
  // The actor ids of the monsters standing in the connection's scene.
  std::vector<std::int64_t> monster_ids(int conn) const;
  // The monster group of a monster the connection's scene places; none for another actor.
  std::optional<std::int64_t> group_of(int conn, std::int64_t actor) const;

  std::map<std::int64_t, ScenePlan> plans;
  // Off for a test that places the player itself.
  bool place_after_handover = true;

 private:
  void send_actor(Gateway& g, int conn, std::int64_t templateId, int mapId, int type,
                  const SceneActor& a);
  int resolve(const Gateway& g, int conn) const { return conn == 0 ? g.latest() : conn; }
  // The rank of a monster group among a connection's wanted monsters: the first wanted list it
  // counts for (0 the main task's), past the last when none.
  std::size_t rank(const std::vector<TaskNeed>& want, std::int64_t group) const;
  // A plan's monsters in the order the guide should lead: those the main task asks first, then
  // those other tasks ask, then the rest, each in the plan's order, numbered from 1.
  std::vector<SceneActor> ordered(int conn, const ScenePlan& plan) const;

  LeaderOf leader_;
  std::map<int, Place> places_;
  PerCharacter<SceneSheet> sheets_{"scene"};
  int walk_round_ = 0;
  std::int64_t respawned_ = 0;  // actors stood up again, for their new ids
};

}  // namespace qm::devserver
