/*
 * Drives the pop-up queue of Ui frame by frame and records which windows open. queue() adds an
 * entry, frame() runs one update at the host's present tick, and close() gives back the key that
 * queueing returned. Queueing and closing open nothing by themselves, so a test needs a frame()
 * after them before it can expect a window. The clock moves only through advance_ms, which makes
 * the time-out exact to the millisecond.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

namespace K = UIdequetypeTable;

// A logic in the walking scene with a recorder of which queued windows opened.
struct World : testkit::UiWorld {
  // Names in the order their windows opened; a name stays here after its window has closed.
  std::vector<std::string> opened;
  // The key of each queued name, kept after closing so that a test can send a late close.
  std::map<std::string, int> keys;
  World() { L.g.globalBeInGameScene = true; }
  // Queues a window that records its opening and keeps its key until closed.
  void queue(int kind, const std::string& name) {
    // The lambda runs in a later frame, when keys[name] has been filled in, and compares the key
    // it is given with the one returned here.
    auto key = ui.openYouLayerForDeque(kind, [this, name](int key, std::span<const Value>) {
      opened.push_back(name);
      EXPECT_EQ(keys[name], key);
    });
    // A refused entry is kept as -1, a key that closeYouLayerForDeque ignores.
    keys[name] = key.value_or(-1);
  }
  // Using at() makes a misspelt name throw instead of adding a key 0.
  void close(const std::string& name) { ui.closeYouLayerForDeque(keys.at(name)); }
  void frame() { ui.uiDequeManagerUpdate(hh.tick_ms); }
};

// The windows are queued out of order on purpose. The list is sorted on insertion, so the boss
// reward comes to the front although it was queued last.
TEST(PopupQueue, OpensLowestKindFirstOneAtATimeAfterEachClose) {
  World w;
  w.queue(K::upgradePromptView, "levelUp");
  w.queue(K::shopScene, "shop");
  w.queue(K::publickBossReward, "bossReward");
  EXPECT_TRUE(w.opened.empty()) << "nothing opens while queueing";
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"bossReward"});
  w.frame();
  w.frame();
  EXPECT_EQ(w.opened.size(), 1u) << "the open window holds the queue";
  w.close("bossReward");
  EXPECT_EQ(w.opened.size(), 1u) << "the next one opens on a later frame";
  w.frame();
  EXPECT_EQ(w.opened, (std::vector<std::string>{"bossReward", "levelUp"}));
  w.close("levelUp");
  w.frame();
  EXPECT_EQ(w.opened.back(), "shop");
}

// The lower kind does move to the front of the list, but the update returns early while an entry
// is open, so sorting has no effect on the open window.
TEST(PopupQueue, AnOpenWindowKeepsItsTurnAgainstALowerKindQueuedLater) {
  World w;
  w.queue(K::upgradePromptView, "levelUp");
  w.frame();
  w.queue(K::publickBossReward, "bossReward");
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"levelUp"});
  w.close("levelUp");
  w.frame();
  EXPECT_EQ(w.opened.back(), "bossReward");
}

TEST(PopupQueue, OpensOnlyInTheWalkingScene) {
  World w;
  w.L.g.globalBeInGameScene = false;
  w.queue(K::taskComplete, "task");
  // Several frames show that the entry is kept and not dropped while the scene is absent.
  for (int i = 0; i < 3; ++i) w.frame();
  EXPECT_TRUE(w.opened.empty());
  w.L.g.globalBeInGameScene = true;
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"task"});
}

// The update looks at the front entry alone, so a waiting fly-in would also hold back whatever is
// sorted behind it. The task gets through because its kind sorts ahead of the fly-in.
TEST(PopupQueue, NewFeatureFlyInWaitsForACoveredSceneOthersDoNot) {
  World w;
  w.L.g.globalScenePopWinBeExist = true;
  w.queue(K::mainuiButtonOpen, "flyIn");
  w.frame();
  EXPECT_TRUE(w.opened.empty());
  w.queue(K::taskComplete, "task");
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"task"});
  w.close("task");
  w.frame();
  // The task is gone and the fly-in is at the front, yet the covered scene still holds it.
  EXPECT_EQ(w.opened.size(), 1u);
  w.L.g.globalScenePopWinBeExist = false;
  w.frame();
  EXPECT_EQ(w.opened.back(), "flyIn");
}

// The open function erases its own entry while the update is still running it, which is why the
// update calls it from copies.
TEST(PopupQueue, AnEntryThatClosesAtOnceLetsTheNextOpenOnTheFollowingFrame) {
  World w;
  w.ui.openYouLayerForDeque(K::msgText, [&](int key, std::span<const Value>) {
    w.opened.push_back("toast");
    w.ui.closeYouLayerForDeque(key);
  });
  w.queue(K::friendRequest, "friend");
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"toast"});
  w.frame();
  EXPECT_EQ(w.opened.back(), "friend");
}

// The deadline is set once, on the first clear frame after opening. The 20000 ms spent covered do
// not count; the count starts with the uncovered frame.
TEST(PopupQueue, TimeOutClosesTheOpenEntryFiveSecondsAfterTheSceneIsClear) {
  World w;
  w.queue(K::taskComplete, "task");
  w.queue(K::vipAD, "vip");
  w.frame();  // opens; the deadline is set on the next clear frame
  w.L.g.globalScenePopWinBeExist = true;
  w.hh.advance_ms(20000);
  w.frame();
  EXPECT_EQ(w.opened.size(), 1u) << "no deadline while the scene is covered";
  w.L.g.globalScenePopWinBeExist = false;
  w.frame();  // deadline = now + 5000
  w.hh.advance_ms(5000);
  // At exactly 5000 ms the deadline equals the tick, and the comparison is strict, so the entry
  // stays open for this frame.
  w.frame();
  EXPECT_EQ(w.ui.deque().open_key, w.keys["task"]) << "not before the deadline has passed";
  w.hh.advance_ms(1);
  w.frame();  // closed by the time-out
  EXPECT_FALSE(w.ui.deque().open);
  // The frame that closes by time-out returns without opening anything, so the next window needs
  // one more.
  w.frame();
  EXPECT_EQ(w.opened.back(), "vip");
}

TEST(PopupQueue, LateCloseFromATimedOutWindowLeavesTheNextEntryOpen) {
  World w;
  w.queue(K::taskComplete, "first");
  w.frame();
  // The opening frame leaves the deadline empty; this second frame sets it.
  w.frame();  // deadline set
  w.hh.advance_ms(5001);
  w.frame();  // first times out
  w.queue(K::taskComplete, "second");
  w.frame();
  ASSERT_EQ(w.opened.back(), "second");
  EXPECT_NE(w.keys["first"], w.keys["second"]) << "keys are never handed out twice";
  // The first key was erased by the time-out, so no entry matches and the close returns without
  // touching the open one.
  w.close("first");  // the first window finally goes
  EXPECT_TRUE(w.ui.deque().open);
  EXPECT_EQ(w.ui.deque().open_key, w.keys["second"]);
  // An open entry stays in the list until it is closed, so a count of 1 is the open window itself.
  EXPECT_EQ(w.ui.deque().UIdequeDataTable.size(), 1u);
  w.queue(K::shopScene, "third");
  w.frame();
  EXPECT_EQ(w.opened.back(), "second") << "still held by the second window";
}

TEST(PopupQueue, ClosingAWaitingEntryRemovesItWithoutFreeingTheQueue) {
  World w;
  w.queue(K::taskComplete, "open");
  w.queue(K::vipAD, "waiting");
  w.frame();
  // The key differs from open_key, so the entry leaves the list and the open state is kept.
  w.close("waiting");
  EXPECT_TRUE(w.ui.deque().open);
  w.close("open");
  w.frame();
  EXPECT_EQ(w.opened, std::vector<std::string>{"open"});
  EXPECT_TRUE(w.ui.deque().UIdequeDataTable.empty());
}

TEST(PopupQueue, BadQueueingAndClosesChangeNothing) {
  World w;
  EXPECT_FALSE(w.ui.openYouLayerForDeque(std::nullopt, [](int, std::span<const Value>) {}));
  EXPECT_TRUE(w.hh.logged("出错啦 参数传入错误啦"));
  EXPECT_FALSE(w.ui.openYouLayerForDeque(K::msgText, nullptr));
  // An entry is opened first, so that a wrong close would have something to free.
  w.queue(K::taskComplete, "task");
  w.frame();
  for (std::optional<int> key :
       {std::optional<int>(), std::optional<int>(-1), std::optional<int>(12345)}) {
    w.ui.closeYouLayerForDeque(key);
    EXPECT_TRUE(w.ui.deque().open);
  }
  // The host may close an entry by the fixed handler name.
  w.hh.call("closeYouLayerForDeque", {w.keys["task"]});
  EXPECT_FALSE(w.ui.deque().open);
}

TEST(PopupQueue, ParametersReachTheOpenFunctionAtMostTen) {
  World w;
  std::vector<Value> given;
  std::vector<Value> params;
  // Twelve values go in, two more than the entry's array can hold; the surplus is dropped without
  // an error.
  for (int i = 1; i <= 12; ++i) params.emplace_back(i);
  w.ui.openYouLayerForDeque(
      K::giftScene, [&](int, std::span<const Value> p) { given.assign(p.begin(), p.end()); },
      params);
  w.frame();
  // The span covers the whole array, so its length says nothing about how many values were queued.
  ASSERT_EQ(given.size(), 10u);
  EXPECT_EQ(given[0], Value(1));
  EXPECT_EQ(given[9], Value(10));
}

TEST(PopupQueue, QueuedToastsWaitHeldAndTheFirstTurnShowsThemAll) {
  World w;
  w.ui.QMMsgTextCreateWithString("你的背包已满，请清理", kToastFailure, true);
  w.ui.QMMsgTextCreateWithString("获得经验100", kToastFightReward, true);
  ASSERT_EQ(w.hh.screen.toasts.size(), 2u);
  EXPECT_TRUE(w.hh.screen.toasts[0].held && w.hh.screen.toasts[1].held);
  // The fight reward was queued second but sorts ahead of the failure toast.
  EXPECT_EQ(w.ui.deque().UIdequeDataTable.front().kind, K::fightRewards);
  w.frame();
  EXPECT_FALSE(w.hh.screen.toasts[0].held || w.hh.screen.toasts[1].held);
  EXPECT_FALSE(w.ui.deque().open) << "a toast's entry closes at once";
  // The second toast's entry still takes its own turn, although the text was already released by
  // the first.
  w.frame();
  EXPECT_TRUE(w.ui.deque().UIdequeDataTable.empty());
  // An unqueued toast shows at once.
  w.ui.QMMsgTextCreateWithString("成功购买体力", kToastNotice);
  EXPECT_FALSE(w.hh.screen.toasts.back().held);
}

TEST(PopupQueue, LevelUpEffectTakesItsTurnAndEnablesTheQuestEffect) {
  World w;
  EXPECT_EQ(w.hh.call("QMCharGetQuestEffEnable"), Value(0));
  w.ui.QMMsgEffectPlayLevelUpEffect();
  w.frame();
  ASSERT_EQ(w.hh.screen.level_up_effects.size(), 1u);
  // The effect is handed the key of its entry, and that entry is still open after the frame.
  EXPECT_EQ(w.hh.screen.level_up_effects[0], w.ui.deque().open_key);
  EXPECT_EQ(w.hh.call("QMCharGetQuestEffEnable"), Value(1));
}

}  // namespace
}  // namespace qm
