/*
 * Checks the settings box, its contact and quit boxes and the framed panel in a headless world.
 * SettingsWorld starts a world for a chosen channel, and a test opens the box through the router,
 * presses buttons by handler name and reads the resulting nodes, stored values and messages. What
 * the box reads at opening, namely the channel, the player id and the stored switches, must be in
 * place before open(). Cases in a table each get a new world, so nothing carries over between
 * them.
 */
#include "account/settings_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/char_messages.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"
#include "host/ops_account.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

struct SettingsWorld {
  // The platform data is set up after start() and before any open(), as the box picks its buttons
  // by channel while being built. The player id comes back in the message check of the quit box
  // test.
  explicit SettingsWorld(int cid) : w(cid) {
    w.start();
    w.L().account.web.QMPlatformData();
    w.L().g.globalCharId = 2000001;
  }
  SettingsScreen& s() { return w.L().account_screens.settings; }
  void open() { w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openSystemSet); }
  // Takes the switch numbers 1 to 3 and turns them into the index 0 to 2; an id held in ticks
  // means that the tick is shown.
  bool ticked(int which) { return s().ticks[which - 1].has_value(); }
  // The world x of a shown node.
  double x_of(int id) { return w.hh.screen.world_box(id).x + w.hh.screen.world_box(id).w / 2; }
  ScreenWorld w;
};

// Channels 101 and 107 both take the default branch for the button but differ in their contact
// rows, five against one.
TEST(SettingsChannels, ButtonsAndContactsByChannel) {
  struct Case {
    int cid;
    const char* channel_handler;  // "" for the host's own switch button
    const char* channel_picture;
    bool quit;
    int contact_rows;
  } cases[] = {
      {100, "", "button/btn_back_login_00%d.png", false, 5},
      {101, "", "button/btn_back_login_00%d.png", true, 5},
      {102, "QMSwitchA", "KXCenter_00%d.png", true, 4},
      {103, "QMUcButtonBackToLogin", "button/btn_back_login_00%d.png", true, 5},
      {106, "QMSwitchA", "82torCenter_00%d.png", true, 5},
      {107, "", "button/btn_back_login_00%d.png", true, 1},
  };
  for (const auto& c : cases) {
    SettingsWorld sw(c.cid);
    sw.open();
    auto& scr = sw.w.hh.screen;
    int box = *sw.s().box;
    // Searching inside the box and asking for exactly one match shows that no other branch added
    // the same button.
    auto pics = scr.find_by_picture(c.channel_picture, box);
    ASSERT_EQ(pics.size(), 1u) << c.cid;
    const headless::Node* btn = scr.node(pics[0]);
    if (*c.channel_handler) {
      EXPECT_EQ(btn->handlers.at("touch"), c.channel_handler) << c.cid;
    } else {
      // The host's own button: its account switch, no handler of the logic.
      EXPECT_EQ(btn->handlers.at("touch"), "host:switchAccount") << c.cid;
    }
    EXPECT_EQ(sw.w.with_handler("QMExitGame").size(), c.quit ? 1u : 0u) << c.cid;
    int contacts = sw.w.with_handler("QMConnectUs").at(0);
    double centre = sw.w.L().g.win.globalWinCenterX;
    if (c.cid == 100) {
      // On channel 100 the two buttons stand 110 to either side of the centre, so contacts pass
      // the limit of 200 that the usual place, 226 to the left, would miss.
      EXPECT_GT(sw.x_of(pics[0]), centre) << "switch right of centre";
      EXPECT_GT(sw.x_of(contacts), centre - 200) << "contacts nearer the centre";
    } else {
      EXPECT_NEAR(sw.x_of(pics[0]), centre, 1) << c.cid;
    }
    EXPECT_LT(sw.x_of(contacts), centre) << c.cid;

    sw.w.hh.screen.touch(contacts);
    sw.w.hh.screen.touch(contacts);  // a second press opens no second box
    ASSERT_TRUE(sw.s().contact_box) << c.cid;
    EXPECT_EQ(scr.find_by_handler("QMSSCloseContact").size(), 1u) << c.cid;
    const headless::Node* cb = scr.node(*sw.s().contact_box);
    // Five rows give 420, four 375 and one 240. The label count below shows that each row has one
    // label.
    EXPECT_EQ(cb->h, 195 + 45 * c.contact_rows) << c.cid;
    EXPECT_EQ(scr.find_by_kind(headless::Kind::Label, *sw.s().contact_box).size(),
              static_cast<std::size_t>(c.contact_rows))
        << c.cid;
  }
}

