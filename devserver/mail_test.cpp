// The test server's mailbox against a whole logic over loopback: a mail put in by the session
// command, read, its attachments taken and paid, read mail deleted, a mail sent to another
// character, and each character's box kept apart.
#include "devserver/mail.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "devserver/bag.h"
#include "headless/headless_host.h"
#include "items/items.h"
#include "social/social.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class MailServerWorld : public test::World {
 public:
  MailServerWorld() {
    use_plain_connect_slots();
    for (auto [sheet, id, name] : {std::tuple{&a, 7100, "主角"}, std::tuple{&b, 7200, "旁人"}}) {
      sheet->charId = id;
      sheet->name = name;
    }
    svc.me = [this](int) { return current; };
    svc.pay = [this](devserver::Gateway&, int, std::int64_t gold, std::int64_t diamond) {
      paid_gold += gold;
      paid_diamond += diamond;
    };
    svc.char_named = [this](const std::string& n) -> std::optional<std::int64_t> {
      for (auto* s : {&a, &b}) {
        if (s->name == n) return s->charId;
      }
      return std::nullopt;
    };
    svc.serve_on(gateway());
    fd = connect();
    L.g.globalFd = fd;
    L.g.globalCharId = a.charId;
    L.g.globalBeInGameScene = true;
  }
  void settle() {
    for (int k = 0; k < 10; ++k) frame();
  }
  void open_mail() {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openMail);
    settle();
  }
  int row(std::int64_t id) { return L.social.mail.QMGetEmailTable(id)->objectId.value_or(0); }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  devserver::MailService svc;
  devserver::CharacterSheet a, b;
  devserver::CharacterSheet* current = &a;
  int fd = -1;
  std::int64_t paid_gold = 0, paid_diamond = 0;
};

TEST(MailServer, AGiftMailReadTakenDeletedAndAMailSent) {
  MailServerWorld w;
  w.open_mail();  // an empty box still ends its fetch
  ASSERT_TRUE(w.L.social.mailScreen.ids.emailBackObjectId);
  ASSERT_FALSE(w.svc.command(w.gateway(), "mail-gift"));
  w.settle();
  w.L.social.mailScreen.close();
  w.open_mail();
  MailStore& s = w.L.social.mail;
  ASSERT_EQ(s.emailUnReadTable.size(), 1u);
  const std::int64_t id = s.emailUnReadTable[0].emailId;
  ASSERT_TRUE(w.hh.screen.touch(w.row(id)));
  w.settle();
  ASSERT_TRUE(s.QMGetEmailTable(id)->attach);
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].read);
  for (int k = 0; k < 2; ++k) {
    auto& att = *s.QMGetEmailTable(id)->attach;
    ASSERT_FALSE(att.empty());
    ASSERT_TRUE(w.hh.screen.touch(*att[0].objectId));
    ASSERT_TRUE(w.hh.screen.touch_picture("btn_get_attach_%04d.png"));
    w.settle();
  }
  EXPECT_EQ(w.paid_gold, 500);
  EXPECT_EQ(w.paid_diamond, 20);
  EXPECT_EQ(s.QMGetEmailTable(id)->hasAttach, 0);
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].attach.empty());

  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickDeleteAllEmail"));
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  w.settle();
  EXPECT_TRUE(w.svc.box(w.a.charId).mails.empty());
  EXPECT_EQ(s.QMGetEmailTable(id), nullptr);

  // A mail to the other character lands in that box only; to nobody it is refused.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickWriteEmail"));
  MailWriteIds& wr = w.L.social.mailScreen.write;
  ASSERT_TRUE(test::type_into(w.hh.screen, *wr.receiverBox, "无名氏"));
  ASSERT_TRUE(test::type_into(w.hh.screen, *wr.titleBox, "你好"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickSendEmail"));
  w.settle();
  EXPECT_TRUE(wr.root);
  ASSERT_TRUE(test::type_into(w.hh.screen, *wr.receiverBox, "旁人"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMClickSendEmail"));
  w.settle();
  EXPECT_FALSE(wr.root);
  ASSERT_EQ(w.svc.box(w.b.charId).mails.size(), 1u);
  EXPECT_EQ(w.svc.box(w.b.charId).mails[0].sender, "主角");
  EXPECT_TRUE(w.svc.box(w.a.charId).mails.empty());

  // The other character enters: it sees its own mail and none of the first one's.
  ASSERT_FALSE(w.svc.command(w.gateway(), "mail-gift"));  // for the first character
  w.settle();
  w.current = &w.b;
  w.L.g.globalCharId = w.b.charId;
  w.L.account.handover.QMDoSomethingWhenGameStart();
  w.settle();
  w.open_mail();
  ASSERT_EQ(s.emailUnReadTable.size(), 1u);
  EXPECT_EQ(s.emailUnReadTable[0].sender, "主角");
}

// Every currency an attachment shows is the character's once taken, not only the purse's.
TEST(MailServer, ATakenCurrencyAttachmentIsTheCharacters) {
  MailServerWorld w;
  devserver::MailEntry m;
  m.title = "奖励";
  m.sender = "系统";
  m.attach = {{1, -2, 0, 0, 300}, {2, -3, 0, 0, 40}};
  const std::int64_t id = w.svc.put(w.gateway(), w.a.charId, m);
  w.open_mail();
  MailStore& s = w.L.social.mail;
  ASSERT_TRUE(w.hh.screen.touch(w.row(id)));
  w.settle();
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(s.QMGetEmailTable(id)->attach);
    auto& att = *s.QMGetEmailTable(id)->attach;
    ASSERT_FALSE(att.empty());
    ASSERT_TRUE(w.hh.screen.touch(*att[0].objectId));
    ASSERT_TRUE(w.hh.screen.touch_picture("btn_get_attach_%04d.png"));
    w.settle();
  }
  EXPECT_EQ(w.a.soul, 300);
  EXPECT_EQ(w.a.knowledge, 40);
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].attach.empty());
}

