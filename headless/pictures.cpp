#include "headless/pictures.h"

#include <string>

namespace qm::headless {

void add_known_picture_sizes(Screen& screen) {
  struct Size {
    const char* picture;
    double w, h;
  };
  static constexpr Size kSizes[] = {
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
      {"newUI_popbox_bg.png", 460, 300},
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
      {"res/playershow/jx0.png", 300, 400},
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
  };
  for (const auto& s : kSizes) screen.picture_sizes[s.picture] = {s.w, s.h};
  // Families of pictures that share a size: item icons, quality frames over the bag's cells,
  // worn-equipment slots, digits.
  screen.picture_prefix_sizes = {{"res/icon/", {80, 80}},
                                 {"itemBox_ItemquaBox_", {96, 96}},
                                 {"itemBox_wearBox_", {100, 100}},
                                 {"publicNum_", {18, 24}},
                                 // The synthesis screen's tabs, 136 apart in a row whose top
                                 // edge stands 33 above the panel's.
                                 {"button/label_", {130, 32}},
                                 {"upgrade_num_", {20, 28}}};
  // The character screen's portrait of the player, standing between the worn slots.
  screen.picture_prefix_looks = {{"res/playershow/", "player"}};
  for (int i = 0; i < 6; ++i) {
    screen.picture_sizes["res/icon/C00" + std::to_string(i) + "T2.png"] = {84, 84};
  }
}

}  // namespace qm::headless
