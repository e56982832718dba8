/*
 * Runs the feedback activity screen: it lists activities, shows the things to achieve in the
 * selected one and claims their rewards. The server's list text fills ActivityArray, and a click
 * on an activity button asks for that activity's things. The reply rebuilds the things and their
 * claim buttons, and a successful claim repeats the click to fetch fresh states. Activity buttons
 * and ActivityArray rows are matched by index, so the two must be kept in the same order.
 */
#include "shop/feedback.h"

#include <algorithm>

#include "account/account.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "hud/main_ui.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/gifts.h"
#include "shop/screen_kit.h"
#include "shop/shop_messages.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kTag = "【回馈活动】";
constexpr int kIconFeedback = 30;
// Text colours of the list: kClaimable marks a thing in state 1, kGrey its rewards and the labels
// of things that cannot be claimed.
constexpr int kClaimable = 0x70E912;
constexpr int kGrey = 0x9A9A9A;
}  // namespace

// Splits records at "|" and their fields at "_": "1_a|2_b" becomes {{"1","a"},{"2","b"}}.
std::vector<std::vector<std::string>> FeedBackDataSplit(const std::string& text) {
  std::vector<std::vector<std::string>> out;
  for (const std::string& piece : QMUtilStringSplit2(text, "|")) {
    out.push_back(QMUtilStringSplit(piece, "_"));
  }
  return out;
}

// Conditions 101 to 105 pick the five formats in order, so 101 with target 5 reads "任意装备强化到5级".
// Other codes give an empty text.
std::string Feedback::condition_text(std::int64_t condition, std::int64_t target) {
  static constexpr const char* kFormats[] = {"任意装备强化到%d级", "获得一颗%d级宝石",
                                             "通天塔前进到%d层", "通关%s", "任意坐骑培养到%d阶"};
  if (condition < 101 || condition > 105) return "";
  // Read through their context once: the list is drawn again at every answer.
  if (conditionFormats_[0].empty()) {
    // All five are filled together, which is why testing the first one is enough to know whether
    // they are there.
    for (std::size_t k = 0; k < std::size(kFormats); ++k) {
      conditionFormats_[k] = L.NSLocalizedString(kFormats[k], "回馈活动");
    }
  }
  const std::string& format = conditionFormats_[static_cast<std::size_t>(condition - 101)];
  // Target 15000 shows as floor 1 and 15099 as floor 100. A target outside that span is printed as
  // it came.
  if (condition == 103 && target >= 15000 && target <= 15099) {
    // Floor ids run from 15000, the first floor.
    return fill_text(format, {std::to_string(target - 15000 + 1)});
  }
  // This format takes a name. Without one the code falls through and prints the target's number
  // instead.
  if (condition == 104) {
    const std::string name = L.ui.getResourcesName(target);
    if (!name.empty()) return fill_text(format, {name});
  }
  return fill_text(format, {std::to_string(target)});
}

