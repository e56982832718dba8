// The public boss's overlay over its scene: what a build shows in each state of the fight, the
// HP bar, the buy-buff box and the reset that the scene calls on every change and removal.
#include <algorithm>
#include <string>

#include "account/account.h"
#include "activities/activities.h"
#include "activities/boss_data.h"
#include "activities/boss_overlay.h"
#include "activities/public_boss.h"
#include "host/ops_growth.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
// Builds the overlay from the shared record and takes it down again. A build fills the id slots
// that are still empty, so it can be repeated without doubling widgets, and the reset empties the
// slots so that the next build starts anew. Both main buttons report to one handler, and
// onMainButton tells them apart by id. The buy-buff box keeps its id in the same set of slots, so
// the reset removes it too.
constexpr const char* kButtonHandler = "MsgPublicBossOnClickMainUIButton";
}  // namespace

void PublicBoss::QMScenePublicBossUICreate() {
  auto& v = vars();
  auto& u = publicBossUIVars;
  // The enter reply and the arrival in the scene are separate events and each may trigger a build;
  // whichever call comes too early returns here.
  if (!v.isReceivedEnterProt || L.scene.state.globalSceneType != 5) return;
  Host& h = L.host;
  // Comes first, since the widgets below take their pictures from these sheets.
  sheets_.load(h);

  auto countdown = [this](double seconds, const std::string& handler) {
    return boss_countdown_label(L, seconds, handler);
  };
  // The left column, from the top.
  if (v.isbegin < 0) {
    if (!u.startFightCountDownPicId) {
      u.startFightCountDownPicId = boss_column_title(L, "uiWorldBoss_beginCountDown.png", 10, 10);
    }
    if (!u.startFightCountDownLabelId && v.distanceBattleTime >= 0) {
      u.startFightCountDownLabelId = countdown(static_cast<double>(v.distanceBattleTime), "");
      boss_place_beside_title(L, *u.startFightCountDownLabelId, 10, 10);
    }
  }
  if (v.closeTime > 0) {
    // The reply's distance grows old while the player is away in a battle, so it is worked out
    // again from the closing moment: 3600 seconds at entry become 3000 ten minutes later. Without
    // a closing moment the reply's own distance stands.
    v.distanceCloseTime = std::max<std::int64_t>(0, v.closeTime - h.CQMUtilGetServerTime());
  }
  // Within one build this excludes the ready phase above, which is why both countdowns can use the
  // place at 10, 10. An isbegin of 1 shows neither.
  if (v.isbegin == 0) {
    if (!u.surplusFightTimePicId) {
      u.surplusFightTimePicId = boss_column_title(L, "uiWorldBoss_surplusTime.png", 10, 10);
    }
    if (!u.surplusFightTimeLabelId && v.distanceCloseTime >= 0) {
      u.surplusFightTimeLabelId = countdown(static_cast<double>(v.distanceCloseTime), "");
      boss_place_beside_title(L, *u.surplusFightTimeLabelId, 10, 10);
    }
  }
  if (!u.reliveTimePicId) {
    u.reliveTimePicId = boss_column_title(L, "uiWorldBoss_reliveTime.png", 280, 10);
  }
  if (!u.reliveTimeLabelId) {
    // The record holds whole seconds and the label gets a fraction more: a wait of 30 starts at
    // 30.88. A living player gets 0.
    reliveCountdownSeconds = v.isDead ? static_cast<double>(v.distanceBattleTime) + 0.88 : 0;
    u.reliveTimeLabelId = countdown(reliveCountdownSeconds, "MsgPublicBossReliveCallBack");
    h.CQMLabelTimerResetTime(*u.reliveTimeLabelId, reliveCountdownSeconds, 6, true);
    boss_place_beside_title(L, *u.reliveTimeLabelId, 280, 10);
  }
  if (!u.curBuffCountPicId) {
    u.curBuffCountPicId = boss_column_title(L, "uiWorldBoss_curBuffCount.png", 10, 56);
  }
  if (!u.curBuffCountLabelId) {
    u.curBuffCountLabelId = boss_column_text(L, buff_text(v.curBuffCount), 22);
    boss_place_beside_title(L, *u.curBuffCountLabelId, 10, 56);
  }
  // The badge is created with its button and attached to it, so this one check covers both ids.
  if (!u.addBuffBTId) {
    u.addBuffBTId = boss_column_button(L, kButtonHandler, "uiWorldBoss_atriBuffBT.png",
                                       "uiWorldBoss_atriBuffBT2.png", 10);
    u.buffCountLabelId = h.growth.CQMcreateCountPrompt(static_cast<int>(v.curBuffCount));
    h.CQMAddSpriteToSprite(*u.addBuffBTId, *u.buffCountLabelId, 2, std::nullopt);
    h.CQMSpriteSetPostion(*u.buffCountLabelId, 70, 70);
  }
  if (!u.reliveBTId) {
    u.reliveBTId = boss_column_button(L, kButtonHandler, "uiWorldBoss_reliveBT.png",
                                      "uiWorldBoss_reliveBT2.png", 110);
    // Below VIP 1 the button is marked but still takes touches, and reviveRules answers them with
    // the VIP notice. From VIP 1 on it is grey and off while the player lives.
    if (L.golbalCharData().vipLevel < 1) {
      boss_mark_vip_only(L, *u.reliveBTId);
    } else if (!v.isDead) {
      h.CQMSetSpriteGray(*u.reliveBTId, true);
      h.CQMButtonEnable(*u.reliveBTId, 1);
    }
  }
  if (!u.bossHpBarUiId) {
    // When no bar can be made both ids stay empty: HP pushes then change the record alone, and the
    // next build tries again.
    if (auto bar = boss_hp_bar(L, v.bossGrpId, v.bossTempId, v.bossSurplusHp, true, "上古魔神")) {
      u.bossHpBarUiId = bar->background;
      u.bossHpPicId = bar->bar;
    }
  }
  // The panel needs both strings from the server; until they are there the slot stays empty for a
  // later build.
  if (!u.rankingUiId && v.ranklist && v.myrank) {
    u.rankingUiId = L.activities.ranking.QMCreateBossRankingBack({*v.ranklist, *v.myrank, 0});
    h.CQMAddSpriteToMenuLayer(*u.rankingUiId);
  }
  if (v.isbegin < 0 && !u.lockScenePromptLabelId) {
    u.lockScenePromptLabelId = boss_ready_prompt(L, text(1));
  }
  // Death outlasts a rebuild of the scene, so the effect is put back from the record.
  _publicBossCreateLeaderDeadEffect();
  _publicBossShowNoticeMsgUI();
  v.isCreatedUI = true;
}

