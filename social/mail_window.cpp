/*
 * Feeds a mail window that the host draws: the window calls the names registered here, those calls
 * send requests, and the replies go back to the window one row at a time. A mail list comes as a
 * header with a count followed by single mails, and the counters in st decide when it is complete
 * and may be redrawn. Replies that name no mail or kind are matched through what the request kept
 * in st, so a request writes its state before it sends. Payloads are table literals whose numbers
 * are range-checked before the host gets them; a broken entry is logged and skipped while the rest
 * goes on.
 */
#include "social/mail_window.h"

#include <algorithm>

#include "host/ops_mail.h"
#include "items/items.h"
#include "net/net.h"
#include "quests/quests.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "shop/gifts.h"
#include "social/friends.h"
#include "social/social.h"
#include "ui/ui.h"

namespace qm {

namespace {

namespace M = prot_mail_id;
// The style argument of the short on-screen texts: 0 for success, 1 for refusals and errors.
constexpr int kNotice = 0, kFailure = 1;
constexpr const char* kLog = "【邮件窗口】";

// The result points into the given table, so the table must outlive it. A value that is not a
// table gives null just as a missing key does, and whole() and text_of() accept that null.
const Value* field(const Value& table, const Key& key) {
  if (!table.is_table() || !table.table()) return nullptr;
  return table.table()->find(key);
}

// A whole number of a table literal, within [lo, hi]; a numeric text counts too.
std::optional<std::int64_t> whole(const Value* v, std::int64_t lo, std::int64_t hi) {
  // A missing field ends up as nullopt like a malformed one, so callers test once for both.
  if (!v) return std::nullopt;
  Value n;
  if (v->is_int()) {
    n = *v;
  } else if (v->is_text()) {
    // Text must parse to a whole number: "12" passes, while text that parses to a fraction is
    // refused.
    if (!parse_number(v->text_ref(), n) || !n.is_int()) return std::nullopt;
  } else {
    return std::nullopt;
  }
  const std::int64_t x = n.as_int(0);
  if (!ranges::within(x, lo, hi)) return std::nullopt;
  return x;
}

// A missing field reads as empty text, so a mail without sender or title still gets its row.
std::string text_of(const Value* v) {
  return v ? v->as_text() : std::string();
}

}  // namespace

// Fixes the field names and default values of each message. The spelling must match what the
// senders and handlers below use: the single-attachment pair 1724 and 1725 says MailId, the other
// mail messages say mailId.
void declare_mail_window_messages(Net& net) {
  net.QMProtInclude(
      "Prot_Mail",
      {
          {M::CS_GetMailList, {{"charId", -1}}},
          {M::SC_OnGetMailList, {{"charId", -1}, {"errorCode", -1}, {"mailList", ""}}},
          {M::CS_GetMail, {{"charId", -1}, {"mailId", -1}}},
          {M::SC_OnGetMail, {{"charId", -1}, {"content", "{}"}, {"errorCode", -1}}},
          {M::CS_SendMail,
           {{"charId", -1},
            {"receiver", "YY"},
            {"title", ""},
            {"content", "这是一封测试邮件"},
            {"attach", ""}}},
          {M::SC_OnSendMail, {{"charId", -1}, {"errorCode", 0}}},
          {M::CS_DelMail, {{"charId", -1}, {"mailId", -1}}},
          {M::SC_OnDelMail, {{"charId", -1}, {"mailId", -1}, {"errorCode", 0}}},
          {M::CS_test, {{"cmdId", 1}, {"charId", -1}, {"p0", ""}, {"p1", ""}, {"p3", ""}}},
          {M::CS_GetMailAttach, {{"charId", -1}, {"mailId", -1}, {"errorCode", 0}}},
          {M::SC_OnGetMailAttach,
           {{"charId", -1}, {"mailId", -1}, {"attach", ""}, {"errorCode", 0}}},
          {M::SC_OnSysToPlayer, {{"receiverId", -1}, {"Type", 0}, {"errorCode", 0}}},
          {M::CS_GetAllMailAttach, {{"charId", -1}}},
          {M::SC_OnGetAllMailAttach, {{"errorCode", -1}}},
          {M::CS_CheckAttach, {{"charId", -1}}},
          {M::SC_OnCheckAttach, {{"existAttach", -1}, {"errorCode", -1}}},
          {M::CS_ClearAllMail, {{"mailType", -1}, {"charId", -1}}},
          {M::SC_OnClearAllMail, {{"errorCode", -1}}},
          {M::CS_GetFriendList, {{"charId", -1}, {"friendType", 1}}},
          {M::SC_OnGetFriendList, {{"friendList", ""}, {"errorCode", -1}}},
          {M::CS_SendForBackGround,
           {{"receiver", -1}, {"title", ""}, {"content", ""}, {"attach", ""}}},
          {M::SC_SendForBackGround, {{"result", -1}}},
          {M::CS_GetAAttach, {{"MailId", -1}, {"AttachIndex", -1}}},
          {M::SC_GetAAttach,
           {{"MailId", -1}, {"AttachIndex", -1}, {"attach", ""}, {"errorCode", -1}}},
      });
}

// The lambdas keep a bare this, so the object must stay in place for as long as the net or the
// handler registry can call them.
void MailWindow::init() {
  declare_mail_window_messages(L.net);
  Net& net = L.net;
  net.QMProtRegHandler(M::SC_OnGetMailList, [this](int, Message& m) { MsgGetEmailList(m); });
  net.QMProtRegHandler(M::SC_OnGetMail, [this](int, Message& m) { MsgGetMail(m); });
  net.QMProtRegHandler(M::SC_OnGetMailAttach, [this](int, Message& m) { MsgGetMailAttach(m); });
  // Several mails' claims may wait at once: each answer names its mail.
  net.reply_names_key(M::SC_OnGetMailAttach, "mailId");
  net.QMProtRegHandler(M::SC_OnSendMail, [this](int, Message& m) { MsgSendEmail(m); });
  net.QMProtRegHandler(M::SC_OnDelMail, [this](int, Message& m) { MsgDeleteMail(m); });
  net.QMProtRegHandler(M::SC_OnCheckAttach, [this](int, Message& m) { MsgCheckAttach(m); });
  net.QMProtRegHandler(M::SC_OnClearAllMail, [this](int, Message& m) { MsgClearAllMail(m); });
  net.QMProtRegHandler(M::SC_OnGetFriendList,
                       [this](int, Message& m) { MsgEmailGetFriendList(m); });
  net.QMProtRegHandler(M::SC_GetAAttach, [this](int, Message& m) { MsgEmailGetAttach(m); });
  register_names();
}

void MailWindow::reset() {
  // The tip goes first: its layer handle lives in st, and the next line would lose it.
  remove_tip();
  st = MailWindowState{};
}

// These strings are the window's entry points and must stay as they are. The two tab buttons
// differ only in the list kind, 1 for mails and 2 for battle reports, and both pass openWay 1.
void MailWindow::register_names() {
  HandlerRegistry& h = L.handlers;
  h.add("GetEmailCost", [] { return std::string("100"); });
  h.add("MsgClientClickEmailButton", [this] { MsgGetMailList(1, 1); });
  h.add("MsgClientClickZhanBaoButton", [this] { MsgGetMailList(2, 1); });
  h.add("MsgGetMailList", [this](int listType, int openWay) { MsgGetMailList(listType, openWay); });
  h.add("MsgClientClickEmailCell",
        [this](std::int64_t id, std::int64_t type) { MsgClientClickEmailCell(id, type); });
  // Opens the report window with neither content nor mail id, and sends no request.
  h.add("MsgClientClickReportCell",
        [this] { L.host.mail.CQMCreateReportWin(std::nullopt, std::nullopt); });
  h.add("GetMailAttach", [this](std::int64_t id) { GetMailAttach(id); });
  h.add("MsgClientClickSendEmailButton",
        [this](const std::string& receiver, const std::string& title, const std::string& content) {
          MsgClientClickSendEmailButton(receiver, title, content);
        });
  h.add("MsgClientClickDeleteMail",
        [this](std::int64_t id, std::int64_t type) { MsgClientClickDeleteMail(id, type); });
  h.add("CheckAttach", [this] { CheckAttach(); });
  h.add("EmailGetFriendList", [this] { EmailGetFriendList(); });
  h.add("CloseEmail", [this] { L.host.mail.CQMCloseEmail(); });
  h.add("QMEmailItemTip",
        [this](std::int64_t item, int button, int scene, std::int64_t mail, std::int64_t index,
               std::int64_t bind) { QMEmailItemTip(item, button, scene, mail, index, bind); });
  h.add("QMEmailOtherTip",
        [this](std::int64_t code, std::int64_t amount, int button, int scene, std::int64_t mail,
               std::int64_t index) { QMEmailOtherTip(code, amount, button, scene, mail, index); });
  // The button passes no mail, so the target comes from what the tip's opener stored in st. While
  // one such request waits for 1725, another press sends nothing.
  h.add("MsgClickMailAttach", [this](int) {
    L.net.send_once(M::CS_GetAAttach, {M::SC_GetAAttach},
                    {{"MailId", st.tipMailId}, {"AttachIndex", st.tipIndex}});
  });
  // The mail-count warning names this callback; its answer needs no action.
  h.add("QMMsgBoxFullPromptCallback", [](int, int) {});
}

void MailWindow::fail(std::int64_t code) {
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), kFailure);
}

