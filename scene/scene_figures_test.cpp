// Players and their mounts in the scene: speeds from the mount table, mount sheets loaded one a
// frame with the player's own first and released with their last rider, other players walked
// to their tiles and hidden by the setting.
#include "account/screens.h"
#include "growth/growth.h"
#include "host/ops_scene.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

const std::string kBaihe = "texturePvr/animation/Mount/baihe/baihe_ride.plist";
const std::string kQilin = "texturePvr/animation/Mount/huoqilin/huoqilin_ride.plist";

struct Mounts : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    hh.host.CQMaddSpriteFramesWithFile = [this](const std::string& p) {
      loads.push_back({p, frame_no});
    };
    hh.host.CQMremoveSpriteFramesFromFile = [this](const std::string& p) {
      if (p.find("/Mount/") != std::string::npos) unloads.push_back(p);
    };
    enter_game();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      ++frame_no;
      w.frame();
      w.wait_in_flight();
    }
  }
  const scene::ScenePlayer* player(std::int64_t id) {
    return L.scene.state.shared_scene_player_deque.get(id);
  }
  struct Load {
    std::string plist;
    int frame;
  };
  std::vector<Load> loads;
  std::vector<std::string> unloads;  // mount sheets
  int frame_no = 0;
};

TEST_F(Mounts, SpeedComesFromTheMountsBonus) {
  ASSERT_TRUE(enter(14000));
  // 40000 and 40112 walk faster by the mount table's bonus; 40999 has no row there.
  const std::optional<double> bonus = L.growth.mounts.ride_info(40000);
  ASSERT_TRUE(bonus);
  EXPECT_DOUBLE_EQ(*bonus, 0.2);
  const double riding = 280 * (1 + *bonus);
  EXPECT_DOUBLE_EQ(player(900001)->moveSpeed, riding);
  EXPECT_FALSE(L.growth.mounts.ride_info(40999));
  EXPECT_DOUBLE_EQ(player(900002)->moveSpeed, 280 * 1.5);
  EXPECT_DOUBLE_EQ(player(kMe)->moveSpeed, 280);  // on foot
  EXPECT_DOUBLE_EQ(hh.scene.find(headless::FigureKind::Player, 900001)->speed, riding);

  // A change to the same mount changes nothing; a change to none walks at 280 on foot.
  int rides_removed = 0;
  auto inner = hh.host.scene.CQMCharMovieRemoveRideMovie.fn();
  hh.host.scene.CQMCharMovieRemoveRideMovie = [&](int id) {
    ++rides_removed;
    inner(id);
  };
  update(14000, 4, 1, 900001, 100001, 18, 45, 40000);
  settle();
  EXPECT_EQ(rides_removed, 0);
  update(14000, 4, 1, 900001, 100001, 18, 45, 0);
  settle();
  EXPECT_EQ(rides_removed, 1);
  EXPECT_DOUBLE_EQ(player(900001)->moveSpeed, 280);
  const headless::Figure* f = hh.scene.find(headless::FigureKind::Player, 900001);
  EXPECT_DOUBLE_EQ(f->speed, 280);
  EXPECT_TRUE(f->ride.empty());
  EXPECT_EQ(unloads, std::vector<std::string>{kBaihe});  // its last rider left it
}

TEST_F(Mounts, SheetsLoadOneAFrameWithThePlayersOwnFirstOnceTheSceneStands) {
  // Three others wait with the second sheet, the own mount comes last with the first.
  update(14000, 1, 1, kMe, 100000, 15, 47);
  update(14000, 1, 1, 901, 100001, 16, 47, 40101);
  update(14000, 1, 1, 902, 100002, 17, 47, 40106);
  update(14000, 1, 1, 903, 100003, 18, 47, 40101);
  update(14000, 4, 1, kMe, 100000, 15, 47, 40000);
  settle(2);
  EXPECT_TRUE(loads.empty());  // the scene is not built yet
  ASSERT_TRUE(stands(14000));
  frames(3);
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_EQ(loads[0].plist, kBaihe);
  EXPECT_EQ(loads[1].plist, kQilin);
  EXPECT_EQ(loads[1].frame, loads[0].frame + 1);
  // Riders are drawn riding once their sheet is in.
  frames(2);
  for (std::int64_t id : {kMe, std::int64_t{901}, std::int64_t{902}, std::int64_t{903}}) {
    EXPECT_FALSE(hh.scene.find(headless::FigureKind::Player, id)->ride.empty()) << id;
  }
  const auto& refs = L.scene.state.sharedSceneMgWeaponReferenceArray;
  EXPECT_EQ(refs.at(kQilin).referenceCount, 3);
}

