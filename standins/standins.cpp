#include "standins/standins.h"

#include "account/account.h"
#include "account/char_messages.h"
#include "hud/hud.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm {

void Standins::init() {
  dungeons();
}

// The tower's quit request, asked by find-road and the main screen; the move back to the city
// is the server's scene change, so the plain request is all a player needs until the tower is
// built.
void Standins::dungeons() {
  constexpr int C2S_TowerQuit = 1412;
  L.net.QMProtInclude("protTowerQuit", {{C2S_TowerQuit, {}}});
  L.hud.neighbours.qmMsgSendExitTower = [this] { L.net.send(C2S_TowerQuit); };
}

}  // namespace qm
