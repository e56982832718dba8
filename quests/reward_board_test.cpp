// The reward task board against the local test server's gateway over loopback: the run of five
// tasks and its purple swap, accepting and its refusals, refreshes with their countdown and
// gate, purchases, and one request in flight per action.
#include "quests/reward_board.h"

#include <gtest/gtest.h>

#include "devserver/reward.h"
#include "model/char_data.h"
#include "quests/quests.h"
#include "quests/reward_messages.h"
#include "quests/task_messages.h"
#include "shop/shop.h"
#include "testsupport/world.h"

namespace qm {
namespace {

using headless::Kind;

// Fixture for the board tests: a connected player whose server messages are handed in by the
// helpers, so each test picks the exact slots, counts and result codes instead of depending on a
// roll.
class BoardWorld : public test::World {
 public:
  BoardWorld() {
    use_plain_connect_slots();
    hh.server_seconds = 1'800'000'000;
    fd = connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    // These values decide later outcomes. Level 20 is what the gold and exp expectations pass to
    // the reward formulas, VIP 0 is refused purchases and the one-key refresh, and 100 diamonds
    // cover the 10 of a paid refresh.
    auto& c = L.golbalCharData();
    c.lv = 20;
    c.vipLevel = 0;
    c.diamond = 100;
  }
  RewardBoard& board() { return L.rewardBoard; }
  void open() { L.router.QMgameOpenOneFunction(kRouterOpenRewardTask); }
  // The defaults describe an ordinary day: two free refreshes, twenty accepts, nothing bought. The
  // countdown travels as minutes:seconds text, so "30:00" becomes 1800 seconds.
  void detail(std::int64_t refreshLeft = 2, std::int64_t accepts = 20, const char* cd = "30:00",
              std::int64_t bought = 0) {
    deliver(protRewardTaskDetailId, {{"refreshLeft", refreshLeft},
                                     {"refreshCD", cd},
                                     {"rewardLeftTimes", accepts},
                                     {"BuyRewardTimes", bought}});
  }
  // Delivers one task of a run. The board gives it the next slot, so the order of calls decides
  // the slot number; stat 0 is receivable and 1 accepted.
  void node(std::int64_t taskId, std::int64_t memId, std::int64_t colour, std::int64_t stat = 0,
            std::int64_t done = 0, std::int64_t target = 2) {
    deliver(protRewardTaskNodeId, {{"taskId", taskId},
                                   {"memId", memId},
                                   {"taskColor", colour},
                                   {"taskTgtCntCalc", done},
                                   {"taskRandTgtCnt", target},
                                   {"taskStat", stat}});
  }
  // An opened board filled with five tasks of these colours (memIds 101-105).
  void fill(std::array<int, 5> colours = {1, 2, 3, 1, 2}, int acceptedSlot = 0) {
    // The board must be open before the nodes arrive, because a node delivered while it is closed
    // is dropped.
    open();
    detail();
    for (int k = 0; k < 5; ++k) {
      // acceptedSlot counts from 1 and 0 means none, so with 3 only the node of k = 2 (task 4004,
      // memId 103) arrives accepted. The fifth node completes the run, and the purple swap and the
      // choice of the selected slot show from then on.
      node(4002 + k, 101 + k, colours[k], k + 1 == acceptedSlot ? 1 : 0);
    }
  }
  // k runs from 1 to 5 as on the board. The result is a reference into the board's own array, so
  // reading it again after a delivery shows the new state, and after a swap it shows the other
  // task.
  const RewardSlot& slot(int k) { return board().slots[k - 1]; }
  // A missing node reads as an empty string, so an expectation on real text fails cleanly instead
  // of dereferencing null.
  std::string text_of(int id) {
    const auto* n = hh.screen.node(id);
    return n ? n->text : "";
  }
  // Searches the whole list and not just the newest entry: a match proves the text was shown at
  // some point in this world, not that the last action raised it.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int fd = -1;
};

TEST(RewardBoard, OpeningAsksForTheBoardAndARunFillsFiveSlots) {
  BoardWorld w;
  w.open();
  EXPECT_TRUE(w.board()._isRewardTaskUIOpen());
  // Opening sends one request and leaves the busy indicator up; the data delivered by fill() takes
  // it down again.
  EXPECT_EQ(w.sent(protPlayerRequestRewardTaskAllDataId).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  // Before any data the board shows its loading texts and white "未领取" flags.
  EXPECT_EQ(w.text_of(w.slot(1).nameLabel), "加载中...");
  EXPECT_EQ(w.text_of(w.slot(1).status), "未领取");
  w.fill();
  EXPECT_FALSE(w.hh.busy);
  EXPECT_EQ(w.board().QMRewardTaskCount(), 5);
  EXPECT_EQ(w.slot(3).name, "商城消费");
  // Gold is computed on the client from the player's level and the slot's colour, here level 20
  // and colour 3; the node message carries no reward amounts.
  EXPECT_EQ(w.slot(3).gold, QMTaskExCalcRewardTaskGold(DataRewardTask::standard(), 20, 3));
  // The introduction text comes with an [n] placeholder that must have been replaced by the time
  // the slot holds it.
  EXPECT_EQ(w.slot(1).content.find("[n]"), std::string::npos);
  EXPECT_EQ(w.hh.screen.node(w.slot(2).nameLabel)->colour, 0x00FF00);
  EXPECT_EQ(w.hh.screen.node(w.slot(2).flag)->picture, "green.png");
  // With no accepted task in the run, the pane falls back to slot 1.
  EXPECT_EQ(w.board().selected, 1);
  EXPECT_EQ(w.text_of(w.board().ids.title), w.slot(1).name);
  // The brackets hold done/target of the selected slot: node() sent 0 of 2.
  EXPECT_EQ(w.text_of(w.board().ids.condition), "强化任意装备(0/2)次");
  // The first task of the next run empties the board first.
  w.node(4011, 201, 1);
  // The count stood at five, so the sixth node counts as the start of a new run: the slots are
  // cleared and it becomes number one. Cleared slots hold an empty name, not the loading text of a
  // fresh board.
  EXPECT_EQ(w.board().QMRewardTaskCount(), 1);
  EXPECT_EQ(w.slot(2).name, "");
}

// The board open under what a task's progress brings (its finished window): the selected
// task's count follows the server's pushes.
TEST(RewardBoard, TheSelectedTasksCountFollowsItsPushes) {
  BoardWorld w;
  // Slot 1 arrives accepted and is therefore also the selected one, so the pane text can be
  // watched for the pushes that follow.
  w.fill({1, 2, 3, 1, 2}, 1);
  EXPECT_EQ(w.text_of(w.board().ids.condition), "强化任意装备(0/2)次");
  auto status = [&](std::int64_t done) {
    w.deliver(protUpdateTaskStatusId, {{"taskId", 4002},
                                       {"memId", 101},
                                       {"taskTgtCntCalc", done},
                                       {"taskRandTgtCnt", 2},
                                       {"taskColor", 1},
                                       {"taskStat", 1}});
  };
  status(0);  // listed in the tracker
  status(1);
  EXPECT_EQ(w.text_of(w.board().ids.condition), "强化任意装备(1/2)次");
  status(2);
  EXPECT_EQ(w.text_of(w.board().ids.condition), "强化任意装备(2/2)次");
  // The push is matched to the slot by memId and stored there as well, so the slot and the pane
  // agree on 2 of 2.
  EXPECT_EQ(w.slot(1).done, 2);
}

TEST(RewardBoard, APurpleTaskMovesToSlotOne) {
  BoardWorld w;
  w.fill({1, 2, 3, 1, 4});
  // Colour 4 is purple. It arrives fifth with memId 105 and trades places with slot 1, so memId
  // 101 ends up in slot 5 and the three slots between keep their tasks.
  EXPECT_EQ(w.slot(1).memId, 105);
  EXPECT_EQ(w.slot(1).color, 4);
  EXPECT_EQ(w.slot(5).memId, 101);
  // The swap has to redraw both slots too: the name label and flag of slot 1 now show the purple
  // task, and slot 5 shows the white one.
  EXPECT_EQ(w.text_of(w.slot(1).nameLabel), w.slot(1).name);
  EXPECT_EQ(w.hh.screen.node(w.slot(1).flag)->picture, "purple.png");
  EXPECT_EQ(w.hh.screen.node(w.slot(5).flag)->picture, "white.png");
  // A purple task arriving first stays; an orange one is not moved.
  w.fill({4, 1, 5, 1, 1});
  EXPECT_EQ(w.slot(1).memId, 101);
  EXPECT_EQ(w.slot(3).color, 5);
}

TEST(RewardBoard, TheAcceptedSlotIsSelectedWhenTheRunEnds) {
  BoardWorld w;
  // The third node arrives with stat 1, which outranks the fallback to slot 1 when the run is
  // complete.
  w.fill({1, 1, 1, 1, 1}, 3);
  EXPECT_EQ(w.board().selected, 3);
  EXPECT_EQ(w.text_of(w.slot(3).acceptLabel), "放弃");
  EXPECT_EQ(w.text_of(w.slot(3).status), "已接取");
}

TEST(RewardBoard, AcceptSendsOneRequestAndASecondIsRefusedLocally) {
  BoardWorld w;
  w.fill();
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.slot(2).button));  // the slot shows its accept button
  ASSERT_TRUE(w.hh.screen.touch(w.slot(2).accept));
  EXPECT_TRUE(w.received(protPlayerReceiveTaskId, {{"taskId", 4003}, {"memId", 102}}));
  // The slot turns to accepted at the press, before any reply. That early state is what lets the
  // board refuse the second accept below without asking the server.
  EXPECT_EQ(w.slot(2).stat, 1);
  EXPECT_EQ(w.text_of(w.slot(2).acceptLabel), "放弃");
  // Another slot while one is accepted: nothing leaves.
  ASSERT_TRUE(w.hh.screen.touch(w.slot(4).button));
  ASSERT_TRUE(w.hh.screen.touch(w.slot(4).accept));
  // Still the one request from slot 2: the touch on slot 4 ended in a toast.
  EXPECT_EQ(w.sent(protPlayerReceiveTaskId).size(), 1u);
  EXPECT_TRUE(w.toast("已接取悬赏任务，请完成或放弃后再重新接取"));
  // The reply takes the slot for good: one accept fewer, the reward row filled from the slot.
  w.deliver(protPlayerReceiveTaskResultId, {{"taskId", 4003}, {"memId", 102}, {"result", 0}});
  const auto& rows = w.L.quests.st.fontRewardsTable;
  ASSERT_EQ(rows.size(), 1u);
  const auto& row = rows.begin()->second;
  EXPECT_EQ(row.memId, 102);
  EXPECT_EQ(row.target, 2);
  // The row keeps its own state value: it is 0 here while the slot's stat is 1, so the two must
  // not be compared or copied blindly.
  EXPECT_EQ(row.state, 0);
  EXPECT_EQ(row.taskColor, 2);
  EXPECT_EQ(row.rewardGold, w.slot(2).gold);
  EXPECT_EQ(row.name, "提升实力（镶嵌）");
  EXPECT_EQ(w.L.quests.st.taskTable.size(), 1u);
  EXPECT_EQ(w.board().rewardtask_accept_count, 19);
  EXPECT_EQ(w.text_of(w.board().ids.countLabel), "19");
  EXPECT_EQ(w.text_of(w.slot(2).status), "已接取");
  EXPECT_EQ(w.hh.screen.node(w.slot(2).status)->colour, 0xCDB62C);
}

TEST(RewardBoard, ARefusedAcceptFreesTheSlotAndSaysWhy) {
  struct Case {
    int result;
    const char* text;
  };
  // 77 stands for a code the board has no text for, which falls through to the general system
  // error.
  for (Case c : {Case{1, "没有该任务"}, Case{2, "任务状态错误"},
                 Case{3, "已接取悬赏任务，请完成或放弃后再重新接取"}, Case{77, "系统错误"}}) {
    // Each case gets its own world, so a toast or a sent request from an earlier code cannot
    // satisfy the checks of the next.
    BoardWorld w;
    w.fill();
    w.board()._changeDesc(2);
    ASSERT_TRUE(w.hh.screen.touch(w.slot(2).accept));
    w.deliver(protPlayerReceiveTaskResultId,
              {{"taskId", 4003}, {"memId", 102}, {"result", c.result}});
    // The refusal undoes the early change made at the press: stat returns from 1 to 0, and the
    // button and status texts follow.
    EXPECT_EQ(w.slot(2).stat, 0) << c.result;
    EXPECT_EQ(w.text_of(w.slot(2).acceptLabel), "接受任务") << c.result;
    EXPECT_EQ(w.text_of(w.slot(2).status), "未接取") << c.result;
    EXPECT_TRUE(w.toast(c.text)) << c.result;
    EXPECT_FALSE(w.hh.busy);
    // The next accept goes out.
    w.board()._changeDesc(3);
    ASSERT_TRUE(w.hh.screen.touch(w.slot(3).accept));
    // Two in total, the refused request and this one. If the refused slot still counted as
    // accepted, the second would be stopped locally.
    EXPECT_EQ(w.sent(protPlayerReceiveTaskId).size(), 2u) << c.result;
  }
}

TEST(RewardBoard, GivingUpSendsTheSlotAsNumbers) {
  BoardWorld w;
  w.fill({1, 1, 1, 1, 1}, 1);
  w.clear_sent();
  // The accept button doubles as the give-up button once its slot is accepted, so the same touch
  // now sends a cancel with the slot's taskId and memId.
  ASSERT_TRUE(w.hh.screen.touch(w.slot(1).accept));
  EXPECT_TRUE(w.received(protPlayerCancelTaskId, {{"taskId", 4002}, {"memId", 101}}));
  // The slot is freed at the press without waiting for the reply; the accept itself comes back
  // only with the confirmed result.
  EXPECT_EQ(w.slot(1).stat, 0);
  EXPECT_EQ(w.text_of(w.slot(1).status), "未接取");
}

TEST(RewardBoard, NoAcceptsLeftRefusesAndHidesTheRefreshButtons) {
  BoardWorld w;
  w.open();
  // Two free refreshes remain but no accepts. The refresh buttons depend on the accepts, so both
  // are hidden although a refresh would still be free.
  w.detail(2, 0);
  for (int k = 0; k < 5; ++k) w.node(4002 + k, 101 + k, 1);
  EXPECT_FALSE(w.hh.screen.node(w.board().ids.refreshButton)->visible);
  EXPECT_FALSE(w.hh.screen.node(w.board().ids.oneKey)->visible);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.slot(1).accept));
  EXPECT_TRUE(w.sent(protPlayerReceiveTaskId).empty());
  EXPECT_TRUE(w.toast("今日领取次数已经用完"));
}

