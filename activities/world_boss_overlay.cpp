// The world boss's overlay: the left column, the HP bar, the one prompt or box a build shows,
// the revive countdown that locks and greys the scene, the buy-buff, buy-fights, kill reward,
// no-fights and ended boxes, and the reset the scene calls on every change and removal.
#include <algorithm>
#include <cmath>
#include <string>

#include "activities/boss_data.h"
#include "activities/boss_overlay.h"
#include "activities/boss_text.h"
#include "activities/world_boss.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "scene/scene.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

using boss_text::number;
using boss_text::split;
}  // namespace

// Adds what the overlay lacks to what already stands: a piece is created only while its id in
// sceneWorldBossUIVars is empty, so the build can be repeated. The column and HP bar come first,
// then one box or prompt by rank: kill reward, ended, ready or revive prompt, no fights left. The
// update methods rewrite the stored labels in place, and the delete methods empty the ids they
// remove. QMSceneWorldBossUIInit forgets every id, keeps what is left of a revive wait, and so
// lets the next build start from nothing.
void WorldBoss::QMSceneWorldBossUICreate() {
  auto& v = vars();
  auto& u = sceneWorldBossUIVars;
  if (!v.beReceivedEnterProt || L.scene.state.globalSceneType != 4) return;
  Host& h = L.host;
  Ui& ui = L.ui;
  sheets_.load(h);
  auto countdown = [this](std::int64_t seconds) {
    return boss_countdown_label(L, static_cast<double>(seconds));
  };
  // The ready phase and the open phase put their titles on the same spot. A build does not remove
  // the other phase's title, so a change of isbegin needs a reset before the next build.
  if (v.isbegin < 0 && !u.beginStartFightCountDownPicId) {
    u.beginStartFightCountDownPicId =
        boss_column_title(L, "uiWorldBoss_beginCountDown.png", 10, 10);
    u.beginStartFightCountDownLabelId = countdown(v.distanceBattleTime);
    boss_place_beside_title(L, *u.beginStartFightCountDownLabelId, 10, 10);
  }
  if (v.isbegin == 0 && !u.surplusFightTimePicId) {
    u.surplusFightTimePicId = boss_column_title(L, "uiWorldBoss_surplusTime.png", 10, 10);
    u.surplusFightTimeLabelId = countdown(v.distanceCloseTime);
    boss_place_beside_title(L, *u.surplusFightTimeLabelId, 10, 10);
  }
  if (!u.surplusFightNumPicId) {
    u.surplusFightNumPicId = boss_column_title(L, "uiWorldBoss_surplusFightNum.png", 10, 56);
    u.surplusFightNumLabelId = boss_column_text(L, std::to_string(v.battleLeftTimes), 24);
    boss_place_beside_title(L, *u.surplusFightNumLabelId, 10, 56);
  }
  if (!u.attributeBuffBTId) {
    u.attributeBuffBTId =
        boss_column_button(L, "QMSceneWolrdBossOnClickBuyBuffBT", "uiWorldBoss_atriBuffBT.png",
                           "uiWorldBoss_atriBuffBT2.png", 10);
    // The count hangs on the ring and the ring on the button, so only the label's id is kept, for
    // _worldBossUpdateCurBuffTimesUI.
    int ring =
        ui._uiCreatePicture("uiWorldBoss_roundBox.png", *u.attributeBuffBTId, 0.5, 0.5, 70, 70, 2);
    u.buffTimesLabelId = ui._uiCreateQMLabelTTF(ring, std::to_string(v.curBuffTimes), "", 18,
                                                0xFFFFFF, 16, 16, 0.5, 0.5);
  }
  if (!u.buyFightNumBTId) {
    u.buyFightNumBTId = boss_column_button(L, "QMSceneWolrdBossOnClickBuyFightNumBT",
                                           "uiWorldBoss_buyFightTimesBT.png",
                                           "uiWorldBoss_buyFightTimes2.png", 110);
    // The button is built and can be pressed below the VIP level too; onBuyFightsButton does the
    // refusing.
    if (v.isvip < 0) boss_mark_vip_only(L, *u.buyFightNumBTId);
  }
  if (!u.bossHpBarUiId) {
    // If no bar comes back, the id stays empty and the next build tries again.
    if (auto bar =
            boss_hp_bar(L, v.bossGrpTempId, v.bossTempId, v.bossSurplusHp, false, "世界BOSS")) {
      u.bossHpBarUiId = bar->background;
    }
  }

  // One of the boxes or prompts. A build that starts no lock gives the scene back its touches
  // and colours: a reset may have taken away a countdown that held them.
  bool locks = false;
  // The reward goes before the revive wait and leaves distanceBattleTime alone, so a wait of 10 is
  // still 10 for a later build. Showing the box clears killReward, which lets that build go on to
  // the other branches.
  if (v.killReward) {
    _worldBossCreateKillRewardBoxUI(*v.killReward);
  } else if (v.beClosed) {
    openEndBox(2);
  } else if (v.battleLeftTimes > 0) {
    // A prompt that already stands keeps its lock and its running countdown; starting another
    // would lengthen the wait.
    if (!u.lockScenePromptLabelId) {
      if (v.isbegin < 0) {
        u.lockScenePromptLabelId = boss_ready_prompt(L, "少侠莫急,稍等片刻后有他好看的!");
        locks = true;
      } else if (v.distanceBattleTime > 0) {
        // The wait moves from the state record into the countdown: 10 becomes 10.99 seconds on
        // screen and the record goes to 0. Left at 10, it would start a full wait again once the
        // prompt was gone.
        startReviveCountdown(static_cast<double>(v.distanceBattleTime) + 0.99);
        v.distanceBattleTime = 0;
        locks = true;
      }
    } else {
      locks = true;
    }
  } else {
    openEndBox(1);
  }
  if (!locks) {
    h.scene.CQMSceneSetBeLocked(false);
    h.scene.CQMSceneSetIsDeadedEffect(false);
  }
  v.isCreatedUI = true;
}

