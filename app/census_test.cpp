// Every request the logic sends in the default session, against the local test server it
// plays: each one that expects a reply gets one. The logic names its own one-way requests;
// the few the server does not answer yet are named here, and a test fails when one of them
// is answered after all, so the list only shrinks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/client.h"
#include "app/local_server.h"
#include "headless/headless_host.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// Requests that expect a reply the local test server does not give yet, each with what it
// asks for.
const std::map<int, std::string> kNotAnsweredYet = {
    {7, "the server chosen: the road keeps it and answers the character list asked next"},
    {8051, "the hand-over's share records: no module declares its reply 8053 yet"},
};

struct Census {
  std::set<int> sent;      // every id the logic sent
  std::set<int> answered;  // ids at least one of which was followed by something sent back
  std::set<int> scripted;  // ids the gateway has a script for
};

// Reads the gateway's wire trace: a message received, then something sent before the next
// one arrives, is a request and its answer (the gateway handles one message at a time).
Census play_the_default_session(const fs::path& dir) {
  Census census;
  ClientOptions o;
  o.scripts = default_scripts(test::source_file(__FILE__).parent_path().string());
  o.data_dir = (dir / "data").string();
  o.png_dir = (dir / "png").string();
  int pending = -1;
  o.on_local_server = [&](LocalServer& server) {
    devserver::Gateway& g = server.dev.gateway;
    for (int id = 0; id < 200000; ++id) {
      if (g.script(id)) census.scripted.insert(id);
    }
    auto before = g.trace;
    g.trace = [&census, &pending, before](const std::string& line) {
      if (before) before(line);
      const std::string in = "[gateway] <- ", out = "[gateway] -> ";
      if (line.rfind(in, 0) == 0) {
        pending = std::stoi(line.substr(in.size()));
        census.sent.insert(pending);
      } else if (line.rfind(out, 0) == 0 && pending >= 0) {
        census.answered.insert(pending);
        pending = -1;
      }
    };
  };
  std::istringstream in;
  std::ostringstream out, err;
  EXPECT_EQ(run_client(o, in, out, err), 0) << err.str();
  return census;
}

TEST(RequestCensus, EveryRequestThatExpectsAReplyIsAnswered) {
  fs::path dir = fs::temp_directory_path() / ("qm-census-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const Census c = play_the_default_session(dir);
  fs::remove_all(dir);
  ASSERT_GT(c.sent.size(), 20u);

  std::vector<int> unanswered, answered_now;
  for (int id : c.sent) {
    if (QMIsUnResponseProt(id)) continue;  // the logic waits for nothing
    const bool answered = c.answered.count(id) > 0;
    const bool listed = kNotAnsweredYet.count(id) > 0;
    if (!answered && !listed) unanswered.push_back(id);
    if (answered && listed) answered_now.push_back(id);
  }
  EXPECT_TRUE(unanswered.empty()) << ::testing::PrintToString(unanswered)
                                  << ": sent, expect a reply, and nothing answered them";
  EXPECT_TRUE(answered_now.empty()) << ::testing::PrintToString(answered_now)
                                    << ": answered now; take them off the not-answered list";
}

// The server's scripts answer ids the logic knows: a script for an id nobody declares is an id
// renamed on one side only.
TEST(RequestCensus, TheServerScriptsOnlyIdsTheLogicDeclares) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  auto schemas = [&logic](int id) -> const Schema* {
    const Message* m = logic.net.QMProtGetBase(id);
    return m ? &m->schema() : nullptr;
  };
  LocalServer server("census-key");
  ASSERT_TRUE(server.start(schemas));
  std::vector<int> undeclared;
  int scripted = 0;
  for (int id = 0; id < 200000; ++id) {
    if (!server.dev.gateway.script(id)) continue;
    ++scripted;
    if (!logic.net.QMProtGetBase(id)) undeclared.push_back(id);
  }
  EXPECT_GT(scripted, 20);
  EXPECT_TRUE(undeclared.empty()) << ::testing::PrintToString(undeclared);
}

}  // namespace
}  // namespace qm::app
