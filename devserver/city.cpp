/*
 * Answers the city's requests: raising buildings and techs, ending a cooldown for diamonds,
 * collecting the main building's gold, and three daily gathers paid in diamonds. A city's levels
 * and end times lie in a CitySheet per character id, kept with the gateway's character store,
 * while gold, knowledge and diamonds are on the CharacterSheet that me returns. One building,
 * kRoom, belongs to the partner service, so its scripts must be on the gateway before serve_on
 * runs, which wraps them. The paying handlers work out an error code, send the reply, and change
 * the sheets and push the detail only when the code is 0.
 */
#include "devserver/city.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "model/city_data.h"

namespace qm::devserver {

namespace {

// This building's level and cooldown are read from PartnerSheet, not CitySheet, so requests that
// name it are passed on to the script registered earlier.
constexpr int kRoom = MyCityBuildingType::Freind;
// From VIP 2 on, a rise sets no cooldown and the limit of two cooling buildings does not apply.
bool free_cool(const CharacterSheet& c) {
  return c.vip >= 2;
}
// Rounds up so that a cooldown with a fraction never ends early: 0.2 becomes 1.
std::int64_t whole_up(double v) {
  return static_cast<std::int64_t>(std::ceil(v));
}

}  // namespace

// Sets neither me nor send_detail itself; the handlers and the command call both.
CityService::CityService(PartnerService& partners) : partners_(partners) {}

// Both hooks hold chars by reference, so it must outlive this service.
CityService::CityService(CharacterService& chars, PartnerService& partners) : partners_(partners) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// Connections without a character all share the sheet of id 0, so a handler checks me before it
// changes anything that counts.
CitySheet& CityService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  const std::int64_t id = c ? c->charId : 0;
  return sheets_.of(id);
}

// A tech absent from the map is at level 1; its first rise therefore stores 2.
std::int64_t CityService::tech_level(const CitySheet& s, int tech) const {
  auto it = s.techs.find(tech);
  return it == s.techs.end() ? 1 : it->second;
}

// An end equal to now counts as over. Techs and the partner room keep their ends elsewhere and
// take no part in this count.
int CityService::cooling(const CitySheet& s, std::int64_t now) const {
  int n = 0;
  for (const auto& [b, end] : s.coolEnds) n += end > now ? 1 : 0;
  return n;
}

// Writes the city as Lua table text. Times are what remains, and are left out once over. The at
// calls throw for an absent building, so a sheet must hold 13000, 13001, 13002 and 13004.
std::string CityService::load_text(const CitySheet& s, const PartnerSheet& room,
                                   std::int64_t now) const {
  std::ostringstream o;
  auto left = [&](std::int64_t end) {
    return end > now ? ",leftTime=" + std::to_string(end - now) : std::string();
  };
  auto end_of = [&](int b) {
    auto it = s.coolEnds.find(b);
    return it == s.coolEnds.end() ? 0 : it->second;
  };
  const std::int64_t main = s.levels.at(13000);
  o << "{[13000]={level=" << main << ",goldHourly="
    << static_cast<std::int64_t>(main_income(main, tech_level(s, MyCityTechType::Gold)))
    << left(end_of(13000)) << "}";
  o << ",[13001]={level=" << s.levels.at(13001) << left(end_of(13001)) << ",subRoom={";
  std::string lefts;
  // Lists the whole tech range, even levels still at the default, but gathers only running
  // cooldowns in lefts. Each entry ends in a comma so that leftTime can follow directly; Lua
  // accepts a trailing one.
  for (int t = kFirstTech; t <= kLastTech; ++t) {
    o << "[" << t << "]=" << tech_level(s, t) << ",";
    auto it = s.techEnds.find(t);
    if (it != s.techEnds.end() && it->second > now) {
      lefts += "[" + std::to_string(t) + "]=" + std::to_string(it->second - now) + ",";
    }
  }
  if (!lefts.empty()) o << "leftTime={" << lefts << "}";
  o << "}}";
  for (int b : {13002, 13004}) {
    o << ",[" << b << "]={level=" << s.levels.at(b) << left(end_of(b)) << "}";
  }
  o << ",[13003]={level=" << room.roomLevel << left(room.roomCoolEnd) << "}";
  o << ",elapsedTime=0}";
  return o.str();
}

