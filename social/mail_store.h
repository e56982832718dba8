// The mail store: the player's mail and battle reports as the server sent them, in four lists
// (unread and read, of mail and of reports), the rows that arrived since the last build of the
// mail screen, the mail messages 4001-4018, and the remaining days and send-time text the
// rows show. The server keeps the mail; the store mirrors what its replies say.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;
class Net;

namespace prot_email_id {
inline constexpr int cs_sendEmail = 4001;
inline constexpr int cs_getEmail = 4002;  // also sc_sendEmail, the send's reply
inline constexpr int sc_sendEmail = 4002;
inline constexpr int sc_getEmail = 4003;
inline constexpr int sc_sendEmailover = 4004;
inline constexpr int cs_getAttach = 4005;
inline constexpr int sc_getAttach = 4006;
inline constexpr int cs_delEmail = 4007;
inline constexpr int sc_delEmail = 4008;
inline constexpr int cs_getAllAttach = 4009;
inline constexpr int sc_getAllAttach = 4010;
inline constexpr int cs_delAllEamil = 4011;
inline constexpr int sc_delAllEmail = 4012;
inline constexpr int cs_getFriendList = 4013;
inline constexpr int sc_getFriendList = 4014;
inline constexpr int cs_clickEmail = 4015;
inline constexpr int sc_clickEmail = 4016;
inline constexpr int cs_SendForBackGround = 4017;
inline constexpr int sc_SendForBackGround = 4018;
}  // namespace prot_email_id

struct MailAttach {
  std::int64_t attachId = 0;
  std::int64_t static_id = 0;  // an item id above 0, a reward type code below
  std::int64_t dynamic_id = 0;
  std::int64_t bind = 0;
  std::int64_t count = 0;
  std::optional<int> objectId, fontId;
};

struct MailRecord {
  std::int64_t emailId = 0;
  std::int64_t flag = 0;  // 2 a battle report, 1 a player's mail, else a mail without answer
  std::int64_t isRead = 0;
  std::string title, sender;
  std::int64_t sendTime = 0;  // server seconds
  std::int64_t hasAttach = 0;
  std::string content;
  std::optional<std::vector<MailAttach>> attach;  // none until the body was fetched
  std::optional<int> objectId, title_fontId, file_tag;
};

// Declares the mail schemas; the send reply's 4002 stands over the fetch's.
void declare_mail_messages(Net& net);

class MailStore {
 public:
  explicit MailStore(Logic& logic) : L(logic) {}
  void init();
  // A new character entered the game (or the logic reconnected): the mail of the one before is
  // gone and the next opening fetches again.
  void reset();

  void QMRecvEmailInfo(Message& m);
  void QMInitEmailInfo();
  MailRecord* QMGetEmailTable(std::int64_t emailId);
  void QMMoveEmailIdToElseTable(const MailRecord& mail, std::vector<MailRecord>& from,
                                std::vector<MailRecord>& to);
  void QMRemoveEmailFromTable(const MailRecord& mail);
  void QMChangeAttachTable(std::int64_t emailId, std::int64_t attachId, std::int64_t count);
  void QMDelAttachTable(std::int64_t emailId, std::int64_t attachId);
  std::int64_t QMGetRestTime(std::int64_t sendTime) const;
  std::string QMGetYearsAndMonthAndDay(std::int64_t sendTime) const;
  // The attachment list text of a body reply.
  static std::vector<MailAttach> attach_list(const std::string& text);

  std::map<std::int64_t, MailRecord> emailInfo;  // pending rows by id
  std::vector<MailRecord> emailUnReadTable, emailReadTable, zhanboUnReadTable, zhanboReadTable;
  bool emailDataHasCache = false;
  std::optional<std::int64_t> selectEmailId;

 private:
  std::vector<MailRecord>& list_of(std::int64_t flag, std::int64_t isRead);
  Logic& L;
};

}  // namespace qm
