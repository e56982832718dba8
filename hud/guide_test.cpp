// The new-player guide over a running logic: the records through the gateway and the real
// receive path, the pointer the headless host draws once a target registers, the touch on a
// guided object reported back by the host, and the main screen and the bag registering their
// targets.
#include "hud/guide.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

namespace P = prot_newGuide_id;

struct GuideFixture : ::testing::Test {
  test::World w;
  Logic& L = w.L;
  Guide& g = L.hud.guide;
  headless::HeadlessHost& hh = w.hh;

  GuideFixture() {
    w.use_plain_connect_slots();
    EXPECT_GE(w.connect(), 0);
    L.golbalCharData().classId = 1;
    g.QMGuideInitData();
  }
  void records(const std::string& text, int result = 0) {
    w.deliver(P::S2C_protnewGuide_Query, {{"newGuidestr", Value(text)}, {"result", Value(result)}});
  }
  std::vector<std::string> reports() {
    std::vector<std::string> out;
    for (const auto& r : w.sent(P::C2S_protnewGuide_New)) out.push_back(r.s("newcode"));
    return out;
  }
  int button(const char* picture) {
    int id = L.host.CQMButtonNew(picture, 2, "OnTouched");
    L.host.CQMAddSpriteToMenuLayer(id);
    return id;
  }
};

TEST_F(GuideFixture, StartingAGuideSendsItsFirstStepAndItsPointerWaitsForTheTarget) {
  EXPECT_EQ(w.sent(P::C2S_protnewGuide_Query).size(), 1u);
  // Before the records no guide starts.
  g.QMGuideSetStatusWithLevel(3);
  EXPECT_FALSE(g.record(11));
  records("9,1|10,0||bad");
  // Guide 13 has no start condition: it starts with the records; 9 and 10 keep theirs.
  EXPECT_EQ(g.record(13), 1);
  EXPECT_EQ(g.record(9), 1);
  EXPECT_EQ(g.record(10), 0);
  EXPECT_EQ(reports(), (std::vector<std::string>{"13,1"}));
  EXPECT_TRUE(hh.guide.pointers().empty());  // the bag button is not on screen yet

  const int bag = button("bag.png");
  g.QMGuideRegTargetWithObjId(bag, 1, guide_layer::guideMenulayer);
  ASSERT_NE(hh.guide.pointer_on(bag), nullptr);
  EXPECT_EQ(hh.guide.pointer_on(bag)->description, "新背包开放！");
  EXPECT_EQ(hh.guide.pointer_on(bag)->layer, guide_layer::guideMenulayer);
  // A pointer on a bottom-bar button lights the closed bar's toggle.
  EXPECT_EQ(g.bar_pointers(), 1);
  EXPECT_EQ(L.hud.icons.slot(9)->flag, 1);

  // A second object under a bound target takes it over: the pointer moves to it.
  const int other = button("other.png");
  g.QMGuideRegTargetWithObjId(other, 1, guide_layer::guideMenulayer);
  EXPECT_EQ(g.bound_object(1), other);
  EXPECT_FALSE(g.bound_target(bag));
  EXPECT_EQ(hh.guide.pointer_on(bag), nullptr);
  ASSERT_NE(hh.guide.pointer_on(other), nullptr);
  EXPECT_EQ(g.bar_pointers(), 1);

  // The touch on the guided button reaches the guide through the host.
  ASSERT_TRUE(hh.screen.touch(other));
  EXPECT_EQ(g.record(13), 2);
  EXPECT_EQ(hh.guide.pointer_on(other), nullptr);
  EXPECT_EQ(L.hud.icons.slot(9)->flag, 0);
  EXPECT_EQ(reports().back(), "13,2");
}

TEST_F(GuideFixture, LevelsStartAndFinishGuidesAndAFailedListBlocksStarts) {
  records("");
  w.clear_sent();
  g.QMGuideSetStatusWithLevel(0);
  EXPECT_TRUE(reports().empty());
  // Level 6 starts guide 11 and finishes it at once; level 10 finishes the bag's guide.
  g.QMGuideSetStatusWithLevel(10);
  auto sent = reports();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "11,1"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "11,0"), sent.end());
  EXPECT_NE(std::find(sent.begin(), sent.end(), "13,0"), sent.end());
  EXPECT_EQ(g.record(11), 0);
  g.QMGuideActiveGuide(11);  // finished guides never start again
  EXPECT_EQ(g.record(11), 0);

  g.QMGuideInitData();
  records("", -1);
  EXPECT_FALSE(g.list_received());
  g.QMGuideSetStatusWithLevel(3);
  EXPECT_FALSE(g.record(11));
}

