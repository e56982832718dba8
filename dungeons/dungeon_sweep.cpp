// The sweep of a passed dungeon: one, five or fifteen runs the server plays without a fight,
// each run's rewards a panel of the run list, the totals handed to the host's reward screen;
// and the raiding menu standing in for the main screen's bottom bar meanwhile.
#include <algorithm>

#include "account/char_module.h"
#include "battle/battle.h"
#include "dungeons/dungeon_messages.h"
#include "dungeons/dungeons.h"
#include "host/ops_dungeons.h"
#include "host/ops_tasks.h"
#include "hud/guide.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/main_ui.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "ui/ui_types.h"

namespace qm {

namespace {
// Loaded when the panel is created and dropped in its destructor; the two calls must name the same
// sheet.
constexpr const char* kSheet = "uitexture/QMDupSaoDang.plist";
constexpr const char* kCtx = "扫荡ui";
// Runs per button, indexed by the button's tag minus one; the same number is sent to the server as
// Times.
constexpr int kTimes[3] = {1, 5, 15};
constexpr double kListW = 490, kListH = 416;

// 20 stamina a run, so 20, 100 and 300 for the three buttons. which must be 1 to 3: it is not
// checked here.
std::int64_t vp_cost(int which) {
  return 20LL * kTimes[which - 1];
}
// Widened to 64 bits before the multiplication, so the product for fifteen runs is not computed in
// a narrower type.
std::int64_t money_cost(int which) {
  return static_cast<std::int64_t>(drfb::auto_row().cost_gold) * kTimes[which - 1];
}
}  // namespace

void Dungeons::QMDupRaidCreate(std::int64_t dupId) {
  auto& h = L.host;
  auto& ui = L.ui;
  // This has to come before raid is reset below: the removal needs the old root's id, and losing
  // it would leave the old panel standing.
  if (raid.root) QMDupRaidRemove();
  dupRaidData = DupRaidData{};
  dupRaidData.dupId = dupId;
  dupRaidRewardsTab.clear();
  raid = RaidIds{};
  // The host keeps a rewards list of its own, so it is cleared along with the totals held here.
  h.dungeons.CQMDupClearRewardsList();
  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMCreateSceneBgPic("QMDupRaidDestructor");
  h.CQMsetScriptDestructor(root, "QMDupRaidDestructor");
  raid.root = root;
  ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 990, 430, "public_public_9scale_Background_2.png",
                           root, -1);
  ui._uiCreatePicture("public_decorate_line.png", root, 0.5, 0.5, 512, 384);
  QMQuickCreateSprite(root, "Duplicate_saodanging_bottom.png", {560, 560});
  // Buttons.
  QMQuickCreateButton(root, "button/btnclose_%03d.png", 2, 0, "QMDupRaidSelectButtonHandler",
                      {960, 175});
  const char* pics[3] = {"uiDupRaid_raid_%03d.png", "uiDupRaid_raid5_%03d.png",
                         "uiDupRaid_raid15_%03d.png"};
  // Read once, while building. A level gained later changes the buttons only when the panel is
  // created again.
  const bool vip = L.golbalCharData().vipLevel >= 1;
  for (int i = 1; i <= 3; ++i) {
    int b = QMQuickCreateButton(root, pics[i - 1], 2, i, "QMDupRaidSelectButtonHandler",
                                {560, 200.0 + (i - 1) * 110});
    // This array is indexed by the button's tag, 1 to 3, while the cost rows below are indexed
    // from 0.
    raid.buttons[static_cast<std::size_t>(i)] = b;
    if (i == 1) L.guide.QMGuideRegTargetWithObjId(b, 323, guide_layer::guideInterfaceLayer);
    if (i > 1 && !vip) {
      // The 1 switches the button off: at VIP 0 the sweep test finds the five and fifteen run
      // buttons disabled.
      h.CQMButtonEnable(b, 1);
      QMQuickCreateSprite(b, "public_vip_flag_0.png", {100, 768});
    }
  }
  QMQuickCreateButton(root, "button/btn_check_reward_000%d.png", 2, 4,
                      "QMDupRaidSelectButtonHandler", {700, 545});
  // The run list.
  int list = h.CQMCreateUISlide(kListW, kListH, false, true, true);
  h.CQMSpriteSetTag(list, 7);
  h.CQMSpriteAddChild(root, list);
  h.CQMSetSpritePosition(list, 30, 180);
  raid.list = list;
  int holder = h.tasks.CQMUISliderGetSliderSprite(list);
  int content = h.CQMSpriteNew(false);
  // The panels are placed from the container's bottom-left corner, which stands at the list's
  // top edge whatever the container's height.
  h.CQMSetSpriteAnchorPoint(content, 0, 0);
  h.CQMSpriteSetContentSize(content, kListW, 0);
  h.CQMSpriteAddChild(holder, content);
  // With a height of 0 the container begins at the list's upper edge, so panels placed at negative
  // y hang down into view.
  h.CQMSetSpritePosition(content, 0, kListH);
  raid.content = content;
  // Cost rows beside each button.
  auto row = [&](double x, double y, const char* text, std::int64_t amount) {
    int r = QMQuickCreateSprite(root, "public_big_data_frame.png", {x, y});
    int l = label(r, L.NSLocalizedString(text, kCtx), 60, 15, RGBColorWhite, 16);
    int a = label(r, std::to_string(amount), 170, 15, RGBColorWhite, 16);
    h.CQMSpriteSetTag(l, 0);
    h.CQMSpriteSetTag(a, 1);
    return r;
  };
  for (int i = 1; i <= 3; ++i) {
    // The same formula as for the buttons, which gives 200, 310 and 420, so each pair of cost rows
    // lines up with its button. Change both together.
    double y = 200.0 + (i - 1) * 110;
    raid.vpRows[static_cast<std::size_t>(i - 1)] = row(770, y, "需要体力", vp_cost(i));
    raid.moneyRows[static_cast<std::size_t>(i - 1)] = row(770, y + 40, "需要灵石", money_cost(i));
  }
  colour_costs(L.golbalCharData().vp, L.golbalCharData().money);
  raid.exp = L.battle.view.QMCreateExternValueFont(0, 0.8, root, 20, 0, 0.5, 560, 240, false);
  h.CQMSpriteSetTag(*raid.exp, 6);
  QMTowerRaidingMenuCreate();
  // Needs raid.root to be set already, since it returns at once without a panel.
  QMDupRaidUpdateItemCount();
}

