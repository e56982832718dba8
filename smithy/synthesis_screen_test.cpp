// The synthesis screen against the local test server's makes over loopback: the tab row, the
// count rules of the gem tab, the quick-make price, the requests carrying the recipe index, the
// reply texts, and the recipe kept chosen after a make.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "account/account.h"
#include "devserver/bag.h"
#include "devserver/smithy.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "smithy/smithy.h"
#include "smithy/synthesis.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;

class SynthesisScreenWorld : public test::World {
 public:
  SynthesisScreenWorld() {
    use_plain_connect_slots();
    sheet.charId = kMe;
    sheet.level = 30;
    sheet.gold = 100000;
    sheet.diamond = 1000;
    svc.me = [this](int) { return &sheet; };
    svc.bag = &bag;
    svc.send_detail = [this](devserver::Gateway& g, int conn) { g.send(conn, 13, detail()); };
    bag.bag.items.clear();
    bag.bag.pieces.clear();
    bag.bag.worn.clear();
    bag.serve_on(gateway());
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    L.g.globalCharId = kMe;
  }
  devserver::Fields detail() const {
    return {{"charId", kMe},          {"charJobs", sheet.job},        {"charLevel", sheet.level},
            {"charGold", sheet.gold}, {"charDiamond", sheet.diamond}, {"charVIPLevel", 0}};
  }
  bool settle() {
    bool idle = run_until([&] { return !hh.busy; }, 300);
    for (int k = 0; k < 3; ++k) frame();
    return idle;
  }
  void enter(const std::string& features = "6") {
    deliver(13, detail());
    deliver(3201, {{"result", 0}, {"quickbarstr", features}});
    L.account.handover.steps.sGetBagInfo();
    settle();
  }
  void open(int tab) {
    L.router.QMgameOpenOneFunction(kRouterOpenSynthesis, {Value(false), Value(tab)});
    settle();
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  bool usable(int button) { return hh.screen.node(button)->enabled; }
  Synthesis& s() { return L.smithy.synthesis; }
  int row_of(int index) const {
    for (const auto& [row, r] : L.smithy.synthesis.obj.scrollIcons) {
      if (r.index == index) return row;
    }
    return 0;
  }
  int header_of(int group) const {
    const auto& s = L.smithy.synthesis;
    for (const auto& [header, position] : s.obj.scrollIconsFather) {
      if (s.logicNo.list[static_cast<std::size_t>(position - 1)].fatherNode == group) return header;
    }
    return 0;
  }
  devserver::CharacterSheet sheet;
  devserver::BagService bag;
  devserver::SmithyService svc;
};

TEST(SynthesisScreen, TabRowByOpenFeatures) {
  SynthesisScreenWorld w;
  w.sheet.level = 40;
  w.enter("6");
  w.open(4);
  EXPECT_TRUE(w.toast("功能还未开放"));
  EXPECT_FALSE(w.s().logicNo.ifOpen);
  w.open(1);
  ASSERT_TRUE(w.s().logicNo.ifOpen);
  std::vector<double> xs;
  for (const auto& t : w.s().obj.LabelBtv) xs.push_back(w.hh.screen.node(t.object)->x);
  EXPECT_EQ(xs, (std::vector<double>{308, 444, 580}));
  // The advance tab joins the open screen's row when it opens.
  w.L.hud.functionOpen.QMSendOpenFunction(kFuncAdvance);
  w.settle();
  xs.clear();
  for (const auto& t : w.s().obj.LabelBtv) xs.push_back(w.hh.screen.node(t.object)->x);
  EXPECT_EQ(xs, (std::vector<double>{240, 376, 512, 648}));
  // Suit groups stand by key descending.
  ASSERT_FALSE(w.s().logicNo.list.empty());
  EXPECT_GT(w.s().logicNo.list.front().fatherNode, w.s().logicNo.list.back().fatherNode);
}

// Each tab's help line and its cost and count captions read through the contexts of the
// screen's text table: a text read under another context shows untranslated.
TEST(SynthesisScreen, EachTabsTextsReadThroughTheirContexts) {
  struct Case {
    int tab;
    const char* help;
    const char* cost;
    const char* count;
  };
  const Case cases[] = {
      {1, "合成的装备会比一般副本掉落的装备属性要高，还附带套装属性。", "制造所需", "制造数量"},
      {2, "快速合成可以补充缺少的宝石，也可以快速合成高级的宝石。", "制造所需", "制造数量"},
      {3, "可以合成更高品质的道具，也可以合成珍稀的材料。", "制造所需", "制造数量"},
      {4, "装备升阶可以让装备提升至传说的品质。", "升阶所需", "升阶数量"},
  };
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) {
    texts.emplace("合成界面，下标提示", c.help);
    texts.emplace("合成界面，显示", c.cost);
    texts.emplace("合成界面，显示", c.count);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    SynthesisScreenWorld w;
    test::translate_in_context(w.hh, texts);
    w.enter("6|35");
    w.open(c.tab);
    for (const char* t : {c.help, c.cost, c.count}) {
      EXPECT_FALSE(w.hh.screen.find_by_text(test::translated(t)).empty()) << t;
    }
  }
}

