// The login road as a person plays it: through the screens, with the main program's session
// runner, against the real account web service (HTTP) and gateway (TCP) on loopback.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/screens.h"
#include "app/client.h"
#include "app/session.h"
#include "devserver/devserver.h"
#include "devserver/gateway_road.h"
#include "headless/headless_host.h"
#include "headless/web.h"
#include "host/ops_account.h"
#include "runtime/logic.h"
#include "testsupport/steps_run.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "screens-e2e-key";

fs::path temp_dir(const std::string& tag) {
  fs::path p = fs::temp_directory_path() / ("qm-road-" + tag + "-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

fs::path road_script() {
  return test::source_file(__FILE__).parent_path().parent_path() / "app/road.steps";
}

// The logic, its screens and the session on one side; the login road's peers on the other.
class ScreenRoad {
 public:
  explicit ScreenRoad(const std::string& version = "1.0.0") : peers(kKey) {
    hh.web.set_signing_key(kKey);
    hh.web.game_version = version;
    auto schemas = [this](int id) -> const Schema* {
      const Message* m = logic ? logic->net.QMProtGetBase(id) : nullptr;
      return m ? &m->schema() : nullptr;
    };
    dev.gateway.use_schemas(schemas);
    EXPECT_TRUE(dev.start(0));
    EXPECT_TRUE(peers.start(dev.gateway, schemas));
    Config config;
    config.CONF_WEBSERVER_PORT = peers.web_port();
    logic = std::make_unique<Logic>(hh.host, config);
    hh.attach(logic.get());
    logic->start();
    app::Session::Options o;
    o.frame_ms = 2;
    o.step_limit_ms = 5000;
    o.peers = [this](int ms) { dev.wait(ms); };
    session = std::make_unique<app::Session>(hh, *logic, o, out);
  }
  // Plays the steps; the first failure's reason with the output, or nothing.
  std::optional<std::string> play(const std::string& steps) {
    app::Script s = app::parse_script(steps);
    if (!s.errors.empty()) return s.errors.front();
    for (const auto& st : s.steps) {
      if (auto failed = session->run(st)) return *failed + "\n" + out.str();
    }
    return std::nullopt;
  }
  std::int64_t add_account(const std::string& name, const std::string& password) {
    EXPECT_EQ(peers.book.register_account(name, headless::md5_hex(password)), 0);
    return peers.book.account(name)->userid;
  }

  headless::HeadlessHost hh;
  devserver::DevServer dev;
  devserver::LoginPeers peers;
  std::unique_ptr<Logic> logic;
  std::ostringstream out;
  std::unique_ptr<app::Session> session;
};

TEST(RoadProgram, PlaysTheRoadAndTheNextRunFindsTheAccountFirst) {
  fs::path data = temp_dir("data"), pngs = temp_dir("png");
  app::ClientOptions o;
  o.scripts = {road_script().string()};
  o.data_dir = data.string();
  o.png_dir = pngs.string();
  o.frame_ms = 2;
  o.step_limit_ms = 20000;  // the tutorial's battles last some seconds each
  o.print_dumps = true;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(app::run_client(o, in, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("road played:"), std::string::npos);
  for (const char* f : {"001-login.png", "003-servers.png", "004-create.png", "005-in-game.png"}) {
    EXPECT_GT(fs::file_size(pngs / f), 0u) << f;
  }
  // Neither the password nor its digest was printed.
  EXPECT_EQ(out.str().find("secret01"), std::string::npos);
  EXPECT_EQ(out.str().find(headless::md5_hex("secret01")), std::string::npos);

  // A second run of the program: the login screen shows the account of slot 1, and playing
  // the road again (against a new local server) keeps it the one saved account.
  o.scripts = {(data / "look.steps").string()};
  std::ofstream(o.scripts[0]) << "dump\n";
  std::ostringstream out2, err2;
  ASSERT_EQ(app::run_client(o, in, out2, err2), 0) << err2.str();
  EXPECT_NE(out2.str().find("editbox pic=\"newUI_account_box_0.png\" text=\"player01\""),
            std::string::npos)
      << out2.str();
  o.scripts = {road_script().string()};
  // The local server keeps its accounts beside the client's data; a new server forgets them.
  fs::remove(data / devserver::AccountBook::kFileName);
  std::ostringstream out3, err3;
  ASSERT_EQ(app::run_client(o, in, out3, err3), 0) << err3.str() << out3.str();

  headless::HeadlessHost hh;
  ASSERT_FALSE(hh.store.open(data.string()).has_value());
  EXPECT_TRUE(hh.host.account.CQMGetDefaultBool("accountInfo1"));
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("account1"), "player01");
  EXPECT_EQ(hh.host.account.CQMGetDefaultString("psw1"), headless::md5_hex("secret01"));
  EXPECT_FALSE(hh.host.account.CQMGetDefaultBool("accountInfo2"));
  fs::remove_all(data);
  fs::remove_all(pngs);
}

TEST(RoadProgram, AnOutdatedClientGetsTheUpdateBox) {
  fs::path dir = temp_dir("old");
  app::ClientOptions o;
  o.scripts = {(dir / "old.steps").string()};
  std::ofstream(o.scripts[0]) << "touch picture button_register_00%d.png\n"
                                 "type 1 oldtimer\n"
                                 "type 2 secret02\n"
                                 "touch picture sceneLoadTexture/btn_OK_000%d.png\n"
                                 "touch text 二区\n"
                                 "expect 版本过低，请更新客户端\n"
                                 "answer ok\n";
  o.client_version = "0.9";
  o.frame_ms = 2;
  o.step_limit_ms = 5000;
  o.print_dumps = true;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(app::run_client(o, in, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("msgbox text=\"版本过低，请更新客户端\""), std::string::npos);
  fs::remove_all(dir);
}

TEST(RoadScreens, AWrongPasswordShowsLoginFailedAndKeepsTheScreen) {
  ScreenRoad r;
  r.add_account("someone", "right1");
  auto failed = r.play(
      "type 1 someone\n"
      "type 2 wrong1\n"
      "touch picture button_btn_login_00%d.png\n"
      "expect 登陆失败\n");
  ASSERT_FALSE(failed) << *failed;
  EXPECT_TRUE(r.logic->account_screens.login.SceneLoginId);
  EXPECT_FALSE(r.logic->account_screens.server.SceneServerLBG);
  EXPECT_FALSE(r.hh.host.account.CQMGetDefaultBool("accountInfo1"));
  // The right password then goes through from the same screen.
  failed = r.play(
      "type 2 right1\n"
      "touch picture button_btn_login_00%d.png\n"
      "expect 登陆成功\n"
      "expect 一区\n");
  ASSERT_FALSE(failed) << *failed;
  EXPECT_EQ(r.hh.host.account.CQMGetDefaultString("account1"), "someone");
}

TEST(RoadScreens, AnAccountWithACharacterEntersWithoutCreation) {
  ScreenRoad r;
  std::int64_t uid = r.add_account("veteran", "pw1234");
  devserver::CharacterRow row;
  ASSERT_EQ(r.peers.book.create_character(uid, "s2", "老玩家", 3, 1, &row), 0);
  auto failed = r.play(
      "type 1 veteran\n"
      "type 2 pw1234\n"
      "touch picture button_btn_login_00%d.png\n"
      "touch text 二区\n"
      "expect-ingame\n");
  ASSERT_FALSE(failed) << *failed;
  EXPECT_EQ(r.dev.gateway.count(3600), 0);  // creation never opened
  EXPECT_EQ(r.dev.gateway.count(3), 0);
  EXPECT_TRUE(r.hh.screen.find_by_handler("QMCreateOkbtn").empty());
  EXPECT_EQ(r.logic->g.globalCharId, row.charid);
  EXPECT_EQ(r.logic->g.globalCharName, "老玩家");
  EXPECT_FALSE(r.logic->account_screens.server.SceneServerLBG);  // the hand-over removed it
}

TEST(RoadScreens, SavedAccountsComeBackThroughTheDropDown) {
  ScreenRoad r;
  r.add_account("first01", "pw1111");
  r.add_account("second02", "pw2222");
  // Two sign-ins through the screen, each followed by the way back to the login screen.
  for (const char* acc : {"first01", "second02"}) {
    std::string pw = std::string(acc) == "first01" ? "pw1111" : "pw2222";
    auto failed = r.play(std::string("type 1 ") + acc + "\ntype 2 " + pw +
                         "\ntouch picture button_btn_login_00%d.png\nexpect 一区\n"
                         "touch picture back_login_00%d.png\n");
    ASSERT_FALSE(failed) << *failed;
  }
  // Slot 1 is the latest; the drop-down brings back the other one with its digest.
  EXPECT_EQ(r.hh.host.account.CQMGetDefaultString("account1"), "second02");
  EXPECT_EQ(r.hh.host.account.CQMGetDefaultString("account2"), "first01");
  auto failed = r.play(
      "touch picture button_dropdown_00%d.png\n"
      "touch text first01\n"
      "touch picture button_btn_login_00%d.png\n"
      "expect 登陆成功\n"
      "expect 一区\n");
  ASSERT_FALSE(failed) << *failed;
  EXPECT_EQ(r.hh.host.account.CQMGetDefaultString("account1"), "first01");
  EXPECT_EQ(r.hh.host.account.CQMGetDefaultString("account2"), "second02");
}

}  // namespace
}  // namespace qm
