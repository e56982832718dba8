// The skill window's requests and replies, and the rules of the skill tree and the skill bar.
#include "growth/skills.h"

#include "growth/skill_data.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/util.h"

namespace qm {

namespace {
constexpr const char* kTag = "【技能】";

// The record of this id in a tree list (the last, where the list names it twice); null for none.
const TreeRecord* record_of(const std::vector<TreeRecord>& recs, int id) {
  const TreeRecord* found = nullptr;
  for (const TreeRecord& r : recs) {
    if (r.id == id) found = &r;
  }
  return found;
}

// A skill cell or talent place as its record shows it; one the list does not name is dark, at
// level 0 of its table's maximum.
template <class Cell>
void show_record(Cell& c, const TreeRecord* found) {
  if (found) {
    c.level = found->level;
    c.maxLevel = found->maxLevel;
    c.canUp = found->canUp;
    // Being named in the list is what lights a cell, even at level 0; the level then decides
    // whether the skill can be used.
    c.ifBright = true;
  } else {
    c.level = 0;
    c.ifBright = false;
    c.canUp = false;
    c.maxLevel = getStaticDataSkillMaxLevel(c.id);
  }
}
}  // namespace

void Skills::init() {
  declare_skill_messages(L.net);
  // The handlers hold the this pointer, so the object must stay where it is for as long as the net
  // may call them.
  auto reg = [this](int id, void (Skills::*fn)(int, Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protCharSkillListGet_S2C_Id, &Skills::ReceiveMessageGetWearingSkill);
  reg(protCharSkillListSet_S2C_Id, &Skills::ReceiveToUseSkills);
  reg(protCharSkillTreeGet_S2C_Id, &Skills::ReceiveMessageGetSkillTree);
  reg(protCharSkillUpdate_S2C_Id, &Skills::receiveToUpdateSkill);
  reg(protCharSkillClearTree_S2C_Id, &Skills::receiveMsgToClearSkill);
  reg(protCharTalentTreeGet_S2C_Id, &Skills::receiveMsgToGetTalentTree);
  reg(protCharTalentUpdate_S2C_Id, &Skills::receiveMsgToUpdateTalent);
  reg(protCharTalentClearTree_S2C_Id, &Skills::receiveMsgToClearTalentTree);
  reg(protCharSkillExchangeSet_S2C_Id, &Skills::ReceiveMsgToChangeSkill);
  register_handlers();
  // Without arguments the opener builds a new scene on the skill tab. The tab buttons come through
  // here as well, with true and the wanted tab.
  L.router.register_opener(kRouterOpenSkill, [this](std::span<const Value> a) -> Value {
    bool ifExist = !a.empty() && a[0].as_int(0) != 0;
    int tab = a.size() > 1 ? static_cast<int>(a[1].as_int(1)) : 1;
    QMCreateSkillScene(ifExist, tab);
    return Value(scene_.scene);
  });
}

// The names must equal the strings given to the buttons, icons and message boxes when they are
// created. A name changed on one side alone leaves that control without its handler.
void Skills::register_handlers() {
  auto& h = L.handlers;
  h.add("_skillSceneClickLabelButton", [this](int id) { _skillSceneClickLabelButton(id); });
  h.add("QMEditSkillsScene", [this](int id) { QMEditSkillsScene(id); });
  h.add("clickWearingSkillIcon", [this](int id) { clickWearingSkillIcon(id); });
  h.add("DragSkillTreeMoveto", [this](int id, int target) { DragSkillTreeMoveto(id, target); });
  h.add("click__SkillWearMoveChange",
        [this](int id, int target) { click__SkillWearMoveChange(id, target); });
  h.add("click_WearSkillTreeMoveOut", [this](int id) { click_WearSkillTreeMoveOut(id); });
  // A nil id becomes nullopt, which makes the handler fall back on the slot remembered in
  // lockSlot.
  h.add("clickWearingSkillIconWithLock", [this](Value id) {
    clickWearingSkillIconWithLock(id.is_nil() ? std::nullopt
                                              : std::optional<int>(static_cast<int>(id.as_int())));
  });
  h.add("clickSkillSceneUpgradeLevelButton", [this] { clickSkillSceneUpgradeLevelButton(); });
  h.add("clickSkillSceneUseSkillButton", [this] { clickSkillSceneUseSkillButton(); });
  h.add("clickSkillSceneDownSkillButton", [this] { clickSkillSceneDownSkillButton(); });
  h.add("clickWashSkillPointsButton", [this] { clickWashSkillPointsButton(); });
  h.add("__skillClearAllSkillMsgBox", [this](int, int result) {
    // Result 1 is the answer that confirms; with any other the points stay as they are.
    if (result == 1) sendMsgToClearSkill();
  });
  h.add("DragSkillTreeIconPicUp", [this](int id, int copy) { DragSkillTreeIconPicUp(id, copy); });
  h.add("QMShowSkillAutomayicUseCallBack", [this](int id) { QMShowSkillAutomayicUseCallBack(id); });
  h.add("clickTalentSceneTreeIcon", [this](int id) { clickTalentSceneTreeIcon(id); });
  h.add("clickTalentSceneUplevelButton", [this](int id) { clickTalentSceneUplevelButton(id); });
  h.add("clickTalentSceneClearButton", [this] { clickTalentSceneClearButton(); });
  h.add("skillTalentClearAllSkillMsgBox_", [this](int, int result) {
    if (result == 1) sendMsgToClearTalentTree();
  });
  h.add("clickTalentScenePopBoxClose", [this] { clickTalentScenePopBoxClose(); });
  h.add("setTalentPopBoxClosess", [this] { setTalentPopBoxClosess(); });
}

// ---- The character as the window reads it ---------------------------------------------------

int Skills::char_level() const {
  return static_cast<int>(L.golbalCharData().lv);
}
int Skills::vip_level() const {
  return static_cast<int>(L.golbalCharData().vipLevel);
}
int Skills::char_class() const {
  return static_cast<int>(L.golbalCharData().classId);
}

// Returns null when the skill is not on the bar. An empty slot has no id and so matches no skill.
// The pointer leads into wearList, whose contents change when the bar is filled again.
BarSlot* Skills::slot_of_skill(int skillId) {
  for (BarSlot& s : SkillLogicNo_.wearList) {
    if (s.id == skillId) return &s;
  }
  return nullptr;
}

// The pointer leads into the skillTree vector and must not be kept once that list is replaced.
// Null means the class's tree has no such skill.
TreeCell* Skills::cell_of(int skillId) {
  for (TreeCell& c : SkillLogicNo_.skillTree) {
    if (c.id == skillId) return &c;
  }
  return nullptr;
}

// ---- State ----------------------------------------------------------------------------------

void Skills::QMSkillSceneInit_() {
  SkillLogicNo_ = {};
  // The reset leaves the slots without their numbers, and positions 1 to 5 are used for indexing
  // and sent to the server.
  for (int k = 0; k < 5; ++k) SkillLogicNo_.wearList[k].pos = k + 1;
}

// With ifOpen false, replies that come after closing are dropped, and the cleared ids make
// setSkillSceneButtonState return at once.
void Skills::QMEditSkillSceneSkill() {
  SkillLogicNo_.ifOpen = false;
  skillPart_ = {};
}

// Builds the cells from the display table in rising id order, keeping those of the character's
// class that are tree cells. Level and brightness come later with the server's list.
std::vector<TreeCell> Skills::GetstaticDataSkillTreeInfo() const {
  std::vector<TreeCell> cells;
  for (const auto& [id, res] : DataSkill::standard().skilltree) {
    if (res.occupation != char_class() || res.kind != 1) continue;
    TreeCell c;
    c.id = id;
    c.name = res.name;
    c.posX = res.a;
    c.posY = res.b;
    c.maxLevel = getStaticDataSkillMaxLevel(id);
    cells.push_back(c);
  }
  return cells;
}

// Rebuilds the bar in three steps: the opening rules from the table, the skills from the list, and
// their levels from the tree cells.
void Skills::GetWearingSkillListLogic(const std::string& list) {
  auto& wear = SkillLogicNo_.wearList;
  // All slots are emptied first, so a skill the list no longer names leaves the bar.
  for (int k = 0; k < 5; ++k) wear[k] = BarSlot{std::nullopt, k + 1};
  for (const auto& [k, row] : DataSkill::standard().skillbar) {
    if (k < 1 || k > 5) continue;
    BarSlot& s = wear[k - 1];
    s.lv = row.char_lv;
    s.viplv = row.vip_lv;
    s.openType = row.opentype;
    bool byLevel = char_level() >= row.char_lv;
    bool byVip = vip_level() >= row.vip_lv;
    // With level 30 and VIP 2 in the row, a level 35 character at VIP 0 has the slot open if
    // opentype is 0, and closed otherwise.
    s.isOpen = row.opentype == 0 ? (byLevel || byVip) : (byLevel && byVip);
  }
  // Returns after the rules, so "empty" gives a bar without skills but with the right locks.
  if (list == "empty") return;
  for (const BarRecord& r : parse_bar_list(list)) {
    // A slot number outside 1 to 5, such as the 0 of a damaged record, would index outside the
    // array.
    if (r.slot < 1 || r.slot > 5) continue;
    wear[r.slot - 1].id = r.id;
  }
  for (BarSlot& s : wear) {
    if (!s.id) continue;
    // The bar list carries no levels. They are copied from the tree, so a skill without a cell
    // keeps the slot's starting values.
    if (const TreeCell* c = cell_of(*s.id)) {
      s.level = c->level;
      s.maxLevel = c->maxLevel;
      s.canUp = c->canUp;
    }
  }
}

// Copies the skill ids out of the window's state, which is reset each time the skill tab is shown,
// and passes them on through bar_changed. Every reply that fills the bar ends up here.
void Skills::remember_bar() {
  for (int k = 0; k < 5; ++k) bar_skills_[k] = SkillLogicNo_.wearList[k].id;
  bar_changed(bar_skills_);
}

// Tells whether the skill in learningSkill should go to the bar by itself. On the way it also sets
// flyToSlot to the first free open slot, unless the caller has named a slot.
bool Skills::auto_equip(int kind, std::optional<int> slot) {
  if (kind != SkillMsgType::upgrade && kind != SkillMsgType::putOn) return false;
  if (!learningSkill) return false;
  if (getStaticDataSkillType(*learningSkill, 1) == 2) return false;
  bool anyFree = false;
  for (const BarSlot& s : SkillLogicNo_.wearList) {
    if (s.isOpen && !s.id) {
      // With slots 1 and 2 taken and 3 and 4 free, this keeps 3: anyFree is set right after and
      // blocks the later ones.
      if (!anyFree && !slot) flyToSlot = s.pos;
      anyFree = true;
    }
  }
  // Tested after the loop, so flyToSlot may have changed even where the answer is false.
  if (slot_of_skill(*learningSkill)) return false;
  // After an upgrade the skill goes to the bar only if a slot is free, so that nothing is pushed
  // out; a skill the player puts on may replace another.
  if (kind == SkillMsgType::upgrade) return anyFree;
  return true;
}

// ---- Senders --------------------------------------------------------------------------------

void Skills::SendMessageGetSkillTree() {
  SkillLogicNo_.msgType = SkillMsgType::firstLoad;
  // Makes the tree reply ask for the bar afterwards; one opening of the tab thus sends two
  // requests in turn.
  askForBar = true;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharSkillTreeGet_C2S_Id);
}

void Skills::SendMessageGetWearingSkill() {
  // Cleared so that later tree replies, after an upgrade for instance, do not ask for the bar
  // again.
  askForBar = false;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharSkillListGet_C2S_Id);
}

