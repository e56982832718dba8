// The mount screen: the list of mounts, the chosen mount's figure with its name and speed, the
// ten training lights with the gain tip, the attributes with stage and level, the cost line and
// the action button, the skills with their tip; and the controls and results that change them.
#include <algorithm>

#include "account/screens.h"
#include "growth/mounts.h"
#include "host/ops_battle.h"
#include "host/ops_growth.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "items/item_tables.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace {
constexpr const char* kTag = "【坐骑】";
constexpr const char* kSheet = "uitexture/zuoqi/zuoqi.plist";
constexpr const char* kCloseBtn = "button/btnclose_00%d.png";
constexpr int kGuideInterfaceLayer = 6;
// draw() goes back to this mount whenever it runs, so a data reply on an open screen also resets
// the choice to it.
constexpr int kFirstMount = 40000;
constexpr int kTrainGate = 0;

// The layout, in the design space.
constexpr double kCentreX = 512, kCentreY = 470;
constexpr double kListX = 117, kInfoX = 907;
// The lights stand far enough under the speed line (150 below the centre) that the gain tip,
// 55 above the next light, stays clear of it, and above the cost line.
constexpr double kLightX = 287, kLightY = 230;
constexpr double kCostY = 175;
constexpr double kButtonY = 100;
constexpr double kPropTop = 580;
constexpr double kSkillTop = 300;

// Turns a factor into a whole percent without the sign. Adding 0.5 before the cast rounds to the
// nearest: 1.256 gives 126.1, cut to "126".
std::string speed_percent(double moveSpend) {
  return std::to_string(static_cast<int>(moveSpend * 100 + 0.5));
}

// The source row of an item: the item table's, else the mount materials'.
const SourceRow* source_of(std::int64_t itemId) {
  // The description column holds the source id as text. The mount materials are asked when the
  // item table has no row at all, not when its row has an empty description.
  std::string desc;
  if (const ItemRow* r = data_item_Item(itemId)) {
    desc = r->item_desc;
  } else if (const MountMaterialRow* m = mount_material(itemId)) {
    desc = m->item_desc;
  }
  if (desc.empty()) return nullptr;
  // stoll throws on text that does not start with a number and on one too large; both count as no
  // source.
  try {
    return data_item_source(std::stoll(desc));
  } catch (...) {
    return nullptr;
  }
}
}  // namespace

// ---- Opening and closing ----------------------------------------------------------------------

void Mounts::QMZuoqiOpen() {
  if (zuoqi_data.open) return;
  create();
}

// Builds the parts that do not depend on the chosen mount, then either draws the rest or asks for
// the mount data first. The open flag is set at the start, since draw() does nothing without it.
void Mounts::create() {
  auto& ui = L.ui;
  zuoqi_data.open = true;
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  // The root carries the destructor's name, so the state below is cleared however the host comes
  // to free the root, not just through the close button.
  int root = L.host.CQMCreateSceneBgPic("QMZuoqiDestructor");
  zuoqi_obj = {};
  zuoqi_obj.scene = root;
  L.host.CQMCreateSceneMask(root);
  UiPair bg = L.account_screens.settings.QMCreateBgBy9(980, 670);
  zuoqi_obj.panel = bg.first;
  L.host.CQMAddSpriteToSprite(root, bg.first, std::nullopt, std::nullopt);
  ui._uiCreatePicture("zuoqi_title.png", root, 0.5, 0.5, 512, 710);
  zuoqi_obj.close =
      ui._creatUi_Button(kCloseBtn, "", root, "QMZuoqiCloseBtn", 0.5, 0.5, 985, 700, {}, 2);
  L.guide.QMGuideRegTargetWithObjId(zuoqi_obj.close, 167, kGuideInterfaceLayer);
  ui._uiCreatePicture("zuoqi_line.png", root, 0.5, 0.5, kCentreX, kCostY + 30);
  zuoqi_obj.listbox =
      ui._uiCreateScale9Sprite(kListX, 370, 0.5, 0.5, 165, 620, "public_scheduleBox.png", root);
  zuoqi_obj.infobox =
      ui._uiCreateScale9Sprite(kInfoX, 370, 0.5, 0.5, 165, 620, "public_scheduleBox.png", root);
  // The info panel: the heading, stage and level words, the note, the skill heading.
  ui._uiCreatePicture("zuoqi_back.png", root, 0.5, 0.5, kInfoX, 672);
  ui._uiCreateQMLabelTTF(root, text(5), "", 22, RGBColorYellow, kInfoX, 672, 0.5, 0.5);
  zuoqi_obj.stageWord = ui._uiCreatePicture("zuoqi_jie.png", root, 0, 0.5, kInfoX - 35, 630);
  zuoqi_obj.levelWord = ui._uiCreatePicture("zuoqi_ji.png", root, 0, 0.5, kInfoX + 35, 630);
  ui._uiCreatePicture("public_uiMsgBroad_line.png", root, 0.5, 0.5, kInfoX, 602);
  ui._uiCreateQMLabelTTFWithRect(root, text(6), "Helvetica", 20, 150, 55, 0, 1, RGBColorYellow,
                                 kInfoX, 440, 0.5, 0.5);
  ui._uiCreatePicture("public_uiMsgBroad_line.png", root, 0.5, 0.5, kInfoX, 405);
  ui._uiCreatePicture("zuoqi_back.png", root, 0.5, 0.5, kInfoX, 380);
  ui._uiCreatePicture("zuoqi_skill.png", root, 0.5, 0.5, kInfoX, 380);
  ui._uiCreatePicture("public_uiMsgBroad_line.png", root, 0.5, 0.5, kInfoX, 355);
  // Without data there is no list to draw yet; the request goes out and the frame stays up without
  // its mount parts until draw() runs.
  if (!zuoqi_data.init) {
    QMZQGetRideData_C2S();
    return;
  }
  draw();
}

