// The local test server's mailbox: each character's mail and battle reports with their
// attachments and read marks, kept per character id. It answers the mail messages 4001-4016
// with the mail result codes, pays taken reward attachments, and a session command puts a
// system mail with an attachment in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/gateway.h"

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
};

class MailService {
 public:
  void serve_on(Gateway& gateway);
  MailBox& box(std::int64_t charId) { return boxes_[charId]; }
  // Puts a mail in; pushes its row when the character is online.
  std::int64_t put(Gateway& g, std::int64_t charId, MailEntry mail);

  // "mail-gift": a system mail with 500 spirit stones and 20 diamonds for the character of
  // the latest connection.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  // The character id of a name, when there is such a character.
  std::function<std::optional<std::int64_t>(const std::string&)> char_named =
      [](const std::string&) { return std::nullopt; };
  // Pays taken currency attachments; default: nothing.
  std::function<void(Gateway&, int conn, std::int64_t gold, std::int64_t diamond)> pay =
      [](Gateway&, int, std::int64_t, std::int64_t) {};
  std::function<std::int64_t()> now = [] { return std::int64_t{1'000'000}; };

 private:
  std::optional<int> conn_of(std::int64_t charId) const;
  static std::string row(const MailEntry& m);
  void take(Gateway& g, int conn, MailItem& a);

  std::map<std::int64_t, MailBox> boxes_;  // by character id
  std::map<int, std::int64_t> online_;     // connection -> character id
  std::int64_t next_id_ = 100;
};

}  // namespace qm::devserver
