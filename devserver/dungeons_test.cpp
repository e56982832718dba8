// The test server's dungeons, played by the logic over loopback: the score list, a run from
// the enter request to the graded result and its cards, leaving, area rewards, the sweep, and
// the failure codes; the record kept per character.
#include "devserver/dungeons.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dungeons/dungeon_messages.h"
#include "dungeons/dungeons.h"
#include "dungeons/rewards.h"
#include "model/char_data.h"
#include "model/dungeon_table.h"
#include "scene/scene.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

using namespace fb_ids;
namespace E = devserver::fb_errors;

class ServedDungeons : public test::World {
 public:
  ServedDungeons() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.level = 30;
    sheet.vp = 120;
    sheet.gold = 100000;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [](devserver::Gateway&, int) {};
    scene.serve_on(gateway(), [](int) {
      return std::optional<devserver::SceneLeader>(devserver::SceneLeader{9, "甲"});
    });
    battle.serve_on(gateway());
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.golbalCharData().lv = 30;
    L.golbalCharData().classId = 1;
    L.golbalCharData().vp = 120;
    L.golbalCharData().money = 100000;
    L.g.globalCharId = 9;
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
  }
  bool stands(std::int64_t templateId) {
    return run_until(
        [&] {
          return L.g.globalFinishCreatedLeadChar &&
                 L.scene.state.globalCurSceneTempId == templateId && hh.scene.leader();
        },
        300);
  }
  const devserver::Received* reply(int id) {
    run_until([&] { return gateway().last(id) != nullptr; }, 20);
    return gateway().last(id);
  }
  // What the logic got back last of an id.
  std::int64_t result_of(int id) {
    frame();
    const Message* m = L.net.QMProtGet(id);
    return m ? m->i("result") : -99;
  }
  void clear_monsters() {
    const auto* p = scene.place(gateway().latest());
    ASSERT_NE(p, nullptr);
    for (auto id : scene.monster_ids(gateway().latest()))
      scene.monster_beaten(gateway().latest(), id);
  }
  devserver::CharacterService chars;
  devserver::SceneService scene;
  devserver::BattleService battle;
  devserver::BagService bag;
  devserver::DungeonService svc{chars, scene, battle, bag};
  devserver::CharacterSheet sheet;
  int fd = -1;
};

