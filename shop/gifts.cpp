/*
 * Builds and runs the gift centre window and the seven-day login gift window, on top of fixed gift
 * tables. An opening sends its list requests first; replies become entries in giftData, and the
 * centre's window is built once all five lists are answered, while transfer_step() gives up on a
 * stalled one. Entries hold ids and states, and their texts and rewards are looked up in
 * GiftTable, where rows sent by the server come before the fixed ones. Claims go out by button and
 * their replies update entries in place. Each window's destructor handler clears its node handles
 * and frees its place in the pop-up queue.
 */
#include "shop/gifts.h"

#include <algorithm>
#include <ctime>

#include "host/ops_account.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "hud/main_open.h"
#include "items/items.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/screen_kit.h"
#include "shop/shop.h"
#include "ui/static_data.h"
#include "ui/ui.h"

namespace qm {

namespace {
namespace G = Prot_GiftBag_Id;
constexpr const char* kTag = "【礼包】";
constexpr const char* kCtx = "礼包系统";
constexpr int kIconGift = 11;
constexpr int kLoginButton = 45;
// Indexed by -result - 1, so result -1 reads the first text and -4 the last. Both claim_reply()
// methods check that range before indexing.
const char* const kClaimTexts[4] = {"礼包ID不存在", "领取条件未达成", "已经领取",
                                    "背包空间不足，请先整理一下背包吧"};
// Indexed by tab number, as are kTabNames and giftData. The order is recharge, whole server,
// personal, VIP, level, and build() walks all three together, so a new tab has to take the same
// place in each.
const char* const kTabPictures[5] = {"gift_button_consume_%02d.png", "gift_button_whole_%02d.png",
                                     "gift_button_personal_%02d.png", "gift_button_vip_%02d.png",
                                     "gift_button_level_%02d.png"};
const char* const kTabNames[5] = {"充值", "全服", "个人", "VIP", "等级"};

// "%Y-%m-%d %H:%M" of seconds since the epoch, on the device's clock (UTC here).
std::string format_time(std::int64_t t) {
  // The clamp keeps gmtime_r() on values it can convert. The upper bound is the start of the year
  // 3000, so the year has four digits and the 16-character result fits the buffer.
  std::time_t tt = static_cast<std::time_t>(std::clamp<std::int64_t>(t, 0, 32503680000));
  std::tm tm{};
  gmtime_r(&tt, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

// The texts are copied into the row, so callers may pass c_str() of strings that die right after
// the call. A drop of 0 means the row has no drop package, and empty dates mean it has no time
// limit.
GiftBagRow row(int type, const char* name, const char* describe, const char* condition,
               std::int64_t drop, const char* begin = "", const char* end = "") {
  GiftBagRow r;
  r.gift_type = type;
  r.gift_name = name;
  r.gift_describe = describe;
  r.condition_describe = condition;
  r.drop_id = drop;
  r.get_time_begin = begin;
  r.get_time_end = end;
  return r;
}

// Entries of a list text up to the first empty one, each split at "_".
std::vector<std::vector<std::int64_t>> numeric_entries(const std::string& text, std::size_t n) {
  std::vector<std::vector<std::int64_t>> out;
  for (const std::string& piece : QMUtilStringSplit(text, "|")) {
    // An empty piece ends the whole list, whereas a piece with the wrong number of fields is
    // skipped and reading goes on. With n = 3, "7_101_2|8_5|9_102_1|" gives {7,101,2} and
    // {9,102,1}.
    if (piece.empty()) break;
    auto f = QMUtilStringSplit(piece, "_");
    if (f.size() != n) continue;
    std::vector<std::int64_t> v;
    bool ok = true;
    for (const auto& x : f) {
      // INT64_MIN marks a field that is not a number. It fails the test below, and one bad field
      // drops its whole record, so callers can index all n fields without checking them again.
      const std::int64_t k = number_or(x, INT64_MIN);
      ok = ok && k != INT64_MIN && ranges::within(k, -ranges::kCountMax, ranges::kCountMax * 1000);
      v.push_back(k);
    }
    if (ok) out.push_back(std::move(v));
  }
  return out;
}

// The states of an entry: 1 condition not met, 2 ready to claim, 3 claimed. Replies with another
// state are skipped before they reach a tab.
bool valid_state(std::int64_t s) {
  return s >= 1 && s <= 3;
}

// A glow of twelve frames repeating over the middle of a button.
int glow(Logic& L, int button, const std::string& frames, const std::string& end) {
  // The glow is a child of the button, centred by the button's content size. Its node is returned
  // because callers show and hide it later.
  const int fx = L.host.CQMSpriteNew(false);
  const Point size = L.host.CQMGetSpriteConSize(button);
  L.host.CQMSpriteSetPostion(fx, size.x / 2, size.y / 2);
  L.host.CQMAddSpriteToSprite(button, fx, std::nullopt, std::nullopt);
  L.host.CQMSpriteLoadFrames(fx, frames, 12);
  L.host.CQMAnimateRepeat(fx, 0.1, -1, end);
  return fx;
}
}  // namespace

// ---- The table ----------------------------------------------------------------------------------

const std::map<std::int64_t, GiftBagRow>& data_gift_gift() {
  // Built on the first call and constant from then on, so pointers to its rows, as
  // GiftTable::gift() returns them, stay valid for the life of the program.
  static const std::map<std::int64_t, GiftBagRow> rows = [] {
    std::map<std::int64_t, GiftBagRow> m;
    const char* days[7] = {"登陆游戏1次",     "连续2天登陆游戏", "连续3天登陆游戏",
                           "连续4天登陆游戏", "连续5天登陆游戏", "连续6天登陆游戏",
                           "连续7天登陆游戏"};
    // Login gifts have the day as their id and drop packages in sequence: day 1 uses 54907 and day
    // 7 uses 54913.
    for (int d = 1; d <= 7; ++d) {
      const std::string n = "登陆礼包" + std::to_string(d), s = "登陆" + std::to_string(d) + "天";
      m[d] = row(1, n.c_str(), s.c_str(), days[d - 1], 54906 + d);
    }
    const char* b = "2013-05-28";
    const char* e = "2013-06-28";
    m[8] = row(2, "消费礼包1", "消费200灵钻", "在规定期限内消费200灵钻", 54914, b, e);
    m[9] = row(2, "消费礼包2", "消费400灵钻", "在规定期限内消费400灵钻", 54915, b, e);
    m[10] = row(2, "消费礼包3", "消费800灵钻", "在规定期限内消费800灵钻", 54916, b, e);
    m[11] = row(2, "充值礼包1", "充值购买100灵钻", "在规定期限内购买充值100灵钻", 54917, b, e);
    // Our own rows: they show the drop packages the game already holds.
    m[12] = row(2, "充值礼包2", "充值购买300灵钻", "在规定期限内购买充值300灵钻", 50018, b, e);
    m[13] = row(2, "充值礼包3", "充值购买500灵钻", "在规定期限内购买充值500灵钻", 50019, b, e);
    const std::int64_t vipDrops[9] = {56712, 50018, 50019, 50020, 50021,
                                      54920, 54921, 54922, 54923};
    // VIP gifts take ids 14 to 22, which data_gift_vip_gift() works out with the same 13 + v.
    // Level 3 gets id 16 and package 50019.
    for (int v = 1; v <= 9; ++v) {
      const std::string n = "VIP" + std::to_string(v) + "礼包";
      const std::string s = "VIP" + std::to_string(v) + "专属礼包";
      const std::string c = "VIP等级达到" + std::to_string(v) + "级";
      m[13 + v] = row(2, n.c_str(), s.c_str(), c.c_str(), vipDrops[v - 1]);
    }
    m[23] = row(2, "每日礼包", "每天可领取一次", "每天登陆游戏", 54920);
    const int levels[9] = {10, 15, 20, 25, 30, 35, 40, 45, 50};
    const std::int64_t levelDrops[9] = {54920, 50018, 54921, 50019, 54922,
                                        50020, 54923, 50021, 56712};
    // Level gifts take ids 24 to 32 in the order of levels: k = 0 is level 10 with id 24, k = 8 is
    // level 50 with id 32. data_gift_playerLv_gift() names the same ids, so the two have to change
    // together.
    for (int k = 0; k < 9; ++k) {
      const std::string n = std::to_string(levels[k]) + "级礼包";
      const std::string s = "等级达到" + std::to_string(levels[k]) + "级";
      const std::string c = "角色等级达到" + std::to_string(levels[k]) + "级";
      m[24 + k] = row(2, n.c_str(), s.c_str(), c.c_str(), levelDrops[k]);
    }
    // Type 9 marks the gifts claimable again on later days. complete() keeps an entry of this type
    // in its tab even when it is claimed, where other claimed gifts disappear.
    m[33] = row(9, "月卡礼包", "充值30元连续7天每日领取", "充值30元后7天内每天可领取", 54921);
    m[34] = row(9, "至尊礼包", "充值68元连续30天每日领取", "充值68元后30天内每天可领取", 54923);
    return m;
  }();
  return rows;
}

const std::map<int, std::int64_t>& data_gift_vip_gift() {
  static const std::map<int, std::int64_t> rows = [] {
    std::map<int, std::int64_t> m;
    for (int v = 1; v <= 9; ++v) m[v] = 13 + v;
    return m;
  }();
  return rows;
}

const std::vector<std::pair<int, std::int64_t>>& data_gift_month_gift() {
  static const std::vector<std::pair<int, std::int64_t>> rows = {
      {2, 50206}, {5, 50207}, {10, 50208}, {17, 50209}, {26, 50210}};
  return rows;
}

const std::map<int, GiftOfKind>& data_gift_login_gift() {
  static const std::map<int, GiftOfKind> rows = [] {
    std::map<int, GiftOfKind> m;
    for (int d = 1; d <= 7; ++d) m[d] = {d, "登陆礼包" + std::to_string(d)};
    return m;
  }();
  return rows;
}

// The key is the amount of diamonds spent; the id points into data_gift_gift().
const std::map<int, GiftOfKind>& data_gift_diamondConsume_gift() {
  static const std::map<int, GiftOfKind> rows = {
      {200, {8, "消费200灵钻"}}, {400, {9, "消费400灵钻"}}, {800, {10, "消费800灵钻"}}};
  return rows;
}

const std::map<int, GiftOfKind>& data_gift_diamondCharge_gift() {
  static const std::map<int, GiftOfKind> rows = {{100, {11, "充值购买100灵钻"}},
                                                 {300, {12, "充值购买300灵钻"}},
                                                 {500, {13, "充值购买500灵钻"}}};
  return rows;
}

const std::map<int, std::int64_t>& data_gift_everyday_gift() {
  static const std::map<int, std::int64_t> rows = {{1, 23}};
  return rows;
}

const std::map<int, GiftOfKind>& data_gift_playerLv_gift() {
  // The first three descriptions are the table's own, the rest are empty in it.
  static const std::map<int, GiftOfKind> rows = {
      {10, {24, "5级"}}, {15, {25, "10级"}}, {20, {26, "20级"}}, {25, {27, ""}}, {30, {28, ""}},
      {35, {29, ""}},    {40, {30, ""}},     {45, {31, ""}},     {50, {32, ""}}};
  return rows;
}

// The key is the sum charged, the value is the gift id in data_gift_gift() and the number of days
// it runs: 30 gives gift 33 for 7 days.
const std::map<int, SpecialChargeGift>& data_gift_specialCharge_gift() {
  static const std::map<int, SpecialChargeGift> rows = {{30, {33, 7}}, {68, {34, 30}}};
  return rows;
}

// Reads "type_value", "type_value_-1" and "type_count_id" records. "-3_50" gives type -3 with
// value 50, and "-17_5_1203" gives five of thing 1203. A record that does not fit is skipped and
// the rest are still read.
std::vector<GiftReward> parse_gift_rewards(const std::string& text) {
  std::vector<GiftReward> out;
  if (text.empty() || text == "empty") return out;
  for (const std::string& piece : QMUtilStringSplit(text, "|")) {
    auto f = QMUtilStringSplit(piece, "_");
    if (f.size() != 2 && f.size() != 3) continue;
    const std::int64_t type = number_or(f[0], 0), second = number_or(f[1], -1);
    if (!ranges::within(type, -1000, 0) ||
        !ranges::within(second, -ranges::kCountMax, ranges::kCountMax)) {
      continue;
    }
    GiftReward r;
    r.type = static_cast<int>(type);
    if (f.size() == 2) {
      r.value = second;
    } else {
      // An unreadable third field becomes -2, so that it cannot pass for the -1 that means the
      // second field is a value.
      const std::int64_t third = number_or(f[2], -2);
      if (third == -1) {
        // A negative second field leaves value unset. select_entry() then shows the currency's
        // name with no amount.
        if (second >= 0) r.value = second;
      } else {
        if (!ranges::count(third) || !ranges::count(second)) continue;
        r.matID = third;
        r.count = second;
      }
    }
    out.push_back(r);
  }
  return out;
}

// A row takes its rewards from its drop package or, when drop_id is 0, from the lists the server
// sent with it. The two are never mixed: a drop_id whose package is not found gives an empty list
// and does not fall back to drop_data.
std::vector<GiftReward> gift_rewards(const GiftBagRow& row) {
  std::vector<GiftReward> out;
  if (row.drop_id) {
    if (const DropPackage* p = DropDB(row.drop_id)) {
      // Entries of all alternatives are listed one after another. This shows what a package may
      // hold; it does not draw from it.
      for (const auto& alt : p->ids) {
        for (const DropEntry& e : alt) {
          GiftReward r;
          r.type = e.type;
          // Type -17 is a thing with an id and a count. Other types are currency codes that carry
          // just a value, and matID and count keep their defaults for them.
          if (e.type == -17) {
            r.matID = e.matID;
            r.count = e.count;
          } else {
            r.value = e.value;
          }
          out.push_back(r);
        }
      }
    }
    return out;
  }
  if (row.drop_data) {
    for (const auto& list : *row.drop_data) out.insert(out.end(), list.begin(), list.end());
  }
  return out;
}

// The activation row is a member and not part of data_gift_gift(), because its texts are replaced
// by localised ones while that table is constant.
GiftTable::GiftTable()
    : activation_(row(1, "激活码礼包", "输入激活码可获得道具礼包",
                      "输入正确的激活码可获得赠与的礼包", 0)) {}

void GiftTable::localise_activation(
    const std::function<std::string(const std::string&)>& localise) {
  // The texts serve as their own lookup keys and are overwritten in place, so this is meant to run
  // once, from GiftCentre::init(). A second run would look up texts already translated.
  activation_.gift_name = localise(activation_.gift_name);
  activation_.gift_describe = localise(activation_.gift_describe);
  activation_.condition_describe = localise(activation_.condition_describe);
}

// A row served for this list wins over the fixed row with the same id; without one the fixed table
// answers. The pointer leads into the table's own storage, so it should not be kept across
// forget_served() or a new opening.
const GiftBagRow* GiftTable::gift(std::int64_t id, Served list) const {
  if (auto it = served_[list].find(id); it != served_[list].end()) return &it->second;
  return gift(id);
}

// Returns null for an unknown id, which the server can send at any time, so callers have to test
// the result.
const GiftBagRow* GiftTable::gift(std::int64_t id) const {
  if (id == kActivationGiftId) return &activation_;
  const auto& rows = data_gift_gift();
  auto it = rows.find(id);
  return it == rows.end() ? nullptr : &it->second;
}

// ---- Currency pictures and tips -----------------------------------------------------------------

std::string QMGetValueBigPic(std::int64_t code) {
  // The codes are the same six that gift_tip_text() names, so a new currency needs a case in both.
  // An unknown code gives an empty path.
  switch (code) {
    case -1:
      return "res/icon/djtb206.png";
    case -2:
      return "res/icon/djtb196.png";
    case -3:
      return "res/icon/djtb162.png";
    case -7:
      return "res/icon/djtb195.png";
    case -15:
      return "res/icon/djtb204.png";
    case -100:
      return "res/icon/djtb213.png";
    default:
      return "";
  }
}

// The amount always stands at the very end of the text, and select_entry() relies on that when it
// cuts a 0 off again. Code -3 with 50 gives "阅历 × 50", an unknown code gives "× 50".
std::string gift_tip_text(Logic& L, int code, std::int64_t amount) {
  const char* t = nullptr;
  switch (code) {
    case -1:
      t = "灵石 × ";
      break;
    case -2:
      t = "战魂 × ";
      break;
    case -3:
      t = "阅历 × ";
      break;
    case -7:
      t = "声望 × ";
      break;
    case -15:
      t = "经验 × ";
      break;
    case -100:
      t = "灵钻 × ";
      break;
    default:
      break;
  }
  // A code without a name of its own shows its amount alone. The context is made once: lists
  // of rewards ask it for every currency they show.
  static const std::string kContext = "连续登陆 奖励x数量";
  const std::string head = t ? L.NSLocalizedString(t, kContext) : "× ";
  return head + std::to_string(amount);
}

// The returned node has no parent yet: the caller has to attach it, as QMGiftLoginTip() does with
// its box.
GiftTip QMShowOtherTips(Logic& L, int code, std::int64_t amount) {
  GiftTip tip;
  tip.node = L.host.CQMSpriteNew(false);
  L.ui._uiCreateQMLabelTTF(tip.node, gift_tip_text(L, code, amount), "Arial", 24, 0xFFFFFF, 0, 0, 0,
                           1);
  return tip;
}

std::pair<double, double> QMGiftLoginTip(Logic& L, int code, std::int64_t amount, int button,
                                         int scene) {
  GiftTip tip = QMShowOtherTips(L, code, amount);
  Point p = L.host.CQMGetSpriteWorldPostion(button);
  // The box hangs from its top left corner at (x, y). Its right edge is held at 1000 and its top
  // at 748, and one that would reach below the screen is lifted to stand 20 above the bottom edge.
  // A box 200 wide asked for at x = 900 lands at 800.
  double x = p.x, y = p.y;
  if (x + tip.w > 1000) x = 1000 - tip.w;
  if (y < tip.h) y = tip.h + 20;
  if (y > 748) y = 748;
  const int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMTipsSetIsBlock(layer, 0);
  L.host.CQMAddSpriteToSprite(scene, layer, 999, std::nullopt);
  const int box =
      L.ui._uiCreateScale9Sprite(x, y, 0, 1, tip.w, tip.h, "public_public_9scale_tips.png", layer);
  L.host.CQMAddSpriteToSprite(box, tip.node, std::nullopt, std::nullopt);
  // The corrected corner is returned, not the button's own position.
  return {x, y};
}

// ---- The gift centre ----------------------------------------------------------------------------

void GiftCentre::init() {
  // Only the activation row is localised here. Texts of served rows are shown as they arrive, and
  // fixed rows keep their table texts.
  table.localise_activation([this](const std::string& t) { return L.NSLocalizedString(t, kCtx); });
  // Declares each message with its fields and their defaults. The default of a result is -1, never
  // the 0 that the handlers take as success.
  L.net.QMProtInclude(
      "protGiftBag",
      {
          {G::CS_GetGiftBag, {{"key", ""}}},
          {G::SC_OnGetGiftBag, {{"result", -1}}},
          {G::CS_GetLoginGiftList, {}},
          {G::SC_OnGetLoginGiftList, {{"result", -1}, {"list", ""}}},
          {G::CS_GetTheLoginGift, {{"giftId", -1}, {"days", -1}}},
          {G::SC_OnGetTheLoginGift, {{"giftId", -1}, {"result", -1}}},
          {2406, {}},
          {G::SC_OnGetDiamondGiftList, {{"result", -1}, {"chargeType", -1}, {"list", ""}}},
          {2408, {{"chargeType", -1}, {"amount", -1}, {"giftId", -1}}},
          {G::SC_OnGetDiamondChargeGift, {{"giftId", -1}, {"result", -1}}},
          {2410, {}},
          {G::CS_GetVIPGiftList, {}},
          {G::SC_OnGeVIPGiftList, {{"result", -1}, {"list", ""}}},
          {G::CS_GetVIPGift, {{"vipLv", -1}, {"giftId", -1}}},
          {G::SC_OnGetVIPGift, {{"giftId", -1}, {"result", -1}}},
          {2415, {}},
          {2416, {{"result", -1}, {"list", ""}}},
          {2417, {{"num", -1}, {"giftId", -1}}},
          {2418, {{"giftId", -1}, {"result", -1}}},
          {G::CS_GetPlayerLevelGiftList, {}},
          {G::SC_OnGetPlayerLevelList, {{"result", -1}, {"list", ""}}},
          {G::CS_GetPlayerLevelGift, {{"playerLv", -1}, {"giftId", -1}}},
          {G::SC_OnGetPlayerLevelGift, {{"giftId", -1}, {"result", -1}}},
          {G::CS_GetServerGiftList, {}},
          {G::SC_OnGetServerList,
           {{"result", -1}, {"describeList", ""}, {"itemList", ""}, {"count", 0}, {"version", 0}}},
          {G::CS_GetServerGift, {{"giftId", -1}}},
          {G::SC_OnGetServerGift, {{"giftId", -1}, {"result", -1}}},
          {G::CS_GetPrivateGiftList, {}},
          {G::SC_OnGetPrivateList,
           {{"result", -1}, {"describeList", ""}, {"itemList", ""}, {"count", 0}, {"version", 0}}},
          {G::CS_GetPrivateGift, {{"giftId", -1}}},
          {G::SC_OnGetPrivateGift, {{"giftId", -1}, {"result", -1}}},
          {2431, {}},
          {G::CS_GetSpecialChargeGiftList, {}},
          {G::SC_OnGetSpecialChargeList, {{"result", -1}, {"list", ""}}},
          {G::CS_GetSpecialChargeGift, {{"giftId", -1}, {"rmb", -1}, {"whichDay", -1}}},
          {G::SC_OnGetSpecialChargeGift, {{"giftId", -1}, {"result", -1}}},
      });
  L.net.QMProtInclude("protLoginReward", {
                                             {6000, {}},
                                             {6001, {{"signinfo", ""}, {"fetchinfo", ""}}},
                                             {6002, {}},
                                             {6003, {{"result", -1}}},
                                             {6004, {{"times", -1}}},
                                             {6005, {{"result", -1}}},
                                         });
  // One handler serves all six list replies. The id is captured by value because list_reply()
  // needs it to tell which list it is reading, and the loop variable changes with each round.
  for (int id : {G::SC_OnGetSpecialChargeList, G::SC_OnGeVIPGiftList, G::SC_OnGetPlayerLevelList,
                 G::SC_OnGetServerList, G::SC_OnGetPrivateList, G::SC_OnGetDiamondGiftList}) {
    L.net.QMProtRegHandler(id, [this, id](int, Message& m) { list_reply(id, m); });
  }
  // With false, results -1 to -4 are shown through QMGetErrstr() and not through kClaimTexts. Both
  // kinds of charge gift mark their entry in the recharge tab.
  L.net.QMProtRegHandler(G::SC_OnGetSpecialChargeGift,
                         [this](int, Message& m) { claim_reply(kRecharge, m, false); });
  L.net.QMProtRegHandler(G::SC_OnGetDiamondChargeGift,
                         [this](int, Message& m) { claim_reply(kRecharge, m, false); });
  L.net.QMProtRegHandler(G::SC_OnGetVIPGift,
                         [this](int, Message& m) { claim_reply(kVip, m, true); });
  L.net.QMProtRegHandler(G::SC_OnGetPlayerLevelGift,
                         [this](int, Message& m) { claim_reply(kLevel, m, true); });
  L.net.QMProtRegHandler(G::SC_OnGetServerGift,
                         [this](int, Message& m) { claim_reply(kWhole, m, true); });
  L.net.QMProtRegHandler(G::SC_OnGetPrivateGift,
                         [this](int, Message& m) { claim_reply(kPersonal, m, true); });
  // This reply carries no gift id, so no entry is marked: the activation entry stays in state 2
  // and further codes can be entered.
  L.net.QMProtRegHandler(G::SC_OnGetGiftBag, [this](int, Message& m) {
    L.host.CQMStopRequestRunning();
    const std::int64_t r = m.i("result");
    if (r == 0) {
      L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("已领取礼包,请注意查收邮件", kCtx));
    } else {
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    }
  });
  // Buttons and nodes refer to these handlers by name, so a name changed here has to change where
  // the button or screen is created too.
  auto& h = L.handlers;
  h.add("MsgClickCloseGiftView", [this] { close(); });
  h.add("MsgClickGiftTab", [this](int button) {
    for (int t = 0; t < 5; ++t) {
      // Tabs that are not shown have handle 0. The test of button itself keeps a call with 0 from
      // selecting one of them.
      if (giftData[t].tab == button && button) select_tab(t);
    }
  });
  h.add("MsgClickGiftItem", [this](int button) { select_entry(button); });
  h.add("MsgClickGiftReceive", [this] { receive(); });
  h.add("MsgClickGiftRewardItem", [this](int button) {
    if (auto it = rewardItems.find(button); it != rewardItems.end()) {
      L.items.storeTips.QMDrawTowerShopTips(it->second, button, window);
    }
  });
  h.add("MsgQMGiftDestructor", [this] { destroyed(); });
  // The name handed to QMBackToUIButton() by mark() and close(), which leave the removal of the
  // window to it.
  h.add("QMCloseGift", [this] {
    if (window) L.ui._uiRemoveFromParent(window);
  });
  // glow() needs a name to call at the end of its frames. Nothing has to happen there, so both
  // names lead to empty handlers.
  h.add("QMGiftEffectRepeatEnd", [] {});
  h.add("QMGiftRepeatEnd", [] {});
  L.hud.neighbours.QMGetBackToUIButtonPoint = [this](int b) { QMGetBackToUIButtonPoint(b); };
  L.router.register_opener(QMgameFunctionType::openGift, [this](std::span<const Value> a) {
    // An argument that is missing or nil leaves its optional empty. For isFirst this differs from
    // false: QMShowGiftView() then leaves the flag as it stands.
    std::optional<int> page;
    std::optional<bool> isFirst;
    bool isDue = false;
    if (a.size() > 0 && a[0].is_number()) page = static_cast<int>(a[0].as_int());
    if (a.size() > 1 && !a[1].is_nil()) isFirst = a[1].as_int() != 0;
    if (a.size() > 2) isDue = a[2].as_int() != 0;
    QMShowGiftView(page, isFirst, isDue);
    return Value();
  });
}

void GiftCentre::reset_for_entry() {
  if (window) L.ui._uiRemoveFromParent(window);
  for (GiftTab& t : giftData) t = GiftTab{};
  table.forget_served();
  whole_ = personal_ = GiftBatchTracker{};
  wait_.end();
  open = built_ = first = false;
  // With asked_ empty, list replies still on their way for the previous character are dropped by
  // list_reply() and cannot fill this one's tabs.
  asked_.clear();
  answered_.clear();
  selected.reset();
  selectedTab = -1;
}

void GiftCentre::QMGetBackToUIButtonPoint(int button) {
  // Remembers where the main screen's button stands, shifted by 50 and 45. mark() and close() pass
  // the point on when the window returns to that button.
  const Point p = L.host.CQMGetSpriteWorldPostion(button);
  backX = p.x - 50;
  backY = p.y - 45;
}

void GiftCentre::QMShowGiftView(std::optional<int> page, std::optional<bool> isFirst, bool isDue) {
  // open is set as soon as the requests go out, before any window exists, so a second touch while
  // the lists are loading is ignored too.
  if (open) return;
  if (isDue) {
    // The queue may run this later, so page and isFirst travel as queue parameters, with nil for a
    // missing one, and are unpacked again inside. The key is kept so that the queue can be told
    // when the window is gone.
    L.ui.openYouLayerForDeque(UIdequetypeTable::giftScene,
                              [this](int key, std::span<const Value> p) {
                                std::optional<int> pg;
                                if (!p.empty() && p[0].is_number())
                                  pg = static_cast<int>(p[0].as_int());
                                if (p.size() > 1 && !p[1].is_nil()) first = p[1].as_int() != 0;
                                opening(key, pg);
                              },
                              {page ? Value(*page) : Value(), isFirst ? Value(*isFirst) : Value()});
    return;
  }
  if (isFirst) first = *isFirst;
  opening(std::nullopt, page);
}

void GiftCentre::opening(std::optional<int> key, std::optional<int> page) {
  // Tested again because a queued opening can come up after another one has already started.
  if (open) {
    return;
  }
  L.host.CQMStartRequestRunning();
  wait_.start(L.host.CQMUtilGetSysTick());
  key_ = key;
  page_ = page;
  // Replies append to the tabs, so rows of an earlier opening have to go first or they would be
  // listed twice.
  for (GiftTab& t : giftData) t = GiftTab{};
  // A new request starts every list afresh: what a lost one left half counted counts no more.
  whole_ = personal_ = GiftBatchTracker{};
  // These are reply ids, one for each request sent below. complete() waits for every id named
  // here, so a request and its reply id have to be added or removed together, and the ids are set
  // before anything is sent.
  asked_ = {G::SC_OnGetSpecialChargeList, G::SC_OnGeVIPGiftList, G::SC_OnGetPlayerLevelList,
            G::SC_OnGetServerList, G::SC_OnGetPrivateList};
  answered_.clear();
  built_ = false;
  for (int id : {G::CS_GetSpecialChargeGiftList, G::CS_GetVIPGiftList, G::CS_GetPlayerLevelGiftList,
                 G::CS_GetServerGiftList, G::CS_GetPrivateGiftList}) {
    L.net.send(id);
  }
  open = true;
}

void GiftCentre::received(int listId) {
  // Counts each awaited list once. A list that was not asked for or was already answered changes
  // nothing, so the size comparison below is reached exactly when the last of the five comes in.
  if (std::find(asked_.begin(), asked_.end(), listId) == asked_.end()) return;
  if (std::find(answered_.begin(), answered_.end(), listId) != answered_.end()) return;
  answered_.push_back(listId);
  if (answered_.size() == asked_.size() && !built_) complete();
}

void GiftCentre::list_reply(int listId, Message& m) {
  // The lists are read only while an opening waits for them: one sent again, or late after its
  // opening gave up, would add its rows a second time to tabs already filled.
  if (listId != G::SC_OnGetDiamondGiftList &&
      (std::find(asked_.begin(), asked_.end(), listId) == asked_.end() ||
       std::find(answered_.begin(), answered_.end(), listId) != answered_.end())) {
    L._LogInfo(kTag, "未在等待的礼包列表，已丢弃: " + std::to_string(listId));
    return;
  }
  const std::int64_t result = m.i("result");
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
    // A list that failed still counts as answered. Otherwise one error would hold back the other
    // tabs until the wait runs out.
    received(listId);
    return;
  }
  switch (listId) {
    case G::SC_OnGetSpecialChargeList: {
      // Fields: sum charged, day, begin, end, gift id, state. The tab is shown when the text has
      // any record at all, even if none of them passes the checks.
      GiftTab& t = giftData[kRecharge];
      if (!QMUtilStringSplit2(m.s("list"), "|").empty()) t.show = true;
      for (const auto& f : numeric_entries(m.s("list"), 6)) {
        if (!valid_state(f[5])) continue;
        GiftEntry e;
        e.rmb = f[0];
        e.whichDay = f[1];
        e.beginTime = format_time(f[2]);
        e.endTime = format_time(f[3]);
        e.id = f[4];
        e.state = static_cast<int>(f[5]);
        // The type is copied into the entry for complete(), which looks for type 9 there. This is
        // the one list that sets it.
        if (const GiftBagRow* r = table.gift(e.id)) e.gift_type = r->gift_type;
        t.items.push_back(e);
      }
      break;
    }
    case G::SC_OnGeVIPGiftList:
    case G::SC_OnGetPlayerLevelList: {
      // VIP and level lists share one layout: level, gift id, state. Their tab appears if at least
      // one gift is not yet claimed.
      GiftTab& t = giftData[listId == G::SC_OnGeVIPGiftList ? kVip : kLevel];
      for (const auto& f : numeric_entries(m.s("list"), 3)) {
        if (!valid_state(f[2])) continue;
        GiftEntry e;
        e.level = f[0];
        e.id = f[1];
        e.state = static_cast<int>(f[2]);
        if (e.state < 3) t.show = true;
        t.items.push_back(e);
      }
      break;
    }
    case G::SC_OnGetDiamondGiftList: {
      const std::int64_t chargeType = m.i("chargeType");
      for (const auto& f : numeric_entries(m.s("list"), 3)) {
        if (!valid_state(f[2])) continue;
        GiftEntry e;
        e.amount = f[0];
        e.id = f[1];
        e.state = static_cast<int>(f[2]);
        e.chargeType = chargeType;
        giftData[kRecharge].items.push_back(e);
      }
      return;  // never one of the lists an opening waits for
    }
    default:
      // These two lists can arrive in several messages, so batch_reply() decides for itself when
      // the list counts as received.
      batch_reply(listId == G::SC_OnGetServerList ? kWhole : kPersonal, listId, m);
      return;
  }
  received(listId);
}

void GiftCentre::batch_reply(Tab t, int listId, Message& m) {
  GiftTab& tab = giftData[t];
  GiftBatchTracker& tr = t == kWhole ? whole_ : personal_;
  const std::int64_t count = m.i("count"), version = m.i("version");
  // A bad count is dropped without marking the list as answered, so the opening ends through
  // transfer_step() unless a good reply follows.
  if (!ranges::within(count, 0, 100000)) {
    L._LogInfo(kTag, "礼包数量无效: " + m.s("count"));
    return;
  }
  if (count == 0) {
    // The personal tab is shown even without gifts, because build() adds the activation entry to
    // it under the same market condition. The two conditions have to stay equal.
    tab.show = t == kPersonal && L.host.account.CQMGetMarketCid() != 100;
    received(listId);
    return;
  }
  tab.show = true;
  // The first batch fixes the version and the total for the whole transfer; the counts in later
  // batches are checked for range but do not change the total.
  if (!tr.active) tr = {true, version, count, 0};
  // A batch of another version belongs to another transfer: neither counted nor shown.
  if (version != tr.version) {
    L._LogInfo(kTag, "丢弃其他版本的礼包列表: " + std::to_string(version));
    return;
  }
  const auto descriptions = QMUtilStringSplit(m.s("describeList"), "|");
  const auto rewards = QMUtilStringSplit(m.s("itemList"), ";");
  // Counted before the records are checked, so malformed ones count too. If skipped records were
  // left out, the sum would stay below the total and the list would never finish. With a total of
  // 5, batches of 3 and 2 finish on the second.
  tr.counted += static_cast<std::int64_t>(descriptions.size());
  for (std::size_t k = 0; k < descriptions.size(); ++k) {
    auto f = QMUtilStringSplit(descriptions[k], "_");
    // Fields: name, description, condition, begin, end, gift id, state.
    if (f.size() != 7) continue;
    const std::int64_t id = number_or(f[5], -1), state = number_or(f[6], -1);
    if (!ranges::within(id, 1, ranges::kCountMax) || !valid_state(state)) continue;
    GiftBagRow r;
    r.gift_name = f[0];
    r.gift_describe = f[1];
    r.condition_describe = f[2];
    // A time that is -1 or unreadable stays the text "-1", which select_entry() takes as having no
    // limit. format_time() would turn it into a date in 1970.
    auto when = [](const std::string& s) {
      const std::int64_t v = number_or(s, -1);
      return v == -1 ? std::string("-1") : format_time(v);
    };
    r.get_time_begin = when(f[3]);
    r.get_time_end = when(f[4]);
    // Rewards match descriptions by position. k also counts the descriptions skipped above, so the
    // lists stay aligned; a description with no reward text gets an empty list.
    r.drop_data = std::vector<std::vector<GiftReward>>{
        k < rewards.size() ? parse_gift_rewards(rewards[k]) : std::vector<GiftReward>{}};
    if (const GiftBagRow* old = table.gift(id)) r.gift_type = old->gift_type;
    // Each of the two lists has its own store, so a whole-server gift and a personal gift with the
    // same id do not overwrite each other. row_of() picks the store by tab.
    table.write(t == kWhole ? GiftTable::kServedWhole : GiftTable::kServedPersonal, id,
                std::move(r));
    GiftEntry e;
    e.id = id;
    e.state = static_cast<int>(state);
    tab.items.push_back(e);
  }
  if (tr.counted >= tr.total) {
    // The tracker is cleared before received(), which may build the window at once, and the next
    // transfer starts with a version of its own.
    tr = GiftBatchTracker{};
    received(listId);
  }
}

void GiftCentre::transfer_step(std::int64_t tick) {
  // Does nothing until the wait started by opening() has run out. complete() ends the wait, so a
  // window that was built is not given up.
  if (!wait_.lost(tick)) return;
  wait_.end();
  if (built_) return;
  L._LogInfo(kTag, "礼包列表未收全，已放弃");
  L.host.CQMStopRequestRunning();
  whole_ = personal_ = GiftBatchTracker{};
  // Clearing asked_ makes list_reply() drop lists that arrive after this point, and clearing open
  // lets the player try again.
  asked_.clear();
  answered_.clear();
  open = false;
  // An opening the pop-up queue made frees the queue: it shows nothing; one the player asked
  // for is told it failed.
  if (key_) {
    L.ui.closeYouLayerForDeque(key_);
  } else {
    L.net.tell_list_lost("礼包列表");
  }
  key_.reset();
}

void GiftCentre::transfer_due(FrameDue& due) const {
  wait_.due(due);
}

void GiftCentre::complete() {
  wait_.end();
  L.host.CQMStopRequestRunning();
  for (GiftTab& t : giftData) {
    // Sorting comes before the filter below, so that the two unmet gifts it keeps are those with
    // the lowest ids.
    std::stable_sort(t.items.begin(), t.items.end(),
                     [](const GiftEntry& a, const GiftEntry& b) { return a.id < b.id; });
    std::vector<GiftEntry> kept;
    int notMet = 0;
    for (const GiftEntry& e : t.items) {
      // Keeps up to two gifts per tab whose condition is not met, all that can be claimed, and
      // claimed ones of type 9. Ids 14 to 18 with states 1, 1, 1, 2, 3 and no type 9 leave 14, 15
      // and 17.
      if (e.state == 1 && notMet < 2) {
        ++notMet;
        kept.push_back(e);
      } else if (e.state == 2 || (e.state == 3 && e.gift_type == 9)) {
        kept.push_back(e);
      }
    }
    t.items = std::move(kept);
  }
  built_ = true;
  build();
}

void GiftCentre::build() {
  // Added after complete() has sorted and filtered, so this entry is always last in the personal
  // tab. State 2 lets its claim button work, and the activation flag keeps it out of every test
  // for a waiting gift.
  if (L.host.account.CQMGetMarketCid() != 100) {
    GiftEntry a;
    a.id = kActivationGiftId;
    a.state = 2;
    a.activation = true;
    giftData[kPersonal].items.push_back(a);
  }
  // The screen's pictures come from this sheet, so it is loaded before any sprite is made.
  // destroyed() unloads it.
  L.host.CQMaddSpriteFramesWithFile("uitexture/QMGift.plist");
  ThinScreen s = open_thin_screen(L, "礼包中心", "MsgClickCloseGiftView", "MsgQMGiftDestructor");
  window = s.root;
  int shown = 0;
  for (const GiftTab& t : giftData) shown += t.show ? 1 : 0;
  // Centres the shown tabs on 512 at steps of 150: three tabs stand at 362, 512 and 662.
  double x = 512 - 75.0 * (shown - 1);
  for (int t = 0; t < 5; ++t) {
    GiftTab& tab = giftData[t];
    if (tab.show) {
      tab.tab = L.ui._creatUi_Button(kTabPictures[t], "", window, "MsgClickGiftTab", 0.5, 0.5, x,
                                     660, {}, 2);
      const Point size = L.host.CQMSpriteGetSize(tab.tab);
      L.ui._uiCreateQMLabelTTF(tab.tab, kTabNames[t], "Arial", 20, 0xFFFFFF, size.x / 2, size.y / 2,
                               0.5, 0.5);
      tab.effect = glow(L, tab.tab, "effect_tx022_%03d.png", "QMGiftEffectRepeatEnd");
      L.host.CQMSpriteVisible(tab.effect, false);
      x += 150;
    }
    // Hidden tabs are filled as well. fill() works out hasGain, so the tab's glow can be switched
    // on or off only after it.
    fill(static_cast<Tab>(t));
    if (tab.effect) L.host.CQMSpriteVisible(tab.effect, tab.hasGain);
  }
  receiveButton = L.ui._creatUi_Button("gift_button_receive_%02d.png", "", window,
                                       "MsgClickGiftReceive", 0.5, 0.5, 760, 90, {}, 2);
  const Point receiveSize = L.host.CQMSpriteGetSize(receiveButton);
  L.ui._uiCreateQMLabelTTF(receiveButton, "领取", "Arial", 22, 0xFFFFFF, receiveSize.x / 2,
                           receiveSize.y / 2, 0.5, 0.5);
  // Prefers the page asked for if its tab is shown, then the first shown tab with something to
  // claim, then the first shown tab, and gives -1 if there is none. A page number is the tab
  // number plus 2, so page 4 is tab 2, the personal one.
  auto shownTab = [this](std::optional<int> page) -> int {
    if (page && *page >= GIFT_PAGE::RECHARGE && *page <= GIFT_PAGE::LEVEL &&
        giftData[*page - 2].show) {
      return *page - 2;
    }
    for (int t = 0; t < 5; ++t) {
      if (giftData[t].show && giftData[t].hasGain) return t;
    }
    for (int t = 0; t < 5; ++t) {
      if (giftData[t].show) return t;
    }
    return -1;
  };
  const int t = shownTab(page_);
  if (t >= 0) select_tab(t);
  // If nothing could be selected there is nothing to claim, so the button is hidden.
  if (!selected) L.host.CQMSpriteVisible(receiveButton, false);
}

const GiftBagRow* GiftCentre::row_of(int t, std::int64_t id) const {
  if (t == kWhole) return table.gift(id, GiftTable::kServedWhole);
  if (t == kPersonal) return table.gift(id, GiftTable::kServedPersonal);
  return table.gift(id);
}

void GiftCentre::fill(Tab t) {
  GiftTab& tab = giftData[t];
  tab.list = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(window, tab.list, std::nullopt, std::nullopt);
  L.host.CQMSpriteVisible(tab.list, false);
  double top = 600;  // the list's top: its rows from there downwards
  // Taken by reference, because the button, label and glow handles are written back into the entry
  // for select_entry() and mark().
  for (GiftEntry& e : tab.items) {
    const GiftBagRow* r = row_of(t, e.id);
    // An entry whose id has no row gets no button. Its handle stays 0, and the selecting code
    // passes over it.
    if (!r) continue;
    e.button = L.ui._creatUi_Button("gift_select_%02d.png", "", tab.list, "MsgClickGiftItem", 0,
                                    0.5, 60, top, {}, 2);
    // The title and the description stand 14 above and below the row's middle, the state at
    // its right, level with the middle.
    const double height = L.host.CQMSpriteGetSize(e.button).y;
    // The button is placed again once its height is known. At a height of 80, mid is 40: the first
    // row is centred at 560, and the next one starts from 600 - 88 = 512.
    const double mid = (height > 0 ? height : 80) / 2;  // 80: the row picture's own height
    L.host.CQMSetSpritePosition(e.button, 60, top - mid);
    L.ui._uiCreateQMLabelTTF(e.button, r->gift_name, "Arial", 24, 0xFFFFFF, 10, mid + 14, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(e.button, r->gift_describe, "Arial", 20, 0xFFFFFF, 10, mid - 14, 0,
                             0.5);
    e.stateLabel = L.ui._uiCreateQMLabelTTF(
        e.button, L.NSLocalizedString(e.state == 3 ? "已领取" : "未领取", kCtx), "Arial", 20,
        e.state == 3 ? RGBColorGreen : 0xFFFFFF, 380, mid, 1, 0.5);
    // The activation entry is always in state 2, so without this exception the personal tab would
    // glow for ever.
    if (e.state == 2 && !e.activation) {
      tab.hasGain = true;
      e.effect = glow(L, e.button, "rect_fang_%05d.png", "QMGiftRepeatEnd");
      L.host.CQMSetSpriteScaleX(e.effect, 1.45);
    }
    top -= 2 * mid + 8;  // the row's height and 8 between rows
  }
}

void GiftCentre::select_tab(int t) {
  if (t < 0 || t > 4 || !window) return;
  // Before the first selection selectedTab is -1 and there is no tab button to set back to its
  // normal frame.
  if (selectedTab >= 0 && giftData[selectedTab].tab) {
    L.host.CQMSpritePauseAt(giftData[selectedTab].tab, 0);
  }
  selectedTab = t;
  if (giftData[t].tab) L.host.CQMSpritePauseAt(giftData[t].tab, 1);
  select_entry(0);
  for (int k = 0; k < 5; ++k) {
    if (giftData[k].list) L.host.CQMSpriteVisible(giftData[k].list, k == t);
  }
  // Selects the first entry that has a button. In a tab without one the detail stays empty and the
  // claim button hidden.
  for (const GiftEntry& e : giftData[t].items) {
    if (e.button) {
      select_entry(e.button);
      break;
    }
  }
}

// Clears the old selection first, then fills the detail side for the new button. A call with 0
// just clears and hides the claim button, and a button that belongs to no entry of this tab leaves
// nothing selected.
void GiftCentre::select_entry(int button) {
  // The edit box is a child of the detail node removed below, so its handle must not outlive it:
  // receive() would read the text of a removed node.
  codeBox = 0;
  if (selected && selectedTab >= 0 && *selected < giftData[selectedTab].items.size()) {
    const int b = giftData[selectedTab].items[*selected].button;
    if (b) L.host.CQMSpritePauseAt(b, 0);
  }
  selected.reset();
  if (detail) L.ui._uiRemoveFromParent(detail);
  detail = 0;
  rewardItems.clear();
  if (!button || selectedTab < 0) {
    if (receiveButton) L.host.CQMSpriteVisible(receiveButton, false);
    return;
  }
  auto& items = giftData[selectedTab].items;
  std::size_t k = 0;
  while (k < items.size() && items[k].button != button) ++k;
  if (k == items.size()) return;
  const GiftBagRow* r = row_of(selectedTab, items[k].id);
  if (!r) return;
  L.host.CQMSpritePauseAt(button, 1);
  selected = k;
  const GiftEntry& e = items[k];
  L.host.CQMSpriteVisible(receiveButton, true);
  // 0 goes with a gift that can be claimed and 1 with any other. mark() also passes 1 once the
  // selected tab's gift has been claimed.
  L.host.CQMButtonEnable(receiveButton, e.state == 2 ? 0 : 1);
  detail = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(window, detail, std::nullopt, std::nullopt);
  thin_label(L, detail, r->gift_name, 560, 620, 0xFFE08A, 30);
  thin_label(L, detail, L.NSLocalizedString("领取条件", kCtx), 560, 570, 0xFFD700);
  L.ui._uiCreateQMLabelTTFWithRect(detail, r->condition_describe, "Arial", 18, 415, 60, 0, 0,
                                   0xFFFFFF, 560, 540, 0, 1);
  // The activation entry has no rewards or dates to show. It gets an input box for the code
  // instead, which receive() reads through codeBox.
  if (e.activation) {
    thin_label(L, detail, L.NSLocalizedString("激活码", kCtx), 560, 440, 0xFFD700);
    codeBox = L.host.CQMCreateEditBox(397, 34, 32, "public_scheduleBox.png");
    L.host.CQMAddSpriteToSprite(detail, codeBox, std::nullopt, std::nullopt);
    L.host.CQMSetSpritePosition(codeBox, 760, 400);
    return;
  }
  std::string window_text = L.NSLocalizedString("不限", kCtx);
  auto span = [this](const std::string& a, const std::string& b) {
    std::string f = L.NSLocalizedString("%s 至 %s", "礼包系统 时间 xx至xx");
    const auto p = f.find("%s");
    if (p != std::string::npos) f.replace(p, 2, a);
    // The second search starts behind the text just inserted, so a "%s" inside the begin time
    // would not be taken for the second place. A translation that lacks a place is left as it is.
    const auto q = f.find("%s", p == std::string::npos ? 0 : p + a.size());
    if (q != std::string::npos) f.replace(q, 2, b);
    return f;
  };
  // The entry's own times, which the recharge list fills, are tried first, and a complete window
  // in the row then replaces them. With neither, the text for no limit stands.
  if (!e.beginTime.empty() && !e.endTime.empty() && e.beginTime != "-1" && e.endTime != "-1") {
    window_text = span(e.beginTime, e.endTime);
  }
  if (!r->get_time_begin.empty() && r->get_time_begin != "-1" && r->get_time_end != "-1") {
    window_text = span(r->get_time_begin, r->get_time_end);
  }
  thin_label(L, detail, L.NSLocalizedString("领取时间", kCtx), 560, 470, 0xFFD700);
  thin_label(L, detail, window_text, 560, 440, 0xFFFFFF, 18);
  thin_label(L, detail, L.NSLocalizedString("礼包奖励", kCtx), 560, 400, 0xFFD700);
  int n = 0;
  for (const GiftReward& w : gift_rewards(*r)) {
    // Two columns 210 apart and rows 50 apart, filled left to right by integer division: the
    // fourth reward, n = 3, stands at x = 770, y = 310.
    const double x = 560 + 210.0 * (n % 2), y = 360 - 50.0 * (n / 2);
    if (w.type == -17) {
      int b = L.ui._creatUi_Button("public_iconbox.png", "", detail, "MsgClickGiftRewardItem", 0,
                                   0.5, x, y);
      L.host.CQMSpriteSetScale(b, 0.45);
      const Point size = L.host.CQMGetSpriteConSize(b);
      L.ui._uiCreatePicture(L.ui.getResourcesIcon(w.matID), b, 0.5, 0.5, size.x / 2, size.y / 2);
      L.ui.QMDrawItemQualityBox(w.matID, b);
      L.host.CQMSpriteSetTag(b, static_cast<int>(w.matID));
      // Lets MsgClickGiftRewardItem find the thing behind a touched button. Currencies are plain
      // labels and need no record.
      rewardItems[b] = w.matID;
      std::string text = L.ui.getResourcesName(w.matID);
      if (w.count > 1) text += " ×" + std::to_string(w.count);
      thin_label(L, detail, text, x + 50, y, 0xFFFFFF, 18);
    } else {
      std::string text = gift_tip_text(L, w.type, w.value.value_or(0));
      // A reward without an amount is made with 0, and that one character is then cut from the
      // end, which leaves the currency's name and the multiplication sign.
      if (!w.value) text = gift_tip_text(L, w.type, 0).substr(0, text.size() - 1);
      thin_label(L, detail, text, x, y, 0xFFFFFF, 18);
    }
    ++n;
  }
}

void GiftCentre::receive() {
  // The selection can be gone by the time the button is touched, so it is checked against the
  // entries before use.
  if (selectedTab < 0 || !selected || *selected >= giftData[selectedTab].items.size()) return;
  const GiftEntry& e = giftData[selectedTab].items[*selected];
  int sent = 0;
  switch (selectedTab) {
    case kRecharge:
      sent = L.net.send_once(G::CS_GetSpecialChargeGift, {G::SC_OnGetSpecialChargeGift},
                             {{"giftId", e.id}, {"rmb", e.rmb}, {"whichDay", e.whichDay}});
      break;
    case kWhole:
      sent = L.net.send_once(G::CS_GetServerGift, {G::SC_OnGetServerGift}, {{"giftId", e.id}});
      break;
    case kPersonal:
      if (e.activation) {
        // No box gives an empty code, which is refused here without asking the server. A longer
        // code is cut to its first 32 bytes.
        const std::string code = codeBox ? L.host.CQMGetEditboxContent(codeBox) : "";
        if (code.empty()) {
          L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("激活码不能为空", kCtx),
                                         kToastFailure);
          return;
        }
        sent =
            L.net.send_once(G::CS_GetGiftBag, {G::SC_OnGetGiftBag}, {{"key", code.substr(0, 32)}});
      } else {
        sent = L.net.send_once(G::CS_GetPrivateGift, {G::SC_OnGetPrivateGift}, {{"giftId", e.id}});
      }
      break;
    case kVip:
      sent = L.net.send_once(G::CS_GetVIPGift, {G::SC_OnGetVIPGift},
                             {{"vipLv", e.level}, {"giftId", e.id}});
      break;
    case kLevel:
      sent = L.net.send_once(G::CS_GetPlayerLevelGift, {G::SC_OnGetPlayerLevelGift},
                             {{"playerLv", e.level}, {"giftId", e.id}});
      break;
    default:
      return;
  }
  // The waiting sign is taken down by the reply, so it goes up only when a request was really
  // sent.
  if (sent > 0) L.host.CQMStartRequestRunning();
}

void GiftCentre::claim_reply(Tab t, Message& m, bool fourTexts) {
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("领取成功", kCtx));
    mark(t, m.i("giftId"));
  } else if (fourTexts && r <= -1 && r >= -4) {
    // Result -1 becomes index 0 and -4 becomes index 3 of kClaimTexts. Any other failure goes to
    // QMGetErrstr().
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kClaimTexts[-r - 1], kCtx), kToastFailure);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void GiftCentre::mark(Tab t, std::int64_t giftId) {
  GiftTab& tab = giftData[t];
  bool claimable = false;
  // Runs through all entries without stopping at the match, because the same pass finds out
  // whether something else in the tab can still be claimed, which decides the tab's glow.
  for (GiftEntry& e : tab.items) {
    if (e.id == giftId) {
      e.state = 3;
      if (e.stateLabel) {
        L.host.CQMQMLabelTFFSetString(e.stateLabel, L.NSLocalizedString("已领取", kCtx));
        L.host.CQMSetQMLabelTFFColor(e.stateLabel, RGBColorGreen);
      }
      if (e.effect) L.host.CQMSpriteVisible(e.effect, false);
    }
    claimable = claimable || (e.state == 2 && !e.activation);
  }
  if (tab.effect) L.host.CQMSpriteVisible(tab.effect, claimable);
  // The answer may come after the window was closed. destroyed() has emptied the tabs by then, so
  // the loop above found nothing and there is no selection to move.
  if (!window) return;
  if (receiveButton && selectedTab == t) L.host.CQMButtonEnable(receiveButton, 1);
  // After the first claim of such an opening the window goes back to its button on the main
  // screen. The flag is cleared first, so this happens once.
  if (first) {
    first = false;
    L.ui.QMBackToUIButton(window, backX, backY, "QMCloseGift");
    return;
  }
  // If the player has moved to another tab while waiting, the selection there is left alone.
  if (selectedTab != t) return;
  for (const GiftEntry& e : tab.items) {
    // The row is tested because select_entry() selects nothing for an entry without one. Going
    // through 0 first clears the detail of the gift just claimed.
    if (e.button && e.state == 2 && !e.activation && row_of(t, e.id)) {
      select_entry(0);
      select_entry(e.button);
      return;
    }
  }
  for (int k = 0; k < 5; ++k) {
    if (giftData[k].show && giftData[k].hasGain) {
      select_tab(k);
      return;
    }
  }
}

