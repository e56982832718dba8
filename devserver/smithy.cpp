/*
 * Carries out the smithy requests of the test server on the pieces, stacks and purse that the bag
 * and character services hold. The handlers bound in serve_on call one action each or answer from
 * the sheet; an action returns 0 for success, a negative code for a refusal, or 1 for a
 * strengthening lost by chance. Actions finish their checks before they take anything, so a
 * refusal costs nothing. Their pushes go out while they run, and the handler sends the result
 * afterwards. A wash only stores its attributes in the character's sheet, where they wait for a
 * replace.
 */
#include "devserver/smithy.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "items/bag_protocol.h"
#include "items/bag_text.h"
#include "items/equip_messages.h"
#include "items/item_lookups.h"
#include "smithy/reiki_messages.h"
#include "smithy/smithy_data.h"
#include "smithy/synthesis_data.h"

namespace qm::devserver {

namespace {

// Writes each attribute as type_value_star, joined by "#", such as "2010_35_2#2010_12_1". The
// value goes through a stream because std::to_string would write 35 as 35.000000.
std::string attr_text(const std::vector<RandomAttr>& attrs) {
  std::string s;
  for (const RandomAttr& a : attrs) {
    if (!s.empty()) s += "#";
    std::ostringstream v;
    v << a.value;
    s += std::to_string(a.type) + "_" + v.str() + "_" + std::to_string(a.star);
  }
  return s;
}

// The chance in percent falls by 10 with each level and stops at 10: level 0 gives 100, level 3
// gives 70, level 12 still 10. A stone's value is a fraction, so 0.15 adds 15 points, and the sum
// is capped at 100. A negative stone id means that none is used.
int chance_of(std::int64_t level, std::int64_t stone) {
  double c = std::max<double>(100 - 10 * static_cast<double>(level), 10);
  if (stone >= 0) c += getItemData_Value(stone).value_or(0) * 100;
  return static_cast<int>(std::min<double>(std::round(c), 100));
}

// The random attributes a piece of a quality carries.
std::size_t attr_count(std::int64_t quality) {
  // Quality 2 carries one attribute, 3 two, 4 three, and 5 or more four.
  return quality <= 1 ? 0 : quality >= 5 ? 4 : static_cast<std::size_t>(quality - 1);
}

}  // namespace

// The callbacks keep a reference to chars and the service a pointer to b, so both must outlive
// this object.
SmithyService::SmithyService(CharacterService& chars, BagService& b) : bag(&b) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// A connection without a character gets the sheet of id 0, so callers can read a sheet without a
// null check.
SmithySheet& SmithyService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  return sheets_.of(c ? c->charId : 0);
}

// The trailing space is part of the prefix, so the bare word "smithy-roll" is not recognised here.
bool SmithyService::knows(const std::string& c) {
  return c.rfind("smithy-roll ", 0) == 0;
}

std::optional<std::string> SmithyService::command(const std::string& c) {
  std::istringstream words(c);
  std::string verb;
  int n = 0;
  words >> verb;
  // The eof test refuses anything after the number: "smithy-roll 95x" gets the error text instead
  // of queueing 95.
  if (verb == "smithy-roll" && (words >> n) && words.eof() && n >= 1 && n <= 100) {
    // Rolls queue up, and strengthen uses them in the order given, one for each attempt that gets
    // as far as rolling.
    forced_rolls_.push_back(n);
    return std::nullopt;
  }
  return "smithy-roll needs a roll from 1 to 100";
}

// Looks through the pieces in the bag first and then the worn ones, by the piece's own dId and not
// its template id. The pointer leads into the bag service's containers, so a change goes straight
// to the stored piece, and it must not be kept once pieces are added or erased.
BagPiece* SmithyService::piece(int conn, std::int64_t pieceId) {
  if (!bag) return nullptr;
  for (BagPiece& p : bag->contents(conn).pieces) {
    if (p.detail.dId == pieceId) return &p;
  }
  for (auto& [slot, p] : bag->contents(conn).worn) {
    if (p.detail.dId == pieceId) return &p;
  }
  return nullptr;
}

// Adds up all stacks of the item. A negative bind counts every stack whatever its bind. Without a
// bag the answer is 0, which makes callers refuse before they reach take.
std::int64_t SmithyService::held(int conn, std::int64_t itemId, std::int64_t bind) {
  if (!bag) return 0;
  std::int64_t n = 0;
  for (const BagItemEntry& e : bag->contents(conn).items) {
    if (e.id == itemId && (bind < 0 || e.bind == bind)) n += e.count;
  }
  return n;
}

