// Destiny orbs: the orb table, the exchange table, the divination rows, the worn-slot openings,
// the notices, the captions and the orbs' resource rows; the lookups every destiny screen
// shares; the fourteen destiny messages and their two payload texts.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class Net;

inline constexpr int kOrbFirst = 36000, kOrbLast = 37999;
inline constexpr int kOrbBadLuck = 36000;  // the draw that finds nothing
inline constexpr int kOrbEnergy = 36001;   // converted for 500 energy
inline constexpr bool is_orb_id(std::int64_t id) {
  return id >= kOrbFirst && id <= kOrbLast;
}

struct DestinyRow {
  int id = 0;
  std::string destiny_name;
  int destiny_type = -1;  // -1: a special orb, neither upgraded nor worn
  int destiny_quality = 1;
  int destiny_energy = 0;
  int destiny_maxlv = 1;
  int destiny_price = 0;
  std::vector<int> destiny_exp;  // empty for a special orb (the table's 0)
  int destiny_attribute_type = 0;
  std::map<int, std::vector<int>> destiny_attribute;
  int replace1 = 0, replace2 = 0, replace3 = 0;
  std::string description;
};

struct ChangeRow {
  int point = 0;
  int num = 0;
};

struct DivineRow {
  int divination_lv = 0;
  std::string divination_name;
  int divination_cost = 0;
  int divination_voucher = 0;
  int divination_upgradep = 0;
  int divination_degradep = 0;
  std::string divination_quality;  // six weights, qualities 1-6
  std::vector<std::string> pools;  // divination_p, divination_p2 ... divination_p6
};

struct NoticeRow {
  std::string notice_content;
  std::string notice_place;
};

// One field of a resource row as the table may give it: missing, a text, a number or a list of
// texts.
struct ResField {
  enum class Kind { missing, text, number, list } kind = Kind::missing;
  std::string text;
  double number = 0;
  std::vector<std::string> list;
};

struct DestinyRes {
  std::string name, icon;
  ResField effect, x, y;
};

struct DestinyTables {
  std::map<int, DestinyRow> destiny;     // data_destiny.destiny
  std::map<int, ChangeRow> change;       // data_destiny.change
  std::map<int, DivineRow> divination;   // data_divine.divination, rows 1-5
  std::map<int, int> divinegridopen;     // character level -> release_num
  std::map<int, NoticeRow> notice;       // data_notice.notice
  std::vector<std::string> destinyText;  // rows 1-16 at 0-15
  std::map<int, DestinyRes> resources;   // resourceConf.destiny
  // The shipped tables.
  static const DestinyTables& standard();
  const DestinyRow* row(std::int64_t id) const;
  const DestinyRes* res(std::int64_t id) const;
};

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
// The feature's result codes with their names and texts.
struct DestinyCode {
  const char* name;
  std::int64_t code;
  const char* text;
};
std::span<const DestinyCode> destiny_codes();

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
