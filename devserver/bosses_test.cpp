// The test server's bosses: the clock a step sets and the entrance pushes it brings, the
// public boss's refusals by the hour, the ready phase and the revive, the substitute's window
// and price, and the world boss's fights bought within their limit.
#include "devserver/bosses.h"

#include <gtest/gtest.h>

#include "activities/activities.h"
#include "scene/scene.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class Served : public test::World {
 public:
  Served() : svc(chars, scene, battle) {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.name = "云游侠";
    sheet.level = 30;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [](devserver::Gateway&, int) {};
    gateway().clock = [] { return std::int64_t{1798776000}; };  // 12:00 of the server's day
    svc.serve_on(gateway());
    L.g.globalFd = connect();
  }
  // Sends a request and waits for its reply's result in the reply's live record, which the
  // logic's own handler reads as well.
  std::int64_t ask(int id, std::initializer_list<std::pair<std::string_view, Value>> f = {}) {
    Message* reply = L.net.QMProtGet(id + 1);
    const char* field = id < 3900 ? "errCode" : "errcode";
    (*reply)[field] = -99;
    L.net.send(id, f);
    run_until([&] { return reply->i(field) != -99; });
    return reply->i(field);
  }
  void clock(const std::string& at) {
    ASSERT_FALSE(svc.command(gateway(), "bosses clock " + at));
    for (int k = 0; k < 5; ++k) frame();
  }
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::BossService svc;
  devserver::CharacterSheet sheet;
};

TEST(BossService, TheClockMovesTheDayAndPushesTheEntrance) {
  Served s;
  EXPECT_EQ(s.ask(3900), 3900003);  // noon: closed
  s.clock("13:00:00");
  EXPECT_EQ(s.svc.seconds_of_day(s.gateway()), 13 * 3600);
  EXPECT_EQ(s.svc.public_phase(s.gateway()), 1);
  EXPECT_TRUE(s.L.activities.hub.slendid_anthor_info[11].isOpen);
  EXPECT_EQ(s.L.host.CQMUtilGetServerTime(), s.gateway().clock());  // the heartbeat told it
  EXPECT_EQ(s.ask(3900), 0);
  EXPECT_EQ(s.L.scene.state.globalPublicBossVars.isbegin, -1);
  EXPECT_EQ(s.L.scene.state.globalPublicBossVars.distanceBattleTime, 600);
  EXPECT_EQ(s.ask(3910), 3900001);  // the ready phase
  s.clock("13:10:00");
  EXPECT_EQ(s.L.scene.state.globalPublicBossVars.isbegin, 0);
  EXPECT_EQ(s.ask(3910), 0);
  EXPECT_EQ(s.battle.next.moduleId, 5);
  s.clock("14:00:00");
  EXPECT_FALSE(s.L.activities.hub.slendid_anthor_info[11].isOpen);
  EXPECT_TRUE(s.svc.command(s.gateway(), "bosses clock 25:00:00"));
}

// A fight that leaves the boss standing is no win: the player falls, the boss stays for the
// next fight and the ranking the lost battle asks for holds the damage; only the blow that
// empties the pool wins.
TEST(BossService, OnlyTheBlowThatEmptiesThePoolWinsTheFight) {
  Served s;
  s.clock("13:10:00");
  ASSERT_EQ(s.ask(3900), 0);
  ASSERT_EQ(s.ask(3910), 0);
  EXPECT_FALSE(s.battle.next.won);
  s.battle.on_finished(s.gateway().latest(), 0, false);
  EXPECT_EQ(s.svc.publicHp, devserver::BossService::kPublicHp - devserver::BossService::kDamage);
  EXPECT_EQ(s.ask(3908), 0);
  EXPECT_EQ(s.L.scene.state.globalPublicBossVars.myrank, "1,云游侠,800");
  ASSERT_FALSE(s.svc.command(s.gateway(), "bosses hp 40000"));
  s.svc.sheet_of(s.gateway(), 9).reviveAt = 0;
  ASSERT_EQ(s.ask(3910), 0);
  EXPECT_TRUE(s.battle.next.won);
}

TEST(BossService, RevivesAndBuffsAreRefusedAsTheGameServerDoes) {
  Served s;
  s.clock("13:10:00");
  EXPECT_EQ(s.ask(3906), 3900004);  // not dead
  s.svc.sheet_of(s.gateway(), 9).reviveAt = s.gateway().clock() + 30;
  EXPECT_EQ(s.ask(3910), 3900005);
  EXPECT_EQ(s.ask(3906), 0);
  EXPECT_EQ(s.sheet.diamond, 95);
  s.sheet.diamond = 4;
  EXPECT_EQ(s.ask(3904), 3800011);
  s.sheet.diamond = 100;
  for (int k = 0; k < 10; ++k) EXPECT_EQ(s.ask(3904), 0) << k;
  EXPECT_EQ(s.ask(3904), 3800012);
}

