// Listens in on what the screens tell the new-player guide: each call reaches the test's hook
// (when set) and then the guide itself, so the guide goes on working under the test.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "hud/guide_targets.h"
#include "runtime/logic.h"

namespace qm::test {

// Sits in the guide's `to` slot for as long as it lives. Each override calls its hook first and
// then passes the unchanged arguments on, so a hook sees the guide as it was before the call.
class GuideSpy final : public GuideTargets {
 public:
  // next_ is read before the body overwrites the slot; read afterwards, it would be the spy itself
  // and every call would recurse.
  explicit GuideSpy(Logic& L) : L_(L), next_(L.guide.to) { L.guide.to = this; }
  // Puts the earlier target back, so nested spies must go in reverse order of their making, and
  // the Logic must outlive them.
  ~GuideSpy() { L_.guide.to = next_; }
  // A copy's destructor would restore the slot while the first spy was still listening.
  GuideSpy(const GuideSpy&) = delete;
  GuideSpy& operator=(const GuideSpy&) = delete;

  std::function<void(int obj, std::int64_t target, int layer, std::optional<int> node)> onReg;
  std::function<void(int obj)> onDelete;
  std::function<void(std::int64_t target)> onTarget;
  std::function<void(int obj)> onObj;
  std::function<void(std::int64_t taskId, std::int64_t state)> onQuest;

  void QMGuideRegTargetWithObjId(std::optional<int> objId, std::optional<std::int64_t> targetId,
                                 int layer, std::optional<int> node = std::nullopt) override {
    // A missing id silences the hook, yet the call still goes on to the guide.
    if (onReg && objId && targetId) onReg(*objId, *targetId, layer, node);
    if (next_) next_->QMGuideRegTargetWithObjId(objId, targetId, layer, node);
  }
  void QMGuideRegTargetWithItem(std::optional<int> objId, std::int64_t itemId, int layer,
                                int module, std::optional<int> node = std::nullopt) override {
    // Item registrations share onReg, with the product as the target: item 12 of module 1000 is
    // told as 12000.
    if (onReg && objId) onReg(*objId, itemId * module, layer, node);
    if (next_) next_->QMGuideRegTargetWithItem(objId, itemId, layer, module, node);
  }
  void QMGuideDeleteTargetWithObjId(int objId) override {
    if (onDelete) onDelete(objId);
    if (next_) next_->QMGuideDeleteTargetWithObjId(objId);
  }
  void QMGuideResetLayer(int layer) override {
    if (next_) next_->QMGuideResetLayer(layer);
  }
  void QMGuideTargetEventHandler(std::int64_t targetId) override {
    if (onTarget) onTarget(targetId);
    if (next_) next_->QMGuideTargetEventHandler(targetId);
  }
  void QMGuideObjEventHandler(int objId) override {
    if (onObj) onObj(objId);
    if (next_) next_->QMGuideObjEventHandler(objId);
  }
  void QMGuideSetStatusWithQuest(std::optional<std::int64_t> taskId,
                                 std::optional<std::int64_t> state) override {
    if (onQuest && taskId && state) onQuest(*taskId, *state);
    if (next_) next_->QMGuideSetStatusWithQuest(taskId, state);
  }
  void QMGuideReachGuide(std::int64_t guideId) override {
    if (next_) next_->QMGuideReachGuide(guideId);
  }

 private:
  Logic& L_;
  GuideTargets* next_;
};

}  // namespace qm::test
