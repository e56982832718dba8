/*
 * Builds, fills and closes the character window. QMCharScene() creates the objects with empty
 * texts, then fills them at once from the record for the selected character; for another one it
 * asks for the detail, and refill_from_detail() fills the window when the answer comes. The root,
 * kind, character id and object ids are shared by the methods, and an empty root means that no
 * window is open. Closing ends in QMCharSceneDestory(), reached through the host's destructor call
 * or directly when the host made none, so it has to bear being called twice.
 */
#include "account/char_screen.h"

#include <algorithm>
#include <string>

#include "account/char_module.h"
#include "account/char_record.h"
#include "account/char_tables.h"
#include "hud/guide_targets.h"
#include "hud/router.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm {
namespace {

// Loaded when the window is built and released in QMCharUIDestructor(); the two calls have to stay
// paired.
constexpr const char* kSheet = "uitexture/uiCharV2/uiCharV2.plist";
// This name and the next are both the keys init() registers and the names handed to the host, so a
// spelling changed in one place alone would cut the link.
constexpr const char* kButtonHandler = "QMCharUIButtonHandler";
constexpr const char* kDestructor = "QMCharSceneDestory";
constexpr const char* kAttrContext = "角色属性ui";
constexpr int kAssistantFunction = 41;
constexpr int kCloseGuideTarget = 161;
constexpr int kGuideInterfaceLayer = 6;  // the guide layer of screens
constexpr double kDigitWidth = 31;
constexpr double kSmallDigit = 0.7;

// The attribute grid, row by row, left cell first.
constexpr const char* kAttrNames[8] = {"生命", "格挡", "物攻", "物防",
                                       "法攻", "法防", "速度", "暴击"};

// Zero is a known value and shows as "0"; negative values alone give an empty text.
std::string known(std::int64_t v) {
  return v < 0 ? std::string() : std::to_string(v);
}

}  // namespace

CharPage char_page_from_record(const CharData& d) {
  CharPage p;
  p.name = d.name;
  p.avatarId = d.avatarId;
  p.lv = d.lv;
  p.honor = d.honor;
  p.currentExp = d.currentExp;
  p.maxExp = d.maxExp;
  p.vipLevel = d.vipLevel;
  p.maxHp = d.maxHp;
  p.block = d.block;
  p.attack = d.attack;
  p.defense = d.defense;
  p.mAttack = d.mAttack;
  p.mDefense = d.mDefense;
  p.speed = d.speed;
  p.crit = d.crit;
  p.battleEff = d.battleEff;
  return p;
}

CharPage char_page_from_detail(const Message& m) {
  // Read onto a fresh CharData and not onto the own record, so a field missing from the message
  // stays unknown and does not show the own character's value.
  CharData d = read_char_detail(m, CharData{});
  const auto* row = data_charexp::level_row(d.lv);
  // For a level without a row the page gets 0 and not -1, so the experience is still written: 400
  // points show as "400/0" with an empty bar.
  d.maxExp = row ? row->exp : 0;
  return char_page_from_record(d);
}

void CharScreen::init() {
  // The handlers and the opener below capture this, so the screen must live as long as they can be
  // called.
  L.handlers.add(kButtonHandler, [this](int id) { QMCharUIButtonHandler(id); });
  L.handlers.add(kDestructor, [this](int id) { QMCharSceneDestory(id); });
  // Without arguments the router opens the own character's window.
  L.router.register_opener(QMgameFunctionType::openCharView, [this](std::span<const Value> a) {
    // With no arguments the window is the own one, kind 1; with the id 99 alone it is kind 2. A
    // kind given explicitly is passed on as it is, and QMCharScene() refuses one outside 1 to 3.
    std::int64_t charId = a.size() > 0 ? a[0].as_int(-1) : L.g.globalCharId;
    int kind = a.size() > 1                 ? static_cast<int>(a[1].as_int(0))
               : charId == L.g.globalCharId ? char_kind::own
                                            : char_kind::other;
    auto root = QMCharScene(charId, kind);
    return root ? Value(*root) : Value();
  });
}

