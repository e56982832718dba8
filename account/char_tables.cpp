/*
 * Holds the character's fixed numbers and names as compile-time constants and hands them out as
 * pointers, references and spans into static storage, so callers own nothing and results stay
 * valid for the whole run. Lookups by class or level answer a missing key with nullptr, an empty
 * span or 0, which callers must check. Rows are filled by position, so a table and its struct in
 * the header have to change together.
 */
#include "account/char_tables.h"

#include <array>

namespace qm {

namespace data_charconf {
namespace {

// id, str dex int vit arm, Atk Def Matk Mdef MaxHP Crit Parry Spd,
// strLvlup dexLvlup vitLvlup intLvlup armLvlup,
// AtkLvlup DefLvlup MatkLvlup MdefLvlup MaxHPLvlup CritLvlup ParryLvlup SpdLvlup
constexpr std::array<JobBaseRow, 3> kJobsBase{{
    {1, 0, 0, 0, 0, 0, 60, 15, 20, 5, 500, 0, 0, 0, 0, 0, 0, 0, 0, 8, 2, 0, 0, 60, 0, 0, 0},
    {2, 0, 0, 0, 0, 0, 60, 15, 20, 5, 400, 20, 0, 20, 0, 0, 0, 0, 0, 10, 2, 0, 0, 40, 4, 0, 4},
    {3, 0, 0, 0, 0, 0, 20, 5, 80, 20, 400, 8, 0, 8, 0, 0, 0, 0, 0, 0, 0, 12, 3, 40, 0, 0, 0},
}};

// The names are plain text spelled like the fields of JobBaseRow; the compiler does not tie the
// two together, so renaming one leaves the other behind.
constexpr std::array<BattleEffRow, 8> kBattleEff{{
    {1, "Atk", 1.2},
    {2, "Def", 1},
    {3, "Matk", 1.2},
    {4, "Mdef", 1},
    {5, "MaxHP", 0.24},
    {6, "Crit", 0.9},
    {7, "Parry", 0.8},
    {8, "Spd", 0.3},
}};

}  // namespace

const JobBaseRow* job_base(std::int64_t classId) {
  for (const auto& r : kJobsBase) {
    if (r.id == classId) return &r;
  }
  return nullptr;
}
std::span<const BattleEffRow> dataBattleEffFoumula() {
  return kBattleEff;
}

}  // namespace data_charconf

namespace data_charexp {
namespace {

// Position is level minus 1. The size is fixed at 80, so leaving out a number would compile, shift
// the later levels down and end the table with a 0.
constexpr std::array<std::int64_t, 80> kExp{
    1000,     2000,     3000,     4000,     5000,     6000,     7000,     8000,     9000,
    10000,    38800,    44100,    49700,    55600,    63540,    71010,    78930,    78570,
    86427,    88893,    91611,    93366,    102654,   112482,   137754,   157734,   178956,
    201366,   225018,   548190,   714700,   833500,   966300,   1114500,  1279200,  1461500,
    1662900,  1884500,  2127800,  2394300,  2717700,  3072400,  3460500,  4240800,  4737000,
    5275400,  5858400,  6488500,  7168300,  7900500,  8757800,  9681900,  10676300, 11744600,
    12890500, 14117800, 15430500, 16832700, 18328600, 19922300, 21741900, 23681500, 25746500,
    31502400, 34087600, 36827400, 39728100, 42796100, 46038000, 49460700, 53296000, 57346400,
    61620100, 66125600, 70871600, 75866700, 81120000, 86640800, 92438400, 98522400,
};

constexpr std::array<CharExpRow, 80> make_rows() {
  std::array<CharExpRow, 80> rows{};
  for (int i = 0; i < 80; ++i) {
    // Index 11 gives {12, 44100, 0} and index 20 gives {21, 91611, 60}: vp is 0 up to level 20 and
    // 60 from 21 on.
    rows[i] = CharExpRow{i + 1, kExp[i], i + 1 <= 20 ? 0 : 60};
  }
  return rows;
}

constexpr std::array<CharExpRow, 80> kRows = make_rows();

}  // namespace

std::span<const CharExpRow> charexp() {
  return kRows;
}
const CharExpRow* level_row(std::int64_t level) {
  // The range is checked on the 64-bit value before it becomes an index, so 0, negative and huge
  // levels end here.
  if (level < 1 || level > static_cast<std::int64_t>(kRows.size())) return nullptr;
  return &kRows[static_cast<std::size_t>(level - 1)];
}

}  // namespace data_charexp

namespace charConf {
namespace {

// The ids must agree with QMGetHeroHeadId, which computes them without reading this table.
constexpr std::array<CharRow, 6> kChars{{
    {100000, 1, 0, "明王男", "", "", 1},
    {100001, 1, 1, "明王女", "", "", 1},
    {100002, 2, 0, "剑修男", "", "", 1},
    {100003, 2, 1, "剑修女", "", "", 1},
    {100004, 3, 0, "天师男", "", "", 1},
    {100005, 3, 1, "天师女", "", "", 1},
}};

}  // namespace

std::span<const CharRow> char_rows() {
  return kChars;
}

}  // namespace charConf

namespace data_VP {
namespace {
// In field order: limit 300, limit2 1000, default 300, then 1 point per 360 seconds, 10 purchases
// at 10 plus 10 for each one made, 40 points a purchase, and 100 points at 12:30 and 20:30.
constexpr VPRow kVP{300, 1000, 300, 360, 1, 10, 10, 10, 40, {{12, 30, 0, 100}, {20, 30, 0, 100}}};
}  // namespace

const VPRow& VP() {
  return kVP;
}

}  // namespace data_VP

namespace data_charupgradefunc {
namespace {

// Named by level and kept as separate static arrays, because the spans in kSheet1 refer to them
// and do not hold the names themselves.
constexpr std::string_view k9[] = {"阵型"};
constexpr std::string_view k14[] = {"悬赏任务"};
constexpr std::string_view k16[] = {"竞技场", "装备出售"};
constexpr std::string_view k18[] = {"通天塔", "五鬼运财"};
constexpr std::string_view k19[] = {"坐骑"};
constexpr std::string_view k20[] = {"洞府", "日常任务", "神奇宝箱", "上古魔神"};
constexpr std::string_view k21[] = {"好友系统"};
constexpr std::string_view k22[] = {"小助手"};
constexpr std::string_view k23[] = {"宝石镶嵌", "装备洗炼"};
constexpr std::string_view k24[] = {"物品合成", "物品转换", "玄术"};
constexpr std::string_view k25[] = {"药园", "占卜"};
constexpr std::string_view k26[] = {"兑换"};
constexpr std::string_view k30[] = {"仙人试炼"};
constexpr std::string_view k35[] = {"灵气灌注"};
constexpr std::string_view k40[] = {"真君斗法"};
constexpr std::string_view k50[] = {"天赋"};

constexpr Sheet1Row kSheet1[] = {
    {9, k9},   {14, k14}, {16, k16}, {18, k18}, {19, k19}, {20, k20}, {21, k21}, {22, k22},
    {23, k23}, {24, k24}, {25, k25}, {26, k26}, {30, k30}, {35, k35}, {40, k40}, {50, k50},
};

}  // namespace

std::span<const Sheet1Row> Sheet1() {
  return kSheet1;
}
// Matches the exact level, not those below it: 16 gives two names, 17 gives none.
std::span<const std::string_view> funcs_at(std::int64_t level) {
  for (const auto& r : kSheet1) {
    if (r.level == level) return r.func;
  }
  return {};
}

}  // namespace data_charupgradefunc

int QMGetHeroHeadId(std::int64_t classId, std::int64_t sexId) {
  if (classId < 1 || classId > 3) return 0;
  // A sex other than 0 counts as 1, which keeps the result among the six templates: class 3 with
  // sex 5 gives 100000 + 4 + 1 = 100005.
  return 100000 + 2 * static_cast<int>(classId - 1) + (sexId == 0 ? 0 : 1);
}

}  // namespace qm
