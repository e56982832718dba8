/*
 * Builds the assistant screen from two fixed tables and the stored progress, and carries out the
 * go-to behind each card. Opening only sends a query; the reply is merged into the progress, and
 * then the whole screen is built anew. A card's go button hands its go-to type to
 * QMHelperOpenView, which acts at once or, when the player stands in the wrong place, puts up a
 * box and drops the action. A yes in that box sets the pending flag, and QMHelperBackToCityDo
 * later repeats the remembered type. init has to run first, because it registers the reply handler
 * and the names that the nodes and boxes call.
 */
#include "hud/helper.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>

#include "host/ops_guide.h"
#include "host/ops_main_screen.h"
#include "host/ops_partner.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_ui.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace data_helper {

// The rows are a function-local static, so the pointers build() sorts stay valid. A card key may
// stand in more than one category: 28 is under 5000 and 10000, 30 under 5000 and 9000.
const std::vector<Type>& types() {
  static const std::vector<Type> rows = {
      {1000, "我要变强", 2, "helper_btn_up_%02d.png", {1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {2000, "我要宝石", 6, "helper_btn_gem_%02d.png", {12, 14, 16}},
      {3000, "我要灵石", 4, "helper_btn_money_%02d.png", {17, 18, 21, 22}},
      {4000, "我要战魂", 5, "helper_btn_soul_%02d.png", {23, 24}},
      {5000, "我要经验", 1, "helper_btn_exp_%02d.png", {25, 26, 27, 28, 29, 30}},
      {6000, "我要装备", 3, "helper_btn_equip_%02d.png", {31, 35, 36}},
      {7000, "我要材料", 7, "helper_btn_stuff_%02d.png", {37, 39, 40}},
      {8000, "冷却队列", 8, "helper_btn_cd_%02d.png", {41, 42, 43, 44}},
      {9000, "我要声望", 9, "helper_btn_respect_%02d.png", {30, 45, 46, 47}},
      {10000, "我要阅历", 10, "helper_btn_knowledge_%02d.png", {28}},
  };
  return rows;
}

// The key names a card and funcID its go-to, and the two are not one to one: cards 16 and 27 both
// lead to 4003. A description ending in a colon is a prefix that draw_card completes with the
// progress numbers. The keys have gaps, such as 10 and 11, so a lookup can miss.
const std::vector<Func>& funcs() {
  static const std::vector<Func> rows = {
      {1, 2001, "装备强化", "可以强化的总数量:", 5, "xzs001", "zswz030", 5},
      {2, 2002, "装备镶嵌", "可以镶嵌的总数量:", 5, "xzs001", "zswz033", 26},
      {3, 2003, "装备洗炼", "洗炼有几率洗出更优异的属性", 4, "xzs001", "zswz032", 25},
      {4, 1002, "技能", "剩余的技能点:", 3, "xzs004", "zswz010", 2},
      {5, 5002, "妖仙阁", "调整不同战斗类型的小妖可帮助你应对各种难关", 2, "xzs013", "zswz023", 21},
      {6, 5003, "玄术楼", "剩余的阅历:", 2, "xzs011", "zswz019", 22},
      {7, 1003, "占卜", "占卜可以获得运数，运数能增强各种属性", 4, "xzs005", "zswz026", 7},
      {8, 1004, "坐骑", "可炼器的次数：", 3, "xzs006", "zswz007", 24},
      {9, 3004, "装备升阶", "升阶能够把您的装备提升至传说阶段", 5, "xzs001", "zswz031", 35},
      {12, 3002, "宝石合成", "可以合成更高级的宝石", 4, "xzs002", "zswz001", 6},
      {14, 1001, "商城", "商城中可购买各级宝石，更有极品宝石的售卖", 5, "xzs003", "zswz016", 12},
      {16, 4003, "通天塔", "通天塔次数：", 3, "xzs015", "zswz017", 17},
      {17, 1010, "洞天福地", "洞天福地会累积获得灵石收益，等级越高收益越多", 3, "xzs012", "zswz004",
       20},
      {18, 5004, "药园", "药园的药田固定时间内会生产出定量的灵石", 5, "xzs014", "zswz025", 23},
      {21, 1007, "兑换", "可兑换次数：", 5, "xzs008", "zswz006", 13},
      {22, 1009, "日常任务", "完成日常任务可获得小额灵石", 4, "xzs010", "zswz015", 28},
      {23, 1007, "兑换", "可兑换次数：", 5, "xzs008", "zswz006", 13},
      {24, 5004, "药园", "药园的药田固定时间内会生产出定量的战魂", 3, "xzs014", "zswz025", 23},
      {25, 4006, "副本", "可战斗副本次数：", 5, "xzs018", "zswz008", 0},
      {26, 4007, "悬赏任务", "可完成悬赏任务次数：", 5, "xzs019", "zswz022", 18},
      {27, 4003, "通天塔", "通天塔次数：", 4, "xzs015", "zswz017", 17},
      {28, 5004, "药园", "药园的药田固定时间内会生产出定量的经验", 2, "xzs014", "zswz025", 23},
      {29, 1009, "日常任务", "完成日常任务可获得小额经验", 3, "xzs010", "zswz015", 28},
      {30, 4001, "竞技场", "竞技场挑战次数：", 1, "xzs016", "zswz012", 15},
      {31, 3001, "装备合成", "可以合成对应等级段内的套装", 5, "xzs001", "zswz029", 6},
      {35, 4004, "通天塔商店", "通天塔商店内可兑换各个等级的套装", 4, "xzs015", "zswz018", 19},
      {36, 4002, "竞技场商店", "竞技场商店内可兑换各个等级的套装", 4, "xzs016", "zswz013", 34},
      {37, 3003, "道具合成", "可以合成各种珍稀道具", 5, "xzs020", "zswz003", 6},
      {39, 4004, "通天塔商店", "通天塔商店内可兑换各个等级的合成材料等", 4, "xzs015", "zswz018",
       19},
      {40, 4002, "竞技场商店", "竞技场商店内可兑换各个等级的套装、合成图纸等", 4, "xzs016",
       "zswz013", 34},
      {41, 6001, "洞天福地冷却", "洞天福地冷却时间：", 0, "xzs012", "zswz005", 20},
      {42, 6002, "妖仙阁冷却", "妖仙阁冷却时间：", 0, "xzs013", "zswz024", 21},
      {43, 6003, "玄术楼冷却", "玄术楼冷却时间：", 0, "xzs011", "zswz020", 22},
      {44, 6004, "玄术升级", "玄术冷却时间：", 0, "xzs011", "zswz021", 22},
      {45, 1012, "五鬼运财", "运财剩余次数：", 2, "xzs022", "zswz034", 18},
      {46, 1011, "仙人试炼", "试炼剩余次数：", 5, "xzs023", "zswz035", 30},
      {47, 1013, "真君斗法", "真君斗法可获得大量的声望", 3, "xzs024", "zswz036", 40},
  };
  return rows;
}

// Returns null for a key without a row; merge() and card_visible() rely on that to reject unknown
// cards.
const Func* func(int key) {
  for (const Func& f : funcs()) {
    if (f.key == key) return &f;
  }
  return nullptr;
}

}  // namespace data_helper

namespace {

namespace T = QMgameFunctionType;
constexpr const char* kSheets[] = {"uitexture/QMHelper.plist", "uitexture/QMHelperIcon.plist",
                                   "uitexture/QMHelperText.plist", "uitexture/QMUpgrade.plist",
                                   "uitexture/QMDuplicate.plist"};
// The go-to types QMHelperOpenView accepts. A new case in its switch is not reached until its type
// is listed here too.
constexpr int kOpenViewTypes[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011,
                                  1012, 1013, 2001, 2002, 2003, 2004, 2005, 3001, 3002, 3003, 3004,
                                  4001, 4002, 4003, 4004, 4005, 4006, 4007, 5001, 5002, 5003, 5004,
                                  6001, 6002, 6003, 6004, 7001, 7002, 7003, 7004};
constexpr int kInsightCard = 6;

bool known_type(int t) {
  return std::find(std::begin(kOpenViewTypes), std::end(kOpenViewTypes), t) !=
         std::end(kOpenViewTypes);
}

// Tells "no number" apart from a real 0 by using the smallest 64-bit value as the marker, so that
// one value itself also reads as none.
std::optional<std::int64_t> number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  constexpr std::int64_t kNone = INT64_MIN;
  const std::int64_t v = number_or(s, kNone);
  if (v == kNone) return std::nullopt;
  return v;
}

// Answer for a screen that cannot be opened: false, the level from the function-open table (0 when
// the table has no row) and the id passed in. For id 15 and a row of level 16 this gives {false,
// 16, 15}.
HelperOpened not_opened(int functionOpenId) {
  const auto* row = data_functionopen::func_row(functionOpenId);
  return {false, row ? row->Lv : 0, functionOpenId};
}

}  // namespace