// Sends a skill to a slot, or off the bar with slot 0, and notes in msgType how the reply is to be
// shown. A given kind wins; next comes slot 0 as take-off, then the flight for the use button,
// else a plain put-on.
void Skills::SendMsgToUseSkill(int skillId, std::optional<int> slot, std::optional<int> kind,
                               bool byButton) {
  // Must be set before auto_equip runs, which reads it.
  learningSkill = skillId;
  if (slot) flyToSlot = slot;
  if (kind) {
    SkillLogicNo_.msgType = *kind;
  } else if (slot == 0) {
    SkillLogicNo_.msgType = SkillMsgType::takeOff;
  } else if (byButton && auto_equip(SkillMsgType::putOn, slot)) {
    SkillLogicNo_.msgType = SkillMsgType::putOnFly;
  } else {
    SkillLogicNo_.msgType = SkillMsgType::putOn;
  }
  L.host.CQMStartRequestRunning();
  // Without a slot the request carries the schema's -1, never the slot of an earlier request.
  L.net.send(protCharSkillListSet_C2S_Id, {{"skillId", skillId}, {"skillPos", slot.value_or(-1)}});
}

// Exchanges two skills on the bar. The reply to this request changes no slot: the window shows the
// new order when a bar list arrives.
void Skills::SendMsgToChangeSkill(int skillId1, int skillId2) {
  SkillLogicNo_.msgType = SkillMsgType::swap;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharSkillExchangeSet_C2S_Id, {{"skillId1", skillId1}, {"skillId2", skillId2}});
}

