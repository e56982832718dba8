#include "headless/screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "headless/headless_host.h"
#include "headless/render.h"

namespace qm::headless {
namespace {

// A logic stand-in: records handler calls by name.
class Recorder : public LogicEntry {
 public:
  void loop() override {}
  Value call(std::string_view handler, std::span<const Value> args) override {
    std::string line(handler);
    for (const Value& a : args) line += " " + a.as_text();
    calls.push_back(line);
    if (on_call) on_call(handler);
    return Value();
  }
  bool has_handler(std::string_view) const override { return true; }
  std::vector<std::string> calls;
  std::function<void(std::string_view)> on_call;
};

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
    EXPECT_EQ(w.logic.calls, std::vector<std::string>{"OnFreed " + std::to_string(child)});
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
  std::vector<int> order = w.s.all(root);
  EXPECT_EQ(order, (std::vector<int>{root, low, mid, top}));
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

}  // namespace
}  // namespace qm::headless
