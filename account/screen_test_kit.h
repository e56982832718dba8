// A small world for the account screens' tests: the headless host with the account web
// requests recorded instead of sent, a logic started on it, and the few acts a player does.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"

namespace qm::testkit {

struct WebCall {
  std::string kind, address;
  // The value of a query key as placed in the address ("" when absent).
  std::string query(const std::string& key) const {
    std::size_t q = address.find('?');
    if (q == std::string::npos) return {};
    std::string rest = address.substr(q + 1);
    std::size_t at = 0;
    while (at <= rest.size()) {
      std::size_t end = rest.find('&', at);
      std::string pair = rest.substr(at, end == std::string::npos ? std::string::npos : end - at);
      if (pair.rfind(key + "=", 0) == 0) return pair.substr(key.size() + 1);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    return {};
  }
};

class ScreenWorld {
 public:
  explicit ScreenWorld(int cid = 100) {
    hh.web.market_cid = cid;
    hh.host.CQMLIRegister = [this](const std::string& kind, const std::string&, const std::string&,
                                   const std::string&, const std::string& address) {
      web.push_back(WebCall{kind, address});
    };
    logic = std::make_unique<Logic>(hh.host);
    hh.attach(logic.get());
  }
  ScreenWorld(const ScreenWorld&) = delete;
  ScreenWorld& operator=(const ScreenWorld&) = delete;

  Logic& L() { return *logic; }
  headless::Screen& screen() { return hh.screen; }
  void start() { logic->start(); }

  // Writes saved slot k as the store holds it.
  void save_slot(int k, const std::string& account, const std::string& psw) {
    hh.host.CQMSetDefaultBool("accountInfo" + std::to_string(k), true);
    hh.host.CQMSetDefaultString("account" + std::to_string(k), account);
    hh.host.CQMSetDefaultString("psw" + std::to_string(k), psw);
  }
  // The host delivers an account web reply.
  void reply(const std::string& kind, const std::string& body) {
    hh.call("QMHandleLogIn", {body, kind});
  }
  const WebCall* last_web(const std::string& kind) const {
    for (auto it = web.rbegin(); it != web.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
  int web_count(const std::string& kind) const {
    int n = 0;
    for (const auto& w : web) n += w.kind == kind ? 1 : 0;
    return n;
  }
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
  bool touch(const std::string& handler) {
    auto ids = with_handler(handler);
    return !ids.empty() && hh.screen.touch(ids.front());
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

  headless::HeadlessHost hh;
  std::vector<WebCall> web;
  std::unique_ptr<Logic> logic;
};

}  // namespace qm::testkit
