// The mount records and their rules, the mount requests and replies, and the handler names of
// the mount screen.
#include "growth/mounts.h"

#include "account/account.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "items/item_tables.h"
#include "items/items.h"
#include "runtime/logic.h"

namespace qm {

namespace {
constexpr const char* kTag = "【坐骑】";

// Jumps of the source rows to the features whose screens they open.
int function_of_jump(int jump) {
  // A jump without a case here gives feature 0, so the default QMHelperOpenView reports functionId
  // 0 for it.
  switch (jump) {
    case 7001:
      return 15;
    case 7002:
      return 51;
    case 7003:
      return 48;
    case 7004:
      return 38;
    default:
      return 0;
  }
}
}  // namespace

// Gives each neighbour slot its default. The handlers set here and in init() capture `this`, so
// the object must stay at its address for as long as one of them can be called.
Mounts::Mounts(Logic& logic) : L(logic) {
  neighbours.QMShowSmithyCheckSelcetBoxEffect = [this](int target, int old) {
    // The old effect goes before the target is looked at, so a call with target 0 only clears the
    // selection and returns 0.
    if (old != 0) L.ui._uiRemoveFromParent(old);
    if (target == 0) return 0;
    double w = L.host.CQMGetSpriteConSizeW(target), h = L.host.CQMGetSpriteConSizeH(target);
    return L.ui._uiCreatePicture("eff_icon_select_000.png", target, 0.5, 0.5, w / 2, h / 2, 10);
  };
  neighbours.QMHelperOpenView = [](int jump) {
    return HelperOpen{false, 0, function_of_jump(jump)};
  };
  neighbours.quick_purchase_price = [](std::int64_t itemId) -> std::int64_t {
    // The item table wins over the mount materials. An id in neither costs 0, so a caller cannot
    // tell an unknown item from one priced at 0.
    if (const ItemRow* r = data_item_Item(itemId)) return r->item_low_price;
    if (const MountMaterialRow* m = mount_material(itemId)) return m->item_low_price;
    return 0;
  };
}

void Mounts::init() {
  declare_mount_messages(L.net);
  auto reg = [this](int id, void (Mounts::*fn)(int, Message&)) {
    // `fn` is captured by value because `reg` and its parameters are gone once init() returns,
    // while the handler is called later.
    L.net.QMProtRegHandler(id, [this, fn](int fd, Message& m) { (this->*fn)(fd, m); });
  };
  reg(protRideDataBackId, &Mounts::QMZQGetRideData_S2C);
  reg(protRideUnlockBackId, &Mounts::QMZQUnlock_S2C);
  reg(protRideUpgradeBackId, &Mounts::QMZQTrain_S2C);
  reg(protRideUpStageBackId, &Mounts::QMZQUp_S2C);
  reg(protRideReplaceBackId, &Mounts::QMZQReplace_S2C);

  auto& h = L.handlers;
  h.add("QMZuoqiCloseBtn", [this](int id) { QMZuoqiCloseBtn(id); });
  h.add("QMZuoqiDestructor", [this](int id) { QMZuoqiDestructor(id); });
  h.add("QMZuoqiClickListBtn", [this](int id) { QMZuoqiClickListBtn(id); });
  h.add("QMZuoqiClickChooseBtn", [this](int id) { QMZuoqiClickChooseBtn(id); });
  h.add("QMZQClickLockBtn", [this](int id) { QMZQClickLockBtn(id); });
  h.add("QMZQClickTrainBtn", [this](int id) { QMZQClickTrainBtn(id); });
  h.add("QMZQClickUpBtn", [this](int id) { QMZQClickUpBtn(id); });
  h.add("QMZQClickZQSkillBtn", [this](int id) { QMZQClickZQSkillBtn(id); });
  h.add("QMZQLockGoto", [this](int box, int result) { QMZQLockGoto(box, result); });
  h.add("QMZQTrainOperating", [this](int box, int result) { QMZQTrainOperating(box, result); });
  // The host's stand animation of a mount, by fixed names.
  auto stand = [](int id) -> const BasicAnim* {
    const ResFigureRow* row = resourceConf_fabao(id);
    // A mount without a figure row, or whose row names no animation, falls back to set 5001. A set
    // without "stand", or with a negative index for it, gives no animation, and the handlers below
    // then answer with an empty path or zeros. QMZQGetResPlist walks the same chain, so the two
    // must change together.
    int set = row && row->animation ? *row->animation : 5001;
    const ActionSet* s = charAnimConf(set);
    if (!s) return nullptr;
    auto it = s->find("stand");
    return it == s->end() || it->second < 0 ? nullptr : basicAnimConf(it->second);
  };
  h.add("QMZQGetAnimFormat", [stand](int id) -> std::string {
    const BasicAnim* a = stand(id);
    return a ? a->path : "";
  });
  h.add("QMZQGetAnimFrameCount", [stand](int id) {
    const BasicAnim* a = stand(id);
    return a ? a->frameCount : 0;
  });
  h.add("QMZQGetAnimFrameSpeed", [stand](int id) {
    const BasicAnim* a = stand(id);
    return a ? a->frameSpeed : 0;
  });
  // Two results: the anchor's x and y, as entries 1 and 2.
  h.add("QMZQGetAnimAnchor", [stand](int id) -> Value {
    const BasicAnim* a = stand(id);
    // Both entries are filled even when there is no animation (0.0 each), so the reader finds
    // numbers at 1 and 2 in either case.
    TablePtr t = Table::make();
    (*t)[std::int64_t{1}] = Value(a ? a->anchorX : 0.0);
    (*t)[std::int64_t{2}] = Value(a ? a->anchorY : 0.0);
    return Value(t);
  });

  L.hud.functionOpen.QMRegisterfunctionOpen("QMZQJudgeCount",
                                            [this](int id) { QMZQJudgeCount(id); });
  // Bag changes arrive whether or not the screen is open; QMZQRefreshItemData decides what has to
  // be redrawn.
  L.items.QMRegisterBagItemVariationHander([this] { QMZQRefreshItemData(); });
  L.router.register_opener(kRouterOpenTrumpView, [this](std::span<const Value>) -> Value {
    QMZuoqiOpen();
    return Value(zuoqi_obj.scene);
  });
  L.account.handover.steps.QMZQGetRideData_C2S = [this] { QMZQGetRideData_C2S(); };
}

// ---- Records and rules ------------------------------------------------------------------------

void Mounts::QMZQDataInit() {
  // Clearing destroys the records, so a MountRecord pointer from record() or chosen() must not be
  // kept across this call. The new records start locked at level 0, stage 1, with no button or
  // lock picture ids. chooseId is left alone, so the player's choice survives a rebuild.
  zuoqi_data.list.clear();
  zuoqi_data.zqNumber = 0;
  for (const auto& [id, row] : DataRide::standard().ridebase) {
    ++zuoqi_data.zqNumber;
    MountRecord r;
    r.id = id;
    r.name = row.name;
    r.icon = QMZuoqi_getIcon(id);
    r.base = row.baseProp;
    r.index = row.index;
    zuoqi_data.list.emplace(id, std::move(r));
  }
}

// Without an id this means the chosen mount. The result is null when nothing is chosen or the id
// is not in the list, and callers must check for it.
const MountRecord* Mounts::record(std::optional<int> id) const {
  std::optional<int> which = id ? id : zuoqi_data.chooseId;
  if (!which) return nullptr;
  auto it = zuoqi_data.list.find(*which);
  return it == zuoqi_data.list.end() ? nullptr : &it->second;
}

// The cast is sound because this method is not const, so the list the pointer leads into can be
// written.
MountRecord* Mounts::chosen() {
  return const_cast<MountRecord*>(record(std::nullopt));
}

// Each stage spans ten levels: 1 to 10 give stage 1, 11 gives (11 - 1) / 10 + 1 = 2, and 100 gives
// 10. Level 0 counts as stage 1.
int Mounts::level_stage(int lv) {
  return lv <= 0 ? 1 : (lv - 1) / 10 + 1;
}

// The level within the stage, 0 to 10. Ranking up raises `up` but not `lv`, so a full stage reads
// differently before and after it: lv 10 with up 1 shows 10, lv 10 with up 2 shows 0, and lv 11
// with up 2 shows 1. step_asked relies on this to tell a mount due for ranking up from one that
// has just done so.
int Mounts::shown_level(int lv, int up) {
  if (lv <= 0) return 0;
  int shown = (lv - 1) % 10 + 1;
  if (shown == 10 && level_stage(lv) == up - 1) return 0;
  return shown;
}

MountStep Mounts::QMZQGetOperatingInfo(std::optional<int> id) const {
  MountStep s = operating_step(id);
  if (s.item) s.itemName = item_name(*s.item);
  return s;
}

// With no such mount the result is a default step: no item, no need, nothing held. Callers test
// `item` before using the rest.
MountStep Mounts::operating_step(std::optional<int> id) const {
  const MountRecord* r = record(id);
  if (!r) return MountStep{};
  MountStep s = step_asked(*r);
  if (s.item) s.held = QMZQGetStuffNumberById(*s.item);
  return s;
}

// Reads only `id`, `open`, `lv` and `up` of the record. The cache in QMZQIfOperatingAll compares
// the last three, so a rule that reads another changing field must add it to MountRecord::Need as
// well. A missing table row leaves the item and count unset, which the counts treat as a step that
// cannot be taken.
MountStep Mounts::step_asked(const MountRecord& r) {
  MountStep s;
  const DataRide& d = DataRide::standard();
  auto take = [&](int item, int count) {
    s.item = item;
    s.need = count;
  };
  if (!r.open) {
    s.textNo = kStepUnlock;
    if (const RideBaseRow* b = d.base(r.id)) take(b->unlockItem, b->unlockCount);
  } else if (shown_level(r.lv, r.up) != 10) {
    s.textNo = kStepTrain;
    // Training rows are keyed by the level to be reached: a mount at lv 10, up 2 shows level 0 and
    // pays what row 11 asks.
    if (const RideFosterRow* f = d.foster(r.id, r.lv + 1)) take(f->fragItem, f->fragCount);
  } else {
    s.textNo = kStepRankUp;
    // At the top stage with a shown level of 10 nothing is left to do, so the step keeps its text
    // number but has no item. Rank rows, like training rows, are keyed by the stage to be reached.
    if (r.up < kMountStageTop) {
      if (const RideRankRow* k = d.rank(r.id, r.up + 1)) take(k->rankItem, k->rankCount);
    }
  }
  return s;
}

int Mounts::QMZQIfOperating(int id) const {
  // Counted on every bag change: no names copied.
  MountStep s = operating_step(id);
  // `item` and `need` are tested for being set, not for being nonzero: a step that asks for 0
  // pieces counts as payable.
  return s.item && s.need && s.held >= *s.need ? 1 : 0;
}

int Mounts::QMZQIfOperatingAll() {
  int count = 0;
  if (zuoqi_data.zqNumber > 0) {
    for (auto& [id, r] : zuoqi_data.list) {
      MountRecord::Need& n = r.need;
      // A fresh record has lv and up of -1 in its cache, which no real state matches, so the first
      // pass works the step out. Later passes do so only after an unlock, a training or a rank-up.
      if (n.open != r.open || n.lv != r.lv || n.up != r.up) {
        const MountStep s = step_asked(r);
        n = {r.open, r.lv, r.up, s.item, s.need};
      }
      // Only what the step asks is cached. The count held is read from the bag on each pass, since
      // that is what a bag change moves.
      r.operating = n.item && n.count && QMZQGetStuffNumberById(*n.item) >= *n.count ? 1 : 0;
      count += r.operating;
    }
  }
  // The records' `operating` marks and the returned count are updated even while the feature is
  // closed; only the main icon waits. QMZQJudgeCount recounts when the feature opens, which brings
  // the icon up to date.
  if (L.hud.functionOpen.QMGetFunctonOpenState(kFunctionMounts)) {
    // Every bag change recounts; the badge is drawn again only when what it shows changed.
    MainIcons& icons = L.hud.icons;
    const std::int64_t flag = count > 0 ? 1 : 0;
    if (icons.QMGetMainIconFlag(kMainIconMounts) != flag ||
        icons.QMGetMainIconVulae(kMainIconMounts) != count) {
      icons.QMResetMainUIIconFlag(kMainIconMounts, flag, count);
    }
  }
  return count;
}

void Mounts::QMZQJudgeCount(int functionId) {
  if (functionId == kFunctionMounts) QMZQIfOperatingAll();
}

Mounts::ShownStep Mounts::shown_step() const {
  const MountStep s = operating_step(std::nullopt);
  return ShownStep{zuoqi_data.chooseId, s.item, s.need, s.held};
}

void Mounts::QMZQRefreshItemData() {
  if (zuoqi_data.open && zuoqi_data.chooseId) {
    const ShownStep now = shown_step();
    // There are three outcomes: nothing moved and nothing is drawn; only the count held moved and
    // itemDescHeld updates the standing line; anything else makes itemDescHeld return false and
    // the whole cost block is drawn again.
    if (shownStep_ != now && !itemDescHeld(now)) itemDesc();
  }
  // Runs with the screen closed too, outside the check above.
  operating();
}

std::int64_t Mounts::QMZQGetStuffNumberById(std::int64_t itemId) const {
  return L.items.QMGetBagItemCount(itemId);
}

// The figure table's name comes before the ride table's; an id in neither gives an empty name.
std::string Mounts::QMZQGetNameById(int id) const {
  if (const ResFigureRow* r = resourceConf_fabao(id)) return r->name;
  const RideBaseRow* b = DataRide::standard().base(id);
  return b ? b->name : "";
}

// An unknown mount gives 0 here, the same as a mount without a bonus. ride_info keeps the two
// apart by returning no value.
double Mounts::QMZQGetSpeedById(int id) const {
  const RideBaseRow* b = DataRide::standard().base(id);
  return b ? b->moveSpend : 0;
}

std::optional<double> Mounts::ride_info(std::int64_t id) const {
  const RideBaseRow* b = DataRide::standard().base(id);
  if (!b) return std::nullopt;
  return b->moveSpend;
}

std::string Mounts::QMZuoqi_getIcon(std::int64_t id) const {
  // Ids below the mount range are raised to its first id, so id 0 gives the picture of 40000
  // rather than a path to no file.
  if (id <= 39999) id = 40000;
  const ResFigureRow* r = resourceConf_fabao(id);
  return "res/icon/" + (r && !r->icon.empty() ? r->icon : mount_icon_stem(id)) + ".png";
}

std::string Mounts::QMZuoqi_getSkillIcon(std::int64_t skillId) const {
  // Same floor as for mount icons, at 42000. The skill tree's icon is taken if it has one, then
  // the mount skill row's, then one fixed picture, so the path has a file stem even for an unknown
  // skill.
  if (skillId <= 41999) skillId = 42000;
  if (const ResNamedRow* r = resourceConf_skilltree(skillId); r && !r->icon.empty()) {
    return "res/icon/" + r->icon + ".png";
  }
  const MountSkillRow* m = mount_skill(skillId);
  return "res/icon/" + (m ? m->icon : std::string("djtb084")) + ".png";
}

std::string Mounts::QMZQGetResPlist(int id) const {
  const ResFigureRow* row = resourceConf_fabao(id);
  int set = row && row->animation ? *row->animation : 5001;
  const ActionSet* s = charAnimConf(set);
  if (!s) return "";
  auto it = s->find("stand");
  const BasicAnim* a = it == s->end() || it->second < 0 ? nullptr : basicAnimConf(it->second);
  return a ? a->plist : "";
}

std::string Mounts::item_name(std::int64_t itemId) const {
  // The resource table is asked before the mount materials, and an item in neither has an empty
  // name.
  if (const ResItemRow* r = resourceConf_item(itemId)) return r->name;
  const MountMaterialRow* m = mount_material(itemId);
  return m ? m->name : "";
}

std::int64_t Mounts::item_price(std::int64_t itemId) const {
  // Goes through the slot, so the price follows whichever provider fills it.
  return neighbours.quick_purchase_price(itemId);
}

// ---- Requests ---------------------------------------------------------------------------------

void Mounts::QMZQGetRideData_C2S() {
  L.net.send(protRideDataReqId, {{"charId", L.g.globalCharId}});
  // Each request starts the host's running state and its reply handler stops it, so a new request
  // needs both halves.
  L.host.CQMStartRequestRunning();
}

// Unlocking, training and ranking up spend: each goes out once until its answer.
void Mounts::spend(int request, int reply, int id) {
  // When nothing goes out, requested_ must stay as it is. If training mount A is still unanswered
  // and the player asks for B, writing B here would credit A's result to B. The running state is
  // not started a second time either.
  if (L.net.send_once(request, {reply}, {{"charId", L.g.globalCharId}, {"rideId", id}}) <= 0) {
    return;
  }
  requested_[request] = id;
  L.host.CQMStartRequestRunning();
}

void Mounts::QMZQUnlock_C2S(int id) {
  spend(protRideUnlockReqId, protRideUnlockBackId, id);
}

void Mounts::QMZQTrain_C2S(int id) {
  spend(protRideUpgradeReqId, protRideUpgradeBackId, id);
}

void Mounts::QMZQUp_C2S(int id) {
  spend(protRideUpStageReqId, protRideUpStageBackId, id);
}

void Mounts::QMZQReplace_C2S(int id) {
  // Switching mounts uses the plain send, not send_once, so it is not held back by an unanswered
  // switch.
  requested_[protRideReplaceReqId] = id;
  L.net.send(protRideReplaceReqId, {{"charId", L.g.globalCharId}, {"rideId", id}});
  L.host.CQMStartRequestRunning();
}

// 0 means no request of this kind has been recorded.
int Mounts::requested(int kind) const {
  auto it = requested_.find(kind);
  return it == requested_.end() ? 0 : it->second;
}

// ---- Replies ----------------------------------------------------------------------------------

void Mounts::QMZQGetRideData_S2C(int, Message& m) {
  // Starts again from the table, so a mount the reply does not mention ends up locked, whatever
  // the records said before.
  QMZQDataInit();
  int ridden = 0;
  for (const RideRecord& rec : parse_ride_data(m.s("ridedata"))) {
    auto it = zuoqi_data.list.find(static_cast<int>(rec.id));
    // The second test catches an id too large for int: 4294967297 would narrow to 1 and match
    // mount 1, but the key 1 differs from the full id, so the record is skipped.
    if (it == zuoqi_data.list.end() || it->first != rec.id) continue;
    // The range check comes before the narrowing casts below, so they cannot change a value. One
    // bad field drops the whole record and leaves that mount locked.
    if (rec.up < 1 || rec.up > kMountStageTop || rec.lv < 0 || rec.lv > kMountLevelTop ||
        (rec.use != 0 && rec.use != 1)) {
      L._LogInfo(kTag, "mount record out of range: " + std::to_string(rec.id));
      continue;
    }
    MountRecord& r = it->second;
    r.open = true;
    r.up = static_cast<int>(rec.up);
    r.lv = static_cast<int>(rec.lv);
    // One mount is ridden at most: a second ridden mark is not believed.
    if (rec.use == 1 && ridden != 0) {
      // Only the ridden mark is dropped; this mount keeps the stage and level set above.
      L._LogInfo(kTag, "a second ridden mount: " + std::to_string(rec.id));
    } else if (rec.use == 1) {
      r.use = 1;
      ridden = r.id;
    }
  }
  zuoqi_data.init = true;
  QMZQRefreshItemData();
  // The rebuild reset the button and lock picture ids in the records, so an open screen has to be
  // drawn again and not merely refreshed.
  if (zuoqi_data.open) draw();
  L.host.CQMStopRequestRunning();
}

// Results are applied whether the screen is open or not: the server has already done what the
// request asked, and the records must not fall behind it until the next data reply.
// An answer no request waits for (received again) would unlock or raise the mount a second
// time: it is dropped.
bool Mounts::asked(const Message& m) {
  // Logs the message id only for a dropped answer; the three spending replies go through here
  // before they touch a record.
  if (L.net.answers_a_request()) return true;
  L._LogInfo(kTag, "answer no request waits for dropped: " + std::to_string(m.id()));
  return false;
}

void Mounts::QMZQUnlock_S2C(int, Message& m) {
  if (asked(m)) QMZQClickLockBtnHandle(m);
  // Outside the check, so a dropped answer also ends the running state. The other reply handlers
  // do the same.
  L.host.CQMStopRequestRunning();
}

void Mounts::QMZQTrain_S2C(int, Message& m) {
  // The mount comes from the request, not from chooseId, because the player may have chosen
  // another one while waiting.
  if (asked(m)) QMZQClickTrainBtnHanlde(m, requested(protRideUpgradeReqId));
  L.host.CQMStopRequestRunning();
}

void Mounts::QMZQUp_S2C(int, Message& m) {
  if (asked(m)) QMZQClickUpBtnHandle(m, requested(protRideUpStageReqId));
  L.host.CQMStopRequestRunning();
}

void Mounts::QMZQReplace_S2C(int, Message& m) {
  QMZuoqiClickReplace(m, requested(protRideReplaceReqId));
  L.host.CQMStopRequestRunning();
}

void Mounts::toast_result(std::int64_t result) {
  L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), kToastFailure);
}

