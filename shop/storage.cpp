/*
 * Keeps the player's prize warehouse as a list of stacks, shows it in a tabbed, paged window and
 * moves stacks out at the player's request. The list arrives as text in one or more batches that
 * are gathered, parsed and given a kind; afterwards additions and pick-up replies edit it in
 * place. Taps only send requests, and the list changes when the reply comes. The window draws from
 * a sorted copy of the current tab, and its buttons and selection are indexes into that copy, so a
 * change of tab, page or list contents must go through a redraw.
 */
#include "shop/storage.h"

#include <algorithm>
#include <array>

#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/item_lookups.h"
#include "items/item_tables.h"
#include "net/net.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "shop/screen_kit.h"
#include "shop/shop.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr const char* kTag = "【宝箱仓库】";
constexpr int kIconStorage = 28;
// Seven columns by three rows; draw() lays its cells out on that grid.
constexpr int kPerPage = 21;
// Indexed by tab - 1. Tabs 2 to 6 carry the same numbers as the kinds of storage_kind; tab 1 shows
// every kind.
const char* const kTabNames[6] = {"全部", "装备", "道具", "宝石", "材料", "其他"};
// The pick-up's texts, shown through the context "宝箱仓库，提取返回".
const char* const kStorageStr[5] = {"提取成功，请大侠留意背包",
                                    "背包已满，部分道具已经提取成功，请大侠留意背包", "系统错误",
                                    "背包已满，请清理背包重试", "没有可提取的道具"};

// "a_b_c" records joined by "|"; none for a record that is not three numbers in range.
std::vector<std::array<std::int64_t, 3>> triples(const std::string& text) {
  std::vector<std::array<std::int64_t, 3>> out;
  for (const std::string& rec : QMUtilStringSplit2(text, "|")) {
    auto f = QMUtilStringSplit(rec, "_");
    if (f.size() != 3) continue;
    std::array<std::int64_t, 3> t{};
    bool ok = true;
    for (std::size_t k = 0; k < 3; ++k) {
      t[k] = number_or(f[k], -1);
      ok = ok && ranges::count(t[k]);
    }
    if (ok) out.push_back(t);
  }
  return out;
}

// Newest-looking order is by number alone: higher id first, then lower bind, then the larger
// stack.
bool by_id(const StorageEntry& a, const StorageEntry& b) {
  if (a.id != b.id) return a.id > b.id;
  if (a.bind != b.bind) return a.bind < b.bind;
  return a.count > b.count;
}
// Equipment position ascending, then quality and use level descending. A missing position or level
// counts as 0, so an item without a position sorts ahead of those with a positive one. Counts are
// not compared; stacks equal up to bind keep their list order through the stable sort.
bool by_equipment(const StorageEntry& a, const StorageEntry& b) {
  const int pa = getEquipData_Position(a.id).value_or(0),
            pb = getEquipData_Position(b.id).value_or(0);
  if (pa != pb) return pa < pb;
  const int qa = getStaticDataQuality(a.id), qb = getStaticDataQuality(b.id);
  if (qa != qb) return qa > qb;
  const int la = getStaticDataUseLevel(a.id).value_or(0),
            lb = getStaticDataUseLevel(b.id).value_or(0);
  if (la != lb) return la > lb;
  if (a.id != b.id) return a.id > b.id;
  return a.bind < b.bind;
}
bool by_gem(const StorageEntry& a, const StorageEntry& b) {
  const int ka = getGemData_Kind(a.id).value_or(0), kb = getGemData_Kind(b.id).value_or(0);
  if (ka != kb) return ka < kb;
  const int sa = getGemData_SearchLv(a.id).value_or(0), sb = getGemData_SearchLv(b.id).value_or(0);
  if (sa != sb) return sa > sb;
  return by_id(a, b);
}
bool by_value(const StorageEntry& a, const StorageEntry& b) {
  const double va = getItemData_Value(a.id).value_or(0), vb = getItemData_Value(b.id).value_or(0);
  if (va != vb) return va > vb;
  return by_id(a, b);
}
}  // namespace

// The two id ranges are tested before the item table, so id 34000 is kind 4 whatever its table
// type says. An id without a type equals neither 1 nor 2 and falls to 6. The result lies between 2
// and 6, which storage_before relies on.
int storage_kind(std::int64_t id) {
  if (id >= 38000 && id <= 39999) return 2;
  if (id >= 34000 && id <= 35999) return 4;
  const std::optional<int> type2 = getItemData_typeWithCramp(id);
  if (type2 == 1) return 3;
  if (type2 == 2) return 5;
  return 6;
}

