// The tournament's messages. Only the screen load is spoken here: its reply carries the
// tournament's state, -1 while it has not started.
#pragma once

namespace qm {

class Net;

inline constexpr int protPvpLoadScene_C2S_Id = 8060;
inline constexpr int protPvpLoadScene_S2C_Id = 8061;

void declare_pvp_messages(Net& net);

}  // namespace qm
