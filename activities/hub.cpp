// The activities hub: its rows and their order, the window with its entry buttons and
// highlights, main icon 17's lit state and number, the frame rule with the tournament's
// phases, and the feeds from the icon push, the feature openings and the public boss.
#include "activities/hub.h"

#include <utility>

#include "account/account.h"
#include "activities/activities.h"
#include "activities/boss_data.h"
#include "host/ops_growth.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "hud/main_icons.h"
#include "pvp/pvp.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/function_types.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace data_activity {
// The rows are built on the first call and shared after that. Two rows have order 1 and two have
// order 2, so their final places also depend on the sorting procedure. The third value is the
// openID, which has to match the ids used below.
const std::vector<Row>& Sheet1() {
  static const std::vector<Row> kRows = {
      {"五鬼运财", 2, 47, "全天", "灵石、战魂", "派遣小鬼沿路运财，好友护送，提防他人打劫。"},
      {"上古魔神", 1, 11, "13:00~14:00，22:00~23:00", "灵石、战魂、最后一击奖励",
       "全服玩家合力讨伐上古魔神，按伤害排名发放奖励。"},
      {"仙人试炼", 2, 48, "全天", "灵钻、试炼排名奖励", "挑战仙人，每日按伤害排名领取奖励。"},
      {"真君斗法", 1, 51, "19:30", "积分、真君称号", "每日淘汰赛，报名后与群雄斗法争夺头名。"},
  };
  return kRows;
}
}  // namespace data_activity

namespace {
constexpr int kIcon = 17;
// The openIDs of the rows. They serve as feature ids for fun_open and as keys of
// slendid_anthor_info.
constexpr int kEscort = 47, kPublicBoss = 11, kTrials = 48, kTournament = 51;
constexpr const char* kSheet = "uitexture/QMSplendid.plist";
}  // namespace

// The records must exist before init connects the feeds, because most setters ignore an id without
// a record.
Hub::Hub(Logic& logic) : L(logic) {
  reset_for_entry();
}

// Rebuilds the per-activity records and the tournament's state for a new character. The records
// also hold the ids of the window's buttons, so an open window has to be closed first.
void Hub::reset_for_entry() {
  slendid_anthor_info.clear();
  const std::pair<int, const char*> names[] = {{kEscort, "splendid_wuguiyuncai"},
                                               {kPublicBoss, "splendid_shanggumoshen"},
                                               {kTrials, "splendid_xianrenshilian"},
                                               {kTournament, "splendid_zhenjundoufa"}};
  for (const auto& [id, name] : names) {
    SplendidInfo& info = slendid_anthor_info[id];
    info.title = std::string(name) + ".png";
    info.icon = std::string(name) + "_icon.png";
    // The public boss starts closed until QMSlendidSetFunOpen reports it open; the other three
    // count as open from the start.
    info.isOpen = id != kPublicBoss;
    // The condition decides the sorting: the escort and the trials begin in the upper group, while
    // the others get there through QMSetSplendidEffect.
    info.condition = id == kEscort || id == kTrials;
    slendid_origin_count[id] = 0;
  }
  slendid_data = data_activity::Sheet1();
  zhenjunStatus = 0;
  zhenjuning = true;
  isBaoming = false;
  // The icon is written again in the next frame, from the fresh state.
  isSetSplendNum = true;
}

// The numbers are those used by the callers; an unknown one gives an empty text. Text 1 contains a
// %d that build_row replaces.
std::string Hub::str(int n) const {
  switch (n) {
    case 1:
      return L.NSLocalizedString("%d级", "精彩活动ui");
    case 3:
      return L.NSLocalizedString("未到达开放时间", "精彩活动ui");
    case 4:
      return L.NSLocalizedString("未达到相应的等级", "精彩活动ui");
    case 5:
      return L.NSLocalizedString("活动已经开始，无法使用", "精彩活动ui");
    default:
      return "";
  }
}

bool Hub::fun_open(int id) const {
  return L.hud.functionOpen.QMGetFunctonOpenState(id);
}

