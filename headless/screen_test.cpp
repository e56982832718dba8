#include "headless/screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "headless/headless_host.h"
#include "headless/render.h"
#include "host/ops_battle.h"
#include "host/ops_guide.h"
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "testsupport/recorder.h"

namespace qm::headless {
namespace {

using test::Recorder;

struct World {
  HeadlessHost hh;
  Host& h = hh.host;
  Screen& s = hh.screen;
  Recorder logic;
  World() { hh.attach(&logic); }
  int sprite(int parent = 0) {
    int id = h.CQMSpriteNew(false);
    if (parent) h.CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
    return id;
  }
};

// A sheet stays held until each hold is released, and a release of what nothing holds changes
// nothing, though released paths keep their entries for the next battle.
TEST(HostKeeps, HoldCountsReadAsHeldOnlyWhileAHoldRemains) {
  KeepCounts k;
  k.add("a.plist", -1);
  EXPECT_TRUE(k.empty());
  k.add("a.plist", 1);
  k.add("a.plist", 1);
  k.add("b.plist", 1);
  EXPECT_EQ(k.at("a.plist"), 2);
  EXPECT_EQ(k.size(), 2u);
  k.add("a.plist", -1);
  EXPECT_EQ(k.count("a.plist"), 1u);
  k.add("a.plist", -1);
  k.add("a.plist", -1);
  EXPECT_EQ(k.count("a.plist"), 0u);
  EXPECT_THROW(k.at("a.plist"), std::out_of_range);
  k.add("b.plist", -1);
  EXPECT_TRUE(k.empty());
  k.add("a.plist", 1);
  EXPECT_EQ(k.at("a.plist"), 1);
}

TEST(HostKeeps, LogLinesReadBackAsLogged) {
  LogLines log;
  const std::vector<std::string> lines = {"one", "", "【网络】三 three", "four"};
  for (const auto& l : lines) log.push_back(l);
  ASSERT_EQ(log.size(), lines.size());
  std::vector<std::string> read;
  for (std::string_view l : log) read.emplace_back(l);
  EXPECT_EQ(read, lines);
  EXPECT_EQ(log[2], lines[2]);
  log.clear();
  EXPECT_TRUE(log.empty());
  log.push_back("again");
  EXPECT_EQ(log[0], "again");
}

TEST(ScreenTree, LayerResetsRemoveEveryScreenOnTheLayerWithDestructors) {
  World w;
  struct Case {
    void (*add)(Host&, int);
    HostOp<void()> Host::*reset;
    Layer layer;
  };
  const Case cases[] = {
      {[](Host& h, int id) { h.CQMAddSpriteToInterFaceLayer(id); }, &Host::CQMResetInterFaceLayer,
       Layer::Interface},
      {[](Host& h, int id) { h.CQMAddSpriteToMsgBoxLayer(id); }, &Host::CQMResetMsgBoxLayer,
       Layer::MsgBox},
      {[](Host& h, int id) { h.CQMAddSpriteToSceneLayer(id); }, &Host::CQMResetSceneLayer,
       Layer::Scene},
      {[](Host& h, int id) { h.CQMAddSpriteToMenuLayer(id); }, &Host::CQMResetMenuLayer,
       Layer::Menu},
  };
  for (const Case& c : cases) {
    w.logic.calls.clear();
    int root = w.sprite();
    int child = w.sprite(root);
    c.add(w.h, root);
    int other = w.sprite();
    w.h.CQMAddSpriteToUILayer(other);
    w.h.CQMsetScriptDestructor(child, "OnFreed");
    (w.h.*c.reset)();
    EXPECT_FALSE(w.s.exists(root));
    EXPECT_FALSE(w.s.exists(child));
    EXPECT_TRUE(w.s.exists(other)) << "other layers stay";
    EXPECT_TRUE(w.s.exists(w.s.layer(c.layer))) << "the layer itself stays";
    // The menu layer's reset is told to the logic, whose main screen stood there, after the
    // destructors ran.
    std::vector<std::string> told{"OnFreed " + std::to_string(child)};
    if (c.layer == Layer::Menu) told.push_back("dealWithResetMenuLayer");
    EXPECT_EQ(w.logic.calls, told);
  }
}

TEST(ScreenTree, DestructorMayRemoveOtherNodes) {
  World w;
  int a = w.sprite(), b = w.sprite();
  w.h.CQMAddSpriteToInterFaceLayer(a);
  w.h.CQMAddSpriteToInterFaceLayer(b);
  w.h.CQMsetScriptDestructor(a, "OnA");
  w.logic.on_call = [&](std::string_view name) {
    if (name == "OnA") w.h.CQMDelSprite(b);
  };
  w.h.CQMDelSprite(a);
  EXPECT_FALSE(w.s.exists(b));
}

TEST(ScreenTree, ANodeCannotGoUnderItsOwnChild) {
  World w;
  int a = w.sprite();
  int b = w.sprite(a);
  w.h.CQMAddSpriteToSprite(b, a, std::nullopt, std::nullopt);
  EXPECT_EQ(w.s.node(a)->parent, 0);
  EXPECT_EQ(w.s.node(b)->parent, a);
}

TEST(ScreenTree, ChildrenDrawByZOrderThenArrival) {
  World w;
  int root = w.sprite();
  w.h.CQMAddSpriteToUILayer(root);
  int top = w.sprite(), low = w.sprite(), mid = w.sprite();
  w.h.CQMAddSpriteToSprite(root, top, 5, std::nullopt);
  w.h.CQMAddSpriteToSprite(root, low, -1, std::nullopt);
  w.h.CQMAddSpriteToSprite(root, mid, std::nullopt, 3);
  // A child of negative z is drawn before its parent, as a frame behind a button is.
  std::vector<int> order = w.s.all(root);
  EXPECT_EQ(order, (std::vector<int>{low, root, mid, top}));
  EXPECT_EQ(w.h.CQMGetChildByTag(root, 3), mid);
  EXPECT_EQ(w.h.CQMGetChildByTag(root, 4), 0);
}

TEST(ScreenQueries, FindByPictureTextHandlerAndKind) {
  World w;
  int root = w.sprite();
  w.h.CQMAddSpriteToInterFaceLayer(root);
  int btn = w.h.CQMButtonNew("ok_%d.png", 2, "OnOk");
  w.h.CQMAddSpriteToSprite(root, btn, std::nullopt, std::nullopt);
  int label = w.h.CQMQMLabelTFFCreate("确定", "Arial", 20, 0xFFFFFF, 0, 0, 1, 0.5, 0.5);
  w.h.CQMAddSpriteToSprite(btn, label, std::nullopt, std::nullopt);
  EXPECT_EQ(w.s.find_by_picture("ok_%d.png"), std::vector<int>{btn});
  EXPECT_EQ(w.s.find_by_text("确定"), std::vector<int>{label});
  EXPECT_EQ(w.s.find_by_handler("OnOk"), std::vector<int>{btn});
  EXPECT_EQ(w.s.find_by_kind(Kind::Label, root), std::vector<int>{label});
  EXPECT_TRUE(w.s.touch_text("确定")) << "the label's button is touched";
  EXPECT_EQ(w.logic.calls, std::vector<std::string>{"OnOk " + std::to_string(btn)});
  int loose = w.h.CQMButtonNew("x.png", 1, "OnX");
  EXPECT_FALSE(w.s.touch(loose)) << "not on screen";
}

TEST(ScreenActions, TipLayerClosesAtATouchEditBoxKeepsItsLimit) {
  World w;
  int tip = w.h.CQMCreateMarketDropDownBox("OnTipClosed");
  w.h.CQMAddSpriteToMsgBoxLayer(tip);
  EXPECT_TRUE(w.s.touch(tip));
  EXPECT_FALSE(w.s.exists(tip));
  int edit = w.h.CQMCreateEditBox(200, 40, 3, "box.png");
  w.h.CQMAddSpriteToInterFaceLayer(edit);
  w.h.CQMsetEditBoxEndCallBack(edit, "OnEdited");
  EXPECT_TRUE(w.s.type_text(edit, "甲乙丙丁"));
  EXPECT_EQ(w.h.CQMGetEditboxContent(edit), "甲乙丙");
  EXPECT_EQ(w.logic.calls,
            (std::vector<std::string>{"OnTipClosed", "OnEdited " + std::to_string(edit)}));
}

TEST(ScreenActions, DelayedCallsRunWhenDueAndDieWithTheirNode) {
  World w;
  int node = w.sprite();
  w.h.CQMAddSpriteToUILayer(node);
  w.h.CQMDelayCall(node, 1.5, "OnLater");
  w.h.CQMDelayCall(node, 3, "OnMuchLater");
  w.hh.advance_ms(1500);
  EXPECT_EQ(w.s.run_delays(), 1);
  w.h.CQMDelSprite(node);
  w.hh.advance_ms(5000);
  EXPECT_EQ(w.s.run_delays(), 0);
  EXPECT_EQ(w.logic.calls, std::vector<std::string>{"OnLater"});
}

// Countdown labels count once a second of the host's clock: down to their callback value,
// whose handler is called once, and no lower than 0; a stopped one stands; a reset counts again
// from its new value; one that does not count down counts up.
TEST(ScreenActions, CountdownLabelsCountOnTheHostClock) {
  World w;
  int down = w.h.CQMLabelTimerTTF(3, "Arial", 18, 0xFFFFFF, 2, true, 0, "OnZero");
  int stopped = w.h.CQMLabelTimerTTF(9, "Arial", 18, 0xFFFFFF, 2, true, 0, "OnStopped");
  int up = w.h.CQMLabelTimerTTF(5, "Arial", 18, 0xFFFFFF, 2, false, std::nullopt, "");
  for (int id : {down, stopped, up}) w.h.CQMAddSpriteToUILayer(id);
  w.h.CQMStopLabelTimer(stopped);
  EXPECT_EQ(w.s.count_down(), 0);  // the count starts now
  w.hh.advance_ms(999);
  w.s.count_down();
  EXPECT_EQ(w.s.node(down)->text, "00:00:03");
  w.hh.advance_ms(1);
  w.s.count_down();
  EXPECT_EQ(w.s.node(down)->text, "00:00:02");
  w.hh.advance_ms(5000);
  EXPECT_EQ(w.s.count_down(), 1);
  EXPECT_EQ(w.s.node(down)->seconds, 0);
  EXPECT_EQ(w.s.node(stopped)->seconds, 9);
  EXPECT_EQ(w.s.node(up)->seconds, 11);
  w.hh.advance_ms(3000);
  EXPECT_EQ(w.s.count_down(), 0);
  EXPECT_EQ(w.s.node(down)->seconds, 0);
  w.h.CQMLabelTimerResetTime(down, 2, 2, true);
  w.hh.advance_ms(100);
  w.s.count_down();
  w.hh.advance_ms(2000);
  EXPECT_EQ(w.s.count_down(), 1);
  const std::string call = "OnZero " + std::to_string(down);
  EXPECT_EQ(w.logic.calls, (std::vector<std::string>{call, call}));
}

// The host calls the heartbeat on its own clock, as a native host does, once its period is
// set; and what a battle showed is forgotten once its scene has left the screen.
TEST(HostFrames, HeartbeatOnTheClockAndBattleLeftoversCleared) {
  World w;
  w.hh.heartbeat_ms = 1000;
  for (int i = 0; i < 35; ++i) {
    w.hh.advance_ms(100);
    w.hh.frame();
  }
  EXPECT_EQ(std::count(w.logic.calls.begin(), w.logic.calls.end(), "CS_judgeConnect"), 3);
  int scene = w.h.battle.CQMBattleSceneNew("battle.jpg");
  w.h.CQMAddSpriteToSceneLayer(scene);
  w.hh.battle.figures[99] = {};
  w.hh.battle.skill_buttons[98] = {};
  w.hh.frame();
  EXPECT_EQ(w.hh.battle.figures.size(), 1u);
  w.h.CQMDelSprite(scene);
  w.hh.frame();
  EXPECT_TRUE(w.hh.battle.figures.empty() && w.hh.battle.skill_buttons.empty());
  EXPECT_FALSE(w.hh.battle.scene);
  w.hh.battle.figures[99] = {};
  w.hh.begin_fresh_start();
  EXPECT_TRUE(w.hh.battle.figures.empty());
}

// A handler the host calls every frame is found once, yet a later registration, a removal and
// another logic attached are each followed at the next call.
TEST(HostFrames, AHandlerCalledEveryFrameFollowsTheLogicsRegistrations) {
  HeadlessHost hh;
  std::vector<std::string> seen;
  auto handler = [&seen](const char* which) {
    return [&seen, which](int n) { seen.push_back(which + std::to_string(n)); };
  };
  auto first = std::make_unique<Logic>(hh.host);
  first->handlers.add("everyFrame", handler("a"));
  hh.attach(first.get());
  FrameHandler every{"everyFrame"};
  hh.call(every, {Value(1)});
  hh.call(every, {Value(2)});
  first->handlers.add("everyFrame", handler("b"));
  hh.call(every, {Value(3)});
  first->handlers.remove("everyFrame");
  hh.call(every, {Value(4)});
  first->handlers.add("everyFrame", [&](int n) {
    seen.push_back("c" + std::to_string(n));
    first->handlers.remove("everyFrame");  // a handler may take itself away while it runs
  });
  hh.call(every, {Value(5)});
  hh.call(every, {Value(6)});
  Logic second(hh.host);
  second.handlers.add("everyFrame", handler("d"));
  hh.attach(&second);
  hh.call(every, {Value(7)});
  const std::vector<std::string> want = {"a1", "a2", "b3", "c5", "d7"};
  EXPECT_EQ(seen, want);

  // A logic that hands no handler out is called by the name.
  test::Recorder named;
  hh.attach(&named);
  hh.call(every, {Value(8)});
  EXPECT_EQ(named.calls, std::vector<std::string>{"everyFrame 8"});
}

TEST(ScreenDump, IsAStableIndentedTree) {
  World w;
  w.s.picture_sizes["bg.png"] = {200, 100};
  int root = w.sprite();
  w.h.CQMSetSpriteAnchorPoint(root, 0, 0);
  w.h.CQMAddSpriteToInterFaceLayer(root);
  int pic = w.h.CQMSpriteNew(false);
  w.h.CQMSpriteLoadFrame(pic, "bg.png", std::nullopt);
  w.h.CQMSetSpritePosition(pic, 512, 384);
  w.h.CQMAddSpriteToSprite(root, pic, 1, 7);
  int label = w.h.CQMQMLabelTFFCreate("你好 ok", "Arial", 20, 0xFF0000, 10, 20, 1, 0, 1);
  w.h.CQMAddSpriteToSprite(pic, label, std::nullopt, std::nullopt);
  w.h.CQMsetScriptDestructor(root, "OnGone");
  w.h.CQMMsgTextCreateWithString("完成", 0, -1);
  const std::string expected =
      "node pos=(0,0) anchor=(0,0) size=(0,0) on:destructor=\"OnGone\"\n"
      "  picture pic=\"bg.png\" pos=(512,384) anchor=(0.5,0.5) size=(200,100) z=1 tag=7\n"
      "    label text=\"你好 ok\" font=\"Arial\" size=20 colour=#FF0000 pos=(10,20) "
      "anchor=(0,1) size=(70,25)\n";
  EXPECT_EQ(w.s.dump(root), expected);
  std::string all = w.s.dump();
  EXPECT_EQ(all.rfind("layer scene\n", 0), 0u);
  EXPECT_NE(all.find("layer interface\n  node"), std::string::npos);
  EXPECT_NE(all.find("toast text=\"完成\" kind=0\n"), std::string::npos);
  EXPECT_EQ(all, w.s.dump()) << "the same screen dumps the same";
}

TEST(ScreenPicture, WritesAPngOfTheScreen) {
  World w;
  int box = w.h.CQMMsgBoxCreateWithString("确定要离开吗？", 1, "OnAnswer");
  ASSERT_NE(box, 0);
  std::string path = ::testing::TempDir() + "screen_test_" + std::to_string(::getpid()) + ".png";
  std::string error;
  ASSERT_TRUE(write_png(w.s, path, 0, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::remove(path.c_str());
  EXPECT_FALSE(write_png(w.s, "/nonexistent-dir/x.png", 0, &error));
  EXPECT_FALSE(error.empty());
}

// Where each creating operation stands its node: place, anchor, rect and layer.
TEST(ScreenBuild, LabelsStandWhereTheyAreAskedAndRectLabelsWrapInTheirBox) {
  World w;
  int parent = w.sprite();
  int plain = w.h.CQMCreateLabelInSprite(parent, "ab", "Arial", 20, 0x112233, 5, 6, 9, 0.25, 0.75);
  const Node& p = *w.s.node(plain);
  EXPECT_EQ(p.kind, Kind::Label);
  EXPECT_EQ(p.parent, parent);
  EXPECT_EQ(p.tag, 9);
  EXPECT_EQ(p.text, "ab");
  EXPECT_EQ(p.font, "Arial");
  EXPECT_EQ(p.colour, 0x112233);
  EXPECT_EQ(std::tie(p.x, p.y, p.anchor_x, p.anchor_y), std::make_tuple(5.0, 6.0, 0.25, 0.75));
  EXPECT_DOUBLE_EQ(p.w, Screen::text_width("ab", 20));
  EXPECT_DOUBLE_EQ(p.h, 25);
  EXPECT_FALSE(p.rect_w.has_value());

  int boxed = w.h.CQMCreateLabelRectInSprite(parent, "cd", "Arial", 20, 0xFF, 7, 8, 300, 40, 1, 2,
                                             0.5, 0, 4);
  const Node& b = *w.s.node(boxed);
  EXPECT_EQ(b.parent, parent);
  EXPECT_EQ(b.tag, 4);
  EXPECT_EQ(std::tie(b.x, b.y, b.anchor_x, b.anchor_y), std::make_tuple(7.0, 8.0, 0.5, 0.0));
  EXPECT_EQ(b.extra.at("rect"), "300x40");
  EXPECT_EQ(b.extra.at("align"), "1/2");
  EXPECT_EQ(std::tie(b.w, b.h), std::make_tuple(300.0, 40.0));

  int free = w.h.CQMCreateQMLabelTTFWithRect("ef", "Arial", 10, 50, 0, 0, 1, 0xFF, 1, 2, 0, 1);
  const Node& f = *w.s.node(free);
  EXPECT_EQ(f.parent, 0) << "made, not yet added";
  EXPECT_EQ(std::tie(f.x, f.y, f.anchor_x, f.anchor_y), std::make_tuple(1.0, 2.0, 0.0, 1.0));
  EXPECT_EQ(f.extra.at("align"), "0/1");
  EXPECT_DOUBLE_EQ(f.w, 50);
  EXPECT_DOUBLE_EQ(f.h, 12.5) << "height 0: one line of text";
}

TEST(ScreenBuild, ATimerLabelShowsItsClockInItsFont) {
  World w;
  int id = w.h.CQMLabelTimerTTF(3725, "Arial", 16, 0x00FF00, 2, false, 10, "OnTen");
  const Node& t = *w.s.node(id);
  EXPECT_EQ(t.kind, Kind::TimerLabel);
  EXPECT_EQ(t.text, "01:02:05");
  EXPECT_EQ(t.font, "Arial");
  EXPECT_DOUBLE_EQ(t.font_size, 16);
  EXPECT_EQ(t.colour, 0x00FF00);
  EXPECT_EQ(t.seconds, 3725);
  EXPECT_DOUBLE_EQ(t.w, Screen::text_width("01:02:05", 16));
  EXPECT_DOUBLE_EQ(t.h, 20);
  EXPECT_EQ(t.extra.at("format"), "2");
  EXPECT_EQ(t.extra.at("count"), "0");
  EXPECT_EQ(t.callback_at, 10);
  EXPECT_EQ(t.handlers.at("timer"), "OnTen");
}

TEST(ScreenBuild, PicturesAndFramesStandWhereTheyAreAsked) {
  World w;
  w.s.picture_sizes["e.png"] = {30, 20};
  int parent = w.sprite();
  int effect = w.h.CQMDelayLoad(parent, "e.png", 60, 40, 0.5, 0.25);
  const Node& e = *w.s.node(effect);
  EXPECT_EQ(e.kind, Kind::Effect);
  EXPECT_EQ(e.parent, parent);
  EXPECT_EQ(std::tie(e.x, e.y, e.anchor_x, e.anchor_y), std::make_tuple(60.0, 40.0, 0.5, 0.25));
  EXPECT_EQ(std::tie(e.w, e.h), std::make_tuple(30.0, 20.0));

  int frame = w.h.CQMCreateNineSliceSpriteWithFrameName(3, 4, 0, 1, 200, 100, "f.png");
  const Node& f = *w.s.node(frame);
  EXPECT_EQ(f.picture, "f.png");
  EXPECT_EQ(std::tie(f.x, f.y, f.anchor_x, f.anchor_y), std::make_tuple(3.0, 4.0, 0.0, 1.0));
  EXPECT_EQ(std::tie(f.w, f.h), std::make_tuple(200.0, 100.0));

  int ui = w.h.CQMCreateSpriteOnUIData(11, 12, 1, 0, "e.png", 0, 1, 0);
  const Node& u = *w.s.node(ui);
  EXPECT_EQ(std::tie(u.x, u.y, u.anchor_x, u.anchor_y), std::make_tuple(11.0, 12.0, 1.0, 0.0));
  EXPECT_FALSE(u.touchable);
  EXPECT_FALSE(u.visible);
  EXPECT_EQ(u.extra.at("drag"), "1");
}

TEST(ScreenBuild, CoversSpanTheWholeScreenFromTheCorner) {
  World w;
  int root = w.h.CQMCreateSceneBgPic("OnRootGone");
  int close = w.h.CQMNewTouchCloseSprite();
  int drop = w.h.CQMCreateMarketDropDownBox("OnDropClosed");
  for (int id : {root, close, drop}) {
    const Node& c = *w.s.node(id);
    EXPECT_EQ(std::tie(c.anchor_x, c.anchor_y, c.w, c.h), std::make_tuple(0.0, 0.0, 1024.0, 768.0))
        << id;
  }
  EXPECT_EQ(w.s.node(root)->parent, w.s.layer(Layer::Interface));
  EXPECT_EQ(w.s.node(root)->handlers.at("destructor"), "OnRootGone");
  EXPECT_EQ(w.s.node(drop)->handlers.at("close"), "OnDropClosed");

  w.h.CQMSetSpritePosition(root, 100, 50);
  w.h.CQMCreateSceneMask(root);
  ASSERT_EQ(w.s.node(root)->children.size(), 1u);
  const Node& mask = *w.s.node(w.s.node(root)->children[0]);
  EXPECT_EQ(std::tie(mask.anchor_x, mask.anchor_y, mask.w, mask.h),
            std::make_tuple(0.0, 0.0, 1024.0, 768.0));
  EXPECT_EQ(std::tie(mask.x, mask.y), std::make_tuple(-100.0, -50.0));
}

TEST(ScreenBuild, EveryMoveOperationMovesTheNodeAndIgnoresAMissingOne) {
  World w;
  int a = w.sprite(), box = w.h.CQMCreateEditBox(100, 30, 8, "box.png");
  w.h.CQMSetSpritePosition(a, 1, 2);
  EXPECT_EQ(std::tie(w.s.node(a)->x, w.s.node(a)->y), std::make_tuple(1.0, 2.0));
  w.h.CQMSpriteMoveTo(a, 3, 4, 0.5);
  EXPECT_EQ(std::tie(w.s.node(a)->x, w.s.node(a)->y), std::make_tuple(3.0, 4.0));
  w.h.CQMSetEditboxPosition(box, 5, 6);
  EXPECT_EQ(std::tie(w.s.node(box)->x, w.s.node(box)->y), std::make_tuple(5.0, 6.0));
  w.h.CQMSpriteMoveTo(9999, 1, 1, 0);
  w.h.CQMSetEditboxPosition(9999, 1, 1);
  EXPECT_FALSE(w.s.exists(9999));
}

TEST(ScreenBuild, ASheetIsListedOnceHoweverItArrives) {
  World w;
  w.h.CQMaddSpriteFramesWithFile("a.plist");
  w.h.CQMaddSpriteFramesWithFile("a.plist");
  w.h.CQMinitLoadingData();
  w.h.CQMNeedLoadingAddSpriteFramesWithFile("a.plist");
  w.h.CQMNeedLoadingAddSpriteFramesWithFile("b.plist");
  EXPECT_EQ(w.s.loaded_plists, (std::vector<std::string>{"a.plist", "b.plist"}));
  EXPECT_EQ(w.s.loading_plists, (std::vector<std::string>{"a.plist", "b.plist"}));
}

// Operations that read state back never throw: a wrong id or a node of another kind yields the
// default and is named in the host log with the operation.
TEST(ScreenState, WrongIdsAndKindsYieldDefaultsAndAreLogged) {
  World w;
  int plain = w.sprite(w.s.layer(Layer::UI));
  EXPECT_EQ(w.h.CQMGetScrollCurPage(plain), 0);
  EXPECT_TRUE(w.hh.logged("headless: CQMGetScrollCurPage: #" + std::to_string(plain) +
                          " is a node, not a pageview"));
  EXPECT_EQ(w.h.CQMGetScrollCurPage(4242), 0);
  EXPECT_TRUE(w.hh.logged("headless: CQMGetScrollCurPage: no object #4242"));
  EXPECT_EQ(w.h.CQMgetUISlidePositionY(4242), 0.0);
  EXPECT_EQ(w.h.CQMGetNewButtonCurrentState(4242), 1);
  EXPECT_EQ(w.h.CQMGetEditboxContent(4242), "");
  w.h.CQMDelSprite(4243);
  EXPECT_TRUE(w.hh.logged("headless: CQMDelSprite: no object #4243"));
  w.h.CQMAddSpriteToSprite(4244, plain, std::nullopt, std::nullopt);
  EXPECT_TRUE(w.hh.logged("headless: CQMAddSpriteToSprite: no object #4244"));
  EXPECT_EQ(w.s.node(plain)->parent, w.s.layer(Layer::UI));
}

TEST(ScreenState, ReadBackStateIsTypedAndDumped) {
  World w;
  int view = w.h.CQMCreateScrollPageView(w.s.layer(Layer::UI), 3, 100, 100, 50, true, 0, 0);
  EXPECT_EQ(w.h.CQMGetScrollCurPage(view), 1);
  w.h.CQMSetScrollCurPage(view, 3);
  EXPECT_EQ(w.h.CQMGetScrollCurPage(view), 3);
  int slide = w.h.CQMCreateUISlide(100, 100, false, true, 0);
  w.h.CQMsetUISlidePositionY(slide, -12.5);
  EXPECT_EQ(w.h.CQMgetUISlidePositionY(slide), -12.5);
  int btn = w.h.CQMCreateNewButton("", "a.png", "", "");
  EXPECT_EQ(w.h.CQMGetNewButtonCurrentState(btn), 1);
  w.h.CQMSetNewButtonChangeState(btn);
  EXPECT_EQ(w.h.CQMGetNewButtonCurrentState(btn), 2);
  int edit = w.h.CQMCreateEditBox(100, 30, 4, "frame.png");
  w.h.CQMSetEditboxinputFlag(edit, 0);
  w.h.CQMAddSpriteToUILayer(edit);
  EXPECT_TRUE(w.s.node(edit)->hides_text());
  EXPECT_TRUE(w.s.type_text(edit, "abcdef"));
  EXPECT_EQ(w.h.CQMGetEditboxContent(edit), "abcd");
  std::string dump = w.s.dump();
  EXPECT_NE(dump.find("page=3"), std::string::npos) << dump;
  EXPECT_NE(dump.find("max=4 inputFlag=0"), std::string::npos) << dump;
}

// A test replaces any single operation; calling one left empty is reported in the host log by
// name and yields the default, and the logic goes on.
TEST(HostOps, AMissingOperationIsReportedInTheHostLog) {
  HeadlessHost hh;
  hh.host.CQMSpriteNew = nullptr;
  hh.host.CQMGetEditboxContent = nullptr;
  EXPECT_EQ(hh.host.CQMSpriteNew(false), 0);
  EXPECT_EQ(hh.host.CQMGetEditboxContent(7), "");
  EXPECT_TRUE(hh.logged("error:运行了未注册的C函数CQMSpriteNew"));
  EXPECT_TRUE(hh.logged("error:运行了未注册的C函数CQMGetEditboxContent"));
  // Without a log op, the report still goes somewhere (standard error) and nothing loops.
  hh.host.CQMLogDebug = nullptr;
  std::size_t before = hh.log_lines.size();
  EXPECT_EQ(hh.host.CQMSpriteNew(false), 0);
  EXPECT_EQ(hh.log_lines.size(), before);
}

}  // namespace
}  // namespace qm::headless

namespace qm::headless {
namespace {

// The portal is touched again and again while its choice stands: one label, not a pile; once
// the interface is cleared, the next touch opens it afresh.
TEST(SceneWorld, ThePortalsChoiceIsOneLabelHoweverOftenItOpens) {
  World w;
  for (int i = 0; i < 3; ++i) w.h.scene.CQMCreateDuplicateChooseInterface();
  EXPECT_EQ(w.s.find_text_containing("选择副本").size(), 1u);
  EXPECT_EQ(w.hh.scene.dungeon_choice_opens, 3);
  w.h.CQMRemoveChildFromParent(w.hh.scene.dungeon_choice_label);
  w.h.scene.CQMCreateDuplicateChooseInterface();
  EXPECT_EQ(w.s.find_text_containing("选择副本").size(), 1u);
}

}  // namespace
}  // namespace qm::headless

namespace qm::headless {
namespace {

// A floating text is on the screen from its showing for its time on the host's clock; one the
// queue holds waits, and its time begins when the queue plays it.
TEST(ScreenToasts, AFloatingTextLeavesTheDumpWhenItsTimeIsUp) {
  World w;
  w.h.CQMMsgTextCreateWithString("领取成功", 0, -1);
  w.h.CQMMsgTextCreateWithString("活跃度+15", 0, 0);
  EXPECT_NE(w.s.dump().find("toast text=\"领取成功\""), std::string::npos);
  w.hh.advance_ms(kToastShowMs - 1);
  EXPECT_NE(w.s.dump().find("toast text=\"领取成功\""), std::string::npos);
  w.hh.advance_ms(1);
  EXPECT_EQ(w.s.dump().find("领取成功"), std::string::npos);
  EXPECT_EQ(w.s.json().find("领取成功"), std::string::npos) << w.s.json();
  EXPECT_NE(w.s.dump().find("toast(held) text=\"活跃度+15\""), std::string::npos);
  w.h.CQMMsgTextPlayHoldingArray();
  w.hh.advance_ms(kToastShowMs - 1);
  EXPECT_NE(w.s.dump().find("toast text=\"活跃度+15\""), std::string::npos);
  w.hh.advance_ms(1);
  EXPECT_EQ(w.s.dump().find("活跃度+15"), std::string::npos);
  EXPECT_EQ(w.s.toasts.size(), 2u);  // what was said is still told
}

// The host's actions timed by their arguments end on its clock and call their end handler: a
// play-once after its frames, a repeat after its rounds, a fly-back after its flight (sooner
// when a step lands it); one repeated without end stays.
TEST(ScreenActions, PlayOnceAndRepeatsEndOnTheHostsClock) {
  World w;
  const int ui = w.s.layer(Layer::UI);
  const int fire = w.sprite(ui);
  w.h.CQMPlayOnceAndRemove(fire, 0, 4, 0.2);
  const int glow = w.sprite(ui);
  w.h.CQMSpriteLoadFrames(glow, "rect_fang_%05d.png", 12);
  w.h.CQMAnimateRepeat(glow, 0.1, 5, "QMRepeatEnd");
  const int ring = w.sprite(ui);
  w.h.CQMRotateRepeat(ring, 1, 2, "QMRingEnd");
  const int forever = w.sprite(ui);
  w.h.CQMAnimateRepeat(forever, 0.1, -1, "QMForeverEnd");
  const int back = w.sprite(ui);
  w.h.CQMBackToUIButton(back, 900, 700, "QMCloseGift");
  const int landed = w.sprite(ui);
  w.h.CQMBackToUIButton(landed, 900, 700, "QMSkillLanded");
  auto frame_at = [&](std::int64_t ms) {
    w.hh.advance_ms(ms - w.hh.tick_ms);
    w.hh.frame();
  };
  EXPECT_TRUE(w.s.finish_action(landed));  // landed by a step before its time
  frame_at(799);
  EXPECT_TRUE(w.s.exists(fire));
  frame_at(800);
  EXPECT_FALSE(w.s.exists(fire));
  auto count = [&](const std::string& name) {
    return std::count(w.logic.calls.begin(), w.logic.calls.end(), name);
  };
  frame_at(Screen::kFlyBackMs - 1);
  EXPECT_EQ(count("QMCloseGift"), 0);
  frame_at(Screen::kFlyBackMs);
  EXPECT_EQ(count("QMCloseGift"), 1);
  EXPECT_EQ(w.s.dump(back).find("flyTo="), std::string::npos);
  frame_at(5999);
  EXPECT_EQ(count("QMRepeatEnd"), 0);
  frame_at(6000);
  EXPECT_EQ(count("QMRepeatEnd"), 1);
  EXPECT_EQ(w.s.dump(glow).find("animate="), std::string::npos);
  EXPECT_TRUE(w.s.exists(glow));
  frame_at(60000);
  EXPECT_EQ(count("QMRingEnd"), 1);
  EXPECT_EQ(count("QMForeverEnd"), 0);
  EXPECT_EQ(count("QMCloseGift"), 1);
  EXPECT_EQ(count("QMSkillLanded"), 1);  // once: the step's landing ended its flight
}

// A repeat ended on its time and started again (as an end handler starts the next round), and
// another node's repeat started after an end: each shows its own setting and ends on time.
TEST(ScreenActions, RepeatsStartedAgainAfterAnEndShowAndEndAsTheFirst) {
  World w;
  const int ui = w.s.layer(Layer::UI);
  const int ring = w.sprite(ui);
  const int glow = w.sprite(ui);
  auto frame_at = [&](std::int64_t ms) {
    w.hh.advance_ms(ms - w.hh.tick_ms);
    w.hh.frame();
  };
  auto count = [&](const std::string& name) {
    return std::count(w.logic.calls.begin(), w.logic.calls.end(), name);
  };
  w.h.CQMRotateRepeat(ring, 1, 2, "QMRingEnd");
  frame_at(2000);
  EXPECT_EQ(count("QMRingEnd"), 1);
  EXPECT_EQ(w.s.dump(ring).find("rotate="), std::string::npos);
  w.h.CQMAnimateRepeat(glow, 0.5, 2, "QMGlowEnd");
  EXPECT_NE(w.s.dump(glow).find("animate=\"0.5x2\""), std::string::npos);
  EXPECT_EQ(w.s.dump(glow).find("rotate="), std::string::npos);
  w.h.CQMRotateRepeat(ring, 1, 3, "QMRingEnd");
  EXPECT_NE(w.s.dump(ring).find("rotate=\"1x3\""), std::string::npos);
  frame_at(3000);
  EXPECT_EQ(count("QMGlowEnd"), 1);
  EXPECT_EQ(w.s.dump(glow).find("animate="), std::string::npos);
  EXPECT_NE(w.s.dump(ring).find("rotate=\"1x3\""), std::string::npos);
  frame_at(4999);
  EXPECT_EQ(count("QMRingEnd"), 1);
  frame_at(5000);
  EXPECT_EQ(count("QMRingEnd"), 2);
  EXPECT_EQ(w.s.dump(ring).find("rotate="), std::string::npos);
}

TEST(ScreenPictures, ANameWithoutArtReadsWithoutItsFrameFieldAndExtension) {
  EXPECT_EQ(picture_label("button/btn_common_%03d.png"), "btn_common");
  EXPECT_EQ(picture_label("main_icon_iconBottom_00%d.png"), "main_icon_iconBottom");
  EXPECT_EQ(picture_label("jianxianM_stand_%04d.png"), "jianxianM_stand");
  EXPECT_EQ(picture_label("res/pic/JX0.pvr.ccz"), "JX0");
  EXPECT_EQ(picture_label("main_icon_iconBottom_004.png"), "main_icon_iconBottom_004");
  EXPECT_EQ(picture_label("rect_fang_%05d.png"), "rect_fang");
}

}  // namespace
}  // namespace qm::headless

namespace qm::headless {
namespace {

// The guide's description stands above what it points at, unless the screen shows a text there
// (a story's line just above its next button): then beside it, covering no text. A window over
// what it points at hides the pointer until the window goes.
TEST(GuidePointer, TheDescriptionCoversNoTextTheScreenShows) {
  World w;
  auto overlaps = [](const Screen::Box& a, const Screen::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
  };
  int next = w.h.CQMButtonNew("click.png", 1, "QMClickPlot");
  w.h.CQMSetSpritePosition(next, 670, 82);
  w.h.CQMAddSpriteToInterFaceLayer(next);
  w.h.guide.CQMGuideRender(next, 1, "和妹子继续对话吧～", 0, 6, std::nullopt);
  auto pointers = guides_shown(w.s);
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_EQ(pointers[0].text, "和妹子继续对话吧～");
  const Screen::Box button = w.s.world_box(next);
  EXPECT_GE(pointers[0].box.y, button.y + button.h);  // nothing there: above it
  int line = w.h.CQMCreateLabelInSprite(w.s.layer(Layer::Interface), "少侠，池中那位是我的姐姐",
                                        "Arial", 28, 0xFFFF00, 500, 125, 0, 0.5, 0.5);
  pointers = guides_shown(w.s);
  ASSERT_EQ(pointers.size(), 1u);
  EXPECT_FALSE(overlaps(pointers[0].box, w.s.world_box(line)));
  EXPECT_FALSE(overlaps(pointers[0].box, button));
  // A window over the guided button: no finger reaches it, so no pointer calls for one.
  int window = w.h.CQMCreateSceneBgPic("");
  w.h.CQMCreateSceneMask(window);
  EXPECT_TRUE(guides_shown(w.s).empty());
  w.h.CQMRemoveChildFromParent(window);
  EXPECT_EQ(guides_shown(w.s).size(), 1u);
  w.h.guide.CQMGuideRender(next, 1, "", 1, 6, std::nullopt);
  EXPECT_TRUE(guides_shown(w.s).empty());
}

}  // namespace
}  // namespace qm::headless
