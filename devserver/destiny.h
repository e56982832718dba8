// The local test server's destiny orbs: each character's divination board, orb bag, worn
// orbs, energy, destiny points and star level. It divines with the divination table's
// weights and pools from a seeded random source (so a test replays the same draws), charges
// the star level's cost in spirit stones, and answers every destiny request with its results
// and the destiny result codes: a full board, too few spirit stones, a VIP level below 4 for
// the one-key divination, a full bag, too little energy, the top level, energy orbs that may
// not be worn or upgraded, two worn orbs of one type, locked cells and too few points.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct OrbCell {
  int id = 0;  // 0 empty
  int lv = 1;
  int exp = 0;
};

struct DestinySheet {
  std::vector<int> board;  // orb ids by board position, at most 12
  std::array<OrbCell, 20> bag{};
  std::array<OrbCell, 8> worn{};
  std::int64_t energy = 0;
  std::int64_t points = 0;
  int star = 1;  // 1-5
};
inline void describe(RecordIo& io, OrbCell& o) {
  io("id", o.id)("lv", o.lv)("exp", o.exp);
}
inline void describe(RecordIo& io, DestinySheet& s) {
  io("board", s.board)("bag", s.bag)("worn", s.worn)("energy", s.energy)("points", s.points);
  io("star", s.star);
}

class DestinyService {
 public:
  // The characters' levels, VIP levels and purses come from the character service, which
  // also sends their details after spirit stones are charged.
  explicit DestinyService(CharacterService& chars);
  // A service whose characters are given by me (a test's); nothing is sent after a charge.
  DestinyService() = default;
  // Scripts 1101-1113 on the gateway.
  void serve_on(Gateway& gateway);

  // The sheet of a connection's character (made on first use).
  DestinySheet& sheet(int conn);
  // What a new character starts with.
  DestinySheet start;
  // The random source of the draws; tests and sessions seed it to replay the same draws.
  std::mt19937 random{20261231};

  // Open bag rows of a VIP level, and the level that opens a worn slot.
  static int open_bag_rows(int vip);
  static int slot_level(int slot);

  // A command of the main program's session, on the latest connection: "destiny-points N"
  // (sets the points), "destiny-energy N", "destiny-seed N". The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // After the reply to divinations that went through: how many.
  std::function<void(Gateway&, int conn, int times)> divined = [](Gateway&, int, int) {};

  // One draw at a star level: the orb id (36000: nothing found).
  int draw(int star);

 private:
  std::string board_text(const DestinySheet& s) const;
  std::string records(const CharacterSheet* c, const DestinySheet& s, bool worn) const;
  bool bag_open(const CharacterSheet* c, int cell) const;
  bool slot_open(const CharacterSheet* c, int slot) const;
  int free_bag(const CharacterSheet* c, const DestinySheet& s) const;
  // One divination; 0 or the result code that refuses it. found: the orb, 0 for none.
  std::int64_t divine(Gateway& g, int conn, int* found);

  PerCharacter<DestinySheet> sheets_{"destiny"};  // by character id
};

}  // namespace qm::devserver