void Skills::sendMsgToUpdateSkill(int skillId) {
  // Skill and kind are kept for the next tree reply, where auto_equip uses them to put the
  // upgraded skill on the bar.
  learningSkill = skillId;
  SkillLogicNo_.msgType = SkillMsgType::upgrade;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharSkillUpdate_C2S_Id, {{"skillId", skillId}});
}

void Skills::sendMsgToClearSkill() {
  // Replaces the kind of an earlier request, so a tree that arrives after the reset does not equip
  // a skill.
  SkillLogicNo_.msgType = SkillMsgType::reset;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharSkillClearTree_C2S_Id);
}

void Skills::sendMsgToGetTalentTree() {
  TalentLogicNo_.msgType = 1;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharTalentTreeGet_C2S_Id);
}

void Skills::sendMsgToUpdateTalent(int talentId) {
  TalentLogicNo_.msgType = 2;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharTalentUpdate_C2S_Id, {{"talentId", talentId}});
}

void Skills::sendMsgToClearTalentTree() {
  TalentLogicNo_.msgType = 3;
  L.host.CQMStartRequestRunning();
  L.net.send(protCharTalentClearTree_C2S_Id);
}

// ---- Replies --------------------------------------------------------------------------------

void Skills::ReceiveMessageGetWearingSkill(int, Message& m) {
  // Done before the ifOpen test, so that a reply arriving after the window has closed still ends
  // the waiting display.
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  GetWearingSkillListLogic(m.s("skillList"));
  remember_bar();
  QMshowWearingSkills();
  setSkillSceneIconBoxState();
}

