// The local test server's tower, one record per character: the run in progress (its floor, the
// revives it used, the chests opened on the floor), the best floor, the double-experience
// toggle, and the auto-climb (its target, the floors it climbed, its experience and items). It
// answers the tower query 1402 -> 1403 and the auto-climb state 1416 -> 1417, starts a run and
// moves to the next floor 1400 -> 1401 with the scene change into the floor (its monster and
// its chest, an actor of type 4), follows the floors' battles (a lost one leaves the leader
// dead and pushes the detail), opens chests 1420 -> 1421, revives 95 -> 94 (free, then paid in
// diamonds), leaves 1412 -> 1413 and the city, starts, speeds up and cancels the auto-climb
// 1404/1406/1408, lists its rewards 1418 -> 1419, switches the key 1422 -> 1423, sells the
// store's rows 1414 -> 1415 and ranks the climbers 1427 -> 1428; with the failure codes below.
// A character that enters the game while its auto-climb runs is told so with 1430.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "devserver/bag.h"
#include "devserver/battle.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "devserver/scene.h"

namespace qm::devserver {

namespace tower_errors {
inline constexpr int kBadParam = 1400001;         // a floor or tower type the tower has not
inline constexpr int kNotReached = 1400003;       // an auto-climb to a floor not above the best
inline constexpr int kClimbing = 1400005;         // a start or another auto-climb while one runs
inline constexpr int kMoneyLess = 1400007;        // too few diamonds for the key or a revive
inline constexpr int kClimbOver = 1400009;        // a speed-up or cancel with none running
inline constexpr int kBadAmount = 1400013;        // a purchase of 0 or more than 200
inline constexpr int kCoinsLess = 1400014;        // too few tower coins
inline constexpr int kNoChest = 1400016;          // a chest not on the floor, or opened
inline constexpr int kMonstersLeft = 1400017;     // the next floor with the monster standing
inline constexpr int kNoRevive = 1400022;         // no revive left, or the leader alive
inline constexpr int kNotInTower = 1400020;       // leaving or climbing outside the tower
inline constexpr int kTopFloor = 1400023;         // the next floor asked on floor 100
inline constexpr int kLastFloorNoAuto = 1400025;  // an auto-climb to floor 100
}  // namespace tower_errors

struct TowerRecord {
  int top = 0;    // the best floor reached, 0 none
  int floor = 0;  // the floor of the run in progress, 0 none
  bool inside = false;
  int relive = 0;  // revives the run used
  int is_double = 0;
  int toggle = 0;  // the start screen's double-experience toggle
  std::int64_t run_exp = 0;
  std::vector<std::int64_t> opened;  // chests opened on the current floor
  // The auto-climb.
  bool climbing = false;
  int auto_from = 0, auto_target = 0, auto_climbed = 0;
  std::int64_t auto_exp = 0;
  std::string auto_items;  // id-count list of what the floors gave
};
void describe(RecordIo& io, TowerRecord& r);

class TowerService {
 public:
  TowerService(CharacterService& chars, SceneService& scene, BattleService& battle,
               BagService& bag);
  void serve_on(Gateway& gateway);

  TowerRecord& record(int conn);
  // The character entered the game: a running auto-climb is announced.
  void entered(Gateway& gateway, int conn);
  // The chest id of a floor (unique per floor), 0 when the floor has none.
  static std::int64_t chest_id(int floor);
  // What a floor's chest holds: the items its row describes to the player, each line's count
  // after its last "x"; nothing for a floor without a row.
  static std::vector<std::pair<std::int64_t, std::int64_t>> chest_items(int floor);
  // The experience a floor's battle gives.
  static std::int64_t floor_exp(int floor) { return 100 * floor; }

  // The character of a connection and the detail sent after a change (the character
  // service's by default; a test may hand in its own).
  std::function<CharacterSheet*(int conn)> me;
  std::function<void(Gateway&, int conn)> send_detail;

  // "tower-floor N": the run stands on floor N (a session's shortcut); "tower-climb N": the
  // running auto-climb climbs N floors. The reason when it cannot.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

 private:
  void enter_floor(Gateway& g, int conn, TowerRecord& r);
  void climb(Gateway& g, int conn, TowerRecord& r, int floors);
  void send_state(Gateway& g, int conn, int type);
  bool pay_double(Gateway& g, int conn);
  bool in_tower(int conn) const;
  SceneService& scene_;
  BattleService& battle_;
  BagService& bag_;
  PerCharacter<TowerRecord> records_{"tower"};
};

}  // namespace qm::devserver
