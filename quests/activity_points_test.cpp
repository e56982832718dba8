// Activity points against the gateway over loopback: the data reply and the screen it builds,
// the gift tiers by points and claims, the contents tip, the claim reply and the thing notice.
#include "quests/activity_points.h"

#include <gtest/gtest.h>

#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "testsupport/world.h"
#include "ui/static_data.h"

namespace qm {
namespace {

namespace P = Prot_ActivePoint_Id;

// A connected world with a level 20 character, whose replies can be delivered without a request
// before them.
class ApWorld : public test::World {
 public:
  ApWorld() {
    use_plain_connect_slots();
    fd = connect();
    L.g.globalFd = fd;
    L.golbalCharData().lv = 20;
  }
  ActivityPoints& ap() { return L.activityPoints; }
  // The error code defaults to 0 because any other value ends the handler before it reads the
  // rest.
  void data(const char* things, const char* gifts, std::int64_t points, std::int64_t err = 0) {
    deliver(
        P::SC_OnGetData,
        {{"ThingsTimesStr", things}, {"GiftBagListStr", gifts}, {"AP", points}, {"errCode", err}});
  }
  const headless::Node* node(int id) { return hh.screen.node(id); }
  // Looks through all toasts, not just the last, so a later one does not hide the one sought.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int fd = -1;
};

TEST(ActivityPoints, TheMainScreenButtonAsksAndTheReplyBuildsTheScreen) {
  ApWorld w;
  w.L.hud.neighbours.QMDailyGuideShowView();
  EXPECT_EQ(w.sent(P::CS_GetData).size(), 1u);
  EXPECT_TRUE(w.hh.busy);
  w.data("10001_1|10006_4", "empty", 40);
  EXPECT_FALSE(w.hh.busy);
  ASSERT_TRUE(w.ap().open());
  EXPECT_EQ(w.ap().dailyguideLiveness, 40);
  // Tier 1 reached and not claimed glows; tiers 2-4 are grey.
  const auto& t1 = w.ap().tiers[1];
  // 40 points pass tier 1's 35 but not tier 2's 55.
  EXPECT_TRUE(w.node(t1.glow)->visible);
  EXPECT_FALSE(w.node(t1.button)->gray);
  EXPECT_FALSE(w.node(t1.mark)->visible);
  for (int tier = 2; tier <= 4; ++tier) {
    EXPECT_TRUE(w.node(w.ap().tiers[tier].button)->gray) << tier;
    // The icon turns grey only once its gift is claimed, so out of reach it keeps its colour.
    EXPECT_FALSE(w.node(w.ap().tiers[tier].icon)->gray) << tier;
    EXPECT_FALSE(w.node(w.ap().tiers[tier].glow)->visible) << tier;
  }
  // The login is done and sinks below every thing not done.
  const auto& login = w.ap().things[10001];
  EXPECT_EQ(w.node(login.state)->text, "已完成(1/1)");
  EXPECT_EQ(w.node(login.state)->colour, 0x70E912);
  const auto& reward = w.ap().things[10006];
  EXPECT_EQ(w.node(reward.state)->text, "未完成(4/10)");
  EXPECT_EQ(w.node(reward.state)->colour, 0xFFFFFF);
  auto order = SortActiveThings(DataAp::standard(), {{10001, 1}, {10006, 4}});
  EXPECT_EQ(order.front(), 10002);
  EXPECT_EQ(order.back(), 10001);
  // y grows upwards, so the smaller value is the lower row: the login is last at -77.5, the bounty
  // thing fifth at 167.5.
  EXPECT_LT(w.node(login.row)->y, w.node(reward.row)->y);
}

// The thing list stands inside the window's inner frame, its lowest rows too, and below the
// tiers' labels.
TEST(ActivityPoints, TheListStandsInsideTheFrame) {
  ApWorld w;
  w.L.hud.neighbours.QMDailyGuideShowView();
  w.data("10001_1|10006_4", "empty", 40);
  ASSERT_TRUE(w.ap().open());
  const auto& s = w.hh.screen;
  const std::vector<int> lists = s.find_by_kind(headless::Kind::Slide);
  ASSERT_EQ(lists.size(), 1u);
  const headless::Screen::Box list = s.world_box(lists[0]);
  int frame = 0;
  for (int id : s.find_by_picture("public_public_9scale_Background.png")) frame = id;
  ASSERT_NE(frame, 0);
  const headless::Screen::Box f = s.world_box(frame);
  // The list runs from 94 to 419 and the frame from 84 to 644, so each end has room.
  EXPECT_GE(list.y, f.y);
  EXPECT_LE(list.y + list.h, f.y + f.h);
  // The tier labels share one height, so tier 1's stands for the others.
  const headless::Screen::Box tier = s.world_box(s.first_by_text("35活跃度"));
  EXPECT_LE(list.y + list.h, tier.y);
}

TEST(ActivityPoints, TiersClaimOrShowTheirContents) {
  ApWorld w;
  // All four tiers are named unclaimed, so only the points decide which can be claimed.
  w.data("10001_1|10006_4", "1_0|2_0|3_0|4_0", 40);
  w.clear_sent();
  // Tier 2 is out of reach: its contents tip, no claim.
  ASSERT_TRUE(w.hh.screen.touch(w.ap().tiers[2].button));
  EXPECT_TRUE(w.sent(P::CS_GetGiftBag).empty());
  EXPECT_FALSE(w.hh.screen.find_by_kind(headless::Kind::TipLayer).empty());
  // This line comes from package 54921, the contents of tier 2.
  EXPECT_FALSE(w.hh.screen.find_by_text("灵石 × 10000").empty());
  ASSERT_TRUE(w.hh.screen.touch(w.ap().tiers[1].button));
  // The claim carries the tier's number, not the id of the button touched.
  EXPECT_TRUE(w.received(P::CS_GetGiftBag, {{"GiftBagId", 1}}));
  w.deliver(P::SC_OnGetGiftBag, {{"GiftBagId", 1}, {"errCode", 0}});
  EXPECT_EQ(w.ap().tiers[1].state, 1);
  EXPECT_TRUE(w.node(w.ap().tiers[1].mark)->visible);
  EXPECT_TRUE(w.node(w.ap().tiers[1].icon)->gray);
  EXPECT_FALSE(w.node(w.ap().tiers[1].glow)->visible);
  // A claimed tier shows its contents again.
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.ap().tiers[1].button));
  EXPECT_TRUE(w.sent(P::CS_GetGiftBag).empty());
  // A refused claim says why.
  w.deliver(P::SC_OnGetGiftBag, {{"GiftBagId", 2}, {"errCode", 3700001}});
  EXPECT_TRUE(w.toast("活跃值不足"));
  // The refusal returns before any tier is changed.
  EXPECT_EQ(w.ap().tiers[2].state, 0);
}