void GiftCentre::close() {
  if (!window) return;
  // The state is not cleared here: that is left to destroyed(), which runs when the window goes,
  // whichever way it is closed.
  if (first) {
    first = false;
    L.ui.QMBackToUIButton(window, backX, backY, "QMCloseGift");
    return;
  }
  L.ui._uiRemoveFromParent(window);
}

void GiftCentre::destroyed() {
  // These nodes belonged to the window that is going away, so the handles are set to 0 for the
  // tests elsewhere that take 0 as not present.
  detail = codeBox = window = receiveButton = 0;
  selectedTab = -1;
  selected.reset();
  open = built_ = false;
  bool claimable = false;
  for (GiftTab& t : giftData) {
    // Read before the tab is emptied on the next line. The main screen's icon flag is reset only
    // if no gift waits in any tab; the activation entry does not count.
    for (const GiftEntry& e : t.items) claimable = claimable || (e.state == 2 && !e.activation);
    t = GiftTab{};
  }
  if (!claimable) L.hud.icons.QMResetMainUIIconFlag(kIconGift, 0);
  L.host.CQMremoveSpriteFramesFromFile("uitexture/QMGift.plist");
  if (key_) L.ui.closeYouLayerForDeque(key_);
  key_.reset();
}

// ---- Login gifts --------------------------------------------------------------------------------

