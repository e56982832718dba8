// The equipment message family, 5100 to 5176: the bag's details transfer and push, and the
// requests and results of strengthening, gem inlay and removal, washing, gem conversion and
// synthesis. Action results carry only a small code; the changed piece, the bag's stacks and the
// money arrive in their own messages first. The bag declares the whole family, as the lowest of
// the features that speak it.
#pragma once

namespace qm {

class Net;

inline constexpr int protEquipId = 5100;
inline constexpr int protEquipInfoGet_C2S_Id = 5100;
inline constexpr int protEquipInfoGet_S2C_Id = 5101;
inline constexpr int protEquipLoadComposeFace_C2S_Id = 5128;
inline constexpr int protEquipLoadComposeFace_S2C_Id = 5129;
inline constexpr int protEquipInfoGetAllEx_C2S_Id = 5146;
inline constexpr int protEquipInfoGetAllEx_S2C_Id = 5147;
inline constexpr int protEquipInfoUpdate_S2C_Id = 5148;
inline constexpr int protStrengthEquipEx_C2S_Id = 5149;
inline constexpr int protStrengthEquipEx_S2C_Id = 5150;
// The older inlay pair 5142/5143 is declared under these names first; the later declaration
// holds, so the names stand for 5151 and 5152.
inline constexpr int protEquipInlayClickInlayEx_C2S_Id = 5151;
inline constexpr int protEquipInlayClickInlayEx_S2C_Id = 5152;
inline constexpr int protEquipInlayClickRemoveEx_C2S_Id = 5153;
inline constexpr int protEquipInlayClickRemoveEx_S2C_Id = 5154;
inline constexpr int protEquipPolishGetAllNewAttr_C2S_Id = 5155;
inline constexpr int protEquipPolishGetAllNewAttr_S2C_Id = 5156;
inline constexpr int protEquipPolishClickPolishEx_C2S_Id = 5157;
inline constexpr int protEquipPolishClickPolishEx_S2C_Id = 5158;
inline constexpr int protEquipPolishClickReplaceEx_C2S_Id = 5159;
inline constexpr int protEquipPolishClickReplaceEx_S2C_Id = 5160;
inline constexpr int protEquipTransitionClickTransitionEx_C2S_Id = 5163;
inline constexpr int protEquipTransitionClickTransitionEx_S2C_Id = 5164;
inline constexpr int protEquipProductSuitEx_C2S_Id = 5165;
inline constexpr int protEquipProductSuitEx_S2C_Id = 5166;
inline constexpr int protEquipProductGemEx_C2S_Id = 5167;
inline constexpr int protEquipProductGemEx_S2C_Id = 5168;
inline constexpr int protEquipProductGemImmediateEx_C2S_Id = 5169;
inline constexpr int protEquipProductGemImmediateEx_S2C_Id = 5170;
inline constexpr int protEquipProductItemEx_C2S_Id = 5171;
inline constexpr int protEquipProductItemEx_S2C_Id = 5172;
inline constexpr int protEquipProductAdvanceEx_C2S_Id = 5173;
inline constexpr int protEquipProductAdvanceEx_S2C_Id = 5174;
inline constexpr int protEquipInlayClickRemoveAll_C2S_Id = 5175;
inline constexpr int protEquipInlayClickRemoveAll_S2C_Id = 5176;

// Declares every schema of 5100 to 5176 in the catalogue.
void declare_equip_messages(Net& net);

}  // namespace qm
