// The mail screen and the compose window over the real wire, touched as a player touches them:
// the opening fetch, the rows in their order, reading a mail, taking attachments, deleting,
// sending, and the replies that fail or name a mail that is not held.
#include "social/mail_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "social/social_test_world.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

using test::SocialWorld;

struct MailWorld : SocialWorld {
  MailScreen& screen() { return L.social.mailScreen; }
  MailStore& store() { return L.social.mail; }
  void rows(const std::string& text) { deliver(4003, {{"emailStr", Value(text)}}); }
  void fetched(int code = 0) { deliver(4004, {{"errCode", Value(code)}}); }
  void open_mail() { L.router.QMgameOpenOneFunction(QMgameFunctionType::openMail); }
  int row(std::int64_t id) { return store().QMGetEmailTable(id)->objectId.value_or(0); }
  double row_y(std::int64_t id) { return hh.screen.world_box(row(id)).y; }
  void body(std::int64_t id, const std::string& content, const std::string& attach, int code = 0) {
    deliver(4016, {{"emailId", Value(id)},
                   {"content", Value(content)},
                   {"attach", Value(attach)},
                   {"errCode", Value(code)}});
  }
  // Touches, as a player, the one shown control running that handler.
  ::testing::AssertionResult press(std::string_view handler) {
    return test::touch_handler(hh.screen, handler);
  }
  bool enabled(std::optional<int> b) {
    return b && hh.screen.node(*b) && hh.screen.node(*b)->touchable;
  }
};

TEST(MailScreen, OpeningFetchesOnceAndDrawsUnreadAboveRead) {
  MailWorld w;
  w.open_mail();
  auto fetch = w.sent(4002);
  ASSERT_EQ(fetch.size(), 1u);
  EXPECT_EQ(fetch[0].i("errCode"), -1);
  EXPECT_EQ(fetch[0].fields.size(), 1u);
  w.rows("5,1,0,问候,云中客,1000000,0|3,1,1,旧信,踏雪行,999000,0");
  w.rows("9,0,0,系统,系统,1000000,1|7,1,0,再会,白鹤仙,1000000,1");
  w.fetched();
  ASSERT_TRUE(w.screen().ids.emailBackObjectId);
  EXPECT_EQ(w.screen().email.rows, (std::vector<std::int64_t>{9, 7, 5, 3}));
  EXPECT_GT(w.row_y(9), w.row_y(7));
  EXPECT_GT(w.row_y(7), w.row_y(5));
  EXPECT_GT(w.row_y(5), w.row_y(3));
  EXPECT_EQ(w.shown("时限: 7天"), 4);

  // Touching a row asks for its body; the reply fills the pane and greys the row.
  w.clear_sent();
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(7)));
  ASSERT_EQ(w.sent(4015).size(), 1u);
  EXPECT_EQ(w.sent_one(4015).i("emailId"), 7);
  w.body(7, "山中一别，甚是想念", "1,-1,0,0,500|2,-100,0,0,20");
  EXPECT_EQ(w.shown("山中一别，甚是想念"), 1);
  EXPECT_TRUE(w.hh.screen.node(w.row(7))->gray);
  EXPECT_EQ(w.store().QMGetEmailTable(7)->isRead, 1);
  // The spirit stones and the diamonds show their big pictures.
  EXPECT_EQ(w.hh.screen.find_by_picture("res/icon/djtb206.png").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_picture("res/icon/djtb213.png").size(), 1u);
  EXPECT_TRUE(w.enabled(w.screen().ids.replyBtn));
  EXPECT_TRUE(w.enabled(w.screen().ids.takeAllBtn));
  EXPECT_FALSE(w.enabled(w.screen().ids.deleteBtn));

  // A second opening sends nothing and draws the read mail among the read ones.
  ASSERT_TRUE(w.press("OnCloseEmailUI"));
  w.rows("11,1,0,新信,云中客,1000000,0");
  w.clear_sent();
  w.open_mail();
  EXPECT_TRUE(w.sent(4002).empty());
  EXPECT_EQ(w.screen().email.rows, (std::vector<std::int64_t>{11, 9, 5, 7, 3}));
  // The body is held: showing it again asks nothing.
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(7)));
  EXPECT_TRUE(w.sent(4015).empty());
  // An empty body is asked for again.
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(9)));
  w.body(9, "", "");
  w.clear_sent();
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(9)));
  EXPECT_EQ(w.sent(4015).size(), 1u);
}

