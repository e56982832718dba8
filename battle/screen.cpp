// The battle screen's layout and indicators: round prompt, countdown, head bars, the MP bar,
// buff bars, wave marks and the timed-hide registry; the module's start-up.
#include "battle/screen.h"

#include <cmath>

#include "battle/battle.h"
#include "host/ops_battle.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Builds the battle's on-screen indicators and keeps them up to date. init fills the slots through
// which the battle engine calls this screen and registers the names its buttons call back by. For
// a battle, QMBatUIInit forgets the previous ids, QMBatUICreate builds the parts, and the update
// methods then reach them through ids. An unset id means the part was not built, and the updates
// test for that before touching a sprite. QMBatUILoop hides sprites whose time in
// shared_dq_disappear has come.
constexpr int kPrompt = 0xFFC83C;
// Buff icons are scaled to 35 wide and stand 40 apart, so the 200 by 80 rectangle covers two rows
// of five.
constexpr double kBuffIconLimitWid = 35;
constexpr double kBuffIconsRectWid = 200;
constexpr double kBuffIconRectHei = 80;
constexpr int kExpBuffPush = 2457;
}  // namespace

// Numbers start at 1; index 0 holds the empty text returned for a number out of range. A new image
// needs the bound below raised with it. The reference stays valid after the call, as the array is
// static.
const std::string& bat_ui_res(int number) {
  static const std::string images[] = {"",
                                       "uiBattle_autoBt.png",
                                       "uiBattle_autoBtLight.png",
                                       "uiBattle_cancelBt.png",
                                       "uiBattle_cancelBtLight.png",
                                       "uiBattle_bottomBg.png",
                                       "uiBattle_frenzyBg.png",
                                       "uiBattle_headAllBox.png",
                                       "uiBattle_headBg.png",
                                       "uiBattle_headBox.png",
                                       "uitexture/battle/uiBattle_hp.png",
                                       "uitexture/battle/uiBattle_mp.png",
                                       "uiBattle_mpBox.png",
                                       "uiBattle_mpFloor.png",
                                       "uiBattle_roundBg.png",
                                       "uiBattle_skillBoxBg.png",
                                       "uitexture/battle/uiBattle_hp2.png",
                                       "uiBattle_skillBoxTop.png",
                                       "public_VIP_text_1.png",
                                       "public_iconlock.png",
                                       "uiBattle_skillBar_20Lv.png",
                                       "uiBattle_monsterWave_text.png",
                                       "uiBattle_autoBt_20.png",
                                       "button/btn_exit_0000.png",
                                       "button/btn_exit_0001.png"};
  if (number < 1 || number > 24) return images[0];
  return images[number];
}

std::string BattleScreen::loc(const std::string& text, const std::string& context) const {
  return L.NSLocalizedString(text, context);
}

