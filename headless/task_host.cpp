/*
 * Installs the quest operations of the headless host and keeps the tracker panel and its hand
 * button in step with the main screen. bind() fills the operation slots with closures over this
 * object and wraps two general operations, so list content nodes receive their children and keep
 * their last position. next_due() tells whether step() has work, and step() forgets removed nodes,
 * builds the tracker when the main screen is ready and runs its update. The two share the counters
 * for removals, menu children and logic activity, so a condition changed in one must be changed in
 * the other.
 */
#include "headless/task_host.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "headless/headless_host.h"
#include "host/ops_tasks.h"

namespace qm::headless {

namespace {

constexpr int kFinishedColour = 0x00FF00;
constexpr double kPaneW = 430, kPaneH = 520;

}  // namespace

// The closures hold this, so the object must stay at its address once bound. The operations that
// get wrapped are taken with fn() as they stand now, so they must be installed before this runs.
void TaskHost::bind(Host& h, HeadlessHost& o) {
  host_ = &h;
  owner_ = &o;
  Screen& s = o.screen;
  s.picture_sizes.emplace("main_taskButton.png", std::pair{330.0, 62.0});
  s.picture_sizes.emplace("task_select%d.png", std::pair{480.0, 90.0});
  s.picture_sizes.emplace("main_HandUp1.png", std::pair{48.0, 48.0});
  s.picture_sizes.emplace("main_HangDown1.png", std::pair{48.0, 48.0});

  h.tasks.CQMCreateTaskIcon = [this] {
    const int id = host_->CQMSpritePictureCreate("main_taskBack.png", 0, 1);
    host_->CQMSpriteSetContentSize(id, panel_w, panel_h);
    host_->CQMAddSpriteToMenuLayer(id);
    return id;
  };
  // Gives a list one content node under which all its children hang, so that moving this node
  // scrolls them together. It is made on the first request and remembered in contents_.
  h.tasks.CQMUISliderGetSliderSprite = [this](int slide) {
    auto it = contents_.find(slide);
    // The remembered id is also returned when both the list and its node are gone, because the
    // tracker's destructor still asks for it. Only a living list whose content node vanished gets
    // a new one.
    if (it != contents_.end() &&
        (owner_->screen.exists(it->second) || !owner_->screen.exists(slide))) {
      return it->second;
    }
    const Node* v = owner_->screen.node(slide);
    if (!v) return 0;
    // Copied before the content node is added: the reparenting changes the list being walked, and
    // the new node must not be made its own child.
    const std::vector<int> before = v->children;
    const int content = host_->CQMSpriteNew(false);
    host_->CQMSetSpriteAnchorPoint(content, 0, 0);
    host_->CQMSetSpritePosition(content, 0, 0);
    host_->CQMSpriteAddChild(slide, content);
    for (int child : before) host_->CQMSpriteSetParent(child, content);
    contents_[slide] = content;
    // Node ids may come back, so an old record is reset to the origin. The position set above came
    // before a new node had a record and was therefore not noted.
    if (Point* at = content_pos(content)) {
      *at = Point{0, 0};
    } else {
      content_pos_.emplace_back(content, Point{0, 0});
    }
    return content;
  };
  // Children given to a list whose content node was asked for go to that node.
  auto add = h.CQMUISlideAddChild.fn();
  h.CQMUISlideAddChild = [this, add](int view, int child) {
    auto it = contents_.find(view);
    if (it != contents_.end() && owner_->screen.exists(it->second)) {
      host_->CQMSpriteAddChild(it->second, child);
    } else if (add) {
      add(view, child);
    }
  };
  h.tasks.CQMUISliderStopAtPosition = [this](int slide, double x, double y) {
    // Goes through the wrapped position operation, which also records the place.
    host_->CQMSetSpritePosition(host_->tasks.CQMUISliderGetSliderSprite(slide), x, y);
  };
  h.tasks.CQMUISliderEnableSlide = [](int, int, int) {};
  // A list's content node keeps its last place for the tracker's destructor, which runs once
  // the panel is gone.
  auto place = h.CQMSetSpritePosition.fn();
  h.CQMSetSpritePosition = [this, place](int id, double x, double y) {
    if (place) place(id, x, y);
    if (Point* at = content_pos(id)) *at = Point{x, y};
  };
  // Living nodes, and ids never recorded, are answered by the screen. Only a removed content node
  // is answered from the record.
  h.tasks.CMQSpriteGetPostion = [this](int id) {
    const Point* at = content_pos(id);
    if (owner_->screen.exists(id) || !at) return host_->CQMGetSpritePosition(id);
    return *at;
  };
  h.tasks.CQMSpriteTouches = [this](int id, int flag) { host_->CQMSpriteTouchable(id, flag); };
  // The operation names the child first and the parent second, the reverse of CQMSpriteAddChild.
  h.tasks.CQMAddSpriteAToSpriteB = [this](int a, int b) { host_->CQMSpriteAddChild(b, a); };

  h.tasks.CQMCreateTaskDescView = [this] {
    const int pane = host_->CQMSpriteNew(false);
    host_->CQMSpriteSetContentSize(pane, kPaneW, kPaneH);
    const int commit = host_->CQMCreateNewButton("MsgClickCommitButton", "task_commit_00.png",
                                                 "task_commit_01.png", "task_commit_00.png");
    host_->CQMSetSpriteAnchorPoint(commit, 0.5, 0);
    host_->CQMSetSpritePosition(commit, 110, 10);
    host_->CQMSpriteAddChild(pane, commit);
    // The operations below find the pane's button through this map; a pane that is not in it is
    // ignored by the two button operations.
    commits_[pane] = commit;
    return pane;
  };
  h.tasks.CQMSetCommitButton = [this](int pane, int enabled) {
    if (auto it = commits_.find(pane); it != commits_.end()) {
      host_->CQMButtonEnable(it->second, enabled == 1 ? 0 : 1);  // the button op's 1 disables
    }
  };
  h.tasks.CQMCommitButtonPauseAt = [this](int pane, int frame) {
    auto it = commits_.find(pane);
    // The picture name has two digits, so frames outside 0 to 99 are dropped. Frame 7 gives
    // task_commit_07.png.
    if (it == commits_.end() || frame < 0 || frame > 99) return;
    char picture[32];
    std::snprintf(picture, sizeof picture, "task_commit_%02d.png", frame);
    owner_->screen.set_extra(it->second, "frame", picture);
  };
  h.tasks.CQMSetTaskDescViewVisible = [this](int pane, int v) { host_->CQMSpriteVisible(pane, v); };
  h.tasks.CQMRemoveTaskDescViewChildren = [this](int pane) {
    const Node* p = owner_->screen.node(pane);
    if (!p) return;
    // A copy, since each removal changes the pane's own child list.
    const std::vector<int> kids = p->children;
    // count() comes first so that looking up an unknown pane adds no entry. With 0 to keep, every
    // child is removed.
    const int keep = commits_.count(pane) ? commits_[pane] : 0;
    for (int k : kids) {
      if (k != keep) host_->CQMRemoveChildFromParent(k);
    }
  };
  // Makes an operation that creates one tab button. It captures bare pointers, so pass string
  // literals, which outlive the closure.
  auto tab = [this](const char* picture, const char* handler) {
    return [this, picture, handler] { return host_->CQMButtonNew(picture, 2, handler); };
  };
  h.tasks.CQMCreateMainTaskButton = tab("task_tabStory_%d.png", "QMShowMainTable");
  h.tasks.CQMCreateDailyTaskButton = tab("task_tabDaily_%d.png", "QMShowDailyTable");
  h.tasks.CQMCreateRewardsTaskButton = tab("task_tabReward_%d.png", "QMShowRewardsTable");
  h.tasks.CQMsetCountPromptCount = [this](int badge, int count) {
    const Node* b = owner_->screen.node(badge);
    // The number is written to the badge's first child, so the label has to be added before
    // anything else.
    if (b && !b->children.empty()) {
      host_->CQMQMLabelTFFSetString(b->children.front(), std::to_string(count));
    }
  };

  h.tasks.CQMLabelNew = [this](const std::string& text, const std::string& font, double size) {
    return host_->CQMQMLabelTFFCreate(text, font, size, 0xFFFFFF, 0, 0, 1, 0, 1);
  };
  h.tasks.CQMGetLabelSize = [this](int label) { return host_->CQMGetSpriteConSize(label); };
  h.tasks.CQMSetLabelToSprite = [this](int label, int sprite, double x, double y) {
    host_->CQMSpriteAddChild(sprite, label);
    host_->CQMSetSpritePosition(label, x, y);
  };
  h.tasks.CQMSetLabelPos = [this](int label, double x, double y) {
    host_->CQMSetSpritePosition(label, x, y);
  };
  h.tasks.CQMDelLabel = [this](int label) { host_->CQMRemoveChildFromParent(label); };
  h.tasks.CQMModifyLabelColor = [this](int label, int flag) {
    host_->CQMSetQMLabelTFFColor(label, flag == 1 ? kFinishedColour : 0xFFFFFF);
  };
  // The tracker's effects end by themselves in host time, as every timed repeat does.
}

// The pointer leads into a vector and is valid only until the next emplace_back, so use it at
// once.
Point* TaskHost::content_pos(int id) {
  for (auto& [node, at] : content_pos_) {
    if (node == id) return &at;
  }
  return nullptr;
}

std::int64_t TaskHost::next_due() const {
  const Screen& s = owner_->screen;
  // Checked before the logic, as step() drops removed nodes even when no logic is loaded.
  if (removals_seen_ != s.removals()) return kStepNow;
  const LogicEntry* logic = owner_->logic();
  if (!logic) return kStepNever;
  if (auto_build && !panel) {
    const Node* menu = s.node(s.layer(Layer::Menu));
    // The count starts at the largest size_t, which no real count equals, so the first look is
    // always due.
    if ((menu ? menu->children.size() : 0) != menu_children_) return kStepNow;
  }
  return panel && logic->activity() != updated_at_ ? kStepNow : kStepNever;
}

void TaskHost::step() {
  Screen& s = owner_->screen;
  // Comes first so that a panel removed since the last step is already forgotten below and can be
  // rebuilt in this same step.
  if (removals_seen_ != s.removals()) {
    removals_seen_ = s.removals();
    if (panel && !s.exists(panel)) panel = 0;
    if (hand && !s.exists(hand)) hand = 0;
  }
  LogicEntry* logic = owner_->logic();
  if (!logic) return;
  if (auto_build && !panel) {
    const Node* menu = s.node(s.layer(Layer::Menu));
    const std::size_t kids = menu ? menu->children.size() : 0;
    if (kids != menu_children_) {
      // Stored before the search, so a menu without the task button is searched once per change in
      // its child count and not on every step.
      menu_children_ = kids;
      if (logic->has_handler("task_imply.QMCreateTaskIcon") &&
          !s.find_by_handler("_qmMainUIButtonTouchTask", s.layer(Layer::Menu)).empty()) {
        build();
        // Makes the count stale on purpose: once this panel is gone, or if the build gave none,
        // the next step looks again.
        menu_children_ = static_cast<std::size_t>(-1);
      }
    }
  }
  if (panel) {
    owner_->call(menu_update_, {Value(16)});
    // Read after the update, so the activity the update itself caused does not make it due again.
    if (const LogicEntry* l = owner_->logic()) updated_at_ = l->activity();
  }
}

void TaskHost::build() {
  panel = static_cast<int>(owner_->call("task_imply.QMCreateTaskIcon").as_int(0));
  if (hand) host_->CQMRemoveChildFromParent(hand);
  const double x = panel_w + 30;
  // With the window's top at 768 and the default panel height, y is 768 - 193 - 260 = 315, and x
  // is 330.
  const double y = owner_->host.CQMWinRightTop().y - 193 - panel_h;
  hand = static_cast<int>(owner_->call("QMCreateHangUpButton", {Value(x), Value(y)}).as_int(0));
  if (hand) host_->CQMAddSpriteToMenuLayer(hand);
}

std::vector<std::string> TaskHost::rows() const {
  const Screen& s = owner_->screen;
  std::vector<std::pair<double, std::string>> found;
  if (!panel) return {};
  // Buttons are found in no promised order, so each title is kept with its button's y and sorted
  // from high to low, as y grows upwards. A button without a label gives an empty title.
  for (int id : s.find_by_handler("_onClickTaskIcon", panel)) {
    const Node* b = s.node(id);
    std::string title;
    for (int c : b->children) {
      const Node* l = s.node(c);
      if (l && l->kind == Kind::Label) {
        title = l->text;
        break;
      }
    }
    found.emplace_back(b->y, title);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  for (auto& f : found) out.push_back(f.second);
  return out;
}

// The picture is compared by its recorded name, so a pattern such as rect_fang_%05d.png is passed
// unformatted. Only the node's own visible flag is tested.
int TaskHost::shown_picture(const char* picture, int root) const {
  if (!root) return 0;
  const Screen& s = owner_->screen;
  for (int id : s.find_by_picture(picture, root)) {
    if (s.node(id)->visible) return id;
  }
  return 0;
}

int TaskHost::glow() const {
  return shown_picture("rect_fang_%05d.png", panel);
}

int TaskHost::ring() const {
  return shown_picture("quan_00000.png", hand);
}

double TaskHost::panel_x() const {
  const Node* p = owner_->screen.node(panel);
  // Also 0 when there is no panel, the same value as for a panel in its shown place; look at panel
  // to tell them apart.
  return p ? p->x : 0;
}

}  // namespace qm::headless
