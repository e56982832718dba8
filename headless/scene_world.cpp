#include "headless/scene_world.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "headless/headless_host.h"
#include "host/host.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"

namespace qm::headless {

namespace {

constexpr double kScreenW = 1024, kScreenH = 768;

}  // namespace

SceneWorld::~SceneWorld() {
  if (!owner_) return;
  write_nodes();
  owner_->screen.drop_keeper(*this);
}

void SceneWorld::bind(Host& h, HeadlessHost& owner) {
  host_ = &h;
  owner_ = &owner;
  figures_.reserve(128);
  pending_display_.reserve(128);
  display_now_.reserve(128);

  path.bind(h, owner);
  h.scene.CQMSetMapId = [this](int mapId) {
    map_id_ = mapId;
    path.load(mapId);
  };
  h.scene.CQMStartSearch = [this](int tx, int ty) { return walk_leader_to(tx, ty); };
  h.scene.CQMTaskStartSearch = [this] { return task_walk(); };
  h.scene.CQMNPCSetIshaveDialog = [this](int obj, bool on) {
    Figure* f = mut(obj);
    if (!f || f->task_mark == on) return;
    f->task_mark = on;
    // The mark over the figure's head, as a text the dump and the picture show.
    if (on) {
      f->mark =
          host_->CQMCreateLabelInSprite(obj, "!", "Arial", 28, 0xFFFF00, 28, 130, 0, 0.5, 0.5);
    } else if (f->mark != 0) {
      host_->CQMSpriteDelete(f->mark);
      f->mark = 0;
    }
  };
  // The dungeon a scene belongs to changes nothing the headless scene draws or walks.
  h.scene.CQMSetFBid = [](std::int64_t) {};
  // The marks go on the scene object, so that the dump and the picture show them.
  h.scene.CQMSceneSetBeLocked = [this](bool on) {
    locked = on;
    if (scene_ != 0 && owner_->screen.exists(scene_)) {
      owner_->screen.set_extra(scene_, "locked", on ? "1" : "");
    }
  };
  h.scene.CQMSceneSetIsDeadedEffect = [this](bool on) {
    dead_effect = on;
    if (scene_ != 0 && owner_->screen.exists(scene_)) {
      host_->CQMSetSpriteGray(scene_, on);
      owner_->screen.set_extra(scene_, "dead", on ? "1" : "");
    }
  };
  h.scene.CQMMapPositionForTileCoord = [this](int tx, int ty) {
    const MapGrid& g = grid();
    return Point{g.px(tx), g.py(ty)};
  };
  h.scene.CQMdeleteGameVersion = [] {};
  h.scene.CQMSceneCreateNew = [this](int kind, int) {
    // The dungeon choice's title belongs to the scene it was opened in.
    if (dungeon_choice_label && owner_->screen.exists(dungeon_choice_label)) {
      host_->CQMRemoveChildFromParent(dungeon_choice_label);
    }
    dungeon_choice_label = 0;
    write_nodes();  // the figures' nodes stay in the tree as they were last seen
    figures_.clear();
    figure_ids_.clear();
    walking_.clear();
    movies_.clear();
    ids_in_order_ = true;
    pending_display_.clear();
    backgrounds.clear();
    direct_destination.reset();
    lead_ = 0;
    camera_still_ = false;
    touched_ = 0;
    // A boss scene left while its leader waits to revive: the public city built next is
    // neither locked nor grey, since nothing in it would ever lift them.
    if (kind != scene_kind_) locked = dead_effect = false;
    scene_kind_ = kind;
    const MapGrid& g = grid();
    scene_ = host_->CQMSpriteNew(false);
    host_->CQMSetSpriteAnchorPoint(scene_, 0, 0);
    host_->CQMSpriteSetContentSize(scene_, g.width(), g.height());
    host_->CQMAddSpriteToSceneLayer(scene_);
    // The lock and the dead effect belong to the host's scene, not to one scene object: a
    // new object of the same kind (the boss scene again after a battle or a full window)
    // keeps them until the logic lifts them.
    if (locked) owner_->screen.set_extra(scene_, "locked", "1");
    if (dead_effect) {
      host_->CQMSetSpriteGray(scene_, true);
      owner_->screen.set_extra(scene_, "dead", "1");
    }
    // The map's scenery: every blocked rectangle as a grey block with its name.
    for (const TileRect& r : g.blocked_runs()) {
      int id = host_->CQMSpriteNew(true);
      host_->CQMSpriteLoadFrame(id, r.what, std::nullopt);
      host_->CQMSetSpriteAnchorPoint(id, 0, 0);
      host_->CQMSpriteSetContentSize(id, (r.x1 - r.x0 + 1) * g.tile_w,
                                     (r.y1 - r.y0 + 1) * g.tile_h);
      host_->CQMSetSpritePosition(id, r.x0 * g.tile_w, (g.rows - 1 - r.y1) * g.tile_h);
      host_->CQMAddSpriteToSprite(scene_, id, -1, std::nullopt);
    }
    return scene_;
  };
  h.scene.CQMSceneLoadBgView = [this](int scene, int layer, const std::string& path) {
    backgrounds.push_back(std::to_string(layer) + ":" + path);
    if (scene != scene_ || !owner_->screen.exists(scene)) return;
    // Far pictures are not drawn: the near one covers the map.
    if (layer != 1) return;
    int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(id, path, std::nullopt);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    host_->CQMSpriteSetContentSize(id, grid().width(), grid().height());
    host_->CQMAddSpriteToSprite(scene, id, -2, std::nullopt);
  };

  h.scene.CQMCreateSceneCharPushBg = [this](int scene, const std::string& name, int,
                                            std::int64_t id, int face, double px, double py) {
    if (scene != scene_) return 0;
    int obj = make_figure(FigureKind::Player, id, name, px, py, 56, 96, "figure");
    mut(obj)->face = face;
    request_display(*mut(obj));
    return obj;
  };
  h.scene.CQMSceneSetLeadChar = [this](int, int figure) {
    lead_ = figure;
    camera_still_ = false;
    camera();
  };
  h.scene.CQMCreateSceneMonsterPushBg = [this](int scene, const std::string& name, int,
                                               std::int64_t id, int face, double px, double py,
                                               int guard) {
    if (scene != scene_) return 0;
    int obj = make_figure(FigureKind::Monster, id, name, px, py, 72, 80, "monster");
    Figure* f = mut(obj);
    f->face = face;
    f->guard = guard != 0;
    request_display(*f);
    return obj;
  };
  h.scene.CQMCreateNpcPushBg = [this](int scene, std::int64_t npcId, const std::string& name, int,
                                      int kind, double px, double py) {
    if (scene != scene_) return 0;
    int obj = make_figure(FigureKind::Npc, npcId, name, px, py, 56, 96, "npc");
    mut(obj)->npc_kind = kind;
    request_display(*mut(obj));
    return obj;
  };
  h.scene.CQMCreateTransferMatrixInPublicCity = [this](int scene, double px, double py,
                                                       int portalId) {
    if (scene != scene_) return 0;
    return make_figure(FigureKind::Portal, portalId, "传送阵", px, py, 96, 48, "portal");
  };
  h.scene.CQMCharMovieSetMoveSpeed = [this](int obj, double speed) {
    if (Figure* f = mut(obj)) f->speed = speed;
  };
  h.scene.CQMCharSetMoving = [this](int obj, double px, double py, double speed) {
    Figure* f = mut(obj);
    if (!f) return;
    f->speed = speed;
    f->to_x = px;
    f->to_y = py;
    clear_path(*f);
    set_walking(*f, true);
    set_status(*f, 3);
  };
  h.scene.CQMStopMove = [this](int obj) {
    Figure* f = mut(obj);
    if (!f || !f->walking) return;
    set_walking(*f, false);
    clear_path(*f);
    set_status(*f, 2);
  };
  // One movie operation serves the battle's figures and the scene's: the scene's own figures
  // are taken here, any other goes on to the battle scene.
  auto battle_movie = h.battle.CQMCharMovieLoadMovieWithPath.fn();
  h.battle.CQMCharMovieLoadMovieWithPath =
      [this, battle_movie](int obj, const std::string& path, int frames, double spf, int state,
                           double ax, double ay, int face, double scale) {
        Figure* f = mut(obj);
        if (!f) {
          if (battle_movie) battle_movie(obj, path, frames, spf, state, ax, ay, face, scale);
          return;
        }
        f->movie_frames = frames;
        f->movie_seconds_per_frame = spf;
        f->face = face;
        const int at = movie_at(path);
        if (f->movie_at == at) return;  // the movie it plays already
        f->movie_at = at;
        f->movie.assign(path);
        if (owner_->screen.exists(f->id)) load_keeping_size(f->id, f->movie);
      };
  h.scene.CQMCharMovieLoadRideMovieWithPath = [this](int obj, const std::string& path, int, double,
                                                     double, double, double) {
    Figure* f = mut(obj);
    if (!f) return;
    const int at = movie_at(path);
    const bool ridden = f->ride_node != 0 && owner_->screen.exists(f->ride_node);
    if (ridden && f->ride_at == at) return;  // on that mount already
    f->ride_at = at;
    f->ride.assign(path);
    if (!ridden) {
      f->ride_node = host_->CQMSpriteNew(false);
      host_->CQMSetSpriteAnchorPoint(f->ride_node, 0, 0);
      host_->CQMSpriteSetContentSize(f->ride_node, 80, 36);
      host_->CQMSetSpritePosition(f->ride_node, -12, -12);
      host_->CQMAddSpriteToSprite(f->id, f->ride_node, -1, std::nullopt);
    }
    load_keeping_size(f->ride_node, f->ride);
  };
  h.scene.CQMCharMovieRemoveRideMovie = [this](int obj) {
    Figure* f = mut(obj);
    if (!f) return;
    f->ride.clear();
    f->ride_at = -1;
    if (f->ride_node != 0) host_->CQMSpriteDelete(f->ride_node);
    f->ride_node = 0;
  };
  h.scene.CQMCharMovieSetMovieVisible = [this](int obj, bool visible) {
    Figure* f = mut(obj);
    if (!f) return;
    f->visible = visible;
    host_->CQMSpriteVisible(obj, visible ? 1 : 0);
  };
  h.scene.CQMCharMovieRunningMovie = [this](int obj, int status, int) {
    Figure* f = mut(obj);
    if (!f) return;
    f->status = status;
    request_display(*f);
  };
  h.scene.CQMPushNpcBubblingText = [this](int obj, const std::string& line) {
    if (Figure* f = mut(obj)) f->bubbles.push_back(line);
  };
  h.scene.CQMShowNpcBubbling = [this](int obj, int) {
    if (Figure* f = mut(obj)) f->bubbling = true;
  };
  auto listen = [this](int obj, bool on) {
    if (Figure* f = mut(obj)) f->listen = on;
  };
  h.scene.CQMNpcSetOpenTriggerListen = listen;
  h.scene.CQMTransferMatrixSetOpenTriggerListen = listen;
  h.scene.CQMSceneSetDirectDestination = [this](double px, double py) {
    direct_destination = std::make_pair(px, py);
  };
  h.scene.CQMCreateDuplicateChooseInterface = [this] {
    ++dungeon_choice_opens;
    if (dungeon_choice_label && owner_->screen.node(dungeon_choice_label)) return;
    dungeon_choice_label =
        host_->CQMCreateLabelInSprite(owner_->screen.layer(Layer::Interface), "选择副本", "Arial",
                                      28, 0xFFFF00, 512, 600, 0, 0.5, 0.5);
  };
  // The level-up effect over the scene has no length here: it ends on the host's next step,
  // which frees its turn in the logic's pop-up queue.
  auto play = h.CQMPlayLevelUpEffectQueue.fn();
  h.CQMPlayLevelUpEffectQueue = [this, play](int key) {
    if (play) play(key);
    effects_to_end_.push_back(key);
  };
  // So has the task's effect over the tracker.
  auto quest = h.CQMPlayQuestEffectQueue.fn();
  h.CQMPlayQuestEffectQueue = [this, quest](int key) {
    if (quest) quest(key);
    effects_to_end_.push_back(key);
  };
  h.scene.CQMGardenQueryProduct = [this] { ++garden_queries; };
  h.scene.CQMShareIsHaveRecord = [this] { ++share_queries; };
}

int SceneWorld::movie_at(const std::string& path) {
  for (std::size_t i = 0; i < movies_.size(); ++i) {
    if (movies_[i] == path) return static_cast<int>(i);
  }
  movies_.push_back(path);
  return static_cast<int>(movies_.size() - 1);
}

void SceneWorld::load_keeping_size(int id, const std::string& frame) {
  Point size = host_->CQMSpriteGetSize(id);
  host_->CQMSpriteLoadFrame(id, frame, std::nullopt);
  host_->CQMSpriteSetContentSize(id, size.x, size.y);
}

int SceneWorld::scene_object() const {
  return scene_ != 0 && owner_->screen.exists(scene_) ? scene_ : 0;
}

Figure* SceneWorld::mut(int objectId) {
  // Ids are handed out growing, so the list is in order unless a replaced operation says not.
  auto it = ids_in_order_ ? std::lower_bound(figure_ids_.begin(), figure_ids_.end(), objectId)
                          : std::find(figure_ids_.begin(), figure_ids_.end(), objectId);
  if (it == figure_ids_.end() || *it != objectId) return nullptr;
  Figure& f = figures_[static_cast<std::size_t>(it - figure_ids_.begin())];
  return node_of(f) ? &f : nullptr;
}

Node* SceneWorld::node_of(const Figure& f) {
  // Nothing removed since the prune: every figure left stands, its node where it was made.
  Screen& s = owner_->screen;
  return s.removals() == pruned_at_ ? f.node : s.driven(f.id);
}

void SceneWorld::prune() {
  const Screen& s = owner_->screen;
  if (pruned_at_ == s.removals()) return;
  pruned_at_ = s.removals();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (!s.exists(figure_ids_[i])) continue;
    if (kept != i) {
      figures_[kept] = std::move(figures_[i]);
      figure_ids_[kept] = figure_ids_[i];
      walking_[kept] = walking_[i];
    }
    ++kept;
  }
  figures_.resize(kept);
  figure_ids_.resize(kept);
  walking_.resize(kept);
  if (lead_ != 0 && !s.exists(lead_)) lead_ = 0, camera_still_ = false;
}

