// The escort's message layer: every request with its busy indicator, every reply and push with
// its gates (the screen it belongs to must still be open), its result texts and the records it
// writes, the login query of the own run and the robbery battle.
#include "activities/escort.h"

#include <algorithm>
#include <string_view>

#include "account/account.h"
#include "activities/escort_messages.h"
#include "battle/battle.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace data_escort {
// The row has static storage, so the returned reference stays valid for the whole run.
// receiveCharInfo takes the robbery limit from it and enterPrayerScene the incense ceiling.
const EsConf& esconf() {
  static constexpr EsConf kRow1{100, 3};
  return kRow1;
}
}  // namespace data_escort

namespace {
constexpr const char* kTag = "【运财】";
constexpr int kFuncEscort = 47;
constexpr int kRouterOpenEscort = 404;
constexpr int kBattleEscortRobbery = 21;
// The general amount ceiling also bounds times, refresh costs and the id of a robbed character.
constexpr std::int64_t kTimeMax = ranges::kAmountMax;

// Rows start at 2, which leaves 0 free for row_of to mean no match. Rows 8, 16, 20 and 22 share
// one text, and a number without a text yields an empty string.
const char* prompt(int row) {
  switch (row) {
    case 2:
      return "找不到小鬼了，关闭系统再试试吧";
    case 3:
      return "你邀请的好友可帮助次数用完";
    case 4:
      return "你邀请的好友不存在";
    case 5:
      return "你已经在运财了";
    case 6:
      return "今天可用的运财次数已经全部用完了，明天再来吧";
    case 7:
      return "运财开始咯，坐等收钱吧";
    case 8:
    case 16:
    case 20:
    case 22:
      return "灵钻不足，请充值购买后重试";
    case 9:
      return "您并没有在运财，试试开始运财吧";
    case 10:
      return "他已经没有在运财了";
    case 11:
      return "所选玩家不存在";
    case 12:
      return "他已经被抢过无数次了，留点钱给他吧";
    case 13:
      return "你今天已经抢够了，留点机会明天再说";
    case 14:
      return "哎呀呀，怎么能打自己呢";
    case 15:
      return "灵石已经不足，去收收钱再试试";
    case 17:
      return "上香要虔诚，怎么能够上这么多次呢";
    case 18:
      return "香的质量一般般，换一种再试试";
    case 19:
      return "你的祈愿财神已经收到，赐下了财神祝福";
    case 21:
      return "已经给你换了个小鬼了";
    case 23:
      return "哎呀呀，VIP要到4才能够法力召唤";
    case 24:
      return "阎王感受到你的祈愿，帮你运财去也";
    case 27:
      return "您的运财之旅已经全部完成，获得了丰厚的奖励";
    case 28:
      return "财神显灵，在财神庇佑下所有护送时间减半";
    case 36:
      return "该玩家正被打劫，请稍后重试";
    default:
      return "";
  }
}

// n separators yield n + 1 fields, empty ones included: "a||b" gives "a", "" and "b", and an empty
// text gives one empty field. The first field may therefore be read unchecked, but the size has to
// be tested before reading the others.
std::vector<std::string> split(std::string_view text, char sep) {
  std::vector<std::string> out;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t end = text.find(sep, at);
    if (end == std::string_view::npos) end = text.size();
    out.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

// An empty string counts as blank too, since the search finds nothing in it.
bool blank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Empty text and text with trailing junk, such as "12x", read as 0, and strtoll saturates a value
// that is too large instead of wrapping it. A broken field thus looks like a real 0, so a value
// that must not be 0 needs a range check afterwards, as in getScenInfo.
std::int64_t num(const std::string& s) {
  if (s.empty()) return 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0' ? v : 0;
}

// The result codes each handler has rows for.
struct Row {
  std::int64_t code;
  int row;
};
// The first matching pair wins. A result of 0 means the handler has no text of its own for the
// code, and the callers then fall back to another message.
int row_of(std::initializer_list<Row> rows, std::int64_t code) {
  for (const Row& r : rows) {
    if (r.code == code) return r.row;
  }
  return 0;
}
}  // namespace

void Escort::init() {
  declare_escort_messages(L.net);
  register_handlers();
  // The own run is asked for as a step of the account handover, which gives QMGetEscortEndTimePush
  // its data before the escort scene has been opened.
  L.account.handover.steps.QMGetEscortStateLogin = [this] { QMGetEscortStateLogin(); };
  L.router.register_opener(kRouterOpenEscort, [this](std::span<const Value> a) {
    QMEnterEscortScene(a.empty() ? 0 : static_cast<int>(a[0].as_int(0)));
    return Value();
  });
  auto& h = L.handlers;
  // The host asks it by name when it schedules the arrival notice.
  h.add("QMGetEscortEndTimePush", [this] { return QMGetEscortEndTimePush(); });
  h.add("escortStartBtnClick", [this] { sendMessage(protEscortLoadLearnManFace_C2S_Id); });
  h.add("escortPrayBtnClick", [this] { sendMessage(protEscortLoadCliffordFace_C2S_Id); });
  h.add("escortBackBtnClick", [this] { sendMessage(protEscortExitEscort_C2S_Id); });
  // buttonChar maps a button id to the character it stands for; a click on a button that is not
  // listed sends nothing.
  h.add("escortGhostClick", [this](int id) {
    auto it = escortSceneObjecte.buttonChar.find(id);
    if (it != escortSceneObjecte.buttonChar.end()) sendMessageGetCharInfo(it->second);
  });
  h.add("escortTipsClose", [this] {
    L.ui._uiRemoveFromParent(escortSceneObjecte.tips);
    escortSceneObjecte.tips = 0;
  });
  // Removing the box leaves the tips record alone, so the character id is still there for the
  // request that follows.
  h.add("escortRobBtnClick", [this] {
    L.ui._uiRemoveFromParent(escortSceneObjecte.tips);
    escortSceneObjecte.tips = 0;
    sendMessageInterceptChar(tips.charId);
  });
  h.add("escortRefreshBtnClick", [this] {
    // A free refresh goes at once; one for diamonds asks first, unless ticked away for today.
    const std::int64_t cost = escort_conf_No.refCost;
    // Both 0 and -1, the lowest cost the replies may bring, count as free.
    if (cost <= 0) {
      sendMessage(protEscortRefresh_C2S_Id);
      return;
    }
    const std::string question = fill_text(
        L.NSLocalizedString("是否花费%d灵钻刷新小鬼？", "escortPromptStr"), {std::to_string(cost)});
    // A false return means the question is not being asked, so the request goes out here.
    // Otherwise escortRefreshConfirm sends it after a yes.
    if (!L.ui._uiCreateCheckMsgBox(question, kBoxQuestion, "escortRefreshConfirm",
                                   "EscortSceneRefBox")) {
      sendMessage(protEscortRefresh_C2S_Id);
    }
  });
  h.add("escortRefreshConfirm", [this](int, int result) {
    if (result != 1) return;
    // The key has to stay equal to the one the question box was created with.
    L.ui.QMSetNextTime("EscortSceneRefBox", "00:00:00");
    sendMessage(protEscortRefresh_C2S_Id);
  });
  h.add("escortCallBtnClick", [this] {
    L.ui.QMMsgBoxCreateWithString(
        L.NSLocalizedString("是否花费灵钻召唤最高品质的小鬼？", "escortPromptStr"), 2,
        "escortCallConfirm");
  });
  h.add("escortCallConfirm", [this](int, int result) {
    if (result == 1) sendMessage(protEscortCallGhost_C2S_Id);
  });
  h.add("affirmPromptlyCompleteBox", [this](int, int result) {
    if (result == 1) sendMessage(protEscortClickImmediateComplete_C2S_Id);
  });
  h.add("escortFriendBtnClick", [this] { sendMessage(protEscortClickMoreFriend_C2S_Id); });
  // The friend box uses the same buttonChar map as the runners. The pick is just noted locally;
  // the server learns of it when sendStart passes it on.
  h.add("escortFriendPick", [this](int id) {
    auto it = escortSceneObjecte.buttonChar.find(id);
    if (it != escortSceneObjecte.buttonChar.end()) escortStartLogicNo.chosenFriend = it->second;
    L.ui._uiRemoveFromParent(escortSceneObjecte.friendBox);
    escortSceneObjecte.friendBox = 0;
    refreshStart();
  });
  // receiveEnterStartScene sets chosenFriend to -1, so starting without a pick sends -1 as the
  // invited character.
  h.add("escortStartRunClick", [this] { sendStart(escortStartLogicNo.chosenFriend); });
  h.add("escortStartClose", [this] { closeStart(); });
  h.add("escortIncenseClick", [this](int id) {
    auto it = escortSceneObjecte.buttonIncense.find(id);
    if (it == escortSceneObjecte.buttonIncense.end()) return;
    // Incense 3 is the kind paid for in diamonds, so it is confirmed first; the other kinds are
    // sent at once.
    if (it->second == 3) {
      L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString("是否花费灵钻上高香？", "escortPromptStr"),
                                    2, "escortIncenseConfirm");
    } else {
      sendMessageIncense(it->second);
    }
  });
  h.add("escortIncenseConfirm", [this](int, int result) {
    if (result == 1) sendMessageIncense(3);
  });
  // This just asks the server. The prayer view is closed by receiveExitPrayerScene when the reply
  // reports success, whereas the start view closes at once without a request.
  h.add("escortPrayClose", [this] {
    if (escortPrayLogicNo.isOpen) sendMessage(protEscortExitCliffordFace_C2S_Id);
  });
}

