/*
 * Puts bag contents into display order and cuts stacks into cells. The comparison rules fall back
 * on one another down to the id rule, and entries equal in every key keep their incoming order
 * through the stable sorts. For items, QMArrangeBagItem is meant to run first and bagSortFunc on
 * its cells.
 */
#include "items/bag_sort.h"

#include <algorithm>
#include <climits>

#include "items/item_lookups.h"

namespace qm {

bool equipSortFunc(const BagEquipEntry& a, const BagEquipEntry& b) {
  // A piece whose position is unknown gets the largest number and so sorts behind the known ones.
  int pa = getEquipData_Position(a.id).value_or(INT_MAX);
  int pb = getEquipData_Position(b.id).value_or(INT_MAX);
  if (pa != pb) return pa < pb;
  int qa = getStaticDataQuality(a.id), qb = getStaticDataQuality(b.id);
  if (qa != qb) return qa > qb;
  int la = getStaticDataUseLevel(a.id).value_or(0), lb = getStaticDataUseLevel(b.id).value_or(0);
  if (la != lb) return la > lb;
  if (a.id != b.id) return a.id > b.id;
  return a.bind < b.bind;
}

bool itemSortByIDFunc(const BagItemEntry& a, const BagItemEntry& b) {
  if (a.id != b.id) return a.id > b.id;
  if (a.bind != b.bind) return a.bind < b.bind;
  return a.count > b.count;
}

bool itemXinYunSortFunc(const BagItemEntry& a, const BagItemEntry& b) {
  double va = getItemData_Value(a.id).value_or(0), vb = getItemData_Value(b.id).value_or(0);
  if (va != vb) return va > vb;
  return itemSortByIDFunc(a, b);
}

bool itenGemSortFunc(const BagItemEntry& a, const BagItemEntry& b) {
  int ka = getGemData_Kind(a.id).value_or(INT_MAX), kb = getGemData_Kind(b.id).value_or(INT_MAX);
  if (ka != kb) return ka < kb;
  int la = getGemData_SearchLv(a.id).value_or(0), lb = getGemData_SearchLv(b.id).value_or(0);
  if (la != lb) return la > lb;
  return itemSortByIDFunc(a, b);
}

std::vector<BagItemEntry> bagSortFunc(const std::vector<BagItemEntry>& items) {
  enum { Potion, Luck, Gem, Crystal, Wash, Other, Groups };
  std::vector<BagItemEntry> group[Groups];
  for (const auto& e : items) {
    // Gems are told by their id and leave the loop step here, so their item type is not looked up.
    if (judgmentItemType(e.id) == kItemGem) {
      group[Gem].push_back(e);
      continue;
    }
    switch (getItemData_Type(e.id).value_or(0)) {
      case 3:
        group[Potion].push_back(e);
        break;
      case 6:
        group[Luck].push_back(e);
        break;
      case 5:
        group[Crystal].push_back(e);
        break;
      case 12:
        group[Wash].push_back(e);
        break;
      default:
        group[Other].push_back(e);
        break;
    }
  }
  std::vector<BagItemEntry> out;
  out.reserve(items.size());
  // The order of the enumerators is the display order; moving one moves its group in the bag.
  for (int g = 0; g < Groups; ++g) {
    auto rule = g == Luck ? itemXinYunSortFunc : g == Gem ? itenGemSortFunc : itemSortByIDFunc;
    std::stable_sort(group[g].begin(), group[g].end(), rule);
    out.insert(out.end(), group[g].begin(), group[g].end());
  }
  return out;
}

std::vector<BagEquipEntry> sortEquips(const std::vector<BagEquipEntry>& pieces) {
  std::vector<BagEquipEntry> out = pieces;
  std::stable_sort(out.begin(), out.end(), equipSortFunc);
  return out;
}

std::vector<BagItemEntry> QMArrangeBagItem(const std::vector<BagItemEntry>& myBagItem) {
  std::vector<BagItemEntry> cells;
  for (const auto& e : myBagItem) {
    int store = getStaticData_Store(e.id).value_or(0);
    // Also keeps a zero size away from the division below. A count of 0 stays as one cell.
    if (store < 1 || store >= e.count) {
      cells.push_back(e);
      continue;
    }
    // With a size of 99, 150 gives one full cell and a rest of 51, while 198 gives two and no
    // rest. At the cap, the rest is dropped.
    std::int64_t full = std::min<std::int64_t>(e.count / store, kMaxCellsPerStack);
    for (std::int64_t i = 0; i < full; ++i) cells.push_back({e.id, store, e.bind});
    if (e.count % store != 0 && full < kMaxCellsPerStack) {
      cells.push_back({e.id, e.count % store, e.bind});
    }
  }
  return cells;
}

}  // namespace qm
