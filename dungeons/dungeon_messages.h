// The dungeon messages 1500-1525 and their declaration in the catalogue.
#pragma once

namespace qm {

class Net;

namespace fb_ids {
inline constexpr int C2S_EnterFb = 1500;
inline constexpr int S2C_EnterFb = 1501;
inline constexpr int C2S_QuitFb = 1502;
inline constexpr int S2C_QuitFb = 1503;
inline constexpr int C2S_QueryFb = 1504;
inline constexpr int S2C_QueryFb = 1505;
inline constexpr int C2S_SelReward = 1512;
inline constexpr int S2C_SelReward = 1513;
inline constexpr int C2S_AgainButton = 1518;
inline constexpr int S2C_AgainButton = 1519;
inline constexpr int C2S_FetchPassReward = 1520;
inline constexpr int S2C_FetchPassReward = 1521;
inline constexpr int C2S_FBScore = 1522;
inline constexpr int S2C_FBScore = 1523;
inline constexpr int C2S_NewAutoFb = 1524;
inline constexpr int S2C_NewAutoFb = 1525;
}  // namespace fb_ids

// Declares Prot_SingleFbMSG_ID in the catalogue of net.
void declare_dungeon_messages(Net& net);

}  // namespace qm
