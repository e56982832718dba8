// The escort's messages: the requests the escort screens send and the replies and pushes of
// the game server, all on the base 5900.
#pragma once

namespace qm {

// A reference is all the declaration below needs, so users of the ids do not pull in net/net.h.
class Net;

// The base equals the first request's id, but no id is computed from it: changing it moves none of
// the others.
inline constexpr int protEscortId = 5900;
inline constexpr int protEscortLoadEscortFace_C2S_Id = 5900;
inline constexpr int protEscortLoadEscortFace_S2C_Id = 5901;
inline constexpr int protEscortClickEmissary_C2S_Id = 5902;
inline constexpr int protEscortClickEmissary_S2C_Id = 5903;
inline constexpr int protEscortLoadLearnManFace_C2S_Id = 5904;
inline constexpr int protEscortLoadLearnManFace_S2C_Id = 5905;
inline constexpr int protEscortClickMoreFriend_C2S_Id = 5906;
inline constexpr int protEscortClickMoreFriend_S2C_Id = 5907;
inline constexpr int protEscortClickStartEscort_C2S_Id = 5908;
inline constexpr int protEscortClickStartEscort_S2C_Id = 5909;
inline constexpr int protEscortClickImmediateComplete_C2S_Id = 5910;
inline constexpr int protEscortClickImmediateComplete_S2C_Id = 5911;
// This push and 5913 answer no request of their own. Up to 5911 each even request is followed by
// its odd reply; the same holds again from 5914 to 5921.
inline constexpr int protEscortStartBuddha_S2C_Id = 5912;
inline constexpr int protEscortHaveCharComplete_S2C_Id = 5913;
inline constexpr int protEscortClickIntercept_C2S_Id = 5914;
inline constexpr int protEscortClickIntercept_S2C_Id = 5915;
inline constexpr int protEscortLoadCliffordFace_C2S_Id = 5916;
inline constexpr int protEscortLoadCliffordFace_S2C_Id = 5917;
inline constexpr int protEscortClickIncense_C2S_Id = 5918;
inline constexpr int protEscortClickIncense_S2C_Id = 5919;
inline constexpr int protEscortExitCliffordFace_C2S_Id = 5920;
inline constexpr int protEscortExitCliffordFace_S2C_Id = 5921;
// Another push, which shifts the pairs by one: 5923 is an odd request with the even reply 5924.
// The push 5925 shifts them back, so do not tell requests from replies by parity.
inline constexpr int protEscortHaveCharIncense_S2C_Id = 5922;
inline constexpr int protEscortExitEscort_C2S_Id = 5923;
inline constexpr int protEscortExitEscort_S2C_Id = 5924;
inline constexpr int protEscortMineComplete_S2C_Id = 5925;
inline constexpr int protEscortRefresh_C2S_Id = 5926;
inline constexpr int protEscortRefresh_S2C_Id = 5927;
inline constexpr int protEscortCallGhost_C2S_Id = 5928;
inline constexpr int protEscortCallGhost_S2C_Id = 5929;
inline constexpr int protEscortLoginGetState_C2S_Id = 5930;
inline constexpr int protEscortLoginGetState_S2C_Id = 5931;

// Covers each id above.
void declare_escort_messages(Net& net);

}  // namespace qm
