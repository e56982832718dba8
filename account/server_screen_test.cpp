/*
 * Drives the server selection through a headless world: the fixture opens the screen by its router
 * entry, a test answers the getserverplist request, touches buttons and then reads nodes, toasts
 * and login data. A reply holds the recent servers, a # and then all servers, with entries parted
 * by | and each entry a comma-separated run of key=value items. The older list is tested last
 * without the fixture, and its entries carry bare values in a fixed order.
 */
#include "account/server_screen.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "account/screen_test_kit.h"
#include "account/screens.h"

namespace qm {
namespace {

using testkit::ScreenWorld;

// The port differs from the one in server(), so a test can tell which of two entries with the same
// name supplied the address.
std::string recent(const std::string& sname, int status, int job = 2, int sex = 0) {
  return "sname=" + sname + ",sdesc=R " + sname +
         ",sip=127.0.0.1,sport=7001,status=" + std::to_string(status) +
         ",cname=hero,cjob=" + std::to_string(job) + ",csex=" + std::to_string(sex) +
         ",clevel=9,isbusy=0";
}

// Gives six items; extra is appended as it stands and so must begin with its own comma. Two added
// items make the eight-item form.
std::string server(const std::string& sname, int status, const std::string& extra = "") {
  return "sdesc=S " + sname + ",sname=" + sname +
         ",sip=127.0.0.2,sport=7002,status=" + std::to_string(status) + ",isbusy=1" + extra;
}

// The separator goes in only once out holds text, so an empty list gives an empty string and
// nothing trails the last entry.
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const auto& p : parts) out += (out.empty() ? "" : "|") + p;
  return out;
}

class ServerScreenTest : public ::testing::Test {
 protected:
  // The world must be started before the router is used. Every fixture test therefore begins with
  // the screen open and one list request already made.
  void SetUp() override {
    w.start();
    w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
  }
  ServerScreen& s() { return w.L().account_screens.server; }
  ScreenWorld w;
};

TEST_F(ServerScreenTest, OpensOnceAndAsksTheList) {
  w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
  // The one request is SetUp's; the second opening adds neither a request nor a second title.
  EXPECT_EQ(w.web_count("getserverplist"), 1);
  EXPECT_EQ(w.hh.screen.find_by_picture("text_serverlist_title_01.png").size(), 1u);
  EXPECT_TRUE(w.hh.busy);
}

TEST_F(ServerScreenTest, ShowsThreeRecentAndPagesOfNine) {
  std::vector<std::string> r, a;
  for (int i = 1; i <= 5; ++i) r.push_back(recent("r" + std::to_string(i), 1));
  for (int i = 1; i <= 10; ++i) a.push_back(server("s" + std::to_string(i), 1));
  w.reply("getserverplist", join(r) + "#" + join(a));
  EXPECT_EQ(s().serverL1.size(), 3u);
  // All ten grid servers have status 1 too, so a count of three shows that this picture belongs to
  // the recent buttons alone.
  EXPECT_EQ(w.hh.screen.find_by_picture("button_btn_account_free.png").size(), 3u);
  // Ten entries at nine a page give two pages, with index 9 alone on the second.
  EXPECT_EQ(s().page_count, 2);
  ASSERT_EQ(s().serverL2.size(), 10u);
  const headless::Node* tenth = w.hh.screen.node(*s().serverL2[9].btnid);
  const headless::Node* first = w.hh.screen.node(*s().serverL2[0].btnid);
  EXPECT_EQ(tenth->x, first->x);  // top left of page 2
  EXPECT_EQ(tenth->y, first->y);
  EXPECT_FALSE(w.hh.busy);
  EXPECT_FALSE(w.hh.web.announcement_template.empty());  // the announcement comes over it
}

TEST_F(ServerScreenTest, EmptyRecentPartShowsOnlyTheGrid) {
  w.reply("getserverplist", "#" + join({server("s1", 1), server("s2", 1)}));
  EXPECT_TRUE(s().serverL1.empty());
  EXPECT_EQ(s().serverL2.size(), 2u);
  EXPECT_EQ(s().page_count, 1);
}

TEST_F(ServerScreenTest, ClosedRecentServerShowsTheOpeningTimeOfItsName) {
  // The recent entry has no opening time of its own. Putting s0 first in the grid makes s1 sit at
  // another index there, so only a match by name finds the time.
  w.reply("getserverplist", join({recent("s1", 0)}) + "#" +
                                join({server("s0", 1), server("s1", 0, ",opentime=明日10点")}));
  w.hh.screen.touch(*s().serverL1[0].btnid);
  EXPECT_TRUE(w.toasted("明日10点"));
  EXPECT_EQ(w.L().account.login_register.servername, "quill_s0");  // not chosen
  EXPECT_EQ(w.L().g.CONF_GATEWAY_IP, "127.0.0.1");  // the address is taken all the same
  EXPECT_EQ(w.L().g.CONF_GATEWAY_PORT, 7001);
  EXPECT_TRUE(w.hh.screen.node(*s().serverL1[0].btnid)->gray);
}