HelperNeighbours::HelperNeighbours()
    : QMArenaStoreUICreateExt("QMArenaStoreUICreateExt", [] { return not_opened(15); }),
      QMPvpStoreUICreateExt("QMPvpStoreUICreateExt", [] { return not_opened(51); }),
      QMLotteryUICreateExt("QMLotteryUICreateExt", [] { return not_opened(38); }) {}

// The handler names added here must match the strings given to buttons, message boxes, the delayed
// call and the root's destructor further down.
void Helper::init() {
  namespace P = prot_the_helper_id;
  L.net.QMProtInclude(
      "protTheHelper",
      {{P::CS_Query, {}}, {P::SC_OnQuery, {{"modulestr", "empty"}, {"errCode", -1}}}});
  L.net.QMProtRegHandler(P::SC_OnQuery, [this](int fd, Message& m) { MsgHelperOnQuery(fd, m); });
  L.router.register_opener(T::openHelper, [this](std::span<const Value>) {
    QMHelperShowView();
    return Value();
  });
  // Only stores the category; a screen already open does not change, and the next build() selects
  // it.
  L.ui.neighbours.QMSetCurrentSelectType = [this](int key) { QMSetCurrentSelectType(key); };
  auto& h = L.handlers;
  h.add("MsgClickCloseHelper", [this](int) { close(); });
  // The host reports the touched button's handle, so the category is found by comparing it with
  // the handles build() stored.
  h.add("MsgClickHelperType", [this](int button) {
    for (const auto& [key, c] : categories) {
      if (c.button == button) QMHelperSelectType(key);
    }
  });
  h.add("MsgClickHelperItem",
        [this](int button) { QMHelperOpenView(L.host.CQMSpriteGetTag(button)); });
  // Cleans up when the root node goes away, whoever removed it. The progress and the selected
  // category are left alone, so the next opening still has them.
  h.add("QMHelperDestructor", [this](int) {
    for (const char* s : kSheets) L.host.CQMremoveSpriteFramesFromFile(s);
    root.reset();
    categories.clear();
    goButtons.clear();
    shownType.reset();
  });
  // Answer to the box of leave_first_a() and enter_person_city(). The flag is set before the call
  // that starts leaving, since QMHelperBackToCityDo does nothing without it. Any other button
  // clears it, so a later arrival in the city does not run a go-to the player declined.
  h.add("QMHelperBackBackToEx", [this](int box, int button) {
    if (button == 1) {
      pending = true;
      L.hud.mainUi.ReconfirmBackPublicCity(box, 1);
    } else {
      pending = false;
    }
  });
  // The same contract for the box asking to leave the player's own city: button 1 arms the repeat
  // and then leaves, any other answer cancels it.
  h.add("QMHelperExitPersonCity", [this](int, int button) {
    if (button == 1) {
      pending = true;
      neighbours.QMExitPersonCity();
    } else {
      pending = false;
    }
  });
  // What the NPC follow-up would do for a pending NPC go-to; no go-to sets one, so the player
  // chooses in the NPC's dialogue.
  h.add("QMHelperOpenNpcDialog", [this](int) { pendingNpcType.reset(); });
}

