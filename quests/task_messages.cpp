/*
 * Builds the two lists of task message declarations, each pairing a message id with its fields and
 * their default values. Senders fetch a message by id and fill in fields by name, so the names
 * here must match the strings used there, such as taskId and memId in TaskPane::send. The NPC talk
 * message 1019 stands in both lists with the same three fields, so a change to one entry has to be
 * made in the other too.
 */
#include "quests/task_messages.h"

namespace qm::quests {

std::vector<SchemaDecl> protTask_schemas() {
  return {
      {1001, {{"charId", -1}, {"taskIds", ""}, {"desc", ""}}},
      {1004, {{"charId", -1}, {"taskId", -1}}},
      {1005, {{"charId", -1}, {"taskId", -1}, {"errorCode", -1}}},
      {1006, {{"charId", -1}}},
      {1007, {{"charId", -1}, {"taskIds", ""}}},
      {1008, {{"charId", -1}}},
      {1009, {{"charId", -1}, {"taskIds", ""}}},
      {1010, {{"charId", -1}, {"taskId", -1}, {"targetStatus", ""}}},
      {1011, {{"charId", -1}, {"taskId", -1}, {"isDone", -1}, {"targetStatus", ""}}},
      {1012, {{"charId", -1}, {"taskId", -1}}},
      {1013, {{"charId", -1}, {"taskId", -1}, {"isPass", 0}, {"reward", "{'xp'=1000}"}}},
      {1014, {{"charId", -1}, {"taskId", -1}, {"status", -1}}},
      {1015, {{"charId", -1}, {"taskId", -1}}},
      {1016, {{"charId", -1}, {"taskId", -1}, {"errorCode", -1}}},
      {1017,
       {{"taskId", -1},
        {"charId", -1},
        {"cmdId", 1},
        {"p1", ""},
        {"p2", 0},
        {"p3", 0},
        {"desc", "this is test TaskCmd"}}},
      {1018, {{"charId", -1}, {"taskId", -1}, {"status", -1}}},
      {1019, {{"charId", -1}, {"npcId", -1}, {"status", 0}}},
  };
}

std::vector<SchemaDecl> protTaskEx_schemas() {
  // Shared by 10001 and 10026: a field added here appears in both messages.
  const std::vector<FieldDecl> status7 = {
      {"taskId", -1},      {"memId", -1},          {"taskColor", -1}, {"taskTgtCntCalc", -1},
      {"taskRandTgt", -1}, {"taskRandTgtCnt", -1}, {"taskStat", -1}};
  // The accept, claim and give-up requests share this shape. TaskPane::send writes both fields
  // into the claim and the give-up alike, so neither field can be dropped for one of them.
  const std::vector<FieldDecl> task_mem = {{"taskId", -1}, {"memId", -1}};
  // The default result of -1 differs from kResultOk, so a result left unset does not read as
  // success.
  const std::vector<FieldDecl> task_mem_result = {{"taskId", -1}, {"memId", -1}, {"result", -1}};
  // 10013 names its task by taskId alone, without a memId, and 10033 has no fields: its id is the
  // whole request.
  return {
      {10000, {{"taskId", -1}, {"taskTgtCntCalc", -1}, {"taskStat", -1}}},
      {10001, status7},
      {10002, {{"result", 0}}},
      {10003, {{"refreshLeft", -1}, {"refreshCD", "1999-09-09|09:09:09"}, {"refreshResult", -1}}},
      {10004, {{"nouse", 0}}},
      {10005, {{"refreshLeftRMB", -1}, {"refreshResultRMB", -1}}},
      {10007, {{"nouse", 0}}},
      {10006,
       {{"refreshLeft", -1},
        {"refreshLeftRMB", -1},
        {"refreshCD", "1999-09-09|09-09-09"},
        {"rewardLeftTimes", 0},
        {"BuyRewardTimes", 0}}},
      {10010, task_mem},
      {10011, task_mem},
      {10012, task_mem},
      {10013, {{"taskId", -1}}},
      {10020, task_mem_result},
      {10021, task_mem_result},
      {10022, task_mem_result},
      {10023, {{"taskId", -1}, {"memId", -1}, {"taskColor", -1}}},
      {10024, {{"taskId", -1}}},
      {10025, {{"nouse", 0}}},
      {10026, status7},
      {10027, {{"nouse", 0}}},
      {1019, {{"charId", -1}, {"npcId", -1}, {"status", 0}}},
      {10028, {{"result", -1}}},
      {10029, {{"memId", -1}}},
      {10030, {{"result", -1}}},
      {10031, {{"times", -1}}},
      {10032, {{"result", -1}}},
      {10033, {}},
      {10034, {{"result", -1}}},
  };
}

}  // namespace qm::quests