// A fetch whose end never comes ends at its time-out, its busy indicator down, and the next
// opening asks again and builds from what comes.
TEST(MailScreen, AFetchWhoseEndNeverComesEndsAtItsTimeOut) {
  MailWorld w;
  w.open_mail();
  ASSERT_EQ(w.sent(4002).size(), 1u);
  w.rows("5,1,0,问候,云中客,1000000,0");
  EXPECT_TRUE(w.hh.busy);
  w.hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  EXPECT_FALSE(w.hh.busy);
  EXPECT_FALSE(w.screen().ids.emailBackObjectId);
  w.open_mail();
  ASSERT_EQ(w.sent(4002).size(), 2u);
  w.rows("5,1,0,问候,云中客,1000000,0");
  w.fetched();
  EXPECT_FALSE(w.hh.busy);
  ASSERT_TRUE(w.screen().ids.emailBackObjectId);
  EXPECT_EQ(w.screen().email.rows, (std::vector<std::int64_t>{5}));
}

TEST(MailScreen, FailedOrStrayRepliesChangeNothing) {
  MailWorld w;
  w.open_mail();
  w.rows("5,1,0,问候,云中客,1000000,1");
  w.fetched(1700008);  // a failed fetch builds no screen and is asked for again
  EXPECT_FALSE(w.screen().ids.emailBackObjectId);
  EXPECT_TRUE(w.toast("获取邮件列表失败"));
  w.clear_sent();
  w.open_mail();
  EXPECT_EQ(w.sent(4002).size(), 1u);
  w.fetched();
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(5)));
  w.body(5, "", "", 1700010);
  EXPECT_EQ(w.store().QMGetEmailTable(5)->isRead, 0);
  EXPECT_FALSE(w.hh.screen.node(w.row(5))->gray);
  EXPECT_FALSE(w.store().QMGetEmailTable(5)->attach);
  w.body(99, "谁的信", "");  // no such mail: logged and dropped
  w.deliver(
      4006,
      {{"emailId", Value(99)}, {"attachStr", Value(std::string("1,0"))}, {"errCode", Value(0)}});
  w.deliver(4008, {{"emailId", Value(99)}, {"errCode", Value(0)}});
  w.deliver(4010,
            {{"emailId", Value(99)}, {"attach", Value(std::string("1,0"))}, {"errCode", Value(0)}});
  EXPECT_EQ(w.screen().email.rows, (std::vector<std::int64_t>{5}));
  w.deliver(4008, {{"emailId", Value(5)}, {"errCode", Value(1700011)}});
  EXPECT_TRUE(w.toast("删除邮件失败"));
  EXPECT_NE(w.store().QMGetEmailTable(5), nullptr);
}

