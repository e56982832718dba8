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
       {"81-shop-feedback-button.png", "82-shop-feedback.png", "83-shop-mall.png",
        "84-shop-bought.png", "85-shop-recharge.png", "86-shop-recharged.png", "87-shop-vip.png",
        "91-shop-gifts.png", "92-shop-gift-claimed.png", "93-shop-login-gift.png",
        "94-shop-login-gift-claimed.png", "95-shop-sign-in.png", "96-shop-signed.png"}) {
    EXPECT_TRUE(run.has_png(png)) << png;
  }
}

}  // namespace
}  // namespace qm::app
