// Character growth: skills and the skill bar, talents, destiny orbs, mounts, partners.
#pragma once

#include "growth/destiny.h"
#include "growth/mounts.h"
#include "growth/partners.h"
#include "growth/skills.h"

namespace qm {

class Logic;

class Growth {
 public:
  explicit Growth(Logic& logic)
      : skills(logic), destiny(logic), mounts(logic), partners(logic), L(logic) {}
  // Declares the growth messages, registers their handlers and router entries, and fills the
  // attribute-name slot of the item tooltips, the scene's mount speeds (the mount table), and
  // the growth slots answered by the VIP table and the main icons.
  void init();

  Skills skills;
  Destiny destiny;
  Mounts mounts;
  Partners partners;

 private:
  Logic& L;
};

}  // namespace qm
