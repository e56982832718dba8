// The smithy against the local test server's smithy and bag over loopback: the strengthen cost
// and main icon 16, the five tabs and their requests, the replies' texts, and the faults the
// screens must not have (a destructor run twice, a piece without details counted, a reiki
// count that the forecast does not match).
#include "smithy/smithy.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "account/account.h"
#include "account/char_messages.h"
#include "devserver/bag.h"
#include "devserver/smithy.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "smithy/reiki_messages.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;
constexpr int kRing = 38006;  // quality 2, use level 9, limit 5

class SmithyWorld : public test::World {
 public:
  SmithyWorld() {
    use_plain_connect_slots();
    sheet.charId = kMe;
    sheet.level = 30;
    sheet.gold = 600;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    svc.bag = &bag;
    svc.send_detail = [this](devserver::Gateway& g, int conn) { g.send(conn, 13, detail()); };
    bag.serve_on(gateway());
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalCharId = kMe;
  }
  devserver::Fields detail() const {
    return {{"charId", kMe},          {"charLevel", sheet.level},
            {"charGold", sheet.gold}, {"charDiamond", sheet.diamond},
            {"ReikiLv", sheet.reiki}, {"charVIPLevel", 0}};
  }
  bool settle() {
    bool idle = run_until([&] { return !hh.busy; }, 300);
    for (int k = 0; k < 3; ++k) frame();
    return idle;
  }
  // The character record, the features and the bag as the login leaves them.
  // The bag's piece of a template (the last one listed), or -1.
  std::int64_t piece_of(std::int64_t templateId) const {
    std::int64_t found = -1;
    for (const auto& p : bag.bag.pieces) {
      if (p.detail.id == templateId) found = p.detail.dId;
    }
    return found;
  }
  void enter(const std::string& features = "5|26|25|33|27") {
    deliver(13, detail());
    deliver(3201, {{"result", 0}, {"quickbarstr", features}});
    L.account.handover.steps.sGetBagInfo();
    settle();
  }
  void open(int tab) {
    L.router.QMgameOpenOneFunction(kRouterOpenSmithy, {Value(false), Value(tab)});
    settle();
  }
  Smithy& s() { return L.smithy; }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int cell_of(const SmithyGrid& g, std::function<bool(const GridEntry&)> pick) const {
    for (const CellRecord& r : g.list) {
      if (pick(r.info)) return r.object;
    }
    return 0;
  }
  int piece_cell(const SmithyGrid& g, std::int64_t dId) const {
    return cell_of(g, [&](const GridEntry& e) { return e.dId == dId; });
  }
  int stack_cell(const SmithyGrid& g, std::int64_t id) const {
    return cell_of(g, [&](const GridEntry& e) { return !e.piece() && e.id == id; });
  }
  std::string text_of(int label) const {
    const headless::Node* n = hh.screen.node(label);
    return n ? n->text : "";
  }
  std::int64_t icon16() const { return L.hud.icons.QMGetMainIconVulae(kMainIconStrengthen); }

  devserver::SmithyService svc;
  devserver::BagService bag;
  devserver::CharacterSheet sheet;
  int fd = -1;
};

// Three rings worn at levels 0, 1 and 2.
void wear_three_rings(devserver::BagService& bag) {
  bag.bag.worn.clear();
  bag.bag.pieces.clear();
  std::int64_t slot = 5;
  for (int level = 0; level < 3; ++level) {
    EquipDetail d;
    d.id = kRing;
    d.dId = 700 + level;
    d.enhancedLevel = level;
    d.gem = {-1};
    bag.bag.worn[slot++] = {d, 1};
  }
}

// Each tab's hint line and cost caption read through the contexts of the smithy's text table:
// a text read under another context shows untranslated.
TEST(SmithyTexts, EachTabsHintAndCostReadThroughTheirContexts) {
  struct Case {
    int tab;
    const char* hint;
    const char* cost;  // nullptr: the tab has no cost caption
  };
  const Case cases[] = {
      {1, "幸运符可以增加强化的成功率，等级越高的幸运符成功率越高。", "强化所需"},
      {2, "镶嵌宝石可以拖拽宝石到宝石框位置直接可以完成镶嵌。", "拆除所需"},
      {3, "善用洗炼锁定属性会让好的属性能够被保留下来，减少不必要的损失。", nullptr},
      {4, "灵气灌注会增加宝石属性百分比", nullptr},
      {5, "把不需要的宝石转换为自己需要的宝石。", "转换所需"},
  };
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) {
    texts.emplace("强化，下标提示", c.hint);
    if (c.cost) texts.emplace("强化，消耗", c.cost);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    SmithyWorld w;
    test::translate_in_context(w.hh, texts);
    w.enter();
    w.open(c.tab);
    EXPECT_FALSE(w.hh.screen.find_by_text(test::translated(c.hint)).empty());
    if (c.cost) {
      EXPECT_FALSE(w.hh.screen.find_by_text(test::translated(c.cost)).empty());
    }
  }
}

