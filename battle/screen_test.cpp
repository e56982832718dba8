// The battle screen against the local test server: skill cooldowns and presses, auto combat,
// the result box, the ten-thousand text, the defeat advice and the experience figure.
#include <gtest/gtest.h>

#include "account/char_module.h"
#include "battle/battle.h"
#include "battle/battle_messages.h"
#include "battle/battle_test_world.h"
#include "model/char_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"

namespace qm::test {
namespace {

using headless::Kind;

// A battle world whose screen is the real battle screen (the engine's world stands in for it).
struct ScreenWorld : BattleWorld {
  explicit ScreenWorld(int rounds = 7) {
    L.battle.view.init();
    L.golbalCharData().lv = 30;
    devserver::ScriptedBattle b;
    b.combatants = {leader(), monster(24500, 5, 100000)};
    for (int i = 0; i < rounds; ++i) {
      devserver::ScriptedRound r;
      r.hits = {{0, 5, 1, 5, 10, 42101, 1, 1, i == rounds - 1}};
      r.leaderMp = {40, 40};
      b.rounds.push_back(r);
    }
    b.awaitCommand = true;
    service.next = b;
  }
  int round() const { return static_cast<int>(L.battle.st.bat_client_playing_cur_round); }
  std::optional<int> button_of(int skillId) {
    for (const auto& r : L.battle.shared_batUISkill_deque)
      if (r.skillId == skillId) return r.button;
    return std::nullopt;
  }
  // Lets the held round play (its turn time is over) and runs until the next round shows.
  bool next_round() {
    const int now = round();
    if (!until([&] { return service.holding(); })) return false;
    service.turn_over(gateway());
    return until([&] { return round() == now + 1 && service.holding(); });
  }
};

TEST(BattleScreenSkills, CooldownOfTwoFromRoundThreeShowsTwoTwoOneZero) {
  ScreenWorld w;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.next_round());
  ASSERT_TRUE(w.next_round());
  ASSERT_EQ(w.round(), 3);
  const auto button = w.button_of(42151);
  ASSERT_TRUE(button);
  ASSERT_TRUE(w.hh.screen.touch(*button));
  ASSERT_TRUE(w.until([&] { return w.service.holding() && w.round() == 4; }));
  std::vector<int> shown{w.hh.battle.skill_buttons[*button].cooldown};  // round 4
  ASSERT_TRUE(w.next_round());
  shown.push_back(w.hh.battle.skill_buttons[*button].cooldown);  // round 5
  ASSERT_TRUE(w.next_round());
  shown.push_back(w.hh.battle.skill_buttons[*button].cooldown);  // round 6
  // Round 3 showed 2 when the server accepted the use.
  const auto cds = w.hh.battle.entries("CQMUISkillBTSetCDNum");
  ASSERT_FALSE(cds.empty());
  EXPECT_NE(cds.front().text.find(" 2"), std::string::npos);
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(w.service.skill_requests, (std::vector<std::int64_t>{42151}));
}

TEST(BattleScreenSkills, APressSends102AndBlocksEveryButton) {
  ScreenWorld w;
  ASSERT_TRUE(w.enter());
  const auto a = w.button_of(42101), b = w.button_of(42151);
  ASSERT_TRUE(a && b);
  ASSERT_TRUE(w.hh.screen.touch(*a));
  EXPECT_TRUE(w.hh.battle.skill_buttons[*a].blocked);
  EXPECT_TRUE(w.hh.battle.skill_buttons[*b].blocked);
  EXPECT_FALSE(w.hh.screen.touch(*b));  // a second press in the round cannot happen
  ASSERT_TRUE(w.until([&] { return w.gateway().count(102) == 1; }));
  EXPECT_TRUE(w.received(102, {{"skillId", 42101}}));
  EXPECT_EQ(w.gateway().count(109), 0);
  // The leader's action in the playback opens them again.
  ASSERT_TRUE(w.until([&] { return !w.hh.battle.skill_buttons[*b].blocked; }));
}

// The leader's head bar with its HP bar, and the MP bar, stand wholly on the screen.
TEST(BattleScreenBars, TheHeadBarsAndTheirBarsStandOnTheScreen) {
  ScreenWorld w;
  ASSERT_TRUE(w.enter());
  const auto& ids = w.L.battle.view.ids;
  ASSERT_TRUE(ids.leaderHeadBar && ids.leaderHp && ids.mpstrip);
  for (int id : {*ids.leaderHeadBar, *ids.leaderHp, *ids.mpstrip}) {
    const headless::Screen::Box b = w.hh.screen.world_box(id);
    EXPECT_GE(b.x, 0) << w.hh.screen.node(id)->picture;
    EXPECT_GE(b.y, 0) << w.hh.screen.node(id)->picture;
    EXPECT_LE(b.x + b.w, 1024) << w.hh.screen.node(id)->picture;
    EXPECT_LE(b.y + b.h, 768) << w.hh.screen.node(id)->picture;
  }
  // A skill's icon stands in its box, under the overlay centred on it.
  const auto button = w.button_of(42101);
  ASSERT_TRUE(button);
  const headless::Screen::Box box = w.hh.screen.world_box(w.hh.screen.node(*button)->parent);
  const headless::Screen::Box icon = w.hh.screen.world_box(*button);
  EXPECT_NEAR(icon.x + icon.w / 2, box.x + box.w / 2, 6);
  EXPECT_NEAR(icon.y + icon.h / 2, box.y + box.h / 2, 6);
}

TEST(BattleScreenAuto, ARememberedAutoSends109WhenTheScreenIsBuilt) {
  ScreenWorld w;
  w.L.battle.view.globalLeaderBeAutoBattle = true;
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return w.gateway().count(109) == 1; }));
  EXPECT_TRUE(w.received(109, {{"IsAutoCombat", 1}}));
  EXPECT_EQ(w.L.battle.view.batui_autobutton_curState, 1);
  const int button = *w.L.battle.view.ids.autobutton;
  EXPECT_EQ(w.hh.screen.node(button)->state, 2);
  // Auto on, a skill press: only 102 goes, and auto stays on on both ends.
  ASSERT_TRUE(w.hh.screen.touch(*w.button_of(42101)));
  ASSERT_TRUE(w.until([&] { return w.gateway().count(102) == 1; }));
  EXPECT_EQ(w.gateway().count(109), 1);
  EXPECT_EQ(w.L.battle.view.batui_autobutton_curState, 1);
  EXPECT_TRUE(w.L.battle.view.globalLeaderBeAutoBattle);
  EXPECT_TRUE(w.service.autoCombat);
  // The player switches it off: one 109 with 0.
  ASSERT_TRUE(w.hh.screen.touch(button));
  ASSERT_TRUE(w.until([&] { return w.gateway().count(109) == 2; }));
  EXPECT_EQ(w.service.auto_switches, (std::vector<int>{1, 0}));
  EXPECT_FALSE(w.L.battle.view.globalLeaderBeAutoBattle);
}

