// The boss ranking panel at the window's right edge: the ten best damages of a boss fight,
// the player's own row in a frame of its own and the player's rank and damage at the foot. It
// slides in and out on its button. Damages arrive in hundredths of a percent of the boss's HP.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qm {

class Logic;

struct BossRankingInfo {
  std::string ranklist;  // "rank,name,damage|..." or "empty"
  std::string myrank;    // "rank,name,damage", or -1 for none
  std::int64_t errcode = 0;
};

struct BossRankRow {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t damage = 0;  // hundredths of a percent
};

class BossRanking {
 public:
  explicit BossRanking(Logic& logic) : L(logic) {}
  void init();
  // The panel's root, for the caller to add to a layer.
  int QMCreateBossRankingBack(const BossRankingInfo& info);
  void QMUpdateRankingInfolist(const BossRankingInfo& info);

  static std::vector<BossRankRow> parse_rows(const std::string& ranklist);
  static std::optional<BossRankRow> parse_row(const std::string& record);
  // "12.34%" of hundredths of a percent.
  static std::string damage_text(std::int64_t damage);

  std::optional<int> panel;
  bool shown = true;

 private:
  void fill(const BossRankingInfo& info);
  std::optional<int> rows_;
  Logic& L;
};

}  // namespace qm
