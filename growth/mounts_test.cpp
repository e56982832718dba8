// The mounts against the local test server's mounts and bag over loopback: the hand-over's
// request and main icon 29, the rules of the shown level and next step, the mount screen and
// its actions, and results that arrive after the screen closed.
#include "devserver/mounts.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "growth/growth.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/items.h"
#include "model/mount_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr int kFragment = 30522;  // 七彩祥云's
constexpr int kCloud = 40000;

class MountWorld : public test::World {
 public:
  MountWorld() {
    use_plain_connect_slots();
    sheet.charId = 7;
    sheet.level = 30;
    sheet.diamond = 500;
    bag.bag.items.clear();
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.bag = &bag;
    svc.serve_on(gateway());
    fd = connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    L.g.globalCharId = sheet.charId;
  }
  Mounts& m() { return L.growth.mounts; }
  bool settle() {
    bool idle = run_until([&] { return !hh.busy; }, 300);
    for (int k = 0; k < 3; ++k) frame();
    return idle;
  }
  // The feature opens with the login list.
  void open_feature() {
    deliver(3201, {{"result", 0}, {"quickbarstr", std::string("24")}});
    settle();
  }
  void give(int item, int count) {
    bag.give_items(gateway(), 0, item, count);
    settle();
  }
  void load() {
    m().QMZQGetRideData_C2S();
    ASSERT_TRUE(settle());
  }
  void open() {
    L.router.QMgameOpenOneFunction(kRouterOpenTrumpView);
    settle();
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  const headless::Node* button() const { return hh.screen.node(L.growth.mounts.zuoqi_obj.btn); }
  std::string button_handler() const {
    const headless::Node* b = button();
    if (!b) return "";
    auto it = b->handlers.find("touch");
    return it == b->handlers.end() ? "" : it->second;
  }
  std::int64_t icon29() const { return L.hud.icons.QMGetMainIconVulae(kMainIconMounts); }

  devserver::MountsService svc;
  devserver::BagService bag;
  devserver::CharacterSheet sheet;
  int fd = -1;
  int details = 0;
};

TEST(MountRules, ShownLevelStageAndNextStep) {
  struct Case {
    int lv, up, shown;
  };
  const Case cases[] = {{0, 1, 0},   {0, 2, 0},  {1, 1, 1},  {10, 1, 10},   {10, 2, 0},
                        {20, 2, 10}, {20, 3, 0}, {21, 3, 1}, {100, 10, 10}, {95, 10, 5}};
  for (const Case& c : cases) {
    EXPECT_EQ(Mounts::shown_level(c.lv, c.up), c.shown) << c.lv << " at stage " << c.up;
  }
  test::World w;
  Mounts& m = w.L.growth.mounts;
  m.QMZQDataInit();
  ASSERT_EQ(m.zuoqi_data.zqNumber, 14);
  MountRecord& r = m.zuoqi_data.list.at(kCloud);
  const DataRide& d = DataRide::standard();
  MountStep s = m.QMZQGetOperatingInfo(kCloud);
  EXPECT_EQ(s.textNo, kStepUnlock);
  EXPECT_EQ(s.item, kFragment);
  EXPECT_EQ(s.need, 10);
  r.open = true;
  EXPECT_EQ(m.QMZQGetOperatingInfo(kCloud).textNo, kStepTrain);
  EXPECT_EQ(m.QMZQGetOperatingInfo(kCloud).need, d.foster(kCloud, 1)->fragCount);
  r.lv = 20;
  r.up = 2;
  s = m.QMZQGetOperatingInfo(kCloud);
  EXPECT_EQ(s.textNo, kStepRankUp);
  EXPECT_EQ(s.item, kRankStone);
  EXPECT_EQ(s.need, d.rank(kCloud, 3)->rankCount);
  r.up = 3;
  EXPECT_EQ(m.QMZQGetOperatingInfo(kCloud).need, d.foster(kCloud, 21)->fragCount);
  r.lv = 100;
  r.up = 10;
  s = m.QMZQGetOperatingInfo(kCloud);
  EXPECT_EQ(s.textNo, kStepRankUp);
  EXPECT_FALSE(s.item.has_value());
  EXPECT_EQ(m.QMZQIfOperating(kCloud), 0);
  // Every mount has a training row per level and a rank-up row per stage.
  for (const auto& [id, row] : d.ridebase) {
    for (int lv = 1; lv <= 100; ++lv) EXPECT_NE(d.foster(id, lv), nullptr) << id << "_" << lv;
    for (int st = 2; st <= 10; ++st) EXPECT_NE(d.rank(id, st), nullptr) << id << "_" << st;
    EXPECT_EQ(d.foster(id, 0), nullptr);
    EXPECT_EQ(d.rank(id, 11), nullptr);
  }
}

TEST(MountRules, HostAnimationGettersUseSet5001WithoutOne) {
  test::World w;
  // 40100 has no animation of its own: the stand animation of set 5001 answers.
  const BasicAnim* a = basicAnimConf(charAnimConf(5001)->at("stand"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(w.hh.call("QMZQGetAnimFormat", {Value(40100)}).as_text(), a->path);
  EXPECT_EQ(w.hh.call("QMZQGetAnimFrameCount", {Value(40100)}).as_int(), a->frameCount);
  EXPECT_EQ(w.hh.call("QMZQGetAnimFrameSpeed", {Value(40100)}).as_int(), a->frameSpeed);
  Value anchor = w.hh.call("QMZQGetAnimAnchor", {Value(40100)});
  ASSERT_TRUE(anchor.table());
  EXPECT_DOUBLE_EQ(anchor.table()->find(std::int64_t{2})->as_real(), a->anchorY);
  EXPECT_EQ(w.L.growth.mounts.QMZQGetResPlist(40100), a->plist);
}

TEST(MountMessages, RideData) {
  auto recs = parse_ride_data("40000,2,13,1|40110,1,4,0");
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(recs[0].up, 2);
  EXPECT_EQ(recs[0].lv, 13);
  EXPECT_EQ(recs[0].use, 1);
  EXPECT_TRUE(parse_ride_data("empty").empty());
  EXPECT_TRUE(parse_ride_data("").empty());
  EXPECT_EQ(parse_ride_data("40000,1,x,0|40110,1,4|40100,1,2,0").size(), 1u);
  EXPECT_EQ(format_ride_data(recs), "40000,2,13,1|40110,1,4,0");
}

TEST(MountData, ReplyRebuildsTheListAndSkipsWhatItCannotHold) {
  MountWorld w;
  w.deliver(protRideDataBackId,
            {{"ridedata", std::string("40000,1,0,1|40999,1,3,0|40110,11,4,0|40100,1,2,1")}});
  w.settle();
  const auto& d = w.m().zuoqi_data;
  EXPECT_TRUE(d.init);
  EXPECT_EQ(d.zqNumber, 14);
  EXPECT_TRUE(d.list.at(kCloud).open);
  EXPECT_EQ(d.list.at(kCloud).use, 1);
  EXPECT_FALSE(d.list.at(40110).open);  // stage 11 is beyond the top
  EXPECT_TRUE(d.list.at(40100).open);   // unlocked, but only one mount is ridden
  EXPECT_EQ(d.list.at(40100).use, 0);
  w.deliver(protRideDataBackId, {{"ridedata", std::string("empty")}});
  w.settle();
  EXPECT_EQ(d.list.size(), 14u);
  EXPECT_FALSE(d.list.at(kCloud).open);
  EXPECT_EQ(d.list.at(kCloud).use, 0);
}

TEST(MountIcon, HandOverAsksAndIcon29CountsWhatCanActOnBagChanges) {
  MountWorld w;
  w.open_feature();
  w.svc.sheet(w.fd).unlocked[40110] = {1, 0};
  w.give(kFragment, 10);  // 七彩祥云 can be unlocked
  w.clear_sent();
  w.L.account.handover.steps.QMZQGetRideData_C2S();
  ASSERT_TRUE(w.settle());
  ASSERT_EQ(w.sent(protRideDataReqId).size(), 1u);
  EXPECT_TRUE(w.received(protRideDataReqId, {{"charId", 7}}));
  EXPECT_TRUE(w.m().zuoqi_data.init);
  EXPECT_EQ(w.icon29(), 1);
  // 仙鹤 trains with its own fragments: one more mount can act.
  w.give(30523, 1);
  EXPECT_EQ(w.icon29(), 2);
  // The fragments taken again: none can.
  w.bag.bag.items.clear();
  w.gateway().send(0, protBagItemDel_S2C_Id,
                   {{"delstr", format_item_stacks({{kFragment, 10, 0}, {30523, 1, 0}})}});
  w.settle();
  EXPECT_EQ(w.icon29(), 0);
}

// What a mount's next step asks is worked out again once its state moved: unlocked, 七彩祥云
// trains with one fragment where it took ten to unlock, so the one left over counts.
TEST(MountIcon, TheBadgeCountsAMountByTheStepItTakesNow) {
  MountWorld w;
  w.open_feature();
  w.give(kFragment, 11);
  w.open();
  ASSERT_EQ(w.icon29(), 1);
  ASSERT_TRUE(test::finger(w.hh.screen, w.m().zuoqi_data.list.at(kCloud).btn));
  ASSERT_EQ(w.button_handler(), "QMZQClickLockBtn");
  ASSERT_TRUE(test::finger(w.hh.screen, w.m().zuoqi_obj.btn));
  w.settle();
  ASSERT_TRUE(w.m().zuoqi_data.list.at(kCloud).open);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(kFragment), 1);
  EXPECT_EQ(w.icon29(), 1);
  // The last fragment spent elsewhere: none can act.
  w.gateway().send(0, protBagItemDel_S2C_Id, {{"delstr", format_item_stacks({{kFragment, 1, 0}})}});
  w.settle();
  EXPECT_EQ(w.icon29(), 0);
}

TEST(MountIcon, ClosedFeatureLeavesIconAlone) {
  MountWorld w;
  w.give(kFragment, 10);
  w.load();
  EXPECT_EQ(w.m().zuoqi_data.list.at(kCloud).operating, 1);
  EXPECT_EQ(w.icon29(), 0);
}

// Its texts read each through its own context of the mounts' table.
TEST(MountScreen, OpensOnTheFirstMountWithStageLevelAndRidingMark) {
  MountWorld w;
  test::translate_in_context(w.hh, {{"坐骑使用中描述", "（使用中）"},
                                    {"坐骑界面中部描述", "提升"},
                                    {"坐骑界面中部描述", "%移动速度"},
                                    {"坐骑未解锁提示", "请先解锁坐骑"},
                                    {"坐骑切换操作提示", "您已经骑乘该坐骑"}});
  w.svc.sheet(w.fd).unlocked[kCloud] = {2, 13};
  w.svc.sheet(w.fd).ridden = kCloud;
  w.open();  // before any data: the screen asks for it
  EXPECT_EQ(w.gateway().count(protRideDataReqId), 1);
  auto& m = w.m();
  ASSERT_TRUE(m.zuoqi_data.open);
  EXPECT_EQ(m.zuoqi_data.chooseId, kCloud);
  EXPECT_FALSE(w.hh.screen.find_text_containing(test::translated("（使用中）")).empty());
  // Stage 2, shown level 3: the digit pictures 2 and 3.
  ASSERT_EQ(m.zuoqi_jieji.size(), 2u);
  EXPECT_EQ(w.hh.screen.node(m.zuoqi_jieji[0])->picture, "zuoqi_2.png");
  EXPECT_EQ(w.hh.screen.node(m.zuoqi_jieji[1])->picture, "zuoqi_3.png");
  EXPECT_EQ(m.zuoqi_obj.light.size(), 3u);
  EXPECT_EQ(w.button_handler(), "QMZQClickTrainBtn");
  EXPECT_FALSE(
      w.hh.screen
          .find_text_containing(test::translated("提升") + "20" + test::translated("%移动速度"))
          .empty());
  // A locked mount: the unlock button, 0 and 0, no light.
  w.hh.screen.touch(m.zuoqi_data.list.at(40100).btn);
  EXPECT_EQ(w.button_handler(), "QMZQClickLockBtn");
  EXPECT_TRUE(m.zuoqi_obj.light.empty());
  EXPECT_EQ(m.zuoqi_obj.tips, 0);
  EXPECT_EQ(w.hh.screen.node(m.zuoqi_jieji[0])->picture, "zuoqi_0.png");
  EXPECT_TRUE(w.button()->gray);  // the fragments are short
  // The ridden mount is ridden already; a locked one cannot be ridden.
  w.hh.screen.touch(m.zuoqi_obj.chooseBtn);
  EXPECT_TRUE(w.toast(test::translated("请先解锁坐骑")));
  w.hh.screen.touch(m.zuoqi_data.list.at(kCloud).btn);
  w.hh.screen.touch(m.zuoqi_obj.chooseBtn);
  EXPECT_TRUE(w.toast(test::translated("您已经骑乘该坐骑")));
  w.settle();  // what was sent has arrived
  EXPECT_EQ(w.gateway().count(protRideReplaceReqId), 0);
}

TEST(MountScreen, ABagChangeRedrawsTheCostLineAndTheBadgeOnlyWhenWhatTheyShowMoved) {
  MountWorld w;
  w.open_feature();
  w.give(kFragment, 10);  // 七彩祥云 can be unlocked: the mounts' badge shows 1
  w.open();
  auto& m = w.m();
  ASSERT_TRUE(m.zuoqi_data.open);
  ASSERT_EQ(w.icon29(), 1);
  const std::vector<int> cost = m.zuoqi_obj.itemDesc;
  ASSERT_FALSE(cost.empty());
  // Another item comes and goes: the cost line and the badge stand as they were, no node made.
  const std::uint64_t made = w.hh.screen.nodes_made();
  w.give(30001, 1);
  w.gateway().send(0, protBagItemDel_S2C_Id, {{"delstr", format_item_stacks({{30001, 1, 0}})}});
  w.settle();
  EXPECT_EQ(m.zuoqi_obj.itemDesc, cost);
  EXPECT_EQ(w.hh.screen.nodes_made(), made);
  // The count held moves: its label shows it on the standing line, red while short, and the
  // closing bracket follows its width.
  const headless::Screen& s = w.hh.screen;
  const std::int64_t need = m.QMZQGetOperatingInfo().need.value_or(0);
  ASSERT_EQ(need, 10);
  // The list's mark on the mount that can act is hidden while it cannot.
  const std::vector<int> marks =
      s.find_by_picture("public_countPrompt.png", m.zuoqi_data.list.at(kCloud).btn);
  ASSERT_EQ(marks.size(), 1u);
  struct Case {
    int give;
    const char* held;
    int colour;
    bool acts;
  };
  for (const Case& c : {Case{1, "11", RGBColorWhite, true}, Case{-3, "8", RGBColorRed, false},
                        Case{2, "10", RGBColorWhite, true}}) {
    const std::uint64_t before = s.nodes_made();
    if (c.give > 0) {
      w.give(kFragment, c.give);
    } else {
      w.gateway().send(0, protBagItemDel_S2C_Id,
                       {{"delstr", format_item_stacks({{kFragment, -c.give, 0}})}});
      w.settle();
    }
    ASSERT_EQ(m.zuoqi_obj.itemDesc, cost) << c.held;
    EXPECT_EQ(s.nodes_made(), before) << c.held;
    const headless::Node& held = *s.node(cost[2]);
    EXPECT_EQ(held.text, c.held);
    EXPECT_EQ(held.colour, c.colour) << c.held;
    EXPECT_DOUBLE_EQ(s.node(cost[3])->x, held.x + held.w) << c.held;
    EXPECT_EQ(s.find_by_picture("public_countPrompt.png", m.zuoqi_data.list.at(kCloud).btn), marks);
    EXPECT_EQ(s.node(marks.front())->visible, c.acts) << c.held;
    EXPECT_EQ(w.icon29(), c.acts ? 1 : 0) << c.held;
  }
}

TEST(MountActions, TrainingShortageOffersTheQuickPurchase) {
  MountWorld w;
  w.svc.sheet(w.fd).unlocked[40107] = {4, 30};  // 龙雀扇: five fragments for level 31
  w.load();
  w.open();
  auto& m = w.m();
  w.hh.screen.touch(m.zuoqi_data.list.at(40107).btn);
  MountStep s = m.QMZQGetOperatingInfo();
  ASSERT_EQ(s.textNo, kStepTrain);
  ASSERT_TRUE(s.need);
  w.give(30508, 2);
  std::int64_t n = *s.need - 2;
  std::int64_t price = mount_material(30508)->item_low_price * n;
  w.hh.screen.touch(m.zuoqi_obj.btn);
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  std::string want = "龙雀扇碎片不足，是否花费" + std::to_string(price) + "灵钻快捷购买" +
                     std::to_string(n) + "个龙雀扇碎片？";
  EXPECT_EQ(w.hh.screen.node(box)->text, want);
  w.settle();  // what was sent has arrived
  EXPECT_EQ(w.gateway().count(protRideUpgradeReqId), 0);
  // The held count is red in the cost line.
  EXPECT_FALSE(w.hh.screen.find_text_containing("（当前拥有").empty());
  // Cancel sends nothing; OK with the tick set trains, and the next shortfall asks no more.
  w.hh.screen.answer_box(box, 0);
  w.settle();  // what was sent has arrived
  EXPECT_EQ(w.gateway().count(protRideUpgradeReqId), 0);
  w.hh.screen.touch(m.zuoqi_obj.btn);
  box = w.hh.screen.top_box();
  w.hh.screen.tick_box(box, true);
  w.hh.screen.answer_box(box, 1);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.received(protRideUpgradeReqId, {{"rideId", 40107}}));
  EXPECT_EQ(m.zuoqi_data.list.at(40107).lv, 31);
  EXPECT_EQ(w.sheet.diamond, 500 - price);
  EXPECT_TRUE(w.toast("培养成功"));
  w.hh.screen.touch(m.zuoqi_obj.btn);
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  EXPECT_TRUE(w.run_until([&] { return w.gateway().count(protRideUpgradeReqId) == 2; }));
}

TEST(MountActions, TrainToTenThenRankUpUnlocksTheSkillAtItsStage) {
  MountWorld w;
  w.svc.sheet(w.fd).unlocked[kCloud] = {5, 48};
  w.give(kFragment, 10);
  w.give(kRankStone, 20);
  w.load();
  w.open();
  auto& m = w.m();
  ASSERT_EQ(m.zuoqi_data.skill.size(), 1u);
  EXPECT_FALSE(m.zuoqi_data.skill[0].open);  // stage 6 unlocks it
  w.hh.screen.touch(m.zuoqi_obj.btn);
  w.settle();
  EXPECT_EQ(w.button_handler(), "QMZQClickTrainBtn");
  w.hh.screen.touch(m.zuoqi_obj.btn);
  w.settle();
  // Level 50 at stage 5: ten lights, no gain tip, the rank-up button.
  EXPECT_EQ(m.zuoqi_data.list.at(kCloud).lv, 50);
  EXPECT_EQ(m.zuoqi_obj.light.size(), 10u);
  EXPECT_EQ(m.zuoqi_obj.tips, 0);
  EXPECT_EQ(w.button_handler(), "QMZQClickUpBtn");
  EXPECT_FALSE(w.button()->gray);
  w.hh.screen.touch(m.zuoqi_obj.btn);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("升阶成功"));
  EXPECT_EQ(m.zuoqi_data.list.at(kCloud).up, 6);
  EXPECT_TRUE(m.zuoqi_obj.light.empty());
  EXPECT_EQ(w.button_handler(), "QMZQClickTrainBtn");
  ASSERT_EQ(m.zuoqi_data.skill.size(), 1u);
  EXPECT_TRUE(m.zuoqi_data.skill[0].open);
  EXPECT_EQ(m.zuoqi_obj.skill[0].lock, 0);
  w.hh.screen.touch(m.zuoqi_data.skill[0].btn);
  EXPECT_FALSE(w.hh.screen.find_by_text("祥云护体已解锁").empty());
}

