/*
 * Builds one fixed table of reward tasks on first use and answers lookups over it: rows by task
 * id, looks by colour, experience and gold by level and colour, and slot texts made from a row's
 * templates. A lookup that misses yields a null pointer, an empty optional, zero or a fallback
 * text, so callers test the result. The VIP getters scan or index the table they are given and
 * keep no state of their own.
 */
#include "quests/reward_data.h"

#include "battle/battle_tables.h"

namespace qm {

namespace {

// Leaves the row's target at 0, so a row of the table fixes only the range of the count, not what
// is to be hunted.
RewardTaskRow task(int type, int levelLimit, const char* name, const char* desc, const char* desc2,
                   int min, int max) {
  return RewardTaskRow{type, levelLimit, name, desc, desc2, 0, min, max};
}

// Indexed by colour - 1, so the rows must stay in colour order without gaps. The reward
// calculations multiply by the colour number itself, not by the last column, so the two have to
// stay equal.
constexpr TaskColourLook kColours[] = {
    {1, 0xFFFFFF, "white.png", 1},  {2, 0x00FF00, "green.png", 2},  {3, 0x00FFFF, "blue.png", 3},
    {4, 0xAE00AE, "purple.png", 4}, {5, 0xFF9226, "orange.png", 5},
};

}  // namespace

const RewardTaskRow* DataRewardTask::row(std::int64_t taskId) const {
  auto it = RewardTaskDB.find(static_cast<int>(taskId));
  // The range is tested on the full 64-bit id because the search used a narrowed one: 4294971297
  // narrows to 4001 and finds a row, yet is refused here.
  if (taskId < 4001 || taskId > 4999 || it == RewardTaskDB.end()) return nullptr;
  return &it->second;
}

// The table is built on the first call and shared by all later ones, so references and row
// pointers taken from it stay valid while the program runs.
const DataRewardTask& DataRewardTask::standard() {
  static const DataRewardTask data = [] {
    DataRewardTask d;
    auto& t = d.RewardTaskDB;
    t[4001] = task(
        2, 0, "初试身手", "通关副本[n]次",
        "城外的妖物日渐猖獗，悬赏榜上第一张告示便是请侠士入副本清剿一番。通关副本[n]次。", 1, 1);
    t[4002] =
        task(9, 8, "提升实力（强化）", "强化任意装备[n]次",
             "兵器越利，降妖越快。铁匠铺的老师傅愿意为肯下功夫的侠士出一份力。强化任意装备[n]次。",
             1, 3);
    t[4003] = task(11, 23, "提升实力（镶嵌）", "镶嵌宝石[n]个",
                   "宝石蕴含天地灵气，镶在装备上可令威力倍增。镶嵌宝石[n]个。", 1, 2);
    t[4004] = task(50, 10, "商城消费", "商城购买[n]件",
                   "商城掌柜新进了一批好货，托悬赏榜请侠士前去照顾生意。商城购买[n]件。", 1, 2);
    t[4005] = task(34, 25, "提升实力（占卜）", "占卜[n]次",
                   "命珠藏于天机之中，唯有占卜方能窥得一二。占卜[n]次。", 1, 3);
    t[4006] = task(31, 25, "爱心充能", "帮好友神树充能[n]次",
                   "好友的神树灵气渐衰，一点心意便能让它重焕生机。帮好友神树充能[n]次。", 1, 2);
    t[4007] = task(10, 23, "提升实力（洗炼）", "洗炼装备[n]次",
                   "洗炼能让装备的属性脱胎换骨，耐心的侠士总会有所收获。洗炼装备[n]次。", 1, 2);
    t[4008] = task(13, 24, "提升实力（合成）", "合成宝石[n]个",
                   "低阶宝石合而为一，便是更上一层的珍品。合成宝石[n]个。", 1, 1);
    t[4009] = task(36, 20, "收获灵石", "征收[n]次",
                   "洞府中的灵石已经积攒多时，是时候去收取了。征收[n]次。", 1, 1);
    t[4010] = task(47, 16, "参加竞技场", "竞技战斗[n]次",
                   "竞技场中高手云集，切磋之间最能磨砺身手。竞技战斗[n]次。", 2, 4);
    t[4011] = task(2, 0, "通关副本", "通关副本[n]次",
                   "副本深处妖气冲天，百姓盼着有人为他们除去祸患。通关副本[n]次。", 1, 5);
    t[4012] = task(CONST_TASK_TYPE_KILL_MONSTER, 12, "除妖卫道", "击败<target>[n]次",
                   "有妖物在城外作乱，悬赏榜点名要它的首级。击败<target>[n]次。", 1, 3);
    // Base rewards rise with the level; levels beyond the table pay nothing.
    for (int lv = 1; lv <= 100; ++lv) {
      // Level 1 gets 240 experience and 600 gold, level 100 gets 4200 and 10500. These are the
      // amounts for white, before the colour multiplies them.
      d.reward_level[lv] = RewardLevelRow{200 + 40 * lv, 500 + 100 * lv};
    }
    // The weights add up to 10000, so orange's 200 is 2 percent of the total.
    d.reward_color = {{1, 4000}, {2, 3000}, {3, 2000}, {4, 800}, {5, 200}};
    return d;
  }();
  return data;
}

const TaskColourLook* reward_task_colour(std::int64_t colour) {
  if (colour < 1 || colour > 5) return nullptr;
  return &kColours[colour - 1];
}

int reward_task_name_colour(std::int64_t colour) {
  const TaskColourLook* c = reward_task_colour(colour);
  // A slot without a valid colour still gets a readable name.
  return c ? c->nameColour : 0xFFFFFF;
}

std::int64_t QMTaskExCalcRewardTaskExp(const DataRewardTask& d, std::int64_t level,
                                       std::int64_t colour) {
  auto it = d.reward_level.find(static_cast<int>(level));
  // Comparing the key with the full level refuses one that only matched after narrowing, such as
  // 4294967316, which narrows to 20.
  if (it == d.reward_level.end() || level != it->first) return 0;
  // The colour is used as given, without a range check: level 20 has a base of 1000, so orange (5)
  // gives 5000 and 0 gives nothing.
  return it->second.reward_exp * colour;
}

std::int64_t QMTaskExCalcRewardTaskGold(const DataRewardTask& d, std::int64_t level,
                                        std::int64_t colour) {
  auto it = d.reward_level.find(static_cast<int>(level));
  if (it == d.reward_level.end() || level != it->first) return 0;
  return it->second.reward_gold * colour;
}

std::optional<int> QMTaskExGetRewardTaskType(const DataRewardTask& d, std::int64_t taskId) {
  const RewardTaskRow* r = d.row(taskId);
  if (!r) return std::nullopt;
  return r->taskType;
}

std::string QMTaskExGetMonsterNameById(const BattleTables& t, std::int64_t monsterId) {
  if (const MonsterRow* m = t.monster(monsterId)) return m->mon_name;
  return std::to_string(monsterId);
}

// Neither view may point into out, since appending can move its buffer. Inserted text is not
// searched again, so a replacement that itself holds the mark cannot loop.
void append_count_replaced(std::string& out, std::string_view text, std::string_view with) {
  constexpr std::string_view mark = "[n]";
  std::size_t from = 0;
  for (;;) {
    std::size_t at = text.find(mark, from);
    if (at == std::string_view::npos) break;
    out.append(text.substr(from, at - from));
    out.append(with);
    from = at + mark.size();
  }
  // Copies what follows the last mark, or the whole text when there is none.
  out.append(text.substr(from));
}

std::string replace_count(std::string_view text, std::string_view with) {
  std::string out;
  append_count_replaced(out, text, with);
  return out;
}

std::string reward_task_intro(const RewardTaskRow& row, std::int64_t target) {
  return replace_count(row.desc2, std::to_string(target));
}

std::string reward_task_condition(const RewardTaskRow& row, std::int64_t done,
                                  std::int64_t target) {
  return replace_count(row.desc, "(" + std::to_string(done) + "/" + std::to_string(target) + ")");
}

const VipRow* QMGetVipTableByVipLevel(const DataVip& v, std::int64_t vipLevel) {
  return v.by_level(static_cast<int>(vipLevel));
}

// The lowest level among the rows granting free finishing, searched from a starting level.
static int lowest_free_finish(const DataVip& v, int from) {
  // The start is both the answer when no row qualifies and a ceiling: from 9, a single granting
  // row at level 12 still yields 9.
  int lowest = from;
  for (const VipRow& r : v.vip) {
    if (r.clear_rewardtask != 0 && r.vip_lv < lowest) lowest = r.vip_lv;
  }
  return lowest;
}

int QMGetClearRewardTaskMinVipLv(const DataVip& v) {
  return lowest_free_finish(v, 9);
}

int QMGetFreeFinishedVipLowLV(const DataVip& v) {
  return lowest_free_finish(v, 100);
}

int QMOneKeyOrangeVip(const DataVip& v) {
  int lowest = 9;
  for (const VipRow& r : v.vip) {
    // Here the field must be exactly 1, where free finishing accepts any nonzero value.
    if (r.rewardrefreshall_viplvl == 1 && r.vip_lv < lowest) lowest = r.vip_lv;
  }
  return lowest;
}

int QMOneKeyOrangeCost(const DataVip& v, std::int64_t vipLevel) {
  const VipRow* r = QMGetVipTableByVipLevel(v, vipLevel);
  return r ? r->rewardrefreshall_price : 0;
}

int QMGetRewardsAddMaxCounts(const DataVip& v, std::int64_t vipLevel) {
  // By position, not by search; a level beyond the table buys nothing.
  if (vipLevel < 0 || vipLevel >= static_cast<std::int64_t>(v.vip.size())) return 0;
  // Positions count from 1, so level 0 is at(1). This holds only while the rows run from level 0
  // upwards without gaps; with ten rows, level 9 reads the last.
  return v.at(static_cast<int>(vipLevel) + 1)->reward_limit;
}

std::string QMGetAddRewardsTip(const DataVip& v, std::int64_t vipLevel) {
  const VipRow* r = QMGetVipTableByVipLevel(v, vipLevel);
  return r ? r->reward_tips : "";
}

}  // namespace qm