// Draws the parts that depend on the data, in a fixed order. scroll() comes first because the
// selection effect and the badges hang on its list buttons, and btn() comes before itemDesc(),
// which greys the button btn() has made.
void Mounts::draw() {
  if (!zuoqi_data.open || zuoqi_obj.scene == 0) return;
  scroll();
  zuoqi_data.chooseId = kFirstMount;
  if (MountRecord* r = chosen()) {
    zuoqi_data.selectEffect =
        neighbours.QMShowSmithyCheckSelcetBoxEffect(r->btn, zuoqi_data.selectEffect);
  }
  showChoose();
  light();
  btn();
  property();
  itemDesc();
  zqSkill();
  operating();
}

void Mounts::QMZuoqiCloseBtn(int) {
  if (!zuoqi_data.open) return;
  zuoqi_data.open = false;
  // The id is copied because the destructor, which may run inside the removal, resets zuoqi_obj.
  int root = zuoqi_obj.scene;
  L.ui._uiRemoveFromParent(root);
  // The destructor has run when the host freed the root; run it here when it did not.
  if (zuoqi_obj.scene != 0) QMZuoqiDestructor(root);
}

// Brings the screen state back to what create() expects. Mount records survive with their levels
// and stages; widget ids do not, as they name freed objects.
void Mounts::QMZuoqiDestructor(int) {
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  // However the root went (its close button, a layer reset), the screen is closed now; else
  // it could never open again.
  zuoqi_data.open = false;
  zuoqi_data.selectEffect = 0;
  zuoqi_data.chooseId.reset();
  zuoqi_data.nowShowlight.reset();
  zuoqi_data.lightbox = false;
  zuoqi_data.skill.clear();
  // Guide targets are registered by object id outside this class, so they are taken back here,
  // before the ids are lost in the reset below.
  for (int guided : {zuoqi_obj.close, zuoqi_obj.chooseBtn, zuoqi_obj.btn}) {
    if (guided != 0) L.guide.QMGuideDeleteTargetWithObjId(guided);
  }
  for (const auto& o : zuoqi_obj.skill) L.guide.QMGuideDeleteTargetWithObjId(o.btn);
  // This also empties itemDesc, and itemDescHeld() refuses to work on anything but four labels, so
  // a stale shownStep_ does no harm after closing.
  zuoqi_obj = {};
  zuoqi_property.clear();
  zuoqi_jieji.clear();
  zuoqi_opertating.clear();
  for (auto& [id, r] : zuoqi_data.list) r.btn = r.text = 0;
}

// ---- Parts of the screen ----------------------------------------------------------------------

void Mounts::scroll() {
  auto& ui = L.ui;
  // A list drawn again (a data reply while open) takes its effect and badges with the old one.
  if (zuoqi_obj.view != 0) ui._uiRemoveFromParent(zuoqi_obj.view);
  zuoqi_data.selectEffect = 0;
  zuoqi_opertating.clear();
  int view = ui._uiCreateUiSlide(zuoqi_obj.scene, kListX - 82.5, 370 - 293.5, 0, 0, 165, 587, false,
                                 true, 1);
  zuoqi_obj.view = view;
  int content = L.host.CQMSpriteNew(false);
  zuoqi_obj.content = content;
  ui._uiSlideAddChild(view, content);
  // Four rows of 147 fit in the view of 587, so the slide range grows from the fifth mount on: six
  // mounts give (6 - 4) * 147 = 294.
  if (zuoqi_data.zqNumber > 4) ui._uiSlideSetRect(view, 0, 0, 0, (zuoqi_data.zqNumber - 4) * 147);
  for (auto& [id, r] : zuoqi_data.list) {
    // Index 1 is the top row at 90 + 3 * 147 = 531. Index 5 lands at -57, below the view, and is
    // reached by sliding.
    double y = 90 + (4 - r.index) * 147;
    ui._uiCreatePicture("zuoqi_box.png", content, 0.5, 0.5, 82, y + 10);
    r.btn = ui._creatUi_Button(r.icon, "", content, "QMZuoqiClickListBtn", 0.5, 0.5, 82, y + 10);
    ui._uiCreateQMLabelTTF(content, r.name, "", 24, RGBColorWhite, 82, y - 48, 0.5, 0.5);
    // The lock picture's id is kept for a locked mount alone; QMZQClickLockBtnHandle takes 0 to
    // mean there is nothing to remove.
    r.text = 0;
    if (!r.open) {
      double w = L.host.CQMGetSpriteConSizeW(r.btn);
      r.text = ui._uiCreatePicture("zuoqi_lock.png", r.btn, 0.5, 0, w / 2, 0, 5);
    }
  }
}

// The figure's button is made once per opening and kept, as its picture is the same for every
// mount; just the figure and texts on it change.
void Mounts::showChoose() {
  auto& ui = L.ui;
  if (zuoqi_obj.chooseBtn == 0) {
    zuoqi_obj.chooseBtn = ui._creatUi_Button("zuoqi_box2.png", "", zuoqi_obj.scene,
                                             "QMZuoqiClickChooseBtn", 0.5, 0.5, kCentreX, kCentreY);
    L.guide.QMGuideRegTargetWithObjId(zuoqi_obj.chooseBtn, 166, kGuideInterfaceLayer);
  }
  if (zuoqi_data.chooseId) playChooseAni(*zuoqi_data.chooseId);
}