TEST(RewardBoard, TheRefreshCountdownEndsInANewRequest) {
  BoardWorld w;
  w.fill();
  auto timers = w.hh.screen.find_by_kind(Kind::TimerLabel);
  ASSERT_EQ(timers.size(), 1u);
  // "30:00" is 30 * 60 = 1800 seconds.
  EXPECT_EQ(w.hh.screen.node(timers[0])->seconds, 1800);
  EXPECT_EQ(w.text_of(w.board().ids.refreshLabel), "免费刷新(2)");
  w.clear_sent();
  // Reaching zero makes the board ask for all its data again, which brings the next countdown.
  ASSERT_TRUE(w.hh.screen.end_countdown(timers[0]));
  EXPECT_EQ(w.sent(protPlayerRequestRewardTaskAllDataId).size(), 1u);
  // A new detail replaces the countdown; none left labels the button for the paid refresh.
  w.detail(0, 20, "1:05");
  // The timer is looked up anew because a detail replaces it; finding exactly one shows that the
  // old one was removed and cannot fire a second request.
  timers = w.hh.screen.find_by_kind(Kind::TimerLabel);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(w.hh.screen.node(timers[0])->seconds, 65);
  EXPECT_EQ(w.text_of(w.board().ids.refreshLabel), "立即刷新");
  // A countdown of nothing asks nothing; one that reads as no time keeps the last.
  w.detail(0, 20, "0:00");
  timers = w.hh.screen.find_by_kind(Kind::TimerLabel);
  ASSERT_EQ(timers.size(), 1u);
  w.clear_sent();
  w.hh.screen.end_countdown(timers[0]);
  EXPECT_TRUE(w.sent(protPlayerRequestRewardTaskAllDataId).empty());
  w.detail(0, 20, "1999-09-09|09-09-09");
  // The unreadable text neither adds a timer nor removes the one that stands.
  EXPECT_EQ(w.hh.screen.find_by_kind(Kind::TimerLabel).size(), 1u);
}