// Time passed is the window less what remains of it, and stops growing at kCollectWindow. With an
// income of 3600 an hour and 600 seconds left, that is kCollectWindow - 600 gold. The present
// levels price the whole window, so a rise midway also lifts what was already gathered.
std::int64_t CityService::gathered(const CitySheet& s, std::int64_t now) const {
  const double rate = main_income(s.levels.at(13000), tech_level(s, MyCityTechType::Gold)) / 3600.0;
  const std::int64_t passed =
      s.collectEnd <= now ? kCollectWindow : kCollectWindow - (s.collectEnd - now);
  return static_cast<std::int64_t>(std::floor(static_cast<double>(passed) * rate));
}

// Here leftTime carries the absolute end on the gateway's clock, unlike the remaining times in
// load_text.
void CityService::send_collect(Gateway& g, int conn, const CitySheet& s) const {
  const CharacterSheet* c = me(conn);
  g.send(conn, 1207,
         {{"charId", c ? c->charId : -1},
          {"leftTime", s.collectEnd},
          {"goldCount", gathered(s, g.clock())},
          {"errorCode", 0}});
}

bool CityService::knows(const std::string& command) {
  return command.rfind("insight", 0) == 0;
}

std::optional<std::string> CityService::command(Gateway& gateway, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  std::int64_t n = 0;
  words >> verb;
  // The number must end the text: "insight 5 x" is refused, and so is "insight 5" with a space
  // after it.
  if (verb != "insight" || !(words >> n) || !words.eof()) return "usage: insight N";
  CharacterSheet* c = me(gateway.latest());
  if (!c) return "no character has entered the game";
  // A negative N takes insight away, but not below 0: 30 with -50 gives 0.
  c->knowledge = std::max<std::int64_t>(0, c->knowledge + n);
  send_detail(gateway, gateway.latest());
  return std::nullopt;
}

