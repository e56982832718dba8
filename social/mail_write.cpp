// The compose window and its friend picker.
#include "net/net.h"
#include "runtime/logic.h"
#include "social/mail_screen.h"
#include "social/mail_store.h"
#include "social/social.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

constexpr const char* kWriteSheet = "uitexture/email/emailWriteSceneRes.plist";
// The body edit box and the listview picture over it share this centre, so both must move
// together. The picker also restores nothing but x when it pushes the box aside: kBodyY stays the
// same.
constexpr double kBodyX = 512, kBodyY = 300;
constexpr double kPickerW = 467, kPickerH = 570, kPickerListW = 450, kPickerListH = 500;
constexpr double kPickerRowGap = 2;
constexpr int kNotice = 0, kFailure = 1;

}  // namespace

void MailScreen::QMCreateWriteEmailUI() {
  // An open compose window is closed first, so there is one set of box handles in write at a time.
  // Text typed in the old window is not carried over.
  close_write();
  Ui& ui = L.ui;
  Host& h = L.host;
  h.CQMaddSpriteFramesWithFile(kWriteSheet);
  int root = h.CQMCreateSceneBgPic("QMWriteDestuctor");
  // The destructor is registered by name. close_write calls the same name itself when removing the
  // root has not cleared write.root.
  h.CQMsetScriptDestructor(root, "QMWriteDestuctor");
  write.root = root;
  UiPair win = ui.ShowPublicSceneBigBox(root);
  const int frame = win.second;
  ui._uiCreateScale9Sprite(60, 60, 0, 0, 900, 560, "public_public_9scale_Background.png", frame);
  h.CQMCreateSceneMask(root);
  ui._uiCreatePicture("email_write_neishi1.png", frame, 0, 1, 70, 610);
  ui._uiCreateQMLabelTTF(frame, "收件人:", "", 24, 0xFFFFFF, 90, 585, 0, 0.5);
  ui._uiCreateQMLabelTTF(frame, "标题:", "", 24, 0xFFFFFF, 90, 535, 0, 0.5);
  // Pass 0 makes the receiver box at height 585 and pass 1 the title box at 535, level with their
  // labels above.
  for (int k = 0; k < 2; ++k) {
    int box = h.CQMCreateEditBox(150, 40, 100, "email_editor_bg.png");
    h.CQMSetEditboxPosition(box, 260, k == 0 ? 585 : 535);
    h.CQMAddSpriteToSprite(frame, box, std::nullopt, std::nullopt);
    (k == 0 ? write.receiverBox : write.titleBox) = box;
  }
  ui._creatUi_NewButton("btn_friendlist_0000.png", "btn_friendlist_0001.png", "", frame,
                        "QMClickFriendEmail", 0, 0.5, 350, 585);
  ui._uiCreatePicture("public_big_data_frame.png", frame, 0, 0.5, 620, 585);
  ui._uiCreateQMLabelTTF(frame, "邮件花费", "", 22, 0xFFFFFF, 630, 585, 0, 0.5);
  ui._uiCreateQMLabelTTF(frame, "100", "", 22, 0xFFFFFF, 740, 585, 0, 0.5);
  ui._uiCreatePicture("public_moneyflag.png", frame, 0, 0.5, 790, 585);
  int body = h.CQMCreateEditBox(856, 346, 900, "email_editor_bg.png");
  h.CQMSetEditboxPosition(body, kBodyX, kBodyY);
  h.CQMAddSpriteToSprite(frame, body, std::nullopt, std::nullopt);
  write.bodyBox = body;
  ui._uiCreatePicture("email_listview_neishi1.png", frame, 0.5, 0.5, kBodyX, kBodyY);
  ui._creatUi_NewButton("sceneLoadTexture/btn_cancel_0000.png",
                        "sceneLoadTexture/btn_cancel_0001.png", "", frame, "QMClickWriteCancel",
                        0.5, 0, 360, 40);
  ui._creatUi_NewButton("button/btn_send_0000.png", "button/btn_send_0001.png", "", frame,
                        "QMClickSendEmail", 0.5, 0, 660, 40);
  ui.QMRenderCreateSimpleButton(frame, "button/btnclose_000.png", "QMClickWriteCancel", 960, 700);
}

// A reply starts from a fresh window with only the receiver filled in. The name can be set only
// after the window is built, because the edit box does not exist before that.
void MailScreen::QMShowReplyEmail(const std::string& name) {
  QMCreateWriteEmailUI();
  if (write.receiverBox) L.host.CQMSetEditboxContent(*write.receiverBox, name);
}

// Does nothing without an open window, so callers need not check. The root is copied because the
// destructor may clear write.root during removal. If write.root still holds the same root
// afterwards, the destructor has not done its work and is called by hand; a different root would
// belong to a newer window and is left alone.
void MailScreen::close_write() {
  if (!write.root) return;
  const int root = *write.root;
  // The picker has a root of its own, so removing the compose root would not take it along.
  close_picker();
  L.ui._uiRemoveFromParent(root);
  if (write.root && *write.root == root) L.handlers.call("QMWriteDestuctor", {Value(root)});
}

// Checks the receiver before the title, so with both empty only the receiver message appears. An
// empty body is accepted. The window stays open after sending, and QMSendEmailResult decides
// whether it closes.
void MailScreen::QMClickSendEmail() {
  if (!write.root) return;
  Host& h = L.host;
  const std::string receiver = write.receiverBox ? h.CQMGetEditboxContent(*write.receiverBox) : "";
  const std::string title = write.titleBox ? h.CQMGetEditboxContent(*write.titleBox) : "";
  const std::string content = write.bodyBox ? h.CQMGetEditboxContent(*write.bodyBox) : "";
  if (receiver.empty()) {
    L.ui.QMMsgTextCreateWithString("收件人不能为空", kFailure);
    return;
  }
  if (title.empty()) {
    L.ui.QMMsgTextCreateWithString("邮件标题不能为空", kFailure);
    return;
  }
  // Each mail sent is charged: one at a time until the server answers.
  L.net.send_once(prot_email_id::cs_sendEmail, {prot_email_id::sc_sendEmail},
                  {{"receiver", receiver}, {"title", title}, {"content", content}});
}

