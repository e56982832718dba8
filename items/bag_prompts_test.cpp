/*
 * Plays the prompts from push to answer: messages are delivered, frames are run so the queue can
 * open entries, buttons are touched by picture name, and the messages sent are compared. The scene
 * flag must be set before a window can appear. Clearing sent just before the step under test
 * leaves only that step's answers to count.
 */
#include "items/bag_prompts.h"

#include "items/bag_protocol.h"
#include "items/bag_test_world.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using testing_bag::BagWorld;

class PromptsTest : public BagWorld {
 protected:
  BagPrompts& prompts() { return items().prompts; }
  void frames(int n) {
    for (int k = 0; k < n; ++k) frame();
  }
  // Gives the lowest node among the open equipment windows, or 0 for none; it is clear which
  // window that is because the queue shows one at a time.
  int equip_window() {
    return prompts().equipWindows.empty() ? 0 : prompts().equipWindows.begin()->first;
  }
};

// Its question reads through the better equipment's context.
TEST_F(PromptsTest, BetterEquipmentPromptsOpenOneAtATime) {
  test::translate_in_context(hh, {{"获得新装备弹出框", "您需要穿戴新装备吗？"}});
  deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", "38030|70|0"}});
  deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", "38031|71|1"}});
  frames(3);
  EXPECT_TRUE(prompts().equipWindows.empty());  // not in the walking scene yet
  logic->g.globalBeInGameScene = true;
  // Both pushes are waiting by now, yet only the first may open, which the size of 1 proves.
  frames(3);
  ASSERT_EQ(prompts().equipWindows.size(), 1u);
  int first = equip_window();
  EXPECT_EQ(prompts().equipWindows[first].id, 70);
  EXPECT_TRUE(hh.screen.shown(first));
  EXPECT_FALSE(hh.screen.find_by_text(test::translated("您需要穿戴新装备吗？"), first).empty());
  sent.clear();
  EXPECT_TRUE(hh.screen.touch_picture("button/equipWearButton__%d.png"));
  // Removing the first window freed the queue, so a single frame brings up the second.
  frames(1);
  ASSERT_EQ(prompts().equipWindows.size(), 1u);
  int second = equip_window();
  EXPECT_NE(second, first);
  EXPECT_EQ(prompts().equipWindows[second].id, 71);
  EXPECT_TRUE(hh.screen.touch_picture("button/btnclose_00%d.png"));
  auto answers = sent_of(protPutOnBetterEquip_C2S_Id);
  // Two answers for two windows: pressing wear gives piece 70 a putFlag of 0 with no extra decline
  // from the destructor handler, and closing gives piece 71 a -1.
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[0].i("equipId"), 70);
  EXPECT_EQ(answers[0].i("putFlag"), 0);
  EXPECT_EQ(answers[1].i("equipId"), 71);
  EXPECT_EQ(answers[1].i("putFlag"), -1);
  frames(2);
  EXPECT_TRUE(logic->ui.deque().UIdequeDataTable.empty());
}

TEST_F(PromptsTest, AResetOfTheLayerDeclines) {
  logic->g.globalBeInGameScene = true;
  deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", "38030|70|0"}});
  frames(2);
  ASSERT_NE(equip_window(), 0);
  sent.clear();
  // Takes the window away without any button, so the answer can only come from the destructor
  // handler.
  hh.host.CQMResetMsgBoxLayer();
  auto answers = sent_of(protPutOnBetterEquip_C2S_Id);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].i("putFlag"), -1);
  EXPECT_TRUE(prompts().equipWindows.empty());
}

TEST_F(PromptsTest, APushWithoutAPieceBuildsNothing) {
  logic->g.globalBeInGameScene = true;
  deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", "empty"}});
  frames(2);
  EXPECT_TRUE(prompts().equipWindows.empty());
  EXPECT_TRUE(logic->ui.deque().open);  // freed by the queue's time-out only
  // The entry has no window whose removal could close it, so the clock has to pass the time-out.
  hh.advance_ms(6000);
  frames(2);
  EXPECT_FALSE(logic->ui.deque().open);
}

// Its question reads through the new gift's context.
TEST_F(PromptsTest, GiftPromptUsesThePushedCount) {
  test::translate_in_context(hh, {{"获得新礼包弹出框", "您需要立即使用吗？"}});
  logic->g.globalBeInGameScene = true;
  deliver(protTellYouItemCanUseWhenLv_S2C_Id, {{"itemId", 31300}, {"bind", 1}, {"count", 5}});
  // Its values differ from the first push on purpose: if waiting entries shared one record, the
  // use request below would carry 31301 and 2 instead of 31300 and 5.
  deliver(protTellYouItemCanUseWhenLv_S2C_Id, {{"itemId", 31301}, {"bind", 0}, {"count", 2}});
  frames(2);
  ASSERT_EQ(prompts().giftWindows.size(), 1u);
  int w = prompts().giftWindows.begin()->first;
  EXPECT_FALSE(hh.screen.find_by_text(test::translated("您需要立即使用吗？"), w).empty());
  sent.clear();
  EXPECT_TRUE(hh.screen.touch_picture("button/use_00%d.png"));
  auto uses = sent_of(protUseItem_C2S_Id);
  ASSERT_EQ(uses.size(), 1u);
  EXPECT_EQ(uses[0].i("itemId"), 31300);
  EXPECT_EQ(uses[0].i("count"), 5);
  EXPECT_EQ(uses[0].i("bind"), 1);
  frames(1);
  // The second gift is now open, and its close button is the one touched next.
  ASSERT_EQ(prompts().giftWindows.size(), 1u);
  sent.clear();
  EXPECT_TRUE(hh.screen.touch_picture("button/btnclose_00%d.png"));
  EXPECT_TRUE(sent.empty());  // declining a gift sends nothing
  EXPECT_TRUE(prompts().giftWindows.empty());
}

}  // namespace
}  // namespace qm
