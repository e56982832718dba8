// The public boss's message layer: entering, the ready phase, the battle check and the road
// back from a battle, death and revive, buffs, the HP rule, notices, rewards, the entrance
// pushes for the hub and the next opening in the server's time of day.
#include "activities/public_boss.h"

#include <algorithm>
#include <cmath>

#include "account/account.h"
#include "activities/activities.h"
#include "activities/boss_data.h"
#include "activities/boss_messages.h"
#include "battle/battle.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "host/ops_tasks.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "ui/function_types.h"
#include "ui/ui_types.h"

namespace qm {

namespace P = Prot_Public_Boss_Id;

namespace {
// Turns the public boss's server messages into changes of one shared record, reached through
// vars(), and into toasts, battles and overlay updates. init() wires the replies, the box and
// button handlers and the hooks that the battle and the scene call. A reply's checked numbers are
// stored first and the widgets refreshed after, through ids in publicBossUIVars; an empty id makes
// the refresh a no-op, and a later build reads the record instead. An accepted enter reply has to
// come before the overlay can be built.
constexpr const char* kTag = "【上古魔神】";
constexpr const char* kCtx = "上古魔神";
constexpr int kFuncPublicBoss = 11;
constexpr int kBattlePublicBoss = 5;
constexpr const char* kReliveGate = "ScenePublicBossRelivePopCheckBox";

// Negative values pass too: a distanceBattle of -5 is a legal reply and is clamped to 0 later, not
// refused.
bool time_ok(std::int64_t v) {
  return ranges::within(v, -ranges::kServerTimeMax, ranges::kServerTimeMax);
}
}  // namespace

// Other modules read and write this same record, so it is fetched afresh and not cached here.
scene::PublicBossVars& PublicBoss::vars() {
  return L.scene.state.globalPublicBossVars;
}

std::string PublicBoss::text(int n) const {
  static const char* const kTexts[] = {
      "",
      "少侠莫急,稍等片刻后有他好看的!",
      "无需复活",
      "你在上古魔神战役中表现出色,获得了丰富的额外奖励,快点去邮箱看看",
      "Vip1开放此功能",
      "是否消耗%d灵钻立即复活",
      "全属性+0%",
      "是否消耗%d灵钻购买属性增益",
      "你已获得%d层属性增益",
  };
  // Index 0 and anything outside the table give an empty string. The bound 9 is the table's length
  // and must grow with it, or a new text stays unreachable.
  return n > 0 && n < 9 ? L.NSLocalizedString(kTexts[n], kCtx) : "";
}

void PublicBoss::fail(const std::string& t) const {
  L.ui.QMMsgTextCreateWithString(t, kToastFailure);
}

void PublicBoss::init() {
  // The closures keep this object's address, so it has to outlive the registrations.
  auto reg = [this](int id, void (PublicBoss::*fn)(Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int, Message& m) { (this->*fn)(m); });
  };
  reg(P::SC_Enter, &PublicBoss::recvEnter);
  L.net.QMProtRegHandler(P::SC_Quit, [this](int, Message&) { L._LogInfo(kTag, "离开上古魔神"); });
  reg(P::SC_Buff, &PublicBoss::recvAddBuff);
  reg(P::SC_Revive, &PublicBoss::recvRelive);
  reg(P::SC_GetRanking, &PublicBoss::recvRanking);
  reg(P::SC_BattleCheck, &PublicBoss::recvBattleCheck);
  reg(P::SC_Reward, &PublicBoss::recvReward);
  reg(P::SC_Checktime, &PublicBoss::recvCheckTime);
  L.net.QMProtRegHandler(P::SC_OpenEnter, [this](int, Message&) {
    L.activities.hub.QMSlendidSetFunOpen(kFuncPublicBoss, true);
  });
  L.net.QMProtRegHandler(P::SC_WarIsBegin, [this](int, Message&) {
    vars().isbegin = 0;
    vars().distanceBattleTime = 0;
    // The record above is updated wherever the player stands; the prompt and the lock belong to
    // scene type 5 and are touched just there.
    if (L.scene.state.globalSceneType == 5) _publicBossRemoveLockScenePromptUI();
  });
  L.net.QMProtRegHandler(P::SC_CloseEnter, [this](int, Message&) {
    L.activities.hub.QMSlendidSetFunOpen(kFuncPublicBoss, false);
  });
  reg(P::SC_BossHpChange, &PublicBoss::recvBossHp);
  reg(P::SC_SendGlobalBuff, &PublicBoss::recvNotice);

