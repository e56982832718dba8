/*
 * Carries a milestone from its report to its reward. A reported level goes through
 * SeeIfYouCanShare, which queues the prompt window; the prompt's button hands the text to the
 * host, and the host's success report queues the success box, whose button claims the award from
 * the server. g_nowShareType and g_nowShareValue keep the milestone alive between the two windows,
 * and g_isHaveRewardShare tells a rewarded share from a free one. init has to run first, since
 * buttons, host reports and server messages arrive through the handlers it registers. Both windows
 * end in destroyed, which gives their place in the queue back.
 */
#include "social/share.h"

#include "account/char_module.h"
#include "account/handover.h"
#include "host/ops_account.h"
#include "host/ops_social.h"
#include "items/items.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "shop/gifts.h"
#include "shop/shop.h"
#include "shop/sign_in.h"
#include "ui/static_data.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

namespace S = share_ids;
constexpr const char* kSheet = "uitexture/weibo/weibo.plist";
constexpr const char* kAdvert = "share_Advertising.jpg";
// The drop package whose rewards are listed when a kind and value have no row in the share table.
constexpr std::int64_t kNoRowDrop = 50000;
// The limit itself is still refused: after a share at second 100, one at 105 is turned down and
// one at 106 goes through.
constexpr std::int64_t kShareGateSeconds = 5;

struct Currency {
  std::int64_t code;
  const char* icon;
  const char* name;
};
constexpr Currency kCurrencies[] = {
    {-100, "public_diamondflag.png", "灵钻"}, {-1, "public_moneyflag.png", "灵石"},
    {-2, "public_soulflag.png", "战魂"},      {-3, "public_yueli.png", "阅历"},
    {-7, "public_honorflag.png", "声望"},     {-12, "public_sinewflag.png", "体力"},
    {-15, "public_expflag.png", "经验"},
};

// Returns null for a code not listed above. The pointer leads into a constant table, so it stays
// valid for the whole run.
const Currency* currency(std::int64_t code) {
  for (const Currency& c : kCurrencies) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

}  // namespace

// Ids above zero are items, the rest are currency codes: -2 gives public_soulflag.png, while 0 or
// an unlisted code gives an empty name.
std::string share_reward_icon(Logic& L, std::int64_t id) {
  if (id <= 0) {
    const Currency* c = currency(id);
    return c ? c->icon : "";
  }
  return L.ui.getResourcesIcon(id);
}

// The range check keeps 0 and far-off codes away from the picture lookup. kCurrencies is not
// consulted here, so a code can have a big picture without having a name for the tip.
std::string reward_big_icon(Logic& L, std::int64_t id) {
  if (id > 0) return L.ui.getResourcesIcon(id);
  if (!ranges::within(id, std::int64_t{-1000}, std::int64_t{-1})) return "";
  return QMGetValueBigPic(id);
}

// The button and parent arguments are ignored, because the tip is a plain text message. A code
// without a name shows nothing.
void show_currency_tip(Logic& L, std::int64_t code, std::int64_t count, int, int) {
  const Currency* c = currency(code);
  if (!c) return;
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(c->name, "") + " x" + std::to_string(count));
}

void Share::init() {
  // The fields default to -1, the value RequestShareRecordsBack treats as missing.
  L.net.QMProtInclude("protShare",
                      {
                          {S::protShareGetRecord_C2S_Id, {}},
                          {S::protShareGetAward_C2S_Id, {{"shareType", -1}, {"shareValue", -1}}},
                          {S::protShareSendRecord_S2C_Id, {{"shareType", -1}, {"shareValue", -1}}},
                      });
  L.net.QMProtRegHandler(S::protShareSendRecord_S2C_Id,
                         [this](int, Message& m) { RequestShareRecordsBack(m); });
  // The callbacks registered in init capture this, so the Share object must outlive the network,
  // the listeners and the handler registry that hold them.
  L.character.listeners.charLvUpgradeForShare = [this](std::int64_t level) {
    charLvUpgradeForShare(level);
  };
  L.shop.vip.neighbours.vipUpgradeForShare = [this](int v) { vipUpgradeForShare(v); };
  HandlerRegistry& h = L.handlers;
  h.add("ShareSuccessBack", [this] { ShareSuccessBack(); });
  h.add("vipUpgradeForShare", [this](std::int64_t v) { vipUpgradeForShare(v); });
  h.add("strengtheningForShare", [this](std::int64_t v) { strengtheningForShare(v); });
  h.add("arenaVictoryForShare", [this](std::int64_t v) { arenaVictoryForShare(v); });
  h.add("tongTianTaVictory", [this](std::int64_t v) { tongTianTaVictory(v); });
  h.add("OnCloseWeiboShared", [this](int) { close(prompt); });
  // Once the prompt is destroyed its kind and value are empty and a late click does nothing. The
  // prompt stays open here; ShareSuccessBack closes it.
  h.add("QMClickWeiboShared", [this](int) {
    if (prompt.kind && prompt.value) openExecutiveShare(*prompt.kind, *prompt.value);
  });
  h.add("OnClickWeiboItem", [this](int b) { click_reward(prompt, b); });
  h.add("QMWeiboSharedDestuctor", [this](int) { destroyed(prompt); });
  h.add("OnCloseSharedSuccess", [this](int) { close(success); });
  // The claim must go out before the close, because closing clears the kind and value it needs. A
  // second click then finds them empty and sends no second claim.
  h.add("QMClickSharedGetReward", [this](int) {
    if (success.kind && success.value) ShareOKRequestAward(*success.kind, *success.value);
    close(success);
  });
  h.add("OnClickSuccessItem", [this](int b) { click_reward(success, b); });
  h.add("QMSharedSuccessDestuctor", [this](int) { destroyed(success); });
}

