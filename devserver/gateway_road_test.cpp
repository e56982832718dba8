/*
 * Tests the login road without sockets: the fixture's link takes its schemas from the client's own
 * Logic and stores the answers in a list. ask builds a request, hands it straight to on_message
 * and returns the answers to it. One session lasts through a test, so the order of the calls
 * matters as it does for a real client. The last test covers the version comparison alone.
 */
#include "devserver/gateway_road.h"

#include <gtest/gtest.h>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::devserver {
namespace {

// The road served with the client's own schemas; what it sends is kept as records.
struct GatewayFixture : ::testing::Test {
  // Members are built in this order and depend on it: L uses the host inside hh, and road keeps a
  // reference to book.
  headless::HeadlessHost hh;
  Logic L{hh.host};
  AccountBook book;
  // The key must match the one in sign() below, and 1.2.0 is the minimum that the version cases
  // are measured against.
  GatewayRoadService road{book, "gw-key", "1.2.0"};
  RoadSession session;
  std::vector<std::pair<int, std::map<std::string, Value>>> sent;
  RoadLink link;

  GatewayFixture() {
    L.start();
    // Ids the client does not know give nullptr, which makes the road's reply send nothing.
    link.schema = [this](int id) -> const Schema* {
      const Message* m = L.net.QMProtGetBase(id);
      return m ? &m->schema() : nullptr;
    };
    link.send = [this](const Message& m) {
      std::map<std::string, Value> f;
      // Copies the whole record by field name, so fields the road did not set are in the map too.
      for (std::size_t i = 0; i < m.size(); ++i) f[m.schema().fields()[i].name] = m.at(i);
      sent.emplace_back(m.id(), f);
    };
    // The sfd values 3 and 7 differ from the positions 1 and 2, so a mix-up of the two would show
    // in the server list and the selection.
    book.add_server(open_server("s1", "一区", "127.0.0.1", 4001, 3));
    book.add_server(open_server("s2", "二区", "127.0.0.1", 4001, 7));
    book.register_account("abcde", "d1");  // user 10001
  }
  // Sends a client message with these fields; returns what came back.
  std::vector<std::pair<int, std::map<std::string, Value>>> ask(
      int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
    // Clearing first means the returned list holds the answers to this request alone; an empty
    // list means the road stayed silent.
    sent.clear();
    Message m(link.schema(id));
    m.set(fields);
    // An id the road does not serve fails the test here, whatever the caller checks afterwards.
    EXPECT_TRUE(road.on_message(session, m, link)) << id;
    return sent;
  }
  std::string sign(const std::string& t) { return sign_hex("gw-key", t); }
};

TEST_F(GatewayFixture, ServerListAndSelection) {
  auto r = ask(5, {});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].first, 6);
  EXPECT_EQ(r[0].second["srvList"], Value("3|s1;7|s2"));
  // Message 7 has no reply, so the outcome has to be read from the session.
  EXPECT_TRUE(ask(7, {{"sfd", 7}}).empty());
  ASSERT_TRUE(session.server.has_value());
  EXPECT_EQ(session.server->sname, "s2");
}

TEST_F(GatewayFixture, VersionVerdicts) {
  struct Case {
    const char* version;
    bool good_sign;
    std::int64_t result;
  };
  // "1.10" passes because its second part, 10, is above 2, though as plain text it would sort
  // below "1.2.0". "1.1.9" fails at the second part, where 1 is below 2. The last case has an
  // acceptable version, so its -1 can come from the signature alone.
  for (const Case c : {Case{"1.2.0", true, 0}, Case{"1.10", true, 0}, Case{"1.1.9", true, 7},
                       Case{"0.9", true, 7}, Case{"1.2.0", false, -1}}) {
    // The "100" added to the version is the cid sent in the request below; the two must stay equal
    // or the good signatures stop matching.
    std::string s = c.good_sign ? sign(std::string(c.version) + "100") : "forged";
    auto r = ask(90, {{"cid", 100}, {"version", c.version}, {"sign", s}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].first, 89);
    EXPECT_EQ(r[0].second["result"], Value(c.result)) << c.version;
  }
}

