// The public boss's paid substitute: the button on the hub's public-boss row with its status
// and the day's windows, its countdown to the close of the window it fights in, the window of
// grades and prices, and the purchase with its diamond check.
#include <algorithm>
#include <limits>

#include "activities/boss_data.h"
#include "activities/boss_messages.h"
#include "activities/boss_text.h"
#include "activities/hub.h"
#include "dungeons/tower.h"
#include "hud/function_open.h"
#include "model/char_data.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "ui/function_types.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {

namespace P = Prot_Public_Boss_Id;

namespace {
constexpr int kPublicBoss = 11;
constexpr const char* kTag = "【替身】";
constexpr const char* kSheet = "uitexture/uiAvatarFight/uiAvatarFight.plist";

using boss_text::number;
using boss_text::split;

// An empty string and the word "empty" both count as no data, so both parsers answer them with an
// empty list instead of trying to split them.
bool none(const std::string& s) {
  return s.empty() || s == "empty";
}
}  // namespace

// Splits the text into grades at '|', a grade into entries at ';' and an entry into type and count
// at ','. "1,100|x|2,500;3,300" gives three grades: the first with one entry, the second empty
// because "x" has a single field, the third with two. Callers have to expect empty grades in the
// middle of the list.
std::vector<std::vector<AvatarPriceEntry>> Hub::parse_prices(const std::string& pricestr) {
  std::vector<std::vector<AvatarPriceEntry>> grades;
  if (none(pricestr)) return grades;
  for (const std::string& rec : split(pricestr, '|')) {
    std::vector<AvatarPriceEntry> entries;
    for (const std::string& e : split(rec, ';')) {
      auto f = split(e, ',');
      if (f.size() < 2) continue;
      auto type = number(f[0]);
      auto count = number(f[1]);
      // The type later indexes kLine and kColour in QMAvatarUICreate, which have texts for 1 to 3,
      // so any other type has to be dropped here. A bad entry costs itself alone; the rest of its
      // grade is still read.
      if (!type || !count || !ranges::within(*type, 1, 3) ||
          !ranges::within(*count, 0, ranges::kAmountMax)) {
        continue;
      }
      entries.push_back({*type, *count});
    }
    // A grade keeps its place in the list even when it says nothing usable: the grade is the
    // record's position.
    grades.push_back(std::move(entries));
  }
  while (!grades.empty() && grades.back().empty()) grades.pop_back();
  return grades;
}

// Reads windows written as "19,30,0;20,0,0": opening and closing time, with hour, minute and
// second in each. A record with a missing part or a bad number is dropped whole, and the records
// after it are still read.
std::vector<SplendBossTime> Hub::parse_windows(const std::string& timestr) {
  std::vector<SplendBossTime> out;
  if (none(timestr)) return out;
  for (const std::string& rec : split(timestr, '|')) {
    auto ends = split(rec, ';');
    if (ends.size() < 2) continue;
    auto a = split(ends[0], ','), b = split(ends[1], ',');
    if (a.size() < 3 || b.size() < 3) continue;
    int v[6];
    bool ok = true;
    for (int k = 0; k < 6 && ok; ++k) {
      // The six numbers run in one loop: k 0 to 2 read the opening, 3 to 5 the close. The hour
      // sits at k 0 and 3, where k % 3 is 0, and may go up to 23; the others may go up to 59. A
      // close of "24,0,0" therefore drops its window.
      auto n = number(k < 3 ? a[k] : b[k - 3]);
      const int limit = k % 3 == 0 ? 23 : 59;
      ok = n && ranges::within(*n, 0, limit);
      if (ok) v[k] = static_cast<int>(*n);
    }
    if (ok) out.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
  }
  return out;
}

// The glow and the countdown are removed first because their ids live in avatarFightData; clearing
// it earlier would lose the ids and leave both sprites on the button.
void Hub::QMSplendAvatarDataInit() {
  avatarEffectRemove();
  avatarTimeRemove();
  avatarFightData = {};
  splendBossTimeData.clear();
}