// The older window's messages against the same mailbox.
TEST(MailServer, TheOlderWindowReadsTakesClearsAndSends) {
  MailServerWorld w;
  w.svc.friends_of = [](std::int64_t) {
    return std::vector<devserver::MailFriend>{{"旁人", 30, 2}};
  };
  ASSERT_FALSE(w.svc.command(w.gateway(), "mail-gift"));
  devserver::MailEntry item;
  item.title = "兵器";
  item.sender = "系统";
  item.attach = {{1, 31050, 77, 0, 2}};
  const std::int64_t itemMail = w.svc.put(w.gateway(), w.a.charId, item);
  devserver::MailEntry report;
  report.flag = 2;
  report.title = "战报";
  report.sender = "竞技场";
  const std::int64_t reportMail = w.svc.put(w.gateway(), w.a.charId, report);
  w.settle();
  headless::MailWindowHost& win = w.hh.mail_window;
  win.show();
  w.settle();
  ASSERT_EQ(win.rows.size(), 3u);
  EXPECT_EQ(win.refreshed, 1);
  const std::int64_t gift = win.rows[0].mailId;
  EXPECT_EQ(win.rows[0].leftTime.as_int(), 7);
  EXPECT_EQ(win.rows[0].attach.size(), 2u);
  EXPECT_TRUE(win.find(reportMail)->report);

  win.touch_row(gift);
  w.settle();
  ASSERT_TRUE(win.reading);
  EXPECT_EQ(win.reading->content, "恭贺新春，请收下这份薄礼。");
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].read);
  ASSERT_TRUE(win.touch_attachment(1));
  ASSERT_TRUE(test::touch_picture(w.hh.screen, "button/btn_get_attach_%04d.png"));
  w.settle();
  EXPECT_EQ(w.paid_gold, 500);
  EXPECT_EQ(win.find(gift)->attach.size(), 1u);
  win.take_attachments();
  w.settle();
  EXPECT_EQ(w.paid_diamond, 20);
  EXPECT_TRUE(w.toast("提取附件成功"));
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].attach.empty());

  // An item the bag cannot take stays, and its mail cannot go.
  win.touch_row(itemMail);
  win.take_attachments();
  w.settle();
  EXPECT_TRUE(w.toast("背包空格数不足"));
  win.delete_mail(itemMail);
  w.settle();
  EXPECT_TRUE(w.toast("此邮件有附件，请先提取"));
  EXPECT_NE(win.find(itemMail), nullptr);
  w.hh.screen.toasts.clear();
  win.clear_all();
  w.settle();
  EXPECT_TRUE(w.toast("邮件中还有未提取的附件，请先提取"));
  EXPECT_EQ(w.svc.box(w.a.charId).mails.size(), 3u);

  // Clearing the reports takes the report only; the list comes again.
  win.report_tab();
  w.settle();
  w.L.social.mailWindow.ClearAllMail();
  w.settle();
  EXPECT_TRUE(w.toast("清空邮件成功"));
  EXPECT_EQ(w.svc.box(w.a.charId).mails.size(), 2u);
  EXPECT_EQ(win.find(reportMail), nullptr);
  EXPECT_EQ(win.rows.size(), 2u);

  // A sent mail costs its price; without the money it is refused.
  win.write("旁人", "你好", "近来可好");
  w.settle();
  EXPECT_TRUE(w.toast("发送邮件成功"));
  EXPECT_EQ(w.paid_gold, 500 - devserver::MailService::kPrice);
  ASSERT_EQ(w.svc.box(w.b.charId).mails.size(), 1u);
  w.a.gold = devserver::MailService::kPrice - 1;
  win.write("旁人", "再会", "");
  w.settle();
  EXPECT_TRUE(w.toast("发送邮件扣取金币失败"));
  EXPECT_EQ(w.svc.box(w.b.charId).mails.size(), 1u);

  // The friend list the server sends when asked.
  w.L.net.send(1720, {{"charId", Value(w.a.charId)}});
  w.settle();
  ASSERT_EQ(win.friends.size(), 1u);
  EXPECT_EQ(win.friends[0].rfind("旁人 30 ", 0), 0u);
}