// reg wraps a member function in a callback that drops the protocol id. The callbacks hold this,
// so the Escort object has to live as long as the network layer may call them.
void Escort::register_handlers() {
  auto reg = [this](int id, void (Escort::*fn)(Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  reg(protEscortLoadEscortFace_S2C_Id, &Escort::enterReceive);
  reg(protEscortClickEmissary_S2C_Id, &Escort::receiveCharInfo);
  reg(protEscortLoadLearnManFace_S2C_Id, &Escort::receiveEnterStartScene);
  reg(protEscortClickMoreFriend_S2C_Id, &Escort::receiveFriendList);
  reg(protEscortClickStartEscort_S2C_Id, &Escort::receiveStartTransport);
  reg(protEscortClickImmediateComplete_S2C_Id, &Escort::completedImmediately);
  reg(protEscortStartBuddha_S2C_Id, &Escort::receiveGoldOpen);
  reg(protEscortHaveCharComplete_S2C_Id, &Escort::receiveComplete);
  reg(protEscortClickIntercept_S2C_Id, &Escort::receiveInterceptChar);
  reg(protEscortLoadCliffordFace_S2C_Id, &Escort::enterPrayerScene);
  reg(protEscortClickIncense_S2C_Id, &Escort::receiveIncense);
  reg(protEscortExitCliffordFace_S2C_Id, &Escort::receiveExitPrayerScene);
  reg(protEscortHaveCharIncense_S2C_Id, &Escort::receivePushIncense);
  reg(protEscortExitEscort_S2C_Id, &Escort::receiveExitEscort);
  reg(protEscortMineComplete_S2C_Id, &Escort::receiveCompleteMine);
  reg(protEscortRefresh_S2C_Id, &Escort::receiveRefresh);
  reg(protEscortCallGhost_S2C_Id, &Escort::receiveCallGhost);
  reg(protEscortLoginGetState_S2C_Id, &Escort::loginReceive);
}

// Puts the records back to their defaults. Sprite ids held in escortSceneObjecte are merely
// forgotten here; the sprites themselves are not removed.
void Escort::reset_for_entry() {
  escort_conf_No = {};
  escortStartLogicNo = {};
  escortPrayLogicNo = {};
  tips = {};
  escortSceneObjecte = {};
}

std::string Escort::text(int row) const {
  return L.NSLocalizedString(prompt(row), "escortPromptStr");
}
void Escort::fail(const std::string& t) const {
  L.ui.QMMsgTextCreateWithString(t, kToastFailure);
}
void Escort::ok(const std::string& t) const {
  L.ui.QMMsgTextCreateWithString(t, 0);
}
void Escort::fail_code(std::int64_t code) const {
  fail(L.net.QMGetErrstr(code));
}
// Logs the name and value of what it refuses. The handlers call it before they store anything from
// the message, so a refused reply leaves the earlier records standing.
bool Escort::in_range(std::string_view what, std::int64_t v, std::int64_t lo,
                      std::int64_t hi) const {
  if (ranges::within(v, lo, hi)) return true;
  L._LogInfo(kTag, std::string(what) + " out of range: " + std::to_string(v));
  return false;
}

// ---- Entries --------------------------------------------------------------------------------

void Escort::QMEnterEscortScene(int arg) {
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncEscort)) {
    fail(L.NSLocalizedString("功能暂未开放", "escortPromptStr"));
    return;
  }
  // Noted before the request goes out, because the scene is built later, when enterReceive accepts
  // the reply.
  escort_conf_No.enterArg = arg;
  sendMessage(protEscortLoadEscortFace_C2S_Id);
}

