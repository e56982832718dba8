// Items and bag: the item model, the client copy of the bag, tooltips and prompts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "items/bag_logic.h"
#include "items/bag_messages.h"
#include "items/bag_prompts.h"
#include "items/bag_scene.h"
#include "items/equip_tips.h"
#include "items/item_lookups.h"
#include "items/item_tips.h"
#include "items/store_tips.h"
#include "items/worn_panel.h"
#include "runtime/slot.h"
#include "ui/static_data.h"

namespace qm {

class Logic;
struct CharData;

// The guide's layer of screens and its module number of the bag's item views.
inline constexpr int guideInterfaceLayer = 6;
inline constexpr int guideModuleBag = 1;
// The feature whose level opens selling.
inline constexpr int kFunctionSellItems = 46;

// What the bag asks of features built elsewhere. Each owner fills its slot in its init();
// until then the defaults answer.
struct ItemsNeighbours {
  // Recounts the main screen's strengthen badge; given a piece id, only when it is worn.
  // Default: nothing.
  Slot<void(std::optional<std::int64_t> pieceId)> mainUIFlagEquipStrengthenMoneySP{
      "mainUIFlagEquipStrengthenMoneySP"};
  // The reiki bonus in percent of a reiki level; default: 0.
  Slot<double(std::int64_t reikiLv)> getReikiData_Value{"getReikiData_Value"};
  // The opening level of a feature; default: the feature-open table as shipped, which opens
  // selling items (46) at level 16; 0 for any other feature.
  Slot<int(int functionOpenId)> QMGetFunctonOpenLevel{
      "QMGetFunctonOpenLevel", [](int id) { return id == kFunctionSellItems ? 16 : 0; }};
  // Binds an object to a guide target on a guide layer; default: nothing.
  // Unbinds an object that goes from its guide target; default: nothing.
  // The name of an attribute id; default: the attribute definitions.
  Slot<std::string(std::int64_t attributeId)> getAttributeData_AttributeName{
      "getAttributeData_AttributeName", [](std::int64_t id) -> std::string {
        const AttributeRow* row = staticData_definition_attribute(id);
        return row ? row->attribute : "";
      }};
};

class Items {
 public:
  explicit Items(Logic& logic);
  // Declares the bag and equipment messages, registers their handlers, the handler names of
  // the screens and the bag's step of the hand-over.
  void init();

  ItemsNeighbours neighbours;

  BagLogic bag;         // the client copy and its operations
  BagMessages msgs;     // requests and the handlers of the replies and pushes
  WornPanel panel;      // the eight worn slots of the character screen
  BagScene scene;       // the bag screen
  ItemTips itemTips;    // the item tooltip
  EquipTips equipTips;  // the equipment tooltip with comparison
  StoreTips storeTips;  // the general tooltip of item, gem and equipment ids
  BagPrompts prompts;   // the better-equipment and gift-use prompts

  // ---- Listeners and counts ----------------------------------------------------------------
  // Appends a listener called after every change of the bag's items or pieces; an empty
  // function is ignored. There is no duplicate check and no removal.
  void QMRegisterBagItemVariationHander(std::function<void()> listener);
  void QMBagItemVariationHander();
  std::int64_t QMGetBagItemCount(std::int64_t itemId) const {
    return bag.QMGetBagItemCount(itemId);
  }
  std::int64_t QMGetEquipCount(std::int64_t templateId) const {
    return bag.QMGetEquipCount(templateId);
  }

  // ---- Shared helpers of the screens ------------------------------------------------------------
  // Entry n of the bag texts, localised.
  std::string QMBagPstr(int n) const;
  // The player's own character record.
  const CharData& me() const;
  // The smithy's reads of the copy's details (-1 when none are held).
  std::int64_t GetEquipTMId(std::int64_t pieceId) const { return bag.GetEquipTMId(pieceId); }
  std::int64_t GetStrengthenLv(std::int64_t pieceId) const { return bag.GetStrengthenLv(pieceId); }
  // "【背包】" lines of the host log.
  void log(const std::string& line) const;

 private:
  Logic& L;
  std::vector<std::function<void()>> _BagItemVariationHander;
};

}  // namespace qm
