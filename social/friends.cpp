/*
 * Keeps the player's friend list, black list, waiting requests and recommendations in step with
 * the server, and redraws the friends windows as they change. Methods with a CS_ prefix send a
 * request, while the SC_ handlers hooked up by init() take in answers and pushes and edit the
 * lists. A whole list may come in several parts: CS_GetList empties the held one, QMListHandle
 * gathers the parts of one version, and complete_transfers sorts, redraws and runs the callback
 * waiting in GotFINext. transfer_step gives up on a friend list that stalls, and reset() drops the
 * state between two characters.
 */
#include "social/friends.h"

#include <algorithm>

#include "account/char_module.h"
#include "account/player_info.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "net/net.h"
#include "quests/quests.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

namespace F = Prot_Freind_Id;
// The main screen icon whose flag SC_RequestAdd raises for the first waiting request and
// reply_requests lowers once the queue is empty.
constexpr int kMainIconFriends = 15;
constexpr int kFailure = 1, kNotice = 0;

// The index is a lookup key, not a position: the numbers have gaps, so FriendText searches the
// rows instead of subscripting them.
struct FriendTextRow {
  int index;
  const char* text;
};
constexpr FriendTextRow kFriendText[] = {
    {1, "请输入要添加好友的玩家名字"},
    {2, "请输入要查找的好友名字"},
    {4, "您的好友列表里么有这货"},
    {8, "没有符合条件的玩家"},
    {9, "今日好友推荐次数已用完"},
    {10, "没有离线请求"},
    {11, "少侠，对方貌似有点忙哦，1小时后再来吧！"},
    {12, "双方恩怨未解，还是冷静1小时吧！"},
    {14, "该玩家不存在"},
    {15, "该玩家已经是你的好友"},
    {16, "好友数量达到上限"},
    {17, "添加好友功能暂未开放，少侠先提升一下等级吧！"},
    {18, "你已成功发送申请!"},
    {19, "点击好友名称，可以查看好友的详细资料，还可以发送邮件"},
};

// A number of a record the server sent, kept only inside the range a count holds.
std::int64_t number_of(const Table& t, const char* key) {
  // A missing key, a value that is not a number and a number out of range all come out as 0; an
  // excessive value is dropped, not clamped to the limit.
  const Value* v = t.find(Key(std::string(key)));
  if (!v) return 0;
  std::int64_t n = v->as_int(0);
  return ranges::within(n, -ranges::kAmountMax, ranges::kAmountMax) ? n : 0;
}

}  // namespace

// Puts online friends first, then lower job, higher level, higher power and earlier addtime. Each
// field counts only when all before it are equal: of two online friends, job 1 at level 10 comes
// before job 2 at level 90. Two equal records give false both ways, which std::stable_sort
// requires of its comparison.
bool friend_sorts_before(const FriendRecord& a, const FriendRecord& b) {
  if (a.isonline != b.isonline) return a.isonline > b.isonline;
  if (a.job != b.job) return a.job < b.job;
  if (a.level != b.level) return a.level > b.level;
  if (a.power != b.power) return a.power > b.power;
  return a.addtime < b.addtime;
}

