// Real non-blocking TCP sockets over POSIX.
#pragma once

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Sockets {
 public:
  void bind(Host& host, HeadlessHost& owner);
};

}  // namespace qm::headless
