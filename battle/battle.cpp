// Entry, exit and the battle state; the module's start-up.
#include "battle/battle.h"

#include "battle/battle_messages.h"
#include "battle/battle_tables.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr int kRouterEnterBattle = 301;
constexpr int kRouterOpenEscort = 404;
constexpr int kRouterOpenTrials = 409;
// QMBatCreateAndEnter loads the frames of this same sheet through a constant of its own in
// battle_flow.cpp. The two paths must stay equal, or the exit would leave the battle's frames
// loaded.
const char* const kBattleSheet = "uitexture/battle/uiBattle.plist";
}  // namespace

// The wave mark callable answers whether another wave is left, and QMBatEnterNextWave counts the
// wave up only on true. With 3 waves at most, wave 1 gives true and the count becomes 2; at wave 3
// it gives false and the count stays.
BattleScreenSlots::BattleScreenSlots(Battle& b)
    : QMBatRemoveOneWaveMark(
          "QMBatRemoveOneWaveMark",
          [&b] { return b.st.globalBatMonsterCurWaveCount < b.st.globalBatMonsterMaxWaveNum; }),
      QMCreateBatFinished("QMCreateBatFinished", [&b](const Message&) { b.OnBattleExit(); }) {}

// These callables pass straight on to the step that follows a story, so a battle with no story to
// play still reaches its ready report and its result.
BattleNeighbours::BattleNeighbours(Battle& b)
    : QMBattleStartPlayingTaskStory("QMBattleStartPlayingTaskStory",
                                    [&b] { b.MsgOnBattleStartEnd(); }),
      QMBattleEndPlayingTaskStory("QMBattleEndPlayingTaskStory",
                                  [&b] { b.QMBatCreateGradeResult(); }),
      QMtrialsSceneBatResult("QMtrialsSceneBatResult", [&b](const Message&) { b.OnBattleExit(); }) {
}

// Members are built in the order the class declares them, so L is not yet bound while view is
// made; that is why view takes the parameter. The lambdas in screen and neighbours reach into st,
// which is also built later, so they may run only after construction.
Battle::Battle(Logic& logic)
    : screen(*this), neighbours(*this), view(logic), L(logic), tables_(&BattleTables::standard()) {}

void Battle::init() {
  declare_battle_messages(L.net);
  register_handlers();
  view.init();
  keep_loading_room();
  L.handlers.add("QMBatCreateAndEnter", [this] { QMBatCreateAndEnter(); });
  // Clearing both flags is enough to stop a battle's work: QMBatLoop returns at once, and further
  // combatant messages are dropped.
  L.handlers.add("QMBatDestructor", [this] {
    L.g.globalBattling = false;
    st.bat_entered = false;
  });
  L.handlers.add("QMBatSetCharBasicScale", [this](double s) { QMBatSetCharBasicScale(s); });
  // The arguments are module, actor and an optional group, where a nil third counts the same as a
  // missing one. The size test must come before the first two are indexed.
  L.router.register_opener(kRouterEnterBattle, [this](std::span<const Value> a) {
    if (a.size() < 2) {
      warn("router 301 needs a battle module number and an actor id");
      return Value();
    }
    std::optional<std::int64_t> group;
    if (a.size() > 2 && !a[2].is_nil()) group = a[2].as_int();
    QMEnterBattleNew(static_cast<int>(a[0].as_int()), a[1].as_int(), group);
    return Value();
  });
}

void Battle::warn(const std::string& line) const {
  L._LogInfo("【Warning】", "【战斗】" + line);
}

void Battle::flow(const std::string& line) const {
  L._LogInfo("【战斗】", line);
}

// ---- Entry -----------------------------------------------------------------------------------

void Battle::QMEnterBattleNew(int moduleId, std::int64_t actorId,
                              std::optional<std::int64_t> monsterGroupId) {
  // This replaces the whole of st, so it has to come before the fields set below or they would be
  // lost.
  QMBatInit();
  st.bat_entered = true;
  st.globalBattleOnSceneTempId = neighbours.globalCurSceneTempId();
  st.globalEnterBatCharId = actorId;
  st.globalBattleModuleId = moduleId;
  st.globalBatToMonsterGroupId = monsterGroupId;
  L.g.globalEnterBatDelay = L.host.CQMUtilGetSysTick() + 10;
  L.g.globalBeInGameScene = false;
  if (neighbours.globalFinishCreatedScene()) neighbours.QMSceneRemove();
  L.host.CQMResetUILayer();
  L.guide.QMGuideResetLayer(guide_layer::guideUILayer);
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  L.host.CQMResetCharLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideCharlayer);
  L.host.CQMResetInterFaceLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  L.host.battle.CQMResetSceneLayerAndShowLoading();
  L.guide.QMGuideResetLayer(guide_layer::guideSceneLayer);
  // QMBatLoadingRes ends this running request once the server has confirmed the start.
  L.host.CQMStartRequestRunning();
  flow("enter battle module " + std::to_string(moduleId) + " against " + std::to_string(actorId));
}

