// The test server's reward boards and activity points, played by the logic over loopback:
// a board per character, accepts and their refusals, refreshes free and paid, purchases, a task
// completed and claimed, and the activity thing it counts.
#include "devserver/reward.h"

#include <gtest/gtest.h>

#include "devserver/activity.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "model/char_data.h"
#include "quests/activity_points.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/reward_messages.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"
#include "ui/static_data.h"

namespace qm {
namespace {

class ServedBoard : public test::World {
 public:
  ServedBoard() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.level = 20;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    acts.me = [this](int) { return &sheet; };
    acts.give_items = [this](devserver::Gateway&, int, std::int64_t item, std::int64_t n) {
      given.push_back({item, n});
    };
    svc.thing_done = [this](devserver::Gateway& g, int conn, int id) {
      acts.thing_done(g, conn, id);
    };
    svc.serve_on(gateway());
    acts.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    auto& c = L.golbalCharData();
    c.lv = sheet.level;
    c.diamond = sheet.diamond;
  }
  bool settle() {
    return run_until([&] { return !hh.busy; }, 300);
  }
  RewardBoard& board() { return L.rewardBoard; }
  devserver::RewardService svc;
  devserver::ActivityService acts;
  devserver::CharacterSheet sheet;
  std::vector<std::pair<std::int64_t, std::int64_t>> given;
  int fd = -1;
};

TEST(RewardService, ABoardIsRolledOncePerCharacterAndAnswersTheClient) {
  ServedBoard w;
  w.L.router.QMgameOpenOneFunction(kRouterOpenRewardTask);
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.board().QMRewardTaskCount(), 5);
  EXPECT_EQ(w.board().rewardtask_refresh_left, 2);
  EXPECT_EQ(w.board().rewardtask_accept_count, 20);
  const auto first = w.board().slots;
  for (const RewardSlot& s : first) {
    EXPECT_GE(s.taskId, 4001);
    EXPECT_GT(s.memId, 0);
    EXPECT_FALSE(s.name.empty());
  }
  // Accept the selected slot; the server lists it and counts the accept.
  const int k = *w.board().selected;
  ASSERT_TRUE(w.hh.screen.touch(w.board().slots[k - 1].accept));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.svc.sheet(w.fd).acceptsLeft, 19);
  EXPECT_EQ(w.board().rewardtask_accept_count, 19);
  EXPECT_EQ(w.board().slots[k - 1].stat, 1);
  // A free refresh keeps the accepted task and rolls the others.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.board().rewardtask_refresh_left, 1);
  EXPECT_TRUE(w.board().slot_of_memId(first[k - 1].memId).has_value());
  // Completed: its progress, then the finish message.
  std::optional<std::int64_t> finished;
  w.L.quests.neighbours.QMStoryManagerFinishTask = [&](std::int64_t id,
                                                       const quests::FinishRecord& m) {
    finished = m.memId;
    EXPECT_EQ(id, first[k - 1].taskId);
  };
  ASSERT_TRUE(w.svc.complete(w.gateway(), w.fd));
  ASSERT_TRUE(w.run_until([&] { return finished.has_value(); }));
  EXPECT_EQ(*finished, first[k - 1].memId);
  EXPECT_FALSE(w.svc.complete(w.gateway(), w.fd));  // nothing accepted any more
}

// A claimed task gives the money and experience its board slot showed.
TEST(RewardService, AClaimGivesWhatTheBoardShows) {
  ServedBoard w;
  w.L.g.globalBeInGameScene = true;
  w.L.router.QMgameOpenOneFunction(kRouterOpenRewardTask);
  ASSERT_TRUE(w.settle());
  const int k = *w.board().selected;
  const RewardSlot shown = w.board().slots[k - 1];
  ASSERT_GT(shown.gold, 0);
  ASSERT_GT(shown.exp, 0);
  ASSERT_TRUE(w.hh.screen.touch(shown.accept));
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.svc.complete(w.gateway(), w.fd));
  auto& st = w.L.quests.st;
  ASSERT_TRUE(w.run_until([&] { return st.taskFinishedWinObjectId.has_value(); }));
  const std::int64_t gold = w.sheet.gold, exp = w.sheet.exp;
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMAcceptRewards", *st.taskFinishedWinObjectId));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.board().slots[k - 1].stat, 40);
  EXPECT_EQ(w.sheet.gold - gold, shown.gold);
  EXPECT_EQ(w.sheet.exp - exp, shown.exp);
}

