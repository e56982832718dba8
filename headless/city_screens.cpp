/*
 * Builds the personal city and its windows out of plain host sprites and buttons, and drives the
 * city's clocks. bind() installs the operations as lambdas on the host, and these remember the ids
 * they make so that later operations and step() can find them. Touches go either to the logic's
 * handlers by name or to "host:" handlers registered here, which in turn call the logic or another
 * host operation. step() does nothing until a city exists; then it has the logic make the collect
 * button once, reports elapsed time and fires the repeating tick. Remembered ids can outlive their
 * sprites, so most uses first ask the screen whether the sprite still exists.
 */
#include "headless/city_screens.h"

#include <string>
#include <tuple>

#include "headless/headless_host.h"
#include "host/ops_city.h"
#include "host/ops_main_screen.h"

namespace qm::headless {

namespace {

constexpr const char* kFrame = "public_public_9scale_Background_1.png";
// Names with %d are passed to CQMButtonNew with 2, plain picture names with 1.
constexpr const char* kClose = "button/btnclose_00%d.png";

// One building of the city. Its number is the key under which the button is kept in buildings, and
// a handler starting with "host:" must be registered in bind().
struct Place {
  int building;
  const char* picture;
  const char* name;
  const char* handler;  // what a touch of it calls
  double x, y;
};
// Each building 160 x 110 with its name 25 high under it: a row's names stand clear of the
// buildings below them. Right of the task tracker, which stands at the left edge over the
// city, and above the main screen's bottom bar with the count badges on its icons' corners
// (up to 105 above the screen's foot).
constexpr Place kPlaces[] = {
    {13000, "cave_building_13000.png", "洞天福地", "OnMsgClickMainBuilding", 540, 490},
    {13001, "cave_building_13001.png", "玄术楼", "OnMsgClickBookRoom", 410, 345},
    {13002, "cave_building_13002.png", "万宝阁", "OnMsgClickWaveHouse", 800, 355},
    {13003, "cave_building_13003.png", "妖仙阁", "host:cityPartnerRoom", 290, 200},
    {13005, "cave_building_13005.png", "药园", "host:cityGarden", 720, 200},
};
// The exchange and the cool-down window stand in a column above the main screen's city button
// at the bottom-right corner.
constexpr double kSideX = 964, kExchangeY = 215, kCoolY = 290;

}  // namespace

// False for an empty id as well as for one whose sprite has been deleted.
bool CityScreensHost::alive(const std::optional<int>& id) const {
  return id && owner_->screen.exists(*id);
}

// Finds the button that window() recorded for w, and is empty for an id that window() did not
// make.
std::optional<int> CityScreensHost::rise_button(int w) const {
  auto it = rise_.find(w);
  if (it == rise_.end()) return std::nullopt;
  return it->second;
}

// Makes a framed window centred on the 1024 x 768 screen, with a rise button and a close button.
// Button positions count from the window's lower left corner, so the close button of an 800 x 520
// window sits at (770, 490). The window is returned without being added to a layer.
int CityScreensHost::window(double w, double h, const char* rise, const char* riseHandler,
                            const char* close, double riseX, double riseY) {
  const int id = host_->CQMCreateNineSliceSpriteWithFrameName(512, 384, 0.5, 0.5, w, h, kFrame);
  const int r = host_->CQMButtonNew(rise, 2, riseHandler);
  host_->CQMSetSpritePosition(r, riseX, riseY);
  host_->CQMAddSpriteToSprite(id, r, std::nullopt, std::nullopt);
  rise_[id] = r;
  const int c = host_->CQMButtonNew(kClose, 2, close);
  host_->CQMSetSpritePosition(c, w - 30, h - 30);
  host_->CQMAddSpriteToSprite(id, c, std::nullopt, std::nullopt);
  return id;
}

// The lambdas keep this, so the object must stay at its address for as long as the host can call
// them. Three operations are wrapped further down: their earlier versions must be in place before
// bind() runs, and a second bind() would wrap the wrappers.
void CityScreensHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  o.host_handlers["host:cityPartnerRoom"] = [this](const Value&) {
    owner_->call("QMPartnerRoomCreate");
  };
  o.host_handlers["host:cityGarden"] = [this](const Value&) { owner_->call("QMGardenCreate"); };
  // The operation is looked up when the touch comes, so this reaches the wrapped version installed
  // at the end of bind(), which also tells the logic.
  o.host_handlers["host:cityExchange"] = [this](const Value&) {
    host_->main_screen.CQMCreateLingHun();
  };
  o.host_handlers["host:cityCoolWindow"] = [this](const Value&) {
    owner_->call("QMCreateCoolQueWin");
  };