// Hangs two timers on one title: a bitmap count to be seen and a label timer that calls back. The
// title becomes the prompt, so deletePrompt removes it by that one id. The end is kept as a tick,
// from which a reset works out the rest of the wait.
void WorldBoss::startReviveCountdown(double seconds) {
  Host& h = L.host;
  deletePrompt();
  auto& u = sceneWorldBossUIVars;
  int title = h.CQMQMLabelTFFCreate("复活倒计时", "Arial", 26, 0xFFFF00, 0, 0, 1, 0.5, 0.5);
  h.CQMAddSpriteToMsgBoxLayer(title);
  L.ui.QMRenderAlignCenterNew(title, -40, 120);
  int count =
      h.battle.CQMLabelTimerBMFontCreate("uitexture/battle/battle_waitTick.fnt", seconds, 4, true);
  h.CQMAddSpriteToSprite(title, count, 1, std::nullopt);
  // Its left edge beside the title's end: a wide count stays clear of the words.
  h.CQMSetSpriteAnchorPoint(count, 0, 0.5);
  h.CQMSpriteSetPostion(count, h.CQMSpriteWidth(title) + 12, h.CQMSpriteHeight(title) / 2);
  // The bitmap countdown names no handler: a timer label beside it calls back at 0.
  int timer = h.CQMLabelTimerTTF(static_cast<int>(std::ceil(seconds)), "Helvetica", 1, 0, 4, true,
                                 0, "QMSceneWorldBossCountDownCallBack");
  // Hidden because only its callback matters. Its seconds are rounded up, 10.99 to 11, so it is
  // not set shorter than the count on screen.
  h.CQMSpriteVisible(timer, 0);
  h.CQMAddSpriteToSprite(title, timer, 0, std::nullopt);
  u.lockScenePromptLabelId = title;
  reviveCountdownSeconds = seconds;
  // The tick is in milliseconds: 10.99 seconds end 10990 ticks from now.
  reviveEndsTick = h.CQMUtilGetSysTick() + static_cast<std::int64_t>(seconds * 1000);
  h.scene.CQMSceneSetBeLocked(true);
  h.scene.CQMSceneSetIsDeadedEffect(true);
}

