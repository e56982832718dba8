// The main building window with its rise and paid clear, the collection over the 8-hour
// window, the city-entry stories, and the shared warehouse and stove window.
#include <algorithm>
#include <cmath>
#include <string>

#include "city/city.h"
#include "host/ops_city.h"
#include "host/ops_scene.h"
#include "host/ops_tasks.h"
#include "hud/guide.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/ui.h"

namespace qm {

namespace {

constexpr const char* kCaveSheet = "uitexture/cave/caveResources.plist";
constexpr const char* kClearText = "是否花费10灵钻消除冷却时间？";
constexpr int kGuideCollect = 129;

// Rounds down, so a screen never shows more than the real amount: 162.5 becomes "162".
std::string whole(double v) {
  return std::to_string(static_cast<std::int64_t>(std::floor(v)));
}

}  // namespace

// ---- The main building window -----------------------------------------------------------------

void City::OnMsgClickMainBuilding() {
  // A tap while the window stands is dropped. Otherwise buildingShow notes which window is wanted,
  // 0 here and 2 for the warehouse, before the server time is asked for; the window is not built
  // in this method.
  if (caveViewId_) return;
  s.buildingShow = 0;
  HandlerRequstSeverTime();
}

// Builds the window in a fixed order: the screen id is stored first, then the labels are made,
// then they are filled, and last the rise or clear button is chosen. fill_main_figures returns
// early without caveViewId_, and show_main_rise can hide only a button whose id is already known.
void City::QMShowMainBuilding() {
  L.host.CQMaddSpriteFramesWithFile(kCaveSheet);
  sendBuildingStatus(MyCityBuildingType::Main);
  const int screen = L.host.city.CQMCaveMainBuilding();
  caveViewId_ = screen;
  // The name must match the one added in register_main_handlers, whose handler empties the ids
  // kept here once the window is gone.
  L.host.CQMsetScriptDestructor(screen, "QMCaveBuildingDestuctor");
  L.host.CQMCreateSceneMask(screen);
  BuildingRecord& r = s.mainBuildingTable;
  r.caveId = screen;
  L.host.CQMAddSpriteToInterFaceLayer(screen);
  Ui& ui = L.ui;
  auto caption = [&](const std::string& text, double x, double y, double size = 22) {
    return ui._uiCreateQMLabelTTF(screen, text, "Helvetica", size, RGBColorWhite, x, y, 0, 0.5);
  };
  caption(loc("洞天福地"), 320, 470, 28);
  // This caption is shown as it stands, while the others in this window go through loc.
  caption("等级", 60, 420);
  caption(loc("灵石收入"), 60, 370);
  caption(loc("存储上限"), 60, 320);
  caption(loc("升级需要"), 60, 270);
  caption(loc("升级冷却"), 60, 220);
  caption(loc("洞天福地等级影响征收的收入，洞天福地影响玩家灵石存储上限。"), 60, 160, 18);
  ui._uiCreatePicture("public_point.png", screen, 0.5, 0.5, 45, 40);
  caption(loc("主角等级影响福地洞天最高等级，洞天福地等级影响其他建筑最高等级"), 60, 40, 18);
  if (!free_cool()) {
    std::string hint = loc("成为VIP%d后即可免除建筑升级冷却时间哦");
    // The level is put in by a plain text replacement, so a translation without %d is shown
    // unchanged. With a lowest free level of 2, "VIP%d" reads "VIP2".
    if (auto at = hint.find("%d"); at != std::string::npos) {
      hint.replace(at, 2, std::to_string(QMGetCoolTimeMinVipLv()));
    }
    caption(hint, 60, 120, 18);
  }
  // The labels start empty; fill_main_figures below writes them, and again later whenever the
  // figures change, through the ids kept here.
  nowIncomeFontId_ = place_label(screen, "", 220, 370);
  canStoreFontId_ = place_label(screen, "", 220, 320);
  needStoneFontId_ = place_label(screen, "", 220, 270);
  mainLevelFontId_ = place_label(screen, "", 130, 420);
  L.host.tasks.CQMModifyLabelColor(*mainLevelFontId_, 0);
  // Free cool-downs end the clock before its label is made, so the label starts at zero and the
  // endTime test in QMSetMainBuildingRiseOrCancel picks the rise button.
  if (free_cool()) {
    r.endTime = QMGetServerTime();
    r.intervalTime = 0;
  }
  r.fontId = place_label(screen, QMGetTimeText(r.intervalTime), 220, 220);
  ui._uiCreatePicture("public_moneyflag.png", screen, 0.5, 0.5, 60, 90);
  caveMoneyId_ = place_label(screen, "", 90, 90);
  mainCancelBut_ = ui._creatUi_NewButton("cave_cancelTime_0.png", "cave_cancelTime_1.png", "",
                                         screen, "OnCancelMainBuilding", 0.5, 0.5, 640, 90);
  fill_main_figures();
  QMSetMainBuildingRiseOrCancel();
}

// Works out the record's figures even with no window open, and only then writes the labels.
// QMOnClickRise compares the money with the needStone left here, so this has to run again after
// each change of level.
void City::fill_main_figures() {
  BuildingRecord& r = s.mainBuildingTable;
  r.incomeNow = main_income(r.level, tech_level(MyCityTechType::Gold));
  r.needStone = QMGetBuildingRiseStone(MyCityBuildingType::Main, r.level);
  r.canStore = MyCityWareHouseCopacity(r.level);
  if (!caveViewId_) return;
  const std::int64_t money = L.golbalCharData().money;
  L.ui._uiSetQMLabelTTFString(nowIncomeFontId_, whole(r.incomeNow) + " /小时");
  L.ui._uiSetQMLabelTTFString(canStoreFontId_, whole(r.canStore));
  L.ui._uiSetQMLabelTTFString(needStoneFontId_, whole(r.needStone));
  // Red means strictly too little money. An amount equal to the cost stays white, in step with
  // QMOnClickRise, which lets it through.
  L.ui._uiSetQMLabelTTFColor(
      needStoneFontId_, static_cast<double>(money) < r.needStone ? RGBColorRed : RGBColorWhite);
  L.ui._uiSetQMLabelTTFString(mainLevelFontId_, std::to_string(r.level));
  L.ui._uiSetQMLabelTTFString(caveMoneyId_, std::to_string(std::max<std::int64_t>(0, money)));
}

// Chooses by the end time against the server clock, not by the counted-down intervalTime; an end
// time equal to now already counts as over.
void City::QMSetMainBuildingRiseOrCancel() {
  show_main_rise(s.mainBuildingTable.endTime <= QMGetServerTime());
}

// Shows exactly one of the two buttons. Each is tested for itself because they arrive separately:
// the clear button is made with the window, while the rise button's id comes in through the
// MsgCaveMainBuildingRiseNewGuide handler.
void City::show_main_rise(bool rise) {
  mainRiseVis_ = rise;
  if (mainRiseBut_) L.host.CQMSpriteVisible(*mainRiseBut_, mainRiseVis_ ? 1 : 0);
  if (mainCancelBut_) L.host.CQMSpriteVisible(*mainCancelBut_, mainRiseVis_ ? 0 : 1);
}

// Refuses in order, first a running cool-down and then missing money, so a player short of both
// sees only the cool-down text. The money refusal opens the helper's jump instead of a message.
void City::QMOnClickRise() {
  const BuildingRecord& r = s.mainBuildingTable;
  if (r.intervalTime > 0) {
    L.ui.QMMsgTextCreateWithString(loc("冷却时间还没过"));
    return;
  }
  if (static_cast<double>(L.golbalCharData().money) < r.needStone) {
    L.ui.QMJumptoHelperSceneWithoutResource(1, caveViewId_);
    return;
  }
  // send_once holds back a second request until the named reply comes, so a double touch sends one
  // rise. Index -1 means the building itself; a tech of the tower sends its own id there.
  L.net.send_once(Prot_MyCity_Id::CS_UpGrade, {Prot_MyCity_Id::SC_OnUpGrade},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingType", MyCityBuildingType::Main},
                   {"index", -1}});
  L.host.CQMStartRequestRunning();
}

