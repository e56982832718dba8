// The router types of QMgameFunctionType: the numbers a screen names when it sends the player
// to a feature. The windows of ui/ name them; the router of hud/ opens them.
#pragma once

namespace qm {

namespace QMgameFunctionType {
inline constexpr int openChatView = 1;
inline constexpr int openChatViewAndWhisper = 2;
inline constexpr int openCharView = 100;
inline constexpr int openTrumpView = 101;
inline constexpr int openPartnerRoomView = 103;
inline constexpr int openPartnerFormatView = 104;
inline constexpr int openPersonalCityView = 105;
inline constexpr int openTowerUIStart = 106;
inline constexpr int openLotteryView = 107;
inline constexpr int openTaskView = 108;
inline constexpr int openPlotSession = 109;
inline constexpr int openRewardTask = 110;
inline constexpr int openCaveMainBuilding = 111;
inline constexpr int openBookRoom = 112;
inline constexpr int openSubRoom = 113;
inline constexpr int openDuplicate = 114;
inline constexpr int openAreaWin = 115;
inline constexpr int openJuLing = 116;
inline constexpr int openDuplicateResult = 117;
inline constexpr int enterBattle = 301;
inline constexpr int enterPublicBoss = 302;
// The world boss: nothing on the main screen opens it; the host or a screen of a studio does.
inline constexpr int enterWorldBoss = 303;
inline constexpr int openBag = 401;
inline constexpr int openBourse = 402;
inline constexpr int openConsume = 403;
inline constexpr int openEscort = 404;
inline constexpr int openSkill = 406;
inline constexpr int openSmithy = 407;
inline constexpr int openSynthesis = 408;
inline constexpr int openTrials = 409;
inline constexpr int openShop = 410;
inline constexpr int openHelper = 411;
inline constexpr int openMail = 412;
inline constexpr int openWriteMail = 413;
inline constexpr int openStorage = 414;
inline constexpr int openFriends = 500;
inline constexpr int openDestiny = 501;
inline constexpr int openQuailty = 502;
inline constexpr int openDestinyRedeem = 503;
inline constexpr int openSystemSet = 504;
inline constexpr int openVIP = 505;
inline constexpr int openVIPAD = 506;
inline constexpr int openLogin = 507;
inline constexpr int openRegister = 508;
inline constexpr int openCreateChar = 509;
inline constexpr int openSelectServer = 510;
inline constexpr int openLoginGift = 511;
inline constexpr int openGift = 512;
inline constexpr int openGardenFriendList = 513;
inline constexpr int openRide = 514;
inline constexpr int openGameAnnouncement = 1000;
inline constexpr int openFeedBack = 4200;
}  // namespace QMgameFunctionType

}  // namespace qm
