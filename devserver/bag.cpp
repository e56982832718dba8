/*
 * Keeps a character's stacks, bag pieces and worn pieces and answers the bag requests of the
 * gateway. A handler fetches the contents for its connection, runs one private step such as wear,
 * take_off, use or sell, and then replies with that step's result code, 0 for done and a negative
 * number for a refusal. The steps check first and change the contents afterwards, so a refused
 * request leaves the bag as it was, and they send their pushes before the handler's reply. Pieces
 * are found by their own id, dId, while stacks are found by item id, mostly together with bind.
 */
#include "devserver/bag.h"

#include <algorithm>

#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "items/item_tables.h"

namespace qm::devserver {

namespace {

// One stack as text, made with the formatter of whole lists, so the add and delete pushes read the
// same as an entry of the login fill.
std::string item_text(std::int64_t id, std::int64_t count, std::int64_t bind) {
  return format_item_stacks({{id, count, bind}});
}

}  // namespace

void describe(RecordIo& io, RandomAttr& a) {
  io("type", a.type)("value", a.value)("star", a.star);
}
// Serves saving and loading alike. Only loading maps the id, so an old 30530 in a stored bag comes
// back as 31074 while saving writes what the bag holds.
void describe(RecordIo& io, BagItemEntry& e) {
  io("id", e.id)("count", e.count)("bind", e.bind);
  // A bag stored before a thing got its one id holds it under the id it is kept under now.
  if (io.reading()) e.id = kept_item_id(e.id);
}

// The piece's detail and its bind go side by side into one flat record; there is no nested record
// for the detail.
void describe(RecordIo& io, BagPiece& p) {
  EquipDetail& d = p.detail;
  io("id", d.id)("dId", d.dId)("basicScroe", d.basicScroe)("appendScroe", d.appendScroe);
  io("enhancedLevel", d.enhancedLevel)("price", d.price)("gem", d.gem)("hasGem", d.hasGem);
  io("suitId", d.suitId)("suit", d.suit)("suit_sent", d.suit_sent)("reikilv", d.reikilv);
  io("arr", d.arr)("bind", p.bind);
}

void describe(RecordIo& io, BagContents& c) {
  io("items", c.items)("pieces", c.pieces)("worn", c.worn);
}

// Fills the shared bag and the other character's worn pieces. Stack entries are id, count and
// bind. The pieces are numbered in the order they are made here: the bag's get 9001 to 9004, the
// worn ones 9005 to 9008 and the other character's 9009 to 9011, so changing this order changes
// the ids.
BagService::BagService() {
  bag.items = {{31230, 5, 0}, {31231, 2, 0}, {30001, 150, 0}, {31100, 3, 1},
               {31101, 1, 0}, {34000, 2, 0}, {32000, 1, 0},   {31300, 1, 0}};
  for (std::int64_t tm : {38011, 38020, 38006, 38053}) bag.pieces.push_back({new_piece(tm), 0});
  const std::pair<std::int64_t, std::int64_t> worn[] = {
      {1, 38000}, {2, 38001}, {3, 38021}, {7, 38005}};
  for (auto [slot, tm] : worn) bag.worn[slot] = {new_piece(tm), 1};
  BagPiece& robe = bag.worn[3];
  robe.detail.enhancedLevel = 3;
  // The gem list is as long as the template's RoleNum and may be empty, where writing entry 0
  // would be out of range.
  if (!robe.detail.gem.empty()) {
    robe.detail.gem[0] = 34001;
    robe.detail.hasGem = true;
  }
  // Made from the same counter as the own pieces, so no dId stands for both an own piece and one
  // of these.
  other.worn[1] = {new_piece(38030), 1};
  other.worn[2] = {new_piece(38031), 1};
  other.worn[3] = {new_piece(38060), 1};
}

// Returns a reference that the callers edit in place; none of them writes the bag back afterwards.
// While who gives no character, the connections share the one public bag.
BagContents& BagService::contents(int conn) {
  auto id = who(conn);
  return id ? sheets_.of(*id, bag) : bag;
}

// Builds a piece from its template's table rows; a template without a row gets zeros, no gem
// entries and no attributes. Pass the bag the piece will go into, so that its id is new there too.
EquipDetail BagService::new_piece(std::int64_t templateId, const BagContents* in) {
  // A kept bag may hold pieces of an earlier run: a new piece's id is above all of them.
  if (in) {
    // With the counter at 9012 and a kept piece 9020, the counter moves to 9021 and the new piece
    // takes that. The counter only rises, so a bag with lower ids changes nothing.
    for (const auto& p : in->pieces) next_piece_ = std::max(next_piece_, p.detail.dId + 1);
    for (const auto& [slot, p] : in->worn) next_piece_ = std::max(next_piece_, p.detail.dId + 1);
  }
  EquipDetail d;
  d.id = templateId;
  d.dId = next_piece_++;
  d.basicScroe = getEquipData__Score(templateId).value_or(0);
  d.price = getEquipData_Price(templateId).value_or(0);
  // One -1 for each place RoleNum gives. A negative number is raised to 0 first, since as an
  // unsigned size it would become huge.
  d.gem.assign(static_cast<std::size_t>(std::max(0, getEquipData_RoleNum(templateId).value_or(0))),
               -1);
  // No suit is 0 in the table but -1 in the detail.
  int suit = getEquipData_SuitId(templateId).value_or(0);
  d.suitId = suit == 0 ? -1 : suit;
  static constexpr std::int64_t kTypes[] = {2001, 2002, 2005, 2010};
  int n = getEquipData_AttCount(templateId).value_or(0);
  // The attributes are made up by rule: the types repeat after four, while value and star grow.
  // The first is type 2001 with value 10 and star 1, the fifth is type 2001 again with value 50
  // and star 5.
  for (int k = 0; k < n; ++k) d.arr.push_back({kTypes[k % 4], 10.0 * (k + 1), k + 1});
  return d;
}

// The order of a pair matters, because wear takes the first empty slot of the list. An unknown
// template or another position gives an empty list, which wear refuses with -4.
std::vector<std::int64_t> BagService::slots_of(std::int64_t templateId) {
  switch (getEquipData_Position(templateId).value_or(0)) {
    case 101:
      return {1};
    case 102:
      return {2};
    case 103:
      return {3};
    case 104:
      return {4};
    case 105:
      return {5, 6};
    case 106:
      return {7, 8};
    default:
      return {};
  }
}

// Joins the details with '|', the bag's pieces first in arrival order, then the worn ones by
// rising slot. No pieces give an empty text, not the word "empty".
std::string BagService::detail_list(const BagContents& c, bool withBag) const {
  std::string out;
  auto add = [&](const EquipDetail& d) {
    if (!out.empty()) out += '|';
    out += format_equip_detail(d);
  };
  if (withBag) {
    for (const auto& p : c.pieces) add(p.detail);
  }
  for (const auto& [slot, p] : c.worn) add(p.detail);
  return out;
}

// Pieces take one cell each and worn pieces none. A stack is one entry however large, so its cells
// are counted by rounding up: 150 of an item that stores 99 to a cell is (150 + 98) / 99 = 2
// cells. The floor of 1 keeps a store of 0 from dividing by zero.
int BagService::cells_used(const BagContents& bag) const {
  int n = static_cast<int>(bag.pieces.size());
  for (const auto& s : bag.items) {
    int store = std::max(1, getStaticData_Store(s.id).value_or(1));
    n += static_cast<int>((s.count + store - 1) / store);
  }
  return n;
}

// Ties the kept bags to the gateway's character store before the handlers that read them are set.
// The handlers hold this service by pointer, so it must live as long as the gateway may call them.
void BagService::serve_on(Gateway& g) {
  sheets_.keep_in(g.characters);
  g.on(protBagGetAllItemEx_C2S_Id, [this](Gateway& gw, const Received& r) {
    const BagContents& bag = contents(r.conn);
    // An empty list is sent as the word "empty", as in the two other list replies for pieces and
    // worn pieces.
    gw.send(
        r.conn, protBagGetAllItemEx_S2C_Id,
        {{"result", 0}, {"itemStr", bag.items.empty() ? "empty" : format_item_stacks(bag.items)}});
  });
  g.on(protBagGetAllEquipEx_C2S_Id, [this](Gateway& gw, const Received& r) {
    const BagContents& bag = contents(r.conn);
    std::vector<BagEquipEntry> list;
    for (const auto& p : bag.pieces) list.push_back({p.detail.id, p.detail.dId, p.bind});
    gw.send(r.conn, protBagGetAllEquipEx_S2C_Id,
            {{"result", 0}, {"itemStr", list.empty() ? "empty" : format_equip_list(list)}});
  });
  // The details of all pieces, cut into parts wherever the length falls.
  g.on(protEquipInfoGetAllEx_C2S_Id, [this](Gateway& gw, const Received& r) {
    const BagContents& bag = contents(r.conn);
    std::string all = detail_list(bag, true);
    // At least one part, so an empty bag still gets an answer, and no more parts than characters.
    // Rounding the step up makes the parts cover the whole text: 10 characters in 3 parts are cut
    // 4, 4 and 2.
    int parts = std::max(1, std::min<int>(detail_batches, static_cast<int>(all.size())));
    std::size_t step = (all.size() + parts - 1) / std::max(1, parts);
    for (int k = 0; k < parts; ++k) {
      // Rounding up can use the text up early: 5 characters in 4 parts have step 2, so the fourth
      // would start at 6. The start is held at the end, where substr gives an empty part instead
      // of throwing, and the announced batchCount still holds.
      std::string part = all.substr(std::min(all.size(), k * step), step);
      gw.send(r.conn, protEquipInfoGetAllEx_S2C_Id,
              {{"result", 0}, {"info", part}, {"batchCount", parts}});
    }
  });
  g.on(protEquipBagInfoGet_C2S_Id, [this](Gateway& gw, const Received& r) {
    const BagContents& bag = contents(r.conn);
    std::vector<WornEquipEntry> worn;
    for (const auto& [slot, p] : bag.worn) worn.push_back({p.detail.id, p.detail.dId, slot});
    gw.send(r.conn, protEquipBagInfoGet_S2C_Id,
            {{"result", 0}, {"equipBagInfo", worn.empty() ? "empty" : format_worn_list(worn)}});
  });
  g.on(protEquipBagInfoGetEx_C2S_Id, [this](Gateway& gw, const Received& r) {
    std::string slots;
    // Walks the same map as detail_list, so the first slot named belongs to the first detail, and
    // so on.
    for (const auto& [slot, p] : other.worn) {
      if (!slots.empty()) slots += '|';
      slots += std::to_string(slot);
    }
    gw.send(r.conn, protEquipBagInfoGetEx_S2C_Id,
            {{"result", 0}, {"equipInfoStr", detail_list(other, false)}, {"posStr", slots}});
  });
  g.on(protPutOnEquip_C2S_Id, [this](Gateway& gw, const Received& r) {
    std::int64_t slot = 0;
    // The slot stays 0 when wear refuses, as wear writes it only on success.
    std::int64_t result = wear(gw, r.conn, r.i("equipId"), std::nullopt, &slot);
    gw.send(r.conn, protPutOnEquip_S2C_Id, {{"position", slot}, {"result", result}});
  });
  g.on(protPutOnEquipEx_C2S_Id, [this](Gateway& gw, const Received& r) {
    std::int64_t slot = 0;
    std::int64_t result = wear(gw, r.conn, r.i("equipId"), r.i("pos"), &slot);
    gw.send(r.conn, protPutOnEquipEx_S2C_Id, {{"result", result}});
  });
  g.on(protPutOffEquip_C2S_Id, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, protPutOffEquip_S2C_Id, {{"result", take_off(gw, r.conn, r.i("equipId"))}});
  });
  g.on(protSellEquip_C2S_Id, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, protSellEquip_S2C_Id, {{"result", sell_equip(gw, r.conn, r.i("equipId"))}});
  });
  g.on(protUseItem_C2S_Id, [this](Gateway& gw, const Received& r) {
    std::int64_t used = 0;
    // On a refusal used stays 0, so the reply counts nothing as used.
    std::int64_t result = use(gw, r.conn, r.i("itemId"), r.i("count"), &used);
    constexpr std::int64_t kStaminaFull = 5000002;
    gw.send(r.conn, protUseItem_S2C_Id,
            {{"result", result},
             {"usedCount", used},
             {"errorCode", result == -5 ? kStaminaFull : 0},
             {"itemId", r.i("itemId")}});
  });
  g.on(protSellItem_C2S_Id, [this](Gateway& gw, const Received& r) {
    gw.send(r.conn, protSellItem_S2C_Id,
            {{"result", sell(gw, r.conn, r.i("itemId"), r.i("count"), r.i("bind"))}});
  });
  g.on(protPutOnBetterEquip_C2S_Id, [this](Gateway& gw, const Received& r) {
    // A putFlag other than 0 wears nothing and is answered with position 0 and result 0.
    if (r.i("putFlag") != 0) {
      gw.send(r.conn, protPutOnBetterEquip_S2C_Id, {{"position", 0}, {"result", 0}});
      return;
    }
    std::int64_t slot = 0;
    std::int64_t result = wear(gw, r.conn, r.i("equipId"), std::nullopt, &slot);
    if (slot == 0) slot = 1;  // a failure still names a slot, so its text shows
    gw.send(r.conn, protPutOnBetterEquip_S2C_Id, {{"position", slot}, {"result", result}});
  });
}