// Gives each message its fields with default values. Lists and friend records travel as serialized
// text, hence the "{}" defaults, and the handlers read them through record_from or list_from. A
// field name here must match the one used when sending or reading, capitals included: SC_DelFreind
// has "charID" where the others have "charId".
void declare_friend_messages(Net& net) {
  net.QMProtInclude(
      "protFreind",
      {
          {F::CS_GetList, {{"charId", -1}, {"type", 1}}},
          {F::SC_OnGetList,
           {{"charId", -1}, {"type", 1}, {"version", 0}, {"totalCount", 0}, {"list", "{}"}}},
          {F::CS_AddFreind, {{"RecommendFlag", 1}, {"charId", -1}, {"name", ""}}},
          {F::SC_OnAddFreind, {{"errorCode", 0}, {"freindInfo", "{}"}}},
          {F::CS_DelFreind, {{"charId", -1}, {"name", ""}}},
          {F::SC_OnDelFreind, {{"charId", -1}, {"errorCode", 0}, {"name", ""}}},
          {F::CS_AddBlackList, {{"charId", -1}, {"name", ""}}},
          {F::SC_OnAddBlackList, {{"charId", -1}, {"errorCode", 0}, {"info", "{}"}}},
          {F::CS_DelBlackList, {{"charId", -1}, {"name", ""}}},
          {F::SC_OnDelBlackList, {{"charId", -1}, {"errorCode", 0}, {"name", ""}}},
          {F::CS_ReplyAddFreind, {{"charId", -1}, {"name", ""}, {"isPass", 1}}},
          {F::CS_GetOfflineMsg, {{"charId", -1}}},
          {F::SC_OnGetOfflineMsg, {{"list", "{}"}}},
          {F::SC_AddFreind, {{"name", ""}, {"freindInfo", "{}"}}},
          {F::CS_GetRecommendList, {{"charId", -1}}},
          {F::SC_OnGetRecommendList,
           {{"charId", -1}, {"totalCount", 0}, {"list", "{}"}, {"errorCode", 0}}},
          {F::CS_NotifyAddRecommendListAll, {{"charId", -1}}},
          {F::CS_GetRelationship, {{"charId", -1}, {"thatPeopleCharId", -1}}},
          {F::SC_ReplyRelationship,
           {{"charId", -1}, {"thatPeopleCharId", -1}, {"relationship", -1}}},
          {F::SC_ReplyAddFreind, {{"errorCode", 0}}},
          {F::SC_DelFreind, {{"charID", -1}}},
          {F::CS_InviteFriends, {{"charId", -1}}},
          {F::SC_ReplyInviteInfo, {{"quantity", 0}, {"invitemark", ""}}},
          {F::CS_GetPacks, {{"charId", -1}, {"invitemark", ""}}},
          {F::SC_ReplyPacks, {{"result", 0}}},
      });
  net.QMProtInclude("protTop", {
                                   {Prot_TopMSG_ID::C2S_UpdateTop,
                                    {{"nTopID", -1}, {"nRoleID", -1}, {"nTopKey", -1}}},
                                   {Prot_TopMSG_ID::S2C_UpdateTop, {{"nResult", -1}}},
                               });
}

// The functions handed out here capture this object, so it must outlive the player card, the
// router, the net layer and the handler table that hold them.
void Friends::init() {
  declare_friend_messages(L.net);
  register_handlers();
  register_screen_handlers();
  PlayerInfoServices& card = L.character.playerInfo.services;
  card.CS_AddFriend = [this](const std::string& name) { CS_AddFriend(name); };
  card.CS_DeleteFriend = [this](const std::string& name) { CS_DeleteFriend(name); };
  card.CS_AddBlacklist = [this](const std::string& name) { CS_AddBlacklist(name); };
  card.CS_DeleteBlacklist = [this](const std::string& name) { CS_DeleteBlacklist(name); };
  card.QMFriendsScene = [this] { QMFriendsScene(); };
  card.friend_list_has = [this](const std::string& name) { return lists.find(name) != nullptr; };
  L.router.register_opener(QMgameFunctionType::openFriends, [this](std::span<const Value>) {
    if (L.g.globalBeInGameScene) {
      QMFriendsScene();
      return Value();
    }
    // The walking scene is still to come (the entry, a change of scene), and its arrival
    // empties the interface layer: the window opens once the scene stands.
    std::optional<int> key = L.ui.openYouLayerForDeque(UIdequetypeTable::friendRequest,
                                                       [this](int k, std::span<const Value>) {
                                                         // The queue entry is closed by its own key before
                                                         // the window opens.
                                                         L.ui.closeYouLayerForDeque(k);
                                                         QMFriendsScene();
                                                       });
    // No key means the queue did not take the opening, so the window is shown at once and the
    // player's request is not lost.
    if (!key) QMFriendsScene();
    return Value();
  });
}

