// What a dungeon is called and shows comes from one place, the dungeon table: the id-space
// lookups and the level-up window's new-dungeon icon agree with it.
#include <gtest/gtest.h>

#include <string>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "model/char_data.h"
#include "model/dungeon_table.h"
#include "testsupport/world.h"

namespace qm {
namespace {

TEST(DungeonNames, TheIdSpaceReadsEveryDungeonFromTheDungeonTable) {
  test::World w;
  const std::string fallback = w.L.ui.getResourcesIcon(std::nullopt);
  for (const auto& row : drfb::scene_battle()) {
    EXPECT_EQ(w.L.ui.getResourcesName(row.id), row.fb_name) << row.id;
    EXPECT_EQ(w.L.ui.getResourcesIcon(row.id), "res/FBIcon/" + std::string(row.icon) + ".png")
        << row.id;
    EXPECT_NE(w.L.ui.getResourcesIcon(row.id), fallback) << row.id;
  }
  EXPECT_EQ(w.L.ui.getResourcesName(12000), "教学关卡");
  EXPECT_EQ(w.L.ui.getResourcesName(12001), "张家庄");
  // The tower's id, which is no dungeon of the map, still has its name and picture.
  EXPECT_EQ(w.L.ui.getResourcesName(12999), "锁妖塔");
  EXPECT_EQ(w.L.ui.getResourcesIcon(12999), "res/FBIcon/fb999.png");
  EXPECT_EQ(w.L.ui.getResourcesName(12500), "");
}

TEST(DungeonNames, TheLevelUpWindowShowsTheNewDungeonsOwnIcon) {
  test::World w;
  w.use_plain_connect_slots();
  ASSERT_GT(w.connect(), 0);
  w.L.g.globalCharId = 7;
  auto level = [&](int lv) {
    const std::size_t effects = w.hh.screen.msg_effects.size();
    ASSERT_TRUE(
        w.gateway().send(0, protCharDetailInfo_S2C_Id,
                         {{"charId", 7}, {"charLevel", lv}, {"charJobs", 1}, {"charSex", 0}}));
    ASSERT_TRUE(w.run_until([&] { return w.L.golbalCharData().lv == lv; }));
    // As the host does once its level-up effect has played.
    if (w.hh.screen.msg_effects.size() > effects) w.hh.call("QMCharShowUpgradeView");
  };
  level(10);
  level(11);  // 黑风岭, 12003, opens at 11
  w.L.g.globalBeInGameScene = true;
  w.L.g.globalFinishCreatedLeadChar = true;
  auto& up = w.L.character.upgrade;
  ASSERT_TRUE(w.run_until([&] { return up.charUpgrade.has_value(); }, 10));
  const drfb::SceneBattleRow* row = drfb::scene_battle_row(12003);
  ASSERT_NE(row, nullptr);
  EXPECT_NE(w.hh.screen.first_by_picture("res/FBIcon/" + std::string(row->icon) + ".png",
                                         *up.charUpgrade),
            0);
  EXPECT_EQ(w.hh.screen.first_by_picture(w.L.ui.getResourcesIcon(std::nullopt), *up.charUpgrade),
            0);
}

}  // namespace
}  // namespace qm
