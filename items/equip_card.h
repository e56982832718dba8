// The cards of the item tooltips: the card of one equipment piece (or of a bare template, for
// the general tooltip) and the placing of a tooltip beside the touched object.
#pragma once

#include <cstdint>

#include "items/bag_records.h"

namespace qm {

class Logic;

// A card: an empty sprite whose children are laid out from its top-left corner (x right,
// y down as negative values); the caller places it at the top-left corner of a frame.
struct TipCard {
  int sprite = 0;
  double width = 394;
  double height = 0;
};

inline constexpr double kTipWidth = 394;
inline constexpr const char* kTipFrame = "public_public_9scale_tips.png";

// The card of a piece from its details. template_only draws the card of a bare template: level
// 0, no price box, the number of random attributes, empty sockets and no worn suit pieces.
TipCard build_equip_card(Logic& L, const EquipDetail& d, bool template_only);
// The record a bare template's card is drawn from.
EquipDetail template_record(std::int64_t templateId);

// The touched object's position in the space of node.
struct Spot {
  double x = 0, y = 0;
};
Spot position_in(Logic& L, int touched, int node);
// A whole number shown without a fraction, others with their digits.
std::string number_text(double v);

}  // namespace qm