// The class is checked first, so a piece that fails both checks gives -2. At the default level 30,
// a use level of 30 passes and 31 gives -3.
std::int64_t BagService::unfit(int conn, std::int64_t templateId) {
  const Wearer by = wearer(conn).value_or(Wearer{classId, level});
  if (by.classId != 0 && !equip_class_allowed(templateId, by.classId)) return -2;
  if (by.level < getEquipData_UseLevel(templateId).value_or(0)) return -3;
  return 0;
}

// Moves a piece from the bag into a slot and the piece worn there back. Refusals are -1 for a
// piece not in the bag, unfit's -2 and -3, and -4 for a position without slots or a slot that is
// not its own. They come before the first change or push.
std::int64_t BagService::wear(Gateway& g, int conn, std::int64_t pieceId,
                              std::optional<std::int64_t> pos, std::int64_t* slotOut) {
  BagContents& bag = contents(conn);
  auto it = std::find_if(bag.pieces.begin(), bag.pieces.end(),
                         [&](const BagPiece& p) { return p.detail.dId == pieceId; });
  if (it == bag.pieces.end()) return -1;
  const std::int64_t tm = it->detail.id;
  if (std::int64_t refused = unfit(conn, tm)) return refused;
  std::vector<std::int64_t> slots = slots_of(tm);
  if (slots.empty()) return -4;
  std::int64_t slot = 0;
  if (pos) {
    if (std::find(slots.begin(), slots.end(), *pos) == slots.end()) return -4;
    slot = *pos;
  } else {
    // An empty slot of the position, else the one whose piece scores lowest.
    int lowest = 0;
    // An empty slot wins even after a filled one was noted. With rings scoring 50 in slot 7 and 40
    // in slot 8, slot 8 is taken; with equal scores, slot 7 stays. A slot of 0 means none is noted
    // yet.
    for (std::int64_t s : slots) {
      auto w = bag.worn.find(s);
      if (w == bag.worn.end()) {
        slot = s;
        break;
      }
      int score = getEquipData__Score(w->second.detail.id).value_or(0);
      if (slot == 0 || score < lowest) {
        slot = s;
        lowest = score;
      }
    }
  }
  // Copied first, as the erase makes the iterator unusable. One piece leaves the bag and at most
  // one comes back, so no free cell is needed.
  BagPiece piece = *it;
  bag.pieces.erase(it);
  g.send(conn, protBagEquipDel_S2C_Id, {{"equipIdTblStr", std::to_string(pieceId)}});
  std::optional<BagPiece> old;
  // The old piece is copied before the slot is overwritten, or it would be lost.
  if (auto w = bag.worn.find(slot); w != bag.worn.end()) old = w->second;
  bag.worn[slot] = piece;
  g.send(conn, protBodyPosEquipUpdate_S2C_Id, {{"pos", slot}, {"equipId", pieceId}});
  if (old) {
    bag.pieces.push_back(*old);
    g.send(conn, protBagEquipAdd_S2C_Id,
           {{"info", format_equip_detail(old->detail)}, {"bind", std::to_string(old->bind)}});
  }
  *slotOut = slot;
  return 0;
}

