// The partner messages, the partner window and its pages, and the fixed names the host's partner
// screens call.
#include "growth/partners.h"

#include "account/account.h"
#include "account/char_module.h"
#include "battle/battle.h"
#include "host/ops_partner.h"
#include "hud/function_open.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"

namespace qm {

namespace {
constexpr const char* kTag = "【伙伴】";
constexpr int kRouterRecharge = 403;
// The tower's second prompt, which the unlock reply shows too.
constexpr const char* kBuyDiamondText = "灵钻不足，是否进行充值？";

// Ids from the host arrive as a Value. One that yields no integer becomes 0, which the animation
// queries take as the player's own character.
std::int64_t id_of(const Value& v) {
  return v.as_int(0);
}
}  // namespace

void Partners::init() {
  declare_magic_weapon_messages(L.net);
  declare_partner_messages(L.net);
  // The stored handlers capture this object's address, so it must stay in place for as long as Net
  // may deliver messages.
  auto reg = [this](int id, void (Partners::*fn)(int, Message&)) {
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protPartnerListId_S2C, &Partners::MsgOnPartnerInfo);
  reg(protPartnerUpdateListId_S2C, &Partners::MsgOnPartnerUpdate);
  reg(protPartnerUpdateId_S2C, &Partners::MsgOnPartnerUpgrade);
  reg(protPartnerUnlockId_S2C, &Partners::MsgOnSendPartnerUnlock);
  reg(protPartnerFormationInfoId_S2C, &Partners::MsgOnGetPartnerFormation);
  reg(protPartnerFormationSaveId_S2C, &Partners::MsgOnSendPartnerFormation);
  register_handlers();
  fill_slots();
}

// The names are plain strings that the host uses to call back, and the destructor names must match
// the ones given to CQMsetScriptDestructor elsewhere in this class. A renamed handler compiles but
// is no longer found. The lambdas capture this, like the message handlers.
void Partners::register_handlers() {
  HandlerRegistry& h = L.handlers;
  // Called by the host's partner screens.
  h.add("QMPartnerSceneSetUI", [this](int page) { QMPartnerSceneSetUI(page); });
  // The host's city scene opens the room from its building by this name.
  h.add("QMPartnerRoomCreate", [this] { QMPartnerRoomCreate(); });
  h.add("MsgSendPartnerUpgrade", [this](Value id) { MsgSendPartnerUpgrade(id_of(id)); });
  h.add("MsgSendPartnerUnlock", [this](Value id) { MsgSendPartnerUnlock(id_of(id)); });
  h.add("MsgSendPartnerSetFight", [this](Value id) { MsgSendPartnerSetFight(id_of(id)); });
  h.add("QMPartnerSendFormation",
        [this](const std::string& formation) { QMPartnerSendFormation(formation); });
  h.add("QMPartnerGetMyResourcesValue",
        [this](int index) { return QMPartnerGetMyResourcesValue(index); });
  h.add("QMPartnerGetMyAvatar", [this] { return QMPartnerGetMyAvatar(); });
  h.add("QMPartnerGetAnimFormat", [this](Value id) { return QMPartnerGetAnimFormat(id_of(id)); });
  h.add("QMPartnerGetAnimPlist", [this](Value id) { return QMPartnerGetAnimPlist(id_of(id)); });
  h.add("QMPartnerGetAnimFrameCount",
        [this](Value id) { return QMPartnerGetAnimFrameCount(id_of(id)); });
  // The host receives the pair as a table with integer keys starting at 1: x under 1 and y under
  // 2.
  h.add("QMPartnerGetAnimAnchor", [this](Value id) {
    auto [x, y] = QMPartnerGetAnimAnchor(id_of(id));
    TablePtr t = Table::make();
    (*t)[Key(std::int64_t{1})] = Value(x);
    (*t)[Key(std::int64_t{2})] = Value(y);
    return Value(t);
  });
  h.add("QMPartnerGetAnimFrameSpeed",
        [this](Value id) { return QMPartnerGetAnimFrameSpeed(id_of(id)); });
  h.add("QMPartnerGetPartnerAtkTypeName",
        [this](Value id) { return QMPartnerGetPartnerAtkTypeName(id_of(id)); });
  h.add("QMPartnerGetPartnerAtt", [this](Value id, double lv, int index) {
    return QMPartnerGetPartnerAtt(id_of(id), lv, index);
  });
  h.add("QMPartnerGetUpgrade", [this](Value id, double lv, int index) {
    return QMPartnerGetUpgrade(id_of(id), lv, index);
  });
  h.add("QMPartnerGetUnlock",
        [this](Value id, int index) { return QMPartnerGetUnlock(id_of(id), index); });
  h.add("QMPartnerGetSkillNameById",
        [this](Value id) { return QMPartnerGetSkillNameById(id_of(id)); });
  h.add("QMPartnerGetSkillIconById",
        [this](Value id) { return QMPartnerGetSkillIconById(id_of(id)); });
  h.add("QMPartnerGetSkillDescById",
        [this](Value id) { return QMPartnerGetSkillDescById(id_of(id)); });
  h.add("QMPartnerGetPartnerTypeResById",
        [this](Value id) { return QMPartnerGetPartnerTypeResById(id_of(id)); });
  h.add("QMPartnerGetRewardLevel", [this](Value id) { return QMPartnerGetRewardLevel(id_of(id)); });
  h.add("QMPartnerGetRewardString",
        [this](Value id) { return QMPartnerGetRewardString(id_of(id)); });
  h.add("QMPartnerRoomSendUpgrade", [this] { QMPartnerRoomSendUpgrade(); });
  h.add("QMPartnerRoomClearMsgBoxCreate", [this] { QMPartnerRoomClearMsgBoxCreate(); });
  h.add("QMPartnerRoomGetLevel", [this] { return QMPartnerRoomGetLevel(); });
  // Level and upgrade price are returned together, the level under key 1 and the price under key
  // 2, so both belong to the same moment.
  h.add("QMPartnerRoomGetRoomInfo", [this] {
    TablePtr t = Table::make();
    (*t)[Key(std::int64_t{1})] = Value(QMPartnerRoomGetLevel());
    (*t)[Key(std::int64_t{2})] = Value(QMPartnerRoomUpgradeMoney());
    return Value(t);
  });
  // Handler names these screens give the host.
  h.add("QMPartnerSceneCreate", [this] { QMPartnerSceneCreate(); });
  h.add("QMPartnerSceneDestructor", [this] { QMPartnerSceneDestructor(); });
  // This handler and the next two only forget the id, because the host is already destroying the
  // sprite; deleting it again from here would be a second delete.
  h.add("QMPartnerDetailDestructor", [this] { win_.detail.reset(); });
  h.add("QMPartnerFormatDestructor", [this] { win_.format.reset(); });
  h.add("QMPartnerRoomDestructor", [this] { room_.reset(); });
  // Only result 1 opens the recharge function; other results just close the matter.
  h.add("QMPartnerBuyDiamondHandler", [this](int, int result) {
    if (result == 1) L.router.QMgameOpenOneFunction(kRouterRecharge);
  });
  h.add("QMPartnerRoomClearMsgBoxHandler",
        [this](int box, int result) { QMPartnerRoomClearMsgBoxHandler(box, result); });
}

void Partners::fill_slots() {
  L.account.handover.steps.MsgSendGetPartnerFormation = [this] { MsgSendGetPartnerFormation(); };
  L.character.listeners.QMPartnerOnUpdateMyResources = [this](const CharData& old,
                                                              const CharData& next) {
    QMPartnerOnUpdateMyResources(old, next);
  };
  CharScreenServices& cs = L.character.screen.services;
  // The host reports no partner as id 0. Such an id is not copied, so the field keeps its unset
  // value, while the levels are copied either way.
  cs.QMPartnerGetUsingPartner = [this] {
    HostUsingPartners h = L.host.partner.CQMPartnerGetUsingPartner();
    UsingPartners p;
    if (h.demonId != 0) p.demonId = h.demonId;
    p.demonLv = h.demonLv;
    if (h.fairyId != 0) p.fairyId = h.fairyId;
    p.fairyLv = h.fairyLv;
    return p;
  };
  cs.QMPartnerGetPartnerIcon = [this](std::int64_t id) { return QMPartnerGetPartnerIcon(id); };
  cs.QMPartnerGetPartnerName = [this](std::int64_t id) { return QMPartnerGetPartnerName(id); };
  L.hud.neighbours.QMPartnerScene = [this](int page) { QMPartnerScene(page); };
  L.battle.view.neighbours.QMPartnerScene = [this](int page) { QMPartnerScene(page); };
  // An opener returns the id of what it made, or an empty Value when nothing is there.
  L.router.register_opener(kRouterPartnerRoom, [this](std::span<const Value>) {
    QMPartnerRoomCreate();
    return room_ ? Value(*room_) : Value();
  });
  L.router.register_opener(kRouterPartnerFormat, [this](std::span<const Value>) {
    // The page lives in the window; without one there is nowhere to put it.
    if (!win_.window) {
      L._LogInfo("【Warning】", std::string(kTag) + "路由类型" +
                                    std::to_string(kRouterPartnerFormat) + "需要先打开伙伴窗口");
      return Value();
    }
    QMPartnerFormatCreate();
    return win_.format ? Value(*win_.format) : Value();
  });
}

// ---- Partner window ------------------------------------------------------------------------

void Partners::QMPartnerScene(int page) {
  // Only the detail page depends on the function being open; the formation page is let through
  // without this test.
  if (page == kPartnerPageDetail &&
      !L.hud.functionOpen.QMGetFunctonOpenState(kFunctionPartnerRoom)) {
    L.ui.QMMsgTextCreateWithString(word(8), 1);
    return;
  }
  PathList plists, icons;
  for (const auto& [id, zero] : globalPartnerIdList) {
    (void)zero;
    // Known ids that are not available are left out, so their sheets and icons are not loaded.
    if (!QMPartnerGetPartnerAvailable(id)) continue;
    const ActionSet* set = L.ui.QMResAnimGetCharAnimOnResConf(id);
    if (!set) {
      // A partner without an action set is only logged; its icon is still collected below.
      L.debug(std::string(kTag) + "伙伴没有动作：" + std::to_string(id));
    } else if (const BasicAnim* stand = stand_animation(id)) {
      Ui::QMResAddOnePathToTab(stand->plist, plists);
    }
    std::string icon = QMPartnerGetPartnerIcon(id);
    if (!icon.empty()) Ui::QMResAddOnePathToTab(icon, icons);
  }
  // Sheets of an earlier opening still held are released with it.
  if (!win_.window && !win_.plists.empty()) {
    L.ui.QMLoadDeletePlistRetain(win_.plists);
  }
  win_.plists = plists;
  win_.icons = icons;
  // The hold taken here is given back by QMPartnerSceneDestructor, or by the next opening if no
  // window was ever made. win_.plists must therefore list what was retained.
  L.ui.QMLoadAddPlistTabToRetain(plists);
  L.ui.QMLoadAddPlistTabToLoading(plists);
  L.ui.QMLoadAddImageTabToLoading(icons);
  // The page is stored before loading starts, because QMPartnerSceneCreate is called by name
  // without arguments and reads it from win_.
  win_.page = page;
  L.ui.QMLoadStart("QMPartnerSceneCreate", 1);
}

// Runs when the load started by QMPartnerScene ends, and also directly from MsgOnPartnerUpdate
// when the room is open. In the second case no new load takes place and the page is the one last
// asked for.
void Partners::QMPartnerSceneCreate() {
  L.host.CQMcloseLoadingView();
  QMPartnerRoomRemove();
  // One window at a time: a second opening replaces the first.
  if (win_.window) {
    // The old window's destructor releases and clears whatever win_.plists holds. The new list is
    // set aside for that time and put back afterwards, so that closing the new window later
    // releases it.
    PathList keep = win_.plists;
    win_.plists.clear();  // the old window's destructor must not drop the new holds
    L.ui._uiRemoveFromParent(*win_.window);
    win_.window.reset();
    win_.plists = keep;
  }
  const int id = L.host.partner.CQMPartnerUINew();
  // The id must be stored before the page is set at the end, since QMPartnerSceneSetUI does
  // nothing while win_.window is empty.
  win_.window = id;
  L.host.CQMsetScriptDestructor(id, "QMPartnerSceneDestructor");
  L.host.CQMAddSpriteToInterFaceLayer(id);
  L.host.partner.CQMPartnerUISetPageWithUIType(id, win_.page);
}

void Partners::QMPartnerSceneSetUI(int page) {
  if (!win_.window) return;
  // The page being left is removed before the other is built, so the window holds one at a time.
  // Values other than kPartnerPageDetail lead to the formation page.
  if (page == kPartnerPageDetail) {
    QMPartnerFormatRemove();
    QMPartnerDetailCreate();
    L.guide.QMGuideTargetEventHandler(kGuidePartnerDetail);
  } else {
    QMPartnerDetailRemove();
    QMPartnerFormatCreate();
    L.guide.QMGuideTargetEventHandler(kGuidePartnerFormat);
  }
}

void Partners::QMPartnerDetailCreate() {
  if (!win_.window) return;
  // Removing first makes a repeated call replace the page instead of adding a second child.
  QMPartnerDetailRemove();
  const int id = L.host.partner.CQMPartnerSceneNew();
  win_.detail = id;
  L.host.CQMsetScriptDestructor(id, "QMPartnerDetailDestructor");
  L.host.CQMSpriteAddChild(*win_.window, id);
}

void Partners::QMPartnerDetailRemove() {
  if (!win_.detail) return;
  const int id = *win_.detail;
  // The id is forgotten before the deletion, as in QMPartnerRoomRemove, so the destructor handler
  // finds nothing left to clear.
  win_.detail.reset();
  L.host.CQMDelSprite(id);
}

void Partners::QMPartnerFormatCreate() {
  if (!win_.window) return;
  QMPartnerFormatRemove();
  const int id = L.host.partner.CQMPartnerFormatNew();
  win_.format = id;
  L.host.CQMsetScriptDestructor(id, "QMPartnerFormatDestructor");
  L.host.CQMSpriteAddChild(*win_.window, id);
  // A new page starts empty on the host's side and is filled from the saved formation. A formation
  // still waiting for its answer is not in this map and so does not show.
  for (const auto& [partner, place] : globalPartnerFormat) {
    L.host.partner.CQMPartnerOnGetFormation(id, partner, place);
  }
  L.host.partner.CQMPartnerFormatGuideReg(id);
}

void Partners::QMPartnerFormatRemove() {
  if (!win_.format) return;
  const int id = *win_.format;
  win_.format.reset();
  L.host.CQMDelSprite(id);
}

void Partners::QMPartnerSceneDestructor() {
  // The hold is dropped first, then the cached sheets are released, and the list is cleared last
  // because both calls read it.
  L.ui.QMLoadDeletePlistRetain(win_.plists);
  L.ui.QMReleaseCachePlist(win_.plists);
  win_.plists.clear();
  win_.window.reset();
  // The pages are children of the window, so their ids are only forgotten here, with no delete of
  // their own.
  win_.detail.reset();
  win_.format.reset();
}

// The numbers 1 to 4 sent to the host mean the same as in QMPartnerGetMyResourcesValue. The
// amounts are taken from next because the stored record still holds the old values during this
// call.
void Partners::QMPartnerOnUpdateMyResources(const CharData& old, const CharData& next) {
  Host& h = L.host;
  if (next.money != old.money) {
    // The room shows money alone among these resources, so it gets no call for soul, honor or
    // diamond.
    h.partner.CQMPartnerRoomUpdateMyResources(room_, 1, next.money);
    h.partner.CQMPartnerUIUpdateMyResources(win_.window, 1, next.money);
  }
  if (next.soul != old.soul) h.partner.CQMPartnerUIUpdateMyResources(win_.window, 2, next.soul);
  if (next.honor != old.honor) h.partner.CQMPartnerUIUpdateMyResources(win_.window, 3, next.honor);
  if (next.diamond != old.diamond)
    h.partner.CQMPartnerUIUpdateMyResources(win_.window, 4, next.diamond);
  // Level has no counter of its own but still refreshes the page: a change from 9 to 10 with equal
  // resources makes only this call.
  if (next.money != old.money || next.soul != old.soul || next.honor != old.honor ||
      next.diamond != old.diamond || next.lv != old.lv) {
    h.partner.CQMPartnerUpdatePageInfo();
  }
}

// ---- Partner messages ----------------------------------------------------------------------

void Partners::MsgSendPartnerUpgrade(std::int64_t id) {
  L.net.send(protPartnerUpdateId_C2S, {{"partnerId", Value(id)}});
  // MsgOnPartnerUpgrade ends this waiting display before it looks at the result.
  L.host.CQMStartRequestRunning();
}

void Partners::MsgSendPartnerUnlock(std::int64_t id) {
  L.net.send(protPartnerUnlockId_C2S, {{"partnerId", Value(id)}});
  L.host.CQMStartRequestRunning();
}

void Partners::MsgSendPartnerSetFight(std::int64_t id) {
  // The flag sent is always 1, so this call can put a partner into the fight but not take one out.
  // No waiting display is started.
  L.net.send(protPartnerFightId_C2S, {{"partnerId", Value(id)}, {"partnerFightFlag", 1}});
}

void Partners::QMPartnerSendFormation(const std::string& formation) {
  // Kept until the server answers: only an accepted formation replaces the saved one.
  if (L.net.send(protPartnerFormationSaveId_C2S, {{"list", Value(formation)}}) > 0) {
    // Replies are matched to this queue by order alone, so a formation that did not go out must
    // not enter it; otherwise the next reply would be paired with the wrong text.
    pendingFormations_.push_back(formation);
  }
}

void Partners::MsgSendGetPartnerFormation() {
  // A new entry into the game may be another character's: its partners come anew.
  globalPartnerIdList.clear();
  // Formations sent under the earlier entry must not be matched with replies of the new one. The
  // saved formation stays until the answer to this request replaces it.
  pendingFormations_.clear();
  L.net.send(protPartnerFormationInfoId_C2S);
}

// The text replaces the saved formation as a whole, and "empty" leaves none. Bad records are
// logged and skipped while the sound ones are kept. For a repeated id the last place wins:
// "5,1;5,3" puts partner 5 at 3.
void Partners::QMPartnerSavePartnerFormation(const std::string& formation) {
  bool ok = true;
  auto places = parse_formation(formation, &ok);
  if (!ok) L._LogInfo("【Warning】", std::string(kTag) + "阵型记录无效：" + formation);
  globalPartnerFormat.clear();
  for (auto [id, place] : places) globalPartnerFormat[id] = place;
}

std::int64_t Partners::QMPartnerGetMyResourcesValue(int index) const {
  const CharData& c = L.golbalCharData();
  switch (index) {
    case 1:
      return c.money;
    case 2:
      return c.soul;
    case 3:
      return c.honor;
    case 4:
      return c.diamond;
    case 5:
      return c.lv;
    // An unknown index gives 0, which the caller can't tell from an amount of zero.
    default:
      return 0;
  }
}

namespace {
// A field that is not text gives the empty string, which the parsers read as no records. The
// result is a copy, so it does not depend on the message.
std::string list_text(const Message& m, std::string_view field) {
  const Value& v = m.get(field);
  return v.is_text() ? v.text_ref() : std::string();
}
}  // namespace

void Partners::MsgOnPartnerInfo(int, Message& m) {
  bool ok = true;
  const std::string text = list_text(m, "partnerList");
  std::vector<PartnerRecord> owned = parse_partner_list(text, &ok);
  if (!ok) L._LogInfo("【Warning】", std::string(kTag) + "伙伴记录无效：" + text);
  // Collects the owned ids so that the second loop does not send the same partner again as one on
  // offer, which would overwrite its level and skills.
  std::map<std::int64_t, bool> mine;
  for (const PartnerRecord& r : owned) {
    L.host.partner.CQMPartnerOnGetPartnerList(r.id, r.level, r.fight, 1, r.active, r.passive);
    mine[r.id] = true;
    // Adds to the known ids without clearing them; that is done once per game entry by
    // MsgSendGetPartnerFormation.
    globalPartnerIdList[r.id] = 0;
  }
  for (const auto& [id, row] : DataPartner::standard().partner) {
    // Partners that are neither owned nor priced are not sent to the host and do not become known
    // ids.
    if (!row.partner_price || mine.count(id)) continue;
    PartnerDefaultSkills d = partner_default_skills(row);
    // A partner on offer is shown at level 1, not fighting and not owned, with the default skills
    // of its table row.
    L.host.partner.CQMPartnerOnGetPartnerList(id, 1, 0, 0, d.active, d.passive);
    globalPartnerIdList[id] = 0;
  }
}

void Partners::MsgOnPartnerUpdate(int, Message& m) {
  bool ok = true;
  const std::string text = list_text(m, "partnerList");
  std::vector<PartnerRecord> recs = parse_partner_list(text, &ok);
  if (!ok) L._LogInfo("【Warning】", std::string(kTag) + "伙伴记录无效：" + text);
  // Only the partners named in the text are touched; the others keep what the host has. The detail
  // page's id goes along and is empty when that page is not open.
  for (const PartnerRecord& r : recs) {
    L.host.partner.CQMPartnerOnGetPartnerUpdate(r.id, r.level, r.fight, 1, r.active, r.passive,
                                                win_.detail);
    globalPartnerIdList[r.id] = 0;
  }
  // An update that arrives while the room is open replaces the room with the partner window,
  // without the loading step of QMPartnerScene.
  if (room_) {
    QMPartnerRoomRemove();
    QMPartnerSceneCreate();
  }
}

// The helper scene needs the partner window to stand on, so without one even a shortage falls back
// to the error text. The types follow the resource numbers: 1 for money, 2 for soul and 3 for
// honor.
void Partners::shortage_or_text(bool prompt, int type, std::int64_t code) {
  if (prompt && win_.window) {
    L.ui.QMJumptoHelperSceneWithoutResource(type, win_.window);
  } else {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(code), 1);
  }
}

