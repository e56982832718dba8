/*
 * Turns feature ids into entries of the bottom and right bars, and into icon flights that end in a
 * drawn button. The login list fills bottomInfo and rightInfo directly, while an id opened later
 * waits in ShowMainOpenBottom or ShowMainOpenRight, passes through the pop-up queue to
 * qmMainUIOpenEffectTest and ends in a landing callback. The callbacks learn which feature landed
 * from showIngOpenId alone, so one flight has to land before the next starts. init must run first,
 * as it registers the handlers through which pushes and landings come in.
 */
#include "hud/main_open.h"

#include <algorithm>
#include <string>

#include "host/ops_main_screen.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_ui.h"
#include "runtime/logic.h"

namespace qm {
namespace {

// Entries with equal pos keep the order in which they were added, so sorting again after an
// insertion does not swap buttons.
void sort_entries(std::vector<BarEntry>& v) {
  std::stable_sort(v.begin(), v.end(),
                   [](const BarEntry& a, const BarEntry& b) { return a.pos < b.pos; });
}

bool has(const std::vector<BarEntry>& v, int id) {
  return std::any_of(v.begin(), v.end(), [id](const BarEntry& e) { return e.id == id; });
}

// Places count from 1, so 0 is free to mean "not in the list": with entries 9, 2, 1 the id 2 has
// place 2.
int place_of(const std::vector<BarEntry>& v, int id) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i].id == id) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace

void MainOpen::reset() {
  ifReceiveLogin = false;
  sceondFlag = false;
  // These three ids are held back from the right bar until QMMainUITopFunctionOpenShow marks them
  // true; an id with no entry here is not held back.
  ifReceivesTopShowInfo = {{14, false}, {44, false}, {45, false}};
  mainCloseKey.reset();
  showIngOpenId.reset();
  mycityPush = false;
  loginGift = false;
}

void MainOpen::init() {
  reset();
  FunctionOpen& fo = L.hud.functionOpen;
  // The lambdas registered here capture this, so the object must stay alive and in place for as
  // long as they can be called.
  fo.QMRegisterLoginfunctionOpen("QMloginMainUIopen",
                                 [this](const std::vector<int>& ids) { QMloginMainUIopen(ids); });
  fo.QMRegisterfunctionOpen("QMMainLogicFunctionOpenPush",
                            [this](int id) { QMMainLogicFunctionOpenPush(id); });
  fo.QMRegisterfunctionOpen("QMMainLogicFuncOpenVip_",
                            [this](int id) { QMMainLogicFuncOpenVip_(id); });
  fo.QMRegisterfunctionOpen("QMMainLogicFunctionOpenPushMycity",
                            [this](int id) { QMMainLogicFunctionOpenPushMycity(id); });
  fo.QMRegisterfunctionOpen("QMMainLogicFunctionOpenPublicCity",
                            [this](int id) { QMMainLogicFunctionOpenPublicCity(id); });
  fo.QMCreateMainUISceond = [this] { QMCreateMainUISceond(); };
  // Both names must match the strings given to CreateIconOpenEff, or a landing would not reach its
  // callback.
  L.handlers.add("qmMainUIOpenEffectBottomTestCallBack",
                 [this](int id) { qmMainUIOpenEffectBottomTestCallBack(id); });
  L.handlers.add("qmMainUIOpenEffectRightTestCallBack",
                 [this](int id) { qmMainUIOpenEffectRightTestCallBack(id); });
}

void MainOpen::QMloginMainUIopen(const std::vector<int>& ids) {
  ifReceiveLogin = true;
  MainUiLogic& m = L.hud.mainUi.logic;
  // A new list replaces the old entries instead of adding to them; an id repeated within the list
  // is taken once.
  m.bottomInfo.clear();
  m.rightInfo.clear();
  for (int id : ids) {
    const auto* row = data_functionopen::main_pos(id);
    if (!row) continue;
    if (row->types == 1 && !has(m.bottomInfo, id)) m.bottomInfo.push_back({id, row->pos});
    if (row->types == 2 && !has(m.rightInfo, id)) {
      auto shown = ifReceivesTopShowInfo.find(id);
      // If 44 is in the list while its mark is still false, it is skipped here, and the later show
      // call adds the entry itself.
      if (shown != ifReceivesTopShowInfo.end() && !shown->second) continue;
      m.rightInfo.push_back({id, row->pos});
    }
  }
  sort_entries(m.bottomInfo);
  sort_entries(m.rightInfo);
}

// Asks for the list only while it is missing, and leaves sceondFlag set so that
// QMCreateMainUISceond knows a rebuild is wanted.
void MainOpen::QMLoginGetFunctionOpenStateSceond() {
  if (ifReceiveLogin) return;
  sceondFlag = true;
  L.hud.functionOpen.sendMsgToQueryMainUIOpen();
}

void MainOpen::QMCreateMainUISceond() {
  if (!sceondFlag) return;
  const MainUiLogic& m = L.hud.mainUi.logic;
  L.host.CQMResetMenuLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideMenulayer);
  L.hud.mainUi.QMCreateMainUI(m.head, m.charInfo, m.right, m.task);
}

