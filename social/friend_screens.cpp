// The friends screens: built from the client lists, rebuilt by the friend replies.
#include <algorithm>
#include <cstdio>

#include "account/char_module.h"
#include "account/player_info.h"
#include "host/ops_social.h"
#include "hud/guide_targets.h"
#include "items/items.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "social/friends.h"
#include "social/share.h"
#include "social/social.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

constexpr const char* kSheet = "uitexture/uiFriend/sceneFriends.plist";
constexpr const char* kFrame = "sceneFriends_icon_friend_bg.png";
constexpr const char* kRowFrame = "sceneFriends_icon_friendbox.png";
constexpr const char* kSelect = "sceneFriends_icon_select_effect.png";
constexpr const char* kPopFrame = "sceneFriends_icon_popbox_000.png";
constexpr const char* kInputBox = "sceneFriends_icon_input_box.png";
// Indexed by screen: 1 friends, 2 requests, 3 recommendations. These are not the box types of
// QMFriendCreatebox, where the request box is type 3 and the recommendation box type 4.
constexpr const char* kTitles[] = {"", "sceneFriends_icon_title_friend.png",
                                   "sceneFriends_icon_title_apply.png",
                                   "sceneFriends_icon_title_recommend.png"};
constexpr const char* kSearchBtn = "sceneFriends_button_select_00%d.png";
constexpr const char* kAddBtn = "sceneFriends_button_add_00%d.png";
constexpr const char* kRecommendBtn = "sceneFriends_button_recommend_00%d.png";
constexpr const char* kInviteBtn = "sceneFriends_button_invite_00%d.png";
constexpr const char* kAcceptBtn = "sceneFriends_button_accept_00%d.png";
constexpr const char* kRefuseBtn = "sceneFriends_button_refuse_00%d.png";
constexpr const char* kCloseBtn = "button/btnclose_00%d.png";
constexpr const char* kOkBtn = "sceneLoadTexture/btn_OK_%04d.png";
constexpr const char* kCancelBtn = "sceneLoadTexture/btn_cancel_%04d.png";
constexpr const char* kAddAllBtn = "sceneFriends_button_addall_00%d.png";
constexpr const char* kViewBtn = "sceneFriends_button_view_00%d.png";
constexpr const char* kMailBtn = "sceneFriends_button_view_email_00%d.png";
constexpr const char* kOnline = "sceneFriends_online.png";
constexpr const char* kOffline = "sceneFriends_offline.png";
constexpr const char* kShareBtn = "button/weibo_share_0%d.png";
constexpr const char* kGetPackBtn = "sceneFriends_button_getPack_00%d.png";
constexpr const char* kInviteCaptions[] = {"sceneFriends_inviteNum.png",
                                           "sceneFriends_inviteCode.png",
                                           "sceneFriends_input_inviteCode.png"};
constexpr double kFrameW = 760, kFrameH = 600;
// Nine rows of the list fit under the hint line above it.
constexpr double kListW = 690, kListH = 450, kRowGap = 50;
constexpr int kGuideRecommend = 411, kGuideAddAll = 412, kGuideClose = 413;
constexpr int kGuideInterfaceLayer = 6;
constexpr int kFailure = 1;

std::string number(std::int64_t n) {
  return std::to_string(n);
}

}  // namespace