// The records are cleared before asking, so a run left over from an earlier login cannot linger if
// the reply fails or is refused.
void Escort::QMGetEscortStateLogin() {
  reset_for_entry();
  sendMessage(protEscortLoginGetState_C2S_Id);
}

// Gives the time left until arrival, or -1 for no notice. An end at 5000 with the server clock at
// 4940 gives 60; from 5000 on the result is -1, as it is when no run is in progress.
std::int64_t Escort::QMGetEscortEndTimePush() const {
  if (escort_conf_No.state != 1) return -1;
  const std::int64_t left = escort_conf_No.escort_endTime - L.host.CQMUtilGetServerTime();
  return left > 0 ? left : -1;
}

// ---- Senders --------------------------------------------------------------------------------

void Escort::sendMessage(int protId) {
  // The busy indicator started after the send is stopped in the first line of the reply handlers,
  // ahead of their early returns, so a failed or refused reply does not leave it running.
  L.net.send(protId);
  L.host.CQMStartRequestRunning();
}
void Escort::sendMessageGetCharInfo(std::int64_t charId) {
  L.net.send(protEscortClickEmissary_C2S_Id, {{"clickedCharId", charId}});
  L.host.CQMStartRequestRunning();
}
void Escort::sendStart(std::int64_t charId) {
  L.net.send(protEscortClickStartEscort_C2S_Id, {{"inviteFriendCharId", charId}});
  L.host.CQMStartRequestRunning();
}
void Escort::sendMessageInterceptChar(std::int64_t charId) {
  L.net.send(protEscortClickIntercept_C2S_Id, {{"beInterceptCharId", charId}});
  L.host.CQMStartRequestRunning();
}
void Escort::sendMessageIncense(int incenseId) {
  L.net.send(protEscortClickIncense_C2S_Id, {{"incenseId", incenseId}});
  L.host.CQMStartRequestRunning();
}

