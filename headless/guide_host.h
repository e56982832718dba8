// The headless host's part of the new-player guide and the assistant screen: the guide pointer
// on an object (kept here, and shown in the screen's dump on the object), the touch on an
// object that shows a pointer reported back to the logic, and a record of the walks to NPCs
// the assistant asks for, so that a test reads what was asked of the host.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

struct GuidePointer {
  int object = 0;
  int type = 0;
  std::string description;
  std::optional<int> layer, node;
};

struct NpcWalk {
  std::int64_t npc = 0;
  int tx = 0, ty = 0;
};

class GuideHost {
 public:
  void bind(Host& host, HeadlessHost& owner);
  // The pointers standing now, by object; a pointer whose object is gone has gone with it.
  std::vector<GuidePointer> pointers() const;
  const GuidePointer* pointer_on(int object) const;

  int renders = 0;  // every show and hide asked
  std::vector<NpcWalk> npc_walks;

 private:
  void touched(int id);
  Host* host_ = nullptr;
  HeadlessHost* owner_ = nullptr;
  std::map<int, GuidePointer> pointers_;
};

}  // namespace qm::headless
