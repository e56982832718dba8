// The quest message ids the reward task board sends and reads (their schemas are the quest
// core's), and the result values of its accept and free-refresh replies.
#pragma once

#include "quests/task_data.h"
#include "quests/task_messages.h"

namespace qm {

using quests::protPlayerCancelTaskId;
using quests::protPlayerCancelTaskResultId;
using quests::protPlayerFinishTaskResultId;
using quests::protPlayerGetTaskAwardId;
using quests::protPlayerGetTaskAwardResultId;
using quests::protPlayerReceiveTaskId;
using quests::protPlayerReceiveTaskResultId;
using quests::protPlayerRequestRewardTaskAllDataId;
using quests::protReqAddRewardTimesId;
using quests::protReqFastRewardTaskId;
using quests::protReqRewardRefreshAllId;
using quests::protResAddRewardTimesId;
using quests::protResFastRewardTaskId;
using quests::protResRewardRefreshAllId;
using quests::protRewardTaskDetailId;
using quests::protRewardTaskNodeId;
using quests::protRewardTaskNoRMBRefreshId;
using quests::protRewardTaskRMBRefreshId;
using quests::protUpdateTaskStatusId;

// Results of 10020 and 10002.
using quests::ERROR_DONT_REFRESH;
using quests::ERROR_HAD_REWARDTASK;
using quests::ERROR_NO_REFRESH_CHANCE;
using quests::ERROR_NO_RMB_REFRESH_CHANCE;
using quests::ERROR_NO_THIS_TASK;
using quests::ERROR_TASK_STAT_WRONG;
using quests::RET_SUCCESSED;

}  // namespace qm
