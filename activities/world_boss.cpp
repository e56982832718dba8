// The world boss's message layer: entering, the battle check and the fight count, the revive
// wait after a lost battle, buffs and bought fights, the kill reward and the fight-begins push
// that lifts the ready phase's lock.
#include "activities/world_boss.h"

#include <algorithm>

#include "account/account.h"
#include "activities/activities.h"
#include "activities/boss_data.h"
#include "activities/boss_messages.h"
#include "battle/battle.h"
#include "host/ops_scene.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "scene/scene.h"
#include "ui/function_types.h"
#include "ui/ui_types.h"

namespace qm {

namespace W = Prot_World_Boss_Id;

namespace {
constexpr const char* kTag = "【世界BOSS】";
constexpr int kBattleWorldBoss = 4;
// Times may be negative within the same bound; recvEnter raises a negative wait to 0 itself.
bool time_ok(std::int64_t v) {
  return ranges::within(v, -ranges::kServerTimeMax, ranges::kServerTimeMax);
}
}  // namespace

// A reference into the scene's own state, not a copy: what the replies below write here is what
// the scene reads.
scene::SceneBossVars& WorldBoss::vars() {
  return L.scene.state.globalSceneBossVars;
}

void WorldBoss::fail(const std::string& t) const {
  L.ui.QMMsgTextCreateWithString(t, kToastFailure);
}

// Connects the class to the rest of the game: message handlers by id, hooks for battle, hud and
// scene, and button callbacks by name. All of them capture this, so the object has to outlive
// whatever holds them.
void WorldBoss::init() {
  auto reg = [this](int id, void (WorldBoss::*fn)(Message&)) {
    // The member pointer is captured by value because the handler runs long after reg has
    // returned. The message id is dropped, since each method is registered for a single message.
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  reg(W::SC_Enter, &WorldBoss::recvEnter);
  reg(W::SC_Buff, &WorldBoss::recvBuyBuff);
  L.net.QMProtRegHandler(W::SC_Notice, [this](int, Message&) { L._LogInfo(kTag, "入口开启"); });
  reg(W::SC_BuyTimes, &WorldBoss::recvBuyFightTimes);
  reg(W::SC_Reward, &WorldBoss::recvKillReward);
  reg(W::SC_BattleCheck, &WorldBoss::recvCheckBattle);
  reg(W::SC_NoticeBossIsBegin, &WorldBoss::recvFightBegin);
  reg(W::SC_NoticeBossIsOver, &WorldBoss::recvOver);

  L.router.register_opener(QMgameFunctionType::enterWorldBoss, [this](std::span<const Value>) {
    QMSceneWorldBossSendProtEnter();
    return Value();
  });
  L.battle.neighbours.QMSceneWorldBossSetBossSurplusHp = [this](std::int64_t hp) {
    QMSceneWorldBossSetBossSurplusHp(hp);
  };
  L.hud.neighbours.QMSceneWorldBossSendProtExit = [this] { QMSceneWorldBossSendProtExit(); };
  auto& sn = L.scene.neighbours;
  sn.QMSceneWorldBossUICreate = [this] { QMSceneWorldBossUICreate(); };
  sn.QMSceneWorldBossUIInit = [this] { QMSceneWorldBossUIInit(); };
  sn.QMSceneWorldBossSendProtCheckBattle = [this] { QMSceneWorldBossSendProtCheckBattle(); };
  sn.QMSceneWorldBossResetCountDownTimeExitBattleFailed = [this] {
    QMSceneWorldBossResetCountDownTimeExitBattleFailed();
  };

  // Buttons and timers find these by their text, so a name has to match its user letter for
  // letter, including the spelling "Wolrd" in two of them.
  auto& h = L.handlers;
  h.add("QMSceneWorldBossSendProtEnter", [this] { QMSceneWorldBossSendProtEnter(); });
  h.add("QMSceneWolrdBossOnClickBuyBuffBT", [this] { openBuyBuffBox(); });
  h.add("QMSceneWolrdBossOnClickBuyFightNumBT", [this] { onBuyFightsButton(); });
  // The box closes as soon as the request is sent; recvBuyBuff reports the outcome later as a
  // toast.
  h.add("QMSceneWorldBossOnClickBuyBuffOkBT", [this] {
    QMSceneWorldBossSendProtBuyBuff();
    deleteBox();
  });
  h.add("QMSceneWorldBossOnClickBuyBuffCancelBT", [this] { deleteBox(); });
  // Closing the reward box also leaves the boss's scene.
  h.add("QMSceneWorldBossOnClickKillRewardBoxCloseBT", [this] {
    deleteBox();
    QMSceneWorldBossSendProtExit();
  });
  h.add("QMSceneWorldBossOnClickBuyBattleBoxButton",
        [this](int button) { onBuyFightsBoxButton(button); });
  h.add("QMSceneWorldBossCountDownCallBack", [this] { QMSceneWorldBossCountDownCallBack(); });
  // Entering the game starts with no boxes, countdown or purchase left over. A reviveEndsTick kept
  // from before would make recvFightBegin believe that a revive wait still holds the lock.
  L.account.handover.game_entered.push_back([this] {
    sceneWorldBossUIVars = {};
    worldBossBuyBattleNo = {};
    sheets_.forget();
    reviveCountdownSeconds = 0;
    reviveEndsTick.reset();
  });
}

// ---- Requests -------------------------------------------------------------------------------

void WorldBoss::QMSceneWorldBossSendProtEnter() {
  // Cleared before the request, so it stays false until recvEnter has accepted an answer. recvOver
  // needs it true to open the ended box.
  vars().beReceivedEnterProt = false;
  // The boss's scene or a refusal answers; without either, the reconnect box.
  if (L.net.send(W::CS_Enter) > 0) {
    L.net.await_reply({W::SC_Enter, Prot_SceneMSG_ID::S2C_UpdateScene});
  }
}
void WorldBoss::QMSceneWorldBossSendProtExit() {
  if (L.net.send(W::CS_Quit) > 0) {
    L.net.await_reply({W::SC_Quit, Prot_SceneMSG_ID::S2C_UpdateScene});
  }
}
void WorldBoss::QMSceneWorldBossSendProtBuyBuff() {
  L.net.send_once(W::CS_Buff, {W::SC_Buff});
}
// No number means no request; the range of the count is not checked here.
void WorldBoss::QMSceneWorldBossSendProtBuyFightTimes(std::optional<std::int64_t> times) {
  if (!times) return;
  L.net.send_once(W::CS_BuyTimes, {W::SC_BuyTimes}, {{"times", *times}});
}
void WorldBoss::QMSceneWorldBossSendProtCheckBattle() {
  // Lowered while the check is under way; recvCheckBattle raises it again.
  vars().canCheckBattle = false;
  L.net.send(W::CS_BattleCheck);
}

std::optional<int> WorldBoss::GetDataWorldBossReviveCost() {
  return data_worldboss::set().revive_cost;
}

// ---- Replies and pushes -----------------------------------------------------------------------

void WorldBoss::recvEnter(Message& m) {
  const std::int64_t err = m.i("errCode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const std::int64_t hp = m.i("bossSurplusHp"), open = m.i("openTime"), close = m.i("closeTime"),
                     toClose = m.i("distanceclosetime"), begin = m.i("isbegin"),
                     toBattle = m.i("distanceBattle"), left = m.i("leftTimes"),
                     buffs = m.i("curBuffTimes"), vip = m.i("isvip"), canBuy = m.i("buyTimes");
  // All numbers are checked before the first is stored, so the scene does not see a mix of old and
  // new values. -1 is accepted for several fields; for isbegin a negative value is the ready phase
  // that recvFightBegin ends.
  if (!ranges::within(hp, -1, ranges::kAmountMax) || !time_ok(open) || !time_ok(close) ||
      !time_ok(toClose) || !time_ok(toBattle) || !ranges::within(begin, -1, 1) ||
      !ranges::within(left, -1, ranges::kCountMax) ||
      !ranges::within(buffs, 0, ranges::kCountMax) || !ranges::within(vip, -1, ranges::kCountMax) ||
      !ranges::within(canBuy, 0, ranges::kCountMax)) {
    L._LogInfo(kTag, "进入回复的数值超出范围, 丢弃");
    return;
  }
  auto& v = vars();
  // The message's bossId goes into bossTempId. The separate bossId, without which recvCheckBattle
  // starts no battle, is not set here.
  v.bossTempId = m.i("bossId");
  v.bossGrpTempId = m.i("monsterGroupId");
  v.bossSurplusHp = hp;
  v.openTime = open;
  v.closeTime = close;
  v.distanceCloseTime = toClose;
  v.isbegin = begin;
  // A start that already lies behind counts as no wait: -5 becomes 0, while 90 stays 90.
  v.distanceBattleTime = std::max<std::int64_t>(0, toBattle);
  v.battleLeftTimes = left;
  v.curBuffTimes = buffs;
  v.isvip = vip;
  v.canBuyBattleTimes = canBuy;
  v.beClosed = false;  // a new opening
  v.beReceivedEnterProt = true;
  // The UI needs the lead character. If it is not there yet, the data waits in vars() and the
  // scene can build the UI later through its QMSceneWorldBossUICreate hook.
  if (L.g.globalFinishCreatedLeadChar) QMSceneWorldBossUICreate();
}

void WorldBoss::recvBuyBuff(Message& m) {
  const std::int64_t err = m.i("errCode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const std::int64_t n = m.i("bufftimes");
  if (!ranges::within(n, 0, ranges::kCountMax)) return;
  // The server sends the new total, so it replaces the count and is not added to it. The label is
  // redrawn from the stored value, which therefore has to be written first.
  vars().curBuffTimes = n;
  L.ui.QMMsgTextCreateWithString("购买成功!", kToastNotice);
  _worldBossUpdateCurBuffTimesUI();
}

void WorldBoss::recvBuyFightTimes(Message& m) {
  const std::int64_t err = m.i("errCode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const std::int64_t total = m.i("totalTimes"), left = m.i("leftbuytimes");
  // Both counts are checked before either is stored: total becomes the fights left, left the
  // number that can still be bought.
  if (!ranges::within(total, 0, ranges::kCountMax) || !ranges::within(left, 0, ranges::kCountMax))
    return;
  vars().battleLeftTimes = total;
  vars().canBuyBattleTimes = left;
  _worldBossUpdateSurplusFightNumUI();
  L.ui.QMMsgTextCreateWithString("购买成功!", kToastNotice);
}

void WorldBoss::recvKillReward(Message& m) {
  // The reward is stored even when its box cannot be shown, so it is not lost if the message
  // arrives outside the boss's scene or before the lead character exists.
  vars().killReward = m.s("extraReward");
  if (L.g.globalFinishCreatedLeadChar && L.scene.state.globalSceneType == 4) {
    _worldBossCreateKillRewardBoxUI(*vars().killReward);
  }
}

void WorldBoss::recvCheckBattle(Message& m) {
  const std::int64_t err = m.i("errCode");
  auto& v = vars();
  // Raised before the error is looked at; otherwise a refused check would leave canCheckBattle
  // false.
  v.canCheckBattle = true;
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  if (!L.g.globalBeInGameScene || !v.bossId) return;
  // Counted down here, after the checks, so an answer that starts no battle takes no fight from
  // the display: 3 becomes 2 just as the battle is entered.
  --v.battleLeftTimes;
  L.scene.neighbours.QMEnterBattleNew(kBattleWorldBoss, *v.bossId, v.bossTempId);
}

void WorldBoss::recvFightBegin(Message&) {
  // The fight has begun: the ready phase's prompt goes and the scene takes touches again; a
  // revive countdown that holds the lock keeps it.
  L._LogInfo(kTag, "世界BOSS战开始");
  auto& v = vars();
  // Has to be read before isbegin is overwritten. A push that comes when the fight was already
  // running finds it false and leaves the prompt and the lock alone.
  const bool wasReady = v.isbegin < 0;
  v.isbegin = 0;
  if (!wasReady || L.scene.state.globalSceneType != 4) return;
  v.distanceBattleTime = 0;
  if (sceneWorldBossUIVars.lockScenePromptLabelId && !reviveEndsTick) {
    deletePrompt();
    L.host.scene.CQMSceneSetBeLocked(false);
  }
}

void WorldBoss::recvOver(Message&) {
  // The boss is over: the scene says so with the ended box, whose button leaves.
  L._LogInfo(kTag, "世界BOSS结束");
  // Set in any case, so the end is known even when the box cannot be shown now. The next accepted
  // recvEnter takes it back.
  vars().beClosed = true;
  if (L.g.globalFinishCreatedLeadChar && L.scene.state.globalSceneType == 4 &&
      vars().beReceivedEnterProt) {
    // The end overrides a ready prompt or a revive wait: the prompt and its end time go, and below
    // the lock and the dead effect are lifted as they are after a finished countdown.
    deletePrompt();
    reviveEndsTick.reset();
    openEndBox(2);
    L.host.scene.CQMSceneSetBeLocked(false);
    L.host.scene.CQMSceneSetIsDeadedEffect(false);
  }
}

// ---- Battles and the revive wait -------------------------------------------------------------

void WorldBoss::QMSceneWorldBossSetBossSurplusHp(std::int64_t hp) {
  vars().bossSurplusHp = hp;
}

// After a lost battle the revive wait goes into distanceBattleTime, the same field that recvEnter
// fills with the wait before the fight. A revive time of 0 or less means no wait and leaves the
// field unchanged.
void WorldBoss::QMSceneWorldBossResetCountDownTimeExitBattleFailed() {
  const int t = data_worldboss::set().revive_time;
  if (t > 0) vars().distanceBattleTime = t;
}

// Ends the revive wait by undoing all it holds: prompt, end time, seconds, scene lock and dead
// effect. With reviveEndsTick empty, a later recvFightBegin is free to lift a ready phase's lock
// again.
void WorldBoss::QMSceneWorldBossCountDownCallBack() {
  deletePrompt();
  reviveEndsTick.reset();
  reviveCountdownSeconds = 0;
  L.host.scene.CQMSceneSetBeLocked(false);
  L.host.scene.CQMSceneSetIsDeadedEffect(false);
}

}  // namespace qm