TEST(BattleScreenAuto, LevelAndVipDecideTheButton) {
  struct Case {
    int lv, vip;
    const char* picture;  // "" none
  } cases[] = {{9, 0, ""}, {15, 0, "uiBattle_autoBt_20.png"}, {5, 1, "uiBattle_autoBt.png"}};
  for (const Case& c : cases) {
    ScreenWorld w;
    w.L.golbalCharData().lv = c.lv;
    w.L.golbalCharData().vipLevel = c.vip;
    ASSERT_TRUE(w.enter());
    const auto& ids = w.L.battle.view.ids;
    if (!*c.picture) {
      EXPECT_FALSE(ids.autobutton) << c.lv;
      continue;
    }
    ASSERT_TRUE(ids.autobutton) << c.lv;
    EXPECT_EQ(w.hh.screen.node(*ids.autobutton)->picture, c.picture);
  }
}

// ---- Result box ---------------------------------------------------------------------------

struct ResultWorld : ScreenWorld {
  ResultWorld() : ScreenWorld(1) { service.next.awaitCommand = false; }
  std::optional<int> open_box() {
    if (!enter()) return std::nullopt;
    if (!until([&] { return L.battle.view.batui_finishBox_uiId.has_value(); }, 600))
      return std::nullopt;
    return L.battle.view.batui_finishBox_uiId;
  }
};

