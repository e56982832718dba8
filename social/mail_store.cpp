/*
 * Turns mail reply text into records and keeps them in four lists, split by mail or report and by
 * unread or read. Rows from 4003 first gather in emailInfo by id; QMInitEmailInfo then merges them
 * into the lists and empties it, so QMGetEmailTable does not find a new row before that call. The
 * move, remove and attachment methods work on the lists in place, so a pointer to a record holds
 * only until its list next changes. reset drops the pending rows along with the lists.
 */
#include "social/mail_store.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {

namespace E = prot_email_id;
constexpr std::int64_t kDay = 86400;
// A mail's term is kMailDays * kDay = 604800 seconds, counted from its send time.
constexpr std::int64_t kMailDays = 7;

// Text that does not parse and a value beyond kAmountMax either way both give nullopt, so the
// caller can drop the whole row or entry instead of storing a 0 that looks real.
std::optional<std::int64_t> number(std::string_view s) {
  Value v;
  if (!parse_number(s, v)) return std::nullopt;
  std::int64_t n = v.as_int(0);
  if (!ranges::within(n, -ranges::kAmountMax, ranges::kAmountMax)) return std::nullopt;
  return n;
}

}  // namespace

void declare_mail_messages(Net& net) {
  // Each entry gives a message's fields with their default values. 4002 is listed once because
  // cs_getEmail and sc_sendEmail share that number, and the single errCode field serves both
  // directions.
  net.QMProtInclude(
      "protEmail",
      {
          {E::cs_sendEmail, {{"receiver", ""}, {"title", ""}, {"content", ""}}},
          {E::cs_getEmail, {{"errCode", -1}}},
          {E::sc_getEmail, {{"emailStr", ""}, {"errCode", -1}}},
          {E::sc_sendEmailover, {{"errCode", -1}}},
          {E::cs_getAttach, {{"emailId", -1}, {"attachId", -1}}},
          {E::sc_getAttach, {{"emailId", -1}, {"attachStr", ""}, {"errCode", -1}}},
          {E::cs_delEmail, {{"emailId", -1}}},
          {E::sc_delEmail, {{"emailId", -1}, {"errCode", -1}}},
          {E::cs_getAllAttach, {{"emailId", -1}}},
          {E::sc_getAllAttach, {{"emailId", -1}, {"attach", ""}, {"errCode", -1}}},
          {E::cs_delAllEamil, {{"type", -1}}},
          {E::sc_delAllEmail, {{"emailIdStr", ""}, {"errCode", -1}}},
          {E::cs_getFriendList, {{"friendType", 1}}},
          {E::sc_getFriendList,
           {{"count", 0}, {"friendType", 1}, {"version", 0}, {"friendList", ""}, {"errCode", -1}}},
          {E::cs_clickEmail, {{"emailId", -1}}},
          {E::sc_clickEmail, {{"emailId", -1}, {"content", ""}, {"attach", ""}, {"errCode", -1}}},
          {E::cs_SendForBackGround,
           {{"receiver", -1}, {"title", ""}, {"content", ""}, {"attach", ""}}},
          {E::sc_SendForBackGround, {{"result", -1}}},
      });
}

void MailStore::init() {
  declare_mail_messages(L.net);
  // The handler keeps a bare this, so the store must live as long as the net can still deliver
  // 4003.
  L.net.QMProtRegHandler(E::sc_getEmail, [this](int, Message& m) { QMRecvEmailInfo(m); });
}

void MailStore::reset() {
  emailInfo.clear();
  emailUnReadTable.clear();
  emailReadTable.clear();
  zhanboUnReadTable.clear();
  zhanboReadTable.clear();
  emailDataHasCache = false;
  selectEmailId.reset();
}