TEST_F(Mounts, ASharedSheetStaysUntilItsLastRiderGoes) {
  ASSERT_TRUE(enter(14000));
  frames(3);
  // 900002 and 900004 share the second sheet; 900003 rides a mount on it too.
  EXPECT_EQ(L.scene.state.sharedSceneMgWeaponReferenceArray.at(kQilin).referenceCount, 3);
  update(14000, 3, 1, 900002, 0, 0, 0);
  update(14000, 3, 1, 900003, 0, 0, 0);
  settle();
  EXPECT_TRUE(unloads.empty());
  EXPECT_FALSE(hh.scene.find(headless::FigureKind::Player, 900002));
  update(14000, 3, 1, 900004, 0, 0, 0);
  settle();
  EXPECT_EQ(unloads, std::vector<std::string>{kQilin});
  EXPECT_FALSE(L.scene.state.sharedSceneMgWeaponReferenceArray.count(kQilin));
  EXPECT_FALSE(L.scene.QMSceneMagicWeaponBeLoaded(40001));
}

TEST_F(Mounts, AMountChangeCountsTheNewSheetBeforeTheOldIsUncounted) {
  ASSERT_TRUE(enter(14000));
  frames(3);
  // 900002 leaves its mount for 40106: both on the same sheet, which stays loaded.
  update(14000, 4, 1, 900002, 100002, 21, 48, 40106);
  settle();
  EXPECT_TRUE(unloads.empty());
  EXPECT_TRUE(L.scene.QMSceneMagicWeaponBeLoaded(40106));
}

// What a figure is drawn with is kept from one status to the next: whatever it depends on that
// changes (the status, the mount, its sheet, the template) shows in the dump at once.
TEST_F(Mounts, AFiguresMovieFollowsItsStatusMountSheetAndTemplate) {
  ASSERT_TRUE(enter(14000));
  frames(3);
  // The figure's mount's picture and its own, in the dump's order.
  auto drawn = [&](std::int64_t actor) -> std::string {
    const headless::Figure* f = hh.scene.find(headless::FigureKind::Player, actor);
    if (!f) return "gone";
    std::string pictures;
    for (int id : hh.screen.all(f->id)) {
      const headless::Node* n = hh.screen.node(id);
      if (n->kind != headless::Kind::Label) pictures += (pictures.empty() ? "" : " ") + n->picture;
    }
    return pictures;
  };
  auto walking = [&](std::int64_t actor) {
    const headless::Figure* f = hh.scene.find(headless::FigureKind::Player, actor);
    return f && f->walking;
  };
  // Walks to the tile, and what it is drawn with on the way and once there.
  auto walk = [&](int tx, std::int64_t mount) {
    update(14000, 2, 1, 905, 100001, tx, 45, mount);
    EXPECT_TRUE(w.run_until([&] { return walking(905); }));
    settle(1);
    const std::string on_the_way = drawn(905);
    EXPECT_TRUE(w.run_until([&] { return !walking(905); }));
    settle(1);
    return on_the_way + " / " + drawn(905);
  };
  const std::string stand = "mingwangM_stand_%04d.png", run = "mingwangM_run_%04d.png";
  const std::string baihe = "baihe_ride_%04d.png", qilin = "huoqilin_ride_%04d.png";

  update(14000, 1, 1, 905, 100001, 20, 45, 0);
  settle();
  EXPECT_EQ(drawn(905), stand);
  EXPECT_EQ(walk(24, 0), run + " / " + stand);
  EXPECT_EQ(walk(20, 0), run + " / " + stand);

  // On a mount whose sheet is in: drawn standing on it, walking or not.
  update(14000, 4, 1, 905, 100001, 20, 45, 40000);
  settle();
  EXPECT_EQ(drawn(905), baihe + " " + stand);
  EXPECT_EQ(walk(24, 40000), baihe + " " + stand + " / " + baihe + " " + stand);
  // Another mount drawn alike (the host takes the old one off first), one drawn otherwise,
  // then none: on foot it runs again.
  update(14000, 4, 1, 905, 100001, 24, 45, 40100);
  settle();
  EXPECT_EQ(drawn(905), baihe + " " + stand);
  update(14000, 4, 1, 905, 100001, 24, 45, 40112);
  settle();
  EXPECT_EQ(drawn(905), qilin + " " + stand);
  update(14000, 4, 1, 905, 100001, 24, 45, 0);
  settle();
  EXPECT_EQ(drawn(905), stand);
  EXPECT_EQ(walk(20, 0), run + " / " + stand);

  // A mount whose sheet went with its last riders: on foot until the sheet is in again.
  for (std::int64_t id : {900002, 900003, 900004}) update(14000, 3, 1, id, 0, 0, 0);
  settle();
  ASSERT_EQ(unloads, std::vector<std::string>{kQilin});
  update(14000, 4, 1, 905, 100001, 20, 45, 40112);
  settle();
  ASSERT_TRUE(L.scene.QMSceneMagicWeaponBeLoaded(40112));
  EXPECT_EQ(drawn(905), qilin + " " + stand);

  // Gone and back under another template: drawn as the new one.
  update(14000, 3, 1, 905, 0, 0, 0);
  settle();
  EXPECT_EQ(drawn(905), "gone");
  update(14000, 1, 1, 905, 100002, 20, 45, 0);
  settle();

  EXPECT_EQ(drawn(905), "jianxianM_stand_%04d.png");
}

