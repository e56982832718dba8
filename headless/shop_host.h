// The headless host's part of the shops: it keeps the recharge product rows the logic hands
// it and replays them, and stands in for the channel's payment by recording the product each
// payment was started for. It credits nothing: diamonds come only from the server's 9008.
#pragma once

#include <string>
#include <vector>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class ShopHost {
 public:
  void bind(Host& host, HeadlessHost& owner);

  // The stored rows, seven fields each in the server's order: product id, diamonds, money,
  // restock time, discount mark, time key, product icon.
  std::vector<std::vector<std::string>> rows;
  // The product ids whose payment was started, in order.
  std::vector<std::string> payments;
  // The unit of the channel's money.
  std::string money_unit = "元";
};

}  // namespace qm::headless
