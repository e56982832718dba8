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
      {"res/pic/JX0.pvr.ccz", 380, 460},
      {"res/pic/TS1.pvr.ccz", 380, 460},
      {"text_mw.png", 200, 70},
      {"text_jx.png", 200, 70},
      {"text_ts.png", 200, 70},
  };
  for (const auto& s : kSizes) screen.picture_sizes[s.picture] = {s.w, s.h};
  for (int i = 0; i < 6; ++i) {
    screen.picture_sizes["res/icon/C00" + std::to_string(i) + "T2.png"] = {84, 84};
  }
}

}  // namespace qm::headless