// Shows the figure, name and speed of a mount. The movie object and the two labels are created on
// the first call and updated by later ones, so this also serves as the refresh after a ride
// change.
void Mounts::playChooseAni(int id) {
  auto& ui = L.ui;
  const MountRecord* r = record(id);
  if (!r) return;
  if (zuoqi_obj.chooseObj == 0) {
    zuoqi_obj.chooseObj = L.host.battle.CQMCharMovieNew("", 0, 1, 1);
    L.host.CQMAddSpriteToSprite(zuoqi_obj.chooseBtn, zuoqi_obj.chooseObj, 2, std::nullopt);
  }
  const ResFigureRow* row = resourceConf_fabao(id);
  // A mount without a figure row, or whose row names no animation, falls back to action set 5001.
  int set = row && row->animation ? *row->animation : 5001;
  const ActionSet* s = charAnimConf(set);
  auto it = s ? s->find("stand") : ActionSet::const_iterator();
  // The iterator is compared only when the set exists, as a default one belongs to no container. A
  // negative entry counts as having no animation.
  const BasicAnim* a = s && it != s->end() && it->second >= 0 ? basicAnimConf(it->second) : nullptr;
  if (a) {
    double scale = row && row->scale ? *row->scale : 1;
    // The table's frameSpeed is divided by 1000 before it goes to the host: 120 becomes 0.12.
    L.host.battle.CQMCharMovieLoadMovieWithPath(zuoqi_obj.chooseObj, a->path, a->frameCount,
                                                a->frameSpeed / 1000.0, 2, a->anchorX, a->anchorY,
                                                0, scale);
    L.host.battle.CQMCharMovieSetPostion(zuoqi_obj.chooseObj, 0, -10);
  } else {
    // A missing animation does not stop the method; the name and speed below still change to the
    // new mount.
    L._LogInfo(kTag, "mount " + std::to_string(id) + " has no stand animation");
  }
  std::string name = QMZQGetNameById(id) + (r->use == 1 ? text(27) : "");
  std::string speed = text(3) + text(1) + speed_percent(QMZQGetSpeedById(id)) + text(2);
  if (zuoqi_obj.name == 0) {
    zuoqi_obj.name = ui._uiCreateQMLabelTTF(zuoqi_obj.scene, name, "", 24, RGBColorWhite, kCentreX,
                                            kCentreY + 155, 0.5, 0.5);
    zuoqi_obj.desc = ui._uiCreateQMLabelTTF(zuoqi_obj.scene, speed, "", 20, RGBColorWhite, kCentreX,
                                            kCentreY - 150, 0.5, 0.5);
  } else {
    ui._uiSetQMLabelTTFString(zuoqi_obj.name, name);
    ui._uiSetQMLabelTTFString(zuoqi_obj.desc, speed);
  }
}

// Replaces the action button by the one for the chosen mount's state: unlock, rank up or train.
// The new button is not greyed here, so callers run itemDesc() afterwards to set that from the
// material count.
void Mounts::btn() {
  auto& ui = L.ui;
  // The guide target goes before the button does, while the id still names a live object.
  if (zuoqi_obj.btn != 0) L.guide.QMGuideDeleteTargetWithObjId(zuoqi_obj.btn);
  if (zuoqi_obj.btn != 0) ui._uiRemoveFromParent(zuoqi_obj.btn);
  zuoqi_obj.btn = 0;
  const MountRecord* r = chosen();
  if (!r) return;
  if (!r->open) {
    zuoqi_obj.btn = ui._creatUi_Button("zuoqi_lock%d.png", "", zuoqi_obj.scene, "QMZQClickLockBtn",
                                       0.5, 0.5, kCentreX, kButtonY, {}, 2);
    L.guide.QMGuideRegTargetWithObjId(zuoqi_obj.btn, 163, kGuideInterfaceLayer);
  } else if (shown_level(r->lv, r->up) == 10) {
    zuoqi_obj.btn = ui._creatUi_Button("zuoqi_up%d.png", "", zuoqi_obj.scene, "QMZQClickUpBtn", 0.5,
                                       0.5, kCentreX, kButtonY, {}, 2);
  } else {
    zuoqi_obj.btn = ui._creatUi_Button("zuoqi_train%d.png", "", zuoqi_obj.scene,
                                       "QMZQClickTrainBtn", 0.5, 0.5, kCentreX, kButtonY, {}, 2);
    L.guide.QMGuideRegTargetWithObjId(zuoqi_obj.btn, 164, kGuideInterfaceLayer);
  }
}