void City::OnCancelMainBuilding() {
  // The tick that counts intervalTime down goes with the window, so without one the record is
  // brought up to date before it is read.
  if (!caveViewId_) QMSetTableTime(s.mainBuildingTable);
  if (s.mainBuildingTable.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("洞天福地冷却时间已过"));
    return;
  }
  // A false return means that no question was put up, because the player chose not to be reminded;
  // the clear then goes on as if answered with 1.
  if (!L.ui._uiCreateCheckMsgBox(loc(kClearText), 1, "QMCancelMainBuilding", "QMMainBuildingClear",
                                 1)) {
    QMCancelMainBuilding(1);
  }
}

// Acts on answer 1 only and tests the cool-down a second time, since it may run out while the
// question stands. Without this second test the player could ask to pay for a clock already at
// zero.
void City::QMCancelMainBuilding(int result) {
  if (result != 1) return;
  if (!caveViewId_) QMSetTableTime(s.mainBuildingTable);
  if (s.mainBuildingTable.intervalTime <= 0) {
    L.ui.QMMsgTextCreateWithString(loc("洞天福地冷却时间已过"));
    return;
  }
  L.host.CQMStartRequestRunning();
  // The clear names its building in buildingId, whereas the rise uses buildingType. The two keys
  // are not interchangeable.
  L.net.send_once(Prot_MyCity_Id::CS_CancelCoolTime, {Prot_MyCity_Id::SC_CancelCoolTime},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingId", MyCityBuildingType::Main},
                   {"index", -1}});
}