TEST(RewardBoard, FreeRefreshOnceInFlightAndARefusalSaysSo) {
  BoardWorld w;
  w.fill();
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  // The touch itself succeeds, since the button stays live; the request in flight is what keeps a
  // second message from leaving.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  EXPECT_EQ(w.sent(protRewardTaskNoRMBRefreshId).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  // Request and reply share one message id. Result 10 is the refusal for used-up free refreshes,
  // and it must clear the waiting request as well as the busy indicator.
  w.deliver(protRewardTaskNoRMBRefreshId, {{"result", 10}});
  EXPECT_FALSE(w.hh.busy);
  EXPECT_TRUE(w.toast("今日免费刷新次数已用完"));
  // Answered: the next press goes out again.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  EXPECT_EQ(w.sent(protRewardTaskNoRMBRefreshId).size(), 2u);
}

TEST(RewardBoard, ATickedPaidRefreshBoxStaysAwayForTheDay) {
  BoardWorld w;
  w.open();
  // With no free refresh left, the same button leads to the paid one.
  w.detail(0);
  for (int k = 0; k < 5; ++k) w.node(4002 + k, 101 + k, 1);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_NE(w.hh.screen.node(box)->text.find("是否使用10灵钻立即刷新当前悬赏任务？"),
            std::string::npos);
  // The tick is set before the confirming answer 1, because the answer closes the box and decides
  // whether later presses skip it.
  ASSERT_TRUE(w.hh.screen.tick_box(box, true));
  ASSERT_TRUE(w.hh.screen.answer_box(box, 1));
  EXPECT_EQ(w.sent(protRewardTaskRMBRefreshId).size(), 1u);
  // A second press before the new run sends nothing.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  EXPECT_EQ(w.sent(protRewardTaskRMBRefreshId).size(), 1u);
  // No reply message is delivered for the paid refresh; the arrival of the new run is what ends
  // the wait.
  for (int k = 0; k < 5; ++k) w.node(4002 + k, 201 + k, 2);
  // The new run came: the next paid refresh goes out at once, without the box.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  EXPECT_EQ(w.sent(protRewardTaskRMBRefreshId).size(), 2u);
  // Short of diamonds: the recharge prompt, nothing sent.
  for (int k = 0; k < 5; ++k) w.node(4002 + k, 301 + k, 2);
  // One diamond below the price of 10. The check still runs although the ticked box is being
  // skipped.
  w.L.golbalCharData().diamond = 9;
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.refreshButton));
  box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "灵钻不足，是否充值");
  EXPECT_EQ(w.sent(protRewardTaskRMBRefreshId).size(), 2u);
}

