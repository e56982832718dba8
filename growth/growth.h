// Character growth: skills and the skill bar, talents.
#pragma once

#include "growth/destiny.h"
#include "growth/mounts.h"
#include "growth/skills.h"

namespace qm {

class Logic;

class Growth {
 public:
  explicit Growth(Logic& logic) : skills(logic), destiny(logic), mounts(logic), L(logic) {}
  // Declares the growth messages, registers their handlers and router entries, and fills the
  // attribute-name slot of the item tooltips.
  void init();

  Skills skills;
  Destiny destiny;
  Mounts mounts;

 private:
  Logic& L;
};

}  // namespace qm