std::vector<const Figure*> SceneWorld::figures() {
  prune();
  std::vector<const Figure*> out;
  for (const Figure& f : figures_) out.push_back(&f);
  return out;
}

const Figure* SceneWorld::figure(int objectId) {
  return mut(objectId);
}

const Figure* SceneWorld::find(FigureKind kind, std::int64_t actor) {
  prune();
  for (const Figure& f : figures_) {
    if (f.kind == kind && f.actor == actor) return &f;
  }
  return nullptr;
}

const Figure* SceneWorld::find_by_name(const std::string& name) {
  prune();
  for (const Figure& f : figures_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

const Figure* SceneWorld::leader() {
  return lead_ != 0 ? mut(lead_) : nullptr;
}

SceneTile SceneWorld::tile_of(const Figure& f) const {
  const MapGrid& g = grid();
  return {std::clamp(g.tile_x(f.x), 0, g.cols - 1), std::clamp(g.tile_y(f.y), 0, g.rows - 1)};
}

int SceneWorld::make_figure(FigureKind kind, std::int64_t actor, const std::string& name, double x,
                            double y, double w, double h, const char* picture) {
  int id = host_->CQMSpriteNew(false);
  host_->CQMSpriteLoadFrame(id, picture, std::nullopt);
  host_->CQMSpriteSetContentSize(id, w, h);
  host_->CQMSetSpriteAnchorPoint(id, 0.5, 0);
  host_->CQMAddSpriteToSprite(scene_, id, 1, std::nullopt);
  Figure f;
  f.id = id;
  f.node = owner_->screen.driven(id);
  f.kind = kind;
  f.actor = actor;
  f.name = name;
  f.x = x;
  f.y = y;
  f.label =
      host_->CQMCreateLabelInSprite(id, name, "Arial", 16, 0xFFFFFF, w / 2, h + 12, 0, 0.5, 0.5);
  owner_->screen.set_look(id, kind == FigureKind::Player    ? "player"
                              : kind == FigureKind::Npc     ? "npc"
                              : kind == FigureKind::Monster ? "monster"
                                                            : "portal");
  if (!figure_ids_.empty() && figure_ids_.back() >= id) ids_in_order_ = false;
  figures_.push_back(std::move(f));
  figure_ids_.push_back(id);
  walking_.push_back(0);
  place(figures_.back());
  owner_->screen.keep_position(id, *this);
  return id;
}

void SceneWorld::request_display(const Figure& f) {
  if (f.kind == FigureKind::Portal) return;
  if (std::find(pending_display_.begin(), pending_display_.end(), f.id) == pending_display_.end()) {
    pending_display_.push_back(f.id);
  }
}

void SceneWorld::clear_path(Figure& f) {
  if (!f.on_path) return;
  f.path.clear();
  f.on_path = false;
}

void SceneWorld::set_status(Figure& f, int status) {
  if (f.status == status) return;
  f.status = status;
  request_display(f);
}

void SceneWorld::place(Figure& f) {
  if (Node* n = node_of(f)) n->x = f.x, n->y = f.y;
  f.node_behind = false;
  camera_still_ = false;
}

void SceneWorld::set_walking(Figure& f, bool on) {
  f.walking = on;
  walking_[static_cast<std::size_t>(&f - figures_.data())] = on ? 1 : 0;
  if (on) any_walking_ = true;
}

void SceneWorld::settle(Node& n) {
  auto it = ids_in_order_ ? std::lower_bound(figure_ids_.begin(), figure_ids_.end(), n.id)
                          : std::find(figure_ids_.begin(), figure_ids_.end(), n.id);
  if (it == figure_ids_.end() || *it != n.id) return;
  Figure& f = figures_[static_cast<std::size_t>(it - figure_ids_.begin())];
  if (!f.node_behind) return;
  f.node_behind = false;
  n.x = f.x;
  n.y = f.y;
}

void SceneWorld::write_nodes() {
  for (Figure& f : figures_) {
    if (!f.node_behind) continue;
    f.node_behind = false;
    if (Node* n = owner_->screen.driven(f.id)) n->x = f.x, n->y = f.y;
  }
}

void SceneWorld::camera() {
  if (scene_object() == 0) return;
  camera_still_ = true;
  const MapGrid& g = grid();
  double cx = kScreenW / 2, cy = kScreenH / 2;
  if (const Figure* l = leader()) cx = l->x, cy = l->y;
  double x = std::clamp(kScreenW / 2 - cx, std::min(0.0, kScreenW - g.width()), 0.0);
  double y = std::clamp(kScreenH / 2 - cy, std::min(0.0, kScreenH - g.height()), 0.0);
  // A standing camera leaves the scene's node as it is: an idle frame touches nothing more.
  const Node* n = owner_->screen.node(scene_);
  if (n && n->x == x && n->y == y) return;
  owner_->screen.set_position(scene_, x, y);
}

void SceneWorld::move_towards(Figure& f, double tx, double ty, double dt, bool* arrived) {
  double dx = tx - f.x, dy = ty - f.y;
  double dist = std::sqrt(dx * dx + dy * dy);
  double go = f.speed * dt;
  if (dx > 0.5) f.face = 0;
  if (dx < -0.5) f.face = 1;
  if (dist <= go || dist < 1e-9) {
    f.x = tx;
    f.y = ty;
    *arrived = true;
  } else {
    f.x += dx / dist * go;
    f.y += dy / dist * go;
    *arrived = false;
  }
  // The node hears of it when it is read (settle): a crowd walking writes no node a frame.
  f.node_behind = true;
  if (f.id == lead_) camera_still_ = false;  // the camera follows the leader alone
}

void SceneWorld::step_leader(int id, double dt) {
  const MapGrid& g = grid();
  for (Figure* f = mut(id); f && f->walking && dt > 0 && f->path_at < f->path.size(); f = mut(id)) {
    SceneTile next = f->path[f->path_at];
    double tx = g.px(next.x), ty = g.py(next.y);
    double before = std::hypot(tx - f->x, ty - f->y);
    bool arrived = false;
    move_towards(*f, tx, ty, dt, &arrived);
    if (!arrived) return;
    dt -= f->speed > 0 ? before / f->speed : dt;
    ++f->path_at;
    owner_->call(lead_pos_, {Value(next.x), Value(next.y)});
    // A monster next to the tile entered stops the walk and is touched.
    Figure* lead = mut(id);
    if (!lead) return;
    for (const Figure& m : figures_) {
      if (m.kind != FigureKind::Monster || !m.visible || !owner_->screen.exists(m.id)) continue;
      SceneTile mt = tile_of(m);
      if (std::abs(mt.x - next.x) <= 1 && std::abs(mt.y - next.y) <= 1) {
        set_walking(*lead, false);
        clear_path(*lead);
        touched_ = 0;
        set_status(*lead, 2);
        std::int64_t actor = m.actor;
        owner_->call("MsgSceneMonsterExecuteTrigerEvent", {Value(actor)});
        return;
      }
    }
    if (lead->path_at >= lead->path.size()) {
      arrive(*lead);
      return;
    }
  }
}

bool SceneWorld::arrive(Figure& lead) {
  set_walking(lead, false);
  clear_path(lead);
  set_status(lead, 2);
  SceneTile at = tile_of(lead);
  int touched = touched_;
  touched_ = 0;
  for (const Figure& f : figures_) {
    if (!owner_->screen.exists(f.id)) continue;
    SceneTile ft = tile_of(f);
    bool here = std::abs(ft.x - at.x) <= 1 && std::abs(ft.y - at.y) <= 1;
    if (!here || !(f.listen || f.id == touched)) continue;
    if (f.kind == FigureKind::Portal) {
      owner_->call("MsgSceneTransferMatrixTrigerEvent", {Value(f.actor)});
      return true;
    }
    if (f.kind == FigureKind::Npc) {
      owner_->call("MsgSceneNpcExecuteTrigerEvent", {Value(f.actor)});
      return true;
    }
  }
  return false;
}

namespace {

std::vector<SceneTile> to_scene_tiles(const std::vector<PathTile>& p) {
  std::vector<SceneTile> out;
  out.reserve(p.size());
  for (const PathTile& t : p) out.push_back({t.x, t.y});
  return out;
}

}  // namespace

std::vector<SceneTile> SceneWorld::find_path(SceneTile from, SceneTile to) {
  return to_scene_tiles(path.find({from.x, from.y}, {to.x, to.y}));
}

std::vector<SceneTile> SceneWorld::plain_path(SceneTile from, SceneTile to) const {
  return to_scene_tiles(path.astar({from.x, from.y}, {to.x, to.y}));
}

bool SceneWorld::task_walk() {
  owner_->wake_steps();  // a walk asked between frames is stepped on the next
  const PathSearch::TaskTarget& t = path.task_target();
  switch (t.answer) {
    case 1:
    case 4: {
      // An NPC standing in the scene is walked up to and reached, as a touch does.
      if (t.target_id && *t.target_id >= 20000 && *t.target_id < 22000) {
        if (const Figure* npc = find(FigureKind::Npc, *t.target_id)) return touch_figure(npc->id);
      }
      if (!t.task_pos) return false;
      return walk_leader_to(t.task_pos->x, t.task_pos->y);
    }
    case 2:
      if (!t.send_pos) return false;
      return walk_leader_to(t.send_pos->x, t.send_pos->y);
    default:
      return false;
  }
}

bool SceneWorld::leader_walks_to(SceneTile asked) {
  const Figure* f = lead_ != 0 ? mut(lead_) : nullptr;
  return f && f->walking && f->path_at < f->path.size() && f->asked == asked;
}

bool SceneWorld::meet_monster_beside(Figure& lead) {
  const SceneTile at = tile_of(lead);
  for (const Figure& m : figures_) {
    if (m.kind != FigureKind::Monster || !m.visible || !owner_->screen.exists(m.id)) continue;
    SceneTile mt = tile_of(m);
    if (std::abs(mt.x - at.x) <= 1 && std::abs(mt.y - at.y) <= 1) {
      std::int64_t actor = m.actor;
      owner_->call("MsgSceneMonsterExecuteTrigerEvent", {Value(actor)});
      return true;
    }
  }
  return false;
}

bool SceneWorld::walk_leader_to(int tx, int ty, bool meet_beside) {
  owner_->wake_steps();
  Figure* f = lead_ != 0 ? mut(lead_) : nullptr;
  if (!f) return false;
  // The walk there goes on: a search again would give the walk the player already sees.
  if (leader_walks_to({tx, ty})) {
    touched_ = 0;
    return true;
  }
  SceneTile from = tile_of(*f);
  int failed_before = path.failed_searches;
  std::vector<SceneTile> tiles = find_path(from, {tx, ty});
  // The search asks the logic, which may have changed the figures meanwhile.
  f = lead_ != 0 ? mut(lead_) : nullptr;
  if (!f || (tiles.empty() && path.failed_searches != failed_before)) return false;
  f->path = std::move(tiles);
  f->on_path = !f->path.empty();
  f->path_at = 0;
  f->asked = {tx, ty};
  set_walking(*f, true);
  touched_ = 0;
  if (f->path.empty()) {
    // Already there: a monster beside the leader is met as on a tile walked into.
    if (!arrive(*f) && meet_beside) meet_monster_beside(*f);
  } else {
    set_status(*f, 3);
  }
  return true;
}

bool SceneWorld::touch_figure(int objectId) {
  owner_->wake_steps();
  if (locked) return false;
  Figure* target = mut(objectId);
  Figure* lead = lead_ != 0 ? mut(lead_) : nullptr;
  if (!target || !lead || target == lead) return false;
  // Already on the way to it: the walk goes on as the player sees it.
  if (touched_ == objectId && lead->walking && lead->path_at < lead->path.size()) return true;
  SceneTile to = tile_of(*target);
  // The nearest free tile beside the figure, else its own.
  SceneTile from = tile_of(*lead);
  std::vector<SceneTile> best;
  bool beside = false;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      SceneTile t{to.x + dx, to.y + dy};
      if (t == from) {
        beside = true;
        best.clear();
        dx = dy = 2;
        break;
      }
      auto p = plain_path(from, t);
      if (!p.empty() && (best.empty() || p.size() < best.size())) best = std::move(p);
    }
  }
  // No way leads beside it: the leader stays, and nothing is met.
  if (best.empty() && !beside) return false;
  int id = objectId;
  if (!walk_leader_to(best.empty() ? from.x : best.back().x, best.empty() ? from.y : best.back().y,
                      false)) {
    return false;
  }
  touched_ = id;
  Figure* l = mut(lead_);
  if (l && !l->walking) {
    // Already beside it: the contact fires at once.
    Figure* t = mut(id);
    if (t && t->kind == FigureKind::Monster) {
      owner_->call("MsgSceneMonsterExecuteTrigerEvent", {Value(t->actor)});
    } else if (t) {
      arrive(*l);
    }
  }
  return true;
}