// The windows go through close and are not just overwritten, so that their queue keys are
// released. g_lastShareTime is kept, which means the wait between shares also holds across a
// change of character.
void Share::reset() {
  close(prompt);
  close(success);
  records.clear();
  g_nowShareType.reset();
  g_nowShareValue.reset();
  g_isHaveRewardShare = false;
}

void Share::RequestShareRecords() {
  L.net.send(S::protShareGetRecord_C2S_Id);
}

void Share::RequestShareRecordsBack(Message& m) {
  std::int64_t kind = m.i("shareType", -1);
  std::int64_t value = m.i("shareValue", -1);
  // The range check comes before kind is narrowed to int below. A message that fails is logged and
  // leaves the records as they were.
  if (kind == -1 || value == -1 || !ranges::within(kind, 1, 100) || !ranges::count(value)) {
    L._LogInfo("【分享】", "分享记录不可用，已丢弃");
    return;
  }
  records[static_cast<int>(kind)] = value;
  // Takes back the record that ShareSuccessBack added on the host under the same kind and value,
  // now that the server has it.
  L.host.social.CQMShareRemoveOneRecord(static_cast<int>(kind), value);
}

void Share::charLvUpgradeForShare(std::int64_t level) {
  SeeIfYouCanShare(QMgameSharetype::charLVLVUpgrade, level);
}
void Share::vipUpgradeForShare(std::int64_t vipLevel) {
  SeeIfYouCanShare(QMgameSharetype::VipLVUpgrade, vipLevel);
}
void Share::strengtheningForShare(std::int64_t level) {
  SeeIfYouCanShare(QMgameSharetype::strengthening, level);
}
// The arena and the tower offer no shares.
void Share::arenaVictoryForShare(std::int64_t) {}
void Share::tongTianTaVictory(std::int64_t) {}

// The recorded value matters for strengthening only: with 10 recorded, 10 is refused and 20 is
// still offered. A record of 0 counts as none. For the other kinds a matching row is enough.
bool Share::isTypeAndValueInTabel(int kind, std::int64_t value) const {
  if (!data_share::row(kind, value)) return false;
  auto rec = records.find(kind);
  if (rec != records.end() && rec->second != 0 && kind == QMgameSharetype::strengthening &&
      value <= rec->second) {
    return false;
  }
  return true;
}

// Rows match on the exact value, so character level 30 opens a prompt and level 31 does not. The
// window may be built later, when its turn in the queue comes, so kind and value are copied into
// the callback.
void Share::SeeIfYouCanShare(std::optional<int> kind, std::optional<std::int64_t> value) {
  if (!kind || !value) {
    L._LogInfo("【分享】", "分享类型或数值为空");
    return;
  }
  if (!isTypeAndValueInTabel(*kind, *value)) return;
  const int k = *kind;
  const std::int64_t v = *value;
  L.ui.openYouLayerForDeque(
      UIdequetypeTable::weiboShared,
      [this, k, v](int key, std::span<const Value>) { QMCreateWeiboShared(key, k, v); });
}

// The time is stored only when a share goes to the host, so refused attempts do not lengthen the
// wait.
bool Share::SCRIPT_QMShareAchieve(const std::string& text, const std::string& content,
                                  const std::string& title, const std::string& image,
                                  const std::string& address) {
  const std::int64_t now = L.host.CQMUtilGetDeviceTime();
  if (g_lastShareTime && now - *g_lastShareTime <= kShareGateSeconds) return false;
  g_lastShareTime = now;
  L.host.social.CQMShareAchieve(text, content, title, image, address);
  return true;
}

