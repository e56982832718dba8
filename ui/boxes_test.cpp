/*
 * Exercises the check-box gate, plain message boxes and layout helpers on a headless screen whose
 * nodes, boxes and stored times can be read back. The gate tests set the fake server clock, ask
 * for a box, tick and answer it, and then look at the next show time or ask again. The clock has
 * to be set before asking, and the tick has to come before the answer, because answering runs the
 * handler that reads the tick. The layout tests build sprites through the Ui and compare their
 * parents and positions with values worked out by hand.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

using headless::Kind;

// A fixed character id and a zero offset keep the keys and times of day the same on any machine.
// The handler captures this, so a World must stay where it was built.
struct World : testkit::UiWorld {
  int confirmed = 0;
  World() {
    ui.local_utc_offset = 0;  // times of day in UTC
    L.g.globalCharId = 77;
    // A feature's confirmation handler, following the gate's contract.
    L.handlers.add("OnTestRefresh", [this](int, int result) {
      // Cancel leaves before QMSetNextTime, so nothing is stored even if the box was ticked.
      if (result != kBoxOk) return;
      ++confirmed;
      // refresh is read when the handler runs, so a test may change it after building the World.
      ui.QMSetNextTime("rewardsRefresh", refresh);
    });
  }
  std::string refresh = "00:00:00";
  // Asks; when the gate is closed, acts as if OK were pressed.
  void ask() {
    // False means the box was withheld, and the contract then asks the caller to go on as if
    // confirmed.
    if (!ui._uiCreateCheckMsgBox("花费10灵钻刷新？", kBoxQuestion, "OnTestRefresh",
                                 "rewardsRefresh")) {
      // Box id 0 stands for no box. The tick was cleared by the ask, so this confirmation counts
      // but stores no new time.
      L.handlers.call("OnTestRefresh", {0, kBoxOk});
    }
  }
  // day counts from the epoch, and with the zero offset h, m and s are also the local time of day.
  void set_time(std::int64_t day, int h, int m, int s) {
    hh.server_seconds = day * 86400 + h * 3600 + m * 60 + s;
  }
};

// Follows one gate from shown to closed and back to shown, with both sides of the boundary second.
TEST(CheckBoxGate, TickSilencesTheBoxUntilTheStoredTimeThenItShowsAgain) {
  World w;
  w.set_time(20000, 23, 30, 0);
  w.ask();
  int box = w.screen.top_box();
  // top_box gives 0 when no box is open.
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.screen.node(box)->check_key, "msgbox77rewardsRefresh");
  EXPECT_TRUE(w.screen.tick_box(box, true));
  EXPECT_TRUE(w.screen.answer_box(box, kBoxOk));
  EXPECT_EQ(w.confirmed, 1);
  // 23:30 is 1800 s before the midnight set as the refresh time.
  EXPECT_EQ(w.screen.next_times["msgbox77rewardsRefresh"], w.hh.server_seconds + 1800);

  // One second short of the stored time, so the gate is still closed and the handler is called
  // directly.
  w.hh.server_seconds += 1799;
  w.ask();
  EXPECT_EQ(w.screen.top_box(), 0) << "no box while the tick holds";
  EXPECT_EQ(w.confirmed, 2) << "the caller acted as if OK";

  // Now equal to the stored time; the gate closes only for a later one, so the box appears.
  w.hh.server_seconds += 1;  // local midnight
  w.ask();
  EXPECT_NE(w.screen.top_box(), 0);
}

// Covers a refresh time still to come today, one already past, one exactly now, and one beyond 24
// hours.
TEST(CheckBoxGate, NextShowTimeFollowsTheRefreshTimeOfDay) {
  struct Case {
    int h, m;
    const char* refresh;
    // Seconds from the confirmation to the stored time. For 7:00 and "06:00:00" that is 86400 -
    // 25200 + 21600 = 82800; for 10:00 and "100:00:00" it is 360000 - 36000 = 324000.
    std::int64_t hidden;
  };
  const Case cases[] = {
      {23, 30, "00:00:00", 1800}, {0, 0, "00:00:00", 86400},    {5, 0, "06:00:00", 3600},
      {7, 0, "06:00:00", 82800},  {10, 0, "100:00:00", 324000},
  };
  for (const Case& c : cases) {
    // A new World for each case, as a stored time still ahead would keep the next one from being
    // written.
    World w;
    w.refresh = c.refresh;
    w.set_time(20000, c.h, c.m, 0);
    w.ask();
    int box = w.screen.top_box();
    w.screen.tick_box(box, true);
    w.screen.answer_box(box, kBoxOk);
    EXPECT_EQ(w.screen.next_times["msgbox77rewardsRefresh"] - w.hh.server_seconds, c.hidden)
        << c.h << ":" << c.m << " " << c.refresh;
  }
}

// The two halves of the condition are taken apart: a tick with Cancel, then OK without a tick.
TEST(CheckBoxGate, CancelOrNoTickStoresNothing) {
  for (bool tick : {true, false}) {
    World w;
    w.set_time(20000, 12, 0, 0);
    w.ask();
    int box = w.screen.top_box();
    w.screen.tick_box(box, tick);
    w.screen.answer_box(box, tick ? kBoxCancel : kBoxOk);
    EXPECT_EQ(w.screen.next_times.count("msgbox77rewardsRefresh"), 0u);
    // Asked at the same moment, so only a stored time could hold the box back.
    w.ask();
    EXPECT_NE(w.screen.top_box(), 0) << "shown again";
  }
}

// The time is stored under "msgbox77rewardsRefresh"; character 78 looks up
// "msgbox78rewardsRefresh" and finds none, though the clock has not moved.
TEST(CheckBoxGate, EachCharacterHasItsOwnGate) {
  World w;
  w.set_time(20000, 12, 0, 0);
  w.ask();
  int box = w.screen.top_box();
  w.screen.tick_box(box, true);
  w.screen.answer_box(box, kBoxOk);
  w.L.g.globalCharId = 78;
  w.ask();
  EXPECT_NE(w.screen.top_box(), 0);
}

// The handler name is empty, so answering stores nothing and the tick waits for the separate block
// call.
TEST(CheckBoxGate, CoolDownFlagsReopenAtLogin) {
  World w;
  w.set_time(20000, 12, 0, 0);
  ASSERT_TRUE(w.ui._uiCreateCheckMsgBox("清除冷却？", kBoxQuestion, "", "QMTechClear", 1));
  int box = w.screen.top_box();
  EXPECT_EQ(w.screen.node(box)->extra.at("checkType"), "1");
  w.screen.tick_box(box, true);
  w.screen.answer_box(box, kBoxOk);
  // The server's reply blocks it.
  w.ui.QMSetMsgBoxTimeCheckBlock("QMTechClear");
  // At noon the block reaches 360000 - 43200 = 316800 s ahead, so a day later it still has 230400
  // s to run.
  w.hh.server_seconds += 86400;
  EXPECT_FALSE(w.ui._uiCreateCheckMsgBox("清除冷却？", kBoxQuestion, "", "QMTechClear", 1));
  // Sets the stored time to the present, which is enough to open the gate in the same second.
  w.ui.QMResetMsgBoxTimeOnLogin();
  EXPECT_TRUE(w.ui._uiCreateCheckMsgBox("清除冷却？", kBoxQuestion, "", "QMTechClear", 1));
}

// The empty text is turned away before parsing; the others fail in the parser for too few fields,
// a letter and a fourth field. In all four the box was ticked and confirmed, so only the refresh
// time can stop the store.
TEST(CheckBoxGate, BadRefreshTimesDoNothing) {
  for (const char* refresh : {"", "6:00", "ab:00:00", "06:00:00:00"}) {
    World w;
    w.refresh = refresh;
    w.set_time(20000, 12, 0, 0);
    w.ask();
    int box = w.screen.top_box();
    w.screen.tick_box(box, true);
    w.screen.answer_box(box, kBoxOk);
    EXPECT_EQ(w.screen.next_times.count("msgbox77rewardsRefresh"), 0u) << refresh;
  }
}

// The handler must get the same id that creating the box returned.
TEST(MessageBoxes, AnswerReachesTheNamedHandlerWithBoxAndResult) {
  World w;
  std::vector<std::pair<int, int>> answers;
  w.L.handlers.add("OnTestBox", [&](int box, int result) { answers.emplace_back(box, result); });
  int box = w.ui.QMMsgBoxCreateWithString("确定吗？", kBoxQuestion, "OnTestBox");
  EXPECT_EQ(w.screen.node(box)->parent, w.screen.layer(headless::Layer::MsgBox));
  EXPECT_TRUE(w.screen.answer_box(box, kBoxOk));
  // Answering also removes the box from the screen.
  EXPECT_FALSE(w.screen.exists(box));
  int notice = w.ui.QMMsgBoxCreateWithString("提示", kBoxNotice);
  EXPECT_TRUE(w.screen.answer_box(notice, kBoxOk)) << "no handler: nothing is called";
  // Only the first box is recorded, since the notice names no handler.
  EXPECT_EQ(answers, (std::vector<std::pair<int, int>>{{box, kBoxOk}}));
}

// Scale 2 makes the picture 200 x 80. The anchor is off-centre on both axes because at 0.5 the
// distances to opposite edges are equal and swapping them would go unnoticed.
TEST(LayoutHelpers, WindowAnchoredPlacementPutsTheCornerAtThePoint) {
  World w;
  w.screen.picture_sizes["p.png"] = {100, 40};
  struct Case {
    void (Ui::*align)(int, double, double);
    // Left top, for example: left 10, and bottom 768 - 20 - 80 = 668. The anchor does not enter,
    // as the corner must land there whatever it is.
    double left, bottom;  // expected bottom-left corner in screen space
  };
  const Case cases[] = {
      {&Ui::QMRenderAlignLeftTopNew, 10, 768 - 20 - 80},
      {&Ui::QMRenderAlignRightTopNew, 1024 - 10 - 200, 768 - 20 - 80},
      {&Ui::QMRenderAlignRightBottomNew, 1024 - 10 - 200, 20},
      {&Ui::QMRenderAlignTopMiddleNew, 512 + 10 - 100, 768 - 20 - 80},
      {&Ui::QMRenderAlignCenterNew, 512 + 10 - 100, 384 + 20 - 40},
  };
  for (const Case& c : cases) {
    int id = w.ui.QMRenderCreatePicture("p.png", layer_menu);
    // Set after creation, which aligns the picture at zero.
    w.hh.host.CQMSetSpriteAnchorPoint(id, 0.25, 0.75);
    w.hh.host.CQMSpriteSetScale(id, 2);
    (w.ui.*c.align)(id, 10, 20);
    headless::Screen::Box b = w.screen.world_box(id);
    EXPECT_DOUBLE_EQ(b.x, c.left);
    EXPECT_DOUBLE_EQ(b.y, c.bottom);
  }
  // The older helper is tried with an unscaled picture still aligned at zero, so its position is
  // its bottom-left corner.
  int old = w.ui.QMRenderCreatePicture("p.png", layer_ui);
  w.ui.QMRenderAlignTopMiddle(old, 5, 8);
  EXPECT_DOUBLE_EQ(w.screen.node(old)->x, (1024 - 100) / 2.0 + 5);
  EXPECT_DOUBLE_EQ(w.screen.node(old)->y, 768 - 40 - 8);
}

// Covers the ways to name a parent: nothing, a layer's name, a sprite id and a layer number.
TEST(LayoutHelpers, PicturesGoToTheLayerTheyName) {
  World w;
  using headless::Layer;
  struct Case {
    Value parent;
    Layer layer;
  };
  const Case cases[] = {
      {Value(), Layer::UI}, {Value("layer_ui"), Layer::UI}, {Value("layer_menu"), Layer::Menu}};
  for (const Case& c : cases) {
    int id = w.ui.QMRenderCreateAddPictureNew("p.png", 0, 0, c.parent);
    EXPECT_EQ(w.screen.node(id)->parent, w.screen.layer(c.layer));
  }
  int holder = w.ui.QMRenderCreatePicture("h.png", layer_interface);
  EXPECT_EQ(w.screen.node(holder)->parent, w.screen.layer(Layer::Interface));
  EXPECT_EQ(w.screen.node(holder)->anchor_x, 0) << "aligned at zero";
  // holder is an int and so becomes a numeric Value, taken as a sprite id.
  int inside = w.ui.QMRenderCreateAddPictureNew("p.png", 0.5, 0.5, holder);
  EXPECT_EQ(w.screen.node(inside)->parent, holder);
  // 9 matches no layer in the switch, so the picture stays without a parent.
  EXPECT_EQ(w.screen.node(w.ui.QMRenderCreatePicture("n.png", 9))->parent, 0);
  int b = w.ui.QMRenderCreateSimpleButton(holder, "b.png", "OnB", 30, 40);
  EXPECT_EQ(w.screen.node(b)->parent, holder);
  EXPECT_DOUBLE_EQ(w.screen.node(b)->x, 30);
  // With no parent the 30 and 40 are ignored and the button lands on the UI layer.
  int loose = w.ui.QMRenderCreateSimpleButton({}, "b.png", "OnB", 30, 40);
  EXPECT_EQ(w.screen.node(loose)->parent, w.screen.layer(Layer::UI));
  EXPECT_DOUBLE_EQ(w.screen.node(loose)->x, 0) << "not placed";
}

TEST(LayoutHelpers, ResettingAllLayersLeavesEveryLayerBare) {
  World w;
  using headless::Layer;
  Host& h = w.hh.host;
  h.CQMAddSpriteToSceneLayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToCharLayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToEffectLayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToUILayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToMenuLayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToInterFaceLayer(h.CQMSpriteNew(false));
  h.CQMAddSpriteToMsgBoxLayer(h.CQMSpriteNew(false));
  const Layer layers[] = {Layer::Scene, Layer::Char,      Layer::Effect, Layer::UI,
                          Layer::Menu,  Layer::Interface, Layer::MsgBox};
  // One child in each layer first; otherwise the emptiness checked after the reset would prove
  // nothing.
  for (Layer l : layers) ASSERT_EQ(w.screen.node(w.screen.layer(l))->children.size(), 1u);
  w.ui.QMResetAllLayers();
  for (Layer l : layers) EXPECT_TRUE(w.screen.node(w.screen.layer(l))->children.empty());
}

}  // namespace
}  // namespace qm
