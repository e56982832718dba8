/*
 * Draws the partner window, its detail and formation pages and the partner room as node trees on
 * the headless host. Operations called by the logic store partners, figures, formation and
 * cooldown here, and the draw functions rebuild the nodes from that state, asking the logic for
 * costs, attributes and texts as they go. Touches return through the "host:" handlers, which
 * change the same state and redraw, or go straight to a logic function named on the button. Stored
 * node ids can outlast their nodes, so alive() has to be asked before a page is redrawn.
 */
#include "headless/partner_screens.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "headless/headless_host.h"
#include "host/ops_partner.h"

namespace qm::headless {

namespace {

constexpr double kWindowW = 900, kWindowH = 600;
constexpr double kRoomW = 600, kRoomH = 400;
constexpr const char* kClose = "button/btnclose_00%d.png";
// The blank first entry lets the resource kinds 1 to 4 index the names directly.
const char* const kFigureNames[] = {"", "灵石", "战魂", "声望", "灵钻"};
// Counted from 0, in the order of the attribute index that draw_detail passes to
// QMPartnerGetPartnerAtt.
const char* const kAttNames[] = {"生命", "攻击", "物防", "法防", "速度"};

std::string number_text(double v) {
  char buf[32];
  if (std::fabs(v - std::round(v)) < 1e-9) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
  } else {
    std::snprintf(buf, sizeof buf, "%.1f", v);
  }
  return buf;
}

// The first frame of a frame-name pattern ("xx_%04d.png").
std::string first_frame(const std::string& pattern) {
  std::string out = pattern;
  // A pattern without "%04d" comes back unchanged, and so does an empty one, which draw_detail
  // takes to mean that there is no figure to draw.
  if (auto at = out.find("%04d"); at != std::string::npos) out.replace(at, 4, "0001");
  return out;
}

// Gives 0 both for a value that is not a table and for a key it lacks, so a caller can print the
// result without checking the logic's answer first.
double table_number(const Value& v, std::int64_t k) {
  if (!v.is_table()) return 0;
  const Value* e = v.table()->find(Key(k));
  return e ? e->as_real() : 0;
}

}  // namespace

