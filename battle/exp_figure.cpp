// The experience figure (the exp icon, the amount and its VIP and experience-buff bonuses, or
// the VIP 1 hint) and the experience-buff push.
#include <algorithm>
#include <cmath>

#include "account/char_module.h"
#include "battle/battle.h"
#include "battle/screen.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {
// Builds a small sprite that shows an experience amount beside an icon with the bonuses it earns,
// and takes in the percentage behind one of them. QMCreateExternValueFont makes the icon and
// labels under these tags, and QMSetExternValueFont finds them again by tag to show another
// amount. Both fill the bonus labels through set_bonus_texts and then place them with
// QMChangeExorismAllFontPos, in that order because the layout measures the finished texts.
// QMS2CExpBuff stores a pushed percentage in the character data, from which later texts are
// computed.
constexpr int kTagIcon = 1000, kTagAmount = 1001, kTagVip = 1002, kTagBuff = 1003, kTagHint = 1004;
// Percentages the push may carry; outside them the old value stays.
constexpr std::int64_t kMinCoefficient = -1000, kMaxCoefficient = 10000;
}  // namespace

std::int64_t BattleScreen::QMGetExpValueByVip(std::int64_t value) {
  const double ratio = neighbours.vip_exp_ratio(vip_level());
  // The 1e-6 lifts a product that falls just short of a whole number in binary: 100 x 0.29 comes
  // out as 28.999999999999996 and must give 29, not 28.
  return static_cast<std::int64_t>(std::floor(static_cast<double>(value) * ratio + 1e-6));
}

std::int64_t BattleScreen::QMGetExorcismValue() const {
  return L.golbalCharData().exorcism;
}

// value x percent / 100, rounded down, held within the amounts: an experience as large as an
// amount times the largest percentage does not fit 64 bits, so the hundreds and the rest are
// multiplied apart.
std::int64_t BattleScreen::QMGetExpValueByExorcism(std::int64_t value) {
  constexpr std::int64_t top = ranges::kAmountMax;
  value = std::clamp(value, -top, top);
  // Held to the push's bounds again here, so that the product below stays within 64 bits whatever
  // the character data holds.
  const std::int64_t percent = std::clamp(QMGetExorcismValue(), kMinCoefficient, kMaxCoefficient);
  const std::int64_t rest = value % 100 * percent;  // |rest| < 100 x 10000
  // Integer division drops toward zero, so a negative rest is rounded down by hand. 250 at 15
  // percent: the rest is 50 x 15 = 750, giving 7, and 2 x 15 + 7 = 37. 50 at -15 percent: -750
  // gives -(849 / 100) = -8, the floor of -7.5.
  const std::int64_t floorRest = rest >= 0 ? rest / 100 : -((-rest + 99) / 100);
  const std::int64_t p = value / 100 * percent + floorRest;  // |p| < 2^53 x 100
  return std::clamp(p, -top, top);
}

// Writes the three bonus labels without moving them. Both bonuses are taken from the same plain
// value, so they do not compound. The VIP bonus and the VIP 1 hint exclude each other; a label
// with nothing to say gets an empty text and stays in the figure for the next update.
void BattleScreen::set_bonus_texts(int vipLabel, int buffLabel, int hintLabel, std::int64_t value) {
  const std::string wan = loc("万", "战斗结算");
  const bool vip = vip_level() > 0;
  L.ui._uiSetQMLabelTTFString(vipLabel,
                              vip ? "+VIP" + QMSetDataToWan(QMGetExpValueByVip(value), wan) : "");
  L.ui._uiSetQMLabelTTFString(
      buffLabel, QMGetExorcismValue() > 0
                     ? loc("+降魔", "降魔") + QMSetDataToWan(QMGetExpValueByExorcism(value), wan)
                     : "");
  std::string hint;
  if (!vip) {
    char text[128];
    std::snprintf(text, sizeof text, loc("(VIP1可获得%d%%加成)", "vip").c_str(),
                  QMGetVipOneExpAdd());
    hint = text;
  }
  L.ui._uiSetQMLabelTTFString(hintLabel, hint);
}

// Places the labels according to the bonuses that apply and returns the width its callers give the
// figure. pos is the x right after the amount, startX the x where the amount begins. The texts
// must be set beforehand, as widths are read from the labels.
double BattleScreen::QMChangeExorismAllFontPos(int amount, int vipLabel, int buffLabel,
                                               int hintLabel, double pos, double h, double startX,
                                               bool twoLines) {
  const double y = h / 2 - 2;
  const bool vip = vip_level() > 0, buff = QMGetExorcismValue() > 0;
  auto W = [&](int id) { return L.ui._uiGetQMLabelTTFWidth(id); };
  auto H = [&](int id) { return L.ui._uiGetQMLabelTTFHeight(id); };
  auto at = [&](int id, double x, double yy) { L.host.CQMSetSpritePosition(id, x, yy); };
  for (int id : {vipLabel, buffLabel, hintLabel}) at(id, pos, y);
  const double amountW = W(amount);
  // The first bonus on the amount's line, the second after it or on the line below.
  auto pair = [&](int first, int second) {
    at(first, pos, y);
    if (twoLines) {
      // y grows upward, so the line below is y less the first label's height; it starts under the
      // amount, not under the first bonus.
      at(second, startX, y - H(first));
      return pos + std::max(amountW + W(first), W(second));
    }
    at(second, pos + W(first), y);
    return pos + W(vipLabel) + W(buffLabel) + W(hintLabel);
  };
  if (vip && buff) return pair(vipLabel, buffLabel);
  if (buff) return pair(buffLabel, hintLabel);
  // Without the buff one label remains: the VIP bonus, or the hint for a player who is not VIP.
  const int only = vip ? vipLabel : hintLabel;
  at(only, pos, y);
  if (!twoLines) return pos + W(vipLabel) + W(buffLabel) + W(hintLabel);
  return pos + amountW + W(only);
}