// Saves the rest of the wait before anything is cleared. Only the prompt and the box are deleted
// by id here; the ids of the column and the bar are just forgotten, which makes the next build
// create them again.
void WorldBoss::QMSceneWorldBossUIInit() {
  Host& h = L.host;
  auto& u = sceneWorldBossUIVars;
  // A revive wait the reset cuts short is resumed by the next build with what is left of it.
  if (reviveEndsTick) {
    const std::int64_t left = *reviveEndsTick - h.CQMUtilGetSysTick();
    // Rounds up to whole seconds: 4000 ms into 10990 leaves 6990, and (6990 + 999) / 1000 gives 7.
    // A wait already over writes nothing.
    if (left > 0) vars().distanceBattleTime = (left + 999) / 1000;
    // Emptied so that a second reset in a row keeps the seconds just saved instead of working them
    // out again.
    reviveEndsTick.reset();
  }
  deletePrompt();
  deleteBox();
  u = {};
  worldBossBuyBattleNo = {};
  reviveCountdownSeconds = 0;
  sheets_.release(h);
}

// Removes the prompt only. The lock, the grey effect and reviveEndsTick stay as they are, for the
// caller to settle.
void WorldBoss::deletePrompt() {
  auto& u = sceneWorldBossUIVars;
  if (u.lockScenePromptLabelId) L.host.CQMSpriteDelete(*u.lockScenePromptLabelId);
  u.lockScenePromptLabelId.reset();
}

// The reward, ended, buff and fights boxes share popupBoxId, so opening one replaces another. The
// purchase record is emptied with the box: a caller must copy what it needs first, and a later
// press finds no objectId.
void WorldBoss::deleteBox() {
  auto& u = sceneWorldBossUIVars;
  if (u.popupBoxId) L.host.CQMSpriteDelete(*u.popupBoxId);
  u.popupBoxId.reset();
  worldBossBuyBattleNo = {};
}

// Does nothing while the button is not built; the build reads the current count itself.
void WorldBoss::_worldBossUpdateCurBuffTimesUI() {
  if (sceneWorldBossUIVars.buffTimesLabelId) {
    L.ui._uiSetQMLabelTTFString(*sceneWorldBossUIVars.buffTimesLabelId,
                                std::to_string(vars().curBuffTimes));
  }
}

void WorldBoss::_worldBossUpdateSurplusFightNumUI() {
  if (sceneWorldBossUIVars.surplusFightNumLabelId) {
    L.host.CQMQMLabelTFFSetString(*sceneWorldBossUIVars.surplusFightNumLabelId,
                                  std::to_string(vars().battleLeftTimes));
  }
}

// Reads entries of type and count: "-1,1000;-2,80;-17,30001,1" gives 1000 stones and 80 soul, and
// the third entry matches neither type. If a type comes twice the last one counts, and a type that
// is absent gets no line.
void WorldBoss::_worldBossCreateKillRewardBoxUI(const std::string& text) {
  std::optional<std::int64_t> stones, soul;
  for (const std::string& entry : split(text, ';')) {
    auto f = split(entry, ',');
    // Fields after the second are ignored, but an entry with fewer than two is skipped without
    // dropping the others.
    if (f.size() < 2) continue;
    auto type = number(f[0]);
    auto count = number(f[1]);
    if (!type || !count || !ranges::within(*count, 0, ranges::kAmountMax)) continue;
    if (*type == -1) stones = count;
    if (*type == -2) soul = count;
  }
  deleteBox();
  int box = boss_box_frame(L, 500, 260);
  L.ui._uiCreateQMLabelTTF(box, "成功击杀!你获得了以下的额外奖励!", "", 22, 0xFFFF00, 250, 225, 0.5,
                           0.5);
  // The first line drawn sits at 170 and the next at 126, so a single reward of either kind takes
  // the upper place.
  double y = 170;
  auto line = [&](const char* picture, std::int64_t count, const char* unit) {
    L.ui._uiCreatePicture(picture, box, 0.5, 0.5, 150, y);
    L.ui._uiCreateQMLabelTTF(box, "获得" + std::to_string(count) + unit, "", 22, 0xFFFFFF, 180, y,
                             0, 0.5);
    y -= 44;
  };
  if (stones) line("public_moneyflag.png", *stones, "灵石");
  if (soul) line("public_soulflag.png", *soul, "战魂");
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_OK_0000.png", "sceneLoadTexture/btn_OK_0001.png",
                          "", box, "QMSceneWorldBossOnClickKillRewardBoxCloseBT", 0.5, 0.5, 250,
                          40);
  sceneWorldBossUIVars.popupBoxId = box;
  // Has to come after the last use of text, which refers to this very string when the build calls.
  // Clearing it makes the reward show once.
  vars().killReward.reset();
}

