// Host operations of the social features: the platform share service with its stored share
// records, the host-drawn chat view with its history and the main screen's chat box, and the
// switch that hides the host's edit boxes while a friend box stands over them.
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct SocialOps : virtual OpFamily {
  // Opens the platform share; the host calls ShareSuccessBack when the share went through.
  HostOp<void(const std::string& text, const std::string& content, const std::string& title,
              const std::string& image, const std::string& address)>
      CQMShareAchieve{"CQMShareAchieve", this};
  // The game's download page, "" when the host has none.
  HostOp<std::string()> CQMreturnDownloadAddress{"CQMreturnDownloadAddress", this};
  // The host's own records of rewarded shares that went through.
  HostOp<void(int kind, std::int64_t value)> CQMShareAddOneRecord{"CQMShareAddOneRecord", this};
  HostOp<void(int kind, std::int64_t value)> CQMShareRemoveOneRecord{"CQMShareRemoveOneRecord",
                                                                     this};
  // A chat message for the host's chat view and history.
  HostOp<void(std::int64_t channel, const std::string& msg, std::int64_t charId,
              const std::string& toCharName)>
      QMchatRecvdata{"QMchatRecvdata", this};
  // The main screen's chat box (its id), and the replay of the chat history into it.
  HostOp<int()> CQMCreateMainChatBox{"CQMCreateMainChatBox", this};
  HostOp<void()> CQMMainUiInitViewBychatData{"CQMMainUiInitViewBychatData", this};
  // Shows or hides every edit box the host holds.
  HostOp<void(bool shown)> CQMSetQMEdidBoxState{"CQMSetQMEdidBoxState", this};
};

}  // namespace qm