// The order matters: drawing the bar moves the selection to its new icon, the boxes then compare
// against that icon, and the detail column shows the selection last.
void Skills::after_bar_reply() {
  QMshowWearingSkills();
  setSkillSceneIconBoxState();
  QMDrawSelectSkillDesInfo();
}

void Skills::ReceiveToUseSkills(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  if (m.i("result") != 0) {
    L.ui.QMMsgTextCreateWithString(text(19), kToastFailure);
    return;
  }
  GetWearingSkillListLogic(m.s("skillList"));
  remember_bar();
  // The flight is shown in place of the redraw, and its callback then calls after_bar_reply, so
  // the icon appears in the slot when the flight ends.
  if (SkillLogicNo_.msgType == SkillMsgType::putOnFly && learningSkill && flyToSlot) {
    // The skill flies to the bar once: the bar received again is only drawn.
    SkillLogicNo_.msgType = SkillMsgType::putOn;
    QMShowSkillAutomayicUse(*learningSkill, *flyToSlot);
  } else {
    after_bar_reply();
  }
}

void Skills::ReceiveMessageGetSkillTree(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  // The bar is asked for after the tree because its slots take their levels from the tree cells.
  if (askForBar) SendMessageGetWearingSkill();
  auto& st = SkillLogicNo_;
  std::int64_t points = m.i("skillPoint");
  // A negative value, such as the -1 the schema declares, keeps the last known points.
  if (points >= 0) {
    st.studyCount = points;
  } else {
    L._LogInfo(kTag, "skillPoint out of range: " + std::to_string(points));
  }
  std::string tree = m.s("skillTree");
  // The word "empty" leaves the cells as they are; it does not darken them.
  if (tree != "empty") {
    std::vector<TreeRecord> recs = parse_tree_list(tree);
    for (TreeCell& c : st.skillTree) {
      const TreeRecord* found = record_of(recs, c.id);
      // A record with a negative number leaves its cell unchanged, whereas a cell without a record
      // goes dark at level 0.
      if (found && (found->level < 0 || found->maxLevel < 0)) {
        L._LogInfo(kTag, "tree record out of range for " + std::to_string(c.id));
        continue;
      }
      show_record(c, found);
    }
  }
  // The selection holds its own copy of level, maximum and canUp, which the detail column and the
  // buttons read, so the copy must follow the cell.
  if (st.clickSkill) {
    if (const TreeCell* c = cell_of(st.clickSkill->info.id)) {
      st.clickSkill->info.level = c->level;
      st.clickSkill->info.maxLevel = c->maxLevel;
      st.clickSkill->info.canUp = c->canUp;
      st.clickSkill->info.ifBright = true;
    }
  }
  // The bar slots hold copies as well, and no new bar list need come with this tree.
  for (BarSlot& s : st.wearList) {
    if (!s.id) continue;
    if (const TreeCell* c = cell_of(*s.id)) {
      s.level = c->level;
      s.maxLevel = c->maxLevel;
      s.canUp = c->canUp;
    }
  }
  // Decided before the drawing, while msgType still names the request behind this tree. Kinds
  // other than upgrade and putOn give false at once.
  bool equip = auto_equip(st.msgType, std::nullopt);
  QMDrawSkillTreeIconInfo();
  if (st.msgType == SkillMsgType::firstLoad) {
    // the first load selects the cell at row 1, column 3 (done while drawing the icons)
  } else if (equip && learningSkill && flyToSlot) {
    // The kind putOnFly makes the bar reply start the flight. As auto_equip refuses that kind, a
    // further tree reply in between does not send the skill again.
    SendMsgToUseSkill(*learningSkill, flyToSlot, SkillMsgType::putOnFly);
  } else {
    QMshowWearingSkills();
  }
  setSkillSceneIconBoxState();
  QMDrawSelectSkillDesInfo();
}