TEST(MountActions, RankUpShortAndUnlockSourceBox) {
  MountWorld w;
  w.svc.sheet(w.fd).unlocked[kCloud] = {1, 10};
  w.load();
  w.open();
  auto& m = w.m();
  EXPECT_EQ(w.button_handler(), "QMZQClickUpBtn");
  EXPECT_TRUE(w.button()->gray);
  w.hh.screen.touch(m.zuoqi_obj.btn);
  EXPECT_TRUE(w.toast("炼魂石不足，前往通天塔、竞技场和真君斗法一展身手吧！"));
  w.settle();  // what was sent has arrived
  EXPECT_EQ(w.gateway().count(protRideUpStageReqId), 0);
  // 五行衍阵图's fragments come from the tournament store, closed here: the screen stays.
  w.hh.screen.touch(m.zuoqi_data.list.at(40100).btn);
  w.hh.screen.touch(m.zuoqi_obj.btn);
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_NE(w.hh.screen.node(box)->text.find("五行衍阵图碎片不足"), std::string::npos);
  w.hh.screen.answer_box(box, 1);
  EXPECT_TRUE(w.m().zuoqi_data.open);
  w.settle();  // what was sent has arrived
  EXPECT_EQ(w.gateway().count(protRideUnlockReqId), 0);
}