// Connects the hub to the rest of the game: the HUD and the pvp part call it through function
// slots, the screens by handler name, the server by message id. All the callbacks capture this, so
// the hub must outlive them.
void Hub::init() {
  HudNeighbours& nb = L.hud.neighbours;
  nb.QMSlendidEntryBack = [this] { QMSlendidEntryBack(); };
  nb.QMSetSplendidCount = [this](int id, std::int64_t count) { QMSetSplendidCount(id, count); };
  nb.QMSetSplendidReward = [this](int id, bool f) { QMSetSplendidReward(id, f); };
  nb.QMSetSplendidEffect = [this](int id, bool f) { QMSetSplendidEffect(id, f); };
  nb.QMSetSplendidCountFlag = [this] { QMSetSplendidCountFlag(); };
  nb.QMSetZhenJunStatus = [this](bool f) { QMSetZhenJunStatus(f); };
  nb.QMSetZhenjunBaomingStatus = [this](bool f) { QMSetZhenjunBaomingStatus(f); };
  L.pvp.QMCloseSlendidUI = [this] { QMCloseSlendidUI(); };
  // A feature opened during play arrives as a single id, those open at login as one list. Both
  // bring back counts held until then.
  L.hud.functionOpen.QMRegisterfunctionOpen("QMfunctionOpenLight",
                                            [this](int id) { QMfunctionOpenLight(id); });
  L.hud.functionOpen.QMRegisterLoginfunctionOpen(
      "QMfunctionOpenLoginLight",
      [this](const std::vector<int>& ids) { QMfunctionOpenLoginLight(ids); });

  auto& h = L.handlers;
  h.add("_onClickSplendid", [this] { QMCloseSlendidUI(); });
  h.add("QMSlendidDestuctor", [this] { QMSlendidDestuctor(); });
  h.add("QMClickSplendidEntry", [this](int button) { QMClickSplendidEntry(button); });
  // Does nothing, but QMSplendAddEffectToBar names it as the end handler of the frame animation.
  h.add("QMSplendEffectEnd", [] {});
  h.add("QMSplendAvatarButtonHandler", [this](int b) { QMSplendAvatarButtonHandler(b); });
  h.add("QMSplendAvatarTimeHandler", [this](int label) { QMSplendAvatarTimeHandler(label); });
  h.add("QMAvatarUIDestructor", [this] { QMAvatarUIDestructor(); });
  h.add("QMAvatarButtonHandler", [this](int b) { QMAvatarButtonHandler(b); });
  h.add("QMAvatarBarhandler", [this](int b) { QMAvatarBarhandler(b); });
  h.add("QMAvatarMsgBoxBuyDiamondHandler", [this](int, int result) {
    if (result == 1) L.router.QMgameOpenOneFunction(QMgameFunctionType::openConsume);
  });
  L.net.QMProtRegHandler(3925, [this](int, Message& m) { recvStatus(m); });
  L.net.QMProtRegHandler(3923, [this](int, Message& m) { recvPrices(m); });
  L.net.QMProtRegHandler(3921, [this](int, Message& m) { recvUse(m); });
  L.account.handover.game_entered.push_back([this] {
    // Before the reset, which throws away the records holding the window's object ids.
    QMCloseSlendidUI();
    reset_for_entry();
  });
}

// ---- Sorting --------------------------------------------------------------------------------

bool Hub::QMSortSlendidData(const data_activity::Row& a, const data_activity::Row& b) const {
  // While its feature is open, the public boss comes before everything else, whatever its order or
  // condition.
  if ((a.openID == kPublicBoss || b.openID == kPublicBoss) && fun_open(kPublicBoss)) {
    return a.openID == kPublicBoss;
  }
  auto cond = [this](int id) {
    auto it = slendid_anthor_info.find(id);
    return it != slendid_anthor_info.end() && it->second.condition;
  };
  // Rows whose condition is set come first; only within a group does the smaller order win. In the
  // fresh state with the boss feature open the result is 11, 47, 48, 51: the tournament has order
  // 1 but no condition, so it follows the escort and the trials with order 2.
  if (cond(a.openID) != cond(b.openID)) return cond(a.openID);
  return a.order < b.order;
}

