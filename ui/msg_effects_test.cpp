/*
 * Exercises message effects, the text box and the fly-back action through Ui, with the headless
 * host recording what reaches it. The text box tests follow one life cycle: QMDrawTextTS builds
 * the box, QMDrawTextSetHandler attaches a close function, and touching the close button removes
 * the box and uses that function up.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

using World = testkit::UiWorld;

TEST(MessageEffects, TaskEffectsPlayNothingAndOthersReachTheHost) {
  World w;
  int calls = 0;
  // Replacing the host's function counts the calls that pass the filter for kinds 1 and 2.
  w.hh.host.CQMUIMsgEffectNew = [&](int) { ++calls; };
  w.ui.QMMsgEffcetCreate(1);
  w.ui.QMMsgEffcetCreate(2);
  EXPECT_EQ(calls, 0);
  w.ui.QMMsgEffcetCreate(0);
  EXPECT_EQ(calls, 1);
}

// Both answers come from the same global flag, so they switch from 0 to 1 together.
TEST(MessageEffects, EffectsAndToastsWaitForTheOwnFigure) {
  World w;
  EXPECT_EQ(w.hh.call("QMCharGetLevelUpEffEnable"), Value(0));
  EXPECT_EQ(w.hh.call("QMCharGetMsgTextEnable"), Value(0));
  w.L.g.globalFinishCreatedLeadChar = true;
  EXPECT_EQ(w.hh.call("QMCharGetLevelUpEffEnable"), Value(1));
  EXPECT_EQ(w.hh.call("QMCharGetMsgTextEnable"), Value(1));
}

TEST(TextBox, BoxIsEightyWiderAndHundredHigherThanTheText) {
  World w;
  int root = w.ui.QMDrawTextTS(std::string("规则"));
  EXPECT_EQ(w.screen.node(root)->parent, w.screen.layer(headless::Layer::MsgBox));
  EXPECT_FALSE(w.screen.find_by_kind(headless::Kind::Mask, root).empty()) << "scene mask";
  int frame = w.screen.first_by_picture("public_public_9scale_Background_2.png", root);
  int label = w.screen.first_by_text("规则", root);
  ASSERT_NE(frame, 0);
  ASSERT_NE(label, 0);
  const headless::Node* f = w.screen.node(frame);
  const headless::Node* l = w.screen.node(label);
  // The box is the label's width plus 80, so 580 means a label 500 wide.
  EXPECT_DOUBLE_EQ(f->w, 580);
  EXPECT_DOUBLE_EQ(f->h, l->h + 100);
  // The text sits in the middle of the box, the box in the middle of the window.
  headless::Screen::Box fb = w.screen.world_box(frame), lb = w.screen.world_box(label);
  EXPECT_DOUBLE_EQ(fb.x + fb.w / 2, 512);
  EXPECT_DOUBLE_EQ(lb.x + lb.w / 2, fb.x + fb.w / 2);
  EXPECT_DOUBLE_EQ(lb.y + lb.h / 2, fb.y + fb.h / 2);
  EXPECT_NE(w.screen.first_by_picture("button/btnclose_00%d.png", root), 0);
}

// Without an argument the optional is empty, and the box falls back to the text of QMTSStrHandle.
TEST(TextBox, WithoutTextShowsTheSubstituteRules) {
  World w;
  int root = w.ui.QMDrawTextTS();
  EXPECT_FALSE(w.screen.find_text_containing("替身", root).empty());
}

TEST(TextBox, CloseRemovesTheBoxAndCallsItsCloseFunctionOnce) {
  World w;
  int calls = 0;
  int first = w.ui.QMDrawTextTS(std::string("一"));
  // The function belongs to the box that is open now, and closing moves it out before calling it.
  // The second box has none set, so the count stays at 1.
  w.ui.QMDrawTextSetHandler([&] { ++calls; });
  EXPECT_TRUE(w.screen.touch_picture("button/btnclose_00%d.png"));
  EXPECT_FALSE(w.screen.exists(first));
  EXPECT_FALSE(w.ui.text_box().has_value());
  EXPECT_EQ(calls, 1);
  int second = w.ui.QMDrawTextTS(std::string("二"));
  EXPECT_TRUE(w.screen.touch_picture("button/btnclose_00%d.png"));
  EXPECT_FALSE(w.screen.exists(second));
  EXPECT_EQ(calls, 1) << "a close function serves one box";
}

TEST(FlyBack, MovesAnExistingNodeAndCallsTheHandlerWhenDone) {
  World w;
  int done = 0;
  w.L.handlers.add("QMCloseGift", [&] { ++done; });
  // A missing node returns before the host is asked, so the handler is not called even though its
  // name is valid.
  w.ui.QMBackToUIButton(std::nullopt, 10, 10, "QMCloseGift");
  int node = w.hh.host.CQMSpriteNew(false);
  w.hh.host.CQMAddSpriteToInterFaceLayer(node);
  w.ui.QMBackToUIButton(node, 900, 700, "QMCloseGift");
  // Starting the movement must not call the handler; that waits until the action has finished.
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(w.screen.finish_action(node));
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace qm
