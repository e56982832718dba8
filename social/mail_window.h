// The older mail client of the mail window the host draws itself (lists, reading windows,
// compose part, attachment tips). The logic never opens that window: it gives the window its
// fixed names, sends the messages 1701-1725 they ask for and feeds the replies back row by row
// through the window's host operations. Lists and friend lists arrive as a header naming the
// count, then one message per mail (or per batch of friends); their payloads are table
// literals, read without running anything.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/message.h"

namespace qm {

class Logic;
class Net;

namespace prot_mail_id {
inline constexpr int CS_GetMailList = 1701;
inline constexpr int SC_OnGetMailList = 1702;
inline constexpr int CS_GetMail = 1703;
inline constexpr int SC_OnGetMail = 1704;
inline constexpr int CS_SendMail = 1705;
inline constexpr int SC_OnSendMail = 1706;
inline constexpr int CS_DelMail = 1707;
inline constexpr int SC_OnDelMail = 1708;
inline constexpr int CS_test = 1709;
inline constexpr int CS_GetMailAttach = 1710;
inline constexpr int SC_OnGetMailAttach = 1711;
inline constexpr int SC_OnSysToPlayer = 1713;
inline constexpr int CS_GetAllMailAttach = 1714;
inline constexpr int SC_OnGetAllMailAttach = 1715;
inline constexpr int CS_CheckAttach = 1716;
inline constexpr int SC_OnCheckAttach = 1717;
inline constexpr int CS_ClearAllMail = 1718;
inline constexpr int SC_OnClearAllMail = 1719;
inline constexpr int CS_GetFriendList = 1720;
inline constexpr int SC_OnGetFriendList = 1721;
inline constexpr int CS_SendForBackGround = 1722;
inline constexpr int SC_SendForBackGround = 1723;
inline constexpr int CS_GetAAttach = 1724;
inline constexpr int SC_GetAAttach = 1725;
}  // namespace prot_mail_id

// The command numbers of the test request 1709.
namespace prot_mail_cmd_id {
inline constexpr int GetList = 1;
inline constexpr int GetMail = 2;
inline constexpr int SendMail = 3;
}  // namespace prot_mail_cmd_id

void declare_mail_window_messages(Net& net);

struct MailWindowState {
  int globalFreshMailType = -1;  // 1 the mail list, 2 the battle-report list
  int openWay = 0;               // 1 asked for from a tab
  bool unreadReport = false;     // an unread report came in the list under way
  std::int64_t announced = 0, received = 0;
  bool warned = false;  // the mail-count warning shows once
  // The mail last opened and the kind of the one last asked to be deleted: apart, so that
  // a delete reply follows the kind given to the delete.
  std::optional<std::int64_t> openedKind, openedId, deleteKind;
  std::int64_t friendsAnnounced = 0, friendsReceived = 0;
  std::int64_t tipMailId = 0, tipIndex = 0;
  std::optional<int> tipLayer;
};

class MailWindow {
 public:
  explicit MailWindow(Logic& logic) : L(logic) {}
  void init();
  // A new character entered the game: the lists under way, the warning and the kept mail
  // of the one before are forgotten.
  void reset();

  static constexpr std::size_t kTitleMaxBytes = 18, kContentMaxBytes = 900;
  static constexpr std::int64_t kWarnAbove = 50;

  void MsgGetMailList(int listType, int openWay);
  void MsgClientClickEmailCell(std::int64_t mailId, std::int64_t type);
  void GetMailAttach(std::int64_t mailId);
  void MsgClientClickSendEmailButton(const std::string& receiver, const std::string& title,
                                     const std::string& content);
  void MsgClientClickDeleteMail(std::int64_t mailId, std::int64_t type);
  void CheckAttach();
  void ClearAllMail();
  void EmailGetFriendList();
  void QMEmailItemTip(std::int64_t itemId, int button, int scene, std::int64_t mailId,
                      std::int64_t index, std::int64_t bind);
  void QMEmailOtherTip(std::int64_t code, std::int64_t amount, int button, int scene,
                       std::int64_t mailId, std::int64_t index);

  MailWindowState st;

 private:
  void register_names();
  void MsgGetEmailList(Message& m);
  void MsgGetMail(Message& m);
  void MsgGetMailAttach(Message& m);
  void MsgSendEmail(Message& m);
  void MsgDeleteMail(Message& m);
  void MsgCheckAttach(Message& m);
  void MsgClearAllMail(Message& m);
  void MsgEmailGetFriendList(Message& m);
  void MsgEmailGetAttach(Message& m);

  void feed_mail(const Value& mail);
  int feed_attach(std::int64_t mailId, const Value& attach);
  void open_reading(const std::string& content);
  void open_tip(int content, bool hangs, double w, double h, int button, int scene);
  void remove_tip();
  void fail(std::int64_t code);
  Logic& L;
};

}  // namespace qm