// Matches the number of lit lights to the chosen mount's level within its stage and sets the gain
// tip over the next light. Lights are added or removed by the difference, so one training step
// creates a single picture.
void Mounts::light() {
  auto& ui = L.ui;
  int root = zuoqi_obj.scene;
  // The ten empty sockets are made once per opening. They stand 50 apart, from x 287 for the first
  // to 287 + 9 * 50 = 737 for the last.
  if (!zuoqi_data.lightbox) {
    for (int i = 0; i < 10; ++i) {
      zuoqi_obj.lightbox.push_back(
          ui._uiCreatePicture("zuoqi_lightbox.png", root, 0.5, 0.5, kLightX + 50 * i, kLightY));
    }
    zuoqi_data.lightbox = true;
  }
  auto drop_tip = [&] {
    if (zuoqi_obj.tips != 0) ui._uiRemoveFromParent(zuoqi_obj.tips);
    zuoqi_obj.tips = 0;
  };
  const MountRecord* r = chosen();
  // A locked mount shows no lights and no tip. Clearing nowShowlight makes the next unlocked mount
  // start from an empty row.
  if (!r || !r->open) {
    for (int id : zuoqi_obj.light) ui._uiRemoveFromParent(id);
    zuoqi_obj.light.clear();
    drop_tip();
    zuoqi_data.nowShowlight.reset();
    return;
  }
  int shown = shown_level(r->lv, r->up);
  if (!zuoqi_data.nowShowlight) {
    for (int id : zuoqi_obj.light) ui._uiRemoveFromParent(id);
    zuoqi_obj.light.clear();
  }
  while (static_cast<int>(zuoqi_obj.light.size()) < shown) {
    int i = static_cast<int>(zuoqi_obj.light.size());
    zuoqi_obj.light.push_back(
        ui._uiCreatePicture("zuoqi_light.png", root, 0.5, 0.5, kLightX + 50 * i, kLightY, 1));
  }
  // Runs when a mount with fewer lights is chosen or after a rank-up: going from 7 lights to 3
  // pops the last four.
  while (static_cast<int>(zuoqi_obj.light.size()) > shown) {
    ui._uiRemoveFromParent(zuoqi_obj.light.back());
    zuoqi_obj.light.pop_back();
  }
  zuoqi_data.nowShowlight = shown;
  drop_tip();
  // With all ten lit there is no next light for a tip to stand over.
  if (shown == 10) return;
  std::string label;
  std::string value = "+";
  // The gain is read from the row of the next level. The tip has room for one attribute, so the
  // loop stops at the first of the mount's base attributes which that row raises.
  if (const RideFosterRow* f = DataRide::standard().foster(r->id, r->lv + 1)) {
    for (auto [attr, base] : r->base) {
      auto it = f->fosterEffect.find(attr);
      if (it == f->fosterEffect.end()) continue;
      // Attributes 2001 and 2003 are both shown under the label of 2020 here, while property()
      // labels them one by one.
      label = property_label(attr == 2001 || attr == 2003 ? 2020 : attr);
      value += std::to_string(it->second);
      break;
    }
  }
  // With 3 lights lit the tip stands at x 287 + 150 = 437, over the fourth socket. Its bottom edge
  // is at y 230 + 55 - 20 = 265.
  zuoqi_obj.tips = ui._uiCreatePicture("public_tipsBut.png", root, 0.5, 0, kLightX + 50 * shown,
                                       kLightY + 55 - 20, 3);
  double w = L.host.CQMGetSpriteConSizeW(zuoqi_obj.tips);
  double h = L.host.CQMGetSpriteConSizeH(zuoqi_obj.tips);
  // The label ends at the tip's middle and the value starts there, so the two meet whatever their
  // widths.
  ui._uiCreateQMLabelTTF(zuoqi_obj.tips, label, "", 20, RGBColorWhite, w / 2, h / 2 + 4, 1, 0.5);
  ui._uiCreateQMLabelTTF(zuoqi_obj.tips, value, "Helvetica", 20, RGBColorGreen, w / 2, h / 2 + 4, 0,
                         0.5);
}

// Must run before property() when another mount is chosen: property() keeps existing labels and
// rewrites just their values, and the new mount may have other attributes.
void Mounts::cleanProperty() {
  for (auto [label, value] : zuoqi_property) {
    L.ui._uiRemoveFromParent(label);
    L.ui._uiRemoveFromParent(value);
  }
  zuoqi_property.clear();
}

// Draws a number from 0 to 10 as digit pictures; anything above 10 would also come out as 10.
// Pictures are anchored at their right edge, and x is moved on by 18 for the second digit.
void Mounts::digits(int n, double& x, double y) {
  auto one = [&](int d) {
    std::string pic = "zuoqi_" + std::to_string(d) + ".png";
    zuoqi_jieji.push_back(L.ui._uiCreatePicture(pic, zuoqi_obj.scene, 1, 0.5, x, y));
  };
  if (n >= 10) {
    one(1);
    x += 18;
    one(0);
  } else {
    one(n);
  }
}

// Shows each base attribute with its training bonus, then stage and level. On an empty label list
// it creates the labels; otherwise it updates the values in place, matching them by position.
void Mounts::property() {
  auto& ui = L.ui;
  const MountRecord* r = chosen();
  if (!r) return;
  // Level 0 has no training bonus, so the base values stand alone. Above it, the row's fosterProp
  // is added to the base: base 100 and 20 in the row show "+120".
  const RideFosterRow* f = r->lv > 0 ? DataRide::standard().foster(r->id, r->lv) : nullptr;
  bool fresh = zuoqi_property.empty();
  for (std::size_t i = 0; i < r->base.size(); ++i) {
    auto [attr, base] = r->base[i];
    int value = base;
    if (f) {
      auto it = f->fosterProp.find(attr);
      if (it != f->fosterProp.end()) value += it->second;
    }
    double y = kPropTop - 30.0 * static_cast<double>(i);
    std::string shown = "+" + std::to_string(value);
    if (fresh) {
      int label = ui._uiCreateQMLabelTTF(zuoqi_obj.scene, property_label(attr), "", 22,
                                         RGBColorWhite, kInfoX - 65, y, 0, 0.5);
      int v = ui._uiCreateQMLabelTTF(zuoqi_obj.scene, shown, "", 22, RGBColorGreen,
                                     kInfoX - 65 + ui._uiGetQMLabelTTFWidth(label) + 8, y, 0, 0.5);
      zuoqi_property.emplace_back(label, v);
    } else if (i < zuoqi_property.size()) {
      ui._uiSetQMLabelTTFString(zuoqi_property[i].second, shown);
    }
  }
  for (int id : zuoqi_jieji) ui._uiRemoveFromParent(id);
  zuoqi_jieji.clear();
  // A locked mount shows 0 for both, whatever its record holds.
  int stage = r->open ? r->up : 0;
  int level = r->open ? shown_level(r->lv, r->up) : 0;
  // A two-digit number starts 18 further left so that its last digit ends where a single digit
  // would: stage 10 starts at 854 and its 0 ends at 872, the same x as for stage 5.
  double x = kInfoX - 35 - (stage >= 10 ? 18 : 0);
  digits(stage, x, 630);
  x = kInfoX + 35 - (level >= 10 ? 18 : 0);
  digits(level, x, 630);
}