TEST(ActivityPoints, RepliesKeepWhatTheyDoNotName) {
  ApWorld w;
  w.data("10001_1", "1_1", 40);
  // The points still move to 45, since they are read apart from the lists.
  w.data("empty", "1_0", 45);
  EXPECT_EQ(w.ap().tiers[1].state, 1);  // an "empty" thing list reads no tiers either
  EXPECT_EQ(w.ap().dailyguideLiveness, 45);
  // One good record among bad ones: \"bad\" has no id, 10003's count is out of range, 7 is no
  // claim state and -5 no valid score. Only 10002 changes.
  w.data("10002_1|bad|10003_99999999999", "2_7", -5);
  EXPECT_EQ(w.ap().dailyguideLiveness, 45);
  EXPECT_EQ(w.ap().things[10002].current, 1);
  EXPECT_EQ(w.ap().things[10003].current, 0);
  EXPECT_EQ(w.ap().tiers[2].state, 0);
  w.data("10001_1", "empty", 40, 3700005);
  EXPECT_TRUE(w.toast("获取活跃值失败"));
}

TEST(ActivityPoints, ClosingLightsOffIconTenOnlyWithNothingToClaim) {
  ApWorld w;
  // Lit by hand, because the screen itself never lights it.
  w.L.hud.icons.QMResetMainUIIconFlag(10, 1);
  w.data("10001_1", "1_0", 40);
  ASSERT_TRUE(w.hh.screen.touch_picture("button/btnclose_%03d.png"));
  EXPECT_FALSE(w.ap().open());
  // Tier 1 is reached and unclaimed at 40 points, so the icon stays lit. In the second round it is
  // claimed and the other tiers are out of reach, so closing puts the icon out.
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(10), 1);
  w.data("10001_1", "1_1", 40);
  ASSERT_TRUE(w.hh.screen.touch_picture("button/btnclose_%03d.png"));
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(10), 0);
}

TEST(ActivityPoints, NoticesAndTheVipAdvert) {
  struct Case {
    int vip, level;
    bool advert;
  };
  // Levels 10 and 9 stand on either side of the limit; the third case has the level but also a VIP
  // level.
  for (Case c : {Case{0, 10, true}, Case{0, 9, false}, Case{1, 30, false}}) {
    // A new world for each case, so no opener or toast carries over.
    ApWorld w;
    w.L.golbalCharData().vipLevel = c.vip;
    w.L.golbalCharData().lv = c.level;
    bool opened = false;
    w.L.router.register_opener(QMgameFunctionType::openVIPAD, [&](std::span<const Value> a) {
      opened = !a.empty() && a[0].as_int(0) != 0;
      return Value();
    });
    w.deliver(P::SC_Notice, {{"charid", 1}, {"ThingsId", 10001}, {"errCode", 0}});
    EXPECT_EQ(opened, c.advert) << c.vip << " " << c.level;
  }
  ApWorld w;
  w.deliver(P::SC_Notice, {{"ThingsId", 10006}});
  // No thing has id 99, so the notice is dropped without a toast.
  w.deliver(P::SC_Notice, {{"ThingsId", 99}});
  w.frame();
  EXPECT_TRUE(w.toast("活跃度+15"));
  // Uses count, since indexing would add the very entry the test says is absent.
  EXPECT_EQ(w.ap().things.count(10006), 0u);  // the counts are the data reply's
}

TEST(ActivityPoints, DropLinesByEntryType) {
  DropPackage p;
  // Each alternative holds one entry. Type -12 has no line and leaves no gap, so four alternatives
  // give three lines; the item shows its count, the currencies their value.
  p.ids = {{DropEntry{-1, 0, 2, 0, 100}},
           {DropEntry{-12, 0, 2, 0, 5}},
           {DropEntry{-17, 30002, 2, 3, 0}},
           {DropEntry{-100, 0, 2, 0, 8}}};
  auto lines = drop_lines(p, [](std::int64_t id) { return "物品" + std::to_string(id); });
  EXPECT_EQ(lines, (std::vector<std::string>{"灵石 × 100", "物品30002 × 3", "灵钻 × 8"}));
  // The four tiers' packages must exist, or their tips and claim toasts would name no contents.
  for (int id : {54920, 54921, 54922, 54923}) EXPECT_NE(DropDB(id), nullptr) << id;
}

}  // namespace
}  // namespace qm