// The lambdas hold this, so the screen must live as long as the slots, the handlers and the push
// registration that keep them.
void BattleScreen::init() {
  BattleScreenSlots& s = L.battle.screen;
  s.QMBatUIInit = [this] { QMBatUIInit(); };
  s.QMBatUICreate = [this] { QMBatUICreate(); };
  s.QMBatUpdateRoundInfo = [this](std::int64_t r) { QMBatUpdateRoundInfo(r); };
  s._visibleWatiCoundDownBar = [this](int v) { _visibleWatiCoundDownBar(v); };
  s._updateBatLeaderMp = [this](std::int64_t mp, bool before) { _updateBatLeaderMp(mp, before); };
  s._updateBatLeaderHp = [this](std::int64_t hp) { _updateBatLeaderHp(hp); };
  s._updateBatArchenemyHp = [this](std::int64_t hp) { _updateBatArchenemyHp(hp); };
  s._batuiDeleteUsingSkillIcon = [this] { _batuiDeleteUsingSkillIcon(); };
  s._batuiShowUsingSkillIcon = [this](int id) { _batuiShowUsingSkillIcon(id); };
  s._batuiOpenActivelyAllSkillButton = [this] { _batuiOpenActivelyAllSkillButton(); };
  s._batuiClosedActivelyAllSkillButton = [this] { _batuiClosedActivelyAllSkillButton(); };
  s._batuiBlockAllSkillButton = [this] { _batuiClosedActivelyAllSkillButton(); };
  s._showLeaderBuffIconsBar = [this](const Combatant& c) { _showLeaderBuffIconsBar(c); };
  s._showArchenemyBuffIconsBar = [this](const Combatant& c) { _showArchenemyBuffIconsBar(c); };
  s._deleteBuffIconsBar = [this](int which) { _deleteBuffIconsBar(which); };
  s.QMBatRemoveArchenemyBar = [this] { _removeArchenemyHeadHpBar(); };
  s.QMBatCreateNextWaveUI = [this] { _showArchenemyHeadHpBar(); };
  s.QMBatRemoveOneWaveMark = [this] { return _batMonsterWaveMarksRemoveSingle(); };
  s.QMBatUpdatePublicBossCurHp = [this](std::int64_t hp) { QMBatUpdatePublicBossCurHp(hp); };
  s.QMCreateBatFinished = [this](const Message& m) { QMCreateBatFinished(m); };
  register_handlers();
  L.net.QMProtInclude("protExpBuff", {{kExpBuffPush, {{"BuffId", 0}, {"Coefficient", 0}}}});
  L.net.QMProtRegHandler(kExpBuffPush, [this](int fd, Message& m) { QMS2CExpBuff(fd, m); });
  // QMS2CExpBuff calls this after storing a new percentage and id, which is how the main UI is
  // told of them.
  neighbours.QMResetMainUIExorcismBuff = [this] { L.hud.mainUi.QMResetMainUIExorcismBuff(); };
}

// ---- Building ---------------------------------------------------------------------------------

void BattleScreen::QMBatUIInit() {
  // Drops the ids without deleting a sprite. Without this the wave marks of the last battle would
  // still be in the list that build_wave_marks appends to.
  ids = Ids{};
  batui_mp_isAddedInAction = false;
  autobutton_real = false;
  shared_dq_disappear.clear();
}

void BattleScreen::QMBatUICreate() {
  build_round_prompt();
  // Type 1 gets the countdown and the controls; other types get an exit button instead, so for
  // them the countdown and MP strip updates find no id to change.
  if (L.battle.st.globalBattlePlayerType == 1) {
    build_countdown();
    build_auto_button();
    build_mp_bar();
    build_skill_bar();
  } else {
    build_exit_button();
  }
  build_leader_head_bar();
  _showArchenemyHeadHpBar();
  build_wave_marks();
}

void BattleScreen::build_round_prompt() {
  const BattleState& st = L.battle.st;
  double promptY = 10;
  if (st.globalBattleModuleId == bat_module::tower) {
    // In a tower battle the floor stands at the top and the round prompt moves from 10 down to 45
    // to make room. With no current floor the prompt stays at 10.
    if (auto floor = neighbours.currentTowerFloor()) {
      char text[64];
      std::snprintf(text, sizeof text, loc("第%d层", "战斗UI").c_str(), static_cast<int>(*floor));
      const int label =
          L.host.CQMQMLabelTFFCreate(text, "Helvetica", 32, kPrompt, 0, 0, 1, 0.5, 0.5);
      L.host.CQMAddSpriteToUILayer(label);
      L.ui.QMRenderAlignTopMiddleNew(label, -2, 5);
      promptY = 45;
    }
  }
  const int bg = L.ui.QMRenderCreatePicture(bat_ui_res(14));
  L.ui.QMRenderAlignTopMiddleNew(bg, 8, promptY);
  char text[64];
  std::snprintf(text, sizeof text, loc("第%d回合", "战斗UI").c_str(),
                static_cast<int>(st.bat_client_playing_cur_round));
  const double w = L.host.CQMSpriteWidth(bg), h = L.host.CQMSpriteHeight(bg);
  ids.roundPrompt =
      L.ui._uiCreateQMLabelTTF(bg, text, "Helvetica", 30, kPrompt, w / 2, h / 2, 0.5, 0.5);
}