// Kind 1 says the fights are used up; any other value says the boss is over. Both close through
// the same handler as the kill reward box.
void WorldBoss::openEndBox(int kind) {
  deleteBox();
  int box = boss_box_frame(L, 520, 160);
  L.ui._uiCreateQMLabelTTF(
      box, kind == 1 ? "本次次数已用尽,请少侠下次再接再厉!" : "世界BOSS已结束,请少侠下次再接再厉!",
      "", 22, 0xFFFFFF, 260, 110, 0.5, 0.5);
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_OK_0000.png", "sceneLoadTexture/btn_OK_0001.png",
                          "", box, "QMSceneWorldBossOnClickKillRewardBoxCloseBT", 0.5, 0.5, 260,
                          40);
  sceneWorldBossUIVars.popupBoxId = box;
}

void WorldBoss::openBuyBuffBox() {
  deleteBox();
  const auto& v = vars();
  int box = boss_box_frame(L, 500, 200);
  L.ui._uiCreateQMLabelTTF(box, "是否消耗" + std::to_string(data_worldboss::set().buff_cost), "",
                           22, 0xFFFFFF, 150, 150, 0, 0.5);
  L.ui._uiCreatePicture("public_diamondflag.png", box, 0, 0.5, 260, 150);
  L.ui._uiCreateQMLabelTTF(box, "购买属性增益", "", 22, 0xFFFFFF, 300, 150, 0, 0.5);
  std::string line2 = "你已获得" + std::to_string(v.curBuffTimes) + "层属性增益";
  if (v.curBuffTimes > 0) {
    // With no buff bought there is no bonus to name, and a level without a text leaves the line at
    // the bare count.
    if (auto t = boss_buff_text(data_worldboss::buff(v.curBuffTimes))) line2 += ":" + *t;
  }
  L.ui._uiCreateQMLabelTTF(box, line2, "", 22, 0xFFFFFF, 250, 110, 0.5, 0.5);
  boss_box_ok_cancel(L, box, "QMSceneWorldBossOnClickBuyBuffOkBT",
                     "QMSceneWorldBossOnClickBuyBuffCancelBT");
  sceneWorldBossUIVars.popupBoxId = box;
}

// The VIP test comes first, so a player below the level hears of that even when no purchases are
// left. Past both tests the limit is at least 1, which openBuyFightsBox relies on when it starts
// the count at 1.
void WorldBoss::onBuyFightsButton() {
  const auto& v = vars();
  if (v.isvip < 0) return fail("VIP1后开启");
  if (v.canBuyBattleTimes > 0) {
    return openBuyFightsBox(v.canBuyBattleTimes, data_worldboss::set().battle_cost);
  }
  fail("本场额外购买战斗次数已用尽");
}

