// Shared by the bag's tests: a started logic in the headless host whose gateway connection is
// faked at the socket operations, recording every message the logic sends, and a way to hand
// the logic a message as if the server had sent it.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::testing_bag {

struct SentMessage {
  int id = 0;
  std::map<std::string, Value> fields;
  std::int64_t i(const std::string& f) const {
    auto it = fields.find(f);
    return it == fields.end() ? -999 : it->second.as_int(-999);
  }
};

class BagWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    Host& h = hh.host;
    h.CQMClientSockCreate = [] { return 1; };
    h.CQMClientSockConnect = [](int, const std::string&, int) { return 1; };
    h.CQMNetCheckEventConnect = [](int) { return 1; };
    h.CQMNetCheckEventRecv = [](int) { return 0; };
    h.CQMSocketRecv = [](int, HostAddr, int) { return 0; };
    h.CQMSocketSend = [](int, HostAddr, int length) { return length; };
    h.CQMSerializeProt = [this](HostAddr, int room, int, int id, const Message& m) {
      SentMessage s{id, {}};
      for (std::size_t k = 0; k < m.schema().fields().size(); ++k) {
        s.fields[m.schema().fields()[k].name] = m.at(static_cast<int>(k));
      }
      sent.push_back(std::move(s));
      return room > 0 ? 1 : 0;
    };
    logic = std::make_unique<Logic>(hh.host);
    hh.attach(logic.get());
    logic->start();
    fd = logic->net.QMNetStart("127.0.0.1", 9);
    for (int k = 0; k < 3; ++k) frame();
    auto c = logic->net.connection(fd);
    ASSERT_TRUE(c && c->open) << "the faked gateway connection did not open";
    logic->g.globalFd = fd;
    logic->g.globalCharId = kMe;
    CharData& me = logic->character.golbalCharData;
    me.classId = 2;
    me.lv = 30;
    me.reikiLv = 0;
    me.vipLevel = 0;
    sent.clear();
    hh.screen.toasts.clear();
  }

  void frame() {
    hh.advance_ms(16);
    hh.frame();
  }

  // Hands the logic message id with the given fields (the others at their defaults).
  void deliver(int id, std::initializer_list<std::pair<std::string_view, Value>> fields = {}) {
    Message* m = logic->net.QMProtGet(id);
    ASSERT_NE(m, nullptr) << id;
    *m = *logic->net.QMProtGetBase(id);
    m->set(fields);
    const MsgHandler* h = logic->net.QMProtGetHandler(id);
    ASSERT_NE(h, nullptr) << id;
    (*h)(fd, *m);
  }

  std::vector<SentMessage> sent_of(int id) const {
    std::vector<SentMessage> out;
    for (const auto& s : sent) {
      if (s.id == id) out.push_back(s);
    }
    return out;
  }
  // The k-th message of id sent; a failure and an empty record when there is none.
  SentMessage sent_one(int id, std::size_t k = 0) const {
    auto all = sent_of(id);
    if (k < all.size()) return all[k];
    ADD_FAILURE() << "message " << id << " #" << k << " was not sent";
    return {};
  }
  std::vector<int> sent_ids() const {
    std::vector<int> out;
    for (const auto& s : sent) out.push_back(s.id);
    return out;
  }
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
  headless::HeadlessHost hh;
  std::unique_ptr<Logic> logic;
  std::vector<SentMessage> sent;
  int fd = -1;
};

}  // namespace qm::testing_bag