void City::QMHideMainBuilding() {
  if (!caveViewId_) return;
  // The id is copied because deleting the sprite sets off its script destructor, which empties
  // caveViewId_.
  const int screen = *caveViewId_;
  L.host.CQMSpriteVisible(screen, 0);
  end_tick();
  L.host.CQMDelSprite(screen);
}

// ---- Collection -------------------------------------------------------------------------------

double City::QMCollectProductSeconds() const {
  // Turns the hourly income into a rate per second: 540 an hour gives 0.15.
  return main_income(s.mainBuildingTable.level, tech_level(MyCityTechType::Gold)) / 3600.0;
}

// Seconds gathered since the last collect state, stopped at the window's end. With an end 500
// seconds after the state, it gives 120 after 120 seconds and 500 after 900. A window that was
// over before the state came gives 0, not a negative time.
std::int64_t City::QMGetCollectTimeDis() const {
  const std::int64_t until = std::min(QMGetServerTime(), s.restTime);
  return std::max<std::int64_t>(0, until - s.collectRecordTime);
}

double City::QMGetCollectAllProduct() const {
  const std::int64_t now = QMGetServerTime();
  const double rate = QMCollectProductSeconds();
  // A window's end the server puts further off than one window (its clock ahead of ours) has
  // gathered nothing yet: never a negative amount.
  const std::int64_t left = std::clamp<std::int64_t>(s.restTime - now, 0, kCollectWindow);
  // The elapsed part of the window times the rate. With 3600 of 28800 seconds left at 0.15, it is
  // 25200 x 0.15 = 3780; once the end has passed, left is 0 and the full 4320 is due.
  return static_cast<double>(kCollectWindow - left) * rate;
}

void City::QMCreateCollectButton(int sprite) {
  mainBuildingObjectId_ = sprite;
  const Point size = L.host.CQMGetSpriteConSize(sprite);
  const int b = L.ui._creatUi_Button("public_tipsBut.png", "", sprite,
                                     "OnMsgClickMainBuildingCollect", 0.5, 0, size.x / 2, size.y);
  collectObjectId_ = b;
  const Point bs = L.host.CQMGetSpriteConSize(b);
  L.ui._uiCreatePicture("public_moneyflag.png", b, 0.5, 0.5, bs.x - 20, bs.y / 2);
  const int label =
      L.ui._uiCreateQMLabelTTF(b, "", "Helvetica", 22, RGBColorWhite, 50, bs.y / 2, 0.5, 0.5);
  collectFontId_ = label;
  // Button and label each get their own destructor, so each id is emptied when its node goes.
  // QMCollectUpdate needs both and stops if either is missing.
  L.host.CQMsetScriptDestructor(b, "QMCollectDestuctor");
  L.host.CQMsetScriptDestructor(label, "QMCollectFontDestuctor");
  L.host.CQMSpriteVisible(b, 1);
  // The first amount is worked out here from the level and restTime, so the button has a figure
  // even before the server's collect message arrives.
  s.collectTotal = QMGetCollectAllProduct();
  L.ui._uiSetQMLabelTTFString(label, "+" + whole(s.collectTotal));
  // The guide keeps this target by object id, so QMCollectDestuctor has to take it out again when
  // the button goes.
  L.guide.QMGuideRegTargetWithObjId(b, kGuideCollect, guide_layer::guideUILayer);
}

