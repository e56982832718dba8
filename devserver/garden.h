// The local test server's gardens: each character's garden on the server clock (its level and
// experience, farm level, plots with their herbs ripening, the seed store, the tree's charges
// and cool-down) with the day's charges and thefts counted. It answers the garden messages
// 5800-5821: loading the own garden or a friend's or a robot's, charging and gaining the tree,
// harvesting and stealing, planting from the store, quickening, uprooting, buying seeds, the
// farm upgrade, and the friend strip's list (in versioned batches) and statuses, with the
// result codes of each reply. Money and diamonds move through the character service, which
// sends the character's detail.
//
// The plots text of a load is one record a planted plot, joined by ";": plot, seed, seconds
// until ripe (0 ripe) and the produce left, joined by ",".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct GardenPlot {
  std::int64_t seed = 0;               // 0 empty
  std::int64_t planted = 0, ripe = 0;  // server seconds
  std::int64_t produce = 0, taken = 0;
  bool quickened = false;
  std::set<std::int64_t> thieves;
};

struct GardenSheet {
  int level = 1;
  std::int64_t exp = 0;
  int farm = 1;
  std::map<int, GardenPlot> plots;             // by plot number
  std::map<std::int64_t, std::int64_t> store;  // seed -> count
  int treeCharges = 0;
  std::int64_t nextCharge = 0;  // server second the owner may charge again
  std::int64_t day = -1;        // the day the counts below are for
  int selfCharges = 0;
  int friendCharges = 0;           // charges friends gave the tree today
  int gained = 0;                  // the tree was gained today
  std::set<std::int64_t> charged;  // gardens this character charged today
};

inline void describe(RecordIo& io, GardenPlot& p) {
  io("seed", p.seed)("planted", p.planted)("ripe", p.ripe)("produce", p.produce)("taken", p.taken)(
      "quickened", p.quickened)("thieves", p.thieves);
}
inline void describe(RecordIo& io, GardenSheet& s) {
  io("level", s.level)("exp", s.exp)("farm", s.farm)("plots", s.plots)("store", s.store)(
      "treeCharges", s.treeCharges)("nextCharge", s.nextCharge)("day", s.day)(
      "selfCharges", s.selfCharges)("friendCharges", s.friendCharges)("gained", s.gained)(
      "charged", s.charged);
}

// A character the strip lists: id, sex (3 a robot player), class and level.
struct GardenFriend {
  std::int64_t charId = 0;
  int sex = 0, job = 1, level = 1;
};

class GardenService {
 public:
  // The characters, their money and details come from the character service.
  explicit GardenService(CharacterService& chars);
  // A service whose character is given by me and send_detail (a test's).
  GardenService() = default;
  // Scripts 5800-5820 on the gateway.
  void serve_on(Gateway& gateway);

  // A character's garden, as of server time now (the day's counts renewed).
  GardenSheet& sheet(std::int64_t charId, std::int64_t now);
  // The plots text of a garden at server time now.
  static std::string plots_text(const GardenSheet& s, std::int64_t now);

  // A session's command: "garden-level N" sets the own garden's level.
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  // The characters whose gardens the own character may visit (the own one not among them).
  std::function<std::vector<GardenFriend>(std::int64_t charId)> friends_of = [](std::int64_t) {
    return std::vector<GardenFriend>{};
  };
  // The name of a garden's owner who is not the own character.
  std::function<std::string(std::int64_t charId)> name_of = [](std::int64_t) {
    return std::string();
  };
  // Friend list entries per 5817 batch.
  int batch_size = 4;
  // What a new own garden starts with, and a garden of someone else (its herbs ripe).
  GardenSheet start;
  GardenSheet others_start = ripe_garden();
  // Someone else's garden: level 20, with four ripe herbs to steal from.
  static GardenSheet ripe_garden();

  static constexpr int kStoreKinds = 20;  // distinct seeds the store holds

 private:
  void load(Gateway& g, int conn, std::int64_t charId);
  void tree(Gateway& g, int conn, std::int64_t charId);
  void herb(Gateway& g, int conn, std::int64_t charId, std::int64_t idx);
  void plant(Gateway& g, int conn, std::int64_t seed, std::int64_t idx);
  void quicken(Gateway& g, int conn, std::int64_t idx);
  void uproot(Gateway& g, int conn, std::int64_t idx);
  void buy(Gateway& g, int conn, std::int64_t seed, std::int64_t count);
  void farm(Gateway& g, int conn);
  void friend_list(Gateway& g, int conn);
  void statuses(Gateway& g, int conn, const std::string& ids);
  bool may_visit(std::int64_t viewer, std::int64_t owner) const;
  int status_for(std::int64_t viewer, std::int64_t owner, std::int64_t now);
  void gain_exp(GardenSheet& s);

  std::int64_t next_version_ = 1;
  PerCharacter<GardenSheet> sheets_{"garden"};
};

}  // namespace qm::devserver