TEST(DungeonService, ARunFromTheMapToTheCityAndItsRecord) {
  ServedDungeons w;
  ASSERT_TRUE(w.scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(w.stands(14000));
  w.L.dungeons.MsgCheckFBData(12001, 12049);
  ASSERT_TRUE(w.run_until([&] { return w.L.dungeons.map.root.has_value(); }, 50));
  EXPECT_EQ(w.L.dungeons.SingleDataEx.size(), 49u);
  EXPECT_EQ(w.L.dungeons.map.current, 12001);
  // A locked dungeon and a level too low.
  w.L.dungeons.MsgClickEnterFb(12002);
  EXPECT_EQ(w.result_of(S2C_EnterFb), E::kLocked);
  w.L.dungeons.MsgClickEnterFb(12040);
  EXPECT_EQ(w.result_of(S2C_EnterFb), E::kLevelTooLow);
  // Entering charges 20 stamina and moves the player in.
  w.L.dungeons.MsgClickEnterFb(12001);
  EXPECT_EQ(w.result_of(S2C_EnterFb), 0);
  EXPECT_EQ(w.sheet.vp, 100);
  ASSERT_TRUE(w.stands(12001));
  // Graded only once cleared.
  w.L.dungeons.SendFBScore();
  EXPECT_EQ(w.result_of(S2C_FBScore), E::kNotCleared);
  w.clear_monsters();
  w.L.dungeons.SendFBScore();
  ASSERT_TRUE(w.run_until([&] { return w.L.dungeons.result_open(); }, 50));
  EXPECT_EQ(w.L.dungeons.result.star, 5);  // no battle fought: no round over the limits
  w.L.dungeons.SendFBScore();              // the exit portal asks again: graded already
  EXPECT_EQ(w.result_of(S2C_FBScore), E::kNotCleared);
  // Cards by Order; one out of order is refused.
  w.L.dungeons.MsgClickSelReward(12001, 2);
  EXPECT_EQ(w.result_of(S2C_SelReward), E::kNoTurn);
  w.L.dungeons.MsgClickSelReward(12001, 1);
  EXPECT_EQ(w.result_of(S2C_SelReward), 0);
  EXPECT_FALSE(w.L.net.QMProtGet(S2C_SelReward)->s("reward_id").empty());
  // Leaving: back to the city.
  w.L.dungeons.MsgClickQuitFb(12001);
  EXPECT_EQ(w.result_of(S2C_QuitFb), 0);
  ASSERT_TRUE(w.stands(14000));
  w.L.dungeons.MsgClickQuitFb(12001);
  EXPECT_EQ(w.result_of(S2C_QuitFb), E::kNotInDungeon);
  // The record: 12001 passed with five stars; a new connection of the character keeps it.
  auto& rec = w.svc.record(0);
  EXPECT_TRUE(rec.dungeons[12001].passed);
  EXPECT_EQ(rec.dungeons[12001].stars, 5);
  ASSERT_TRUE(w.cut());
  w.fd = w.connect();
  w.L.g.globalFd = w.fd;
  EXPECT_TRUE(w.svc.record(w.gateway().latest()).dungeons[12001].passed);
}

TEST(DungeonService, StarsByRoundsAreaRewardsAndSweeps) {
  EXPECT_EQ(devserver::DungeonService::stars_for(12001, 1, 40), 5);
  EXPECT_EQ(devserver::DungeonService::stars_for(12001, 1, 44), 3);
  EXPECT_EQ(devserver::DungeonService::stars_for(12001, 1, 100), 1);
  ServedDungeons w;
  auto area = [&](int d) {
    w.L.net.send(C2S_FetchPassReward, {{"singlefbid", d}});
    return w.result_of(S2C_FetchPassReward);
  };
  EXPECT_EQ(area(12007), E::kAreaNotPassed);
  ASSERT_FALSE(w.svc.command(w.gateway(), "dungeon-pass 12001 12007 4"));
  EXPECT_EQ(area(12006), E::kNoReward);  // no page's end
  EXPECT_EQ(area(12007), 0);
  EXPECT_EQ(area(12007), E::kRewardTaken);
  auto sweep = [&](int d, int times) {
    w.L.net.send(C2S_NewAutoFb, {{"SingleFbID", d}, {"Times", times}});
    return w.result_of(S2C_NewAutoFb);
  };
  EXPECT_EQ(sweep(12008, 1), E::kNotPassed);
  EXPECT_EQ(sweep(12003, 3), E::kBadTimes);
  EXPECT_EQ(sweep(12003, 5), E::kVipTooLow);
  w.sheet.vip = 1;
  w.sheet.vp = 99;
  EXPECT_EQ(sweep(12003, 5), E::kSweepStamina);
  w.sheet.vp = 120;
  w.sheet.gold = 20000;
  EXPECT_EQ(sweep(12003, 5), E::kSweepMoney);
  w.sheet.gold = 30000;
  EXPECT_EQ(sweep(12003, 5), 0);
  EXPECT_EQ(w.sheet.vp, 20);
  EXPECT_GE(w.sheet.gold, 5000);  // the runs' spirit stones on what the runs cost
  const Message* m = w.L.net.QMProtGet(S2C_NewAutoFb);
  EXPECT_GT(m->i("exp"), 0);
  int runs = 0;
  for (char ch : m->s("itemstr")) runs += ch == ';';
  EXPECT_EQ(runs, 5);
  EXPECT_TRUE(w.svc.command(w.gateway(), "dungeon-pass 12001"));
}

// What the character holds of each reward a screen can name: the currencies by their reward
// type codes, the items by their ids.
std::map<std::int64_t, std::int64_t> holdings(ServedDungeons& w, const RewardList& named) {
  const devserver::CharacterSheet& c = w.sheet;
  std::map<std::int64_t, std::int64_t> out = {{-1, c.gold},      {-100, c.diamond}, {-2, c.soul},
                                              {-3, c.knowledge}, {-7, c.honor},     {-15, c.exp}};
  for (const RewardEntry& e : named) {
    if (e.id > 0) out[e.id] = w.bag.count_of(w.gateway().latest(), e.id);
  }
  return out;
}
// What changed between two holdings, without the unchanged.
std::map<std::int64_t, std::int64_t> delta(const std::map<std::int64_t, std::int64_t>& before,
                                           const std::map<std::int64_t, std::int64_t>& after) {
  std::map<std::int64_t, std::int64_t> out;
  for (const auto& [k, v] : after) {
    auto b = before.find(k);
    const std::int64_t d = v - (b == before.end() ? 0 : b->second);
    if (d != 0) out[k] = d;
  }
  return out;
}
std::map<std::int64_t, std::int64_t> summed(const RewardList& list) {
  std::map<std::int64_t, std::int64_t> out;
  for (const RewardEntry& e : list) out[e.id] += e.count;
  return out;
}

// Each reward a dungeon's screens name is what the character gets: the result's experience
// and insight, each card turned, the map page's area reward, each sweep run's panel.
TEST(DungeonService, EachRewardTheScreensNameIsGiven) {
  ServedDungeons w;
  ASSERT_TRUE(w.scene.enter(w.gateway(), 0, 14000));
  ASSERT_TRUE(w.stands(14000));
  w.L.dungeons.MsgClickEnterFb(12001);
  ASSERT_EQ(w.result_of(S2C_EnterFb), 0);
  ASSERT_TRUE(w.stands(12001));
  w.clear_monsters();
  auto before = holdings(w, {});
  w.L.dungeons.SendFBScore();
  ASSERT_TRUE(w.run_until([&] { return w.L.dungeons.result_open(); }, 50));
  ASSERT_EQ(w.L.dungeons.result.star, 5);
  EXPECT_EQ(delta(before, holdings(w, {})),
            (std::map<std::int64_t, std::int64_t>{{-15, w.L.dungeons.result.exp},
                                                  {-3, w.L.dungeons.result.yueli}}));
  for (int order = 1; order <= 5; ++order) {
    SCOPED_TRACE(order);
    const std::vector<std::string> cards = w.svc.record(0).cards;
    ASSERT_EQ(cards.size(), 5u);
    const RewardList card = QMChestGetRewardTableByStringList(cards[order - 1]);
    before = holdings(w, card);
    w.L.dungeons.MsgClickSelReward(12001, order);
    ASSERT_EQ(w.result_of(S2C_SelReward), 0);
    // The card the logic shows.
    const std::optional<CardReward> shown =
        card_reward_of(w.L.net.QMProtGet(S2C_SelReward)->s("reward_id"));
    ASSERT_TRUE(shown);
    const std::int64_t key = shown->code == kRewardItemCode ? shown->id : shown->code;
    EXPECT_EQ(delta(before, holdings(w, card)),
              (std::map<std::int64_t, std::int64_t>{{key, shown->count}}));
  }

  // The area reward: each group's last entry, as the page shows it.
  ASSERT_FALSE(w.svc.command(w.gateway(), "dungeon-pass 12001 12007 5"));
  RewardList page;
  drfb::each_pass_reward_group_last(
      *drfb::scene_battle_row(12007), [&](const drfb::RewardTriple& t) {
        page.push_back(t.code == kRewardItemCode ? RewardEntry{t.a, t.b.value_or(0)}
                                                 : RewardEntry{t.code, t.a});
      });
  ASSERT_EQ(page.size(), 2u);
  before = holdings(w, page);
  w.L.net.send(C2S_FetchPassReward, {{"singlefbid", 12007}});
  ASSERT_EQ(w.result_of(S2C_FetchPassReward), 0);
  EXPECT_EQ(delta(before, holdings(w, page)), summed(page));

  // A sweep of five: what its panels and the total show, and the experience of its figure,
  // for the spirit stones of the runs.
  w.sheet.vip = 1;
  w.L.golbalCharData().vipLevel = 1;
  w.sheet.gold = 100000;
  w.L.dungeons.QMDupRaidCreate(12003);
  ASSERT_TRUE(w.L.dungeons.raid_open());
  RewardList all = {{31050, 0}};
  before = holdings(w, all);
  ASSERT_TRUE(test::finger(w.hh.screen, *w.L.dungeons.raid.buttons[2]));
  ASSERT_TRUE(w.run_until([&] { return w.L.dungeons.dupRaidData.rewardsCount > 0; }, 50));
  ASSERT_EQ(w.L.dungeons.dupRaidData.rewardsCount, 5);
  std::map<std::int64_t, std::int64_t> shown = summed(w.L.dungeons.dupRaidRewardsTab);
  shown[-15] += w.L.dungeons.dupRaidData.currentExp;
  shown[-1] -= 5 * drfb::auto_row().cost_gold;
  EXPECT_EQ(delta(before, holdings(w, all)), shown);
}

}  // namespace
}  // namespace qm
