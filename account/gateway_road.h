// The gateway road: from the connection to the chosen server's gateway, through the hello, the
// gateway's server list, the server selection, the version check and the character list, to
// the selection of a character.
#pragma once

#include <cstdint>

namespace qm {

class Logic;
class Message;

// Message ids of the road.
namespace road_ids {
inline constexpr int protLoginId = 1;
inline constexpr int protCharListId = 2;
inline constexpr int protCharSelectId = 4;
inline constexpr int protRequireSrvListId = 5;
inline constexpr int protSrvListId = 6;
inline constexpr int protSelectSrvId = 7;
inline constexpr int S2C_Version = 89;
inline constexpr int C2S_Version = 90;
inline constexpr int protMyClientId = 100;
inline constexpr int protCloseGWId = 100001;
inline constexpr int Prot_CS_heart = 3400;
}  // namespace road_ids

// Results of the character selection.
inline constexpr std::int64_t kSelectLoginFailed = 40001;
inline constexpr std::int64_t kSelectLoginForbidden = 40002;
inline constexpr std::int64_t kSelectServerFull = 40003;

class GatewayRoad {
 public:
  explicit GatewayRoad(Logic& logic) : L(logic) {}
  // Declares the road's messages, fills the network client's connect slots and registers the
  // handlers.
  void init();

  void MsgNetOnConnect(int fd);
  void MsgNetOnConnectFailed(int fd);
  void MsgClientClickLoginButton();
  void MsgOnGetSrvList(int fd, Message& msg);
  void S2C_Prot_VersionMSG_ID(int fd, Message& msg);
  void GameVersionReconnectHandle(int box, int result);
  void MsgOnCharList(int fd, Message& msg);
  // Selects the character in globalCharId.
  void MsgClientClickSelectCharButton();
  void MsgOnCharSelected(int fd, Message& msg);
  void MsgOnLogin(int fd, Message& msg);

  // Closes the gateway connection through the host.
  void QMChangeServer();

  // Set by a changeserver reply until the new connection is up.
  bool globalChangeSrvFlag = false;

 private:
  // Ends the road on this connection so that confirming a server starts it again.
  void leave_for_retry();
  Logic& L;
  // A selection sent and not answered yet: the game is entered once per accepted selection.
  bool selection_asked_ = false;
};

}  // namespace qm
