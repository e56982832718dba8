// The battle result box, opened after a live battle's end effect, and the small services it
// shares: the ten-thousand text, the item-list parser and the VIP 1 experience percent.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/screen.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {

namespace {
// Shows a finished battle's rewards in a box and leaves the battle when it is closed.
// QMCreateBatFinished reads the message, sizes the box first and then draws the rewards and items
// into it, so the two passes must agree on order and spacing. The close button and a hidden timer
// both end in QMExitBat, which releases the sprite sheet, may show the VIP hint and calls
// OnBattleExit. batui_finishBox_uiId tells whether a box is open.
const char* const kSheet = "uitexture/batFinished/batFinished.plist";
constexpr int kWhite = 0xFFFFFF;

// "No items" may come as nil, the number -1 or one of three texts; these must be caught before
// QMGetItemList.
bool item_list_empty(const Value& v) {
  if (v.is_nil()) return true;
  if (v.is_number()) return v.as_int() == -1;
  const std::string t = v.as_text();
  return t.empty() || t == "empty" || t == "-1";
}

// A reward amount the box may compute with (bonus percentages multiply it); one beyond the
// range counts as none.
std::int64_t amount(const Message& m, const char* field) {
  const Value& v = m.get(field);
  if (!v.is_number()) return 0;
  return ranges::amount(v.as_int()) ? v.as_int() : 0;
}
}  // namespace

std::string QMSetDataToWan(std::int64_t num, const std::string& wan) {
  // Rounds down to whole ten-thousands: 9999 stays "9999", 25999 gives 2 and the unit. Negative
  // numbers are written in full.
  if (num < 10000) return std::to_string(num);
  return std::to_string(num / 10000) + wan;
}

std::vector<BatItemEntry> QMGetItemList(const std::string& text) {
  std::vector<BatItemEntry> out;
  for (const std::string& piece : QMUtilStringSplit(text, ";")) {
    if (piece.empty()) continue;
    auto f = QMUtilStringSplit(piece, ",");
    Value id, count;
    // A piece that does not start with two numbers is dropped and the rest kept: "101,2;x,1;205"
    // gives one entry, 101 with count 2. Fields after the second are ignored.
    if (f.size() < 2 || !parse_number(f[0], id) || !parse_number(f[1], count)) continue;
    out.push_back({id.as_int(), count.as_int()});
  }
  return out;
}

int BattleScreen::vip_level() const {
  return static_cast<int>(L.golbalCharData().vipLevel);
}

int BattleScreen::QMGetVipOneExpAdd() {
  // The small epsilon keeps a ratio such as 0.29 at 29 percent despite its binary form.
  return static_cast<int>(std::floor(neighbours.vip_exp_ratio(1) * 100 + 1e-9));
}