void GiftLogin::init() {
  L.net.QMProtRegHandler(G::SC_OnGetLoginGiftList, [this](int, Message& m) { list_reply(m); });
  L.net.QMProtRegHandler(G::SC_OnGetTheLoginGift, [this](int, Message& m) { claim_reply(m); });
  auto& h = L.handlers;
  h.add("MsgClickCloseGiftLoginView", [this] {
    if (window) L.ui._uiRemoveFromParent(window);
  });
  h.add("MsgClickGiftLoginItem", [this](int button) {
    // A button stands for a currency or for a thing, and reward_row() enters it in just one of the
    // two maps.
    if (auto it = currencyButtons.find(button); it != currencyButtons.end()) {
      QMGiftLoginTip(L, it->second.first, it->second.second, button, window);
    } else if (auto jt = itemButtons_.find(button); jt != itemButtons_.end()) {
      L.items.storeTips.QMDrawTowerShopTips(jt->second, button, window);
    }
  });
  h.add("MsgClickQMGiftLoginReward", [this] { claim(); });
  h.add("QMGiftOpenViewDestructor", [this] { destroyed(); });
  // Openings from the main screen go directly and do not wait in the pop-up queue.
  L.hud.neighbours.QMShowGiftLoginView = [this] { QMShowGiftLoginView(false); };
}

