// The tower's messages and replies, the fixed names its host screens call, and the slots it
// fills in the scene, the battle screen and the main screen.
#include "dungeons/tower.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "account/account.h"
#include "battle/battle.h"
#include "dungeons/dungeons.h"
#include "dungeons/rewards.h"
#include "host/ops_scene.h"
#include "host/ops_tower.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "items/items.h"
#include "model/char_data.h"
#include "model/tower_table.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "shop/shop.h"
#include "ui/function_types.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
constexpr const char* kTag = "【通天塔】";
// The context under which the tower's texts are looked up for localisation.
constexpr const char* kWords = "通天塔ui";

// Replaces the first "%d" alone, as plain text and not as a printf format, so other percent signs
// do no harm. A text without "%d" comes back unchanged.
std::string with_number(std::string text, std::int64_t n) {
  std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(n));
  return text;
}
}  // namespace

// The revive total is the free revives plus the paid ones: 1 free and 3 paid make 4.
// QMTowerFailHandler later splits the total again, so both numbers must come from the same row.
Tower::Tower(Logic& logic) : L(logic) {
  const maze::BaseRow& base = maze::maze_base();
  globalTowerData.freeReliveTimes = base.relive_times;
  globalMaxReliveTimes = base.relive_times + base.relive_limit;
}

void Tower::warn(const std::string& text) {
  L._LogInfo(kTag, text);
}

// The value beside each field is its default. A result defaults to -1, so a reply that lacks it is
// not taken for a success, which is 0. The "empty" of the item fields has no comma, and the reward
// parsers drop it.
void Tower::declare_messages() {
  using namespace maze_ids;
  std::vector<SchemaDecl> s = {
      {C2S_Enter, {{"flag", -1}, {"type", -1}, {"is_double", -1}}},
      {S2C_Enter, {{"result", -1}, {"type", -1}, {"round", -1}}},
      {C2S_Query, {{"type", -1}}},
      {S2C_Query,
       {{"top_round", -1},
        {"curr_round", -1},
        {"curr_time", -1},
        {"is_fight", -1},
        {"relive", 0},
        {"auto_round", -1},
        {"auto_left_time", -1},
        {"is_double", -1},
        {"challenge_times", -1},
        {"type", -1},
        {"is_inprocess", 0}}},
      {C2S_Auto, {{"round", -1}, {"type", -1}, {"is_double", -1}}},
      {S2C_Auto, {{"result", -1}, {"type", -1}}},
      {C2S_Fast, {{"time", 0}, {"type", -1}}},
      {S2C_Fast, {{"result", -1}, {"type", -1}}},
      {C2S_Cancel, {{"type", -1}}},
      {S2C_Cancel, {{"result", -1}, {"type", -1}}},
      {C2S_Reset, {{"type", -1}}},
      {S2C_Reset, {{"result", -1}, {"type", -1}}},
      {C2S_Quit, {}},
      {S2C_Quit, {{"result", -1}}},
      {C2S_Exchange, {{"id", 0}, {"type", 0}, {"num", 0}}},
      {S2C_Exchange, {{"result", -1}, {"reason", ""}}},
      {C2S_QueryAutoExp, {{"type", -1}}},
      {S2C_QueryAutoExp,
       {{"result", -1},
        {"type", -1},
        {"round", -1},
        {"exp", -1},
        {"item", "empty"},
        {"total_exp", -1},
        {"left_time", -1},
        {"auto_round", -1}}},
      {C2S_QueryAutoItem, {{"type", -1}}},
      {S2C_QueryAutoItem, {{"result", -1}, {"type", -1}, {"item_list", ""}}},
      {C2S_Collector, {{"collector_id", -1}}},
      {S2C_Collector, {{"box_item", "empty"}, {"result", -1}, {"collector_id", -1}}},
      {C2S_Double, {{"action_type", -1}, {"type", -1}}},
      {S2C_Double, {{"result", -1}, {"action_type", -1}, {"type", -1}}},
      {C2S_Relive, {{"type", -1}, {"action_type", -1}}},
      {S2C_Relive, {{"result", -1}, {"action_type", -1}, {"type", -1}}},
      {S2C_Ranking, {{"ranking", -1}}},
      {C2S_RankingList, {{"type", -1}}},
      {S2C_RankingList, {{"rankingList", "empty"}, {"myrank", -1}, {"result", -1}}},
      {S2C_CheckAutoing,
       {{"result", -1},
        {"type", -1},
        {"round", -1},
        {"top_round", -1},
        {"total_exp", -1},
        {"left_time", -1},
        {"auto_round", -1}}},
  };
  L.net.QMProtInclude("Prot_MazeMSG_ID", std::move(s));
  L.net.QMProtInclude("protCharRelive", {{protCharRelive_C2S_Id, {{"relivetype", -1}}},
                                         {protCharRelive_S2C_Id, {{"result", -1}}}});
}

