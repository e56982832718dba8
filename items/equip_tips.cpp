/*
 * Opens the equipment tooltip and turns its buttons into requests. A piece, or a server reply with
 * several records, fills the shared info list, whose size decides between one card and two side by
 * side. The button handlers then act on info[0], and where two worn pieces compete, on the slot
 * kept in pos. Both outlive the tip layer, so a handler can remove the layer first and still know
 * its piece. The handlers must be registered before a tip with buttons is used.
 */
#include "items/equip_tips.h"

#include <algorithm>

#include "hud/guide_targets.h"
#include "items/bag_text.h"
#include "items/equip_card.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// These names tie a button or box to its handler: init registers them and the drawing code passes
// the same constants.
constexpr const char* kWear = "_qmnEquipTipsNoFuncTouchWear";
constexpr const char* kSell = "_qmnEquipTipsNoFuncTouchSell";
constexpr const char* kDown = "_qmnEquipTipsNoFuncTouchDown";
constexpr const char* kSellBox = "_qmnEquipTipsNoFuncSellEquipBox";
// The wear button goes with its tip layer when the host closes the tip at a touch beside it.
constexpr const char* kWearGone = "_qmnEquipTipsWearButtonGone";
constexpr int kWearGuideTarget = 162;
}  // namespace

// The handlers capture this object, so it must stay alive and in place for as long as the registry
// may call them.
void EquipTips::init() {
  HandlerRegistry& r = L.handlers;
  r.add(kWear, [this](int id) { touchWear(id); });
  r.add(kSell, [this](int id) { touchSell(id); });
  r.add(kDown, [this](int id) { touchDown(id); });
  r.add(kSellBox, [this](int box, int result) { sellEquipBox(box, result); });
  // The id is compared because a newer tip may already have bound its own wear button. The late
  // end of an older button must not drop that binding.
  r.add(kWearGone, [this](int id) {
    if (wearGuide == id) unbind_wear_guide();
  });
}

void EquipTips::QMShowEquipDetailsInfo(std::int64_t pieceId, int button,
                                       std::optional<std::int64_t> charId, int kind, int parent) {
  showType = kind;
  btvId = button;
  pScene = parent;
  // A foreign character id overrides the kind passed in: kind 0 with another player's id becomes
  // kEquipTipsOther, which has no buttons.
  if (charId && *charId != L.g.globalCharId) showType = kEquipTipsOther;
  info.clear();
  EquipDetail* held = L.items.bag.GetEquipAttribute(pieceId);
  if (!held) return;
  // Works on a copy, so the reiki level set for display does not reach the bag's own record.
  EquipDetail first = *held;
  first.reikilv = showType == kEquipTipsOther ? otherReikiLv : L.items.me().reikiLv;
  info.push_back(std::move(first));
  if (auto second = getSecondInfo(info[0].id)) info.push_back(std::move(*second));
  ShowTips();
}

// Finds the own worn piece to compare with, and sets pos only when two worn pieces share the
// position. Kinds other than the bag and another player's piece get no comparison.
std::optional<EquipDetail> EquipTips::getSecondInfo(std::int64_t templateId) {
  pos.reset();
  if (showType != kEquipTipsBag && showType != kEquipTipsOther) return std::nullopt;
  std::optional<int> position = getEquipData_Position(templateId);
  if (!position) return std::nullopt;
  std::vector<const WornEquipEntry*> same;
  for (const auto& w : L.items.bag.myWearEquipList) {
    if (getEquipData_Position(w.id) == position) same.push_back(&w);
  }
  const WornEquipEntry* taken = nullptr;
  if (same.size() == 1) {
    taken = same[0];
  } else if (same.size() == 2) {
    // The lower score is the one to be replaced: 50 against 80 takes the first, 80 against 80 the
    // second, as the comparison is strict. A template without a score counts as 0. The part goes
    // to pos so that touchWear can name the slot.
    int s0 = getEquipData__Score(same[0]->id).value_or(0);
    int s1 = getEquipData__Score(same[1]->id).value_or(0);
    taken = s0 < s1 ? same[0] : same[1];
    pos = static_cast<int>(taken->part);
  }
  if (!taken) return std::nullopt;
  // A worn piece whose details are not held gives no comparison, and the tip then opens with one
  // card.
  EquipDetail* held = L.items.bag.GetEquipAttribute(taken->dId);
  if (!held) return std::nullopt;
  EquipDetail copy = *held;
  copy.reikilv = L.items.me().reikiLv;
  return copy;
}