void Hub::QMSplendSendGetAvatarStatus() {
  L.host.CQMStartRequestRunning();
  L.net.send(P::CS_GetApplyStatus);
}

// Without the button on the hub there is no status to show, so nothing is asked. The argument is
// ignored.
void Hub::QMSplendAvatarUpdateStatus(bool) {
  if (avatarFightData.buttonObjId) QMSplendSendGetAvatarStatus();
}

void Hub::recvStatus(Message& m) {
  L.host.CQMStopRequestRunning();
  // The windows have to be stored before the status is chosen, because QMSplendAvatarIsInTime
  // reads them, and so does the countdown that an isUsing status starts.
  for (const SplendBossTime& w : parse_windows(m.s("timestr"))) splendBossTimeData.push_back(w);
  int status;
  // The order of the tests decides. A substitute already applied for wins over everything, even
  // inside a window; a closed function comes next; then a running window blocks the purchase; what
  // is left can buy.
  if (m.i("isapply") == 1) {
    status = avatarStatus::isUsing;
  } else if (!fun_open(kPublicBoss)) {
    status = avatarStatus::disable;
  } else if (QMSplendAvatarIsInTime()) {
    status = avatarStatus::cannotUse;
  } else {
    status = avatarStatus::canUse;
  }
  QMSplendAvatarSetStatus(status);
}

// Compares times as hhmmss numbers: 19:30:00 becomes 193000. For a window from 193000 to 200000,
// 194512 is inside, while both 193000 and 200000 themselves are outside. The test relies on a
// window opening and closing on the same day.
bool Hub::QMSplendAvatarIsInTime() const {
  const std::int64_t now = server_hhmmss(L, L.host.CQMUtilGetServerTime());
  for (const SplendBossTime& w : splendBossTimeData) {
    const std::int64_t open = w.opening_hour * 10000 + w.opening_minute * 100 + w.opening_sec;
    const std::int64_t close = w.close_hour * 10000 + w.close_minute * 100 + w.close_sec;
    if (open < now && now < close) return true;
  }
  return false;
}

// Seconds until the nearest close, used as the length of the button's countdown. Closes still
// ahead today are tried first; when all have passed, the earliest close of the next day counts. No
// windows at all give 0.
std::int64_t Hub::QMSplendAvatarGetDeltaTime() const {
  if (splendBossTimeData.empty()) return 0;
  const std::int64_t t = L.host.CQMUtilGetServerTime();
  const std::int64_t sod = server_seconds_of_day(L, t);
  const std::int64_t now = server_hhmmss(L, t);
  std::optional<std::int64_t> best;
  for (const SplendBossTime& w : splendBossTimeData) {
    const std::int64_t close = w.close_hour * 10000 + w.close_minute * 100 + w.close_sec;
    // A close equal to the present second is kept and gives 0. The hhmmss form serves for this
    // comparison, but differences need seconds of the day, since 200000 - 193000 is not a length
    // of time.
    if (close < now) continue;
    const std::int64_t d = QMGetTodaySecond2(w.close_hour, w.close_minute, w.close_sec) - sod;
    if (!best || d < *best) best = d;
  }
  if (best) return *best;
  // Every close lies behind, so the rest of today is added to the time of the close tomorrow. At
  // 22:00:00 with a close at 12:30:00 that is 86400 - 79200 + 45000 = 52200 seconds.
  for (const SplendBossTime& w : splendBossTimeData) {
    const std::int64_t d =
        86400 - sod + QMGetTodaySecond2(w.close_hour, w.close_minute, w.close_sec);
    if (!best || d < *best) best = d;
  }
  return best.value_or(0);
}