// Uses up count items over as many stacks as needed, under the same bind rule as held. Callers
// check held first, since take does not report a shortage. Taking 5 from stacks of 3 and 4 sends a
// deletion of 3, then one of 2, and leaves a stack of 2.
void SmithyService::take(Gateway& g, int conn, std::int64_t itemId, std::int64_t bind,
                         std::int64_t count) {
  auto& items = bag->contents(conn).items;
  for (auto it = items.begin(); it != items.end() && count > 0;) {
    if (it->id != itemId || (bind >= 0 && it->bind != bind)) {
      ++it;
      continue;
    }
    std::int64_t n = std::min(count, it->count);
    // The message carries the stack's own bind, not the bind asked for, which may be -1. It is
    // sent before the erase below, while the iterator still points at the stack.
    g.send(conn, protBagItemDel_S2C_Id, {{"delstr", format_item_stacks({{itemId, n, it->bind}})}});
    it->count -= n;
    count -= n;
    // An emptied stack is removed, and erase returns the next one, so the loop must not step
    // forward itself.
    it = it->count == 0 ? items.erase(it) : it + 1;
  }
}

void SmithyService::push_piece(Gateway& g, int conn, const BagPiece& p) {
  g.send(conn, protEquipInfoUpdate_S2C_Id, {{"info", format_equip_detail(p.detail)}});
}

// Checks in this order: piece, level limit, stone, money. When several are lacking, the client
// hears of the first. Money and stone are spent whether the roll wins or not.
std::int64_t SmithyService::strengthen(Gateway& g, int conn, const Received& r) {
  BagPiece* p = piece(conn, r.i("equipId"));
  CharacterSheet* c = me(conn);
  if (!p || !c) return -1;
  EquipDetail& d = p->detail;
  int limit = getEquipData_StrengthenLimit(d.id).value_or(0);
  if (d.enhancedLevel >= limit) return -3;
  int quality = getEquipData_Quality(d.id).value_or(1);
  double factor = getQualityData_RandomNum(quality).value_or(0);
  auto cost = static_cast<std::int64_t>(std::floor(
      NewEquipStrengthPrice(getEquipData_UseLevel(d.id).value_or(1), d.enhancedLevel, factor)));
  std::int64_t stone = r.i("luckStoneId"), stoneBind = r.i("luckStoneIsbind");
  if (stone >= 0 && held(conn, stone, stoneBind) < 1) return -4;
  if (c->gold < cost) return -2;
  int roll_ = 0;
  // A roll queued by the command comes first, then the roll callback if one is set, and last the
  // service's own generator. That generator starts from a fixed seed, so the same sequence of
  // requests gives the same rolls.
  if (!forced_rolls_.empty()) {
    roll_ = forced_rolls_.front();
    forced_rolls_.erase(forced_rolls_.begin());
  } else if (roll) {
    roll_ = roll();
  } else {
    roll_ = std::uniform_int_distribution<int>(1, 100)(rng_);
  }
  // The chance is read at the level before the raise.
  bool won = roll_ <= chance_of(d.enhancedLevel, stone);
  c->gold -= cost;
  if (stone >= 0) take(g, conn, stone, stoneBind, 1);
  if (won) {
    ++d.enhancedLevel;
    push_piece(g, conn, *p);
  }
  send_detail(g, conn);
  return won ? 0 : 1;
}

// Puts a gem into the first empty socket, marked by -1. A piece holds at most one gem of each
// kind.
std::int64_t SmithyService::inlay(Gateway& g, int conn, const Received& r) {
  BagPiece* p = piece(conn, r.i("equipId"));
  if (!p) return -1;
  std::int64_t gem = r.i("gemId"), bind = r.i("gemBind");
  if (judgmentItemType(gem) != kItemGem || held(conn, gem, bind) < 1) return -2;
  EquipDetail& d = p->detail;
  auto free = std::find(d.gem.begin(), d.gem.end(), -1);
  if (free == d.gem.end()) return -3;
  int kind = getGemData_Kind(gem).value_or(0);
  for (std::int64_t in : d.gem) {
    // The fallback differs from the 0 used for the new gem, so two gems without a known kind do
    // not count as the same kind.
    if (in >= 0 && getGemData_Kind(in).value_or(-1) == kind) return -4;
  }
  take(g, conn, gem, bind, 1);
  *free = gem;
  d.hasGem = true;
  push_piece(g, conn, *p);
  return 0;
}

