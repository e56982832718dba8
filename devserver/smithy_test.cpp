// The test server's smithy: what it answers for a piece it does not have, money it lacks and a
// strengthening failed by chance, and that the changed piece and the purse reach the client
// before the result.
#include "devserver/smithy.h"

#include <gtest/gtest.h>

#include "items/equip_messages.h"
#include "smithy/reiki_messages.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// A server and a client joined in one world, with one character and one piece, which records the
// order in which messages arrive.
class Served : public test::World {
 public:
  Served() {
    use_plain_connect_slots();
    sheet.charId = 3;
    sheet.gold = 1000;
    svc.me = [this](int) { return &sheet; };
    svc.bag = &bag;
    // Stands in for the character service, so that the push of the purse shows up as message 13.
    svc.send_detail = [this](devserver::Gateway& g, int conn) {
      g.send(conn, 13, {{"charId", 3}, {"charGold", sheet.gold}});
    };
    EquipDetail d;
    d.id = 38006;  // limit 5
    d.dId = 50;
    // One empty socket.
    d.gem = {-1};
    bag.bag.pieces = {{d, 0}};
    bag.bag.items.clear();
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    for (int id : {13, protEquipInfoUpdate_S2C_Id, protStrengthEquipEx_S2C_Id, 5028}) {
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) {
        order.push_back(id);
        if (id == protStrengthEquipEx_S2C_Id) result = m.i("result");
      });
    }
  }
  std::int64_t strengthen(std::int64_t piece, std::int64_t stone = -1) {
    order.clear();
    // No result code has this value, so it marks that no answer has come yet.
    result = -99;
    L.net.send(
        protStrengthEquipEx_C2S_Id,
        {{"equipId", piece}, {"luckStoneId", stone}, {"luckStoneIsbind", stone < 0 ? -1 : 0}});
    // The pushes precede the result, so order is complete once the result is in.
    run_until([&] { return result != -99; });
    return result;
  }
  devserver::SmithyService svc;
  devserver::BagService bag;
  devserver::CharacterSheet sheet;
  std::vector<int> order;
  std::int64_t result = -99;
};

TEST(SmithyService, StrengthenResultsAndTheOrderOfItsPushes) {
  Served s;
  EXPECT_EQ(s.strengthen(404), -1);
  EXPECT_EQ(s.order, (std::vector<int>{protStrengthEquipEx_S2C_Id}));
  // At level 0 the chance is 100, so this succeeds without a forced roll.
  EXPECT_EQ(s.strengthen(50), 0);
  EXPECT_EQ(s.order,
            (std::vector<int>{protEquipInfoUpdate_S2C_Id, 13, protStrengthEquipEx_S2C_Id}));
  EXPECT_EQ(s.sheet.gold, 1000 - 225);
  EXPECT_EQ(s.bag.bag.pieces[0].detail.enhancedLevel, 1);
  // A roll above the chance (90 at level 1) fails, and still costs the money.
  ASSERT_EQ(s.svc.command("smithy-roll 95"), std::nullopt);
  EXPECT_EQ(s.strengthen(50), 1);
  // After a failure the piece is unchanged, so only the purse is pushed.
  EXPECT_EQ(s.order, (std::vector<int>{13, protStrengthEquipEx_S2C_Id}));
  EXPECT_EQ(s.sheet.gold, 1000 - 225 - 550);
  EXPECT_EQ(s.bag.bag.pieces[0].detail.enhancedLevel, 1);
  EXPECT_EQ(s.strengthen(50), -2) << "225 left, 550 needed";
  // Money is short here too, but the stone is checked first, so the answer is -4 and not -2.
  EXPECT_EQ(s.strengthen(50, 31103), -4) << "no such stone";
  s.bag.bag.pieces[0].detail.enhancedLevel = 5;
  // The level limit is checked before the money, which is still too little.
  EXPECT_EQ(s.strengthen(50), -3);
  EXPECT_NE(s.svc.command("smithy-roll 0"), std::nullopt);
}

TEST(SmithyService, ReikiStopsAtTheCharactersLevel) {
  Served s;
  s.sheet.level = 2;
  // More items than the character's level can absorb, so the cap is what ends the climb.
  s.bag.bag.items = {{devserver::SmithyService::kReikiItem, 200, 0}};
  std::int64_t got = -99, lv = -1, exp = -1;
  s.L.net.QMProtRegHandler(protReiki_S2C_Id, [&](int, Message& m) {
    got = m.i("result");
    lv = m.i("lv");
    exp = m.i("experince");
  });
  s.L.net.send(protReiki_C2S_Id, {{"itemCount", 200}});
  s.run_until([&] { return got != -99; });
  EXPECT_EQ(got, 0);
  EXPECT_EQ(lv, 2);
  EXPECT_EQ(exp, 49);  // one short of level 2's 50
  // Reset so that the wait below ends on the second reply and not on the first one's result.
  got = -99;
  s.L.net.send(protReiki_C2S_Id, {{"itemCount", 1}});
  s.run_until([&] { return got != -99; });
  // Level 2 with 49 of 50 counts as full, and that is tested before the items in the bag, hence -1
  // and not -2.
  EXPECT_EQ(got, -1);
}

}  // namespace
}  // namespace qm
