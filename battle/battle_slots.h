// What the battle engine asks of the battle screen and of features built elsewhere. Each
// owner fills its slots in its init(); a later filling wins. Until then the defaults answer:
// they do nothing, or the least that keeps a battle going to its exit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/message.h"

namespace qm {

struct Combatant;

struct BattleScreenSlots {
  // Forgets every object id of the battle screen; part of the battle's reset.
  std::function<void()> QMBatUIInit = [] {};
  // Builds the battle screen once the resources are loaded (live and replay).
  std::function<void()> QMBatUICreate = [] {};
  // Shows the round number (the engine keeps it); advances the skill cooldowns.
  std::function<void(std::int64_t round)> QMBatUpdateRoundInfo = [](std::int64_t) {};
  // 1: restart the round countdown and show it; 0: hide it.
  std::function<void(int visible)> _visibleWatiCoundDownBar = [](int) {};
  std::function<void(std::int64_t mp, bool isBefore)> _updateBatLeaderMp = [](std::int64_t, bool) {
  };
  std::function<void(std::int64_t hp)> _updateBatLeaderHp = [](std::int64_t) {};
  std::function<void(std::int64_t hp)> _updateBatArchenemyHp = [](std::int64_t) {};
  std::function<void()> _batuiDeleteUsingSkillIcon = [] {};
  // Puts the skill's icon over the leader as the chosen skill.
  std::function<void(int skillId)> _batuiShowUsingSkillIcon = [](int) {};
  std::function<void()> _batuiOpenActivelyAllSkillButton = [] {};
  std::function<void()> _batuiClosedActivelyAllSkillButton = [] {};
  // Blocks every skill button after the server answered a choice.
  std::function<void()> _batuiBlockAllSkillButton = [] {};
  std::function<void(const Combatant&)> _showLeaderBuffIconsBar = [](const Combatant&) {};
  std::function<void(const Combatant&)> _showArchenemyBuffIconsBar = [](const Combatant&) {};
  std::function<void(int which)> _deleteBuffIconsBar = [](int) {};  // 1 leader, 2 archenemy
  // Wave change: the enemy head bar goes, then comes back for the new enemy leader.
  std::function<void()> QMBatRemoveArchenemyBar = [] {};
  std::function<void()> QMBatCreateNextWaveUI = [] {};
  // Removes one wave mark; true when one was there to remove (the wave count then rises).
  // Default: as many marks as waves after the first.
  std::function<bool()> QMBatRemoveOneWaveMark;
  std::function<void(std::int64_t hp)> QMBatUpdatePublicBossCurHp = [](std::int64_t) {};
  // The result box of a battle's end message; it ends in the battle exit. Default: the
  // battle leaves at once, as a box without rewards does.
  std::function<void(const Message& end)> QMCreateBatFinished;
};

struct BattleNeighbours {
  // Stories around a battle. Defaults: no story, the battle goes on at once.
  std::function<void()> QMBattleStartPlayingTaskStory;
  std::function<void()> QMBattleEndPlayingTaskStory;
  // The walking scene.
  std::function<bool()> globalFinishCreatedScene = [] { return false; };
  std::function<std::optional<std::int64_t>()> globalCurSceneTempId = [] {
    return std::optional<std::int64_t>();
  };
  std::function<void()> QMSceneRemove = [] {};
  std::function<void(std::int64_t actorId, std::optional<bool> won, int moduleId)>
      QMSceneReturnFromBattle = [](std::int64_t, std::optional<bool>, int) {};
  std::function<void(int)> QMSceneReturnFromBattleReplayer = [](int) {};
  // Bosses, arena, tournament, trials.
  std::function<void(std::int64_t hp)> QMSceneWorldBossSetBossSurplusHp = [](std::int64_t) {};
  std::function<void(std::int64_t hp)> QMScenePublicBossSetBossSurplusHp = [](std::int64_t) {};
  std::function<void(int fromBattle)> QMCreateArena = [](int) {};
  std::function<void(bool fromReplay)> QMPvpSceneLoad = [](bool) {};
  // The trials result box; it ends in the battle exit. Default: the battle leaves at once.
  std::function<void(const Message& end)> QMtrialsSceneBatResult;
  // batScene of a dungeon's row; none when the dungeon has no row. Default: the first
  // dungeon's row (background 0).
  std::function<std::optional<int>(std::int64_t dungeonTemplateId)> drfb_batScene =
      [](std::int64_t id) { return id == 12000 ? std::optional<int>(0) : std::nullopt; };
};

}  // namespace qm
