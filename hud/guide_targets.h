// The new-player guide as every screen sees it. Screens of every layer, below the main screen
// or above it, tell the guide through this one interface which objects they build under its
// target ids and which targets and steps the player reached.
//
// One rule holds for every registration: it takes its target over from the object that held
// it, and a destroyed object's binding is dropped. The host tells the logic of no destruction
// (a node's one destructor handler is its screen's), so the drop is the screens' part: a screen
// unbinds the objects it bound wherever it destroys them (its close, its destructor handler, a
// list or a tab built anew), and whoever resets a whole layer tells the guide
// (QMGuideResetLayer), which drops every binding registered on that layer. The entry into the
// game forgets them all. A test checks the bindings against the headless host's screen after
// every step of every shipped session (testsupport/guide_check.h).
#pragma once

#include <cstdint>
#include <optional>

namespace qm {

// The screen layer a target lives on, handed to the host with the pointer.
namespace guide_layer {
inline constexpr int guideSceneLayer = 1;
inline constexpr int guideCharlayer = 2;
inline constexpr int guideEffectLayer = 3;
inline constexpr int guideUILayer = 4;
inline constexpr int guideMenulayer = 5;
inline constexpr int guideInterfaceLayer = 6;
inline constexpr int guideMsgBoxLayer = 7;
inline constexpr int guideMsgTextLayer = 8;
}  // namespace guide_layer

class GuideTargets {
 public:
  // An object (none when the host could not build it) under a target id, on a screen layer;
  // `node` is the object the pointer is drawn in, when it is not the screen's own layer.
  virtual void QMGuideRegTargetWithObjId(std::optional<int> objId,
                                         std::optional<std::int64_t> targetId, int layer,
                                         std::optional<int> node = std::nullopt) = 0;
  // An item's view: its target is the item id times the view's module.
  virtual void QMGuideRegTargetWithItem(std::optional<int> objId, std::int64_t itemId, int layer,
                                        int module, std::optional<int> node = std::nullopt) = 0;
  virtual void QMGuideDeleteTargetWithObjId(int objId) = 0;
  // A screen layer (a `guide_layer` number) was reset: every object registered on it is gone.
  virtual void QMGuideResetLayer(int layer) = 0;
  // The player reached a target (or used an object), finished a guide step's quest, or
  // reached a guide.
  virtual void QMGuideTargetEventHandler(std::int64_t targetId) = 0;
  virtual void QMGuideObjEventHandler(int objId) = 0;
  virtual void QMGuideSetStatusWithQuest(std::optional<std::int64_t> taskId,
                                         std::optional<std::int64_t> state) = 0;
  virtual void QMGuideReachGuide(std::int64_t guideId) = 0;

 protected:
  ~GuideTargets() = default;
};

// The guide behind one pointer: the logic's screens talk to this relay, which the main screen
// points at its guide at start-up and a test may point at a listener of its own.
class GuideRelay final : public GuideTargets {
 public:
  GuideTargets* to = nullptr;

  void QMGuideRegTargetWithObjId(std::optional<int> objId, std::optional<std::int64_t> targetId,
                                 int layer, std::optional<int> node = std::nullopt) override {
    if (to) to->QMGuideRegTargetWithObjId(objId, targetId, layer, node);
  }
  void QMGuideRegTargetWithItem(std::optional<int> objId, std::int64_t itemId, int layer,
                                int module, std::optional<int> node = std::nullopt) override {
    if (to) to->QMGuideRegTargetWithItem(objId, itemId, layer, module, node);
  }
  void QMGuideDeleteTargetWithObjId(int objId) override {
    if (to) to->QMGuideDeleteTargetWithObjId(objId);
  }
  void QMGuideResetLayer(int layer) override {
    if (to) to->QMGuideResetLayer(layer);
  }
  void QMGuideTargetEventHandler(std::int64_t targetId) override {
    if (to) to->QMGuideTargetEventHandler(targetId);
  }
  void QMGuideObjEventHandler(int objId) override {
    if (to) to->QMGuideObjEventHandler(objId);
  }
  void QMGuideSetStatusWithQuest(std::optional<std::int64_t> taskId,
                                 std::optional<std::int64_t> state) override {
    if (to) to->QMGuideSetStatusWithQuest(taskId, state);
  }
  void QMGuideReachGuide(std::int64_t guideId) override {
    if (to) to->QMGuideReachGuide(guideId);
  }
};

}  // namespace qm
