/*
 * Registers the fields of five equipment messages under the module name "equip", with a value
 * beside each field; protEquipInfoGetAllEx_C2S_Id has no fields, so its list is empty.
 */
#include "smithy/equip_messages.h"

#include "net/net.h"

namespace qm {

void declare_equip_messages(Net& net) {
  net.QMProtInclude(
      "equip", {
                   {protEquipInfoGet_C2S_Id, {{"charId", -1}, {"equipId", -1}}},
                   {protEquipInfoGet_S2C_Id, {{"result", -1}, {"info", ""}, {"reikilv", -1}}},
                   {protEquipInfoGetAllEx_C2S_Id, {}},
                   {protEquipInfoGetAllEx_S2C_Id, {{"result", 0}, {"info", ""}, {"batchCount", 0}}},
                   {protEquipInfoUpdate_S2C_Id, {{"info", ""}}},
               });
}

}  // namespace qm