TEST_F(GuideFixture, TasksExtraTargetsAndGivingWay) {
  records("13,0");
  // Guide 12 starts with its task; an extra target (card 311) moves it on as the card 313 does.
  g.QMGuideSetStatusWithQuest(1009, 0);
  EXPECT_EQ(g.record(12), 1);
  g.QMGuideTargetEventHandler(311);
  EXPECT_EQ(g.record(12), 2);
  g.QMGuideSetStatusWithQuest(1010, 0);
  EXPECT_EQ(g.record(12), 0);

  // Guide 10 points at the auto-walk button; guide 11 started on the same target makes it give
  // way to its next step.
  g.QMGuideSetStatusWithQuest(1001, 0);
  ASSERT_EQ(g.record(10), 1);
  g.QMGuideSetStatusWithLevel(2);
  EXPECT_EQ(g.record(11), 1);
  EXPECT_EQ(g.record(10), 2);
  // The class picks the skill of guide 11's second step.
  L.golbalCharData().classId = 3;
  g.QMGuideTargetEventHandler(321);
  EXPECT_EQ(g.record(11), 2);
  g.QMGuideTargetEventHandler(42339);
  EXPECT_EQ(g.record(11), 2);
  g.QMGuideTargetEventHandler(42639);
  EXPECT_EQ(g.record(11), 0);
}

TEST_F(GuideFixture, TheBagsGuideSendsOneReportAStep) {
  records("");
  for (std::int64_t target : {1, 38000, 162, 161}) g.QMGuideTargetEventHandler(target);
  g.QMGuideTargetEventHandler(161);  // no current step names it any more
  EXPECT_EQ(reports(), (std::vector<std::string>{"13,1", "13,2", "13,3", "13,4", "13,5"}));
}

TEST_F(GuideFixture, ARefusedReportIsLogged) {
  records("");
  const std::size_t before = hh.log_lines.size();
  w.deliver(P::S2C_protnewGuide_New, {{"result", Value(-3)}});
  bool said = false;
  for (std::size_t i = before; i < hh.log_lines.size(); ++i) {
    said = said || hh.log_lines[i].find("服务器拒绝了引导记录") != std::string::npos;
  }
  EXPECT_TRUE(said);
}

// The main screen registers its bag button; rebuilt after a scene change, its new button takes
// the target and shows the pointer again.
TEST_F(GuideFixture, ThePointerComesBackWhenTheMainScreenIsRebuilt) {
  L.g.globalBeInGameScene = true;
  w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", Value("1|9")}, {"result", Value(0)}});
  records("");
  L.hud.mainUi.QMCreateMainUIForScene();
  auto bag_button = [&] {
    for (const auto& b : L.hud.mainUi.ids.bottomBarBtv) {
      if (b.id == 1) return *b.object;
    }
    return 0;
  };
  const int first = bag_button();
  ASSERT_NE(first, 0);
  EXPECT_EQ(g.bound_object(1), first);
  EXPECT_NE(hh.guide.pointer_on(first), nullptr);
  EXPECT_EQ(g.bound_object(10), L.hud.mainUi.ids.openToolBtv);

  L.hud.mainUi.QMCreateMainUIForScene();
  const int second = bag_button();
  ASSERT_NE(second, first);
  EXPECT_EQ(g.bound_object(1), second);
  EXPECT_NE(hh.guide.pointer_on(second), nullptr);
  EXPECT_EQ(g.bar_pointers(), 1);  // the old pointer went with its button
}

// A reset layer takes every object on it: the bindings registered on that layer go (and the
// bottom bar's light with the bag button's pointer), those of other layers stay, and the
// objects built after it take their targets and pointers again.
TEST_F(GuideFixture, ALayerResetDropsTheBindingsRegisteredOnItOnly) {
  records("");
  ASSERT_EQ(g.record(13), 1);
  const int bag = button("bag.png");
  g.QMGuideRegTargetWithObjId(bag, 1, guide_layer::guideMenulayer);
  const int close = L.host.CQMButtonNew("close.png", 2, "OnTouched");
  L.host.CQMAddSpriteToInterFaceLayer(close);
  g.QMGuideRegTargetWithObjId(close, 161, guide_layer::guideInterfaceLayer);
  ASSERT_EQ(g.bar_pointers(), 1);
  ASSERT_EQ(g.bindings().size(), 2u);
  EXPECT_EQ(g.bindings()[0].target, 1);
  EXPECT_EQ(g.bindings()[0].layer, guide_layer::guideMenulayer);

  L.host.CQMResetMenuLayer();
  g.QMGuideResetLayer(guide_layer::guideMenulayer);
  EXPECT_FALSE(g.bound_object(1));
  EXPECT_FALSE(g.bound_target(bag));
  EXPECT_EQ(g.bound_object(161), close);
  EXPECT_EQ(g.bar_pointers(), 0);
  ASSERT_EQ(g.bindings().size(), 1u);
  EXPECT_EQ(g.bindings()[0].object, close);

  const int again = button("bag.png");
  g.QMGuideRegTargetWithObjId(again, 1, guide_layer::guideMenulayer);
  EXPECT_NE(hh.guide.pointer_on(again), nullptr);
  EXPECT_EQ(g.bar_pointers(), 1);
}

}  // namespace
}  // namespace qm
