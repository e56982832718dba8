// The dungeon table: one row per dungeon of the dungeon map (and the tutorial dungeon), keyed
// by dungeon id 12000-12049, the sweep settings and the result screen's promotion period.
// Static; loaded once and only read. It is the one source of what a dungeon is called and
// shows: the names and icons of the id space's dungeon range read it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace qm::drfb {

// Round limits of the five star grades, best first: entry k (0-based) is the most rounds a
// whole run may take and still earn 5 - k stars.
using RoundLimits = std::array<int, 5>;

struct SceneBattleRow {
  int id;
  std::string_view fb_name;
  std::string_view level;  // level band shown under the name
  int enter_level;         // the level from which it can be entered
  int enter_vp;
  int prefix;  // the dungeon before it, 0 for none
  int map_id;
  int pass_monster;
  int batScene;
  int suggest_power[3];      // by class 1, 2, 3
  std::string_view icon;     // picture in "res/FBIcon/"
  const RoundLimits* score;  // the same limits for class 1, 2 and 3
  // The area reward of the map page this dungeon ends: "" none; else groups separated by ";",
  // the triples of a group by "|", their fields by "," ({code, a, b}: -17 item id and count,
  // a currency code and its count).
  std::string_view pass_reward;
};

// One triple of an area reward; b is absent for a currency.
struct RewardTriple {
  std::int64_t code = 0, a = 0;
  std::optional<std::int64_t> b;
};
// The groups of a row's area reward; empty when it carries none.
std::vector<std::vector<RewardTriple>> pass_reward_groups(const SceneBattleRow& row);
// One triple of an area reward's text ("code,a[,b]"); none when it is no triple.
std::optional<RewardTriple> pass_reward_triple(std::string_view text);
// The last triple of each group of pass_reward_groups handed to fn, no list built: what a map
// page shows of each group.
// The last triple of a group's text ("t|t|..."); none when it holds no triple.
std::optional<RewardTriple> pass_reward_group_last(std::string_view group);
template <class Fn>
void each_pass_reward_group_last(const SceneBattleRow& row, Fn&& fn) {
  for (std::string_view s = row.pass_reward; !s.empty();) {
    const std::size_t at = s.find(';');
    if (auto last = pass_reward_group_last(s.substr(0, at))) fn(*last);
    if (at == std::string_view::npos) break;
    s.remove_prefix(at + 1);
  }
}

// The round limits and suggested power of a class (1-3); none for another class.
std::optional<int> round_limit(const SceneBattleRow& row, std::int64_t classId, int entry);
std::optional<int> suggest_power(const SceneBattleRow& row, std::int64_t classId);

// The rows in id order (entry levels rise with the id from 12001 on).
std::span<const SceneBattleRow> scene_battle();
const SceneBattleRow* scene_battle_row(std::int64_t id);

// auto[1]: the sweep settings.
struct AutoRow {
  int cost_gold = 5000;  // spirit stones per sweep run
  int cost_time = 300;
  int fast_diamond = 1;
  double grade[5] = {0, 0, 0.05, 0.1, 0.15};
  int vip_saodang5 = 1, vip_saodang15 = 1;
};
const AutoRow& auto_row();

// promo[1]: the result screen's promotion period, server seconds [start_time, end_time).
struct PromoRow {
  std::int64_t start_time = 1385913600;
  std::int64_t end_time = 1386172800;
};
const PromoRow* promo_row();

// Name and icon of an id of the dungeon range: a dungeon's row, or one of the range's places
// that are no dungeon of the map (the tower); none for an id without either.
struct DungeonLook {
  int id;
  std::string_view name, icon;
};
std::optional<DungeonLook> dungeon_look(std::int64_t id);

}  // namespace qm::drfb
