// Host operations of the quest core: the host is told when a task is newly listed and when a
// task reached its target.
#pragma once

#include <string>

#include "host/op.h"

namespace qm {

struct QuestOps : virtual OpFamily {
  // A task was newly listed for the character (its id as text).
  HostOp<void(const std::string& charId, int taskId)> CQMGetStartWord{"CQMGetStartWord", this};
  // A task reached its target.
  HostOp<void()> CQMSetFinishTask{"CQMSetFinishTask", this};
};

}  // namespace qm
