// Another player's view: the character screen in its other-player kind with the buttons that
// fit the relationship between the two players, the box of that player's partners in use, and
// the way back to the screen it was opened from.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// Relationship codes: 0 not known to the caller, 1 friend, 2 on the blacklist, 3 neither.
namespace player_relation {
inline constexpr int unknown = 0;
inline constexpr int friend_ = 1;
inline constexpr int blacklisted = 2;
inline constexpr int neither = 3;
}  // namespace player_relation

// What the view asks of the friends feature; each slot is filled by its owner. An empty slot
// does nothing (a name lookup finds nothing).
struct PlayerInfoServices {
  Slot<void(const std::string& name)> CS_AddFriend{"CS_AddFriend"};
  Slot<void(const std::string& name)> CS_DeleteFriend{"CS_DeleteFriend"};
  Slot<void(const std::string& name)> CS_AddBlacklist{"CS_AddBlacklist"};
  Slot<void(const std::string& name)> CS_DeleteBlacklist{"CS_DeleteBlacklist"};
  Slot<void()> QMFriendsScene{"QMFriendsScene"};
  // Whether the friend list holds a player of that name.
  Slot<bool(const std::string& name)> friend_list_has{"friend_list_has"};
};

class PlayerInfo {
 public:
  explicit PlayerInfo(Logic& logic) : L(logic) {}
  void init();

  void QMCreatePlayerInfo(const std::string& name, int relation, std::optional<int> lastInterface,
                          std::int64_t charId, int lastKind);
  void QMPIGoback();
  void QMPIScriptDestructor(int id);

  void CS_GetPartnerInfo(std::int64_t charId);
  void SC_GetPartnerInfo(int fd, Message& m);
  void CS_GetRelationship(std::int64_t charId);
  void SC_GetRelationship(int fd, Message& m);

  void QMPIClickWhiper(int buttonId);
  void QMPIClickAdd(int buttonId);
  void QMPIClickDelete(int buttonId);
  // Confirmation boxes: 1 add friend, 2 delete friend, 3 blacklist, 4 lift the blacklist.
  void QMPICreatebox(int type);
  void QMPIAddF(int buttonId);
  void QMPIDeleteF(int buttonId);
  void QMPIAddB(int buttonId);
  void QMPIRelieveB(int buttonId);
  void QMPICancel(int buttonId);

  std::optional<int> ScenePIId;
  std::string playerName;
  int playerRelation = player_relation::unknown;
  std::int64_t playerCharId = -1;
  std::optional<int> last_interface;
  int last_kind = 0;
  std::optional<int> pop_box;
  std::optional<int> whisper_button, add_button, delete_button;

  PlayerInfoServices services;

 private:
  void QMPIRightHalfbtn();
  void QMPIInit();
  void remove_box();
  bool is_first_robot(const std::string& name) const;
  Logic& L;
};

}  // namespace qm