void GiftLogin::reset_for_entry() {
  if (window) L.ui._uiRemoveFromParent(window);
  days = 0;
  state = 0;
  gifts = {0, 0};
}

void GiftLogin::QMShowGiftLoginView(bool ifDeque) {
  L.hud.mainOpen.QMSetLoginGiftFlag(false);
  if (ifDeque) {
    L.ui.openYouLayerForDeque(UIdequetypeTable::loginView, [this](int key, std::span<const Value>) {
      QMShowGiftLoginView2(key);
    });
    return;
  }
  QMShowGiftLoginView2(std::nullopt);
}

void GiftLogin::QMShowGiftLoginView2(std::optional<int> key) {
  // No window is made here. list_reply() builds it once the list is in, using the key kept below
  // when it closes.
  L.host.CQMStartRequestRunning();
  L.net.send(G::CS_GetLoginGiftList);
  key_ = key;
}

void GiftLogin::list_reply(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  auto entries = numeric_entries(m.s("list"), 3);
  std::erase_if(entries, [](const auto& f) { return !ranges::within(f[0], 0, 100000); });
  // Fields: day, gift id, state. After sorting, the lowest day is today and the next one tomorrow:
  // "4_4_1|3_3_2" gives day 3, state 2 and gifts 3 and 4. With a single entry, tomorrow's row
  // repeats today's gift.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a[0] < b[0]; });
  if (entries.empty()) return;
  days = entries[0][0];
  state = static_cast<int>(entries[0][2]);
  gifts = {entries[0][1], entries.size() > 1 ? entries[1][1] : entries[0][1]};
  // A list that arrives while the window stands renews the values but builds no second window, and
  // a gift already claimed opens none.
  if (!window && state != 3) build();
}