// The one place where a status takes effect: it sets the look and touch of the substitute's
// button, the public boss's own button, the glow and the countdown together. recvStatus, recvUse
// and the countdown's end all go through it, so these four stay in step.
void Hub::QMSplendAvatarSetStatus(int status) {
  if (status < 0 || status > 4) return;
  // A repeated status is left alone, so the running countdown and glow are not rebuilt. kDefault
  // is let through even when repeated.
  if (status != avatarStatus::kDefault && avatarFightData.status == status) return;
  // Without a button the status is not recorded either, so the same status still takes effect once
  // a button exists.
  if (!avatarFightData.buttonObjId) return;
  Host& h = L.host;
  if (status != avatarStatus::kDefault) {
    SplendidInfo& boss = slendid_anthor_info[kPublicBoss];
    if (boss.but) {
      // While the substitute fights, the player must not enter the public boss as well, so its
      // button is grey and takes no touch. In the last branch it is grey too but keeps its touch.
      if (status == avatarStatus::isUsing) {
        h.CQMSetSpriteGray(*boss.but, true);
        h.CQMSpriteTouchable(*boss.but, 0);
      } else if (fun_open(kPublicBoss) && boss.isOpen) {
        if (boss.isEffect) QMSplendAddEffectToBar(kPublicBoss);
        h.CQMSetSpriteGray(*boss.but, false);
        h.CQMSpriteTouchable(*boss.but, 1);
      } else {
        h.CQMSetSpriteGray(*boss.but, true);
        h.CQMSpriteTouchable(*boss.but, 1);
      }
    }
  }
  avatarFightData.status = status;
  const int b = *avatarFightData.buttonObjId;
  const bool visible = status != avatarStatus::kDefault;
  h.CQMSpriteVisible(b, visible ? 1 : 0);
  // cannotUse and disable are drawn grey yet stay touchable, because QMSplendAvatarButtonHandler
  // answers such a touch with the reason. While isUsing there is nothing to press.
  h.CQMSpriteTouchable(b, visible && status != avatarStatus::isUsing ? 1 : 0);
  if (status == avatarStatus::canUse || status == avatarStatus::isUsing)
    h.CQMSetSpriteGray(b, false);
  if (status == avatarStatus::cannotUse || status == avatarStatus::disable)
    h.CQMSetSpriteGray(b, true);
  if (status == avatarStatus::isUsing) {
    h.CQMSpriteLoadFrame(b, "splendid_avatar_fighting.png", std::nullopt);
  } else {
    h.CQMSpriteLoadFrames(b, "splendid_avatar_%03d.png", 2);
    // The two frames are loaded as an animation; holding it at 0 leaves a still button.
    h.CQMSpritePauseAt(b, 0);
  }
  if (status == avatarStatus::canUse) {
    avatarEffectCreate();
  } else {
    avatarEffectRemove();
  }
  if (status == avatarStatus::isUsing) {
    avatarTimeCreate();
  } else {
    avatarTimeRemove();
  }
}

// Adds the glow behind canUse once; an id in buttonEffect means it is already there. Half the
// button's size, together with the 0.5 anchor, centres it.
void Hub::avatarEffectCreate() {
  if (avatarFightData.buttonEffect || !avatarFightData.buttonObjId) return;
  Host& h = L.host;
  int glow = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrames(glow, "splendid_jr0%d.png", 4);
  h.CQMSetSpriteAnchorPoint(glow, 0.5, 0.5);
  const Point size = h.CQMGetSpriteConSize(*avatarFightData.buttonObjId);
  h.CQMSetSpritePosition(glow, size.x / 2, size.y / 2);
  h.CQMAddSpriteToSprite(*avatarFightData.buttonObjId, glow, -1, std::nullopt);
  h.CQMSpritePlayWith(glow, 0, 4);
  avatarFightData.buttonEffect = glow;
}

void Hub::avatarEffectRemove() {
  if (avatarFightData.buttonEffect) L.host.CQMRemoveChildFromParent(*avatarFightData.buttonEffect);
  avatarFightData.buttonEffect.reset();
}

