// The story manager: a task's words filed under the events that play them (the task's start and
// end, entering and clearing a dungeon, a battle's start and its win), each story played once per
// character by the host's played flags, never two at a time, and the battle carried on when a
// battle story ends.
#include "battle/battle.h"
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

namespace {

// Files a task's texts, joined with "|", as a queue of stories ready to play and as records keyed
// by task, scene and monster group. The queue loop, scene entry and leaving, and the battle's
// start and end each take a text out and hand it to QMStoryManagerStartPlayingStory with a module
// number from 1 to 5 for the event. That method raises globalBePlayingStory and
// QMStoryManagerEndPlayingStory lowers it. A battle waits during modules 4 and 5, so each way out
// of them has to reach MsgOnBattleStartEnd or QMBatCreateGradeResult.
std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += '|';
    out += p;
  }
  return out;
}

// Both bounds count: 4001 and 4999 are reward tasks, 4000 and 5000 are not.
bool is_reward_task(std::int64_t id) {
  return id >= 4001 && id <= 4999;
}
bool is_main_task(std::int64_t id) {
  return id >= 1001 && id <= 1999;
}

}  // namespace

// Whole records are replaced instead of emptied field by field, so a field added to one of these
// states later starts afresh here too.
void Scene::reset_npcs_and_stories() {
  npcTalk = scene::NpcTalkState{};
  story = scene::StoryState{};
  astar = scene::AStarState{};
  autoGuide = scene::AutoGuideState{};
  storyNpcs = scene::StoryNpcState{};
}

void Scene::QMStoryManagerAcceptTask(std::int64_t taskId) {
  if (is_reward_task(taskId)) return;
  // Done before the words are looked up, so a main task without any words still has its monsters'
  // display updated.
  if (is_main_task(taskId)) QMSceneMonsterControlShow(taskId);
  std::optional<scene::TaskWords> w = quests.task_words(taskId);
  if (!w) return;
  auto& st = story;
  std::optional<std::int64_t> enterScene, leaveScene;
  std::string enterStory, leaveStory;
  if (!w->enterCopyWords.empty()) {
    // Of several entries only the last is filed: with targets 12001 and then 12002, the story
    // belongs to 12002. The battle words below file every entry.
    enterScene = w->enterCopyWords.back().target;
    enterStory = join(w->enterCopyWords.back().sessions);
  }
  if (!w->leaveCopyWords.empty()) {
    leaveScene = w->leaveCopyWords.back().target;
    leaveStory = join(w->leaveCopyWords.back().sessions);
  }
  // Tasks that name the same monster group share one record. If task 1010 brings "5" and task 1011
  // then brings "6", the start story becomes "5|6" and the record carries 1011, the id under which
  // its played flag is later kept.
  auto merge = [&](const scene::WordEntry& e, bool start) {
    std::string text = join(e.sessions);
    auto [it, fresh] = st.shared_battle_story_deque.try_emplace(e.target);
    scene::BattleStoryRecord& r = it->second;
    r.monsterId = e.target;
    r.taskId = taskId;
    std::optional<std::string>& field = start ? r.startStory : r.endStory;
    // A story that has played leaves its field unset, so new words start a new text instead of
    // being joined to the one already shown.
    if (fresh || !field) {
      field = text;
    } else {
      *field += "|" + text;
    }
  };
  for (const auto& e : w->startBattleWords) merge(e, true);
  for (const auto& e : w->endBattleWords) merge(e, false);

  // Gathered only to learn whether the task has words of any kind; the text itself is not used. A
  // task whose words are all empty gets no task record.
  std::string all = w->startWords + w->endWords;
  for (const auto* list :
       {&w->enterCopyWords, &w->leaveCopyWords, &w->startBattleWords, &w->endBattleWords}) {
    for (const auto& e : *list) all += join(e.sessions);
  }
  if (!all.empty()) {
    st.shared_task_story_deque[taskId] = {taskId, leaveStory, w->endWords, false};
  }
  // Start words are ready at once; end words stay in the task record until
  // QMStoryManagerFinishTask queues them.
  if (!w->startWords.empty()) st.shared_enabled_story_cache.push_back({taskId, w->startWords});

  scene::SceneStoryRecord rec;
  std::optional<std::int64_t> sceneId;
  rec.taskId = taskId;
  if (enterScene) {
    sceneId = enterScene;
    rec.enterStory = enterStory;
  }
  if (leaveScene) {
    sceneId = leaveScene;
    rec.leaveStory = leaveStory;
  }
  if (sceneId) {
    rec.sceneId = *sceneId;
    // A scene holds one record, so a later task with words for the same scene replaces it.
    st.shared_scene_story_deque[*sceneId] = rec;
  }
}