TEST(RewardBoard, BuyingAcceptsByVipLevel) {
  BoardWorld w;
  w.fill();
  // VIP 0: the tip, no box.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.addButton));
  EXPECT_TRUE(w.toast("成为VIP2可以增加购买次数2次"));
  EXPECT_EQ(w.board().ids.buyBox, 0);
  // VIP 2 with one bought and 100 diamonds: as many as possible expects one.
  w.L.golbalCharData().vipLevel = 2;
  // VIP 2 may buy 2 a day, so with 1 bought there is 1 left, the number the box shows.
  w.board().rewardtask_buy_counts = 1;
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.addButton));
  ASSERT_NE(w.board().ids.buyBox, 0);
  EXPECT_FALSE(w.hh.screen.find_by_text("今日还可购买1次").empty());
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch_picture("max_buy_%d.png"));
  EXPECT_EQ(w.board().ids.buyBox, 0);
  // times 0 asks for as many as possible, so the request does not name an amount. The board keeps
  // its own expected number in rewardtask_buy_times, here 1.
  EXPECT_TRUE(w.received(protReqAddRewardTimesId, {{"times", 0}}));
  EXPECT_EQ(w.board().rewardtask_buy_times, 1);
  w.deliver(protResAddRewardTimesId, {{"result", 0}});
  // The success reply carries only a result, so the board adds the expected number itself: accepts
  // 20 + 1 = 21, bought 1 + 1 = 2, which is now the day's limit.
  EXPECT_EQ(w.board().rewardtask_accept_count, 21);
  EXPECT_EQ(w.board().rewardtask_buy_counts, 2);
  // Bought up: the level's tip.
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.addButton));
  EXPECT_TRUE(w.toast("提升VIP等级到VIP3可以增加购买次数5次"));
  EXPECT_EQ(w.board().ids.buyBox, 0);
}