// Sends the start request for the module and actor that QMEnterBattleNew stored, so it must run
// after it. Replies are awaited only if the send reports more than zero.
void Battle::QMContinueEnterBattle() {
  Message* m = L.net.QMProtGet(bat_ids::protBattleStart);
  if (!m) return;
  // The record last held a fighter the server sent (the previous battle's): the request is
  // about this battle alone.
  if (const Message* base = L.net.QMProtGetBase(bat_ids::protBattleStart)) *m = *base;
  (*m)["monstergroupid"] = st.globalEnterBatCharId;
  (*m)["battletype"] = 1;
  (*m)["id"] = L.g.globalCharId;
  (*m)["moduleId"] = st.globalBattleModuleId;
  // The scene is gone until the battle comes: without it, the reconnect box.
  if (L.net.QMNetSendProt(L.g.globalFd, *m) > 0) {
    L.net.await_reply(
        {bat_ids::protBattleStart, bat_ids::protBattlePreLoad, bat_ids::protBattleStartConfirm});
  }
}

void Battle::QMBatInit() {
  // The default state is a live battle that is not entered. The caller therefore sets bat_entered,
  // and a replay its player type, after this call.
  st = BattleState{};
  st.globalBatSkillBoxNum = 3;  // 5 before any battle; a replay, which gets no 107, keeps 3
  for (auto& c : chars_) c.reset();
  shared_batchar_dialogs.clear();
  shared_batUISkill_deque.clear();
  shared_batchar_101prot_array.clear();
  shared_batbuff_111prot_array.clear();
  screen.QMBatUIInit();
  QMBatAtionPlayerInit();
  QMBatReplayerInit();
}

// ---- Exit ------------------------------------------------------------------------------------

void Battle::OnBattleExit() {
  if (st.globalBattlePlayerType == 2) {
    QMBatReplayerExit();
  } else {
    QMBatNormalPlayerExit();
  }
}

void Battle::leave_battle_layers() {
  // The flags go first, then the resources and layers. The rest of st and ap is left alone,
  // because both exits still read the module, actor and result from them afterwards.
  L.g.globalBattling = false;
  st.bat_entered = false;
  QMBatReleaseRes();
  L.host.CQMResetUILayer();
  L.guide.QMGuideResetLayer(guide_layer::guideUILayer);
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  L.host.CQMResetCharLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideCharlayer);
  L.host.battle.CQMResetSceneLayerAndShowLoading();
  L.guide.QMGuideResetLayer(guide_layer::guideSceneLayer);
  L.host.CQMremoveSpriteFramesFromFile(kBattleSheet);
}

void Battle::QMBatNormalPlayerExit() {
  const int module = st.globalBattleModuleId;
  if (module == bat_module::worldBoss || module == bat_module::publicBoss) {
    // The boss's remaining HP is read before the battle is torn down. Without an archenemy key the
    // lookup gives null and nothing is reported.
    if (const Combatant* boss = _get_batchar(st.bat_archenemy_charkey)) {
      if (module == bat_module::worldBoss) {
        neighbours.QMSceneWorldBossSetBossSurplusHp(boss->hp);
      } else {
        neighbours.QMScenePublicBossSetBossSurplusHp(boss->hp);
      }
    }
  }
  leave_battle_layers();
  flow("exit battle module " + std::to_string(module));
  switch (module) {
    case bat_module::arena:
      neighbours.QMCreateArena(1);
      break;
    case bat_module::escortRobbery:
      L.router.QMgameOpenOneFunction(kRouterOpenEscort, {Value(1)});
      break;
    case bat_module::trials:
      L.router.QMgameOpenOneFunction(kRouterOpenTrials, {Value(1)});
      break;
    default:
      // The remaining modules go back to the scene. bWin is filled only by the battle's end
      // message, so it is empty when the player leaves before that arrives.
      neighbours.QMSceneReturnFromBattle(st.globalEnterBatCharId, ap.bat_result_info.bWin, module);
  }
}

void Battle::QMBatReplayerExit() {
  leave_battle_layers();
  flow("exit replay module " + std::to_string(st.globalBattleModuleId));
  if (st.globalBattleModuleId == bat_module::tournamentReplay) {
    neighbours.QMPvpSceneLoad(true);
  } else {
    neighbours.QMSceneReturnFromBattleReplayer(0);
  }
}

}  // namespace qm
