// The battle's messages 101-118: ids and schemas.
#pragma once

namespace qm {

// Fixes the numbers by which the battle's messages are known, 101 to 118 without a gap, and
// declares the one call that registers them with a Net. Two exchanges take a pair of neighbouring
// ids, one for each direction: 102 with 103, and 116 with 117.
class Net;

namespace bat_ids {
inline constexpr int protBattleStart = 101;
inline constexpr int protBattleAction_C2S = 102;
inline constexpr int protBattleAction_S2C = 103;
inline constexpr int protBattleSkillList = 104;
// BattleWorld::enter counts this id at the gateway as the sign that the battle has reported ready.
inline constexpr int protBattleRoundFinish = 105;
inline constexpr int protBattleFinish = 106;
inline constexpr int protBattleStartConfirm = 107;
inline constexpr int protBattlePreLoad = 108;
inline constexpr int protBattleAutoCombat = 109;
inline constexpr int protBattleSkillUseRound = 110;
inline constexpr int protBattleBuff = 111;
inline constexpr int protBattleUpdateMP = 112;
inline constexpr int protBattleSkillRealUse = 113;
inline constexpr int protBattleRoundMsgSendOver = 114;
inline constexpr int protBattleWorldBossHP = 115;
inline constexpr int protBattleReplayRequest_C2S = 116;
inline constexpr int protBattleReplayRequest_S2C = 117;
inline constexpr int protBattleReplayMsgSendOver = 118;
}  // namespace bat_ids

// Loads the battle's message module into the catalogue.
void declare_battle_messages(Net& net);

}  // namespace qm
