/*
 * Opens another player's character window, adds the buttons that fit the relationship and returns
 * to the screen the player came from. QMCreatePlayerInfo sends the partner request, and the
 * relationship request too if the caller does not know the relationship; the replies come back
 * through the handlers set in init. Buttons act through the friends services or through a
 * confirmation box, and most paths end in QMPIGoback. ScenePIId ties it together: it is empty when
 * no window is open, and the replies then draw nothing.
 */
#include "account/player_info.h"

#include <string_view>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "hud/router.h"
#include "model/robot_player.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {
namespace {

constexpr const char* kSheet = "uitexture/uiFriend/sceneFriends.plist";
constexpr const char* kContext = "玩家信息界面 好友相关";
constexpr int kFriendsFunction = 4;

// The texts of the view, by their number.
constexpr const char* kAddQuestion = "将该玩家加为好友？";
constexpr const char* kDeleteQuestion = "将该玩家从好友中删除？";
constexpr const char* kBlacklistQuestion = "将该玩家添加到黑名单？";
constexpr const char* kLiftQuestion = "将该好友从黑名单中解除？";
constexpr const char* kNoSuchPlayer = "角色不存在";
constexpr const char* kFriendsClosed = "添加好友功能暂未开放，少侠先提升一下等级吧！";

constexpr const char* kWhisperPic = "sceneFriends_button_whiper_00%d.png";
constexpr const char* kAddPic = "sceneFriends_button_add_00%d.png";
constexpr const char* kDeletePic = "sceneFriends_button_delete_00%d.png";
constexpr const char* kBoxPic = "sceneFriends_icon_popbox_001.png";
constexpr const char* kOkPic = "sceneLoadTexture/btn_OK_000%d.png";
constexpr const char* kCancelPic = "sceneLoadTexture/btn_cancel_%04d.png";

// The piece of s before sep, and s moved past it.
std::string_view next_piece(std::string_view& s, char sep) {
  // Without a separator, find gives npos, the piece is the whole text and s becomes empty, which
  // ends the caller's loop. Splitting "41001,5;41002,9" at ';' returns "41001,5" and leaves
  // "41002,9".
  std::size_t at = s.find(sep);
  std::string_view piece = s.substr(0, at);
  s = at == std::string_view::npos ? std::string_view() : s.substr(at + 1);
  return piece;
}

// Turns a piece of text into a whole number; text that does not parse as a number gives nullopt.
std::optional<std::int64_t> number(std::string_view s) {
  Value v;
  if (!parse_number(s, v) || v.is_text()) return std::nullopt;
  return v.as_int();
}

}  // namespace

// The callbacks hold this object's address, so it must live as long as the registries can call
// them.
void PlayerInfo::init() {
  Net& net = L.net;
  // The partner and friend messages are declared by their modules (until those are built, by
  // the stand-ins).
  net.QMProtRegHandler(protPartnerListForFightId_S2C,
                       [this](int fd, Message& m) { SC_GetPartnerInfo(fd, m); });
  net.QMProtRegHandler(Prot_Freind_Id::SC_ReplyRelationship,
                       [this](int fd, Message& m) { SC_GetRelationship(fd, m); });

  // Buttons find their handlers by these names, so each must match the string given to
  // _creatUi_Button below.
  HandlerRegistry& h = L.handlers;
  h.add("QMPIClickWhiper", [this](int id) { QMPIClickWhiper(id); });
  h.add("QMPIClickAdd", [this](int id) { QMPIClickAdd(id); });
  h.add("QMPIClickDelete", [this](int id) { QMPIClickDelete(id); });
  h.add("QMPIAddF", [this](int id) { QMPIAddF(id); });
  h.add("QMPIDeleteF", [this](int id) { QMPIDeleteF(id); });
  h.add("QMPIAddB", [this](int id) { QMPIAddB(id); });
  h.add("QMPIRelieveB", [this](int id) { QMPIRelieveB(id); });
  h.add("QMPICancel", [this](int id) { QMPICancel(id); });
}