namespace {
// The rows' own quicksort: ties stay where this procedure puts them, which fixes the order
// players know.
template <class Before>
void quick_sort(std::vector<data_activity::Row>& a, int i, int j, const Before& before) {
  // Also ends the call for an empty list, where j is -1.
  if (j <= i) return;
  // True if x belongs before y or the two are tied. Both scans therefore pass over ties instead of
  // moving them; a strict comparison here would change the order of equal rows.
  auto not_after = [&](const data_activity::Row& x, const data_activity::Row& y) {
    const bool xy = before(x, y);
    return xy || xy == before(y, x);
  };
  // A copy, because the pivot's slot becomes the gap that the loop fills from either side in turn.
  const data_activity::Row pivot = a[i];
  int low = i, high = j;
  while (low < high) {
    while (not_after(pivot, a[high]) && low < high) --high;
    a[low] = a[high];
    while (not_after(a[low], pivot) && low < high) ++low;
    a[high] = a[low];
  }
  // The scans have met: everything to the left is not after the pivot and everything to the right
  // not before it, so its place is final and the two calls below leave it out.
  a[low] = pivot;
  quick_sort(a, i, low - 1, before);
  quick_sort(a, low + 1, j, before);
}
}  // namespace

// ---- The window -----------------------------------------------------------------------------

int Hub::QMSlendidEntryBack() {
  // An open window is replaced, never doubled. The sprite frames are loaded after this, as the old
  // window's destructor releases the same sheet.
  QMCloseSlendidUI();
  QMSplendAvatarDataInit();
  Host& h = L.host;
  Ui& ui = L.ui;
  h.CQMaddSpriteFramesWithFile(kSheet);
  // Sorting starts from the table's own order each time. Starting from the last result could place
  // ties differently from one opening to the next.
  slendid_data = data_activity::Sheet1();
  quick_sort(slendid_data, 0, static_cast<int>(slendid_data.size()) - 1,
             [this](const data_activity::Row& a, const data_activity::Row& b) {
               return QMSortSlendidData(a, b);
             });
  // The layout cursor must be back at its start before build_row places the first row.
  slendScrollViewInfo = {};
  int win =
      ui._uiCreateScale9Sprite(0, 0, 0.5, 0.5, 974, 650, "public_public_9scale_Background_1.png");
  // By this name the closing reaches QMSlendidDestuctor, which clears the stored ids.
  h.CQMsetScriptDestructor(win, "QMSlendidDestuctor");
  ui._uiCreatePicture("public_decorate_2.png", win, 0.5, 0.5, 240, 650);
  ui._uiCreatePicture("public_decorate_3.png", win, 0.5, 0.5, 734, 650);
  h.CQMCreateSceneMask(win);
  const Point c = h.CQMWinCenter();
  h.CQMSetSpritePos(win, c.x, c.y);
  h.CQMAddSpriteToInterFaceLayer(win);
  slendid_entry_object = win;
  int back = ui._uiCreateScale9Sprite(487, 325, 0.5, 0.5, 884, 560,
                                      "public_public_9scale_Background.png", win);
  slendScrollView_object = ui._uiCreateUiSlide(back, 0, 0, 0, 0, 884, 560, false, true, 1);
  for (const auto& row : slendid_data) build_row(row);
  ui._creatUi_Button("button/btnclose_00%d.png", "", win, "_onClickSplendid", 0.5, 0.5, 950, 625,
                     {}, 2);
  // Opening the window puts out the icon's light but keeps its number. isSplendidLighting is left
  // as it was, so the frame rule does not light the icon again just because the reason still
  // exists.
  L.hud.icons.QMResetMainUIIconFlag(kIcon, 0, QMGetSplendidCount());
  QMSplendSendGetAvatarStatus();
  return win;
}

