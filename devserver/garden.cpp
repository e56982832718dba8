/*
 * Runs the gardens of the local test server: the tree, the herb plots, the seed store, the farm
 * and the friend list. serve_on binds each request to a method, which finds the character by its
 * connection, gets the garden through sheet, tests the refusals, changes the state and replies.
 * Prices, times and limits come from the standard garden data. Friends' gardens are sheets of the
 * same kind, so charging or stealing there changes what the owner has left. Time is handled
 * lazily: ripeness and the daily reset are worked out from the clock when a garden is used.
 */
#include "devserver/garden.h"

#include <algorithm>
#include <sstream>

#include "city/garden_data.h"
#include "runtime/util.h"

namespace qm::devserver {

namespace {

namespace P = prot_garden;

// Refusals of the tree and herb requests, sent to the client as the result. The other requests use
// small numbers of their own.
constexpr std::int64_t kNotCool = 5800000, kTreeCanGain = 5800001, kSelfThree = 5800002,
                       kFriendsTwoHundred = 5800003, kOneFriendOnce = 5800004, kUnripe = 5800005,
                       kLittleLeft = 5800006, kHadSteal = 5800007, kChargesFull = 5800010;
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kSystemError = 1;  // not a garden code: the client's "系统错误"

const DataGarden& data() {
  return DataGarden::standard();
}

// Null for a seed the shop does not have. Planting and buying refuse such a seed, while a harvest
// falls back to a default kind.
const GardenSeedRow* seed_row(std::int64_t id) {
  for (const GardenSeedRow& r : data().shop) {
    if (r.destid == id) return &r;
  }
  return nullptr;
}

// A farm level without a row gives no bonus, so the formulas in plant still work. time_dec does
// the same.
double output_inc(int farm) {
  const GardenFarmRow* f = data().farm_row(farm);
  return f ? f->output_inc : 0;
}
double time_dec(int farm) {
  const GardenFarmRow* f = data().farm_row(farm);
  return f ? f->time_dec : 0;
}
// A level without a row opens no plots, which makes plant refuse every index.
int open_plots(int level) {
  const GardenLevelRow* r = data().level(level);
  return r ? r->farm_num : 0;
}

std::vector<std::int64_t> ids_in(const std::string& text) {
  std::vector<std::int64_t> out;
  each_split_piece(text, ',', [&out](std::string_view piece) {
    // A piece that is not a whole number is skipped. Returning true keeps the split going, so one
    // bad piece does not cost the rest of the list.
    if (auto n = whole_number(piece)) out.push_back(*n);
    return true;
  });
  return out;
}

}  // namespace

// The hooks refer to chars, which must outlive this service.
GardenService::GardenService(CharacterService& chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

GardenSheet GardenService::ripe_garden() {
  GardenSheet s;
  s.level = 20;
  s.farm = 3;
  const std::int64_t seeds[] = {31501, 31503, 31505, 31507};
  for (int k = 1; k <= 4; ++k) {
    GardenPlot& p = s.plots[k];
    // Plots are numbered from 1 and the array from 0.
    p.seed = seeds[k - 1];
    const GardenSeedRow* r = seed_row(p.seed);
    // The plain count from the shop, without the farm bonus that plant adds, or 100 for a seed the
    // shop lacks.
    p.produce = r ? r->gain_count : 100;
  }
  return s;
}

// The owner is always let in; others only if the owner is in the viewer's friend list. Requests
// that name another garden check this before they touch its sheet.
bool GardenService::may_visit(std::int64_t viewer, std::int64_t owner) const {
  if (owner == viewer) return true;
  for (const GardenFriend& f : friends_of(viewer)) {
    if (f.charId == owner) return true;
  }
  return false;
}

GardenSheet& GardenService::sheet(std::int64_t charId, std::int64_t now) {
  GardenSheet& s = sheets_.of(charId, start);
  const std::int64_t day = now / kDay;
  // The day number changes when the clock passes a multiple of 86400: 86399 is day 0 and 86400 is
  // day 1. The first use on another day clears the daily counters, so they should be read through
  // this method. The tree's charges and the cooling time are left alone, because they carry over
  // from day to day.
  if (s.day != day) {
    s.day = day;
    s.selfCharges = 0;
    s.friendCharges = 0;
    s.gained = 0;
    s.charged.clear();
  }
  return s;
}

std::string GardenService::plots_text(const GardenSheet& s, std::int64_t now) {
  std::string out;
  for (const auto& [idx, p] : s.plots) {
    // A harvested plot stays in the map with seed 0, so it has to be skipped here.
    if (p.seed == 0) continue;
    // Each entry holds the plot, the seed, the seconds until it is ripe and the produce left after
    // thefts. The seconds stop at 0 for a ripe herb instead of going negative.
    out += std::to_string(idx) + "," + std::to_string(p.seed) + "," +
           std::to_string(std::max<std::int64_t>(p.ripe - now, 0)) + "," +
           std::to_string(p.produce - p.taken) + ";";
  }
  return out.empty() ? "empty" : out;
}

void GardenService::gain_exp(GardenSheet& s) {
  ++s.exp;
  // exp counts within the current level, and each row holds the cost of reaching that level. If
  // the next row asks for 5, the fifth point raises the level and leaves 0. The loop allows
  // several levels at once and stops at the top or at a missing row.
  while (s.level < kGardenTopLevel) {
    const GardenLevelRow* next = data().level(s.level + 1);
    if (!next || s.exp < next->exp) break;
    s.exp -= next->exp;
    ++s.level;
  }
}

// ---- Requests ---------------------------------------------------------------------------------

void GardenService::load(Gateway& g, int conn, std::int64_t charId) {
  CharacterSheet* c = me(conn);
  if (!c || !may_visit(c->charId, charId)) {
    g.send(conn, P::LoadFace_S2C, {{"result", kSystemError}});
    return;
  }
  const std::int64_t now = g.clock();
  const bool own = charId == c->charId;
  // Must come before sheet, which would ask for the garden with the own starting state instead of
  // the one meant for others.
  if (!own) sheets_.of(charId, others_start);
  GardenSheet& s = sheet(charId, now);
  const GardenTreeRow& t = data().tree;
  // The cooling time applies only to the owner's charges, so a visitor is told 0.
  g.send(conn, P::LoadFace_S2C,
         {{"gardenExp", s.exp},
          {"gardenLv", s.level},
          {"farmLv", s.farm},
          {"treeChargeCount", s.treeCharges},
          {"treeCanCharge", s.treeCharges < t.chargeCount ? 1 : 0},
          {"nextChargeTime", own ? s.nextCharge : 0},
          {"treeSelfChargeCount", s.selfCharges},
          {"treeIsGain", s.gained},
          {"drug", plots_text(s, now)},
          {"result", 0},
          {"nickname", own ? c->name : name_of(charId)}});
}

void GardenService::tree(Gateway& g, int conn, std::int64_t charId) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  const std::int64_t now = g.clock();
  const GardenTreeRow& t = data().tree;
  const bool own = charId == c->charId;
  if (!may_visit(c->charId, charId)) {
    g.send(conn, P::ClickTree_S2C, {{"type", 0}, {"result", kSystemError}});
    return;
  }
  if (!own) sheets_.of(charId, others_start);
  // mine is the garden of the one who clicks and s the one clicked on. At home both refer to the
  // same sheet.
  GardenSheet& mine = sheet(c->charId, now);
  GardenSheet& s = sheet(charId, now);
  // Level and experience are read when the reply is sent, so at home it already shows what
  // gain_exp added.
  auto reply = [&](std::int64_t type, std::int64_t result) {
    g.send(conn, P::ClickTree_S2C,
           {{"type", type}, {"result", result}, {"nowLv", s.level}, {"nowExp", s.exp}});
  };
  if (own && s.treeCharges >= t.chargeCount) {
    // A charged tree gives its owner insight.
    if (s.gained) return reply(1, kChargesFull);
    s.gained = 1;
    s.treeCharges = 0;
    c->knowledge += t.gainTreeGetCrystal * c->level;
    gain_exp(s);
    send_detail(g, conn);
    return reply(1, 0);
  }
  // Only a visitor gets this far with a full tree, as the owner's case returned above. The charge
  // must wait for the owner's harvest.
  if (s.treeCharges >= t.chargeCount) return reply(0, kTreeCanGain);
  if (own) {
    // The cooling time is tested before the daily limit, so an owner who meets both is told about
    // the cooling. A charge is allowed again in the very second nextCharge names.
    if (s.nextCharge > now) return reply(0, kNotCool);
    if (s.selfCharges >= t.chargeSelfMaxCount) return reply(0, kSelfThree);
    ++s.selfCharges;
    s.nextCharge = now + t.chargeSelfTimeInterval;
  } else {
    // The visitor's own sheet records whom they charged today, which gives both the once-a-friend
    // rule and the limit of 200. The total that friends may add is counted in the visited garden.
    if (mine.charged.count(charId)) return reply(0, kOneFriendOnce);
    if (static_cast<int>(mine.charged.size()) >= 200) return reply(0, kFriendsTwoHundred);
    if (s.friendCharges >= t.chargeAllFriendMaxCount) return reply(0, kChargesFull);
    mine.charged.insert(charId);
    ++s.friendCharges;
  }
  ++s.treeCharges;
  // Experience and gold go to the one who charges, and the gold follows that character's level,
  // not the tree owner's.
  gain_exp(mine);
  c->gold += t.chargeGetStone * c->level;
  send_detail(g, conn);
  reply(0, 0);
}

void GardenService::herb(Gateway& g, int conn, std::int64_t charId, std::int64_t idx) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  const std::int64_t now = g.clock();
  const bool own = charId == c->charId;
  if (!may_visit(c->charId, charId)) {
    g.send(conn, P::ClickDrug_S2C, {{"result", kSystemError}, {"idx", idx}});
    return;
  }
  if (!own) sheets_.of(charId, others_start);
  GardenSheet& mine = sheet(c->charId, now);
  GardenSheet& s = sheet(charId, now);
  auto reply = [&](std::int64_t result, std::int64_t product) {
    g.send(conn, P::ClickDrug_S2C,
           {{"result", result},
            {"idx", idx},
            {"product", product},
            {"nowLv", s.level},
            {"nowExp", s.exp}});
  };
  // Uses find, so that asking for an unknown plot does not create one. No plot, an empty plot and
  // an unripe herb share one refusal.
  auto it = s.plots.find(static_cast<int>(idx));
  if (it == s.plots.end() || it->second.seed == 0 || it->second.ripe > now) {
    return reply(kUnripe, 0);
  }
  GardenPlot& p = it->second;
  const GardenSeedRow* r = seed_row(p.seed);
  std::int64_t take = 0;
  if (own) {
    // The owner gets what the thieves have left.
    take = p.produce - p.taken;
  } else {
    if (p.thieves.count(c->charId)) return reply(kHadSteal, 0);
    const GardenPlotRow* land = data().plot(idx);
    const std::int64_t percent = land ? land->steal : 0;
    // The share is a whole percentage rounded down, but at least 1: 15 percent of 12 is 1, and of
    // 3 it is 0, raised to 1.
    take = std::max<std::int64_t>(1, p.produce * percent / 100);
    // A thief leaves the owner at least half.
    if (p.taken + take > p.produce / 2) return reply(kLittleLeft, 0);
    p.thieves.insert(c->charId);
  }
  p.taken += take;
  // What is taken goes to the one who takes it, by the seed's kind.
  const int kind = r ? r->title : 1;
  if (kind == 1) {
    c->gold += take;
  } else if (kind == 2) {
    c->soul += take;
  } else {
    c->exp += take;
  }
  // The owner's harvest empties the plot, and the list of thieves goes with it. It must come after
  // the take has been worked out from the plot. A theft leaves the plot standing.
  if (own) p = GardenPlot{};
  gain_exp(mine);
  send_detail(g, conn);
  reply(0, take);
}

