/*
 * Builds widgets through Ui on a headless host and reads the resulting nodes back from its screen
 * model. A test starts a World, takes a parent from root(), calls a builder and then looks up the
 * returned id in w.screen. Handlers are registered by name in w.L.handlers before the touch,
 * countdown, drop or removal that is to call them. Tests that loop over cases either start a fresh
 * World for a case or clear the log first, so that one case cannot satisfy the next one's checks.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

using headless::Kind;

// Adds a ready parent to the shared UI world. Its anchor of (0, 0) keeps the root's own size out
// of the sums, so a child's expected box follows from the root's position and the child's numbers.
struct World : testkit::UiWorld {
  int root() {
    int r = hh.host.CQMSpriteNew(false);
    hh.host.CQMSetSpriteAnchorPoint(r, 0, 0);
    hh.host.CQMAddSpriteToInterFaceLayer(r);
    return r;
  }
};

// The parent is moved off the origin so that world_box has to add its position; with the parent at
// (0, 0) a box in local coordinates would pass too.
TEST(Builders, PicturePlacesAnchorsAndOrdersItsChild) {
  World w;
  w.screen.picture_sizes["a.png"] = {100, 50};
  int parent = w.root();
  w.hh.host.CQMSetSpritePosition(parent, 200, 100);
  int pic = w.ui._uiCreatePicture("a.png", parent, 0.5, 1, 30, 40, 3, true, 7, true, false);
  const headless::Node* n = w.screen.node(pic);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->parent, parent);
  EXPECT_EQ(n->z, 3);
  EXPECT_EQ(n->tag, 7);
  EXPECT_TRUE(n->gray);
  EXPECT_TRUE(n->flip_x);
  EXPECT_FALSE(n->flip_y);
  // Anchor (0.5, 1) at (30, 40) in a parent standing at (200, 100): the picture's top centre.
  headless::Screen::Box b = w.screen.world_box(pic);
  // Anchor x 0.5 takes off half the width: 200 + 30 - 100 / 2 = 180.
  EXPECT_DOUBLE_EQ(b.x, 200 + 30 - 50);
  // Anchor y 1 takes off the full height of 50, not half of it: 100 + 40 - 50 = 90.
  EXPECT_DOUBLE_EQ(b.y, 100 + 40 - 50);
  EXPECT_DOUBLE_EQ(b.w, 100);
}

// An empty parent leaves the node existing but unattached, which the model reports as parent 0 and
// not shown. A caller can therefore build first and attach later.
TEST(Builders, WithoutParentNothingIsAddedAndTagComesOnlyWhenGiven) {
  World w;
  int loose = w.ui._uiCreatePicture("a.png", {}, 0, 0, 1, 2);
  EXPECT_EQ(w.screen.node(loose)->parent, 0);
  EXPECT_FALSE(w.screen.shown(loose));
  int parent = w.root();
  int plain = w.ui._uiCreatePicture("b.png", parent, 0, 0, 0, 0);
  // An omitted tag stays unset instead of becoming 0, so a node without a tag differs from one
  // tagged 0. The z order does fall back to 0.
  EXPECT_FALSE(w.screen.node(plain)->tag.has_value());
  EXPECT_EQ(w.screen.node(plain)->z, 0);
}

// The returned pair holds the outer node first, which carries the z order, and the stretched frame
// second.
TEST(Builders, PopBoxFrameIsCentredOnTheDesignScreen) {
  World w;
  int parent = w.root();
  UiPair box = w.ui._uiCreatePopBox(400, 300, parent);
  EXPECT_EQ(w.screen.node(box.first)->z, 99999);
  EXPECT_EQ(w.screen.node(box.second)->picture, "public_public_9scale_Background_1.png");
  headless::Screen::Box f = w.screen.world_box(box.second);
  // Comparing centres keeps the check free of the box size: 512 and 384 are half of a 1024 by 768
  // screen.
  EXPECT_DOUBLE_EQ(f.x + f.w / 2, 512);
  EXPECT_DOUBLE_EQ(f.y + f.h / 2, 384);
}

TEST(Builders, ButtonsTakeTheirDefaultsAndCallTheHandlerWithTheirId) {
  World w;
  // The size is registered under the unexpanded pattern, because the button's node is looked up by
  // the name it was created with.
  w.screen.picture_sizes["btn_%d.png"] = {120, 40};
  int parent = w.root();
  int got = -1;
  w.L.handlers.add("OnTestButton", [&](int id) { got = id; });
  int b =
      w.ui._creatUi_Button("btn_%d.png", "mark.png", parent, "OnTestButton", 0.5, 0.5, 100, 100);
  EXPECT_EQ(w.screen.node(b)->extra.count("states"), 0u) << "one state by default";
  int mark = w.screen.first_by_picture("mark.png");
  ASSERT_NE(mark, 0);
  EXPECT_EQ(w.screen.node(mark)->parent, b);
  // The mark is placed in the button's own space, at half of its 120 by 40 picture: (60, 20).
  EXPECT_DOUBLE_EQ(w.screen.node(mark)->x, 60);
  EXPECT_DOUBLE_EQ(w.screen.node(mark)->y, 20);
  EXPECT_TRUE(w.screen.touch(b));
  // The handler receives the id of the touched button, so one handler can serve several buttons.
  // The start value -1 shows whether it ran.
  EXPECT_EQ(got, b);

  // The two empty picture names stand for pictures not given; the checks below expect no separate
  // pressed picture to be recorded.
  int nb = w.ui._creatUi_NewButton("n.png", "", "", parent, "OnTestButton", 0, 0, 5, 5);
  const headless::Node* n = w.screen.node(nb);
  EXPECT_EQ(n->extra.at("clickModel"), "0");
  EXPECT_EQ(n->extra.count("clickScale"), 0u);
  EXPECT_EQ(n->extra.count("pressed"), 0u) << "pressed picture is the normal one";

  // A disabled or hidden button cannot be touched.
  w.ui.QMRenderButtonEnable(nb, 1);
  // The flags run in opposite directions: the 1 given to QMRenderButtonEnable disables the button,
  // while the 0 given to CQMSpriteVisible hides it.
  EXPECT_FALSE(w.screen.touch(nb));
  w.hh.host.CQMSpriteVisible(b, 0);
  EXPECT_FALSE(w.screen.touch(b));
}

// A moment of 0 is a real moment and must not be taken for a missing one, which is why the cases
// hold an optional and pair 0 with a callback.
TEST(Builders, CountdownCallsBackOnlyWithBothMomentAndHandler) {
  struct Case {
    std::optional<int> at;
    std::string handler;
    bool callback;
  };
  const Case cases[] = {
      {0, "OnTestTimer", true}, {std::nullopt, "OnTestTimer", false}, {0, "", false}};
  for (const Case& c : cases) {
    // A new World per case registers the handler anew, bound to this round's counter.
    World w;
    int fired = 0;
    w.L.handlers.add("OnTestTimer", [&](int) { ++fired; });
    int parent = w.root();
    int t = w.ui._uiCreateTimerLabelTTF(90, "", 20, RGBColorWhite, 2, true, 10, 10, 0, 0, parent,
                                        c.at, c.handler);
    // The empty font name passed above falls back to Arial.
    EXPECT_EQ(w.screen.node(t)->font, "Arial");
    // end_countdown tells whether a callback was run; the counter then confirms that the handler
    // itself was reached exactly once or not at all.
    EXPECT_EQ(w.screen.end_countdown(t), c.callback);
    EXPECT_EQ(fired, c.callback ? 1 : 0);
  }
}

// A tag has a meaning only under a parent, so giving one without a parent must not attach the
// label anywhere. The second label has the same arguments plus a parent, and there the tag
// arrives.
TEST(Builders, CountdownWithTagButNoParentIsNotAdded) {
  World w;
  int t = w.ui._uiCreateTimerLabelTTF(5, "", 20, 0, 2, true, 0, 0, 0, 0, {}, {}, "", 4);
  EXPECT_EQ(w.screen.node(t)->parent, 0);
  int parent = w.root();
  int t2 = w.ui._uiCreateTimerLabelTTF(5, "", 20, 0, 2, true, 0, 0, 0, 0, parent, {}, "", 4);
  EXPECT_EQ(w.screen.node(t2)->tag, 4);
}

// Destructor handlers run after the whole subtree has been taken off, parent first and then
// downwards. A handler must therefore work from the id alone and cannot look up the node or its
// relatives.
TEST(Builders, RemovingAParentTakesItsChildrenAndRunsEveryDestructor) {
  World w;
  int parent = w.root();
  int child = w.ui._uiCreatePicture("c.png", parent, 0, 0, 0, 0);
  int grandchild = w.ui._uiCreateQMLabelTTF(child, "x", "", 12, 0, 0, 0, 0, 0);
  std::vector<int> freed;
  w.L.handlers.add("OnTestFreed", [&](int id) {
    freed.push_back(id);
    // By the time a destructor runs, its whole screen is gone.
    EXPECT_FALSE(w.screen.exists(parent));
  });
  // All three levels get the same handler, so the order of the recorded ids is the order of the
  // calls.
  for (int id : {parent, child, grandchild}) w.hh.host.CQMsetScriptDestructor(id, "OnTestFreed");
  w.ui._uiRemoveFromParent(parent);
  EXPECT_EQ(freed, (std::vector<int>{parent, child, grandchild}));
  EXPECT_FALSE(w.screen.exists(child));
  EXPECT_FALSE(w.screen.exists(grandchild));
}

// Missing ids must end in a log line and leave the screen as it was; the tagged child is the
// witness for that.
TEST(Builders, RemoversGivenNothingOnlyLog) {
  World w;
  int parent = w.root();
  int tagged = w.ui._uiCreatePicture("t.png", parent, 0, 0, 0, 0, 0, false, 9);
  struct Case {
    std::function<void()> call;
    const char* line;
  };
  const Case cases[] = {
      {[&] { w.ui._uiRemoveFromParent({}); }, "要移除的项目id为空"},
      {[&] { w.ui._uiRemoveAllChildren({}); }, "要清空的项目id为空"},
      {[&] { w.ui._uiRemoveChildByTag(parent, std::nullopt); }, "要清空的项目id为空"},
      {[&] { w.ui._uiRemoveChildByTag({}, 9); }, "要清空的项目id为空"},
      {[&] { w.ui._uiSetSpriteParent({}, parent); }, "要设置父节点的项目id为空"},
  };
  for (const Case& c : cases) {
    // Several cases expect the same text, so a line kept from the case before would make the next
    // one pass without logging.
    w.hh.log_lines.clear();
    c.call();
    EXPECT_TRUE(w.hh.logged(c.line)) << c.line;
  }
  EXPECT_TRUE(w.screen.exists(tagged));
  // The measuring calls answer 0 for a missing id, so layout sums that use them go on with a zero
  // size.
  EXPECT_EQ(w.ui._uiGetQMLabelTTFWidth({}), 0);
  EXPECT_EQ(w.ui._uiGetQMLabelTTFHeight({}), 0);
  // With parent and tag both given, the same remover does take the child away, so the earlier
  // survival came from the missing arguments.
  w.ui._uiRemoveChildByTag(parent, 9);
  EXPECT_FALSE(w.screen.exists(tagged));
}

// Colour and frame fall back separately. Quality 6 has a colour of its own but takes frame 1 and
// logs; 0, 7 and a missing quality take white and frame 1 and log too.
TEST(Builders, QualityGivesColourAndFrame) {
  struct Case {
    std::optional<int> quality;
    int colour;
    const char* frame;
    bool logged;
  };
  const Case cases[] = {
      {1, 0xFFFFFF, "itemBox_ItemquaBox_1.png", false},
      {2, 0x63FF2D, "itemBox_ItemquaBox_2.png", false},
      {3, 0x15D0FF, "itemBox_ItemquaBox_3.png", false},
      {4, 0xC045FF, "itemBox_ItemquaBox_4.png", false},
      {5, 0xFFBA00, "itemBox_ItemquaBox_5.png", false},
      {6, 0xFF4343, "itemBox_ItemquaBox_1.png", true},
      {0, 0xFFFFFF, "itemBox_ItemquaBox_1.png", true},
      {7, 0xFFFFFF, "itemBox_ItemquaBox_1.png", true},
      {std::nullopt, 0xFFFFFF, "itemBox_ItemquaBox_1.png", true},
  };
  for (const Case& c : cases) {
    World w;
    w.screen.picture_sizes["icon.png"] = {64, 64};
    // The stub replaces the item table's answer, so the item id 30001 matters just for the text of
    // the log line.
    w.ui.neighbours.getStaticDataQuality = [&](std::int64_t) { return c.quality; };
    int icon = w.ui._uiCreatePicture("icon.png", w.root(), 0.5, 0.5, 100, 100);
    int frame = w.ui.QMDrawItemQualityBox(30001, icon);
    // The value_or(-1) only labels a failed case in the output; -1 stands for the missing quality.
    EXPECT_EQ(w.ui.QMGetItemQualityColor(30001), c.colour) << c.quality.value_or(-1);
    EXPECT_EQ(w.screen.node(frame)->picture, c.frame);
    EXPECT_EQ(w.screen.node(frame)->parent, icon);
    EXPECT_DOUBLE_EQ(w.screen.node(frame)->x, 32) << "centred on the 64-wide icon";
    EXPECT_EQ(w.hh.logged("道具品质填错了！30001"), c.logged);
  }
}

// The overlay comes from the item's display row, while the frame depends on the quality. With the
// quality fixed at 2, the cases differ in the overlay alone.
TEST(Builders, QualityFrameDrawsTheItemOverlayBelowIt) {
  struct Case {
    std::int64_t item;
    const char* overlay;  // nullptr: none
  };
  const Case cases[] = {
      {31232, "res/icon/djtb_add01.png"},  // an overlay
      {32999, nullptr},                    // a single blank
      {30001, nullptr},                    // empty
      {38053, nullptr},                    // no item row: the frame alone
  };
  for (const Case& c : cases) {
    World w;
    w.ui.neighbours.getStaticDataQuality = [](std::int64_t) { return 2; };
    int icon = w.ui._uiCreatePicture("icon.png", w.root(), 0.5, 0.5, 0, 0);
    int frame = w.ui.QMDrawItemQualityBox(c.item, icon);
    // Both children share the icon as parent, and their order in this list is taken as the drawing
    // order, later ones on top.
    const auto& kids = w.screen.node(icon)->children;
    if (c.overlay) {
      ASSERT_EQ(kids.size(), 2u);
      EXPECT_EQ(w.screen.node(kids[0])->picture, c.overlay);
      EXPECT_EQ(kids[1], frame) << "the frame lies above the overlay";
    } else {
      EXPECT_EQ(kids, std::vector<int>{frame}) << c.item;
    }
  }
}

// Empty handler names must leave no entry behind, and flags that are off must leave no record; the
// checks with count() rely on that.
TEST(Builders, DraggingCellCarriesItsHandlersAndTargets) {
  World w;
  int parent = w.root();
  std::vector<std::pair<int, int>> drops;
  w.L.handlers.add("OnTestDrop", [&](int cell, int target) { drops.emplace_back(cell, target); });
  int slot = w.ui._uiCreatePicture("slot.png", parent, 0, 0, 0, 0);
  int cell = w.ui._uiCreateDraggingButton("cell.png", parent, "OnTestTouch", "OnTestDrop", "", 10,
                                          10, 0.5, 0.5, 2, true, false, "");
  w.ui._uiSetDraggingTarget(cell, slot);
  // A missing target is ignored; if it were stored, the list checked below would hold more than
  // the slot.
  w.ui._uiSetDraggingTarget(cell, std::nullopt);
  const headless::Node* n = w.screen.node(cell);
  EXPECT_EQ(n->handlers.at("touch"), "OnTestTouch");
  EXPECT_EQ(n->handlers.count("move_out"), 0u);
  EXPECT_EQ(n->extra.at("move"), "1");
  EXPECT_EQ(n->extra.count("longTouch"), 0u);
  EXPECT_EQ(w.screen.cell_targets[cell], std::vector<int>{slot});
  EXPECT_TRUE(w.screen.drop_cell(cell, slot));
  EXPECT_FALSE(w.screen.drop_cell(cell, parent)) << "not one of its targets";
  // One pair for two attempts: the refused drop on the parent did not reach the handler.
  EXPECT_EQ(drops, (std::vector<std::pair<int, int>>{{cell, slot}}));
}

TEST(Builders, ScrollViewHoldsItsContent) {
  World w;
  int parent = w.root();
  int view = w.ui._uiCreateUiSlide(parent, 10, 20, 0, 0, 300, 200, false, true, 1, true);
  // The row is built without a parent because _uiSlideAddChild is what attaches it to the view.
  int row = w.ui._uiCreatePicture("row.png", {}, 0, 0, 0, 0);
  w.ui._uiSlideAddChild(view, row);
  w.ui._uiSlideSetRect(view, 0, 0, 0, 150);
  const headless::Node* v = w.screen.node(view);
  EXPECT_EQ(v->kind, Kind::Slide);
  EXPECT_EQ(v->extra.at("childMove"), "1");
  // The model keeps the four numbers given to _uiSlideSetRect joined by slashes, in the order they
  // were passed.
  EXPECT_EQ(v->extra.at("reach"), "0/0/0/150");
  EXPECT_EQ(w.screen.node(row)->parent, view);
}

}  // namespace
}  // namespace qm