// Must run before any other method, as they use host_ and owner_ unchecked. The handlers capture
// this, so the object must neither move nor die while the host can still call them.
void PartnerScreensHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  o.host_handlers["host:partnerSelect"] = [this](const Value& a) { select(a.as_int()); };
  o.host_handlers["host:partnerPage"] = [this](const Value& a) {
    show_page(static_cast<int>(a.as_int()));
    // Sends the page as show_page settled it, not the number touched, so the logic and this object
    // agree on 1 or 2.
    owner_->call("QMPartnerSceneSetUI", {Value(page)});
  };
  o.host_handlers["host:partnerClose"] = [this](const Value&) {
    // The optional keeps its id after the deletion; later calls find the window gone through
    // alive(), not through an empty optional.
    if (alive(window)) host_->CQMDelSprite(*window);
  };
  o.host_handlers["host:formationPick"] = [this](const Value& a) { pick(a.as_int()); };
  o.host_handlers["host:formationPlace"] = [this](const Value& a) { place(a.as_int()); };
  o.host_handlers["host:formationSave"] = [this](const Value&) { save_formation(); };
  o.host_handlers["host:roomClose"] = [this](const Value&) {
    if (alive(room)) host_->CQMDelSprite(*room);
  };

  h.partner.CQMPartnerOnGetPartnerList = [this](std::int64_t id, std::int64_t level, int fight,
                                                int owned, std::int64_t active,
                                                std::int64_t passive) {
    list[id] = HostPartner{level, fight, owned, active, passive};
    if (alive(detail)) draw_detail();
  };
  h.partner.CQMPartnerOnGetPartnerUpdate = [this](std::int64_t id, std::int64_t level, int fight,
                                                  int owned, std::int64_t active,
                                                  std::int64_t passive, std::optional<int> page) {
    list[id] = HostPartner{level, fight, owned, active, passive};
    // page is the parameter here and hides the member of that name: it is a node id, compared with
    // the detail page's. An update meant for another node, or for none, is stored without a
    // redraw.
    if (page && alive(detail) && *page == *detail) draw_detail();
  };
  h.partner.CQMPartnerOnGetPartnerUpgrade = [this](std::optional<int>, int, std::int64_t id) {
    // Set before the redraw, because draw_detail is what puts the notice on the screen.
    notice = name(id) + " 升级成功！";
    if (alive(detail)) draw_detail();
  };
  h.partner.CQMPartnerOnGetPartnerUnlock = [this](std::optional<int>, int, std::int64_t id) {
    notice = name(id) + " 解锁成功";
    // The partner just unlocked becomes the selected one, so the redraw shows its upgrade side at
    // once.
    selected = id;
    if (alive(detail)) draw_detail();
  };

  h.partner.CQMPartnerUINew = [this] {
    int id = host_->CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, kWindowW, kWindowH,
                                                          "public_public_9scale_Background_1.png");
    window = id;
    // Pages of an earlier window are forgotten here, so partner updates arriving before the new
    // pages exist do not draw into old nodes.
    detail.reset();
    format.reset();
    // 0 stands until a tab or CQMPartnerUISetPageWithUIType picks a page; show_page itself gives
    // just 1 or 2.
    page = 0;
    notice.clear();
    label(id, "伙伴", 320, kWindowH - 30, 26, 0xFFFF00, 0.5);
    button(id, "uiPartner_tab_001.png", "host:partnerPage", 1, 80, kWindowH - 30);
    button(id, "uiPartner_tab_002.png", "host:partnerPage", 2, 200, kWindowH - 30);
    button(id, kClose, "host:partnerClose", 0, kWindowW - 30, kWindowH - 30);
    for (int k = 1; k <= 4; ++k) {
      // The figures must be in place before draw_figures below prints them; afterwards
      // CQMPartnerUIUpdateMyResources keeps them current.
      figures[k] = ask("QMPartnerGetMyResourcesValue", {Value(k)}).as_int();
    }
    // The figures get a node of their own so that draw_figures can clear and refill it without
    // removing the tabs and the close button.
    figures_node_ = host_->CQMSpriteNew(false);
    host_->CQMSetSpriteAnchorPoint(*figures_node_, 0, 0);
    host_->CQMAddSpriteToSprite(id, *figures_node_, std::nullopt, std::nullopt);
    draw_figures();
    return id;
  };
  h.partner.CQMPartnerUISetPageWithUIType = [this](int, std::optional<int> p) {
    show_page(p.value_or(1));
    owner_->call("QMPartnerSceneSetUI", {Value(page)});
  };
  h.partner.CQMPartnerSceneNew = [this] {
    int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteSetContentSize(id, kWindowW, kWindowH - 80);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    // Has to be set before draw_detail, which dereferences it. The node is returned without a
    // parent, so attaching it is left to the caller.
    detail = id;
    draw_detail();
    return id;
  };
  h.partner.CQMPartnerFormatNew = [this] {
    int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteSetContentSize(id, kWindowW, kWindowH - 80);
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    format = id;
    // The page starts empty and undrawn: CQMPartnerOnGetFormation fills in the places, and
    // CQMPartnerFormatGuideReg then draws them.
    formation.clear();
    picked.reset();
    return id;
  };
  h.partner.CQMPartnerOnGetFormation = [this](int, std::int64_t id, std::int64_t position) {
    // A place holds one partner, so whoever stands there is dropped first. With 3 at place 5,
    // receiving partner 7 at place 5 leaves 7 alone there; a partner already placed elsewhere
    // moves, since its entry is overwritten.
    for (auto it = formation.begin(); it != formation.end();) {
      it = it->second == position ? formation.erase(it) : std::next(it);
    }
    formation[id] = position;
  };
  h.partner.CQMPartnerFormatGuideReg = [this](int) {
    ++guide_regs;
    if (alive(format)) draw_format();
  };
  h.partner.CQMPartnerUIUpdateMyResources = [this](std::optional<int>, int kind,
                                                   std::int64_t value) {
    figures[kind] = value;
    if (alive(window)) draw_figures();
  };
  h.partner.CQMPartnerUpdatePageInfo = [this] {
    ++page_infos;
    if (alive(detail)) draw_detail();
    if (alive(room)) draw_room();
  };
  h.partner.CQMPartnerGetUsingPartner = [this] {
    // The first two owned partners with fight equal to 1, in the list's order, fill the demon pair
    // and then the fairy pair. Further ones are ignored, and with fewer the remaining fields keep
    // their defaults.
    HostUsingPartners u;
    std::vector<std::pair<std::int64_t, std::int64_t>> fighting;
    for (const auto& [id, p] : list) {
      if (p.owned && p.fight == 1) fighting.emplace_back(id, p.level);
    }
    if (fighting.size() > 0) u.demonId = fighting[0].first, u.demonLv = fighting[0].second;
    if (fighting.size() > 1) u.fairyId = fighting[1].first, u.fairyLv = fighting[1].second;
    return u;
  };

  h.partner.CQMPartnerRoomNew = [this] {
    int id = host_->CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, kRoomW, kRoomH,
                                                          "public_public_9scale_Background_1.png");
    room = id;
    // Asked before the first draw, which prints it.
    room_money = ask("QMPartnerGetMyResourcesValue", {Value(1)}).as_int();
    draw_room();
    return id;
  };
  h.partner.CQMPartnerRoomUpdateMyResources = [this](std::optional<int>, int, std::int64_t value) {
    room_money = value;
    if (alive(room)) draw_room();
  };
  h.partner.CQMPartnerRoomInitTime = [this](std::int64_t seconds) {
    // The end is kept as an absolute server second, so the time left needs no counting down: 90
    // seconds at server second 1000 gives 1090. Zero or less is kept as 0, which cool_left reads
    // as no cooldown.
    cool_end = seconds > 0 ? owner_->server_seconds + seconds : 0;
  };
  h.partner.CQMPartnerRoomUpdateCoolTime = [this](std::optional<int>, std::int64_t seconds) {
    cool_end = seconds > 0 ? owner_->server_seconds + seconds : 0;
    if (alive(room)) draw_room();
  };
  h.partner.CQMPartnerRoomGetCoolTime = [this] { return cool_left(); };
  // Counts the request and leaves cool_end as it is; the time changes when the logic sends a new
  // one.
  h.partner.CQMPartnerRoomClearCoolTime = [this] { ++cool_clears; };
}