// Ties the handler names to their code. The same strings are given to _creatUi_Button,
// CQMsetScriptDestructor and CQMsetEditBoxEndCallBack further down, so a name has to change in
// both places or its button or destructor finds no handler.
void Friends::register_screen_handlers() {
  HandlerRegistry& h = L.handlers;
  h.add("QMCloseFriendInterface", [this](int) { close_friends_screen(); });
  h.add("QMAddBtn", [this](int) { QMFriendCreatebox(1); });
  h.add("QMRecommendBtn", [this](int) { CS_GetRecommendList(); });
  h.add("QMSelectBtn", [this](int) { QMFriendCreatebox(2); });
  h.add("QMInviteBtn", [this](int) { CS_ReplyInviteFreind(); });
  h.add("QMClickListbtn", [this](int b) { QMClickListbtn(b); });
  h.add("QMViewBtn", [this](int) {
    const FriendRecord* f = selected();
    if (!f) return;
    // The record lives in lists.FriendList, and open_card closes the screen before it reads the
    // name and id. The copy keeps them independent of the list meanwhile.
    FriendRecord copy = *f;
    open_card(copy);
  });
  h.add("QMEmailBtn", [this](int) {
    const FriendRecord* f = selected();
    if (!f) return;
    std::string name = f->name;
    // The span passed on covers this one local value, so it is valid only for the length of the
    // call.
    Value arg(name);
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openWriteMail,
                                   std::span<const Value>(&arg, 1));
    close_friends_screen();
  });
  h.add("QMBoxRequestAdd", [this](int) { QMBoxRequestAdd(); });
  h.add("QMBoxView", [this](int) { QMBoxView(); });
  h.add("QMBoxCancel", [this](int) { remove_popup(); });
  h.add("QMBoxReplyaddYes", [this](int) { QMBoxReplyaddYes(); });
  h.add("QMBoxReplyaddNo", [this](int) { QMBoxReplyaddNo(); });
  // Closing the request box with its corner button runs the same path as the refuse button.
  h.add("QMCloseApplyInterface", [this](int) { QMBoxReplyaddNo(); });
  h.add("QMBoxReplyrecommendY", [this](int) { QMBoxReplyrecommendY(); });
  // Only removes the box; its id, rows, guide targets and list are cleared by
  // QMRecommendScriptDestructor.
  h.add("QMCloseRecommendInterface", [this](int) {
    if (screens.recommendInterfaceId) L.ui._uiRemoveFromParent(*screens.recommendInterfaceId);
  });
  h.add("QMInviteShareFriendBtn", [this](int) { QMInviteShareFriendBtn(); });
  h.add("QMInvitegetGiftBtn", [this](int) { CS_GetPacksFreind(); });
  h.add("QMCloseInviteFriendMsgBox", [this](int) {
    if (screens.inviteInterfaceId) L.ui._uiRemoveFromParent(*screens.inviteInterfaceId);
  });
  h.add("QMInviteClickGiftBtn", [this](int b) { QMInviteClickGiftBtn(b); });
  h.add("QMInviteInputCodeCallBack",
        [this](int box) { sendInviteCode = L.host.CQMGetEditboxContent(box); });
  // Runs when the friends screen goes. Resetting SceneFriendsId here is what tells
  // close_friends_screen that the cleanup is done, and what makes QMFriendCreateInterface ignore a
  // list that arrives later.
  h.add("QMFriendScriptDestructor", [this](int) {
    for (int guided : screens.friendGuided) L.guide.QMGuideDeleteTargetWithObjId(guided);
    screens.friendGuided.clear();
    L.host.CQMremoveSpriteFramesFromFile(kSheet);
    screens.selectPic.reset();
    screens.popTip.reset();
    screens.SceneFriendsId.reset();
    screens.friendInterfaceId.reset();
    screens.friendslideId.reset();
    screens.fPopupId.reset();
    screens.editBox.reset();
  });
  h.add("QMApplySceneDestructor", [this](int) {
    // The key is taken out and cleared before the queue is told, so a second run of this handler
    // passes no key and cannot release the same entry twice.
    std::optional<int> key = screens.friendDequeKey;
    screens.friendDequeKey.reset();
    L.ui.closeYouLayerForDeque(key);
    L.host.CQMremoveSpriteFramesFromFile(kSheet);
    L.host.social.CQMSetQMEdidBoxState(true);
    screens.applyInterfaceId.reset();
    screens.requestRows.clear();
  });
  h.add("QMRecommendScriptDestructor", [this](int) {
    for (int guided : screens.recommendGuided) L.guide.QMGuideDeleteTargetWithObjId(guided);
    screens.recommendGuided.clear();
    L.host.CQMremoveSpriteFramesFromFile(kSheet);
    // The recommendations live only as long as their box. QMCreateRecommend has to save the list
    // around the removal of an older box because of this line.
    lists.recommendList.clear();
    screens.recommendInterfaceId.reset();
    screens.recommendRows.clear();
  });
  h.add("inviteScriptDestructor", [this](int) {
    screens.inviteInterfaceId.reset();
    screens.giftCounts.clear();
    screens.inviteEditBox.reset();
    // The invitation count and code go with the screen, so QMInviteUIBg keeps copies of both when
    // it replaces an open one.
    hasInviteFriendsNum = 0;
    myInviteCode.clear();
    sendInviteCode.reset();
  });
}

