// The reiki messages 5200 to 5203: the worn pieces' reiki level and experience, and the infusion.
#pragma once

namespace qm {

class Core;
class Net;

inline constexpr int protReikiId = 5200;
inline constexpr int protReikiInfoGet_C2S_Id = 5200;
inline constexpr int protReikiInfoGet_S2C_Id = 5201;
inline constexpr int protReiki_C2S_Id = 5202;
inline constexpr int protReiki_S2C_Id = 5203;

// Declares 5200 to 5203; every id of the block 5200-5299 already declared is logged first.
void declare_reiki_messages(Core& core, Net& net);

}  // namespace qm
