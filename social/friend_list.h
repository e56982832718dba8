// The friend list as the rest of the game reads it: one record per friend, blacklisted player
// or pending requester, and the lists the friends feature keeps of them. The robot players
// the server lists among the friends are described in model/robot_player.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/value.h"

namespace qm {

struct FriendRecord {
  std::string name;
  std::int64_t level = 0;
  std::int64_t job = 0;  // class 1 to 3
  Value union_;          // carried as the server sends it, shown nowhere
  std::int64_t power = 0;
  std::int64_t isonline = 0;  // 1 online
  std::int64_t addtime = 0;   // larger is later
  std::int64_t charId = -1;
  std::int64_t sex = 0;
  // Added by the friends screens: the row's button (friends) or picture (requests and
  // recommendations), and whether the row was touched last.
  std::optional<int> ObjectId;
  bool click = false;
};

// The client's copy of the character's lists, in the order the friends feature keeps them
// (the friend list and the blacklist sorted, the requests in arrival order).
struct FriendLists {
  std::vector<FriendRecord> FriendList;
  std::vector<FriendRecord> BlackList;
  std::vector<FriendRecord> MultipleName;   // pending friend requests
  std::vector<FriendRecord> recommendList;  // the last recommendation reply
  std::size_t FriendNumber() const { return FriendList.size(); }
  std::size_t BlackNumber() const { return BlackList.size(); }
  // The first friend of that name, none when the list has no such friend.
  const FriendRecord* find(const std::string& name) const {
    for (const FriendRecord& f : FriendList) {
      if (f.name == name) return &f;
    }
    return nullptr;
  }
};

// The sort order of the friend list and the blacklist: online first, then class (smaller
// first), level and battle power (larger first), and older entries first.
bool friend_sorts_before(const FriendRecord& a, const FriendRecord& b);

}  // namespace qm