// The cheap path for a changed bag count: it reuses the labels itemDesc() made. On false nothing
// has been touched and the line needs a full itemDesc().
bool Mounts::itemDescHeld(const ShownStep& now) {
  // The cost line's four labels stand for one material and count needed: a bag change that moves
  // the count held sets that label and moves the one after it.
  if (!shownStep_ || zuoqi_obj.itemDesc.size() != 4 || shownStep_->mount != now.mount ||
      shownStep_->item != now.item || shownStep_->need != now.need) {
    return false;
  }
  auto& ui = L.ui;
  const std::int64_t need = now.need.value_or(0);
  const int held = zuoqi_obj.itemDesc[2];
  ui._uiSetQMLabelTTFString(held, std::to_string(now.held));
  ui._uiSetQMLabelTTFColor(held, now.held < need ? RGBColorRed : RGBColorWhite);
  // Repeats the layout of itemDesc(): start at 512 - 230 = 282 and add the widths of the first
  // three labels. Both places must use the same start, or the closing label jumps.
  double x = kCentreX - 230;
  for (int i = 0; i < 3; ++i) x += ui._uiGetQMLabelTTFWidth(zuoqi_obj.itemDesc[i]);
  L.host.CQMSetSpritePosition(zuoqi_obj.itemDesc[3], x, kCostY);
  // A short count does not grey the train button, because QMZQClickTrainBtn then offers the
  // missing items at a price.
  if (operating_step(std::nullopt).textNo != kStepTrain && zuoqi_obj.btn) {
    L.host.CQMSetSpriteGray(zuoqi_obj.btn, now.held < need);
  }
  shownStep_ = now;
  return true;
}

void Mounts::itemDesc() {
  if (!zuoqi_data.open) return;
  auto& ui = L.ui;
  for (int id : zuoqi_obj.itemDesc) ui._uiRemoveFromParent(id);
  zuoqi_obj.itemDesc.clear();
  // Dropped before the early return below, so that without a chosen mount itemDescHeld() has
  // nothing to compare with.
  shownStep_.reset();
  const MountRecord* r = chosen();
  if (!r) return;
  shownStep_ = shown_step();
  int root = zuoqi_obj.scene;
  // At the top level nothing more can be bought: one centred label replaces the four, which also
  // makes itemDescHeld() refuse, and the button goes grey.
  if (r->lv >= kMountLevelTop) {
    zuoqi_obj.itemDesc.push_back(ui._uiCreateQMLabelTTF(root, r->name + text(18), "", 22,
                                                        RGBColorWhite, kCentreX, kCostY, 0.5, 0.5));
    if (zuoqi_obj.btn) L.host.CQMSetSpriteGray(zuoqi_obj.btn, true);
    return;
  }
  MountStep s = QMZQGetOperatingInfo();
  std::int64_t need = s.need.value_or(0);
  double x = kCentreX - 230;
  // Places labels side by side by moving x on by each width. The order matters, as itemDescHeld()
  // finds the held count at index 2 and the closing text at index 3.
  auto put = [&](const std::string& t, int colour) {
    int id = ui._uiCreateQMLabelTTF(root, t, "", 20, colour, x, kCostY, 0, 0.5);
    x += ui._uiGetQMLabelTTFWidth(id);
    zuoqi_obj.itemDesc.push_back(id);
  };
  put(text(s.textNo) + s.itemName + "X" + std::to_string(need), RGBColorWhite);
  put("（" + text(16), RGBColorWhite);
  put(std::to_string(s.held), s.held < need ? RGBColorRed : RGBColorWhite);
  put(text(17) + "）", RGBColorWhite);
  if (s.textNo != kStepTrain && zuoqi_obj.btn) {
    L.host.CQMSetSpriteGray(zuoqi_obj.btn, s.held < need);
  }
}