void GiftLogin::build() {
  L.host.CQMaddSpriteFramesWithFile("uitexture/QMGiftLogin.plist");
  window = L.host.CQMCreateSceneBgPic("QMGiftOpenViewDestructor");
  L.host.CQMCreateSceneMask(window);
  L.host.CQMAddSpriteToInterFaceLayer(window);
  L.ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 810, 475, "public_public_9scale_Background_1.png",
                             window);
  L.ui._uiCreatePicture("GiftLoginTitle.png", window, 0.5, 0.5, 512, 600);
  L.ui._creatUi_Button("button/btnclose_%03d.png", "", window, "MsgClickCloseGiftLoginView", 0.5,
                       0.5, 900, 600, {}, 2);
  L.ui._uiCreatePicture("GiftLoginDayText.png", window, 1, 0.5, 420, 540);
  const std::string digits = days > 0 ? std::to_string(days) : "";
  // Centres the digits on 470 at steps of 33: "12" is drawn at 453.5 and 486.5. Day 0 has no
  // digits.
  const double start = 470 - 33.0 * (static_cast<double>(digits.size()) - 1) / 2;
  for (std::size_t k = 0; k < digits.size(); ++k) {
    L.ui._uiCreatePicture(std::string("GiftLoginNum_") + digits[k] + ".png", window, 0.5, 0.5,
                          start + 33.0 * static_cast<double>(k), 540);
  }
  dayFlags.clear();
  for (int i = 1; i <= 7; ++i) {
    // Day 3 lights the first three flags. From day 7 on, all seven are lit.
    const bool reached = i <= days;
    dayFlags.push_back(reached ? 1 : 0);
    L.ui._uiCreatePicture(reached ? "GiftLoginFlag_002.png" : "GiftLoginFlag_001.png", window, 0.5,
                          0.5, 250 + 85.0 * (i - 1), 480);
  }
  L.ui._uiCreatePicture("GiftLoginToday.png", window, 0, 0.5, 150, 390);
  L.ui._uiCreatePicture("GiftLoginTomorrow.png", window, 0, 0.5, 150, 260);
  // Emptied before the two rows are drawn; today's row alone fills it again.
  todayPictures.clear();
  reward_row(gifts.first, 390, true);
  reward_row(gifts.second, 260, false);
  claimButton = L.ui._creatUi_Button("button/button_reward_%02d.png", "", window,
                                     "MsgClickQMGiftLoginReward", 0.5, 0.5, 512, 190, {}, 2);
}

