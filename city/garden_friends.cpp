// The garden's friend strip. The list arrives in batches of one version; a list whose batches
// never all arrive is dropped by the next request or, once it has waited too long, by a batch
// of a new version, so that the strip is not left unbuilt for good.
#include "city/garden_friends.h"

#include <algorithm>
#include <string>

#include "city/garden_data.h"
#include "growth/growth.h"
#include "growth/mounts.h"
#include "growth/partners.h"
#include "host/ops_garden.h"
#include "hud/guide.h"
#include "model/robot_player.h"
#include "net/net.h"
#include "runtime/globals.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "ui/ui.h"

namespace qm {

namespace {

constexpr int kPerPage = 7;
constexpr const char* kSheet = "uitexture/friendList/friendList.plist";
constexpr double kClosedTop = 23;  // the strip's top edge above the window's bottom, closed
constexpr double kSlide = 126;     // how far it rises to open
constexpr double kSlideTime = 0.15;
constexpr double kStripW = 1000, kStripH = 140;
// Seven places make a page 966 wide, which fits the strip's 1000; a change to the gap or to
// kPerPage has to keep that.
constexpr double kPlaceGap = 138;
constexpr int kGuideFirstFriend = 149;

}  // namespace

// ---- Entry and exit ---------------------------------------------------------------------------

void GardenFriendStrip::QMCreateFriendList(std::optional<int> scene) {
  if (!scene) return;
  L.host.CQMaddSpriteFramesWithFile(kSheet);
  sheetLoaded_ = true;
  // Kept for the reply: QMHerbsHandleList builds the strip in this scene once the list is
  // complete, and builds none while it is unset.
  scene_ = scene;
  CS_HerbsGetlist();
}

void GardenFriendStrip::QMCleanCheckStatus() {
  if (selectEffect_) L.growth.mounts.neighbours.QMShowSmithyCheckSelcetBoxEffect(0, *selectEffect_);
  // Forgotten at once, because QMClickPlayer hands a kept effect to the next call as the earlier
  // one.
  selectEffect_.reset();
}

void GardenFriendStrip::QMHerbsClean() {
  // Has to come before reset, which clears sheetLoaded_; the other way round the sheet would never
  // be removed.
  if (sheetLoaded_) L.host.CQMremoveSpriteFramesFromFile(kSheet);
  // The strip's objects belong to the garden scene and go with it.
  reset();
}

void GardenFriendStrip::reset() {
  // The guide targets go first, while the list still holds the button ids needed to name them.
  for (const HerbsFriend& f : herbsFList_) {
    if (f.btnId) L.guide.QMGuideDeleteTargetWithObjId(*f.btnId);
  }
  herbsFList_.clear();
  herbsFListNumber_ = herbsPage_ = herbsPageNow_ = 0;
  getlist_.reset();
  wait_.end();
  scene_ = herbsFListId_ = toggle_ = herbsScrollId_ = selectEffect_ = std::nullopt;
  pageBuilt_.clear();
  open_ = sheetLoaded_ = false;
}

// ---- The list ---------------------------------------------------------------------------------

void GardenFriendStrip::CS_HerbsGetlist() {
  // A list still gathering from an earlier request is dropped: the new one replaces it.
  getlist_.reset();
  // The first batch to arrive ends this wait; if none comes, transfer_step gives the list up.
  wait_.start(L.host.CQMUtilGetSysTick());
  L.host.CQMStartRequestRunning();
  L.net.send(prot_garden::GetFriendList_C2S);
}

void GardenFriendStrip::transfer_step(std::int64_t tick) {
  if (!wait_.lost(tick)) return;
  L._LogInfo("【Warning】", "药园好友列表没有回复");
  // Ended so that the next step does not report the same loss again. The indicator is stopped here
  // too, since no reply has come to do it.
  wait_.end();
  getlist_.reset();
  L.host.CQMStopRequestRunning();
  L.net.tell_list_lost("药园好友列表");
}

void GardenFriendStrip::SC_HerbsGetlist(Message& m) {
  const std::int64_t version = m.i("version");
  const std::int64_t total = m.i("totalCount");
  const std::int64_t now = L.host.CQMUtilGetSysTick();
  wait_.end();
  // A batch of another version takes over only when the list being gathered has waited longer than
  // kGatherTimeoutMs. Before that QMHerbsHandleList drops it for its version, and the older list
  // goes on.
  if (getlist_ && getlist_->version != version && now - getlist_->startedMs > kGatherTimeoutMs) {
    L._LogInfo("【Warning】", "药园好友列表未收全，重新接收");
    getlist_.reset();
  }
  if (!getlist_) {
    // The total counts from the batch that opens a list; later batches' totals are not looked at.
    // The old friends are cleared only after this check, so an invalid total leaves them in place.
    if (!ranges::count(total)) {
      L._LogInfo("【Warning】", "药园好友列表总数无效");
      L.host.CQMStopRequestRunning();
      return;
    }
    herbsFList_.clear();
    getlist_ = Gathering{version, total, 0, now};
  }
  QMHerbsHandleList(m.s("friendList"), version);
  L.host.CQMStopRequestRunning();
}

// Adds one batch and, when the announced number is reached, sorts the friends and builds the
// strip. Entries are split by semicolons and hold id, sex, job and level: "77,1,2,30;78,2,1,12"
// adds two friends.
void GardenFriendStrip::QMHerbsHandleList(const std::string& text, std::int64_t version) {
  if (!getlist_ || getlist_->version != version) return;
  if (getlist_->countNow != getlist_->totalCount && text != "empty") {
    const std::vector<std::string> pieces = QMUtilStringSplit2(text, ";");
    // Counted before the entries are read, so a bad one still counts towards the total. Otherwise
    // a single faulty friend would keep the list from ever completing.
    getlist_->countNow += static_cast<std::int64_t>(pieces.size());
    for (const std::string& piece : pieces) {
      const std::vector<std::string> f = QMUtilStringSplit2(piece, ",");
      HerbsFriend fr;
      std::optional<std::int64_t> v[4];
      // Fields beyond the fourth are ignored; a missing or non-numeric one leaves its value unset
      // and the entry is skipped below.
      for (std::size_t k = 0; k < 4 && k < f.size(); ++k) v[k] = whole_number(f[k]);
      if (f.size() < 4 || !v[0] || !v[1] || !v[2] || !v[3] || !ranges::count(*v[3])) {
        L._LogInfo("【Warning】", "药园好友数据无效：" + piece);
        continue;
      }
      fr.charId = *v[0];
      fr.sex = *v[1];
      fr.job = *v[2];
      fr.lv = *v[3];
      herbsFList_.push_back(fr);
    }
  }
  // A server that sends more than it announced completes the list all the same.
  if (getlist_->countNow < getlist_->totalCount) return;
  // Taken from the friends kept, not from the announced total, because skipped entries have no
  // place on the strip.
  herbsFListNumber_ = static_cast<int>(herbsFList_.size());
  // Rounds up: 14 friends make 2 pages, 15 make 3 and none make 0.
  herbsPage_ = (herbsFListNumber_ + kPerPage - 1) / kPerPage;
  getlist_.reset();
  // Highest level first, with equals in order of arrival. Pages find their friends by index in
  // this list, so the order must be settled before the strip is built.
  std::stable_sort(herbsFList_.begin(), herbsFList_.end(),
                   [](const HerbsFriend& a, const HerbsFriend& b) { return a.lv > b.lv; });
  if (scene_) herbsFListId_ = QMCreateFriendListButton(*scene_);
}

// ---- The strip --------------------------------------------------------------------------------

int GardenFriendStrip::QMCreateFriendListButton(int scene) {
  Ui& ui = L.ui;
  Host& h = L.host;
  // A strip built for an earlier list gives way to the new one.
  if (herbsFListId_) ui._uiRemoveFromParent(*herbsFListId_);
  herbsScrollId_.reset();
  toggle_.reset();
  selectEffect_.reset();
  open_ = false;
  // Pages count from 1, so the vector has one entry more and index 0 stays unused.
  pageBuilt_.assign(static_cast<std::size_t>(herbsPage_) + 1, false);
  for (const HerbsFriend& f : herbsFList_) {
    if (f.btnId) L.guide.QMGuideDeleteTargetWithObjId(*f.btnId);
  }
  for (HerbsFriend& f : herbsFList_) f.btnId = f.boxId = f.statusPic = std::nullopt;

  const int strip = ui._uiCreatePicture("friendList_box.png", scene, 0.5, 1,
                                        L.g.win.globalWinCenterX, kClosedTop, 50);
  // Set here although the caller stores the returned id as well: QMHerbsFLbtnHandle, called at the
  // end of this method, already needs it.
  herbsFListId_ = strip;
  toggle_ = ui._creatUi_Button("friendList_fbutton_00%d.png", "", strip, "QMHerbsFLbtnHandle", 0.5,
                               0, kStripW / 2, kStripH, {}, 2);
  // Without friends the strip is a closed box with its toggle. No scroll view exists, so
  // QMHerbsRefresh sends nothing when it is opened.
  if (herbsFListNumber_ == 0) return strip;
  const int view = h.CQMCreateScrollPageView(strip, herbsPage_, kPlaceGap * kPerPage,
                                             kPlaceGap * kPerPage, kStripH - 20, true, 17, 10);
  // Must be set before the first page is built, since QMHerbsCreatePage turns away a view other
  // than this one.
  herbsScrollId_ = view;
  h.CQMSetLoadChildToPage(view, "QMHerbsCreatePage");
  QMHerbsCreatePage(view, 1);
  if (herbsFListNumber_ > kPerPage) QMHerbsCreatePage(view, 2);
  ui._uiCreatePicture("friendList_left.png", strip, 0, 0.5, 0, kStripH / 2 - 10);
  ui._uiCreatePicture("friendList_right.png", strip, 1, 0.5, kStripW, kStripH / 2 - 10);
  h.CQMSetPageIndex(view, false, std::nullopt);
  h.CQMSetScrollStopMoveCallBack(view, "QMHerbsRefresh");
  // open_ was cleared above, so this opens the strip and, through QMHerbsRefresh, asks for the
  // statuses of the page in view.
  QMHerbsFLbtnHandle();
  return strip;
}

void GardenFriendStrip::QMHerbsCreatePage(int view, int page) {
  // The bounds are tested before the page is used as an index. pageBuilt_ then keeps a page from
  // being filled twice if the scene asks for one that was built along with the strip.
  if (!herbsScrollId_ || view != *herbsScrollId_ || page < 1 || page > herbsPage_) return;
  if (pageBuilt_[static_cast<std::size_t>(page)]) return;
  pageBuilt_[static_cast<std::size_t>(page)] = true;
  Ui& ui = L.ui;
  const int first = kPerPage * (page - 1) + 1;
  // The last page may be short: with 10 friends, page 2 runs from 8 to 10, and friend 9 stands
  // second, at 138 + 69 = 207.
  const int last = std::min(kPerPage * page, herbsFListNumber_);
  for (int k = first; k <= last; ++k) {
    HerbsFriend& f = herbsFList_[static_cast<std::size_t>(k - 1)];
    const double x = kPlaceGap * ((k - 1) % kPerPage) + kPlaceGap / 2;
    const int btn =
        ui._creatUi_Button("ava_000.png", "", {}, "QMClickPlayer", 0.5, 0.5, x, (kStripH - 20) / 2);
    // If no robot avatar is found the name stays empty; the head is then left out and the frame
    // still drawn.
    if (f.sex == 3) {
      f.ava = data_robotplayer::robot_avatar(f.sex).value_or("");
    } else {
      f.ava = L.growth.partners.QMPartnerGetCharAvatar(f.job, f.sex);
    }
    // The head and its frame stand in the middle of the button, measured from its corner.
    const double cx = L.host.CQMGetSpriteConSizeW(btn) / 2,
                 cy = L.host.CQMGetSpriteConSizeH(btn) / 2;
    if (!f.ava.empty()) ui._uiCreatePicture(f.ava, btn, 0.5, 0.5, cx, cy);
    const int frame = ui._uiCreatePicture("quality_box_001.png", btn, 0.5, 0.5, cx, cy, 1);
    // Both ids come before draw_mark, which hangs the mark on the frame and draws nothing without
    // it. QMClickPlayer finds the friend by btnId.
    f.btnId = btn;
    f.boxId = frame;
    draw_mark(f);
    L.host.CQMAddChildToScrollPage(view, btn, page);
    if (k == 1)
      L.guide.QMGuideRegTargetWithObjId(btn, kGuideFirstFriend, guide_layer::guideUILayer);
  }
}

void GardenFriendStrip::draw_mark(HerbsFriend& f) {
  // The old mark goes first, even if the new status has none. For a friend whose page is not built
  // yet the status simply stays stored, and QMHerbsCreatePage draws it later.
  if (f.statusPic) L.host.CQMDelSprite(*f.statusPic);
  f.statusPic.reset();
  if (!f.boxId) return;
  const char* pic = f.status == 2   ? "friendList_charge.png"
                    : f.status == 1 ? "friendList_gain.png"
                                    : nullptr;
  if (!pic) return;
  f.statusPic = L.ui._uiCreatePicture(pic, *f.boxId, 1, 1, L.host.CQMGetSpriteConSizeW(*f.boxId),
                                      L.host.CQMGetSpriteConSizeH(*f.boxId), 2);
}

void GardenFriendStrip::QMHerbsFLbtnHandle() {
  if (!herbsFListId_) return;
  Host& h = L.host;
  // Stops a slide still under way, so that a quick second click does not leave two moves pulling
  // at the strip. Both targets are fixed heights, 23 closed and 149 open, so a broken-off slide
  // still ends in the right place.
  h.CQMSpriteStopAllAction(*herbsFListId_);
  if (!open_) {
    QMHerbsRefresh();
    h.CQMSpriteMoveTo(*herbsFListId_, L.g.win.globalWinCenterX, kClosedTop + kSlide, kSlideTime);
  } else {
    h.CQMSpriteMoveTo(*herbsFListId_, L.g.win.globalWinCenterX, kClosedTop, kSlideTime);
  }
  open_ = !open_;
}

// ---- Statuses ---------------------------------------------------------------------------------

void GardenFriendStrip::QMHerbsRefresh() {
  if (!herbsScrollId_) return;
  const int page = L.host.CQMGetScrollCurPage(*herbsScrollId_);
  herbsPageNow_ = page;
  // Keeps a page number the list does not have from reaching the index below.
  if (page < 1 || page > herbsPage_) return;
  const int first = (page - 1) * kPerPage + 1;
  // The last page ends with the last friend. Each id is followed by a comma, the final one too:
  // friends 77 and 78 go out as "77,78,".
  const int last = page == herbsPage_ ? herbsFListNumber_ : page * kPerPage;
  std::string ids;
  for (int k = first; k <= last; ++k) {
    ids += std::to_string(herbsFList_[static_cast<std::size_t>(k - 1)].charId) + ",";
  }
  CS_HerbsRuqestup(ids);
}

void GardenFriendStrip::CS_HerbsRuqestup(const std::string& list) {
  L.host.CQMStartRequestRunning();
  L.net.send(prot_garden::ListUpdate_C2S, {{"charIdList", Value(list)}});
}

void GardenFriendStrip::SC_HerbsRuqestup(Message& m) {
  const std::string text = m.s("charIdStatus");
  // Entries read id, then status: "77,2;78,1" gives 77 the charge mark and 78 the gain mark.
  // Broken entries and ids not on the list are passed over without stopping the rest.
  if (text != "empty") {
    for (const std::string& piece : QMUtilStringSplit2(text, ";")) {
      const std::vector<std::string> f = QMUtilStringSplit2(piece, ",");
      if (f.size() < 2) continue;
      const std::optional<std::int64_t> id = whole_number(f[0]);
      const std::optional<std::int64_t> status = whole_number(f[1]);
      if (!id || !status) continue;
      for (HerbsFriend& fr : herbsFList_) {
        if (fr.charId != *id) continue;
        fr.status = *status;
        draw_mark(fr);
        break;
      }
    }
  }
  // Also reached when nothing was updated, as it answers the start in CS_HerbsRuqestup.
  L.host.CQMStopRequestRunning();
}

void GardenFriendStrip::QMClickPlayer(int button) {
  for (HerbsFriend& f : herbsFList_) {
    if (!f.btnId || *f.btnId != button) continue;
    const std::int64_t id = f.charId;
    // Asks for this one friend's status only, not for the whole page.
    CS_HerbsRuqestup(std::to_string(id));
    L.host.garden.CQMClickFriend(id);
    // A click on the player's own entry clears the selection. For another friend the earlier
    // effect, or 0 if there was none, goes along with the new frame, and the returned one is kept
    // for the next click.
    if (id == L.g.globalCharId) {
      QMCleanCheckStatus();
    } else if (f.boxId) {
      selectEffect_ = L.growth.mounts.neighbours.QMShowSmithyCheckSelcetBoxEffect(
          *f.boxId, selectEffect_.value_or(0));
    }
    return;
  }
}

// ---- Registration -----------------------------------------------------------------------------

void GardenFriendStrip::init() {
  using namespace prot_garden;
  L.net.QMProtRegHandler(GetFriendList_S2C, [this](int, Message& m) { SC_HerbsGetlist(m); });
  L.net.QMProtRegHandler(ListUpdate_S2C, [this](int, Message& m) { SC_HerbsRuqestup(m); });
  HandlerRegistry& h = L.handlers;
  h.add("QMCreateFriendList", [this](const Value& scene) {
    // A nil scene becomes no scene at all, and QMCreateFriendList then returns without loading or
    // asking for anything.
    QMCreateFriendList(scene.is_nil() ? std::nullopt : std::optional<int>(scene.as_int(0)));
  });
  h.add("QMCleanCheckStatus", [this] { QMCleanCheckStatus(); });
  // These two names are answered but do nothing; statuses change only through the ListUpdate
  // reply.
  h.add("QMHerbsUpdataStatusSelf", [](std::int64_t) {});
  h.add("QMHerbsUpdataStatusNeaby", [](std::int64_t) {});
  h.add("QMHerbsCreatePage", [this](int view, int page) { QMHerbsCreatePage(view, page); });
  h.add("QMHerbsRefresh", [this] { QMHerbsRefresh(); });
  h.add("QMHerbsFLbtnHandle", [this](int) { QMHerbsFLbtnHandle(); });
  h.add("QMClickPlayer", [this](int b) { QMClickPlayer(b); });
}

}  // namespace qm
