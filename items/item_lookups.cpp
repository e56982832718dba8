/*
 * Answers questions about a static id from the game's data tables. The id's number range decides
 * its kind, and the getStaticData functions use that kind to pick the table and the column, while
 * the functions for a single kind go straight to their own table. An unknown id is an ordinary
 * case: it gives an empty optional, an empty text or list, or a fixed default, depending on the
 * return type. The functions keep no state that changes, so they can be called in any order.
 */
#include "items/item_lookups.h"

#include "host/value.h"

namespace qm {
namespace {

// Reads one value from a row that may be absent. A null row gives an empty optional without
// calling f. The result is a decayed type, so texts are copied out and not returned as references
// into the row.
template <class Row, class F>
auto field(const Row* row, F f) -> std::optional<std::decay_t<decltype(f(*row))>> {
  if (!row) return std::nullopt;
  return f(*row);
}

// The text of a source row named by a row's source field, "" when the field is no number.
std::string source_text(const std::string& ref, const SourceRow* (*table)(std::int64_t)) {
  Value n;
  // The cell holds the key of another table as text: "12" looks up row 12 and returns its
  // description. A key without a row gives "" as well, so callers can't tell the two cases apart.
  if (!parse_number(ref, n)) return "";
  const SourceRow* row = table(n.as_int());
  return row ? row->desc : "";
}

}  // namespace

// The ranges are tested first and the partner table last. An id between them, such as 33500, is a
// partner if that table knows it and otherwise has no kind.
std::optional<int> judgmentItemType(std::int64_t id) {
  if (id >= 30000 && id <= 32999) return kItemPlain;
  if (id >= 34000 && id <= 35999) return kItemGem;
  if (id >= 38000 && id <= 39999) return kItemEquip;
  if (data_partner_quality(id)) return kItemPartner;
  return std::nullopt;
}

// The only lookup by kind that covers partners and the only one that always gives a number: an
// unknown id, or one in a range but without a row, has quality 1. The tooltip's sell button
// compares the result with 4 to decide whether to ask first.
int getStaticDataQuality(std::int64_t id) {
  std::optional<int> q;
  switch (judgmentItemType(id).value_or(0)) {
    case kItemPlain:
      q = getItemData_Quality(id);
      break;
    case kItemEquip:
      q = getEquipData_Quality(id);
      break;
    case kItemGem:
      q = getGemData_Quality(id);
      break;
    case kItemPartner:
      q = data_partner_quality(id);
      break;
    default:
      break;
  }
  return q.value_or(1);
}

// Dispatches on the kind: plain item, template and gem each give their own field.
template <class T, class FI, class FE, class FG>
std::optional<T> by_kind(std::int64_t id, FI fi, FE fe, FG fg) {
  // Partners fall to the default and give nothing, as no column is passed for them. T appears only
  // in the return type, so each caller has to name it.
  switch (judgmentItemType(id).value_or(0)) {
    case kItemPlain:
      return field(data_item_Item(id), fi);
    case kItemEquip:
      return field(data_equip_equip(id), fe);
    case kItemGem:
      return field(data_gem_gem(id), fg);
    default:
      return std::nullopt;
  }
}

std::optional<std::string> getStaticDataDesc(std::int64_t id) {
  return by_kind<std::string>(
      id, [](const ItemRow& r) { return r.item_script; },
      [](const EquipRow& r) { return r.equip_description; },
      [](const GemRow& r) { return r.gem_description; });
}
std::optional<int> getStaticDataPrice(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_price; },
      [](const EquipRow& r) { return r.equip_price; }, [](const GemRow& r) { return r.gem_price; });
}
std::optional<int> getStaticDataUseLevel(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_uselv; },
      [](const EquipRow& r) { return r.equip_userlv; },
      [](const GemRow& r) { return r.gem_uselv; });
}
// Equipment answers a fixed 0, but only when its template exists, since field needs a row before
// it calls the function. An unknown template gives an empty optional, so 0 and empty mean
// different things here.
std::optional<int> getStaticDataAllowSell(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_sell; }, [](const EquipRow&) { return 0; },
      [](const GemRow& r) { return r.item_sell; });
}
// Returns the effect column for items and gems, and 0 for a known equipment template.
std::optional<int> getStaticDataAllowUse(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_effect; }, [](const EquipRow&) { return 0; },
      [](const GemRow& r) { return r.item_effect; });
}
std::optional<int> getStaticDataBusinessPrice(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_low_price; },
      [](const EquipRow& r) { return r.equip_lowprice; },
      [](const GemRow& r) { return r.gem_floor_price; });
}
// Only plain items have a column for this; known equipment and gems answer 1.
std::optional<int> getStaticDataBatchUse(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_batch; }, [](const EquipRow&) { return 1; },
      [](const GemRow&) { return 1; });
}
// An existing row whose source cell is no number gives an empty text, while a missing row gives an
// empty optional.
std::optional<std::string> getStaticDataItemSource(std::int64_t id) {
  return by_kind<std::string>(
      id, [](const ItemRow& r) { return source_text(r.item_desc, data_item_source); },
      [](const EquipRow& r) { return source_text(r.desc, data_equip_source); },
      [](const GemRow& r) { return source_text(r.desc, data_gem_source); });
}
// Known equipment answers 1 without a column of its own.
std::optional<int> getStaticData_Store(std::int64_t id) {
  return by_kind<int>(
      id, [](const ItemRow& r) { return r.item_store; }, [](const EquipRow&) { return 1; },
      [](const GemRow& r) { return r.item_store; });
}

