// The text formats in which the server sends the bag. Records the parser cannot read are
// skipped and reported in issues, so a malformed text never leaves a half-read record behind;
// so are records whose numbers lie outside their ranges.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "items/bag_records.h"

namespace qm {

using TextIssues = std::vector<std::string>;

// A final empty piece is dropped, inner empty pieces stay ("1|2|" gives 1 and 2).
std::vector<std::string> bag_split(std::string_view text, char sep);
// True for the texts that mean no records: "" and "empty".
bool bag_text_none(std::string_view text);
std::optional<std::int64_t> bag_int(std::string_view s);
// A finite number of at most the amount range (runtime/ranges.h).
std::optional<double> bag_real(std::string_view s);
// A whole number in the count range (runtime/ranges.h): counts, template ids, levels, prices.
std::optional<std::int64_t> bag_count(std::string_view s);
// Worn slots of the worn-equipment panel.
inline constexpr std::int64_t kFirstWornSlot = 1, kLastWornSlot = 8;
bool worn_slot(std::int64_t slot);

// "id|count|bind;..." (5024, 5027, 5028).
std::vector<BagItemEntry> parse_item_stacks(std::string_view text, TextIssues* issues);
// The same records handed one by one to take, without a list built: for the pushes that come
// often.
void each_item_stack(std::string_view text, TextIssues* issues,
                     const std::function<void(const BagItemEntry&)>& take);
// "template|piece|bind;..." (5026).
std::vector<BagEquipEntry> parse_equip_list(std::string_view text, TextIssues* issues);
// "template|piece|slot;..." (5007).
std::vector<WornEquipEntry> parse_worn_list(std::string_view text, TextIssues* issues);
// One equipment detail text of nine fields joined by ";"; an empty text or "empty" gives an
// empty record (dId -1). A text whose template or piece id is no number gives dId -1 too.
EquipDetail explainEquipInfo(std::string_view text, TextIssues* issues);
// The same into a record that may hold an earlier one: its lists keep their room, so a detail
// read again allocates nothing. False (and d empty, dId -1) when the text gives no record.
bool explain_equip_into(std::string_view text, EquipDetail& d, TextIssues* issues);
// The piece id of the record explain_equip_into would read from the text (none when it would
// read none), found without reading the rest.
std::optional<std::int64_t> equip_detail_piece(std::string_view text);
// Piece ids joined by "|" (5030).
std::vector<std::int64_t> parse_id_list(std::string_view text, TextIssues* issues);
// The better-equipment text "template|piece|bind" (5016).
struct BetterEquipText {
  std::optional<std::int64_t> templateId, pieceId, bind;
};
BetterEquipText parse_better_equip(std::string_view text);

// Writes the texts back (the test server and the tests speak the same formats).
std::string format_item_stacks(const std::vector<BagItemEntry>& items);
std::string format_equip_list(const std::vector<BagEquipEntry>& pieces);
std::string format_worn_list(const std::vector<WornEquipEntry>& worn);
std::string format_equip_detail(const EquipDetail& d);

}  // namespace qm