TEST(BattleResultBox, SixItemsSizeTheBoxAndItClosesAfterThreeSeconds) {
  ResultWorld w;
  w.service.next.itemList = "30001,1;30002,2;30003,3;30004,4;30005,5;30006,6";
  const auto box = w.open_box();
  ASSERT_TRUE(box);
  const headless::Node* n = w.hh.screen.node(*box);
  EXPECT_EQ(n->h, 438);  // 220 + 158 + 100 - 40
  EXPECT_EQ(n->w, 152 + 5 * 108 + 4 * 40);
  EXPECT_EQ(w.hh.screen.find_by_picture("public_equipbox.png", *box).size(), 5u);
  EXPECT_TRUE(w.hh.screen.first_by_text("更多的道具已经放置回背包内", *box));
  EXPECT_EQ(w.returns, 0);
  // Its 3-second countdown reaches zero: the box goes and the battle is left.
  const auto timers = w.hh.screen.find_by_kind(Kind::TimerLabel, *box);
  ASSERT_EQ(timers.size(), 1u);
  EXPECT_EQ(w.hh.screen.node(timers[0])->seconds, 3);
  ASSERT_TRUE(w.hh.screen.end_countdown(timers[0]));
  EXPECT_FALSE(w.hh.screen.exists(*box));
  EXPECT_FALSE(w.L.battle.view.batui_finishBox_uiId);
  EXPECT_EQ(w.returns, 1);
}

TEST(BattleResultBox, HeightsByRewardsAndTheVipToast) {
  struct Case {
    std::int64_t exp, gold, soul, know, honor;
    const char* items;
    double height;
  } cases[] = {
      {0, 0, 0, 0, 0, "30001,2;30002,1", 338},  // only items: 220 + 158 - 40
      {0, 100, 200, 300, 400, "empty", 270},    // four kinds: a second row
      {500, 0, 0, 0, 0, "empty", 220},
  };
  for (const Case& c : cases) {
    ResultWorld w;
    auto& b = w.service.next;
    b.exp = c.exp, b.gold = c.gold, b.soul = c.soul, b.know = c.know, b.honor = c.honor;
    b.itemList = c.items;
    const auto box = w.open_box();
    ASSERT_TRUE(box) << c.height;
    EXPECT_EQ(w.hh.screen.node(*box)->h, c.height);
    w.hh.screen.toasts.clear();
    ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("QMExitBat", *box).at(0)));
    EXPECT_EQ(w.returns, 1);
    const bool toast =
        !w.hh.screen.toasts.empty() && w.hh.screen.toasts.back().text == "成为VIP1可获10%经验加成";
    EXPECT_EQ(toast, c.exp != 0) << c.height;
  }
}

TEST(BattleResultBox, NothingBroughtLeavesAtOnce) {
  ResultWorld w;
  w.service.next.exp = 0, w.service.next.gold = 0, w.service.next.itemList = "empty";
  ASSERT_TRUE(w.enter());
  ASSERT_TRUE(w.until([&] { return w.returns == 1; }, 600));
  EXPECT_FALSE(w.L.battle.view.batui_finishBox_uiId);
}

TEST(BattleResultHelpers, TenThousandTextAndItemList) {
  struct Case {
    std::int64_t n;
    const char* text;
  } cases[] = {{0, "0"}, {9999, "9999"}, {10000, "1万"}, {25000, "2万"}, {-5, "-5"}};
  for (const Case& c : cases) EXPECT_EQ(QMSetDataToWan(c.n), c.text) << c.n;
  EXPECT_EQ(QMGetItemList("30001,2;30002,1;"), (std::vector<BatItemEntry>{{30001, 2}, {30002, 1}}));
  EXPECT_TRUE(QMGetItemList("").empty());
  EXPECT_TRUE(QMGetItemList("x,1").empty());
}

// ---- Buff tips ----------------------------------------------------------------------------

