// The local test server's battles: scripted battles as data a test writes (combatants by
// wave, rounds of hits and buff changes, the result), played on the gateway as the game
// server does, and stored reports replayed on request.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/gateway.h"

namespace qm::devserver {

struct ScriptedCombatant {
  std::int64_t id = 0;        // a character id for a player, else the template id
  std::int64_t imageId = -1;  // a player's figure template
  std::string name;
  int actorType = 2;  // 1 a player, 2 a monster, 3 a partner
  int side = 1, slot = 5;
  std::int64_t maxhp = 100, hp = 100, mp = 0, maxmp = 0, level = 1;
  int wave = 1;
  bool leader = false;  // the own leader; its id becomes the requesting character's
};

struct ScriptedHit {
  int atkSide = 0, atkSlot = 5, defSide = 1, defSlot = 5;
  std::int64_t damage = 0;
  std::int64_t skillId = 0;
  std::int64_t actionId = 1;
  int actionType = 1;  // 1 damage, 2 healing or support
  bool kills = false;
  int crit = 0, parry = 0;
};

struct ScriptedBuff {
  int addType = 1;  // 1 add or refresh, else remove
  int buffId = 60100;
  std::int64_t count = 1, duration = 2;
  int atkSide = 0, atkSlot = 5, defSide = 0, defSlot = 5;
};

struct ScriptedRound {
  std::vector<ScriptedHit> hits;
  std::vector<ScriptedBuff> buffs;
  std::vector<std::int64_t> leaderMp;  // the leader's MP values, two per leader action
  std::optional<std::int64_t> leaderSkill;
  bool clearsWave = false;  // the next wave's combatants come with this round
};

struct ScriptedBattle {
  std::vector<ScriptedCombatant> combatants;
  std::map<int, std::vector<ScriptedBuff>> waveBuffs;  // buffs that come with a wave
  std::vector<ScriptedRound> rounds;
  std::string skills = "42101,0,1,0;42151,0,2,30";
  // Cooldown in rounds of each skill the leader may choose (a skill not named has none).
  std::map<std::int64_t, std::int64_t> skillCooldowns{{42151, 2}};
  std::int64_t waitTick = 30000;
  std::int64_t skillCount = 3;
  std::string skillBarStatus = "1,1;2,1;3,1;4,0;5,0";
  bool won = true;
  std::int64_t exp = 0, gold = 0, soul = 0, know = 0, honor = 0;
  std::string itemList = "empty";
  int moduleId = 2;
  // The server plays a round only once the leader has chosen (a skill, or auto combat on), or
  // when its turn time has run out (`turn_over`); else at once after the ready report.
  bool awaitCommand = false;

  int waves() const;
  // The monsters it fields, a slot each: what a won battle beat.
  std::vector<std::int64_t> monsters() const;
  // A dungeon battle of two waves and three rounds: the leader and a partner against the two
  // bandit chiefs of the stronghold's boss group, then its master.
  static ScriptedBattle sample_dungeon();
};

// The enemies of a scripted battle as a monster group fields them: the group's monster in each
// slot the battle gives, its first monster where it has none for a slot, under the monster's
// name. A group without a row leaves the battle as scripted.
void field_group(ScriptedBattle& battle, std::int64_t groupId);

// The player's own character as a battle fields it: its figure's template, its name and
// level, and the skills of its skill bar (each a skill level id, its bar place, its MP and its
// cooldown in rounds).
struct FieldedSkill {
  std::int64_t id = 0;
  int slot = 1;
  std::int64_t mp = 0, cooldown = 0;
};
struct FieldedLeader {
  std::int64_t templateId = 100000;
  std::string name;
  std::int64_t level = 1;
  std::vector<FieldedSkill> skills;
};
// The leader of a scripted battle becomes that character: its look and name, its skill bar
// as the battle's skill list, and its skills in the rounds' casts (in turn, round by round),
// the plain attack where it has none.
void field_leader(ScriptedBattle& battle, const FieldedLeader& leader);

struct StoredReport {
  int moduleId = 23;
  std::int64_t sceneTemplateId = 0;
  ScriptedBattle battle;
};

class BattleService {
 public:
  BattleService();
  // Scripts the battle ids on the gateway.
  void serve_on(Gateway& gateway);

  // The battle the next start request plays.
  ScriptedBattle next;
  // Reports a replay request may name.
  std::map<std::string, StoredReport> reports;

  // What the running battle has played.
  int rounds_sent = 0;
  bool finished = false;
  std::vector<std::int64_t> start_requests;  // the opponent of each start request
  // Told when a live battle has sent its end: the connection, the opponent the start request
  // named (a scene monster's actor id) and whether the player won.
  std::function<void(int conn, std::int64_t opponent, bool won)> on_finished;
  // Fills the enemies of a battle about to start from what the start request named (a scene
  // monster's actor id); unset, the battle plays as scripted.
  std::function<void(ScriptedBattle& battle, std::int64_t opponent)> cast;
  // The battle being played, or the last one played.
  const ScriptedBattle& running() const { return running_; }
  // The leader's choices: each skill request (102) and each auto switch (109) as it came.
  std::vector<std::int64_t> skill_requests;
  std::vector<int> auto_switches;
  bool autoCombat = false;

  // Commands of the main program's server step: "battle lose" makes the next battle a loss.
  // A round held for the leader's command: whether one is, and playing it (the turn ran out).
  bool holding() const { return held_conn_ >= 0; }
  void turn_over(Gateway& gateway);

  static bool knows(const std::string& command);
  std::optional<std::string> command(const std::string& command);

 private:
  void start(Gateway& g, int conn, std::int64_t charId);
  void round(Gateway& g, int conn);
  void replay(Gateway& g, int conn, const std::string& id);
  void send_wave(Gateway& g, int conn, const ScriptedBattle& b, int wave, std::int64_t charId);
  void send_round(Gateway& g, int conn, const ScriptedRound& r, int number, bool live,
                  const ScriptedBattle& b, int& wave, std::int64_t charId);
  void send_end(Gateway& g, int conn, const ScriptedBattle& b);
  void choose(Gateway& g, int conn, std::int64_t skillId);

  ScriptedBattle running_;
  std::int64_t charId_ = 0;
  std::int64_t opponent_ = 0;
  int wave_ = 1;
  std::map<std::int64_t, std::int64_t> used_;
  int held_conn_ = -1;  // skill -> round of its last accepted use
};

}  // namespace qm::devserver