// Only code 0 closes the window. With any other code this method leaves it open, so the player's
// text is still there for another attempt.
void MailScreen::QMSendEmailResult(Message& m) {
  const std::int64_t code = m.i("errCode");
  if (code == 0) {
    close_write();
    L.ui.QMMsgTextCreateWithString("发送成功", kNotice);
    return;
  }
  fail(code);
}

void MailScreen::QMCreateFreindUIEmail(const std::vector<FriendRecord>& friends) {
  Host& h = L.host;
  // This comes before the check of write.root, so the request is also ended when the player closed
  // the compose window while the friend list was on its way.
  h.CQMStopRequestRunning();
  if (!write.root) return;
  close_picker();
  Ui& ui = L.ui;
  int root = h.CQMCreateSceneBgPic("QMFriendListDestuctor");
  h.CQMsetScriptDestructor(root, "QMFriendListDestuctor");
  write.pickerRoot = root;
  const double cx = L.g.win.globalWinCenterX, cy = L.g.win.globalWinCenterY;
  int frame = ui._uiCreateScale9Sprite(cx, cy, 0.5, 0.5, kPickerW, kPickerH,
                                       "public_public_9scale_Background_2.png", root);
  write.pickerFrame = frame;
  int deco = ui._uiCreatePicture("public_decorate_2.png", frame, 0.5, 1, kPickerW / 2, kPickerH);
  // Stretches the picture to the picker's width: one 200 wide gets a scale of 467 / 200 = 2.335.
  // The minimum of 1 keeps a picture that reports no width from causing a division by zero.
  h.CQMSetSpriteScaleX(deco, kPickerW / std::max(1.0, h.CQMGetSpriteConSizeW(deco)));
  ui._uiCreatePicture("public_decorate_3.png", frame, 0, 1, 0, kPickerH);
  ui._uiCreatePicture("public_decorate_3.png", frame, 1, 1, kPickerW, kPickerH, 0, false, {}, true);
  ui._uiCreatePicture("email_friend_title.png", frame, 0.5, 1, kPickerW / 2, kPickerH - 8);
  ui._uiCreatePicture("email_friend_title2.png", frame, 0.5, 1, kPickerW / 2, kPickerH - 40);
  ui._creatUi_Button("button/btnclose_00%d.png", "", frame, "_onClickCloseFriend", 1, 1, kPickerW,
                     kPickerH, {}, 2);
  int slide = ui._uiCreateUiSlide(frame, (kPickerW - kPickerListW) / 2, 10, 0, 0, kPickerListW,
                                  kPickerListH, false, true, 1);
  // Rows hang from their top edge (anchor 0.5, 1), so y is the top of the next row and starts at
  // the top of the list. used adds up the height taken, gaps included.
  double y = kPickerListH, used = 0;
  std::vector<int> rows;
  for (const FriendRecord& f : friends) {
    int row = ui._creatUi_Button("email_friends_cell.png", "", {}, "_onClickWriteBut", 0.5, 1,
                                 kPickerListW / 2, y, {}, 1);
    ui._uiSlideAddChild(slide, row);
    const double rh = std::max(1.0, h.CQMGetSpriteConSizeH(row));
    const double rw = std::max(1.0, h.CQMGetSpriteConSizeW(row));
    ui._uiCreateQMLabelTTF(row, f.name, "", 24, 0xFFFFFF, rw / 2, rh / 2, 0.5, 0.5);
    ui._uiCreateQMLabelTTF(row, std::to_string(f.level), "", 24, 0xFFFFFF, 20, rh / 2, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, ui.getOccData_OccName(static_cast<int>(f.job)), "", 24, 0xFFFFFF,
                           rw - 20, rh / 2, 1, 0.5);
    // The row's button handle is the key to its friend record, which ties a clicked row to the
    // friend it shows.
    write.pickerRows[row] = f;
    rows.push_back(row);
    y -= rh + kPickerRowGap;
    used += rh + kPickerRowGap;
  }
  // Rows that overflow the list were laid out below zero, so all of them are raised by the
  // overflow. Ten rows 58 high use 10 * 60 = 600, which makes extra 100: the first top moves from
  // 500 to 600 and the last from -40 to 60. Five such rows use 300 and stay where they are.
  const double extra = std::max(0.0, used - kPickerListH);
  if (extra > 0) {
    for (int row : rows) {
      const Point p = h.CQMGetSpritePosition(row);
      h.CQMSetSpritePosition(row, p.x, p.y + extra);
    }
  }
  // The overflow is also the scroll range, so a list that fits gets a range of zero.
  ui._uiSlideSetRect(slide, 0, 0, extra, 0);
  // The body box is drawn by the host above every node: it steps aside while the picker is up.
  if (write.bodyBox) h.CQMSetEditboxPosition(*write.bodyBox, -1000, kBodyY);
}

// Follows the same pattern as close_write: copy the root, remove it, and call the destructor by
// name only if the root is still recorded.
void MailScreen::close_picker() {
  if (!write.pickerRoot) return;
  const int root = *write.pickerRoot;
  L.ui._uiRemoveFromParent(root);
  if (write.pickerRoot && *write.pickerRoot == root) {
    L.handlers.call("QMFriendListDestuctor", {Value(root)});
  }
}

}  // namespace qm
