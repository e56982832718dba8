/*
 * Keeps the guide's pointers by object, and marks each on its sprite for the dump. The logic shows
 * and hides them through CQMGuideRender; a touch travels back through the screen's touched hook to
 * the logic.
 */
#include "headless/guide_host.h"

#include "headless/headless_host.h"
#include "host/ops_guide.h"

namespace qm::headless {

void GuideHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  h.guide.CQMGuideRender = [this](int object, int type, const std::string& description, int flag,
                                  std::optional<int> layer, std::optional<int> node) {
    ++renders;
    // Flag 0 shows a pointer, replacing one already on the object; any other value hides it.
    if (flag == 0) {
      pointers_[object] = {object, type, description, layer, node};
      owner_->screen.set_extra(object, "guide",
                               "pointer " + std::to_string(type) + " \"" + description + "\"");
    } else {
      pointers_.erase(object);
      owner_->screen.set_extra(object, "guide", "");
    }
  };
  h.guide.CQMMoveAndTalkWithNpc = [this](std::int64_t npc, int tx, int ty) {
    npc_walks.push_back({npc, tx, ty});
    // The hero walks up to the NPC; on arrival the scene opens its dialogue.
    if (const Figure* f = owner_->scene.find(FigureKind::Npc, npc)) {
      owner_->scene.touch_figure(f->id);
    } else {
      owner_->scene.walk_leader_to(tx, ty);
    }
  };
  o.screen.touched = [this](int id) { touched(id); };
}

std::vector<GuidePointer> GuideHost::pointers() const {
  std::vector<GuidePointer> out;
  for (const auto& [id, p] : pointers_) {
    // Pointers of vanished objects are passed over here, not erased.
    if (owner_->screen.exists(id)) out.push_back(p);
  }
  return out;
}

const GuidePointer* GuideHost::pointer_on(int object) const {
  auto it = pointers_.find(object);
  if (it == pointers_.end() || !owner_->screen.exists(object)) return nullptr;
  // Points into the map, so it holds only until that pointer is hidden.
  return &it->second;
}

// A touch on an object that shows a pointer, or on a control inside one, tells the guide.
void GuideHost::touched(int id) {
  const Screen& s = owner_->screen;
  // Climbs from the touched node towards its layer, and the nearest pointer wins: a touch on a
  // button inside a marked window reports the window.
  for (const Node* n = s.node(id); n && n->kind != Kind::Layer; n = s.node(n->parent)) {
    if (pointers_.count(n->id)) {
      owner_->call("QMGuideObjEventHandler", {Value(n->id)});
      // Leaves at once, as the logic may have removed the node.
      return;
    }
  }
}

}  // namespace qm::headless
