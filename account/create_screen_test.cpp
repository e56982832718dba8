/*
 * Drives the character creation screen as a player would, through touches and typed text, and as
 * the server would, through replies over the wire. The fixture opens the screen with a forced run
 * of random draws, so the role picked at the start is known; the tests then read back the widgets,
 * the toasts and the messages sent. Confirming a name ends either in a toast with nothing sent or
 * in a create request. The reply to that request either leaves the screen open with a refusal text
 * or selects the new character and clears the screen away.
 */
#include "account/create_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"
#include "host/ops_account.h"
#include "testsupport/translate.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

class CreateScreenTest : public ::testing::Test {
 protected:
  // The draws have to be queued before the screen opens, because opening it picks the role. The
  // last one decides: 58 is even and picks entry 1 on the right, 57 is odd and picks entry 4 on
  // the left.
  void open(int last_draw) {
    w.start();
    w.connect();
    for (int v : {10, 20, 30, 40, last_draw}) w.hh.screen.forced_random.push_back(v);
    w.L().account.login_register.userid = 321;
    w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openCreateChar);
  }
  CreateScreen& s() { return w.L().account_screens.create; }
  // The last message of id the screen sent.
  test::Sent sent(int id) { return w.sent(id); }
  // The server's reply, over the wire.
  void deliver(int id, const devserver::Fields& fields) { w.deliver(id, fields); }
  void type_name(const std::string& t) { w.hh.screen.type_text(*s().name_box, t); }
  ScreenWorld w;
};

TEST(RoleList, SortedByOccupationThenSexHigherFirst) {
  auto list = build_role_list();
  ASSERT_EQ(list.size(), 6u);
  const int expected[] = {100005, 100004, 100003, 100002, 100001, 100000};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(list[i].id, expected[i]) << i;
  // list[0] and list[3] are entries 1 and 4 counting from 1, the two roles the screen offers. A
  // change in the sorting would put other roles on the left and right.
  EXPECT_EQ(list[0].name, "天师");
  EXPECT_EQ(list[0].sex, 1);
  EXPECT_EQ(list[3].name, "剑仙");
  EXPECT_EQ(list[3].picbg, "res/pic/JX0.pvr.ccz");
}

TEST_F(CreateScreenTest, EvenLastDrawPicksTheRightRole) {
  open(58);
  EXPECT_EQ(s().chosen, 1);
  EXPECT_TRUE(w.hh.screen.node(*s().left_portrait)->gray);
  EXPECT_FALSE(w.hh.screen.node(*s().right_portrait)->gray);
  EXPECT_EQ(sent(C2S_protRandNameId).i("sex"), 1);
  EXPECT_EQ(w.hh.screen.find_by_picture("text_ts.png").size(), 1u);
}

TEST_F(CreateScreenTest, OddLastDrawPicksTheLeftRole) {
  open(57);
  EXPECT_EQ(s().chosen, 4);
  EXPECT_FALSE(w.hh.screen.node(*s().left_portrait)->gray);
  EXPECT_TRUE(w.hh.screen.node(*s().right_portrait)->gray);
  // Entry 4 is ListJob[3], whose sex is 0, so the proposed name is asked for the other sex than
  // after an even draw.
  EXPECT_EQ(sent(C2S_protRandNameId).i("sex"), 0);
  EXPECT_EQ(w.hh.screen.find_by_picture("text_jx.png").size(), 1u);
}

TEST_F(CreateScreenTest, ChoosingARoleSwapsGreyTitleAndDescription) {
  open(57);
  // Starting from the left role makes this a real change: the old title picture has to go, and a
  // name for the other sex is asked for.
  ASSERT_TRUE(w.touch("QMCreateClickTS"));
  EXPECT_EQ(s().chosen, 1);
  EXPECT_EQ(s().ListJob[0].state, 1);
  EXPECT_EQ(s().ListJob[3].state, 0);
  EXPECT_TRUE(w.hh.screen.node(*s().left_portrait)->gray);
  EXPECT_EQ(w.hh.screen.find_by_picture("text_ts.png").size(), 1u);
  EXPECT_TRUE(w.hh.screen.find_by_picture("text_jx.png").empty());
  EXPECT_EQ(w.text_of(*s().description), s().ListJob[0].description);
  EXPECT_EQ(sent(C2S_protRandNameId).i("sex"), 1);
}

TEST_F(CreateScreenTest, ProposedNameSkipsTheBannedWordTest) {
  open(58);
  int asked = 0;
  // Answers false with the text unchanged, and counts how often the test is asked.
  w.hh.host.account.CQMishaveandShield = [&](const std::string& t) {
    ++asked;
    return std::pair<bool, std::string>{false, t};
  };
  deliver(S2C_protRandNameId, {{"name", "云中鹤"}});
  EXPECT_EQ(w.text_of(*s().name_box), "云中鹤");
  w.touch("QMCreateOkbtn");
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(sent(protCharCreateId).s("charname"), "云中鹤");
  // With a text other than the proposal in the box, the name goes through the test, so the count
  // moves from 0 to 1.
  type_name("云中鸟");
  w.touch("QMCreateOkbtn");
  EXPECT_EQ(asked, 1);
}

