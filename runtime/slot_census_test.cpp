// The slot census: a started logic, every slot of its modules listed, and the empty ones checked
// against the list of those waiting for a subsystem not built yet. A slot left empty by mistake
// (its filler exists but never connects) fails here, naming it; as a subsystem lands, its entries
// leave the list.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "account/account.h"
#include "account/char_module.h"
#include "account/screens.h"
#include "activities/activities.h"
#include "battle/battle.h"
#include "city/city.h"
#include "dungeons/dungeons.h"
#include "dungeons/tower.h"
#include "growth/growth.h"
#include "hud/function_open.h"
#include "hud/guide.h"
#include "hud/helper.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "hud/main_stamina.h"
#include "hud/main_ui.h"
#include "items/items.h"
#include "pvp/pvp.h"
#include "quests/activity_points.h"
#include "quests/quests.h"
#include "quests/reward_board.h"
#include "quests/task_window_screens.h"
#include "runtime/slot.h"
#include "scene/scene.h"
#include "shop/shop.h"
#include "smithy/smithy.h"
#include "social/social.h"
#include "standins/standins.h"
#include "testsupport/world.h"

namespace qm {
namespace {

struct Census {
  struct Entry {
    std::string module, slot;
    bool filled;
  };
  std::vector<Entry> slots;

  template <class T>
  void scan(const std::string& module, const T& object) {
    const auto* p = reinterpret_cast<const unsigned char*>(&object);
    for (std::size_t at = 0; at + sizeof(SlotBase) <= sizeof(T); at += alignof(SlotBase)) {
      if (const SlotBase* s = SlotBase::at(p + at))
        slots.push_back({module, s->name(), s->filled()});
    }
  }
  std::vector<std::string> empty() const {
    std::vector<std::string> out;
    for (const auto& e : slots) {
      if (!e.filled) out.push_back(e.module + " " + e.slot);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

Census take(Logic& L) {
  Census c;
  c.scan("ui", L.ui);
  c.scan("net", L.net);
  c.scan("standins", L.standins);
  // The main screen keeps its parts behind it: each is scanned as the hud's.
  c.scan("hud", L.hud.scene);
  c.scan("hud", L.hud.neighbours);
  c.scan("hud", L.hud.functionOpen);
  c.scan("hud", L.hud.icons);
  c.scan("hud", L.hud.mainUi);
  c.scan("hud", L.hud.mainOpen);
  c.scan("hud", L.hud.stamina);
  c.scan("hud", L.hud.guide);
  c.scan("hud", L.hud.helper);
  c.scan("battle", L.battle);
  c.scan("scene", L.scene);
  c.scan("account", L.account);
  c.scan("account_screens", L.account_screens);
  c.scan("character", L.character);
  c.scan("items", L.items);
  c.scan("quests", L.quests);
  c.scan("taskScreens", L.taskScreens);
  c.scan("shop", L.shop);
  c.scan("rewardBoard", L.rewardBoard);
  c.scan("activityPoints", L.activityPoints);
  c.scan("growth", L.growth);
  c.scan("city", L.city);
  c.scan("activities", L.activities);
  c.scan("pvp", L.pvp);
  c.scan("smithy", L.smithy);
  c.scan("dungeons", L.dungeons);
  c.scan("tower", L.tower);
  c.scan("social", L.social);
  return c;
}

// Every slot a started logic leaves empty, with what it waits for: a subsystem not built yet
// (smithy, dungeons and the tower, activities and bosses, pvp, shop and gifts, social, city and
// garden; chat), the guide's steps, or "default" where the slot's default is the whole answer
// until a filler with more to say exists. A subsystem that lands fills its entries and deletes
// them here.
const std::map<std::string, std::string> kWaiting = {
    {"account QMResetMsgBoxTimeOnLogin", "default"},
    {"battle QMCreateArena", "pvp"},
    {"battle QMtrialsSceneBatResult", "activities"},
    {"character QMMsgEffcetCreate", "default"},
    {"character _get_scene_player", "default"},
    {"growth bar_changed", "default"},
    {"hud QMArenaStoreUICreateExt", "pvp"},
    {"hud QMIsNowStep", "guide"},
    {"hud QMNextStep", "guide"},
    {"hud QMPvpStoreUICreateExt", "pvp"},
    {"scene QMArenaStoreUICreate", "pvp"},
};

TEST(SlotCensus, EverySlotIsFilledOrWaitsForANamedSubsystem) {
  test::World w;
  const Census c = take(w.L);
  ASSERT_GT(c.slots.size(), 200u) << "the census finds the slots of every module";
  std::vector<std::string> unexplained, filled_now;
  std::set<std::string> empty;
  for (const std::string& e : c.empty()) {
    empty.insert(e);
    if (!kWaiting.count(e)) unexplained.push_back(e);
  }
  for (const auto& [slot, waits] : kWaiting) {
    if (!empty.count(slot)) filled_now.push_back(slot + " (" + waits + ")");
  }
  EXPECT_TRUE(unexplained.empty()) << "empty after start-up, waiting for nothing named: "
                                   << ::testing::PrintToString(unexplained);
  EXPECT_TRUE(filled_now.empty()) << "filled now or gone, to leave the list: "
                                  << ::testing::PrintToString(filled_now);
}

// The seams this census once caught empty stay filled.
TEST(SlotCensus, TheSeamsOnceLeftEmptyAreFilled) {
  test::World w;
  const Census c = take(w.L);
  for (const char* slot : {"scene QMCreateBattleFieldBox", "scene QMJumpSceneOpenFunction",
                           "items QMGetFunctonOpenLevel"}) {
    auto it = std::find_if(c.slots.begin(), c.slots.end(),
                           [&](const Census::Entry& e) { return e.module + " " + e.slot == slot; });
    ASSERT_NE(it, c.slots.end()) << slot;
    EXPECT_TRUE(it->filled) << slot;
  }
}

}  // namespace
}  // namespace qm
