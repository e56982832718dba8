/*
 * Draws the mail window and keeps it in step with the mail store and the server's replies. A press
 * runs a handler registered by name, which may send a request; the reply handler then updates the
 * store's record and the sprites that show it. Mail and attachment records carry the ids of their
 * own sprites, so a reply or a press can be matched to what is on screen. Replies can arrive after
 * the window has closed, so the drawing steps depend on the stored root id, whose presence means
 * open. The store's selected mail id ties the reading pane, the attachment strip, the tip and the
 * buttons together.
 */
#include "social/mail_screen.h"

#include <algorithm>

#include "host/ops_growth.h"
#include "host/ops_tasks.h"
#include "items/items.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/gifts.h"
#include "social/mail_store.h"
#include "social/share.h"
#include "social/social.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

namespace E = prot_email_id;
constexpr const char* kSheet = "uitexture/email/emailSceneRes.plist";
// The list height equals the 530 that MailListView uses as its view height and first row position;
// a change to one has to be made in the others, or the scroll range no longer fits the visible
// area.
constexpr double kListW = 420, kListH = 530, kRowGap = 6;
constexpr double kBodyW = 390, kBodyH = 200, kStripW = 427, kStripH = 100, kAttachGap = 20;
constexpr double kPaneX = 470;
constexpr int kNotice = 0, kFailure = 1;
constexpr int kGrey = 0x808080, kWhite = 0xFFFFFF;

// Stands in for a sprite size that comes back as zero or less. Without it a row of height 0 would
// advance the list by the 6 gap alone and the rows would pile up.
double size_or(double v, double fallback) {
  return v > 0 ? v : fallback;
}

// Gives no value both for text that does not parse and for a number beyond kAmountMax in either
// direction, so callers need a single check for bad server text.
std::optional<std::int64_t> num(const std::string& s) {
  Value v;
  if (!parse_number(s, v)) return std::nullopt;
  const std::int64_t n = v.as_int(0);
  if (!ranges::within(n, -ranges::kAmountMax, ranges::kAmountMax)) return std::nullopt;
  return n;
}

// "attachId,count" entries of a take reply; broken entries are skipped.
std::vector<std::pair<std::int64_t, std::int64_t>> counts_left(const std::string& text) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  for (const std::string& e : QMUtilStringSplit2(text, "|")) {
    std::vector<std::string> f = QMUtilStringSplit(e, ",");
    // For "7,0|8|9,3" the middle entry has one field and is dropped, which leaves (7,0) and (9,3).
    // A count of 0 matters to the callers: it means nothing of that attachment is left in the
    // mail.
    if (f.size() < 2) continue;
    auto a = num(f[0]), c = num(f[1]);
    if (!a || !c || !ranges::count(*c)) continue;
    out.emplace_back(*a, *c);
  }
  return out;
}

}  // namespace

void MailScreen::init() {
  register_handlers();
  Net& net = L.net;
  // This reply ends the list transfer, and the window is built from here rather than when the
  // request is sent.
  net.QMProtRegHandler(E::sc_sendEmailover,
                       [this](int, Message& m) { QMRecvEmailInfoFinished(m); });
  net.QMProtRegHandler(E::sc_clickEmail, [this](int, Message& m) { QMRecClickEmail(m); });
  net.QMProtRegHandler(E::sc_getAttach, [this](int, Message& m) { MsgEmailGetAttachEx(m); });
  net.QMProtRegHandler(E::sc_getAllAttach, [this](int, Message& m) { MsgGetAllAttach(m); });
  net.QMProtRegHandler(E::sc_delEmail, [this](int, Message& m) { MsgDeleteEmail(m); });
  net.QMProtRegHandler(E::sc_delAllEmail, [this](int, Message& m) { MsgDeleteAllEmail(m); });
  net.QMProtRegHandler(E::sc_sendEmail, [this](int, Message& m) { QMSendEmailResult(m); });
  L.router.register_opener(QMgameFunctionType::openMail, [this](std::span<const Value>) {
    QMRequestEmailData();
    return Value();
  });
  // The first argument, when there is one, is the receiver's name; with no arguments the compose
  // window gets an empty name.
  L.router.register_opener(QMgameFunctionType::openWriteMail, [this](std::span<const Value> a) {
    QMShowReplyEmail(a.empty() ? std::string() : a[0].as_text());
    return Value();
  });
}

// Both windows are closed before the list wait ends, so a transfer begun earlier can no longer run
// into its time-out.
void MailScreen::reset() {
  close_write();
  close();
  listWait_.end();
}

