// The walking scene: scene types and changes from the server's scene updates, the scene's
// resources, the leader and other players with their mounts, monsters and their battle
// triggers, dungeon progress and portals.
//
// The module keeps tiles and ids; the host draws, walks and animates the figures and calls the
// scene back by fixed names. What the scene needs of features built later (NPCs, stories,
// auto-walk, the main screen, the tower and the bosses, the battle entry) are slots in
// `neighbours`, each with a harmless default, filled by those features' modules.
// Started after the battle, the scene fills the battle entry and the battle's scene slots.
//
// NPCs, paths and stories: the map grid and the host's path-search callbacks, the task walk
// (GetTaskPos), the dungeon auto-walk and the idle walk in the city, the scene's NPCs with their
// task marks and dialogs, the story manager with its played flags, the story NPCs and the plot
// player. What they need of the quests are the slots of `quests` (SceneQuests).
//
// For the guide and the assistant: QMSceneAutoGuideStop / QMSceneSetAutoGuideRunBeStill stop
// and start the auto-walk, npc_walk_target(npcId) gives the tile of an NPC to walk to.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "runtime/due.h"
#include "runtime/slot.h"
#include "scene/finish_record.h"
#include "scene/scene_npc_state.h"
#include "scene/scene_state.h"
#include "scene/scene_tables.h"

namespace qm::scene {
struct NpcRow;
}  // namespace qm::scene

namespace qm {

class Logic;
class Scene;

// Scene message ids.
namespace Prot_SceneMSG_ID {
inline constexpr int C2S_EnterScene = 3000;
inline constexpr int S2C_EnterScene = 3001;
inline constexpr int C2S_QuitScene = 3002;
inline constexpr int S2C_QuitScene = 3003;
inline constexpr int C2S_ChangeScene = 3004;
inline constexpr int S2C_ChangeScene = 3005;
inline constexpr int C2S_ChangePos = 3006;
inline constexpr int S2C_ChangePos = 3007;
inline constexpr int C2S_UpdateScene = 3008;
inline constexpr int S2C_UpdateScene = 3009;
inline constexpr int C2S_EnterAgain = 3010;
inline constexpr int S2C_EnterAgain = 3011;
}  // namespace Prot_SceneMSG_ID

// What the NPCs, the task walk and the stories need of the quests; each harmless until the
// quests fill it.
struct SceneQuests {
  // The target id of a task (an NPC, monster group, monster or dungeon); none: no target.
  Slot<std::optional<std::int64_t>(std::int64_t taskId)> QMGetTargetByTaskId{"QMGetTargetByTaskId"};
  // The talk of a talk task with its NPC (the quests send it to the server).
  Slot<void(std::int64_t taskId, std::int64_t npcId)> QMFinishNPCTalk{"QMFinishNPCTalk"};
  // The last main task the task status reported; 9888888 when none was.
  Slot<std::int64_t()> QMGetCurTask{"QMGetCurTask", [] { return std::int64_t{9888888}; }};
  // The ids of the current branch tasks.
  Slot<std::vector<std::int64_t>()> QMGetBranchTaskTable{"QMGetBranchTaskTable"};
  // The words of a task's row (task_gettable); none for a task without a row.
  Slot<std::optional<scene::TaskWords>(std::int64_t taskId)> task_words{"task_words"};
  // Queues the task-complete reward window of a finished task's record.
  Slot<void(const quests::FinishRecord& finish)> QMPushTaskProtDeque{"QMPushTaskProtDeque"};
  // Starts the task walk of the current main task when it is an early one.
  Slot<void()> QMAutoClickTaskMenu{"QMAutoClickTaskMenu"};
};

// What the scene needs of other features: the slots, each harmless until its feature fills it.
// Those whose default does more than nothing get it from the scene (see Scene::Scene).
struct SceneNeighbours {
  explicit SceneNeighbours(Scene& scene);
  // The battle entry: (battle module number, actor id, monster group id).
  Slot<void(int module, std::int64_t actorId, std::int64_t groupId)> QMEnterBattleNew{
      "QMEnterBattleNew"};
  // The main screen over the scene, with its head bar, character info, right bar, task bar.
  Slot<void(bool head, bool charInfo, bool right, bool task)> QMCreateMainUI{"QMCreateMainUI"};
  // The monster-group row the scene reads; none when the group has no row.
  Slot<std::optional<scene::MonsterGroupInfo>(std::int64_t groupId)> monster_group{"monster_group"};
  // The mount row the scene reads (the mounts' table); none when the mount has no row: the
  // rider walks at the speed on foot.
  Slot<std::optional<scene::RideInfo>(std::int64_t mountId)> ride{"ride"};
  // The current main task id; none when there is none.
  Slot<std::optional<std::int64_t>()> QMTaskGetMainTaskId{"QMTaskGetMainTaskId"};
  // The dungeon score request of the current dungeon.
  Slot<void()> SendFBScore{"SendFBScore"};

