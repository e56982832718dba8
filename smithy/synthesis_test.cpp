// Synthesis' makeable counts and main icons 21 to 25 over the wire: the bag the test server
// fills and changes, the character record's class and level, and the synthesis feature's open
// state.
#include "smithy/synthesis.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "devserver/bag.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "smithy/smithy.h"
#include "smithy/synthesis_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class SynthesisWorld : public test::World {
 public:
  SynthesisWorld() {
    use_plain_connect_slots();
    bag.bag.items.clear();
    bag.bag.pieces.clear();
    bag.bag.worn.clear();
    bag.serve_on(gateway());
    L.g.globalFd = connect();
    L.g.globalCharId = 7;
  }
  void me(int job, int level) {
    deliver(13, {{"charId", 7}, {"charJobs", job}, {"charLevel", level}});
  }
  void enter(const std::string& features = "6") {
    deliver(3201, {{"result", 0}, {"quickbarstr", features}});
    L.account.handover.steps.sGetBagInfo();
    run_until([&] { return false; }, 20);
  }
  void give(std::int64_t item, std::int64_t count, std::int64_t bind = 0) {
    bag.give_items(gateway(), 0, item, count, bind);
    run_until([&] { return false; }, 5);
  }
  std::int64_t icon(int n) const { return L.hud.icons.QMGetMainIconVulae(n); }
  Synthesis& s() { return L.smithy.synthesis; }
  devserver::BagService bag;
};

TEST(SynthesisCounts, MaterialsByTheirNeedAndTheIconsFollowTheBag) {
  SynthesisWorld w;
  w.me(1, 80);
  w.bag.bag.items = {{30824, 4, 0}, {30706, 2999, 0}};
  w.enter();
  auto m = w.s().getMaterial(1);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->second, 1) << "2999 owned of 1500 needed";
  EXPECT_EQ(w.icon(22), 1);
  EXPECT_EQ(w.icon(21), 1);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(21), 1);
  // A bound stack of the same item adds up; recipe 2 lacks its first material.
  w.give(30706, 1, 1);
  EXPECT_EQ(w.s().getMaterial(1)->second, 2);
  EXPECT_EQ(w.s().getMaterial(2)->second, 0);
  EXPECT_EQ(w.icon(22), 2);
  // Gems on tab 2 and items on tab 3 count beside it.
  w.give(34000, 7);
  w.give(31000, 6);
  EXPECT_EQ(w.icon(23), 2);
  EXPECT_EQ(w.icon(24), 2);
  EXPECT_EQ(w.icon(21), 6);
  EXPECT_EQ(w.icon(25), 0);
}

TEST(SynthesisCounts, WornEquipmentIsMaterial) {
  SynthesisWorld w;
  EquipDetail d;
  d.id = 38053;
  d.dId = 81;
  w.bag.bag.worn[3] = {d, 1};
  w.bag.bag.items = {{31001, 40, 0}};
  w.me(2, 40);
  w.enter();
  EXPECT_EQ(w.s().getMaterialCount(38053), 1);
  EXPECT_EQ(w.s().getMaterial(70)->second, 1);
  // The worn list is no bag change: the badge follows at the next one.
  w.give(31000, 1);
  EXPECT_EQ(w.icon(25), 1);
  d.dId = 82;
  w.bag.bag.pieces.push_back({d, 0});
  w.L.account.handover.steps.sGetBagInfo();
  w.run_until([&] { return false; }, 20);
  EXPECT_EQ(w.s().getMaterialCount(38053), 2);
  EXPECT_EQ(w.s().getMaterial(70)->second, 2);
}