void BattleScreen::build_countdown() {
  const double seconds = L.battle.countdown_seconds();
  const int label = L.host.battle.CQMLabelTimerBMFontCreate("uitexture/battle/battle_waitTick.fnt",
                                                            seconds, 4, true);
  L.host.CQMAddSpriteToUILayer(label);
  L.ui.QMRenderAlignTopMiddle(label, 0, 220);
  // Built hidden; _visibleWatiCoundDownBar(1) restarts its time and shows it.
  L.host.CQMSetSpriteVisible(label, 0);
  ids.waitCountDownLabel = label;
}

// Without a leader nothing is built and mpstrip stays unset. The background is the parent of the
// floor, the strip and the frame, so aligning it places them all.
void BattleScreen::build_mp_bar() {
  const Combatant* leader = L.battle._get_batchar(L.battle.st.bat_leader_charkey);
  if (!leader) return;
  const int bg = L.ui.QMRenderCreatePicture(bat_ui_res(5));
  L.ui.QMRenderAlignRightBottomNew(bg, 0, 0);
  L.ui.QMRenderCreateAddPictureNew(bat_ui_res(13), 0, 0, Value(bg));
  const int bar = L.host.battle.CQMCreateUIBlood(leader->maxmp, leader->mp, 0, 1, 3, bat_ui_res(11),
                                                 bat_ui_res(11), "");
  L.host.CQMAddSpriteToSprite(bg, bar, 1, std::nullopt);
  L.host.CQMSpriteSetPostion(bar, 298, 14);
  ids.mpstrip = bar;
  const int frame = L.ui.QMRenderCreateAddPictureNew(bat_ui_res(12), 0, 0, Value(bg));
  L.host.CQMSpriteSetPostion(frame, 4, 2);
}

void BattleScreen::build_leader_head_bar() {
  const BattleState& st = L.battle.st;
  const Combatant* leader = L.battle._get_batchar(st.bat_leader_charkey);
  if (!leader) return;
  const int bar = L.ui.QMRenderCreateAddPictureNew(bat_ui_res(8), 0, 0, Value("layer_ui"));
  L.ui.QMRenderAlignLeftTopNew(bar, 68, 15);
  ids.leaderHeadBar = bar;
  const int hp = L.host.battle.CQMCreateUIBlood(leader->maxhp, leader->hp, 0, 1, 2, bat_ui_res(10),
                                                bat_ui_res(10), "");
  L.host.CQMAddSpriteToSprite(bar, hp, 1, std::nullopt);
  L.host.CQMSpriteSetPostion(hp, 75, 90);
  ids.leaderHp = hp;
  L.ui._uiCreatePicture(bat_ui_res(7), bar, 0, 0, -25, 30);
  if (auto info = L.ui.QMResOperateGetTargetInfo(leader->imageId); info && !info->icon.empty()) {
    L.ui._uiCreatePicture(Ui::QMResBuildupIconPath(info->icon, ".png"), bar, 0, 0, -18, 32);
  }
  L.ui._uiCreatePicture(bat_ui_res(9), bar, 0, 0, -65, 8);
  if (leader->level > 0) {
    const auto& w = L.g.win;
    const int label = L.host.CQMQMLabelTFFCreate(std::to_string(leader->level), "Helvetica", 18,
                                                 RGBColorYellow, w.globalWinLeftTopX + 62,
                                                 w.globalWinLeftTopY - 124, 1, 0.5, 0.5);
    // On the UI layer, not on the bar, so it is placed from the window's corner and needs an id of
    // its own.
    L.host.CQMAddSpriteToUILayer(label);
    ids.leaderLevel = label;
  }
}