void CityService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  partners_.city_text = [this](int conn, std::int64_t now) {
    return load_text(sheet(conn), partners_.sheet(conn), now);
  };
  // Fetched before on puts the new handler in its place; the same holds for 1200, 1212 and 1214
  // below.
  Gateway::Script partner_list = gateway.script(7008);
  gateway.on(7008, [this, partner_list](Gateway& g, const Received& r) {
    if (partner_list) partner_list(g, r);
    CitySheet& s = sheet(r.conn);
    // An end of 0 means that no window has begun. It would count as a full one in gathered, so it
    // is set before the amount is sent.
    if (s.collectEnd == 0) s.collectEnd = g.clock() + kCollectWindow;
    send_collect(g, r.conn, s);
    std::string entered;
    for (int b : s.entered) entered += std::to_string(b) + ",";
    g.send(r.conn, 1216, {{"buildingIdStr", entered}});
  });

  Gateway::Script room_rise = gateway.script(1200);
  gateway.on(1200, [this, room_rise](Gateway& g, const Received& r) {
    const std::int64_t type = r.i("buildingType");
    if (type == kRoom) {
      if (room_rise) room_rise(g, r);
      return;
    }
    CharacterSheet* c = me(r.conn);
    CitySheet& s = sheet(r.conn);
    const std::int64_t now = g.clock();
    const std::int64_t index = r.i("index");
    std::int64_t code = 0;
    std::int64_t gold = 0, insight = 0, cool = 0;
    // Index -1 means the building itself; any other index on 13001 names a tech.
    const bool tech = type == 13001 && index != -1;
    auto cooling_now = [&](int b) {
      auto it = s.coolEnds.find(b);
      return it != s.coolEnds.end() && it->second > now;
    };
    if (!c || !s.levels.count(static_cast<int>(type)) ||
        (tech && (index < kFirstTech || index > kLastTech))) {
      // Checked first, so that the lookups by operator[] below cannot add an unknown building to
      // the sheet.
      code = city_codes::TypeNoExist;
    } else if (tech) {
      const int t = static_cast<int>(index);
      const std::int64_t lv = tech_level(s, t);
      bool techCooling = false;
      // One running cooldown blocks every tech, not just the one asked for.
      for (const auto& [id, end] : s.techEnds) techCooling = techCooling || end > now;
      insight = tech_rise_cost(t, lv);
      cool = whole_up(tech_cool_time(t, lv));
      if (!MyCityCostAndCool(lv + 1)) {
        code = city_codes::LevelError;
      } else if (techCooling) {
        code = city_codes::NotCool;
      } else if (lv >= s.levels[13001]) {
        // A tech may reach the level of 13001 and of the main building but not pass it: with both
        // at 5, a tech at 4 rises and one at 5 is refused.
        code = city_codes::ExceedBookRoomLevel;
      } else if (lv >= s.levels[13000]) {
        code = city_codes::ExceedBuildLevel;
      } else if (c->knowledge < insight) {
        code = city_codes::DeductKnowledgeFailed;
      }
    } else {
      const int b = static_cast<int>(type);
      const std::int64_t lv = s.levels[b];
      gold = static_cast<std::int64_t>(std::floor(QMGetBuildingRiseStone(b, lv)));
      cool = whole_up(building_cool_time(b, lv));
      if (!MyCityCostAndCool(lv + 1)) {
        code = city_codes::LevelError;
      } else if (cooling_now(b)) {
        code = city_codes::NotCool;
      } else if (b == 13000 ? lv >= c->level : lv >= s.levels[13000]) {
        // The character's level caps the main building, whose level caps the others. The next test
        // counts other buildings only, as this one was just found not to be cooling.
        code = b == 13000 ? city_codes::ExceedPlayerLevel : city_codes::ExceedBuildLevel;
      } else if (cooling(s, now) >= 2 && !free_cool(*c)) {
        code = 1200016;  // two buildings still cooling
      } else if (c->gold < gold) {
        code = city_codes::NotEnoughGold;
      }
    }
    g.send(r.conn, 1201,
           {{"charId", c ? c->charId : -1},
            {"buildingType", type},
            {"index", index},
            {"errorCode", code}});
    if (code != 0) return;
    // The end then equals now, which every test here takes as over. Using c relies on TypeNoExist
    // being nonzero, since a missing character leaves by the return above.
    if (free_cool(*c)) cool = 0;
    if (tech) {
      const int t = static_cast<int>(index);
      c->knowledge -= insight;
      s.techs[t] = tech_level(s, t) + 1;
      s.techEnds[t] = now + cool;
    } else {
      const int b = static_cast<int>(type);
      c->gold -= gold;
      ++s.levels[b];
      s.coolEnds[b] = now + cool;
    }
    send_detail(g, r.conn);
  });

  Gateway::Script room_clear = gateway.script(1212);
  gateway.on(1212, [this, room_clear](Gateway& g, const Received& r) {
    const std::int64_t building = r.i("buildingId");
    if (building == kRoom) {
      if (room_clear) room_clear(g, r);
      return;
    }
    CharacterSheet* c = me(r.conn);
    CitySheet& s = sheet(r.conn);
    const std::int64_t now = g.clock();
    const std::int64_t index = r.i("index");
    std::int64_t code = 0;
    // Only the main building, the tower and the techs can be cleared for diamonds.
    std::int64_t* end = nullptr;
    if (c && building == 13000 && index == -1) {
      // operator[] adds a zero end for a building never raised, which reads as already over.
      end = &s.coolEnds[13000];
    } else if (c && building == 13001 && index == -1) {
      end = &s.coolEnds[13001];
    } else if (c && building == 13001 && index >= kFirstTech && index <= kLastTech) {
      end = &s.techEnds[static_cast<int>(index)];
    }
    if (!end) {
      code = city_codes::TypeNoExist;
    } else if (*end > now && c->diamond < kClearPrice) {
      code = city_codes::DeductDiamondFailed;
    }
    g.send(r.conn, 1213,
           {{"charId", c ? c->charId : -1},
            {"buildingId", building},
            {"index", index},
            {"errorCode", code}});
    if (code != 0) return;
    // Clearing a cooldown that is already over succeeds without charge.
    if (*end > now) {
      c->diamond -= kClearPrice;
      send_detail(g, r.conn);
    }
    *end = 0;
  });

  Gateway::Script room_entered = gateway.script(1214);
  gateway.on(1214, [this, room_entered](Gateway& g, const Received& r) {
    const std::int64_t b = r.i("buildingId");
    if (me(r.conn) && b >= 13000 && b <= 13005) sheet(r.conn).entered.insert(static_cast<int>(b));
    g.send(r.conn, 1215, {{"errorCode", 0}});
    if (room_entered) room_entered(g, r);
  });

  gateway.on(1204, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    std::int64_t code = 0;
    if (!c) {
      code = city_codes::TypeNoExist;
    } else {
      CitySheet& s = sheet(r.conn);
      const std::int64_t limit =
          static_cast<std::int64_t>(MyCityWareHouseCopacity(s.levels.at(13000)));
      // A full store refuses and leaves the window running. Below the limit the sum is cut: 9500
      // plus 800 with a limit of 10000 gives 10000, and a new window starts.
      if (c->gold >= limit) {
        code = city_codes::WareHouseFull;
      } else {
        // What goes beyond the storage limit is lost, as the client's question says.
        c->gold = std::min(limit, c->gold + gathered(s, g.clock()));
        s.collectEnd = g.clock() + kCollectWindow;
      }
    }
    g.send(r.conn, 1205, {{"charId", c ? c->charId : -1}, {"errorCode", code}});
    if (code == 0) {
      send_detail(g, r.conn);
      collected(g, r.conn);
    }
  });

  gateway.on(5774, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    CitySheet& s = sheet(r.conn);
    const std::int64_t day = g.clock() / 86400;
    // The day's uses are reset on the first request of a new day, with no timer; the gather
    // handlers repeat this because they may be the first to see it.
    if (s.gatherDay != day) s.gatherDay = day, s.gatherUsed.clear();
    const std::int64_t lv = s.levels.at(13000);
    // These amounts per level are written again in the gather handlers and must change together
    // with them. At level 3 they are 3000, 150 and 300.
    g.send(r.conn, 5775,
           {{"diamondForGold", kGatherPrice},
            {"diamondForSoul", kGatherPrice},
            {"diamondForKnow", kGatherPrice},
            {"gold", 1000 * lv},
            {"soul", 50 * lv},
            {"know", 100 * lv},
            {"goldnum", kGatherUses - s.gatherUsed[0]},
            {"soulnum", kGatherUses - s.gatherUsed[1]},
            {"knownum", kGatherUses - s.gatherUsed[2]}});
  });
  struct Kind {
    int in, out;
    const char* priceField;
  };
  // The position in this array is also the index into gatherUsed and picks the reward below, so
  // the order matters.
  const Kind kinds[] = {{5770, 5771, "diamondForGold"},
                        {5772, 5773, "diamondForSoul"},
                        {5776, 5777, "diamondForKnow"}};
  for (int k = 0; k < 3; ++k) {
    // Copied into the handler, because the array is gone once serve_on returns.
    const Kind kind = kinds[k];
    gateway.on(kind.in, [this, k, kind](Gateway& g, const Received& r) {
      CharacterSheet* c = me(r.conn);
      if (!c) return;
      CitySheet& s = sheet(r.conn);
      const std::int64_t day = g.clock() / 86400;
      if (s.gatherDay != day) s.gatherDay = day, s.gatherUsed.clear();
      const std::int64_t lv = s.levels.at(13000);
      const std::int64_t limit = static_cast<std::int64_t>(MyCityWareHouseCopacity(lv));
      std::int64_t code = 0;
      if (c->diamond < kGatherPrice) {
        code = 5770000;
      } else if (s.gatherUsed[k] >= kGatherUses) {
        code = 5770001;
      } else if (k == 0 && c->gold >= limit) {
        code = 5770002;
      }
      g.send(r.conn, kind.out, {{kind.priceField, kGatherPrice}, {"result", code}});
      if (code != 0) return;
      c->diamond -= kGatherPrice;
      ++s.gatherUsed[k];
      // Gold was found below the limit above, so the min can cut the gain but not lower what the
      // character has.
      if (k == 0) c->gold = std::min(limit, c->gold + 1000 * lv);
      if (k == 1) c->soul += 50 * lv;
      if (k == 2) c->knowledge += 100 * lv;
      send_detail(g, r.conn);
    });
  }
}

}  // namespace qm::devserver
