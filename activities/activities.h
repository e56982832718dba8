// Timed activities and bosses: the escort, the public boss with its substitute, the world
// boss, the boss ranking panel and the activities hub that lists them and keeps main icon 17.
#pragma once

#include <cstdint>

#include "activities/boss_ranking.h"
#include "activities/escort.h"
#include "activities/hub.h"
#include "activities/public_boss.h"
#include "activities/world_boss.h"

namespace qm {

class Logic;

class Activities {
 public:
  explicit Activities(Logic& logic)
      : escort(logic), publicBoss(logic), worldBoss(logic), ranking(logic), hub(logic), L(logic) {}
  // Runs while the logic starts, in start-up order: declares messages, registers handlers.
  void init();
  // The frame step: the hub's light rule, also before login.
  void QMSetSplendEntryLight() { hub.QMSetSplendEntryLight(); }

  Escort escort;
  PublicBoss publicBoss;
  WorldBoss worldBoss;
  BossRanking ranking;
  Hub hub;

 private:
  Logic& L;
};

}  // namespace qm
