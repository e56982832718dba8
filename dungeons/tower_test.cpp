// The tower over the real wire: the start screen's key and diamond questions, floors by their
// template ids, the transfer circle and floor 100, the auto-climb's requests and panels, the
// revive questions free then paid, chests stored once and listed from 0, the store's class
// rows, the cached ranking, and a login that lands on a floor.
#include "dungeons/tower.h"

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "dungeons/dungeon_test_world.h"
#include "dungeons/dungeons.h"
#include "host/ops_scene.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "model/char_data.h"
#include "model/tower_table.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "ui/function_types.h"
#include "ui/ui.h"

namespace qm {
namespace {

using namespace maze_ids;

class TowerWorld : public test::DungeonWorld {
 public:
  explicit TowerWorld(Options o = {}) : test::DungeonWorld(std::move(o)) {
    L.router.register_opener(QMgameFunctionType::openConsume, [this](std::span<const Value>) {
      ++recharge;
      return Value();
    });
  }
  Tower& t() { return L.tower; }
  headless::TowerScreensHost& screens() { return hh.tower; }
  void answer(int result) {
    const int box = hh.screen.top_box();
    ASSERT_NE(box, 0) << "no box open";
    ASSERT_TRUE(hh.screen.answer_box(box, result));
  }
  std::string box_text() const {
    const auto* n = hh.screen.node(hh.screen.top_box());
    return n ? n->text : "";
  }
  // Windows put in the pop-up queue so far (the defeat advice is the only one these tests
  // queue; it closes at once while no feature it advises is open).
  int advice() const { return L.ui.deque().next_key; }
  void host_frames(int n = 3) {
    for (int k = 0; k < n; ++k) frame();
  }
  // Touches, as a player, the one shown control of that handler on the host's tower screens,
  // which call the logic on the next frame.
  ::testing::AssertionResult press(std::string_view handler) {
    auto touched = test::touch_handler(hh.screen, handler);
    if (touched) frame();
    return touched;
  }
  void open_start() { L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart); }
  // The server's answer to the double-experience toggle, which the start screen's tick follows.
  void double_tick(int on) {
    deliver(maze_ids::S2C_Double, {{"result", 0}, {"action_type", on}, {"type", 0}});
  }
  // The set-up panel's target floor moved with its - and + to n, then its confirm touched.
  ::testing::AssertionResult climb_to(std::int64_t n) {
    while (screens().auto_target != n) {
      auto moved = press(screens().auto_target < n ? "host:towerAutoUp" : "host:towerAutoDown");
      if (!moved) return moved;
    }
    return press("host:towerAutoGo");
  }
  int recharge = 0;
};

TEST(TowerTable, FloorIdsAndNumbers) {
  struct Case {
    std::int64_t id;
    int floor;
  } cases[] = {{15000, 1}, {15004, 5}, {15099, 100}, {15100, 1},
               {15107, 8}, {-1, 1},    {0, 1},       {15200, 1}};
  for (const Case& c : cases) EXPECT_EQ(maze::QMTowerGetFloorById(c.id), c.floor) << c.id;
  EXPECT_EQ(maze::floor_template_id(0, 1), 15000);
  EXPECT_EQ(maze::floor_template_id(1, 1), 15100);
  EXPECT_EQ(maze::floor_template_id(0, 8), 15007);
  // Every floor of both towers has its row; the chest floors carry their contents.
  for (int type : {0, 1}) {
    for (int n = 1; n <= maze::kMaxFloor; ++n) {
      const maze::BattleRow* r = maze::floor_row(type, n);
      ASSERT_NE(r, nullptr) << type << " " << n;
      EXPECT_EQ(r->round, n);
      EXPECT_EQ(r->collector.has_value(), !r->reward_icon.empty());
    }
  }
  EXPECT_EQ(maze::floor_row(0, 1)->collector->id, 70000);
  EXPECT_EQ(maze::floor_row(0, 5)->collector->id, 70001);
  EXPECT_FALSE(maze::floor_row(0, 2)->collector);
  EXPECT_TRUE(maze::floor_row(0, 100)->collector) << "the last floor ends with a chest";
}

TEST(TowerStart, OpeningAsksTheStateTheAutoClimbAndTheRankingOnce) {
  TowerWorld w;
  w.bag("31051|2|0");
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  ASSERT_TRUE(w.screens().start);
  EXPECT_TRUE(w.received(C2S_Query, {{"type", 0}}));
  EXPECT_TRUE(w.received(C2S_QueryAutoExp, {{"type", 0}}));
  EXPECT_TRUE(w.received(C2S_RankingList, {{"type", 0}}));
  EXPECT_EQ(w.screens().keys, 2);
  // The tower state, floors by their template ids; a query of the advanced tower is ignored.
  w.deliver(S2C_Query, {{"top_round", 15011},
                        {"curr_round", 15004},
                        {"curr_time", 3},
                        {"relive", 1},
                        {"auto_round", -1},
                        {"type", 0},
                        {"challenge_times", 2}});
  ASSERT_EQ(w.screens().info.size(), 11u);
  EXPECT_EQ(w.screens().info[1], 12);
  EXPECT_EQ(w.screens().info[3], 5);
  EXPECT_EQ(w.screens().info[7], maze::maze_base().cost_time);
  EXPECT_EQ(w.t().globalTowerData.currentTowerFloor, 5);
  EXPECT_EQ(w.t().globalTowerData.reliveTimes, 4);
  w.deliver(
      S2C_Query,
      {{"top_round", 15050}, {"curr_round", 15050}, {"curr_time", 3}, {"relive", 0}, {"type", 1}});
  EXPECT_EQ(w.t().globalTowerData.reliveTimes, 4);
  EXPECT_EQ(w.screens().info[3], 5);
  // Never climbed: the top floor shows 0 whatever top_round says; no floor is floor 1.
  w.deliver(S2C_Query, {{"top_round", 15011}, {"curr_round", -1}, {"curr_time", 0}, {"type", 0}});
  EXPECT_EQ(w.screens().info[1], 0);
  EXPECT_EQ(w.t().globalTowerData.currentTowerFloor, 1);
  // Revives used beyond the run's revives are not taken.
  w.deliver(S2C_Query, {{"relive", 99}, {"type", 0}});
  EXPECT_EQ(w.t().globalTowerData.reliveTimes, 5);

  // The ranking, once received, is shown from the cache: no second request.
  w.deliver(S2C_RankingList, {{"rankingList", "1_剑魔_45_2_15039|"}, {"myrank", 7}, {"result", 0}});
  EXPECT_EQ(w.screens().start_rank, "7");
  ASSERT_TRUE(w.press("host:towerClose"));
  w.clear_sent();
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  EXPECT_TRUE(w.sent(C2S_RankingList).empty());
  EXPECT_EQ(w.screens().start_rank, "7");
}

// Both questions are the tower's prompts, read through the tower's context when it loads.
TEST(TowerStart, DoubleExperienceWithoutAKeyAsksThenRecharges) {
  TowerWorld w(
      {.before_start = test::translate_from_start({{"通天塔ui", "道具不足，是否花费%d灵钻购买？"},
                                                   {"通天塔ui", "灵钻不足，是否进行充值？"}})});
  w.L.golbalCharData().diamond = maze::maze_base().expx2_cost - 1;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  w.clear_sent();
  // Without double experience the run starts at once.
  ASSERT_TRUE(w.press("host:towerStart"));
  EXPECT_TRUE(w.received(C2S_Enter, {{"type", 0}, {"flag", 0}, {"is_double", 0}}));
  w.deliver(S2C_Enter, {{"result", 1400001}, {"type", 0}});  // answered: the next may go
  w.clear_sent();
  // No key and too few diamonds: the key question, then the recharge question, then router 403.
  w.double_tick(1);
  ASSERT_TRUE(w.press("host:towerStart"));
  EXPECT_EQ(w.box_text(), test::translated("道具不足，是否花费50灵钻购买？"));
  w.answer(1);
  EXPECT_EQ(w.box_text(), test::translated("灵钻不足，是否进行充值？"));
  w.answer(1);
  EXPECT_EQ(w.recharge, 1);
  EXPECT_TRUE(w.sent(C2S_Enter).empty());
  // Cancelling the key question switches the toggle off and sends nothing.
  w.double_tick(1);
  ASSERT_TRUE(w.press("host:towerStart"));
  w.answer(0);
  EXPECT_EQ(w.screens().toggle[0], 0);
  EXPECT_TRUE(w.sent(C2S_Enter).empty());
  // With diamonds enough the key question's OK starts with double experience.
  w.L.golbalCharData().diamond = 500;
  w.double_tick(1);
  ASSERT_TRUE(w.press("host:towerStart"));
  w.answer(1);
  EXPECT_TRUE(w.received(C2S_Enter, {{"flag", 0}, {"is_double", 1}}));
  w.deliver(S2C_Enter, {{"result", 1400001}, {"type", 0}});
  // A key counted: no question.
  w.clear_sent();
  w.bag("31051|1|0");
  ASSERT_TRUE(w.press("host:towerStart"));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  EXPECT_TRUE(w.received(C2S_Enter, {{"is_double", 1}}));
  // The toggle follows the server's answer; a refusal shows its text.
  w.double_tick(0);
  w.clear_sent();
  ASSERT_TRUE(w.press("host:towerDouble"));
  EXPECT_TRUE(w.received(C2S_Double, {{"action_type", 1}, {"type", 0}}));
  w.deliver(S2C_Double, {{"result", 0}, {"action_type", 1}, {"type", 0}});
  EXPECT_EQ(w.screens().toggle[0], 1);
  w.deliver(S2C_Double, {{"result", 1400001}, {"action_type", 0}, {"type", 0}});
  EXPECT_EQ(w.screens().toggle[0], 1);
  EXPECT_TRUE(w.toast("参数不对"));
}

TEST(TowerRun, EnteredFloorsTheCircleAndFloorHundred) {
  TowerWorld w;
  w.deliver(S2C_Enter, {{"result", 0}, {"type", 0}, {"round", 15004}});
  EXPECT_EQ(w.t().globalTowerData.currentTowerFloor, 5);
  EXPECT_EQ(w.t().globalTowerData.currentTowerId, 15004);
  EXPECT_TRUE(w.received(C2S_QueryAutoExp, {{"type", 0}}));
  w.deliver(S2C_Enter, {{"result", 1400017}, {"type", 0}, {"round", 15005}});
  EXPECT_EQ(w.t().globalTowerData.currentTowerFloor, 5);
  EXPECT_TRUE(w.toast("没有打完怪"));
  // The circle asks the next floor of the tower type the host set.
  w.clear_sent();
  // The host tells the tower type of the floor it builds by this fixed name.
  w.hh.call("qmTowerSetcurrentTowerType", {Value(1)});
  w.L.scene.MsgSceneTransferMatrixTrigerEvent(scene::kTowerPortal);
  EXPECT_TRUE(w.received(C2S_Enter, {{"type", 1}, {"flag", 1}, {"is_double", 0}}));
  // Floor 100: no circle is made, and reaching it leaves the tower.
  w.deliver(S2C_Enter, {{"result", 0}, {"type", 0}, {"round", 15099}});
  w.clear_sent();
  int circles = 0;
  w.hh.host.scene.CQMCreateTransferMatrixInPublicCity = [&](int, double, double, int) {
    ++circles;
    return 1;
  };
  w.L.scene.neighbours.qmTowerTransferCreate(*scene::mapConf(11900));
  EXPECT_EQ(circles, 0);
  w.L.scene.MsgSceneTransferMatrixTrigerEvent(scene::kTowerPortal);
  EXPECT_TRUE(w.sent(C2S_Enter).empty());
  EXPECT_EQ(w.sent(C2S_Quit).size(), 1u);
  // The main screen's way back to the city leaves through the same request.
  w.clear_sent();
  w.L.hud.neighbours.qmMsgSendExitTower();
  EXPECT_EQ(w.sent(C2S_Quit).size(), 1u);
  // The battle screen shows the floor.
  EXPECT_EQ(w.L.battle.view.neighbours.currentTowerFloor(), std::optional<std::int64_t>(100));
}

TEST(TowerAuto, StartsKeyChecksPanelsAndRewards) {
  TowerWorld w;
  // Opened without the key check, ticked: sent with double experience at once. (A native host
  // opens the set-up without the check by this name; the start screen's button always asks it.)
  w.hh.call("QMTowerUIRaidCreate", {Value(0)});
  ASSERT_TRUE(w.screens().raid);
  ASSERT_TRUE(w.press("host:towerAutoDouble"));
  ASSERT_TRUE(w.climb_to(8));
  EXPECT_TRUE(w.received(C2S_Auto, {{"round", 15007}, {"type", 0}, {"is_double", 1}}));
  w.clear_sent();
  // The advanced tower's climb: the set-up panel of this host climbs the first tower only.
  w.hh.call("QMTowerAuto", {Value(1), Value(1)});
  EXPECT_TRUE(w.received(C2S_Auto, {{"round", 15100}, {"type", 1}}));
  // Refused, the first climb's touch may go again.
  w.deliver(S2C_Auto, {{"result", 1400005}, {"type", 0}});
  // With the key check and no key: the key question; cancel sends nothing, OK sends the
  // remembered request when the diamonds suffice.
  w.clear_sent();
  w.open_start();
  ASSERT_TRUE(w.press("host:towerRaid"));
  ASSERT_TRUE(w.climb_to(8));
  EXPECT_EQ(w.box_text(), "道具不足，是否花费50灵钻购买？");
  w.answer(0);
  EXPECT_TRUE(w.sent(C2S_Auto).empty());
  w.L.golbalCharData().diamond = 50;
  ASSERT_TRUE(w.press("host:towerAutoGo"));
  w.answer(1);
  EXPECT_TRUE(w.received(C2S_Auto, {{"round", 15007}, {"is_double", 1}}));

  // Accepted: the progress panel and the raiding menu, the setup panel gone, the state asked.
  w.clear_sent();
  const int setup = *w.screens().raid;
  w.deliver(S2C_Auto, {{"result", 0}, {"type", 0}});
  ASSERT_TRUE(w.t().qmTowerRaidingObjId);
  EXPECT_FALSE(w.hh.screen.exists(setup));
  EXPECT_TRUE(w.L.dungeons.raidingMenu);
  EXPECT_TRUE(w.received(C2S_QueryAutoExp, {{"type", 0}}));
  w.deliver(S2C_QueryAutoExp, {{"result", 0},
                               {"type", 0},
                               {"round", 15002},
                               {"exp", 300},
                               {"item", "31050,2;"},
                               {"total_exp", 999},
                               {"left_time", 300},
                               {"auto_round", 3}});
  EXPECT_EQ(w.screens().climbed, 3);
  EXPECT_EQ(w.screens().raid_reward, "31050,2;");
  EXPECT_EQ(w.t().globalTowerData.currentExp, 999);
  w.deliver(S2C_Auto, {{"result", 1400005}, {"type", 0}});
  EXPECT_TRUE(w.toast("正在扫荡..."));
  // A notice of a running climb: the start floor counts back, at least floor 1.
  w.deliver(S2C_CheckAutoing, {{"result", 0},
                               {"type", 0},
                               {"round", 15011},
                               {"top_round", 15030},
                               {"total_exp", 50},
                               {"left_time", 60},
                               {"auto_round", 20}});
  EXPECT_EQ(w.screens().start_floor, 1);
  EXPECT_TRUE(w.screens().in_raiding);
  EXPECT_TRUE(w.screens().raid_restored);
  // Speed-up and its answers.
  ASSERT_TRUE(w.press("host:towerFast"));
  EXPECT_TRUE(w.received(C2S_Fast, {{"time", 0}, {"type", 0}}));
  w.deliver(S2C_Fast, {{"result", 0}, {"type", 0}});
  EXPECT_TRUE(w.toast("加速成功"));

  // The reward list merges the floors' items, rows from 1.
  ASSERT_TRUE(w.press("host:towerRewards"));
  EXPECT_TRUE(w.received(C2S_QueryAutoItem, {{"type", 0}}));
  w.deliver(S2C_QueryAutoItem,
            {{"result", 0}, {"type", 0}, {"item_list", "31230,1;31050,2;31050,3"}});
  ASSERT_EQ(w.screens().reward_rows.size(), 2u);
  EXPECT_EQ(w.screens().reward_rows[0].id, 31050);
  EXPECT_EQ(w.screens().reward_rows[0].count, 5);
  EXPECT_EQ(w.screens().reward_rows[0].position, 1);

  // The experience figures the host asks for by these fixed names.
  EXPECT_EQ(w.hh.call("QMTowerGetNormalExpByCurrentExp", {Value(999)}).as_int(), 999);
  EXPECT_EQ(w.hh.call("QMTowerGetVipExpByCurrentExp", {Value(999)}).as_int(), 0);
  w.L.golbalCharData().vipLevel = 1;
  EXPECT_EQ(w.hh.call("QMTowerGetVipExpByCurrentExp", {Value(999)}).as_int(), 99);
}

// Reward lists from the server at the edges of their numbers: an entry no reward can be is
// left out, and a total of many is held at the largest amount instead of wrapping.
TEST(TowerAuto, RewardNumbersAtTheirEdges) {
  TowerWorld w;
  w.open_start();
  ASSERT_TRUE(w.press("host:towerRewards"));
  w.deliver(S2C_QueryAutoItem, {{"result", 0},
                                {"type", 0},
                                {"item_list",
                                 "-1,9223372036854775807;-1,1;-3,-4;-3,5;31050,9007199254740991;"
                                 "31050,9007199254740991;-9223372036854775808,3"}});
  using Row = std::pair<std::int64_t, std::int64_t>;
  std::vector<Row> rows;
  for (const auto& r : w.screens().reward_rows) rows.push_back({r.id, r.count});
  EXPECT_EQ(rows, (std::vector<Row>{{-3, 5}, {-1, 1}, {31050, 9007199254740991}}));
  // A chest's contents the same way.
  w.deliver(S2C_Collector, {{"result", 0},
                            {"collector_id", 5},
                            {"box_item", "-1,9223372036854775807|-1,2|-17,31050,-2|-17,31230,1"}});
  rows.clear();
  for (const auto& r : w.screens().chest_rows) rows.push_back({r.id, r.count});
  EXPECT_EQ(rows, (std::vector<Row>{{-1, 2}, {31230, 1}}));
}

TEST(TowerRevive, FreeThenPaidThenNoneAndTheirAnswers) {
  TowerWorld w;
  auto& c = w.L.golbalCharData();
  ASSERT_EQ(w.t().globalMaxReliveTimes, 5);
  ASSERT_EQ(w.t().globalTowerData.freeReliveTimes, 2);
  // The host asks QMTowerFailHandler by its fixed name when it finds the lead figure dead.
  // Alive: nothing at all.
  c.liveStatus = 0;
  w.hh.call("QMTowerFailHandler");
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  c.liveStatus = 1;
  struct Case {
    std::int64_t left;
    const char* text;
  } cases[] = {{5, "点击确认免费复活，取消结束本次进度"},
               {4, "点击确认免费复活，取消结束本次进度"},
               {3, "点击确认花费20灵钻复活，取消结束本次进度"},
               {2, "点击确认花费20灵钻复活，取消结束本次进度"},
               {1, "点击确认花费20灵钻复活，取消结束本次进度"},
               {0, "复活次数已用尽，本次进度结束"}};
  for (const Case& k : cases) {
    w.t().globalTowerData.reliveTimes = k.left;
    w.hh.call("QMTowerFailHandler");
    EXPECT_EQ(w.box_text(), k.text) << k.left;
    w.hh.screen.answer_box(w.hh.screen.top_box(), 2);  // neither OK nor cancel: nothing
  }
  // OK on a revive question sends the revive; its success counts down and queues the advice.
  w.clear_sent();
  w.t().globalTowerData.reliveTimes = 5;
  w.hh.call("QMTowerFailHandler");
  w.answer(1);
  EXPECT_TRUE(w.received(protCharRelive_C2S_Id, {{"relivetype", 1}}));
  const int before = w.advice();
  w.deliver(protCharRelive_S2C_Id, {{"result", 0}});
  EXPECT_EQ(w.t().globalTowerData.reliveTimes, 4);
  EXPECT_TRUE(w.toast("你已复活"));
  EXPECT_EQ(w.advice(), before + 1);
  // A refused revive: its text, and OK ends the run.
  w.clear_sent();
  w.deliver(protCharRelive_S2C_Id, {{"result", 1400007}});
  EXPECT_EQ(w.box_text(), "金钱不足");
  w.answer(1);
  EXPECT_EQ(w.sent(C2S_Quit).size(), 1u);
  // Cancel to a revive question leaves the tower; the leave reply queues the advice once.
  w.clear_sent();
  w.hh.call("QMTowerFailHandler");
  w.answer(0);
  EXPECT_EQ(w.sent(C2S_Quit).size(), 1u);
  EXPECT_TRUE(w.t().globalTowerIsFail);
  const int queued = w.advice();
  w.deliver(S2C_Quit, {{"result", 0}});
  EXPECT_EQ(w.advice(), queued + 1);
  EXPECT_FALSE(w.t().globalTowerIsFail);
  w.deliver(S2C_Quit, {{"result", 0}});
  EXPECT_EQ(w.advice(), queued + 1);
}

TEST(TowerChest, StoredOnceDrawnOpenedAndListedFromZero) {
  TowerWorld w;
  Tower& t = w.t();
  t.QMTowerChestDataSave(1, 7000001, 70000, "宝箱", 24, 19);
  t.QMTowerChestDataSave(1, 7000001, 70000, "宝箱", 24, 19);
  t.QMTowerChestDataSave(2, 7000002, 70000, "宝箱", 24, 19);
  EXPECT_EQ(t.globalTowerChestTable.size(), 1u);
  const int scene = w.hh.host.CQMSpriteNew(false);
  w.hh.host.CQMAddSpriteToSceneLayer(scene);
  w.L.scene.neighbours.QMTowerCreateChestInScene(scene);
  ASSERT_EQ(w.screens().chests.count(7000001), 1u);
  const int sprite = w.screens().chests[7000001];
  // The host's touch of the chest opens it.
  ASSERT_TRUE(w.hh.screen.touch(sprite));
  w.host_frames();
  EXPECT_TRUE(w.received(C2S_Collector, {{"collector_id", 7000001}}));
  w.deliver(S2C_Collector, {{"result", 0},
                            {"collector_id", 7000001},
                            {"box_item", "-17,31050,2|-1,200|-17,31050,1|-17,31230,1"}});
  EXPECT_FALSE(w.hh.screen.exists(sprite));
  EXPECT_TRUE(t.globalTowerChestTable.empty());
  ASSERT_EQ(w.screens().chest_rows.size(), 3u);
  EXPECT_EQ(w.screens().chest_rows[0].id, -1);
  EXPECT_EQ(w.screens().chest_rows[0].position, 0);
  EXPECT_EQ(w.screens().chest_rows[2].id, 31230);
  EXPECT_EQ(w.screens().chest_rows[1].count, 3);
  // A chest no longer stored still lists its rewards; a refusal lists nothing.
  w.deliver(S2C_Collector, {{"result", 0}, {"collector_id", 5}, {"box_item", "-17,34000,1"}});
  EXPECT_EQ(w.screens().chest_rows.size(), 1u);
  w.deliver(S2C_Collector, {{"result", 1400016}, {"collector_id", 5}});
  EXPECT_TRUE(w.toast("检查没有物品"));
  // Closing the content screen below floor 100 only shares; on floor 100 the end notice leaves.
  w.clear_sent();
  t.globalTowerData.currentTowerFloor = 99;
  // Each listing takes the place of the one before: one content screen stands, its OK touched.
  EXPECT_EQ(w.hh.screen.find_by_handler("host:towerChestOk").size(), 1u);
  auto ok = [&] {
    auto touched = test::touch_handler(w.hh.screen, "host:towerChestOk", *w.screens().chest_screen);
    w.frame();
    return touched;
  };
  ASSERT_TRUE(ok());
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  t.globalTowerData.currentTowerFloor = 100;
  w.deliver(S2C_Collector, {{"result", 0}, {"collector_id", 5}, {"box_item", "-17,34000,1"}});
  ASSERT_TRUE(ok());
  EXPECT_EQ(w.box_text(), "通天塔挑战已结束，即将退出");
  w.answer(1);
  EXPECT_EQ(w.sent(C2S_Quit).size(), 1u);
}

TEST(TowerStore, RowsOfTheClassSortedAndBought) {
  TowerWorld w;
  // The stores' shared purchase text, read through their context.
  test::translate_in_context(w.hh, {{"公用storeUi", "购买成功！"}});
  w.L.golbalCharData().classId = 2;
  w.bag("31050|40|0");
  // The store keeper's touch in the walking scene opens it.
  w.L.scene.neighbours.QMTowerStoreUICreate();
  const auto& rows = w.screens().store_rows;
  auto has = [&](std::int64_t item) {
    return std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.item == item; });
  };
  EXPECT_TRUE(has(31230));
  EXPECT_TRUE(has(31001)) << "class 2's row";
  EXPECT_FALSE(has(31000)) << "class 1's row";
  EXPECT_FALSE(has(32000)) << "class 3's row";
  for (const auto& r : rows) {
    EXPECT_EQ(r.sort, maze::maze_exchange_row(r.item)->sequence - 1);
  }
  EXPECT_TRUE(w.screens().store_sorted);
  EXPECT_EQ(w.screens().coins, 40);
  int buy = 0;
  for (int id : test::controls(w.hh.screen, "host:towerBuy")) {
    if (w.hh.screen.touch_arg[id] == 31230) buy = id;
  }
  ASSERT_TRUE(test::finger(w.hh.screen, buy));
  w.frame();
  EXPECT_TRUE(w.received(C2S_Exchange, {{"id", 31230}, {"type", 0}, {"num", 1}}));
  w.deliver(S2C_Exchange, {{"result", 0}});
  EXPECT_TRUE(w.toast(test::translated("购买成功！")));
  w.deliver(S2C_Exchange, {{"result", 1400014}});
  EXPECT_TRUE(w.toast("数量不够"));
  // The coins follow the bag.
  w.bag("31050|25|0");
  EXPECT_EQ(w.screens().coins, 25);
}