// ---- Requests ------------------------------------------------------------------------------

void MailWindow::MsgGetMailList(int listType, int openWay) {
  st.globalFreshMailType = listType;
  st.openWay = openWay;
  // Cleared for each request, or an unread report from an earlier list could turn the redraw of
  // this one.
  st.unreadReport = false;
  // A list still arriving may have been lost: a new request starts afresh, and its header
  // clears what the window holds.
  st.announced = 0;
  // With both counters at 0, mails still coming in for the earlier request meet received >=
  // announced and are dropped until a new header arrives.
  st.received = 0;
  L.net.send(M::CS_GetMailList, {{"charId", L.g.globalCharId}});
}

// Reply 1704 carries content but no mail id, so the kind and id kept here choose the window it
// opens and the id given to it.
void MailWindow::MsgClientClickEmailCell(std::int64_t mailId, std::int64_t type) {
  st.openedKind = type;
  st.openedId = mailId;
  L.net.send(M::CS_GetMail, {{"charId", L.g.globalCharId}, {"mailId", mailId}});
}

// The mail id is the key of the pending request: a second claim for mail 5 is held back until 5 is
// answered, while one for mail 6 goes out at once. This relies on the reply_names_key call in
// init().
void MailWindow::GetMailAttach(std::int64_t mailId) {
  L.net.send_once(M::CS_GetMailAttach, mailId, {M::SC_OnGetMailAttach},
                  {{"charId", L.g.globalCharId}, {"mailId", mailId}});
}

