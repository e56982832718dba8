/*
 * Keeps the on-screen list of tracked tasks. The rows in taskMenuTable outlive the nodes that draw
 * them: QMTaskMenuDestuctor drops the node ids, and QMCreateTaskIcon draws the kept rows again on
 * a new panel. In between, QMUpdateTaskMenu adds or refreshes rows and QMDelTaskInMenu takes them
 * out, both keeping the y positions and the scroll range in step. A row's height field is its y in
 * the slider, so a smaller value stands lower. The idle flag lets one attention effect run at a
 * time, and the guide's lock takes over the same glow and ring.
 */
#include "quests/tracker_menu.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

#include "host/ops_tasks.h"
#include "hud/guide_targets.h"
#include "hud/hud.h"
#include "hud/hud_slots.h"
#include "model/char_data.h"
#include "quests/reward_data.h"
#include "quests/task_window_screens.h"
#include "runtime/logic.h"

namespace qm {

namespace {

constexpr const char* kRowPicture = "main_taskButton.png";
constexpr const char* kGlowFrames = "rect_fang_%05d.png";
constexpr const char* kRingPicture = "quan_00000.png";
constexpr int kSandColour = 0xF5DEB3;
constexpr double kRowX = -50;
// The panel's x while the tracker is slid away; slid in, it stands at 0.
constexpr double kHiddenX = -450;
constexpr std::int64_t kPanelGuideTarget = 288;

}  // namespace

void TaskTracker::init() {
  // Room for a condition of any listed task, so that progress on one longer than those before
  // it finds the room there.
  scratch_.reserve(256);
  auto create = [this] { return QMCreateTaskIcon(); };
  L.handlers.add("task_imply.QMCreateTaskIcon", create);
  L.handlers.add("QMCreateTaskIcon", create);
  L.handlers.add("QMCreateHangUpButton",
                 [this](double x, double y) { return QMCreateHangUpButton(x, y); });
  // A row without taskId is dropped and a missing memId becomes -1. Missing state and targets both
  // read as 0, which marks the row finished, since 0 <= 0.
  L.handlers.add("QMUpdateTaskMenu", [this](Value row) {
    const TablePtr& t = row.table();
    if (!t) return;
    auto field = [&](const char* k) {
      const Value* v = t->find(std::string(k));
      return v ? v->as_int(0) : 0;
    };
    const Value* id = t->find(std::string("taskId"));
    if (!id) return;
    const Value* mem = t->find(std::string("memId"));
    QMUpdateTaskMenu(id->as_int(0), mem ? mem->as_int(-1) : -1, field("state"), field("targets"));
  });
  L.handlers.add("QMDelTaskInMenu", [this](std::int64_t id) { QMDelTaskInMenu(id); });
  // The host calls it every frame: only a run it starts wakes the frame's steps.
  L.handlers.add_poll("QMTaskMenuUpdate", [this](Value) {
    const bool was_idle = idle;
    QMTaskMenuUpdate();
    if (was_idle && !idle) L.handlers.wake();
  });
  // The player's own choice: a tracker hidden by the hand stays hidden when rows come.
  L.handlers.add("_onClickTaskHandUpButton", [this](int id) {
    emptied = false;
    _onClickTaskHandUpButton(id);
  });
  L.handlers.add("_onClickTaskIcon", [this](int id) { _onClickTaskIcon(id); });
  L.handlers.add("QMTaskMenuDestuctor", [this](int) { QMTaskMenuDestuctor(); });
  L.handlers.add("QMRepeatEnd", [this] { QMRepeatEnd(); });
}

// ---- Texts --------------------------------------------------------------------------------

std::string TaskTracker::QMGetTaskDescEx(std::int64_t taskId, std::int64_t) const {
  // Stays 0 for a task that is not tracked, so its condition is written as if nothing had been
  // done yet.
  std::int64_t state = 0;
  for (const auto& [k, r] : taskMenuTable) {
    if (r.taskId == taskId) {
      state = r.state;
      break;
    }
  }
  return story_condition(taskId, state);
}

std::string TaskTracker::story_condition(std::int64_t taskId, std::int64_t state) const {
  if (!task_ids::is_story(taskId)) return "";
  const auto row = S.core.task_static(taskId);
  if (!row) return "";
  return task_text::condition(S.core, row->targetDesc, state, row->targetCount);
}

void TaskTracker::row_texts(const TrackerRow& row, std::string& title,
                            std::string& condition) const {
  // Both texts stay empty when a reward row is no longer in the core's list, because only a match
  // on both ids fills them.
  title.clear();
  condition.clear();
  const std::int64_t id = row.taskId;
  const std::string finished = S.loc(row.finished ? "(已完成)" : "(未完成)");
  if (task_ids::is_reward(id)) {
    for (const TaskRowView& r : S.core.reward_rows()) {
      if (r.taskId != id || r.memId != row.memId) continue;
      title = S.loc("[悬]") + r.name + finished;
      condition = replace_count(r.desc, "(" + task_text::count_pair(r.state, r.target) + ")");
      break;
    }
  } else {
    const auto st = S.core.task_static(id);
    title = S.loc(task_ids::is_main(id) ? "[主]" : "[支]") + (st ? st->name : "") + finished;
    // The row's own count: a panel built again lays its rows out while they stand outside
    // the table.
    condition = story_condition(id, row.state);
  }
}

void TaskTracker::draw_row_labels(int button, TrackerRow& row) {
  row_texts(row, row.title, row.condition);
  row.drawnFinished = row.finished;
  // Drops the cached parts, so the next refresh reads the task's static data again instead of what
  // an earlier button showed.
  row.fixed = {};
  const Point size = L.host.CQMGetSpriteConSize(button);
  row.titleLabel = L.ui._uiCreateQMLabelTTF(button, row.title, "Helvetica", 20, RGBColorYellow, 60,
                                            size.y * 0.7, 0, 0.5, true);
  row.conditionLabel = L.ui._uiCreateQMLabelTTF(button, row.condition, "Helvetica", 20, kSandColour,
                                                60, size.y * 0.3, 0, 0.5, true);
}

bool TaskTracker::refresh_row(TrackerRow& row) {
  // False tells QMUpdateTaskMenu that there are no labels to rewrite and that the button has to be
  // built anew.
  if (!row.objectId || !row.titleLabel || !row.conditionLabel) return false;
  if (task_ids::is_story(row.taskId)) {
    refresh_story_row(row);
  } else {
    refresh_reward_row(row);
  }
  return true;
}

void TaskTracker::show_condition(TrackerRow& row) {
  // The caller has put the new text into scratch_. Equal text ends here without a host call, and
  // the copy below, unlike a move, leaves scratch_ its reserved room.
  if (scratch_ == row.condition) return;
  row.condition = scratch_;
  L.ui._uiSetQMLabelTTFString(*row.conditionLabel, row.condition);
}

// The texts row_texts gives a main or branch row, made from what the row keeps: progress
// comes often, and each would otherwise copy the task's static row and parse its condition.
const TrackerRow::Fixed& TaskTracker::fixed_of(TrackerRow& row) {
  TrackerRow::Fixed& f = row.fixed;
  if (!f.known) {
    // Set before the lookup result is known, so a missing static row is remembered too and not
    // looked up on every progress report.
    f.known = true;
    const auto st = S.core.task_static(row.taskId);
    f.present = st.has_value();
    f.titleHead = S.loc(task_ids::is_main(row.taskId) ? "[主]" : "[支]") + (st ? st->name : "");
    if (st) {
      f.whole = S.core.QMAnalysisStr(st->targetDesc);
      // Only a condition that splits gets a live count between head and tail; otherwise the whole
      // text is shown as it is.
      if (auto parts = task_text::split_state(f.whole)) {
        f.counted = true;
        f.head = std::move(parts->first);
        f.tail = std::move(parts->second);
      }
      f.needed = st->targetCount;
      f.startWordsEmpty = st->startWordsEmpty;
    }
  }
  return f;
}

void TaskTracker::refresh_story_row(TrackerRow& row) {
  const TrackerRow::Fixed& f = fixed_of(row);
  // The title changes only with the finished mark, so plain progress leaves that label alone.
  if (row.finished != row.drawnFinished) {
    row.drawnFinished = row.finished;
    row.title = f.titleHead + S.loc(row.finished ? "(已完成)" : "(未完成)");
    L.ui._uiSetQMLabelTTFString(*row.titleLabel, row.title);
  }
  scratch_.clear();
  if (f.present && !f.counted) scratch_ = f.whole;
  // With head "a", tail "b", state 1 and needed 2, the label reads a(1/2)b.
  if (f.present && f.counted) {
    // Two 64-bit numbers take at most 20 characters each; with the brackets, the slash and the
    // terminator that is 44, so the text is never cut.
    char count[64];
    std::snprintf(count, sizeof count, "(%lld/%lld)", static_cast<long long>(row.state),
                  static_cast<long long>(f.needed));
    scratch_ += f.head;
    scratch_ += count;
    scratch_ += f.tail;
  }
  show_condition(row);
}

// The texts row_texts gives a reward row, written into what the row keeps: only a change of the
// name or of the finished mark makes its title again.
void TaskTracker::refresh_reward_row(TrackerRow& row) {
  const std::optional<TaskRowRef> r = S.core.reward_row(row.taskId, row.memId);
  TrackerRow::Fixed& f = row.fixed;
  // True on the first refresh, when the reward is back after an absence, and when its name has
  // changed.
  const bool named = r && (!f.known || !f.present || f.name != r->name);
  if (named) {
    f.known = f.present = true;
    f.name = r->name;
    f.titleHead = S.loc("[悬]") + f.name;
  }
  // Marking the row absent makes its return count as named above, which builds the title again.
  if (!r) {
    f.known = true;
    f.present = false;
  }
  if (named || !r || row.finished != row.drawnFinished) {
    row.drawnFinished = row.finished;
    std::string title = r ? f.titleHead + S.loc(row.finished ? "(已完成)" : "(未完成)") : "";
    // While the reward is missing, every refresh comes through here with an empty title; the
    // comparison keeps that from setting the label each time.
    if (title != row.title) {
      row.title = std::move(title);
      L.ui._uiSetQMLabelTTFString(*row.titleLabel, row.title);
    }
  }
  scratch_.clear();
  if (r) {
    char count[64];
    const int n =
        std::snprintf(count, sizeof count, "(%lld/%lld)", static_cast<long long>(r->state),
                      static_cast<long long>(r->target));
    append_count_replaced(scratch_, r->desc, std::string_view(count, static_cast<std::size_t>(n)));
  }
  show_condition(row);
}

// ---- Building -----------------------------------------------------------------------------

double TaskTracker::panel_y() const {
  return L.g.win.globalWinRightTopY - 193;
}

double TaskTracker::y0() const {
  const std::optional<int> p = QMMainUiObject.questInfoId ? QMMainUiObject.questInfoId : panel;
  // The top row's y. A panel 300 high gives 266; with no panel at all the result is -34.
  return (p ? L.host.CQMGetSpriteConSizeH(*p) : 0) - 34;
}

// Only builds the button and its labels. The caller still has to store the id, add the button to
// the slider and bind it to the guide.
int TaskTracker::make_row_button(TrackerRow& row, double y) {
  int b = L.ui._creatUi_Button(kRowPicture, "", {}, "_onClickTaskIcon", 0, 1, kRowX, y, {}, 1);
  draw_row_labels(b, row);
  return b;
}

void TaskTracker::bind_row(int button, std::int64_t taskId) {
  // The panel's own target is deleted before it is registered again, because this runs once for
  // each row bound.
  if (panel) {
    L.guide.QMGuideDeleteTargetWithObjId(*panel);
    L.guide.QMGuideRegTargetWithObjId(*panel, kPanelGuideTarget, kTaskGuideMenuLayer, *panel);
  }
  L.guide.QMGuideRegTargetWithObjId(button, taskId, kTaskGuideMenuLayer, panel.value_or(0));
}

int TaskTracker::branch_type(std::int64_t taskId) const {
  const auto st = S.core.task_static(taskId);
  const int t = st ? st->taskType : 0;
  // Type 6 sorts as 9000, which puts it below branch tasks of smaller types in insert_y.
  return t == 6 ? 9000 : t;
}

// Finds the y for a new row so that rewards stand on top, main tasks under them and branches last.
// Take rows 60 high with a reward at 200 and a main task at 140: a new branch gets 80, while a new
// reward gets 140 and the main task has to give way through make_room.
double TaskTracker::insert_y(std::int64_t taskId, double h) const {
  double y = y0();
  const bool reward = task_ids::is_reward(taskId), main = task_ids::is_main(taskId),
             branch = task_ids::is_branch(taskId);
  for (const auto& [k, r] : taskMenuTable) {
    const bool counts = task_ids::is_reward(r.taskId) ||
                        ((main || branch) && task_ids::is_main(r.taskId)) ||
                        (branch && task_ids::is_branch(r.taskId));
    if (counts && r.height - h < y) y = r.height - h;
  }
  if (branch && !reward) {
    const int type = branch_type(taskId);
    std::optional<double> top;
    for (const auto& [k, r] : taskMenuTable) {
      // A branch goes above branches of a larger type by taking the place of the highest of them;
      // equal types keep their order of arrival.
      if (!task_ids::is_branch(r.taskId) || branch_type(r.taskId) <= type) continue;
      if (!top || r.height > *top) top = r.height;
    }
    if (top && *top > y) y = *top;
  }
  return y;
}

void TaskTracker::make_room(double beginY, double dy) {
  for (auto& [k, r] : taskMenuTable) {
    // Rows at beginY or above it stay. For a row going in at 140 with height 60, beginY is 200, so
    // a row at 200 keeps its place and one at 140 moves to 80.
    if (r.height >= beginY) continue;
    r.height += dy;
    if (r.objectId) L.host.CQMSetSpritePosition(*r.objectId, kRowX, r.height);
  }
}

void TaskTracker::set_extent() {
  if (!taskUISlideId) return;
  const double visible = taskMenuScrollViewMinHeight;
  // Content that fits gets no scroll range. Otherwise the range is what sticks out: content of 500
  // in a window of 300 scrolls by 200.
  if (taskMenuHeight < visible) {
    taskMenuScrollView = visible;
    L.ui._uiSlideSetRect(taskUISlideId, 0, 0, 0, 0);
  } else {
    taskMenuScrollView = taskMenuHeight;
    L.ui._uiSlideSetRect(taskUISlideId, 0, 0, 0, taskMenuHeight - visible);
  }
}

void TaskTracker::scroll_top() {
  if (!taskUISlideId) return;
  const int content = L.host.tasks.CQMUISliderGetSliderSprite(*taskUISlideId);
  L.host.CQMSetSpritePosition(content, 0, 0);
}

int TaskTracker::QMCreateTaskIcon() {
  const int p = L.host.tasks.CQMCreateTaskIcon();
  panel = p;
  QMMainUiObject.questInfoId = p;
  L.host.CQMSetSpriteAnchorPoint(p, 0, 1);
  // Placed at once and without a slide, so a tracker that was hidden when the old panel went comes
  // back hidden.
  L.host.CQMSetSpritePosition(p, shown ? 0 : kHiddenX, panel_y());
  const double visible = L.host.CQMGetSpriteConSizeH(p) - 39;
  taskMenuScrollView = taskMenuScrollViewMinHeight = visible;
  taskUISlideId = L.ui._uiCreateUiSlide(p, 0, 0, 0, 0, 280, visible, false, true, 0);
  // The rows are laid out again in their order of arrival: the same places as when they
  // arrived one by one, also for rows that arrived while no panel stood.
  taskMenuHeight = 0;
  std::map<int, TrackerRow> kept;
  // The swap empties the table, so insert_y and make_room see only the rows already laid out on
  // this panel. The map's keys then give the order of arrival.
  kept.swap(taskMenuTable);
  for (auto& [k, r] : kept) {
    r.objectId.reset();
    r.titleLabel.reset();
    r.conditionLabel.reset();
    // Built at 0 first, since its height has to be known before its place can be worked out.
    const int b = make_row_button(r, 0);
    const double h = L.host.CQMGetSpriteConSizeH(b);
    const double y = insert_y(r.taskId, h);
    make_room(y + h, -h);
    r.height = y;
    r.objectId = b;
    L.host.CQMSetSpritePosition(b, kRowX, y);
    L.ui._uiSlideAddChild(taskUISlideId, b);
    // Stored only after make_room, which would otherwise push the new row down as well. The old
    // key is kept, so the order of arrival survives further rebuilds.
    taskMenuTable[k] = r;
    taskMenuHeight += h + taskMenuDis;
    bind_row(b, r.taskId);
  }
  if (taskMenuHeight > taskMenuScrollView) {
    taskMenuScrollView = taskMenuHeight;
    L.ui._uiSlideSetRect(taskUISlideId, 0, 0, 0, taskMenuHeight - visible);
  }
  // bind_row registers the panel's target along with a row; with no rows it never ran, so the
  // panel is registered here.
  if (taskMenuTable.empty()) {
    L.guide.QMGuideDeleteTargetWithObjId(p);
    L.guide.QMGuideRegTargetWithObjId(p, kPanelGuideTarget, kTaskGuideMenuLayer, p);
  }
  L.host.CQMsetScriptDestructor(p, "QMTaskMenuDestuctor");
  const int content = L.host.tasks.CQMUISliderGetSliderSprite(*taskUISlideId);
  // Puts the list back at the scroll position QMTaskMenuDestuctor saved from the previous panel.
  L.host.CQMSetSpritePosition(content, 0, menuPos.y);
  return p;
}

int TaskTracker::QMCreateHangUpButton(double x, double y) {
  // An empty tracker starts hidden. If it was shown until now, emptied records that, and the next
  // new row opens it again.
  if (taskMenuTable.empty()) {
    emptied = emptied || shown;
    shown = false;
    taskHand = 1;
  }
  int b = 0;
  // taskHand is -1 while the tracker is shown. The two branches give the button opposite picture
  // sets, so that its change of state matches the slide.
  if (taskHand == -1) {
    b = L.ui._creatUi_NewButton("main_HandUp1.png", "main_HandUp2.png", "main_HandUp1.png", {},
                                "_onClickTaskHandUpButton", 1, 0, x, y, 0);
    L.host.CQMSetNewButtonAnPic(b, "main_HangDown1.png", "main_HandDown2.png",
                                "main_HangDown1.png");
  } else {
    b = L.ui._creatUi_NewButton("main_HangDown1.png", "main_HandDown2.png", "main_HangDown1.png",
                                {}, "_onClickTaskHandUpButton", 1, 0, x, y, 0);
    L.host.CQMSetNewButtonAnPic(b, "main_HandUp1.png", "main_HandUp1.png", "main_HandUp1.png");
  }
  hand = b;
  QMMainUiObject.taskButton = b;
  if (panel) L.host.CQMSetSpritePosition(*panel, shown ? 0 : kHiddenX, panel_y());
  return b;
}

// ---- Rows ---------------------------------------------------------------------------------

void TaskTracker::QMUpdateTaskMenu(std::int64_t taskId, std::int64_t memId, std::int64_t state,
                                   std::int64_t targets) {
  // Ids that are neither story nor reward tasks get no row.
  if (!task_ids::is_story(taskId) && !task_ids::is_reward(taskId)) return;
  bool found = false;
  for (auto& [k, r] : taskMenuTable) {
    if (r.taskId != taskId) continue;
    // Progress never runs backwards: with 3 stored, a report of 2 is taken as late and ends the
    // whole call, with no effect and no scrolling.
    if (state < r.state) return;
    found = true;
    r.state = state;
    // With 2 targets, state 1 is unfinished and states 2 and up are finished.
    r.finished = targets <= state;
    // Standing labels are just rewritten. Failing that, the old button goes together with its
    // guide binding and a new one is made at the same y.
    if (taskUISlideId && refresh_row(r)) continue;
    if (r.objectId) {
      L.guide.QMGuideDeleteTargetWithObjId(*r.objectId);
      L.host.CQMRemoveChildFromParent(*r.objectId);
      r.objectId.reset();
    }
    if (taskUISlideId) {
      const int b = make_row_button(r, r.height);
      r.objectId = b;
      L.ui._uiSlideAddChild(taskUISlideId, b);
      bind_row(b, taskId);
    }
  }
  if (!found) {
    TrackerRow r;
    r.taskId = taskId;
    r.memId = memId;
    r.state = state;
    r.finished = targets <= state;
    // Stays 0 while no panel stands; QMCreateTaskIcon places such rows later and adds up the total
    // height from zero.
    double h = 0;
    if (taskUISlideId) {
      const int b = make_row_button(r, 0);
      h = L.host.CQMGetSpriteConSizeH(b);
      const double y = insert_y(taskId, h);
      // Opens the gap while the new row is still outside the table, so that it is not moved
      // itself.
      make_room(y + h, -h);
      r.height = y;
      r.objectId = b;
      L.host.CQMSetSpritePosition(b, kRowX, y);
      L.ui._uiSlideAddChild(taskUISlideId, b);
      bind_row(b, taskId);
    }
    // The index only grows until on_game_entered resets it, so the map's order is the order of
    // arrival.
    taskMenuTable[taskMenuIndex++] = r;
    taskMenuHeight += h + taskMenuDis;
    if (taskMenuHeight > taskMenuScrollView && taskUISlideId) {
      taskMenuScrollView = taskMenuHeight;
      L.ui._uiSlideSetRect(taskUISlideId, 0, 0, 0, taskMenuHeight - taskMenuScrollViewMinHeight);
    }
  }
  if (task_ids::is_story(taskId)) {
    bool quiet = false;
    for (auto& [k, r] : taskMenuTable) {
      if (r.taskId != taskId) continue;
      // Uses the row's cached parts, so frequent progress reports do not fetch the static row each
      // time.
      const TrackerRow::Fixed& f = fixed_of(r);
      quiet = f.present && f.startWordsEmpty;
      break;
    }
    if (quiet) L.ui.QMMsgEffectPlayQuestEffect();
  }
  // A tracker that slid away for having no row left comes back with the next row: the chain's
  // next task often arrives a moment after the last one's claim.
  if (!found && emptied && !shown) {
    emptied = false;
    // With a button standing, the click path is taken so that its pictures change along with the
    // slide.
    if (hand) {
      _onClickTaskHandUpButton(*hand);
    } else {
      slide(true);
    }
  }
  QMTaskRunEffect();
  scroll_top();
}

void TaskTracker::QMDelTaskInMenu(std::int64_t taskId) {
  for (auto it = taskMenuTable.begin(); it != taskMenuTable.end();) {
    if (it->second.taskId != taskId) {
      ++it;
      continue;
    }
    // Copied because the erase below destroys the entry, while its y is still needed to close the
    // gap.
    TrackerRow r = it->second;
    double h = 0;
    if (r.objectId) {
      h = L.host.CQMGetSpriteConSizeH(*r.objectId);
      // The row's guide binding goes with it, so the guide never points at a removed button.
      L.guide.QMGuideDeleteTargetWithObjId(*r.objectId);
      L.host.CQMRemoveChildFromParent(*r.objectId);
    }
    it = taskMenuTable.erase(it);
    for (auto& [k, o] : taskMenuTable) {
      if (o.height >= r.height) continue;
      o.height += h + taskMenuDis;
      if (o.objectId) L.host.CQMSetSpritePosition(*o.objectId, kRowX, o.height);
    }
    taskMenuHeight -= h + taskMenuDis;
    if (taskMenuHeight < 0) taskMenuHeight = 0;
    set_extent();
    // An emptied tracker stays open if this task leads on to one the player can take, since a new
    // row is then expected. Otherwise it slides away, and emptied lets the next row bring it back.
    if (!QMIsCanAcceptNextTask(taskId) && taskMenuTable.empty() && shown) {
      if (hand) {
        _onClickTaskHandUpButton(*hand);
      } else {
        slide(false);
      }
      emptied = true;
    }
  }
  scroll_top();
}

bool TaskTracker::QMIsCanAcceptNextTask(std::int64_t taskId) const {
  if (!task_ids::is_story(taskId)) return false;
  const auto st = S.core.task_static(taskId);
  // Needs a static row that leads on and a minLevel below the player's level; a missing row counts
  // as no next task.
  return st && st->leadsOn && st->minLevel < L.golbalCharData().lv;
}

// ---- Touches ------------------------------------------------------------------------------

void TaskTracker::slide(bool show) {
  // Both flags change even without a panel, and a panel or button built later takes its place and
  // pictures from them.
  shown = show;
  taskHand = show ? -1 : 1;
  if (panel) L.host.CQMSpriteMoveTo(*panel, show ? 0 : kHiddenX, panel_y(), 0.3);
}

void TaskTracker::_onClickTaskHandUpButton(int buttonId) {
  L.host.CQMSetNewButtonChangeState(buttonId);
  const bool show = taskHand != -1;
  slide(show);
  // Under the guide's lock the glow marks the open panel and the ring marks the button of a closed
  // one, so each toggle swaps them.
  if (locked && glow && ring) {
    L.host.CQMSpriteVisible(*glow, show ? 1 : 0);
    L.host.CQMSpriteVisible(*ring, show ? 0 : 1);
  }
}

void TaskTracker::_onClickTaskIcon(int buttonId) {
  if (!L.g.globalBeInGameScene) return;
  std::optional<std::int64_t> task;
  for (const auto& [k, r] : taskMenuTable) {
    // A row without a button holds an empty id, which equals no button id.
    if (r.objectId == buttonId) {
      task = r.taskId;
      break;
    }
  }
  if (!task) return;
  L.guide.QMGuideTargetEventHandler(kPanelGuideTarget);
  S.scene.QMSceneSetAutoGuideRunBeStill(false);
  S.findRoad.QMFindRoadFunctionEx(task);
}

// ---- Effects ------------------------------------------------------------------------------

int TaskTracker::make_glow(int repeats) {
  const int g = L.host.CQMSpriteNew(false);
  L.host.CQMSpriteLoadFrames(g, kGlowFrames, 12);
  L.host.CQMSpriteVisible(g, 1);
  L.host.CQMSpritePauseAt(g, 0);
  L.host.CQMSetSpriteAnchorPoint(g, 0, 0);
  if (QMMainUiObject.questInfoId) L.host.CQMSpriteAddChild(*QMMainUiObject.questInfoId, g);
  // The host reports the end of the run by this name, and QMRepeatEnd then sets idle again.
  L.host.CQMAnimateRepeat(g, 0.1, repeats, "QMRepeatEnd");
  return g;
}

int TaskTracker::make_ring(int repeats) {
  const int b = QMMainUiObject.taskButton.value_or(0);
  const Point size = L.host.CQMGetSpriteConSize(b);
  const int r = L.ui._uiCreatePicture(kRingPicture, b, 0.5, 0.5, size.x / 2, size.y / 2, 10);
  L.host.CQMRotateRepeat(r, 1, repeats, "QMRepeatEnd");
  L.host.CQMSpriteVisible(r, 1);
  return r;
}

// The attention effects run every few seconds for as long as the tracker stands: their nodes
// stay between two runs, so that a run only starts the animation again.
int TaskTracker::run_glow() {
  if (!glow_kept) return make_glow(5);
  const int g = *glow_kept;
  // The id leaves glow_kept before the caller stores it in glow. Held in both, the node would be
  // removed twice by end_effects.
  glow_kept.reset();
  L.host.CQMSpriteVisible(g, 1);
  L.host.CQMSpritePauseAt(g, 0);
  L.host.CQMAnimateRepeat(g, 0.1, 5, "QMRepeatEnd");
  return g;
}

int TaskTracker::run_ring() {
  if (!ring_kept) return make_ring(5);
  const int r = *ring_kept;
  ring_kept.reset();
  L.host.CQMRotateRepeat(r, 1, 5, "QMRepeatEnd");
  L.host.CQMSpriteVisible(r, 1);
  return r;
}

void TaskTracker::QMTaskRunEffect() {
  if (!idle) return;
  // Returning before idle is cleared matters: without a node to animate, no QMRepeatEnd would come
  // to set it again.
  if (shown ? !panel : !hand) return;  // nothing stands to draw the effect on
  idle = false;
  if (shown) {
    glow = run_glow();
  } else {
    ring = run_ring();
  }
}

void TaskTracker::end_effects() {
  // Running and kept nodes are removed alike, and the reset makes a second call do nothing.
  for (std::optional<int>* e : {&glow, &ring, &glow_kept, &ring_kept}) {
    if (*e) L.host.CQMRemoveChildFromParent(**e);
    e->reset();
  }
}

void TaskTracker::keep_effects() {
  auto keep = [this](std::optional<int>& running, std::optional<int>& kept) {
    if (!running) return;
    // At most one spare of each kind is kept, so an older one is removed before its id is
    // overwritten.
    if (kept) L.host.CQMRemoveChildFromParent(*kept);
    kept = running;
    running.reset();
    L.host.CQMSpriteVisible(*kept, 0);
  };
  keep(glow, glow_kept);
  keep(ring, ring_kept);
}

void TaskTracker::QMRepeatEnd() {
  idle = true;
  keep_effects();
}

void TaskTracker::QMTaskMenuUpdate() {
  // The host calls this every frame: what the run needs is looked at before the scene, which
  // is reached through other modules' records.
  if (!idle || (shown ? !panel : !hand) || taskMenuTable.empty()) return;
  if (L.hud.scene.globalSceneType() == 1) QMTaskRunEffect();
}

void TaskTracker::QMTaskMenuDestuctor() {
  // A run cut short by the panel's end will not report back, so idle is set here; otherwise no
  // effect could start on the next panel.
  idle = true;
  // Read first, because the slider's id is forgotten further down.
  if (taskUISlideId) {
    menuPos =
        L.host.tasks.CMQSpriteGetPostion(L.host.tasks.CQMUISliderGetSliderSprite(*taskUISlideId));
  }
  // The ids are only forgotten, with no call to remove the nodes. The rows themselves stay in the
  // table for the next panel.
  glow.reset();
  ring.reset();
  glow_kept.reset();
  ring_kept.reset();
  panel.reset();
  hand.reset();
  taskUISlideId.reset();
  for (auto& [k, r] : taskMenuTable) {
    r.objectId.reset();
    r.titleLabel.reset();
    r.conditionLabel.reset();
  }
}

void TaskTracker::on_game_entered() {
  for (auto& [k, r] : taskMenuTable) {
    if (!r.objectId) continue;
    // The guide binding goes before the button does, as in QMDelTaskInMenu.
    L.guide.QMGuideDeleteTargetWithObjId(*r.objectId);
    L.host.CQMRemoveChildFromParent(*r.objectId);
  }
  taskMenuTable.clear();
  taskMenuIndex = 1;
  taskMenuHeight = 0;
  locked = false;
  end_effects();
  // Runs after the total height is back at 0, so the slider loses the scroll range of the old
  // rows.
  if (taskUISlideId) set_extent();
}

// ---- The guide's lock ---------------------------------------------------------------------

void TaskTracker::QMLockTask(std::int64_t) {
  if (taskUISlideId) L.host.tasks.CQMUISliderStopAtPosition(*taskUISlideId, 0, 0);
  locked = true;
  end_effects();  // the guide's own effects replace the attention effects
  // Keeps QMTaskRunEffect from starting an attention run until QMUnlockTaskMenu sets idle again.
  idle = false;
  // The order counts: the second effect makes visible the glow that the first one creates hidden.
  if (panel) QMPlayNewGuideEffect1();
  if (hand) QMPlayNewGuideEffect2();
}

void TaskTracker::QMPlayNewGuideEffect1() {
  if (!locked) return;
  // Any glow from an attention run is removed first, so that no second node is left on the panel
  // without an id.
  if (glow_kept) L.host.CQMRemoveChildFromParent(*glow_kept);
  glow_kept.reset();
  if (glow) L.host.CQMRemoveChildFromParent(*glow);
  glow = make_glow(0);
  L.host.CQMSpriteVisible(*glow, 0);
}

void TaskTracker::QMPlayNewGuideEffect2() {
  if (!locked) return;
  if (ring_kept) L.host.CQMRemoveChildFromParent(*ring_kept);
  ring_kept.reset();
  if (ring) L.host.CQMRemoveChildFromParent(*ring);
  ring = make_ring(0);
  // A hidden tracker is opened for the guide, with its button's state changed to match.
  if (!shown && hand) {
    L.host.CQMSetNewButtonChangeState(*hand);
    slide(true);
  }
  // The tracker is open by now if it has a button, so the glow shows and the ring waits hidden
  // until a click closes the panel.
  if (glow) L.host.CQMSpriteVisible(*glow, 1);
  L.host.CQMSpriteVisible(*ring, 0);
}

void TaskTracker::QMUnlockTaskMenu() {
  if (taskUISlideId) L.host.tasks.CQMUISliderEnableSlide(*taskUISlideId, 0, 1);
  locked = false;
  // Frees the attention effects, so the next QMTaskMenuUpdate may start one.
  idle = true;
  end_effects();  // the guide's effects end with its lock
}

}  // namespace qm