TEST(TowerRanking, RowsNamesWithTheSeparatorAndTheCache) {
  TowerWorld w;
  w.open_start();
  ASSERT_TRUE(w.press("host:towerRank"));
  EXPECT_EQ(w.screens().list_rank, "无排名");
  EXPECT_TRUE(w.screens().rank_rows.empty());
  // A failed reply leaves the ranking unreceived.
  w.deliver(S2C_RankingList, {{"result", 1}, {"rankingList", "1_x_1_1_15000|"}, {"myrank", 1}});
  EXPECT_TRUE(w.t().globalTowerGetRank);
  EXPECT_TRUE(w.screens().rank_rows.empty());
  w.deliver(S2C_RankingList,
            {{"result", 0},
             {"myrank", 3},
             {"rankingList", "1_剑魔_45_2_15039||2_云_中客_40_1_15029|3_赤面汉_25_1_0|bad_row|"}});
  EXPECT_FALSE(w.t().globalTowerGetRank);
  const auto& rows = w.screens().rank_rows;
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].floor, 40);
  EXPECT_EQ(rows[1].name, "云_中客");
  EXPECT_EQ(rows[1].level, 40);
  EXPECT_EQ(rows[1].job, w.L.ui.getOccData_OccName(1));
  EXPECT_EQ(rows[1].floor, 30);
  EXPECT_EQ(rows[2].floor, 0) << "no floor is floor 0, not floor 1";
  EXPECT_EQ(w.screens().list_rank, "3");
  // Opened again from the cache.
  w.clear_sent();
  ASSERT_TRUE(w.press("host:towerRankClose"));
  ASSERT_TRUE(w.press("host:towerRank"));
  EXPECT_EQ(w.screens().rank_rows.size(), 3u);
  EXPECT_TRUE(w.sent(C2S_RankingList).empty());
}

