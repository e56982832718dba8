/*
 * Runs the chest lottery: builds its screen, charges keys or diamonds for an opening and lists the
 * prizes won by the player and by others. A button tag leads to open_chest, which checks level and
 * cost and then either sends the request or asks first. Server replies are parsed from packed
 * strings into lastPrizes and others, and draw rebuilds both columns from them. The handles
 * lotteryUI and listNode_ are zero while no screen exists, which the code tests before touching
 * the screen. init has to run first, since it registers the messages, click handlers and opener.
 */
#include "shop/lottery.h"

#include "hud/function_open.h"
#include "hud/helper.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/items.h"
#include "model/char_data.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/screen_kit.h"
#include "shop/shop.h"
#include "shop/shop_data.h"
#include "shop/shop_messages.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
constexpr const char* kTag = "【抽奖】";
const char* const kChests[3] = {"初级宝箱", "中级宝箱", "高级宝箱"};
}  // namespace

// Records are split by "|" and fields by "_", in the order id, count, flag. For example
// "101_5_1|102_3" gives one prize, id 101 with count 5 and the flag set; the second record has two
// fields and is skipped. A bad record is dropped without losing the others, and an empty string
// gives an empty list.
std::vector<LotteryPrize> parse_prizes(const std::string& rewardStr) {
  std::vector<LotteryPrize> out;
  for (const std::string& rec : QMUtilStringSplit(rewardStr, "|")) {
    if (rec.empty()) continue;
    auto f = QMUtilStringSplit(rec, "_");
    if (f.size() != 3) continue;
    // The fallback for the id lies one below the accepted range, so an unreadable id fails the
    // check below. Zero or -1 would not do, because negative ids are accepted here.
    const std::int64_t id = number_or(f[0], -ranges::kCountMax - 1), n = number_or(f[1], -1);
    if (!ranges::within(id, -ranges::kCountMax, ranges::kCountMax) || !ranges::count(n)) continue;
    out.push_back({id, n, number_or(f[2], 0) == 1});
  }
  return out;
}

// Same separators as parse_prizes, but the name comes first and stays text: "Tom_101_5" becomes
// Tom, item 101, count 5.
std::vector<OtherPrize> parse_other_prizes(const std::string& otherStr) {
  std::vector<OtherPrize> out;
  for (const std::string& rec : QMUtilStringSplit(otherStr, "|")) {
    if (rec.empty()) continue;
    auto f = QMUtilStringSplit(rec, "_");
    if (f.size() != 3) continue;
    const std::int64_t id = number_or(f[1], -1), n = number_or(f[2], -1);
    if (!ranges::count(id) || !ranges::count(n)) continue;
    out.push_back({f[0], id, n});
  }
  return out;
}

void Lottery::init() {
  // The result of an opening defaults to -1, which MsgOnOpen treats as a failure because 0 alone
  // means success.
  L.net.QMProtInclude("lottery",
                      {
                          {protCardLastState_C2S_Id, {}},
                          {protCardOnLastState_S2C_Id, {{"LastStateResult", -1}, {"cardinfo", ""}}},
                          {protCardResetState_C2S_Id, {}},
                          {protCardOnResetState_S2C_Id, {{"result", -1}}},
                          {protCardSeeInfo_C2S_Id, {}},
                          {protCardOnSeeInfo_S2C_Id, {{"result", -1}, {"cardinfo", ""}}},
                          {protCardGet_C2S_Id, {{"orderid", -1}}},
                          {protCardOnGet_S2C_Id, {{"result", -1}, {"cardinfo", ""}}},
                          {protCardGetOtherPerson_C2S_Id, {}},
                          {protCardOnGetOtherPerson_S2C_Id, {{"otherStr", ""}, {"count", -1}}},
                          {protCardOpen_C2S_Id, {{"openType", -1}, {"boxType", -1}}},
                          {protCardOnOpen_S2C_Id, {{"result", -1}, {"rewardStr", ""}}},
                      });
  L.net.QMProtRegHandler(protCardOnGetOtherPerson_S2C_Id,
                         [this](int fd, Message& m) { MsgOnOtherPerson(fd, m); });
  L.net.QMProtRegHandler(protCardOnOpen_S2C_Id, [this](int fd, Message& m) { MsgOnOpen(fd, m); });
  auto& h = L.handlers;
  h.add("QMLotteryClickChest", [this](int button) {
    // Tags 11 to 32: the chest (1 to 3) in the tens, the opening mode (1 or 2) in the ones.
    const int tag = L.host.CQMSpriteGetTag(button);
    // Tag 32 becomes chest 2 with mode 2. The range test still lets through values such as 19,
    // whose mode 9 open_chest rejects.
    if (tag >= 11 && tag <= 32) open_chest(tag / 10 - 1, tag % 10);
  });
  h.add("QMLotteryMsgBoxHandler", [this](int, int result) { QMLotteryMsgBoxHandler(result); });
  h.add("QMLotteryToStorage", [this] {
    // The screen is hidden, not removed, so QMLotteryShow can bring it back with its contents.
    if (lotteryUI) L.host.CQMSpriteVisible(lotteryUI, 0);
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openStorage);
  });
  h.add("QMLotteryClose", [this] {
    if (lotteryUI) L.ui._uiRemoveFromParent(lotteryUI);
  });
  // Both handles are cleared together, so a reply that arrives after the screen is gone updates
  // the lists and draw returns at once.
  h.add("QMLotteryDestructor", [this] { lotteryUI = listNode_ = 0; });
  L.router.register_opener(QMgameFunctionType::openLotteryView, [this](std::span<const Value>) {
    QMLotterySceneCreate();
    return Value();
  });
  // The assistant's lottery card: the chest lottery once its feature is open.
  L.hud.helper.neighbours.QMLotteryUICreateExt = [this]() -> HelperOpened {
    constexpr int kLotteryFeature = 38;
    const bool open = L.hud.functionOpen.QMGetFunctonOpenState(kLotteryFeature);
    if (open) QMLotterySceneCreate();
    // Level and feature number are returned even when the feature is closed and no screen was
    // created.
    return {open, L.hud.functionOpen.QMGetFunctonOpenLevel(kLotteryFeature), kLotteryFeature};
  };
}

