/*
 * Keeps the day's activity points, counts and claims as the server reports them and draws them as
 * one screen. A request raises the busy state and a reply ends it; a good data reply is checked
 * record by record into things and tiers, then the whole screen is rebuilt from them. A touched
 * gift either sends a claim or shows its contents, and only the claim's reply marks it taken. The
 * UI ids kept beside the counts and claims are valid only while the screen stands, and the
 * destructor zeroes them.
 */
#include "quests/activity_points.h"

#include <algorithm>

#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "ui/static_data.h"

namespace qm {

namespace {
constexpr const char* kTag = "【活跃度】";
constexpr const char* kSheet = "uitexture/QMDailyGuide.plist";
constexpr int kDoneColour = 0x70E912;
constexpr double kCentreX = 512, kCentreY = 384;
constexpr double kListW = 515, kListH = 325, kRowH = 35;
// The frame's centre is 20 below the window's, so its foot is 384 - 20 - 280 = 84. The thing list
// is placed from this value; change the frame here and the list follows.
constexpr double kFrameH = 560, kFrameFoot = kCentreY - 20 - kFrameH / 2;  // the inner frame
}  // namespace

// ---- Static data ------------------------------------------------------------------------------

const ActiveThing* DataAp::thing(std::int64_t id) const {
  // Compared in 64 bits, so an oversized id from the wire cannot wrap onto a real one: 4294977297
  // does not match 10001. Callers rely on this when they cast a found id to int.
  for (const ActiveThing& t : ActiveThings) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

const DataAp& DataAp::standard() {
  // Built once and kept for the program's life, so the data pointer and the rows handed out by
  // thing() stay valid. Gift rows must stand in tier order, since the claim reply reads tier n at
  // index n - 1. The things' rewards add up to 125, so the last tier's 100 can be reached without
  // doing them all.
  static const DataAp d{
      {
          {10001, "每日登录", 1, 5},
          {10002, "消费灵钻", 1, 10},
          {10003, "VIP登录", 1, 20},
          {10004, "在竞技场进行10次挑战", 10, 15},
          {10005, "完成3次日常任务", 3, 10},
          {10006, "完成10次悬赏任务", 10, 15},
          {10007, "在自己农场收获仙药1次", 1, 5},
          {10008, "与上古魔神进行3次战斗", 3, 10},
          {10009, "进行3次占卜", 3, 5},
          {10010, "进入通天塔挑战1次", 1, 10},
          {10011, "完成任意单人副本3次", 3, 15},
          {10012, "世界发言", 1, 5},
      },
      {{1, 35, 1, 54920}, {2, 55, 1, 54921}, {3, 80, 2, 54922}, {4, 100, 3, 54923}},
      100,
  };
  return d;
}

// Splits the things into two lists in table order and joins them, so each half keeps its ascending
// ids. A thing without a count is taken as 0. With 10001 at 1 of 1 and 10006 at 4 of 10, the
// result starts at 10002 and ends with 10001.
std::vector<int> SortActiveThings(const DataAp& d, const std::map<int, std::int64_t>& counts) {
  std::vector<int> notDone, done;
  for (const ActiveThing& t : d.ActiveThings) {
    auto it = counts.find(t.id);
    std::int64_t n = it == counts.end() ? 0 : it->second;
    (n == t.thing_target ? done : notDone).push_back(t.id);
  }
  notDone.insert(notDone.end(), done.begin(), done.end());
  return notDone;
}

std::vector<std::string> drop_lines(const DropPackage& p,
                                    const std::function<std::string(std::int64_t)>& name) {
  std::vector<std::string> out;
  for (const auto& alternative : p.ids) {
    for (const DropEntry& e : alternative) {
      const char* currency = nullptr;
      // Currencies break out of the switch to the shared line below, which prints value. Items
      // print count and, like unlisted types, continue with the next entry, so currency is never
      // null when it is joined to the text.
      switch (e.type) {
        case -1:
          currency = "灵石";
          break;
        case -2:
          currency = "战魂";
          break;
        case -3:
          currency = "阅历";
          break;
        case -7:
          currency = "声望";
          break;
        case -15:
          currency = "经验";
          break;
        case -100:
          currency = "灵钻";
          break;
        case -17:
          out.push_back(name(e.matID) + " × " + std::to_string(e.count));
          continue;
        default:
          continue;
      }
      out.push_back(std::string(currency) + " × " + std::to_string(e.value));
    }
  }
  return out;
}

// ---- Start-up -----------------------------------------------------------------------------------

void ActivityPoints::init() {
  namespace P = Prot_ActivePoint_Id;
  L.net.QMProtInclude(
      "activepoint",
      {
          {P::CS_GetData, {}},
          {P::SC_OnGetData,
           {{"GiftBagListStr", "empty"}, {"ThingsTimesStr", "empty"}, {"AP", 0}, {"errCode", -1}}},
          {P::CS_GetGiftBag, {{"GiftBagId", -1}}},
          {P::SC_OnGetGiftBag, {{"GiftBagId", -1}, {"errCode", -1}}},
          {P::CS_test, {}},
          {P::CS_testtest, {}},
          {P::SC_Notice, {{"charid", -1}, {"ThingsId", -1}, {"errCode", -1}}},
      });
  L.net.QMProtRegHandler(P::SC_OnGetData,
                         [this](int fd, Message& m) { MsgDailyGuideGetData(fd, m); });
  L.net.QMProtRegHandler(P::SC_OnGetGiftBag,
                         [this](int fd, Message& m) { MsgDailyGuideAward(fd, m); });
  L.net.QMProtRegHandler(P::SC_Notice, [this](int fd, Message& m) { MsgDailyGuideNotice(fd, m); });
  // The screen names these handlers by string for its buttons, its destructor and the glow's
  // animation. A name changed here must change in QMDailyGuideShowView_Real and draw_tier as well.
  auto& h = L.handlers;
  h.add("MsgClickDailyGuideAward", [this](int id) { MsgClickDailyGuideAward(id); });
  h.add("MsgClickCloseDailyGuide", [this] { QMDailyGuideHideView(); });
  h.add("MsgQMDailyGuideDestructor", [this] { MsgQMDailyGuideDestructor(); });
  h.add("QMDialyGuildRepeatEnd", [] {});
  L.hud.neighbours.QMDailyGuideShowView = [this] { QMDailyGuideShowView(); };
}

// ---- Requests -----------------------------------------------------------------------------------

void ActivityPoints::QMDailyGuideShowView() {
  // The busy state lasts until MsgDailyGuideGetData stops it. Nothing is drawn here; the screen
  // appears with the reply.
  L.host.CQMStartRequestRunning();
  L.net.send(Prot_ActivePoint_Id::CS_GetData);
}

void ActivityPoints::on_game_entered() {
  // Closing comes before the clearing, because the destructor reads points and tiers to decide
  // whether icon 10 goes out. With the tiers already gone it would find nothing to claim and put
  // the icon out every time.
  QMDailyGuideHideView();
  dailyguideLiveness = 0;
  things.clear();
  tiers.clear();
}

void ActivityPoints::QMDailyGuideHideView() {
  if (screen_ == 0) return;
  // Kept in a local because the destructor may run inside the removal and zero screen_.
  int root = screen_;
  L.ui._uiRemoveFromParent(root);
  // The host ran the destructor as it freed the node; run it when it did not.
  if (screen_ != 0) MsgQMDailyGuideDestructor();
}

bool ActivityPoints::claimable(int tier) const {
  // Uses find, so asking about a tier no reply or drawing has made adds no entry. Meeting the
  // requirement exactly is enough: 35 points open tier 1, 34 do not.
  auto it = tiers.find(tier);
  if (it == tiers.end()) return false;
  return it->second.state != 1 && dailyguideLiveness >= it->second.require;
}

// ---- Replies ------------------------------------------------------------------------------------

void ActivityPoints::MsgDailyGuideGetData(int, Message& m) {
  // Ends the busy state before the error check, so a refused request does not leave the player
  // waiting.
  L.host.CQMStopRequestRunning();
  std::int64_t err = m.i("errCode");
  if (err != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(err), kToastFailure);
    return;
  }
  std::int64_t ap = m.i("AP", -1);
  // The points are taken even when both lists are \"empty\". A value out of range, such as -5,
  // leaves the old points standing.
  if (ranges::count(ap)) {
    dailyguideLiveness = ap;
  } else {
    L._LogInfo(kTag, "活跃度超出范围，保留原值: " + m.s("AP"));
  }
  const std::string thingsText = m.s("ThingsTimesStr");
  if (thingsText != "empty") {
    for (const std::string& piece : QMUtilStringSplit(thingsText, "|")) {
      // An empty piece ends the list; records after it are not read.
      if (piece.empty()) break;
      auto f = QMUtilStringSplit(piece, "_");
      std::int64_t id = f.size() > 0 ? number_or(f[0], -1) : -1;
      std::int64_t n = f.size() > 1 ? number_or(f[1], -1) : -1;
      // Checked before things is indexed, so a bad record makes no entry and changes no count. A
      // piece like \"bad\" gets id -1, which no thing has, and is skipped; the records after it
      // are still read. Things the reply does not name keep their counts.
      if (!data->thing(id) || !ranges::count(n)) {
        L._LogInfo(kTag, "活跃事项记录无效，略过: " + piece);
        continue;
      }
      things[static_cast<int>(id)].current = n;
    }
    const std::string giftText = m.s("GiftBagListStr");
    if (giftText != "empty") {
      for (const std::string& piece : QMUtilStringSplit(giftText, "|")) {
        if (piece.empty()) break;
        auto f = QMUtilStringSplit(piece, "_");
        std::int64_t tier = f.size() > 0 ? number_or(f[0], -1) : -1;
        std::int64_t st = f.size() > 1 ? number_or(f[1], -1) : -1;
        // The tier must have a row in ActiveGift and the claim must be 0 or 1. \"2_7\" fails on
        // the claim and leaves tier 2 as it was.
        if (tier < 1 || tier > static_cast<std::int64_t>(data->ActiveGift.size()) ||
            (st != 0 && st != 1)) {
          L._LogInfo(kTag, "礼包记录无效，略过: " + piece);
          continue;
        }
        tiers[static_cast<int>(tier)].state = static_cast<int>(st);
      }
    }
  }
  // Runs after the new values are stored: a screen already standing is destroyed on the way, and
  // its destructor judges icon 10 by them.
  QMDailyGuideShowView_Real();
}

void ActivityPoints::MsgDailyGuideAward(int, Message& m) {
  L.host.CQMStopRequestRunning();
  std::int64_t err = m.i("errCode");
  if (err != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(err), kToastFailure);
    return;
  }
  std::int64_t tier = m.i("GiftBagId");
  // The tier is used as an index into ActiveGift below, so it must lie within 1 to the row count
  // before anything is touched.
  if (tier < 1 || tier > static_cast<std::int64_t>(data->ActiveGift.size())) {
    L._LogInfo(kTag, "领取了未知的礼包: " + m.s("GiftBagId"));
    return;
  }
  TierState& t = tiers[static_cast<int>(tier)];
  // Set before draw_tier, which reads it to show the mark and stop the glow. With the screen
  // closed only the state changes, and the next opening draws it.
  t.state = 1;
  if (screen_ != 0) draw_tier(static_cast<int>(tier));
  const DropPackage* p = DropDB(data->ActiveGift[tier - 1].gift_content);
  std::string text = "你获得了";
  if (p) {
    for (const std::string& line :
         drop_lines(*p, [this](std::int64_t id) { return L.ui.getResourcesName(id); })) {
      text += line;
    }
  }
  L.ui.QMMsgTextCreateWithString(text, kToastNotice, true);
}