TEST(BattleBuffTips, BoxSizesAndTheStackedDescription) {
  World w;
  Logic& L = w.L;
  const int bar = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToUILayer(bar);
  struct Case {
    int n;
    double w, h;
  } cases[] = {{1, 380, 130}, {3, 760, 260}};
  for (const Case& c : cases) {
    std::vector<BuffRecord> buffs;
    for (int i = 0; i < c.n; ++i) buffs.push_back(BuffRecord{60000 + i % 2, 1, {}, 2, 3, {}});
    L.battle.view.QMBattleBuffTipsShow(buffs, 0, bar);
    const auto box = L.battle.view.BattleBuffLogicNo.box;
    ASSERT_TRUE(box);
    EXPECT_EQ(w.hh.screen.node(*box)->w, c.w);
    EXPECT_EQ(w.hh.screen.node(*box)->h, c.h);
    EXPECT_TRUE(L.battle.view.BattleBuffLogicNo.myifOpen);
    ASSERT_TRUE(w.hh.screen.touch(*L.battle.view.BattleBuffLogicNo.TipsObject));
    EXPECT_FALSE(L.battle.view.BattleBuffLogicNo.TipsObject);
    EXPECT_FALSE(L.battle.view.BattleBuffLogicNo.myifOpen);
  }
  L.battle.view.QMBattleBuffTipsShow({}, 1, bar);  // an empty list opens nothing
  EXPECT_FALSE(L.battle.view.BattleBuffLogicNo.TipsObject);
  EXPECT_FALSE(L.battle.view.BattleBuffLogicNo.enemyifOpen);
  EXPECT_EQ(buff_tip_description("提高|1|%", 5, 3, "\n当前层数："), "提高15%\n当前层数：3");
  EXPECT_EQ(buff_tip_description("眩晕", 5, 3, "\n当前层数："), "眩晕");
  EXPECT_EQ(data_buff().at(60051).buff_effect.at(3002), (std::vector<int>{2}));
}

// ---- Defeat advice ------------------------------------------------------------------------

TEST(BattleDefeatAdvice, QueuedOnlyWhenSomeFeatureIsOpen) {
  World w;
  Logic& L = w.L;
  std::set<int> open;
  L.ui.neighbours.QMGetFunctonOpenState = [&](int id) { return open.count(id) > 0; };
  L.g.globalBeInGameScene = true;
  // None open: the queue moves on at once, nothing shows.
  L.battle.view.QMCreateBattleFieldBox();
  ASSERT_EQ(L.ui.deque().UIdequeDataTable.size(), 1u);
  w.frame();
  EXPECT_FALSE(L.battle.view.defeat.box);
  EXPECT_FALSE(L.ui.deque().open);
  EXPECT_TRUE(L.ui.deque().UIdequeDataTable.empty());
  // Only mounts open: that advice, always.
  open = {24};
  L.battle.view.QMCreateBattleFieldBox();
  w.frame();
  ASSERT_TRUE(L.battle.view.defeat.box);
  EXPECT_EQ(L.battle.view.defeat.adviceId, 3);
  EXPECT_TRUE(w.hh.screen.first_by_text("不可缺少的坐骑"));
  int opened = 0;
  L.router.register_opener(bat_router::openTrumpView, [&](std::span<const Value>) {
    EXPECT_FALSE(L.ui.deque().open);  // the box and its queue entry are gone first
    ++opened;
    return Value();
  });
  ASSERT_TRUE(
      w.hh.screen.touch(w.hh.screen.find_by_handler("__closeBattleFileldButtontotarget")[0]));
  EXPECT_EQ(opened, 1);
  EXPECT_FALSE(L.battle.view.defeat.box);
}

// The divination advice's go button asks for the divination board, as the main screen's
// divination button does.
TEST(BattleDefeatAdvice, TheDivinationAdviceOpensTheBoard) {
  World w;
  Logic& L = w.L;
  w.use_plain_connect_slots();
  ASSERT_GT(w.connect(), 0);
  L.ui.neighbours.QMGetFunctonOpenState = [&](int id) { return id == 7; };
  L.g.globalBeInGameScene = true;
  L.battle.view.QMCreateBattleFieldBox();
  w.frame();
  ASSERT_TRUE(L.battle.view.defeat.box);
  EXPECT_EQ(L.battle.view.defeat.adviceId, 4);
  ASSERT_TRUE(
      w.hh.screen.touch(w.hh.screen.find_by_handler("__closeBattleFileldButtontotarget")[0]));
  w.frame();
  constexpr int kDivinationBoardRequest = 1101;
  EXPECT_EQ(w.sent(kDivinationBoardRequest).size(), 1u);
}