  // The NPC table of the loading scene and the NPCs' task marks.
  Slot<void()> QMSceneNpcCreateNpcDeque{"QMSceneNpcCreateNpcDeque"};
  Slot<void(int objectId, bool on)> QMNPCSetIshaveDialog{"QMNPCSetIshaveDialog"};
  // Stories of entering and leaving a scene; the defeat advice; the task walk in the city.
  Slot<void()> QMSceneEnterPlayingTaskStory{"QMSceneEnterPlayingTaskStory"};
  Slot<void()> QMSceneLeavePlayingTaskStory{"QMSceneLeavePlayingTaskStory"};
  Slot<void()> QMCreateBattleFieldBox{"QMCreateBattleFieldBox"};
  Slot<void()> QMGoingToFindRoad{"QMGoingToFindRoad"};
  // Auto-walk.
  Slot<void()> QMSceneAutoGuideInit{"QMSceneAutoGuideInit"};
  Slot<void()> QMSceneAtuoGuideRunStill{"QMSceneAtuoGuideRunStill"};
  Slot<void(std::int64_t tick)> QMSceneAutoGuideLoop{"QMSceneAutoGuideLoop"};
  // Path search, feature opening by scene, the tournament screen.
  Slot<void(int mapId)> SetSceneId{"SetSceneId"};
  Slot<void()> QMJumpSceneOpenFunction{"QMJumpSceneOpenFunction"};
  Slot<void()> QMPvpSceneLoad{"QMPvpSceneLoad"};
  // The guide.
  // A task has begun (0) or is done (1), for the guide.
  // The assistant's walk to an NPC is over.
  Slot<void()> QMHelperMoveToNpcComplete{"QMHelperMoveToNpcComplete"};
  // The tower's and the arena's stores, opened from the NPCs' dialogs.
  Slot<void()> QMTowerStoreUICreate{"QMTowerStoreUICreate"};
  Slot<void()> QMArenaStoreUICreate{"QMArenaStoreUICreate"};
  // The tower.
  Slot<void(int op, std::int64_t chestId, std::int64_t templateId, const std::string& name, int tx,
            int ty)>
      QMTowerChestDataSave{"QMTowerChestDataSave"};
  Slot<void()> QMTowerChestDataClear{"QMTowerChestDataClear"};
  Slot<void(int scene)> QMTowerCreateChestInScene{"QMTowerCreateChestInScene"};
  Slot<void(const scene::MapLayout& row)> qmTowerTransferCreate{"qmTowerTransferCreate"};
  Slot<void()> qmTowerSelectTransferHandler{"qmTowerSelectTransferHandler"};
  Slot<void()> QMTowerSceneUICreate{"QMTowerSceneUICreate"};
  Slot<void()> QMTowerUIRaidingShow{"QMTowerUIRaidingShow"};
  Slot<void()> QMGetTowerAutoInfo{"QMGetTowerAutoInfo"};
  // The boss scenes.
  Slot<void()> QMSceneWorldBossUIInit{"QMSceneWorldBossUIInit"};
  Slot<void()> QMScenePublicBossUIInit{"QMScenePublicBossUIInit"};
  Slot<void()> QMSceneWorldBossUICreate{"QMSceneWorldBossUICreate"};
  Slot<void()> QMScenePublicBossUICreate{"QMScenePublicBossUICreate"};
  Slot<void()> QMSceneWorldBossSendProtCheckBattle{"QMSceneWorldBossSendProtCheckBattle"};
  Slot<void()> QMScenePublicBossSendProtBattleCheck{"QMScenePublicBossSendProtBattleCheck"};
  Slot<void()> QMSceneWorldBossResetCountDownTimeExitBattleFailed{
      "QMSceneWorldBossResetCountDownTimeExitBattleFailed"};
  Slot<void()> QMScenePublicBossExitBattleInFalied{"QMScenePublicBossExitBattleInFalied"};
};

// The guide layer of the scene.
inline constexpr int guideSceneLayer = 1;

class Scene {
 public:
  explicit Scene(Logic& logic);
  // Declares the scene messages, registers the handlers and fills the neighbours' slots.
  void init();