void ActivityPoints::MsgDailyGuideNotice(int, Message& m) {
  const ActiveThing* t = data->thing(m.i("ThingsId"));
  if (!t) return;
  L.ui.QMMsgTextCreateWithString("活跃度+" + std::to_string(t->thing_reward), kToastNotice, true);
  const auto& c = L.golbalCharData();
  // The daily login's notice also opens the VIP advert, for characters of level 10 and up without
  // a VIP level.
  if (t->id == 10001 && c.vipLevel < 1 && c.lv > 9) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openVIPAD, {Value(true)});
  }
}

// ---- The screen ---------------------------------------------------------------------------------

void ActivityPoints::draw_tier(int tier) {
  TierState& t = tiers[tier];
  // With 40 points, tier 1 (35) is reached: unclaimed, its button is coloured and glows; claimed,
  // button and icon turn grey and the mark shows. Tier 2 (55) has a grey button but a coloured
  // icon, which tells out of reach from already taken. A UI id of 0 means the node is not there
  // and is passed over.
  const bool reached = dailyguideLiveness >= t.require;
  const bool claimed = t.state == 1;
  if (t.mark) L.host.CQMSpriteVisible(t.mark, claimed ? 1 : 0);
  if (t.icon) L.host.CQMSetSpriteGray(t.icon, reached && claimed);
  if (t.button) L.host.CQMSetSpriteGray(t.button, !(reached && !claimed));
  if (t.glow) {
    if (reached && !claimed) {
      L.host.CQMSpriteVisible(t.glow, 1);
      L.host.CQMAnimateRepeat(t.glow, 0.1, -1, "QMDialyGuildRepeatEnd");
    } else {
      L.host.CQMSpriteVisible(t.glow, 0);
    }
  }
}