void PlayerInfo::QMCreatePlayerInfo(const std::string& name, int relation,
                                    std::optional<int> lastInterface, std::int64_t charId,
                                    int lastKind) {
  // The sheet must be loaded before any button or box is drawn from its frames;
  // QMPIScriptDestructor releases it.
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  playerName = name;
  Value root =
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openCharView, {Value(charId), Value(2)});
  // The router's answer counts as a window only if it is a positive whole number. Otherwise
  // ScenePIId stays empty, and the drawing steps return without doing anything.
  ScenePIId.reset();
  if (root.is_int() && root.as_int() > 0) ScenePIId = static_cast<int>(root.as_int());
  CS_GetPartnerInfo(charId);
  playerCharId = charId;
  // With an unknown relationship the buttons wait for SC_GetRelationship; with a known one they
  // are drawn at once.
  if (relation == player_relation::unknown) {
    CS_GetRelationship(charId);
  } else {
    playerRelation = relation;
    QMPIRightHalfbtn();
  }
  // Kept for QMPIGoback: kind 1 leads back to the friends screen if last_interface is set and not
  // 0, kind 2 leads to the chat.
  last_kind = lastKind;
  last_interface = lastInterface;
}

// The comparison is by name, and a missing robot 1 counts as no match.
bool PlayerInfo::is_first_robot(const std::string& name) const {
  const auto* r = data_robotplayer::robot(1);
  return r && name == r->name;
}

void PlayerInfo::QMPIRightHalfbtn() {
  if (!ScenePIId) return;  // the window did not open: nothing to draw on
  Ui& ui = L.ui;
  // Old buttons go first, so that a second relationship answer replaces them instead of stacking
  // new ones on top.
  for (auto* b : {&whisper_button, &add_button, &delete_button}) {
    if (*b) ui._uiRemoveFromParent(*b);
    b->reset();
  }
  const int parent = *ScenePIId;
  if (playerRelation == player_relation::friend_) {
    // The first robot may be listed as a friend but can be neither whispered to nor deleted, so it
    // gets no buttons.
    if (is_first_robot(playerName)) return;
    whisper_button =
        ui._creatUi_Button(kWhisperPic, "", parent, "QMPIClickWhiper", 0.5, 0.5, 625, 130, {}, 2);
    delete_button =
        ui._creatUi_Button(kDeletePic, "", parent, "QMPIClickDelete", 0.5, 0.5, 820, 130, {}, 2);
  } else if (playerRelation == player_relation::neither) {
    whisper_button =
        ui._creatUi_Button(kWhisperPic, "", parent, "QMPIClickWhiper", 0.5, 0.5, 625, 130, {}, 2);
    add_button = ui._creatUi_Button(kAddPic, "", parent, "QMPIClickAdd", 0.5, 0.5, 820, 130, {}, 2);
    // Grey is just the look: the button still takes touches, so QMPIClickAdd tests the same
    // function again and explains the refusal.
    if (!L.ui.neighbours.QMGetFunctonOpenState(kFriendsFunction)) {
      L.host.CQMSetSpriteGray(*add_button, true);
    }
  }
}

// Starts the busy indicator, which SC_GetPartnerInfo stops.
void PlayerInfo::CS_GetPartnerInfo(std::int64_t charId) {
  L.net.send(protPartnerListForFightId_C2S, {{"charId", Value(charId)}});
  L.host.CQMStartRequestRunning();
}