void WorldBoss::openBuyFightsBox(std::int64_t limit, std::int64_t price) {
  // Must run before the record is filled, since it empties that record too.
  deleteBox();
  auto& b = worldBossBuyBattleNo;
  b.limitCount = limit;
  b.price = price;
  b.sendCount = 1;
  Ui& ui = L.ui;
  Host& h = L.host;
  // The first id is the whole box, used for the layer, the mask and the deletion; the second is
  // the frame its contents hang on.
  UiPair pop = ui._uiCreatePopBox(400, 260);
  h.CQMAddSpriteToMsgBoxLayer(pop.first);
  h.CQMCreateSceneMask(pop.first);
  const int f = pop.second;
  ui._uiCreatePicture("public_divisionline.png", f, 0.5, 0.5, 200, 215);
  ui._uiCreateQMLabelTTF(f, "购买额外战斗次数", "", 24, 0xFFFFFF, 200, 235, 0.5, 0.5);
  ui.ShowProgressBarWith3Part("public_scheduleBottom.png", 200, 175, 0.5, 0.5, 160, 10, 140, 10, f,
                              1);
  // The arrows, OK and cancel name one handler, and onBuyFightsBoxButton tells them apart by the
  // ids stored here.
  b.minuseBtv =
      ui._creatUi_Button("button/arrow_l_%d.png", "", f,
                         "QMSceneWorldBossOnClickBuyBattleBoxButton", 0.5, 0.5, 90, 175, {}, 3);
  b.addBtv =
      ui._creatUi_Button("button/arrow_r_%d.png", "", f,
                         "QMSceneWorldBossOnClickBuyBattleBoxButton", 0.5, 0.5, 310, 175, {}, 3);
  b.sendcountTTF = ui._uiCreateQMLabelTTF(f, "1", "", 22, 0xFFFF00, 200, 175, 0.5, 0.5);
  ui._uiCreatePicture("public_itemcountbox.png", f, 0.5, 0.5, 200, 130);
  ui._uiCreatePicture("public_diamondflag.png", f, 0.5, 0.5, 160, 130);
  b.countTTF = ui._uiCreateQMLabelTTF(f, "", "", 22, 0xFFFF00, 200, 130, 0, 0.5);
  // Quotes the table's cap for one opening, while the arrows stop at limit, what this player can
  // still buy.
  ui._uiCreateQMLabelTTF(f,
                         "一场最多只能额外购买" +
                             std::to_string(data_worldboss::set().challenge_timemax) +
                             "次战斗次数哦!",
                         "", 18, 0xFFFFFF, 200, 95, 0.5, 0.5);
  b.okBtv =
      ui._creatUi_Button("sceneLoadTexture/btn_OK_%04d.png", "", f,
                         "QMSceneWorldBossOnClickBuyBattleBoxButton", 0.5, 0.5, 120, 40, {}, 2);
  b.cancleBtv =
      ui._creatUi_Button("sceneLoadTexture/btn_cancel_%04d.png", "", f,
                         "QMSceneWorldBossOnClickBuyBattleBoxButton", 0.5, 0.5, 280, 40, {}, 2);
  b.objectId = pop.first;
  sceneWorldBossUIVars.popupBoxId = pop.first;
  // Fills in the price, created empty above, and sets the arrows for a count of 1.
  refreshBuyFightsBox();
}

void WorldBoss::refreshBuyFightsBox() {
  auto& b = worldBossBuyBattleNo;
  if (!b.objectId) return;
  L.ui._uiSetQMLabelTTFString(*b.sendcountTTF, std::to_string(b.sendCount));
  L.ui._uiSetQMLabelTTFString(*b.countTTF, std::to_string(b.sendCount * b.price));
  // The flag works in reverse: 1 turns the button off. With a limit of 3 and a price of 5, a count
  // of 3 shows 15 and turns off the right arrow only; with a limit of 1 both are off.
  L.host.CQMButtonEnable(*b.minuseBtv, b.sendCount <= 1 ? 1 : 0);
  L.host.CQMButtonEnable(*b.addBtv, b.sendCount >= b.limitCount ? 1 : 0);
}

void WorldBoss::onBuyFightsBoxButton(int button) {
  auto& b = worldBossBuyBattleNo;
  if (!b.objectId) return;
  if (b.okBtv && button == *b.okBtv) {
    // Copied before deleteBox, which sets sendCount back to 0 through the same record.
    const std::int64_t n = b.sendCount;
    deleteBox();
    if (n > 0) QMSceneWorldBossSendProtBuyFightTimes(n);
  } else if (b.cancleBtv && button == *b.cancleBtv) {
    deleteBox();
  } else if (b.addBtv && button == *b.addBtv) {
    // The count is held between 1 and the limit here as well, not only by the arrows being turned
    // off.
    if (b.sendCount < b.limitCount) ++b.sendCount;
    refreshBuyFightsBox();
  } else if (b.minuseBtv && button == *b.minuseBtv) {
    if (b.sendCount > 1) --b.sendCount;
    refreshBuyFightsBox();
  }
}

}  // namespace qm