void MailWindow::MsgClientClickSendEmailButton(const std::string& receiver,
                                               const std::string& title,
                                               const std::string& content) {
  // The limits count bytes, not characters. A Chinese character usually takes three bytes in
  // UTF-8, so 18 bytes hold six of them and a seventh makes 21 and is refused. Content of 900
  // bytes passes, 901 does not.
  if (title.size() > kTitleMaxBytes) {
    L.ui.QMMsgTextCreateWithString("邮件标题过长", kFailure);
    return;
  }
  if (content.size() > kContentMaxBytes) {
    L.ui.QMMsgTextCreateWithString("邮件内容过长", kFailure);
    return;
  }
  L.net.send_once(M::CS_SendMail, {M::SC_OnSendMail},
                  {{"charId", L.g.globalCharId},
                   {"receiver", receiver},
                   {"title", title},
                   {"content", content}});
}

void MailWindow::MsgClientClickDeleteMail(std::int64_t mailId, std::int64_t type) {
  // Kept for MsgDeleteMail, which picks the host's delete step by this kind and not by the mail
  // last opened.
  st.deleteKind = type;
  L.net.send(M::CS_DelMail, {{"charId", L.g.globalCharId}, {"mailId", mailId}});
}

// The question before clearing: MsgCheckAttach lets the window go on only if no attachment is
// left.
void MailWindow::CheckAttach() {
  L.net.send(M::CS_CheckAttach, {{"charId", L.g.globalCharId}});
}