// ---- Texts ------------------------------------------------------------------------------------

namespace {
// `n` is the number passed to text(), and `context` goes to the localisation with the text.
struct TextRow {
  int n;
  const char* text;
  const char* context;
};
constexpr const char* kMid = "坐骑界面中部描述";
constexpr const char* kRight = "坐骑右侧界面文字";
constexpr const char* kTips = "坐骑技能TIPS";
// Rows are found by number, so their order is free and gaps such as 8, 10 and 12 are allowed. Rows
// 13 to 15 must keep matching kStepUnlock, kStepTrain and kStepRankUp, since a step carries its
// text number. Only 29 and 30 are format strings, and a translation must keep their placeholders
// in the same order and of the same types; row 2 holds a bare percent sign and must not be used as
// a format.
const TextRow kTexts[] = {
    {1, "提升", kMid},
    {2, "%移动速度", kMid},
    {3, "单击切换坐骑,", kMid},
    {4, "请先解锁坐骑", "坐骑未解锁提示"},
    {5, "培养属性", kRight},
    {6, "所有解锁坐骑属性可以叠加", kRight},
    {7, "解锁成功", "坐骑解锁操作提示"},
    {9, "升阶成功", "坐骑升阶操作提示"},
    {11, "培养成功", "坐骑培养操作提示"},
    {13, "本次解锁需要消耗：", "解锁消耗道具描述"},
    {14, "本次培养需要消耗：", "培养消耗道具描述"},
    {15, "本次升阶需要消耗：", "升阶消耗道具描述"},
    {16, "当前拥有", "当前拥有"},
    {17, "个", "道具数量单位"},
    {18, "已达到培养上限", "坐骑达到顶级后界面描述"},
    {22, "切换坐骑成功", "坐骑切换操作提示"},
    {23, "您已经骑乘该坐骑", "坐骑切换操作提示"},
    {24, "已解锁", kTips},
    {25, "培养至", kTips},
    {26, "阶0级解锁", kTips},
    {27, "（使用中）", "坐骑使用中描述"},
    {28, "炼魂石不足，前往通天塔、竞技场和真君斗法一展身手吧！", "升阶炼魂石不足的提示"},
    {29, "%s不足，是否花费%d灵钻快捷购买%d个%s？", "道具数量不足提示"},
    {30, "%s将在%d级时开启！", "道具数量不足跳转获取道具，该模块未开放时 提示"},
};
}  // namespace