void MailStore::QMRecvEmailInfo(Message& m) {
  // Read in place: rows at "|" (a final empty one dropped), fields at "," (kept), as views into
  // the message's text; a row sent again is written over the record it made, in its room.
  std::string_view rest = m.get("emailStr").text_ref();
  while (!rest.empty()) {
    const std::size_t bar = rest.find('|');
    const std::string_view row = rest.substr(0, bar);
    // After the last row rest becomes empty and ends the loop, so a closing bar adds no row. An
    // empty row between two bars still counts as one field and is dropped below as incomplete.
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    constexpr std::size_t kFields = 7;
    std::string_view f[kFields];
    std::size_t fields = 0;
    for (std::string_view r = row;;) {
      const std::size_t comma = r.find(',');
      // Fields past the seventh are counted but not stored, so a longer row is accepted and its
      // extra fields are ignored.
      if (fields < kFields) f[fields] = r.substr(0, comma);
      ++fields;
      if (comma == std::string_view::npos) break;
      r.remove_prefix(comma + 1);
    }
    if (fields < kFields) {
      L._LogInfo("【邮件】", "邮件行不完整，已丢弃：" + std::string(row));
      continue;
    }
    auto id = number(f[0]), flag = number(f[1]), read = number(f[2]), sent = number(f[5]),
         attach = number(f[6]);
    if (!id || !flag || !read || !sent || !attach) {
      L._LogInfo("【邮件】", "邮件行的数字无效，已丢弃：" + std::string(row));
      continue;
    }
    // The record is looked up only after every check has passed; operator[] creates missing
    // entries, so an earlier lookup would leave a blank mail behind for a bad row.
    MailRecord& r = emailInfo[*id];
    // The two strings are moved out around the reset so that assign can reuse their buffers; every
    // other field returns to its default.
    std::string title = std::move(r.title), sender = std::move(r.sender);
    r = MailRecord{};
    r.emailId = *id;
    r.flag = *flag;
    r.isRead = *read;
    r.title = std::move(title);
    r.title.assign(f[3]);
    r.sender = std::move(sender);
    r.sender.assign(f[4]);
    r.sendTime = *sent;
    r.hasAttach = *attach;
  }
}

std::vector<MailRecord>& MailStore::list_of(std::int64_t flag, std::int64_t isRead) {
  // Only flag 2 selects the report lists, any other flag counts as mail, and any isRead other than
  // 0 counts as read.
  if (flag == 2) return isRead == 0 ? zhanboUnReadTable : zhanboReadTable;
  return isRead == 0 ? emailUnReadTable : emailReadTable;
}

void MailStore::QMInitEmailInfo() {
  for (auto& [id, row] : emailInfo) {
    // A mail is held once, by its id: a row sent again replaces the one held.
    for (auto* l : {&emailUnReadTable, &emailReadTable, &zhanboUnReadTable, &zhanboReadTable}) {
      // All four lists are searched because the new row may carry another read state: mail 5 held
      // as unread and sent again as read must leave the unread list. The replacement has no body
      // or attachments until they are fetched again.
      std::erase_if(*l, [id = id](const MailRecord& r) { return r.emailId == id; });
    }
    list_of(row.flag, row.isRead).push_back(std::move(row));
  }
  for (auto* l : {&emailUnReadTable, &emailReadTable, &zhanboUnReadTable, &zhanboReadTable}) {
    std::stable_sort(l->begin(), l->end(), [](const MailRecord& a, const MailRecord& b) {
      return a.emailId > b.emailId;
    });
  }
  emailInfo.clear();
}

MailRecord* MailStore::QMGetEmailTable(std::int64_t emailId) {
  for (auto* l : {&emailUnReadTable, &emailReadTable, &zhanboUnReadTable, &zhanboReadTable}) {
    for (MailRecord& r : *l) {
      if (r.emailId == emailId) return &r;
    }
  }
  return nullptr;
}

