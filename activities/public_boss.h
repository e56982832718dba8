// The public boss: a boss all players fight together at fixed times of the day in a walking
// scene of its own (scene type 5). Here are its messages (3900-3919), the road into and out of
// its battles, death and revive, buff buying, the HP rule, the next opening the host asks for,
// and the overlay over its scene (countdowns, buff and revive buttons, HP bar, ranking panel,
// the ready-phase prompt that locks the scene, the buy-buff and reward notice boxes). Its state
// record is the scene state's `globalPublicBossVars`.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "activities/boss_overlay.h"
#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;
namespace scene {
struct PublicBossVars;
}

// UI object ids of the overlay, none while absent.
struct PublicBossUIVars {
  std::optional<int> startFightCountDownPicId, startFightCountDownLabelId;
  std::optional<int> surplusFightTimePicId, surplusFightTimeLabelId;
  std::optional<int> reliveTimePicId, reliveTimeLabelId;
  std::optional<int> curBuffCountPicId, curBuffCountLabelId;
  std::optional<int> addBuffBTId, buffCountLabelId;
  std::optional<int> reliveBTId;
  std::optional<int> bossHpBarUiId, bossHpPicId;
  std::optional<int> rankingUiId;
  std::optional<int> lockScenePromptLabelId;
  std::optional<int> popupBoxId;
};

class PublicBoss {
 public:
  explicit PublicBoss(Logic& logic) : L(logic) {}
  void init();

  scene::PublicBossVars& vars();

  // ---- Requests ----------------------------------------------------------------------------
  void QMScenePublicBossSendProtEnter();
  void QMScenePublicBossSendProtAddBuff();
  void QMScenePublicBossSendProtReliveAtOnce();
  void QMScenePublicBossSendProtGetRanking();
  void QMScenePublicBossSendProtBattleCheck();
  void QMScenePublicBossSendProtCheckTime();

  // ---- The battle's and the scene's calls --------------------------------------------------
  void QMScenePublicBossSetBossSurplusHp(std::int64_t hp);
  void QMScenePublicBossExitBattleInFalied();
  void MsgPublicBossReliveCallBack();
  void MsgPublicBossOnClickReliveOKBT(int box, int result);
  // Seconds to the next opening, 0 while the public boss is not open for the player.
  std::int64_t QMPublicBossCalculateNextOpenIntervalTime();

  // ---- The overlay -------------------------------------------------------------------------
  void QMScenePublicBossUICreate();
  void QMScenePublicBossUIInit();
  void _publicBossUpdateCurBuffCountUIInfo();
  void _publicBossUpdateCurBuffCountInBT();
  void _publicBossUpdateRankingInfo();
  void _publicBossUpdateBossSurplusHp(std::int64_t hp);
  void _publicBossRemoveLockScenePromptUI();
  void _publicBossCreateLeaderDeadEffect();
  void _publicBossShowNoticeMsgUI() {}
  void QMPublicBossCreateRewardPromptBoxInsertDeque();
  // The buff text of n layers: the buff's description, "全属性+0%" without one.
  std::string buff_text(std::int64_t layers) const;

  PublicBossUIVars publicBossUIVars;
  // The seconds the revive countdown was last started from (fractions kept).
  double reliveCountdownSeconds = 0;
  // The queue key of the reward notice box that is open.
  std::optional<int> rewardBoxKey;

 private:
  void recvEnter(Message& m);
  void recvAddBuff(Message& m);
  void recvRelive(Message& m);
  void recvRanking(Message& m);
  void recvBattleCheck(Message& m);
  void recvReward(Message& m);
  void recvCheckTime(Message& m);
  void recvBossHp(Message& m);
  void recvNotice(Message& m);
  void onMainButton(int button);
  void openBuyBuffBox();
  void deleteBuyBuffBox();
  void reviveRules();
  std::string text(int n) const;
  void fail(const std::string& t) const;
  BossOverlaySheets sheets_;
  Field bosshp_{"bosshp"};
  Logic& L;
};

}  // namespace qm
