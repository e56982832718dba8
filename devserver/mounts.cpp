/*
 * Answers a client's mount requests by changing the mount sheet of the character behind the
 * connection. The handlers set up in serve_on read the mount id, let unlock, train, rank_up or
 * ride do the work, and send back its result, 0 for success. These steps check the sheet and the
 * mount tables before the materials and change the sheet last, so a refusal leaves the mounts as
 * they were. Materials are counted and removed in the bag the service points to, while diamonds
 * come off the character's own sheet.
 */
#include "devserver/mounts.h"

#include <algorithm>

#include "growth/mount_messages.h"
#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/item_tables.h"
#include "model/mount_data.h"

namespace qm::devserver {

namespace {

constexpr std::int64_t kUnlockError = 5800301, kUnlockShort = 5800302;
constexpr std::int64_t kTrainError = 5800503, kDiamondShort = 5800508;
constexpr std::int64_t kRideError = 5800705;
constexpr std::int64_t kRankError = 5801006, kRankShort = 5801007;

const DataRide& data() {
  return DataRide::standard();
}

// Level within the current stage, 0 to 10, from lv, which runs on across stages: 11 shows as 1
// again. The last level of a block turns to 0 once the stage has moved past it: lv 10 shows 10 at
// up 1 but 0 at up 2, as (10 - 1) / 10 + 1 equals 2 - 1. This makes train and rank_up take turns:
// 10 stops training and allows the rank-up, which brings it back to 0.
int shown_level(int lv, int up) {
  if (lv <= 0) return 0;
  int shown = (lv - 1) % 10 + 1;
  return shown == 10 && (lv - 1) / 10 + 1 == up - 1 ? 0 : shown;
}

std::int64_t price_of(std::int64_t itemId) {
  if (const ItemRow* r = data_item_Item(itemId)) return r->item_low_price;
  if (const MountMaterialRow* m = mount_material(itemId)) return m->item_low_price;
  return 0;
}

}  // namespace

// The lambdas keep a reference to chars and bag keeps the address of b, so both services must
// outlive this one.
MountsService::MountsService(CharacterService& chars, BagService& b) : bag(&b) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

MountSheet& MountsService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  std::int64_t id = c ? c->charId : 0;
  return sheets_.of(id, start);
}

std::int64_t MountsService::ridden(int conn) {
  return sheet(conn).ridden;
}

std::string MountsService::ride_data(const MountSheet& s) {
  std::vector<RideRecord> recs;
  for (const auto& [id, m] : s.unlocked) recs.push_back({id, m.up, m.lv, id == s.ridden ? 1 : 0});
  return format_ride_data(recs);
}

std::int64_t MountsService::held(int conn, std::int64_t itemId) const {
  if (!bag) return 0;
  std::int64_t n = 0;
  for (const BagItemEntry& e : bag->contents(conn).items) {
    if (e.id == itemId) n += e.count;
  }
  return n;
}

// Removes up to count pieces in bag order, with one removal push per stack touched because each
// stack has its own bind value. Running short is not reported, so callers check held first. Taking
// 10 from stacks of 7 and 5 pushes 7 and 3, erases the first stack and leaves 2 in the second.
void MountsService::take(Gateway& g, int conn, std::int64_t itemId, std::int64_t count) {
  if (!bag) return;
  auto& items = bag->contents(conn).items;
  for (auto it = items.begin(); it != items.end() && count > 0;) {
    if (it->id != itemId) {
      ++it;
      continue;
    }
    std::int64_t n = std::min(count, it->count);
    g.send(conn, protBagItemDel_S2C_Id, {{"delstr", format_item_stacks({{itemId, n, it->bind}})}});
    it->count -= n;
    count -= n;
    it = it->count <= 0 ? items.erase(it) : it + 1;
  }
}

std::int64_t MountsService::unlock(Gateway& g, int conn, int id) {
  MountSheet& s = sheet(conn);
  const RideBaseRow* row = data().base(id);
  if (!row || s.unlocked.count(id)) return kUnlockError;
  if (held(conn, row->unlockItem) < row->unlockCount) return kUnlockShort;
  take(g, conn, row->unlockItem, row->unlockCount);
  s.unlocked[id] = MountState{};
  return 0;
}

std::int64_t MountsService::train(Gateway& g, int conn, int id) {
  MountSheet& s = sheet(conn);
  auto it = s.unlocked.find(id);
  if (it == s.unlocked.end() || shown_level(it->second.lv, it->second.up) == 10) return kTrainError;
  // The row is looked up by the level to be reached, not the present one, so training also ends
  // where the table does.
  const RideFosterRow* row = data().foster(id, it->second.lv + 1);
  if (!row) return kTrainError;
  std::int64_t have = held(conn, row->fragItem);
  std::int64_t shortfall = std::max<std::int64_t>(0, row->fragCount - have);
  if (shortfall > 0) {
    CharacterSheet* c = me(conn);
    std::int64_t cost = shortfall * price_of(row->fragItem);
    if (!c || c->diamond < cost) return kDiamondShort;
    c->diamond -= cost;
    send_detail(g, conn);
  }
  // Only what the bag really holds is taken, the bought pieces never pass through it. With 8
  // needed and 5 held, the shortfall is 3 and 5 are taken.
  take(g, conn, row->fragItem, row->fragCount - shortfall);
  ++it->second.lv;
  return 0;
}

std::int64_t MountsService::rank_up(Gateway& g, int conn, int id) {
  MountSheet& s = sheet(conn);
  auto it = s.unlocked.find(id);
  if (it == s.unlocked.end() || shown_level(it->second.lv, it->second.up) != 10 ||
      it->second.up >= kMountStageTop) {
    return kRankError;
  }
  const RideRankRow* row = data().rank(id, it->second.up + 1);
  if (!row) return kRankError;
  if (held(conn, row->rankItem) < row->rankCount) return kRankShort;
  take(g, conn, row->rankItem, row->rankCount);
  ++it->second.up;
  return 0;
}

std::int64_t MountsService::ride(int conn, int id) {
  MountSheet& s = sheet(conn);
  // Choosing the mount already ridden is refused too, so on_ride fires only on a real change.
  if (!s.unlocked.count(id) || s.ridden == id) return kRideError;
  s.ridden = id;
  return 0;
}

void MountsService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  gateway.on(protRideDataReqId, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protRideDataBackId, {{"ridedata", ride_data(sheet(r.conn))}});
  });
  gateway.on(protRideUnlockReqId, [this](Gateway& g, const Received& r) {
    int id = static_cast<int>(r.i("rideId"));
    // The step runs before the reply is sent, so the bag's removal pushes go out ahead of the
    // result; the same holds for training and ranking up.
    std::int64_t result = unlock(g, r.conn, id);
    g.send(r.conn, protRideUnlockBackId, {{"rideId", id}, {"ridelv", 0}, {"result", result}});
  });
  gateway.on(protRideUpgradeReqId, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protRideUpgradeBackId,
           {{"result", train(g, r.conn, static_cast<int>(r.i("rideId")))}});
  });
  gateway.on(protRideUpStageReqId, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protRideUpStageBackId,
           {{"result", rank_up(g, r.conn, static_cast<int>(r.i("rideId")))}});
  });
  gateway.on(protRideReplaceReqId, [this](Gateway& g, const Received& r) {
    int id = static_cast<int>(r.i("rideId"));
    std::int64_t result = ride(r.conn, id);
    g.send(r.conn, protRideReplaceBackId, {{"result", result}});
    if (result == 0) on_ride(g, r.conn, id);
  });
}

}  // namespace qm::devserver
