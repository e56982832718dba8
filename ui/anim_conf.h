// The animation configuration (animMagerConf): frame animations, action sets, skill animations
// and battle actions. Static; loaded once and only read.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm {

struct BasicAnim {
  int id;
  int frameCount;
  int frameSpeed;           // ms per frame
  int frameKey;             // frame at which the action takes effect; 0 for none
  double anchorX, anchorY;  // pixels within a frame
  std::string path;         // frame-name pattern with "%04d"
  std::string plist;        // the sheet holding the frames
};

// An action set: action key ("stand", "prepare", "run", "hited", "dead", "attack_001" ..
// "attack_005") to animation id; -1 for an action the figure lacks.
using ActionSet = std::map<std::string, int, std::less<>>;

struct SkillAnim {
  int id;
  int cast_id, fly_id, hit_id;  // -1 for none
  std::string cast_sound, fly_sound, hit_sound;
};

struct BatAction {
  int id;
  int skill_anim_id;       // -1 for none
  std::string attack_key;  // attacker's action key
  int run;                 // 1 when the attacker runs to the target
  std::string attack_sound, hited_sound;
};

const BasicAnim* basicAnimConf(std::int64_t id);
const ActionSet* charAnimConf(std::int64_t id);
const SkillAnim* skiilAnimConf(std::int64_t id);
const BatAction* batActionConf(std::int64_t id);

// An animation set: animation id to its row.
using AnimSet = std::map<int, const BasicAnim*>;
// The same, flat and sorted by id: for a table filled and emptied again whole, whose room is kept.
using AnimList = std::vector<std::pair<int, const BasicAnim*>>;
using PathList = std::vector<std::string>;
// Paths read in place where they are held (a table row, a fixed list): nothing copied.
using PathRefs = std::vector<const std::string*>;

}  // namespace qm
