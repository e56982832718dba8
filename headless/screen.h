// The screen: the object tree of every on-screen object, queried and dumped by tests.
#pragma once

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Screen {
 public:
  void bind(Host& host, HeadlessHost& owner);
};

}  // namespace qm::headless
