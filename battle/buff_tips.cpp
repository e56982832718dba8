// The buff tips box beside a touched buff bar, and the buff definition table.
#include <cmath>
#include <cstdio>

#include "battle/screen.h"
#include "runtime/logic.h"

namespace qm {

// Holds a buff table built once, on the first call, and draws the tips box for a list of buffs.
// The two are separate: the box takes its texts from resourceConf_buff and fills their marker
// through buff_tip_description. Showing records the layer, box and open side in BattleBuffLogicNo,
// and the callback whose name is given to the layer clears them again.
const std::map<int, DataBuffRow>& data_buff() {
  static const std::map<int, DataBuffRow> rows = [] {
    std::map<int, DataBuffRow> r;
    // The effect number becomes the key and param its only value: row 60051 gets buff_effect[3002]
    // = {2}.
    auto row = [&](int id, const char* desc, int family, int priority, int duration, int effect,
                   int param) {
      DataBuffRow b;
      b.buff_description = desc;
      b.buff_type2 = family;
      b.buff_priority = priority;
      b.buff_duration = duration;
      b.buff_effect[effect] = {param};
      r[id] = b;
    };
    row(60000, "眩晕", 60000, 1, 1, 3001, 0);
    row(60001, "眩晕", 60000, 2, 2, 3001, 0);
    row(60002, "眩晕", 60000, 2, 5, 3001, 0);
    row(60050, "随机1个技能不能使用", 60050, 1, 3, 3002, 1);
    row(60051, "随机2个技能不能使用", 60050, 2, 3, 3002, 2);
    row(60052, "随机3个技能不能使用", 60050, 3, 3, 3002, 3);
    return r;
  }();
  return rows;
}

// Only the first |1| is replaced, by count times effect1; the stack line and count then follow.
// With effect1 5 and count 3, "a|1|b" becomes "a15b", stackLine, "3". A text without the marker
// comes back unchanged, with no stack line.
std::string buff_tip_description(const std::string& description, double effect1, std::int64_t count,
                                 const std::string& stackLine) {
  const auto at = description.find("|1|");
  if (at == std::string::npos) return description;
  const double value = static_cast<double>(count) * effect1;
  char num[64];
  // Whole values go out as integers because %g keeps six digits and would turn 1234567 into
  // 1.23457e+06. The 1e15 limit also keeps the cast within long long.
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(num, sizeof num, "%lld", static_cast<long long>(value));
  } else {
    std::snprintf(num, sizeof num, "%g", std::isfinite(value) ? value : 0.0);
  }
  return description.substr(0, at) + num + description.substr(at + 3) + stackLine +
         std::to_string(count);
}

void BattleScreen::QMBattleBuffTipsShow(const std::vector<BuffRecord>& buffs, int camp, int barId) {
  BuffTips& t = BattleBuffLogicNo;
  const Point p = L.host.CQMGetSpriteWorldPostion(barId);
  t.pointX = p.x;
  t.pointY = p.y - 60;
  const int layer = L.host.CQMCreateMarketDropDownBox("_battleBuffDelCallBack");
  L.host.CQMAddSpriteToMenuLayer(layer);
  L.host.CQMSetSpritePosition(layer, 0, 0);
  t.TipsObject = layer;
  if (camp == 0) {
    t.myifOpen = true;
  } else {
    t.enemyifOpen = true;
  }
  t.buffInfo = buffs;
  const int n = static_cast<int>(buffs.size());
  // The layer and the open flag are already set by now, so an empty list has to undo both before
  // leaving.
  if (n == 0) {
    L.ui._uiRemoveFromParent(layer);
    _battleBuffDelCallBack();
    return;
  }
  const bool leader = camp == 0;
  const double w = n == 1 ? 380 : 760;
  // Two cells to a row, rounded up in integers: three buffs give 130 * 2 = 260.
  const double h = 130.0 * ((n + 1) / 2);
  // The horizontal anchor makes the box grow rightwards from the bar for camp 0 and leftwards for
  // the other.
  const int box = L.ui._uiCreateScale9Sprite(t.pointX, t.pointY, leader ? 0 : 1, 1, w, h,
                                             "public_public_9scale_tips.png", layer);
  t.box = box;
  const int holder = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(box, holder, 1, std::nullopt);
  // Children stand in the box's own space from its bottom-left corner, so the container at
  // the top-left corner serves both sides: the cells run right and down from there.
  L.host.CQMSetSpritePosition(holder, 0, h);
  const std::string stack = loc("\n当前层数：", "战斗buff的tips的buff叠加层数");
  const std::string roundsFmt = loc("剩余%d回合", "战斗buff查看剩余回合数");
  for (int i = 0; i < n; ++i) {
    const BuffRecord& b = buffs[static_cast<std::size_t>(i)];
    // Cells fill row by row: i = 3 stands at 380, -140.
    const double cx = 10 + 370.0 * (i % 2), cy = -10 - 130.0 * (i / 2);
    const int cell = L.ui._uiCreatePicture(bat_ui_res(17), holder, 0, 1, cx, cy);
    const double cw = L.host.CQMGetSpriteConSizeW(cell), ch = L.host.CQMSpriteHeight(cell);
    L.ui._uiCreatePicture(L.ui.getResourcesIcon(b.buffId), cell, 0.5, 0.5, cw / 2, ch / 2);
    const int name = L.ui._uiCreateQMLabelTTF(holder, L.ui.getResourcesName(b.buffId), "", 21,
                                              RGBColorYellow, cx + cw + 10, cy - 10, 0, 1);
    char rounds[64];
    // The format is a localised text, so each translation must keep exactly one %d for the int
    // passed here.
    std::snprintf(rounds, sizeof rounds, roundsFmt.c_str(), static_cast<int>(b.surplusRound));
    L.ui._uiCreateQMLabelTTF(holder, rounds, "", 21, RGBColorWhite,
                             cx + cw + 10 + L.ui._uiGetQMLabelTTFWidth(name) + 20, cy - 10, 0, 1);
    const ResBuffRow* row = resourceConf_buff(b.buffId);
    const std::string desc =
        row ? buff_tip_description(row->description, row->effect1, b.buffCount, stack) : "";
    L.ui._uiCreateQMLabelTTFWithRect(holder, desc, "", 21, 240, 0, 0, 0, RGBColorWhite,
                                     cx + cw + 10, cy - 40, 0, 1);
  }
}

// Forgets the handles and flags but removes nothing from the scene.
void BattleScreen::_battleBuffDelCallBack() {
  BuffTips& t = BattleBuffLogicNo;
  t.TipsObject.reset();
  t.box.reset();
  t.myifOpen = false;
  t.enemyifOpen = false;
}

}  // namespace qm
