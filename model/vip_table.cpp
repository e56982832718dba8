/*
 * Builds the table of levels 0 to 9 once, on first use, and answers questions about a level from
 * it. Each row starts in one helper that fills the shared columns; levels 0 to 2 then get
 * hand-written texts, which must be edited along with their figures, while the higher levels get
 * theirs generated from a compact list. The per-level functions search by level and fall back to
 * no privilege without a row.
 */
#include "model/vip_table.h"

#include <algorithm>

namespace qm {

// Positions start at 1, so in the standard table at(1) is VIP 0 and at(10) is VIP 9; an empty
// table gives null for any k.
const VipRow* DataVip::at(int k) const {
  if (k < 1 || k > static_cast<int>(vip.size())) return nullptr;
  return &vip[k - 1];
}

const VipRow* DataVip::by_level(int level) const {
  for (const VipRow& r : vip) {
    if (r.vip_lv == level) return &r;
  }
  return nullptr;
}

int vip_itembag(const DataVip& v, int level) {
  const VipRow* r = v.by_level(level);
  // The lower bound also covers a row whose itembag is 0 or negative.
  return r ? std::max(1, r->itembag) : 1;
}

double vip_exp(const DataVip& v, int level) {
  const VipRow* r = v.by_level(level);
  return r ? r->exp : 0.0;
}

int vip_clean_soon(const DataVip& v, int level) {
  const VipRow* r = v.by_level(level);
  return r ? r->clean_soon : 0;
}

int vip_free_buildingcd(const DataVip& v, int level) {
  const VipRow* r = v.by_level(level);
  return r ? r->free_buildingcd : 0;
}

namespace {

// Columns not set here keep the defaults of VipRow, such as clear_cost 10 and reward_limit 0,
// until the caller overwrites them.
VipRow row(int lv, int require, int itembag, int destinybag, double exp, int vp, int active,
           int exchanges) {
  VipRow r;
  r.vip_lv = lv;
  r.require = require;
  r.batch_destiny = 1;
  r.itembag = itembag;
  r.destinybag = destinybag;
  r.exp = exp;
  r.vp_limit = vp;
  r.active_score = active;
  r.juling = r.juhun = r.juyue = exchanges;
  r.clean_soon = lv >= 1 ? 1 : 0;
  r.free_buildingcd = lv >= 2 ? 1 : 0;
  if (lv >= 1) r.message = "恭喜%s成为了VIP" + std::to_string(lv) + "！";
  return r;
}

}  // namespace

const DataVip& DataVip::standard() {
  // Free instant finishes come at VIP 5 and the one-key orange refresh at VIP 4, as the reward
  // board's header advertises them; the purchase tips name the next level that buys more.
  static const DataVip table = [] {
    DataVip t;
    VipRow r0 = row(0, 0, 2, 2, 0, 0, 0, 20);
    r0.description = {"您当前为非VIP会员，仅需充值60灵钻即可成为VIP1，享受各种功能特权。"};
    r0.reward_tips = "成为VIP2可以增加购买次数2次";
    r0.description_expforvip0 = "vip1能获得10%经验加成";
    VipRow r1 = row(1, 60, 3, 3, 0.1, 0, 20, 20);
    r1.description = {"自动战斗立即享受；", "增加10%经验获取加成；", "增加1页背包；",
                      "增加1列运数背包；",  "每日赠送活跃值20点；",  "批量扫荡功能；",
                      "VIP1大礼包。"};
    r1.reward_tips = "提升VIP等级到VIP2可以增加购买次数2次";
    VipRow r2 = row(2, 500, 4, 4, 0.1, 3, 20, 20);
    r2.reward_limit = 2;
    r2.description = {"增加2页背包；",           "可购买体力3次；",         "冷却时间立即结束；",
                      "增加2列运数背包；",       "可增加购买悬赏任务2次；", "VIP2大礼包；",
                      "同时享有VIP1的所有特权。"};
    r2.reward_tips = "提升VIP等级到VIP3可以增加购买次数5次";
    t.vip = {r0, r1, r2};
    // Levels 3 to 9: {require, bag pages, orb rows, exp, stamina buys, activity points,
    // exchanges, reward buys, one-key orange price (0: not yet open)}.
    struct Upper {
      int require, itembag, destinybag;
      double exp;
      int vp, active, exchanges, reward_limit, orange_price;
    };
    const Upper upper[] = {
        {1000, 5, 4, 0.15, 4, 30, 25, 5, 0},     {2000, 5, 5, 0.15, 5, 30, 25, 8, 50},
        {5000, 6, 5, 0.2, 6, 40, 30, 10, 50},    {10000, 6, 6, 0.2, 7, 40, 30, 12, 40},
        {20000, 7, 6, 0.25, 8, 50, 40, 15, 40},  {50000, 7, 7, 0.25, 9, 50, 40, 18, 30},
        {100000, 8, 7, 0.3, 10, 60, 50, 20, 30},
    };
    // The bound must match the number of entries in upper, where index k holds level 3 + k. Rows
    // are appended in level order, which keeps the positions used by at() in step.
    for (int k = 0; k < 7; ++k) {
      const int lv = 3 + k;
      const Upper& u = upper[k];
      VipRow r = row(lv, u.require, u.itembag, u.destinybag, u.exp, u.vp, u.active, u.exchanges);
      r.reward_limit = u.reward_limit;
      r.clear_rewardtask = lv >= 5 ? 1 : 0;
      r.clear_cost = lv >= 5 ? 0 : 10;
      r.rewardrefreshall_viplvl = u.orange_price > 0 ? 1 : 0;
      r.rewardrefreshall_price = u.orange_price;
      // Adding 0.5 before the cut rounds to the nearest whole: 0.15 gives 15.5 and then 15, even
      // if the product falls slightly short.
      const std::string pct = std::to_string(static_cast<int>(u.exp * 100 + 0.5));
      // The page line counts from VIP 0's 2 pages, so VIP 3 with 5 pages reads 3.
      r.description = {"增加" + pct + "%经验获取加成；",
                       "增加" + std::to_string(u.itembag - 2) + "页背包；",
                       "可购买体力" + std::to_string(u.vp) + "次；",
                       "每日赠送活跃值" + std::to_string(u.active) + "点；",
                       "可增加购买悬赏任务" + std::to_string(u.reward_limit) + "次；"};
      if (r.clear_rewardtask) r.description.push_back("悬赏任务免费立即完成；");
      if (r.rewardrefreshall_viplvl) r.description.push_back("悬赏任务一键橙色刷新；");
      r.description.push_back("VIP" + std::to_string(lv) + "大礼包；");
      r.description.push_back("同时享有VIP" + std::to_string(lv - 1) + "的所有特权。");
      // The tip quotes the next level's reward_limit, so VIP 3 names VIP 4 and 8; the test on lv
      // keeps k + 1 inside upper at level 9.
      r.reward_tips = lv < 9 ? "提升VIP等级到VIP" + std::to_string(lv + 1) + "可以增加购买次数" +
                                   std::to_string(upper[k + 1].reward_limit) + "次"
                             : "今日购买次数已达VIP上限";
      t.vip.push_back(r);
    }
    return t;
  }();
  return table;
}

}  // namespace qm