  L.router.register_opener(QMgameFunctionType::enterPublicBoss, [this](std::span<const Value>) {
    QMScenePublicBossSendProtEnter();
    return Value();
  });
  L.battle.neighbours.QMScenePublicBossSetBossSurplusHp = [this](std::int64_t hp) {
    QMScenePublicBossSetBossSurplusHp(hp);
  };
  auto& sn = L.scene.neighbours;
  sn.QMScenePublicBossUICreate = [this] { QMScenePublicBossUICreate(); };
  sn.QMScenePublicBossUIInit = [this] { QMScenePublicBossUIInit(); };
  sn.QMScenePublicBossSendProtBattleCheck = [this] { QMScenePublicBossSendProtBattleCheck(); };
  sn.QMScenePublicBossExitBattleInFalied = [this] { QMScenePublicBossExitBattleInFalied(); };

  auto& h = L.handlers;
  h.add("MsgPublicBossOnClickMainUIButton", [this](int button) { onMainButton(button); });
  h.add("MsgPublicBossOnClickBuyBuffOKBT", [this] {
    QMScenePublicBossSendProtAddBuff();
    deleteBuyBuffBox();
  });
  h.add("MsgPublicBossOnClickBuyBuffCancelBT", [this] { deleteBuyBuffBox(); });
  h.add("MsgPublicBossReliveCallBack", [this] { MsgPublicBossReliveCallBack(); });
  h.add("MsgPublicBossOnClickReliveOKBT",
        [this](int box, int result) { MsgPublicBossOnClickReliveOKBT(box, result); });
  // The box's destructor closes its queue entry; its button does too, for a host whose boxes
  // run no destructor (a second close of a key changes nothing).
  auto closeReward = [this] {
    // The key is copied and the member cleared before the close. If the close runs the box's
    // destructor, this handler is entered again and finds no key; if it opens the next queued box
    // at once, that box's new key is not wiped afterwards.
    auto key = rewardBoxKey;
    rewardBoxKey.reset();
    L.ui.closeYouLayerForDeque(key);
  };
  h.add("MsgPublicBossOnClickRewardBoxOKBT", closeReward);
  h.add("_publicDeleteBossRewardPromptBoxUI", closeReward);
  h.add("QMPublicBossCalculateNextOpenIntervalTime",
        [this] { return Value(QMPublicBossCalculateNextOpenIntervalTime()); });
  // Entering the game drops the ids without deleting any sprite, unlike QMScenePublicBossUIInit,
  // so ids from an earlier session are not used on the new one's screen.
  L.account.handover.game_entered.push_back([this] {
    publicBossUIVars = {};
    sheets_.forget();
    reliveCountdownSeconds = 0;
    rewardBoxKey.reset();
  });
}

// ---- Requests -------------------------------------------------------------------------------

void PublicBoss::QMScenePublicBossSendProtEnter() {
  L._LogInfo(kTag, "进入上古魔神");
  // Opened again from inside the boss's scene: the player stands where the entry leads.
  if (vars().isReceivedEnterProt && L.scene.state.globalSceneType == 5) return;
  // One entry asked at a time: a second touch before the answer asks nothing more.
  if (L.net.send_once(P::CS_Enter, {P::SC_Enter}) <= 0) return;
  L.host.CQMStartRequestRunning();
  L.net.await_reply({P::SC_Enter, Prot_SceneMSG_ID::S2C_UpdateScene});
  // Holds back QMScenePublicBossUICreate until recvEnter accepts a reply; after a refusal it stays
  // false and no overlay is built.
  vars().isReceivedEnterProt = false;
}
// Until SC_Buff answers, a second confirmed purchase sends nothing, so one impatient player pays
// once. The paid revive below follows the same rule.
void PublicBoss::QMScenePublicBossSendProtAddBuff() {
  L.net.send_once(P::CS_Buff, {P::SC_Buff});
}
void PublicBoss::QMScenePublicBossSendProtReliveAtOnce() {
  L.net.send_once(P::CS_Revive, {P::SC_Revive});
}
void PublicBoss::QMScenePublicBossSendProtGetRanking() {
  L.net.send(P::CS_GetRanking);
}
void PublicBoss::QMScenePublicBossSendProtBattleCheck() {
  // Lowered before the request goes out and raised again by recvBattleCheck, so a second touch on
  // the boss in between starts no second check.
  vars().canCheckBattle = false;
  L.net.send(P::CS_BattleCheck);
}
void PublicBoss::QMScenePublicBossSendProtCheckTime() {
  L.net.send(P::CS_CheckTime);
}

