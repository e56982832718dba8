/*
 * Builds the pieces that the two boss overlays share, from host sprites and the UI's alignment
 * helpers. The builders return the ids of what they create and keep no record themselves, so the
 * caller must hold on to an id to move or remove the piece later. Only BossOverlaySheets has
 * state: the flag that pairs each release with an earlier load.
 */
#include "activities/boss_overlay.h"

#include "activities/boss_data.h"
#include "battle/battle_tables.h"
#include "host/ops_battle.h"
#include "host/ops_scene.h"
#include "runtime/logic.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

void BossOverlaySheets::load(Host& h) {
  h.CQMaddSpriteFramesWithFile(kBossOverlaySheet);
  h.CQMaddSpriteFramesWithFile(kBossBattleSheet);
  loaded_ = true;
}

void BossOverlaySheets::release(Host& h) {
  if (!loaded_) return;
  h.CQMremoveSpriteFramesFromFile(kBossOverlaySheet);
  h.CQMremoveSpriteFramesFromFile(kBossBattleSheet);
  // Cleared so that a second release in a row does nothing until the next load.
  loaded_ = false;
}

int boss_column_title(Logic& L, const std::string& picture, double dx, double dy) {
  const int id = L.ui.QMRenderCreateAddPictureNew(picture);
  L.ui.QMRenderAlignLeftTopNew(id, dx, dy);
  return id;
}

void boss_place_beside_title(Logic& L, int id, double titleDx, double titleDy) {
  // The offset is counted from the title's own position: a title at (10, 100) puts its neighbour
  // at (150, 104). Pass the same dx and dy that boss_column_title got.
  L.ui.QMRenderAlignLeftTopNew(id, titleDx + 140, titleDy + 4);
}

int boss_column_text(Logic& L, const std::string& text, int size) {
  const int id = L.host.CQMQMLabelTFFCreate(text, "Arial", size, 0xFFFFFF, 0, 0, 1, 0, 0.5);
  L.host.CQMAddSpriteToUILayer(id);
  return id;
}

int boss_column_button(Logic& L, const std::string& handler, const std::string& normal,
                       const std::string& pressed, double dx) {
  const int id = L.host.CQMCreateNewButton(handler, normal, pressed, "");
  L.host.CQMAddSpriteToUILayer(id);
  // The distance from the top is fixed at 100, so buttons that differ only in dx form one row.
  L.ui.QMRenderAlignLeftTopNew(id, dx, 100);
  return id;
}

void boss_mark_vip_only(Logic& L, int button) {
  L.host.CQMSetSpriteGray(button, true);
  L.ui._uiCreatePicture("public_vip_flag_0.png", button, 0, 1, 0, 80);
}

// The group row supplies the boss's level, the monster row its full life and the number of blood
// layers' source; `hp` is the life left now.
std::optional<BossHpBar> boss_hp_bar(Logic& L, std::optional<std::int64_t> groupId,
                                     std::optional<std::int64_t> monsterId, std::int64_t hp,
                                     bool onMenuLayer, const std::string& boss) {
  const BattleTables& t = BattleTables::standard();
  const MonsterGroupRow* group = groupId ? t.group(*groupId) : nullptr;
  const MonsterRow* mon = monsterId ? t.monster(*monsterId) : nullptr;
  // Tested before anything is created, so returning none leaves no half-built bar on the screen.
  if (!group || !mon || hp <= 0) return std::nullopt;
  Host& h = L.host;
  Ui& ui = L.ui;
  const int bg = ui.QMRenderCreateAddPictureNew("uiBattle_headBg.png", 0, 0,
                                                onMenuLayer ? Value("menu") : Value());
  h.CQMSpriteFlipX(bg, true);
  ui.QMRenderAlignRightTopNew(bg, 10, 10);
  const int bar = h.battle.CQMCreateUIBlood(
      mon->mon_life, hp, 1, mon->mon_blood, 1, "uitexture/battle/uiBattle_hp.png",
      "uitexture/battle/uiBattle_hp.png", "uitexture/battle/uiBattle_hp2.png");
  h.CQMAddSpriteToSprite(bg, bar, 1, std::nullopt);
  h.CQMSpriteSetPostion(bar, 20, 30);
  // The portrait pieces are placed from the background's right edge. With a width of 200 the icon
  // sits at x = 192 and the level text at 160.
  const double right = h.CQMSpriteWidth(bg);
  ui._uiCreatePicture("uiBattle_headAllBox.png", bg, 1, 0.5, right, 40, 2, false, std::nullopt,
                      true);
  // monsterId surely holds a value here, since `mon` is looked up only when it does. A missing
  // icon is logged and the rest of the bar is still built.
  if (auto info = ui.QMResOperateGetTargetInfo(*monsterId); info && !info->icon.empty()) {
    ui._uiCreatePicture(Ui::QMResBuildupIconPath(info->icon, ".png"), bg, 1, 0.5, right - 8, 40, 3,
                        false, std::nullopt, true);
  } else {
    L._LogInfo("【Warning】", boss + "没有头像: " + std::to_string(*monsterId));
  }
  ui._uiCreatePicture("uiBattle_headBox.png", bg, 1, 0.5, right, 40, 4, false, std::nullopt, true);
  // A level of 0 or less leaves the label out.
  if (group->mainmon_lv > 0) {
    ui._uiCreateQMLabelTTF(bg, "Lv" + std::to_string(group->mainmon_lv), "", 18, 0xFFFF00,
                           right - 40, 0, 0.5, 1);
  }
  return BossHpBar{bg, bar};
}

int boss_ready_prompt(Logic& L, const std::string& text) {
  Host& h = L.host;
  const int id = h.CQMQMLabelTFFCreate(text, "Arial", 26, 0xFFFF00, 0, 0, 1, 0.5, 0.5);
  h.CQMAddSpriteToMsgBoxLayer(id);
  L.ui.QMRenderAlignCenterNew(id, 0, 120);
  // The lock is set here but not lifted here, so whoever takes the prompt down also has to unlock
  // the scene.
  h.scene.CQMSceneSetBeLocked(true);
  return id;
}

int boss_box_frame(Logic& L, double width, double height) {
  Host& h = L.host;
  const int box = h.CQMCreateNineSliceSpriteWithFrameName(0, 0, 0.5, 0.5, width, height,
                                                          "public_public_9scale_Background_1.png");
  h.CQMAddSpriteToMsgBoxLayer(box);
  L.ui.QMRenderAlignCenterNew(box, 0, 60);
  // The mask is made for this box's id, so the box has to exist first.
  h.CQMCreateSceneMask(box);
  return box;
}

// The positions 150 and 350 lie equally far from the edges of a box 500 wide; a box of another
// width from boss_box_frame would show the pair off centre.
void boss_box_ok_cancel(Logic& L, int box, const std::string& okHandler,
                        const std::string& cancelHandler) {
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_OK_0000.png", "sceneLoadTexture/btn_OK_0001.png",
                          "", box, okHandler, 0.5, 0.5, 150, 45);
  L.ui._creatUi_NewButton("sceneLoadTexture/btn_cancel_0000.png",
                          "sceneLoadTexture/btn_cancel_0001.png", "", box, cancelHandler, 0.5, 0.5,
                          350, 45);
}

}  // namespace qm