std::optional<int> CharScreen::QMCharScene(std::int64_t charId, int kind) {
  // Tested before anything is closed, so a refused kind leaves a standing window untouched. The
  // test relies on own being the lowest and bag the highest kind.
  if (kind < char_kind::own || kind > char_kind::bag) {
    L._LogInfo("【Warning】", "角色界面类型无效：" + std::to_string(kind));
    return std::nullopt;
  }
  // One window at a time: a window still standing goes first, without its way back.
  if (root_) {
    // The old window must be down completely before the new one is built: its teardown clears
    // root_ and ui_ and releases the sheet, which would hit the new window if it ran later. The id
    // is copied because the teardown empties root_.
    int old = *root_;
    L.ui._uiRemoveFromParent(old);
    if (root_ && *root_ == old) QMCharSceneDestory(old);  // a host that freed nothing
  }
  int root = QMCharUICreate(kind);
  L.host.CQMsetScriptDestructor(root, kDestructor);
  // These three are set before any filling, since the partner box and the page return at once
  // without a root, and both look at kind_.
  root_ = root;
  kind_ = kind;
  char_id_ = charId;
  if (kind == char_kind::own) {
    UsingPartners p = services.QMPartnerGetUsingPartner();
    QMCharPartnerInfoCreate(p.demonId, p.demonLv, p.fairyId, p.fairyLv);
  }
  // Decided by the character and not by the kind, so the bag's header for the selected character
  // is also filled at once from the record. For another character the texts stay empty until the
  // detail arrives.
  if (charId == L.g.globalCharId) {
    QMCharUISetPageWithData(char_page_from_record(L.golbalCharData()));
  } else {
    L.character.record.getCharDetaiInfo(charId);
  }
  services.GetEquipList(charId, root, kind);
  return root;
}

int CharScreen::QMCharUICreate(int kind) {
  Ui& ui = L.ui;
  Host& h = L.host;
  // Drops the ids of an earlier window, so that parts this kind does not build stay none and are
  // skipped later.
  ui_ = CharScreenObjects{};
  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMCreateSceneBgPic("");
  h.CQMCreateSceneMask(root);

  // The standard big window, a little lower than the screen and raised clear of the bottom.
  UiPair big = ui.ShowPublicSceneBigBox(root);
  h.CQMSetSpriteScaleY(big.first, 0.9443671766342142);
  h.CQMSetSpritePosition(big.first, 0, 23);
  ui._uiCreatePicture("uiCharV2_line.png", root, 1, 0.5, 512, 665);
  ui._uiCreatePicture("uiCharV2_line.png", root, 0, 0.5, 512, 665, 0, false, {}, true);
  // The figure stands between the two columns of worn equipment, feet down.
  int figure = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(figure, 0.5, 0);
  h.CQMSetSpritePosition(figure, 256, 150);
  h.CQMAddSpriteToSprite(root, figure, 1, std::nullopt);
  ui_.figure = figure;

  // Name, level, VIP level and prestige at the top left.
  ui_.name = ui._uiCreateQMLabelTTF(root, "", "", 24, RGBColorWhite, 200, 695, 1, 0.5, true);
  ui_.level = ui._uiCreateQMLabelTTF(root, "", "", 24, RGBColorYellow, 210, 695, 0, 0.5, true);
  ui_.vip_flag = ui._uiCreatePicture("public_vip_flag_0.png", root, 0, 0.5, 290, 695);
  ui._uiCreatePicture("public_honorflag.png", root, 0, 0.5, 60, 645);
  int honorBar = ui._uiCreatePicture("uiCharV2_honor_bg.png", root, 0, 0.5, 100, 645);
  // Ten units inside the bar's right end: for a bar 150 wide that is 100 + 150 - 10 = 240. The
  // text is anchored at its right edge there.
  double honorRight = 100 + h.CQMGetSpriteConSize(honorBar).x - 10;
  ui_.honor = ui._uiCreateQMLabelTTF(root, "", "", 20, RGBColorWhite, honorRight, 645, 1, 0.5);

  // The experience bar across the bottom, its value centred on it.
  ui._uiCreatePicture("uiCharV2_exp_bg.png", root, 0.5, 0.5, 512, 70);
  ui_.exp_bar =
      ui.ShowProgressBarWith3Part("uiCharV2_exp.png", 512, 70, 0.5, 0.5, 900, 8, 16, 8, root, 0);
  ui_.exp_value =
      ui._uiCreateQMLabelTTF(root, "", "", 20, RGBColorWhite, 512, 70, 0.5, 0.5, true, 2);

  // For the bag these ids stay none, which is why the page stops early for that kind.
  if (kind != char_kind::bag) {
    ui_.power_flag = ui._uiCreatePicture("public_char_Power_flag.png", root, 0, 0.5, 560, 620);
    int panel = ui._uiCreateScale9Sprite(540, 590, 0, 1, 440, 210, "uiCharV2_att_bg.png", root);
    ui_.att_panel = panel;
    for (int i = 0; i < 8; ++i) {
      // Two columns and four rows, counted from the panel's top: cell 0 lies at 15, 180, cell 1 at
      // 230, 180 and cell 7 at 230, 30.
      const double x = 15 + (i % 2) * 215;
      const double y = 210 - 30 - (i / 2) * 50;
      ui._uiCreatePicture("uiCharV2_att_value_bg.png", panel, 0, 0.5, x, y);
      int name = ui._uiCreateQMLabelTTF(panel, L.NSLocalizedString(kAttrNames[i], kAttrContext), "",
                                        20, RGBColorYellow, x + 10, y, 0, 0.5);
      // The value starts behind the measured name, since a translated name may have another width:
      // for one 40 wide in the left column, 25 + 40 + 12 = 77.
      const double after = x + 10 + ui._uiGetQMLabelTTFWidth(name) + 12;
      ui_.attr_values[i] =
          ui._uiCreateQMLabelTTF(panel, "", "", 20, RGBColorWhite, after, y, 0, 0.5);
    }
  }

  if (kind == char_kind::own) {
    int improve = ui._creatUi_Button("uiCharV2_button_improve.png", "", root, kButtonHandler, 0.5,
                                     0.5, 900, 690);
    // Changes how the button is set up, not what a tap does: the button handler passes the request
    // to the router without testing this state again.
    if (!L.ui.neighbours.QMGetFunctonOpenState(kAssistantFunction)) {
      h.CQMSetSpriteGray(improve, true);
      h.CQMButtonEnable(improve, 1);
    }
    ui_.improve = improve;
  }
  int close = ui._creatUi_Button("button/btnclose_%03d.png", "", root, kButtonHandler, 1, 1, 1010,
                                 758, {}, 2);
  ui_.close = close;
  // The bag alone registers its close button with the guide; the teardown deletes the target by
  // the button's id for all kinds.
  if (kind == char_kind::bag) {
    L.guide.QMGuideRegTargetWithObjId(close, kCloseGuideTarget, kGuideInterfaceLayer, root);
  }
  return root;
}