int BattleScreen::QMCreateExternValueFont(std::int64_t value, double iconScale,
                                          std::optional<int> parent, double fontSize,
                                          double anchorX, double anchorY, double x, double y,
                                          bool twoLines) {
  const int figure = L.host.CQMSpriteNew(false);
  const int icon =
      L.ui._uiCreatePicture("public_expflag.png", figure, 0, 0, 0, 0, 0, false, kTagIcon);
  L.host.CQMSpriteSetScale(icon, iconScale);
  const double w = L.host.CQMGetSpriteConSizeW(icon) * iconScale;
  const double h = L.host.CQMGetSpriteConSizeH(icon) * iconScale;
  const double startX = w + 5, lineY = h / 2 - 2;
  const std::string wan = loc("万", "战斗结算");
  auto label = [&](const std::string& text, int colour, double lx, int tag) {
    const int id =
        L.ui._uiCreateQMLabelTTF(figure, text, "Helvetica", fontSize, colour, lx, lineY, 0, 0.5);
    L.host.CQMSpriteSetTag(id, tag);
    return id;
  };
  const int amount = label(QMSetDataToWan(value, wan), RGBColorWhite, startX, kTagAmount);
  const double pos = startX + L.ui._uiGetQMLabelTTFWidth(amount);
  const int vipL = label("", RGBColorGreen, pos, kTagVip);
  const int buffL = label("", RGBColorGreen, pos, kTagBuff);
  const int hintL = label("", RGBColorGreen, pos, kTagHint);
  const double lineH = L.ui._uiGetQMLabelTTFHeight(vipL);
  set_bonus_texts(vipL, buffL, hintL, value);
  const double width =
      QMChangeExorismAllFontPos(amount, vipL, buffL, hintL, pos, h, startX, twoLines);
  L.host.CQMSetSpriteAnchorPoint(figure, anchorX, anchorY);
  L.host.CQMSetSpritePosition(figure, x, y);
  L.host.CQMSpriteSetContentSize(figure, width, std::max(h, lineH));
  // With no parent the figure is returned loose and the caller attaches it, as QMCreateBatFinished
  // does.
  if (parent) L.host.CQMAddSpriteToSprite(*parent, figure, 0, std::nullopt);
  return figure;
}

void BattleScreen::QMSetExternValueFont(int figure, std::int64_t value, bool twoLines) {
  const int amount = L.host.CQMGetChildByTag(figure, kTagAmount);
  const int vipL = L.host.CQMGetChildByTag(figure, kTagVip);
  const int buffL = L.host.CQMGetChildByTag(figure, kTagBuff);
  const int hintL = L.host.CQMGetChildByTag(figure, kTagHint);
  // An id of 0 means no such child; a sprite lacking one of the four labels is left untouched.
  if (!amount || !vipL || !buffL || !hintL) return;
  set_bonus_texts(vipL, buffL, hintL, value);
  const int icon = L.host.CQMGetChildByTag(figure, kTagIcon);
  if (!icon) return;
  const double scale = L.host.CMQSpriteGetScale(icon);
  const double w = L.host.CQMGetSpriteConSizeW(icon) * scale;
  const double h = L.host.CQMGetSpriteConSizeH(icon) * scale;
  const double startX = w + 5;
  // The new amount goes in before its width is read, since pos depends on it.
  L.ui._uiSetQMLabelTTFString(amount, QMSetDataToWan(value, loc("万", "战斗结算")));
  L.host.CQMSetSpritePosition(amount, startX, L.host.CQMGetSpritePosition(amount).y);
  const double pos = startX + L.ui._uiGetQMLabelTTFWidth(amount);
  const double lineH = L.ui._uiGetQMLabelTTFHeight(amount);
  const double width =
      QMChangeExorismAllFontPos(amount, vipL, buffL, hintL, pos, h, startX, twoLines);
  L.host.CQMSpriteSetContentSize(figure, width, std::max(h, lineH));
}

// Checks both fields before storing either, so a push with one bad field leaves the old percentage
// and id in place.
void BattleScreen::QMS2CExpBuff(int, Message& m) {
  const Value& c = m.get("Coefficient");
  const Value& b = m.get("BuffId");
  if (!c.is_number() || c.as_int() < kMinCoefficient || c.as_int() > kMaxCoefficient) {
    L._LogInfo("【Warning】", "【战斗】experience buff percent out of range: " + c.as_text());
    return;
  }
  if (!b.is_number() || b.as_int() < 0) {
    L._LogInfo("【Warning】", "【战斗】experience buff id out of range: " + b.as_text());
    return;
  }
  L.golbalCharData().exorcism = c.as_int();
  L.character.globalBufferId = b.as_int();
  neighbours.QMResetMainUIExorcismBuff();
}

}  // namespace qm
