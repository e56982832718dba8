// The test server's gardens: buying, planting, quickening, harvesting and uprooting in the own
// garden on the server clock, stealing from and charging a friend's, the tree's rules of the
// day, the farm upgrade, the strip's list in batches and its statuses, each with its results.
#include "devserver/garden.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "city/garden_data.h"
#include "runtime/util.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 9, kFriend = 2100002;
using Fields = std::initializer_list<std::pair<std::string_view, Value>>;

class Gardens : public test::World {
 public:
  Gardens() {
    use_plain_connect_slots();
    sheet.charId = kMe;
    sheet.name = "我";
    sheet.level = 30;
    sheet.gold = 1000;
    sheet.diamond = 100;
    gateway().clock = [this] { return now; };
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.friends_of = [](std::int64_t) {
      std::vector<devserver::GardenFriend> out;
      for (int k = 0; k < 5; ++k) out.push_back({kFriend + k, k == 0 ? 3 : 0, 1, 20 + k});
      return out;
    };
    svc.name_of = [](std::int64_t id) {
      return id == kFriend ? std::string("青禾") : std::string();
    };
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    for (int id = 5801; id <= 5821; id += 2) {
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) {
        got = id;
        replies.push_back(QMDeepCopy(m));
      });
    }
  }
  // Sends a request and waits for its (first) reply.
  Message& ask(int id, Fields fields = {}) {
    got = 0;
    replies.clear();
    L.net.send(id, fields);
    EXPECT_TRUE(run_until([&] { return got == id + 1; })) << id;
    if (replies.empty()) throw std::runtime_error("no reply to " + std::to_string(id));
    return replies.front();
  }
  std::int64_t result(int id, Fields fields = {}) { return ask(id, fields).i("result"); }

  devserver::GardenService svc;
  devserver::CharacterSheet sheet;
  std::int64_t now = 1'699'920'000 + 3600;  // early in a day
  int got = 0, details = 0;
  std::vector<Message> replies;
};

