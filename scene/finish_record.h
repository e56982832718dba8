// What a finished task hands on: the quests file it with the story manager, whose end words
// play before the quests queue its reward window. Here, below both, so the scene takes it
// without seeing the quests' own state.
#pragma once

#include <cstdint>
#include <optional>

namespace qm::quests {

// Copies of 10024 (with the memId of its kind) and 10023.
struct FinishRecord {
  std::int64_t taskId = -1;
  std::int64_t memId = -1;
  std::optional<std::int64_t> taskColor;
};

}  // namespace qm::quests