void PlayerInfo::SC_GetPartnerInfo(int, Message& m) {
  // This comes before the checks below, so that a reply that is then dropped still ends the
  // waiting.
  L.host.CQMStopRequestRunning();
  // A late reply for an earlier view, or one after the view closed, draws nowhere.
  const std::int64_t forId = m.i("charId", -1);
  // A reply without charId reads as -1 and is taken as meant for the current view.
  if (forId != -1 && forId != playerCharId) return;
  // The character screen also serves the player's own window, so its root must be the very one
  // this view opened.
  if (!ScenePIId || L.character.screen.root() != ScenePIId) return;
  const Value& field = m.get("partnerList");
  // A field that is not text counts as an empty list. The view points into the message's own text
  // and is used up before this method returns.
  std::string_view list = field.is_text() ? std::string_view(field.text_ref()) : "";
  std::optional<std::int64_t> ids[2];
  std::int64_t levels[2] = {0, 0};
  if (list != "empty") {
    // Records of partner id and level joined by ","; only the first two count.
    for (int i = 0; i < 2 && !list.empty(); ++i) {
      std::string_view record = next_piece(list, ';');
      ids[i] = number(next_piece(record, ','));
      // An id of 0 or below counts as none, but the record keeps its place: ";41002,9" leaves the
      // first place empty and fills the second.
      if (ids[i] && *ids[i] <= 0) ids[i].reset();
      std::optional<std::int64_t> level = number(next_piece(record, ','));
      // A level out of range is logged and becomes 0, while the partner itself is kept.
      if (level && !ranges::count(*level)) {
        L._LogInfo("【Warning】", "伙伴等级无效：" + std::to_string(*level));
        level.reset();
      }
      levels[i] = level.value_or(0);
    }
  }
  // For "41001,5;41002,9;41003,1" this passes 41001 at level 5 and 41002 at level 9; the third
  // record is left unread.
  L.character.screen.QMCharPartnerInfoCreate(ids[0], levels[0], ids[1], levels[1]);
}

void PlayerInfo::CS_GetRelationship(std::int64_t charId) {
  L.net.send(Prot_Freind_Id::CS_GetRelationship,
             {{"charId", Value(L.g.globalCharId)}, {"thatPeopleCharId", Value(charId)}});
}

void PlayerInfo::SC_GetRelationship(int, Message& m) {
  const Value& v = m.get("relationship");
  // A missing or non-numeric answer becomes -1 and so falls under the range check, which accepts 0
  // to 3. A refused answer leaves playerRelation and the buttons as they were.
  const std::int64_t r = v.is_number() ? v.as_int() : -1;
  if (r < player_relation::unknown || r > player_relation::neither) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kNoSuchPlayer, kContext), kToastFailure);
    return;
  }
  playerRelation = static_cast<int>(r);
  QMPIRightHalfbtn();
}

void PlayerInfo::QMPIClickWhiper(int) {
  if (ScenePIId) {
    int root = *ScenePIId;
    // The id is emptied before the sprite is deleted, so code that runs during the deletion finds
    // no open window. The sprite is deleted only if it is still the root of the character screen.
    ScenePIId.reset();
    if (L.character.screen.root() == root) L.host.CQMDelSprite(root);
  }
  L.router.QMgameOpenOneFunction(QMgameFunctionType::openChatViewAndWhisper,
                                 {Value(playerCharId), Value(playerName)});
  // Must follow the router call, which still needs playerName.
  QMPIInit();
}

void PlayerInfo::QMPIClickAdd(int) {
  if (!L.ui.neighbours.QMGetFunctonOpenState(kFriendsFunction)) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kFriendsClosed, kContext), kToastFailure);
    return;
  }
  QMPICreatebox(1);
}

// Deletes without asking. The name has to be used before QMPIGoback, which clears it.
void PlayerInfo::QMPIClickDelete(int) {
  services.CS_DeleteFriend(playerName);
  remove_box();
  QMPIGoback();
}

