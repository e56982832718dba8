/*
 * Keeps the player's stamina growing between server messages and sells more of it.
 * GetCharVPUpDateTime sets the end time and restarts the head bar's countdown; when that runs out,
 * __reSetCharVpTTF adds the growth to the record and starts the next round through the same method
 * until the limit is reached. The purchase box takes its price from the record when it opens, and
 * its OK button closes it before the request goes out. Both halves read their settings from
 * data_VP and the current values from the shared CharData record.
 */
#include "account/char_stamina.h"

#include <algorithm>
#include <string>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "account/char_tables.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {
namespace {

constexpr const char* kBoxContext = "购买体力弹出框";

// Replaces the first %d only and returns a text without one unchanged, so a translation that drops
// the number still displays.
std::string fill_d(std::string format, std::int64_t n) {
  auto at = format.find("%d");
  if (at != std::string::npos) format.replace(at, 2, std::to_string(n));
  return format;
}

}  // namespace

// These names must match the handler names given to the box's two buttons, which find their
// methods by them.
void CharStamina::init() {
  L.handlers.add("clickMainUIshowPopBoxBuysinewButton_ok",
                 [this](int id) { clickMainUIshowPopBoxBuysinewButton_ok(id); });
  L.handlers.add("clickMainUIshowPopBoxBuysinewButton_cancle",
                 [this](int id) { clickMainUIshowPopBoxBuysinewButton_cancle(id); });
}

// ---- Countdown ---------------------------------------------------------------------------

void CharStamina::GetCharVPUpDateTime(std::int64_t secondsLeft) {
  const auto& vp = data_VP::VP();
  std::int64_t s = std::max<std::int64_t>(0, secondsLeft);
  // Full stamina overrides the time passed in. An unknown stamina of -1 is below the limit, so its
  // countdown still runs.
  if (L.golbalCharData().vp >= vp.limit) s = 0;
  charVpUpEndtime = L.host.CQMUtilGetServerTime() + s;
  if (vp_timer_label) {
    // The label takes an int, so the seconds are capped at 1 << 30 before the cast; the end time
    // above keeps the uncapped value.
    L.host.CQMLabelTimerResetTime(*vp_timer_label,
                                  static_cast<int>(std::min<std::int64_t>(s, 1 << 30)), 2, true);
  }
}

void CharStamina::__reSetCharVpTTF(int) {
  const auto& conf = data_VP::VP();
  CharData& d = L.golbalCharData();
  // Stamina not known yet (no character detail): nothing to grow from.
  if (d.vp >= 0 && d.vp < conf.limit) {
    // The point is added before the restart because the restart looks at the new value: 298
    // becomes 299 and counts 360 seconds more, 299 becomes 300 and the countdown is set to 0.
    d.vp += conf.natrualgrowth_point;
    GetCharVPUpDateTime(conf.natrualgrowth_time);
  }
  if (vp_label) {
    L.ui._uiSetQMLabelTTFString(vp_label, std::to_string(d.vp));
    // Red is for stamina strictly above the limit; exactly 300 stays white.
    L.ui._uiSetQMLabelTTFColor(vp_label, d.vp > conf.limit ? RGBColorRed : RGBColorWhite);
  }
}

// ---- Purchase ----------------------------------------------------------------------------

std::int64_t CharStamina::price() const {
  const auto& conf = data_VP::VP();
  // -1 before the first character detail: no purchase known yet today.
  std::int64_t done = std::max<std::int64_t>(0, L.golbalCharData().vpBuyCount);
  // With both costs at 10, three purchases made give 10 + 3 x 10 = 40. The day's purchase limit is
  // not checked here.
  return conf.buy_cost1 + done * conf.buy_cost2;
}