// Hangs the countdown on the button, at most one at a time. Its length is taken once, here, so
// later changes to the windows do not move a running countdown.
void Hub::avatarTimeCreate() {
  if (avatarFightData.buttonTime || !avatarFightData.buttonObjId) return;
  Host& h = L.host;
  const std::int64_t secs = QMSplendAvatarGetDeltaTime();
  // The wait is below two days by its arithmetic, at most the rest of today plus a close tomorrow.
  // The clamp makes sure of it before the value is narrowed to int, and keeps a negative wait out
  // of the timer.
  int label = h.CQMLabelTimerTTF(static_cast<int>(std::clamp<std::int64_t>(secs, 0, 2 * 86400)),
                                 "Arial", 18, 0xFF0000, 7, true, 0, "QMSplendAvatarTimeHandler");
  const Point size = h.CQMSpriteGetSize(*avatarFightData.buttonObjId);
  h.CQMSpriteSetPostion(label, size.x / 2, 0);
  h.CQMSpriteAddChild(*avatarFightData.buttonObjId, label);
  avatarFightData.buttonTime = label;
}

void Hub::avatarTimeRemove() {
  if (avatarFightData.buttonTime) L.host.CQMRemoveChildFromParent(*avatarFightData.buttonTime);
  avatarFightData.buttonTime.reset();
}

void Hub::QMSplendAvatarTimeHandler(int label) {
  // A label other than the current one, or a call after avatarTimeRemove has cleared the id, must
  // not change the status.
  if (avatarFightData.buttonTime != label) return;
  // The window has closed, so the substitute can be bought again. The change of status also
  // removes the finished label.
  QMSplendAvatarSetStatus(avatarStatus::canUse);
}

void Hub::QMSplendAvatarButtonHandler(int) {
  switch (avatarFightData.status.value_or(avatarStatus::kDefault)) {
    case avatarStatus::canUse:
      QMAvatarUISendGetList();
      break;
    case avatarStatus::cannotUse:
      L.ui.QMMsgTextCreateWithString(str(5), kToastFailure);
      break;
    case avatarStatus::disable:
      L.ui.QMMsgTextCreateWithString(str(4), kToastFailure);
      break;
    default:
      break;
  }
}

// ---- The window of grades ---------------------------------------------------------------------