  // ---- Per frame -----------------------------------------------------------------------
  // Each frame step and when it next has work if nothing comes in (read after the frame ran).
  void QMSceneLoop(std::int64_t tick);
  void frame_due(FrameDue& due) const;
  void QMTaskStoryCacheLoop();
  void story_cache_due(FrameDue& due) const;

  // ---- Scene types and maps ---------------------------------------------------------------
  std::optional<scene::SceneTemplateRow> QMSceneGetTempSceneInfo(std::int64_t templateId);
  static int QMSceneGetSceneType(std::int64_t templateId);
  static const scene::MapLayout* QMSceneGetMapInfo(std::int64_t mapId);

  // ---- Scene messages and changes ---------------------------------------------------------
  void MsgReceSeverUpdateScene(int fd, Message& msg);
  // A reply that moves the player (a dungeon or a floor entered) is followed by the new
  // scene's update: until it comes nothing is left to do where the player stands, so its
  // absence opens the reconnect box (nothing is awaited when the change is under way).
  void await_scene_change();
  void QMSceneCreate();
  void QMSceneRemove();
  void QMSceneRecover();
  void QMSceneReturnFromBattle(std::optional<std::int64_t> actorId, bool bWin, int moduleId);
  void QMSceneReturnFromBattleReplayer(int windowType);
  void QMSceneQuit();
  void QMSceneSetBeInGameScene(bool beIn);
  void QMSceneSetOtherPlayersBeShow(int value);
  // The hand-over into the game ran: the scene state of an earlier character is forgotten and
  // the scene updates held until now go through.
  void on_game_entered();

  // ---- Resources ----------------------------------------------------------------------------
  void QMSceneLoadingRes();
  void QMSceneReleaseRes();
  void QMSceneAddCharAnimToAnimTab();
  void QMSceneAddSceneResToTab();

  // ---- Figures --------------------------------------------------------------------------------
  void QMSceneCharUpdate(int opType, std::int64_t actorId, int actorType,
                         std::int64_t actorTemplateId, const std::string& name, std::int64_t index,
                         int tx, int ty, std::int64_t mountId);
  void QMScenePlayerUpdate(int opType, std::int64_t actorId, std::int64_t templateId,
                           const std::string& name, int tx, int ty, std::int64_t mountId);
  std::optional<int> QMScenePlayerGetLeaderStatus();
  void QMSceneCharLoopDisplay();
  bool figures_due() const;  // whether QMSceneCharLoopDisplay has a figure to make or mark
  void QMSceneLeadCharSendPos(int x, int y);
  void QMSceneCharDisplay(std::int64_t charId, int ctype, int status, int faceToSide, int objectId);
  static const std::string& _SceneCharStatusToCharAnimKeyStr(int status);
  void QMRegNpcBubbling(int objectId, std::int64_t groupId);

  // ---- Mounts ----------------------------------------------------------------------------------
  void QMSceneMagicWeaponAdd(std::int64_t mgwpId, int charType, std::int64_t charId);
  void QMSceneMagicWeaponDelete(std::int64_t mgwpId, int charType, std::int64_t charId);
  void QMSceneMagicWeaponPushReferenceArray(const std::string& plist, int charType,
                                            std::int64_t charId);
  void QMSceneMagicWeaponEraseReferenceArray(const std::string& plist, int charType,
                                             std::int64_t charId);
  bool QMSceneMagicWeaponBeLoaded(std::int64_t mgwpId);
  void QMSceneMagicWeaponLoadingLoop();
  void QMSceneMagicWeaponReset();

  // ---- Dungeon progress and portals -----------------------------------------------------
  void QMSceneGetNextWayGuidePos();
  std::optional<scene::Tile> QMSceneReturnFBGuideDestination() const;
  void QMSceneFBGuideDisplay();
  void QMSceneFBFinishJudge();
  void QMSceneFBGradeResult();
  void MsgReceSceneFBChallengeAnagin(int fd, Message& msg);
  int QMSceneTransferMatrixCreate(int matrixId, int tx, int ty);
  void MsgSceneTransferMatrixTrigerEvent(int matrixId);
  void QMSceneTransferMatrixSetOpenTriggerListen(bool bListen);

  // ---- Monsters --------------------------------------------------------------------------
  void MsgSceneMonsterExecuteTrigerEvent(std::int64_t actorId);
  void QMSceneMonsterUpdate(int opType, std::int64_t actorId, std::int64_t groupId,
                            const std::string& name, std::int64_t index, int tx, int ty,
                            std::int64_t mountId);
  void QMSceneMonsterGetFirstIndexInfo();
  void QMSceneMonsterHideArrayCreate();
  void QMSceneMonsterControlShow(std::int64_t taskId);

