// The message ids of the shops, recharge and rewards: VIP, reward-back activities, mall,
// recharge, chest lottery and market.
#pragma once

namespace qm {

// These ids name no direction. The diamond count uses one id both ways: the request goes out under
// 20001 and its answer comes back under 20001.
inline constexpr int protVipGetDiamondCountId = 20001;
inline constexpr int protVipGMSetLevelId = 20002;
inline constexpr int protVipTellLevelId = 20003;

namespace Prot_FeedBack_Id {
// A request has an even id and its answer the next odd one. The two notices, 4207 and 4209, are
// pushes with no request listed beside them.
inline constexpr int CS_GetData = 4200;
inline constexpr int SC_OnGetData = 4201;
inline constexpr int CS_GetGiftBag = 4202;
inline constexpr int SC_OnGetGiftBag = 4203;
inline constexpr int CS_Interface = 4204;
inline constexpr int SC_Interface = 4205;
inline constexpr int SC_Notice = 4207;
inline constexpr int SC_NoticeReward = 4209;
}  // namespace Prot_FeedBack_Id

// The mall and recharge ids follow the same pattern, an even request and its answer one higher.
inline constexpr int protShopLoadFace_C2S_Id = 2000;
inline constexpr int protShopLoadFace_S2C_Id = 2001;
inline constexpr int protShopBuy_C2S_Id = 2002;
inline constexpr int protShopBuy_S2C_Id = 2003;
inline constexpr int protRechargeList_C2S_Id = 9002;
inline constexpr int protRechargeList_S2C_Id = 9003;
// The recharge-result push: {count}, the diamonds just credited.
inline constexpr int protRechargeResult_S2C_Id = 9008;

// Here the pattern is reversed: requests are odd and answers even, so direction cannot be told
// from parity across groups.
inline constexpr int protCardLastState_C2S_Id = 30001;
inline constexpr int protCardOnLastState_S2C_Id = 30002;
inline constexpr int protCardResetState_C2S_Id = 30003;
inline constexpr int protCardOnResetState_S2C_Id = 30004;
inline constexpr int protCardSeeInfo_C2S_Id = 30005;
inline constexpr int protCardOnSeeInfo_S2C_Id = 30006;
inline constexpr int protCardGet_C2S_Id = 30007;
inline constexpr int protCardOnGet_S2C_Id = 30008;
inline constexpr int protCardGetOtherPerson_C2S_Id = 30009;
inline constexpr int protCardOnGetOtherPerson_S2C_Id = 30010;
inline constexpr int protCardOpen_C2S_Id = 30011;
inline constexpr int protCardOnOpen_S2C_Id = 30012;

namespace Prot_Exchange_Id {
inline constexpr int CS_GetExchangeList = 2300;
inline constexpr int SC_OnGetExchangeList = 2301;
inline constexpr int CS_BuyGoods = 2302;
inline constexpr int SC_OnBuyGoods = 2303;
inline constexpr int CS_SellGoods = 2304;
inline constexpr int SC_OnSellGoods = 2305;
inline constexpr int CS_CancelSelling = 2306;
inline constexpr int SC_OnCancelSelling = 2307;
// One request can bring several answers under 2311, each giving its batch number in CurTimes and
// the number of batches in AllTimes.
inline constexpr int CS_GetBagGoods = 2310;
inline constexpr int SC_OnGetBagGoods = 2311;
}  // namespace Prot_Exchange_Id

}  // namespace qm