TEST_F(CreateScreenTest, CreateRequestCarriesTheRoleAndAccount) {
  open(57);
  type_name("剑客甲");
  w.touch("QMCreateOkbtn");
  test::Sent m = sent(protCharCreateId);
  EXPECT_EQ(m.i("userid"), 321);
  // The occupation travels as a string, the sex as a number; both belong to the left role that the
  // odd draw picked.
  EXPECT_EQ(m.s("charvocation"), "2");
  EXPECT_EQ(m.i("charsex"), 0);
  EXPECT_EQ(m.i("platformcode"), 100);
  EXPECT_EQ(m.s("deviceIdentification"), w.hh.host.account.CQMgetDeviceIdentification());
  EXPECT_TRUE(w.hh.busy);
}

TEST_F(CreateScreenTest, NameLengthIsCheckedBeforeSending) {
  open(58);
  for (const char* bad : {"甲", "一二三四五六七"}) {
    // Cleared for each name, or the toast of the first would satisfy the check for the second.
    w.hh.screen.toasts.clear();
    type_name(bad);
    w.touch("QMCreateOkbtn");
    EXPECT_TRUE(w.toasted("昵称长度不合规格")) << bad;
    EXPECT_TRUE(w.world.sent(protCharCreateId).empty()) << bad;
  }
}

// The name's own checks tell their failures in the login road's texts and context.
TEST_F(CreateScreenTest, TheNameChecksReadTheirTextsThroughTheLoginContext) {
  test::translate_in_context(w.hh, {{"注册登陆", "昵称长度不合规格"}, {"注册登陆", "名称不合法"}});
  open(58);
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {{"甲", "昵称长度不合规格"}, {"管理员小号", "名称不合法"}};
  for (const auto& c : cases) {
    type_name(c.name);
    w.touch("QMCreateOkbtn");
    EXPECT_TRUE(w.toasted(test::translated(c.text))) << c.name;
    EXPECT_TRUE(w.world.sent(protCharCreateId).empty()) << c.name;
  }
}

// Each refusal's text read through its own context; the taken name's is shown as it stands.
TEST_F(CreateScreenTest, RefusedCreateShowsItsTextAndStays) {
  test::translate_in_context(w.hh, {{"创建角色", "异常啦"},
                                    {"创建角色", "该名称已存在"},
                                    {"创建角色", "您的注册名称包含敏感词啦"},
                                    {"创建角色", "您的注册名称不合法"},
                                    {"注册登陆", "昵称长度不合规格"}});
  open(58);
  // The table above has an entry for the text of -2 too, yet the plain text is expected. -5 takes
  // its text from the login context, not from that of creation.
  struct Case {
    int result;
    const char* text;
  } cases[] = {{-1, "译:异常啦"},
               {-2, "该名称已存在"},
               {-3, "译:您的注册名称包含敏感词啦"},
               {-4, "译:您的注册名称不合法"},
               {-5, "译:昵称长度不合规格"}};
  for (const auto& c : cases) {
    // Busy is switched on before each reply, so that finding it off afterwards is the work of the
    // reply.
    w.hh.host.CQMStartRequestRunning();
    deliver(protCharCreateId, {{"result", c.result}});
    EXPECT_TRUE(w.toasted(c.text)) << c.result;
    EXPECT_FALSE(w.hh.busy) << c.result;
    EXPECT_TRUE(s().SceneCreateId) << c.result;
  }
  std::size_t before = w.hh.screen.toasts.size();
  deliver(protCharCreateId, {{"result", 7}});
  EXPECT_EQ(w.hh.screen.toasts.size(), before);
}

TEST_F(CreateScreenTest, SuccessSelectsTheNewCharacterAndForgetsTheScreen) {
  open(58);
  type_name("新人");
  w.touch("QMCreateOkbtn");
  // Copied now, because the reply empties the screen's own ids and the widgets could not be looked
  // up by them afterwards.
  int box = *s().name_box, root = *s().SceneCreateId;
  deliver(protCharCreateId, {{"result", 0}, {"charid", 4455}});
  EXPECT_EQ(w.L().g.globalCharId, 4455);
  // The reply carries just the result and the id; the name is the one typed before the request.
  EXPECT_EQ(w.L().g.globalCharName, "新人");
  EXPECT_EQ(sent(4).i("charid"), 4455);
  EXPECT_FALSE(s().SceneCreateId);
  EXPECT_FALSE(w.hh.screen.exists(box));
  EXPECT_FALSE(w.hh.screen.exists(root));
  EXPECT_TRUE(w.with_handler("QMCreateOkbtn").empty());
  EXPECT_FALSE(w.hh.busy);
}

}  // namespace
}  // namespace qm