// Must test the same conditions as step(): a case missing here could leave a load or a countdown
// waiting with no step to serve it.
std::int64_t PartnerScreensHost::next_due() const {
  const Screen& screen = owner_->screen;
  if (screen.loading && screen.loading_handler == "QMPartnerSceneCreate") return kStepNow;
  return alive(room) && cool_label_ && cool_left() != cool_shown_ ? kStepNow : kStepNever;
}

void PartnerScreensHost::step() {
  // The window's sheets and icons load between frames, then the host calls the logic back.
  Screen& screen = owner_->screen;
  // The handler's name is compared so that a load begun for some other screen is left alone.
  if (screen.loading && screen.loading_handler == "QMPartnerSceneCreate") screen.finish_loading();
  if (!alive(room) || !cool_label_) return;
  // Redraws when the number of seconds shown is out of date, not on each step; draw_room records
  // the new number, which ends the difference.
  if (cool_left() != cool_shown_) draw_room();
}

// Never negative: once server_seconds passes cool_end, or cool_end is 0, the answer is 0.
std::int64_t PartnerScreensHost::cool_left() const {
  std::int64_t left = cool_end - owner_->server_seconds;
  return left > 0 ? left : 0;
}

// True just when an id is stored and its node still exists. The draw functions for detail,
// formation and room dereference their optional unchecked, so their callers rely on this test or
// have just set the id.
bool PartnerScreensHost::alive(const std::optional<int>& id) const {
  return id && owner_->screen.exists(*id);
}

Value PartnerScreensHost::ask(const char* fn, std::initializer_list<Value> args) {
  return owner_->call(fn, args);
}

std::string PartnerScreensHost::name(std::int64_t id) const {
  // The name is built from the id, so partner 7 appears as 伙伴7.
  return "伙伴" + std::to_string(id);
}