TEST(SynthesisCounts, AvailabilityByClassAndLevelAndTheLevelMarks) {
  SynthesisWorld w;
  EXPECT_TRUE(w.s().loadAppear().empty()) << "an empty record lists nothing";
  w.me(2, 79);
  w.bag.bag.items = {{30824, 1, 0}, {30706, 1500, 0}, {31000, 40, 0}, {30001, 20, 0}};
  w.enter();
  auto tabs = w.s().loadAppear();
  auto has = [&](int tab, int index) {
    auto it = tabs.find(tab);
    return it != tabs.end() && std::count(it->second.begin(), it->second.end(), index) > 0;
  };
  EXPECT_FALSE(has(1, 1)) << "another class's recipe";
  EXPECT_TRUE(has(1, 5)) << "the class's own";
  EXPECT_TRUE(has(1, 3)) << "every class";
  EXPECT_FALSE(has(1, 10));
  // Level 19 to 20 (a mark) counts the level-20 recipes at once, from the new level.
  SynthesisWorld v;
  v.me(1, 19);
  v.bag.bag.items = {{31000, 40, 0}, {30001, 20, 0}};
  v.enter();
  EXPECT_EQ(v.icon(22), 0);
  v.me(1, 20);
  EXPECT_EQ(v.icon(22), 4) << "recipes 3 and 4, twice each";
  EXPECT_EQ(v.icon(24), 13) << "magic crystals three for one";
  // 20 to 21 is no mark: nothing is counted again until the bag changes.
  v.L.hud.icons.QMResetMainUIIconFlag(22, 0, 99);
  v.me(1, 21);
  EXPECT_EQ(v.icon(22), 99);
  v.give(30001, 1);
  EXPECT_EQ(v.icon(22), 4);
}

TEST(SynthesisCounts, ClosedFeatureLeavesTheBadgesAlone) {
  SynthesisWorld w;
  w.me(1, 30);
  w.enter("5");
  w.L.hud.icons.QMResetMainUIIconFlag(23, 0, 9);
  w.give(34000, 30);
  EXPECT_EQ(w.icon(23), 9);
  w.deliver(3201, {{"result", 0}, {"quickbarstr", std::string("5|6")}});
  w.run_until([&] { return false; }, 5);
  EXPECT_EQ(w.icon(23), 10);
  // Message 2455 changes nothing.
  w.deliver(2455, {{"composestr", std::string("1|2")}, {"tye", 1}});
  EXPECT_EQ(w.icon(23), 10);
}

TEST(SynthesisData, TablesAndAccessors) {
  test::World w;
  Synthesis& s = w.L.smithy.synthesis;
  EXPECT_EQ(s.getSynthesisDataProduct(1), 39040);
  EXPECT_EQ(s.getSynthesisDataCost(1), 64000);
  EXPECT_EQ(s.getSynthesisDataType(2), 7);
  EXPECT_FALSE(s.getSynthesisDataCost(99999));
  EXPECT_EQ(s.getSynthesisDataFatherDesc(307), "100级史诗套装");
  EXPECT_EQ(s.getSynthesisDataFatherDesc(10), "");
  // Every group of every tab has a recipe, and each recipe's group lies in its tab's range.
  std::map<int, int> groups;
  for (const auto& [i, r] : data_compose_hecheng()) {
    ++groups[r.father_node];
    int lo = r.column == 1 ? 1 : r.column == 2 ? 101 : r.column == 3 ? 201 : 301;
    EXPECT_GE(r.father_node, lo) << i;
    EXPECT_LE(r.father_node, lo + 8) << i;
    EXPECT_FALSE(r.material.empty()) << i;
  }
  for (int k : {1,   2,   3,   4,   5,   6,   7,   8,   9,   101, 102, 103, 104, 105,
                106, 107, 108, 201, 202, 203, 204, 301, 302, 303, 304, 305, 306, 307}) {
    EXPECT_GT(groups[k], 0) << k;
  }
  EXPECT_TRUE(data_compose_level_mark(70));
  EXPECT_FALSE(data_compose_level_mark(80));
  DecompositionInfo d = GetDataEquipDecompositionInfo(45, 4);
  EXPECT_EQ(d.itemId, 30730);
  EXPECT_EQ(d.count, 32);
  EXPECT_EQ(d.cost, 1000);
  EXPECT_EQ(GetDataEquipDecompositionInfo(0, 3).itemId, -1);
  EXPECT_EQ(GetDataEquipDecompositionInfo(99, 6).itemId, -1);
}

}  // namespace
}  // namespace qm
