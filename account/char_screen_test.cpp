/*
 * Drives the character window on a headless screen and checks what it shows for the own character,
 * another player and the bag. The fixture starts the logic, swaps the service that builds worn
 * panels for a recorder and delivers one own detail, so a test begins with a filled record and no
 * window open. Tests then open the window directly, through the router or from the main screen,
 * deliver further details and read back nodes by the ids in cs.objects(). Those ids belong to the
 * window now standing and must be read again after it is reopened.
 */
#include "account/char_screen.h"

#include <gtest/gtest.h>

#include <tuple>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "testsupport/guide_spy.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kMe = 7;
constexpr std::int64_t kOther = 99;

// Member order matters: w is built first, and hh, L, cs, guide and s refer into it. The vectors
// and the counter collect what the callbacks set in the constructor report.
struct ScreenFixture : ::testing::Test {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  CharScreen& cs = L.character.screen;
  test::GuideSpy guide{L};
  headless::Screen& s = hh.screen;
  std::vector<std::tuple<std::int64_t, int, int>> panels;  // worn panels built
  std::vector<int> guide_targets;
  int helper_opened = 0;

  // The own id is set before own({}) delivers the detail, since a detail reaches the record by
  // matching that id. The recorders are in place before a window can open, so its first calls are
  // counted too.
  ScreenFixture() {
    L.start();
    w.use_plain_connect_slots();
    L.g.globalCharId = kMe;
    cs.services.GetEquipList = [this](std::int64_t id, int parent, int kind) {
      panels.emplace_back(id, parent, kind);
    };
    // The expectations run inside the callback, so they apply to each target registered while it
    // is set, whichever test opens the window. A test that builds other screens has to clear it
    // first.
    guide.onReg = [this](int obj, std::int64_t target, int layer, std::optional<int> node) {
      EXPECT_EQ(layer, 6);
      EXPECT_EQ(s.node(obj)->parent, node);  // the close button, on the window's root
      guide_targets.push_back(static_cast<int>(target));
    };
    L.router.register_opener(QMgameFunctionType::openHelper, [this](std::span<const Value>) {
      ++helper_opened;
      return Value();
    });
    own({});
  }
  // A character detail: these fields, then those of f over them.
  devserver::Fields detail(std::int64_t id, const devserver::Fields& f) {
    devserver::Fields m{
        {"charId", Value(id)}, {"charName", "青云"}, {"charLevel", 12},   {"charImage", 100002},
        {"charExp", 4500},     {"charHonor", 88},    {"charVIPLevel", 3}, {"charMaxHP", 900},
        {"Blk", 11},           {"Atk", 120},         {"Def", 40},         {"Matk", 30},
        {"Mdef", 20},          {"Spd", 33},          {"Crit", 44},        {"BattleEff", 1620}};
    m.insert(m.end(), f.begin(), f.end());
    return m;
  }
  void own(const devserver::Fields& f) { w.deliver(protCharDetailInfo_S2C_Id, detail(kMe, f)); }
  // Needs an open window, because the optional is dereferenced unchecked. Tests of a closed window
  // ask cs.root() instead.
  int root() const { return *cs.root(); }
  std::string text(std::optional<int> id) const { return id ? s.node(*id)->text : "<none>"; }
  // Pictures of a figure's digits, in order, with their scales.
  std::vector<std::pair<std::string, double>> digits(std::optional<int> figure) const {
    std::vector<std::pair<std::string, double>> out;
    if (!figure) return out;
    for (int c : s.node(*figure)->children)
      out.emplace_back(s.node(c)->picture, s.node(c)->scale_x);
    return out;
  }
};

