// The local test server's skills and talents: each character's skill tree with its skill
// points, its skill bar and its talents with the talent level and points. It answers the tree,
// the bar, put-on, swap, upgrade and reset of skills, the talent tree, talent upgrades and the
// talent reset, with the error results when points, level, experience, spirit stones or diamonds
// are short, and sends the changed tree or bar after a change as the game server does.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devserver/battle.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

// A new character starts with ten skill points and the first talent level with its point.
struct SkillSheet {
  std::map<int, int> skills;  // skill id -> level (0: not learnt)
  std::int64_t skillPoints = 10;
  std::array<int, 5> bar{};    // skill id per slot, 0 empty
  std::map<int, int> talents;  // talent id -> level
  std::int64_t talentLevel = 1;
  std::int64_t talentPoints = 1;
};
inline void describe(RecordIo& io, SkillSheet& s) {
  io("skills", s.skills)("skillPoints", s.skillPoints)("bar", s.bar)("talents", s.talents);
  io("talentLevel", s.talentLevel)("talentPoints", s.talentPoints);
}

// The character as a battle of the test server fields it: its figure, name and level, and the
// learnt skills of its bar at their levels (devserver/battle.h).
FieldedLeader fielded(const CharacterSheet& c, const SkillSheet& s);

class SkillsService {
 public:
  // The characters' levels, classes, VIP levels and purses come from the character service,
  // which also sends their details after a talent level is paid.
  explicit SkillsService(CharacterService& chars);
  // A service whose characters are given by me (a test's); nothing is sent after a payment.
  SkillsService() = default;
  // Scripts 800-817 on the gateway.
  void serve_on(Gateway& gateway);

  // The sheet of a connection's character (made on first use).
  SkillSheet& sheet(int conn);
  // What a new character starts with.
  SkillSheet start;

 private:
  std::string tree_list(const CharacterSheet& c, const SkillSheet& s) const;
  std::string talent_list(const CharacterSheet& c, const SkillSheet& s) const;
  std::string bar_list(const SkillSheet& s) const;
  bool slot_open(const CharacterSheet& c, int slot) const;
  bool can_raise(const CharacterSheet& c, const std::map<int, int>& levels, int id) const;
  void send_tree(Gateway& g, int conn);
  void send_talents(Gateway& g, int conn);

 public:
  // The character of a connection, and the detail sent after its purse changed.
  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};

 private:
  PerCharacter<SkillSheet> sheets_{"skills"};  // by character id
};

}  // namespace qm::devserver
