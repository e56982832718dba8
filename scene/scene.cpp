// The scene module: its messages, the scene updates and the life cycle of a scene (change,
// load, build, entry, removal, restore, return from a battle), and the per-frame hook.
#include "scene/scene.h"

#include "account/account.h"
#include "account/screens.h"
#include "battle/battle.h"
#include "host/ops_account.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "runtime/logic.h"

namespace qm {

namespace {

// Tiles beyond this are no tile of any map.
constexpr std::int64_t kMaxTile = 4096;

// Accepts 0 to 4095 on one axis. apply_update asks this before it narrows the 64-bit tile to int,
// and a field the update left out reads as -1 and so fails here too.
bool tile_ok(std::int64_t t) {
  return t >= 0 && t < kMaxTile;
}

}  // namespace

// These defaults capture the scene by reference while it is still being constructed, which works
// because they touch it only when called. A feature that fills the slot later replaces the
// default.
SceneNeighbours::SceneNeighbours(Scene& scene)
    : QMEnterBattleNew("QMEnterBattleNew",
                       [&scene](int module, std::int64_t actorId, std::int64_t groupId) {
                         scene.warn_no_battle(module, actorId, groupId);
                       }),
      monster_group("monster_group",
                    [](std::int64_t id) { return scene::default_monster_group(id); }),
      SetSceneId("SetSceneId", [&scene](int mapId) { scene.tell_host_the_map(mapId); }) {}

// neighbours is declared before L and is therefore built first, so the slots' constructor may keep
// the reference to this scene but must not use L through it.
Scene::Scene(Logic& logic) : neighbours(*this), L(logic) {}

// Until the path search is built, the host learns the map of the scene being built.
void Scene::tell_host_the_map(int mapId) {
  L.host.scene.CQMSetMapId(mapId);
  L.host.scene.CQMSetFBid(state.globalCurSceneTempId.value_or(-1));
}

void Scene::warn(const std::string& line) const {
  L._LogInfo("【场景】", line);
}

void Scene::warn_no_battle(int module, std::int64_t actorId, std::int64_t groupId) const {
  warn("no battle entry for module " + std::to_string(module) + ", actor " +
       std::to_string(actorId) + ", group " + std::to_string(groupId));
}

void Scene::init() {
  declare_messages();
  register_handlers();
  fill_neighbour_slots();
  register_npc_story_handlers();
  fill_npc_story_slots();
  // Each call of init appends another callback here, so init must run once per scene or the
  // hand-over would reset the state several times.
  L.account.handover.game_entered.push_back([this] { on_game_entered(); });
}

void Scene::declare_messages() {
  using namespace Prot_SceneMSG_ID;
  // The common shape of the replies that carry a verdict: a result that reads -1 and a reason that
  // reads empty when the server leaves them out.
  std::vector<FieldDecl> reply{{"result", -1}, {"reason", ""}};
  L.net.QMProtInclude("Prot_SceneMSG",
                      {
                          {C2S_EnterScene, {{"mapid", -1}, {"tx", -1}, {"ty", -1}}},
                          {S2C_EnterScene, reply},
                          {C2S_QuitScene, {}},
                          {S2C_QuitScene, reply},
                          {C2S_ChangeScene, {}},
                          {S2C_ChangeScene, reply},
                          {C2S_ChangePos, {{"scene_template_id", -1}, {"tx", -1}, {"ty", -1}}},
                          {S2C_ChangePos, {{"result", -1}}},
                          {C2S_UpdateScene, {}},
                          {S2C_UpdateScene,
                           {{"scene_template_id", -1},
                            {"mapid", -1},
                            {"type", -1},
                            {"actor_type", -1},
                            {"actor_id", -1},
                            {"actor_template_id", -1},
                            {"actory_name", ""},
                            {"index", -1},
                            {"magic_weapon_id", -1},
                            {"tx", -1},
                            {"ty", -1}}},
                          {C2S_EnterAgain, {}},
                          {S2C_EnterAgain, reply},
                      });
}

void Scene::register_handlers() {
  using namespace Prot_SceneMSG_ID;
  L.net.QMProtRegHandler(S2C_UpdateScene,
                         [this](int fd, Message& m) { MsgReceSeverUpdateScene(fd, m); });
  L.net.QMProtRegHandler(S2C_EnterAgain,
                         [this](int fd, Message& m) { MsgReceSceneFBChallengeAnagin(fd, m); });
  // MsgOnSceneEnter, MsgOnSceneQuit, MsgOnSceneChange: the replies need nothing done.
  for (int id : {S2C_EnterScene, S2C_QuitScene, S2C_ChangeScene}) {
    L.net.QMProtRegHandler(id, [](int, Message&) {});
  }

  auto& h = L.handlers;
  h.add("QMSceneCreate", [this] { QMSceneCreate(); });
  h.add("QMSceneLeadCharSendPos", [this](int x, int y) { QMSceneLeadCharSendPos(x, y); });
  h.add("QMSceneCharDisplay",
        [this](std::int64_t charId, int ctype, int status, int face, int objectId) {
          QMSceneCharDisplay(charId, ctype, status, face, objectId);
        });
  h.add("MsgSceneMonsterExecuteTrigerEvent",
        [this](std::int64_t actorId) { MsgSceneMonsterExecuteTrigerEvent(actorId); });
  h.add("MsgSceneTransferMatrixTrigerEvent",
        [this](int matrixId) { MsgSceneTransferMatrixTrigerEvent(matrixId); });
}

void Scene::fill_neighbour_slots() {
  L.account_screens.settings.QMSceneSetOtherPlayersBeShow = [this](int v) {
    QMSceneSetOtherPlayersBeShow(v);
  };
  L.hud.functionOpen.scene_type = [this] { return state.globalSceneType.value_or(1); };
  // The main screen builds its parts by the scene's kind and leaves or restores the scene.
  L.hud.scene.globalSceneType = [this] { return state.globalSceneType.value_or(1); };
  L.hud.scene.QMSceneQuit = [this] { QMSceneQuit(); };
  L.hud.scene.QMSceneRecover = [this] { QMSceneRecover(); };

  neighbours.QMCreateMainUI = [this](bool head, bool charInfo, bool right, bool task) {
    L.hud.QMCreateMainUI(head, charInfo, right, task);
  };
  // A built scene runs the feature opening pass: what a level reached elsewhere (a dungeon)
  // opens, opens in the city.
  neighbours.QMJumpSceneOpenFunction = [this] { L.hud.functionOpen.QMJumpSceneOpenFunction(); };
  // A lost battle's advice, once the leader stands again.
  neighbours.QMCreateBattleFieldBox = [this] { L.battle.view.QMCreateBattleFieldBox(); };

  // The battle starts and ends here: a monster touch enters it, and its exit rebuilds the scene.
  neighbours.QMEnterBattleNew = [this](int module, std::int64_t actorId, std::int64_t groupId) {
    L.battle.QMEnterBattleNew(module, actorId, groupId);
  };
  // The battle reads the scene through callbacks, not copies: each looks at state when it is
  // called, so it also sees the fresh state that on_game_entered assigns.
  auto& bn = L.battle.neighbours;
  bn.globalFinishCreatedScene = [this] { return state.globalFinishCreatedScene; };
  bn.globalCurSceneTempId = [this] { return state.globalCurSceneTempId; };
  bn.QMSceneRemove = [this] { QMSceneRemove(); };
  // An exit before the result came is no win: the monster stays.
  bn.QMSceneReturnFromBattle = [this](std::int64_t actorId, std::optional<bool> won, int module) {
    QMSceneReturnFromBattle(actorId, won.value_or(false), module);
  };
  bn.QMSceneReturnFromBattleReplayer = [this](int windowType) {
    QMSceneReturnFromBattleReplayer(windowType);
  };
}

// ---- Scene types and maps ---------------------------------------------------------------------

std::optional<scene::SceneTemplateRow> Scene::QMSceneGetTempSceneInfo(std::int64_t id) {
  auto type = scene::scene_type_of_range(id);
  if (!type) return std::nullopt;
  // Looking a template up also changes the scene type. An id inside a known range stores its type
  // even when the row itself is then not found, while an id outside every range leaves the old
  // type standing.
  state.globalSceneType = *type;
  return scene::scene_template_row(id);
}

// Answers the type without storing it, unlike QMSceneGetTempSceneInfo, so it can be asked about a
// scene still to come. An id outside every range counts as the public city.
int Scene::QMSceneGetSceneType(std::int64_t id) {
  return scene::scene_type_of_range(id).value_or(scene::kPublicCity);
}

const scene::MapLayout* Scene::QMSceneGetMapInfo(std::int64_t mapId) {
  return scene::mapConf(mapId);
}

// ---- Game entry -------------------------------------------------------------------------------

void Scene::on_game_entered() {
  // What an earlier character left in the scene goes: its figures, monsters, mounts and the
  // dungeon's progress. The run-long flags (first scene, the players switch) stay.
  if (state.globalCurScene) QMSceneReleaseRes();
  QMSceneMagicWeaponReset();
  // The new state starts from its defaults and takes over just the two run-long flags. It must
  // replace the old one after the release above, whose test still reads the earlier character's
  // globalCurScene.
  scene::SceneState fresh;
  fresh.globalBeFirstEnterScene = state.globalBeFirstEnterScene;
  fresh.globalBeShowOtherPlayersMovie = state.globalBeShowOtherPlayersMovie;
  state = std::move(fresh);
  show_every_player_ = true;
  L.g.globalCharObjectId.reset();
  L.g.globalCharSceneTx.reset();
  L.g.globalCharSceneTy.reset();
  L.g.globalFinishCreatedLeadChar = false;
  L.g.globalBeInGameScene = false;
  // Nor do the earlier character's task NPCs, stories and walks.
  reset_npcs_and_stories();
  // MsgReceSeverUpdateScene compares this id with the current character's, so after a switch to
  // another character updates are held again until the next hand-over.
  handed_over_char_ = L.g.globalCharId;
  // Releasing comes last: updates applied any earlier would write their scene and figures into the
  // state that is thrown away above.
  release_held_updates();
}

void Scene::release_held_updates() {
  // The list is emptied before the first update is applied, so one that gets held meanwhile lands
  // in a new list and not in the one being walked. Updates go through in the order they came.
  std::vector<HeldUpdate> held = std::move(held_);
  held_.clear();
  for (const HeldUpdate& u : held) apply_update(u, u.actory_name);
}

// ---- Scene update ---------------------------------------------------------------------------

void Scene::MsgReceSeverUpdateScene(int /*fd*/, Message& m) {
  UpdateFields& f = update_fields_;
  f.bind(m.schema());
  auto i = [&](UpdateFields::Name n) { return f.get(m, n).as_int(-1); };
  using F = UpdateFields;
  // The values are listed in the order HeldUpdate declares its members, so a reordering there must
  // be repeated here. The name stays empty because the usual path passes it by reference and needs
  // no copy.
  HeldUpdate u{i(F::tmpl),  i(F::type),  i(F::actorType), i(F::actorId), i(F::actorTmpl),
               i(F::index), i(F::mount), i(F::tx),        i(F::ty),      {}};
  const std::string& name = f.get(m, F::name).text_ref();
  // Both conditions are needed: the login must be finished, and the hand-over must have run for
  // this very character and not for an earlier one.
  bool handed_over = L.g.globalBeFinishLogin && handed_over_char_ == L.g.globalCharId;
  if (!handed_over) {
    // The hand-over into the game has not run for this character: the update waits for it.
    u.actory_name = name;
    held_.push_back(std::move(u));
    return;
  }
  // An update that came after the hand-over but before globalBeFinishLogin rose is still in the
  // list. It goes first, so that a figure's older step cannot overwrite its newer one.
  if (!held_.empty()) release_held_updates();
  apply_update(u, name);
}

void Scene::await_scene_change() {
  const auto& s = state;
  // Each test is one stage of a change under way: its load is timed, it waits for a battle to end,
  // or the scene last named is not the one shown. In these cases the update has already come, and
  // waiting for another could open the reconnect box for nothing.
  if (s.globalSceneBeginLoadDelay != 0 || s.globalBeWaittingChangeScene ||
      s.globalGotoSceneTempId != s.globalCurSceneTempId) {
    return;
  }
  L.net.await_reply({Prot_SceneMSG_ID::S2C_UpdateScene});
}

void Scene::apply_update(const HeldUpdate& u, const std::string& name) {
  std::int64_t tid = u.scene_template_id;
  // The tables never change: a template found with its map once is looked up no more (every
  // step of every figure names the scene it walks in).
  if (tid != known_template_) {
    const auto map = scene::scene_template_map(tid);
    if (!map) {
      warn("scene update for a template the client does not have: " + std::to_string(tid));
      return;
    }
    if (!scene::mapConf(*map)) {
      warn("scene update for template " + std::to_string(tid) + " whose map " +
           std::to_string(*map) + " the client does not have");
      return;
    }
    // Remembered only after both the template and its map were found. An unknown id leaves the
    // earlier value, so it is looked up and reported each time it comes.
    known_template_ = tid;
  }
  // Must be worked out before the next line overwrites the id it compares with.
  bool new_goto = state.globalGotoSceneTempId != tid;
  state.globalGotoSceneTempId = tid;
  auto& s = state;
  // Say scene 10 is shown and an update names 20. Out of battle the change starts and its delay is
  // set, so further updates for 20 skip both branches and just add their figures. In battle the
  // first one sets the waiting flag, more updates for 20 keep the figures gathered so far, and one
  // for 30 empties the tables again.
  if (!s.globalBeWaittingChangeScene && s.globalSceneBeginLoadDelay == 0 &&
      s.globalCurSceneTempId != tid) {
    start_scene_change();
  } else if (s.globalBeWaittingChangeScene && new_goto) {
    // A further change during the same battle: only the newest scene's actors may stay.
    QMSceneMonsterHideArrayCreate();
    s.shared_scene_player_deque.clear();
    s.shared_scene_monster_deque.clear();
    s.shared_scene_npc_deque.clear();
    neighbours.QMTowerChestDataClear();
  }

  // Actor type 4 belongs to the tower's chest slot, which gets the operation along with the
  // chest's data. It never reaches the figure tables.
  if (u.actor_type == 4) {
    neighbours.QMTowerChestDataSave(static_cast<int>(u.type), u.actor_id, u.actor_template_id, name,
                                    static_cast<int>(u.tx), static_cast<int>(u.ty));
    return;
  }
  // Handled before the tile check: a removal without tiles reads -1 for both, would be refused
  // there, and the figure would stay in the scene.
  if (u.type == 3) {
    // A removal names no tile.
    QMSceneCharUpdate(3, u.actor_id, static_cast<int>(u.actor_type), u.actor_template_id, name,
                      u.index, 0, 0, u.magic_weapon_id);
    return;
  }
  if (!tile_ok(u.tx) || !tile_ok(u.ty)) {
    warn("scene update with a tile outside every map: " + std::to_string(u.tx) + "," +
         std::to_string(u.ty));
    return;
  }
  QMSceneCharUpdate(static_cast<int>(u.type), u.actor_id, static_cast<int>(u.actor_type),
                    u.actor_template_id, name, u.index, static_cast<int>(u.tx),
                    static_cast<int>(u.ty), u.magic_weapon_id);
}

// Clears away the old scene and empties the figure tables for the new one, then either times the
// load or leaves it to QMSceneRecover after the battle. The caller must have set
// globalGotoSceneTempId, which is read here unchecked, and must add the update's own figure only
// afterwards, or it would be emptied with the rest.
void Scene::start_scene_change() {
  auto& s = state;
  forget_scene_marks();
  neighbours.QMSceneWorldBossUIInit();
  neighbours.QMScenePublicBossUIInit();
  s.globalSceneAutoGuideRunBeStill = false;
  neighbours.QMSceneAutoGuideInit();
  // The leader's auto battle survives a change only when the scene left or the scene entered is a
  // tower floor. globalSceneType still holds the old scene's type here, since the new one is
  // stored when the load begins.
  if (s.globalSceneType != scene::kTowerFloor &&
      QMSceneGetSceneType(*s.globalGotoSceneTempId) != scene::kTowerFloor) {
    s.globalLeaderBeAutoBattle = false;
  }
  L.host.CQMcloseLoadingView();
  QMSceneReleaseRes();
  QMSceneMagicWeaponReset();
  QMSceneMonsterHideArrayCreate();
  s.shared_scene_player_deque.clear();
  s.shared_scene_monster_deque.clear();
  s.shared_scene_npc_deque.clear();
  neighbours.QMTowerChestDataClear();
  if (!L.g.globalBattling) {
    // A point in time, not a duration, with 0 meaning that no load is pending. At clock 5000 it
    // becomes 5300, and QMSceneLoop loads in the first frame whose clock is past that, so 5301 but
    // not 5300.
    s.globalSceneBeginLoadDelay = L.host.CQMUtilGetSysTick() + 300;
    L.g.globalBeInGameScene = false;
    reset_layers_and_show_loading(true);
    L.account_screens.server.QMSwitchDataClean();
    L.account_screens.create.QMCleanCreateData();
    L.host.CQMremoveSpriteFramesFromFile("uitexture/uiLogIn/logIn.plist");
    L.host.CQMStartRequestRunning();
  } else {
    // During a battle the layers are left alone and no load is timed. QMSceneRecover finds this
    // flag once the battle is over and times the load then.
    s.globalBeWaittingChangeScene = true;
  }
}

// What marks the scene standing now: a new one (or the same one again) is built from nothing.
void Scene::forget_scene_marks() {
  auto& s = state;
  s.globalFinishCreatedScene = false;
  L.g.globalFinishCreatedLeadChar = false;
  s.globalSceneMonsterFirstIndex.reset();
  s.globalFBGuideDestination.clear();
  s.globalFBPlayingDirectDes.clear();
  s.globalSceneBossPos.clear();
  s.sceneMatrixObjectId.reset();
}

void Scene::reset_layers_and_show_loading(bool drop_game_version) {
  L.host.CQMResetCharLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideCharlayer);
  L.host.CQMResetEffectLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideEffectLayer);
  L.host.CQMResetUILayer();
  L.guide.QMGuideResetLayer(guide_layer::guideUILayer);
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  L.host.CQMResetInterFaceLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  if (drop_game_version) L.host.scene.CQMdeleteGameVersion();
  L.host.battle.CQMResetSceneLayerAndShowLoading();
  L.guide.QMGuideResetLayer(guide_layer::guideSceneLayer);
}