TEST_F(GatewayFixture, CharacterListCreationAndSelection) {
  // Before a server is selected, and for an unknown user, the list is refused.
  EXPECT_EQ(ask(2, {{"userid", 10001}})[0].second["result"], Value(-1));
  // From here a server is selected, so the next refusal is due to the unknown user 999.
  ask(7, {{"sfd", 3}});
  EXPECT_EQ(ask(2, {{"userid", 999}})[0].second["result"], Value(-1));
  auto r = ask(2, {{"userid", 10001}});
  EXPECT_EQ(r[0].second["result"], Value(0));
  // Result 0 with an empty list means a valid user who has no character on this server yet.
  EXPECT_EQ(r[0].second["charList"], Value(""));

  auto name = ask(3600, {{"sex", 1}});
  ASSERT_EQ(name[0].first, 3601);
  std::string proposed = name[0].second["name"].as_text();
  EXPECT_FALSE(proposed.empty());

  struct Create {
    std::int64_t userid;
    const char* name;
    const char* vocation;
    std::int64_t sex;
    std::int64_t result;
  };
  // The session holds userid 10001 from the list above. The road itself gives -1 and -4, while -5
  // for the short name comes from the account book, which is reached only when the other checks
  // pass.
  const Create refused[] = {
      {10002, "某人", "2", 0, -1},  // not the account that listed
      {10001, "张", "2", 0, -5},    // too short
      {10001, "某人", "9", 0, -4},  // no such class
      {10001, "某人", "2", 5, -4},  // no such sex
  };
  for (const auto& c : refused) {
    auto rr = ask(3, {{"userid", c.userid},
                      {"charname", c.name},
                      {"charvocation", c.vocation},
                      {"charsex", c.sex}});
    EXPECT_EQ(rr[0].second["result"], Value(c.result)) << c.name;
  }
  // Creating with the proposed name also shows that a name from message 3600 passes the book's own
  // checks.
  auto made =
      ask(3, {{"userid", 10001}, {"charname", proposed}, {"charvocation", "2"}, {"charsex", 1}});
  ASSERT_EQ(made[0].second["result"], Value(0));
  std::int64_t charid = made[0].second["charid"].as_int();
  EXPECT_GT(charid, 0);
  r = ask(2, {{"userid", 10001}});
  // The tail ",2,1" is the class and sex sent in the creation request.
  EXPECT_EQ(r[0].second["charList"], Value(std::to_string(charid) + "," + proposed + ",2,1"));

  // The cid is fixed at 100 here, which is why the signed texts below end in 100.
  auto sel = [&](std::int64_t id, std::int64_t account, const std::string& s) {
    return ask(4, {{"charid", id}, {"accountid", account}, {"cid", 100}, {"sign", s}})[0]
        .second["result"];
  };
  std::string cs = std::to_string(charid);
  EXPECT_EQ(sel(charid, 10001, "forged"), Value(40001));
  // This signature is correct for the fields sent, charid then 10002 then 100, so the refusal
  // comes from the check of the character's owner.
  EXPECT_EQ(sel(charid, 10002, sign(cs + "10002100")), Value(40001));  // not this account's
  EXPECT_EQ(sel(charid, 10001, sign(cs + "10001100")), Value(0));
  EXPECT_EQ(session.charid, charid);
}

TEST_F(GatewayFixture, HandOverRequestsAreAnswered) {
  for (auto [req, rep] : {std::pair{5023, 5024},
                          {5006, 5007},
                          {3200, 3201},
                          {5930, 5931},
                          {58000, 58001},
                          {3500, 3501},
                          {7008, 7009},
                          {8051, 8053},
                          {4204, 4205}}) {
    // Both schemas are needed: the request is built from the first, and without the second the
    // road would send no reply and the size check would fail.
    if (!link.schema(req) || !link.schema(rep)) continue;  // a feature not built yet
    auto r = ask(req, {});
    ASSERT_EQ(r.size(), 1u) << req;
    EXPECT_EQ(r[0].first, rep);
  }
  // This goes straight to the road's own case for 3400, as no gateway script stands in front of it
  // here.
  auto hb = ask(3400, {});
  ASSERT_EQ(hb.size(), 1u);
  EXPECT_EQ(hb[0].first, 3401);
  // The bound is a moment in September 2020 in epoch seconds, so a clock counting from zero or
  // from program start would fail.
  EXPECT_GT(hb[0].second["systemtime"].as_int(), 1'600'000'000);
}

TEST(Versions, CompareByParts) {
  EXPECT_EQ(compare_versions("1.10", "1.9"), 1);
  // The shorter text is padded with zeros: {1, 2} is compared as {1, 2, 0}.
  EXPECT_EQ(compare_versions("1.2", "1.2.0"), 0);
  EXPECT_EQ(compare_versions("1.2.0", "1.2.1"), -1);
  // An empty text has no parts at all and still equals a lone zero.
  EXPECT_EQ(compare_versions("", "0"), 0);
}

}  // namespace
}  // namespace qm::devserver