TEST(SmithyCost, QualityTwoAtTheFirstLevelsAndTheBadge) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.enter();
  EXPECT_EQ(w.s().GetStrengthMoney(700), 225);
  EXPECT_EQ(w.s().GetStrengthMoney(701), 550);
  EXPECT_EQ(w.s().GetStrengthMoney(702), 1462);
  EXPECT_EQ(w.s().GetStrengthMoney(999), 0);
  // 600 affords 225 and 550.
  EXPECT_EQ(w.icon16(), 2);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(kMainIconStrengthen), 1);
  // A money change recounts with the new amount before the record takes it.
  w.sheet.gold = 224;
  w.deliver(13, w.detail());
  EXPECT_EQ(w.icon16(), 0);
  EXPECT_EQ(w.L.hud.icons.QMGetMainIconFlag(kMainIconStrengthen), 0);
  w.sheet.gold = 225;
  w.deliver(13, w.detail());
  EXPECT_EQ(w.icon16(), 1);  // money equal to the cost counts
}

TEST(SmithyCost, EveryPieceOfTheTableHasAPriceBelowItsLimit) {
  for (const auto& [id, row] : data_equip_equip_rows()) {
    for (int lv = 0; lv < row.equip_strengthenlimit; ++lv) {
      double factor = getQualityData_RandomNum(row.equip_quality).value_or(0);
      EXPECT_GT(NewEquipStrengthPrice(row.equip_userlv, lv, factor), 0) << id << " level " << lv;
    }
  }
}

TEST(SmithyBadge, ClosedFeatureAndPiecesWithoutDetails) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.enter("26");  // strengthening closed
  w.L.hud.icons.QMResetMainUIIconFlag(kMainIconStrengthen, 1, 5);
  w.sheet.gold = 100000;
  w.deliver(13, w.detail());
  EXPECT_EQ(w.icon16(), 5) << "untouched while function 5 is closed";
  // Opening the feature counts at once.
  w.deliver(3201, {{"result", 0}, {"quickbarstr", std::string("26|5")}});
  w.settle();
  EXPECT_EQ(w.icon16(), 3);
  // A worn piece whose details have not arrived is not counted as affordable.
  w.deliver(protBodyPosEquipUpdate_S2C_Id, {{"pos", 1}, {"equipId", 4242}});
  EXPECT_EQ(w.L.items.GetStrengthenLv(4242), -1);
  EXPECT_EQ(w.icon16(), 3);
  EXPECT_EQ(w.s().EquipStrengthenCostMoney.size(), 3u);
}

TEST(SmithyStrengthen, SendsWithoutAStoneAndRedrawsFromThePush) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.sheet.gold = 5000;
  w.enter();
  w.open(1);
  ASSERT_TRUE(w.s().strengthenNo.isOpen);
  int cell = w.piece_cell(w.s().strengthenObj.grid, 700);
  ASSERT_NE(cell, 0);
  ASSERT_TRUE(w.hh.screen.touch(cell));
  ASSERT_TRUE(w.s().strengthenNo.selectEquip);
  EXPECT_EQ(w.s().logicNo.cost, 225);
  EXPECT_EQ(w.text_of(w.s().strengthenObj.probabilityLabel), "100/100");
  std::size_t sounds = w.hh.screen.effects.size();
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(w.s().strengthenObj.strengthenBtv));
  auto sent = w.sent_one(protStrengthEquipEx_C2S_Id);
  EXPECT_EQ(sent.i("equipId"), 700);
  EXPECT_EQ(sent.i("luckStoneId"), -1);
  EXPECT_EQ(sent.i("luckStoneIsbind"), -1);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("强化成功"));
  EXPECT_EQ(w.hh.screen.effects.size(), sounds + 1);
  ASSERT_TRUE(w.s().strengthenNo.selectEquip);
  EXPECT_EQ(w.s().strengthenNo.selectEquip->level, 1);
  EXPECT_EQ(w.s().logicNo.cost, 550);
  EXPECT_EQ(w.text_of(w.s().strengthenObj.probabilityLabel), "90/100");
  EXPECT_EQ(w.text_of(w.s().obj.money), "4775");
  EXPECT_FALSE(w.hh.screen.find_by_text("银戒指  +1").empty());
  // The badge was rebuilt: 550, 550, 1462 with 4775.
  EXPECT_EQ(w.icon16(), 3);
}

// A piece touched shows its tip; a touch on the strengthen button while the tip stands only
// closes the tip, as a touch beside a tip does, and spends nothing; the next one strengthens.
TEST(SmithyStrengthen, ATouchThatClosesThePiecesTipStrengthensNothing) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.sheet.gold = 5000;
  w.enter();
  w.open(1);
  int cell = w.piece_cell(w.s().strengthenObj.grid, 700);
  ASSERT_NE(cell, 0);
  ASSERT_TRUE(test::finger(w.hh.screen, cell));
  w.settle();
  auto tips = w.hh.screen.find_by_kind(headless::Kind::TipLayer);
  ASSERT_EQ(tips.size(), 1u) << "the piece's tip";
  const int button = w.s().strengthenObj.strengthenBtv;
  auto part = test::seen_part(w.hh.screen, button);
  ASSERT_TRUE(part);
  w.clear_sent();
  const auto hit = w.hh.screen.touch_at(part->x + part->w / 2, part->y + part->h / 2);
  EXPECT_EQ(hit.what, headless::Screen::Hit::What::TipClose);
  w.settle();
  EXPECT_TRUE(w.sent(protStrengthEquipEx_C2S_Id).empty()) << "strengthened through the tip";
  EXPECT_TRUE(w.hh.screen.find_by_kind(headless::Kind::TipLayer).empty());
  ASSERT_TRUE(test::finger(w.hh.screen, button));
  EXPECT_EQ(w.sent_one(protStrengthEquipEx_C2S_Id).i("equipId"), 700);
}

