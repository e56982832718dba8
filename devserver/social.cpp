/*
 * Answers the client's friend, blacklist, invitation, chat and share messages, and offers a
 * session command that makes a listed player ask for friendship. Handlers start with who(), which
 * ties the connection to its character, refreshes that character's entry in players_ and fetches
 * its sheet. Two kinds of people share players_: those put there at construction, who accept
 * friendship at once, and characters, recognised by is_character(), who must answer a request
 * first. serve_on() has to run before messages can be answered, since it attaches the stored
 * sheets and registers the handlers. clock_ supplies the addtime of new entries and next_version_
 * numbers each list that is sent.
 */
#include "devserver/social.h"

#include <algorithm>
#include <sstream>

#include "model/robot_player.h"
#include "social/chat.h"
#include "social/friend_messages.h"
#include "social/share.h"
#include "social/share_data.h"

namespace qm::devserver {

namespace {

namespace F = Prot_Freind_Id;
namespace S = share_ids;
namespace C = chat_ids;

constexpr std::int64_t kRobotBase = 2190000;  // robot n is kRobotBase + n (robot 1: 青禾's own id)
// Robot 1 does not follow the kRobotBase + n rule and gets this id instead; every new sheet also
// starts with it as a friend.
constexpr std::int64_t kFirstRobotId = 2100002;

// Only quotes and backslashes are escaped; a line break passes unchanged. Calls nest: record()
// quotes the name and the list builders then quote the whole record, so a quote in a name is
// escaped twice and survives two rounds of unquoting.
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
  return out;
}

struct Stranger {
  std::int64_t charId;
  const char* name;
  int job, sex, level, isonline;
};
// Players of the server who are neither robots nor characters of the test server's accounts.
constexpr Stranger kStrangers[] = {
    {2100101, "云中客", 1, 0, 24, 1}, {2100102, "白鹤仙", 3, 1, 31, 1},
    {2100103, "松间月", 2, 1, 18, 0}, {2100104, "踏雪行", 1, 0, 27, 0},
    {2100105, "听风吟", 2, 0, 22, 1}, {2100106, "紫霞客", 3, 1, 35, 1},
};

}  // namespace

// With the default me no character is found, so who() fails and handlers that need a character
// stay silent until the caller sets me.
SocialService::SocialService() {
  add_players();
}

// The lambda keeps a reference to chars, so the character service must outlive this one.
SocialService::SocialService(CharacterService& chars) : chars_(&chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  add_players();
  // The card of another player shows these players too.
  for (const auto& [id, p] : players_) {
    // A card already in chars.others wins; the one made here carries just the few fields known
    // about a listed player.
    if (chars.others.count(id)) continue;
    OtherPlayer o;
    o.sheet.charId = id;
    o.sheet.name = p.name;
    o.sheet.job = p.job;
    o.sheet.sex = p.sex;
    o.sheet.level = p.level;
    chars.others[id] = o;
  }
}

void SocialService::add_players() {
  for (const auto& r : data_robotplayer::robotplayer_info()) {
    // Robot 5 becomes 2190005, while robot 1 becomes 2100002.
    const std::int64_t id = r.id == 1 ? kFirstRobotId : kRobotBase + r.id;
    players_[id] = {id, std::string(r.name), r.jobs, r.sex, r.level, 1};
  }
  for (const Stranger& s : kStrangers) {
    players_[s.charId] = {s.charId, s.name, s.job, s.sex, s.level, s.isonline};
  }
  players_[2100001] = {2100001, "玄机子", 3, 0, 26, 1};
}

// Creates the sheet on first use, which has a side effect: a charId with a sheet counts as a
// character in is_character(). Calling this for a robot would turn it into someone who must answer
// requests, so test is_character() first for the id of another player.
SocialSheet& SocialService::sheet(std::int64_t charId) {
  if (SocialSheet* s = sheets_.find(charId)) return *s;
  SocialSheet s;
  // Every character starts with the first robot player and one made-up player as friends.
  s.friends = {{kFirstRobotId, clock_++}, {2100103, clock_++}};
  return sheets_.put(charId, std::move(s));
}