// Empties the whole queue in one call and plays each story once per character. The flag is kept by
// character, task and story, so a pair queued twice is found already marked the second time and
// skipped.
void City::QMPersonCityUpdate() {
  const std::string me = std::to_string(L.g.globalCharId);
  while (!s.enterCaveSessionDeque.empty()) {
    // The front entry is copied, not referenced, because pop_front destroys it while task and
    // story are still needed below.
    auto [task, story] = s.enterCaveSessionDeque.front();
    s.enterCaveSessionDeque.pop_front();
    if (L.host.scene.CQMGetWordsFlag(me, "enterPersonCityWords", task, story)) continue;
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openPlotSession, {Value(story), Value(1)});
    L.host.scene.CQMSetWordsFlag(me, "enterPersonCityWords", task, story);
  }
}

void City::QMCollectUpdate(double dt) {
  // Entry stories come before the button test, so they play even when no collect button stands.
  QMPersonCityUpdate();
  if (!collectObjectId_ || !collectFontId_) return;
  const std::int64_t now = QMGetServerTime();
  if (now < s.restTime) {
    s.goTime += dt;
    s.collectTotal = QMGetCollectAllProduct();
    // The total is renewed on each call, but the label only after more than 5 seconds. An amount
    // written by OnCollectInfo therefore stays readable for a while before the local figure
    // replaces it.
    if (s.goTime > 5) {
      s.goTime = 0;
      L.ui._uiSetQMLabelTTFString(collectFontId_, "+" + whole(s.collectTotal));
    }
  } else if (!collectEffect_) {
    // The window is over: one glow is put on the button. collectEffect_ keeps later calls from
    // adding another until OnCollectResult or the glow's own destructor empties it.
    const Point bs = L.host.CQMGetSpriteConSize(*collectObjectId_);
    const int glow = L.host.CQMSpriteNew(false);
    L.host.CQMSpriteLoadFrames(glow, "cave_collect_%1d.png", 4);
    L.host.CQMSpritePlayWith(glow, 0, 4);
    L.host.CQMAddSpriteToSprite(*collectObjectId_, glow, -1, std::nullopt);
    L.host.CQMSetSpritePosition(glow, bs.x / 2, bs.y / 2);
    L.host.CQMsetScriptDestructor(glow, "QMCollectEffectDestuctor");
    collectEffect_ = glow;
  }
  // Brings back the button that collect_now hid, after more than 5 seconds, whether or not an
  // answer has come. A failed collection relies on this to become possible again.
  if (s.isClickCollect) {
    s.collectCoolingTime += dt;
    if (s.collectCoolingTime > 5) {
      s.collectCoolingTime = 0;
      s.isClickCollect = false;
      L.host.CQMSpriteVisible(*collectObjectId_, 1);
    }
  }
}

void City::OnMsgClickMainBuildingCollect() {
  const double limit = MyCityWareHouseCopacity(s.mainBuildingTable.level);
  // Reaching the limit exactly already asks. At level 1 the limit is 505000, so holding 505000
  // brings up the question even before anything is added.
  if (limit <= static_cast<double>(L.golbalCharData().money) + s.collectTotal) {
    L.ui.QMMsgBoxCreateWithString(
        loc("强行征收将会超过当前的存储上限，超出的部分无法获取，是否继续？"), 1,
        "QMTellSeverCollect");
    return;
  }
  collect_now();
}

// Shared by the direct tap and the confirmed question. Hiding the button stops further taps at
// once, and isClickCollect starts the timer in QMCollectUpdate that shows it again.
void City::collect_now() {
  s.isClickCollect = true;
  L.net.send_once(Prot_MyCity_Id::CS_Collect, {Prot_MyCity_Id::SC_OnCollect},
                  {{"charId", Value(L.g.globalCharId)}});
  if (collectObjectId_) L.host.CQMSpriteVisible(*collectObjectId_, 0);
}