void GardenService::plant(Gateway& g, int conn, std::int64_t seed, std::int64_t idx) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  const std::int64_t now = g.clock();
  GardenSheet& s = sheet(c->charId, now);
  auto reply = [&](std::int64_t result, std::int64_t left) {
    g.send(conn, P::Plant_S2C,
           {{"result", result}, {"remainTime", left}, {"nowLv", s.level}, {"nowExp", s.exp}});
  };
  const GardenSeedRow* r = seed_row(seed);
  auto held = s.store.find(seed);
  // The order matters. The index is checked before s.plots is indexed, because that lookup creates
  // a missing plot, and held is compared with the end before it is read. All these refusals share
  // the result 1.
  if (!r || idx < 1 || idx > open_plots(s.level) || held == s.store.end() || held->second < 1 ||
      s.plots[static_cast<int>(idx)].seed != 0) {
    return reply(1, 0);
  }
  // A used-up seed leaves the store, so the store's size counts only the kinds still held. The
  // limit in buy depends on that.
  if (--held->second == 0) s.store.erase(held);
  GardenPlot& p = s.plots[static_cast<int>(idx)];
  // A fresh plot clears the taken amount, the thieves and the quickened mark of an earlier herb.
  p = GardenPlot{};
  p.seed = seed;
  p.planted = now;
  // The farm level at planting decides; a later upgrade does not change a herb already in the
  // ground. With a reduction of 0.25, 3600 seconds become 2700. Fractions are cut off.
  const auto grow =
      static_cast<std::int64_t>(static_cast<double>(r->gain_time) * (1 - time_dec(s.farm)));
  p.ripe = now + grow;
  // The bonus works the other way round: with an increase of 0.25, a count of 100 becomes 125.
  p.produce =
      static_cast<std::int64_t>(static_cast<double>(r->gain_count) * (1 + output_inc(s.farm)));
  gain_exp(s);
  reply(0, grow);
}

