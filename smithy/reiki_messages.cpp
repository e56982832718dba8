/*
 * Gives the four reiki packets their fields and defaults under one group name, every reply field
 * starting at -1.
 */
#include "smithy/reiki_messages.h"

#include <string>

#include "net/net.h"
#include "runtime/core.h"

namespace qm {

void declare_reiki_messages(Core& core, Net& net) {
  // Probing comes before the include below; afterwards the ids declared here would be found as
  // well.
  for (int id = protReikiId; id < protReikiId + 100; ++id) {
    if (net.QMProtGetBase(id)) core.debug("Bad prot---" + std::to_string(id));
  }
  net.QMProtInclude(
      "protReiki",
      {
          {protReikiInfoGet_C2S_Id, {}},
          {protReikiInfoGet_S2C_Id,
           {{"result", -1}, {"lv", -1}, {"experince", -1}, {"itemId", -1}, {"itemCount", -1}}},
          {protReiki_C2S_Id, {{"itemCount", -1}}},
          {protReiki_S2C_Id, {{"result", -1}, {"experince", -1}, {"lv", -1}}},
      });
}

}  // namespace qm
