/*
 * Shows the tooltip of a bag item and carries a sale or use through to the request. The create
 * method keeps the entry and parent scene, and tips draws the card with its buttons, whose taps
 * come back through handler names registered in init. The sell and use handlers set sendCount and
 * itemMsgType, which the count box, its arrows and its edit field then share. Confirming the box
 * sends one message built from that state and the kept entry. Because info outlives both the
 * tooltip and the box, a handler can still act after its widgets are gone.
 */
#include "items/item_tips.h"

#include "items/bag_text.h"
#include "items/bag_texts.h"
#include "items/item_lookups.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {

namespace {
// Widgets hold a handler only by name: init registers each one and the drawing code passes the
// same constant, so the two cannot drift apart. A name used on a widget without being registered
// in init would reach no method here.
constexpr const char* kSell = "_qmBagItemTipsFuncSellButton";
constexpr const char* kSellVerify = "_qmBagItemTipsFuncsSllVerify";
constexpr const char* kUse = "_qmBagItemTipsFuncUseButton";
constexpr const char* kPopButton = "_qmBagItemTipsFuncPopBoxButton";
constexpr const char* kRefresh = "_qmBagItemTipsFuncSetPopBoxButtonState";
constexpr const char* kEditEnd = "_qmBagItemTipsFuncSetPopBoxButtonStateSSS";
constexpr const char* kFont = "Arial";
}  // namespace

void ItemTips::init() {
  HandlerRegistry& r = L.handlers;
  r.add(kSell, [this](int id) { sellButton(id); });
  r.add(kSellVerify, [this](int box, int result) { sellVerify(box, result); });
  r.add(kUse, [this](int id) { useButton(id); });
  r.add(kPopButton, [this](int id) { popBoxButton(id); });
  r.add(kRefresh, [this] { setPopBoxButtonState(); });
  r.add(kEditEnd, [this](int box) { editEnded(box); });
}

// The card hangs downwards from its origin: children have negative y, so the caller places the
// sprite at the top edge of its frame.
TipCard ItemTips::tipsInfo(std::int64_t itemId) {
  const CharData& me = L.items.me();
  int card = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(card, 0, 0);
  L.ui._uiCreateQMLabelTTF(card, L.ui.getResourcesName(itemId), kFont, 24,
                           L.ui.QMGetItemQualityColor(itemId), 35, -10, 0, 1, true);
  int box = L.ui._uiCreatePicture("public_iconbox.png", card, 0.5, 1, 300, -10);
  Point bs = L.host.CQMGetSpriteConSize(box);
  int icon =
      L.ui._uiCreatePicture(L.ui.getResourcesIcon(itemId), box, 0.5, 0.5, bs.x / 2, bs.y / 2);
  L.ui.QMDrawItemQualityBox(itemId, icon);

  int caption = L.ui._uiCreateQMLabelTTF(card, L.items.QMBagPstr(23), kFont, 18, RGBColorWhite, 35,
                                         -42, 0, 1);
  // The caption and the level are separate labels so that only the level turns red when the player
  // is too low. The level starts where the measured caption ends.
  int useLv = getStaticDataUseLevel(itemId).value_or(0);
  L.ui._uiCreateQMLabelTTF(card, fill_text(L.items.QMBagPstr(24), {std::to_string(useLv)}), kFont,
                           18, me.lv < useLv ? RGBColorRed : RGBColorWhite,
                           35 + L.ui._uiGetQMLabelTTFWidth(caption), -42, 0, 1);
  std::string price = std::to_string(getStaticDataPrice(itemId).value_or(0));
  L.ui._uiCreateQMLabelTTF(card, fill_text(L.items.QMBagPstr(25), {price}), kFont, 18,
                           RGBColorWhite, 35, -74, 0, 1);
  int desc = L.ui._uiCreateQMLabelTTFWithRect(card, getStaticDataDesc(itemId).value_or(""), kFont,
                                              18, 324, 0, 1, 1, RGBColorWhite, 35, -121, 0, 1);
  // The description starts at 121 below the top, so 141 plus its height leaves a margin of 20
  // under the last line.
  return {card, kTipWidth, 141 + L.ui._uiGetQMLabelTTFHeight(desc)};
}

// The sell flag means yes at 0, and the player must also have reached the level that opens
// selling. With the default opening level of 16, a level 10 player gets no sell button even for a
// sellable item.
bool ItemTips::sellable(std::int64_t id) const {
  int open = L.items.neighbours.QMGetFunctonOpenLevel(kFunctionSellItems);
  return getStaticDataAllowSell(id) == 0 && L.items.me().lv >= open;
}

void ItemTips::create(const BagItemEntry& entry, int button, int parent) {
  info = entry;
  pScene = parent;
  tips(button, parent);
}