void MailScreen::register_handlers() {
  HandlerRegistry& h = L.handlers;
  h.add("QMClickEmailEx", [this](int) { open_tab(0); });
  h.add("QMClickZhanbaoEx", [this](int) { open_tab(2); });
  // The handler receives the sprite id of the pressed row, not a mail id, so the four tables are
  // searched for the record that holds that sprite. It returns straight after showing the mail,
  // leaving the tables' loops behind.
  h.add("_onClickEmailButton", [this](int row) {
    MailStore& s = L.social.mail;
    for (auto* l :
         {&s.emailUnReadTable, &s.emailReadTable, &s.zhanboUnReadTable, &s.zhanboReadTable}) {
      for (const MailRecord& m : *l) {
        if (m.objectId && *m.objectId == row) {
          QMShowEmailId(m.emailId);
          return;
        }
      }
    }
  });
  h.add("_onClickAttachButton", [this](int button) { open_tip(button); });
  h.add("MsgClickMailAttachEx", [this](int) {
    // Both ids were stored by open_tip when the tip was drawn; the button on the tip carries no
    // mail or attachment id of its own.
    if (!ids.attach_mailid_ex || !ids.attach_index_ex) return;
    // The busy indicator goes up only on a result above 0. Raising it for a press that sent
    // nothing would leave no reply to take it down.
    if (L.net.send_once(E::cs_getAttach, {E::sc_getAttach},
                        {{"emailId", *ids.attach_mailid_ex}, {"attachId", *ids.attach_index_ex}}) >
        0) {
      L.host.CQMStartRequestRunning();
    }
  });
  h.add("QMClickWriteEmail", [this](int) { QMCreateWriteEmailUI(); });
  h.add("QMClickReplyEmail", [this](int) {
    const MailStore& s = L.social.mail;
    if (!s.selectEmailId) return;
    if (const MailRecord* m = L.social.mail.QMGetEmailTable(*s.selectEmailId)) {
      // The name is copied out of the record, so the compose window does not depend on the record
      // staying where it is.
      std::string name = m->sender;
      QMShowReplyEmail(name);
    }
  });
  h.add("QMClickDeleteEmail", [this](int) {
    MailStore& s = L.social.mail;
    if (!s.selectEmailId) return;
    const MailRecord* m = s.QMGetEmailTable(*s.selectEmailId);
    if (!m) return;
    // The attachment list is filled by the body reply. Before that arrives this test cannot see
    // attachments, and follow_attach keeps the delete button off through hasAttach instead.
    if (m->attach && !m->attach->empty()) {
      L.ui.QMMsgTextCreateWithString("此邮件有附件，请先提取", kFailure);
      return;
    }
    // The row stays until the server confirms; MsgDeleteEmail does the removal.
    L.net.send(E::cs_delEmail, {{"emailId", m->emailId}});
  });
  h.add("QMClickDeleteAllEmail", [this](int) {
    L.ui.QMMsgBoxCreateWithString("一键删除只能删除已读且没有附件的邮件", 1, "QMRequstDelAllEmail");
  });
  // Called with the message box's result, where 1 is the confirming answer. The window is checked
  // again because it may have closed while the box was up, and curScroll would then name no
  // visible tab.
  h.add("QMRequstDelAllEmail", [this](int, int result) {
    if (result != 1 || !open()) return;
    L.net.send(E::cs_delAllEamil, {{"type", curScroll}});
  });
  h.add("QMClickAttachEmail", [this](int) {
    const MailStore& s = L.social.mail;
    if (!s.selectEmailId) return;
    if (L.net.send_once(E::cs_getAllAttach, {E::sc_getAllAttach}, {{"emailId", *s.selectEmailId}}) >
        0) {
      L.host.CQMStartRequestRunning();
    }
  });
  h.add("OnCloseEmailUI", [this](int) { close(); });
  // Runs when the window's root goes away. Clearing ids makes open() false, so later replies stop
  // touching sprites that no longer exist, and the fresh list views start again at the top
  // position with no rows.
  h.add("QMEmailDestuctor", [this](int) {
    L.host.CQMremoveSpriteFramesFromFile(kSheet);
    ids = MailScreenIds{};
    email = MailListView{};
    zhanbao = MailListView{};
    L.social.mail.selectEmailId.reset();
  });

  h.add("QMClickFriendEmail", [this](int) {
    L.host.CQMStartRequestRunning();
    L.social.friends.QMGotFriendInfo(
        [this](const std::vector<FriendRecord>& f) { QMCreateFreindUIEmail(f); });
  });
  h.add("QMClickSendEmail", [this](int) { QMClickSendEmail(); });
  h.add("QMClickWriteCancel", [this](int) { close_write(); });
  h.add("QMWriteDestuctor", [this](int) {
    L.host.CQMremoveSpriteFramesFromFile("uitexture/email/emailWriteSceneRes.plist");
    // The picker goes before the compose root is forgotten, since it belongs to the compose window
    // and its rows would otherwise still accept presses.
    close_picker();
    write.root.reset();
  });
  h.add("_onClickWriteBut", [this](int row) {
    auto it = write.pickerRows.find(row);
    if (it == write.pickerRows.end()) return;
    // The name has to be used before close_picker, whose destructor handler clears pickerRows and
    // with it the entry the iterator points to.
    if (write.receiverBox) L.host.CQMSetEditboxContent(*write.receiverBox, it->second.name);
    close_picker();
  });
  h.add("_onClickCloseFriend", [this](int) { close_picker(); });
  h.add("QMFriendListDestuctor", [this](int) {
    if (write.bodyBox) L.host.CQMSetEditboxPosition(*write.bodyBox, 512, 300);
    write.pickerRoot.reset();
    write.pickerFrame.reset();
    // The keys are sprite ids of the picker's rows and mean nothing once the picker is gone.
    write.pickerRows.clear();
  });
}

void MailScreen::fail(std::int64_t code) {
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), kFailure);
}

// ---- Opening -------------------------------------------------------------------------------

void MailScreen::QMRequestEmailData() {
  MailStore& s = L.social.mail;
  // Once a list has been received in full the window is built from the store with no request.
  if (s.emailDataHasCache) {
    QMCreateEmailUI();
    return;
  }
  // The wait starts before the request goes out, so the time-out covers the whole transfer. Either
  // the end reply or transfer_step ends it and takes the indicator down.
  listWait_.start(L.host.CQMUtilGetSysTick());
  L.net.send(E::cs_getEmail, {});
  L.host.CQMStartRequestRunning();
}

