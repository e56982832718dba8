// Sharing over the real wire: milestones offered from the character's level, the host share
// with its text, address and 5 s gate, the success box and its one claim, the server's records.
#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "host/ops_social.h"
#include "social/social_test_world.h"
#include "testsupport/touch.h"
#include "ui/ui_types.h"

namespace qm {
namespace {

using test::SocialWorld;

class ShareWorld : public SocialWorld {
 public:
  void level(std::int64_t lv) {
    deliver(protCharDetailInfo_S2C_Id,
            {{"charId", Value(test::kSocialMe)}, {"charLevel", Value(lv)}});
  }
  bool queued(int kind) const {
    for (const auto& e : L.ui.deque().UIdequeDataTable) {
      if (e.kind == kind) return true;
    }
    return false;
  }
};

TEST(Share, OnlyAMilestoneLevelIsOffered) {
  {
    ShareWorld w;
    w.L.g.globalBeInGameScene = false;  // hold the queue to look at it
    w.level(29);
    w.level(30);
    EXPECT_TRUE(w.queued(UIdequetypeTable::weiboShared));
  }
  {
    ShareWorld w;
    w.L.g.globalBeInGameScene = false;
    w.level(29);
    w.level(31);
    EXPECT_FALSE(w.queued(UIdequetypeTable::weiboShared));
  }
}

TEST(Share, LevelMilestoneSharedToItsClaimedRewardOnce) {
  ShareWorld w;
  w.hh.social.download_address = "http://dl.example/game";
  w.level(29);
  w.level(30);
  w.settle();
  ASSERT_TRUE(w.share().prompt.root);
  EXPECT_EQ(w.shown("恭喜少侠顺利升到30级，赶快微博（微信）分享一下，让好友加入山海行旅的队伍吧！"),
            1);
  EXPECT_FALSE(w.share().prompt.icons.empty());

  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickWeiboShared"));
  ASSERT_EQ(w.hh.social.shares.size(), 1u);
  const auto& s = w.hh.social.shares[0];
  EXPECT_EQ(
      s.text,
      "我在山海行旅的世界中道法日益高强，已经顺利升到30级啦！召仙友，收妹子，你也快和我一起加入"
      "修仙之旅吧！http://dl.example/game");
  EXPECT_EQ(s.address, "http://dl.example/game");
  EXPECT_EQ(s.image, "share_Advertising.jpg");
  EXPECT_EQ(s.title, "山海行旅别传");
  // A second press within 5 s of the device clock is dropped; one 6 s later goes through.
  w.hh.device_seconds += 5;
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickWeiboShared"));
  EXPECT_EQ(w.hh.social.shares.size(), 1u);

  w.hh.social.share_succeeded();
  EXPECT_FALSE(w.share().prompt.root);
  EXPECT_EQ(w.hh.social.records(), (std::vector<std::pair<int, std::int64_t>>{{1, 30}}));
  w.settle();
  ASSERT_TRUE(w.share().success.root);
  EXPECT_EQ(w.shown("你已经成功分享！"), 1);
  // The same success reported again gives no second box.
  w.hh.social.share_succeeded();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickSharedGetReward"));
  ASSERT_EQ(w.sent(8052).size(), 1u);
  EXPECT_EQ(w.sent_one(8052).i("shareType"), 1);
  EXPECT_EQ(w.sent_one(8052).i("shareValue"), 30);
  EXPECT_FALSE(w.share().success.root);
  w.settle();
  EXPECT_FALSE(w.share().success.root);
  EXPECT_TRUE(w.L.ui.deque().UIdequeDataTable.empty());
  EXPECT_EQ(w.sent(8052).size(), 1u);
}

TEST(Share, ClosingTheSuccessBoxClaimsNothing) {
  ShareWorld w;
  w.level(19);
  w.level(20);
  w.settle();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickWeiboShared"));
  w.hh.social.share_succeeded();
  w.settle();
  ASSERT_TRUE(w.share().success.root);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "OnCloseSharedSuccess"));
  EXPECT_FALSE(w.share().success.root);
  EXPECT_TRUE(w.sent(8052).empty());
}

TEST(Share, WithoutADownloadAddressNoLinkGoesOutUnlessOneIsConfigured) {
  {
    ShareWorld w;
    w.share().openExecutiveShare(11, 11, std::string("看我的"));
    ASSERT_EQ(w.hh.social.shares.size(), 1u);
    EXPECT_EQ(w.hh.social.shares[0].text, "看我的");
    EXPECT_EQ(w.hh.social.shares[0].address, "");
  }
  {
    Config c;
    c.CONF_SHARE_ADDRESS = "https://studio.example/share";
    test::World w(test::World::Options{true, false, c});
    w.L.social.share.openExecutiveShare(11, 11, std::string("看我的"));
    ASSERT_EQ(w.hh.social.shares.size(), 1u);
    EXPECT_EQ(w.hh.social.shares[0].text, "看我的https://studio.example/share");
  }
}

TEST(Share, RecordPushesAndTheStrengtheningCheck) {
  ShareWorld w;
  w.L.g.globalBeInGameScene = false;
  w.hh.host.social.CQMShareAddOneRecord(5, 10);
  w.deliver(8053, {{"shareType", Value(-1)}, {"shareValue", Value(3)}});
  EXPECT_TRUE(w.share().records.empty());
  w.deliver(8053, {{"shareType", Value(5)}, {"shareValue", Value(10)}});
  EXPECT_EQ(w.share().records.at(5), 10);
  EXPECT_TRUE(w.hh.social.records().empty());  // the host dropped its own record
  w.share().strengtheningForShare(10);
  EXPECT_FALSE(w.queued(UIdequetypeTable::weiboShared));
  w.share().strengtheningForShare(20);
  EXPECT_TRUE(w.queued(UIdequetypeTable::weiboShared));
}

// The success box's claim touched twice in one frame: the first claims and closes the box; the
// second, which the host still hands to the claim button it had, claims nothing.
TEST(Share, TheClaimTouchedAgainAfterItsBoxClosedSendsNothing) {
  ShareWorld w;
  w.level(19);
  w.level(20);
  w.settle();
  w.hh.screen.touch(w.hh.screen.find_by_handler("QMClickWeiboShared").at(0));
  w.hh.social.share_succeeded();
  w.settle();
  ASSERT_TRUE(w.share().success.root);
  const int claim = w.hh.screen.find_by_handler("QMClickSharedGetReward").at(0);
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(claim));
  EXPECT_FALSE(w.share().success.root);
  EXPECT_FALSE(w.share().success.kind);
  EXPECT_FALSE(w.share().success.value);
  w.hh.call("QMClickSharedGetReward", {Value(claim)});  // the host's late touch, by name
  w.settle();
  EXPECT_EQ(w.sent(8052).size(), 1u);
  // Closed without a claim, the same.
  w.level(29);
  w.level(30);
  w.settle();
  w.hh.device_seconds += 10;
  w.hh.screen.touch(w.hh.screen.find_by_handler("QMClickWeiboShared").at(0));
  w.hh.social.share_succeeded();
  w.settle();
  ASSERT_TRUE(w.share().success.root);
  const int again = w.hh.screen.find_by_handler("QMClickSharedGetReward").at(0);
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("OnCloseSharedSuccess").at(0)));
  w.hh.call("QMClickSharedGetReward", {Value(again)});  // the host's late touch, by name
  w.settle();
  EXPECT_EQ(w.sent(8052).size(), 1u);
}

}  // namespace
}  // namespace qm