void PlayerInfo::QMPICreatebox(int type) {
  // The type serves as an index into kLayouts below, so other numbers are turned away before the
  // present box is touched.
  if (type < 1 || type > 4) return;
  remove_box();
  Ui& ui = L.ui;
  Host& h = L.host;
  int box = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(box, kBoxPic, std::nullopt);
  h.CQMSetSpriteAnchorPoint(box, 0.5, 0.5);
  h.CQMSetSpritePosition(box, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  // The box hangs on the message box layer and not under the window, so deleting the window does
  // not take it along; it has to be removed separately.
  h.CQMAddSpriteToMsgBoxLayer(box);
  pop_box = box;
  struct Layout {
    const char* ok;
    int okStates;
    double okX, okY;
    const char* okHandler;
    const char* cancel;
    int cancelStates;
    double cancelX, cancelY;
    const char* text;
    double textX, textY;
  };
  // Rows stand in the order of the box types, so type 3 uses kLayouts[2]. Picture patterns with a
  // number go with 2 states, plain file names with 1.
  static constexpr Layout kLayouts[4] = {
      {kOkPic, 2, 15, 10, "QMPIAddF", kCancelPic, 2, 200, 10, kAddQuestion, 235, 125},
      {kOkPic, 2, 15, 10, "QMPIDeleteF", kCancelPic, 2, 200, 10, kDeleteQuestion, 235, 125},
      {"sceneFriends/determine.png", 1, 30, 30, "QMPIAddB", "sceneFriends/cancel.png", 1, 270, 30,
       kBlacklistQuestion, 250, 210},
      {"sceneFriends/determine.png", 1, 30, 30, "QMPIRelieveB", "sceneFriends/cancel.png", 1, 270,
       30, kLiftQuestion, 250, 210},
  };
  const Layout& l = kLayouts[type - 1];
  ui._creatUi_Button(l.ok, "", box, l.okHandler, 0, 0, l.okX, l.okY, {}, l.okStates);
  ui._creatUi_Button(l.cancel, "", box, "QMPICancel", 0, 0, l.cancelX, l.cancelY, {},
                     l.cancelStates);
  ui._uiCreateQMLabelTTFWithRect(box, L.NSLocalizedString(l.text, kContext), "Helvetica", 22, 350,
                                 100, 1, 2, 0xFFFFFF, l.textX, l.textY, 0.5, 0.5);
}

void PlayerInfo::remove_box() {
  if (!pop_box) return;
  int box = *pop_box;
  // Emptied before the removal, so a second call does nothing.
  pop_box.reset();
  L.ui._uiRemoveFromParent(box);
}

void PlayerInfo::QMPIAddF(int) {
  services.CS_AddFriend(playerName);
  remove_box();
  QMPIGoback();
}

void PlayerInfo::QMPIDeleteF(int) {
  services.CS_DeleteFriend(playerName);
  remove_box();
  QMPIGoback();
}

void PlayerInfo::QMPIAddB(int) {
  // A friend is taken off the friend list before going onto the blacklist.
  if (services.friend_list_has(playerName)) services.CS_DeleteFriend(playerName);
  services.CS_AddBlacklist(playerName);
  // Here the whole message box layer is cleared, box included, so the id is merely forgotten
  // instead of going through remove_box. The guide's layer over the boxes is reset with it.
  pop_box.reset();
  L.host.CQMResetMsgBoxLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMsgBoxLayer);
  QMPIGoback();
}

void PlayerInfo::QMPIRelieveB(int) {
  services.CS_DeleteBlacklist(playerName);
  pop_box.reset();
  L.host.CQMResetMsgBoxLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMsgBoxLayer);
  QMPIGoback();
}

void PlayerInfo::QMPICancel(int) {
  remove_box();
}

// The screen to return to is opened first and the window deleted after it. If that opening has
// already replaced the character screen's root, there is nothing left to delete. A last_kind other
// than 1 or 2 opens nothing.
void PlayerInfo::QMPIGoback() {
  if (last_kind == 1) {
    if (last_interface && *last_interface != 0) services.QMFriendsScene();
  } else if (last_kind == 2) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openChatView);
  }
  if (ScenePIId) {
    int root = *ScenePIId;
    ScenePIId.reset();
    if (L.character.screen.root() == root) L.host.CQMDelSprite(root);
  }
  QMPIInit();
}

// Forgets the ids without removing any nodes, since the buttons go with their window.
// playerCharId, last_kind and pop_box are left alone.
void PlayerInfo::QMPIInit() {
  ScenePIId.reset();
  playerName.clear();
  playerRelation = player_relation::unknown;
  last_interface.reset();
  whisper_button.reset();
  add_button.reset();
  delete_button.reset();
}

void PlayerInfo::QMPIScriptDestructor(int) {
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

}  // namespace qm
