// Lookups of the item model. Every carried thing is one id: a plain item (kind 1), an
// equipment template (2), a gem (3) or a partner card (4). The dispatching lookups take any
// id and give nothing (none) for an id of no kind; flags read 0 for yes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "items/item_tables.h"

namespace qm {

inline constexpr int kItemPlain = 1;
inline constexpr int kItemEquip = 2;
inline constexpr int kItemGem = 3;
inline constexpr int kItemPartner = 4;

std::optional<int> judgmentItemType(std::int64_t id);

// Kind-dispatching lookups.
int getStaticDataQuality(std::int64_t id);  // 1 for an id of no kind
std::optional<std::string> getStaticDataDesc(std::int64_t id);
std::optional<int> getStaticDataPrice(std::int64_t id);
std::optional<int> getStaticDataUseLevel(std::int64_t id);
std::optional<int> getStaticDataAllowSell(std::int64_t id);
std::optional<int> getStaticDataAllowUse(std::int64_t id);
std::optional<int> getStaticDataBusinessPrice(std::int64_t id);
std::optional<int> getStaticDataBatchUse(std::int64_t id);
std::optional<std::string> getStaticDataItemSource(std::int64_t id);
std::optional<int> getStaticData_Store(std::int64_t id);

// Plain items; none for an id without a row.
std::optional<int> getItemData_Quality(std::int64_t id);
std::optional<int> getItemData_Type(std::int64_t id);
std::optional<double> getItemData_Value(std::int64_t id);
std::optional<std::string> getItemData_Desc(std::int64_t id);
std::optional<int> getItemData_BatchUse(std::int64_t id);
std::optional<int> getItemData_typeWithCramp(std::int64_t id);
std::optional<std::string> getItemData__Source(std::int64_t id);

// Equipment templates.
std::optional<int> getEquipData_Quality(std::int64_t id);
std::optional<int> getEquipData_StrengthenLimit(std::int64_t id);
std::optional<int> getEquipData_Position(std::int64_t id);
// The table's own list (empty for an id without a row); only read it.
const std::vector<std::optional<int>>& getEquipData_OccLimit(std::int64_t id);
std::optional<int> getEquipData_UseLevel(std::int64_t id);
std::optional<int> getEquipData_RoleNum(std::int64_t id);
std::optional<int> getEquipData_Price(std::int64_t id);
std::optional<int> getEquipData_SuitId(std::int64_t id);
std::optional<int> getEquipData__Score(std::int64_t id);
std::vector<EquipBaseAttr> getEquipData_Attribute1(std::int64_t id);  // a copy
std::optional<int> getEquipData_AttCount(std::int64_t id);
std::string getEquipData__Souce(std::int64_t id);

// Gems.
std::optional<int> getGemData_Quality(std::int64_t id);
std::optional<int> getGemData_Kind(std::int64_t id);
std::optional<int> getGemData_BusinessPrice(std::int64_t id);
std::optional<int> getGemData_MosicCost(std::int64_t id);
std::optional<int> getGemData_RemoveCost(std::int64_t id);
std::optional<int> getGemData_buyCostDiamond(std::int64_t id);
std::optional<int> getGemData_SearchLv(std::int64_t id);
AttrValues getGemData_Atrribute(std::int64_t id);  // a copy
std::optional<std::string> getGemData_Source(std::int64_t id);

// Qualities. getQualityData_RandomNum gives the strengthen price factor quality_strp.
std::optional<std::string> getQualityData_Name(std::int64_t quality);
std::optional<double> getQualityData_RandomNum(std::int64_t quality);

// Suits. The bonus texts are none where the suit has no bonus for that count (0 in the table).
std::optional<std::string> getSuitData_Name(std::int64_t id);
std::vector<std::vector<int>> getSuitData_Part(std::int64_t id);  // a copy
int getSuitData_PartNum(std::int64_t id);
std::optional<std::string> getQualityData_Quality2(std::int64_t id);
std::optional<std::string> getQualityData_Quality5(std::int64_t id);
// The bonus text for n pieces, 2..6.
std::optional<std::string> suit_bonus_text(std::int64_t id, int pieces);

// Positions: the name, or "" for a code not in the table.
std::string getEquipPos_Desc(std::int64_t code);

// The classes of a template's list read up to its first empty entry.
std::vector<int> equip_classes(std::int64_t templateId);
// True when the list holds 0 (any class) or classId.
bool equip_class_allowed(std::int64_t templateId, std::int64_t classId);

}  // namespace qm