// The layer id goes into object so that the button handlers can remove the whole tooltip at once.
// An absent entry draws nothing.
void ItemTips::tips(int button, int parent) {
  if (!info) return;
  int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMAddSpriteToSprite(parent, layer, 999, std::nullopt);
  L.host.CQMSetSpritePosition(layer, 0, 0);
  object = layer;

  TipCard card = tipsInfo(info->id);
  bool usable = getStaticDataAllowUse(info->id) == 0;
  bool sell = sellable(info->id);
  double w = card.width, h = card.height;
  // Both buttons share one row, so the extra height is 60 whether one or two are shown. It must be
  // added before placement, because the position checks and the button offsets use h.
  if (usable || sell) h += 60;

  Point at = L.host.CQMGetSpriteWorldPostion(button);
  // The frame is anchored at its top left, so its right edge meets the button's x and its top lies
  // 100 above the button's y. A top lower than the frame's height would push the bottom off
  // screen, so it is raised to h + 20. The cap at 768 comes last and wins: a button at y 740 gives
  // 840, then 768.
  double x = at.x - w, y = at.y + 100;
  if (y < h) y = h + 20;
  if (y > 768) y = 768;
  int frame = L.ui._uiCreateScale9Sprite(x, y, 0, 1, w, h, kTipFrame, layer, 9999);
  L.host.CQMAddSpriteToSprite(frame, card.sprite, std::nullopt, std::nullopt);
  L.host.CQMSetSpritePosition(card.sprite, 0, h);

  // With both buttons, sell starts at the middle and runs right while use ends there; a single
  // button is centred. The offset 67 - h puts their top 67 above the frame's bottom.
  if (sell) {
    L.ui._creatUi_Button("button/btv_sell_%d.png", "", card.sprite, kSell, usable ? 0 : 0.5, 1,
                         w / 2, 67 - h, std::nullopt, 2);
  }
  if (usable) {
    L.ui._creatUi_Button("button/use_00%d.png", "", card.sprite, kUse, sell ? 1 : 0.5, 1, w / 2,
                         67 - h, std::nullopt, 2);
  }
}

void ItemTips::remove_tip_layer() {
  if (object) L.ui._uiRemoveFromParent(object);
  object.reset();
}

// The tooltip closes even without an entry. The message type is set before the quality question,
// since popBox and the confirm button read it later. Quality 4 and above must be confirmed first;
// lower qualities open the count box with the whole cell selected.
void ItemTips::sellButton(int) {
  remove_tip_layer();
  if (!info) return;
  sendCount = 1;
  itemMsgType = kItemMsgSell;
  if (getStaticDataQuality(info->id) >= 4) {
    L.ui.QMMsgBoxCreateWithString(L.items.QMBagPstr(26), kBoxQuestion, kSellVerify);
    return;
  }
  sendCount = info->count;
  popBox();
}

void ItemTips::sellVerify(int, int result) {
  if (result != kBoxOk || !info) return;
  sendCount = info->count;
  popBox();
}

// A batch flag of 0 means yes and opens the count box at the full cell. Other items skip the box
// and send a request for a single piece at once.
void ItemTips::useButton(int) {
  remove_tip_layer();
  if (!info) return;
  sendCount = 1;
  itemMsgType = kItemMsgUse;
  if (getItemData_BatchUse(info->id) == 0) {
    sendCount = info->count;
    popBox();
    return;
  }
  L.items.msgs.sUseItem(info->id, 1, info->bind);
}