void MailScreen::transfer_step(std::int64_t tick) {
  if (!listWait_.lost(tick)) return;
  L._LogInfo("【邮件】", "邮件列表未收全，已放弃");
  // Ending the wait first means the next step finds nothing to give up, so the player is told
  // once. The cache flag stays unset, which is why the next opening sends a new request.
  listWait_.end();
  L.host.CQMStopRequestRunning();
  L.net.tell_list_lost("邮件列表");
}

void MailScreen::QMRecvEmailInfoFinished(Message& m) {
  listWait_.end();
  L.host.CQMStopRequestRunning();
  const std::int64_t code = m.i("errCode");
  // Here -1 is accepted like 0: the list counts as complete and the window is built.
  if (code != 0 && code != -1) {
    // The fetch failed: the screen is not built on a half list and the next opening asks again.
    fail(code);
    return;
  }
  L.social.mail.emailDataHasCache = true;
  QMCreateEmailUI();
}

void MailScreen::close() {
  if (!ids.emailBackObjectId) return;
  // The id is copied because removing the root may run the destructor handler, which empties ids.
  const int root = *ids.emailBackObjectId;
  L.ui._uiRemoveFromParent(root);
  // If the removal did not run the destructor, the stored id is still the same and the handler is
  // called by hand. If it did run, the id is gone and the clean-up is not repeated.
  if (ids.emailBackObjectId && *ids.emailBackObjectId == root) {
    L.handlers.call("QMEmailDestuctor", {Value(root)});
  }
}

void MailScreen::QMCreateEmailUI() {
  // An earlier window is closed before the sprite sheet is loaded. In the other order its
  // destructor handler would unload the sheet that the new window has just asked for.
  close();
  Ui& ui = L.ui;
  Host& h = L.host;
  MailStore& s = L.social.mail;
  h.CQMaddSpriteFramesWithFile(kSheet);
  email = MailListView{};
  zhanbao = MailListView{};
  UiPair win = ui.ShowPublicSceneBigBox();
  const int root = win.first;
  const int frame = win.second;
  h.CQMAddSpriteToInterFaceLayer(root);
  h.CQMCreateSceneMask(root);
  h.CQMsetScriptDestructor(root, "QMEmailDestuctor");
  // From here open() is true. The last step, open_tab, returns at once without it, and the strip
  // in the reading pane is made on the frame stored next.
  ids.emailBackObjectId = root;
  ids.frame = frame;
  ui._uiCreateScale9Sprite(kPaneX - 10, 60, 0, 0, 460, 560, "public_public_9scale_Background.png",
                           frame);
  ui._uiCreatePicture("email_listview_neishi2.png", frame, 0, 0, 10, 60);
  ui._uiCreatePicture("email_listview_neishi3.png", frame, 0, 0, kPaneX, 330);
  ui._uiCreatePicture("email_listview_neishi4.png", frame, 0, 0, kPaneX, 170);
  ui._uiCreatePicture("public_decorate_line.png", frame, 0, 0.5, kPaneX, 320);
  ui._uiCreatePicture("public_decorate_line.png", frame, 0, 0.5, kPaneX, 160);
  ids.timeLabel = ui._uiCreateQMLabelTTF(frame, "", "", 24, kWhite, kPaneX, 590, 0, 0.5);
  ids.titleLabel = ui._uiCreateQMLabelTTF(frame, "", "", 24, kWhite, kPaneX, 555, 0, 0.5);
  // The body below the title line, its top clear of the title's glyphs.
  ids.bodySlide = ui._uiCreateUiSlide(frame, kPaneX, 330, 0, 0, kBodyW, kBodyH, false, true, 1);

  // The tabs stand on the lists' top edge, below the ornament the window carries over its
  // title, which is drawn after the frame and what it holds.
  ids.tabs[0] = ui._creatUi_Button("btn_receive_000%d.png", "", frame, "QMClickEmailEx", 0.5, 0,
                                   110, 600, {}, 2);
  ids.tabs[1] = ui._creatUi_Button("btn_report_000%d.png", "", frame, "QMClickZhanbaoEx", 0.5, 0,
                                   320, 600, {}, 2);
  for (int k = 0; k < 2; ++k) {
    int badge = h.growth.CQMcreateCountPrompt(0);
    h.CQMAddSpriteToSprite(*ids.tabs[k], badge, std::nullopt, std::nullopt);
    h.CQMSetSpritePosition(badge, 90, 40);
    // Badges start hidden; open_tab decides which one shows and with what count.
    h.CQMSpriteVisible(badge, 0);
    ids.badges[k] = badge;
  }
  ui._creatUi_NewButton("btn_write_0000.png", "btn_write_0001.png", "", frame, "QMClickWriteEmail",
                        0.5, 0, 80, 10);
  ui._creatUi_NewButton("btn_delete_all_0000.png", "btn_delete_all_0001.png", "", frame,
                        "QMClickDeleteAllEmail", 0.5, 0, 260, 10);
  ids.replyBtn = ui._creatUi_NewButton("btn_reply_0000.png", "btn_reply_0001.png", "", frame,
                                       "QMClickReplyEmail", 0.5, 0, 520, 10);
  ids.deleteBtn = ui._creatUi_NewButton("btn_delete_0000.png", "btn_delete_0001.png", "", frame,
                                        "QMClickDeleteEmail", 0.5, 0, 700, 10);
  ids.takeAllBtn = ui._creatUi_NewButton("btn_get_attach_0000.png", "btn_get_attach_0001.png", "",
                                         frame, "QMClickAttachEmail", 0.5, 0, 880, 10);
  ui.QMRenderCreateSimpleButton(frame, "button/btnclose_000.png", "OnCloseEmailUI", 960, 700);
  for (MailListView* v : {&email, &zhanbao}) {
    v->slide = ui._uiCreateUiSlide(frame, 10, 60, 0, 0, kListW, kListH, false, true, 1);
    // The selection mark is a child of the slide like the rows, so it can take a row's position
    // unchanged and scrolls along with it.
    int sel = ui._uiCreatePicture("email_cell_select.png", {}, 0, 1, 0, 0);
    h.CQMSetSpriteScaleY(sel, 0.75);
    ui._uiSlideAddChild(*v->slide, sel);
    h.CQMSpriteVisible(sel, 0);
    v->selFrame = sel;
  }
  h.CQMSpriteVisible(*zhanbao.slide, 0);

  // Runs before the tables are drawn, so the rows and the choice of tab below follow the tables as
  // this call leaves them.
  s.QMInitEmailInfo();
  // Two calls fill the same view: posY and the height carry over, so unread mails stand on top and
  // read ones follow directly below.
  QMCreateEmailScrollUI(email, s.emailUnReadTable);
  QMCreateEmailScrollUI(email, s.emailReadTable);
  QMCreateEmailScrollUI(zhanbao, s.zhanboUnReadTable);
  QMCreateEmailScrollUI(zhanbao, s.zhanboReadTable);
  // Unread mails win over unread reports; with neither, the mail tab opens.
  if (!s.emailUnReadTable.empty()) {
    open_tab(0);
  } else if (!s.zhanboUnReadTable.empty()) {
    open_tab(2);
  } else {
    open_tab(0);
  }
}

