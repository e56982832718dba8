// The local test server's partners against the logic over loopback: the login's list, room and
// formation, upgrades and unlocks with their result codes, the formation's checks, and the
// partner room's upgrade and cooldown clearing.
#include "devserver/partners.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "growth/growth.h"
#include "growth/partner_messages.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// A world with the partner service on its gateway and one character sheet shared by every
// connection. The balances are picked for the tests' sums: 150 soul pays the first upgrade of 100
// but not the next of 180, and 60 diamonds cover the unlock of 41002 at 50.
class PartnerServerWorld : public test::World {
 public:
  PartnerServerWorld() {
    use_plain_connect_slots();
    sheet.charId = 7;
    sheet.level = 20;
    sheet.gold = 1000;
    sheet.soul = 150;
    sheet.honor = 600;
    sheet.diamond = 60;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    // The client's own id and level are set to match the sheet the server side uses.
    L.g.globalCharId = 7;
    L.golbalCharData().lv = 20;
  }
  // Sends a request the way the host's screens do and waits for the reply of that id.
  std::int64_t ask(const char* handler, Value arg, int replyId) {
    const int before = replies(replyId);
    hh.call(handler, {arg});
    EXPECT_TRUE(run_until([&] { return replies(replyId) > before; }));
    return last_result;
  }
  int replies(int id) const {
    auto it = seen.find(id);
    return it == seen.end() ? 0 : it->second;
  }
  // Only the pointer to the field name is kept, so the name must outlive the handler; the string
  // literals passed here do.
  void watch(int id, const char* field) {
    L.net.QMProtRegHandler(id, [this, id, field](int, Message& m) {
      ++seen[id];
      last_result = m.i(field);
    });
  }

  devserver::PartnerService svc;
  devserver::CharacterSheet sheet;
  int fd = -1;
  int details = 0;
  std::map<int, int> seen;
  std::int64_t last_result = -99;
};

TEST(PartnerServerTexts, ListFormationAndCityLoad) {
  std::map<std::int64_t, devserver::OwnedPartner> p{{41000, {3, 1, 44038, 0}},
                                                    {41002, {1, 0, 42031, 70030}}};
  EXPECT_EQ(devserver::PartnerService::list_text(p), "41000,3,1,44038,;41002,1,0,42031,70030");
  EXPECT_EQ(devserver::PartnerService::list_text({}), "empty");
  EXPECT_EQ(devserver::PartnerService::formation_text({{41000, 5}}), "41000,5");
  devserver::PartnerService svc;
  devserver::PartnerSheet s;
  s.roomLevel = 3;
  s.roomCoolEnd = 150;
  // The text comes from the two arguments alone, so no gateway or character is needed.
  EXPECT_EQ(svc.city_load(s, 100),
            "{[13000]={level=5,goldHourly=100},[13003]={level=3,leftTime=50},elapsedTime=0}");
}

TEST(PartnerServer, LoginBringsListRoomAndFormation) {
  PartnerServerWorld w;
  w.L.account.handover.steps.MsgSendGetPartnerFormation();
  // The formation is the last of the three answers to this request, so one wait covers the list
  // and the room as well.
  ASSERT_TRUE(w.run_until([&] { return !w.L.growth.partners.globalPartnerFormat.empty(); }));
  EXPECT_EQ(w.L.growth.partners.globalPartnerFormat,
            (std::map<std::int64_t, std::int64_t>{{41000, 5}}));
  EXPECT_EQ(w.hh.partners.list.at(41000).owned, 1);
  EXPECT_EQ(w.hh.partners.list.at(41000).fight, 1);
  EXPECT_EQ(w.hh.partners.list.at(41002).owned, 0);
  // city_text is not set here, so the level comes from the service's own city_load.
  EXPECT_EQ(w.L.growth.partners.QMPartnerRoomGetLevel(), 5);
}