void GiftLogin::reward_row(std::int64_t giftId, double y, bool today) {
  // Login gifts are looked up in the centre's table through the fixed rows. One without a drop
  // package, or whose package is not found, leaves its row empty.
  const GiftBagRow* r = L.shop.gifts.centre.table.gift(giftId);
  if (!r || !r->drop_id) return;
  const DropPackage* p = DropDB(r->drop_id);
  if (!p) return;
  double x = 320;
  for (const auto& alt : p->ids) {
    for (const DropEntry& e : alt) {
      int b = L.ui._creatUi_Button("public_iconbox.png", "", window, "MsgClickGiftLoginItem", 0.5,
                                   0.5, x, y);
      // The pictures stand at the button's centre, the count at its lower right.
      const Point size = L.host.CQMGetSpriteConSize(b);
      const double cx = size.x / 2, cy = size.y / 2;
      int pic = 0;
      if (e.type == -17) {
        pic = L.ui._uiCreatePicture(L.ui.getResourcesIcon(e.matID), b, 0.5, 0.5, cx, cy);
        L.ui.QMDrawItemQualityBox(e.matID, b);
        itemButtons_[b] = e.matID;
        L.host.CQMSpriteSetTag(b, e.matID);
        L.ui._uiCreateQMLabelTTF(b, std::to_string(e.count), "Arial", 16, 0xFFFFFF, size.x - 6, 6,
                                 1, 0, true);
      } else {
        pic = L.ui._uiCreatePicture(QMGetValueBigPic(e.type), b, 0.5, 0.5, cx, cy);
        L.ui._uiCreatePicture("itemBox_ItemquaBox_4.png", b, 0.5, 0.5, cx, cy);
        currencyButtons[b] = {e.type, e.value};
        L.ui._uiCreateQMLabelTTF(b, std::to_string(e.value), "Arial", 16, 0xFFFFFF, size.x - 6, 6,
                                 1, 0, true);
      }
      // Kept so that claim_reply() can turn today's pictures grey, while tomorrow's keep their
      // colours.
      if (today) todayPictures.push_back(pic);
      x += 105;
    }
  }
}