TEST_F(ScreenFixture, OwnKindShowsEverythingFromTheRecord) {
  ASSERT_TRUE(cs.QMCharScene(kMe, 1));
  const auto& o = cs.objects();
  EXPECT_EQ(text(o.name), "青云");
  EXPECT_EQ(text(o.level), "LV12");
  EXPECT_EQ(text(o.honor), "88");
  // 44100 is the experience that fills level 12 in the level table; the bar's fraction is 4500 /
  // 44100, about 0.102.
  EXPECT_EQ(text(o.exp_value), "4500/44100");
  EXPECT_NEAR(s.node(*o.exp_bar)->percent, 4500.0 / 44100, 1e-9);
  EXPECT_EQ(s.node(*o.figure)->picture, "res/playershow/jx0.png");
  std::vector<std::string> values;
  for (auto v : o.attr_values) values.push_back(text(v));
  // The order is that of the window's slots: MaxHP, Blk, Atk, Def, Matk, Mdef, Spd, Crit. It
  // differs from the order of the fields in detail(), where Matk comes before Mdef but Blk before
  // Atk and Crit last.
  EXPECT_EQ(values, (std::vector<std::string>{"900", "11", "120", "40", "30", "20", "33", "44"}));
  for (const char* name : {"生命", "格挡", "物攻", "物防", "法攻", "法防", "速度", "暴击"}) {
    EXPECT_NE(s.first_by_text(name, root()), 0) << name;
  }
  EXPECT_EQ(digits(o.vip_figure),
            (std::vector<std::pair<std::string, double>>{{"publicNum_00_1_3.png", 1}}));
  // A power of 1620 takes four digit pictures.
  EXPECT_EQ(digits(o.power_figure).size(), 4u);
  ASSERT_TRUE(o.improve);
  EXPECT_FALSE(o.partner_box);
  EXPECT_EQ(panels, (std::vector<std::tuple<std::int64_t, int, int>>{{kMe, root(), 1}}));
  EXPECT_TRUE(guide_targets.empty());
  EXPECT_NE(std::find(s.loaded_plists.begin(), s.loaded_plists.end(),
                      "uitexture/uiCharV2/uiCharV2.plist"),
            s.loaded_plists.end());
}

// Every class's full figure stands at its picture's size between the worn slots: the 天师 as
// tall as the 剑仙.
TEST_F(ScreenFixture, EveryClassesFigureStandsAtItsPicturesSize) {
  for (std::int64_t tmpl : {100000, 100001, 100002, 100003, 100004, 100005}) {
    // The new template goes into the record before the window opens, because the own kind draws
    // its figure from there.
    own({{"charImage", Value(tmpl)}});
    ASSERT_TRUE(cs.QMCharScene(kMe, 1)) << tmpl;
    // The node pointer is used before the close button is touched, as closing removes the node
    // behind it.
    const headless::Node* figure = s.node(*cs.objects().figure);
    EXPECT_EQ(figure->picture.rfind("res/playershow/", 0), 0u) << figure->picture;
    EXPECT_EQ(figure->w, 300) << figure->picture;
    EXPECT_EQ(figure->h, 400) << figure->picture;
    ASSERT_TRUE(s.touch(*cs.objects().close));
  }
}

TEST_F(ScreenFixture, ImproveIsGreyAndDeadUntilTheAssistantOpens) {
  cs.QMCharScene(kMe, 1);
  int improve = *cs.objects().improve;
  EXPECT_TRUE(s.node(improve)->gray);
  // A grey button swallows the touch: the opener is not called and the window stays.
  EXPECT_FALSE(s.touch(improve));
  EXPECT_EQ(helper_opened, 0);
  EXPECT_TRUE(cs.root());

  cs.QMCharUIRemove();
  {  // the login list opens the gate of the client's own openings
    Message list = *L.net.QMProtGetBase(protMainUIOpen_S2C_Id);
    list.set({{"quickbarstr", ""}, {"result", 0}});
    (*L.net.QMProtGetHandler(protMainUIOpen_S2C_Id))(0, list);
  }
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(22, 0);  // opens the assistant (41)
  cs.QMCharScene(kMe, 1);
  // The window was closed and built anew, so the id read earlier names a removed button.
  improve = *cs.objects().improve;
  EXPECT_FALSE(s.node(improve)->gray);
  EXPECT_TRUE(s.touch(improve));
  EXPECT_EQ(helper_opened, 1);
  // An accepted touch does two things: it runs the openHelper opener and closes this window.
  EXPECT_FALSE(cs.root());
}

TEST_F(ScreenFixture, OtherKindWaitsForThatPlayersDetail) {
  ASSERT_TRUE(cs.QMCharScene(kOther, 2));
  // o is a reference to the window's live ids, so the figure created by the later detail is seen
  // through it without asking again.
  const auto& o = cs.objects();
  EXPECT_EQ(text(o.name), "");
  EXPECT_EQ(text(o.level), "");
  EXPECT_EQ(text(o.attr_values[0]), "");
  // The labels stand empty while waiting, but the power figure does not exist until the detail
  // brings a number.
  EXPECT_FALSE(o.power_figure);
  EXPECT_FALSE(o.improve);
  EXPECT_EQ(panels, (std::vector<std::tuple<std::int64_t, int, int>>{{kOther, root(), 2}}));

  // A detail for someone else is not this window's.
  w.deliver(protCharDetailInfo_S2C_Id, detail(55, {{"charName", "路人"}}));
  EXPECT_EQ(text(o.name), "");

  w.deliver(protCharDetailInfo_S2C_Id,
            detail(kOther,
                   {{"charName", "玄机子"}, {"charLevel", 81}, {"charExp", 10}, {"BattleEff", 7}}));
  EXPECT_EQ(text(o.name), "玄机子");
  EXPECT_EQ(text(o.level), "LV81");
  EXPECT_EQ(text(o.exp_value), "10/0");  // no row for level 81
  // With no row the experience needed is 0; the bar must show 0 rather than the result of dividing
  // 10 by 0.
  EXPECT_EQ(s.node(*o.exp_bar)->percent, 0);
  EXPECT_EQ(digits(o.power_figure),
            (std::vector<std::pair<std::string, double>>{{"publicNum_00_7.png", 1}}));
  // Another player's detail fills the window and leaves the own record alone, although both arrive
  // as the same message.
  EXPECT_EQ(L.golbalCharData().name, "青云");  // the record is the own one
}

