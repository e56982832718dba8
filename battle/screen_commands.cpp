// The player's commands in a live battle: the skill bar with its buttons, cooldowns and MP
// test, the using-skill icon, auto combat, and the replay's exit button.
#include "battle/battle.h"
#include "battle/battle_messages.h"
#include "battle/screen.h"
#include "host/ops_battle.h"
#include "hud/guide_targets.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Builds the battle's command controls and turns presses into server messages and screen state.
// The skill bar stores a button id in each shared skill record, and the later cooldown, MP and
// blocking updates reach the buttons through those records. A skill press sends the request, shows
// the icon over the leader and blocks the whole bar until _batuiOpenActivelyAllSkillButton lifts
// the block. Auto combat runs through a single toggle, used both by the player's press and when a
// remembered choice is restored.
constexpr int kGuideUILayer = 4;
}  // namespace

// VIP 1 or level 20 gives the working button, level 10 to 19 without VIP the grey one, and below
// that there is none: level 15 with VIP 0 gets grey, level 5 with VIP 1 the working one.
void BattleScreen::build_auto_button() {
  const CharData& c = L.golbalCharData();
  if (c.vipLevel >= 1 || c.lv >= 20) {
    const int button = L.ui._creatUi_NewButton(bat_ui_res(1), bat_ui_res(2), bat_ui_res(1), {},
                                               "_onClickAutoButton", 0, 0, 0, 0);
    L.host.CQMSetNewButtonAnPic(button, bat_ui_res(3), bat_ui_res(4), bat_ui_res(3));
    L.host.CQMAddSpriteToUILayer(button);
    L.ui.QMRenderAlignRightBottomNew(button, 5, 145);
    ids.autobutton = button;
    autobutton_real = true;
    batui_autobutton_curState = 0;
    // Must follow the two assignments above, because the handler returns early without an id and
    // the real flag. The one toggle turns the new button on and tells the server again.
    if (globalLeaderBeAutoBattle) _onClickAutoButton();
  } else if (c.lv >= 10) {
    const int button = L.host.CQMCreateNewButton("_onCickGrayAutoButton", bat_ui_res(22),
                                                 bat_ui_res(22), bat_ui_res(22));
    L.host.CQMSetSpriteGray(button, true);
    L.host.CQMAddSpriteToUILayer(button);
    L.ui.QMRenderAlignRightBottomNew(button, 8, 145);
    ids.autobutton = button;
  }
}

void BattleScreen::build_skill_bar() {
  Battle& b = L.battle;
  const std::int64_t n = b.st.globalBatSkillBoxNum;
  ids.skillBoxs.clear();
  for (std::int64_t k = 1; k <= n; ++k) {
    const int box = L.ui.QMRenderCreatePicture(bat_ui_res(15));
    // The offset counts from the right edge, so the last box sits at 38 and earlier ones 100
    // further left each: with five boxes, box 1 is at 438.
    L.ui.QMRenderAlignRightBottomNew(box, static_cast<double>(n - k) * 100 + 38, 40);
    ids.skillBoxs.push_back(box);
  }
  // Takes the box number counted from 1, while skillBoxs is indexed from 0; box 4 is therefore
  // skillBoxs[3].
  auto status_of = [&](std::int64_t box) { return b.st.globalBatSkillBarStatus[box]; };
  auto centred = [&](int box, int image) {
    const int pic = L.host.CQMSpritePictureCreate(bat_ui_res(image), 0.5, 0.5);
    L.host.CQMAddSpriteToSprite(box, pic, 2, std::nullopt);
    L.host.CQMSpriteSetPostion(pic, 46, 46);
  };
  if (n >= 4 && status_of(4) == 0) centred(ids.skillBoxs[3], 19);
  if (n >= 5 && status_of(5) == 0) {
    centred(ids.skillBoxs[4], 19);
    centred(ids.skillBoxs[4], 18);
  }
  for (SkillButtonRecord& r : b.shared_batUISkill_deque) {
    // A record whose index falls outside the bar gets no button here; the index is used to address
    // skillBoxs below.
    if (r.index < 1 || r.index > n) continue;
    const int button = L.host.battle.CQMUISkillBTCreate(r.skillId, r.iconPath.value_or(""));
    L.host.CQMAddSpriteToSprite(ids.skillBoxs[static_cast<std::size_t>(r.index - 1)], button, 1,
                                std::nullopt);
    L.host.CQMSpriteSetPostion(button, 10, 11);
    r.button = button;
    L.guide.QMGuideRegTargetWithObjId(button, r.skillId, kGuideUILayer);
    // The two status scales run opposite ways: record status 0 is a usable skill and is passed as
    // 1, any other status as 0.
    L.host.battle.CQMUISkillBTSetStatus(button, r.status == 0 ? 1 : 0);
  }
  for (int box : ids.skillBoxs) centred(box, 17);
}

void BattleScreen::build_exit_button() {
  const int button = L.ui._creatUi_NewButton(bat_ui_res(23), bat_ui_res(24), bat_ui_res(23), {},
                                             "CMsgBattleOnClickExitButton", 0, 0, 0, 0);
  L.host.CQMAddSpriteToUILayer(button);
  L.ui.QMRenderAlignRightBottomNew(button, 20, 20);
  ids.exitbutton = button;
}