// ---- Opening ----------------------------------------------------------------------------------

void Helper::QMHelperShowView() {
  // Nothing is drawn yet. The waiting state started here is ended by MsgHelperOnQuery, which also
  // builds the screen.
  L.host.CQMStartRequestRunning();
  L.net.send(prot_the_helper_id::CS_Query);
}

void Helper::MsgHelperOnQuery(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t err = m.i("errCode");
  if (err != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(err), 1);
  } else {
    merge(m.s("modulestr"));
  }
  // Runs after an error as well: the screen then opens with whatever progress earlier replies
  // left.
  build();
}

// The flag means there is still something to do. With a count, 3 of 5 gives true and 5 of 5 false;
// without one, any current above 0 gives true. With no current value the former flag stays.
void Helper::recompute(HelperProgress& p) {
  if (!p.current) return;
  p.isHaveActivation = p.count ? *p.current < *p.count : *p.current > 0;
}

// Reads records of the form key_current or key_current_count, separated by bars. "8_3_5|12_2" sets
// card 8 to 3 of 5 and card 12 to a plain 2. Cards not named keep their earlier progress.
void Helper::merge(const std::string& modulestr) {
  for (const std::string& piece : QMUtilStringSplit(modulestr, "|")) {
    // An empty piece ends the reading, so records after a doubled bar are not taken.
    if (piece.empty()) break;
    auto parts = QMUtilStringSplit(piece, "_");
    if (parts.size() < 2) continue;
    auto key = number(parts[0]);
    if (!key) continue;
    // The key is clamped before it is narrowed to int, so a huge number cannot wrap round to a
    // real card: 4294967297 becomes 1048576, which has no row, instead of 1. A key that passes
    // therefore fits the plain cast below.
    if (!data_helper::func(static_cast<int>(std::clamp<std::int64_t>(*key, -1, 1 << 20)))) {
      L._LogInfo("【小助手】", "进度记录的卡片不存在：" + piece);
      continue;
    }
    HelperProgress& p = progress[static_cast<int>(*key)];
    p.current = number(parts[1]);
    // A record of two parts leaves a count from an earlier reply in place, and recompute() then
    // still compares with it.
    if (parts.size() >= 3) p.count = number(parts[2]);
    recompute(p);
  }
}