// Paints caption and amount alike, white when the balance covers the cost and red when it does
// not. Exactly enough is white: with 100 stamina the rows for 20 and 100 are white and the one for
// 300 is red.
void Dungeons::colour_costs(std::int64_t vp, std::int64_t money) {
  auto& h = L.host;
  auto paint = [&](std::optional<int> row, bool enough) {
    // A row that was never built is skipped.
    if (!row) return;
    for (int tag : {0, 1}) {
      int l = h.CQMGetChildByTag(*row, tag);
      if (l) L.ui._uiSetQMLabelTTFColor(l, enough ? RGBColorWhite : RGBColorRed);
    }
  };
  for (int i = 1; i <= 3; ++i) {
    paint(raid.vpRows[static_cast<std::size_t>(i - 1)], vp_cost(i) <= vp);
    paint(raid.moneyRows[static_cast<std::size_t>(i - 1)], money_cost(i) <= money);
  }
}

void Dungeons::QMDupRaidUpdateCostInfo(std::int64_t vp, std::int64_t money) {
  // Balance changes may be reported while no panel is open; there is nothing to paint then.
  if (!raid.root) return;
  colour_costs(vp, money);
}

// Keeps the pill counts in dupRaidData, where the stamina question reads them; QMDupRaidTryToRaid
// refreshes them just before it chooses its text.
void Dungeons::QMDupRaidUpdateItemCount() {
  if (!raid.root) return;
  dupRaidData.itemSmallVPCount = L.items.QMGetBagItemCount(kSmallVpPill);
  dupRaidData.itemBigVPCount = L.items.QMGetBagItemCount(kBigVpPill);
}

