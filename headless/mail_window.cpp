/*
 * Stands in for the drawn mail window: it keeps rows, attachments and the letter being read as
 * plain data, and logs the mail ops called on it. Control goes two ways. The player methods at the
 * end call handlers by name through owner_, and the ops installed by bind change the data when
 * they are called. The two halves share current_, the row touched last, and deleting_, the row
 * waiting to be deleted, because some ops carry no id. bind has to run first, since it sets the
 * pointers the player methods go through.
 */
#include "headless/mail_window.h"

#include <algorithm>

#include "headless/headless_host.h"
#include "host/ops_mail.h"

namespace qm::headless {

std::vector<std::string> MailWindowHost::ops() const {
  std::vector<std::string> out;
  for (const Call& c : calls) out.push_back(c.op);
  return out;
}

int MailWindowHost::count(const std::string& op) const {
  return static_cast<int>(
      std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.op == op; }));
}

// Each op logs before it checks anything, so ops() and count() include calls that changed nothing.
void MailWindowHost::log(const char* op, std::vector<Value> args) {
  calls.push_back({op, std::move(args)});
}

// Gives the first row with this id, be it a letter or a report, or null. The pointer goes into
// rows, so it must not be used after a row is added or removed.
MailWindowHost::Row* MailWindowHost::find(std::int64_t mailId) {
  for (Row& r : rows) {
    if (r.mailId == mailId) return &r;
  }
  return nullptr;
}

// The ops capture this, so the object must stay at its address while the host can still call them.
void MailWindowHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  h.mail.CQMClearEmailList = [this] {
    log("CQMClearEmailList", {});
    rows.clear();
  };
  // Letters and reports share one list and differ only in the report flag. The op name is kept as
  // a bare pointer, so it has to be a literal.
  auto row_op = [this](const char* op, bool report) {
    return [this, op, report](std::int64_t id, const std::string& sender, const std::string& title,
                              const Value& date, std::int64_t read, std::int64_t type,
                              const Value& left) {
      log(op, {Value(id), Value(sender), Value(title), date, Value(read), Value(type), left});
      rows.push_back({id, sender, title, date, read, type, left, report, {}});
    };
  };
  h.mail.CQMIniOneEmail = row_op("CQMIniOneEmail", false);
  h.mail.CQMIniOneZhanBao = row_op("CQMIniOneZhanBao", true);
  h.mail.CQMIniOneAttach = [this](std::int64_t id, std::int64_t s, std::int64_t d, std::int64_t c,
                                  std::int64_t b) {
    log("CQMIniOneAttach", {Value(id), Value(s), Value(d), Value(c), Value(b)});
    // An attachment whose row has not been added yet is logged and dropped, so the row must come
    // first.
    if (Row* r = find(id)) r->attach.push_back({s, d, c, b});
  };
  h.mail.CQMRefreshEmailList = [this] {
    log("CQMRefreshEmailList", {});
    refreshed = 1;
  };
  h.mail.CQMRefreshZhanBaoList = [this] {
    log("CQMRefreshZhanBaoList", {});
    refreshed = 2;
  };
  h.mail.CQMGotoDefaultEmailList = [this] { log("CQMGotoDefaultEmailList", {}); };
  h.mail.CQMCreateGetMailWin = [this](const std::string& content, std::int64_t id) {
    log("CQMCreateGetMailWin", {Value(content), Value(id)});
    reading = Reading{false, content, id};
  };
  h.mail.CQMCreateReportWin = [this](std::optional<std::string> content,
                                     std::optional<std::int64_t> id) {
    log("CQMCreateReportWin", {content ? Value(*content) : Value(), id ? Value(*id) : Value()});
    reading = Reading{true, content, id};
  };
  // The row removed must match both the id in deleting_ and the kind of the op. deleting_ is reset
  // last because the erase and the test against current_ still read it.
  auto delete_op = [this](const char* op, bool report) {
    return [this, op, report] {
      log(op, {});
      if (!deleting_) return;
      std::erase_if(rows,
                    [&](const Row& r) { return r.mailId == *deleting_ && r.report == report; });
      if (current_ == deleting_) {
        current_.reset();
        reading.reset();
      }
      deleting_.reset();
    };
  };
  h.mail.CQMDeleteEmail = delete_op("CQMDeleteEmail", false);
  h.mail.CQMDeleteZhanBao = delete_op("CQMDeleteZhanBao", true);
  h.mail.CQMClearMailTips = [this] { log("CQMClearMailTips", {}); };
  h.mail.CQMClearOneAttach = [this] {
    log("CQMClearOneAttach", {});
    if (current_) {
      if (Row* r = find(*current_)) r->attach.clear();
    }
  };
  h.mail.CQMRemoveOneAttach = [this](std::int64_t id, std::int64_t index) {
    log("CQMRemoveOneAttach", {Value(id), Value(index)});
    Row* r = find(id);
    // index counts from 1: with three attachments, 1 to 3 erase and 0 or 4 do nothing. Those after
    // the erased one move down by one.
    if (r && index >= 1 && index <= static_cast<std::int64_t>(r->attach.size())) {
      r->attach.erase(r->attach.begin() + (index - 1));
    }
  };
  h.mail.CQMCloseEmail = [this] {
    log("CQMCloseEmail", {});
    // The sprite may already have gone by another way, so it is looked up before it is deleted.
    if (root && owner_->screen.exists(*root)) host_->CQMDelSprite(*root);
    root.reset();
    open = writing = false;
    reading.reset();
  };
  h.mail.CQMCloseWriteWin = [this] {
    log("CQMCloseWriteWin", {});
    writing = false;
  };
  h.mail.CQMIniOneFriendCell = [this](const std::string& name, const std::string& level,
                                      const std::string& job) {
    log("CQMIniOneFriendCell", {Value(name), Value(level), Value(job)});
    // Cells gather here until the refresh op swaps the whole list into friends. A refresh with no
    // cells before it leaves friends empty.
    picking_.push_back(name + " " + level + " " + job);
  };
  h.mail.CQMReshEmailFriendList = [this] {
    log("CQMReshEmailFriendList", {});
    friends = std::move(picking_);
    picking_.clear();
  };
}