// ---- Rows ----------------------------------------------------------------------------------

void MailScreen::QMCreateEmailScrollUI(MailListView& v, std::vector<MailRecord>& mails) {
  Ui& ui = L.ui;
  Host& h = L.host;
  const MailStore& s = L.social.mail;
  for (MailRecord& m : mails) {
    const bool read = m.isRead != 0;
    int row = ui._creatUi_Button("email_emai_cellbg.png", "", {}, "_onClickEmailButton", 0, 1,
                                 v.posX, v.posY, {}, 1);
    ui._uiSlideAddChild(*v.slide, row);
    ui._uiCreatePicture("email_title.png", row, 0, 0.5, 10, 60);
    m.title_fontId =
        ui._uiCreateQMLabelTTF(row, m.title, "", 22, read ? kGrey : kWhite, 50, 60, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, "发件人:" + m.sender, "", 20, kWhite, 10, 30, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, "时限: " + std::to_string(s.QMGetRestTime(m.sendTime)) + "天", "",
                           20, kWhite, 250, 30, 0, 0.5);
    m.file_tag = ui._uiCreatePicture(m.hasAttach == 0 ? "email_file.png" : "email_package.png", row,
                                     0.5, 0.5, 370, 45, 0, read);
    if (read) h.CQMSetSpriteGray(row, true);
    m.objectId = row;
    const double rh = size_or(h.CQMGetSpriteConSizeH(row), 90);
    // Positions grow upwards, so the next row lies lower. With rows 90 high the first three stand
    // at 530, 434 and 338.
    v.posY -= rh + kRowGap;
    v.emailUiSlideHeight += rh + kRowGap;
    v.rows.push_back(m.emailId);
  }
  // The scroll range is what exceeds the view. Six rows of 90 with their gaps make 576, so the
  // list scrolls by 46; five make 480 and it does not scroll.
  const double extra = std::max(0.0, v.emailUiSlideHeight - v.emailUiSlideViewHeight);
  ui._uiSlideSetRect(*v.slide, 0, 0, extra, 0);
}

void MailScreen::QMDeleteEmail(std::int64_t emailId) {
  MailStore& s = L.social.mail;
  MailRecord* m = s.QMGetEmailTable(emailId);
  if (!m) {
    L._LogInfo("【邮件】", "要删除的邮件不在列表中：" + std::to_string(emailId));
    return;
  }
  MailListView& v = view_of(*m);
  Host& h = L.host;
  // With the window closed only the bookkeeping and the store change, since the sprite ids left in
  // the records belong to a window that is gone.
  if (open() && m->objectId) {
    const double rh = size_or(h.CQMGetSpriteConSizeH(*m->objectId), 90);
    const Point at = h.CQMGetSpritePosition(*m->objectId);
    for (std::int64_t id : v.rows) {
      const MailRecord* o = s.QMGetEmailTable(id);
      if (!o || !o->objectId || id == emailId) continue;
      const Point p = h.CQMGetSpritePosition(*o->objectId);
      // Rows below the deleted one move up by one step, those above stay. With rows of 90 at 530,
      // 434 and 338, deleting the first moves the others to 530 and 434.
      if (p.y < at.y) h.CQMSetSpritePosition(*o->objectId, p.x, p.y + rh + kRowGap);
    }
    v.emailUiSlideHeight -= rh + kRowGap;
    // The place for the next row moves up by the same step, so the view's end still matches its
    // last row.
    v.posY += rh + kRowGap;
    const double extra = std::max(0.0, v.emailUiSlideHeight - v.emailUiSlideViewHeight);
    L.ui._uiSlideSetRect(*v.slide, 0, 0, extra, 0);
    L.ui._uiRemoveFromParent(*m->objectId);
  }
  std::erase(v.rows, emailId);
  // The pane must not go on showing a mail that is about to leave the store.
  if (s.selectEmailId && *s.selectEmailId == emailId) QMRecoverEmailUI();
  // The pointer leads into the table the mail is removed from, so a copy is handed over, and the
  // pointer is not used again after the call.
  MailRecord copy = *m;
  s.QMRemoveEmailFromTable(copy);
}

