#include "hud/hud.h"

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "account/account.h"
#include "account/char_module.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "items/items.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/task_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace QMgameFunctionType {
namespace {
constexpr Entry kAll[] = {
    {openChatView, "openChatView"},
    {openChatViewAndWhisper, "openChatViewAndWhisper"},
    {openCharView, "openCharView"},
    {openTrumpView, "openTrumpView"},
    {openPartnerRoomView, "openPartnerRoomView"},
    {openPartnerFormatView, "openPartnerFormatView"},
    {openPersonalCityView, "openPersonalCityView"},
    {openTowerUIStart, "openTowerUIStart"},
    {openLotteryView, "openLotteryView"},
    {openTaskView, "openTaskView"},
    {openPlotSession, "openPlotSession"},
    {openRewardTask, "openRewardTask"},
    {openCaveMainBuilding, "openCaveMainBuilding"},
    {openBookRoom, "openBookRoom"},
    {openSubRoom, "openSubRoom"},
    {openDuplicate, "openDuplicate"},
    {openAreaWin, "openAreaWin"},
    {openJuLing, "openJuLing"},
    {openDuplicateResult, "openDuplicateResult"},
    {enterBattle, "enterBattle"},
    {enterPublicBoss, "enterPublicBoss"},
    {enterWorldBoss, "enterWorldBoss"},
    {openBag, "openBag"},
    {openBourse, "openBourse"},
    {openConsume, "openConsume"},
    {openEscort, "openEscort"},
    {openSkill, "openSkill"},
    {openSmithy, "openSmithy"},
    {openSynthesis, "openSynthesis"},
    {openTrials, "openTrials"},
    {openShop, "openShop"},
    {openHelper, "openHelper"},
    {openMail, "openMail"},
    {openWriteMail, "openWriteMail"},
    {openStorage, "openStorage"},
    {openFriends, "openFriends"},
    {openDestiny, "openDestiny"},
    {openQuailty, "openQuailty"},
    {openDestinyRedeem, "openDestinyRedeem"},
    {openSystemSet, "openSystemSet"},
    {openVIP, "openVIP"},
    {openVIPAD, "openVIPAD"},
    {openLogin, "openLogin"},
    {openRegister, "openRegister"},
    {openCreateChar, "openCreateChar"},
    {openSelectServer, "openSelectServer"},
    {openLoginGift, "openLoginGift"},
    {openGift, "openGift"},
    {openGardenFriendList, "openGardenFriendList"},
    {openRide, "openRide"},
    {openGameAnnouncement, "openGameAnnouncement"},
    {openFeedBack, "openFeedBack"},
};
}  // namespace

std::span<const Entry> all() {
  return kAll;
}
}  // namespace QMgameFunctionType

Hud::Hud(Logic& logic)
    : neighbours([&logic](const std::string& what) {
        logic._LogInfo("【流程】", what + "：所属功能尚未构建");
      }),
      functionOpen(logic),
      icons(logic),
      mainUi(logic),
      mainOpen(logic),
      stamina(logic),
      guide(logic),
      helper(logic),
      L(logic) {}

void Hud::init() {
  functionOpen.init();
  icons.init();
  mainUi.init();
  mainOpen.init();
  stamina.init();
  guide.init();
  register_own_openers();
  helper.init();
  fill_guide_slots();
  functionOpen.scene_type = [this] { return scene.globalSceneType(); };
  functionOpen.in_own_city = [this] { return mainUi.logic.ifPersonalCity; };
  L.ui.neighbours.QMgameOpenOneFunction = [this](int type) { QMgameOpenOneFunction(type); };
  L.account.handover.steps.sendMsgToQueryMainUIOpen = [this] {
    reset_for_entry();
    functionOpen.sendMsgToQueryMainUIOpen();
  };
  // The experience-buff push: the record takes the buff, then the head bar shows it.
  L.net.QMProtRegHandler(Prot_IconPushMSG_ID::S2C_ExpBuff, [this](int fd, Message& m) {
    L.character.QMS2CExpBuff(fd, m);
    mainUi.QMResetMainUIExorcismBuff();
  });
}