std::optional<SceneWorld::Touched> SceneWorld::at_point(double x, double y) {
  const Screen& s = owner_->screen;
  if (scene_object() == 0 || !s.shown(scene_) || !leader()) return std::nullopt;
  // The topmost figure first: those drawn later stand over the earlier ones.
  prune();
  for (auto it = figures_.rbegin(); it != figures_.rend(); ++it) {
    if (it->kind == FigureKind::Player || !s.shown(it->id)) continue;
    Screen::Box b = s.world_box(it->id);
    double x0 = std::min(b.x, b.x + b.w), x1 = std::max(b.x, b.x + b.w);
    double y0 = std::min(b.y, b.y + b.h), y1 = std::max(b.y, b.y + b.h);
    if (x >= x0 && x < x1 && y >= y0 && y < y1) return Touched{it->id, tile_of(*it)};
  }
  Screen::Box root = s.world_box(scene_);
  const MapGrid& g = grid();
  const double sx = x - root.x, sy = y - root.y;
  if (sx < 0 || sy < 0 || sx >= g.width() || sy >= g.height()) return std::nullopt;
  return Touched{
      0, {std::clamp(g.tile_x(sx), 0, g.cols - 1), std::clamp(g.tile_y(sy), 0, g.rows - 1)}};
}

bool SceneWorld::leader_walking() {
  const Figure* l = leader();
  return l && l->walking;
}

