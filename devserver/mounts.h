// The local test server's mounts: each character's unlocked mounts with their stage and level
// and the ridden one. It answers the mount data, unlocking, training (buying the shortfall of
// fragments with diamonds as a quick purchase does), ranking up and riding, with the error
// results when materials, diamonds or the mount's state do not allow it; consumed materials
// leave the bag with its removal push, and a ride changes the mount the scene shows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"

namespace qm::devserver {

struct MountState {
  int up = 1;
  int lv = 0;
};

struct MountSheet {
  std::map<int, MountState> unlocked;  // by mount id
  int ridden = 0;                      // 0: none
};
inline void describe(RecordIo& io, MountState& m) {
  io("up", m.up)("lv", m.lv);
}
inline void describe(RecordIo& io, MountSheet& s) {
  io("unlocked", s.unlocked)("ridden", s.ridden);
}

class MountsService {
 public:
  // The characters' diamonds come from the character service, which sends their details after
  // a quick purchase; the materials from the bag service.
  MountsService(CharacterService& chars, BagService& bag);
  // A service whose character and bag are given by me and bag (a test's).
  MountsService() = default;
  // Scripts 58000-58010 on the gateway.
  void serve_on(Gateway& gateway);

  // The sheet of a connection's character (made on first use).
  MountSheet& sheet(int conn);
  // The mount the connection's character rides, 0 for none.
  std::int64_t ridden(int conn);
  // The ridedata text of a sheet.
  static std::string ride_data(const MountSheet& s);

  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  BagService* bag = nullptr;
  // After a ride: the scene shows the player on the new mount.
  std::function<void(Gateway&, int conn, std::int64_t mount)> on_ride = [](Gateway&, int,
                                                                           std::int64_t) {};
  // What a new character starts with.
  MountSheet start;

 private:
  std::int64_t held(int conn, std::int64_t itemId) const;
  void take(Gateway& g, int conn, std::int64_t itemId, std::int64_t count);
  std::int64_t unlock(Gateway& g, int conn, int id);
  std::int64_t train(Gateway& g, int conn, int id);
  std::int64_t rank_up(Gateway& g, int conn, int id);
  std::int64_t ride(int conn, int id);

  PerCharacter<MountSheet> sheets_{"mounts"};  // by character id
};

}  // namespace qm::devserver