// Drops the screen and both prize lists, so nothing from the previous session shows up in the next
// one.
void Lottery::reset_for_entry() {
  if (lotteryUI) L.ui._uiRemoveFromParent(lotteryUI);
  lastPrizes.clear();
  others.clear();
}

void Lottery::QMLotterySceneCreate() {
  if (lotteryUI) L.ui._uiRemoveFromParent(lotteryUI);
  ThinScreen s = open_thin_screen(L, "宝箱抽奖", "QMLotteryClose", "QMLotteryDestructor");
  lotteryUI = s.root;
  for (int c = 0; c < 3; ++c) {
    const double x = 220 + 290.0 * c;
    thin_label(L, s.root, kChests[c], x - 50, 640);
    for (int t = 1; t <= 2; ++t) {
      int b = thin_button(L, s.root, t == 1 ? "开启1次" : "开启50次", "QMLotteryClickChest", x,
                          600 - 60.0 * (t - 1));
      // The chest index is stored from 1 in the tens, so the third chest's single opening gets tag
      // 31. The click handler reverses this.
      L.host.CQMSpriteSetTag(b, (c + 1) * 10 + t);
    }
  }
  int storage = thin_button(L, s.root, "奖品仓库", "QMLotteryToStorage", 860, 120);
  L.hud.icons.QMMainIconFlagRegHandler(28, storage);
  listNode_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(s.root, listNode_, std::nullopt, std::nullopt);
  // Other players' rows are emptied until the request below is answered, while lastPrizes is kept,
  // so reopening the screen still shows the player's latest winnings.
  others.clear();
  draw();
  L.shop.storage.sGetBag();
  L.net.send(protCardGetOtherPerson_C2S_Id);
}

void Lottery::QMLotteryShow() {
  if (lotteryUI) L.host.CQMSpriteVisible(lotteryUI, 1);
}

Lottery::ChestCost Lottery::getCostInfoByChestId(int chest) {
  if (chest < 0 || chest > 2) return {};
  const BoxConf& c = data_box_cardconf();
  return {c.costItem[chest], c.costDiamondOne[chest], c.costDiamondFifty[chest]};
}

int Lottery::QMLotteryGetLevelByChestId(int chest) {
  if (chest < 0 || chest > 2) return 0;
  return data_box_cardconf().boxLevel[chest];
}

// A key item of 0 counts as no keys, which leaves diamonds as the way to pay.
std::int64_t Lottery::QMLotteryGetKeyInfoByChestId(int chest) const {
  const ChestCost c = getCostInfoByChestId(chest);
  return c.keyItem ? L.items.QMGetBagItemCount(c.keyItem) : 0;
}

