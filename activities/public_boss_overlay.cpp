// The public boss's overlay over its scene: what a build shows in each state of the fight, the
// HP bar, the buy-buff box and the reset that the scene calls on every change and removal.
#include <algorithm>
#include <string>

#include "account/account.h"
#include "activities/activities.h"
#include "activities/boss_data.h"
#include "activities/public_boss.h"
#include "battle/battle.h"
#include "battle/battle_tables.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
constexpr const char* kButtonHandler = "MsgPublicBossOnClickMainUIButton";
}  // namespace

void PublicBoss::QMScenePublicBossUICreate() {
  auto& v = vars();
  auto& u = publicBossUIVars;
  if (!v.isReceivedEnterProt || L.scene.state.globalSceneType != 5) return;
  Host& h = L.host;
  Ui& ui = L.ui;
  h.CQMaddSpriteFramesWithFile(kBossOverlaySheet);
  h.CQMaddSpriteFramesWithFile(kBossBattleSheet);
  sheetsLoaded_ = true;

  auto countdown = [this](double seconds, const std::string& handler) {
    return boss_countdown_label(L, seconds, handler);
  };
  // The left column, from the top.
  if (v.isbegin < 0) {
    if (!u.startFightCountDownPicId) {
      u.startFightCountDownPicId = ui.QMRenderCreateAddPictureNew("uiWorldBoss_beginCountDown.png");
      ui.QMRenderAlignLeftTopNew(*u.startFightCountDownPicId, 10, 10);
    }
    if (!u.startFightCountDownLabelId && v.distanceBattleTime >= 0) {
      u.startFightCountDownLabelId = countdown(static_cast<double>(v.distanceBattleTime), "");
      ui.QMRenderAlignLeftTopNew(*u.startFightCountDownLabelId, 150, 14);
    }
  }
  if (v.closeTime > 0) {
    v.distanceCloseTime = std::max<std::int64_t>(0, v.closeTime - h.CQMUtilGetServerTime());
  }
  if (v.isbegin == 0) {
    if (!u.surplusFightTimePicId) {
      u.surplusFightTimePicId = ui.QMRenderCreateAddPictureNew("uiWorldBoss_surplusTime.png");
      ui.QMRenderAlignLeftTopNew(*u.surplusFightTimePicId, 10, 10);
    }
    if (!u.surplusFightTimeLabelId && v.distanceCloseTime >= 0) {
      u.surplusFightTimeLabelId = countdown(static_cast<double>(v.distanceCloseTime), "");
      ui.QMRenderAlignLeftTopNew(*u.surplusFightTimeLabelId, 150, 14);
    }
  }
  if (!u.reliveTimePicId) {
    u.reliveTimePicId = ui.QMRenderCreateAddPictureNew("uiWorldBoss_reliveTime.png");
    ui.QMRenderAlignLeftTopNew(*u.reliveTimePicId, 280, 10);
  }
  if (!u.reliveTimeLabelId) {
    reliveCountdownSeconds = v.isDead ? static_cast<double>(v.distanceBattleTime) + 0.88 : 0;
    u.reliveTimeLabelId = countdown(reliveCountdownSeconds, "MsgPublicBossReliveCallBack");
    h.CQMLabelTimerResetTime(*u.reliveTimeLabelId, reliveCountdownSeconds, 6, true);
    ui.QMRenderAlignLeftTopNew(*u.reliveTimeLabelId, 420, 14);
  }
  if (!u.curBuffCountPicId) {
    u.curBuffCountPicId = ui.QMRenderCreateAddPictureNew("uiWorldBoss_curBuffCount.png");
    ui.QMRenderAlignLeftTopNew(*u.curBuffCountPicId, 10, 56);
  }
  if (!u.curBuffCountLabelId) {
    u.curBuffCountLabelId =
        h.CQMQMLabelTFFCreate(buff_text(v.curBuffCount), "Arial", 22, 0xFFFFFF, 0, 0, 1, 0, 0.5);
    h.CQMAddSpriteToUILayer(*u.curBuffCountLabelId);
    ui.QMRenderAlignLeftTopNew(*u.curBuffCountLabelId, 150, 60);
  }
  if (!u.addBuffBTId) {
    u.addBuffBTId = h.CQMCreateNewButton(kButtonHandler, "uiWorldBoss_atriBuffBT.png",
                                         "uiWorldBoss_atriBuffBT2.png", "");
    h.CQMAddSpriteToUILayer(*u.addBuffBTId);
    ui.QMRenderAlignLeftTopNew(*u.addBuffBTId, 10, 100);
    u.buffCountLabelId = h.CQMcreateCountPrompt(static_cast<int>(v.curBuffCount));
    h.CQMAddSpriteToSprite(*u.addBuffBTId, *u.buffCountLabelId, 2, std::nullopt);
    h.CQMSpriteSetPostion(*u.buffCountLabelId, 70, 70);
  }
  if (!u.reliveBTId) {
    u.reliveBTId = h.CQMCreateNewButton(kButtonHandler, "uiWorldBoss_reliveBT.png",
                                        "uiWorldBoss_reliveBT2.png", "");
    h.CQMAddSpriteToUILayer(*u.reliveBTId);
    ui.QMRenderAlignLeftTopNew(*u.reliveBTId, 110, 100);
    if (L.golbalCharData().vipLevel < 1) {
      // Greyed with the VIP mark, and still pressable: a press tells why.
      h.CQMSetSpriteGray(*u.reliveBTId, true);
      ui._uiCreatePicture("public_vip_flag_0.png", *u.reliveBTId, 0, 1, 0, 80);
    } else if (!v.isDead) {
      h.CQMSetSpriteGray(*u.reliveBTId, true);
      h.CQMButtonEnable(*u.reliveBTId, 1);
    }
  }
  if (!u.bossHpBarUiId) buildHpBar();
  if (!u.rankingUiId && v.ranklist && v.myrank) {
    u.rankingUiId = L.activities.ranking.QMCreateBossRankingBack({*v.ranklist, *v.myrank, 0});
    h.CQMAddSpriteToMenuLayer(*u.rankingUiId);
  }
  if (v.isbegin < 0 && !u.lockScenePromptLabelId) {
    u.lockScenePromptLabelId =
        h.CQMQMLabelTFFCreate(text(1), "Arial", 26, 0xFFFF00, 0, 0, 1, 0.5, 0.5);
    h.CQMAddSpriteToMsgBoxLayer(*u.lockScenePromptLabelId);
    ui.QMRenderAlignCenterNew(*u.lockScenePromptLabelId, 0, 120);
    h.CQMSceneSetBeLocked(true);
  }
  _publicBossCreateLeaderDeadEffect();
  _publicBossShowNoticeMsgUI();
  v.isCreatedUI = true;
}