TEST(MountActions, ResultsAfterTheScreenClosedAreApplied) {
  MountWorld w;
  w.svc.sheet(w.fd).unlocked[kCloud] = {1, 3};
  w.give(kFragment, 5);
  w.load();
  w.open();
  auto& m = w.m();
  w.gateway().silent = true;
  w.hh.screen.touch(m.zuoqi_obj.btn);
  w.hh.screen.touch(m.zuoqi_obj.chooseBtn);
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protRideReplaceReqId) == 1; }));
  // The screen closes, then another mount would be chosen on a new one; the answers come late.
  w.hh.screen.touch(m.zuoqi_obj.close);
  EXPECT_FALSE(m.zuoqi_data.open);
  w.gateway().silent = false;
  w.gateway().send(0, protRideUpgradeBackId, {{"result", 0}});
  w.gateway().send(0, protRideReplaceBackId, {{"result", 0}});
  w.settle();
  EXPECT_EQ(m.zuoqi_data.list.at(kCloud).lv, 4);
  EXPECT_EQ(m.zuoqi_data.list.at(kCloud).use, 1);
  EXPECT_FALSE(w.hh.busy);
}

TEST(MountScreen, DataReplyWhileOpenDrawsItAgain) {
  MountWorld w;
  w.load();
  w.open();
  auto& m = w.m();
  EXPECT_EQ(w.button_handler(), "QMZQClickLockBtn");
  EXPECT_NE(m.zuoqi_data.list.at(kCloud).text, 0);
  w.deliver(protRideDataBackId, {{"ridedata", std::string("40000,1,4,1")}});
  w.settle();
  EXPECT_EQ(w.button_handler(), "QMZQClickTrainBtn");
  EXPECT_EQ(m.zuoqi_data.list.at(kCloud).text, 0);
  EXPECT_EQ(m.zuoqi_obj.light.size(), 4u);
  EXPECT_NE(m.zuoqi_data.selectEffect, 0);
  EXPECT_TRUE(w.hh.screen.exists(m.zuoqi_data.selectEffect));
}

