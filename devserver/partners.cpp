/*
 * Keeps each character's partners, formation and partner room, and answers the client's requests
 * about them. A handler looks up the character and its partner sheet, picks a result code through
 * a chain of checks, replies, and goes on to change state only when the code is 0. Costs are taken
 * from the character's sheet, and send_update and send_detail then push the changed partner and
 * purse. The text builders turn the sheet into the forms the client reads, both for the full
 * answer at login and for single updates.
 */
#include "devserver/partners.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "growth/partner_messages.h"
#include "model/city_data.h"
#include "model/partner_data.h"
#include "runtime/util.h"

namespace qm::devserver {

namespace {

// Compared with both buildingType and buildingId in the requests. city_load writes the same
// building as the literal 13003, so the two must stay in step.
constexpr int kRoom = MyCityBuildingType::Freind;
constexpr std::int64_t kClearPrice = 10;  // diamonds, as the room's box says
constexpr int kFormationPlaces = 9;
constexpr std::size_t kFormationMax = 5;
constexpr std::int64_t kFormationRefused = 7010001;

const DataPartner& data() {
  return DataPartner::standard();
}

}  // namespace

// Fills the sheet that new characters start from. The table must hold partner 41000, as its row is
// dereferenced without a check.
PartnerService::PartnerService() {
  OwnedPartner first;
  first.fight = 1;
  PartnerDefaultSkills d = partner_default_skills(*data().row(41000));
  first.active = d.active;
  first.passive = d.passive;
  start.partners[41000] = first;
  start.formation[41000] = 5;
}

// The default constructor runs first to fill start, then the lambdas take over the character
// lookups. They hold chars by reference, so it must outlive this service.
PartnerService::PartnerService(CharacterService& chars) : PartnerService() {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// A connection without a character falls back to the sheet under id 0, so the result is a usable
// reference even when me gives null.
PartnerSheet& PartnerService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  std::int64_t id = c ? c->charId : 0;
  return sheets_.of(id, start);
}

// The bare word is accepted too, so that command can answer it with the usage text.
bool PartnerService::knows(const std::string& command) {
  return command.rfind("resources ", 0) == 0 || command == "resources";
}

std::optional<std::string> PartnerService::command(Gateway& gateway, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  std::int64_t soul = 0, honor = 0;
  words >> verb;
  // Both numbers must be there and the second must end the text: a further word, or even a
  // trailing blank, leaves eof unset and gives the usage line.
  if (!(words >> soul >> honor) || !words.eof()) return "usage: resources SOUL HONOR";
  CharacterSheet* c = me(gateway.latest());
  if (!c) return "no character has entered the game";
  // Amounts may be negative, but the balance stops at 0: 50 with -80 added becomes 0.
  c->soul = std::max<std::int64_t>(0, c->soul + soul);
  c->honor = std::max<std::int64_t>(0, c->honor + honor);
  send_detail(gateway, gateway.latest());
  return std::nullopt;
}

// Entries run in id order as id, level, fight, active skill, passive skill. A skill of 0 is
// written as an empty field, so the commas stay and a partner without a passive skill ends in one:
// "41000,3,1,44038,".
std::string PartnerService::list_text(const std::map<std::int64_t, OwnedPartner>& partners) {
  std::string out;
  for (const auto& [id, p] : partners) {
    if (!out.empty()) out += ';';
    out += std::to_string(id) + "," + std::to_string(p.level) + "," + std::to_string(p.fight) +
           "," + (p.active ? std::to_string(p.active) : "") + "," +
           (p.passive ? std::to_string(p.passive) : "");
  }
  return out.empty() ? "empty" : out;
}

std::string PartnerService::formation_text(const std::map<std::int64_t, std::int64_t>& f) {
  std::string out;
  for (const auto& [id, place] : f) {
    if (!out.empty()) out += ';';
    out += std::to_string(id) + "," + std::to_string(place);
  }
  return out.empty() ? "empty" : out;
}

std::string PartnerService::city_load(const PartnerSheet& s, std::int64_t now) const {
  std::string room = "[13003]={level=" + std::to_string(s.roomLevel);
  // The remaining time is sent instead of the end time, and left out once the cooldown is over: an
  // end of 150 at time 100 gives leftTime=50.
  if (s.roomCoolEnd > now) room += ",leftTime=" + std::to_string(s.roomCoolEnd - now);
  room += "}";
  return "{[13000]={level=5,goldHourly=100}," + room + ",elapsedTime=0}";
}

// Wraps the one partner in a map, so an update has the same form as the full list.
void PartnerService::send_update(Gateway& g, int conn, std::int64_t id, const OwnedPartner& p) {
  g.send(conn, protPartnerUpdateListId_S2C, {{"partnerList", list_text({{id, p}})}});
}

void PartnerService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  gateway.on(protPartnerFormationInfoId_C2S, [this](Gateway& g, const Received& r) {
    PartnerSheet& s = sheet(r.conn);
    g.send(r.conn, protPartnerListId_S2C, {{"partnerList", list_text(s.partners)}});
    g.send(r.conn, 1203,
           {{"charId", me(r.conn) ? me(r.conn)->charId : -1},
            {"data", city_text ? city_text(r.conn, g.clock()) : city_load(s, g.clock())},
            {"collecttime", 0},
            {"errorCode", 0}});
    g.send(r.conn, protPartnerFormationInfoId_S2C, {{"list", formation_text(s.formation)}});
  });
  // Raises a partner by one level. The level reached may exceed neither the character's nor the
  // room's: at partner level 20 and character level 20 the request fails, as 21 > 20. The order of
  // the checks decides which code is sent when several fail, limits before gold and gold before
  // soul.
  gateway.on(protPartnerUpdateId_C2S, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    PartnerSheet& s = sheet(r.conn);
    const std::int64_t id = r.i("partnerId");
    auto it = s.partners.find(id);
    const PartnerRow* row = data().row(id);
    std::int64_t result = 0;
    std::int64_t gold = 0, soul = 0;
    if (!c || it == s.partners.end() || !row) {
      result = partner_codes::NotEnoughLevel;
    } else {
      // The costs depend on the present level, kind 1 being gold and kind 2 soul, and fractions
      // are cut off. They are kept for the payment below, which comes before the level rises.
      const double lv = static_cast<double>(it->second.level);
      gold = static_cast<std::int64_t>(partner_upgrade_cost(*row, lv, 1));
      soul = static_cast<std::int64_t>(partner_upgrade_cost(*row, lv, 2));
      if (it->second.level + 1 > c->level) {
        result = partner_codes::OverCharLevel;
      } else if (it->second.level + 1 > s.roomLevel) {
        result = partner_codes::OverBuildingLevel;
      } else if (c->gold < gold) {
        result = partner_codes::NotEnoughGold;
      } else if (c->soul < soul) {
        result = partner_codes::NotEnoughSoul;
      }
    }
    g.send(r.conn, protPartnerUpdateId_S2C, {{"partnerId", id}, {"result", result}});
    // Getting past this line also means that c, the partner and its row were found, which the code
    // below depends on.
    if (result != 0) return;
    c->gold -= gold;
    c->soul -= soul;
    ++it->second.level;
    send_update(g, r.conn, id, it->second);
    send_detail(g, r.conn);
  });
  gateway.on(protPartnerUnlockId_C2S, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    PartnerSheet& s = sheet(r.conn);
    const std::int64_t id = r.i("partnerId");
    const PartnerRow* row = data().row(id);
    std::int64_t result = 0;
    std::int64_t diamonds = 0;
    // A partner without a price cannot be unlocked, nor one already owned; these cases share the
    // code for too low a level.
    if (!c || !row || !row->partner_price || s.partners.count(id)) {
      result = partner_codes::NotEnoughLevel;
    } else {
      diamonds = partner_unlock_value(*row, 2);
      // Level and honor are thresholds only; of the three values just the diamonds are deducted
      // below.
      if (c->level < partner_unlock_value(*row, 3)) {
        result = partner_codes::NotEnoughLevel;
      } else if (c->honor < partner_unlock_value(*row, 1)) {
        result = partner_codes::NotEnoughHonor;
      } else if (c->diamond < diamonds) {
        result = partner_codes::NotEnoughDiamond;
      }
    }
    g.send(r.conn, protPartnerUnlockId_S2C, {{"partnerId", id}, {"result", result}});
    if (result != 0) return;
    c->diamond -= diamonds;
    // The new partner starts at level 1 and out of the fight, with its row's default skills, and
    // is not put in the formation.
    OwnedPartner p;
    PartnerDefaultSkills d = partner_default_skills(*row);
    p.active = d.active;
    p.passive = d.passive;
    s.partners[id] = p;
    send_update(g, r.conn, id, p);
    send_detail(g, r.conn);
  });
  gateway.on(protPartnerFightId_C2S, [this](Gateway& g, const Received& r) {
    PartnerSheet& s = sheet(r.conn);
    const std::int64_t id = r.i("partnerId");
    auto it = s.partners.find(id);
    // Only a flag of 1 is accepted. A partner leaves the fight when another one takes its place.
    if (it == s.partners.end() || r.i("partnerFightFlag") != 1) {
      g.send(r.conn, protPartnerFightId_S2C,
             {{"partnerId", id}, {"partnerFightFlag", r.i("partnerFightFlag")}, {"result", -1}});
      return;
    }
    // Two partners fight at most: the one that fought longest (the lowest id) steps back.
    std::vector<std::int64_t> fighting;
    for (const auto& [pid, p] : s.partners) {
      // The requested partner is left out, so asking again for one that already fights pushes
      // nobody out.
      if (p.fight == 1 && pid != id) fighting.push_back(pid);
    }
    if (fighting.size() >= 2) {
      s.partners[fighting.front()].fight = 0;
      send_update(g, r.conn, fighting.front(), s.partners[fighting.front()]);
    }
    it->second.fight = 1;
    g.send(r.conn, protPartnerFightId_S2C,
           {{"partnerId", id}, {"partnerFightFlag", 1}, {"result", 0}});
    send_update(g, r.conn, id, it->second);
  });
  gateway.on(protPartnerFormationSaveId_C2S, [this](Gateway& g, const Received& r) {
    PartnerSheet& s = sheet(r.conn);
    const Value& v = r.get("list");
    bool ok = v.is_text();
    std::vector<std::pair<std::int64_t, std::int64_t>> places;
    if (ok) places = parse_formation(v.text_ref(), &ok);
    std::set<std::int64_t> used, ids;
    for (auto [id, place] : places) {
      // The inserts double as duplicate checks, since second is false for a value seen before.
      // "41000,1;41000,2" passes on places and fails on the repeated id.
      ok = ok && s.partners.count(id) && place >= 1 && place <= kFormationPlaces &&
           used.insert(place).second && ids.insert(id).second;
    }
    ok = ok && places.size() <= kFormationMax;
    if (!ok) {
      g.send(r.conn, protPartnerFormationSaveId_S2C, {{"result", kFormationRefused}});
      return;
    }
    // Reached only with a fully checked list, so a refused one leaves the old formation whole. The
    // new list replaces the old one and is not merged into it.
    s.formation.clear();
    for (auto [id, place] : places) s.formation[id] = place;
    g.send(r.conn, protPartnerFormationSaveId_S2C, {{"result", 0}});
  });
  gateway.on(1200, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    PartnerSheet& s = sheet(r.conn);
    const std::int64_t type = r.i("buildingType");
    std::int64_t code = 0;
    const CostAndCoolRow* step = MyCityCostAndCool(s.roomLevel);
    const MainCoefficientRow* f = MainCoefficient(kRoom);
    std::int64_t price =
        step && f ? static_cast<std::int64_t>(std::floor(step->cost * f->cost)) : 0;
    if (!c || type != kRoom) {
      // Rows are needed for both the present and the next level, so the last level in the table is
      // the room's top.
      code = 1200002;
    } else if (!step || !MyCityCostAndCool(s.roomLevel + 1)) {
      code = 1200015;
    } else if (s.roomCoolEnd > g.clock()) {
      // The room may reach the character's level but not pass it: with both at 6 the upgrade is
      // refused.
      code = 1200003;
    } else if (s.roomLevel >= c->level) {
      code = 1200005;
    } else if (c->gold < price) {
      code = 1200004;
    }
    g.send(r.conn, 1201,
           {{"charId", c ? c->charId : -1},
            {"buildingType", type},
            {"index", -1},
            {"errorCode", code}});
    if (code != 0) return;
    c->gold -= price;
    // From vip 2 on, the upgrade leaves no cooldown. Otherwise the time comes from the row of the
    // level being left, rounded up, while the price was rounded down.
    const bool free = c->vip >= 2;
    s.roomCoolEnd =
        free ? 0 : g.clock() + static_cast<std::int64_t>(std::ceil(step->coolTime * f->coolTime));
    ++s.roomLevel;
    send_detail(g, r.conn);
  });
  gateway.on(1212, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    PartnerSheet& s = sheet(r.conn);
    std::int64_t code = 0;
    if (!c || r.i("buildingId") != kRoom) {
      code = 1200002;
    } else if (c->diamond < kClearPrice) {
      code = 1200017;
    }
    g.send(r.conn, 1213,
           {{"charId", c ? c->charId : -1},
            {"buildingId", r.i("buildingId")},
            {"index", -1},
            {"errorCode", code}});
    if (code != 0) return;
    // The price must be held for any clearing, but it is paid only while the cooldown still runs.
    if (s.roomCoolEnd > g.clock()) {
      c->diamond -= kClearPrice;
      send_detail(g, r.conn);
    }
    s.roomCoolEnd = 0;
  });
  // A notice without a reply; visits to other buildings are not counted.
  gateway.on(1214, [this](Gateway&, const Received& r) {
    if (r.i("buildingId") == kRoom) ++sheet(r.conn).visits;
  });
}

}  // namespace qm::devserver