void BattleScreen::_showArchenemyHeadHpBar() {
  const BattleState& st = L.battle.st;
  const Combatant* boss = L.battle._get_batchar(st.bat_archenemy_charkey);
  // Checked before the old bar is removed: with no archenemy, what is on screen stays.
  if (!boss) return;
  _removeArchenemyHeadHpBar();  // one bar, one level label
  const int bar = L.ui.QMRenderCreateAddPictureNew(bat_ui_res(8), 1, 0, Value("layer_ui"));
  L.host.CQMSpriteFlipX(bar, true);
  L.ui.QMRenderAlignRightTopNew(bar, 68, 15);
  ids.archenemyHeadBar = bar;
  // Mirrors the leader's bar: x is counted from the right edge, so the leader's -25, -18 and -65
  // become w + 25, w + 18 and w + 65, with anchor 1 and the pictures flipped.
  const double w = L.host.CQMSpriteWidth(bar);
  const int hp = L.host.battle.CQMCreateUIBlood(boss->maxhp, boss->hp, 1, boss->bloodNum,
                                                boss->actorType == 1 ? 2 : 1, bat_ui_res(10),
                                                bat_ui_res(10), bat_ui_res(16));
  L.host.CQMAddSpriteToSprite(bar, hp, 1, std::nullopt);
  L.host.CQMSpriteSetPostion(hp, w - 300, 90);
  ids.archenemyHp = hp;
  L.ui._uiCreatePicture(bat_ui_res(7), bar, 1, 0, w + 25, 30, 0, false, {}, true);
  if (auto info = L.ui.QMResOperateGetTargetInfo(boss->imageId); info && !info->icon.empty()) {
    L.ui._uiCreatePicture(Ui::QMResBuildupIconPath(info->icon, ".png"), bar, 1, 0, w + 18, 32, 0,
                          false, {}, true);
  }
  L.ui._uiCreatePicture(bat_ui_res(9), bar, 1, 0, w + 65, 8, 0, false, {}, true);
  if (boss->level > 0) {
    const auto& win = L.g.win;
    const int label = L.host.CQMQMLabelTFFCreate(std::to_string(boss->level), "Helvetica", 18,
                                                 RGBColorYellow, win.globalWinRightTopX - 62,
                                                 win.globalWinRightTopY - 124, 1, 0.5, 0.5);
    L.host.CQMAddSpriteToUILayer(label);
    ids.archenemyLevel = label;
  }
}

void BattleScreen::_removeArchenemyHeadHpBar() {
  if (ids.archenemyHeadBar) L.host.CQMSpriteDelete(*ids.archenemyHeadBar);
  // The level label is on the UI layer, so deleting the bar does not take it along. The blood
  // strip is the bar's child, and just its id is cleared below.
  if (ids.archenemyLevel) L.host.CQMSpriteDelete(*ids.archenemyLevel);
  ids.archenemyHeadBar.reset();
  ids.archenemyHp.reset();
  ids.archenemyLevel.reset();
}

void BattleScreen::build_wave_marks() {
  const std::int64_t waves = L.battle.st.globalBatMonsterMaxWaveNum;
  // One mark for each wave after the first. Three waves give marks for i = 2 and 3, at 58 and 128
  // from the right edge; with one wave neither marks nor text are made.
  for (std::int64_t i = 2; i <= waves; ++i) {
    const int mark = L.host.battle.CQMEffectMovieCreate();
    L.host.battle.CQMEffectMovieLoadMovieWithPath(mark, "batMonsterWaveMark_%04d.png", 6, 0.1, 31,
                                                  36, 1, "");
    L.host.CQMAddSpriteToUILayer(mark);
    L.ui.QMRenderAlignRightTopNew(mark, 58 + 70.0 * static_cast<double>(i - 2), 188);
    ids.monsterWaveMarks.push_back(mark);
  }
  if (waves > 1) {
    const int text = L.ui.QMRenderCreatePicture(bat_ui_res(21));
    L.ui.QMRenderAlignRightTopNew(text, 5, 226);
    ids.monsterWaveText = text;
  }
}

