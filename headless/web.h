// Account web requests over HTTP, digests and signatures.
#pragma once

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Web {
 public:
  void bind(Host& host, HeadlessHost& owner);
};

}  // namespace qm::headless
