// Figures in the scene: the player records kept from the scene updates, their figures created
// once the scene stands, other players walked to their new tiles, the leader's tile reported to
// the server, and the movie of a figure's status given to the host when it asks.
#include <algorithm>

#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "hud/guide_targets.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {

// Both ends count: 40000 and 40999 are mounts, 41000 is not.
bool is_mount(std::int64_t id) {
  return id >= 40000 && id <= 40999;
}

}  // namespace

void Scene::QMSceneCharUpdate(int opType, std::int64_t actorId, int actorType,
                              std::int64_t templateId, const std::string& name, std::int64_t index,
                              int tx, int ty, std::int64_t mountId) {
  if (actorType == 1) {
    QMScenePlayerUpdate(opType, actorId, templateId, name, tx, ty, mountId);
  } else if (actorType == 2) {
    QMSceneMonsterUpdate(opType, actorId, templateId, name, index, tx, ty, mountId);
  } else {
    warn("scene update of an unknown actor type " + std::to_string(actorType));
  }
}

// The row's value is a fraction added to the base: 0.5 makes a base of 200 into 300. No mount, no
// row or no value in the row leaves the base speed. Whether the mount's sheets are loaded plays no
// part.
double Scene::speed_with_mount(std::int64_t mountId) const {
  double speed = state.globalCharMoveSpeedBaseNum;
  if (mountId <= 0) return speed;
  auto row = neighbours.ride(mountId);
  if (row && row->moveSpend) speed *= 1 + *row->moveSpend;
  return speed;
}

// Ids are queued as they come, repeats included; QMSceneCharLoopDisplay sorts them and skips the
// repeats. Once every player is to be looked at, single ids add nothing and are not kept.
void Scene::player_to_show(std::int64_t id) {
  if (show_every_player_) return;
  // Updates piling up while no frame shows them (the scene not standing) are forgotten for a
  // look at every player once it stands.
  if (players_to_show_.size() >= kPlayersToShowMax) {
    show_every_player_ = true;
    players_to_show_.clear();
    return;
  }
  players_to_show_.push_back(id);
}

// The operations are 1 for appearing, 2 for a new tile, 3 for leaving and 4 for a changed mount;
// others are ignored. Only records change for 1 and 2, and the figures follow in
// QMSceneCharLoopDisplay.
void Scene::QMScenePlayerUpdate(int opType, std::int64_t actorId, std::int64_t templateId,
                                const std::string& name, int tx, int ty, std::int64_t mountId) {
  auto& players = state.shared_scene_player_deque;
  scene::ScenePlayer* p = players.get(actorId);
  // A mount id outside the mounts' range is taken as no mount.
  if (mountId > 0 && !is_mount(mountId)) {
    warn("player " + std::to_string(actorId) + " on an unknown mount " + std::to_string(mountId));
    mountId = 0;
  }
  switch (opType) {
    case 1: {
      // A second appearance of a known player changes nothing, not even the tile; only operation 2
      // moves one.
      if (p) return;
      if (templateId < 100000 || templateId > 101999) {
        warn("player " + std::to_string(actorId) + " of an unknown template " +
             std::to_string(templateId));
        return;
      }
      if (mountId > 0) QMSceneMagicWeaponAdd(mountId, 1, actorId);
      scene::ScenePlayer r;
      r.playerId = actorId;
      r.template_id = templateId;
      r.magic_weapon_id = mountId;
      r.name = name;
      r.tx = tx;
      r.ty = ty;
      r.moveSpeed = speed_with_mount(mountId);
      players.insert(actorId, std::move(r));
      player_to_show(actorId);
      return;
    }
    case 2:
      if (!p) return;
      // Moves between two frames collapse into the last one: a player sent to (22, 45) and then
      // (24, 44) walks straight to (24, 44), because the display compares only the newest tile
      // with the last one shown.
      p->tx = tx;
      p->ty = ty;
      player_to_show(actorId);
      return;
    case 3:
      // The leader's record outlives an update that says the leader left; the rest of the scene
      // code looks the leader up by globalCharId.
      if (!p || actorId == L.g.globalCharId) return;
      if (p->magic_weapon_id > 0) QMSceneMagicWeaponDelete(p->magic_weapon_id, 1, actorId);
      if (p->objectId) L.host.CQMSpriteDelete(*p->objectId);
      players.remove(actorId);
      return;
    case 4: {
      // An unchanged mount stops here, so its reference is not added a second time.
      if (!p || p->magic_weapon_id == mountId) return;
      std::int64_t old = p->magic_weapon_id;
      p->magic_weapon_id = mountId;
      if (mountId > 0) QMSceneMagicWeaponAdd(mountId, 1, actorId);
      p = players.get(actorId);
      p->moveSpeed = speed_with_mount(mountId);
      // The display skips movies it believes the host already shows, so that memory is dropped
      // along with the ride movie; otherwise an unchanged stand movie would not be given again. A
      // player without a figure needs none of this, since the figure is later created with the new
      // speed.
      if (p->objectId) {
        p->movie.forget_given();
        L.host.scene.CQMCharMovieRemoveRideMovie(*p->objectId);
        L.host.scene.CQMCharMovieRunningMovie(*p->objectId, p->status, 1);
        L.host.scene.CQMCharMovieSetMoveSpeed(*p->objectId, p->moveSpeed);
      }
      if (old > 0) QMSceneMagicWeaponDelete(old, 1, actorId);
      return;
    }
    default:
      return;
  }
}