// Refuses with -1 a piece that is not worn and with -2 a full bag, since the piece needs a cell:
// of 40 cells, 39 used still pass.
std::int64_t BagService::take_off(Gateway& g, int conn, std::int64_t pieceId) {
  BagContents& bag = contents(conn);
  auto w = std::find_if(bag.worn.begin(), bag.worn.end(),
                        [&](const auto& e) { return e.second.detail.dId == pieceId; });
  if (w == bag.worn.end()) return -1;
  if (cells_used(bag) >= cells) return -2;
  // Piece and slot are copied before the erase, because the pushes after it still need them.
  BagPiece piece = w->second;
  std::int64_t slot = w->first;
  bag.worn.erase(w);
  g.send(conn, protBodyPosEquipUpdate_S2C_Id, {{"pos", slot}, {"equipId", 0}});
  bag.pieces.push_back(piece);
  g.send(conn, protBagEquipAdd_S2C_Id,
         {{"info", format_equip_detail(piece.detail)}, {"bind", std::to_string(piece.bind)}});
  return 0;
}

// The push names the count asked for, not what the stack held, so the callers make sure the stack
// has that many. A stack that runs out is erased, which leaves a caller's iterator into the items
// unusable.
void BagService::remove_stack(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                              std::int64_t bind) {
  BagContents& bag = contents(conn);
  auto it = std::find_if(bag.items.begin(), bag.items.end(),
                         [&](const BagItemEntry& e) { return e.id == itemId && e.bind == bind; });
  if (it == bag.items.end()) return;
  it->count -= count;
  if (it->count <= 0) bag.items.erase(it);
  g.send(conn, protBagItemDel_S2C_Id, {{"delstr", item_text(itemId, count, bind)}});
}