// ---- Replies and pushes ---------------------------------------------------------------------

void Escort::enterReceive(Message& m) {
  L.host.CQMStopRequestRunning();
  // There is no isOpen gate here, since this is the reply that gets the scene built.
  if (m.i("result") != 0) return;
  auto& c = escort_conf_No;
  const std::int64_t rob = m.i("interceptTodayRemainCount"), help = m.i("helpFriendTodayCount"),
                     runs = m.i("escortTodayRemainCount");
  // Testing the smallest and the largest covers all three counts: 3, -1 and 5 are refused because
  // of the -1 before any of them is stored.
  if (!in_range("day's counts", std::min({rob, help, runs}), 0, ranges::kCountMax) ||
      !in_range("day's counts", std::max({rob, help, runs}), 0, ranges::kCountMax))
    return;
  c.interceptTodayRemainCount = rob;
  c.helpFriendTodayCount = help;
  c.escortTodayRemainCount = runs;
  getScenInfo(m);
  buildScene();
}

void Escort::receiveCharInfo(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return fail(text(2));
  EscortCharTips t;
  // The character id is read back from the request that was sent; the other details come from the
  // reply.
  t.charId = L.net.QMProtGet(protEscortClickEmissary_C2S_Id)->i("clickedCharId");
  t.name = m.s("charName");
  t.level = m.i("charLevel");
  t.robbed = m.i("beInterceptedCount");
  t.robLimit = data_escort::esconf().suffer_num;
  t.endTime = m.i("endTime");
  t.guardId = m.i("helpFriendCharId");
  t.guardName = m.s("helpFriendCharName");
  const std::string gain = m.s("beinterceptedGain");
  if (gain != "empty" && !gain.empty()) {
    // "120|30" gives 120 money and 30 soul, and "120" alone gives 0 soul. split returns at least
    // one field, so parts[0] exists.
    auto parts = split(gain, '|');
    t.gainMoney = num(parts[0]);
    t.gainSoul = parts.size() > 1 ? num(parts[1]) : 0;
  }
  t.isBeIntercepting = m.i("isBeIntercepting") == 1 ? 1 : 0;
  // The checks run on the local copy, so a value out of range leaves the previous tips in place
  // and builds no box.
  for (std::int64_t v : {t.level, t.robbed, t.gainMoney, t.gainSoul}) {
    if (!in_range("runner detail", v, 0, ranges::kAmountMax)) return;
  }
  tips = t;
  buildTips();
}