// Ids without a table row, or already on their bar, are dropped. The others are stored first and
// shown second, so an id that comes before the main screen exists waits for a later call of the
// effect method.
void MainOpen::QMMainLogicFunctionOpenPush(int id) {
  const auto* row = data_functionopen::main_pos(id);
  if (!row) return;
  MainUiLogic& m = L.hud.mainUi.logic;
  if (row->types == 1 && !has(m.bottomInfo, id)) {
    if (!m.ShowMainOpenBottom) m.ShowMainOpenBottom.emplace();
    m.ShowMainOpenBottom->push_back(id);
    qmMainUIOpenEffectBottom();
  } else if (row->types == 2 && !has(m.rightInfo, id)) {
    if (!m.ShowMainOpenRight) m.ShowMainOpenRight.emplace();
    m.ShowMainOpenRight->push_back(id);
    qmMainUIOpenEffectRight();
  }
}

void MainOpen::QMMainLogicFunctionOpenPushMycity(int id) {
  if (id != kFuncOwnCity) return;
  // Stays true until the city icon lands, which ___getMyCityPushState reports meanwhile.
  mycityPush = true;
  MainUiLogic& m = L.hud.mainUi.logic;
  if (!m.ShowMainOpenBottom) m.ShowMainOpenBottom.emplace();
  m.ShowMainOpenBottom->push_back(id);
  qmMainUIOpenEffectBottom();
}

void MainOpen::QMMainLogicFunctionOpenPublicCity(int id) {
  if (id == kFuncPublicCity) L.hud.mainUi.QMDrawMainUICityButtom();
}

void MainOpen::QMMainLogicFuncOpenVip_(int id) {
  if (id == kFuncVip) L.hud.mainUi.QMDrawMainUIMailVipButton();
}

void MainOpen::qmMainUIOpenEffectBottom() {
  MainUiLogic& m = L.hud.mainUi.logic;
  if (!m.isCreate || !m.ShowMainOpenBottom) return;
  std::vector<int> waiting = std::move(*m.ShowMainOpenBottom);
  // Moving the vector out leaves the optional engaged, so it is reset to keep the same ids from
  // being queued twice.
  m.ShowMainOpenBottom.reset();
  // The newest id is queued first: waiting ids 1, 2, 9 go in as 9, 2, 1.
  for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
    L.ui.openYouLayerForDeque(UIdequetypeTable::mainuiButtonOpen,
                              [this](int key, std::span<const Value> p) {
                                qmMainUIOpenEffectTest(key, static_cast<int>(p[0].as_int(0)));
                              },
                              {Value(*it)});
  }
}

void MainOpen::qmMainUIOpenEffectRight() {
  MainUiLogic& m = L.hud.mainUi.logic;
  // Unlike the bottom bar this also needs m.right, so on a screen built without the right bar the
  // ids keep waiting.
  if (!m.isCreate || !m.right || !m.ShowMainOpenRight) return;
  std::vector<int> waiting = std::move(*m.ShowMainOpenRight);
  m.ShowMainOpenRight.reset();
  for (auto it = waiting.rbegin(); it != waiting.rend(); ++it) {
    L.ui.openYouLayerForDeque(UIdequetypeTable::mainuiButtonOpen,
                              [this](int key, std::span<const Value> p) {
                                qmMainUIOpenEffectTest(key, static_cast<int>(p[0].as_int(0)));
                              },
                              {Value(*it)});
  }
}

void MainOpen::qmMainUIOpenEffectTest(int key, int id) {
  // The entry is never closed here: the queue's time limit releases it, so that fly-ins
  // follow one another at that pace.
  mainCloseKey = key;
  // The landing callbacks ignore their own argument and read this instead.
  showIngOpenId = id;
  L.hud.scene.QMSceneAutoGuideStop();
  const WindowGeometry& w = L.g.win;
  MainUi& ui = L.hud.mainUi;
  MainUiLogic& m = ui.logic;
  const auto* row = data_functionopen::main_pos(id);
  // Handled ahead of the row check because the city button needs no table row and joins neither
  // entry list.
  if (id == kFuncOwnCity) {
    L.host.main_screen.CreateIconOpenEff(
        "main_icon_iconBottom_city_0.png", w.globalWinRightBottomX - 70,
        w.globalWinRightBottomY + 130, "qmMainUIOpenEffectBottomTestCallBack");
    return;
  }
  if (!row) return;
  if (row->types == 1) {
    // The size is taken before the new entry is added, so the test is true when six others are
    // already there.
    ui.QMMainUiOpenBottomBar(m.bottomInfo.size() >= 6);
    for (const auto& b : ui.ids.bottomBarBtv) {
      // Buttons with a higher pos move 72 to the left, opening the gap the new one lands in.
      if (b.pos > row->pos && b.object) {
        L.host.main_screen.CQMSpriteDelayTime(*b.object, 0.15);
        L.host.main_screen.CQMSpriteMoveBy(*b.object, -72, 0, 0.2);
      }
    }
    if (!has(m.bottomInfo, id)) m.bottomInfo.push_back({id, row->pos});
    sort_entries(m.bottomInfo);
    // The place is only right after the insertion and the sort. For place 3 the icon is created
    // 288 left of the corner, and the landing draws the button at -216.
    const int i = place_of(m.bottomInfo, id);
    L.host.main_screen.CreateIconOpenEff(
        "main_icon_iconBottom_00" + std::to_string(row->icon) + ".png",
        w.globalWinRightBottomX - (i + 1) * 72.0, w.globalWinRightBottomY + 25,
        "qmMainUIOpenEffectBottomTestCallBack");
    return;
  }
  if (!has(m.rightInfo, id)) m.rightInfo.push_back({id, row->pos});
  sort_entries(m.rightInfo);
  // The entry stays in rightInfo even when there is no activity to show; only the flight is left
  // out.
  if (id == kFuncFeedback && L.hud.neighbours.QMGetFeedbackActivityNum() <= 0) return;
  const int i = place_of(m.rightInfo, id);
  const auto [cx, cy] = ui.right_cell(i);
  L.host.main_screen.CreateIconOpenEff("main_icon_iconTop_" + std::to_string(row->icon) + "_0.png",
                                       cx + 40, cy - 40, "qmMainUIOpenEffectRightTestCallBack");
}

