// Message ids and schemas of the player's character: the detail, the stamina purchase, the
// quit-box counters, the other player's partners and relationship, and the declared-only ones.
#pragma once

namespace qm {

class Net;

inline constexpr int protCharInfo_C2S_Id = 10;
inline constexpr int protCharInfo_S2C_Id = 11;
inline constexpr int protCharDetailInfo_C2S_Id = 12;
inline constexpr int protCharDetailInfo_S2C_Id = 13;
inline constexpr int protCharProfileGet_C2S_Id = 14;
inline constexpr int protCharProfileGet_S2C_Id = 15;
inline constexpr int protCharProfileSet_C2S_Id = 16;
inline constexpr int protCharProfileSet_S2C_Id = 17;
inline constexpr int protCharVPBuy_C2S_Id = 200;
inline constexpr int protCharVPBuy_S2C_Id = 201;
inline constexpr int protCharInfoLast_C2S_Id = 89000;
inline constexpr int protCharInfoLast_S2C_Id = 89001;
inline constexpr int protPartnerListForFightId_C2S = 7012;
inline constexpr int protPartnerListForFightId_S2C = 7013;

namespace Prot_CharMSG_ID {
inline constexpr int C2S_AccountLogin = 1;
inline constexpr int S2C_AccountLogin = 1;
inline constexpr int C2S_QueryCharList = 2;
inline constexpr int S2C_QueryCharList = 2;
inline constexpr int C2S_CreateChar = 3;
inline constexpr int S2C_CreateChar = 3;
inline constexpr int C2S_SelectChar = 4;
inline constexpr int S2C_SelectChar = 4;
inline constexpr int C2S_QueryCharInfo = 2200;
inline constexpr int S2C_QueryCharInfo = 2201;
inline constexpr int S2C_UpdateMoney = 2203;
inline constexpr int S2C_UpdateExp = 2205;
}  // namespace Prot_CharMSG_ID

// The relationship messages of the friend ids that the other player's view sends and handles.
namespace Prot_Freind_Id {
inline constexpr int CS_GetRelationship = 1818;
inline constexpr int SC_ReplyRelationship = 1819;
}  // namespace Prot_Freind_Id

// Declares every schema above in the catalogue.
void declare_char_messages(Net& net);

}  // namespace qm