// The vertical anchor is fixed at 0.5, so y is the middle of the line; ax chooses which part of
// the text stands at x, with 0.5 centring it.
int PartnerScreensHost::label(int parent, const std::string& text, double x, double y, double size,
                              int colour, double ax) {
  int id = host_->CQMQMLabelTFFCreate(text, "Arial", size, colour, x, y, 1, ax, 0.5);
  host_->CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
  return id;
}

// The argument is filed in the screen's touch_arg under the new node's id, so each redraw, which
// makes new buttons, has to file it again. The handler may be a "host:" name bound above or a
// function of the logic.
int PartnerScreensHost::button(int parent, const std::string& picture, const std::string& handler,
                               int arg, double x, double y) {
  int id = host_->CQMButtonNew(picture, 2, handler);
  host_->CQMSetSpritePosition(id, x, y);
  host_->CQMAddSpriteToSprite(parent, id, std::nullopt, std::nullopt);
  owner_->screen.touch_arg[id] = arg;
  return id;
}

void PartnerScreensHost::draw_figures() {
  // Checks its own node, unlike the other draw functions, because its callers look at the window
  // at most.
  if (!figures_node_ || !owner_->screen.exists(*figures_node_)) return;
  host_->CQMRemoveAllChild(*figures_node_);
  for (int k = 1; k <= 4; ++k) {
    // The four columns stand 115 apart, at 420, 535, 650 and 765.
    label(*figures_node_, std::string(kFigureNames[k]) + " " + std::to_string(figures[k]),
          420 + 115.0 * (k - 1), kWindowH - 30, 18, 0xFFFFFF);
  }
}

void PartnerScreensHost::select(std::int64_t id) {
  selected = id;
  // The notice tells of an earlier upgrade or unlock, so it goes when another partner is chosen.
  notice.clear();
  if (alive(detail)) draw_detail();
}

void PartnerScreensHost::show_page(int p) {
  // Anything but 2 falls back to page 1, so page never holds a number without a tab.
  page = p == 2 ? 2 : 1;
}

