// The dungeons' test world: a logic connected to the test gateway, a character of class 1 at
// level 30 in the walking scene, and the screens' parts found by their pictures and texts.
#pragma once

#include <string>
#include <utility>

#include "dungeons/dungeon_messages.h"
#include "items/bag_protocol.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm::test {

class DungeonWorld : public World {
 public:
  explicit DungeonWorld(Options o = {}) : World(std::move(o)) {
    use_plain_connect_slots();
    hh.server_seconds = 1'800'000'000;
    fd = connect();
    L.g.globalFd = fd;
    auto& c = L.golbalCharData();
    c.lv = 30;
    c.classId = 1;
    c.vipLevel = 0;
    c.vp = 100;
    c.money = 100000;
    c.avatarId = 100000;
    L.g.globalBeInGameScene = true;
    L.g.globalFinishCreatedLeadChar = true;
  }
  // A score list: dungeons 12001..12049, the first `passed` passed with `stars` stars, the
  // area reward flags of the pages' seventh dungeons "0" unless taken lists them.
  static std::string scores(int passed, int stars = 3, std::string taken = "") {
    std::string s;
    for (int d = 12001; d <= 12049; ++d) {
      bool p = d - 12000 <= passed;
      bool t = taken.find(std::to_string(d)) != std::string::npos;
      s += std::to_string(d) + "," + (p ? std::to_string(stars) : "0") + "," + (p ? "1" : "0") +
           "," + (t ? "1" : "0") + "|";
    }
    return s;
  }
  void open_map(const std::string& list) {
    deliver(fb_ids::S2C_QueryFb, {{"result", 0}, {"scorelist", list}});
  }
  void bag(const std::string& items) { deliver(protBagGetAllItemEx_S2C_Id, {{"itemStr", items}}); }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  // The icon of a dungeon on the map (its tag is the dungeon id).
  int icon(int dungeon) const {
    for (int id : hh.screen.find_by_handler("QMClickDuplicate")) {
      const auto* n = hh.screen.node(id);
      if (n && n->tag == dungeon) return id;
    }
    return 0;
  }
  int reward_button(int dungeon) const {
    for (int id : hh.screen.find_by_handler("QMClickDuplicateArenaReward")) {
      const auto* n = hh.screen.node(id);
      if (n && n->tag == 6000 + dungeon) return id;
    }
    return 0;
  }
  int fd = -1;
};

}  // namespace qm::test