TEST(SmithyStrengthen, ServerResultsAndTheLuckStone) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  EquipDetail& nine = w.bag.bag.worn[5].detail;
  nine.id = 38010;  // limit 10
  nine.enhancedLevel = 9;
  w.bag.bag.items = {{31103, 2, 0}};
  w.sheet.gold = 100;
  w.enter();
  w.open(1);
  auto& g = w.s().strengthenObj.grid;
  // A stone touched before any piece opens its tip only.
  ASSERT_TRUE(w.hh.screen.touch(w.stack_cell(g, 31103)));
  EXPECT_FALSE(w.s().strengthenNo.selectItem);
  ASSERT_TRUE(w.hh.screen.drop_cell(w.piece_cell(g, 700), w.s().strengthenObj.equipBox));
  EXPECT_EQ(w.text_of(w.s().strengthenObj.probabilityLabel), "10/100");
  ASSERT_TRUE(w.hh.screen.drop_cell(w.stack_cell(g, 31103), w.s().strengthenObj.itemBox));
  EXPECT_EQ(w.text_of(w.s().strengthenObj.probabilityLabel), "30/100");
  // Money short: the server's -2 opens the shortage prompt, the request went all the same.
  w.clear_sent();
  w.hh.screen.touch(w.s().strengthenObj.strengthenBtv);
  EXPECT_EQ(w.sent_one(protStrengthEquipEx_C2S_Id).i("luckStoneId"), 31103);
  ASSERT_TRUE(w.settle());
  EXPECT_FALSE(w.toast("强化成功"));
  // A failure by chance takes the stone and shows its text.
  w.sheet.gold = 100000;
  ASSERT_EQ(w.svc.command("smithy-roll 99"), std::nullopt);
  w.hh.screen.touch(w.s().strengthenObj.strengthenBtv);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("运气有点差"));
  ASSERT_TRUE(w.s().strengthenNo.selectItem);
  EXPECT_EQ(w.s().strengthenNo.selectItem->count, 1);
  EXPECT_EQ(w.s().strengthenNo.selectEquip->level, 9);
  // A code the tab does not know shows the system error.
  w.deliver(protStrengthEquipEx_S2C_Id, {{"result", 77}});
  EXPECT_TRUE(w.toast("系统错误"));
}

TEST(SmithyFrame, TabRowCloseAndClosedFeatures) {
  SmithyWorld w;
  w.enter("5|26");
  w.open(4);
  EXPECT_TRUE(w.toast("功能暂未开放"));
  EXPECT_EQ(w.s().obj.scene, 0);
  w.open(1);
  ASSERT_NE(w.s().obj.scene, 0);
  auto xs = [&] {
    std::vector<double> out;
    for (const auto& t : w.s().obj.LabelBtv) out.push_back(w.hh.screen.node(t.object)->x);
    return out;
  };
  EXPECT_EQ(xs(), (std::vector<double>{376, 512}));
  w.L.hud.functionOpen.QMSendOpenFunction(kFuncBaptize);
  w.settle();
  EXPECT_EQ(xs(), (std::vector<double>{308, 444, 580}));
  // Another tab rebuilds in place; the shown one does nothing.
  int root = w.s().obj.scene;
  w.hh.screen.touch(w.s().obj.LabelBtv[0].object);
  EXPECT_EQ(w.s().logicNo.nowLabel, 1);
  w.hh.screen.touch(w.s().obj.LabelBtv[2].object);
  w.settle();
  EXPECT_EQ(w.s().obj.scene, root);
  EXPECT_EQ(w.s().logicNo.nowLabel, 3);
  EXPECT_FALSE(w.s().strengthenNo.isOpen);
  EXPECT_TRUE(w.s().baptizeNo.isOpen);
  // Closing runs the frame's destructor's work once, though the host runs it again.
  int unloads = 0;
  w.hh.host.CQMremoveSpriteFramesFromFile = [&](const std::string&) { ++unloads; };
  w.hh.screen.touch(w.s().obj.closeBtv);
  EXPECT_EQ(unloads, 1);
  EXPECT_FALSE(w.s().logicNo.ifOpen);
  EXPECT_FALSE(w.s().baptizeNo.isOpen);
  EXPECT_FALSE(w.hh.screen.exists(root));
}

TEST(SmithyFrame, PageStampingAndMoneyTexts) {
  std::vector<GridEntry> list(40);
  EXPECT_EQ(Smithy::QMGetBagPageCount(list), 2);
  EXPECT_EQ(list[19].pageId, 1);
  EXPECT_EQ(list[19].pageIndex, 20);
  EXPECT_EQ(list[39].pageId, 2);
  EXPECT_EQ(list[39].pageIndex, 20);
  EXPECT_EQ(Smithy::QMgetGridItem(list, 3, 1), nullptr);
  std::vector<GridEntry> none;
  EXPECT_EQ(Smithy::QMGetBagPageCount(none), 1);
  SmithyWorld w;
  w.sheet.gold = 1000001;
  w.sheet.diamond = 1000000;
  w.enter();
  w.open(1);
  EXPECT_EQ(w.text_of(w.s().obj.money), "100万");
  EXPECT_EQ(w.text_of(w.s().obj.diamond), "1000000");
}

