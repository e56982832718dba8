// The local test server's mailbox: each character's mail and battle reports with their
// attachments and read marks, kept per character in the gateway's store. It answers the mail
// messages 4001-4017 and those of the older mail window, 1701-1724, with the mail result codes,
// charges a sent mail's price, pays taken reward attachments (every currency one shows), and a
// session command puts a system mail with an attachment in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "shop/gifts.h"

namespace qm::devserver {

struct MailItem {
  std::int64_t attachId = 0, static_id = 0, dynamic_id = 0, bind = 0, count = 0;
};

struct MailEntry {
  std::int64_t emailId = 0;
  std::int64_t flag = 0;  // 2 a battle report, 1 a player's mail, 0 a system mail
  bool read = false;
  std::string title, sender, content;
  std::int64_t sendTime = 0;
  std::vector<MailItem> attach;
};

struct MailBox {
  std::vector<MailEntry> mails;
  std::int64_t next_id = 100;
};

inline void describe(RecordIo& io, MailItem& a) {
  io("attachId", a.attachId)("static_id", a.static_id)("dynamic_id", a.dynamic_id);
  io("bind", a.bind)("count", a.count);
}
inline void describe(RecordIo& io, MailEntry& m) {
  io("emailId", m.emailId)("flag", m.flag)("read", m.read)("title", m.title);
  io("sender", m.sender)("content", m.content)("sendTime", m.sendTime)("attach", m.attach);
}
inline void describe(RecordIo& io, MailBox& b) {
  io("mails", b.mails)("next_id", b.next_id);
}

// A friend as the older window's picker lists it.
struct MailFriend {
  std::string name;
  std::int64_t level = 0, job = 1;
};

class MailService {
 public:
  void serve_on(Gateway& gateway);
  MailBox& box(std::int64_t charId) { return boxes_.of(charId); }
  // Puts a mail in; pushes its row when the character is online.
  std::int64_t put(Gateway& g, std::int64_t charId, MailEntry mail);

  // A gift's rewards as a mail's attachments: an item by its id, a currency or resource by
  // its reward type code, one attachment each.
  static std::vector<MailItem> attachments_of(const std::vector<GiftReward>& rewards);

  // "mail-gift": a system mail with 500 spirit stones and 20 diamonds for the character of
  // the latest connection.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  // The character id of a name, when there is such a character.
  std::function<std::optional<std::int64_t>(const std::string&)> char_named =
      [](const std::string&) { return std::nullopt; };
  // Puts a taken item attachment into the bag: whether the bag took it; default: it stays
  // in the mail, as a full bag leaves it.
  std::function<bool(Gateway&, int conn, std::int64_t item, std::int64_t count, std::int64_t bind)>
      give = [](Gateway&, int, std::int64_t, std::int64_t, std::int64_t) { return false; };
  // Pays taken currency attachments; default: nothing.
  std::function<void(Gateway&, int conn, std::int64_t gold, std::int64_t diamond)> pay =
      [](Gateway&, int, std::int64_t, std::int64_t) {};
  std::function<std::int64_t()> now = [] { return std::int64_t{1'000'000}; };
  // The friends of a character, for the older window's picker; default: none.
  std::function<std::vector<MailFriend>(std::int64_t charId)> friends_of = [](std::int64_t) {
    return std::vector<MailFriend>{};
  };
  // Whether a character id names a character; default: none does.
  std::function<bool(std::int64_t charId)> char_known = [](std::int64_t) { return false; };

  // What a sent mail costs in spirit stones.
  static constexpr std::int64_t kPrice = 100;
  // Friends a message of the older window's friend list.
  int friends_per_message = 10;

 private:
  std::optional<int> conn_of(std::int64_t charId) const;
  static std::string row(const MailEntry& m);
  static std::string window_table(const MailEntry& m, std::int64_t now);
  static std::string attach_table(const std::vector<MailItem>& attach);
  void take(Gateway& g, int conn, MailItem& a);
  // The result code of a mail sent by the connection's character; charges and delivers it.
  std::int64_t send_mail(Gateway& g, int conn, const std::string& receiver,
                         const std::string& title, const std::string& content);
  void serve_window(Gateway& gateway);
  // A system mail the game's back end sends to a character: 0, or the receiver's code.
  std::int64_t send_for_background(Gateway& gateway, const Received& r);

  PerCharacter<MailBox> boxes_{"mail"};
  std::map<int, std::int64_t> online_;  // connection -> character id
};

}  // namespace qm::devserver
