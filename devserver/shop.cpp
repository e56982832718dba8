/*
 * Answers the client's requests for the mall, recharge offers, prize chests, prize warehouse,
 * reward-back activities and player exchange on the test server. serve_on registers the handlers;
 * each reads the request, checks it against the data tables and the character, changes the state
 * and sends the reply. What belongs to one character (bought diamonds, limits, activities,
 * warehouse) lives in the sheet that sheet() returns, while totalLeft and listings are shared by
 * the players. Chest items wait in the warehouse until a pick-up request moves them to the bag.
 * Payments and finished activities come from outside the client, through command().
 */
#include "devserver/shop.h"

#include <algorithm>
#include <sstream>

#include "model/vip_table.h"
#include "runtime/ranges.h"
#include "shop/gifts.h"
#include "shop/shop_data.h"
#include "shop/shop_messages.h"
#include "shop/storage.h"
#include "ui/static_data.h"

namespace qm::devserver {

namespace {

// Without a clock the time is 0, so end times and restock times then count from 0.
std::int64_t now_of(Gateway& g) {
  return g.clock ? g.clock() : 0;
}

// The reward-back activities every character sees: {id, name, description, begin, end,
// refresh} and their things {id, condition, target, reward}.
struct ActivityPlan {
  // The id is also the key of the activity in a character's sheet, where the things are copied and
  // their states change; the plan itself stays as written.
  int id;
  const char* name;
  const char* desc;
  std::vector<FeedbackThingState> things;
};
// Built once, on the first call, so the reference stays valid. In a reward text the parts are
// parted by commas, each an id and an amount: a positive id is an item, a negative one a currency,
// so "31100_2,-1_5000" is two of item 31100 and 5000 of currency -1.
const std::vector<ActivityPlan>& plans() {
  static const std::vector<ActivityPlan> p = {
      {1,
       "强化回馈",
       "活动期间强化装备即可领取丰厚奖励",
       {{1, 101, 5, 0, "31100_2,-1_5000"}, {2, 101, 10, 0, "31101_1,-100_20"}}},
      {2,
       "通天塔回馈",
       "通天塔前进到指定层数即可领取奖励",
       {{3, 103, 15004, 0, "31051_2"}, {4, 104, 12001, 0, "-3_500"}}},
  };
  return p;
}

// Tab idx of 2000 -> the shop rows' display group.
int title_of_idx(std::int64_t idx) {
  switch (idx) {
    case 4:
      return 1;
    case 2:
      return 10;
    case 3:
      return 11;
    default:
      return -1;
  }
}

// The id comes from the row's place in the recharge table, counted from 1: row 0 is "qm.sc1".
// Moving a row therefore changes what an id buys and which restock time in offerNext it finds.
std::string product_id(std::size_t row) {
  return "qm.sc" + std::to_string(row + 1);
}

// Names for the listings serve_on puts up, taken in turn by k % 3, so the fourth listing has the
// first name again.
const char* const kSellers[] = {"云中客", "逍遥子", "风清扬"};

}  // namespace

// The character and bag services are reached through these callbacks, which hold references to
// them: both must outlive this service.
ShopService::ShopService(CharacterService& chars, BagService& bag) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
  give_items = [&bag](Gateway& g, int conn, std::int64_t item, std::int64_t count) {
    bag.give_items(g, conn, item, count);
  };
  take_items = [&bag](Gateway& g, int conn, std::int64_t item, std::int64_t count) {
    return bag.take_items(g, conn, item, count);
  };
}

// Takes signed changes and stops at 0 instead of failing: -50 on 30 diamonds leaves 0. A caller
// that charges a price must therefore compare the balance first. The client is sent the new detail
// here, so callers need not send it again.
void ShopService::add_currency(Gateway& g, int conn, std::int64_t gold, std::int64_t diamond) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  c->gold = std::max<std::int64_t>(0, c->gold + gold);
  c->diamond = std::max<std::int64_t>(0, c->diamond + diamond);
  send_detail(g, conn);
}