void City::OnCollectInfo(Message& m) {
  if (m.i("errorCode") != 0) {
    L.ui.QMMsgTextCreateWithString(loc("征收失败"));
    return;
  }
  // Despite its key, leftTime is a point on the server clock, the window's end, and not a number
  // of seconds. Both values are checked before any state changes, so a bad message leaves the old
  // collection as it was.
  const std::int64_t end = m.i("leftTime");
  const std::int64_t gold = m.i("goldCount");
  if (!ranges::amount(end) || !ranges::amount(gold)) {
    L._LogInfo("【Warning】", "【家园】征收信息无效");
    return;
  }
  s.collectTotal = static_cast<double>(gold);
  s.restTime = end;
  // Marks the start from which QMGetCollectTimeDis counts.
  s.collectRecordTime = QMGetServerTime();
  if (collectObjectId_ && collectFontId_) {
    L.host.CQMSpriteVisible(*collectObjectId_, 1);
    L.ui._uiSetQMLabelTTFString(collectFontId_, "+" + std::to_string(gold));
  }
  // Arms QMCollectLoop to light the icon once when this window ends.
  s.collectCanLight = true;
}

void City::OnCollectResult(Message& m) {
  const std::int64_t code = m.i("errorCode");
  if (code != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code));
    return;
  }
  L.ui.QMMsgTextCreateWithString(loc("征收成功"));
  s.collectTotal = 0;
  // The next window starts from the local reading of the server time, without waiting for a new
  // collect message. The glow is removed and its id emptied so that the next end can show it
  // again.
  s.restTime = QMGetServerTime() + kCollectWindow;
  if (collectEffect_) L.host.CQMRemoveChildFromParent(*collectEffect_);
  collectEffect_.reset();
  s.collectCanLight = true;
}

// Lights icon 4 once per armed window. Clearing collectCanLight keeps later calls from setting the
// flag again after the player has looked at it.
void City::QMCollectLoop() {
  if (!s.collectCanLight || s.restTime > QMGetServerTime()) return;
  s.collectCanLight = false;
  L.hud.icons.QMResetMainUIIconFlag(4, 1, 0);
}

void City::collect_due(FrameDue& due) const {
  // Reports the moment QMCollectLoop next has work, and reports nothing once the icon has been
  // lit.
  if (s.collectCanLight) due.at_server(s.restTime);
}

// ---- The warehouse and stove ------------------------------------------------------------------

void City::OnMsgClickWaveHouse() {
  if (waveHouseId_) return;
  s.buildingShow = 2;
  HandlerRequstSeverTime();
}

void City::QMSetWaveRoomTime() {
  QMSetTableTime(s.storgeTable);
  QMSetTableTime(s.stoveTable);
}