TEST(RewardBoard, AsManyAsPossibleIsBoundByThePurse) {
  BoardWorld w;
  w.fill();
  DataVip table = DataVip::standard();
  // The row index is the VIP level. Raising the limit to 5 makes sure that the diamonds and not
  // the limit decide the amount.
  table.vip[3].reward_limit = 5;
  w.L.shop.use_vip_table(table);
  w.L.golbalCharData().vipLevel = 3;
  w.L.golbalCharData().diamond = 25;
  // Called as the box would, with answer 1. The limit leaves 5 and 25 diamonds pay for 2, so 2 is
  // expected and the reply takes accepts from 20 to 22.
  w.board().QMAddRewardsMax(0, 1);
  EXPECT_TRUE(w.received(protReqAddRewardTimesId, {{"times", 0}}));
  // A second purchase before the reply sends nothing.
  w.board().QMAddRewardsTask(0, 1);
  EXPECT_EQ(w.sent(protReqAddRewardTimesId).size(), 1u);
  w.deliver(protResAddRewardTimesId, {{"result", 0}});
  EXPECT_EQ(w.board().rewardtask_accept_count, 22);
  EXPECT_EQ(w.board().rewardtask_buy_counts, 2);
  w.board().QMAddRewardsTask(0, 1);
  // A refused purchase must add nothing: accepts stay at 22 although a request was waiting.
  w.deliver(protResAddRewardTimesId, {{"result", 10000000}});
  EXPECT_TRUE(w.toast("今日购买次数已用完"));
  EXPECT_EQ(w.board().rewardtask_accept_count, 22);
  w.L.shop.use_vip_table(DataVip::standard());
}