void PublicBoss::buildHpBar() {
  auto& v = vars();
  auto& u = publicBossUIVars;
  const BattleTables& t = BattleTables::standard();
  const MonsterGroupRow* group = v.bossGrpId ? t.group(*v.bossGrpId) : nullptr;
  const MonsterRow* mon = v.bossTempId ? t.monster(*v.bossTempId) : nullptr;
  if (!group || !mon || v.bossSurplusHp <= 0) return;
  Host& h = L.host;
  int bg = L.ui.QMRenderCreateAddPictureNew("uiBattle_headBg.png", 0, 0, Value("menu"));
  h.CQMSpriteFlipX(bg, true);
  L.ui.QMRenderAlignRightTopNew(bg, 10, 10);
  int bar = h.CQMCreateUIBlood(
      mon->mon_life, v.bossSurplusHp, 1, mon->mon_blood, 1, "uitexture/battle/uiBattle_hp.png",
      "uitexture/battle/uiBattle_hp.png", "uitexture/battle/uiBattle_hp2.png");
  h.CQMAddSpriteToSprite(bg, bar, 1, std::nullopt);
  h.CQMSpriteSetPostion(bar, 20, 30);
  const double right = h.CQMSpriteWidth(bg);
  int frame = L.ui._uiCreatePicture("uiBattle_headAllBox.png", bg, 1, 0.5, right, 40, 2, false,
                                    std::nullopt, true);
  if (auto info = L.ui.QMResOperateGetTargetInfo(*v.bossTempId); info && !info->icon.empty()) {
    L.ui._uiCreatePicture(Ui::QMResBuildupIconPath(info->icon, ".png"), bg, 1, 0.5, right - 8, 40,
                          3, false, std::nullopt, true);
  } else {
    L._LogInfo("【Warning】", "上古魔神没有头像: " + std::to_string(*v.bossTempId));
  }
  L.ui._uiCreatePicture("uiBattle_headBox.png", bg, 1, 0.5, right, 40, 4, false, std::nullopt,
                        true);
  (void)frame;
  if (group->mainmon_lv > 0) {
    L.ui._uiCreateQMLabelTTF(bg, "Lv" + std::to_string(group->mainmon_lv), "", 18, 0xFFFF00,
                             right - 40, 0, 0.5, 1);
  }
  u.bossHpBarUiId = bg;
  u.bossHpPicId = bar;
}

