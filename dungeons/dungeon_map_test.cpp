// The dungeon chooser's answers, the dungeon map and the choice box over the real wire.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/battle.h"
#include "dungeons/dungeon_test_world.h"
#include "dungeons/dungeons.h"
#include "host/ops_scene.h"
#include "hud/function_open.h"
#include "model/char_data.h"
#include "scene/scene_tables.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

using test::DungeonWorld;
using namespace fb_ids;

// The host's dungeon chooser, which it draws itself, asks these by their fixed names.
TEST(DungeonHostAnswers, TheChooserGetsTheRowsNamesAndVipFigures) {
  DungeonWorld w;
  w.hh.call("IniFbData");
  const auto& rows = w.hh.dungeons.rows;
  ASSERT_EQ(rows.size(), 49u);
  for (const auto& r : rows) EXPECT_NE(r.id, 12000);
  EXPECT_EQ(w.hh.dungeons.classify_levels, 10);
  EXPECT_EQ(w.hh.dungeons.chooser_refreshes, 1);
  // Every page's seventh dungeon hands its reward triples, under its own row count.
  int withReward = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].areaReward.empty(), (rows[i].id - 12000) % 7 != 0) << rows[i].id;
    if (!rows[i].areaReward.empty()) ++withReward;
  }
  EXPECT_EQ(withReward, 7);
  EXPECT_EQ(w.hh.call("GetFBNameFromID", {Value(12001)}).as_text(), "张家庄");
  EXPECT_EQ(w.hh.call("GetFBNameFromID", {Value(12999)}).as_text(), "");
  EXPECT_EQ(w.hh.call("GetCharPower").as_int(), 0);
  struct {
    int vip, soon;
    double exp;
  } cases[] = {{0, 0, 0}, {1, 1, 0.1}, {2, 1, 0.1}, {42, 0, 0}};
  for (auto c : cases) {
    w.L.golbalCharData().vipLevel = c.vip;
    EXPECT_EQ(w.hh.call("QMDuplicateGetVipSoon").as_int(), c.soon) << c.vip;
    EXPECT_DOUBLE_EQ(w.hh.call("QMDuplicateGetVipExpAdd").as_real(), c.exp) << c.vip;
  }
  w.hh.call("ChangellAgain");
  EXPECT_TRUE(w.received(C2S_AgainButton, {{"SingleFbID", -1}}));
  w.hh.call("QMDuplicateGetItemCount", {Value(31230)});
  EXPECT_TRUE(w.received(protQueryItemCount_C2S_Id, {{"itemId", 31230}}));
  w.hh.call("MsgCheckFBData", {Value(12001), Value(12049)});
  EXPECT_TRUE(w.received(C2S_QueryFb, {{"beg_singlefbid", 12001}, {"end_singlefbid", 12049}}));
}

// The portal's chooser asks for the scores, whose map takes its place: once the map is closed
// by its button, nothing of the chooser stands over the city.
TEST(DungeonMap, ClosingTheMapTheChooserOpenedLeavesNothingOfItOverTheCity) {
  DungeonWorld w;
  w.hh.host.scene.CQMCreateDuplicateChooseInterface();  // the walking scene's portal reached
  ASSERT_EQ(w.hh.screen.find_text_containing("选择副本").size(), 1u);
  ASSERT_TRUE(w.run_until([&] { return w.received(C2S_QueryFb); }, 500));
  w.open_map(DungeonWorld::scores(0));
  ASSERT_TRUE(w.L.dungeons.map.root);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneCloseButton"));
  w.frame();
  EXPECT_FALSE(w.L.dungeons.map.root);
  EXPECT_TRUE(w.hh.screen.find_text_containing("选择副本").empty());
}