// Windows are removed by id first, because the last step replaces the ids with empty ones and
// nothing could find the windows afterwards.
void Friends::reset() {
  // The screens of the character before are gone with its main screen; their ids go too.
  if (screens.SceneFriendsId) L.ui._uiRemoveFromParent(*screens.SceneFriendsId);
  if (screens.applyInterfaceId) L.ui._uiRemoveFromParent(*screens.applyInterfaceId);
  if (screens.recommendInterfaceId) L.ui._uiRemoveFromParent(*screens.recommendInterfaceId);
  if (screens.inviteInterfaceId) L.ui._uiRemoveFromParent(*screens.inviteInterfaceId);
  remove_popup();
  lists = FriendLists{};
  GetListVersion.clear();
  GetListVersionBlack.clear();
  // With this flag and lastTimeGotFI cleared, the next QMGotFriendInfo sends a request instead of
  // handing out the empty list.
  isGotFriendInfo = false;
  lastTimeGotFI.reset();
  listRequestedAt.reset();
  listWait.end();
  // Dropped without being called: a callback left by one character must not receive the list of
  // the next.
  GotFINext = nullptr;
  acceptsPending.clear();
  hasInviteFriendsNum = 0;
  myInviteCode.clear();
  sendInviteCode.reset();
  screens = FriendScreens{};
}

std::string Friends::FriendText(int index) const {
  for (const FriendTextRow& r : kFriendText) {
    // Texts from 18 up are translated under a different group than the lower ones, so a new row
    // must be numbered on the right side of that limit. An index without a row, such as 3, gives
    // an empty string.
    if (r.index == index) return L.NSLocalizedString(r.text, index >= 18 ? "好友界面" : "好友系统");
  }
  return "";
}

void Friends::toast(int index, int kind) const {
  L.ui.QMMsgTextCreateWithString(FriendText(index), kind);
}

// Server time, used for the age of the held list and of the last request. listWait runs on the
// host's system tick instead, so values of the two clocks must not be compared.
std::int64_t Friends::now() const {
  return L.host.CQMUtilGetServerTime();
}

void Friends::register_handlers() {
  Net& n = L.net;
  // Wraps a member function so the net layer can call it; the message id passed along is ignored,
  // since each handler serves a single id.
  auto reg = [&n](int id, void (Friends::*fn)(Message&), Friends* self) {
    n.QMProtRegHandler(id, [self, fn](int, Message& m) { (self->*fn)(m); });
  };
  reg(F::SC_OnGetList, &Friends::SC_GetList, this);
  reg(F::SC_OnAddFreind, &Friends::SC_AddFriend, this);
  reg(F::SC_OnDelFreind, &Friends::SC_DeleteFriend, this);
  reg(F::SC_OnAddBlackList, &Friends::SC_AddBlacklist, this);
  reg(F::SC_OnDelBlackList, &Friends::SC_DeleteBlacklist, this);
  reg(F::SC_OnGetOfflineMsg, &Friends::SC_RequestOfflineMsg, this);
  reg(F::SC_AddFreind, &Friends::SC_RequestAdd, this);
  reg(F::SC_OnGetRecommendList, &Friends::SC_GetRecommendList, this);
  reg(F::SC_ReplyAddFreind, &Friends::SC_ReplyAddFriend, this);
  reg(F::SC_DelFreind, &Friends::SC_DelFreind, this);
  reg(F::SC_ReplyInviteInfo, &Friends::SC_ReplyInviteFreind, this);
  reg(F::SC_ReplyPacks, &Friends::SC_GetPacksFreind, this);
  L.handlers.add("CS_RequstOfflineMsg", [this] { CS_RequstOfflineMsg(); });
}

// ---- Records -------------------------------------------------------------------------------

FriendRecord Friends::record_from(const Value& literal) const {
  FriendRecord r;
  // Accepts a table already unpacked or its serialized text. Anything unreadable yields a default
  // record, which is why the callers that take a single record check for an empty name.
  Value v = literal.is_table() ? literal : unserialize(literal);
  if (!v.is_table() || !v.table()) return r;
  const Table& t = *v.table();
  if (const Value* name = t.find(Key(std::string("name")))) r.name = name->as_text();
  r.level = number_of(t, "level");
  r.job = number_of(t, "job");
  if (const Value* u = t.find(Key(std::string("union")))) r.union_ = *u;
  r.power = number_of(t, "power");
  r.isonline = number_of(t, "isonline");
  r.addtime = number_of(t, "addtime");
  if (const Value* c = t.find(Key(std::string("charId")))) r.charId = c->as_int(-1);
  r.sex = number_of(t, "sex");
  return r;
}

