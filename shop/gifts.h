// Gifts the server grants and decides: the gift table, the gift centre (five lists fetched
// before its window is built: special recharge, whole server, personal with the activation
// code, VIP and level gifts) and the login-gift screen of the run of consecutive logins, with
// the currency pictures and tips other screens borrow.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/list_wait.h"
#include "shop/sign_in.h"

namespace qm {

class Logic;
class Message;

namespace Prot_GiftBag_Id {
inline constexpr int CS_GetGiftBag = 2400;
inline constexpr int SC_OnGetGiftBag = 2401;
inline constexpr int CS_GetLoginGiftList = 2402;
inline constexpr int SC_OnGetLoginGiftList = 2403;
inline constexpr int CS_GetTheLoginGift = 2404;
inline constexpr int SC_OnGetTheLoginGift = 2405;
inline constexpr int SC_OnGetDiamondGiftList = 2407;
inline constexpr int SC_OnGetDiamondChargeGift = 2409;
inline constexpr int CS_GetVIPGiftList = 2411;
inline constexpr int SC_OnGeVIPGiftList = 2412;
inline constexpr int CS_GetVIPGift = 2413;
inline constexpr int SC_OnGetVIPGift = 2414;
inline constexpr int CS_GetPlayerLevelGiftList = 2419;
inline constexpr int SC_OnGetPlayerLevelList = 2420;
inline constexpr int CS_GetPlayerLevelGift = 2421;
inline constexpr int SC_OnGetPlayerLevelGift = 2422;
inline constexpr int CS_GetServerGiftList = 2423;
inline constexpr int SC_OnGetServerList = 2424;
inline constexpr int CS_GetServerGift = 2425;
inline constexpr int SC_OnGetServerGift = 2426;
inline constexpr int CS_GetPrivateGiftList = 2427;
inline constexpr int SC_OnGetPrivateList = 2428;
inline constexpr int CS_GetPrivateGift = 2429;
inline constexpr int SC_OnGetPrivateGift = 2430;
inline constexpr int CS_GetSpecialChargeGiftList = 2432;
inline constexpr int SC_OnGetSpecialChargeList = 2433;
inline constexpr int CS_GetSpecialChargeGift = 2434;
inline constexpr int SC_OnGetSpecialChargeGift = 2435;
}  // namespace Prot_GiftBag_Id

namespace Prot_LoginRewardMSG_ID {
inline constexpr int C2S_Query = 6000;
inline constexpr int S2C_Query = 6001;
inline constexpr int C2S_Sign = 6002;
inline constexpr int S2C_Sign = 6003;
inline constexpr int C2S_Fetch = 6004;
inline constexpr int S2C_Fetch = 6005;
}  // namespace Prot_LoginRewardMSG_ID

inline constexpr std::int64_t kActivationGiftId = 99999999;

// A reward of a server-written gift: a currency {type, value} or an item {type -17, matID, count}.
struct GiftReward {
  int type = 0;
  std::int64_t matID = 0;
  std::int64_t count = 0;
  std::optional<std::int64_t> value;
};

struct GiftBagRow {
  int gift_type = 0;
  std::string gift_name, gift_describe, condition_describe;
  std::string get_time_begin, get_time_end;  // "" none; "-1" on server rows for none
  std::int64_t drop_id = 0;
  std::optional<std::vector<std::vector<GiftReward>>> drop_data;  // server rows only
};

// The static gift table's sections the logic reads.
const std::map<std::int64_t, GiftBagRow>& data_gift_gift();
const std::map<int, std::int64_t>& data_gift_vip_gift();                  // VIP level -> gift id
const std::vector<std::pair<int, std::int64_t>>& data_gift_month_gift();  // {days, drop id}
// The sections naming the gift ids of each kind of gift. No feature reads them: the server
// decides which gift a login, a purchase or a level earns, and its lists say so.
struct GiftOfKind {
  std::int64_t gift_id;
  std::string desc;
};
const std::map<int, GiftOfKind>& data_gift_login_gift();           // day -> gift
const std::map<int, GiftOfKind>& data_gift_diamondConsume_gift();  // diamonds spent -> gift
const std::map<int, GiftOfKind>& data_gift_diamondCharge_gift();   // diamonds bought -> gift
const std::map<int, std::int64_t>& data_gift_everyday_gift();      // row -> gift id
const std::map<int, GiftOfKind>& data_gift_playerLv_gift();        // character level -> gift
struct SpecialChargeGift {
  std::int64_t gift_id;
  int continue_days;
};
const std::map<int, SpecialChargeGift>& data_gift_specialCharge_gift();  // amount -> gift

// Reward entries of one reward list ("type_amount" or "type_count_item" joined by "|").
std::vector<GiftReward> parse_gift_rewards(const std::string& text);
// The rewards of a row as reward entries, from its drop package or its own list.
std::vector<GiftReward> gift_rewards(const GiftBagRow& row);

// The gift table as this run sees it: the static rows, the activation-code row, and the rows
// the server's lists wrote, which belong to the character that received them and to the list
// that wrote them: a served gift may carry the id of a static row (a private gift 14 beside
// the VIP gift 14), and each tab reads its own.
class GiftTable {
 public:
  // The lists whose rows the server writes.
  enum Served { kServedWhole = 0, kServedPersonal, kServedLists };
  GiftTable();
  // The activation-code row's texts, as the player reads them (done once, when the module loads).
  void localise_activation(const std::function<std::string(const std::string&)>& localise);
  // The static row (or the activation-code row) of the id.
  const GiftBagRow* gift(std::int64_t id) const;
  // The row a served list wrote for the id, else the static one.
  const GiftBagRow* gift(std::int64_t id, Served list) const;
  void write(Served list, std::int64_t id, GiftBagRow row) { served_[list][id] = std::move(row); }
  void forget_served() {
    for (auto& rows : served_) rows.clear();
  }