// The queue goes on past a box left open for five seconds; a defeat after that replaces the
// advice still standing, so one box is on screen and its close leaves none.
TEST(BattleDefeatAdvice, ALaterAdviceReplacesOneLeftOpen) {
  World w;
  Logic& L = w.L;
  L.ui.neighbours.QMGetFunctonOpenState = [](int id) { return id == 24; };
  L.g.globalBeInGameScene = true;
  L.battle.view.QMCreateBattleFieldBox();
  w.frame();
  ASSERT_TRUE(L.battle.view.defeat.box);
  const int first = *L.battle.view.defeat.box;
  for (int i = 0; i < 400 && L.ui.deque().open; ++i) w.frame(16);
  ASSERT_FALSE(L.ui.deque().open);  // timed out: the first box still stands
  L.battle.view.QMCreateBattleFieldBox();
  w.frame();
  ASSERT_TRUE(L.battle.view.defeat.box);
  EXPECT_NE(*L.battle.view.defeat.box, first);
  EXPECT_FALSE(w.hh.screen.node(first));
  EXPECT_EQ(w.hh.screen.find_by_handler("__closeBattleFileldButton").size(), 1u);
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("__closeBattleFileldButton")[0]));
  EXPECT_FALSE(L.battle.view.defeat.box);
  EXPECT_TRUE(w.hh.screen.find_by_handler("__closeBattleFileldButton").empty());
  EXPECT_FALSE(L.ui.deque().open);
}

// ---- Experience figure ----------------------------------------------------------------------

TEST(BattleExpFigure, VipAndBuffBonuses) {
  World w;
  Logic& L = w.L;
  auto texts = [&](int fig) {
    std::vector<std::string> out;
    for (int tag : {1001, 1002, 1003, 1004})
      out.push_back(w.hh.screen.node(L.host.CQMGetChildByTag(fig, tag))->text);
    return out;
  };
  L.golbalCharData().vipLevel = 0;
  L.golbalCharData().exorcism = 0;
  int fig = L.battle.view.QMCreateExternValueFont(2000, 1, std::nullopt, 22, 0, 0, 0, 0, false);
  EXPECT_EQ(texts(fig), (std::vector<std::string>{"2000", "", "", "(VIP1可获得10%加成)"}));
  L.golbalCharData().vipLevel = 2;
  L.golbalCharData().exorcism = 50;
  fig = L.battle.view.QMCreateExternValueFont(20000, 1, std::nullopt, 22, 0, 0, 0, 0, false);
  EXPECT_EQ(texts(fig), (std::vector<std::string>{"2万", "+VIP2000", "+降魔1万", ""}));
  // One line: the buff bonus right after the VIP bonus.
  const auto at = [&](int tag) { return w.hh.screen.node(L.host.CQMGetChildByTag(fig, tag)); };
  EXPECT_EQ(at(1003)->y, at(1002)->y);
  EXPECT_GT(at(1003)->x, at(1002)->x);
  // VIP 0 with a buff, two lines: the hint below, from the amount's left edge.
  L.golbalCharData().vipLevel = 0;
  fig = L.battle.view.QMCreateExternValueFont(20000, 1, std::nullopt, 22, 0, 0, 0, 0, true);
  EXPECT_EQ(at(1004)->x, at(1001)->x);
  EXPECT_LT(at(1004)->y, at(1003)->y);
  // An update of a figure whose labels are gone does nothing.
  L.host.CQMSpriteDelete(L.host.CQMGetChildByTag(fig, 1002));
  L.battle.view.QMSetExternValueFont(fig, 5, true);
  EXPECT_EQ(at(1001)->text, "2万");
}

TEST(BattleExpFigure, ThePushSetsTheBuffAndTheHeadBarIsTold) {
  World w;
  w.use_plain_connect_slots();
  ASSERT_GE(w.connect(), 0);
  int told = 0;
  w.L.battle.view.neighbours.QMResetMainUIExorcismBuff = [&] { ++told; };
  ASSERT_TRUE(w.gateway().send(0, 2457, {{"BuffId", 60001}, {"Coefficient", 30}}));
  ASSERT_TRUE(w.run_until([&] { return told == 1; }));
  EXPECT_EQ(w.L.golbalCharData().exorcism, 30);
  EXPECT_EQ(w.L.character.globalBufferId, 60001);
  ASSERT_TRUE(w.gateway().send(0, 2457, {{"BuffId", 60001}, {"Coefficient", 0}}));
  ASSERT_TRUE(w.run_until([&] { return told == 2; }));
  EXPECT_EQ(w.L.battle.view.QMGetExpValueByExorcism(1000), 0);
}