// Every screen that registers guide targets, and the events the scene reports.
void Hud::fill_guide_slots() {
  // One rule for every screen (hud/guide.h): a registration takes its target over, so a screen
  // built anew without unbinding hands its targets to its new objects.
  L.items.neighbours.QMGuideRegTargetWithObjId = [this](int obj, std::int64_t target, int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  auto reg = [this](int obj, std::int64_t target, int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  L.items.neighbours.QMGuideDeleteTargetWithObjId = [this](int obj) {
    guide.QMGuideDeleteTargetWithObjId(obj);
  };
  L.battle.view.neighbours.QMGuideRegTargetWithObjId = reg;
  L.growth.skills.neighbours.QMGuideRegTargetWithObjId = reg;
  L.growth.destiny.neighbours.QMGuideRegTargetWithObjId = [this](int obj, std::int64_t target,
                                                                 int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  L.growth.mounts.neighbours.QMGuideRegTargetWithObjId = reg;
  L.character.screen.services.QMGuideRegTargetWithObjId = [this](int obj, int target, int layer,
                                                                 int node) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer, node);
  };
  L.scene.neighbours.QMGuideRegTargetWithObjId = [this](int target, int obj, int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  L.scene.neighbours.QMGuideTargetEventHandler = [this](std::int64_t target) {
    guide.QMGuideTargetEventHandler(target);
  };
  L.character.listeners.QMGuideSetStatusWithLevel = [this](std::int64_t level) {
    guide.QMGuideSetStatusWithLevel(level);
  };
  L.account.handover.steps.QMGuideInitData = [this] { guide.QMGuideInitData(); };
  L.quests.neighbours.QMGuideRegTargetWithObjId = [this](int obj, int target, int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  L.quests.neighbours.QMGuideSetStatusWithQuest = [this](std::int64_t taskId, int state) {
    guide.QMGuideSetStatusWithQuest(taskId, state);
  };
  L.quests.neighbours.QMHelperBackToCityDo = [this] { helper.QMHelperBackToCityDo(); };
  L.quests.neighbours.QMIsPersonalCity = [this] { return mainUi.logic.ifPersonalCity; };
  guide.neighbours.data_task = [](std::int64_t id) { return quests::data_task_row(id) != nullptr; };
  fill_screen_guide_slots();
  fill_helper_slots();
}

// The screens built alongside the main screen: the reward board, the task tracker and window,
// the partners, the orbs, and the scene's touches, plot pages and NPC dialogues.
void Hud::fill_screen_guide_slots() {
  auto reg = [this](int obj, std::int64_t target, int layer) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer);
  };
  auto event = [this](std::int64_t target) { guide.QMGuideTargetEventHandler(target); };
  auto quest = [this](std::int64_t taskId, int state) {
    guide.QMGuideSetStatusWithQuest(taskId, state);
  };
  // The reward board is built anew at each opening without unbinding its controls.
  RewardBoardNeighbours& board = L.rewardBoard.neighbours;
  board.QMGuideRegTargetWithObjId = reg;
  board.QMGuideTargetEventHandler = event;
  board.QMGuideSetStatusWithQuest = quest;
  board.QMGuideReachGuide = [this](std::int64_t guideId) {
    if (guideId > 0 && guideId <= INT32_MAX) guide.QMGuideReachGuide(static_cast<int>(guideId));
  };
  // The tracker unbinds its rows itself; the task window does not, and is built once at a time.
  TaskGuideSlots& tasks = L.taskScreens.guide;
  tasks.QMGuideRegTargetWithObjId = [this](int obj, std::int64_t target, int layer, int node) {
    guide.QMGuideRegTargetWithObjId(obj, target, layer, node);
  };
  tasks.QMGuideDeleteTargetWithObjId = [this](int obj) { guide.QMGuideDeleteTargetWithObjId(obj); };
  tasks.QMGuideTargetEventHandler = event;
  guide.neighbours.QMLockTask = [this](std::int64_t taskId) {
    L.taskScreens.tracker.QMLockTask(taskId);
  };
  guide.neighbours.QMUnlockTaskMenu = [this] { L.taskScreens.tracker.QMUnlockTaskMenu(); };
  L.growth.partners.neighbours.QMGuideTargetEventHandler = event;
  L.growth.destiny.neighbours.QMGuideRegTargetWithItem = [this](int obj, std::int64_t item,
                                                                int layer, int module) {
    guide.QMGuideRegTargetWithItem(obj, item, layer, module);
  };
  L.scene.neighbours.QMGuideObjEventHandler = [this](int obj) {
    guide.QMGuideObjEventHandler(obj);
  };
  L.scene.neighbours.QMGuideSetStatusWithQuest = quest;
  L.scene.neighbours.QMHelperMoveToNpcComplete = [this] { helper.QMHelperMoveToNpcComplete(); };
}

// What the assistant's go-tos reach: the scene's walks, the quests' own-city entry and exit and
// the daily tab, the partner room; and the mount screen's jumps to where materials are found.
void Hud::fill_helper_slots() {
  HelperNeighbours& n = helper.neighbours;
  n.GoMaxFB = [this] { L.scene.GoMaxFB(); };
  n.drPublicCity = [this](std::int64_t npc) -> std::optional<std::pair<int, int>> {
    auto tile = L.scene.npc_walk_target(npc);
    if (!tile) return std::nullopt;
    return std::pair{tile->x, tile->y};
  };
  n.QMShowPersonCity = [this](int tag) { L.taskScreens.findRoad.QMShowPersonCity(tag); };
  n.QMExitPersonCity = [this] { L.taskScreens.findRoad.QMExitPersonCity(0, 1); };
  n.QMShowDailyTable = [this] { L.taskScreens.window.QMShowDailyTable(); };
  n.QMPartnerRoomCreate = [this] { L.growth.partners.QMPartnerRoomCreate(); };
  L.growth.mounts.neighbours.QMHelperOpenView = [this](int jump) {
    HelperOpen out{false, 0, 0};
    if (auto r = helper.QMHelperOpenView(jump)) {
      out = {std::get<0>(*r), std::get<1>(*r), std::get<2>(*r)};
    } else {
      out.open = true;  // a go-to that returns nothing has run
    }
    return out;
  };
}

void Hud::reset_for_entry() {
  functionOpen.reset();
  icons.reset();
  const bool built = mainUi.logic.isCreate;
  MainUiObjects kept = mainUi.ids;
  mainUi.reset();
  // A main screen standing now keeps its ids until the host resets the menu layer.
  mainUi.logic.isCreate = built;
  mainUi.ids = kept;
  mainOpen.reset();
}

void Hud::register_own_openers() {
  namespace T = QMgameFunctionType;
  register_opener(T::openChatView, [this](std::span<const Value>) {
    L.host.QMcreateChatView();
    return Value();
  });
  register_opener(T::openChatViewAndWhisper, [this](std::span<const Value> a) {
    L.host.QMcreateChatViewAndsetChar(a.size() > 0 ? a[0].as_int(-1) : -1,
                                      a.size() > 1 ? a[1].as_text() : std::string());
    return Value();
  });
  register_opener(T::openConsume, [this](std::span<const Value>) {
    if (L.host.CQMGetMarketCid() == 106) {
      L.host.CQMMarketRandomRecharge();
    } else {
      L._LogInfo("【流程】", "路由类型403(openConsume)的充值界面尚未构建");
    }
    return Value();
  });
  for (int quiet : {T::openLoginGift, T::openGardenFriendList, T::openRide}) {
    register_opener(quiet, [](std::span<const Value>) { return Value(); });
  }
}

Value Hud::QMgameOpenOneFunction(int type, std::span<const Value> args) {
  if (type == 0) return Value();
  auto it = openers_.find(type);
  if (it == openers_.end()) {
    for (const auto& e : QMgameFunctionType::all()) {
      if (e.type == type) {
        L._LogInfo("【流程】", "路由类型" + std::to_string(type) + "(" + std::string(e.name) +
                                   ")的界面尚未构建");
      }
    }
    return Value();
  }
  Opener open = it->second;  // an opener may register others while it runs
  return open(args);
}

}  // namespace qm
