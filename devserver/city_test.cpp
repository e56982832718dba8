// The local test server's personal city against the logic over loopback: the load after the
// hand-over, the rises and clears with their result codes, the collection, the entries, and
// the gather exchange with its day's uses.
#include "devserver/city.h"

#include <gtest/gtest.h>

#include <map>

#include "account/account.h"
#include "city/city.h"
#include "growth/growth.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// Both services look at the one character sheet below, so what either of them charges shows on the
// same purse. Time is the member now, which a test moves by hand.
class CityServerWorld : public test::World {
 public:
  CityServerWorld() : city(partners) {
    use_plain_connect_slots();
    sheet.charId = 7;
    sheet.level = 20;
    sheet.gold = 10000;
    // Enough for two payments of ten: the exchange test goes 25, 15, 5 and is then refused.
    sheet.diamond = 25;
    sheet.knowledge = 0;
    partners.me = [this](int) { return &sheet; };
    city.me = [this](int) { return &sheet; };
    city.send_detail = [this](devserver::Gateway&, int) { ++details; };
    partners.serve_on(gateway());
    city.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalCharId = 7;
    // The lambda reads now at each call, so a test that adds to now moves the gateway's clock. The
    // next line copies the value once.
    gateway().clock = [this] { return now; };
    hh.server_seconds = now;
  }
  // Sends a request and waits for the reply of that id; its result field.
  std::int64_t ask(int id, std::initializer_list<std::pair<std::string_view, Value>> fields,
                   int replyId, const char* result) {
    // Both counts are taken before the send, so the reply to an earlier request with the same id
    // cannot end the wait.
    const int before = gateway().count(id);
    const std::size_t seen = replies[replyId];
    // The handler stays registered after the call and keeps the pointer result, so callers pass
    // string literals.
    L.net.QMProtRegHandler(replyId, [this, replyId, result](int, Message& m) {
      ++replies[replyId];
      last = m.i(result);
    });
    L.net.send(id, fields);
    EXPECT_TRUE(run_until([&] { return gateway().count(id) > before && replies[replyId] > seen; }));
    return last;
  }
  // Index -1 rises the building itself; a tech id rises that tech, with the tech tower 13001 as
  // the building.
  std::int64_t rise(int building, int index = -1) {
    return ask(1200, {{"charId", 7}, {"buildingType", building}, {"index", index}}, 1201,
               "errorCode");
  }
  std::int64_t clear(int building, int index = -1) {
    return ask(1212, {{"charId", 7}, {"buildingId", building}, {"index", index}}, 1213,
               "errorCode");
  }

  // Declared before city, which holds a reference to it: members are built in this order and
  // destroyed in reverse.
  devserver::PartnerService partners;
  devserver::CityService city;
  devserver::CharacterSheet sheet;
  std::int64_t now = 1'700'000'000;
  int fd = -1;
  int details = 0;
  std::map<int, std::size_t> replies;
  std::int64_t last = -99;
};

TEST(CityServer, HandOverBringsTheLoadTheCollectStateAndTheEnteredList) {
  CityServerWorld w;
  w.city.sheet(w.fd).entered.insert(13000);
  // The sheet keeps the end as a server time, while the client is expected to see the 40 seconds
  // that remain.
  w.city.sheet(w.fd).coolEnds[13001] = w.now + 40;
  w.L.account.handover.steps.MsgSendGetPartnerFormation();
  // A restTime other than 0 shows that the collect state has arrived.
  ASSERT_TRUE(w.run_until([&] { return w.L.city.s.restTime != 0; }));
  const City& c = w.L.city;
  EXPECT_EQ(c.s.mainBuildingTable.level, 3);
  EXPECT_EQ(c.s.bookRoomTable.level, 2);
  EXPECT_EQ(c.s.bookRoomTable.intervalTime, 40);
  EXPECT_EQ(c.s.stoveTable.level, 2);
  EXPECT_EQ(w.L.growth.partners.QMPartnerRoomGetLevel(), 5);
  EXPECT_EQ(c.s.restTime, w.now + kCollectWindow);
  EXPECT_EQ(c.QMGetBuildingStatusById(13000) == 0, false);
  EXPECT_TRUE(c.s.entered.count(13000));
}