  // ---- Map grid and path-search callbacks ----------------------------------------------
  void SetSceneId(int mapId);
  int GetMapWidth(std::int64_t mapId) const;
  int GetMapHeight(std::int64_t mapId) const;
  int GetMapTileWidth(std::int64_t mapId) const;
  int GetMapTileHeight(std::int64_t mapId) const;
  void IniWallData(std::int64_t mapId);
  bool isWallAtTileCoord(int x, int y, std::int64_t mapId) const;
  bool isShelterAtTileCoord(int x, int y, std::int64_t mapId) const;
  bool findReplace(int curx, int cury, int desx, int desy, std::int64_t mapId);
  int GetTaskPos(std::int64_t taskId);
  void startSearchRoud(std::int64_t taskId);
  void GoMaxFB();
  void SetMaxfbid(std::int64_t id);
  std::optional<std::int64_t> QMFindFBIdByMonsterId(std::int64_t id) const;
  // The tile to walk to for an NPC: its tile in the scene, else its place in the city.
  std::optional<scene::Tile> npc_walk_target(std::int64_t npcId);

  // ---- Auto-walk ------------------------------------------------------------------------
  void QMSceneAutoGuideLoop(std::int64_t tick);
  void autoguide_due(FrameDue& due) const;
  void QMSceneAutoGuideInit();
  void QMSceneAutoGuidePause();
  void QMSceneAutoGuideStop();
  void QMSceneSetAutoGuideRunBeStill(bool still);
  void QMSceneAtuoGuideRunStill();
  void QMSceneAutoGuideButtonShow();
  void QMSceneAutoGuideButtonHide();
  void QMSceneAutoGuideButtonOnClick();
  void QMSceneAutoGuideInRuningPromptCreate();
  void QMSceneAutoGuideInRuningPromptUpdate(std::int64_t tick);
  void QMSetglobalScenePopWinBeExist(bool exist);
  void QMSceneSetPopWinBeExist(bool exist);
  // The host's word that one of its own windows stands over the scene (or that the last one
  // went): it holds only the city's idle walk, so the pop-up queue goes on under the window.
  void QMSceneSetWindowOverScene(bool over);

  // ---- NPCs and dialogs -------------------------------------------------------------------
  void QMSceneNpcCreateNpcDeque();
  void MsgSceneNpcExecuteTrigerEvent(std::int64_t npcId);
  void QMSceneNpcDisplay(std::int64_t npcId, int objectId, int status, int faceToSide, int kind);
  void QMNpcInsertTaskNpc(std::int64_t taskId, std::int64_t npcId);
  void QMNpcDeleteTaskNpc(std::int64_t npcId);
  std::optional<std::int64_t> QMNpcGetTaskNpc(std::int64_t npcId) const;
  scene::SceneNpc* _get_scene_npc(std::int64_t npcId);
  void OnSelectFuncTip(int functionOpenId);
  void OnClickFuncTip(int buttonId);
  void QMNPCDestructor();

  // ---- Stories ------------------------------------------------------------------------------
  void QMStoryManagerAcceptTask(std::int64_t taskId);
  void QMStoryManagerFinishTask(std::int64_t taskId, const quests::FinishRecord& finish);
  void QMStoryManagerStartPlayingStory(std::int64_t taskId, const std::string& story, int module,
                                       std::optional<std::int64_t> groupId);
  void QMStoryManagerEndPlayingStory();
  void QMSceneEnterPlayingTaskStory();
  void QMSceneLeavePlayingTaskStory();
  void QMBattleStartPlayingTaskStory();
  void QMBattleEndPlayingTaskStory();
  // Plays a story text, then the continuation; an empty text runs the continuation at once.
  void QMBattleSession(const std::string& story, std::function<void()> next, int plotType);

  // ---- Story NPCs and the plot player --------------------------------------------------
  void QMSceneStoryNpcReset(const std::vector<int>& npcIds,
                            const std::vector<std::string_view>& positions);
  void QMSceneStoryNpcClear();
  void QMSceneStoryNpcDelete();
  void QMSceneStoryNpcCreate();
  void QMPlayPlotsession(const std::string& plot, std::function<void()> next,
                         std::optional<int> plotType);
  void QMPlayPlotsessionManagered(int key, const std::string& plot, std::function<void()> next);
  void QMClickPlot();
  void onClickManhua(int page);
  void QMClickPageTurn(double dt);
  void QMSessionDestructorInterface();
  std::string QMGetpng(std::optional<std::int64_t> id) const;
  std::string QMGetname(const std::string& who) const;