// ---- Tabs and the reading pane -------------------------------------------------------------

void MailScreen::set_enabled(std::optional<int> button, bool on) {
  if (!button) return;
  L.host.CQMSpriteTouchable(*button, on ? 1 : 0);
  L.host.CQMSetSpriteGray(*button, !on);
}

void MailScreen::open_tab(int tab) {
  if (!open()) return;
  Host& h = L.host;
  const MailStore& s = L.social.mail;
  const bool mail = tab == 0;
  h.CQMSpriteVisible(*email.slide, mail ? 1 : 0);
  h.CQMSpriteVisible(*zhanbao.slide, mail ? 0 : 1);
  h.CQMSpritePauseAt(*ids.tabs[0], mail ? 1 : 0);
  h.CQMSpritePauseAt(*ids.tabs[1], mail ? 0 : 1);
  // A tab other than 0 is the report tab and is stored as 2, the type that the delete-all request
  // sends.
  curScroll = mail ? 0 : 2;
  QMRecoverEmailUI();
  h.CQMSpriteVisible(*email.selFrame, 0);
  h.CQMSpriteVisible(*zhanbao.selFrame, 0);
  // The badge belongs to the tab that is not open. Opening the mail tab with three unread reports
  // puts a 3 on the report tab and hides the mail tab's own badge.
  const int other = mail ? 1 : 0;
  const std::size_t unread = mail ? s.zhanboUnReadTable.size() : s.emailUnReadTable.size();
  if (unread > 0) {
    h.tasks.CQMsetCountPromptCount(*ids.badges[other], static_cast<int>(unread));
    h.CQMSpriteVisible(*ids.badges[other], 1);
  } else {
    h.CQMSpriteVisible(*ids.badges[other], 0);
  }
  h.CQMSpriteVisible(*ids.badges[mail ? 0 : 1], 0);
}

void MailScreen::QMRecoverEmailUI() {
  // The selection is dropped before the check for an open window, so it is cleared even when there
  // is no pane to empty.
  L.social.mail.selectEmailId.reset();
  remove_tip();
  if (!open()) return;
  L.ui._uiSetQMLabelTTFString(*ids.timeLabel, "");
  L.ui._uiSetQMLabelTTFString(*ids.titleLabel, "");
  show_body("");
  // A null mail leaves an empty strip in place of the old buttons.
  QMCreateAttachScrollView(nullptr);
  set_enabled(ids.replyBtn, false);
  set_enabled(ids.deleteBtn, false);
  set_enabled(ids.takeAllBtn, false);
}

// Taking and deleting exclude each other: hasAttach 1 turns take-all on and delete off, other
// values do the reverse. Reply is open to mails with flag 1 alone.
void MailScreen::follow_attach(const MailRecord& m) {
  set_enabled(ids.deleteBtn, m.hasAttach != 1);
  set_enabled(ids.takeAllBtn, m.hasAttach == 1);
  set_enabled(ids.replyBtn, m.flag == 1);
}

void MailScreen::QMShowEmailId(std::int64_t emailId) {
  MailStore& s = L.social.mail;
  MailRecord* m = s.QMGetEmailTable(emailId);
  if (!m || !open()) return;
  Host& h = L.host;
  remove_tip();
  MailListView& v = view_of(*m);
  if (m->objectId) {
    const Point p = h.CQMGetSpritePosition(*m->objectId);
    h.CQMSetSpritePosition(*v.selFrame, p.x, p.y);
    h.CQMSpriteVisible(*v.selFrame, 1);
  }
  // Set before the request below, because QMRecClickEmail draws the body only if the reply's mail
  // is still the selected one.
  s.selectEmailId = emailId;
  L.ui._uiSetQMLabelTTFString(*ids.timeLabel, s.QMGetYearsAndMonthAndDay(m->sendTime));
  L.ui._uiSetQMLabelTTFString(*ids.titleLabel, m->title);
  // The list can hold a mail whose text or attachments have not been fetched. The pane is emptied
  // first, so the previous mail's text does not stand under the new title while the reply is on
  // its way.
  if (!m->attach || m->content.empty()) {
    show_body("");
    QMCreateAttachScrollView(nullptr);
    L.net.send(E::cs_clickEmail, {{"emailId", emailId}});
    h.CQMStartRequestRunning();
  } else {
    show_body(m->content);
    QMCreateAttachScrollView(m);
  }
  follow_attach(*m);
}