// ---- The window as the player uses it ------------------------------------------------------

void MailWindowHost::show() {
  if (!root || !owner_->screen.exists(*root)) {
    const int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteSetContentSize(id, 1024, 768);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    host_->CQMAddSpriteToUILayer(id);
    root = id;
  }
  // Set before the handler runs, so that a close op called from it is not overwritten.
  open = true;
  mail_tab();
}

void MailWindowHost::mail_tab() {
  owner_->call("MsgClientClickEmailButton");
}

void MailWindowHost::report_tab() {
  owner_->call("MsgClientClickZhanBaoButton");
}

std::string MailWindowHost::cost() {
  return owner_->call("GetEmailCost").as_text();
}

void MailWindowHost::touch_row(std::int64_t mailId) {
  const Row* r = find(mailId);
  // Set before the call, so that an op without an id, such as CQMClearOneAttach, already finds
  // this row.
  current_ = mailId;
  owner_->call("MsgClientClickEmailCell", {Value(mailId), Value(r ? r->type : 0)});
}

void MailWindowHost::touch_report_cell() {
  owner_->call("MsgClientClickReportCell");
}

void MailWindowHost::take_attachments() {
  if (current_) owner_->call("GetMailAttach", {Value(*current_)});
}

// True means that a tip handler was called, not that a tip was shown.
bool MailWindowHost::touch_attachment(std::int64_t index) {
  if (!current_ || !root) return false;
  const Row* r = find(*current_);
  if (!r || index < 1 || index > static_cast<std::int64_t>(r->attach.size())) return false;
  const Attach& a = r->attach[static_cast<std::size_t>(index - 1)];
  // The attachment's button, where the tip is placed.
  const int button = host_->CQMSpriteNew(false);
  host_->CQMSpriteSetContentSize(button, 80, 80);
  // Buttons stand 90 apart and are 80 wide: index 1 is at x 500, index 3 at 680.
  host_->CQMSetSpritePosition(button, 500 + 90 * static_cast<double>(index - 1), 200);
  host_->CQMAddSpriteToSprite(*root, button, std::nullopt, std::nullopt);
  // A staticId above zero goes to the item tip with its bind value; zero or below goes to the
  // other tip with its count.
  if (a.staticId > 0) {
    owner_->call("QMEmailItemTip", {Value(a.staticId), Value(button), Value(*root),
                                    Value(*current_), Value(index), Value(a.bind)});
  } else {
    owner_->call("QMEmailOtherTip", {Value(a.staticId), Value(a.count), Value(button), Value(*root),
                                     Value(*current_), Value(index)});
  }
  return true;
}

void MailWindowHost::write(const std::string& receiver, const std::string& title,
                           const std::string& content) {
  writing = true;
  owner_->call("MsgClientClickSendEmailButton", {Value(receiver), Value(title), Value(content)});
}

// Only marks the row and calls the handler; the row stays until a delete op arrives. A type passed
// in wins over the row's own, and 0 is sent when there is neither.
void MailWindowHost::delete_mail(std::int64_t mailId, std::optional<std::int64_t> type) {
  const Row* r = find(mailId);
  deleting_ = mailId;
  owner_->call("MsgClientClickDeleteMail", {Value(mailId), Value(type.value_or(r ? r->type : 0))});
}

void MailWindowHost::clear_all() {
  owner_->call("CheckAttach");
}

void MailWindowHost::pick_friend() {
  writing = true;
  owner_->call("EmailGetFriendList");
}

// Changes no state itself: open, root and reading are reset in the CQMCloseEmail op.
void MailWindowHost::close() {
  owner_->call("CloseEmail");
}

}  // namespace qm::headless
