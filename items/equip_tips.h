// The equipment tooltip: one piece in full, beside the own worn piece of the same position
// when it comes from the own bag or from another player, with the wear, sell or take-off
// button that fits where it was opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "items/bag_records.h"
#include "ui/ui_types.h"

namespace qm {

class Logic;

// Where a tooltip was opened from.
inline constexpr int kEquipTipsWornInBag = 0;      // take off
inline constexpr int kEquipTipsBag = 1;            // wear and sell, compared
inline constexpr int kEquipTipsSmithy = 2;         // no button, does not block
inline constexpr int kEquipTipsOther = 3;          // another player's piece, compared
inline constexpr int kEquipTipsOwnCharScreen = 4;  // no button

class EquipTips {
 public:
  explicit EquipTips(Logic& logic) : L(logic) {}
  void init();

  // Opens the tooltip of a piece whose details the copy holds; nothing otherwise.
  void QMShowEquipDetailsInfo(std::int64_t pieceId, int button, std::optional<std::int64_t> charId,
                              int showType, int parent);
  void _getOtherCharDataReikiLevel(std::int64_t level) { otherReikiLv = level; }

  std::optional<EquipDetail> getSecondInfo(std::int64_t templateId);
  void getInfo(std::string_view text);
  void ShowTips();
  void showPage();
  void showDoublePage();
  void touchWear(int buttonId);
  void touchSell(int buttonId);
  void touchDown(int buttonId);
  void sellEquipBox(int boxId, int result);

  // nEquipTipsNo
  std::vector<EquipDetail> info;
  std::int64_t otherReikiLv = 0;
  UiId btvId, pScene, object;
  int showType = 0;
  std::optional<int> pos;

  // The screen the tip stands on is going: the tip goes with it, and so does its wear
  // button's guide target.
  void parent_closing(UiId parent);

 private:
  int tip_layer();
  void remove_tip_layer();
  void unbind_wear_guide();
  int frame_at(int layer, double x, double y, double w, double h, int card);
  void wear_and_sell_buttons(int card, double w, double h);
  void caption(int card);
  bool selling_open() const;

  Logic& L;
  std::optional<std::int64_t> sell_piece_;
  UiId wearGuide;  // the wear button bound to its guide target
};

}  // namespace qm
