// The state records of the path search, the auto-walk, the NPCs' talks, the story manager, the
// plot player and the story NPCs, and the task words the story manager reads of a task row.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm::scene {

// The path search's idea of the map and the dungeon walked to through the city portal.
struct AStarState {
  std::int64_t AstarSceneId = -1;
  // -1 none, -2 the furthest dungeon reached, else a dungeon id; none when no dungeon was
  // found for the target.
  std::optional<std::int64_t> NextSceneId = -1;
  std::int64_t Maxfbid = 12000;
};

struct AutoGuideState {
  bool globalSceneAutoGuideBeRunning = false;
  std::optional<int> globalSceneAutoGuideButtonId;
  bool globalSceneAutoGuideButtonBeShow = false;
  std::optional<int> sceneInAutoRunningPromptId;
  std::vector<int> sceneInAutoRunningPromptChildrenId;
  std::optional<std::int64_t> sceneInAutoRunningPromptAppearTick;
  int sceneInAutoRunningPromptUpdatePointCount = 0;
  std::optional<std::int64_t> globalSceneTaskBarAITick;
};

struct TaskTip {
  std::optional<std::int64_t> taskId, npcId;
};

struct NpcTalkState {
  // NPC id -> the unfinished talk task it is the target of; outlives scene changes.
  std::map<std::int64_t, std::int64_t> shared_task_npc_deque;
  TaskTip taskTip;
  std::optional<std::int64_t> npcTip;
  std::optional<int> dialogId;
  bool dialogOpen = false;
  std::map<int, int> buttons;  // button id -> function-open id
};

// One entry of a task's copy or battle words: the target (a scene template or a monster
// group) and the plot session ids.
struct WordEntry {
  std::int64_t target = 0;
  std::vector<std::string> sessions;
};
// The words of a task row, as texts.
struct TaskWords {
  std::string startWords, endWords;
  std::vector<WordEntry> enterCopyWords, leaveCopyWords, startBattleWords, endBattleWords;
};

struct TaskStoryRecord {
  std::int64_t taskId = 0;
  std::string leaveFBStorys, finishTaskStorys;
  bool rewards = false;  // the task is finished
};
struct EnabledStory {
  std::int64_t taskId = 0;
  std::string storys;
};
struct SceneStoryRecord {
  std::int64_t sceneId = 0;
  std::optional<std::string> enterStory, leaveStory;
  std::int64_t taskId = 0;
};
struct BattleStoryRecord {
  std::int64_t monsterId = 0;
  std::optional<std::string> startStory, endStory;
  std::int64_t taskId = 0;
};
struct NowPlayingStory {
  std::int64_t taskId = 0;
  std::string storys;
  int module = 1;
};

struct StoryState {
  bool globalBePlayingStory = false;
  NowPlayingStory globalNowPlayingStory;
  std::map<std::int64_t, TaskStoryRecord> shared_task_story_deque;
  std::deque<EnabledStory> shared_enabled_story_cache;
  std::map<std::int64_t, SceneStoryRecord> shared_scene_story_deque;
  std::map<std::int64_t, BattleStoryRecord> shared_battle_story_deque;
};

// One line of a loaded plot session.
struct PlotLine {
  int id = 0;
  int type = 0;
  std::optional<std::string> who;
  std::string content;
  std::vector<std::string> session;  // its pages
  int row = 0;
  std::optional<int> animationId;  // a comic page's object
};
struct PlotEntry {
  std::int64_t pId = 0;
  int status = 0;  // 0 to play, 1 played
};
struct PlotState {
  std::vector<PlotEntry> plotList;
  std::string content;
  int plotNumber = 0;
  int count = 0, countNow = 1, countRow = 0;
  int sessionType = 0;
  std::vector<PlotLine> plotsession;
  std::optional<int> plotbgId;
  std::optional<int> plotButtonId;  // the dialogue page's button, a guide target
  std::optional<int> sessionInterFaceObject;
  std::function<void()> nextOperation;
  int plotsessionKey = -1;
  bool manhuaEnd = true;
  double pageTurnTime = 0;
  bool playing = false;
  // Counts the plots begun, so an end can tell whether a destructor it set off already ended
  // its plot and began the next.
  int serial = 0;
  // The window flag was set by the plot, and is cleared by it at its end.
  bool setPopWin = false;
  // Plots that came while one played: each starts once the one before it has ended.
  struct Waiting {
    int key;
    std::string plot;
    std::function<void()> next;
  };
  std::deque<Waiting> waiting;
};

struct StoryNpcRecord {
  std::int64_t npcId = 0;
  std::string npc_name;
  double scale = 1;
  int tx = 0, ty = 0;
  std::optional<int> objectId;
};
struct StoryNpcState {
  std::map<std::int64_t, StoryNpcRecord> shared_sceneStory_npc_deque;
  std::map<std::int64_t, StoryNpcRecord> shared_sceneStory_npcDelete_deque;
};

}  // namespace qm::scene