TEST(RewardService, RefusalsAndPayments) {
  ServedBoard w;
  w.L.router.QMgameOpenOneFunction(kRouterOpenRewardTask);
  ASSERT_TRUE(w.settle());
  // Two free refreshes, then the server refuses the third with 10.
  w.svc.sheet(w.fd).refreshLeft = 0;
  w.board().rewardtask_refresh_left = 1;
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  ASSERT_TRUE(w.settle());
  bool said = false;
  for (const auto& t : w.hh.screen.toasts) said |= t.text == "今日免费刷新次数已用完";
  EXPECT_TRUE(said);
  // A paid refresh costs ten diamonds.
  w.board().rewardtask_refresh_left = 0;
  ASSERT_TRUE(test::finger(w.hh.screen, w.board().ids.refreshButton));
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.sheet.diamond, 90);
  // Buying at VIP 2: two at most, ten diamonds each.
  w.sheet.vip = 2;
  w.L.golbalCharData().vipLevel = 2;
  w.L.golbalCharData().diamond = w.sheet.diamond;
  w.board().QMAddRewardsMax(0, 1);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.svc.sheet(w.fd).bought, 2);
  EXPECT_EQ(w.sheet.diamond, 70);
  EXPECT_EQ(w.board().rewardtask_accept_count, 22);
  w.board().QMAddRewardsTask(0, 1);
  ASSERT_TRUE(w.settle());
  said = false;
  for (const auto& t : w.hh.screen.toasts) said |= t.text == "今日购买次数已用完";
  EXPECT_TRUE(said);
}

// Claims and give-ups of tasks that are not on the board go to the script the ids had before.
TEST(RewardService, HandsOnWhatIsNotOnTheBoard) {
  devserver::Gateway gateway;
  std::vector<std::int64_t> before;
  gateway.on(protPlayerGetTaskAwardId, [&](devserver::Gateway&, const devserver::Received& r) {
    before.push_back(r.i("taskId"));
  });
  gateway.on(protPlayerCancelTaskId, [&](devserver::Gateway&, const devserver::Received& r) {
    before.push_back(-r.i("memId"));
  });
  devserver::RewardService svc;
  devserver::CharacterSheet me;
  svc.me = [&](int) { return &me; };
  svc.serve_on(gateway);
  auto run = [&](int id, devserver::Fields f) {
    devserver::Received r;
    r.id = id;
    r.fields = std::move(f);
    gateway.script(id)(gateway, r);
  };
  run(protPlayerGetTaskAwardId, {{"taskId", 1001}, {"memId", -1}});
  run(protPlayerCancelTaskId, {{"taskId", 4002}, {"memId", 77}});
  EXPECT_EQ(before, (std::vector<std::int64_t>{1001, -77}));
}

TEST(ActivityService, PointsTiersAndNotices) {
  ServedBoard w;
  w.L.hud.neighbours.QMDailyGuideShowView();
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.L.activityPoints.open());
  EXPECT_EQ(w.L.activityPoints.dailyguideLiveness, 5);  // the day's login
  auto& s = w.acts.sheet(w.fd);
  s.counts[10004] = 10;
  s.counts[10011] = 3;
  for (int k = 0; k < 9; ++k) w.acts.thing_done(w.gateway(), w.fd, 10006);
  EXPECT_EQ(w.gateway().count(Prot_ActivePoint_Id::CS_GetData), 1);
  w.frame();
  w.acts.thing_done(w.gateway(), w.fd, 10006);  // the tenth reward task: 3707
  EXPECT_EQ(w.acts.points(s), 50);
  w.L.hud.neighbours.QMDailyGuideShowView();
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.activityPoints.dailyguideLiveness, 50);
  // The tier's gift gives what its window shows: its drop package.
  std::vector<std::pair<std::int64_t, std::int64_t>> items;
  std::int64_t gold = w.sheet.gold;
  for (const auto& group : DropDB(w.L.activityPoints.tiers[1].content)->ids) {
    for (const DropEntry& e : group) {
      if (e.type == -17) items.push_back({e.matID, e.count});
      if (e.type == -1) gold += e.value;
    }
  }
  ASSERT_FALSE(items.empty());
  ASSERT_TRUE(w.hh.screen.touch(w.L.activityPoints.tiers[1].button));
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.L.activityPoints.tiers[1].state, 1);
  EXPECT_EQ(s.claimed.count(1), 1u);
  EXPECT_EQ(w.given, items);
  EXPECT_EQ(w.sheet.gold, gold);
}

}  // namespace
}  // namespace qm
