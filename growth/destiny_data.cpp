/*
 * Answers questions about an orb from the tables passed in, describes the destiny messages to the
 * network layer, and splits their payload texts into ids and records. The lookups keep no state
 * and meet an unknown id with a fallback value or an empty result instead of an error. Schemas and
 * parsers share one convention: the word "empty" stands in text fields without content, and the
 * parsers read it as no entries. Text that should be a number but isn't counts as 0.
 */
#include "growth/destiny_data.h"

#include "net/net.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {
// Reads a leading number and ignores what follows it; text without one, or out of range, gives 0,
// so a bad offset never stops an effect from being listed.
double to_number(const std::string& s) {
  try {
    return std::stod(s);
  } catch (...) {
    return 0;
  }
}

}  // namespace

std::string QMGetYS(std::int64_t id, const DestinyTables& t) {
  const DestinyRes* r = t.res(id);
  // If the bad-luck row is missing as well, the icon name is empty and the path becomes
  // "res/icon/.png".
  if (!r) r = t.res(kOrbBadLuck);
  return "res/icon/" + (r ? r->icon : std::string()) + ".png";
}

// Accepts three shapes: all lists, all texts, or a text effect with two number offsets. Other
// mixes give nullopt. Lists whose entries are all blank give an empty vector instead, which
// callers can tell apart.
std::optional<std::vector<OrbEffect>> QMGetYS_effect(std::int64_t id, const DestinyTables& t) {
  const DestinyRes* r = t.res(id);
  if (!r) return std::nullopt;
  using K = ResField::Kind;
  const ResField &e = r->effect, &x = r->x, &y = r->y;
  if (e.kind == K::missing || x.kind == K::missing || y.kind == K::missing) return std::nullopt;
  std::vector<OrbEffect> out;
  if (e.kind == K::list && x.kind == K::list && y.kind == K::list) {
    // Every effect needs its own x and y, so one short list rejects them all; surplus offsets are
    // ignored.
    if (e.list.size() > x.list.size() || e.list.size() > y.list.size()) return std::nullopt;
    for (std::size_t i = 0; i < e.list.size(); ++i) {
      // Skipping by index keeps the offsets aligned: with effects a, blank, c, the last still
      // takes x and y number 2.
      if (e.list[i].empty()) continue;
      out.push_back({"particle_effect/" + e.list[i], to_number(x.list[i]), to_number(y.list[i])});
    }
    return out;
  }
  if (e.kind == K::text && !e.text.empty()) {
    if (x.kind == K::text && y.kind == K::text) {
      out.push_back({"particle_effect/" + e.text, to_number(x.text), to_number(y.text)});
      return out;
    }
    if (x.kind == K::number && y.kind == K::number) {
      out.push_back({"particle_effect/" + e.text, x.number, y.number});
      return out;
    }
  }
  return std::nullopt;
}

// Levels count from 1. With destiny_exp {100, 200}, level 2 gives "200", while levels 0 and 3 give
// "50". Type -1 or an empty list gives "0".
std::string FDGetEXP_text(std::int64_t id, std::int64_t level, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  if (!r) return "50";
  if (r->destiny_type == -1 || r->destiny_exp.empty()) return "0";
  if (level >= 1 && level <= static_cast<std::int64_t>(r->destiny_exp.size())) {
    return std::to_string(r->destiny_exp[level - 1]);
  }
  return "50";
}

int QMGetColorById(std::int64_t id, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  return Ui::quality_colour(r ? std::optional<int>(r->destiny_quality) : std::nullopt);
}

// Only the first "[0]" is replaced, and a text without it comes back unchanged. For "+[0]" with
// values {5, 9}, level 2 gives "+9".
std::string destiny_description(std::int64_t id, std::int64_t level, const DestinyTables& t) {
  const DestinyRow* r = t.row(id);
  if (!r) return "";
  std::string d = r->description;
  std::size_t at = d.find("[0]");
  if (at == std::string::npos) return d;
  // Used when the orb's type has no value list or the level lies outside it.
  int value = r->replace1;
  auto it = r->destiny_attribute.find(r->destiny_type);
  if (it != r->destiny_attribute.end() && level >= 1 &&
      level <= static_cast<std::int64_t>(it->second.size())) {
    value = it->second[level - 1];
  }
  return d.replace(at, 3, std::to_string(value));
}