void Escort::receiveEnterStartScene(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return fail(text(2));
  const std::int64_t grade = m.i("emissary"), cost = m.i("flushDiamond"),
                     count = m.i("flushTodayCount");
  if (!in_range("runner grade", grade, 1, 5) || !in_range("refresh cost", cost, -1, kTimeMax) ||
      !in_range("refreshes today", count, 0, ranges::kCountMax))
    return;
  auto& s = escortStartLogicNo;
  s.recentFriends.clear();
  s.friends.clear();
  s.chosenFriend = -1;
  s.messengerId = static_cast<int>(grade);
  escort_conf_No.refCost = cost;
  s.flushTodayCount = count;
  const std::string recent = m.s("recentInviteFriends");
  if (recent != "empty") {
    for (const std::string& rec : split(recent, '|')) {
      if (blank(rec)) continue;
      auto f = split(rec, ';');
      // A recent friend's record has three fields. The third goes into the slot that
      // receiveFriendList fills from the fifth field of a full record, and the values such a
      // record lacks are stored as 0.
      if (f.size() < 3) continue;
      s.recentFriends.push_back({num(f[0]), f[1], 0, 0, num(f[2]), 0, 0});
    }
  }
  buildStart();
}

void Escort::receiveFriendList(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortStartLogicNo.isOpen) return;
  if (m.i("result") != 0) return;
  auto& list = escortStartLogicNo.friends;
  list.clear();
  const std::string all = m.s("friends");
  if (all != "empty") {
    for (const std::string& rec : split(all, '|')) {
      if (blank(rec)) continue;
      auto f = split(rec, ';');
      if (f.size() < 7) continue;
      list.push_back({num(f[0]), f[1], num(f[2]), num(f[3]), num(f[4]), num(f[5]), num(f[6])});
    }
  }
  // A higher count comes first, and power decides between equal counts: with count/power pairs
  // 2/10, 2/50 and 3/1 the order becomes 3/1, 2/50, 2/10. Full ties keep the order in which they
  // arrived.
  std::stable_sort(list.begin(), list.end(), [](const EscortFriend& a, const EscortFriend& b) {
    return a.count != b.count ? a.count > b.count : a.power > b.power;
  });
  buildFriendBox();
}