bool SceneWorld::still() const {
  const Screen& screen = owner_->screen;
  return !any_walking_ && camera_still_ && pruned_at_ == screen.removals() &&
         pending_display_.empty() && effects_to_end_.empty() && !screen.loading;
}

std::int64_t SceneWorld::next_due() const {
  return owner_ == nullptr || still() ? kStepNever : kStepNow;
}

void SceneWorld::resume(std::int64_t last_tick_ms) {
  last_tick_ = last_tick_ms;
}

void SceneWorld::step(std::int64_t tick_ms) {
  Screen& screen = owner_->screen;
  // A still scene with nothing asked of it and nothing gone: nothing to look at.
  if (still()) {
    last_tick_ = tick_ms;
    return;
  }
  if (auto_finish_loading && screen.loading && screen.loading_handler == "QMSceneCreate") {
    // The loading screen shows for one host frame, then calls the build.
    if (loading_seen_) {
      loading_seen_ = false;
      screen.finish_loading();
    } else {
      loading_seen_ = true;
    }
  }
  for (std::size_t i = 0; i < effects_to_end_.size(); ++i) {
    owner_->call("closeYouLayerForDeque", {Value(effects_to_end_[i])});
  }
  effects_to_end_.clear();
  double dt = last_tick_ ? static_cast<double>(tick_ms - *last_tick_) / 1000.0 : 0;
  last_tick_ = tick_ms;
  if (scene_object() == 0) return;
  prune();

  // The movies the figures need, asked in the order they were needed.
  display_now_.swap(pending_display_);
  pending_display_.clear();
  for (int id : display_now_) {
    Figure* f = mut(id);
    if (!f) continue;
    if (f->kind == FigureKind::Npc) {
      owner_->call(npc_display_, {Value(f->actor), Value(f->id), Value(f->status), Value(f->face),
                                  Value(f->npc_kind)});
      continue;
    }
    int ctype = f->kind == FigureKind::Player ? 1 : 2;
    owner_->call(char_display_,
                 {Value(f->actor), Value(ctype), Value(f->status), Value(f->face), Value(f->id)});
  }
  display_now_.clear();

  if (dt <= 0) return;
  if (!any_walking_) {  // a scene standing still: no figure is looked at
    if (!camera_still_) camera();
    return;
  }
  // Calls into the logic may add figures, so each is reached by its place anew.
  for (std::size_t i = 0; i < figures_.size(); ++i) {
    if (!walking_[i] || !node_of(figures_[i])) continue;
    if (figures_[i].id == lead_ && figures_[i].on_path) {
      step_leader(figures_[i].id, dt);
      continue;
    }
    Figure& f = figures_[i];
    bool arrived = false;
    move_towards(f, f.to_x, f.to_y, dt, &arrived);
    if (arrived) {
      set_walking(f, false);
      set_status(f, 2);
    }
  }
  any_walking_ = std::find(walking_.begin(), walking_.end(), 1) != walking_.end();
  if (!camera_still_) camera();
}

}  // namespace qm::headless
