// The mail store over the real wire: rows taken from 4003, merged by id into the four lists,
// the remaining days and the send-time text, and a change of character.
#include "social/mail_store.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "social/social_test_world.h"

namespace qm {
namespace {

using test::SocialWorld;

// Reduces a list to its ids in held order, so one comparison checks both membership and sorting.
std::vector<std::int64_t> ids(const std::vector<MailRecord>& l) {
  std::vector<std::int64_t> out;
  for (const auto& m : l) out.push_back(m.emailId);
  return out;
}

TEST(MailStore, RowsMergeByIdUnreadAndReadApartHighestFirst) {
  SocialWorld w;
  MailStore& s = w.L.social.mail;
  w.deliver(4003, {{"emailStr", Value(std::string(""))}});
  EXPECT_TRUE(s.emailInfo.empty());
  // The closing bar must not produce a sixth, empty row. Mail 9 has flag 0 and still belongs with
  // the flag 1 mails.
  w.deliver(4003,
            {{"emailStr", Value(std::string("5,1,0,问候,云中客,100,0|9,0,0,系统,系统,101,1|"
                                            "7,1,0,再会,白鹤仙,102,0|3,1,1,旧信,踏雪行,99,0|"))}});
  // A second delivery before the merge adds to the pending rows. The x row fails on its id and the
  // last one has two fields instead of seven, which leaves 5, 9, 7, 3 and 8.
  w.deliver(4003,
            {{"emailStr", Value(std::string("8,2,0,战报,竞技场,103,0|x,1,0,坏,坏,1,0|4,1"))}});
  EXPECT_EQ(s.emailInfo.size(), 5u);  // the two broken rows are dropped
  s.QMInitEmailInfo();
  EXPECT_TRUE(s.emailInfo.empty());
  EXPECT_EQ(ids(s.emailUnReadTable), (std::vector<std::int64_t>{9, 7, 5}));
  EXPECT_EQ(ids(s.emailReadTable), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(ids(s.zhanboUnReadTable), (std::vector<std::int64_t>{8}));
  EXPECT_EQ(s.QMGetEmailTable(9)->title, "系统");
  EXPECT_EQ(s.QMGetEmailTable(9)->hasAttach, 1);

  // The same mail sent again, now read, is held once.
  w.deliver(4003, {{"emailStr", Value(std::string("5,1,1,问候,云中客,100,0"))}});
  s.QMInitEmailInfo();
  EXPECT_EQ(ids(s.emailUnReadTable), (std::vector<std::int64_t>{9, 7}));
  EXPECT_EQ(ids(s.emailReadTable), (std::vector<std::int64_t>{5, 3}));

  // The argument refers to a record inside the list it is removed from, so this also covers the id
  // being copied first.
  s.QMRemoveEmailFromTable(*s.QMGetEmailTable(3));
  EXPECT_EQ(s.QMGetEmailTable(3), nullptr);
  // A copy is changed rather than the held record, and the move must store the copy's values.
  MailRecord seven = *s.QMGetEmailTable(7);
  seven.isRead = 1;
  s.QMMoveEmailIdToElseTable(seven, s.emailUnReadTable, s.emailReadTable);
  // 7 stands after 5 because a move appends; the highest-first order returns only with the next
  // merge.
  EXPECT_EQ(ids(s.emailReadTable), (std::vector<std::int64_t>{5, 7}));
}

TEST(MailStore, AttachmentsOfTheNamedMail) {
  SocialWorld w;
  MailStore& s = w.L.social.mail;
  w.deliver(4003,
            {{"emailStr", Value(std::string("9,0,0,系统,系统,101,1|4,0,0,系统,系统,101,1"))}});
  s.QMInitEmailInfo();
  // The third entry has a single field and is skipped, so two attachments remain.
  s.QMGetEmailTable(9)->attach = MailStore::attach_list("1,-1,0,0,500|2,31050,77,1,4|bad");
  ASSERT_EQ(s.QMGetEmailTable(9)->attach->size(), 2u);
  s.QMChangeAttachTable(9, 2, 3);
  EXPECT_EQ(s.QMGetEmailTable(9)->attach->at(1).count, 3);
  s.selectEmailId = 4;  // another mail shown: the take still applies to the mail it names
  s.QMDelAttachTable(9, 1);
  s.QMDelAttachTable(9, 2);
  EXPECT_TRUE(s.QMGetEmailTable(9)->attach->empty());
  // hasAttach falls to 0 only once the second removal has emptied the list.
  EXPECT_EQ(s.QMGetEmailTable(9)->hasAttach, 0);
}

TEST(MailStore, RemainingDaysAndSendTime) {
  SocialWorld w;
  MailStore& s = w.L.social.mail;
  const std::int64_t now = w.hh.server_seconds;
  struct Case {
    std::int64_t ago, days;
  };
  // The cases sit on the edges of the rounding: one second past six days still shows 1, exactly
  // seven days and one second more both show 0, and eight days show -1. The send time 5 seconds
  // ahead of the clock is held to the full 7.
  for (const Case& c : {Case{0, 7}, Case{6 * 86400 + 1, 1}, Case{7 * 86400, 0},
                        Case{7 * 86400 + 1, 0}, Case{8 * 86400, -1}, Case{-5, 7}}) {
    EXPECT_EQ(s.QMGetRestTime(now - c.ago), c.days) << c.ago;
  }
  // The offset is set by hand so the expected text does not depend on the machine's time zone;
  // eight hours more turns 08:07:06 into 16:07:06.
  w.L.ui.local_utc_offset = 0;
  EXPECT_EQ(s.QMGetYearsAndMonthAndDay(1399104426), "2014年05月03号   08:07:06");
  w.L.ui.local_utc_offset = 8 * 3600;
  EXPECT_EQ(s.QMGetYearsAndMonthAndDay(1399104426), "2014年05月03号   16:07:06");
}

TEST(MailStore, ANewCharacterSeesNoneOfTheLastOnesMail) {
  SocialWorld w;
  MailStore& s = w.L.social.mail;
  w.deliver(4003,
            {{"emailStr", Value(std::string("9,0,0,系统,系统,101,1|4,0,1,系统,系统,101,1"))}});
  s.QMInitEmailInfo();
  // Mail 12 is left unmerged on purpose: the change of character must clear pending rows as well
  // as the lists, or the next merge would bring it to the new character.
  w.deliver(4003, {{"emailStr", Value(std::string("12,0,0,系统,系统,101,1"))}});
  s.emailDataHasCache = true;
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_EQ(s.QMGetEmailTable(9), nullptr);
  EXPECT_TRUE(s.emailInfo.empty());
  EXPECT_FALSE(s.emailDataHasCache);
}

}  // namespace
}  // namespace qm