void Skills::receiveToUpdateSkill(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  if (m.i("result") == 0) {
    // Only the notice is shown here; the new level comes with the tree, and msgType stays at
    // upgrade for it.
    L.ui.QMMsgTextCreateWithString(text(21), kToastNotice);
  } else {
    // A failed upgrade must not leave its kind behind: an 805 pushed later would otherwise
    // put a skill nobody upgraded on the bar.
    SkillLogicNo_.msgType = SkillMsgType::none;
    L.ui.QMMsgTextCreateWithString(text(22), kToastFailure);
  }
}

void Skills::receiveMsgToClearSkill(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  std::int64_t r = m.i("result");
  if (r == 0) {
    L.ui.QMMsgTextCreateWithString(text(23), kToastNotice);
    // Both selections are dropped before the redraw, so the detail column comes out empty.
    SkillLogicNo_.clickSkill.reset();
    SkillLogicNo_.selectSkill.reset();
    // The bar is emptied here without waiting for a list, and remember_bar passes the five empty
    // slots on.
    GetWearingSkillListLogic("empty");
    remember_bar();
    after_bar_reply();
  } else if (r == -1) {
    L.ui.QMMsgTextCreateWithString(text(24), kToastFailure);
  } else if (r == -2) {
    L.ui.QMMsgTextCreateWithString(text(25), kToastFailure);
  }
}

void Skills::ReceiveMsgToChangeSkill(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!SkillLogicNo_.ifOpen) return;
  if (m.i("result") != 0) L.ui.QMMsgTextCreateWithString(text(20), kToastFailure);
}

void Skills::receiveMsgToGetTalentTree(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!TalentLogicNo_.ifOpen) return;
  auto& t = TalentLogicNo_;
  std::int64_t points = m.i("talentPoint"), level = m.i("talentLevel");
  // Points and level are taken together: if one is negative, both keep their old values.
  if (points >= 0 && level >= 0) {
    t.talentPoint = points;
    t.talentLevel = level;
  } else {
    L._LogInfo(kTag, "talent points or level out of range");
  }
  // The prices are those of the next level, so at talent level 4 the row of level 5 is read.
  t.costMoney = getStaticDataSkillCostMoney(t.talentLevel + 1);
  t.costExp = getStaticDataSkillCostExp(t.talentLevel + 1);
  std::string tree = m.s("talentTree");
  if (tree != "empty") {
    std::vector<TreeRecord> recs = parse_tree_list(tree);
    for (TalentPlace& p : t.talentList) {
      // Id 0 marks a place without a talent, which must not be matched with a damaged record whose
      // id reads as 0.
      if (p.id == 0) continue;
      const TreeRecord* found = record_of(recs, p.id);
      if (found && (found->level < 0 || found->maxLevel < 0)) continue;
      show_record(p, found);
    }
  }
  QMDrawTalentTreeInfo();
  if (t.selectTalent) {
    QMDrawSelectTalentDDInfo(false);
    setTalentIconBoxState(false);
  }
}