std::optional<int> Scene::QMScenePlayerGetLeaderStatus() {
  const scene::ScenePlayer* p = state.shared_scene_player_deque.get(L.g.globalCharId);
  if (!p) return std::nullopt;
  return p->status;
}

// Needs a current scene object, which QMSceneCharLoopDisplay checks before calling. A leader that
// already has a figure is left alone, so calling this each frame is harmless.
void Scene::create_leader_figure() {
  auto& s = state;
  scene::ScenePlayer* lead = s.shared_scene_player_deque.get(L.g.globalCharId);
  if (!lead || lead->objectId) return;
  Point pos = L.host.scene.CQMMapPositionForTileCoord(lead->tx, lead->ty);
  int obj = L.host.scene.CQMCreateSceneCharPushBg(*s.globalCurSceneObjectId, lead->name, 0,
                                                  L.g.globalCharId, 0, pos.x, pos.y);
  lead = s.shared_scene_player_deque.get(L.g.globalCharId);  // the host may have called back
  if (!lead) return;
  lead->objectId = obj;
  L.g.globalCharObjectId = obj;
  L.host.scene.CQMSceneSetLeadChar(*s.globalCurSceneObjectId, obj);
  L.host.scene.CQMCharMovieSetMoveSpeed(obj, lead->moveSpeed);
  // The figure was made on this tile, so it counts as already shown.
  lead->last_tx = lead->tx;
  lead->last_ty = lead->ty;
  leader_created_this_frame_ = true;
  scene_entered();
}

// The id is copied before the host call and the record found again by it afterwards, since a call
// back may have removed the monster and left the reference dangling. A scene type not yet set is
// treated as the public city, which gives face 0.
void Scene::create_monster_figure(scene::SceneMonster& m) {
  auto& s = state;
  auto group = neighbours.monster_group(m.template_id);
  if (!group) return;  // tried again next frame
  int type = s.globalSceneType.value_or(scene::kPublicCity);
  int face = (type == scene::kTowerFloor || type == scene::kWorldBoss || type == scene::kPublicBoss)
                 ? 1
                 : 0;
  int guard = group->mainmon_type == 0 ? 1 : 0;
  Point pos = L.host.scene.CQMMapPositionForTileCoord(m.tx, m.ty);
  std::int64_t id = m.monsterId;
  int obj = L.host.scene.CQMCreateSceneMonsterPushBg(*s.globalCurSceneObjectId, m.name, 0, id, face,
                                                     pos.x, pos.y, guard);
  scene::SceneMonster* again = s.shared_scene_monster_deque.get(id);
  if (!again) return;
  again->objectId = obj;
  QMRegNpcBubbling(obj, again->template_id);
}

// A dialogue line reading "null" is pushed as an empty text, not dropped, so the lines keep their
// number and order. A group that is not found has no lines, but the bubbling and the guide target
// are still set up.
void Scene::QMRegNpcBubbling(int objectId, std::int64_t groupId) {
  auto group = neighbours.monster_group(groupId);
  if (group) {
    for (const std::string& line : group->dialogue1) {
      L.host.scene.CQMPushNpcBubblingText(objectId, line == "null" ? std::string() : line);
    }
  }
  L.host.scene.CQMShowNpcBubbling(objectId, 5);
  L.guide.QMGuideRegTargetWithObjId(objectId, groupId, guideSceneLayer);
}