void MailScreen::show_body(const std::string& text) {
  if (!ids.bodySlide) return;
  Ui& ui = L.ui;
  // A new label is made for each text, so the old one has to go first or both would lie over each
  // other in the slide.
  if (ids.bodyLabel) ui._uiRemoveFromParent(*ids.bodyLabel);
  int label =
      ui._uiCreateQMLabelTTFWithRect({}, text, "", 24, kBodyW, 0, 0, 0, kWhite, 0, kBodyH, 0, 1);
  ui._uiSlideAddChild(*ids.bodySlide, label);
  ids.bodyLabel = label;
  // A text 260 high in the 200 high pane scrolls by 60; one of 200 or less does not scroll. The
  // slide is then put back at the top, since it may still be scrolled from the mail read before.
  const double extra = std::max(0.0, ui._uiGetQMLabelTTFHeight(label) - kBodyH);
  ui._uiSlideSetRect(*ids.bodySlide, 0, 0, extra, 0);
  L.host.tasks.CQMUISliderEnableSlide(*ids.bodySlide, 0, 1);
  L.host.tasks.CQMUISliderStopAtPosition(*ids.bodySlide, 0, 0);
}

void MailScreen::QMRecClickEmail(Message& m) {
  L.host.CQMStopRequestRunning();
  MailStore& s = L.social.mail;
  const std::int64_t id = m.i("emailId");
  const std::int64_t code = m.i("errCode");
  if (code != 0 && code != -1) {
    // Nothing is marked read on a failed fetch; the mail is asked for again when touched.
    fail(code);
    return;
  }
  MailRecord* mail = s.QMGetEmailTable(id);
  if (!mail) {
    L._LogInfo("【邮件】", "正文回复所指的邮件不在列表中：" + std::to_string(id));
    return;
  }
  mail->content = m.s("content");
  mail->attach = MailStore::attach_list(m.s("attach"));
  if (!open()) return;
  // The player may have touched another mail meanwhile. The text is kept in its record either way,
  // but the pane shows it only for the selected mail.
  if (s.selectEmailId && *s.selectEmailId == id) {
    show_body(mail->content);
    QMCreateAttachScrollView(mail);
  }
  if (mail->isRead == 0) {
    mail->isRead = 1;
    if (mail->objectId) L.host.CQMSetSpriteGray(*mail->objectId, true);
    if (mail->file_tag) L.host.CQMSetSpriteGray(*mail->file_tag, true);
    if (mail->title_fontId) L.ui._uiSetQMLabelTTFColor(*mail->title_fontId, kGrey);
    // Copied after isRead is set, so the record handed to the read table already counts as read.
    // The pointer is not used after the move, as the record leaves the table it points into.
    MailRecord copy = *mail;
    if (copy.flag == 2) {
      s.QMMoveEmailIdToElseTable(copy, s.zhanboUnReadTable, s.zhanboReadTable);
    } else {
      s.QMMoveEmailIdToElseTable(copy, s.emailUnReadTable, s.emailReadTable);
    }
  }
}

// ---- Attachments ---------------------------------------------------------------------------

void MailScreen::QMCreateAttachScrollView(const MailRecord* m) {
  Ui& ui = L.ui;
  Host& h = L.host;
  if (ids.attach_Object) ui._uiRemoveFromParent(*ids.attach_Object);
  // The id and the used width are cleared before the check, so no later step refers to the removed
  // strip or its buttons.
  ids.attach_Object.reset();
  ids.attach_scroll_use_width = 0;
  if (!open()) return;
  int strip = ui._uiCreateUiSlide(*ids.frame, kPaneX, 170, 0, 0, kStripW, kStripH, true, false, 1);
  ids.attach_Object = strip;
  if (!m || !m->attach) return;
  // The argument is read-only, while the loop writes label and button ids into the attachments, so
  // the store's own record is fetched again.
  MailRecord* held = L.social.mail.QMGetEmailTable(m->emailId);
  if (!held) return;
  double x = 8;
  for (MailAttach& a : *held->attach) {
    // A currency shows its big picture, as large as an item's icon, so that the frames behind
    // the buttons stand side by side; a currency without one keeps its small flag.
    std::string icon;
    // Positive ids are items and ids from -1000 to -1 are currencies with a possible big picture.
    // Zero, lower ids and currencies without a picture fall to the small icon; an item without an
    // icon does not.
    if (a.static_id > 0) {
      icon = ui.getResourcesIcon(a.static_id);
    } else if (ranges::within(a.static_id, std::int64_t{-1000}, std::int64_t{-1})) {
      icon = QMGetValueBigPic(a.static_id);
    }
    if (icon.empty() && a.static_id <= 0) icon = share_reward_icon(L, a.static_id);
    int b = ui._creatUi_Button(icon, "", {}, "_onClickAttachButton", 0, 0.5, x, kStripH / 2, {}, 1);
    ui._uiSlideAddChild(strip, b);
    const double bw = size_or(h.CQMGetSpriteConSizeW(b), 90);
    const double bh = size_or(h.CQMGetSpriteConSizeH(b), 90);
    // The frame behind the icon and the quality frame over it stand on its middle.
    ui._uiCreatePicture("public_iconbox.png", b, 0.5, 0.5, bw / 2, bh / 2, -1);
    a.fontId = ui._uiCreateQMLabelTTF(b, std::to_string(a.count), "", 21, kWhite, bw - 4, 4, 1, 0);
    if (a.static_id > 0) {
      ui.QMDrawItemQualityBox(a.static_id, b);
    } else {
      ui._uiCreatePicture(Ui::quality_frame(4), b, 0.5, 0.5, bw / 2, bh / 2, 1);
    }
    a.objectId = b;
    x += bw + kAttachGap;
    ids.attach_scroll_use_width += bw + kAttachGap;
  }
  // Four buttons 90 wide use 4 * 110 = 440, so the 427 wide strip scrolls by 13; three use 330 and
  // it stays still.
  ui._uiSlideSetRect(strip, 0, std::max(0.0, ids.attach_scroll_use_width - kStripW), 0, 0);
}

