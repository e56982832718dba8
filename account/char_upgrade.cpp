/*
 * Queues, builds and closes the level-up window. The host's call only queues an opener; when the
 * queue runs it, the opener keeps the queue key, asks for the own figure's template and builds the
 * window under a touch-close root. When that root goes, the destructor handler hands the key back,
 * which lets the queue move on. The character record is read when the window opens, not when it is
 * queued, so the window shows the values of that moment.
 */
#include "account/char_upgrade.h"

#include <string>

#include "account/char_module.h"
#include "account/char_tables.h"
#include "host/ops_scene.h"
#include "model/char_data.h"
#include "model/dungeon_table.h"
#include "runtime/logic.h"

namespace qm {
namespace {

constexpr const char* kSheet = "uitexture/QMUpgrade.plist";
constexpr const char* kDestructor = "MsgQMCharUpgradeDestructor";
constexpr const char* kContext = "升级";
constexpr std::int64_t kFirstShownAbove = 10;
// The first panel grows by this much per extra attribute line, and the last panel shrinks by the
// same amount.
constexpr double kStep = 25;
constexpr double kLine = 35;
constexpr double kDigitGap = 49;
constexpr const char* kSeparator = "    ";

// The panels' centre column and heights inside the window's group (centred on the window).
constexpr double kPanelX = 60;
constexpr double kPanelW = 520;
constexpr double kAttrTop = 130;
constexpr double kAttrH = 90;
constexpr double kDungeonH = 150;
constexpr double kFeatureH = 110;
constexpr double kGap = 8;

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += kSeparator;
    out += parts[i];
  }
  return out;
}

}  // namespace

// The default answer ignores the character id and comes from the record. The lambda reads L, which
// is initialised after this slot, so the slot must not be called before construction is done.
CharUpgrade::CharUpgrade(Logic& logic)
    : _get_scene_player("_get_scene_player",
                        [this](std::int64_t) -> std::optional<std::int64_t> {
                          if (!L.g.globalFinishCreatedLeadChar) return std::nullopt;
                          return L.golbalCharData().avatarId;
                        }),
      L(logic) {}

void CharUpgrade::init() {
  L.handlers.add("QMCharShowUpgradeView", [this] { QMCharShowUpgradeView(); });
  L.handlers.add(kDestructor, [this](int id) { MsgQMCharUpgradeDestructor(id); });
}

// A class without a row in the table gives an empty list; the window then has no attribute lines
// and keeps its smallest first panel.
std::vector<UpgradeAttrRow> CharUpgrade::attribute_rows(std::int64_t classId) const {
  std::vector<UpgradeAttrRow> rows;
  const auto* g = data_charconf::job_base(classId);
  if (!g) return rows;
  const CharData& d = L.golbalCharData();
  // The order of this array is the order on screen, since the window fills its places from it one
  // by one.
  const struct {
    const char* text;
    std::int64_t value;
    int growth;
  } all[] = {
      {"物攻", d.attack, g->AtkLvlup},   {"物防", d.defense, g->DefLvlup},
      {"法攻", d.mAttack, g->MatkLvlup}, {"法防", d.mDefense, g->MdefLvlup},
      {"爆击值", d.crit, g->CritLvlup},  {"格挡值", d.block, g->ParryLvlup},
      {"速度", d.speed, g->SpdLvlup},    {"生命值", d.maxHp, g->MaxHPLvlup},
  };
  for (const auto& a : all) {
    if (a.growth != 0) rows.push_back({L.NSLocalizedString(a.text, kContext), a.value, a.growth});
  }
  return rows;
}

void CharUpgrade::QMCharShowUpgradeView() {
  // The record must already hold the new level when the host calls: 10 is still refused, 11 is the
  // first to pass.
  if (L.golbalCharData().lv <= kFirstShownAbove) return;
  L.ui.openYouLayerForDeque(
      UIdequetypeTable::upgradePromptView,
      [this](int key, std::span<const Value>) { QMMsgCharShowUpgradeView(key); });
}

