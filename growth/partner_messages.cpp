/*
 * Declares the fields of the partner and magic-weapon messages to the network layer, and turns the
 * delimited texts of partner lists and formations into records. The two declaring functions each
 * build a table of message ids, field names and paired values, and hand it to Net in one call. The
 * two parsers share one field reader that treats a missing, empty or unsound field as absent, so a
 * bad record costs only itself and the rest of the text is still read.
 */
#include "growth/partner_messages.h"

#include <optional>
#include <string>

#include "account/char_messages.h"
#include "net/net.h"
#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {

// The word "empty" paired with the list fields here is the same word that parse_partner_list and
// parse_formation take as no records, so the two sides have to change together.
void declare_partner_messages(Net& net) {
  net.QMProtInclude(
      "protPartner",
      {
          {protPartnerListId_S2C, {{"partnerList", "empty"}}},
          {protPartnerUpdateListId_S2C, {{"partnerList", "empty"}}},
          {protPartnerUpdateId_C2S, {{"partnerId", -1}}},
          {protPartnerUpdateId_S2C, {{"partnerId", -1}, {"result", -1}}},
          {protPartnerFightId_C2S, {{"partnerId", -1}, {"partnerFightFlag", -1}}},
          {protPartnerFightId_S2C, {{"partnerId", -1}, {"partnerFightFlag", -1}, {"result", -1}}},
          {protPartnerUnlockId_C2S, {{"partnerId", -1}}},
          {protPartnerUnlockId_S2C, {{"partnerId", -1}, {"result", -1}}},
          {protPartnerFormationInfoId_C2S, {}},
          {protPartnerFormationInfoId_S2C, {{"list", "empty"}}},
          {protPartnerFormationSaveId_C2S, {{"list", "empty"}}},
          {protPartnerFormationSaveId_S2C, {{"result", -1}}},
          {protPartnerListForFightId_C2S, {{"charId", -1}}},
          {protPartnerListForFightId_S2C, {{"charId", -1}, {"partnerList", "empty"}}},
      });
}

void declare_magic_weapon_messages(Net& net) {
  // Messages 55 and 56 carry the same nine fields. The list is built once and copied into both
  // entries below, so a field added here reaches both.
  std::vector<FieldDecl> attr;
  for (const char* n : {"charId", "mwType", "mwLv", "mwAttr", "mwExp", "mwMaterialExp",
                        "mwUpgradeExp", "result", "addresult"}) {
    attr.push_back({n, -1});
  }
  std::vector<SchemaDecl> s = {
      {protMagicWeaponOpenId, {{"charId", -1}, {"result", -1}, {"message", "empty"}}},
      {protMagicWeaponGetListId,
       {{"charId", -1},
        {"mwList", "empty"},
        {"powerAttr", -1},
        {"powerExp", -1},
        {"agilityAttr", -1},
        {"agilityExp", -1},
        {"mentalityAttr", -1},
        {"mentalityExp", -1},
        {"physiqueAttr", -1},
        {"physiqueExp", -1},
        {"materialVal", -1},
        {"upgradeExp", -1},
        {"result", -1}}},
      {protMagicWeaponUnlockId, {{"charId", -1}, {"mwId", -1}, {"result", -1}}},
      {protMagicWeaponUsedId,
       {{"charId", -1}, {"mwId", -1}, {"result", -1}, {"message", "empty"}, {"typeId", -1}}},
      {protMagicWeaponAttrAddId, attr},
      {protMagicWeaponAdvUpgradeId, attr},
      {protMagicWeaponUnlockItemId, {{"itemId", -1}, {"itemCount", -1}}},
      {protMagicWeaponFollowSendId, {{"itemId", -1}}},
      {protMagicWeaponFollowItemId, {{"itemId", -1}, {"result", -1}}},
  };
  net.QMProtInclude("protMagicWeapon", std::move(s));
}

namespace {

// The index is checked before the element is read, so short records are allowed. Text that gives
// no number becomes -1 and is left to ranges::count to refuse, which makes it absent like an empty
// field.
std::optional<std::int64_t> whole_field(const std::vector<std::string>& f, std::size_t i) {
  if (i >= f.size() || f[i].empty()) return std::nullopt;
  std::int64_t v = number_or(f[i], -1);
  if (!ranges::count(v)) return std::nullopt;
  return v;
}

}  // namespace

// For example, "3,10,1;x,5;4,2" gives partner 3 at level 10 with the fight flag set and partner 4
// at level 2 with zeros for the rest; the middle record is dropped and ok becomes false.
std::vector<PartnerRecord> parse_partner_list(std::string_view text, bool* ok) {
  std::vector<PartnerRecord> out;
  if (ok) *ok = true;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit(text, ";")) {
    if (rec.empty()) continue;
    std::vector<std::string> f = QMUtilStringSplit(rec, ",");
    auto id = whole_field(f, 0);
    auto level = whole_field(f, 1);
    // Id 0 is refused because stand_animation uses it for the player's own character, so it can't
    // name a partner.
    if (!id || !level || *id == 0) {
      if (ok) *ok = false;
      continue;
    }
    PartnerRecord r;
    r.id = *id;
    r.level = *level;
    // The fields from here on are optional: a bad one becomes 0 without touching ok. The flag is
    // set by exactly 1, so a 2 gives 0.
    r.fight = whole_field(f, 2).value_or(0) == 1 ? 1 : 0;
    r.active = whole_field(f, 3).value_or(0);
    r.passive = whole_field(f, 4).value_or(0);
    out.push_back(r);
  }
  return out;
}

std::vector<std::pair<std::int64_t, std::int64_t>> parse_formation(std::string_view text,
                                                                   bool* ok) {
  std::vector<std::pair<std::int64_t, std::int64_t>> out;
  if (ok) *ok = true;
  if (text == "empty") return out;
  for (const std::string& rec : QMUtilStringSplit(text, ";")) {
    if (rec.empty()) continue;
    std::vector<std::string> f = QMUtilStringSplit(rec, ",");
    auto id = whole_field(f, 0);
    auto pos = whole_field(f, 1);
    // Both fields are required. Unlike the partner list, id 0 passes here, and repeated ids are
    // kept in text order for the caller to settle.
    if (!id || !pos) {
      if (ok) *ok = false;
      continue;
    }
    out.emplace_back(*id, *pos);
  }
  return out;
}

}  // namespace qm