TEST(SynthesisScreen, GemTabCountsAndQuickMake) {
  SynthesisScreenWorld w;
  w.bag.bag.items = {{34000, 6, 0}};
  w.enter();
  w.open(2);
  auto& n = w.s().logicNo;
  auto& o = w.s().obj;
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 20);
  EXPECT_EQ(n.sendCount, 2);
  EXPECT_TRUE(w.usable(o.makeBtv));
  EXPECT_FALSE(w.usable(o.makeSoonBtv));
  // Two makeable and a count of 3: only quick-make is offered.
  w.hh.screen.touch(o.addBtv);
  EXPECT_EQ(n.sendCount, 3);
  EXPECT_FALSE(w.usable(o.makeBtv));
  EXPECT_TRUE(w.usable(o.makeSoonBtv));
  EXPECT_EQ(w.hh.screen.node(o.sendCount)->text, "3");
  EXPECT_EQ(n.cost, 1500);
  for (int k = 0; k < 120; ++k) w.hh.screen.touch(o.addBtv);
  EXPECT_EQ(n.sendCount, 99);
  EXPECT_FALSE(w.usable(o.addBtv));

  // Five makes needing 3 with 7 owned: 8 gems to buy at the gem's diamond price (5).
  w.bag.give_items(w.gateway(), 0, 34000, 1, 0);
  w.settle();
  w.hh.screen.touch(o.closeBtv);
  w.open(2);
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->count, 2);
  for (int k = 0; k < 3; ++k) w.hh.screen.touch(o.addBtv);
  ASSERT_EQ(n.sendCount, 5);
  w.clear_sent();
  w.hh.screen.touch(o.makeSoonBtv);
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "宝石不足，是否花费40灵钻购买8个一级物攻石 ?");
  EXPECT_TRUE(w.sent(protEquipProductGemImmediateEx_C2S_Id).empty()) << "nothing before OK";
  w.hh.screen.answer_box(box, 1);
  auto sent = w.sent_one(protEquipProductGemImmediateEx_C2S_Id);
  EXPECT_EQ(sent.i("gemId"), 20) << "the recipe index, not the gem";
  EXPECT_EQ(sent.i("count"), 5);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("合成成功"));
  EXPECT_EQ(w.L.items.QMGetBagItemCount(34001), 5);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(34000), 0);
  EXPECT_EQ(w.sheet.diamond, 960);
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 21) << "the made recipe is used up: the group's first makeable";
  EXPECT_EQ(n.sendCount, 1);

  // The quick-make reply's own texts.
  w.deliver(protEquipProductGemImmediateEx_S2C_Id, {{"result", -2}});
  EXPECT_TRUE(w.toast("灵钻不足"));
  w.deliver(protEquipProductGemEx_S2C_Id, {{"result", -2}});
  EXPECT_TRUE(w.toast("材料不足"));
}

// A result the screen has no text of its own for says what the error table says of it, for a
// make and a quick-make alike.
TEST(SynthesisScreen, AnUnlistedResultShowsTheErrorText) {
  SynthesisScreenWorld w;
  w.enter();
  w.open(2);
  ASSERT_TRUE(w.s().logicNo.ifOpen);
  const int replies[] = {protEquipProductSuitEx_S2C_Id, protEquipProductGemEx_S2C_Id,
                         protEquipProductGemImmediateEx_S2C_Id, protEquipProductItemEx_S2C_Id,
                         protEquipProductAdvanceEx_S2C_Id};
  for (int id : replies) {
    for (std::int64_t code : {5, 2, 999999}) {
      w.hh.screen.toasts.clear();
      w.deliver(id, {{"result", code}});
      ASSERT_EQ(w.hh.screen.toasts.size(), 1u) << id << "/" << code;
      EXPECT_EQ(w.hh.screen.toasts.back().text, w.L.net.QMGetErrstr(code)) << id << "/" << code;
    }
  }
  EXPECT_TRUE(w.toast("系统错误")) << "a code of no row";
}

