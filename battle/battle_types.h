// The battle's records: combatant keys and records, buffs, timed steps and their queues.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/anim_conf.h"

namespace qm {

// Side 0 the own (left) side, 1 the enemy (right); slots 1..9 in three rows of three.
struct CharKey {
  int side = -1;
  int slot = -1;
  bool valid() const { return (side == 0 || side == 1) && slot >= 1 && slot <= 9; }
  bool operator==(const CharKey&) const = default;
  // "side_slot", the key's text form in logs.
  std::string text() const { return std::to_string(side) + "_" + std::to_string(slot); }
  int index() const { return side * 10 + slot; }
};

struct BuffRecord {
  int buffId = 0;
  std::int64_t round = 0;
  CharKey casterKey;
  std::int64_t surplusRound = 0;
  std::int64_t buffCount = 0;
  std::optional<int> effectMovieId;
};

struct Combatant {
  std::int64_t charId = 0;
  std::int64_t imageId = 0;
  int actorType = 0;  // 1 player, 2 monster, 3 partner, 4 first-wave boss
  std::string name;
  double scale = 1;
  int side = 0, formation = 0;
  const ActionSet* charAnim = nullptr;
  std::int64_t hp = 0, maxhp = 0, mp = 0, maxmp = 0, level = 0;
  int bloodNum = 1;
  std::vector<BuffRecord> buffs;
  bool isDead = false;
  std::optional<int> movieId;
  bool buffUpadteCurRound = false;
  CharKey key() const { return CharKey{side, formation}; }
};

// One timed step of the action player. One record type serves the twelve queues; each queue
// reads the fields its step needs.
struct BatStep {
  std::int64_t beginTick = 0;
  const BasicAnim* anim = nullptr;
  int side = 0;
  CharKey charKey;
  bool bDark = false, bBlink = false, bShock = false;
  double startX = 0, startY = 0, desX = 0, desY = 0;
  std::int64_t duration = 0;
  const std::string* sound = nullptr;  // a sound path, or none
  // Reactions.
  int isdead = 1;  // 0: the defender dies
  bool bCFuncCall = false;
  std::optional<CharKey> atkCharKey;
  // Numbers.
  int actionType = 1;
  std::int64_t dmg = 0;
  int crit = 0, parry = 0;
  std::int64_t deferMp = 0;
  // Buff changes.
  CharKey atkerKey, casterKey;
  std::int64_t status = 0;
  int buffId = 0;
  std::int64_t round = 0;
  int addType = 0;
  std::int64_t buffCount = 0, surplusRound = 0;
};

// A first-in-first-out queue of steps with the counters of the battle's queue module. The
// storage keeps its capacity when the queue empties, so a running battle stops allocating
// once its busiest round has been seen.
class ActionDeque {
 public:
  bool empty() const { return first_ >= items_.size(); }
  std::size_t size_count() const { return items_.size() - first_; }
  // 1-based indexes of the queued entries; all 0 when empty.
  std::size_t first_index() const { return empty() ? 0 : first_ + 1; }
  std::size_t last_index() const { return empty() ? 0 : items_.size(); }

  void push(const BatStep& e) { items_.push_back(e); }
  void push_front(const BatStep& e) {
    if (first_ > 0) {
      items_[--first_] = e;
    } else {
      items_.insert(items_.begin(), e);
    }
  }
  const BatStep* first() const { return empty() ? nullptr : &items_[first_]; }
  const BatStep* last() const { return empty() ? nullptr : &items_.back(); }
  BatStep* last() { return empty() ? nullptr : &items_.back(); }
  // The front entry stays valid until the next push; the queue resets once it is empty.
  const BatStep* pop() {
    if (empty()) {
      reset();
      return nullptr;
    }
    const BatStep* e = &items_[first_++];
    if (empty()) {
      popped_ = *e;
      reset();
      return &popped_;
    }
    return e;
  }
  void reset() {
    items_.clear();
    first_ = 0;
  }
  // Moves the back entry forward past every entry (from the back) whose beginTick is larger.
  void adjust_last_by_tick() {
    if (size_count() < 2) return;
    std::size_t i = items_.size() - 1;
    BatStep moving = items_[i];
    while (i > first_ && items_[i - 1].beginTick > moving.beginTick) {
      items_[i] = items_[i - 1];
      --i;
    }
    items_[i] = moving;
  }
  // Drops the queued entries of key that begin at or after tick.
  void remove_from(CharKey key, std::int64_t tick) {
    auto from = items_.begin() + static_cast<std::ptrdiff_t>(first_);
    auto end = std::remove_if(from, items_.end(), [&](const BatStep& e) {
      return e.charKey == key && e.beginTick >= tick;
    });
    items_.erase(end, items_.end());
    if (empty()) reset();
  }
  template <class F>
  void for_each(F f) const {
    for (std::size_t i = first_; i < items_.size(); ++i) f(items_[i]);
  }

 private:
  std::vector<BatStep> items_;
  std::size_t first_ = 0;
  BatStep popped_;
};

// The twelve queues, in the order the step player serves them.
enum BatQueue : int {
  dq_defer_echo_end,
  dq_atker_end,
  dq_atker_cast,
  dq_skill_cast,
  dq_atker_run,
  dq_skill_fly,
  dq_atker_attack,
  dq_skill_hit,
  dq_defer_echo,
  dq_jump_dmg,
  dq_atker_runback,
  dq_buff_control,
  dq_count
};

// The skill-button record of the skill bar.
struct SkillButtonRecord {
  int skillId = 0;
  int index = 0;
  std::optional<std::string> iconPath;
  int status = 0;
  std::int64_t castMp = 0;
  std::int64_t cdNum = 0;
  std::int64_t useRound = 1;
  std::int64_t surplusCDNum = 0;
  std::optional<int> button;
};

}  // namespace qm
