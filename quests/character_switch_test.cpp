// One run, two characters: the first fills, through the wire, what each subsystem keeps for a
// character; once the second is selected and enters the game, nothing of the first is held or
// shown anywhere. A subsystem that lands adds its probe to the table.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "account/account.h"
#include "account/char_messages.h"
#include "account/gateway_road.h"
#include "items/equip_messages.h"
#include "items/items.h"
#include "quests/activity_points.h"
#include "quests/quest_test_world.h"
#include "quests/task_window_screens.h"

namespace qm {
namespace {

struct SwitchWorld : ::testing::Test, test::QuestWorld {
  // Selects another character of the account; the server accepts it.
  void switch_to(std::int64_t charId) {
    L.g.globalCharId = charId;
    L.account.road.MsgClientClickSelectCharButton();
    w.deliver(road_ids::protCharSelectId, {{"result", Value(0)}});
  }
  bool shows_text(const std::string& text) const {
    for (int id : s.find_by_text(text))
      if (s.shown(id)) return true;
    return false;
  }
};

// What a subsystem keeps for a character: fill sends the first character's state, held says
// whether any of it is still held.
struct Probe {
  const char* subsystem;
  std::function<void(SwitchWorld&)> fill;
  std::function<bool(SwitchWorld&)> held;
};

std::vector<Probe> probes() {
  return {
      {"task lists",
       [](SwitchWorld& t) {
         t.status(1001, 1, 10);
         t.status(2001, 0, 1);
       },
       [](SwitchWorld& t) {
         return t.q.st.fontMainTable.has_value() || !t.q.st.fontBranchTable.empty() ||
                !t.q.st.taskTable.empty();
       }},
      {"task tracker rows", [](SwitchWorld& t) { t.status(1002, 0, 1); },
       [](SwitchWorld& t) { return !t.L.taskScreens.tracker.taskMenuTable.empty(); }},
      {"task-complete queue",
       [](SwitchWorld& t) {
         t.status(1001, 1, 10);
         t.finished(1001);
       },
       [](SwitchWorld& t) { return t.q.st.taskProtDequeLen > 0 || t.window() != 0; }},
      {"activity points",
       [](SwitchWorld& t) {
         t.w.deliver(Prot_ActivePoint_Id::SC_OnGetData, {{"ThingsTimesStr", "10001_3"},
                                                         {"GiftBagListStr", "1_1|2_0"},
                                                         {"AP", 40},
                                                         {"errCode", 0}});
       },
       [](SwitchWorld& t) {
         const ActivityPoints& ap = t.L.activityPoints;
         for (const auto& [tier, st] : ap.tiers)
           if (st.state != 0) return true;
         return ap.dailyguideLiveness != 0 || !ap.things.empty();
       }},
      {"equipment details",
       [](SwitchWorld& t) {
         t.w.deliver(protEquipInfoGetAllEx_S2C_Id,
                     {{"result", 0}, {"info", "38001;901;10;5;0;100;n;n;n"}, {"batchCount", 1}});
       },
       [](SwitchWorld& t) { return t.L.items.bag.GetEquipTMId(901) != -1; }},
  };
}

TEST_F(SwitchWorld, NothingOfTheFirstCharacterStaysForTheSecond) {
  const auto table = probes();
  for (const Probe& p : table) p.fill(*this);
  for (int i = 0; i < 5; ++i) w.frame();
  for (const Probe& p : table) ASSERT_TRUE(p.held(*this)) << p.subsystem << ": not filled";
  L.taskScreens.tracker.QMTaskMenuUpdate();
  const bool shownBefore = shows_text("初入江湖");

  switch_to(kMe + 1);
  for (int i = 0; i < 5; ++i) w.frame();
  for (const Probe& p : table) EXPECT_FALSE(p.held(*this)) << p.subsystem << ": the first's";
  L.taskScreens.tracker.QMTaskMenuUpdate();
  if (shownBefore) {
    EXPECT_FALSE(shows_text("初入江湖"));
  }
  EXPECT_FALSE(shows_text("(已完成)"));
}

}  // namespace
}  // namespace qm