TEST_F(ScreenFixture, BagKindShowsNoAttributesPowerOrImprove) {
  ASSERT_TRUE(cs.QMCharScene(kMe, 3));
  const auto& o = cs.objects();
  EXPECT_EQ(text(o.name), "青云");
  EXPECT_EQ(text(o.level), "LV12");
  EXPECT_FALSE(o.att_panel);
  EXPECT_FALSE(o.power_figure);
  EXPECT_FALSE(o.improve);
  EXPECT_EQ(s.first_by_text("物攻", root()), 0);
  EXPECT_EQ(s.first_by_picture("public_char_Power_flag.png", root()), 0);
  // The bag kind registers its close button as guide target 161, while kind 1 registers none.
  EXPECT_EQ(guide_targets, std::vector<int>{161});
  EXPECT_EQ(s.first_by_picture("button/btnclose_%03d.png", root()), *o.close);
  // Even a direct call with a partner's id builds no box in the bag kind.
  cs.QMCharPartnerInfoCreate(41001, 3, std::nullopt, 0);
  EXPECT_FALSE(o.partner_box);
}

// The first digit stands at full scale and the following ones at 0.7; a negative power is drawn as
// 0. With digits 31 wide, 12345 takes 31 + 4 x 21.7 = 117.8.
TEST_F(ScreenFixture, PowerFigureDigits) {
  const struct {
    std::int64_t power;
    std::vector<std::pair<std::string, double>> digits;
  } cases[] = {
      {7, {{"publicNum_00_7.png", 1}}},
      {-5, {{"publicNum_00_0.png", 1}}},
      {12345,
       {{"publicNum_00_1.png", 1},
        {"publicNum_00_2.png", 0.7},
        {"publicNum_00_3.png", 0.7},
        {"publicNum_00_4.png", 0.7},
        {"publicNum_00_5.png", 0.7}}},
  };
  cs.QMCharScene(kMe, 1);
  for (const auto& c : cases) {
    CharPage p = char_page_from_record(L.golbalCharData());
    p.battleEff = c.power;
    cs.QMCharUISetPageWithData(p);
    EXPECT_EQ(digits(cs.objects().power_figure), c.digits) << c.power;
    // One figure at a time.
    EXPECT_EQ(s.find_by_picture(c.digits[0].first, root()).size(), 1u) << c.power;
    const double width = s.node(*cs.objects().power_figure)->w;
    EXPECT_DOUBLE_EQ(width, 31 + 0.7 * 31 * static_cast<double>(c.digits.size() - 1));
  }
}

TEST_F(ScreenFixture, OwnDetailRefillsTheWindowBeforeTheRecord) {
  cs.QMCharScene(kMe, 1);
  std::string shown_while_old;
  // The listener runs between two steps: the window already shows the new level while the record
  // still holds the old one. Reading the record here for the new values would give level 12.
  L.character.listeners.QMPartnerOnUpdateMyResources = [&](const CharData& old, const CharData&) {
    EXPECT_EQ(L.golbalCharData().lv, old.lv);
    shown_while_old = text(cs.objects().level);
  };
  own({{"charLevel", 13}, {"charVIPLevel", 5}, {"BattleEff", 2000}});
  // The string starts empty, so this also proves that the listener ran.
  EXPECT_EQ(shown_while_old, "LV13");
  EXPECT_EQ(digits(cs.objects().vip_figure),
            (std::vector<std::pair<std::string, double>>{{"publicNum_00_1_5.png", 1}}));
  EXPECT_TRUE(s.find_by_picture("publicNum_00_1_3.png", root()).empty());
  EXPECT_EQ(text(cs.objects().exp_value), "4500/49700");
}

