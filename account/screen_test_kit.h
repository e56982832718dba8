// A small world for the account screens' tests: the test host (testsupport/world.h) with the
// account web requests recorded instead of sent, a logic on it started by start(), and the few
// acts a player does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/ops_account.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm::testkit {

using test::WebCall;

class ScreenWorld {
 public:
  explicit ScreenWorld(int cid = 100) { hh.web.market_cid = cid; }
  ScreenWorld(const ScreenWorld&) = delete;
  ScreenWorld& operator=(const ScreenWorld&) = delete;

  Logic& L() { return world.L; }
  headless::Screen& screen() { return hh.screen; }
  void start() { world.L.start(); }
  // Connects the logic to the test server's gateway without the login road's greeting, so the
  // messages the screens send reach the gateway.
  void connect() {
    world.use_plain_connect_slots();
    world.connect();
  }

  // Writes saved slot k as the store holds it.
  void save_slot(int k, const std::string& account, const std::string& psw) {
    hh.host.account.CQMSetDefaultBool("accountInfo" + std::to_string(k), true);
    hh.host.account.CQMSetDefaultString("account" + std::to_string(k), account);
    hh.host.account.CQMSetDefaultString("psw" + std::to_string(k), psw);
  }
  // The host delivers an account web reply.
  void reply(const std::string& kind, const std::string& body) { world.reply_web(kind, body); }
  // The gateway sends the logic a message (connecting first when needed).
  void deliver(int id, const devserver::Fields& fields = {}) {
    if (!world.connected()) connect();
    world.deliver(id, fields);
  }
  // The last message of id the logic sent, fields by name; a failure when there is none.
  test::Sent sent(int id) {
    auto all = world.sent(id);
    if (!all.empty()) return all.back();
    ADD_FAILURE() << "message " << id << " was not sent";
    return {};
  }
  const WebCall* last_web(const std::string& kind) const { return world.last_web(kind); }
  int web_count(const std::string& kind) const { return world.web_count(kind); }
  bool toasted(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  // The shown nodes whose touch (or any) handler has that name.
  std::vector<int> with_handler(const std::string& name) {
    std::vector<int> out;
    for (int id : hh.screen.find_by_handler(name)) {
      if (hh.screen.shown(id)) out.push_back(id);
    }
    return out;
  }
  // Touches, with a finger, the one shown control whose touch handler has that name.
  ::testing::AssertionResult touch(const std::string& handler) {
    return test::touch_handler(hh.screen, handler);
  }
  bool shown_picture(const std::string& picture) {
    for (int id : hh.screen.find_by_picture(picture)) {
      if (hh.screen.shown(id)) return true;
    }
    return false;
  }
  std::vector<int> edit_boxes() {
    std::vector<int> out;
    for (int id : hh.screen.find_by_kind(headless::Kind::EditBox)) {
      if (hh.screen.shown(id)) out.push_back(id);
    }
    return out;
  }
  std::string text_of(int id) {
    const headless::Node* n = hh.screen.node(id);
    return n ? n->text : std::string();
  }

  test::World world{test::World::Options{false, true}};
  headless::HeadlessHost& hh = world.hh;
  std::vector<WebCall>& web = world.web_calls;
  std::unique_ptr<Logic>& logic = world.logic;
};

}  // namespace qm::testkit
