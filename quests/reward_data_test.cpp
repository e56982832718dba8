// The reward task table, colours and rewards, the slot texts and the VIP getters.
#include "quests/reward_data.h"

#include <gtest/gtest.h>

#include "battle/battle_tables.h"

namespace qm {
namespace {

// Uses a small table of its own for the multiplication, so that a change to the standard rewards
// cannot disturb those checks.
TEST(RewardData, ColoursWeighTheBaseOfTheLevel) {
  // White pays the base of the level, green twice it, up to orange five times it.
  DataRewardTask t;
  t.reward_level[20] = RewardLevelRow{1000, 300};
  t.reward_level[21] = RewardLevelRow{1040, 310};
  struct Pay {
    int colour;
    std::int64_t exp, gold;
  };
  // Experience and gold have different bases, so a mix-up of the two fields would show.
  for (Pay p : {Pay{1, 1000, 300}, Pay{2, 2000, 600}, Pay{3, 3000, 900}, Pay{4, 4000, 1200},
                Pay{5, 5000, 1500}}) {
    EXPECT_EQ(QMTaskExCalcRewardTaskExp(t, 20, p.colour), p.exp) << p.colour;
    EXPECT_EQ(QMTaskExCalcRewardTaskGold(t, 20, p.colour), p.gold) << p.colour;
  }
  // A second level proves that the row is chosen by level: 1040 * 5 = 5200.
  EXPECT_EQ(QMTaskExCalcRewardTaskExp(t, 21, 5), 5200);
  EXPECT_EQ(QMTaskExCalcRewardTaskGold(t, 21, 1), 310);
  // Level 22 lies just past the last row; the lookup must not fall back to the nearest one.
  EXPECT_EQ(QMTaskExCalcRewardTaskExp(t, 22, 1), 0);
  // A level without a row pays nothing, whatever the colour.
  const DataRewardTask& d = DataRewardTask::standard();
  // 0 and 101 border the standard table's levels 1 to 100, and 5000000000 does not fit a 32-bit
  // int, which exercises the narrowing in the lookup.
  for (std::int64_t level :
       {std::int64_t{-1}, std::int64_t{0}, std::int64_t{101}, std::int64_t{5000000000}}) {
    EXPECT_EQ(QMTaskExCalcRewardTaskExp(d, level, 5), 0) << level;
    EXPECT_EQ(QMTaskExCalcRewardTaskGold(d, level, 5), 0) << level;
  }
  struct Look {
    int colour, name;
    const char* flag;
  };
  for (Look l : {Look{1, 0xFFFFFF, "white.png"}, Look{2, 0x00FF00, "green.png"},
                 Look{3, 0x00FFFF, "blue.png"}, Look{4, 0xAE00AE, "purple.png"},
                 Look{5, 0xFF9226, "orange.png"}}) {
    // Asserted rather than expected, because the next lines dereference the pointer.
    ASSERT_NE(reward_task_colour(l.colour), nullptr);
    EXPECT_EQ(reward_task_colour(l.colour)->nameColour, l.name);
    EXPECT_STREQ(reward_task_colour(l.colour)->flag, l.flag);
    EXPECT_EQ(reward_task_colour(l.colour)->factor, l.colour);
  }
  EXPECT_EQ(reward_task_colour(0), nullptr);
  EXPECT_EQ(reward_task_colour(6), nullptr);
  EXPECT_EQ(reward_task_name_colour(6), 0xFFFFFF);
}

TEST(RewardData, RowsTextsAndMonsterNames) {
  const DataRewardTask& d = DataRewardTask::standard();
  const RewardTaskRow* r = d.row(4002);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->name, "提升实力（强化）");
  EXPECT_EQ(reward_task_condition(*r, 1, 3), "强化任意装备(1/3)次");
  EXPECT_EQ(reward_task_intro(*r, 3).find("[n]"), std::string::npos);
  EXPECT_NE(reward_task_intro(*r, 3).find("强化任意装备3次"), std::string::npos);
  // Dereferencing the optional is valid only because 4010 is in the table.
  EXPECT_EQ(*QMTaskExGetRewardTaskType(d, 4010), 47);
  EXPECT_FALSE(QMTaskExGetRewardTaskType(d, 3001).has_value());
  EXPECT_EQ(d.row(1001), nullptr);
  // Walks the whole table, so a new row is checked too. One with an id outside 4001 to 4999 could
  // not be reached through row().
  for (const auto& [id, row] : d.RewardTaskDB) {
    EXPECT_GE(id, 4001);
    EXPECT_LE(id, 4999);
    EXPECT_LE(row.targetCountMin, row.targetCountMax) << id;
    // Without the mark the introduction would show no count.
    EXPECT_NE(row.desc2.find("[n]"), std::string::npos) << id;
  }
  BattleTables t;
  t.monsters[24001].mon_name = "山贼";
  EXPECT_EQ(QMTaskExGetMonsterNameById(t, 24001), "山贼");
  EXPECT_EQ(QMTaskExGetMonsterNameById(t, 24999), "24999");
  // Marks at both ends cover an empty piece before the first and an empty rest after the last.
  EXPECT_EQ(replace_count("[n]a[n]", "7"), "7a7");
}

TEST(RewardVip, GettersOverTheTable) {
  const DataVip& v = DataVip::standard();
  // The checks on levels 10 and 12 below rely on there being exactly ten rows, levels 0 to 9.
  ASSERT_EQ(v.vip.size(), 10u);
  EXPECT_EQ(QMGetVipTableByVipLevel(v, 2)->reward_limit, 2);
  EXPECT_EQ(QMGetVipTableByVipLevel(v, 10), nullptr);
  // Levels 0 and 1 read rows whose limit is 0, while level 12 is stopped by the range check.
  EXPECT_EQ(QMGetRewardsAddMaxCounts(v, 0), 0);
  EXPECT_EQ(QMGetRewardsAddMaxCounts(v, 1), 0);
  EXPECT_EQ(QMGetRewardsAddMaxCounts(v, 2), 2);
  EXPECT_EQ(QMGetRewardsAddMaxCounts(v, 12), 0);
  // Levels 0 and 1 both point to VIP2, the first level that adds purchases.
  EXPECT_EQ(QMGetAddRewardsTip(v, 0), "成为VIP2可以增加购买次数2次");
  EXPECT_EQ(QMGetAddRewardsTip(v, 1), "提升VIP等级到VIP2可以增加购买次数2次");
  EXPECT_EQ(QMGetAddRewardsTip(v, 2), "提升VIP等级到VIP3可以增加购买次数5次");
  EXPECT_EQ(QMGetAddRewardsTip(v, 42), "");
  EXPECT_EQ(QMOneKeyOrangeVip(v), 4);
  EXPECT_EQ(QMOneKeyOrangeCost(v, 0), 0);
  EXPECT_GT(QMOneKeyOrangeCost(v, 4), 0);
  EXPECT_EQ(QMOneKeyOrangeCost(v, 10), 0);  // no row
  EXPECT_EQ(QMGetClearRewardTaskMinVipLv(v), 5);
  EXPECT_EQ(QMGetFreeFinishedVipLowLV(v), 5);
  // Ties position to level, which QMGetRewardsAddMaxCounts depends on.
  for (int lv = 0; lv <= 2; ++lv) {
    const VipRow* r = v.at(lv + 1);
    EXPECT_EQ(r->vip_lv, lv);
    EXPECT_EQ(r->clear_rewardtask, 0);
    EXPECT_EQ(r->clear_cost, 10);
    EXPECT_EQ(r->rewardrefreshall_viplvl, 0);
    EXPECT_EQ(r->rewardrefreshall_price, 0);
    EXPECT_EQ(r->destinybag, lv + 2);
  }
  // With no row granting free finishing the header names VIP 9 and the box VIP 100.
  DataVip none = v;
  // Edits a copy, so the shared standard table keeps its values for other tests.
  for (VipRow& r : none.vip) r.clear_rewardtask = 0;
  EXPECT_EQ(QMGetClearRewardTaskMinVipLv(none), 9);
  EXPECT_EQ(QMGetFreeFinishedVipLowLV(none), 100);
}

}  // namespace
}  // namespace qm