void City::QMShowWaveHouse() {
  const int screen = L.host.city.CQMWaveHouse();
  waveHouseId_ = screen;
  L.host.CQMsetScriptDestructor(screen, "QMWaveHouseDestructor");
  L.host.CQMCreateSceneMask(screen);
  L.host.CQMAddSpriteToInterFaceLayer(screen);
  Ui& ui = L.ui;
  auto text = [&](const std::string& t, double x, double y, double size = 20) {
    ui._uiCreateQMLabelTTF(screen, t, "Helvetica", size, RGBColorWhite, x, y, 0, 0.5);
  };
  text("万宝阁", 360, 470, 28);
  text("万宝阁里有精炼炉和仓库", 60, 430, 18);
  text("精练炉提高灵石收入，仓库提高灵石储存上限", 60, 405, 18);
  text("练精炉和仓库的最高等级受福地洞天的等级影响", 60, 40, 18);
  ui._uiCreatePicture("public_moneyflag.png", screen, 0.5, 0.5, 60, 80);
  caveMoneyId_ = place_label(screen, "", 90, 80);
  // The destructor does not empty this map, so ids left from an earlier window are dropped here.
  waveLabels_.clear();
  // Describes the two halves, so that one loop lays out both. The key is joined with "Level",
  // "Now", "After" and "Stone" to name the labels, and fill_wave_house looks up exactly these
  // names.
  const struct Half {
    const char* key;
    const char* name;
    double x;
    const char* now;
    const char* after;
  } halves[] = {{"storge", "仓库", 60, "当前存储上限", "升级后存储上限"},
                {"stove", "精炼炉", 440, "当前的收入", "升级后收入"}};
  for (const Half& h : halves) {
    const std::string k = h.key;
    ui._uiCreatePicture("cave_partner_icon_box.png", screen, 0.5, 0.5, h.x + 30, 350);
    text(h.name, h.x + 70, 360, 24);
    text("等级", h.x + 70, 330);
    waveLabels_[k + "Level"] = place_label(screen, "", h.x + 130, 330, 20);
    L.host.tasks.CQMModifyLabelColor(waveLabels_[k + "Level"], 0);
    text(h.now, h.x, 280);
    waveLabels_[k + "Now"] = place_label(screen, "", h.x + 170, 280, 20);
    text(h.after, h.x, 240);
    waveLabels_[k + "After"] = place_label(screen, "", h.x + 170, 240, 20);
    text("升级所需灵石", h.x, 200);
    waveLabels_[k + "Stone"] = place_label(screen, "", h.x + 170, 200, 20);
    text("升级冷却时间", h.x, 160);
    BuildingRecord& r = k == "storge" ? s.storgeTable : s.stoveTable;
    // Both records point at the same screen but keep their own clock label, so the two cool-downs
    // run side by side.
    r.caveId = screen;
    r.fontId = place_label(screen, QMGetTimeText(r.intervalTime), h.x + 170, 160, 20);
  }
  fill_wave_house();
}

void City::fill_wave_house() {
  BuildingRecord& w = s.storgeTable;
  BuildingRecord& st = s.stoveTable;
  // For the warehouse, incomeNow holds the storage limit and not an income; only the stove's is an
  // hourly yield.
  w.incomeNow = MyCityWareHouseCopacity(w.level);
  w.needStone = QMGetBuildingRiseStone(MyCityBuildingType::WareHouse, w.level);
  st.incomeNow = MyCityStoveProductivity(st.level);
  st.needStone = QMGetBuildingRiseStone(MyCityBuildingType::Stove, st.level);
  if (!waveHouseId_) return;
  auto put = [&](const char* key, const std::string& text) {
    // A key that was not laid out is skipped silently, so a misspelt name shows as a label that
    // stays empty.
    auto it = waveLabels_.find(key);
    if (it != waveLabels_.end()) L.ui._uiSetQMLabelTTFString(it->second, text);
  };
  put("storgeLevel", std::to_string(w.level));
  put("storgeNow", whole(w.incomeNow));
  // The value after a rise is the same formula one level up: a stove at level 3 shows 300 now and
  // 400 after.
  put("storgeAfter", whole(MyCityWareHouseCopacity(w.level + 1)));
  put("storgeStone", whole(w.needStone));
  put("stoveLevel", std::to_string(st.level));
  put("stoveNow", whole(st.incomeNow) + "/小时");
  put("stoveAfter", whole(MyCityStoveProductivity(st.level + 1)) + "/小时");
  put("stoveStone", whole(st.needStone));
  set_label(w.caveId, w.fontId, QMGetTimeText(w.intervalTime));
  set_label(st.caveId, st.fontId, QMGetTimeText(st.intervalTime));
  L.ui._uiSetQMLabelTTFString(caveMoneyId_,
                              std::to_string(std::max<std::int64_t>(0, L.golbalCharData().money)));
}

// Tests the cool-down and the level but not the money; a rise that cannot be paid is refused by
// the server's reply.
void City::MsgOnStorgeRise() {
  if (s.storgeTable.intervalTime > 0) {
    L.ui.QMMsgTextCreateWithString("冷却时间还没过");
    return;
  }
  // The main building must be strictly higher: with both at level 4 the rise is refused, while
  // warehouse 3 under main building 4 may go.
  if (s.mainBuildingTable.level <= s.storgeTable.level) {
    L.ui.QMMsgTextCreateWithString("仓库等级不能超过主建筑");
    return;
  }
  L.net.send_once(Prot_MyCity_Id::CS_UpGrade, {Prot_MyCity_Id::SC_OnUpGrade},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingType", MyCityBuildingType::WareHouse},
                   {"index", -1}});
}