// With a gem id it empties the first socket that holds that gem; without one it empties all filled
// sockets.
std::int64_t SmithyService::remove(Gateway& g, int conn, std::int64_t pieceId,
                                   std::optional<std::int64_t> gem) {
  BagPiece* p = piece(conn, pieceId);
  CharacterSheet* c = me(conn);
  if (!p || !c) return -1;
  EquipDetail& d = p->detail;
  std::vector<std::size_t> sockets;
  for (std::size_t k = 0; k < d.gem.size(); ++k) {
    if (d.gem[k] >= 0 && (!gem || d.gem[k] == *gem)) {
      sockets.push_back(k);
      if (gem) break;
    }
  }
  if (sockets.empty()) return -2;
  // Each gem is counted as needing a cell of its own, even where it might join a stack. A bag with
  // 0 cells skips this check.
  if (bag->cells > 0 &&
      static_cast<int>(bag->contents(conn).items.size() + bag->contents(conn).pieces.size()) +
              static_cast<int>(sockets.size()) >
          bag->cells) {
    return -3;
  }
  std::int64_t price = 0;
  for (std::size_t k : sockets) price += getGemData_RemoveCost(d.gem[k]).value_or(0);
  if (c->gold < price) return -4;
  c->gold -= price;
  for (std::size_t k : sockets) {
    // The gem takes over the bind of the piece. Its id is read here, so the socket may be cleared
    // only afterwards.
    bag->give_items(g, conn, d.gem[k], 1, p->bind == 1 ? 1 : 0);
    d.gem[k] = -1;
  }
  d.hasGem = std::any_of(d.gem.begin(), d.gem.end(), [](std::int64_t x) { return x >= 0; });
  push_piece(g, conn, *p);
  send_detail(g, conn);
  return 0;
}

// Builds a full new set of attributes without touching the piece. Locked ones stay at their
// position and the others are rolled anew, type first and then strength.
std::vector<RandomAttr> SmithyService::roll_attrs(const BagPiece& p,
                                                  const std::vector<std::int64_t>& locks) {
  const EquipDetail& d = p.detail;
  // A piece that already has more attributes than its quality grants keeps that number.
  std::size_t n = std::max(attr_count(getEquipData_Quality(d.id).value_or(1)), d.arr.size());
  // The scale table is asked by tens of the use level: 47 becomes 40.
  std::int64_t step = getEquipData_UseLevel(d.id).value_or(1) / 10 * 10;
  std::vector<RandomAttr> out;
  std::vector<bool> kept(d.arr.size(), false);
  // Each lock holds one attribute that is not yet kept, so two locks of the same type keep two
  // attributes of that type.
  for (std::int64_t t : locks) {
    for (std::size_t k = 0; k < d.arr.size(); ++k) {
      if (!kept[k] && d.arr[k].type == t) {
        kept[k] = true;
        break;
      }
    }
  }
  std::uniform_int_distribution<int> share(1, 10000);
  for (std::size_t k = 0; k < n; ++k) {
    if (k < d.arr.size() && kept[k]) {
      out.push_back(d.arr[k]);
      continue;
    }
    int at = share(rng_);
    // This type stands if no row's range contains the roll. A range starts at its add value and
    // ends before add plus probability, so a start of 1 with probability 500 covers 1 to 500.
    int type = 2010;
    for (const RandomAttrRow& row : data_random_random1()) {
      if (row.attribute_probability > 0 && at >= row.attribute_probability_add &&
          at < row.attribute_probability_add + row.attribute_probability) {
        type = row.typeId;
      }
    }
    int band = share(rng_);
    const auto& bands = data_random_random2();
    // The last band is the fallback, so the table needs at least one row.
    std::size_t b = bands.size() - 1;
    for (std::size_t i = 0; i < bands.size(); ++i) {
      if (band >= bands[i].additional_probability_add &&
          band < bands[i].additional_probability_add + bands[i].additional_probability) {
        b = i;
      }
    }
    double scale = data_random_attribute_scale(step, type);
    double value = std::floor(scale * bands[b].additional_proportion);
    // Two neighbouring bands share a star: bands 0 and 1 give 1, bands 2 and 3 give 2.
    out.push_back({type, value, static_cast<std::int64_t>(b / 2 + 1)});
  }
  return out;
}