TEST(RewardBoard, OneKeyOrangeByVipLevelAndPrice) {
  BoardWorld w;
  w.fill();
  // Below its level: grey with the VIP mark, and a touch says so.
  EXPECT_TRUE(w.hh.screen.node(w.board().ids.oneKey)->gray);
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.oneKey));
  EXPECT_TRUE(w.toast("VIP4的侠士才能使用这个高端的功能哦"));
  EXPECT_TRUE(w.sent(protReqRewardRefreshAllId).empty());
  // At a row whose price is 0 it goes out without a box.
  DataVip table = DataVip::standard();
  // The player is still VIP 0 and the press below goes out, so the 1 acts as a permission of this
  // level's row, not as a level to reach.
  table.vip[0].rewardrefreshall_viplvl = 1;
  table.vip[0].rewardrefreshall_price = 0;
  w.L.shop.use_vip_table(table);
  ASSERT_TRUE(w.hh.screen.touch(w.board().ids.oneKey));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  EXPECT_EQ(w.sent(protReqRewardRefreshAllId).size(), 1u);
  EXPECT_TRUE(w.board().rewardtask_isOneKeyOrangeIng);
  // While it waits, the countdown's end asks for nothing.
  w.clear_sent();
  // A refresh of all slots is already under way, and its flag keeps the ending countdown from
  // asking for the board on top of it.
  w.board()._onRefreshCDTimeOver();
  EXPECT_TRUE(w.sent(protPlayerRequestRewardTaskAllDataId).empty());
  w.deliver(protResRewardRefreshAllId, {{"result", 10000001}});
  // A refusal also has to drop the flag, or the countdown would stay silent from then on.
  EXPECT_FALSE(w.board().rewardtask_isOneKeyOrangeIng);
  EXPECT_TRUE(w.toast("没有该任务"));
  w.L.shop.use_vip_table(DataVip::standard());
}

