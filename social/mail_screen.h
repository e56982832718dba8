// The mail screen (two tabs, the reading pane, attachments, delete and delete-all) and the
// compose window with its friend picker. Both draw from the mail store and act on what the
// server's replies say: a reply that fails or names a mail the store does not hold changes
// nothing.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "runtime/list_wait.h"
#include "social/friend_list.h"
#include "social/mail_store.h"

namespace qm {

class Logic;

struct MailListView {
  std::optional<int> slide, selFrame;
  double posX = 10, posY = 530;
  double emailUiSlideViewHeight = 530, emailUiSlideHeight = 0;
  std::vector<std::int64_t> rows;  // mail ids, top to bottom
};

struct MailScreenIds {
  std::optional<int> emailBackObjectId, frame;
  std::optional<int> tabs[2], badges[2];
  std::optional<int> timeLabel, titleLabel, bodySlide, bodyLabel;
  std::optional<int> attach_Object;
  double attach_scroll_width = 427, attach_scroll_use_width = 0;
  std::optional<int> replyBtn, deleteBtn, takeAllBtn;
  std::optional<std::int64_t> attach_mailid_ex, attach_index_ex;
  std::optional<int> attach_tips_ex;
};

struct MailWriteIds {
  std::optional<int> root, receiverBox, titleBox, bodyBox;
  std::optional<int> pickerRoot, pickerFrame;
  std::map<int, FriendRecord> pickerRows;
};

class MailScreen {
 public:
  explicit MailScreen(Logic& logic) : L(logic) {}
  void init();
  // A new character entered the game: whatever was open of the last one's mail is closed.
  void reset();

  void QMRequestEmailData();
  // A mail list whose end never comes ends at its time-out, its busy indicator down; the next
  // opening asks again.
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const { listWait_.due(due); }
  void QMCreateEmailUI();
  void QMShowEmailId(std::int64_t emailId);
  void QMRecoverEmailUI();
  void QMDeleteEmail(std::int64_t emailId);
  void close();

  void QMCreateWriteEmailUI();
  void QMShowReplyEmail(const std::string& name);
  void close_write();

  MailListView email, zhanbao;
  MailScreenIds ids;
  MailWriteIds write;
  int curScroll = 0;  // 0 the mail tab, 2 the report tab: the delete-all request's type

 private:
  ListWait listWait_;
  void register_handlers();
  // Replies.
  void QMRecvEmailInfoFinished(Message& m);
  void QMRecClickEmail(Message& m);
  void MsgEmailGetAttachEx(Message& m);
  void MsgGetAllAttach(Message& m);
  void MsgDeleteEmail(Message& m);
  void MsgDeleteAllEmail(Message& m);
  void QMSendEmailResult(Message& m);

  void QMCreateEmailScrollUI(MailListView& v, std::vector<MailRecord>& mails);
  void open_tab(int tab);
  void set_enabled(std::optional<int> button, bool on);
  void follow_attach(const MailRecord& m);
  void QMCreateAttachScrollView(const MailRecord* m);
  void show_body(const std::string& text);
  void remove_attach_button(MailRecord& m, std::int64_t attachId);
  void take_count(std::int64_t emailId, std::int64_t attachId, std::int64_t count);
  void open_tip(int button);
  void remove_tip();
  void scroll_tops();
  MailListView& view_of(const MailRecord& m) { return m.flag == 2 ? zhanbao : email; }
  bool open() const { return ids.emailBackObjectId.has_value(); }
  void fail(std::int64_t code);

  void QMCreateFreindUIEmail(const std::vector<FriendRecord>& friends);
  void close_picker();
  void QMClickSendEmail();

  Logic& L;
};

}  // namespace qm
