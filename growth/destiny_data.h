// Destiny orbs: the lookups every destiny screen shares over the orb tables (in the model layer);
// the fourteen destiny messages and their two payload texts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/destiny_table.h"

namespace qm {

class Net;

// An effect of an orb's icon: the file under "particle_effect/" and its offset.
struct OrbEffect {
  std::string file;
  double x = 0, y = 0;
};

// The icon path of the orb's resource row; the bad-luck orb's for any other id.
std::string QMGetYS(std::int64_t id, const DestinyTables& t = DestinyTables::standard());
// The effects of the orb's resource row, or none (missing, mixed or too short fields).
std::optional<std::vector<OrbEffect>> QMGetYS_effect(
    std::int64_t id, const DestinyTables& t = DestinyTables::standard());
// The energy to upgrade the orb from that level, as text ("50" where the table has none).
std::string FDGetEXP_text(std::int64_t id, std::int64_t level,
                          const DestinyTables& t = DestinyTables::standard());
// The colour of the orb's quality; white outside the orb range.
int QMGetColorById(std::int64_t id, const DestinyTables& t = DestinyTables::standard());
// The description with the value for that level in place of "[0]" (what a host shows).
std::string destiny_description(std::int64_t id, std::int64_t level,
                                const DestinyTables& t = DestinyTables::standard());
// The character level at which worn slot n opens (0 when no level opens it).
int destiny_slot_level(int slot, const DestinyTables& t = DestinyTables::standard());

// ---- Messages ------------------------------------------------------------------------------

inline constexpr int protDivineOperId = 1101;
inline constexpr int protDivineHandleId = 1102;
inline constexpr int protDivineEnergyConvertId = 1103;
inline constexpr int protDivineOneKeyHandleId = 1104;
inline constexpr int protDivinePickId = 1105;
inline constexpr int protDivineCharLotId = 1106;
inline constexpr int protDivineUpgradeId = 1107;
inline constexpr int protDivineEquipId = 1108;
inline constexpr int protDivineOneKeyPickId = 1109;
inline constexpr int protDivineOneKeyConvertId = 1110;
inline constexpr int protDivinePointsExchangeId = 1111;
inline constexpr int protDivineEquipMoveId = 1112;
inline constexpr int C2S_protDivineMoveToId = 1113;
inline constexpr int S2C_protDivineMoveToId = 1114;

// Enters the fourteen schemas into the catalogue.
void declare_destiny_messages(Net& net);
// The feature's result codes: 1101001 to 1114022, as the error table holds them.
inline constexpr std::int64_t kDestinyCodeFirst = 1101000, kDestinyCodeLast = 1114999;

// A board list text: orb ids by board position; " ", "empty" and "" are an empty board.
std::vector<std::string> parse_board_list(std::string_view text);
// One record of an orb record text: seat, orb id, level, experience, kept as texts.
struct OrbRecord {
  std::string seat, id, lv, exp;
  int seat_n() const;
  std::int64_t id_n() const;
  int lv_n() const;
};
// "seat,id,lv,exp;..."; empty pieces are skipped; " " and "empty" are no records.
std::vector<OrbRecord> parse_orb_records(std::string_view text);

}  // namespace qm