// ---- Per frame ----------------------------------------------------------------------------

void Scene::QMSceneLoop(std::int64_t tick) {
  leader_created_this_frame_ = false;
  auto& s = state;
  if (L.g.globalBeFinishLogin && s.globalSceneBeginLoadDelay != 0 &&
      s.globalSceneBeginLoadDelay < L.host.CQMUtilGetSysTick()) {
    // The lookup also stores the new scene type, which QMSceneCreate and scene_entered branch on.
    s.globalCurScene =
        s.globalGotoSceneTempId ? QMSceneGetTempSceneInfo(*s.globalGotoSceneTempId) : std::nullopt;
    // The delay is left set, which is what makes the next frame try again. The rest of this
    // frame's steps are skipped as well.
    if (!s.globalCurScene) return;  // tried again next frame
    neighbours.QMSceneNpcCreateNpcDeque();
    // From here the scene shown and the scene wanted are the same, so apply_update takes further
    // updates for it as figures and starts no second change.
    s.globalCurSceneTempId = s.globalGotoSceneTempId;
    s.globalSceneBeginLoadDelay = 0;
    // Tells scene_entered that this is a newly entered scene and not a rebuild of the same one,
    // for which QMSceneRecover sets it to false.
    s.globalBeSceneChange = true;
    L.host.CQMStopRequestRunning();
    QMSceneLoadingRes();
  }
  QMSceneCharLoopDisplay();
  QMSceneMagicWeaponLoadingLoop();
  QMSceneFBGuideDisplay();
  neighbours.QMSceneAutoGuideLoop(tick);
}

