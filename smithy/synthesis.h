// Synthesis' recipes as the player sees them: which recipes are listed for the character's
// class and level, how often each can be made from what the bag and the worn pieces hold, and
// main icons 21 (all) and 22 to 25 (one per tab) that count it. The counts are the client's
// estimate for display; the server decides every make.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;

inline constexpr int kFuncSynthesis = 6;
inline constexpr int kFuncAdvance = 35;
inline constexpr int kMainIconSynthesis = 21;  // then 22 to 25 for tabs 1 to 4

struct MaterialLine {
  std::int64_t id = 0, needCount = 0, count = 0;
};
struct RecipeRecord {
  int index = 0, fatherNode = 0;
  std::int64_t cost = 0, targetId = 0;
  std::vector<MaterialLine> material;
  std::int64_t count = 0;
};
struct RecipeGroup {
  int fatherNode = 0;
  bool isOpen = false;
  std::vector<RecipeRecord> list;  // by recipe index
};
using SynthesisLists = std::map<int, std::vector<RecipeGroup>>;

class Synthesis {
 public:
  explicit Synthesis(Logic& logic) : L(logic) {}
  // Registers the bag, feature-open and login listeners, the level-change slot and 2455.
  void init();

  // The available recipes by tab, at the record's level or the level given.
  std::map<int, std::vector<int>> loadAppear(std::optional<std::int64_t> level = {}) const;
  // Fresh lists; without flag the badges are counted again too.
  SynthesisLists loadMaterial(bool flag = false);
  // The recipe's material lines and its makeable count; none for an index without a row.
  std::optional<std::pair<std::vector<MaterialLine>, std::int64_t>> getMaterial(int index) const;
  std::int64_t getMaterialCount(std::int64_t id) const;
  void getMakeCount(const SynthesisLists& lists);
  void QMDealGetItemComposeCountPS(std::int64_t suit, std::int64_t gem, std::int64_t item,
                                   std::int64_t advance);
  void QMDealGetItemComposeCountPSOpenState(std::optional<int> functionId);
  void QMCharUpLevelGetSynthesisCont(std::int64_t newLevel);
  // The badge recount: one pass over the bag and one over the recipes, without allocation once
  // the bag has been seen at its size.
  void recount(std::optional<std::int64_t> level = {});

  // Accessors of the recipes; an index without a row is logged and gives nothing.
  std::optional<std::int64_t> getSynthesisDataCost(std::int64_t index) const;
  std::optional<std::int64_t> getSynthesisDataProduct(std::int64_t index) const;
  std::optional<std::vector<std::pair<std::int64_t, std::int64_t>>> getSynthesisDataMaterialCount(
      std::int64_t index) const;
  std::optional<int> getSynthesisDataType(std::int64_t index) const;
  std::optional<std::int64_t> getSynthesisDataQuickCost(std::int64_t index) const;
  std::optional<std::string> getSynthesisDataDesc(std::int64_t index) const;
  std::string getSynthesisDataFatherDesc(std::int64_t key) const;

 private:
  bool available(int occupation, int appear, std::int64_t classId, std::int64_t level) const;
  // What the player owns of every id, summed: bag stacks, bag pieces and worn pieces.
  void take_stock();
  std::int64_t owned(std::int64_t id) const;

  Logic& L;
  std::vector<std::pair<std::int64_t, std::int64_t>> stock_;  // sorted by id, one entry per id
};

}  // namespace qm
