// The main screen over the walking scene and the own city: the head bar, the info strip, the
// experience bar, the task button, the bottom tool bar with its toggle, the right bar and the
// city button; built whole on every scene load, refreshed between builds only by its refresh
// entries, and forgotten when the host resets the menu layer.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qm {

class Logic;

struct BarEntry {
  int id = 0;  // function-open id
  int pos = 0;
};

struct BarButton {
  int pos = 0;
  int id = 0;
  std::optional<int> object;  // none for a skipped entry
};

// The main screen's state: kept from build to build.
struct MainUiLogic {
  bool isCreate = false;
  bool isBarOpen = false;
  bool ifPersonalCity = false;
  bool head = true, charInfo = true, right = true, task = true;
  std::vector<BarEntry> rightInfo, bottomInfo;  // sorted by pos
  std::optional<std::vector<int>> ShowMainOpenBottom, ShowMainOpenRight;
};

// The object ids of the built main screen; emptied at every build and by a menu-layer reset.
struct MainUiObjects {
  std::optional<int> exp, charHeadBar, headBottom, charSinewLabel, charSinewLabelall, charVpUpTTF,
      mailButton, vipButton, BuffObj, charLv, charName, charMoney, charDiamond, charHonor,
      charYueli, charSoul, openToolBtv, bottomBar, rightBar, cityButton, taskButton, chatbtv,
      chatbox, infoStrip, expBase;
  std::vector<BarButton> bottomBarBtv, rightBarBtv;
  std::vector<int> guideBound;  // objects bound to guide targets, unbound when they go
};

class MainUi {
 public:
  explicit MainUi(Logic& logic) : L(logic) {}
  void init();
  // A new entry into the game: the records back to their start (the built screen, if any, is
  // left to the next menu-layer reset).
  void reset();

  // Builds the main screen with the parts switched on; nothing outside the game scene.
  void QMCreateMainUI(bool head = true, bool charInfo = true, bool right = true, bool task = true);
  // What the walking scene calls once the leader's figure stands: the menu layer reset, the
  // main screen built with the parts of that scene kind, and the scene's opening pass.
  void QMCreateMainUIForScene();
  void QMDeleteMainUIid();
  void QMUiSetMainCharInfo();
  void drawExpBar(bool isCreate);
  void drawTaskButton();
  void QMDrawMainUICharData(bool isCreate);
  void QMDrawMainUICharHead();
  void QMDrawMainUIMailVipButton(std::optional<std::int64_t> vipLevel = {});
  void QMDrawMainUIExorcismBuff();
  void QMResetMainUIExorcismBuff();
  void QMmainUIExorcismBuffTipsShow(int buttonId);

  // Bars and the city button.
  void QMDrawMainUiOpenButton();
  void QMDrawMainUIBottomBar();
  int QMDrawBottomBtv(double x, double y, int functionOpenId, int pos);
  void QMMainUiOpenBottomBar(bool moveChat);
  void QMMainUiCloseBottomBar();
  void QMDrawMainUIRightBar();
  void QMDrawMainUICityButtom();
  void QMPlayerEnterMyCity();
  void QMPlayerExitMyCity();
  void ReconfirmBackPublicCity(int boxId, int button);
  void qmEnterCityBuildingHand();
  void QMMainLogicFunctionOpenPushMycityBuilding(int functionOpenId);

  // The centre of entry i's cell of the right bar (from 1), in screen space.
  std::pair<double, double> right_cell(int i) const;

  MainUiLogic logic;
  MainUiObjects ids;

 private:
  void touch_bottom(int buttonId);
  void touch_right(int buttonId);
  void touch_city(int buttonId);
  void place_chat(bool up);
  double bottom_closed_x(std::size_t n) const;
  void guide_bind(int object, int targetId);
  void guide_unbind(std::optional<int> object);
  void guide_unbind_all();
  Logic& L;
};

}  // namespace qm
