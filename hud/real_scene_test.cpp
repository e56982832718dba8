// What waits in the pop-up queue for the walking scene waits for the real one: the level-up
// window and the bag's better-equipment prompt open only once the scene stands with the player's
// figure, and the main screen is built over it.
#include <gtest/gtest.h>

#include "account/char_module.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "items/bag_protocol.h"
#include "items/items.h"
#include "model/char_data.h"
#include "scene/scene_test_world.h"

namespace qm {
namespace {

struct PopupsWaitForTheScene : scene_test::SceneFixture {};

TEST_F(PopupsWaitForTheScene, TheLevelUpWindowAndTheBetterPiecePromptOpenOnceTheSceneStands) {
  enter_game();
  L.golbalCharData().lv = 11;
  hh.call("QMCharShowUpgradeView");
  w.deliver(protGetBetterEquip_S2C_Id, {{"equipInfo", Value("38030|70|0")}});
  for (int i = 0; i < 20; ++i) w.frame();
  EXPECT_FALSE(L.character.upgrade.charUpgrade);
  EXPECT_TRUE(L.items.prompts.equipWindows.empty());

  ASSERT_TRUE(enter(14000));
  EXPECT_TRUE(L.hud.mainUi.logic.isCreate);
  ASSERT_TRUE(w.run_until([&] {
    return L.character.upgrade.charUpgrade.has_value() || !L.items.prompts.equipWindows.empty();
  }));
  // One at a time: the first opens now, the second once the first is closed.
  const bool upgradeFirst = L.character.upgrade.charUpgrade.has_value();
  EXPECT_NE(upgradeFirst, !L.items.prompts.equipWindows.empty());
}

}  // namespace
}  // namespace qm