// Shows records separated by '|'. It draws at the button and parent of the last
// QMShowEquipDetailsInfo and keeps its kind, so without such a call the text is ignored.
void EquipTips::getInfo(std::string_view text) {
  if (text.empty() || !pScene || !btvId) return;
  info.clear();
  for (std::string_view t : bag_split(text, '|')) {
    TextIssues issues;
    EquipDetail d = explainEquipInfo(t, &issues);
    for (const auto& line : issues) L.items.log(line);
    // A record with neither a piece id nor a template id is skipped, so it takes no card.
    if (d.dId == -1 && d.id == -1) continue;
    d.reikilv = L.items.me().reikiLv;
    info.push_back(std::move(d));
  }
  // Only the first record belongs to the other player; those after it keep the own reiki level.
  if (!info.empty() && showType == kEquipTipsOther) info[0].reikilv = otherReikiLv;
  ShowTips();
}

void EquipTips::ShowTips() {
  if (info.empty()) return;
  if (info.size() >= 2) {
    showDoublePage();
  } else {
    showPage();
  }
}

int EquipTips::tip_layer() {
  int layer = L.host.CQMCreateMarketDropDownBox("");
  if (showType == kEquipTipsSmithy) L.host.CQMTipsSetIsBlock(layer, 0);
  if (pScene) L.host.CQMAddSpriteToSprite(*pScene, layer, 999, std::nullopt);
  L.host.CQMSetSpritePosition(layer, 0, 0);
  object = layer;
  return layer;
}

// The guide target is released before its button goes. The button's end handler then finds nothing
// bound and does nothing.
void EquipTips::remove_tip_layer() {
  unbind_wear_guide();
  if (object) L.ui._uiRemoveFromParent(object);
  object.reset();
}

void EquipTips::parent_closing(UiId parent) {
  if (parent && pScene == parent) unbind_wear_guide();
}

void EquipTips::unbind_wear_guide() {
  if (wearGuide) L.guide.QMGuideDeleteTargetWithObjId(*wearGuide);
  wearGuide.reset();
}

// x and y name the frame's top left corner. The card hangs from the top edge, so height added by
// the caller becomes free room below it for the buttons.
int EquipTips::frame_at(int layer, double x, double y, double w, double h, int card) {
  int frame = L.ui._uiCreateScale9Sprite(x, y, 0, 1, w, h, kTipFrame, layer, 9999);
  L.host.CQMAddSpriteToSprite(frame, card, std::nullopt, std::nullopt);
  L.host.CQMSetSpritePosition(card, 0, h);
  return frame;
}

bool EquipTips::selling_open() const {
  int lv = L.items.neighbours.QMGetFunctonOpenLevel(kFunctionSellItems);
  return L.items.me().lv >= lv;
}

void EquipTips::caption(int card) {
  L.ui._uiCreateQMLabelTTF(card, L.items.QMBagPstr(42), "Arial", 18, RGBColorWhite, 300, -40, 0.5,
                           1);
}

// Both buttons are placed at half the width: with selling open, wear ends there and sell begins
// there; otherwise wear stands centred.
void EquipTips::wear_and_sell_buttons(int card, double w, double h) {
  bool sell = selling_open();
  int wear = L.ui._creatUi_Button("button/btv_wear_%d.png", "", card, kWear, sell ? 1 : 0.5, 1,
                                  w / 2, 67 - h, std::nullopt, 2);
  unbind_wear_guide();
  L.guide.QMGuideRegTargetWithObjId(wear, kWearGuideTarget, guideInterfaceLayer);
  wearGuide = wear;
  // Covers a button that disappears without remove_tip_layer, such as when the host closes the
  // tip.
  L.host.CQMsetScriptDestructor(wear, kWearGone);
  if (sell) {
    L.ui._creatUi_Button("button/btv_sell_%d.png", "", card, kSell, 0, 1, w / 2, 67 - h,
                         std::nullopt, 2);
  }
}