TEST(SettingsContacts, KxMailJoinsItsPartsAndRowFourGoesLower) {
  SettingsWorld sw(102);
  sw.open();
  sw.s().QMSSCreateContact();
  auto& scr = sw.w.hh.screen;
  auto mail = scr.find_text_containing("邮箱:", *sw.s().contact_box);
  ASSERT_EQ(mail.size(), 1u);
  EXPECT_EQ(scr.node(mail[0])->text, "邮箱:service@example.com");
  auto labels = scr.find_by_kind(headless::Kind::Label, *sw.s().contact_box);
  ASSERT_EQ(labels.size(), 4u);
  double y[4];
  // The labels are taken in the order they were made, which is the order of the rows: 285, 240,
  // 195 and 105. The last step is 90 because row four skips a slot.
  for (int i = 0; i < 4; ++i) y[i] = scr.node(labels[i])->y;
  EXPECT_DOUBLE_EQ(y[0] - y[1], 45);
  EXPECT_DOUBLE_EQ(y[1] - y[2], 45);
  EXPECT_DOUBLE_EQ(y[2] - y[3], 90);

  ContactRow broken{"邮箱", {"only-one-part"}};
  // The same row with a single part gives the error text on channel 102, where row two is joined
  // from parts, but is printed as it is on channel 100.
  EXPECT_EQ(contact_line(broken, 2, 102, ":"), "邮箱:表错了哦亲");
  EXPECT_EQ(contact_line(broken, 2, 100, ":"), "邮箱:only-one-part");
}

TEST(SettingsContacts, SeparatorFollowsThePlatform) {
  SettingsWorld sw(107);
  // The separator is chosen while the contact box is built, so this must be set first. True gives
  // a colon and four spaces.
  sw.w.hh.web.judge_platform = true;
  sw.open();
  sw.s().QMSSCreateContact();
  EXPECT_EQ(sw.w.hh.screen.find_text_containing("facebook:    ").size(), 1u);
}

TEST(SettingsSwitches, PressesFlipStoreAndShowAgain) {
  SettingsWorld sw(100);
  // Screen is left unwritten on purpose: it reads as -1, shows no tick, and its first press must
  // still give 1.
  sw.w.hh.host.account.CQMSetXMLData("Music", 0);
  sw.w.hh.host.account.CQMSetXMLData("SoundEffect", 1);
  sw.open();
  EXPECT_FALSE(sw.ticked(SettingsScreen::kMusic));
  EXPECT_TRUE(sw.ticked(SettingsScreen::kSoundEffect));
  EXPECT_FALSE(sw.ticked(SettingsScreen::kScreen));  // never written

  sw.w.touch("QMClickMusic");
  EXPECT_TRUE(sw.ticked(SettingsScreen::kMusic));
  EXPECT_TRUE(sw.w.hh.screen.music_on);
  sw.w.touch("QMClickSoundEffect");
  EXPECT_FALSE(sw.ticked(SettingsScreen::kSoundEffect));
  EXPECT_FALSE(sw.w.hh.screen.effects_on);
  sw.w.touch("QMClickScreen");
  EXPECT_TRUE(sw.ticked(SettingsScreen::kScreen));
  // The slot still has its default body here, which stores the flag and does nothing else.
  EXPECT_EQ(sw.w.hh.host.account.CQMGetXMLData("Screen"), Value(1));

  sw.w.touch("QMSSCloseBtn");
  EXPECT_FALSE(sw.s().box);
  // Closing dropped the ticks, and opening reads the store again, so these checks cover what the
  // presses saved and not merely what was left in memory.
  sw.open();
  EXPECT_TRUE(sw.ticked(SettingsScreen::kMusic));
  EXPECT_FALSE(sw.ticked(SettingsScreen::kSoundEffect));
  EXPECT_TRUE(sw.ticked(SettingsScreen::kScreen));
}

TEST(SettingsSwitches, StatusOutsideZeroAndOneChangesNothing) {
  SettingsWorld sw(100);
  sw.open();
  sw.s().QMSSSetStatus(SettingsScreen::kMusic, 1);
  // The 2 is turned away before anything changes, so the tick and the recorded 1 both stay.
  sw.s().QMSSSetStatus(SettingsScreen::kMusic, 2);
  EXPECT_TRUE(sw.ticked(SettingsScreen::kMusic));
  EXPECT_EQ(sw.s().systemInfo.music, 1);
}

