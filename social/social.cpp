#include "social/social.h"

#include "account/account.h"
#include "account/handover.h"
#include "runtime/logic.h"

namespace qm {

Social::Social(Logic& logic)
    : friends(logic), share(logic), chat(logic), mail(logic), mailScreen(logic), L(logic) {}

void Social::init() {
  friends.init();
  share.init();
  chat.init();
  mail.init();
  mailScreen.init();
  L.account.handover.steps.RequestShareRecords = [this] {
    reset();
    share.RequestShareRecords();
  };
}

void Social::reset() {
  friends.reset();
  share.reset();
  mailScreen.reset();
  mail.reset();
}

}  // namespace qm