// Clears the kind of list last asked for, or the report list if MsgGetEmailList turned to it.
void MailWindow::ClearAllMail() {
  L.net.send(M::CS_ClearAllMail,
             {{"mailType", st.globalFreshMailType}, {"charId", L.g.globalCharId}});
}

void MailWindow::EmailGetFriendList() {
  // The friends feature supplies these rows through a callback, without message 1720. The refresh
  // comes after the last cell and also runs for an empty list.
  L.social.friends.QMGotFriendInfo([this](const std::vector<FriendRecord>& friends) {
    for (const FriendRecord& f : friends) {
      L.host.mail.CQMIniOneFriendCell(f.name, std::to_string(f.level),
                                      L.ui.getOccData_OccName(static_cast<int>(f.job)));
    }
    L.host.mail.CQMReshEmailFriendList();
  });
}

// ---- The mail list -------------------------------------------------------------------------

int MailWindow::feed_attach(std::int64_t mailId, const Value& attach) {
  // Attachments may come as a table or as its text. Anything else, such as the text "not a table",
  // feeds nothing and returns 0.
  const Value parsed = attach.is_table() ? attach : unserialize(attach);
  if (!parsed.is_table() || !parsed.table()) return 0;
  int fed = 0;
  for (const auto& [key, e] : *parsed.table()) {
    // T, D and B may be negative, and -1 and -100 are ordinary values of T; only the count C must
    // be 0 or more.
    auto t = whole(field(e, std::string("T")), -ranges::kCountMax, ranges::kCountMax);
    auto d = whole(field(e, std::string("D")), -ranges::kAmountMax, ranges::kAmountMax);
    auto c = whole(field(e, std::string("C")), 0, ranges::kCountMax);
    auto b = whole(field(e, std::string("B")), -ranges::kCountMax, ranges::kCountMax);
    // One missing or out-of-range field drops this entry alone; the others are still fed, and the
    // skipped one stays out of the returned number.
    if (!t || !d || !c || !b) {
      L._LogInfo(kLog, "附件不完整，已跳过");
      continue;
    }
    L.host.mail.CQMIniOneAttach(mailId, *t, *d, *c, *b);
    ++fed;
  }
  return fed;
}

// MailId, Type and IsRead must be valid or the mail gets no row. The caller counts it as received
// all the same, so one bad mail cannot keep the list from finishing.
void MailWindow::feed_mail(const Value& mail) {
  const auto id = whole(field(mail, std::string("MailId")), 0, ranges::kAmountMax);
  const auto type = whole(field(mail, std::string("Type")), 0, 2);
  const auto read =
      whole(field(mail, std::string("IsRead")), -ranges::kCountMax, ranges::kCountMax);
  if (!id || !type || !read) {
    L._LogInfo(kLog, "邮件条目无效，已跳过");
    return;
  }
  const std::string sender = text_of(field(mail, std::string("Sender")));
  const std::string title = text_of(field(mail, std::string("Title")));
  const Value* date = field(mail, std::string("SendDate"));
  const Value* left = field(mail, std::string("leftTime"));
  // Date and remaining time go to the host unread, in whatever form they came; a missing one
  // becomes an empty Value.
  const Value sendDate = date ? *date : Value();
  const Value leftTime = left ? *left : Value();
  if (*type == 2) {
    // A report's attachments are not fed.
    L.host.mail.CQMIniOneZhanBao(*id, sender, title, sendDate, *read, *type, leftTime);
    // Remembered until the redraw, where it may turn the window to the report list.
    if (*read == 0) st.unreadReport = true;
    return;
  }
  // The row goes in before its attachments, which refer to it by mail id.
  L.host.mail.CQMIniOneEmail(*id, sender, title, sendDate, *read, *type, leftTime);
  if (const Value* a = field(mail, std::string("Attach"))) feed_attach(*id, *a);
}

