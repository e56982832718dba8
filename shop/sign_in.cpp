/*
 * Runs a monthly sign-in calendar: it asks the server for the signed days and fetched reward
 * tiers, draws them, and sends sign and fetch requests. Opening starts with a query, and the
 * window is built only when the reply arrives. A button press sends a request and marks it
 * pending; the matching reply clears the mark, updates the day or tier set and redraws. The
 * window, the button maps and the two sets are shared by these steps, and the date must be read
 * before the server's day list is checked.
 */
#include "shop/sign_in.h"

#include <ctime>

#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_open.h"
#include "items/items.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/gifts.h"
#include "shop/screen_kit.h"
#include "ui/static_data.h"
#include "ui/ui.h"

namespace qm {

namespace {
namespace S = Prot_LoginRewardMSG_ID;
constexpr const char* kTag = "【签到】";
constexpr const char* kCtx = "每月签到";
constexpr int kSignButton = 44;  // the main screen's sign-in button on the right bar
// Sunday first, so the index is QMGetWeekDay() - 1.
const char* const kWeekNames[7] = {"日", "一", "二", "三", "四", "五", "六"};

// Gives 0 for a month outside 1 to 12, which leaves callers an empty day range. February 2000 has
// 29 days, February 1900 has 28.
int days_in_month(int year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return days[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Numbers of a "|" list within [low, high]; anything else is left out.
std::set<int> numbers_within(Logic& L, const std::string& text, int low, int high) {
  // The set drops duplicates: with the range 1 to 30, "3||3|40" yields {3}, and only the 40 is
  // logged.
  std::set<int> out;
  for (const std::string& piece : QMUtilStringSplit(text, "|")) {
    if (piece.empty()) continue;
    // The fallback lies below any int lower bound, so a piece that is no number fails the same
    // range check.
    const std::int64_t n = number_or(piece, INT64_MIN);
    if (!ranges::within(n, low, high)) {
      L._LogInfo(kTag, "签到数据无效: " + piece);
      continue;
    }
    out.insert(static_cast<int>(n));
  }
  return out;
}
}  // namespace

// ---- Reward pictures ------------------------------------------------------------------------

std::vector<SignReward> QMGetSignRewardsList(Logic& L, std::int64_t dropId) {
  // Flattens all alternatives of the package into one list; an unknown drop id gives an empty one.
  std::vector<SignReward> out;
  const DropPackage* p = DropDB(dropId);
  if (!p) return out;
  for (const auto& alt : p->ids) {
    for (const DropEntry& e : alt) {
      // Type -17 carries a real item, so its matID becomes the id and count the amount. Other
      // types put the type itself in id and the amount in value; draw() and tap_reward() later
      // tell the two apart by the sign of id.
      if (e.type == -17) {
        out.push_back({L.ui.getResourcesIcon(e.matID), e.count, e.matID});
      } else {
        out.push_back({QMGetValueBigPic(e.type), e.value, e.type});
      }
    }
  }
  return out;
}

// Centres the frame on the picture by making it a child at half the picture's size, and returns
// the new frame.
int QMDrawNotItemQualityBoxEx(Logic& L, int quality, int picture) {
  const Point size = L.host.CQMGetSpriteConSize(picture);
  return L.ui._uiCreatePicture("itemBox_ItemquaBox_" + std::to_string(quality) + ".png", picture,
                               0.5, 0.5, size.x / 2, size.y / 2);
}

void QMDrawNotItemSignRewardsBox(Logic& L, int code, int button, int window, std::int64_t count) {
  QMGiftLoginTip(L, code, count, button, window);
}

// Returns 1 for Sunday to 7 for Saturday, or 0 for a date that doesn't exist. For 2000-03-01 the
// day number is 11017, (11017 + 4) % 7 is 3, and the result is 4, Wednesday.
int QMGetWeekDay(int year, int month, int day) {
  if (day < 1 || day > days_in_month(year, month)) return 0;
  // Days from 1970-01-01 (a Thursday) by the civil calendar.
  const int y = month <= 2 ? year - 1 : year;
  // Rounds down for negative years too, which keeps yoe within 0 to 399.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Months count from March here, so a leap day falls at the end of the counted year and shifts no
  // other month.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - 719468;
  // Day 0 is a Thursday, hence the 4. The second modulo keeps dates before 1970 from going
  // negative.
  return static_cast<int>(((days + 4) % 7 + 7) % 7) + 1;
}

// ---- The calendar ---------------------------------------------------------------------------

void MonthSignIn::init() {
  // The handlers capture this, so the object must outlive their registration. Their names must
  // match the strings given to the buttons and the window in build() and draw().
  L.net.QMProtRegHandler(S::S2C_Query, [this](int, Message& m) { query_reply(m); });
  L.net.QMProtRegHandler(S::S2C_Sign, [this](int, Message& m) { sign_reply(m); });
  L.net.QMProtRegHandler(S::S2C_Fetch, [this](int, Message& m) { fetch_reply(m); });
  auto& h = L.handlers;
  h.add("QMSignClickClose", [this] {
    if (window) L.ui._uiRemoveFromParent(window);
  });
  h.add("QMSignClickSign", [this] { sign(); });
  h.add("QMSignClickFetch", [this](int button) {
    if (auto it = fetchButtons.find(button); it != fetchButtons.end()) fetch(it->second);
  });
  h.add("QMSignClickReward", [this](int button) { tap_reward(button); });
  h.add("QMSignDestructor", [this] { destroyed(); });
  L.hud.neighbours.QMCreateSignRender = [this] { QMCreateSignRender(); };
}

// The window goes first, while the sets that destroyed() consults are still filled.
void MonthSignIn::reset_for_entry() {
  if (window) L.ui._uiRemoveFromParent(window);
  signedDays.clear();
  fetched.clear();
  awaiting_ = signing_ = false;
  fetching_.reset();
}

// Does nothing while a window is open or a query is pending, so repeated taps can't stack windows.
void MonthSignIn::QMCreateSignRender() {
  if (window || awaiting_) return;
  awaiting_ = true;
  L.host.CQMStartRequestRunning();
  L.net.send(S::C2S_Query);
}

void MonthSignIn::read_date() {
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  const int offset = L.ui.device_utc_offset(now);
  // The offset is added before a UTC conversion, so the fields follow the device's clock. With an
  // offset of 28800, 23:30 UTC on 31 January becomes 1 February.
  std::time_t t = static_cast<std::time_t>(now + offset);
  std::tm tm{};
  gmtime_r(&t, &tm);
  year = tm.tm_year + 1900;
  month = tm.tm_mon + 1;
  today = tm.tm_mday;
}

void MonthSignIn::query_reply(Message& m) {
  read_date();
  // Needs the year and month just read, as they set the highest valid day.
  signedDays = numbers_within(L, m.s("signinfo"), 1, days_in_month(year, month));
  std::set<int> tiers;
  // A number counts only if the gift table has a tier with exactly that many days; others are
  // dropped silently.
  for (int t : numbers_within(L, m.s("fetchinfo"), 1, 31)) {
    for (const auto& [days, drop] : data_gift_month_gift()) {
      if (days == t) tiers.insert(t);
    }
  }
  fetched = std::move(tiers);
  // A pending open builds the window; a reply while it is already open only refreshes it. With
  // neither, the data is just stored.
  if (awaiting_) {
    awaiting_ = false;
    L.host.CQMStopRequestRunning();
    build();
  } else if (window) {
    draw();
  }
}

// Compares the number of days signed this month, not a consecutive run: seven scattered days reach
// a seven-day tier.
bool MonthSignIn::fetchable(int days) const {
  return static_cast<int>(signedDays.size()) >= days && !fetched.count(days);
}

void MonthSignIn::sign() {
  if (!window) return;
  if (signed_today()) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("今日已签到", kCtx), kToastFailure);
    return;
  }
  // Nothing is marked pending unless the send reports a positive result, so a failed send leaves
  // no wait indicator running.
  if (L.net.send_once(S::C2S_Sign, {S::S2C_Sign}) <= 0) return;
  signing_ = true;
  L.host.CQMStartRequestRunning();
}

void MonthSignIn::fetch(int days) {
  if (!window || !fetchable(days)) return;
  if (L.net.send_once(S::C2S_Fetch, {S::S2C_Fetch}, {{"times", days}}) <= 0) return;
  fetching_ = days;
  L.host.CQMStartRequestRunning();
}

void MonthSignIn::sign_reply(Message& m) {
  if (!signing_) {
    L._LogInfo(kTag, "未签到却收到签到结果");
    return;
  }
  // Cleared before the result is examined, so a refusal ends the wait as well.
  signing_ = false;
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  // The date is read again because midnight may have passed since the window was drawn.
  read_date();
  signedDays.insert(today);
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("签到成功", kCtx));
  if (window) draw();
}

