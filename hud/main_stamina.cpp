/*
 * Registers stamina handlers by name and by message id, then answers from the shared character
 * record, the stamina table and the server clock. The two reminder queries only read state and
 * return a wait in seconds. Of the two message replies, the purchase reply alone writes the
 * record, setting the day's purchase count; both report by toast. init has to run before any of
 * these can be reached.
 */
#include "hud/main_stamina.h"

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "account/char_tables.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {
namespace {

constexpr std::int64_t kDay = 86400;
constexpr int kErrNoTimes = 200001;
constexpr int kTopVip = 9;
constexpr int kFuncLoginGift = 45;
constexpr const char* kReplyContext = "购买体力返回";

}  // namespace

void MainStamina::init() {
  L.net.QMProtInclude("protTaskOfDailyPush", {{protTaskOfDailyPush_S2C_Id, {{"result", -1}}}});
  L.net.QMProtRegHandler(protCharVPBuy_S2C_Id, [this](int fd, Message& m) { rBbuySinew(fd, m); });
  L.net.QMProtRegHandler(protTaskOfDailyPush_S2C_Id,
                         [this](int fd, Message& m) { rTaskOfDailyPush(fd, m); });
  L.handlers.add("getCharVpFullTimePush", [this] { return Value(getCharVpFullTimePush()); });
  L.handlers.add("QMGetLoginGiftOfflinePush",
                 [this] { return Value(QMGetLoginGiftOfflinePush()); });
  // QMDrawMainUICharHead gives this name to its countdown label, so the two strings must stay
  // equal.
  L.handlers.add("__reSetCharVpTTF",
                 [this](int labelId) { L.character.stamina.__reSetCharVpTTF(labelId); });
}

std::int64_t MainStamina::local_seconds_of_day(std::int64_t t) const {
  return L.ui.device_seconds_of_day(t);
}

std::int64_t MainStamina::getCharVpFullTimePush() const {
  const auto& conf = data_VP::VP();
  const std::int64_t v = L.golbalCharData().vp, lim = conf.limit, P = conf.natrualgrowth_time;
  if (v >= lim || v < 0 || P <= 0) return -1;
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  // The wait by natural growth alone: P seconds for each missing point, plus the time from now to
  // charVpUpEndtime. Each refill that comes earlier takes points * P off it.
  const std::int64_t t0 = (lim - v) * P + (L.character.stamina.charVpUpEndtime - now);
  const std::int64_t midnight = now - local_seconds_of_day(now);
  struct Moment {
    std::int64_t at, points;
  };
  std::vector<Moment> moments;
  for (int day = 0; day < 2; ++day) {
    for (const auto& r : conf.restore_time) {
      moments.push_back(
          {midnight + day * kDay + r.hour * 3600 + r.minute * 60 + r.second, r.points});
    }
  }
  std::int64_t sum = 0;
  // sum adds up refills in table order, so restore_time has to run from early to late within the
  // day.
  for (const Moment& m : moments) {
    if (m.at <= now) continue;
    sum += m.points;
    if (t0 < (m.at - now) + sum * P) {
      // o is the surplus over the limit just after this refill. With limit 100, v 40, P 300, t0
      // 18000 and 50 points due in 3600 s, o is 50 + 12 + 40 - 100 = 2, so the refill itself fills
      // the bar and 3600 is returned. A surplus above the refill's own points means growth got
      // there first.
      const std::int64_t o = sum + (m.at - now) / P + v - lim;
      return o <= m.points ? m.at - now : t0 - (sum - m.points) * P;
    }
  }
  // No refill chosen (does not occur with the table's values): natural growth alone.
  return t0;
}

std::int64_t MainStamina::QMGetLoginGiftOfflinePush() const {
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncLoginGift)) return 0;
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  const std::int64_t sod = local_seconds_of_day(now);
  const std::int64_t ten = now - sod + 10 * 3600;
  bool onBar = false;
  for (const auto& e : L.hud.mainUi.logic.rightInfo) onBar = onBar || e.id == kFuncLoginGift;
  // At 9:00 with the gift on the bar the wait is 3600 s; at 11:00 it runs to ten tomorrow, 82800
  // s.
  const std::int64_t target = onBar && sod < 10 * 3600 ? ten : ten + kDay;
  return target - now;
}

void MainStamina::rBbuySinew(int, Message& m) {
  L.host.CQMStopRequestRunning();
  CharData& d = L.golbalCharData();
  const Value& result = m.get("result");
  // A missing or non-numeric result becomes -1 and ends in the general error toast.
  const std::int64_t code = result.is_number() ? result.as_int(-1) : -1;
  if (code == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("成功购买体力", kReplyContext),
                                   kToastNotice);
    const auto& conf = data_VP::VP();
    const std::int64_t allowed = std::max<std::int64_t>(0, conf.buy_limit);
    const Value& left = m.get("limit");
    std::int64_t count;
    // The reply carries purchases left, the record keeps purchases made: buy_limit 5 with 3 left
    // stores 2.
    if (left.is_number() && left.as_int() >= 0 && left.as_int() <= conf.buy_limit) {
      count = conf.buy_limit - left.as_int();
    } else {
      // -1 (still allowed, how many not said) or a count beyond the day's: count this one.
      count = std::max<std::int64_t>(0, d.vpBuyCount) + 1;
    }
    const std::int64_t clamped = std::clamp<std::int64_t>(count, 0, allowed);
    if (clamped != count) {
      L._LogInfo("【Warning】", "体力购买次数超出范围：" + std::to_string(count) + "，取" +
                                    std::to_string(clamped));
    }
    d.vpBuyCount = clamped;
    return;
  }
  if (code == kErrNoTimes) {
    const char* text =
        d.vipLevel < kTopVip ? "提高VIP等级可购买更多体力。" : "体力购买次数达到上限。";
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(text, kReplyContext), kToastFailure);
    return;
  }
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

void MainStamina::rTaskOfDailyPush(int, Message& m) {
  const std::int64_t r = m.get("result").as_int(-1);
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("日常任务已开放", "开放提示"), kToastNotice,
                                   true);
  } else if (r == 1) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("日常任务已刷新", "任务提示"), kToastNotice,
                                   true);
  }
}

}  // namespace qm
