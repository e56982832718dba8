// Host operations of the character-growth screens: the icon that flies from the skill tree to
// the skill bar, and the count badge on a tab button.
#pragma once

#include <string>

#include "host/op.h"

namespace qm {

struct GrowthOps : virtual OpFamily {
  // Flies a picture of iconPath from the object `from` to the object `to`; once it lands the
  // host calls the handler with the flying object's id. Returns that id.
  HostOp<int(const std::string& iconPath, int from, int to, const std::string& handler)>
      CQMShowSkillAutomayicUse{"CQMShowSkillAutomayicUse", this};
  // A count badge showing the number; the caller adds it to its parent.
  HostOp<int(int count)> CQMcreateCountPrompt{"CQMcreateCountPrompt", this};
};

}  // namespace qm
