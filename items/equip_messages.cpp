/*
 * Builds the schema list of the equipment message family and hands it to the network catalogue in
 * one call. An empty entry is first made for each id of the range, in ascending order, and the ids
 * that carry fields then have their entry filled in place. Each field is a name paired with a
 * value, an integer or a text.
 */
#include "items/equip_messages.h"

#include <string>
#include <vector>

#include "net/net.h"

namespace qm {

void declare_equip_messages(Net& net) {
  std::vector<SchemaDecl> s;
  // Ids the family declares without fields of their own: nothing sends or handles them.
  for (int id = protEquipId; id <= 5176; ++id) s.push_back({id, {}});
  // The entry is found by its offset from the first id, so 5142 fills s[42]. This works only
  // because the loop pushed the ids in order without gaps, and the id must lie within 5100 to
  // 5176, as the index is not checked. A second call for the same id replaces its fields.
  auto set = [&s](int id, std::vector<FieldDecl> fields) { s[id - protEquipId].fields = fields; };
  set(protEquipInfoGet_C2S_Id, {{"charId", -1}, {"equipId", -1}});
  set(protEquipInfoGet_S2C_Id, {{"result", -1}, {"info", ""}, {"reikilv", -1}});
  set(protEquipLoadComposeFace_C2S_Id, {{"faceId", -1}});
  set(protEquipLoadComposeFace_S2C_Id, {{"result", -1}, {"info", "empty"}});
  set(5142, {{"equipId", -1}, {"itemId", -1}, {"isbind", -1}, {"pos", -1}});
  set(5143, {{"result", -1}, {"equip", "empty"}, {"gem", "empty"}, {"nowNum", -1}, {"allNum", -1}});
  set(protEquipInfoGetAllEx_S2C_Id, {{"result", 0}, {"info", ""}, {"batchCount", 0}});
  set(protEquipInfoUpdate_S2C_Id, {{"info", ""}});
  set(protStrengthEquipEx_C2S_Id, {{"equipId", -1}, {"luckStoneId", -1}, {"luckStoneIsbind", -1}});
  set(protEquipInlayClickInlayEx_C2S_Id, {{"equipId", -1}, {"gemId", -1}, {"gemBind", -1}});
  set(protEquipInlayClickRemoveEx_C2S_Id, {{"equipId", -1}, {"gemId", -1}});
  set(protEquipPolishGetAllNewAttr_S2C_Id,
      {{"result", 0}, {"equipIdStr", ""}, {"newAttributeStr", ""}});
  set(protEquipPolishClickPolishEx_C2S_Id, {{"equipId", -1}, {"lockId", ""}});
  set(protEquipPolishClickPolishEx_S2C_Id, {{"result", -1}, {"equipId", -1}, {"newAttribute", ""}});
  set(protEquipPolishClickReplaceEx_C2S_Id, {{"equipId", -1}});
  set(protEquipTransitionClickTransitionEx_C2S_Id,
      {{"gemId", -1}, {"isbind", -1}, {"gemIdOther", -1}, {"count", -1}});
  set(protEquipProductSuitEx_C2S_Id, {{"equipId", -1}, {"count", -1}});
  set(protEquipProductGemEx_C2S_Id, {{"gemId", -1}, {"count", -1}});
  set(protEquipProductGemImmediateEx_C2S_Id, {{"gemId", -1}, {"count", -1}});
  set(protEquipProductItemEx_C2S_Id, {{"itemId", -1}, {"count", -1}});
  set(protEquipProductAdvanceEx_C2S_Id, {{"equipId", -1}, {"count", -1}});
  set(protEquipInlayClickRemoveAll_C2S_Id, {{"equipId", -1}});
  // These answers share one shape, a lone result. The washing answer 5158 is not among them
  // because it also names the piece and its new attributes.
  for (int id : {protStrengthEquipEx_S2C_Id, protEquipInlayClickInlayEx_S2C_Id,
                 protEquipInlayClickRemoveEx_S2C_Id, protEquipPolishClickReplaceEx_S2C_Id,
                 protEquipTransitionClickTransitionEx_S2C_Id, protEquipProductSuitEx_S2C_Id,
                 protEquipProductGemEx_S2C_Id, protEquipProductGemImmediateEx_S2C_Id,
                 protEquipProductItemEx_S2C_Id, protEquipProductAdvanceEx_S2C_Id,
                 protEquipInlayClickRemoveAll_S2C_Id}) {
    set(id, {{"result", -1}});
  }
  // The list is moved out here, and the helper above refers to it, so further declarations belong
  // before this call.
  net.QMProtInclude("protEquip", std::move(s));
}

}  // namespace qm