void CharStamina::QMMainUIshowPopBoxBuysinew() {
  close_box();  // one box at a time
  const auto& conf = data_VP::VP();
  Ui& ui = L.ui;
  constexpr double kW = 420, kH = 230;
  UiPair pop = ui._uiCreatePopBox(kW, kH);
  box_ = pop.first;
  L.host.CQMAddSpriteToMsgBoxLayer(pop.first);
  L.host.CQMCreateSceneMask(pop.first);
  // The box's frame stands centred on (512, 384) inside the pop-up node.
  const double left = 512 - kW / 2, top = 384 + kH / 2;

  // First line: 需要消耗 <price> [diamond] 购买40体力, centred.
  const double y1 = top - 60;
  // The four parts are created at x 0 with a left anchor, since their widths are known only once
  // they exist; the loop below moves them.
  int need = ui._uiCreateQMLabelTTF(pop.first, L.NSLocalizedString("需要消耗", kBoxContext), "", 22,
                                    RGBColorWhite, 0, y1, 0, 0.5);
  int cost = ui._uiCreateQMLabelTTF(pop.first, std::to_string(price()), "", 22, RGBColorYellow, 0,
                                    y1, 0, 0.5);
  int diamond = ui._uiCreatePicture("public_diamondflag.png", pop.first, 0, 0.5, 0, y1);
  int buy = ui._uiCreateQMLabelTTF(
      pop.first, fill_d(L.NSLocalizedString("购买%d体力", kBoxContext), conf.buy_point), "", 22,
      RGBColorWhite, 0, y1, 0, 0.5);
  const double gap = 6;
  const double wNeed = ui._uiGetQMLabelTTFWidth(need), wCost = ui._uiGetQMLabelTTFWidth(cost);
  const double wDiamond = L.host.CQMGetSpriteConSize(diamond).x;
  const double wBuy = ui._uiGetQMLabelTTFWidth(buy);
  // Four parts have three gaps. Widths of 88, 22, 30 and 110 make 250 + 18 = 268, so the row
  // starts at 512 - 134 = 378 and the second part stands at 378 + 88 + 6 = 472.
  double x = 512 - (wNeed + wCost + wDiamond + wBuy + 3 * gap) / 2;
  for (auto [id, w] : {std::pair{need, wNeed}, std::pair{cost, wCost}, std::pair{diamond, wDiamond},
                       std::pair{buy, wBuy}}) {
    L.host.CQMSetSpritePosition(id, x, y1);
    x += w + gap;
  }

  // Second line and the lines that part them.
  ui._uiCreatePicture("public_line.png", pop.first, 0.5, 0.5, 512, top - 95);
  ui._uiCreateQMLabelTTF(pop.first, L.NSLocalizedString("是否继续？", kBoxContext), "", 22,
                         RGBColorWhite, 512, top - 125, 0.5, 0.5);
  ui._uiCreatePicture("public_line.png", pop.first, 0.5, 0.5, 512, top - 155);

  ui._creatUi_Button("sceneLoadTexture/btn_OK_%04d.png", "", pop.first,
                     "clickMainUIshowPopBoxBuysinewButton_ok", 0.5, 0.5, left + kW / 4,
                     top - kH + 35, {}, 2);
  ui._creatUi_Button("sceneLoadTexture/btn_cancel_%04d.png", "", pop.first,
                     "clickMainUIshowPopBoxBuysinewButton_cancle", 0.5, 0.5, left + 3 * kW / 4,
                     top - kH + 35, {}, 2);
}

void CharStamina::close_box() {
  if (!box_) return;
  int id = *box_;
  // The member is cleared before the node is removed, so box() does not name a node that is being
  // taken down.
  box_.reset();
  L.ui._uiRemoveFromParent(id);
}

void CharStamina::clickMainUIshowPopBoxBuysinewButton_ok(int) {
  close_box();
  sBbuySinew();
}

void CharStamina::clickMainUIshowPopBoxBuysinewButton_cancle(int) {
  close_box();
}

// The request carries no price or count, just its message id. The busy indicator started here is
// left running for the reply to end.
void CharStamina::sBbuySinew() {
  L.net.send(protCharVPBuy_C2S_Id);
  L.host.CQMStartRequestRunning();
}

}  // namespace qm