TEST(RewardBoard, DataIgnoredWhileClosedButTheFinishAndRechargeNot) {
  BoardWorld w;
  std::vector<std::int64_t> finished;
  w.L.quests.neighbours.QMStoryManagerFinishTask = [&](std::int64_t id,
                                                       const quests::FinishRecord& r) {
    finished.push_back(id);
    // The colour comes from the finish message (3). The node with colour 4 was dropped while the
    // board was closed, so no slot could have supplied it.
    EXPECT_EQ(r.taskColor, 3);
    EXPECT_EQ(r.memId, 101);
  };
  w.node(4002, 101, 4);
  // Still the default -1: the node left no trace in the slots.
  EXPECT_EQ(w.slot(1).memId, -1);
  w.deliver(protPlayerFinishTaskResultId, {{"taskId", 4002}, {"memId", 101}, {"taskColor", 3}});
  EXPECT_EQ(finished, std::vector<std::int64_t>{4002});
  w.deliver(protRechargeResult_S2C_Id, {{"count", 60}});
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "你已成功充值60灵钻");
  // A count no recharge credits opens no box, and the busy indicator still comes down.
  for (std::int64_t count : {std::int64_t{-5}, std::int64_t{9007199254740992}}) {
    // The previous box is answered first, so that an empty top_box() below can only mean that this
    // count opened none.
    w.hh.screen.answer_box(box, 1);
    // Raised by hand, because otherwise the busy check below would hold even if the handler never
    // lowered the indicator.
    w.L.host.CQMStartRequestRunning();
    w.deliver(protRechargeResult_S2C_Id, {{"count", count}});
    EXPECT_EQ(w.hh.screen.top_box(), 0) << count;
    EXPECT_FALSE(w.hh.busy) << count;
    box = w.hh.screen.top_box();
  }
}

TEST(RewardBoard, ClosingKeepsTheSlotsAndAClosedTaskShowsDone) {
  BoardWorld w;
  w.fill({1, 1, 3, 1, 1}, 3);
  w.board()._changeTaskState(103);
  EXPECT_EQ(w.slot(3).stat, 40);
  EXPECT_EQ(w.text_of(w.slot(3).status), "已完成");
  EXPECT_EQ(w.hh.screen.node(w.slot(3).status)->colour, 0x00FF00);
  EXPECT_EQ(w.text_of(w.slot(3).acceptLabel), "已完成");
  // A closed task can be neither accepted nor given up, so its button is disabled and not merely
  // relabelled.
  EXPECT_FALSE(w.hh.screen.node(w.slot(3).accept)->enabled);
  ASSERT_TRUE(w.hh.screen.touch_picture("button/btnclose_000.png"));
  EXPECT_FALSE(w.board()._isRewardTaskUIOpen());
  // Closing zeroes the UI ids but leaves the slots alone. The reopened board then draws its labels
  // from those slots before any new node arrives.
  EXPECT_EQ(w.board().ids.root, 0);
  w.open();
  EXPECT_EQ(w.text_of(w.slot(3).nameLabel), w.slot(3).name);
}

