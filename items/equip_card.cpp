#include "items/equip_card.h"

#include <algorithm>
#include <cmath>

#include "items/bag_texts.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

std::string number_text(double v) {
  // The finite test and the bound come before the cast, which is undefined for values outside the
  // integer's range. Thus 3.0 gives "3", while 2.5, infinities and NaN go to Value.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) {
    return std::to_string(static_cast<std::int64_t>(v));
  }
  return Value(v).as_text();
}

// Subtracts two world positions, so a scale or rotation of node does not enter the result.
Spot position_in(Logic& L, int touched, int node) {
  Point t = L.host.CQMGetSpriteWorldPostion(touched);
  Point n = L.host.CQMGetSpriteWorldPostion(node);
  return {t.x - n.x, t.y - n.y};
}

EquipDetail template_record(std::int64_t templateId) {
  EquipDetail d;
  d.id = templateId;
  d.dId = -1;
  d.enhancedLevel = 0;
  d.price = 0;
  // One -1, an open socket, for each socket of the template. The max keeps a negative number from
  // turning into a huge size.
  d.gem.assign(static_cast<std::size_t>(std::max(0, getEquipData_RoleNum(templateId).value_or(0))),
               -1);
  int suit = getEquipData_SuitId(templateId).value_or(0);
  // The data use 0 for no suit, the record uses -1, which is what the card tests for.
  d.suitId = suit == 0 ? -1 : suit;
  return d;
}

namespace {

constexpr const char* kFont = "Arial";

// The drawing state of one card: y is the height reached so far. With the default anchors a label
// hangs from its top-left corner, so y is the top edge of a line.
struct Card {
  Logic& L;
  int sprite;
  double y = 0;

  int text(const std::string& t, double x, double at, int colour, double size = 18, double ax = 0,
           double ay = 1) {
    return L.ui._uiCreateQMLabelTTF(sprite, t, kFont, size, colour, x, at, ax, ay);
  }
  // A caption and, behind it, its value.
  void pair(const std::string& caption, const std::string& value, double at, int colour) {
    int c = text(caption, 35, at, RGBColorWhite);
    // The value follows the measured caption: a caption 54 wide puts it at 35 + 54 + 10 = 99.
    text(value, 35 + L.ui._uiGetQMLabelTTFWidth(c) + 10, at, colour);
  }
  std::string attr_name(std::int64_t id) {
    return L.items.neighbours.getAttributeData_AttributeName(id);
  }
};

}  // namespace

