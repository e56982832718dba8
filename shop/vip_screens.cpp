/*
 * Draws the privileges window, the advert and the level-up notice from the VIP table, and moves
 * between them through handlers registered by name. QMCreateVIP picks the path: a level above 0
 * asks the server for the diamond total and the reply opens the window, otherwise the advert opens
 * at once. Window and advert share vipUI, so opening one removes the other. Destructor handlers
 * zero the stored ids, and the other methods test those ids to learn what is open. init has to run
 * first, since it registers the handlers and openers.
 */
#include "shop/vip_screens.h"

#include <algorithm>

#include "model/char_data.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "shop/screen_kit.h"
#include "shop/shop.h"
#include "shop/shop_messages.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kTag = "【VIP】";
constexpr int kGold = 0xFFD700;
}  // namespace

void VipScreens::init() {
  L.net.QMProtInclude(
      "VIP", {
                 {protVipGetDiamondCountId, {{"diamondCount", -1}, {"result", -1}}},
                 {protVipGMSetLevelId, {{"charId", -1}, {"charVipLevel", -1}, {"result", -1}}},
                 {protVipTellLevelId, {{"charVipLevel", -1}}},
             });
  L.net.QMProtRegHandler(protVipGetDiamondCountId,
                         [this](int fd, Message& m) { SC_GetDiamondCount(fd, m); });
  L.net.QMProtRegHandler(protVipTellLevelId,
                         [this](int fd, Message& m) { SC_VipTellLevel(fd, m); });
  auto& h = L.handlers;
  h.add("QMVipClose", [this] {
    if (vipUI) L.ui._uiRemoveFromParent(vipUI);
  });
  // QMVipClose only removes the sprite; the ids are zeroed here, for the window and the advert
  // alike. Without this the later vipUI checks would act on an id whose window is gone, and
  // show_page would draw into a removed node.
  h.add("QMVipDestructor", [this] { vipUI = pageNode_ = 0; });
  h.add("QMVipPagePrev", [this] { show_page(page - 1); });
  h.add("QMVipPageNext", [this] { show_page(page + 1); });
  h.add("QMVipToRecharge", [this] {
    if (vipUI) L.ui._uiRemoveFromParent(vipUI);
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  });
  h.add("QMVipNoticeClose", [this] {
    if (noticeUI) L.ui._uiRemoveFromParent(noticeUI);
  });
  h.add("QMVipNoticeDestructor", [this] { noticeUI = 0; });
  h.add("QMVipNoticeToPrivileges", [this] {
    if (noticeUI) L.ui._uiRemoveFromParent(noticeUI);
    QMCreateVIP();
  });
  h.add("QMVipNoticeToGift", [this] {
    if (noticeUI) L.ui._uiRemoveFromParent(noticeUI);
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openGift);
  });
  namespace T = QMgameFunctionType;
  L.router.register_opener(T::openVIP, [this](std::span<const Value>) {
    QMCreateVIP();
    return Value();
  });
  L.router.register_opener(T::openVIPAD, [this](std::span<const Value> a) {
    // No argument, or a first argument of 0, opens the advert directly; another whole number puts
    // it in the layer queue.
    QMCreateVIPAD(!a.empty() && a[0].as_int(0) != 0);
    return Value();
  });
}

void VipScreens::reset_for_entry() {
  if (vipUI) L.ui._uiRemoveFromParent(vipUI);
  if (noticeUI) L.ui._uiRemoveFromParent(noticeUI);
  // Both values belong to the last character. A noticeLevel left over would take a new character
  // without VIP to the privileges window instead of the advert.
  diamondCount = 0;
  noticeLevel = 0;
}

int VipScreens::level() const {
  // The clamp comes before the narrowing to int: -1 reads as 0 and 250 as 99.
  return static_cast<int>(std::clamp<std::int64_t>(L.golbalCharData().vipLevel, 0, 99));
}

void VipScreens::QMCreateVIP() {
  // noticeLevel counts too, so a level just pushed is honoured while the character data still says
  // 0.
  if (level() > 0 || noticeLevel > 0) {
    CS_GetDiamondCount();
  } else {
    QMCreateVIPAD(false);
  }
}

void VipScreens::CS_GetDiamondCount() {
  L.host.CQMStartRequestRunning();
  L.net.send(protVipGetDiamondCountId);
}