// A reward task finished and claimed through the quest core: its window, the claim, the slot.
TEST(RewardBoard, AFinishedTaskIsClaimedFromItsWindowAndItsSlotShowsDone) {
  BoardWorld w;
  w.L.g.globalBeInGameScene = true;
  w.fill({1, 3, 1, 1, 1});
  ASSERT_TRUE(w.hh.screen.touch(w.slot(2).button));
  ASSERT_TRUE(w.hh.screen.touch(w.slot(2).accept));
  // The confirmed accept has to come first: it creates the quest row that the finish and the claim
  // work on.
  w.deliver(protPlayerReceiveTaskResultId, {{"taskId", 4003}, {"memId", 102}, {"result", 0}});
  w.deliver(protPlayerFinishTaskResultId, {{"taskId", 4003}, {"memId", 102}, {"taskColor", 3}});
  auto& st = w.L.quests.st;
  // The window is queued and not opened inside the delivery, so the test runs the world until its
  // id appears.
  ASSERT_TRUE(w.run_until([&] { return st.taskFinishedWinObjectId.has_value(); }));
  const int window = *st.taskFinishedWinObjectId;
  const std::int64_t exp = QMTaskExCalcRewardTaskExp(DataRewardTask::standard(), 20, 3);
  // At the same level, colour 3 pays three times the exp of colour 1.
  EXPECT_EQ(exp, 3 * QMTaskExCalcRewardTaskExp(DataRewardTask::standard(), 20, 1));
  EXPECT_GT(w.hh.screen.first_by_text(std::to_string(exp), window), 0);
  EXPECT_GT(w.hh.screen.first_by_text("[悬]提升实力（镶嵌）(已完成)", window), 0);
  // Each currency's flag stands beside its value box, not over it.
  int flags = 0;
  for (int box : w.hh.screen.find_by_picture("public_itemcountbox.png", window)) {
    const headless::Screen::Box b = w.hh.screen.world_box(box);
    for (int flag : w.hh.screen.node(box)->children) {
      const headless::Node* n = w.hh.screen.node(flag);
      if (n->kind != headless::Kind::Picture) continue;
      const headless::Screen::Box f = w.hh.screen.world_box(flag);
      // In world coordinates the flag's right edge may touch the box's left edge but not pass it.
      EXPECT_LE(f.x + f.w, b.x) << n->picture;
      ++flags;
    }
  }
  // Guards the loop above: without this count it would also pass when it found no boxes or flags
  // at all.
  EXPECT_EQ(flags, 2);
  w.clear_sent();
  auto accept = w.hh.screen.find_by_handler("QMAcceptRewards", window);
  ASSERT_FALSE(accept.empty());
  ASSERT_TRUE(w.hh.screen.touch(accept.front()));
  EXPECT_TRUE(w.received(protPlayerGetTaskAwardId, {{"taskId", 4003}, {"memId", 102}}));
  w.deliver(protPlayerGetTaskAwardResultId, {{"taskId", 4003}, {"memId", 102}, {"result", 0}});
  // The claim's result reaches the board through the quest core, which closes the slot by memId: 1
  // becomes 40.
  EXPECT_EQ(w.slot(2).stat, 40);
  EXPECT_EQ(w.text_of(w.slot(2).status), "已完成");
  EXPECT_EQ(w.hh.screen.node(w.slot(2).status)->colour, 0x00FF00);
  EXPECT_EQ(w.hh.screen.node(w.slot(2).nameLabel)->colour, 0x00FFFF);  // still its colour
  EXPECT_EQ(w.board().selected, 2);
}

// The quest core's give-up reply gives the board its accept back.
TEST(RewardBoard, AGiveUpConfirmedGivesTheAcceptBack) {
  BoardWorld w;
  w.fill({1, 1, 1, 1, 1});
  // Slot 1 is selected by default after the run, so its accept button can be touched without
  // choosing the slot first.
  ASSERT_TRUE(w.hh.screen.touch(w.slot(1).accept));
  w.deliver(protPlayerReceiveTaskResultId, {{"taskId", 4002}, {"memId", 101}, {"result", 0}});
  EXPECT_EQ(w.board().rewardtask_accept_count, 19);
  // Same control, second meaning: the slot is accepted now, so this touch gives the task up.
  ASSERT_TRUE(w.hh.screen.touch(w.slot(1).accept));
  w.deliver(protPlayerCancelTaskResultId, {{"taskId", 4002}, {"memId", 101}, {"result", 0}});
  // The accept returns with result 0 of the cancel, 19 to 20, and the quest row created by the
  // accept is gone as well.
  EXPECT_EQ(w.board().rewardtask_accept_count, 20);
  EXPECT_EQ(w.text_of(w.board().ids.countLabel), "20");
  EXPECT_TRUE(w.L.quests.st.fontRewardsTable.empty());
}

}  // namespace
}  // namespace qm