bool storage_before(int tab, const StorageEntry& a, const StorageEntry& b) {
  switch (tab) {
    case 1: {
      // Equipment, kind 3, gems, kind 5, the rest; each by its own rule.
      static constexpr int kOrder[7] = {9, 9, 0, 1, 2, 3, 4};
      const int ga = kOrder[std::clamp(a.kind, 0, 6)], gb = kOrder[std::clamp(b.kind, 0, 6)];
      if (ga != gb) return ga < gb;
      // Both kinds have the same rank here, so one rule serves both. Kinds from storage_kind are
      // never 1, so this call lands in another case and the recursion ends after one step.
      return storage_before(a.kind, a, b);
    }
    case 2:
      return by_equipment(a, b);
    case 4:
      return by_gem(a, b);
    case 5:
      return by_value(a, b);
    default:
      return by_id(a, b);
  }
}

void Storage::init() {
  L.net.QMProtInclude(
      "storageMsg", {
                        {CS_protBigBagGetAll, {}},
                        {SC_protBigBagGetAll, {{"result", -1}, {"itemStr", ""}, {"batchCount", 1}}},
                        {SC_protBigBagGetAdd, {{"itemStr", ""}}},
                        {CS_protBigBagPickUpOne, {{"itemId", -1}, {"count", -1}, {"bind", -1}}},
                        {SC_protBigBagPickUpOne,
                         {{"result", -1}, {"itemId", -1}, {"bind", -1}, {"successCount", 0}}},
                        {CS_protBigBagPickUpPage, {{"page", -1}}},
                        {SC_protBigBagPickUpPage,
                         {{"page", -1}, {"result", -1}, {"itemStr", ""}, {"batchCount", 1}}},
                    });
  L.net.QMProtRegHandler(SC_protBigBagGetAll, [this](int fd, Message& m) { SC_GetAll(fd, m); });
  L.net.QMProtRegHandler(SC_protBigBagGetAdd, [this](int fd, Message& m) { SC_GetAdd(fd, m); });
  L.net.QMProtRegHandler(SC_protBigBagPickUpOne,
                         [this](int fd, Message& m) { SC_PickUpOne(fd, m); });
  L.net.QMProtRegHandler(SC_protBigBagPickUpPage,
                         [this](int fd, Message& m) { SC_PickUpPage(fd, m); });
  auto& h = L.handlers;
  // Forgets the window's node ids and everything that indexes into it. The warehouse list and the
  // loaded mark stay, so the next opening can draw without a new load.
  h.add("_storageLogicFunc_exitScene", [this] {
    scene = listNode_ = pickButton = 0;
    isOpen = false;
    stackButtons.clear();
    drawn_.clear();
    selected_.reset();
  });
  h.add("_storage_TouchFunc_closeScene", [this] { close(); });
  h.add("_storage_TouchFunc_continue", [this] { close(); });
  h.add("_storage_TouchFunc_pickUpPage", [this] { sPickUpPage(nowLabel); });
  h.add("_storage_TouchFunc_labelBtv", [this](int button) {
    // Tabs are tagged 301 to 306. A tap on the current tab is ignored and so keeps its page and
    // selection.
    const int tab = L.host.CQMSpriteGetTag(button) - 300;
    if (tab >= 1 && tab <= 6 && tab != nowLabel) select_tab(tab);
  });
  h.add("_storage_TouchFunc_item", [this](int button) {
    auto it = stackButtons.find(button);
    if (it == stackButtons.end() || it->second >= drawn_.size()) return;
    selected_ = it->second;
    draw();
  });
  h.add("_storage_TouchFunc_pickUp", [this] {
    if (!selected_ || *selected_ >= drawn_.size()) return;
    // Copied, not referenced: draw() clears and refills drawn_, which would leave a reference
    // dangling before the request is sent.
    const StorageEntry e = drawn_[*selected_];
    selected_.reset();
    draw();
    sPickUp(e);
  });
  h.add("_storage_TouchFunc_page",
        [this](int button) { show_page(page + (L.host.CQMSpriteGetTag(button) == 401 ? 1 : -1)); });
  L.router.register_opener(QMgameFunctionType::openStorage, [this](std::span<const Value>) {
    QMEnterStorageBagScene();
    return Value();
  });
}