// Builds one bar, adds it to the scroll view and stores its ids in the record for clicks and
// effects. A row without a record is left out and takes no space.
void Hub::build_row(const data_activity::Row& row) {
  auto it = slendid_anthor_info.find(row.openID);
  if (it == slendid_anthor_info.end()) return;
  SplendidInfo& info = it->second;
  Host& h = L.host;
  Ui& ui = L.ui;
  int bar = ui._uiCreatePicture("splendid_frame.png", {}, 0, 1, 0, 0);
  h.CQMSpriteSetContentSize(bar, 864, 136);
  info.barObjId = bar;
  ui._uiCreatePicture(info.title, bar, 0, 1, 150, 130);
  const char* captions[] = {"splendid_level_require.png", "splendid_open_time.png",
                            "splendid_reward.png", "splendid_play.png"};
  for (int k = 0; k < 4; ++k) ui._uiCreatePicture(captions[k], bar, 0, 0.5, 150, 100 - 24 * k);
  int box = ui._uiCreatePicture("public_iconbox.png", bar, 0.5, 0.5, 70, 70);
  h.CQMSetSpriteScale(box, 1.43);
  ui._uiCreatePicture(info.icon, box, 0.5, 0.5, 36, 36);
  if (info.count != 0) {
    int badge = h.growth.CQMcreateCountPrompt(static_cast<int>(info.count));
    h.CQMAddSpriteToSprite(bar, badge, 3, std::nullopt);
    h.CQMSpriteSetPostion(badge, 115, 115);
  }
  if (info.isReward) ui._uiCreatePicture("splendid_canreward.png", bar, 0, 1, 20, 125);
  std::string level = str(1);
  const auto at = level.find("%d");
  const data_functionopen::FuncRow* fr = data_functionopen::func_row(row.openID);
  // A text without %d is shown unchanged, and a feature without a row in the opening table shows
  // level 0.
  if (at != std::string::npos) level.replace(at, 2, std::to_string(fr ? fr->Lv : 0));
  // Red means the feature is not open for this character; on the next label red means the activity
  // itself is not open.
  ui._uiCreateQMLabelTTF(bar, level, "", 20, fun_open(row.openID) ? 0xFFFFFF : 0xFF0000, 260, 100,
                         0, 0.5);
  ui._uiCreateQMLabelTTF(bar, row.actTime, "", 20, info.isOpen ? 0xFFFFFF : 0xFF0000, 260, 76, 0,
                         0.5);
  ui._uiCreateQMLabelTTFWithRect(bar, row.reward, "", 20, 550, 24, 0, 1, 0xFFA500, 260, 52, 0, 0.5);
  ui._uiCreateQMLabelTTFWithRect(bar, row.desc, "", 20, 550, 24, 0, 1, 0xFFFFFF, 260, 28, 0, 0.5);
  // QMAddChildToScrollView
  auto& s = slendScrollViewInfo;
  // The cursor goes down by the bar's height of 136 plus the gap for each row. Once the used
  // height exceeds the visible one, the scroll range grows by just the excess.
  h.CQMSpriteSetPostion(bar, s.posX, s.posY);
  ui._uiSlideAddChild(slendScrollView_object, bar);
  const double height = h.CQMGetSpriteConSizeH(bar);
  s.useHeight += height + s.dis;
  s.posY -= height + s.dis;
  if (s.useHeight > s.height)
    ui._uiSlideSetRect(slendScrollView_object, 0, 0, 0, s.useHeight - s.height);

  int entry = ui._creatUi_Button("splendid_entry_0%d.png", "", bar, "QMClickSplendidEntry", 0.5,
                                 0.5, 800, 110, {}, 2);
  // Must be stored before the effect is added: QMSplendAddEffectToBar returns at once without a
  // button id.
  info.but = entry;
  if (row.openID != kPublicBoss) {
    if (fun_open(row.openID) && info.isOpen) {
      if (info.isEffect) QMSplendAddEffectToBar(row.openID);
    } else {
      // Only grey, still touchable: a click then tells through a toast whether the level or the
      // time is missing.
      h.CQMSetSpriteGray(entry, true);
    }
  } else {
    // The boss's entry starts grey and does not take touches. The row also gets an avatar button,
    // whose id must be stored before its status is set.
    h.CQMSetSpriteGray(entry, true);
    h.CQMSpriteTouchable(entry, 0);
    int avatar = ui._creatUi_Button("splendid_avatar_%03d.png", "", bar,
                                    "QMSplendAvatarButtonHandler", 0.5, 0.5, 650, 80, {}, 2);
    avatarFightData.buttonObjId = avatar;
    QMSplendAvatarSetStatus(avatarStatus::kDefault);
  }
}