// ---- The screen -------------------------------------------------------------------------------

bool Helper::card_visible(int key) const {
  // A key without a row counts as hidden, which is what lets build() dereference the row of each
  // visible card. An openid of 0 skips the function-open check.
  const auto* f = data_helper::func(key);
  if (!f) return false;
  return f->openid == 0 || L.hud.functionOpen.QMGetFunctonOpenState(f->openid);
}

// Sorts by three things in turn: finished cards last, higher recommendation first, then cards
// known to have something to do. Category 2000 without progress gives 14, 12, 16 (recommendations
// 5, 4, 3); once 14 is finished it gives 12, 16, 14. An unknown category gives an empty list.
std::vector<int> Helper::card_order(int category) const {
  std::vector<int> keys;
  for (const auto& t : data_helper::types()) {
    if (t.key == category) keys = t.funcID;
  }
  auto rank = [this](int key) {
    const auto* f = data_helper::func(key);
    auto it = progress.find(key);
    std::optional<bool> act;
    if (it != progress.end()) act = it->second.isHaveActivation;
    // An empty flag equals neither false nor true, so a card without progress is not treated as
    // finished and merely ranks behind an active one of the same recommendation.
    const int done = act == false ? 1 : 0;
    const int known = act == true ? 0 : 1;
    return std::tuple{done, -(f ? f->recommend : 0), known};
  };
  // Stable, so cards of equal rank keep the order of the category's own list.
  std::stable_sort(keys.begin(), keys.end(), [&](int a, int b) { return rank(a) < rank(b); });
  return keys;
}

