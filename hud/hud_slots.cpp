/*
 * Gives the slots that stand for screens of other subsystems a default that reports the slot's own
 * name through one callback.
 */
#include "hud/hud_slots.h"

namespace qm {

// Each default holds its own copy of `notBuilt`, so it stays callable after the constructor
// returns. QMPartnerScene drops its page number, as only the name is reported. Slots not listed
// here keep the defaults from their declarations.
HudNeighbours::HudNeighbours(std::function<void(const std::string&)> notBuilt)
    : qmMsgSendExitTower("qmMsgSendExitTower", [notBuilt] { notBuilt("qmMsgSendExitTower"); }),
      QMSceneWorldBossSendProtExit("QMSceneWorldBossSendProtExit",
                                   [notBuilt] { notBuilt("QMSceneWorldBossSendProtExit"); }),
      MsgClientClickUIDivineButton("MsgClientClickUIDivineButton",
                                   [notBuilt] { notBuilt("MsgClientClickUIDivineButton"); }),
      QMPartnerScene("QMPartnerScene", [notBuilt](int) { notBuilt("QMPartnerScene"); }),
      QMDailyGuideShowView("QMDailyGuideShowView",
                           [notBuilt] { notBuilt("QMDailyGuideShowView"); }),
      QMCreateSignRender("QMCreateSignRender", [notBuilt] { notBuilt("QMCreateSignRender"); }),
      QMShowGiftLoginView("QMShowGiftLoginView", [notBuilt] { notBuilt("QMShowGiftLoginView"); }),
      MsgFeedBackLoadFaceToc("MsgFeedBackLoadFaceToc",
                             [notBuilt] { notBuilt("MsgFeedBackLoadFaceToc"); }),
      QMSlendidEntryBack("QMSlendidEntryBack", [notBuilt] { notBuilt("QMSlendidEntryBack"); }) {}

}  // namespace qm
