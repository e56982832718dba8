/*
 * Checks the feature table, the login list and the opening rules against a headless world. Server
 * lists are delivered as messages, passes are run directly with a level and VIP level, and a
 * listener records each feature that opens through a pass.
 */
#include "hud/function_open.h"

#include <gtest/gtest.h>

#include "hud/hud.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// One started world with its recorder. The opened ids come from QMSendOpenFunction alone; features
// restored by a list do not appear there.
struct FunctionOpenWorld {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  FunctionOpen& fo = L.hud.functionOpen;
  std::vector<int> opened;

  FunctionOpenWorld() {
    L.start();
    w.use_plain_connect_slots();
    fo.QMRegisterfunctionOpen("test", [this](int id) { opened.push_back(id); });
  }
  void list(const char* ids) {
    w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", ids}, {"result", 0}});
  }
};

struct FunctionOpenFixture : ::testing::Test, FunctionOpenWorld {};

TEST_F(FunctionOpenFixture, TableCarriesEveryRow) {
  ASSERT_EQ(data_functionopen::func().size(), 52u);
  EXPECT_EQ(fo.QMGetFunctonOpenLevel(46), 16);
  EXPECT_EQ(fo.QMGetFunctonOpenLevel(41), 22);
  EXPECT_EQ(fo.QMGetFunctonOpenLevel(40), 300);
  // The first id past the table gives level 0.
  EXPECT_EQ(fo.QMGetFunctonOpenLevel(53), 0);
  EXPECT_EQ(data_functionopen::func_row(42)->tips, "成为VIP1或者达到20级开放");
}

TEST_F(FunctionOpenFixture, TheServersListOpensItsFeatures) {
  // Mixes known ids, one without a row, one that is no number and a trailing bar.
  list("1|8|41|999|x|");
  EXPECT_TRUE(fo.QMGetFunctonOpenState(1));
  EXPECT_TRUE(fo.QMGetFunctonOpenState(41));
  EXPECT_FALSE(fo.QMGetFunctonOpenState(999));
  EXPECT_FALSE(fo.QMGetFunctonOpenState(4));
  EXPECT_TRUE(fo.login_list_arrived());
  EXPECT_TRUE(L.ui.neighbours.QMGetFunctonOpenState(41));
}

TEST_F(FunctionOpenFixture, RulesOpenByLevelVipAndScene) {
  const struct {
    const char* name;
    std::int64_t level, vip;
    int sceneType;
    bool ownCity;
    int id;
    bool open;
  } cases[] = {
      {"level reached", 21, 0, 1, false, 4, true},
      {"level short", 20, 0, 1, false, 4, false},
      {"either: the VIP level alone", 1, 1, 1, false, 42, true},
      {"both: the VIP level alone is not enough", 1, 9, 1, false, 41, false},
      {"public city only, in a dungeon", 22, 0, 2, false, 41, false},
      {"public city only, in the own city", 22, 0, 1, true, 41, false},
      {"anywhere, in a dungeon", 21, 0, 2, false, 4, true},
  };
  for (const auto& c : cases) {
    // A fresh world for each case, since a feature opened by one case would stay open for the
    // next.
    FunctionOpenWorld f;
    f.fo.scene_type = [&] { return c.sceneType; };
    f.fo.in_own_city = [&] { return c.ownCity; };
    // An empty successful list opens nothing itself but lifts the gate, without which the pass
    // would return at once.
    f.list("");
    f.fo.QMMonitorPlayerLevelFunctionOpen(c.level, c.vip);
    EXPECT_EQ(f.fo.QMGetFunctonOpenState(c.id), c.open) << c.name;
    EXPECT_EQ(std::count(f.opened.begin(), f.opened.end(), c.id), c.open ? 1 : 0) << c.name;
  }
}

// Feature 4 comes from the list, so later passes skip it and its listener count stays 0. Feature
// 48 needs level 30, so only the second pass opens it.
TEST_F(FunctionOpenFixture, AFeatureOpensOnce) {
  list("4");
  fo.QMMonitorPlayerLevelFunctionOpen(21, 0);
  fo.QMMonitorPlayerLevelFunctionOpen(30, 0);
  EXPECT_EQ(std::count(opened.begin(), opened.end(), 4), 0);
  EXPECT_EQ(std::count(opened.begin(), opened.end(), 48), 1);
}

}  // namespace
}  // namespace qm