void Scene::QMStoryManagerFinishTask(std::int64_t taskId, const quests::FinishRecord& finish) {
  auto it = story.shared_task_story_deque.find(taskId);
  if (it != story.shared_task_story_deque.end()) {
    // Marks the task as finished, which lets QMStoryManagerEndPlayingStory erase the record once
    // its leave and end texts have been played.
    it->second.rewards = true;
    if (!it->second.finishTaskStorys.empty()) {
      story.shared_enabled_story_cache.push_back({taskId, it->second.finishTaskStorys});
    }
  }
  // Comes after the end story is queued, and also runs for a task that has no story record.
  quests.QMPushTaskProtDeque(finish);
}

void Scene::QMTaskStoryCacheLoop() {
  if (!L.g.globalBeInGameScene || story.globalBePlayingStory) return;
  if (story.shared_enabled_story_cache.empty()) return;
  scene::EnabledStory next = std::move(story.shared_enabled_story_cache.front());
  // Taken off the queue before it plays, so each entry is tried once even if the story ends
  // immediately because its played flag is set.
  story.shared_enabled_story_cache.pop_front();
  QMStoryManagerStartPlayingStory(next.taskId, next.storys, 1, std::nullopt);
}

// Tests the same three conditions as QMTaskStoryCacheLoop. Change them together: otherwise a frame
// is asked for that the loop has no use for, or a queued story waits without one.
void Scene::story_cache_due(FrameDue& due) const {
  if (L.g.globalBeInGameScene && !story.globalBePlayingStory &&
      !story.shared_enabled_story_cache.empty()) {
    due.now();
  }
}

bool Scene::story_flag(int module, const std::string& kind, std::int64_t taskId,
                       std::optional<std::int64_t> groupId, const std::string& text, bool set) {
  std::string me = std::to_string(L.g.globalCharId);
  // Battle stories (modules 4 and 5) carry the monster group in their flag, so the same task and
  // text count separately for each group.
  if (module >= 4) {
    std::string group = groupId ? std::to_string(*groupId) : "";
    if (set) {
      L.host.scene.CQMSetMoreWordsFlag(me, kind, taskId, group, text);
      return true;
    }
    return L.host.scene.CQMGetMoreWordsFlag(me, kind, taskId, group, text);
  }
  if (set) {
    L.host.scene.CQMSetWordsFlag(me, kind, taskId, text);
    return true;
  }
  return L.host.scene.CQMGetWordsFlag(me, kind, taskId, text);
}

void Scene::QMStoryManagerStartPlayingStory(std::int64_t taskId, const std::string& text,
                                            int module, std::optional<std::int64_t> groupId) {
  auto& st = story;
  if (st.globalBePlayingStory) {
    // Dropped: but a battle waiting on its story must still go on.
    warn("story " + text + " dropped: another story plays");
    if (module == 4) L.battle.MsgOnBattleStartEnd();
    if (module == 5) L.battle.QMBatCreateGradeResult();
    return;
  }
  st.globalBePlayingStory = true;
  // Set before the played flag is read, because QMStoryManagerEndPlayingStory takes the task and
  // the module from here, even for a story that is skipped.
  st.globalNowPlayingStory = {taskId, text, module};
  auto rec = st.shared_task_story_deque.find(taskId);
  if (rec != st.shared_task_story_deque.end()) {
    // Clearing the text marks it as used up in the task record; only then can the record be erased
    // when the story ends.
    if (module == 3 && rec->second.leaveFBStorys == text) rec->second.leaveFBStorys.clear();
    if (module == 1 && rec->second.finishTaskStorys == text) rec->second.finishTaskStorys.clear();
  }
  // Stays unset when a module 1 text matches neither the start nor the end words of the task; such
  // a story plays without its flag being read or set.
  std::optional<std::string> kind;
  switch (module) {
    case 1:
      if (auto w = quests.task_words(taskId)) {
        if (!w->startWords.empty() && w->startWords == text) {
          kind = "startWord";
        } else if (!w->endWords.empty() && w->endWords == text) {
          kind = "endWord";
        }
      }
      break;
    case 2:
      kind = "enterCopyWords";
      break;
    case 3:
      kind = "leaveCopyWords";
      break;
    case 4:
      kind = "startBattleWords";
      break;
    default:
      kind = "endBattleWords";
      break;
  }
  // A story already played still goes through the normal end, which lowers the playing flag and
  // lets a waiting battle go on.
  if (kind && story_flag(module, *kind, taskId, groupId, text, false)) {
    QMStoryManagerEndPlayingStory();
    return;
  }
  // Set before the pages show, so a story broken off halfway counts as played.
  if (kind) story_flag(module, *kind, taskId, groupId, text, true);
  // Battle stories pass 0 and open at once; the others pass 1 and take their turn among the pop-up
  // windows.
  QMBattleSession(
      text, [this] { QMStoryManagerEndPlayingStory(); }, module >= 4 ? 0 : 1);
}