void Lottery::open_chest(int chest, int openType) {
  if (chest < 0 || chest > 2 || (openType != 1 && openType != 2)) return;
  const int level = QMLotteryGetLevelByChestId(chest);
  if (L.golbalCharData().lv < level) {
    L.ui.QMMsgTextCreateWithString("需要达到" + std::to_string(level) + "级才能开启",
                                   kToastFailure);
    return;
  }
  const std::int64_t keys = QMLotteryGetKeyInfoByChestId(chest);
  const ChestCost cost = getCostInfoByChestId(chest);
  // Keys must cover the whole opening, as they are never combined with diamonds here. With 49
  // keys, a fifty-fold opening needs the full diamondFifty price; with 50 keys it is sent at once
  // and no question is asked.
  if (keys < (openType == 1 ? 1 : 50) &&
      L.golbalCharData().diamond < (openType == 1 ? cost.diamondOne : cost.diamondFifty)) {
    L.ui.QMMsgTextCreateWithString("灵钻不足", kToastFailure);
    return;
  }
  if (keys >= (openType == 1 ? 1 : 50)) {
    send_open(chest, openType);
    return;
  }
  // Opened for diamonds: asked first, unless the player ticked the question away for today.
  asked_ = {chest, openType};
  const int price = openType == 1 ? cost.diamondOne : cost.diamondFifty;
  const std::string question = fill_text(
      L.NSLocalizedString("是否花费%d灵钻开启宝箱？", "宝箱抽奖"), {std::to_string(price)});
  // A false return means no box was shown, so the handler is called directly as if the player had
  // agreed. asked_ must already be set by then, because the handler reads the choice from it.
  if (!L.ui._uiCreateCheckMsgBox(question, kBoxQuestion, "QMLotteryMsgBoxHandler",
                                 box_flag(chest, openType))) {
    QMLotteryMsgBoxHandler(1);
  }
}

// Chests 0 to 2 with modes 1 and 2 give the numbers 1 to 6 without overlap, so each combination
// keeps its own "don't ask" setting.
std::string Lottery::box_flag(int chest, int openType) {
  return "QMLotteryMsgBoxKey" + std::to_string(chest * 2 + openType);
}

void Lottery::QMLotteryMsgBoxHandler(int result) {
  if (result != 1 || !asked_) return;
  const auto [chest, openType] = *asked_;
  // Cleared before sending, so a second confirmation of the same question does nothing.
  asked_.reset();
  L.ui.QMSetNextTime(box_flag(chest, openType), "00:00:00");
  send_open(chest, openType);
}

void Lottery::send_open(int chest, int openType) {
  // Chests count from 0 here but from 1 in the message. The running indicator starts only if the
  // send reports a positive value, since MsgOnOpen, which stops it, depends on a reply.
  if (L.net.send_once(protCardOpen_C2S_Id, {protCardOnOpen_S2C_Id},
                      {{"openType", openType}, {"boxType", chest + 1}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Lottery::MsgOnOtherPerson(int, Message& m) {
  // Each answer holds the whole list: received again, it shows the same rows, never twice.
  others = parse_other_prizes(m.s("otherStr"));
  draw();
}

void Lottery::MsgOnOpen(int, Message& m) {
  // Stopped before the result is examined, so a refused opening ends the wait too.
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  if (result != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
    return;
  }
  // Replaces the earlier prizes, so the column shows the latest successful opening; a failed one
  // leaves it unchanged.
  lastPrizes = parse_prizes(m.s("rewardStr"));
  if (lastPrizes.empty()) L._LogInfo(kTag, "开启结果没有奖品");
  draw();
}

// Rebuilds both columns from scratch under listNode_, leaving the buttons on the root alone.
// Headings sit at 480 and rows step down by 32, so the first prize is at 448 and the second at
// 416.
void Lottery::draw() {
  if (!listNode_) return;
  L.ui._uiRemoveAllChildren(listNode_);
  double y = 480;
  thin_label(L, listNode_, "我的奖品", 80, y, 0xFFD700);
  for (const LotteryPrize& p : lastPrizes) {
    y -= 32;
    std::string name = L.ui.getResourcesName(p.id);
    thin_label(L, listNode_,
               (name.empty() ? std::to_string(p.id) : name) + " × " + std::to_string(p.count), 80,
               y);
  }
  y = 480;
  thin_label(L, listNode_, "其他玩家", 540, y, 0xFFD700);
  for (const OtherPrize& p : others) {
    y -= 32;
    thin_label(
        L, listNode_,
        p.name + " 获得 " + L.ui.getResourcesName(p.itemId) + " × " + std::to_string(p.count), 540,
        y);
  }
}

}  // namespace qm
