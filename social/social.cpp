#include "social/social.h"

#include "account/account.h"
#include "account/handover.h"
#include "runtime/logic.h"

namespace qm {

Social::Social(Logic& logic)
    : friends(logic),
      share(logic),
      chat(logic),
      mail(logic),
      mailScreen(logic),
      mailWindow(logic),
      L(logic) {}

void Social::init() {
  friends.init();
  share.init();
  chat.init();
  mail.init();
  mailScreen.init();
  mailWindow.init();
  // Each entry into the game starts the social state of the new character afresh.
  L.account.handover.game_entered.push_back([this] { reset(); });
  L.account.handover.steps.RequestShareRecords = [this] { share.RequestShareRecords(); };
}

void Social::reset() {
  friends.reset();
  share.reset();
  mailScreen.reset();
  mail.reset();
  mailWindow.reset();
}

}  // namespace qm
