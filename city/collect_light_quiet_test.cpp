// The collect light waits for a second of the server's clock, which moves on the host's side
// with no call into the logic: quiet frames look at that clock, and the light comes on the
// frame the clock reaches the second.
#include <gtest/gtest.h>

#include "city/city.h"
#include "model/city_data.h"
#include "scene/quiet_frames_test_world.h"

namespace qm::scene_test {
namespace {

TEST_F(QuietFrames, TheCollectLightComesWhenTheServersClockReachesItsSecond) {
  ASSERT_TRUE(enter(14000));
  settle();
  const std::int64_t end = hh.server_seconds + 5;
  w.gateway().send(0, Prot_MyCity_Id::SC_GetCollectInfo,
                   {{"errorCode", Value(0)}, {"leftTime", Value(end)}, {"goldCount", Value(10)}});
  ASSERT_TRUE(w.run_until([&] { return L.city.s.collectCanLight; }));
  settle();
  EXPECT_GT(quiet_frames_over(1000), 50);
  EXPECT_TRUE(L.city.s.collectCanLight) << "the server's clock has not moved";
  hh.server_seconds = end;
  EXPECT_FALSE(quiet_frame());
  EXPECT_FALSE(L.city.s.collectCanLight);
  EXPECT_TRUE(quiet_frame());
}

}  // namespace
}  // namespace qm::scene_test
