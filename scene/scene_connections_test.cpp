// What a built scene connects to the other subsystems: the feature opening pass of a city
// build, and the defeat advice after a lost dungeon battle, over the real wire.
#include <algorithm>
#include <set>

#include "account/char_messages.h"
#include "battle/battle.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

constexpr std::int64_t kCity = 14000, kDungeon = 12001;

class SceneConnections : public SceneFixture {
 protected:
  // The server's list of open features: every row of the table but those named.
  void open_all_but(std::set<int> closed) {
    std::string list;
    for (const auto& r : data_functionopen::func()) {
      if (!closed.count(r.id)) list += std::to_string(r.id) + "|";
    }
    w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", list}, {"result", 0}});
  }
  void level(std::int64_t lv) {
    w.deliver(protCharDetailInfo_S2C_Id,
              {{"charId", Value(kMe)}, {"charLevel", Value(lv)}, {"charVIPLevel", Value(0)}});
  }
  std::set<int> opened() {
    std::set<int> ids;
    for (const auto& m : w.sent(protMainUIOpenNotice_C2S_Id)) ids.insert(m.i("type"));
    return ids;
  }
};

TEST_F(SceneConnections, BuildingTheCityAfterTheListOpensTheFeaturesOfNoLevel) {
  level(40);
  open_all_but({30, 43});
  w.clear_sent();
  enter_game();
  ASSERT_TRUE(enter(kCity));
  ASSERT_EQ(L.scene.state.globalSceneType, 1);
  EXPECT_EQ(opened(), (std::set<int>{30, 43}));
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(30));
  // Built again, the city asks for nothing twice.
  w.clear_sent();
  ASSERT_TRUE(enter(kDungeon));
  ASSERT_TRUE(enter(kCity));
  EXPECT_TRUE(opened().empty());
}

TEST_F(SceneConnections, ALevelReachedInADungeonOpensItsCityFeatureAtTheNextCityBuild) {
  level(5);
  open_all_but({12});  // the mall: level 6, the public city only
  enter_game();
  ASSERT_TRUE(enter(kDungeon));
  ASSERT_NE(L.scene.state.globalSceneType, 1);
  w.clear_sent();
  level(6);
  settle();
  EXPECT_TRUE(opened().empty()) << "opened in the dungeon";
  ASSERT_TRUE(enter(kCity));
  EXPECT_EQ(opened(), std::set<int>{12});
}

TEST_F(SceneConnections, ALostDungeonBattleWithTheForgeOpenShowsItsAdviceOnceTheLeaderStands) {
  const std::string advice = "强化装备到顶级获得翻倍的战斗力";
  level(40);
  w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", "5|8|"}, {"result", 0}});  // the forge open
  enter_game();
  ASSERT_TRUE(enter(kDungeon));
  ASSERT_TRUE(hh.scene.walk_leader_to(40, 22));
  ASSERT_TRUE(w.run_until([&] { return !hh.scene.leader_walking(); }));
  hh.scene.touch_figure(hh.scene.find_by_name("野狼")->id);
  ASSERT_TRUE(w.run_until([&] { return !battles.empty(); }));
  end_battle(false);
  EXPECT_TRUE(hh.screen.find_text_containing(advice).empty()) << "before the leader stands";
  ASSERT_TRUE(stands(kDungeon));
  settle();
  EXPECT_EQ(hh.screen.find_text_containing(advice).size(), 1u);
  EXPECT_EQ(L.battle.view.defeat.adviceId, 1);
}

}  // namespace
}  // namespace qm::scene_test