void Tower::init() {
  const maze::BaseRow& base = maze::maze_base();
  // The price comes from the static table, so the question is made once and shared by the start
  // screen and the auto-climb.
  dataTowerWords1 =
      with_number(L.NSLocalizedString("道具不足，是否花费%d灵钻购买？", kWords), base.expx2_cost);
  dataTowerWords2 = L.NSLocalizedString("灵钻不足，是否进行充值？", kWords);
  declare_messages();
  // Wraps a member function as a message handler; the message id is dropped because each of these
  // functions serves one id.
  auto reg = [this](int id, void (Tower::*fn)(Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  using namespace maze_ids;
  reg(S2C_Enter, &Tower::on_enter);
  reg(S2C_Query, &Tower::on_query);
  reg(S2C_Auto, &Tower::on_auto);
  reg(S2C_Fast, &Tower::on_fast);
  // The replies to cancel and reset are accepted, but nothing on the screens follows from them.
  L.net.QMProtRegHandler(S2C_Cancel, [](int, Message&) {});
  L.net.QMProtRegHandler(S2C_Reset, [](int, Message&) {});
  reg(S2C_Quit, &Tower::on_quit);
  reg(S2C_Exchange, &Tower::on_exchange);
  reg(S2C_QueryAutoExp, &Tower::on_auto_exp);
  reg(S2C_QueryAutoItem, &Tower::on_auto_items);
  reg(S2C_Collector, &Tower::on_collector);
  reg(S2C_Double, &Tower::on_double);
  reg(S2C_RankingList, &Tower::on_ranking);
  reg(S2C_CheckAutoing, &Tower::on_raiding_push);
  reg(protCharRelive_S2C_Id, &Tower::on_relive);
  register_handlers();
  fill_slots();
  L.router.register_opener(QMgameFunctionType::openTowerUIStart, [this](std::span<const Value>) {
    QMTowerStartUICreate();
    return Value();
  });
  // Keys and tower coins are both bag items, so a bag change refreshes both counts. Each update
  // returns at once when its window is not open.
  L.items.QMRegisterBagItemVariationHander([this] {
    QMTowerUpdateKeyCount();
    QMTowerStoreUpdateItemCount();
  });
  L.account.handover.game_entered.push_back([this] { forget_character(); });
}

// A new character's run, revive counts, chests and rank come from the server anew.
void Tower::forget_character() {
  // The free revive count comes from the static table and is set in the constructor alone.
  // Clearing it with the rest would break the split between free and paid revives, so it is
  // carried over the reset.
  const std::int64_t free = globalTowerData.freeReliveTimes;
  globalTowerData = TowerData{};
  globalTowerData.freeReliveTimes = free;
  // Makes the next floor screen ask the server for the revive count again.
  reliveKnown = false;
  globalMyKeyCount = 0;
  globalTowerIsFail = false;
  // The ids are forgotten here without removing any window. An id left over would make the
  // one-at-a-time checks refuse to open the new character's screens.
  SceneTowerId.reset();
  qmTowerSceneUIId.reset();
  isDoubleChecked = 0;
  autoIsNewPro = 0;
  lastAuto = {0, 0};
  qmTowerRaidObjId.reset();
  qmTowerRaidingObjId.reset();
  qmTowerRewarduiId.reset();
  chestScreen_.reset();
  reviveBox = {0, 0};
  globalTowerChestTable.clear();
  storeId.reset();
  rankId.reset();
  // Lets the next start screen ask for the ranking again; until the answer comes, -1 shows as
  // having no rank.
  globalTowerGetRank = true;
  globalTowerMyRank = -1;
  globalTowerRankList.clear();
}

// The other modules reach the tower through these functions. Each one holds this object's address,
// so the tower must live as long as the slots can be called.
void Tower::fill_slots() {
  auto& sn = L.scene.neighbours;
  sn.QMTowerStoreUICreate = [this] { QMTowerStoreUICreate(); };
  sn.QMTowerChestDataSave = [this](int op, std::int64_t chestId, std::int64_t templateId,
                                   const std::string& name, int tx, int ty) {
    QMTowerChestDataSave(op, chestId, templateId, name, tx, ty);
  };
  sn.QMTowerChestDataClear = [this] { QMTowerChestDataClear(); };
  sn.QMTowerCreateChestInScene = [this](int scene) { QMTowerCreateChestInScene(scene); };
  sn.qmTowerTransferCreate = [this](const scene::MapLayout& map) { qmTowerTransferCreate(map); };
  sn.qmTowerSelectTransferHandler = [this] { qmTowerSelectTransferHandler(); };
  sn.QMTowerSceneUICreate = [this] { QMTowerSceneUICreate(); };
  sn.QMTowerUIRaidingShow = [this] { QMTowerUIRaidingShow(); };
  // After a tower fight the scene asks the auto-climb state of the normal tower.
  sn.QMGetTowerAutoInfo = [this] { QMGetTowerAutoInfo(0); };
  L.battle.view.neighbours.currentTowerFloor = [this]() -> std::optional<std::int64_t> {
    return globalTowerData.currentTowerFloor;
  };
  L.hud.neighbours.qmMsgSendExitTower = [this] { qmMsgSendExitTower(); };
}

// The names are the contract with the callers, and several are also passed as texts in this file,
// as box answers and window destructors. A name changed here must be changed there too.
void Tower::register_handlers() {
  auto& h = L.handlers;
  // The start screen.
  h.add("QMTowerStartNewPro", [this](int isDouble) { QMTowerStartNewPro(isDouble); });
  h.add("MsgSendUseKeyAction", [this](int type, int action) { MsgSendUseKeyAction(type, action); });
  h.add("QMTowerStartUISetChestDes", [this](std::int64_t tag, int type, int parent) {
    QMTowerStartUISetChestDes(tag, type, parent);
  });
  h.add("QMTowerStartGetRewardCount",
        [this](std::int64_t tag, int type) { return QMTowerStartGetRewardCount(tag, type); });
  // An index without an icon answers with an empty Value, not with 0.
  h.add("QMTowerStartGetRewardIcon", [this](std::int64_t tag, int type, std::int64_t index) {
    auto icon = QMTowerStartGetRewardIcon(tag, type, index);
    return icon ? Value(*icon) : Value();
  });
  h.add("QMTowerGetMaxFloor", [] { return maze::kMaxFloor; });
  h.add("qmTowerSetcurrentTowerId", [this](std::int64_t v) { globalTowerData.currentTowerId = v; });
  // The tower type is kept as 0 or 1; whatever is not 0 becomes 1.
  h.add("qmTowerSetcurrentTowerType",
        [this](int v) { globalTowerData.currentTowerType = v == 0 ? 0 : 1; });
  h.add("qmTowerSetcurrentTowerFloor",
        [this](std::int64_t v) { globalTowerData.currentTowerFloor = v; });
  h.add("qmTowerSetcurrentTowerExp", [this](std::int64_t v) { globalTowerData.currentExp = v; });
  h.add("QMMsgBoxBuyKeyHandler", [this](int box, int r) { QMMsgBoxBuyKeyHandler(box, r); });
  h.add("QMMsgBoxBuyDiamondHandler", [this](int box, int r) { QMMsgBoxBuyDiamondHandler(box, r); });
  // Clearing the id is what lets QMTowerStartUICreate open the screen again after it has closed.
  h.add("QMTowerUIDestructor", [this] { SceneTowerId.reset(); });
  h.add("QMTowerSceneUIDestructor", [this] { qmTowerSceneUIId.reset(); });
  // Auto-climb.
  h.add("QMTowerUIRaidCreate", [this](int newPro) { QMTowerUIRaidCreate(newPro); });
  // Anything but 1 counts as not ticked; QMTowerSendAuto sends the kept value as is_double.
  h.add("QMTowerSaveDoubleChecked", [this](int v) { isDoubleChecked = v == 1 ? 1 : 0; });
  h.add("QMTowerAuto", [this](int type, std::int64_t round) { QMTowerAuto(type, round); });
  h.add("QMTowerAutoFast", [this](int type) {
    L.net.send_once(maze_ids::C2S_Fast, type, {maze_ids::S2C_Fast}, {{"time", 0}, {"type", type}});
  });
  h.add("QMTowerAutoCancel", [this](int type) {
    L.net.send(maze_ids::C2S_Cancel, {{"type", type}});
  });
  h.add("QMTowerAutoReset", [](int) {});
  h.add("QMTowerGetNormalExpByCurrentExp",
        [this](double exp) { return QMTowerGetNormalExpByCurrentExp(exp); });
  h.add("QMTowerGetVipExpByCurrentExp",
        [this](double exp) { return QMTowerGetVipExpByCurrentExp(exp); });
  h.add("QMTowerRewardUICreate", [this] { QMTowerRewardUICreate(); });
  h.add("QMTowerAutoMsgBoxBuyKeyHandler",
        [this](int box, int r) { QMTowerAutoMsgBoxBuyKeyHandler(box, r); });
  // Undoes what QMTowerUIRaidingCreate set up: the kept id, the sprite frames it loaded and the
  // raiding menu.
  h.add("QMTowerUIRaidingDestructor", [this] {
    qmTowerRaidingObjId.reset();
    L.host.CQMremoveSpriteFramesFromFile("uitexture/itemBoxRes.plist");
    L.dungeons.QMTowerRaidingMenuRemove();
  });
  // Failure and revive.
  h.add("QMTowerFailHandler", [this] { QMTowerFailHandler(); });
  h.add("QMTowerFailMsgBoxHandler", [this](int box, int r) { QMTowerFailMsgBoxHandler(box, r); });
  // OK on the box that reports a refused revive ends the run. The character stands up again
  // because the failure had played the death movement.
  h.add("QMTowerReliveErrorMsgBoxHandler", [this](int, int r) {
    if (r != 1) return;
    give_up();
    play(kActionStand);
  });
  // Chests.
  h.add("QMTowerChestHandler", [this](std::int64_t chestId) { QMTowerChestHandler(chestId); });
  h.add("QMTowerCheckChestOnClickReward", [this] { QMTowerCheckChestOnClickReward(); });
  h.add("QMTowerMsgBoxOnOver", [this](int, int r) {
    if (r == 1) qmMsgSendExitTower();
  });
  // Store and ranking.
  h.add("qmTowerMsgSendBuy",
        [this](std::int64_t item, std::int64_t num) { qmTowerMsgSendBuy(item, num); });
  h.add("QMTowerStoreUIDestructor", [this] { storeId.reset(); });
  h.add("QMTowerRankUICreate", [this] { QMTowerRankUICreate(); });
  h.add("QMTowerRankUIDestory", [this] { rankId.reset(); });
}

// ---- The start screen and the run ---------------------------------------------------------------

void Tower::QMTowerStartUICreate() {
  // One start screen at a time: an opening with one standing keeps it.
  if (SceneTowerId) return;
  // The id is kept before anything is asked, because the key count, the rank and the replies below
  // are all shown through it.
  const int id = L.host.tower.CQMTowerUIStartNew();
  L.host.CQMAddSpriteToInterFaceLayer(id);
  L.host.CQMsetScriptDestructor(id, "QMTowerUIDestructor");
  SceneTowerId = id;
  QMGetTowerInfo(0);
  QMGetTowerAutoInfo(0);
  QMTowerUpdateKeyCount();
  // The ranking is asked for until one good answer has come; after that the kept rank is shown
  // without a request.
  if (globalTowerGetRank) {
    qmMsgGetTowerRankList();
  } else {
    QMTowerUISetMyRank(globalTowerMyRank);
  }
}

// The key count is refreshed only while the start screen stands. The checks before a double run or
// climb read the number kept here, not the bag.
void Tower::QMTowerUpdateKeyCount() {
  if (!SceneTowerId) return;
  globalMyKeyCount = L.items.QMGetBagItemCount(maze::kTowerKey);
  L.host.tower.CQMTowerUISetMyKeyCount(SceneTowerId, globalMyKeyCount);
}

// The running state started here is ended by on_query, whatever tower type the reply names.
void Tower::QMGetTowerInfo(int towerType) {
  L.net.send(maze_ids::C2S_Query, {{"type", towerType}});
  L.host.CQMStartRequestRunning();
}

// The start screen sends flag 0 and the transfer to the next floor flag 1. The waiting state
// starts only if send_once reports that something went out; otherwise no reply of this call's own
// would come to end it.
void Tower::QMSendEnterTower(int towerType, int flag, int isDouble) {
  if (L.net.send_once(maze_ids::C2S_Enter, towerType, {maze_ids::S2C_Enter},
                      {{"flag", flag}, {"type", towerType}, {"is_double", isDouble}}) > 0) {
    L.net.await_reply({maze_ids::S2C_Enter});
    L.host.CQMStartRequestRunning();
  }
}

// A plain run starts at once, a double run starts at once if a key is held, and without a key the
// player is first asked to pay in diamonds.
void Tower::QMTowerStartNewPro(int isDouble) {
  if (isDouble != 1) {
    QMSendEnterTower(0, 0, 0);
  } else if (globalMyKeyCount > 0) {
    QMSendEnterTower(0, 0, 1);
  } else {
    L.ui.QMMsgBoxCreateWithString(dataTowerWords1, 1, "QMMsgBoxBuyKeyHandler");
  }
}

void Tower::QMMsgBoxBuyKeyHandler(int, int result) {
  if (result != 1) {
    // Action 0 tells the start screen that the double run was not taken up.
    L.host.tower.CQMTowerOnSendUseKeyAction(SceneTowerId, 0, 0);
    return;
  }
  // The diamonds are compared here to choose between the request and the recharge question. The
  // request is the same one a key holder sends: nothing in it says how the double run is paid for.
  if (L.golbalCharData().diamond >= maze::maze_base().expx2_cost) {
    QMSendEnterTower(0, 0, 1);
  } else {
    L.ui.QMMsgBoxCreateWithString(dataTowerWords2, 1, "QMMsgBoxBuyDiamondHandler");
  }
}

// Agreeing opens the recharge screen and keeps no note of the run, so the player has to start it
// again afterwards.
void Tower::QMMsgBoxBuyDiamondHandler(int, int result) {
  if (result == 1) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  } else {
    L.host.tower.CQMTowerOnSendUseKeyAction(SceneTowerId, 0, 0);
  }
}

// on_double passes the action on to the start screen when the server has agreed.
void Tower::MsgSendUseKeyAction(int towerType, int actionType) {
  L.net.send_once(maze_ids::C2S_Double, towerType, {maze_ids::S2C_Double},
                  {{"action_type", actionType}, {"type", towerType}});
}

void Tower::QMTowerStartUISetChestDes(std::int64_t tag, int towerType, int parent) {
  const maze::BattleRow* row = maze::floor_row(towerType, tag);
  if (!row) return;
  int k = 1;
  for (const maze::DescLine& line : row->reward_description) {
    // The colour is a hexadecimal text: "FF0000" becomes 16711680. A text that is no number gives
    // 0, which is black.
    const int colour = static_cast<int>(std::strtol(line.colour.c_str(), nullptr, 16));
    L.host.CQMCreateLabelInSprite(parent, line.text, "Helvetica", 20, colour, 170.0 * ((k - 1) % 2),
                                  -30.0 * ((k - 1) / 2), k, 0, 1);
    ++k;
  }
}

// A floor without a row has 0 rewards, so a caller that loops over the count asks for no icon.
int Tower::QMTowerStartGetRewardCount(std::int64_t tag, int towerType) const {
  const maze::BattleRow* row = maze::floor_row(towerType, tag);
  return row ? static_cast<int>(row->reward_icon.size()) : 0;
}

std::optional<std::int64_t> Tower::QMTowerStartGetRewardIcon(std::int64_t tag, int towerType,
                                                             std::int64_t index) const {
  const maze::BattleRow* row = maze::floor_row(towerType, tag);
  // The index counts from 1: index 1 reads element 0, and 0 or anything above the size gives no
  // icon.
  if (!row || index < 1 || index > static_cast<std::int64_t>(row->reward_icon.size())) {
    return std::nullopt;
  }
  return row->reward_icon[static_cast<std::size_t>(index - 1)];
}

void Tower::on_query(Message& m) {
  // Comes before the type check, so that a reply for type 1, which shows nothing, still ends the
  // waiting state.
  L.host.CQMStopRequestRunning();
  const std::int64_t type = m.i("type");
  if (type == 1) return;
  if (type == 0) {
    const std::int64_t used = m.i("relive", 0);
    // The server sends the revives used, while the tower keeps those left: a total of 4 with 1
    // used leaves 3. A number outside the range changes nothing and leaves reliveKnown as it was,
    // so a floor screen created later can still ask again.
    if (ranges::within(used, 0, globalMaxReliveTimes)) {
      globalTowerData.reliveTimes = globalMaxReliveTimes - used;
      reliveKnown = true;
    } else {
      warn("tower query with revives used out of range: " + std::to_string(used));
    }
  }
  // A current time of 0 shows the top floor as 0 whatever top_round holds. The rounds in the
  // message are template ids and are turned into floor numbers before they are shown.
  const std::int64_t top = m.i("curr_time") == 0 ? 0 : maze::QMTowerGetFloorById(m.i("top_round"));
  const std::int64_t current = maze::QMTowerGetFloorById(m.i("curr_round"));
  const std::int64_t autoFloor = maze::QMTowerGetFloorById(m.i("auto_round"));
  const maze::BaseRow& base = maze::maze_base();
  // The host reads this list by position. The same call takes 11 values here, 6 in on_auto_exp and
  // 7 in on_raiding_push, so a value added or moved in one list changes what the host reads.
  L.host.tower.CQMTowerOnGetTowerInfo(
      SceneTowerId,
      {type, top, m.i("challenge_times"), current, m.i("is_double"), m.i("is_inprocess", 0),
       m.i("is_fight"), base.cost_time, base.cost_gold, m.i("auto_left_time"), autoFloor});
  // The floor is stored as well as shown: the transfer and the chest rules read it, and the floor
  // screen may not be open yet.
  globalTowerData.currentTowerFloor = current;
  L.host.tower.CQMTowerSetCurrentFloor(qmTowerSceneUIId, current);
}

void Tower::on_enter(Message& m) {
  // Ends the waiting state started by QMSendEnterTower, on failure as well as on success.
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  const std::int64_t round = m.i("round");
  const std::int64_t floor = maze::QMTowerGetFloorById(round);
  // Set before the scene change, because the new floor's screen, portal and chests are made from
  // the kept floor.
  globalTowerData.currentTowerFloor = floor;
  const std::int64_t type = m.i("type");
  QMGetTowerAutoInfo(type == 0 ? 0 : 1);
  L.host.tower.CQMTowerSetCurrentFloor(qmTowerSceneUIId, floor);
  // This is the template id as the server sent it, while currentTowerFloor holds the floor number
  // worked out from it.
  globalTowerData.currentTowerId = round;
  L.scene.await_scene_change();  // the floor's scene follows
}

void Tower::on_double(Message& m) {
  // A refused key action leaves the start screen's choice untouched; only the error text is shown.
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  L.host.tower.CQMTowerOnSendUseKeyAction(SceneTowerId, m.i("type") == 0 ? 0 : 1,
                                          m.i("action_type") == 0 ? 0 : 1);
}

void Tower::QMTowerSceneUICreate() {
  if (qmTowerSceneUIId) return;
  const int id = L.host.tower.CQMTowerUINew();
  L.host.CQMAddSpriteToUILayer(id);
  L.host.CQMsetScriptDestructor(id, "QMTowerSceneUIDestructor");
  qmTowerSceneUIId = id;
  // Shows what earlier replies left behind, so the screen has numbers before a new reply arrives.
  L.host.tower.CQMTowerSetCurrentFloor(id, globalTowerData.currentTowerFloor);
  L.host.tower.CQMTowerSetCurrentExp(id, globalTowerData.currentExp);
  // A floor entered without the start screen (a login that lands on a floor) has no revive
  // counts yet: a death would end the run with revives left. The tower query brings them.
  if (!reliveKnown) QMGetTowerInfo(0);
}

// The last floor gets no portal, and neither does a map whose portal id is 0.
void Tower::qmTowerTransferCreate(const scene::MapLayout& map) {
  if (globalTowerData.currentTowerFloor >= maze::kMaxFloor) return;
  if (map.portal_id == 0) return;
  L.scene.QMSceneTransferMatrixCreate(map.portal_id, map.portal_pos.x, map.portal_pos.y);
}

void Tower::qmTowerSelectTransferHandler() {
  // There is no floor above the last one, so the transfer leaves the tower instead of asking to
  // enter.
  if (globalTowerData.currentTowerFloor >= maze::kMaxFloor) {
    qmMsgSendExitTower();
    return;
  }
  QMSendEnterTower(globalTowerData.currentTowerType, 1, 0);
}

// The reply is awaited only if the message was really sent; on_quit ends the waiting state.
void Tower::qmMsgSendExitTower() {
  if (L.net.send(maze_ids::C2S_Quit) > 0) L.net.await_reply({maze_ids::S2C_Quit});
  L.host.CQMStartRequestRunning();
}

void Tower::on_quit(Message& m) {
  L.host.CQMStopRequestRunning();
  // The flag is set by give_up, so an ordinary exit does not bring up the battlefield box. It is
  // cleared only once the server has accepted the exit; a refused one leaves it standing.
  if (m.i("result") == 0 && globalTowerIsFail) {
    L.battle.view.QMCreateBattleFieldBox();
    globalTowerIsFail = false;
  }
}

// ---- Auto-climb ---------------------------------------------------------------------------------

void Tower::QMTowerUIRaidCreate(int newPro) {
  // Kept for QMTowerAuto, which asks about buying a key only when this is 1.
  autoIsNewPro = newPro;
  // The host closes this window without telling: one opened again replaces the one standing.
  if (qmTowerRaidObjId) L.ui._uiRemoveFromParent(*qmTowerRaidObjId);
  const int id = L.host.tower.CQMTowerUIRaidCreate();
  L.host.CQMAddSpriteToInterFaceLayer(id);
  qmTowerRaidObjId = id;
}

// The round given is a floor number; the server wants the template id of that floor in that tower.
void Tower::QMTowerSendAuto(int towerType, std::int64_t round) {
  L.net.send_once(maze_ids::C2S_Auto, towerType, {maze_ids::S2C_Auto},
                  {{"round", maze::floor_template_id(towerType, round)},
                   {"type", towerType},
                   {"is_double", isDoubleChecked}});
}

void Tower::QMTowerAuto(int towerType, std::int64_t round) {
  // Remembered so that the answer to the key question can send this same climb.
  lastAuto = {towerType, round};
  // The question comes only when all three hold: a new run, double ticked and no key in hand. A
  // climb that goes on with a running tower is sent without asking, even with double ticked.
  if (autoIsNewPro != 1 || isDoubleChecked != 1 || globalMyKeyCount > 0) {
    QMTowerSendAuto(towerType, round);
    return;
  }
  L.ui.QMMsgBoxCreateWithString(dataTowerWords1, 1, "QMTowerAutoMsgBoxBuyKeyHandler");
}

void Tower::QMTowerAutoMsgBoxBuyKeyHandler(int, int result) {
  // Declining sends nothing; the window for choosing the climb stays open.
  if (result != 1) return;
  if (L.golbalCharData().diamond >= maze::maze_base().expx2_cost) {
    QMTowerSendAuto(lastAuto.first, lastAuto.second);
  } else {
    L.ui.QMMsgBoxCreateWithString(dataTowerWords2, 1, "QMMsgBoxBuyDiamondHandler");
  }
}

void Tower::on_auto(Message& m) {
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  // The climb's reply carries no progress, so the window is opened with true and asks for the
  // state itself.
  QMTowerUIRaidingCreate(true);
  if (qmTowerRaidObjId) {
    L.ui._uiRemoveFromParent(*qmTowerRaidObjId);
    // The host does not report this window's closing, so the id has to be cleared here, or the
    // next QMTowerUIRaidCreate would remove a window already gone.
    qmTowerRaidObjId.reset();
  }
}

void Tower::QMTowerUIRaidingCreate(bool needSendProt) {
  // The climb's reply and the server's climbing push both open it: the second keeps the one
  // standing.
  if (qmTowerRaidingObjId) {
    if (needSendProt) QMGetTowerAutoInfo(0);
    return;
  }
  // Loaded after the check above, so one load matches the one removal in
  // QMTowerUIRaidingDestructor.
  L.host.CQMaddSpriteFramesWithFile("uitexture/itemBoxRes.plist");
  const int id = L.host.tower.CQMTowerUIRaidingCreate();
  L.host.CQMsetScriptDestructor(id, "QMTowerUIRaidingDestructor");
  L.host.CQMAddSpriteToInterFaceLayer(id);
  qmTowerRaidingObjId = id;
  L.dungeons.QMTowerRaidingMenuCreate();
  if (needSendProt) QMGetTowerAutoInfo(0);
  // Outside a game scene the window and its menu are made but hidden. QMTowerUIRaidingShow, which
  // the scene calls through its slot, brings both back.
  if (!L.g.globalBeInGameScene) {
    L.host.CQMSpriteVisible(id, 0);
    L.dungeons.QMTowerRaidingMenuHide();
  }
}

void Tower::QMTowerUIRaidingShow() {
  if (!qmTowerRaidingObjId) return;
  L.host.CQMSpriteVisible(*qmTowerRaidingObjId, 1);
  L.dungeons.QMTowerRaidingMenuShow();
}

// Asks for the climb's progress; on_auto_exp shows the answer and ends the waiting state started
// here.
void Tower::QMGetTowerAutoInfo(int towerType) {
  L.net.send(maze_ids::C2S_QueryAutoExp, {{"type", towerType}});
  L.host.CQMStartRequestRunning();
}

void Tower::on_auto_exp(Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  const std::int64_t total = m.i("total_exp");
  // -1 is the field's default and is let through. Any other number out of range drops the whole
  // reply, so the screens keep their last values.
  if (!ranges::within(total, -1, ranges::kAmountMax)) {
    warn("auto-climb state with experience out of range: " + std::to_string(total));
    return;
  }
  const maze::BaseRow& base = maze::maze_base();
  L.host.tower.CQMTowerOnGetTowerInfo(
      SceneTowerId, {m.i("type"), m.i("exp"), maze::QMTowerGetFloorById(m.i("round")),
                     base.cost_time, total, m.i("left_time")});
  L.host.tower.CQMRefshTowerAutoUI(m.s("item"), 0, m.i("auto_round"));
  // A total of -1 is shown and kept as 0.
  const std::int64_t shown = std::max<std::int64_t>(0, total);
  L.host.tower.CQMTowerSetCurrentExp(qmTowerSceneUIId, shown);
  globalTowerData.currentExp = shown;
}

// This message comes unasked, so there is no waiting state to end. It carries the progress itself,
// which is why the window is opened with false and sends no query.
void Tower::on_raiding_push(Message& m) {
  if (m.i("result") != 0) return;
  QMTowerUIRaidingCreate(false);
  L.host.tower.CQMTowerSetInRaiding(1);
  const std::int64_t current = maze::QMTowerGetFloorById(m.i("round"));
  const std::int64_t target = maze::QMTowerGetFloorById(m.i("top_round"));
  // Limited before the subtraction, so a wild number from the message cannot carry the start floor
  // out of range.
  const std::int64_t climbed = std::clamp<std::int64_t>(m.i("auto_round"), 0, maze::kMaxFloor);
  // The start floor is worked back from the current one: at floor 12 with 5 climbed it is 7. At
  // floor 3 with 5 climbed the difference is -2, and floor 1 is used.
  L.host.tower.CQMTowerSetStartFloor(std::max<std::int64_t>(1, current - climbed));
  L.host.tower.CQMTowerOnGetTowerInfo(
      SceneTowerId, {m.i("type"), 0, current, maze::maze_base().cost_time, m.i("total_exp"),
                     m.i("left_time"), target});
  L.host.tower.CQMRefshTowerAutoUI("", 1, m.i("auto_round"));
}

void Tower::on_fast(Message& m) {
  const std::int64_t r = m.i("result");
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("加速成功", kWords));
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Tower::QMTowerRewardUICreate() {
  const int id = L.host.tower.CQMTowerRewardNew();
  L.host.CQMAddSpriteToInterFaceLayer(id);
  // Kept for on_auto_items, which adds its rows to this window.
  qmTowerRewarduiId = id;
  // The window's rows come with the answer: asked once, listed once.
  L.net.send_once(maze_ids::C2S_QueryAutoItem, {maze_ids::S2C_QueryAutoItem},
                  {{"type", globalTowerData.currentTowerType}});
}

void Tower::on_auto_items(Message& m) {
  // Received again, the rows are listed already: the window would show each twice.
  if (!L.net.answers_a_request()) {
    L._LogInfo(kTag, "自动爬塔奖励无人请求, 丢弃");
    return;
  }
  // Without a window id there is nothing to list the rows in.
  if (m.i("result") != 0 || !qmTowerRewarduiId) return;
  // Merged first, so an item gained several times during the climb takes one row with the summed
  // count.
  RewardList merged = QMRewardTableMergeElements(QMGetRewardTableByStringList(m.s("item_list")));
  // Rows count from 1 in this window, while the chest listing in on_collector counts from 0.
  int position = 1;
  for (const RewardEntry& e : merged) {
    L.host.tower.CQMTowerRewardOnGetList(*qmTowerRewarduiId, e.id, e.count, position++);
  }
}

// The host passes a fractional number; the part below a whole point is dropped.
std::int64_t Tower::QMTowerGetNormalExpByCurrentExp(double currentExp) const {
  return static_cast<std::int64_t>(std::floor(currentExp));
}

std::int64_t Tower::QMTowerGetVipExpByCurrentExp(double currentExp) const {
  const VipRow* r = L.shop.data_vip().by_level(static_cast<int>(L.golbalCharData().vipLevel));
  // A VIP level without a row has rate 0. The result is the product alone, not added to the normal
  // experience: 1001 at a rate of 0.25 gives 250.
  const double rate = r ? r->exp : 0.0;
  return static_cast<std::int64_t>(std::floor(currentExp * rate));
}

// ---- Failure and revive -------------------------------------------------------------------------

void Tower::play(int action) {
  // Between scenes there may be no character object, and then nothing is played.
  if (L.g.globalCharObjectId)
    L.host.scene.CQMCharMovieRunningMovie(*L.g.globalCharObjectId, action, 1);
}

void Tower::QMTowerFailHandler() {
  // Any other status is ignored: no movement is played and no box is opened.
  if (L.golbalCharData().liveStatus != 1) return;
  play(kActionDead);
  const std::int64_t left = globalTowerData.reliveTimes;
  // The free revives are used up first. With 4 in all and 1 free, paid is 3: 4 left is above 3 and
  // revives for free, 3 to 1 left cost diamonds, and 0 left ends the run. A negative count opens
  // no box.
  const std::int64_t paid = globalMaxReliveTimes - globalTowerData.freeReliveTimes;
  int kind = 0;
  std::string text;
  int type = 1;
  if (left > paid) {
    kind = kReviveFree;
    text = "点击确认免费复活，取消结束本次进度";
  } else if (left > 0) {
    kind = kRevivePaid;
    text =
        with_number("点击确认花费%d灵钻复活，取消结束本次进度", maze::maze_base().relive_diamond);
  } else if (left == 0) {
    kind = kReviveNone;
    text = "复活次数已用尽，本次进度结束";
    // This box has no choice to offer: the run is over, and its OK leads out.
    type = 0;
  } else {
    return;
  }
  const int box = L.ui.QMMsgBoxCreateWithString(text, type, "QMTowerFailMsgBoxHandler");
  // The kind is put on the box as its tag and also kept in reviveBox, because the answer handler
  // needs it to tell the three questions apart.
  L.host.CQMSpriteSetTag(box, kind);
  reviveBox = {box, kind};
}

void Tower::QMTowerFailMsgBoxHandler(int box, int result) {
  // The host may free the box before its answer runs: its kind is the one kept for it.
  const int kind = box == reviveBox.first ? reviveBox.second : L.host.CQMSpriteGetTag(box);
  // Cleared at once, so that a later box given the same id is not taken for this one.
  reviveBox = {0, 0};
  if (kind == kReviveFree || kind == kRevivePaid) {
    if (result == 1) {
      // The character stays down here: it stands up in on_relive, once the server has agreed. The
      // branches that give up play the standing movement themselves.
      QMTowerSendRelive(1);
    } else if (result == 0) {
      QMTowerSendRelive(0);
      play(kActionStand);
    }
  } else if (kind == kReviveNone && result == 1) {
    QMTowerSendRelive(0);
    play(kActionStand);
  }
}

// Type 1 asks the server for a revive; any other value ends the run and sends no revive message.
void Tower::QMTowerSendRelive(int reliveType) {
  if (reliveType == 1) {
    if (L.net.send_once(maze_ids::protCharRelive_C2S_Id, {maze_ids::protCharRelive_S2C_Id},
                        {{"relivetype", 1}}) > 0) {
      L.host.CQMStartRequestRunning();
    }
    return;
  }
  give_up();
}

void Tower::give_up() {
  qmMsgSendExitTower();
  // Tells on_quit that this exit follows a failure, so it brings back the battlefield box when the
  // server confirms.
  globalTowerIsFail = true;
}

void Tower::on_relive(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString("你已复活");
    // Counted down here so that the next death offers the right choice without a new query; it
    // does not fall below 0.
    globalTowerData.reliveTimes = std::max<std::int64_t>(0, globalTowerData.reliveTimes - 1);
    play(kActionStand);
    L.battle.view.QMCreateBattleFieldBox();
    return;
  }
  // A refusal leaves the character dead, so its box leads on to giving up the run.
  L.ui.QMMsgBoxCreateWithString(L.net.QMGetErrstr(r), 0, "QMTowerReliveErrorMsgBoxHandler");
}