// The buff's bonus of an experience at the edges of both: rounded down, and held at the
// largest amount where the product passes it.
TEST(BattleExpFigure, TheBuffBonusAtTheEdgesOfItsNumbers) {
  World w;
  w.use_plain_connect_slots();
  ASSERT_GE(w.connect(), 0);
  constexpr std::int64_t top = (std::int64_t{1} << 53) - 1;
  struct Case {
    std::int64_t percent, value, bonus;
  };
  const Case cases[] = {
      {10000, top, top}, {100, top, top},       {50, top, top / 2}, {10000, 922337203685477, top},
      {30, 199, 59},     {-1000, 1000, -10000}, {-1000, top, -top}, {-1, 199, -2},
      {10000, 0, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(w.gateway().send(0, 2457, {{"BuffId", 60001}, {"Coefficient", c.percent}}));
    ASSERT_TRUE(w.run_until([&] { return w.L.golbalCharData().exorcism == c.percent; }));
    EXPECT_EQ(w.L.battle.view.QMGetExpValueByExorcism(c.value), c.bonus)
        << c.percent << " x " << c.value;
  }
}

// ---- Texts --------------------------------------------------------------------------------

// Every text of the battle's screens, each read through the context it belongs to, as the
// screen shows it: the round and floor prompts, the grey auto button's toast, the result box's
// line, its ten-thousand and the VIP toast after it, a buff's rounds left, and the experience
// figure's buff and VIP hints.
TEST(BattleTexts, EachTextReadsThroughItsContext) {
  struct Case {
    const char* context;
    const char* text;
    const char* shown;  // as the screen fills it in
    void (*reach)(ResultWorld&);
  };
  static auto battle = [](ResultWorld& w) { ASSERT_TRUE(w.enter()); };
  static auto box = [](ResultWorld& w) {
    auto& b = w.service.next;
    b.exp = 500, b.gold = 20000;
    b.itemList = "30001,1;30002,2;30003,3;30004,4;30005,5;30006,6";
    ASSERT_TRUE(w.open_box());
  };
  static auto figure = [](ResultWorld& w) {
    w.L.golbalCharData().vipLevel = 0;
    w.L.golbalCharData().exorcism = 50;
    const int fig =
        w.L.battle.view.QMCreateExternValueFont(20000, 1, std::nullopt, 22, 0, 0, 0, 0, false);
    w.L.host.CQMAddSpriteToUILayer(fig);
  };
  const Case cases[] = {
      {"战斗UI", "第%d回合", "第1回合", battle},
      {"战斗UI", "第%d层", "第5层",
       [](ResultWorld& w) {
         w.L.battle.view.neighbours.currentTowerFloor = [] { return std::int64_t{5}; };
         ASSERT_TRUE(w.enter(3));
       }},
      {"战斗UI提示", "等级达到20级或VIP1后开启", "等级达到20级或VIP1后开启",
       [](ResultWorld& w) {
         w.L.golbalCharData().lv = 15;
         ASSERT_TRUE(w.enter());
         ASSERT_TRUE(test::touch_handler(w.hh.screen, "_onCickGrayAutoButton"));
       }},
      {"战斗结算", "更多的道具已经放置回背包内", "更多的道具已经放置回背包内", box},
      {"战斗结算", "万", "万", box},
      {"战斗结算提示", "成为VIP1可获%d%%经验加成", "成为VIP1可获10%经验加成",
       [](ResultWorld& w) {
         box(w);
         ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMExitBat"));
       }},
      {"战斗buff查看剩余回合数", "剩余%d回合", "剩余2回合",
       [](ResultWorld& w) {
         const int bar = w.L.host.CQMSpriteNew(false);
         w.L.host.CQMAddSpriteToUILayer(bar);
         w.L.battle.view.QMBattleBuffTipsShow({BuffRecord{60000, 1, {}, 2, 3, {}}}, 0, bar);
       }},
      {"降魔", "+降魔", "+降魔", figure},
      {"vip", "(VIP1可获得%d%%加成)", "(VIP1可获得10%加成)", figure},
  };
  test::expect_each_read_through_its_context<ResultWorld>(cases, [](ResultWorld& w, const Case& c) {
    return test::shows_translated(w.hh.screen, c.shown);
  });
}

}  // namespace
}  // namespace qm::test
