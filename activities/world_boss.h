// The world boss: a scheduled boss met in a boss scene for one player (scene type 4), with a
// number of fights per opening, fights bought at VIP level, a revive wait after a lost battle
// and an extra reward for the kill. Here are its messages (3800-3816), the battle road, the
// revive wait, buff and fight buying, the kill reward and the overlay over its scene. Its state
// record is the scene state's `globalSceneBossVars`. It opens through router type 303
// `enterWorldBoss` and the host's fixed name "QMSceneWorldBossSendProtEnter".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "activities/boss_overlay.h"
#include "host/message.h"

namespace qm {

class Logic;
namespace scene {
struct SceneBossVars;
}

struct SceneWorldBossUIVars {
  std::optional<int> beginStartFightCountDownPicId, beginStartFightCountDownLabelId;
  std::optional<int> surplusFightTimePicId, surplusFightTimeLabelId;
  std::optional<int> surplusFightNumPicId, surplusFightNumLabelId;
  std::optional<int> attributeBuffBTId, buffTimesLabelId;
  std::optional<int> buyFightNumBTId;
  std::optional<int> bossHpBarUiId;
  std::optional<int> lockScenePromptLabelId;
  std::optional<int> popupBoxId;
};

struct WorldBossBuyBattle {
  std::int64_t limitCount = 0, sendCount = 0, price = 0;
  std::optional<int> objectId, okBtv, cancleBtv, addBtv, minuseBtv, sendcountTTF, countTTF;
};

class WorldBoss {
 public:
  explicit WorldBoss(Logic& logic) : L(logic) {}
  void init();
  scene::SceneBossVars& vars();

  void QMSceneWorldBossSendProtEnter();
  void QMSceneWorldBossSendProtExit();
  void QMSceneWorldBossSendProtBuyBuff();
  void QMSceneWorldBossSendProtBuyFightTimes(std::optional<std::int64_t> times);
  void QMSceneWorldBossSendProtCheckBattle();
  void QMSceneWorldBossSetBossSurplusHp(std::int64_t hp);
  void QMSceneWorldBossResetCountDownTimeExitBattleFailed();
  void QMSceneWorldBossCountDownCallBack();
  static std::optional<int> GetDataWorldBossReviveCost();

  // ---- The overlay ------------------------------------------------------------------------
  void QMSceneWorldBossUICreate();
  void QMSceneWorldBossUIInit();
  void _worldBossUpdateCurBuffTimesUI();
  void _worldBossUpdateSurplusFightNumUI();
  void _worldBossCreateKillRewardBoxUI(const std::string& text);

  SceneWorldBossUIVars sceneWorldBossUIVars;
  WorldBossBuyBattle worldBossBuyBattleNo;
  // The revive countdown shown: its seconds (fractions kept) and the host tick it ends at.
  double reviveCountdownSeconds = 0;
  std::optional<std::int64_t> reviveEndsTick;

 private:
  void recvEnter(Message& m);
  void recvBuyBuff(Message& m);
  void recvBuyFightTimes(Message& m);
  void recvKillReward(Message& m);
  void recvCheckBattle(Message& m);
  void recvFightBegin(Message& m);
  void recvOver(Message& m);
  void onBuyFightsButton();
  void openBuyBuffBox();
  void openBuyFightsBox(std::int64_t limit, std::int64_t price);
  void refreshBuyFightsBox();
  void onBuyFightsBoxButton(int button);
  void openEndBox(int kind);
  void deleteBox();
  void deletePrompt();
  void startReviveCountdown(double seconds);
  void fail(const std::string& t) const;
  BossOverlaySheets sheets_;
  Logic& L;
};

}  // namespace qm
