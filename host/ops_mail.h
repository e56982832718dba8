// Host operations of the older mail window that the host draws itself: the logic never opens
// it; the window calls the logic's fixed names, and the logic feeds the replies back to it row
// by row through these operations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "host/op.h"
#include "host/value.h"

namespace qm {

struct MailWindowOps : virtual OpFamily {
  // Empties the list being filled.
  HostOp<void()> CQMClearEmailList{"CQMClearEmailList", this};
  // One row of the mail list and of the battle-report list; the send date and the time left
  // are handed on as the server gave them.
  HostOp<void(std::int64_t mailId, const std::string& sender, const std::string& title,
              const Value& sendDate, std::int64_t isRead, std::int64_t type, const Value& leftTime)>
      CQMIniOneEmail{"CQMIniOneEmail", this};
  HostOp<void(std::int64_t mailId, const std::string& sender, const std::string& title,
              const Value& sendDate, std::int64_t isRead, std::int64_t type, const Value& leftTime)>
      CQMIniOneZhanBao{"CQMIniOneZhanBao", this};
  // One attachment of a mail: a static id (an item, or a reward type code below 0), its
  // dynamic id, count and bind flag.
  HostOp<void(std::int64_t mailId, std::int64_t staticId, std::int64_t dynamicId,
              std::int64_t count, std::int64_t bind)>
      CQMIniOneAttach{"CQMIniOneAttach", this};
  // Redraw the lists after their last row; then the window picks its default list.
  HostOp<void()> CQMRefreshEmailList{"CQMRefreshEmailList", this};
  HostOp<void()> CQMRefreshZhanBaoList{"CQMRefreshZhanBaoList", this};
  HostOp<void()> CQMGotoDefaultEmailList{"CQMGotoDefaultEmailList", this};
  // The reading windows: the mail's content as the server sent it ("" after a take). The
  // report window may open with nothing at all.
  HostOp<void(const std::string& content, std::int64_t mailId)> CQMCreateGetMailWin{
      "CQMCreateGetMailWin", this};
  HostOp<void(std::optional<std::string> content, std::optional<std::int64_t> mailId)>
      CQMCreateReportWin{"CQMCreateReportWin", this};
  // Remove the current row after a delete.
  HostOp<void()> CQMDeleteEmail{"CQMDeleteEmail", this};
  HostOp<void()> CQMDeleteZhanBao{"CQMDeleteZhanBao", this};
  // The window's step when the attachment check finds none.
  HostOp<void()> CQMClearMailTips{"CQMClearMailTips", this};
  // Empties the current mail's attachments before they are fed again; removes one taken one.
  HostOp<void()> CQMClearOneAttach{"CQMClearOneAttach", this};
  HostOp<void(std::int64_t mailId, std::int64_t attachIndex)> CQMRemoveOneAttach{
      "CQMRemoveOneAttach", this};
  HostOp<void()> CQMCloseEmail{"CQMCloseEmail", this};
  // Closes the compose part after a send went through.
  HostOp<void()> CQMCloseWriteWin{"CQMCloseWriteWin", this};
  // The compose part's friend picker: one row, then the redraw after the last.
  HostOp<void(const std::string& name, const std::string& level, const std::string& job)>
      CQMIniOneFriendCell{"CQMIniOneFriendCell", this};
  HostOp<void()> CQMReshEmailFriendList{"CQMReshEmailFriendList", this};
};

}  // namespace qm
