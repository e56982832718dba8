// The test server's escort: the own run it keeps, the robbery refusals, the tournament's
// states by the time of day.
#include "devserver/escort.h"

#include <gtest/gtest.h>

#include "activities/activities.h"
#include "devserver/pvp.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// Joins the client logic to a real EscortService through the test world's gateway. Its own
// handlers take the answers and note the last id and result, so a test can compare plain numbers.
class Served : public test::World {
 public:
  Served() {
    use_plain_connect_slots();
    sheet.charId = 9;
    // Whatever the connection, the character is the one with id 9. That is why the tests can reach
    // its escort sheet with svc.sheet(0).
    svc.me = [this](int) { return &sheet; };
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    // The answers to the robbery, start and login requests. Each has the id of its request plus
    // one, which ask relies on.
    for (int id : {5909, 5915, 5931}) {
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) {
        got = id;
        result = m.i("result");
      });
    }
  }
  std::int64_t ask(int id, std::initializer_list<std::pair<std::string_view, Value>> f = {}) {
    // Cleared first, so that an earlier answer with the same id cannot end the wait.
    got = 0;
    L.net.send(id, f);
    run_until([&] { return got == id + 1; });
    return result;
  }
  devserver::EscortService svc;
  devserver::CharacterSheet sheet;
  int got = 0;
  std::int64_t result = -99;
};

TEST(EscortService, RobberiesAreRefusedAsTheGameServerDoes) {
  Served s;
  EXPECT_EQ(s.ask(5914, {{"beInterceptCharId", 9}}), -1);
  EXPECT_EQ(s.ask(5914, {{"beInterceptCharId", 12345}}), -3);
  EXPECT_EQ(s.ask(5914, {{"beInterceptCharId", 900003}}), -4);  // robbed three times already
  EXPECT_EQ(s.ask(5914, {{"beInterceptCharId", 900002}}), 0);
  // Only the successful robbery cost one of the five; the three refusals before it cost nothing.
  EXPECT_EQ(s.svc.sheet(0).robsLeft, 4);
  s.svc.sheet(0).robsLeft = 0;
  EXPECT_EQ(s.ask(5914, {{"beInterceptCharId", 900001}}), -5);
}

TEST(EscortService, ARunIsKeptAndTheLoginQuerySeesIt) {
  Served s;
  EXPECT_EQ(s.ask(5908, {{"inviteFriendCharId", -1}}), 0);
  EXPECT_EQ(s.svc.sheet(0).state, 1);
  // Runs are still left, so this refusal comes from the run already under way.
  EXPECT_EQ(s.ask(5908, {{"inviteFriendCharId", -1}}), -4);
  EXPECT_EQ(s.ask(5930), 0);
  EXPECT_EQ(s.L.activities.escort.escort_conf_No.state, 0) << "the test's own handler took it";
}

TEST(PvpService, TheStateFollowsTheTournamentsDay) {
  using devserver::PvpService;
  // The argument is in seconds since midnight. The cases pin the edge at noon to the second, and
  // then the gap between the two states in the evening.
  EXPECT_EQ(PvpService::state_at(11 * 3600 + 59 * 60 + 59), -1);
  EXPECT_EQ(PvpService::state_at(12 * 3600), 0);
  EXPECT_EQ(PvpService::state_at(18 * 3600 + 59 * 60 + 59), 0);
  EXPECT_EQ(PvpService::state_at(19 * 3600 + 10 * 60), -1);
  EXPECT_EQ(PvpService::state_at(19 * 3600 + 30 * 60), 1);
}

}  // namespace
}  // namespace qm
