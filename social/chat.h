// The chat box: carries chat between the host's chat view and the game server (5555 out, 5556
// in), puts the chat button and the two-line chat box on the main screen, and opens the chat
// view through the router.
//
// Slots it fills: the main screen's QMDrawMainUIChatInfo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;

namespace chat_ids {
inline constexpr int protChatSendMsg_C2S_Id = 5555;
inline constexpr int protChatSendMsg_S2C_Id = 5556;
}  // namespace chat_ids

// Chat channels; the logic passes them through unread.
namespace chat_channel {
inline constexpr int CHANNEL_WORLD = 1;
inline constexpr int CHANNEL_SOCIATY = 2;
inline constexpr int CHANNEL_TEAM = 3;
inline constexpr int CHANNEL_PCHAT = 4;
inline constexpr int CHANNEL_SYS = 5;
inline constexpr int CHANNEL_NF = 6;
inline constexpr int CHANNEL_SYSTEM = 7;
}  // namespace chat_channel

class Chat {
 public:
  explicit Chat(Logic& logic) : L(logic) {}
  void init();

  void MsgchatSenddata(std::int64_t channel, std::int64_t otherCharId, const std::string& text);
  void MsgChatRecvdata(Message& m);
  void QMDrawMainUIChatInfo();
  void uiMainChangeChatBoxInfo(double width, double height, int label);

  // The labels shown in the box, oldest first, at most two; and the box they stand in.
  std::vector<int> chatTTF;
  std::optional<int> chatTTFBox;

 private:
  Field channel_{"channel"}, charId_{"charId"}, toCharName_{"toCharName"}, msg_{"msg"};
  Logic& L;
};

}  // namespace qm