// Repeats the conditions under which the steps of QMSceneLoop have work, without changing
// anything. A condition added to a step must be added here too, or a frame may end early and leave
// that work undone until something else wakes it.
void Scene::frame_due(FrameDue& due) const {
  const auto& s = state;
  if (L.g.globalBeFinishLogin && s.globalSceneBeginLoadDelay != 0) {
    due.after(s.globalSceneBeginLoadDelay);
  }
  if (figures_due()) due.now();
  if (L.g.globalBeFinishLogin && s.globalFinishCreatedScene &&
      !s.sharedSceneMgWeaponWaitDeque.empty()) {
    due.now();
  }
  // The way guide is due only while its destination differs from the one already playing. Once
  // they are equal it asks for no more frames.
  if (L.g.globalFinishCreatedLeadChar && s.globalSceneType == scene::kDungeon &&
      s.globalFBGuideDestination.set() &&
      !(s.globalFBGuideDestination == s.globalFBPlayingDirectDes)) {
    due.now();
  }
  autoguide_due(due);
}

// ---- Building, entering, removing and restoring ---------------------------------------------

void Scene::QMSceneCreate() {
  auto& s = state;
  // Without a loaded scene row there is nothing to build, so a call that comes too early does
  // nothing.
  if (!s.globalCurScene) return;
  const scene::MapLayout* map = QMSceneGetMapInfo(s.globalCurScene->map_id);
  if (!map) {
    warn("no map layout " + std::to_string(s.globalCurScene->map_id));
    return;
  }
  neighbours.SetSceneId(map->map_id);
  int type = s.globalSceneType.value_or(scene::kPublicCity);
  int obj = 0;
  // Holds obj by reference, so each case must create the scene object before calling it. Called
  // sooner, it would load the pictures into object 0.
  auto near = [&] {
    for (const auto& p : map->pic_001) L.host.scene.CQMSceneLoadBgView(obj, 1, p);
  };
  // Only the city gets the second picture layer and a portal, where portal id 0 means the map has
  // none. Tower floors get their own transfer and chests, and every other type just the first
  // layer.
  switch (type) {
    case scene::kPublicCity:
      obj = L.host.scene.CQMSceneCreateNew(1, 1);
      s.globalCurSceneObjectId = obj;
      near();
      for (const auto& p : map->pic_002) L.host.scene.CQMSceneLoadBgView(obj, 2, p);
      if (map->portal_id != 0) {
        QMSceneTransferMatrixCreate(map->portal_id, map->portal_pos.x, map->portal_pos.y);
      }
      break;
    case scene::kTowerFloor:
      obj = L.host.scene.CQMSceneCreateNew(2, 0);
      s.globalCurSceneObjectId = obj;
      near();
      neighbours.qmTowerTransferCreate(*map);
      neighbours.QMTowerCreateChestInScene(obj);
      break;
    default:
      obj = L.host.scene.CQMSceneCreateNew(2, 1);
      s.globalCurSceneObjectId = obj;
      near();
      break;
  }
  L.host.CQMSpriteVisible(obj, 0);
  // Marks the scene object as built, which is also what QMSceneRemove tests. The leader has a flag
  // of its own, set later in scene_entered.
  s.globalFinishCreatedScene = true;
  L.g.globalBeInGameScene = true;
  // Dungeons play music 3 and tower floors 4. Everything else, the boss scenes included, plays 1
  // like the city.
  L.ui.QMAudioMusicPlaying(type == scene::kDungeon ? 3 : type == scene::kTowerFloor ? 4 : 1);
  // QMSceneHeadmostWindowCreate
  if (s.globalSceneCreatedWithWindowType == 1) neighbours.QMPvpSceneLoad();
  // The window type counts for one build: QMSceneReturnFromBattleReplayer sets it, and without
  // this reset the next ordinary build would open the same window again.
  s.globalSceneCreatedWithWindowType = 0;
  neighbours.QMJumpSceneOpenFunction();
  neighbours.QMTowerUIRaidingShow();
}