void Storage::reset_for_entry() {
  if (scene) L.ui._uiRemoveFromParent(scene);
  loaded = false;
  storageList.clear();
  batch_.clear();
  batches_ = 0;
  pageBatch_.clear();
  pageBatches_ = 0;
  loadWait_.end();
  pageWait_.end();
}

void Storage::sGetBag() {
  // One successful load serves until reset_for_entry; after it, additions and pick-ups keep the
  // list current.
  if (loaded) return;
  batch_.clear();
  batches_ = 0;
  loadWait_.start(L.host.CQMUtilGetSysTick());
  L.host.CQMStartRequestRunning();
  L.net.send(CS_protBigBagGetAll);
}

void Storage::drop_load() {
  batch_.clear();
  batches_ = 0;
  loadWait_.end();
  L.host.CQMStopRequestRunning();
}

// The stored list is untouched: moved stacks are applied only once the last batch is in, so an
// abandoned reply leaves no half-applied change.
void Storage::drop_page() {
  pageBatch_.clear();
  pageBatches_ = 0;
  pageWait_.end();
  L.host.CQMStopRequestRunning();
}

void Storage::transfer_step(std::int64_t tick) {
  if (loadWait_.lost(tick)) {
    L._LogInfo(kTag, "仓库列表未收全，已放弃");
    drop_load();
    L.net.tell_list_lost("奖品仓库列表");
  }
  if (pageWait_.lost(tick)) {
    L._LogInfo(kTag, "提取列表未收全，已放弃");
    drop_page();
    L.net.tell_list_lost("奖品仓库列表");
  }
}

void Storage::transfer_due(FrameDue& due) const {
  loadWait_.due(due);
  pageWait_.due(due);
}

void Storage::sPickUp(const StorageEntry& e) {
  if (L.net.send_once(CS_protBigBagPickUpOne, {SC_protBigBagPickUpOne},
                      {{"itemId", e.id}, {"count", e.count}, {"bind", e.bind}}) <= 0) {
    return;
  }
  // Set only after the request went out. A refused send must leave the earlier stack here, because
  // the reply handler subtracts from picked_ and not from the reply's own item fields.
  picked_ = e;
  L.host.CQMStartRequestRunning();
}

void Storage::sPickUpPage(int tab) {
  if (tab_entries(tab).empty()) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[4], "宝箱仓库，提取返回"),
                                   kToastFailure);
    return;
  }
  if (L.net.send_once(CS_protBigBagPickUpPage, {SC_protBigBagPickUpPage}, {{"page", tab}}) <= 0) {
    return;
  }
  // Cleared only after a successful send, so a refused second tap does not wipe batches already
  // gathered for the first request.
  pageBatch_.clear();
  pageBatches_ = 0;
  pageWait_.start(L.host.CQMUtilGetSysTick());
  L.host.CQMStartRequestRunning();
}

// Puts the warehouse total on its main icon. The caller's flag counts only while something is
// stored: loads and additions pass 1, pick-ups pass 0, and an empty warehouse gives 0 either way.
void Storage::QMGetStarageItemNum(int flag) {
  std::int64_t sum = 0;
  for (const StorageEntry& e : storageList) sum = ranges::add_amounts(sum, e.count);
  L.hud.icons.QMResetMainUIIconFlag(kIconStorage, sum > 0 ? flag : 0, sum);
}

// The pointers refer into storageList and hold only until it is changed; draw() copies the entries
// for that reason.
std::vector<const StorageEntry*> Storage::tab_entries(int tab) const {
  std::vector<const StorageEntry*> out;
  for (const StorageEntry& e : storageList) {
    if (tab == 1 || e.kind == tab) out.push_back(&e);
  }
  std::stable_sort(out.begin(), out.end(), [tab](const StorageEntry* a, const StorageEntry* b) {
    return storage_before(tab, *a, *b);
  });
  return out;
}

// Replaces the whole list. Records with the same id and bind stay separate stacks here, unlike
// additions, which findItem merges.
void Storage::getInfo(const std::string& text) {
  storageList.clear();
  for (const auto& [id, count, bind] : triples(text)) {
    if (count < 1) continue;  // a stack holds something
    storageList.push_back({id, count, bind, storage_kind(id)});
  }
}

