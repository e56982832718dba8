// Message ids of the reward task board, and the result values of its accept and free-refresh
// replies.
#pragma once

namespace qm {

class Net;

inline constexpr int protRewardTaskNodeId = 10001;
inline constexpr int protRewardTaskNoRMBRefreshId = 10002;
inline constexpr int protRewardTaskRMBRefreshId = 10004;
inline constexpr int protRewardTaskDetailId = 10006;
inline constexpr int protPlayerReceiveTaskId = 10010;
inline constexpr int protPlayerGetTaskAwardId = 10011;
inline constexpr int protPlayerCancelTaskId = 10012;
inline constexpr int protPlayerReceiveTaskResultId = 10020;
inline constexpr int protPlayerGetTaskAwardResultId = 10021;
inline constexpr int protPlayerCancelTaskResultId = 10022;
inline constexpr int protPlayerFinishTaskResultId = 10023;
inline constexpr int protPlayerRequestRewardTaskAllDataId = 10025;
inline constexpr int protUpdateTaskStatusId = 10026;
inline constexpr int protReqFastRewardTaskId = 10029;
inline constexpr int protResFastRewardTaskId = 10030;
inline constexpr int protReqAddRewardTimesId = 10031;
inline constexpr int protResAddRewardTimesId = 10032;
inline constexpr int protReqRewardRefreshAllId = 10033;
inline constexpr int protResRewardRefreshAllId = 10034;

// Results of 10020 and 10002.
inline constexpr int RET_SUCCESSED = 0;
inline constexpr int ERROR_NO_THIS_TASK = 1;
inline constexpr int ERROR_TASK_STAT_WRONG = 2;
inline constexpr int ERROR_HAD_REWARDTASK = 3;
inline constexpr int ERROR_NO_REFRESH_CHANCE = 10;
inline constexpr int ERROR_NO_RMB_REFRESH_CHANCE = 11;
inline constexpr int ERROR_DONT_REFRESH = 12;

// Enters the board's schemas into the catalogue (the quest messages it sends and reads).
void declare_reward_messages(Net& net);

}  // namespace qm