  h.city.CQMCreatePersonalCity = [this] {
    const int id = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(id, "cave_background.png", std::nullopt);
    host_->CQMSpriteSetContentSize(id, 1024, 768);
    // With the anchor in the corner and no position set, the children's coordinates are those of
    // the screen.
    host_->CQMSetSpriteAnchorPoint(id, 0, 0);
    host_->CQMAddSpriteToUILayer(id);
    city = id;
    // Drops the buttons of an earlier city, so that marks and the collect button go to the new
    // ones.
    buildings.clear();
    for (const Place& p : kPlaces) {
      const int b = host_->CQMButtonNew(p.picture, 1, p.handler);
      host_->CQMSpriteSetContentSize(b, 160, 110);
      host_->CQMSetSpritePosition(b, p.x, p.y);
      host_->CQMAddSpriteToSprite(id, b, std::nullopt, std::nullopt);
      // 80 is the middle of the 160 wide button, and -12 puts the name just below its foot.
      const int name =
          host_->CQMQMLabelTFFCreate(p.name, "Arial", 20, 0xFFFFFF, 80, -12, 1, 0.5, 0.5);
      host_->CQMAddSpriteToSprite(b, name, std::nullopt, std::nullopt);
      buildings[p.building] = b;
    }
    const int ex = host_->CQMButtonNew("cave_exchange.png", 1, "host:cityExchange");
    host_->CQMSetSpritePosition(ex, kSideX, kExchangeY);
    host_->CQMAddSpriteToSprite(id, ex, std::nullopt, std::nullopt);
    const int cool = host_->CQMButtonNew("cave_coolQueue.png", 1, "host:cityCoolWindow");
    host_->CQMSetSpritePosition(cool, kSideX, kCoolY);
    host_->CQMAddSpriteToSprite(id, cool, std::nullopt, std::nullopt);
    // Leaves the collect button to the next step(), when the logic already has the city's id from
    // this call.
    collect_made_ = false;
    last_update_ms_ = owner_->tick_ms;
    return id;
  };
  // The sprite may already be gone, so it is deleted only if it exists; the city is forgotten
  // either way.
  h.city.CQMRemovePersonalCity = [this](int id) {
    if (owner_->screen.exists(id)) host_->CQMDelSprite(id);
    city.reset();
  };
  h.city.CQMOnBuildingStatusOpen = [this](std::optional<int> cityId, int building) {
    // The call is recorded even if no mark can be drawn, for instance without a city or for a
    // building that is not in kPlaces.
    opened.emplace_back(cityId, building);
    auto it = buildings.find(building);
    if (!alive(city) || it == buildings.end() || !owner_->screen.exists(it->second)) return;
    const int mark = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(mark, "cave_new_building.png", std::nullopt);
    // Near the upper right corner of the 160 x 110 button.
    host_->CQMSetSpritePosition(mark, 150, 100);
    host_->CQMAddSpriteToSprite(it->second, mark, std::nullopt, std::nullopt);
  };

  h.city.CQMCaveMainBuilding = [this] {
    const int id = window(800, 520, "cave_rise_%d.png", "QMOnClickRise",
                          "OnMsgClickMainBuildingClose", 640, 90);
    // Set before the logic is called, so that anything the call sets off already finds the window.
    main_window = id;
    owner_->call("MsgCaveMainBuildingRiseNewGuide", {Value(rise_[id])});
    return id;
  };
  h.city.CQMCaveBookRoom = [this] {
    const int id =
        window(960, 650, "cave_rise_%d.png", "QMBookRoomRise", "QMHideBookRoom", 860, 610);
    book_window = id;
    // The list and pages of an earlier book window must not be taken for this one's; the first
    // child added to the new list sets them again.
    tech_list_.reset();
    pages_.clear();
    // The arrows stand 30 in from either edge of the 960 wide window.
    for (auto [picture, step, x] :
         {std::tuple{"cave_page_prev.png", -1, 30.0}, std::tuple{"cave_page_next.png", 1, 930.0}}) {
      const int b = host_->CQMButtonNew(picture, 1, "host:cityTechPage");
      host_->CQMSetSpritePosition(b, x, 270);
      host_->CQMAddSpriteToSprite(id, b, std::nullopt, std::nullopt);
      // The step of -1 or 1 reaches host:cityTechPage as its argument, so both arrows share one
      // handler.
      owner_->screen.touch_arg[b] = step;
    }
    owner_->call("QMGetBookRoomRiseButObj", {Value(rise_[id])});
    return id;
  };
  h.city.CQMSubRoom = [this](int techId, const std::string& icon) {
    const int id = window(500, 380, "cave_rise_%d.png", "QMSubRoomRise", "QMHideSubRoom", 250, 60);
    const int pic = host_->CQMSpriteNew(false);
    host_->CQMSpriteLoadFrame(pic, icon, std::nullopt);
    // At the top, between the level the logic writes and the close button.
    host_->CQMSetSpritePosition(pic, 380, 330);
    host_->CQMAddSpriteToSprite(id, pic, std::nullopt, std::nullopt);
    owner_->screen.set_extra(id, "tech", std::to_string(techId));
    sub_box = id;
    owner_->call("QMGetSubRoomRiseButObj", {Value(rise_[id])});
    return id;
  };
  h.city.CQMWaveHouse = [this] {
    const int id =
        window(840, 520, "cave_rise_%d.png", "MsgOnStorgeRise", "QMHideWaveHouse", 200, 110);
    // This window has two rise buttons. rise_button() gives the one made by window(); the stove's
    // is not recorded there.
    const int stove = host_->CQMButtonNew("cave_rise_%d.png", 2, "MsgOnStoveRise");
    host_->CQMSetSpritePosition(stove, 600, 110);
    host_->CQMAddSpriteToSprite(id, stove, std::nullopt, std::nullopt);
    wave_window = id;
    return id;
  };
  h.city.CQMModifyLabelInTaskView = [this](const std::string& text, int, int label) {
    if (owner_->screen.exists(label)) host_->CQMQMLabelTFFSetString(label, text);
  };

