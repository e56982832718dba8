/*
 * Builds the main screen's parts together and connects them to the rest of the logic. The
 * constructor creates the parts and binds the public references to them; init() then runs the
 * parts' own init and fills slots, handlers and router openers with lambdas that forward a call to
 * whichever part or subsystem answers it. Those lambdas capture the Hud itself, so it has to
 * outlive their use. On entry into the game a hand-over step clears the old records before the
 * open features are queried.
 */
#include "hud/hud.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "account/account.h"
#include "account/char_module.h"
#include "battle/battle.h"
#include "growth/growth.h"
#include "host/ops_account.h"
#include "host/ops_main_screen.h"
#include "hud/function_open.h"
#include "hud/guide.h"
#include "hud/helper.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "hud/main_stamina.h"
#include "hud/main_ui.h"
#include "hud/router.h"
#include "items/items.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/task_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

// A part's constructor receives the Logic but must not reach another part through `L.hud`: the
// references there are bound only after all the parts have been built.
struct Hud::Parts {
  explicit Parts(Logic& logic)
      : neighbours([&logic](const std::string& what) {
          logic._LogInfo("【流程】", what + "：所属功能尚未构建");
        }),
        functionOpen(logic),
        icons(logic),
        mainUi(logic),
        mainOpen(logic),
        stamina(logic),
        guide(logic),
        helper(logic) {}
  HudSceneSlots scene;
  HudNeighbours neighbours;
  FunctionOpen functionOpen;
  MainIcons icons;
  MainUi mainUi;
  MainOpen mainOpen;
  MainStamina stamina;
  Guide guide;
  Helper helper;
};

// `parts_` is declared ahead of the references in the class and is therefore initialised first.
// Declared below them, it would not be set yet when the references are bound through it.
Hud::Hud(Logic& logic)
    : parts_(std::make_unique<Parts>(logic)),
      scene(parts_->scene),
      neighbours(parts_->neighbours),
      functionOpen(parts_->functionOpen),
      icons(parts_->icons),
      mainUi(parts_->mainUi),
      mainOpen(parts_->mainOpen),
      stamina(parts_->stamina),
      guide(parts_->guide),
      helper(parts_->helper),
      L(logic) {}

// Defined here because destroying `parts_` needs the complete Parts, which the header only
// declares.
Hud::~Hud() = default;

void Hud::QMCreateMainUI(bool head, bool charInfo, bool right, bool task) {
  mainUi.QMCreateMainUI(head, charInfo, right, task);
}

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
  // The slot is read at each call, so a scene that fills `globalSceneType` after init() is still
  // the one asked.
  functionOpen.scene_type = [this] { return scene.globalSceneType(); };
  functionOpen.in_own_city = [this] { return mainUi.logic.ifPersonalCity; };
  L.ui.neighbours.QMgameOpenOneFunction = [this](int type) {
    L.router.QMgameOpenOneFunction(type);
  };
  // The reset has to run before the query, or it could wipe what the query brings in.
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

// The guide's own neighbours and its hand-over steps: every screen reaches the guide itself
// through GuideTargets (`L.guide`).
void Hud::fill_guide_slots() {
  L.character.listeners.QMGuideSetStatusWithLevel = [this](std::int64_t level) {
    guide.QMGuideSetStatusWithLevel(level);
  };
  L.account.handover.steps.QMGuideInitData = [this] { guide.QMGuideInitData(); };
  L.quests.neighbours.QMHelperBackToCityDo = [this] { helper.QMHelperBackToCityDo(); };
  L.quests.neighbours.QMIsPersonalCity = [this] { return mainUi.logic.ifPersonalCity; };
  guide.neighbours.data_task = [](std::int64_t id) { return quests::data_task_row(id) != nullptr; };
  guide.neighbours.QMLockTask = [this](std::int64_t taskId) {
    L.taskScreens.tracker.QMLockTask(taskId);
  };
  guide.neighbours.QMUnlockTaskMenu = [this] { L.taskScreens.tracker.QMUnlockTaskMenu(); };
  L.scene.neighbours.QMHelperMoveToNpcComplete = [this] { helper.QMHelperMoveToNpcComplete(); };
  fill_helper_slots();
}

// What the assistant's go-tos reach: the scene's walks, the quests' own-city entry and exit and
// the daily tab, the partner room; and the mount screen's jumps to where materials are found.
void Hud::fill_helper_slots() {
  HelperNeighbours& n = helper.neighbours;
  n.GoMaxFB = [this] { L.scene.GoMaxFB(); };
  // A missing walk target is passed on as nullopt; otherwise only the tile's x and y are handed
  // over.
  n.drPublicCity = [this](std::int64_t npc) -> std::optional<std::pair<int, int>> {
    auto tile = L.scene.npc_walk_target(npc);
    if (!tile) return std::nullopt;
    return std::pair{tile->x, tile->y};
  };
  n.QMShowPersonCity = [this](int tag) { L.taskScreens.findRoad.QMShowPersonCity(tag); };
  n.QMExitPersonCity = [this] { L.taskScreens.findRoad.QMExitPersonCity(0, 1); };
  n.QMShowDailyTable = [this] { L.taskScreens.window.QMShowDailyTable(); };
  n.QMPartnerRoomCreate = [this] { L.growth.partners.QMPartnerRoomCreate(); };
  // Turns the assistant's optional answer into the plain one the mount screen takes: {false, 16,
  // 15} is copied field by field, while no answer gives {true, 0, 0}.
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

// mainUi.reset() clears the build flag and the ids, so both are copied before it and put back
// after it. The badge slots need no such care, since icons.reset() keeps their bindings itself.
// Stamina, guide and assistant are not reset here.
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
  L.router.register_opener(T::openChatView, [this](std::span<const Value>) {
    L.host.main_screen.QMcreateChatView();
    return Value();
  });
  // Arguments left out become -1 for the first and an empty text for the second.
  L.router.register_opener(T::openChatViewAndWhisper, [this](std::span<const Value> a) {
    L.host.main_screen.QMcreateChatViewAndsetChar(a.size() > 0 ? a[0].as_int(-1) : -1,
                                                  a.size() > 1 ? a[1].as_text() : std::string());
    return Value();
  });
  L.router.register_opener(T::openConsume, [this](std::span<const Value>) {
    // Only market id 106 reaches the host's recharge; with another id the touch just logs a line.
    if (L.host.account.CQMGetMarketCid() == 106) {
      L.host.main_screen.CQMMarketRandomRecharge();
    } else {
      L._LogInfo("【流程】", "路由类型403(openConsume)的充值界面尚未构建");
    }
    return Value();
  });
  // These types get an opener that does nothing and returns an empty Value, so routing to them is
  // a silent no-op.
  for (int quiet : {T::openLoginGift, T::openGardenFriendList, T::openRide}) {
    L.router.register_opener(quiet, [](std::span<const Value>) { return Value(); });
  }
}

}  // namespace qm
