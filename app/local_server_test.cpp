/*
 * Checks persistence by running two local servers one after the other over a single store file. A
 * table pairs, for each service under test, a change to its sheet with a check of that change. The
 * first server takes all the changes and is flushed and destroyed; the second, built the same way,
 * must then pass all the checks. No client logs in: the sheets are reached directly, for one
 * made-up character that both servers share.
 */
#include "app/local_server.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::app {
namespace {

namespace fs = std::filesystem;

// What each service keeps of a character outlives the test server: the next run's server,
// over the same file, finds it as the last one left it.
TEST(LocalServerStore, EachServicesStateSurvivesANewServerOverTheSameFile) {
  headless::HeadlessHost hh;
  Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  // Looks message ids up in the client logic's own catalogue and gives null for an id it lacks. It
  // holds logic by reference, so logic has to outlive both servers.
  auto schemas = [&logic](int id) -> const Schema* {
    const Message* m = logic.net.QMProtGetBase(id);
    return m ? &m->schema() : nullptr;
  };
  // The process id in the name keeps test runs going on at the same time off each other's file.
  fs::path file =
      fs::temp_directory_path() / ("qm-local-server-" + std::to_string(::getpid()) + ".sqlite");
  // A file left behind by an earlier run would let a check pass on old data.
  fs::remove(file);

  // Both servers get a pointer to this one sheet, so it is declared ahead of them and outlives
  // them.
  devserver::CharacterSheet me;
  me.charId = 4242;
  constexpr int kConn = 1;
  struct Case {
    const char* service;
    std::function<void(LocalServer&)> change;
    std::function<bool(LocalServer&)> kept;
  };
  const Case cases[] = {
      {"smithy: the reiki infused and a wash waiting to be adopted",
       [&](LocalServer& s) {
         devserver::SmithySheet& sh = s.smithy.sheet(kConn);
         sh.reikiExp = 77;
         sh.newAttrs[501].push_back(RandomAttr{});
       },
       [&](LocalServer& s) {
         const devserver::SmithySheet& sh = s.smithy.sheet(kConn);
         return sh.reikiExp == 77 && sh.newAttrs.count(501) == 1;
       }},
      {"city: a building risen, its cool-down and a building entered",
       [&](LocalServer& s) {
         devserver::CitySheet& c = s.city.sheet(kConn);
         c.levels[13000] = 9;
         c.coolEnds[13000] = 123456;
         c.entered.insert(13002);
       },
       [&](LocalServer& s) {
         const devserver::CitySheet& c = s.city.sheet(kConn);
         return c.levels.at(13000) == 9 && c.coolEnds.count(13000) &&
                c.coolEnds.at(13000) == 123456 && c.entered.count(13002) == 1;
       }},
      {"shop: the mall's purchases, the diamonds bought and the prize warehouse",
       [&](LocalServer& s) {
         devserver::ShopSheet& sh = s.shop.sheet(kConn);
         sh.myBought[3] = 2;
         sh.bought = 600;
         sh.warehouse.push_back({30740, 5, 1});
         sh.offerNext["gift_6"] = 99;
       },
       [&](LocalServer& s) {
         const devserver::ShopSheet& sh = s.shop.sheet(kConn);
         // Counting before at() makes a lost key fail the check instead of throwing.
         return sh.myBought.count(3) && sh.myBought.at(3) == 2 && sh.bought == 600 &&
                sh.warehouse.size() == 1 && sh.warehouse[0][0] == 30740 &&
                sh.offerNext.count("gift_6") && !sh.activities.empty();
       }},
      {"friends: a friend blacklisted, a share claimed, a recommendation used",
       [&](LocalServer& s) {
         devserver::SocialSheet& so = s.social.sheet(me.charId);
         so.blacklist.push_back({2100103, 5});
         so.share_records[2] = 40;
         so.recommendations_left = 1;
       },
       [&](LocalServer& s) {
         const devserver::SocialSheet& so = s.social.sheet(me.charId);
         return so.blacklist.size() == 1 && so.blacklist[0].charId == 2100103 &&
                so.share_records.count(2) && so.share_records.at(2) == 40 &&
                so.recommendations_left == 1 && so.friends.size() == 2;
       }},
      {"dungeons: the stars of a dungeon passed, its area reward taken and a run graded",
       [&](LocalServer& s) {
         devserver::DungeonRecord& d = s.dungeons.record(kConn);
         d.dungeons[12101] = {3, true, true};
         d.inside = 12102;
         d.graded = 2;
         d.cards = {"30001|1", "30002|2"};
       },
       [&](LocalServer& s) {
         const devserver::DungeonRecord& d = s.dungeons.record(kConn);
         return d.dungeons.count(12101) && d.dungeons.at(12101).stars == 3 &&
                d.dungeons.at(12101).passed && d.dungeons.at(12101).taken && d.inside == 12102 &&
                d.graded == 2 && d.cards.size() == 2 && d.cards[1] == "30002|2";
       }},
  };

  auto server = [&] {
    auto s = std::make_unique<LocalServer>("store-key");
    EXPECT_EQ(s->dev.gateway.characters.keep_in(file.string()), std::nullopt);
    EXPECT_TRUE(s->start(schemas));
    // Any connection number resolves to character 4242, which lets sheet(kConn) and record(kConn)
    // work without a login.
    auto mine = [&me](int) { return &me; };
    s->smithy.me = mine;
    s->city.me = mine;
    s->shop.me = mine;
    s->dungeons.me = mine;
    return s;
  };
  {
    // The block ends the first server's life before the second opens the same file.
    auto first = server();
    for (const Case& c : cases) c.change(*first);
    // Nothing written by hand: what a handled message changes is written back the same way.
    first->dev.gateway.characters.flush();
  }
  auto next = server();
  for (const Case& c : cases) EXPECT_TRUE(c.kept(*next)) << c.service;
  // The server goes before its file is removed.
  next.reset();
  fs::remove(file);
}

}  // namespace
}  // namespace qm::app