// Places one card near the button and keeps it on the screen. A card 394 wide at x 990 moves to
// 1000 - 394 = 606. The cap of 768 is applied last, so it wins over the lift for tall cards.
void EquipTips::showPage() {
  TipCard card = build_equip_card(L, info[0], false);
  double w = card.width, h = card.height;
  if (showType == kEquipTipsWornInBag || showType == kEquipTipsBag) h += 60;
  int layer = tip_layer();
  Spot p = btvId && pScene ? position_in(L, *btvId, *pScene) : Spot{};
  double x = p.x, y = p.y + 100;
  if (x + w > 1000) x = 1000 - w;
  if (y < h) y = h + 20;
  if (y > 768) y = 768;
  frame_at(layer, x, y, w, h, card.sprite);
  if (showType == kEquipTipsWornInBag) {
    L.ui._creatUi_Button("button/btv_down_%d.png", "", card.sprite, kDown, 0.5, 1, w / 2, 67 - h,
                         std::nullopt, 2);
    caption(card.sprite);
  } else if (showType == kEquipTipsBag) {
    wear_and_sell_buttons(card.sprite, w, h);
    caption(card.sprite);
  }
}

// The compared card stands to the left of the shown one, 15 apart. With both 394 wide and the
// button at x 990, the shown card moves to 1024 - 394 - 100 = 530 and the other to 530 - 394 - 15
// = 121. Only the shown card grows by 60, as only it gets buttons.
void EquipTips::showDoublePage() {
  TipCard c1 = build_equip_card(L, info[0], false);
  TipCard c2 = build_equip_card(L, info[1], false);
  double w1 = c1.width, h1 = c1.height, w2 = c2.width, h2 = c2.height;
  if (showType == kEquipTipsBag) h1 += 60;
  int layer = tip_layer();
  Spot p = btvId && pScene ? position_in(L, *btvId, *pScene) : Spot{};
  double x = p.x, y = p.y + 100;
  if (x + w1 > 1024) x = 1024 - w1 - 100;
  if (x - w2 <= 0) x = w2 + 25;
  double m = std::max(h1, h2);
  if (y < m) y = m + 20;
  if (y > 768) y = 768;
  frame_at(layer, x, y, w1, h1, c1.sprite);
  if (showType == kEquipTipsBag) wear_and_sell_buttons(c1.sprite, w1, h1);
  frame_at(layer, x - w2 - 15, y, w2, h2, c2.sprite);
  caption(c2.sprite);
}

void EquipTips::touchWear(int) {
  remove_tip_layer();
  if (info.empty()) return;
  // With a slot chosen by the comparison the request names it; otherwise only the piece is sent.
  if (pos) {
    L.items.msgs.sDragWearEquip(info[0].dId, *pos);
  } else {
    L.items.msgs.sWearEquip(info[0].dId);
  }
}

void EquipTips::touchSell(int) {
  remove_tip_layer();
  if (info.empty()) return;
  std::int64_t piece = info[0].dId;
  if (getStaticDataQuality(info[0].id) >= 4) {
    sell_piece_ = piece;  // the box's answer sells the piece it asked about
    L.ui.QMMsgBoxCreateWithString(L.items.QMBagPstr(26), kBoxQuestion, kSellBox);
    return;
  }
  L.items.msgs.sSellEquip(piece);
}

void EquipTips::sellEquipBox(int, int result) {
  // The remembered piece is cleared before the answer is looked at, so a refusal forgets it too
  // and a repeated answer sells nothing.
  std::optional<std::int64_t> piece = sell_piece_;
  sell_piece_.reset();
  if (result != kBoxOk || !piece) return;
  L.items.msgs.sSellEquip(*piece);
}

void EquipTips::touchDown(int) {
  remove_tip_layer();
  if (info.empty()) return;
  L.items.msgs.sTakeDownEquip(info[0].dId);
}

}  // namespace qm
