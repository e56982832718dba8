// Each shipped steps file (app/*.steps) as the run command plays it after the road: the program
// ends well with every step passed, writes each picture the file names, shows what the row
// reads in its dumps, and leaves no guide binding on a destroyed object. A new steps file is a
// new row.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "testsupport/steps_run.h"

namespace qm::app {
namespace {

struct StepsCase {
  const char* file;               // app/<file>.steps
  std::vector<const char*> pngs;  // the pictures it writes
  // Texts the output shows: each after `from` (its last place when from_last), in turn when
  // in_order.
  std::vector<std::string> texts = {};
  const char* from = "";
  bool from_last = false;
  bool in_order = false;
  bool verbose = false;  // the battle's timeline is printed only then
};

void PrintTo(const StepsCase& c, std::ostream* os) {
  *os << c.file << ".steps";
}

const std::vector<StepsCase> kShipped = {
    {.file = "mainscreen",
     .pngs = {"051-main-screen-city.png", "052-bag-from-main-screen.png",
              "053-main-screen-dungeon.png"}},
    {.file = "npc",
     .pngs = {"021-city-npcs.png", "022-npc-dialog.png", "023-story-narration.png",
              "024-story-dialogue.png", "025-story-comic.png", "026-auto-walk.png",
              "027-auto-walk-goes-on.png"}},
    // A dungeon battle to its end; the skill press blocked the skill bar until the leader's
    // action.
    {.file = "battle",
     .pngs = {"061-battle-round-1.png", "062-battle-wave-2.png", "063-battle-result.png"},
     .texts = {"CQMTempBattle", "batWin_", "CQMUISkllBTSetClosedActively"},
     .from = "== battle timeline",
     .verbose = true},
    {.file = "skills",
     .pngs = {"071-skills.png", "072-skill-on-bar.png", "073-skill-moved.png", "074-talents.png",
              "075-talent-popup.png", "076-talent-raised.png"}},
    // The exchange's balance after the energy orb was bought.
    {.file = "destiny",
     .pngs = {"081-divination.png", "082-divined.png", "083-orb-popup.png", "084-orb-bag.png",
              "085-orb-worn.png", "086-exchange.png", "087-bought.png"},
     .texts = {"text=\"19150\""}},
    {.file = "mounts",
     .pngs = {"091-mounts.png", "092-mount-training.png", "093-mount-rank-up.png",
              "094-mount-ridden.png", "095-riding-in-city.png"}},
    {.file = "quests",
     .pngs = {"101-task-listed.png", "102-task-dungeon.png", "103-kill-task-complete.png",
              "104-boss-task-complete.png", "105-next-task.png"}},
    {.file = "reward",
     .pngs = {"111-reward-board.png", "112-reward-accepted.png", "113-reward-window.png",
              "114-reward-claimed.png", "115-activity-points.png", "116-activity-gift.png"}},
    {.file = "partners",
     .pngs = {"121-partner-formation.png", "122-formation-saved.png", "123-partner-upgraded.png",
              "124-partner-unlocked.png", "125-room-upgraded.png", "126-room-cleared.png"}},
    {.file = "tasks",
     .pngs = {"131-task-tracker.png", "132-task-window.png", "133-daily-finished.png",
              "134-daily-claimed.png", "135-find-road.png"}},
    // The claimed reward was paid: 15000 spirit stones and 30 diamonds on the 8820 and 100 the
    // character came out of the tutorial with, shown in the last dump.
    {.file = "social",
     .pngs = {"151-friends.png", "152-friend-added.png", "153-friend-request.png",
              "154-friend-accepted.png", "155-chat-view.png", "156-chat-box.png",
              "157-share-prompt.png", "158-share-success.png"},
     .texts = {"label text=\"23820\"", "label text=\"130\""},
     .from = "social.steps",
     .from_last = true},
    {.file = "mail",
     .pngs = {"161-mail-list.png", "162-mail-read.png", "163-mail-attachment-tip.png",
              "164-mail-attachments-taken.png", "165-mail-deleted.png",
              "166-mail-friend-picker.png", "167-mail-compose.png", "168-mail-sent.png"}},
    // Each step's pointer stood on its object in the dumps, in turn.
    {.file = "guide",
     .pngs = {"171-guide-bag-button.png", "172-guide-weapon.png", "173-guide-wear.png",
              "174-guide-close.png", "175-assistant.png", "176-guide-reward-accept.png",
              "177-guide-tracker.png"},
     .texts = {"\\\"新背包开放！", "\\\"哇啊啊有武器呢！", "\\\"装备起来吧！", "\\\"可以退出啦！",
               "\\\"悬赏任务奖励丰厚，接下一个吧～", "\\\"接下的任务在这里，点一下就去～"},
     .in_order = true},
    {.file = "smithy",
     .pngs = {"181-smithy-strengthen.png", "182-smithy-inlay.png", "183-smithy-wash.png",
              "184-smithy-reiki.png", "185-smithy-convert.png"}},
    {.file = "synthesis",
     .pngs = {"191-synthesis-suit.png", "192-synthesis-gem.png", "193-synthesis-item.png",
              "194-synthesis-advance.png"}},
    {.file = "dungeons",
     .pngs = {"201-dungeon-map.png", "202-dungeon-choice.png", "203-dungeon-result.png",
              "204-dungeon-cards.png", "205-dungeon-sweep.png", "206-dungeon-sweep-rewards.png"}},
    {.file = "city",
     .pngs = {"211-city.png", "212-main-building.png", "213-clear-box.png",
              "214-cooldown-cleared.png", "215-collected.png", "216-tech-box.png",
              "217-tech-risen.png", "218-exchange.png", "219-exchange-traded.png"}},
    {.file = "shop",
     .pngs = {"221-shop-feedback-button.png", "222-shop-feedback.png", "223-shop-mall.png",
              "224-shop-bought.png", "225-shop-recharge.png", "226-shop-recharged.png",
              "227-shop-vip.png", "231-shop-gifts.png", "232-shop-gift-claimed.png",
              "233-shop-login-gift.png", "234-shop-login-gift-claimed.png", "235-shop-sign-in.png",
              "236-shop-signed.png"}},
    {.file = "bosses",
     .pngs = {"251-hub-icon-lit.png", "252-hub.png", "253-public-boss-ready.png",
              "254-public-boss-dead.png", "255-public-boss-buy-buff.png",
              "256-public-boss-fought.png", "257-substitute.png", "258-substitute-bought.png",
              "259-world-boss.png", "260-world-boss-after-a-battle.png"}},
    {.file = "garden",
     .pngs = {"271-garden.png", "272-seed-shop.png", "273-purchase-box.png", "274-seed-storage.png",
              "275-planted.png", "276-quickened.png", "277-friend-garden.png",
              "278-herb-stolen.png", "279-farm-raised.png", "280-back-in-city.png"}},
    {.file = "tower",
     .pngs = {"281-tower-start.png", "282-tower-chest.png", "283-tower-floor.png",
              "284-tower-revive.png", "285-tower-auto-setup.png", "286-tower-auto-progress.png",
              "287-tower-auto-rewards.png", "288-tower-ranking.png", "289-tower-store.png"}},
};

struct ShippedSteps : ::testing::TestWithParam<StepsCase> {};

TEST_P(ShippedSteps, PlayAfterTheRoad) {
  const StepsCase& c = GetParam();
  test::StepsRun run;
  test::play_steps(run, c.file, {"road.steps", std::string(c.file) + ".steps"}, c.verbose);
  ASSERT_EQ(run.rc, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("steps passed"), std::string::npos) << run.out;
  for (const char* png : c.pngs) EXPECT_TRUE(run.has_png(png)) << png;
  std::size_t from = 0;
  if (*c.from) {
    from = c.from_last ? run.out.rfind(c.from) : run.out.find(c.from);
    ASSERT_NE(from, std::string::npos) << c.from;
  }
  for (const std::string& text : c.texts) {
    const std::size_t at = run.out.find(text, from);
    EXPECT_NE(at, std::string::npos) << text;
    if (at == std::string::npos) break;
    if (c.in_order) from = at;
  }
  std::string dead;
  for (const std::string& d : run.dead_bindings) dead += d + "\n";
  EXPECT_TRUE(run.dead_bindings.empty()) << dead;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedSteps, ::testing::ValuesIn(kShipped),
                         [](const ::testing::TestParamInfo<StepsCase>& info) {
                           return std::string(info.param.file);
                         });

}  // namespace
}  // namespace qm::app
