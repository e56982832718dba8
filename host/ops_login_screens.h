// Host operations that only the account screens use: the saved-account drop-down's frame, the
// notice that the login screen is built, and the host's own account-switch and quit buttons
// that the settings screen places.
#pragma once

#include <string>

#include "host/ops_core.h"

namespace qm {

struct LoginScreenOps : virtual OpFamily {
  // The frame of the saved-account drop-down, not yet added anywhere.
  HostOp<int()> CQMCreateLoginDropDownBox{"CQMCreateLoginDropDownBox", this};
  // Tells the host that the login screen is built.
  HostOp<void()> CQMLoginViewIsFinish{"CQMLoginViewIsFinish", this};
  // The host's account-switch button and quit button, added to parent at (x, y); picture holds
  // one "%d"-style field for the button's two states. What a touch does is the host's.
  HostOp<int(int parent, double x, double y, const std::string& picture)> CQMCreateSwitchBtn{
      "CQMCreateSwitchBtn", this};
  HostOp<int(int parent, double x, double y, const std::string& picture)> CQMCreateExitBtn{
      "CQMCreateExitBtn", this};
};

}  // namespace qm
