// The bosses' messages: the world boss on the base 3800, the public boss and its substitute
// on the base 3900.
#pragma once

namespace qm {

// A forward declaration is enough, as Net is only named by reference here.
class Net;

namespace Prot_World_Boss_Id {
// Each number needs a decl() row of the same number in declare_boss_messages. Names such as
// CS_Enter exist in both namespaces with different values, so use them qualified.
inline constexpr int CS_Enter = 3800;
inline constexpr int SC_Enter = 3801;
inline constexpr int CS_Quit = 3802;
inline constexpr int SC_Quit = 3803;
inline constexpr int CS_Buff = 3804;
inline constexpr int SC_Buff = 3805;
// The numbering jumps from 3805 to 3808 here.
inline constexpr int SC_Notice = 3808;
inline constexpr int CS_BuyTimes = 3809;
inline constexpr int SC_BuyTimes = 3810;
inline constexpr int SC_Reward = 3811;
inline constexpr int CS_BattleCheck = 3812;
inline constexpr int SC_BattleCheck = 3813;
inline constexpr int CS_test = 3814;
inline constexpr int SC_NoticeBossIsBegin = 3815;
inline constexpr int SC_NoticeBossIsOver = 3816;
}  // namespace Prot_World_Boss_Id

namespace Prot_Public_Boss_Id {
inline constexpr int CS_Enter = 3900;
inline constexpr int SC_Enter = 3901;
inline constexpr int CS_Quit = 3902;
inline constexpr int SC_Quit = 3903;
inline constexpr int CS_Buff = 3904;
inline constexpr int SC_Buff = 3905;
inline constexpr int CS_Revive = 3906;
inline constexpr int SC_Revive = 3907;
inline constexpr int CS_GetRanking = 3908;
inline constexpr int SC_GetRanking = 3909;
inline constexpr int CS_BattleCheck = 3910;
inline constexpr int SC_BattleCheck = 3911;
// From here the even and odd pattern breaks: SC_Reward has no CS_ partner, so CS_CheckTime is odd
// and its answer even. Don't work out an answer's number from parity.
inline constexpr int SC_Reward = 3912;
inline constexpr int CS_CheckTime = 3913;
inline constexpr int SC_Checktime = 3914;
inline constexpr int SC_OpenEnter = 3915;
inline constexpr int SC_WarIsBegin = 3916;
inline constexpr int SC_CloseEnter = 3917;
inline constexpr int SC_BossHpChange = 3918;
inline constexpr int SC_SendGlobalBuff = 3919;
// From here each CS_ number is even again and its SC_ partner is one higher.
inline constexpr int CS_UseSubstitute = 3920;
inline constexpr int SC_UseSubstitute = 3921;
inline constexpr int CS_GetPriceInfo = 3922;
inline constexpr int SC_GetPriceInfo = 3923;
inline constexpr int CS_GetApplyStatus = 3924;
inline constexpr int SC_GetApplyStatus = 3925;
}  // namespace Prot_Public_Boss_Id

// Has to run before either boss uses its messages.
void declare_boss_messages(Net& net);

}  // namespace qm
