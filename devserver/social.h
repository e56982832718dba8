// The local test server's social side: each character's friends (robot players among them),
// blacklist, pending friend requests and share records, kept per character id so that they
// outlive a connection. It answers the friend messages 1800-1825 (the friend list in versioned
// packets of a few entries), relays chat between the characters online (5555 in, 5556 out),
// and answers the share records 8051 and the share reward claim 8052.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct SocialPlayer {
  std::int64_t charId = 0;
  std::string name;
  int job = 1;
  int sex = 0;
  int level = 1;
  int isonline = 0;
};

struct SocialFriend {
  std::int64_t charId = 0;
  std::int64_t addtime = 0;
};

struct SocialSheet {
  std::vector<SocialFriend> friends;
  std::vector<SocialFriend> blacklist;
  struct Request {
    std::int64_t from = 0;
    bool delivered = false;  // pushed while the character was online
  };
  std::vector<Request> requests;
  std::map<int, std::int64_t> share_records;  // by share kind: the milestone claimed last
  std::set<std::pair<int, std::int64_t>> claimed;
  int recommendations_left = 3;
  bool invite_gift_taken = false;
  std::int64_t invited = 0;
};
inline void describe(RecordIo& io, SocialFriend& f) {
  io("charId", f.charId);
  io("addtime", f.addtime);
}
inline void describe(RecordIo& io, SocialSheet::Request& r) {
  io("from", r.from);
  io("delivered", r.delivered);
}
inline void describe(RecordIo& io, SocialSheet& s) {
  io("friends", s.friends);
  io("blacklist", s.blacklist);
  io("requests", s.requests);
  io("share_records", s.share_records);
  io("claimed", s.claimed);
  io("recommendations_left", s.recommendations_left);
  io("invite_gift_taken", s.invite_gift_taken);
  io("invited", s.invited);
}

class SocialService {
 public:
  // The characters and the other players (robots and made-up players join them) come from
  // the character service, which also pays the share rewards.
  explicit SocialService(CharacterService& chars);
  // A service whose characters are given by me (a test's).
  SocialService();
  // Scripts 1800-1824, 5555, 8051 and 8052 on the gateway.
  void serve_on(Gateway& gateway);

  SocialSheet& sheet(std::int64_t charId);
  const SocialPlayer* player(std::int64_t charId) const;
  const SocialPlayer* player_named(const std::string& name) const;
  // The invitation code of a character.
  static std::string invite_code(std::int64_t charId);

  // A session's command on the latest connection: "friend-request NAME" (that player asks
  // the character to become friends).
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  // Pays a share reward; default: nothing.
  std::function<void(Gateway&, int conn, std::int64_t gold, std::int64_t diamond)> pay =
      [](Gateway&, int, std::int64_t, std::int64_t) {};
  // Friend list entries per 1801 packet.
  int packet_size = 4;
  static constexpr std::size_t kFriendLimit = 50;

 private:
  struct Who {
    std::int64_t charId = 0;
    SocialSheet* sheet = nullptr;
  };
  std::optional<Who> who(int conn);
  std::optional<int> conn_of(std::int64_t charId) const;
  std::string record(std::int64_t charId, std::int64_t addtime) const;
  bool is_character(std::int64_t charId);
  void send_list(Gateway& g, int conn, SocialSheet& s, int type);
  void add_players();

  CharacterService* chars_ = nullptr;
  PerCharacter<SocialSheet> sheets_{"social"};
  std::map<std::int64_t, SocialPlayer> players_;
  std::map<int, std::int64_t> online_;  // connection -> character id
  std::int64_t next_version_ = 7;
  std::int64_t clock_ = 1000;  // addtime of the next friend
};

}  // namespace qm::devserver
