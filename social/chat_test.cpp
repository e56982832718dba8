// The chat box over the real wire: lines sent from the chat view, received lines handed to the
// host, and the main screen's box keeping the last two.
#include <gtest/gtest.h>

#include "hud/hud.h"
#include "hud/main_ui.h"
#include "social/social_test_world.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

using test::SocialWorld;

class ChatWorld : public SocialWorld {
 public:
  ChatWorld() { L.hud.QMCreateMainUI(); }
  void line(const std::string& msg) {
    deliver(5556, {{"channel", Value(1)}, {"charId", Value(5)}, {"msg", Value(msg)}});
  }
  std::vector<std::string> box_texts() {
    std::vector<std::string> out;
    for (int id : L.social.chat.chatTTF) out.push_back(hh.screen.node(id)->text);
    return out;
  }
};

TEST(Chat, TheViewsLineGoesOutAndReceivedOnesReachTheHost) {
  ChatWorld w;
  w.hh.social.send_chat(4, 88, "在吗");
  auto s = w.sent_one(5555);
  EXPECT_EQ(s.i("channel"), 4);
  EXPECT_EQ(s.i("otherCharId"), 88);
  EXPECT_EQ(s.s("talk"), "在吗");
  w.deliver(5556, {{"channel", Value(4)},
                   {"charId", Value(88)},
                   {"toCharName", Value(std::string("甲"))},
                   {"msg", Value(std::string("乙|在"))}});
  ASSERT_EQ(w.hh.social.history.size(), 1u);
  EXPECT_EQ(w.hh.social.history[0].channel, 4);
  EXPECT_EQ(w.hh.social.history[0].msg, "乙|在");
  EXPECT_EQ(w.hh.social.history[0].charId, 88);
  EXPECT_EQ(w.hh.social.history[0].toCharName, "甲");
}

TEST(Chat, TheBoxKeepsTheLastTwoLinesNewestAtTheBottom) {
  ChatWorld w;
  const auto box = w.L.hud.mainUi.ids.chatbox;
  ASSERT_TRUE(box);
  EXPECT_FALSE(w.hh.screen.node(*box)->visible);
  w.line("甲|一");
  EXPECT_TRUE(w.hh.screen.node(*box)->visible);
  w.line("乙|二");
  w.line("丙|三");
  EXPECT_EQ(w.box_texts(), (std::vector<std::string>{"乙：二", "丙：三"}));
  const auto& ids = w.L.social.chat.chatTTF;
  EXPECT_GT(w.hh.screen.node(ids[0])->y, w.hh.screen.node(ids[1])->y);
  EXPECT_EQ(w.hh.screen.find_by_text("甲：一").size(), 0u);

  // A rebuilt main screen starts a new box and replays the history's last two lines.
  w.L.hud.QMCreateMainUI();
  ASSERT_NE(w.L.hud.mainUi.ids.chatbox, box);
  EXPECT_EQ(w.box_texts(), (std::vector<std::string>{"乙：二", "丙：三"}));
}

TEST(Chat, TheChatButtonOpensTheChatView) {
  ChatWorld w;
  ASSERT_TRUE(w.L.hud.mainUi.ids.chatbtv);
  ASSERT_TRUE(test::finger(w.hh.screen, *w.L.hud.mainUi.ids.chatbtv));
  EXPECT_TRUE(w.hh.social.chat_view);
}

}  // namespace
}  // namespace qm
