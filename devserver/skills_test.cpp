// The test server's skills: what it answers and sends after each change, and its error
// results when points, level, experience, stones or diamonds are short.
#include "devserver/skills.h"

#include <gtest/gtest.h>

#include "growth/skill_messages.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class Served : public test::World {
 public:
  Served() {
    use_plain_connect_slots();
    sheet.charId = 9;
    sheet.job = 1;
    sheet.level = 60;
    sheet.gold = 5000;
    sheet.exp = 5000;
    sheet.diamond = 100;
    svc.me = [this](int) { return &sheet; };
    svc.send_detail = [this](devserver::Gateway&, int) { ++details; };
    svc.serve_on(gateway());
    L.g.globalFd = connect();
    for (int id = 801; id <= 817; id += 2) {
      L.net.QMProtRegHandler(id, [this, id](int, Message& m) {
        got.push_back(id);
        last[id] = m.i("result");
        if (id == protCharSkillTreeGet_S2C_Id) tree = m.s("skillTree");
        if (id == protCharTalentTreeGet_S2C_Id) points = m.i("talentPoint");
        if (id == protCharSkillListGet_S2C_Id || id == protCharSkillListSet_S2C_Id)
          bar = m.s("skillList");
      });
    }
  }
  // Sends a request and waits for the reply of that id; the ids received in order.
  std::vector<int> ask(int id, std::initializer_list<std::pair<std::string_view, Value>> f = {}) {
    got.clear();
    L.net.send(id, f);
    run_until([&] {
      for (int g : got) {
        if (g == id + 1) return true;
      }
      return false;
    });
    for (int k = 0; k < 3; ++k) frame();
    return got;
  }

  devserver::SkillsService svc;
  devserver::CharacterSheet sheet;
  std::vector<int> got;
  std::map<int, std::int64_t> last;
  std::string tree, bar;
  std::int64_t points = -1;
  int details = 0;
};

TEST(SkillsService, UpgradeSendsTheTreeAfterItsReply) {
  Served s;
  EXPECT_EQ(s.ask(806, {{"skillId", 42001}}), (std::vector<int>{807, 805}));
  EXPECT_EQ(s.last[807], 0);
  EXPECT_NE(s.tree.find("42001,1,30,0"), std::string::npos) << s.tree;
  s.svc.sheet(0).skillPoints = 0;
  EXPECT_EQ(s.ask(806, {{"skillId", 42001}}), (std::vector<int>{807}));
  EXPECT_EQ(s.last[807], -1);
  // A skill of another class is refused.
  s.svc.sheet(0).skillPoints = 5;
  EXPECT_EQ(s.ask(806, {{"skillId", 42101}}), (std::vector<int>{807}));
}

TEST(SkillsService, BarPutOnSwapAndReset) {
  Served s;
  s.svc.sheet(0).skills = {{42001, 1}, {42041, 1}, {42031, 1}};
  s.ask(802, {{"skillId", 42001}, {"skillPos", 1}});
  EXPECT_EQ(s.last[803], 0);
  EXPECT_EQ(s.bar, "42001,1,1");
  s.ask(802, {{"skillId", 42031}, {"skillPos", 2}});  // passive
  EXPECT_EQ(s.last[803], -1);
  s.ask(802, {{"skillId", 42041}, {"skillPos", 5}});  // slot 5 needs VIP 5 too
  EXPECT_EQ(s.last[803], -1);
  s.ask(802, {{"skillId", 42041}, {"skillPos", 2}});
  EXPECT_EQ(s.ask(816, {{"skillId1", 42001}, {"skillId2", 42041}}), (std::vector<int>{817, 801}));
  EXPECT_EQ(s.bar, "42041,1,1;42001,1,2");
  EXPECT_EQ(s.ask(816, {{"skillId1", 42001}, {"skillId2", 42031}}), (std::vector<int>{817}));
  EXPECT_EQ(s.last[817], -1);
  // At level 60 a reset costs 50 diamonds.
  EXPECT_EQ(s.ask(808), (std::vector<int>{809, 805}));
  EXPECT_EQ(s.sheet.diamond, 50);
  EXPECT_EQ(s.svc.sheet(0).skillPoints, 13);
  s.sheet.diamond = 10;
  EXPECT_EQ(s.ask(808), (std::vector<int>{809}));
  EXPECT_EQ(s.last[809], -2);
}

TEST(SkillsService, TalentResults) {
  Served s;
  auto& t = s.svc.sheet(0);
  t.talentLevel = 0;
  t.talentPoints = 0;
  struct Case {
    int level;
    std::int64_t exp, gold;
    std::int64_t result;
  };
  const Case cases[] = {
      {40, 5000, 5000, -7}, {60, 100, 5000, -3}, {60, 5000, 100, -2}, {60, 5000, 5000, 0}};
  for (const Case& c : cases) {
    s.sheet.level = c.level;
    s.sheet.exp = c.exp;
    s.sheet.gold = c.gold;
    s.ask(812, {{"talentId", 0}});
    EXPECT_EQ(s.last[813], c.result) << c.level << " " << c.exp << " " << c.gold;
  }
  EXPECT_EQ(s.sheet.gold, 4000);
  EXPECT_EQ(s.details, 1);
  EXPECT_EQ(s.points, 1);
  // The centre talent first; a place that needs it is refused before.
  s.ask(812, {{"talentId", 43005}});
  EXPECT_EQ(s.last[813], -1);
  EXPECT_EQ(s.ask(812, {{"talentId", 43000}}), (std::vector<int>{813, 811}));
  EXPECT_EQ(s.last[813], 0);
  EXPECT_EQ(s.points, 0);
  s.ask(812, {{"talentId", 43000}});
  EXPECT_EQ(s.last[813], -1);  // no point left
  // Reset: 100 diamonds; refused while nothing is spent.
  EXPECT_EQ(s.ask(814), (std::vector<int>{815, 811}));
  EXPECT_EQ(s.sheet.diamond, 0);
  EXPECT_EQ(s.points, 1);
  s.ask(814);
  EXPECT_EQ(s.last[815], -1);
}

}  // namespace
}  // namespace qm