  scene::SceneState state;
  scene::AStarState astar;
  scene::AutoGuideState autoGuide;
  // Kept across scenes: the host says it only when its windows change.
  bool windowOverScene = false;
  scene::NpcTalkState npcTalk;
  scene::StoryState story;
  scene::PlotState plot;
  scene::StoryNpcState storyNpcs;
  SceneNeighbours neighbours;
  SceneQuests quests;
  void warn_no_battle(int module, std::int64_t actorId, std::int64_t groupId) const;
  void tell_host_the_map(int mapId);

  // Scene updates that came before the hand-over into the game, let through once it ran.
  struct HeldUpdate {
    std::int64_t scene_template_id, type, actor_type, actor_id, actor_template_id, index,
        magic_weapon_id, tx, ty;
    std::string actory_name;
  };
  const std::vector<HeldUpdate>& held_updates() const { return held_; }

 private:
  void declare_messages();
  void register_handlers();
  void fill_neighbour_slots();
  void apply_update(const HeldUpdate& u, const std::string& name);
  void release_held_updates();
  void start_scene_change();
  void forget_scene_marks();
  // Every layer reset, each told to the guide, and the loading view over the scene layer; the
  // first entry also drops the version label of the login screens.
  void reset_layers_and_show_loading(bool drop_game_version = false);
  void scene_entered();
  void create_leader_figure();
  void create_monster_figure(scene::SceneMonster& m);
  void create_npc_figure(scene::SceneNpc& n);
  // Whether a monster or an NPC of the scene wants its figure made (or an NPC its mark).
  bool monster_figures_due() const;
  bool npc_figures_due() const;
  // The figure's animation for that status (its mount's in `movie`), worked out again only when
  // its template, its mount or the loaded mount sheets changed; none when it has none.
  const BasicAnim* figure_look(scene::FigureMovie& movie, std::int64_t templateId,
                               std::int64_t mountId, int status);
  double speed_with_mount(std::int64_t mountId) const;
  void rerun_movie(int charType, std::int64_t id);
  void warn(const std::string& line) const;
  void register_npc_story_handlers();
  void fill_npc_story_slots();
  void reset_npcs_and_stories();
  void open_npc_dialog(const scene::NpcRow& row);
  bool story_flag(int module, const std::string& kind, std::int64_t taskId,
                  std::optional<std::int64_t> groupId, const std::string& text, bool set);
  void start_leave_first_box(const std::string& text);
  void plot_load_session(std::int64_t sessionId);
  void plot_next_session_or_end();
  // Deletes the plot's root and ends the plot unless the root's destructor did.
  void plot_end_with_root();
  void QMPlayPlotloop();
  void plot_show_page();
  void plot_show_narration(const std::string& text);
  void plot_show_dialogue(const scene::PlotLine& line, const std::string& text);
  void plot_show_comic(scene::PlotLine& line, const std::string& image);
  void QMSessionAllDestructor();
  void plot_reset_counters();

  Logic& L;
  // The scene's update comes for every step of every figure: its fields are read at their
  // places in the record, found once for the record's schema (again for a schema declared
  // anew), all in one line where a handle per field took six of every logic's.
  struct UpdateFields {
    enum Name { tmpl, type, actorType, actorId, actorTmpl, index, mount, tx, ty, name, count };
    static constexpr std::string_view names[count] = {
        "scene_template_id", "type", "actor_type", "actor_id",   "actor_template_id", "index",
        "magic_weapon_id",   "tx",   "ty",         "actory_name"};
    const Schema* schema = nullptr;
    std::array<std::int16_t, count> at{};  // -1: the schema declares no such field
    void bind(const Schema& s) {
      if (&s == schema) return;
      for (int k = 0; k < count; ++k) at[k] = static_cast<std::int16_t>(s.index_of(names[k]));
      schema = &s;
    }
    // A field of a record of the bound schema; one it does not declare reads by name.
    const Value& get(const Message& m, Name n) const {
      return at[n] >= 0 ? m.at(at[n]) : m.get(names[n]);
    }
  } update_fields_;
  std::vector<HeldUpdate> held_;
  // The last scene template an update named that the tables have, with its map (-1: none yet).
  std::int64_t known_template_ = -1;
  // The players an update placed or moved since the frame last showed them, and whether every
  // player is to be looked at (the figures were taken down).
  std::vector<std::int64_t> players_to_show_;
  bool show_every_player_ = true;
  static constexpr std::size_t kPlayersToShowMax = 1024;
  void player_to_show(std::int64_t id);
  // The character the last hand-over entered the game with; updates are held until then.
  std::optional<std::int64_t> handed_over_char_;
  bool leader_created_this_frame_ = false;
};

}  // namespace qm
