/*
 * Exercises the resource side of Ui against a simulated host: finding animations by figure and
 * action, recording which owner loaded a sheet, building paths, playing sounds by index and
 * building windows from layout tables. Nearly every test creates its own World, so ownership
 * records, pending file lists and log lines start afresh in each. The calls leave their results in
 * the shared lists under w.ui.res, in the simulated screen or in the host's log, and the
 * expectations read them there. Load and release calls depend on their order, because the release
 * step consults what an earlier load recorded.
 */
#include <gtest/gtest.h>

#include "ui/ui_test_world.h"

namespace qm {
namespace {

using World = testkit::UiWorld;

// Owner numbers handed to the pre-load and pre-delete calls. The ownership tests need them to
// differ, since a release is honoured only for the owner that loaded the animation.
constexpr int kScene = 2, kBattleFigures = 7;

TEST(Animations, FiguresReachTheirActionsThroughTheirRows) {
  World w;
  const BasicAnim* stand = w.ui.QMResAnimGetBasicAnimOnChar(100002, "stand");
  ASSERT_NE(stand, nullptr);
  EXPECT_EQ(stand->path, "jianxianM_stand_%04d.png");
  EXPECT_EQ(stand->frameSpeed, 160);
  // A mount without its own action set rides with set 5001.
  EXPECT_EQ(w.ui.QMResOperateGetTargetInfo(40000)->animation, 5001);
  EXPECT_EQ(w.ui.QMResOperateGetTargetInfo(40000)->scale, 1);
  EXPECT_NE(w.ui.QMResAnimGetCharAnimOnResConf(40000), nullptr);

  // Emptying the log first ties the next expectation to the failed lookup below and not to an
  // earlier line.
  w.hh.log_lines.clear();
  EXPECT_EQ(w.ui.QMResAnimGetBasicAnimOnChar(100002, "attack_004"), nullptr);
  EXPECT_TRUE(w.hh.logged("查找角色动画的基础动画失败,id,key:100002,attack_004"));
  w.hh.log_lines.clear();
  EXPECT_EQ(w.ui.QMResAnimGetCharAnimOnResConf(26000), nullptr);
  EXPECT_TRUE(w.hh.logged("【Warning】QMResAnimGetCharAnimOnResConf查找目标为空, id=26000"));
}

TEST(Animations, TargetRangesOfTheFigures) {
  World w;
  // The pairs mix ids that resolve with ids that don't: 41999 gives target info, while 26000,
  // 39999 and 101999 must give an empty optional.
  const std::pair<std::int64_t, bool> cases[] = {{41999, true},  {101999, false}, {100005, true},
                                                 {26000, false}, {39999, false},  {20000, true},
                                                 {22000, true},  {24000, true}};
  for (const auto& [id, found] : cases)
    EXPECT_EQ(w.ui.QMResOperateGetTargetInfo(id).has_value(), found) << id;
}

TEST(Animations, CollectingKeepsOneEntryPerAnimation) {
  World w;
  AnimSet set;
  w.ui.QMResAddAnimToAnimTab(8, set);
  w.ui.QMResAddAnimToAnimTab(8, set);
  w.ui.QMResAddAnimToAnimTab(424242, set);
  // Animation 8 was added twice and 424242 has no row, so a single entry remains; the unknown id
  // leaves only a warning.
  EXPECT_EQ(set.size(), 1u);
  EXPECT_TRUE(w.hh.logged("【Warning】QMResAddAnimToAnimTab中的anim查找为空, animId=424242"));
  Ui::QMResAddCharAnimToAnimTab(charAnimConf(12), set);
  // This counts the whole set, in which animation 8 is still present from above. A total of 8
  // therefore means that the call added seven new entries.
  EXPECT_EQ(set.size(), 8u) << "the eight actions of set 12 that exist";
}

TEST(SheetOwners, AnAnimationIsLoadedAndReleasedOnlyByItsFirstOwner) {
  World w;
  AnimSet scene{{8, basicAnimConf(8)}, {7, basicAnimConf(7)}};
  w.ui.QMResAddAnimTabToPreLoadTab(scene, kScene);
  // Neither animation has an owner yet, so both sheets are queued for loading and the scene
  // becomes their owner.
  EXPECT_EQ(w.ui.res.sharedResPreLoadFiles.size(), 2u);
  // Clearing the pending list leaves the ownership record alone. The next expectation then sees
  // only what the battle adds, while animation 8 still counts as loaded.
  w.ui.res.sharedResPreLoadFiles.clear();

  AnimSet battle{{8, basicAnimConf(8)}, {1, basicAnimConf(1)}};
  w.ui.QMResAddAnimTabToPreLoadTab(battle, kBattleFigures);
  EXPECT_EQ(w.ui.res.sharedResPreLoadFiles, PathList{basicAnimConf(1)->plist})
      << "the scene's animation is not loaded again";

  // The set goes in by pointer because the call empties it. Animation 1 belongs to the battle and
  // is queued for deletion; animation 8 is dropped from the battle's set but stays loaded for the
  // scene.
  w.ui.QMResAddAnimTabToPreDeleteTab(&battle, kBattleFigures);
  EXPECT_EQ(w.ui.res.sharedResPreDeleteFiles, PathList{basicAnimConf(1)->plist});
  EXPECT_TRUE(battle.empty());
  EXPECT_EQ(w.ui.res.sharedResFinishedAnims.count(8), 1u) << "still the scene's";
  w.ui.res.sharedResPreDeleteFiles.clear();

  // Now the real owner releases 8 and 7: both sheets are queued, and the record of finished
  // animations ends up empty.
  w.ui.QMResAddAnimTabToPreDeleteTab(&scene, kScene);
  EXPECT_EQ(w.ui.res.sharedResPreDeleteFiles.size(), 2u);
  EXPECT_TRUE(w.ui.res.sharedResFinishedAnims.empty());
}

TEST(SheetOwners, ReleasingWhatNoOwnerLoadedOnlyLogsEachId) {
  World w;
  w.ui.QMResAddAnimIdTabToPreDeleteTab({1, 2, 3}, kBattleFigures);
  EXPECT_TRUE(w.ui.res.sharedResPreDeleteFiles.empty());
  // Lines are counted because logged() only tells whether a text occurred; three unowned ids must
  // give three separate notices.
  int lines = 0;
  for (const auto& l : w.hh.log_lines)
    lines += l.find("【提示】要删除的动画未被加载") != std::string::npos;
  EXPECT_EQ(lines, 3);
  w.ui.QMResAddAnimIdTabToPreLoadTab({999999}, 6);
  EXPECT_TRUE(w.hh.logged("【Warning】QMResAddOneAnimToPreLoadTab所解析的anim为nil,animId=999999"));
}

TEST(SheetOwners, FirstSceneLoadBeginsWithTheSceneEffectSheetsOnly) {
  World w;
  // The two rounds share one World, so the second sees the state the first left behind. Round 0
  // yields six sheets with the light effect in front; round 1 must yield just the sundry list, so
  // the entering call contributes nothing of its own any more.
  for (int scene = 0; scene < 2; ++scene) {
    PathList list;
    w.ui.QMResPlistEnterSceneLoadingToPreTab(list);
    Ui::QMResAddSrcTabToDesTab(&w.ui.res.sharedResSceneSundryPlist, list);
    if (scene == 0) {
      ASSERT_EQ(list.size(), 6u);
      EXPECT_EQ(list[0], "texturePvr/animation/SceneEffects/tx001/tx001_light.plist");
    } else {
      EXPECT_EQ(list, w.ui.res.sharedResSceneSundryPlist);
    }
  }
}

TEST(SheetOwners, PlainListsAreRecordedByOwner) {
  World w;
  SharedRes::BasicEles eles{1, {"a.png", "b.png"}};
  w.ui.QMResAddBasicElesToPreLoadTab(eles);
  // Loading module 1 again queues nothing more: the two files stay two. The repeated delete below
  // likewise adds nothing and logs that the module isn't loaded.
  w.ui.QMResAddBasicElesToPreLoadTab(eles);
  EXPECT_EQ(w.ui.res.sharedResPreLoadFiles.size(), 2u);
  w.ui.QMResAddBasicElesToPreDeleteTab(1);
  w.ui.QMResAddBasicElesToPreDeleteTab(1);
  EXPECT_EQ(w.ui.res.sharedResPreDeleteFiles.size(), 2u);
  EXPECT_TRUE(w.hh.logged("【提示】要删除的eles表未被加载,moduleId=1"));
}

TEST(SheetOwners, LoadingRoadHandsListsToTheHostAndCallsBack) {
  World w;
  int built = 0;
  // The callback is found by its name: QMLoadStart receives the same string, and finishing the
  // load runs the handler.
  w.L.handlers.add("OnTestLoaded", [&] { ++built; });
  PathList sheets{"x.plist", "y.plist"};
  PathList pictures{"bg.png"};
  w.ui.QMLoadInitLoadTabs();
  w.ui.QMLoadAddPlistTabToRetain(sheets);
  w.ui.QMLoadAddPlistTabToLoading(sheets);
  w.ui.QMLoadAddImageTabToRetain(pictures);
  w.ui.QMLoadAddImageTabToLoading(pictures);
  w.ui.QMLoadStart("OnTestLoaded");
  EXPECT_TRUE(w.hh.loading_view_open);
  EXPECT_EQ(w.screen.loading_plists, sheets);
  EXPECT_EQ(w.screen.retained_images.at("bg.png"), 1);
  // The handler runs when the host reports the end of loading, not inside QMLoadStart, so the
  // lists can be checked before this point.
  EXPECT_TRUE(w.screen.finish_loading());
  EXPECT_EQ(built, 1);
  // Sheets have their retain removed by a call of its own before the cache is released. Pictures
  // get no such call here, yet their retain map must be empty after QMReleaseCacheImage.
  w.ui.QMLoadDeletePlistRetain(sheets);
  w.ui.QMReleaseCachePlist(sheets);
  w.ui.QMReleaseCacheImage(pictures);
  EXPECT_TRUE(w.screen.retained_plists.empty());
  EXPECT_TRUE(w.screen.retained_images.empty());
  EXPECT_TRUE(w.screen.loaded_plists.empty());
}

TEST(Paths, BuildersAndPatterns) {
  EXPECT_EQ(Ui::QMResBuildupIconPath("hb001", ".png"), "res/icon/hb001.png");
  // An empty name gives an empty path instead of "res/icon/.png", so a caller can test for a
  // missing picture.
  EXPECT_EQ(Ui::QMResBuildupIconPath("", ".png"), "");
  EXPECT_EQ(Ui::QMResBuildupPicPath("C000M", ".pvr.ccz"), "res/pic/C000M.pvr.ccz");
  EXPECT_EQ(Ui::QMResBuilupPath("FBIcon", "fb001", ".png"), "res/FBIcon/fb001.png");
  PathList list;
  // The number is the highest index, not the amount: 2 produces three paths, counting down from
  // 00002 to 00000.
  Ui::QMResAddMultiplePathToTab("tx005_%05d.png", 2, list);
  EXPECT_EQ(list, (PathList{"tx005_00002.png", "tx005_00001.png", "tx005_00000.png"}));
  list.clear();
  Ui::QMResAddMultiplePathToTab("odd_%s_%d.png", 0, list);
  EXPECT_EQ(list, PathList{"odd_%s_0.png"}) << "only a number field is filled";
}

TEST(Sound, ListsPlayByIndexAndWrongIndexesOnlyWarn) {
  World w;
  // Indexes start at 1, so 6 is the sixth entry of the sound list.
  EXPECT_EQ(w.ui.QMAudioSoundPlaying(6), 1);
  EXPECT_EQ(w.screen.effects, std::vector<std::string>{"audio/sound/strengthen.mp3"});
  // 0 and 19 lie just outside the valid range 1 to 18.
  for (int bad : {0, 19}) EXPECT_EQ(w.ui.QMAudioSoundPlaying(bad), -1);
  EXPECT_TRUE(w.hh.logged("【Warning】播放声效所带index查找为空,index=19"));
  // Scene type 2 maps to music 3, the dungeon track. The following index 8 is one past the seven
  // tracks and must not reach the player, so the music list keeps one entry.
  w.ui.QMAudioMusicPlaying(Ui::music_of_scene_type(2));
  w.ui.QMAudioMusicPlaying(8);
  EXPECT_EQ(w.screen.music, std::vector<std::string>{"audio/music/fuben.mp3"});
  EXPECT_TRUE(w.hh.logged("【Warning】播放背景音乐所带index查找为空,index=8"));
  const std::pair<int, int> places[] = {{1, 1}, {2, 3}, {3, 4}, {5, 1}};
  for (const auto& [type, music] : places) EXPECT_EQ(Ui::music_of_scene_type(type), music);
  EXPECT_EQ(Ui::QMAudioSoundNameTransformToPath(Value("click")), "audio/sound/click.mp3");
  EXPECT_EQ(Ui::QMAudioSoundNameTransformToPath(Value("")), std::nullopt);
  EXPECT_EQ(Ui::QMAudioSoundNameTransformToPath(Value(12)), std::nullopt);
  EXPECT_EQ(Ui::shared_audio_always_sound_deque().size(), 18u);
}

TEST(TableBuilder, BuildsTheCampaignGradeWindowIntoALayer) {
  World w;
  auto root = w.ui.QMUICreateLayerElement("campaignGrade", 502, 6);
  ASSERT_TRUE(root);
  EXPECT_EQ(w.screen.node(*root)->parent, w.screen.layer(headless::Layer::Interface));
  EXPECT_EQ(w.screen.node(*root)->children.size(), 3u);
  // The window's parts can be looked up by window name and table id once the root has been built.
  auto box = w.ui.QMUIGetObjectIdByNameAndUDtableId("campaignGrade", 503);
  ASSERT_TRUE(box);
  int label = w.screen.first_by_text("0", *box);
  // first_by_text answers 0 when no node carries the text, so 0 must be ruled out before the id is
  // used.
  ASSERT_NE(label, 0);
  EXPECT_EQ(w.screen.node(label)->font, "Helvetica");
  // An unknown table id and an unknown window name both give an empty result.
  EXPECT_FALSE(w.ui.QMUICreateLayerElement("campaignGrade", 999, 6));
  EXPECT_FALSE(w.ui.QMUICreateLayerElement("nope", 502, 6));
  // A bare sprite serves as the parent that receives the ten generated children; number 2 has no
  // entry and only logs.
  int manager = w.hh.host.CQMSpriteNew(false);
  w.ui.QMUICreateCustomMagerChildern("campaignGrade", 1, manager);
  EXPECT_EQ(w.screen.node(manager)->children.size(), 10u);
  w.ui.QMUICreateCustomMagerChildern("campaignGrade", 2, manager);
  EXPECT_TRUE(w.hh.logged("【erro】CustomMagers表中查找失败"));
}

}  // namespace
}  // namespace qm
