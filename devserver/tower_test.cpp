// The test server's tower, played by the logic over loopback: a run from the first floor
// through its chest and circle to the city, revives free then paid, the auto-climb with its
// notice, the store and the ranking, with the failure codes; the record kept per character.
#include "devserver/tower.h"

#include <gtest/gtest.h>

#include <map>

#include "dungeons/tower.h"
#include "items/items.h"
#include "model/char_data.h"
#include "model/tower_table.h"
#include "scene/scene.h"
#include "testsupport/world.h"

namespace qm {
namespace {

using namespace maze_ids;
namespace E = devserver::tower_errors;

class ServedTower : public test::World {
 public:
  ServedTower() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.name = "甲";
    sheet.level = 30;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    scene.serve_on(gateway(), [](int) {
      return std::optional<devserver::SceneLeader>(devserver::SceneLeader{9, "甲"});
    });
    battle.serve_on(gateway());
    bag.serve_on(gateway());
    svc.serve_on(gateway());
    gateway().trace = [this](const std::string& line) {
      const std::string out = "[gateway] -> ";
      if (line.rfind(out, 0) == 0) ++sent_by_server[std::atoi(line.c_str() + out.size())];
    };
    fd = connect();
    L.g.globalFd = fd;
    L.golbalCharData().lv = 30;
    L.golbalCharData().liveStatus = 0;
    L.g.globalCharId = 9;
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
  }
  bool stands(std::int64_t templateId) {
    return run_until(
        [&] {
          return L.g.globalFinishCreatedLeadChar &&
                 L.scene.state.globalCurSceneTempId == templateId && hh.scene.leader();
        },
        300);
  }
  // Frames until the server has sent one more of replyId, then that reply's field as the
  // logic got it.
  template <class Send>
  std::int64_t ask(Send send, int replyId, const char* field = "result") {
    const int before = sent_by_server[replyId];
    send();
    run_until([&] { return sent_by_server[replyId] > before; }, 60);
    for (int k = 0; k < 3; ++k) frame();
    const Message* m = L.net.QMProtGet(replyId);
    return m ? m->i(field) : -99;
  }
  devserver::TowerRecord& rec() { return svc.record(gateway().latest()); }

  std::map<int, int> sent_by_server;
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::BagService bag;
  devserver::TowerService svc{chars, scene, battle, bag};
  devserver::CharacterSheet sheet;
  int details = 0;
  int fd = -1;
};

TEST(TowerService, ARunThroughAChestAndACircleToTheCity) {
  ServedTower w;
  ASSERT_TRUE(w.scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(w.stands(14000));
  // Never climbed.
  EXPECT_EQ(w.ask([&] { w.L.tower.QMGetTowerInfo(0); }, S2C_Query, "curr_time"), 0);
  // Double experience without a key or diamonds enough is refused.
  w.sheet.diamond = 10;
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 0, 1); }, S2C_Enter), E::kMoneyLess);
  w.sheet.diamond = 100;
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 0, 0); }, S2C_Enter, "round"), 15000);
  ASSERT_TRUE(w.stands(15000));
  w.run_until([&] { return !w.L.tower.globalTowerChestTable.empty(); }, 30);
  ASSERT_EQ(w.L.tower.globalTowerChestTable.count(devserver::TowerService::chest_id(1)), 1u);
  // The guard still stands: no next floor.
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 1, 0); }, S2C_Enter), E::kMonstersLeft);
  // The chest, once.
  const std::int64_t chest = devserver::TowerService::chest_id(1);
  // It holds what the start screen describes of floor 1's chest: a gem, two coins, a stone.
  const int conn = w.gateway().latest();
  const std::int64_t gold = w.sheet.gold;
  std::map<std::int64_t, std::int64_t> before;
  for (std::int64_t id : {34000, 31050, 31074, 31230}) before[id] = w.bag.count_of(conn, id);
  EXPECT_EQ(w.ask([&] { w.L.tower.QMTowerChestHandler(chest); }, S2C_Collector), 0);
  const maze::BattleRow* row = maze::floor_row(0, 1);
  ASSERT_TRUE(row);
  ASSERT_EQ(row->reward_icon, (std::vector<std::int64_t>{34000, maze::kTowerCoin, 31074}));
  for (auto [id, more] : std::map<std::int64_t, std::int64_t>{
           {34000, 1}, {maze::kTowerCoin, 2}, {31074, 1}, {31230, 0}}) {
    EXPECT_EQ(w.bag.count_of(conn, id) - before[id], more) << id;
  }
  EXPECT_EQ(w.sheet.gold, gold);
  EXPECT_EQ(w.L.net.QMProtGet(S2C_Collector)->s("box_item"), "-17,34000,1|-17,31050,2|-17,31074,1");
  EXPECT_EQ(w.ask([&] { w.L.tower.QMTowerChestHandler(chest); }, S2C_Collector), E::kNoChest);
  EXPECT_EQ(w.ask([&] { w.L.tower.QMTowerChestHandler(99); }, S2C_Collector), E::kNoChest);
  // The guard beaten, the circle leads on; floor 2 has no chest.
  for (auto id : w.scene.monster_ids(w.gateway().latest()))
    w.scene.monster_beaten(w.gateway().latest(), id);
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 1, 0); }, S2C_Enter, "round"), 15001);
  ASSERT_TRUE(w.stands(15001));
  EXPECT_TRUE(w.L.tower.globalTowerChestTable.empty());
  EXPECT_EQ(w.rec().top, 2);
  // The tower state of a run in progress.
  EXPECT_EQ(w.ask([&] { w.L.tower.QMGetTowerInfo(0); }, S2C_Query, "curr_round"), 15001);
  EXPECT_EQ(w.L.net.QMProtGet(S2C_Query)->i("is_inprocess"), 1);
  // Out of the tower, and the leave refused once outside.
  EXPECT_EQ(w.ask([&] { w.L.tower.qmMsgSendExitTower(); }, S2C_Quit), 0);
  ASSERT_TRUE(w.stands(14000));
  EXPECT_EQ(w.ask([&] { w.L.tower.qmMsgSendExitTower(); }, S2C_Quit), E::kNotInTower);
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 1, 0); }, S2C_Enter), E::kNotInTower);
  EXPECT_EQ(w.rec().floor, 0);
  EXPECT_EQ(w.rec().top, 2);
}