TEST_F(ServerScreenTest, EightItemEntryHasOpeningTimeAndHotMark) {
  w.reply("getserverplist",
          "#" + join({server("s1", 1), server("s2", 1, ",opentime=x,iconflag=1")}));
  EXPECT_TRUE(
      w.hh.screen.find_by_picture("public_flag_hot_en.png", *s().serverL2[0].btnid).empty());
  EXPECT_EQ(w.hh.screen.find_by_picture("public_flag_hot_en.png", *s().serverL2[1].btnid).size(),
            1u);
}

TEST_F(ServerScreenTest, ConfirmingWithAConnectionOpenOnlyRecordsTheServer) {
  w.reply("getserverplist", "#" + join({server("s7", 1)}));
  // Any later connection attempt would show in busy_starts, which is read after the reply so that
  // the opening's own start is not counted.
  w.L().g.globalFd = 5;
  int starts = w.hh.busy_starts;
  w.hh.screen.touch(*s().serverL2[0].btnid);
  auto& lr = w.L().account.login_register;
  EXPECT_EQ(lr.servername, "s7");
  EXPECT_EQ(lr.ip, "127.0.0.2");
  EXPECT_EQ(lr.port, 7002);
  EXPECT_EQ(w.hh.busy_starts, starts);  // no new connection, no busy indicator
}

TEST_F(ServerScreenTest, BackLeadsToAFreshLoginScreen) {
  w.touch("QMSwitchAccountBtn");
  EXPECT_FALSE(s().SceneServerLBG);
  EXPECT_TRUE(w.L().account_screens.login.SceneLoginId);
  // The background's destructor cleared the open mark: the screen opens again.
  w.L().router.QMgameOpenOneFunction(QMgameFunctionType::openSelectServer);
  // SetUp made the first request, so two means exactly one more.
  EXPECT_EQ(w.web_count("getserverplist"), 2);
}

TEST_F(ServerScreenTest, RecentHeadComesFromTheTemplateOfJobAndSex) {
  w.reply("getserverplist",
          join({recent("a", 1, 3, 1), recent("b", 1, 9, 9)}) + "#" + join({server("a", 1)}));
  // Job 3 with sex 1 gives C005T2, while the pair 9 and 9 matches no template and falls back to
  // C001T2.
  EXPECT_EQ(w.hh.screen.find_by_picture("res/icon/C005T2.png").size(), 1u);
  EXPECT_EQ(w.hh.screen.find_by_picture("res/icon/C001T2.png").size(), 1u);  // no match
}

TEST_F(ServerScreenTest, CleanSwitchSceneRemovesAndHidesBusy) {
  w.reply("getserverplist", "#" + join({server("s1", 1)}));
  // The reply has already ended the busy state, so it is started again; otherwise the check for
  // its end would prove nothing.
  w.hh.host.CQMStartRequestRunning();
  w.L().account.screens.QMCleanSwitchScene();
  EXPECT_FALSE(s().SceneServerLBG);
  EXPECT_TRUE(s().serverL2.empty());
  EXPECT_FALSE(w.hh.busy);
  EXPECT_TRUE(w.hh.screen.find_by_picture("text_serverlist_title_01.png").empty());
}

TEST(OldServerList, MarksTheCurrentAndChangesByName) {
  ScreenWorld w;
  w.start();
  // Set before the reply, because the mark is placed while the list is being built.
  w.L().account.login_register.servername = "s1";
  w.reply("getserverlist", "result=0|s1,First,1,0,-1,1,0|s2,Second,1,0,hero,3,1");
  auto& s = w.L().account_screens.server;
  ASSERT_EQ(s.select_list.size(), 2u);
  EXPECT_TRUE(s.select_list[0].mark);
  EXPECT_FALSE(s.select_list[1].mark);
  // Touching an unmarked entry moves the mark and sends the change; touching the marked one sends
  // nothing further and closes the panel.
  w.hh.screen.touch(*s.select_list[1].btnid);
  EXPECT_TRUE(s.select_list[1].mark);
  EXPECT_FALSE(s.select_list[0].mark);
  ASSERT_EQ(w.web_count("changeserver"), 1);
  EXPECT_EQ(w.last_web("changeserver")->query("sername"), "s2");
  w.hh.screen.touch(*s.select_list[1].btnid);  // the marked one closes the list
  EXPECT_TRUE(s.select_list.empty());
  EXPECT_FALSE(s.select_panel);
}

}  // namespace
}  // namespace qm