std::optional<int> BattleScreen::QMCreateBatFinished(const Message& msg) {
  // Logs alone: amount() below turns an out-of-range reward into 0, and the others are still
  // shown.
  for (const char* f : {"exp", "soul", "gold", "know", "honor"}) {
    const Value& v = msg.get(f);
    if (v.is_number() && !ranges::amount(v.as_int())) {
      L._LogInfo("【Warning】",
                 "【战斗】reward " + std::string(f) + " out of range: " + v.as_text());
    }
  }
  // Kept past the box's life for QMExitBat, which hints at the VIP bonus when there was
  // experience.
  batui_finishBox_exp = amount(msg, "exp");
  const Message m = msg;  // the box works on its own copy
  const std::int64_t exp = amount(m, "exp"), soul = amount(m, "soul"), gold = amount(m, "gold"),
                     know = amount(m, "know"), honor = amount(m, "honor");
  const std::vector<BatItemEntry> items = item_list_empty(m.get("itemList"))
                                              ? std::vector<BatItemEntry>{}
                                              : QMGetItemList(m.s("itemList"));
  if (exp == 0 && soul == 0 && gold == 0 && honor == 0 && know == 0 && items.empty()) {
    batui_finishBox_exp = 0;
    // With nothing to show no box is made, so the battle is left from here, before the sprite
    // sheet is loaded.
    L.battle.OnBattleExit();
    return std::nullopt;
  }
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  const std::string wan = loc("万", "战斗结算");

  // Sizing.
  double height = 220, firstRow = 152, B = 95;
  int count = 0, slot = 0;
  std::optional<int> figure;
  if (exp != 0) {
    ++count;
    figure = QMCreateExternValueFont(exp, 1.5, std::nullopt, 24, 0, 0, 0, 0, true);
    const double fw = L.host.CQMGetSpriteConSizeW(*figure);
    firstRow = 152 + fw;
    // Columns are 190 + B apart. Without VIP the figure carries the hint, so B makes the step
    // equal to its width: 400 wide gives B = 210 and a step of 400.
    if (vip_level() == 0) B = fw - 190;
    ++slot;
  }
  auto text_width = [&](std::int64_t value) {
    // A loose label, made to be measured and then deleted.
    const int label = L.ui._uiCreateQMLabelTTF({}, QMSetDataToWan(value, wan), "Helvetica", 24,
                                               kWhite, 0, 0, 0, 0);
    const double w = L.ui._uiGetQMLabelTTFWidth(label);
    L.host.CQMSpriteDelete(label);
    return w;
  };
  struct Reward {
    std::int64_t value;
    const char* icon;
  };
  std::vector<Reward> others;
  for (const Reward& r :
       {Reward{soul, "public_soulflag.png"}, Reward{gold, "public_moneyflag.png"},
        Reward{know, "public_yueli.png"}, Reward{honor, "public_honorflag.png"}}) {
    if (r.value == 0) continue;
    const bool secondRowKind =
        r.icon == std::string("public_yueli.png") || r.icon == std::string("public_honorflag.png");
    ++count;
    // The width up to the end of this reward's text: 152 is two side margins of 76, and 55 is the
    // text's offset from its icon. With slot 1, B = 95 and a text 60 wide it is 207 + 60 + 285 =
    // 552. know and honor count while they still fall among the first three; soul and gold cannot
    // come later than third.
    if (!secondRowKind || slot < 3) firstRow = 152 + 55 + text_width(r.value) + slot * (190 + B);
    ++slot;
    others.push_back(r);
  }
  if (count >= 4) height += 50;
  double itemsWidth = 152;
  const int n = static_cast<int>(items.size());
  const int shown = std::min(n, 5);
  if (n > 0) {
    // Frames are 108 wide with gaps of 40: three take 324 + 80, and 556 with the margins.
    itemsWidth = 152 + shown * 108 + (shown - 1) * 40;
    height += 158;
    if (n > 5) height += 100;
  }
  if (count == 0) height -= 40;
  const double width = std::max(firstRow, itemsWidth);
  // Half of what the items add to the width goes before the rewards, which keeps them centred.
  const double x0 = 76 + (width - firstRow) / 2;

  // The box.
  const int box = L.ui._uiCreateScale9Sprite(0, 0, 0, 0, width, height,
                                             "public_public_9scale_Background_1.png");
  // The handler of that name clears the box and timer ids, so a later click or tick finds no box.
  L.host.CQMsetScriptDestructor(box, "QMBatFinishedDestuctor");
  L.ui._uiCreatePicture("bat_finished_jiesuan.png", box, 0.5, 0.5, width / 2, height + 20);
  const Point c = L.host.CQMWinCenter();
  L.host.CQMSetSpritePos(box, c.x - width / 2, c.y - height / 2);
  L.host.CQMAddSpriteToMsgBoxLayer(box);
  batui_finishBox_uiId = box;
  const int timer = L.ui._uiCreateTimerLabelTTF(3, "Helvetica", 23, kWhite, 6, true, 0, 0, 0, 0,
                                                box, 0, "QMBatFinishedUpdate");
  L.host.CQMSpriteVisible(timer, 0);
  finishBox_timer = timer;
  L.ui._uiCreatePicture("public_decorate_3.png", box, 0, 1, -16, height + 22);
  L.ui._uiCreatePicture("public_decorate_3.png", box, 1, 1, width + 16, height + 22, 0, false, {},
                        true);

  // Rewards: three in the first row, the fourth and fifth in the second.
  int placed = 0;
  double lastRowY = height - 100;
  // Gives the next reward its corner, in the same order as the sizing: the fourth is back at x0,
  // on the row at height - 170.
  auto place = [&](double& x, double& y) {
    ++placed;
    const int s = placed <= 3 ? placed : placed - 3;
    y = placed <= 3 ? height - 100 : height - 170;
    x = x0 + (s - 1) * (190 + B);
    lastRowY = y;
  };
  if (figure) {
    double x = 0, y = 0;
    place(x, y);
    L.host.CQMAddSpriteToSprite(box, *figure, 0, std::nullopt);
    L.host.CQMSetSpritePosition(*figure, x, y);
  }
  for (const Reward& r : others) {
    double x = 0, y = 0;
    place(x, y);
    const int icon = L.ui._uiCreatePicture(r.icon, box, 0, 0, x, y);
    L.host.CQMSpriteSetScale(icon, 1.5);
    L.ui._uiCreateQMLabelTTF(box, QMSetDataToWan(r.value, wan), "Helvetica", 24, kWhite, x + 55,
                             y + 8, 0, 0);
  }

  // Items.
  if (n > 0) {
    // 130 below the last reward row used, or at a fixed height when there are items alone.
    const double rowY = placed > 0 ? lastRowY - 130 : height - 180;
    double fx = (width - (shown * 108 + (shown - 1) * 40)) / 2;
    for (int i = 0; i < shown; ++i, fx += 148) {
      const BatItemEntry& it = items[static_cast<std::size_t>(i)];
      const int frame = L.ui._uiCreatePicture("public_equipbox.png", box, 0, 0, fx, rowY);
      const double fw = L.host.CQMGetSpriteConSizeW(frame), fh = L.host.CQMGetSpriteConSizeH(frame);
      L.ui._uiCreateQMLabelTTF(frame, L.ui.getResourcesName(it.itemId), "Helvetica", 22, kWhite,
                               fw / 2, -10, 0.5, 1);
      const int icon =
          L.ui._uiCreatePicture(L.ui.getResourcesIcon(it.itemId), frame, 0.5, 0.5, fw / 2, fh / 2);
      L.ui._uiCreateQMLabelTTF(icon, std::to_string(it.count), "Helvetica", 24, kWhite,
                               L.host.CQMGetSpriteConSizeW(icon), 0, 1, 0);
      L.ui.QMDrawItemQualityBox(it.itemId, icon);
    }
    if (n > 5) {
      const int bag =
          L.ui._uiCreatePicture("main_icon_iconBottom_001.png", box, 0, 0, 85, rowY - 130);
      L.host.CQMSpriteSetScale(bag, 0.8);
      L.ui._uiCreateQMLabelTTF(box, loc("更多的道具已经放置回背包内", "战斗结算"), "Helvetica", 24,
                               kWhite, 160, rowY - 130 + 15, 0, 0);
    }
  }
  L.ui._creatUi_NewButton("bat_finished_closed_0.png", "bat_finished_closed_1.png", "", box,
                          "QMExitBat", 0.5, 0.5, width / 2, 55);
  return box;
}

void BattleScreen::QMExitBat() {
  // Closed already (the button and the timer may both come): the battle is left only once.
  if (!batui_finishBox_uiId) return;
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  if (batui_finishBox_uiId) L.host.CQMSpriteDelete(*batui_finishBox_uiId);
  batui_finishBox_uiId.reset();
  // QMBatFinishedDestuctor clears the same fields; doing it here as well keeps them right even if
  // the deletion does not run it.
  finishBox_timer.reset();
  if (vip_level() == 0 && batui_finishBox_exp != 0) {
    char text[128];
    std::snprintf(text, sizeof text, loc("成为VIP1可获%d%%经验加成", "战斗结算提示").c_str(),
                  QMGetVipOneExpAdd());
    L.ui.QMMsgTextCreateWithString(text, kToastNotice);
  }
  batui_finishBox_exp = 0;
  L.battle.OnBattleExit();
}

}  // namespace qm
