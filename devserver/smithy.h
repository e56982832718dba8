// The local test server's smithy: it strengthens pieces (a failure by chance beside success),
// inlays and removes gems, washes random attributes under paid locks and replaces them,
// converts gems, and infuses reiki. Each action checks the piece, the bag and the purse, takes
// what it costs, and pushes the changes as the game server does, before the result: the piece's
// new details (5148), the bag's stacks, the character record (13). The pieces live in the bag
// service; what is the smithy's own (new attributes waiting to be adopted, reiki experience) is
// kept per character.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct SmithySheet {
  std::map<std::int64_t, std::vector<RandomAttr>> newAttrs;  // by piece id, not yet adopted
  std::int64_t reikiExp = 0;
};
inline void describe(RecordIo& io, SmithySheet& s) {
  io("newAttrs", s.newAttrs);
  io("reikiExp", s.reikiExp);
}

class SmithyService {
 public:
  SmithyService(CharacterService& chars, BagService& bag);
  SmithyService() = default;
  // Scripts 5149-5175 (the synthesis makes among them) and 5200/5202 on the gateway.
  void serve_on(Gateway& gateway);
  // "smithy-roll N": the next strengthen rolls N (1-100; a roll above the chance fails).
  static bool knows(const std::string& command);
  std::optional<std::string> command(const std::string& c);

  SmithySheet& sheet(int conn);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  BagService* bag = nullptr;
  // A strengthen's roll from 1 to 100; it succeeds when the roll is at most the chance.
  std::function<int()> roll;
  // What went through, told after its reply: a reward task may ask for it.
  enum class Deed { strengthen, inlay, wash, gem_made };
  std::function<void(Gateway&, int conn, Deed, std::int64_t times)> did = [](Gateway&, int, Deed,
                                                                             std::int64_t) {};
  // The infusion item and the money a wash costs.
  static constexpr std::int64_t kReikiItem = 30740;
  static constexpr std::int64_t kWashMoney = 1000;

 private:
  BagPiece* piece(int conn, std::int64_t pieceId);
  std::int64_t held(int conn, std::int64_t itemId, std::int64_t bind);
  void take(Gateway& g, int conn, std::int64_t itemId, std::int64_t bind, std::int64_t count);
  void push_piece(Gateway& g, int conn, const BagPiece& p);
  std::int64_t strengthen(Gateway& g, int conn, const Received& r);
  std::int64_t inlay(Gateway& g, int conn, const Received& r);
  std::int64_t remove(Gateway& g, int conn, std::int64_t pieceId, std::optional<std::int64_t> gem);
  std::int64_t wash(Gateway& g, int conn, const Received& r, std::string* out);
  std::int64_t replace(Gateway& g, int conn, std::int64_t pieceId);
  std::int64_t convert(Gateway& g, int conn, const Received& r);
  std::int64_t infuse(Gateway& g, int conn, std::int64_t count);
  // A synthesis make of a recipe, count times; quick buys the first material's shortfall.
  std::int64_t make(Gateway& g, int conn, std::int64_t index, std::int64_t count, int tab,
                    bool quick);
  std::int64_t pieces_held(int conn, std::int64_t templateId);
  std::vector<RandomAttr> roll_attrs(const BagPiece& p, const std::vector<std::int64_t>& locks);

  PerCharacter<SmithySheet> sheets_{"smithy"};
  std::mt19937 rng_{20261231};
  std::vector<int> forced_rolls_;
};

}  // namespace qm::devserver
