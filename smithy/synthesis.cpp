/*
 * Works out which recipes a character may see and how often each can be made, by two routes that
 * share the availability test and the minimum-over-materials rule. The list route, loadMaterial,
 * builds full records through loadAppear and getMaterial, asking the item code about each
 * material. The badge route, recount, first snapshots bag and worn pieces into stock_ and looks
 * materials up there. The icon counts are written in one place, QMDealGetItemComposeCountPS. init
 * has to run first, since it hooks recount to bag, login, feature-open and level events.
 */
#include "smithy/synthesis.h"

#include <algorithm>

#include "account/char_module.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/items.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "smithy/synthesis_data.h"

namespace qm {

// The callbacks capture this, so the object has to stay alive and in place for as long as they can
// be called.
void Synthesis::init() {
  L.items.QMRegisterBagItemVariationHander([this] { recount(); });
  L.hud.functionOpen.QMRegisterfunctionOpen("QMDealGetItemComposeCountPSOpenState", [this](int id) {
    QMDealGetItemComposeCountPSOpenState(id);
  });
  L.hud.functionOpen.QMRegisterLoginfunctionOpen(
      "QMDealGetItemComposeCountPSOpenState",
      [this](const std::vector<int>&) { QMDealGetItemComposeCountPSOpenState(std::nullopt); });
  L.character.listeners.QMCharUpLevelGetSynthesisCont = [this](std::int64_t lv) {
    QMCharUpLevelGetSynthesisCont(lv);
  };
  L.net.QMProtRegHandler(Prot_IconPushMSG_ID::S2C_Compose,
                         [this](int, Message& m) { L.debug("【合成】" + m.s("composestr")); });
  screen_init();
}

// Occupation 0 matches every class, and the level bound is inclusive: a recipe with occupation 1
// and appear 80 is listed for class 1 at level 80 but not at 79.
bool Synthesis::available(int occupation, int appear, std::int64_t classId,
                          std::int64_t level) const {
  if (classId < 0 || level < 0) return false;  // the record is still empty
  return (occupation == 0 || occupation == classId) && level >= appear;
}

// Walking the map in key order leaves each tab's indexes ascending. A tab with no available recipe
// gets no entry at all, so callers look it up with find rather than expect an empty list.
std::map<int, std::vector<int>> Synthesis::loadAppear(std::optional<std::int64_t> level) const {
  const CharData& c = L.golbalCharData();
  std::int64_t lv = level.value_or(c.lv);
  std::map<int, std::vector<int>> out;
  for (const auto& [index, r] : data_compose_hecheng()) {
    if (available(r.occupation, r.appear_conditon, c.classId, lv)) out[r.column].push_back(index);
  }
  return out;
}

void Synthesis::take_stock() {
  stock_.clear();
  const BagLogic& b = L.items.bag;
  for (const BagItemEntry& e : b.myBagItem)
    stock_.emplace_back(e.id, std::max<std::int64_t>(e.count, 0));
  for (const BagEquipEntry& e : b.myBagItemEquip) stock_.emplace_back(e.id, 1);
  for (const WornEquipEntry& e : b.myWearEquipList) stock_.emplace_back(e.id, 1);
  // Sorting brings equal ids together so that the loop can merge them in place: (31000,5),
  // (31000,20), (39010,1) becomes (31000,25), (39010,1), and resize drops the leftover tail. The
  // binary search in owned depends on this order.
  std::sort(stock_.begin(), stock_.end());
  std::size_t out = 0;
  for (std::size_t i = 0; i < stock_.size(); ++i) {
    if (out > 0 && stock_[out - 1].first == stock_[i].first) {
      stock_[out - 1].second += stock_[i].second;
    } else {
      stock_[out++] = stock_[i];
    }
  }
  stock_.resize(out);
}

std::int64_t Synthesis::owned(std::int64_t id) const {
  // Stored counts are never negative, so searching for (id, -1) lands on the id's own entry if
  // there is one.
  auto it = std::lower_bound(stock_.begin(), stock_.end(), std::make_pair(id, std::int64_t{-1}));
  return it != stock_.end() && it->first == id ? it->second : 0;
}

std::int64_t Synthesis::getMaterialCount(std::int64_t id) const {
  if (id >= 38000 && id <= 39999) return L.items.QMGetEquipCount(id);
  return L.items.QMGetBagItemCount(id);
}

std::optional<std::pair<std::vector<MaterialLine>, std::int64_t>> Synthesis::getMaterial(
    int index) const {
  const HechengRow* r = data_compose_recipe(index);
  if (!r) {
    L.debug("s数据错误！" + std::to_string(index));
    return std::nullopt;
  }
  std::vector<MaterialLine> lines;
  // -1 marks that no material has been seen yet, so the first one sets the value and later ones
  // can only lower it. With 20 and 10 needed and 65 and 25 held, the results are 3 and 2, so makes
  // is 2. A recipe without materials ends at 0 through the final max.
  std::int64_t makes = -1;
  for (const auto& [id, need] : r->material) {
    MaterialLine m{id, need, getMaterialCount(id)};
    std::int64_t n = need > 0 ? m.count / need : 0;
    makes = makes < 0 ? n : std::min(makes, n);
    lines.push_back(m);
  }
  return std::make_pair(std::move(lines), std::max<std::int64_t>(makes, 0));
}

SynthesisLists Synthesis::loadMaterial(bool flag) {
  SynthesisLists lists;
  for (const auto& [tab, indexes] : loadAppear()) {
    std::map<int, RecipeGroup> groups;
    for (int index : indexes) {
      const HechengRow* r = data_compose_recipe(index);
      auto m = getMaterial(index);
      if (!r || !m) continue;
      RecipeRecord rec{index,         r->father_node,      r->cost,
                       r->product_id, std::move(m->first), m->second};
      RecipeGroup& g = groups[r->father_node];
      g.fatherNode = r->father_node;
      g.list.push_back(std::move(rec));
    }
    auto& out = lists[tab];
    for (auto& [key, g] : groups) {
      std::sort(g.list.begin(), g.list.end(),
                [](const RecipeRecord& a, const RecipeRecord& b) { return a.index < b.index; });
      out.push_back(std::move(g));
    }
  }
  if (!flag) getMakeCount(lists);
  return lists;
}

void Synthesis::getMakeCount(const SynthesisLists& lists) {
  // Slot 0 stays unused so that a tab number indexes its own sum.
  std::array<std::int64_t, 5> sums{};
  for (const auto& [tab, groups] : lists) {
    if (tab < 1 || tab > 4) continue;
    for (const RecipeGroup& g : groups) {
      for (const RecipeRecord& r : g.list) sums[static_cast<std::size_t>(tab)] += r.count;
    }
  }
  QMDealGetItemComposeCountPS(sums[1], sums[2], sums[3], sums[4]);
}

void Synthesis::recount(std::optional<std::int64_t> level) {
  // The counts are shown only once synthesis is open: until then a bag change walks no recipe.
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncSynthesis)) return;
  take_stock();
  const CharData& c = L.golbalCharData();
  std::int64_t lv = level.value_or(c.lv);
  std::array<std::int64_t, 5> sums{};
  for (const auto& [index, r] : data_compose_hecheng()) {
    if (r.column < 1 || r.column > 4 ||
        !available(r.occupation, r.appear_conditon, c.classId, lv)) {
      continue;
    }
    std::int64_t makes = -1;
    for (const auto& [id, need] : r.material) {
      std::int64_t n = need > 0 ? owned(id) / need : 0;
      makes = makes < 0 ? n : std::min(makes, n);
    }
    // Recipes are summed independently: recipes 3 and 4 both draw on items 31000 and 30001, and
    // the same stacks count in full for each.
    sums[static_cast<std::size_t>(r.column)] += std::max<std::int64_t>(makes, 0);
  }
  QMDealGetItemComposeCountPS(sums[1], sums[2], sums[3], sums[4]);
}

