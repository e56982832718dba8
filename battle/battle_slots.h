// What the battle engine asks of the battle screen and of features built elsewhere. Each
// owner fills its slots in its init(); a later filling wins. Until then the defaults answer:
// they do nothing, or the least that keeps a battle going to its exit.
#pragma once

#include <cstdint>
#include <optional>

#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Battle;
struct Combatant;

struct BattleScreenSlots {
  explicit BattleScreenSlots(Battle& battle);

  // Forgets every object id of the battle screen; part of the battle's reset.
  Slot<void()> QMBatUIInit{"QMBatUIInit"};
  // Builds the battle screen once the resources are loaded (live and replay).
  Slot<void()> QMBatUICreate{"QMBatUICreate"};
  // Shows the round number (the engine keeps it); advances the skill cooldowns.
  Slot<void(std::int64_t round)> QMBatUpdateRoundInfo{"QMBatUpdateRoundInfo"};
  // 1: restart the round countdown and show it; 0: hide it.
  Slot<void(int visible)> _visibleWatiCoundDownBar{"_visibleWatiCoundDownBar"};
  Slot<void(std::int64_t mp, bool isBefore)> _updateBatLeaderMp{"_updateBatLeaderMp"};
  Slot<void(std::int64_t hp)> _updateBatLeaderHp{"_updateBatLeaderHp"};
  Slot<void(std::int64_t hp)> _updateBatArchenemyHp{"_updateBatArchenemyHp"};
  Slot<void()> _batuiDeleteUsingSkillIcon{"_batuiDeleteUsingSkillIcon"};
  // Puts the skill's icon over the leader as the chosen skill.
  Slot<void(int skillId)> _batuiShowUsingSkillIcon{"_batuiShowUsingSkillIcon"};
  Slot<void()> _batuiOpenActivelyAllSkillButton{"_batuiOpenActivelyAllSkillButton"};
  Slot<void()> _batuiClosedActivelyAllSkillButton{"_batuiClosedActivelyAllSkillButton"};
  // Blocks every skill button after the server answered a choice.
  Slot<void()> _batuiBlockAllSkillButton{"_batuiBlockAllSkillButton"};
  Slot<void(const Combatant&)> _showLeaderBuffIconsBar{"_showLeaderBuffIconsBar"};
  Slot<void(const Combatant&)> _showArchenemyBuffIconsBar{"_showArchenemyBuffIconsBar"};
  Slot<void(int which)> _deleteBuffIconsBar{"_deleteBuffIconsBar"};  // 1 leader, 2 archenemy
  // Wave change: the enemy head bar goes, then comes back for the new enemy leader.
  Slot<void()> QMBatRemoveArchenemyBar{"QMBatRemoveArchenemyBar"};
  Slot<void()> QMBatCreateNextWaveUI{"QMBatCreateNextWaveUI"};
  // Removes one wave mark; true when one was there to remove (the wave count then rises).
  // Default: as many marks as waves after the first.
  Slot<bool()> QMBatRemoveOneWaveMark;
  Slot<void(std::int64_t hp)> QMBatUpdatePublicBossCurHp{"QMBatUpdatePublicBossCurHp"};
  // The result box of a battle's end message; it ends in the battle exit. Default: the
  // battle leaves at once, as a box without rewards does.
  Slot<void(const Message& end)> QMCreateBatFinished;
};

struct BattleNeighbours {
  explicit BattleNeighbours(Battle& battle);

  // Stories around a battle. Defaults: no story, the battle goes on at once.
  Slot<void()> QMBattleStartPlayingTaskStory;
  Slot<void()> QMBattleEndPlayingTaskStory;
  // The walking scene. Defaults: no scene built, no template, nothing to remove or rebuild.
  Slot<bool()> globalFinishCreatedScene{"globalFinishCreatedScene"};
  Slot<std::optional<std::int64_t>()> globalCurSceneTempId{"globalCurSceneTempId"};
  Slot<void()> QMSceneRemove{"QMSceneRemove"};
  Slot<void(std::int64_t actorId, std::optional<bool> won, int moduleId)> QMSceneReturnFromBattle{
      "QMSceneReturnFromBattle"};
  Slot<void(int)> QMSceneReturnFromBattleReplayer{"QMSceneReturnFromBattleReplayer"};
  // Bosses, arena, tournament, trials.
  Slot<void(std::int64_t hp)> QMSceneWorldBossSetBossSurplusHp{"QMSceneWorldBossSetBossSurplusHp"};
  Slot<void(std::int64_t hp)> QMScenePublicBossSetBossSurplusHp{
      "QMScenePublicBossSetBossSurplusHp"};
  Slot<void(int fromBattle)> QMCreateArena{"QMCreateArena"};
  Slot<void(bool fromReplay)> QMPvpSceneLoad{"QMPvpSceneLoad"};
  // The trials result box; it ends in the battle exit. Default: the battle leaves at once.
  Slot<void(const Message& end)> QMtrialsSceneBatResult;
};

}  // namespace qm