// Finishes what QMSceneCreate began: it puts the main screen over the scene, runs what entering
// calls for, closes the loading view and shows the scene object that was built hidden.
void Scene::scene_entered() {
  auto& s = state;
  L.g.globalFinishCreatedLeadChar = true;
  L.ui.QMMsgEffectPlayLevelUpEffect();
  // The menu layer is emptied before the main screen is made. In the other order the reset could
  // take the new screen's parts with it.
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  int type = s.globalSceneType.value_or(scene::kPublicCity);
  // The city gets all four parts of the main screen, dungeons and tower floors lack the right bar,
  // and the remaining types show the character info alone.
  switch (type) {
    case scene::kPublicCity:
      neighbours.QMCreateMainUI(true, true, true, true);
      break;
    case scene::kDungeon:
    case scene::kTowerFloor:
      neighbours.QMCreateMainUI(true, true, false, true);
      break;
    default:
      neighbours.QMCreateMainUI(false, true, false, false);
      break;
  }
  if (type == scene::kTowerFloor) neighbours.QMTowerSceneUICreate();
  if (type == scene::kWorldBoss) neighbours.QMSceneWorldBossUICreate();
  if (type == scene::kPublicBoss) neighbours.QMScenePublicBossUICreate();
  // A newly entered scene may play its story. A scene built again, as after a battle, is instead
  // judged for whether the dungeon is finished.
  if (s.globalBeSceneChange) {
    neighbours.QMSceneEnterPlayingTaskStory();
  } else {
    QMSceneFBFinishJudge();
  }
  QMSceneGetNextWayGuidePos();
  neighbours.QMSceneAtuoGuideRunStill();
  s.globalSceneAutoGuideButtonShowTick = L.host.CQMUtilGetSysTick() + 80;
  // Set by QMSceneReturnFromBattle after a lost battle of module 2. The advice waits until here
  // because the layers are rebuilt in between, and clearing the flag keeps it from showing twice.
  if (s.globalBePopBatFailedGuideWin) {
    neighbours.QMCreateBattleFieldBox();
    s.globalBePopBatFailedGuideWin = false;
  }
  L.host.CQMcloseLoadingView();
  // The scene object was built hidden; it shows once the leader stands.
  if (s.globalCurSceneObjectId) L.host.CQMSpriteVisible(*s.globalCurSceneObjectId, 1);
  // QMSceneFirstEntered
  if (s.globalBeFirstEnterScene) {
    L.host.scene.CQMGardenQueryProduct();
    L.host.scene.CQMShareIsHaveRecord();
    s.globalBeFirstEnterScene = false;
  }
}

