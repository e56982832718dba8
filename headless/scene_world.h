// The headless host's walking scene: the map of the current scene as a tile grid, the figures
// on it (players, monsters, NPCs, portals) with position, facing, movie and mount, walks in
// host time tile by tile, and the calls back into the logic by their fixed names (a figure's
// movie, the leader's tiles, the touch of a monster or an NPC, the arrival at a portal).
//
// Tests and the session drive it: walk the leader to a tile, touch a figure (the leader walks
// there and the contact fires), and read every figure back. Its nodes stand in the screen's
// object tree, so dumps and pictures show the scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless/frame_handler.h"
#include "headless/path_search.h"
#include "headless/scene_maps.h"
#include "headless/screen.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;
struct Node;

enum class FigureKind : std::uint8_t { Player, Monster, Npc, Portal };

struct SceneTile {
  int x = 0, y = 0;
  bool operator==(const SceneTile&) const = default;
};

// What a step reads of every walking figure sits in its first cache line: a crowd of riders
// walks every frame, and the rest of a figure is read only when it is drawn or touched.
struct alignas(64) Figure {
  int id = 0;  // the UI object id
  FigureKind kind = FigureKind::Player;
  // Walking: a straight walk to a point, or (the leader) a path of tiles.
  bool walking = false;
  bool on_path = false;      // whether path holds tiles: a straight walk leaves the path unread
  bool node_behind = false;  // moved since its node was written: the node is written when read
  int face = 0;              // 0 facing right, 1 facing left
  int status = 2;            // 2 standing, 3 running
  double x = 0, y = 0;       // scene position of its feet
  double to_x = 0, to_y = 0;
  double speed = 280;  // scene points a second
  // Its node, moved each frame of a walk without a lookup by id; good while the screen has
  // removed nothing since the figures were last pruned (SceneWorld::node_of).
  Node* node = nullptr;
  std::int64_t actor = 0;  // character, monster, NPC or portal id
  // The places of its movie and its mount's in the scene's list of movies (-1: none): a movie
  // asked again, as a rider's is whatever it does, is known by its place.
  int movie_at = -1, ride_at = -1;
  int movie_frames = 0;
  double movie_seconds_per_frame = 0;
  std::string name;
  std::string movie;
  std::string ride;  // the mount's movie, "" on foot
  bool visible = true;
  bool guard = false;
  bool listen = false;     // fires its trigger when the leader arrives
  bool task_mark = false;  // an NPC's mark of a task to talk about
  int npc_kind = 0;        // an NPC's: 0 the scene's, 3 a story's
  std::vector<std::string> bubbles;
  bool bubbling = false;
  std::vector<SceneTile> path;
  std::size_t path_at = 0;
  SceneTile asked;  // the tile the path was asked for (a blocked one is replaced on the way)
  int label = 0, ride_node = 0, mark = 0;
};

class SceneWorld : public PositionKeeper {
 public:
  SceneWorld() = default;
  SceneWorld(const SceneWorld&) = delete;
  SceneWorld& operator=(const SceneWorld&) = delete;
  ~SceneWorld();
  void bind(Host& host, HeadlessHost& owner);

  // One step of host time: the figures' movie requests, the walks, contacts and arrivals, and
  // the camera. Called by the host before each frame of the logic.
  void step(std::int64_t tick_ms);
  // The tick from which step() has work (headless/step_due.h): now unless the scene stands
  // still with nothing asked of it.
  std::int64_t next_due() const;
  // The host skipped the steps of frames in which the scene stood still: the walk's time runs
  // from the last of them, as if each had been stepped.
  void resume(std::int64_t last_tick_ms);

  // ---- Reading ----------------------------------------------------------------------------
  int scene_object() const;  // 0 while no scene stands
  int map_id() const { return map_id_; }
  const MapGrid& grid() const { return path.grid(); }
  PathSearch path;  // the path search over the grid the logic hands over
  std::vector<const Figure*> figures();
  const Figure* figure(int objectId);
  const Figure* find(FigureKind kind, std::int64_t actor);
  const Figure* find_by_name(const std::string& name);
  const Figure* leader();
  SceneTile tile_of(const Figure& f) const;
  std::vector<std::string> backgrounds;  // "layer:path" in order
  std::optional<std::pair<double, double>> direct_destination;
  int dungeon_choice_opens = 0;
  // The portal's choice label, one however often the portal is touched, until the dungeon
  // map opens in its place (0: none).
  int dungeon_choice_label = 0;
  int garden_queries = 0, share_queries = 0;
  // The boss scenes' states: no touch reaches a locked scene; the dead effect greys it.
  bool locked = false;
  bool dead_effect = false;