TEST(SmithyMosaic, DragAGemOntoASocketAndRemoveIt) {
  SmithyWorld w;
  w.enter();
  w.open(2);
  auto& o = w.s().mosaicObj;
  // 玄铁甲 in the bag: two open sockets, none filled.
  const std::int64_t armour = w.piece_of(38053);
  ASSERT_GT(armour, 0);
  // A gem dropped with no piece chosen sends nothing.
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.drop_cell(w.stack_cell(o.grid, 34000), o.socketBox[3]));
  EXPECT_TRUE(w.toast("请先选择需要镶嵌的装备"));
  EXPECT_TRUE(w.sent(protEquipInlayClickInlayEx_C2S_Id).empty());
  ASSERT_TRUE(w.hh.screen.drop_cell(w.piece_cell(o.grid, armour), o.equipBox));
  ASSERT_TRUE(w.s().mosaicNo.selectEquip);
  EXPECT_TRUE(w.s().mosaicNo.bagList.front().id == 34000) << "gems first once a piece is chosen";
  EXPECT_FALSE(w.hh.screen.find_by_text("未镶嵌").empty());
  EXPECT_EQ(w.hh.screen.find_by_text("未开启").size(), 2u);
  ASSERT_TRUE(w.hh.screen.drop_cell(w.stack_cell(o.grid, 34000), o.socketBox[3]));
  auto sent = w.sent_one(protEquipInlayClickInlayEx_C2S_Id);
  EXPECT_EQ(sent.i("equipId"), armour);
  EXPECT_EQ(sent.i("gemId"), 34000);
  EXPECT_EQ(sent.i("gemBind"), 0);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("镶嵌成功"));
  ASSERT_EQ(w.s().mosaicNo.selectEquip->gem.size(), 2u);
  EXPECT_EQ(w.s().mosaicNo.selectEquip->gem[0].id, 34000);
  EXPECT_EQ(w.s().logicNo.cost, 500);
  // The same kind again: the server refuses it with its own text.
  w.hh.screen.drop_cell(w.stack_cell(o.grid, 34000), o.socketBox[0]);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("一件装备不能镶嵌同属性宝石"));
  // Choose the inlaid gem and remove it.
  ASSERT_FALSE(o.gemButtons.empty());
  w.hh.screen.touch(o.gemButtons[0].first);
  EXPECT_TRUE(w.s().mosaicNo.removeGem);
  w.hh.screen.touch(o.removeBtv);
  EXPECT_EQ(w.sent_one(protEquipInlayClickRemoveEx_C2S_Id).i("gemId"), 34000);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("拆除成功"));
  EXPECT_FALSE(w.s().mosaicNo.removeGem);
  EXPECT_EQ(w.s().mosaicNo.selectEquip->gem[0].id, -1);
  // Remove-all on a piece without gems: the server's -2 text.
  w.deliver(protEquipInlayClickRemoveAll_S2C_Id, {{"result", -2}});
  EXPECT_TRUE(w.toast("装备未携带宝石"));
}

// Each failure of the three mosaic replies has its own text, shown as a failure.
TEST(SmithyMosaic, EachReplysFailureShowsItsOwnText) {
  SmithyWorld w;
  w.enter();
  w.open(2);
  struct Case {
    int id;
    std::int64_t result;
    const char* text;
  };
  const Case cases[] = {
      {protEquipInlayClickInlayEx_S2C_Id, -1, "装备异常"},
      {protEquipInlayClickInlayEx_S2C_Id, -2, "宝石不足"},
      {protEquipInlayClickInlayEx_S2C_Id, -3, "装备宝石孔不足"},
      {protEquipInlayClickInlayEx_S2C_Id, -4, "一件装备不能镶嵌同属性宝石"},
      {protEquipInlayClickInlayEx_S2C_Id, -9, "系统错误"},
      {protEquipInlayClickRemoveEx_S2C_Id, -1, "装备异常"},
      {protEquipInlayClickRemoveEx_S2C_Id, -2, "宝石不足"},
      {protEquipInlayClickRemoveEx_S2C_Id, -3, "背包空间不足"},
      {protEquipInlayClickRemoveEx_S2C_Id, 7, "系统错误"},
      {protEquipInlayClickRemoveAll_S2C_Id, -1, "装备异常"},
      {protEquipInlayClickRemoveAll_S2C_Id, -2, "装备未携带宝石"},
      {protEquipInlayClickRemoveAll_S2C_Id, -3, "背包空间不足"},
      {protEquipInlayClickRemoveAll_S2C_Id, -5, "系统错误"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(c.result));
    w.hh.screen.toasts.clear();
    w.deliver(c.id, {{"result", c.result}});
    ASSERT_EQ(w.hh.screen.toasts.size(), 1u);
    EXPECT_EQ(w.hh.screen.toasts[0].text, c.text);
    EXPECT_EQ(w.hh.screen.toasts[0].kind, 1);
  }
}