// Adds the glow behind the button and the frame around the bar. Each is created only if it is
// missing, so repeated calls do not pile them up; with the window closed the ids are empty and
// nothing happens.
void Hub::QMSplendAddEffectToBar(int openId) {
  SplendidInfo& info = slendid_anthor_info[openId];
  if (!info.but || !info.barObjId) return;
  Host& h = L.host;
  if (!info.butEffect) {
    int glow = h.CQMSpriteNew(false);
    h.CQMSpriteLoadFrames(glow, "splendid_jr0%d.png", 4);
    h.CQMSetSpriteAnchorPoint(glow, 0.5, 0.5);
    const Point size = h.CQMGetSpriteConSize(*info.but);
    h.CQMSetSpritePosition(glow, size.x / 2, size.y / 2);
    h.CQMAddSpriteToSprite(*info.but, glow, -1, std::nullopt);
    h.CQMSpritePlayWith(glow, 0, 4);
    info.butEffect = glow;
  }
  if (!info.frameEffect) {
    int frame = h.CQMSpriteNew(false);
    h.CQMSpriteLoadFrames(frame, "rect_fang_%05d.png", 12);
    h.CQMSetSpriteScaleX(frame, 2.77);
    h.CQMSetSpriteScaleY(frame, 2.73);
    h.CQMAddSpriteToSprite(*info.barObjId, frame, 2, std::nullopt);
    h.CQMSetSpritePosition(frame, -158, -96);
    h.CQMAnimateRepeat(frame, 0.1, 0, "QMSplendEffectEnd");
    info.frameEffect = frame;
  }
}

void Hub::remove_effects(SplendidInfo& info) {
  if (info.butEffect) L.host.CQMRemoveChildFromParent(*info.butEffect);
  if (info.frameEffect) L.host.CQMRemoveChildFromParent(*info.frameEffect);
  // Emptied so that a later call can create the effects again.
  info.butEffect.reset();
  info.frameEffect.reset();
}

// Only removes the window and leaves the ids to the destructor registered with it. Does nothing if
// no window is open.
void Hub::QMCloseSlendidUI() {
  if (slendid_entry_object) L.host.CQMRemoveChildFromParent(*slendid_entry_object);
}

void Hub::QMSlendidDestuctor() {
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
  slendid_entry_object.reset();
  slendScrollView_object.reset();
  // The objects are gone with the window, so only their ids are forgotten. Counts, rewards and
  // open states stay, because the icon needs them while the window is closed.
  for (auto& [id, info] : slendid_anthor_info) {
    info.but.reset();
    info.barObjId.reset();
    info.butEffect.reset();
    info.frameEffect.reset();
  }
  QMSplendAvatarDataInit();
}

void Hub::QMClickSplendidEntry(int button) {
  for (const auto& row : slendid_data) {
    auto it = slendid_anthor_info.find(row.openID);
    // The button is matched against the id stored by build_row.
    if (it == slendid_anthor_info.end() || it->second.but != button) continue;
    SplendidInfo& info = it->second;
    // The level is checked before the opening time, so a player who lacks both is told about the
    // level.
    if (!fun_open(row.openID)) {
      L.ui.QMMsgTextCreateWithString(str(4), kToastFailure);
    } else if (!info.isOpen) {
      L.ui.QMMsgTextCreateWithString(str(3), kToastFailure);
    } else {
      // The first successful click ends the highlight. The condition stays set, so the row keeps
      // its place when the window is opened again.
      if (info.isEffect) {
        info.isEffect = false;
        remove_effects(info);
      }
      switch (row.openID) {
        case kEscort:
          L.router.QMgameOpenOneFunction(QMgameFunctionType::openEscort);
          break;
        case kPublicBoss:
          L.router.QMgameOpenOneFunction(QMgameFunctionType::enterPublicBoss);
          break;
        case kTrials:
          L.router.QMgameOpenOneFunction(QMgameFunctionType::openTrials);
          break;
        case kTournament:
          L.pvp.QMPvpSceneLoad(false);
          break;
        default:
          break;
      }
    }
    return;
  }
}