TEST(CityServer, RisesAnswerWithTheirCodes) {
  CityServerWorld w;
  EXPECT_EQ(w.rise(13000), 0);
  devserver::CitySheet& s = w.city.sheet(w.fd);
  EXPECT_EQ(s.levels[13000], 4);
  // The rise from level 3 to 4 costs 300 and cools for 30 seconds.
  EXPECT_EQ(w.sheet.gold, 10000 - 300);
  EXPECT_EQ(s.coolEnds[13000] - w.now, 30);
  EXPECT_EQ(w.rise(13000), 1200003);
  EXPECT_EQ(w.rise(13002), 0);               // 2 -> 3
  EXPECT_EQ(w.rise(13004), 1200016);         // two buildings still cooling
  // Two buildings are cooling here too, yet the tech gets as far as the insight check: that limit
  // does not hold techs back.
  EXPECT_EQ(w.rise(13001, 46000), 1200018);  // no insight
  // Exactly the price of the first tech rise, so nothing is left over.
  w.sheet.knowledge = 110;
  EXPECT_EQ(w.rise(13001, 46000), 0);
  EXPECT_EQ(w.sheet.knowledge, 0);
  EXPECT_EQ(s.techs[46000], 2);
  EXPECT_EQ(w.rise(13001, 46001), 1200003);  // one cool-down for every tech
  EXPECT_EQ(w.clear(13001, 46000), 0);
  EXPECT_EQ(w.sheet.diamond, 15);
  // Plenty of insight, so the tower's level is what refuses the rise from 2 to 3.
  w.sheet.knowledge = 1000;
  EXPECT_EQ(w.rise(13001, 46000), 1200008);  // the tower is at level 2
  EXPECT_EQ(w.rise(13001, 47000), 1200002);
  EXPECT_EQ(w.rise(13009), 1200002);
  w.sheet.level = 4;
  // Moves past the cool-downs, so that the character's level is what refuses the rise.
  w.now += 1000;
  EXPECT_EQ(w.rise(13000), 1200005);
  w.sheet.level = 30;
  w.sheet.gold = 0;
  EXPECT_EQ(w.rise(13000), 1200004);
  // VIP 2 rises without cool-downs.
  w.sheet.gold = 10000;
  w.sheet.vip = 2;
  EXPECT_EQ(w.rise(13000), 0);
  EXPECT_LE(s.coolEnds[13000], w.now);
}

TEST(CityServer, ClearsCostTenDiamondsAndOnlyWhatCools) {
  CityServerWorld w;
  devserver::CitySheet& s = w.city.sheet(w.fd);
  s.coolEnds[13000] = w.now + 100;
  EXPECT_EQ(w.clear(13000), 0);
  EXPECT_EQ(w.sheet.diamond, 15);
  EXPECT_EQ(w.clear(13000), 0);  // nothing cooling: nothing charged
  EXPECT_EQ(w.sheet.diamond, 15);
  EXPECT_EQ(w.clear(13002), 1200002);  // the warehouse has no paid clear
  s.coolEnds[13001] = w.now + 100;
  // One diamond short of the price; the refusal must leave the cool-down running.
  w.sheet.diamond = 9;
  EXPECT_EQ(w.clear(13001), 1200017);
  EXPECT_GT(s.coolEnds[13001], w.now);
  // The partner room's clear goes on to the partners' service.
  w.partners.sheet(w.fd).roomCoolEnd = w.now + 100;
  w.sheet.diamond = 20;
  EXPECT_EQ(w.clear(13003), 0);
  EXPECT_EQ(w.partners.sheet(w.fd).roomCoolEnd, 0);
}

TEST(CityServer, CollectPaysTheWindowUpToTheLimit) {
  CityServerWorld w;
  devserver::CitySheet& s = w.city.sheet(w.fd);
  // One hour of the window is left, so seven have passed: 7 * 1020 = 7140 spirit stones.
  s.collectEnd = w.now + 3600;
  EXPECT_EQ(w.ask(1204, {{"charId", 7}}, 1205, "errorCode"), 0);
  // Level 3 and gold tech 1: 1020 an hour, 7 hours of the window gone.
  EXPECT_EQ(w.sheet.gold, 10000 + 7 * 1020);
  EXPECT_EQ(s.collectEnd, w.now + kCollectWindow);
  w.sheet.gold = 545000;  // the limit at level 3
  EXPECT_EQ(w.ask(1204, {{"charId", 7}}, 1205, "errorCode"), 1200001);
}

TEST(CityServer, ExchangeCountsTheDaysUses) {
  CityServerWorld w;
  EXPECT_EQ(w.ask(5774, {}, 5775, "goldnum"), devserver::CityService::kGatherUses);
  EXPECT_EQ(w.ask(5770, {}, 5771, "result"), 0);
  EXPECT_EQ(w.sheet.gold, 13000);
  EXPECT_EQ(w.sheet.diamond, 15);
  EXPECT_EQ(w.ask(5776, {}, 5777, "result"), 0);
  EXPECT_EQ(w.sheet.knowledge, 300);
  EXPECT_EQ(w.ask(5772, {}, 5773, "result"), 5770000);  // 5 diamonds left
  w.sheet.diamond = 1000;
  // Kind 1 is the exchange 5772. The purse is full, so the day's uses are what refuse it.
  w.city.sheet(w.fd).gatherUsed[1] = devserver::CityService::kGatherUses;
  EXPECT_EQ(w.ask(5772, {}, 5773, "result"), 5770001);
  // The day is the server time divided by 86400, so this step lands in the next one.
  w.now += 86400;  // a new day
  EXPECT_EQ(w.ask(5772, {}, 5773, "result"), 0);
  w.sheet.gold = 545000;
  EXPECT_EQ(w.ask(5770, {}, 5771, "result"), 5770002);
}

TEST(CityServer, CityIsKeptPerCharacterAcrossConnections) {
  CityServerWorld w;
  // Connections 1 and 2 both give character 7 through me, so they share a sheet; a changed charId
  // gives a fresh one.
  w.city.sheet(1).levels[13000] = 9;
  EXPECT_EQ(w.city.sheet(2).levels[13000], 9);
  w.sheet.charId = 8;
  EXPECT_EQ(w.city.sheet(1).levels[13000], 3);
}

}  // namespace
}  // namespace qm
