// The names the host calls on its own, from its own screens and controls, with no handler name
// handed to it first: each must stand in the one registry once the logic has started, or the
// host's call yields a default where the player expects an answer.
#include <gtest/gtest.h>

#include "testsupport/world.h"

namespace qm {
namespace {

// Grouped by the host screen that calls them.
constexpr const char* kHostCalledNames[] = {
    // the frame's heartbeat, the gateway socket, the account web's replies
    "CS_judgeConnect",
    "MsgOnSocketDisconnect",
    "QMGetGlobalFd",
    "QMHandleLogIn",
    "QMHandleLogInFailed",
    // windows over the walking scene, the pop-up queue, the loading view, the guide
    "QMSceneSetPopWinBeExist",
    "QMSceneSetWindowOverScene",
    "closeYouLayerForDeque",
    "QMGetRandomHelpText",
    "QMGuideObjEventHandler",
    // the character: its level-up window, what the host asks of it, the battle's scale
    "QMCharShowUpgradeView",
    "QMCharGetGlobalCharName",
    "QMCharGetGlobalObjId",
    "QMCharGetLevelUpEffEnable",
    "QMCharGetMsgTextEnable",
    "QMCharGetQuestEffEnable",
    "QMBatSetCharBasicScale",
    // the local reminders' times, the payment's address
    "getCharVpFullTimePush",
    "QMGetLoginGiftOfflinePush",
    "QMPublicBossCalculateNextOpenIntervalTime",
    "QMgetPayUrlByCid",
    "QMGetConsumeInfo__",
    // the walking scene's map and figures, the task tracker
    "IniWallData",
    "isWallAtTileCoord",
    "findReplace",
    "MsgSceneNpcExecuteTrigerEvent",
    "MsgLeaveDup",
    "GetTaskPos",
    "QMCreateHangUpButton",
    "QMClickPageTurn",
    // mounts and partners as the host draws them, its partner screens
    "QMZQGetAnimFormat",
    "QMZQGetAnimFrameCount",
    "QMZQGetAnimFrameSpeed",
    "QMZQGetAnimAnchor",
    "QMPartnerRoomCreate",
    "QMPartnerSceneSetUI",
    "QMPartnerSendFormation",
    "QMPartnerGetRewardString",
    "QMPartnerGetPartnerAtkTypeName",
    "QMPartnerGetUnlock",
    "QMPartnerGetUpgrade",
    "QMPartnerGetMyResourcesValue",
    "QMPartnerGetSkillIconById",
    "QMPartnerRoomSendUpgrade",
    "MsgSendPartnerUnlock",
    "MsgSendPartnerUpgrade",
    // walking scene
    "MsgSceneMonsterExecuteTrigerEvent",
    "MsgSceneTransferMatrixTrigerEvent",
    // the host's dungeon chooser and result controls
    "MsgCheckFBData",
    "IniFbData",
    "HandleDupPageInfo",
    "GetFBNameFromID",
    "GetNamePicFromId",
    "GetCharPower",
    "ChangellAgain",
    "QMDuplicateGetItemCount",
    "QMDuplicateGetVipSoon",
    "QMDuplicateGetVipExpAdd",
    "QMHandleDupPageInfoEx",
    "StartStarScale",
    "updateStarScale",
    "showDupReward",
    "showNotBelongYouReward",
    // tower start screen, auto-climb panels, chests, fail
    "QMTowerStartNewPro",
    "MsgSendUseKeyAction",
    "QMTowerStartUISetChestDes",
    "QMTowerStartGetRewardCount",
    "QMTowerStartGetRewardIcon",
    "QMTowerGetMaxFloor",
    "qmTowerSetcurrentTowerType",
    "QMTowerUIRaidCreate",
    "QMTowerRewardUICreate",
    "QMTowerRankUICreate",
    "QMTowerRankUIDestory",
    "QMTowerSaveDoubleChecked",
    "QMTowerAuto",
    "QMTowerAutoFast",
    "QMTowerAutoCancel",
    "QMTowerAutoReset",
    "QMTowerGetNormalExpByCurrentExp",
    "QMTowerGetVipExpByCurrentExp",
    "QMDupRaidCreateRewardInfoWithRewardString",
    "QMTowerChestHandler",
    "QMTowerCheckChestOnClickReward",
    "QMTowerMsgBoxOnOver",
    "QMTowerFailHandler",
    // bosses' revive waits
    "MsgPublicBossReliveCallBack",
    "QMSceneWorldBossCountDownCallBack",
    // escort
    "QMGetEscortEndTimePush",
    // the older mail window
    "GetEmailCost",
    "MsgClientClickEmailButton",
    "MsgClientClickZhanBaoButton",
    "MsgGetMailList",
    "MsgClientClickEmailCell",
    "MsgClientClickReportCell",
    "GetMailAttach",
    "MsgClientClickSendEmailButton",
    "MsgClientClickDeleteMail",
    "CheckAttach",
    "EmailGetFriendList",
    "CloseEmail",
    "QMEmailItemTip",
    "QMEmailOtherTip",
    // friends, share service, chat view
    "CS_RequstOfflineMsg",
    "ShareSuccessBack",
    "MsgchatSenddata",
    "uiMainChangeChatBoxInfo",
    // city scene, building windows and their tick
    "QMTick",
    "QMGardenCreate",
    "QMCreateCoolQueWin",
    "QMCreateCollectButton",
    "QMCollectUpdate",
    "QMGetCollectTimeDis",
    "QMOnClickRise",
    "MsgCaveMainBuildingRiseNewGuide",
    "OnMsgClickMainBuildingClose",
    "QMGetBookRoomRiseButObj",
    "QMBookRoomRise",
    "QMHideBookRoom",
    "QMGetSubRoomRiseButObj",
    "QMSubRoomRise",
    "QMHideSubRoom",
    "MsgOnStorgeRise",
    "MsgOnStoveRise",
    "QMHideWaveHouse",
    // garden scene: getters, actions, its windows and friend strip
    "GardenExit",
    "GetSelfCharge",
    "GetOwnchargeCount",
    "GetAllFriendchargeCount",
    "GetchargeCold",
    "GetChargeTime",
    "GetQuickCost",
    "GetMaxFarmLV",
    "GetGardenTotalExp",
    "GetFieldNum",
    "GetProducePreHour",
    "GetCircleGainCount",
    "QMGardenGetSteal",
    "GetFarmUpDes",
    "GetFarmUpData",
    "GardenLoadFace",
    "GardenGetCharId",
    "GardenClickTree",
    "GardenClickDrug",
    "GardenPlant",
    "QuickenDrug",
    "UprootDrug",
    "GardenUpdateFarm",
    "QMCreateGardenShop",
    "QMShowMyGardenStorageScene",
    "QMCreateFriendList",
    "QMCleanCheckStatus",
    "QMHerbsUpdataStatusSelf",
    "QMHerbsUpdataStatusNeaby",
    // gather exchange
    "MsgGatherLoadFace",
};

TEST(HostCalledNames, EveryNameTheHostCallsByItselfIsRegistered) {
  test::World w;
  for (const char* name : kHostCalledNames) {
    EXPECT_TRUE(w.L.handlers.has(name)) << name;
  }
}

TEST(HostCalledNames, TheEscortArrivalAsksThroughTheRegistry) {
  test::World w;
  // No run known: the host hears "no run", not "arrives now".
  EXPECT_EQ(w.hh.call("QMGetEscortEndTimePush").as_int(), -1);
  w.L.host.CQMUtilSetServerTime(1798741745);
  const std::int64_t now = w.L.host.CQMUtilGetServerTime();
  w.deliver(5931, {{"result", 0}, {"state", 1}, {"endTime", now + 90}});
  EXPECT_EQ(w.hh.call("QMGetEscortEndTimePush").as_int(), 90);
}

}  // namespace
}  // namespace qm