void PublicBoss::QMScenePublicBossUIInit() {
  auto& u = publicBossUIVars;
  Host& h = L.host;
  if (u.lockScenePromptLabelId) h.CQMSpriteDelete(*u.lockScenePromptLabelId);
  if (u.popupBoxId) h.CQMSpriteDelete(*u.popupBoxId);
  if (u.rankingUiId) h.CQMSpriteDelete(*u.rankingUiId);
  // Must follow the deletes, which still need the ids. Afterwards late pushes find empty slots and
  // touch no removed widget.
  u = {};
  reliveCountdownSeconds = 0;
  // A second reset in a row releases nothing more, so a sheet that the battle has loaded since
  // then stays.
  sheets_.release(h);
}

void PublicBoss::onMainButton(int button) {
  const auto& u = publicBossUIVars;
  // The slot is tested before it is read, as a touch may arrive when the overlay is already reset.
  // Other ids are ignored.
  if (u.addBuffBTId && button == *u.addBuffBTId) return openBuyBuffBox();
  if (u.reliveBTId && button == *u.reliveBTId) return reviveRules();
}

void PublicBoss::deleteBuyBuffBox() {
  auto& u = publicBossUIVars;
  if (u.popupBoxId) L.host.CQMSpriteDelete(*u.popupBoxId);
  // Clearing the id makes a second call harmless, whether it comes from OK, Cancel or a reopening.
  u.popupBoxId.reset();
}

void PublicBoss::openBuyBuffBox() {
  // There is one slot for the box, so an open one goes first; otherwise its id would be
  // overwritten and it could no longer be deleted.
  deleteBuyBuffBox();
  const auto& v = vars();
  const int box = boss_box_frame(L, 500, 200);
  L.ui._uiCreateQMLabelTTF(box,
                           fill_text(text(7), {std::to_string(data_publicboss::set().buff_cost)}),
                           "", 22, 0xFFFFFF, 250, 150, 0.5, 0.5);
  std::string line2 = fill_text(text(8), {std::to_string(v.curBuffCount)});
  // The effect is added after a colon when the table has a description for this count; otherwise
  // the line ends with the number of layers.
  if (v.curBuffCount >= 0) {
    if (auto t = boss_buff_text(data_publicboss::buff(v.curBuffCount))) line2 += ":" + *t;
  }
  L.ui._uiCreateQMLabelTTF(box, line2, "", 22, 0xFFFFFF, 250, 110, 0.5, 0.5);
  boss_box_ok_cancel(L, box, "MsgPublicBossOnClickBuyBuffOKBT",
                     "MsgPublicBossOnClickBuyBuffCancelBT");
  publicBossUIVars.popupBoxId = box;
}

}  // namespace qm