void CharScreen::QMCharUISetPageWithData(const CharPage& p) {
  if (!root_) return;
  Ui& ui = L.ui;
  Host& h = L.host;
  const int root = *root_;
  if (ui_.figure) {
    h.CQMSpriteLoadFrame(*ui_.figure, ui.getStaticDataPlayerBagPic(p.avatarId), std::nullopt);
  }
  ui._uiSetQMLabelTTFString(ui_.name, p.name);
  ui._uiSetQMLabelTTFString(ui_.level, p.lv < 0 ? std::string() : "LV" + std::to_string(p.lv));
  ui._uiSetQMLabelTTFString(ui_.honor, known(p.honor));
  // Both numbers must be known, otherwise the text would show a -1. 400 of 1000 fills the bar to
  // 0.4, a maximum of 0 avoids the division, and points beyond the maximum stop at a full bar.
  if (p.currentExp >= 0 && p.maxExp >= 0) {
    ui._uiSetQMLabelTTFString(ui_.exp_value,
                              std::to_string(p.currentExp) + "/" + std::to_string(p.maxExp));
    double f = p.maxExp > 0 ? static_cast<double>(p.currentExp) / static_cast<double>(p.maxExp) : 0;
    if (ui_.exp_bar) h.CQMProgressBarSetPercent(*ui_.exp_bar, std::clamp(f, 0.0, 1.0));
  } else {
    ui._uiSetQMLabelTTFString(ui_.exp_value, "");
    if (ui_.exp_bar) h.CQMProgressBarSetPercent(*ui_.exp_bar, 0);
  }
  // The digits are separate sprites, so the old figure is removed and built anew; otherwise a
  // refill would draw the new number over the old one.
  if (ui_.vip_figure) ui._uiRemoveFromParent(ui_.vip_figure);
  ui_.vip_figure = vip_figure(std::max<std::int64_t>(0, p.vipLevel), root);

  if (kind_ == char_kind::bag) return;
  // The order must match kAttrNames, because index i joins a value to the label built beside it.
  const std::int64_t values[8] = {p.maxHp,   p.block,    p.attack, p.defense,
                                  p.mAttack, p.mDefense, p.speed,  p.crit};
  for (int i = 0; i < 8; ++i) ui._uiSetQMLabelTTFString(ui_.attr_values[i], known(values[i]));
  if (ui_.power_figure) ui._uiRemoveFromParent(ui_.power_figure);
  ui_.power_figure = QMCharFightNumCreate(p.battleEff, root);
}