void Dungeons::QMDupRaidSelectButtonHandler(int buttonId) {
  switch (L.host.CQMSpriteGetTag(buttonId)) {
    case 0:
    case 5:
      QMDupRaidRemove();
      break;
    case 1:
    case 2:
    case 3:
      QMDupRaidTryToRaid(L.host.CQMSpriteGetTag(buttonId));
      break;
    case 4: {
      // The merged totals go to the host first, and the reward screen is created after that.
      L.host.dungeons.CQMGetSaoDangReward(QMDupRaidInitRewardInfo());
      int screen = L.host.dungeons.CQMDupRewardCreate();
      L.host.CQMSpriteTouchable(screen, 1);
      L.host.CQMAddSpriteToInterFaceLayer(screen);
      break;
    }
    default:
      break;
  }
}

// Checks stamina first, then money, and sends only when both suffice, so a player short of both
// hears about stamina alone. The range check on which also protects the cost lookups, which index
// an array with it.
void Dungeons::QMDupRaidTryToRaid(int which) {
  if (!raid.root || which < 1 || which > 3) return;
  const CharData& c = L.golbalCharData();
  if (c.vp < vp_cost(which)) {
    QMDupRaidUpdateItemCount();
    // The tag records what a yes will do: 10 buys stamina, 8 uses a small pill and 9 a big one.
    // The small pill is offered first when the bag holds both.
    int tag = 10;
    const char* text = "您的体力不足，是否前往购买体力？";
    if (dupRaidData.itemSmallVPCount > 0) {
      tag = 8;
      text = "您的体力不足，是否使用背包中的小体力丹？";
    } else if (dupRaidData.itemBigVPCount > 0) {
      tag = 9;
      text = "您的体力不足，是否使用背包中的大体力丹？";
    }
    int box = L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString(text, kCtx), kBoxQuestion,
                                            "QMDupRaidMsgBoxHandler");
    L.host.CQMSpriteSetTag(box, tag);
    // The box and its tag are remembered together, so the answer can be understood without asking
    // the host for the tag.
    question = {box, tag};
    return;
  }
  if (c.money < money_cost(which)) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("灵石不足", kCtx), kToastFailure);
    return;
  }
  // A further press sends nothing until S2C_NewAutoFb answers the first. The running sign starts
  // only when a request really went out, since otherwise no reply would come to stop it.
  if (L.net.send_once(fb_ids::C2S_NewAutoFb, {fb_ids::S2C_NewAutoFb},
                      {{"SingleFbID", dupRaidData.dupId}, {"Times", kTimes[which - 1]}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

// A yes only uses the pill or opens the purchase. No sweep is sent from here, so the player has to
// press the sweep button again.
void Dungeons::QMDupRaidMsgBoxHandler(int box, int button) {
  const int tag = question.first == box ? question.second : L.host.CQMSpriteGetTag(box);
  // Forgotten whatever the answer was, so a later box is not taken for this one.
  if (question.first == box) question = {0, 0};
  if (button != 1) return;
  switch (tag) {
    case 8:
      L.items.msgs._MsgSendToUse(kSmallVpPill, 1, -1);
      break;
    case 9:
      L.items.msgs._MsgSendToUse(kBigVpPill, 1, -1);
      break;
    case 10:
      L.character.stamina.QMMainUIshowPopBoxBuysinew();
      break;
    default:
      break;
  }
}

void Dungeons::on_raid(Message& m) {
  // Comes before every early return, so that a refused or dropped answer also ends the running
  // sign.
  L.host.CQMStopRequestRunning();
  // The runs are added to what the panel shows: only the answer of the sweep asked adds them.
  if (!L.net.answers_a_request()) {
    L._LogInfo("【Warning】", "扫荡结果无人请求, 丢弃");
    return;
  }
  std::int64_t r = m.i("result");
  if (r != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(r), kToastFailure);
    return;
  }
  // The panel may have been closed while the answer was on its way; the rewards then have nowhere
  // to be shown.
  if (!raid.root) return;
  std::int64_t exp = m.i("exp", 0);
  // A missing, negative or absurdly large value adds nothing, which keeps the running sum from
  // being spoiled by one bad answer.
  if (exp > 0 && exp < (std::int64_t{1} << 40)) dupRaidData.currentExp += exp;
  if (raid.exp) L.battle.view.QMSetExternValueFont(*raid.exp, dupRaidData.currentExp, false);
  // The pieces are read as views, so the string they come from is kept in a named variable for as
  // long as the loop runs.
  const std::string runs = m.s("itemstr");
  for (std::string_view run : split_pieces(runs, ';')) {
    RewardList list = QMChestGetRewardTableByStringList(run);
    dupRaidRewardsTab.insert(dupRaidRewardsTab.end(), list.begin(), list.end());
    // Raised before the panel is built, so the first run is labelled 1. The count goes on across
    // several sweeps of the same panel.
    ++dupRaidData.rewardsCount;
    RewardList merged = QMRewardTableMergeElements(list);
    // The totals are merged after each run, so they hold one entry per id: 500 of -1 from two runs
    // becomes a single entry of 1000.
    dupRaidRewardsTab = QMRewardTableMergeElements(dupRaidRewardsTab);
    QMDupRaidAddDetailInfoToSlider(QMDupRaidCreateRewardInfo(merged, dupRaidData.rewardsCount, 0));
  }
}

// Builds the same panel from a raw reward string. It is returned without a parent, so the caller
// has to attach it.
int Dungeons::QMDupRaidCreateRewardInfoWithRewardString(std::int64_t raidTimes,
                                                        const std::string& itemStr,
                                                        int raidModule) {
  return QMDupRaidCreateRewardInfo(
      QMRewardTableMergeElements(QMChestGetRewardTableByStringList(itemStr)), raidTimes,
      raidModule);
}

int Dungeons::QMDupRaidCreateRewardInfo(const RewardList& merged, std::int64_t number,
                                        int raidModule) {
  auto& h = L.host;
  auto& ui = L.ui;
  // Two entries to a row, rounded up, and never fewer than two rows, which leaves room for the
  // captions on the left. Seven entries make four rows and a height of 242.
  const int rows = std::max<int>(2, static_cast<int>((merged.size() + 1) / 2));
  const double height = rows * 60 + 2;
  int panel =
      ui._uiCreateScale9Sprite(0, 0, 0, 0, 458, height, "public_public_9scale_Background.png");
  h.CQMSetSpriteAnchorPoint(panel, 0, 0);
  ui._uiCreatePicture("uiDupRaid_name_bg.png", panel, 0, 1, 6, height - 4);
  label(panel, L.NSLocalizedString("扫荡", kCtx), 50, height - 20, RGBColorYellow, 18);
  ui._uiCreatePicture("public_decorate_line.png", panel, 0.5, 0, 104, 0);
  std::string fmt = L.NSLocalizedString(raidModule == 1 ? "第%d层" : "第%d次", kCtx);
  // The number is put in by hand, so a translation without %d is shown as it stands and causes no
  // error.
  if (auto at = fmt.find("%d"); at != std::string::npos) fmt.replace(at, 2, std::to_string(number));
  label(panel, fmt, 50, height - 50, RGBColorWhite, 16);
  for (std::size_t i = 0; i < merged.size(); ++i) {
    const RewardEntry& e = merged[i];
    // Even entries go to the left column at 112, odd ones to the right at 284, and every second
    // entry starts a new row. In a panel 182 high the fifth entry, i = 4, stands at x 112 and y
    // 182 - 31 - 120 = 31.
    double x = 112 + static_cast<double>(i % 2) * 172;
    double y = height - 31 - static_cast<double>(i / 2) * 60;
    int cell = ui._uiCreatePicture("public_itemcountbox_mid.png", panel, 0, 0.5, x, y);
    // Negative ids are currencies and show just an icon and the count. Items get a quality box and
    // a name, and their count only when it is above 1.
    if (e.id < 0) {
      ui._uiCreatePicture(QMTowerStroeGetItemIcon(e.id, false), cell, 0, 0.5, 2, 20);
      label(cell, std::to_string(e.count), 90, 20, RGBColorWhite, 16);
    } else {
      int box = ui._uiCreatePicture("public_iconbox.png", cell, 0, 0.5, 2, 20);
      h.CQMSetSpriteScale(box, 0.5);
      ui._uiCreatePicture(QMTowerStroeGetItemIcon(e.id, false), box, 0.5, 0.5, 40, 40);
      ui.QMDrawItemQualityBox(e.id, box);
      if (e.count > 1) label(cell, std::to_string(e.count), 40, 8, RGBColorWhite, 14);
      label(cell, QMTowerStroeGetItemName(L, e.id), 110, 20, RGBColorWhite, 15);
    }
  }
  return panel;
}

void Dungeons::QMDupRaidAddDetailInfoToSlider(int panel) {
  if (!raid.content || !raid.list) return;
  auto& h = L.host;
  double ph = h.CQMSpriteGetSize(panel).y;
  h.CQMSpriteAddChild(*raid.content, panel);
  // Panels stack downwards; the container grows and moves up by as much.
  h.CQMSetSpritePosition(panel, 16, -raid.contentHeight - ph - 3);
  raid.contentHeight += ph + 3;
  h.CQMSpriteSetContentSize(*raid.content, kListW, raid.contentHeight);
  h.CQMSetSpritePosition(*raid.content, 0, kListH);
  // Sliding is needed only once the panels exceed the visible 416. Panels of 122, 122 and 182 with
  // their gaps make 435, so the list may slide by 19.
  if (raid.contentHeight > kListH)
    L.ui._uiSlideSetRect(*raid.list, 0, 0, raid.contentHeight - kListH, 0);
}

std::string Dungeons::QMDupRaidInitRewardInfo() const {
  // The entries were merged as the runs came in, so they can be written out directly.
  return sweep_total_string(dupRaidRewardsTab);
}

void Dungeons::QMDupRaidRemove() {
  if (raid.root) L.ui._uiRemoveFromParent(*raid.root);
  // The root is tested again because the removal may already have run the destructor, which clears
  // it; the clean-up then does not run twice.
  if (raid.root) QMDupRaidDestructor();
}

void Dungeons::QMDupRaidDestructor() {
  // Clearing the ids makes the methods that test raid.root do nothing from here on.
  raid = RaidIds{};
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  QMTowerRaidingMenuRemove();
}

// ---- The raiding menu -------------------------------------------------------------------------

void Dungeons::QMTowerRaidingMenuCreate() {
  auto& h = L.host;
  // Only one menu stands at a time; without this the old node's id would be overwritten and could
  // no longer be removed.
  if (raidingMenu) QMTowerRaidingMenuRemove();
  h.CQMaddSpriteFramesWithFile("uitexture/neeMainUIRes.plist");
  int root = h.CQMSpriteNew(false);
  h.CQMsetScriptDestructor(root, "QMTowerRaidingMenuDestructor");
  h.dungeons.CQMAddSpriteToUpMenuLayer(root);
  raidingMenu = root;
  int chat = L.ui._creatUi_NewButton("main_charbtv.png", "main_charbtv_1.png", "", root,
                                     "QMTowerRaidingMenuButtonHandler", 0, 0, 0, 0);
  h.CQMSpriteSetTag(chat, 1);
  // The bottom bar gives way once the menu that replaces it is in place.
  L.hud.mainUi.QMMainUiCloseBottomBar();
}

void Dungeons::QMTowerRaidingMenuRemove() {
  // The sweep's destructor calls this whether or not a menu is up, so a missing one is simply
  // accepted.
  if (!raidingMenu) return;
  L.ui._uiRemoveFromParent(*raidingMenu);
  raidingMenu.reset();
}

void Dungeons::QMTowerRaidingMenuShow() {
  if (!raidingMenu) return;
  L.host.CQMSpriteVisible(*raidingMenu, 1);
  L.host.CQMSpriteTouchable(*raidingMenu, 1);
}

// Touch is switched off along with visibility, so that a hidden menu takes no presses.
void Dungeons::QMTowerRaidingMenuHide() {
  if (!raidingMenu) return;
  L.host.CQMSpriteVisible(*raidingMenu, 0);
  L.host.CQMSpriteTouchable(*raidingMenu, 0);
}

void Dungeons::QMTowerRaidingMenuButtonHandler(int buttonId) {
  switch (L.host.CQMSpriteGetTag(buttonId)) {
    case 1:
      L.router.QMgameOpenOneFunction(QMgameFunctionType::openChatView, {Value(1)});
      // The menu steps aside for the chat but is not removed, so QMTowerRaidingMenuShow can bring
      // the same node back.
      QMTowerRaidingMenuHide();
      break;
    case 2:
      L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("正在扫荡中", "通天塔ui"), kToastFailure);
      break;
    default:
      break;
  }
}

}  // namespace qm
