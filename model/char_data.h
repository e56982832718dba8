// The player's own character record, as the server's character details last described it.
// The logic holds the one record (`L.golbalCharData()`); the character module's handlers write
// it, and every feature that shows or checks the character reads it through this header alone,
// without reaching into the character module.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Every whole field is -1 until the first character detail of the own character arrives,
// except the VIP level and the experience-buff coefficient, which start at 0.
struct CharData {
  std::string name;
  std::int64_t classId = -1;   // 1 明王, 2 剑侠, 3 天师
  std::int64_t sexId = -1;     // 0 male, 1 female
  std::int64_t avatarId = -1;  // character template 100000 to 100005
  std::string title;
  std::int64_t honor = -1;
  std::int64_t lv = -1;
  std::int64_t money = -1;
  std::int64_t diamond = -1;
  std::int64_t soul = -1;
  std::int64_t knowledge = -1;
  std::int64_t liveStatus = -1;  // 0 alive, 1 dead
  std::int64_t vipLevel = 0;
  std::int64_t vp = -1;
  std::int64_t vpBuyCount = -1;  // stamina purchases made today
  std::int64_t currentExp = -1;
  std::int64_t maxExp = -1;
  std::int64_t currentHp = -1;
  std::int64_t maxHp = -1;
  std::int64_t attStr = -1;
  std::int64_t attInt = -1;
  std::int64_t attDex = -1;
  std::int64_t attVit = -1;
  std::int64_t attack = -1;
  std::int64_t defense = -1;
  std::int64_t mAttack = -1;
  std::int64_t mDefense = -1;
  std::int64_t speed = -1;
  std::int64_t block = -1;
  std::int64_t crit = -1;
  std::int64_t battleEff = -1;
  std::int64_t reikiLv = -1;
  std::int64_t exorcism = 0;  // experience-buff coefficient; 0 or less: no buff

  bool operator==(const CharData&) const = default;
};

}  // namespace qm