// ---- Opening -------------------------------------------------------------------------------

void Friends::QMFriendsScene() {
  // Pending requests come first: while there are some, opening the friends feature shows the
  // request box and neither draws the friend list nor asks for it.
  if (!lists.MultipleName.empty()) {
    QMFriendCreatebox(3);
    return;
  }
  if (screens.SceneFriendsId) close_friends_screen();
  // The frame is drawn before the list is known. Rows need SceneFriendsId as their parent, and
  // both the stored list and a later reply fill this same frame.
  QMFriendListInterface();
  if (isGotFriendInfo && lastTimeGotFI) {
    // A complete list is reused until it is older than intervalGotFI; an age exactly equal to the
    // interval still uses the stored rows.
    if (now() - *lastTimeGotFI > intervalGotFI) {
      CS_GetList(1);
    } else {
      QMFriendCreateInterface();
    }
  } else if (!isGotFriendInfo) {
    CS_GetList(1);
  } else {
    // A list asked before and not yet complete may be lost: the opening asks again, which
    // starts the transfer afresh.
    L.host.CQMStartRequestRunning();
    CS_GetList(1);
  }
}

void Friends::QMFriendListInterface() {
  Ui& ui = L.ui;
  Host& h = L.host;
  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(root, kFrame, std::nullopt);
  h.CQMSpriteSetContentSize(root, kFrameW, kFrameH);
  h.CQMSetSpriteAnchorPoint(root, 0.5, 0.5);
  h.CQMSetSpritePosition(root, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  h.CQMAddSpriteToInterFaceLayer(root);
  h.CQMsetScriptDestructor(root, "QMFriendScriptDestructor");
  h.CQMCreateSceneMask(root);
  screens.SceneFriendsId = root;
  screens.friendInterfaceId = root;
  int close = ui._creatUi_Button(kCloseBtn, "", root, "QMCloseFriendInterface", 1, 1, kFrameW - 10,
                                 kFrameH - 10, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(close, kGuideClose, kGuideInterfaceLayer);
  screens.friendGuided = {close};
  ui._uiCreatePicture(kTitles[1], root, 0.5, 1, kFrameW / 2, kFrameH - 10);
  ui._uiCreateQMLabelTTF(root, FriendText(19), "", 20, 0xFFFF00, kFrameW / 2, kFrameH - 60, 0.5,
                         0.5);
  ui._creatUi_Button(kAddBtn, "", root, "QMAddBtn", 0.5, 0, 120, 15, {}, 2);
  int rec = ui._creatUi_Button(kRecommendBtn, "", root, "QMRecommendBtn", 0.5, 0, 290, 15, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(rec, kGuideRecommend, kGuideInterfaceLayer);
  screens.friendGuided.push_back(rec);
  ui._creatUi_Button(kSearchBtn, "", root, "QMSelectBtn", 0.5, 0, 460, 15, {}, 2);
  ui._creatUi_Button(kInviteBtn, "", root, "QMInviteBtn", 0.5, 0, 630, 15, {}, 2);
}

void Friends::QMResetSlider() {
  // The rows and the highlight are children of the slide and go with it. Forgetting selectPic
  // keeps the next touch in QMClickListbtn from removing a picture that no longer exists.
  if (screens.friendslideId) L.ui._uiRemoveFromParent(*screens.friendslideId);
  screens.friendslideId.reset();
  screens.selectPic.reset();
}

void Friends::QMFriendCreateInterface() {
  // Without an open screen there is nothing to fill, and QMCreateFriendInfo dereferences
  // SceneFriendsId unchecked, so this test has to come first.
  if (!screens.SceneFriendsId) return;
  QMResetSlider();
  QMCreateFriendInfo();
}

void Friends::QMCreateFriendInfo() {
  Ui& ui = L.ui;
  Host& h = L.host;
  const int root = *screens.SceneFriendsId;
  const std::size_t n = lists.FriendList.size();
  int slide =
      ui._uiCreateUiSlide(root, (kFrameW - kListW) / 2, 80, 0, 0, kListW, kListH, false, true, 1);
  screens.friendslideId = slide;
  // Nine rows fit, and each further one adds 50 to the scroll range. With 12 friends extra is 150,
  // the first row stands at 450 - 25 + 150 = 575 and the twelfth at 575 - 11 * 50 = 25. With nine
  // or fewer the first stands at 425.
  const double extra = n > 9 ? static_cast<double>(n - 9) * kRowGap : 0;
  ui._uiSlideSetRect(slide, 0, 0, extra, 0);
  double y = kListH - kRowGap / 2 + extra;
  for (FriendRecord& f : lists.FriendList) {
    int row =
        ui._creatUi_Button(kRowFrame, "", {}, "QMClickListbtn", 0.5, 0.5, kListW / 2, y, {}, 1);
    ui._uiSlideAddChild(slide, row);
    // Only the value 1 counts as online; any other value gives grey text, the offline picture and
    // a greyed row.
    const int grey = f.isonline == 1 ? 0xFFFFFF : 0x808080;
    ui._uiCreateQMLabelTTF(row, f.name, "", 22, grey, 20, 22, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, "Lv." + number(f.level), "", 22, grey, 230, 22, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, ui.getOccData_OccName(static_cast<int>(f.job)), "", 22, grey, 340,
                           22, 0, 0.5);
    ui._uiCreateQMLabelTTF(row, number(f.power), "", 22, grey, 450, 22, 0, 0.5);
    ui._uiCreatePicture(f.isonline == 1 ? kOnline : kOffline, row, 0.5, 0.5, 640, 22);
    if (f.isonline != 1) h.CQMSetSpriteGray(row, true);
    // The row's object id is how QMClickListbtn finds the friend again. A redraw makes new ids and
    // drops the selection, so the view and mail buttons need a fresh touch.
    f.ObjectId = row;
    f.click = false;
    y -= kRowGap;
  }
  // Ends the waiting state that QMFriendsScene may have started. It stands after the loop so that
  // an empty list ends it as well.
  h.CQMStopRequestRunning();
}

// At most one record is marked, because QMClickListbtn clears every flag before it sets one. The
// pointer goes into lists.FriendList and is good only until that list changes.
const FriendRecord* Friends::selected() const {
  for (const FriendRecord& f : lists.FriendList) {
    if (f.click) return &f;
  }
  return nullptr;
}

void Friends::QMClickListbtn(int button) {
  FriendRecord* hit = nullptr;
  // The loop runs to its end even after a hit, since it also clears the previous selection. A
  // button that matches no row therefore leaves nobody selected.
  for (FriendRecord& f : lists.FriendList) {
    f.click = false;
    if (f.ObjectId && *f.ObjectId == button) hit = &f;
  }
  if (!hit || !screens.SceneFriendsId) return;
  hit->click = true;
  Ui& ui = L.ui;
  Host& h = L.host;
  if (screens.selectPic) ui._uiRemoveFromParent(*screens.selectPic);
  screens.selectPic = ui._uiCreatePicture(kSelect, button, 0.5, 0.5, kListW / 2, 22, 1);
  int tip = h.CQMCreateMarketDropDownBox("");
  h.CQMAddSpriteToSprite(*screens.SceneFriendsId, tip, 100, std::nullopt);
  screens.popTip = tip;
  // The frame is placed from the row's world position, as the row itself moves with the slide. It
  // is 150 high and centred 105 lower: for a row at y 300 its centre is 195 and it reaches from
  // 120 to 270, just under the row.
  Point at = h.CQMGetSpriteWorldPostion(button);
  int frame = ui._uiCreateScale9Sprite(at.x, at.y - 105, 0.5, 0.5, 200, 150,
                                       "public_public_9scale_Background_2.png", tip);
  ui._creatUi_Button(kViewBtn, "", frame, "QMViewBtn", 0.5, 0.5, 100, 105, {}, 2);
  ui._creatUi_Button(kMailBtn, "", frame, "QMEmailBtn", 0.5, 0.5, 100, 45, {}, 2);
}

void Friends::open_card(const FriendRecord& f) {
  // Read before closing, because the destructor handler resets friendInterfaceId. Without an open
  // screen the card gets 1 instead.
  std::optional<int> back = screens.friendInterfaceId;
  close_friends_screen();
  L.character.playerInfo.QMCreatePlayerInfo(f.name, player_relation::friend_, back.value_or(1),
                                            f.charId, 1);
}

void Friends::close_friends_screen() {
  if (!screens.SceneFriendsId) return;
  // Kept in a local because the removal may run the destructor, which empties SceneFriendsId. If
  // the id is still there afterwards, no destructor ran and the handler is called by hand, so the
  // cleanup happens once either way.
  int root = *screens.SceneFriendsId;
  L.ui._uiRemoveFromParent(root);
  // A host that runs no destructor still leaves the state clean.
  if (screens.SceneFriendsId && *screens.SceneFriendsId == root) {
    L.handlers.call("QMFriendScriptDestructor", {Value(root)});
  }
}

// ---- Boxes ---------------------------------------------------------------------------------

void Friends::QMFriendCreatebox(int type, bool queued) {
  // A queued box waits its turn and is built by the callback with its queue key. When the queue
  // hands out no key, the box is built at once without one, just as for an unqueued call.
  if (queued) {
    std::optional<int> key = L.ui.openYouLayerForDeque(
        UIdequetypeTable::friendRequest,
        [this, type](int k, std::span<const Value>) { QMFriendCreateboxDue(k, type); });
    if (!key) QMFriendCreateboxDue(std::nullopt, type);
    return;
  }
  QMFriendCreateboxDue(std::nullopt, type);
}

void Friends::QMFriendCreateboxDue(std::optional<int> key, int type) {
  // Types 1 and 2 ask for a name, to add or to view; 3 shows requests, 4 recommendations, 6 the
  // invitation screen. An unknown type such as 5 draws nothing but still gives its key back below,
  // so the queue can go on.
  switch (type) {
    case 1:
    case 2:
      QMCreateInputBox(type);
      break;
    case 3:
      QMCreateApply();
      // Stored only after QMCreateApply, which may remove an older request box. That box's
      // destructor releases and clears friendDequeKey, and would take the new key if it were
      // already there.
      screens.friendDequeKey = key;
      return;
    case 4:
      QMCreateRecommend();
      break;
    case 6:
      QMInviteUIBg();
      break;
    default:
      break;
  }
  // Only the request box holds its queue entry; any other box frees it at once.
  L.ui.closeYouLayerForDeque(key);
}

void Friends::remove_popup() {
  // The popup has no destructor handler, so its ids and type are reset here by hand. Calling this
  // with no popup open does nothing more than that.
  if (screens.fPopupId) L.ui._uiRemoveFromParent(*screens.fPopupId);
  screens.fPopupId.reset();
  screens.editBox.reset();
  screens.boxType = 0;
}

void Friends::QMCreateInputBox(int type) {
  // One popup at a time: the old one goes before its ids are overwritten. The two types share the
  // layout and differ in the prompt and in the handler behind the OK button.
  remove_popup();
  Ui& ui = L.ui;
  Host& h = L.host;
  int box = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(box, kPopFrame, std::nullopt);
  h.CQMSpriteSetContentSize(box, 420, 220);
  h.CQMSetSpriteAnchorPoint(box, 0.5, 0.5);
  h.CQMSetSpritePosition(box, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  h.CQMAddSpriteToInterFaceLayer(box);
  screens.fPopupId = box;
  screens.boxType = type;
  ui._uiCreateQMLabelTTF(box, FriendText(type == 1 ? 1 : 2), "", 22, 0xFFFFFF, 210, 170, 0.5, 0.5);
  int edit = h.CQMCreateEditBox(200, 32, 20, kInputBox);
  h.CQMSetEditboxPosition(edit, 210, 115);
  h.CQMAddSpriteToSprite(box, edit, std::nullopt, std::nullopt);
  screens.editBox = edit;
  ui._creatUi_Button(kOkBtn, "", box, type == 1 ? "QMBoxRequestAdd" : "QMBoxView", 0.5, 0, 110, 20,
                     {}, 2);
  ui._creatUi_Button(kCancelBtn, "", box, "QMBoxCancel", 0.5, 0, 310, 20, {}, 2);
}

void Friends::QMBoxRequestAdd() {
  std::optional<std::string> name;
  // The text is read before remove_popup, which takes the edit box away and forgets its id. A
  // missing edit box leaves the name unset and ends in the failure toast.
  if (screens.editBox) name = L.host.CQMGetEditboxContent(*screens.editBox);
  if (name) {
    CS_AddFriend(*name, 1);
  } else {
    toast(14, kFailure);
  }
  remove_popup();
}

void Friends::QMBoxView() {
  std::optional<std::string> name;
  if (screens.editBox) name = L.host.CQMGetEditboxContent(*screens.editBox);
  remove_popup();
  if (!name) {
    toast(14, kFailure);
    return;
  }
  // The search covers only the client's friend list and needs the exact name; nothing is asked of
  // the server. A player who is not a friend gives toast 4, while a missing text gives 14.
  if (const FriendRecord* f = lists.find(*name)) {
    FriendRecord copy = *f;
    open_card(copy);
  } else {
    toast(4, kFailure);
  }
}

// Draws one line with the same columns as the friend list, but as a plain picture that takes no
// touch. The online picture follows online_mark, not the record's isonline.
int Friends::request_row(int parent, const FriendRecord& r, double y, bool online_mark) {
  Ui& ui = L.ui;
  int row = ui._uiCreatePicture(kRowFrame, parent, 0.5, 0.5, kFrameW / 2, y);
  ui._uiCreateQMLabelTTF(row, r.name, "", 22, 0xFFFFFF, 20, 22, 0, 0.5);
  ui._uiCreateQMLabelTTF(row, "Lv." + number(r.level), "", 22, 0xFFFFFF, 230, 22, 0, 0.5);
  ui._uiCreateQMLabelTTF(row, ui.getOccData_OccName(static_cast<int>(r.job)), "", 22, 0xFFFFFF, 340,
                         22, 0, 0.5);
  ui._uiCreateQMLabelTTF(row, number(r.power), "", 22, 0xFFFFFF, 450, 22, 0, 0.5);
  if (online_mark) ui._uiCreatePicture(kOnline, row, 0.5, 0.5, 640, 22);
  return row;
}

void Friends::remove_apply() {
  if (!screens.applyInterfaceId) return;
  // Same pattern as close_friends_screen: the destructor empties applyInterfaceId, so an id that
  // survives the removal means the handler still has to be called.
  int box = *screens.applyInterfaceId;
  L.ui._uiRemoveFromParent(box);
  if (screens.applyInterfaceId && *screens.applyInterfaceId == box) {
    L.handlers.call("QMApplySceneDestructor", {Value(box)});
  }
}

void Friends::QMCreateApply() {
  Host& h = L.host;
  Ui& ui = L.ui;
  h.social.CQMSetQMEdidBoxState(false);
  // The older box has to go before the new id is stored; its destructor resets applyInterfaceId
  // and requestRows and would otherwise wipe those of the new box.
  remove_apply();
  int box = centred_box("QMApplySceneDestructor");
  screens.applyInterfaceId = box;
  ui._creatUi_Button(kCloseBtn, "", box, "QMCloseApplyInterface", 1, 1, kFrameW - 10, kFrameH - 10,
                     {}, 2);
  ui._uiCreatePicture(kTitles[2], box, 0.5, 1, kFrameW / 2, kFrameH - 10);
  ui._creatUi_Button(kAcceptBtn, "", box, "QMBoxReplyaddYes", 0.5, 0, 250, 15, {}, 2);
  ui._creatUi_Button(kRefuseBtn, "", box, "QMBoxReplyaddNo", 0.5, 0, 510, 15, {}, 2);
  QMCreateApplyList();
}

void Friends::list_rows(std::optional<int> box, std::vector<FriendRecord>& list,
                        std::vector<int>& rows) {
  // Draws at most nine rows, from y 500 down to 500 - 8 * 50 = 100; later records stay in the list
  // without a row. Ids are appended to rows, so the caller has to empty it before drawing the same
  // list again. Without a box nothing happens.
  if (!box) return;
  double y = kFrameH - 100;
  std::size_t k = 0;
  for (FriendRecord& r : list) {
    if (k++ == 9) break;
    int row = request_row(*box, r, y, true);
    r.ObjectId = row;
    rows.push_back(row);
    y -= kRowGap;
  }
}

// Builds the shared frame of the request and recommendation boxes. The sheet is loaded first
// because the frame picture comes from it, and the destructor named by the caller has to unload it
// again, as both handlers do.
int Friends::centred_box(const char* destructor) {
  Host& h = L.host;
  h.CQMaddSpriteFramesWithFile(kSheet);
  int box = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(box, kFrame, std::nullopt);
  h.CQMSpriteSetContentSize(box, kFrameW, kFrameH);
  h.CQMSetSpriteAnchorPoint(box, 0.5, 0.5);
  h.CQMSetSpritePosition(box, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  h.CQMAddSpriteToInterFaceLayer(box);
  h.CQMCreateSceneMask(box);
  h.CQMsetScriptDestructor(box, destructor);
  return box;
}

void Friends::QMCreateApplyList() {
  list_rows(screens.applyInterfaceId, lists.MultipleName, screens.requestRows);
}

void Friends::QMCleanRequestList() {
  // Takes away the drawn rows and leaves the box and lists.MultipleName as they are.
  for (int row : screens.requestRows) L.ui._uiRemoveFromParent(row);
  screens.requestRows.clear();
}

void Friends::QMRecreateRequestList() {
  // Adds rows without removing old ones, so QMCleanRequestList has to run first or the new rows
  // lie over the previous ones.
  QMCreateApplyList();
}

void Friends::QMCreateRecommend() {
  Ui& ui = L.ui;
  if (screens.recommendInterfaceId) {
    // The box before goes, its list kept: it is this reply's list.
    std::vector<FriendRecord> keep = lists.recommendList;
    // This may run QMRecommendScriptDestructor, which clears the list, hence the copy put back
    // below. The resets by hand cover a host that runs no destructor.
    ui._uiRemoveFromParent(*screens.recommendInterfaceId);
    screens.recommendInterfaceId.reset();
    screens.recommendRows.clear();
    lists.recommendList = std::move(keep);
  }
  int box = centred_box("QMRecommendScriptDestructor");
  screens.recommendInterfaceId = box;
  ui._creatUi_Button(kCloseBtn, "", box, "QMCloseRecommendInterface", 1, 1, kFrameW - 10,
                     kFrameH - 10, {}, 2);
  ui._uiCreatePicture(kTitles[3], box, 0.5, 1, kFrameW / 2, kFrameH - 10);
  int all = ui._creatUi_Button(kAddAllBtn, "", box, "QMBoxReplyrecommendY", 0.5, 0, kFrameW / 2, 15,
                               {}, 2);
  L.guide.QMGuideRegTargetWithObjId(all, kGuideAddAll, kGuideInterfaceLayer);
  screens.recommendGuided = {all};
  QMCreateRecommendList();
}

void Friends::QMCreateRecommendList() {
  list_rows(screens.recommendInterfaceId, lists.recommendList, screens.recommendRows);
}

// ---- Invitation screen ---------------------------------------------------------------------

void Friends::QMInviteUIBg() {
  Host& h = L.host;
  Ui& ui = L.ui;
  if (screens.inviteInterfaceId) {
    // Both values are shown by the labels below, and the destructor of the older screen sets them
    // to zero and empty. A code typed into the old screen is not kept; the new edit box starts
    // blank.
    std::int64_t keepNum = hasInviteFriendsNum;
    std::string keepCode = myInviteCode;
    ui._uiRemoveFromParent(*screens.inviteInterfaceId);
    if (screens.inviteInterfaceId) L.handlers.call("inviteScriptDestructor", {});
    hasInviteFriendsNum = keepNum;
    myInviteCode = keepCode;
  }
  int root = h.CQMCreateSceneBgPic("inviteScriptDestructor");
  h.CQMCreateSceneMask(root);
  screens.inviteInterfaceId = root;
  const double w = 560, fh = 480;
  int frame = ui._uiCreateScale9Sprite(L.g.win.globalWinCenterX, L.g.win.globalWinCenterY, 0.5, 0.5,
                                       w, fh, "public_public_9scale_Background_2.png", root);
  ui._creatUi_Button(kCloseBtn, "", frame, "QMCloseInviteFriendMsgBox", 1, 1, w - 5, fh - 5, {}, 2);
  ui._uiCreatePicture(kInviteCaptions[0], frame, 0, 0.5, 30, fh - 50);
  ui._uiCreateQMLabelTTF(frame, number(hasInviteFriendsNum), "", 22, 0x00FF00, 240, fh - 50, 0,
                         0.5);
  ui._creatUi_Button(kShareBtn, "", frame, "QMInviteShareFriendBtn", 0.5, 0.5, w - 90, fh - 50, {},
                     2);
  ui._uiCreatePicture(kInviteCaptions[1], frame, 0, 0.5, 30, fh - 100);
  ui._uiCreateQMLabelTTF(frame, myInviteCode, "", 22, 0x00FF00, 240, fh - 100, 0, 0.5);
  ui._uiCreatePicture(kInviteCaptions[2], frame, 0, 0.5, 30, fh - 150);
  int edit = h.CQMCreateEditBox(90, 28, 5, "public_scheduleBox.png");
  h.CQMSetEditboxinputMode(edit, 6);
  // The typed code reaches sendInviteCode only through this callback, when editing ends. Until
  // then it stays unset.
  h.CQMsetEditBoxEndCallBack(edit, "QMInviteInputCodeCallBack");
  h.CQMSetEditboxContent(edit, "");
  h.CQMSetEditboxPosition(edit, 285, fh - 150);
  h.CQMAddSpriteToSprite(frame, edit, std::nullopt, std::nullopt);
  screens.inviteEditBox = edit;
  ui._creatUi_Button(kGetPackBtn, "", frame, "QMInvitegetGiftBtn", 0.5, 0.5, w - 90, fh - 150, {},
                     2);
  const InviteRules& rules = data_share::invite_rules();
  // The rule lines start at y 480 - 200 = 280 and step down by 40, the height of each label: 280,
  // 240, 200.
  double y = fh - 200;
  for (std::string_view line : rules.lines) {
    ui._uiCreateQMLabelTTFWithRect(frame, std::string(line), "", 20, 380, 40, 0, 1, 0xFFFFFF, 30, y,
                                   0, 0.5);
    y -= 40;
  }
  // Gifts stand 65 apart, at 60, 125, 190. An entry with neither id nor count takes no place,
  // while one without an icon leaves its place empty: if the second of three has no icon, the
  // third still stands at 190.
  double x = 60;
  for (const ShareReward& g : rules.rewards) {
    if (g.id == 0 && g.count == 0) continue;  // an entry without its pair gives no gift
    std::string icon = reward_big_icon(L, g.id);
    if (icon.empty()) {
      x += 65;
      continue;
    }
    int box = ui._uiCreatePicture("public_iconbox.png", frame, 0.5, 0.5, x, 50);
    L.host.CQMSetSpriteScale(box, 0.6);
    int b = ui._creatUi_Button(icon, "", box, "QMInviteClickGiftBtn", 0.5, 0.5, 45, 45, {}, 1);
    // The tag carries the gift's id to QMInviteClickGiftBtn; the count travels separately in
    // giftCounts, keyed by the button.
    L.host.CQMSpriteSetTag(b, static_cast<int>(g.id));
    ui._uiCreateQMLabelTTF(box, number(g.count), "", 22, 0xFFFFFF, 85, 5, 1, 0);
    // A positive id is an item with its own quality frame. Any other id is a currency and gets a
    // fixed one; QMInviteClickGiftBtn splits the tips the same way.
    if (g.id > 0) {
      ui.QMDrawItemQualityBox(g.id, b);
    } else {
      ui._uiCreatePicture("itemBox_ItemquaBox_4.png", b, 0.5, 0.5, 45, 45);
    }
    screens.giftCounts[b] = g.count;
    x += 65;
  }
}

void Friends::QMInviteShareFriendBtn() {
  std::string text(data_share::invite_text());
  // Replaces the first %s by hand, so no other percent sign in the text is read as a format. With
  // code AB12, "code %s" becomes "code AB12"; a text without the mark is shared unchanged.
  if (auto at = text.find("%s"); at != std::string::npos) text.replace(at, 2, myInviteCode);
  L.social.share.openExecutiveShare(11, 11, text);
}

void Friends::QMInviteClickGiftBtn(int button) {
  if (!screens.inviteInterfaceId) return;
  // Only buttons drawn by the present screen are in giftCounts, as the destructor empties it. An
  // unknown button shows no tip.
  auto it = screens.giftCounts.find(button);
  if (it == screens.giftCounts.end()) return;
  std::int64_t id = L.host.CQMSpriteGetTag(button);
  if (id > 0) {
    L.items.storeTips.QMDrawTowerShopTips(id, button, *screens.inviteInterfaceId);
  } else {
    show_currency_tip(L, id, it->second, button, *screens.inviteInterfaceId);
  }
}

}  // namespace qm