void Helper::build() {
  // The old screen goes first: its destructor handler unloads the same sprite sheets and clears
  // the same maps that the new screen is about to fill.
  if (root) close();
  for (const char* s : kSheets) L.host.CQMaddSpriteFramesWithFile(s);
  Ui& ui = L.ui;
  int r = L.host.CQMSpriteNew(false);
  L.host.CQMCreateSceneMask(r);
  L.host.CQMAddSpriteToInterFaceLayer(r);
  L.host.CQMsetScriptDestructor(r, "QMHelperDestructor");
  root = r;
  ui._uiCreateScale9Sprite(512, 676, 0.5, 1, 808, 649, "public_public_9scale_Background_2.png", r);
  ui._uiCreatePicture("public_decorate_3.png", r, 1, 1, 108, 676);
  ui._uiCreatePicture("public_decorate_3.png", r, 0, 1, 916, 676, 0, false, {}, true);
  ui._uiCreateScale9Sprite(120, 75, 0, 0, 785, 530, "public_public_9scale_Background.png", r);
  ui._creatUi_Button("button/btnclose_%03d.png", "", r, "MsgClickCloseHelper", 0, 1, 865, 685, {},
                     2);
  ui._uiCreatePicture("helper_power_bg.png", r, 0.5, 0.5, 512, 630);
  ui._uiCreatePicture("upgrade_power_bg.png", r, 0.5, 0.5, 512, 630);
  ui._uiCreateQMLabelTTF(r, std::to_string(L.golbalCharData().battleEff), "Arial", 24,
                         RGBColorWhite, 500, 630, 0, 0.5);
  int line = ui._uiCreatePicture("public_decorate_line.png", r, 0.5, 0, 318, 75);
  L.host.CQMSetSpriteScaleY(line, 35.3);
  ui._uiCreateQMLabelTTF(r, "直接点击即可去到对应的功能", "Arial", 20, RGBColorWhite, 512, 50, 0.5,
                         0.5);
  ui._uiCreatePicture("itemBox_pagemark_000.png", r, 0.5, 0.5, 360, 50);

  // The categories by their place in the list.
  std::vector<const data_helper::Type*> sorted;
  for (const auto& t : data_helper::types()) sorted.push_back(&t);
  // The order on screen follows typeIndex and not the key, so 5000 comes first and 1000 second.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](auto* a, auto* b) { return a->typeIndex < b->typeIndex; });
  // Each button takes 55 units. Ten make 550 against a window of 520, which leaves 30 to slide;
  // with a list that fits, the range is held at 0.
  const double listH = 55.0 * static_cast<double>(sorted.size());
  int list = ui._uiCreateUiSlide(r, 128, 82, 0, 0, 190, 520, false, true, 0);
  ui._uiSlideSetRect(list, 0, 0, 0, std::max(0.0, listH - 520));

  // The insight card shows the character's own insight.
  HelperProgress& insight = progress[kInsightCard];
  // This has to be in place before the loop below, because card_order() ranks by it and
  // draw_card() prints it. With 300 insight and no count the card becomes active and moves ahead
  // of card 5, which has the same recommendation, unless that one is active too.
  insight.current = L.golbalCharData().knowledge;
  recompute(insight);

  categories.clear();
  goButtons.clear();
  shownType.reset();
  int i = 0;
  for (const auto* t : sorted) {
    ++i;
    int b = ui._creatUi_Button(std::string(t->button), "", {}, "MsgClickHelperType", 0, 0, 0,
                               520 - 55.0 * i, {}, 2);
    ui._uiSlideAddChild(list, b);
    L.host.CQMSpritePauseAt(b, 0);
    std::vector<int> visible;
    for (int key : card_order(t->key)) {
      if (card_visible(key)) visible.push_back(key);
    }
    // Rounds up to four cards a page: 9 cards take 3 pages, 4 take 1 and none take 0.
    const int pages = static_cast<int>((visible.size() + 3) / 4);
    int view = L.host.CQMCreateScrollPageView(r, pages, 580, 580, 520, true, 325, 80);
    L.host.CQMSetPageIndex(view, true, std::nullopt);
    // Each category's pages start hidden; QMHelperSelectType at the end of build() reveals one of
    // them.
    L.host.CQMSpriteVisible(view, 0);
    categories[t->key] = {b, view, pages};
    int n = 0;
    for (int key : visible) {
      // n counts from 1 while pages also start at 1, hence the shift: card 4 is still on page 1
      // and card 5 opens page 2.
      ++n;
      draw_card(view, (n - 1) / 4 + 1, n, *data_helper::func(key));
    }
  }
  // The last selected category survives closing and is preferred. Otherwise the first in the
  // sorted list is taken, which is 5000 with the present table.
  int first = sorted.empty() ? 1000 : sorted.front()->key;
  QMHelperSelectType(currentSelectType.value_or(first));
}