void Synthesis::QMDealGetItemComposeCountPS(std::int64_t suit, std::int64_t gem, std::int64_t item,
                                            std::int64_t advance) {
  // Checked here as well because getMakeCount arrives without passing recount's test.
  if (!L.hud.functionOpen.QMGetFunctonOpenState(kFuncSynthesis)) return;
  auto& icons = L.hud.icons;
  icons.QMResetMainUIIconFlag(kMainIconSynthesis + 1, 0, suit);
  icons.QMResetMainUIIconFlag(kMainIconSynthesis + 2, 0, gem);
  icons.QMResetMainUIIconFlag(kMainIconSynthesis + 3, 0, item);
  icons.QMResetMainUIIconFlag(kMainIconSynthesis + 4, 0, advance);
  std::int64_t total = suit + gem + item + advance;
  icons.QMResetMainUIIconFlag(kMainIconSynthesis, total > 0 ? 1 : 0, total);
}

void Synthesis::QMDealGetItemComposeCountPSOpenState(std::optional<int> functionId) {
  // Login passes no id and goes on to recount; a feature-open event does so only for synthesis
  // itself.
  if (functionId && *functionId != kFuncSynthesis) return;
  recount();
}

void Synthesis::QMCharUpLevelGetSynthesisCont(std::int64_t newLevel) {
  std::int64_t old = L.golbalCharData().lv;
  // The record is read here as the level before the change, which is why the new level is handed
  // on to recount instead of being taken from the record there.
  if (old == -1 || old == newLevel || !data_compose_level_mark(newLevel)) return;
  recount(newLevel);
}

namespace {
// Takes the wanted column as a member pointer, so the three accessors share one null check and one
// log line.
template <class T>
std::optional<T> logged(const Logic& L, std::int64_t index, const HechengRow* r, T HechengRow::*f) {
  if (!r) {
    L.debug("s数据错误！" + std::to_string(index));
    return std::nullopt;
  }
  return r->*f;
}
}  // namespace

std::optional<std::int64_t> Synthesis::getSynthesisDataCost(std::int64_t index) const {
  return logged(L, index, data_compose_recipe(index), &HechengRow::cost);
}
std::optional<std::int64_t> Synthesis::getSynthesisDataProduct(std::int64_t index) const {
  return logged(L, index, data_compose_recipe(index), &HechengRow::product_id);
}
std::optional<int> Synthesis::getSynthesisDataType(std::int64_t index) const {
  return logged(L, index, data_compose_recipe(index), &HechengRow::father_node);
}
std::string Synthesis::getSynthesisDataFatherDesc(std::int64_t key) const {
  const char* d = data_compose_fathernode(key);
  return d ? L.NSLocalizedString(d, "synthesisSceneStr") : "";
}

}  // namespace qm