TEST(SmithyWash, LocksTheirCostAndTheLockText) {
  SmithyWorld w;
  w.bag.bag.items.push_back({kWashStone, 30, 0});
  w.sheet.gold = 100000;
  w.enter();
  w.open(3);
  const std::int64_t crown = w.piece_of(38020);  // 青云冠: three attributes 2001, 2002, 2005
  auto& o = w.s().baptizeObj;
  ASSERT_TRUE(w.hh.screen.touch(w.piece_cell(o.grid, crown)));
  ASSERT_TRUE(w.s().baptizeNo.selectEquip);
  EXPECT_EQ(w.s().baptizeNo.selectEquip->material.count, 10);
  EXPECT_FALSE(w.hh.screen.find_by_text("30/10").empty());
  // No lock: the empty lock text.
  w.clear_sent();
  w.hh.screen.touch(o.washBtv);
  EXPECT_EQ(w.sent_one(protEquipPolishClickPolishEx_C2S_Id).s("lockId"), "");
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("洗练成功"));
  EXPECT_FALSE(w.s().baptizeNo.selectEquip->newArr.empty());
  EXPECT_TRUE(w.hh.screen.node(o.replaceBtv)->enabled);
  // Lock rows 1 and 3; the third tick is refused.
  w.hh.screen.touch(o.lockBtv);
  ASSERT_NE(o.lockBox, 0);
  ASSERT_EQ(o.lockRows.size(), 3u);
  w.hh.screen.touch(o.lockRows[0]);
  w.hh.screen.touch(o.lockRows[2]);
  w.hh.screen.touch(o.lockRows[1]);
  EXPECT_TRUE(w.toast("请勿全部锁定，否则会无法洗炼！"));
  EXPECT_FALSE(o.ticks[1]);
  w.hh.screen.touch(o.lockOk);
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text, "锁定所选属性后洗练将消耗20灵钻，是否继续？");
  // Cancel keeps the box and its ticks; OK sets the locks.
  w.hh.screen.answer_box(box, 0);
  EXPECT_NE(o.lockBox, 0);
  w.hh.screen.touch(o.lockOk);
  w.hh.screen.answer_box(w.hh.screen.top_box(), 1);
  EXPECT_EQ(o.lockBox, 0);
  EXPECT_EQ(w.s().lock_text(), "2001|2005|");
  w.clear_sent();
  w.hh.screen.touch(o.washBtv);
  EXPECT_EQ(w.sent_one(protEquipPolishClickPolishEx_C2S_Id).s("lockId"), "2001|2005|");
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.s().lock_text(), "2001|2005|") << "a wash keeps the locks";
  EXPECT_EQ(w.sheet.diamond, 80);
  // Replace: the new attributes become the current ones, every lock cleared.
  auto newArr = w.s().baptizeNo.selectEquip->newArr;
  w.hh.screen.touch(o.replaceBtv);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("替换成功"));
  ASSERT_EQ(w.s().baptizeNo.selectEquip->oldArr.size(), newArr.size());
  EXPECT_EQ(w.s().baptizeNo.selectEquip->oldArr[0].typeId, newArr[0].typeId);
  EXPECT_EQ(w.s().lock_text(), "");
  EXPECT_FALSE(w.hh.screen.node(o.replaceBtv)->enabled);
  // A code the wash does not list shows the error table's text.
  w.deliver(protEquipPolishClickPolishEx_S2C_Id, {{"result", 9}});
  EXPECT_TRUE(w.toast("系统错误"));
}

TEST(SmithyWash, NewAttributesFromTheServerOnOpening) {
  SmithyWorld w;
  w.enter();
  const std::int64_t crown = w.piece_of(38020);
  w.svc.sheet(0).newAttrs[crown] = {{2003, 40, 2}};
  w.open(3);
  auto& o = w.s().baptizeObj;
  w.hh.screen.touch(w.piece_cell(o.grid, crown));
  ASSERT_EQ(w.s().baptizeNo.selectEquip->newArr.size(), 1u);
  EXPECT_EQ(w.s().baptizeNo.selectEquip->newArr[0].type, "法攻");
  EXPECT_TRUE(w.hh.screen.node(o.replaceBtv)->enabled);
  auto attrs = Smithy::parse_attrs("2001_39_1#bad#2005_x_1#2006_12.5_3", nullptr);
  ASSERT_EQ(attrs.size(), 2u);
  EXPECT_EQ(attrs[1].value, 12.5);
  EXPECT_TRUE(Smithy::parse_attrs("empty", nullptr).empty());
}

