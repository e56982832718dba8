/*
 * Builds a ranking panel and keeps its rows in step with the texts it is given. The static parsers
 * cut a text into records, drop the bad ones, sort the rest and shorten the list; fill then turns
 * them into labels inside a box that is removed and rebuilt on each update. The ids of the panel
 * and of that box are the shared state, set while the panel stands and cleared by its destructor
 * handler. Since init registers that handler and the slide handler by name, it has to run before a
 * panel is used.
 */
#include "activities/boss_ranking.h"

#include <algorithm>

#include "activities/boss_text.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/ui.h"

namespace qm {

namespace {
constexpr double kW = 220, kH = 300;
constexpr int kShownRows = 10;

using boss_text::number;
using boss_text::split;
}  // namespace

void BossRanking::init() {
  L.handlers.add("QMBossRankingSlide", [this] {
    if (!panel) return;
    shown = !shown;
    const auto& w = L.g.win;
    // Sliding in leaves a strip 24 wide inside the window. With the right edge at 1000, the root
    // stands at 780 when shown and at 976 when hidden.
    L.host.CQMSpriteSetPostion(*panel, shown ? w.globalWinRightX - kW : w.globalWinRightX - 24,
                               w.globalWinCenterY - kH / 2 - 80);
  });
  L.handlers.add("QMBossRankingDestructor", [this] {
    // Once the id is gone, a late QMUpdateRankingInfolist returns early instead of drawing into a
    // removed sprite.
    panel.reset();
    rows_.reset();
    shown = true;
  });
}

// "3,abc,1234" gives rank 3 with damage 1234. The "-1" sent for no rank has a single field and so
// reads as none, as does a damage above 10000, which is 100%.
std::optional<BossRankRow> BossRanking::parse_row(const std::string& record) {
  auto f = split(record, ',');
  if (f.size() < 3) return std::nullopt;
  auto rank = number(f[0]);
  auto damage = number(f[2]);
  if (!rank || !damage || !ranges::within(*rank, 1, ranges::kCountMax) ||
      !ranges::within(*damage, 0, 10000)) {
    return std::nullopt;
  }
  return BossRankRow{*rank, f[1], *damage};
}

std::vector<BossRankRow> BossRanking::parse_rows(const std::string& ranklist) {
  std::vector<BossRankRow> rows;
  if (ranklist.empty() || ranklist == "empty") return rows;
  for (const std::string& rec : split(ranklist, '|')) {
    if (auto r = parse_row(rec)) rows.push_back(*r);
  }
  // Sorting comes before the cut, so the best ranks survive whatever order the records arrive in.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const BossRankRow& a, const BossRankRow& b) { return a.rank < b.rank; });
  if (rows.size() > kShownRows) rows.resize(kShownRows);
  return rows;
}

// 1234 gives "12.34%", 1205 gives "12.05%" through the padded zero, 1230 loses its trailing zero
// to give "12.3%", and 1200 gives "12%".
std::string BossRanking::damage_text(std::int64_t damage) {
  std::string s = std::to_string(damage / 100);
  const std::int64_t cents = damage % 100;
  if (cents != 0) s += (cents < 10 ? ".0" : ".") + std::to_string(cents);
  while (s.find('.') != std::string::npos && s.back() == '0') s.pop_back();
  return s + "%";
}

int BossRanking::QMCreateBossRankingBack(const BossRankingInfo& info) {
  Host& h = L.host;
  const auto& w = L.g.win;
  int root = h.CQMCreateNineSliceSpriteWithFrameName(0, 0, 0, 0, kW, kH,
                                                     "public_public_9scale_Background.png");
  h.CQMsetScriptDestructor(root, "QMBossRankingDestructor");
  h.CQMSpriteSetPostion(root, w.globalWinRightX - kW, w.globalWinCenterY - kH / 2 - 80);
  L.ui._creatUi_Button("button/arrow_r_%d.png", "", root, "QMBossRankingSlide", 1, 0.5, 0, kH / 2,
                       {}, 3);
  L.ui._uiCreateQMLabelTTF(root, L.NSLocalizedString("伤害排行", "上古魔神"), "", 22, 0xFFFF00,
                           kW / 2, kH - 20, 0.5, 0.5);
  // fill dereferences panel, so the id must be stored before the call.
  panel = root;
  shown = true;
  fill(info);
  return root;
}

void BossRanking::QMUpdateRankingInfolist(const BossRankingInfo& info) {
  if (!panel) return;
  fill(info);
}

void BossRanking::fill(const BossRankingInfo& info) {
  Host& h = L.host;
  if (rows_) L.ui._uiRemoveFromParent(*rows_);
  int box = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(box, 0, 0);
  h.CQMAddSpriteToSprite(*panel, box, 1, std::nullopt);
  rows_ = box;
  double y = kH - 52;
  auto mine = parse_row(info.myrank);
  for (const BossRankRow& r : parse_rows(info.ranklist)) {
    // Rank and name must both match, so another player at a tied rank is not framed.
    const bool own = mine && mine->rank == r.rank && mine->name == r.name;
    if (own) {
      int frame = h.CQMCreateNineSliceSpriteWithFrameName(kW / 2, y, 0.5, 0.5, kW - 16, 26,
                                                          "public_public_9scale_Background_1.png");
      h.CQMAddSpriteToSprite(box, frame, 0, std::nullopt);
    }
    const int colour = own ? 0x00FF00 : 0xFFFFFF;
    L.ui._uiCreateQMLabelTTF(box, std::to_string(r.rank), "", 18, colour, 16, y, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(box, r.name, "", 18, colour, 50, y, 0, 0.5);
    L.ui._uiCreateQMLabelTTF(box, damage_text(r.damage), "", 18, colour, kW - 16, y, 1, 0.5);
    y -= 28;
  }
  const std::string rank = mine ? std::to_string(mine->rank) : ">500";
  const std::string dmg = mine ? damage_text(mine->damage) : "0%";
  L.ui._uiCreateQMLabelTTF(box, L.NSLocalizedString("我的排名:", "上古魔神") + rank, "", 18,
                           0xFFFF00, 16, 50, 0, 0.5);
  L.ui._uiCreateQMLabelTTF(box, L.NSLocalizedString("我的伤害:", "上古魔神") + dmg, "", 18,
                           0xFFFF00, 16, 26, 0, 0.5);
}

}  // namespace qm
