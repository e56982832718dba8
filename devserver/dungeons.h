// The local test server's dungeons, one record per character: the stars of each dungeon
// passed and the area rewards taken, the run in progress (its rounds and card flips) and the
// sweeps. It answers the score list 1504 -> 1505, the enter request 1500 (20 stamina) with
// 1501 and the scene change into the dungeon, counts the rounds of the dungeon's battles,
// grades a cleared dungeon by its rounds on 1522 -> 1523, hands out the cards 1512 -> 1513 by
// their Order, leaves 1502 -> 1503 and the city, claims area rewards 1520 -> 1521, starts a
// dungeon again 1518 -> 1519, and sweeps 1524 -> 1525; with the failure codes below. What the
// result, a card, the map page's area reward and a sweep run show is what the character gets.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "devserver/bag.h"
#include "devserver/battle.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "devserver/scene.h"
#include "model/dungeon_table.h"

namespace qm::devserver {

// Failure codes, as the error-code table names them.
namespace fb_errors {
inline constexpr int kNoDungeon = 1500000;  // no such dungeon, or a score list out of range
inline constexpr int kBadRange = 1500000;
inline constexpr int kNotCleared = 1500000;  // graded with monsters left, or graded already
inline constexpr int kLocked = 1500002;      // the dungeon before it is not passed
inline constexpr int kNoStamina = 1500003;   // fewer than 20 stamina (a sweep: 20 a run)
inline constexpr int kSweepStamina = 1500003;
inline constexpr int kLevelTooLow = 1500004;   // the dungeon opens at a higher level
inline constexpr int kNotInDungeon = 1500006;  // leaving or retrying outside a dungeon
inline constexpr int kBadTimes = 1500007;      // runs other than 1, 5, 15; x5 and x15 below VIP 1
inline constexpr int kVipTooLow = 1500007;
inline constexpr int kNotPassed = 1500008;   // a sweep of a dungeon never passed
inline constexpr int kSweepMoney = 1500010;  // the spirit stones of the runs
inline constexpr int kNoTurn = 1500014;      // a card beyond the stars, or out of order
inline constexpr int kNoReward = 1500016;    // no area reward on this dungeon
inline constexpr int kAreaNotPassed = 1500017;
inline constexpr int kRewardTaken = 1500018;
}  // namespace fb_errors

struct DungeonProgress {
  int stars = 0;
  bool passed = false;
  bool taken = false;  // the area reward of a page's seventh dungeon
};

struct DungeonRecord {
  std::map<std::int64_t, DungeonProgress> dungeons;
  // The run in progress.
  std::int64_t inside = 0;  // the dungeon the player fights in, 0 none
  int rounds = 0;
  int graded = 0;  // stars of the run once graded, 0 before
  int flips = 0;
  std::vector<std::string> cards;  // the five card rewards of the graded run
};
inline void describe(RecordIo& io, DungeonProgress& p) {
  io("stars", p.stars);
  io("passed", p.passed);
  io("taken", p.taken);
}
inline void describe(RecordIo& io, DungeonRecord& r) {
  io("dungeons", r.dungeons);
  io("inside", r.inside);
  io("rounds", r.rounds);
  io("graded", r.graded);
  io("flips", r.flips);
  io("cards", r.cards);
}

class DungeonService {
 public:
  DungeonService(CharacterService& chars, SceneService& scene, BattleService& battle,
                 BagService& bag);
  // Scripts the dungeon ids on the gateway, gives the scene a plan of every dungeon, and
  // follows the battles' ends (after whatever the battle service told before).
  void serve_on(Gateway& gateway);

  DungeonRecord& record(int conn);
  // Stars by the rounds of a run, by the round limits of the dungeon for the class.
  static int stars_for(std::int64_t dungeonId, int job, int rounds);
  // The card rewards of a run, and a sweep run's reward string.
  std::vector<std::string> card_rewards(std::int64_t dungeonId);
  std::string sweep_run(std::int64_t dungeonId, int stars);
  // The area reward a claim of the dungeon gives: what its map page shows, the last triple of
  // each group of its row; empty for a dungeon that ends no page.
  static std::vector<drfb::RewardTriple> area_reward(std::int64_t dungeonId);

  // "dungeon-pass FIRST LAST STARS": marks dungeons passed with that many stars (a session's
  // shortcut to a player further on); "dungeon-rounds N": the run in progress took N rounds
  // more (a run graded lower). The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // The character of a connection and the detail sent after a charge (the character
  // service's by default; a test may hand in its own).
  std::function<CharacterSheet*(int conn)> me;
  std::function<void(Gateway&, int conn)> send_detail;
  // After the reply to a dungeon cleared, by its grading or by a sweep: how many runs.
  std::function<void(Gateway&, int conn, std::int64_t runs)> run_cleared = [](Gateway&, int,
                                                                              std::int64_t) {};

 private:
  void score(Gateway& g, const Received& r);
  void sweep(Gateway& g, const Received& r);
  // What a reward string of cards and sweep runs names ("code,count" and "-17,id,count"
  // between bars), given to the character.
  void give(Gateway& g, int conn, const std::string& rewards);
  CharacterService& chars_;
  SceneService& scene_;
  BattleService& battle_;
  BagService& bag_;
  PerCharacter<DungeonRecord> records_{"dungeons"};
  std::mt19937 rng_{1500};
};

}  // namespace qm::devserver
