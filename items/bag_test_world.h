// Shared by the bag's tests: a started logic on the test host (testsupport/world.h), connected
// to the test server's gateway, with the player's character set. Messages are delivered over
// the wire and what the logic sent is read back from the gateway, fields by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/items.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm::testing_bag {

class BagWorld : public ::testing::Test {
 protected:
  // What the logic sent since the last clear, as the tests name it.
  struct SentLog {
    test::World& w;
    void clear() { w.clear_sent(); }
    bool empty() { return w.sent().empty(); }
  };

  void SetUp() override {
    fd = world.connect();
    ASSERT_GT(fd, 0) << "the gateway connection did not open";
    logic->g.globalFd = fd;
    logic->g.globalCharId = kMe;
    CharData& me = logic->golbalCharData();
    me.classId = 2;
    me.lv = 30;
    me.reikiLv = 0;
    me.vipLevel = 0;
    sent.clear();
    hh.screen.toasts.clear();
  }

  void frame() { world.frame(); }

  // The gateway sends the logic message id with the given fields (the others at their
  // defaults) and the logic reads it.
  void deliver(int id, const devserver::Fields& fields = {}) { world.deliver(id, fields); }

  std::vector<test::Sent> sent_of(int id) { return world.sent(id); }
  // The k-th message of id sent; a failure and an empty record when there is none.
  test::Sent sent_one(int id, std::size_t k = 0) { return world.sent_one(id, k); }
  std::vector<int> sent_ids() { return world.sent_ids(); }
  std::vector<std::string> toast_texts() const {
    std::vector<std::string> out;
    for (const auto& t : hh.screen.toasts) out.push_back(t.text);
    return out;
  }
  Items& items() { return logic->items; }
  BagLogic& bag() { return logic->items.bag; }

  static std::string detail(int tm, int piece, const std::string& suit = "n", int level = 0,
                            const std::string& gems = "n", int price = 100) {
    return std::to_string(tm) + ";" + std::to_string(piece) + ";10;5;" + std::to_string(level) +
           ";" + std::to_string(price) + ";" + gems + ";" + suit + ";n";
  }

  static constexpr std::int64_t kMe = 2000001;
  test::World world;
  headless::HeadlessHost& hh = world.hh;
  Logic* logic = world.logic.get();
  SentLog sent{world};
  int fd = -1;
};

}  // namespace qm::testing_bag