void Partners::MsgOnPartnerUpgrade(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  using namespace partner_codes;
  if (result == 0) {
    L.host.partner.CQMPartnerOnGetPartnerUpgrade(win_.detail, 0, m.i("partnerId"));
  } else if (result == NotEnoughGold) {
    shortage_or_text(true, 1, result);
  } else if (result == NotEnoughSoul) {
    shortage_or_text(true, 2, result);
  } else {
    // With prompt false the type is not used, so the 0 is only a filler.
    shortage_or_text(false, 0, result);
  }
}

void Partners::MsgOnSendPartnerUnlock(int, Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t result = m.i("result");
  using namespace partner_codes;
  if (result == 0) {
    L.host.partner.CQMPartnerOnGetPartnerUnlock(win_.detail, 0, m.i("partnerId"));
  } else if (result == NotEnoughDiamond && win_.window) {
    // The recharge question is asked only while the window is open, and its answer goes to
    // QMPartnerBuyDiamondHandler by name.
    L.ui.QMMsgBoxCreateWithString(L.NSLocalizedString(kBuyDiamondText, "通天塔"), 1,
                                  "QMPartnerBuyDiamondHandler");
  } else if (result == NotEnoughHonor) {
    shortage_or_text(true, 3, result);
  } else if (result == NotEnoughGold) {
    shortage_or_text(true, 1, result);
  } else if (result == NotEnoughSoul) {
    shortage_or_text(true, 2, result);
  } else {
    // A diamond shortage without a window also ends here, because none of the branches in between
    // matches its code.
    shortage_or_text(false, 0, result);
  }
}

void Partners::MsgOnGetPartnerFormation(int, Message& m) {
  // A reply without a text list counts as an empty formation and clears the saved one.
  QMPartnerSavePartnerFormation(list_text(m, "list"));
}

void Partners::MsgOnSendPartnerFormation(int, Message& m) {
  std::optional<std::string> sent;
  // Each reply takes the oldest waiting formation, even when it is a refusal, to keep the pairs in
  // step. With A and then B sent, a refusal drops A and the following success saves B.
  if (!pendingFormations_.empty()) {
    sent = pendingFormations_.front();
    pendingFormations_.pop_front();
  }
  if (m.i("result") == 0) {
    // If nothing was waiting, for instance after a new game entry cleared the queue, the success
    // text still appears but the saved formation is left alone.
    if (sent) QMPartnerSavePartnerFormation(*sent);
    L.ui.QMMsgTextCreateWithString(word(6), 0);
  } else {
    L.ui.QMMsgTextCreateWithString(word(7), 1);
  }
}

}  // namespace qm