// ---- Chests -------------------------------------------------------------------------------------

void Tower::QMTowerChestDataSave(int opType, std::int64_t chestId, std::int64_t templateId,
                                 const std::string& name, int tx, int ty) {
  // Only operation 1 saves a chest. A chest already known keeps its entry: replacing it would lose
  // the object id by which its picture is removed later.
  if (opType != 1 || globalTowerChestTable.count(chestId)) return;
  globalTowerChestTable[chestId] = Chest{chestId, templateId, name, tx, ty, std::nullopt};
}

void Tower::QMTowerCreateChestInScene(int sceneId) {
  // The guide points at chests on the first floor of tower type 0 and nowhere else.
  const bool firstFloor =
      globalTowerData.currentTowerType == 0 && globalTowerData.currentTowerFloor == 1;
  for (auto& [id, c] : globalTowerChestTable) {
    Point p = L.host.scene.CQMMapPositionForTileCoord(c.tx, c.ty);
    // The object id is kept, because on_collector needs it to take the chest off the map again.
    c.objectId = L.host.tower.CQMCreateChestPushBg(sceneId, id, c.name, p.x, p.y, 0);
    if (firstFloor)
      L.guide.QMGuideRegTargetWithObjId(*c.objectId, kGuideTowerChest, guideSceneLayer);
  }
}