void PublicBoss::QMScenePublicBossUIInit() {
  auto& u = publicBossUIVars;
  Host& h = L.host;
  if (u.lockScenePromptLabelId) h.CQMSpriteDelete(*u.lockScenePromptLabelId);
  if (u.popupBoxId) h.CQMSpriteDelete(*u.popupBoxId);
  if (u.rankingUiId) h.CQMSpriteDelete(*u.rankingUiId);
  u = {};
  reliveCountdownSeconds = 0;
  // Only what this overlay's build loaded goes: a second reset, or one with the battle
  // holding its own sheet, releases nothing of another's.
  if (sheetsLoaded_) {
    h.CQMremoveSpriteFramesFromFile(kBossOverlaySheet);
    h.CQMremoveSpriteFramesFromFile(kBossBattleSheet);
    sheetsLoaded_ = false;
  }
}

void PublicBoss::onMainButton(int button) {
  const auto& u = publicBossUIVars;
  if (u.addBuffBTId && button == *u.addBuffBTId) return openBuyBuffBox();
  if (u.reliveBTId && button == *u.reliveBTId) return reviveRules();
}

void PublicBoss::deleteBuyBuffBox() {
  auto& u = publicBossUIVars;
  if (u.popupBoxId) L.host.CQMSpriteDelete(*u.popupBoxId);
  u.popupBoxId.reset();
}

void PublicBoss::openBuyBuffBox() {
  deleteBuyBuffBox();
  Host& h = L.host;
  const auto& v = vars();
  int box = h.CQMCreateNineSliceSpriteWithFrameName(0, 0, 0.5, 0.5, 500, 200,
                                                    "public_public_9scale_Background_1.png");
  h.CQMAddSpriteToMsgBoxLayer(box);
  L.ui.QMRenderAlignCenterNew(box, 0, 60);
  h.CQMCreateSceneMask(box);
  L.ui._uiCreateQMLabelTTF(box,
                           fill_text(text(7), {std::to_string(data_publicboss::set().buff_cost)}),
                           "", 22, 0xFFFFFF, 250, 150, 0.5, 0.5);
  std::string line2 = fill_text(text(8), {std::to_string(v.curBuffCount)});
  if (v.curBuffCount >= 0) {
    if (auto t = boss_buff_text(data_publicboss::buff(v.curBuffCount))) line2 += ":" + *t;
  }
  L.ui._uiCreateQMLabelTTF(box, line2, "", 22, 0xFFFFFF, 250, 110, 0.5, 0.5);
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_OK_0000.png", "sceneLoadTexture/btn_OK_0001.png",
                          "", box, "MsgPublicBossOnClickBuyBuffOKBT", 0.5, 0.5, 150, 45);
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_cancel_0000.png",
                          "sceneLoadTexture/btn_cancel_0001.png", "", box,
                          "MsgPublicBossOnClickBuyBuffCancelBT", 0.5, 0.5, 350, 45);
  publicBossUIVars.popupBoxId = box;
}

}  // namespace qm