TEST(DungeonMap, OpensAtTheCurrentDungeonsPageWithItsAreaReward) {
  DungeonWorld w;
  w.open_map(DungeonWorld::scores(7));
  auto& m = w.L.dungeons.map;
  ASSERT_TRUE(m.root);
  EXPECT_EQ(m.current, 12008);
  EXPECT_EQ(m.group, 7);
  EXPECT_EQ(w.hh.screen.node(*m.view)->page, 2);
  EXPECT_TRUE(w.hh.screen.shown(w.icon(12008)));
  EXPECT_FALSE(w.hh.screen.shown(w.icon(12009)));  // after the current dungeon: hidden
  // Page 1 is built beside page 2; its reward burns while its flag is "0".
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneleftButton"));
  w.frame();
  EXPECT_EQ(w.hh.screen.node(*m.view)->page, 1);
  int button = w.reward_button(12007);
  ASSERT_NE(button, 0);
  EXPECT_TRUE(w.hh.screen.node(button)->touchable);
  EXPECT_NE(w.hh.host.CQMGetChildByTag(button, 1001), 0);
  ASSERT_TRUE(w.hh.screen.touch(button));
  EXPECT_TRUE(w.received(C2S_FetchPassReward, {{"singlefbid", 12007}}));
  w.deliver(S2C_FetchPassReward, {{"result", 0}});
  EXPECT_TRUE(w.toast("领取成功"));
  EXPECT_EQ(w.hh.screen.node(button)->extra.at("taken"), "1");
  EXPECT_EQ(w.hh.host.CQMGetChildByTag(button, 1001), 0);
  // On page 1 the left arrow is grey; paging right stops at the current dungeon's page.
  EXPECT_TRUE(w.hh.screen.shown(w.icon(12001)));
  EXPECT_FALSE(w.hh.screen.shown(w.icon(12008)));
  EXPECT_TRUE(w.hh.screen.node(*m.left)->gray);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneRightButton"));
  w.frame();
  // There the right arrow takes no more touches.
  EXPECT_FALSE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneRightButton"));
  w.frame();
  EXPECT_EQ(w.hh.screen.node(*m.view)->page, 2);
  EXPECT_TRUE(w.hh.screen.node(*m.right)->gray);
  // A taken reward is grey.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneCloseButton"));
  EXPECT_FALSE(m.root);
  EXPECT_TRUE(w.L.dungeons.SingleDataEx.empty());
  w.open_map(DungeonWorld::scores(7, 3, "12007"));
  EXPECT_FALSE(w.hh.screen.node(w.reward_button(12007))->touchable);
}

TEST(DungeonMap, AFirstPageMapAndTheFullStarTip) {
  DungeonWorld w;
  w.open_map(DungeonWorld::scores(0));
  auto& m = w.L.dungeons.map;
  EXPECT_EQ(m.current, 12001);
  EXPECT_TRUE(w.hh.screen.node(*m.left)->gray);
  EXPECT_TRUE(w.hh.screen.node(*m.right)->gray);
  EXPECT_FALSE(w.hh.screen.node(w.reward_button(12007))->touchable);
  EXPECT_TRUE(w.hh.screen.find_by_text("满星扫荡奖励阅历").empty());
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneCloseButton"));
  // Five stars on the dungeon before the current one: its tip bobs.
  w.open_map(DungeonWorld::scores(3, 5));
  ASSERT_EQ(w.hh.screen.find_by_text("满星扫荡奖励阅历").size(), 1u);
}

TEST(DungeonMap, TheSameScoresAgainLeaveTheMapWhereItWasOtherScoresBuildItAgain) {
  DungeonWorld w;
  w.open_map(DungeonWorld::scores(7));
  auto& m = w.L.dungeons.map;
  const int root = *m.root;
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneleftButton"));
  w.frame();
  ASSERT_EQ(w.hh.screen.node(*m.view)->page, 1);
  // The same reply again: the map stands, on the page the player turned to.
  const std::uint64_t made = w.hh.screen.nodes_made();
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", DungeonWorld::scores(7)}});
  EXPECT_EQ(m.root, root);
  EXPECT_EQ(w.hh.screen.nodes_made(), made);
  EXPECT_EQ(w.hh.screen.node(*m.view)->page, 1);
  // Other scores, or the same ones at another level: built again from them.
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", DungeonWorld::scores(8)}});
  ASSERT_TRUE(m.root);
  EXPECT_NE(*m.root, root);
  EXPECT_EQ(m.current, 12009);
  const int again = *m.root;
  w.L.golbalCharData().lv += 1;
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", DungeonWorld::scores(8)}});
  ASSERT_TRUE(m.root);
  EXPECT_NE(*m.root, again);
}

TEST(DungeonMap, AFailedOrEmptyScoreListBuildsNoMap) {
  DungeonWorld w;
  w.deliver(S2C_QueryFb, {{"result", 1500000}, {"scorelist", ""}});
  EXPECT_FALSE(w.L.dungeons.map.root);
  EXPECT_TRUE(w.toast("获取副本失败"));
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", "|"}});
  EXPECT_FALSE(w.L.dungeons.map.root);
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", "12001,0,0,0|"}});
  EXPECT_TRUE(w.L.dungeons.map.root);
}