void ActivityPoints::QMDailyGuideShowView_Real() {
  auto& ui = L.ui;
  auto& host = L.host;
  // Every reply builds the screen anew; the reset removes the one standing (its destructor
  // releases the sheet, so the sheet is loaded after it).
  host.CQMResetInterFaceLayer();
  L.guide.QMGuideResetLayer(guide_layer::guideInterfaceLayer);
  host.CQMaddSpriteFramesWithFile(kSheet);
  int root = host.CQMSpriteNew(false);
  host.CQMsetScriptDestructor(root, "MsgQMDailyGuideDestructor");
  host.CQMCreateSceneMask(root);
  // Set after the reset above, whose destructor call zeroes it. From here open() is true and the
  // claim reply may redraw tiers.
  screen_ = root;
  host.CQMAddSpriteToInterFaceLayer(root);
  ui._uiCreateScale9Sprite(kCentreX, kCentreY, 0.5, 0.5, 600, 620,
                           "public_public_9scale_Background_2.png", root);
  ui._uiCreatePicture("public_decorate_3.png", root, 0, 1, kCentreX - 300, kCentreY + 310);
  ui._uiCreatePicture("public_decorate_3.png", root, 1, 1, kCentreX + 300, kCentreY + 310, 0, false,
                      {}, true);
  ui._uiCreateScale9Sprite(kCentreX, kCentreY - 20, 0.5, 0.5, 580, kFrameH,
                           "public_public_9scale_Background.png", root);
  ui._uiCreatePicture("daily_guide_title_1.png", root, 0.5, 0.5, kCentreX, kCentreY + 300);

  // The point bar.
  int barBack =
      ui._uiCreatePicture("daily_guide_liveness.png", root, 0.5, 0.5, kCentreX, kCentreY + 240);
  // Clamped because the points may pass 100: 40 fills 0.4 of the bar, 120 fills all of it. The
  // label beside it shows the number unclamped.
  const double fill = std::clamp(static_cast<double>(dailyguideLiveness) / 100.0, 0.0, 1.0);
  ui.ShowProgressBarWith3Part("public_scheduleBar.png", 60, 20, 0, 0.5, 343, 7, 8, 7, barBack,
                              fill);
  pointLabel_ = ui._uiCreateQMLabelTTF(barBack, std::to_string(dailyguideLiveness), "Arial", 20,
                                       0xFFFF00, 420, 20, 0, 0.5);

  // The gift tiers.
  for (const ActiveGiftRow& g : data->ActiveGift) {
    // Makes an entry, unclaimed, for a tier no reply has named. The requirement must be copied
    // before draw_tier runs; left at 0, it would make the tier look reached with no points at all.
    TierState& t = tiers[g.tier];
    t.require = g.require;
    t.content = g.gift_content;
    // Steps of 135 set four tiers evenly about the centre: 309.5, 444.5, 579.5 and 714.5.
    const double x = kCentreX - 202.5 + 135 * (g.tier - 1), y = kCentreY + 130;
    t.button = ui._creatUi_Button("public_iconbox.png", "", root, "MsgClickDailyGuideAward", 0.5,
                                  0.5, x, y);
    t.icon = ui._uiCreatePicture("res/icon/djtb209.png", t.button, 0.5, 0.5, 0, 0, 1, true);
    t.mark = ui._uiCreatePicture("daily_guide_receive.png", t.button, 0.5, 0.5, 0, 0, 3);
    t.glow = host.CQMSpriteNew(false);
    host.CQMSpriteLoadFrames(t.glow, "tx004_%05d.png", 7);
    host.CQMSetSpriteScaleX(t.glow, 1.02);
    host.CQMAddSpriteToSprite(t.button, t.glow, 2, std::nullopt);
    ui._uiCreateQMLabelTTF(root, std::to_string(g.require) + "活跃度", "Arial", 20, RGBColorWhite,
                           x, y - 65, 0.5, 0.5);
    draw_tier(g.tier);
  }

  // The things, not done first.
  std::map<int, std::int64_t> counts;
  for (const auto& [id, s] : things) counts[id] = s.current;
  const std::vector<int> order = SortActiveThings(*data, counts);
  // The list stands inside the inner frame, 10 above its foot, clear of the tiers' labels.
  int list = ui._uiCreateUiSlide(root, kCentreX, kFrameFoot + 10 + kListH / 2, 0.5, 0.5, kListW,
                                 kListH, false, true, 0);
  const double total = kRowH * static_cast<double>(order.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    const ActiveThing* t = data->thing(order[k]);
    // The ids come from the same table, so t is never null. Indexing makes an entry for a thing
    // without a count, which then shows 0 and has a place for its UI ids.
    ThingState& s = things[t->id];
    const bool done = s.current == t->thing_target;
    const int colour = done ? kDoneColour : RGBColorWhite;
    // From the top of the view down; the rows beyond its foot scroll into it.
    const double y = kListH - kRowH * (static_cast<double>(k) + 0.5);
    s.row = ui._uiCreatePicture("daily_guide_sep_left.png", {}, 0, 0.5, 0, y);
    ui._uiSlideAddChild(list, s.row);
    // The row's texts stand level with its middle.
    const double mid = L.host.CQMSpriteGetSize(s.row).y / 2;
    s.desc = ui._uiCreateQMLabelTTF(s.row, t->thing_desc, "Arial", 20, colour, 10, mid, 0, 0.5);
    s.state = ui._uiCreateQMLabelTTF(s.row,
                                     std::string(done ? "已" : "未") + "完成(" +
                                         std::to_string(s.current) + "/" +
                                         std::to_string(t->thing_target) + ")",
                                     "Arial", 20, colour, 330, mid, 0, 0.5);
    s.reward = ui._uiCreateQMLabelTTF(s.row, "+" + std::to_string(t->thing_reward), "Arial", 20,
                                      colour, 470, mid, 0, 0.5);
  }
  // The scroll range is what does not fit the view: twelve rows take 420, so 420 - 325 = 95. Nine
  // rows or fewer fit, and the maximum keeps the range from going negative.
  ui._uiSlideSetRect(list, 0, 0, 0, std::max(0.0, total - kListH));

  ui._creatUi_Button("button/btnclose_%03d.png", "", root, "MsgClickCloseDailyGuide", 0.5, 0.5,
                     kCentreX + 290, kCentreY + 300, {}, 2);
}

