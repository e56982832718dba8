/*
 * Answers the dungeon operations by changing sprites at once, recording what was asked, and
 * queueing the logic's follow-up handlers. Nothing here calls those handlers directly: later()
 * stores a name and arguments, and step() runs them before a frame, so the logic has returned from
 * its own call first. Four operations that other parts bound earlier are wrapped rather than
 * replaced. The chooser and the sweep also keep fed data, rows and sweep_total, between calls.
 */
#include "headless/dungeon_host.h"

#include <span>

#include "headless/headless_host.h"
#include "host/ops_dungeons.h"
#include "host/ops_scene.h"

namespace qm::headless {

void DungeonHost::step() {
  // With no logic attached the queue is kept, not dropped, and runs once there is one.
  if (calls_.empty() || !owner_ || !owner_->logic()) return;
  calls_.run([this](const std::string& handler, std::span<const Value> args) {
    owner_->logic()->call(handler, args);
    owner_->store.flush();
  });
}

// A page view shows the children of its current page only.
void DungeonHost::show_current_page(int view) {
  Screen& s = owner_->screen;
  const Node* v = s.node(view);
  if (!v || v->kind != Kind::PageView) return;
  // The page mark on a child is text, so the current page is turned into text to compare. A view
  // with no page set counts as being on page 1.
  const std::string page = std::to_string(v->page.value_or(1));
  for (int c : v->children) {
    const Node* child = s.node(c);
    if (!child) continue;
    auto on = child->extra.find("onPage");
    // A child without a page mark keeps whatever visibility it has.
    if (on == child->extra.end()) continue;
    host_->CQMSpriteVisible(c, on->second == page ? 1 : 0);
  }
}

// The scene's and the screen's operations must be bound before this runs: fn() takes the function
// standing at that moment, and binding them afterwards would overwrite the wrappers. A second bind
// on the same host would nest them, and one opening of the chooser would then queue its handlers
// twice.
void DungeonHost::bind(Host& h, HeadlessHost& owner) {
  host_ = &h;
  owner_ = &owner;
  // The chooser: the scene world's title over the scene, the rows fed, then the scores asked.
  auto open = h.scene.CQMCreateDuplicateChooseInterface.fn();
  h.scene.CQMCreateDuplicateChooseInterface = [this, open] {
    if (open) open();
    // Emptied on each opening, or the rows fed this time would be added after those of the last.
    rows.clear();
    later("IniFbData");
    later("MsgCheckFBData", {Value(first_id), Value(last_id)});
  };
  // The chooser hands the screen over to the full-screen window its scores open (the dungeon
  // map): its title goes with it, or it would stand over the city once the map is closed.
  auto full_screen = h.CQMCreateSceneBgPic.fn();
  h.CQMCreateSceneBgPic = [this, full_screen](const std::string& destructor) {
    // A reference to the scene's own field, so setting it to 0 also tells the scene that no title
    // stands. The title may already have gone with its parent, hence the test before removing it.
    int& title = owner_->scene.dungeon_choice_label;
    if (title != 0 && owner_->screen.exists(title)) host_->CQMRemoveChildFromParent(title);
    title = 0;
    return full_screen ? full_screen(destructor) : 0;
  };
  h.dungeons.CQMIniFbSingleData = [this](int id, const std::string& name, const std::string& level,
                                         int enterLevel, const std::string& passReward) {
    rows.push_back(HostDungeonRow{id, name, level, enterLevel, passReward, {}});
  };
  h.dungeons.CQMIniOneAreaReward = [this](int row, std::int64_t code, std::int64_t a,
                                          std::optional<std::int64_t> b) {
    // The row is a 0-based position in the order of feeding, not a dungeon id, and one out of
    // range is ignored. For row 0, code 5 and a 10 the entry is {5, 10}; b adds a third number
    // only when given.
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    std::vector<std::int64_t> t{code, a};
    if (b) t.push_back(*b);
    rows[static_cast<std::size_t>(row)].areaReward.push_back(std::move(t));
  };
  h.dungeons.CQMClassifyFbData = [this](int levels) { classify_levels = levels; };
  h.dungeons.CQMReshDuplicateUI = [this] { ++chooser_refreshes; };
  h.dungeons.CQMHandleDupPageInfo = [this] { ++page_infos; };

  // Paging.
  auto add_to_page = h.CQMAddChildToScrollPage.fn();
  // The earlier function goes first because the visibility pass reads what the view and its
  // children hold after it.
  h.CQMAddChildToScrollPage = [this, add_to_page](int view, int child, int page) {
    if (add_to_page) add_to_page(view, child, page);
    show_current_page(view);
  };
  auto set_page = h.CQMSetScrollCurPage.fn();
  h.CQMSetScrollCurPage = [this, set_page](int view, int page) {
    if (set_page) set_page(view, page);
    show_current_page(view);
  };
  h.dungeons.CQMTurnPageButton = [this](int view, bool right) {
    const Node* v = owner_->screen.node(view);
    if (!v || v->kind != Kind::PageView) return;
    int pages = 1;
    // Without a page count the view has one page, and both directions end at the range check
    // below. With 3 pages, turning right on page 3 gives 4 and nothing is changed or queued.
    if (auto it = v->extra.find("pages"); it != v->extra.end()) pages = std::stoi(it->second);
    int page = v->page.value_or(1) + (right ? 1 : -1);
    if (page < 1 || page > pages) return;
    host_->CQMSetScrollCurPage(view, page);
    std::string filler, stop;
    if (auto it = v->handlers.find("page"); it != v->handlers.end()) filler = it->second;
    if (auto it = v->handlers.find("scroll_stop"); it != v->handlers.end()) stop = it->second;
    // The neighbours of the page turned to are asked for, then the stop is told.
    for (int p : {page - 1, page, page + 1}) {
      // Page 0 is left out: a turn from page 2 to page 1 asks for 1 and 2.
      if (!filler.empty() && p >= 1) later(filler, {Value(view), Value(p)});
    }
    if (!stop.empty()) later(stop);
  };
  h.dungeons.CQMDuplicateArenaReward = [this](int button) {
    host_->CQMSetSpriteGray(button, true);
    host_->CQMSpriteTouchable(button, 0);
    host_->CQMRemoveChildByTag(button, 1001);
    owner_->screen.set_extra(button, "taken", "1");
  };
  h.dungeons.CQMTipMoveDownAndUpThreeSecond = [this](int sprite) {
    owner_->screen.set_extra(sprite, "bobbing", "1");
  };

  // The result.
  h.dungeons.CQMRemoveDuplicateResult = [this] { ++result_removals; };
  // The slides take no time: the panel is put straight at its end position and only the name of
  // the move is recorded. This one queues nothing, while the move to the centre queues the start
  // of the stars.
  h.dungeons.CQMDupResultMoveToHalfCenter = [this](int panel) {
    animations.push_back("slide-half");
    host_->CQMSetSpritePosition(panel, 0, 0);
  };
  h.dungeons.CQMDupResultMoveToCenter = [this](int panel) {
    animations.push_back("slide-centre");
    host_->CQMSetSpritePosition(panel, 480, 0);
    later("StartStarScale");
  };
  h.dungeons.CQMDupResultStarScale = [this](int panel, int n, int) {
    animations.push_back("star " + std::to_string(n));
    // Star n is the panel's child with tag n. If there is none, the handler is still queued, so
    // the sequence does not stop at a missing picture.
    if (int star = host_->CQMGetChildByTag(panel, n)) host_->CQMSpriteVisible(star, 1);
    later("updateStarScale");
  };
  h.dungeons.CQMDupResultShowAssessPic = [this](int picture, int, int stars) {
    animations.push_back("grade " + std::to_string(stars));
    host_->CQMSpriteVisible(picture, 1);
  };
  h.dungeons.CQMDupResultCardNumAction = [this](int banner, int number, int, int stars) {
    animations.push_back("banner " + std::to_string(stars));
    host_->CQMSpriteVisible(banner, 1);
    // The frame name is built from the star count: 3 stars load "num03.png".
    host_->CQMSpriteLoadFrame(number, "num0" + std::to_string(stars) + ".png", std::nullopt);
  };
  h.dungeons.CQMDupResultShowReward = [this](int card, bool mine) {
    animations.push_back("turn " + std::to_string(card) + (mine ? " mine" : " other"));
    owner_->screen.set_extra(card, "turned", mine ? "mine" : "other");
    later(mine ? "showDupReward" : "showNotBelongYouReward", {Value(card)});
  };

  // The sweep.
  h.dungeons.CQMDupClearRewardsList = [this] {
    ++sweep_list_clears;
    sweep_total.clear();
  };
  // Each call replaces the whole text; nothing is added to the previous one.
  h.dungeons.CQMGetSaoDangReward = [this](const std::string& s) { sweep_total = s; };
  h.dungeons.CQMDupRewardCreate = [this] {
    int root = host_->CQMSpriteNew(false);
    host_->CQMSetSpritePosition(root, 512, 384);
    host_->CQMCreateLabelInSprite(root, "扫荡奖励", "Arial", 26, 0xFFFF00, 0, 150, 0, 0.5, 0.5);
    double y = 100;
    std::size_t at = 0;
    const std::string& s = sweep_total;
    while (at < s.size()) {
      std::size_t bar = s.find('|', at);
      std::string entry = s.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
      if (!entry.empty()) {
        host_->CQMCreateLabelInSprite(root, entry, "Arial", 20, 0xFFFFFF, 0, y, 0, 0.5, 0.5);
        y -= 30;
      }
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    // The root is put on no layer here; the caller gets its id.
    sweep_reward_screen = root;
    return root;
  };
  h.dungeons.CQMAddSpriteToUpMenuLayer = [this](int id) { host_->CQMAddSpriteToMenuLayer(id); };
}

}  // namespace qm::headless
