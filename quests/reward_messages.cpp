/*
 * Declares to the network layer, in one call under the group name "rewardtask", which fields each
 * reward task message has and the default value of each. The message ids come from the quest core;
 * only the field lists are written here.
 */
#include "quests/reward_messages.h"

#include "net/net.h"

namespace qm {

void declare_reward_messages(Net& net) {
  // protRewardTaskNodeId and protUpdateTaskStatusId list the same seven fields, so a change to one
  // probably belongs in the other. Most defaults are -1, but result starts at 0 in
  // protRewardTaskNoRMBRefreshId, unlike in the other replies that have it, and refreshCD is the
  // one field whose default is text.
  net.QMProtInclude(
      "rewardtask",
      {
          {protRewardTaskNodeId,
           {{"taskId", -1},
            {"memId", -1},
            {"taskColor", -1},
            {"taskTgtCntCalc", -1},
            {"taskRandTgt", -1},
            {"taskRandTgtCnt", -1},
            {"taskStat", -1}}},
          {protRewardTaskNoRMBRefreshId, {{"result", 0}}},
          {protRewardTaskRMBRefreshId, {{"nouse", 0}}},
          {protRewardTaskDetailId,
           {{"refreshLeft", -1},
            {"refreshLeftRMB", -1},
            {"refreshCD", "1999-09-09|09-09-09"},
            {"rewardLeftTimes", 0},
            {"BuyRewardTimes", 0}}},
          {protPlayerReceiveTaskId, {{"taskId", -1}, {"memId", -1}}},
          {protPlayerGetTaskAwardId, {{"taskId", -1}, {"memId", -1}}},
          {protPlayerCancelTaskId, {{"taskId", -1}, {"memId", -1}}},
          {protPlayerReceiveTaskResultId, {{"taskId", -1}, {"memId", -1}, {"result", -1}}},
          {protPlayerGetTaskAwardResultId, {{"taskId", -1}, {"memId", -1}, {"result", -1}}},
          {protPlayerCancelTaskResultId, {{"taskId", -1}, {"memId", -1}, {"result", -1}}},
          {protPlayerFinishTaskResultId, {{"taskId", -1}, {"memId", -1}, {"taskColor", -1}}},
          {protPlayerRequestRewardTaskAllDataId, {{"nouse", 0}}},
          {protUpdateTaskStatusId,
           {{"taskId", -1},
            {"memId", -1},
            {"taskColor", -1},
            {"taskTgtCntCalc", -1},
            {"taskRandTgt", -1},
            {"taskRandTgtCnt", -1},
            {"taskStat", -1}}},
          {protReqFastRewardTaskId, {{"memId", -1}}},
          {protResFastRewardTaskId, {{"result", -1}}},
          {protReqAddRewardTimesId, {{"times", -1}}},
          {protResAddRewardTimesId, {{"result", -1}}},
          {protReqRewardRefreshAllId, {}},
          {protResRewardRefreshAllId, {{"result", -1}}},
      });
}

}  // namespace qm
