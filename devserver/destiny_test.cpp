// The test server's destiny orbs: its refusals with the destiny result codes, what each change
// leaves in the character's sheet, and the cells that the VIP and character levels open.
#include "devserver/destiny.h"

#include <gtest/gtest.h>

#include "growth/destiny_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class Served : public test::World {
 public:
  Served() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.level = 40;
    sheet.gold = 100000;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    for (int id = 1101; id <= 1114; ++id) {
      if (id == 1113) continue;
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) { last[id] = m.i("result"); });
    }
  }
  std::int64_t ask(int id, std::initializer_list<std::pair<std::string_view, Value>> f = {}) {
    int reply = id == C2S_protDivineMoveToId ? S2C_protDivineMoveToId : id;
    last.erase(reply);
    L.net.send(id, f);
    run_until([&] { return last.count(reply) > 0; });
    return last.count(reply) ? last[reply] : -99;
  }
  devserver::DestinySheet& s() { return svc.sheet(L.g.globalFd); }

  devserver::DestinyService svc;
  devserver::CharacterSheet sheet;
  std::map<int, std::int64_t> last;
  int details = 0;
};

TEST(DestinyServerRules, OpenCells) {
  EXPECT_EQ(devserver::DestinyService::open_bag_rows(0), 2);
  EXPECT_EQ(devserver::DestinyService::open_bag_rows(2), 4);
  EXPECT_EQ(devserver::DestinyService::open_bag_rows(9), 5);
  EXPECT_EQ(devserver::DestinyService::slot_level(3), 25);
  EXPECT_EQ(devserver::DestinyService::slot_level(4), 40);
}

TEST(DestinyServerRules, RefusalsAndChanges) {
  Served w;
  // A full board, too few stones, no VIP 4.
  w.s().board.assign(12, 36010);
  EXPECT_EQ(w.ask(protDivineHandleId, {{"divLv", 1}}), 1102005);
  w.s().board.clear();
  w.sheet.gold = 100;
  EXPECT_EQ(w.ask(protDivineHandleId, {{"divLv", 1}}), 1102003);
  EXPECT_EQ(w.ask(protDivineOneKeyHandleId), 1104007);
  // One-key divination fills the board with VIP 4 and charges the stones.
  w.sheet.gold = 1000000;
  w.sheet.vip = 4;
  EXPECT_EQ(w.ask(protDivineOneKeyHandleId), 0);
  EXPECT_EQ(w.s().board.size(), 12u);
  EXPECT_LT(w.sheet.gold, 1000000);
  EXPECT_GT(w.details, 0);
  // A full bag refuses a pick-up.
  for (auto& c : w.s().bag) c = {36011, 1, 0};
  EXPECT_EQ(w.ask(protDivinePickId, {{"seatId", 1}}), 1105008);
  EXPECT_EQ(w.ask(protDivinePointsExchangeId, {{"divId", 36001}, {"divNum", 1}}), 1111021);
  w.s().points = 5000;
  EXPECT_EQ(w.ask(protDivinePointsExchangeId, {{"divId", 36001}, {"divNum", 1}}), 1105008);
  w.s().bag = {};
  EXPECT_EQ(w.ask(protDivinePointsExchangeId, {{"divId", 36001}, {"divNum", 2}}), 0);
  EXPECT_EQ(w.s().points, 3000);
  EXPECT_EQ(w.s().bag[1].id, 36001);
  // The energy orb may be neither upgraded nor worn.
  EXPECT_EQ(w.ask(protDivineUpgradeId, {{"divSeatId", 1}, {"divId", 36001}, {"divType", 2}}),
            1107013);
  EXPECT_EQ(w.ask(protDivineEquipId, {{"seatId", 1}, {"divId", 36001}, {"divType", 2}}), 1108014);
  // Two of one type may not be worn; a locked slot or cell refuses a move (VIP 0: two rows).
  w.sheet.vip = 0;
  w.s().bag[2] = {36010, 1, 0};
  w.s().bag[3] = {36100, 1, 0};
  EXPECT_EQ(w.ask(protDivineEquipId, {{"seatId", 3}, {"divId", 36010}, {"divType", 2}}), 0);
  EXPECT_EQ(w.s().worn[0].id, 36010);
  EXPECT_EQ(w.ask(protDivineEquipId, {{"seatId", 4}, {"divId", 36100}, {"divType", 2}}), 1108015);
  EXPECT_EQ(w.ask(protDivineEquipMoveId, {{"bodySeatId", 2}, {"bagSeatId", 4}}), -2);
  EXPECT_EQ(w.ask(protDivineEquipMoveId, {{"bodySeatId", 5}, {"bagSeatId", 4}}), 1114022);
  EXPECT_EQ(w.ask(C2S_protDivineMoveToId, {{"typeId", 2}, {"firstSeatId", 4}, {"secondSeatId", 9}}),
            1114022);
  EXPECT_EQ(w.ask(C2S_protDivineMoveToId, {{"typeId", 2}, {"firstSeatId", 4}, {"secondSeatId", 8}}),
            0);
  EXPECT_EQ(w.s().bag[7].id, 36100);
  // Upgrading takes the energy of the level.
  w.s().energy = 49;
  EXPECT_EQ(w.ask(protDivineUpgradeId, {{"divSeatId", 1}, {"divId", 36010}, {"divType", 1}}),
            1107011);
  w.s().energy = 60;
  EXPECT_EQ(w.ask(protDivineUpgradeId, {{"divSeatId", 1}, {"divId", 36010}, {"divType", 1}}), 0);
  EXPECT_EQ(w.s().worn[0].lv, 2);
  EXPECT_EQ(w.s().energy, 10);
}

}  // namespace
}  // namespace qm