TEST(SmithyConvert, FiveGemsOfLevelThree) {
  SmithyWorld w;
  w.bag.bag.items = {{34002, 5, 1}, {34002, 2, 0}};
  w.sheet.gold = 30000;
  w.enter();
  w.open(5);
  auto& o = w.s().convertObj;
  int cell = w.cell_of(o.grid, [](const GridEntry& e) { return e.id == 34002 && e.bind == 1; });
  ASSERT_TRUE(w.hh.screen.touch(cell));
  ASSERT_TRUE(w.s().convertNo.selectGem);
  std::vector<std::int64_t> products;
  for (const auto& p : w.s().convertNo.selectGem->tranformList) products.push_back(p.id);
  EXPECT_EQ(products, (std::vector<std::int64_t>{34052, 34102, 34152, 34202, 34252, 34302, 34352}));
  EXPECT_EQ(w.s().convertNo.productGem->id, 34052);
  EXPECT_EQ(w.s().logicNo.cost, 20000);
  EXPECT_FALSE(w.hh.screen.node(o.addBtv)->enabled);
  w.hh.screen.touch(o.minusBtv);
  EXPECT_EQ(w.s().logicNo.cost, 16000);
  w.hh.screen.touch(o.addBtv);
  w.clear_sent();
  w.hh.screen.touch(o.convertBtv);
  auto sent = w.sent_one(protEquipTransitionClickTransitionEx_C2S_Id);
  EXPECT_EQ(sent.i("gemId"), 34002);
  EXPECT_EQ(sent.i("isbind"), 1);
  EXPECT_EQ(sent.i("gemIdOther"), 34052);
  EXPECT_EQ(sent.i("count"), 5);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("转换宝石成功"));
  EXPECT_FALSE(w.s().convertNo.selectGem);
  EXPECT_EQ(w.s().logicNo.cost, 0);
  EXPECT_EQ(w.L.items.QMGetBagItemCount(34052), 5);
  EXPECT_EQ(w.text_of(w.s().obj.money), "10000");
  // Rows 11 and 12 cost 512000 a gem.
  EXPECT_EQ(GetDataGemTransformIdListAndCost(34010).cost, 512000);
  EXPECT_EQ(GetDataGemTransformIdListAndCost(34011).cost, 512000);
  EXPECT_TRUE(GetDataGemTransformIdListAndCost(35999).list.empty());
  w.deliver(protEquipTransitionClickTransitionEx_S2C_Id, {{"result", -2}});
  EXPECT_TRUE(w.toast("宝石数量不足"));
}

TEST(ReikiForecast, TheWorkedCasesAtTheCapsAndBetween) {
  struct Case {
    std::int64_t charLv, level, exp, count;
    std::int64_t wantLevel, wantCount, wantBound;
  };
  const Case cases[] = {
      {30, 0, 0, 25, 1, 25, 30},             // between the caps: the walk's own sum
      {1, 0, 0, 100, 1, 29, 29},             // a cap below 80: one short of level 1's need
      {1, 0, 0, 10, 1, 10, 29},              // exactly onto the cap level: the count stays
      {90, 79, 0, 20000, 80, 13602, 13602},  // the top
      {5, 5, 133, 50, 5, 0, 0},              // at the cap, one point short already
      {30, 3, 0, 0, 3, 0, 0},                // nothing held: the current level
  };
  for (const Case& c : cases) {
    ReikiForecast f = getReikiData_UpLevel(c.level, c.count, c.exp, c.charLv);
    EXPECT_EQ(f.level, c.wantLevel) << c.charLv << "/" << c.level << "/" << c.count;
    EXPECT_EQ(f.count, c.wantCount) << c.charLv << "/" << c.level << "/" << c.count;
    EXPECT_EQ(get_MaxCost(c.level, c.count, c.exp, c.charLv), c.wantBound)
        << c.charLv << "/" << c.level << "/" << c.count;
    // Whatever the count is lowered to reaches the level the forecast names.
    EXPECT_EQ(getReikiData_UpLevel(c.level, f.count, c.exp, c.charLv).level, f.level);
  }
  EXPECT_EQ(getReikiData_Exp(80), 13934);
  EXPECT_EQ(getReikiData_Exp(41), 3950);
  EXPECT_DOUBLE_EQ(getReikiData_Value(80), 200);
  // Each level's bonus is its table decimal times 100, to the last bit.
  const std::pair<std::int64_t, double> table[] = {{29, 0.58}, {41, 0.83}, {42, 0.86},
                                                   {52, 1.16}, {61, 1.43}, {79, 1.97}};
  for (const auto& [n, effect] : table) EXPECT_EQ(getReikiData_Value(n), effect * 100) << n;
  EXPECT_EQ(getReikiData_Value(0), 0);
  EXPECT_EQ(getReikiData_Value(-1), 0);
  EXPECT_EQ(getReikiData_MaxLevel(), 80);
  // The equipment tips read the bonus through the bag's slot.
  test::World w;
  EXPECT_DOUBLE_EQ(w.L.items.neighbours.getReikiData_Value(29), getReikiData_Value(29));
  EXPECT_DOUBLE_EQ(w.L.items.neighbours.getReikiData_Value(4), 8);
}