// Tells a header from a mail by the count field. For {count=3}, announced becomes 3 and the window
// is emptied; the three mails raise received to 1, 2 and 3, and the third triggers the redraw and
// sets both counters back to 0.
void MailWindow::MsgGetEmailList(Message& m) {
  const std::int64_t code = m.i("errorCode");
  const std::string& text = m.s("mailList");
  if (code != 0) {
    fail(code);
  } else if (text.empty()) {
    L._LogInfo(kLog, "邮件列表回复没有列表");
  } else {
    const Value list = unserialize(Value(text));
    const Value* count = field(list, std::string("count"));
    // True means this message must not lead to a redraw.
    bool ended = false;
    if (count) {
      // A header: the number of mails that follow, one a message.
      const auto n = whole(count, 0, ranges::kCountMax);
      // A count such as -4 changes neither the counters nor the rows shown.
      if (!n) {
        L._LogInfo(kLog, "邮件数目无效：" + count->as_text());
        ended = true;
      } else if (*n == 0) {
        // No mail will follow an empty header, so ended stays false and the redraw below runs at
        // once, as 0 >= 0.
        st.announced = 0;
        st.received = 0;
        L.host.CQMStopRequestRunning();
        L.host.mail.CQMClearEmailList();
      } else {
        // Only logged: the new header replaces the unfinished list, and the rows fed so far are
        // cleared.
        if (st.received < st.announced) {
          L._LogInfo(kLog, "上一份邮件列表未收完，重新开始");
        }
        st.announced = *n;
        st.received = 0;
        L.host.mail.CQMClearEmailList();
        ended = true;
      }
    } else if (st.received >= st.announced) {
      // A mail with no list under way has no place to go.
      L._LogInfo(kLog, "没有正在接收的邮件列表，邮件已丢弃");
      ended = true;
    } else {
      feed_mail(list);
      // Counts messages, not rows, so mails that feed_mail skipped are included.
      ++st.received;
    }
    if (!ended) {
      // openWay is 0 when the list was asked for after a clear and not from a tab. Then one unread
      // report is enough to show the report list, and the changed kind stays in st for later
      // requests that read it.
      if (st.unreadReport && st.openWay == 0) st.globalFreshMailType = 2;
      if (st.received >= st.announced) {
        if (st.globalFreshMailType == 1) {
          L.host.mail.CQMRefreshEmailList();
        } else if (st.globalFreshMailType == 2) {
          L.host.mail.CQMRefreshZhanBaoList();
        }
        L.host.mail.CQMGotoDefaultEmailList();
        // 50 mails give no warning, 51 do. The warned flag then holds it back for longer lists
        // too, until reset().
        if (st.received > kWarnAbove && !st.warned) {
          st.warned = true;
          L.ui.QMMsgBoxCreateWithString("您的邮件已经达到" + std::to_string(st.received) +
                                            "封，当邮件达到上限100封时，系统自动清理最近100封之外"
                                            "的邮件",
                                        0, "QMMsgBoxFullPromptCallback");
        }
        // Closes the list, so that a stray mail after it is dropped and not added to the finished
        // rows.
        st.announced = 0;
        st.received = 0;
      }
    }
  }
  // Each path through this handler gets here, failures and dropped mails included.
  L.host.CQMStopRequestRunning();
}

// ---- Reading, taking, sending, deleting ----------------------------------------------------

void MailWindow::open_reading(const std::string& content) {
  // Both values are set by a click on a mail row and forgotten by reset(); without them there is
  // no window to choose.
  if (!st.openedKind || !st.openedId) return;
  if (*st.openedKind == 2) {
    L.host.mail.CQMCreateReportWin(content, *st.openedId);
  } else {
    L.host.mail.CQMCreateGetMailWin(content, *st.openedId);
  }
}

void MailWindow::MsgGetMail(Message& m) {
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    fail(code);
    return;
  }
  // Checked here as well as in open_reading(), so that the dropped content leaves a log line.
  if (!st.openedId) {
    L._LogInfo(kLog, "没有打开的邮件，正文已丢弃");
    return;
  }
  open_reading(m.s("content"));
}