TEST(TowerService, RevivesFreeThenPaidThenNone) {
  ServedTower w;
  ASSERT_TRUE(w.scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(w.stands(14000));
  ASSERT_FALSE(w.svc.command(w.gateway(), "tower-floor 3"));
  ASSERT_TRUE(w.stands(15002));
  auto revive = [&] {
    return w.ask([&] { w.L.tower.QMTowerSendRelive(1); }, protCharRelive_S2C_Id);
  };
  // Alive: nothing to revive.
  EXPECT_EQ(revive(), E::kNoRevive);
  // A lost fight on the floor leaves the leader dead.
  w.battle.next.won = false;
  w.battle.on_finished(w.gateway().latest(), 6000003, false);
  EXPECT_EQ(w.sheet.status, 1);
  EXPECT_EQ(revive(), 0);
  EXPECT_EQ(w.sheet.status, 0);
  EXPECT_EQ(w.sheet.diamond, 100) << "the first revives are free";
  w.sheet.status = 1;
  EXPECT_EQ(revive(), 0);
  w.sheet.status = 1;
  EXPECT_EQ(revive(), 0);
  EXPECT_EQ(w.sheet.diamond, 100 - maze::maze_base().relive_diamond);
  w.sheet.status = 1;
  w.sheet.diamond = 5;
  EXPECT_EQ(revive(), E::kMoneyLess);
  w.sheet.diamond = 100;
  EXPECT_EQ(revive(), 0);
  w.sheet.status = 1;
  EXPECT_EQ(revive(), 0);
  w.sheet.status = 1;
  EXPECT_EQ(revive(), E::kNoRevive) << "five revives a run";
  EXPECT_EQ(w.ask([&] { w.L.tower.QMGetTowerInfo(0); }, S2C_Query, "relive"), 5);
  // Leaving brings the leader back alive and the next run's revives anew.
  EXPECT_EQ(w.ask([&] { w.L.tower.qmMsgSendExitTower(); }, S2C_Quit), 0);
  EXPECT_EQ(w.sheet.status, 0);
  EXPECT_EQ(w.rec().relive, 0);
}

TEST(TowerService, AutoClimbItsNoticeAndRewards) {
  ServedTower w;
  ASSERT_TRUE(w.scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(w.stands(14000));
  w.rec().top = 3;
  auto go = [&](std::int64_t floor) {
    return w.ask([&] { w.L.tower.QMTowerSendAuto(0, floor); }, S2C_Auto);
  };
  EXPECT_EQ(go(100), E::kLastFloorNoAuto);
  EXPECT_EQ(go(3), E::kNotReached);
  EXPECT_EQ(w.ask([&] { w.hh.call("QMTowerAutoFast", {Value(0)}); }, S2C_Fast), E::kClimbOver);
  EXPECT_EQ(go(8), 0);
  EXPECT_EQ(go(9), E::kClimbing);
  EXPECT_EQ(w.ask([&] { w.L.tower.QMSendEnterTower(0, 0, 0); }, S2C_Enter), E::kClimbing);
  // A character entering the game while it runs is told so.
  EXPECT_EQ(w.ask([&] { w.svc.entered(w.gateway(), w.gateway().latest()); }, S2C_CheckAutoing,
                  "top_round"),
            15007);
  EXPECT_EQ(w.hh.tower.start_floor, 3) << "climbing on from the best floor";
  ASSERT_FALSE(w.svc.command(w.gateway(), "tower-climb 2"));
  EXPECT_EQ(w.rec().auto_climbed, 2);
  // The speed-up climbs the rest and tells the state.
  EXPECT_EQ(w.ask([&] { w.hh.call("QMTowerAutoFast", {Value(0)}); }, S2C_Fast), 0);
  w.run_until([&] { return w.hh.tower.climbed == 5; }, 30);
  EXPECT_EQ(w.hh.tower.climbed, 5);
  EXPECT_EQ(w.rec().top, 8);
  EXPECT_FALSE(w.rec().climbing);
  EXPECT_EQ(w.bag.count_of(w.gateway().latest(), maze::kTowerCoin), 2) << "floor 5's chest";
  // The reward list.
  w.hh.call("QMTowerRewardUICreate");
  w.run_until([&] { return !w.hh.tower.reward_rows.empty(); }, 30);
  ASSERT_EQ(w.hh.tower.reward_rows.size(), 1u);
  EXPECT_EQ(w.hh.tower.reward_rows[0].id, maze::kTowerCoin);
  EXPECT_EQ(w.ask([&] { w.hh.call("QMTowerAutoFast", {Value(0)}); }, S2C_Fast), E::kClimbOver);
  // The record stays the character's across a new connection.
  ASSERT_TRUE(w.cut());
  w.fd = w.connect();
  w.L.g.globalFd = w.fd;
  EXPECT_EQ(w.svc.record(w.gateway().latest()).top, 8);
}

TEST(TowerService, StoreAndRanking) {
  ServedTower w;
  const int conn = w.gateway().latest();
  auto buy = [&](std::int64_t item, std::int64_t n) {
    return w.ask([&] { w.L.tower.qmTowerMsgSendBuy(item, n); }, S2C_Exchange);
  };
  w.sheet.job = 1;
  EXPECT_EQ(buy(31230, 1), E::kCoinsLess);
  w.bag.give_items(w.gateway(), conn, maze::kTowerCoin, 20);
  EXPECT_EQ(buy(31230, 0), E::kBadAmount);
  EXPECT_EQ(buy(31230, 201), E::kBadAmount);
  EXPECT_EQ(buy(31001, 1), E::kBadParam) << "class 2's row";
  EXPECT_EQ(buy(30001, 1), E::kBadParam) << "not sold here";
  const std::int64_t potions = w.bag.count_of(conn, 31230);
  EXPECT_EQ(buy(31230, 2), 0);
  EXPECT_EQ(w.bag.count_of(conn, maze::kTowerCoin), 10);
  EXPECT_EQ(w.bag.count_of(conn, 31230), potions + 2);
  // The ranking: climbers by their floor, the player among them once climbed.
  w.L.tower.globalTowerGetRank = true;
  EXPECT_EQ(w.ask([&] { w.L.tower.qmMsgGetTowerRankList(); }, S2C_RankingList, "myrank"), -1);
  w.rec().top = 12;
  w.L.tower.globalTowerGetRank = true;
  EXPECT_EQ(w.ask([&] { w.L.tower.qmMsgGetTowerRankList(); }, S2C_RankingList, "myrank"), 4);
  EXPECT_NE(w.L.net.QMProtGet(S2C_RankingList)->s("rankingList").find("4_甲_30_1_15011|"),
            std::string::npos);
}

}  // namespace
}  // namespace qm