void CharScreen::refill_from_detail(std::int64_t charId, const Message& m) {
  // An answer may come after the window was closed or now shows somebody else; it is dropped then.
  if (!root_ || !char_id_ || *char_id_ != charId) return;
  QMCharUISetPageWithData(char_page_from_detail(m));
}

int CharScreen::vip_figure(std::int64_t vipLevel, int parent) {
  Host& h = L.host;
  int node = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(node, 0, 0.5);
  // Digits are placed by their measured widths, each starting where the one before ends, and the
  // sum becomes the node's width.
  double x = 0;
  for (char c : std::to_string(vipLevel)) {
    std::string pic = std::string("publicNum_00_1_") + c + ".png";
    int d = L.ui._uiCreatePicture(pic, node, 0, 0.5, x, 0);
    x += h.CQMGetSpriteConSize(d).x;
  }
  h.CQMSpriteSetContentSize(node, x, 0);
  // 290 is the left edge given to the VIP flag when the window was built, so the two numbers must
  // change together. With a flag 50 wide the figure starts at 290 + 50 + 4 = 344.
  double flagRight = 290;
  if (ui_.vip_flag) flagRight += h.CQMGetSpriteConSize(*ui_.vip_flag).x;
  h.CQMSetSpritePosition(node, flagRight + 4, 695);
  h.CQMAddSpriteToSprite(parent, node, std::nullopt, std::nullopt);
  return node;
}

int CharScreen::QMCharFightNumCreate(std::int64_t power, int parent) {
  Host& h = L.host;
  // An unknown power of -1 is drawn as 0, unlike the texts, which stay empty. The string holds at
  // least one digit, so the unsigned size() - 1 below cannot wrap.
  const std::string digits = std::to_string(std::max<std::int64_t>(0, power));
  int node = h.CQMSpriteNew(false);
  h.CQMSetSpriteAnchorPoint(node, 0, 0);
  for (std::size_t i = 0; i < digits.size(); ++i) {
    std::string pic = std::string("publicNum_00_") + digits[i] + ".png";
    if (i == 0) {
      L.ui._uiCreatePicture(pic, node, 0, 0, 0, 0);
    } else {
      // The first digit is full size and the rest are scaled to 0.7, a step of 21.7. For 1500 the
      // digits start at 0, 31, 52.7 and 74.4, the width is 96.1 and the node goes to x 883.9.
      int d = L.ui._uiCreatePicture(pic, node, 0, 0,
                                    kDigitWidth + (i - 1) * kDigitWidth * kSmallDigit, 0);
      h.CQMSetSpriteScale(d, kSmallDigit);
    }
  }
  const double width =
      kDigitWidth + kSmallDigit * kDigitWidth * static_cast<double>(digits.size() - 1);
  h.CQMSpriteSetContentSize(node, width, 0);
  // Right-aligned: the figure ends at the same place whatever its length.
  h.CQMSetSpritePosition(node, 980 - width, 605);
  h.CQMAddSpriteToSprite(parent, node, std::nullopt, std::nullopt);
  return node;
}

void CharScreen::QMCharPartnerInfoCreate(std::optional<std::int64_t> demonId, std::int64_t demonLv,
                                         std::optional<std::int64_t> fairyId,
                                         std::int64_t fairyLv) {
  if (!root_ || kind_ == char_kind::bag || (!demonId && !fairyId)) return;
  Ui& ui = L.ui;
  // A second call replaces the box instead of laying another one over it.
  if (ui_.partner_box) ui._uiRemoveFromParent(ui_.partner_box);
  int box = ui._uiCreateScale9Sprite(540, 370, 0, 1, 440, 230, "uiCharV2_att_bg.png", *root_);
  ui_.partner_box = box;
  ui._uiCreatePicture("uiCharV2_partner_title.png", box, 0.5, 1, 220, 222);
  // The centres 110 and 330 are the middles of the two halves of the 440 wide box; a partner keeps
  // its side when the other place is empty.
  if (demonId) partner_entry(box, *demonId, demonLv, 110, 120);
  if (fairyId) partner_entry(box, *fairyId, fairyLv, 330, 120);
}