// The reply's attach field holds what is still left in the mail, so the shown attachments are
// cleared and fed again from it. A failure returns before the clearing and leaves them as they
// were.
void MailWindow::MsgGetMailAttach(Message& m) {
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    fail(code);
    return;
  }
  L.host.mail.CQMClearOneAttach();
  const int fed = feed_attach(m.i("mailId"), Value(m.s("attach")));
  // Reopens the reading window, with empty content, only when some attachment remains.
  if (fed > 0) open_reading("");
  L.ui.QMMsgTextCreateWithString("提取附件成功", kNotice);
}

void MailWindow::MsgSendEmail(Message& m) {
  const std::int64_t code = m.i("errorCode");
  // On a refusal the compose window stays open, so the player can change the mail and send it
  // again.
  if (code != 0) {
    fail(code);
    return;
  }
  L.host.mail.CQMCloseWriteWin();
  L.ui.QMMsgTextCreateWithString("发送邮件成功", kNotice);
}

void MailWindow::MsgDeleteMail(Message& m) {
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    fail(code);
    return;
  }
  // No kind is known if nothing was deleted since the last reset(), and the reply is dropped.
  if (!st.deleteKind) {
    L._LogInfo(kLog, "没有要删除的邮件，回复已丢弃");
    return;
  }
  if (*st.deleteKind == 2) {
    L.host.mail.CQMDeleteZhanBao();
  } else {
    L.host.mail.CQMDeleteEmail();
  }
}

void MailWindow::MsgCheckAttach(Message& m) {
  // A failed check shows no text and clears nothing.
  if (m.i("errorCode") != 0) return;
  // Only an exact 0 goes on to the window's clearing step. Any other value counts as attachments
  // left, including -1, the declared default.
  if (m.i("existAttach") == 0) {
    L.host.mail.CQMClearMailTips();
    return;
  }
  // Clearing the list now would take mails whose attachments were never taken with it: the
  // player is asked to take them first, and nothing is cleared.
  L.ui.QMMsgTextCreateWithString("邮件中还有未提取的附件，请先提取", kFailure);
}

void MailWindow::MsgClearAllMail(Message& m) {
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    fail(code);
    return;
  }
  // Fetches the list anew with openWay 0, which lets an unread report turn the redraw to the
  // report list.
  MsgGetMailList(st.globalFreshMailType, 0);
  L.ui.QMMsgTextCreateWithString("清空邮件成功", kNotice);
}

void MailWindow::MsgEmailGetFriendList(Message& m) {
  if (m.i("errorCode") != 0) return;
  const std::string& text = m.s("friendList");
  if (text.empty()) return;
  const Value list = unserialize(Value(text));
  if (!list.is_table() || !list.table()) return;
  // Here the counters, not the message, tell a header from a batch: with no list under way, the
  // message must be a header. For {count=3}, a batch of two gives 2 of 3 and waits; a batch of one
  // completes the list and redraws.
  if (st.friendsReceived >= st.friendsAnnounced) {
    const auto n = whole(field(list, std::string("count")), 0, ranges::kCountMax);
    if (!n) {
      L._LogInfo(kLog, "好友列表的数目无效，已丢弃");
      return;
    }
    st.friendsAnnounced = *n;
    st.friendsReceived = 0;
    // A count of 0 falls through to the redraw below, which then shows an empty list.
    if (*n > 0) return;
  } else {
    for (const auto& [key, e] : *list.table()) {
      // Friend entries have no field names: position 1 is the name, 2 the level, 3 the job.
      const Value* name = field(e, std::int64_t{1});
      const Value* level = field(e, std::int64_t{2});
      const auto job = whole(field(e, std::int64_t{3}), 0, ranges::kCountMax);
      // Counted before the checks, so a skipped entry still brings the list to its end.
      ++st.friendsReceived;
      if (!name || !level || !job) {
        L._LogInfo(kLog, "好友条目无效，已跳过");
        continue;
      }
      L.host.mail.CQMIniOneFriendCell(name->as_text(), level->as_text(),
                                      L.ui.getOccData_OccName(static_cast<int>(*job)));
    }
  }
  if (st.friendsReceived >= st.friendsAnnounced) {
    L.host.mail.CQMReshEmailFriendList();
    // Back to 0, so that the next message is read as a header again.
    st.friendsAnnounced = 0;
    st.friendsReceived = 0;
  }
}