// Adds up the slots opened per level until the sum reaches the slot. If level 1 opens two and
// level 10 one more, slot 3 gives 10 and slot 4 gives 0. This relies on the table running from low
// to high levels.
int destiny_slot_level(int slot, const DestinyTables& t) {
  int sum = 0;
  for (const auto& [level, n] : t.divinegridopen) {
    sum += n;
    if (sum >= slot) return level;
  }
  return 0;
}

void declare_destiny_messages(Net& net) {
  // The parsers below test for this exact word, so it can't be changed here alone.
  const char* e = "empty";
  net.QMProtInclude(
      "destiny",
      {
          {protDivineOperId,
           {{"charId", -1},
            {"divNoPickIds", e},
            {"divPoints", -1},
            {"divEnergy", -1},
            {"divLv", -1},
            {"result", -1}}},
          {protDivineHandleId,
           {{"charId", -1},
            {"divLotId", e},
            {"divIsWhite", -1},
            {"divLv", -1},
            {"divPoints", -1},
            {"divCoins", -1},
            {"result", -1}}},
          {protDivineEnergyConvertId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"divIds", e},
            {"divEnergy", -1},
            {"result", -1},
            {"message", e}}},
          {protDivineOneKeyHandleId,
           {{"charId", -1},
            {"divIds", e},
            {"divLv", -1},
            {"divPoints", -1},
            {"divCoins", -1},
            {"result", -1}}},
          {protDivinePickId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divIds", e},
            {"result", -1},
            {"message", e}}},
          {protDivineCharLotId,
           {{"charId", -1}, {"useIds", e}, {"unusedIds", e}, {"energy", -1}, {"result", -1}}},
          {protDivineUpgradeId,
           {{"charId", -1},
            {"divSeatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"divLv", -1},
            {"divExp", -1},
            {"divEnergy", -1},
            {"result", -1}}},
          {protDivineEquipId,
           {{"charId", -1},
            {"seatId", -1},
            {"divId", -1},
            {"divType", -1},
            {"useIds", e},
            {"unusedIds", e},
            {"result", -1}}},
          {protDivineOneKeyPickId, {{"charId", -1}, {"divIds", e}, {"result", -1}}},
          {protDivineOneKeyConvertId,
           {{"charId", -1}, {"energy", -1}, {"result", -1}, {"message", e}}},
          {protDivinePointsExchangeId,
           {{"charId", -1}, {"divId", -1}, {"divNum", -1}, {"result", -1}}},
          {protDivineEquipMoveId, {{"bodySeatId", -1}, {"bagSeatId", -1}, {"result", -1}}},
          {C2S_protDivineMoveToId, {{"typeId", -1}, {"firstSeatId", -1}, {"secondSeatId", -1}}},
          {S2C_protDivineMoveToId,
           {{"typeId", -1}, {"firstSeatId", -1}, {"secondSeatId", -1}, {"result", -1}}},
      });
}

std::vector<std::string> parse_board_list(std::string_view text) {
  // Without this check the word "empty" would come back as an orb id.
  if (text == " " || text == "empty" || text.empty()) return {};
  return QMUtilStringSplit2(text, ",");
}

namespace {
std::int64_t number_of(const std::string& s) {
  try {
    return std::stoll(s);
  } catch (...) {
    return 0;
  }
}
}  // namespace

// The conversions run on each call and leave the stored text untouched; a blank field reads as 0.
int OrbRecord::seat_n() const {
  return static_cast<int>(number_of(seat));
}
std::int64_t OrbRecord::id_n() const {
  return number_of(id);
}
int OrbRecord::lv_n() const {
  return static_cast<int>(number_of(lv));
}

std::vector<OrbRecord> parse_orb_records(std::string_view text) {
  std::vector<OrbRecord> out;
  if (text == " " || text == "empty") return out;
  for (const std::string& piece : QMUtilStringSplit2(text, ";")) {
    if (piece.empty()) continue;
    std::vector<std::string> f = QMUtilStringSplit2(piece, ",");
    // Guarantees four fields before they are indexed: "3,1205" gets an empty level and experience,
    // and fields beyond the fourth are dropped.
    f.resize(4);
    out.push_back({f[0], f[1], f[2], f[3]});
  }
  return out;
}

}  // namespace qm