void Scene::create_npc_figure(scene::SceneNpc& n) {
  auto& s = state;
  Point pos = L.host.scene.CQMMapPositionForTileCoord(n.tx, n.ty);
  std::int64_t id = n.npcId;
  int obj = L.host.scene.CQMCreateNpcPushBg(*s.globalCurSceneObjectId, id, n.npc_name, 0, 0, pos.x,
                                            pos.y);
  scene::SceneNpc* again = s.shared_scene_npc_deque.get(id);
  if (!again) return;
  // The object id must be stored before QMSceneGetNextWayGuidePos runs below, because that looks
  // only at task NPCs that have a figure.
  again->objectId = obj;
  if (again->bTask) {
    neighbours.QMNPCSetIshaveDialog(obj, true);
    again->isTip = false;
  }
  QMSceneGetNextWayGuidePos();
  L.guide.QMGuideRegTargetWithObjId(obj, id, guideSceneLayer);
}

// The leader comes first, and nobody else is drawn until the leader's figure exists. Players
// follow, then monsters, then NPCs.
void Scene::QMSceneCharLoopDisplay() {
  auto& s = state;
  if (!L.g.globalBeFinishLogin || !s.globalFinishCreatedScene || !s.globalCurSceneObjectId) {
    return;
  }
  create_leader_figure();
  // Tested again because creating the leader runs host and scene code that may have taken the
  // scene down.
  if (!L.g.globalCharObjectId || !s.globalFinishCreatedScene) return;

  // A player without a figure is created on the recorded tile; one with a figure walks there only
  // if the tile differs from the last shown. The leader is skipped, being made by
  // create_leader_figure and never walked from here.
  auto show = [&](std::int64_t id, scene::ScenePlayer& p) {
    if (id == L.g.globalCharId) return;
    if (!p.objectId) {
      Point pos = L.host.scene.CQMMapPositionForTileCoord(p.tx, p.ty);
      p.objectId = L.host.scene.CQMCreateSceneCharPushBg(*s.globalCurSceneObjectId, p.name, 0,
                                                         p.playerId, 0, pos.x, pos.y);
      L.host.scene.CQMCharMovieSetMoveSpeed(*p.objectId, p.moveSpeed);
      p.last_tx = p.tx;
      p.last_ty = p.ty;
    } else if (p.last_tx != p.tx || p.last_ty != p.ty) {
      Point pos = L.host.scene.CQMMapPositionForTileCoord(p.tx, p.ty);
      L.host.scene.CQMCharSetMoving(*p.objectId, pos.x, pos.y, p.moveSpeed);
      p.last_tx = p.tx;
      p.last_ty = p.ty;
    }
  };
  // Only the players an update named since the last frame are visited, in a busy city most
  // stand still; after the figures went (a scene removed or left) every player is.
  if (show_every_player_) {
    // Cleared before the walk, so a player named by an update during it is queued again and not
    // swallowed by the flag.
    show_every_player_ = false;
    players_to_show_.clear();
    for (auto& [id, p] : s.shared_scene_player_deque.deque) show(id, p);
  } else {
    // Figures are made in id order, as the whole walk makes them.
    std::sort(players_to_show_.begin(), players_to_show_.end());
    // Sorting puts repeats side by side: 7, 5, 7 becomes 5, 7, 7 and shows 5 and 7 once each. The
    // separate flag keeps a first id of 0 from passing for a repeat of the starting value.
    std::int64_t last = 0;
    bool first = true;
    for (std::int64_t id : players_to_show_) {
      if (!first && id == last) continue;
      first = false;
      last = id;
      if (scene::ScenePlayer* p = s.shared_scene_player_deque.get(id)) show(id, *p);
    }
    players_to_show_.clear();
  }
  // Figures are made in id order; a creation may call back into the tables, so the ids to
  // make are taken first.
  // Most frames make none: the table is walked straight, and found again only after a creation;
  // a table nothing was put in or shown in since it was last looked through is not walked.
  if (s.shared_scene_monster_deque.look_through) {
    auto& monsters = s.shared_scene_monster_deque.deque;
    for (auto it = monsters.begin(); it != monsters.end();) {
      if (!it->second.bDisplay || it->second.objectId) {
        ++it;
        continue;
      }
      const std::int64_t id = it->first;
      create_monster_figure(it->second);
      // Going on from the id works even if the creation erased this entry or added others: after 5
      // in 3, 5, 9 comes 9. It also moves past a monster whose group was not found, which would
      // otherwise hold the loop for ever.
      it = monsters.upper_bound(id);
    }
    // Stays set while a displayed monster still lacks its figure, which is what brings a monster
    // without a group back next frame.
    s.shared_scene_monster_deque.look_through = monster_figures_due();
  }
  if (s.shared_scene_npc_deque.look_through) {
    auto& npcs = s.shared_scene_npc_deque.deque;
    for (auto it = npcs.begin(); it != npcs.end();) {
      if (!it->second.bDisplay || it->second.objectId) {
        ++it;
        continue;
      }
      const std::int64_t id = it->first;
      create_npc_figure(it->second);
      it = npcs.upper_bound(id);
    }
    // Catches task NPCs whose figures were made earlier and whose tip was set since; those made
    // just above had theirs cleared on creation.
    for (auto& [id, n] : s.shared_scene_npc_deque.deque) {
      if (n.bDisplay && n.objectId && n.bTask && n.isTip) {
        neighbours.QMNPCSetIshaveDialog(*n.objectId, true);
        n.isTip = false;
      }
    }
    s.shared_scene_npc_deque.look_through = npc_figures_due();
  }
  // Runs once for each leader created, and after the other figures of the frame have been made.
  // Outside the public city the flag simply stays set.
  if (leader_created_this_frame_ && s.globalSceneType == scene::kPublicCity) {
    leader_created_this_frame_ = false;
    neighbours.QMGoingToFindRoad();
  }
}

