// The local test server's scripts against the logic's catalogue. That every request of the
// default session that expects a reply gets one is read from the default session's play in
// app/default_session_test.cpp.
#include <gtest/gtest.h>

#include <vector>

#include "app/local_server.h"
#include "headless/headless_host.h"
#include "net/net.h"
#include "runtime/logic.h"

namespace qm::app {
namespace {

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
