/*
 * Answers the destiny requests by changing one sheet per character and replying with its new
 * state. Divination pays spirit stones to put drawn orbs on the board; from there an orb goes to
 * the bag or is turned into energy, and from the bag it can be worn, moved, upgraded or turned
 * into energy. Each divination also earns points, which buy orbs straight into the bag. Handlers
 * check everything before they change anything, so a refused request leaves orbs, energy and
 * points as they were. The draws of all characters share one random source, so a replay needs the
 * same seed and the same order of requests.
 */
#include "devserver/destiny.h"

#include <algorithm>
#include <sstream>

#include "growth/destiny_data.h"
#include "runtime/util.h"

namespace qm::devserver {

namespace {

const DestinyTables& data() {
  return DestinyTables::standard();
}

// Text that does not start with a number, or a number too large for int, gives 0. As a weight that
// means the entry is not drawn.
int to_int(const std::string& s) {
  try {
    return std::stoi(s);
  } catch (...) {
    return 0;
  }
}

// A weighted pick over "a,b,c" weights or "id,w;id,w" records; the index or the id picked.
int pick(std::mt19937& random, const std::vector<std::pair<int, int>>& choices) {
  // With weights 5, 0 and 3 the total is 8 and r is 0 to 7. For r = 6 the first entry takes off 5,
  // the second is skipped, and 1 < 3 picks the third.
  int total = 0;
  for (auto [v, w] : choices) total += std::max(0, w);
  // Without a positive weight the first entry is taken and no random number is used up; an empty
  // list gives 0.
  if (total <= 0) return choices.empty() ? 0 : choices.front().first;
  int r = std::uniform_int_distribution<int>(0, total - 1)(random);
  for (auto [v, w] : choices) {
    // Left out just as in the total; subtracting a negative weight would push r past the end.
    if (w <= 0) continue;
    if (r < w) return v;
    r -= w;
  }
  return choices.back().first;
}

// An id without a table row counts as special too, so callers that refuse special orbs need no
// separate check for a missing row.
bool special(int id) {
  const DestinyRow* r = data().row(id);
  return !r || r->destiny_type == -1;
}

}  // namespace

// Both callbacks keep a reference to chars, which must outlive this service.
DestinyService::DestinyService(CharacterService& chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// The key is the character and not the connection, so a character finds its orbs again after
// reconnecting. Connections without a character all share the sheet of id 0.
DestinySheet& DestinyService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  std::int64_t id = c ? c->charId : 0;
  return sheets_.of(id, start);
}

// VIP 0 has 2 rows, VIP 1 has 3, VIP 2 has 4, and from VIP 3 on all 5 rows of four cells are open.
int DestinyService::open_bag_rows(int vip) {
  return vip >= 3 ? 5 : std::max(0, vip) + 2;
}

int DestinyService::slot_level(int slot) {
  return destiny_slot_level(slot, data());
}

// Cells count from 1, four to a row: cell 9 lies in row (9 - 1) / 4 + 1 = 3 and so needs VIP 1. No
// character counts as VIP 0.
bool DestinyService::bag_open(const CharacterSheet* c, int cell) const {
  int vip = c ? c->vip : 0;
  return cell >= 1 && cell <= 20 && (cell - 1) / 4 + 1 <= open_bag_rows(vip);
}

// A slot whose opening level is 0 or less stays closed at every level. No character counts as
// level 1.
bool DestinyService::slot_open(const CharacterSheet* c, int slot) const {
  int level = c ? c->level : 1;
  int need = slot_level(slot);
  return slot >= 1 && slot <= 8 && need > 0 && level >= need;
}

// The lowest open empty cell, counted from 1, so 0 is free to mean a full bag. Callers must test
// for 0 before they index with cell - 1.
int DestinyService::free_bag(const CharacterSheet* c, const DestinySheet& s) const {
  for (int k = 1; k <= 20; ++k) {
    if (bag_open(c, k) && s.bag[k - 1].id == 0) return k;
  }
  return 0;
}

// Each id is followed by a comma, the last one too: orbs 5 and 9 give "5,9,".
std::string DestinyService::board_text(const DestinySheet& s) const {
  if (s.board.empty()) return "empty";
  std::string out;
  for (int id : s.board) out += std::to_string(id) + ",";
  return out;
}

// Records "cell,id,level,exp" joined by semicolons. An open empty cell has id 0 and a locked one
// -1, so a new VIP 0 character's bag reads "8,0,1,0;9,-1,1,0" around its first locked cell.
std::string DestinyService::records(const CharacterSheet* c, const DestinySheet& s,
                                    bool worn) const {
  std::string out;
  int n = worn ? 8 : 20;
  for (int k = 1; k <= n; ++k) {
    bool open = worn ? slot_open(c, k) : bag_open(c, k);
    const OrbCell& cell = worn ? s.worn[k - 1] : s.bag[k - 1];
    if (!out.empty()) out += ';';
    out += std::to_string(k) + "," + std::to_string(open ? cell.id : -1) + "," +
           std::to_string(cell.lv) + "," + std::to_string(cell.exp);
  }
  return out;
}

// Draws twice: first a quality by the star level's weights, then an orb from that quality's pool.
// A missing row, pool or record ends as kOrbBadLuck rather than as an error.
int DestinyService::draw(int star) {
  auto row = data().divination.find(std::clamp(star, 1, 5));
  if (row == data().divination.end()) return kOrbBadLuck;
  std::vector<std::pair<int, int>> qualities;
  std::vector<std::string> w = QMUtilStringSplit2(row->second.divination_quality, ",");
  for (std::size_t q = 0; q < w.size() && q < 6; ++q) {
    qualities.push_back({static_cast<int>(q), to_int(w[q])});
  }
  int q = pick(random, qualities);
  if (q < 0 || q >= static_cast<int>(row->second.pools.size())) return kOrbBadLuck;
  std::vector<std::pair<int, int>> orbs;
  for (const std::string& rec : QMUtilStringSplit2(row->second.pools[q], ";")) {
    std::vector<std::string> f = QMUtilStringSplit2(rec, ",");
    // Records that are not an id and a weight are dropped.
    if (f.size() == 2) orbs.push_back({to_int(f[0]), to_int(f[1])});
  }
  return orbs.empty() ? kOrbBadLuck : pick(random, orbs);
}

std::int64_t DestinyService::divine(Gateway& g, int conn, int* found) {
  *found = 0;
  CharacterSheet* c = me(conn);
  DestinySheet& s = sheet(conn);
  // All refusals come before the charge and the draw, so a refused divination costs nothing and
  // leaves the random sequence where it was. The callers send the character's detail, which lets
  // the one-key handler send it once for a whole run.
  if (s.board.size() >= 12) return 1102005;
  auto row = data().divination.find(s.star);
  if (row == data().divination.end()) return 1101002;
  int cost = row->second.divination_cost;
  if (c && c->gold < cost) return 1102003;
  if (c) c->gold -= cost;
  int orb = draw(s.star);
  if (orb == kOrbBadLuck) {
    const DestinyRow* bad = data().row(kOrbBadLuck);
    // Nothing goes on the board, and the price in the bad-luck row is paid back against the cost.
    if (c && bad) c->gold += bad->destiny_price;
  } else {
    s.board.push_back(orb);
    *found = orb;
  }
  s.points += 50;
  // The chance is in ten-thousandths: 2500 rises one star in a quarter of the cases and otherwise
  // falls one. The clamp keeps a fall at star 1 and a rise at star 5 in place. The row is still
  // that of the star level that was paid for.
  int up = row->second.divination_upgradep;
  bool rise = std::uniform_int_distribution<int>(0, 9999)(random) < up;
  s.star = std::clamp(s.star + (rise ? 1 : -1), 1, 5);
  (void)g;
  return 0;
}

void DestinyService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  gateway.on(protDivineOperId, [this](Gateway& g, const Received& r) {
    DestinySheet& s = sheet(r.conn);
    g.send(r.conn, protDivineOperId,
           {{"divNoPickIds", board_text(s)},
            {"divPoints", s.points},
            {"divEnergy", s.energy},
            {"divLv", s.star},
            {"result", 0}});
  });
  gateway.on(protDivineHandleId, [this](Gateway& g, const Received& r) {
    int found = 0;
    std::int64_t result = divine(g, r.conn, &found);
    DestinySheet& s = sheet(r.conn);
    CharacterSheet* c = me(r.conn);
    // The charged purse goes out before the reply, and divined is called only after it.
    if (result == 0) send_detail(g, r.conn);
    g.send(r.conn, protDivineHandleId,
           {{"divLotId", board_text(s)},
            {"divIsWhite", found == 0 ? 0 : 1},
            {"divLv", s.star},
            {"divPoints", s.points},
            {"divCoins", c ? c->gold : 0},
            {"result", result}});
    if (result == 0) divined(g, r.conn, 1);
  });
  gateway.on(protDivineOneKeyHandleId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    std::int64_t result = 0;
    int done = 0;
    if (c && c->vip < 4) {
      result = 1104007;
    } else {
      int found = 0;
      // Bad luck leaves the board as it is, so filling it can take more than twelve paid
      // divinations. The loop ends when the board is full or a divination is refused.
      while (s.board.size() < 12) {
        std::int64_t one = divine(g, r.conn, &found);
        if (one != 0) {
          // A refusal counts only if nothing went through before it; running out of spirit stones
          // after some draws still answers 0.
          if (done == 0) result = one;
          break;
        }
        ++done;
      }
      if (done > 0) send_detail(g, r.conn);
    }
    g.send(r.conn, protDivineOneKeyHandleId,
           {{"divIds", board_text(s)},
            {"divLv", s.star},
            {"divPoints", s.points},
            {"divCoins", c ? c->gold : 0},
            {"result", result}});
  });
  gateway.on(protDivineEnergyConvertId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int seat = static_cast<int>(r.i("seatId")), id = static_cast<int>(r.i("divId"));
    int type = static_cast<int>(r.i("divType"));
    std::int64_t result = 1103006;
    std::string ids = "empty";
    const DestinyRow* row = data().row(id);
    // The seat and the orb id must both match, so a request made from an outdated board does not
    // convert another orb.
    if (type == 0 && seat >= 1 && seat <= static_cast<int>(s.board.size()) &&
        s.board[seat - 1] == id && row) {
      s.energy += row->destiny_energy;
      // Later orbs move down one seat here, while emptying a bag cell leaves the others where they
      // are.
      s.board.erase(s.board.begin() + (seat - 1));
      result = 0;
    } else if (type == 2 && seat >= 1 && seat <= 20 && s.bag[seat - 1].id == id && row) {
      s.energy += row->destiny_energy;
      s.bag[seat - 1] = {};
      result = 0;
    }
    // The reply lists whichever place was named: bag records for type 2, otherwise the board.
    ids = type == 2 ? records(c, s, false) : board_text(s);
    g.send(r.conn, protDivineEnergyConvertId,
           {{"divIds", ids}, {"divEnergy", s.energy}, {"result", result}});
  });
  gateway.on(protDivinePickId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int seat = static_cast<int>(r.i("seatId"));
    std::int64_t result = 1103006;
    if (seat >= 1 && seat <= static_cast<int>(s.board.size())) {
      int cell = free_bag(c, s);
      if (cell == 0) {
        result = 1105008;
      } else {
        // The orb is copied before the erase, which shifts the seats. It enters the bag at level 1
        // without experience.
        s.bag[cell - 1] = {s.board[seat - 1], 1, 0};
        s.board.erase(s.board.begin() + (seat - 1));
        result = 0;
      }
    }
    g.send(r.conn, protDivinePickId, {{"divIds", board_text(s)}, {"result", result}});
  });
  gateway.on(protDivineOneKeyPickId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    std::int64_t result = 0;
    if (s.board.empty()) {
      result = 1109020;
    } else {
      std::vector<int> left;
      for (int id : s.board) {
        // Asked anew for each orb, since the one before may have taken the cell.
        int cell = free_bag(c, s);
        if (cell == 0) {
          left.push_back(id);
        } else {
          s.bag[cell - 1] = {id, 1, 0};
        }
      }
      // Refused only when no orb found a cell. With five orbs and three free cells the first three
      // move, two stay on the board and the result is 0.
      if (left.size() == s.board.size()) result = 1105008;
      s.board = left;
    }
    g.send(r.conn, protDivineOneKeyPickId, {{"divIds", board_text(s)}, {"result", result}});
  });
  gateway.on(protDivineOneKeyConvertId, [this](Gateway& g, const Received& r) {
    DestinySheet& s = sheet(r.conn);
    for (int id : s.board) {
      if (const DestinyRow* row = data().row(id)) s.energy += row->destiny_energy;
    }
    s.board.clear();
    g.send(r.conn, protDivineOneKeyConvertId, {{"energy", s.energy}, {"result", 0}});
  });
  gateway.on(protDivineCharLotId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    g.send(r.conn, protDivineCharLotId,
           {{"useIds", records(c, s, true)},
            {"unusedIds", records(c, s, false)},
            {"energy", s.energy},
            {"result", 0}});
  });
  gateway.on(protDivineUpgradeId, [this](Gateway& g, const Received& r) {
    DestinySheet& s = sheet(r.conn);
    int seat = static_cast<int>(r.i("divSeatId")), id = static_cast<int>(r.i("divId"));
    int type = static_cast<int>(r.i("divType"));
    // Stays null for an unknown type or a seat out of range, and the reply then gives -1 for level
    // and experience.
    OrbCell* cell = nullptr;
    if (type == 1 && seat >= 1 && seat <= 8) cell = &s.worn[seat - 1];
    if (type == 2 && seat >= 1 && seat <= 20) cell = &s.bag[seat - 1];
    std::int64_t result = 0;
    const DestinyRow* row = data().row(id);
    if (!cell || cell->id != id || !row) {
      result = 1103006;
    } else if (special(id)) {
      result = 1107013;
    } else if (cell->lv >= row->destiny_maxlv) {
      result = 1107012;
    } else if (s.energy < row->destiny_exp[cell->lv - 1]) {
      result = 1107011;
    } else {
      // The price of leaving level lv is entry lv - 1. The level rises last because both lines
      // need the old one.
      s.energy -= row->destiny_exp[cell->lv - 1];
      cell->exp += row->destiny_exp[cell->lv - 1];
      ++cell->lv;
    }
    g.send(r.conn, protDivineUpgradeId,
           {{"divSeatId", seat},
            {"divId", id},
            {"divType", type},
            {"divLv", cell ? cell->lv : -1},
            {"divExp", cell ? cell->exp : -1},
            {"divEnergy", s.energy},
            {"result", result}});
  });
  gateway.on(protDivineEquipId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int seat = static_cast<int>(r.i("seatId")), id = static_cast<int>(r.i("divId"));
    int type = static_cast<int>(r.i("divType"));
    std::int64_t result = 1103006;
    // Empty cells hold id 0, so without the last test a request for orb 0 would match one.
    if (type == 2 && seat >= 1 && seat <= 20 && s.bag[seat - 1].id == id && id != 0) {
      const DestinyRow* row = data().row(id);
      int slot = 0;
      // Takes the lowest open empty slot; the loop stops once slot is set.
      for (int k = 1; k <= 8 && slot == 0; ++k) {
        if (slot_open(c, k) && s.worn[k - 1].id == 0) slot = k;
      }
      bool sameType = false;
      for (const OrbCell& w : s.worn) {
        const DestinyRow* wr = data().row(w.id);
        if (w.id != 0 && wr && row && wr->destiny_type == row->destiny_type) sameType = true;
      }
      // Also catches an id without a row, for which the type comparison above found nothing.
      if (special(id)) {
        result = 1108014;
      } else if (sameType) {
        result = 1108015;
      } else if (slot == 0) {
        result = 1108018;
      } else {
        // The whole cell is copied, so level and experience go with the orb.
        s.worn[slot - 1] = s.bag[seat - 1];
        s.bag[seat - 1] = {};
        result = 0;
      }
    } else if (type == 1 && seat >= 1 && seat <= 8 && s.worn[seat - 1].id == id && id != 0) {
      int cell = free_bag(c, s);
      if (cell == 0) {
        result = 1108017;
      } else {
        s.bag[cell - 1] = s.worn[seat - 1];
        s.worn[seat - 1] = {};
        result = 0;
      }
    }
    g.send(
        r.conn, protDivineEquipId,
        {{"useIds", records(c, s, true)}, {"unusedIds", records(c, s, false)}, {"result", result}});
  });
  gateway.on(protDivinePointsExchangeId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int id = static_cast<int>(r.i("divId"));
    std::int64_t num = r.i("divNum");
    auto it = data().change.find(id);
    std::int64_t result = 0;
    int room = 0;
    // Adds 1 for each open empty cell.
    for (int k = 1; k <= 20; ++k) room += bag_open(c, k) && s.bag[k - 1].id == 0;
    if (it == data().change.end() || num < 1 || num > 20) {
      result = 1101001;
    } else if (s.points < it->second.point * num) {
      result = 1111021;
    } else if (room < num) {
      result = 1105008;
    } else {
      s.points -= it->second.point * num;
      // room >= num was checked above, so free_bag finds a cell each time and the index cannot
      // become -1. The purchase goes through whole or not at all.
      for (std::int64_t n = 0; n < num; ++n) s.bag[free_bag(c, s) - 1] = {id, 1, 0};
    }
    g.send(r.conn, protDivinePointsExchangeId,
           {{"divId", id}, {"divNum", num}, {"result", result}});
  });
  gateway.on(protDivineEquipMoveId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int body = static_cast<int>(r.i("bodySeatId")), bag = static_cast<int>(r.i("bagSeatId"));
    std::int64_t result = 0;
    // These checks also keep both seats within the arrays, so they must come before the references
    // below.
    if (!slot_open(c, body) || !bag_open(c, bag)) {
      result = 1114022;
    } else {
      OrbCell& w = s.worn[body - 1];
      OrbCell& b = s.bag[bag - 1];
      const DestinyRow* br = data().row(b.id);
      bool clash = false;
      for (int k = 1; k <= 8; ++k) {
        const DestinyRow* wr = data().row(s.worn[k - 1].id);
        // The orb in the target slot is leaving, so it does not count: a bag orb may replace a
        // worn one of its own type, but not join one in another slot.
        if (k != body && br && wr && wr->destiny_type == br->destiny_type) clash = true;
      }
      if (b.id != 0 && special(b.id)) {
        result = 1108014;
      } else if (clash) {
        result = -2;
      } else if (w.id == 0 && b.id == 0) {
        result = 1108016;
      } else {
        // One swap serves for wearing, taking off and exchanging, since either side may be empty.
        std::swap(w, b);
      }
    }
    g.send(r.conn, protDivineEquipMoveId,
           {{"bodySeatId", body}, {"bagSeatId", bag}, {"result", result}});
  });
  gateway.on(C2S_protDivineMoveToId, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    DestinySheet& s = sheet(r.conn);
    int type = static_cast<int>(r.i("typeId"));
    int a = static_cast<int>(r.i("firstSeatId")), b = static_cast<int>(r.i("secondSeatId"));
    std::int64_t result = 0;
    // Swapping with an empty cell is a plain move. Two equal seats fall through to the same code
    // as a locked cell.
    if (type == 1 && slot_open(c, a) && slot_open(c, b) && a != b) {
      std::swap(s.worn[a - 1], s.worn[b - 1]);
    } else if (type == 2 && bag_open(c, a) && bag_open(c, b) && a != b) {
      std::swap(s.bag[a - 1], s.bag[b - 1]);
    } else if (type == 1 || type == 2) {
      result = 1114022;
    } else {
      result = 1108016;
    }
    g.send(r.conn, S2C_protDivineMoveToId,
           {{"typeId", type}, {"firstSeatId", a}, {"secondSeatId", b}, {"result", result}});
  });
}

// Looks at the first word only; command checks the number.
bool DestinyService::knows(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  return verb == "destiny-points" || verb == "destiny-energy" || verb == "destiny-seed";
}

std::optional<std::string> DestinyService::command(Gateway& gateway, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  std::int64_t n = 0;
  words >> verb;
  // The number must end the text: "destiny-points 5x" gets the usage line, and so does a trailing
  // space.
  if (!(words >> n) || !words.eof() || n < 0) return "usage: " + verb + " N (N >= 0)";
  // Seeding needs no character, so it comes before the connection check. The cast keeps the low 32
  // bits, so 4294967296 seeds like 0.
  if (verb == "destiny-seed") {
    random.seed(static_cast<std::uint32_t>(n));
    return std::nullopt;
  }
  const int conn = gateway.latest();
  // Without this check the value would land on the shared sheet of id 0.
  if (!me(conn)) return std::string("no character has entered the game on the latest connection");
  DestinySheet& s = sheet(conn);
  // Replaces the value rather than adding to it. Nothing is sent, so the client learns of it from
  // a later reply.
  if (verb == "destiny-points") s.points = n;
  if (verb == "destiny-energy") s.energy = n;
  return std::nullopt;
}

}  // namespace qm::devserver