// The activities are copied from the plans once, the first time a sheet is used; the started mark
// keeps later calls from setting claimed things back. A connection without a character gets the
// sheet of id 0, so handlers that must have a character check me() themselves.
ShopSheet& ShopService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  ShopSheet& s = sheets_.of(c ? c->charId : 0);
  if (!s.started) {
    s.started = true;
    for (const ActivityPlan& a : plans()) s.activities[a.id] = a.things;
  }
  return s;
}

// One row of texts per product, in the order the list reply joins them: id, game currency, channel
// currency, time of the next restock, discount, special, icon. The restock time is 0 for an offer
// not bought yet or one without a cooldown.
std::vector<std::vector<std::string>> ShopService::products(int conn) {
  ShopSheet& s = sheet(conn);
  std::vector<std::vector<std::string>> out;
  const auto& rows = data_recharge();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    const RechargeProduct& p = rows[k];
    const std::string id = product_id(k);
    auto next = s.offerNext.find(id);
    out.push_back({id, std::to_string(p.game_currency), std::to_string(p.channel_currency),
                   std::to_string(next == s.offerNext.end() ? 0 : next->second),
                   std::to_string(p.discount.value_or(0)), std::to_string(p.special.value_or(0)),
                   p.product_icon});
  }
  return out;
}

// Sends two lists that match by position: the first thing of one is rewarded by the first reward
// of the other. For activity 1 as planned they are "1_1_101_5_0|1_2_101_10_0" and
// "31100_2,-1_5000|31101_1,-100_20". An unknown activity gets both lists empty.
void ShopService::send_activity_things(Gateway& g, int conn, int activityId) {
  ShopSheet& s = sheet(conn);
  auto it = s.activities.find(activityId);
  std::string things, rewards;
  if (it != s.activities.end()) {
    for (const FeedbackThingState& t : it->second) {
      // Both separators hang on the things text, which is never empty after the first thing, so an
      // empty reward would still keep its place in the second list.
      if (!things.empty()) {
        things += "|";
        rewards += "|";
      }
      things += std::to_string(activityId) + "_" + std::to_string(t.thingId) + "_" +
                std::to_string(t.condition) + "_" + std::to_string(t.target) + "_" +
                std::to_string(t.state);
      rewards += t.reward;
    }
  }
  g.send(conn, Prot_FeedBack_Id::SC_OnGetData, {{"Thing", things}, {"Reward", rewards}});
}

// Counts the things in state 1, ready but not claimed, over the character's activities. It is sent
// again after each change of state so that the client's count follows.
void ShopService::send_reward_count(Gateway& g, int conn) {
  int n = 0;
  for (const auto& [id, things] : sheet(conn).activities) {
    for (const FeedbackThingState& t : things) n += t.state == 1 ? 1 : 0;
  }
  g.send(conn, Prot_FeedBack_Id::SC_NoticeReward, {{"isReward", n}});
}

// A thing goes from 0 (waiting) to 1 (ready) here and from 1 to 2 (claimed) when its gift is
// fetched. One that is already ready or claimed is passed over and gives false, so a repeated call
// cannot make a gift claimable twice.
bool ShopService::thing_ready(Gateway& g, int conn, int activityId, int thingId) {
  ShopSheet& s = sheet(conn);
  auto it = s.activities.find(activityId);
  if (it == s.activities.end()) return false;
  for (FeedbackThingState& t : it->second) {
    if (t.thingId != thingId || t.state != 0) continue;
    t.state = 1;
    g.send(conn, Prot_FeedBack_Id::SC_Notice, {{"activityId", activityId}});
    send_reward_count(g, conn);
    return true;
  }
  return false;
}