void GiftLogin::claim() {
  // Only a gift already claimed is refused here. An unmet condition is left to the server, whose
  // result claim_reply() shows.
  if (state == 3) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("已领取", "连续登陆"), kToastFailure);
    return;
  }
  if (L.net.send_once(G::CS_GetTheLoginGift, {G::SC_OnGetTheLoginGift},
                      {{"giftId", gifts.first}, {"days", days}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void GiftLogin::claim_reply(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t r = m.i("result");
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("领取成功", "连续登陆"));
    // Set before the window is tested, so that a claim counts even when the window is already
    // closed.
    state = 3;
    if (!window) return;
    Point at{512, 190};
    if (claimButton) {
      // The button's place is read before the button is removed, because the stamp takes over that
      // place. If the button is gone already, the place it was built at is used.
      at = L.host.CQMGetSpritePosition(claimButton);
      L.ui._uiRemoveFromParent(claimButton);
      claimButton = 0;
    }
    for (int pic : todayPictures) L.host.CQMSetSpriteGray(pic, true);
    // Claimed already (the answer received again): the stamp stands.
    if (stamp == 0) {
      stamp = L.ui._uiCreatePicture("GiftLogin_getflag.png", window, 0.5, 0.5, at.x, at.y);
    }
  } else if (r <= -1 && r >= -4) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kClaimTexts[-r - 1], kCtx), kToastFailure);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
  }
}

void GiftLogin::destroyed() {
  if (key_) L.ui.closeYouLayerForDeque(key_);
  key_.reset();
  // The login button on the main screen goes away once the gift has been claimed. state is
  // therefore left as it is here, and reset_for_entry() clears it for the next character.
  if (state == 3) L.hud.mainOpen.QMDelMainUiTopButton(kLoginButton);
  currencyButtons.clear();
  itemButtons_.clear();
  todayPictures.clear();
  gifts = {0, 0};
  window = claimButton = stamp = 0;
  L.host.CQMremoveSpriteFramesFromFile("uitexture/QMGiftLogin.plist");
}

// ---- The gifts ----------------------------------------------------------------------------------

void Gifts::init() {
  // The centre comes first: its init() declares the login messages for which login.init()
  // registers handlers.
  centre.init();
  login.init();
  sign.init();
}

void Gifts::reset_for_entry() {
  centre.reset_for_entry();
  login.reset_for_entry();
  sign.reset_for_entry();
}

}  // namespace qm