void Helper::draw_card(int view, int pageNo, int n, const data_helper::Func& f) {
  Ui& ui = L.ui;
  int card = L.host.CQMSpriteNew(false);
  // The place on the page repeats every four cards: card 1 is at height 515, card 4 at 155 and
  // card 5 at 515 again.
  L.host.CQMSetSpritePosition(card, 0, 515 - ((n - 1) % 4) * 120.0);
  L.host.CQMAddChildToScrollPage(view, card, pageNo);
  ui._uiCreateScale9Sprite(0, 0, 0, 1, 572, 115, "public_public_9scale_Background.png", card);
  ui._uiCreatePicture("helper_item_bg.png", card, 0, 1, 0, 0);
  ui._uiCreatePicture("public_iconbox.png", card, 0, 1, 5, -3);
  ui._uiCreatePicture("helper_icon_" + std::string(f.icon) + ".png", card, 0, 1, 15, -13);
  ui._uiCreatePicture("helper_text_" + std::string(f.text) + ".png", card, 0.5, 0.5, 59, -101);
  ui._uiCreatePicture("helper_recommend.png", card, 0, 1, 120, -8);
  for (int s = 0; s < f.recommend; ++s) {
    ui._uiCreatePicture("Duplicate_duplicate_icon_star.png", card, 0, 1, 180 + 30.0 * s, -8);
  }
  std::string desc(f.funcDesc);
  HelperProgress p;
  if (auto it = progress.find(f.key); it != progress.end()) p = it->second;
  // With both numbers the text ends in "3/5" and a bar is drawn below, filled to 0.6; with only a
  // current value the number stands alone and there is no bar.
  if (p.current && p.count) {
    desc += std::to_string(*p.current) + "/" + std::to_string(*p.count);
  } else if (p.current) {
    desc += std::to_string(*p.current);
  }
  int label = ui._uiCreateQMLabelTTFWithRect(card, desc, "Arial", 16, 295, 0, 0, 1, RGBColorWhite,
                                             120, -50, 0, 1);
  if (p.current && p.count) {
    // A count of 0 names nothing to fill towards: the bar stays empty.
    const double fill =
        *p.count > 0
            ? std::clamp(static_cast<double>(*p.current) / static_cast<double>(*p.count), 0.0, 1.0)
            : 0.0;
    ui._uiCreateScale9Sprite(120, -75, 0, 1, 285, 20, "public_scheduleBottom.png", card);
    ui._uiCreatePicture("public_scheduleBox.png", card, 0, 1, 136, -78);
    ui.ShowProgressBarWith3Part("public_scheduleBar.png", 136, -79, 0, 1, 250, 1, 1, 1, card, fill);
  }
  // -1 means the card has no countdown. A cooldown of 0 is a value like the others and still gets
  // a timer label.
  int cd = -1;
  switch (f.funcID) {
    case 6001:
      cd = neighbours.QMGetMainBuildingCoolingTimeToC();
      break;
    case 6002:
      cd = static_cast<int>(L.host.partner.CQMPartnerRoomGetCoolTime());
      break;
    case 6003:
      cd = neighbours.QMGetBookRoomCoolingTimeToC();
      break;
    case 6004:
      cd = neighbours.QMGetTechCoolingTimeToC();
      break;
    default:
      break;
  }
  if (cd >= 0) {
    // The timer starts right after the text. The width is capped at the label's own 295, so a text
    // 160 wide puts it at 280 and a longer one at 415 at most.
    const double w = std::min(295.0, ui._uiGetQMLabelTTFWidth(label));
    ui._uiCreateTimerLabelTTF(std::max(0, cd), "Arial", 16, RGBColorWhite, 6, true, 120 + w, -50, 0,
                              1, card);
  }
  int go = ui._creatUi_Button("button/goto_btv_%d.png", "", card, "MsgClickHelperItem", 0, 1, 415,
                              -32, {}, 2);
  // The tag carries the go-to type, not the card key; MsgClickHelperItem reads it back and passes
  // it to QMHelperOpenView.
  L.host.CQMSpriteSetTag(go, f.funcID);
  // A list for each key, because cards 28 and 30 are each drawn in two categories when they are
  // visible.
  goButtons[f.key].push_back(go);
}