// Pays for a roll of new attributes and leaves the old ones on the piece. The text for the client
// goes to out, which is written only on success.
std::int64_t SmithyService::wash(Gateway& g, int conn, const Received& r, std::string* out) {
  BagPiece* p = piece(conn, r.i("equipId"));
  CharacterSheet* c = me(conn);
  if (!p || !c || p->detail.arr.empty()) return -1;
  std::vector<std::int64_t> locks;
  std::istringstream in(r.s("lockId"));
  for (std::string t; std::getline(in, t, '|');) {
    if (t.empty()) continue;
    try {
      locks.push_back(std::stoll(t));
    } catch (...) {
      return -1;
    }
  }
  // At least one attribute must stay unlocked, or there would be nothing to roll.
  if (locks.size() >= p->detail.arr.size()) return -1;
  WashMaterial m = GetDataEquipWashRawMaterials(getEquipData_UseLevel(p->detail.id).value_or(1),
                                                getEquipData_Quality(p->detail.id).value_or(1));
  if (c->gold < kWashMoney) return -2;
  // A negative material id means that this wash needs no material.
  if (m.id >= 0 && held(conn, m.id, -1) < m.count) return -3;
  std::int64_t diamonds =
      locks.empty() ? 0
                    : data_random_lock_cost(static_cast<std::int64_t>(locks.size())).value_or(0);
  if (c->diamond < diamonds) return -4;
  c->gold -= kWashMoney;
  c->diamond -= diamonds;
  if (m.id >= 0) take(g, conn, m.id, -1, m.count);
  std::vector<RandomAttr> attrs = roll_attrs(*p, locks);
  // A second wash of the same piece overwrites the attributes still waiting from the first.
  sheet(conn).newAttrs[p->detail.dId] = attrs;
  *out = attr_text(attrs);
  send_detail(g, conn);
  return 0;
}

// Moves the waiting attributes onto the piece. They are erased afterwards, so a second replace
// without a new wash answers -2.
std::int64_t SmithyService::replace(Gateway& g, int conn, std::int64_t pieceId) {
  BagPiece* p = piece(conn, pieceId);
  if (!p) return -1;
  auto& pending = sheet(conn).newAttrs;
  auto it = pending.find(pieceId);
  if (it == pending.end()) return -2;
  p->detail.arr = it->second;
  pending.erase(it);
  push_piece(g, conn, *p);
  return 0;
}

// Changes count gems into another gem that the transform list of the first allows.
std::int64_t SmithyService::convert(Gateway& g, int conn, const Received& r) {
  CharacterSheet* c = me(conn);
  std::int64_t gem = r.i("gemId"), bind = r.i("isbind"), other = r.i("gemIdOther"),
               count = r.i("count");
  if (!c) return -1;
  GemTransform t = GetDataGemTransformIdListAndCost(gem);
  if (std::find(t.list.begin(), t.list.end(), other) == t.list.end()) return -1;
  // A count below 1 must stop here: a negative one would pass the later checks and add money to
  // the purse.
  if (count < 1 || held(conn, gem, bind) < count) return -2;
  if (c->gold < t.cost * count) return -4;
  c->gold -= t.cost * count;
  take(g, conn, gem, bind, count);
  bag->give_items(g, conn, other, count, bind);
  send_detail(g, conn);
  return 0;
}

// Turns items into experience one for one and raises the reiki level, which may not pass the
// character's level or kReikiTop. At the character's level the experience stops one short of the
// next step.
std::int64_t SmithyService::infuse(Gateway& g, int conn, std::int64_t count) {
  CharacterSheet* c = me(conn);
  if (!c) return -1;
  SmithySheet& s = sheet(conn);
  std::int64_t cap = std::min<std::int64_t>(c->level, kReikiTop);
  // With the top tested first, the table is asked only for a cap below the top. At the cap, one
  // point short of the need counts as full, which matches the limit set at the end.
  if (c->reiki >= kReikiTop || (c->reiki >= cap && s.reikiExp >= getReikiData_Exp(cap) - 1)) {
    return -1;
  }
  if (count < 1 || held(conn, kReikiItem, -1) < count) return -2;
  // What goes beyond the cap stays in the bag.
  std::int64_t used = std::min(count, get_MaxCost(c->reiki, count, s.reikiExp, c->level));
  take(g, conn, kReikiItem, -1, used);
  s.reikiExp += used;
  // One infusion can climb several levels; each takes its need off the experience and the rest
  // carries over.
  while (c->reiki < cap && s.reikiExp >= getReikiData_Exp(c->reiki)) {
    s.reikiExp -= getReikiData_Exp(c->reiki);
    ++c->reiki;
  }
  if (c->reiki >= kReikiTop) {
    s.reikiExp = 0;
  } else if (c->reiki >= cap) {
    s.reikiExp = std::min(s.reikiExp, getReikiData_Exp(c->reiki) - 1);
  }
  send_detail(g, conn);
  return 0;
}

