// Floating texts, message boxes, the check-box gate and the layout helpers.
#include <ctime>

#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

namespace {

// Seconds in a day, used by QMSetNextTime to step over midnight.
constexpr std::int64_t kDay = 86400;

// "hh:mm:ss" with whole numbers (hours may exceed 23), as seconds; none when malformed.
std::optional<std::int64_t> parse_clock(const std::string& s) {
  // Hours, minutes and seconds fill one slot each, and a colon moves on to the next slot.
  std::int64_t parts[3] = {0, 0, 0};
  int field = 0;
  bool digit = false;
  for (char c : s) {
    if (c == ':') {
      // A colon must follow at least one digit and may occur twice at most, so "::" and
      // "06:00:00:00" are both rejected here.
      if (!digit || field == 2) return std::nullopt;
      ++field;
      digit = false;
    } else if (c >= '0' && c <= '9') {
      // Checked before the multiplication, so a field stays at or below 10,000,009 and the sum in
      // seconds cannot overflow 64 bits, however long the digits run.
      if (parts[field] > 1'000'000) return std::nullopt;
      parts[field] = parts[field] * 10 + (c - '0');
      digit = true;
    } else {
      return std::nullopt;
    }
  }
  // Exactly three fields, the last with a digit: "6:00" ends in field 1 and "06:00:" ends without
  // a digit, so both give none.
  if (field != 2 || !digit) return std::nullopt;
  // "06:00:00" gives 21600 and "100:00:00" gives 360000. Minutes and seconds above 59 are not
  // rejected: "00:90:00" gives 5400.
  return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

// Bare flags, without the character prefix; msgbox_key adds that when QMResetMsgBoxTimeOnLogin
// walks the list.
constexpr const char* kLoginReopened[] = {"QMPartnerRoomClear", "QMMainBuildingClear",
                                          "QMBookClear", "QMTechClear"};

}  // namespace

// With queued set, a turn in the deque is requested first and the text is then handed to the host
// with 0 as its last argument; otherwise the host gets -1 and no turn is taken. The queued
// callback holds this, so the Ui must outlive the entry.
void Ui::QMMsgTextCreateWithString(const std::string& text, std::optional<int> kind, bool queued) {
  if (queued) {
    // An empty kind compares unequal to the constant, so it shares the msgText queue with the
    // remaining kinds.
    int queueKind =
        kind == kToastFightReward ? UIdequetypeTable::fightRewards : UIdequetypeTable::msgText;
    openYouLayerForDeque(
        queueKind, [this](int key, std::span<const Value>) { QMMsgTextCreateWithStringest(key); });
    L.host.CQMMsgTextCreateWithString(text, kind, 0);
    return;
  }
  L.host.CQMMsgTextCreateWithString(text, kind, -1);
}

// Runs when the queue reaches a text's turn: the key is given back first, then the host plays the
// texts it holds.
void Ui::QMMsgTextCreateWithStringest(int key) {
  closeYouLayerForDeque(key);
  L.host.CQMMsgTextPlayHoldingArray();
}

// Returns the box's id, the same number the named handler later receives as its first argument.
int Ui::QMMsgBoxCreateWithString(const std::string& text, int boxType,
                                 const std::string& handlerName) {
  return L.host.CQMMsgBoxCreateWithString(text, boxType, handlerName);
}

// The character id is part of the key, so characters on one device keep separate gates: id 77 with
// "rewardsRefresh" gives "msgbox77rewardsRefresh". globalCharId must be set before a gate is used.
std::string Ui::msgbox_key(const std::string& flag) const {
  return "msgbox" + std::to_string(L.g.globalCharId) + flag;
}

// Returns false, with no box shown, while the stored time lies ahead; the caller must then act as
// if OK had been pressed. Once the server time equals the stored time the box shows again.
bool Ui::_uiCreateCheckMsgBox(const std::string& text, int boxType, const std::string& handlerName,
                              const std::string& flag, int checkType) {
  std::string key = msgbox_key(flag);
  // Cleared even when the gate turns out closed. A tick left over from a cancelled box would
  // otherwise count for the next confirmation, and a confirmation without a box would store a new
  // time.
  check_ticks_[key] = false;
  std::int64_t next = L.host.CQMGetNextTime(key);
  if (next > L.host.CQMUtilGetServerTime()) return false;
  L.host.CQMCreateCheckMsgBox(text, boxType, handlerName, key, checkType);
  return true;
}

// Takes the full key that was handed to CQMCreateCheckMsgBox, not the bare flag; under the bare
// flag QMSetNextTime would not find the tick.
void Ui::QMSetCheckBoxFlag(const std::string& key, bool ticked) {
  check_ticks_[key] = ticked;
}

// A set local_utc_offset wins over the platform's zone. Otherwise the offset is looked up for the
// moment t itself, so daylight saving in force at t is included.
int Ui::device_utc_offset(std::int64_t t) const {
  if (local_utc_offset) return *local_utc_offset;
  const std::time_t at = static_cast<std::time_t>(t);
  std::tm tm{};
  localtime_r(&at, &tm);
  return static_cast<int>(tm.tm_gmtoff);
}

std::int64_t Ui::device_seconds_of_day(std::int64_t t) const {
  constexpr std::int64_t kDay = 86400;
  // The second modulo keeps the result within 0 to 86399 when the shifted time is negative: t = 0
  // with an offset of -3600 gives 82800.
  return ((t + device_utc_offset(t)) % kDay + kDay) % kDay;
}

// Called by a feature's handler after OK. Stores the next show time only if the box was ticked;
// the flag is the bare one given to _uiCreateCheckMsgBox.
void Ui::QMSetNextTime(const std::string& flag, const std::string& refreshTime) {
  if (flag.empty() || refreshTime.empty()) return;
  std::string key = msgbox_key(flag);
  auto tick = check_ticks_.find(key);
  if (tick == check_ticks_.end() || !tick->second) return;
  // The tick is used up here, before the remaining checks, so a second call for the same box does
  // nothing.
  tick->second = false;
  std::int64_t now = L.host.CQMUtilGetServerTime();
  // A time still ahead is kept, not replaced by a nearer one.
  if (L.host.CQMGetNextTime(key) > now) return;
  std::optional<std::int64_t> refresh = parse_clock(refreshTime);
  if (!refresh) {
    L._LogInfo("【Warning】", "刷新时间格式错误:" + refreshTime);
    return;
  }
  // The server's clock gives the moment and the device's zone the time of day, so refresh times
  // are read as the player's local time.
  const std::int64_t dayNow = device_seconds_of_day(now);
  // At 05:00 "06:00:00" is 3600 s away. At 23:30 "00:00:00" has passed, so the next day's is
  // taken: 86400 - 84600 + 0 = 1800 s. An equal time also counts as passed and gives a full day.
  std::int64_t next =
      dayNow < *refresh ? now + (*refresh - dayNow) : now + kDay - dayNow + *refresh;
  L.host.CQMSetInterDataForKey(key, next);
}

// 100 hours are counted from today's local midnight, so the box stays hidden for between 76 and
// 100 hours: 324000 s when called at 10:00. It still needs a ticked box, as QMSetNextTime does.
void Ui::QMSetMsgBoxTimeCheckBlock(const std::string& flag) {
  QMSetNextTime(flag, "100:00:00");
}

// Storing the present time opens the gate at once, since a box is withheld only for a later time.
// No tick is needed.
void Ui::QMResetMsgBoxTimeCheck(const std::string& flag) {
  L.host.CQMSetInterDataForKey(msgbox_key(flag), L.host.CQMUtilGetServerTime());
}

void Ui::QMResetMsgBoxTimeOnLogin() {
  for (const char* flag : kLoginReopened) QMResetMsgBoxTimeCheck(flag);
}

// ---- Layout helpers -------------------------------------------------------------------------

int Ui::QMRenderCreatePicture(const std::string& src, int layer) {
  Host& h = L.host;
  int id = h.CQMSpriteNew(false);
  h.CQMSpriteLoadFrame(id, src, std::nullopt);
  h.CQMSpritePauseAt(id, 0);
  h.CQMSpriteAlignZero(id);
  // A value outside the three cases leaves the sprite without a parent; the caller then has to
  // attach it by the returned id.
  switch (layer) {
    case layer_ui:
      h.CQMAddSpriteToUILayer(id);
      break;
    case layer_menu:
      h.CQMAddSpriteToMenuLayer(id);
      break;
    case layer_interface:
      h.CQMAddSpriteToInterFaceLayer(id);
      break;
    default:
      break;
  }
  return id;
}

int Ui::QMRenderCreateAddPictureNew(const std::string& src, double anchorX, double anchorY,
                                    const Value& parent) {
  Host& h = L.host;
  int id = h.CQMSpritePictureCreate(src, anchorX, anchorY);
  // A number is the id of a parent sprite. Texts other than "layer_ui" all end on the menu layer,
  // "layer_interface" included.
  if (parent.is_number()) {
    h.CQMAddSpriteToSprite(static_cast<int>(parent.as_int()), id, std::nullopt, std::nullopt);
  } else if (parent.is_nil() || (parent.is_text() && parent.text_ref() == "layer_ui")) {
    h.CQMAddSpriteToUILayer(id);
  } else {
    h.CQMAddSpriteToMenuLayer(id);
  }
  return id;
}

int Ui::QMRenderCreateSimpleButton(UiId parentId, const std::string& src,
                                   const std::string& handlerName, double x, double y) {
  Host& h = L.host;
  int id = h.CQMButtonNew(src, 1, handlerName);
  h.CQMSpriteAlignZero(id);
  // Without a parent the button goes to the UI layer and x and y are ignored; the caller places
  // it.
  if (!parentId) {
    h.CQMAddSpriteToUILayer(id);
    return id;
  }
  h.CQMAddSpriteToSprite(*parentId, id, std::nullopt, std::nullopt);
  h.CQMSpriteSetPostion(id, x, y);
  return id;
}

void Ui::QMRenderButtonEnable(int buttonId, int flag) {
  L.host.CQMButtonEnable(buttonId, flag);
}

namespace {
// Size after scaling, and the anchor's distance from the left (aW) and bottom (aH) edges.
struct Placed {
  double W, H, aW, aH;
};
// A 100 x 40 picture at scale 2 with anchor (0.25, 0.75) gives W 200, H 80, aW 50, aH 60. Measure
// after scale and anchor are final, as a later change shifts the result.
Placed measure(Host& h, int id) {
  Point size = h.CQMSpriteGetSize(id);
  Point anchor = h.CQMSpriteAnchor(id);
  double s = h.CMQSpriteGetScale(id);
  double W = size.x * s, H = size.y * s;
  return {W, H, W * anchor.x, H * anchor.y};
}
}  // namespace

// A sprite's position is that of its anchor, so the corner wanted is shifted by the anchor's
// distance from it. y grows upward, so dy moves the sprite down from the top edge.
void Ui::QMRenderAlignLeftTopNew(int id, double dx, double dy) {
  Placed p = measure(L.host, id);
  const auto& w = L.g.win;
  L.host.CQMSpriteSetPostion(id, w.globalWinLeftTopX + dx + p.aW,
                             w.globalWinLeftTopY - dy - (p.H - p.aH));
}

// dx counts inward from the right edge. With W 200 and aW 50 the anchor lies 150 left of the
// sprite's right side.
void Ui::QMRenderAlignRightTopNew(int id, double dx, double dy) {
  Placed p = measure(L.host, id);
  const auto& w = L.g.win;
  L.host.CQMSpriteSetPostion(id, w.globalWinRightTopX - dx - (p.W - p.aW),
                             w.globalWinRightTopY - dy - (p.H - p.aH));
}

// Here dy moves the sprite up, away from the bottom edge.
void Ui::QMRenderAlignRightBottomNew(int id, double dx, double dy) {
  Placed p = measure(L.host, id);
  const auto& w = L.g.win;
  L.host.CQMSpriteSetPostion(id, w.globalWinRightBottomX - dx - (p.W - p.aW),
                             w.globalWinRightBottomY + dy + p.aH);
}

// Centres the sprite's middle, not its anchor: with W 200 and aW 50 the anchor goes 50 left of the
// middle line.
void Ui::QMRenderAlignTopMiddleNew(int id, double dx, double dy) {
  Placed p = measure(L.host, id);
  const auto& w = L.g.win;
  L.host.CQMSpriteSetPostion(id, w.globalWinTopX + dx - (p.W / 2 - p.aW),
                             w.globalWinTopY - dy - (p.H - p.aH));
}

// Both offsets follow the axes, so a positive dy moves the sprite up, unlike in the top-aligned
// helpers.
void Ui::QMRenderAlignCenterNew(int id, double dx, double dy) {
  Placed p = measure(L.host, id);
  const auto& w = L.g.win;
  L.host.CQMSpriteSetPostion(id, w.globalWinCenterX + dx + (p.aW - p.W / 2),
                             w.globalWinCenterY + dy + (p.aH - p.H / 2));
}

// Works out the bottom-left corner and does not read the anchor, so it suits sprites aligned at
// zero. A screen lower than render_sy brings the picture down by half the difference.
void Ui::QMRenderAlignTopMiddle(int id, double dx, double dy) {
  Host& h = L.host;
  double w = h.CQMSpriteWidth(id), hh = h.CQMSpriteHeight(id), sh = h.CQMScreenHeight();
  h.CQMSpriteSetPostion(id, (render_sx - w) / 2 + dx, render_sy - hh - dy - (render_sy - sh) / 2);
}

// The message-box layer is cleared too, so an open box goes with the rest.
void Ui::QMResetAllLayers() {
  Host& h = L.host;
  h.CQMResetInterFaceLayer();
  h.CQMResetSceneLayer();
  h.CQMResetCharLayer();
  h.CQMResetEffectLayer();
  h.CQMResetUILayer();
  h.CQMResetMenuLayer();
  h.CQMResetMsgBoxLayer();
}

}  // namespace qm