void VipScreens::SC_GetDiamondCount(int, Message& m) {
  L.host.CQMStopRequestRunning();
  // A failed result or an amount out of range keeps the earlier total; the window opens all the
  // same.
  if (m.i("result") == 0) {
    const std::int64_t n = m.i("diamondCount");
    if (ranges::amount(n)) {
      diamondCount = n;
    } else {
      L._LogInfo(kTag, "累计灵钻超出范围: " + m.s("diamondCount"));
    }
  }
  // The old window goes before the new one is stored, because its destructor handler zeroes vipUI
  // and pageNode_ and would otherwise wipe the new ids.
  if (vipUI) L.ui._uiRemoveFromParent(vipUI);
  ThinScreen s = open_thin_screen(L, "VIP特权", "QMVipClose", "QMVipDestructor");
  vipUI = s.root;
  const DataVip& v = L.shop.data_vip();
  const int lv = std::max(level(), noticeLevel);
  thin_label(L, s.root, "当前VIP" + std::to_string(lv), 80, 650, kGold, 26);
  const VipRow* next = v.by_level(lv + 1);
  double fill = 1;
  // With 1000 required for the next level and 250 bought, the label says 750 and the bar fills to
  // 0.25. Without a next row, or at the highest level, fill keeps its initial 1.
  if (next && lv < v.vipconf.maxlv) {
    thin_label(L, s.root,
               "再购买" + std::to_string(std::max<std::int64_t>(0, next->require - diamondCount)) +
                   "灵钻升级到VIP" + std::to_string(lv + 1),
               300, 650);
    fill = next->require > 0
               ? std::clamp(static_cast<double>(diamondCount) / next->require, 0.0, 1.0)
               : 1.0;
  } else {
    thin_label(L, s.root, "您已达到最高等级", 300, 650);
  }
  L.ui.ShowProgressBarWith3Part("public_scheduleBar.png", 300, 610, 0, 0.5, 400, 7, 8, 7, s.root,
                                fill);
  thin_button(L, s.root, "充值", "QMVipToRecharge", 860, 640);
  thin_button(L, s.root, "上一页", "QMVipPagePrev", 300, 100);
  thin_button(L, s.root, "下一页", "QMVipPageNext", 700, 100);
  pageNode_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(s.root, pageNode_, std::nullopt, std::nullopt);
  show_page(std::max(1, lv));
}

void VipScreens::show_page(int lv) {
  const DataVip& v = L.shop.data_vip();
  // Previous and Next pass page - 1 and page + 1 unchecked, so the ends are handled here: a level
  // below 1 or without a row leaves page and drawing as they are. Level 0 needs its own test
  // because the table has a row for it, which the advert uses. The advert has no page node, so
  // nothing is drawn there.
  if (!pageNode_ || !v.by_level(lv) || lv < 1) return;
  page = lv;
  L.ui._uiRemoveAllChildren(pageNode_);
  const VipRow* r = v.by_level(lv);
  thin_label(L, pageNode_, "VIP" + std::to_string(lv) + "特权", 120, 550, kGold, 24);
  double y = 500;
  for (const std::string& line : r->description) {
    thin_label(L, pageNode_, line, 120, y);
    y -= 40;
  }
}

void VipScreens::QMCreateVIPAD(bool queued) {
  // One body serves both ways of opening: the queue calls it with its key, the direct call passes
  // -1.
  auto open = [this](int key, std::span<const Value>) {
    if (vipUI) L.ui._uiRemoveFromParent(vipUI);
    ThinScreen s = open_thin_screen(L, "成为VIP", "QMVipClose", "QMVipDestructor");
    vipUI = s.root;
    const VipRow* r = L.shop.data_vip().by_level(0);
    thin_label(L, s.root, r && !r->description.empty() ? r->description.front() : "", 80, 600);
    if (const VipRow* one = L.shop.data_vip().by_level(1)) {
      double y = 540;
      for (const std::string& line : one->description) {
        thin_label(L, s.root, line, 120, y);
        y -= 40;
      }
    }
    thin_button(L, s.root, "充值", "QMVipToRecharge", 512, 120);
    L.ui.closeYouLayerForDeque(key);
  };
  if (queued) {
    L.ui.openYouLayerForDeque(UIdequetypeTable::vipAD, open);
  } else {
    open(-1, {});
  }
}

void VipScreens::SC_VipTellLevel(int, Message& m) {
  const std::int64_t lv = m.i("charVipLevel");
  // The range is checked before anything changes, so a bad level leaves noticeLevel and an open
  // notice untouched.
  if (!ranges::within(lv, 0, L.shop.data_vip().vipconf.maxlv)) {
    L._LogInfo(kTag, "VIP等级超出范围: " + m.s("charVipLevel"));
    return;
  }
  noticeLevel = static_cast<int>(lv);
  if (noticeUI) L.ui._uiRemoveFromParent(noticeUI);
  Host& h = L.host;
  noticeUI = h.CQMSpriteNew(false);
  h.CQMsetScriptDestructor(noticeUI, "QMVipNoticeDestructor");
  h.CQMCreateSceneMask(noticeUI);
  h.CQMAddSpriteToInterFaceLayer(noticeUI);
  L.ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 520, 300, "public_public_9scale_Background_1.png",
                             noticeUI);
  L.ui._uiCreateQMLabelTTF(noticeUI, "恭喜您成为VIP" + std::to_string(lv) + "，享受专属特权！",
                           "Arial", 24, kGold, 512, 440, 0.5, 0.5);
  thin_button(L, noticeUI, "查看特权", "QMVipNoticeToPrivileges", 400, 320);
  thin_button(L, noticeUI, "领取礼包", "QMVipNoticeToGift", 624, 320);
  L.ui._creatUi_Button("button/btnclose_%03d.png", "", noticeUI, "QMVipNoticeClose", 0.5, 0.5, 760,
                       520, {}, 2);
  neighbours.vipUpgradeForShare(static_cast<int>(lv));
}

}  // namespace qm
