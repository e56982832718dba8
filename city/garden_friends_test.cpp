// The garden's friend strip over the real wire: the list gathered from its batches and built
// by level, seven to a page, the pages the host asks for, the status requests and marks, the
// robot's avatar, touching a friend or the own entry, and a list whose batches never all arrive.
#include "city/garden_friends.h"

#include <gtest/gtest.h>

#include <string>

#include "account/account.h"
#include "city/city.h"
#include "model/robot_player.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;

class GardenStrip : public ::testing::Test {
 public:
  GardenStrip() {
    // The login road ends with its screen gone: nothing of it stands over the game.
    L.account.screens.remove_login_screen();
    w.use_plain_connect_slots();
    L.g.globalFd = w.connect();
    L.g.globalCharId = kMe;
    scene = hh.host.CQMSpriteNew(false);
    hh.host.CQMAddSpriteToUILayer(scene);
  }
  GardenFriendStrip& strip() { return L.city.garden.strip; }
  // "id,sex,job,lv;" for friends first..last, friend k at level k.
  static std::string batch(int first, int last, int sex = 0) {
    std::string s;
    for (int k = first; k <= last; ++k) {
      s += std::to_string(1000 + k) + "," + std::to_string(sex) + ",1," + std::to_string(k) + ";";
    }
    return s;
  }
  void list(const std::string& text, int total, int version = 3) {
    w.deliver(5817,
              {{"friendList", text}, {"totalCount", total}, {"version", version}, {"result", 0}});
  }
  std::vector<int> avatars() const { return hh.screen.find_by_handler("QMClickPlayer"); }
  int marks(const char* picture) const {
    return static_cast<int>(hh.screen.find_by_picture(picture).size());
  }

  test::World w;
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  int scene = 0;
};

// The host's garden scene asks for the strip by QMCreateFriendList once it stands, and its
// scroll view asks for a page (QMHerbsCreatePage) and tells a stop (QMHerbsRefresh) by the
// fixed names the strip gives it: those calls stand for the host's.
TEST_F(GardenStrip, GathersBatchesOfOneVersionAndBuildsByLevel) {
  hh.call("QMCreateFriendList");
  EXPECT_TRUE(w.sent(5816).empty());
  hh.call("QMCreateFriendList", {Value(scene)});
  ASSERT_EQ(w.sent(5816).size(), 1u);
  EXPECT_TRUE(hh.busy);

  list(batch(1, 8), 15);
  EXPECT_FALSE(hh.busy);
  EXPECT_FALSE(strip().strip());
  // A batch of another version while the list gathers changes nothing.
  list(batch(20, 26), 7, 4);
  EXPECT_TRUE(strip().gathering());
  list(batch(9, 15), 15);
  ASSERT_FALSE(strip().gathering());
  ASSERT_EQ(strip().friends().size(), 15u);
  EXPECT_EQ(strip().friends().front().lv, 15);
  EXPECT_EQ(strip().friends().back().lv, 1);
  EXPECT_EQ(strip().pages(), 3);
  // Pages 1 and 2 at once, page 3 when the host asks for it.
  EXPECT_EQ(avatars().size(), 14u);
  ASSERT_TRUE(strip().view());
  hh.call("QMHerbsCreatePage", {Value(*strip().view()), Value(3)});
  EXPECT_EQ(avatars().size(), 15u);
  hh.call("QMHerbsCreatePage", {Value(*strip().view()), Value(3)});
  EXPECT_EQ(avatars().size(), 15u);

  // Built with friends, the strip opens by itself and asks the statuses of page 1.
  EXPECT_TRUE(strip().open());
  EXPECT_EQ(hh.screen.node(*strip().strip())->y, 23 + 126);
  ASSERT_FALSE(w.sent(5818).empty());
  EXPECT_EQ(w.sent(5818).back().s("charIdList"), "1015,1014,1013,1012,1011,1010,1009,");
  // On the last page, the friends from its first to the last.
  hh.host.CQMSetScrollCurPage(*strip().view(), 3);
  hh.call("QMHerbsRefresh");
  EXPECT_EQ(w.sent(5818).back().s("charIdList"), "1001,");
  // The toggle closes it again.
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMHerbsFLbtnHandle"));
  EXPECT_FALSE(strip().open());
  EXPECT_EQ(hh.screen.node(*strip().strip())->y, 23);
}