TEST(BossService, TheSubstituteIsBoughtOnlyOutsideTheWindowsOncePerDay) {
  Served s;
  s.clock("13:30:00");
  EXPECT_EQ(s.ask(3920, {{"substype", 1}}), 3900006);
  s.clock("15:00:00");
  EXPECT_EQ(s.ask(3920, {{"substype", 4}}), 3900008);
  EXPECT_EQ(s.ask(3920, {{"substype", 2}}), 0);
  EXPECT_EQ(s.sheet.diamond, 50);
  EXPECT_EQ(s.ask(3920, {{"substype", 1}}), 3900007);
  s.clock("22:00:00");
  EXPECT_EQ(s.ask(3900), 3900009);
}

TEST(BossService, WorldBossFightsAreBoughtWithinTheLimit) {
  Served s;
  s.clock("15:00:00");
  EXPECT_EQ(s.ask(3809, {{"times", 1}}), 3800009);  // no VIP
  s.sheet.vip = 1;
  EXPECT_EQ(s.ask(3809, {{"times", 4}}), 3800010);
  EXPECT_EQ(s.ask(3809, {{"times", 3}}), 0);
  EXPECT_EQ(s.sheet.diamond, 85);
  EXPECT_EQ(s.svc.sheet_of(s.gateway(), 9).worldFights, 23);
  s.svc.sheet_of(s.gateway(), 9).worldFights = 0;
  EXPECT_EQ(s.ask(3812), 3800004);
}

// The world boss's openings are pushed as they come: the entrance, the fight, the end.
TEST(BossService, TheWorldBossesPhasesArePushed) {
  Served s;
  std::vector<int> pushed;
  for (int id : {3808, 3815, 3816}) {
    s.L.net.QMProtRegHandler(id, [&pushed, id](int, Message&) { pushed.push_back(id); });
  }
  s.clock("11:00:00");
  s.clock("11:05:00");
  s.clock("13:00:00");
  s.clock("13:30:00");
  EXPECT_EQ(pushed, (std::vector<int>{3808, 3815, 3816}));
}

// A mail the bosses posted: to whom, its title, and its rewards as (reward type code, amount).
struct Posted {
  std::int64_t charId;
  std::string title;
  std::vector<std::pair<std::int64_t, std::int64_t>> rewards;
  bool operator==(const Posted&) const = default;
};
std::function<void(devserver::Gateway&, std::int64_t, const std::string&, const std::string&,
                   const std::vector<GiftReward>&)>
posting_to(std::vector<Posted>& mails) {
  return [&mails](devserver::Gateway&, std::int64_t charId, const std::string& title,
                  const std::string&, const std::vector<GiftReward>& rewards) {
    Posted p{charId, title, {}};
    for (const GiftReward& r : rewards) p.rewards.emplace_back(r.type, r.value.value_or(0));
    mails.push_back(p);
  };
}

// The last blow tells everyone, and every fighter's rewards come by mail: spirit stones for
// all, war soul beside them by rank for the ten best, and the last blow a mail of its own.
TEST(BossService, AKilledPublicBossIsNoticedAndItsRewardsComeByMail) {
  Served s;
  std::vector<Posted> mails;
  s.svc.post = posting_to(mails);
  s.clock("13:10:00");
  s.svc.damage[77] = 1000;
  s.svc.names[77] = "路人";
  ASSERT_FALSE(s.svc.command(s.gateway(), "bosses hp 40000"));
  EXPECT_EQ(s.ask(3910), 0);
  s.battle.on_finished(s.gateway().latest(), 0, true);
  Message* notice = s.L.net.QMProtGet(3919);
  s.run_until([&] { return notice->s("msg") != "empty"; });
  EXPECT_EQ(notice->s("msg"), "云游侠击败了上古魔神");
  EXPECT_EQ(mails, (std::vector<Posted>{
                       {9, "上古魔神奖励", {{-1, 8000}, {-2, 300}}},
                       {77, "上古魔神奖励", {{-1, 8000}, {-2, 200}}},
                       {9, "上古魔神最后一击奖励", {{-1, 10000}, {-2, 500}}},
                   }));
  s.clock("14:00:00");  // the close rewards that opening no second time
  EXPECT_EQ(mails.size(), 3u);
}

// An opening that closes with the boss standing rewards its ranking by mail all the same, once,
// without the last blow's; an opening nobody fought rewards nobody.
TEST(BossService, AnOpeningClosedWithTheBossStandingRewardsItsRankingByMail) {
  Served s;
  std::vector<Posted> mails;
  s.svc.post = posting_to(mails);
  s.clock("13:10:00");
  EXPECT_EQ(s.ask(3910), 0);
  s.battle.on_finished(s.gateway().latest(), 0, true);
  s.svc.damage[77] = 1000;
  s.svc.names[77] = "路人";
  s.clock("13:59:00");
  EXPECT_TRUE(mails.empty());
  s.clock("14:00:00");
  EXPECT_EQ(mails, (std::vector<Posted>{
                       {9, "上古魔神奖励", {{-1, 8000}, {-2, 300}}},
                       {77, "上古魔神奖励", {{-1, 8000}, {-2, 200}}},
                   }));
  s.clock("14:30:00");
  s.clock("22:10:00");
  s.clock("23:00:00");
  EXPECT_EQ(mails.size(), 2u);
}

}  // namespace
}  // namespace qm
