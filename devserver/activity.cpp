/*
 * Counts what each character has done towards the activity list, turns the counts into points and
 * gives out the package of each point tier once. The two handlers set up in serve_on work on the
 * same sheets: one reports counts, claims and points, the other checks a claim and gives the
 * package. Counts rise through thing_done, which the activity-done command repeats until a thing
 * reaches its target.
 */
#include "devserver/activity.h"

#include <sstream>

#include "quests/activity_points.h"
#include "ui/static_data.h"

namespace qm::devserver {

namespace {
const DataAp& ap() {
  return DataAp::standard();
}
}  // namespace

// The callables hold references to both services, which must therefore outlive this one.
ActivityService::ActivityService(CharacterService& chars, BagService& bag) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
  give_items = [&bag](Gateway& g, int conn, std::int64_t item, std::int64_t count) {
    bag.give_items(g, conn, item, count);
  };
}

// Sheets are keyed by character, so they outlast a connection. Connections without a character
// share the sheet under 0.
ActivitySheet& ActivityService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  return sheets_[c ? c->charId : 0];
}

// A thing pays its whole reward at its target and nothing before: with a target of 3, a count of 2
// adds 0. The sum is capped at point_limit.
int ActivityService::points(const ActivitySheet& s) const {
  int total = 0;
  for (const ActiveThing& t : ap().ActiveThings) {
    auto it = s.counts.find(t.id);
    if (it != s.counts.end() && it->second >= t.thing_target) total += t.thing_reward;
  }
  return std::min(total, ap().point_limit);
}

// Tiers count from 1, so tier 1 reads index 0. A tier out of range gives 0.
int ActivityService::tier_gift(std::int64_t tier) {
  const auto& tiers = ap().ActiveGift;
  return tier >= 1 && tier <= static_cast<std::int64_t>(tiers.size())
             ? tiers[static_cast<std::size_t>(tier - 1)].gift_content
             : 0;
}

void ActivityService::give_package(Gateway& g, int conn, int dropId) {
  const DropPackage* p = DropDB(dropId);
  CharacterSheet* c = me(conn);
  if (!p) return;
  bool changed = false;
  for (const auto& group : p->ids) {
    for (const DropEntry& e : group) {
      // Type -17 entries go to the bag. The others change the character sheet, and its detail is
      // sent once after the loop, however many of them applied.
      if (e.type == -17) {
        give_items(g, conn, e.matID, e.count);
      } else if (c && add_reward(*c, e.type, e.value)) {
        changed = true;
      }
    }
  }
  if (changed) send_detail(g, conn);
}

void ActivityService::thing_done(Gateway& g, int conn, int thingId) {
  const ActiveThing* t = ap().thing(thingId);
  if (!t) return;
  ActivitySheet& s = sheet(conn);
  int& n = s.counts[thingId];
  // The count stops at the target, so the notice goes out once: with a target of 3, on the third
  // call.
  if (n >= t->thing_target) return;
  ++n;
  if (n == t->thing_target) {
    CharacterSheet* c = me(conn);
    g.send(conn, Prot_ActivePoint_Id::SC_Notice,
           {{"charid", c ? c->charId : 0}, {"ThingsId", thingId}, {"errCode", 0}});
  }
}

bool ActivityService::knows(const std::string& command) {
  return command.rfind("activity-done ", 0) == 0;
}

std::optional<std::string> ActivityService::command(Gateway& g, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  int thing = 0;
  words >> verb >> thing;
  const ActiveThing* t = ap().thing(thing);
  // Reading the number must reach the end of the text, so "activity-done 5 x" is refused.
  if (verb != "activity-done" || !t || !words.eof()) {
    return "the activity service knows no \"" + command + "\" (it knows activity-done THING)";
  }
  const int conn = g.latest();
  for (int k = 0; k < t->thing_target; ++k) thing_done(g, conn, thing);
  return std::nullopt;
}

void ActivityService::serve_on(Gateway& gateway) {
  namespace P = Prot_ActivePoint_Id;
  gateway.on(P::CS_GetData, [this](Gateway& g, const Received& r) {
    ActivitySheet& s = sheet(r.conn);
    // The first request counts thing 10001 directly, without a notice, and before the reply is
    // built so that it already shows there.
    if (!s.loggedIn) {
      s.loggedIn = true;
      s.counts[10001] = 1;
    }
    std::string things, gifts;
    for (const auto& [id, n] : s.counts) {
      if (!things.empty()) things += '|';
      things += std::to_string(id) + "_" + std::to_string(n);
    }
    for (const ActiveGiftRow& row : ap().ActiveGift) {
      if (!gifts.empty()) gifts += '|';
      // claimed.count gives 0 or 1, so with only the first of two tiers claimed the text is
      // "1_1|2_0".
      gifts += std::to_string(row.tier) + "_" + std::to_string(s.claimed.count(row.tier));
    }
    g.send(r.conn, P::SC_OnGetData,
           {{"GiftBagListStr", gifts},
            {"ThingsTimesStr", things.empty() ? "empty" : things},
            {"AP", points(s)},
            {"errCode", 0}});
  });
  gateway.on(P::CS_GetGiftBag, [this](Gateway& g, const Received& r) {
    ActivitySheet& s = sheet(r.conn);
    const std::int64_t tier = r.i("GiftBagId");
    std::int64_t err = 0;
    // The range check must come first, because the tier indexes ActiveGift below. Claims are
    // stored by position here but looked up by row.tier above, so the rows must stand in tier
    // order from 1.
    if (tier < 1 || tier > static_cast<std::int64_t>(ap().ActiveGift.size())) {
      err = 3700000;
    } else if (s.claimed.count(static_cast<int>(tier))) {
      err = 3700002;
    } else if (points(s) < ap().ActiveGift[tier - 1].require) {
      err = 3700001;
    } else {
      // Marked before the package is given, so a repeated request gets 3700002 and no second
      // package.
      s.claimed[static_cast<int>(tier)] = 1;
      give_package(g, r.conn, tier_gift(tier));
    }
    g.send(r.conn, P::SC_OnGetGiftBag, {{"GiftBagId", tier}, {"errCode", err}});
  });
}

}  // namespace qm::devserver