// Takes down what is drawn but keeps the records of players, monsters and NPCs, so that
// QMSceneRecover can build the same scene again. A scene not built, or already removed, is left as
// it is.
void Scene::QMSceneRemove() {
  auto& s = state;
  if (!s.globalFinishCreatedScene) return;
  L.g.globalBeInGameScene = false;
  for (auto& [id, p] : s.shared_scene_player_deque.deque) p.objectId.reset();
  // Each player has just lost its figure, so the next pass has to look at all of them and not only
  // at those an update moved. The look_through flags below do the same for monsters and NPCs.
  show_every_player_ = true;
  for (auto& [id, m] : s.shared_scene_monster_deque.deque) m.objectId.reset();
  for (auto& [id, n] : s.shared_scene_npc_deque.deque) n.objectId.reset();
  s.shared_scene_monster_deque.look_through = s.shared_scene_npc_deque.look_through = true;
  L.g.globalCharObjectId.reset();
  s.globalFinishCreatedScene = false;
  L.g.globalFinishCreatedLeadChar = false;
  s.globalSceneMonsterFirstIndex.reset();
  s.globalFBGuideDestination.clear();
  s.globalFBPlayingDirectDes.clear();
  s.sceneMatrixObjectId.reset();
  s.globalCurSceneObjectId.reset();
  neighbours.QMSceneAutoGuideInit();
  neighbours.QMSceneWorldBossUIInit();
  neighbours.QMScenePublicBossUIInit();
  L.host.CQMResetSceneLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideSceneLayer);
  L.host.CQMResetInterFaceLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  QMSceneReleaseRes();
}

