// The item tooltip of the bag: the item's card with, as the item allows, a use and a sell
// button, and the count box in which the player picks how many pieces of the cell to sell or
// use.
#pragma once

#include <cstdint>
#include <optional>

#include "items/bag_records.h"
#include "items/equip_card.h"
#include "ui/ui_types.h"

namespace qm {

class Logic;

inline constexpr int kItemMsgSell = 1;
inline constexpr int kItemMsgUse = 2;

struct ItemCountBox {
  UiId box, totalPrice, okBtv, cancleBtv, addBtv, minusBtv, editBox;
};

class ItemTips {
 public:
  explicit ItemTips(Logic& logic) : L(logic) {}
  void init();

  void create(const BagItemEntry& entry, int button, int parent);
  void tips(int button, int parent);
  // The item card, width 394.
  TipCard tipsInfo(std::int64_t itemId);
  void popBox();
  void sellButton(int buttonId);
  void sellVerify(int boxId, int result);
  void useButton(int buttonId);
  void popBoxButton(int buttonId);
  void setPopBoxButtonState();
  void editEnded(int editBoxId);

  // BagItemTipsNo
  std::optional<BagItemEntry> info;
  std::int64_t sendCount = 1;
  int itemMsgType = kItemMsgSell;
  // BagItemTipsObjId
  UiId pScene, object;
  ItemCountBox popInfo;

 private:
  bool sellable(std::int64_t id) const;
  void remove_tip_layer();
  void close_box();
  Logic& L;
};

}  // namespace qm