void GardenService::quicken(Gateway& g, int conn, std::int64_t idx) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  const std::int64_t now = g.clock();
  GardenSheet& s = sheet(c->charId, now);
  auto reply = [&](std::int64_t result, std::int64_t left) {
    g.send(conn, P::QuickenDrug_S2C,
           {{"result", result}, {"remainTime", left}, {"nowLv", s.level}, {"nowExp", s.exp}});
  };
  auto it = s.plots.find(static_cast<int>(idx));
  // The results are -1 for no herb, 2 for ripe, 3 for already quickened, 4 for too late and 1 for
  // too few diamonds. Where a herb is still growing, the refusal carries the time left.
  if (it == s.plots.end() || it->second.seed == 0) return reply(-1, 0);
  GardenPlot& p = it->second;
  if (p.ripe <= now) return reply(2, 0);
  if (p.quickened) return reply(3, p.ripe - now);
  // Quickening is open during the first half of the growth. For a herb planted at 1000 and ripe at
  // 4600, a request at 2800 still passes and one at 2801 is refused. Doubling the elapsed time
  // avoids rounding a half.
  if ((now - p.planted) * 2 > p.ripe - p.planted) return reply(4, p.ripe - now);
  const std::int64_t cost = data().tree.quickenNeedStone;
  if (c->diamond < cost) return reply(1, p.ripe - now);
  c->diamond -= cost;
  // A quickening halves the time left.
  p.ripe = now + (p.ripe - now) / 2;
  p.quickened = true;
  send_detail(g, conn);
  reply(0, p.ripe - now);
}