// The record is appended with the caller's values, and isRead is not changed here, so the caller
// sets it to match the target list. The end position is kept until QMInitEmailInfo next sorts. A
// mail that is not in the from list is not added.
void MailStore::QMMoveEmailIdToElseTable(const MailRecord& mail, std::vector<MailRecord>& from,
                                         std::vector<MailRecord>& to) {
  auto it = std::find_if(from.begin(), from.end(),
                         [&](const MailRecord& r) { return r.emailId == mail.emailId; });
  if (it == from.end()) return;
  // Copied before the erase, since mail may refer to the very element being erased.
  MailRecord copy = mail;
  from.erase(it);
  to.push_back(std::move(copy));
}

void MailStore::QMRemoveEmailFromTable(const MailRecord& mail) {
  // The id is taken by value because mail may sit in the list that is being compacted. Only the
  // list matching its flag and isRead is searched, so both must agree with where the record is
  // held.
  const std::int64_t id = mail.emailId;
  std::erase_if(list_of(mail.flag, mail.isRead),
                [id](const MailRecord& r) { return r.emailId == id; });
}

void MailStore::QMChangeAttachTable(std::int64_t emailId, std::int64_t attachId,
                                    std::int64_t count) {
  MailRecord* m = QMGetEmailTable(emailId);
  if (!m || !m->attach) return;
  for (MailAttach& a : *m->attach) {
    if (a.attachId == attachId) {
      a.count = count;
      return;
    }
  }
}

void MailStore::QMDelAttachTable(std::int64_t emailId, std::int64_t attachId) {
  // The mail the reply names, shown or not: a taken attachment never stays with a count of 0.
  MailRecord* m = QMGetEmailTable(emailId);
  if (!m || !m->attach) return;
  auto& l = *m->attach;
  auto it =
      std::find_if(l.begin(), l.end(), [&](const MailAttach& a) { return a.attachId == attachId; });
  if (it != l.end()) l.erase(it);
  // The emptied list stays set, which tells a mail with nothing left from one whose body was not
  // fetched.
  if (l.empty()) m->hasAttach = 0;
}

std::int64_t MailStore::QMGetRestTime(std::int64_t sendTime) const {
  // A send time ahead of the clock (the clock is only set at each sync with the server) is a
  // mail sent this very second, not one with more than its days left.
  const std::int64_t age = std::max<std::int64_t>(0, L.host.CQMUtilGetServerTime() - sendTime);
  const std::int64_t left = kMailDays * kDay - age;
  // Rounded up, negative values included.
  std::int64_t q = left / kDay;
  // Division truncates toward zero, which already rounds a negative value up, so only a positive
  // remainder adds a day. An age of 6 days and 1 second leaves 86399: 0 becomes 1. An age of 7
  // days and 1 second leaves -1 and stays 0.
  if (left % kDay != 0 && left > 0) ++q;
  return q;
}

std::string MailStore::QMGetYearsAndMonthAndDay(std::int64_t sendTime) const {
  std::tm t{};
  // The device's offset at that moment is added first, so the UTC breakdown by gmtime_r reads as
  // device time without using the process's own time zone.
  const std::time_t shifted = static_cast<std::time_t>(sendTime + L.ui.device_utc_offset(sendTime));
  gmtime_r(&shifted, &t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d年%02d月%02d号   %02d:%02d:%02d", t.tm_year + 1900,
                t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  return buf;
}

std::vector<MailAttach> MailStore::attach_list(const std::string& text) {
  std::vector<MailAttach> out;
  for (const std::string& e : QMUtilStringSplit2(text, "|")) {
    std::vector<std::string> f = QMUtilStringSplit(e, ",");
    // An entry with too few fields, a bad number or a refused count is skipped without a log line,
    // and the others keep their order.
    if (f.size() < 5) continue;
    auto a = number(f[0]), s = number(f[1]), d = number(f[2]), b = number(f[3]), c = number(f[4]);
    if (!a || !s || !d || !b || !c || !ranges::count(*c)) continue;
    out.push_back({*a, *s, *d, *b, *c, {}, {}});
  }
  return out;
}

}  // namespace qm