// Nothing is removed yet: the chest stays on the map until on_collector hears that it was opened,
// so a refused request leaves it there.
void Tower::QMTowerChestHandler(std::int64_t chestId) {
  if (L.net.send_once(maze_ids::C2S_Collector, {maze_ids::S2C_Collector},
                      {{"collector_id", chestId}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Tower::on_collector(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  const std::int64_t chestId = m.i("collector_id");
  // One chest's content at a time: a listing standing (the answer received again) gives way.
  if (chestScreen_) L.ui._uiRemoveFromParent(chestScreen_);
  const int screen = L.host.tower.CQMTowerCheckChestNew(chestId);
  chestScreen_ = screen;
  L.host.CQMAddSpriteToInterFaceLayer(screen);
  if (auto it = globalTowerChestTable.find(chestId); it != globalTowerChestTable.end()) {
    // A chest may have data but no object on the map. The guide lets go of the object before it is
    // removed.
    if (it->second.objectId && *it->second.objectId != 0) {
      L.guide.QMGuideDeleteTargetWithObjId(*it->second.objectId);
      L.host.tower.CQMRemoveTowerChest(*it->second.objectId);
    }
    // The entry goes too, or QMTowerCreateChestInScene would draw the opened chest again.
    globalTowerChestTable.erase(it);
  }
  // Chest contents use the bar form with the -17 marker, unlike the id-count list of the
  // auto-climb rewards. Repeated items are summed into one row.
  RewardList merged =
      QMRewardTableMergeElements(QMChestGetRewardTableByStringList(m.s("box_item")));
  int position = 0;
  for (const RewardEntry& e : merged) {
    L.host.tower.CQMTowerCheckChestList(screen, e.id, e.count, position++);
  }
}

void Tower::QMTowerCheckChestOnClickReward() {
  chestScreen_.reset();  // its OK closed it
  L.handlers.call("tongTianTaVictory", {Value(globalTowerData.currentTowerFloor)});
  // On the last floor, closing the chest's content ends the run: the box's OK goes to
  // QMTowerMsgBoxOnOver, which asks the server to leave.
  if (globalTowerData.currentTowerFloor >= maze::kMaxFloor) {
    L.ui.QMMsgBoxCreateWithString("通天塔挑战已结束，即将退出", 0, "QMTowerMsgBoxOnOver");
  }
}

// ---- Store and ranking --------------------------------------------------------------------------

void Tower::QMTowerStoreUICreate() {
  const int id = L.host.tower.CQMTowerStoreNew();
  L.host.CQMAddSpriteToInterFaceLayer(id);
  L.host.CQMsetScriptDestructor(id, "QMTowerStoreUIDestructor");
  storeId = id;
  const std::int64_t job = L.golbalCharData().classId;
  for (const maze::ExchangeRow& r : maze::maze_exchange()) {
    // Occupation 0 marks goods for all classes; other rows are offered only to the character's own
    // class.
    if (r.occupation != 0 && r.occupation != job) continue;
    // The table counts its sequence from 1 and the host from 0.
    L.host.tower.CQMTowerStoreStaticData(id, r.id, r.srcnum, r.title, r.sequence - 1);
  }
  // Sorted once, after the rows are all in.
  L.host.tower.CQMTowerStoreListSort(id);
  L.host.tower.CQMTowerOnGetCoinCount(id, L.items.QMGetBagItemCount(maze::kTowerCoin));
}

void Tower::qmTowerMsgSendBuy(std::int64_t itemId, std::int64_t itemNum) {
  L.net.send_once(maze_ids::C2S_Exchange, {maze_ids::S2C_Exchange},
                  {{"id", itemId}, {"type", 0}, {"num", itemNum}});
}

void Tower::on_exchange(Message& m) {
  const std::int64_t r = m.i("result");
  if (r == 0) {
    // The coins are not recounted here: the bag handler registered in init does that when the bag
    // changes.
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kTowerBuyWords0, "公用storeUi"));
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void Tower::QMTowerStoreUpdateItemCount() {
  if (!storeId) return;
  L.host.tower.CQMTowerOnGetCoinCount(*storeId, L.items.QMGetBagItemCount(maze::kTowerCoin));
}

void Tower::qmMsgGetTowerRankList() {
  // Once a good answer has been stored no further request goes out until another character enters.
  if (!globalTowerGetRank) return;
  L.net.send(maze_ids::C2S_RankingList, {{"type", globalTowerData.currentTowerType}});
}

void Tower::on_ranking(Message& m) {
  // A failed reply leaves the request flag set, so the next start screen asks again.
  if (m.i("result") != 0) return;
  const std::int64_t mine = m.i("myrank");
  // A rank below 1 or beyond the limit becomes -1, the value shown as having no rank.
  globalTowerMyRank = ranges::within(mine, 1, ranges::kCountMax) ? mine : -1;
  // The text is kept whole, because the ranking window may be opened later and is then filled
  // without a request.
  globalTowerRankList = m.s("rankingList");
  QMTowerRankUIInit();
  QMTowerUISetMyRank(globalTowerMyRank);
  globalTowerGetRank = false;
}

void Tower::QMTowerRankUIInit() {
  // With no ranking window open the list just stays stored; QMTowerRankUICreate reads it when it
  // opens one.
  if (!rankId) return;
  for (std::string_view row : split_pieces(globalTowerRankList, '|')) {
    std::vector<std::string> f = QMUtilStringSplit(row, "_");
    // A row needs at least rank, name, level, class and floor.
    if (f.size() < 5) continue;
    // A name may hold the separator itself: the rank is the first field, level, class and
    // floor the last three, and the name whatever lies between.
    const std::size_t n = f.size();
    std::string name = f[1];
    // "3_a_b_40_2_1005" has six fields: k = 2 adds "_b", and k = 3 stops because 3 + 3 is not
    // below 6. The name is "a_b", the level 40, the class 2 and the floor id 1005.
    for (std::size_t k = 2; k + 3 < n; ++k) name += "_" + f[k];
    const std::int64_t rank = std::atoll(f[0].c_str());
    const std::int64_t level = std::atoll(f[n - 3].c_str());
    const int job = std::atoi(f[n - 2].c_str());
    const std::int64_t floorId = std::atoll(f[n - 1].c_str());
    // An id of 0 means no floor and stays 0 instead of being looked up.
    const std::int64_t floor = floorId == 0 ? 0 : maze::QMTowerGetFloorById(floorId);
    L.host.tower.CQMTowerRankOnGetList(rankId, rank, name, level, L.ui.getOccData_OccName(job),
                                       floor);
  }
}

void Tower::QMTowerRankUICreate() {
  const int id = L.host.tower.CQMTowerRankNew();
  L.host.CQMAddSpriteToInterFaceLayer(id);
  // The id must be kept before the two calls below, which fill the window through it. If the
  // ranking has not come yet the list is empty, and on_ranking fills it later.
  rankId = id;
  QMTowerRankUIInit();
  QMTowerUISetMyRank(globalTowerMyRank);
}

// Sends the rank to the ranking window and the start screen alike; either id may be empty when its
// window is closed.
void Tower::QMTowerUISetMyRank(std::int64_t myRank) {
  const std::string text =
      myRank == -1 ? L.NSLocalizedString("无排名", kWords) : std::to_string(myRank);
  L.host.tower.CQMTowerRankSetMyRank(rankId, text);
  L.host.tower.CQMTowerStartUISetMyRank(SceneTowerId, text);
}

}  // namespace qm