void GardenService::uproot(Gateway& g, int conn, std::int64_t idx) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  GardenSheet& s = sheet(c->charId, g.clock());
  auto it = s.plots.find(static_cast<int>(idx));
  // Worked out before the erase, which makes the iterator invalid, and used again for the result.
  // The herb goes whether ripe or not, and neither the seed nor any produce is given back.
  const bool planted = it != s.plots.end() && it->second.seed != 0;
  if (planted) s.plots.erase(it);
  g.send(conn, P::UprootDrug_S2C,
         {{"result", planted ? 0 : 1}, {"nowLv", s.level}, {"nowExp", s.exp}});
}

void GardenService::buy(Gateway& g, int conn, std::int64_t seed, std::int64_t count) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  GardenSheet& s = sheet(c->charId, g.clock());
  // The checks sit in a lambda so that each refusal can return its code, while the character
  // update and the reply are sent from one place below.
  auto result = [&]() -> std::int64_t {
    const GardenSeedRow* r = seed_row(seed);
    if (!r || count < 1 || count > 99) return -99;
    if (r->limit > s.level) return -3;
    // A full store still takes more of a kind it already holds; only a new kind is refused.
    if (!s.store.count(seed) && static_cast<int>(s.store.size()) >= kStoreKinds) return -2;
    if (c->gold < r->price * count) return -4;
    c->gold -= r->price * count;
    s.store[seed] += count;
    return 0;
  }();
  if (result == 0) send_detail(g, conn);
  g.send(conn, P::BuyDrug_S2C, {{"result", result}});
}