// Tells whether QMSceneCharLoopDisplay would find work, without doing any, so its conditions must
// change together with that method's. A leader waiting for a figure is tested before
// globalCharObjectId, as that id is empty precisely then.
bool Scene::figures_due() const {
  const auto& s = state;
  if (!L.g.globalBeFinishLogin || !s.globalFinishCreatedScene || !s.globalCurSceneObjectId) {
    return false;
  }
  const auto& players = s.shared_scene_player_deque.deque;
  auto lead = players.find(L.g.globalCharId);
  if (lead != players.end() && !lead->second.objectId) return true;
  if (!L.g.globalCharObjectId) return false;
  if (show_every_player_ || !players_to_show_.empty()) return true;
  if (leader_created_this_frame_ && s.globalSceneType == scene::kPublicCity) return true;
  return (s.shared_scene_monster_deque.look_through && monster_figures_due()) ||
         (s.shared_scene_npc_deque.look_through && npc_figures_due());
}

bool Scene::monster_figures_due() const {
  for (const auto& [id, m] : state.shared_scene_monster_deque.deque) {
    if (m.bDisplay && !m.objectId) return true;
  }
  return false;
}

// An NPC with a figure still counts while its task tip is waiting, matching the second NPC loop of
// the display.
bool Scene::npc_figures_due() const {
  for (const auto& [id, n] : state.shared_scene_npc_deque.deque) {
    if (n.bDisplay && (!n.objectId || (n.bTask && n.isTip))) return true;
  }
  return false;
}

// Reports against the scene that is current, not one still to be loaded, and sends nothing before
// the first. The position globals are updated even if the leader has no record.
void Scene::QMSceneLeadCharSendPos(int x, int y) {
  if (!state.globalCurSceneTempId) return;
  L.net.send(Prot_SceneMSG_ID::C2S_ChangePos,
             {{"scene_template_id", *state.globalCurSceneTempId}, {"tx", x}, {"ty", y}});
  L.g.globalCharSceneTx = x;
  L.g.globalCharSceneTy = y;
  if (scene::ScenePlayer* lead = state.shared_scene_player_deque.get(L.g.globalCharId)) {
    lead->tx = x;
    lead->ty = y;
    lead->last_tx = x;
    lead->last_ty = y;
  }
}

// Every status but 3 and 6 stands. The strings are static, so the returned reference stays valid.
const std::string& Scene::_SceneCharStatusToCharAnimKeyStr(int status) {
  static const std::string kRun = "run", kDead = "dead", kStand = "stand";
  if (status == 3) return kRun;
  if (status == 6) return kDead;
  return kStand;
}