// Books a payment: restock time, bought total, diamonds, then the messages. Returns the reason
// when it is refused and nothing when it went through.
std::optional<std::string> ShopService::paid(Gateway& g, int conn, const std::string& productId) {
  CharacterSheet* c = me(conn);
  if (!c) return std::string("no character has entered the game");
  const auto& rows = data_recharge();
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (product_id(k) != productId) continue;
    ShopSheet& s = sheet(conn);
    const RechargeProduct& p = rows[k];
    // Only offers with a cooldown are held back. The cooldown is in hours and the clock in
    // seconds: 24 bars the offer for 86400 seconds. The refusal comes before any diamonds are
    // booked.
    if (p.cooltime) {
      auto next = s.offerNext.find(productId);
      if (next != s.offerNext.end() && next->second > now_of(g)) {
        return "the offer " + productId + " is not restocked yet";
      }
      s.offerNext[productId] = now_of(g) + static_cast<std::int64_t>(*p.cooltime) * 3600;
    }
    // The bought total only grows and decides the VIP level, while the diamonds are the balance
    // that can be spent.
    s.bought += p.game_currency;
    c->diamond += p.game_currency;
    g.send(conn, protRechargeResult_S2C_Id, {{"count", p.game_currency}});
    // The highest level whose requirement the total meets, whatever the order of the rows. With
    // requirements of 100 for level 1 and 500 for level 2, a total of 600 gives 2.
    int level = 0;
    for (const VipRow& r : DataVip::standard().vip) {
      if (s.bought >= r.require) level = std::max(level, r.vip_lv);
    }
    // The level is only ever raised here, so one already above what the total earns is kept. On a
    // rise the detail, holding the new level, goes out before the message that announces it.
    if (level > c->vip) {
      c->vip = level;
      send_detail(g, conn);
      g.send(conn, protVipTellLevelId, {{"charVipLevel", level}});
    } else {
      send_detail(g, conn);
    }
    return std::nullopt;
  }
  return "no product " + productId;
}

// Walks the tiers adding up their probabilities and takes the first whose sum passes the roll.
// With tiers of 7000 and 2500, roll 6999 is the first, 7000 the second, and 9500 or more gives
// null, which callers must expect.
const BoxTier* ShopService::chest_tier(int chest, int roll) {
  int reach = 0;
  for (const BoxTier& t : data_box_tiers(chest)) {
    reach += t.probability;
    if (roll < reach) return &t;
  }
  return nullptr;
}

// Each tier has two packages: class 2 gets the first, any other class the second.
int ShopService::tier_package(const BoxTier& tier, int classId) {
  return classId == 2 ? tier.dropId1 : tier.dropId2;
}

// The ids a chest can give a class. Tiers of probability 0 are left out, since chest_tier cannot
// reach them. An entry of type -17 is an item named by matID; for other types the type itself is
// the currency's code, so the set mixes item ids and codes.
std::set<std::int64_t> ShopService::chest_prizes(int chest, int classId) {
  std::set<std::int64_t> out;
  for (const BoxTier& t : data_box_tiers(chest)) {
    const DropPackage* p = t.probability > 0 ? DropDB(tier_package(t, classId)) : nullptr;
    if (!p) continue;
    for (const auto& group : p->ids) {
      for (const DropEntry& e : group) out.insert(e.type == -17 ? e.matID : e.type);
    }
  }
  return out;
}