// ---- Replies and pushes -----------------------------------------------------------------------

void PublicBoss::recvEnter(Message& m) {
  // Comes before the error check, so a refused entry also ends the busy state begun with the
  // request.
  L.host.CQMStopRequestRunning();
  const std::int64_t err = m.i("errcode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const std::int64_t open = m.i("openTime"), close = m.i("closeTime"), hp = m.i("bossSurplusHp"),
                     toClose = m.i("distanceclosetime"), begin = m.i("isbegin"),
                     toBattle = m.i("distanceBattle"), buffs = m.i("curBuffTimes");
  // The numbers are checked together before the first one is stored: a single bad value drops the
  // whole reply and the old record stays intact. For the HP and isbegin, -1 is a permitted value.
  if (!time_ok(open) || !time_ok(close) || !time_ok(toClose) || !time_ok(toBattle) ||
      !ranges::within(hp, -1, ranges::kAmountMax) || !ranges::within(begin, -1, 1) ||
      !ranges::within(buffs, 0, ranges::kCountMax)) {
    L._LogInfo(kTag, "进入回复的数值超出范围, 丢弃");
    return;
  }
  auto& v = vars();
  v.openTime = open;
  v.closeTime = close;
  v.bossTempId = m.i("bossid");
  v.bossGrpId = m.i("monsterGroupId");
  v.bossSurplusHp = hp;
  v.distanceCloseTime = toClose;
  v.isbegin = begin;
  v.distanceBattleTime = std::max<std::int64_t>(0, toBattle);
  v.curBuffCount = buffs;
  v.ranklist = m.s("ranklist");
  v.myrank = m.s("myrank");
  v.noticeMsg = m.s("msg");
  // distanceBattleTime has two meanings. With isbegin -1 and 300 it counts down to the fight and
  // the player lives; with isbegin 0 and 12 it is the revive wait and the player is dead. With
  // isbegin 0 and -5 the clamp gives 0, so the player lives.
  v.isDead = v.distanceBattleTime > 0 && v.isbegin == 0;
  v.isReceivedEnterProt = true;
  // Without the lead character nothing is built yet; the scene can make the same call later
  // through its hook. The build checks the scene type itself.
  if (L.g.globalFinishCreatedLeadChar) QMScenePublicBossUICreate();
}

void PublicBoss::recvAddBuff(Message& m) {
  const std::int64_t err = m.i("errcode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const std::int64_t n = m.i("curbufftimes");
  if (!ranges::within(n, 0, ranges::kCountMax)) {
    L._LogInfo(kTag, "属性增益层数超出范围: " + std::to_string(n));
    return;
  }
  vars().curBuffCount = n;
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("购买成功!", kCtx), kToastNotice);
  // The text label and the badge on the button are separate widgets showing the same count, so
  // both need the refresh.
  _publicBossUpdateCurBuffCountUIInfo();
  _publicBossUpdateCurBuffCountInBT();
}

void PublicBoss::recvRelive(Message& m) {
  const std::int64_t err = m.i("errcode");
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  auto& v = vars();
  // Cleared before the countdown is reset below: should the label's end handler run at 0,
  // MsgPublicBossReliveCallBack sees a living player and returns.
  v.isDead = false;
  v.distanceBattleTime = 0;
  L.host.scene.CQMSceneSetIsDeadedEffect(false);
  auto& u = publicBossUIVars;
  if (u.reliveTimeLabelId) {
    reliveCountdownSeconds = 0;
    L.host.CQMLabelTimerResetTime(*u.reliveTimeLabelId, 0, 6, true);
  }
  if (u.reliveBTId) {
    // A living player has nothing to buy. The argument 1 of CQMButtonEnable turns the button off,
    // not on.
    L.host.CQMSetSpriteGray(*u.reliveBTId, true);
    L.host.CQMButtonEnable(*u.reliveBTId, 1);
  }
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("复活成功!", kCtx), kToastNotice);
}

void PublicBoss::recvRanking(Message& m) {
  // A failure is logged without a toast, and the ranking already held stays on show.
  if (m.i("errcode") != 0) {
    L._LogInfo(kTag, "获取排行榜信息失败");
    return;
  }
  vars().ranklist = m.s("ranklist");
  vars().myrank = m.s("myrank");
  _publicBossUpdateRankingInfo();
}