std::int64_t BagService::count_of(int conn, std::int64_t itemId) {
  std::int64_t n = 0;
  for (const BagItemEntry& e : contents(conn).items) {
    if (e.id == itemId) n += e.count;
  }
  return n;
}

// Takes from stacks of either bind in bag order, one push for each stack touched. Taking 4 from an
// unbound 2 and a bound 3 removes 2, then 2, and leaves 1 bound. The total is checked first, so
// nothing is taken on false.
bool BagService::take_items(Gateway& g, int conn, std::int64_t itemId, std::int64_t count) {
  if (count < 1 || count_of(conn, itemId) < count) return false;
  while (count > 0) {
    BagContents& bag = contents(conn);
    // Looked up again in each round, because remove_stack may have erased the last stack found.
    auto it = std::find_if(bag.items.begin(), bag.items.end(),
                           [&](const BagItemEntry& e) { return e.id == itemId; });
    if (it == bag.items.end()) break;
    const std::int64_t n = std::min(count, it->count);
    count -= n;
    remove_stack(g, conn, itemId, n, it->bind);
  }
  return true;
}

// Uses from the first stack of the item, whatever its bind, and the count must fit that one stack.
// *used is written only on success.
std::int64_t BagService::use(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                             std::int64_t* used) {
  BagContents& bag = contents(conn);
  auto it = std::find_if(bag.items.begin(), bag.items.end(),
                         [&](const BagItemEntry& e) { return e.id == itemId; });
  if (it == bag.items.end()) return -2;
  // In this column 0 allows the use; an item without a row counts as 1 and is refused.
  if (getStaticDataAllowUse(itemId).value_or(1) != 0) return -1;
  if (count < 1 || count > it->count) return -3;
  if (level < getStaticDataUseLevel(itemId).value_or(0)) return -4;
  // Kept apart, since remove_stack may erase the entry it points to.
  const std::int64_t bind = it->bind;
  // A stamina potion restores what its table gives, on the character the server keeps.
  constexpr int kStaminaPotion = 3;
  // Worked out for the whole count: 3 potions of value 20 give 60. Other item types give 0 and
  // skip both stamina calls.
  const std::int64_t stamina =
      getItemData_Type(itemId) == kStaminaPotion
          ? static_cast<std::int64_t>(getItemData_Value(itemId).value_or(0)) * count
          : 0;
  // Asks with 0 stamina to learn whether the character is at its cap before a potion is spent. The
  // real amount follows once the stack is reduced.
  if (stamina > 0 && restore_stamina && !restore_stamina(g, conn, 0)) return -5;
  remove_stack(g, conn, itemId, count, bind);
  if (stamina > 0 && restore_stamina) restore_stamina(g, conn, stamina);
  *used = count;
  return 0;
}