void MailScreen::remove_attach_button(MailRecord& m, std::int64_t attachId) {
  Host& h = L.host;
  const MailStore& s = L.social.mail;
  // Sprites are touched only while this very mail is in the pane; for another mail the attachment
  // buttons on screen are not its own.
  const bool shown = open() && s.selectEmailId && *s.selectEmailId == m.emailId;
  if (shown && m.attach) {
    auto it =
        std::find_if(m.attach->begin(), m.attach->end(),
                     [attachId = attachId](const MailAttach& a) { return a.attachId == attachId; });
    if (it != m.attach->end() && it->objectId) {
      const double bw = size_or(h.CQMGetSpriteConSizeW(*it->objectId), 90);
      // Buttons to the right close the gap. With widths of 90 at 8, 118 and 228, removing the
      // first moves the others to 8 and 118.
      for (auto r = it + 1; r != m.attach->end(); ++r) {
        if (!r->objectId) continue;
        const Point p = h.CQMGetSpritePosition(*r->objectId);
        h.CQMSetSpritePosition(*r->objectId, p.x - bw - kAttachGap, p.y);
      }
      ids.attach_scroll_use_width -= bw + kAttachGap;
      if (ids.attach_Object) {
        L.ui._uiSlideSetRect(*ids.attach_Object, 0,
                             std::max(0.0, ids.attach_scroll_use_width - kStripW), 0, 0);
      }
      L.ui._uiRemoveFromParent(*it->objectId);
    }
  }
  // Called after the sprite work, since the iterator above points into the attachment list that
  // this call changes.
  L.social.mail.QMDelAttachTable(m.emailId, attachId);
  // m refers to the store's record, so hasAttach is read as it stands after the store call. At 0
  // the row's package picture gives way to the plain letter.
  if (m.hasAttach == 0 && open() && m.objectId) {
    if (m.file_tag) L.ui._uiRemoveFromParent(*m.file_tag);
    m.file_tag = L.ui._uiCreatePicture("email_file.png", *m.objectId, 0.5, 0.5, 370, 45, 0, true);
  }
  if (shown) follow_attach(m);
}

// The count is what remains in the mail, not what was taken. Zero removes the attachment; another
// value goes to the store and onto the button's label.
void MailScreen::take_count(std::int64_t emailId, std::int64_t attachId, std::int64_t count) {
  MailRecord* m = L.social.mail.QMGetEmailTable(emailId);
  if (!m || !m->attach) return;
  if (count == 0) {
    remove_attach_button(*m, attachId);
    return;
  }
  L.social.mail.QMChangeAttachTable(emailId, attachId, count);
  for (const MailAttach& a : *m->attach) {
    if (a.attachId == attachId && a.fontId && open()) {
      L.ui._uiSetQMLabelTTFString(*a.fontId, std::to_string(count));
    }
  }
}

void MailScreen::MsgEmailGetAttachEx(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t id = m.i("emailId");
  const std::int64_t code = m.i("errCode");
  if (code != 0) {
    fail(code);
    remove_tip();
    return;
  }
  MailRecord* mail = L.social.mail.QMGetEmailTable(id);
  if (!mail || !mail->attach) {
    L._LogInfo("【邮件】", "提取回复所指的邮件不在列表中：" + std::to_string(id));
    remove_tip();
    return;
  }
  for (auto [attachId, left] : counts_left(m.s("attachStr"))) {
    auto it =
        std::find_if(mail->attach->begin(), mail->attach->end(),
                     [attachId = attachId](const MailAttach& a) { return a.attachId == attachId; });
    if (it == mail->attach->end()) {
      L._LogInfo("【邮件】", "提取回复所指的附件不在邮件中：" + std::to_string(attachId));
      continue;
    }
    // Kept because take_count overwrites the count or removes the attachment, after which the
    // iterator must not be read.
    const std::int64_t before = it->count;
    take_count(id, attachId, left);
    if (left == 0) {
      L.ui.QMMsgTextCreateWithString("提取成功", kNotice);
    } else {
      L.ui.QMMsgTextCreateWithString(
          left < before ? "背包已满，部分附件未能提取成功" : "背包已满，附件未能提取成功",
          kFailure);
    }
    // A single attachment was asked for, so the first entry that matches ends the loop and one
    // message appears.
    break;
  }
  remove_tip();
}