void ActivityPoints::MsgClickDailyGuideAward(int button) {
  for (auto& [tier, t] : tiers) {
    // Tiers are found by their button's UI id. 0 is refused because tiers without a screen all
    // hold 0 and the first of them would match.
    if (t.button != button || button == 0) continue;
    // With 40 points a touch on an unclaimed tier 1 sends the claim, while tier 2 shows its
    // contents, as a claimed tier does. The state is left alone here; MsgDailyGuideAward sets it
    // once the server agrees.
    if (t.state == 0 && dailyguideLiveness >= t.require) {
      L.host.CQMStartRequestRunning();
      L.net.send(Prot_ActivePoint_Id::CS_GetGiftBag, {{"GiftBagId", tier}});
    } else {
      QMDailyGuideDrawTips(t.content, button, screen_);
    }
    return;
  }
}

int ActivityPoints::QMDailyGuideDrawTips(int dropId, int button, int screen) {
  std::vector<std::string> lines;
  if (const DropPackage* p = DropDB(dropId)) {
    lines = drop_lines(*p, [this](std::int64_t id) { return L.ui.getResourcesName(id); });
  }
  // 30 for each line and 20 of margin: two lines make 80, with their middles at 55 and 25. A
  // package that is not found leaves no lines and a box 20 high.
  const double w = 250, h = 30.0 * static_cast<double>(lines.size()) + 20;
  Point at = L.host.CQMGetSpriteWorldPostion(button);
  double x = at.x, y = at.y;
  // The box hangs from its top left corner at the button, so it is moved left at the right edge
  // and up at the foot. The upper limit comes last and wins if a tall box breaks both.
  if (x + w > 1000) x = 1000 - w;
  if (y - h < 0) y = h + 20;
  if (y > 748) y = 748;
  int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMAddSpriteToSprite(screen, layer, 999, std::nullopt);
  int frame = L.ui._uiCreateScale9Sprite(x, y, 0, 1, w, h, "public_public_9scale_tips.png", layer);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    L.ui._uiCreateQMLabelTTF(frame, lines[k], "Arial", 24, RGBColorWhite, 10,
                             h - 25 - 30.0 * static_cast<double>(k), 0, 0.5);
  }
  return layer;
}

void ActivityPoints::MsgQMDailyGuideDestructor() {
  screen_ = 0;
  pointLabel_ = 0;
  // The nodes are going with the screen; zeroed ids keep later replies and touches from using
  // them. Counts and claims stay for the next opening.
  for (auto& [id, s] : things) s.row = s.desc = s.state = s.reward = 0;
  bool anyClaimable = false;
  for (auto& [tier, t] : tiers) {
    if (claimable(tier)) anyClaimable = true;
    t.button = t.icon = t.mark = t.glow = 0;
  }
  // Closing only ever puts icon 10 out, and only when no tier is left to claim.
  if (!anyClaimable) L.hud.icons.QMResetMainUIIconFlag(10, 0);
  // Pairs with the load in QMDailyGuideShowView_Real, so this must run once for each screen built.
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

}  // namespace qm