TEST(MailScreen, TakingAttachmentsOneByOneToTheLast) {
  MailWorld w;
  w.open_mail();
  w.rows("5,0,0,奖励,系统,1000000,1|4,0,1,旧信,系统,1000000,0");
  w.fetched();
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(5)));
  w.body(5, "请收下", "1,-1,0,0,500|2,-100,0,0,20|3,-2,0,0,30");
  auto& att = *w.store().QMGetEmailTable(5)->attach;
  ASSERT_EQ(att.size(), 3u);
  EXPECT_FALSE(w.enabled(w.screen().ids.replyBtn));  // a system mail cannot be answered
  const int second = *att[1].objectId, third = *att[2].objectId;
  const double x2 = w.hh.screen.world_box(second).x;
  // Deleting a mail that still holds attachments is refused on the spot: its button takes no
  // touch.
  w.clear_sent();
  EXPECT_FALSE(w.press("QMClickDeleteEmail"));
  EXPECT_TRUE(w.sent(4007).empty());

  ASSERT_TRUE(test::finger(w.hh.screen, *att[0].objectId));
  ASSERT_TRUE(w.screen().ids.attach_tips_ex);
  ASSERT_TRUE(w.press("MsgClickMailAttachEx"));
  EXPECT_EQ(w.sent_one(4005).i("emailId"), 5);
  EXPECT_EQ(w.sent_one(4005).i("attachId"), 1);
  w.deliver(
      4006,
      {{"emailId", Value(5)}, {"attachStr", Value(std::string("1,0"))}, {"errCode", Value(0)}});
  EXPECT_TRUE(w.toast("提取成功"));
  EXPECT_FALSE(w.screen().ids.attach_tips_ex);
  EXPECT_EQ(w.store().QMGetEmailTable(5)->attach->size(), 2u);
  EXPECT_DOUBLE_EQ(w.hh.screen.world_box(third).x, x2);  // the rest closed up
  EXPECT_LT(w.hh.screen.world_box(second).x, x2);

  // A full bag leaves part of the next one.
  w.deliver(
      4006,
      {{"emailId", Value(5)}, {"attachStr", Value(std::string("2,5"))}, {"errCode", Value(0)}});
  EXPECT_TRUE(w.toast("背包已满，部分附件未能提取成功"));
  EXPECT_EQ(w.store().QMGetEmailTable(5)->attach->at(0).count, 5);
  EXPECT_EQ(w.shown("5"), 1);
  w.deliver(4006, {{"emailId", Value(5)},
                   {"attachStr", Value(std::string("2,0"))},
                   {"errCode", Value(1700019)}});
  EXPECT_TRUE(w.toast("背包空格数不足"));
  EXPECT_EQ(w.store().QMGetEmailTable(5)->attach->size(), 2u);
  w.deliver(
      4006,
      {{"emailId", Value(5)}, {"attachStr", Value(std::string("2,0"))}, {"errCode", Value(0)}});
  EXPECT_TRUE(w.enabled(w.screen().ids.takeAllBtn));
  w.deliver(
      4006,
      {{"emailId", Value(5)}, {"attachStr", Value(std::string("3,0"))}, {"errCode", Value(0)}});
  const MailRecord& m = *w.store().QMGetEmailTable(5);
  EXPECT_TRUE(m.attach->empty());
  EXPECT_EQ(m.hasAttach, 0);
  EXPECT_TRUE(w.hh.screen.node(*m.file_tag)->gray);
  EXPECT_FALSE(w.enabled(w.screen().ids.takeAllBtn));
  EXPECT_TRUE(w.enabled(w.screen().ids.deleteBtn));

  // Now it may go; the read mail below moves up into its place.
  const double y5 = w.row_y(5);
  w.clear_sent();
  ASSERT_TRUE(w.press("QMClickDeleteEmail"));
  EXPECT_EQ(w.sent_one(4007).i("emailId"), 5);
  w.deliver(4008, {{"emailId", Value(5)}, {"errCode", Value(0)}});
  EXPECT_EQ(w.store().QMGetEmailTable(5), nullptr);
  EXPECT_DOUBLE_EQ(w.row_y(4), y5);
  EXPECT_FALSE(w.store().selectEmailId);
}

TEST(MailScreen, TakeAllAndDeleteAllOnTheReportTab) {
  MailWorld w;
  w.open_mail();
  w.rows("21,2,0,战报,竞技场,1000000,0|20,2,1,战报,竞技场,1000000,0|19,2,1,战报,竞技场,1000000,0");
  w.rows("6,1,1,旧信,云中客,1000000,1");
  w.fetched();
  EXPECT_EQ(w.screen().curScroll, 2);  // unread reports, no unread mail
  ASSERT_TRUE(w.press("QMClickEmailEx"));
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(6)));
  w.body(6, "附件在此", "1,-1,0,0,500|2,-100,0,0,20");
  w.clear_sent();
  ASSERT_TRUE(w.press("QMClickAttachEmail"));
  EXPECT_EQ(w.sent_one(4009).i("emailId"), 6);
  w.deliver(
      4010,
      {{"emailId", Value(6)}, {"attach", Value(std::string("1,0|2,8"))}, {"errCode", Value(-1)}});
  EXPECT_TRUE(w.toast("背包已满，部分附件未能提取成功"));
  ASSERT_EQ(w.store().QMGetEmailTable(6)->attach->size(), 1u);
  EXPECT_EQ(w.store().QMGetEmailTable(6)->attach->at(0).count, 8);

  ASSERT_TRUE(w.press("QMClickZhanbaoEx"));
  const double y20 = w.row_y(20);
  ASSERT_TRUE(w.press("QMClickDeleteAllEmail"));
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  EXPECT_EQ(w.sent_one(4011).i("type"), 2);
  w.deliver(4012, {{"emailIdStr", Value(std::string("20"))}, {"errCode", Value(0)}});
  EXPECT_TRUE(w.toast("清空邮件成功"));
  EXPECT_EQ(w.screen().zhanbao.rows, (std::vector<std::int64_t>{21, 19}));
  EXPECT_DOUBLE_EQ(w.row_y(19), y20);
  EXPECT_NE(w.store().QMGetEmailTable(6), nullptr);
}

