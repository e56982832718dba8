// Destiny orbs' tables: the orb table, the exchange table, the divination rows, the worn-slot
// openings, the notices, the captions and the orbs' resource rows, the one source of what an orb
// is called and shows. Static; loaded once and only read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {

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

}  // namespace qm