  // What a finger on the screen point (x, y) reaches in the standing scene: the topmost NPC,
  // monster or portal drawn there, else the ground's tile under it. None while no scene
  // stands, or off the map.
  struct Touched {
    int figure = 0;  // the figure's object id; 0: the ground
    SceneTile tile;
  };
  std::optional<Touched> at_point(double x, double y);

  // ---- Driving ----------------------------------------------------------------------------
  // Walks the leader to a tile along the grid (a blocked tile is replaced through the logic's
  // findReplace); false when no path leads there. A leader already there meets a monster
  // beside it, unless `meet_beside` is false.
  bool walk_leader_to(int tx, int ty, bool meet_beside = true);
  // The task walk towards what the logic's GetTaskPos set: beside the target NPC when it
  // stands in the scene, else to the task tile or the city portal; false when there is none
  // or no way leads there.
  bool task_walk();
  // Walks the leader to a figure; its contact or arrival fires on the way. False when no way
  // leads beside it (nothing is met then).
  bool touch_figure(int objectId);
  // Whether the leader is walking.
  bool leader_walking();
  // Whether the leader walks a path asked for that tile and not yet at its end.
  bool leader_walks_to(SceneTile asked);
  // The loading screen of a scene ends on the host's next step by itself.
  bool auto_finish_loading = true;

 private:
  bool still() const;
  Figure* mut(int objectId);
  Node* node_of(const Figure& f);
  void prune();
  int make_figure(FigureKind kind, std::int64_t actor, const std::string& name, double x, double y,
                  double w, double h, const char* picture);
  void request_display(const Figure& f);
  void move_towards(Figure& f, double tx, double ty, double dt, bool* arrived);
  void step_leader(int id, double dt);
  // The leader stops; a listening portal or NPC beside it, or the figure it was touched for,
  // fires. Whether one did.
  bool arrive(Figure& f);
  // A visible monster on or next to the leader's tile is met: its contact fires. Whether one
  // was.
  bool meet_monster_beside(Figure& lead);
  void set_status(Figure& f, int status);
  static void clear_path(Figure& f);
  void place(Figure& f);
  void set_walking(Figure& f, bool on);
  // The figures' nodes are written when the screen reads them, and before the figures go.
  void settle(Node& n) override;
  void write_nodes();
  void load_keeping_size(int id, const std::string& frame);
  int movie_at(const std::string& path);
  void camera();
  std::vector<SceneTile> find_path(SceneTile from, SceneTile to);
  std::vector<SceneTile> plain_path(SceneTile from, SceneTile to) const;

  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  int scene_ = 0;
  int scene_kind_ = 0;  // 1 the public city, 2 any other: a lock and a dead effect keep to one
  int map_id_ = 0;
  int lead_ = 0;
  std::vector<Figure> figures_;
  // The figures' object ids in the order of figures_, so that a lookup reads ints, not figures.
  std::vector<int> figure_ids_;
  // Whether each figure walks, in the order of figures_: a step looks only at the walkers.
  std::vector<std::uint8_t> walking_;
  bool ids_in_order_ = true;
  // Whether a figure may be walking: a scene where none walks is not looked through.
  bool any_walking_ = false;
  // Whether the camera stands where the leader wants it: nothing placed since it was set.
  bool camera_still_ = false;
  // The screen's removal count when the figures were last pruned: no removal, nothing to prune.
  std::uint64_t pruned_at_ = ~std::uint64_t{0};
  FrameHandler char_display_{"QMSceneCharDisplay"}, npc_display_{"QMSceneNpcDisplay"},
      lead_pos_{"QMSceneLeadCharSendPos"};
  // Every movie the scene's figures were given, each once.
  std::vector<std::string> movies_;
  std::vector<int> pending_display_;  // figures whose movie the logic is asked for
  std::vector<int> display_now_;
  std::vector<int> effects_to_end_;  // level-up effects played, ended on the next step
  std::optional<std::int64_t> last_tick_;
  int touched_ = 0;  // the figure the leader walks to
  bool loading_seen_ = false;
};

}  // namespace qm::headless