void Skills::receiveMsgToUpdateTalent(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!TalentLogicNo_.ifOpen) return;
  switch (m.i("result")) {
    case 0:
      L.ui.QMMsgTextCreateWithString(text(26), kToastNotice);
      break;
    case -1:
      L.ui.QMMsgTextCreateWithString(text(27), kToastFailure);
      break;
    case -2:
      // This code opens the helper scene over the window where the others show a toast.
      L.ui.QMJumptoHelperSceneWithoutResource(1, scene_.scene);
      break;
    case -3:
      L.ui.QMMsgTextCreateWithString(text(28), kToastFailure);
      break;
    case -4:
      L.ui.QMMsgTextCreateWithString(text(29), kToastFailure);
      break;
    case -7:
      L.ui.QMMsgTextCreateWithString(text(42), kToastFailure);
      break;
    // Takes in -5, -6 and every code without a case of its own.
    default:
      L.ui.QMMsgTextCreateWithString(text(30), kToastFailure);
      break;
  }
}

void Skills::receiveMsgToClearTalentTree(int, Message& m) {
  L.host.CQMStopRequestRunning();
  if (!TalentLogicNo_.ifOpen) return;
  std::int64_t r = m.i("result");
  if (r == 0) {
    // The details of the selected talent are thereby not drawn again by the next talent tree
    // reply, which fills the places anew.
    TalentLogicNo_.selectTalent.reset();
    L.ui.QMMsgTextCreateWithString(text(31), kToastNotice);
  } else if (r == -1) {
    L.ui.QMMsgTextCreateWithString(text(32), kToastFailure);
  } else if (r == -2) {
    L.ui.QMMsgTextCreateWithString(text(33), kToastFailure);
  }
}

// ---- Player actions on the skill tab -------------------------------------------------------

void Skills::clickWearingSkillIcon(int cellId) {
  auto& st = SkillLogicNo_;
  for (const auto& icon : skillPart_.weaeIcon) {
    if (icon.object != cellId) continue;
    const BarSlot& s = st.wearList[icon.index - 1];
    if (!s.id) break;
    const TreeCell* c = cell_of(*s.id);
    // The slot at the end marks this as a selection on the bar; one made in the tree leaves it
    // empty, and the redraws tell the two apart by it.
    st.clickSkill = SkillLogicNo::Click{
        cellId, SkillInfo{*s.id, s.level, s.maxLevel, s.canUp, c && c->ifBright, s.pos}};
    QMDrawSelectSkillDesInfo();
    setSkillSceneIconBoxState();
    return;
  }
  for (const auto& icon : skillPart_.skillIcon) {
    if (icon.object != cellId) continue;
    const TreeCell& c = st.skillTree[icon.index];
    st.clickSkill =
        SkillLogicNo::Click{cellId, SkillInfo{c.id, c.level, c.maxLevel, c.canUp, c.ifBright, {}}};
    QMDrawSelectSkillDesInfo();
    setSkillSceneIconBoxState();
    return;
  }
}

std::optional<int> Skills::bar_slot_of_target(int targetId) const {
  for (int k = 0; k < 5; ++k) {
    // The drop targets are the bottom pictures of the slots. The test against 0 keeps a drop
    // without a target from matching a slot that is not drawn.
    if (skillPart_.wearBox[k].bottom == targetId && targetId != 0) return k + 1;
  }
  return std::nullopt;
}

void Skills::DragSkillTreeMoveto(int cellId, int targetId) {
  auto& st = SkillLogicNo_;
  const TreeCell* cell = nullptr;
  for (const auto& icon : skillPart_.skillIcon) {
    if (icon.object == cellId) cell = &st.skillTree[icon.index];
  }
  if (!cell) return;
  st.selectSkill =
      SkillInfo{cell->id, cell->level, cell->maxLevel, cell->canUp, cell->ifBright, {}};
  std::optional<int> chosen, other;
  if (std::optional<int> k = bar_slot_of_target(targetId)) {
    const BarSlot& s = st.wearList[*k - 1];
    if (!s.isOpen) {
      // A drop brings no lock button, so the slot is handed over in lockSlot and the call is made
      // without an id.
      lockSlot = *k;
      clickWearingSkillIconWithLock(std::nullopt);
      return;
    }
    chosen = *k;
    other = s.id;
  }
  int skill = cell->id;
  // A skill not yet on the bar goes to the slot it was dropped on, even an occupied one; dropped
  // elsewhere, it sends nothing.
  if (!slot_of_skill(skill)) {
    if (chosen) SendMsgToUseSkill(skill, chosen, SkillMsgType::putOn);
    return;
  }
  // A skill already on the bar changes places with the other one: with A in slot 1 and B in slot
  // 3, dragging A from the tree onto slot 3 asks for the exchange. Onto a free slot it simply
  // moves.
  if (other && *other != skill) {
    SendMsgToChangeSkill(skill, *other);
  } else if (chosen) {
    SendMsgToUseSkill(skill, chosen, SkillMsgType::putOn);
  }
}