void MailScreen::MsgGetAllAttach(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t id = m.i("emailId");
  const std::int64_t code = m.i("errCode");
  // Codes -1 and -2 still carry counts to apply: -1 reports a partial take and -2 that nothing
  // fitted. Other non-zero codes change nothing.
  if (code != 0 && code != -1 && code != -2) {
    fail(code);
    return;
  }
  MailRecord* mail = L.social.mail.QMGetEmailTable(id);
  if (!mail || !mail->attach) {
    L._LogInfo("【邮件】", "全部提取回复所指的邮件不在列表中：" + std::to_string(id));
    return;
  }
  // take_count looks the mail up by id for each entry, so removing one attachment does not disturb
  // the next.
  for (auto [attachId, left] : counts_left(m.s("attach"))) take_count(id, attachId, left);
  if (code == 0) {
    L.ui.QMMsgTextCreateWithString("提取成功", kNotice);
  } else if (code == -1) {
    L.ui.QMMsgTextCreateWithString("背包已满，部分附件未能提取成功", kFailure);
  } else {
    L.ui.QMMsgTextCreateWithString("背包已满，附件未能提取成功", kFailure);
  }
}

void MailScreen::open_tip(int button) {
  MailStore& s = L.social.mail;
  if (!s.selectEmailId || !open()) return;
  MailRecord* m = s.QMGetEmailTable(*s.selectEmailId);
  if (!m || !m->attach) return;
  const MailAttach* a = nullptr;
  for (const MailAttach& x : *m->attach) {
    if (x.objectId && *x.objectId == button) a = &x;
  }
  if (!a) return;
  // The chosen attachment is found first, so a press that matches none leaves the present tip
  // standing.
  remove_tip();
  Ui& ui = L.ui;
  Host& h = L.host;
  // Stored for the take button on this tip, which sends these two ids.
  ids.attach_mailid_ex = m->emailId;
  ids.attach_index_ex = a->attachId;
  int layer = h.CQMCreateMarketDropDownBox("");
  h.CQMTipsSetIsBlock(layer, 0);
  h.CQMAddSpriteToSprite(*ids.emailBackObjectId, layer, 999, std::nullopt);
  ids.attach_tips_ex = layer;
  int content = 0;
  double cw = 0, ch = 0;
  if (a->static_id > 0) {
    TipCard card = L.items.storeTips.QMDrawItemMinuteInfo(a->static_id, a->bind);
    content = card.sprite;
    cw = card.width;
    ch = card.height;
  } else if (ranges::within(a->static_id, -ranges::kCountMax, -1)) {
    const GiftTip tip = QMShowOtherTips(L, static_cast<int>(a->static_id), a->count);
    content = tip.node;
    cw = tip.w;
    ch = tip.h;
  }
  const double th = ch + 60;
  Point at = h.CQMGetSpriteWorldPostion(button);
  double x = at.x, y = at.y;
  // A tip 300 wide at x 880 would end at 1180, so it moves to 700.
  if (x + cw > 1000) x = 1000 - cw;
  // y is the tip's upper edge. With content 200 high the tip is 260, and a button at y 150 lifts
  // it to 280, so its lower edge ends at 20. The cap at 748 comes last and wins over this.
  if (y < th) y = th + 20;
  if (y > 748) y = 748;
  int frame = ui._uiCreateScale9Sprite(x, y, 0, 1, cw, th, "public_public_9scale_tips.png", layer);
  if (content) {
    h.CQMAddSpriteToSprite(frame, content, std::nullopt, std::nullopt);
    // The item card stands on its lower edge, the reward line hangs from its node.
    h.CQMSetSpritePosition(content, 20, a->static_id > 0 ? th - 10 - ch : th - 6);
  }
  ui._creatUi_Button("btn_get_attach_%04d.png", "", frame, "MsgClickMailAttachEx", 0.5, 0, cw / 2,
                     8, {}, 2);
}

void MailScreen::remove_tip() {
  if (ids.attach_tips_ex) L.ui._uiRemoveFromParent(*ids.attach_tips_ex);
  ids.attach_tips_ex.reset();
}

// ---- Deleting ------------------------------------------------------------------------------

void MailScreen::scroll_tops() {
  Host& h = L.host;
  for (MailListView* v : {&email, &zhanbao}) {
    // Both fields are tested because they are empty until the window has built its slides.
    if (v->selFrame) h.CQMSpriteVisible(*v->selFrame, 0);
    if (v->slide) h.CQMSetSpritePosition(h.tasks.CQMUISliderGetSliderSprite(*v->slide), 0, 0);
  }
}

void MailScreen::MsgDeleteEmail(Message& m) {
  const std::int64_t code = m.i("errCode");
  if (code != 0) {
    fail(code);
    return;
  }
  const std::int64_t id = m.i("emailId");
  // Checked before the pane is cleared, so a reply for an unknown mail leaves what the player is
  // reading untouched.
  if (!L.social.mail.QMGetEmailTable(id)) {
    L._LogInfo("【邮件】", "删除回复所指的邮件不在列表中：" + std::to_string(id));
    return;
  }
  // Clears the selection and the tip while the record still exists; QMDeleteEmail then finds
  // nothing selected.
  QMRecoverEmailUI();
  QMDeleteEmail(id);
  if (open()) scroll_tops();
}

void MailScreen::MsgDeleteAllEmail(Message& m) {
  const std::int64_t code = m.i("errCode");
  if (code != 0) {
    fail(code);
    return;
  }
  L.ui.QMMsgTextCreateWithString("清空邮件成功", kNotice);
  QMRecoverEmailUI();
  for (const std::string& t : QMUtilStringSplit2(m.s("emailIdStr"), ",")) {
    // The server's list decides what goes, such as "12,15". Text that is not a number is skipped,
    // and QMDeleteEmail logs an id the store does not hold.
    if (auto id = num(t)) QMDeleteEmail(*id);
  }
  if (open()) scroll_tops();
}

}  // namespace qm
