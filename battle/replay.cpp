// Replays: the stored battle arrives whole, then plays one round at a time through the same
// records, scene and action player as a live battle.
#include "battle/battle.h"
#include "battle/battle_messages.h"
#include "runtime/logic.h"

namespace qm {

// Requests a stored battle and feeds its messages to the analyzers, through a position in
// sharedBatReplayerProtsStore that counts from 1. QMBatReplayerInit empties the store and rewinds,
// so it must run before the messages are put in. QMBatReplayerCharInit then applies the opening,
// and QMBatReplayerStart plays the first round.
void Battle::QMBatReplayerEnter(const Value& replayId) {
  if (!replayId.is_text()) {
    warn("replay id is not a text");
    return;
  }
  QMBatInit();
  st.bat_entered = true;
  L.host.CQMStartRequestRunning();
  L.net.send(bat_ids::protBattleReplayRequest_C2S, {{"battleReplayId", replayId}});
}

void Battle::QMBatReplayerInit() {
  sharedBatReplayerProtsStore.clear();
  replay_feed_position = 1;
}

void Battle::QMBatReplayerCharInit() {
  auto& store = sharedBatReplayerProtsStore;
  std::size_t i = replay_feed_position - 1;
  for (; i < store.size(); ++i) {
    const int id = store[i].id();
    if (id == bat_ids::protBattleAction_S2C) break;
    if (id == bat_ids::protBattleStart) QMBatAnalyzeProt101(store[i]);
    if (id == bat_ids::protBattleBuff) QMBatAnalyzeProt111(store[i]);
  }
  if (i < store.size()) {
    // i counts from 0 and the position from 1, so this leaves the action unplayed: with start,
    // buff, action the position becomes 3.
    replay_feed_position = i + 1;
  } else if (!store.empty() && store.back().id() != bat_ids::protBattleStart &&
             store.back().id() != bat_ids::protBattleBuff) {
    // With start, finish the position becomes 2, so the finish is still played.
    replay_feed_position = store.size();  // on the last message, which was passed over
  } else {
    replay_feed_position = store.size() + 1;
  }
}

void Battle::QMBatReplayerStart() {
  st.globalBattleSceneFinishCreatedShow = true;
  QMBatReplayerDoNextRoundAction();
}

void Battle::QMBatReplayerDoNextRoundAction() {
  auto& store = sharedBatReplayerProtsStore;
  while (replay_feed_position >= 1 && replay_feed_position <= store.size()) {
    const Message& m = store[replay_feed_position - 1];
    const int id = m.id();
    if (id == bat_ids::protBattleAction_S2C || id == bat_ids::protBattleBuff) {
      // Another round's message stays in place, to be tried again on the next call.
      if (m.i("round") != st.bat_client_playing_cur_round) return;
      // Moved on before the analyzer runs, so a call back into this method from there would not
      // play the message twice.
      ++replay_feed_position;
      if (id == bat_ids::protBattleAction_S2C) {
        QMBatAnalyzeProt103(m);
      } else {
        QMBatAnalyzeProt111(m);
      }
    } else if (id == bat_ids::protBattleStart) {
      QMBatReplayerCharInit();
      return;
    } else if (id == bat_ids::protBattleFinish) {
      ++replay_feed_position;
      QMBatAnalyzeProt106(m);
      return;
    } else {
      ++replay_feed_position;
    }
  }
}

}  // namespace qm
