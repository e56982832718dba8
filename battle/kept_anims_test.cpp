#include "battle/kept_anims.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// A key's animations are what its resolution hands, in its order, whether they come from the
// tables or from what was kept; a key that finds no room is resolved again each time and keeps
// nothing of another key's.
TEST(KeptAnims, HandsWhatTheResolutionHandsAndResolvesOnlyWhatItCouldNotKeep) {
  const BasicAnim a{}, b{}, c{};
  struct Case {
    const char* what;
    std::size_t keys, anims;
    int resolved_for_key_1;  // over three rounds of keys 1 and 2
  };
  const Case cases[] = {
      {"room for both", 4, 8, 1},
      {"room for one key only", 1, 8, 1},
      {"room for too few animations", 4, 1, 3},
      {"no room", 0, 0, 3},
  };
  for (const Case& k : cases) {
    KeptAnims kept;
    kept.reserve(k.keys, k.anims);
    int resolved[3] = {};
    auto round = [&](std::int64_t key) {
      std::vector<std::pair<int, const BasicAnim*>> got;
      kept.each(
          key,
          [&](auto&& found) {
            ++resolved[key];
            if (key == 1) {
              found(10, &a);
              found(11, &b);
            } else {
              found(20, &c);
            }
          },
          [&](int id, const BasicAnim* anim) { got.emplace_back(id, anim); });
      return got;
    };
    using Got = std::vector<std::pair<int, const BasicAnim*>>;
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(round(1), (Got{{10, &a}, {11, &b}})) << k.what;
      EXPECT_EQ(round(2), (Got{{20, &c}})) << k.what;
    }
    EXPECT_EQ(resolved[1], k.resolved_for_key_1) << k.what;
    // Tables changed: everything is resolved again.
    kept.clear();
    round(1);
    EXPECT_EQ(resolved[1], k.resolved_for_key_1 + 1) << k.what;
  }
}

}  // namespace
}  // namespace qm