TipCard build_equip_card(Logic& L, const EquipDetail& d, bool template_only) {
  Items& I = L.items;
  const CharData& me = I.me();
  int sprite = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(sprite, 0, 0);
  Card c{L, sprite};
  const std::int64_t tm = d.id;
  const std::int64_t level = template_only ? 0 : d.enhancedLevel;

  // Title: name, strengthen level and limit.
  std::string title = L.ui.getResourcesName(tm) + "   +" + std::to_string(level) + "/" +
                      std::to_string(getEquipData_StrengthenLimit(tm).value_or(0));
  L.ui._uiCreateQMLabelTTF(sprite, title, kFont, 24, L.ui.QMGetItemQualityColor(tm), 35, -10, 0, 1,
                           true);
  int box = L.ui._uiCreatePicture("public_iconbox.png", sprite, 0.5, 1, 300, -65);
  Point bs = L.host.CQMGetSpriteConSize(box);
  int icon = L.ui._uiCreatePicture(L.ui.getResourcesIcon(tm), box, 0.5, 0.5, bs.x / 2, bs.y / 2);
  L.ui.QMDrawItemQualityBox(tm, icon);

  // Classes, level and position.
  std::vector<int> classes = equip_classes(tm);
  bool any = false;
  std::string names;
  for (int cl : classes) {
    // Class 0 stands for every class; if it is in the list, the collected names are dropped in
    // favour of text 35.
    if (cl == 0) {
      any = true;
      continue;
    }
    std::string n = L.ui.getOccData_OccName(cl);
    if (!names.empty()) names += ",";
    names += n;
  }
  std::string occText = any ? I.QMBagPstr(35) : names;
  bool mayWear = any || equip_class_allowed(tm, me.classId);
  c.pair(I.QMBagPstr(34), occText, -40, mayWear ? RGBColorWhite : RGBColorRed);
  int useLv = getEquipData_UseLevel(tm).value_or(0);
  std::string lvText = fill_text(I.QMBagPstr(template_only ? 40 : 24), {std::to_string(useLv)});
  // Red marks a level too low: with a needed level of 30, a player at 29 sees red and one at 30
  // white.
  c.pair(I.QMBagPstr(36), lvText, -63, me.lv < useLv ? RGBColorRed : RGBColorWhite);
  c.pair(I.QMBagPstr(37), getEquipPos_Desc(getEquipData_Position(tm).value_or(0)), -86,
         RGBColorWhite);
  // The three pairs above used fixed heights; y catches up here, so the first attribute lands at
  // -109.
  c.y = -86;

  // Base attributes with the strengthen bonus.
  std::vector<EquipBaseAttr> base = getEquipData_Attribute1(tm);
  for (const auto& a : base) {
    c.y -= 23;
    std::string line = c.attr_name(a.id);
    if (template_only) {
      line += " :   " + number_text(a.base);
    } else {
      line += "：   " + number_text(a.base);
      // The bonus is rounded down and shown beside the base, not added to it: level 3 with a gain
      // of 2.5 shows +7.
      if (level > 0) line += "  +" + number_text(std::floor(level * a.gain));
    }
    c.text(line, 35, c.y, RGBColorWhite);
  }
  c.y -= 30;

  if (template_only) {
    int count = getEquipData_AttCount(tm).value_or(0);
    c.text(fill_text(I.QMBagPstr(33), {std::to_string(count)}), 35, c.y, RGBColorGreen);
    c.y -= 30;
  } else if (!d.arr.empty()) {
    for (std::size_t k = 0; k < d.arr.size(); ++k) {
      // Steps between lines, not before the first, which already stands at y. Three attributes
      // thus take 46, plus the closing 30.
      if (k) c.y -= 23;
      const RandomAttr& a = d.arr[k];
      std::string line = c.attr_name(a.type) + "  +" + number_text(a.value) + "   " +
                         fill_text(I.QMBagPstr(39), {std::to_string(a.star)});
      c.text(line, 35, c.y, RGBColorGreen);
    }
    c.y -= 30;
  }

  // Sockets, with the reiki bonus of each gem.
  if (!d.gem.empty()) {
    for (std::size_t k = 0; k < d.gem.size(); ++k) {
      // The step comes at the top of the loop so that the continue for an open socket cannot skip
      // it.
      if (k) c.y -= 25;
      int slot = L.ui._uiCreatePicture("itemBox_tipsgembox.png", sprite, 0, 1, 35, c.y);
      Point ss = L.host.CQMGetSpriteConSize(slot);
      double mid = c.y - ss.y / 2;
      // A bare template shows each socket as open, whatever its record holds.
      std::int64_t gem = template_only ? -1 : d.gem[k];
      if (gem < 0) {
        c.text(I.QMBagPstr(38), 65, mid, RGBColorWhite, 18, 0, 0.5);
        continue;
      }
      int gi =
          L.ui._uiCreatePicture(L.ui.getResourcesIcon(gem), slot, 0.5, 0.5, ss.x / 2, ss.y / 2);
      Point gs = L.host.CQMGetSpriteConSize(gi);
      // Scales the icon to a width of 20, so one 80 wide gets 0.25; the test avoids dividing by
      // zero.
      if (gs.x > 0) L.host.CQMSpriteSetScale(gi, 20 / gs.x);
      int kind = getGemData_Kind(gem).value_or(0);
      AttrValues values = getGemData_Atrribute(gem);
      double value = 0;
      auto it = values.find(kind);
      // The last value listed for the gem's kind is used; with none listed the line shows 0.
      if (it != values.end() && !it->second.empty()) value = it->second.back();
      std::string line = c.attr_name(kind) + "：  " + number_text(value);
      if (d.reikilv > 0) {
        double percent = I.neighbours.getReikiData_Value(d.reikilv);
        // Rounded down as well: 15 percent of 50 is 7.5 and shows +7.
        line += "+" + number_text(std::floor(percent / 100 * value));
      }
      c.text(line, 65, mid, RGBColorWhite, 18, 0, 0.5);
    }
    c.y -= 30;
  }

  // The suit: its parts, the ones worn in yellow, and its bonuses.
  if (d.suitId != -1 && data_suit_suit(d.suitId)) {
    // The title's place is kept now and drawn after the parts, because its worn count is known
    // only then.
    const double titleY = c.y;
    int worn = 0;
    std::vector<std::vector<int>> parts = getSuitData_Part(d.suitId);
    for (const auto& part : parts) {
      c.y -= 23;
      // The last id of the part among the pieces worn is the one named; each one counts.
      std::optional<int> shown;
      for (int id : part) {
        if (std::find(d.suit.begin(), d.suit.end(), id) != d.suit.end()) {
          shown = id;
          ++worn;
        }
      }
      if (shown) {
        c.text(L.ui.getResourcesName(*shown), 35, c.y, RGBColorYellow);
      } else if (!part.empty()) {
        // With no id of the part worn, its first id is named in gray. An empty part draws nothing
        // but still takes a line and counts in the total.
        c.text(L.ui.getResourcesName(part.front()), 35, c.y, RGBColorGray);
      }
    }
    std::string t = getSuitData_Name(d.suitId).value_or("") + "(" + std::to_string(worn) + "/" +
                    std::to_string(parts.size()) + ")";
    int titleLabel = c.text(t, 35, titleY, RGBColorYellow);
    double lastHeight = L.ui._uiGetQMLabelTTFHeight(titleLabel);
    double lineY = c.y - 23;
    bool first = true;
    for (int n = 2; n <= 5; ++n) {
      std::optional<std::string> desc = suit_bonus_text(d.suitId, n);
      // A missing bonus takes no room. An empty text is skipped for 5 pieces only; for 2 to 4 its
      // number is still drawn.
      if (!desc || (n == 5 && desc->empty())) continue;
      // Bonus texts wrap at a width of 324, so each label is placed by the measured height of the
      // one before.
      if (!first) lineY -= lastHeight;
      first = false;
      int colour = worn >= n ? RGBColorGreen : RGBColorGray;
      int l = L.ui._uiCreateQMLabelTTFWithRect(sprite, "(" + std::to_string(n) + ") " + *desc,
                                               kFont, 18, 324, 0, 1, 1, colour, 35, lineY, 0, 1);
      lastHeight = L.ui._uiGetQMLabelTTFHeight(l);
      c.y = lineY;
    }
    // y is the top of the last bonus, so its height is taken off here. If no bonus was drawn, the
    // title's height serves instead.
    c.y -= lastHeight + 3;
  }

  TipCard card{sprite, kTipWidth, 0};
  if (template_only) {
    // y is negative, so subtracting it gives the length used: -300 makes a height of 315.
    card.height = 15 - c.y;
    return card;
  }
  int priceBox = L.ui._uiCreatePicture("public_itemcountbox.png", sprite, 0.5, 1, 197, c.y);
  Point ps = L.host.CQMGetSpriteConSize(priceBox);
  double mid = ps.y / 2;
  L.ui._uiCreateQMLabelTTF(priceBox, I.QMBagPstr(41), kFont, 18, RGBColorWhite, 60, mid, 1, 0.5);
  L.ui._uiCreateQMLabelTTF(priceBox, std::to_string(d.price), kFont, 18, RGBColorWhite, 110, mid,
                           0.5, 0.5);
  L.ui._uiCreatePicture("public_moneyflag.png", priceBox, 0, 0.5, 165, mid);
  // Larger than for a template by 40, as the price box hangs below y: -300 makes 355.
  card.height = 55 - c.y;
  return card;
}

}  // namespace qm