// Keeps the looked-up animations in the figure's own record, so a repeated request costs only
// comparisons. A change of template, mount or sheets version discards them all; so does a look not
// marked known, on every call.
const BasicAnim* Scene::figure_look(scene::FigureMovie& m, std::int64_t templateId,
                                    std::int64_t mountId, int status) {
  const std::uint64_t sheets = state.mountSheetsVersion;
  if (!m.known || m.template_id != templateId || m.mount_id != mountId || m.sheets != sheets) {
    m.template_id = templateId;
    m.mount_id = mountId;
    m.sheets = sheets;
    // A mount whose sheets are not loaded leaves the figure on foot. That answer is kept until the
    // sheets version differs, when it is asked again.
    m.mounted = mountId > 0 && QMSceneMagicWeaponBeLoaded(mountId);
    std::fill(std::begin(m.action), std::end(m.action), nullptr);
    m.ride = nullptr;
    m.ride_scale = 1;
    if (m.mounted) {
      m.ride = L.ui.QMResAnimGetBasicAnimOnChar(mountId, "stand");
      const ResFigureRow* row = resourceConf_fabao(mountId);
      m.ride_scale = row && row->scale ? *row->scale : 1;
    }
    // A mount outside the mounts' table is reported by its lookup: looked up every time.
    m.known = mountId <= 0 || (is_mount(mountId) && resourceConf_fabao(mountId) != nullptr);
  }
  // A rider stands on its mount whatever it does.
  const int action = m.mounted ? 2 : status;
  // The slots are 0 for stand, 1 for run and 2 for dead. On foot, status 3 takes slot 1; mounted,
  // the action is already 2, which falls to slot 0, so a running rider shows the stand animation.
  const int at = action == 3 ? 1 : action == 6 ? 2 : 0;
  // An action the figure lacks is looked up (and reported) each time it is asked for.
  if (!m.action[at]) {
    m.action[at] =
        L.ui.QMResAnimGetBasicAnimOnChar(templateId, _SceneCharStatusToCharAnimKeyStr(action));
  }
  return m.action[at];
}

// Type 1 is a player and anything else is looked up as a monster; an id without a record is
// ignored. The status is stored even for a hidden player, and QMScenePlayerGetLeaderStatus reads
// the leader's from here.
void Scene::QMSceneCharDisplay(std::int64_t charId, int ctype, int status, int faceToSide,
                               int objectId) {
  auto& s = state;
  std::int64_t templateId = 0, mountId = 0;
  double scale = 1;
  bool hidden = false;
  scene::FigureMovie* movie = nullptr;
  if (ctype == 1) {
    scene::ScenePlayer* p = s.shared_scene_player_deque.get(charId);
    if (!p) return;
    // The switch for other players' movies never hides the leader.
    hidden = charId != L.g.globalCharId && !s.globalBeShowOtherPlayersMovie;
    p->status = status;
    templateId = p->template_id;
    mountId = p->magic_weapon_id;
    scale = p->scale;
    movie = &p->movie;
  } else {
    scene::SceneMonster* m = s.shared_scene_monster_deque.get(charId);
    if (!m) return;
    m->status = status;
    templateId = m->template_id;
    mountId = m->magic_weapon_id;
    scale = m->scale;
    movie = &m->movie;
  }
  scene::FigureMovie& m = *movie;
  const BasicAnim* a = figure_look(m, templateId, mountId, status);
  const BasicAnim* r = m.mounted ? m.ride : nullptr;
  // What the host shows already is not given again. The record is not read after a host
  // call: the host may call back.
  if (m.object != objectId) {
    m.object = objectId;
    m.given = m.given_ride = nullptr;
    // -1 equals neither 0 nor 1, so a new object is always told its visibility once.
    m.given_visible = -1;
  }
  // Status counts even where the animation is the same: a rider going from standing to running
  // keeps the stand animation, yet the host is given it again with status 3. Without an animation
  // nothing is given.
  const bool give = a && !(m.given == a && m.given_status == status && m.given_face == faceToSide &&
                           m.given_scale == scale);
  const double mscale = m.ride_scale;
  const bool give_ride = r && !(m.given_ride == r && m.given_ride_scale == mscale);
  const bool give_visible = m.given_visible != (hidden ? 0 : 1);
  // Recorded before the host calls, so a display request made from inside one of them finds these
  // values in place and does not give the same movie twice.
  if (give) {
    m.given = a;
    m.given_status = status;
    m.given_face = faceToSide;
    m.given_scale = scale;
  }
  if (give_ride) {
    m.given_ride = r;
    m.given_ride_scale = mscale;
  }
  m.given_visible = hidden ? 0 : 1;
  if (give) {
    // The frame speed is divided by 1000 in floating point: 120 reaches the host as 0.12, where
    // whole-number division would give 0.
    L.host.battle.CQMCharMovieLoadMovieWithPath(objectId, a->path, a->frameCount,
                                                a->frameSpeed / 1000.0, status, a->anchorX,
                                                a->anchorY, faceToSide, scale);
  }
  if (give_ride) {
    L.host.scene.CQMCharMovieLoadRideMovieWithPath(
        objectId, r->path, r->frameCount, r->frameSpeed / 1000.0, r->anchorX, r->anchorY, mscale);
  }
  if (give_visible) L.host.scene.CQMCharMovieSetMovieVisible(objectId, !hidden);
}

}  // namespace qm
