/*
 * Opens a tooltip for an item, gem or equipment id by building a card, sizing a frame around it
 * and keeping that frame on screen beside the button. The returned record hands the caller the
 * layer, the frame and its size.
 */
#include "items/store_tips.h"

#include "items/item_lookups.h"
#include "items/items.h"
#include "runtime/logic.h"

namespace qm {

std::optional<StoreTip> StoreTips::QMDrawTowerShopTips(std::int64_t id, int button, int parent,
                                                       bool addButton) {
  std::optional<int> kind = judgmentItemType(id);
  if (kind != kItemPlain && kind != kItemGem && kind != kItemEquip) return std::nullopt;
  int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMTipsSetIsBlock(layer, 0);
  L.host.CQMAddSpriteToSprite(parent, layer, 999, std::nullopt);
  L.host.CQMSetSpritePosition(layer, 0, 0);

  TipCard card = kind == kItemEquip ? build_equip_card(L, template_record(id), true)
                                    : L.items.itemTips.tipsInfo(id);
  double w = card.width, h = card.height;
  if (addButton) h += 60;
  Spot p = position_in(L, button, layer);
  double x = p.x, y = p.y;
  if (x + w > 1000) x = 1000 - w;
  // y is the frame's top edge, so y below h would push the bottom under 0. The cap runs last and
  // wins: h 740 with y 300 gives 760, then 748.
  if (y < h) y = h + 20;
  if (y > 748) y = 748;
  int frame = L.ui._uiCreateScale9Sprite(x, y, 0, 1, w, h, kTipFrame, layer, 9999);
  L.host.CQMAddSpriteToSprite(frame, card.sprite, std::nullopt, std::nullopt);
  L.host.CQMSetSpritePosition(card.sprite, 0, h);
  return StoreTip{layer, frame, w, h};
}

TipCard StoreTips::QMDrawItemMinuteInfo(std::int64_t id, std::int64_t) {
  return L.items.itemTips.tipsInfo(id);
}

}  // namespace qm