// Adds to the first stack with the same id and bind, capped at kCountMax, or appends a new one: 3
// held and 5 added become 8.
void Storage::findItem(const StorageEntry& e) {
  for (StorageEntry& have : storageList) {
    if (have.id == e.id && have.bind == e.bind) {
      have.count = std::min(have.count + e.count, ranges::kCountMax);
      return;
    }
  }
  storageList.push_back(e);
}

// Takes the count from the last matching stack only and removes it at zero or below: 5 less 2
// leaves 3, 5 less 5 erases it. Without a match nothing changes.
void Storage::changeItem(std::int64_t id, std::int64_t bind, std::int64_t count) {
  for (auto it = storageList.rbegin(); it != storageList.rend(); ++it) {
    if (it->id != id || it->bind != bind) continue;
    it->count -= count;
    // A reverse iterator's base lies one element further on, so the next one's base is this very
    // element. The erase invalidates the iterators, hence the return right after.
    if (it->count <= 0) storageList.erase(std::next(it).base());
    return;
  }
}

void Storage::SC_GetAll(int, Message& m) {
  if (m.i("result") != 0) {
    // A failed load leaves the warehouse to be asked for again.
    drop_load();
    return;
  }
  const std::int64_t total = m.i("batchCount");
  if (!ranges::within(total, 1, 1000)) {
    // No load can be read from it: the load ends, to be asked for again.
    L._LogInfo(kTag, "批次数无效: " + m.s("batchCount"));
    drop_load();
    return;
  }
  // Batches are joined before parsing, so a record cut between two replies is still read whole.
  // With a total of 3, the first two replies only append and the third builds the list.
  batch_ += m.s("itemStr");
  if (++batches_ < total) return;
  getInfo(batch_);
  batch_.clear();
  batches_ = 0;
  loadWait_.end();
  loaded = true;
  QMGetStarageItemNum(1);
  L.host.CQMStopRequestRunning();
  if (isOpen) select_tab(nowLabel);
}

void Storage::SC_GetAdd(int, Message& m) {
  // Before the load there is no list to add to, and getInfo would replace it anyway.
  if (!loaded) return;
  for (const auto& [id, count, bind] : triples(m.s("itemStr"))) {
    if (count < 1) continue;
    findItem({id, count, bind, storage_kind(id)});
  }
  QMGetStarageItemNum(1);
}

void Storage::SC_PickUpOne(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!isOpen) return;
  const std::int64_t result = m.i("result");
  if (result == 0) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[0], "宝箱仓库，提取返回"));
    changeItem(picked_.id, picked_.bind, picked_.count);
  } else if (result == 1) {
    const std::int64_t moved = m.i("successCount");
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[1], "宝箱仓库，提取返回"),
                                   kToastFailure);
    // A partial move takes off only what was moved: 10 picked with 4 moved leaves 6. A count out
    // of range leaves the stack as it was.
    if (ranges::count(moved)) changeItem(picked_.id, picked_.bind, moved);
  } else if (result == -99) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[2], "宝箱仓库，提取返回"),
                                   kToastFailure);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
  }
  // Runs after a refusal too, returning the window to the first page with nothing selected.
  select_tab(nowLabel);
  QMGetStarageItemNum(0);
}

void Storage::SC_PickUpPage(int, Message& m) {
  if (!isOpen) {
    drop_page();
    return;
  }
  const std::int64_t result = m.i("result");
  if (result == 1) {
    const std::int64_t total = m.i("batchCount");
    if (!ranges::within(total, 1, 1000)) {
      L._LogInfo(kTag, "批次数无效: " + m.s("batchCount"));
      drop_page();
      return;
    }
    pageBatch_ += m.s("itemStr");
    // Until the last batch arrives the wait and the busy state stay on; only then is the tab
    // redrawn.
    if (++pageBatches_ < total) return;
    pageWait_.end();
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[1], "宝箱仓库，提取返回"),
                                   kToastFailure);
    // Entries of this reply read item id, bind, count moved.
    for (const auto& [id, bind, moved] : triples(pageBatch_)) changeItem(id, bind, moved);
    pageBatch_.clear();
    pageBatches_ = 0;
  } else if (result == 0) {
    if (nowLabel == 1) {
      storageList.clear();
    } else {
      std::erase_if(storageList, [this](const StorageEntry& e) { return e.kind == nowLabel; });
    }
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[0], "宝箱仓库，提取返回"));
  } else if (result == -1) {
    L.ui.QMMsgTextCreateWithString(L.NSLocalizedString(kStorageStr[3], "宝箱仓库，提取返回"),
                                   kToastFailure);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
  }
  pageWait_.end();
  L.host.CQMStopRequestRunning();
  select_tab(nowLabel);
  QMGetStarageItemNum(0);
}