void PublicBoss::recvBattleCheck(Message& m) {
  const std::int64_t err = m.i("errcode");
  // Raised before the error check, so a refusal such as a dead boss still lets the next touch ask
  // again.
  vars().canCheckBattle = true;
  if (err != 0) return fail(L.net.QMGetErrstr(err));
  const auto& v = vars();
  // bossId names the touched actor and is not set by the enter reply, whose boss number is kept in
  // bossTempId. Without an actor no battle starts.
  if (!v.bossId) return;
  // The battle entry of the scene's touch road, which the battle fills.
  L.scene.neighbours.QMEnterBattleNew(kBattlePublicBoss, *v.bossId, v.bossTempId.value_or(0));
}

void PublicBoss::recvReward(Message& m) {
  if (m.i("errcode") != 0) return;
  QMPublicBossCreateRewardPromptBoxInsertDeque();
}

void PublicBoss::recvCheckTime(Message& m) {
  const std::int64_t at = m.i("revivetime");
  if (!ranges::within(at, 0, ranges::kServerTimeMax)) {
    L._LogInfo(kTag, "复活时间超出范围: " + std::to_string(at));
    return;
  }
  // The server sends a moment, the record keeps the seconds left: noon + 12 received at noon gives
  // 12, and a moment 40 seconds past gives 0. The revive countdown takes this value when the
  // overlay is built.
  vars().distanceBattleTime = std::max<std::int64_t>(0, at - L.host.CQMUtilGetServerTime());
}

void PublicBoss::recvBossHp(Message& m) {
  const std::int64_t hp = m.i(bosshp_);
  _publicBossUpdateBossSurplusHp(hp);
}

void PublicBoss::recvNotice(Message& m) {
  std::string msg = m.s("msg");
  // A notice equal to the stored one, including the one the enter reply brought, ends here.
  if (msg == vars().noticeMsg) return;
  vars().noticeMsg = std::move(msg);
  _publicBossShowNoticeMsgUI();
}

// ---- Battles, death and revive ---------------------------------------------------------------

void PublicBoss::QMScenePublicBossSetBossSurplusHp(std::int64_t hp) {
  // The battle's figure is taken as it is, without the lower-only rule of the pushes and without
  // moving the bar; the next build of the bar starts from it.
  vars().bossSurplusHp = hp;
}

void PublicBoss::QMScenePublicBossExitBattleInFalied() {
  auto& v = vars();
  // Has to be set before the effect call, which tests this flag.
  v.isDead = true;
  _publicBossCreateLeaderDeadEffect();
  // The configured wait bridges the time until the server answers the request below; with 30
  // configured, an overlay built before that answer counts from 30.88.
  v.distanceBattleTime = data_publicboss::set().revive_time;
  QMScenePublicBossSendProtCheckTime();
  QMScenePublicBossSendProtGetRanking();
}

void PublicBoss::MsgPublicBossReliveCallBack() {
  auto& v = vars();
  // The revive label is also built, at 0 seconds, for a living player, so its end can arrive with
  // nobody to revive.
  if (!v.isDead) return;
  v.isDead = false;
  v.distanceBattleTime = 0;
  L.host.scene.CQMSceneSetIsDeadedEffect(false);
}

// The checks run in a fixed order: VIP level, then death, then the price question. A living player
// below VIP 1 is therefore told about the VIP level, not that no revive is needed.
void PublicBoss::reviveRules() {
  if (L.golbalCharData().vipLevel < 1) return fail(text(4));
  if (!vars().isDead) return fail(text(2));
  const std::string ask = fill_text(text(5), {std::to_string(data_publicboss::set().revive_cost)});
  // A false result means that no question was put, and the revive is sent at once.
  if (!L.ui._uiCreateCheckMsgBox(ask, kBoxQuestion, "MsgPublicBossOnClickReliveOKBT",
                                 kReliveGate)) {
    QMScenePublicBossSendProtReliveAtOnce();
  }
}

void PublicBoss::MsgPublicBossOnClickReliveOKBT(int, int result) {
  if (result != 1) return;
  // The key must be the one reviveRules hands to the question, since it is what ties this time to
  // that box.
  L.ui.QMSetNextTime(kReliveGate, "06:00:00");
  QMScenePublicBossSendProtReliveAtOnce();
}