void Helper::QMHelperSelectType(int key) {
  // The category shown before is hidden first, so two sets of pages are not visible over each
  // other. Selecting the same one again hides and then shows it.
  if (shownType) {
    auto old = categories.find(*shownType);
    if (old != categories.end()) {
      L.host.CQMSpritePauseAt(old->second.button, 0);
      L.host.CQMSpriteVisible(old->second.pages, 0);
    }
  }
  auto it = categories.find(key);
  // An unknown key leaves no category shown, and currentSelectType keeps the value it had.
  if (it == categories.end()) {
    shownType.reset();
    return;
  }
  L.host.CQMSpritePauseAt(it->second.button, 1);
  L.host.CQMSpriteVisible(it->second.pages, 1);
  shownType = key;
  currentSelectType = key;
}

void Helper::close() {
  if (!root) return;
  const int r = *root;
  // The root is forgotten before the node is removed, so a close() arriving during the removal
  // finds nothing to do.
  root.reset();
  L.ui._uiRemoveFromParent(r);
}

// ---- Go-tos -----------------------------------------------------------------------------------

bool Helper::leave_first_a() {
  // Scene type 1 is the one from which a go-to may continue. In other scenes a box is put up and
  // true is returned, which tells the caller to stop.
  const int sceneType = L.hud.scene.globalSceneType();
  if (sceneType == 1) return false;
  L.hud.mainUi.logic.ifPersonalCity = false;
  const char* text = sceneType == 2 ? "当前操作必须退出副本，你确定退出？"
                                    : "当前操作必须退出该场景，你确定退出？";
  L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString(text, "任务"), 1, "QMHelperBackBackToEx");
  return true;
}

void Helper::back_to_city(const std::function<void()>& action) {
  // The scene is checked before the own city, so one call puts up one box at most. When a box
  // appears the action is dropped, not kept: the repeat goes through rememberedType, and the whole
  // choice is made again from the new place.
  if (leave_first_a()) return;
  if (L.hud.mainUi.logic.ifPersonalCity) {
    L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString("当前操作必须退出洞府，你确定退出？", "任务"),
                                  1, "QMHelperExitPersonCity");
    return;
  }
  action();
}

void Helper::enter_person_city(int tag, int routerType) {
  const int sceneType = L.hud.scene.globalSceneType();
  // Unlike back_to_city(), this wants the player inside the own city: there it opens the
  // building's screen, from the public city it enters with the building's tag, and elsewhere it
  // first asks to leave.
  if (sceneType != 1) {
    L.hud.mainUi.logic.ifPersonalCity = false;
    const char* text = sceneType == 2 ? "当前任务必须退出副本，你确定退出？"
                                      : "当前任务必须退出通天塔，你确定退出？";
    L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString(text, "任务"), 1, "QMHelperBackBackToEx");
  } else if (L.hud.mainUi.logic.ifPersonalCity) {
    L.router.QMgameOpenOneFunction(routerType);
  } else {
    neighbours.QMShowPersonCity(tag);
  }
}

void Helper::walk_to_npc(std::int64_t npc) {
  auto tile = neighbours.drPublicCity(npc);
  if (!tile) return;  // not in the city's list: nothing to walk to
  L.host.guide.CQMMoveAndTalkWithNpc(npc, tile->first, tile->second);
}