TEST(SynthesisScreen, MakeKeepsTheRecipeChosenOrTheFirstStillMakeable) {
  SynthesisScreenWorld w;
  w.bag.bag.items = {{31000, 7, 0}, {31100, 3, 0}, {31101, 3, 0}};
  w.enter();
  w.open(3);
  auto& n = w.s().logicNo;
  auto& o = w.s().obj;
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 60);
  EXPECT_EQ(n.sendCount, 2);
  EXPECT_FALSE(w.usable(o.addBtv));
  w.hh.screen.touch(o.minusBtv);
  w.clear_sent();
  w.hh.screen.touch(o.makeBtv);
  auto sent = w.sent_one(protEquipProductItemEx_C2S_Id);
  EXPECT_EQ(sent.i("itemId"), 60);
  EXPECT_EQ(sent.i("count"), 1);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("合成成功"));
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 60) << "still makeable once: the same recipe stays chosen";
  EXPECT_EQ(n.sendCount, 1);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(31001), 1);

  // Using up the chosen recipe's materials chooses the group's first recipe still makeable.
  ASSERT_NE(w.header_of(202), 0);
  w.hh.screen.touch(w.header_of(202));
  ASSERT_NE(w.row_of(62), 0);
  w.hh.screen.touch(w.row_of(62));
  EXPECT_EQ(n.checkInfo->index, 62);
  w.hh.screen.touch(o.makeBtv);
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 61);
  EXPECT_EQ(n.sendCount, 1);

  // Failures keep the choice; an unlisted code shows the error table's text.
  w.deliver(protEquipProductItemEx_S2C_Id, {{"result", 5}});
  EXPECT_TRUE(w.toast("灵钻数量不足"));
  w.deliver(protEquipProductItemEx_S2C_Id, {{"result", -4}});
  EXPECT_TRUE(w.toast("你的灵石不足"));
  w.deliver(protEquipProductItemEx_S2C_Id, {{"result", -3}});
  EXPECT_TRUE(w.toast("背包满了"));
  EXPECT_EQ(n.checkInfo->index, 61);
  EXPECT_TRUE(n.ifOpen);
  // A reply after closing only hides the busy indicator.
  w.hh.screen.touch(o.closeBtv);
  std::size_t toasts = w.hh.screen.toasts.size();
  w.deliver(protEquipProductItemEx_S2C_Id, {{"result", -1}});
  EXPECT_EQ(w.hh.screen.toasts.size(), toasts);
}

TEST(SynthesisScreen, AdvanceAndSuitSendTheRecipeIndex) {
  SynthesisScreenWorld w;
  w.sheet.level = 40;
  w.bag.bag.items = {{31001, 20, 0}};
  w.enter("6|35");
  w.bag.give_piece(w.gateway(), 0, 38053);
  w.settle();
  w.open(4);
  auto& n = w.s().logicNo;
  ASSERT_TRUE(n.checkInfo);
  EXPECT_EQ(n.checkInfo->index, 70);
  EXPECT_EQ(n.sendCount, 1);
  EXPECT_FALSE(w.usable(w.s().obj.addBtv));
  w.clear_sent();
  w.hh.screen.touch(w.s().obj.makeBtv);
  EXPECT_EQ(w.sent_one(protEquipProductAdvanceEx_C2S_Id).i("equipId"), 70);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("合成成功"));
  EXPECT_EQ(w.L.items.QMGetEquipCount(38060), 1);
  EXPECT_EQ(w.L.items.QMGetEquipCount(38053), 0);
  // The server refuses a recipe above the level.
  w.s().sendMessageToMakeItems(1, 7, 1);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("等级不足"));
}

