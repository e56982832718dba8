// The level-up window: after a level-up above level 10 it sums up the new level (portrait,
// level, battle power, the attributes that grow per level, the dungeons and features that open
// at it). It waits its turn in the pop-up queue and closes at a touch anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/slot.h"

namespace qm {

class Logic;

// One attribute line: the class's growth per level, shown only when not 0.
struct UpgradeAttrRow {
  std::string text;    // localised name
  std::int64_t value;  // the record's current value
  int growth;
};

class CharUpgrade {
 public:
  explicit CharUpgrade(Logic& logic);
  void init();

  // Handler of fixed name for the host: queues the window when the record's level is above 10.
  void QMCharShowUpgradeView();
  // The queue's opener.
  void QMMsgCharShowUpgradeView(int queueKey);
  void MsgQMCharUpgradeDestructor(int id);

  // The attribute lines of a class with the record's values, in the window's order.
  std::vector<UpgradeAttrRow> attribute_rows(std::int64_t classId) const;

  std::optional<int> charUpgrade;          // the window's root
  std::optional<int> charUpgradeCloseKey;  // its queue entry
  // The template of the own figure in the current scene, none when it is not there. Filled by
  // the walking scene; while empty, the figure counts as there once it stands (the record's
  // template).
  Slot<std::optional<std::int64_t>(std::int64_t charId)> _get_scene_player;

 private:
  void build(int root, std::int64_t templateId);
  Logic& L;
};

}  // namespace qm