std::vector<FriendRecord> Friends::list_from(const Value& literal) const {
  std::vector<FriendRecord> out;
  Value v = unserialize(literal);
  if (!v.is_table() || !v.table()) return out;
  // Every entry gives one record, even an unreadable one, so the size of the result equals the
  // number of entries sent. QMListHandle relies on this to count a transfer to its end.
  for (const auto& [k, entry] : *v.table()) out.push_back(record_from(entry));
  return out;
}

void Friends::QMSortList(int type) {
  auto& list = type == 2 ? lists.BlackList : lists.FriendList;
  // The sort is stable, so records that compare equal keep the order in which they arrived.
  std::stable_sort(list.begin(), list.end(), friend_sorts_before);
}

// ---- Requests ------------------------------------------------------------------------------

void Friends::CS_GetList(int type) {
  // Type 2 means the black list and any other value the friend list. The held list is emptied at
  // once, so readers find it empty until the answer arrives.
  auto& list = type == 2 ? lists.BlackList : lists.FriendList;
  list.clear();
  // A transfer that never completed would hold every later one: a new request starts afresh.
  (type == 2 ? GetListVersionBlack : GetListVersion).clear();
  // Only the friend list is watched for loss, on both clocks: listRequestedAt tells
  // QMGotFriendInfo whether to ask again, and listWait lets transfer_step give up.
  if (type != 2) {
    listRequestedAt = now();
    listWait.start(L.host.CQMUtilGetSysTick());
  }
  L.net.send(F::CS_GetList, {{"charId", L.g.globalCharId}, {"type", type}});
  // Set for the black list as well. If no friend list was ever requested, QMGotFriendInfo still
  // sends for it, because listRequestedAt is then empty.
  isGotFriendInfo = true;
}

void Friends::CS_AddFriend(const std::string& name, int flag) {
  // The flag is 2 for players taken from the recommendations, as QMBoxReplyrecommendY passes it.
  L.net.send(F::CS_AddFreind,
             {{"RecommendFlag", flag}, {"charId", L.g.globalCharId}, {"name", name}});
}

void Friends::CS_DeleteFriend(const std::string& name) {
  // SC_DeleteFriend ends this busy state, whether the deletion succeeded or not.
  L.host.CQMStartRequestRunning();
  L.net.send(F::CS_DelFreind, {{"charId", L.g.globalCharId}, {"name", name}});
}

void Friends::CS_AddBlacklist(const std::string& name) {
  L.net.send(F::CS_AddBlackList, {{"charId", L.g.globalCharId}, {"name", name}});
}

void Friends::CS_DeleteBlacklist(const std::string& name) {
  L.net.send(F::CS_DelBlackList, {{"charId", L.g.globalCharId}, {"name", name}});
}

void Friends::CS_ReplyAddfriend(const std::string& name, int isPass) {
  // An isPass of 1 accepts the request and 0 turns it down.
  L.net.send(F::CS_ReplyAddFreind,
             {{"charId", L.g.globalCharId}, {"name", name}, {"isPass", isPass}});
}

void Friends::CS_RequstOfflineMsg() {
  L.net.send(F::CS_GetOfflineMsg, {{"charId", L.g.globalCharId}});
}

void Friends::CS_GetRecommendList() {
  L.net.send(F::CS_GetRecommendList, {{"charId", L.g.globalCharId}});
}

void Friends::CS_NotifyAdd() {
  L.net.send(F::CS_NotifyAddRecommendListAll, {{"charId", L.g.globalCharId}});
}

void Friends::CS_ReplyInviteFreind() {
  L.host.CQMStartRequestRunning();
  L.net.send(F::CS_InviteFriends, {{"charId", L.g.globalCharId}});
}