void MainOpen::qmMainUIOpenEffectBottomTestCallBack(int) {
  const std::optional<int> id = showIngOpenId;
  // Cleared before the isCreate check, so the flag does not stay set when the main screen is gone
  // at landing. An empty showIngOpenId compares unequal and changes nothing.
  if (id == kFuncOwnCity) mycityPush = false;
  MainUi& ui = L.hud.mainUi;
  if (!ui.logic.isCreate || !id) return;
  if (*id == kFuncOwnCity) {
    ui.QMDrawMainUICityButtom();
    return;
  }
  const int i = place_of(ui.logic.bottomInfo, *id);
  const auto* row = data_functionopen::main_pos(*id);
  // A main screen built while the icon flew (a scene entered, the personal city) drew the
  // button already from the entry list: a second one would stand on top of it.
  const bool drawn = std::any_of(ui.ids.bottomBarBtv.begin(), ui.ids.bottomBarBtv.end(),
                                 [&](const BarButton& b) { return b.id == *id && b.object; });
  // Place 0 means the entry left the list during the flight, and then nothing is drawn.
  if (i > 0 && row && !drawn) ui.QMDrawBottomBtv(-72.0 * i, 0, *id, row->pos);
}

void MainOpen::qmMainUIOpenEffectRightTestCallBack(int) {
  // The entry was added when the flight began, so redrawing the whole bar is enough to bring its
  // button up.
  L.hud.mainUi.QMDrawMainUIRightBar();
  if (showIngOpenId == kFuncGifts) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift,
                                   {Value(100), Value(true), Value(true)});
  }
}

// The flag only sets the icon's mark; a flag of 0 still puts the button on the bar.
void MainOpen::QMMainUITopFunctionOpenShow(int id, int flag) {
  // Recorded before any early return, so a show that comes ahead of the login list lets that list
  // add the id.
  ifReceivesTopShowInfo[id] = true;
  int slot = 0;
  switch (id) {
    case 14:
      slot = 10;
      break;
    case 44:
      slot = 12;
      break;
    case 45:
      slot = 13;
      break;
    case 52:
      slot = 30;
      break;
    default:
      return;
  }
  L.hud.icons.QMResetMainUIIconFlag(slot, flag);
  const auto* row = data_functionopen::main_pos(id);
  if (!row || row->types != 2) return;
  if (slot == 13 && flag == 1) loginGift = true;
  // Before the list arrives no entry is added, since QMloginMainUIopen would clear it anyway.
  if (!ifReceiveLogin) return;
  MainUiLogic& m = L.hud.mainUi.logic;
  if (has(m.rightInfo, id)) return;
  m.rightInfo.push_back({id, row->pos});
  sort_entries(m.rightInfo);
  L.hud.mainUi.QMDrawMainUIRightBar();
}

void MainOpen::QMDelMainUiTopButton(int id) {
  MainUiLogic& m = L.hud.mainUi.logic;
  auto it = std::find_if(m.rightInfo.begin(), m.rightInfo.end(),
                         [id](const BarEntry& e) { return e.id == id; });
  // An id that is not on the bar costs no redraw.
  if (it == m.rightInfo.end()) return;
  m.rightInfo.erase(it);
  L.hud.mainUi.QMDrawMainUIRightBar();
}

void MainOpen::QMMainUIFeedBackShow() {
  if (L.hud.functionOpen.QMGetFunctonOpenState(kFuncFeedback)) {
    QMMainUITopFunctionOpenShow(kFuncFeedback);
  }
}

void MainOpen::QMMainUIFeedBackHide() {
  QMDelMainUiTopButton(kFuncFeedback);
}

}  // namespace qm
