// Friends: the client's copy of the friend list, the blacklist and the pending requests, kept
// from the versioned list transfers and the friend replies and pushes of the server, which
// decides every outcome; the requests of the friend feature; and the friends screens (the
// friend list, the add and search boxes, the friend pop box, the request box, the
// recommendation box and the invitation screen).
//
// Slots it fills: the player card's friend requests and name lookup. Slots it asks for: none.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "runtime/list_wait.h"
#include "social/friend_list.h"
#include "social/friend_messages.h"

namespace qm {

class Logic;

// The assembly state of one list transfer: all empty between transfers.
struct ListTransfer {
  std::optional<std::int64_t> version, totalCount, countNow;
  void clear() { *this = ListTransfer{}; }
};

// The friends screens' object ids, empty while closed.
struct FriendScreens {
  std::optional<int> SceneFriendsId, friendInterfaceId, friendslideId;
  std::optional<int> applyInterfaceId, recommendInterfaceId, inviteInterfaceId, fPopupId;
  // The guide's targets on the friend list and on the recommendations.
  std::vector<int> friendGuided, recommendGuided;
  std::optional<int> friendDequeKey;
  std::optional<int> selectPic, popTip;
  std::optional<int> editBox, inviteEditBox;
  int boxType = 0;                         // 1 add box, 2 search box, while fPopupId is set
  std::map<int, std::int64_t> giftCounts;  // by gift button
  std::vector<int> requestRows, recommendRows;
};

class Friends {
 public:
  explicit Friends(Logic& logic) : L(logic) {}
  void init();
  // A new character entered the game: every list and request of the one before is gone.
  void reset();

  // ---- Requests ----------------------------------------------------------------------------
  void CS_GetList(int type);
  void CS_AddFriend(const std::string& name, int flag = 1);
  void CS_DeleteFriend(const std::string& name);
  void CS_AddBlacklist(const std::string& name);
  void CS_DeleteBlacklist(const std::string& name);
  void CS_ReplyAddfriend(const std::string& name, int isPass);
  void CS_RequstOfflineMsg();
  void CS_GetRecommendList();
  void CS_NotifyAdd();
  void CS_ReplyInviteFreind();
  void CS_GetPacksFreind();

  // Hands the friend list to callback, fetching it first when it is older than 480 s.
  using FriendListCallback = std::function<void(const std::vector<FriendRecord>&)>;
  void QMGotFriendInfo(FriendListCallback callback);
  void QMSortList(int type);

  // ---- Replies and pushes ------------------------------------------------------------------
  void SC_GetList(Message& m);
  void SC_AddFriend(Message& m);
  void SC_DeleteFriend(Message& m);
  void SC_AddBlacklist(Message& m);
  void SC_DeleteBlacklist(Message& m);
  void SC_RequestOfflineMsg(Message& m);
  void SC_RequestAdd(Message& m);
  void SC_GetRecommendList(Message& m);
  void SC_ReplyAddFriend(Message& m);
  void SC_DelFreind(Message& m);
  void SC_ReplyInviteFreind(Message& m);
  void SC_GetPacksFreind(Message& m);

  // ---- Screens -----------------------------------------------------------------------------
  void QMFriendsScene();
  void QMFriendCreatebox(int type, bool queued = false);
  void QMFriendCreateboxDue(std::optional<int> key, int type);
  void QMFriendCreateInterface();
  void QMResetSlider();
  void QMCleanRequestList();
  void QMRecreateRequestList();
  void QMBoxReplyaddYes();
  void QMBoxReplyaddNo();
  void QMBoxReplyrecommendY();

  // The text of FriendText by index, localised.
  std::string FriendText(int index) const;

  FriendLists lists;
  ListTransfer GetListVersion, GetListVersionBlack;
  bool isGotFriendInfo = false;
  std::optional<std::int64_t> lastTimeGotFI;  // server seconds of the last completed transfer
  static constexpr std::int64_t intervalGotFI = 480;
  // A list request counts as lost once this long has passed without its completion: the next
  // caller asks again instead of waiting for good.
  static constexpr std::int64_t kListWaitLimit = 30;
  std::optional<std::int64_t> listRequestedAt;  // server seconds of the last list request
  // The friend list's wait on the host's clock: a list that never completes ends there, its
  // busy indicator down, and the next opening or fetch asks again.
  ListWait listWait;
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const { listWait.due(due); }
  FriendListCallback GotFINext;
  // Accepted requests waiting for the server's answer (1820), in the order they were sent.
  std::vector<FriendRecord> acceptsPending;
  std::int64_t hasInviteFriendsNum = 0;
  std::string myInviteCode;
  std::optional<std::string> sendInviteCode;
  FriendScreens screens;

 private:
  void register_handlers();
  void register_screen_handlers();
  FriendRecord record_from(const Value& literal) const;
  std::vector<FriendRecord> list_from(const Value& literal) const;
  void QMListHandle(const std::string& list, int type, std::int64_t version,
                    std::int64_t totalCount);
  void complete_transfers();
  void rebuild_rows_busy();
  void toast(int index, int kind) const;
  std::int64_t now() const;

  // Screens.
  void QMFriendListInterface();
  void QMCreateFriendInfo();
  void QMClickListbtn(int button);
  void open_card(const FriendRecord& f);
  void close_friends_screen();
  void QMCreateInputBox(int type);
  void remove_popup();
  void QMBoxRequestAdd();
  void QMBoxView();
  void QMCreateApply();
  void QMCreateApplyList();
  void remove_apply();
  void QMCreateRecommend();
  void QMCreateRecommendList();
  void QMInviteUIBg();
  void QMInviteShareFriendBtn();
  void QMInviteClickGiftBtn(int button);
  void reply_requests(int isPass);
  int request_row(int parent, const FriendRecord& r, double y, bool online_mark);
  // The first rows of a list (requests or recommendations) on its box, top down.
  void list_rows(std::optional<int> box, std::vector<FriendRecord>& list, std::vector<int>& rows);
  // A framed box of the friends' sheet over the interface layer, centred, behind a mask.
  int centred_box(const char* destructor);
  const FriendRecord* selected() const;

  Logic& L;
};

}  // namespace qm