void Friends::CS_GetPacksFreind() {
  // A code never entered and an empty one are both refused here, without a message to the server.
  if (!sendInviteCode || sendInviteCode->empty()) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("邀请码不能为空", "好友邀请"), kFailure);
    return;
  }
  // The busy state starts only if something was really sent; otherwise no answer would come to
  // SC_GetPacksFreind to end it.
  if (L.net.send_once(F::CS_GetPacks, {F::SC_ReplyPacks},
                      {{"charId", L.g.globalCharId}, {"invitemark", *sendInviteCode}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Friends::QMGotFriendInfo(FriendListCallback callback) {
  if (!callback) return;
  // There is room for one waiting callback: a later caller replaces an earlier one that has not
  // been served.
  GotFINext = std::move(callback);
  if (isGotFriendInfo && lastTimeGotFI) {
    // A list exactly intervalGotFI old still counts as fresh; only an older one is fetched again,
    // and the callback then waits for complete_transfers.
    if (now() - *lastTimeGotFI > intervalGotFI) {
      CS_GetList(1);
    } else {
      // The callback is taken out of its slot before it runs, so if it calls QMGotFriendInfo
      // itself, the new callback stored there is not wiped on return.
      FriendListCallback cb = std::move(GotFINext);
      GotFINext = nullptr;
      cb(lists.FriendList);
    }
    return;
  }
  if (!isGotFriendInfo) {
    CS_GetList(1);
    return;
  }
  // A request under way: wait for it, unless it has been lost.
  if (!listRequestedAt || now() - *listRequestedAt > kListWaitLimit) CS_GetList(1);
}

// ---- List transfer -------------------------------------------------------------------------

void Friends::transfer_step(std::int64_t tick) {
  // Meant to be called repeatedly with the current tick; it does nothing until the wait for the
  // friend list has run out. The black list is not touched.
  if (!listWait.lost(tick)) return;
  L._LogInfo("【好友】", "好友列表未收全，已放弃");
  listWait.end();
  listRequestedAt.reset();
  GetListVersion.clear();
  // The parts received so far are thrown away, so an incomplete list is not taken for the whole
  // one. GotFINext stays, and its callback runs when a later list completes.
  lists.FriendList.clear();
  // No list is held or under way: a later opening or fetch asks again instead of waiting.
  isGotFriendInfo = false;
  lastTimeGotFI.reset();
  L.host.CQMStopRequestRunning();
  // The player is told only with the friends window open; otherwise the loss goes to the log
  // alone.
  if (screens.SceneFriendsId) {
    QMFriendCreateInterface();
    L.net.tell_list_lost("好友列表");
  }
}

void Friends::SC_GetList(Message& m) {
  std::int64_t type = m.i("type", 1);
  std::int64_t version = m.i("version", 0);
  std::int64_t total = m.i("totalCount", 0);
  // A packet with another type or a total outside the range of a count is dropped before it can
  // touch a transfer under way; a missing type is read as 1.
  if ((type != 1 && type != 2) || !ranges::count(total)) {
    L._LogInfo("【好友】", "好友列表包不可用，已丢弃");
    return;
  }
  QMListHandle(m.s("list"), static_cast<int>(type), version, total);
}

void Friends::QMListHandle(const std::string& list, int type, std::int64_t version,
                           std::int64_t totalCount) {
  ListTransfer& t = type == 2 ? GetListVersionBlack : GetListVersion;
  auto& dest = type == 2 ? lists.BlackList : lists.FriendList;
  // An empty version means no transfer is under way, so this packet fixes the version and the
  // total that later parts are measured against.
  if (!t.version) {
    // A transfer begins: the list it brings replaces the one held, as after a request; a list
    // the server pushes again whole is not held twice.
    dest.clear();
    t.version = version;
    t.totalCount = totalCount;
    t.countNow = 0;
  }
  // Parts of another version are skipped. With a total of 50 sent as 20, 20 and 10, countNow goes
  // 20, 40, 50 and the transfer is complete. With a total of 0 the counts are equal from the start
  // and nothing is unpacked.
  if (t.countNow != t.totalCount && t.version == version) {
    std::vector<FriendRecord> entries = list_from(Value(list));
    *t.countNow += static_cast<std::int64_t>(entries.size());
    for (FriendRecord& r : entries) dest.push_back(std::move(r));
  }
  // Called even if this packet added nothing, because that is how an empty list gets completed.
  complete_transfers();
}

void Friends::complete_transfers() {
  ListTransfer& f = GetListVersion;
  // The first two tests ask whether the values are set, not whether they differ from zero, so an
  // empty list completes with 0 >= 0. Receiving more entries than announced also ends the
  // transfer.
  if (f.totalCount && f.countNow && *f.countNow >= *f.totalCount) {
    QMSortList(1);
    // Emptying the version makes the next friend list packet open a new transfer instead of being
    // measured against this finished one.
    f.clear();
    // From this moment QMGotFriendInfo can answer from the held list. It is set ahead of the
    // callback below, which may ask for the list again.
    lastTimeGotFI = now();
    listRequestedAt.reset();
    listWait.end();
    if (screens.SceneFriendsId) QMFriendCreateInterface();
    if (GotFINext) {
      FriendListCallback cb = std::move(GotFINext);
      GotFINext = nullptr;
      cb(lists.FriendList);
    }
  }
  ListTransfer& b = GetListVersionBlack;
  // The black list has neither a waiting callback nor a loss timer, so sorting and redrawing are
  // all that is left to do.
  if (b.totalCount && b.countNow && *b.countNow >= *b.totalCount) {
    QMSortList(2);
    if (screens.SceneFriendsId) QMFriendCreateInterface();
    b.clear();
  }
}

// ---- Requests from other players -----------------------------------------------------------

void Friends::SC_RequestAdd(Message& m) {
  FriendRecord r = record_from(m.get("freindInfo"));
  // Replies to requests are sent by name, so the name in the message stands in when the record has
  // none, and a request with neither is useless.
  if (r.name.empty()) r.name = m.s("name");
  if (r.name.empty()) {
    L._LogInfo("【好友】", "好友申请没有玩家名字，已丢弃");
    return;
  }
  // Must be read before the push below, after which the queue is never empty.
  const bool first = lists.MultipleName.empty();
  lists.MultipleName.push_back(std::move(r));
  // An open request window is rebuilt to show the newcomer. With it closed, only the first request
  // raises the icon flag; for later ones it has been raised already.
  if (screens.applyInterfaceId) {
    L.host.CQMStartRequestRunning();
    QMCleanRequestList();
    QMRecreateRequestList();
    L.host.CQMStopRequestRunning();
  } else if (first) {
    L.hud.icons.QMResetMainUIIconFlag(kMainIconFriends, 1);
  }
}

void Friends::SC_RequestOfflineMsg(Message& m) {
  std::vector<FriendRecord> entries = list_from(m.get("list"));
  if (entries.empty()) {
    toast(10, kFailure);
    return;
  }
  // Offline requests go behind those already waiting, so reply_requests answers the older ones
  // first.
  for (FriendRecord& r : entries) lists.MultipleName.push_back(std::move(r));
  QMFriendCreatebox(3, true);
}

// Answers at most nine requests from the front of the queue. With 12 waiting, nine are answered,
// three stay and the icon flag remains up.
void Friends::reply_requests(int isPass) {
  auto& pending = lists.MultipleName;
  const std::size_t n = std::min<std::size_t>(9, pending.size());
  for (std::size_t k = 0; k < n; ++k) {
    CS_ReplyAddfriend(pending[k].name, isPass);
    // The friend joins the list once the server confirms it (1820).
    if (isPass == 1) acceptsPending.push_back(pending[k]);
  }
  if (n > 0) {
    // Erased only after the loop, which reads the records by position.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(n));
    if (pending.empty()) L.hud.icons.QMResetMainUIIconFlag(kMainIconFriends, 0);
  }
  remove_apply();
}

void Friends::QMBoxReplyaddYes() {
  reply_requests(1);
}

void Friends::QMBoxReplyaddNo() {
  reply_requests(0);
}

void Friends::SC_ReplyAddFriend(Message& m) {
  std::int64_t code = m.i("errorCode", 0);
  std::optional<FriendRecord> accepted;
  // The reply carries no name, only a code, so it is paired with the oldest accept still open.
  // After accepting A and then B, the first reply settles A and the second B; acceptsPending must
  // therefore keep the order of sending.
  if (!acceptsPending.empty()) {
    accepted = std::move(acceptsPending.front());
    acceptsPending.erase(acceptsPending.begin());
  }
  if (code == 0) {
    if (!accepted) return;
    // What the record gathered as a request row must not follow it into the friend list.
    accepted->ObjectId.reset();
    accepted->click = false;
    lists.FriendList.push_back(std::move(*accepted));
    QMSortList(1);
    if (screens.SceneFriendsId) rebuild_rows_busy();
    return;
  }
  // Only a full friend list gets its own text, but any non-zero code drops the open accepts and
  // fetches the list again.
  if (code == -6) toast(16, kFailure);
  // The server refused: its own list is the one to show.
  acceptsPending.clear();
  CS_GetList(1);
}

// ---- Adding and removing -------------------------------------------------------------------

void Friends::rebuild_rows_busy() {
  L.host.CQMStartRequestRunning();
  QMResetSlider();
  QMFriendCreateInterface();
}

void Friends::SC_AddFriend(Message& m) {
  std::int64_t code = m.i("errorCode", 0);
  if (code == 0) {
    // Code 0 brings the new friend's record. Code 1 means only that the request went out, so it
    // adds nothing and shows a notice.
    FriendRecord r = record_from(m.get("freindInfo"));
    if (r.name.empty()) {
      L._LogInfo("【好友】", "添加好友的回复没有好友记录，已丢弃");
      L.host.CQMStopRequestRunning();
      return;
    }
    // A friend listed already (the answer received again) is brought up to date, not listed
    // twice.
    auto same =
        std::find_if(lists.FriendList.begin(), lists.FriendList.end(), [&](const FriendRecord& f) {
          // The id decides when the answer has a positive one; otherwise the name does.
          return r.charId > 0 ? f.charId == r.charId : f.name == r.name;
        });
    if (same != lists.FriendList.end()) {
      // The old row's ObjectId and click are carried over, since the assignment below overwrites
      // the whole record.
      r.ObjectId = same->ObjectId;
      r.click = same->click;
      *same = std::move(r);
    } else {
      lists.FriendList.push_back(std::move(r));
    }
    QMSortList(1);
    // The busy state begun by a request ends here, before rebuild_rows_busy starts one of its own.
    L.host.CQMStopRequestRunning();
    if (screens.SceneFriendsId) rebuild_rows_busy();
    return;
  }
  // Maps the server's codes to rows of kFriendText: -2, for instance, shows text 15, that the
  // player is a friend already. A code not listed shows nothing, yet the busy state still ends
  // below.
  switch (code) {
    case 1:
      toast(18, kNotice);
      break;
    case -1:
      toast(14, kFailure);
      break;
    case -2:
      toast(15, kFailure);
      break;
    case -6:
      toast(16, kFailure);
      break;
    case -7:
      toast(12, kFailure);
      break;
    case -8:
      toast(11, kFailure);
      break;
    case -9:
      toast(17, kFailure);
      break;
    case friend_codes::Friend_LevelNotEnough:
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), kFailure);
      break;
    default:
      break;
  }
  L.host.CQMStopRequestRunning();
}

void Friends::SC_DeleteFriend(Message& m) {
  // Done before the code is looked at, so the early return below cannot leave the screen busy.
  L.host.CQMStopRequestRunning();
  if (m.i("errorCode", 0) != 0) {
    // Nothing was deleted on the server: show its list as it stands.
    CS_GetList(1);
    return;
  }
  const std::string name = m.s("name");
  auto& list = lists.FriendList;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const FriendRecord& f) { return f.name == name; });
  // Removing one record leaves the others in order, so no new sort is needed.
  if (it != list.end()) list.erase(it);
  if (screens.SceneFriendsId) {
    QMResetSlider();
    QMFriendCreateInterface();
  }
}

