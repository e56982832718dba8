/*
 * Gives Net the field lists and defaults of the Prot_Pvp message pair.
 */
#include "pvp/pvp_messages.h"

#include "net/net.h"

namespace qm {

void declare_pvp_messages(Net& net) {
  net.QMProtInclude("Prot_Pvp",
                    {{protPvpLoadScene_C2S_Id, {}}, {protPvpLoadScene_S2C_Id, {{"state", -1}}}});
}

}  // namespace qm
