// The new-player guide: guides of numbered steps, each pointing at one registered object with
// the host's pointer and moving on when the player uses it; started by level, by task or as
// soon as the server's records arrive, and every change of a record told to the server.
//
// Screens register their objects under fixed target ids as they build them. One rule: a
// registration of a target takes it over from the object that held it, and a destroyed
// object's binding is dropped (hud/guide_targets.h says who drops it), so no pointer is drawn
// on an object that is gone or on another the host built in its place.
//
// Slots it asks for (GuideNeighbours): of the quests `QMLockTask`, `QMUnlockTaskMenu` (the task
// tracker) and `data_task` (whether an id is a task's), filled by the main screen; of the
// dungeons `QMDupRaidRemove`, not filled while the dungeon screens are not built.
// Every screen reaches it through GuideTargets (hud/guide_targets.h), as `L.guide`.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/message.h"
#include "hud/guide_targets.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

namespace prot_newGuide_id {
inline constexpr int C2S_protnewGuide_Query = 3500;
inline constexpr int S2C_protnewGuide_Query = 3501;
inline constexpr int C2S_protnewGuide_New = 3502;
inline constexpr int S2C_protnewGuide_New = 3503;
}  // namespace prot_newGuide_id

// The views an item is shown in: an item view's target is item id x module.
namespace guide_module {
inline constexpr int guideModuleBag = 1;
inline constexpr int guideModuleStreng = 2;
inline constexpr int guideModuleSuccinct = 3;
inline constexpr int guideModuleMosaic = 4;
inline constexpr int guideModuleComposite = 5;
inline constexpr int guideModuleGardenShop = 6;
inline constexpr int guideModuleGardenWarehouse = 7;
inline constexpr int guideModuleDivine = 8;
inline constexpr int guideModuleDivineBag = 9;
}  // namespace guide_module

namespace data_guide {
// A row of the step table, keyed by guideId x 100 + step.
struct GuideInfo {
  int key = 0;
  int guideId = 0;
  int step = 0;
  int type = 1;                        // the pointer's kind
  std::vector<std::int64_t> targetId;  // one id, or three picked by the character's class
  std::vector<std::int64_t> extraTarget;
  int targetModule = 0;  // 0 none
  std::string description;
};
// A row of the condition table; none for a field not used.
struct GuideStatus {
  int guideId = 0;
  std::optional<std::int64_t> activeLevel, activeQuestId, activeQuestStatus, reachLevel, reachQuest,
      reachQuestStatus;
};
// The tables as shipped, in key order.
std::vector<GuideInfo> guideInfo();
const std::vector<GuideStatus>& status();
}  // namespace data_guide

struct GuideNeighbours {
  // Closes the dungeon sweep screen when it is open. Default: nothing.
  Slot<void()> QMDupRaidRemove{"QMDupRaidRemove"};
  // Holds the task tracker at the top with its guide effects, and lets it go. Default: nothing.
  Slot<void(std::int64_t taskId)> QMLockTask{"QMLockTask"};
  Slot<void()> QMUnlockTaskMenu{"QMUnlockTaskMenu"};
  // Whether the id is a task id of the task table. Default: no id is.
  Slot<bool(std::int64_t id)> data_task{"data_task"};
};

class Guide final : public GuideTargets {
 public:
  explicit Guide(Logic& logic) : L(logic) {}
  void init();

  // At every entry into the game: records and registry emptied, 3500 sent, steps prepared.
  void QMGuideInitData();
  void QMGuideResetStaticData();
  void QMGuideMsgGetList();
  void QMGuideMsgOnGetList(int fd, Message& m);
  void QMGuideMsgSendStatusInfo(int guideId, int step);

  void QMGuideActiveGuide(int guideId);
  // Ids out of the table's range reach nothing.
  void QMGuideReachGuide(std::int64_t guideId) override;
  void QMGuideSetStatusWithLevel(std::optional<std::int64_t> level);
  void QMGuideSetStatusWithQuest(std::optional<std::int64_t> taskId,
                                 std::optional<std::int64_t> state) override;
  void QMGuideTargetEventHandler(std::int64_t targetId) override;
  void QMGuideObjEventHandler(int objId) override;
  void QMGuideNextStep(int guideId);
  void QMGuideCheckTarget(int guideId);

  // flag 0 shows, 1 hides.
  void QMGuideRender(const data_guide::GuideInfo* step, int flag,
                     std::optional<int> layer = std::nullopt);
  void QMGuideRenderWithTarget(std::int64_t targetId, int flag, std::optional<int> layer);

  void QMGuideRegTargetWithObjId(std::optional<int> objId, std::optional<std::int64_t> targetId,
                                 int layer, std::optional<int> node = std::nullopt) override;
  void QMGuideRegTargetWithItem(std::optional<int> objId, std::int64_t itemId, int layer,
                                int module, std::optional<int> node = std::nullopt) override;
  void QMGuideDeleteTargetWithObjId(int objId) override;
  void QMGuideResetLayer(int layer) override;

  // What the registry holds: each bound object with its target and the layer it was
  // registered on, in target order.
  struct Binding {
    std::int64_t target = 0;
    int object = 0;
    int layer = 0;
  };
  std::vector<Binding> bindings() const;

  // The record of a guide: its current step, 0 finished; none not started.
  std::optional<int> record(int guideId) const;
  // The object bound to a target, and the target an object is bound to.
  std::optional<int> bound_object(std::int64_t targetId) const;
  std::optional<std::int64_t> bound_target(int objId) const;
  bool list_received() const { return listReceived_; }
  int bar_pointers() const { return barPointers_; }
  std::int64_t resolved_target(const data_guide::GuideInfo& step) const;

  GuideNeighbours neighbours;

 private:
  const data_guide::GuideInfo* row(int guideId, int step) const;
  const data_guide::GuideInfo* current_step(int guideId) const;
  void start(int guideId);

  Logic& L;
  std::vector<data_guide::GuideInfo> steps_ = data_guide::guideInfo();
  std::map<int, int> records_;  // globalGuideDataTab
  struct Bound {
    std::int64_t target = 0;
    int layer = 0;
    std::optional<int> node;
  };
  std::unordered_map<std::int64_t, int> targetTab_;
  std::unordered_map<int, Bound> objTab_;
  // The entries of the bindings taken off, kept for the next: a screen built again binds its
  // new objects where the old ones' entries were, with no allocation.
  std::vector<std::unordered_map<std::int64_t, int>::node_type> spareTargets_;
  std::vector<std::unordered_map<int, Bound>::node_type> spareObjs_;
  bool listReceived_ = false;
  int barPointers_ = 0;
};

}  // namespace qm