std::optional<HelperOpened> Helper::QMHelperOpenView(int type) {
  // Type 0 just closes the screen and leaves the remembered type alone.
  if (type == 0) {
    close();
    return std::nullopt;
  }
  if (!known_type(type)) return std::nullopt;
  // Stored before anything is tried, because the box handlers know only the button pressed and the
  // repeat needs the type.
  rememberedType = type;
  Hud& hud = L.hud;
  HelperNeighbours& n = neighbours;
  // Wraps a walk as an action for back_to_city(), so the NPC's tile is looked up only once the
  // player is in the right place.
  auto npc = [this](std::int64_t id) { return [this, id] { walk_to_npc(id); }; };
  switch (type) {
    // These three return their result to the caller and leave the screen open, while the cases
    // that break end in close().
    case 7001:
      return n.QMArenaStoreUICreateExt();
    case 7002:
      return n.QMPvpStoreUICreateExt();
    case 7004:
      return n.QMLotteryUICreateExt();
    case 1001:
      L.router.QMgameOpenOneFunction(T::openShop);
      break;
    case 1002:
      L.router.QMgameOpenOneFunction(T::openSkill, {Value(false), Value(1)});
      break;
    case 1003:
      hud.neighbours.MsgClientClickUIDivineButton();
      break;
    case 1004:
      L.router.QMgameOpenOneFunction(T::openTrumpView);
      break;
    case 1005:
      L.router.QMgameOpenOneFunction(T::openSmithy, {Value(false), Value(4)});
      break;
    case 1006:
      hud.neighbours.QMPartnerScene(2);
      break;
    case 1007:
      L.host.main_screen.CQMCreateLingHun();
      break;
    case 1008:
      hud.neighbours.QMDailyGuideShowView();
      break;
    case 1009:
      L.router.QMgameOpenOneFunction(T::openTaskView);
      n.QMShowDailyTable();
      break;
    case 1010:
      // When the player is already in the own city there is nothing to enter, and the screen only
      // closes.
      if (!leave_first_a() && !hud.mainUi.logic.ifPersonalCity) hud.mainUi.QMPlayerEnterMyCity();
      break;
    case 1011:
      back_to_city([this] { L.router.QMgameOpenOneFunction(T::openTrials); });
      break;
    case 1012:
      back_to_city([this] { L.router.QMgameOpenOneFunction(T::openEscort); });
      break;
    case 1013:
      back_to_city([&n] { n.QMPvpSceneLoad(); });
      break;
    case 2001:
    case 2002:
    case 2003:
    case 2005:
      // The last digit is passed on as the argument: 2001 gives 1 and 2005 gives 5. Types 3001 to
      // 3004 work the same way below.
      L.router.QMgameOpenOneFunction(T::openSmithy, {Value(false), Value(type - 2000)});
      break;
    case 2004:
      break;
    case 3001:
    case 3002:
    case 3003:
    case 3004:
      L.router.QMgameOpenOneFunction(T::openSynthesis, {Value(false), Value(type - 3000)});
      break;
    case 4001:
    case 4002:
      back_to_city(npc(20005));
      break;
    case 4003:
    case 4004:
      back_to_city(npc(20004));
      break;
    case 4005:
      back_to_city(npc(20007));
      break;
    case 4006:
      // The condition is exactly the one that makes back_to_city() ask, so the empty action does
      // not run. After a yes the type is repeated outside the own city and reaches GoMaxFB.
      if (hud.scene.globalSceneType() == 1 && hud.mainUi.logic.ifPersonalCity) {
        back_to_city([] {});
      } else {
        n.GoMaxFB();
      }
      break;
    case 4007:
      back_to_city(npc(20008));
      break;
    case 5001:
    case 6001:
      enter_person_city(0, T::openCaveMainBuilding);
      break;
    case 5002:
    case 6002:
      n.QMPartnerRoomCreate();
      break;
    case 5003:
    case 6003:
    case 6004:
      enter_person_city(2, T::openBookRoom);
      break;
    case 5004:
      if (leave_first_a()) break;
      if (hud.mainUi.logic.ifPersonalCity) {
        n.QMGardenCreate();
      } else {
        n.QMShowPersonCity(4);
      }
      break;
    case 7003:
      L.router.QMgameOpenOneFunction(T::openTrials);
      break;
    default:
      break;
  }
  // Reached also when only a box was put up, so the assistant does not stay open behind the
  // question.
  close();
  return std::nullopt;
}

void Helper::QMHelperBackToCityDo() {
  // Without a yes in one of the boxes this does nothing, so it can be called on arrivals the
  // assistant did not cause.
  if (!pending) return;
  // Cleared before the repeat, so one yes leads to one repeat.
  pending = false;
  if (!rememberedType) return;
  const int type = *rememberedType;
  QMHelperOpenView(type);
  // Comes after the call because QMHelperOpenView stores the type again.
  rememberedType.reset();
}

void Helper::QMHelperMoveToNpcComplete() {
  // The delayed call is tied to the root node, so it is made only while the screen is open.
  if (root) L.host.CQMDelayCall(*root, 0.1, "QMHelperOpenNpcDialog");
}

}  // namespace qm
