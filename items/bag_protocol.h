// Message ids and schemas of the bag, 5000 to 5033.
#pragma once

#include <functional>
#include <string>

namespace qm {

// A forward declaration is enough, as Net is only taken by reference here.
class Net;

// These numbers go over the wire, so client and server must agree on them. Ids up to 5022 are
// derived from this base.
inline constexpr int protBagId = 5000;
inline constexpr int protBagInfoGet_C2S_Id = protBagId + 0;
inline constexpr int protBagInfoGet_S2C_Id = protBagId + 1;
inline constexpr int protUseItem_C2S_Id = protBagId + 2;
inline constexpr int protUseItem_S2C_Id = protBagId + 3;
inline constexpr int protSellItem_C2S_Id = protBagId + 4;
inline constexpr int protSellItem_S2C_Id = protBagId + 5;
inline constexpr int protEquipBagInfoGet_C2S_Id = protBagId + 6;
inline constexpr int protEquipBagInfoGet_S2C_Id = protBagId + 7;
inline constexpr int protPutOnEquip_C2S_Id = protBagId + 8;
inline constexpr int protPutOnEquip_S2C_Id = protBagId + 9;
inline constexpr int protPutOffEquip_C2S_Id = protBagId + 10;
inline constexpr int protPutOffEquip_S2C_Id = protBagId + 11;
inline constexpr int protSellEquip_C2S_Id = protBagId + 12;
inline constexpr int protSellEquip_S2C_Id = protBagId + 13;
inline constexpr int protPutOnEquipEx_C2S_Id = protBagId + 14;
inline constexpr int protPutOnEquipEx_S2C_Id = protBagId + 15;
// Arrives without a request; the player's answer goes back as protPutOnBetterEquip_C2S_Id, 5021.
inline constexpr int protGetBetterEquip_S2C_Id = protBagId + 16;
inline constexpr int protQueryItemCount_C2S_Id = protBagId + 17;
inline constexpr int protQueryItemCount_S2C_Id = protBagId + 18;
inline constexpr int protTellYouBagIsFull_S2C_Id = protBagId + 19;
// 5000 + 20 = 5020. Accepting this prompt sends the ordinary protUseItem_C2S_Id; declining it
// sends nothing.
inline constexpr int protTellYouItemCanUseWhenLv_S2C_Id = protBagId + 20;
// Carries both answers, told apart by putFlag: 0 to wear the piece, -1 to decline it.
inline constexpr int protPutOnBetterEquip_C2S_Id = protBagId + 21;
inline constexpr int protPutOnBetterEquip_S2C_Id = protBagId + 22;
// From here on the ids are literals and do not follow protBagId. Raising the base by 1 would turn
// 5022 into 5023 and collide with this one.
inline constexpr int protBagGetAllItemEx_C2S_Id = 5023;
inline constexpr int protBagGetAllItemEx_S2C_Id = 5024;
inline constexpr int protBagGetAllEquipEx_C2S_Id = 5025;
inline constexpr int protBagGetAllEquipEx_S2C_Id = 5026;
inline constexpr int protBagItemAdd_S2C_Id = 5027;
inline constexpr int protBagItemDel_S2C_Id = 5028;
inline constexpr int protBagEquipAdd_S2C_Id = 5029;
inline constexpr int protBagEquipDel_S2C_Id = 5030;
inline constexpr int protBodyPosEquipUpdate_S2C_Id = 5031;
inline constexpr int protEquipBagInfoGetEx_C2S_Id = 5032;
// The highest id with a schema; a new one also needs its entry in declare_bag_messages, and stays
// within the check for taken ids up to 5099.
inline constexpr int protEquipBagInfoGetEx_S2C_Id = 5033;

// Declares 5000 to 5033 in the catalogue, after logging "Bad prot---<id>" for every id from
// 5000 to 5099 the catalogue already holds.
void declare_bag_messages(Net& net, const std::function<void(const std::string&)>& log);

}  // namespace qm
