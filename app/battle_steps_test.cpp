// The session's battle steps as they are parsed and described.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "app/session.h"

namespace qm::app {
namespace {

// Checks that a battle step keeps its numbers in order and is described by the same text it was
// parsed from.
TEST(BattleSteps, ParseAndDescribe) {
  ParsedLine p = parse_step("battle 2 3001 22000");
  ASSERT_TRUE(p.step);
  EXPECT_EQ(p.step->op, Step::Op::Battle);
  EXPECT_EQ(p.step->numbers, (std::vector<std::int64_t>{2, 3001, 22000}));
  EXPECT_EQ(describe(*p.step), "battle 2 3001 22000");
  EXPECT_EQ(parse_step("battle 1 55").step->numbers.size(), 2u);
  EXPECT_EQ(parse_step("battle-over").step->op, Step::Op::BattleOver);
  // A battle takes two or three numbers, battle-over none; a refused line gives an error and no
  // step.
  for (const char* bad : {"battle", "battle 2", "battle 2 x", "battle 1 2 3 4", "battle-over 1"}) {
    EXPECT_FALSE(parse_step(bad).step) << bad;
    EXPECT_FALSE(parse_step(bad).error.empty()) << bad;
  }
}

}  // namespace
}  // namespace qm::app