std::int64_t SmithyService::pieces_held(int conn, std::int64_t templateId) {
  std::int64_t n = 0;
  for (const BagPiece& p : bag->contents(conn).pieces) n += p.detail.id == templateId ? 1 : 0;
  return n;
}

// Materials come from the bag: stacks of any bind, and pieces in the bag (a worn piece is not
// taken off to be used up). What a make consumes and gives is pushed before the result.
std::int64_t SmithyService::make(Gateway& g, int conn, std::int64_t index, std::int64_t count,
                                 int tab, bool quick) {
  CharacterSheet* c = me(conn);
  const HechengRow* r = data_compose_recipe(index);
  // The recipe must belong to the tab of the request, so a gem recipe cannot be made through the
  // item request.
  if (!c || !bag || !r || r->column != tab || count < 1 || count > 999) return -5;
  if (r->appear_conditon > c->level || (r->occupation != 0 && r->occupation != c->job)) {
    return -1;
  }
  // Ids from 38000 to 39999 are pieces, counted one by one in the bag; other ids are counted over
  // their stacks.
  auto have = [this, conn](std::int64_t id) {
    return id >= 38000 && id <= 39999 ? pieces_held(conn, id) : held(conn, id, -1);
  };
  std::int64_t buy = 0;
  for (std::size_t k = 0; k < r->material.size(); ++k) {
    const auto& [id, need] = r->material[k];
    std::int64_t shortfall = need * count - have(id);
    if (shortfall <= 0) continue;
    // Only the first material can be bought, and only in a quick make; any other shortage refuses
    // the whole make.
    if (!quick || k != 0) return -2;
    buy = shortfall;
  }
  std::int64_t diamonds = buy * getGemData_buyCostDiamond(r->material.front().first).value_or(0);
  if (quick && c->diamond < diamonds) return -2;
  if (c->gold < r->cost * count) return -4;
  bool piece = r->product_id >= 38000 && r->product_id <= 39999;
  std::int64_t used = static_cast<std::int64_t>(bag->contents(conn).items.size() +
                                                bag->contents(conn).pieces.size());
  // Room is measured before the materials leave, so cells they would free do not count. Pieces
  // need a cell each, while a stack of products needs one in all.
  if (used + (piece ? count : 1) > bag->cells) return -3;

  c->gold -= r->cost * count;
  c->diamond -= diamonds;
  for (const auto& [id, need] : r->material) {
    // Bought material never enters the bag, so no more is taken than is there. With 3 needed, a
    // count of 2 and 4 in the bag, 2 are bought and 4 taken.
    std::int64_t n = std::min(need * count, have(id));
    if (id >= 38000 && id <= 39999) {
      auto& pieces = bag->contents(conn).pieces;
      for (auto it = pieces.begin(); it != pieces.end() && n > 0;) {
        if (it->detail.id != id) {
          ++it;
          continue;
        }
        g.send(conn, protBagEquipDel_S2C_Id, {{"equipIdTblStr", std::to_string(it->detail.dId)}});
        it = pieces.erase(it);
        --n;
      }
    } else {
      take(g, conn, id, -1, n);
    }
  }
  if (piece) {
    for (std::int64_t k = 0; k < count; ++k) bag->give_piece(g, conn, r->product_id, 1);
  } else {
    bag->give_items(g, conn, r->product_id, count, 1);
  }
  send_detail(g, conn);
  return 0;
}

