/*
 * Keeps the count and flag of each badge slot and turns them into a badge and a glow on the bound
 * button. Values come from the server's push or from features, buttons from the main screen, in
 * either order: a value without a button is only stored, and binding draws it later. Changes end
 * in draw(), which compares with what was last shown and touches the host only on a difference.
 * Afterwards slot 9 is worked out again from the bar slots and drawn too.
 */
#include "hud/main_icons.h"

#include <algorithm>
#include <cstdint>

#include "host/ops_growth.h"
#include "host/ops_tasks.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_open.h"
#include "hud/main_ui.h"
#include "runtime/logic.h"

namespace qm {
namespace {

// The glow is added to its button under this tag, which is how draw_effect() finds and removes the
// old one.
constexpr int kEffectTag = 533;
constexpr int kToggleSlot = 9;
// The slots whose counts and flags decide whether slot 9 lights up.
constexpr int kBarSlots[] = {1, 3, 16, 21, 29};

// Clamps instead of cutting off bits: a count of 3000000000 shows as 2147483647 rather than
// turning negative.
int count_of(const MainIconSlot& s) {
  return static_cast<int>(std::clamp<std::int64_t>(s.value, INT32_MIN, INT32_MAX));
}

}  // namespace

MainIcons::MainIcons(Logic& logic) : L(logic) {
  reset();
}

// Draws nothing itself. The button and badge ids are carried over, while the record of what was
// drawn is lost, so the next draw() compares afresh and hides a leftover badge whose count is now
// 0 instead of building a second one.
void MainIcons::reset() {
  for (int n = 1; n <= 30; ++n) {
    MainIconSlot& s = MainUIFlagNo[static_cast<std::size_t>(n)];
    const std::optional<int> bound = s.objectId, badge = s.valueObjectId;
    s = MainIconSlot{};
    s.objectId = bound;
    s.valueObjectId = badge;
    for (int b : kBarSlots) s.ifbar = s.ifbar || b == n;
    // Count and glow are separate rights: slot 16 shows only a count, slot 9 only a glow, slot 4
    // both.
    s.ifValueShow = s.ifbar || n == 2 || n == 4 || n == 8 || n == 17 || (n >= 22 && n <= 28);
    s.ifEffectShow = n == 4 || n == 8 || n == 9 || (n >= 10 && n <= 13) || n == 15 || n == 17 ||
                     n == 28 || n == 30;
    if (n == 2) s.countX = 105, s.countY = 40;
    if (n >= 22 && n <= 27) s.countX = 115, s.countY = 50;
    if (n == 28) s.countX = 80, s.countY = 65;
  }
  others_.clear();
  newGuideflag = 0;
}

void MainIcons::init() {
  using namespace Prot_IconPushMSG_ID;
  L.net.QMProtInclude("Prot_IconPushMSG",
                      {{C2S_Push, {}},
                       {S2C_Push, {{"icon", 0}, {"value", 0}, {"flag", 0}, {"tye", 0}}},
                       {C2S_Strengthen, {}},
                       {S2C_Strengthen, {{"goldstr", "empty"}, {"tye", 0}}},
                       {C2S_Compose, {}},
                       {S2C_Compose, {{"composestr", "empty"}, {"tye", 0}}},
                       {C2S_ExpBuff, {}}});
  L.net.QMProtRegHandler(S2C_Push, [this](int fd, Message& m) { ReceiveMainUIIconFlag(fd, m); });
  // The name must match the one given to CQMsetScriptDestructor, by which a destroyed button gets
  // unbound.
  L.handlers.add("QMMainDelIconFlag", [this](int id) { QMMainDelIconFlag(id); });
}

MainIconSlot* MainIcons::at(int n) {
  if (n < 1 || n > 30) return nullptr;
  return &MainUIFlagNo[static_cast<std::size_t>(n)];
}

const MainIconSlot* MainIcons::slot(int n) const {
  if (n < 1 || n > 30) return nullptr;
  return &MainUIFlagNo[static_cast<std::size_t>(n)];
}

std::int64_t MainIcons::QMGetMainIconVulae(int n) const {
  const MainIconSlot* s = slot(n);
  return s ? s->value : 0;
}

std::int64_t MainIcons::QMGetMainIconFlag(int n) const {
  const MainIconSlot* s = slot(n);
  return s ? s->flag : 0;
}

// The old badge id is dropped because that badge belongs to the previous button; draw() then
// builds a new one here if there is something to show.
void MainIcons::QMMainIconFlagRegHandler(int n, int buttonId) {
  MainIconSlot* s = at(n);
  if (!s) return;
  L.host.CQMsetScriptDestructor(buttonId, "QMMainDelIconFlag");
  s->objectId = buttonId;
  s->valueObjectId.reset();
  s->drawnOn.reset();
  draw(n);
  _OpenBattonFlag(n);
  draw(kToggleSlot);
}

// Compares by button id, so when a slot has already been bound to a new button, the late
// destruction of the old one leaves it alone.
void MainIcons::QMMainDelIconFlag(int buttonId) {
  for (MainIconSlot& s : MainUIFlagNo) {
    if (s.objectId == buttonId) {
      s.objectId.reset();
      s.valueObjectId.reset();
      s.drawnOn.reset();
    }
  }
}

// Without a count the stored value stays and only the flag changes.
void MainIcons::QMResetMainUIIconFlag(int n, std::int64_t flag, std::optional<std::int64_t> count) {
  MainIconSlot* s = at(n);
  if (!s) return;
  s->flag = flag;
  if (count) s->value = *count;
  draw(n);
  if (n != kToggleSlot) {
    _OpenBattonFlag(n);
    draw(kToggleSlot);
  }
}

void MainIcons::setNewGuideMainUIFlag(int flag) {
  newGuideflag = flag;
  _OpenBattonFlag();
  draw(kToggleSlot);
}

// Only sets the flag; the caller draws slot 9. A slot outside the bar cannot change the result and
// returns early. Bar slots without a button are skipped: slot 16 with a count of 3 lights the
// toggle only while it is bound.
void MainIcons::_OpenBattonFlag(std::optional<int> n) {
  if (n) {
    const MainIconSlot* s = slot(*n);
    if (s && !s->ifbar) return;
  }
  bool lit = newGuideflag == 1;
  for (int b : kBarSlots) {
    const MainIconSlot& s = MainUIFlagNo[static_cast<std::size_t>(b)];
    if (!s.objectId) continue;
    if ((s.ifValueShow && s.value > 0) || s.flag != 0) lit = true;
  }
  at(kToggleSlot)->flag = lit ? 1 : 0;
}

void MainIcons::draw(int n) {
  if (n >= 5 && n <= 7) return;
  MainIconSlot* s = at(n);
  if (!s || !s->objectId) return;
  const int button = *s->objectId;
  const bool inPublicCity =
      L.hud.scene.globalSceneType() == 1 && !L.hud.mainUi.logic.ifPersonalCity;
  // A different button carries none of the earlier drawing, so both remembered states are dropped
  // and get drawn again.
  if (s->drawnOn != button) {
    s->drawnOn = button;
    s->drawnValue.reset();
    s->drawnEffect.reset();
  }
  // Slot 1 shows a full mark that depends on its flag being 1, not on its count.
  const std::int64_t shows = n == 1 ? (s->flag == 1 ? 1 : 0) : s->value;
  if (s->ifValueShow && !(n == 4 && !inPublicCity) && s->drawnValue != shows) {
    draw_value(n, *s, button, shows);
  }
  draw_effect(n, *s, button, inPublicCity);
}

// Counts of 3, 0 and 5 in turn build the badge, hide it, then set it to 5 and show it again.
void MainIcons::draw_value(int n, MainIconSlot& s, int button, std::int64_t shows) {
  s.drawnValue = shows;
  // The badge (or the full mark) is made once on its button and hidden while there is nothing
  // to show: a count that comes and goes with every bag change builds nothing.
  if (s.valueObjectId) {
    if (shows != 0 && n != 1) L.host.tasks.CQMsetCountPromptCount(*s.valueObjectId, count_of(s));
    L.host.CQMSpriteVisible(*s.valueObjectId, shows != 0 ? 1 : 0);
    return;
  }
  if (shows == 0) return;
  if (n == 1) {
    Ui& ui = L.ui;
    int mark =
        ui._uiCreatePicture("public_circle_count_000.png", button, 0.5, 0.5, s.countX, s.countY);
    const Point size = L.host.CQMGetSpriteConSize(mark);
    ui._uiCreateQMLabelTTF(mark, L.NSLocalizedString("满", "背包满标记"), "", 18, RGBColorWhite,
                           size.x / 2, size.y / 2, 0.5, 0.5);
    s.valueObjectId = mark;
  } else {
    int badge = L.host.growth.CQMcreateCountPrompt(count_of(s));
    L.host.CQMAddSpriteToSprite(button, badge, std::nullopt, std::nullopt);
    L.host.CQMSpriteSetPostion(badge, s.countX, s.countY);
    s.valueObjectId = badge;
  }
}

// The old glow is removed before a new one is added, so going from playing to still never stacks
// two. A still glow adds the node without loading frames. Only a flag of exactly 1 glows, although
// any non-zero flag on a bar slot lights the toggle.
void MainIcons::draw_effect(int n, MainIconSlot& s, int button, bool inPublicCity) {
  const bool still =
      (n == kToggleSlot && L.hud.mainUi.logic.isBarOpen) || (n == 4 && !inPublicCity);
  const int effect = s.flag == 1 ? (still ? 2 : 1) : 0;
  if (s.ifEffectShow && s.drawnEffect != effect) {
    s.drawnEffect = effect;
    L.host.CQMRemoveChildByTag(button, kEffectTag);
    if (s.flag == 1) {
      const Point size = L.host.CQMGetSpriteConSize(button);
      int fx = L.host.CQMSpriteNew(false);
      L.host.CQMSpriteSetPostion(fx, size.x / 2, size.y / 2);
      L.host.CQMAddSpriteToSprite(button, fx, 1, kEffectTag);
      if (!still) {
        L.host.CQMSpriteLoadFrames(fx, "tx005_%05d.png", 10);
        L.host.CQMSpritePlayWith(fx, 0, 10);
      }
    }
  }
}

void MainIcons::ReceiveMainUIIconFlag(int, Message& m) {
  const std::int64_t icon = m.get("icon").as_int(0), value = m.get("value").as_int(0),
                     flag = m.get("flag").as_int(0), tye = m.get("tye").as_int(0);
  // The tests read `icon`, not `n`, so the renumbering does not chain: icon 8 ends in slot 10 and
  // is not moved on to 13. Unlisted icons keep their number.
  std::int64_t n = icon;
  if (icon == 8) n = 10;
  if (icon == 9) n = 11;
  if (icon == 10) n = 13;
  if (icon == 11) n = 12;
  HudNeighbours& nb = L.hud.neighbours;
  switch (icon) {
    case 10:
      L.hud.mainOpen.QMMainUITopFunctionOpenShow(45);
      break;
    case 11:
      L.hud.mainOpen.QMMainUITopFunctionOpenShow(44);
      break;
    case 18:
      nb.QMSetSplendidCount(47, value);
      nb.QMSetSplendidCountFlag();
      break;
    case 19:
      nb.QMSetSplendidCount(48, value);
      nb.QMSetSplendidReward(48, flag != 0);
      nb.QMSetSplendidCountFlag();
      break;
    case 20:
      // The flag carries two facts: its remainder by 4 and whether it reaches 4. With 5 the status
      // is false and the reward true; with 4 both are true.
      nb.QMSetZhenJunStatus(flag % 4 == 0);
      nb.QMSetSplendidReward(51, flag >= 4);
      nb.QMSetZhenjunBaomingStatus(tye != 0);
      if (tye != 0) nb.QMSetSplendidEffect(51, false);
      nb.QMSetSplendidCountFlag();
      break;
    case 21:
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openShop, {Value(true)});
      // Returns before anything is stored, so this push leaves slot 21 as it was.
      return;
    case 31:
      L.hud.mainOpen.QMMainUIFeedBackShow();
      QMResetMainUIIconFlag(30, 1);
      break;
    default:
      break;
  }
  // A number outside 1 to 30 gets a record in `others_`, created on first use; icon 31 is stored
  // there while slot 30 takes the glow.
  MainIconSlot* s = n >= 1 && n <= 30 ? at(static_cast<int>(n)) : &others_[n];
  // Slot 5 takes its count from `tye` and keeps `value` as the second figure; its flag is not
  // touched.
  if (n == 5) {
    s->value = tye;
    s->second = value;
  } else {
    s->value = value;
    s->flag = flag;
    s->second = tye;
  }
  // Only icon 8 arrives here as slot 10. With the flag at 0, `tye` decides whether top button 14
  // is removed or shown.
  if (n == 10 && flag == 0) {
    if (tye == 0) L.hud.mainOpen.QMDelMainUiTopButton(14);
    if (tye == 1) L.hud.mainOpen.QMMainUITopFunctionOpenShow(14, 0);
  }
  if (n >= 1 && n <= 30) {
    draw(static_cast<int>(n));
    _OpenBattonFlag(static_cast<int>(n));
    draw(kToggleSlot);
  }
}

}  // namespace qm