// Rebuilds the skill column of the chosen mount. zuoqi_obj.skill and zuoqi_data.skill are filled
// in step, one entry each per skill, and a missing mount or table row leaves both empty.
void Mounts::zqSkill() {
  auto& ui = L.ui;
  for (const auto& o : zuoqi_obj.skill) {
    L.guide.QMGuideDeleteTargetWithObjId(o.btn);
    // The lock picture is a child of the button and goes with it, so it is not removed by itself.
    ui._uiRemoveFromParent(o.btn);
    ui._uiRemoveFromParent(o.frame);
    ui._uiRemoveFromParent(o.name);
  }
  zuoqi_obj.skill.clear();
  zuoqi_data.skill.clear();
  const MountRecord* r = chosen();
  const RideBaseRow* row = r ? DataRide::standard().base(r->id) : nullptr;
  if (!row) return;
  int root = zuoqi_obj.scene;
  for (auto [id, lv] : row->skill) {
    MountSkill k;
    k.id = id;
    k.lv = lv;
    const ResNamedRow* res = resourceConf_skilltree(id);
    const MountSkillRow* own = mount_skill(id);
    // The general skill table's name wins over the mount skill table's; with neither row the name
    // is empty.
    k.name = res ? res->name : own ? own->name : "";
    k.icon = QMZuoqi_getSkillIcon(id);
    k.desc = own ? own->description : "";
    // A skill's level decides the stage that opens it, by whole division: levels 0 to 9 need stage
    // 1, level 10 needs stage 2 and level 20 needs stage 3.
    k.open = r->up >= lv / 10 + 1;
    double y = kSkillTop - 120.0 * static_cast<double>(zuoqi_data.skill.size());
    Objects::Skill o;
    o.frame = ui._uiCreatePicture("public_InitiativeSkillIconBox_0.png", root, 0.5, 0.5, kInfoX, y);
    o.btn = ui._creatUi_Button(k.icon, "", root, "QMZQClickZQSkillBtn", 0.5, 0.5, kInfoX, y, 1);
    L.guide.QMGuideRegTargetWithObjId(o.btn, 165, kGuideInterfaceLayer);
    o.name = ui._uiCreateQMLabelTTF(root, k.name, "", 24, RGBColorWhite, kInfoX, y - 60, 0.5, 0.5);
    if (!k.open) {
      double w = L.host.CQMGetSpriteConSizeW(o.btn);
      o.lock = ui._uiCreatePicture("zuoqi_lock.png", o.btn, 0.5, 0, w / 2, 0, 5);
    }
    // The button id is the key by which QMZQClickZQSkillBtn finds the skill again.
    k.btn = o.btn;
    zuoqi_obj.skill.push_back(o);
    zuoqi_data.skill.push_back(std::move(k));
  }
}

// Sets the badges on list buttons of mounts that can act now. The flags are worked out before the
// open check, so that call is made with the screen closed too.
void Mounts::operating() {
  QMZQIfOperatingAll();
  if (!zuoqi_data.open) return;
  for (auto& [id, r] : zuoqi_data.list) {
    // A mark once made stays on its button, hidden while the mount cannot act: a bag change
    // that moves it back and forth builds nothing.
    auto mark = zuoqi_opertating.find(id);
    if (mark != zuoqi_opertating.end()) {
      const bool shown = r.operating == 1;
      // The host is called on a real change alone, so repeated calls with the same state cost
      // nothing.
      if (mark->second.shown != shown) {
        mark->second.shown = shown;
        L.host.CQMSpriteVisible(mark->second.badge, shown ? 1 : 0);
      }
    } else if (r.operating == 1 && r.btn != 0) {
      int badge = L.host.growth.CQMcreateCountPrompt(1);
      if (badge == 0) continue;
      L.host.CQMAddSpriteToSprite(r.btn, badge, 10, std::nullopt);
      double w = L.host.CQMGetSpriteConSizeW(r.btn), h = L.host.CQMGetSpriteConSizeH(r.btn);
      L.host.CQMSpriteSetPostion(badge, w - 10, h - 10);
      zuoqi_opertating[id] = {badge, true};
    }
  }
}

// Opens the tip of the k-th skill, counted from 1; a number outside the list does nothing. The
// point x, y is the tip's top left corner.
void Mounts::QMZQDrawSkillTips(double x, double y, int k) {
  if (k < 1 || k > static_cast<int>(zuoqi_data.skill.size())) return;
  const MountSkill& s = zuoqi_data.skill[static_cast<std::size_t>(k - 1)];
  auto& ui = L.ui;
  int layer = QMZQCreateTipBg(zuoqi_obj.scene);
  int frame =
      ui._uiCreateScale9Sprite(x, y, 0, 1, 331, 200, "public_public_9scale_tips.png", layer, 9999);
  int divider = ui._uiCreatePicture("public_divisionline.png", frame, 0.5, 0.5, 165, 160);
  L.host.CQMSpriteFlipY(divider, true);
  ui._uiCreateQMLabelTTF(frame, s.name, "", 26, RGBColorWhite, 165, 182, 0.5, 0.5);
  ui._uiCreateQMLabelTTFWithRect(frame, s.desc, "Helvetica", 22, 300, 110, 0, 0, RGBColorWhite, 15,
                                 150, 0, 1);
  // An open skill shows its own condition text, a closed one the stage it needs. The sum must stay
  // the same as in zqSkill(): level 20 gives stage 3.
  std::string cond =
      s.open ? s.name + text(24) : text(25) + std::to_string(s.lv / 10 + 1) + text(26);
  ui._uiCreateQMLabelTTFWithRect(frame, cond, "Helvetica", 22, 300, 35, 0, 0, RGBColorYellow, 15,
                                 40, 0, 1);
}

int Mounts::QMZQCreateTipBg(int parent) {
  int layer = L.host.CQMCreateMarketDropDownBox("");
  L.host.CQMTipsSetIsBlock(layer, 0);
  L.host.CQMAddSpriteToSprite(parent, layer, 999, std::nullopt);
  L.host.CQMSetSpritePosition(layer, 0, 0);
  return layer;
}

// ---- Controls ---------------------------------------------------------------------------------

