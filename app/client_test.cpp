#include "app/client.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/devserver.h"
#include "devserver/gateway_road.h"
#include "headless/headless_host.h"
#include "headless/screen.h"
#include "runtime/logic.h"
#include "testsupport/steps_run.h"
#include "testsupport/wall_clock_guard.h"
#include "ui/res_conf.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

fs::path steps(const char* name) {
  return test::source_file(__FILE__).parent_path() / name;
}

fs::path temp_dir(const std::string& what) {
  fs::path dir =
      fs::temp_directory_path() / ("qm-client-" + what + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

ClientOptions quick(std::vector<std::string> scripts) {
  ClientOptions o;
  o.scripts = std::move(scripts);
  o.frame_ms = 2;
  o.step_limit_ms = 20000;  // the host's clock: the tutorial's battles last seconds
  o.print_dumps = true;
  return o;
}

fs::path write_steps(const fs::path& dir, const char* name, const char* text) {
  fs::path f = dir / name;
  std::ofstream(f) << text;
  return f;
}

// The program's default session, as the run command plays it: the road into the game, then the
// character and the bag there, against the local test server.
TEST(ClientProgram, PlaysTheRoadTheCharacterAndTheBag) {
  fs::path dir = fs::temp_directory_path() / ("qm-client-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  ClientOptions o;
  o.scripts = {steps("road.steps").string(), steps("character.steps").string(),
               steps("bag.steps").string()};
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.frame_ms = 2;
  o.step_limit_ms = 30000;  // the host's clock: the new bar buttons fly in one by one
  o.print_dumps = true;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  EXPECT_NE(out.str().find("road played:"), std::string::npos);
  for (const char* png : {"005-in-game.png", "031-character.png", "034-level-up.png", "041-bag.png",
                          "042-better-equipment.png", "044-compared.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

// By default a run prints one line a step with whether it passed, and writes each step's
// header and dump beside the pictures.
TEST(ClientProgram, OneLineAStepAndTheDumpsBesideThePictures) {
  fs::path dir = temp_dir("lines");
  fs::path f = write_steps(dir, "two.steps", "dump\nexpect 不会出现的字\n");
  ClientOptions o = quick({f.string()});
  o.print_dumps = false;
  o.step_limit_ms = 50;
  o.png_dir = (dir / "png").string();
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_client(o, in, out, err), 1);
  const std::string printed = out.str();
  EXPECT_NE(printed.find("== step 1 (" + f.string() + ":1): dump: passed\n"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("== step 2 (" + f.string() + ":2): expect 不会出现的字: failed\n!! "),
            std::string::npos)
      << printed;
  EXPECT_EQ(printed.find("layer "), std::string::npos);
  std::ifstream dumped(dir / "png" / "step-001.txt");
  std::stringstream text;
  text << dumped.rdbuf();
  EXPECT_EQ(text.str().rfind("== step 1 (" + f.string() + ":1): dump\nlayer scene\n", 0), 0u)
      << text.str();
  EXPECT_TRUE(fs::exists(dir / "png" / "step-002.txt"));
  // A file named otherwise is named so in every line.
  o.script_names = {"given/two.steps"};
  std::ostringstream named;
  EXPECT_EQ(run_client(o, in, named, err), 1);
  EXPECT_NE(named.str().find("== step 1 (given/two.steps:1): dump: passed\n"), std::string::npos)
      << named.str();
  fs::remove_all(dir);
}

// The walking scene after the road: the city with its riders, the portal, a dungeon fought
// monster by monster in the test server's scripted battles, and the city again.
TEST(ClientProgram, PlaysTheRoadAndTheWalkingScene) {
  fs::path dir = temp_dir("scene");
  ClientOptions o = quick({steps("road.steps").string(), steps("scene.steps").string()});
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  o.step_limit_ms = 20000;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  for (const char* png : {"011-city.png", "013-dungeon-choice.png", "014-dungeon.png",
                          "016-dungeon-cleared.png", "017-back-in-city.png"}) {
    EXPECT_TRUE(fs::exists(dir / "png" / png)) << png;
  }
  fs::remove_all(dir);
}

// A drawn cell with no art shows the name of the thing its picture stands for: an item, a seed
// in its shop, a currency in a reward; the one picture two things share shows both; other
// pictures under the same folder (a character's head) keep their file name.
TEST(ClientProgram, ItemIconsAreTitledWithTheirItemsNames) {
  headless::Screen screen;
  add_item_titles(screen);
  for (const auto& [picture, name] : std::vector<std::pair<std::string, std::string>>{
           {"res/icon/zb053.png", "玄铁甲"},
           {"res/icon/" + std::string(resource_name_icon(31501)->icon) + ".png", "聚灵草种"},
           {"res/icon/" + std::string(resource_name_icon(31502)->icon) + ".png", "金露花种"},
           {"res/icon/" + std::string(resource_name_icon(30731)->icon) + ".png", "高级洗炼石"},
           {"res/icon/" + std::string(resource_name_icon(30740)->icon) + ".png", "灵气石"},
           {"res/icon/djtb213.png", "灵钻"},
           {"res/icon/djtb206.png", "灵石"},
           {"res/icon/djtb162.png", "贤明草/阅历"},
       }) {
    EXPECT_EQ(screen.picture_titles[picture], name) << picture;
  }
  EXPECT_EQ(screen.picture_titles.count("res/icon/C002T2.png"), 0u);
  for (const auto& [picture, name] : screen.picture_titles) EXPECT_FALSE(name.empty()) << picture;
}

// The reconnect road: the server cuts the connection mid-session; the dump shows the host's
// reconnect box, a step answers it, a fresh logic takes the login back and enters the game.
TEST(ClientProgram, ADroppedConnectionIsReconnectedByAFreshLogic) {
  fs::path dir = temp_dir("reconnect");
  ClientOptions o = quick({steps("road.steps").string(), steps("reconnect.steps").string()});
  o.png_dir = (dir / "png").string();
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  std::string printed = out.str();
  std::size_t box = printed.find("host reconnect-box text=\"与服务器的连接已断开\"");
  ASSERT_NE(box, std::string::npos) << printed;
  std::size_t fresh = printed.find("a fresh logic starts for the reconnect", box);
  ASSERT_NE(fresh, std::string::npos);
  EXPECT_NE(printed.find("reconnect.steps:11): expect-ingame", fresh), std::string::npos);
  EXPECT_NE(printed.find("road played: 114 of 114 steps passed"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "png" / "241-reconnect-box.png"));
  EXPECT_TRUE(fs::exists(dir / "png" / "242-reconnected.png"));
  fs::remove_all(dir);
}

// The road, then these steps from the city it ends in (the idle walk's dungeon map closed
// first, when it opened), as the run command plays them: what the run printed, the run
// having passed.
std::string play_after_the_road(const std::string& what, const std::string& text) {
  fs::path dir = temp_dir(what);
  const std::string after =
      "if-touchable handler QMClickDuplicateSceneCloseButton\n"
      "touch handler QMClickDuplicateSceneCloseButton\n"
      "end\n" +
      text;
  ClientOptions o = quick({steps("road.steps").string(),
                           write_steps(dir, (what + ".steps").c_str(), after.c_str()).string()});
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_client(o, in, out, err), 0) << err.str() << out.str();
  fs::remove_all(dir);
  return out.str();
}

// The settings' back-to-login button is the host's account switch: the game is left for the
// login screen of a fresh logic, from where the saved account signs in again.
TEST(ClientProgram, TheSettingsAccountSwitchLeavesTheGameForTheLoginScreen) {
  const std::string printed = play_after_the_road("switch",
                                                  "touch picture main_icon_iconBottom_005.png\n"
                                                  "touch picture button/btn_back_login_00%d.png\n"
                                                  "touch handler QMLogInbtn\n"
                                                  "expect 一区\n");
  EXPECT_NE(printed.find("a fresh logic starts at the login screen"), std::string::npos) << printed;
}

// A piece above the character's level is refused by the test server, as the game server
// refuses it: the road's level-5 剑仙 cannot wear the level-10 sword its bag holds, and is not
// asked to wear a level-25 one it is given.
TEST(ClientProgram, APieceAboveTheCharactersLevelIsNotWorn) {
  const std::string printed = play_after_the_road("wear",
                                                  "touch picture main_icon_iconBottom_001.png\n"
                                                  "touch picture res/icon/zb012.png\n"
                                                  "expect 剑仙长剑\n"
                                                  "touch picture button/btv_wear_%d.png\n"
                                                  "expect 你的等级不足穿戴此装备\n"
                                                  "server give-piece 38030\n"
                                                  "wait 1000\n");
  const std::size_t given = printed.find("server give-piece 38030");
  ASSERT_NE(given, std::string::npos) << printed;
  EXPECT_EQ(printed.find("您需要穿戴新装备吗", given), std::string::npos) << printed.substr(given);
}

// The test server keeps its accounts beside the client's data: the next run signs in with the
// account the login screen offers; --fresh forgets both sides.
TEST(ClientProgram, TheNextRunSignsInAndFreshForgets) {
  fs::path dir = temp_dir("again");
  ClientOptions o = quick({steps("road.steps").string()});
  o.data_dir = (dir / "data").string();
  std::istringstream in;
  std::ostringstream out1, err1;
  ASSERT_EQ(run_client(o, in, out1, err1), 0) << err1.str();
  EXPECT_TRUE(fs::exists(dir / "data" / devserver::AccountBook::kFileName));
  o.scripts = {
      write_steps(dir, "again.steps", "touch handler QMLogInbtn\nexpect 登陆成功\nexpect 一区\n")
          .string()};
  std::ostringstream out2, err2;
  ASSERT_EQ(run_client(o, in, out2, err2), 0) << err2.str() << out2.str();
  o.fresh = true;
  o.step_limit_ms = 300;
  std::ostringstream out3, err3;
  EXPECT_EQ(run_client(o, in, out3, err3), 1);
  EXPECT_NE(err3.str().find("again.steps:2: expect 登陆成功"), std::string::npos) << err3.str();
  fs::remove_all(dir);
}

// The run command twice in a row: the first run takes the road's registering branch; the next
// signs in with the saved account and finds the character as the first left it (its level on
// the server list, level and money in the game); the road itself then takes its sign-in
// branch and plays to the game with a new character.
TEST(ClientProgram, ARunAfterAnotherSignsInAndFindsTheCharacterAsLeft) {
  fs::path dir = temp_dir("twice");
  ClientOptions o = quick(
      {steps("road.steps").string(),
       write_steps(dir, "grow.steps", "server level 12\nserver currency 250 0\nexpect LV.12\n")
           .string()});
  o.data_dir = (dir / "data").string();
  std::istringstream in;
  std::ostringstream out1, err1;
  ASSERT_EQ(run_client(o, in, out1, err1), 0) << err1.str() << out1.str();
  EXPECT_NE(out1.str().find("not shown: the steps after else play"), std::string::npos);
  EXPECT_NE(out1.str().find("expect 注册成功"), std::string::npos);
  o.scripts = {write_steps(dir, "again.steps",
                           "touch handler QMLogInbtn\nexpect 一区\nexpect 云游侠\nexpect 12\n"
                           "touch text 一区\nexpect-ingame\nexpect LV.12\nexpect 9070\n")
                   .string()};
  std::ostringstream out2, err2;
  ASSERT_EQ(run_client(o, in, out2, err2), 0) << err2.str() << out2.str();
  // Named as the default session names it: the README's sample line is this run's own.
  o.scripts = {steps("road.steps").string()};
  o.script_names = {"app/road.steps"};
  o.print_dumps = false;
  std::ostringstream out3, err3;
  ASSERT_EQ(run_client(o, in, out3, err3), 0) << err3.str() << out3.str();
  const std::string third = out3.str();
  EXPECT_NE(third.find("shown: the steps to else play"), std::string::npos);
  EXPECT_EQ(third.find("expect 注册成功"), std::string::npos);
  EXPECT_NE(third.find("road played:"), std::string::npos);
  std::ifstream readme(test::source_file(__FILE__).parent_path().parent_path() / "README.md");
  const std::string text((std::istreambuf_iterator<char>(readme)), {});
  const std::size_t at = text.find("`== step ");
  ASSERT_NE(at, std::string::npos);
  const std::string sample = text.substr(at + 1, text.find('`', at + 1) - at - 1);
  EXPECT_NE(third.find(sample + "\n"), std::string::npos) << sample << "\n" << third;
  fs::remove_all(dir);
}

// Lines written to the input together are all taken at once, each as it is whole; a last
// line without its end is taken when the input ends.
TEST(ClientProgram, InputLinesTakesEveryWholeLineAsItArrives) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  InputLines lines(fds[0]);
  EXPECT_FALSE(lines.next());
  const std::string two = "server level 40\r\nserver currency 100000 1000\nwai";
  ASSERT_EQ(::write(fds[1], two.data(), two.size()), static_cast<ssize_t>(two.size()));
  EXPECT_EQ(lines.next(), "server level 40");
  EXPECT_EQ(lines.next(), "server currency 100000 1000") << "without a third write";
  EXPECT_FALSE(lines.next());
  EXPECT_FALSE(lines.ended());
  ASSERT_EQ(::write(fds[1], "t 100", 5), 5);
  ::close(fds[1]);
  EXPECT_EQ(lines.next(), "wait 100");
  EXPECT_FALSE(lines.next());
  EXPECT_TRUE(lines.ended());
  ::close(fds[0]);
}

// What a user follows: the header before the step, failures on standard error with the file
// and line, a summary counting what passed; a JSON tree and a picture after every step.
TEST(ClientProgram, OutputNamesWhereAStepFailedAndWritesEveryStep) {
  fs::path dir = temp_dir("output");
  fs::path f = write_steps(dir, "short.steps", "dump\n# a comment\nexpect 不会出现的字\ndump\n");
  ClientOptions o = quick({f.string()});
  o.step_limit_ms = 100;
  o.json_dir = (dir / "json").string();
  o.png_dir = (dir / "png").string();
  o.png_every_step = true;
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_client(o, in, out, err), 1);
  EXPECT_NE(err.str().find(f.string() + ":3: expect 不会出现的字: \"不会出现的字\" did not show"),
            std::string::npos)
      << err.str();
  EXPECT_NE(
      err.str().find("road stopped at " + f.string() + ":3: 1 of 3 steps passed, 1 not played"),
      std::string::npos)
      << err.str();
  EXPECT_EQ(out.str().find("!! "), out.str().rfind("!! "));  // one failure, said once
  for (const char* name : {"step-000", "step-001", "step-002"}) {
    EXPECT_TRUE(fs::exists(dir / "json" / (std::string(name) + ".json"))) << name;
    EXPECT_TRUE(fs::exists(dir / "png" / (std::string(name) + ".png"))) << name;
  }
  std::ifstream json(dir / "json" / "step-001.json");
  std::string tree((std::istreambuf_iterator<char>(json)), {});
  EXPECT_EQ(tree.rfind("{\"layers\":[{\"id\":1,\"kind\":\"layer\",\"name\":\"scene\"", 0), 0u)
      << tree.substr(0, 200);
  EXPECT_NE(tree.find("\"host\":{\"busy\":false"), std::string::npos);
  fs::remove_all(dir);
}

TEST(ClientProgram, HelpListsEveryOptionAndStepAndBadOptionsAreRefused) {
  std::string help = client_usage();
  for (const char* option :
       {"--script", "--interactive", "--data", "--fresh", "--png-dir", "--png-every-step",
        "--json-dir", "--web", "--gateway", "--frame-ms", "--real-time", "--real-time-from",
        "--limit-ms", "--client-version", "--verbose", "--play", "--play-port", "--help"}) {
    EXPECT_NE(help.find(std::string("  ") + option), std::string::npos) << option;
  }
  for (const char* step :
       {"touch ", "type ", "wait ", "expect ", "expect-ingame", "answer ", "reconnect", "png ",
        "open ", "call ", "close-tip", "server ", "dump", "drop", "silent on|off", "refuse on|off",
        "web-slow MS", "web-error on|off", "give-piece"}) {
    EXPECT_NE(help.find(step), std::string::npos) << step;
  }
  struct Case {
    std::vector<const char*> argv;
    const char* error;
  } cases[] = {
      {{"qmclient", "--frame-ms", "0"}, "--frame-ms needs a positive number"},
      {{"qmclient", "--frame-ms", "1001"}, "--frame-ms needs 1 to 1000 milliseconds"},
      {{"qmclient", "--script"}, "--script needs a value"},
      {{"qmclient", "--bogus"}, "unknown argument \"--bogus\""},
      {{"qmclient", "--play-port", "65536"}, "--play-port needs a port from 0 to 65535"},
      {{"qmclient", "--play-port", "x"}, "--play-port needs a port from 0 to 65535"},
      {{"qmclient", "--help"}, "help"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_client_args(static_cast<int>(c.argv.size()), c.argv.data(), &error));
    EXPECT_EQ(error, c.error);
  }
  const char* all[] = {
      "qmclient",   "--script",  "a",           "--script",    "b",         "--interactive",
      "--data",     "d",         "--fresh",     "--png-dir",   "p",         "--png-every-step",
      "--json-dir", "j",         "--web",       "h:1",         "--gateway", "g:2",
      "--frame-ms", "1000",      "--real-time", "--limit-ms",  "7",         "--client-version",
      "2.0",        "--verbose", "--play",      "--play-port", "8421",      "--real-time-from",
      "b"};
  std::string error;
  auto o = parse_client_args(static_cast<int>(std::size(all)), all, &error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scripts, (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(o->interactive && o->fresh && o->png_every_step && o->verbose);
  EXPECT_EQ(o->data_dir, "d");
  EXPECT_EQ(o->json_dir, "j");
  EXPECT_EQ(*o->web, "h:1");
  EXPECT_EQ(*o->gateway, "g:2");
  EXPECT_EQ(o->frame_ms, 1000);
  EXPECT_TRUE(o->real_time);
  EXPECT_EQ(o->real_time_from, "b");
  EXPECT_EQ(o->step_limit_ms, 7);
  EXPECT_TRUE(o->play);
  EXPECT_EQ(o->play_port, 8421);
  ClientOptions bad = quick({});
  bad.gateway = "nowhere";
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_client(bad, in, out, err), 2);
  EXPECT_NE(err.str().find("--gateway needs HOST:PORT"), std::string::npos);
  // The switch to the wall clock names one of the scripts, or the run does not start.
  ClientOptions unnamed = quick({});
  unnamed.real_time_from = "elsewhere.steps";
  std::ostringstream out2, err2;
  EXPECT_EQ(run_client(unnamed, in, out2, err2), 2);
  EXPECT_NE(err2.str().find("--real-time-from names no --script: elsewhere.steps"),
            std::string::npos)
      << err2.str();
}

// --web and --gateway reach servers elsewhere: here a second test server on its own thread,
// whose account service the client signs up at and whose gateway it is sent to, while the
// server list it is given names an address where nothing listens.
TEST(ClientProgram, WebAndGatewayReachAServerElsewhere) {
  const std::string key = "elsewhere-key";
  devserver::DevServer dev;
  devserver::LoginPeers peers(key);
  devserver::CharacterService chars;
  std::unique_ptr<Logic> schemas_of;  // the client's catalogue, for the far gateway
  headless::HeadlessHost schema_host;
  schemas_of = std::make_unique<Logic>(schema_host.host);
  schema_host.attach(schemas_of.get());
  schemas_of->start();
  auto schemas = [&](int id) -> const Schema* {
    const Message* m = schemas_of->net.QMProtGetBase(id);
    return m ? &m->schema() : nullptr;
  };
  dev.gateway.use_schemas(schemas);
  ASSERT_TRUE(dev.start(0));
  // The server list names a port where nothing listens; only the redirect finds the gateway.
  devserver::Gateway closed;
  ASSERT_TRUE(closed.listen(0) && closed.refuse_connects(true));
  ASSERT_GT(peers.web.start(), 0);
  peers.book.add_server(devserver::open_server("s1", "一区", "127.0.0.1", closed.port(), 1));
  peers.road.serve_on(dev.gateway, schemas);
  chars.serve_on(dev.gateway, peers.book);
  int gateway_port = dev.gateway.port();
  std::atomic<bool> stop{false};
  std::thread far([&] {
    while (!stop) dev.wait(5);
  });
  fs::path dir = temp_dir("far");
  fs::path f = write_steps(dir, "far.steps",
                           "touch picture button_register_00%d.png\ntype 1 faraway01\n"
                           "type 2 secret01\ntouch picture sceneLoadTexture/btn_OK_000%d.png\n"
                           "expect 登陆成功\ntouch text 一区\nexpect 攻击高\n");
  ClientOptions o = quick({f.string()});
  // Servers elsewhere are not the program's own: it keeps to the wall clock with them.
  test::wall::Allowance meets_the_wall("the servers are elsewhere: the session keeps to the wall");
  o.web = "127.0.0.1:" + std::to_string(peers.web_port());
  o.signing_key = key;
  o.gateway = "127.0.0.1:" + std::to_string(gateway_port);
  std::istringstream in;
  std::ostringstream out, err;
  int rc = run_client(o, in, out, err);
  stop = true;
  far.join();
  EXPECT_EQ(rc, 0) << err.str() << out.str();
  EXPECT_EQ(out.str().find("local test server:"), std::string::npos);
  EXPECT_TRUE(peers.book.account("faraway01").has_value());
  EXPECT_GT(dev.gateway.count(2), 0);  // the character list was asked through the redirect
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qm::app