std::string Mounts::text(int n) const {
  for (const TextRow& r : kTexts) {
    // Localised on each call, so nothing here holds on to a translated string.
    if (r.n == n) return L.NSLocalizedString(r.text, r.context);
  }
  return "";
}

std::string Mounts::property_label(int attributeId) const {
  const char* label = nullptr;
  switch (attributeId) {
    case 2001:
      label = "物攻";
      break;
    case 2002:
      label = "物防";
      break;
    case 2003:
      label = "法攻";
      break;
    case 2004:
      label = "法防";
      break;
    case 2005:
      label = "生命";
      break;
    case 2006:
      label = "暴击";
      break;
    case 2007:
      label = "格挡";
      break;
    case 2010:
      label = "速度";
      break;
    case 2020:
      // Returns early because its context ends in words, while the one built below ends in the
      // attribute number.
      return L.NSLocalizedString("攻击", "坐骑加成属性描述文字--攻击==物攻+法攻");
    default:
      return "";
  }
  // `label` is set by now, since the cases that leave it null have returned. The context carries
  // the number, for example "--2001" for 物攻, so changing a number here also changes the key its
  // translation is looked up with.
  return L.NSLocalizedString(label, "坐骑加成属性描述文字--" + std::to_string(attributeId));
}

}  // namespace qm
