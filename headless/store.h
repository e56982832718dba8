// The key-value settings store and the protected store of saved accounts.
#pragma once

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Store {
 public:
  void bind(Host& host, HeadlessHost& owner);
};

}  // namespace qm::headless