// A login that lands on a floor: the floor asks the revive counts, and the first lost fight
// offers a revive rather than ending the run.
class TowerFloor : public scene_test::SceneFixture {};

TEST_F(TowerFloor, ALoginOnAFloorAsksTheRevivesAndRevivesAfterALostFight) {
  enter_game();
  server.plans[15001] = devserver::ScenePlan{
      15001, 11900, 6, 16, {devserver::SceneActor{2, 71, 23901, "守塔妖兵", 1, 0, 18, 16}}};
  server.plans[15001].actors.push_back(
      devserver::SceneActor{4, 7000002, 70000, "宝箱", -1, 0, 24, 19});
  ASSERT_TRUE(enter(15001));
  settle();
  EXPECT_EQ(L.tower.globalTowerChestTable.size(), 1u);
  EXPECT_EQ(hh.tower.chests.count(7000002), 1u) << "the chest is drawn with the floor";
  ASSERT_TRUE(hh.tower.overlay);
  EXPECT_EQ(sent(1402), 1) << "the floor asks the counts it does not know";
  EXPECT_FALSE(L.tower.reliveKnown);
  w.gateway().send(
      0, 1403,
      {{"type", 0}, {"relive", 0}, {"curr_round", 15001}, {"top_round", 15001}, {"curr_time", 1}});
  settle();
  EXPECT_TRUE(L.tower.reliveKnown);
  EXPECT_EQ(L.tower.globalTowerData.reliveTimes, 5);
  EXPECT_EQ(L.tower.globalTowerData.currentTowerFloor, 2);
  EXPECT_EQ(hh.tower.floor, 2);
  // The lead figure dies in a fight on the floor; the host finds it dead and says so by the
  // handler's fixed name.
  L.golbalCharData().liveStatus = 1;
  hh.call("QMTowerFailHandler");
  const auto* box = hh.screen.node(hh.screen.top_box());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text, "点击确认免费复活，取消结束本次进度");
  // A floor built again keeps its overlay and asks nothing more.
  enter(15001);
  settle();
  EXPECT_EQ(sent(1402), 1);
}

