// The story manager and the plot player over the test server's gateway: stories filed from a
// task's words and played once per character, in turn with the pop-up queue's windows and
// around battles, and the plot player's pages.
#include <algorithm>

#include "battle/battle.h"
#include "devserver/battle.h"
#include "headless/layout_check.h"
#include "scene/scene.h"
#include "scene/scene_test_world.h"

namespace qm::scene_test {
namespace {

// Drives the story manager through a headless screen: a test fills the words map, accepts or
// finishes tasks, runs frames and touches what is shown, then compares pages, tables and windows.
// A finished task opens a window in the same pop-up queue as the plots, and the opened list
// records it, which makes their order visible. Stories are played only inside a scene, so tests
// that expect one to play also enter a scene. BattleStory adds a battle service on the gateway for
// the tests in which a battle waits for its story.
struct StoryFixture : SceneFixture {
  void SetUp() override {
    SceneFixture::SetUp();
    // Looks into the map at each call, so a test can fill in words after SetUp has run. A task
    // without an entry gives no words at all.
    L.scene.quests.task_words = [this](std::int64_t t) -> std::optional<scene::TaskWords> {
      auto it = words.find(t);
      if (it == words.end()) return std::nullopt;
      return it->second;
    };
    L.scene.quests.QMPushTaskProtDeque = [this](const quests::FinishRecord& m) {
      std::int64_t task = m.taskId;
      L.ui.openYouLayerForDeque(UIdequetypeTable::taskComplete, [this, task](int key, auto) {
        opened.push_back("window " + std::to_string(task));
        // The window does not close itself; its key is kept so that the test can end its turn in
        // the queue.
        window_key = key;
      });
    };
    enter_game();
  }
  quests::FinishRecord finish(std::int64_t taskId) { return {taskId, -1, std::nullopt}; }
  // The text of the page shown, or "".
  bool shows(const std::string& text) {
    // An id of 0 means that no node has this text; a node that exists may still be hidden, hence
    // the second check.
    int id = hh.screen.first_by_text(text);
    return id != 0 && hh.screen.shown(id);
  }
  bool plot_playing() const { return L.scene.plot.playing; }
  // Touches the dialogue's next button until the plot ends; false after too many pages.
  bool click_through(int pages = 20) {
    // The page limit keeps a plot that never ends from hanging the test; it returns false instead.
    for (int i = 0; i < pages && plot_playing(); ++i) {
      auto next = hh.screen.find_by_handler("QMClickPlot");
      if (next.empty() || !hh.screen.touch(next.back())) return false;
      w.frame();
    }
    return !plot_playing();
  }
  std::map<std::int64_t, scene::TaskWords> words;
  std::vector<std::string> opened;
  int window_key = -1;
};

TEST_F(StoryFixture, StartWordsPlayBeforeTheTaskCompleteWindowAndOnlyOnce) {
  words[1005].startWords = "2";
  ASSERT_TRUE(enter(14000));
  settle();
  L.scene.QMStoryManagerAcceptTask(1005);
  // Finished before a frame has run, so the start story and the window are both waiting and their
  // order is put to the test.
  L.scene.QMStoryManagerFinishTask(1005, finish(1005));
  ASSERT_TRUE(w.run_until([&] { return plot_playing(); }));
  EXPECT_TRUE(shows("大人，前方山谷里有妖物作祟。"));
  EXPECT_TRUE(opened.empty()) << "the window waits behind the story";
  EXPECT_FALSE(hh.plot.menu_layer_visible);
  ASSERT_TRUE(click_through());
  EXPECT_TRUE(hh.plot.menu_layer_visible);
  ASSERT_TRUE(w.run_until([&] { return !opened.empty(); }));
  EXPECT_EQ(opened, std::vector<std::string>{"window 1005"});
  // Closed so that the silence checked below comes from the played flag, not from a window still
  // holding the queue.
  L.ui.closeYouLayerForDeque(window_key);
  // Accepted again on the same character: already played, nothing shows.
  L.scene.QMStoryManagerAcceptTask(1005);
  settle();
  EXPECT_FALSE(plot_playing());
  // The skipped story must have gone through its end too, or every later story would be dropped.
  EXPECT_FALSE(L.scene.story.globalBePlayingStory);
  // Another character plays it.
  L.g.globalCharId = kMe + 1;
  enter_game();
  ASSERT_TRUE(enter(14000));
  L.scene.QMStoryManagerAcceptTask(1005);
  EXPECT_TRUE(w.run_until([&] { return plot_playing(); }));
}

TEST_F(StoryFixture, EndWordsShowBeforeTheirRewardWindowAndTwoBattleWordsJoin) {
  words[1010].endWords = "3";
  words[1010].startBattleWords = {{22001, {"5"}}};
  words[1011].startBattleWords = {{22001, {"6"}}};
  // Accepted before any scene is entered: filing needs no scene, only playing does.
  L.scene.QMStoryManagerAcceptTask(1010);
  L.scene.QMStoryManagerAcceptTask(1011);
  const auto& b = L.scene.story.shared_battle_story_deque;
  ASSERT_EQ(b.count(22001), 1u);
  EXPECT_EQ(b.at(22001).startStory, "5|6");
  // The task accepted last gives the shared record its id.
  EXPECT_EQ(b.at(22001).taskId, 1011);
  EXPECT_TRUE(L.scene.story.shared_task_story_deque.count(1010));
  ASSERT_TRUE(enter(14000));
  L.scene.QMStoryManagerFinishTask(1010, finish(1010));
  ASSERT_TRUE(w.run_until([&] { return plot_playing(); }));
  EXPECT_TRUE(shows("少侠，池中那位是我的姐姐。"));
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(click_through());
  ASSERT_TRUE(w.run_until([&] { return !opened.empty(); }));
  // Finishing set the rewards mark and playing cleared the end words. With no leave story either,
  // the record goes when the story ends; battle words still unplayed do not hold it.
  EXPECT_FALSE(L.scene.story.shared_task_story_deque.count(1010)) << "all its stories played";
  // A reward task has no stories; a task without a row files nothing.
  L.scene.QMStoryManagerAcceptTask(4500);
  L.scene.QMStoryManagerAcceptTask(3001);
  // The one record left belongs to 1011, whose battle words have not played.
  EXPECT_EQ(L.scene.story.shared_task_story_deque.size(), 1u);
}

TEST_F(StoryFixture, ANarrationPageTurnsAfterThreeSeconds) {
  ASSERT_TRUE(enter(14000));
  int ends = 0;
  L.scene.QMPlayPlotsession(
      "7", [&] { ++ends; }, 0);
  ASSERT_TRUE(shows("三百年前，天庭与妖界一战，"));
  w.run_until([] { return false; }, 170);  // 2.7 s
  EXPECT_TRUE(shows("三百年前，天庭与妖界一战，"));
  // At 16 ms a frame the 170 frames above make 2720 ms; 40 more reach 3360 ms, so the turn at 3000
  // ms falls within them.
  ASSERT_TRUE(w.run_until([&] { return shows("山河破碎。"); }, 40));
  EXPECT_GE(hh.tick_ms, 3000);
  // 250 frames are 4 seconds, enough for one page but not for two.
  ASSERT_TRUE(w.run_until([&] { return shows("如今妖气再起。"); }, 250));
  ASSERT_TRUE(w.run_until([&] { return !plot_playing(); }, 250));
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(hh.plot.panels().empty());
}

TEST_F(StoryFixture, DialoguePagesShowTheSpeakerAndThePressedLookOfTheOther) {
  L.g.globalCharName = "云游侠";
  ASSERT_TRUE(enter(14000));
  L.scene.QMPlayPlotsession("2", nullptr, 0);
  auto name_at = [&](const std::string& n) {
    // Searches only the newest panel, so that the same name elsewhere on the screen is not taken
    // for the speaker's.
    int id = hh.screen.first_by_text(n, hh.plot.panels().back());
    return id ? hh.screen.node(id)->x : -1.0;
  };
  EXPECT_EQ(name_at("元芳"), 650) << "side 1: the NPC speaks";
  // The button that goes on stands at the text box's corner, clear of the line's characters.
  for (const std::string& f : headless::check_layout(hh.screen)) {
    // Only findings that name the button's image count here; others from the layout check are
    // ignored.
    EXPECT_EQ(f.find("click.png"), std::string::npos) << f;
  }
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  EXPECT_TRUE(shows("元芳，你怎么看？"));
  EXPECT_EQ(name_at("云游侠"), 300) << "side 0: the player speaks";
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  EXPECT_TRUE(shows("此事必有蹊跷。"));
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  EXPECT_TRUE(shows("卑职愿随大人同去。")) << "the line's second page";
  ASSERT_TRUE(click_through());
}

TEST_F(StoryFixture, AComicPageTurnsOnceAndATornDownPlotLeavesNothingSet) {
  ASSERT_TRUE(enter(14000));
  int ends = 0;
  L.scene.QMPlayPlotsession(
      "1|5", [&] { ++ends; }, 0);
  ASSERT_EQ(hh.plot.comic_pages().size(), 1u);
  int page = hh.plot.comic_pages()[0];
  ASSERT_TRUE(hh.screen.touch(page));
  // The second touch is accepted by the screen but must not start another turn, which the count of
  // one below shows.
  ASSERT_TRUE(hh.screen.touch(page)) << "touched again within the turn";
  EXPECT_EQ(hh.plot.turning(), 1);
  EXPECT_EQ(hh.plot.comic_pages().size(), 2u) << "the next page lies beneath";
  // 640 ms, enough for the turn to finish and the old page to be gone.
  w.run_until([] { return false; }, 40);
  EXPECT_EQ(hh.plot.comic_pages().size(), 1u);
  // Torn down in the middle of the second page's turn: the plot ends once, nothing stays set.
  ASSERT_TRUE(hh.screen.touch(hh.plot.comic_pages()[0]));
  // False in the middle of a turn, which proves that the teardown below interrupts one.
  EXPECT_FALSE(L.scene.plot.manhuaEnd);
  hh.host.CQMResetInterFaceLayer();
  EXPECT_FALSE(plot_playing());
  // The teardown itself runs the continuation, and only once; a story waiting on it would
  // otherwise never end.
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(L.scene.plot.manhuaEnd);
  EXPECT_TRUE(hh.plot.menu_layer_visible);
  EXPECT_FALSE(L.g.globalScenePopWinBeExist);
  // A plot without sessions ends at once.
  L.scene.QMPlayPlotsession(
      "abc", [&] { ++ends; }, 0);
  EXPECT_FALSE(plot_playing());
  // The continuation runs here as well, though no page was ever shown.
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(hh.plot.menu_layer_visible);
}

TEST_F(StoryFixture, ALongPlotKeepsItsTurnAndASecondWaitsForIt) {
  ASSERT_TRUE(enter(14000));
  // Type 1 puts both plots into the pop-up queue, ahead of the window opened after them.
  L.scene.QMPlayPlotsession("4", nullptr, 1);
  L.scene.QMPlayPlotsession("3", nullptr, 1);
  L.ui.openYouLayerForDeque(UIdequetypeTable::taskComplete,
                            [&](int, auto) { opened.push_back("window"); });
  ASSERT_TRUE(w.run_until([&] { return plot_playing(); }));
  // 500 frames of 16 ms are 8000 ms; the first plot must still hold its turn, with neither the
  // second plot nor the window let in.
  w.run_until([] { return false; }, 500);  // 8 s: longer than the queue's time limit
  EXPECT_TRUE(shows("此路是我开，此树是我栽！"));
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  ASSERT_TRUE(w.run_until([&] { return shows("少侠，池中那位是我的姐姐。"); }))
      << "the second plot after the first";
  EXPECT_TRUE(opened.empty());
  ASSERT_TRUE(click_through());
  EXPECT_TRUE(w.run_until([&] { return !opened.empty(); }));
}

TEST_F(StoryFixture, ASecondPlotOpenedAtOnceMeanwhilePlaysAfterTheFirst) {
  ASSERT_TRUE(enter(14000));
  const int layer = hh.screen.layer(headless::Layer::Interface);
  // The number of nodes on the interface layer before any plot, compared at the end to show that
  // both plots removed their roots.
  const auto before = hh.screen.node(layer)->children.size();
  L.scene.QMPlayPlotsession("4", nullptr, 0);
  // Type 0 does not go through the queue, so the plot player itself has to hold this one back
  // while the first plays.
  L.scene.QMPlayPlotsession("3", nullptr, 0);
  ASSERT_TRUE(shows("此路是我开，此树是我栽！"));
  ASSERT_TRUE(L.scene.plot.sessionInterFaceObject);
  // Copied out because the second plot puts its own root into the same field.
  const int first = *L.scene.plot.sessionInterFaceObject;
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  w.frame();
  EXPECT_TRUE(plot_playing());
  EXPECT_TRUE(shows("少侠，池中那位是我的姐姐。")) << "the second plot after the first";
  EXPECT_FALSE(hh.screen.exists(first));
  ASSERT_TRUE(L.scene.plot.sessionInterFaceObject);
  EXPECT_TRUE(hh.screen.exists(*L.scene.plot.sessionInterFaceObject));
  ASSERT_TRUE(click_through());
  EXPECT_EQ(hh.screen.node(layer)->children.size(), before) << "no orphan root";
}

TEST_F(StoryFixture, StoryNpcsStandWhileTheirSessionsPlayAndGoAfter) {
  ASSERT_TRUE(enter(14000));
  // Session 9 shows NPCs 20000 and 20001, session 10 only 20001; the touch below turns from one to
  // the other.
  L.scene.QMPlayPlotsession("9|10", nullptr, 0);
  const headless::Figure* keeps = hh.scene.find(headless::FigureKind::Npc, 20001);
  ASSERT_TRUE(keeps);
  // The id is copied before the touch, so the later comparison does not depend on the old figure
  // pointer.
  int kept = keeps->id;
  EXPECT_TRUE(hh.scene.find(headless::FigureKind::Npc, 20000));
  ASSERT_TRUE(hh.screen.touch(hh.screen.find_by_handler("QMClickPlot").back()));
  EXPECT_FALSE(hh.scene.find(headless::FigureKind::Npc, 20000));
  ASSERT_TRUE(hh.scene.find(headless::FigureKind::Npc, 20001));
  EXPECT_EQ(hh.scene.find(headless::FigureKind::Npc, 20001)->id, kept) << "keeps its figure";
  EXPECT_EQ(L.scene.storyNpcs.shared_sceneStory_npc_deque.at(20001).tx, 22) << "and its tile";
  ASSERT_TRUE(click_through());
  EXPECT_FALSE(hh.scene.find(headless::FigureKind::Npc, 20001));
  EXPECT_TRUE(L.scene.storyNpcs.shared_sceneStory_npc_deque.empty());
}

TEST_F(StoryFixture, TheStoryTablesStartAfreshAtANewEntry) {
  words[1005].startWords = "2";
  // Enter words and battle words are added so that all four tables have something to lose; the
  // start words alone would leave the scene and battle tables empty from the beginning.
  words[1005].enterCopyWords = {{12001, {"4"}}};
  words[1005].startBattleWords = {{22004, {"4"}}};
  L.scene.QMStoryManagerAcceptTask(1005);
  EXPECT_FALSE(L.scene.story.shared_enabled_story_cache.empty());
  // Entering the game again with the same character must drop what was filed, including the start
  // story still in the queue.
  enter_game();
  EXPECT_TRUE(L.scene.story.shared_enabled_story_cache.empty());
  EXPECT_TRUE(L.scene.story.shared_scene_story_deque.empty());
  EXPECT_TRUE(L.scene.story.shared_battle_story_deque.empty());
  EXPECT_TRUE(L.scene.story.shared_task_story_deque.empty());
}

// ---- Around battles ------------------------------------------------------------------------

struct BattleStory : StoryFixture {
  // Set in the constructor, which runs before SetUp, so the base set-up already finds it.
  BattleStory() { real_battle = true; }
  void SetUp() override {
    StoryFixture::SetUp();
    battle.serve_on(w.gateway());
    // Names 1007, the task that both battle tests accept, as the current main task.
    L.scene.neighbours.QMTaskGetMainTaskId = [] { return std::optional<std::int64_t>(1007); };
  }
  devserver::BattleService battle;
};

TEST_F(BattleStory, ABattleStartStoryHoldsTheReadyReportUntilItEnds) {
  words[1007].startBattleWords = {{22004, {"4"}}};
  L.scene.QMStoryManagerAcceptTask(1007);
  ASSERT_TRUE(enter(12001));
  const headless::Figure* wolf = hh.scene.find_by_name("野狼");
  ASSERT_TRUE(wolf);
  ASSERT_TRUE(hh.scene.touch_figure(wolf->id));
  ASSERT_TRUE(w.run_until([&] { return plot_playing(); }, 1500, 20));
  EXPECT_EQ(L.battle.st.globalBatToMonsterGroupId, 22004);
  w.run_until([] { return false; }, 50, 20);
  // Time passes with the plot open and nothing is sent; only the story's end calls
  // MsgOnBattleStartEnd.
  EXPECT_EQ(sent(105), 0) << "the battle waits for its story";
  ASSERT_TRUE(click_through());
  EXPECT_TRUE(w.run_until([&] { return sent(105) > 0; }, 100, 20));
  // The group had no end words, so the record went as soon as its start story was taken out.
  EXPECT_FALSE(L.scene.story.shared_battle_story_deque.count(22004));
}

TEST_F(BattleStory, ABattleStoryDroppedForAnotherStoryStillLetsTheBattleGoOn) {
  words[1007].startBattleWords = {{22004, {"4"}}};
  L.scene.QMStoryManagerAcceptTask(1007);
  ASSERT_TRUE(enter(12001));
  // A task story counts as playing while it waits.
  L.scene.story.globalBePlayingStory = true;
  const headless::Figure* wolf = hh.scene.find_by_name("野狼");
  ASSERT_TRUE(hh.scene.touch_figure(wolf->id));
  ASSERT_TRUE(w.run_until([&] { return sent(105) > 0; }, 1500, 20));
  // Shows that the battle went on without the story, not after one that was played.
  EXPECT_FALSE(plot_playing());
}

}  // namespace
}  // namespace qm::scene_test