void MonthSignIn::fetch_reply(Message& m) {
  if (!fetching_) {
    L._LogInfo(kTag, "未领取却收到领取结果");
    return;
  }
  // The tier is taken from the pending request, as the reply's tier isn't read; it must be copied
  // before the reset.
  const int days = *fetching_;
  fetching_.reset();
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  fetched.insert(days);
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("领取成功", kCtx));
  if (window) draw();
}

void MonthSignIn::build() {
  ThinScreen s = open_thin_screen(L, L.NSLocalizedString("每月签到", kCtx), "QMSignClickClose",
                                  "QMSignDestructor");
  // Must be set before draw(), which attaches its content to this window.
  window = s.root;
  draw();
}

// Rebuilds the whole content under one sprite. The button maps are emptied with it, since their
// keys belong to the removed buttons.
void MonthSignIn::draw() {
  if (content_) L.ui._uiRemoveFromParent(content_);
  fetchButtons.clear();
  rewardButtons.clear();
  signButton = 0;
  content_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(window, content_, std::nullopt, std::nullopt);
  const int c = content_;
  thin_label(L, c, std::to_string(year) + "年" + std::to_string(month) + "月", 90, 650, 0xFFE08A,
             26);
  for (int d = 0; d < 7; ++d) {
    L.ui._uiCreateQMLabelTTF(c, kWeekNames[d], "Arial", 20, 0xFFD700, 110 + 60.0 * d, 600, 0.5,
                             0.5);
  }
  // Day 1 stands under its weekday; the weeks follow row by row.
  const int first = QMGetWeekDay(year, month, 1) - 1;
  const int n = days_in_month(year, month);
  for (int day = 1; day <= n; ++day) {
    // If the 1st is a Wednesday, first is 3: day 1 lands in cell 3 at x 290, y 550, and day 5 in
    // cell 7 starts the next row at x 110, y 492.
    const int cell = first + day - 1;
    const double x = 110 + 60.0 * (cell % 7), y = 550 - 58.0 * (cell / 7);
    if (signedDays.count(day)) {
      L.ui._uiCreatePicture("sign_signed.png", c, 0.5, 0.5, x, y);
    } else if (day == today) {
      L.ui._uiCreatePicture("sign_today.png", c, 0.5, 0.5, x, y);
    }
    const int colour = signedDays.count(day) ? RGBColorGreen : day == today ? 0xFFE08A : 0xFFFFFF;
    L.ui._uiCreateQMLabelTTF(c, std::to_string(day), "Arial", 22, colour, x, y, 0.5, 0.5);
  }
  std::string count = L.NSLocalizedString("本月已签到%d次", kCtx);
  // Replaced by hand, so a translation lacking %d is shown as it stands.
  if (auto p = count.find("%d"); p != std::string::npos) {
    count.replace(p, 2, std::to_string(signedDays.size()));
  }
  thin_label(L, c, count, 90, 180, 0xFFFFFF, 22);
  if (signed_today()) {
    thin_label(L, c, L.NSLocalizedString("今日已签到", kCtx), 330, 180, RGBColorGreen, 22);
  } else {
    signButton = thin_button(L, c, L.NSLocalizedString("签到", kCtx), "QMSignClickSign", 400, 180);
  }
  // The tiers down the right: the count and its state on the left, the rewards beside.
  double y = 590;
  for (const auto& [days, drop] : data_gift_month_gift()) {
    std::string head = L.NSLocalizedString("累计签到%d天", kCtx);
    if (auto p = head.find("%d"); p != std::string::npos) head.replace(p, 2, std::to_string(days));
    thin_label(L, c, head, 530, y + 20, 0xFFD700, 20);
    double x = 700;
    for (const SignReward& r : QMGetSignRewardsList(L, drop)) {
      const int b =
          L.ui._creatUi_Button("public_iconbox.png", "", c, "QMSignClickReward", 0.5, 0.5, x, y);
      const Point size = L.host.CQMGetSpriteConSize(b);
      const int pic = L.ui._uiCreatePicture(r.path, b, 0.5, 0.5, size.x / 2, size.y / 2);
      if (r.id < 0) {
        QMDrawNotItemQualityBoxEx(L, 4, pic);
      } else {
        L.ui.QMDrawItemQualityBox(r.id, b);
      }
      L.ui._uiCreateQMLabelTTF(b, std::to_string(r.count), "Arial", 16, 0xFFFFFF, size.x - 6, 6, 1,
                               0, true);
      // Keeps the reward by button so that tap_reward() can find it.
      rewardButtons[b] = r;
      x += 100;
    }
    // Tested first because fetchable() is false for a fetched tier, which would otherwise be
    // labelled as not reached.
    if (fetched.count(days)) {
      thin_label(L, c, L.NSLocalizedString("已领取", kCtx), 530, y - 20, RGBColorGreen, 20);
    } else if (fetchable(days)) {
      fetchButtons[thin_button(L, c, L.NSLocalizedString("领取", kCtx), "QMSignClickFetch", 590,
                               y - 20)] = days;
    } else {
      thin_label(L, c, L.NSLocalizedString("未达成", kCtx), 530, y - 20, 0x9A9A9A, 20);
    }
    y -= 104;
  }
}

void MonthSignIn::tap_reward(int button) {
  auto it = rewardButtons.find(button);
  // A button from an earlier drawing is no longer in the map and is ignored.
  if (it == rewardButtons.end()) return;
  if (it->second.id < 0) {
    QMDrawNotItemSignRewardsBox(L, static_cast<int>(it->second.id), button, window,
                                it->second.count);
  } else {
    L.items.storeTips.QMDrawTowerShopTips(it->second.id, button, window);
  }
}

void MonthSignIn::destroyed() {
  // Nothing left to do this month today: the right bar's button goes until the next entry.
  bool left = !signed_today();
  for (const auto& [days, drop] : data_gift_month_gift()) left = left || fetchable(days);
  if (!left) L.hud.mainOpen.QMDelMainUiTopButton(kSignButton);
  // Zeroed handles let the window be opened again and stop draw() from removing old content. The
  // day and tier sets stay until the next query or entry.
  window = content_ = signButton = 0;
  fetchButtons.clear();
  rewardButtons.clear();
}

}  // namespace qm
