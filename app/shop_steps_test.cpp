// The shop steps file as it is shipped: the reward-back button and its activities, a mall
// purchase, a recharge to the server's report and the VIP notice, the gift centre, the login
// gift and the month's sign-in.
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
        "227-shop-vip.png", "231-shop-gifts.png", "232-shop-gift-claimed.png",
        "233-shop-login-gift.png", "234-shop-login-gift-claimed.png", "235-shop-sign-in.png",
        "236-shop-signed.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