// ---- Lit state and counts --------------------------------------------------------------------

bool Hub::tournament_wants_attention() const {
  // The tournament counts during registration until the player has registered, and then during
  // phase 3. Phase 2, the wait between the two, does not count.
  if (!fun_open(kTournament)) return false;
  return (zhenjunStatus == 1 && !isBaoming) || zhenjunStatus == 3;
}

// Only the boss and the tournament light the icon; counts of the escort and the trials change its
// number alone.
bool Hub::QMSplendEntryisLight() const {
  auto it = slendid_anthor_info.find(kPublicBoss);
  const bool boss = it != slendid_anthor_info.end() && it->second.isOpen;
  return boss || tournament_wants_attention();
}

std::int64_t Hub::QMGetSplendidCount() const {
  std::int64_t n = 0;
  auto count = [this](int id) {
    auto it = slendid_anthor_info.find(id);
    return it == slendid_anthor_info.end() ? 0 : it->second.count;
  };
  // Counts of things to do are added up, while the boss and the tournament add one each: 3 for the
  // escort, 2 for the trials, an open boss and a tournament in phase 3 make 7.
  n += count(kEscort) + count(kTrials);
  auto it = slendid_anthor_info.find(kPublicBoss);
  if (it != slendid_anthor_info.end() && it->second.isOpen) ++n;
  if (tournament_wants_attention()) ++n;
  return n;
}

void Hub::write_icon(bool lit) {
  L.hud.icons.QMResetMainUIIconFlag(kIcon, lit ? 1 : 0, QMGetSplendidCount());
}

// Writes the icon without touching isSplendidLighting. QMSetSplendFlagLight also stores the state,
// which saves the frame rule from writing it again.
void Hub::QMSetSplendidCountFlag() {
  write_icon(QMSplendEntryisLight());
}

void Hub::QMSetSplendFlagLight() {
  const bool lit = QMSplendEntryisLight();
  write_icon(lit);
  isSplendidLighting = lit;
}

void Hub::QMSetSplendidCount(int openID, std::int64_t count) {
  auto it = slendid_anthor_info.find(openID);
  if (it == slendid_anthor_info.end()) return;
  // A count of things to do: the icon adds them up, so one no count can be is refused.
  if (!ranges::count(count)) {
    L._LogInfo("【Warning】", "精彩活动次数无效: " + std::to_string(count));
    return;
  }
  // A closed feature shows 0, but the real number is kept: a 3 sent for the escort before feature
  // 47 opens becomes visible when QMfunctionOpenLight(47) copies it back. The icon is not written
  // here; callers follow up with QMSetSplendidCountFlag.
  it->second.count = fun_open(openID) ? count : 0;
  slendid_origin_count[openID] = count;
}

void Hub::QMSetSplendidReward(int openID, bool isReward) {
  auto it = slendid_anthor_info.find(openID);
  if (it != slendid_anthor_info.end()) it->second.isReward = isReward;
}

void Hub::QMSetSplendidEffect(int openID, bool flag) {
  auto it = slendid_anthor_info.find(openID);
  if (it == slendid_anthor_info.end()) return;
  it->second.isEffect = flag;
  // The condition follows the effect, so a highlighted row also moves up at the next opening of
  // the window.
  it->second.condition = flag;
}

void Hub::QMSetZhenJunStatus(bool flag) {
  zhenjuning = flag;
  // Ending the tournament also takes back its phase, so it no longer lights the icon or adds to
  // the number. Passing true leaves the phase as it is.
  if (!flag) zhenjunStatus = 0;
}

void Hub::QMfunctionOpenLight(int openID) {
  auto it = slendid_anthor_info.find(openID);
  // The record is looked up first, so an opened feature that is no activity adds no entry; the
  // icon is refreshed either way.
  if (it != slendid_anthor_info.end()) it->second.count = slendid_origin_count[openID];
  QMSetSplendFlagLight();
}

void Hub::QMfunctionOpenLoginLight(const std::vector<int>& list) {
  for (int id : list) {
    auto it = slendid_anthor_info.find(id);
    if (it != slendid_anthor_info.end()) it->second.count = slendid_origin_count[id];
  }
  // Once after the loop, so that a long login list writes the icon a single time.
  QMSetSplendFlagLight();
}