TEST(GardenService, BuyPlantQuickenHarvestInTheOwnGarden) {
  Gardens s;
  Message& load = s.ask(5800, {{"charId", kMe}});
  EXPECT_EQ(load.i("result"), 0);
  EXPECT_EQ(load.i("gardenLv"), 1);
  EXPECT_EQ(load.s("drug"), "empty");
  EXPECT_EQ(load.s("nickname"), "我");

  // Buying: bounds, the garden level, the purse.
  struct Case {
    std::int64_t seed, count, result;
  };
  const Case cases[] = {{31501, 0, -99}, {31501, 100, -99}, {99999, 1, -99},
                        {31502, 1, -3},  {31501, 11, -4},   {31501, 3, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(s.result(5814, {{"drugId", c.seed}, {"count", c.count}}), c.result)
        << c.seed << " x" << c.count;
  }
  EXPECT_EQ(s.sheet.gold, 700);
  EXPECT_EQ(s.ask(5810).s("bagInfo"), "31501|3;");

  // Planting: an open plot, a seed in store, an empty plot.
  EXPECT_EQ(s.result(5812, {{"drugId", 31501}, {"idx", 5}}), 1);  // 4 plots at level 1
  EXPECT_EQ(s.result(5812, {{"drugId", 31503}, {"idx", 1}}), 1);  // none stored
  Message& planted = s.ask(5812, {{"drugId", 31501}, {"idx", 1}});
  EXPECT_EQ(planted.i("result"), 0);
  EXPECT_EQ(planted.i("remainTime"), 3600);
  EXPECT_EQ(s.result(5812, {{"drugId", 31501}, {"idx", 1}}), 1);  // taken
  EXPECT_EQ(s.ask(5810).s("bagInfo"), "31501|2;");

  // Unripe: no harvest. A quickening halves the time left, once, for diamonds.
  EXPECT_EQ(s.result(5804, {{"charId", kMe}, {"idx", 1}}), 5800005);
  s.now += 600;
  Message& q = s.ask(5806, {{"idx", 1}});
  EXPECT_EQ(q.i("result"), 0);
  EXPECT_EQ(q.i("remainTime"), 1500);
  EXPECT_EQ(s.sheet.diamond, 100 - DataGarden::standard().tree.quickenNeedStone);
  EXPECT_EQ(s.result(5806, {{"idx", 1}}), 3);
  EXPECT_EQ(s.result(5806, {{"idx", 2}}), -1);

  s.now += 1500;
  EXPECT_EQ(s.result(5806, {{"idx", 1}}), 2);  // ripe
  Message& h = s.ask(5804, {{"charId", kMe}, {"idx", 1}});
  EXPECT_EQ(h.i("result"), 0);
  EXPECT_EQ(h.i("product"), 200);
  EXPECT_EQ(s.sheet.gold, 900);
  EXPECT_EQ(s.ask(5800, {{"charId", kMe}}).s("drug"), "empty");

  // Half of a second herb's time gone: too late to quicken; uprooting empties the plot.
  s.ask(5812, {{"drugId", 31501}, {"idx", 2}});
  s.now += 1801;
  EXPECT_EQ(s.result(5806, {{"idx", 2}}), 4);
  EXPECT_EQ(s.result(5808, {{"idx", 2}}), 0);
  EXPECT_EQ(s.result(5808, {{"idx", 2}}), 1);
}

TEST(GardenService, FriendsGardensAreStolenFromAndCharged) {
  Gardens s;
  Message& load = s.ask(5800, {{"charId", kFriend}});
  EXPECT_EQ(load.s("nickname"), "青禾");
  EXPECT_EQ(load.i("gardenLv"), 20);
  EXPECT_EQ(load.s("drug").rfind("1,31501,0,200;", 0), 0u);
  // Something to charge first, then something to gain.
  EXPECT_EQ(s.ask(5818, {{"charIdList", std::to_string(kFriend) + ",4242,"}}).s("charIdStatus"),
            std::to_string(kFriend) + ",2;");
  // A garden of someone who is no friend is not shown.
  EXPECT_EQ(s.result(5800, {{"charId", 4242}}), 1);

  Message& stolen = s.ask(5804, {{"charId", kFriend}, {"idx", 1}});
  EXPECT_EQ(stolen.i("result"), 0);
  EXPECT_EQ(stolen.i("product"), 20);  // 10 per cent of 200
  EXPECT_EQ(s.sheet.gold, 1020);
  EXPECT_EQ(s.result(5804, {{"charId", kFriend}, {"idx", 1}}), 5800007);
  EXPECT_EQ(s.result(5804, {{"charId", kFriend}, {"idx", 9}}), 5800005);

  const auto& t = DataGarden::standard().tree;
  Message& charge = s.ask(5802, {{"charId", kFriend}});
  EXPECT_EQ(charge.i("result"), 0);
  EXPECT_EQ(charge.i("type"), 0);
  EXPECT_EQ(s.sheet.gold, 1020 + t.chargeGetStone * 30);
  EXPECT_EQ(s.result(5802, {{"charId", kFriend}}), 5800004);
  EXPECT_EQ(s.ask(5818, {{"charIdList", std::to_string(kFriend)}}).s("charIdStatus"),
            std::to_string(kFriend) + ",1;");
  // A new day lets the friend be charged again.
  s.now += 86400;
  EXPECT_EQ(s.result(5802, {{"charId", kFriend}}), 0);
}

TEST(GardenService, TheOwnTreeAndTheFarm) {
  Gardens s;
  const auto& t = DataGarden::standard().tree;
  EXPECT_EQ(s.result(5802, {{"charId", kMe}}), 0);
  EXPECT_EQ(s.result(5802, {{"charId", kMe}}), 5800000);
  EXPECT_EQ(s.ask(5800, {{"charId", kMe}}).i("nextChargeTime"), s.now + t.chargeSelfTimeInterval);
  for (int k = 1; k < t.chargeSelfMaxCount; ++k) {
    s.now += t.chargeSelfTimeInterval;
    EXPECT_EQ(s.result(5802, {{"charId", kMe}}), 0);
  }
  s.now += t.chargeSelfTimeInterval;
  EXPECT_EQ(s.result(5802, {{"charId", kMe}}), 5800002);

  // The farm needs the garden level of its next row, then diamonds, and stops at the top.
  EXPECT_EQ(s.result(5820), 2);
  ASSERT_FALSE(s.svc.command(s.gateway(), "garden-level 50"));
  s.sheet.diamond = 10;
  EXPECT_EQ(s.result(5820), 1);
  s.sheet.diamond = 100000;
  for (int lv = 2; lv <= kFarmTopLevel; ++lv) EXPECT_EQ(s.result(5820), 0) << lv;
  EXPECT_EQ(s.result(5820), 3);
  EXPECT_EQ(s.ask(5800, {{"charId", kMe}}).i("farmLv"), kFarmTopLevel);
  EXPECT_TRUE(s.svc.command(s.gateway(), "garden-level 52"));
}

TEST(GardenService, TheStripListComesInBatchesOfOneVersion) {
  Gardens s;
  s.got = 0;
  s.replies.clear();
  s.L.net.send(5816);
  ASSERT_TRUE(s.run_until([&] { return s.replies.size() == 2; }));
  EXPECT_EQ(s.replies[0].i("totalCount"), 6);
  EXPECT_EQ(s.replies[0].i("version"), s.replies[1].i("version"));
  EXPECT_EQ(s.replies[0].s("friendList").rfind("9,0,1,30;2100002,3,1,20;", 0), 0u);
  EXPECT_EQ(s.replies[1].s("friendList"), "2100005,0,1,23;2100006,0,1,24;");
}

}  // namespace
}  // namespace qm
