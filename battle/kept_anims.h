// The animations a figure or a skill names, resolved through the tables once and kept side by
// side, so that a battle's loading reads a few lines for each in place of walking the tables'
// trees: a battle's first frame finds its caches cold, and each node of a tree is a miss.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ui/anim_conf.h"

namespace qm {

class KeptAnims {
 public:
  // Room for `keys` figures or skills and `anims` animations among them, made now: what does
  // not fit is resolved each time, never allocated.
  void reserve(std::size_t keys, std::size_t anims) {
    index_.reserve(keys);
    anims_.reserve(anims);
  }
  // The tables changed: nothing kept holds.
  void clear() {
    index_.clear();
    anims_.clear();
  }

  // Hands emit(id, anim) each animation key names: those kept, else what resolve(emit) hands,
  // kept for the next time when there is room.
  template <class Resolve, class Emit>
  void each(std::int64_t key, Resolve&& resolve, Emit&& emit) {
    for (const Span& s : index_) {
      if (s.key != key) continue;
      for (std::uint32_t i = s.begin; i < s.end; ++i) emit(anims_[i].first, anims_[i].second);
      return;
    }
    const std::size_t begin = anims_.size();
    bool room = index_.size() < index_.capacity();
    resolve([&](int id, const BasicAnim* a) {
      emit(id, a);
      room = room && anims_.size() < anims_.capacity();
      if (room) anims_.emplace_back(id, a);
    });
    if (room) {
      index_.push_back(
          {key, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(anims_.size())});
    } else {
      anims_.resize(begin);
    }
  }

 private:
  struct Span {
    std::int64_t key = 0;
    std::uint32_t begin = 0, end = 0;
  };
  std::vector<Span> index_;
  AnimList anims_;
};

}  // namespace qm