const SocialPlayer* SocialService::player(std::int64_t charId) const {
  auto it = players_.find(charId);
  return it == players_.end() ? nullptr : &it->second;
}

// Scans in id order, so when two players share a name the lower charId is found. The pointer stays
// valid while players_ grows, because map nodes do not move.
const SocialPlayer* SocialService::player_named(const std::string& name) const {
  for (const auto& [id, p] : players_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

// Takes five base-32 digits of the product, lowest first. The multiplier is odd, so two ids share
// a code only if they differ by a multiple of 2^25. For 7100 the product is 18846493903100, the
// remainders are 28, 7, 2, 6 and 9, and the code is 6HCGK.
std::string SocialService::invite_code(std::int64_t charId) {
  static constexpr char kDigits[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string code;
  std::uint64_t n = static_cast<std::uint64_t>(charId) * 2654435761u;
  for (int k = 0; k < 5; ++k) {
    code.push_back(kDigits[n % 32]);
    n /= 32;
  }
  return code;
}

// The sheet lookup uses find() and not sheet(), since asking must not create a sheet and so change
// the answer.
bool SocialService::is_character(std::int64_t charId) {
  for (const auto& [conn, id] : online_) {
    if (id == charId) return true;
  }
  return sheets_.find(charId) != nullptr;
}

// More than a lookup: it also records the connection in online_, so a character becomes reachable
// for requests and chat with its first social message. Empty when the connection has no character.
std::optional<SocialService::Who> SocialService::who(int conn) {
  CharacterSheet* c = me(conn);
  if (!c) return std::nullopt;
  online_[conn] = c->charId;
  // Written anew each time, so that a changed name or level shows up in record() and
  // player_named().
  players_[c->charId] = {c->charId, c->name, c->job, c->sex, c->level, 1};
  return Who{c->charId, &sheet(c->charId)};
}

// If several connections belong to one character, the lowest connection number is used.
std::optional<int> SocialService::conn_of(std::int64_t charId) const {
  for (const auto& [conn, id] : online_) {
    if (id == charId) return conn;
  }
  return std::nullopt;
}

// Gives one player as table text, or an empty table for an unknown id. Power is not stored but
// worked out from job and level on each call.
std::string SocialService::record(std::int64_t charId, std::int64_t addtime) const {
  const SocialPlayer* p = player(charId);
  if (!p) return "{}";
  const bool online = p->isonline == 1 || conn_of(charId).has_value();
  std::ostringstream o;
  o << "{name=" << quoted(p->name) << ",level=" << p->level << ",job=" << p->job
    << ",union=\"\",power=" << attributes_of(p->job, p->level).power
    << ",isonline=" << (online ? 1 : 0) << ",addtime=" << addtime << ",charId=" << charId
    << ",sex=" << p->sex << "}";
  return o.str();
}

// Ten friends with packet_size 4 go out as packets of 4, 4 and 2 entries, each with totalCount 10
// and the same version, which marks them as parts of one list.
void SocialService::send_list(Gateway& g, int conn, SocialSheet& s, int type) {
  const auto& list = type == 2 ? s.blacklist : s.friends;
  const std::int64_t version = next_version_++;
  const std::size_t n = list.size();
  // At least one entry per packet: with a step of 0, at would not advance and a non-empty list
  // would loop forever.
  const std::size_t step = static_cast<std::size_t>(std::max(1, packet_size));
  std::size_t at = 0;
  // The condition is tested last so that an empty list still sends one packet, with totalCount 0.
  do {
    std::string text = "{";
    for (std::size_t k = at; k < std::min(n, at + step); ++k) {
      if (k > at) text += ",";
      text += quoted(record(list[k].charId, list[k].addtime));
    }
    text += "}";
    g.send(conn, F::SC_OnGetList,
           {{"charId", Value(online_[conn])},
            {"type", Value(type)},
            {"version", Value(version)},
            {"totalCount", Value(static_cast<std::int64_t>(n))},
            {"list", Value(text)}});
    at += step;
  } while (at < n);
}

// The handlers capture this, so the service must live as long as the gateway can call them.
void SocialService::serve_on(Gateway& g) {
  sheets_.keep_in(g.characters);
  g.on(F::CS_GetList, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const int type = r.i("type", 1) == 2 ? 2 : 1;
    send_list(gw, r.conn, *w->sheet, type);
  });
  // The checks run in a fixed order: unknown name or oneself gives -1, already a friend -2, a full
  // list -6. Code 1 means that a request now waits for the other character, and 0 that the friend
  // was added and freindInfo describes it.
  g.on(F::CS_AddFreind, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const SocialPlayer* p = player_named(r.s("name"));
    auto reply = [&](int code, const std::string& info = "{}") {
      gw.send(r.conn, F::SC_OnAddFreind, {{"errorCode", Value(code)}, {"freindInfo", Value(info)}});
    };
    SocialSheet& s = *w->sheet;
    if (!p || p->charId == w->charId) return reply(-1);
    auto has = [&](const std::vector<SocialFriend>& l) {
      return std::any_of(l.begin(), l.end(),
                         [&](const SocialFriend& f) { return f.charId == p->charId; });
    };
    if (has(s.friends)) return reply(-2);
    if (s.friends.size() >= kFriendLimit) return reply(-6);
    if (is_character(p->charId)) {
      // A character of the test server decides itself: it gets the request.
      SocialSheet& other = sheet(p->charId);
      // An undelivered request stays in the other's sheet until CS_GetOfflineMsg hands it over.
      SocialSheet::Request q{w->charId, false};
      if (auto c = conn_of(p->charId)) {
        gw.send(*c, F::SC_AddFreind,
                {{"name", Value(players_[w->charId].name)},
                 {"freindInfo", Value(record(w->charId, clock_))}});
        q.delivered = true;
      }
      other.requests.push_back(q);
      return reply(1);
    }
    // Robots and made-up players accept at once.
    std::erase_if(s.blacklist, [&](const SocialFriend& f) { return f.charId == p->charId; });
    s.friends.push_back({p->charId, clock_++});
    reply(0, record(p->charId, s.friends.back().addtime));
  });
  g.on(F::CS_DelFreind, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const std::string name = r.s("name");
    const SocialPlayer* p = player_named(name);
    auto& l = w->sheet->friends;
    // An unknown name and a player who is not a friend both end as l.end(), and so both give -1.
    auto it = p ? std::find_if(l.begin(), l.end(),
                               [&](const SocialFriend& f) { return f.charId == p->charId; })
                : l.end();
    if (it == l.end()) {
      gw.send(r.conn, F::SC_OnDelFreind,
              {{"charId", Value(w->charId)}, {"errorCode", Value(-1)}, {"name", Value(name)}});
      return;
    }
    l.erase(it);
    // Friendship between characters is mutual, so the entry goes on both sides. A robot has no
    // sheet, and the test keeps sheet() from making one.
    if (is_character(p->charId)) {
      std::erase_if(sheet(p->charId).friends,
                    [&](const SocialFriend& f) { return f.charId == w->charId; });
      // The field is spelled charID in this push but charId in the reply to the sender.
      if (auto c = conn_of(p->charId)) gw.send(*c, F::SC_DelFreind, {{"charID", Value(w->charId)}});
    }
    gw.send(r.conn, F::SC_OnDelFreind,
            {{"charId", Value(w->charId)}, {"errorCode", Value(0)}, {"name", Value(name)}});
  });
  g.on(F::CS_AddBlackList, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const SocialPlayer* p = player_named(r.s("name"));
    if (!p || p->charId == w->charId) {
      gw.send(r.conn, F::SC_OnAddBlackList,
              {{"charId", Value(w->charId)}, {"errorCode", Value(-1)}, {"info", Value("{}")}});
      return;
    }
    SocialSheet& s = *w->sheet;
    std::erase_if(s.friends, [&](const SocialFriend& f) { return f.charId == p->charId; });
    // Blocking someone again moves the entry to the end with a new addtime instead of adding a
    // duplicate.
    std::erase_if(s.blacklist, [&](const SocialFriend& f) { return f.charId == p->charId; });
    s.blacklist.push_back({p->charId, clock_++});
    gw.send(r.conn, F::SC_OnAddBlackList,
            {{"charId", Value(w->charId)},
             {"errorCode", Value(0)},
             {"info", Value(record(p->charId, s.blacklist.back().addtime))}});
  });
  g.on(F::CS_DelBlackList, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const std::string name = r.s("name");
    const SocialPlayer* p = player_named(name);
    const std::size_t before = w->sheet->blacklist.size();
    if (p) {
      std::erase_if(w->sheet->blacklist,
                    [&](const SocialFriend& f) { return f.charId == p->charId; });
    }
    // The size comparison tells whether anything was removed; an unknown name leaves the list as
    // it was and gives -1.
    gw.send(r.conn, F::SC_OnDelBlackList,
            {{"charId", Value(w->charId)},
             {"errorCode", Value(before == w->sheet->blacklist.size() ? -1 : 0)},
             {"name", Value(name)}});
  });
  g.on(F::CS_ReplyAddFreind, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    SocialSheet& s = *w->sheet;
    const SocialPlayer* p = player_named(r.s("name"));
    auto it = p ? std::find_if(s.requests.begin(), s.requests.end(),
                               [&](const SocialSheet::Request& q) { return q.from == p->charId; })
                : s.requests.end();
    // A message without isPass counts as an acceptance.
    const bool accept = r.i("isPass", 1) == 1;
    if (it == s.requests.end()) {
      // Refusing a request that does not exist gets no reply.
      if (accept) gw.send(r.conn, F::SC_ReplyAddFreind, {{"errorCode", Value(-1)}});
      return;
    }
    // Copied out first, because erase() invalidates it. The request is used up from here on, even
    // if the friend list then turns out to be full.
    const std::int64_t from = it->from;
    s.requests.erase(it);
    if (!accept) return;
    if (s.friends.size() >= kFriendLimit) {
      gw.send(r.conn, F::SC_ReplyAddFreind, {{"errorCode", Value(-6)}});
      return;
    }
    // The two may have become friends by another route since the request was made, so both sides
    // are checked before an entry is added.
    if (std::none_of(s.friends.begin(), s.friends.end(),
                     [&](const SocialFriend& f) { return f.charId == from; })) {
      s.friends.push_back({from, clock_++});
    }
    if (is_character(from)) {
      SocialSheet& other = sheet(from);
      if (std::none_of(other.friends.begin(), other.friends.end(),
                       [&](const SocialFriend& f) { return f.charId == w->charId; })) {
        other.friends.push_back({w->charId, clock_++});
      }
    }
    gw.send(r.conn, F::SC_ReplyAddFreind, {{"errorCode", Value(0)}});
  });
  g.on(F::CS_GetOfflineMsg, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    std::string text = "{";
    bool first = true;
    // Requests are only marked here, not removed: they stay until CS_ReplyAddFreind answers them.
    // A second call therefore returns an empty list unless new ones have come.
    for (SocialSheet::Request& q : w->sheet->requests) {
      if (q.delivered) continue;
      q.delivered = true;
      if (!first) text += ",";
      first = false;
      text += quoted(record(q.from, clock_));
    }
    text += "}";
    gw.send(r.conn, F::SC_OnGetOfflineMsg, {{"list", Value(text)}});
  });
  g.on(F::CS_GetRecommendList, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    SocialSheet& s = *w->sheet;
    auto reply = [&](int code, const std::string& list, std::int64_t n) {
      gw.send(r.conn, F::SC_OnGetRecommendList,
              {{"charId", Value(w->charId)},
               {"totalCount", Value(n)},
               {"list", Value(list)},
               {"errorCode", Value(code)}});
    };
    // A full friend list is refused before the counter is touched, so it does not use up one of
    // the three recommendations.
    if (s.friends.size() >= kFriendLimit) return reply(-2, "{}", 0);
    if (s.recommendations_left <= 0) return reply(-1, "{}", 0);
    --s.recommendations_left;
    std::string text = "{";
    std::int64_t n = 0;
    for (const auto& [id, p] : players_) {
      // Candidates come in id order, at most nine. For a new character, 2100002 and 2100103 are
      // passed over because they are its starting friends.
      if (id == w->charId || n == 9) continue;
      const std::int64_t pid = id;
      auto known = [pid](const std::vector<SocialFriend>& l) {
        return std::any_of(l.begin(), l.end(),
                           [pid](const SocialFriend& f) { return f.charId == pid; });
      };
      if (known(s.friends) || known(s.blacklist)) continue;
      if (n > 0) text += ",";
      text += quoted(record(id, 0));
      ++n;
    }
    text += "}";
    reply(0, text, n);
  });
  // Accepted without a reply or a change of state.
  g.on(F::CS_NotifyAddRecommendListAll, [](Gateway&, const Received&) {});
  g.on(F::CS_GetRelationship, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    const std::int64_t that = r.i("thatPeopleCharId");
    // 3 is a known player without ties and -1 an unknown id. The blacklist is tested last, so 2
    // would win over 1. Without a character, the answer still goes out with 3 or -1.
    int relation = player(that) ? 3 : -1;
    if (w) {
      auto in = [&](const std::vector<SocialFriend>& l) {
        return std::any_of(l.begin(), l.end(),
                           [&](const SocialFriend& f) { return f.charId == that; });
      };
      if (in(w->sheet->friends)) relation = 1;
      if (in(w->sheet->blacklist)) relation = 2;
    }
    gw.send(r.conn, F::SC_ReplyRelationship,
            {{"charId", Value(r.i("charId"))},
             {"thatPeopleCharId", Value(that)},
             {"relationship", Value(relation)}});
  });
  g.on(F::CS_InviteFriends, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    gw.send(
        r.conn, F::SC_ReplyInviteInfo,
        {{"quantity", Value(w->sheet->invited)}, {"invitemark", Value(invite_code(w->charId))}});
  });
  g.on(F::CS_GetPacks, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const std::string code = r.s("invitemark");
    std::optional<std::int64_t> inviter;
    // Codes are not stored, so each kept sheet's id is encoded and compared. One's own code is
    // left out and does not count.
    for (const auto& [id, s] : sheets_.kept()) {
      if (id != w->charId && invite_code(id) == code) inviter = id;
    }
    int result = friend_codes::Friend_MarkError;
    // Tested before the code, so a second try reports the gift as taken whatever code it brings,
    // while a wrong code leaves the gift available.
    if (w->sheet->invite_gift_taken) {
      result = friend_codes::Friend_PacksOver;
    } else if (inviter) {
      result = friend_codes::Friend_PacksSucceed;
      w->sheet->invite_gift_taken = true;
      ++sheet(*inviter).invited;
    }
    gw.send(r.conn, F::SC_ReplyPacks, {{"result", Value(result)}});
  });

  // Chat: a private line goes to its addressee and back to its sender; any other to every
  // character online.
  g.on(C::protChatSendMsg_C2S_Id, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const std::int64_t channel = r.i("channel", 1);
    const std::int64_t other = r.i("otherCharId", -1);
    const std::string name = players_[w->charId].name;
    Fields out{{"channel", Value(channel)},
               {"charId", Value(w->charId)},
               {"toCharName", Value(std::string("empty"))},
               {"msg", Value(name + "|" + r.s("talk"))}};
    if (channel == chat_channel::CHANNEL_PCHAT) {
      const SocialPlayer* to = player(other);
      // Index 2 is toCharName in the list above; keep the two in step when fields are added.
      out[2].second = Value(to ? to->name : std::string("empty"));
      // An addressee who is not online gets nothing, but the sender still sees the line.
      if (auto c = conn_of(other)) gw.send(*c, C::protChatSendMsg_S2C_Id, out);
      gw.send(r.conn, C::protChatSendMsg_S2C_Id, out);
      return;
    }
    // The sender is in online_ since who(), so it receives its own line here too. A failed send
    // drops the connection from the map, and erase() supplies the next iterator.
    for (auto it = online_.begin(); it != online_.end();) {
      if (!gw.send(it->first, C::protChatSendMsg_S2C_Id, out)) {
        it = online_.erase(it);
      } else {
        ++it;
      }
    }
  });

  g.on(S::protShareGetRecord_C2S_Id, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    for (const auto& [kind, value] : w->sheet->share_records) {
      gw.send(r.conn, S::protShareSendRecord_S2C_Id,
              {{"shareType", Value(kind)}, {"shareValue", Value(value)}});
    }
  });
  // A reward is paid once per milestone, and only for a milestone the character has reached.
  g.on(S::protShareGetAward_C2S_Id, [this](Gateway& gw, const Received& r) {
    auto w = who(r.conn);
    if (!w) return;
    const std::int64_t kind = r.i("shareType"), value = r.i("shareValue");
    // The range is checked before the cast: 4294967297 would otherwise shrink to 1 and pass for
    // another kind.
    const data_share::ShareRow* row =
        kind >= 0 && kind <= 100 ? data_share::row(static_cast<int>(kind), value) : nullptr;
    if (!row) return;
    CharacterSheet* c = me(r.conn);
    // Reaching the milestone exactly is enough: at level 30 a claim for 30 is paid and one for 40
    // is ignored without a reply.
    if (kind == QMgameSharetype::charLVLVUpgrade && (!c || c->level < value)) return;
    if (kind == QMgameSharetype::VipLVUpgrade && (!c || c->vip < value)) return;
    // insert() both tests and marks the pair, and it does so before paying, so a repeated claim
    // stops here.
    if (!w->sheet->claimed.insert({static_cast<int>(kind), value}).second) return;
    w->sheet->share_records[static_cast<int>(kind)] = value;
    std::int64_t gold = 0, diamond = 0;
    for (const ShareReward& rw : data_share::drop_rewards(row->dropId)) {
      if (rw.id == -1) gold += rw.count;
      if (rw.id == -100) diamond += rw.count;
    }
    pay(gw, r.conn, gold, diamond);
    gw.send(r.conn, S::protShareSendRecord_S2C_Id,
            {{"shareType", Value(kind)}, {"shareValue", Value(value)}});
  });
}

bool SocialService::knows(const std::string& command) {
  // The trailing blank belongs to the prefix, so command() can cut off that length; on shorter
  // text its substr() could throw.
  return command.rfind("friend-request ", 0) == 0;
}

// Returns nothing on success and a message for the session otherwise.
std::optional<std::string> SocialService::command(Gateway& gateway, const std::string& command) {
  const std::string name = command.substr(std::string("friend-request ").size());
  const SocialPlayer* p = player_named(name);
  if (!p) return "no player is called \"" + name + "\"";
  const int conn = gateway.latest();
  auto w = who(conn);
  if (!w) return std::string("no character has entered the game");
  // Stored as delivered because it is pushed right below; otherwise CS_GetOfflineMsg would hand it
  // over a second time.
  w->sheet->requests.push_back({p->charId, true});
  gateway.send(conn, F::SC_AddFreind,
               {{"name", Value(p->name)}, {"freindInfo", Value(record(p->charId, clock_))}});
  return std::nullopt;
}

}  // namespace qm::devserver