TEST(MailScreen, ComposingWithBadInputARefusedSendAndTheFriendPicker) {
  MailWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openWriteMail,
                                   {Value(std::string("白鹤仙"))});
  MailWriteIds& wr = w.screen().write;
  ASSERT_TRUE(wr.root);
  EXPECT_EQ(w.L.host.CQMGetEditboxContent(*wr.receiverBox), "白鹤仙");
  EXPECT_EQ(w.L.host.CQMGetEditboxContent(*wr.titleBox), "");
  struct Case {
    std::string receiver, title, toast;
  };
  for (const Case& c :
       {Case{"", "问候", "收件人不能为空"}, Case{"白鹤仙", "", "邮件标题不能为空"}}) {
    w.hh.screen.toasts.clear();
    w.clear_sent();
    ASSERT_TRUE(test::type_into(w.hh.screen, *wr.receiverBox, c.receiver));
    ASSERT_TRUE(test::type_into(w.hh.screen, *wr.titleBox, c.title));
    ASSERT_TRUE(w.press("QMClickSendEmail"));
    EXPECT_TRUE(w.toast(c.toast)) << c.toast;
    EXPECT_TRUE(w.sent(4001).empty());
  }
  ASSERT_TRUE(test::type_into(w.hh.screen, *wr.receiverBox, "白鹤仙"));
  ASSERT_TRUE(test::type_into(w.hh.screen, *wr.titleBox, " "));
  ASSERT_TRUE(w.press("QMClickSendEmail"));
  ASSERT_EQ(w.sent(4001).size(), 1u);
  EXPECT_EQ(w.sent_one(4001).s("title"), " ");
  EXPECT_EQ(w.sent_one(4001).s("content"), "");
  w.deliver(4002, {{"errCode", Value(1700006)}});
  EXPECT_TRUE(w.toast("收信人不合法(不存在或是自己)"));
  ASSERT_TRUE(wr.root);
  EXPECT_EQ(w.L.host.CQMGetEditboxContent(*wr.receiverBox), "白鹤仙");

  // The picker fills the receiver from the friend list.
  const Point body = w.L.host.CQMGetSpritePosition(*wr.bodyBox);
  ASSERT_TRUE(w.press("QMClickFriendEmail"));
  EXPECT_FALSE(wr.pickerRoot);  // the list is asked for first
  w.packet(1, 2, {SocialWorld::rec("云中客", 1, 1, 30), SocialWorld::rec("踏雪行", 0, 2, 12)});
  ASSERT_TRUE(wr.pickerRoot);
  ASSERT_EQ(wr.pickerRows.size(), 2u);
  EXPECT_LT(w.L.host.CQMGetSpritePosition(*wr.bodyBox).x, 0);
  int row = 0;
  for (const auto& [id, f] : wr.pickerRows) {
    if (f.name == "踏雪行") row = id;
  }
  ASSERT_TRUE(test::finger(w.hh.screen, row));
  EXPECT_FALSE(wr.pickerRoot);
  EXPECT_EQ(w.L.host.CQMGetEditboxContent(*wr.receiverBox), "踏雪行");
  EXPECT_EQ(w.L.host.CQMGetSpritePosition(*wr.bodyBox).x, body.x);
  w.deliver(4002, {{"errCode", Value(0)}});
  EXPECT_TRUE(w.toast("发送成功"));
  EXPECT_FALSE(wr.root);
}