TEST(SynthesisScreen, ServerBuiltList) {
  SynthesisScreenWorld w;
  w.enter();
  w.open(2);
  w.deliver(protEquipLoadComposeFace_S2C_Id,
            {{"result", 0}, {"info", "21|9|3;20|4|1;999|1|1;28|1#2|0;40|6|2"}});
  const auto& list = w.s().logicNo.list;
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].fatherNode, 101);
  EXPECT_EQ(list[1].fatherNode, 106);
  ASSERT_EQ(list[0].list.size(), 2u);
  EXPECT_EQ(list[0].list[0].index, 20);
  EXPECT_EQ(list[0].list[1].material.front().count, 9);
  EXPECT_EQ(list[0].list[1].count, 3);
  w.deliver(protEquipLoadComposeFace_S2C_Id, {{"result", -1}});
  EXPECT_TRUE(w.toast("系统错误"));
}

// The make button touched twice in one frame sends one make; the answer lets the next go.
TEST(SynthesisScreen, MakeTouchedTwiceInOneFrameSendsOnce) {
  auto open = [](SynthesisScreenWorld& w) {
    w.bag.bag.items = {{34000, 12, 0}};
    w.enter();
    w.open(2);
    return w.s().obj.makeBtv;
  };
  SynthesisScreenWorld failing;
  test::expect_failed_send_raises_nothing(failing, open(failing), protEquipProductGemEx_C2S_Id);

  SynthesisScreenWorld w;
  const int make = open(w);
  ASSERT_TRUE(w.usable(make));
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(make));
  w.hh.screen.touch(make);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.sent(protEquipProductGemEx_C2S_Id).size(), 1u);
  EXPECT_TRUE(w.toast("合成成功"));
  ASSERT_TRUE(w.usable(w.s().obj.makeBtv));
  w.hh.screen.touch(w.s().obj.makeBtv);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.sent(protEquipProductGemEx_C2S_Id).size(), 2u);
}

// Opened while it stands: the one window turns to the asked tab and closes with its button.
TEST(SynthesisScreen, OpenedWhileItStandsTurnsTheStandingOneToTheTab) {
  SynthesisScreenWorld w;
  w.enter();
  w.open(1);
  const int root = w.s().obj.scene;
  ASSERT_NE(root, 0);
  w.open(2);
  EXPECT_EQ(w.hh.screen.find_by_handler("QMEditSynthesisScene").size(), 1u);
  EXPECT_EQ(w.s().obj.scene, root);
  EXPECT_EQ(w.s().logicNo.nowLabel, 2);
  ASSERT_TRUE(w.hh.screen.touch(w.s().obj.closeBtv));
  w.settle();
  EXPECT_TRUE(w.hh.screen.find_by_handler("QMEditSynthesisScene").empty());
  EXPECT_FALSE(w.s().logicNo.ifOpen);
  w.open(3);
  EXPECT_EQ(w.hh.screen.find_by_handler("QMEditSynthesisScene").size(), 1u);
  EXPECT_EQ(w.s().logicNo.nowLabel, 3);
}

// The smithy and synthesis opened from each other: whichever is opened again, with the other
// standing over it, comes to the top, and a finger reaches its close button.
TEST(SynthesisScreen, OpenedAgainUnderTheSmithyItComesToTheTop) {
  SynthesisScreenWorld w;
  w.enter("6|5");
  auto smithy = [&] {
    w.L.router.QMgameOpenOneFunction(kRouterOpenSmithy, {Value(true), Value(1)});
    w.settle();
  };
  auto windows = [&] {
    return w.hh.screen.find_by_handler("QMEditSynthesisScene").size() +
           w.hh.screen.find_by_handler("QMEditSmithyScene").size();
  };
  w.open(2);
  smithy();
  w.open(1);
  EXPECT_EQ(windows(), 2u);
  ASSERT_TRUE(test::finger(w.hh.screen, w.s().obj.closeBtv));
  w.settle();
  EXPECT_FALSE(w.s().logicNo.ifOpen);
  ASSERT_NE(w.L.smithy.obj.scene, 0);

  // And the other way round: the smithy opened again over synthesis.
  w.open(2);
  smithy();
  EXPECT_EQ(windows(), 2u);
  ASSERT_TRUE(test::finger(w.hh.screen, w.L.smithy.obj.closeBtv));
  w.settle();
  EXPECT_EQ(w.L.smithy.obj.scene, 0);
  ASSERT_TRUE(test::finger(w.hh.screen, w.s().obj.closeBtv));
  w.settle();
  EXPECT_EQ(windows(), 0u);
}

}  // namespace
}  // namespace qm