// ---- Presses ------------------------------------------------------------------------------------

void BattleScreen::MsgUISkillBtOnClick(int skillId) {
  Battle& b = L.battle;
  // With any other player type a press neither sends nor changes anything.
  if (b.st.globalBattlePlayerType != 1) return;
  if (Message* m = L.net.QMProtGet(bat_ids::protBattleAction_C2S)) {
    (*m)["skillId"] = skillId;
    L.net.QMNetSendProt(L.g.globalFd, *m);
  }
  b.st.globalBatLeaderUsingSkillId = skillId;
  _batuiShowUsingSkillIcon(skillId);
  // Auto combat stays on: the server is told nothing but the skill, so it goes on acting for
  // the leader from the next round, and the button, the remembered choice and the next round
  // all keep saying so. Switching auto off is the auto button's own (with its message 109).
  _batuiClosedActivelyAllSkillButton();
}

void BattleScreen::MsgAutoButtonOnClick(int autoOn) {
  L.net.send(bat_ids::protBattleAutoCombat, {{"IsAutoCombat", autoOn}});
}

void BattleScreen::_onClickAutoButton() {
  if (!ids.autobutton || !autobutton_real) return;
  // Toggle first, then read: the button itself holds the state, and its state 2 means auto is on.
  L.host.CQMSetNewButtonChangeState(*ids.autobutton);
  const int state = L.host.CQMGetNewButtonCurrentState(*ids.autobutton);
  batui_autobutton_curState = state == 2 ? 1 : 0;
  globalLeaderBeAutoBattle = batui_autobutton_curState == 1;
  MsgAutoButtonOnClick(batui_autobutton_curState);
}

void BattleScreen::QMBatUISkillUpdateCD() {
  const std::int64_t r = L.battle.st.bat_client_playing_cur_round;
  for (SkillButtonRecord& rec : L.battle.shared_batUISkill_deque) {
    // The round after the use still shows the full cooldown, so counting down starts one round
    // later.
    if (rec.surplusCDNum <= 0 || r <= rec.useRound + 1) continue;
    // With cdNum 2 used in round 3, round 5 gives 2 - (5 - 3 - 1) = 1 and round 6 gives 0.
    rec.surplusCDNum = std::max<std::int64_t>(0, rec.cdNum - (r - rec.useRound - 1));
    if (rec.button)
      L.host.battle.CQMUISkillBTSetCDNum(*rec.button, static_cast<int>(rec.surplusCDNum));
  }
}

void BattleScreen::_batuiClosedActivelyAllSkillButton() {
  for (const SkillButtonRecord& r : L.battle.shared_batUISkill_deque) {
    if (r.button) L.host.battle.CQMUISkllBTSetClosedActively(*r.button, 1);
  }
}

// Also forgets the chosen skill, so the block and the pending choice end together.
void BattleScreen::_batuiOpenActivelyAllSkillButton() {
  L.battle.st.globalBatLeaderUsingSkillId.reset();
  for (const SkillButtonRecord& r : L.battle.shared_batUISkill_deque) {
    if (r.button) L.host.battle.CQMUISkllBTSetClosedActively(*r.button, 0);
  }
}

void BattleScreen::_batuiUpdateSkillButtonStatusOnMp(std::int64_t mp) {
  for (SkillButtonRecord& r : L.battle.shared_batUISkill_deque) {
    // Only records with status 3 are raised, once mp covers castMp (equal is enough). Nothing here
    // lowers a button when MP falls.
    if (r.status != 3 || r.castMp > mp) continue;
    r.status = 0;
    if (r.button) L.host.battle.CQMUISkillBTSetStatus(*r.button, 1);
  }
}

void BattleScreen::_batuiShowUsingSkillIcon(int skillId) {
  // Removing the old icon first keeps at most one on screen; the early returns below then leave
  // none.
  _batuiDeleteUsingSkillIcon();
  const auto path = L.battle._batSkillGetIconPathOnSkillId(skillId);
  if (!path || path->empty()) return;
  const Combatant* leader = L.battle._get_batchar(L.battle.st.bat_leader_charkey);
  if (!leader || !leader->movieId) return;
  const int icon = L.host.CQMSpritePictureCreate(*path, 0.5, 0);
  L.host.CQMAddSpriteToSprite(*leader->movieId, icon, 5, std::nullopt);
  L.host.CQMSetSpritePosition(icon, 0, L.battle.globalBatLeaderRoleHeadHeight);
  const double w = L.host.CQMSpriteWidth(icon);
  // Scales the icon to 38 wide, e.g. 0.5 for a width of 76; the test avoids dividing by a zero
  // width.
  if (w > 0) L.host.CQMSpriteSetScale(icon, 38 / w);
  ids.usingSkillIcon = icon;
}

void BattleScreen::_batuiDeleteUsingSkillIcon() {
  if (ids.usingSkillIcon) L.host.CQMSpriteDelete(*ids.usingSkillIcon);
  // Clearing the id makes a repeated call harmless.
  ids.usingSkillIcon.reset();
}

}  // namespace qm