void Hub::QMAvatarUISendGetList() {
  // The window opens with the prices' answer: a second touch before it asks nothing more.
  if (L.net.send_once(P::CS_GetPriceInfo, {P::SC_GetPriceInfo}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

// Keeps the price of each usable grade for the later diamond check and opens the window. An answer
// without usable prices returns before the clear, so the earlier prices stay.
void Hub::recvPrices(Message& m) {
  L.host.CQMStopRequestRunning();
  auto grades = parse_prices(m.s("pricestr"));
  if (grades.empty()) {
    // Nothing to buy: no window with nothing in it.
    L._LogInfo(kTag, "替身价格为空");
    return;
  }
  avatarPriceData.clear();
  for (std::size_t g = 0; g < grades.size(); ++g) {
    // The last entry is the price to pay: "2,500;3,300" shows an original price of 500 and a
    // current one of 300, and 300 is stored. Keys count from 1, as the tags on the bars do.
    if (!grades[g].empty()) avatarPriceData[static_cast<int>(g) + 1] = grades[g].back().count;
  }
  QMAvatarUICreate(grades);
}

// Builds the window from the parsed grades, with a bar per usable grade. The root names
// QMAvatarUIDestructor as its destructor, and everything else hangs below the root, so deleting
// the root is enough to close the window.
void Hub::QMAvatarUICreate(const std::vector<std::vector<AvatarPriceEntry>>& grades) {
  // An older window goes before the sheet is loaded below, because its destructor drops the same
  // sheet and would otherwise take the pictures from the new window.
  if (avatarData.uiObjId) QMAvatarUIRemove();
  avatarData = {};
  Host& h = L.host;
  Ui& ui = L.ui;
  h.CQMaddSpriteFramesWithFile(kSheet);
  int root = h.CQMCreateSceneBgPic("QMAvatarUIDestructor");
  h.CQMCreateSceneMask(root);
  h.CQMAddSpriteToMsgBoxLayer(root);
  int frame = ui._uiCreateScale9Sprite(512, 384, 0.5, 0.5, 495, 474,
                                       "public_public_9scale_Background_2.png", root);
  avatarData.uiObjId = root;
  int list = h.CQMSpriteNew(false);
  h.CQMAddSpriteToSprite(frame, list, 1, std::nullopt);
  avatarData.spriteList = list;
  static const char* const kLine[] = {"", "仅需:%d", "原价:%d", "现价:%d"};
  static const int kColour[] = {0, 0xFFFFFF, 0xFFFFFF, 0xFF0000};
  double y = 400;
  for (std::size_t g = 0; g < grades.size(); ++g) {
    // A skipped grade leaves no gap but keeps its number. With grade 2 empty, grade 1 stands at y
    // 400 and grade 3 at 270, still tagged 3, which is what the purchase sends.
    if (grades[g].empty()) continue;
    const int grade = static_cast<int>(g) + 1;
    int bar = ui._uiCreateScale9Sprite(247, y, 0.5, 0.5, 460, 123,
                                       "public_public_9scale_Background.png", list);
    h.CQMSpriteSetTag(bar, grade);
    int tick = ui._creatUi_Button("public_check_box_000.png", "", bar, "QMAvatarBarhandler", 0.5,
                                  0.5, 40, 61);
    h.CQMSpriteSetTag(tick, grade);
    ui._uiCreatePicture("uiAvatarFight_avatar_lv" + std::to_string(grade) + ".png", bar, 0, 0.5, 80,
                        61);
    const std::size_t lines = std::min<std::size_t>(grades[g].size(), 2);
    for (std::size_t k = 0; k < lines; ++k) {
      const AvatarPriceEntry& e = grades[g][k];
      std::string t = L.NSLocalizedString(kLine[e.type], "精彩活动ui");
      // The localized text has to contain %d: without it find returns npos and replace throws
      // std::out_of_range. "现价:%d" with 300 becomes "现价:300".
      t.replace(t.find("%d"), 2, std::to_string(e.count));
      // A single price sits in the middle of the bar at 61; two sit at 80 and 42.
      const double ly = lines == 1 ? 61 : 80 - 38 * static_cast<double>(k);
      ui._uiCreateQMLabelTTF(bar, t, "", 22, kColour[e.type], 260, ly, 0, 0.5);
      ui._uiCreatePicture("public_diamondflag.png", bar, 0, 0.5, 400, ly);
    }
    avatarData.bars[grade] = bar;
    y -= 130;
  }
  // Selects a grade at once, so the use button has something to buy before the player has ticked
  // anything.
  if (!avatarData.bars.empty()) QMAvatarBarhandler(0);
  avatarData.buttonUse = ui._creatUi_Button("uiAvatarFight_button_use_%03d.png", "", frame,
                                            "QMAvatarButtonHandler", 0.5, 0.5, 160, 30, {}, 2);
  avatarData.buttonCancel = ui._creatUi_Button("sceneLoadTexture/btn_cancel_%04d.png", "", frame,
                                               "QMAvatarButtonHandler", 0.5, 0.5, 335, 30, {}, 2);
  avatarData.buttonHelp = ui._creatUi_Button("button/button_help_%03d.png", "", frame,
                                             "QMAvatarButtonHandler", 0.5, 0.5, 470, 450, {}, 2);
}

// Moves the tick to the bar whose grade the touched box carries as its tag. The old tick is
// deleted first, so one grade is marked at a time. A tag without a bar leaves the selection as it
// was.
void Hub::QMAvatarBarhandler(int button) {
  if (avatarData.bars.empty()) return;
  // 0 selects the first grade.
  int grade = button == 0 ? avatarData.bars.begin()->first : L.host.CQMSpriteGetTag(button);
  auto it = avatarData.bars.find(grade);
  if (it == avatarData.bars.end()) return;
  if (avatarData.spriteTick) L.host.CQMSpriteDelete(*avatarData.spriteTick);
  avatarData.spriteTick =
      L.ui._uiCreatePicture("public_check_tick_000.png", it->second, 0.5, 0.5, 40, 61, 2);
  avatarData.selectedAvatar = grade;
}

// Deletes the root alone. The ids and the sheet are cleared in QMAvatarUIDestructor, so that
// closing the window has one place for its cleanup.
void Hub::QMAvatarUIRemove() {
  if (avatarData.uiObjId) L.host.CQMSpriteDelete(*avatarData.uiObjId);
}

void Hub::QMAvatarUIDestructor() {
  avatarData = {};
  L.host.CQMremoveSpriteFramesFromFile(kSheet);
}

// Touch follows visibility, so the hidden window does not catch touches meant for the help text
// above it. Does nothing once the window is gone.
void Hub::QMAvatarUIVisible(bool visible) {
  if (!avatarData.uiObjId) return;
  L.host.CQMSpriteVisible(*avatarData.uiObjId, visible ? 1 : 0);
  L.host.CQMSpriteTouchable(*avatarData.uiObjId, visible ? 1 : 0);
}

// One handler serves three buttons and tells them apart by the ids stored in avatarData.
void Hub::QMAvatarButtonHandler(int button) {
  if (avatarData.buttonUse == button) {
    if (avatarData.selectedAvatar) QMAvatarSendUseAvatar(*avatarData.selectedAvatar);
  } else if (avatarData.buttonCancel == button) {
    QMAvatarUIRemove();
  } else if (avatarData.buttonHelp == button) {
    L.ui.QMDrawTextTS();
    // The handler brings the window back after the help text. If the window has been removed
    // meanwhile, the check in QMAvatarUIVisible makes this a no-op.
    L.ui.QMDrawTextSetHandler([this] { QMAvatarUIVisible(true); });
    QMAvatarUIVisible(false);
  }
}

void Hub::QMAvatarSendUseAvatar(int grade) {
  auto price = avatarPriceData.find(grade);
  if (price == avatarPriceData.end()) return;
  // The exact price is enough: at a price of 300, 300 diamonds send the request and 299 bring up
  // the prompt. No diamonds are taken here; the server's answer decides.
  if (L.golbalCharData().diamond < price->second) {
    // The tower's prompt, read through its context when the tower loads.
    L.ui.QMMsgBoxCreateWithString(L.tower.dataTowerWords2, kBoxQuestion,
                                  "QMAvatarMsgBoxBuyDiamondHandler");
    return;
  }
  if (L.net.send_once(P::CS_UseSubstitute, {P::SC_UseSubstitute}, {{"substype", grade}}) > 0) {
    L.host.CQMStartRequestRunning();
  }
}

void Hub::recvUse(Message& m) {
  L.host.CQMStopRequestRunning();
  const std::int64_t err = m.i("errcode");
  // A refusal leaves the window, the selection and the status untouched, so the player can try
  // again.
  if (err != 0) {
    L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(err), kToastFailure);
    return;
  }
  // The same status that recvStatus would set: it starts the countdown and greys the boss's button
  // without another status request.
  QMSplendAvatarSetStatus(avatarStatus::isUsing);
  L.ui.QMMsgTextCreateWithString(L.NSLocalizedString("你使用了替身!", "精彩活动ui"), kToastNotice);
  QMAvatarUIRemove();
}

}  // namespace qm
