// The garden's messages 5800-5821, declared with the city's.
#include "city/garden_data.h"
#include "net/net.h"

namespace qm {

// Registers the garden's messages with the net in one table: a row for each id, giving its fields
// by name with a default value. Requests and replies stand in pairs, and a request that carries
// nothing has an empty field list. Code that sends or reads a message uses these names as plain
// strings, so a field renamed here must be renamed there too, as with "drugId" and "count" in the
// shop's purchase.
void declare_garden_messages(Net& net) {
  using namespace prot_garden;
  // Most fields default to -1 or "empty". The shop gives both a meaning: a bagInfo of "empty" is a
  // bag without seeds, and a BuyDrug_S2C result of -1 is shown as a failed purchase.
  net.QMProtInclude(
      "protGarden",
      {
          {LoadFace_C2S, {{"charId", -1}}},
          {LoadFace_S2C,
           {{"gardenExp", -1},
            {"gardenLv", -1},
            {"farmLv", -1},
            {"treeChargeCount", -1},
            {"treeCanCharge", -1},
            {"nextChargeTime", -1},
            {"treeSelfChargeCount", -1},
            {"treeIsGain", -1},
            {"drug", "empty"},
            {"result", -1},
            {"nickname", ""}}},
          {ClickTree_C2S, {{"charId", -1}}},
          {ClickTree_S2C, {{"type", -1}, {"result", -1}, {"nowLv", -1}, {"nowExp", -1}}},
          {ClickDrug_C2S, {{"charId", -1}, {"idx", -1}}},
          {ClickDrug_S2C,
           {{"result", -1}, {"idx", -1}, {"product", -1}, {"nowLv", -1}, {"nowExp", -1}}},
          {QuickenDrug_C2S, {{"idx", -1}}},
          {QuickenDrug_S2C, {{"result", -1}, {"remainTime", -1}, {"nowLv", -1}, {"nowExp", -1}}},
          {UprootDrug_C2S, {{"idx", -1}}},
          {UprootDrug_S2C, {{"result", -1}, {"nowLv", -1}, {"nowExp", -1}}},
          {GetBag_C2S, {}},
          {GetBag_S2C, {{"bagInfo", "empty"}}},
          {Plant_C2S, {{"drugId", -1}, {"idx", -1}}},
          {Plant_S2C, {{"result", -1}, {"remainTime", -1}, {"nowLv", -1}, {"nowExp", -1}}},
          {BuyDrug_C2S, {{"drugId", -1}, {"count", -1}}},
          {BuyDrug_S2C, {{"result", -1}}},
          {GetFriendList_C2S, {}},
          {GetFriendList_S2C,
           {{"friendList", "empty"}, {"totalCount", -1}, {"version", -1}, {"result", -1}}},
          {ListUpdate_C2S, {{"charIdList", "empty"}}},
          {ListUpdate_S2C, {{"charIdStatus", "empty"}}},
          {UpdateFarm_C2S, {}},
          {UpdateFarm_S2C, {{"result", -1}, {"nowLv", -1}, {"nowExp", -1}}},
      });
}

}  // namespace qm