TEST(MountScreen, OpensAgainAfterALayerReset) {
  MountWorld w;
  w.load();
  w.open();
  ASSERT_TRUE(w.m().zuoqi_data.open);
  int first = w.m().zuoqi_obj.scene;
  w.hh.host.CQMResetInterFaceLayer();
  EXPECT_FALSE(w.hh.screen.exists(first));
  EXPECT_FALSE(w.m().zuoqi_data.open);
  w.open();
  EXPECT_TRUE(w.m().zuoqi_data.open);
  EXPECT_TRUE(w.hh.screen.exists(w.m().zuoqi_obj.scene));
  EXPECT_EQ(w.m().zuoqi_data.chooseId, kCloud);
}

TEST(MountActions, UnlockRideAndServerErrorsWithoutTheScreen) {
  MountWorld w;
  test::translate_in_context(w.hh, {{"坐骑解锁操作提示", "解锁成功"}});
  w.give(kFragment, 11);
  std::vector<int> rides;
  w.svc.on_ride = [&](devserver::Gateway&, int, std::int64_t id) {
    rides.push_back(static_cast<int>(id));
  };
  w.L.growth.mounts.QMZQDataInit();
  w.m().QMZQUnlock_C2S(kCloud);
  w.settle();
  EXPECT_TRUE(w.toast(test::translated("解锁成功")));
  EXPECT_EQ(w.svc.ride_data(w.svc.sheet(w.fd)), "40000,1,0,0");
  EXPECT_EQ(w.L.items.QMGetBagItemCount(kFragment), 1);
  w.m().QMZQUnlock_C2S(kCloud);  // once only
  w.settle();
  EXPECT_TRUE(w.toast("解锁失败"));
  w.m().QMZQUp_C2S(kCloud);  // not at shown level 10
  w.settle();
  EXPECT_TRUE(w.toast("升阶失败"));
  w.m().QMZQReplace_C2S(kCloud);
  w.settle();
  EXPECT_EQ(rides, std::vector<int>{kCloud});
  EXPECT_EQ(w.svc.ridden(w.fd), kCloud);
  // A shortfall the diamonds cannot pay.
  w.sheet.diamond = 0;
  w.bag.bag.items.clear();
  w.m().zuoqi_data.list.at(kCloud).open = true;
  w.m().QMZQTrain_C2S(kCloud);
  w.settle();
  EXPECT_TRUE(w.toast("灵钻不足"));
}

}  // namespace
}  // namespace qm
