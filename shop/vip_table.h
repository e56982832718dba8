// The VIP table: the privileges of each VIP level, read by the features that grant them. Only
// the columns some built feature reads are kept; the shop screens add theirs when they come.
#pragma once

#include <string>
#include <vector>

namespace qm {

// One row of data_vip.vip: the privileges of VIP level vip_lv.
struct VipRow {
  int vip_lv = 0;
  // Reward task board: not 0 makes an instant finish free; else it costs clear_cost diamonds.
  int clear_rewardtask = 0;
  int clear_cost = 10;
  // Reward task accepts that can be bought a day, and the text shown when no more can be.
  int reward_limit = 0;
  std::string reward_tips;
  // 1: the one-key orange refresh is open at this level; its price in diamonds.
  int rewardrefreshall_viplvl = 0;
  int rewardrefreshall_price = 0;
  // Open rows of four cells in the orb bag.
  int destinybag = 2;
  // Dungeons: the experience bonus as a fraction, and 1 when a sweep finishes at once.
  double exp = 0;
  int clean_soon = 0;
};

// data_vip.vipconf row 1.
struct VipConf {
  // From this VIP level the partner room has no upgrade cool-down.
  int clear1_viplv = 2;
};

struct DataVip {
  // Row k (from 1) at index k - 1 is VIP level k - 1.
  std::vector<VipRow> vip;
  VipConf vipconf;
  // The row at position k (1 to vip.size()), by position; null outside.
  const VipRow* at(int k) const;
  // The row whose vip_lv is that level, found by searching; null for none.
  const VipRow* by_level(int level) const;

  // The game's own table: levels 0 to 9.
  static const DataVip& standard();
};

}  // namespace qm