// These two defaults need the logic, so they are set here and not beside the members. They look up
// logic.ui only when called, and keep a reference, so the logic must outlive the services.
CharScreenServices::CharScreenServices(Logic& logic)
    : QMPartnerGetPartnerIcon("QMPartnerGetPartnerIcon",
                              [&logic](std::int64_t id) { return logic.ui.getResourcesIcon(id); }),
      QMPartnerGetPartnerName("QMPartnerGetPartnerName",
                              [&logic](std::int64_t id) { return logic.ui.getResourcesName(id); }) {
}

void CharScreen::partner_entry(int parent, std::int64_t id, std::int64_t level, double x,
                               double y) {
  Ui& ui = L.ui;
  Host& h = L.host;
  std::string icon = services.QMPartnerGetPartnerIcon(id);
  std::string name = services.QMPartnerGetPartnerName(id);
  int pic = ui._uiCreatePicture(icon, parent, 0.5, 0.5, x, y);
  // The frame hangs on the picture and the badge on the frame, so each position is in its parent's
  // own coordinates and has to be worked out from the parent's measured size.
  Point size = h.CQMGetSpriteConSize(pic);
  int frame = ui._uiCreatePicture("quality_box_001.png", pic, 0.5, 0.5, size.x / 2, size.y / 2);
  Point fsize = h.CQMGetSpriteConSize(frame);
  int badge = ui._uiCreatePicture("uiCharV2_partner_lv_bg.png", frame, 1, 0, fsize.x, 0);
  Point bsize = h.CQMGetSpriteConSize(badge);
  ui._uiCreateQMLabelTTF(badge, std::to_string(std::max<std::int64_t>(0, level)), "", 16,
                         RGBColorWhite, bsize.x / 2, bsize.y / 2, 0.5, 0.5);
  // Below the picture, whatever its height: with a picture 80 high at y 120 the name is centred at
  // 120 - 40 - 14 = 66.
  ui._uiCreateQMLabelTTF(parent, name, "", 18, RGBColorWhite, x, y - size.y / 2 - 14, 0.5, 0.5);
}

void CharScreen::QMCharUIButtonHandler(int buttonId) {
  // An id is compared only when that button was built, so in kinds without the improve button this
  // branch is never taken.
  if (ui_.improve && buttonId == *ui_.improve) {
    L.router.QMgameOpenOneFunction(QMgameFunctionType::openHelper);
    QMCharUIRemove();
    return;
  }
  if (ui_.close && buttonId == *ui_.close) QMCharUIRemove();
}

void CharScreen::QMCharUIRemove() {
  if (!root_) return;
  const int root = *root_;
  // Kept before the removal, because the teardown sets kind_ to 0 and the way back below still
  // depends on it.
  const int kind = kind_;
  L.ui._uiRemoveFromParent(root);
  // A host that frees the root without calling its destructor still leaves the window closed.
  if (root_ && *root_ == root) QMCharSceneDestory(root);
  // Runs after the window is down, and for another player's window only. A window replaced through
  // QMCharScene() does not pass here, so it takes no way back.
  if (kind == char_kind::other) L.character.playerInfo.QMPIGoback();
}

void CharScreen::QMCharSceneDestory(int) {
  // Makes a second call harmless, whether the host or the code comes first. The id passed in is
  // not used.
  if (!root_) return;
  // Must come before kind_ is cleared, or another player's window could no longer be told from the
  // rest.
  if (kind_ == char_kind::other) L.character.playerInfo.QMPIScriptDestructor(0);
  QMCharUIDestructor();
  kind_ = 0;
  char_id_.reset();
}

void CharScreen::QMCharUIDestructor() {
  // The target is deleted first, since the button's id is lost once ui_ is reset.
  if (ui_.close) L.guide.QMGuideDeleteTargetWithObjId(*ui_.close);
  root_.reset();
  ui_ = CharScreenObjects{};
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

}  // namespace qm