// The row is removed by the mail id and index in the reply, not by those of the tip now open.
void MailWindow::MsgEmailGetAttach(Message& m) {
  if (m.i("errorCode") == 0) {
    L.host.mail.CQMRemoveOneAttach(m.i("MailId"), m.i("AttachIndex"));
  } else {
    fail(m.i("errorCode"));
  }
  // The tip closes on success and on failure alike, so a new try starts by opening it again.
  remove_tip();
}

// ---- Attachment tips -----------------------------------------------------------------------

void MailWindow::remove_tip() {
  // Does nothing when no tip is open, so callers need not check first.
  if (st.tipLayer) L.ui._uiRemoveFromParent(*st.tipLayer);
  st.tipLayer.reset();
}

// At most one tip is open. Its frame is 60 taller than the content, which leaves room for the take
// button at the bottom.
void MailWindow::open_tip(int content, bool hangs, double w, double h, int button, int scene) {
  remove_tip();
  Host& host = L.host;
  Ui& ui = L.ui;
  const double th = h + 60;
  const Point at = host.CQMGetSpriteWorldPostion(button);
  double x = at.x, y = at.y;
  // The frame is placed by its upper left corner, so x is limited by the width and y by the
  // height. A tip 200 wide at x 980 moves to 800. With h 100, th is 160, and a button at y 10 puts
  // the top at 180 and the lower edge at 20.
  if (x + w > 1000) x = 1000 - w;
  if (y < th) y = th + 20;
  // Applied last, so for a very tall frame the upper limit wins over the lower one.
  if (y > 748) y = 748;
  const int layer = host.CQMCreateMarketDropDownBox("");
  host.CQMTipsSetIsBlock(layer, 0);
  host.CQMAddSpriteToSprite(scene, layer, 999, std::nullopt);
  st.tipLayer = layer;
  const int frame =
      ui._uiCreateScale9Sprite(x, y, 0, 1, w, th, "public_public_9scale_tips.png", layer);
  // Content 0 means there is no node to place. With h 100 and th 160, an item card is set at y 50
  // and a reward line at y 154.
  if (content) {
    host.CQMAddSpriteToSprite(frame, content, std::nullopt, std::nullopt);
    // The item card stands on its lower edge, the reward line hangs from its node.
    host.CQMSetSpritePosition(content, 20, hangs ? th - 6 : th - 10 - h);
  }
  ui._creatUi_Button("button/btn_get_attach_%04d.png", "", frame, "MsgClickMailAttach", 0.5, 0,
                     w / 2, 8, {}, 2);
}

void MailWindow::QMEmailItemTip(std::int64_t itemId, int button, int scene, std::int64_t mailId,
                                std::int64_t index, std::int64_t bind) {
  // Stored for the take button, whose handler receives neither value.
  st.tipMailId = mailId;
  st.tipIndex = index;
  const TipCard card = L.items.storeTips.QMDrawItemMinuteInfo(itemId, bind);
  open_tip(card.sprite, false, card.width, card.height, button, scene);
}

void MailWindow::QMEmailOtherTip(std::int64_t code, std::int64_t amount, int button, int scene,
                                 std::int64_t mailId, std::int64_t index) {
  st.tipMailId = mailId;
  st.tipIndex = index;
  // The code is narrowed to int below, so one outside this range opens no tip.
  if (!ranges::within(code, -ranges::kCountMax, ranges::kCountMax)) return;
  const GiftTip tip = QMShowOtherTips(L, static_cast<int>(code), amount);
  open_tip(tip.node, true, tip.w, tip.h, button, scene);
}

}  // namespace qm
