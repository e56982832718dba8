// The task messages: the current ones (10000-10034 and the NPC talk 1019) and the legacy ones
// (1001-1019), with the ids the handlers and senders use.
#pragma once

#include <vector>

#include "net/net.h"

namespace qm::quests {

inline constexpr int protMainTaskNodeId = 10000;
inline constexpr int protRewardTaskNodeId = 10001;
inline constexpr int protRewardTaskNoRMBRefreshId = 10002;
inline constexpr int protRewardTaskNoRMBFinishLeftId = 10003;
inline constexpr int protRewardTaskRMBRefreshId = 10004;
inline constexpr int protRewardTaskRMBFinishLeftId = 10005;
// Carries the refresh counts, the refresh time and the reward times in one message; its request,
// 10007, comes after it in number and has just a placeholder field.
inline constexpr int protRewardTaskDetailId = 10006;
inline constexpr int protRewardTaskDetailReqId = 10007;
// For accept, claim and give-up the result id is the request id plus 10: 10010 is answered by
// 10020, 10011 by 10021 and 10012 by 10022. The pattern stops there, as 10023 is not the result of
// 10013.
inline constexpr int protPlayerReceiveTaskId = 10010;
inline constexpr int protPlayerGetTaskAwardId = 10011;
inline constexpr int protPlayerCancelTaskId = 10012;
inline constexpr int protPlayerGetMainTaskAwardId = 10013;
inline constexpr int protPlayerReceiveTaskResultId = 10020;
inline constexpr int protPlayerGetTaskAwardResultId = 10021;
inline constexpr int protPlayerCancelTaskResultId = 10022;
inline constexpr int protPlayerFinishTaskResultId = 10023;
inline constexpr int protPlayerFinishMainTaskResultId = 10024;
inline constexpr int protPlayerRequestRewardTaskAllDataId = 10025;
inline constexpr int protUpdateTaskStatusId = 10026;
inline constexpr int protPlayerRequestEverydayTaskAllDataId = 10027;
inline constexpr int protNoticeUpdataEverydayTaskId = 10028;
// From here on a request is followed directly by its result: 10029 and 10030, 10031 and 10032,
// 10033 and 10034.
inline constexpr int protReqFastRewardTaskId = 10029;
inline constexpr int protResFastRewardTaskId = 10030;
inline constexpr int protReqAddRewardTimesId = 10031;
inline constexpr int protResAddRewardTimesId = 10032;
inline constexpr int protReqRewardRefreshAllId = 10033;
inline constexpr int protResRewardRefreshAllId = 10034;
// The same number as Prot_Task_Id::CS_UpdateNpcTalkStatus, so the two names must change together.
// Quests::QMFinishNPCTalk sends its report under this one.
inline constexpr int protNpcTaskStatusId = 1019;

// Prot_Task_Id: the legacy messages; 1000 names no schema.
namespace Prot_Task_Id {
// Looking up the base message of this id gives null, so no message can be built from it.
inline constexpr int protTaskId = 1000;
// The numbers jump from 1001 to 1004; 1002 and 1003 have no schema either.
inline constexpr int Branch = 1001;
inline constexpr int Request = 1004;
inline constexpr int OnRequest = 1005;
inline constexpr int RequestRewardList = 1006;
inline constexpr int OnRequestRewardList = 1007;
inline constexpr int RequestDailyList = 1008;
inline constexpr int OnRequestDailyList = 1009;
inline constexpr int UpdateTargetStatus = 1010;
inline constexpr int CS_UpdateTargetStatus = 1011;
inline constexpr int CS_Commit = 1012;
inline constexpr int SC_OnCommit = 1013;
inline constexpr int SC_UpdateStatus = 1014;
inline constexpr int CS_GiveUpTask = 1015;
inline constexpr int SC_OnGiveUpTask = 1016;
inline constexpr int Test = 1017;
inline constexpr int CS_UpdateStatus = 1018;
inline constexpr int CS_UpdateNpcTalkStatus = 1019;
}  // namespace Prot_Task_Id
namespace Prot_TaskTest_cmdId {
// Equals the default of cmdId in the schema of message 1017.
inline constexpr int LoadTask = 1;
inline constexpr int ChangeTarget = 2;
}  // namespace Prot_TaskTest_cmdId

// The claim and give-up replies' small result codes.
inline constexpr int kResultOk = 0;

// The schemas of the two modules, in declaration order.
std::vector<SchemaDecl> protTask_schemas();
std::vector<SchemaDecl> protTaskEx_schemas();

}  // namespace qm::quests
