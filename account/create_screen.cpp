/*
 * Runs the character creation screen, from building it to the server's answer. Opening it builds
 * the role list, picks a first role and asks the server for a name; clicking a portrait changes
 * the role and asks for another name. The OK button checks the name in the box and sends the
 * request, and the reply either closes the screen and goes on with the new character or leaves it
 * standing for another try. The role list, the pick (counted from 1) and the widget ids are shared
 * by all these steps and are cleared together.
 */
#include "account/create_screen.h"

#include <algorithm>

#include "account/account.h"
#include "account/login_screen.h"
#include "host/ops_account.h"
#include "hud/router.h"
#include "runtime/logic.h"
#include "ui/res_conf.h"

namespace qm {

namespace {

constexpr std::int64_t kFirstTemplate = 100000;
constexpr double kNameBoxX = 512, kNameBoxY = 150;
constexpr double kNameBoxW = 238, kNameBoxH = 49;

const char* title_picture(int occupation) {
  switch (occupation) {
    case 1:
      return "text_mw.png";
    case 2:
      return "text_jx.png";
    case 3:
      return "text_ts.png";
    default:
      return "";
  }
}

}  // namespace

// Walks the template ids upwards from the first one and stops at the first id without a row, so a
// gap in the ids would cut off all roles behind it.
std::vector<RoleEntry> build_role_list() {
  std::vector<RoleEntry> list;
  for (std::int64_t id = kFirstTemplate;; ++id) {
    const CharTemplateRow* row = resourceConf_char(id);
    if (!row) break;
    RoleEntry e;
    e.id = row->id;
    e.name = row->name;
    e.picture = "res/icon/" + row->icon2 + ".png";
    e.picbg = "res/pic/" + row->picbg + ".pvr.ccz";
    e.icon = row->icon;
    e.animation = row->animation;
    e.occupation_id = row->occupation;
    e.sex = row->sex;
    e.description = row->description;
    list.push_back(std::move(e));
  }
  // Highest occupation first, and within it the higher sex. With occupations 1 to 3 in both sexes,
  // entry 1 is occupation 3 with sex 1 and entry 4 is occupation 2 with sex 0. The portraits pick
  // their roles by position, so a change of order changes who they show.
  std::stable_sort(list.begin(), list.end(), [](const RoleEntry& a, const RoleEntry& b) {
    if (a.occupation_id != b.occupation_id) return a.occupation_id > b.occupation_id;
    return a.sex > b.sex;
  });
  return list;
}

// Gives nothing for codes it does not know; the caller then shows no text.
std::optional<std::string> create_failure_text(Logic& L, std::int64_t result) {
  switch (result) {
    case -1:
      return L.NSLocalizedString("异常啦", "创建角色");
    case -2:
      return std::string("该名称已存在");
    case -3:
      return L.NSLocalizedString("您的注册名称包含敏感词啦", "创建角色");
    case -4:
      return L.NSLocalizedString("您的注册名称不合法", "创建角色");
    case -5:
      return L.NSLocalizedString("昵称长度不合规格", "注册登陆");
    default:
      return std::nullopt;
  }
}

void CreateScreen::init() {
  L.net.QMProtInclude("QMCreate", {
                                      {protCharCreateId,
                                       {{"userid", -1},
                                        {"charid", -1},
                                        {"charname", "charname"},
                                        {"charvocation", "charvocation"},
                                        {"deviceIdentification", "empty"},
                                        {"charsex", -1},
                                        {"result", 1},
                                        {"platformcode", -1}}},
                                      {C2S_protRandNameId, {{"sex", -1}}},
                                      {S2C_protRandNameId, {{"name", ""}}},
                                  });
  L.net.QMProtRegHandler(S2C_protRandNameId, [this](int fd, Message& m) { SC_RandName(fd, m); });
  L.net.QMProtRegHandler(protCharCreateId, [this](int fd, Message& m) { SC_CharCreate(fd, m); });
  L.handlers.add("QMCreateClickJX", [this] { QMCreateClickJX(); });
  L.handlers.add("QMCreateClickTS", [this] { QMCreateClickTS(); });
  L.handlers.add("QMCreateRandombtn", [this] { QMCreateRandombtn(); });
  L.handlers.add("QMCreateOkbtn", [this] { QMCreateOkbtn(); });
  L.router.register_opener(QMgameFunctionType::openCreateChar, [this](std::span<const Value>) {
    QMCreateCreate();
    return Value();
  });
}

// The pick counts from 1 and 0 means none, so both 0 and a number past the list give null. Callers
// must check for it.
const RoleEntry* CreateScreen::chosen_role() const {
  if (chosen < 1 || chosen > static_cast<int>(ListJob.size())) return nullptr;
  return &ListJob[chosen - 1];
}

void CreateScreen::QMCreateCreate() {
  // Opened again (the character list came again): the standing screen gives way, never stacks.
  if (SceneCreateId) L.ui._uiRemoveFromParent(SceneCreateId);
  if (SceneCreateBG) L.ui._uiRemoveFromParent(SceneCreateBG);
  // Has to come after the removals above, which need the old ids, and before the new scene is
  // opened, whose ids it would wipe.
  QMCleanCreateData();
  int root = open_login_scene(L, kLoginBackground, SceneCreateBG, SceneCreateId);

  ListJob = build_role_list();
  role_count = static_cast<int>(ListJob.size());

  L.ui._creatUi_Button("button_startgame_00%d.png", "", root, "QMCreateOkbtn", 0.5, 0, 512, 20,
                       std::nullopt, 2);
  L.ui._creatUi_Button("button_dice_00%d.png", "", root, "QMCreateRandombtn", 0, 0.5,
                       kNameBoxX + kNameBoxW / 2 + 10, kNameBoxY, std::nullopt, 2);
  int box = L.host.CQMCreateEditBox(kNameBoxW, kNameBoxH, 20, "newUI_account_box_2.png");
  L.host.CQMSetEditboxinputMode(box, 6);
  L.host.CQMSetEditboxPosition(box, kNameBoxX, kNameBoxY);
  L.host.CQMAddSpriteToSprite(root, box, std::nullopt, std::nullopt);
  name_box = box;

  // Five draws, the last one counts: even picks entry 1, odd entry 4.
  int r = 0;
  for (int i = 0; i < 5; ++i) r = L.host.CQMgetRandNum(3, 100);
  // A draw of 42 gives 1 * 1 = 1, and a draw of 57 gives 2 * 2 = 4.
  int first = (r % 2 + 1) * (r % 2 + 1);
  // A shorter list falls back to the right entry, or to 0 when that is missing too; then no role
  // is chosen, the description stays empty and no name is asked for.
  if (first > role_count) first = role_count >= kRightEntry ? kRightEntry : 0;
  chosen = first;
  for (int i = 0; i < role_count; ++i) ListJob[i].state = (i + 1 == chosen) ? 1 : 0;

  int panel = L.ui._uiCreatePicture("newUI_desc_bg.png", root, 0.5, 0.5, 512, 620);
  Point ps = L.host.CQMGetSpriteConSize(panel);
  const RoleEntry* role = chosen_role();
  description =
      L.ui._uiCreateQMLabelTTFWithRect(panel, role ? role->description : "", "Helvetica", 24, 290,
                                       90, 1, 2, RGBColorWhite, ps.x / 2, ps.y / 2, 0.5, 0.5);

  // An entry past the end of the list gets no button and an empty id, which mark_pick checks
  // before using it.
  auto portrait = [&](int entry, const char* handler, double x) -> UiId {
    if (entry > role_count) return {};
    int btn = L.ui._creatUi_Button(ListJob[entry - 1].picbg, "", root, handler, 0.5, 0.5, x, 380);
    L.host.CQMSpriteSetScale(btn, 0.8);
    L.host.CQMSetButtonCheckOpacity(btn, true);
    ListJob[entry - 1].objectId = btn;
    return btn;
  };
  left_portrait = portrait(kLeftEntry, "QMCreateClickJX", 270);
  right_portrait = portrait(kRightEntry, "QMCreateClickTS", 754);
  // This also sends the first name request, so the pick must be settled by now.
  mark_pick();
  show_title();
}

// Greys the portrait that is not picked; a pick other than the left entry leaves the right one in
// colour. A new name is requested each time, because the request carries the role's sex.
void CreateScreen::mark_pick() {
  bool left = chosen == kLeftEntry;
  if (left_portrait) L.host.CQMSetSpriteGray(*left_portrait, !left);
  if (right_portrait) L.host.CQMSetSpriteGray(*right_portrait, left);
  CS_RandName();
}

// The old title goes first, so titles never stack, and without a chosen role none is left.
void CreateScreen::show_title() {
  if (!SceneCreateId) return;
  if (title) L.ui._uiRemoveFromParent(title);
  title.reset();
  const RoleEntry* role = chosen_role();
  if (!role) return;
  title =
      L.ui._uiCreatePicture(title_picture(role->occupation_id), SceneCreateId, 0.5, 1, 512, 750);
}

// A click on the role already chosen runs through as well and brings a new name.
void CreateScreen::choose(int entry) {
  if (!SceneCreateId || entry > role_count) return;
  chosen = entry;
  for (int i = 0; i < role_count; ++i) ListJob[i].state = (i + 1 == chosen) ? 1 : 0;
  mark_pick();
  show_title();
  if (const RoleEntry* role = chosen_role())
    L.ui._uiSetQMLabelTTFString(description, role->description);
}

void CreateScreen::QMCreateClickJX() {
  choose(kLeftEntry);
}
void CreateScreen::QMCreateClickTS() {
  choose(kRightEntry);
}
void CreateScreen::QMCreateRandombtn() {
  CS_RandName();
}

void CreateScreen::CS_RandName() {
  const RoleEntry* role = chosen_role();
  if (!role) return;
  L.net.send(C2S_protRandNameId, {{"sex", role->sex}});
}

// The proposal is kept besides being shown, so that the OK button can tell whether the player
// changed it. It replaces whatever the box held.
void CreateScreen::SC_RandName(int, Message& msg) {
  std::string name = msg.s("name");
  proposed_name = name;
  if (name_box) L.host.CQMSetEditboxContent(*name_box, name);
}

void CreateScreen::QMCreateOkbtn() {
  if (!name_box) return;
  typed_name = L.host.CQMGetEditboxContent(*name_box);
  // True when the text differs from the server's last proposal; the name check is told so.
  bool test = typed_name != proposed_name;
  if (L.account.checks.QMJugdeName(typed_name, test) != 1) return;
  CS_CharCreate();
}

void CreateScreen::CS_CharCreate() {
  const RoleEntry* role = chosen_role();
  if (!role) return;
  // The platform data must be there before the request is put together, since its code is one of
  // the fields.
  if (!L.account.platform_info.Cid) L.account.web.QMPlatformData();
  L.net.send(protCharCreateId,
             {{"userid", L.account.login_register.userid},
              {"charname", typed_name},
              {"charvocation", std::to_string(role->occupation_id)},
              {"charsex", role->sex},
              {"deviceIdentification", L.host.account.CQMgetDeviceIdentification()},
              {"platformcode", L.account.platform_info.cid()}});
  // The busy state lasts until the reply; SC_CharCreate ends it for success and failure alike.
  L.host.CQMStartRequestRunning();
}

void CreateScreen::SC_CharCreate(int, Message& msg) {
  // A reply without a result counts as 1, which is neither success nor a known failure: the screen
  // stays and no text appears.
  std::int64_t result = msg.i("result", 1);
  if (result == 0) {
    // The box is a child of the scene root, so it is taken out before its parent.
    if (name_box) L.ui._uiRemoveFromParent(name_box);
    if (SceneCreateId) L.ui._uiRemoveFromParent(SceneCreateId);
    if (SceneCreateBG) L.ui._uiRemoveFromParent(SceneCreateBG);
    L.g.globalCharId = msg.i("charid", -1);
    // The id and the name must be stored before the clean-up below, which clears typed_name.
    L.g.globalCharName = typed_name;
    L.account.road.MsgClientClickSelectCharButton();
    QMCleanCreateData();
  } else if (auto text = create_failure_text(L, result)) {
    L.ui.QMMsgTextCreateWithString(*text, 1);
  }
  L.host.CQMStopRequestRunning();
}

// Only forgets the ids and data and removes nothing from the screen; a caller that still has
// widgets standing must remove them first.
void CreateScreen::QMCleanCreateData() {
  SceneCreateBG.reset();
  SceneCreateId.reset();
  role_count = 0;
  chosen = 0;
  name_box.reset();
  typed_name.clear();
  proposed_name.clear();
  title.reset();
  description.reset();
  ListJob.clear();
  left_portrait.reset();
  right_portrait.reset();
}

}  // namespace qm
