// The order of the bag: equipment pieces by position, quality, level, template and bind flag;
// items in groups (potions, luck stones, gems, magic crystals, wash stones, the rest), each by
// its own rule; and the cutting of stacks into cells of at most a stack size.
#pragma once

#include <vector>

#include "items/bag_records.h"

namespace qm {

// Each rule is a strict ordering: true when a comes before b.
bool equipSortFunc(const BagEquipEntry& a, const BagEquipEntry& b);
bool itemSortByIDFunc(const BagItemEntry& a, const BagItemEntry& b);
bool itemXinYunSortFunc(const BagItemEntry& a, const BagItemEntry& b);
bool itenGemSortFunc(const BagItemEntry& a, const BagItemEntry& b);

// A new list of the entries in display order.
std::vector<BagItemEntry> bagSortFunc(const std::vector<BagItemEntry>& items);
std::vector<BagEquipEntry> sortEquips(const std::vector<BagEquipEntry>& pieces);

// The cells of the stacks, in stack order: a stack above its stack size becomes full cells and
// a last one with the remainder. A stack whose item has no usable stack size stays one cell.
// No stack makes more than kMaxCellsPerStack cells: more could never be shown, and a huge
// count from the server must not make a huge list.
inline constexpr int kMaxCellsPerStack = 1000;
std::vector<BagItemEntry> QMArrangeBagItem(const std::vector<BagItemEntry>& myBagItem);

}  // namespace qm
