// The 18 slots, the base scale of battle figures, reference points of the animation records,
// the background of a battle and the battle scene object.
#include <cmath>
#include <cstdio>

#include "battle/battle.h"
#include "host/ops_battle.h"
#include "model/dungeon_table.h"
#include "runtime/logic.h"

namespace qm {

// Computes where battle figures stand and sets up the background behind them. at_scale fills both
// sides from the scale, and QMBatSetCharBasicScale rebuilds them when it changes.
// _batGetScenePosOnBatTable reads them through QMBatSceneGetFormationPostion to turn a reference
// type and an offset into a point. QMBatSceneIdChoose picks a background number and
// QMBatSceneCreate shows one.
Formation Formation::at_scale(double scale) {
  Formation f;
  const double D = std::ceil(100 * scale);
  const double S = std::ceil(-200 * scale);
  auto& l = f.FormationLeftPos;
  l[9] = {S, -200};
  l[8] = {S - D, -200};
  l[7] = {S - 2 * D, -200};
  for (int k = 0; k < 3; ++k) {
    l[6 - k] = {l[9 - k].x + 20, l[9 - k].y + 75};
    l[3 - k] = {l[9 - k].x + 40, l[9 - k].y + 150};
  }
  static constexpr int mirror[10] = {0, 7, 8, 9, 4, 5, 6, 1, 2, 3};
  // Only x swaps rows: at scale 1 left slot 7 is (-400, -200) and left slot 1 is (-360, -50), so
  // right slot 1 is (400, -50) and both sides lean the same way.
  for (int k = 1; k <= 9; ++k) f.FormationRightPos[k] = {-l[mirror[k]].x, l[k].y};
  return f;
}

void Battle::QMBatSetCharBasicScale(double scale) {
  // Written this way round, the test also rejects NaN.
  if (!(scale > 0) || scale > 10) {
    warn("base figure scale out of range: " + std::to_string(scale));
    return;
  }
  if (scale == globalBatCharBasicScale) return;
  globalBatCharBasicScale = scale;
  formation = Formation::at_scale(scale);
}

std::optional<BatPos> Battle::QMBatSceneGetFormationPostion(int side, int slot) const {
  if (slot < 1 || slot > 9) return std::nullopt;
  if (side == 0) return formation.FormationLeftPos[static_cast<std::size_t>(slot)];
  if (side == 1) return formation.FormationRightPos[static_cast<std::size_t>(slot)];
  return std::nullopt;
}

BatPos Battle::_batGetScenePosOnBatTable(int refType, CharKey attacker, CharKey defender, double dx,
                                         double dy) const {
  const CharKey ref = refType == 1 ? attacker : defender;
  int slot = ref.slot;
  if (refType == 3) {
    slot = 5;
  } else if (refType == 4) {
    // The middle slot of the same row: slot 9 gives 8 / 3 * 3 + 2 = 8. The next case keeps the
    // column and takes the middle row: 8 % 3 + 4 = 6.
    slot = (ref.slot - 1) / 3 * 3 + 2;
  } else if (refType >= 5) {
    slot = (ref.slot - 1) % 3 + 4;
  }
  BatPos p = QMBatSceneGetFormationPostion(ref.side, slot).value_or(BatPos{});
  // x offsets are written for the left side and mirrored for the right.
  p.x += ref.side == 1 ? -dx : dx;
  p.y += dy;
  return p;
}

int Battle::QMBatSceneIdChoose() const {
  switch (st.globalBattleModuleId) {
    case bat_module::arena:
    case bat_module::escortRobbery:
      return 3;
    case bat_module::dungeon: {
      if (!st.globalBattleOnSceneTempId) return 2;
      const drfb::SceneBattleRow* r = drfb::scene_battle_row(*st.globalBattleOnSceneTempId);
      return r ? r->batScene : 2;
    }
    default:
      return 2;
  }
}

void Battle::QMBatSceneCreate(int number, int) {
  L.host.CQMResetSceneLayer();
  char path[64];
  std::snprintf(path, sizeof path, "res/battleBackground/batScene_%03d.jpg", number);
  const int id = L.host.battle.CQMBattleSceneNew(path);
  L.host.CQMAddSpriteToSceneLayer(id);
  st.globalBattleSceneObjectId = id;
}

}  // namespace qm