void Escort::receiveStartTransport(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortStartLogicNo.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    // Codes with a row get their own text; for the others the network layer's error string is
    // shown.
    int row = row_of({{-2, 3}, {-3, 4}, {-4, 5}, {-5, 6}}, r);
    return row ? fail(text(row)) : fail_code(r);
  }
  const std::int64_t end = m.i("endTime"), need = m.i("needTime"), grade = m.i("emissary");
  if (!in_range("run times", end, 0, kTimeMax) || !in_range("run times", need, 1, kTimeMax) ||
      !in_range("runner grade", grade, 1, 5))
    return;
  ok(text(7));
  // escortStartSceneLogicFunc.start
  closeStart();
  auto& c = escort_conf_No;
  // The used run is counted off locally, as the count itself is read just in enterReceive. It
  // stops at 0.
  if (c.escortTodayRemainCount > 0) --c.escortTodayRemainCount;
  c.state = m.i("state") == 1 ? 1 : 0;
  c.escort_endTime = end;
  c.emissary = static_cast<int>(grade);
  c.needTime = need;
  // Button index 2 goes with a run in progress; completedImmediately and receiveCompleteMine set
  // it back to 1. An id of 0 means there is no button to switch.
  if (escortSceneObjecte.startBtv) L.host.CQMSetNewButtonIndex(escortSceneObjecte.startBtv, 2);
  showMoney(false);
  showEscortNum();
  // own lives on the stack, so afreshMessenger must not keep the pointer after it returns.
  EscortRunner own{L.g.globalCharId, c.emissary, end, need, 0};
  afreshMessenger(L.g.globalCharId, &own);
}

void Escort::completedImmediately(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    // Unlike in the other handlers, an unlisted code gets one general text here and not the
    // network layer's error string.
    int row = row_of({{-2, 8}, {-3, 9}}, r);
    return fail(row ? text(row) : L.NSLocalizedString("立即完成失败", "escortPromptStr"));
  }
  // escortLogicFunc.complete
  auto& c = escort_conf_No;
  c.state = m.i("state") == 1 ? 1 : 0;
  const std::int64_t end = m.i("endTime");
  // The completion has already succeeded, so a bad end time or grade does not refuse the reply:
  // the old value stays and the view is still refreshed.
  if (ranges::within(end, -1, kTimeMax)) c.escort_endTime = end;
  const std::int64_t grade = m.i("emissary");
  if (ranges::within(grade, 1, 5)) c.emissary = static_cast<int>(grade);
  if (escortSceneObjecte.startBtv) L.host.CQMSetNewButtonIndex(escortSceneObjecte.startBtv, 1);
  showMoney(false);
  showEscortNum();
  afreshMessenger(L.g.globalCharId, nullptr);
}

void Escort::receiveGoldOpen(Message& m) {
  // A push answers no request, so no busy indicator is stopped here, nor in receiveComplete and
  // receivePushIncense.
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return;
  ok(text(28));
  // getScenInfo clears the runners' sprites and refills their records, so drawRunners has to
  // follow or the road would stay empty.
  getScenInfo(m);
  drawRunners();
  QMEscortGhostMove();
  if (escortPrayLogicNo.isOpen) drawPray();
}

void Escort::receiveComplete(Message& m) {
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return;
  // escortLogicFunc.getPushComplete
  const std::int64_t newId = m.i("newCharId");
  // -1 means that no new runner takes the place of the old one.
  if (newId == -1) return afreshMessenger(m.i("oldCharId"), nullptr);
  EscortRunner r{newId, static_cast<int>(m.i("newEmissaryId")), m.i("newEndTime"),
                 m.i("newNeedTime"), 0};
  // A replacement with bad values is not put on the road, yet the old runner is still taken care
  // of, so one bad field does not leave an arrived runner standing.
  if (!in_range("runner grade", r.emissary, 1, 5) ||
      !in_range("runner times", r.endTime, 0, kTimeMax) ||
      !in_range("runner times", r.needTime, 1, kTimeMax))
    return afreshMessenger(m.i("oldCharId"), nullptr);
  afreshMessenger(m.i("oldCharId"), nullptr);
  afreshMessenger(newId, &r);
}

void Escort::receiveInterceptChar(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    int row = row_of({{-1, 14}, {-2, 10}, {-3, 11}, {-4, 12}, {-5, 13}, {-6, 36}}, r);
    return row ? fail(text(row)) : fail_code(r);
  }
  const std::int64_t victim = m.i("battleCharId");
  // The battle is fought against the character named in the reply, and an id below 1 starts none.
  if (!in_range("robbed character", victim, 1, kTimeMax)) return;
  L.battle.QMEnterBattleNew(kBattleEscortRobbery, victim, 0);
}