std::int64_t PublicBoss::QMPublicBossCalculateNextOpenIntervalTime() {
  // A 0 stands for "not open for the player" as well as for a table that yields no opening, so
  // callers cannot tell the two apart.
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncPublicBoss)) return 0;
  // The openings are times of the game server's day, whatever the device's zone.
  const std::int64_t now = L.host.CQMUtilGetServerTime();
  const std::int64_t midnight = server_midnight(L, now);
  std::optional<std::int64_t> best;
  std::optional<std::int64_t> first;
  for (const auto& row : data_publicboss::boss_info()) {
    const std::int64_t at =
        midnight + row.opening_hour * 3600 + row.opening_minute * 60 + row.opening_sec;
    // Tomorrow's opening is taken from this row, so it has to hold the earliest time of the day
    // for the wrap below to be right.
    if (row.id == 17000) first = at;
    // The comparison is strict: at exactly 13:00:00 that opening no longer counts, and with the
    // next at 22:00:00 the result is 32400.
    if (at > now && (!best || at < *best)) best = at;
  }
  std::int64_t result = 0;
  if (best) {
    result = *best - now;
  } else if (first) {
    // At 23:30:00 with a first opening at 13:00:00: 46800 + 86400 - 84600 = 48600 seconds.
    result = *first + 86400 - now;
  }
  L._LogInfo(kTag, "下次开启间隔 " + std::to_string(result));
  return result;
}

// ---- The overlay's updates ------------------------------------------------------------------

std::string PublicBoss::buff_text(std::int64_t layers) const {
  // A negative count skips the table lookup and gets the same fallback text as a count without a
  // description.
  if (layers >= 0) {
    if (auto t = boss_buff_text(data_publicboss::buff(layers))) return *t;
  }
  return text(6);
}

void PublicBoss::_publicBossUpdateCurBuffCountUIInfo() {
  if (publicBossUIVars.curBuffCountLabelId) {
    L.host.CQMQMLabelTFFSetString(*publicBossUIVars.curBuffCountLabelId,
                                  buff_text(vars().curBuffCount));
  }
}

void PublicBoss::_publicBossUpdateCurBuffCountInBT() {
  if (publicBossUIVars.buffCountLabelId) {
    L.host.tasks.CQMsetCountPromptCount(*publicBossUIVars.buffCountLabelId,
                                        static_cast<int>(vars().curBuffCount));
  }
}

void PublicBoss::_publicBossUpdateRankingInfo() {
  const auto& v = vars();
  if (!publicBossUIVars.rankingUiId || !v.ranklist || !v.myrank) return;
  L.activities.ranking.QMUpdateRankingInfolist({*v.ranklist, *v.myrank, 0});
}

void PublicBoss::_publicBossUpdateBossSurplusHp(std::int64_t hp) {
  // Pushes only ever lower the HP: a higher or negative value is stale or garbage.
  auto& v = vars();
  // From 4000, pushes of 5000, -1 and 4000 change nothing, while 0 is accepted as the boss's
  // death.
  if (hp < 0 || hp >= v.bossSurplusHp) return;
  v.bossSurplusHp = hp;
  if (publicBossUIVars.bossHpPicId)
    L.host.battle.CQMUIBloodChangeToValue(*publicBossUIVars.bossHpPicId, hp);
}

void PublicBoss::_publicBossRemoveLockScenePromptUI() {
  auto& u = publicBossUIVars;
  // The prompt's id doubles as the sign that this overlay holds the scene in the ready phase.
  // Without it there is nothing to undo, and a repeated call leaves the lock alone.
  if (!u.lockScenePromptLabelId) return;
  L.host.CQMSpriteDelete(*u.lockScenePromptLabelId);
  u.lockScenePromptLabelId.reset();
  vars().isbegin = 0;
  L.host.scene.CQMSceneSetBeLocked(false);
}

void PublicBoss::_publicBossCreateLeaderDeadEffect() {
  // This only switches the effect on; switching it off is left to the two ways of reviving.
  if (vars().isDead) L.host.scene.CQMSceneSetIsDeadedEffect(true);
}

void PublicBoss::QMPublicBossCreateRewardPromptBoxInsertDeque() {
  // The box is made when its turn in the queue comes, not when the push arrives, so two reward
  // pushes show one box and keep the other waiting.
  L.ui.openYouLayerForDeque(
      UIdequetypeTable::publickBossReward, [this](int key, std::span<const Value>) {
        rewardBoxKey = key;
        int box =
            L.ui.QMMsgBoxCreateWithString(text(3), kBoxNotice, "MsgPublicBossOnClickRewardBoxOKBT");
        L.host.CQMsetScriptDestructor(box, "_publicDeleteBossRewardPromptBoxUI");
      });
}

}  // namespace qm
