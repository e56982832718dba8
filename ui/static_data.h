// Shared static tables: attribute names, drop packages, the loading-screen tips, and the
// bag pages by VIP level the bag reads. Static; loaded once and only read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// staticData_definition_attribute: the name shown beside an attribute's value.
struct AttributeRow {
  int id;
  std::string attribute;
  std::string description;  // shown nowhere
};
const AttributeRow* staticData_definition_attribute(std::int64_t id);
const std::vector<AttributeRow>& staticData_definition_attribute_rows();

// DropDB: what a drop package holds. A group lists its entries; the packages shown hold one
// entry per group.
struct DropEntry {
  int type;       // reward type code: -17 an item, else a currency
  int matID = 0;  // item id, for -17
  int bind = 2;
  int count = 0;  // items, for -17
  int value = 0;  // amount of the currency, for the others
  int weight_min = 1, weight_max = 10000;
};
struct DropPackage {
  int id;
  std::string desc = "无";
  int notNull = 0;
  std::vector<std::vector<DropEntry>> ids;
  int isLimit = 0;
};
const DropPackage* DropDB(std::int64_t id);

// Help_text, Sheet1: the tips offered to the loading screen, rows 1..count.
struct HelpTextRow {
  int id;
  std::string Help_text;
};
const std::vector<HelpTextRow>& Help_text_Sheet1();

// Bag pages by VIP level (vip_lv, itembag of the VIP table) as far as this side knows them;
// the shop's VIP table replaces the source through Ui::neighbours.vip_itembag.
struct VipBagRow {
  int vip_lv;
  int itembag;
};
const std::vector<VipBagRow>& default_vip_itembag_rows();

}  // namespace qm