// The bind must match here, unlike in use, as the request names the stack to sell. -2, -1 and -3
// mean what they mean in use.
std::int64_t BagService::sell(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                              std::int64_t bind) {
  BagContents& bag = contents(conn);
  auto it = std::find_if(bag.items.begin(), bag.items.end(),
                         [&](const BagItemEntry& e) { return e.id == itemId && e.bind == bind; });
  if (it == bag.items.end()) return -2;
  if (getStaticDataAllowSell(itemId).value_or(1) != 0) return -1;
  if (count < 1 || count > it->count) return -3;
  remove_stack(g, conn, itemId, count, bind);
  return 0;
}

// Looks through the worn pieces first, so a worn piece gives -2 and not the -1 of an unknown one.
// A piece with a gem in it is refused with -3.
std::int64_t BagService::sell_equip(Gateway& g, int conn, std::int64_t pieceId) {
  BagContents& bag = contents(conn);
  for (const auto& [slot, p] : bag.worn) {
    if (p.detail.dId == pieceId) return -2;
  }
  auto it = std::find_if(bag.pieces.begin(), bag.pieces.end(),
                         [&](const BagPiece& p) { return p.detail.dId == pieceId; });
  if (it == bag.pieces.end()) return -1;
  if (it->detail.hasGem) return -3;
  bag.pieces.erase(it);
  g.send(conn, protBagEquipDel_S2C_Id, {{"equipIdTblStr", std::to_string(pieceId)}});
  return 0;
}