void Skills::click__SkillWearMoveChange(int cellId, int targetId) {
  auto& st = SkillLogicNo_;
  std::optional<int> from;
  for (const auto& icon : skillPart_.weaeIcon) {
    if (icon.object == cellId) from = icon.index;
  }
  if (!from || !st.wearList[*from - 1].id) return;
  const BarSlot& src = st.wearList[*from - 1];
  st.selectSkill = SkillInfo{*src.id, src.level, src.maxLevel, src.canUp, true, src.pos};
  std::optional<int> k = bar_slot_of_target(targetId);
  // A drop outside the slots sends nothing from here; taking a skill off belongs to
  // click_WearSkillTreeMoveOut.
  if (!k) return;
  const BarSlot& dst = st.wearList[*k - 1];
  if (!dst.isOpen) {
    lockSlot = *k;
    clickWearingSkillIconWithLock(std::nullopt);
    return;
  }
  // Both slots hold the same skill when an icon is put back on its own slot, so there is nothing
  // to send.
  if (dst.id == src.id) return;
  if (dst.id) {
    SendMsgToChangeSkill(*src.id, *dst.id);
  } else {
    SendMsgToUseSkill(*src.id, *k, SkillMsgType::putOn);
  }
}

void Skills::click_WearSkillTreeMoveOut(int cellId) {
  auto& st = SkillLogicNo_;
  std::optional<int> from;
  for (const auto& icon : skillPart_.weaeIcon) {
    if (icon.object == cellId) from = icon.index;
  }
  if (!from || !st.wearList[*from - 1].id) return;
  // Copied by value, since the request needs the id independently of what happens to the slot.
  int skill = *st.wearList[*from - 1].id;
  // The selection goes with the icon being pulled out; a selection on another icon stays.
  if (st.clickSkill && st.clickSkill->object == cellId) st.clickSkill.reset();
  SendMsgToUseSkill(skill, 0, SkillMsgType::takeOff);
}

void Skills::clickWearingSkillIconWithLock(std::optional<int> lockId) {
  // Starts from the slot a drag has left behind; the id of a clicked lock overrides it.
  int slot = lockSlot;
  if (lockId) {
    for (const auto& l : skillPart_.wearBoxLock) {
      if (l.object == *lockId) slot = l.index;
    }
  }
  if (slot < 1 || slot > 5) return;
  const BarSlot& s = SkillLogicNo_.wearList[slot - 1];
  // Slot 5 has its own text while the VIP level is too low: with viplv 3 and VIP 1 it names VIP 3
  // alone. The other text names both level and VIP level.
  std::string t = slot == 5 && vip_level() < s.viplv ? fmt(14, s.viplv) : fmt(13, s.lv, s.viplv);
  L.ui.QMMsgTextCreateWithString(t, kToastFailure);
}

void Skills::clickSkillSceneUseSkillButton() {
  auto& st = SkillLogicNo_;
  if (!st.clickSkill) return;
  int skill = st.clickSkill->info.id;
  if (slot_of_skill(skill)) return;
  std::optional<int> slot, lastOpen;
  for (const BarSlot& s : st.wearList) {
    if (!s.isOpen) continue;
    lastOpen = s.pos;
    if (!s.id && !slot) slot = s.pos;
  }
  // The first free open slot is taken, otherwise the last open one, whose skill is replaced: with
  // slots 1 to 3 open and full, that is slot 3.
  if (!slot) slot = lastOpen;
  // No kind is passed, so SendMsgToUseSkill may choose the flight; as the slot is named,
  // auto_equip leaves flyToSlot alone.
  SendMsgToUseSkill(skill, slot, std::nullopt, true);
}