TEST(SettingsScreen, PlayerIdShowsItsLastSevenDigits) {
  struct Case {
    std::int64_t id;
    const char* shown;
  } cases[] = {
      {2000001, "玩家ID:2000001"}, {123456789, "玩家ID:3456789"}, {100000123, "玩家ID:123"}};
  for (const auto& c : cases) {
    SettingsWorld sw(100);
    // Replaces the id set by SettingsWorld and must come before open(), because the label is
    // written once, when the box is built.
    sw.w.L().g.globalCharId = c.id;
    sw.open();
    EXPECT_EQ(sw.w.hh.screen.find_by_text(c.shown).size(), 1u) << c.id;
  }
}

TEST(SettingsScreen, QuitBoxShowsTheLastCountersAskedAtOpening) {
  SettingsWorld sw(101);
  // Connected before opening, since opening is what sends the request.
  sw.w.connect();
  sw.open();
  EXPECT_EQ(sw.w.sent(protCharInfoLast_C2S_Id).i("charId"), 2000001);
  EXPECT_TRUE(sw.w.hh.busy);
  sw.w.touch("QMExitGame");
  // No reply has come yet, so the counter still has its starting value of -1, printed as it is.
  EXPECT_EQ(sw.w.hh.screen.find_by_text("体力剩余： -1").size(), 1u);
  sw.w.touch("QMSSCloseQuit");

  sw.w.deliver(protCharInfoLast_S2C_Id, {{"vp", 120}, {"maze", 2}, {"arena", 5}, {"reward", 0}});
  EXPECT_FALSE(sw.w.hh.busy);
  // The box is built anew because its lines are fixed when it is made; the one closed above would
  // not have taken up the reply.
  sw.w.touch("QMExitGame");
  auto& scr = sw.w.hh.screen;
  for (const char* t :
       {"体力剩余： 120", "通天塔剩余： 2", "剩余挑战次数： 5", "剩余悬赏次数： 0"}) {
    EXPECT_EQ(scr.find_by_text(t).size(), 1u) << t;
  }
  EXPECT_EQ(scr.find_by_text("是否退出游戏").size(), 1u);
  EXPECT_EQ(scr.find_by_picture("sceneLoadTexture/btn_OK_000%d.png").size(), 1u);
  // Closing the settings box leaves the quit box on its layer.
  sw.w.hh.screen.touch(sw.w.with_handler("QMSSCloseBtn").at(0));
  // The quit box is not a child of the settings box, and closing the latter leaves quit_box set.
  EXPECT_TRUE(scr.exists(*sw.s().quit_box));
}

// The widths 814 and 815 lie on either side of a limit, 980 is just inside the other range, and
// 712 is the settings box's own width.
TEST(FramedPanel, TopOrnamentsByWidth) {
  struct Case {
    double w;
    const char* top;  // nullptr: none
  } cases[] = {{810, "public_decorate_4.png"},
               {814, "public_decorate_4.png"},
               {815, nullptr},
               {980, "public_decorate_2.png"},
               {712, nullptr},
               {400, nullptr}};
  for (const auto& c : cases) {
    SettingsWorld sw(100);
    UiPair p = sw.s().QMCreateBgBy9(c.w, 300);
    auto& scr = sw.w.hh.screen;
    std::size_t d4 = scr.find_by_picture("public_decorate_4.png", p.first).size();
    std::size_t d2 = scr.find_by_picture("public_decorate_2.png", p.first).size();
    if (!c.top) {
      EXPECT_EQ(d4 + d2, 0u) << c.w;
    } else {
      // Two matches, since the ornament is laid once to each side of the middle.
      EXPECT_EQ(scr.find_by_picture(c.top, p.first).size(), 2u) << c.w;
    }
    EXPECT_EQ(scr.find_by_picture("public_decorate_3.png", p.first).size(), 1u);
    EXPECT_EQ(scr.find_by_picture("public_equipPopBoxdecorate.png", p.first).size(), 1u);
    EXPECT_EQ(scr.node(p.second)->w, c.w);
  }
}

}  // namespace
}  // namespace qm