// ---- Plain items ---------------------------------------------------------------------------
#define QM_ITEM_FIELD(fn, type, member)                                          \
  std::optional<type> fn(std::int64_t id) {                                      \
    return field(data_item_Item(id), [](const ItemRow& r) { return r.member; }); \
  }
// Each line expands to a complete function that reads one column and gives an empty optional for
// an unknown id. The function name must match its declaration in the header. The macro is removed
// after the block, so the name does not spread.
QM_ITEM_FIELD(getItemData_Quality, int, item_quality)
QM_ITEM_FIELD(getItemData_Type, int, item_type)
QM_ITEM_FIELD(getItemData_Value, double, item_value)
QM_ITEM_FIELD(getItemData_Desc, std::string, item_script)
QM_ITEM_FIELD(getItemData_BatchUse, int, item_batch)
QM_ITEM_FIELD(getItemData_typeWithCramp, int, item_type2)
#undef QM_ITEM_FIELD

std::optional<std::string> getItemData__Source(std::int64_t id) {
  return field(data_item_Item(id),
               [](const ItemRow& r) { return source_text(r.item_desc, data_item_source); });
}

// ---- Equipment templates -------------------------------------------------------------------
#define QM_EQUIP_FIELD(fn, type, member)                                            \
  std::optional<type> fn(std::int64_t id) {                                         \
    return field(data_equip_equip(id), [](const EquipRow& r) { return r.member; }); \
  }
// The same pattern over the template table. The tooltip relies on two of these: the position to
// find the worn piece to compare with, and the score to choose between two.
QM_EQUIP_FIELD(getEquipData_Quality, int, equip_quality)
QM_EQUIP_FIELD(getEquipData_StrengthenLimit, int, equip_strengthenlimit)
QM_EQUIP_FIELD(getEquipData_Position, int, equip_position)
QM_EQUIP_FIELD(getEquipData_UseLevel, int, equip_userlv)
QM_EQUIP_FIELD(getEquipData_RoleNum, int, equip_slotnumber)
QM_EQUIP_FIELD(getEquipData_Price, int, equip_price)
QM_EQUIP_FIELD(getEquipData_SuitId, int, suitid)
QM_EQUIP_FIELD(getEquipData__Score, int, score)
#undef QM_EQUIP_FIELD

const std::vector<std::optional<int>>& getEquipData_OccLimit(std::int64_t id) {
  // The function returns a reference, so an unknown template needs an empty list that outlives the
  // call. This one is created once and shared.
  static const std::vector<std::optional<int>> none;
  const EquipRow* r = data_equip_equip(id);
  return r ? r->equip_opccupation : none;
}
std::vector<EquipBaseAttr> getEquipData_Attribute1(std::int64_t id) {
  // Returns a copy, so the caller may change the list without touching the table. An unknown
  // template gives an empty list.
  const EquipRow* r = data_equip_equip(id);
  return r ? r->equip_attribute1 : std::vector<EquipBaseAttr>{};
}
std::optional<int> getEquipData_AttCount(std::int64_t id) {
  const EquipRow* r = data_equip_equip(id);
  // Takes two steps, from the template to its quality and from there to the quality's row. If
  // either is missing the result is empty, and the second table is not read without a template.
  const QualityRow* q = r ? data_quality_quality(r->equip_quality) : nullptr;
  if (!q) return std::nullopt;
  return q->quality_random_num;
}
std::string getEquipData__Souce(std::int64_t id) {
  const EquipRow* r = data_equip_equip(id);
  // Gives a plain text, so an unknown template and one without a source both return "".
  return r ? source_text(r->desc, data_equip_source) : "";
}

