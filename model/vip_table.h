// The VIP table: the privileges of each VIP level, read by the features that grant them, and
// the texts of the VIP privileges screen. A level without a row has no privileges.
#pragma once

#include <string>
#include <vector>

namespace qm {

// One row of data_vip.vip: the privileges of VIP level vip_lv.
struct VipRow {
  int vip_lv = 0;
  // Total diamonds bought at which the level is reached.
  int require = 0;
  int auto_combat = 0;
  // Not 0: the personal city's building cool-downs are waived.
  int free_buildingcd = 0;
  int batch_destiny = 0;
  // Pages of 20 bag cells.
  int itembag = 1;
  // Open rows of four cells in the orb bag.
  int destinybag = 2;
  // Extra battle experience as a fraction.
  double exp = 0;
  int vp_limit = 0;
  int active_score = 0;
  int juling = 0, juhun = 0, juyue = 0;
  // Reward task board: not 0 makes an instant finish free; else it costs clear_cost diamonds.
  int clear_rewardtask = 0;
  int clear_cost = 10;
  // Reward task accepts that can be bought a day, and the text shown when no more can be.
  int reward_limit = 0;
  int skill_bar_number = 0;
  // The sweep right.
  int clean_soon = 0;
  // 1: the one-key orange refresh is open at this level; its price in diamonds.
  int rewardrefreshall_viplvl = 0;
  int rewardrefreshall_price = 0;
  std::string message;
  // The privilege lines of the level's page.
  std::vector<std::string> description;
  std::string reward_tips;
  std::string description_expforvip0;
};

// data_vip.vipconf row 1.
struct VipConf {
  int maxlv = 9;
  int auto_combat_releaselv = 10;
  int clean_out_releaselv = 20;
  int skill_bar_releaselv = 35;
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
  // The lowest vip_lv whose privilege (read by get) is not 0, scanning from `from` down; `from`
  // when no row grants it.
  template <class Get>
  int lowest_granting(Get get, int from = 9) const {
    int lv = from;
    for (const VipRow& r : vip) {
      if (get(r) != 0 && r.vip_lv < lv) lv = r.vip_lv;
    }
    return lv;
  }

  // The game's own table: levels 0 to 9.
  static const DataVip& standard();
};

// What a level's privileges read as where a feature asks: no row, no privilege.
int vip_itembag(const DataVip& v, int level);  // at least 1
double vip_exp(const DataVip& v, int level);
int vip_clean_soon(const DataVip& v, int level);
int vip_free_buildingcd(const DataVip& v, int level);

}  // namespace qm
