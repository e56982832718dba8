// A world for the social tests: a logic connected to the test host's gateway, in the game
// scene with a character selected, the server clock set.
#pragma once

#include <string>
#include <vector>

#include "social/social.h"
#include "testsupport/world.h"

namespace qm::test {

inline constexpr std::int64_t kSocialMe = 7001;

class SocialWorld : public World {
 public:
  SocialWorld() {
    use_plain_connect_slots();
    hh.server_seconds = 1'000'000;
    fd = connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    L.g.globalCharId = kSocialMe;
    L.g.globalBeInGameScene = true;
  }
  Friends& friends() { return L.social.friends; }
  Share& share() { return L.social.share; }

  // A friend record literal.
  static std::string rec(const std::string& name, int online, int job, int level, int power = 100,
                         int addtime = 1, std::int64_t charId = 0) {
    return "{name=\"" + name + "\",level=" + std::to_string(level) + ",job=" + std::to_string(job) +
           ",union=\"\",power=" + std::to_string(power) + ",isonline=" + std::to_string(online) +
           ",addtime=" + std::to_string(addtime) + ",charId=" + std::to_string(charId) + ",sex=0}";
  }
  // A list literal of record literals.
  static std::string list(const std::vector<std::string>& recs) {
    std::string out = "{";
    for (std::size_t k = 0; k < recs.size(); ++k) {
      if (k) out += ",";
      std::string q;
      for (char c : recs[k]) {
        if (c == '"') q += '\\';
        q += c;
      }
      out += "\"" + q + "\"";
    }
    return out + "}";
  }
  void packet(std::int64_t version, std::int64_t total, const std::vector<std::string>& recs,
              int type = 1) {
    deliver(1801, {{"charId", Value(kSocialMe)},
                   {"type", Value(type)},
                   {"version", Value(version)},
                   {"totalCount", Value(total)},
                   {"list", Value(list(recs))}});
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  int shown(const std::string& text) const {
    return static_cast<int>(hh.screen.find_by_text(text).size());
  }
  // Runs frames until the pop-up queue has opened what waits in it.
  void settle() {
    for (int k = 0; k < 5; ++k) frame();
  }

  int fd = -1;
};

}  // namespace qm::test