// Removal by id, where SC_DeleteFriend goes by name. An id not in the list leaves both list and
// window as they are.
void Friends::SC_DelFreind(Message& m) {
  std::int64_t id = m.i("charID", -1);
  if (id == 1) return;
  auto& list = lists.FriendList;
  auto it =
      std::find_if(list.begin(), list.end(), [&](const FriendRecord& f) { return f.charId == id; });
  if (it == list.end()) return;
  list.erase(it);
  QMSortList(1);
  if (screens.SceneFriendsId) rebuild_rows_busy();
}

void Friends::SC_AddBlacklist(Message& m) {
  // A refusal is only logged; the black list stays as it was.
  if (m.i("errorCode", 0) != 0) {
    L._LogInfo("【好友】", "加入黑名单未成功：" + std::to_string(m.i("errorCode", 0)));
    return;
  }
  FriendRecord r = record_from(m.get("info"));
  if (r.name.empty()) {
    L._LogInfo("【好友】", "加入黑名单的回复没有玩家记录，已丢弃");
    return;
  }
  lists.BlackList.push_back(std::move(r));
  QMSortList(2);
  if (screens.SceneFriendsId) {
    QMResetSlider();
    QMFriendCreateInterface();
  }
}

void Friends::SC_DeleteBlacklist(Message& m) {
  const std::string name = m.s("name");
  // Removes every record with that name, not just the first.
  std::erase_if(lists.BlackList, [&](const FriendRecord& f) { return f.name == name; });
  if (screens.SceneFriendsId) {
    QMResetSlider();
    QMFriendCreateInterface();
  }
}