void Escort::enterPrayerScene(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return;
  // escortLogicFunc.enterPrayScene
  const std::int64_t value = m.i("incenseValue"), ends = m.i("endTimeBuddha");
  if (!in_range("incense", value, 0, ranges::kCountMax) ||
      !in_range("God of Wealth time", ends, -1, kTimeMax))
    return;
  auto& p = escortPrayLogicNo;
  // A value outside 0 to 3 is pulled to the nearer end here, so 7 becomes 3 and -1 becomes 0,
  // whereas getScenInfo turns both into 0.
  escort_conf_No.isAdditionalToday =
      static_cast<int>(std::clamp<std::int64_t>(m.i("isAdditionalToday"), 0, 3));
  p.isBuddha = m.i("isBuddha") == 1 ? 1 : 0;
  p.endTimeBuddha = ends;
  p.incenseValue = value;
  p.maxIncense = data_escort::esconf().max_incense;
  // Offerings are gathered from pushes while the prayer view is open, so a newly opened view
  // starts with an empty list.
  p.offerings.clear();
  buildPray();
}

void Escort::receiveIncense(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortPrayLogicNo.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    int row = row_of({{-2, 15}, {-3, 16}, {-4, 17}, {-5, 18}}, r);
    return row ? fail(text(row)) : fail_code(r);
  }
  // The incense kind stored below comes from the request that was sent. The incense value is not
  // touched here; receivePushIncense updates it.
  ok(text(19));
  // escortPraySceneLogicFunc.Incense
  escort_conf_No.isAdditionalToday =
      static_cast<int>(L.net.QMProtGet(protEscortClickIncense_C2S_Id)->i("incenseId"));
  drawPray();
  showMoney(false);
}

void Escort::receiveExitPrayerScene(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortPrayLogicNo.isOpen) return;
  if (m.i("result") != 0) return;
  closePray();
}

void Escort::receivePushIncense(Message& m) {
  if (!escort_conf_No.isOpen || !escortPrayLogicNo.isOpen) return;
  if (m.i("result") != 0) return;
  const std::int64_t value = m.i("incenseValue"), ends = m.i("endTimeBuddha");
  if (!in_range("incense", value, 0, ranges::kCountMax) ||
      !in_range("God of Wealth time", ends, -1, kTimeMax))
    return;
  auto& p = escortPrayLogicNo;
  // This comes after the range checks, so a refused push adds no offering.
  p.offerings.push_back({m.i("incenseCharId"), m.i("incenseType"), m.s("incenseCharName")});
  // Keeps the four newest offerings: when a fifth is appended, the oldest, at the front, goes.
  if (p.offerings.size() > 4) p.offerings.erase(p.offerings.begin());
  p.isBuddha = m.i("isBuddha") == 1 ? 1 : 0;
  p.endTimeBuddha = ends;
  p.incenseValue = value;
  drawPray();
}

void Escort::receiveExitEscort(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return;
  // The back button merely sends the request, so the scene stays up until the server has agreed.
  closeScene();
}

void Escort::receiveCompleteMine(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen) return;
  if (m.i("result") != 0) return;
  ok(text(27));
  // escort_endTime keeps its old value; state 0 alone is enough to make QMGetEscortEndTimePush
  // return -1.
  escort_conf_No.state = 0;
  if (escortSceneObjecte.startBtv) L.host.CQMSetNewButtonIndex(escortSceneObjecte.startBtv, 1);
  showMoney(false);
  showEscortNum();
  afreshMessenger(L.g.globalCharId, nullptr);
}

void Escort::receiveRefresh(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortStartLogicNo.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    int row = row_of({{-1, 20}, {-5, 6}}, r);
    return row ? fail(text(row)) : fail_code(r);
  }
  const std::int64_t grade = m.i("emissary"), cost = m.i("flushDiamond"),
                     count = m.i("flushTodayCount");
  if (!in_range("runner grade", grade, 1, 5) || !in_range("refresh cost", cost, -1, kTimeMax) ||
      !in_range("refreshes today", count, 0, ranges::kCountMax))
    return;
  ok(text(21));
  // This is the price of the next refresh, by which escortRefreshBtnClick decides whether to ask
  // first.
  escort_conf_No.refCost = cost;
  escortStartLogicNo.messengerId = static_cast<int>(grade);
  escortStartLogicNo.refCountToday = count;
  refreshStart();
}

