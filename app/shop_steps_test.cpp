// The shop steps file as it is shipped: the reward-back button and its activities, a mall
// purchase, and a recharge to the server's report and the VIP notice.
#include <gtest/gtest.h>

#include <string>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

TEST(ShopSteps, ProgramBuysInTheMallAndRunsARechargeToItsReport) {
  test::StepsRun run;
  test::play_steps(run, "shop", {"road.steps", "shop.steps"});
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png :
       {"221-shop-feedback-button.png", "222-shop-feedback.png", "223-shop-mall.png",
        "224-shop-bought.png", "225-shop-recharge.png", "226-shop-recharged.png",
        "227-shop-vip.png", "231-shop-gifts.png", "232-shop-gift-claimed.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
