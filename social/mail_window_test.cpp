// The older host-drawn mail window over the real wire: the headless host's window calls the
// logic's fixed names as a native one would, and its call log shows what the logic fed it.
#include "social/mail_window.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "social/social_test_world.h"
#include "testsupport/touch.h"

namespace qm {
namespace {

using test::SocialWorld;
using Ops = std::vector<std::string>;

struct WindowWorld : SocialWorld {
  headless::MailWindowHost& win() { return hh.mail_window; }
  MailWindowState& st() { return L.social.mailWindow.st; }
  void list(const std::string& text, int code = 0) {
    deliver(1702, {{"charId", Value(test::kSocialMe)},
                   {"errorCode", Value(code)},
                   {"mailList", Value(text)}});
  }
  static std::string mail(std::int64_t id, int type, int read, const std::string& attach = "{}") {
    std::string a;
    for (char c : attach) {
      if (c == '"') a += '\\';
      a += c;
    }
    return "{MailId=" + std::to_string(id) +
           ",Sender=\"云中客\",Title=\"问候\",SendDate=\"2026-12-31\"" +
           ",IsRead=" + std::to_string(read) + ",Type=" + std::to_string(type) +
           ",leftTime=6,Attach=\"" + a + "\"}";
  }
  // Shows the window and lets a list of these mails arrive.
  void shown_with(const std::vector<std::string>& mails) {
    win().show();
    list("{count=" + std::to_string(mails.size()) + "}");
    for (const std::string& m : mails) list(m);
  }
  Ops ops_since(std::size_t from) const {
    Ops out;
    for (std::size_t k = from; k < hh.mail_window.calls.size(); ++k) {
      out.push_back(hh.mail_window.calls[k].op);
    }
    return out;
  }
};

TEST(MailWindow, ListsArriveAsAHeaderThenOneMailAMessage) {
  WindowWorld w;
  EXPECT_EQ(w.win().cost(), "100");
  w.win().show();
  ASSERT_EQ(w.sent(1701).size(), 1u);
  EXPECT_EQ(w.sent_one(1701).i("charId"), test::kSocialMe);
  EXPECT_FALSE(w.hh.busy);
  w.list("{count=3}");
  EXPECT_EQ(w.win().ops(), (Ops{"CQMClearEmailList"}));
  // A tab touched while the list arrives asks anew, for the list under way may be lost: what
  // is left of it has no list to go to, and the new list's header starts the window afresh.
  w.clear_sent();
  w.win().report_tab();
  EXPECT_EQ(w.sent(1701).size(), 1u);
  w.list(WindowWorld::mail(4, 1, 0));
  w.list("{count=3}");
  w.list(WindowWorld::mail(5, 1, 0, "{{T=-1,D=0,C=500,B=0},{T=31050,D=77,C=2,B=1}}"));
  w.list(WindowWorld::mail(6, 2, 0, "{{T=-1,D=0,C=9,B=0}}"));  // a report's are not fed
  w.list(WindowWorld::mail(7, 0, 1, "not a table"));
  EXPECT_EQ(w.win().ops(),
            (Ops{"CQMClearEmailList", "CQMClearEmailList", "CQMIniOneEmail", "CQMIniOneAttach",
                 "CQMIniOneAttach", "CQMIniOneZhanBao", "CQMIniOneEmail", "CQMRefreshZhanBaoList",
                 "CQMGotoDefaultEmailList"}));
  EXPECT_EQ(w.win().find(4), nullptr);
  const auto& first = w.win().calls[2].args;
  EXPECT_EQ(first[0].as_int(), 5);
  EXPECT_EQ(first[1].as_text(), "云中客");
  EXPECT_EQ(first[3].as_text(), "2026-12-31");  // handed on as it came
  EXPECT_EQ(first[6].as_int(), 6);
  ASSERT_NE(w.win().find(5), nullptr);
  ASSERT_EQ(w.win().find(5)->attach.size(), 2u);
  EXPECT_EQ(w.win().find(5)->attach[1].staticId, 31050);
  EXPECT_TRUE(w.win().find(6)->attach.empty());
  EXPECT_TRUE(w.win().find(7)->attach.empty());

  // The list is done: the tab asks again. An empty list empties the window and redraws it.
  w.win().mail_tab();
  EXPECT_EQ(w.sent(1701).size(), 2u);
  std::size_t at = w.win().calls.size();
  w.list("{count=0}");
  EXPECT_EQ(w.ops_since(at),
            (Ops{"CQMClearEmailList", "CQMRefreshEmailList", "CQMGotoDefaultEmailList"}));
  EXPECT_TRUE(w.win().rows.empty());

  // What makes no sense is dropped: a mail with no list under way, a broken header, a failure.
  at = w.win().calls.size();
  w.list(WindowWorld::mail(8, 1, 0));
  w.list("{count=-4}");
  w.list("", 0);
  w.list("{count=1}", 1700008);
  EXPECT_TRUE(w.ops_since(at).empty());
  EXPECT_TRUE(w.toast("获取邮件列表失败"));
}

TEST(MailWindow, TheMailCountWarningShowsOnce) {
  WindowWorld w;
  auto many = [](int n) {
    std::vector<std::string> out;
    for (int k = 1; k <= n; ++k) out.push_back(WindowWorld::mail(k, 1, 1));
    return out;
  };
  w.shown_with(many(50));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
  w.shown_with(many(51));
  const int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.shown("您的邮件已经达到51封，当邮件达到上限100封时，系统自动清理最近100封之外的邮件"),
            1);
  ASSERT_TRUE(w.hh.screen.answer_box(box, 1));
  w.shown_with(many(60));
  EXPECT_EQ(w.hh.screen.top_box(), 0);
}

TEST(MailWindow, ReadingTakingAndTheAttachmentTip) {
  WindowWorld w;
  w.shown_with({WindowWorld::mail(5, 1, 0, "{{T=-1,D=0,C=500,B=0},{T=-100,D=0,C=20,B=0}}"),
                WindowWorld::mail(6, 2, 0)});
  w.clear_sent();
  w.win().touch_row(5);
  EXPECT_EQ(w.sent_one(1703).i("mailId"), 5);
  EXPECT_EQ(w.sent_one(1703).i("charId"), test::kSocialMe);
  w.deliver(1704, {{"content", Value(std::string("{body=1}"))}, {"errorCode", Value(0)}});
  ASSERT_TRUE(w.win().reading);
  EXPECT_FALSE(w.win().reading->report);
  EXPECT_EQ(w.win().reading->content, "{body=1}");  // handed over unparsed
  EXPECT_EQ(w.win().reading->mailId, 5);

  // Take all: the window's attachments are fed again from what stays, and the mail reopens.
  w.win().take_attachments();
  EXPECT_EQ(w.sent_one(1710).i("mailId"), 5);
  std::size_t at = w.win().calls.size();
  w.deliver(1711, {{"mailId", Value(5)},
                   {"attach", Value(std::string("{{T=-100,D=0,C=20,B=0}}"))},
                   {"errorCode", Value(0)}});
  EXPECT_EQ(w.ops_since(at), (Ops{"CQMClearOneAttach", "CQMIniOneAttach", "CQMCreateGetMailWin"}));
  EXPECT_EQ(w.win().reading->content, "");
  EXPECT_TRUE(w.toast("提取附件成功"));
  ASSERT_EQ(w.win().find(5)->attach.size(), 1u);

  // One by one through the tip; the tip goes whatever the answer.
  ASSERT_TRUE(w.win().touch_attachment(1));
  ASSERT_TRUE(w.st().tipLayer);
  EXPECT_FALSE(w.hh.screen.find_by_picture("button/btn_get_attach_%04d.png").empty());
  w.clear_sent();
  ASSERT_TRUE(test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png"));
  EXPECT_EQ(w.sent_one(1724).i("MailId"), 5);
  EXPECT_EQ(w.sent_one(1724).i("AttachIndex"), 1);
  w.deliver(1725, {{"MailId", Value(5)}, {"AttachIndex", Value(1)}, {"errorCode", Value(1700019)}});
  EXPECT_TRUE(w.toast("背包空格数不足"));
  EXPECT_FALSE(w.st().tipLayer);
  EXPECT_EQ(w.win().count("CQMRemoveOneAttach"), 0);
  ASSERT_TRUE(w.win().touch_attachment(1));
  ASSERT_TRUE(test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png"));
  w.deliver(1725, {{"MailId", Value(5)}, {"AttachIndex", Value(1)}, {"errorCode", Value(0)}});
  EXPECT_EQ(w.win().count("CQMRemoveOneAttach"), 1);
  EXPECT_TRUE(w.win().find(5)->attach.empty());
  EXPECT_FALSE(w.st().tipLayer);

  // A battle report opens the report window; the cell of the report list opens it empty.
  w.win().touch_row(6);
  w.deliver(1704, {{"content", Value(std::string("胜"))}, {"errorCode", Value(0)}});
  EXPECT_TRUE(w.win().reading->report);
  EXPECT_EQ(w.win().reading->content, "胜");
  w.win().touch_report_cell();
  EXPECT_FALSE(w.win().reading->content);
  EXPECT_FALSE(w.win().reading->mailId);
  w.deliver(1704, {{"errorCode", Value(1700001)}});
  EXPECT_TRUE(w.toast("读取信件失败"));
}

// The send, the take-all and the tip's take, each done twice in one frame through the host's
// window: one request crosses the wire; a refusal answers it and the next goes out.
TEST(MailWindow, SendingAndTakingTwiceInOneFrameSendOnce) {
  WindowWorld w;
  w.clear_sent();
  w.win().write("白鹤仙", "问候", "");
  w.win().write("白鹤仙", "问候", "");
  w.frame();
  EXPECT_EQ(w.sent(1705).size(), 1u);
  w.deliver(1706, {{"errorCode", Value(1700015)}});
  w.win().write("白鹤仙", "问候", "");
  EXPECT_EQ(w.sent(1705).size(), 2u);

  w.shown_with({WindowWorld::mail(5, 1, 0, "{{T=-1,D=0,C=500,B=0},{T=-100,D=0,C=20,B=0}}")});
  w.win().touch_row(5);
  w.deliver(1704, {{"content", Value(std::string("{body=1}"))}, {"errorCode", Value(0)}});
  w.clear_sent();
  w.win().take_attachments();
  w.win().take_attachments();
  w.frame();
  EXPECT_EQ(w.sent(1710).size(), 1u);
  w.deliver(
      1711,
      {{"mailId", Value(5)}, {"attach", Value(std::string(""))}, {"errorCode", Value(1700019)}});
  w.win().take_attachments();
  EXPECT_EQ(w.sent(1710).size(), 2u);
  w.deliver(
      1711,
      {{"mailId", Value(5)}, {"attach", Value(std::string(""))}, {"errorCode", Value(1700019)}});

  ASSERT_TRUE(w.win().touch_attachment(1));
  ASSERT_TRUE(w.st().tipLayer);
  ASSERT_TRUE(test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png"));
  test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png");
  w.frame();
  EXPECT_EQ(w.sent(1724).size(), 1u);
  w.deliver(1725, {{"MailId", Value(5)}, {"AttachIndex", Value(1)}, {"errorCode", Value(1700019)}});
  ASSERT_TRUE(w.win().touch_attachment(1));
  ASSERT_TRUE(test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png"));
  EXPECT_EQ(w.sent(1724).size(), 2u);
}

// Two mails' take-alls waiting at once: the answer of one lets that mail's take go again and
// leaves the other's waiting.
TEST(MailWindow, AnAnswerReleasesTheTakeOfTheMailItNames) {
  WindowWorld w;
  const std::string attach = "{{T=-1,D=0,C=500,B=0}}";
  w.shown_with({WindowWorld::mail(5, 1, 0, attach), WindowWorld::mail(6, 1, 0, attach)});
  auto take = [&](std::int64_t mail) {
    w.win().touch_row(mail);
    w.deliver(1704, {{"content", Value(std::string("{body=1}"))}, {"errorCode", Value(0)}});
    w.win().take_attachments();
    w.frame();
  };
  auto takes_of = [&](std::int64_t mail) {
    std::size_t n = 0;
    for (const auto& m : w.sent(1710)) n += m.i("mailId") == mail;
    return n;
  };
  w.clear_sent();
  take(5);
  take(6);
  ASSERT_EQ(takes_of(5), 1u);
  ASSERT_EQ(takes_of(6), 1u);
  w.deliver(
      1711,
      {{"mailId", Value(6)}, {"attach", Value(std::string(""))}, {"errorCode", Value(1700019)}});
  take(5);
  EXPECT_EQ(takes_of(5), 1u) << "mail 5's take still waits for its answer";
  take(6);
  EXPECT_EQ(takes_of(6), 2u) << "mail 6's answer lets its take go again";
}

TEST(MailWindow, TipsStayOnTheScreen) {
  WindowWorld w;
  w.shown_with({WindowWorld::mail(5, 1, 0, "{{T=-1,D=0,C=500,B=0}}")});
  w.win().touch_row(5);
  struct Case {
    double x, y;
    bool right, low;
  };
  for (const Case& c : {Case{980, 300, true, false}, Case{100, 10, false, true}}) {
    const int button = w.L.host.CQMSpriteNew(false);
    w.L.host.CQMSpriteSetContentSize(button, 80, 80);
    w.L.host.CQMSetSpritePosition(button, c.x, c.y);
    w.L.host.CQMAddSpriteToSprite(*w.win().root, button, std::nullopt, std::nullopt);
    w.hh.call("QMEmailOtherTip",
              {Value(-1), Value(500), Value(button), Value(*w.win().root), Value(5), Value(1)});
    ASSERT_TRUE(w.st().tipLayer);
    const auto frames = w.hh.screen.find_by_picture("public_public_9scale_tips.png");
    ASSERT_EQ(frames.size(), 1u);
    const auto box = w.hh.screen.world_box(frames[0]);
    if (c.right) {
      EXPECT_DOUBLE_EQ(box.x + box.w, 1000) << c.x;
    }
    if (c.low) {
      EXPECT_GT(box.y, 10) << c.y;
    }
  }
}

TEST(MailWindow, SendingDeletingAndClearing) {
  WindowWorld w;
  struct Case {
    std::string title, content, refusal;  // "" sent
  };
  const std::string six = "问候道友近安", seven = "问候道友近来安";
  for (const Case& c :
       {Case{six, "", ""}, Case{seven, "", "邮件标题过长"}, Case{"问候", std::string(900, 'a'), ""},
        Case{"问候", std::string(901, 'a'), "邮件内容过长"}}) {
    w.clear_sent();
    w.hh.screen.toasts.clear();
    w.win().write("白鹤仙", c.title, c.content);
    if (c.refusal.empty()) {
      ASSERT_EQ(w.sent(1705).size(), 1u) << c.title;
      EXPECT_EQ(w.sent_one(1705).s("receiver"), "白鹤仙");
      EXPECT_EQ(w.sent_one(1705).s("title"), c.title);
      EXPECT_EQ(w.sent_one(1705).s("content"), c.content);
      // Answered, so that the next case's send is not held behind this one.
      w.deliver(1706, {{"errorCode", Value(1700015)}});
    } else {
      EXPECT_TRUE(w.sent(1705).empty()) << c.title;
      EXPECT_TRUE(w.toast(c.refusal)) << c.refusal;
    }
  }
  w.deliver(1706, {{"errorCode", Value(1700015)}});
  EXPECT_TRUE(w.toast("发送邮件扣取金币失败"));
  EXPECT_TRUE(w.win().writing);
  w.deliver(1706, {{"errorCode", Value(0)}});
  EXPECT_TRUE(w.toast("发送邮件成功"));
  EXPECT_FALSE(w.win().writing);

  // The delete reply follows the kind given to the delete, not the mail last opened.
  w.shown_with({WindowWorld::mail(5, 1, 1), WindowWorld::mail(6, 2, 1)});
  w.win().touch_row(6);
  w.win().delete_mail(5, 1);
  EXPECT_EQ(w.sent_one(1707).i("mailId"), 5);
  w.deliver(1708, {{"mailId", Value(5)}, {"errorCode", Value(0)}});
  EXPECT_EQ(w.win().count("CQMDeleteEmail"), 1);
  EXPECT_EQ(w.win().count("CQMDeleteZhanBao"), 0);
  EXPECT_EQ(w.win().find(5), nullptr);
  w.deliver(1708, {{"mailId", Value(6)}, {"errorCode", Value(1700011)}});
  EXPECT_TRUE(w.toast("删除邮件失败"));

  // Clearing: no attachment anywhere leads to the window's own step; attachments left keep
  // every mail (nothing is cleared); a failed check shows nothing.
  w.clear_sent();
  w.win().clear_all();
  ASSERT_EQ(w.sent(1716).size(), 1u);
  w.deliver(1717, {{"existAttach", Value(0)}, {"errorCode", Value(0)}});
  EXPECT_EQ(w.win().count("CQMClearMailTips"), 1);
  w.hh.screen.toasts.clear();
  w.deliver(1717, {{"existAttach", Value(3)}, {"errorCode", Value(0)}});
  EXPECT_TRUE(w.sent(1718).empty());
  EXPECT_TRUE(w.toast("邮件中还有未提取的附件，请先提取"));
  w.hh.screen.toasts.clear();
  w.deliver(1717, {{"existAttach", Value(0)}, {"errorCode", Value(1700017)}});
  EXPECT_TRUE(w.hh.screen.toasts.empty());
  EXPECT_EQ(w.win().count("CQMClearMailTips"), 1);
  w.L.social.mailWindow.ClearAllMail();
  EXPECT_EQ(w.sent_one(1718).i("mailType"), 1);
  w.deliver(1719, {{"errorCode", Value(0)}});
  EXPECT_TRUE(w.toast("清空邮件成功"));
  EXPECT_EQ(w.sent(1701).size(), 1u);

  w.win().close();
  EXPECT_EQ(w.win().count("CQMCloseEmail"), 1);
  EXPECT_FALSE(w.win().open);
}

TEST(MailWindow, UnreadReportsAfterAClearTurnTheRedrawToTheReports) {
  WindowWorld w;
  w.shown_with({WindowWorld::mail(5, 1, 1)});
  EXPECT_EQ(w.win().refreshed, 1);
  w.deliver(1719, {{"errorCode", Value(0)}});  // asks for the list with no tab touched
  w.list("{count=2}");
  w.list(WindowWorld::mail(5, 1, 1));
  w.list(WindowWorld::mail(9, 2, 0));
  EXPECT_EQ(w.win().refreshed, 2);
}

TEST(MailWindow, FriendPickerFromTheFriendsFeatureAndFromTheServer) {
  WindowWorld w;
  w.win().pick_friend();
  w.packet(1, 2, {SocialWorld::rec("云中客", 1, 1, 30), SocialWorld::rec("踏雪行", 0, 2, 12)});
  ASSERT_EQ(w.win().friends.size(), 2u);
  EXPECT_EQ(w.win().friends[0].rfind("云中客 30 ", 0), 0u) << w.win().friends[0];

  // The list the server sends by itself: a header, then batches.
  const std::size_t at = w.win().calls.size();
  auto friends = [&](const std::string& text, int code = 0) {
    w.deliver(1721, {{"friendList", Value(text)}, {"errorCode", Value(code)}});
  };
  friends("{count=3}");
  friends("{{\"白鹤仙\",40,3},{\"孤云\",8,1}}");
  EXPECT_EQ(w.win().count("CQMReshEmailFriendList"), 1);
  friends("{{\"青衫\",5,2}}");
  EXPECT_EQ(w.ops_since(at), (Ops{"CQMIniOneFriendCell", "CQMIniOneFriendCell",
                                  "CQMIniOneFriendCell", "CQMReshEmailFriendList"}));
  ASSERT_EQ(w.win().friends.size(), 3u);
  EXPECT_EQ(w.win().friends[0].rfind("白鹤仙 40 ", 0), 0u);
  friends("{count=0}");
  EXPECT_EQ(w.win().count("CQMReshEmailFriendList"), 3);
  EXPECT_TRUE(w.win().friends.empty());
}

TEST(MailWindow, ANewCharacterForgetsTheListUnderWay) {
  WindowWorld w;
  w.win().show();
  w.list("{count=5}");
  w.list(WindowWorld::mail(5, 1, 0));
  w.L.account.handover.QMDoSomethingWhenGameStart();
  w.clear_sent();
  w.win().mail_tab();
  EXPECT_EQ(w.sent(1701).size(), 1u);
  EXPECT_FALSE(w.L.social.mailWindow.st.openedId);
}

}  // namespace
}  // namespace qm