void GardenService::farm(Gateway& g, int conn) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  GardenSheet& s = sheet(c->charId, g.clock());
  // The results are 3 for the top farm level, 2 for a garden level too low and 1 for too few
  // diamonds. A missing row for the next level counts as the top.
  auto result = [&]() -> std::int64_t {
    const GardenFarmRow* next = data().farm_row(s.farm + 1);
    if (!next || s.farm >= data().tree.FarmMaxLV) return 3;
    if (s.level < next->farm_lv) return 2;
    if (c->diamond < next->cost) return 1;
    c->diamond -= next->cost;
    ++s.farm;
    gain_exp(s);
    return 0;
  }();
  if (result == 0) send_detail(g, conn);
  g.send(conn, P::UpdateFarm_S2C, {{"result", result}, {"nowLv", s.level}, {"nowExp", s.exp}});
}

void GardenService::friend_list(Gateway& g, int conn) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  std::vector<GardenFriend> list = friends_of(c->charId);
  // The own entry leads home.
  list.insert(list.begin(), GardenFriend{c->charId, c->sex, c->job, c->level});
  // All batches of one answer carry the same version, and each request gets a new one, so batches
  // of different answers can be told apart.
  const std::int64_t version = next_version_++;
  // A batch size of 0 or less is raised to 1, since a step of 0 would never finish the loop. A
  // list of 45 with batches of 20 goes out as 20, 20 and 5.
  const std::size_t per = static_cast<std::size_t>(std::max(batch_size, 1));
  for (std::size_t at = 0; at < list.size(); at += per) {
    std::string text;
    for (std::size_t k = at; k < std::min(list.size(), at + per); ++k) {
      const GardenFriend& f = list[k];
      text += std::to_string(f.charId) + "," + std::to_string(f.sex) + "," + std::to_string(f.job) +
              "," + std::to_string(f.level) + ";";
    }
    g.send(conn, P::GetFriendList_S2C,
           {{"friendList", text},
            {"totalCount", static_cast<std::int64_t>(list.size())},
            {"version", version},
            {"result", 0}});
  }
}

// Gives 2 when the viewer can charge a friend's tree, 1 when a ripe herb can be taken and 0
// otherwise. The tree is tested first, so a garden with both shows 2. At home the tree is not
// considered.
int GardenService::status_for(std::int64_t viewer, std::int64_t owner, std::int64_t now) {
  if (owner != viewer) sheets_.of(owner, others_start);
  GardenSheet& s = sheet(owner, now);
  const GardenTreeRow& t = data().tree;
  const GardenSheet& mine = sheet(viewer, now);
  if (owner != viewer && s.treeCharges < t.chargeCount && !mine.charged.count(owner) &&
      s.friendCharges < t.chargeAllFriendMaxCount) {
    return 2;
  }
  for (const auto& [idx, p] : s.plots) {
    if (p.seed == 0 || p.ripe > now) continue;
    if (owner == viewer) return 1;
    const GardenPlotRow* land = data().plot(idx);
    // The same share and the same half rule as in herb, but without taking anything. The two must
    // stay in step, or the list would promise a theft that herb then refuses.
    const std::int64_t take = std::max<std::int64_t>(1, p.produce * (land ? land->steal : 0) / 100);
    if (!p.thieves.count(viewer) && p.taken + take <= p.produce / 2) return 1;
  }
  return 0;
}