// The tower's buttons that spend or claim, touched twice in one frame on the host's screens:
// one request crosses the wire until its answer.
TEST(TowerOnce, EachSpendingButtonTouchedTwiceInOneFrameSendsOnce) {
  struct Row {
    const char* name;
    int request;
    std::function<int(TowerWorld&)> open;  // the button, on its screen
  };
  auto by_text = [](TowerWorld& w, const char* text) {
    for (int id : w.hh.screen.find_by_text(text)) {
      const int button = w.hh.screen.node(id)->parent;
      if (w.hh.screen.node(button) && w.hh.screen.node(button)->handlers.count("touch")) {
        return button;
      }
    }
    return 0;
  };
  const Row rows[] = {
      {"start", C2S_Enter,
       [&](TowerWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
         return by_text(w, "开始挑战");
       }},
      {"double experience", C2S_Double,
       [&](TowerWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
         return by_text(w, "双倍经验");
       }},
      {"speed-up", C2S_Fast,
       [&](TowerWorld& w) {
         w.deliver(S2C_CheckAutoing, {{"result", 0},
                                      {"type", 0},
                                      {"round", 15011},
                                      {"top_round", 15030},
                                      {"left_time", 60}});
         return by_text(w, "加速");
       }},
      {"store purchase", C2S_Exchange,
       [&](TowerWorld& w) {
         w.bag("31050|40|0");
         w.L.scene.neighbours.QMTowerStoreUICreate();
         return by_text(w, "购买");
       }},
      {"chest", C2S_Collector,
       [](TowerWorld& w) {
         w.t().QMTowerChestDataSave(1, 7000001, 70000, "宝箱", 24, 19);
         const int scene = w.hh.host.CQMSpriteNew(false);
         w.hh.host.CQMAddSpriteToSceneLayer(scene);
         w.L.scene.neighbours.QMTowerCreateChestInScene(scene);
         return w.screens().chests[7000001];
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TowerWorld w;
    w.L.golbalCharData().diamond = 1000;
    const int button = r.open(w);
    ASSERT_NE(button, 0);
    w.host_frames();
    w.clear_sent();
    ASSERT_TRUE(w.hh.screen.touch(button));
    w.hh.screen.touch(button);
    w.host_frames(5);
    EXPECT_EQ(w.sent(r.request).size(), 1u);

    TowerWorld failing;
    failing.L.golbalCharData().diamond = 1000;
    test::expect_failed_send_raises_nothing(failing, r.open(failing), r.request);
  }
}

// The auto-climb's start (the host's own window calls it) and the paid revive's OK, each twice
// in one frame: one request crosses the wire; its answer lets the next go out.
TEST(TowerOnce, TheAutoClimbAndThePaidReviveTwiceInOneFrameSendOnce) {
  TowerWorld w;
  w.L.golbalCharData().diamond = 1000;
  w.hh.call("QMTowerUIRaidCreate", {Value(0)});
  w.clear_sent();
  w.hh.call("QMTowerAuto", {Value(0), Value(8)});
  w.hh.call("QMTowerAuto", {Value(0), Value(8)});
  EXPECT_EQ(w.sent(C2S_Auto).size(), 1u);
  w.deliver(S2C_Auto, {{"result", 1400005}, {"type", 0}});
  w.hh.call("QMTowerAuto", {Value(0), Value(8)});
  EXPECT_EQ(w.sent(C2S_Auto).size(), 2u);

  w.L.golbalCharData().liveStatus = 1;
  w.t().globalTowerData.reliveTimes = 3;
  auto revive = [&] {
    w.hh.call("QMTowerFailHandler");
    ASSERT_EQ(w.box_text(), "点击确认花费20灵钻复活，取消结束本次进度");
    w.answer(1);
  };
  w.clear_sent();
  revive();
  revive();
  EXPECT_EQ(w.sent(protCharRelive_C2S_Id).size(), 1u);
  EXPECT_TRUE(w.sent(C2S_Quit).empty());
  w.deliver(protCharRelive_S2C_Id, {{"result", 0}});
  revive();
  EXPECT_EQ(w.sent(protCharRelive_C2S_Id).size(), 2u);

  TowerWorld failing;
  failing.L.golbalCharData().diamond = 1000;
  failing.L.golbalCharData().liveStatus = 1;
  failing.t().globalTowerData.reliveTimes = 3;
  failing.hh.call("QMTowerFailHandler");
  test::expect_failed_send_raises_nothing(
      failing, [&] { return failing.hh.screen.answer_box(failing.hh.screen.top_box(), 1); },
      [&] { return failing.sent(protCharRelive_C2S_Id).size(); });
}

// Opened while one stands, the tower's windows keep the one standing.
TEST(TowerStart, OpenedWhileOneStandsKeepsTheOne) {
  TowerWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  ASSERT_TRUE(w.screens().start);
  const int start = *w.screens().start;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  EXPECT_EQ(w.hh.screen.find_by_text("通天塔").size(), 1u);
  EXPECT_EQ(*w.screens().start, start);
  // The climb's answer and the server's climbing push each open the progress window: one.
  w.deliver(S2C_Auto, {{"result", 0}, {"type", 0}});
  w.deliver(
      S2C_CheckAutoing,
      {{"result", 0}, {"type", 0}, {"round", 15011}, {"top_round", 15030}, {"left_time", 60}});
  EXPECT_EQ(w.hh.screen.find_by_text("自动爬塔中").size(), 1u);
  // The auto-climb set-up opened twice (its button touched twice before the set-up stands):
  // one.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "host:towerRaid"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "host:towerRaid"));
  w.host_frames();
  EXPECT_EQ(w.hh.screen.find_by_text("自动爬塔", *w.screens().raid).size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_handler("host:towerAutoGo").size(), 1u);
  ASSERT_TRUE(w.press("host:towerRaidClose"));
  // Closed, the start screen opens again.
  w.hh.screen.touch(w.hh.screen.find_by_handler("host:towerClose", start).at(0));
  w.host_frames();
  EXPECT_FALSE(w.hh.screen.exists(start));
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openTowerUIStart);
  EXPECT_EQ(w.hh.screen.find_by_text("通天塔").size(), 1u);
}

// A tower window takes the touches that miss its buttons: under the auto-climb set-up the start
// screen's buttons, and under the start screen the scene, are out of reach until it closes.
TEST(TowerStart, WhatStandsUnderAWindowTakesNoTouch) {
  TowerWorld w;
  w.open_start();
  ASSERT_TRUE(w.screens().start);
  const int start = *w.screens().start;
  ASSERT_TRUE(w.press("host:towerRaid"));
  ASSERT_TRUE(w.screens().raid);
  for (const char* under : {"host:towerRaid", "host:towerStart", "host:towerClose"}) {
    SCOPED_TRACE(under);
    const std::vector<int> b = test::controls(w.hh.screen, under, start);
    ASSERT_EQ(b.size(), 1u);
    const headless::Screen::Box box = w.hh.screen.world_box(b[0]);
    const auto hit = w.hh.screen.hit_test(box.x + box.w / 2, box.y + box.h / 2);
    EXPECT_EQ(hit.what, headless::Screen::Hit::What::Blocked) << w.hh.screen.describe(hit);
    EXPECT_FALSE(test::finger(w.hh.screen, b[0]));
  }
  w.host_frames();
  EXPECT_EQ(w.hh.screen.find_by_handler("host:towerAutoGo").size(), 1u) << "one set-up stands";
  // Closed, the start screen's buttons answer again; the start screen covers the scene.
  ASSERT_TRUE(w.press("host:towerRaidClose"));
  EXPECT_FALSE(w.screens().raid && w.hh.screen.exists(*w.screens().raid));
  ASSERT_TRUE(w.press("host:towerRaid"));
  ASSERT_TRUE(w.press("host:towerRaidClose"));
  const auto ground = w.hh.screen.hit_test(20, 20);
  EXPECT_EQ(ground.what, headless::Screen::Hit::What::Blocked) << w.hh.screen.describe(ground);
}

}  // namespace
}  // namespace qm
