// Message ids and schemas of the equipment module that the bag uses: one piece's details, the
// details of all own pieces in batches, and the push of one piece's new details.
#pragma once

namespace qm {

class Net;

inline constexpr int protEquipInfoGet_C2S_Id = 5100;
inline constexpr int protEquipInfoGet_S2C_Id = 5101;
inline constexpr int protEquipInfoGetAllEx_C2S_Id = 5146;
inline constexpr int protEquipInfoGetAllEx_S2C_Id = 5147;
inline constexpr int protEquipInfoUpdate_S2C_Id = 5148;

// Declares the five schemas in the catalogue.
void declare_equip_messages(Net& net);

}  // namespace qm
