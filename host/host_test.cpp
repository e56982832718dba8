// A host operation no one provided, of whichever family, is reported in the host's own log and
// yields its default.
#include "host/host.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/ops_account.h"
#include "host/ops_battle.h"
#include "host/ops_city.h"
#include "host/ops_destiny.h"
#include "host/ops_dungeons.h"
#include "host/ops_game.h"
#include "host/ops_garden.h"
#include "host/ops_growth.h"
#include "host/ops_guide.h"
#include "host/ops_login_screens.h"
#include "host/ops_mail.h"
#include "host/ops_main_screen.h"
#include "host/ops_partner.h"
#include "host/ops_quests.h"
#include "host/ops_scene.h"
#include "host/ops_shop.h"
#include "host/ops_social.h"
#include "host/ops_tasks.h"
#include "host/ops_tower.h"

namespace qm {
namespace {

// Leaves every operation but the log unset and calls one from each family, checking the report
// and, where a result is compared, the default: zero, false or an empty string.
TEST(HostOps, AMissingOperationOfEveryFamilyIsReportedInTheHostLog) {
  Host host;
  std::vector<std::string> log;
  // Installed after the host is built, so the test also shows that the families look up the log
  // function when they report, not when they are constructed.
  host.CQMLogDebug = [&](const std::string& line) { log.push_back(line); };
  struct Case {
    const char* op;
    std::function<void()> call;
  };
  // The first two operations come from Host's own bases, the others one from each subsystem
  // member. A new family needs a line of its own here, since nothing derives this table from Host.
  const Case cases[] = {
      {"CQMUtilGetSysTick", [&] { EXPECT_EQ(host.CQMUtilGetSysTick(), 0); }},
      {"CQMSpriteNew", [&] { host.CQMSpriteNew(false); }},
      {"CQMGetMarketCid", [&] { EXPECT_EQ(host.account.CQMGetMarketCid(), 0); }},
      {"CQMResetSceneLayerAndShowLoading", [&] { host.battle.CQMResetSceneLayerAndShowLoading(); }},
      {"CQMCreatePersonalCity", [&] { host.city.CQMCreatePersonalCity(); }},
      {"CQMReinitClickstatus", [&] { host.destiny.CQMReinitClickstatus(); }},
      {"CQMReshDuplicateUI", [&] { host.dungeons.CQMReshDuplicateUI(); }},
      {"CQMCreateJumpNumBmp", [&] { host.game.CQMCreateJumpNumBmp("", 1); }},
      {"CQMHandleGet", [&] { host.garden.CQMHandleGet(); }},
      {"CQMcreateCountPrompt", [&] { host.growth.CQMcreateCountPrompt(1); }},
      {"CQMMoveAndTalkWithNpc", [&] { host.guide.CQMMoveAndTalkWithNpc(1, 0, 0); }},
      {"CQMCreateLoginDropDownBox", [&] { host.login_screens.CQMCreateLoginDropDownBox(); }},
      {"CQMClearEmailList", [&] { host.mail.CQMClearEmailList(); }},
      {"CQMExitDuplicate", [&] { host.main_screen.CQMExitDuplicate(); }},
      {"CQMPartnerUINew", [&] { EXPECT_EQ(host.partner.CQMPartnerUINew(), 0); }},
      {"CQMSetFinishTask", [&] { host.quests.CQMSetFinishTask(); }},
      {"CQMdeleteGameVersion", [&] { host.scene.CQMdeleteGameVersion(); }},
      {"CQMisNeedRequestRechargeData",
       [&] { EXPECT_FALSE(host.shop.CQMisNeedRequestRechargeData()); }},
      {"CQMreturnDownloadAddress", [&] { EXPECT_EQ(host.social.CQMreturnDownloadAddress(), ""); }},
      {"CQMCreateTaskIcon", [&] { host.tasks.CQMCreateTaskIcon(); }},
      {"CQMTowerUIStartNew", [&] { host.tower.CQMTowerUIStartNew(); }},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a report left by the one before cannot satisfy the check.
    log.clear();
    c.call();
    // Compares the whole log, so a call that reports twice fails as well as one that stays silent.
    // The expected line is the fixed message followed directly by the operation's name; for the
    // first case it ends in "CQMUtilGetSysTick". The name is also streamed out to show which case
    // failed.
    EXPECT_EQ(log, std::vector<std::string>{std::string("error:运行了未注册的C函数") + c.op})
        << c.op;
  }
}

}  // namespace
}  // namespace qm
