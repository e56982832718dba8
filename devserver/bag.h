// The local test server's bag: one character's stacks, bag pieces and worn pieces with their
// details, served on the gateway. It answers the login fill (the details of all pieces in
// batches), wearing, wearing into a slot, taking off, using and selling, the better-equipment
// answer and another character's worn pieces, and pushes the changes as the game server does:
// the pushes first, then the reply.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "items/bag_records.h"

namespace qm::devserver {

struct BagPiece {
  EquipDetail detail;
  std::int64_t bind = 0;
};

struct BagContents {
  std::vector<BagItemEntry> items;
  std::vector<BagPiece> pieces;           // in the bag, in arrival order
  std::map<std::int64_t, BagPiece> worn;  // by worn slot 1..8
};
void describe(RecordIo& io, RandomAttr& a);
void describe(RecordIo& io, BagItemEntry& e);
void describe(RecordIo& io, BagPiece& p);
void describe(RecordIo& io, BagContents& c);

class BagService {
 public:
  // Starts with a small bag: potions, materials, gems, a gift pack, a few pieces, and a
  // weapon, clothes and a ring worn.
  BagService();

  // Scripts the bag's request ids on the gateway (they replace the road's empty answers).
  void serve_on(Gateway& gateway);

  // Gives a piece: pushes it into the bag, and the better-equipment prompt when the character
  // may wear it and its template scores above a worn piece of its position. Returns the piece
  // id.
  std::int64_t give_piece(Gateway& gateway, int conn, std::int64_t templateId,
                          std::int64_t bind = 0);
  // Gives pieces of an item: pushes the stack change, and the gift-use prompt for a pack
  // that the level allows to open; an equipment template, as that many pieces.
  void give_items(Gateway& gateway, int conn, std::int64_t itemId, std::int64_t count,
                  std::int64_t bind = 0);

  // How many of an item a connection's bag holds; taking them pushes the stack changes, and
  // takes nothing (false) when the bag holds fewer.
  std::int64_t count_of(int conn, std::int64_t itemId);
  bool take_items(Gateway& gateway, int conn, std::int64_t itemId, std::int64_t count);

  // The worn slots a template's position may take: 1-4 weapon, headwear, clothes, shoes; 5-6
  // accessories; 7-8 rings.
  static std::vector<std::int64_t> slots_of(std::int64_t templateId);

  // The bag of connections that play no character (a test's), and what a new character's bag
  // holds.
  BagContents bag;
  // The bag of a connection's character (a copy of bag on first use), kept in the gateway's
  // store; bag itself for a connection of no character.
  BagContents& contents(int conn);
  // The character playing on a connection; none before its hand-over.
  std::function<std::optional<std::int64_t>(int conn)> who = [](int) {
    return std::optional<std::int64_t>();
  };
  // A stamina potion used: adds the stamina and sends the character's detail; false when the
  // character's stamina is at its cap (the use is refused). None here: the potion is used up
  // and nothing more.
  std::function<bool(Gateway&, int conn, std::int64_t stamina)> restore_stamina;
  // Another character's worn pieces, answered to 5032 for any id but the own.
  BagContents other;
  // The class and level a connection's character wears pieces with; none for a connection of
  // no character, which wears with classId (0 fits every piece) and level.
  struct Wearer {
    int classId = 0;
    int level = 0;
  };
  std::function<std::optional<Wearer>(int conn)> wearer = [](int) {
    return std::optional<Wearer>();
  };
  int classId = 0;
  int level = 30;
  // Bag cells; a take-off into a full bag is refused.
  int cells = 40;
  // Parts the details of all pieces are sent in.
  int detail_batches = 3;

 private:
  EquipDetail new_piece(std::int64_t templateId, const BagContents* in = nullptr);
  std::string detail_list(const BagContents& c, bool withBag) const;
  int cells_used(const BagContents& bag) const;
  // 0 when the connection's character may wear the template, else the wear reply's refusal:
  // -2 another class's, -3 above its level.
  std::int64_t unfit(int conn, std::int64_t templateId);
  std::int64_t wear(Gateway& g, int conn, std::int64_t pieceId, std::optional<std::int64_t> pos,
                    std::int64_t* slotOut);
  std::int64_t take_off(Gateway& g, int conn, std::int64_t pieceId);
  std::int64_t use(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                   std::int64_t* used);
  std::int64_t sell(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                    std::int64_t bind);
  std::int64_t sell_equip(Gateway& g, int conn, std::int64_t pieceId);
  void remove_stack(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                    std::int64_t bind);

  std::int64_t next_piece_ = 9001;
  PerCharacter<BagContents> sheets_{"bag"};
};

}  // namespace qm::devserver