void Hub::QMSlendidSetFunOpen(int openId, bool flag) {
  SplendidInfo& info = slendid_anthor_info[openId];
  // Set before the icon is written at the end, since for the boss both light and number are read
  // from it.
  info.isOpen = flag;
  QMSetSplendidEffect(openId, flag);
  if (openId == kPublicBoss) QMSplendAvatarUpdateStatus(flag);
  QMSetSplendidCountFlag();
}

// ---- The frame rule ----------------------------------------------------------------------------

std::int64_t Hub::QMGetTodaySecond1() const {
  return server_seconds_of_day(L, L.host.CQMUtilGetServerTime());
}

// Runs per frame but writes the icon only when its lit state has changed or a new number is due.
void Hub::QMSetSplendEntryLight() {
  const bool lit = QMSplendEntryisLight();
  if (lit != isSplendidLighting) {
    write_icon(lit);
    isSplendidLighting = lit;
  }
  // Comes before the check of isSetSplendNum, so a phase that begins in this frame has its number
  // written in this same frame.
  QMSetZhenJunDouFa();
  if (isSetSplendNum) {
    isSetSplendNum = false;
    QMSetSplendidCountFlag();
  }
}

void Hub::frame_due(FrameDue& due) const {
  // Has to name the same reasons as QMSetSplendEntryLight. A new trigger added there but not here
  // could wait until something else makes a frame due.
  if (QMSplendEntryisLight() != isSplendidLighting || isSetSplendNum) due.now();
  // The tournament's marks follow the server's clock of the day: looked at once a second.
  if (fun_open(kTournament) && data_deathmatch::dmconf(1)) {
    due.at_next_server_second();
  }
}

void Hub::QMSetZhenJunDouFa() {
  if (!fun_open(kTournament)) return;
  const data_deathmatch::DmConf* c = data_deathmatch::dmconf(1);
  if (!c) return;
  // All four times are seconds of the day: t is now, S and E bound the registration, K is the
  // start. With S 64800, E 68400 and K 70200, 65000 falls in phase 1, 69000 in phase 2 and 71000
  // in phase 3. The comparisons are strict, so at exactly S, E or K no phase is entered.
  const std::int64_t t = QMGetTodaySecond1();
  const std::int64_t S = QMGetTodaySecond2(c->applyTime, c->applyTimeMinute, c->applyTimeSecond);
  const std::int64_t E =
      QMGetTodaySecond2(c->applyEndtime, c->applyEndtimeMinute, c->applyEndtimeSecond);
  const std::int64_t K = QMGetTodaySecond2(c->openTime, c->openTimeMinute, c->openTimeSecond);
  if (S < t && t < E && !isBaoming) {
    // The marks are set only on entering the phase. Setting them at each look would bring back the
    // highlight that a click has just ended.
    if (zhenjunStatus != 1) {
      QMSetSplendidEffect(kTournament, true);
      // Allows phase 3 again, in case an earlier tournament was reported as over.
      QMSetZhenJunStatus(true);
      zhenjunStatus = 1;
      isSetSplendNum = true;
    }
    return;
  }
  // The wait before the start: the registration mark is dropped, and the code goes on to the last
  // line, which keeps the highlight off.
  if (E < t && t < K) {
    isBaoming = false;
    if (zhenjunStatus != 2) {
      QMSetSplendidEffect(kTournament, false);
      zhenjunStatus = 2;
    }
  }
  // Phase 3 covers the time after the start and also the next morning before S, as long as
  // QMSetZhenJunStatus(false) has not ended the tournament.
  if (zhenjuning && (t > K || t < S)) {
    isBaoming = false;
    if (zhenjunStatus != 3) {
      QMSetSplendidEffect(kTournament, true);
      zhenjunStatus = 3;
      isSetSplendNum = true;
    }
    return;
  }
  // Reached by a registered player during registration, in the wait, at the exact border seconds
  // and after the tournament's end; none of these has a highlight.
  QMSetSplendidEffect(kTournament, false);
}

}  // namespace qm