void PartnerScreensHost::draw_detail() {
  const int root = *detail;
  host_->CQMRemoveAllChild(root);
  // A selection no longer in the list is dropped. The first owned partner takes its place, or else
  // the first in the list; with an empty list nothing is selected and the page shows just a
  // message.
  if (!selected || !list.count(*selected)) {
    selected.reset();
    for (const auto& [id, p] : list) {
      if (p.owned) {
        selected = id;
        break;
      }
    }
    if (!selected && !list.empty()) selected = list.begin()->first;
  }
  // The list, one row per partner.
  int k = 0;
  for (const auto& [id, p] : list) {
    // Rows go down by 62: 470, 408, 346 and so on.
    const double y = 470 - 62.0 * k++;
    int row = button(root, id == selected ? "uiPartner_listItem_sel.png" : "uiPartner_listItem.png",
                     "host:partnerSelect", static_cast<int>(id), 130, y);
    // Not being owned is tested first, so the fight mark is shown for owned partners alone; an
    // owned one that is not fighting gets no mark.
    std::string state = !p.owned ? "未拥有" : p.fight == 1 ? "出战" : "";
    label(row, name(id) + " Lv." + std::to_string(p.level) + " " + state, 10, 32, 16,
          p.owned ? 0xFFFFFF : 0x999999);
  }
  if (!selected) {
    label(root, "还没有伙伴", 550, 300, 22, 0xFFFFFF, 0.5);
    return;
  }
  const std::int64_t id = *selected;
  // This lookup cannot add an entry, since the selected id was found in the list or taken from it
  // above.
  const HostPartner& p = list[id];
  const Value idv(id);
  std::string frame = first_frame(ask("QMPartnerGetAnimFormat", {idv}).as_text());
  if (!frame.empty()) {
    // Anchored at the middle of its lower edge, so figures of different heights stand on the same
    // line, y 180.
    int fig = host_->CQMSpritePictureCreate(frame, 0.5, 0);
    host_->CQMSetSpritePosition(fig, 360, 180);
    host_->CQMAddSpriteToSprite(root, fig, std::nullopt, std::nullopt);
  }
  int cls = host_->CQMSpritePictureCreate(ask("QMPartnerGetPartnerTypeResById", {idv}).as_text(),
                                          0.5, 0.5);
  host_->CQMSetSpritePosition(cls, 300, 470);
  host_->CQMAddSpriteToSprite(root, cls, std::nullopt, std::nullopt);
  label(root, name(id) + "  " + ask("QMPartnerGetPartnerAtkTypeName", {idv}).as_text(), 340, 470,
        22, 0xFFFF00);
  for (int i = 0; i < 5; ++i) {
    double v = ask("QMPartnerGetPartnerAtt", {idv, Value(p.level), Value(i)}).as_real();
    label(root, std::string(kAttNames[i]) + " " + number_text(v), 560, 440 - 30.0 * i);
  }
  double y = 270;
  // A skill id of 0 means none and is skipped before y moves down, so a passive skill without an
  // active one takes the upper place at 270; with both, the passive stands at 210.
  for (std::int64_t skill : {p.active, p.passive}) {
    if (skill == 0) continue;
    const Value sv(skill);
    std::string icon = ask("QMPartnerGetSkillIconById", {sv}).as_text();
    if (!icon.empty()) {
      int pic = host_->CQMSpritePictureCreate(icon, 0.5, 0.5);
      host_->CQMSetSpritePosition(pic, 580, y);
      host_->CQMAddSpriteToSprite(root, pic, std::nullopt, std::nullopt);
    }
    label(root, ask("QMPartnerGetSkillNameById", {sv}).as_text(), 620, y + 10, 18, 0x00FF00);
    label(root, ask("QMPartnerGetSkillDescById", {sv}).as_text(), 620, y - 12, 14);
    y -= 60;
  }
  const std::int64_t rewardLv = ask("QMPartnerGetRewardLevel", {idv}).as_int();
  label(root, std::to_string(rewardLv) + "级：" + ask("QMPartnerGetRewardString", {idv}).as_text(),
        560, 140, 16, 0xFFFF00);
  if (p.owned) {
    // The last argument picks the cost: 1 for 灵石 and 2 for 战魂, as the label below names them.
    const double money = ask("QMPartnerGetUpgrade", {idv, Value(p.level), Value(1)}).as_real();
    const double soul = ask("QMPartnerGetUpgrade", {idv, Value(p.level), Value(2)}).as_real();
    label(root, "升级消耗 灵石 " + number_text(money) + "  战魂 " + number_text(soul), 300, 100);
    button(root, "uiPartner_btn_upgrade.png", "MsgSendPartnerUpgrade", static_cast<int>(id), 380,
           50);
    // A partner already in battle gets a plain text where the others get the fight button.
    if (p.fight == 1) {
      label(root, "出战中", 560, 50, 18, 0x00FF00);
    } else {
      button(root, "uiPartner_btn_fight.png", "MsgSendPartnerSetFight", static_cast<int>(id), 600,
             50);
    }
  } else {
    const std::int64_t prestige = ask("QMPartnerGetUnlock", {idv, Value(1)}).as_int();
    const std::int64_t diamond = ask("QMPartnerGetUnlock", {idv, Value(2)}).as_int();
    const std::int64_t level = ask("QMPartnerGetUnlock", {idv, Value(3)}).as_int();
    // Kind 5 is compared with the level needed and is not among the figures kept for the window,
    // so it is asked for on each draw. The result sets just the colour of the line; the unlock
    // button is made either way.
    const std::int64_t mine = ask("QMPartnerGetMyResourcesValue", {Value(5)}).as_int();
    label(root,
          "要求声望 " + std::to_string(prestige) + "  消耗灵钻 " + std::to_string(diamond) +
              "  需要等级 " + std::to_string(level),
          300, 100, 18, mine >= level ? 0xFFFFFF : 0xFF0000);
    button(root, "uiPartner_btn_unlock.png", "MsgSendPartnerUnlock", static_cast<int>(id), 380, 50);
  }
  if (!notice.empty()) label(root, notice, 550, 20, 20, 0x00FF00, 0.5);
}