// A tab's badge counts the other tab's unread entries, and changes only when a tab is touched.
TEST(MailScreen, TabBadgesCountTheOtherTabsUnread) {
  MailWorld w;
  auto badge = [&](int k) -> std::optional<std::string> {
    const auto* b = w.hh.screen.node(*w.screen().ids.badges[k]);
    if (!b->visible) return std::nullopt;
    return w.hh.screen.node(b->children.front())->text;
  };
  w.open_mail();
  w.rows("5,1,0,问候,云中客,1000000,0|6,1,0,问候,云中客,1000000,0|7,1,0,问候,云中客,1000000,0");
  w.rows("8,2,0,战报,竞技场,1000000,0");
  w.fetched();
  EXPECT_EQ(w.screen().curScroll, 0);
  EXPECT_EQ(badge(0), std::nullopt);
  EXPECT_EQ(badge(1), "1");
  ASSERT_TRUE(w.press("QMClickZhanbaoEx"));
  EXPECT_EQ(badge(0), "3");
  EXPECT_EQ(badge(1), std::nullopt);
  ASSERT_TRUE(w.press("QMClickEmailEx"));
  ASSERT_TRUE(test::finger(w.hh.screen, w.row(7)));
  w.body(7, "正文", "");
  EXPECT_EQ(badge(0), std::nullopt);
  ASSERT_TRUE(w.press("QMClickZhanbaoEx"));
  EXPECT_EQ(badge(0), "2");

  // With nothing unread on the mail tab the report tab opens first; no badge shows.
  ASSERT_TRUE(w.press("OnCloseEmailUI"));
  w.L.account.handover.QMDoSomethingWhenGameStart();
  w.open_mail();
  w.rows("9,1,1,旧信,云中客,1000000,0|10,2,0,战报,竞技场,1000000,0");
  w.fetched();
  EXPECT_EQ(w.screen().curScroll, 2);
  EXPECT_EQ(badge(0), std::nullopt);
  EXPECT_EQ(badge(1), std::nullopt);
}

TEST(MailScreen, ASecondCharacterSeesNoneOfTheFirstsMail) {
  MailWorld w;
  w.open_mail();
  w.rows("5,1,0,问候,云中客,1000000,0");
  w.fetched();
  ASSERT_TRUE(w.screen().ids.emailBackObjectId);
  w.L.g.globalCharId = 7002;
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_FALSE(w.screen().ids.emailBackObjectId);
  w.clear_sent();
  w.open_mail();
  EXPECT_EQ(w.sent(4002).size(), 1u);
  w.fetched();
  EXPECT_TRUE(w.screen().email.rows.empty());
  EXPECT_EQ(w.store().QMGetEmailTable(5), nullptr);
}

// The mail's buttons that charge or take, touched twice in one frame: one request crosses the
// wire until its answer, which lets the next touch through.
TEST(MailScreen, ChargingAndTakingButtonsTouchedTwiceInOneFrameSendOnce) {
  struct Row {
    const char* name;
    int request, reply;
    devserver::Fields answer;
    std::function<int(MailWorld&)> open;  // the button, on its screen
  };
  auto mail_with_attachments = [](MailWorld& w) {
    w.open_mail();
    w.rows("5,0,0,奖励,系统,1000000,1");
    w.fetched();
    test::finger(w.hh.screen, w.row(5));
    w.body(5, "请收下", "1,-1,0,0,500|2,-100,0,0,20");
  };
  const Row rows[] = {
      {"send",
       4001,
       4002,
       {{"errCode", Value(1700006)}},
       [](MailWorld& w) {
         w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openWriteMail,
                                          {Value(std::string("白鹤仙"))});
         EXPECT_TRUE(test::type_into(w.hh.screen, *w.screen().write.titleBox, "问候"));
         return w.hh.screen.find_by_handler("QMClickSendEmail").at(0);
       }},
      {"take all",
       4009,
       4010,
       {{"emailId", Value(5)}, {"errCode", Value(1700019)}},
       [&](MailWorld& w) {
         mail_with_attachments(w);
         return w.screen().ids.takeAllBtn.value_or(0);
       }},
      {"take one",
       4005,
       4006,
       {{"emailId", Value(5)}, {"errCode", Value(1700019)}},
       [&](MailWorld& w) {
         mail_with_attachments(w);
         w.hh.screen.touch(*w.store().QMGetEmailTable(5)->attach->at(0).objectId);
         return w.hh.screen.find_by_handler("MsgClickMailAttachEx").at(0);
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    MailWorld w;
    test::expect_touched_twice_sends_once(w, r.open(w), r.request,
                                          [&] { w.deliver(r.reply, r.answer); });
    MailWorld failing;
    test::expect_failed_send_raises_nothing(failing, r.open(failing), r.request);
  }
}

}  // namespace
}  // namespace qm
