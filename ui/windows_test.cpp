/*
 * Checks the standard window, the progress bar and the shortage jump by calling the UI on the
 * headless host and reading back the nodes, toasts and boxes left there. Each test builds its own
 * world, whose neighbour slots record what the jump asks for instead of opening anything. The
 * jump's tests follow the ask, which ends in a toast or a box, and, where the box is answered, the
 * closing of the screens and the route taken.
 */
#include <gtest/gtest.h>

#include "testsupport/translate.h"
#include "ui/function_types.h"
#include "ui/ui_test_world.h"

namespace qm {
namespace {

// The base constructor has already run ui.init() when the slots are filled here, so init cannot
// replace them. The lambdas hold this, so a world must stay where it was built: a copy's slots
// would still write to the first one.
struct World : testkit::UiWorld {
  std::vector<int> routed;
  std::vector<int> categories;
  bool assistant_open = true;
  World() {
    // The main screen fills the router slot when it starts; this world starts the UI alone.
    ui.neighbours.QMgameOpenOneFunction = [this](int type) { routed.push_back(type); };
    // Answers open for id 41 alone, so a jump that asked about another function would end in the
    // toast. The flag is read at each call, which lets a test change it between two asks.
    ui.neighbours.QMGetFunctonOpenState = [this](int id) { return id == 41 && assistant_open; };
    ui.neighbours.QMSetCurrentSelectType = [this](int c) { categories.push_back(c); };
  }
};

TEST(StandardWindow, FrameAndOrnamentsStandAtTheirPlaces) {
  World w;
  int parent = w.hh.host.CQMSpriteNew(false);
  UiPair win = w.ui.ShowPublicSceneBigBox(parent);
  EXPECT_EQ(w.screen.node(win.first)->parent, parent);
  const headless::Node* frame = w.screen.node(win.second);
  EXPECT_EQ(frame->picture, "public_public_9scale_Background_2.png");
  EXPECT_EQ(std::make_pair(frame->w, frame->h), std::make_pair(974.0, 725.0));
  EXPECT_EQ(std::make_pair(frame->x, frame->y), std::make_pair(512.0, 746.0));
  struct Orn {
    const char* pic;
    double ax, x, y;
    bool flipped;
  };
  const Orn expected[] = {{"public_decorate_2.png", 1, 512, 737, false},
                          {"public_decorate_2.png", 0, 512, 737, true},
                          {"public_decorate_3.png", 0, 9, 761, false},
                          {"public_decorate_3.png", 1, 1015, 761, true}};
  // Children stand in the order they were added: the frame at index 0, then the four ornaments,
  // hence the i + 1 below.
  const auto& kids = w.screen.node(win.first)->children;
  ASSERT_EQ(kids.size(), 5u);
  for (std::size_t i = 0; i < 4; ++i) {
    const headless::Node* n = w.screen.node(kids[i + 1]);
    EXPECT_EQ(n->picture, expected[i].pic);
    EXPECT_EQ(n->anchor_x, expected[i].ax);
    EXPECT_EQ(n->anchor_y, 1);
    EXPECT_EQ(n->x, expected[i].x);
    EXPECT_EQ(n->y, expected[i].y);
    EXPECT_EQ(n->flip_x, expected[i].flipped) << i;
  }
}

TEST(StandardWindow, ProgressBarIsFilledPlacedAndTaggedOnlyWhenGiven) {
  World w;
  int parent = w.hh.host.CQMSpriteNew(false);
  int bar = w.ui.ShowProgressBarWith3Part("public_scheduleBar.png", 100, 50, 0, 0.5, 300, 8, 16, 8,
                                          parent, 0.25, 2, 11);
  const headless::Node* n = w.screen.node(bar);
  EXPECT_EQ(n->percent, 0.25);
  EXPECT_EQ(n->w, 300);
  EXPECT_EQ(n->z, 2);
  EXPECT_EQ(n->tag, 11);
  EXPECT_EQ(std::make_pair(n->x, n->y), std::make_pair(100.0, 50.0));
  int untagged =
      w.ui.ShowProgressBarWith3Part("main_p_exp.png", 0, 0, 0, 0, 10, 1, 1, 1, parent, 1);
  EXPECT_FALSE(w.screen.node(untagged)->tag.has_value());
  // The empty braces give an absent parent, so the bar is made but added to nothing, and its
  // parent reads 0.
  int loose = w.ui.ShowProgressBarWith3Part("main_p_exp.png", 0, 0, 0, 0, 10, 1, 1, 1, {}, 0);
  EXPECT_EQ(w.screen.node(loose)->parent, 0);
}

TEST(ShortageJump, ClosedAssistantShowsTheToastAndNoBox) {
  World w;
  w.assistant_open = false;
  // A screen on the interface layer, given as the node to close: the toast path must leave it
  // standing.
  int screen_root = w.hh.host.CQMSpriteNew(false);
  w.hh.host.CQMAddSpriteToInterFaceLayer(screen_root);
  w.ui.QMJumptoHelperSceneWithoutResource(2, screen_root);
  ASSERT_EQ(w.screen.toasts.size(), 1u);
  EXPECT_EQ(w.screen.toasts[0].text, "你的战魂不足");
  EXPECT_EQ(w.screen.toasts[0].kind, kToastFailure);
  EXPECT_EQ(w.screen.top_box(), 0);
  EXPECT_TRUE(w.screen.exists(screen_root));
}

TEST(ShortageJump, OkClosesTheScreensAndOpensWhereTheResourceComesFrom) {
  struct Case {
    int type;
    const char* question;
    int routed;
    // Absent for the recharge row: the jump opens that screen without setting a category, so the
    // recorded list must stay empty.
    std::optional<int> category;
  };
  const Case cases[] = {
      {1, "您的灵石不足，是否前往小助手查看从哪里获得？", QMgameFunctionType::openHelper, 3000},
      {2, "您的战魂不足，是否前往小助手查看从哪里获得？", QMgameFunctionType::openHelper, 4000},
      {3, "您的声望不足，是否前往小助手查看从哪里获得？", QMgameFunctionType::openHelper, 9000},
      {4, "您的阅历不足，是否前往小助手查看从哪里获得？", QMgameFunctionType::openHelper, 10000},
      {5, "您的灵钻不足，是否前往充值？", QMgameFunctionType::openConsume, std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh world for each case, so the routes and categories hold what this one answer caused.
    World w;
    int a = w.hh.host.CQMSpriteNew(false), b = w.hh.host.CQMSpriteNew(false);
    w.hh.host.CQMAddSpriteToInterFaceLayer(a);
    w.hh.host.CQMAddSpriteToInterFaceLayer(b);
    w.ui.QMJumptoHelperSceneWithoutResource(c.type, a, b);
    int box = w.screen.top_box();
    ASSERT_NE(box, 0);
    EXPECT_EQ(w.screen.node(box)->text, c.question);
    EXPECT_EQ(w.screen.node(box)->box_type, kBoxQuestion);
    w.screen.answer_box(box, kBoxOk);
    EXPECT_FALSE(w.screen.exists(a));
    EXPECT_FALSE(w.screen.exists(b));
    EXPECT_EQ(w.routed, std::vector<int>{c.routed});
    EXPECT_EQ(w.categories, c.category ? std::vector<int>{*c.category} : std::vector<int>{});
  }
}

// Every text of the jump, the toasts, the questions and the names put in them, read through
// the jump's context.
TEST(ShortageJump, EveryTextReadsThroughTheJumpsContext) {
  struct Case {
    int type;
    const char* name;
    const char* toast;
    const char* question;
  };
  const char* helper = "您的%s不足，是否前往小助手查看从哪里获得？";
  const Case cases[] = {
      {1, "灵石", "你的灵石不足", helper},
      {2, "战魂", "你的战魂不足", helper},
      {3, "声望", "你的声望不足", helper},
      {4, "阅历", "你的阅历不足", helper},
      {5, "灵钻", "你的灵钻不足", "您的%s不足，是否前往充值？"},
  };
  // All texts share one context as their key, so the key repeats, which a plain map would not
  // allow.
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) {
    for (const char* t : {c.name, c.toast, c.question}) texts.emplace("资源不足小助手提示", t);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    World w;
    test::translate_in_context(w.hh, texts);
    w.assistant_open = false;
    w.ui.QMJumptoHelperSceneWithoutResource(c.type, std::nullopt);
    ASSERT_EQ(w.screen.toasts.size(), 1u);
    EXPECT_EQ(w.screen.toasts[0].text, test::translated(c.toast));
    w.assistant_open = true;
    w.ui.QMJumptoHelperSceneWithoutResource(c.type, std::nullopt);
    std::string question = test::translated(c.question);
    // The question and the name are translated separately and then joined, so a name put in
    // untranslated fails here. The 2 is the length of %s.
    question.replace(question.find("%s"), 2, test::translated(c.name));
    ASSERT_NE(w.screen.top_box(), 0);
    EXPECT_EQ(w.screen.node(w.screen.top_box())->text, question);
  }
}

TEST(ShortageJump, CancelLeavesTheScreenAndALaterAskWins) {
  World w;
  int first = w.hh.host.CQMSpriteNew(false), second = w.hh.host.CQMSpriteNew(false);
  w.hh.host.CQMAddSpriteToInterFaceLayer(first);
  w.hh.host.CQMAddSpriteToInterFaceLayer(second);
  w.ui.QMJumptoHelperSceneWithoutResource(1, first);
  int box1 = w.screen.top_box();
  w.screen.answer_box(box1, kBoxCancel);
  EXPECT_TRUE(w.screen.exists(first));
  EXPECT_TRUE(w.routed.empty());

  // The older box asks for type 1 and the first screen, the newer for type 5 and the second. OK on
  // the older one must close the second screen and open the recharge screen, which shows that the
  // jump keeps one ask, not one for each box.
  w.ui.QMJumptoHelperSceneWithoutResource(1, first);
  int older = w.screen.top_box();
  w.ui.QMJumptoHelperSceneWithoutResource(5, second);
  w.screen.answer_box(older, kBoxOk);  // acts on the latest ask
  EXPECT_TRUE(w.screen.exists(first));
  EXPECT_FALSE(w.screen.exists(second));
  EXPECT_EQ(w.routed, std::vector<int>{QMgameFunctionType::openConsume});
}

}  // namespace
}  // namespace qm