// A dungeon id the map could not page by (it subtracts and divides) is dropped where the list
// enters; the rows beside it still build the map.
TEST(DungeonMap, ScoreRowsWithDungeonIdsOutOfRangeAreDropped) {
  DungeonWorld w;
  for (const char* id : {"-9223372036854775808", "15000000001", "99999999999999999999", "12x"}) {
    SCOPED_TRACE(id);
    w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", std::string(id) + ",3,1,0"}});
    EXPECT_FALSE(w.L.dungeons.map.root);
    EXPECT_TRUE(
        w.hh.logged(std::string("score row with a dungeon id out of range: ") + id + ",3,1,0"));
  }
  w.deliver(S2C_QueryFb, {{"result", 0}, {"scorelist", "-9223372036854775808,3,1,0|12002,1,1,0"}});
  ASSERT_TRUE(w.L.dungeons.map.root);
  EXPECT_EQ(w.L.dungeons.map.current, 12002);
}

TEST(DungeonMap, OverlappingClaimsMarkTheirOwnButtons) {
  DungeonWorld w;
  w.open_map(DungeonWorld::scores(14));
  auto left = [&] {
    ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDuplicateSceneleftButton"));
    w.frame();
  };
  left();  // page 2, then page 1, built when the player pages to it
  int second = w.reward_button(12014);
  ASSERT_NE(second, 0);
  ASSERT_TRUE(w.hh.screen.touch(second));
  left();
  int first = w.reward_button(12007);
  ASSERT_NE(first, 0);
  ASSERT_TRUE(w.hh.screen.touch(first));
  w.deliver(S2C_FetchPassReward, {{"result", 0}});
  w.deliver(S2C_FetchPassReward, {{"result", 1500018}});
  EXPECT_EQ(w.hh.screen.node(second)->extra.at("taken"), "1");
  EXPECT_FALSE(w.hh.screen.node(first)->extra.count("taken"));
}

TEST(DungeonChoice, StaminaQuestionsThenTheEnterRequest) {
  DungeonWorld w;
  w.bag("31230|2|0;31231|1|0");
  w.open_map(DungeonWorld::scores(7));
  w.L.golbalCharData().vp = 19;
  ASSERT_TRUE(w.hh.screen.touch(w.icon(12008)));
  auto& box = w.L.dungeons.choice;
  ASSERT_TRUE(box.root);
  EXPECT_NE(w.hh.screen.find_text_containing("回合内即可获得5星评级,建议战斗力为:").size(), 0u);
  EXPECT_EQ(w.hh.screen.find_text_containing("36回合内").size(), 1u);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(*box.enter));
  int q = w.hh.screen.top_box();
  ASSERT_NE(q, 0);
  EXPECT_EQ(w.hh.screen.node(q)->text, "您的体力不足，是否使用背包中的小体力丹？");
  ASSERT_TRUE(w.hh.screen.answer_box(q, 1));
  EXPECT_TRUE(w.received(protUseItem_C2S_Id, {{"itemId", 31230}}));
  EXPECT_TRUE(w.sent(C2S_EnterFb).empty());
  EXPECT_TRUE(box.root);  // the box stays behind the question
  // No pill: the purchase question.
  w.bag("30001|1|0");
  ASSERT_TRUE(w.hh.screen.touch(*box.enter));
  EXPECT_EQ(w.hh.screen.node(w.hh.screen.top_box())->text, "您的体力不足，是否前往购买体力？");
  w.hh.screen.answer_box(w.hh.screen.top_box(), 0);
  // 20 stamina: the request, and the box goes.
  w.L.golbalCharData().vp = 20;
  ASSERT_TRUE(w.hh.screen.touch(*box.enter));
  EXPECT_TRUE(w.received(C2S_EnterFb, {{"SingleFbID", 12008}}));
  EXPECT_FALSE(box.root);
  // The charge is told once the dungeon scene stands.
  w.L.g.globalBeInGameScene = false;
  w.deliver(S2C_EnterFb, {{"result", 0}});
  w.frame();
  ASSERT_TRUE(w.toast("已扣除20体力"));
  EXPECT_TRUE(w.hh.screen.toasts.back().held);
  w.L.g.globalBeInGameScene = true;
  w.run_until([&] { return !w.hh.screen.toasts.back().held; }, 50);
  EXPECT_FALSE(w.hh.screen.toasts.back().held);
}