TEST(ReikiTab, StateForecastPopUpAndInfusion) {
  SmithyWorld w;
  w.sheet.level = 1;
  w.bag.bag.items.push_back({devserver::SmithyService::kReikiItem, 100, 0});
  w.enter();
  w.open(4);
  auto& o = w.s().reikiObj;
  EXPECT_EQ(w.s().reikiNo.SendCount, 29);
  EXPECT_EQ(w.text_of(o.sendTTF), "使用29个灵气石可把灌注等级提升到1级");
  EXPECT_EQ(w.text_of(o.expTTF), "0 / 10");
  // The pop-up: letters give the largest count allowed; 10 stays 10 and still reaches level 1.
  w.hh.screen.touch(o.changeBtv);
  ASSERT_NE(o.popBox, 0);
  w.hh.screen.type_text(o.editBox, "abc");
  EXPECT_EQ(w.s().reikiNo.changeCount, 29);
  w.hh.screen.type_text(o.editBox, "10");
  EXPECT_EQ(w.s().reikiNo.changeCount, 10);
  w.hh.screen.touch(w.hh.screen.find_by_handler("_qmReikLogicFuncTouchPopOk", o.popBox).at(0));
  EXPECT_EQ(w.text_of(o.sendTTF), "使用10个灵气石可把灌注等级提升到1级");
  w.clear_sent();
  w.hh.screen.touch(o.dealBtv);
  EXPECT_EQ(w.sent_one(protReiki_C2S_Id).i("itemCount"), 10);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("灵气灌注成功"));
  EXPECT_EQ(w.s().reikiNo.level, 1);
  EXPECT_EQ(w.text_of(o.lvTTF), "LV. 1");
  EXPECT_EQ(w.text_of(o.nextvalueTTF), "宝石效果  +4%");
  // The rest up to the cap, then the tab refuses by itself.
  w.s().reikiNo.SendCount = 19;
  w.hh.screen.touch(o.dealBtv);
  ASSERT_TRUE(w.settle());
  EXPECT_EQ(w.s().reikiNo.nowExp, 19);
  w.hh.screen.touch(o.dealBtv);
  EXPECT_TRUE(w.toast("您的灵魂灌注已经满级"));
  // An unknown code shows the error table's text; a reply for a closed tab only stops busy.
  w.deliver(protReiki_S2C_Id, {{"result", 12}});
  EXPECT_TRUE(w.toast("系统错误"));
  w.hh.screen.touch(w.s().obj.closeBtv);
  w.deliver(protReikiInfoGet_S2C_Id, {{"result", 0}, {"lv", 80}});
  EXPECT_EQ(w.s().reikiNo.level, 1);
}

TEST(ReikiTab, TheTop) {
  SmithyWorld w;
  w.sheet.level = 90;
  w.sheet.reiki = 80;
  w.enter();
  w.open(4);
  auto& o = w.s().reikiObj;
  EXPECT_EQ(w.text_of(o.nextvalueTTF), "MAX");
  EXPECT_EQ(w.text_of(o.sendTTF), "恭喜您，您的灵魂灌注已经达到最高等级！");
  EXPECT_FALSE(w.hh.screen.node(o.dealBtv)->enabled);
  EXPECT_FALSE(w.hh.screen.node(o.changeBtv)->enabled);
  EXPECT_EQ(o.expTTF, 0);
}

