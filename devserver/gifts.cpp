// The test server's gifts, per character: VIP gifts by the VIP level, level gifts by the
// character's level, one special recharge gift, server-wide and private gifts sent in batches
// of four descriptions, a few activation codes, the login run's gift of the day, and the
// monthly sign-in with its five tiers.
#include "shop/gifts.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "devserver/shop.h"
#include "ui/static_data.h"

namespace qm::devserver {

namespace {
namespace G = Prot_GiftBag_Id;
// The activation codes this server knows and the gift of the gift table each one mails: the
// client's code row names no contents (the server decides them), so these are the server's own.
struct Code {
  const char* key;
  std::int64_t giftId;
};
constexpr Code kCodes[] = {{"QM2026", 1}, {"WELCOME", 2}, {"DEVGIFT", 11}};
// {name, description, condition, gift id, item id}; the private ones follow the server's.
struct Served {
  const char* name;
  const char* describe;
  const char* condition;
  std::int64_t id;
  std::int64_t item;
};
const std::vector<Served> kWhole = {
    {"开服礼包", "开服庆典人人有份", "开服期间登陆", 1001, 31100},
    {"周末礼包", "周末登陆即可领取", "周末登陆游戏", 1002, 31101},
    {"测试礼包", "感谢参与测试", "参与测试", 1003, 30002},
    {"新春礼包", "新春快乐", "新春期间登陆", 1004, 31000},
    {"元宵礼包", "元宵节快乐", "元宵期间登陆", 1005, 31231},
};
const std::vector<Served> kPrivate = {
    {"补偿礼包", "维护补偿", "维护期间在线", 2001, 31100},
};

// The server's day and month, in UTC.
std::int64_t day_of(Gateway& g) {
  return (g.clock ? g.clock() : 0) / 86400;
}
std::tm date_of(Gateway& g) {
  const std::time_t t = static_cast<std::time_t>(g.clock ? g.clock() : 0);
  std::tm tm{};
  gmtime_r(&t, &tm);
  return tm;
}

std::string joined(const std::set<int>& numbers) {
  std::string out;
  for (int n : numbers) out += (out.empty() ? "" : "|") + std::to_string(n);
  return out;
}

// What a served gift holds, as its list's item text: two of its item and 1000 spirit stones.
std::string served_items(const Served& e) {
  return "-17_2_" + std::to_string(e.item) + "|-1_1000";
}

// What claiming a gift gives: what the gift centre shows of it, read the way the client reads
// it (a served gift's item text, or the drop package of the gift table's row).
std::vector<GiftReward> rewards_of(std::int64_t id) {
  for (const auto* gifts : {&kWhole, &kPrivate}) {
    for (const Served& e : *gifts) {
      if (e.id == id) return parse_gift_rewards(served_items(e));
    }
  }
  const auto& rows = data_gift_gift();
  auto it = rows.find(id);
  return it == rows.end() ? std::vector<GiftReward>{} : gift_rewards(it->second);
}

}  // namespace

std::vector<GiftReward> ShopService::gift_rewards_of(std::int64_t id) {
  return rewards_of(id);
}

std::vector<GiftReward> ShopService::sign_in_rewards(std::int64_t times) {
  for (const auto& [days, drop] : data_gift_month_gift()) {
    if (days != times) continue;
    GiftBagRow tier;
    tier.drop_id = drop;
    return gift_rewards(tier);
  }
  return {};
}

namespace {
std::string state_of(const ShopSheet& s, std::int64_t id, bool met) {
  if (s.giftsClaimed.count(id)) return "3";
  return met ? "2" : "1";
}
}  // namespace

void ShopService::give_rewards(Gateway& g, int conn, const std::vector<GiftReward>& rewards) {
  CharacterSheet* c = me(conn);
  bool changed = false;
  for (const GiftReward& r : rewards) {
    if (r.type == -17) {
      give_items(g, conn, r.matID, r.count);
    } else if (c && add_reward(*c, r.type, r.value.value_or(0))) {
      changed = true;
    }
  }
  if (changed) send_detail(g, conn);
}

void ShopService::serve_gifts(Gateway& gateway) {
  auto list_of = [this](int conn, bool vip) {
    ShopSheet& s = sheet(conn);
    const CharacterSheet* c = me(conn);
    std::string text;
    if (vip) {
      for (const auto& [level, id] : data_gift_vip_gift()) {
        text += (text.empty() ? "" : "|") + std::to_string(level) + "_" + std::to_string(id) + "_" +
                state_of(s, id, c && c->vip >= level);
      }
    } else {
      const int levels[9] = {10, 15, 20, 25, 30, 35, 40, 45, 50};
      for (int k = 0; k < 9; ++k) {
        text += (text.empty() ? "" : "|") + std::to_string(levels[k]) + "_" +
                std::to_string(24 + k) + "_" + state_of(s, 24 + k, c && c->level >= levels[k]);
      }
    }
    return text;
  };
  auto batches = [this](Gateway& g, int conn, int reply, const std::vector<Served>& gifts) {
    ShopSheet& s = sheet(conn);
    const std::int64_t version = (g.clock ? g.clock() : 0) % 100000;
    if (gifts.empty()) {
      g.send(conn, reply, {{"result", 0}, {"count", 0}, {"version", version}});
      return;
    }
    for (std::size_t from = 0; from < gifts.size(); from += 4) {
      std::string d, items;
      for (std::size_t k = from; k < gifts.size() && k < from + 4; ++k) {
        const Served& e = gifts[k];
        d += std::string(d.empty() ? "" : "|") + e.name + "_" + e.describe + "_" + e.condition +
             "_-1_-1_" + std::to_string(e.id) + "_" + state_of(s, e.id, true);
        items += std::string(k == from ? "" : ";") + served_items(e);
      }
      g.send(conn, reply,
             {{"result", 0},
              {"describeList", d},
              {"itemList", items},
              {"count", static_cast<std::int64_t>(gifts.size())},
              {"version", version}});
    }
  };
  gateway.on(G::CS_GetSpecialChargeGiftList, [this](Gateway& g, const Received& r) {
    const std::int64_t day = (g.clock ? g.clock() : 0) / 86400 * 86400;
    const bool bought = sheet(r.conn).bought >= 300;
    g.send(r.conn, G::SC_OnGetSpecialChargeList,
           {{"result", 0},
            {"list", "30_1_" + std::to_string(day) + "_" + std::to_string(day + 86399) + "_33_" +
                         state_of(sheet(r.conn), 33, bought)}});
  });
  gateway.on(G::CS_GetVIPGiftList, [list_of](Gateway& g, const Received& r) {
    g.send(r.conn, G::SC_OnGeVIPGiftList, {{"result", 0}, {"list", list_of(r.conn, true)}});
  });
  gateway.on(G::CS_GetPlayerLevelGiftList, [list_of](Gateway& g, const Received& r) {
    g.send(r.conn, G::SC_OnGetPlayerLevelList, {{"result", 0}, {"list", list_of(r.conn, false)}});
  });
  gateway.on(G::CS_GetServerGiftList, [batches](Gateway& g, const Received& r) {
    batches(g, r.conn, G::SC_OnGetServerList, kWhole);
  });
  gateway.on(G::CS_GetPrivateGiftList, [batches](Gateway& g, const Received& r) {
    batches(g, r.conn, G::SC_OnGetPrivateList, kPrivate);
  });
  // A claim: granted when the gift is claimable for this character, its item into the bag.
  auto claim = [this, list_of](Gateway& g, int conn, int reply, std::int64_t id) {
    ShopSheet& s = sheet(conn);
    std::string lists = list_of(conn, true) + "|" + list_of(conn, false) + "|";
    bool known = id == 33;
    bool met = id == 33 && s.bought >= 300;
    for (const auto* gifts : {&kWhole, &kPrivate}) {
      for (const Served& e : *gifts) {
        if (e.id == id) known = met = true;
      }
    }
    for (const std::string st : {"2", "1", "3"}) {
      if (lists.find("_" + std::to_string(id) + "_" + st + "|") != std::string::npos) {
        known = true;
        met = met || st != "1";
      }
    }
    std::int64_t result = 0;
    if (!known) {
      result = -1;
    } else if (s.giftsClaimed.count(id)) {
      result = -3;
    } else if (!met) {
      result = -2;
    }
    if (result == 0) {
      s.giftsClaimed.insert(id);
      give_rewards(g, conn, rewards_of(id));
    }
    g.send(conn, reply, {{"giftId", id}, {"result", result}});
  };
  gateway.on(G::CS_GetSpecialChargeGift, [claim](Gateway& g, const Received& r) {
    claim(g, r.conn, G::SC_OnGetSpecialChargeGift, r.i("giftId"));
  });
  gateway.on(G::CS_GetVIPGift, [claim](Gateway& g, const Received& r) {
    claim(g, r.conn, G::SC_OnGetVIPGift, r.i("giftId"));
  });
  gateway.on(G::CS_GetPlayerLevelGift, [claim](Gateway& g, const Received& r) {
    claim(g, r.conn, G::SC_OnGetPlayerLevelGift, r.i("giftId"));
  });
  gateway.on(G::CS_GetServerGift, [claim](Gateway& g, const Received& r) {
    claim(g, r.conn, G::SC_OnGetServerGift, r.i("giftId"));
  });
  gateway.on(G::CS_GetPrivateGift, [claim](Gateway& g, const Received& r) {
    claim(g, r.conn, G::SC_OnGetPrivateGift, r.i("giftId"));
  });
  gateway.on(G::CS_GetGiftBag, [this](Gateway& g, const Received& r) {
    ShopSheet& s = sheet(r.conn);
    const std::string key = r.s("key");
    std::int64_t result = 2400005, giftId = 0;
    for (const Code& code : kCodes) {
      if (key != code.key) continue;
      result = s.codesUsed.count(key) ? 2400008 : 0;
      giftId = code.giftId;
    }
    if (result == 0) {
      s.codesUsed.insert(key);
      // The reply tells the player to look in the mailbox: the gift comes as a system mail.
      mail_rewards(g, r.conn, "激活码礼包", "恭喜您使用激活码获得礼包，请领取附件",
                   rewards_of(giftId));
    }
    g.send(r.conn, G::SC_OnGetGiftBag, {{"result", result}});
  });
  gateway.on(G::CS_GetLoginGiftList, [this](Gateway& g, const Received& r) {
    ShopSheet& s = sheet(r.conn);
    const int today = std::min(s.loginDays, 7), next = std::min(s.loginDays + 1, 7);
    const bool claimed = s.loginClaimedOn == day_of(g);
    g.send(r.conn, G::SC_OnGetLoginGiftList,
           {{"result", 0},
            {"list", std::to_string(s.loginDays) + "_" + std::to_string(today) + "_" +
                         (claimed ? "3" : "2") + "|" + std::to_string(s.loginDays + 1) + "_" +
                         std::to_string(next) + "_1"}});
  });
  gateway.on(G::CS_GetTheLoginGift, [this](Gateway& g, const Received& r) {
    ShopSheet& s = sheet(r.conn);
    std::int64_t result = 0;
    if (r.i("days") != s.loginDays) {
      result = -2;
    } else if (s.loginClaimedOn == day_of(g)) {
      result = -3;
    }
    if (result == 0) {
      s.loginClaimedOn = day_of(g);
      // The gift of the run's day, as the login gift's row shows it.
      give_rewards(g, r.conn, rewards_of(std::min(s.loginDays, 7)));
    }
    g.send(r.conn, G::SC_OnGetTheLoginGift, {{"giftId", r.i("giftId")}, {"result", result}});
  });
}

// The month's sign-in: one sign a day, a tier fetched once its count of sign-ins is reached,
// its drop package into the bag and the purse. A new month starts with nothing signed.
void ShopService::serve_sign_in(Gateway& gateway) {
  namespace S = Prot_LoginRewardMSG_ID;
  auto month_sheet = [this](Gateway& g, int conn) -> ShopSheet& {
    ShopSheet& s = sheet(conn);
    const std::tm d = date_of(g);
    const std::int64_t month = (d.tm_year + 1900) * 100 + d.tm_mon + 1;
    if (s.signMonth != month) {
      s.signMonth = month;
      s.signedDays.clear();
      s.fetchedTiers.clear();
    }
    return s;
  };
  gateway.on(S::C2S_Query, [month_sheet](Gateway& g, const Received& r) {
    ShopSheet& s = month_sheet(g, r.conn);
    g.send(r.conn, S::S2C_Query,
           {{"signinfo", joined(s.signedDays)}, {"fetchinfo", joined(s.fetchedTiers)}});
  });
  gateway.on(S::C2S_Sign, [month_sheet](Gateway& g, const Received& r) {
    ShopSheet& s = month_sheet(g, r.conn);
    const bool fresh = s.signedDays.insert(date_of(g).tm_mday).second;
    g.send(r.conn, S::S2C_Sign, {{"result", fresh ? 0 : 2400001}});
  });
  gateway.on(S::C2S_Fetch, [this, month_sheet](Gateway& g, const Received& r) {
    ShopSheet& s = month_sheet(g, r.conn);
    const std::int64_t times = r.i("times");
    std::int64_t drop = 0;
    for (const auto& [days, id] : data_gift_month_gift()) {
      if (days == times) drop = id;
    }
    std::int64_t result = 0;
    if (!drop || static_cast<std::int64_t>(s.signedDays.size()) < times) {
      result = 2400009;
    } else if (s.fetchedTiers.count(static_cast<int>(times))) {
      result = 2400001;
    }
    if (result == 0) {
      s.fetchedTiers.insert(static_cast<int>(times));
      give_rewards(g, r.conn, sign_in_rewards(times));
    }
    g.send(r.conn, S::S2C_Fetch, {{"result", result}});
  });
}

}  // namespace qm::devserver