void PartnerScreensHost::pick(std::int64_t id) {
  picked = id;
  if (alive(format)) draw_format();
}

void PartnerScreensHost::place(std::int64_t position) {
  // Touching a place with no partner picked changes nothing.
  if (!picked) return;
  for (auto it = formation.begin(); it != formation.end();) {
    it = it->second == position ? formation.erase(it) : std::next(it);
  }
  // Writing the entry also moves a partner from its former place. With 3 at 5 and 7 at 1, picking
  // 7 and touching 5 leaves just 7 at 5: partner 3 was removed above and place 1 is now free.
  formation[*picked] = position;
  picked.reset();
  if (alive(format)) draw_format();
}

// Writes "id,place" pairs joined by semicolons, such as "3,5;7,1". With nobody placed it gives the
// word "empty" instead of an empty text.
std::string PartnerScreensHost::formation_text() const {
  std::string out;
  for (const auto& [id, position] : formation) {
    if (!out.empty()) out += ';';
    out += std::to_string(id) + "," + std::to_string(position);
  }
  return out.empty() ? "empty" : out;
}

void PartnerScreensHost::save_formation() {
  owner_->call("QMPartnerSendFormation", {Value(formation_text())});
}

void PartnerScreensHost::draw_format() {
  const int root = *format;
  host_->CQMRemoveAllChild(root);
  label(root, "阵型", 450, 490, 22, 0xFFFF00, 0.5);
  for (int pos = 1; pos <= 9; ++pos) {
    // Places 1 to 9 fill three rows of three. The integer division gives the row and the remainder
    // the column: place 5 has 4 / 3 = 1 and 4 % 3 = 1, so it stands at (450, 310).
    const double x = 300 + 150.0 * ((pos - 1) % 3), y = 420 - 110.0 * ((pos - 1) / 3);
    int cell = button(root, "uiPartner_format_place.png", "host:formationPlace", pos, x, y);
    for (const auto& [id, p] : formation) {
      if (p == pos) label(cell, name(id), 8, 32, 16, 0xFFFF00);
    }
  }
  int k = 0;
  for (const auto& [id, p] : list) {
    // Skipped before k is raised, so partners not owned leave no gap in the column.
    if (!p.owned) continue;
    int b = button(
        root, id == picked ? "uiPartner_format_partner_sel.png" : "uiPartner_format_partner.png",
        "host:formationPick", static_cast<int>(id), 100, 420 - 80.0 * k++);
    label(b, name(id), 8, 32, 16);
  }
  button(root, "uiPartner_btn_save.png", "host:formationSave", 0, 750, 50);
}

void PartnerScreensHost::draw_room() {
  const int root = *room;
  host_->CQMRemoveAllChild(root);
  // Level and room info are asked for on each draw, so a redraw is enough to show an upgrade.
  const std::int64_t level = ask("QMPartnerRoomGetLevel").as_int();
  const Value info = ask("QMPartnerRoomGetRoomInfo");
  label(root, "妖仙阁", kRoomW / 2, kRoomH - 30, 26, 0xFFFF00, 0.5);
  button(root, kClose, "host:roomClose", 0, kRoomW - 30, kRoomH - 30);
  label(root, "等级 " + std::to_string(level), 60, 300, 22);
  label(root, "升级需要灵石 " + number_text(table_number(info, 2)), 60, 250);
  label(root, "灵石 " + std::to_string(room_money), 60, 210);
  // Remembered as drawn, so that step() and next_due() can tell when the text is out of date.
  cool_shown_ = cool_left();
  // Having an id here also marks the room as drawn at least once, which step() and next_due()
  // require before they compare times.
  cool_label_ =
      label(root, cool_shown_ > 0 ? "冷却 " + std::to_string(cool_shown_) + "秒" : "无冷却", 60,
            170, 18, cool_shown_ > 0 ? 0xFF0000 : 0x00FF00);
  button(root, "uiPartner_room_upgrade.png", "QMPartnerRoomSendUpgrade", 0, 200, 70);
  button(root, "uiPartner_room_clear.png", "QMPartnerRoomClearMsgBoxCreate", 0, 400, 70);
}

}  // namespace qm::headless