// An item attachment taken goes into the bag through the bag's own push, in both windows,
// and leaves the mail; a bag that takes nothing leaves it there.
TEST(MailServer, ATakenItemAttachmentReachesTheBag) {
  MailServerWorld w;
  devserver::BagService bag;
  bag.serve_on(w.gateway());
  bool bag_takes = true;
  w.svc.give = [&](devserver::Gateway& g, int conn, std::int64_t item, std::int64_t count,
                   std::int64_t bind) {
    if (bag_takes) bag.give_items(g, conn, item, count, bind);
    return bag_takes;
  };
  auto item_mail = [&](std::int64_t item, std::int64_t count) {
    devserver::MailEntry m;
    m.title = "道具";
    m.sender = "系统";
    m.attach = {{1, item, 0, 0, count}};
    return w.svc.put(w.gateway(), w.a.charId, m);
  };
  const std::int64_t first = item_mail(31050, 2);
  w.open_mail();
  MailStore& s = w.L.social.mail;
  ASSERT_TRUE(w.hh.screen.touch(w.row(first)));
  w.settle();
  ASSERT_TRUE(s.QMGetEmailTable(first)->attach);
  ASSERT_TRUE(w.hh.screen.touch(*(*s.QMGetEmailTable(first)->attach)[0].objectId));
  ASSERT_TRUE(w.hh.screen.touch_picture("btn_get_attach_%04d.png"));
  w.settle();
  EXPECT_EQ(w.L.items.QMGetBagItemCount(31050), 2);
  EXPECT_TRUE(w.svc.box(w.a.charId).mails[0].attach.empty());

  // The older window takes them all at once; a full bag keeps the item in its mail.
  const std::int64_t second = item_mail(31051, 3);
  bag_takes = false;
  const std::int64_t kept = item_mail(31052, 1);
  w.settle();
  headless::MailWindowHost& win = w.hh.mail_window;
  win.show();
  w.settle();
  win.touch_row(second);
  bag_takes = true;
  win.take_attachments();
  w.settle();
  EXPECT_EQ(w.L.items.QMGetBagItemCount(31051), 3);
  bag_takes = false;
  win.touch_row(kept);
  win.take_attachments();
  w.settle();
  EXPECT_TRUE(w.toast("背包空格数不足"));
  EXPECT_EQ(w.L.items.QMGetBagItemCount(31052), 0);
  EXPECT_EQ(w.svc.box(w.a.charId).mails.back().attach.size(), 1u);
}

// The background sends of both families put a system mail in a known character's box only.
TEST(MailServer, BackgroundSendsReachKnownCharactersOnly) {
  MailServerWorld w;
  w.svc.char_known = [&w](std::int64_t id) { return id == w.b.charId; };
  for (int id : {4017, 1722}) {
    for (std::int64_t to : {w.b.charId, std::int64_t{99999}}) {
      w.L.net.send(id, {{"receiver", Value(to)},
                        {"title", Value(std::string("公告"))},
                        {"content", Value(std::string("维护"))}});
      w.settle();
    }
  }
  ASSERT_EQ(w.svc.box(w.b.charId).mails.size(), 2u);
  EXPECT_EQ(w.svc.box(w.b.charId).mails[0].sender, "系统");
  EXPECT_NE(w.svc.box(w.b.charId).mails[0].emailId, w.svc.box(w.b.charId).mails[1].emailId);
  EXPECT_TRUE(w.svc.box(99999).mails.empty());
}

// Every field of a mailbox survives the store's text.
TEST(MailServer, AMailboxRoundTripsThroughTheStore) {
  devserver::MailBox box;
  box.next_id = 321;
  devserver::MailEntry m;
  m.emailId = 320;
  m.flag = 2;
  m.read = true;
  m.title = "一封 (信)";
  m.sender = "系统";
  m.content = "第一行\n第二行";
  m.sendTime = 999;
  m.attach = {{1, -100, 0, 1, 20}};
  box.mails.push_back(m);
  devserver::MailBox back;
  ASSERT_TRUE(devserver::RecordIo::load(devserver::RecordIo::save(box), back));
  EXPECT_EQ(devserver::RecordIo::save(back), devserver::RecordIo::save(box));
  ASSERT_EQ(back.mails.size(), 1u);
  EXPECT_EQ(back.next_id, 321);
  EXPECT_EQ(back.mails[0].content, m.content);
  EXPECT_EQ(back.mails[0].attach[0].count, 20);
}

}  // namespace
}  // namespace qm