bool BattleScreen::_batMonsterWaveMarksRemoveSingle() {
  if (ids.monsterWaveMarks.empty()) return false;
  // Takes the last mark added first, the one furthest from the edge. With three waves two calls
  // return true and the third false; the text goes together with the last mark.
  L.host.CQMSpriteDelete(ids.monsterWaveMarks.back());
  ids.monsterWaveMarks.pop_back();
  if (ids.monsterWaveMarks.empty() && ids.monsterWaveText) {
    L.host.CQMSpriteDelete(*ids.monsterWaveText);
    ids.monsterWaveText.reset();
  }
  return true;
}

// ---- Updates ------------------------------------------------------------------------------------

void BattleScreen::QMBatUpdateRoundInfo(std::int64_t round) {
  // The engine has stored the new round; an equal round never reaches here.
  if (ids.roundPrompt) {
    char text[64];
    std::snprintf(text, sizeof text, loc("第%d回合", "战斗UI").c_str(), static_cast<int>(round));
    L.host.CQMQMLabelTFFSetString(*ids.roundPrompt, text);
  }
  QMBatUISkillUpdateCD();
}

void BattleScreen::_visibleWatiCoundDownBar(int visible) {
  if (!ids.waitCountDownLabel) return;
  if (visible == 1) {
    // Restarted before it is shown, so the time left from the last wait does not appear. Values
    // other than 1 hide it.
    L.host.CQMLabelTimerResetTime(*ids.waitCountDownLabel, L.battle.countdown_seconds(), 4, true);
    L.host.CQMSetSpriteVisible(*ids.waitCountDownLabel, 1);
  } else {
    L.host.CQMSetSpriteVisible(*ids.waitCountDownLabel, 0);
  }
}

// Follows the leader's MP and plays the gain effect once for a run of gains. Calls with isBefore
// true move the strip and note a gain; the first call with it false plays the effect. From 50,
// (70, true) moves the strip and sets the flag; (70, false) finds no change, plays the effect with
// 70 and clears the flag.
void BattleScreen::_updateBatLeaderMp(std::int64_t mp, bool isBefore) {
  BattleState& st = L.battle.st;
  if (mp != st.globalBatLeaderCurrentMP) {
    if (ids.mpstrip) {
      L.host.battle.CQMUIBloodChangeToValue(*ids.mpstrip, mp);
      _batuiUpdateSkillButtonStatusOnMp(mp);
    }
    // Compared before the stored value is replaced on the next line; in the other order no gain
    // would ever be seen.
    if (mp > st.globalBatLeaderCurrentMP) batui_mp_isAddedInAction = true;
    st.globalBatLeaderCurrentMP = mp;
  }
  if (!isBefore && batui_mp_isAddedInAction) {
    const Combatant* leader = L.battle._get_batchar(st.bat_leader_charkey);
    if (leader && leader->movieId && ids.mpstrip) {
      L.host.battle.CQMBattlePlayAddMPEffect(*leader->movieId, *ids.mpstrip, mp);
    }
    // Cleared even when there was nothing to play on, so a gain does not carry over to a later
    // action.
    batui_mp_isAddedInAction = false;
  }
}

void BattleScreen::_updateBatLeaderHp(std::int64_t hp) {
  if (ids.leaderHp) L.host.battle.CQMUIBloodChangeToValue(*ids.leaderHp, hp);
}

void BattleScreen::_updateBatArchenemyHp(std::int64_t hp) {
  if (ids.archenemyHp) L.host.battle.CQMUIBloodChangeToValue(*ids.archenemyHp, hp);
}