std::int64_t BagService::give_piece(Gateway& g, int conn, std::int64_t templateId,
                                    std::int64_t bind) {
  BagContents& bag = contents(conn);
  BagPiece piece{new_piece(templateId, &bag), bind};
  bag.pieces.push_back(piece);
  g.send(conn, protBagEquipAdd_S2C_Id,
         {{"info", format_equip_detail(piece.detail)}, {"bind", std::to_string(bind)}});
  int score = getEquipData__Score(templateId).value_or(0);
  // One slot is enough: it is empty or its piece scores lower. A ring of 40 beside a worn 50 is
  // still prompted while the other ring slot is empty. Equal scores give no prompt.
  bool better = false;
  // No prompt to wear what the character may not wear yet.
  for (std::int64_t s :
       unfit(conn, templateId) == 0 ? slots_of(templateId) : std::vector<std::int64_t>{}) {
    auto w = bag.worn.find(s);
    if (w == bag.worn.end() || getEquipData__Score(w->second.detail.id).value_or(0) < score) {
      better = true;
    }
  }
  if (better) {
    // Template, piece id and bind: the first 38030 given by a new service reads "38030|9012|0".
    g.send(conn, protGetBetterEquip_S2C_Id,
           {{"equipInfo", std::to_string(templateId) + "|" + std::to_string(piece.detail.dId) +
                              "|" + std::to_string(bind)}});
  }
  return piece.detail.dId;
}

// Adds to the stack of the same id and bind or starts a new one, so bound and unbound items stay
// apart. A stack has no upper limit here; cells_used splits it into cells when it counts.
void BagService::give_items(Gateway& g, int conn, std::int64_t itemId, std::int64_t count,
                            std::int64_t bind) {
  // A piece of equipment is no stack: each comes as a piece of its own.
  if (judgmentItemType(itemId) == kItemEquip) {
    for (std::int64_t k = 0; k < count; ++k) give_piece(g, conn, itemId, bind);
    return;
  }
  BagContents& bag = contents(conn);
  auto it = std::find_if(bag.items.begin(), bag.items.end(),
                         [&](const BagItemEntry& e) { return e.id == itemId && e.bind == bind; });
  if (it == bag.items.end()) {
    bag.items.push_back({itemId, count, bind});
  } else {
    it->count += count;
  }
  // Carries what was added, not the new total: 5 more on a stack of 150 sends 5.
  g.send(conn, protBagItemAdd_S2C_Id, {{"addstr", item_text(itemId, count, bind)}});
  if (getItemData_Type(itemId) == 15 && level >= getStaticDataUseLevel(itemId).value_or(0)) {
    g.send(conn, protTellYouItemCanUseWhenLv_S2C_Id,
           {{"itemId", itemId}, {"bind", bind}, {"count", count}});
  }
}

}  // namespace qm::devserver
