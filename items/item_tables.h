// The static tables of the item model: plain items, equipment templates, gems, qualities and
// strengthen prices, suits, equipment positions, where-to-get texts and the bag page geometry.
// Loaded once, only read; names and icons of the ids live in resourceConf, not here.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Bag page geometry.
inline constexpr int conf_bag_rows = 5;
inline constexpr int conf_bag_columns = 4;
inline constexpr int SingleBagIconCount = conf_bag_rows * conf_bag_columns;

// Item of data_item. Flags read 0 for yes.
struct ItemRow {
  int id = 0;
  std::string item_name;  // internal; the shown name comes from resourceConf
  int item_quality = 1;
  int item_bind = 0;
  int item_sell = 0;
  int item_low_price = 0;
  int item_price = 0;
  int item_uselv = 1;
  int item_type = 1;  // 3 potion, 5 magic crystal, 6 luck stone, 12 wash stone, 15 level pack
  double item_value = 0;
  int item_store = 99;  // stack size of one bag cell
  std::string item_script;
  int item_effect = 1;
  int item_batch = 1;
  int search_type = 0;
  std::string item_desc;  // row of the source table as a number text, "" for none
  int item_type2 = 0;
};

// A where-to-get text (source of data_item, data_equip, data_gem).
struct SourceRow {
  int n;
  std::string desc;
  std::optional<int> jump;  // a view id of the assistant screen
};

// One base attribute of a template: a piece at strengthen level L shows base and
// "+" floor(L x gain).
struct EquipBaseAttr {
  int id;
  double base;
  double gain;
};

// equip of data_equip.
struct EquipRow {
  int id = 0;
  std::string equip_name, equip_icon;
  int equip_appearance = 0;
  int equip_quality = 1;
  int equip_strengthenlimit = 3;
  int equip_position = 101;
  // Classes that may wear it; 0 means every class; an empty entry (none) ends the list.
  std::vector<std::optional<int>> equip_opccupation;
  int equip_userlv = 1;
  int equip_slotnumber = 0;
  int equip_bind = 0;
  std::string equip_description;
  int equip_lowprice = 0;
  int equip_price = 0;
  std::vector<EquipBaseAttr> equip_attribute1;
  int suitid = 0;
  std::string desc;
  int score = 0;
};

// A value table keyed by attribute id: {[attribute id] = {value, ...}}.
using AttrValues = std::map<int, std::vector<double>>;

// gem of data_gem.
struct GemRow {
  int id = 0;
  std::string gem_name, gem_icon;
  int gem_quality = 1;
  int gem_kind = 2001;
  int gem_bind = 0;
  int gem_floor_price = 0;
  int gem_price = 0;
  int gem_inlay_price = 0;
  int gem_remove_price = 0;
  std::string gem_description;
  AttrValues gem_atrribute;
  int gem_uselv = 1;
  int item_sell = 0;
  int item_effect = 1;
  int item_store = 99;
  int search_lv = 1;
  int gem_rmb = 0;
  std::string desc;
};

// quality of data_quality.
struct QualityRow {
  int id;
  std::string quality;
  int quality_random_num;
  double quality_random_rate;
  double quality_strp;
};

// strengthpric of data_quality: the base money from each strengthen level to the next.
struct StrengthPriceRow {
  int step = 0;
  std::array<int, 43> strength{};
};

// suit of data_suit. A bonus description of none reads as 0 (no bonus for that count).
struct SuitRow {
  int id = 0;
  std::string set_name;
  std::vector<std::vector<int>> set_equip;  // each part: template ids any of which counts
  std::array<AttrValues, 5> set_quality{};  // 2..6 pieces; not read
  std::array<std::optional<std::string>, 5> set_description{};  // 2..6 pieces
};

// staticDatadefinition_equip_position.
struct EquipPositionRow {
  int code;
  std::string position;
};

// One accessor per table: the row, or nullptr.
const ItemRow* data_item_Item(std::int64_t id);
const std::map<int, ItemRow>& data_item_Item_rows();
const SourceRow* data_item_source(std::int64_t n);
const std::vector<int>& data_item_Item_remind();  // ids whose value is 1; read by nothing
const EquipRow* data_equip_equip(std::int64_t id);
const std::map<int, EquipRow>& data_equip_equip_rows();
const SourceRow* data_equip_source(std::int64_t n);
// The id a thing is kept under: an id a stored bag may still hold for a thing that has one row
// under another id gives that id; every other id gives itself. (The old magic-attack gems of
// levels 1 and 2, 34010 and 34011, are the physical-attack gems of levels 11 and 12 now and
// cannot be told from them.)
std::int64_t kept_item_id(std::int64_t id);
const GemRow* data_gem_gem(std::int64_t id);
const std::map<int, GemRow>& data_gem_gem_rows();
const SourceRow* data_gem_source(std::int64_t n);
const QualityRow* data_quality_quality(std::int64_t quality);
const StrengthPriceRow* data_quality_strengthpric(std::int64_t step);
const SuitRow* data_suit_suit(std::int64_t id);
const EquipPositionRow* staticDatadefinition_equip_position(std::int64_t code);

// The quality of a partner card (partner of data_partner), or none for an id without a row.
std::optional<int> data_partner_quality(std::int64_t id);

}  // namespace qm
