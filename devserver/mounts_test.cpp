// The test server's mounts: what it keeps and answers, what it takes from the bag and the
// purse, and its error results when the mount's state or the materials do not allow a step.
#include "devserver/mounts.h"

#include <gtest/gtest.h>

#include "growth/mount_messages.h"
#include "model/mount_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// A world with the mounts service on its gateway, fed by a bag and character sheet the test can
// edit directly. Every connection maps to the one sheet with charId 9, which is why svc.sheet(0)
// in the tests reaches the same mounts as requests over the real connection.
class Served : public test::World {
 public:
  Served() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.diamond = 100;
    // The tests count pieces exactly, so the bag must hold nothing but what they add.
    bag.bag.items.clear();
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.bag = &bag;
    svc.on_ride = [this](devserver::Gateway&, int, std::int64_t id) { rides.push_back(id); };
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    // Each reply id is its request's id plus one, which ask relies on when it waits.
    for (int id : {58001, 58003, 58005, 58007, 58010}) {
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) {
        got = id;
        result = m.i("result");
        if (id == 58001) data = m.s("ridedata");
      });
    }
  }
  // Sends a request and waits for its reply; the reply's result.
  std::int64_t ask(int id, int mount) {
    // Cleared first, or an earlier reply with the same id would end the wait at once.
    got = 0;
    L.net.send(id, {{"charId", 9}, {"rideId", mount}});
    run_until([&] { return got == id + 1; });
    return result;
  }
  std::int64_t held(int item) const {
    std::int64_t n = 0;
    for (const auto& e : bag.bag.items) {
      if (e.id == item) n += e.count;
    }
    return n;
  }

  devserver::MountsService svc;
  devserver::BagService bag;
  devserver::CharacterSheet sheet;
  std::vector<std::int64_t> rides;
  int got = 0, details = 0;
  std::int64_t result = -1;
  std::string data;
};

TEST(MountsService, DataListsTheUnlockedMountsWithTheRiddenOne) {
  Served s;
  s.ask(58000, 0);
  EXPECT_EQ(s.data, "empty");
  // The pair is stage, then level, in the order the text shows them after the id.
  s.svc.sheet(0).unlocked[40000] = {2, 13};
  s.svc.sheet(0).unlocked[40110] = {1, 4};
  s.svc.sheet(0).ridden = 40000;
  s.ask(58000, 0);
  EXPECT_EQ(s.data, "40000,2,13,1|40110,1,4,0");
}

TEST(MountsService, UnlockTakesTheFragmentsOnce) {
  Served s;
  EXPECT_EQ(s.ask(58002, 40000), 5800302);
  // Two stacks of 12 pieces in all, differing in bind: the unlock empties the first and takes 3 of
  // the second, so 2 remain.
  s.bag.bag.items.push_back({30522, 7, 0});
  s.bag.bag.items.push_back({30522, 5, 1});
  EXPECT_EQ(s.ask(58002, 40000), 0);
  EXPECT_EQ(s.held(30522), 2);
  EXPECT_EQ(s.ask(58002, 40000), 5800301);
  EXPECT_EQ(s.ask(58002, 40999), 5800301);  // no such mount
}

TEST(MountsService, TrainingBuysTheShortfallWithDiamonds) {
  Served s;
  EXPECT_EQ(s.ask(58004, 40107), 5800503);  // locked
  // Level 30 is the end of the third block of ten and stage 4 has passed it, so the shown level is
  // 0 and training is allowed.
  s.svc.sheet(0).unlocked[40107] = {4, 30};
  int need = DataRide::standard().foster(40107, 31)->fragCount;
  // One fragment short, so exactly one is bought at its low price.
  s.bag.bag.items.push_back({30508, need - 1, 0});
  // The purse is checked before the bag is touched, so the refusal must leave the fragments in
  // place.
  s.sheet.diamond = 0;
  EXPECT_EQ(s.ask(58004, 40107), 5800508);
  EXPECT_EQ(s.held(30508), need - 1);  // nothing taken
  s.sheet.diamond = 100;
  EXPECT_EQ(s.ask(58004, 40107), 0);
  EXPECT_EQ(s.sheet.diamond, 100 - mount_material(30508)->item_low_price);
  EXPECT_EQ(s.details, 1);
  EXPECT_EQ(s.held(30508), 0);
  EXPECT_EQ(s.svc.sheet(0).unlocked[40107].lv, 31);
}

// Walks one mount through the stage rule: level 9 is too low, level 10 ranks up, and the same
// level 10 then counts as 0 in stage 2, so a second try fails on state and not on materials. Level
// 20 in stage 2 shows 10 again, which lets the request get as far as the check for rank stones.
TEST(MountsService, RankUpOnlyAtShownLevelTenAndRideOnceUnlocked) {
  Served s;
  s.svc.sheet(0).unlocked[40000] = {1, 9};
  s.bag.bag.items.push_back({kRankStone, 3, 0});
  EXPECT_EQ(s.ask(58009, 40000), 5801006);
  s.svc.sheet(0).unlocked[40000].lv = 10;
  EXPECT_EQ(s.ask(58009, 40000), 0);
  EXPECT_EQ(s.svc.sheet(0).unlocked[40000].up, 2);
  EXPECT_EQ(s.ask(58009, 40000), 5801006);  // shown level 0 of stage 2
  s.svc.sheet(0).unlocked[40000] = {2, 20};
  s.bag.bag.items.clear();
  EXPECT_EQ(s.ask(58009, 40000), 5801007);
  EXPECT_EQ(s.ask(58006, 40100), 5800705);
  // The mount is still locked, so the refusal must not have reached the scene callback.
  EXPECT_TRUE(s.rides.empty());
  EXPECT_EQ(s.ask(58006, 40000), 0);
  EXPECT_EQ(s.rides, std::vector<std::int64_t>{40000});
  EXPECT_EQ(s.svc.ridden(0), 40000);
  EXPECT_EQ(s.ask(58006, 40000), 5800705);  // ridden already
}

}  // namespace
}  // namespace qm
