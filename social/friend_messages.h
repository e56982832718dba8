// The friend messages 1800-1825 (the relationship pair 1818/1819 is named with the other
// player's view, in account/char_messages.h) and the friend result codes.
#pragma once

#include "account/char_messages.h"

namespace qm {

class Net;

namespace Prot_Freind_Id {
inline constexpr int CS_GetList = 1800;
inline constexpr int SC_OnGetList = 1801;
inline constexpr int CS_AddFreind = 1802;
inline constexpr int SC_OnAddFreind = 1803;
inline constexpr int CS_DelFreind = 1804;
inline constexpr int SC_OnDelFreind = 1805;
inline constexpr int CS_AddBlackList = 1806;
inline constexpr int SC_OnAddBlackList = 1807;
inline constexpr int CS_DelBlackList = 1808;
inline constexpr int SC_OnDelBlackList = 1809;
inline constexpr int CS_Test = 1810;  // never sent, no schema
inline constexpr int CS_ReplyAddFreind = 1811;
inline constexpr int CS_GetOfflineMsg = 1812;
inline constexpr int SC_OnGetOfflineMsg = 1813;
inline constexpr int SC_AddFreind = 1814;
inline constexpr int CS_GetRecommendList = 1815;
inline constexpr int SC_OnGetRecommendList = 1816;
inline constexpr int CS_NotifyAddRecommendListAll = 1817;
inline constexpr int SC_ReplyAddFreind = 1820;
inline constexpr int SC_DelFreind = 1821;
inline constexpr int CS_InviteFriends = 1822;
inline constexpr int SC_ReplyInviteInfo = 1823;
inline constexpr int CS_GetPacks = 1824;
inline constexpr int SC_ReplyPacks = 1825;
}  // namespace Prot_Freind_Id

namespace friend_codes {
inline constexpr int Friend_LevelNotEnough = 1800003;
inline constexpr int Friend_PacksSucceed = 1800004;
inline constexpr int Friend_PacksOver = 1800005;
inline constexpr int Friend_MarkError = 1800006;
inline constexpr int Friend_MarkInvalid = 1800007;
}  // namespace friend_codes

// The ranking-update pair, declared for the catalogue; nothing sends or handles it.
namespace Prot_TopMSG_ID {
inline constexpr int C2S_UpdateTop = 2050;
inline constexpr int S2C_UpdateTop = 2051;
}  // namespace Prot_TopMSG_ID

// Declares every friend schema (the relationship pair included) and the ranking pair.
void declare_friend_messages(Net& net);

}  // namespace qm