// Every smithy button that spends, touched twice in one frame as a quick finger does: one
// request crosses the wire, and its answer lets the next touch send again.
TEST(SmithyOnce, EachSpendingButtonTouchedTwiceInOneFrameSendsOnce) {
  struct Row {
    const char* name;
    int tab;
    int request;
    // Chooses what the button acts on; returns the button.
    std::function<int(SmithyWorld&)> prepare;
  };
  auto crown = [](SmithyWorld& w) {
    for (const auto& p : w.bag.bag.pieces) {
      if (p.detail.id == 38020) return p.detail.dId;
    }
    return std::int64_t{-1};
  };
  const Row rows[] = {
      {"strengthen", 1, protStrengthEquipEx_C2S_Id,
       [&](SmithyWorld& w) {
         w.hh.screen.touch(w.piece_cell(w.s().strengthenObj.grid, crown(w)));
         return w.s().strengthenObj.strengthenBtv;
       }},
      {"wash", 3, protEquipPolishClickPolishEx_C2S_Id,
       [&](SmithyWorld& w) {
         w.hh.screen.touch(w.piece_cell(w.s().baptizeObj.grid, crown(w)));
         return w.s().baptizeObj.washBtv;
       }},
      {"replace", 3, protEquipPolishClickReplaceEx_C2S_Id,
       [&](SmithyWorld& w) {
         w.svc.sheet(0).newAttrs[crown(w)] = {{2003, 40, 2}};
         w.open(3);
         w.hh.screen.touch(w.piece_cell(w.s().baptizeObj.grid, crown(w)));
         return w.s().baptizeObj.replaceBtv;
       }},
      {"reiki", 4, protReiki_C2S_Id, [](SmithyWorld& w) { return w.s().reikiObj.dealBtv; }},
      {"convert", 5, protEquipTransitionClickTransitionEx_C2S_Id,
       [](SmithyWorld& w) {
         w.hh.screen.touch(w.stack_cell(w.s().convertObj.grid, 34002));
         return w.s().convertObj.convertBtv;
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    SmithyWorld w;
    w.sheet.gold = 1000000;
    w.sheet.level = 1;
    w.bag.bag.items.push_back({kWashStone, 30, 0});
    w.bag.bag.items.push_back({devserver::SmithyService::kReikiItem, 100, 0});
    w.bag.bag.items.push_back({34002, 10, 0});
    w.enter();
    w.open(r.tab);
    const int button = r.prepare(w);
    ASSERT_NE(button, 0);
    w.clear_sent();
    ASSERT_TRUE(w.hh.screen.touch(button));
    w.hh.screen.touch(button);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.sent(r.request).size(), 1u);

    SmithyWorld failing;
    failing.sheet.gold = 1000000;
    failing.sheet.level = 1;
    failing.bag.bag.items.push_back({kWashStone, 30, 0});
    failing.bag.bag.items.push_back({devserver::SmithyService::kReikiItem, 100, 0});
    failing.bag.bag.items.push_back({34002, 10, 0});
    failing.enter();
    failing.open(r.tab);
    test::expect_failed_send_raises_nothing(failing, r.prepare(failing), r.request);
  }
  // Answered, the same button sends again.
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.sheet.gold = 1000000;
  w.enter();
  w.open(1);
  w.hh.screen.touch(w.piece_cell(w.s().strengthenObj.grid, 700));
  w.clear_sent();
  for (int k = 0; k < 2; ++k) {
    w.hh.screen.touch(w.s().strengthenObj.strengthenBtv);
    ASSERT_TRUE(w.settle());
  }
  EXPECT_EQ(w.sent(protStrengthEquipEx_C2S_Id).size(), 2u);
}

// The mosaic's inlay (a gem dropped on a socket) and its two removals, each done twice in one
// frame: one request crosses the wire, and once it is answered the same act sends again.
TEST(SmithyOnce, TheMosaicsInlayAndRemovalsTwiceInOneFrameSendOnce) {
  SmithyWorld w;
  w.sheet.gold = 1000000;
  w.enter();
  w.open(2);
  auto& o = w.s().mosaicObj;
  const std::int64_t armour = w.piece_of(38053);
  ASSERT_GT(armour, 0);
  ASSERT_TRUE(w.hh.screen.drop_cell(w.piece_cell(o.grid, armour), o.equipBox));
  auto inlay = [&] {
    ASSERT_TRUE(w.hh.screen.drop_cell(w.stack_cell(o.grid, 34000), o.socketBox[0]));
  };
  w.clear_sent();
  inlay();
  inlay();
  EXPECT_EQ(w.sent(protEquipInlayClickInlayEx_C2S_Id).size(), 1u);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("镶嵌成功"));
  // Answered: the next drop goes out (the server refuses the same kind twice, its own text).
  inlay();
  EXPECT_EQ(w.sent(protEquipInlayClickInlayEx_C2S_Id).size(), 2u);
  ASSERT_TRUE(w.settle());

  ASSERT_FALSE(o.gemButtons.empty());
  w.hh.screen.touch(o.gemButtons[0].first);
  ASSERT_TRUE(w.s().mosaicNo.removeGem);
  ASSERT_TRUE(w.hh.screen.touch(o.removeBtv));
  w.hh.screen.touch(o.removeBtv);
  EXPECT_EQ(w.sent(protEquipInlayClickRemoveEx_C2S_Id).size(), 1u);
  ASSERT_TRUE(w.settle());
  EXPECT_TRUE(w.toast("拆除成功"));
  // The gem back in, chosen and removed again: the answer let the removal go out once more.
  inlay();
  ASSERT_TRUE(w.settle());
  ASSERT_FALSE(o.gemButtons.empty());
  w.hh.screen.touch(o.gemButtons[0].first);
  ASSERT_TRUE(w.hh.screen.touch(o.removeBtv));
  EXPECT_EQ(w.sent(protEquipInlayClickRemoveEx_C2S_Id).size(), 2u);
  ASSERT_TRUE(w.settle());

  inlay();
  ASSERT_TRUE(w.settle());
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(o.removeAllBtv));
  w.hh.screen.touch(o.removeAllBtv);
  EXPECT_EQ(w.sent(protEquipInlayClickRemoveAll_C2S_Id).size(), 1u);
  ASSERT_TRUE(w.settle());
  inlay();
  ASSERT_TRUE(w.settle());
  ASSERT_TRUE(w.hh.screen.touch(o.removeAllBtv));
  EXPECT_EQ(w.sent(protEquipInlayClickRemoveAll_C2S_Id).size(), 2u);
}

// Opened while it stands, as the defeat advice's go-to over an open smithy does: the one
// window turns to the asked tab, and its close button closes it.
TEST(SmithyFrame, OpenedWhileItStandsTurnsTheStandingOneToTheTab) {
  SmithyWorld w;
  wear_three_rings(w.bag);
  w.enter();
  w.open(1);
  const int root = w.s().obj.scene;
  ASSERT_NE(root, 0);
  ASSERT_TRUE(w.s().strengthenNo.isOpen);
  w.open(2);
  EXPECT_EQ(w.hh.screen.find_by_handler("QMEditSmithyScene").size(), 1u);
  EXPECT_EQ(w.s().obj.scene, root);
  EXPECT_EQ(w.s().logicNo.nowLabel, 2);
  EXPECT_TRUE(w.s().mosaicNo.isOpen);
  EXPECT_FALSE(w.s().strengthenNo.isOpen);
  // The same tab again rebuilds it, still one window.
  w.open(2);
  EXPECT_EQ(w.hh.screen.find_by_handler("QMEditSmithyScene").size(), 1u);
  EXPECT_TRUE(w.s().mosaicNo.isOpen);
  EXPECT_NE(w.s().mosaicObj.scene, 0);
  ASSERT_TRUE(w.hh.screen.touch(w.s().obj.closeBtv));
  w.settle();
  EXPECT_TRUE(w.hh.screen.find_by_handler("QMEditSmithyScene").empty());
  EXPECT_FALSE(w.s().logicNo.ifOpen);
  // Opened afresh, the tab builds again.
  w.open(1);
  EXPECT_TRUE(w.s().strengthenNo.isOpen);
  EXPECT_EQ(w.hh.screen.find_by_handler("QMEditSmithyScene").size(), 1u);
}

}  // namespace
}  // namespace qm