void GardenService::statuses(Gateway& g, int conn, const std::string& ids) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  const std::int64_t now = g.clock();
  std::string out;
  // The answer keeps the order of the request and leaves out strangers' gardens, so it can be
  // shorter than the list asked for.
  for (std::int64_t id : ids_in(ids)) {
    // Only the gardens the character may visit are told.
    if (!may_visit(c->charId, id)) continue;
    out += std::to_string(id) + "," + std::to_string(status_for(c->charId, id, now)) + ";";
  }
  g.send(conn, P::ListUpdate_S2C, {{"charIdStatus", out.empty() ? "empty" : out}});
}

// The handlers keep a pointer to this service, which must live as long as the gateway may call
// them.
void GardenService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  gateway.on(P::LoadFace_C2S,
             [this](Gateway& g, const Received& r) { load(g, r.conn, r.i("charId")); });
  gateway.on(P::ClickTree_C2S,
             [this](Gateway& g, const Received& r) { tree(g, r.conn, r.i("charId")); });
  gateway.on(P::ClickDrug_C2S,
             [this](Gateway& g, const Received& r) { herb(g, r.conn, r.i("charId"), r.i("idx")); });
  gateway.on(P::Plant_C2S, [this](Gateway& g, const Received& r) {
    plant(g, r.conn, r.i("drugId"), r.i("idx"));
  });
  gateway.on(P::QuickenDrug_C2S,
             [this](Gateway& g, const Received& r) { quicken(g, r.conn, r.i("idx")); });
  gateway.on(P::UprootDrug_C2S,
             [this](Gateway& g, const Received& r) { uproot(g, r.conn, r.i("idx")); });
  gateway.on(P::BuyDrug_C2S, [this](Gateway& g, const Received& r) {
    buy(g, r.conn, r.i("drugId"), r.i("count"));
  });
  gateway.on(P::GetBag_C2S, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    if (!c) return;
    std::string text;
    // Counts here are above 0, because plant removes a seed when its last one is used.
    for (const auto& [seed, n] : sheet(c->charId, g.clock()).store) {
      text += std::to_string(seed) + "|" + std::to_string(n) + ";";
    }
    g.send(r.conn, P::GetBag_S2C, {{"bagInfo", text.empty() ? "empty" : text}});
  });
  gateway.on(P::UpdateFarm_C2S, [this](Gateway& g, const Received& r) { farm(g, r.conn); });
  gateway.on(P::GetFriendList_C2S,
             [this](Gateway& g, const Received& r) { friend_list(g, r.conn); });
  gateway.on(P::ListUpdate_C2S,
             [this](Gateway& g, const Received& r) { statuses(g, r.conn, r.s("charIdList")); });
}

bool GardenService::knows(const std::string& command) {
  // Compares only the beginning; the level itself is read and checked in command.
  return command.rfind("garden-level", 0) == 0;
}

std::optional<std::string> GardenService::command(Gateway& gateway, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  int level = 0;
  words >> verb >> level;
  // The stream must have read a number and reached the end with it, so "garden-level",
  // "garden-level x" and "garden-level 5 6" are all refused.
  if (!words || !words.eof() || level < 1 || level > kGardenTopLevel) {
    return std::string("garden-level needs a level from 1 to 51");
  }
  // A command names no connection, so it acts on the character of the latest one.
  CharacterSheet* c = me(gateway.latest());
  if (!c) return std::string("garden-level needs a character in the game");
  GardenSheet& s = sheet(c->charId, gateway.clock());
  s.level = level;
  // exp counts within a level, so points from the old level would not fit the new one.
  s.exp = 0;
  return std::nullopt;
}

}  // namespace qm::devserver