void Mounts::QMZuoqiClickListBtn(int buttonId) {
  if (!zuoqi_data.open || buttonId == 0) return;
  for (auto& [id, r] : zuoqi_data.list) {
    if (r.btn != buttonId) continue;
    // The old effect is passed in and the returned one kept, so the next choice can hand it on in
    // turn.
    zuoqi_data.selectEffect =
        neighbours.QMShowSmithyCheckSelcetBoxEffect(r.btn, zuoqi_data.selectEffect);
    zuoqi_data.chooseId = id;
    playChooseAni(id);
    light();
    btn();
    cleanProperty();
    property();
    itemDesc();
    zqSkill();
    return;
  }
}

// Asks to ride the chosen mount. Nothing changes locally here; the ridden flag moves in
// QMZuoqiClickReplace once the reply reports success.
void Mounts::QMZuoqiClickChooseBtn(int) {
  const MountRecord* r = chosen();
  if (!r) return;
  if (!r->open) {
    L.ui.QMMsgTextCreateWithString(text(4), kToastFailure);
  } else if (r->use == 1) {
    L.ui.QMMsgTextCreateWithString(text(23), kToastFailure);
  } else {
    QMZQReplace_C2S(r->id);
  }
}

// Asks to unlock the chosen mount, or with too few materials shows a question box on where to get
// them. The box's answer comes to QMZQLockGoto.
void Mounts::QMZQClickLockBtn(int) {
  const MountRecord* r = chosen();
  if (!r || r->open) return;
  MountStep s = QMZQGetOperatingInfo();
  if (!s.item || !s.need) return;
  if (s.held < *s.need) {
    const SourceRow* src = source_of(*s.item);
    // An item without a source row still brings up the box, with an empty text.
    std::string box = src ? fill_text(src->desc, {s.itemName}) : "";
    L.ui.QMMsgBoxCreateWithString(box, kBoxQuestion, "QMZQLockGoto");
    return;
  }
  QMZQUnlock_C2S(r->id);
}

// Works out the jump anew from the current step and keeps nothing from the time the box was
// opened. No item, no source row and no jump in the row all give nullopt.
std::optional<int> Mounts::QMZQGotoInfo() const {
  MountStep s = QMZQGetOperatingInfo();
  if (!s.item) return std::nullopt;
  const SourceRow* src = source_of(*s.item);
  return src ? src->jump : std::nullopt;
}

void Mounts::QMUnopenNotice(int functionId) {
  const data_functionopen::FuncRow* row = data_functionopen::func_row(functionId);
  if (!row) return;
  L.ui.QMMsgTextCreateWithString(
      fill_text(text(30), {std::string(row->text), std::to_string(row->Lv)}), kToastFailure);
}

// Follows the jump after the question box; any answer but 1 is ignored. The mount screen closes
// only if the target view can open, otherwise a notice tells what it needs.
void Mounts::QMZQLockGoto(int, int result) {
  if (result != 1) return;
  std::optional<int> jump = QMZQGotoInfo();
  if (!jump) return;
  // Jump 7003 has its state checked here, under function 48, before the view is asked for. The
  // others below are opened first and report back whether that worked.
  if (*jump == 7003) {
    if (L.hud.functionOpen.QMGetFunctonOpenState(48)) {
      neighbours.QMHelperOpenView(7003);
      QMZuoqiCloseBtn(zuoqi_obj.close);
    } else {
      QMUnopenNotice(48);
    }
    return;
  }
  if (*jump != 7001 && *jump != 7002 && *jump != 7004) return;
  HelperOpen h = neighbours.QMHelperOpenView(*jump);
  if (h.open) {
    QMZuoqiCloseBtn(zuoqi_obj.close);
  } else {
    QMUnopenNotice(h.functionId);
  }
}

// Sends a train request at once when the materials suffice. When they do not, it may first ask
// about paying for the missing ones.
void Mounts::QMZQClickTrainBtn(int) {
  const MountRecord* r = chosen();
  if (!r || !r->open || shown_level(r->lv, r->up) == 10) return;
  MountStep s = QMZQGetOperatingInfo();
  if (!s.item || !s.need) return;
  if (s.held < *s.need) {
    // Just the shortfall is priced: need 5 and held 2 at a price of 10 gives 3 items for 30.
    std::int64_t n = *s.need - s.held;
    std::int64_t price = item_price(*s.item) * n;
    std::string box =
        fill_text(text(29), {s.itemName, std::to_string(price), std::to_string(n), s.itemName});
    // On true the request waits for the answer in QMZQTrainOperating; on false the method goes on
    // and trains directly.
    if (L.ui._uiCreateCheckMsgBox(box, kBoxQuestion, "QMZQTrainOperating", "zqTrainJugde",
                                  kTrainGate)) {
      return;
    }
  }
  QMZQTrain_C2S(r->id);
}

void Mounts::QMZQTrainOperating(int, int result) {
  if (result != 1) return;
  // The key must be the same as the one given to _uiCreateCheckMsgBox in QMZQClickTrainBtn. It is
  // set on a confirmed answer, not on a refusal.
  L.ui.QMSetNextTime("zqTrainJugde", "00:00:00");
  if (const MountRecord* r = chosen()) QMZQTrain_C2S(r->id);
}

// Asks to rank up the chosen mount. A shortage of materials ends in a toast here, with no offer to
// pay as in training.
void Mounts::QMZQClickUpBtn(int) {
  const MountRecord* r = chosen();
  if (!r || !r->open) return;
  if (r->lv >= kMountLevelTop) {
    L.ui.QMMsgTextCreateWithString(text(18), kToastFailure);
    return;
  }
  MountStep s = QMZQGetOperatingInfo();
  if (!s.item || !s.need) return;
  if (s.held < *s.need) {
    L.ui.QMMsgTextCreateWithString(text(28), kToastFailure);
    return;
  }
  QMZQUp_C2S(r->id);
}