TEST(DungeonChoice, HintsAndTheSweepButtonsState) {
  DungeonWorld w;
  w.open_map(DungeonWorld::scores(2));
  ASSERT_TRUE(w.hh.screen.touch(w.icon(12001)));
  auto& box = w.L.dungeons.choice;
  EXPECT_EQ(w.hh.screen.find_by_text("20级之前多强化几次就能5星了哦!").size(), 1u);
  EXPECT_TRUE(w.hh.screen.node(*box.sweep)->touchable);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMMsgOnClickCloseMsg"));
  EXPECT_FALSE(box.root);
  // A dungeon never passed takes no sweep.
  ASSERT_TRUE(w.hh.screen.touch(w.icon(12003)));
  EXPECT_FALSE(w.hh.screen.node(*box.sweep)->touchable);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMMsgOnClickCloseMsg"));
  // While the sweep is not open its button only says so.
  ASSERT_TRUE(w.hh.screen.touch(w.icon(12002)));
  ASSERT_TRUE(w.hh.screen.touch(*box.sweep));
  EXPECT_TRUE(w.toast("30级后或VIP1玩家可享用扫荡功能"));
  EXPECT_NE(w.hh.host.CQMGetChildByTag(*box.sweep, 1001), 0);  // VIP 0: the badge
  EXPECT_TRUE(box.root);
  // Open, sweeping a passed dungeon closes the map and opens the sweep screen.
  w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", "43"}, {"result", 0}});
  ASSERT_TRUE(w.hh.screen.touch(*box.sweep));
  EXPECT_FALSE(w.L.dungeons.map.root);
  EXPECT_TRUE(w.L.dungeons.raid_open());
  EXPECT_EQ(w.L.dungeons.dupRaidData.dupId, 12002);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

// What a map page shows of an area reward is the last triple of each group the groups give:
// empty pieces, pieces short of a field and fields that are no number are dropped alike.
TEST(DungeonTable, APagesAreaRewardShowsTheLastTripleOfEachGroup) {
  auto lasts = [](const drfb::SceneBattleRow& r) {
    std::vector<std::tuple<std::int64_t, std::int64_t, std::optional<std::int64_t>>> out;
    drfb::each_pass_reward_group_last(
        r, [&](const drfb::RewardTriple& t) { out.emplace_back(t.code, t.a, t.b); });
    return out;
  };
  drfb::SceneBattleRow row = drfb::scene_battle()[7];
  row.pass_reward = ";-100,50;;-17,31231,5|-3,5000|x,1;-3;-17,1,z|;";
  using T = std::tuple<std::int64_t, std::int64_t, std::optional<std::int64_t>>;
  EXPECT_EQ(
      lasts(row),
      (std::vector<T>{{-100, 50, std::nullopt}, {-3, 5000, std::nullopt}, {-17, 1, std::nullopt}}));
  for (const auto& r : drfb::scene_battle()) {
    std::vector<T> want;
    for (const auto& g : drfb::pass_reward_groups(r))
      want.emplace_back(g.back().code, g.back().a, g.back().b);
    EXPECT_EQ(lasts(r), want) << r.id;
  }
}

// Every dungeon of the table can be played: its map has a layout, its rows keep the order the
// map relies on, and the page ends carry their area rewards.
TEST(DungeonTable, FiftyPlayableDungeonsInTheMapsOrder) {
  auto rows = drfb::scene_battle();
  ASSERT_EQ(rows.size(), 50u);
  EXPECT_EQ(rows[0].id, 12000);
  EXPECT_EQ(rows[0].enter_level, 1);
  int highest = 0;
  for (const auto& r : rows) {
    EXPECT_NE(scene::mapConf(r.map_id), nullptr) << r.id << " map " << r.map_id;
    EXPECT_EQ(drfb::pass_reward_groups(r).empty(), r.id == 12000 || (r.id - 12000) % 7 != 0)
        << r.id;
    EXPECT_EQ(drfb::round_limit(r, 2, 5), 9999) << r.id;
    if (r.id > 12000) highest = std::max(highest, r.enter_level);
  }
  EXPECT_EQ(highest / 10, 7);
  const auto* z = drfb::scene_battle_row(12001);
  EXPECT_EQ(drfb::round_limit(*z, 2, 1), 40);
  EXPECT_EQ(drfb::suggest_power(*z, 2), 538);
  EXPECT_FALSE(drfb::suggest_power(*z, 4));
  // A battle of a dungeon takes its backdrop from the row.
  test::World w;
  Battle& b = w.L.battle;
  b.st.globalBattleModuleId = bat_module::dungeon;
  b.st.globalBattleOnSceneTempId = 12002;
  EXPECT_EQ(b.QMBatSceneIdChoose(), 2);
  b.st.globalBattleOnSceneTempId = 12003;
  EXPECT_EQ(b.QMBatSceneIdChoose(), 4);
  b.st.globalBattleOnSceneTempId = 12500;  // no row: the default backdrop
  EXPECT_EQ(b.QMBatSceneIdChoose(), 2);
}

}  // namespace
}  // namespace qm