void Share::openExecutiveShare(int kind, std::int64_t value, std::optional<std::string> text) {
  // Without the host's download page the studio's configured page is linked; without either,
  // the shared text carries no link at all.
  std::string address = L.host.social.CQMreturnDownloadAddress();
  if (address.empty()) address = L.config.CONF_SHARE_ADDRESS;
  const int cid = L.host.account.CQMGetMarketCid();
  const bool main_title = cid == 103 || cid == 106;
  const std::string title = main_title ? "山海行旅" : "山海行旅别传";
  const std::string content = main_title ? "我正在玩山海行旅" : "我正在玩山海行旅别传";
  std::string image, shared;
  if (text) {
    image = kAdvert;
    // A free share clears the flag, so its success report ends at the first check of
    // ShareSuccessBack and opens no reward box.
    g_isHaveRewardShare = false;
    shared = *text + address;
  } else {
    const data_share::ShareRow* r = data_share::row(kind, value);
    // A milestone without a row or a text is dropped before the reward flag is touched.
    if (!r || r->defaultTxt.empty()) return;
    image = r->sharePic.empty() ? kAdvert : r->sharePic;
    g_isHaveRewardShare = true;
    shared = r->defaultTxt + address;
  }
  SCRIPT_QMShareAchieve(shared, content, title, image, address);
}

void Share::ShareSuccessBack() {
  if (!g_isHaveRewardShare) return;
  // One success gives one reward box: a repeated report of the same share gives none.
  g_isHaveRewardShare = false;
  close(prompt);
  // The milestone is read from these two fields because close(prompt) has just cleared the
  // prompt's own kind and value.
  if (!g_nowShareType || !g_nowShareValue) return;
  const int k = *g_nowShareType;
  const std::int64_t v = *g_nowShareValue;
  L.host.social.CQMShareAddOneRecord(k, v);
  L.ui.openYouLayerForDeque(
      UIdequetypeTable::sharedSuccess,
      [this, k, v](int key, std::span<const Value>) { QMCreateSharedSuccess(key, k, v); });
}

void Share::ShareOKRequestAward(int kind, std::int64_t value) {
  L.net.send(S::protShareGetAward_C2S_Id, {{"shareType", kind}, {"shareValue", value}});
}

// A missing row does not give an error but the rewards of kNoRowDrop.
std::vector<ShareReward> Share::rewards_of(int kind, std::int64_t value) const {
  const data_share::ShareRow* r = data_share::row(kind, value);
  std::vector<ShareReward> out;
  for (const SignReward& s : QMGetSignRewardsList(L, r ? r->dropId : kNoRowDrop))
    out.push_back({s.id, s.count});
  return out;
}

// ---- Windows -------------------------------------------------------------------------------

void Share::draw_rewards(ShareWindow& w, int frame, double width, double y, const char* handler) {
  Ui& ui = L.ui;
  // The window's kind and value must be set before this call, as they are read without a check.
  std::vector<ShareReward> rewards = rewards_of(*w.kind, *w.value);
  constexpr double kIcon = 53, kGap = 16;
  // Centres the row of icons. Three icons take 3 * 53 + 2 * 16 = 191, so in a width of 370 their
  // centres are at 116, 185 and 254. The empty case is separate because size() - 1 is unsigned and
  // would wrap around.
  const double row = static_cast<double>(rewards.size()) * kIcon +
                     (rewards.empty() ? 0 : static_cast<double>(rewards.size() - 1) * kGap);
  double x = (width - row) / 2 + kIcon / 2;
  for (const ShareReward& r : rewards) {
    int box = ui._uiCreatePicture("public_iconbox.png", frame, 0.5, 0.5, x, y);
    L.host.CQMSetSpriteScale(box, 0.6);
    int b =
        ui._creatUi_Button(share_reward_icon(L, r.id), "", box, handler, 0.5, 0.5, 45, 45, {}, 1);
    ui._uiCreateQMLabelTTF(box, std::to_string(r.count), "", 24, 0xFFFFFF, 85, 5, 1, 0);
    if (r.id > 0) {
      ui.QMDrawItemQualityBox(r.id, b);
    } else {
      ui._uiCreatePicture("itemBox_ItemquaBox_4.png", b, 0.5, 0.5, 45, 45);
    }
    // Keeps the button handle with its reward, which is how click_reward finds what was touched.
    w.icons.push_back({b, r.id, r.count});
    x += kIcon + kGap;
  }
}

// A button that is not among the window's icons is ignored, and so is any click once the root is
// gone.
void Share::click_reward(ShareWindow& w, int button) {
  if (!w.root) return;
  for (const ShareWindow::Icon& i : w.icons) {
    if (i.button != button) continue;
    if (i.id > 0) {
      L.items.storeTips.QMDrawTowerShopTips(i.id, button, *w.root);
    } else {
      show_currency_tip(L, i.id, i.count, button, *w.root);
    }
    return;
  }
}