void SmithyService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  // In each row, tab must equal the recipe's column, and field names the request field that
  // carries the recipe index, even where it is called "equipId".
  struct Make {
    int request, reply, tab;
    const char* field;
    bool quick;
  };
  for (Make m :
       {Make{protEquipProductSuitEx_C2S_Id, protEquipProductSuitEx_S2C_Id, 1, "equipId", false},
        Make{protEquipProductGemEx_C2S_Id, protEquipProductGemEx_S2C_Id, 2, "gemId", false},
        Make{protEquipProductGemImmediateEx_C2S_Id, protEquipProductGemImmediateEx_S2C_Id, 2,
             "gemId", true},
        Make{protEquipProductItemEx_C2S_Id, protEquipProductItemEx_S2C_Id, 3, "itemId", false},
        Make{protEquipProductAdvanceEx_C2S_Id, protEquipProductAdvanceEx_S2C_Id, 4, "equipId",
             false}}) {
    gateway.on(m.request, [this, m](Gateway& g, const Received& r) {
      const std::int64_t result = make(g, r.conn, r.i(m.field), r.i("count"), m.tab, m.quick);
      g.send(r.conn, m.reply, {{"result", result}});
      // Only the gem tab reports a deed, with the number of gems made.
      if (result == 0 && m.tab == 2) did(g, r.conn, Deed::gem_made, r.i("count"));
    });
  }
  gateway.on(protStrengthEquipEx_C2S_Id, [this](Gateway& g, const Received& r) {
    const std::int64_t result = strengthen(g, r.conn, r);
    g.send(r.conn, protStrengthEquipEx_S2C_Id, {{"result", result}});
    // A strengthening lost by chance returns 1 and so reports no deed.
    if (result == 0) did(g, r.conn, Deed::strengthen, 1);
  });
  gateway.on(protEquipInlayClickInlayEx_C2S_Id, [this](Gateway& g, const Received& r) {
    const std::int64_t result = inlay(g, r.conn, r);
    g.send(r.conn, protEquipInlayClickInlayEx_S2C_Id, {{"result", result}});
    if (result == 0) did(g, r.conn, Deed::inlay, 1);
  });
  gateway.on(protEquipInlayClickRemoveEx_C2S_Id, [this](Gateway& g, const Received& r) {
    // The removal runs while the arguments of send are worked out, so its pushes leave before this
    // reply.
    g.send(r.conn, protEquipInlayClickRemoveEx_S2C_Id,
           {{"result", remove(g, r.conn, r.i("equipId"), r.i("gemId"))}});
  });
  gateway.on(protEquipInlayClickRemoveAll_C2S_Id, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protEquipInlayClickRemoveAll_S2C_Id,
           {{"result", remove(g, r.conn, r.i("equipId"), std::nullopt)}});
  });
  gateway.on(protEquipPolishGetAllNewAttr_C2S_Id, [this](Gateway& g, const Received& r) {
    std::string ids, attrs;
    // Both lists are filled in the same pass, so the n-th id belongs to the n-th attribute text.
    for (const auto& [id, a] : sheet(r.conn).newAttrs) {
      if (!ids.empty()) {
        ids += "|";
        attrs += "|";
      }
      ids += std::to_string(id);
      attrs += attr_text(a);
    }
    g.send(r.conn, protEquipPolishGetAllNewAttr_S2C_Id,
           {{"result", 0},
            {"equipIdStr", ids.empty() ? "empty" : ids},
            {"newAttributeStr", attrs.empty() ? "empty" : attrs}});
  });
  gateway.on(protEquipPolishClickPolishEx_C2S_Id, [this](Gateway& g, const Received& r) {
    std::string text;
    std::int64_t result = wash(g, r.conn, r, &text);
    g.send(r.conn, protEquipPolishClickPolishEx_S2C_Id,
           {{"result", result}, {"equipId", r.i("equipId")}, {"newAttribute", text}});
    if (result == 0) did(g, r.conn, Deed::wash, 1);
  });
  gateway.on(protEquipPolishClickReplaceEx_C2S_Id, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protEquipPolishClickReplaceEx_S2C_Id,
           {{"result", replace(g, r.conn, r.i("equipId"))}});
  });
  gateway.on(protEquipTransitionClickTransitionEx_C2S_Id, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protEquipTransitionClickTransitionEx_S2C_Id,
           {{"result", convert(g, r.conn, r)}});
  });
  gateway.on(protReikiInfoGet_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    g.send(r.conn, protReikiInfoGet_S2C_Id,
           {{"result", c ? 0 : -1},
            {"lv", c ? c->reiki : 0},
            {"experince", sheet(r.conn).reikiExp},
            {"itemId", kReikiItem},
            {"itemCount", held(r.conn, kReikiItem, -1)}});
  });
  gateway.on(protReiki_C2S_Id, [this](Gateway& g, const Received& r) {
    // Infuse must run before the reply is built, since the reply carries the level and experience
    // that result from it.
    std::int64_t result = infuse(g, r.conn, r.i("itemCount"));
    CharacterSheet* c = me(r.conn);
    g.send(r.conn, protReiki_S2C_Id,
           {{"result", result}, {"experince", sheet(r.conn).reikiExp}, {"lv", c ? c->reiki : 0}});
  });
}

}  // namespace qm::devserver