TEST_F(GardenStrip, StatusMarksFollowTheReplies) {
  hh.call("QMCreateFriendList", {Value(scene)});
  list(batch(1, 3), 3);
  w.deliver(5819, {{"charIdStatus", "1001,2;1002,1;1003,0;4242,2"}});
  EXPECT_EQ(marks("friendList_charge.png"), 1);
  EXPECT_EQ(marks("friendList_gain.png"), 1);
  EXPECT_EQ(strip().friends()[2].status, 2);  // 1001 stands last, level 1
  // A status of 0 or -1 removes the mark; an unknown id changes nothing.
  w.deliver(5819, {{"charIdStatus", "1001,-1;1002,0;4243,1"}});
  EXPECT_EQ(marks("friendList_charge.png"), 0);
  EXPECT_EQ(marks("friendList_gain.png"), 0);
}

TEST_F(GardenStrip, RobotsAndTouches) {
  hh.call("QMCreateFriendList", {Value(scene)});
  const std::string text = "2100002,3,3,21;" + std::to_string(kMe) + ",0,1,30;1005,1,2,10";
  list(text, 3);
  const auto robot = data_robotplayer::robot_avatar(3);
  ASSERT_TRUE(robot);
  EXPECT_NE(hh.screen.first_by_picture(*robot), 0);
  EXPECT_EQ(strip().friends()[1].ava, *robot);

  // A friend: its status alone, the scene switches to its garden, the selection moves to it.
  w.clear_sent();
  ASSERT_TRUE(hh.screen.touch(*strip().friends()[2].btnId));  // 1005, level 10
  ASSERT_EQ(w.sent(5818).size(), 1u);
  EXPECT_EQ(w.sent(5818).back().s("charIdList"), "1005");
  ASSERT_EQ(hh.garden.clicked_friends.size(), 1u);
  EXPECT_EQ(hh.garden.clicked_friends.back(), 1005);
  EXPECT_EQ(w.sent(5800).back().i("charId"), 1005);
  const int frame = *strip().friends()[2].boxId;
  EXPECT_FALSE(hh.screen.node(frame)->children.empty());
  const std::size_t effects = hh.screen.node(frame)->children.size();
  // The own entry leads home and removes the selection.
  ASSERT_TRUE(hh.screen.touch(*strip().friends()[0].btnId));
  EXPECT_EQ(hh.garden.clicked_friends.back(), kMe);
  EXPECT_EQ(w.sent(5818).back().s("charIdList"), std::to_string(kMe));
  EXPECT_EQ(hh.screen.node(frame)->children.size(), effects - 1);
}

// A request no batch answers ends at the time-out: the busy indicator comes down, and the
// next request is answered as any.
TEST_F(GardenStrip, ARequestNeverAnsweredEndsAtItsTimeOut) {
  hh.call("QMCreateFriendList", {Value(scene)});
  EXPECT_TRUE(hh.busy);
  hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  EXPECT_FALSE(hh.busy);
  hh.call("QMCreateFriendList", {Value(scene)});
  EXPECT_TRUE(hh.busy);
  list(batch(1, 2), 2, 3);
  EXPECT_FALSE(hh.busy);
  EXPECT_EQ(strip().friends().size(), 2u);
}

TEST_F(GardenStrip, AnUnfinishedListGivesWayToANewRequestOrInTime) {
  // No friends: done at once, no view, closed.
  hh.call("QMCreateFriendList", {Value(scene)});
  list("empty", 0);
  ASSERT_TRUE(strip().strip());
  EXPECT_FALSE(strip().view());
  EXPECT_FALSE(strip().open());

  // A batch goes missing; the next request starts afresh.
  hh.call("QMCreateFriendList", {Value(scene)});
  list(batch(1, 4), 8, 5);
  EXPECT_TRUE(strip().gathering());
  hh.call("QMCreateFriendList", {Value(scene)});
  list(batch(1, 4), 4, 6);
  EXPECT_FALSE(strip().gathering());
  EXPECT_EQ(strip().friends().size(), 4u);

  // Without a new request, a batch of a new version starts afresh once the old list has waited
  // too long, and not before.
  hh.call("QMCreateFriendList", {Value(scene)});
  list(batch(1, 4), 8, 7);
  hh.advance_ms(GardenFriendStrip::kGatherTimeoutMs);
  list(batch(1, 2), 2, 8);
  EXPECT_TRUE(strip().gathering());
  hh.advance_ms(1);
  list(batch(1, 2), 2, 8);
  EXPECT_FALSE(strip().gathering());
  EXPECT_EQ(strip().friends().size(), 2u);

  // A batch with more friends than announced completes the list all the same.
  hh.call("QMCreateFriendList", {Value(scene)});
  list(batch(1, 3), 2, 9);
  EXPECT_FALSE(strip().gathering());
  EXPECT_EQ(strip().friends().size(), 3u);

  // Leaving the garden forgets the strip (the host's scene leaves by this fixed name).
  hh.call("GardenExit");
  EXPECT_FALSE(strip().strip());
  EXPECT_TRUE(strip().friends().empty());
}

}  // namespace
}  // namespace qm