TEST_F(ScreenFixture, PartnerBoxOfThePartnersInUse) {
  const struct {
    const char* name;
    UsingPartners p;
    // Places are fixed, not packed: a fairy without a partner beside it keeps x 330 and the place
    // at 110 stays free.
    std::vector<double> xs;  // entries' x in the box, left to right
  } cases[] = {
      {"none", {}, {}},
      {"fairy only", {std::nullopt, 0, 41002, 7}, {330}},
      {"both", {41001, 4, 41002, 7}, {110, 330}},
  };
  for (const auto& c : cases) {
    cs.services.QMPartnerGetUsingPartner = [&] { return c.p; };
    cs.QMCharScene(kMe, 1);
    const auto& o = cs.objects();
    if (c.xs.empty()) {
      EXPECT_FALSE(o.partner_box) << c.name;
      continue;
    }
    ASSERT_TRUE(o.partner_box) << c.name;
    std::vector<double> xs;
    for (int id : s.find_by_picture("quality_box_001.png", *o.partner_box)) {
      // The quality frame sits inside its entry, so the x in the box is that of the frame's
      // parent.
      xs.push_back(s.node(s.node(id)->parent)->x);
    }
    EXPECT_EQ(xs, c.xs) << c.name;
    EXPECT_NE(s.first_by_text("7", *o.partner_box), 0) << c.name;
  }
}

TEST_F(ScreenFixture, CloseRemovesTheWindowAndForgetsIt) {
  cs.QMCharScene(kMe, 1);
  // The id is kept before closing, since root() cannot be called once the window is gone.
  const int r = root();
  ASSERT_TRUE(s.touch(*cs.objects().close));
  EXPECT_FALSE(s.exists(r));
  EXPECT_FALSE(cs.root());
  EXPECT_FALSE(cs.char_id());
  // Closing also unloads the window's texture list, the counterpart of the load checked when it
  // opens.
  EXPECT_EQ(std::find(s.loaded_plists.begin(), s.loaded_plists.end(),
                      "uitexture/uiCharV2/uiCharV2.plist"),
            s.loaded_plists.end());
  cs.QMCharUIRemove();  // nothing open: nothing happens
  cs.QMCharUISetPageWithData(CharPage{});
}

TEST_F(ScreenFixture, OneWindowAtATime) {
  cs.QMCharScene(kMe, 1);
  const int first = root();
  cs.QMCharScene(kMe, 3);
  EXPECT_FALSE(s.exists(first));
  EXPECT_EQ(cs.kind(), 3);
  // The search covers the whole screen, so a single close handler means that the first window's
  // button went with it.
  EXPECT_EQ(s.find_by_handler("QMCharSceneDestory").size(), 1u);
}

TEST_F(ScreenFixture, RouterOpensTheWindowAndReturnsItsRoot) {
  Value r =
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openCharView, {Value(kMe), Value(1)});
  ASSERT_TRUE(r.is_int());
  EXPECT_EQ(r.as_int(), root());
  // Without arguments: the own character.
  EXPECT_TRUE(L.router.QMgameOpenOneFunction(QMgameFunctionType::openCharView).is_int());
  EXPECT_EQ(cs.char_id(), kMe);
  EXPECT_EQ(cs.kind(), 1);
  // Kind 4 is not one the window knows; the opener answers nil instead of a root.
  EXPECT_TRUE(
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openCharView, {Value(kMe), Value(4)})
          .is_nil());
}

TEST_F(ScreenFixture, TheMainScreensHeadOpensTheOwnCharacter) {
  guide.onReg = nullptr;  // the main screen's own targets stand elsewhere
  L.g.globalBeInGameScene = true;
  L.hud.mainUi.QMCreateMainUIForScene();
  // Building the main screen must not open the window by itself, otherwise the touch below would
  // prove nothing.
  ASSERT_FALSE(cs.root());
  ASSERT_TRUE(test::touch_handler(hh.screen, "_qmMainUIButtonTouchCharHead"));
  ASSERT_TRUE(cs.root());
  EXPECT_EQ(cs.char_id(), kMe);
  EXPECT_EQ(cs.kind(), 1);
}

// A default record replaces the delivered one. Level and experience stay blank, the figure falls
// back to mw0 and the power reads 0, so the window can open before the first detail arrives.
TEST_F(ScreenFixture, DrawsWithNothingKnownYet) {
  L.golbalCharData() = CharData{};
  ASSERT_TRUE(cs.QMCharScene(kMe, 1));
  EXPECT_EQ(text(cs.objects().level), "");
  EXPECT_EQ(text(cs.objects().exp_value), "");
  EXPECT_EQ(s.node(*cs.objects().figure)->picture, "res/playershow/mw0.png");
  EXPECT_EQ(digits(cs.objects().power_figure),
            (std::vector<std::pair<std::string, double>>{{"publicNum_00_0.png", 1}}));
}

}  // namespace
}  // namespace qm