void CharUpgrade::QMMsgCharShowUpgradeView(int queueKey) {
  charUpgradeCloseKey = queueKey;
  if (L.g.globalCharObjectId) L.host.scene.CQMStopMove(*L.g.globalCharObjectId);
  std::optional<std::int64_t> templateId = _get_scene_player(L.g.globalCharId);
  // No figure (a battle, a scene change): no window; the queue drops the entry at its time-out.
  if (!templateId) return;

  Host& h = L.host;
  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMNewTouchCloseSprite();
  // The destructor handler compares against this id to tell the current window from an older one
  // still standing.
  charUpgrade = root;
  h.CQMsetScriptDestructor(root, kDestructor);
  h.CQMCreateSceneMask(root);
  h.CQMAddSpriteToInterFaceLayer(root);
  build(root, *templateId);
}

void CharUpgrade::build(int root, std::int64_t templateId) {
  Ui& ui = L.ui;
  Host& h = L.host;
  const CharData& d = L.golbalCharData();
  const std::int64_t level = d.lv;

  // Everything below hangs on this group, so all positions are offsets from the window's centre,
  // with y growing upwards.
  int group = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(group, 0.5, 0.5);
  h.CQMSetSpritePosition(group, L.g.win.globalWinCenterX, L.g.win.globalWinCenterY);
  h.CQMAddSpriteToSprite(root, group, std::nullopt, std::nullopt);

  const std::vector<UpgradeAttrRow> attrs = attribute_rows(d.classId);
  // Two attributes share a line, so 5 rows need a third line and 7 a fourth. With 3 rows the panel
  // tops are 130, 32 and -126; with 5 rows they are 130, 7 and -151. The last panel loses what the
  // first gains, so the bottom edge stays at -236 in both cases.
  const double steps = attrs.size() >= 7 ? 2 : attrs.size() >= 5 ? 1 : 0;
  const double attrH = kAttrH + steps * kStep;
  const double dungeonTop = kAttrTop - attrH - kGap;
  const double featureTop = dungeonTop - kDungeonH - kGap;
  const double featureH = kFeatureH - steps * kStep;

  // Three panels, each a picture and its vertical mirror meeting at the panel's middle.
  auto panel = [&](double top, double height) {
    int node = h.CQMSpriteNew(false);
    h.CQMSetSpritePosition(node, kPanelX, top - height / 2);
    h.CQMAddSpriteToSprite(group, node, std::nullopt, std::nullopt);
    int upper = ui._uiCreatePicture("upgrade_bg.png", node, 0.5, 0, 0, 0);
    int lower =
        ui._uiCreatePicture("upgrade_bg.png", node, 0.5, 1, 0, 0, 0, false, {}, false, true);
    // Stretched to the panel's size, whatever the picture's.
    const Point pic = h.CQMGetSpriteConSize(upper);
    for (int half : {upper, lower}) {
      // A picture without a size keeps its scale, which avoids a division by zero.
      if (pic.x > 0) h.CQMSetSpriteScaleX(half, kPanelW / pic.x);
      if (pic.y > 0) h.CQMSetSpriteScaleY(half, height / 2 / pic.y);
    }
    return node;
  };
  panel(kAttrTop, attrH);
  panel(dungeonTop, kDungeonH);
  panel(featureTop, featureH);

  // Header: the level in large digits kept centred on one point, then the battle power.
  ui._uiCreatePicture("upgrade_title_bg.png", group, 0.5, 0.5, kPanelX, 235);
  // A negative level is shown as 0, so there is at least one digit and the size() - 1 below cannot
  // wrap.
  const std::string digits = std::to_string(level < 0 ? 0 : level);
  // For level 11 the digits stand at 35.5 and 84.5, whose middle is kPanelX.
  const double firstX = kPanelX - kDigitGap * static_cast<double>(digits.size() - 1) / 2;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    ui._uiCreatePicture(std::string("upgrade_num_") + digits[i] + ".png", group, 0.5, 0.5,
                        firstX + kDigitGap * static_cast<double>(i), 240);
  }
  ui._uiCreatePicture("upgrade_power_bg.png", group, 0.5, 0.5, kPanelX, 170);
  ui._uiCreatePicture("upgrade_arrow.png", group, 0.5, 0.5, kPanelX - 60, 170);
  ui._uiCreateQMLabelTTF(group, std::to_string(d.battleEff < 0 ? 0 : d.battleEff), "", 24,
                         RGBColorYellow, kPanelX - 30, 170, 0, 0.5, true);
  // The portrait follows the template the scene reported, which may differ from the one in the
  // record.
  int portrait =
      ui._uiCreatePicture(ui.getStaticDataPlayerPicbg(templateId), group, 0.5, 0.5, -300, 0);
  h.CQMSetSpriteScale(portrait, 0.8);

  // Attribute lines, two to a line, left column first.
  const double left = kPanelX - kPanelW / 2;
  for (std::size_t i = 0; i < attrs.size(); ++i) {
    // The remainder picks the column and the whole division the line: the fourth row (i = 3) lands
    // at x = 90, y = 70.
    const double x = left + 30 + static_cast<double>(i % 2) * (kPanelW / 2);
    const double y = kAttrTop - 25 - static_cast<double>(i / 2) * kLine;
    const auto& a = attrs[i];
    int text =
        ui._uiCreateQMLabelTTF(group, a.text + " " + std::to_string(a.value < 0 ? 0 : a.value), "",
                               20, RGBColorWhite, x, y, 0, 0.5);
    // Placed after the measured width of the text before it, so a longer value pushes the growth
    // to the right.
    ui._uiCreateQMLabelTTF(group, "(+" + std::to_string(a.growth) + ")", "", 20, RGBColorGreen,
                           x + ui._uiGetQMLabelTTFWidth(text), y, 0, 0.5);
  }

  // Dungeons that open at this level, in the table's order.
  std::vector<std::string> names;
  std::vector<int> ids;
  for (const auto& row : drfb::scene_battle()) {
    // Only an exact match counts. A jump from level 10 to 13 lists the dungeons of 13 and leaves
    // out those of 11 and 12.
    if (row.enter_level == level) {
      names.emplace_back(row.fb_name);
      ids.push_back(row.id);
    }
  }
  // Without new dungeons the features move up into the dungeon panel. With a first panel of 90 the
  // heading stands at y = 10 then, and at -140 when dungeons are listed.
  double featureY = dungeonTop - 22;
  if (!ids.empty()) {
    const double y = dungeonTop - 22;
    ui._uiCreateQMLabelTTF(group, L.NSLocalizedString("开放新副本:", kContext), "", 20,
                           RGBColorYellow, left + 20, y, 0, 0.5);
    ui._uiCreateQMLabelTTFWithRect(group, joined(names), "", 20, 200, 0, 1, 1, RGBColorWhite,
                                   left + 150, y + 12, 0, 1);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const double x = left + 70 + 100 * static_cast<double>(i);
      int boxId = ui._uiCreatePicture("public_iconbox.png", group, 0.5, 0.5, x, y - 75);
      // The icon is a child of its box, so its centre is half the box's own size.
      Point s = h.CQMGetSpriteConSize(boxId);
      ui._uiCreatePicture(ui.getResourcesIcon(ids[i]), boxId, 0.5, 0.5, s.x / 2, s.y / 2);
    }
    featureY = y - 150;
  }

  // Features that open at this level, shown as they stand.
  std::vector<std::string> features;
  // Many levels open no feature; the list is empty then and the heading is left out with it.
  for (auto f : data_charupgradefunc::funcs_at(level)) features.emplace_back(f);
  if (!features.empty()) {
    ui._uiCreateQMLabelTTF(group, L.NSLocalizedString("本级内开放:", kContext), "", 20,
                           RGBColorYellow, left + 20, featureY, 0, 0.5);
    ui._uiCreateQMLabelTTFWithRect(group, joined(features), "", 20, 200, 0, 1, 1, RGBColorWhite,
                                   left + 150, featureY + 12, 0, 1);
  }
}

void CharUpgrade::MsgQMCharUpgradeDestructor(int id) {
  // A window left standing past its queue time-out may close after the next one opened: only
  // the current window's end frees the queue.
  if (!charUpgrade || *charUpgrade == id || id == 0) {
    if (charUpgradeCloseKey) {
      int key = *charUpgradeCloseKey;
      // Cleared before the queue is told, so a key is handed back once at most.
      charUpgradeCloseKey.reset();
      L.ui.closeYouLayerForDeque(key);
    }
    charUpgrade.reset();
  }
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

}  // namespace qm