void Scene::QMSceneRecover() {
  auto& s = state;
  // A change that waited for a battle is carried out even when a later update named the
  // scene shown before: its tables were emptied for it.
  if (s.globalCurSceneTempId != s.globalGotoSceneTempId || s.globalBeWaittingChangeScene) {
    // The second half of the test matters when 10 is shown and a battle sees updates for 20 and
    // then 10 again. The two ids match, yet the tables were emptied on the way, so the scene must
    // be loaded as after any change.
    s.globalSceneBeginLoadDelay = L.host.CQMUtilGetSysTick() + 300;
    L.g.globalBeInGameScene = false;
    s.globalBeWaittingChangeScene = false;
    reset_layers_and_show_loading();
    L.host.CQMStartRequestRunning();
    return;
  }
  if (!s.globalCurScene) return;  // no scene was ever loaded
  // A screen that stood over the scene without removing it (the personal city) is left the
  // same way: the scene is built again from its records, so that its entry runs to its end
  // (the leader, the main screen, the loading view closed).
  if (s.globalFinishCreatedScene) QMSceneRemove();
  // The same scene is built again, so scene_entered judges the dungeon's progress and does not
  // play the entry story a second time.
  s.globalBeSceneChange = false;
  QMSceneLoadingRes();
}

// Writes the battle's outcome into the scene's records and then has the scene rebuilt from them.
// Module 1 changes no record, whether won or lost.
void Scene::QMSceneReturnFromBattle(std::optional<std::int64_t> actorId, bool bWin, int moduleId) {
  auto& s = state;
  if (moduleId == 3) neighbours.QMGetTowerAutoInfo();
  if (moduleId != 1) {
    if (bWin) {
      // The monster's record must go before the rebuild below, or the beaten monster would be
      // given a figure again. Without an actor id no record is removed.
      if (actorId) s.shared_scene_monster_deque.remove(*actorId);
    } else {
      scene::ScenePlayer* leader = s.shared_scene_player_deque.get(L.g.globalCharId);
      const scene::MapLayout* map =
          s.globalCurScene ? QMSceneGetMapInfo(s.globalCurScene->map_id) : nullptr;
      // After a loss the leader's record moves to the map's entrance, so the rebuilt figure stands
      // there and not where the fight began. The record can be missing when a scene change during
      // the battle emptied the players, and then nothing is moved.
      if (leader && map) {
        leader->tx = map->entrance_pos.x;
        leader->ty = map->entrance_pos.y;
      }
      if (moduleId == 2) s.globalBePopBatFailedGuideWin = true;
      if (moduleId == 4) neighbours.QMSceneWorldBossResetCountDownTimeExitBattleFailed();
      if (moduleId == 5) neighbours.QMScenePublicBossExitBattleInFalied();
      s.globalSceneAutoGuideRunBeStill = false;
    }
  }
  // Comes last, because the rebuild reads the records and flags changed above.
  QMSceneRecover();
}