// The handlers keep a pointer to this service, so it must live as long as the gateway may call
// them. The sheets are tied to the gateway's characters first, before a handler can ask for one.
void ShopService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  namespace F = Prot_FeedBack_Id;
  gateway.on(F::CS_Interface, [this](Gateway& g, const Received& r) {
    std::string text;
    for (const ActivityPlan& a : plans()) {
      if (!text.empty()) text += "|";
      // The times are made from the present moment: begun a day ago, ending in seven days, or -1
      // as the end of activity 1. The activities are thus running whenever the list is asked for.
      text += std::to_string(a.id) + "_" + a.name + "_" + a.desc + "_" +
              std::to_string(now_of(g) - 86400) + "_" +
              (a.id == 1 ? "-1" : std::to_string(now_of(g) + 7 * 86400)) + "_60";
    }
    // Called for its effect: it fills a new character's activities before the client asks for
    // their things.
    sheet(r.conn);
    g.send(r.conn, F::SC_Interface, {{"Activity", text}});
    // insert() reports true only when the connection was not in the set, so the follow-up is not
    // repeated with a later list, and it comes after the list itself.
    if (listed_.insert(r.conn).second) after_first_list(g, r.conn);
  });
  gateway.on(F::CS_GetData, [this](Gateway& g, const Received& r) {
    send_activity_things(g, r.conn, static_cast<int>(r.i("ActivityId")));
  });
  // Only a thing in state 1 pays out. One still waiting, or an unknown activity or thing, keeps
  // the first result; a claimed one answers 4202002. The count of ready things is sent again only
  // after a successful claim.
  gateway.on(F::CS_GetGiftBag, [this](Gateway& g, const Received& r) {
    ShopSheet& s = sheet(r.conn);
    const int activity = static_cast<int>(r.i("ActivityId"));
    const int thing = static_cast<int>(r.i("ThingId"));
    std::int64_t result = 4202001;  // not reached
    auto it = s.activities.find(activity);
    if (it != s.activities.end()) {
      for (FeedbackThingState& t : it->second) {
        if (t.thingId != thing) continue;
        if (t.state == 2) {
          result = 4202002;
        } else if (t.state == 1) {
          // Marked as claimed before the reward is given, so a second request finds state 2.
          t.state = 2;
          result = 0;
          // What the thing's line shows: items, and every currency by its code.
          std::vector<GiftReward> rewards;
          std::istringstream text(t.reward);
          std::string one;
          while (std::getline(text, one, ',')) {
            const auto cut = one.find('_');
            if (cut == std::string::npos) continue;
            // The text is cut at its first underscore: "-1_5000" gives id -1 and amount 5000.
            // std::stoll throws on text that is no number, so a plan's reward must keep this form.
            const std::int64_t id = std::stoll(one.substr(0, cut)),
                               n = std::stoll(one.substr(cut + 1));
            GiftReward each;
            // An item becomes type -17 with matID and count; a currency uses its own code as type
            // and carries the amount in value.
            each.type = static_cast<int>(id > 0 ? -17 : id);
            if (id > 0) {
              each.matID = id;
              each.count = n;
            } else {
              each.value = n;
            }
            rewards.push_back(each);
          }
          give_rewards(g, r.conn, rewards);
        }
      }
    }
    g.send(r.conn, F::SC_OnGetGiftBag, {{"Result", result}});
    if (result == 0) send_reward_count(g, r.conn);
  });

  // Request and answer share one id. The figure is the total ever bought, not the diamonds left.
  gateway.on(protVipGetDiamondCountId, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protVipGetDiamondCountId,
           {{"diamondCount", sheet(r.conn).bought}, {"result", 0}});
  });

  // The fields of a row are read by position, so a row grows only at its end: id, item, price;
  // then the discount price, or -1 to hold its place; then -1 and the number left. A row with a
  // limit of 5 and no discount ends in ",-1,-1,5".
  gateway.on(protShopLoadFace_C2S_Id, [this](Gateway& g, const Received& r) {
    const int title = title_of_idx(r.i("idx"));
    if (title < 0) {
      g.send(r.conn, protShopLoadFace_S2C_Id, {{"info", "empty"}, {"result", 1}});
      return;
    }
    ShopSheet& s = sheet(r.conn);
    std::string info;
    for (const auto& [id, row] : data_shop()) {
      if (row.title != title) continue;
      if (!info.empty()) info += ";";
      info += std::to_string(id) + "," + std::to_string(row.itemId) + "," +
              std::to_string(row.price.second);
      const bool discounted = !row.discountPrice.empty();
      if (row.totalLimit > 0 || row.myLimit > 0 || discounted) {
        info += "," + (discounted ? row.discountPrice : std::string("-1"));
      }
      if (row.totalLimit > 0 || row.myLimit > 0) {
        // The server-wide limit goes before the character's own when a row has both. totalLeft has
        // an entry only once something was sold, so count() is asked first: a bare index would
        // insert 0 and show the row as sold out.
        std::int64_t left = row.totalLimit > 0
                                ? (totalLeft.count(id) ? totalLeft[id] : row.totalLimit)
                                : row.myLimit - s.myBought[id];
        info += ",-1," + std::to_string(std::max<std::int64_t>(0, left));
      }
    }
    g.send(r.conn, protShopLoadFace_S2C_Id,
           {{"info", info.empty() ? "empty" : info}, {"result", 0}});
  });
  // The checks come before any change, so a refused purchase leaves diamonds, limits and bag as
  // they were: -5 for an unknown row or no character, -1 for a count outside 1 to 999, -2 for a
  // limit, -4 for too few diamonds.
  gateway.on(protShopBuy_C2S_Id, [this](Gateway& g, const Received& r) {
    const int id = static_cast<int>(r.i("id"));
    const std::int64_t count = r.i("count");
    auto send = [&](int result) { g.send(r.conn, protShopBuy_S2C_Id, {{"result", result}}); };
    auto row = data_shop().find(id);
    CharacterSheet* c = me(r.conn);
    if (row == data_shop().end() || !c) return send(-5);
    if (count < 1 || count > 999) return send(-1);
    ShopSheet& s = sheet(r.conn);
    const ShopRow& sr = row->second;
    // A discount price, kept as text, replaces the normal one: "80" with a count of 3 costs 240.
    const std::int64_t price =
        (sr.discountPrice.empty() ? sr.price.second : std::stoll(sr.discountPrice)) * count;
    if (sr.totalLimit > 0) {
      const int left = totalLeft.count(id) ? totalLeft[id] : sr.totalLimit;
      if (left < count) return send(-2);
    }
    // Counts earlier purchases too: with a limit of 5 and 3 bought, 3 more make 6 and are refused,
    // while 2 more pass.
    if (sr.myLimit > 0 && s.myBought[id] + count > sr.myLimit) return send(-2);
    if (c->diamond < price) return send(-4);
    // The first sale of a row creates its entry from the table's limit; later ones count down from
    // there for everyone.
    if (sr.totalLimit > 0) {
      totalLeft[id] =
          (totalLeft.count(id) ? totalLeft[id] : sr.totalLimit) - static_cast<int>(count);
    }
    if (sr.myLimit > 0) s.myBought[id] += static_cast<int>(count);
    add_currency(g, r.conn, 0, -price);
    give_items(g, r.conn, sr.itemId, count);
    send(0);
    bought_in_mall(g, r.conn, count);
  });

  // Fields are joined by commas and products by semicolons, in the order products() gives them.
  gateway.on(protRechargeList_C2S_Id, [this](Gateway& g, const Received& r) {
    std::string list;
    for (const auto& p : products(r.conn)) {
      if (!list.empty()) list += ";";
      for (std::size_t k = 0; k < p.size(); ++k) list += (k ? "," : "") + p[k];
    }
    g.send(r.conn, protRechargeList_S2C_Id, {{"rechargeList", list}});
  });

  gateway.on(protCardGetOtherPerson_C2S_Id, [](Gateway& g, const Received& r) {
    // Other players won what the low chest shows.
    const auto& shown = data_box_showitem();
    // Rows 0 and 2 of the table are read directly, so it must have at least three rows. The count
    // matches the two winners in the text.
    g.send(r.conn, protCardOnGetOtherPerson_S2C_Id,
           {{"otherStr", std::string("云中客_") + std::to_string(shown[0].itemId2) + "_1|逍遥子_" +
                             std::to_string(shown[2].itemId2) + "_2|"},
            {"count", 2}});
  });
  // openType 1 opens once and 2 opens fifty times; boxType 1 to 3 picks the chest. Both are
  // checked first because boxType - 1 indexes the cost arrays below.
  gateway.on(protCardOpen_C2S_Id, [this](Gateway& g, const Received& r) {
    const std::int64_t type = r.i("openType"), box = r.i("boxType");
    CharacterSheet* c = me(r.conn);
    if (!c || (type != 1 && type != 2) || box < 1 || box > 3) {
      g.send(r.conn, protCardOnOpen_S2C_Id, {{"result", 1}, {"rewardStr", ""}});
      return;
    }
    // The keys open the chest when the bag holds enough of them for the whole opening, as the
    // lottery tells the player; diamonds only when they fall short.
    const BoxConf& conf = data_box_cardconf();
    const std::int64_t key = conf.costItem[box - 1], keys = type == 1 ? 1 : 50;
    const std::int64_t cost =
        type == 1 ? conf.costDiamondOne[box - 1] : conf.costDiamondFifty[box - 1];
    if (!take_items(g, r.conn, key, keys)) {
      // The balance is compared here because add_currency would stop at 0 and let the opening
      // through for less than its cost.
      if (c->diamond < cost) {
        g.send(r.conn, protCardOnOpen_S2C_Id, {{"result", 4202001}, {"rewardStr", ""}});
        return;
      }
      add_currency(g, r.conn, 0, -cost);
    }
    // Each opening draws a tier of the chest's table and gives its package: the prize list
    // names what was drawn, once a prize, and the items wait in the prize warehouse.
    std::vector<std::array<std::int64_t, 3>> drawn;  // id, count, announced
    // The roll runs from 0 to 9999, so tier probabilities are parts of 10000. A roll beyond the
    // last tier, or a tier without a package, draws nothing and the next opening goes on. A drawn
    // package gives its whole content, not one entry of it.
    for (int k = 0; k < (type == 1 ? 1 : 50); ++k) {
      const BoxTier* tier = chest_tier(static_cast<int>(box - 1), static_cast<int>(rng_() % 10000));
      const DropPackage* p = tier ? DropDB(tier_package(*tier, c->job)) : nullptr;
      if (!p) continue;
      for (const auto& group : p->ids) {
        for (const DropEntry& e : group) {
          const std::int64_t id = e.type == -17 ? e.matID : e.type;
          const std::int64_t n = e.type == -17 ? e.count : e.value;
          // Amounts of one id are summed over the openings, so a prize drawn three times as 2 is
          // listed once as 6. Its announced mark stays that of the tier that drew it first.
          auto it =
              std::find_if(drawn.begin(), drawn.end(), [id](const auto& d) { return d[0] == id; });
          if (it == drawn.end()) {
            drawn.push_back({id, n, tier->notice});
          } else {
            (*it)[1] = ranges::add_amounts((*it)[1], n);
          }
        }
      }
    }
    std::string prizes, added;
    bool currencies = false;
    ShopSheet& s = sheet(r.conn);
    for (const auto& [id, n, notice] : drawn) {
      prizes += std::to_string(id) + "_" + std::to_string(n) + "_" + std::to_string(notice) + "|";
      if (id <= 0) {
        // add_reward stands first so that it runs for each currency; the other way round, the
        // first true would skip the rest.
        currencies = add_reward(*c, id, n) || currencies;
        continue;
      }
      // A warehouse stack is known by id and bind mark together. Prizes come unbound (0), so they
      // never join a bound stack of the same item.
      auto it = std::find_if(s.warehouse.begin(), s.warehouse.end(),
                             [id = id](const auto& e) { return e[0] == id && e[2] == 0; });
      if (it == s.warehouse.end()) {
        s.warehouse.push_back({id, n, 0});
      } else {
        (*it)[1] = ranges::add_amounts((*it)[1], n);
      }
      // Carries what this opening added, not the size of the stack after it.
      added += (added.empty() ? "" : "|") + std::to_string(id) + "_" + std::to_string(n) + "_0";
    }
    if (currencies) send_detail(g, r.conn);
    g.send(r.conn, protCardOnOpen_S2C_Id, {{"result", 0}, {"rewardStr", prizes}});
    if (!added.empty()) g.send(r.conn, SC_protBigBagGetAdd, {{"itemStr", added}});
  });

  serve_gifts(gateway);
  serve_sign_in(gateway);
  gateway.on(CS_protBigBagGetAll, [this](Gateway& g, const Received& r) {
    // Five stacks a batch, as a long warehouse comes.
    const auto& w = sheet(r.conn).warehouse;
    // Rounded up, with at least one batch so that an empty warehouse is answered too: 7 stacks
    // give (7 + 4) / 5 = 2 batches, the first with five and the second with two.
    const std::int64_t batches =
        std::max<std::int64_t>(1, (static_cast<std::int64_t>(w.size()) + 4) / 5);
    for (std::int64_t b = 0; b < batches; ++b) {
      std::string text;
      for (std::size_t k = static_cast<std::size_t>(b * 5);
           k < w.size() && k < static_cast<std::size_t>(b * 5 + 5); ++k) {
        text += (text.empty() ? "" : "|") + std::to_string(w[k][0]) + "_" +
                std::to_string(w[k][1]) + "_" + std::to_string(w[k][2]);
      }
      // Later batches begin with the separator, so the texts form one list when they are put end
      // to end.
      if (b > 0 && !text.empty()) text = "|" + text;
      g.send(r.conn, SC_protBigBagGetAll,
             {{"result", 0}, {"itemStr", text}, {"batchCount", batches}});
    }
  });
  // Moves a whole stack to the bag; a missing id and bind pair answers -99. The stack is erased
  // last because the gift and the reply still read its count.
  gateway.on(CS_protBigBagPickUpOne, [this](Gateway& g, const Received& r) {
    auto& w = sheet(r.conn).warehouse;
    const std::int64_t id = r.i("itemId"), bind = r.i("bind");
    auto it =
        std::find_if(w.begin(), w.end(), [&](const auto& e) { return e[0] == id && e[2] == bind; });
    if (it == w.end()) {
      g.send(r.conn, SC_protBigBagPickUpOne, {{"result", -99}, {"itemId", id}, {"bind", bind}});
      return;
    }
    give_items(g, r.conn, id, (*it)[1]);
    g.send(r.conn, SC_protBigBagPickUpOne,
           {{"result", 0}, {"itemId", id}, {"bind", bind}, {"successCount", (*it)[1]}});
    w.erase(it);
  });
  gateway.on(CS_protBigBagPickUpPage, [this](Gateway& g, const Received& r) {
    auto& w = sheet(r.conn).warehouse;
    const std::int64_t tab = r.i("page");
    // The condition also hands out the items. std::erase_if tests each element once, so a stack is
    // given once and removed in the same pass. Page 1 takes everything, another page only the
    // items of its storage kind.
    std::erase_if(w, [&](const auto& e) {
      if (tab != 1 && storage_kind(e[0]) != tab) return false;
      give_items(g, r.conn, e[0], e[1]);
      return true;
    });
    g.send(r.conn, SC_protBigBagPickUpPage,
           {{"page", tab}, {"result", 0}, {"itemStr", ""}, {"batchCount", 1}});
  });

  namespace X = Prot_Exchange_Id;
  // Listings put in before this call are kept. The four made here have counts 1 to 4, prices 500
  // to 800 and end times of 5 to 20 hours, written as offsets and not as clock times.
  if (listings.empty()) {
    const std::int64_t templates[] = {31100, 31200, 34000, 31230};
    for (int k = 0; k < 4; ++k) {
      listings.push_back({++nextExchange_, 700 + k, kSellers[k % 3], templates[k], 1 + k,
                          (k + 1) * 5 * 3600, 500 + 100 * k});
    }
  }
  // CharId -1 lists everyone's goods, another value that seller's alone. The page is brought into
  // range: four listings make two pages, and a request for page 9 is answered with page 2, as
  // CurPage tells the client.
  gateway.on(X::CS_GetExchangeList, [this](Gateway& g, const Received& r) {
    constexpr int kPerPage = 3;
    const std::int64_t who = r.i("CharId");
    std::vector<const ShopListing*> hits;
    for (const ShopListing& l : listings) {
      if (who == -1 || l.charId == who) hits.push_back(&l);
    }
    const int pages = std::max<int>(1, static_cast<int>((hits.size() + kPerPage - 1) / kPerPage));
    const int page = static_cast<int>(std::clamp<std::int64_t>(r.i("page"), 1, pages));
    std::string text;
    for (std::size_t k = static_cast<std::size_t>((page - 1) * kPerPage);
         k < hits.size() && k < static_cast<std::size_t>(page * kPerPage); ++k) {
      const ShopListing& l = *hits[k];
      if (!text.empty()) text += ";";
      // An end time below 1000000 is taken as seconds from now, so the listings made at the start
      // always show the same time left. A player's listing stores the clock time of its end, which
      // is sent as it is.
      const std::int64_t end = l.endTime < 1000000 ? now_of(g) + l.endTime : l.endTime;
      text += std::to_string(l.exchangeId) + "|" + std::to_string(l.charId) + "|" + l.seller + "|" +
              std::to_string(l.templateId) + "|-1|" + std::to_string(l.count) + "|1|" +
              std::to_string(end) + "|" + std::to_string(l.price);
    }
    g.send(r.conn, X::SC_OnGetExchangeList,
           {{"SendGoodsString", text.empty() ? "empty" : text},
            {"TotalCount", static_cast<std::int64_t>(hits.size())},
            {"AllPages", pages},
            {"CurPage", page},
            {"result", 0}});
  });
  gateway.on(X::CS_BuyGoods, [this](Gateway& g, const Received& r) {
    const std::int64_t id = r.i("ExchangeId");
    CharacterSheet* c = me(r.conn);
    auto it = std::find_if(listings.begin(), listings.end(),
                           [id](const ShopListing& l) { return l.exchangeId == id; });
    std::int64_t result = 1;
    // The price is per piece: three pieces at 700 need 2100 gold. A seller cannot buy their own
    // listing. The gold is taken before the erase, after which the listing can no longer be read.
    if (c && it != listings.end() && it->charId != c->charId && c->gold >= it->price * it->count) {
      add_currency(g, r.conn, -it->price * it->count, 0);
      listings.erase(it);
      result = 0;
    }
    g.send(r.conn, X::SC_OnBuyGoods, {{"result", result}});
  });
  gateway.on(X::CS_SellGoods, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    const std::int64_t hours = r.i("LeftTime");
    // The fee depends on the hours asked for; a duration without a fee is refused. It is charged
    // when the goods are listed, and the end time is the present plus those hours in seconds.
    const std::optional<int> fee = stall_cost_gold(static_cast<int>(hours));
    std::int64_t result = 1;
    if (c && fee && c->gold >= *fee && r.i("Count") >= 1 && r.i("Price") >= 0) {
      add_currency(g, r.conn, -*fee, 0);
      listings.push_back({++nextExchange_, c->charId, c->name, r.i("TemplateId"), r.i("Count"),
                          now_of(g) + hours * 3600, r.i("Price")});
      result = 0;
    }
    g.send(r.conn, X::SC_OnSellGoods, {{"result", result}});
  });
  gateway.on(X::CS_CancelSelling, [this](Gateway& g, const Received& r) {
    const std::int64_t id = r.i("ExchangeId");
    CharacterSheet* c = me(r.conn);
    // Matches only a listing of the asking character, so another's goods, or a connection without
    // a character, end in result 1. The count is copied before the erase because the reply needs
    // it.
    auto it = std::find_if(listings.begin(), listings.end(), [&](const ShopListing& l) {
      return l.exchangeId == id && c && l.charId == c->charId;
    });
    std::int64_t count = 0, result = 1;
    if (it != listings.end()) {
      count = it->count;
      listings.erase(it);
      result = 0;
    }
    g.send(r.conn, X::SC_OnCancelSelling, {{"Count", count}, {"result", result}});
  });
  gateway.on(X::CS_GetBagGoods, [](Gateway& g, const Received& r) {
    // In two batches, as a long list comes.
    g.send(r.conn, X::SC_OnGetBagGoods,
           {{"SendGoodsString", "31100|-1|3|0;312"},
            {"AllTimes", 2},
            {"CurTimes", 1},
            {"TotalCount", 2},
            {"result", 0}});
    // The cut falls inside an id: the first text ends in "312" and this one starts with "00",
    // which together name item 31200. The batches must be joined before the goods are split.
    g.send(r.conn, X::SC_OnGetBagGoods,
           {{"SendGoodsString", "00|-1|5|0"},
            {"AllTimes", 2},
            {"CurTimes", 2},
            {"TotalCount", 2},
            {"result", 0}});
  });
}

// Looks at the first word alone; missing or wrong arguments are reported by command().
bool ShopService::knows(const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  return verb == "pay" || verb == "feedback-ready";
}

// Anything but "pay" is read as "feedback-ready", so knows() must be asked first. Both act on the
// latest connection, and an empty result means the command was carried out.
std::optional<std::string> ShopService::command(Gateway& g, const std::string& command) {
  std::istringstream words(command);
  std::string verb;
  words >> verb;
  if (verb == "pay") {
    std::string product;
    if (!(words >> product)) return std::string("pay needs a product id");
    return paid(g, g.latest(), product);
  }
  int activity = 0, thing = 0;
  if (!(words >> activity >> thing)) return std::string("feedback-ready needs ACTIVITY THING");
  if (!thing_ready(g, g.latest(), activity, thing))
    return std::string("no such thing waits to be ready");
  return std::nullopt;
}

}  // namespace qm::devserver