void City::MsgOnStoveRise() {
  if (s.stoveTable.intervalTime > 0) {
    L.ui.QMMsgTextCreateWithString("冷却时间还没过");
    return;
  }
  // The same rule as for the warehouse, measured against the stove's own level.
  if (s.mainBuildingTable.level <= s.stoveTable.level) {
    L.ui.QMMsgTextCreateWithString("精练炉等级不能超过主建筑");
    return;
  }
  L.net.send_once(Prot_MyCity_Id::CS_UpGrade, {Prot_MyCity_Id::SC_OnUpGrade},
                  {{"charId", Value(L.g.globalCharId)},
                   {"buildingType", MyCityBuildingType::Stove},
                   {"index", -1}});
}

// Ties the names the host calls, and those given to buttons, boxes and destructors above, to these
// methods. The strings are the link, so a spelling may change only in both places together.
void City::register_main_handlers() {
  HandlerRegistry& h = L.handlers;
  h.add("OnMsgClickMainBuilding", [this] { OnMsgClickMainBuilding(); });
  h.add("QMCreateCollectButton", [this](int sprite) { QMCreateCollectButton(sprite); });
  h.add("QMCollectUpdate", [this](double dt) { QMCollectUpdate(dt); });
  h.add("QMOnClickRise", [this] { QMOnClickRise(); });
  h.add("MsgCaveMainBuildingRiseNewGuide", [this](int button) { mainRiseBut_ = button; });
  h.add("OnMsgClickMainBuildingClose", [this] { QMHideMainBuilding(); });
  h.add("QMShowCoolingTime", [] {});
  h.add("QMDelCoolingTime", [] {});
  h.add("OnCancelMainBuilding", [this] { OnCancelMainBuilding(); });
  // The box passes two numbers, and the second is the answer.
  h.add("QMCancelMainBuilding", [this](int, int result) { QMCancelMainBuilding(result); });
  h.add("OnMsgClickMainBuildingCollect", [this] { OnMsgClickMainBuildingCollect(); });
  h.add("QMTellSeverCollect", [this](int, int result) {
    if (result == 1) collect_now();
  });
  // Empties the ids that belong to the window, as later code tests them to learn whether it
  // stands. Level and end time stay in the record, so the cool-down outlives the window.
  h.add("QMCaveBuildingDestuctor", [this] {
    caveViewId_.reset();
    tickId_.reset();  // the tick node went with the window
    mainRiseBut_.reset();
    mainCancelBut_.reset();
    s.mainBuildingTable.caveId.reset();
    s.mainBuildingTable.fontId.reset();
  });
  h.add("QMCollectDestuctor", [this] {
    if (collectObjectId_) L.guide.QMGuideDeleteTargetWithObjId(*collectObjectId_);
    collectObjectId_.reset();
    // Removing the button restarts the count that QMGetCollectTimeDis reports.
    s.collectRecordTime = QMGetServerTime();
  });
  h.add("QMCollectFontDestuctor", [this] { collectFontId_.reset(); });
  h.add("QMCollectEffectDestuctor", [this] { collectEffect_.reset(); });
  h.add("OnMsgClickWaveHouse", [this] { OnMsgClickWaveHouse(); });
  h.add("MsgOnStorgeRise", [this] { MsgOnStorgeRise(); });
  h.add("MsgOnStoveRise", [this] { MsgOnStoveRise(); });
  h.add("QMHideWaveHouse", [this] {
    // Only deletes the sprite; the ids are emptied by the destructor handler below, whichever way
    // the window goes.
    if (waveHouseId_) L.host.CQMDelSprite(*waveHouseId_);
  });
  h.add("QMWaveHouseDestructor", [this] {
    waveHouseId_.reset();
    tickId_.reset();  // the tick node went with the window
    for (BuildingRecord* r : {&s.storgeTable, &s.stoveTable}) r->caveId.reset(), r->fontId.reset();
  });
  register_book_handlers();
}

}  // namespace qm