void ItemTips::popBox() {
  if (!info || !pScene) return;
  // Removing an open box first keeps popInfo tied to a single box, as its ids are overwritten
  // below.
  close_box();
  UiPair pop = L.ui._uiCreatePopBox(360, 240, pScene);
  popInfo.box = pop.first;
  int content = L.host.CQMSpriteNew(false);
  L.host.CQMSetSpriteAnchorPoint(content, 0, 0);
  L.host.CQMAddSpriteToSprite(pop.second, content, std::nullopt, std::nullopt);
  L.host.CQMSetSpritePosition(content, 0, 240);

  std::int64_t id = info->id;
  int box = L.ui._uiCreatePicture("public_iconbox.png", content, 0, 1, 38, -56);
  Point bs = L.host.CQMGetSpriteConSize(box);
  int icon = L.ui._uiCreatePicture(L.ui.getResourcesIcon(id), box, 0.5, 0.5, bs.x / 2, bs.y / 2);
  L.ui.QMDrawItemQualityBox(id, icon);
  L.ui._uiCreatePicture("public_divisionline.png", content, 0.5, 1, 180, -12, 0, false,
                        std::nullopt, false, true);
  L.ui._uiCreateQMLabelTTF(content, L.ui.getResourcesName(id), kFont, 22, RGBColorYellow, 180, -35,
                           0.5, 0.5, true);
  popInfo.totalPrice.reset();
  if (itemMsgType == kItemMsgSell) {
    L.ui._uiCreatePicture("public_itemcountbox.png", content, 0, 0, 150, -157);
    L.ui._uiCreatePicture("public_moneyflag.png", content, 0, 0, 177, -157);
    popInfo.totalPrice =
        L.ui._uiCreateQMLabelTTF(content, "", kFont, 22, RGBColorYellow, 220, -144, 0, 0.5);
  }
  popInfo.okBtv = L.ui._creatUi_Button("sceneLoadTexture/btn_OK_%04d.png", "", content, kPopButton,
                                       0, 1, 30, -169, 1, 2);
  popInfo.cancleBtv = L.ui._creatUi_Button("sceneLoadTexture/btn_cancel_%04d.png", "", content,
                                           kPopButton, 0, 1, 192, -169, 1, 2);
  popInfo.addBtv =
      L.ui._creatUi_Button("button/arrow_r_%d.png", "", content, kPopButton, 0, 1, 292, -74, 1, 3);
  popInfo.minusBtv =
      L.ui._creatUi_Button("button/arrow_l_%d.png", "", content, kPopButton, 0, 1, 154, -74, 1, 3);
  L.ui.ShowProgressBarWith3Part("public_scheduleBottom.png", 205, -76, 0, 1, 81, 16, 16, 16,
                                content, 1);
  int edit = L.host.CQMCreateEditBox(56, 28, 3, "public_scheduleBox.png");
  L.host.CQMSetSpriteAnchorPoint(edit, 0.5, 0.5);
  L.host.CQMSetEditboxPosition(edit, 245, -92);
  L.host.CQMSetEditboxinputMode(edit, 2);
  L.host.CQMsetEditBoxEndCallBack(edit, kEditEnd);
  L.host.CQMAddSpriteToSprite(content, edit, std::nullopt, std::nullopt);
  popInfo.editBox = edit;
  // This comes last because it fills the edit field, the price and the arrow states through the
  // ids stored above.
  setPopBoxButtonState();
}

void ItemTips::setPopBoxButtonState() {
  if (!info || !popInfo.box) return;
  // The flag works in reverse: 1 disables the button. A cell of one piece therefore disables both
  // arrows, as 1 >= 1 and 1 <= 1 both hold.
  if (popInfo.addBtv) L.host.CQMButtonEnable(*popInfo.addBtv, sendCount >= info->count ? 1 : 0);
  if (popInfo.minusBtv) L.host.CQMButtonEnable(*popInfo.minusBtv, sendCount <= 1 ? 1 : 0);
  if (popInfo.editBox) L.host.CQMSetEditboxContent(*popInfo.editBox, std::to_string(sendCount));
  if (itemMsgType == kItemMsgSell && popInfo.totalPrice) {
    std::int64_t total = getStaticDataPrice(info->id).value_or(0) * sendCount;
    L.ui._uiSetQMLabelTTFString(popInfo.totalPrice, std::to_string(total));
  }
}

// Clearing the ids makes late taps and refreshes return early; info, sendCount and itemMsgType are
// left untouched.
void ItemTips::close_box() {
  if (popInfo.box) L.ui._uiRemoveFromParent(popInfo.box);
  popInfo = ItemCountBox{};
}

void ItemTips::popBoxButton(int id) {
  if (!info || !popInfo.box) return;
  if (popInfo.okBtv == id) {
    // Closing first is harmless to the request, which reads only info, sendCount and itemMsgType.
    close_box();
    if (itemMsgType == kItemMsgUse) {
      L.items.msgs.sUseItem(info->id, sendCount, info->bind);
    } else {
      L.items.msgs.sSellItem(info->id, sendCount, info->bind);
    }
  } else if (popInfo.cancleBtv == id) {
    close_box();
  } else if (popInfo.addBtv == id) {
    if (sendCount < info->count) {
      ++sendCount;
      setPopBoxButtonState();
    }
  } else if (popInfo.minusBtv == id) {
    if (sendCount > 1) {
      --sendCount;
      setPopBoxButtonState();
    }
  }
}

// Text that gives no number counts as 1, and the result is held between 1 and the cell's count:
// with 99 pieces, 500 becomes 99 and -3 becomes 1. The refresh writes the corrected number back
// into the field.
void ItemTips::editEnded(int editBoxId) {
  if (!info) return;
  std::optional<std::int64_t> n = bag_int(L.host.CQMGetEditboxContent(editBoxId));
  std::int64_t v = n.value_or(1);
  if (v < 1) v = 1;
  if (v > info->count) v = info->count;
  sendCount = v;
  setPopBoxButtonState();
}

}  // namespace qm