void Scene::QMSceneReturnFromBattleReplayer(int windowType) {
  // Must be set before the recovery, since QMSceneCreate reads it while the scene is being built.
  state.globalSceneCreatedWithWindowType = windowType;
  QMSceneRecover();
}

void Scene::QMSceneQuit() {
  // The player leaves for the scene the server names: its reply or the box.
  if (L.net.send(Prot_SceneMSG_ID::C2S_QuitScene) > 0) {
    // Awaited only when the send reported success. After a failed send no answer can come to this
    // request.
    L.net.await_reply({Prot_SceneMSG_ID::S2C_QuitScene, Prot_SceneMSG_ID::S2C_UpdateScene});
  }
}

void Scene::QMSceneSetBeInGameScene(bool beIn) {
  L.g.globalBeInGameScene = beIn;
}

void Scene::QMSceneSetOtherPlayersBeShow(int value) {
  // The setting is inverted: 1 hides the other players and stores false, any other value shows
  // them. The host's saved data gets the value as it came.
  state.globalBeShowOtherPlayersMovie = value != 1;
  L.host.account.CQMSetXMLData("Screen", value);
  // Players that have a figure get the animation of their present status run again under the new
  // setting. Those without a figure have nothing to run and are passed over.
  for (auto& [id, p] : state.shared_scene_player_deque.deque) {
    if (p.objectId) L.host.scene.CQMCharMovieRunningMovie(*p.objectId, p.status, 1);
  }
}

}  // namespace qm