void Scene::QMStoryManagerEndPlayingStory() {
  auto& st = story;
  std::int64_t taskId = st.globalNowPlayingStory.taskId;
  auto rec = st.shared_task_story_deque.find(taskId);
  if (rec != st.shared_task_story_deque.end() && rec->second.rewards &&
      rec->second.leaveFBStorys.empty() && rec->second.finishTaskStorys.empty()) {
    st.shared_task_story_deque.erase(rec);
  }
  // Lowered before the battle is called, so that a story started from those calls is not dropped
  // as a second one.
  st.globalBePlayingStory = false;
  if (st.globalNowPlayingStory.module == 4) L.battle.MsgOnBattleStartEnd();
  if (st.globalNowPlayingStory.module == 5) L.battle.QMBatCreateGradeResult();
}

void Scene::QMSceneEnterPlayingTaskStory() {
  if (!state.globalCurSceneTempId) return;
  auto it = story.shared_scene_story_deque.find(*state.globalCurSceneTempId);
  if (it == story.shared_scene_story_deque.end()) return;
  scene::SceneStoryRecord& r = it->second;
  if (!r.enterStory || r.enterStory->empty()) return;
  // Text and task id are copied out first, since the record they come from may be erased two steps
  // later.
  std::string text = *r.enterStory;
  std::int64_t taskId = r.taskId;
  r.enterStory.reset();
  // The record stays while its leave story is still to come; QMSceneLeavePlayingTaskStory erases
  // it in the same way once the enter story is gone.
  if (!r.leaveStory) story.shared_scene_story_deque.erase(it);
  QMStoryManagerStartPlayingStory(taskId, text, 2, std::nullopt);
}

void Scene::QMSceneLeavePlayingTaskStory() {
  if (!state.globalCurSceneTempId) return;
  auto it = story.shared_scene_story_deque.find(*state.globalCurSceneTempId);
  if (it == story.shared_scene_story_deque.end()) return;
  scene::SceneStoryRecord& r = it->second;
  if (!r.leaveStory) return;
  std::string text = *r.leaveStory;
  std::int64_t taskId = r.taskId;
  r.leaveStory.reset();
  if (!r.enterStory) story.shared_scene_story_deque.erase(it);
  QMStoryManagerStartPlayingStory(taskId, text, 3, std::nullopt);
}

void Scene::QMBattleStartPlayingTaskStory() {
  std::optional<std::int64_t> group = L.battle.st.globalBatToMonsterGroupId;
  if (group) {
    auto it = story.shared_battle_story_deque.find(*group);
    if (it != story.shared_battle_story_deque.end() && it->second.startStory) {
      std::string text = *it->second.startStory;
      std::int64_t taskId = it->second.taskId;
      it->second.startStory.reset();
      if (!it->second.endStory) story.shared_battle_story_deque.erase(it);
      QMStoryManagerStartPlayingStory(taskId, text, 4, group);
      // No direct call to the battle here: the story's end makes it, and falling through would
      // make it twice.
      return;
    }
  }
  L.battle.MsgOnBattleStartEnd();
}

void Scene::QMBattleEndPlayingTaskStory() {
  std::optional<std::int64_t> group = L.battle.st.globalBatToMonsterGroupId;
  // A result not yet known counts as no win. The end story then stays filed for a later battle
  // with the same group.
  bool won = L.battle.ap.bat_result_info.bWin.value_or(false);
  if (group && won) {
    auto it = story.shared_battle_story_deque.find(*group);
    if (it != story.shared_battle_story_deque.end() && it->second.endStory) {
      std::string text = *it->second.endStory;
      std::int64_t taskId = it->second.taskId;
      // The win erases the whole record, along with a start story that has not played.
      story.shared_battle_story_deque.erase(it);
      QMStoryManagerStartPlayingStory(taskId, text, 5, group);
      return;
    }
  }
  L.battle.QMBatCreateGradeResult();
}

void Scene::QMBattleSession(const std::string& text, std::function<void()> next, int plotType) {
  if (text.empty()) {
    // With nothing to show, the continuation still runs, so the playing flag and a waiting battle
    // are not left hanging.
    if (next) next();
    return;
  }
  QMPlayPlotsession(text, std::move(next), plotType);
}

}  // namespace qm
