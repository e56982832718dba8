// The test server's mailbox against a whole logic over loopback: a mail put in by the session
// command, read, its attachments taken and paid, read mail deleted, a mail sent to another
// character, and each character's box kept apart.
#include "devserver/mail.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "hud/hud.h"
#include "social/social.h"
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

  w.L.handlers.call("QMClickDeleteAllEmail", {Value(0)});
  ASSERT_TRUE(w.hh.screen.answer_box(w.hh.screen.top_box(), 1));
  w.settle();
  EXPECT_TRUE(w.svc.box(w.a.charId).mails.empty());
  EXPECT_EQ(s.QMGetEmailTable(id), nullptr);

  // A mail to the other character lands in that box only; to nobody it is refused.
  w.L.handlers.call("QMClickWriteEmail", {Value(0)});
  MailWriteIds& wr = w.L.social.mailScreen.write;
  w.L.host.CQMSetEditboxContent(*wr.receiverBox, "无名氏");
  w.L.host.CQMSetEditboxContent(*wr.titleBox, "你好");
  w.L.handlers.call("QMClickSendEmail", {Value(0)});
  w.settle();
  EXPECT_TRUE(wr.root);
  w.L.host.CQMSetEditboxContent(*wr.receiverBox, "旁人");
  w.L.handlers.call("QMClickSendEmail", {Value(0)});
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
  w.L.account.handover.steps.RequestShareRecords();
  w.settle();
  w.open_mail();
  ASSERT_EQ(s.emailUnReadTable.size(), 1u);
  EXPECT_EQ(s.emailUnReadTable[0].sender, "主角");
}

}  // namespace
}  // namespace qm
