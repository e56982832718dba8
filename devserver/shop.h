// The local test server's shops, per character (kept in the gateway's character store, so that
// a reconnect and the next run find them): the reward-back activities with their things and claims
// (4204/4205, 4200/4201, 4202/4203, pushes 4207 and 4209), the diamonds bought and the VIP level
// they reach (20001, push 20003), the mall's tabs and purchases with their limits (2000-2003), the
// recharge products (9002/9003) and the payments a session reports as done (push 9008), the chest
// lottery (30009-30012), drawing from the chest table's tiers what the chest shows, with the prize
// warehouse (50000-50006), the market (2300-2311), the gifts (2400-2435) and the monthly sign-in
// (6000-6005). A claim gives what its screen shows.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "devserver/bag.h"
#include "devserver/character.h"
#include "devserver/character_store.h"
#include "devserver/gateway.h"
#include "shop/shop_data.h"

namespace qm {
struct GiftReward;
}  // namespace qm

namespace qm::devserver {

struct FeedbackThingState {
  int thingId = 0;
  int condition = 101;
  int target = 0;
  int state = 0;       // 0 not yet, 1 ready, 2 claimed
  std::string reward;  // "id_count,id_count"
};

struct ShopListing {
  std::int64_t exchangeId = 0;
  std::int64_t charId = 0;
  std::string seller;
  std::int64_t templateId = 0;
  std::int64_t count = 1;
  std::int64_t endTime = 0;
  std::int64_t price = 0;
};

struct ShopSheet {
  bool started = false;
  std::map<int, std::vector<FeedbackThingState>> activities;  // by activity id
  std::int64_t bought = 0;                                    // diamonds bought with money
  std::map<int, int> myBought;                                // shop row -> bought this period
  std::map<std::string, std::int64_t> offerNext;              // product -> next restock
  // The prize warehouse: {item id, count, bind} stacks.
  std::vector<std::array<std::int64_t, 3>> warehouse;
  // Gifts: the ids claimed, the activation codes used, the login run and the server day its
  // gift last went (-1 never).
  std::set<std::int64_t> giftsClaimed;
  std::set<std::string> codesUsed;
  int loginDays = 4;
  std::int64_t loginClaimedOn = -1;
  // The monthly sign-in: the month (year * 100 + month) the days and tiers below belong to.
  std::int64_t signMonth = 0;
  std::set<int> signedDays;
  std::set<int> fetchedTiers;  // by the sign-in count of the tier
};

inline void describe(RecordIo& io, FeedbackThingState& t) {
  io("thingId", t.thingId)("condition", t.condition)("target", t.target)("state", t.state)(
      "reward", t.reward);
}

inline void describe(RecordIo& io, ShopSheet& s) {
  io("started", s.started)("activities", s.activities)("bought", s.bought)("myBought", s.myBought);
  io("offerNext", s.offerNext)("warehouse", s.warehouse);
  io("giftsClaimed", s.giftsClaimed)("codesUsed", s.codesUsed)("loginDays", s.loginDays)(
      "loginClaimedOn", s.loginClaimedOn);
  io("signMonth", s.signMonth)("signedDays", s.signedDays)("fetchedTiers", s.fetchedTiers);
}

class ShopService {
 public:
  // Purses, VIP levels and bags come from the character and bag services.
  ShopService(CharacterService& chars, BagService& bag);
  ShopService() = default;
  void serve_on(Gateway& gateway);

  ShopSheet& sheet(int conn);
  // A payment of the product went through at the channel: credits its diamonds, raises the
  // VIP level they reach, pushes 9008 (and 20003). The reason when it cannot.
  std::optional<std::string> paid(Gateway& gateway, int conn, const std::string& productId);
  // A thing of an activity becomes ready to claim: its push 4207 and the count 4209.
  bool thing_ready(Gateway& gateway, int conn, int activityId, int thingId);

  // "pay PRODUCT", "feedback-ready ACTIVITY THING" (on the latest connection).
  static bool knows(const std::string& command);
  std::optional<std::string> command(Gateway& gateway, const std::string& command);

  // What claiming a gift of the gift centre or the login run gives, and a tier of the month's
  // sign-in (by its days signed): what their screens show of it.
  static std::vector<GiftReward> gift_rewards_of(std::int64_t id);
  static std::vector<GiftReward> sign_in_rewards(std::int64_t times);
  // The lottery's draw, from the chest table: the tier of a chest (0 low, 1 middle, 2 high) a
  // roll of 0-9999 falls in by the tiers' weights (none for a chest out of range), and the drop
  // package of a tier a character of the class gets, the one the chest shows to that class.
  static const BoxTier* chest_tier(int chest, int roll);
  static int tier_package(const BoxTier& tier, int classId);
  // Everything the openings of a chest can give a character of the class: items by their ids,
  // currencies by their reward type codes.
  static std::set<std::int64_t> chest_prizes(int chest, int classId);

  // The product rows 9003 lists: id, diamonds, money, restock time, mark, time key, icon.
  std::vector<std::vector<std::string>> products(int conn);
  std::function<CharacterSheet*(int conn)> me = [](int) { return nullptr; };
  std::function<void(Gateway&, int conn)> send_detail = [](Gateway&, int) {};
  std::function<void(Gateway&, int conn, std::int64_t item, std::int64_t count)> give_items =
      [](Gateway&, int, std::int64_t, std::int64_t) {};
  // Takes pieces of an item from the bag: false, and nothing taken, when it holds fewer.
  std::function<bool(Gateway&, int conn, std::int64_t item, std::int64_t count)> take_items =
      [](Gateway&, int, std::int64_t, std::int64_t) { return false; };
  // Mails the character of a connection a system mail whose attachments are the rewards.
  std::function<void(Gateway&, int conn, const std::string& title, const std::string& content,
                     const std::vector<GiftReward>& rewards)>
      mail_rewards = [](Gateway&, int, const std::string&, const std::string&,
                        const std::vector<GiftReward>&) {};
  // After the reply to a mall purchase that went through: how many pieces were bought.
  std::function<void(Gateway&, int conn, std::int64_t count)> bought_in_mall = [](Gateway&, int,
                                                                                  std::int64_t) {};
  // Runs after the first activity list of a connection, the one the hand-over asks for.
  std::function<void(Gateway&, int conn)> after_first_list = [](Gateway&, int) {};
  std::vector<ShopListing> listings;  // the market, shared by every character
  std::map<int, int> totalLeft;       // shop row -> server-wide stock left

 private:
  void send_activity_things(Gateway& g, int conn, int activityId);
  void send_reward_count(Gateway& g, int conn);
  void serve_gifts(Gateway& gateway);
  void serve_sign_in(Gateway& gateway);
  void add_currency(Gateway& g, int conn, std::int64_t gold, std::int64_t diamond);
  // A claimed gift's contents into the bag, the purse and the character's resources.
  void give_rewards(Gateway& g, int conn, const std::vector<GiftReward>& rewards);
  PerCharacter<ShopSheet> sheets_{"shop"};
  std::int64_t nextExchange_ = 9000;
  std::set<int> listed_;  // connections that had their first activity list
  std::mt19937 rng_{30011};
};

}  // namespace qm::devserver