// ---- The window ---------------------------------------------------------------------------------

void Storage::QMEnterStorageBagScene() {
  if (scene) L.ui._uiRemoveFromParent(scene);
  L.hud.icons.QMResetMainUIIconFlag(kIconStorage, 0);
  ThinScreen s = open_thin_screen(L, "宝箱仓库", "_storage_TouchFunc_closeScene",
                                  "_storageLogicFunc_exitScene");
  scene = s.root;
  isOpen = true;
  for (int t = 1; t <= 6; ++t) {
    int b = thin_button(L, s.root, kTabNames[t - 1], "_storage_TouchFunc_labelBtv",
                        140 + 130.0 * (t - 1), 660);
    L.host.CQMSpriteSetTag(b, 300 + t);
  }
  thin_button(L, s.root, "继续抽奖", "_storage_TouchFunc_continue", 700, 80);
  thin_button(L, s.root, "全部提取", "_storage_TouchFunc_pickUpPage", 880, 80);
  int prev = thin_button(L, s.root, "上一页", "_storage_TouchFunc_page", 140, 80);
  L.host.CQMSpriteSetTag(prev, 400);
  int next = thin_button(L, s.root, "下一页", "_storage_TouchFunc_page", 400, 80);
  L.host.CQMSpriteSetTag(next, 401);
  // The cells get a node of their own, so draw() can wipe them without touching the tabs and the
  // lower buttons.
  listNode_ = L.host.CQMSpriteNew(false);
  L.host.CQMAddSpriteToSprite(s.root, listNode_, std::nullopt, std::nullopt);
  nowLabel = 0;
  select_tab(1);
}

void Storage::select_tab(int tab) {
  nowLabel = tab;
  page = 1;
  selected_.reset();
  draw();
}

void Storage::show_page(int p) {
  const int pages =
      std::max<int>(1, static_cast<int>((tab_entries(nowLabel).size() + kPerPage - 1) / kPerPage));
  if (p < 1 || p > pages) return;
  page = p;
  selected_.reset();
  draw();
}

void Storage::draw() {
  if (!scene || !listNode_) return;
  L.ui._uiRemoveAllChildren(listNode_);
  stackButtons.clear();
  pickButton = 0;
  drawn_.clear();
  // Copied so that the indexes in stackButtons and selected_ still name the stacks on screen if a
  // reply changes storageList before the next draw.
  for (const StorageEntry* e : tab_entries(nowLabel)) drawn_.push_back(*e);
  const int pages = std::max<int>(1, static_cast<int>((drawn_.size() + kPerPage - 1) / kPerPage));
  thin_label(L, listNode_,
             std::string(kTabNames[nowLabel - 1]) + "  " + std::to_string(page) + "/" +
                 std::to_string(pages),
             100, 600, 0xFFD700);
  for (int cell = 0; cell < kPerPage; ++cell) {
    // On page 2, cell 8 is entry 29, drawn in the second column of the second row at x 276, y 374.
    // Cells past the last entry become plain pictures that take no tap.
    const std::size_t k = static_cast<std::size_t>((page - 1) * kPerPage + cell);
    const double x = 150 + 126.0 * (cell % 7), y = 500 - 126.0 * (cell / 7);
    if (k >= drawn_.size()) {
      L.ui._uiCreatePicture("public_iconbox.png", listNode_, 0.5, 0.5, x, y);
      continue;
    }
    const StorageEntry& e = drawn_[k];
    int b = L.ui._creatUi_Button("public_iconbox.png", "", listNode_, "_storage_TouchFunc_item",
                                 0.5, 0.5, x, y);
    stackButtons[b] = k;
    L.ui._uiCreateQMLabelTTF(b, L.ui.getResourcesName(e.id), "Arial", 16, 0xFFFFFF, 0, 60, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(b, std::to_string(e.count), "Arial", 18, 0x70E912, 80, 10, 1, 0);
    if (selected_ == k) {
      pickButton = thin_button(L, listNode_, "提取", "_storage_TouchFunc_pickUp", x, y - 70);
    }
  }
}

void Storage::close() {
  if (scene) L.ui._uiRemoveFromParent(scene);
  L.shop.lottery.QMLotteryShow();
}

}  // namespace qm
