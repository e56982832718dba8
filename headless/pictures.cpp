#include "headless/pictures.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace qm::headless {

namespace {

struct Size {
  std::string_view picture;
  double w, h;
};

constexpr Size kSizes[] = {
    {"sceneLoadTexture/bg_bg_000_003.jpg", 1024, 768},
    {"logIn/bg/bg_000_001.jpg", 1024, 768},
    {"logo.png", 420, 170},
    {"newUI_account_input.png", 1024, 250},
    {"newUI_register_box.png", 470, 300},
    {"button_register_00%d.png", 150, 60},
    {"button_btn_login_00%d.png", 150, 120},
    {"button_btn_login1_000.png", 150, 40},
    {"button_dropdown_00%d.png", 52, 52},
    {"newUI_xiala_%d.png", 322, 52},
    {"sceneLoadTexture/btn_OK_000%d.png", 140, 56},
    {"button/btnclose_00%d.png", 56, 56},
    {"text_serverlist_title_01.png", 320, 56},
    {"text_serverlist_title_02.png", 260, 44},
    {"button_btn_account_free.png", 300, 110},
    {"button_btn_account_busy.png", 300, 110},
    {"button_btn_server_free.png", 280, 64},
    {"button_btn_server_busy.png", 280, 64},
    {"back_login_00%d.png", 150, 60},
    {"public_InitiativeSkillIconBox_0.png", 90, 90},
    {"button_startgame_00%d.png", 220, 80},
    {"button_dice_00%d.png", 60, 60},
    {"newUI_desc_bg.png", 320, 110},
    {"res/pic/JX0.pvr.ccz", 380, 460},
    {"res/pic/TS1.pvr.ccz", 380, 460},
    {"text_mw.png", 200, 70},
    {"text_jx.png", 200, 70},
    {"text_ts.png", 200, 70},
    // The slow-network indicator holds its text 35 high and its spinner at (60, 40); the
    // logic's own reconnect box its text 35 above and its button 35 below the middle.
    {"public_delay_box.png", 360, 80},
    {"public_delay_load.png", 40, 40},
    {"reconnect/reconnect_box.png", 420, 220},
    // Shared frames, buttons and flags.
    {"button/btnclose_%03d.png", 56, 56},
    {"sceneLoadTexture/btn_OK_%04d.png", 140, 56},
    {"sceneLoadTexture/btn_cancel_%04d.png", 140, 56},
    {"public_line.png", 380, 4},  // a divider across a 420-wide box
    // A short upright divider that screens stretch along what they divide: the assistant's 35.3
    // times up its 530-high frame.
    {"public_decorate_line.png", 2, 15},
    {"public_decorate_2.png", 200, 50},
    {"public_decorate_3.png", 60, 60},
    {"public_diamondflag.png", 36, 36},
    {"public_moneyflag.png", 36, 36},
    {"public_honorflag.png", 30, 30},
    {"public_vip_flag_0.png", 60, 30},
    {"public_char_Power_flag.png", 60, 30},
    {"public_itemcountbox.png", 120, 36},
    // Bag cells 110 apart, worn-equipment slots 116 apart, gem slots 25 apart in a tooltip.
    {"public_iconbox.png", 96, 96},
    {"itemBox_mask.png", 96, 96},
    {"itemBox_tipsgembox.png", 22, 22},
    {"itemBox_equipPopBoxTitle.png", 260, 50},
    {"public_equipPopBoxdecorate.png", 60, 60},
    {"button/equipWearButton__%d.png", 140, 56},
    {"button/btv_wear_%d.png", 110, 44},
    // The character screen and the level-up window.
    {"uiCharV2_line.png", 300, 6},  // half a divider, mirrored
    {"uiCharV2_att_value_bg.png", 200, 34},
    {"uiCharV2_honor_bg.png", 240, 30},
    {"uiCharV2_exp_bg.png", 240, 30},
    {"uiCharV2_button_improve.png", 120, 48},
    {"upgrade_bg.png", 560, 80},  // half a panel, mirrored
    {"upgrade_title_bg.png", 400, 60},
    {"upgrade_power_bg.png", 300, 50},
    {"upgrade_arrow.png", 30, 24},
    // The main screen's top bar: the strip the name and the money stand on, the head's
    // plate and frame beside it, the stamina strip under the name.
    {"main_charInfoBottom.png", 64, 38},
    {"main_charHeadBottom.png", 100, 100},
    {"main_charHeadbox.png", 92, 92},
    {"main_sinewBox.png", 150, 22},
    // The mail's friend picker: a row across its 450-wide list, the level at its left end,
    // the name in its middle and the class at its right end.
    {"email_friends_cell.png", 440, 64},
    // The sweep's cost rows, 40 apart: the label at 60 and the amount at 170 on each.
    {"public_big_data_frame.png", 230, 34},
    // A mail's row across the 420-wide list: its title at 50, its sender and time limit at
    // 10 and 250 below it, the attachment's mark at 370.
    {"email_emai_cellbg.png", 410, 90},
    // An NPC dialog's feature buttons, two a row 260 apart, their name at 70 inside.
    {"tip.png", 220, 36},
    {"tip1.png", 220, 36},
    // The synthesis menu's rows, 57 apart down its list, the name centred at 140, clear of the
    // tabs over the list's right end.
    {"synthesis_menubtv_0.png", 250, 54},
    {"synthesis_menubtv_1.png", 250, 54},
    {"synthesis_menubtv_4.png", 250, 54},
    // The orb pop-up box: the orb's frame at its top left, the name, level and energy beside it,
    // the description under them and its buttons along the bottom, 138 apart; the board's orb
    // cells 125 apart and the orb bag's 110 apart; the star row's frames 150 apart.
    {"newUI_popbox_bg.png", 460, 300},
    {"newUI_luckball_box.png", 100, 100},
    {"newUI_transform_00%d.png", 110, 44},
    {"newUI_pickup_00%d.png", 110, 44},
    {"button/btv_down_%d.png", 110, 44},
    {"button/TalentUpgradeButton_%d.png", 110, 44},
    {"quality_box_001.png", 90, 90},
    // The points exchange's goods, 305 apart in a row and 155 between rows, the name and the
    // price 120 from the good's left edge; the selection frames the good.
    {"shop_btv_%d.png", 290, 140},
    {"shop_selectbox.png", 296, 146},
    // Skill and talent icons: the bar's boxes 111 apart, the tree's 141, their lock in the
    // middle at 45 and the VIP mark on the corner at 90; the level plate under the frame's
    // corner; the points boxes 150 apart with their figure in the right quarter.
    {"public_InitiativeSkillBottom_0.png", 90, 90},
    {"public_InitiativeSkillIconBox_%d.png", 90, 90},
    {"public_PassiveSkillBottom_0.png", 90, 90},
    {"public_PassiveSkillIconBox_%d.png", 90, 90},
    {"skill_TalentIconBottom_0.png", 90, 90},
    {"skill_TalentIconBox_%d.png", 90, 90},
    {"skill_SkillsSceneSkillPointsLevelBox_00.png", 70, 28},
    {"skill_SkillsSceneSkillPointsLevelBox_01.png", 70, 28},
    {"skill_RemainingSkillPointsBox.png", 200, 40},
    {"skill_TalentSceneInteriorlevelbox.png", 140, 40},
    {"skill_TalentSceneInteriorPointsBox.png", 140, 40},
    // Currency flags beside their figures, as the spirit stones' and diamonds'.
    {"public_soulflag.png", 36, 36},
    {"public_yueli.png", 36, 36},
    {"public_expflag.png", 36, 36},
    // The main screen: the experience strip along the bottom under its 1020-wide bar, the VIP
    // button with its flag at 22 and its digit at 65 before the mail button 120 on, the bar's
    // toggle in the bottom right corner, the count badges on the icons' corners.
    {"main_p_exp_botton.png", 1024, 32},
    {"main_p_exp.png", 1020, 14},
    {"main_p_exp_box.png", 1024, 26},
    {"main_vipButton.png", 110, 40},
    {"main_btv_2.png", 96, 96},
    {"public_countPrompt.png", 30, 30},
    {"public_circle_count_000.png", 30, 30},
    // The battle screen: the head bar with the HP bar at 90 in it, the level box under the
    // portrait with the level label on its middle at (62, -124) from the top-left corner; the
    // round prompt; the MP strip in the bottom right corner with its bar at 298; the skill
    // boxes 100 apart; the auto button above them; the wave marks 70 apart.
    {"uiBattle_headBg.png", 340, 136},
    {"uiBattle_headAllBox.png", 94, 94},
    {"uiBattle_headBox.png", 118, 38},
    {"uitexture/battle/uiBattle_hp.png", 220, 20},
    {"uitexture/battle/uiBattle_hp2.png", 220, 20},
    {"uitexture/battle/uiBattle_mp.png", 220, 16},
    {"uiBattle_roundBg.png", 200, 50},
    {"uiBattle_bottomBg.png", 420, 36},
    {"uiBattle_mpFloor.png", 420, 36},
    {"uiBattle_mpBox.png", 412, 32},
    {"uiBattle_skillBoxBg.png", 92, 92},
    {"uiBattle_skillBoxTop.png", 92, 92},
    {"uiBattle_autoBt.png", 64, 64},
    {"uiBattle_autoBt_20.png", 64, 64},
    {"uiBattle_monsterWave_text.png", 64, 32},
    {"batMonsterWaveMark_0001.png", 60, 60},
    {"skillName_0001.png", 160, 50},
    {"batWin_0001.png", 400, 200},
    {"batLose_0001.png", 400, 200},
    // The boss overlays' column: titles 46 apart with their figures 140 on, buttons 100 apart
    // with the VIP mark on their top left corner.
    {"uiWorldBoss_beginCountDown.png", 130, 40},
    {"uiWorldBoss_surplusTime.png", 130, 40},
    {"uiWorldBoss_curBuffCount.png", 130, 40},
    {"uiWorldBoss_reliveTime.png", 130, 40},
    {"uiWorldBoss_surplusFightNum.png", 130, 40},
    {"uiWorldBoss_atriBuffBT.png", 90, 80},
    {"uiWorldBoss_reliveBT.png", 90, 80},
    {"uiWorldBoss_buyFightTimesBT.png", 90, 80},
    // The activities hub's rows: the entry button at their right end, the substitute's head
    // below it at (650, 80), its countdown at its foot clear of the description's line.
    {"splendid_entry_0%d.png", 120, 56},
    {"splendid_avatar_%03d.png", 64, 64},
    {"splendid_avatar_fighting.png", 64, 64},
    // The gift centre: tabs 150 apart with their names on them, the rows down the list with the
    // state 380 in, the claim button.
    {"gift_button_consume_%02d.png", 140, 50},
    {"gift_button_whole_%02d.png", 140, 50},
    {"gift_button_personal_%02d.png", 140, 50},
    {"gift_button_vip_%02d.png", 140, 50},
    {"gift_button_level_%02d.png", 140, 50},
    {"gift_button_receive_%02d.png", 140, 56},
    {"gift_select_%02d.png", 400, 80},
    {"gift_select_01.png", 440, 80},
    // The task window's tabs, 150 apart, and its find-road button; the task pane's and the
    // reward board's title bars over their 350-wide texts.
    {"task_tabStory_%d.png", 140, 50},
    {"task_tabDaily_%d.png", 140, 50},
    {"task_tabReward_%d.png", 140, 50},
    {"task_findRoad_00.png", 150, 56},
    {"gift_title_up.png", 380, 44},
    {"gift_title_small.png", 160, 34},
    // The reward board: its task rows 90 apart across the list with the quality flag at their
    // left end, the accept and finish buttons 55 apart, the strip under the rows (the count,
    // the add button, the refresh time and the refresh button).
    {"frame.png", 440, 80},
    {"button/btn_nothing_0.png", 150, 50},
    {"count.png", 140, 44},
    {"refreshTime.png", 120, 44},
    {"button/btn_add_100%d.png", 30, 30},
    // The garden: the seed shop's goods 200 apart and 140 between rows, the name 90 and the
    // price 120 from their left edge, the selection framing the good; the friend strip's heads.
    {"gardenshop/btv_0.png", 190, 130},
    {"gardenshop/btv_2.png", 190, 130},
    {"gardenshop/selectbox.png", 196, 136},
    // The seed storage's rows, 110 apart down its 440-wide list, the icon at 55 and the texts
    // from 110.
    {"gardenshop/storagebtv.png", 430, 100},
    {"gardenshop/flagmoney.png", 30, 30},
    {"gardenshop/flagsoul.png", 30, 30},
    {"gardenshop/flagexp.png", 30, 30},
    {"ava_000.png", 100, 100},
    // The activity points' thing rows, 35 apart across their 515-wide list.
    {"daily_guide_sep_left.png", 515, 35},
    // The thin screens' buttons with their texts on them; check boxes; the tip plate a figure
    // or a collection stands on (the flag 20 in from its right end, the figure at 50).
    {"public_button_2.png", 140, 50},
    {"public_check_box_000.png", 40, 40},
    {"public_check_box_00%d.png", 40, 40},
    {"public_tipsBut.png", 160, 44},
    // The auto-walk button in the middle of the screen and the prompt with its three dots at
    // 170 to 200.
    {"sceneAutoGuideButton_%04d.png", 160, 60},
    {"sceneAutoGuideButton_0001.png", 160, 60},
    {"uitexture/sceneChar/autoRunPrompt.png", 220, 40},
    // The smithy's and synthesis's boxes for the equipment and the gems.
    {"public_equipbox.png", 110, 110},
    {"public_gembox.png", 96, 96},
    // A partner's level badge on the corner of its frame.
    {"uiCharV2_partner_lv_bg.png", 36, 24},
    // The friend list's rows, 50 apart across its 690-wide list, their texts on their middle
    // and the online mark at 640; the selection frames a row.
    {"sceneFriends_icon_friendbox.png", 680, 44},
    {"sceneFriends_icon_select_effect.png", 684, 48},
    {"sceneFriends_online.png", 30, 30},
    {"sceneFriends_offline.png", 30, 30},
    // A glow framing what it lights: stretched 2.77 times over a hub's 864-wide row, 1.45 times
    // over a gift's row.
    {"rect_fang_%05d.png", 312, 50},
    // A dialogue page's small "click" prompt bobbing at its text box's lower right corner, over
    // its arrow, below the text's lines.
    {"click.png", 40, 22},
    {"down.png", 40, 20},
    // The login gift's claim button under tomorrow's rewards.
    {"button/button_reward_%02d.png", 150, 44},
    // The class portraits the character screen shows.
    {"res/icon/C000T2.png", 84, 84},
    {"res/icon/C001T2.png", 84, 84},
    {"res/icon/C002T2.png", 84, 84},
    {"res/icon/C003T2.png", 84, 84},
    {"res/icon/C004T2.png", 84, 84},
    {"res/icon/C005T2.png", 84, 84},
};

// Families of pictures that share a size: item icons, quality frames over the bag's cells,
// worn-equipment slots, digits.
constexpr Size kFamilies[] = {{"res/icon/", 80, 80},
                              {"itemBox_ItemquaBox_", 96, 96},
                              {"itemBox_wearBox_", 100, 100},
                              {"publicNum_", 18, 24},
                              // The synthesis screen's tabs, 136 apart in a row whose top edge
                              // stands 33 above the panel's.
                              {"button/label_", 130, 32},
                              {"upgrade_num_", 20, 28},
                              // The main screen's icons: the right bar's 85 apart, the bottom
                              // bar's 72 apart.
                              {"main_icon_iconTop_", 76, 76},
                              {"main_icon_iconBottom_", 64, 64},
                              // Every class's full figure on the character screens.
                              {"res/playershow/", 300, 400},
                              // The assistant's kinds, 55 apart down its 190-wide list.
                              {"helper_btn_", 180, 50}};

}  // namespace

std::optional<std::pair<double, double>> known_picture_size(std::string_view picture) {
  // Sorted once, so that a picture set on a node costs a search, not a walk of the table.
  static const auto sorted = [] {
    std::array<Size, std::size(kSizes)> a;
    std::copy(std::begin(kSizes), std::end(kSizes), a.begin());
    std::sort(a.begin(), a.end(),
              [](const Size& x, const Size& y) { return x.picture < y.picture; });
    return a;
  }();
  auto it = std::lower_bound(sorted.begin(), sorted.end(), picture,
                             [](const Size& x, std::string_view p) { return x.picture < p; });
  if (it != sorted.end() && it->picture == picture) return std::pair{it->w, it->h};
  const Size* best = nullptr;
  for (const Size& f : kFamilies) {
    if (picture.starts_with(f.picture) && (!best || f.picture.size() > best->picture.size())) {
      best = &f;
    }
  }
  if (best) return std::pair{best->w, best->h};
  return std::nullopt;
}

std::string_view picture_look(std::string_view picture) {
  // The character screen's portrait of the player, standing between the worn slots.
  if (picture.starts_with("res/playershow/")) return "player";
  return {};
}

}  // namespace qm::headless