// Takes a new hp for the boss but only ever lowers the one shown. The surplus damage is added
// back, so the bar does not drop ahead of it: with 1000 shown, hp 800 and surplus 50 give 850;
// with surplus 250 the result is 1050 and nothing changes.
void BattleScreen::QMBatUpdatePublicBossCurHp(std::int64_t hp) {
  BattleState& st = L.battle.st;
  const std::int64_t shown = hp + st.globalBatPublicBossSurplusDmgToShowInRound;
  Combatant* boss = L.battle._get_batchar(st.bat_archenemy_charkey);
  if (!boss || shown < 0 || shown >= boss->hp) return;
  boss->hp = shown;
  if (ids.archenemyHp) L.host.battle.CQMUIBloodChangeToValue(*ids.archenemyHp, shown);
  if (boss->movieId) L.host.battle.CQMCharMovieSetCurrentHp(*boss->movieId, shown);
}

// ---- Buff bars ----------------------------------------------------------------------------------

void BattleScreen::build_buff_bar(const Combatant& c, bool leader) {
  std::optional<int>& bar = leader ? ids.leaderBuffIconsBar : ids.archenemyBuffIconsBar;
  // Counts the skipped buffs as well: one without an icon leaves its cell empty.
  int k = 0;
  for (const BuffRecord& b : c.buffs) {
    ++k;
    const ResBuffRow* row = resourceConf_buff(b.buffId);
    if (!row || row->icon.empty()) continue;
    // Made at the first buff that has an icon, so a combatant with none gets no bar and nothing to
    // click.
    if (!bar) {
      const int id = L.host.CQMCreateNewButton(
          leader ? "_batOnClickLeaderBuffIconsBar" : "_batOnClickArchenemyBuffIconsBar", "", "",
          "");
      // The archenemy's bar hangs from its right corner, so its touch rectangle begins 200 to the
      // left and its icons run leftwards.
      L.host.CQMSetSpriteAnchorPoint(id, leader ? 0 : 1, 1);
      L.host.battle.CQMSetNewButtionTouchRect(id, leader ? 0 : -kBuffIconsRectWid,
                                              -kBuffIconRectHei, kBuffIconsRectWid,
                                              kBuffIconRectHei);
      L.host.CQMAddSpriteToUILayer(id);
      if (leader) {
        L.ui.QMRenderAlignLeftTopNew(id, 170, 76);
      } else {
        L.ui.QMRenderAlignRightTopNew(id, 170, 76);
      }
      bar = id;
    }
    const int icon = L.host.CQMSpritePictureCreate(Ui::QMResBuildupIconPath(row->icon, ".png"),
                                                   leader ? 0 : 1, 1);
    L.host.CQMAddSpriteToSprite(*bar, icon, 1, std::nullopt);
    // Five to a row, 40 apart: the seventh buff has k - 1 = 6, so column 40 and row -40; on the
    // archenemy's side the column is -40.
    const double col = static_cast<double>((k - 1) % 5) * 40;
    const double rowY = -static_cast<double>((k - 1) / 5) * 40;
    L.host.CQMSpriteSetPostion(icon, leader ? col : -col, rowY);
    const double w = L.host.CQMSpriteWidth(icon);
    if (w > 0) L.host.CQMSpriteSetScale(icon, kBuffIconLimitWid / w);
  }
}

void BattleScreen::_showLeaderBuffIconsBar(const Combatant& c) {
  // Must come first: build_buff_bar adds to a bar whose id is still set, and the old icons would
  // stay along with the new.
  _deleteBuffIconsBar(1);
  build_buff_bar(c, true);
}

void BattleScreen::_showArchenemyBuffIconsBar(const Combatant& c) {
  _deleteBuffIconsBar(2);
  build_buff_bar(c, false);
}

// 1 is the leader, other numbers the archenemy. The icons are children of the bar and go with it.
void BattleScreen::_deleteBuffIconsBar(int which) {
  std::optional<int>& bar = which == 1 ? ids.leaderBuffIconsBar : ids.archenemyBuffIconsBar;
  if (bar) L.host.CQMSpriteDelete(*bar);
  bar.reset();
}

// ---- Timed hide ---------------------------------------------------------------------------------

