// The dungeon map of pages, seven dungeons to a page, and the choice box a dungeon's icon opens.
#include <algorithm>
#include <cmath>

#include "account/char_module.h"
#include "dungeons/dungeons.h"
#include "host/ops_dungeons.h"
#include "hud/function_open.h"
#include "hud/guide.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "scene/scene.h"
#include "ui/ui_types.h"

namespace qm {

namespace {

// The choice box's texts by key, each shown through the context "副本选择"; key 2 is not shown.
constexpr const char* kDuplicateChooseString[9] = {
    "",
    "请选择操作",
    "友情提示:",
    "回合内即可获得5星评级,建议战斗力为:",
    "30级后或VIP1玩家可享用扫荡功能",
    "您的体力不足，是否使用背包中的小体力丹？",
    "您的体力不足，是否使用背包中的大体力丹？",
    "您的体力不足，是否前往购买体力？",
    "20级之前多强化几次就能5星了哦!",
};
// The key indexes the nine-entry table directly with no bounds check, so callers must pass 0 to 8.
std::string choose_text(const Logic& L, int key) {
  return L.NSLocalizedString(kDuplicateChooseString[key], "副本选择");
}
constexpr const char* kSheet = "uitexture/QMDuplicate.plist";
constexpr int kPageViewTag = 3000;
constexpr int kFireTag = 1001;

// The map's fixed names, made once for the process: a map builds some hundred nodes, and each
// name handed over as a literal would be a string made and freed again.
struct MapNames {
  const std::string sheet = kSheet;
  const std::string frame = "Duplicate_duplicate_mapbg_000%d.png";
  const std::string inner = "Duplicate_duplicate_mapbg2_0001.png";
  // The handler members hold method names as text, and they have to stay equal to the names of the
  // methods below that answer the clicks.
  const std::string pick = "QMClickDuplicate";
  const std::string plate = "Duplicate_duplicate_map_title_0001.png";
  const std::string chosen = "Duplicate_duplicate_task_choose.png";
  const std::string chosenMark = "Duplicate_duplicate_task_lable.png";
  const std::string star = "Duplicate_duplicate_icon_star.png";
  const std::string text2 = "Duplicate_duplicate_text2.png";
  const std::string areaReward = "Duplicate_duplicate_area_reward.png";
  const std::string text1 = "Duplicate_duplicate_text1.png";
  const std::string itemBack = "uiBagground/Duplicate_duplicate_reward_bg.png";
  const std::string countBack = "public_itemcountbox_mid.png";
  const std::string rewardButton = "button/button_reward_01.png";
  const std::string rewardHandler = "QMClickDuplicateArenaReward";
  const std::string title = "Duplicate_duplicate_title.png";
  const std::string close = "button/btnclose_00%d.png";
  const std::string closeHandler = "QMClickDuplicateSceneCloseButton";
  const std::string arrow = "button/btn_leftarrow_000%d.png";
  const std::string leftHandler = "QMClickDuplicateSceneleftButton";
  const std::string rightHandler = "QMClickDuplicateSceneRightButton";
  const std::string pageMoved = "QMHandleDupPageInfoEx";
};
const MapNames& names() {
  static const MapNames n;
  return n;
}

// The dungeons the map lists, by their entry level: the table's order, found once for the
// process.
const std::vector<const drfb::SceneBattleRow*>& listed() {
  // The list holds pointers into the scene battle table, so that table must stay in place for as
  // long as the process uses the list.
  static const std::vector<const drfb::SceneBattleRow*> rows = [] {
    std::vector<const drfb::SceneBattleRow*> v;
    for (const drfb::SceneBattleRow& r : drfb::scene_battle()) {
      // Rows with an entry level of 1 or less are left out, so they take up no position on the
      // map.
      if (r.enter_level > 1) v.push_back(&r);
    }
    // The sort is stable because build_page turns a row's position into its dungeon id: rows of
    // equal level must keep their table order or the ids would shift.
    std::stable_sort(v.begin(), v.end(),
                     [](auto* a, auto* b) { return a->enter_level < b->enter_level; });
    return v;
  }();
  return rows;
}

// The pages a map has at most: what it built is a bit each.
constexpr int kMaxPages = 64;

// Seven ids share a page: 12001 to 12007 give 1, and 12008 gives 8/7 rounded up, which is 2. Ids
// of 12000 or less give 0 or a negative page, so callers clamp the result to at least 1.
int page_of(std::int64_t dungeon) {
  return static_cast<int>(std::ceil(static_cast<double>(dungeon - 12000) / 7.0));
}
}  // namespace

// Returns a pointer into SingleDataEx, or null when the dungeon has no row. The pointer goes stale
// once the vector grows or is cleared, so use it at once and don't keep it.
const ScoreRow* Dungeons::score_row(std::int64_t dungeonId) const {
  for (const ScoreRow& r : SingleDataEx) {
    if (r.dungeon() == dungeonId) return &r;
  }
  return nullptr;
}

// Tells whether the standing map already matches this score list, so that it need not be built
// again. A changed character level counts as a mismatch because the level labels are coloured from
// map.level.
bool Dungeons::map_shows(std::string_view scorelist) const {
  if (!map.root || map.level != L.golbalCharData().lv) return false;
  // A task's dungeon the map would open at and mark, or the current one it would name.
  const auto& next = L.scene.astar.NextSceneId;
  const auto listed = static_cast<std::int64_t>(qm::listed().size());
  // The marker for a task's dungeon is drawn while a page is being built, so a pending target
  // needs a fresh map even when the scores are the same.
  if (next && (*next == -2 || (*next > 12000 && *next <= 12000 + listed))) return false;
  std::size_t k = 0;
  const bool same = each_split_piece(scorelist, '|', [&](std::string_view piece) {
    std::string_view f[4];  // id, stars, passed, taken
    const int n = first_pieces(piece, ',', f);
    if (n < 4) return true;  // skipped when the map is built, as here
    if (k >= SingleDataEx.size()) return false;
    const ScoreRow& r = SingleDataEx[k++];
    return r.id == f[0] && r.stars == f[1] && r.passed == f[2] && r.taken == f[3];
  });
  // The count check catches a new list that is shorter than the kept rows but agrees with them as
  // far as it goes.
  return same && k == SingleDataEx.size();
}

void Dungeons::QMJumpToDuplicate(std::string_view scorelist) {
  // The reply is parsed into rows_ first, since taking down a standing map clears SingleDataEx.
  // The rows are copied across after that teardown.
  rows_.clear();
  // The kept rows grow once, to the list's length, rather than doubling row by row.
  std::size_t pieces = 0;
  each_split_piece(scorelist, '|', [&](std::string_view) { return ++pieces, true; });
  rows_.reserve(pieces);
  each_split_piece(scorelist, '|', [&](std::string_view piece) {
    std::string_view f[4];  // id, stars, passed, taken
    const int n = first_pieces(piece, ',', f);
    if (n < 4) {
      L._LogInfo("【副本】", "score row without its four fields: " + std::string(piece));
      return true;
    }
    // The map pages by the id and draws from it: a row whose id is no dungeon's number is
    // dropped where it enters.
    const std::optional<std::int64_t> id = whole_number(f[0]);
    if (!id || !ranges::within(*id, 0, ranges::kCountMax)) {
      L._LogInfo("【副本】", "score row with a dungeon id out of range: " + std::string(piece));
      return true;
    }
    ScoreRow& row = rows_.emplace_back();
    row.id = f[0];
    row.stars = f[1];
    row.passed = f[2];
    row.taken = f[3];
    return true;
  });
  // build_map dereferences the last dungeon found, so it must not run without a row. On this
  // return a map that already stands is left as it was.
  if (rows_.empty()) return;  // no current dungeon without a row: no map
  if (map.root) {
    // A second score reply while the map stands: the map is built again from it.
    int root = *map.root;
    L.ui._uiRemoveFromParent(root);
    // Removing the root may already have run QMQuitDupScene as its destructor, which empties map.
    // When map.root is still set the cleanup has not happened, so it is called here before the new
    // rows go in.
    if (map.root) QMQuitDupScene();
  }
  SingleDataEx.reserve(SingleDataEx.size() + rows_.size());
  SingleDataEx.insert(SingleDataEx.end(), rows_.begin(), rows_.end());
  build_map();
}

// Needs at least one row in SingleDataEx. The state is reset before the first page is built, since
// leftover bits in map.built would make build_page skip pages of the new map.
void Dungeons::build_map() {
  auto& h = L.host;
  const MapNames& n = names();
  h.CQMaddSpriteFramesWithFile(n.sheet);
  h.CQMStopRequestRunning();
  int root = h.CQMCreateSceneBgPic("QMQuitDupScene");
  // Ties the cleanup to the root node: whoever removes the root also releases the map's state
  // through QMQuitDupScene.
  h.CQMsetScriptDestructor(root, "QMQuitDupScene");
  map = MapState{};
  map.root = root;
  map.level = L.golbalCharData().lv;
  h.CQMCreateSceneMask(root);
  L.ui.ShowPublicSceneBigBox(root);

  const auto& listed = qm::listed();
  int highest = listed.empty() ? 0 : listed.back()->enter_level;
  // The highest entry level sets the group: 70 gives 7, and a level below 10 still gives 1. The
  // upper clamp keeps page numbers within the 64 bits of map.built.
  map.group = std::clamp(highest / 10, 1, kMaxPages);

  // The current dungeon: the first not passed in id order, else the last.
  std::optional<std::int64_t> first_open, last;
  // With 12001 passed and 12002 and 12003 not, the current dungeon is 12002, whatever order the
  // rows came in. With every row passed it is the highest id.
  for (const ScoreRow& r : SingleDataEx) {
    const std::int64_t d = r.dungeon();
    if (!last || d > *last) last = d;
    if (r.passed == "0" && (!first_open || d < *first_open)) first_open = d;
  }
  map.current = first_open ? *first_open : *last;
  // The view reaches as far as the page of the current dungeon: current 12010 gives two pages, so
  // later ones can't be scrolled to.
  map.pages = std::clamp(page_of(map.current), 1, map.group);

  auto& next = L.scene.astar.NextSceneId;
  int opening = map.pages;
  // The value -2 asks for the current dungeon. It is replaced by the real id before any page is
  // built, so that build_page finds the match and draws the marker; the map then opens at its last
  // page.
  if (next && *next == -2) {
    next = map.current;
    L.scene.SetMaxfbid(map.current);
  } else if (next && *next != -1) {
    // A task's dungeon beyond the pages shown opens at the last page the view has.
    opening = std::clamp(page_of(*next), 1, map.pages);
  }
  map.opening = opening;

  int view = h.CQMCreateScrollPageView(root, map.pages, 960, 960, 768, true, 30, 20);
  map.view = view;
  h.CQMSpriteSetTag(view, kPageViewTag);
  h.CQMSetPageIndex(view, true, std::nullopt);
  h.CQMSetScrollStopMoveCallBack(view, n.pageMoved);
  h.CQMSetScrollPageChildMove(view, true);
  h.CQMSetLoadChildToPage(view, "QMPageDeltgate");
  // The opening page and its neighbours are built up front. Other pages wait until the view asks
  // for them through QMPageDeltgate, which keeps opening the map cheap.
  for (int p = opening - 1; p <= opening + 1; ++p) {
    if (p >= 1 && p <= map.group) build_page(p);
  }
  h.CQMSetScrollCurPage(view, opening);

  L.ui._uiCreatePicture(n.title, root, 0.5, 0.5, 512, 720);
  L.ui._creatUi_Button(n.close, "", root, n.closeHandler, 0.5, 0.5, 960, 715, std::nullopt, 2);
  map.left =
      L.ui._creatUi_Button(n.arrow, "", root, n.leftHandler, 0.5, 0.5, 40, 384, std::nullopt, 2);
  map.right =
      L.ui._creatUi_Button(n.arrow, "", root, n.rightHandler, 0.5, 0.5, 984, 384, std::nullopt, 2);
  h.CQMSpriteFlipX(*map.right, true);
  // Comes last because it reads the view's current page and needs both arrow buttons to exist.
  set_arrows();
}

void Dungeons::set_arrows() {
  if (!map.view) return;
  int page = L.host.CQMGetScrollCurPage(*map.view);
  // An arrow that leads nowhere is switched to its third frame, greyed and made untouchable. The
  // same call undoes all three, so it can run after every page change.
  auto set = [this](std::optional<int> arrow, bool off) {
    if (!arrow) return;
    L.host.CQMSetNewButtonIndex(*arrow, off ? 2 : 0);
    L.host.CQMSetSpriteGray(*arrow, off);
    L.host.CQMSpriteTouchable(*arrow, off ? 0 : 1);
  };
  set(map.left, page <= 1);
  set(map.right, page >= map.pages);
}

// Called by name when the view stops scrolling, so the arrows follow the page the player ends on.
void Dungeons::QMHandleDupPageInfoEx() {
  set_arrows();
}

void Dungeons::QMPageDeltgate(int view, int page) {
  // Ignores a call for another view or for a page outside 1 to map.group. The range check also
  // keeps the shift in build_page below 64.
  if (!map.view || view != *map.view || page < 1 || page > map.group) return;
  build_page(page);
}

// Builds a page at most once. Page 3 owns bit 2, and the bit is set before any node is made, so a
// repeated request from the view returns at once.
void Dungeons::build_page(int p) {
  const std::uint64_t bit = std::uint64_t{1} << (p - 1);
  if (!map.view || (map.built & bit) != 0) return;
  map.built |= bit;
  auto& h = L.host;
  auto& ui = L.ui;
  const MapNames& n = names();
  int pageNode = h.CQMSpriteNew(false);
  h.CQMAddChildToScrollPage(*map.view, pageNode, p);
  const int g = map.group;
  for (int i = 1; i <= 7; ++i) {
    // The position in the sorted list, counted from 1: on page 2 with a group of 7, the third slot
    // is 7 + 3 = 10. Slots past the page's share or past the end of the list stay empty.
    int k = (p - 1) * g + i;
    if (k < (p - 1) * g + 1 || k > p * g || k > static_cast<int>(listed().size())) continue;
    const drfb::SceneBattleRow& row = *listed()[static_cast<std::size_t>(k - 1)];
    // The id comes from the position and not from the row, so the tenth listed row has to be
    // dungeon 12010. A table change that breaks this pairing would put one dungeon's name on
    // another's icon.
    std::int64_t d = 12000 + k;
    // Four slots stand in the upper row at x 150, 370, 590 and 810, and three in the lower row at
    // 260, 480 and 700.
    double x = i <= 4 ? 150 + (i - 1) * 220 : 260 + (i - 5) * 220;
    double y = i <= 4 ? 560 : 340;
    int frame = ui._creatUi_Button(n.frame, "", pageNode, "", 0.5, 0.5, x, y, std::nullopt, 2);
    int inner = ui._uiCreatePicture(n.inner, frame, 0.5, 0.5, 80, 80);
    ui.getResourcesIconInto(d, icon_);
    int icon = ui._creatUi_Button(icon_, "", frame, n.pick, 0.5, 0.5, 80, 80);
    // The tag carries the dungeon id to QMClickDuplicate, which reads it back from the clicked
    // icon.
    h.CQMSpriteSetTag(icon, static_cast<int>(d));
    if (p == 1 && i == 1) {
      L.guide.QMGuideRegTargetWithObjId(icon, 316, guide_layer::guideInterfaceLayer);
      // Remembered so that QMQuitDupScene can withdraw the guide's target when the map goes away.
      map.guidedIcon = icon;
    }
    int plate = ui._uiCreatePicture(n.plate, pageNode, 0.5, 0.5, x, y - 100);
    int name = label(plate, L.NSLocalizedString(std::string(row.fb_name), "副本"), 80, 30);
    int band = label(plate, std::string(row.level), 80, 8,
                     row.enter_level > map.level ? RGBColorRed : RGBColorGreen, 16);
    auto& next = L.scene.astar.NextSceneId;
    if (next && *next == d) {
      ui._uiCreatePicture(n.chosen, icon, 0.5, 0.5, 60, 60);
      ui._uiCreatePicture(n.chosenMark, icon, 0, 1, 0, 120);
      // The target is used up once its marker is drawn, so later pages don't mark it and map_shows
      // stops asking for a rebuild.
      next = -1;
    }
    const ScoreRow* sr = score_row(d);
    int stars = sr ? sr->star_count() : 0;
    for (int s = 0; s < stars; ++s) {
      ui._uiCreatePicture(n.star, icon, 0, 0, s * 24, 0);
    }
    // Dungeons past the current one are not open yet: with current 12010, the nodes of 12011 and
    // later are hidden.
    if (d > map.current) {
      h.CQMSetNewButtonIndex(frame, 1);
      h.CQMSetSpriteGray(icon, true);
      ui._uiSetQMLabelTTFColor(name, RGBColorGray);
      (void)band;
      for (int id : {frame, inner, icon, plate}) h.CQMSpriteVisible(id, 0);
    }
    // The full-star tip on the last passed dungeon.
    std::int64_t lastPassed = map.current - 1;
    // Normally the last passed dungeon is the one before the current. Once 12049 itself is passed
    // there is no later one to become current, so current - 1 would wrongly name 12048 and the tip
    // goes to 12049.
    if (map.current == 12049) {
      if (const ScoreRow* last = score_row(12049); last && last->passed == "1") lastPassed = 12049;
    }
    if (d == lastPassed && stars == 5) {
      std::string text = L.NSLocalizedString("满星扫荡奖励阅历", "副本选择");
      // The width allows 30 for each of the text's eight characters plus a margin of 20, 260 in
      // all; a longer text needs a larger factor.
      int tip = ui._uiCreateScale9Sprite(x, y + 90, 0.5, 0.5, 30.0 * 8 + 20, 40,
                                         "public_tipsBut.png", pageNode, 10);
      label(tip, text, 130, 20, RGBColorWhite, 18);
      h.dungeons.CQMTipMoveDownAndUpThreeSecond(tip);
    }
  }
  ui._uiCreatePicture(n.text2, pageNode, 0.5, 0.5, 480, 60);
  ui._uiCreatePicture(n.areaReward, pageNode, 0.5, 0.5, 480, 150);
  ui._uiCreatePicture(n.text1, pageNode, 0, 0.5, 60, 150);
  // The area reward of the page's seventh dungeon.
  int k7 = p * g;
  // A page whose closing dungeon is not in the list gets no reward strip, though its fixed
  // pictures above are already placed.
  if (k7 > static_cast<int>(listed().size())) return;
  const drfb::SceneBattleRow& last = *listed()[static_cast<std::size_t>(k7 - 1)];
  double ex = 200;
  bool any = false;
  drfb::each_pass_reward_group_last(last, [&](const drfb::RewardTriple& t) {
    any = true;
    // For an item, a is the item id and b its count, shown as 0 when absent. For other codes the
    // code picks the picture and a is the amount.
    if (t.code == kRewardItemCode) {
      int f = ui._uiCreatePicture(n.itemBack, pageNode, 0, 0.5, ex, 150);
      ui.getResourcesIconInto(t.a, icon_);
      ui._uiCreatePicture(icon_, f, 0, 0.5, 4, 30);
      label(f, ui.getResourcesName(t.a) + " x" + std::to_string(t.b.value_or(0)), 110, 30);
    } else {
      int f = ui._uiCreatePicture(n.countBack, pageNode, 0, 0.5, ex, 150);
      icon_.assign(GetPicFromType(t.code));
      ui._uiCreatePicture(icon_, f, 0, 0.5, 4, 20);
      label(f, std::to_string(t.a), 90, 20);
    }
    // Rewards run left to right in steps of 190, at x 200, 390, 580 and so on.
    ex += 190;
  });
  if (!any) return;
  std::int64_t d7 = 12000 + k7;
  const ScoreRow* sr = score_row(d7);
  int button =
      ui._creatUi_Button(n.rewardButton, "", pageNode, n.rewardHandler, 0.5, 0.5, 860, 150);
  // The tag tells the reward handler which dungeon was meant: 12007 becomes 18007, while a bare
  // 6000 stands for a dungeon without a score row.
  h.CQMSpriteSetTag(button, sr ? static_cast<int>(6000 + d7) : 6000);
  // The reward can be claimed when the closing dungeon is passed and its reward not yet taken.
  // Otherwise the button stays visible but grey and untouchable.
  bool claimable = sr && sr->passed == "1" && sr->taken == "0";
  if (claimable) {
    int fire = h.CQMSpriteNew(false);
    h.CQMSpriteLoadFrames(fire, "fire_%03d.png", 5);
    h.CQMSpritePlayWith(fire, 0, 5);
    ui._uiSetSpriteParent(fire, button);
    h.CQMSpriteSetTag(fire, kFireTag);
    h.CQMSpriteReSetZorder(fire, -1);
  } else {
    h.CQMSpriteTouchable(button, 0);
    h.CQMSetSpriteGray(button, true);
  }
}

void Dungeons::QMClickDuplicateSceneCloseButton() {
  map.left.reset();
  map.right.reset();
  map.opening = 1;
  // The rest of the cleanup is left to the root's destructor, QMQuitDupScene.
  if (map.root) L.ui._uiRemoveFromParent(*map.root);
}

void Dungeons::QMQuitDupScene() {
  // The guide's target goes first, because resetting map loses the icon's id. After this an empty
  // map.root means that no map stands, and score_row finds nothing until the next score reply.
  if (map.guidedIcon) L.guide.QMGuideDeleteTargetWithObjId(*map.guidedIcon);
  map = MapState{};
  SingleDataEx.clear();
  L.host.CQMremoveSpriteFramesFromFile(names().sheet);
}

// ---- The choice box -----------------------------------------------------------------------------

void Dungeons::QMClickDuplicate(int iconId) {
  auto& h = L.host;
  auto& ui = L.ui;
  // A box left open by an earlier click is taken down first, guide targets included, so there is
  // one choice box at a time and choice describes it.
  for (const std::optional<int>& guided : {choice.enter, choice.sweep}) {
    if (guided) L.guide.QMGuideDeleteTargetWithObjId(*guided);
  }
  if (choice.root) ui._uiRemoveFromParent(*choice.root);
  choice = ChoiceBox{};
  choice.dungeonId = h.CQMSpriteGetTag(iconId);
  int root = h.CQMSpriteNew(false);
  choice.root = root;
  // Falls back to the middle of a 1024 by 768 screen when the host supplies no centre.
  Point c = h.CQMWinCenter.bound() ? h.CQMWinCenter() : Point{512, 384};
  ui._uiCreateScale9Sprite(c.x, c.y, 0.5, 0.5, 440, 214, "public_public_9scale_Background_1.png",
                           root, -1);
  ui._uiCreatePicture("public_equipPopBoxdecorate.png", root, 0.5, 0.5, c.x, c.y + 100);
  label(root, choose_text(L, 1), c.x, c.y + 80, RGBColorWhite, 24);
  choice.enter = ui._creatUi_Button("button/btn_start_00%d.png", "", root, "QMMsgOnClickDupEnter",
                                    0.5, 0.5, c.x - 90, c.y - 50, std::nullopt, 2);
  choice.sweep =
      ui._creatUi_Button("button/btn_saodang_000%d.png", "", root, "QMMsgOnClickDupSaodang", 0.5,
                         0.5, c.x + 90, c.y - 50, std::nullopt, 2);
  L.guide.QMGuideRegTargetWithObjId(choice.enter, 317, guide_layer::guideMsgBoxLayer);
  L.guide.QMGuideRegTargetWithObjId(choice.sweep, 322, guide_layer::guideMsgBoxLayer);
  choice.close = ui._creatUi_Button("button/btnclose_00%d.png", "", root, "QMMsgOnClickCloseMsg",
                                    0.5, 0.5, c.x + 200, c.y + 95, std::nullopt, 2);
  const std::int64_t cls = L.golbalCharData().classId;
  const drfb::SceneBattleRow* row = drfb::scene_battle_row(choice.dungeonId);
  // A dungeon without a table row, or without a value for the character's class, shows 0 instead
  // of failing.
  int limit = row ? drfb::round_limit(*row, cls, 1).value_or(0) : 0;
  int power = row ? drfb::suggest_power(*row, cls).value_or(0) : 0;
  // From the eighth dungeon on, the line joins the round limit, the text and the suggested power:
  // 10 and 5000 would read "10回合内即可获得5星评级,建议战斗力为:5000". The first seven show the beginner's hint
  // instead.
  if (choice.dungeonId >= 12008) {
    label(root, std::to_string(limit) + choose_text(L, 3) + std::to_string(power), c.x, c.y + 20,
          RGBColorYellow, 18);
  } else {
    label(root, choose_text(L, 8), c.x, c.y + 20, RGBColorYellow, 18);
  }
  const ScoreRow* sr = score_row(choice.dungeonId);
  // Without a star the sweep button is dead. With stars but the function still closed it is grey
  // yet touchable, so that a click reaches QMMsgOnClickDupSaodang and shows the reason.
  if (!sr || sr->star_count() == 0) {
    h.CQMSetSpriteGray(*choice.sweep, true);
    h.CQMSpriteTouchable(*choice.sweep, 0);
  } else if (!L.hud.functionOpen.QMGetFunctonOpenState(kFunctionOpenSweep)) {
    h.CQMSetSpriteGray(*choice.sweep, true);
    if (L.golbalCharData().vipLevel == 0) {
      int badge = ui._uiCreatePicture("public_vip_flag_0.png", *choice.sweep, 1, 1, 120, 60);
      h.CQMSpriteSetTag(badge, 1001);
    }
  }
  h.CQMAddSpriteToMsgBoxLayer(root);
}

// Returns true when there is stamina enough to enter. Otherwise it opens a question and returns
// false, so the entry is dropped and the player has to press enter again after refilling. A small
// pill is offered before a big one, and buying comes last.
bool Dungeons::CheckVP() {
  if (L.golbalCharData().vp >= kDungeonEnterVp) return true;
  int tag = 3;
  int key = 7;
  if (L.items.QMGetBagItemCount(kSmallVpPill) > 0) {
    tag = 1;
    key = 5;
  } else if (L.items.QMGetBagItemCount(kBigVpPill) > 0) {
    tag = 2;
    key = 6;
  }
  int box =
      L.ui.QMMsgBoxCreateWithString(choose_text(L, key), kBoxQuestion, "QMDuplicateMsgBoxHandler");
  L.host.CQMSpriteSetTag(box, tag);
  // The box and its tag are kept here so that the handler can tell which offer is being answered
  // without asking the sprite.
  question = {box, tag};
  return false;
}

void Dungeons::QMDuplicateMsgBoxHandler(int box, int button) {
  // Uses the remembered tag when the answer is for the latest question, and reads the sprite's own
  // tag for another box.
  const int tag = question.first == box ? question.second : L.host.CQMSpriteGetTag(box);
  if (question.first == box) question = {0, 0};
  // Button 1 is the consent; another answer changes nothing beyond forgetting the question.
  if (button != 1) return;
  switch (tag) {
    case 1:
      L.items.msgs._MsgSendToUse(kSmallVpPill, 1, -1);
      break;
    case 2:
      L.items.msgs._MsgSendToUse(kBigVpPill, 1, -1);
      break;
    case 3:
      L.character.stamina.QMMainUIshowPopBoxBuysinew();
      break;
    default:
      break;
  }
}

void Dungeons::QMMsgOnClickDupEnter() {
  // The box is checked first, so no stamina question appears without one. If stamina is short, the
  // choice box stays open for another try.
  if (!choice.root || !CheckVP()) return;
  // Must precede the close, which resets choice and with it the dungeon id.
  MsgClickEnterFb(choice.dungeonId);
  QMMsgOnClickCloseMsg();
}

void Dungeons::QMMsgOnClickDupSaodang() {
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFunctionOpenSweep)) {
    L.ui.QMMsgTextCreateWithString(choose_text(L, 4), kToastFailure);
    return;
  }
  // The id is copied out because closing the box clears choice before the raid is created.
  std::int64_t d = choice.dungeonId;
  QMMsgOnClickCloseMsg();
  if (map.root) L.ui._uiRemoveFromParent(*map.root);
  QMDupRaidCreate(d);
}

void Dungeons::QMMsgOnClickCloseMsg() {
  // The guide's targets are withdrawn while choice still holds their ids. With no box open this
  // does nothing, so a repeated close is harmless.
  for (const std::optional<int>& guided : {choice.enter, choice.sweep}) {
    if (guided) L.guide.QMGuideDeleteTargetWithObjId(*guided);
  }
  if (choice.root) L.ui._uiRemoveFromParent(*choice.root);
  choice = ChoiceBox{};
}

}  // namespace qm