// ---- Gems ----------------------------------------------------------------------------------
#define QM_GEM_FIELD(fn, type, member)                                        \
  std::optional<type> fn(std::int64_t id) {                                   \
    return field(data_gem_gem(id), [](const GemRow& r) { return r.member; }); \
  }
// The same pattern over the gem table. The business price reads the same column as
// getStaticDataBusinessPrice does for a gem, so the two agree.
QM_GEM_FIELD(getGemData_Quality, int, gem_quality)
QM_GEM_FIELD(getGemData_Kind, int, gem_kind)
QM_GEM_FIELD(getGemData_BusinessPrice, int, gem_floor_price)
QM_GEM_FIELD(getGemData_MosicCost, int, gem_inlay_price)
QM_GEM_FIELD(getGemData_RemoveCost, int, gem_remove_price)
QM_GEM_FIELD(getGemData_buyCostDiamond, int, gem_rmb)
QM_GEM_FIELD(getGemData_SearchLv, int, search_lv)
#undef QM_GEM_FIELD

AttrValues getGemData_Atrribute(std::int64_t id) {
  const GemRow* r = data_gem_gem(id);
  // An unknown gem gives default attribute values and no sign that the row was missing.
  return r ? r->gem_atrribute : AttrValues{};
}
std::optional<std::string> getGemData_Source(std::int64_t id) {
  return field(data_gem_gem(id),
               [](const GemRow& r) { return source_text(r.desc, data_gem_source); });
}

// ---- Qualities and suits -------------------------------------------------------------------
std::optional<std::string> getQualityData_Name(std::int64_t quality) {
  return field(data_quality_quality(quality), [](const QualityRow& r) { return r.quality; });
}
std::optional<double> getQualityData_RandomNum(std::int64_t quality) {
  // Reads the column quality_strp. The column quality_random_num is the one getEquipData_AttCount
  // returns, so the two are easily confused.
  return field(data_quality_quality(quality), [](const QualityRow& r) { return r.quality_strp; });
}

std::optional<std::string> getSuitData_Name(std::int64_t id) {
  return field(data_suit_suit(id), [](const SuitRow& r) { return r.set_name; });
}
std::vector<std::vector<int>> getSuitData_Part(std::int64_t id) {
  const SuitRow* r = data_suit_suit(id);
  return r ? r->set_equip : std::vector<std::vector<int>>{};
}
int getSuitData_PartNum(std::int64_t id) {
  const SuitRow* r = data_suit_suit(id);
  // Counts the outer entries, one for each part of the suit, and not the numbers listed inside
  // them. An unknown suit has 0 parts.
  return r ? static_cast<int>(r->set_equip.size()) : 0;
}
std::optional<std::string> suit_bonus_text(std::int64_t id, int pieces) {
  const SuitRow* r = data_suit_suit(id);
  // Bonuses start at two pieces, so the index is the count less 2: four pieces read entry 2, and
  // six read entry 4. The range check comes first because it also guards the index.
  if (!r || pieces < 2 || pieces > 6) return std::nullopt;
  return r->set_description[pieces - 2];
}
std::optional<std::string> getQualityData_Quality2(std::int64_t id) {
  // Despite its name this takes a suit id and returns the text for two pieces; the next function
  // does so for five.
  return suit_bonus_text(id, 2);
}
std::optional<std::string> getQualityData_Quality5(std::int64_t id) {
  return suit_bonus_text(id, 5);
}

std::string getEquipPos_Desc(std::int64_t code) {
  // An unknown position code gives an empty text.
  const EquipPositionRow* r = staticDatadefinition_equip_position(code);
  return r ? r->position : "";
}

std::vector<int> equip_classes(std::int64_t templateId) {
  std::vector<int> out;
  // The list ends at its first empty entry, and what follows is ignored: 1, empty, 3 gives only 1.
  // To keep a later class, no gap may stand before it.
  for (const auto& e : getEquipData_OccLimit(templateId)) {
    if (!e) break;
    out.push_back(*e);
  }
  return out;
}

bool equip_class_allowed(std::int64_t templateId, std::int64_t classId) {
  // A 0 in the list admits every class. A list that is empty, as for an unknown template, admits
  // none, so the answer is then false.
  for (int c : equip_classes(templateId)) {
    if (c == 0 || c == classId) return true;
  }
  return false;
}

}  // namespace qm