  h.city.CQMCreateTick = [this] { return host_->CQMSpriteNew(false); };
  // Only one tick runs at a time, and a new start replaces it. Zero or negative seconds count as
  // 1, because with an interval of 0 the loop in step() would never end. Started with 5 at 2000
  // ms, it first fires at 7000 ms.
  h.city.CQMCaveStartTick = [this](int node, int seconds) {
    tick_ = Tick{node, seconds > 0 ? seconds : 1,
                 owner_->tick_ms + 1000LL * (seconds > 0 ? seconds : 1)};
  };
  h.city.CQMCaveEndTick = [this](int node) {
    // An end meant for another node leaves the running tick alone.
    if (tick_ && tick_->node == node) tick_.reset();
  };

  // The tech tower's list shows one page at a time; its arrows turn the pages.
  auto add_child = h.CQMAddChildToScrollPage.fn();
  h.CQMAddChildToScrollPage = [this, add_child](int view, int child, int page) {
    // The earlier version runs first, so the child is in the view before its visibility is set.
    if (add_child) add_child(view, child, page);
    const Node* v = owner_->screen.node(view);
    // Only a view lying directly in the living book window is the tech list; other scroll views
    // keep their plain behaviour.
    if (!v || !alive(book_window) || v->parent != *book_window) return;
    tech_list_ = view;
    pages_[child] = page;
    // A view with no page set yet counts as showing page 1, so children of pages 2 and 3 start
    // hidden.
    host_->CQMSpriteVisible(child, page == v->page.value_or(1) ? 1 : 0);
  };
  auto set_page = h.CQMSetScrollCurPage.fn();
  h.CQMSetScrollCurPage = [this, set_page](int view, int page) {
    if (set_page) set_page(view, page);
    if (!tech_list_ || view != *tech_list_) return;
    // Goes through every child ever added to the list, including deleted ones, hence the check.
    for (const auto& [child, on] : pages_) {
      if (owner_->screen.exists(child)) host_->CQMSpriteVisible(child, on == page ? 1 : 0);
    }
  };
  o.host_handlers["host:cityTechPage"] = [this](const Value& a) {
    if (!tech_list_ || !owner_->screen.exists(*tech_list_)) return;
    const int now = host_->CQMGetScrollCurPage(*tech_list_);
    const int next = now + static_cast<int>(a.as_int());
    // Pages run from 1 to 3, and a step past either end is ignored: the left arrow on page 1 gives
    // 0 and nothing happens. Going through the host operation also updates which children show.
    if (next >= 1 && next <= 3) host_->CQMSetScrollCurPage(*tech_list_, next);
  };

  // The exchange: the host opens it by asking the logic for the exchange's values.
  auto exchange = h.main_screen.CQMCreateLingHun.fn();
  h.main_screen.CQMCreateLingHun = [this, exchange] {
    if (exchange) exchange();
    owner_->call("MsgGatherLoadFace");
  };
}

// Expects to be called again and again as the host's tick advances; all its timing comes from
// tick_ms.
void CityScreensHost::step() {
  if (!alive(city)) return;
  if (!collect_made_) {
    collect_made_ = true;
    ++collect_buttons;
    owner_->call("QMCreateCollectButton", {Value(buildings[13000])});
    // Starts the count here, so the first QMCollectUpdate does not include time from before the
    // button existed.
    last_update_ms_ = owner_->tick_ms;
  }
  // Skipped while the clock stands still, so the logic never gets a zero dt. The time is passed in
  // seconds: 20 ms gives 0.02.
  if (owner_->tick_ms > last_update_ms_) {
    const double dt = static_cast<double>(owner_->tick_ms - last_update_ms_) / 1000.0;
    last_update_ms_ = owner_->tick_ms;
    owner_->call("QMCollectUpdate", {Value(dt)});
  }
  // A tick ends with its node, even if CQMCaveEndTick was never called.
  if (tick_ && !owner_->screen.exists(tick_->node)) tick_.reset();
  // Makes up for a long frame by firing once for each interval passed: with 1 second, next at 1000
  // and the clock at 3500, it fires three times and leaves next at 4000. The next time is moved on
  // before the call, and tick_ is tested again after it, because QMTick may end or replace the
  // tick.
  while (tick_ && owner_->tick_ms >= tick_->next_ms) {
    tick_->next_ms += 1000LL * tick_->every;
    ++ticks;
    owner_->call("QMTick", {Value(tick_->every)});
  }
}

}  // namespace qm::headless