TEST_F(Mounts, ARiderAddedAndRemovedInOneFrameNeverLoadsItsSheet) {
  ASSERT_TRUE(enter(12001));
  L.scene.QMScenePlayerUpdate(1, 444, 100001, "过客", 44, 21, 40001);
  L.scene.QMScenePlayerUpdate(3, 444, 0, "", 0, 0, 0);
  frames(3);
  EXPECT_TRUE(loads.empty());
}

TEST_F(Mounts, TheLeaderIsNeverRemovedByAnUpdate) {
  ASSERT_TRUE(enter(14000));
  int figure = *L.g.globalCharObjectId;
  update(14000, 3, 1, kMe, 0, 0, 0);
  settle();
  EXPECT_TRUE(player(kMe));
  EXPECT_TRUE(hh.screen.exists(figure));
}

TEST_F(SceneFixture, OtherPlayersWalkToTheirNewestTileAndFiguresAreMadeWhereTheyStand) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  // Two moves in one go: the figure walks straight to the newest tile.
  update(14000, 2, 1, 900001, 100001, 19, 45, 40000);
  update(14000, 2, 1, 900001, 100001, 22, 45, 40000);
  const headless::Figure* f = nullptr;
  ASSERT_TRUE(w.run_until([&] {
    f = hh.scene.find(headless::FigureKind::Player, 900001);
    return f && f->walking;
  }));
  EXPECT_EQ(f->status, 3);
  ASSERT_TRUE(w.run_until([&] {
    f = hh.scene.find(headless::FigureKind::Player, 900001);
    return !f->walking;
  }));
  EXPECT_EQ(hh.scene.tile_of(*f), (headless::SceneTile{22, 45}));
  EXPECT_EQ(f->status, 2);
  settle();
  EXPECT_EQ(L.scene.state.shared_scene_player_deque.get(900001)->status, 2);
  EXPECT_NE(f->movie.find("stand"), std::string::npos);

  // A player moved before the figure was made stands at its newest tile.
  L.scene.QMSceneRemove();
  update(14000, 2, 1, 900002, 100002, 30, 48);
  settle();
  L.scene.QMSceneRecover();
  ASSERT_TRUE(stands(14000));
  settle();
  f = hh.scene.find(headless::FigureKind::Player, 900002);
  EXPECT_EQ(hh.scene.tile_of(*f), (headless::SceneTile{30, 48}));
  EXPECT_FALSE(f->walking);
}

TEST_F(SceneFixture, TheSettingHidesOtherPlayersButNeverTheLeader) {
  enter_game();
  ASSERT_TRUE(enter(14000));
  L.account_screens.settings.QMSceneSetOtherPlayersBeShow(1);
  settle();
  EXPECT_EQ(hh.store.get_setting("Screen"), Value(1));
  for (const headless::Figure* f : hh.scene.figures()) {
    if (f->kind != headless::FigureKind::Player) continue;
    EXPECT_EQ(f->visible, f->actor == kMe) << f->name;
  }
  L.scene.QMSceneSetOtherPlayersBeShow(0);
  settle();
  for (const headless::Figure* f : hh.scene.figures()) EXPECT_TRUE(f->visible) << f->name;
}

}  // namespace
}  // namespace qm::scene_test