void Escort::receiveCallGhost(Message& m) {
  L.host.CQMStopRequestRunning();
  if (!escort_conf_No.isOpen || !escortStartLogicNo.isOpen) return;
  const std::int64_t r = m.i("result");
  if (r != 0) {
    int row = row_of({{-2, 22}, {-3, 23}, {-5, 6}}, r);
    return row ? fail(text(row)) : fail_code(r);
  }
  const std::int64_t grade = m.i("emissary");
  if (!in_range("runner grade", grade, 1, 5)) return;
  ok(text(24));
  // A call changes just the grade of the runner on offer; the refresh cost stays as it was.
  escortStartLogicNo.messengerId = static_cast<int>(grade);
  refreshStart();
}

void Escort::loginReceive(Message& m) {
  L.host.CQMStopRequestRunning();
  if (m.i("result") != 0) return;
  const std::int64_t state = m.i("state"), end = m.i("endTime");
  // No isOpen gate applies, as the login query runs without the scene. Both values are checked
  // before either is stored, so a refused reply leaves the cleared record from
  // QMGetEscortStateLogin, and a state of -1 is accepted and stored as 0.
  if (!in_range("own run state", state, -1, 1) || !in_range("arrival", end, -1, kTimeMax)) return;
  escort_conf_No.state = state == 1 ? 1 : 0;
  escort_conf_No.escort_endTime = end;
}

// escortLogicFunc.getScenInfo: the run state and the runners.
void Escort::getScenInfo(Message& m) {
  auto& c = escort_conf_No;
  const std::int64_t state = m.i("state"), end = m.i("endTime"), need = m.i("needTime");
  // The four run fields are judged one by one: one out of range keeps its old value and does not
  // hold up the others or the runner list.
  if (ranges::within(state, -1, 1)) c.state = state == 1 ? 1 : 0;
  if (ranges::within(end, -1, kTimeMax)) c.escort_endTime = end;
  if (ranges::within(need, -1, kTimeMax)) c.needTime = need;
  const std::int64_t grade = m.i("emissary");
  if (ranges::within(grade, 1, 5)) c.emissary = static_cast<int>(grade);
  const std::int64_t incense = m.i("isAdditionalToday");
  // Here a value out of range resets the field to 0 instead of keeping the old one.
  c.isAdditionalToday = ranges::within(incense, 0, 3) ? static_cast<int>(incense) : 0;
  // The road's runners are drawn anew from the list: the ones standing go with their records.
  clear_runner_objects();
  c.runners.clear();
  const std::string list = m.s("charList");
  // The old runners are already gone at this point, so "empty" leaves the road without any.
  if (list == "empty") return;
  for (const std::string& rec : split(list, '|')) {
    if (blank(rec)) break;
    auto f = split(rec, ';');
    if (f.size() < 4) continue;
    // "1001;3;5000;600" reads as character 1001 with grade 3, end time 5000 and needed time 600.
    // The grade is clamped, not refused: 9 becomes 5, and an unreadable one, which num gives as 0,
    // becomes 1.
    EscortRunner r{num(f[0]), static_cast<int>(std::clamp<std::int64_t>(num(f[1]), 1, 5)),
                   num(f[2]), num(f[3]), 0};
    // num reads junk as 0, so a record with a broken id or needed time is caught here. It is
    // logged and skipped, and the records after it are still read.
    if (r.charId <= 0 || !ranges::within(r.endTime, 0, kTimeMax) ||
        !ranges::within(r.needTime, 1, kTimeMax)) {
      L._LogInfo(kTag, "runner dropped: " + rec);
      continue;
    }
    c.runners.push_back(r);
  }
}

}  // namespace qm