void Skills::clickSkillSceneDownSkillButton() {
  auto& st = SkillLogicNo_;
  if (!st.clickSkill) return;
  // The id is read before the reset on the next line destroys the selection.
  int skill = st.clickSkill->info.id;
  st.clickSkill.reset();
  SendMsgToUseSkill(skill, 0, SkillMsgType::takeOff);
}

void Skills::clickSkillSceneUpgradeLevelButton() {
  if (!SkillLogicNo_.clickSkill) return;
  sendMsgToUpdateSkill(SkillLogicNo_.clickSkill->info.id);
}

void Skills::clickWashSkillPointsButton() {
  // With a limit of 30, a level 29 character resets at once and free of charge, while at 30 the
  // box with the price comes first.
  if (char_level() < getStaticDataFreeClearSkillLevelLimit()) {
    sendMsgToClearSkill();
    return;
  }
  L.ui.QMMsgBoxCreateWithString(fmt(12, getStaticDataSkillClearCostDiamond()), kBoxQuestion,
                                "__skillClearAllSkillMsgBox");
}

// ---- Texts ---------------------------------------------------------------------------------

namespace {
struct TextRow {
  const char* text;
  const char* context;
};
constexpr const char* kShow = "技能天赋,显示";
constexpr const char* kTip = "技能天赋,提示";
constexpr const char* kBack = "技能天赋,返回提示";
// The position is the row number used in text() and fmt() calls, and the blank row 0 makes the
// numbers start at 1. A row put in the middle would shift all later numbers, so new ones belong at
// the end.
const TextRow kTexts[] = {
    {"", ""},
    {"必须有天赋点才能升级天赋，适当学习天赋技能会让你事半功倍", kShow},
    {"升级条件", kShow},
    {"当前拥有", kShow},
    {"消耗", kShow},
    {"拥有", kShow},
    {"未学习", kShow},
    {"升级条件", kShow},
    {"天赋点：%d点", kShow},
    {"主角等级：%d级", kShow},
    {"%s：%d级", kShow},
    {"%d级", kShow},
    {"该操作将使技能点变为初始状态，是否花费%d灵钻？", kTip},
    {"该技能栏%d级或者VIP%d免费开放！", kTip},
    {"该技能栏VIP%d免费开放！", kTip},
    {"天赋在%d级开启", kTip},
    {"卸下技能成功", kBack},
    {"交换技能成功", kBack},
    {"使用技能成功", kBack},
    {"技能装载失败", kBack},
    {"技能交换失败", kBack},
    {"升级成功", kBack},
    {"升级失败", kBack},
    {"洗点成功", kBack},
    {"洗点失败", kBack},
    {"你的灵钻不足", kBack},
    {"升级天赋成功", kBack},
    {"系统出错", kBack},
    {"你的经验不足", kBack},
    {"超过天赋最高等级限制", kBack},
    {"升级天赋失败", kBack},
    {"天赋清洗成功", kBack},
    {"天赋清洗失败", kBack},
    {"你的灵钻不足", kBack},
    {"级前可免费洗点", kShow},
    {"冷却时间：%d回合", kShow},
    {"消耗元气：", kShow},
    {"技能说明：", kShow},
    {"该操作将使天赋点变为初始状态，是否花费%d灵钻？", "技能天赋，显示"},
    {"已到最高级", kShow},
    {"级", kShow},
    {"角色等级", kShow},
    {"你的等级不足", kBack},
};
}  // namespace

std::string Skills::text(int row) const {
  // The bound matches the last row of kTexts and must grow with it; a number outside gives ""
  // rather than a read beyond the table.
  if (row < 1 || row > 42) return "";
  return L.NSLocalizedString(kTexts[row].text, kTexts[row].context);
}

namespace {}  // namespace

std::string Skills::fmt(int row, long long a) const {
  return fill_text(text(row), {std::to_string(a)});
}

std::string Skills::fmt(int row, long long a, long long b) const {
  // The values fill the placeholders in order: fmt(13, 30, 2) puts 30 at the level and 2 at the
  // VIP level.
  return fill_text(text(row), {std::to_string(a), std::to_string(b)});
}

std::string Skills::fmt_named(int row, const std::string& name, long long a) const {
  // The name comes first because row 10 has %s before %d.
  return fill_text(text(row), {name, std::to_string(a)});
}

}  // namespace qm