// ---- Recommendations and invitations -------------------------------------------------------

void Friends::SC_GetRecommendList(Message& m) {
  // Emptied before the code is read, so after a refusal QMBoxReplyrecommendY cannot send requests
  // to players from an earlier answer.
  lists.recommendList.clear();
  std::int64_t code = m.i("errorCode", 0);
  if (code == 0) {
    const std::string list = m.s("list");
    // Text of two characters or fewer, such as "{}", holds no entries and is not unpacked.
    if (list.size() > 2) lists.recommendList = list_from(Value(list));
    if (!lists.recommendList.empty()) {
      QMFriendCreatebox(4);
    } else {
      toast(8, kFailure);
    }
  } else if (code == -1) {
    // Code -1 means the day's recommendations are used up, and -2 that the friend list is full.
    toast(9, kFailure);
  } else if (code == -2) {
    toast(16, kFailure);
  }
}

void Friends::QMBoxReplyrecommendY() {
  const auto& recs = lists.recommendList;
  // At most nine players are asked at once. The notice appears once for all of them without
  // waiting for the answers, which SC_AddFriend handles one by one.
  const std::size_t n = std::min<std::size_t>(9, recs.size());
  for (std::size_t k = 0; k < n; ++k) CS_AddFriend(recs[k].name, 2);
  if (!recs.empty()) toast(18, kNotice);
  // Sent even when there was nobody to ask.
  CS_NotifyAdd();
  if (screens.recommendInterfaceId) L.ui._uiRemoveFromParent(*screens.recommendInterfaceId);
}

void Friends::SC_ReplyInviteFreind(Message& m) {
  std::int64_t q = m.i("quantity", 0);
  // A quantity outside the range of a count is taken as 0. Both values are stored before the box
  // opens.
  hasInviteFriendsNum = ranges::count(q) ? q : 0;
  myInviteCode = m.s("invitemark");
  QMFriendCreatebox(6);
  L.host.CQMStopRequestRunning();
}

void Friends::SC_GetPacksFreind(Message& m) {
  std::int64_t result = m.i("result", 0);
  // Success and refusal take their text from the same lookup by result; only the kind of message
  // differs, and the busy state ends in both cases.
  if (result == friend_codes::Friend_PacksSucceed) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kNotice);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kFailure);
  }
  L.host.CQMStopRequestRunning();
}

}  // namespace qm
