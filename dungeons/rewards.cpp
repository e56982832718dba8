/*
 * Turns the server's reward texts into lists of id and count, sums those lists, writes them back
 * as text, and finds names and pictures for the ids. The list and card parsers pass their numbers
 * through one shared check, so an entry with impossible numbers never reaches a sum or a screen.
 * The sign of an id tells its kind afterwards: positive ids go to the resource tables, the rest to
 * the small currency table here. No state is kept between calls.
 */
#include "dungeons/rewards.h"

#include <algorithm>
#include <map>

#include "model/dungeon_table.h"
#include "runtime/core.h"
#include "runtime/ranges.h"
#include "shop/gifts.h"
#include "ui/res_conf.h"

namespace qm {

namespace {

// A reward's id (an item id or a currency code) and its count as the server wrote them: an
// entry whose numbers no reward has is not a reward, and is left out of every list and sum.
std::optional<RewardEntry> entry(std::optional<std::int64_t> id,
                                 std::optional<std::int64_t> count) {
  // An empty id or count is a field that did not read as a number.
  if (!id || !count) return std::nullopt;
  // The id range reaches below zero because currency codes are negative.
  if (!ranges::within(*id, -ranges::kCountMax, ranges::kCountMax) || !ranges::amount(*count)) {
    return std::nullopt;
  }
  return RewardEntry{*id, *count};
}

// An empty text marks something the currency does not have. The name and icon lookups test for it
// and fall back to their "not found" text, while GetPicFromType hands it on as it is.
struct Currency {
  std::int64_t code;
  const char* name;  // "" none
  const char* small_icon;
  const char* pic;  // GetPicFromType
};
constexpr Currency kCurrencies[] = {
    {-100, "灵钻", "public_diamondflag.png", "public_diamondflag.png"},
    {-1, "灵石", "public_moneyflag.png", "public_moneyflag.png"},
    {-2, "战魂", "public_soulflag.png", "public_soulflag.png"},
    {-3, "阅历", "public_yueli.png", "public_yueli.png"},
    {-7, "声望", "public_honorflag.png", "public_honorflag.png"},
    {-8, "", "", ""},
    {-12, "", "", "public_sinewflag.png"},
    {-15, "经验值", "public_expflag.png", "public_expflag.png"},
};
// The pointer leads into the constant table, so it stays valid; a code without a row gives
// nullptr, which callers must test.
const Currency* currency(std::int64_t code) {
  for (const Currency& c : kCurrencies) {
    if (c.code == code) return &c;
  }
  return nullptr;
}

// The item, gem or equipment row of an id.
std::optional<ResNameIcon> item_row(std::int64_t id) {
  // The section is checked first, so an id of another kind, a dungeon's for one, gives nothing
  // here even if it has a name elsewhere.
  auto s = resource_section_of(id);
  if (!s || (*s != ResSection::item && *s != ResSection::gem && *s != ResSection::equip))
    return std::nullopt;
  return resource_name_icon(id);
}

}  // namespace

// Order and repeated ids are kept; merging is a separate step. "-1,500|-17,31230,2" gives {-1,
// 500} and {31230, 2}.
RewardList QMChestGetRewardTableByStringList(std::string_view list) {
  RewardList out;
  for (std::string_view piece : split_pieces(list, '|')) {
    auto f = split_pieces(piece, ',');
    // A piece with no comma, such as the default "empty", ends here.
    if (f.size() < 2) continue;
    auto code = whole_number(f[0]);
    if (!code) continue;
    if (*code == kRewardItemCode) {
      if (f.size() < 3) continue;
      // The -17 marker is dropped: from here on an item is known by its positive id.
      if (auto e = entry(whole_number(f[1]), whole_number(f[2]))) out.push_back(*e);
    } else if (auto e = entry(code, whole_number(f[1]))) {
      out.push_back(*e);
    }
  }
  return out;
}

// There is no -17 marker in this form: the first field is the id itself, and fields after the
// second are ignored.
RewardList QMGetRewardTableByStringList(std::string_view list) {
  RewardList out;
  for (std::string_view piece : split_pieces(list, ';')) {
    auto f = split_pieces(piece, ',');
    if (f.size() < 2) continue;
    if (auto e = entry(whole_number(f[0]), whole_number(f[1]))) out.push_back(*e);
  }
  return out;
}

bool QMTowerSortCmp(const RewardEntry& t1, const RewardEntry& t2) {
  return t1.id < t2.id;
}

// {5,2}, {-1,100}, {5,3} becomes {-1,100}, {5,5}: currencies come before items because their codes
// are negative.
RewardList QMRewardTableMergeElements(const RewardList& rewardTable) {
  std::map<std::int64_t, std::int64_t> sums;
  for (const RewardEntry& e : rewardTable) sums[e.id] = ranges::add_amounts(sums[e.id], e.count);
  RewardList out;
  for (auto [id, sum] : sums) out.push_back({id, sum});
  std::sort(out.begin(), out.end(), QMTowerSortCmp);
  return out;
}

// {-1,100} and {31230,2} give "-1,0,100|-17,31230,2|", with a bar after the last entry too.
// QMChestGetRewardTableByStringList would read the 0 as the currency's count, so this text is not
// one for that parser.
std::string sweep_total_string(const RewardList& merged) {
  std::string s;
  for (const RewardEntry& e : merged) {
    if (e.id < 0) {
      s += std::to_string(e.id) + ",0," + std::to_string(e.count) + "|";
    } else {
      s += "-17," + std::to_string(e.id) + "," + std::to_string(e.count) + "|";
    }
  }
  return s;
}

std::optional<CardReward> card_reward_of(std::string_view text) {
  auto f = split_pieces(text, ',');
  if (f.size() < 2) return std::nullopt;
  auto code = whole_number(f[0]);
  if (!code) return std::nullopt;
  if (*code == kRewardItemCode) {
    if (f.size() < 3) return std::nullopt;
    auto e = entry(whole_number(f[1]), whole_number(f[2]));
    if (!e) return std::nullopt;
    return CardReward{*code, e->id, e->count};
  }
  // Taking the last field lets "-1,500" and "-1,0,500" both give 500.
  auto e = entry(code, whole_number(f.back()));
  if (!e) return std::nullopt;
  return CardReward{*code, 0, e->count};
}

// The fallback text names the id, so a missing table row can be recognised on screen. Id 0 goes to
// the currency table, has no row there and gets the fallback.
std::string QMTowerStroeGetItemName(const Core& L, std::int64_t itemId) {
  std::string text = "找不到" + std::to_string(itemId) + "的name";
  if (itemId > 0) {
    if (auto r = item_row(itemId); r && !r->name.empty()) return std::string(r->name);
    return text;
  }
  if (const Currency* c = currency(itemId); c && *c->name)
    return L.NSLocalizedString(c->name, "公用storeUi");
  return text;
}

// The big icon choice matters for currencies alone; an item has one path for both sizes. A
// currency without a small icon gets the fallback even when the big one is asked for.
std::string QMTowerStroeGetItemIcon(std::int64_t itemId, bool bBigIcon) {
  std::string text = "找不到" + std::to_string(itemId) + "的icon";
  if (itemId > 0) {
    if (auto r = item_row(itemId); r && !r->icon.empty())
      return "res/icon/" + std::string(r->icon) + ".png";
    return text;
  }
  if (const Currency* c = currency(itemId); c && *c->small_icon)
    return bBigIcon ? QMGetValueBigPic(itemId) : std::string(c->small_icon);
  return text;
}

std::string_view GetPicFromType(std::int64_t type) {
  const Currency* c = currency(type);
  return c ? c->pic : "";
}

// Rows without a name are passed over, as are those for which QMGetValueBigPic gives an empty
// text.
std::vector<std::pair<std::string, std::string>> currency_pictures() {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Currency& c : kCurrencies) {
    std::string big = QMGetValueBigPic(c.code);
    if (!big.empty() && *c.name) out.emplace_back(std::move(big), c.name);
  }
  return out;
}

std::pair<std::string, std::string> GetNamePicFromId(std::int64_t id) {
  auto s = resource_section_of(id);
  // Dungeons have their own table and icon folder, so they are handled before the shared resource
  // lookup.
  if (s && *s == ResSection::fb) {
    const drfb::SceneBattleRow* r = drfb::scene_battle_row(id);
    if (!r) return {};
    return {std::string(r->fb_name), "res/FBIcon/" + std::string(r->icon) + ".png"};
  }
  // Gems are not accepted here, though the item name and icon lookups above accept them.
  if (!s || (*s != ResSection::item && *s != ResSection::equip)) return {};
  auto r = resource_name_icon(id);
  if (!r) return {};
  return {std::string(r->name), "res/icon/" + std::string(r->icon) + ".png"};
}

}  // namespace qm