 private:
  GiftBagRow activation_;
  std::array<std::map<std::int64_t, GiftBagRow>, kServedLists> served_;
};

struct GiftEntry {
  std::int64_t id = 0;
  int state = 1;  // 1 not met, 2 claimable, 3 claimed
  std::int64_t level = 0;
  std::int64_t rmb = 0, whichDay = 0;
  std::string beginTime, endTime;
  std::optional<int> gift_type;
  std::int64_t chargeType = 0, amount = 0;
  bool activation = false;
  int button = 0, stateLabel = 0, effect = 0;  // effect: the glow of a claimable row
};

struct GiftTab {
  std::vector<GiftEntry> items;
  bool show = false;
  bool hasGain = false;
  int tab = 0, list = 0, effect = 0;  // effect: the tab's glow while it holds a claimable gift
};

namespace GIFT_PAGE {
inline constexpr int RECHARGE = 2, WHOLE = 3, PERSONAL = 4, VIP = 5, LEVEL = 6;
}

struct GiftBatchTracker {
  bool active = false;
  std::int64_t version = 0, total = 0, counted = 0;
};

class GiftCentre {
 public:
  explicit GiftCentre(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();
  // Tabs in display order: recharge, whole, personal, VIP, level.
  enum Tab { kRecharge = 0, kWhole, kPersonal, kVip, kLevel };
  void QMShowGiftView(std::optional<int> page, std::optional<bool> isFirst, bool isDue);
  void QMGetBackToUIButtonPoint(int button);
  void select_tab(int t);
  void select_entry(int button);  // 0 clears
  // The row tab t shows for a gift: the served rows for the whole and personal tabs, the static
  // rows for the others.
  const GiftBagRow* row_of(int t, std::int64_t id) const;
  void receive();
  // An opening whose lists stop coming counts as lost after a while: the busy indicator comes
  // down, nothing is built, and the next opening asks again.
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const;

  std::array<GiftTab, 5> giftData;
  GiftTable table;
  bool open = false;
  bool first = false;
  int window = 0, receiveButton = 0, codeBox = 0, detail = 0;
  int selectedTab = -1;
  std::optional<std::size_t> selected;
  std::map<int, std::int64_t> rewardItems;  // the detail panel's item buttons -> item ids
  double backX = -199, backY = -199;

 private:
  void opening(std::optional<int> key, std::optional<int> page);
  void list_reply(int listId, Message& m);
  void batch_reply(Tab t, int listId, Message& m);
  void received(int listId);
  void complete();
  void build();
  void fill(Tab t);
  void claim_reply(Tab t, Message& m, bool fourTexts);
  void mark(Tab t, std::int64_t giftId);
  void close();
  void destroyed();
  std::optional<int> key_;
  std::optional<int> page_;
  std::vector<int> asked_;     // the lists this opening asked for
  std::vector<int> answered_;  // the distinct ones among them that have answered
  bool built_ = false;
  GiftBatchTracker whole_, personal_;
  ListWait wait_;
  Logic& L;
};

class GiftLogin {
 public:
  explicit GiftLogin(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();
  void QMShowGiftLoginView(bool ifDeque);
  void QMShowGiftLoginView2(std::optional<int> key);
  void claim();

  int window = 0, claimButton = 0, stamp = 0;
  std::int64_t days = 0;
  int state = 0;
  std::pair<std::int64_t, std::int64_t> gifts{0, 0};
  std::vector<int> dayFlags;  // 1 reached, 0 not, as drawn
  std::vector<int> todayPictures;
  std::map<int, std::pair<int, std::int64_t>> currencyButtons;

 private:
  void list_reply(Message& m);
  void claim_reply(Message& m);
  void build();
  void reward_row(std::int64_t giftId, double y, bool today);
  void destroyed();
  std::optional<int> key_;
  std::map<int, std::int64_t> itemButtons_;
  Logic& L;
};

// The big picture of a reward type code, "" for none.
std::string QMGetValueBigPic(std::int64_t code);
// The tip text of a currency reward and its amount.
std::string gift_tip_text(Logic& L, int code, std::int64_t amount);
struct GiftTip {
  double w = 250, h = 50;
  int node = 0;
};
GiftTip QMShowOtherTips(Logic& L, int code, std::int64_t amount);
// Shows the currency tip beside button over scene; returns where its box stands.
std::pair<double, double> QMGiftLoginTip(Logic& L, int code, std::int64_t amount, int button,
                                         int scene);

class Gifts {
 public:
  explicit Gifts(Logic& logic) : centre(logic), login(logic), sign(logic), L(logic) {}
  void init();
  void reset_for_entry();
  GiftCentre centre;
  GiftLogin login;
  MonthSignIn sign;  // the monthly sign-in

 private:
  Logic& L;
};

}  // namespace qm