TEST(PartnerServer, UpgradeAndUnlockAnswerWithTheirCodes) {
  PartnerServerWorld w;
  w.watch(protPartnerUpdateId_S2C, "result");
  w.watch(protPartnerUnlockId_S2C, "result");
  EXPECT_EQ(w.ask("MsgSendPartnerUpgrade", 41000, protPartnerUpdateId_S2C), 0);
  EXPECT_EQ(w.svc.sheet(w.fd).partners.at(41000).level, 2);
  // The step from level 1 to 2 costs 20 gold and 100 soul.
  EXPECT_EQ(w.sheet.gold, 980);
  EXPECT_EQ(w.sheet.soul, 50);
  EXPECT_EQ(w.details, 1);
  EXPECT_EQ(w.ask("MsgSendPartnerUpgrade", 41000, protPartnerUpdateId_S2C), 7000004);  // 180 soul
  w.sheet.soul = 1000;
  // The partner is now level 2 and would reach 3, above the room's 2. Soul was raised just before,
  // so the room is the only obstacle.
  w.svc.sheet(w.fd).roomLevel = 2;
  EXPECT_EQ(w.ask("MsgSendPartnerUpgrade", 41000, protPartnerUpdateId_S2C), 7000006);
  // With the room at 50, only the character's level 20 stands against a partner going to 21.
  w.svc.sheet(w.fd).roomLevel = 50;
  w.svc.sheet(w.fd).partners.at(41000).level = 20;
  EXPECT_EQ(w.ask("MsgSendPartnerUpgrade", 41000, protPartnerUpdateId_S2C), 7000005);
  EXPECT_EQ(w.ask("MsgSendPartnerUnlock", 41003, protPartnerUnlockId_S2C), 7000000);
  EXPECT_EQ(w.ask("MsgSendPartnerUnlock", 41002, protPartnerUnlockId_S2C), 0);
  EXPECT_EQ(w.sheet.diamond, 10);
  EXPECT_EQ(w.svc.sheet(w.fd).partners.at(41002).passive, 70030);
  // The reply with the result leaves before the partner update, so the client's list may lag
  // behind it and has to be waited for.
  ASSERT_TRUE(w.run_until([&] { return w.hh.partners.list[41002].owned == 1; }));
}

TEST(PartnerServer, FormationIsCheckedBeforeItIsKept) {
  PartnerServerWorld w;
  w.watch(protPartnerFormationSaveId_S2C, "result");
  // In order: a partner not owned, places below and above 1 to 9, one partner placed twice, and
  // text that does not parse.
  for (const char* bad : {"41002,1", "41000,0", "41000,10", "41000,1;41000,2", "x"}) {
    EXPECT_EQ(w.ask("QMPartnerSendFormation", bad, protPartnerFormationSaveId_S2C), 7010001) << bad;
  }
  EXPECT_EQ(w.ask("QMPartnerSendFormation", "41000,4", protPartnerFormationSaveId_S2C), 0);
  // Place 4 replaces the starting place 5, and no refused list has left a trace.
  EXPECT_EQ(w.svc.sheet(w.fd).formation, (std::map<std::int64_t, std::int64_t>{{41000, 4}}));
}

TEST(PartnerServer, RoomUpgradeCooldownAndClearing) {
  PartnerServerWorld w;
  w.watch(1201, "errorCode");
  w.watch(1213, "errorCode");
  EXPECT_EQ(w.ask("QMPartnerRoomSendUpgrade", 0, 1201), 0);
  // The reference is used across the later requests, so it shows their changes without a new
  // lookup.
  devserver::PartnerSheet& s = w.svc.sheet(w.fd);
  EXPECT_EQ(s.roomLevel, 6);
  EXPECT_EQ(w.sheet.gold, 1000 - 750);
  EXPECT_EQ(s.roomCoolEnd - w.gateway().clock(), 360);
  // The cooldown is checked before level and gold, so the 250 gold left plays no part in this
  // code.
  EXPECT_EQ(w.ask("QMPartnerRoomSendUpgrade", 0, 1201), 1200003);
  w.L.net.send(1212, {{"charId", 7}, {"buildingId", 13003}, {"index", -1}});
  ASSERT_TRUE(w.run_until([&] { return w.replies(1213) == 1; }));
  EXPECT_EQ(w.last_result, 0);
  // Clearing a running cooldown costs 10 of the 60 diamonds.
  EXPECT_EQ(w.sheet.diamond, 50);
  EXPECT_EQ(s.roomCoolEnd, 0);
  // The room stands at 6, so a character of level 6 is refused. Level 30 then lifts that limit,
  // and the 10 gold set next makes the price the failing check.
  w.sheet.level = 6;
  EXPECT_EQ(w.ask("QMPartnerRoomSendUpgrade", 0, 1201), 1200005);
  w.sheet.level = 30;
  w.sheet.gold = 10;
  EXPECT_EQ(w.ask("QMPartnerRoomSendUpgrade", 0, 1201), 1200004);
}

}  // namespace
}  // namespace qm