// The callbacks registered here capture this object, so it has to outlive the net, handler, router
// and hud registries that hold them.
void Feedback::init() {
  namespace P = Prot_FeedBack_Id;
  // The values "empty" and -1 listed here are the same ones the handlers below test for as
  // carrying no data.
  L.net.QMProtInclude("Prot_FeedBack_Id",
                      {
                          {P::CS_Interface, {}},
                          {P::SC_Interface, {{"Activity", "empty"}}},
                          {P::CS_GetData, {{"ActivityId", -1}}},
                          {P::SC_OnGetData, {{"Thing", ""}, {"Reward", ""}}},
                          {P::CS_GetGiftBag, {{"ActivityId", -1}, {"ThingId", -1}}},
                          {P::SC_OnGetGiftBag, {{"Result", -1}}},
                          {P::SC_Notice, {{"activityId", -1}}},
                          {P::SC_NoticeReward, {{"isReward", -1}}},
                      });
  L.net.QMProtRegHandler(P::SC_Interface,
                         [this](int fd, Message& m) { MsgFeedBackLoadFace(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnGetData,
                         [this](int fd, Message& m) { MsgFeedBackGetThink(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnGetGiftBag,
                         [this](int fd, Message& m) { MsgFeedBackGetGiftBag(fd, m); });
  L.net.QMProtRegHandler(P::SC_Notice, [this](int fd, Message& m) { MsgFeedBackNotice(fd, m); });
  L.net.QMProtRegHandler(P::SC_NoticeReward,
                         [this](int fd, Message& m) { MsgFeedBackNoticeRewardNum(fd, m); });
  auto& h = L.handlers;
  // The screen's buttons refer to these handlers by name, so a name changed here must also change
  // where the buttons are made.
  h.add("FeedBackClickHuodongButton", [this](int button) { FeedBackClickHuodongButton(button); });
  h.add("FeedBackClickClaim", [this](int button) {
    // A button that is no longer in the map, because the list was redrawn, sends nothing.
    auto it = claimButtons.find(button);
    if (it != claimButtons.end()) MsgFeedBackGetGiftBagToc(selected_activity(), it->second);
  });
  h.add("FeedBackClose", [this] { close(); });
  h.add("FeedBackDestructor", [this] { destructor(); });
  L.router.register_opener(QMgameFunctionType::openFeedBack, [this](std::span<const Value> args) {
    createQMFeedbackUI(args.empty() ? std::string() : args[0].as_text());
    return Value();
  });
  L.hud.neighbours.QMGetFeedbackActivityNum = [this] { return QMGetFeedbackActivityNum(); };
  L.hud.neighbours.isRewardNum = [this] { return static_cast<int>(isRewardNum); };
  L.hud.neighbours.MsgFeedBackLoadFaceToc = [this] { MsgFeedBackLoadFaceToc(); };
}

// Closing comes first because it only acts while feedBackUI is set. The clears after it are needed
// when no screen was open. The reward count goes back to -1, meaning not yet reported.
void Feedback::reset_for_entry() {
  if (feedBackUI != 0) close();
  ActivityArray.clear();
  things.clear();
  curActivityBtn = 0;
  isRewardNum = -1;
}

// The running state started here is ended by the reply's handler, MsgFeedBackLoadFace; the other
// requests are paired with their handlers in the same way.
void Feedback::MsgFeedBackLoadFaceToc() {
  L.host.CQMStartRequestRunning();
  L.net.send(Prot_FeedBack_Id::CS_Interface);
}

void Feedback::MsgFeedBackGetThinkToc(std::int64_t activityId) {
  L.host.CQMStartRequestRunning();
  L.net.send(Prot_FeedBack_Id::CS_GetData, {{"ActivityId", activityId}});
}

void Feedback::MsgFeedBackGetGiftBagToc(std::int64_t activityId, std::int64_t thingId) {
  // The running state starts only when send_once reports a positive result, since it is the reply
  // that ends it.
  if (L.net.send_once(Prot_FeedBack_Id::CS_GetGiftBag, {Prot_FeedBack_Id::SC_OnGetGiftBag},
                      {{"ActivityId", activityId}, {"ThingId", thingId}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

// The first answer only settles whether the main bar shows the feedback button. Any later answer
// opens the screen.
void Feedback::MsgFeedBackLoadFace(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::string text = m.s("Activity");
  // An empty answer leaves ActivityArray as it was.
  if (!text.empty() && text != "empty") {
    ActivityArray.clear();
    for (auto& a : FeedBackDataSplit(text)) {
      // An activity without its six fields cannot be shown or asked for.
      if (a.size() < 6 || !ranges::count(number_or(a[0], -1))) {
        L._LogInfo(kTag, "活动记录无效，略过");
        continue;
      }
      ActivityArray.push_back(std::move(a));
    }
  }
  bool& first = L.account.handover.isFirstRequestFeedBack;
  if (!first) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openFeedBack, {Value(text)});
    return;
  }
  // Cleared before the bar is updated, so the next answer takes the branch above and opens the
  // screen.
  first = false;
  if (!text.empty() && !ActivityArray.empty()) {
    L.hud.mainOpen.QMMainUIFeedBackShow();
    // A bar drawn while the count was 0 left the button out: draw it with the button.
    L.hud.mainUi.QMDrawMainUIRightBar();
    L.hud.icons.QMResetMainUIIconFlag(kIconFeedback, 1);
  } else {
    L.hud.mainOpen.QMMainUIFeedBackHide();
  }
}

void Feedback::MsgFeedBackGetThink(int, Message& m) {
  L.host.CQMStopRequestRunning();
  createActivityThing(m.s("Thing"), m.s("Reward"));
}

// On success the selected activity is requested again, so the claimed state shown is the server's
// and not a local guess. Any other result shows its error text.
void Feedback::MsgFeedBackGetGiftBag(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("Result");
  if (result == 0) {
    if (curActivityBtn != 0) FeedBackClickHuodongButton(curActivityBtn);
    return;
  }
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

// The icon is flagged whichever activity the notice names, but the list is fetched again only if
// that activity is the one on screen.
void Feedback::MsgFeedBackNotice(int, Message& m) {
  L.hud.icons.QMResetMainUIIconFlag(kIconFeedback, 1);
  if (feedBackUI == 0 || curActivityBtn == 0) return;
  if (selected_activity() == m.i("activityId")) FeedBackClickHuodongButton(curActivityBtn);
}

// A count of 0 is stored but does not clear the icon flag here; that happens in destructor when
// the screen goes.
void Feedback::MsgFeedBackNoticeRewardNum(int, Message& m) {
  const std::int64_t n = m.i("isReward");
  if (n == -1) return;
  if (!ranges::count(n)) {
    L._LogInfo(kTag, "可领取数超出范围: " + m.s("isReward"));
    return;
  }
  isRewardNum = n;
  if (n > 0) L.hud.icons.QMResetMainUIIconFlag(kIconFeedback, 1);
}

// Finds the selected button's position and reads the id from the row at the same position. The
// size test covers a list refilled with fewer rows than there are buttons. Returns -1 when nothing
// is selected.
std::int64_t Feedback::selected_activity() const {
  for (std::size_t k = 0; k < activityButtons.size(); ++k) {
    if (activityButtons[k] == curActivityBtn && k < ActivityArray.size()) {
      return number_or(ActivityArray[k][0], -1);
    }
  }
  return -1;
}

// ---- The screen ---------------------------------------------------------------------------------

void Feedback::createQMFeedbackUI(const std::string& activityText) {
  if (!activityText.empty() && activityText != "empty") {
    ActivityArray.clear();
    for (auto& a : FeedBackDataSplit(activityText)) {
      if (a.size() >= 6 && ranges::count(number_or(a[0], -1)))
        ActivityArray.push_back(std::move(a));
    }
  }
  if (feedBackUI != 0) close();
  // With the screen opened by whatever road, the next list answer must no longer count as the
  // first.
  L.account.handover.isFirstRequestFeedBack = false;
  ThinScreen s = open_thin_screen(L, "回馈活动", "FeedBackClose", "FeedBackDestructor");
  feedBackUI = s.root;
  activityButtons.clear();
  for (std::size_t k = 0; k < ActivityArray.size(); ++k) {
    // Buttons run downwards in steps of 70: 640, 570, 500 and so on.
    int b = thin_button(L, s.root, ActivityArray[k][1], "FeedBackClickHuodongButton", 150,
                        640 - 70.0 * static_cast<double>(k));
    L.host.CQMSpriteSetTag(b, static_cast<int>(k) + 1);
    activityButtons.push_back(b);
  }
  descLabel_ = thin_label(L, s.root, "", 300, 650);
  // The things get a node of their own, so redrawing them can empty it without touching the
  // activity buttons or the description.
  thingsNode_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(s.root, thingsNode_, std::nullopt, std::nullopt);
  // Selecting the first activity sends its request at once; the things appear when the reply
  // comes.
  if (!activityButtons.empty()) FeedBackClickHuodongButton(activityButtons.front());
}

void Feedback::FeedBackClickHuodongButton(int button) {
  auto it = std::find(activityButtons.begin(), activityButtons.end(), button);
  if (it == activityButtons.end()) return;
  curActivityBtn = button;
  const auto& a = ActivityArray[static_cast<std::size_t>(it - activityButtons.begin())];
  // An end of "-1" means no end and is shown as permanent; other values are shown as sent.
  const std::string until = a[4] == "-1" ? "永久" : a[4];
  if (descLabel_) L.ui._uiSetQMLabelTTFString(descLabel_, a[2] + "（截止：" + until + "）");
  MsgFeedBackGetThinkToc(number_or(a[0], -1));
}

// A thing's fields 1 to 4 are id, condition, target and state; field 0 is not read. Reward groups
// are split at "|" and line up with the things by position. Inside a group, "3001_2,-1_50" means 2
// of item 3001 and 50 of currency -1.
void Feedback::createActivityThing(const std::string& thingText, const std::string& rewardText) {
  things.clear();
  const auto rewardGroups = QMUtilStringSplit2(rewardText, "|");
  std::size_t k = 0;
  for (const auto& f : FeedBackDataSplit(thingText)) {
    // Counted before the checks, so a skipped record still uses up its reward group and the later
    // things keep their own.
    const std::size_t group = k++;
    if (f.size() < 5) continue;
    FeedbackThing t;
    t.id = number_or(f[1], -1);
    t.condition = number_or(f[2], -1);
    t.target = number_or(f[3], -1);
    const std::int64_t state = number_or(f[4], -1);
    // State 0 is not reached, 1 can be claimed and 2 is already claimed.
    if (!ranges::count(t.id) || !ranges::count(t.target) || state < 0 || state > 2) {
      L._LogInfo(kTag, "事项记录无效，略过");
      continue;
    }
    t.state = static_cast<int>(state);
    if (group < rewardGroups.size()) {
      for (const std::string& r : QMUtilStringSplit2(rewardGroups[group], ",")) {
        auto p = QMUtilStringSplit(r, "_");
        // A malformed reward is dropped alone; the thing and its other rewards stay.
        if (p.size() != 2) continue;
        std::int64_t id = number_or(p[0], 0), n = number_or(p[1], -1);
        // Negative ids are allowed because they are currency codes, hence a limit on both sides;
        // only 0 is refused.
        if (id == 0 || !ranges::count(n) || id < -ranges::kCountMax || id > ranges::kCountMax) {
          continue;
        }
        t.rewards.push_back({id, n});
      }
    }
    things.push_back(std::move(t));
  }
  // The things are stored even without a screen; only the drawing is skipped.
  if (feedBackUI == 0 || thingsNode_ == 0) return;
  L.ui._uiRemoveAllChildren(thingsNode_);
  // Cleared along with the nodes, so that no old button stays tied to a thing id.
  claimButtons.clear();
  double y = 590;
  for (const FeedbackThing& t : things) {
    std::string line = condition_text(t.condition, t.target);
    std::string rewards;
    for (const auto& [id, n] : t.rewards) {
      // A currency (a negative code) is named as the gift centre names it.
      std::string reward;
      if (id < 0) {
        reward = gift_tip_text(L, static_cast<int>(id), n);
      } else {
        const std::string name = L.ui.getResourcesName(id);
        reward = (name.empty() ? std::to_string(id) : name) + " × " + std::to_string(n);
      }
      rewards += (rewards.empty() ? "" : "，") + reward;
    }
    thin_label(L, thingsNode_, line, 300, y, t.state == 1 ? kClaimable : 0xFFFFFF);
    thin_label(L, thingsNode_, rewards, 300, y - 28, kGrey, 18);
    if (t.state == 1) {
      // The map from button to thing id is what the FeedBackClickClaim handler reads to know which
      // reward to ask for.
      claimButtons[thin_button(L, thingsNode_, "领取", "FeedBackClickClaim", 880, y - 14)] = t.id;
    } else {
      thin_label(L, thingsNode_, t.state == 2 ? "已领取" : "未达成", 840, y - 14, kGrey);
    }
    y -= 80;
  }
}

// Removing the root may already run destructor through its registered name, which sets feedBackUI
// to 0. The second test calls it directly only if that did not happen.
void Feedback::close() {
  if (feedBackUI == 0) return;
  L.ui._uiRemoveFromParent(feedBackUI);
  if (feedBackUI != 0) destructor();
}

// Forgets the handles without removing nodes, so it belongs after or during the root's removal.
// The icon flag is lowered only when no claimable reward is known, that is for a count of 0 or -1.
void Feedback::destructor() {
  feedBackUI = 0;
  thingsNode_ = descLabel_ = 0;
  curActivityBtn = 0;
  activityButtons.clear();
  claimButtons.clear();
  ActivityArray.clear();
  if (isRewardNum <= 0) L.hud.icons.QMResetMainUIIconFlag(kIconFeedback, 0);
}

}  // namespace qm
