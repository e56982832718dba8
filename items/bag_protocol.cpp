/*
 * Enters the bag's messages in the network catalogue, each id with its field names and starting
 * values, after reporting ids that are already taken.
 */
#include "items/bag_protocol.h"

#include "net/net.h"

namespace qm {

// Taken ids are only reported; the declaration goes ahead regardless. An empty log is allowed and
// makes the check silent, since calling an empty std::function would throw.
void declare_bag_messages(Net& net, const std::function<void(const std::string&)>& log) {
  // Has to run before the include below, or the bag's own 34 ids would be reported as taken. It
  // looks beyond 5033, at the whole hundred, so a foreign id such as 5050 is reported too.
  for (int id = 5000; id <= 5099; ++id) {
    if (net.QMProtGet(id) && log) log("Bad prot---" + std::to_string(id));
  }
  // Handlers and senders use these field names as plain strings, for example equipId and putFlag
  // in BagPrompts, so a rename must be made in both places. The values matter as well: the gift
  // prompt reads a count of -1 as one the server left out.
  net.QMProtInclude(
      "bag",
      {
          {protBagInfoGet_C2S_Id, {}},
          {protBagInfoGet_S2C_Id,
           {{"equipInfo", "empty"},
            {"bagInfo", "empty"},
            {"nowNum", -1},
            {"allNum", -1},
            {"result", -1}}},
          {protUseItem_C2S_Id, {{"itemId", -1}, {"count", -1}, {"bind", -1}}},
          {protUseItem_S2C_Id,
           {{"result", -1}, {"usedCount", -1}, {"errorCode", -1}, {"itemId", -1}}},
          {protSellItem_C2S_Id, {{"itemId", -1}, {"count", -1}, {"bind", -1}}},
          {protSellItem_S2C_Id, {{"result", -1}}},
          {protEquipBagInfoGet_C2S_Id, {{"charId", -1}}},
          {protEquipBagInfoGet_S2C_Id, {{"equipBagInfo", "empty"}, {"result", -1}}},
          {protPutOnEquip_C2S_Id, {{"equipId", -1}}},
          {protPutOnEquip_S2C_Id, {{"position", -1}, {"result", -1}}},
          {protPutOffEquip_C2S_Id, {{"equipId", -1}}},
          {protPutOffEquip_S2C_Id, {{"result", -1}}},
          {protSellEquip_C2S_Id, {{"equipId", -1}}},
          {protSellEquip_S2C_Id, {{"result", -1}}},
          {protPutOnEquipEx_C2S_Id, {{"equipId", -1}, {"pos", -1}}},
          {protPutOnEquipEx_S2C_Id, {{"result", -1}}},
          {protGetBetterEquip_S2C_Id, {{"equipInfo", "empty"}}},
          {protQueryItemCount_C2S_Id, {{"itemId", -1}}},
          {protQueryItemCount_S2C_Id, {{"itemId", -1}, {"count", -1}, {"result", -1}}},
          {protTellYouBagIsFull_S2C_Id, {}},
          {protTellYouItemCanUseWhenLv_S2C_Id, {{"itemId", -1}, {"bind", -1}, {"count", -1}}},
          {protPutOnBetterEquip_C2S_Id, {{"equipId", -1}, {"putFlag", -1}}},
          {protPutOnBetterEquip_S2C_Id, {{"position", -1}, {"result", -1}}},
          {protBagGetAllItemEx_C2S_Id, {}},
          {protBagGetAllItemEx_S2C_Id, {{"result", 0}, {"itemStr", ""}}},
          {protBagGetAllEquipEx_C2S_Id, {}},
          {protBagGetAllEquipEx_S2C_Id, {{"result", 0}, {"itemStr", ""}}},
          {protBagItemAdd_S2C_Id, {{"addstr", ""}}},
          {protBagItemDel_S2C_Id, {{"delstr", ""}}},
          {protBagEquipAdd_S2C_Id, {{"info", ""}, {"bind", ""}}},
          {protBagEquipDel_S2C_Id, {{"equipIdTblStr", ""}}},
          {protBodyPosEquipUpdate_S2C_Id, {{"pos", 0}, {"equipId", 0}}},
          {protEquipBagInfoGetEx_C2S_Id, {{"charId", 0}}},
          {protEquipBagInfoGetEx_S2C_Id, {{"result", 0}, {"equipInfoStr", ""}, {"posStr", ""}}},
      });
}

}  // namespace qm