void BattleScreen::QMBatUILoop() {
  if (shared_dq_disappear.empty()) return;
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  // An entry is used once: the sprite is hidden, not deleted, and the entry removed. erase gives
  // the next iterator, so it is advanced by hand in the other branch alone.
  for (auto it = shared_dq_disappear.begin(); it != shared_dq_disappear.end();) {
    if (it->second <= now) {
      L.host.CQMSetSpriteVisible(it->first, 0);
      it = shared_dq_disappear.erase(it);
    } else {
      ++it;
    }
  }
}

void BattleScreen::frame_due(FrameDue& due) const {
  for (const auto& [ui, at] : shared_dq_disappear) due.at(at);
}

// ---- Handlers -----------------------------------------------------------------------------------

void BattleScreen::register_handlers() {
  // The names must match the texts given to the host when buttons and timers are created, such as
  // "QMExitBat"; a name changed in one place alone leaves the button without its handler.
  HandlerRegistry& h = L.handlers;
  h.add("MsgUISkillBtOnClick", [this](int skillId) { MsgUISkillBtOnClick(skillId); });
  h.add("_onClickAutoButton", [this](int) { _onClickAutoButton(); });
  h.add("_onCickGrayAutoButton", [this](int) {
    L.ui.QMMsgTextCreateWithString(loc("等级达到20级或VIP1后开启", "战斗UI提示"), kToastFailure);
  });
  h.add("CMsgBattleOnClickExitButton", [this](int) { L.battle.QMBatReplayerExit(); });
  h.add("_batOnClickLeaderBuffIconsBar", [this](int bar) {
    // Looked up at the click, not when the bar was built, so the tips list the buffs held now.
    if (const Combatant* c = L.battle._get_batchar(L.battle.st.bat_leader_charkey)) {
      QMBattleBuffTipsShow(c->buffs, 0, bar);
    }
  });
  h.add("_batOnClickArchenemyBuffIconsBar", [this](int bar) {
    if (const Combatant* c = L.battle._get_batchar(L.battle.st.bat_archenemy_charkey)) {
      QMBattleBuffTipsShow(c->buffs, 1, bar);
    }
  });
  h.add("_battleBuffDelCallBack", [this] { _battleBuffDelCallBack(); });
  h.add("QMExitBat", [this](int) { QMExitBat(); });
  h.add("QMBatFinishedUpdate", [this](int) {
    if (batui_finishBox_uiId) QMExitBat();
  });
  h.add("QMBatFinishedDestuctor", [this](int) {
    batui_finishBox_uiId.reset();
    finishBox_timer.reset();
  });
  h.add("__closeBattleFileldButton", [this](int) {
    if (defeat.box) L.ui._uiRemoveFromParent(*defeat.box);
  });
  h.add("__closeBattleFileldButtontotarget", [this](int) {
    // Copied before the box is removed: QMDelBattleFileldBox resets defeat, and the choice would
    // be lost if it ran during the removal.
    const int advice = defeat.adviceId;
    if (defeat.box) L.ui._uiRemoveFromParent(*defeat.box);
    switch (advice) {
      case 1:
        L.router.QMgameOpenOneFunction(bat_router::openSmithy, {Value(false), Value(1)});
        break;
      case 2:
        neighbours.QMPartnerScene(1);
        break;
      case 3:
        L.router.QMgameOpenOneFunction(bat_router::openTrumpView);
        break;
      case 4:
        neighbours.MsgClientClickUIDivineButton();
        break;
      case 5:
        L.router.QMgameOpenOneFunction(bat_router::openSmithy, {Value(false), Value(2)});
        break;
      default:
        break;
    }
  });
  h.add("QMDelBattleFileldBox", [this](int) {
    // Taken out before defeat is reset, as the layer is closed by this key.
    const auto key = defeat.key;
    defeat = DefeatBox{};
    L.ui.closeYouLayerForDeque(key);
  });
}

}  // namespace qm