void Share::QMCreateWeiboShared(int key, int kind, std::int64_t value) {
  Ui& ui = L.ui;
  Host& h = L.host;
  // The old prompt is closed before anything else. destroyed unloads the sprite sheet, so the
  // sheet must be loaded after it, and resetting the struct first would lose the queue key that
  // still has to be released.
  close(prompt);
  h.CQMaddSpriteFramesWithFile(kSheet);
  prompt = ShareWindow{};
  prompt.key = key;
  prompt.kind = kind;
  prompt.value = value;
  // Copies the milestone out of the window, so that it outlives the prompt until the host reports
  // success.
  g_nowShareType = kind;
  g_nowShareValue = value;
  const data_share::ShareRow* r = data_share::row(kind, value);
  const std::string desc = r ? L.NSLocalizedString(r->shareDesc, "") : "";
  constexpr double kW = 370, kTextW = 350;
  const double textH = 90;
  const double boxH = 200 + textH;
  UiPair box = ui._uiCreatePopBox(kW, boxH);
  prompt.root = box.first;
  h.CQMsetScriptDestructor(box.first, "QMWeiboSharedDestuctor");
  h.CQMAddSpriteToMsgBoxLayer(box.first);
  h.CQMCreateSceneMask(box.first);
  const int frame = box.second;
  ui._uiCreatePicture("weibo_font_1.png", frame, 0.5, 1, kW / 2, boxH - 10);
  ui._uiCreateQMLabelTTFWithRect(frame, desc, "", 22, kTextW, textH, 0, 1, 0xFFFFFF, kW / 2,
                                 boxH - 60, 0.5, 1);
  draw_rewards(prompt, frame, kW, 115, "OnClickWeiboItem");
  ui._creatUi_Button("button/btnclose_00%d.png", "", frame, "OnCloseWeiboShared", 1, 1, kW, boxH,
                     {}, 2);
  ui._creatUi_NewButton("button/weibo_share_00.png", "button/weibo_share_01.png", "", frame,
                        "QMClickWeiboShared", 0.5, 0, kW / 2, 15);
}

void Share::QMCreateSharedSuccess(int key, int kind, std::int64_t value) {
  Ui& ui = L.ui;
  Host& h = L.host;
  // Closing comes before the sheet is loaded and the struct reset, for the same reasons as in
  // QMCreateWeiboShared.
  close(success);
  h.CQMaddSpriteFramesWithFile(kSheet);
  success = ShareWindow{};
  success.key = key;
  success.kind = kind;
  success.value = value;
  constexpr double kW = 370, kH = 270;
  UiPair box = ui._uiCreatePopBox(kW, kH);
  success.root = box.first;
  h.CQMsetScriptDestructor(box.first, "QMSharedSuccessDestuctor");
  h.CQMAddSpriteToMsgBoxLayer(box.first);
  h.CQMCreateSceneMask(box.first);
  const int frame = box.second;
  ui._uiCreatePicture("weibo_font_02.png", frame, 0.5, 1, kW / 2, kH - 10);
  ui._uiCreateQMLabelTTF(frame, L.NSLocalizedString("你已经成功分享！", ""), "", 22, 0xFFFFFF,
                         kW / 2, kH - 80, 0.5, 0.5);
  draw_rewards(success, frame, kW, 120, "OnClickSuccessItem");
  ui._creatUi_Button("button/btnclose_00%d.png", "", frame, "OnCloseSharedSuccess", 1, 1, kW, kH,
                     {}, 2);
  ui._creatUi_NewButton("button/btn_get_reward_0000.png", "button/btn_get_reward_0001.png", "",
                        frame, "QMClickSharedGetReward", 0.5, 0, kW / 2, 15);
}

// Removing the root may already run destroyed through the registered destructor. Comparing with
// the copied root then prevents a second run, which would close the queue entry and unload the
// sheet again.
void Share::close(ShareWindow& w) {
  if (!w.root) return;
  int root = *w.root;
  L.ui._uiRemoveFromParent(root);
  // A host that runs no destructor still frees the queue.
  if (w.root && *w.root == root) destroyed(w);
}

void Share::destroyed(ShareWindow& w) {
  // The key is saved before it is cleared, and the window's state is emptied before the queue is
  // told. If that call opens the next window straight away, its new state is not wiped here.
  std::optional<int> key = w.key;
  w.icons.clear();
  w.root.reset();
  w.key.reset();
  // What the box offered goes with it: a touch that reaches its buttons afterwards claims
  // nothing.
  w.kind.reset();
  w.value.reset();
  L.ui.closeYouLayerForDeque(key);
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

}  // namespace qm