void Mounts::QMZQClickZQSkillBtn(int buttonId) {
  for (std::size_t k = 0; k < zuoqi_data.skill.size(); ++k) {
    if (zuoqi_data.skill[k].btn == buttonId && buttonId != 0) {
      // The tip moves down with its skill, 120 per row: the second one opens at y 365. The loop
      // counts from 0 and the tip from 1, hence the added 1.
      QMZQDrawSkillTips(520, 485 - static_cast<double>(k) * 120, static_cast<int>(k) + 1);
      return;
    }
  }
}

// ---- Results ----------------------------------------------------------------------------------

void Mounts::QMZQClickLockBtnHandle(Message& m) {
  std::int64_t result = m.i("result");
  if (result != 0) {
    toast_result(result);
    return;
  }
  L.ui.QMMsgTextCreateWithString(text(7), kToastNotice);
  std::int64_t id = m.i("rideId"), lv = m.i("ridelv");
  auto it = zuoqi_data.list.find(static_cast<int>(id));
  // The key is compared with the full 64-bit id, since the cast could fold a large one onto a real
  // mount: 4295007296 becomes 40000. A mount already open is left as it is, so a repeated reply
  // cannot reset its level.
  if (it == zuoqi_data.list.end() || it->first != id || it->second.open) return;
  MountRecord& r = it->second;
  // The schema's default of -1 also falls in here. The mount is still unlocked, but keeps the
  // level its record had.
  if (lv < 0 || lv > kMountLevelTop) {
    L._LogInfo(kTag, "unlock level out of range: " + std::to_string(lv));
    lv = r.lv;
  }
  if (r.text != 0) L.ui._uiRemoveFromParent(r.text);
  r.text = 0;
  r.open = true;
  r.lv = static_cast<int>(lv);
  bool shown = zuoqi_data.open && zuoqi_data.chooseId == r.id;
  if (shown) {
    btn();
    property();
    light();
    itemDesc();
  }
  // Runs whichever mount is on show, as the unlock changes what this mount can do next.
  operating();
}

namespace {
// The mount a result belongs to: the one its request named.
MountRecord* target(ZuoqiData& d, int id) {
  auto it = d.list.find(id);
  return it == d.list.end() ? nullptr : &it->second;
}
}  // namespace

// Shared first half of the train and rank-up results, with the field to raise given as a member
// pointer. The reply carries no new value, so the step is counted here by one. It returns nullptr
// when nothing was raised, and the callers then stop.
MountRecord* Mounts::raised(Message& m, int id, int MountRecord::*step, int top, const char* what) {
  std::int64_t result = m.i("result");
  if (result != 0) {
    toast_result(result);
    return nullptr;
  }
  MountRecord* r = target(zuoqi_data, id);
  // Refuses a result for an unknown or locked mount, and one that would lift the field past its
  // top.
  if (!r || !r->open || r->*step >= top) {
    L._LogInfo(kTag, std::string(what) + std::to_string(id));
    return nullptr;
  }
  ++(r->*step);
  return r;
}

// Applies one training step. The record and the badges are updated in any case, the panels only if
// this mount is the one on show.
void Mounts::QMZQClickTrainBtnHanlde(Message& m, int id) {
  MountRecord* r =
      raised(m, id, &MountRecord::lv, kMountLevelTop, "train result for no trainable mount: ");
  if (!r) return;
  if (zuoqi_data.open && zuoqi_data.chooseId == r->id) {
    light();
    property();
    // The button changes kind just when the step fills the stage: level 20 gives 19 % 10 + 1 = 10,
    // level 21 gives 1. It has to come before itemDesc(), which sets the grey state.
    if ((r->lv - 1) % 10 + 1 == 10) btn();
    itemDesc();
  }
  operating();
  L.ui.QMMsgTextCreateWithString(text(11), kToastNotice);
}

// Applies one rank-up. Unlike training it also redraws the skills, since a new stage can open
// some: reaching stage 2 opens a skill of level 10.
void Mounts::QMZQClickUpBtnHandle(Message& m, int id) {
  MountRecord* r =
      raised(m, id, &MountRecord::up, kMountStageTop, "rank-up result for no mount to rank up: ");
  if (!r) return;
  if (zuoqi_data.open && zuoqi_data.chooseId == r->id) {
    light();
    btn();
    property();
    itemDesc();
    zqSkill();
  }
  operating();
  L.ui.QMMsgTextCreateWithString(text(9), kToastNotice);
}

// Applies a ride change. An unknown or locked mount is refused before any flag is touched, so the
// old mount stays ridden.
void Mounts::QMZuoqiClickReplace(Message& m, int id) {
  std::int64_t result = m.i("result");
  if (result != 0) {
    toast_result(result);
    return;
  }
  MountRecord* r = target(zuoqi_data, id);
  if (!r || !r->open) {
    L._LogInfo(kTag, "ride result for no unlocked mount: " + std::to_string(id));
    return;
  }
  L.ui.QMMsgTextCreateWithString(text(22), kToastNotice);
  // Clearing all flags first keeps at most one mount ridden, without having to know which one it
  // was.
  for (auto& [k, other] : zuoqi_data.list) other.use = 0;
  r->use = 1;
  // The mount on show may be another than the one now ridden; redrawing it adds or drops the
  // ridden mark behind its name.
  if (zuoqi_data.open && zuoqi_data.chooseId) playChooseAni(*zuoqi_data.chooseId);
}

}  // namespace qm
